// "Príručka": the manual is found in the first folder that holds it, in the
// windows' language or else in Slovak, opened as HTML and, when the desktop
// takes no HTML, as PDF.

#include "shell/user_manual.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

using Outcome = ManualOpening::Outcome;

// One scenario for OpenManual: the files to create under a temporary root, the windows' language,
// the paths the fake desktop accepts, and the expected outcome, opened file and sequence of
// attempts.
struct OpenCase {
    const char* name;
    QStringList files;  // written under the temporary folder, e.g. "b/sk/manual.html"
    QString language;
    // Matched against the path relative to the temporary root, so entries must use the same form
    // as files, e.g. "a/sk/manual.pdf".
    QStringList accepts;  // the files the desktop opens (".../x.html"); every other one fails
    Outcome outcome;
    // Not only on success: in DesktopOpensNothing the result still names "a/sk/manual.pdf", the
    // last file tried.
    QString opened;     // the file in the result, relative; empty: none
    QStringList tried;  // the files handed to the desktop, in order
};

// Carries no state of its own; it exists so TEST_P can draw each OpenCase through GetParam().
class ManualOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(ManualOpen, ChoosesTheFileAndFallsBack) {
    const OpenCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    // Each file is created empty with its parent folders made first, so "a/sk/manual.html/x" makes
    // manual.html a folder, not a file.
    for (const QString& f : c.files) {
        ASSERT_TRUE(root.mkpath(QFileInfo(root.filePath(f)).path()));
        QFile file(root.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder that holds only the other language's files, a stray file and
    // a folder named like the HTML do not count as the manual.
    const QStringList folders = {root.filePath("a"), root.filePath("b"), root.filePath("c")};

    QStringList tried;
    // The lambda stands in for the desktop: it records every URL it is handed, relative to the
    // root, and opens only those listed in accepts, so tried shows the exact order OpenManual
    // attempts files in.
    const ManualOpening got = OpenManual(folders, c.language, [&](const QUrl& url) {
        EXPECT_TRUE(url.isLocalFile()) << url.toString().toStdString();
        const QString rel = root.relativeFilePath(url.toLocalFile());
        tried << rel;
        return c.accepts.contains(rel);
    });
    EXPECT_EQ(got.outcome, c.outcome);
    // An empty expectation is compared as a null QString; any other is resolved against the root,
    // because OpenManual returns absolute paths built from folders.
    EXPECT_EQ(c.opened.isEmpty() ? QString() : root.filePath(c.opened), got.file);
    EXPECT_EQ(tried, c.tried) << tried.join(", ").toStdString();
}

// Traced cases: in NoBrowserGivesThePdf the HTML is refused, so the PDF in the same folder is
// tried next and gives Pdf; in BuildTreeBeforeTheInstall folder b wins and c is never tried; in
// DesktopOpensNothing both of a's files fail and b is not tried either, giving NotOpened. Each
// case's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManualOpen,
    ::testing::Values(OpenCase{"HtmlInTheBrowser",
                               {"a/sk/manual.html", "a/sk/manual.pdf"},
                               "sk",
                               {"a/sk/manual.html"},
                               Outcome::Html,
                               "a/sk/manual.html",
                               {"a/sk/manual.html"}},
                      OpenCase{"NoBrowserGivesThePdf",
                               {"a/sk/manual.html", "a/sk/manual.pdf"},
                               "sk",
                               {"a/sk/manual.pdf"},
                               Outcome::Pdf,
                               "a/sk/manual.pdf",
                               {"a/sk/manual.html", "a/sk/manual.pdf"}},
                      OpenCase{"OnlyThePdfBuilt",
                               {"a/en/manual.pdf"},
                               "en",
                               {"a/en/manual.pdf"},
                               Outcome::Pdf,
                               "a/en/manual.pdf",
                               {"a/en/manual.pdf"}},
                      OpenCase{"EnglishWhereTheWindowsAreEnglish",
                               {"a/sk/manual.html", "a/en/manual.html"},
                               "en",
                               {"a/sk/manual.html", "a/en/manual.html"},
                               Outcome::Html,
                               "a/en/manual.html",
                               {"a/en/manual.html"}},
                      OpenCase{"SlovakWhereTheLanguageIsMissing",
                               {"a/sk/manual.html"},
                               "en",
                               {"a/sk/manual.html"},
                               Outcome::Html,
                               "a/sk/manual.html",
                               {"a/sk/manual.html"}},
                      OpenCase{"BuildTreeBeforeTheInstall",
                               {"b/sk/manual.html", "c/sk/manual.html"},
                               "sk",
                               {"b/sk/manual.html", "c/sk/manual.html"},
                               Outcome::Html,
                               "b/sk/manual.html",
                               {"b/sk/manual.html"}},
                      OpenCase{"AFolderNamedLikeTheFileIsNoManual",
                               {"a/sk/manual.html/x", "b/sk/manual.pdf"},
                               "sk",
                               {"b/sk/manual.pdf"},
                               Outcome::Pdf,
                               "b/sk/manual.pdf",
                               {"b/sk/manual.pdf"}},
                      OpenCase{"DesktopOpensNothing",
                               {"a/sk/manual.html", "a/sk/manual.pdf", "b/sk/manual.html"},
                               "sk",
                               {},
                               Outcome::NotOpened,
                               "a/sk/manual.pdf",
                               {"a/sk/manual.html", "a/sk/manual.pdf"}},
                      OpenCase{
                          "NothingBuilt", {"a/sk/readme.txt"}, "sk", {}, Outcome::Missing, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The folders come from the program's folder: its parent's "manual", then the parent's
// share/doc/radlab/manual, then the system package folder. From /usr/bin the second and third are
// the same path, so it appears once.
TEST(ManualFolders, BuildTreeThenInstallThenPackage) {
    EXPECT_EQ(manualFolders("/home/lab/radlab/build/apps"),
              (QStringList{"/home/lab/radlab/build/manual",
                           "/home/lab/radlab/build/share/doc/radlab/manual",
                           "/usr/share/doc/radlab/manual"}));
    // An installed program finds the package's folder once, not twice.
    EXPECT_EQ(manualFolders("/usr/bin"),
              (QStringList{"/usr/manual", "/usr/share/doc/radlab/manual"}));
}

// Html and Pdf outcomes give an empty text. Missing lists every searched folder, each after a "\r"
// following the heading; NotOpened ends with the file that could not be opened.
TEST(ManualProblem, NamesWhereItLookedOrWhatFailed) {
    const QStringList folders = {"/x/manual", "/usr/share/doc/radlab/manual"};
    EXPECT_TRUE(manualProblemText({Outcome::Html, "/x/manual/sk/manual.html"}, folders).isEmpty());
    EXPECT_TRUE(manualProblemText({Outcome::Pdf, "/x/manual/sk/manual.pdf"}, folders).isEmpty());
    EXPECT_EQ(manualProblemText({Outcome::Missing, {}}, folders),
              QString::fromUtf8("Príručka nie je nainštalovaná. Hľadaná bola v:\r/x/manual\r"
                                "/usr/share/doc/radlab/manual"));
    EXPECT_TRUE(manualProblemText({Outcome::NotOpened, "/x/manual/sk/manual.pdf"}, folders)
                    .endsWith("\r/x/manual/sk/manual.pdf"));
}

}  // namespace
}  // namespace rad

// Names an operator types, or that a loaded file brings, become file names:
// results files, spectrum files, plateau files and the chambers' record files.
// One table of hostile names runs against every place that makes a path from
// such a name. Whatever the name, nothing may be written outside the program
// folder's own folders, and a refused name gets a message that says why.
//
// The program folder lies four levels deep in a temporary folder, so that a
// name climbing out of it with ".." would land in the watched tree.

#include "analysis/efficiency_offer.h"
#include "chambers/chamber_list.h"
#include "chambers/chamber_registry.h"
#include "chambers/service_settings.h"
#include "core/cp1250.h"
#include "core/date_text.h"
#include "core/path_builder.h"
#include "device/analyser.h"
#include "device/scripted_port.h"
#include "measurement/measurement_start.h"
#include "measurement/sequencer.h"
#include "output/results_file.h"
#include "radtool/cli.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"
#include "workingpoint/plateau_file.h"
#include "workingpoint/plateau_scan.h"
#include "workingpoint/plateau_table.h"
#include "workingpoint/working_point_session.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

namespace rad {
namespace {

const QString kHomeBelowOuter = QStringLiteral("a/b/c/home");

// A program on a folder deep inside a watched temporary tree.
struct Rig {
    Rig()
        : home(makeHome(outer)),
          port(clock),
          op(&clock),
          program(zelvanVariant(), home, op, clock, QLatin1Char(',')),
          mca(ctx, port) {
        for (const char* folder : {"DATA", "PLT", "UCI", "POZ"}) QDir(home).mkpath(folder);
        clock.setLocalNow(dates::naive(2026, 12, 13, 10, 0));
        before = snapshot();
    }

    static QString makeHome(const QTemporaryDir& dir) {
        QDir(dir.path()).mkpath(kHomeBelowOuter);
        return dir.path() + QLatin1Char('/') + kHomeBelowOuter;
    }

    // Every file and folder of the watched tree with its contents.
    std::map<QString, QByteArray> snapshot() const {
        std::map<QString, QByteArray> entries;
        QDirIterator it(outer.path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(outer.path()).relativeFilePath(path);
            entries[relative] =
                it.fileInfo().isDir() ? QByteArray("<folder>") : test::readFile(path);
        }
        return entries;
    }

    // What was created or changed since the rig was made, relative to the tree.
    QStringList changes() const {
        QStringList changed;
        for (const auto& [path, contents] : snapshot()) {
            const auto old = before.find(path);
            if (old == before.end() || old->second != contents) changed.append(path);
        }
        return changed;
    }

    QTemporaryDir outer;
    QString home;
    FakeClock clock;
    test::ScriptedPort port;  // ComPort stays 0: every analyser command is simulated
    test::ScriptedOperator op;
    Program program;
    Context& ctx = program.ctx;
    Analyser mca;
    std::map<QString, QByteArray> before;
};

ChamberRecord chamberNamed(const QString& name) {
    ChamberRecord c = emptyChamber();
    c.Name = cp1250::fit(name, 10);
    return c;
}

// ---- the places -----------------------------------------------------------------

// How a place shapes the name before it becomes a file name.
enum class NameKind {
    AsTyped,      // used as it stands (spectrum descriptions, the service window's name)
    Underscored,  // "." become "_" and an extension is added (the start prompts)
    Chamber,      // cut or filled to 10 characters (chamber names)
};

struct Place {
    const char* label;
    NameKind kind;
    QString folder;                        // the folder its file belongs in
    std::function<QString(QString)> file;  // the file a plain name gives
    std::function<void(Rig&, const QString&)> act;
};

QString fitted(const QString& name) { return cp1250::fit(name, 10); }

const std::vector<Place>& places() {
    static const std::vector<Place> list = {
        {"results name typed at Štart merania, then the run's save", NameKind::Underscored, "DATA",
         [](const QString& n) { return n + ".RAD"; },
         [](Rig& r, const QString& name) {
             bool asked = false;
             StartHooks hooks;
             hooks.askName = [&](const PasswordPrompt&) -> std::optional<QString> {
                 if (asked) return std::nullopt;  // the second prompt is cancelled
                 asked = true;
                 return name;
             };
             hooks.chooseRows = [&] { r.ctx.state.RowPos1 = r.ctx.state.RowPos2 = 0; };
             START_MERENI(r.ctx, r.mca, hooks);
             if (!r.ctx.state.ResultsFileName.isEmpty())
                 (void)ResultsFile(r.ctx, r.ctx.state.ResultsFileName, ResultsFileMode::Write);
         }},
        {"results name in the service window, then a save", NameKind::AsTyped, "DATA",
         [](const QString& n) { return n + ".rad"; },
         [](Rig& r, const QString& name) {
             ServiceSettingsForm form(r.ctx);
             form.setResultsName(name);
             form.accept();
             if (!r.ctx.state.ResultsFileName.isEmpty())
                 (void)ResultsFile(r.ctx, r.ctx.state.ResultsFileName, ResultsFileMode::Write);
         }},
        {"description of a spectrum row at the end of its run", NameKind::AsTyped, "DATA",
         [](const QString& n) { return n; },
         [](Rig& r, const QString& name) {
             r.ctx.state.RowCount = 2;
             ResizeRouteTables(r.ctx, 2);
             RouteTable& table = r.ctx.table2;
             table.setCell(1, Kind, QStringLiteral("SPE"));
             table.setCell(1, TimeRepeats, QStringLiteral("30/1"));
             table.setCell(1, Description, name);
             r.ctx.state.RowPos1 = 0;
             r.ctx.state.RowPos2 = 1;
             RunMeasurement(r.ctx, r.mca);
         }},
        {"plateau name typed at Štart of a scan, then the scan's save", NameKind::Underscored,
         "PLT", [](const QString& n) { return n + ".PLT"; },
         [](Rig& r, const QString& name) {
             PlateauTable table;
             WorkingPointSession session(r.ctx, table);
             session.hooks.chooseRoutes = [&] { r.ctx.state.RouteSelected1 = 1; };
             bool asked = false;
             session.hooks.askPassword = [&](const PasswordPrompt&) -> std::optional<QString> {
                 if (asked) return std::nullopt;
                 asked = true;
                 return name;
             };
             r.op.queueAnswer(Answer::Yes);          // scan without an analyser
             r.op.queueInput(QStringLiteral("10"));  // the measuring time, when it is asked
             const std::optional<PlateauStartChoice> choice = AskPlateauStart(session);
             if (choice)
                 (void)SavePlateauFile(r.ctx, session.view, table, choice->path,
                                       choice->measuringTime);
         }},
        {"chamber name typed in the chamber list, Ok", NameKind::Chamber, "UCI",
         [](const QString& n) { return fitted(n) + ".UCI"; },
         [](Rig& r, const QString& name) {
             r.ctx.chambers.Chambers = {emptyChamber()};
             r.ctx.chambers.ChamberCount = 1;
             ChamberList list(r.ctx);
             list.setCurrent(1, ChamberList::NameColumn);
             list.beginEdit();
             list.commitEdit(name);
             list.press(ListButton::Ok);
         }},
        {"chamber of a standard row whose efficiency is accepted", NameKind::Chamber, "UCI",
         [](const QString& n) { return fitted(n) + ".UCI"; },
         [](Rig& r, const QString& name) {
             r.ctx.chambers.Chambers = {chamberNamed(name)};
             r.ctx.chambers.ChamberCount = 1;
             r.op.queueAnswer(Answer::Yes);
             OfferEfficiency(r.ctx, fitted(name), QStringLiteral("0,5"), 0.5f,
                             QStringLiteral("13.12.2026 10:00"),
                             {QStringLiteral("unknown"), QStringLiteral("Pozor")});
         }},
        {"chamber of a background row at the end of its run", NameKind::Chamber, "POZ",
         [](const QString& n) { return fitted(n) + ".POZ"; },
         [](Rig& r, const QString& name) {
             r.ctx.chambers.Chambers = {chamberNamed(name)};
             r.ctx.chambers.ChamberCount = 1;
             r.ctx.state.RowCount = 2;
             ResizeRouteTables(r.ctx, 2);
             RouteTable& table = r.ctx.table1;
             table.setCell(1, Kind, QStringLiteral("POZ"));
             table.setCell(1, ChamberName, fitted(name));
             table.setCell(1, TimeRepeats, QStringLiteral("30/1"));
             r.ctx.state.RowPos1 = 1;
             r.ctx.state.RowPos2 = 0;
             r.op.queueAnswer(Answer::Yes);  // keep the background
             RunMeasurement(r.ctx, r.mca);
         }},
    };
    return list;
}

// ---- the names ------------------------------------------------------------------

// What a place does with a name: keeps it (writes its file in its own folder,
// under exactly the expected name when `exact`), or refuses it with a message
// holding `reason`.
struct Expect {
    bool kept = false;
    bool exact = false;
    const char* reason = "";
};
constexpr Expect kKeptExactly{true, true, ""};
constexpr Expect kKeptInItsFolder{true, false, ""};
constexpr Expect refused(const char* reason) { return {false, false, reason}; }

constexpr const char* kSeparator = "obsahuje znak / alebo \\";
constexpr const char* kControl = "obsahuje riadiaci znak (zobrazený ako ?)";
constexpr const char* kFolderName = "\".\" a \"..\" označujú priečinky";
constexpr const char* kTooLong = "je príliš dlhý";
constexpr const char* kBlankChamber = "Komora";

struct HostileName {
    const char* label;
    QString name;
    Expect asTyped, underscored, chamber;
    const char* radtool;  // the reason radtool gives; "" when it takes the name
};

QString withChar(char16_t c) { return QStringLiteral("a") + QChar(c) + QStringLiteral("b"); }

const std::vector<HostileName>& hostileNames() {
    static const std::vector<HostileName> names = {
        {"slash", "a/b", refused(kSeparator), refused(kSeparator), refused(kSeparator),
         "holds / or \\"},
        {"parent folder", "../x", refused(kSeparator), refused(kSeparator), refused(kSeparator),
         "holds / or \\"},
        {"far up", "../../../../x", refused(kSeparator), refused(kSeparator), refused(kSeparator),
         "at most 10 characters"},
        {"absolute", "/tmp/x", refused(kSeparator), refused(kSeparator), refused(kSeparator),
         "holds / or \\"},
        {"backslashes", "..\\..\\x", refused(kSeparator), refused(kSeparator), refused(kSeparator),
         "holds / or \\"},
        // Dots become "_" at the start prompts, and a chamber name is ten characters long.
        {"dot-dot", "..", refused(kFolderName), kKeptInItsFolder, kKeptInItsFolder, ""},
        {"NUL", withChar(0), refused(kControl), refused(kControl), refused(kControl),
         "control character"},
        {"tab", withChar('\t'), refused(kControl), refused(kControl), refused(kControl),
         "control character"},
        {"line feed", withChar('\n'), refused(kControl), refused(kControl), refused(kControl),
         "control character"},
        {"carriage return", withChar('\r'), refused(kControl), refused(kControl), refused(kControl),
         "control character"},
        {"terminal escape", QStringLiteral("\x1b[31mK"), refused(kControl), refused(kControl),
         refused(kControl), "control character"},
        {"DEL", withChar(0x7F), refused(kControl), refused(kControl), refused(kControl),
         "control character"},
        // Code page 1250 has no U+0085: a chamber name stores it as "?".
        {"C1 control", withChar(0x85), refused(kControl), refused(kControl), kKeptExactly,
         "control character"},
        {"300 characters", QString(300, u'x'), refused(kTooLong), refused(kTooLong), kKeptExactly,
         "at most 10 characters"},
        {"300 characters with a slash", QString(150, u'x') + "/" + QString(149, u'y'),
         refused(kSeparator), refused(kSeparator), kKeptExactly, "at most 10 characters"},
        {"blanks only", "   ", kKeptExactly, kKeptExactly, refused(kBlankChamber),
         "cannot be blank"},
        // Legitimate names stay byte for byte.
        {"leading dash", "-x", kKeptExactly, kKeptExactly, kKeptExactly, ""},
        {"leading dashes", "--rf", kKeptExactly, kKeptExactly, kKeptExactly, ""},
        {"plain", "K1", kKeptExactly, kKeptExactly, kKeptExactly, ""},
        {"diacritics and blank", "Č-2 vzorka", kKeptExactly, kKeptExactly, kKeptExactly, ""},
        // The longest name that still takes a four-character extension.
        {"251 characters", QString(251, u'z'), kKeptExactly, kKeptExactly, kKeptExactly,
         "at most 10 characters"},
    };
    return names;
}

const Expect& expectationFor(const HostileName& n, NameKind kind) {
    switch (kind) {
        case NameKind::AsTyped:
            return n.asTyped;
        case NameKind::Underscored:
            return n.underscored;
        case NameKind::Chamber:
            return n.chamber;
    }
    return n.asTyped;
}

bool holdsControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
    });
}

// The program's own files and folders: everything any of the places may write,
// the technical records of the folder included.
const QRegularExpression kOwnFiles(QStringLiteral("^%1(/(DATA|PLT|UCI|POZ)(/[^/]+)?|/zelvan\\.cfg|"
                                                  "/komory\\.cfg|/zaznamy\\.cfg|/zaznamy\\.sqlite(-wal|-shm)?)$")
                                       .arg(QRegularExpression::escape(kHomeBelowOuter)));

TEST(HostileNames, NeverWriteOutsideTheirFolderAndARefusalSaysWhy) {
    for (const HostileName& n : hostileNames()) {
        for (const Place& place : places()) {
            SCOPED_TRACE(std::string(n.label) + " at: " + place.label);
            Rig rig;
            place.act(rig, n.name);
            const Expect& expect = expectationFor(n, place.kind);
            const QStringList changed = rig.changes();

            for (const QString& path : changed)
                EXPECT_TRUE(kOwnFiles.match(path).hasMatch()) << "written: " << path.toStdString();

            const QString folder = kHomeBelowOuter + QLatin1Char('/') + place.folder + u'/';
            QStringList inFolder;
            for (const QString& path : changed) {
                if (path.startsWith(folder)) inFolder.append(path.mid(folder.size()));
            }
            const QStringList refusals = [&] {
                QStringList texts;
                for (const MessageBox& box : rig.op.messages) {
                    if (box.text.contains(QStringLiteral("Nič nebolo"))) texts.append(box.text);
                }
                return texts;
            }();

            // A refusal shows the name without its control characters, and cut when long.
            for (const QString& text : refusals) {
                EXPECT_FALSE(holdsControlCharacter(text)) << text.toStdString();
                EXPECT_LT(text.size(), 300) << text.toStdString();
            }

            if (expect.kept) {
                EXPECT_TRUE(refusals.isEmpty()) << refusals.join('\n').toStdString();
                if (expect.exact) {
                    EXPECT_TRUE(inFolder.contains(place.file(n.name)))
                        << inFolder.join(", ").toStdString();
                } else {
                    EXPECT_FALSE(inFolder.isEmpty());
                }
            } else {
                EXPECT_FALSE(refusals.isEmpty());
                if (!refusals.isEmpty()) {
                    EXPECT_TRUE(refusals.front().contains(QString::fromUtf8(expect.reason)))
                        << refusals.front().toStdString();
                    // The operator reads the name as typed (a chamber's is cut to 10).
                    if (place.kind != NameKind::Chamber) {
                        EXPECT_TRUE(refusals.front().contains(paths::shownName(n.name)))
                            << refusals.front().toStdString();
                    }
                }
                for (const char* own : {"DATA", "PLT", "UCI", "POZ"}) {
                    const QString prefix = kHomeBelowOuter + QLatin1Char('/') + own + u'/';
                    for (const QString& path : changed)
                        EXPECT_FALSE(path.startsWith(prefix)) << "written: " << path.toStdString();
                }
            }
        }
    }
}

TEST(HostileNames, RadtoolControlRefusesInEnglishBeforeTouchingAnything) {
    for (const HostileName& n : hostileNames()) {
        SCOPED_TRACE(n.label);
        Rig rig;
        std::ostringstream out, err;
        // "--" makes a name with a leading "-" an operand, not an option.
        const int code = runRadtool(
            {"--home", rig.home, "control", "--kind", "efficiency", "--", n.name}, out, err);
        const QString error = QString::fromStdString(err.str());
        EXPECT_FALSE(holdsControlCharacter(QString(error).remove(u'\n'))) << err.str();
        const QString reason = QString::fromUtf8(n.radtool);
        if (reason.isEmpty()) {
            EXPECT_FALSE(error.contains("cannot be")) << err.str();
        } else {
            EXPECT_EQ(code, 2);
            EXPECT_TRUE(error.startsWith("radtool: ")) << err.str();
            EXPECT_TRUE(error.contains(reason)) << err.str();
        }
        for (const QString& path : rig.changes())
            EXPECT_TRUE(path.startsWith(kHomeBelowOuter + u'/')) << path.toStdString();
    }
}

// radtool measure refuses a spectrum row whose description cannot name its
// file before the analyser is used, and writes nothing, not even FILE.
TEST(HostileNames, RadtoolMeasureRefusesASpectrumDescriptionInEnglish) {
    const std::pair<QString, QString> cases[] = {
        {"../x", "it holds / or \\"},
        {"/tmp/x", "it holds / or \\"},
        {"..\\..\\x", "it holds / or \\"},
        {"..", ". and .. name folders"},
        {QStringLiteral("\x1b[31mK"), "it holds a control character (shown as ?)"},
        {QString(300, u'x'), "it is longer than 255 bytes"},
    };
    for (const auto& [description, reason] : cases) {
        SCOPED_TRACE(description.toStdString());
        Rig rig;
        SetupRouteTable(rig.ctx, rig.ctx.table1);
        SetupRouteTable(rig.ctx, rig.ctx.table2);
        ResizeRouteTables(rig.ctx, 1);
        rig.ctx.table1.setCell(1, Kind, QStringLiteral("SPE"));
        rig.ctx.table1.setCell(1, TimeRepeats, QStringLiteral("30/1"));
        rig.ctx.table1.setCell(1, Description, description);
        ASSERT_TRUE(ResultsFile(rig.ctx, rig.home + "/run.rad", ResultsFileMode::Write));
        rig.before = rig.snapshot();

        std::ostringstream out, err;
        const int code = runRadtool({"--home", rig.home, "measure", "run.rad", "--program",
                                     "zelvan", "--simulate", "--rows", "1,0"},
                                    out, err);
        EXPECT_EQ(code, 2);
        const QString error = QString::fromStdString(err.str());
        EXPECT_TRUE(error.startsWith("radtool: row 1 of route 1: the spectrum file \""))
            << err.str();
        EXPECT_TRUE(error.contains("\" cannot be a file name: " + reason)) << err.str();
        // The load opens the folder's records; the index SQLite keeps of its
        // log changes with every connection, while anything written to the
        // records would show in the log or the store itself.
        QStringList changes = rig.changes();
        changes.removeAll(kHomeBelowOuter + QStringLiteral("/zaznamy.sqlite-shm"));
        EXPECT_TRUE(changes.isEmpty()) << changes.join(", ").toStdString();
    }
}

TEST(HostileNames, RadtoolTakesALeadingDashForAnOptionUnlessAfterTheEndOfOptions) {
    Rig rig;
    std::ostringstream out, err;
    EXPECT_EQ(runRadtool({"--home", rig.home, "control", "-x", "--kind", "efficiency"}, out, err),
              2);
    EXPECT_NE(err.str().find("unknown option -x"), std::string::npos) << err.str();
    EXPECT_TRUE(rig.changes().isEmpty());
}

}  // namespace
}  // namespace rad

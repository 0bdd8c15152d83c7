// The language of the windows: Slovak, the programs' own, unless the English
// catalogue is installed; then the programs' texts and Qt's own words are
// English, while every file the programs write stays byte for byte the same.

#include "core/about_dialog.h"
#include "core/qt_operator_ui.h"
#include "output/results_file.h"
#include "records/journal_list.h"
#include "records/register_list.h"
#include "records/register_window.h"
#include "shell/main_window.h"
#include "shell/qt_translations.h"
#include "support/modal_driver_ui.h"
#include "support/test_context.h"
#include "support/window_language_ui.h"
#include "tables/route_table.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTranslator>

#include <memory>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;
using Language = test::WindowLanguage;

// A main window with its route windows, as at start-up.
struct Window {
    explicit Window(const Variant& variant = zelvanVariant()) : t(variant) {
        t.ctx.state.RowCount = 4;
        QDir(t.dir.path()).mkdir("DATA");
        w = std::make_unique<MainWindow>(t.ctx);
        w->createRouteWindows();
    }
    QStringList menuTitles() const {
        QStringList out;
        for (const QAction* a : w->menuBar()->actions()) out << a->text();
        return out;
    }
    QString header(int route, int column) const {
        auto* view = w->routeWindow(route)->findChild<QAbstractItemView*>();
        return view->model()->headerData(column, Qt::Horizontal).toString();
    }
    TestContext t;
    std::unique_ptr<MainWindow> w;
};

TEST(UiLanguageWindows, TheDefaultIsTheProgramsOwnSlovak) {
    Window z;
    EXPECT_EQ(z.menuTitles(), (QStringList{"&Systém", "&Data", "&Meranie aktivity", "&Okná", "?"}));
    EXPECT_EQ(z.w->command("menu:Uložiť")->text(), "&Uložiť");
    EXPECT_EQ(z.w->command("sta")->text(), "ŠTART");
    EXPECT_EQ(z.header(1, Kind), "Kód");
    EXPECT_EQ(z.header(2, SamplingTime), "Čas odberu");
    AboutDialog about(zelvanVariant(), z.t.dir.path());
    EXPECT_EQ(about.windowTitle(), "O programe");

    Window m(morvikVariant());
    EXPECT_EQ(m.header(1, VesselClosing), "Uzavretie vzorky v Em.nádobe");
}

TEST(UiLanguageWindows, EnglishShowsTheProgramsTextsAndQtsOwnWordsInEnglish) {
    ASSERT_TRUE(QFile::exists(englishCatalogue())) << "the catalogue is not among the resources";
    Language english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());

    Window z;
    EXPECT_EQ(z.menuTitles(),
              (QStringList{"&System", "&Data", "&Activity measurement", "&Windows", "?"}));
    // The keys keep the source texts; only what is shown changes.
    ASSERT_TRUE(z.w->command("menu:Uložiť"));
    EXPECT_EQ(z.w->command("menu:Uložiť")->text(), "&Save");
    EXPECT_EQ(z.w->command("menu:Ukončenie programu")->text(), "&Exit program");
    EXPECT_EQ(z.w->command("sta")->text(), "START");
    EXPECT_EQ(z.header(1, Kind), "Kind");
    EXPECT_EQ(z.header(2, SamplingTime), "Sampling time");
    AboutDialog about(zelvanVariant(), z.t.dir.path());
    EXPECT_EQ(about.windowTitle(), "About");

    // A question of the logic ("Nový" over tables with data) comes in English.
    z.t.ctx.table1.setCell(1, Kind, "VZO");
    z.t.ctx.table1.setCurrent(1, Kind);
    z.t.op.queueAnswer(Answer::No);
    z.w->command("nov")->trigger();
    ASSERT_FALSE(z.t.op.messages.empty());
    EXPECT_EQ(z.t.op.messages.back().text,
              "Do you want to clear the data in the tables of routes 1 and 2?");
    EXPECT_EQ(z.t.op.messages.back().title, "Caution");

    // A message box of the Qt operator: Qt's own buttons in English.
    SystemClock clock;
    QtOperator op(clock);
    QStringList buttons;
    test::ModalDriver driver([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_TRUE(box);
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(op.message({.text = "?", .icon = Icon::Question, .buttons = Buttons::YesNoCancel}),
              Answer::No);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "No", "Yes"}));
}

// "Jazyk / Language" keeps the choice in jazyk.cfg for the next start and
// says so; Cancel keeps nothing.
TEST(UiLanguageWindows, TheMenuEntryKeepsTheChoiceForTheNextStart) {
    Window z;
    QAction* entry = z.w->command("menu:Jazyk / Language");
    ASSERT_TRUE(entry);
    const QString file = z.t.path("jazyk.cfg");
    const auto choose = [&](const char* option, QDialogButtonBox::StandardButton button) {
        test::ModalDriver driver([&](QWidget& modal) {
            auto* radio = modal.findChild<QRadioButton*>(option);
            ASSERT_TRUE(radio);
            radio->setChecked(true);
            modal.findChild<QDialogButtonBox*>()->button(button)->click();
        });
        entry->trigger();
        EXPECT_EQ(driver.shown, 1);
    };

    choose("english", QDialogButtonBox::Cancel);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(z.t.op.messages.empty());

    choose("english", QDialogButtonBox::Ok);
    EXPECT_EQ(test::readFile(file), "lang = en\r\n");
    ASSERT_EQ(z.t.op.messages.size(), 1u);
    EXPECT_TRUE(z.t.op.messages[0].text.contains("The language changes at the next start"));
    EXPECT_EQ(startLanguage({"zelvan"}, z.t.dir.path()), UiLanguage::English);

    // The dialog offers the kept choice; back to Slovak.
    test::ModalDriver check([&](QWidget& modal) {
        EXPECT_TRUE(modal.findChild<QRadioButton*>("english")->isChecked());
        modal.findChild<QRadioButton*>("slovak")->setChecked(true);
        modal.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    entry->trigger();
    EXPECT_EQ(test::readFile(file), "lang = sk\r\n");
}

// The results file holds the headers and cells as the tables keep them: the
// same bytes whichever language the windows speak.
TEST(UiLanguageWindows, AnEnglishHeaderOnScreenLeavesTheSavedResultsFileAsInSlovak) {
    const auto save = [](Window& z) {
        z.t.ctx.table1.setCell(1, Kind, "VZO");
        z.t.ctx.table1.setCell(1, Description, "studňa Dolná");
        z.t.ctx.table2.setCell(2, Kind, "POZ");
        const QString path = z.t.path("DATA/den.rad");
        EXPECT_TRUE(ResultsFile(z.t.ctx, path, ResultsFileMode::Write).ok());
        return test::readFile(path);
    };
    QByteArray slovak;
    {
        Window z;
        slovak = save(z);
    }
    QByteArray english;
    {
        Language language(UiLanguage::English);
        ASSERT_TRUE(language.loaded());
        Window z;
        ASSERT_EQ(z.header(1, SamplingTime), "Sampling time");
        english = save(z);
    }
    ASSERT_FALSE(slovak.isEmpty());
    EXPECT_EQ(english, slovak);
    // "Čas odberu" in code page 1250, as the file format has it.
    EXPECT_TRUE(english.contains("\xC8\x61s odberu"));
    EXPECT_FALSE(english.contains("Sampling time"));
}

// The register's window shows its headers in English; its CSV, and the
// journal's, keep the source texts other programs read.
TEST(UiLanguageWindows, TheRecordsExportsKeepTheirHeadersWhileTheWindowTranslatesThem) {
    Language english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    TestContext t;
    RegisterWindow window(t.ctx, {});
    EXPECT_EQ(window.model()->horizontalHeaderItem(0)->text(), "File");
    EXPECT_TRUE(records::registerCsv({}, QLatin1Char(',')).contains("Súbor"));
    EXPECT_FALSE(records::registerCsv({}, QLatin1Char(',')).contains("File"));
    const QByteArray journal = records::journalCsv({});
    EXPECT_TRUE(journal.contains("Poradie")) << journal.toStdString();
    EXPECT_FALSE(journal.contains("Sequence"));
}

}  // namespace
}  // namespace rad

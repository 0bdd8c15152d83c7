// The menus, toolbar and test panel the main window makes from the command
// table: every entry in its place, with its caption, key, shortcut and check
// mark, for both programs.

#include "shell/main_window.h"

#include "shell/qt_translations.h"
#include "support/test_context.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>

namespace rad {
namespace {

// "caption|shortcut" of each entry of a menu, in order.
QStringList menuEntries(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << a->text() + '|' + a->shortcut().toString(QKeySequence::PortableText);
    return out;
}

struct ProgramCase {
    const char* name;
    const Variant& (*variant)();
    const char* workingPoint;
    const char* serviceSettings;
};

class CommandTableLayout : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(CommandTableLayout, MenusToolbarAndTestPanelInTheirOrder) {
    const ProgramCase& c = GetParam();
    test::TestContext t(c.variant());
    MainWindow w(t.ctx);

    const QList<QAction*> bar = w.menuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    const std::pair<const char*, QStringList> menus[] = {
        {"&Systém",
         {"&Komunikácia|", "&Voĺba tlačiarne|", "&Servis|", "S&pektrá|", "Jazyk / Language|",
          "&Ukončenie programu|Ctrl+X"}},
        {"&Data",
         {"&Nový|", "&Uložiť|", "&Načítať|", "&Tlač výsledkov|", "&Export do MS Excel|",
          "&Denník zmien|", "&Register výsledkov|", "&Príjem vzoriek|", "Per&sonál|",
          "Prot&okoly|"}},
        {"&Meranie aktivity",
         {QStringLiteral("Pracovné body|") + c.workingPoint,
          QStringLiteral("&Nastavenia|") + c.serviceSettings, "Štart merania|F5", "Stop merania|F6",
          "&Štatistika|Shift+F12", "ISO 11929|"}},
        {"&Okná",
         {"Trasa &1|Ctrl+F1", "Trasa &2|Ctrl+F2", "Usporiadať vedľa seba|Shift+F4",
          "Usporiadať pod seba|Shift+F5"}},
        {"?", {"O programe|", "Príručka|"}},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(menus[i].first);
        EXPECT_EQ(bar[i]->text(), QString::fromUtf8(menus[i].first));
        ASSERT_TRUE(bar[i]->menu());
        EXPECT_EQ(menuEntries(bar[i]->menu()), menus[i].second)
            << menuEntries(bar[i]->menu()).join(" / ").toStdString();
        // Each entry is the action its key finds.
        for (QAction* a : bar[i]->menu()->actions()) {
            QString key = a->text();
            key.remove('&');
            EXPECT_EQ(w.command("menu:" + key), a) << key.toStdString();
        }
    }

    QStringList toolbar;
    for (const QAction* a : w.toolbar()->actions())
        toolbar << a->data().toString() + '=' + a->text();
    EXPECT_EQ(toolbar,
              (QStringList{"port=RS232", "TR1=TRASA 1", "TR2=TRASA 2", "plato=PRB",
                           "uci=Nastavenie", "sta=ŠTART", "sto=STOP", "ana=Analýza", "nov=Nový",
                           "load=Načítaj", "save=Ulož", "tisk=Tlač", "xls=Excel"}));

    const char* testButtons[] = {"Štart merania",      "Stop merania",     "Prenos dát",
                                 "Nastavenie VN",      "Čas merania",      "Nulovanie spektier",
                                 "Načítanie spektier", "Uloženie spektier"};
    for (int i = 0; i < 8; ++i) {
        const auto* button = w.testPanel()->findChild<QToolButton*>(QString("Command1_%1").arg(i));
        ASSERT_TRUE(button) << i;
        EXPECT_EQ(button->defaultAction(), w.command(QString("test:%1").arg(i))) << i;
        EXPECT_EQ(button->text(), QString::fromUtf8(testButtons[i])) << i;
    }

    // Only the service entry and the route buttons carry a check mark; only
    // the stop commands wait for a run.
    QStringList checkable, disabled;
    for (const QString& key : w.commandKeys()) {
        if (w.command(key)->isCheckable()) checkable << key;
        if (!w.command(key)->isEnabled()) disabled << key;
    }
    checkable.sort();
    disabled.sort();
    EXPECT_EQ(checkable, (QStringList{"TR1", "TR2", "menu:Servis"}))
        << checkable.join(" / ").toStdString();
    EXPECT_EQ(disabled, (QStringList{"menu:Stop merania", "sto"}))
        << disabled.join(" / ").toStdString();
    EXPECT_EQ(w.commandKeys().size(), 13 + 25 + 2 + 8 + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CommandTableLayout,
    ::testing::Values(ProgramCase{"zelvan", &zelvanVariant, "Ctrl+P", "Ctrl+N"},
                      ProgramCase{"morvik", &morvikVariant, "Ctrl+V", "Ctrl+K"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rad

namespace rad {
namespace {

// The letter after "&" of an entry's caption, small; none without one.
QChar accelerator(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

// Alt and a letter reaches one entry of an open menu, in both languages. The
// one clash the programs have always had is kept: "&Nový" and "&Načítať".
TEST(MenuAccelerators, NoTwoEntriesOfOneMenuShareALetter) {
    for (const UiLanguage language : {UiLanguage::Slovak, UiLanguage::English}) {
        const QList<QTranslator*> translators =
            installTranslations(*QCoreApplication::instance(), language);
        {
            test::TestContext t;
            MainWindow w(t.ctx);
            for (const QAction* bar : w.menuBar()->actions()) {
                if (!bar->menu()) continue;
                SCOPED_TRACE(bar->text().toStdString());
                std::map<QChar, QStringList> taken;
                for (const QAction* a : bar->menu()->actions()) {
                    if (const QChar letter = accelerator(a->text()); !letter.isNull())
                        taken[letter] << a->text();
                }
                for (const auto& [letter, captions] : taken) {
                    if (captions == QStringList{"&Nový", "&Načítať"}) continue;
                    EXPECT_EQ(captions.size(), 1) << captions.join(" / ").toStdString();
                }
            }
        }
        for (QTranslator* tr : translators) {
            QCoreApplication::removeTranslator(tr);
            delete tr;
        }
    }
}

// The text a menu draws for an entry: its caption, a tab, and the shortcut
// when the menu shows it (QMenu::initStyleOption is the menu's own answer).
QString drawnText(const QMenu* menu, const QAction* action) {
    struct Probe : QMenu {
        static QString text(const QMenu* m, const QAction* a) {
            void (QMenu::*init)(QStyleOptionMenuItem*, const QAction*) const =
                &Probe::initStyleOption;
            QStyleOptionMenuItem option;
            (m->*init)(&option, a);
            return option.text;
        }
    };
    return Probe::text(menu, action);
}

// Each entry with a shortcut shows it beside its caption (Ctrl+X beside
// "&Ukončenie programu"), in both languages and both programs, so a person
// learns the keys from the menus.
TEST(MenuShortcuts, EveryEntryWithAShortcutShowsIt) {
    for (const UiLanguage language : {UiLanguage::Slovak, UiLanguage::English}) {
        const QList<QTranslator*> translators =
            installTranslations(*QCoreApplication::instance(), language);
        for (const Variant* v : {&zelvanVariant(), &morvikVariant()}) {
            test::TestContext t(*v);
            MainWindow w(t.ctx);
            int shown = 0;
            for (const QAction* bar : w.menuBar()->actions()) {
                if (!bar->menu()) continue;
                for (const QAction* a : bar->menu()->actions()) {
                    if (a->shortcut().isEmpty()) continue;
                    const QString drawn = drawnText(bar->menu(), a);
                    EXPECT_TRUE(drawn.endsWith(QLatin1Char('\t') +
                                               a->shortcut().toString(QKeySequence::NativeText)))
                        << drawn.toStdString();
                    EXPECT_FALSE(a->text().contains(QLatin1Char('\t'))) << a->text().toStdString();
                    ++shown;
                }
            }
            // Exit, working points, settings, start, stop, statistics, the
            // two routes' tables and the two ways of tiling.
            EXPECT_GE(shown, 9);
            const QAction* exit = w.command(QStringLiteral("menu:Ukončenie programu"));
            ASSERT_NE(exit, nullptr);
            EXPECT_EQ(exit->shortcut().toString(QKeySequence::PortableText), "Ctrl+X");
        }
        for (QTranslator* tr : translators) {
            QCoreApplication::removeTranslator(tr);
            delete tr;
        }
    }
}

}  // namespace
}  // namespace rad

// The windows with the English catalogue installed: texts that used to stay
// Slovak on an English screen (hard-coded, or marked for the catalogue but
// never looked up, or kept as the files hold them and shown as kept) read in
// English, while what the program keeps stays in its source text.

#include "analysis/efficiency_offer.h"
#include "analysis/iso11929_view.h"
#include "chambers/chamber_list_window.h"
#include "chambers/control_chart_window.h"
#include "chambers/service_settings_window.h"
#include "core/settings_file.h"
#include "shell/qt_translations.h"
#include "spectra/spectrum_views.h"
#include "support/byte_fields.h"
#include "support/test_context.h"
#include "support/window_language_ui.h"
#include "tables/route_table_model_view.h"
#include "tables/route_table_setup.h"
#include "tables/route_table_window.h"
#include "workingpoint/plateau_display.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTranslator>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>

namespace rad {
namespace {

using test::TestContext;

// Letters only Slovak and Czech use, and words of theirs that were shown.
bool looksSlovak(const QString& text) {
    static const QRegularExpression words(
        QStringLiteral("[À-ž]|\\b(Trasa|riadok|mimo|kontroly|Zadajte|Zadejte|prenos|Imp|Data U|"
                       "Data P|KSN|neexistuje)\\b"));
    return words.match(text).hasMatch();
}

// An efficiency record of the chamber `name`, every entry of one date.
void writeEfficiencies(TestContext& t, const QString& name, const std::vector<float>& values) {
    QDir(t.dir.path()).mkpath("UCI");
    test::writeFile(t.path("UCI/" + name + ".UCI"),
                    test::efficiencyRecord(values, "05.03.2024 10:00"));
}

TEST(EnglishWindowTexts, ChamberListButtonsAndVerdictsAndTheControlChart) {
    test::WindowLanguage english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    TestContext t;
    writeEfficiencies(t, "K1        ", {1, 2, 3, 4, 5, 3, 8.5f});
    test::writeFile(t.path("kontrola.cfg"), "K1;efficiency;1;5\r\n");
    t.ctx.chambers.Chambers = {{"K1        ", 0, 0, QString(16, ' '), 0}};
    t.ctx.chambers.ChamberCount = 1;

    ControlChartWindow chart(t.ctx, "K1        ");
    EXPECT_TRUE(chart.notes()->text().contains(QStringLiteral("Last record: out of control")))
        << chart.notes()->text().toStdString();

    ChamberListWindow list(t.ctx);
    EXPECT_EQ(list.model()->index(0, ChamberListModel::kControlColumn).data().toString(),
              "e: out of control");
    EXPECT_EQ(list.button(ListButton::EfficiencyData)->text(), "&Data E");
    EXPECT_EQ(list.button(ListButton::BackgroundData)->text(), "Data &B");
    for (ListButton b : kListButtons) {
        EXPECT_FALSE(looksSlovak(list.button(b)->text())) << list.button(b)->text().toStdString();
    }
}

TEST(EnglishWindowTexts, StandardsTableAndColumn17ReadEnglishWhileTheTablesKeepTheirHeader) {
    test::WindowLanguage english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    TestContext t;
    test::writeFile(t.path("zelvan.cfg"), QByteArray(150, '\0'));
    ServiceSettingsWindow settings(t.ctx);
    const QAbstractItemModel* grid = settings.grid()->model();
    ASSERT_EQ(grid->rowCount(), 2);
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QString name = grid->index(r, 0).data().toString();
        EXPECT_EQ(name, QStringLiteral("Route %1").arg(r + 1));
    }

    // Column 17 keeps the header the results file holds; the table shows it
    // in English.
    t.ctx.state.FactorS = 0.5f;
    t.ctx.state.Column17Header = column17HeaderFor(t.ctx.state.FactorS);
    applyColumn17Header(t.ctx);
    EXPECT_EQ(t.ctx.table1.header(17), "KSN [Bq/l]");
    RouteTableWindow table(t.ctx, t.ctx.table1);
    EXPECT_EQ(table.model()->headerData(17, Qt::Horizontal).toString(), "Comb. unc. [Bq/l]");
}

TEST(EnglishWindowTexts, PlateauHeaderSpectrumRegionAndIso11929Row) {
    test::WindowLanguage english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    TestContext t;

    const PlateauView plateau;
    EXPECT_EQ(plateau.cell(0, 2), "N[cts] Route 1");
    EXPECT_EQ(plateau.cell(0, 3), "N[cts] Route 2");

    for (int i = 1; i <= 256; ++i) t.ctx.state.Spectrum[size_t(i)][1] = i * 10;
    SpectrumViews views(t.ctx);
    views.SpectrumRoiFrom = {0, 10, 100};
    views.SpectrumRoiTo = {0, 12, 102};
    views.SpectrumRoiCount = 1;
    views.mousePressed(1, 11);
    EXPECT_EQ(views.view(1).caption, QStringLiteral("Integral [10,12] = 330 [cts] ± 18"));

    // A bad line of iso11929.cfg is told in English; the sheet's first row
    // names route and row in English.
    {
        Iso11929View view(t.ctx, 1, 2);
        ASSERT_FALSE(view.sheet().sample.empty());
        EXPECT_EQ(view.sheet().sample[0].label, "Route / row");
    }
    t.op.messages.clear();
    test::writeFile(t.path("iso11929.cfg"), "alpha = 0,7\n");
    Iso11929View view(t.ctx, 1, 2);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.messages[0].text.startsWith(QStringLiteral("iso11929.cfg, line 1: ")))
        << t.op.messages[0].text.toStdString();
    EXPECT_FALSE(looksSlovak(t.op.messages[0].text)) << t.op.messages[0].text.toStdString();
}

// Units written beside a number in the code take the glossary's spelling in
// English too: the efficiency offer's "[1/Bq.s]" reads "[1/(Bq·s)]".
TEST(EnglishWindowTexts, UnitsBesideNumbersFollowTheGlossary) {
    test::WindowLanguage english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    TestContext t;
    t.op.queueAnswer(Answer::No);
    OfferEfficiency(t.ctx, QStringLiteral("K1"), QStringLiteral("0.1234"), 0.1234f,
                    QStringLiteral("01.02.2024 10:00"), MessageBox{});
    ASSERT_EQ(t.op.messages.size(), 1u);
    const QString& text = t.op.messages[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("0.1234 [1/(Bq·s)]"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bq.s"))) << text.toStdString();
    EXPECT_FALSE(looksSlovak(text)) << text.toStdString();
}

// The letter after "&" of a caption, small; none without one.
QChar acceleratorOf(const QString& caption) {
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

// The buttons of one window whose captions share an accelerator.
QStringList sharedAccelerators(const QWidget& window) {
    std::map<QChar, QStringList> taken;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (const QChar letter = acceleratorOf(b->text()); !letter.isNull())
            taken[letter] << b->text();
    QStringList shared;
    for (const auto& [letter, captions] : taken)
        if (captions.size() > 1) shared << captions.join(QStringLiteral(" / "));
    return shared;
}

// Alt and a letter presses one button: the English captions of the chamber
// list ("&Number" beside "&Close") and of the service settings ("C&hambers"
// beside "&Close") do not share their letters.
TEST(EnglishWindowTexts, ButtonsOfOneWindowHaveTheirOwnLetters) {
    test::WindowLanguage english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    TestContext t;
    test::writeFile(t.path("zelvan.cfg"), QByteArray(150, '\0'));
    ChamberListWindow list(t.ctx);
    EXPECT_EQ(sharedAccelerators(list), QStringList{});
    EXPECT_EQ(list.button(ListButton::Ok)->text(), QStringLiteral("&OK"));
    ServiceSettingsWindow settings(t.ctx);
    EXPECT_EQ(sharedAccelerators(settings), QStringList{});
}

}  // namespace
}  // namespace rad

// The small dialogs and the operator's boxes are as wide as their titles in
// both languages: a window manager elides a title that does not fit its bar
// ("Constants fo…tection limit", "Rout… hoice", "Jazyk /…guage").

#include "analysis/averaging.h"
#include "analysis/averaging_dialog.h"
#include "analysis/iso11929_settings_dialog.h"
#include "analysis/statistics_dialog.h"
#include "core/about_dialog.h"
#include "core/qt_operator_ui.h"
#include "core/service_lock.h"
#include "core/service_password_dialog.h"
#include "core/window_title_ui.h"
#include "output/print_results_dialog.h"
#include "output/printer_setup_ui.h"
#include "shell/language_dialog.h"
#include "support/test_context.h"
#include "support/window_language_ui.h"
#include "tables/route_choice_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

// The window is at least as wide as its title needs, and that is more than
// the title's text alone.
void expectWholeTitle(QWidget& w) {
    SCOPED_TRACE(w.windowTitle().toStdString());
    ASSERT_FALSE(w.windowTitle().isEmpty());
    QFont bold = w.font();
    bold.setBold(true);
    EXPECT_GT(titleBarWidthFor(w), QFontMetrics(bold).horizontalAdvance(w.windowTitle()));
    EXPECT_GE(w.width(), titleBarWidthFor(w)) << w.metaObject()->className();
}

class DialogTitles : public ::testing::TestWithParam<UiLanguage> {};

TEST_P(DialogTitles, SmallDialogsAreAsWideAsTheirTitles) {
    test::WindowLanguage language(GetParam());
    TestContext t;
    t.ctx.state.RowCount = 3;
    Averaging averaging(t.ctx, 1);
    PrinterSetup printer;
    const std::vector<std::function<std::unique_ptr<QDialog>()>> dialogs = {
        [&] { return std::make_unique<StatisticsDialog>(t.ctx); },
        [&] { return std::make_unique<RouteChoiceDialog>(t.ctx); },
        [&] { return std::make_unique<LanguageDialog>(GetParam()); },
        [&] { return std::make_unique<AveragingDialog>(averaging); },
        [&] { return std::make_unique<Iso11929SettingsDialog>(t.ctx); },
        [&] { return std::make_unique<AboutDialog>(zelvanVariant(), t.dir.path()); },
        [&] { return std::make_unique<ServicePasswordDialog>(PasswordPrompt{}); },
        [&] {
            return std::make_unique<PrintResultsDialog>(t.ctx, printer,
                                                        QStringLiteral("zelvan – a.rad"));
        },
    };
    for (const auto& make : dialogs) {
        std::unique_ptr<QDialog> d = make();
        d->show();
        expectWholeTitle(*d);
    }
}

// The operator's boxes: a message box and an input box with a title longer
// than their text ("Počet riadkov pre TRASY č.1 a č.2" over a short prompt).
TEST_P(DialogTitles, TheOperatorsBoxesAreAsWideAsTheirTitles) {
    test::WindowLanguage language(GetParam());
    FakeClock clock;
    QtOperator op(clock);
    const QString title = QStringLiteral("Počet riadkov pre TRASY č.1 a č.2 – a long title");
    int seen = 0;
    const auto inspect = [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        ++seen;
        EXPECT_EQ(box->windowTitle(), title);
        expectWholeTitle(*box);
        if (auto* input = qobject_cast<QInputDialog*>(box))
            input->reject();
        else if (auto* message = qobject_cast<QMessageBox*>(box))
            message->button(QMessageBox::Ok)->click();
        else
            box->close();
    };
    QTimer::singleShot(0, inspect);
    op.message({QStringLiteral("20"), title, Icon::Information});
    QTimer::singleShot(0, inspect);
    EXPECT_FALSE(op.input({QStringLiteral("Počet"), title, QStringLiteral("20")}).has_value());
    EXPECT_EQ(seen, 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTitles,
                         ::testing::Values(UiLanguage::Slovak, UiLanguage::English),
                         [](const auto& info) {
                             return info.param == UiLanguage::English ? "English" : "Slovak";
                         });

}  // namespace
}  // namespace rad

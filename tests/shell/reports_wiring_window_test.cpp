// The test reports in the main window: "Protokoly" in "&Data" opens the
// reports list once, and the reception's "Nový protokol" opens the new-report
// dialog there with the selected sample ticked, the draft's preview a child
// window of the main window's area.

#include "shell/main_window.h"

#include "reports/laboratory_settings.h"
#include "reports/new_report_dialog.h"
#include "reports/report_list_window.h"
#include "reports/report_preview_window.h"
#include "samples/sample_reception_window.h"
#include "shell/command_table_ui.h"
#include "support/modal_driver_ui.h"
#include "support/report_fixture.h"
#include "support/test_context.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace rad {
namespace {

// Fixture for the reports tests. Each test gets a report lab in the test folder, a laboratory
// settings file, and records built on the lab folder. The main window is created only once the
// context holds those records.
class ReportsWiring : public ::testing::Test {
protected:
    void SetUp() override {
        lab = test::makeReportLab(t.dir.path(), 2);
        // A report names its laboratory.
        test::writeFile(QDir(lab.folder).filePath(reports::laboratorySettingsFileName()),
                        "name = Radónové laboratórium\naddress = Vodná 5, 010 01 Žilina\n");
        // The records are built with the lab's seams. Their entries are then named by person
        // before the window can show them.
        records = std::make_unique<records::Records>(
            lab.folder, test::reportSeams(lab.folder, QStringLiteral("analytik")));
        samples::nameEntriesByPerson(*records);
        t.ctx.records = records.get();
        w = std::make_unique<MainWindow>(t.ctx);
        w->resize(1200, 800);
        w->show();
        QApplication::processEvents();
    }
    // The window goes first, while the records it may refer to are still alive. Only then is the
    // context's pointer cleared.
    void TearDown() override {
        w.reset();
        t.ctx.records = nullptr;
    }

    // Collects every sub-window widget of type W in sub-window order. Tests use it for counts and
    // to pick the first one.
    template <typename W>
    QList<W*> children() const {
        QList<W*> found;
        for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
            if (auto* widget = qobject_cast<W*>(sub->widget())) found << widget;
        return found;
    }

    test::TestContext t;
    test::ReportLab lab;
    std::unique_ptr<records::Records> records;
    std::unique_ptr<MainWindow> w;
};

// Two triggers of "Protokoly" must leave one reports list, enabled and in front.
TEST_F(ReportsWiring, TheDataMenuOpensTheReportsListOnce) {
    QAction* reports = w->command(QStringLiteral("menu:Protokoly"));
    ASSERT_TRUE(reports);
    EXPECT_TRUE(reports->isEnabled());
    reports->trigger();
    reports->trigger();
    ASSERT_EQ(children<ReportListWindow>().size(), 1);
    EXPECT_EQ(w->mdiArea()->activeSubWindow()->widget(), children<ReportListWindow>()[0]);
}

TEST_F(ReportsWiring, TheReceptionDraftsAReportOfItsSelectedSample) {
    SampleReceptionWindow* reception = w->commandTable().samples().openReception();
    ASSERT_TRUE(reception);
    int row = -1;
    // Finds the reception row holding the lab's second sample by its id. The row stays -1 if that
    // sample is missing, which the ASSERT_GE catches.
    for (int r = 0; r < int(reception->samples().size()); ++r)
        if (reception->samples()[size_t(r)].id == lab.samples[1]) row = r;
    ASSERT_GE(row, 0);
    reception->select(row);
    QPushButton* report = reception->button(QStringLiteral("report"));
    ASSERT_TRUE(report->isVisibleTo(reception));
    ASSERT_TRUE(report->isEnabled());

    QStringList ticked;
    // The driver runs this callback on the modal dialog that report->click() opens. It keeps the
    // ticked samples and clicks "make". An ASSERT failure inside it returns only from the lambda.
    test::ModalDriver driver(test::thenClose([&](QWidget& dialog) {
        auto* form = qobject_cast<NewReportDialog*>(&dialog);
        ASSERT_TRUE(form);
        ticked = form->ticked();
        form->findChild<QPushButton*>(QStringLiteral("make"))->click();
    }));
    report->click();
    EXPECT_EQ(ticked, QStringList{lab.samples[1]});
    // Drafting must raise no message box. It must leave one report holding just that sample, with
    // its preview of at least one page as the active sub-window.
    EXPECT_TRUE(t.op.messages.empty());
    ASSERT_EQ(children<ReportListWindow>().size(), 1);
    const ReportListWindow* list = children<ReportListWindow>()[0];
    ASSERT_EQ(list->reports().size(), 1u);
    EXPECT_EQ(list->reports()[0].samples, QStringList{lab.samples[1]});
    // The draft's preview is a child window of the main window, in front.
    ASSERT_EQ(children<ReportPreviewWindow>().size(), 1);
    EXPECT_GE(children<ReportPreviewWindow>()[0]->pageCount(), 1);
    EXPECT_EQ(w->mdiArea()->activeSubWindow()->widget(), children<ReportPreviewWindow>()[0]);
}

}  // namespace
}  // namespace rad

// "Excel" through its dialogs: Form4, the save dialog starting at the results
// file's name in DATA, the CSV filter, and the written files handed to the
// desktop's default application.

#include "output/export_ui.h"

#include "measurement/route_choice_dialog.h"
#include "tables/route_table_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace rad {
namespace {

class ExportUi : public test::RouteTableFixture {
protected:
    ExportUi() {
        QDir().mkpath(t.path(QStringLiteral("DATA")));
        t.ctx.state.ResultsFileName = t.path(QStringLiteral("DATA/studne.rad"));
        table1().setCell(1, Kind, QStringLiteral("VZO"));
        table2().setCell(1, Kind, QStringLiteral("POZ"));
    }

    // Runs the export, answering each modal dialog as it comes up: Form4 by
    // `routes`, the save dialog by `save`.
    void runExport(std::function<void(RouteChoiceDialog&)> routes,
                   std::function<void(QFileDialog&)> save) {
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* form4 = qobject_cast<RouteChoiceDialog*>(modal)) {
                routes(*form4);
            } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                startPath = files->selectedFiles().value(0);
                save(*files);
            }
        });
        timer.start();
        exportResultsWithDialogs(t.ctx, nullptr, open);
    }

    QStringList opened;
    QString startPath;
    std::function<bool(const QString&)> open = [this](const QString& p) {
        opened.append(p);
        return true;
    };
};

TEST_F(ExportUi, CsvFilterWritesOneFilePerRouteAndOpensThem) {
    runExport(
        [](RouteChoiceDialog& d) {
            d.routeBox(0)->setChecked(true);
            d.routeBox(1)->setChecked(true);
            d.okButton()->click();
        },
        [](QFileDialog& d) {
            d.selectNameFilter(d.nameFilters().value(1));
            emit d.filterSelected(d.nameFilters().value(1));
            d.selectFile(QStringLiteral("vystup"));
            static_cast<QDialog&>(d).accept();  // as its Save button does
        });

    EXPECT_EQ(startPath, t.path(QStringLiteral("DATA/studne.xlsx")));
    const QStringList expected{t.path(QStringLiteral("DATA/vystup_1.csv")),
                               t.path(QStringLiteral("DATA/vystup_2.csv"))};
    EXPECT_EQ(opened, expected);
    for (const QString& p : expected) EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(ExportUi, ClosingForm4OrTheSaveDialogWritesNothing) {
    runExport([](RouteChoiceDialog& d) { d.closeButton()->click(); },
              [](QFileDialog& d) { d.reject(); });
    EXPECT_TRUE(opened.isEmpty());

    runExport(
        [](RouteChoiceDialog& d) {
            d.routeBox(0)->setChecked(true);
            d.okButton()->click();
        },
        [](QFileDialog& d) { d.reject(); });
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(QDir(t.path(QStringLiteral("DATA"))).entryList(QDir::Files), QStringList{});
}

}  // namespace
}  // namespace rad

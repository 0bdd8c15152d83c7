// "Excel" through its dialogs: Form4, the save dialog starting at the results
// file's name in DATA, the CSV filter, the written files handed to the
// desktop's default application, and the status line naming them.
//
// The save dialog is driven through its own widgets, as a person uses it: the
// filter list, the name field, the Save button. Its selectFile() is not used:
// it ignores the name while the name field has the focus.

#include "output/export_ui.h"

#include "tables/route_choice_dialog.h"
#include "support/modal_driver_ui.h"
#include "tables/route_table_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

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
        test::ModalDriver driver([&](QWidget& modal) {
            if (auto* form4 = qobject_cast<RouteChoiceDialog*>(&modal)) {
                routes(*form4);
            } else if (auto* files = qobject_cast<QFileDialog*>(&modal)) {
                startPath = files->selectedFiles().value(0);
                save(*files);
            } else {
                ADD_FAILURE() << "unexpected dialog " << modal.windowTitle().toStdString();
                modal.close();
            }
        });
        exportResultsWithDialogs(t.ctx, nullptr, open);
    }

    QStringList opened;
    QString startPath;
    bool launcher = true;
    std::function<bool(const QString&)> open = [this](const QString& p) {
        opened.append(p);
        return launcher;
    };
};

// The save dialog's widgets, as a person sees them.
QComboBox* filterList(QFileDialog& d) {
    return d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}
QLineEdit* nameField(QFileDialog& d) {
    return d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}
QPushButton* saveButton(QFileDialog& d) {
    auto* box = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(QDialogButtonBox::Save) : nullptr;
}

// Chooses the CSV filter in the list (the arrow key, as a person picks an
// entry: the list reports it as chosen), types `name` and presses Save.
void saveAsCsv(QFileDialog& d, const QString& name) {
    if (!filterList(d) || !nameField(d) || !saveButton(d)) {
        ADD_FAILURE() << "the save dialog lacks the toolkit's widgets";
        d.reject();
        return;
    }
    EXPECT_EQ(filterList(d)->currentIndex(), 0);
    QTest::keyClick(filterList(d), Qt::Key_Down);
    EXPECT_EQ(filterList(d)->currentText(), QStringLiteral("CSV (*.csv)"));
    nameField(d)->setText(name);
    saveButton(d)->click();
}

void chooseBothRoutes(RouteChoiceDialog& d) {
    d.routeBox(0)->setChecked(true);
    d.routeBox(1)->setChecked(true);
    d.okButton()->click();
}

TEST_F(ExportUi, CsvFilterWritesOneFilePerRouteAndOpensThem) {
    runExport(chooseBothRoutes, [](QFileDialog& d) { saveAsCsv(d, QStringLiteral("vystup")); });

    EXPECT_EQ(startPath, t.path(QStringLiteral("DATA/studne.xlsx")));
    const QStringList expected{t.path(QStringLiteral("DATA/vystup_1.csv")),
                               t.path(QStringLiteral("DATA/vystup_2.csv"))};
    EXPECT_EQ(opened, expected);
    for (const QString& p : expected) EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(t.op.status[1], QStringLiteral("Exportované do %1: vystup_1.csv, vystup_2.csv")
                                  .arg(QDir::toNativeSeparators(t.path(QStringLiteral("DATA")))));
}

TEST_F(ExportUi, WithoutADefaultApplicationTheStatusLineSaysSo) {
    launcher = false;
    runExport(chooseBothRoutes, [](QFileDialog& d) { saveAsCsv(d, QStringLiteral("vystup")); });
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(t.op.status[1],
              QStringLiteral("Exportované do %1: vystup_1.csv, vystup_2.csv Súbory sa nedajú "
                             "otvoriť: v systéme nie je predvolený program pre tento typ súboru.")
                  .arg(QDir::toNativeSeparators(t.path(QStringLiteral("DATA")))));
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
    EXPECT_EQ(t.op.status.count(1), 0u);
}

}  // namespace
}  // namespace rad

#include "shell/qt_translations.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Qt's own words follow the programs' language: the question boxes answer
// "Áno"/"Nie", whatever the system's locale.
TEST(QtTranslations, QuestionBoxAndFileDialogSpeakSlovak) {
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()))
        << "qt6-translations-l10n is not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("Dotaz"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Áno"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Nie"));

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    bool cancelInSlovak = false;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) {
        if (b->text().remove('&') == QStringLiteral("Zrušiť")) cancelInSlovak = true;
    }
    EXPECT_TRUE(cancelInSlovak);

    // The next test in this process starts without them.
    for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace
}  // namespace rad

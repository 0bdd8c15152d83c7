// The desktop operator's file dialog and message text, offscreen: each filter
// shows its description once, and the columns of a tabbed message line up.

#include "core/qt_operator_ui.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Filters come in the "description|pattern|description|pattern" form. The list must show each
// description as given, with no second copy of its pattern. The dialog must still filter by the
// pattern, and "*.*" becomes "*".
TEST(QtOperatorFileDialog, EachFilterShowsItsPatternOnceAndFiltersByIt) {
    struct Case {
        const char* filter;
        std::vector<const char*> shown;
        std::vector<const char*> patterns;
    };
    const Case cases[] = {
        {"Plato (*.plt)|*.plt|Všechny soubory (*.*)|*.*",
         {"Plato (*.plt)", "Všechny soubory (*.*)"},
         {"*.plt", "*"}},
        {"výsledky merania (*.rad)|*.rad|Všetky súbory(*.*)|*.*",
         {"výsledky merania (*.rad)", "Všetky súbory(*.*)"},
         {"*.rad", "*"}},
        {"PDF (*.pdf)|*.pdf", {"PDF (*.pdf)"}, {"*.pdf"}},
        {"Spektrá|*.sp1", {"Spektrá"}, {"*.sp1"}},
    };
    for (const Case& c : cases) {
        QFileDialog dialog;
        // Qt's own dialog is used so that its filter combo box can be found by object name. A
        // native dialog has no such widget.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The request gives the mode, the window title, the starting folder and the filter string.
        QtOperator::prepareFileDialog(dialog, {FileDialogMode::Save, QStringLiteral("Ulož"),
                                               QDir::tempPath(), QString::fromUtf8(c.filter)});
        // "fileTypeCombo" is the name of the combo box that lists the filters in Qt's non-native
        // file dialog.
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(list, nullptr);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
        QStringList expected;
        for (const char* s : c.shown) expected << QString::fromUtf8(s);
        EXPECT_EQ(shown, expected) << c.filter;

        // What the dialog filters by: the last parenthesised pattern of each filter.
        const QRegularExpression last(QStringLiteral("\\(([^()]*)\\)$"));
        // Even "Spektrá|*.sp1", whose description has no parentheses, must yield a name filter
        // ending in "(*.sp1)", so the pattern reaches Qt although the list shows only "Spektrá".
        const QStringList filters = dialog.nameFilters();
        ASSERT_EQ(filters.size(), qsizetype(c.patterns.size())) << c.filter;
        for (std::size_t i = 0; i < c.patterns.size(); ++i)
            EXPECT_EQ(last.match(filters.at(qsizetype(i))).captured(1),
                      QString::fromUtf8(c.patterns[i]))
                << c.filter;
    }
}

TEST(QtOperatorFileDialog, ASavedNameGetsTheFirstFiltersExtension) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QtOperator::prepareFileDialog(dialog,
                                  {FileDialogMode::Save, QStringLiteral("Ulož"), QDir::tempPath(),
                                   QStringLiteral("Plato (*.plt)|*.plt")});
    // The suffix comes from the first filter's pattern without "*." ("*.plt" gives "plt"), so a
    // name typed without an extension gets one.
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("plt"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ulož"));
}

// A save that proposes a file opens in its folder with its name filled in.
TEST(QtOperatorFileDialog, AProposedNameIsSelected) {
    const QString file = QDir::temp().filePath(QStringLiteral("navrh.rad"));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QtOperator::prepareFileDialog(dialog,
                                  {.mode = FileDialogMode::Save,
                                   .title = QStringLiteral("Ulož"),
                                   .folder = QDir::tempPath(),
                                   .filter = QStringLiteral("výsledky merania (*.rad)|*.rad"),
                                   .fileName = file});
    // The proposed file is preselected, and the dialog opens in that file's folder rather than the
    // one in .folder.
    EXPECT_EQ(dialog.selectedFiles(), QStringList{file});
    EXPECT_EQ(dialog.directory().absolutePath(), QDir::temp().absolutePath());
}

// The plateau result box: its labels are followed by tabs (two after the short
// ones), which the desktop's default tab stops did not line up.
TEST(QtOperatorMessage, TheColumnsOfATabbedMessageLineUp) {
    // The labels end in one or two tabs, which pad them to the same width. The values begin with
    // ": ".
    const QString text = QStringLiteral(
        "Parametry plata:\n\nPočátek plata\t: 684  [V] \nKonec plata\t: 1008  [V] \n"
        "Délka plata\t: 324  [V] \nVN  plata\t\t: 855  [V] \nStoupání plata\t: 1,2345  [%]\n"
        "Účinnost\t\t: 0,1234  [1/(Bq.s)]\n\nChcete vypočítané parametry zapsat do NASTAVENÍ ?");
    QTextDocument doc;
    doc.setDefaultFont(QApplication::font());
    // tabbedTextAsHtml turns the text into HTML. The loop below expects each tab-separated part as
    // its own text block, and reads each block's left edge to compare the columns.
    doc.setHtml(QtOperator::tabbedTextAsHtml(text));

    std::vector<double> labels, values;
    QStringList valueTexts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString t = b.text();
        const double x = doc.documentLayout()->blockBoundingRect(b).left();
        if (t.startsWith(QLatin1Char(':'))) {
            values.push_back(x);
            valueTexts << t;
        } else if (t.contains(QLatin1String("plata")) || t.startsWith(QStringLiteral("Účinnost"))) {
            // The heading "Parametry plata:" also contains "plata" but is not a label column, so
            // it is left out.
            if (!t.startsWith(QLatin1String("Parametry"))) labels.push_back(x);
        }
    }
    // Six rows of label and value: Počátek, Konec, Délka, VN, Stoupání and Účinnost.
    ASSERT_EQ(values.size(), 6u);
    ASSERT_EQ(labels.size(), 6u);
    for (double x : values) EXPECT_DOUBLE_EQ(x, values.front());
    for (double x : labels) EXPECT_DOUBLE_EQ(x, labels.front());
    // The values must start right of the labels, and every value at the same x, whether its label
    // had one tab or two.
    EXPECT_GT(values.front(), labels.front());
    // The texts are kept, blanks included.
    EXPECT_EQ(valueTexts.front(), QStringLiteral(": 684  [V] "));
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("VN  plata")));
    EXPECT_TRUE(doc.toPlainText().contains(
        QStringLiteral("Chcete vypočítané parametry zapsat do NASTAVENÍ ?")));

    // Markup in a message is shown as text.
    QTextDocument other;
    // Text in angle brackets must be escaped, so it reads back literally instead of becoming bold.
    other.setHtml(QtOperator::tabbedTextAsHtml(QStringLiteral("<b>a</b>\t: 1")));
    EXPECT_TRUE(other.toPlainText().contains(QStringLiteral("<b>a</b>")));
}

}  // namespace
}  // namespace rad

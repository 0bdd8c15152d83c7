/*
 * Shows one route row's ISO 11929 sheet in a three-column grid, with a verdict label and report
 * buttons, and keeps it current. computeSheet reads the settings file and evaluates the row
 * through evaluateRow and buildSheet. If the file has a problem, it instead makes a sheet holding
 * only the title and that problem. The constructor computes sheet_ before the widgets exist and
 * lays it out with fill at the end; refresh recomputes and refills only when sameSheet finds a
 * difference. toldProblem_ is shared between computeSheet calls, so a settings problem is told
 * once until the file reads cleanly again.
 */
#include "analysis/iso11929_view.h"

#include "analysis/iso11929_report_ui.h"
#include "core/context.h"
#include "core/date_text.h"
#include "core/refresh_when_activated_ui.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rad {

namespace {

// The four-iterator equal makes lists of different lengths compare unequal without reading past
// the shorter one; lines are compared field by field.
bool sameLines(const std::vector<iso11929::SheetLine>& a,
               const std::vector<iso11929::SheetLine>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.label == y.label && x.symbol == y.symbol && x.value == y.value;
    });
}

// Covers every Sheet field, so refresh can tell whether anything shown would change.
bool sameSheet(const iso11929::Sheet& a, const iso11929::Sheet& b) {
    return a.title == b.title && a.problem == b.problem && a.verdict == b.verdict &&
           sameLines(a.sample, b.sample) && sameLines(a.inputs, b.inputs) &&
           sameLines(a.results, b.results);
}

// Rows of the grid the view makes room for before it scrolls (the main
// window's area limits it further).
constexpr int kRowsShown = 40;
// Lower bound, in pixels, on the width that sizeHint returns.
constexpr int kNarrowest = 480;

}  // namespace

Iso11929View::Iso11929View(Context& ctx, int route, int row, QWidget* parent)
    : QWidget(parent), ctx_(ctx), route_(route), row_(row) {
    setObjectName(QStringLiteral("Iso11929View"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("Analysis", "ISO 11929 – trasa %1, riadok %2")
                       .arg(route)
                       .arg(row));
    // Computed before the widgets, so a settings problem is told before the grid is built, and
    // fill at the end has a sheet to show.
    sheet_ = computeSheet();

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setColumnCount(3);
    grid_->setHorizontalHeaderLabels({QCoreApplication::translate("Analysis", "Veličina"),
                                      QCoreApplication::translate("Analysis", "Vzorec"),
                                      QCoreApplication::translate("Analysis", "Hodnota")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);

    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("Verdict"));
    verdict_->setWordWrap(true);

    report_ = new QPushButton(QCoreApplication::translate("Analysis", "Protokol"), this);
    report_->setObjectName(QStringLiteral("Report"));
    auto* menu = new QMenu(report_);
    menu->addAction(QCoreApplication::translate("Analysis", "Tlačiť..."), this,
                    &Iso11929View::printReport);
    menu->addAction(QCoreApplication::translate("Analysis", "Uložiť ako PDF..."), this,
                    &Iso11929View::saveReportAs);
    report_->setMenu(menu);
    close_ = new QPushButton(QCoreApplication::translate("Analysis", "&Zavrieť"), this);
    close_->setObjectName(QStringLiteral("Close"));
    connect(close_, &QPushButton::clicked, this, &Iso11929View::closeWindow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(report_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(verdict_);
    layout->addLayout(buttons);
    fill();
    // Re-reads the file and the row through refresh whenever the window is activated.
    new RefreshWhenActivated(this, [this] { refresh(); });
}

iso11929::Sheet Iso11929View::computeSheet() {
    iso11929::Sheet sheet;
    const iso11929::SettingsRead settings =
        iso11929::readSettings(ctx_.path(iso11929::settingsFileName()));
    // A settings problem skips evaluation. The sheet gets only its title and problem, so the grid
    // empties and fill disables Protokol.
    if (settings.problem) {
        // The view never computes with values the file does not hold.
        sheet.title = QCoreApplication::translate("Analysis", "ISO 11929");
        sheet.problem = iso11929::describe(*settings.problem, iso11929::windowLanguage());
        // Told only when it differs from the last one told, so one bad file across many
        // activations gives one message, while a different problem gives a new one.
        if (sheet.problem != toldProblem_)
            ctx_.op.message({sheet.problem, ctx_.variant.title, Icon::Exclamation});
        toldProblem_ = sheet.problem;
        return sheet;
    }
    // Clearing this once the file reads cleanly means the same problem, if it comes back later, is
    // told again.
    toldProblem_.clear();
    const iso11929::RowEvaluation e =
        iso11929::evaluateRow(ctx_.table(route_), row_, ctx_.variant.kind, settings.settings);
    return iso11929::buildSheet(route_, row_, e, settings.settings, ctx_.variant.kind,
                                ctx_.decimalSeparator);
}

void Iso11929View::refresh() {
    iso11929::Sheet sheet = computeSheet();
    // An unchanged sheet leaves the grid untouched, so an activation that brings nothing new does
    // not rebuild it.
    if (sameSheet(sheet, sheet_)) return;
    sheet_ = std::move(sheet);
    fill();
}

QSize Iso11929View::sizeHint() const {
    // The width counts both frame edges, room for the vertical scroll bar, each column's content
    // or header width (whichever is larger) and the layout's side margins. The height counts the
    // frames, the header, at most kRowsShown rows, the margins, the verdict wrapped at that width,
    // one spacing and the taller button. With 60 rows, only the first 40 count and the rest
    // scroll.
    int width = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    // What each column's texts and header need: a stretched last column may
    // be narrower than that before the view is first laid out.
    const QAbstractItemView* view = grid_;
    for (int c = 0; c < grid_->columnCount(); ++c)
        width +=
            std::max(view->sizeHintForColumn(c), grid_->horizontalHeader()->sectionSizeHint(c));
    int height = 2 * grid_->frameWidth() + grid_->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < std::min(grid_->rowCount(), kRowsShown); ++r) height += grid_->rowHeight(r);
    const QMargins m = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    width += m.left() + m.right();
    const int below = verdict_->heightForWidth(width) + spacing +
                      std::max(report_->sizeHint().height(), close_->sizeHint().height());
    // below is clamped at zero, so a negative height-for-width from the label cannot shrink the
    // hint.
    height += m.top() + m.bottom() + spacing + std::max(0, below);
    // Never so narrow that the caption "ISO 11929 – trasa 1, riadok 2" is cut.
    return QSize(std::max(width, kNarrowest), height);
}

void Iso11929View::closeWindow() {
    // In the main window's area the frame goes too, or an empty titled frame stays.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

// Flattens the three sections into one row list, with a bold heading row before each non-empty
// section. headings runs parallel to lines and is padded with false after each section's lines.
// For example, 5 sample, 16 input and 7 result lines give 3 + 28 = 31 rows, while a
// settings-problem sheet gives none.
void Iso11929View::fill() {
    std::vector<iso11929::SheetLine> lines;
    std::vector<bool> headings;
    const auto section = [&](const QString& name, const std::vector<iso11929::SheetLine>& part) {
        if (part.empty()) return;
        lines.push_back({name, QString(), QString()});
        headings.push_back(true);
        lines.insert(lines.end(), part.begin(), part.end());
        headings.resize(lines.size(), false);
    };
    section(QCoreApplication::translate("Analysis", "Vzorka"), sheet_.sample);
    section(QCoreApplication::translate("Analysis", "Vstupné hodnoty"), sheet_.inputs);
    section(QCoreApplication::translate("Analysis", "Výsledky"), sheet_.results);
    grid_->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const iso11929::SheetLine& l = lines[size_t(i)];
        const bool heading = headings[size_t(i)];
        const QString texts[3] = {l.label, l.symbol, l.value};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (heading) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            grid_->setItem(i, c, item);
        }
    }
    // Columns are sized to their texts before the last one stretches. updateGeometry then tells
    // the layout that sizeHint may have changed with the new rows.
    grid_->resizeColumnsToContents();
    grid_->resizeRowsToContents();
    grid_->horizontalHeader()->setStretchLastSection(true);
    updateGeometry();
    QStringList text = sheet_.verdict;
    // The problem goes above the verdict sentences, one per line.
    if (!sheet_.problem.isEmpty()) text.prepend(sheet_.problem);
    verdict_->setText(text.join(QLatin1Char('\n')));
    // Protokol stays usable when the row failed but its inputs are shown. A sheet with a problem
    // and no inputs, as a settings problem gives, has nothing to report.
    report_->setEnabled(sheet_.problem.isEmpty() || !sheet_.inputs.empty());
}

// The current local time in dates::formatTable's form, which goes onto the printed or saved page.
QString Iso11929View::dateText() const { return dates::formatTable(ctx_.clock.localNow()); }

void Iso11929View::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Cancelling the print dialog prints nothing and tells nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!iso11929::printReportPage(printer, sheet_, dateText())) {
        ctx_.op.message({QCoreApplication::translate("Analysis", "Tlač sa nepodarila."),
                         ctx_.variant.title, Icon::Exclamation});
    }
}

bool Iso11929View::saveReport(const QString& path) {
    if (iso11929::saveReportPdf(path, sheet_, dateText())) return true;
    ctx_.op.message({QCoreApplication::translate("Analysis", "Súbor ") + path +
                         QCoreApplication::translate("Analysis", " nemožno zapísať."),
                     ctx_.variant.title, Icon::Exclamation});
    return false;
}

void Iso11929View::saveReportAs() {
    // The file dialog starts in the DATA folder under the context's path; an empty answer means it
    // was cancelled.
    const QString path = ctx_.op.chooseFile(
        {FileDialogMode::Save, QCoreApplication::translate("Analysis", "Uložiť ako PDF"),
         ctx_.path(QStringLiteral("DATA")), QStringLiteral("PDF (*.pdf)|*.pdf")});
    if (path.isEmpty()) return;
    // Appends ".pdf" unless the name already ends with it in any letter case. For example, "row3"
    // becomes "row3.pdf", and "ROW3.PDF" is kept as it is.
    saveReport(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                   ? path
                   : path + QStringLiteral(".pdf"));
}

}  // namespace rad

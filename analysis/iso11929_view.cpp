#include "analysis/iso11929_view.h"

#include "analysis/iso11929_report_ui.h"
#include "core/context.h"
#include "core/date_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rad {

Iso11929View::Iso11929View(Context& ctx, int route, int row, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Iso11929View"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ISO 11929 – trasa %1, riadok %2").arg(route).arg(row));

    const iso11929::SettingsRead settings =
        iso11929::readSettings(ctx_.path(iso11929::settingsFileName()));
    if (settings.problem) {
        // The view never computes with values the file does not hold.
        sheet_.title = QStringLiteral("ISO 11929");
        sheet_.problem = iso11929::describe(*settings.problem, iso11929::Language::Slovak);
        ctx_.op.message({sheet_.problem, ctx_.variant.title, Icon::Exclamation});
    } else {
        const iso11929::RowEvaluation e =
            iso11929::evaluateRow(ctx_.table(route), row, ctx_.variant.kind, settings.settings);
        sheet_ = iso11929::buildSheet(route, row, e, settings.settings, ctx_.variant.kind,
                                      ctx_.decimalSeparator);
    }

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setColumnCount(3);
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Veličina"), QStringLiteral("Vzorec"), QStringLiteral("Hodnota")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);

    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("Verdict"));
    verdict_->setWordWrap(true);

    report_ = new QPushButton(QStringLiteral("Report"), this);
    report_->setObjectName(QStringLiteral("Report"));
    auto* menu = new QMenu(report_);
    menu->addAction(QStringLiteral("Tlačiť..."), this, &Iso11929View::printReport);
    menu->addAction(QStringLiteral("Uložiť ako PDF..."), this, &Iso11929View::saveReportAs);
    report_->setMenu(menu);
    auto* close = new QPushButton(QStringLiteral("&Zavrieť"), this);
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(report_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(verdict_);
    layout->addLayout(buttons);
    fill();
    resize(900, 560);
}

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
    section(QStringLiteral("Vzorka"), sheet_.sample);
    section(QStringLiteral("Vstupné hodnoty"), sheet_.inputs);
    section(QStringLiteral("Výsledky"), sheet_.results);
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
    grid_->resizeColumnsToContents();
    grid_->horizontalHeader()->setStretchLastSection(true);
    QStringList text = sheet_.verdict;
    if (!sheet_.problem.isEmpty()) text.prepend(sheet_.problem);
    verdict_->setText(text.join(QLatin1Char('\n')));
    report_->setEnabled(sheet_.problem.isEmpty() || !sheet_.inputs.empty());
}

QString Iso11929View::dateText() const { return dates::formatTable(ctx_.clock.localNow()); }

void Iso11929View::printReport() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!iso11929::printReportPage(printer, sheet_, dateText())) {
        ctx_.op.message(
            {QStringLiteral("Tlač sa nepodarila."), ctx_.variant.title, Icon::Exclamation});
    }
}

bool Iso11929View::saveReport(const QString& path) {
    if (iso11929::saveReportPdf(path, sheet_, dateText())) return true;
    ctx_.op.message({QStringLiteral("Súbor ") + path + QStringLiteral(" nemožno zapísať."),
                     ctx_.variant.title, Icon::Exclamation});
    return false;
}

void Iso11929View::saveReportAs() {
    const QString path = ctx_.op.chooseFile({FileDialogMode::Save, QStringLiteral("Uložiť ako PDF"),
                                             ctx_.path(QStringLiteral("DATA")),
                                             QStringLiteral("PDF (*.pdf)|*.pdf")});
    if (path.isEmpty()) return;
    saveReport(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                   ? path
                   : path + QStringLiteral(".pdf"));
}

}  // namespace rad

/*
 * A window listing the book's personnel, one row per person in the book's order, with buttons to
 * add a person or to change the selected one through PersonDialog. Both changes first pass through
 * unlock, which asks for the service password unless it is already entered. An accepted dialog is
 * followed by reload, and the window also reloads when it is activated. reload fills personnel_
 * and the model's rows together, so a selected row's number is its index in personnel_.
 */
#include "samples/personnel_window.h"

#include "core/context.h"
#include "core/refresh_when_activated_ui.h"
#include "samples/form_parts_ui.h"
#include "samples/reception_rules.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace rad {

namespace {
// The number of rows the window's opening size leaves room for.
constexpr int kDesignedRows = 10;

QString lockNote() {
    return QCoreApplication::translate("Samples", "Zmeny zoznamu vyžadujú servisné heslo.");
}
}  // namespace

PersonnelWindow::PersonnelWindow(Context& ctx, PasswordAsker askPassword,
                                 PersonDialog::Fingerprinter fingerprint, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      book_(*ctx.records),
      askPassword_(std::move(askPassword)),
      fingerprint_(std::move(fingerprint)) {
    setObjectName(QStringLiteral("Personnel"));
    setWindowTitle(QCoreApplication::translate("Samples", "Personál"));

    model_ = new QStandardItemModel(0, 5, this);
    model_->setHorizontalHeaderLabels({QCoreApplication::translate("Samples", "Meno"),
                                       QCoreApplication::translate("Samples", "Funkcia"),
                                       QCoreApplication::translate("Samples", "Používatelia"),
                                       QCoreApplication::translate("Samples", "Certifikát"),
                                       QCoreApplication::translate("Samples", "Oprávnenia")});
    list_ = samples::recordList(this, model_, QStringLiteral("personnel"));
    list_->horizontalHeader()->setStretchLastSection(true);
    // A double-click does the same as the change button, password included.
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { changeSelected(); });

    add_ = new QPushButton(QCoreApplication::translate("Samples", "Nová osoba"), this);
    add_->setObjectName(QStringLiteral("add"));
    connect(add_, &QPushButton::clicked, this, [this] { addPerson(); });
    change_ = new QPushButton(QCoreApplication::translate("Samples", "Zmeniť"), this);
    change_->setObjectName(QStringLiteral("change"));
    connect(change_, &QPushButton::clicked, this, [this] { changeSelected(); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { change_->setEnabled(list_->selectionModel()->hasSelection()); });
    note_ = new QLabel(lockNote(), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(change_);
    buttons->addWidget(note_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    reload();
    resize(designedSize());
    new RefreshWhenActivated(this, [this] { reload(); });
}

void PersonnelWindow::reload() {
    Result<std::vector<samples::Person>> read = book_.personnel();
    if (!read) {
        // Said in the window: a box would activate it, and activation reloads.
        note_->setText(read.error().message);
        return;
    }
    note_->setText(lockNote());
    personnel_ = std::move(read).value();
    // The rows are rebuilt only after the book has been read, so a failed read leaves both the
    // rows and personnel_ as they were.
    model_->removeRows(0, model_->rowCount());
    for (const samples::Person& p : personnel_) {
        auto* certificate = new QStandardItem(samples::shortFingerprint(p.certificateSha256));
        certificate->setToolTip(samples::groupedFingerprint(p.certificateSha256));
        const QString authorisations = samples::authorisationsText(p.authorisations);
        auto* rights = new QStandardItem(authorisations);
        rights->setToolTip(authorisations);
        model_->appendRow({new QStandardItem(p.name), new QStandardItem(p.function),
                           new QStandardItem(p.users.join(QStringLiteral(", "))), certificate,
                           rights});
    }
    list_->resizeColumnsToContents();
    // At least as wide as typical entries, so that the window opens wide
    // enough before the list has anyone in it.
    const QFontMetrics metrics = list_->fontMetrics();
    // Typical widths per column, in average characters. Column 3 takes its width from a shortened
    // 64-character fingerprint instead, so its entry here goes unused. Example: with an average
    // character width of 7, column 0 is at least 26 × 7 + 2 × 7 = 196 pixels.
    const int chars[] = {26, 22, 16, 0, 44};
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int typical =
            c == 3 ? metrics.horizontalAdvance(samples::shortFingerprint(QString(64, u'0')))
                   : chars[c] * metrics.averageCharWidth();
        list_->setColumnWidth(
            c, std::max(list_->columnWidth(c), typical + 2 * metrics.averageCharWidth()));
    }
    // Rebuilding the rows can drop the selection, so the button's state is set again here.
    change_->setEnabled(list_->selectionModel()->hasSelection());
}

QSize PersonnelWindow::designedSize() const {
    // No room is kept for a horizontal scroll bar.
    return samples::recordListWindowSize(*this, *list_, kDesignedRows, false);
}

void PersonnelWindow::select(int row) {
    // A row outside the model is ignored.
    if (row >= 0 && row < model_->rowCount()) list_->selectRow(row);
}

bool PersonnelWindow::unlock() {
    // When the password is already entered, no prompt appears.
    if (enteredPasswordIs(ctx_, ServicePassword::First)) return true;
    const QString entered = AskServicePassword(ctx_, askPassword_, PasswordPrompt{});
    // The answer itself is never compared; what decides is whether the password counts as entered
    // after the prompt.
    if (enteredPasswordIs(ctx_, ServicePassword::First)) return true;
    // An empty answer gets no message, so backing out of the prompt stays silent.
    if (!entered.isEmpty())
        ctx_.op.message({QCoreApplication::translate("Samples", "Heslo je nesprávne zadané."),
                         ctx_.variant.title, Icon::Exclamation});
    return false;
}

bool PersonnelWindow::addPerson() {
    if (!unlock()) return false;
    PersonDialog dialog(ctx_, book_, std::nullopt, fingerprint_, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    reload();
    return true;
}

bool PersonnelWindow::changeSelected() {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    // With no selection, or a row beyond personnel_, nothing changes.
    if (rows.isEmpty() || rows.front().row() >= int(personnel_.size())) return false;
    // The person is copied before the prompt and the dialog, so a reload in the meantime, which
    // replaces personnel_, cannot change the person being edited.
    const samples::Person person = personnel_[size_t(rows.front().row())];
    if (!unlock()) return false;
    PersonDialog dialog(ctx_, book_, person, fingerprint_, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    reload();
    return true;
}

}  // namespace rad

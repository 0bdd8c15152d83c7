#include "chambers/service_settings_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace rad {

namespace {

// Sizes are designed in twips, 1440 to the logical inch.
int twipsToPixels(int twips, int dotsPerInch) { return twips * dotsPerInch / 1440; }

// The model row of a grid row and back (grid row 0 is the header).
int modelRow(int gridRow) { return gridRow - 1; }
int gridRow(int modelRow) { return modelRow + 1; }

void showText(QLineEdit* edit, const QString& text) {
    // Only when it differs, so that typing keeps its cursor.
    if (edit->text() != text) edit->setText(text);
}

}  // namespace

// ---- ServiceSettingsModel ---------------------------------------------------------

ServiceSettingsModel::ServiceSettingsModel(ServiceSettingsForm& form, QObject* parent)
    : QAbstractTableModel(parent), form_(form) {}

int ServiceSettingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ServiceSettingsForm::kGridRows - 1;
}

int ServiceSettingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ServiceSettingsForm::kGridColumns;
}

QVariant ServiceSettingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role != Qt::DisplayRole) return {};
    return form_.gridCell(gridRow(index.row()), index.column());
}

QVariant ServiceSettingsModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return form_.gridCell(0, section);
    return QString::number(gridRow(section));
}

Qt::ItemFlags ServiceSettingsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() == ServiceSettingsForm::NameColumn) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ServiceSettingsModel::refresh() {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

// ---- ServiceSettingsWindow --------------------------------------------------------

ServiceSettingsWindow::ServiceSettingsWindow(Context& ctx, QWidget* parent)
    : QWidget(parent), form_(ctx) {
    setObjectName(QStringLiteral("Kon_m"));
    setWindowTitle(ServiceSettingsForm::caption());
    // Fields and grid scroll inside the window when it is smaller than they
    // need (tiled with the tables), rather than being squeezed unreadable.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("Content"));

    // High voltages, left.
    auto* voltages = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        text2_[i] = addField(QStringLiteral("Text2_%1").arg(i), true);
        voltages->addWidget(new QLabel(QStringLiteral("U%1 =").arg(i + 1), this), i, 0);
        voltages->addWidget(text2_[i], i, 1);
        voltages->addWidget(new QLabel(QStringLiteral("[V]"), this), i, 2);
    }
    for (int i = 0; i < 8; ++i) text4_[i] = addField(QStringLiteral("Text4_%1").arg(i), true);
    // Plateau windows in the middle, measurement windows right; route 1 above, route 2 below.
    const auto windowGroup = [this](int from, int to) {
        auto* g = new QGridLayout;
        g->addWidget(new QLabel(QCoreApplication::translate("Chambers", "Od:"), this), 0, 0);
        g->addWidget(text4_[from], 0, 1);
        g->addWidget(new QLabel(QCoreApplication::translate("Chambers", "Do:"), this), 1, 0);
        g->addWidget(text4_[to], 1, 1);
        g->addWidget(new QLabel(QCoreApplication::translate("Chambers", "[kanál]"), this), 1, 2);
        return g;
    };
    auto* fields = new QGridLayout;
    fields->addLayout(voltages, 0, 0, 2, 1);
    fields->addLayout(windowGroup(0, 1), 0, 1);
    fields->addLayout(windowGroup(3, 2), 1, 1);
    fields->addLayout(windowGroup(5, 4), 0, 2);
    fields->addLayout(windowGroup(7, 6), 1, 2);

    for (int i = 0; i < 2; ++i) {
        text3_[i] = addField(QStringLiteral("Text3_%1").arg(i), true);
        text3_[i]->hide();
    }

    check1_ = new QCheckBox(QCoreApplication::translate("Chambers", "vyjadrenie výsledkov ( NDA )"),
                            this);
    check1_->setObjectName(QStringLiteral("Check1"));
    text7_ = addField(QStringLiteral("Text7"), true);
    text6_ = addField(QStringLiteral("Text6"), true);
    text6_->setEchoMode(QLineEdit::Password);
    text6_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    text6_->setMaxLength(5);
    text5_ = addField(QStringLiteral("Text5"), true);

    auto* options = new QGridLayout;
    options->addWidget(check1_, 0, 0, 1, 2);
    options->addWidget(new QLabel(QStringLiteral("s = "), this), 1, 0);
    options->addWidget(text7_, 1, 1);
    options->addWidget(
        new QLabel(QCoreApplication::translate("Chambers", "Heslo pre servis :"), this), 2, 0);
    options->addWidget(text6_, 2, 1);
    options->addWidget(
        new QLabel(QCoreApplication::translate("Chambers", "Súbor výsledkov:"), this), 3, 0);
    options->addWidget(text5_, 3, 1);

    model_ = new ServiceSettingsModel(form_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->installEventFilter(this);
    auto* gridBox = new QGroupBox(
        QCoreApplication::translate("Chambers", "Parametre na stanovenie pracovného bodu"), this);
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->addWidget(grid_);

    // The editor is the window's child, so that it can stand over any cell.
    editor_ = new QLineEdit(content_);
    editor_->setObjectName(QStringLiteral("Text1"));
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::returnPressed, this,
            [this] { form_.commitEdit(editor_->text()); });

    const QString captions[4] = {QCoreApplication::translate("Chambers", "&Servis"),
                                 QCoreApplication::translate("Chambers", "&Komory"),
                                 QCoreApplication::translate("Chambers", "&Ok"),
                                 QCoreApplication::translate("Chambers", "&Zavrieť")};
    auto* buttonRow = new QHBoxLayout;
    for (int b = 0; b < 4; ++b) {
        buttons_[b] = new QPushButton(captions[b], this);
        buttons_[b]->setAutoDefault(false);
        buttonRow->addWidget(buttons_[b]);
    }
    connect(button(Button::Servis), &QPushButton::clicked, this, [this] {
        if (form_.checkServicePassword()) text2_[0]->setFocus();
    });
    connect(button(Button::Komory), &QPushButton::clicked, this,
            &ServiceSettingsWindow::chamberListRequested);
    connect(button(Button::Ok), &QPushButton::clicked, this, [this] {
        form_.accept();
        hideWindow();
    });
    connect(button(Button::Zavriet), &QPushButton::clicked, this,
            &ServiceSettingsWindow::closeWindow);

    auto* layout = new QVBoxLayout(content_);
    layout->addLayout(fields);
    layout->addLayout(options);
    layout->addWidget(gridBox);
    layout->addStretch();
    // The buttons stay in sight below the scrolled part.
    const QMargins margins = layout->contentsMargins();
    buttonRow->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    buttonRow_ = buttonRow;

    // Fields wide enough for what they hold.
    for (QLineEdit* e : text2_) fitCharacters(e, 7);
    for (QLineEdit* e : text4_) fitCharacters(e, 5);
    fitCharacters(text7_, 11);
    fitCharacters(text6_, 7);
    fitCharacters(text5_, 28);

    // Acts forwarded to the form.
    for (int i = 0; i < 2; ++i) {
        connect(text2_[i], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { form_.setHighVoltage(i, t); });
        connect(text3_[i], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { form_.setCoefficient(i, t); });
    }
    for (int i = 0; i < 8; ++i) {
        connect(text4_[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            // Once the key has been handled: the line edit must not have its text
            // replaced, nor a message box opened, from inside its own key handling.
            QMetaObject::invokeMethod(
                this,
                [this, i, t] {
                    // A refused bound: the field shows its previous text again.
                    if (!form_.setWindowBound(i, t)) showText(text4_[i], form_.windowBound(i));
                },
                Qt::QueuedConnection);
        });
    }
    connect(text5_, &QLineEdit::textEdited, this,
            [this](const QString& t) { form_.setResultsName(t); });
    connect(text6_, &QLineEdit::textEdited, this,
            [this](const QString& t) { form_.setPassword(t); });
    connect(text7_, &QLineEdit::textEdited, this,
            [this](const QString& t) { form_.setFactorS(t); });
    connect(check1_, &QCheckBox::toggled, this, [this](bool on) { form_.setResultsAsNda(on); });

    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        form_.setCurrent(gridRow(index.row()), index.column());
        form_.beginEdit();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (syncingCurrent_ || !current.isValid()) return;
                form_.setCurrent(gridRow(current.row()), current.column());
            });

    form_.changed = [this] { showForm(); };
    // The widths the texts need are those of the polished fonts, and the size
    // the window first opens at follows from them.
    ensurePolished();
    showForm();

    // Only now, with the columns fitted: the scroll area reads the content's
    // size at once, and a hidden widget's layouts do not hear of later changes.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    outer->addLayout(buttonRow);
}

ServiceSettingsWindow::~ServiceSettingsWindow() {
    // The grid and the fields read the form while they are taken down, so they
    // go before it does.
    form_.changed = nullptr;
    const QObjectList kids = children();
    for (QObject* kid : kids) delete kid;
}

QPushButton* ServiceSettingsWindow::button(Button b) const { return buttons_.at(std::size_t(b)); }

QLineEdit* ServiceSettingsWindow::addField(const QString& name, bool selectOnFocus) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    if (selectOnFocus) edit->installEventFilter(this);
    return edit;
}

void ServiceSettingsWindow::showForm() {
    const bool unlocked = form_.protectedFieldsUnlocked();
    for (int i = 0; i < 2; ++i) {
        showText(text2_[i], form_.highVoltage(i));
        text2_[i]->setReadOnly(!unlocked);
        showText(text3_[i], form_.coefficient(i));
    }
    for (int i = 0; i < 8; ++i) {
        showText(text4_[i], form_.windowBound(i));
        text4_[i]->setReadOnly(!unlocked);
    }
    showText(text5_, form_.resultsName());
    showText(text6_, form_.password());
    showText(text7_, form_.factorS());
    if (check1_->isChecked() != form_.resultsAsNda()) check1_->setChecked(form_.resultsAsNda());
    model_->refresh();
    fitGridColumns();

    const QModelIndex current = model_->index(modelRow(form_.currentRow()), form_.currentColumn());
    if (current.isValid() && grid_->currentIndex() != current) {
        syncingCurrent_ = true;
        grid_->setCurrentIndex(current);
        syncingCurrent_ = false;
    }
    if (form_.editing() && !wasEditing_) {
        placeEditor();
        editor_->setText(form_.editorText());
        editor_->selectAll();
        editor_->show();
        editor_->raise();
        editor_->setFocus();
    } else if (!form_.editing() && wasEditing_) {
        editor_->hide();
        grid_->setFocus();
    }
    wasEditing_ = form_.editing();
}

void ServiceSettingsWindow::fitCharacters(QLineEdit* edit, int characters) {
    const int frame = edit->sizeHint().width() -
                      edit->fontMetrics().horizontalAdvance(QString(17, QLatin1Char('x')));
    edit->setMinimumWidth(
        edit->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) +
        std::max(frame, 8));
}

QSize ServiceSettingsWindow::sizeHint() const {
    // All of the scrolled part, without scroll bars, and the buttons.
    const QSize inner = content_->sizeHint();
    const QSize buttons = buttonRow_->sizeHint();
    return {std::max(inner.width(), buttons.width()), inner.height() + buttons.height()};
}

void ServiceSettingsWindow::fitGridColumns() {
    // The designed widths, or what a header or a cell needs where that is more:
    // "Účinnosť [1/(Bq.s)]" and a reference date were cut off at the designed ones.
    QHeaderView* header = grid_->horizontalHeader();
    const QAbstractItemView* view = grid_;
    int width = 2 * grid_->frameWidth();
    for (int c = 0; c < ServiceSettingsForm::kGridColumns; ++c) {
        const int column =
            std::max({twipsToPixels(ServiceSettingsForm::columnWidthTwips(c), logicalDpiX()),
                      header->sectionSizeHint(c), view->sizeHintForColumn(c)});
        if (grid_->columnWidth(c) != column) grid_->setColumnWidth(c, column);
        width += column;
    }
    grid_->setMinimumWidth(width);
    int height = 2 * grid_->frameWidth() + header->sizeHint().height();
    for (int r = 0; r < model_->rowCount(); ++r) height += grid_->rowHeight(r);
    grid_->setMinimumHeight(height);
}

void ServiceSettingsWindow::placeEditor() {
    const QModelIndex current = model_->index(modelRow(form_.currentRow()), form_.currentColumn());
    grid_->scrollTo(current);
    const QRect cell = grid_->visualRect(current);
    editor_->setGeometry(QRect(grid_->viewport()->mapTo(content_, cell.topLeft()), cell.size()));
}

bool ServiceSettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedArea_ && event->type() == QEvent::Resize) {
        placeAtTopLeft();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit != editor_) {
            // After the click that gave the focus, which would place the cursor.
            QTimer::singleShot(0, edit, [e = QPointer<QLineEdit>(edit)] {
                if (e) e->selectAll();
            });
        }
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);

    if (watched == editor_) return key->key() == Qt::Key_Escape;  // the editor has no cancel key
    if (watched == grid_) {
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                form_.beginEdit();
                return true;
            case Qt::Key_Delete:
                form_.deleteCurrent();
                return true;
            default:
                return QWidget::eventFilter(watched, event);
        }
    }

    std::optional<FilteredField> filter;
    if (watched == text2_[0] || watched == text2_[1]) filter = FilteredField::Voltage;
    if (std::find(text4_.begin(), text4_.end(), watched) != text4_.end()) {
        filter = FilteredField::Channel;
    }
    if (watched == text7_) filter = FilteredField::FactorS;
    const QString typed = key->text();
    if (filter && typed.size() == 1 && typed.at(0).isPrint() &&
        !ServiceSettingsForm::acceptsCharacter(*filter, typed.at(0))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ServiceSettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only after "&Ok": a window that was merely minimised or covered keeps
    // what was typed into it and what the plateau commands put there.
    if (hiddenByOk_ && !event->spontaneous()) {
        hiddenByOk_ = false;
        form_.reload();
    }
    placeAtTopLeft();
}

void ServiceSettingsWindow::placeAtTopLeft() {
    // Always at the top left corner of the main window's area, also after it is resized.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->parentWidget()) return;
    if (watchedArea_ != sub->parentWidget()) {
        watchedArea_ = sub->parentWidget();
        watchedArea_->installEventFilter(this);
    }
    sub->move(0, 0);
}

void ServiceSettingsWindow::hideWindow() {
    hiddenByOk_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->hide();
    } else {
        hide();
    }
}

void ServiceSettingsWindow::closeWindow() {
    // Unloaded: the next opening reads the settings file again.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->close();
}

}  // namespace rad

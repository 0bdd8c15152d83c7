// The pictures of the user manual, taken from the real windows: the program's
// own start-up on a demo program folder (the simulated analyser, port 0),
// then per picture a window or dialog opened through the program's commands,
// brought into the state its chapter describes, and saved as a PNG of the
// widget alone. scripts/manual-shots.sh runs it offscreen for both programs
// and both languages.
//
//   manual_shots --program zelvan|morvik --home DIR --out DIR [--lang sk|en] [--qm FILE]
//                [--only NAME,...] [--shown-home DIR]
//                [--every-menu [--service-password TEXT]]
//
// `--every-menu` adds a picture of what each menu entry opens, and with the
// folder's service password 1 the same again in service mode
// (scripts/ocr-windows.sh reads them all back).
//
// The pictures show the program folder as `--shown-home` (default
// /home/lab/<program>) wherever a window names the demo folder's real path,
// so that no build or temporary path appears in the manual.
//
// `--lang en` loads the English translation of the windows: the .qm file
// `--qm` names, or a radlab_en .qm among the program's resources; without one
// the pictures stay Slovak, and the tool says so.

#include "analysis/analysis_commands_ui.h"
#include "chambers/chamber_list_window.h"
#include "chambers/chambers_ui.h"
#include "core/context.h"
#include "core/forwarding_operator.h"
#include "core/qt_operator_ui.h"
#include "measurement/measurement_start.h"
#include "measurement/sequencer.h"
#include "output/label_print_ui.h"
#include "samples/personnel_window.h"
#include "samples/sample_book.h"
#include "samples/sample_label.h"
#include "samples/sample_reception_window.h"
#include "samples/samples_ui.h"
#include "shell/command_table_ui.h"
#include "shell/desktop_program_ui.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/qt_translations.h"
#include "spectra/spectra_ui.h"
#include "tables/route_editing.h"
#include "tables/route_table.h"
#include "tables/route_table_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCompleter>
#include <QImage>
#include <QPainter>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QTranslator>

#ifdef RAD_SHOTS_REPORTS
#include "records/records.h"
#include "reports/pdf_signature.h"
#include "reports/report_book.h"
#include "reports/report_folder.h"
#include "reports/report_list_window.h"
#include "reports/report_pdf_ui.h"
#include "reports/reports_ui.h"
#include "support/report_fixture.h"
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

static void initResources() { Q_INIT_RESOURCE(resources); }

namespace {

using rad::Answer;
using rad::Buttons;

// The Qt operator of the program. A message box during a picture is shown
// (it may be the picture); any other one is printed and answered as its last
// button would be, since nobody is there to close it.
class ShotOperator final : public rad::ForwardingOperator {
public:
    explicit ShotOperator(rad::QtOperator& inner) : ForwardingOperator(inner) {}
    bool showBoxes = false;

    Answer message(const rad::MessageBox& box) override {
        if (showBoxes) return ForwardingOperator::message(box);
        std::fprintf(stderr, "manual_shots: (message box \"%s\": %s)\n", qPrintable(box.title),
                     qPrintable(QString(box.text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        switch (box.buttons) {
            case Buttons::Ok:
                return Answer::Ok;
            case Buttons::OkCancel:
            case Buttons::RetryCancel:
                return Answer::Cancel;
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                return Answer::No;
        }
        return Answer::Cancel;
    }
    std::optional<QString> input(const rad::InputBox& box) override {
        if (showBoxes) return ForwardingOperator::input(box);
        return std::nullopt;
    }
    QString chooseFile(const rad::FileDialog& dialog) override {
        if (showBoxes) return ForwardingOperator::chooseFile(dialog);
        return QString();
    }
};

// The English translation of the windows: `qmFile` when given, else one the
// program carries among its resources.
bool installEnglish(QApplication& app, const QString& qmFile) {
    QStringList candidates;
    if (!qmFile.isEmpty()) candidates << qmFile;
    QDirIterator it(QStringLiteral(":/"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (name.startsWith(QStringLiteral("radlab_en")) && name.endsWith(QStringLiteral(".qm")))
            candidates << path;
    }
    for (const QString& path : candidates) {
        auto* translator = new QTranslator(&app);
        if (translator->load(path)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

void closeModal(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QAbstractButton* button = box->escapeButton();
        if (!button) button = box->defaultButton();
        if (!button && !box->buttons().isEmpty()) button = box->buttons().last();
        if (button) {
            button->click();
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
        return;
    }
    modal->close();
}

// The cells of a list or table with the demo folder's path shown with the
// neutral one.
class ShownPathDelegate final : public QStyledItemDelegate {
public:
    ShownPathDelegate(QString real, QString shown, QObject* parent)
        : QStyledItemDelegate(parent), real_(std::move(real)), shown_(std::move(shown)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.replace(real_, shown_);
    }

private:
    QString real_;
    QString shown_;
};

// The texts of a window that name the demo folder, shown with the neutral
// folder for a picture and put back afterwards.
class ShownPaths {
public:
    ShownPaths(QWidget* widget, const QString& real, const QString& shown) {
        if (real.isEmpty() || real == shown) return;
        const auto swap = [&](const QString& text) { return QString(text).replace(real, shown); };
        QList<QWidget*> all = widget->findChildren<QWidget*>();
        all.prepend(widget);
        for (QWidget* w : all) {
            if (w->windowTitle().contains(real)) {
                const QString before = w->windowTitle();
                w->setWindowTitle(swap(before));
                undo_.push_back([w, before] { w->setWindowTitle(before); });
            }
            if (auto* label = qobject_cast<QLabel*>(w); label && label->text().contains(real)) {
                const QString before = label->text();
                label->setText(swap(before));
                undo_.push_back([label, before] { label->setText(before); });
            }
            if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
                QAbstractItemDelegate* before = view->itemDelegate();
                auto* delegate = new ShownPathDelegate(real, shown, view);
                view->setItemDelegate(delegate);
                view->viewport()->update();
                undo_.push_back([view, before, delegate] {
                    view->setItemDelegate(before);
                    delete delegate;
                });
            }
            if (auto* box = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < box->count(); ++i) {
                    if (!box->itemText(i).contains(real)) continue;
                    const QString before = box->itemText(i);
                    box->setItemText(i, swap(before));
                    undo_.push_back([box, i, before] { box->setItemText(i, before); });
                }
            }
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->text().contains(real)) {
                const QString before = edit->text();
                edit->setText(swap(before));
                undo_.push_back([edit, before] { edit->setText(before); });
            }
        }
    }
    ~ShownPaths() {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    }
    ShownPaths(const ShownPaths&) = delete;
    ShownPaths& operator=(const ShownPaths&) = delete;

private:
    std::vector<std::function<void()>> undo_;
};

class Shots {
public:
    Shots(rad::MainWindow& w, rad::Context& ctx, ShotOperator& op, QString out, QString program,
          QString only, QString shownHome)
        : w_(w),
          ctx_(ctx),
          op_(op),
          out_(std::move(out)),
          program_(std::move(program)),
          only_(std::move(only)),
          shownHome_(std::move(shownHome)) {}

    int failures = 0;
    // Each picture's window title in "<picture>.title" beside it.
    bool writeTitles = false;
    // The part of the widget a picture keeps, when not the whole.
    std::function<QRect(QWidget*)> crop;

    bool wanted(const QString& name) const {
        return only_.isEmpty() || only_.split(QLatin1Char(',')).contains(name);
    }

    // Whatever `overlay` is, a popup of its own drawn over the widget where it shows.
    QWidget* overlay = nullptr;

    void save(const QString& name, QWidget* widget) {
        settle();
        const ShownPaths shown(widget, QDir::cleanPath(ctx_.programFolder), shownHome_);
        settle();
        QPixmap picture = widget->grab();
        if (overlay && overlay->isVisible()) {
            QPainter painter(&picture);
            painter.drawPixmap(overlay->mapToGlobal(QPoint(0, 0)) - widget->mapToGlobal(QPoint(0, 0)),
                               overlay->grab());
        }
        if (crop) {
            const QRect part = crop(widget);
            if (part.isValid()) picture = picture.copy(part);
        }
        const QString file = QDir(out_).filePath(program_ + QLatin1Char('-') + name + ".png");
        if (picture.isNull() || !picture.save(file)) {
            std::fprintf(stderr, "manual_shots: %s not saved\n", qPrintable(file));
            ++failures;
            return;
        }
        if (writeTitles) {
            // The title bar is the window manager's, outside the picture:
            // its text goes beside it for the check to read.
            QFile title(QDir(out_).filePath(program_ + QLatin1Char('-') + name + ".title"));
            if (title.open(QIODevice::WriteOnly)) title.write(widget->windowTitle().toUtf8() + '\n');
        }
        std::printf("%s %dx%d\n", qPrintable(file), picture.width(), picture.height());
    }

    // The whole main window after `prepare`.
    void mainWindow(const QString& name, const std::function<void()>& prepare = {}) {
        if (!wanted(name)) return;
        if (prepare) prepare();
        save(name, &w_);
    }

    // What `open` brings up: a modal dialog (taken while it waits for its
    // answer, then cancelled), a new window of its own, or a new child window
    // of the main window (closed afterwards unless `keep`).
    // A command that may open nothing (it only saves, arranges, or is refused
    // by its own message) counts as no failure when `mayOpenNothing`.
    void opened(const QString& name, const std::function<void()>& open,
                const std::function<void(QWidget*)>& prepare = {}, bool keep = false,
                bool mayOpenNothing = false) {
        if (!wanted(name)) return;
        const QList<QWidget*> topBefore = QApplication::topLevelWidgets();
        const QList<QMdiSubWindow*> childBefore = w_.mdiArea()->subWindowList();
        bool taken = false;
        int further = 0;
        auto* poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            // A command may go on to a second dialog once the first is
            // cancelled: taken too, as "<name>-2" and on, so that none waits.
            if (taken) {
                if (++further < 5) save(name + QStringLiteral("-%1").arg(further + 1), modal);
                closeModal(modal);
                return;
            }
            taken = true;
            if (prepare) prepare(modal);
            save(name, modal);
            closeModal(modal);
        });
        poll->start();
        op_.showBoxes = true;
        open();
        op_.showBoxes = false;
        settle();
        poll->stop();
        delete poll;
        if (taken) return;

        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (topBefore.contains(top) || !top->isVisible() || top == &w_) continue;
            if (prepare) prepare(top);
            save(name, top);
            top->close();
            return;
        }
        QMdiSubWindow* child = nullptr;
        for (QMdiSubWindow* s : w_.mdiArea()->subWindowList())
            if (!childBefore.contains(s) && s->isVisible()) child = s;
        if (!child) child = w_.mdiArea()->activeSubWindow();
        if (!child) {
            std::fprintf(stderr, "manual_shots: %s: nothing opened\n", qPrintable(name));
            if (!mayOpenNothing) ++failures;
            return;
        }
        if (prepare) prepare(child);
        save(name, child);
        if (keep) return;
        for (QMdiSubWindow* s : w_.mdiArea()->subWindowList())
            if (!childBefore.contains(s)) s->close();
        settle();
    }

    void trigger(const QString& key) {
        QAction* a = w_.command(key);
        if (!a) {
            std::fprintf(stderr, "manual_shots: no command %s\n", qPrintable(key));
            ++failures;
            return;
        }
        a->trigger();
    }

    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

private:
    rad::MainWindow& w_;
    rad::Context& ctx_;
    ShotOperator& op_;
    QString out_;
    QString program_;
    QString only_;
    QString shownHome_;
};

// A route table filling the main window, showing from column `first` on with
// the columns `hidden` left out, for a picture of the columns a chapter
// discusses; `restore` puts the table back as the program left it.
struct RouteView {
    QMdiSubWindow* window = nullptr;
    QTableView* view = nullptr;
    std::vector<int> hidden;

    void show(rad::MainWindow& w, int route, std::vector<int> hide, int first) {
        window = w.routeWindow(route);
        if (!window) return;
        window->showMaximized();
        // The grid itself, not the column it keeps frozen over its left edge.
        for (QTableView* v : window->findChildren<QTableView*>())
            if (!view && v->model() && v->model()->columnCount() > rad::Count3 &&
                !qobject_cast<QTableView*>(v->parentWidget()) &&
                !(v->parentWidget() && qobject_cast<QTableView*>(v->parentWidget()->parentWidget())))
                view = v;
        if (!view) return;
        hidden = std::move(hide);
        for (int c : hidden) view->setColumnHidden(c, true);
        Shots::settle();
        // Column 0 is frozen: the view scrolls to the left end for it.
        view->scrollTo(view->model()->index(0, rad::Count3));
        if (first <= rad::Kind)
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        else
            view->scrollTo(view->model()->index(0, first));
        Shots::settle();
    }
    // The picture down to the first empty rows of the table.
    QRect keptPart(QWidget* grabbed) const {
        if (!view || !view->model() || !grabbed->isAncestorOf(view))
            return {};
        const int last = std::min(view->model()->rowCount(), 6) - 1;
        if (last < 0) return {};
        const QPoint end = view->viewport()->mapTo(
            grabbed, QPoint(0, view->rowViewportPosition(last) + view->rowHeight(last)));
        return QRect(0, 0, grabbed->width(), end.y() + 2);
    }
    void restore(rad::MainWindow& w) {
        if (view)
            for (int c : hidden) view->setColumnHidden(c, false);
        if (window) window->showNormal();
        w.tileChildren(false);
    }
};

// A picture name from a menu entry's key: its letters without diacritics,
// small, words joined by "-".
QString slug(const QString& key) {
    QString out;
    for (const QChar c : key.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128) out += c.toLower();
        else if ((c.isSpace() || c == u'/' || c == u'-') && !out.endsWith(u'-')) out += u'-';
    }
    while (out.endsWith(u'-')) out.chop(1);
    return out;
}

// The dialogs a window opens from its buttons: those whose caption ends in
// "…" or "...", the sign of a button that asks something first, and the
// "New …" buttons, which open an empty form (the English captions: this pass
// serves the English check). Each picture
// is "<name>-<button>". Only in a window of its own: inside a modal dialog
// the picture is taken while the dialog waits, and nothing more is clicked.
void everyDialogButton(QWidget* window, Shots& shots, const QString& name) {
    if (QApplication::activeModalWidget()) return;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        QString caption = button->text();
        caption.remove(QLatin1Char('&'));
        if (!button->isVisible() || !button->isEnabled() ||
            !(caption.endsWith(QStringLiteral("...")) || caption.endsWith(QChar(0x2026)) ||
              caption.startsWith(QStringLiteral("New "))))
            continue;
        QPointer<QPushButton> target(button);
        shots.opened(
            name + QLatin1Char('-') + slug(caption),
            [target] {
                if (target) target->click();
            },
            {}, false, true);
    }
}

// Every entry of every menu, each picture named "menu-<entry><suffix>": the
// dialog, message box or window it opens (an entry that only arranges or
// saves shows the child window then in front). Left out: the end of the
// program, the service toggle (see enterServiceMode), and the entries that
// hand a file to the desktop's own programs.
void everyMenuEntry(rad::MainWindow& w, Shots& shots, const QString& suffix) {
    const QStringList skipped{QStringLiteral("Ukončenie programu"), QStringLiteral("Servis"),
                              QStringLiteral("Príručka"), QStringLiteral("Export do MS Excel"),
                              QStringLiteral("Stop merania")};
    // By the entries' keys, their Slovak captions, whatever the language shown.
    for (const QString& command : w.commandKeys()) {
        if (!command.startsWith(QStringLiteral("menu:"))) continue;
        QAction* entry = w.command(command);
        const QString key = command.mid(5);
        if (!entry || !entry->isEnabled() || skipped.contains(key)) continue;
        {
            const QString name = QStringLiteral("menu-") + slug(key) + suffix;
            shots.opened(
                name, [entry] { entry->trigger(); },
                [&shots, name](QWidget* window) { everyDialogButton(window, shots, name); },
                false, true);
            Shots::settle();
        }
    }
}

// "&Servis" answered with `password`: the prompt is photographed first.
bool enterServiceMode(rad::MainWindow& w, Shots& shots, const QString& password) {
    QAction* service = w.command(QStringLiteral("menu:Servis"));
    if (!service) return false;
    bool taken = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || taken) return;
        taken = true;
        poll.stop();
        shots.save(QStringLiteral("service-prompt"), dialog);
        if (auto* field = dialog->findChild<QLineEdit*>()) field->setText(password);
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isDefault()) b->click();
    });
    poll.start();
    service->trigger();
    poll.stop();
    Shots::settle();
    if (!service->isChecked())
        std::fprintf(stderr, "manual_shots: service mode refused the password\n");
    return service->isChecked();
}

QString option(const QStringList& args, const QString& name) {
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    const QString programName = option(args, QStringLiteral("--program"));
    const QString home = option(args, QStringLiteral("--home"));
    const QString out = option(args, QStringLiteral("--out"));
    const QString lang = option(args, QStringLiteral("--lang")).isEmpty()
                             ? QStringLiteral("sk")
                             : option(args, QStringLiteral("--lang"));
    const QString only = option(args, QStringLiteral("--only"));
    const QString shownHome = option(args, QStringLiteral("--shown-home")).isEmpty()
                                  ? QStringLiteral("/home/lab/") + programName
                                  : option(args, QStringLiteral("--shown-home"));
    if ((programName != "zelvan" && programName != "morvik") || home.isEmpty() || out.isEmpty() ||
        (lang != "sk" && lang != "en")) {
        std::fprintf(stderr,
                     "usage: manual_shots --program zelvan|morvik --home DIR --out DIR "
                     "[--lang sk|en] [--qm FILE] [--only NAME,...]\n");
        return 2;
    }
    if (lang == "sk") {
        rad::installQtTranslations(app);
    } else if (!installEnglish(app, option(args, QStringLiteral("--qm")))) {
        std::fprintf(stderr,
                     "manual_shots: this build carries no English translation of the windows; "
                     "the pictures are Slovak\n");
    }
    initResources();
    const rad::Variant& variant =
        programName == "zelvan" ? rad::zelvanVariant() : rad::morvikVariant();
    QApplication::setApplicationName(variant.programName);
    QDir().mkpath(out);

    rad::SystemClock clock;
    rad::QtOperator qtOperator(clock);
    ShotOperator op(qtOperator);
    rad::Program objects(variant, home, op, clock, QLatin1Char(','));
    rad::Context& ctx = objects.ctx;
    rad::DesktopProgram program(ctx, &qtOperator);
    program.openAtStart(QDir(home).filePath(QStringLiteral("DATA/demo.rad")));
    program.start();
    rad::MainWindow& w = program.window();
    // A main window no larger than its picture can be printed readably.
    w.showNormal();
    w.resize(920, 620);
    w.tileChildren(false);
    Shots::settle();

    Shots shots(w, ctx, op, out, programName, only, shownHome);

    // First start: the main window with both route tables, and the about box.
    shots.mainWindow(QStringLiteral("main"));
    shots.opened(QStringLiteral("about"),
                 [&] { shots.trigger(QStringLiteral("menu:O programe")); });

    // Chambers and calibration.
    shots.opened(QStringLiteral("chambers"),
                 [&] { w.commandTable().chambers().openChamberList(); });
    shots.opened(QStringLiteral("efficiency-history"), [&] {
        w.commandTable().chambers().openChamberList();
        Shots::settle();
        auto* list = w.mdiArea()->findChild<rad::ChamberListWindow*>();
        if (list) list->button(rad::ListButton::EfficiencyData)->click();
    });
    shots.opened(QStringLiteral("control-chart"), [&] {
        w.commandTable().chambers().openChamberList();
        Shots::settle();
        auto* list = w.mdiArea()->findChild<rad::ChamberListWindow*>();
        if (list) list->controlChartButton()->click();
    });
    shots.opened(QStringLiteral("service-settings"),
                 [&] { shots.trigger(QStringLiteral("menu:Nastavenia")); });

    // Entering rows, measuring and evaluating.
    // The table of route 1 as the operator fills it in: the input columns.
    RouteView input;
    shots.crop = [&](QWidget* grabbed) { return input.keptPart(grabbed); };
    shots.opened(
        QStringLiteral("route1"),
        [&] {
            w.focusRouteTable(1);
            input.show(w, 1, {}, rad::RowNo);
        },
        {}, true);
    input.restore(w);
    shots.crop = {};
    shots.opened(QStringLiteral("start"),
                 [&] { shots.trigger(QStringLiteral("menu:Štart merania")); });
    shots.opened(QStringLiteral("statistics"),
                 [&] { shots.trigger(QStringLiteral("menu:Štatistika")); });
    // A run over every row of both tables in simulation (the demo folder's
    // rows count a few seconds each): counts, results, spectra and the
    // records' entries for the pictures that follow.
    ctx.state.ResultsFileName = QDir(home).filePath(QStringLiteral("DATA/demo.rad"));
    for (int row = 1; ctx.analyser && row <= 4; ++row) {
        // One start counts one row of each route, as "Štart merania" does.
        ctx.state.RowPos1 = std::int16_t(row);
        ctx.state.RowPos2 = std::int16_t(row);
        const rad::RunOutcome run = rad::MeasureChosenRows(ctx, *ctx.analyser, QString());
        if (run.end != rad::RunEnd::Completed)
            std::fprintf(stderr, "manual_shots: the demo run of row %d did not complete\n", row);
    }
    Shots::settle();
    // Route 1 after the run: the row's kind and chamber, then its counts,
    // results and factors (the inputs and the start time are left out).
    RouteView results;
    shots.crop = [&](QWidget* grabbed) { return results.keptPart(grabbed); };
    shots.opened(
        QStringLiteral("measured"),
        [&] {
            w.focusRouteTable(1);
            results.show(w, 1,
                         {rad::SampleNo, rad::Description, rad::TimeRepeats, rad::Volume,
                          rad::SamplingTime, rad::CirculationStart, rad::CirculationMinutes,
                          rad::BackgroundCountsTime, rad::RowEfficiency, rad::StartTime},
                         rad::RowNo);
        },
        {}, true);
    results.restore(w);
    shots.crop = {};
    Shots::settle();
    // The main window's tables show the counts and the results from their left edge.
    for (int route : {1, 2}) {
        if (QMdiSubWindow* table = w.routeWindow(route))
            for (QTableView* view : table->findChildren<QTableView*>()) {
                if (!view->model() || view->model()->columnCount() <= rad::Count3) continue;
                view->scrollTo(view->model()->index(0, rad::Count3));
                view->scrollTo(view->model()->index(0, rad::SampleCountsTime));
            }
    }
    shots.mainWindow(QStringLiteral("main-measured"));
    shots.opened(QStringLiteral("iso11929"),
                 [&] { w.commandTable().analysis().openIso11929View(1, 3); });

    // The working point, spectra, printing.
    shots.opened(QStringLiteral("working-point"),
                 [&] { shots.trigger(QStringLiteral("menu:Pracovné body")); });
    shots.opened(QStringLiteral("spectra"),
                 [&] { w.commandTable().spectra().showAnalyserSpectra(); });
    shots.opened(QStringLiteral("spectra-load"),
                 [&] { shots.trigger(QStringLiteral("menu:Spektrá")); });
    shots.opened(QStringLiteral("print"),
                 [&] { shots.trigger(QStringLiteral("menu:Tlač výsledkov")); });
    shots.opened(QStringLiteral("service-password"),
                 [&] { shots.trigger(QStringLiteral("menu:ISO 11929")); });

    // The records.
    shots.opened(QStringLiteral("journal"),
                 [&] { shots.trigger(QStringLiteral("menu:Denník zmien")); });
    // The register lists what a search finds: every row of the demo file.
    shots.opened(
        QStringLiteral("register"),
        [&] { shots.trigger(QStringLiteral("menu:Register výsledkov")); },
        [](QWidget* window) {
            if (auto* search = window->findChild<QPushButton*>(QStringLiteral("search")))
                search->click();
            Shots::settle();
        });

    // Sample reception: a customer with three samples, one of them rejected,
    // and two people of the personnel list, in the folder's records.
    if (ctx.records) {
        rad::samples::SampleBook book(*ctx.records);
        const QDate today = QDate::currentDate();
        const auto at = [&](int daysBack, int hour, int minute) {
            return QDateTime(today.addDays(-daysBack), QTime(hour, minute));
        };
        const bool english = lang == "en";
        rad::samples::Customer customer;
        customer.name = english ? QStringLiteral("Waterworks Brezno") : QStringLiteral("Vodárne Brezno");
        customer.address = english ? QStringLiteral("Main Street 12, Brezno")
                                   : QStringLiteral("Hlavná 12, Brezno");
        customer.contact = QStringLiteral("Ing. Eva Horná");
        customer.email = QStringLiteral("horna@vodarne-brezno.sk");
        const auto addedCustomer = book.addCustomer(customer);
        struct Seed {
            const char* point;
            const char* pointEn;
            const char* reference;
            int daysBack;
            double volume;
        };
        const Seed seeds[] = {{"Vrt HB-1", "Well HB-1", "HB-2026/41", 2, 1.0},
                              {"Prameň Pod skalou", "Spring Under the Rock", "HB-2026/42", 2, 1.0},
                              {"Vodojem Mazorník", "Reservoir Mazorník", "HB-2026/43", 1, 0.25}};
        QStringList ids;
        for (const Seed& seed : seeds) {
            if (!addedCustomer.ok()) break;
            rad::samples::Sample sample;
            sample.customer = addedCustomer->id;
            sample.point = english ? QString::fromUtf8(seed.pointEn) : QString::fromUtf8(seed.point);
            sample.reference = QString::fromUtf8(seed.reference);
            sample.sampled = at(seed.daysBack, 7, 30);
            sample.sampledBy = QStringLiteral("J. Kováč");
            sample.received = at(seed.daysBack, 13, 15);
            sample.receivedBy = QStringLiteral("lab");
            sample.condition = english ? QStringLiteral("intact, cooled") : QStringLiteral("neporušená, chladená");
            sample.volume = seed.volume;
            sample.container = english ? QStringLiteral("glass bottle 1 l") : QStringLiteral("sklenená fľaša 1 l");
            sample.determination = programName == "zelvan" ? rad::samples::Determination::Rn222
                                                           : rad::samples::Determination::Ra226;
            const auto added = book.addSample(sample);
            if (added.ok()) ids << added->id;
        }
        if (ids.size() == 3) {
            (void)book.reject(ids.at(2), english ? QStringLiteral("volume 0.25 l, at least 1 l needed")
                                                 : QStringLiteral("objem 0,25 l, potrebný aspoň 1 l"));
        } else {
            std::fprintf(stderr, "manual_shots: the demo samples were not added\n");
            ++shots.failures;
        }
        rad::samples::Person analyst;
        analyst.name = QStringLiteral("Mgr. Jana Malá");
        analyst.function = english ? QStringLiteral("analyst") : QStringLiteral("analytička");
        analyst.users = {QStringLiteral("jmala")};
        analyst.certificateSha256 =
            QStringLiteral("7a027ea4ab80fe222822766d925e3e1d72a7a47e252d8640b2f5af9c1073c338");
        analyst.authorisations = {{rad::samples::Role::Analyst, QDate(2024, 1, 1), {}}};
        const auto addedAnalyst = book.addPerson(analyst);
        rad::samples::Person head;
        head.name = QStringLiteral("RNDr. Peter Veľký");
        head.function = english ? QStringLiteral("head of laboratory") : QStringLiteral("vedúci laboratória");
        head.users = {QStringLiteral("pvelky")};
        head.authorisations = {{rad::samples::Role::Reviewer, QDate(2024, 1, 1), {}},
                               {rad::samples::Role::Approver, QDate(2024, 1, 1), QDate(2027, 12, 31)}};
        const auto addedHead = book.addPerson(head);
        if (!addedAnalyst.ok() || !addedHead.ok()) {
            std::fprintf(stderr, "manual_shots: the demo personnel was not added\n");
            ++shots.failures;
        }

        rad::SamplesUi& reception = w.commandTable().samples();
        // The lists show every column, the reason and the authorisations too.
        w.resize(1100, 620);
        Shots::settle();
        shots.opened(QStringLiteral("reception"), [&] { reception.openReception(); },
                     [&](QWidget*) {
                         if (reception.reception()) reception.reception()->select(0);
                     });
        // The form of a sample, as "Zmeniť" opens it for the first one.
        shots.opened(QStringLiteral("sample-form"), [&] {
            if (rad::SampleReceptionWindow* list = reception.openReception()) {
                Shots::settle();
                list->select(0);
                list->changeSelected();
            }
        });
        // The label of the first sample, as the label printer or a PDF has it.
        if (shots.wanted(QStringLiteral("label")) && !ids.isEmpty() && addedCustomer.ok()) {
            const auto first = book.sample(ids.first());
            if (first.ok() && first->has_value()) {
                const QString file = QDir(out).filePath(programName + QStringLiteral("-label.png"));
                const rad::Status written =
                    rad::writeSampleLabel(rad::samples::labelContentFor(**first, *addedCustomer), file);
                // The label at about its printed size on a page, with its edge drawn.
                QImage label = written.ok() ? QImage(file) : QImage();
                if (!label.isNull()) {
                    label = label.scaledToWidth(360, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
                    QPainter edge(&label);
                    edge.setPen(QColor(128, 128, 128));
                    edge.drawRect(label.rect().adjusted(0, 0, -1, -1));
                }
                if (!label.isNull() && label.save(file)) {
                    std::printf("%s %dx%d\n", qPrintable(file), label.width(), label.height());
                } else {
                    std::fprintf(stderr, "manual_shots: %s not saved\n", qPrintable(file));
                    ++shots.failures;
                }
            }
        }
        shots.opened(QStringLiteral("personnel"), [&] { reception.openPersonnel(); });
        w.resize(920, 620);
        w.tileChildren(false);
        Shots::settle();
        // The sample-number cell of an empty row of route 1 offering the received samples.
        RouteView offer;
        shots.crop = [&](QWidget* grabbed) {
            const QRect kept = offer.keptPart(grabbed);
            if (!kept.isValid() || !shots.overlay || !shots.overlay->isVisible()) return kept;
            const int popupEnd = shots.overlay->mapToGlobal(QPoint(0, shots.overlay->height())).y() -
                                 grabbed->mapToGlobal(QPoint(0, 0)).y();
            return QRect(0, 0, kept.width(), std::min(grabbed->height(), std::max(kept.height(), popupEnd + 8)));
        };
        shots.opened(
            QStringLiteral("sample-offer"),
            [&] {
                w.focusRouteTable(1);
                offer.show(w, 1, {}, rad::RowNo);
                auto* table = offer.window ? offer.window->findChild<rad::RouteTableWindow*>() : nullptr;
                if (!table && offer.window)
                    table = qobject_cast<rad::RouteTableWindow*>(offer.window->widget());
                if (table && ctx.table1.rowCount() >= 5) {
                    rad::openCellEditorAt(ctx, ctx.table1, 5, rad::SampleNo);
                    Shots::settle();
                    if (table->sampleOffers()) shots.overlay = table->sampleOffers()->popup();
                }
            },
            {}, true);
        if (shots.overlay) shots.overlay->hide();
        shots.overlay = nullptr;
        rad::cancelEditor(ctx, ctx.table1);
        offer.restore(w);
        shots.crop = {};
    }

#ifdef RAD_SHOTS_REPORTS
    // Test reports: samples of the test fixture's laboratory measured and
    // evaluated by its analyst, one report issued and one reviewed, drafted,
    // reviewed and signed by its people; the desk's own login is a person
    // who may take every step, so that the pictures show the buttons on.
    if (ctx.records && (shots.wanted(QStringLiteral("reports")) ||
                        shots.wanted(QStringLiteral("report-new")) ||
                        shots.wanted(QStringLiteral("report-issue")) ||
                        shots.wanted(QStringLiteral("report-preview")))) {
        const bool english = lang == "en";
        const rad::test::ReportLab lab = rad::test::makeReportLab(ctx.programFolder, 4);
        auto setup = rad::reports::folderReportSetupWithPdf(ctx.programFolder);
        bool made = setup.ok() && lab.samples.size() == 4;
        if (made) {
            const auto desk = [&](const QString& user) {
                auto records = std::make_unique<rad::records::Records>(
                    ctx.programFolder, rad::test::reportSeams(ctx.programFolder, user));
                rad::samples::nameEntriesByPerson(*records);
                return records;
            };
            auto analystRecords = desk(QStringLiteral("analytik"));
            auto headRecords = desk(QStringLiteral("veduca"));
            rad::samples::SampleBook analystSamples(*analystRecords), headSamples(*headRecords);
            rad::reports::ReportBook analyst(*analystRecords, analystSamples, setup.value());
            rad::reports::ReportBook head(*headRecords, headSamples, setup.value());
            const rad::reports::ReportLanguage language =
                english ? rad::reports::ReportLanguage::English : rad::reports::ReportLanguage::Slovak;
            auto key = rad::reports::openSigningKey(lab.approverKey.pkcs12, lab.approverKey.passphrase,
                                                    QStringLiteral("veduca.p12"));
            const auto first =
                analyst.make({{lab.samples[0], lab.samples[1]}, language, true, {}});
            made = key.ok() && first.ok() && head.review(first->id).ok() &&
                   head.issue(first->id, key.value()).ok();
            const auto second = analyst.make({{lab.samples[2]}, language, false, {}});
            made = made && second.ok() && head.review(second->id).ok();
            // The desk's login: the head of the laboratory, who may take every step.
            rad::samples::SampleBook book(*ctx.records);
            if (const auto people = book.personnel(); people.ok()) {
                for (rad::samples::Person p : people.value()) {
                    if (p.name != QStringLiteral("RNDr. Peter Veľký")) continue;
                    p.users << ctx.records->seams().origin.user;
                    p.authorisations.push_back({rad::samples::Role::Analyst, QDate(2024, 1, 1), {}});
                    made = made && book.changePerson(p).ok();
                }
            }
        }
        if (!made) {
            std::fprintf(stderr, "manual_shots: the demo reports were not made%s\n",
                         setup.ok() ? "" : qPrintable(QStringLiteral(": ") + setup.error().message));
            ++shots.failures;
        }
        rad::ReportsUi& reports = w.commandTable().reports();
        w.resize(1100, 620);
        Shots::settle();
        const auto selectReport = [&](int row) {
            if (rad::ReportListWindow* list = reports.openReports()) {
                Shots::settle();
                list->select(row);
                Shots::settle();
                return list;
            }
            return static_cast<rad::ReportListWindow*>(nullptr);
        };
        shots.opened(QStringLiteral("reports"), [&] { selectReport(1); }, {}, true);
        shots.opened(QStringLiteral("report-new"), [&] {
            if (rad::ReportListWindow* list = selectReport(1)) list->newReport({lab.samples[3]});
        });
        shots.opened(QStringLiteral("report-issue"), [&] {
            if (rad::ReportListWindow* list = selectReport(1)) list->issueSelected();
        });
        shots.opened(QStringLiteral("report-preview"), [&] {
            if (rad::ReportListWindow* list = selectReport(0)) list->previewSelected();
        });
        for (QMdiSubWindow* s : w.mdiArea()->subWindowList()) s->close();
        w.resize(920, 620);
        Shots::settle();
    }
#endif

    // The serial line.
    shots.opened(QStringLiteral("port"),
                 [&] { shots.trigger(QStringLiteral("menu:Komunikácia")); });

    if (args.contains(QStringLiteral("--every-menu"))) {
        shots.writeTitles = true;
        everyMenuEntry(w, shots, QString());
        // Service mode: the password prompt answered with the service
        // password, then the test panel and the entries again, as the
        // service technician meets them.
        const QString password = option(args, QStringLiteral("--service-password"));
        if (!password.isEmpty() && enterServiceMode(w, shots, password)) {
            shots.mainWindow(QStringLiteral("service-main"));
            everyMenuEntry(w, shots, QStringLiteral("-service"));
        }
    }

    std::fflush(stdout);
    // The program's own end would ask and save; the demo folder is thrown away.
    std::_Exit(shots.failures == 0 ? 0 : 1);
}

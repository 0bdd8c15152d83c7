/*
 * Turns the command table into QActions and lays them out. build sends each placement of an entry
 * (test button, toolbar, menu) through add, which makes one action under its own key, wires its
 * work and records whether it may stay enabled during a run. It then places the collected actions
 * sorted by place number, keeping table order among equal places. setLocked saves each action's
 * enabled state and enables only the run-allowed ones; on unlock it restores the saved states and
 * then disables the run-only ones.
 */
#include "shell/command_actions_ui.h"

#include "shell/main_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace rad {

namespace {

// An action with the number it is sorted by: a test button's index, or a toolbar or menu place.
struct Placed {
    int place;
    QAction* action;
};

// stable_sort keeps actions with equal places in the order the table gave them.
std::vector<Placed> sorted(std::vector<Placed> placed) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.place < b.place; });
    return placed;
}

}  // namespace

QString commandCaption(const QString& caption) {
    // translate looks up the source text as a C string, hence the UTF-8 bytes of the caption.
    return QCoreApplication::translate("Commands", caption.toUtf8().constData());
}

CommandActions::CommandActions(Context& ctx, QObject* owner, QObject* workContext)
    : ctx_(ctx), owner_(owner), workContext_(workContext) {}

QAction* CommandActions::add(const CommandEntry& entry, const QString& key, const QString& caption,
                             const QString& shortcut, bool checkable,
                             std::function<void(QAction&)> work, bool showsFailures) {
    // The caption is the source text of the "Commands" catalogue; the key keeps it.
    auto* a = new QAction(commandCaption(caption), owner_);
    a->setObjectName(key);
    a->setData(key);
    if (!shortcut.isEmpty()) a->setShortcut(QKeySequence(shortcut));
    a->setCheckable(checkable);
    // Commands whose work is not built yet stay visible but disabled.
    a->setEnabled(entry.enabled && bool(work));
    if (work) {
        // The slot's context is workContext_, not the action's owner, so the work is cut off when
        // that object goes even if the action remains.
        QObject::connect(a, &QAction::triggered, workContext_,
                         [this, a, work = std::move(work), showsFailures] {
                             // The inner lambda captures `a` and `work` by reference; both outlive
                             // the call because runShowingFailures runs it before returning.
                             if (showsFailures)
                                 runShowingFailures(ctx_, [&] { work(*a); });
                             else
                                 work(*a);
                         });
    }
    // Any command not Locked stays enabled while locked; OnlyDuringRun ones are also listed in
    // onlyDuringRun_ so unlocking switches them off.
    if (entry.duringRun != DuringRun::Locked) enabledDuringRun_ << key;
    if (entry.duringRun == DuringRun::OnlyDuringRun) onlyDuringRun_ << key;
    // A key added twice replaces the hash entry but is appended to order_ again.
    actions_.insert(key, a);
    order_.append(key);
    return a;
}

void CommandActions::build(const CommandEntries& entries,
                           const std::vector<std::pair<CommandMenu, QString>>& menus,
                           QMenuBar& menuBar, QToolBar& toolbar, QWidget& testPanel,
                           QGridLayout& testGrid) {
    std::vector<Placed> tests, buttons;
    QHash<int, std::vector<Placed>> menuItems;
    for (const CommandEntry& e : entries) {
        if (const auto& t = e.testButton) {
            // Test buttons use the key "test:<index>", are never checkable and never show
            // failures.
            tests.push_back({t->index, add(e, QStringLiteral("test:%1").arg(t->index), t->caption,
                                           {}, false, e.run, false)});
        }
        if (const auto& b = e.toolbar) {
            buttons.push_back(
                {b->place, add(e, b->key, b->caption, {}, b->checkable,
                               e.toolbarRun ? e.toolbarRun : e.run, b->showsFailures)});
        }
        if (const auto& m = e.menu) {
            menuItems[int(m->menu)].push_back(
                {m->place, add(e, menuCommandKey(m->caption), m->caption, m->shortcut, m->checkable,
                               e.run, false)});
        }
    }

    for (const Placed& t : sorted(tests)) {
        auto* button = new QToolButton(&testPanel);
        button->setObjectName(QStringLiteral("Command1_%1").arg(t.place));
        button->setDefaultAction(t.action);
        testGrid.addWidget(button, 0, t.place);
    }
    for (const Placed& b : sorted(buttons)) toolbar.addAction(b.action);
    // Menus appear in the order of `menus`; menu items whose menu id is not listed there are never
    // placed.
    for (const auto& [id, title] : menus) {
        QMenu* menu = menuBar.addMenu(commandCaption(title));
        for (const Placed& item : sorted(menuItems.value(int(id)))) menu->addAction(item.action);
    }
    // CommandMenu::Bar items go straight onto the menu bar, after all the menus.
    for (const Placed& item : sorted(menuItems.value(int(CommandMenu::Bar))))
        menuBar.addAction(item.action);
}

void CommandActions::setLocked(bool locked) {
    if (locked) {
        // Example: an action disabled before the lock but allowed during a run is enabled while
        // locked, and on unlock goes back to disabled.
        enabledBeforeLock_.clear();
        for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
            enabledBeforeLock_.insert(it.value(), it.value()->isEnabled());
            it.value()->setEnabled(enabledDuringRun_.contains(it.key()));
        }
    } else {
        for (auto it = enabledBeforeLock_.cbegin(); it != enabledBeforeLock_.cend(); ++it)
            it.key()->setEnabled(it.value());
        // Run-only commands end disabled even if they were enabled before the lock; each listed
        // key was put into actions_ by add, so command(key) finds it.
        for (const QString& key : std::as_const(onlyDuringRun_)) command(key)->setEnabled(false);
        enabledBeforeLock_.clear();
    }
}

}  // namespace rad

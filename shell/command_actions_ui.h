#pragma once

// The actions of the main window, made from the command table: one for each
// placement of each command, found by its key, put into the menu bar, the
// toolbar and the test panel in the table's order. While a run holds the
// commands, only those the table keeps enabled during a run are.

#include "core/command_entry_ui.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QGridLayout;
class QMenuBar;
class QObject;
class QToolBar;
class QWidget;

namespace rad {

struct Context;

// A command's caption (menu, menu title, toolbar or test panel button) in the
// language of the windows: captions are kept in their source text, under the
// context "Commands", and looked up here where they are shown.
QString commandCaption(const QString& caption);

class CommandActions {
public:
    // The actions are children of `owner`; their work stops with `workContext`.
    CommandActions(Context& ctx, QObject* owner, QObject* workContext);

    // `menus` are the menus of the menu bar in their order.
    void build(const CommandEntries& entries,
               const std::vector<std::pair<CommandMenu, QString>>& menus, QMenuBar& menuBar,
               QToolBar& toolbar, QWidget& testPanel, QGridLayout& testGrid);

    QAction* command(const QString& key) const { return actions_.value(key); }
    QStringList keys() const { return order_; }
    void setLocked(bool locked);

private:
    QAction* add(const CommandEntry& entry, const QString& key, const QString& caption,
                 const QString& shortcut, bool checkable, std::function<void(QAction&)> work,
                 bool showsFailures);

    Context& ctx_;
    QObject* owner_;
    QObject* workContext_;
    QHash<QString, QAction*> actions_;
    QStringList order_;
    QStringList enabledDuringRun_;
    QStringList onlyDuringRun_;
    QHash<QAction*, bool> enabledBeforeLock_;
};

}  // namespace rad

#pragma once

// The main window's commands as data. Each subsystem describes its own
// commands as entries (where they sit in the menus, on the toolbar or on the
// test panel, their keys and what they run); the main window makes the
// actions, menus, toolbar and test panel buttons from them. The window's own
// services the commands need go through `CommandHost`.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace rad {

// The menus of the menu bar; `Bar` entries sit in the bar itself, after the
// menus; `Help` is the menu "?".
enum class CommandMenu { System, Data, Measurement, Windows, Bar, Help };

// How a command behaves while a run (a measurement, a scan) holds the commands.
enum class DuringRun {
    Locked,         // disabled, and given its state back afterwards
    StaysEnabled,   // enabled, and given its state back afterwards
    OnlyDuringRun,  // enabled only while a run holds the commands
};

struct CommandEntry {
    // A menu entry: its key is "menu:" and the caption without its "&".
    struct MenuItem {
        CommandMenu menu = CommandMenu::System;
        int place = 0;  // the entries of a menu go in the order of their places
        QString caption;
        QString shortcut;
        bool checkable = false;
    };
    // A toolbar button with its own key ("port", "TR1", ...).
    struct ToolbarButton {
        int place = 0;
        QString caption;
        QString key;
        bool checkable = false;
        // A failure inside the command is shown in the toolbar's error box,
        // and the program goes on.
        bool showsFailures = false;
    };
    // A button of the test panel, "Command1_<index>", key "test:<index>".
    struct TestButton {
        int index = 0;
        QString caption;
    };

    std::optional<MenuItem> menu;
    std::optional<ToolbarButton> toolbar;
    std::optional<TestButton> testButton;

    // What the command runs; it gets the action that fired (its check mark
    // has already changed for a checkable one). An entry without work stays
    // visible but disabled.
    std::function<void(QAction&)> run;
    // The toolbar button's own work, where it differs from the menu entry's.
    std::function<void(QAction&)> toolbarRun;

    bool enabled = true;
    DuringRun duringRun = DuringRun::Locked;

    // A command whose work ignores the action.
    static std::function<void(QAction&)> work(std::function<void()> f) {
        return [f = std::move(f)](QAction&) { f(); };
    }
};

using CommandEntries = std::vector<CommandEntry>;

// The key of a menu entry with `caption`: "menu:" and the caption without "&".
inline QString menuCommandKey(QString caption) {
    caption.remove(QLatin1Char('&'));
    return QStringLiteral("menu:") + caption;
}

// What the commands need of the main window.
class CommandHost {
public:
    virtual QWidget* dialogParent() = 0;
    // The child-window area; the subsystems open their windows in it.
    virtual QMdiArea* mdiArea() const = 0;
    // An action by its key, once the window has made it.
    virtual QAction* command(const QString& key) const = 0;
    // The route windows `trasa01` and `trasa02`, once made.
    virtual QMdiSubWindow* routeWindow(int route) const = 0;
    // The route window becomes the active child and its table takes the focus.
    virtual void focusRouteTable(int route) = 0;
    // Tiles the visible child windows (one above the other, or side by side).
    virtual void tileChildren(bool horizontal) = 0;
    // The test panel `Picture1` of service mode.
    virtual void setTestPanelVisible(bool visible) = 0;

protected:
    ~CommandHost() = default;
};

}  // namespace rad

/*
 * Connects the route-window commands to the main window. commands() builds two checkable toolbar
 * entries and four window-menu entries, and each of them calls arrange. arrange asks
 * arrangeRouteWindows what to do, applies that to the host's two route subwindows and tiles the
 * children. It then activates the chosen table and resyncs the buttons. After routeWindowsCreated,
 * each window's state changes also resync the buttons, so a pressed button keeps matching a
 * normally shown table.
 */
#include "tables/route_window_commands_ui.h"

#include "core/context.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rad {

namespace {

// These keys both name the toolbar entries and let syncRouteButtons find the actions again through
// host_.command.
const QString kRouteButtons[2] = {QStringLiteral("TR1"), QStringLiteral("TR2")};

}  // namespace

RouteWindowCommands::RouteWindowCommands(Context& ctx, CommandHost& host,
                                         std::function<void()> hideWorkingPoint, QObject* parent)
    : QObject(parent), ctx_(ctx), host_(host), hideWorkingPoint_(std::move(hideWorkingPoint)) {}

CommandEntries RouteWindowCommands::commands() {
    using A = ArrangeCommand;
    CommandEntries entries;
    // QT_TRANSLATE_NOOP only marks the captions for extraction; here they stay the untranslated
    // UTF-8 source text.
    const char* buttons[2] = {QT_TRANSLATE_NOOP("Commands", "TRASA 1"),
                              QT_TRANSLATE_NOOP("Commands", "TRASA 2")};
    for (int route = 1; route <= 2; ++route) {
        CommandEntry button;
        button.toolbar = {.place = route,
                          .caption = QString::fromUtf8(buttons[route - 1]),
                          .key = kRouteButtons[route - 1],
                          .checkable = true,
                          .showsFailures = true};
        // The action's checked state after the click is passed on, so releasing a button minimises
        // its table.
        button.run = [this, route](QAction& a) {
            arrange(route == 1 ? A::Route1Button : A::Route2Button, a.isChecked());
        };
        entries.push_back(std::move(button));
    }
    struct Item {
        const char* caption;
        const char* shortcut;
        ArrangeCommand command;
    };
    const Item items[] = {
        {QT_TRANSLATE_NOOP("Commands", "Trasa &1"), "Ctrl+F1", A::Route1},
        {QT_TRANSLATE_NOOP("Commands", "Trasa &2"), "Ctrl+F2", A::Route2},
        {QT_TRANSLATE_NOOP("Commands", "Usporiadať vedľa seba"), "Shift+F4", A::SideBySide},
        {QT_TRANSLATE_NOOP("Commands", "Usporiadať pod seba"), "Shift+F5", A::OneUnderOther}};
    // place is the menu position, so the array order is the menu order.
    for (int place = 0; place < int(std::size(items)); ++place) {
        CommandEntry item;
        item.menu = {.menu = CommandMenu::Windows,
                     .place = place,
                     .caption = QString::fromUtf8(items[place].caption),
                     .shortcut = QString::fromUtf8(items[place].shortcut)};
        // The menu commands rely on the default pressed of false, which arrangeRouteWindows
        // ignores for them.
        item.run = CommandEntry::work([this, c = items[place].command] { arrange(c); });
        entries.push_back(std::move(item));
    }
    return entries;
}

// This should be called once the host's route windows exist. A window missing at this point is
// never connected, and its button is then resynced only by arrange.
void RouteWindowCommands::routeWindowsCreated() {
    for (int route = 1; route <= 2; ++route) {
        if (QMdiSubWindow* w = host_.routeWindow(route))
            connect(w, &QMdiSubWindow::windowStateChanged, this,
                    &RouteWindowCommands::syncRouteButtons);
    }
    syncRouteButtons();
}

void RouteWindowCommands::arrange(ArrangeCommand command, bool pressed) {
    const RouteWindowArrangement a = arrangeRouteWindows(command, ctx_.variant, pressed);
    // The callback may be empty, so it is tested before the call.
    if (a.hideWorkingPoint && hideWorkingPoint_) hideWorkingPoint_();
    const RouteWindowShow shows[2] = {a.route1, a.route2};
    for (int route = 1; route <= 2; ++route) {
        QMdiSubWindow* w = host_.routeWindow(route);
        // A route without a window is skipped, but tiling, activation and the button sync still
        // run.
        if (!w) continue;
        switch (shows[route - 1]) {
            case RouteWindowShow::Keep:
                break;
            case RouteWindowShow::Normal:
                w->showNormal();
                break;
            case RouteWindowShow::Minimised:
                w->showMinimized();
                break;
        }
    }
    // Tiling comes after the show states are applied, so it arranges the windows in their new
    // states.
    host_.tileChildren(a.tile == TileDirection::Horizontal);
    // The chosen table takes the keys: minimising the other one would
    // otherwise leave that one, an icon, as the active window.
    for (int route = 1; route <= 2; ++route) {
        QMdiSubWindow* w = host_.routeWindow(route);
        // shows[2 - route] is the other route: route 1 reads index 1, and route 2 reads index 0.
        if (w && shows[route - 1] == RouteWindowShow::Normal &&
            shows[2 - route] == RouteWindowShow::Minimised)
            host_.mdiArea()->setActiveSubWindow(w);
    }
    // Buttons are resynced here as well, because a window whose state did not change emits no
    // signal.
    syncRouteButtons();
}

void RouteWindowCommands::syncRouteButtons() {
    // A pressed button stands for a table shown at its normal size.
    for (int route = 1; route <= 2; ++route) {
        const QMdiSubWindow* w = host_.routeWindow(route);
        // A missing window, one hidden within the MDI area, or a minimised one leaves the button
        // released; a missing button is skipped.
        if (QAction* button = host_.command(kRouteButtons[route - 1]))
            button->setChecked(w && w->isVisibleTo(host_.mdiArea()) && !w->isMinimized());
    }
}

}  // namespace rad

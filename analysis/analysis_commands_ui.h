#pragma once

// The analysis in the main window: the toolbar's "Analýza", "&Štatistika"
// and "ISO 11929" of the menu "&Meranie aktivity", and what a route table
// asks of it: the averaging dialog and a row's ISO 11929 view.

#include "core/command_entry_ui.h"

#include <QObject>

#include <functional>

namespace rad {

struct Context;
class RouteTableWindow;

class AnalysisUi final : public QObject {
    Q_OBJECT
public:
    // `evaluate` is "Analýza": every row of both tables evaluated by its kind.
    AnalysisUi(Context& ctx, CommandHost& host, std::function<void()> evaluate,
               QObject* parent = nullptr);

    CommandEntries commands();
    // The averaging dialog and the ISO 11929 view a route table asks for.
    void serveRouteTable(RouteTableWindow& table);
    // The "ISO 11929" view of a row of route 1 or 2, as a child window.
    void openIso11929View(int route, int row);

private:
    Context& ctx_;
    CommandHost& host_;
    std::function<void()> evaluate_;
};

}  // namespace rad

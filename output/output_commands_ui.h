#pragma once

// The results on paper and in a workbook: the toolbar's "Tlač" and "Excel",
// "&Tlač výsledkov" and "&Export do MS Excel" of the menu "&Data", and the one
// printer setup of the program ("&Voĺba tlačiarne", `Form3` and the plateau
// charts' print all use it).

#include "core/command_entry_ui.h"
#include "output/printer_setup_ui.h"

#include <functional>

namespace rad {

struct Context;

class OutputUi {
public:
    // Makes its printer setup the context's (Context::printerSetup) while it lives.
    OutputUi(Context& ctx, CommandHost& host);
    ~OutputUi();
    OutputUi(const OutputUi&) = delete;
    OutputUi& operator=(const OutputUi&) = delete;

    CommandEntries commands();

    PrinterSetup& printerSetup() { return printerSetup_; }
    // The print dialog (`Form3` by default); "Tlač" prepares the tables and
    // then calls it, "&Tlač výsledkov" calls it at once. The commands are
    // enabled while there is a dialog to open.
    void setPrintHandler(std::function<void()> handler);
    // The export ("Excel", "&Export do MS Excel"): `Form4`, the save dialog
    // and the export by default.
    void setExportHandler(std::function<void()> handler) { exportHandler_ = std::move(handler); }

    // Before printing: each table in turn gets the focus and shows its first
    // row and column, with cell (1, 1) current.
    void preparePrint();

private:
    void print();
    void exportResults();

    Context& ctx_;
    CommandHost& host_;
    PrinterSetup printerSetup_;
    std::function<void()> printHandler_;
    std::function<void()> exportHandler_;
};

}  // namespace rad

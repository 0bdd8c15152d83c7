/*
 * Supplies the port dialog's data. LoadPropertySettings builds the lists and selects the stored
 * port and the fixed 9600,n,8,1 line. portDeviceLabel resolves the device path through the
 * override file. acceptPortSettings sets ComPort, saves the settings and checks the analyser link,
 * in that order.
 */
#include "device/port_settings.h"

#include "core/context.h"
#include "core/settings_file.h"
#include "records/settings_records.h"
#include "device/link_check.h"
#include "device/port_paths.h"

namespace rad {

namespace {

int indexOf(const QStringList& list, const QString& entry) {
    // QStringList::indexOf gives -1 for an absent entry; each entry looked up below is in its
    // list.
    return int(list.indexOf(entry));
}

}  // namespace

PortDialogLists LoadPropertySettings(const Context& ctx) {
    PortDialogLists l;
    l.ports << QStringLiteral("Com OFF");
    for (int n = 1; n <= 16; ++n) l.ports << QStringLiteral("Com%1").arg(n);
    // A list index equals the port number because "Com OFF" sits at index 0; a stored value
    // outside 0..16 selects "Com OFF".
    l.portIndex = (ctx.state.ComPort >= 0 && ctx.state.ComPort <= 16) ? ctx.state.ComPort : 0;
    l.speeds = {"110",   "300",   "600",   "1200",  "2400",   "4800",   "9600",   "14400",
                "19200", "28800", "38400", "56000", "57600",  "115200", "128000", "256000"};
    l.dataBits = {"4", "5", "6", "7", "8"};
    l.parities = {"Even", "Odd", "None", "Mark", "Space"};
    l.stopBits = {"1", "1.5", "2"};
    // The line settings are fixed: "9600,n,8,1".
    l.speedIndex = indexOf(l.speeds, QStringLiteral("9600"));
    l.dataBitsIndex = indexOf(l.dataBits, QStringLiteral("8"));
    l.parityIndex = indexOf(l.parities, QStringLiteral("None"));
    l.stopBitsIndex = indexOf(l.stopBits, QStringLiteral("1"));
    return l;
}

QString portDeviceLabel(const Context& ctx, int portIndex) {
    // Index 0 ("Com OFF") and out-of-range indexes name no device, so the label is empty.
    if (portIndex <= 0 || portIndex > 16) return {};
    return devicePathForPort(ctx, portIndex);
}

void acceptPortSettings(Context& ctx, Analyser& analyser, int portIndex) {
    // An out-of-range index changes nothing: ComPort, the saved settings and the link stay as they
    // were.
    if (portIndex < 0 || portIndex > 16) return;
    // ComPort is set before saving and checking, so both see the newly chosen port.
    ctx.state.ComPort = std::int16_t(portIndex);
    SaveSettings(ctx);
    CheckAnalyserLink(ctx, analyser);
}

}  // namespace rad

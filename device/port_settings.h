#pragma once

// The port settings dialog `frm_port` ("Nastavenie komunikácie") as logic: its
// lists, their selections, the device path shown beside the port list, and
// what "&Ok" does.

#include <QString>
#include <QStringList>

namespace rad {

struct Context;
class Analyser;

struct PortDialogLists {
    QStringList ports;      // "Com OFF", "Com1" .. "Com16"
    int portIndex = 0;      // = ComPort
    QStringList speeds;
    int speedIndex = 0;     // "9600"
    QStringList dataBits;
    int dataBitsIndex = 0;  // "8"
    QStringList parities;
    int parityIndex = 0;    // "None"
    QStringList stopBits;
    int stopBitsIndex = 0;  // "1"
};

// `LoadPropertySettings`: the lists with the current port and the fixed line
// settings 9600,n,8,1 selected.
PortDialogLists LoadPropertySettings(const Context& ctx);

// The device the entry at `portIndex` stands for, as the label beside the port
// list shows it ("" for "Com OFF").
QString portDeviceLabel(const Context& ctx, int portIndex);

// "&Ok": the chosen entry becomes `ComPort`, the settings are stored and the
// link to the analyser is checked.
void acceptPortSettings(Context& ctx, Analyser& analyser, int portIndex);

}  // namespace rad

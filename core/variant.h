#pragma once

// What differs between the two programs, as data. Chosen once in main().

#include <QString>
#include <QStringList>

namespace rad {

enum class ProgramKind { Zelvan, Morvik };

struct Variant {
    ProgramKind kind;
    QString programName;        // "zelvan": file names and the second-copy message
    QString title;              // "ZELVAN": splash, captions, default message titles
    QString settingsFileName;   // "zelvan.cfg"
    int settingsFileSize;       // 150 or 158 bytes
    QString placementFileName;  // "MDI_ZELVAN.INI"
    QStringList dataFolders;    // created at start-up, in this order
    bool keepsBackgroundRecords;       // "POZ" folder and background history
    bool paintSplashBeforeStartup;     // let events run once after the splash is shown
    bool placementBeforeSettingsOnExit;
    bool tileRestoresRouteWindows;     // window-menu tiling restores both tables first
    QString workingPointShortcut;      // "Pracovné body"
    QString serviceSettingsShortcut;   // "&Nastavenia"

    bool isZelvan() const { return kind == ProgramKind::Zelvan; }
    // "ZELVAN.CFG": the settings file's name as the status texts and messages write it.
    QString settingsFileCaps() const { return settingsFileName.toUpper(); }
};

const Variant& zelvanVariant();
const Variant& morvikVariant();

}  // namespace rad

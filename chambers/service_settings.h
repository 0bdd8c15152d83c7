#pragma once

// The service settings of the measurement (`Kon_m`): the texts of its fields
// and of its standards grid, the lock of the high voltages and channel
// windows, the efficiency column's lock, and what "&Ok" writes. The form is
// the working copy until "&Ok": values that the plateau commands put into it
// are saved only then, and a new form (the window loaded anew) reads the
// settings file again.
//
// Controls keep the window's indices: `Text2`(0..1) the high voltages,
// `Text4`(0..7) the channel windows, `Text3`(0..1) the hidden coefficients.
// Grid rows are 0 (headers), 1 and 2 (the routes); columns 0..6.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace rad {

struct Context;

// The fields whose typed characters are filtered.
enum class FilteredField { Voltage, Channel, FactorS };

class ServiceSettingsForm {
public:
    static constexpr int kGridRows = 3;
    static constexpr int kGridColumns = 7;
    enum GridColumn {
        NameColumn = 0,
        NumberColumn,
        RefDateColumn,
        ActivityColumn,
        EfficiencyColumn,
        PlateauLengthColumn,
        RelSlopeColumn
    };
    // The highest channel a window bound may name.
    static constexpr int kLastChannel = 256;

    // Loading: reads the settings file and fills every field; the protected
    // fields start locked and the grid's current cell is row 1, column 1.
    explicit ServiceSettingsForm(Context& ctx);

    static QString caption();
    static int columnWidthTwips(int column);

    // Fills the fields and the grid again from the settings the program holds
    // (not from the file), for a window that comes back after "&Ok" hid it:
    // a plateau run may have changed a voltage since, and "&Ok" must not write
    // the old one back. The password field, the lock and the current cell
    // stay; an open editor is dropped.
    void reload();

    // ---- fields ---------------------------------------------------------------
    const QString& highVoltage(int index) const { return text2_.at(index); }
    const QString& windowBound(int index) const { return text4_.at(index); }
    const QString& coefficient(int index) const { return text3_.at(index); }
    bool resultsAsNda() const { return check1_; }
    const QString& factorS() const { return text7_; }
    const QString& password() const { return text6_; }
    const QString& resultsName() const { return text5_; }

    // Also the way the plateau commands put a working voltage into the form.
    void setHighVoltage(int index, const QString& text);
    // A bound above the last channel is refused with a message; the field
    // keeps its text. Returns whether the text was taken.
    bool setWindowBound(int index, const QString& text);
    void setCoefficient(int index, const QString& text);
    void setResultsAsNda(bool ticked);
    void setFactorS(const QString& text);
    void setPassword(const QString& text);  // cut to 5 characters
    void setResultsName(const QString& text);

    // Whether a typed character goes into the field; others are dropped.
    static bool acceptsCharacter(FilteredField field, QChar c);

    // The high voltages and the eight window bounds take input only when unlocked.
    bool protectedFieldsUnlocked() const { return unlocked_; }
    // "&Servis": the password field becomes the entered service password;
    // the first one unlocks the protected fields (the window then moves the
    // focus to `Text2`(0)), anything else locks them with a message.
    bool checkServicePassword();

    // ---- standards grid -------------------------------------------------------
    QString gridCell(int row, int column) const;
    // Also the way the plateau evaluation puts efficiency, plateau length and slope in.
    void setGridCell(int row, int column, const QString& text);
    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    void setCurrent(int row, int column);
    // Double click or Enter: opens the editor over the current cell when the
    // cell may be edited. Returns whether it opened.
    bool beginEdit();
    bool editing() const { return editing_; }
    QString editorText() const { return editorText_; }
    // Enter in the editor; it has no cancel key.
    void commitEdit(const QString& text);
    // Delete on the grid empties the current cell, whatever its column.
    void deleteCurrent();

    // ---- "&Ok" ----------------------------------------------------------------
    // Writes the fields into the settings and the settings file, retitles
    // column 17 of both route tables and, in zelvan, the main window.
    void accept();

    // Any field, the grid or the lock changed: the window shows the form again.
    std::function<void()> changed;

private:
    void fill();
    void acceptResultsFile();
    void acceptWindowBound(std::int16_t& target, int index, bool firstChannel);
    void notify();

    Context& ctx_;
    std::array<QString, 2> text2_;
    std::array<QString, 8> text4_;
    std::array<QString, 2> text3_;
    bool check1_ = false;
    QString text7_;
    QString text6_;
    QString text5_;
    std::array<std::array<QString, kGridColumns>, kGridRows> grid_;
    int currentRow_ = 1;
    int currentColumn_ = 1;
    bool editing_ = false;
    QString editorText_;
    bool unlocked_ = false;
};

}  // namespace rad

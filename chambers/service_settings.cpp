/*
 * Holds the texts of the service settings dialog and moves them between ctx.state and the form.
 * The constructor constructs a SettingsFile in Read mode, then fill() formats the state into the
 * text fields and a three-row standards grid whose row 0 holds headers. The setters only store
 * text and call notify(). accept() parses everything back into ctx.state, saves it, and refreshes
 * the column-17 header. Grid editing runs setCurrent, then beginEdit, then commitEdit, and the
 * current cell cannot move while an edit is open.
 */
#include "chambers/service_settings.h"

#include <QCoreApplication>

#include "core/context.h"
#include "core/cp1250.h"
#include "core/numbers.h"
#include "core/path_builder.h"
#include "core/service_lock.h"
#include "core/settings_file.h"
#include "records/settings_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rad {

namespace {

// Text4 index of each window bound, with the route and whether it is the first channel.
struct BoundField {
    // The slot in text4_ that shows this bound.
    int index;
    // The route, 1 or 2, which indexes the state arrays.
    int route;
    // true selects the PlateauRoi arrays, false the Roi arrays.
    bool plateau;
    // true selects the From bound. Only these get the lower limit kLowestFirstChannel in
    // acceptWindowBound.
    bool first;
};
// The order in which "&Ok" takes them.
constexpr BoundField kBounds[8] = {
    {0, 1, true, true}, {1, 1, true, false}, {5, 1, false, true}, {4, 1, false, false},
    {3, 2, true, true}, {2, 2, true, false}, {7, 2, false, true}, {6, 2, false, false},
};

// Below this a first channel would sum the analyser's lowest, noisy channels.
constexpr int kLowestFirstChannel = 5;

// Row 0 of the grid; these texts are marked for translation here and translated in fill().
const char* const kHeaders[ServiceSettingsForm::kGridColumns] = {
    QT_TRANSLATE_NOOP("Chambers", "Etalon"),
    QT_TRANSLATE_NOOP("Chambers", "Číslo"),
    QT_TRANSLATE_NOOP("Chambers", "Ref. datum"),
    QT_TRANSLATE_NOOP("Chambers", "Aktivita [kBq]"),
    QT_TRANSLATE_NOOP("Chambers", "Účinnosť [1/(Bq.s)]"),
    QT_TRANSLATE_NOOP("Chambers", "Dĺžka plata [V]"),
    QT_TRANSLATE_NOOP("Chambers", "Rel.stúp.[%]"),
};
// Widths in twips, one per column, handed out by columnWidthTwips.
constexpr int kWidths[ServiceSettingsForm::kGridColumns] = {1000, 2000, 1100, 1400,
                                                            1500, 1500, 1500};

// A value that does not fit a single-precision number leaves the setting as it was.
void assignSingle(float& target, const QString& text) {
    const double v = num::readNumber(text);
    // Text that reads as a non-finite number, or as one beyond the float range, such as "1e39",
    // leaves the target unchanged.
    if (std::isfinite(v) && std::abs(v) <= std::numeric_limits<float>::max()) target = float(v);
}

// Both Windows and Unix separators are recognised.
bool isDataPath(const QString& name) {
    return name.contains(QStringLiteral("\\DATA\\")) || name.contains(QStringLiteral("/DATA/"));
}

}  // namespace

ServiceSettingsForm::ServiceSettingsForm(Context& ctx) : ctx_(ctx) {
    // The settings are read into ctx.state before fill() formats them.
    SettingsFile(ctx_, SettingsMode::Read);
    fill();
}

QString ServiceSettingsForm::caption() {
    return QCoreApplication::translate("Chambers", "Servis na meranie");
}

int ServiceSettingsForm::columnWidthTwips(int column) {
    return column >= 0 && column < kGridColumns ? kWidths[column] : 0;
}

void ServiceSettingsForm::fill() {
    const ProgramState& s = ctx_.state;
    const QChar dec = ctx_.decimalSeparator;
    const auto fmt = [dec](double v, const char* picture) {
        return num::formatPicture(v, QString::fromLatin1(picture), dec);
    };
    text2_ = {fmt(s.HighVoltage1, "####0"), fmt(s.HighVoltage2, "####0")};
    for (const BoundField& b : kBounds) {
        // The entry {5, 1, false, true}, for example, puts RoiFrom[1] into text4_[5].
        const std::int16_t v = b.plateau
                                   ? (b.first ? s.PlateauRoiFrom[b.route] : s.PlateauRoiTo[b.route])
                                   : (b.first ? s.RoiFrom[b.route] : s.RoiTo[b.route]);
        text4_[b.index] = fmt(v, "##0");
    }
    text3_ = {fmt(s.RouteCoefficient1, "#0.####"), fmt(s.RouteCoefficient2, "#0.####")};
    // The state keeps true as -1, so any other stored value shows the box unticked.
    check1_ = s.ResultsAsNda == -1;
    text7_ = fmt(s.FactorS, "####0.0000");
    text5_ = s.ResultsFileName;

    for (int c = 0; c < kGridColumns; ++c)
        grid_[0][c] = QCoreApplication::translate("Chambers", kHeaders[c]);
    // Rows 1 and 2 match routes 1 and 2, the same indices the state arrays use.
    for (int r = 1; r <= 2; ++r) {
        auto& row = grid_[r];
        row[NameColumn] = QCoreApplication::translate("Chambers", "Trasa %1").arg(r);
        row[NumberColumn] = s.StandardNumber[r];
        row[RefDateColumn] = s.StandardRefDate[r];
        row[ActivityColumn] = fmt(s.StandardActivity[r], "###0.000");
        row[EfficiencyColumn] = fmt(s.StandardEfficiency[r], "###0.0000");
        row[PlateauLengthColumn] = fmt(s.PlateauLength[r], "###0");
        row[RelSlopeColumn] = fmt(s.PlateauRelSlope[r], "###0.0000");
    }
}

void ServiceSettingsForm::reload() {
    // Any open edit is dropped and all unsaved texts are replaced from ctx.state.
    editing_ = false;
    editorText_.clear();
    fill();
    notify();
}

void ServiceSettingsForm::notify() {
    // changed may be unset, and then nothing is called.
    if (changed) changed();
}

// ---- fields ---------------------------------------------------------------------

void ServiceSettingsForm::setHighVoltage(int index, const QString& text) {
    if (index < 0 || index > 1) return;
    text2_[index] = text;
    notify();
}

bool ServiceSettingsForm::setWindowBound(int index, const QString& text) {
    if (index < 0 || index > 7) return false;
    // A channel above kLastChannel is refused with a warning and not stored. notify() still runs,
    // so the view can show the stored text again.
    if (num::readNumber(text) > kLastChannel) {
        ctx_.op.message(
            {QCoreApplication::translate("Chambers", "Číslo kanála nesmie byť väčšie ako %1.")
                 .arg(kLastChannel),
             QCoreApplication::translate("Chambers", "Pozor"), Icon::Exclamation});
        notify();
        return false;
    }
    text4_[index] = text;
    notify();
    return true;
}

void ServiceSettingsForm::setCoefficient(int index, const QString& text) {
    if (index < 0 || index > 1) return;
    text3_[index] = text;
    notify();
}

void ServiceSettingsForm::setResultsAsNda(bool ticked) {
    check1_ = ticked;
    notify();
}

void ServiceSettingsForm::setFactorS(const QString& text) {
    text7_ = text;
    notify();
}

void ServiceSettingsForm::setPassword(const QString& text) {
    // Text longer than kServicePasswordLength is cut to that length.
    text6_ = text.left(kServicePasswordLength);
    notify();
}

void ServiceSettingsForm::setResultsName(const QString& text) {
    text5_ = text;
    notify();
}

bool ServiceSettingsForm::acceptsCharacter(FilteredField field, QChar c) {
    // Only ASCII digits are accepted, plus backspace and the characters ()p=.- , and a comma only
    // in the FactorS field.
    if (c.isDigit() && c.unicode() < 128) return true;
    if (c == QChar(8)) return true;  // Backspace
    if (QStringLiteral("()p=.-").contains(c)) return true;
    return field == FilteredField::FactorS && c == QLatin1Char(',');
}

bool ServiceSettingsForm::checkServicePassword() {
    ctx_.state.EnteredPassword = cp1250::fit(text6_, kServicePasswordLength);
    // unlocked_ follows the check against the first service password. notify() runs before the
    // message, so the view updates even on failure.
    unlocked_ = enteredPasswordIs(ctx_, ServicePassword::First);
    if (!unlocked_) {
        notify();
        ctx_.op.message({QCoreApplication::translate("Chambers", "Heslo je nesprávne zadané."),
                         ctx_.variant.title, Icon::Exclamation});
        return false;
    }
    notify();
    return true;
}

// ---- standards grid -------------------------------------------------------------

QString ServiceSettingsForm::gridCell(int row, int column) const {
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return {};
    return grid_[row][column];
}

void ServiceSettingsForm::setGridCell(int row, int column, const QString& text) {
    // Row 0 and column 0 hold headers and route names and cannot be written.
    if (row < 1 || row >= kGridRows || column < 1 || column >= kGridColumns) return;
    grid_[row][column] = text;
    notify();
}

void ServiceSettingsForm::setCurrent(int row, int column) {
    if (editing_) return;
    // For example, setCurrent(0, 9) selects row 1 and column kGridColumns - 1.
    currentRow_ = std::clamp(row, 1, kGridRows - 1);
    currentColumn_ = std::clamp(column, 1, kGridColumns - 1);
    notify();
}

bool ServiceSettingsForm::beginEdit() {
    const int c = currentColumn_;
    // The number, reference date and activity columns are always editable. The efficiency column
    // is editable only after the second service password. No other column can be edited through
    // this method.
    const bool editable =
        (c >= NumberColumn && c <= ActivityColumn) ||
        (c == EfficiencyColumn && enteredPasswordIs(ctx_, ServicePassword::Second));
    if (!editable) return false;
    editing_ = true;
    editorText_ = grid_[currentRow_][c];
    notify();
    return true;
}

void ServiceSettingsForm::commitEdit(const QString& text) {
    if (!editing_) return;
    // Because setCurrent is ignored while an edit is open, this is the cell that beginEdit opened.
    grid_[currentRow_][currentColumn_] = text;
    editing_ = false;
    editorText_.clear();
    notify();
}

void ServiceSettingsForm::deleteCurrent() {
    grid_[currentRow_][currentColumn_].clear();
    notify();
}

// ---- "&Ok" ----------------------------------------------------------------------

void ServiceSettingsForm::acceptResultsFile() {
    // An empty name keeps the current results file.
    if (text5_.isEmpty()) return;
    ProgramState& s = ctx_.state;
    // A name that is the results file already (wherever it lies) stays as it is.
    if (!isDataPath(text5_) && text5_ != s.ResultsFileName) {
        const Result<QString> path =
            paths::build(ctx_.path(QStringLiteral("DATA")), text5_, QStringLiteral(".rad"));
        if (!path) {
            ctx_.op.message({path.error().message, QCoreApplication::translate("Chambers", "Pozor"),
                             Icon::Exclamation});
            return;
        }
        s.ResultsFileName = path.value();
    }
    // Only the Zelvan variant shows the results file in its caption.
    if (ctx_.variant.isZelvan()) {
        ctx_.setResultsCaption(ctx_.variant.title + QStringLiteral(" [") + s.ResultsFileName +
                               QLatin1Char(']'));
    }
}

void ServiceSettingsForm::acceptWindowBound(std::int16_t& target, int index, bool firstChannel) {
    const Result<std::int16_t> v = num::roundToInt16(num::readNumber(text4_[index]));
    if (!firstChannel) {
        if (v) target = v.value();
        return;
    }
    // A first channel that does not convert, or lies below 5, becomes 5 in both the state and the
    // field; "3", for example, becomes 5. A last channel that does not convert keeps its old
    // value.
    if (!v || v.value() < kLowestFirstChannel) {
        target = kLowestFirstChannel;
        text4_[index] = QString::number(kLowestFirstChannel);
        return;
    }
    target = v.value();
}

void ServiceSettingsForm::accept() {
    ProgramState& s = ctx_.state;
    // The results file is taken first, so its warning comes before the numeric fields are stored.
    acceptResultsFile();

    assignSingle(s.RouteCoefficient1, text3_[0]);
    assignSingle(s.RouteCoefficient2, text3_[1]);
    assignSingle(s.HighVoltage1, text2_[0]);
    assignSingle(s.HighVoltage2, text2_[1]);

    for (const BoundField& b : kBounds) {
        std::int16_t& target = b.plateau
                                   ? (b.first ? s.PlateauRoiFrom[b.route] : s.PlateauRoiTo[b.route])
                                   : (b.first ? s.RoiFrom[b.route] : s.RoiTo[b.route]);
        acceptWindowBound(target, b.index, b.first);
    }

    for (int r = 1; r <= 2; ++r) {
        const auto& row = grid_[r];
        // The number and reference date pass through cp1250::fit with widths 20 and 10. The
        // numeric columns go through assignSingle.
        s.StandardNumber[r] = cp1250::fit(row[NumberColumn], 20);
        s.StandardRefDate[r] = cp1250::fit(row[RefDateColumn], 10);
        assignSingle(s.StandardActivity[r], row[ActivityColumn]);
        assignSingle(s.StandardEfficiency[r], row[EfficiencyColumn]);
        assignSingle(s.PlateauLength[r], row[PlateauLengthColumn]);
        assignSingle(s.PlateauRelSlope[r], row[RelSlopeColumn]);
    }

    s.ResultsAsNda = check1_ ? -1 : 0;
    QString factor = text7_;
    // A FactorS that parses as non-finite keeps the previous factor.
    if (const float f = num::parseDecimal(factor); std::isfinite(f)) s.FactorS = f;

    SaveSettings(ctx_);

    // The header depends on FactorS, so it is rebuilt from the value just saved before listeners
    // are notified.
    s.Column17Header = column17HeaderFor(s.FactorS);
    ctx_.notifyHeadersChanged();
    notify();
}

}  // namespace rad

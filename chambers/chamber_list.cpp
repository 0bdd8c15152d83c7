/*
 * Backs the editable chamber grid. Row 0 holds the headers and column 0 the row numbers; each
 * further row keeps its cell texts, the record it shows, the record its edits are based on, and
 * its place in the registry. Edits change only texts, and a cell counts as changed while its text
 * differs from the shown record's formatting. Saves made by other windows arrive through
 * followRegistry, which refreshes untouched cells and follows moved chambers by name. accept
 * builds records over the registry's current ones, asks about conflicts, saves and refills the
 * grid; the view hears of changes through the gridReset, stateChanged, cellChanged and
 * chambersChanged callbacks.
 */
#include "chambers/chamber_list.h"

#include <QCoreApplication>

#include "chambers/chamber_registry.h"
#include "core/context.h"
#include "core/cp1250.h"
#include "core/date_text.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/path_builder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rad {

namespace {

// Indexed by column: number, name, background/time, efficiency, date. The texts are translated
// only when cell reads them.
const std::array<const char*, ChamberList::kColumns> kHeaders = {
    QT_TRANSLATE_NOOP("Chambers", " č"), QT_TRANSLATE_NOOP("Chambers", "Číslo komory"),
    QT_TRANSLATE_NOOP("Chambers", "Pozadí/t [Imp/s]"),
    QT_TRANSLATE_NOOP("Chambers", "Účinnost [1/(Bq.s)]"),
    QT_TRANSLATE_NOOP("Chambers", "Datum stanovení")};
// Column widths in twips (1/1440 inch), in the same order as kHeaders.
constexpr std::array<int, ChamberList::kColumns> kWidthsTwips = {350, 1600, 1550, 1850, 2000};

QString kCaption() { return QCoreApplication::translate("Chambers", "Zoznam používaných komôr"); }
QString kCountPrompt() { return QCoreApplication::translate("Chambers", "Volba počtu komor"); }
QString kCountTitle() { return QCoreApplication::translate("Chambers", "Počet komor"); }
QString kCountNotPositive() {
    return QCoreApplication::translate("Chambers", "Pozor, počet komor musí být větší neŽ 0");
}
QString kCountTooLarge() {
    return QCoreApplication::translate("Chambers", "Pozor, počet komor může být nejvýše 32767");
}
QString kNoticeTitle() { return QCoreApplication::translate("Chambers", "Upozornění"); }
QString kRemoveQuestion() {
    return QCoreApplication::translate("Chambers", "Opravdu chcete odstranit vybranou komoru ?");
}
QString kWarningTitle() { return QCoreApplication::translate("Chambers", "Pozor"); }
QString kEfficiencyCaption() {
    return QCoreApplication::translate("Chambers", "Hodnoty účinnosti : ");
}
QString kBackgroundCaption() {
    return QCoreApplication::translate("Chambers", "Hodnoty pozadi : ");
}

QString badValueText(const QString& what, int row, const QString& text) {
    return QCoreApplication::translate("Chambers", "Chybná hodnota %1 v řádku %2 : %3")
        .arg(what)
        .arg(row)
        .arg(text);
}

QString blankNameText(int row) {
    return QCoreApplication::translate(
               "Chambers",
               "Komora v riadku %1 nemá číslo. Vyplňte stĺpec \"Číslo komory\" alebo "
               "riadok zrušte tlačidlom \"Zrušiť\". Nič nebolo uložené.")
        .arg(row);
}

// A number of a cell in single precision; nothing when it does not fit one.
std::optional<float> readSingle(QString text) {
    // The comma becomes a dot first, so "1,5" reads as 1.5; infinities, NaN and magnitudes above
    // the float maximum give nothing instead of an out-of-range float.
    num::commaToDot(text);
    const double value = num::readNumber(text);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return float(value);
}

QString missingFileText(const QString& path) {
    return QCoreApplication::translate("Chambers", "Soubor ") + path +
           QCoreApplication::translate("Chambers", " nelze načíst !");
}

QString kQuestionTitle() { return QCoreApplication::translate("Chambers", "Dotaz"); }

QString changedMeanwhileText(const QString& name, const QString& stored, const QString& listed) {
    return QCoreApplication::translate(
               "Chambers",
               "Hodnoty komory %1 sa medzitým uložili inde.\n\nUložené: %2\nV tomto zozname: "
               "%3\n\nPonechať hodnoty z tohto zoznamu?\nÁno: uložia sa hodnoty zo zoznamu. "
               "Nie: ostanú uložené hodnoty. Zrušiť: nič sa neuloží.")
        .arg(name.trimmed(), stored, listed);
}

QString rearrangedMeanwhileText() {
    return QCoreApplication::translate(
        "Chambers",
        "Zoznam komôr medzitým uložilo iné okno s inými komorami (počet, poradie alebo čísla "
        "komôr).\n\nUložiť zoznam z tohto okna namiesto neho?\nÁno: uloží sa tento zoznam. "
        "Nie: zmeny v tomto okne sa zahodia a zoznam ukáže uložené komory.");
}

// Chamber i of the registry; an empty one stands in should the list be
// shorter than its count.
const ChamberRecord& recordAt(const ChamberRegistry& registry, qsizetype index) {
    // Built once, on first use; callers get a blank record instead of indexing past the end of
    // Chambers.
    static const ChamberRecord empty = emptyChamber();
    return index >= 0 && index < qsizetype(registry.Chambers.size())
               ? registry.Chambers[size_t(index)]
               : empty;
}

std::vector<QString> namesOf(const ChamberRegistry& registry) {
    std::vector<QString> names;
    // ChamberCount, not Chambers.size(), sets how many names there are; a negative count gives
    // none.
    for (qsizetype i = 0; i < std::max<qsizetype>(0, registry.ChamberCount); ++i)
        names.push_back(recordAt(registry, i).Name);
    return names;
}

// Where chamber `index` of `before` stands in `after`: a chamber is its name,
// and the k-th chamber of a name stays the k-th of that name. None when it is
// gone.
std::optional<qsizetype> placeAfterSave(const std::vector<QString>& before,
                                        const std::vector<QString>& after, qsizetype index) {
    if (index < 0 || index >= qsizetype(before.size())) return std::nullopt;
    const QString& name = before[size_t(index)];
    // occurrence counts the chambers of the same name before index. With before {A,B,A}, index 2
    // is the second A, so in after {A,A,B} the loop passes position 0 and returns 1.
    qsizetype occurrence = std::count(before.begin(), before.begin() + index, name);
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] == name && occurrence-- == 0) return qsizetype(i);
    }
    return std::nullopt;
}

// The same stored chamber, bit for bit.
bool sameRecord(const ChamberRecord& a, const ChamberRecord& b) {
    // Floats are compared by bit pattern, so a NaN matches itself and -0 differs from 0; comparing
    // with == would report a stored NaN as changed every time.
    return a.Name == b.Name && a.DateText == b.DateText &&
           a.BackgroundSeconds == b.BackgroundSeconds &&
           std::bit_cast<std::uint32_t>(a.Background) ==
               std::bit_cast<std::uint32_t>(b.Background) &&
           std::bit_cast<std::uint32_t>(a.Efficiency) == std::bit_cast<std::uint32_t>(b.Efficiency);
}

}  // namespace

ChamberList::ChamberList(Context& ctx) : ctx_(ctx) {
    // The list is filled before subscribing; the subscription is kept in registrySaves_.
    fillFromRegistry();
    registrySaves_ = ctx_.chambersSaved.subscribe([this] { followRegistry(); });
}

QString ChamberList::caption() { return kCaption(); }

QString ChamberList::buttonCaption(ListButton button) {
    switch (button) {
        case ListButton::Count:
            return QCoreApplication::translate("Chambers", "&Počet");
        case ListButton::Remove:
            return QCoreApplication::translate("Chambers", "&Zrušiť");
        case ListButton::Ok:
            return QCoreApplication::translate("Chambers", "&Ok");
        case ListButton::Close:
            return QCoreApplication::translate("Chambers", "&Zavrieť");
        case ListButton::EfficiencyData:
            return QCoreApplication::translate("Chambers", "&Data U");
        case ListButton::BackgroundData:
            return QCoreApplication::translate("Chambers", "&Data P");
    }
    return {};
}

ButtonResult ChamberList::press(ListButton button) {
    // While a cell editor is open, every button does nothing.
    if (editing_) return {};
    switch (button) {
        case ListButton::Count:
            setCount();
            return {};
        case ListButton::Remove:
            removeCurrent();
            return {};
        case ListButton::Ok:
            return {accept(), std::nullopt};
        case ListButton::Close:
            return {close(), std::nullopt};
        case ListButton::EfficiencyData:
            return {ListOutcome::Stay, efficiencyHistory()};
        case ListButton::BackgroundData:
            return {ListOutcome::Stay, backgroundHistory()};
    }
    return {};
}

ChamberList::Row ChamberList::textsOf(const ChamberRecord& c, QChar sep) {
    // Background shows as rate/seconds with no decimals, so 12.4 over 600 seconds gives "12/600";
    // efficiency uses the general number format.
    return {c.Name,
            num::formatPicture(c.Background, u"###0", sep) + QLatin1Char('/') +
                num::formatPicture(c.BackgroundSeconds, u"####0", sep),
            num::formatGeneral(c.Efficiency, sep), c.DateText};
}

bool ChamberList::changedCell(const RowState& row, int column) const {
    // A row with no shown record, such as one added by setCount, counts every cell as changed.
    // Columns start at 1 here, so column 1 is texts[0].
    if (!row.shown) return true;
    const size_t c = size_t(column - 1);
    return row.texts[c] != textsOf(*row.shown, ctx_.decimalSeparator)[c];
}

bool ChamberList::rowChanged(const RowState& row) const {
    for (int c = NameColumn; c < kColumns; ++c) {
        if (changedCell(row, c)) return true;
    }
    return false;
}

bool ChamberList::hasChanges() const {
    // Rows added or removed count as changes even when no text differs.
    return rowsRearranged_ || std::any_of(rows_.begin(), rows_.end(),
                                          [this](const RowState& r) { return rowChanged(r); });
}

bool ChamberList::isChanged(int row, int column) const {
    // The header row, the number column and cells outside the grid are never marked.
    if (row < 1 || row >= rowCount() || column < NameColumn || column >= kColumns) return false;
    return changedCell(rows_[size_t(row - 1)], column);
}

void ChamberList::fillFromRegistry() {
    const ChamberRegistry& registry = ctx_.chambers;
    const qsizetype count = std::max<qsizetype>(0, registry.ChamberCount);
    rows_.assign(size_t(count), RowState{});
    for (qsizetype i = 0; i < count; ++i) {
        const ChamberRecord& c = recordAt(registry, i);
        // Each row starts with its texts, shown record and base all taken from the same record,
        // and with its index as origin.
        rows_[size_t(i)] = {textsOf(c, ctx_.decimalSeparator), c, c, i};
    }
    followedNames_ = namesOf(registry);
    rowsRearranged_ = false;
    registryRearranged_ = false;
    // Row 0 is the header, so the current row stays between 1 and the last data row, and is 1 for
    // an empty list.
    currentRow_ = std::clamp(currentRow_, 1, std::max(1, rowCount() - 1));
}

void ChamberList::followRegistry() {
    // The list's own save: it fills itself from the registry afterwards.
    if (saving_) return;
    const ChamberRegistry& registry = ctx_.chambers;
    const std::vector<QString> names = namesOf(registry);
    // The registry counts as rearranged when the count, order or names differ from what the list
    // last followed.
    const bool rearranged = names != followedNames_;
    // With no edits, a rearranged registry simply replaces the grid; with edits, rows are moved
    // onto their chambers' new places instead.
    if (rearranged && !hasChanges()) {
        fillFromRegistry();
        notifyReset();
        return;
    }
    for (size_t r = 0; r < rows_.size(); ++r) {
        RowState& row = rows_[r];
        if (!row.origin || !row.shown) continue;
        // origin is remapped by name only when the registry was rearranged; otherwise the index
        // still holds.
        row.origin = rearranged ? placeAfterSave(followedNames_, names, *row.origin) : row.origin;
        // A chamber another window took away keeps what the row showed of it.
        if (!row.origin) continue;
        const ChamberRecord& now = recordAt(registry, *row.origin);
        // changed is taken before shown moves on, because rowChanged compares against shown; a row
        // with no edits also moves its base, so it raises no conflict later.
        const bool changed = rowChanged(row);
        const Row before = textsOf(*row.shown, ctx_.decimalSeparator);
        const Row after = textsOf(now, ctx_.decimalSeparator);
        row.shown = now;
        if (!changed) row.base = now;
        for (int c = NameColumn; c < kColumns; ++c) {
            QString& text = row.texts[size_t(c - 1)];
            // The person's own text stays; the rest shows the registry.
            if (text != before[size_t(c - 1)] || text == after[size_t(c - 1)]) continue;
            // For example, an efficiency cell still showing the old text takes the new value
            // another window saved, and the view is told of that cell.
            text = after[size_t(c - 1)];
            if (cellChanged) cellChanged(int(r) + 1, c);
        }
    }
    // The flag is kept until accept, which asks before this window's list replaces the rearranged
    // one.
    if (rearranged) registryRearranged_ = true;
    followedNames_ = names;
}

QString ChamberList::cell(int row, int column) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= rowCount()) return {};
    if (row == 0) return QCoreApplication::translate("Chambers", kHeaders[size_t(column)]);
    // Column 0 shows the row number, not stored text.
    if (column == NumberColumn) return QString::number(row);
    return rows_[size_t(row - 1)].texts[size_t(column - 1)];
}

int ChamberList::columnWidthTwips(int column) {
    return column >= 0 && column < kColumns ? kWidthsTwips[size_t(column)] : 0;
}

void ChamberList::setCurrent(int row, int column) {
    // The cursor never lands on the header row or the number column.
    const int r = std::clamp(row, 1, std::max(1, rowCount() - 1));
    const int c = std::clamp(column, 1, kColumns - 1);
    if (r == currentRow_ && c == currentColumn_) return;
    currentRow_ = r;
    currentColumn_ = c;
    notifyState();
}

void ChamberList::setCellText(int row, int column, const QString& text) {
    // Only editable cells inside the grid change; cellChanged then lets the view redraw the cell.
    if (!isEditableCell(row, column) || row >= rowCount() || column >= kColumns) return;
    rows_[size_t(row - 1)].texts[size_t(column - 1)] = text;
    if (cellChanged) cellChanged(row, column);
}

// An empty cell proposes the text of the cell above; in row 1 the date column proposes the current
// local time and other columns propose nothing.
QString ChamberList::proposedEditorText() const {
    const QString text = cell(currentRow_, currentColumn_);
    if (!text.isEmpty()) return text;
    if (currentRow_ > 1) return cell(currentRow_ - 1, currentColumn_);
    if (currentColumn_ == DateColumn) return dates::formatTimeFirst(ctx_.clock.localNow());
    return {};
}

void ChamberList::beginEdit() {
    if (editing_ || rows_.empty()) return;
    editorText_ = proposedEditorText();
    // The cell's text at the moment the editor opens, kept for commitEdit.
    editedCellText_ = cell(currentRow_, currentColumn_);
    editing_ = true;
    notifyState();
}

void ChamberList::commitEdit(const QString& text) {
    if (!editing_) return;
    editing_ = false;
    // Enter on a text nobody typed into changes nothing: the cell may show a
    // value saved while the editor was open, and its old text is no change.
    const bool untouched = text == editorText_ && editorText_ == editedCellText_;
    editorText_.clear();
    editedCellText_.clear();
    if (!untouched) setCellText(currentRow_, currentColumn_, text);
    notifyState();
}

void ChamberList::cancelEdit() {
    if (!editing_) return;
    editing_ = false;
    editorText_.clear();
    editedCellText_.clear();
    notifyState();
}

void ChamberList::key(GridKey key) {
    if (editing_ || rows_.empty()) return;
    // The text is read before the switch, so Copy and Cut take the cell as it was.
    const QString text = cell(currentRow_, currentColumn_);
    switch (key) {
        case GridKey::Enter:
            beginEdit();
            break;
        case GridKey::Copy:
            ctx_.op.setClipboardText(text);
            break;
        case GridKey::Cut:
            ctx_.op.setClipboardText(text);
            setCellText(currentRow_, currentColumn_, QString());
            break;
        case GridKey::Paste:
            setCellText(currentRow_, currentColumn_, ctx_.op.clipboardText());
            break;
        case GridKey::Delete:
            setCellText(currentRow_, currentColumn_, QString());
            break;
    }
}

void ChamberList::setCount() {
    if (editing_) return;
    const std::optional<QString> answer = ctx_.op.input(
        {.prompt = kCountPrompt(),
         .title = kCountTitle(),
         .defaultText = num::formatPicture(double(rows_.size()), u"###0", ctx_.decimalSeparator)});
    if (!answer || answer->isEmpty()) return;

    // The answer is read as it stands: "2,6" means 2 chambers, not 2.6.
    const double value = num::readLeadingNumber(*answer);
    // Rounds half to even, so "2.5" gives 2 and "3.5" gives 4; zero and negative values give 0.
    const double rounded = value > 0 ? num::roundHalfEven(value) : 0;
    // 32767 is the largest int16, the type ChamberCount is stored as.
    if (rounded > std::numeric_limits<std::int16_t>::max()) {
        ctx_.op.message(
            {.text = kCountTooLarge(), .title = kNoticeTitle(), .icon = Icon::Exclamation});
        return;
    }
    int count = int(rounded);
    // A count below 1 is warned about and then taken as 1 rather than refused.
    if (count <= 0) {
        ctx_.op.message(
            {.text = kCountNotPositive(), .title = kNoticeTitle(), .icon = Icon::Question});
        count = 1;
    }

    // Rows kept keep their edited texts; new rows start empty.
    if (size_t(count) != rows_.size()) rowsRearranged_ = true;
    // resize keeps the first rows; new rows have no origin and no shown record, so all their cells
    // count as changed.
    rows_.resize(size_t(count), RowState{});
    currentRow_ = 1;
    currentColumn_ = NameColumn;
    notifyReset();
}

void ChamberList::removeCurrent() {
    if (editing_ || rows_.empty()) return;
    const Answer answer = ctx_.op.message({.text = kRemoveQuestion(),
                                           .title = ctx_.variant.title,
                                           .icon = Icon::Question,
                                           .buttons = Buttons::YesNo,
                                           .defaultButton = Answer::No});
    if (answer != Answer::Yes) return;

    // The only chamber stays: the registry never holds fewer than one. The
    // other rows keep what the person typed into them.
    if (rows_.size() > 1) {
        // currentRow_ is at least 1, so the index is valid.
        rows_.erase(rows_.begin() + (currentRow_ - 1));
        rowsRearranged_ = true;
    }
    currentRow_ = 1;
    currentColumn_ = NameColumn;
    notifyReset();
}

QString ChamberList::describe(const Row& texts) const {
    QStringList parts;
    for (int c = NameColumn; c < kColumns; ++c)
        parts.append(cell(0, c) + QStringLiteral(": ") + texts[size_t(c - 1)].trimmed());
    return parts.join(QStringLiteral(", "));
}

// Asks about every chamber the person changed whose stored values changed
// meanwhile. False when the person cancels the save.
bool ChamberList::settleConflicts() {
    const ChamberRegistry& registry = ctx_.chambers;
    for (size_t r = 0; r < rows_.size(); ++r) {
        RowState& row = rows_[r];
        // Only rows the person changed that still map to a registry chamber and have a base are
        // checked.
        if (!row.origin || !row.base || !rowChanged(row)) continue;
        const ChamberRecord& now = recordAt(registry, *row.origin);
        // The registry no longer matches the record the edits were based on, because another save
        // changed this chamber meanwhile.
        if (sameRecord(now, *row.base)) continue;
        const Row stored = textsOf(now, ctx_.decimalSeparator);
        const Answer answer = ctx_.op.message(
            {.text = changedMeanwhileText(now.Name, describe(stored), describe(row.texts)),
             .title = kQuestionTitle(),
             .icon = Icon::Question,
             .buttons = Buttons::YesNoCancel,
             .defaultButton = Answer::Cancel});
        if (answer == Answer::Yes) {
            row.base = now;  // decided: not asked again
        } else if (answer == Answer::No) {
            // The row takes the stored values and, with shown equal to them, no longer counts as
            // changed.
            row.texts = stored;
            row.shown = now;
            row.base = now;
            if (cellChanged) {
                for (int c = NameColumn; c < kColumns; ++c) cellChanged(int(r) + 1, c);
            }
        } else {
            // Any other answer, Cancel included, stops the save; answers already given stay in
            // their rows.
            return false;
        }
    }
    return true;
}

// The records a save writes: for each row the chamber as the registry holds
// it now, with what the person changed in the row put over it. Nothing when
// a changed cell cannot be read; the operator was told.
std::optional<std::vector<ChamberRecord>> ChamberList::recordsToSave() {
    const ChamberRegistry& registry = ctx_.chambers;
    std::vector<ChamberRecord> records;
    records.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const RowState& state = rows_[i];
        const Row& row = state.texts;
        const int rowNo = int(i) + 1;
        auto refuse = [&](const QString& what, const QString& text) {
            ctx_.op.message({.text = badValueText(what, rowNo, text),
                             .title = kWarningTitle(),
                             .icon = Icon::Exclamation});
            return std::nullopt;
        };
        const auto changed = [&](int column) { return changedCell(state, column); };

        // A row from the registry starts from its current record, so unchanged cells keep their
        // stored values exactly; a row whose chamber was taken away starts from what it showed,
        // and a new row from emptyChamber.
        ChamberRecord c = state.origin  ? recordAt(registry, *state.origin)
                          : state.shown ? *state.shown
                                        : emptyChamber();
        // Only changed cells are parsed; the name is fitted to ten characters as stored.
        if (changed(NameColumn)) c.Name = cp1250::fit(row[NameColumn - 1], 10);
        // A row left without a name would be saved as ten blanks, and its record
        // file would be named by them.
        if (isBlankChamberName(c.Name)) {
            ctx_.op.message({.text = blankNameText(rowNo),
                             .title = kWarningTitle(),
                             .icon = Icon::Exclamation});
            return std::nullopt;
        }

        if (changed(BackgroundColumn)) {
            const QString& pairText = row[BackgroundColumn - 1];
            num::PairText pair = num::splitPair(pairText);
            if (pair.hasSlash) {
                const std::optional<float> background = readSingle(pair.first);
                if (!background)
                    return refuse(QCoreApplication::translate("Chambers", "pozadí"), pairText);
                c.Background = *background;
                num::commaToDot(pair.second);
                // A time that does not fit 16 bits would wrap into a wrong background rate.
                const Result<std::int16_t> seconds =
                    num::roundToInt16(num::readNumber(pair.second));
                if (!seconds)
                    return refuse(QCoreApplication::translate("Chambers", "doby pozadí"), pairText);
                c.BackgroundSeconds = seconds.value();
            } else {
                // Text without a slash, an emptied cell for example, stores a background of 0 over
                // 1 second.
                c.Background = 0;
                c.BackgroundSeconds = 1;
            }
        }

        if (changed(EfficiencyColumn)) {
            const std::optional<float> efficiency = readSingle(row[EfficiencyColumn - 1]);
            if (!efficiency)
                return refuse(QCoreApplication::translate("Chambers", "účinnosti"),
                              row[EfficiencyColumn - 1]);
            c.Efficiency = *efficiency;
        }

        // The date is kept as text, fitted to sixteen characters.
        if (changed(DateColumn)) c.DateText = cp1250::fit(row[DateColumn - 1], 16);
        records.push_back(std::move(c));
    }
    return records;
}

ListOutcome ChamberList::accept() {
    if (editing_) return ListOutcome::Stay;
    // Whatever reached the registry since the last save it was told of.
    followRegistry();
    if (registryRearranged_) {
        const Answer answer = ctx_.op.message({.text = rearrangedMeanwhileText(),
                                               .title = kQuestionTitle(),
                                               .icon = Icon::Question,
                                               .buttons = Buttons::YesNo,
                                               .defaultButton = Answer::No});
        if (answer != Answer::Yes) {
            // No: this window's edits are dropped and the grid shows the stored list.
            fillFromRegistry();
            currentRow_ = 1;
            currentColumn_ = NameColumn;
            notifyReset();
            return ListOutcome::Stay;
        }
        registryRearranged_ = false;
    }
    // Text that cannot be read is refused before anything is asked.
    if (!recordsToSave() || !settleConflicts()) return ListOutcome::Stay;
    // Built again because settleConflicts may have replaced a row's texts and base with the stored
    // values.
    std::optional<std::vector<ChamberRecord>> records = recordsToSave();
    if (!records) return ListOutcome::Stay;

    ChamberRegistry& registry = ctx_.chambers;
    // A copy kept so memory can be restored if the save fails.
    const ChamberRegistry previous = registry;
    registry.Chambers = std::move(*records);
    // The count follows the list, which setCount keeps at or below 32767, so the cast to int16
    // holds.
    registry.ChamberCount = std::int16_t(registry.Chambers.size());
    // saving_ makes followRegistry ignore the notification this save raises; the grid is refilled
    // below instead.
    saving_ = true;
    const Status saved = SaveChambers(ctx_);
    saving_ = false;
    if (!saved) {
        // The registry in memory stays what the file holds; the grid keeps the edits.
        registry = previous;
        return ListOutcome::Stay;
    }
    // Refilled so every row's shown record and base match what was just saved.
    fillFromRegistry();
    notifyReset();
    if (chambersChanged) chambersChanged();
    return ListOutcome::Close;
}

std::optional<HistoryRequest> ChamberList::efficiencyHistory() {
    return history(HistoryRequest::Kind::Efficiency);
}

std::optional<HistoryRequest> ChamberList::backgroundHistory() {
    // morvik keeps no background records.
    if (!ctx_.variant.keepsBackgroundRecords) return std::nullopt;
    return history(HistoryRequest::Kind::Background);
}

std::optional<HistoryRequest> ChamberList::history(HistoryRequest::Kind kind) {
    if (editing_ || rows_.empty()) return std::nullopt;
    // The cursor moves to the name column; the name is taken as the grid shows it.
    setCurrent(currentRow_, NameColumn);
    const bool efficiency = kind == HistoryRequest::Kind::Efficiency;
    const QString name = cell(currentRow_, NameColumn);
    // The path is the UCI or POZ folder under the program's path, joined with the chamber name and
    // the matching extension; a failure to build it is shown.
    const Result<QString> path =
        paths::build(ctx_.path(efficiency ? QStringLiteral("UCI") : QStringLiteral("POZ")), name,
                     efficiency ? QStringLiteral(".UCI") : QStringLiteral(".POZ"));
    if (!path) {
        ctx_.op.message(
            {.text = path.error().message, .title = kWarningTitle(), .icon = Icon::Exclamation});
        return std::nullopt;
    }
    // A chamber with no record file yet gets a message instead of an empty history window.
    if (!fileio::fileExists(path.value())) {
        ctx_.op.message({.text = missingFileText(path.value()),
                         .title = kWarningTitle(),
                         .icon = Icon::Exclamation});
        return std::nullopt;
    }
    return HistoryRequest{kind, path.value(),
                          (efficiency ? kEfficiencyCaption() : kBackgroundCaption()) + name};
}

void ChamberList::notifyReset() {
    if (gridReset) gridReset();
    notifyState();
}

void ChamberList::notifyState() {
    if (stateChanged) stateChanged();
}

}  // namespace rad

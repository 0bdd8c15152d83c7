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
#include <cmath>
#include <limits>

namespace rad {

namespace {

const std::array<const char*, ChamberList::kColumns> kHeaders = {
    QT_TRANSLATE_NOOP("Chambers", " č"), QT_TRANSLATE_NOOP("Chambers", "Číslo komory"),
    QT_TRANSLATE_NOOP("Chambers", "Pozadí/t [Imp/s]"),
    QT_TRANSLATE_NOOP("Chambers", "Účinnost [1/(Bq.s)]"),
    QT_TRANSLATE_NOOP("Chambers", "Datum stanovení")};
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

}  // namespace

ChamberList::ChamberList(Context& ctx) : ctx_(ctx), copy_(ctx.chambers) { fillFromCopy(); }

QString ChamberList::caption() { return kCaption(); }

QString ChamberList::buttonCaption(ListButton button) {
    switch (button) {
        case ListButton::Count:
            return QCoreApplication::translate("Chambers", "&Počet");
        case ListButton::Remove:
            return QCoreApplication::translate("Chambers", "&Zrušiť");
        case ListButton::Ok:
            return QStringLiteral("&Ok");
        case ListButton::Close:
            return QCoreApplication::translate("Chambers", "&Zavrieť");
        case ListButton::EfficiencyData:
            return QStringLiteral("&Data U");
        case ListButton::BackgroundData:
            return QStringLiteral("&Data P");
    }
    return {};
}

ButtonResult ChamberList::press(ListButton button) {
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

void ChamberList::fillFromCopy() {
    const ChamberRegistry& registry = copy_;
    const QChar sep = ctx_.decimalSeparator;
    rows_.assign(size_t(std::max<int>(0, registry.ChamberCount)), Row{});
    for (size_t i = 0; i < rows_.size(); ++i) {
        const ChamberRecord& c =
            i < registry.Chambers.size() ? registry.Chambers[i] : ChamberRecord(emptyChamber());
        rows_[i] = {c.Name,
                    num::formatPicture(c.Background, u"###0", sep) + QLatin1Char('/') +
                        num::formatPicture(c.BackgroundSeconds, u"####0", sep),
                    num::formatGeneral(c.Efficiency, sep), c.DateText};
    }
    currentRow_ = 1;
    currentColumn_ = NameColumn;
}

QString ChamberList::cell(int row, int column) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= rowCount()) return {};
    if (row == 0) return QCoreApplication::translate("Chambers", kHeaders[size_t(column)]);
    if (column == NumberColumn) return QString::number(row);
    return rows_[size_t(row - 1)][size_t(column - 1)];
}

int ChamberList::columnWidthTwips(int column) {
    return column >= 0 && column < kColumns ? kWidthsTwips[size_t(column)] : 0;
}

void ChamberList::setCurrent(int row, int column) {
    const int r = std::clamp(row, 1, std::max(1, rowCount() - 1));
    const int c = std::clamp(column, 1, kColumns - 1);
    if (r == currentRow_ && c == currentColumn_) return;
    currentRow_ = r;
    currentColumn_ = c;
    notifyState();
}

void ChamberList::setCellText(int row, int column, const QString& text) {
    if (!isEditableCell(row, column) || row >= rowCount() || column >= kColumns) return;
    rows_[size_t(row - 1)][size_t(column - 1)] = text;
    if (cellChanged) cellChanged(row, column);
}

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
    editing_ = true;
    notifyState();
}

void ChamberList::commitEdit(const QString& text) {
    if (!editing_) return;
    editing_ = false;
    editorText_.clear();
    setCellText(currentRow_, currentColumn_, text);
    notifyState();
}

void ChamberList::cancelEdit() {
    if (!editing_) return;
    editing_ = false;
    editorText_.clear();
    notifyState();
}

void ChamberList::key(GridKey key) {
    if (editing_ || rows_.empty()) return;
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
    ChamberRegistry& registry = copy_;
    const std::optional<QString> answer = ctx_.op.input(
        {.prompt = kCountPrompt(),
         .title = kCountTitle(),
         .defaultText = num::formatPicture(registry.ChamberCount, u"###0", ctx_.decimalSeparator)});
    if (!answer || answer->isEmpty()) return;

    // The answer is read as it stands: "2,6" means 2 chambers, not 2.6.
    const double value = num::readLeadingNumber(*answer);
    const double rounded = value > 0 ? num::roundHalfEven(value) : 0;
    if (rounded > std::numeric_limits<std::int16_t>::max()) {
        ctx_.op.message(
            {.text = kCountTooLarge(), .title = kNoticeTitle(), .icon = Icon::Exclamation});
        return;
    }
    int count = int(rounded);
    if (count <= 0) {
        ctx_.op.message(
            {.text = kCountNotPositive(), .title = kNoticeTitle(), .icon = Icon::Question});
        count = 1;
    }

    registry.ChamberCount = std::int16_t(count);
    registry.Chambers.resize(size_t(count), emptyChamber());
    // Rows kept keep their edited texts; new rows start empty.
    rows_.resize(size_t(count), Row{});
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

    ChamberRegistry& registry = copy_;
    // The only chamber stays: the registry never holds fewer than one.
    if (registry.ChamberCount > 1) {
        const size_t index = size_t(currentRow_ - 1);
        registry.Chambers.resize(size_t(registry.ChamberCount), emptyChamber());
        if (index < registry.Chambers.size()) {
            registry.Chambers.erase(registry.Chambers.begin() + qsizetype(index));
        }
        registry.ChamberCount = std::int16_t(registry.ChamberCount - 1);
        registry.Chambers.resize(size_t(registry.ChamberCount), emptyChamber());
    }
    fillFromCopy();
    notifyReset();
}

ListOutcome ChamberList::accept() {
    if (editing_) return ListOutcome::Stay;
    std::vector<ChamberRecord> parsed;
    parsed.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const int rowNo = int(i) + 1;
        auto refuse = [&](const QString& what, const QString& text) {
            ctx_.op.message({.text = badValueText(what, rowNo, text),
                             .title = kWarningTitle(),
                             .icon = Icon::Exclamation});
            return ListOutcome::Stay;
        };

        ChamberRecord c;
        c.Name = cp1250::fit(row[NameColumn - 1], 10);
        // A row left without a name would be saved as ten blanks, and its record
        // file would be named by them.
        if (isBlankChamberName(c.Name)) {
            ctx_.op.message({.text = blankNameText(rowNo),
                             .title = kWarningTitle(),
                             .icon = Icon::Exclamation});
            return ListOutcome::Stay;
        }

        const QString& pairText = row[BackgroundColumn - 1];
        num::PairText pair = num::splitPair(pairText);
        if (pair.hasSlash) {
            const std::optional<float> background = readSingle(pair.first);
            if (!background)
                return refuse(QCoreApplication::translate("Chambers", "pozadí"), pairText);
            c.Background = *background;
            num::commaToDot(pair.second);
            // A time that does not fit 16 bits would wrap into a wrong background rate.
            const Result<std::int16_t> seconds = num::roundToInt16(num::readNumber(pair.second));
            if (!seconds)
                return refuse(QCoreApplication::translate("Chambers", "doby pozadí"), pairText);
            c.BackgroundSeconds = seconds.value();
        } else {
            c.Background = 0;
            c.BackgroundSeconds = 1;
        }

        const std::optional<float> efficiency = readSingle(row[EfficiencyColumn - 1]);
        if (!efficiency)
            return refuse(QCoreApplication::translate("Chambers", "účinnosti"),
                          row[EfficiencyColumn - 1]);
        c.Efficiency = *efficiency;

        c.DateText = cp1250::fit(row[DateColumn - 1], 16);
        parsed.push_back(std::move(c));
    }

    ChamberRegistry& registry = ctx_.chambers;
    const ChamberRegistry previous = registry;
    registry.Chambers = std::move(parsed);
    registry.ChamberCount = std::int16_t(registry.Chambers.size());
    if (!SaveChambers(ctx_)) {
        // The registry in memory stays what the file holds; the grid keeps the edits.
        registry = previous;
        return ListOutcome::Stay;
    }
    copy_ = registry;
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
    setCurrent(currentRow_, NameColumn);
    const bool efficiency = kind == HistoryRequest::Kind::Efficiency;
    const QString name = cell(currentRow_, NameColumn);
    const Result<QString> path =
        paths::build(ctx_.path(efficiency ? QStringLiteral("UCI") : QStringLiteral("POZ")), name,
                     efficiency ? QStringLiteral(".UCI") : QStringLiteral(".POZ"));
    if (!path) {
        ctx_.op.message(
            {.text = path.error().message, .title = kWarningTitle(), .icon = Icon::Exclamation});
        return std::nullopt;
    }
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

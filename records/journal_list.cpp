#include "records/journal_list.h"

#include "core/csv_field.h"
#include "records/journal.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>

namespace rad::records {

namespace {

constexpr qsizetype kSummaryLength = 100;

QString localShown(const QString& iso) {
    // "2024-03-01T10:15:30.000" -> "2024-03-01 10:15:30"
    QString shown = iso.left(19);
    if (shown.size() > 10 && shown.at(10) == u'T') shown[10] = u' ';
    return shown;
}

RowRef rowRefOf(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    return {o.value(QLatin1String("route")).toInt(), o.value(QLatin1String("row")).toInt()};
}

bool listsRow(const QJsonObject& details, const QString& key, const RowRef& row) {
    const QJsonArray rows = details.value(key).toArray();
    return std::any_of(rows.begin(), rows.end(),
                       [&row](const QJsonValue& v) { return rowRefOf(v) == row; });
}

QString scalarText(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Array:
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Null:
            return QStringLiteral("null");
        default:
            return {};
    }
}

void appendLines(QStringList& out, const QString& prefix, const QJsonObject& object) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = prefix.isEmpty() ? it.key() : prefix + u'.' + it.key();
        if (it.value().isObject())
            appendLines(out, key, it.value().toObject());
        else
            out << key + QStringLiteral(": ") + scalarText(it.value());
    }
}

// The summary is a cell of the list and of its CSV alike: it keeps the
// programs' own texts in either language.
QString summaryOf(const QString& kind, const QJsonObject& details,
                  const std::optional<RowRef>& only) {
    if (!listsCells(kind)) {
        QString text = detailLines(details).join(QStringLiteral("; "));
        if (text.size() > kSummaryLength) text = text.left(kSummaryLength - 1) + QChar(0x2026);
        return text;
    }
    QStringList parts;
    const QString changed = QStringLiteral("zmenené bunky: %1");  // not translated
    parts << changed.arg(entryCells(details, only).size());
    const auto count = [&](const QString& key) {
        const QJsonArray rows = details.value(key).toArray();
        if (!only) return static_cast<qsizetype>(rows.size());
        return static_cast<qsizetype>(
            std::count_if(rows.begin(), rows.end(),
                          [&only](const QJsonValue& v) { return rowRefOf(v) == *only; }));
    };
    if (const qsizetype added = count(QStringLiteral("rowsAdded")))
        parts << QStringLiteral("pridané riadky: %1").arg(added);  // not translated
    if (const qsizetype removed = count(QStringLiteral("rowsRemoved")))
        parts << QStringLiteral("odobraté riadky: %1").arg(removed);  // not translated
    return parts.join(QStringLiteral(", "));
}

}  // namespace

QStringList entryKindNames() {
    QStringList names;
    for (EntryKind kind :
         {EntryKind::Save, EntryKind::Evaluation, EntryKind::Run, EntryKind::Calibration,
          EntryKind::Chambers, EntryKind::Settings, EntryKind::Plateau, EntryKind::OutsideChange})
        names << kindName(kind);
    return names;
}

QString journalFileFilter(const QString& home, const QString& text) {
    if (text.isEmpty() || !text.contains(u'/')) return text;
    return QDir::cleanPath(QFileInfo(QDir(home).filePath(text)).absoluteFilePath());
}

bool listsCells(const QString& kind) {
    return kind == kindName(EntryKind::Save) || kind == kindName(EntryKind::OutsideChange);
}

std::vector<CellChange> entryCells(const QJsonObject& details, const std::optional<RowRef>& only) {
    std::vector<CellChange> cells;
    for (const QJsonValue& value : details.value(QLatin1String("cells")).toArray()) {
        const QJsonObject o = value.toObject();
        CellChange c;
        c.route = o.value(QLatin1String("route")).toInt();
        c.row = o.value(QLatin1String("row")).toInt();
        c.column = o.value(QLatin1String("column")).toInt();
        c.header = o.value(QLatin1String("header")).toString();
        c.oldText = o.value(QLatin1String("old")).toString();
        c.newText = o.value(QLatin1String("new")).toString();
        if (only && !(RowRef{c.route, c.row} == *only)) continue;
        cells.push_back(std::move(c));
    }
    return cells;
}

QStringList detailLines(const QJsonObject& details) {
    QStringList out;
    appendLines(out, {}, details);
    return out;
}

std::vector<JournalLine> journalLines(const std::vector<JournalRow>& rows,
                                      const std::optional<RowRef>& only) {
    std::vector<JournalLine> lines;
    lines.reserve(rows.size());
    for (const JournalRow& row : rows) {
        const std::optional<QJsonObject> payload = readPayload(row.payload);
        JournalLine line;
        line.seq = row.seq;
        if (!payload) {
            // A payload that is no longer an object still has its place in the list.
            line.summary = QStringLiteral("nečitateľný záznam");  // not translated
            if (!only) lines.push_back(std::move(line));
            continue;
        }
        const QJsonObject& p = *payload;
        line.local = localShown(p.value(QLatin1String("local")).toString());
        line.user = p.value(QLatin1String("user")).toString();
        line.kind = p.value(QLatin1String("kind")).toString();
        line.file = p.value(QLatin1String("file")).toString();
        line.route = p.value(QLatin1String("route")).toInt();
        line.row = p.value(QLatin1String("row")).toInt();
        line.details = p.value(QLatin1String("details")).toObject();
        if (only) {
            const bool about = RowRef{line.route, line.row} == *only;
            const bool touched = listsCells(line.kind) &&
                                 (!entryCells(line.details, only).empty() ||
                                  listsRow(line.details, QStringLiteral("rowsAdded"), *only) ||
                                  listsRow(line.details, QStringLiteral("rowsRemoved"), *only));
            if (!about && !touched) continue;
        }
        line.summary = summaryOf(line.kind, line.details, only);
        lines.push_back(std::move(line));
    }
    return lines;
}

QStringList journalHeaders() {
    return {QT_TRANSLATE_NOOP("Records", "Poradie"),    QT_TRANSLATE_NOOP("Records", "Miestny čas"),
            QT_TRANSLATE_NOOP("Records", "Používateľ"), QT_TRANSLATE_NOOP("Records", "Druh"),
            QT_TRANSLATE_NOOP("Records", "Súbor"),      QT_TRANSLATE_NOOP("Records", "Trasa"),
            QT_TRANSLATE_NOOP("Records", "Riadok"),     QT_TRANSLATE_NOOP("Records", "Zhrnutie")};
}

QByteArray journalCsv(const std::vector<JournalLine>& lines) {
    const auto join = [](const QStringList& fields) {
        return fields.join(u';') + QStringLiteral("\r\n");
    };
    QStringList headers;
    for (const QString& h : journalHeaders()) headers << csv::textField(h);
    headers << csv::textField(QStringLiteral("Podrobnosti"));
    QString out = join(headers);
    for (const JournalLine& l : lines) {
        out += join({QString::number(l.seq), csv::textField(l.local), csv::textField(l.user),
                     csv::textField(l.kind), csv::textField(l.file), QString::number(l.route),
                     QString::number(l.row), csv::textField(l.summary),
                     csv::textField(QString::fromUtf8(
                         QJsonDocument(l.details).toJson(QJsonDocument::Compact)))});
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

}  // namespace rad::records

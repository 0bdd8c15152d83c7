/*
 * Turns register rows into typed cells (empty, text or number) and builds the list's CSV from
 * those cells. It also gives the header texts with and without units, the row kinds, the pick-list
 * helpers and the test for whether a row belongs to this station. registerValue is the only place
 * where a column's value and type are chosen, and both registerCsv and the window's rows use it,
 * so the screen and the export always agree.
 */
#include "records/register_list.h"

#include "core/csv_field.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace rad::records {

namespace {

// An empty text becomes an Empty value, so a blank stored text is treated like a missing one.
RegisterValue text(const QString& t) {
    if (t.isEmpty()) return {};
    return {RegisterValue::Type::Text, t, 0};
}

// The text is the shortest one that reads back as the same double, and it always uses '.',
// whatever the locale: 12.0 gives "12" and 0.25 gives "0.25".
RegisterValue number(double n) {
    return {RegisterValue::Type::Number, QString::number(n, 'g', QLocale::FloatingPointShortest),
            n};
}

// A value cell as the store gives it: a double, a text, or null.
RegisterValue stored(const QVariant& value) {
    // Only a Double becomes a Number. Any other valid type, an integer included, is shown as its
    // toString text.
    if (!value.isValid() || value.isNull()) return {};
    if (value.typeId() == QMetaType::Double) return number(value.toDouble());
    return text(value.toString());
}

}  // namespace

QStringList registerHeaders() {
    return {QT_TRANSLATE_NOOP("Records", "Súbor"),
            QT_TRANSLATE_NOOP("Records", "Trasa"),
            QT_TRANSLATE_NOOP("Records", "Riadok"),
            QT_TRANSLATE_NOOP("Records", "Druh"),
            QT_TRANSLATE_NOOP("Records", "Kód vzorky"),
            QT_TRANSLATE_NOOP("Records", "Popis"),
            QT_TRANSLATE_NOOP("Records", "Komora"),
            QT_TRANSLATE_NOOP("Records", "Odber / uzavretie"),
            QT_TRANSLATE_NOOP("Records", "Cirkulácia / deemanácia"),
            QT_TRANSLATE_NOOP("Records", "Začiatok merania"),
            QT_TRANSLATE_NOOP("Records", "Impulzy pozadia"),
            QT_TRANSLATE_NOOP("Records", "Čas pozadia"),
            QT_TRANSLATE_NOOP("Records", "Impulzy vzorky"),
            QT_TRANSLATE_NOOP("Records", "Čas vzorky"),
            QT_TRANSLATE_NOOP("Records", "Aktivita"),
            QT_TRANSLATE_NOOP("Records", "Neistota"),
            QT_TRANSLATE_NOOP("Records", "NVA"),
            QT_TRANSLATE_NOOP("Records", "NDA"),
            QT_TRANSLATE_NOOP("Records", "Účinnosť")};
}

QStringList registerScreenHeaders() {
    QStringList headers = registerHeaders();
    // These entries replace headers by their RegisterColumn index, so registerHeaders must keep
    // the enum's order and have one entry per column (19).
    const std::pair<RegisterColumn, const char*> units[] = {
        {RegisterColumn::BackgroundTime, QT_TRANSLATE_NOOP("Records", "Čas pozadia [s]")},
        {RegisterColumn::SampleTime, QT_TRANSLATE_NOOP("Records", "Čas vzorky [s]")},
        {RegisterColumn::Activity, QT_TRANSLATE_NOOP("Records", "Aktivita [Bq/l]")},
        {RegisterColumn::Uncertainty, QT_TRANSLATE_NOOP("Records", "Neistota [Bq/l]")},
        {RegisterColumn::Nva, QT_TRANSLATE_NOOP("Records", "NVA [Bq/l]")},
        {RegisterColumn::Nda, QT_TRANSLATE_NOOP("Records", "NDA [Bq/l]")},
        {RegisterColumn::Efficiency, QT_TRANSLATE_NOOP("Records", "Účinnosť [1/(Bq·s)]")},
    };
    // fromUtf8 is used because the source texts contain non-ASCII letters, such as "·".
    for (const auto& [column, header] : units) headers[int(column)] = QString::fromUtf8(header);
    return headers;
}

QStringList registerRowKinds() {
    // The kinds of the results files' rows: background, sample, standard,
    // spectrum only, working-point check.
    return {QStringLiteral("POZ"), QStringLiteral("VZO"), QStringLiteral("UCI"),
            QStringLiteral("SPE"), QStringLiteral("PRB")};
}

// Example: known {"Komora A"} and more {" komora a ", "", "B"} give {"B", "Komora A"}. The known
// spelling wins because known is read first, and blanks are dropped.
QStringList pickList(const QStringList& known, const QStringList& more) {
    QStringList list;
    for (const QStringList* from : {&known, &more}) {
        for (const QString& entry : *from) {
            const QString text = entry.trimmed();
            if (!text.isEmpty() && !list.contains(text, Qt::CaseInsensitive)) list << text;
        }
    }
    // Two entries can never be equal ignoring case, so the order is fixed even though std::sort is
    // not stable.
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

// Returns the first entry that matches; a text with no matching entry comes back unchanged, still
// as typed.
QString pickListEntry(const QStringList& list, const QString& text) {
    for (const QString& entry : list) {
        if (QString::compare(entry, text, Qt::CaseInsensitive) == 0) return entry;
    }
    return text;
}

RegisterValue registerValue(const RegisterRow& r, RegisterColumn column) {
    switch (column) {
        case RegisterColumn::File:
            // On a server the rows of several stations meet; a path alone
            // would not say whose disk it is on.
            return text(r.station.isEmpty() ? r.file
                                            : QStringLiteral("%1: %2").arg(r.station, r.file));
        case RegisterColumn::Route:
            // Route and row are always numbers, zero included, so they never show as empty.
            return number(r.route);
        case RegisterColumn::Row:
            return number(r.row);
        case RegisterColumn::Kind:
            return text(r.kind);
        case RegisterColumn::SampleCode:
            return text(r.sampleCode);
        case RegisterColumn::Description:
            return text(r.description);
        case RegisterColumn::Chamber:
            return text(r.chamber);
        case RegisterColumn::Sampling:
            return text(r.sampling);
        case RegisterColumn::Circulation:
            return text(r.circulation);
        case RegisterColumn::Start:
            return text(r.start);
        case RegisterColumn::BackgroundCounts:
            return stored(r.backgroundCounts);
        case RegisterColumn::BackgroundTime:
            return stored(r.backgroundTime);
        case RegisterColumn::SampleCounts:
            return stored(r.sampleCounts);
        case RegisterColumn::SampleTime:
            return stored(r.sampleTime);
        case RegisterColumn::Activity:
            return stored(r.activity);
        case RegisterColumn::Uncertainty:
            return stored(r.uncertainty);
        case RegisterColumn::Nva:
            return stored(r.nva);
        case RegisterColumn::Nda:
            return stored(r.nda);
        case RegisterColumn::Efficiency:
            return stored(r.efficiency);
        // Count is not a column and falls through to an Empty value.
        case RegisterColumn::Count:
            break;
    }
    return {};
}

// With no rows, the output is the byte order mark and the header line only.
QByteArray registerCsv(const std::vector<RegisterRow>& rows, QChar decimalSeparator) {
    QStringList headers;
    for (const QString& h : registerHeaders()) headers << csv::textField(h);
    QString out = headers.join(u';') + QStringLiteral("\r\n");
    for (const RegisterRow& r : rows) {
        QStringList fields;
        for (int c = 0; c < int(RegisterColumn::Count); ++c) {
            const RegisterValue v = registerValue(r, RegisterColumn(c));
            // Numbers skip textField and stay unquoted, so a spreadsheet reads them as numbers.
            // With ',' as separator, "0.25" becomes "0,25".
            if (v.type == RegisterValue::Type::Number) {
                QString n = v.text;
                if (decimalSeparator != u'.') n.replace(u'.', decimalSeparator);
                fields << n;
            } else {
                fields << csv::textField(v.text);
            }
        }
        out += fields.join(u';') + QStringLiteral("\r\n");
    }
    // The three bytes are the UTF-8 byte order mark, placed before the text.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

bool isOwnRow(const RegisterRow& row, const QString& station) {
    // A row with no station counts as this station's row, whatever `station` is.
    return row.station.isEmpty() || row.station == station;
}

QString otherStationText(const RegisterRow& row) {
    return QCoreApplication::translate(
               "Records", "Riadok je zo stanice %1: jej súbor výsledkov je na inom počítači.")
        .arg(row.station);
}

}  // namespace rad::records

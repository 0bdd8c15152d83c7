/*
 * Turns journal rows into lines for a list window and for a CSV. journalLines reads each payload,
 * keeps only entries touching one route row when asked, and builds a summary sentence chosen by
 * the entry's kind. Every summary is built as a Said pair: the catalogue source text for the CSV
 * and its translation for the window. Both forms are filled from the same values, so they always
 * tell the same thing. valueChanges flattens old/new details into ValueChange items, and
 * journalCsv writes the lines under the headers, with the raw details as JSON.
 */
#include "records/journal_list.h"

#include "core/csv_field.h"
#include "records/journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <array>
#include <utility>

namespace rad::records {

namespace {

// Keeps the first 19 characters (date and time to the second) and turns the 'T' at index 10 into a
// blank; a shorter text keeps whatever it has.
QString localShown(const QString& iso) {
    // "2024-03-01T10:15:30.000" -> "2024-03-01 10:15:30"
    QString shown = iso.left(19);
    if (shown.size() > 10 && shown.at(10) == u'T') shown[10] = u' ';
    return shown;
}

// A missing route or row reads as 0.
RowRef rowRefOf(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    return {o.value(QLatin1String("route")).toInt(), o.value(QLatin1String("row")).toInt()};
}

// A missing key reads as an empty array, which names no row.
bool listsRow(const QJsonObject& details, const QString& key, const RowRef& row) {
    const QJsonArray rows = details.value(key).toArray();
    return std::any_of(rows.begin(), rows.end(),
                       [&row](const QJsonValue& v) { return rowRefOf(v) == row; });
}

// Arrays show as compact JSON and doubles in their shortest form, so 2.5 stays "2.5". An object
// gives an empty text here; appendLines descends into objects instead of calling this.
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

// Flattens nested objects into dotted keys, in each object's sorted key order:
// {"a":{"b":1},"c":true} gives "a.b: 1" and "c: true".
void appendLines(QStringList& out, const QString& prefix, const QJsonObject& object) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = prefix.isEmpty() ? it.key() : prefix + u'.' + it.key();
        if (it.value().isObject())
            appendLines(out, key, it.value().toObject());
        else
            out << key + QStringLiteral(": ") + scalarText(it.value());
    }
}

// A text of the catalogue (context "Records") in both forms at once: the
// source text for the CSV, the translation for the window.
struct Said {
    QString source;
    QString shown;
};

// For text that has no translation, such as a value or a number: both forms are the same.
Said plain(const QString& text) { return {text, text}; }

// %1..%9 of `pattern` filled in one pass, so that a value holding "%2" stays as it is.
QString fill(const QString& pattern, const QStringList& args) {
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Only one digit after '%' is read, so at most nine arguments. A '%' followed by 0, or by
        // a number beyond `args`, is copied as it stands. Example: filling "%1 → %2" with "a" and
        // "b" gives "a → b"; with "a" alone, the "%2" stays.
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1].isDigit()) {
            const int n = pattern[i + 1].digitValue();
            if (n >= 1 && n <= args.size()) {
                out += args[n - 1];
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// The source side is filled with the arguments' source texts and the translated side with their
// shown texts, so a nested Said stays in one language on each side. `text` must be a catalogue
// text of context Records for its translation to be found.
Said say(const char* text, const std::vector<Said>& args = {}) {
    QStringList source, shown;
    for (const Said& a : args) {
        source << a.source;
        shown << a.shown;
    }
    return {fill(QString::fromUtf8(text), source),
            fill(QCoreApplication::translate("Records", text), shown)};
}

Said join(const std::vector<Said>& parts, const QString& separator) {
    Said out;
    for (const Said& p : parts) {
        // A separator is added only once something has been added. An empty first part therefore
        // adds none, but an empty part after a non-empty one still gets one.
        if (!out.source.isEmpty() || !out.shown.isEmpty()) {
            out.source += separator;
            out.shown += separator;
        }
        out.source += p.source;
        out.shown += p.shown;
    }
    return out;
}

QString capitalised(QString text) {
    // Only the first character is raised; the rest is left as it is.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// A value as a person reads it: a number as its shortest text, nothing as "–".
QString valueText(const QJsonValue& value) {
    // A missing or null value shows as a dash, and strings are trimmed; anything else goes through
    // scalarText.
    if (value.isNull() || value.isUndefined()) return QStringLiteral("–");
    if (value.isString()) return value.toString().trimmed();
    return scalarText(value);
}

// The header stays as stored for the CSV; the window gets the Tables catalogue's translation.
Said columnSaid(const QString& header) { return {header, columnText(header)}; }

Said changesSaid(const std::vector<ValueChange>& changes) {
    std::vector<Said> parts;
    for (const ValueChange& c : changes) {
        // Each change reads "what: old → new", or just "old → new" when it names nothing.
        const QString change = c.oldText + QStringLiteral(" → ") + c.newText;
        parts.push_back(plain(c.what.isEmpty() ? change : c.what + QStringLiteral(": ") + change));
    }
    return join(parts, QStringLiteral("; "));
}

Said cellsSummary(const QJsonObject& details, const std::optional<RowRef>& only) {
    std::vector<Said> parts;
    // Counts the cells entryCells keeps, so with `only` it counts just that row's cells. This
    // count is always shown, even when it is zero.
    parts.push_back(say(QT_TRANSLATE_NOOP("Records", "zmenené bunky: %1"),
                        {plain(QString::number(entryCells(details, only).size()))}));
    const auto count = [&](const QString& key) {
        const QJsonArray rows = details.value(key).toArray();
        if (!only) return static_cast<qsizetype>(rows.size());
        return static_cast<qsizetype>(
            std::count_if(rows.begin(), rows.end(),
                          [&only](const QJsonValue& v) { return rowRefOf(v) == *only; }));
    };
    // Added and removed rows appear only when there are any; with `only`, just the entries naming
    // that route and row are counted.
    if (const qsizetype added = count(QStringLiteral("rowsAdded")))
        parts.push_back(say(QT_TRANSLATE_NOOP("Records", "pridané riadky: %1"),
                            {plain(QString::number(added))}));
    if (const qsizetype removed = count(QStringLiteral("rowsRemoved")))
        parts.push_back(say(QT_TRANSLATE_NOOP("Records", "odobraté riadky: %1"),
                            {plain(QString::number(removed))}));
    return join(parts, QStringLiteral(", "));
}

Said evaluationSummary(const QJsonObject& details) {
    std::vector<Said> columns;
    const QJsonValue written = details.value(QLatin1String("written"));
    // `written` is either an object whose keys are column headers, shown translated, or an array
    // of values, shown as they are.
    if (written.isObject()) {
        const QJsonObject o = written.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) columns.push_back(columnSaid(it.key()));
    } else {
        for (const QJsonValue& v : written.toArray()) columns.push_back(plain(valueText(v)));
    }
    const Said list = join(columns, QStringLiteral(", "));
    const QString kind = details.value(QLatin1String("kind")).toString();
    // Without a row kind, the sentence names only the written columns.
    if (kind.isEmpty()) return say(QT_TRANSLATE_NOOP("Records", "Zapísané: %1"), {list});
    return say(QT_TRANSLATE_NOOP("Records", "Vyhodnotený riadok %1; zapísané: %2"),
               {plain(kind), list});
}

Said runSummary(const QJsonObject& details) {
    std::vector<Said> routes;
    const QJsonObject o = details.value(QLatin1String("routes")).toObject();
    // Each route of the run in key order, with its row and kind; the measuring time comes after
    // all routes.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonObject r = it.value().toObject();
        routes.push_back(say(QT_TRANSLATE_NOOP("Records", "trasa %1, riadok %2 (%3)"),
                             {plain(it.key()), plain(valueText(r.value(QLatin1String("row")))),
                              plain(valueText(r.value(QLatin1String("kind"))))}));
    }
    std::vector<Said> parts{say(QT_TRANSLATE_NOOP("Records", "%1; čas merania %2 s"),
                                {join(routes, QStringLiteral("; ")),
                                 plain(valueText(details.value(QLatin1String("measuringTime"))))})};
    const QString end = details.value(QLatin1String("end")).toString();
    // A completed run, or one with no end recorded, adds nothing; an end the list does not know is
    // shown as stored.
    if (end == QLatin1String("stopped"))
        parts.push_back(say(QT_TRANSLATE_NOOP("Records", "zastavené")));
    else if (end == QLatin1String("failed"))
        parts.push_back(say(QT_TRANSLATE_NOOP("Records", "zlyhalo")));
    else if (end == QLatin1String("refused"))
        parts.push_back(say(QT_TRANSLATE_NOOP("Records", "odmietnuté")));
    else if (!end.isEmpty() && end != QLatin1String("completed"))
        parts.push_back(plain(end));
    return join(parts, QStringLiteral("; "));
}

Said calibrationSummary(const QJsonObject& details) {
    const Said chamber = plain(valueText(details.value(QLatin1String("chamber"))));
    const QString what = details.value(QLatin1String("what")).toString();
    // Only "efficiency" and "background" are told with their values. Those values are read from
    // the Efficiency or Background field of the old and new chamber objects. Any other `what`
    // gives a plain calibration sentence for the chamber.
    const QString field = what == QLatin1String("efficiency")   ? QStringLiteral("Efficiency")
                          : what == QLatin1String("background") ? QStringLiteral("Background")
                                                                : QString();
    if (field.isEmpty())
        return say(QT_TRANSLATE_NOOP("Records", "Komora %1: kalibrácia"), {chamber});
    const Said from = plain(valueText(details.value(QLatin1String("old")).toObject().value(field)));
    const Said to = plain(valueText(details.value(QLatin1String("new")).toObject().value(field)));
    if (field == QLatin1String("Efficiency"))
        return say(QT_TRANSLATE_NOOP("Records", "Komora %1: účinnosť %2 → %3"),
                   {chamber, from, to});
    return say(QT_TRANSLATE_NOOP("Records", "Komora %1: pozadie %2 → %3"), {chamber, from, to});
}

// The chambers a list of the registry's changes names.
Said chamberNames(const QJsonArray& list) {
    std::vector<Said> names;
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        const QJsonValue chamber = o.value(QLatin1String("chamber"));
        // Three shapes are handled: a rename with old and new, shown as "old → new"; a chamber
        // object, shown by its Name; or the chamber value itself.
        if (o.contains(QLatin1String("old")) && o.contains(QLatin1String("new")))
            names.push_back(plain(valueText(o.value(QLatin1String("old"))) + QStringLiteral(" → ") +
                                  valueText(o.value(QLatin1String("new")))));
        else if (chamber.isObject())
            names.push_back(plain(valueText(chamber.toObject().value(QLatin1String("Name")))));
        else
            names.push_back(plain(valueText(chamber)));
    }
    return join(names, QStringLiteral(", "));
}

Said chambersSummary(const QJsonObject& details) {
    std::vector<Said> parts;
    const QJsonObject count = details.value(QLatin1String("ChamberCount")).toObject();
    // ChamberCount is told only when it is a non-empty object; a missing or scalar value gives an
    // empty object here.
    if (!count.isEmpty())
        parts.push_back(say(QT_TRANSLATE_NOOP("Records", "počet komôr %1 → %2"),
                            {plain(valueText(count.value(QLatin1String("old")))),
                             plain(valueText(count.value(QLatin1String("new"))))}));
    const std::pair<const char*, const char*> lists[] = {
        {"added", QT_TRANSLATE_NOOP("Records", "pridané: %1")},
        {"removed", QT_TRANSLATE_NOOP("Records", "odobraté: %1")},
        {"renamed", QT_TRANSLATE_NOOP("Records", "premenované: %1")},
        {"changed", QT_TRANSLATE_NOOP("Records", "zmenené: %1")},
    };
    // Each list is told only when it is not empty, always in the fixed order added, removed,
    // renamed, changed.
    for (const auto& [key, text] : lists) {
        const QJsonArray list = details.value(QLatin1String(key)).toArray();
        if (!list.isEmpty()) parts.push_back(say(text, {chamberNames(list)}));
    }
    return join(parts, QStringLiteral("; "));
}

Said settingsSummary(const QJsonObject& details) {
    std::vector<Said> parts;
    if (const std::vector<ValueChange> changes = valueChanges(details); !changes.empty())
        parts.push_back(changesSaid(changes));
    // Keys starting with "password" whose object says changed: true are told by the rest of the
    // key. mid(8) drops the eight letters of "password", so "passwordAdmin" gives "Admin".
    for (auto it = details.begin(); it != details.end(); ++it) {
        // A password is never journaled, only that it changed.
        if (it.key().startsWith(QLatin1String("password")) &&
            it.value().toObject().value(QLatin1String("changed")).toBool())
            parts.push_back(
                say(QT_TRANSLATE_NOOP("Records", "heslo %1 zmenené"), {plain(it.key().mid(8))}));
    }
    return join(parts, QStringLiteral("; "));
}

Said plateauSummary(const QJsonObject& details) {
    // An entry with a working point is one route's plateau result; any other is a saved plateau
    // file, told by its measuring time.
    if (details.contains(QLatin1String("workingPoint"))) {
        std::vector<Said> parts{
            say(QT_TRANSLATE_NOOP("Records", "Trasa %1: pracovný bod %2 V"),
                {plain(valueText(details.value(QLatin1String("route")))),
                 plain(valueText(details.value(QLatin1String("workingPoint"))))})};
        const QJsonObject hv = details.value(QLatin1String("highVoltage")).toObject();
        // The high voltage is told only when old and new differ; a missing highVoltage leaves both
        // undefined and so adds nothing.
        if (hv.value(QLatin1String("old")) != hv.value(QLatin1String("new")))
            parts.push_back(say(QT_TRANSLATE_NOOP("Records", "vysoké napätie %1 → %2 V"),
                                {plain(valueText(hv.value(QLatin1String("old")))),
                                 plain(valueText(hv.value(QLatin1String("new"))))}));
        return join(parts, QStringLiteral("; "));
    }
    return say(QT_TRANSLATE_NOOP("Records", "Súbor plató uložený; čas merania %1 s"),
               {plain(valueText(details.value(QLatin1String("measuringTime"))))});
}

// A field of a sample, customer or person as the reception's forms name it;
// a key the list does not know stays as it is stored.
Said fieldSaid(const QString& key) {
    static constexpr std::array<std::pair<const char*, const char*>, 24> kWords{{
        {"Customer", QT_TRANSLATE_NOOP("Records", "Zákazník")},
        {"Reference", QT_TRANSLATE_NOOP("Records", "Označenie zákazníka")},
        {"Point", QT_TRANSLATE_NOOP("Records", "Miesto odberu")},
        {"Sampled", QT_TRANSLATE_NOOP("Records", "Odobratá")},
        {"SampledBy", QT_TRANSLATE_NOOP("Records", "Odobral")},
        {"Received", QT_TRANSLATE_NOOP("Records", "Prijatá")},
        {"ReceivedBy", QT_TRANSLATE_NOOP("Records", "Prijal")},
        {"Condition", QT_TRANSLATE_NOOP("Records", "Stav pri príjme")},
        {"Volume", QT_TRANSLATE_NOOP("Records", "Objem [l]")},
        {"Container", QT_TRANSLATE_NOOP("Records", "Vzorkovnica")},
        {"Determination", QT_TRANSLATE_NOOP("Records", "Stanovenie")},
        {"Note", QT_TRANSLATE_NOOP("Records", "Poznámka")},
        {"State", QT_TRANSLATE_NOOP("Records", "Stav")},
        {"Reason", QT_TRANSLATE_NOOP("Records", "Dôvod")},
        {"Station", QT_TRANSLATE_NOOP("Records", "Stanica")},
        {"Name", QT_TRANSLATE_NOOP("Records", "Názov")},
        {"Address", QT_TRANSLATE_NOOP("Records", "Adresa")},
        {"Contact", QT_TRANSLATE_NOOP("Records", "Kontaktná osoba")},
        {"Email", QT_TRANSLATE_NOOP("Records", "E-mail")},
        {"Phone", QT_TRANSLATE_NOOP("Records", "Telefón")},
        {"Function", QT_TRANSLATE_NOOP("Records", "Funkcia")},
        {"Users", QT_TRANSLATE_NOOP("Records", "Používatelia systému")},
        {"Certificate", QT_TRANSLATE_NOOP("Records", "Certifikát (SHA-256)")},
        {"Authorisations", QT_TRANSLATE_NOOP("Records", "Oprávnenia")},
    }};
    // A linear search over the pairs; a match gives the catalogue text in both forms.
    for (const auto& [stored, word] : kWords)
        if (key == QLatin1String(stored)) return say(word);
    return plain(key);
}

// The fields of an "Old"/"New" pair that differ, as "Field: old → new".
Said objectChanges(const QJsonObject& details) {
    const QJsonObject before = details.value(QLatin1String("Old")).toObject();
    const QJsonObject after = details.value(QLatin1String("New")).toObject();
    std::vector<Said> parts;
    // Only the keys of New are walked, so a field present only in Old is not told. Each differing
    // field gives "Field: old → new": the field's name differs per form, the values are the same
    // in both, and a missing old value shows as the dash.
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QJsonValue was = before.value(it.key());
        if (was == it.value()) continue;
        const Said field = fieldSaid(it.key());
        const QString change =
            QStringLiteral(": ") + valueText(was) + QStringLiteral(" → ") + valueText(it.value());
        parts.push_back({field.source + change, field.shown + change});
    }
    return join(parts, QStringLiteral("; "));
}

// A field of the New object as valueText shows it, the dash when it is missing.
QString newField(const QJsonObject& details, const char* key) {
    return valueText(details.value(QLatin1String("New")).toObject().value(QLatin1String(key)));
}

// A sample's state as the entry stores it ("received", ...), in the words the
// reception window uses; a name the list does not know stays as it is.
Said sampleStateSaid(const QString& name) {
    static constexpr std::array<std::pair<const char*, const char*>, 6> kWords{{
        {"received", QT_TRANSLATE_NOOP("Records", "prijatá")},
        {"in work", QT_TRANSLATE_NOOP("Records", "v práci")},
        {"evaluated", QT_TRANSLATE_NOOP("Records", "vyhodnotená")},
        {"reported", QT_TRANSLATE_NOOP("Records", "v protokole")},
        {"rejected", QT_TRANSLATE_NOOP("Records", "odmietnutá")},
        {"cancelled", QT_TRANSLATE_NOOP("Records", "zrušená")},
    }};
    for (const auto& [stored, word] : kWords)
        if (name == QLatin1String(stored)) return say(word);
    return plain(name);
}

Said sampleSummary(const QJsonObject& details) {
    const Said id = plain(valueText(details.value(QLatin1String("Sample"))));
    const QString change = details.value(QLatin1String("Change")).toString();
    // The Change field picks the sentence: "add", "reject", "cancel" and "state" each have their
    // own, and anything else lists the changed fields.
    if (change == QLatin1String("add"))
        return say(
            QT_TRANSLATE_NOOP("Records", "Vzorka %1 prijatá (%2, %3)"),
            {id, plain(newField(details, "Determination")), plain(newField(details, "Point"))});
    if (change == QLatin1String("reject"))
        return say(QT_TRANSLATE_NOOP("Records", "Vzorka %1 odmietnutá: %2"),
                   {id, plain(newField(details, "Reason"))});
    if (change == QLatin1String("cancel"))
        return say(QT_TRANSLATE_NOOP("Records", "Vzorka %1 zrušená: %2"),
                   {id, plain(newField(details, "Reason"))});
    // Both states are put in the reception's words, the old one taken from Old.State and the new
    // one from New.State.
    if (change == QLatin1String("state"))
        return say(
            QT_TRANSLATE_NOOP("Records", "Vzorka %1: stav %2 → %3"),
            {id,
             sampleStateSaid(valueText(
                 details.value(QLatin1String("Old")).toObject().value(QLatin1String("State")))),
             sampleStateSaid(newField(details, "State"))});
    return say(QT_TRANSLATE_NOOP("Records", "Vzorka %1: %2"), {id, objectChanges(details)});
}

Said customerSummary(const QJsonObject& details) {
    const Said id = plain(valueText(details.value(QLatin1String("Customer"))));
    // An added customer is told by its new Name; any other change is told by the fields that
    // differ.
    if (details.value(QLatin1String("Change")).toString() == QLatin1String("add"))
        return say(QT_TRANSLATE_NOOP("Records", "Zákazník %1 pridaný: %2"),
                   {id, plain(newField(details, "Name"))});
    return say(QT_TRANSLATE_NOOP("Records", "Zákazník %1: %2"), {id, objectChanges(details)});
}

Said personnelSummary(const QJsonObject& details) {
    const Said id = plain(valueText(details.value(QLatin1String("Person"))));
    // As for customers: an added person is told by the new Name, any other change by its differing
    // fields.
    if (details.value(QLatin1String("Change")).toString() == QLatin1String("add"))
        return say(QT_TRANSLATE_NOOP("Records", "Osoba %1 pridaná do personálu: %2"),
                   {id, plain(newField(details, "Name"))});
    return say(QT_TRANSLATE_NOOP("Records", "Osoba %1: %2"), {id, objectChanges(details)});
}

// "draft", "reviewed", "issued", "withdrawn" as the reports list shows them.
Said reportStateSaid(const QString& name) {
    static constexpr std::array<std::pair<const char*, const char*>, 4> kWords{{
        {"draft", QT_TRANSLATE_NOOP("Records", "koncept")},
        {"reviewed", QT_TRANSLATE_NOOP("Records", "skontrolovaný")},
        {"issued", QT_TRANSLATE_NOOP("Records", "vydaný")},
        {"withdrawn", QT_TRANSLATE_NOOP("Records", "stiahnutý")},
    }};
    for (const auto& [stored, word] : kWords)
        if (name == QLatin1String(stored)) return say(word);
    return plain(name);
}

Said reportSummary(const QJsonObject& details) {
    const Said id = plain(valueText(details.value(QLatin1String("Report"))));
    QStringList samples;
    // An element of Samples that is not a string becomes an empty text through toString.
    for (const QJsonValue& v : details.value(QLatin1String("Samples")).toArray())
        samples << v.toString();
    std::vector<Said> parts{
        say(QT_TRANSLATE_NOOP("Records", "Protokol %1: %2 (vzorky %3)"),
            {id, reportStateSaid(details.value(QLatin1String("State")).toString()),
             plain(samples.join(QStringLiteral(", ")))})};
    // An amendment names the report it replaces, a withdrawal the one that
    // replaced it, and both why.
    if (const QString other = details.value(QLatin1String("Replaces")).toString(); !other.isEmpty())
        parts.push_back(say(QT_TRANSLATE_NOOP("Records", "nahrádza %1"), {plain(other)}));
    if (const QString other = details.value(QLatin1String("ReplacedBy")).toString();
        !other.isEmpty())
        parts.push_back(say(QT_TRANSLATE_NOOP("Records", "nahradený %1"), {plain(other)}));
    // Each of Replaces, ReplacedBy and Reason is told only when it holds text, in that order.
    if (const QString reason = details.value(QLatin1String("Reason")).toString(); !reason.isEmpty())
        parts.push_back(say(QT_TRANSLATE_NOOP("Records", "dôvod: %1"), {plain(reason)}));
    return join(parts, QStringLiteral("; "));
}

// Whatever else an entry holds: its changed values, else the names of its details.
Said otherSummary(const QJsonObject& details) {
    // Changed values come first; failing those, the details' key names; with no details at all, an
    // empty summary.
    if (const std::vector<ValueChange> changes = valueChanges(details); !changes.empty())
        return changesSaid(changes);
    if (details.isEmpty()) return {};
    return say(QT_TRANSLATE_NOOP("Records", "Podrobnosti: %1"),
               {plain(details.keys().join(QStringLiteral(", ")))});
}

// The summary is a sentence about the entry; the CSV keeps it in the
// programs' own texts, the window shows it in its language.
Said summaryOf(const QString& kind, const QJsonObject& details, const std::optional<RowRef>& only) {
    // Save and outside-change entries are summarised by their cells, never by the switch below.
    if (listsCells(kind)) return cellsSummary(details, only);
    Said said;
    // A kind name the list does not know is treated as OutsideChange, which lands in default and
    // leaves the summary empty.
    switch (kindFromName(kind).value_or(EntryKind::OutsideChange)) {
        case EntryKind::Evaluation:
            said = evaluationSummary(details);
            break;
        case EntryKind::Run:
            said = runSummary(details);
            break;
        case EntryKind::Calibration:
            said = calibrationSummary(details);
            break;
        case EntryKind::Chambers:
            said = chambersSummary(details);
            break;
        case EntryKind::Settings:
            said = settingsSummary(details);
            break;
        case EntryKind::Plateau:
            said = plateauSummary(details);
            break;
        case EntryKind::Sample:
            said = sampleSummary(details);
            break;
        case EntryKind::Customer:
            said = customerSummary(details);
            break;
        case EntryKind::Personnel:
            said = personnelSummary(details);
            break;
        case EntryKind::Report:
            said = reportSummary(details);
            break;
        default:
            break;
    }
    // Any kind whose summary came out empty in the source form falls back to otherSummary.
    if (said.source.isEmpty()) said = otherSummary(details);
    return {capitalised(said.source), capitalised(said.shown)};
}

void appendValueChanges(std::vector<ValueChange>& out, const QString& prefix,
                        const QJsonObject& object) {
    const auto path = [&prefix](const QString& key) {
        return prefix.isEmpty() ? key : prefix + u'.' + key;
    };
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isObject()) {
            const QJsonObject o = it.value().toObject();
            // An object holding both old and new, where old is not itself an object, is one
            // change. Any other object is walked with its key added to the path, so
            // {"hv":{"old":1,"new":2}} gives "hv: 1 → 2".
            if (o.contains(QLatin1String("old")) && o.contains(QLatin1String("new")) &&
                !o.value(QLatin1String("old")).isObject()) {
                out.push_back({path(it.key()), valueText(o.value(QLatin1String("old"))),
                               valueText(o.value(QLatin1String("new")))});
            } else {
                appendValueChanges(out, path(it.key()), o);
            }
        } else if (it.value().isArray()) {
            // A list of changed things (chambers): each by its name.
            for (const QJsonValue& v : it.value().toArray()) {
                // Elements that are not objects are skipped. Each element is named by its chamber
                // text, or else its number. Those two keys are removed before the rest is walked
                // under that name, so an element of "changed" with chamber "A" and gain old 1, new
                // 2 gives "changed.A.gain: 1 → 2".
                if (!v.isObject()) continue;
                const QJsonObject o = v.toObject();
                const QString name = o.value(QLatin1String("chamber")).isString()
                                         ? o.value(QLatin1String("chamber")).toString().trimmed()
                                         : valueText(o.value(QLatin1String("number")));
                QJsonObject inner = o;
                inner.remove(QLatin1String("chamber"));
                inner.remove(QLatin1String("number"));
                appendValueChanges(out, path(name), inner);
            }
        }
    }
}

}  // namespace

QStringList entryKindNames() {
    QStringList names;
    // The twelve kinds, in the enum's order.
    for (EntryKind kind :
         {EntryKind::Save, EntryKind::Evaluation, EntryKind::Run, EntryKind::Calibration,
          EntryKind::Chambers, EntryKind::Settings, EntryKind::Plateau, EntryKind::OutsideChange,
          EntryKind::Sample, EntryKind::Customer, EntryKind::Personnel, EntryKind::Report})
        names << kindName(kind);
    return names;
}

QString entryKindText(const QString& kind) {
    // An unknown name becomes EntryKind(-1), which matches no case, and so comes back as it was
    // given.
    switch (kindFromName(kind).value_or(EntryKind(-1))) {
        case EntryKind::Save:
            return QCoreApplication::translate("Records", "Uloženie");
        case EntryKind::Evaluation:
            return QCoreApplication::translate("Records", "Vyhodnotenie");
        case EntryKind::Run:
            return QCoreApplication::translate("Records", "Meranie");
        case EntryKind::Calibration:
            return QCoreApplication::translate("Records", "Kalibrácia");
        case EntryKind::Chambers:
            return QCoreApplication::translate("Records", "Komory");
        case EntryKind::Settings:
            return QCoreApplication::translate("Records", "Nastavenie");
        case EntryKind::Plateau:
            return QCoreApplication::translate("Records", "Plató");
        case EntryKind::OutsideChange:
            return QCoreApplication::translate("Records", "Zmena mimo programu");
        case EntryKind::Sample:
            return QCoreApplication::translate("Records", "Vzorka");
        case EntryKind::Customer:
            return QCoreApplication::translate("Records", "Zákazník");
        case EntryKind::Personnel:
            return QCoreApplication::translate("Records", "Personál");
        case EntryKind::Report:
            return QCoreApplication::translate("Records", "Protokol");
    }
    return kind;
}

QString columnText(const QString& header) {
    // The route tables' headers are translated where the tables show them;
    // the files (and so the records) keep some with a trailing blank.
    for (const QString& source : {header, header + QLatin1Char(' ')}) {
        const QByteArray key = source.toUtf8();
        const QString shown = QCoreApplication::translate("Tables", key.constData());
        if (shown != source) return shown.trimmed();
    }
    return header;
}

std::vector<ValueChange> valueChanges(const QJsonObject& details) {
    std::vector<ValueChange> out;
    const QJsonValue before = details.value(QLatin1String("old"));
    const QJsonValue after = details.value(QLatin1String("new"));
    // When both old and new are objects, each key of either side is listed once: old's keys first,
    // then new's extra ones. A side missing a key shows the dash.
    if (before.isObject() && after.isObject()) {
        // A calibration: the chamber's fields before and after.
        const QJsonObject a = before.toObject();
        const QJsonObject b = after.toObject();
        QStringList keys = a.keys();
        for (const QString& k : b.keys())
            if (!keys.contains(k)) keys << k;
        for (const QString& k : keys)
            out.push_back({k, valueText(a.value(k)), valueText(b.value(k))});
        return out;
    }
    // Both present but not both objects: one change, named by the entry's "setting" key, which is
    // empty when the entry has none.
    if (!before.isUndefined() && !after.isUndefined()) {
        // One value named by the entry itself.
        out.push_back({details.value(QLatin1String("setting")).toString(), valueText(before),
                       valueText(after)});
        return out;
    }
    // With neither form at the top, the old/new pairs nested anywhere in the details are
    // collected.
    appendValueChanges(out, {}, details);
    return out;
}

bool listsValues(const QString& kind) {
    return kind == kindName(EntryKind::Calibration) || kind == kindName(EntryKind::Settings);
}

QString journalFileFilter(const QString& home, const QString& text) {
    // A filter without a slash is a bare name and stays as typed. One with a slash is resolved
    // against `home` into the absolute, cleaned form the journal stores files in.
    if (text.isEmpty() || !text.contains(u'/')) return text;
    return QDir::cleanPath(QFileInfo(QDir(home).filePath(text)).absoluteFilePath());
}

bool listsCells(const QString& kind) {
    return kind == kindName(EntryKind::Save) || kind == kindName(EntryKind::OutsideChange);
}

std::vector<CellChange> entryCells(const QJsonObject& details, const std::optional<RowRef>& only) {
    std::vector<CellChange> cells;
    // Missing fields read as 0 or empty. With `only`, cells of other rows are dropped after they
    // are read.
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
        // A payload that cannot be read has no route or row, so it is left out whenever the list
        // is limited to one row.
        if (!payload) {
            // A payload that is no longer an object still has its place in the list.
            const Said unreadable = say(QT_TRANSLATE_NOOP("Records", "nečitateľný záznam"));
            line.summary = unreadable.shown;
            line.summarySource = unreadable.source;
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
        // With `only`, an entry is kept when its subject is that route and row. It is also kept
        // when it is a cell-listing kind whose cells, added rows or removed rows touch that row.
        if (only) {
            const bool about = RowRef{line.route, line.row} == *only;
            const bool touched = listsCells(line.kind) &&
                                 (!entryCells(line.details, only).empty() ||
                                  listsRow(line.details, QStringLiteral("rowsAdded"), *only) ||
                                  listsRow(line.details, QStringLiteral("rowsRemoved"), *only));
            if (!about && !touched) continue;
        }
        // The summary is limited to `only` too, so its cell and row counts are for that row alone.
        const Said summary = summaryOf(line.kind, line.details, only);
        line.summary = summary.shown;
        line.summarySource = summary.source;
        lines.push_back(std::move(line));
    }
    return lines;
}

QStringList journalHeaders() {
    // Eight column titles, marked for the catalogue but returned as their source texts; journalCsv
    // writes them as they are.
    return {QT_TRANSLATE_NOOP("Records", "Poradie"),    QT_TRANSLATE_NOOP("Records", "Miestny čas"),
            QT_TRANSLATE_NOOP("Records", "Používateľ"), QT_TRANSLATE_NOOP("Records", "Druh"),
            QT_TRANSLATE_NOOP("Records", "Súbor"),      QT_TRANSLATE_NOOP("Records", "Trasa"),
            QT_TRANSLATE_NOOP("Records", "Riadok"),     QT_TRANSLATE_NOOP("Records", "Zhrnutie")};
}

QByteArray journalCsv(const std::vector<JournalLine>& lines) {
    const auto join = [](const QStringList& fields) {
        // Fields are joined by ';' and each line ends in CR LF.
        return fields.join(u';') + QStringLiteral("\r\n");
    };
    QStringList headers;
    for (const QString& h : journalHeaders()) headers << csv::textField(h);
    headers << csv::textField(QStringLiteral("Podrobnosti"));  // file header, not translated
    QString out = join(headers);
    for (const JournalLine& l : lines) {
        // The CSV takes the summary's source form, not the shown one, and puts the details as
        // compact JSON in the last column. The seq, route and row go in as plain numbers; every
        // other field goes through csv::textField.
        out += join({QString::number(l.seq), csv::textField(l.local), csv::textField(l.user),
                     csv::textField(l.kind), csv::textField(l.file), QString::number(l.route),
                     QString::number(l.row), csv::textField(l.summarySource),
                     csv::textField(QString::fromUtf8(
                         QJsonDocument(l.details).toJson(QJsonDocument::Compact)))});
    }
    // The three bytes in front are the UTF-8 byte order mark, followed by the text as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

}  // namespace rad::records

/*
 * Reads zaznamy.cfg of a program folder into RecordsSettings. readRecordsSettings loads the file's
 * bytes and hands them to parseRecordsSettings, which checks the file line by line and stops at
 * the first problem, giving its line number and an English and a Slovak text. Once every line is
 * accepted, the store key chooses between two cases: the SQLite default, which takes no server
 * keys, or a PostgreSQL server, whose keys are checked and gathered into ServerSettings.
 * sampleIdFormatProblem checks the sample ID format, and sampleIdFormat gives the default when the
 * file leaves it out.
 */
#include "records/records_config.h"

#include "core/file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace rad::records {

namespace {

// Built once, on the first call. "password" is not in this list: parseRecordsSettings refuses it
// with a message of its own before this list is consulted.
const QStringList& knownKeys() {
    static const QStringList keys = {
        QStringLiteral("store"),   QStringLiteral("host"),    QStringLiteral("port"),
        QStringLiteral("dbname"),  QStringLiteral("user"),    QStringLiteral("station"),
        QStringLiteral("sslmode"), QStringLiteral("journal"), QStringLiteral("sample_id")};
    return keys;
}

// The values allowed for sslmode. The same list fills the message when the file gives another
// value.
const QStringList& sslModes() {
    static const QStringList modes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                      QStringLiteral("prefer"),    QStringLiteral("require"),
                                      QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

// Every problem ends the parse, so the settings returned beside it stay at their defaults: no
// server and no sample ID format.
RecordsSettingsRead problem(int line, const QString& english, const QString& slovak) {
    RecordsSettingsRead read;
    read.problem = RecordsSettingsProblem{line, english, slovak};
    return read;
}

// A value that goes into libpq's connection string as it stands: no blanks,
// quotes or backslashes that could add a parameter of their own.
bool plainValue(const QString& value) {
    // Refused are any blank (QChar::isSpace), ', ", \, = and ;. For example "db one" or "a=b"
    // fails, while "db_one" passes.
    for (const QChar c : value) {
        if (c.isSpace() || c == u'\'' || c == u'"' || c == u'\\' || c == u'=' || c == u';')
            return false;
    }
    return true;
}

}  // namespace

QString recordsSettingsFileName() { return QStringLiteral("zaznamy.cfg"); }

QString RecordsSettingsProblem::message() const {
    return line > 0 ? QStringLiteral("%1, line %2: %3")
                          .arg(recordsSettingsFileName())
                          .arg(line)
                          .arg(text)
                    : QStringLiteral("%1: %2").arg(recordsSettingsFileName(), text);
}

QString RecordsSettingsProblem::slovakMessage() const {
    return line > 0 ? QCoreApplication::translate("Records", "%1, riadok %2: %3")
                          .arg(recordsSettingsFileName())
                          .arg(line)
                          .arg(slovakText)
                    : QStringLiteral("%1: %2").arg(recordsSettingsFileName(), slovakText);
}

// Takes 1 to 32 signs, and only ASCII letters and digits count as letters here, so a name with an
// accented letter is refused. The length is counted in UTF-16 units.
bool isStationName(const QString& name) {
    if (name.isEmpty() || name.size() > 32) return false;
    for (const QChar c : name) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                             (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.';
        if (!allowed) return false;
    }
    return true;
}

RecordsSettingsRead parseRecordsSettings(const QByteArray& bytes) {
    QMap<QString, QString> values;
    QMap<QString, int> lineOf;
    // Splitting on \n alone still reads CRLF files, because trimmed() removes the \r left at the
    // end of each line.
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // A # anywhere starts a comment, so no value can hold #. A blank or comment-only line is
        // skipped but still counted, which keeps the reported numbers equal to the file's own line
        // numbers.
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        const int number = i + 1;
        // Only the first = splits the line, so any later = stays in the value, where plainValue
        // refuses it.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return problem(
                number, QStringLiteral("\"%1\" is not of the form key = value").arg(line),
                QCoreApplication::translate("Records", "„%1“ nemá tvar kľúč = hodnota").arg(line));
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // This check comes before the known-key check, so a password line gets its own advice and
        // not "unknown key".
        if (key == QLatin1String("password"))
            return problem(
                number,
                QStringLiteral("a password does not belong here; use ~/.pgpass, peer "
                               "authentication or a client certificate"),
                QCoreApplication::translate("Records",
                                            "heslo sem nepatrí; použite ~/.pgpass, overenie "
                                            "používateľa systému alebo certifikát"));
        if (!knownKeys().contains(key))
            return problem(number, QStringLiteral("unknown key \"%1\"").arg(key),
                           QCoreApplication::translate("Records", "neznámy kľúč „%1“").arg(key));
        // A repeated key is refused at its second line; it never overrides the first.
        if (values.contains(key))
            return problem(
                number, QStringLiteral("%1 is given more than once").arg(key),
                QCoreApplication::translate("Records", "kľúč %1 je zadaný viackrát").arg(key));
        if (value.isEmpty())
            return problem(number, QStringLiteral("%1 has no value").arg(key),
                           QCoreApplication::translate("Records", "kľúč %1 nemá hodnotu").arg(key));
        if (!plainValue(value))
            return problem(number,
                           QStringLiteral("%1 = %2 holds a blank, a quote or a sign of its own")
                               .arg(key, value),
                           QCoreApplication::translate(
                               "Records", "%1 = %2 obsahuje medzeru, úvodzovky alebo znak = ;")
                               .arg(key, value));
        // The records' own note that the folder's journal has begun (store_loss.h).
        if (key == QLatin1String("journal") && value != QLatin1String("kept"))
            return problem(number, QStringLiteral("journal can only be kept"),
                           QCoreApplication::translate("Records",
                                                       "kľúč journal môže mať len "
                                                       "hodnotu kept"));
        // lineOf keeps the line of each key, so the checks after the loop, which see all keys at
        // once, can still name the line at fault.
        values.insert(key, value);
        lineOf.insert(key, number);
    }

    RecordsSettingsRead read;
    // An absent store key means sqlite. The sample ID format is checked before the store value
    // itself is checked, with server true only for store = postgresql.
    const QString store = values.value(QStringLiteral("store"), QStringLiteral("sqlite"));
    read.settings.sampleIdFormat = values.value(QStringLiteral("sample_id"));
    if (values.contains(QStringLiteral("sample_id"))) {
        if (const auto bad = sampleIdFormatProblem(read.settings.sampleIdFormat,
                                                   store == QLatin1String("postgresql")))
            return problem(lineOf.value(QStringLiteral("sample_id")), bad->text, bad->slovakText);
    }
    if (store == QLatin1String("sqlite")) {
        const QStringList serverKeys = values.keys();
        for (const QString& key : serverKeys) {
            if (key != QLatin1String("store") && key != QLatin1String("journal") &&
                key != QLatin1String("sample_id"))
                return problem(
                    lineOf.value(key), QStringLiteral("%1 belongs to store = postgresql").arg(key),
                    QCoreApplication::translate("Records", "kľúč %1 patrí k store = postgresql")
                        .arg(key));
        }
        return read;
    }
    // An unknown store value is reported at the store line, and only after the sample_id check has
    // passed.
    if (store != QLatin1String("postgresql"))
        return problem(lineOf.value(QStringLiteral("store")),
                       QStringLiteral("store must be sqlite or postgresql, not \"%1\"").arg(store),
                       QCoreApplication::translate(
                           "Records", "store musí byť sqlite alebo postgresql, nie „%1“")
                           .arg(store));

    ServerSettings server;
    if (values.contains(QStringLiteral("station")) &&
        !isStationName(values.value(QStringLiteral("station"))))
        return problem(
            lineOf.value(QStringLiteral("station")),
            QStringLiteral("station must be 1 to 32 letters, digits, '-', '_' or '.'"),
            QCoreApplication::translate(
                "Records", "station musí mať 1 až 32 písmen, číslic, '-', '_' alebo '.'"));
    if (values.contains(QStringLiteral("port"))) {
        bool ok = false;
        // toInt fails on anything that is not wholly a number, so "5432x" is refused just like 0
        // or 70000. When the key is absent the port stays 5432.
        const int port = values.value(QStringLiteral("port")).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return problem(
                lineOf.value(QStringLiteral("port")),
                QStringLiteral("port must be a number from 1 to 65535"),
                QCoreApplication::translate("Records", "port musí byť číslo od 1 do 65535"));
        server.port = port;
    }
    if (values.contains(QStringLiteral("sslmode"))) {
        server.sslmode = values.value(QStringLiteral("sslmode"));
        if (!sslModes().contains(server.sslmode))
            return problem(lineOf.value(QStringLiteral("sslmode")),
                           QStringLiteral("sslmode must be one of %1")
                               .arg(sslModes().join(QStringLiteral(", "))),
                           QCoreApplication::translate("Records", "sslmode musí byť jedno z: %1")
                               .arg(sslModes().join(QStringLiteral(", "))));
    }
    // Checked only after every given value has passed, so a missing key is found only in a file
    // whose other lines are all valid.
    for (const char* required : {"host", "dbname", "user", "station"}) {
        if (!values.contains(QLatin1String(required)))
            return problem(
                0, QStringLiteral("store = postgresql needs %1").arg(QLatin1String(required)),
                QCoreApplication::translate("Records", "store = postgresql potrebuje kľúč %1")
                    .arg(QLatin1String(required)));
    }
    server.host = values.value(QStringLiteral("host"));
    server.dbname = values.value(QStringLiteral("dbname"));
    server.user = values.value(QStringLiteral("user"));
    server.station = values.value(QStringLiteral("station"));
    read.settings.server = server;
    return read;
}

// Example: with a server and no sample_id the format is {station}-{yyyy}-{nnnn}, and without a
// server it is {yyyy}-{nnnn}. A format given in the file is returned as it stands.
QString sampleIdFormat(const RecordsSettings& settings) {
    if (!settings.sampleIdFormat.isEmpty()) return settings.sampleIdFormat;
    return settings.server ? QStringLiteral("{station}-{yyyy}-{nnnn}")
                           : QStringLiteral("{yyyy}-{nnnn}");
}

std::optional<SampleIdFormatProblem> sampleIdFormatProblem(const QString& format, bool server) {
    static const QStringList placeholders = {QStringLiteral("{station}"), QStringLiteral("{yyyy}"),
                                             QStringLiteral("{nnnn}")};
    // The placeholders are removed first, and only what is left is checked sign by sign. For
    // {yyyy}/{nnnn} the rest is "/", which passes; {year}-{nnnn} leaves "{year}-", whose braces
    // are refused.
    QString rest = format;
    for (const QString& p : placeholders) rest.replace(p, QString());
    for (const QChar c : rest) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                             (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'.' ||
                             c == u'/';
        if (!allowed)
            return SampleIdFormatProblem{
                QStringLiteral("sample_id knows only {station}, {yyyy} and {nnnn} between "
                               "letters, digits and - _ . /"),
                QCoreApplication::translate("Records",
                                            "sample_id pozná len {station}, {yyyy} a {nnnn} medzi "
                                            "písmenami, číslicami a - _ . /")};
    }
    // The checks run in this order, and the first that fails is the problem returned. An empty
    // format passes the sign check and fails here.
    if (!format.contains(QLatin1String("{nnnn}")))
        return SampleIdFormatProblem{
            QStringLiteral("sample_id needs {nnnn}, the number within the year"),
            QCoreApplication::translate("Records",
                                        "sample_id potrebuje {nnnn}, poradové číslo v roku")};
    if (!format.contains(QLatin1String("{yyyy}")))
        return SampleIdFormatProblem{
            QStringLiteral("sample_id needs {yyyy}: the numbers start again every year"),
            QCoreApplication::translate("Records",
                                        "sample_id potrebuje {yyyy}: čísla sa každý rok začínajú "
                                        "znova")};
    // {station} works both ways: a server requires it, and without a server it is refused.
    if (server && !format.contains(QLatin1String("{station}")))
        return SampleIdFormatProblem{
            QStringLiteral("sample_id needs {station} when the records go to a server: the IDs "
                           "of two stations would collide"),
            QCoreApplication::translate("Records",
                                        "sample_id potrebuje {station}, keď sa záznamy vedú na "
                                        "serveri: čísla vzoriek dvoch staníc by sa zhodovali")};
    if (!server && format.contains(QLatin1String("{station}")))
        return SampleIdFormatProblem{
            QStringLiteral("sample_id takes {station} only with store = postgresql and a station"),
            QCoreApplication::translate("Records",
                                        "sample_id môže obsahovať {station} len pri store = "
                                        "postgresql so stanicou")};
    return std::nullopt;
}

RecordsSettingsRead readRecordsSettings(const QString& folder) {
    const QString path = QDir(folder).filePath(recordsSettingsFileName());
    // An absent file is not a problem: the default read means the folder's SQLite store with the
    // default sample ID format.
    if (!QFileInfo::exists(path)) return {};
    const Result<QByteArray> bytes = fileio::readAll(path);
    if (!bytes)
        return problem(0, QStringLiteral("cannot be read (%1)").arg(bytes.error().message),
                       QCoreApplication::translate("Records", "súbor nemožno načítať (%1)")
                           .arg(bytes.error().message));
    return parseRecordsSettings(bytes.value());
}

}  // namespace rad::records

#include "core/path_builder.h"

namespace rad::paths {

QString refusedMessage(const QString& name) {
    return QStringLiteral("Názov \"%1\" nemožno použiť ako názov súboru (obsahuje /, \\, .. "
                          "alebo riadiaci znak). Nič nebolo zapísané.")
        .arg(name);
}

Status checkName(const QString& name) {
    bool bad = name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F || c.category() == QChar::Other_Control) {
            bad = true;
            break;
        }
    }
    if (bad) return Error{refusedMessage(name)};
    return Ok{};
}

Result<QString> build(const QString& folder, const QString& name, const QString& extension) {
    const Status check = checkName(name);
    if (!check) return check.error();
    return folder + QLatin1Char('/') + name + extension;
}

}  // namespace rad::paths

/*
 * Turns a JsonValue tree into indented UTF-8 text. toText starts a recursive write at depth 0, and
 * write dispatches on the held alternative: scalars go to quoted, single and real, while
 * containers are laid out here. Objects put each member on its own line, indented two spaces per
 * depth. Arrays stay on one line, separated by ", ", unless an item is itself an array or object;
 * then every item gets its own line. No state is kept between calls, and each toText builds a
 * fresh buffer.
 */
#include "json_writer.h"

#include <charconv>
#include <cmath>

namespace rad::json {

namespace {

constexpr int kIndent = 2;

bool isContainer(const JsonValue& v) { return v.asArray() || v.asObject(); }

// One container item is enough to make the whole array multiline: [1, [2]] prints each of its two
// items on its own line.
bool holdsContainer(const JsonValue::Array& items) {
    for (const JsonValue& item : items) {
        if (isContainer(item)) return true;
    }
    return false;
}

// Indentation is depth times kIndent spaces, so depth 2 gives 4 spaces after the line break.
void newline(QByteArray& out, int depth) {
    out.append('\n');
    out.append(QByteArray(depth * kIndent, ' '));
}

void write(QByteArray& out, const JsonValue& v, int depth) {
    if (v.isNull()) {
        out.append("null");
    } else if (const bool* b = v.asBoolean()) {
        out.append(*b ? "true" : "false");
    } else if (const std::int64_t* i = v.asInteger()) {
        out.append(QByteArray::number(qlonglong(*i)));
    } else if (const float* f = v.asSingle()) {
        out.append(single(*f));
    } else if (const double* d = v.asReal()) {
        out.append(real(*d));
    } else if (const QString* s = v.asString()) {
        out.append(quoted(*s));
    } else if (const JsonValue::Array* items = v.asArray()) {
        // Empty containers print as [] or {} and return early, so no closing newline or
        // indentation is written for them.
        if (items->empty()) {
            out.append("[]");
            return;
        }
        const bool multiline = holdsContainer(*items);
        out.append('[');
        for (size_t k = 0; k < items->size(); ++k) {
            // In multiline mode the comma ends the line and the newline comes next; otherwise
            // items read [1, 2, 3].
            if (k > 0) out.append(multiline ? "," : ", ");
            if (multiline) newline(out, depth + 1);
            write(out, (*items)[k], depth + 1);
        }
        // The closing bracket goes back to the parent's depth, so it lines up with the line that
        // opened the array.
        if (multiline) newline(out, depth);
        out.append(']');
    } else if (const JsonValue::Object* members = v.asObject()) {
        if (members->empty()) {
            out.append("{}");
            return;
        }
        out.append('{');
        for (size_t k = 0; k < members->size(); ++k) {
            // Objects are multiline whenever they have members: {"a": 1} at depth 0 prints as "{",
            // then "  \"a\": 1", then "}".
            if (k > 0) out.append(',');
            newline(out, depth + 1);
            out.append(quoted((*members)[k].key));
            out.append(": ");
            write(out, (*members)[k].value, depth + 1);
        }
        newline(out, depth);
        out.append('}');
    }
}

}  // namespace

QByteArray toText(const JsonValue& value) {
    QByteArray out;
    write(out, value, 0);
    return out;
}

QByteArray quoted(const QString& text) {
    static const char kHex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out.append('"');
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.append('\\');
            out.append(c);
        } else if (u < 0x20) {
            out.append("\\u00");
            out.append(kHex[u >> 4]);
            out.append(kHex[u & 0xF]);
        } else {
            out.append(c);
        }
    }
    out.append('"');
    return out;
}

QByteArray single(float value) {
    if (std::isnan(value)) return QByteArrayLiteral("\"NaN\"");
    if (std::isinf(value)) {
        return value > 0 ? QByteArrayLiteral("\"Infinity\"") : QByteArrayLiteral("\"-Infinity\"");
    }
    // to_chars, unlike printf, ignores the process locale: a Slovak locale
    // would otherwise turn the point into a comma.
    char buffer[32];
    // General format with precision 9 picks fixed or exponent notation the way %.9g does, and 32
    // bytes hold the longest such text.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    return QByteArray(buffer, result.ptr - buffer);
}

QByteArray real(double value) {
    if (std::isnan(value)) return QByteArrayLiteral("\"NaN\"");
    if (std::isinf(value)) {
        return value > 0 ? QByteArrayLiteral("\"Infinity\"") : QByteArrayLiteral("\"-Infinity\"");
    }
    char buffer[32];
    // Without a format argument, to_chars writes the shortest text that parses back to the same
    // double, so 0.1 prints as 0.1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

}  // namespace rad::json

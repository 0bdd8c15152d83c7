#pragma once

// A JSON value as radtool builds it: objects keep their members in the order
// they were added, because a dump lists fields in the order of the file, and
// single-precision numbers stay single so that they print with the digits a
// float has (see json_writer.h).

#include <QString>

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace rad {

class JsonValue {
public:
    struct Member;
    using Array = std::vector<JsonValue>;
    using Object = std::vector<Member>;

    // null
    JsonValue() = default;

    static JsonValue boolean(bool value) { return JsonValue(Data(value)); }
    static JsonValue integer(std::int64_t value) { return JsonValue(Data(value)); }
    static JsonValue single(float value) { return JsonValue(Data(value)); }
    // A double-precision number, written with the digits that give it back.
    static JsonValue real(double value) { return JsonValue(Data(value)); }
    static JsonValue string(QString value) { return JsonValue(Data(std::move(value))); }
    // A fixed-width text of a binary file without the blanks that pad it.
    static JsonValue fixedText(QString value) {
        qsizetype end = value.size();
        while (end > 0 && value.at(end - 1) == u' ') --end;
        value.truncate(end);
        return string(std::move(value));
    }
    static JsonValue array(Array items = {}) { return JsonValue(Data(std::move(items))); }
    static JsonValue object(Object members = {}) { return JsonValue(Data(std::move(members))); }

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    const bool* asBoolean() const { return std::get_if<bool>(&data_); }
    const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&data_); }
    const float* asSingle() const { return std::get_if<float>(&data_); }
    const double* asReal() const { return std::get_if<double>(&data_); }
    const QString* asString() const { return std::get_if<QString>(&data_); }
    const Array* asArray() const { return std::get_if<Array>(&data_); }
    const Object* asObject() const { return std::get_if<Object>(&data_); }

    // Appends to an array or an object; does nothing to any other value.
    void append(JsonValue item);
    void insert(QString key, JsonValue value);

private:
    using Data =
        std::variant<std::monostate, bool, std::int64_t, float, double, QString, Array, Object>;
    explicit JsonValue(Data data) : data_(std::move(data)) {}

    Data data_;
};

struct JsonValue::Member {
    QString key;
    JsonValue value;
};

inline void JsonValue::append(JsonValue item) {
    if (auto* items = std::get_if<Array>(&data_)) items->push_back(std::move(item));
}

inline void JsonValue::insert(QString key, JsonValue value) {
    if (auto* members = std::get_if<Object>(&data_)) {
        members->push_back({std::move(key), std::move(value)});
    }
}

}  // namespace rad

#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace rad {

// The reason an operation failed, in words a person can read.
struct Error {
    QString message;
};

// A value or the reason there is none. Errors travel as values; no exception
// crosses a subsystem boundary.
template <typename T>
class Result {
public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(data_); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(data_); }
    T& value() & { return std::get<T>(data_); }
    T&& value() && { return std::get<T>(std::move(data_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<Error>(data_); }

private:
    std::variant<T, Error> data_;
};

// Success without a value.
struct Ok {};
using Status = Result<Ok>;

}  // namespace rad

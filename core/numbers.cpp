#include "core/numbers.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace rad::num {

namespace {

// ---------------------------------------------------------------------------
// Decimal digits of a double

// A non-negative decimal number: value = 0.d1d2...dn × 10^pointPos, that is
// `pointPos` digits stand before the decimal point (zeros are implied when
// pointPos is negative or larger than the digit count).
struct Decimal {
    std::string digits;  // no leading zero unless the number is zero ("")
    int pointPos = 0;
    bool negative = false;

    bool isZero() const { return digits.empty(); }
};

// The magnitude of `value` to `significant` digits, correctly rounded from its
// binary value. Fifteen digits are what a double reliably holds: rounding a
// shown value from them makes 0.125 and 1.005 behave as the decimals they were
// typed as, not as their binary neighbours just below.
Decimal toDecimal(double value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    // buf is "d.ddddde±xx"
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    const int exponent = std::atoi(p + 1);
    const auto last = digits.find_last_not_of('0');
    if (last == std::string::npos) return d;  // zero
    digits.erase(last + 1);
    d.digits = digits;
    d.pointPos = exponent + 1;
    return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero.
void roundToDigits(Decimal& d, int keep) {
    if (d.isZero() || keep >= int(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.erase(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    const auto last = d.digits.find_last_not_of('0');
    d.digits.erase(last == std::string::npos ? 0 : last + 1);
}

// The digits of `d` with the indices [from, to), where index 0 is its first
// significant digit and index pointPos the first one after the point; zeros
// stand where `d` has no digit.
std::string digitRange(const Decimal& d, int from, int to) {
    std::string out;
    for (int i = from; i < to; ++i) {
        out += (i >= 0 && i < int(d.digits.size())) ? d.digits[size_t(i)] : '0';
    }
    return out;
}

QString nonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

// ---------------------------------------------------------------------------
// Picture formats

struct Picture {
    int intPositions = 0;  // "0" and "#" before the point
    int intZeros = 0;      // "0" before the point: digits always shown
    int decimals = 0;      // "0" and "#" after the point
    int decimalZeros = 0;  // "0" after the point: decimals always shown
    bool scientific = false;
    bool exponentAlwaysSigned = true;  // "E+" rather than "E-"
    int exponentDigits = 0;
};

Picture readPicture(QStringView text) {
    Picture p;
    bool afterPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == u'E' || c == u'e') && i + 1 < text.size() &&
            (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            p.scientific = true;
            p.exponentAlwaysSigned = text[i + 1] == u'+';
            for (qsizetype j = i + 2; j < text.size(); ++j) {
                if (text[j] == u'0' || text[j] == u'#') ++p.exponentDigits;
            }
            break;
        }
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u'0' || c == u'#') {
            const bool zero = c == u'0';
            if (afterPoint) {
                ++p.decimals;
                if (zero) p.decimalZeros = p.decimals;  // a "0" after "#" still shows up to itself
            } else {
                ++p.intPositions;
                if (zero) ++p.intZeros;
            }
        }
    }
    return p;
}

// Integer digits padded to the picture's zeros, then the decimals with the
// optional ones trimmed; no point when no decimal is left.
QString layOut(std::string intDigits, std::string decimals, const Picture& p, QChar separator) {
    intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
    if (int(intDigits.size()) < p.intZeros) {
        intDigits.insert(0, size_t(p.intZeros) - intDigits.size(), '0');
    }
    while (int(decimals.size()) > p.decimalZeros && decimals.back() == '0') decimals.pop_back();
    QString out = QString::fromLatin1(intDigits.data(), qsizetype(intDigits.size()));
    if (!decimals.empty()) {
        out += separator;
        out += QString::fromLatin1(decimals.data(), qsizetype(decimals.size()));
    }
    return out;
}

QString formatFixed(double value, const Picture& p, QChar separator) {
    Decimal d = toDecimal(value, 15);
    roundToDigits(d, d.pointPos + p.decimals);
    const std::string intDigits = d.pointPos > 0 ? digitRange(d, 0, d.pointPos) : std::string();
    const std::string decimals = digitRange(d, d.pointPos, d.pointPos + p.decimals);
    const QString body = layOut(intDigits, decimals, p, separator);
    return (d.negative && !d.isZero() ? QStringLiteral("-") : QString()) + body;
}

QString formatScientific(double value, const Picture& p, QChar separator) {
    const int intPositions = std::max(1, p.intPositions);
    Decimal d = toDecimal(value, 15);
    roundToDigits(d, intPositions + p.decimals);
    const int exponent = d.isZero() ? 0 : d.pointPos - intPositions;
    const std::string intDigits = digitRange(d, 0, intPositions);
    const std::string decimals = digitRange(d, intPositions, intPositions + p.decimals);
    QString out = d.negative && !d.isZero() ? QStringLiteral("-") : QString();
    out += layOut(intDigits, decimals, p, separator);
    out += u'E';
    if (exponent < 0) {
        out += u'-';
    } else if (p.exponentAlwaysSigned) {
        out += u'+';
    }
    out += QString::number(std::abs(exponent)).rightJustified(p.exponentDigits, u'0');
    return out;
}

// ---------------------------------------------------------------------------
// Number reading

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Parses the longest leading number of `text`, skipping blanks and tabs
// wherever they stand. With `commaIsPoint` a comma counts as the point.
double scanNumber(QStringView text, bool commaIsPoint) {
    enum class State { Start, Integer, Fraction, ExponentStart, ExponentSign, Exponent };
    State state = State::Start;
    bool negative = false;
    std::string intDigits, fracDigits;
    bool exponentNegative = false;
    long long exponent = 0;  // saturated: the magnitude is decided below anyway
    bool haveExponent = false;

    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (isBlank(c)) continue;
        if (commaIsPoint && c == u',') c = u'.';
        const bool digit = isDigit(c);
        const bool point = c == u'.';
        const bool sign = c == u'+' || c == u'-';
        const bool e = c == u'E' || c == u'e';
        bool taken = true;
        switch (state) {
            case State::Start:
                if (sign) {
                    negative = c == u'-';
                    state = State::Integer;
                } else if (digit) {
                    intDigits += char(c.unicode());
                    state = State::Integer;
                } else if (point) {
                    state = State::Fraction;
                } else {
                    taken = false;
                }
                break;
            case State::Integer:
            case State::Fraction:
                if (digit) {
                    (state == State::Integer ? intDigits : fracDigits) += char(c.unicode());
                } else if (point && state == State::Integer) {
                    state = State::Fraction;
                } else if (e && !(intDigits.empty() && fracDigits.empty())) {
                    state = State::ExponentStart;
                } else {
                    taken = false;
                }
                break;
            case State::ExponentStart:
                if (sign) {
                    exponentNegative = c == u'-';
                    state = State::ExponentSign;
                    break;
                }
                [[fallthrough]];
            case State::ExponentSign:
            case State::Exponent:
                if (digit) {
                    exponent = std::min(exponent * 10 + (c.unicode() - u'0'), 1'000'000'000LL);
                    haveExponent = true;
                    state = State::Exponent;
                } else {
                    taken = false;
                }
                break;
        }
        if (!taken) break;
    }
    // An "E" without digits after it is not part of the number.
    if (!haveExponent) exponent = 0;
    if (exponentNegative) exponent = -exponent;

    intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
    const auto lastFrac = fracDigits.find_last_not_of('0');
    fracDigits.erase(lastFrac == std::string::npos ? 0 : lastFrac + 1);
    if (intDigits.empty() && fracDigits.empty()) return negative ? -0.0 : 0.0;

    // Decimal order of magnitude of the first significant digit, to tell an
    // overflow from an underflow when the value leaves the range of a double.
    const long long order = (intDigits.empty() ? -(long long)(fracDigits.find_first_not_of('0') + 1)
                                               : (long long)intDigits.size() - 1) +
                            exponent;
    std::string number = intDigits.empty() ? std::string("0") : intDigits;
    if (!fracDigits.empty()) number += '.' + fracDigits;
    number += 'e' + std::to_string(exponent);

    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

// The whole text is one decimal number: blanks and tabs around it, a sign,
// digits with at most one "." or ",", an optional exponent with digits.
bool isPlainDecimal(QStringView text) {
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isBlank(text[i])) ++i;
    while (end > i && isBlank(text[end - 1])) --end;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) ++i;
    int digits = 0;
    bool separator = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            ++digits;
        } else if ((c == u'.' || c == u',') && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < end && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) ++i;
        int exponentDigits = 0;
        while (i < end && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) return false;
    }
    return i == end;
}

constexpr double kLargestCount = 4294967295.0;
constexpr double kLargestTime = 2147483647.0;

Result<std::int32_t> roundToRange(double value, double low, double high) {
    const double rounded = roundHalfEven(value);
    if (std::isnan(rounded) || rounded < low || rounded > high) {
        return Error{describe(CalcError::Overflow)};
    }
    return std::int32_t(rounded);
}

}  // namespace

QString formatPicture(double value, QStringView picture, QChar decimalSeparator) {
    if (!std::isfinite(value)) return nonFinite(value);
    const Picture p = readPicture(picture);
    return p.scientific ? formatScientific(value, p, decimalSeparator)
                        : formatFixed(value, p, decimalSeparator);
}

QString formatGeneral(float value, QChar decimalSeparator) {
    if (!std::isfinite(value)) return nonFinite(value);
    Decimal d = toDecimal(double(value), 7);
    if (d.isZero()) return QStringLiteral("0");
    const int exponent = d.pointPos - 1;
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    const auto text = [](const std::string& s) {
        return QString::fromLatin1(s.data(), qsizetype(s.size()));
    };
    if (exponent >= -5 && exponent < 7) {
        const std::string intDigits = d.pointPos > 0 ? digitRange(d, 0, d.pointPos) : "0";
        const int decimals = std::max(0, int(d.digits.size()) - d.pointPos);
        QString out = sign + text(intDigits);
        if (decimals > 0)
            out += decimalSeparator + text(digitRange(d, d.pointPos, int(d.digits.size())));
        return out;
    }
    QString out = sign + QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) out += decimalSeparator + text(d.digits.substr(1));
    out += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    out += QString::number(std::abs(exponent)).rightJustified(2, u'0');
    return out;
}

void commaToDot(QString& text) { text.replace(u',', u'.'); }

double readNumber(QStringView text) { return scanNumber(text, true); }

double readLeadingNumber(QStringView text) { return scanNumber(text, false); }

float parseDecimal(QString& text) {
    commaToDot(text);
    return float(readNumber(text));
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below;  // exact: both lie on the same binary grid
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

QString describe(CalcError error) {
    switch (error) {
        case CalcError::Overflow:
            return QCoreApplication::translate("Core", "Pretečenie");
        case CalcError::DivisionByZero:
            return QCoreApplication::translate("Core", "Delenie nulou");
        case CalcError::TypeMismatch:
            return QCoreApplication::translate("Core", "Nesúlad typov");
        case CalcError::InvalidArgument:
            return QCoreApplication::translate("Core", "Neplatné volanie procedúry alebo argument");
    }
    return QString();
}

QString describe(NumberFault fault) {
    switch (fault) {
        case NumberFault::NotANumber:
            return QCoreApplication::translate("Core", "nie je číslo");
        case NumberFault::NotWhole:
            return QCoreApplication::translate("Core", "nie je celé číslo");
        case NumberFault::OutOfRange:
            return QCoreApplication::translate("Core", "je mimo rozsahu");
        case NumberFault::NotPositive:
            return QCoreApplication::translate("Core", "nie je kladné číslo");
        case NumberFault::BelowOneSecond:
            return QCoreApplication::translate("Core", "je kratší ako 1 s");
    }
    return QString();
}

PlainNumber readPlainNumber(QStringView text, NumberKind kind) {
    const auto fault = [](NumberFault f) { return PlainNumber{0, f}; };
    if (!isPlainDecimal(text)) return fault(NumberFault::NotANumber);
    // On a text of that form the reading rule takes all of it.
    const double value = readNumber(text);
    if (!std::isfinite(value)) return fault(NumberFault::OutOfRange);
    switch (kind) {
        case NumberKind::Decimal:
            return PlainNumber{value, std::nullopt};
        case NumberKind::Positive:
            if (!(value > 0)) return fault(NumberFault::NotPositive);
            return PlainNumber{value, std::nullopt};
        case NumberKind::Count:
            if (value < 0 || value > kLargestCount) return fault(NumberFault::OutOfRange);
            if (value != std::floor(value)) return fault(NumberFault::NotWhole);
            return PlainNumber{value == 0 ? 0.0 : value, std::nullopt};
        case NumberKind::Time: {
            // "1e-9" is a time, only not one the row can be counted for.
            if (!(value > 0)) return fault(NumberFault::NotPositive);
            const double seconds = roundHalfEven(value);
            if (seconds < 1) return fault(NumberFault::BelowOneSecond);
            if (seconds > kLargestTime) return fault(NumberFault::OutOfRange);
            return PlainNumber{seconds, std::nullopt};
        }
    }
    return fault(NumberFault::NotANumber);
}

Result<std::int16_t> roundToInt16(double value) {
    const auto r = roundToRange(value, -32768.0, 32767.0);
    if (!r) return r.error();
    return std::int16_t(r.value());
}

Result<std::int32_t> roundToInt32(double value) {
    return roundToRange(value, -2147483648.0, 2147483647.0);
}

PairText splitPair(const QString& text) {
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) return PairText{text, QString(), false};
    return PairText{text.left(slash), text.mid(slash + 1), true};
}

float totalMeasuringTime(const QString& text) {
    const PairText pair = splitPair(text);
    if (!pair.hasSlash) return float(readNumber(pair.first));
    return float(readNumber(pair.first) * readNumber(pair.second));
}

}  // namespace rad::num

#pragma once

// The analyser's commands: the bytes of each and the length of the reply it
// waits for. Every command starts with "U" (0x55); the data bytes carry a
// 16-bit value, high byte first.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace rad {

namespace analyser {
inline constexpr std::int16_t kSync = 0;           // "U"; any byte answers
inline constexpr std::int16_t kVoltage1 = 1;       // "UL" hi lo; answered "UL"
inline constexpr std::int16_t kVoltage2 = 2;       // "UP" hi lo; answered "UP"
inline constexpr std::int16_t kMeasuringTime = 3;  // "UT" hi lo; answered "UT"
inline constexpr std::int16_t kStart = 5;          // "US" 0 0; "US", later a 1026-byte block
inline constexpr std::int16_t kStop = 6;           // "UH" 0 0; a 1028-byte block
inline constexpr std::int16_t kSendData = 7;       // "UR" 0 0; a 1027-byte block

// The block that ends a started measurement.
inline constexpr int kMeasurementBlockLength = 1026;
}  // namespace analyser

struct CommandFrame {
    QByteArray bytes;
    int expectedLength = 0;
};

// The frame of a command code; nothing for a code the analyser does not know.
// The data bytes are taken modulo 256.
std::optional<CommandFrame> buildCommand(std::int16_t code, std::int16_t hi, std::int16_t lo);

}  // namespace rad

/*
 * Implements the save-placement command. It checks that the first operand names one of the two
 * programs and that the next five parse as integers. It then builds a Placement from them and
 * writes it with SavePlacementFile into the program folder, which is --home or else the current
 * directory. Any failure prints one radtool line on the error stream and returns kExitError.
 */
#include "placement_command.h"

#include "core/placement_file.h"
#include "core/variant.h"

#include <QDir>

#include <array>

namespace rad {

int runSavePlacement(const CommandLine& line, Operator&, std::ostream&, std::ostream& err) {
    const auto fail = [&err](const QString& text) {
        writeTextLine(err, QStringLiteral("radtool: ") + text);
        return kExitError;
    };
    const QString& program = line.operands.at(0);
    if (program != QLatin1String("zelvan") && program != QLatin1String("morvik"))
        return fail(QStringLiteral("save-placement takes zelvan or morvik"));
    std::array<int, 5> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool ok = false;
        // Operand i+1 fills value i, so operands 1 to 5 become STATE, TOP, LEFT, WIDTH and HEIGHT
        // in that order; an operand such as "abc" fails toInt and ends the command before anything
        // is written.
        values[i] = line.operands.at(qsizetype(i) + 1).toInt(&ok);
        if (!ok) return fail(QStringLiteral("save-placement takes five whole numbers"));
    }
    const Variant& variant = program == QLatin1String("morvik") ? morvikVariant() : zelvanVariant();
    const QString path =
        QDir(line.home.value_or(QDir::currentPath())).filePath(variant.placementFileName);
    const Placement placement{values[0], values[1], values[2], values[3], values[4]};
    if (const Status saved = SavePlacementFile(path, placement); !saved)
        return fail(QStringLiteral("cannot write %1 (%2)").arg(path, saved.error().message));
    return kExitOk;
}

}  // namespace rad

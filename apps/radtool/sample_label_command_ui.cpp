/*
 * Parses "sample label" arguments into one sample ID and one output path, then writes that
 * sample's label. The path is checked first, then the label content is looked up, then it is
 * written. Each failing step prints its message and exits 1. A malformed command line exits 2
 * through usage.
 */
#include "sample_label_command_ui.h"

#include "cli.h"
#include "output/label_print_ui.h"
#include "samples_command.h"

#include <QDir>

namespace rad {

namespace {

constexpr int kExitRefused = 1;

void writeError(std::ostream& err, const QString& text) {
    writeTextLine(err, QStringLiteral("radtool: ") + text);
}

int usage(std::ostream& err) {
    writeError(err,
               QStringLiteral("usage: radtool [--home DIR] sample label ID -o FILE.pdf|FILE.png"));
    return kExitError;
}

}  // namespace

int runSampleLabelCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                          std::ostream& err) {
    QString id;
    QString output;
    // -o or --output takes the next argument; any other word starting with a dash is rejected.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
            // A trailing -o with no value, or a second -o, is a bad command line.
            if (i + 1 >= arguments.size() || !output.isEmpty()) return usage(err);
            output = arguments.at(++i);
        } else if (a.startsWith(QLatin1Char('-')) || !id.isEmpty()) {
            return usage(err);
        } else {
            id = a;
        }
    }
    if (id.isEmpty() || output.isEmpty()) return usage(err);
    // A relative FILE is taken from the --home folder, as every command takes it.
    const QString path = QDir(home).filePath(output);
    // The suffix is checked before the sample is looked up, so a bad output name is refused
    // without reading the folder.
    if (const Status accepted = checkSampleLabelPath(path); !accepted) {
        writeError(err, accepted.error().message);
        return kExitRefused;
    }
    const Result<samples::LabelContent> label = sampleLabelContent(home, id, err);
    if (!label) {
        writeError(err, label.error().message);
        return kExitRefused;
    }
    if (const Status written = writeSampleLabel(*label, path); !written) {
        writeError(err, written.error().message);
        return kExitRefused;
    }
    // Prints the label's own id with the full path that was written.
    writeJsonLine(out, {{QLatin1String("Id"), label->id}, {QLatin1String("File"), path}});
    return kExitOk;
}

}  // namespace rad

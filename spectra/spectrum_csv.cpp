/*
 * Builds one route's spectrum as semicolon-separated text and writes it to a file the operator
 * picks. spectrumCsv reads the counts and measuring time from the context's ProgramState, and the
 * source file and regions in force from SpectrumViews. appendLine passes every field through
 * csvField and ends the line, and sumOver gives each region's integral. ExportSpectrumCsv asks for
 * a path, confirms an overwrite, then hands the finished bytes to an atomic write and shows any
 * failure.
 */
#include "spectra/spectrum_csv.h"

#include "core/context.h"
#include "core/csv_field.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "spectra/spectra_texts.h"
#include "spectra/spectrum_views.h"

#include <QCoreApplication>
#include <QStringList>

namespace rad {

namespace {

// Quoting each field keeps a file name holding ";" or a quote from splitting the line; CR LF
// follows every line, the last one included.
void appendLine(QString& out, const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields) quoted.append(csvField(f));
    out += quoted.join(QLatin1Char(';'));
    out += QStringLiteral("\r\n");
}

std::int64_t sumOver(const ProgramState& s, const RoiRange& r, int route) {
    std::int64_t sum = 0;
    // The bounds clip the region to channels 1..256, so a slot of 0..300 sums 1..256; a reversed
    // range such as 50..40 sums nothing and gives 0. The 64-bit sum is written unclamped.
    for (int i = std::max(1, r.from); i <= std::min(kSpectrumChannels, r.to); ++i)
        sum += s.Spectrum[size_t(i)][route];
    return sum;
}

}  // namespace

QString csvField(const QString& text) { return csv::textField(text); }

QByteArray spectrumCsv(const Context& ctx, const SpectrumViews& views, int route) {
    const ProgramState& s = ctx.state;
    QString out;
    appendLine(
        out, {QStringLiteral("Súbor"), views.view(route).sourceFile});  // file text, not translated
    appendLine(out,
               {QStringLiteral("Trasa"), QString::number(route)});  // file text, not translated
    // The time uses the context's decimal separator; a decimal comma stays inside one field
    // because ";" divides the fields.
    appendLine(out, {QStringLiteral("Čas merania [s]"),             // file text, not translated
                     num::formatGeneral(s.SpectrumTime, ctx.decimalSeparator)});
    // Each slot in force is summed over this route's counts, whichever view set it.
    for (const RoiRange& r : views.roisInForce()) {
        appendLine(out, {QStringLiteral("ROI"), QString::number(r.from), QString::number(r.to),
                         QString::number(sumOver(s, r, route))});
    }
    appendLine(out, {QStringLiteral("channel"), QStringLiteral("counts")});
    for (int i = 1; i <= kSpectrumChannels; ++i)
        appendLine(out, {QString::number(i), QString::number(s.Spectrum[size_t(i)][route])});
    // The UTF-8 byte order mark goes first so that a spreadsheet reads the Slovak labels as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

bool ExportSpectrumCsv(Context& ctx, const SpectrumViews& views, int route) {
    const QString path = ctx.op.chooseFile({.mode = FileDialogMode::Save,
                                            .title = spectra_text::kExportTitle(),
                                            .folder = ctx.path(QStringLiteral("DATA")),
                                            .filter = spectra_text::kExportFilter()});
    // No path chosen: nothing is written and false is returned.
    if (path.isEmpty()) return false;
    if (fileio::fileExists(path)) {
        const Answer answer = ctx.op.message({.text = spectra_text::kOverwrite(),
                                              .title = spectra_text::kOverwriteTitle(),
                                              .icon = Icon::Question,
                                              .buttons = Buttons::YesNo});
        // Any answer but Yes leaves the existing file as it was.
        if (answer != Answer::Yes) return false;
    }
    // The whole text is built before the write starts; a failed Status carries the error whose
    // message is appended to the warning text.
    const Status written = fileio::writeAtomically(path, spectrumCsv(ctx, views, route));
    if (!written) {
        ctx.op.message({.text = spectra_text::kExportFailed() + written.error().message,
                        .title = spectra_text::kWarningTitle(),
                        .icon = Icon::Exclamation});
        return false;
    }
    return true;
}

}  // namespace rad

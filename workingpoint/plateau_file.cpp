/*
 * Saves the working-point grid to a plateau file and loads one back into the view and table.
 * Saving copies the grid's text into the table, serialises it with both high voltages, the
 * measuring time and the current date, writes it through fileio::writeAtomically, and journals the
 * write with a SHA-256 of the bytes. Loading checks the size and the values before anything shown
 * is touched. Both keep the busy indicator on during the work and turn it off on every path, on
 * failure through reportError.
 */
#include "workingpoint/plateau_file.h"

#include "core/context.h"
#include "core/date_text.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "records/context_records.h"
#include "workingpoint/plateau_display.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace rad {

namespace {

void reportError(Context& ctx, const QString& path, const QString& reason) {
    // The busy indicator is cleared before the error message is shown, so it does not stay on
    // while the message is displayed.
    ctx.op.setBusy(false);
    ctx.op.message({plateauFileErrorText(path, reason),
                    QCoreApplication::translate("WorkingPoint", "Chyba"), Icon::Critical});
}

}  // namespace

QString plateauFileErrorText(const QString& path, const QString& reason) {
    return QCoreApplication::translate("WorkingPoint", "Nastala chyba pri čítaní/zápise súboru") +
           path + QStringLiteral("\r(") + reason + QStringLiteral(")");
}

Status SavePlateauFile(Context& ctx, PlateauView& view, PlateauTable& table, const QString& path,
                       std::int16_t measuringTime) {
    ctx.op.setBusy(true);
    // Edits typed into the grid reach the file only through this copy into the table.
    takeGridIntoTable(view, table);
    const ProgramState& s = ctx.state;
    const QByteArray data = buildPlateauFile(table, s.HighVoltage1, measuringTime, s.HighVoltage2,
                                             dates::formatPlateau(ctx.clock.localNow()));
    const Status written = fileio::writeAtomically(path, data);
    if (!written) {
        // The context counts failed writes, and the view and table keep the grid's values.
        ++ctx.failedSaves;
        reportError(ctx, path, written.error().message);
        return written;
    }
    ctx.op.setBusy(false);
    // A measured plateau: the file as written, and the voltages it was measured at.
    journalChange(ctx, records::EntryKind::Plateau,
                  {QDir::cleanPath(QFileInfo(path).absoluteFilePath()), 0, 0},
                  {{QLatin1String("measuringTime"), int(measuringTime)},
                   {QLatin1String("highVoltage1"), storedNumberText(s.HighVoltage1)},
                   {QLatin1String("highVoltage2"), storedNumberText(s.HighVoltage2)},
                   {QLatin1String("sha256"),
                    QString::fromLatin1(
                        QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex())}});
    return Ok{};
}

Result<std::int16_t> LoadPlateauFile(Context& ctx, PlateauView& view, PlateauTable& table,
                                     const QString& path) {
    ctx.op.setBusy(true);
    const Result<QByteArray> data = fileio::readAll(path);
    if (!data) {
        reportError(ctx, path, data.error().message);
        return data.error();
    }
    // The size is checked before parsing, so a file of any other length is rejected as a whole.
    if (data->size() != kPlateauFileSize) {
        const Error e{QCoreApplication::translate("WorkingPoint", "súbor nemá dĺžku %1 bajtov")
                          .arg(kPlateauFileSize)};
        reportError(ctx, path, e.message);
        return e;
    }
    const Result<PlateauFileContents> file = parsePlateauFile(*data);
    if (const std::optional<QString> bad = file ? firstNonFiniteValue(*file) : std::nullopt) {
        const Error e{QCoreApplication::translate("WorkingPoint", "neplatné číslo v súbore: ") +
                      *bad};
        reportError(ctx, path, e.message);
        return e;
    }
    // Only a file that can be shown replaces what the window shows.
    ResetPlateauView(view, table, 1);
    ResetPlateauView(view, table, 2);
    table = file->table;
    for (int route : {1, 2}) {
        PlateauChart& c = view.chart(route);
        c.title = file->dateText;
        for (int k = 1; k <= kPlateauSteps; ++k) {
            c.labels[std::size_t(k)] = QString::number(plateauStepVoltage(k));
            c.series[1][std::size_t(k)] = table.counts(route, k);
        }
    }
    const QChar sep = ctx.decimalSeparator;
    for (int k = 1; k <= kPlateauSteps; ++k)
        for (int column = 1; column <= 3; ++column)
            view.setCell(k, column, num::formatPicture(table.at(k, column), u"###0", sep));
    ctx.op.setBusy(false);
    view.notify();
    // A stored time of 0 or less is returned as 1, the same minimum the evaluation enforces.
    return file->measuringTime <= 0 ? std::int16_t(1) : file->measuringTime;
}

}  // namespace rad

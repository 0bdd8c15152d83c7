/*
 * Links the sample records to a route table's sample-number cell. offeredSamples reads the
 * offerable samples for the variant's determination through a SampleBook over ctx.records. The ID
 * list, the single lookup and the choice all go through offeredSamples, so each call reads the
 * records anew. fillFromOfferedSample writes sampleCells into a row and updates the decay factor
 * where needed, and chooseOfferedSample closes an open editor through commitTextEditor.
 * sampleNumberRefusal looks a typed ID up with book.sample to refuse rejected or cancelled
 * samples.
 */
#include "tables/sample_choice.h"

#include "core/context.h"
#include "core/date_text.h"
#include "core/variant.h"
#include "samples/reception_rules.h"
#include "tables/route_derived_cells.h"
#include "tables/route_editing.h"
#include "tables/route_table.h"

#include <QCoreApplication>

namespace rad {

std::vector<SampleCellWrite> sampleCells(const Variant& variant, const samples::Sample& sample,
                                         QChar decimalSeparator) {
    std::vector<SampleCellWrite> cells;
    // The ID and the point are always written, so they replace whatever the row held in those
    // cells.
    cells.push_back({SampleNo, sample.id});
    cells.push_back({Description, sample.point});
    // Only Zelvan layouts get a sampling time, and only when the date is valid; otherwise the cell
    // keeps its text.
    if (variant.isZelvan() && sample.sampled.isValid())
        cells.push_back({SamplingTime, dates::formatTable(sample.sampled)});
    // A volume that tests false is not written, leaving the row's cell as it was.
    if (sample.volume)
        cells.push_back({Volume, samples::volumeText(sample.volume, decimalSeparator)});
    return cells;
}

std::vector<samples::Sample> offeredSamples(Context& ctx) {
    if (!ctx.records) return {};
    samples::SampleBook book(*ctx.records);
    Result<std::vector<samples::Sample>> offered =
        book.offerable(samples::programDetermination(ctx.variant));
    // A read failure yields an empty list, just as missing records do; nothing is reported here.
    if (!offered) return {};
    return std::move(offered).value();
}

QStringList offeredSampleIds(Context& ctx) {
    QStringList ids;
    for (const samples::Sample& s : offeredSamples(ctx)) ids << s.id;
    return ids;
}

std::optional<samples::Sample> offeredSample(Context& ctx, const QString& id) {
    for (samples::Sample& s : offeredSamples(ctx)) {
        // The list is this loop's own temporary, so the matching element can be moved out.
        if (s.id == id) return std::move(s);
    }
    return std::nullopt;
}

std::optional<QString> sampleNumberRefusal(Context& ctx, const QString& text) {
    const QString id = text.trimmed();
    // Blank text or no records refuses nothing.
    if (!ctx.records || id.isEmpty()) return std::nullopt;
    samples::SampleBook book(*ctx.records);
    const Result<std::optional<samples::Sample>> found = book.sample(id);
    // A failed read or an unknown ID also gives no refusal, so such text is let through.
    if (!found || !found.value()) return std::nullopt;
    const samples::Sample& sample = *found.value();
    if (sample.state == samples::SampleState::Rejected)
        return QCoreApplication::translate(
                   "Tables",
                   "Vzorka %1 bola pri príjme odmietnutá (%2); do tabuľky ju nemožno zapísať.")
            .arg(sample.id, sample.reason);
    if (sample.state == samples::SampleState::Cancelled)
        return QCoreApplication::translate(
                   "Tables", "Vzorka %1 bola zrušená (%2); do tabuľky ju nemožno zapísať.")
            .arg(sample.id, sample.reason);
    return std::nullopt;
}

bool fillFromOfferedSample(Context& ctx, RouteTable& table, int row, const QString& text) {
    const std::optional<samples::Sample> sample = offeredSample(ctx, text.trimmed());
    if (!sample) return false;
    // After the cells are written, the decay factor is updated for Zelvan layouts only when
    // CirculationMinutes already holds text.
    for (const SampleCellWrite& w : sampleCells(ctx.variant, *sample, ctx.decimalSeparator))
        table.setCell(row, w.column, w.text);
    // A sampling time written over an old one must not leave a D computed from that behind.
    if (ctx.variant.isZelvan() && !table.cell(row, CirculationMinutes).isEmpty())
        updateSampleDecayFactor(ctx, table, row);
    return true;
}

bool chooseOfferedSample(Context& ctx, RouteTable& table, const QString& id) {
    const EditorState& editor = table.editor();
    // A locked table, a non-text editor, an editor on another column or an ID that is no longer
    // offered each leave everything untouched.
    if (ctx.state.TablesLocked != 0 || editor.kind != EditorKind::Text ||
        editor.column != SampleNo || !offeredSample(ctx, id))
        return false;
    // The chosen ID becomes the editor's text, and committing it runs the same path as Enter.
    commitTextEditor(ctx, table, id);
    return true;
}

}  // namespace rad

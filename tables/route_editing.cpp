/*
 * Drives cell editing in a route table. openCell chooses, by the current column and the row's
 * kind, a pick list, a text or date-time editor, a hand-off to averaging, or nothing, and records
 * the open editor in the table's EditorState. The commit functions write the edited cell,
 * recompute the factors that depend on it and close the editor through finishEdit, which leaves
 * the edited cell current. Pick lists keep their chosen entry in kindListIndex or chamberListIndex
 * until committed. Opening, clicking and moving need tableTakesInput; committing and cancelling
 * need only TablesLocked at 0.
 */
#include "tables/route_editing.h"

#include "core/context.h"
#include "core/date_text.h"
#include "tables/route_derived_cells.h"
#include "tables/route_row_kinds.h"
#include "tables/route_table.h"
#include "tables/route_table_layout.h"
#include "tables/route_table_setup.h"
#include "tables/route_texts.h"
#include "tables/sample_choice.h"
#include "tables/sample_number_proposal.h"

#include <QStringList>

#include <optional>

namespace rad {

namespace {

// Names are padded with spaces or cut to 10 characters: "AB" gets 8 spaces, and a 12-character
// name loses its last 2.
constexpr int kChamberNameWidth = 10;

bool locked(const Context& ctx) { return ctx.state.TablesLocked != 0; }

// The cell's text; for an empty cell below row 1 the text of the cell above.
QString textOrAbove(const RouteTable& table, int row, int column) {
    const QString& text = table.cell(row, column);
    // Only one row up is looked at, so an empty cell with an empty cell above stays empty. Row 1
    // has nothing above it.
    if (text.isEmpty() && row > 1) return table.cell(row - 1, column);
    return text;
}

bool offersItself(QStringView kind) {
    return kind == kKindPoz || kind == kKindVzo || kind == kKindUci;
}

// The entry the kind list opens with: the cell's own kind; on row 1 "POZ";
// below, the kind of the row above; otherwise the entry it had.
int kindPreselection(const RouteTable& table, int row) {
    const QString& own = table.cell(row, Kind);
    if (offersItself(own)) return int(table.kindList.indexOf(own));
    if (row == 1) return int(table.kindList.indexOf(kKindPoz));
    const QString& above = table.cell(row - 1, Kind);
    if (offersItself(above)) return int(table.kindList.indexOf(above));
    return table.kindListIndex;
}

// The time of a factor cell: the part after its "/". Route 1 opens a cell
// without "/" empty, route 2 with the cell's text.
QString factorTimeText(const RouteTable& table, int row, int column) {
    // For example, "3/12" gives "12"; an empty cell first takes its text from the row above.
    const QString source = textOrAbove(table, row, column);
    const qsizetype slash = source.indexOf(u'/');
    if (slash >= 0) return source.mid(slash + 1);
    return table.route() == 1 ? QString() : source;
}

void openEditor(RouteTable& table, EditorKind kind, int row, int column, QString text = {}) {
    table.setEditor(EditorState{kind, row, column, std::move(text), false});
}

// Closes the editor and leaves the edited cell current.
void finishEdit(RouteTable& table) {
    // The state is copied because closeEditor replaces the editor state that a reference would
    // point at.
    const EditorState edited = table.editor();
    closeEditor(table);
    table.setCurrent(edited.row, edited.column);
}

void commitKind(Context& ctx, RouteTable& table, bool retitle) {
    // The row, column and index are read before closeEditor resets what this reference refers to.
    const EditorState& editor = table.editor();
    const int row = editor.row;
    const int index = table.kindListIndex;
    // An index of -1 or one past the end writes nothing but still closes the editor.
    if (index < 0 || index >= table.kindList.size()) {
        finishEdit(table);
        return;
    }
    const QString kind = table.kindList.at(index);
    table.setCell(row, editor.column, kind);
    // Only commitPickList retitles; a click elsewhere commits with retitle false, so the Activity
    // header stays.
    if (retitle) {
        const RouteTableLayout& layout = routeTableLayout(ctx.variant);
        table.setHeader(Activity, kind == kKindUci ? layout.standardActivityHeader
                                                   : layout.otherActivityHeader);
    }
    // Unlike the other commits, this one does not set the current cell back; MarkRowForKind gets
    // the row after the editor is closed.
    closeEditor(table);
    MarkRowForKind(ctx, table, KindCode(kind), row);
}

void commitChamber(Context& ctx, RouteTable& table) {
    const int row = table.editor().row;
    const int index = table.chamberListIndex;
    if (index >= 0 && index < table.chamberList.size()) {
        table.setCell(row, ChamberName,
                      table.chamberList.at(index).leftJustified(kChamberNameWidth, u' ', true));
        // This runs after the name is written, since fillFromChamber reads the padded name from
        // the cell.
        fillFromChamber(ctx, table, row);
    }
    finishEdit(table);
}

void commitOpenPickList(Context& ctx, RouteTable& table, bool retitle) {
    switch (table.editor().kind) {
        case EditorKind::KindList:
            commitKind(ctx, table, retitle);
            break;
        case EditorKind::ChamberList:
            commitChamber(ctx, table);
            break;
        default:
            break;
    }
}

bool pickListOpen(const RouteTable& table) {
    const EditorKind kind = table.editor().kind;
    return kind == EditorKind::KindList || kind == EditorKind::ChamberList;
}

}  // namespace

bool tableTakesInput(const Context& ctx, const RouteTable& table) {
    return !locked(ctx) && table.editor().tableActive;
}

bool editorsTakeInput(const Context& ctx) { return !locked(ctx); }

void routeActivated(Context& ctx, int route) {
    // Both the current route and the averaging route follow the activated table.
    ctx.state.CurrentRoute = std::int16_t(route);
    ctx.state.AveragingRoute = std::int16_t(route);
}

namespace {

// The first entry of a pick list that begins with the typed key, in any case;
// -1 when none does.
int entryBeginningWith(const QStringList& entries, QChar key) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).startsWith(key, Qt::CaseInsensitive)) return int(i);
    }
    return -1;
}

// Opens the editor of the current cell: with its initial text, or with the
// key typed on the table in its place.
OpenOutcome openCell(Context& ctx, RouteTable& table, std::optional<QChar> typed) {
    if (!tableTakesInput(ctx, table)) return OpenOutcome::Nothing;
    const int row = table.currentRow();
    const int column = table.currentColumn();
    // Row 0 is the header; valid rows run from 1 to rowCount.
    if (row < 1 || row > table.rowCount()) return OpenOutcome::Nothing;
    // Any editor already open is closed here without its text being written.
    closeEditor(table);
    const int kindCode = KindCode(table.cell(row, Kind));
    // This is kept apart from the code because SampleCountsTime refuses an empty kind but accepts
    // any other non-POZ one.
    const bool noKind = table.cell(row, Kind).isEmpty();
    // A typed key takes the place of the initial text.
    const auto openText = [&](EditorKind kind, auto initialText) {
        if (typed) {
            table.setEditor(EditorState{kind, row, column, QString(*typed), false, true});
        } else {
            openEditor(table, kind, row, column, initialText());
        }
        return OpenOutcome::Editor;
    };
    // A typed key that starts no entry leaves the preselection; with entries "ab" and "cd", key
    // 'C' picks 1 and key 'x' keeps the preselection.
    const auto pickList = [&](int& index, const QStringList& entries, int preselection) {
        index = preselection;
        if (typed) {
            const int typedEntry = entryBeginningWith(entries, *typed);
            if (typedEntry >= 0) index = typedEntry;
        }
    };

    switch (column) {
        case Kind:
            pickList(table.kindListIndex, table.kindList, kindPreselection(table, row));
            // EditRow and EditCol are stored for the kind list only, here and in pickListKey.
            ctx.state.EditRow = std::int16_t(row);
            ctx.state.EditCol = std::int16_t(column);
            openEditor(table, EditorKind::KindList, row, column);
            return OpenOutcome::Editor;
        case SampleNo:
            return openText(EditorKind::Text, [&] {
                QString text = table.cell(row, SampleNo);
                // A number is proposed only for an empty cell below row 1. It comes from the cell
                // above or, if that is empty too, from the last proposal, which is kept so a run
                // of empty rows keeps counting on.
                if (text.isEmpty() && row > 1) {
                    const QString& above = table.cell(row - 1, SampleNo);
                    const QString previous =
                        above.isEmpty() ? table.lastSampleNumberProposal : above;
                    text = nextSampleNumber(previous, ctx.decimalSeparator);
                    table.lastSampleNumberProposal = text;
                }
                return text;
            });
        case ChamberName:
            // The chamber list starts at its first entry, or at -1 when it has none.
            pickList(table.chamberListIndex, table.chamberList,
                     table.chamberList.isEmpty() ? -1 : 0);
            openEditor(table, EditorKind::ChamberList, row, column);
            return OpenOutcome::Editor;
        // A refused typed key opens nothing and is not kept.
        case TimeRepeats:
            // The time cell takes digits and "/" only, typed first or later.
            if (typed && !timeCellTakesKey(*typed)) return OpenOutcome::Nothing;
            [[fallthrough]];
        case Description:
        case Volume:
        case CirculationMinutes:
            return openText(EditorKind::Text, [&] { return textOrAbove(table, row, column); });
        case SamplingTime:
        case CirculationStart:
            // The date-time mask has a digit in its first place.
            if (typed && !(*typed >= u'0' && *typed <= u'9')) return OpenOutcome::Nothing;
            return openText(EditorKind::DateTime, [&] {
                QString text = table.cell(row, column);
                // An empty date cell opens at the clock's local now, formatted for the table.
                if (text.isEmpty()) text = dates::formatTable(ctx.clock.localNow());
                return text;
            });
        case BackgroundCountsTime:
            // Neither counts cell opens an editor. Both return Averaging with AveragingRoute set
            // to this table's route; the background cell does so only on POZ rows and never for a
            // typed key.
            if (typed || kindCode != PozCode) return OpenOutcome::Nothing;
            ctx.state.AveragingRoute = std::int16_t(table.route());
            return OpenOutcome::Averaging;
        case SampleCountsTime:
            // The sample cell does so on any row whose kind is filled and is not POZ.
            if (typed || noKind || kindCode == PozCode) return OpenOutcome::Nothing;
            ctx.state.AveragingRoute = std::int16_t(table.route());
            return OpenOutcome::Averaging;
        case Activity:
            if (kindCode != UciCode) return OpenOutcome::Nothing;
            return openText(EditorKind::Text, [&] { return textOrAbove(table, row, column); });
        case FactorA:
            return openText(EditorKind::Text, [&] { return factorTimeText(table, row, column); });
        case FactorB:
        case FactorC:
            // morvik takes typed hours for B and C as well.
            if (ctx.variant.isZelvan()) return OpenOutcome::Nothing;
            return openText(EditorKind::Text, [&] { return factorTimeText(table, row, column); });
        default:
            return OpenOutcome::Nothing;
    }
}

}  // namespace

bool timeCellTakesKey(QChar key) {
    // QChar(8) and QChar(13) are backspace and carriage return; typeIntoCell never passes them, as
    // isPrint refuses both.
    return (key >= u'0' && key <= u'9') || key == u'/' || key == QChar(8) || key == QChar(13);
}

OpenOutcome openCellEditor(Context& ctx, RouteTable& table) {
    return openCell(ctx, table, std::nullopt);
}

OpenOutcome typeIntoCell(Context& ctx, RouteTable& table, QChar key) {
    if (!key.isPrint()) return OpenOutcome::Nothing;
    return openCell(ctx, table, key);
}

OpenOutcome openCellEditorAt(Context& ctx, RouteTable& table, int row, int column) {
    // The check comes before the move so that a refused position also returns Nothing; row 0 and
    // column 0 are headers.
    if (!tableTakesInput(ctx, table) || row < 1 || column < 1) return OpenOutcome::Nothing;
    moveCurrentCell(ctx, table, row, column);
    return openCellEditor(ctx, table);
}

// This is ignored when no pick list is open, and the index is not range-checked until the commit.
void choosePickListEntry(RouteTable& table, int index) {
    if (table.editor().kind == EditorKind::KindList) table.kindListIndex = index;
    if (table.editor().kind == EditorKind::ChamberList) table.chamberListIndex = index;
}

void pickListKey(Context& ctx, RouteTable& table) {
    if (locked(ctx) || !pickListOpen(table)) return;
    if (table.editor().kind == EditorKind::KindList) {
        ctx.state.EditRow = std::int16_t(table.editor().row);
        ctx.state.EditCol = std::int16_t(table.editor().column);
    }
    // Only on route 1 does a pick-list key set tableActive on the open editor.
    if (table.route() == 1) {
        EditorState editor = table.editor();
        editor.tableActive = true;
        table.setEditor(editor);
    }
}

void commitPickList(Context& ctx, RouteTable& table) {
    if (locked(ctx)) return;
    commitOpenPickList(ctx, table, true);
}

void commitTextEditor(Context& ctx, RouteTable& table, const QString& text) {
    if (locked(ctx) || table.editor().kind != EditorKind::Text) return;
    const int row = table.editor().row;
    const int column = table.editor().column;
    if (column == SampleNo) {
        // A refused number shows the refusal and writes nothing.
        if (const std::optional<QString> refusal = sampleNumberRefusal(ctx, text)) {
            ctx.op.message(MessageBox{*refusal, ctx.variant.title, Icon::Exclamation, Buttons::Ok});
            // The editor stays open over the cell with what was typed.
            EditorState editor = table.editor();
            editor.text = text;
            table.setEditor(editor);
            return;
        }
    }
    // When an offered sample fills the row, the typed text is not written here.
    if (column == SampleNo && fillFromOfferedSample(ctx, table, row, text)) {
        finishEdit(table);
        return;
    }
    // The cell is written before the factors, which read it from the row.
    table.setCell(row, column, text);
    switch (column) {
        case TimeRepeats:
            updateCountingFactor(ctx, table, row);
            break;
        case CirculationMinutes:
            updateSampleDecayFactor(ctx, table, row);
            break;
        case FactorA:
            // FactorA already holds the typed days at this point. TooShort keeps them and the
            // editor open; Unusable leaves them and closes the editor; Written replaces them with
            // A.
            if (updateIngrowthFactor(ctx, table, row, text) == IngrowthOutcome::TooShort) {
                ctx.op.message(MessageBox{routetext::ingrowthTooShort(), routetext::ingrowthTitle(),
                                          Icon::Critical, Buttons::Ok});
                // The editor stays open over the cell for a corrected time.
                EditorState editor = table.editor();
                editor.text = text;
                table.setEditor(editor);
                return;
            }
            break;
        case FactorB:
            // A refused hours text stays in the cell as typed.
            if (!ctx.variant.isZelvan()) updateTypedDecayFactor(ctx, table, row, text);
            break;
        case FactorC:
            if (!ctx.variant.isZelvan()) updateTypedCountingFactor(ctx, table, row, text);
            break;
        default:
            break;
    }
    finishEdit(table);
}

void commitDateEditor(Context& ctx, RouteTable& table, const QString& text) {
    if (locked(ctx) || table.editor().kind != EditorKind::DateTime) return;
    const int row = table.editor().row;
    const int column = table.editor().column;
    table.setCell(row, column, text);
    if (!ctx.variant.isZelvan()) {
        // morvik: the ingrowth of the row follows its two emanation dates at once.
        UpdateIngrowthCell(ctx, table, row);
    } else if (!table.cell(row, CirculationMinutes).isEmpty()) {
        // A corrected date must not leave a D computed from the old one behind.
        updateSampleDecayFactor(ctx, table, row);
    }
    finishEdit(table);
}

void cancelEditor(Context& ctx, RouteTable& table) {
    // Nothing is written, so the cell keeps its old text.
    if (locked(ctx) || !table.editor().open()) return;
    finishEdit(table);
}

void closeEditor(RouteTable& table) { table.setEditor(EditorState{}); }

void clickCell(Context& ctx, RouteTable& table, int row, int column) {
    // A click commits only an open pick list; a text or date editor stays as it is.
    if (!tableTakesInput(ctx, table)) return;
    routeActivated(ctx, table.route());
    if (pickListOpen(table)) commitOpenPickList(ctx, table, false);
    moveCurrentCell(ctx, table, row, column);
}

void moveCurrentCell(Context& ctx, RouteTable& table, int row, int column) {
    if (!tableTakesInput(ctx, table)) return;
    // The header row and the row-number column are fixed: never current.
    if (row < 1 || column < 1) return;
    table.setCurrent(row, column);
}

}  // namespace rad

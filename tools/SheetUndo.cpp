/*
 * Keeps a copy of cells in a hidden second workbook before a run changes them, and puts them back
 * on undo. start opens that workbook, the keep methods fill it, deleted records removed lines in
 * the numbering before the run, and seal reads the values the run left. check finds the sheet
 * again by name and compares those values; restore must follow it, as it uses the sheet check
 * found. Deleted lines go back in before kept cells are written, so that the cells meet their old
 * positions. A non-null copyBook_ is what marks a run as kept.
 */
#include "SheetUndo.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "HostError.h"
#include "PublicProc.h"
#include "SheetLine.h"

namespace kanvelion {

namespace {

// The kind is tested before asText() and the length before front(), since front() needs at least
// one character.
bool holdsFormula(const CellValue& value) {
    return value.kind() == CellValue::Kind::Text && !value.asText().empty() &&
           value.asText().front() == u'=';
}

// Sizes are compared first, so the cell loop can index both blocks with the bounds of one.
bool sameValues(const ValueBlock& left, const ValueBlock& right) {
    if (left.rows() != right.rows() || left.columns() != right.columns()) return false;
    for (int32_t row = 0; row < left.rows(); ++row)
        for (int32_t column = 0; column < left.columns(); ++column)
            if (!(left.at(row, column) == right.at(row, column))) return false;
    return true;
}

// The blocks of `block` of at most chunkCells cells each, a run of whole rows apiece.
std::vector<CellBlock> chunks(const CellBlock& block) {
    const int32_t width = block.right - block.left + 1;
    // With 3 columns a chunk takes 65536 / 3 = 21845 rows, 65535 cells. The max keeps at least one
    // row per chunk, without which the loop below would not advance.
    const int32_t rowsPerChunk = std::max(1, chunkCells / width);
    std::vector<CellBlock> parts;
    for (int32_t top = block.top; top <= block.bottom; top += rowsPerChunk)
        parts.push_back(
            {top, block.left, std::min(block.bottom, top + rowsPerChunk - 1), block.right});
    return parts;
}

// Rows 2 to 9 against rows 5 to 20 give rows 5 to 9. Blocks that share no row or no column give
// nothing, and one shared cell is enough for a result.
std::optional<CellBlock> overlap(const CellBlock& a, const CellBlock& b) {
    const CellBlock common{std::max(a.top, b.top), std::max(a.left, b.left),
                           std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
    if (common.top > common.bottom || common.left > common.right) return std::nullopt;
    return common;
}

}  // namespace

// For whole lines only the bounds in the direction of lines_ are read, so the other two may hold
// placeholders, such as the zeros keepLines puts there.
std::u16string SheetUndo::address(const CellBlock& block, bool wholeLines) const {
    if (!wholeLines) return blockAddress(block.top, block.left, block.bottom, block.right);
    return lines_ ? linesAddress(true, block.top, block.bottom)
                  : linesAddress(false, block.left, block.right);
}

void SheetUndo::start(Application& application, const WorksheetRef& sheet) {
    // Clears the state of an earlier run, and closes its copy, before the new run records
    // anything.
    drop();
    Worksheet& userSheet = deref(sheet);
    sheetName_ = userSheet.name();
    const WorkbookRef userBook = userSheet.parent();
    bookName_ = deref(userBook).name();
    // The reference serves the run itself; a later undo looks the sheet up again by the two names
    // noted here.
    sheet_ = sheet;
    copyBook_ = deref(application.workbooks()).add();
    copyName_ = deref(copyBook_).name();
    // The new workbook's window is the active one until it is hidden.
    deref(application.activeWindow()).putVisible(false);
    copySheet_ = deref(deref(copyBook_).worksheets()).item(1);
    // Adding the workbook moved the focus away from the user's, so it is handed back last, once
    // the copy needs no more setting up.
    deref(userBook).activate();
}

void SheetUndo::keepLines(bool rows, int32_t first, int32_t last) {
    if (!holds()) return;
    // One direction holds for the whole run: kept lines, deleted lines and the sums on them all
    // read lines_, so rows and columns cannot be mixed between start and the undo.
    lines_ = rows;
    const CellBlock block = rows ? CellBlock{first, 0, last, 0} : CellBlock{0, first, 0, last};
    const std::u16string lines = address(block, true);
    deref(deref(sheet_).range(lines)).copyTo(deref(copySheet_).range(lines));
    kept_.push_back({block, true});
    // Formulas are read only as far as the used range reaches, not across the full width or height
    // of the sheet.
    const int32_t edge = usedEdge(deref(sheet_), rows);
    keepFormulas(rows ? CellBlock{first, 1, last, edge} : CellBlock{1, first, edge, last});
}

void SheetUndo::keepBlock(const CellBlock& block) {
    if (!holds()) return;
    const std::u16string cells = address(block, false);
    deref(deref(sheet_).range(cells)).copyTo(deref(copySheet_).range(cells));
    kept_.push_back({block, false});
    keepFormulas(block);
}

void SheetUndo::keepFormulas(const CellBlock& block) {
    Worksheet& sheet = deref(sheet_);
    if (block.right < block.left || block.bottom < block.top) return;
    auto mayHoldFormula = [&](const CellBlock& cells) {
        // HasFormula has three answers: true, false, and no value when the cells are mixed. Only a
        // plain false rules formulas out.
        return deref(sheet.range(address(cells, false))).hasFormula() != std::optional<bool>(false);
    };
    // One call for the whole block spares the chunk by chunk questions when it holds no formula at
    // all.
    if (!mayHoldFormula(block)) return;
    for (const CellBlock& chunk : chunks(block)) {
        const RangeRef cells = sheet.range(address(chunk, false));
        if (deref(cells).hasFormula() == std::optional<bool>(false)) continue;
        ValueBlock texts = deref(cells).formulas();
        // Constants are blanked, so that an empty entry tells putFormulas to leave the cell as the
        // copy restored it.
        for (int32_t row = 0; row < texts.rows(); ++row)
            for (int32_t column = 0; column < texts.columns(); ++column)
                if (!holdsFormula(texts.at(row, column))) texts.at(row, column) = CellValue();
        formulas_.push_back({chunk, std::move(texts)});
    }
}

// Counts from the start of the used range, which need not be the sheet's first line: a range
// starting at column 3 with 4 columns ends at 3 + 4 - 1 = 6.
int32_t SheetUndo::usedEdge(Worksheet& sheet, bool column) {
    const RangeRef used = sheet.usedRange();
    Range& block = deref(used);
    return column ? block.column() + deref(block.columns()).count() - 1
                  : block.row() + deref(block.rows()).count() - 1;
}

void SheetUndo::leaveBlock(const CellBlock& block, bool toUsedEdge) {
    if (!holds()) return;
    // Only noted here. The deleted lines are subtracted in seal, so the order of this call and
    // deleted does not matter.
    leave_ = block;
    leaveToUsedEdge_ = toUsedEdge;
}

void SheetUndo::deleted(const std::vector<LineSpan>& spans) {
    if (!holds()) return;
    // Each span in the numbering before the run: a stretch of the present numbering may
    // straddle lines deleted earlier, and then goes in pieces.
    std::vector<LineSpan> pieces;
    for (const LineSpan& span : spans) {
        int32_t line = span.first;
        int32_t rest = span.count;
        while (rest > 0) {
            int32_t before = line;
            auto next = deleted_.begin();
            // Each earlier deletion at or before the line pushes its old number down by that
            // span's count. This works in one pass because deleted_ is ascending.
            for (; next != deleted_.end() && next->first <= before; ++next) before += next->count;
            // The piece stops just short of the next line deleted earlier. As that line lies
            // beyond `before`, a piece has at least one line and the loop ends.
            const int32_t piece =
                next == deleted_.end() ? rest : std::min(rest, next->first - before);
            pieces.push_back({before, piece});
            line += piece;
            rest -= piece;
        }
    }
    deleted_.insert(deleted_.end(), pieces.begin(), pieces.end());
    std::sort(deleted_.begin(), deleted_.end(),
              [](const LineSpan& a, const LineSpan& b) { return a.first < b.first; });
    std::vector<LineSpan> joined;
    for (const LineSpan& span : deleted_) {
        // Joins spans that touch, which relies on the sort above: 3 to 4, 5 to 6 and 7 to 8 become
        // one span of 6 lines from 3.
        if (!joined.empty() && joined.back().first + joined.back().count == span.first)
            joined.back().count += span.count;
        else
            joined.push_back(span);
    }
    deleted_ = std::move(joined);
}

int32_t SheetUndo::deletedCount() const {
    int32_t count = 0;
    for (const LineSpan& span : deleted_) count += span.count;
    return count;
}

void SheetUndo::seal() {
    if (!holds() || !leave_) return;
    // Excel asks before it closes a workbook that changed, hidden or not, and the user never
    // saw this one.
    deref(copyBook_).markSaved();
    // Taking leave_ out makes a second seal do nothing. For a block of rows 2 to 101 with 10 rows
    // deleted, rows 2 to 91 are compared.
    CellBlock block = *std::exchange(leave_, std::nullopt);
    (lines_ ? block.bottom : block.right) -= deletedCount();
    Worksheet& sheet = deref(sheet_);
    if (leaveToUsedEdge_) {
        block.right = std::max(block.right, usedEdge(sheet, true));
        // What the run wrote goes back as far as the cells compared.
        kept_ = {{block, false}};
    }
    // When the run deleted the whole block, left_ stays empty and unchanged finds no difference.
    if (block.bottom < block.top || block.right < block.left) return;
    for (const CellBlock& chunk : chunks(block))
        left_.push_back({chunk, deref(sheet.range(address(chunk, false))).values()});
}

void SheetUndo::drop() {
    // The state is forgotten before the workbook closes, so holds() is already false should
    // workbookClosing be called meanwhile or the close fail.
    if (const WorkbookRef book = release()) book->closeUnsaved();
}

void SheetUndo::workbookClosing(const std::u16string& book) {
    if (!holds()) return;
    if (book == bookName_)
        drop();
    else if (book == copyName_)
        release();
}

// Gives the workbook to the caller, who decides whether to close it: drop does, workbookClosing
// does not when the copy itself is closing. The two names of the user's workbook and sheet stay
// until the next start overwrites them.
WorkbookRef SheetUndo::release() {
    kept_.clear();
    formulas_.clear();
    deleted_.clear();
    left_.clear();
    leave_.reset();
    leaveToUsedEdge_ = false;
    lines_ = true;
    sheet_ = nullptr;
    found_ = nullptr;
    copySheet_ = nullptr;
    copyName_.clear();
    WorkbookRef book = std::move(copyBook_);
    copyBook_ = nullptr;
    return book;
}

// Matches by name alone, with indexes from 1, so a sheet or workbook renamed since the run counts
// as gone.
WorksheetRef SheetUndo::findSheet(Application& application) const {
    const WorkbooksRef books = application.workbooks();
    const int32_t bookCount = deref(books).count();
    for (int32_t i = 1; i <= bookCount; ++i) {
        const WorkbookRef book = deref(books).item(i);
        if (deref(book).name() != bookName_) continue;
        const SheetsRef sheets = deref(book).worksheets();
        const int32_t sheetCount = deref(sheets).count();
        for (int32_t j = 1; j <= sheetCount; ++j) {
            WorksheetRef sheet = deref(sheets).item(j);
            if (deref(sheet).name() == sheetName_) return sheet;
        }
        return nullptr;
    }
    return nullptr;
}

// Reads the cells again in the chunks seal used and stops at the first difference. Values alone
// are compared, so a new format does not count as a change.
bool SheetUndo::unchanged(Worksheet& sheet) const {
    return std::all_of(left_.begin(), left_.end(), [&](const Left& left) {
        return sameValues(deref(sheet.range(address(left.block, false))).values(), left.values);
    });
}

// Each deleted span goes back in above the line that followed it. Areas of one Insert go in
// from the last, so each must stand in the numbering of the moment, one line apart from the
// next: spans that would touch wait for another round. Once an Insert is done, its area k
// stands lower by the lines of the areas before it.
void SheetUndo::insertDeleted(Worksheet& sheet, std::vector<std::u16string>& inserted) const {
    std::vector<LineSpan> pending = deleted_;
    while (!pending.empty()) {
        std::vector<LineSpan> areas;
        std::vector<LineSpan> later;
        int32_t missingBefore = 0;
        int32_t lastEnd = -1;
        for (const LineSpan& span : pending) {
            const int32_t place = span.first - missingBefore;
            missingBefore += span.count;
            if (place > lastEnd + 1) {
                areas.push_back({place, span.count});
                lastEnd = place + span.count - 1;
            } else {
                later.push_back(span);
            }
        }
        // Packed from the last area, so that each address's own areas stay in order.
        std::vector<std::u16string> texts;
        for (const LineSpan& area : areas)
            texts.push_back(linesAddress(lines_, area.first, area.first + area.count - 1));
        const std::vector<std::u16string> addresses = packAreas(texts);
        std::size_t areaEnd = areas.size();
        for (auto address = addresses.rbegin(); address != addresses.rend(); ++address) {
            // The areas in an address are separated by commas, so their number is one more than
            // the commas; it finds the matching entries in `areas`.
            const auto inAddress =
                static_cast<std::size_t>(std::count(address->begin(), address->end(), u',') + 1);
            const std::size_t areaBegin = areaEnd - inAddress;
            deref(sheet.range(*address)).insert();
            int32_t above = 0;
            std::vector<std::u16string> landed;
            for (std::size_t i = areaBegin; i < areaEnd; ++i) {
                // Inserting at 3 to 4 and 8 leaves new lines at 3 to 4 and, 2 lower, at 10.
                const int32_t first = areas[i].first + above;
                landed.push_back(linesAddress(lines_, first, first + areas[i].count - 1));
                above += areas[i].count;
            }
            // The shifted numbers can be longer than the old ones, so they are packed afresh. They
            // are added only after the Insert succeeded, so that a rollback deletes no line that
            // was never inserted.
            for (const std::u16string& again : packAreas(landed)) inserted.push_back(again);
            areaEnd = areaBegin;
        }
        pending = std::move(later);
    }
}

void SheetUndo::putBack(Worksheet& sheet, const Kept& kept) const {
    const std::u16string cells = address(kept.block, kept.wholeLines);
    deref(deref(copySheet_).range(cells)).copyTo(sheet.range(cells));
    // Limits the formulas to this block, as formulas_ holds those of all kept blocks. For whole
    // lines the open direction runs to INT32_MAX, and overlap cuts it to what was read.
    CellBlock within = kept.block;
    if (kept.wholeLines) {
        if (lines_)
            within.left = 1, within.right = INT32_MAX;
        else
            within.top = 1, within.bottom = INT32_MAX;
    }
    for (const Formulas& formulas : formulas_) putFormulas(sheet, formulas, within);
}

void SheetUndo::rollBack(Worksheet& sheet, std::size_t overwritten,
                         const std::vector<std::u16string>& inserted) const {
    // Cells go first, while the inserted lines still stand, because the blocks were kept in that
    // numbering. Then the addresses run backwards, each being valid only once the later inserts
    // are gone.
    for (std::size_t i = 0; i < overwritten && i < kept_.size(); ++i) putBack(sheet, kept_[i]);
    for (auto address = inserted.rbegin(); address != inserted.rend(); ++address)
        deref(sheet.range(*address)).deleteCells();
}

// Formula texts go back only where a formula stood, column by column in runs of cells: a
// constant written as a formula would be read again as typed text.
void SheetUndo::putFormulas(Worksheet& sheet, const Formulas& formulas,
                            const CellBlock& within) const {
    const std::optional<CellBlock> common = overlap(formulas.block, within);
    if (!common) return;
    for (int32_t column = common->left; column <= common->right; ++column) {
        const int32_t at = column - formulas.block.left;
        for (int32_t row = common->top; row <= common->bottom;) {
            if (formulas.texts.at(row - formulas.block.top, at).isEmpty()) {
                ++row;
                continue;
            }
            int32_t end = row;
            // Extends the run to the last formula in a row: formulas in rows 2, 3 and 5 are
            // written as 2 to 3 and then 5, and the constant in row 4 is not touched.
            while (end < common->bottom &&
                   !formulas.texts.at(end + 1 - formulas.block.top, at).isEmpty())
                ++end;
            ValueBlock run(end - row + 1, 1);
            for (int32_t r = row; r <= end; ++r)
                run.at(r - row, 0) = formulas.texts.at(r - formulas.block.top, at);
            deref(sheet.range(blockAddress(row, column, end, column))).putFormulas(run);
            row = end + 1;
        }
    }
}

// Leaves the sheet in found_ for restore. When the sheet is gone the copy is dropped, so a further
// undo finds nothing kept.
SheetUndo::Check SheetUndo::check(Application& application) {
    found_ = findSheet(application);
    if (!found_) {
        drop();
        return Check::Gone;
    }
    return unchanged(*found_) ? Check::Undoable : Check::Changed;
}

void SheetUndo::restore(Application& application) {
    const WorksheetRef sheet = std::exchange(found_, nullptr);
    SheetUndo undoing;
    std::vector<std::u16string> inserted;
    std::size_t overwritten = 0;
    try {
        undoing.start(application, sheet);
        // start has reset the direction to rows, and the second copy must address lines as this
        // one does.
        undoing.lines_ = lines_;
        insertDeleted(deref(sheet), inserted);
        // The lines inserted are in their places now, so the kept cells are at their own.
        for (const Kept& kept : kept_) {
            if (kept.wholeLines)
                undoing.keepLines(lines_, lines_ ? kept.block.top : kept.block.left,
                                  lines_ ? kept.block.bottom : kept.block.right);
            else
                undoing.keepBlock(kept.block);
        }
        // Starts only after each block is in the second copy, so overlapping blocks are kept as
        // they were found. Both kept_ lists have the same order, which lets `overwritten` count in
        // either.
        for (const Kept& kept : kept_) {
            ++overwritten;  // from its first call on, a block may have changed
            putBack(*sheet, kept);
        }
    } catch (...) {
        // The undo's own failure is the one to show; a rollback that fails too leaves what
        // it could not put back.
        try {
            undoing.rollBack(*sheet, overwritten, inserted);
        } catch (...) {
        }
        try {
            undoing.drop();
        } catch (...) {
        }
        // Leaves before this object's own drop, so the run stays kept and the undo can be tried
        // again.
        throw;
    }
    undoing.drop();
    drop();
}

void undoLastRun(PublicProc& module, ToolRun& run) {
    SheetUndo& undo = module.undo();
    if (!undo.holds()) return;
    run.screenUpdating(false);
    run.waitCursor();
    // Nothing on the sheet has been altered at this point, so the Gone and Changed outcomes need
    // no restoring.
    const SheetUndo::Check check = undo.check(module.application());
    if (check == SheetUndo::Check::Undoable) {
        run.manualCalculation();
        undo.restore(module.application());
    }
    // The cursor and the screen are back and the run has ended before a message appears. A
    // successful undo shows none.
    run.defaultCursor();
    run.screenUpdating(true);
    module.endRun(run);
    if (check == SheetUndo::Check::Gone)
        module.message(u"処理したシートまたはブックが閉じられたか削除されたため、元に戻せません。");
    else if (check == SheetUndo::Check::Changed)
        module.message(u"処理の後でセルが変更されたため、元に戻せません。");
}

}  // namespace kanvelion

#include "DuplicateRemoval.h"

#include <algorithm>

#include "PublicProc.h"
#include "SheetLine.h"

namespace kanvelion {

bool DuplicateRemoval::goes(const CellValue& kept, const CellValue& cell) {
    const bool filled = textLength(cell) != 0;
    return valuesEqual(kept, cell) && filled;
}

DuplicateRemoval::DuplicateRemoval(const std::vector<CellValue>& values) {
    std::size_t base = 0;
    for (std::size_t lower = 1; lower < values.size(); ++lower) {
        bool goesNow = false;
        try {
            goesNow = goes(values[base], values[lower]);
        } catch (...) {
            failedAt_ = static_cast<int32_t>(lower);
            failure_ = std::current_exception();
            return;
        }
        if (!goesNow) {
            base = lower;
            continue;
        }
        const auto position = static_cast<int32_t>(lower);
        if (!runs_.empty() && runs_.back().first + runs_.back().count == position)
            ++runs_.back().count;
        else
            runs_.push_back({position, 1});
        ++deleted_;
    }
}

std::vector<DuplicateRemoval::Delete> DuplicateRemoval::deletesOf(const std::vector<Run>& runs,
                                                                  bool rows, int32_t firstLine,
                                                                  std::size_t addressesPerDelete) {
    std::vector<Delete> deletes;
    int32_t goneBefore = 0;  // lines the Deletes before the last one take
    int32_t inLast = 0;      // lines the last Delete takes
    for (const Run& run : runs) {
        auto lines = [&] { return LineSpan{firstLine + run.first - goneBefore, run.count}; };
        auto address = [&](const LineSpan& span) {
            return linesAddress(rows, span.first, span.first + span.count - 1);
        };
        LineSpan span = lines();
        const std::u16string joined = address(span);
        Delete* last = deletes.empty() ? nullptr : &deletes.back();
        if (last && last->addresses.back().size() + 1 + joined.size() <= addressLimit) {
            last->addresses.back() += u"," + joined;
        } else if (last && last->addresses.size() < addressesPerDelete) {
            last->addresses.push_back(joined);
        } else {
            goneBefore += inLast;
            inLast = 0;
            span = lines();
            last = &deletes.emplace_back(Delete{{address(span)}, {}});
        }
        last->lines.push_back(span);
        inLast += run.count;
    }
    return deletes;
}

namespace {

// The routine's work on one selection: a line down a column (along a row), deleted from.
class Removal {
public:
    Removal(PublicProc& module, ToolRun& run, Worksheet& sheet, SheetLine& line)
        : module_(module), run_(run), sheet_(sheet), line_(line) {}

    // The chunk of `count` cells after the kept cell at `base`: gives how many of them went.
    int32_t chunk(int32_t base, int32_t count);

private:
    // Deletes the runs of lines, their positions counted from the sheet's line `firstLine`,
    // from the top in as few Deletes as DuplicateRemoval::deletesOf packs them, each noted
    // for undo.
    void deleteRuns(const std::vector<DuplicateRemoval::Run>& runs, int32_t firstLine);
    // Removal over a chunk some of whose cells may hold a formula. A constant keeps its
    // value, a formula's may change whenever the sheet does: so the removals wait until a
    // formula takes part in a look, are deleted then, and the cells from the kept one to the
    // next removal the values known foresee are read again. Each look thus sees what a walk
    // cell by cell, deleting as it goes, would.
    int32_t withFormulas(int32_t base, int32_t count);

    PublicProc& module_;
    ToolRun& run_;
    Worksheet& sheet_;
    SheetLine& line_;
};

// A chunk whose cells hold no formula goes by its values read at once, its runs of lines
// deleted together with calculation manual; one that may hold a formula goes by the block as
// well, each formula's value read again after the deletions before its look, with
// calculation as the user has it.
int32_t Removal::chunk(int32_t base, int32_t count) {
    const bool mayHoldFormula = line_.mayHoldFormula(base, count + 1);
    run_.nextChunk(count);
    if (mayHoldFormula) {
        run_.userCalculation();
        return withFormulas(base, count);
    }
    const std::vector<CellValue> values = line_.values(base, count + 1);
    if (!run_.goOn()) return 0;
    const DuplicateRemoval removal(values);
    if (!removal.runs().empty()) run_.manualCalculation();
    deleteRuns(removal.runs(), line_.onSheet(base));
    if (removal.failure()) std::rethrow_exception(removal.failure());
    return removal.deleted();
}

void Removal::deleteRuns(const std::vector<DuplicateRemoval::Run>& runs, int32_t firstLine) {
    for (const DuplicateRemoval::Delete& lines :
         DuplicateRemoval::deletesOf(runs, line_.column(), firstLine, xl::unionRanges)) {
        deref(joinedRange(module_.application(), sheet_, lines.addresses)).deleteCells();
        module_.undo().deleted(lines.lines);
    }
}

int32_t Removal::withFormulas(int32_t base, int32_t count) {
    std::vector<CellValue> values = line_.values(base, count + 1);
    if (!run_.goOn()) return 0;
    const std::vector<bool> formula = line_.formulaCells(base, count + 1);
    // A value is the sheet's as it is when it is a constant's or was read since the last
    // Delete.
    int32_t sheetState = 0;  // Deletes made
    std::vector<int32_t> readIn(values.size(), 0);
    auto current = [&](int32_t at) {
        return !formula[std::size_t(at)] || readIn[std::size_t(at)] == sheetState;
    };
    std::vector<DuplicateRemoval::Run> pending;  // removals not deleted yet
    int32_t applied = 0;                         // lines deleted
    int32_t removed = 0;                         // lines deleted or pending
    int32_t kept = 0;
    auto apply = [&] {
        if (pending.empty()) return;
        deleteRuns(pending, line_.onSheet(base) - applied);
        for (const DuplicateRemoval::Run& gone : pending) applied += gone.count;
        pending.clear();
        ++sheetState;
    };
    auto goes = [&](int32_t keptAt, int32_t lower) {
        return DuplicateRemoval::goes(values[std::size_t(keptAt)], values[std::size_t(lower)]);
    };
    // The first position from `lower` on that the values known would remove.
    auto foreseen = [&](int32_t lower) {
        for (int32_t keptAt = kept; lower < count; keptAt = lower++) {
            try {
                if (goes(keptAt, lower)) return lower;
            } catch (...) {
                return lower;
            }
        }
        return count;
    };
    std::exception_ptr failure;
    for (int32_t lower = 1; lower <= count; ++lower) {
        if (formula[std::size_t(kept)] || formula[std::size_t(lower)]) {
            apply();
            if (!current(kept) || !current(lower)) {
                // The lines between the kept cell and `lower` are gone: they lie together,
                // and so do those up to the next removal foreseen.
                const int32_t last = foreseen(lower);
                const std::vector<CellValue> now =
                    line_.values(base + lower - 1 - applied, last - lower + 2);
                values[std::size_t(kept)] = now.front();
                readIn[std::size_t(kept)] = sheetState;
                for (int32_t at = lower; at <= last; ++at) {
                    values[std::size_t(at)] = now[std::size_t(at) - std::size_t(lower) + 1];
                    readIn[std::size_t(at)] = sheetState;
                }
            }
        }
        bool goesNow = false;
        try {
            goesNow = goes(kept, lower);
        } catch (...) {
            failure = std::current_exception();
            break;
        }
        if (!goesNow) {
            kept = lower;
            continue;
        }
        if (!pending.empty() && pending.back().first + pending.back().count == lower)
            ++pending.back().count;
        else
            pending.push_back({lower, 1});
        ++removed;
    }
    apply();
    if (failure) std::rethrow_exception(failure);
    return removed;
}

}  // namespace

void removeDuplicates(PublicProc& module, ToolRun& run) {
    if (module.fPublicCheck1()) return;
    module.pubSelection = module.application().selection();

    const LineKind kind = module.fPublicCheck2();
    if (kind == LineKind::NotUsable) return;
    const bool column = kind == LineKind::Column;
    Range& selection = deref(module.pubSelection);
    run.screenUpdating(false);
    run.waitCursor();
    const int32_t upper = column ? selection.row() : selection.column();
    const int32_t fixed = column ? selection.column() : selection.row();
    const int32_t cellCount =
        column ? deref(selection.rows()).count() : deref(selection.columns()).count();
    // The sheet of the sheet check: a failed check leaves it Nothing, and the tool fails
    // here, after switching screen updating and the cursor.
    Worksheet& sheet = deref(module.pubActiveSheet);
    SheetLine line(sheet, column, fixed, upper, cellCount);
    const std::optional<DataExtent> extent = cellCount > 1 ? line.dataExtent() : std::nullopt;
    if (extent) {
        // Before the first filled cell every step only moves on; the empty cell just before
        // it is still the kept cell it is compared with.
        const int32_t base = std::max(extent->first - 1, 0);
        const int32_t end = std::min(extent->last, cellCount - 1);
        module.startUndo(module.pubActiveSheet);
        const int32_t first = line.onSheet(base);
        const int32_t last = line.onSheet(end);
        module.undo().keepLines(column, first, last);
        module.undo().leaveBlock(
            column ? CellBlock{first, fixed, last, fixed} : CellBlock{fixed, first, fixed, last},
            false);
        run.startCells(u"重複排除", int64_t{end} - base + 1);
        Removal removal(module, run, sheet, line);
        // The chunks go over the looks: the cells after the kept one.
        walkChunks(run, base, end - 1, [&](int32_t from, int32_t count) -> std::optional<int32_t> {
            return removal.chunk(from, count);
        });
    }
    run.defaultCursor();
    run.screenUpdating(true);
    module.endRun(run);
}

}  // namespace kanvelion

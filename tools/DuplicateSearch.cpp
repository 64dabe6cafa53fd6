#include "DuplicateSearch.h"

#include <algorithm>

#include "PublicProc.h"
#include "SheetLine.h"

namespace kanvelion {

DuplicateSearch::DuplicateSearch(const std::vector<CellValue>& values, bool pastEdge) {
    const auto pairs = static_cast<int32_t>(values.size()) - (pastEdge ? 0 : 1);
    for (int32_t i = 0; i < pairs; ++i) {
        try {
            // Both sides are looked at, as the runtime's And evaluates both.
            const bool filled = textLength(values[std::size_t(i)]) != 0;
            if (i + 1 == static_cast<int32_t>(values.size())) {
                failedPair_ = i;
                return;
            }
            const bool same = valuesEqual(values[std::size_t(i)], values[std::size_t(i) + 1]);
            if (filled && same) stops_.push_back(i);
        } catch (...) {
            failedPair_ = i;
            failure_ = std::current_exception();
            return;
        }
    }
}

// Nothing changes, so the values read up front are those a walk cell by cell would meet.
void searchDuplicates(PublicProc& module, ToolRun& run) {
    if (module.fPublicCheck1()) return;
    Application& application = module.application();
    module.pubActiveCell = application.activeCell();
    module.pubSelection = application.selection();
    const RangeRef anchorRef = module.pubActiveCell;

    const LineKind kind = module.fPublicCheck2();
    if (kind == LineKind::NotUsable) return;
    const bool column = kind == LineKind::Column;
    run.waitCursor();
    Range& selection = deref(module.pubSelection);
    const int32_t cellCount =
        column ? deref(selection.rows()).count() : deref(selection.columns()).count();
    const WorksheetRef sheet = selection.worksheet();
    Range& anchor = deref(anchorRef);
    const int32_t start = column ? anchor.row() : anchor.column();
    const int32_t fixed = column ? anchor.column() : anchor.row();
    const int32_t size = sheetSize(deref(sheet), column);
    const int32_t pairCount = std::max(cellCount - 1, 0);
    const int32_t onSheet = std::min(cellCount, size - start + 1);
    SheetLine line(deref(sheet), column, fixed, start, onSheet);
    // Pairs before the first filled cell cannot stop, nor those after the last one.
    const std::optional<DataExtent> extent = pairCount > 0 ? line.dataExtent() : std::nullopt;
    bool stopped = false;
    if (extent) {
        const int32_t first = std::max(extent->first - 1, 0);
        const int32_t last = std::min(extent->last, pairCount - 1);
        run.startCells(u"重複検索", int64_t{last} - first + 2);
        walkChunks(run, first, last, [&](int32_t from, int32_t pairs) -> std::optional<int32_t> {
            run.nextChunk(pairs);
            const bool pastEdge = from + pairs >= onSheet;
            const std::vector<CellValue> values = line.values(from, pairs + (pastEdge ? 0 : 1));
            if (!run.goOn()) return 0;
            const DuplicateSearch search(values, pastEdge);
            for (const int32_t stop : search.stops()) {
                deref(line.cells(from + stop, 1)).select();
                run.asking(stop + 1);
                run.defaultCursor();
                stopped = module.message(u"データが重複してます。続きを検索しますか？",
                                         MessageButtons::OkCancel) == MessageAnswer::Cancel;
                if (stopped) return std::nullopt;
                run.waitCursor();
            }
            if (!search.failedPair()) return 0;
            if (search.failure()) std::rethrow_exception(search.failure());
            const int32_t beyond = from + *search.failedPair() + 1;
            column ? anchor.offset(beyond, 0) : anchor.offset(0, beyond);
            return 0;
        });
    }
    if (!stopped && !run.cancelled()) offsetPastEdge(anchor, size, column, start, cellCount - 1);
    run.defaultCursor();
    module.endRun(run);
}

}  // namespace kanvelion

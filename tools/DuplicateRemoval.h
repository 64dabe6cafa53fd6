#pragma once

// Duplicate removal: which cells along a line go, from the values read, and the routine that
// deletes their rows (columns). A cell goes when it is filled and equals the last cell kept
// before it; so runs of equal neighbours collapse to their first cell.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "A1Address.h"
#include "CellValue.h"

namespace kanvelion {

class PublicProc;
class ToolRun;

// Deletes every row (column) of the selection whose cell is filled and equals the last cell
// kept above it.
void removeDuplicates(PublicProc& module, ToolRun& run);

class DuplicateRemoval {
public:
    // A stretch of consecutive positions that go together.
    struct Run {
        int32_t first;
        int32_t count;
    };

    // One Delete: its addresses, joined by Union when there are several, and the lines they
    // name, in the numbering before it.
    struct Delete {
        std::vector<std::u16string> addresses;
        std::vector<LineSpan> lines;
    };

    // values[0] is the cell kept last; the others are looked at in order.
    explicit DuplicateRemoval(const std::vector<CellValue>& values);

    // The look at a cell: it goes when it is filled and equals the kept one. Both sides are
    // looked at, as the runtime's And evaluates both; a look may fail.
    static bool goes(const CellValue& kept, const CellValue& cell);

    const std::vector<Run>& runs() const { return runs_; }  // in order, positions in `values`
    // The Deletes of the runs, to be made in order, for whole rows (`rows`) or columns whose
    // first position lies on the sheet's line `firstLine`: the runs packed from the top into
    // addresses under the host's limit, up to `addressesPerDelete` of them for one Delete
    // (joined by Union), all in the numbering before it; each Delete's lines are moved up by
    // those the Deletes before it take. A Delete that fails leaves what a walk stopped there
    // would.
    std::vector<Delete> deletes(bool rows, int32_t firstLine,
                                std::size_t addressesPerDelete) const {
        return deletesOf(runs_, rows, firstLine, addressesPerDelete);
    }
    // The same for any runs in order.
    static std::vector<Delete> deletesOf(const std::vector<Run>& runs, bool rows, int32_t firstLine,
                                         std::size_t addressesPerDelete);
    int32_t deleted() const { return deleted_; }
    // The position whose look failed, after the removals before it; nothing after it counts.
    std::optional<int32_t> failedAt() const { return failedAt_; }
    std::exception_ptr failure() const { return failure_; }

private:
    std::vector<Run> runs_;
    int32_t deleted_ = 0;
    std::optional<int32_t> failedAt_;
    std::exception_ptr failure_;
};

}  // namespace kanvelion

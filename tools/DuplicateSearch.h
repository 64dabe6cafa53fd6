#pragma once

// Duplicate search: the cells that equal the next one along a line, from the values read, and
// the routine that stops at each of them.

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "CellValue.h"

namespace kanvelion {

class PublicProc;
class ToolRun;

// Stops at each cell, from the active cell on along the selection, that equals the next one,
// asking whether to go on.
void searchDuplicates(PublicProc& module, ToolRun& run);

class DuplicateSearch {
public:
    // The pairs (i, i + 1) over `values`: i from 0 to values.size() - 2, or to
    // values.size() - 1 when `pastEdge` (that pair's second cell lies past the sheet's edge,
    // where reading it fails).
    DuplicateSearch(const std::vector<CellValue>& values, bool pastEdge);

    // The pairs that stop the search, in order: the first cell filled and equal to the next.
    const std::vector<int32_t>& stops() const { return stops_; }
    // The pair at which looking failed, after the stops before it; nothing after it counts.
    std::optional<int32_t> failedPair() const { return failedPair_; }
    // That failure; null when the pair's second cell lies past the edge.
    std::exception_ptr failure() const { return failure_; }

private:
    std::vector<int32_t> stops_;
    std::optional<int32_t> failedPair_;
    std::exception_ptr failure_;
};

}  // namespace kanvelion

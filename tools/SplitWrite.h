#pragma once

// How the string split puts its parts on the sheet. A part that needs a format
// (StringSplit::Form) gets it with its own write, right before it: a block's formats, then
// the block's one Value put. When a format or the put fails, the cells formatted get back
// the number formats they had, read before, so that no cell is left with a format and
// without its part.

#include <cstdint>
#include <string>

#include "HostOperations.h"
#include "StringSplit.h"

namespace kanvelion {

// Writes one block of the split; the split's row 0 lies on the sheet's row `top`, its part
// 0 in column `left`. The cells of one format are named by address, up to xl::unionRanges
// addresses at once through Union.
void writeSplitBlock(Application& application, Worksheet& sheet, const StringSplit& split,
                     const StringSplit::WriteBlock& block, int32_t top, int32_t left);

// Writes one part into its target cell, for the walk cell by cell.
void writeSplitPart(Range& target, const std::u16string& part);

}  // namespace kanvelion

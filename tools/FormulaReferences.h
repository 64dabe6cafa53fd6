#pragma once

// The cells a formula's value can depend on, read from its text as Range.Formula gives it
// (A1 style, English function names).

#include <optional>
#include <string>
#include <vector>

#include "A1Address.h"

namespace kanvelion {

// The blocks the formula's references name: a cell, a block, whole columns ("C:C") or whole
// rows ("3:3") as blocks as large as the largest sheet. Nothing where its value may depend on
// cells it does not name, or change by itself: a defined name (or a LET or LAMBDA variable),
// a reference to another sheet or workbook ("!"), a table's structured reference ("["), a
// spilled range or error literal ("#"), or any function but the known ones that give a value
// of their arguments alone (a user's function might read any cell; INDIRECT, OFFSET, CELL,
// INFO and the random and clock functions are volatile: Microsoft Learn, "Excel
// Recalculation").
std::optional<std::vector<CellBlock>> formulaReferences(const std::u16string& formula);

}  // namespace kanvelion

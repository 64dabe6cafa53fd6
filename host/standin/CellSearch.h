#pragma once

// The host's Find over the cells of one sheet, by rows.

#include <optional>
#include <string>

#include "host/standin/Sheet.h"

namespace kanvelion::standin {

struct CellSearch {
    std::u16string what;
    bool whole = false;      // the whole content, else a part of it
    bool backwards = false;  // xlPrevious
    Area area;
    CellPos after;  // searched last, after wrapping round
};

// The first matching cell, or nothing.
std::optional<CellPos> searchCells(const Sheet& sheet, const CellSearch& search);

// The text Find looks at: a formula's text, an error's name, else the value's text form.
std::u16string searchedText(const CellContent& content);

}  // namespace kanvelion::standin

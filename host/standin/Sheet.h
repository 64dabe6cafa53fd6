#pragma once

// One sheet of the stand-in workbook: sparse cells keyed by stable (row id, column id),
// so that deleting a whole row or column touches only the cells it removes.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/standin/LineBlocks.h"
#include "host/standin/PositionIndex.h"
#include "host/standin/Reference.h"
#include "tools/CellValue.h"

namespace kanvelion::standin {

// The default number format's name in English, which the stand-in stores as "".
inline constexpr std::u16string_view generalFormat = u"General";

struct CellContent {
    CellValue value;         // a formula's value: empty until it is given one (no calculation)
    std::u16string formula;  // "=…"; empty for a constant
    uint16_t format = 0;     // index into the sheet's formats; 0 is General ("")
    uint8_t lines = 0;       // one bit per Edge

    bool isFormula() const { return !formula.empty(); }
    bool blank() const { return value.isEmpty() && !isFormula() && format == 0 && lines == 0; }
    bool hasLine(Edge edge) const { return (lines >> static_cast<int>(edge)) & 1; }
    friend bool operator==(const CellContent&, const CellContent&) = default;
};

struct StoredCell {
    CellPos position;
    const CellContent* content;
};

class Sheet {
public:
    Sheet(std::u16string name, bool chart);

    const std::u16string& name() const { return name_; }
    bool isChart() const { return chart_; }

    // The cell's content; nullptr when nothing is stored there.
    const CellContent* at(CellPos cell) const;
    // Changes every cell of the area; cells left blank are dropped.
    void update(const Area& area, const std::function<void(CellContent&)>& change);
    // Changes only the stored cells of the area (for changes that blank things).
    void updateStored(const Area& area, const std::function<void(CellContent&)>& change);

    // Stored cells of the area in row-major order, the first at or after `from` (after it
    // when not inclusive); `from` lies in the area.
    std::optional<StoredCell> nextStored(const Area& area, CellPos from, bool inclusive) const;
    // The same backwards: the last at or before `from`.
    std::optional<StoredCell> previousStored(const Area& area, CellPos from, bool inclusive) const;
    std::size_t storedCount() const { return cells_.size() - garbage_; }

    // Lines on every cell of a block of more than one cell; blocks stay apart and merge with
    // a neighbour that has the same lines.
    void addBlockLines(const Area& area, uint8_t lines);
    // Takes lines off the blocks inside the area; false when a block only partly inside it
    // has them (a limit of the stand-in).
    bool removeBlockLines(const Area& area, uint8_t lines);
    // By their top-left cells in row-major order.
    std::vector<LineBlock> lineBlocks() const { return lineBlocks_.byPosition(); }
    uint8_t linesAt(CellPos cell) const;  // the cell's own lines and its block's

    // The smallest block holding every stored cell and every line block; nothing when the
    // sheet holds nothing.
    std::optional<Area> usedArea() const;

    uint16_t formatIndex(const std::u16string& format);
    const std::u16string& formatText(uint16_t index) const { return formats_[index]; }

    // Rows (columns) below (right of) the deleted ones move up (left); the selection follows.
    void deleteRows(int32_t first, int32_t count);
    void deleteColumns(int32_t first, int32_t count);
    // Blank rows (columns) go in at each span's first position, as if one span at a time
    // from the last; what lay there and beyond moves down (right), and what passes the
    // sheet's end is lost. A selection the new lines fall into grows with them (a guess at
    // Excel). The spans ascend and do not overlap.
    void insertRows(const std::vector<std::pair<int32_t, int32_t>>& spans) {
        insertLines(true, spans);
    }
    void insertColumns(const std::vector<std::pair<int32_t, int32_t>>& spans) {
        insertLines(false, spans);
    }

    // Takes everything off the area's cells: values, formulas, formats and lines.
    void clearArea(const Area& area);
    // Puts the cells of `area` on `from` here, their top-left cell at `to`, over whatever
    // was there; each formula as `formula` makes it.
    void copyFrom(const Sheet& from, const Area& area, CellPos to,
                  const std::function<std::u16string(const std::u16string&)>& formula);

    // Row heights (points) or column widths (characters) that are not the default, by the
    // line's number. Deleted lines take theirs with them; inserted ones have the default (a
    // guess at Excel, which may give them their neighbour's format); copying whole lines
    // carries theirs.
    void putLineSize(bool rows, int32_t first, int32_t last, double size);
    const std::map<int32_t, double>& lineSizes(bool rows) const {
        return rows ? rowHeights_ : columnWidths_;
    }

    Area selection{1, 1, 1, 1};
    CellPos activeCell{1, 1};

    // Everything alike, down to how the cells are stored: two sheets that the same calls made
    // from the same sheet.
    friend bool operator==(const Sheet&, const Sheet&) = default;

private:
    using Key = uint64_t;
    using Cells = std::map<Key, CellContent>;
    static Key key(int32_t rowId, int32_t columnId) {
        return (static_cast<Key>(rowId) << 32) | static_cast<uint32_t>(columnId);
    }
    struct IdBox {
        int32_t top, left, bottom, right;  // ids of the area's corner rows and columns
    };
    IdBox idBox(const Area& area) const;
    Cells::const_iterator firstFrom(Key from, const IdBox& box) const;
    Cells::const_iterator lastUpTo(Key upTo, const IdBox& box) const;
    StoredCell stored(Cells::const_iterator it) const;
    void erase(Cells::iterator it);
    void purgeDeletedColumns();
    // Spans as (first, count).
    void insertLines(bool rows, const std::vector<std::pair<int32_t, int32_t>>& spans);
    void shiftForInsert(bool rows, int32_t first, int32_t count);
    // Each content into its cell, over what was there.
    void putContents(const std::vector<std::pair<CellPos, CellContent>>& contents);
    // Lines first .. last are gone (count > 0) or `count` lines went in at `first`: the sizes
    // of the lines beyond move with them.
    void shiftLineSizes(bool rows, int32_t first, int32_t count);

    std::u16string name_;
    bool chart_;
    PositionIndex rows_{maxRows};
    PositionIndex columns_{maxColumns};
    Cells cells_;
    std::vector<int32_t> cellsInColumn_;  // by column id
    std::size_t garbage_ = 0;             // cells left behind in deleted columns
    std::vector<std::u16string> formats_{u""};
    LineBlocks lineBlocks_;
    std::map<int32_t, double> rowHeights_;
    std::map<int32_t, double> columnWidths_;
};

}  // namespace kanvelion::standin

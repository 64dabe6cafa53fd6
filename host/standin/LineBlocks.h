#pragma once

// The lines put on blocks of more than one cell at once, kept for each block rather than
// copied into its cells, with an index that finds the blocks at a position in time that does
// not grow with the number of blocks.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/standin/Reference.h"

namespace kanvelion::standin {

struct LineBlock {
    Area area;
    uint8_t lines;  // one bit per Edge
    friend bool operator==(const LineBlock&, const LineBlock&) = default;
};

// Blocks never overlap. They keep the order in which they came, a block cut apart leaving
// its parts in its place; where a block could join more than one neighbour, that order
// decides which, and so how the blocks print.
class LineBlocks {
public:
    // Lines on every cell of the area, besides those the blocks there have; then the blocks at
    // or beside the area join each neighbour with the same lines that makes one block with them.
    void add(const Area& area, uint8_t lines);
    // Takes lines off the blocks inside the area; false, changing nothing, when a block only
    // partly inside it has them.
    bool remove(const Area& area, uint8_t lines);
    // Takes every line off the area's cells.
    void clear(const Area& area);

    uint8_t linesAt(CellPos cell) const;
    // The parts of the blocks that lie in the area, in the blocks' order.
    std::vector<LineBlock> within(const Area& area) const;
    // Every block, by its top-left cell in row-major order.
    std::vector<LineBlock> byPosition() const;
    // The smallest block holding every block; nothing when there is none.
    std::optional<Area> bounds() const;

    // Rows (columns) first .. last are gone: the blocks close up.
    void deleteLines(bool rows, int32_t first, int32_t last);
    // `count` blank rows (columns) went in at `first`: a block across it parts there, what
    // lies there and beyond moves on, and what passes the sheet's end is lost.
    void insertLines(bool rows, int32_t first, int32_t count);

    // Alike down to how the blocks are kept: two stores that the same calls made from one.
    friend bool operator==(const LineBlocks&, const LineBlocks&) = default;

private:
    using Id = uint32_t;   // an entry's index
    using Key = uint64_t;  // a cell: the row in the high half, the column in the low
    static Key key(int32_t row, int32_t column) {
        return (static_cast<Key>(static_cast<uint32_t>(row)) << 32) | static_cast<uint32_t>(column);
    }
    struct Entry {
        LineBlock block;
        uint64_t label;  // its place in the order, ascending; 0 while not in it
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    Id create(const LineBlock& block);  // indexed, not yet in the order
    void destroy(Id id);
    void release(Id id);  // out of the order, its entry free; already out of the index
    void index(Id id);
    void unindex(Id id);
    void reshape(Id id, const Area& area);
    void append(const LineBlock& block);
    // Puts `ids` in the order, as they come, right before the entry labelled `next`
    // (labelEnd: at the end).
    void placeBefore(uint64_t next, const std::vector<Id>& ids);
    void relabel(uint64_t previous, const std::vector<Id>& ids);
    // The blocks that overlap the area, in the order.
    std::vector<Id> overlapping(const Area& area) const;
    // The blocks less the area: each block that overlaps it is cut down to its overlap, and
    // the rest of it becomes blocks of their own in its place. The cut blocks, in the order.
    std::vector<Id> cutOut(const Area& area);
    // The neighbours with the same lines that make one block with the block.
    std::vector<Id> partners(Id id) const;
    void joinAround(const Area& near);
    // Takes the blocks that reach row (column) `first` or beyond out of the index, all at
    // once so that none meets another's old corners as they move; those blocks.
    std::vector<Id> unindexFrom(bool rows, int32_t first);
    std::vector<LineBlock> inOrder() const;

    std::vector<Entry> entries_;
    std::vector<Id> free_;
    std::map<uint64_t, Id> order_;  // by label
    // By height class (a block of class c is 2^c to 2^(c+1) - 1 rows tall), each by top-left
    // cell: the blocks over a row start at most 2^(c+1) - 2 rows above it.
    std::array<std::map<Key, Id>, 21> byHeight_;
    // The corners, for the neighbours that may join a block.
    std::unordered_map<Key, Id> byTopLeft_;
    std::unordered_map<Key, Id> byBottomRight_;
};

}  // namespace kanvelion::standin

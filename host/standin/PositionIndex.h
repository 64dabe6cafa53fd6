#pragma once

// The rows (or columns) of a sheet as stable ids in position order. Deleting positions
// drops their ids and appends as many fresh ids at the end, so the sheet keeps its size.
// Ids only ever leave or join at the end, so live ids ascend with their positions: cells
// keyed by (row id, column id) iterate in position order without any renumbering.

#include <cstdint>
#include <vector>

namespace kanvelion::standin {

class PositionIndex {
public:
    explicit PositionIndex(int32_t size);

    int32_t size() const { return size_; }
    // The id at a position from 1 to size().
    int32_t idAt(int32_t position) const;
    // The position of a live id; 0 for a deleted one.
    int32_t positionOf(int32_t id) const;
    bool isLive(int32_t id) const {
        return id >= 1 && id <= lastId_ && (tree_.empty() || live_[static_cast<std::size_t>(id)]);
    }
    // One past the greatest id handed out so far.
    int32_t idLimit() const { return lastId_ + 1; }

    // Deletes positions first .. first + count - 1 and gives their ids.
    std::vector<int32_t> erase(int32_t first, int32_t count);

    friend bool operator==(const PositionIndex&, const PositionIndex&) = default;

private:
    void add(int32_t id, int32_t delta);
    void build();
    void grow();  // twice the ids, when they are used up
    void rebuild(int32_t capacity);

    int32_t size_;
    int32_t lastId_;
    // Fenwick tree of live flags over ids 1 .. capacity; empty until the first delete, while
    // every id is its own position.
    std::vector<int32_t> tree_;
    std::vector<bool> live_;
    int32_t topBit_ = 1;  // greatest power of two not above the capacity
};

}  // namespace kanvelion::standin

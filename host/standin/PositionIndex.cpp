#include "host/standin/PositionIndex.h"

namespace kanvelion::standin {

namespace {

int32_t capacityOf(const std::vector<int32_t>& tree) {
    return static_cast<int32_t>(tree.size()) - 1;
}

}  // namespace

PositionIndex::PositionIndex(int32_t size) : size_(size), lastId_(size) {}

void PositionIndex::build() {
    int32_t capacity = 1;
    while (capacity < size_) capacity *= 2;
    live_.assign(static_cast<std::size_t>(capacity) + 1, false);
    for (int32_t id = 1; id <= size_; ++id) live_[id] = true;
    rebuild(capacity);
}

void PositionIndex::grow() {
    const int32_t capacity = capacityOf(tree_) * 2;
    live_.resize(static_cast<std::size_t>(capacity) + 1, false);
    rebuild(capacity);
}

void PositionIndex::rebuild(int32_t capacity) {
    tree_.assign(static_cast<std::size_t>(capacity) + 1, 0);
    for (int32_t id = 1; id <= capacity; ++id) {
        tree_[id] += live_[id] ? 1 : 0;
        const int32_t parent = id + (id & -id);
        if (parent <= capacity) tree_[parent] += tree_[id];
    }
    topBit_ = 1;
    while (topBit_ * 2 <= capacity) topBit_ *= 2;
}

void PositionIndex::add(int32_t id, int32_t delta) {
    const int32_t capacity = capacityOf(tree_);
    for (; id <= capacity; id += id & -id) tree_[id] += delta;
}

int32_t PositionIndex::idAt(int32_t position) const {
    if (tree_.empty()) return position;
    // Descends the tree for the smallest id with `position` live ids up to it.
    const int32_t capacity = capacityOf(tree_);
    int32_t id = 0;
    int32_t remaining = position;
    for (int32_t step = topBit_; step > 0; step /= 2) {
        const int32_t next = id + step;
        if (next <= capacity && tree_[next] < remaining) {
            id = next;
            remaining -= tree_[next];
        }
    }
    return id + 1;
}

int32_t PositionIndex::positionOf(int32_t id) const {
    if (!isLive(id)) return 0;
    if (tree_.empty()) return id;
    int32_t position = 0;
    for (; id > 0; id -= id & -id) position += tree_[id];
    return position;
}

std::vector<int32_t> PositionIndex::erase(int32_t first, int32_t count) {
    if (tree_.empty()) build();
    std::vector<int32_t> ids;
    ids.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) ids.push_back(idAt(first + i));
    for (int32_t id : ids) {
        live_[id] = false;
        add(id, -1);
    }
    for (int32_t i = 0; i < count; ++i) {
        ++lastId_;
        if (lastId_ > capacityOf(tree_)) grow();
        live_[lastId_] = true;
        add(lastId_, 1);
    }
    return ids;
}

}  // namespace kanvelion::standin

#include "host/standin/LineBlocks.h"

#include <algorithm>
#include <bit>
#include <set>
#include <utility>

namespace kanvelion::standin {

namespace {

// Labels lie below labelEnd; appended entries are labelStep apart, so that the entries put
// between two later rarely need the labels around them spread out.
constexpr uint64_t labelEnd = uint64_t{1} << 62;
constexpr uint64_t labelStep = uint64_t{1} << 32;
constexpr int labelBits = 62;

int32_t rowOf(uint64_t key) {
    return static_cast<int32_t>(key >> 32);
}
int32_t columnOf(uint64_t key) {
    return static_cast<int32_t>(static_cast<uint32_t>(key));
}

std::size_t heightClass(const Area& area) {
    return static_cast<std::size_t>(std::bit_width(static_cast<uint32_t>(area.rowCount())) - 1);
}

std::optional<Area> overlap(const Area& a, const Area& b) {
    const Area common{std::max(a.top, b.top), std::max(a.left, b.left),
                      std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
    if (common.top > common.bottom || common.left > common.right) return std::nullopt;
    return common;
}

// The parts of `whole` around `hole`, which lies inside it: up to four blocks.
std::vector<Area> around(const Area& whole, const Area& hole) {
    std::vector<Area> parts;
    if (hole.top > whole.top) parts.push_back({whole.top, whole.left, hole.top - 1, whole.right});
    if (hole.bottom < whole.bottom)
        parts.push_back({hole.bottom + 1, whole.left, whole.bottom, whole.right});
    if (hole.left > whole.left) parts.push_back({hole.top, whole.left, hole.bottom, hole.left - 1});
    if (hole.right < whole.right)
        parts.push_back({hole.top, hole.right + 1, hole.bottom, whole.right});
    return parts;
}

Area widened(const Area& area) {
    return {area.top - 1, area.left - 1, area.bottom + 1, area.right + 1};
}

}  // namespace

void LineBlocks::add(const Area& area, uint8_t lines) {
    const std::vector<Id> cut = cutOut(area);
    int64_t covered = 0;
    for (const Id id : cut) {
        entries_[id].block.lines |= lines;
        covered += entries_[id].block.area.cellCount();
    }
    // What no block covers, kept as blocks of its own so that its pieces come out as cutting
    // each covered part out of what is left, block by block in the order, leaves them.
    if (covered < area.cellCount()) {
        LineBlocks uncovered;
        uncovered.append({area, lines});
        for (const Id id : cut) uncovered.clear(entries_[id].block.area);
        for (const LineBlock& piece : uncovered.inOrder()) append(piece);
    }
    joinAround(widened(area));
}

// Again and again the first block near the new lines (in the order) that has a partner joins
// the first of its partners. A block found without one waits for a join beside it, the only
// thing that can give it one.
void LineBlocks::joinAround(const Area& near) {
    std::set<std::pair<uint64_t, Id>> waiting;
    auto wait = [&](Id id) { waiting.emplace(entries_[id].label, id); };
    for (const Id id : overlapping(near)) wait(id);
    auto earlier = [this](Id a, Id b) { return entries_[a].label < entries_[b].label; };
    while (!waiting.empty()) {
        const Id id = waiting.begin()->second;
        const std::vector<Id> found = partners(id);
        if (found.empty()) {
            waiting.erase(waiting.begin());
            continue;
        }
        const Id partner = *std::min_element(found.begin(), found.end(), earlier);
        waiting.erase({entries_[partner].label, partner});
        const Area both = *joined(entries_[id].block.area, entries_[partner].block.area);
        destroy(partner);
        reshape(id, both);
        for (const Id next : partners(id))
            if (overlap(entries_[next].block.area, near)) wait(next);
    }
}

std::vector<LineBlocks::Id> LineBlocks::partners(Id id) const {
    const LineBlock& block = entries_[id].block;
    const Area& area = block.area;
    std::vector<Id> found;
    auto consider = [&](const std::unordered_map<Key, Id>& corners, Key corner) {
        const auto it = corners.find(corner);
        if (it == corners.end()) return;
        const LineBlock& other = entries_[it->second].block;
        if (other.lines == block.lines && joined(area, other.area)) found.push_back(it->second);
    };
    consider(byTopLeft_, key(area.bottom + 1, area.left));
    consider(byTopLeft_, key(area.top, area.right + 1));
    consider(byBottomRight_, key(area.top - 1, area.right));
    consider(byBottomRight_, key(area.bottom, area.left - 1));
    return found;
}

bool LineBlocks::remove(const Area& area, uint8_t lines) {
    const std::vector<Id> found = overlapping(area);
    for (const Id id : found) {
        const LineBlock& block = entries_[id].block;
        if ((block.lines & lines) && !area.contains(block.area)) return false;
    }
    for (const Id id : found) {
        LineBlock& block = entries_[id].block;
        if (!area.contains(block.area)) continue;
        block.lines &= static_cast<uint8_t>(~lines);
        if (block.lines == 0) destroy(id);
    }
    return true;
}

void LineBlocks::clear(const Area& area) {
    for (const Id id : cutOut(area)) destroy(id);
}

std::vector<LineBlocks::Id> LineBlocks::cutOut(const Area& area) {
    const std::vector<Id> cut = overlapping(area);
    for (const Id id : cut) {
        const LineBlock block = entries_[id].block;
        const Area common = *overlap(block.area, area);
        reshape(id, common);
        std::vector<Id> parts;
        for (const Area& part : around(block.area, common))
            parts.push_back(create({part, block.lines}));
        placeBefore(entries_[id].label, parts);
    }
    return cut;
}

uint8_t LineBlocks::linesAt(CellPos cell) const {
    uint8_t lines = 0;
    for (const Id id : overlapping(areaOf(cell))) lines |= entries_[id].block.lines;
    return lines;
}

std::vector<LineBlock> LineBlocks::within(const Area& area) const {
    std::vector<LineBlock> parts;
    for (const Id id : overlapping(area))
        parts.push_back({*overlap(entries_[id].block.area, area), entries_[id].block.lines});
    return parts;
}

std::vector<LineBlock> LineBlocks::inOrder() const {
    std::vector<LineBlock> blocks;
    for (const auto& [label, id] : order_) blocks.push_back(entries_[id].block);
    return blocks;
}

std::vector<LineBlock> LineBlocks::byPosition() const {
    std::vector<LineBlock> blocks = inOrder();
    std::sort(blocks.begin(), blocks.end(), [](const LineBlock& a, const LineBlock& b) {
        return key(a.area.top, a.area.left) < key(b.area.top, b.area.left);
    });
    return blocks;
}

std::optional<Area> LineBlocks::bounds() const {
    std::optional<Area> all;
    for (const auto& [label, id] : order_) {
        const Area& area = entries_[id].block.area;
        all = all ? Area{std::min(all->top, area.top), std::min(all->left, area.left),
                         std::max(all->bottom, area.bottom), std::max(all->right, area.right)}
                  : area;
    }
    return all;
}

// Each height class in turn: within it the blocks over the area's rows start in a stretch of
// rows just above or in the area, and in each of those rows the blocks starting there lie side
// by side, so the one starting at or left of the area's left column and those starting within
// it are all that can overlap.
std::vector<LineBlocks::Id> LineBlocks::overlapping(const Area& area) const {
    std::vector<Id> found;
    for (std::size_t height = 0; height < byHeight_.size(); ++height) {
        const std::map<Key, Id>& blocks = byHeight_[height];
        const int32_t highestTop = std::max(0, area.top - (2 << height) + 2);
        for (auto row = blocks.lower_bound(key(highestTop, 0));
             row != blocks.end() && rowOf(row->first) <= area.bottom;
             row = blocks.lower_bound(key(rowOf(row->first) + 1, 0))) {
            const int32_t top = rowOf(row->first);
            auto it = blocks.upper_bound(key(top, area.left));
            if (it != blocks.begin() && rowOf(std::prev(it)->first) == top) --it;
            for (;
                 it != blocks.end() && rowOf(it->first) == top && columnOf(it->first) <= area.right;
                 ++it)
                if (overlap(entries_[it->second].block.area, area)) found.push_back(it->second);
        }
    }
    std::sort(found.begin(), found.end(),
              [this](Id a, Id b) { return entries_[a].label < entries_[b].label; });
    return found;
}

LineBlocks::Id LineBlocks::create(const LineBlock& block) {
    Id id;
    if (free_.empty()) {
        id = static_cast<Id>(entries_.size());
        entries_.push_back({block, 0});
    } else {
        id = free_.back();
        free_.pop_back();
        entries_[id] = {block, 0};
    }
    index(id);
    return id;
}

void LineBlocks::destroy(Id id) {
    unindex(id);
    release(id);
}

void LineBlocks::release(Id id) {
    order_.erase(entries_[id].label);
    entries_[id].label = 0;
    free_.push_back(id);
}

void LineBlocks::index(Id id) {
    const Area& area = entries_[id].block.area;
    byHeight_[heightClass(area)].emplace(key(area.top, area.left), id);
    byTopLeft_.emplace(key(area.top, area.left), id);
    byBottomRight_.emplace(key(area.bottom, area.right), id);
}

void LineBlocks::unindex(Id id) {
    const Area& area = entries_[id].block.area;
    byHeight_[heightClass(area)].erase(key(area.top, area.left));
    byTopLeft_.erase(key(area.top, area.left));
    byBottomRight_.erase(key(area.bottom, area.right));
}

void LineBlocks::reshape(Id id, const Area& area) {
    unindex(id);
    entries_[id].block.area = area;
    index(id);
}

void LineBlocks::append(const LineBlock& block) {
    placeBefore(labelEnd, {create(block)});
}

void LineBlocks::placeBefore(uint64_t next, const std::vector<Id>& ids) {
    if (ids.empty()) return;
    const auto after = order_.lower_bound(next);
    const uint64_t previous = after == order_.begin() ? 0 : std::prev(after)->first;
    const uint64_t count = ids.size();
    if (next - previous <= count) {
        relabel(previous, ids);
        return;
    }
    const uint64_t step = std::min((next - previous) / (count + 1), labelStep);
    for (uint64_t i = 0; i < count; ++i) {
        entries_[ids[i]].label = previous + step * (i + 1);
        order_.emplace_hint(after, entries_[ids[i]].label, ids[i]);
    }
}

// No room between `previous` and the entry after it: the labels of the smallest aligned
// stretch of 2^bits labels around it that holds at most (4/3)^bits entries, the new ones
// with them, are spread evenly over it. That keeps the entries relabelled per insert
// logarithmic on average (list labelling as Bender et al. describe it, "Two simplified
// algorithms for maintaining order in a list", 2002).
void LineBlocks::relabel(uint64_t previous, const std::vector<Id>& ids) {
    auto low = order_.upper_bound(previous);  // the stretch's first entry and the one past it
    auto high = low;
    std::size_t count = ids.size();
    double room = 1;
    for (int bits = 1;; ++bits) {
        room *= 4.0 / 3.0;
        const uint64_t first = previous >> bits << bits;
        const uint64_t end = first + (uint64_t{1} << bits);
        for (; low != order_.begin() && std::prev(low)->first >= first; ++count) --low;
        for (; high != order_.end() && high->first < end; ++count) ++high;
        if (bits<labelBits&& static_cast<double>(count)> room) continue;
        std::vector<Id> stretch;
        auto it = low;
        for (; it != high && it->first <= previous; ++it) stretch.push_back(it->second);
        stretch.insert(stretch.end(), ids.begin(), ids.end());
        for (; it != high; ++it) stretch.push_back(it->second);
        order_.erase(low, high);
        const uint64_t step = (end - first) / (count + 1);
        for (std::size_t i = 0; i < stretch.size(); ++i) {
            entries_[stretch[i]].label = first + step * (i + 1);
            order_.emplace_hint(high, entries_[stretch[i]].label, stretch[i]);
        }
        return;
    }
}

std::vector<LineBlocks::Id> LineBlocks::unindexFrom(bool rows, int32_t first) {
    std::vector<Id> reaching;
    for (const auto& [label, id] : order_) {
        const Area& area = entries_[id].block.area;
        if ((rows ? area.bottom : area.right) >= first) reaching.push_back(id);
    }
    for (const Id id : reaching) unindex(id);
    return reaching;
}

void LineBlocks::deleteLines(bool rows, int32_t first, int32_t last) {
    const int32_t count = last - first + 1;
    const std::vector<Id> moving = unindexFrom(rows, first);
    for (const Id id : moving) {
        Area& area = entries_[id].block.area;
        int32_t& start = rows ? area.top : area.left;
        int32_t& end = rows ? area.bottom : area.right;
        const int32_t newStart = start < first ? start : start > last ? start - count : first;
        const int32_t newEnd = end < first ? end : end > last ? end - count : first - 1;
        start = newStart;
        end = newEnd;
        if (start > end)
            release(id);
        else
            index(id);
    }
}

void LineBlocks::insertLines(bool rows, int32_t first, int32_t count) {
    const int32_t size = rows ? maxRows : maxColumns;
    const std::vector<Id> moving = unindexFrom(rows, first);
    for (const Id id : moving) {
        Area area = entries_[id].block.area;
        int32_t& start = rows ? area.top : area.left;
        int32_t& end = rows ? area.bottom : area.right;
        if (start < first) {
            Area before = area;
            (rows ? before.bottom : before.right) = first - 1;
            placeBefore(entries_[id].label, {create({before, entries_[id].block.lines})});
            start = first;
        }
        start += count;
        end = std::min(end + count, size);
        entries_[id].block.area = area;
        if (start <= end)
            index(id);
        else
            release(id);
    }
}

}  // namespace kanvelion::standin

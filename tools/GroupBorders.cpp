#include "GroupBorders.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

namespace kanvelion {

GroupBorders::GroupBorders(int32_t top, int32_t left, int32_t rows, int32_t columns, bool lastRow)
    : top_(top), left_(left), rows_(rows), columns_(columns), lastRow_(lastRow) {}

bool GroupBorders::look(const ValueBlock& values, int32_t row, int32_t column) {
    for (int32_t r = 0; r < values.rows(); ++r) {
        bool started = false;
        for (int32_t c = 0; c < values.columns(); ++c) {
            try {
                const bool filled = textLength(values.at(r, c)) != 0;
                if (filled && !started) entries_.push_back({row + r, column + c});
                started = started || filled;
            } catch (...) {
                failedAt_ = Entry{row + r, column + c};
                failure_ = std::current_exception();
                return false;
            }
        }
    }
    return true;
}

std::vector<CellBlock> GroupBorders::verticals() const {
    if (!failedAt_) return {{top_, left_, top_ + rows_ - 1, left_ + columns_ - 1}};
    if (failedAt_->column == columns_ - 1)
        return {{top_, left_, top_ + failedAt_->row, left_ + columns_ - 1}};
    std::vector<CellBlock> blocks;
    if (failedAt_->row > 0)
        blocks.push_back({top_, left_, top_ + failedAt_->row - 1, left_ + columns_ - 1});
    const int32_t row = top_ + failedAt_->row;
    blocks.push_back({row, left_, row, left_ + failedAt_->column});
    return blocks;
}

// Column by column from the left, the rows whose entry starts at or before the column form
// runs of consecutive rows; a run lasts unchanged until an entry further right joins it to
// a neighbour. Each run becomes one block, over the columns where it lasted, so there are at
// most as many blocks as entries and a run of rows shares one block.
std::vector<CellBlock> GroupBorders::tops() const {
    std::map<int32_t, std::vector<int32_t>> rowsByStart;
    for (const Entry& entry : entries_) {
        if (failedAt_ && entry.row >= failedAt_->row) break;
        rowsByStart[left_ + entry.column].push_back(top_ + entry.row);
    }
    struct Run {
        int32_t last;
        int32_t since;  // the column where it began
    };
    std::map<int32_t, Run> runs;  // by first row
    std::vector<CellBlock> blocks;
    auto end = [&](std::map<int32_t, Run>::iterator run, int32_t column) {
        if (run->second.since < column)
            blocks.push_back({run->first, run->second.since, run->second.last, column - 1});
        return runs.erase(run);
    };
    for (const auto& [column, rows] : rowsByStart) {
        for (const int32_t row : rows) {
            int32_t first = row;
            int32_t last = row;
            auto next = runs.upper_bound(row);
            if (next != runs.end() && next->first == row + 1) {
                last = next->second.last;
                next = end(next, column);
            }
            if (next != runs.begin()) {
                const auto before = std::prev(next);
                if (before->second.last == row - 1) {
                    first = before->first;
                    end(before, column);
                }
            }
            runs[first] = {last, column};
        }
    }
    for (auto run = runs.begin(); run != runs.end();) run = end(run, left_ + columns_);
    std::sort(blocks.begin(), blocks.end(), [](const CellBlock& a, const CellBlock& b) {
        return std::tie(a.top, a.left) < std::tie(b.top, b.left);
    });
    return blocks;
}

std::optional<CellBlock> GroupBorders::cutTop() const {
    if (!failedAt_) return std::nullopt;
    for (const Entry& entry : entries_) {
        if (entry.row != failedAt_->row || entry.column >= failedAt_->column) continue;
        const int32_t row = top_ + entry.row;
        return CellBlock{row, left_ + entry.column, row, left_ + failedAt_->column - 1};
    }
    return std::nullopt;
}

std::optional<CellBlock> GroupBorders::bottom() const {
    if (!lastRow_) return std::nullopt;
    const int32_t row = top_ + rows_ - 1;
    if (!failedAt_) return CellBlock{row, left_, row, left_ + columns_ - 1};
    if (failedAt_->row != rows_ - 1 || failedAt_->column == 0) return std::nullopt;
    return CellBlock{row, left_, row, left_ + failedAt_->column - 1};
}

}  // namespace kanvelion

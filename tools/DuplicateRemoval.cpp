#include "DuplicateRemoval.h"

#include "A1Address.h"

namespace kanvelion {

DuplicateRemoval::DuplicateRemoval(const std::vector<CellValue>& values) {
    std::size_t base = 0;
    for (std::size_t lower = 1; lower < values.size(); ++lower) {
        bool goes = false;
        try {
            // Both sides are looked at, as the runtime's And evaluates both.
            const bool filled = textLength(values[lower]) != 0;
            goes = valuesEqual(values[base], values[lower]) && filled;
        } catch (...) {
            failedAt_ = static_cast<int32_t>(lower);
            failure_ = std::current_exception();
            return;
        }
        if (!goes) {
            base = lower;
            continue;
        }
        const auto position = static_cast<int32_t>(lower);
        if (!runs_.empty() && runs_.back().first + runs_.back().count == position)
            ++runs_.back().count;
        else
            runs_.push_back({position, 1});
        ++deleted_;
    }
}

std::vector<std::vector<std::u16string>> DuplicateRemoval::deletesOf(
    const std::vector<Run>& runs, bool rows, int32_t firstLine, std::size_t addressesPerDelete) {
    std::vector<std::vector<std::u16string>> deletes;
    int32_t goneBefore = 0;  // lines the Deletes before the last one take
    int32_t inLast = 0;      // lines the last Delete takes
    for (const Run& run : runs) {
        auto area = [&](int32_t gone) {
            const int32_t first = firstLine + run.first - gone;
            return linesAddress(rows, first, first + run.count - 1);
        };
        const std::u16string joined = area(goneBefore);
        std::vector<std::u16string>* last = deletes.empty() ? nullptr : &deletes.back();
        if (last && last->back().size() + 1 + joined.size() <= addressLimit) {
            last->back() += u"," + joined;
        } else if (last && last->size() < addressesPerDelete) {
            last->push_back(joined);
        } else {
            goneBefore += inLast;
            inLast = 0;
            deletes.push_back({area(goneBefore)});
        }
        inLast += run.count;
    }
    return deletes;
}

}  // namespace kanvelion

#include "StringSplit.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "NumberRecognition.h"

namespace kanvelion {

StringSplit::StringSplit(const std::u16string& delimiter, bool skipEmpty)
    : separator_(delimiter.empty() ? u" " : delimiter), skipEmpty_(skipEmpty) {}

std::vector<std::u16string> StringSplit::splitText(const std::u16string& text,
                                                   const std::u16string& separator) {
    std::vector<std::u16string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::u16string::npos;
         found = text.find(separator, start)) {
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool StringSplit::mustStayText(const std::u16string& part) {
    if (part.empty()) return false;
    const char16_t first = part.front();
    const bool formulaLead = first == u'=' || first == u'+' || first == u'-' || first == u'@';
    return formulaLead && !readsAsNumber(part);
}

std::vector<std::u16string> StringSplit::partsOf(const CellValue& source) const {
    std::vector<std::u16string> parts = splitText(textForm(source), separator_);
    if (skipEmpty_) std::erase(parts, std::u16string());
    return parts;
}

void StringSplit::readSources(const std::vector<CellValue>& sources) {
    rows_.clear();
    failure_ = nullptr;
    for (const CellValue& source : sources) {
        try {
            rows_.push_back(partsOf(source));
        } catch (...) {
            failure_ = std::current_exception();
            return;
        }
    }
}

int32_t StringSplit::mostParts() const {
    std::size_t most = 0;
    for (const auto& parts : rows_) most = std::max(most, parts.size());
    return static_cast<int32_t>(most);
}

std::vector<StringSplit::Step> StringSplit::steps(const ValueBlock& targets, int32_t partsOnSheet) {
    std::vector<Step> steps;
    for (int32_t r = 0; r < static_cast<int32_t>(rows_.size()); ++r) {
        const auto count = static_cast<int32_t>(rows_[std::size_t(r)].size());
        for (int32_t k = 0; k < count; ++k) {
            if (k >= partsOnSheet) {
                pastEdge_ = Step{false, r, k};
                return steps;
            }
            try {
                if (textLength(targets.at(r, k)) != 0) steps.push_back({true, r, k});
            } catch (...) {
                failure_ = std::current_exception();
                return steps;
            }
            steps.push_back({false, r, k});
        }
    }
    return steps;
}

std::vector<StringSplit::TextRun> StringSplit::textRuns(std::span<const Step> writes) const {
    std::vector<Step> cells;
    for (const Step& write : writes) {
        if (mustStayText(partAt(write))) cells.push_back(write);
    }
    std::sort(cells.begin(), cells.end(), [](const Step& a, const Step& b) {
        return std::tie(a.part, a.row) < std::tie(b.part, b.row);
    });
    std::vector<TextRun> runs;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t j = i + 1;
        while (j < cells.size() && cells[j].part == cells[i].part &&
               cells[j].row == cells[j - 1].row + 1)
            ++j;
        runs.push_back({cells[i].part, cells[i].row, cells[j - 1].row});
        i = j;
    }
    return runs;
}

std::vector<StringSplit::WriteBlock> StringSplit::blocks(std::span<const Step> writes) const {
    // One row's writes are consecutive parts; rows below with the same parts join.
    auto rowEnd = [&](std::size_t from) {
        std::size_t to = from;
        while (to + 1 < writes.size() && writes[to + 1].row == writes[from].row) ++to;
        return to;
    };
    std::vector<WriteBlock> blocks;
    for (std::size_t i = 0; i < writes.size();) {
        const std::size_t firstEnd = rowEnd(i);
        const int32_t firstPart = writes[i].part;
        const int32_t lastPart = writes[firstEnd].part;
        std::size_t end = firstEnd;
        int32_t rows = 1;
        while (end + 1 < writes.size() && writes[end + 1].row == writes[i].row + rows &&
               writes[end + 1].part == firstPart) {
            const std::size_t next = rowEnd(end + 1);
            if (writes[next].part != lastPart) break;
            end = next;
            ++rows;
        }
        ValueBlock values(rows, lastPart - firstPart + 1);
        for (std::size_t j = i; j <= end; ++j) {
            values.at(writes[j].row - writes[i].row, writes[j].part - firstPart) =
                CellValue::text(partAt(writes[j]));
        }
        blocks.push_back({writes[i].row, firstPart, std::move(values)});
        i = end + 1;
    }
    return blocks;
}

}  // namespace kanvelion

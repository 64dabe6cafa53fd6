#include "StringSplit.h"

#include <algorithm>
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

StringSplit::Form StringSplit::formOf(const std::u16string& part) {
    if (part.empty() || showsAsWrittenNumber(part) || staysAsWrittenText(part))
        return Form::AsTyped;
    return part.front() == u'\'' || part.front() == u'\uFF07' ? Form::Prefixed : Form::Text;
}

std::u16string StringSplit::written(const std::u16string& part) {
    return formOf(part) == Form::Prefixed ? u"'" + part : part;
}

std::vector<std::u16string> StringSplit::partsOf(const CellValue& source) const {
    std::vector<std::u16string> parts = splitText(textForm(source), separator_);
    if (skipEmpty_) std::erase(parts, std::u16string());
    return parts;
}

void StringSplit::readSources(const std::vector<CellValue>& sources) {
    rows_.clear();
    sourceFailure_ = nullptr;
    for (const CellValue& source : sources) {
        try {
            rows_.push_back(partsOf(source));
        } catch (...) {
            sourceFailure_ = std::current_exception();
            return;
        }
    }
}

std::vector<StringSplit::Stretch> StringSplit::stretches(int32_t partsOnSheet,
                                                         int64_t cells) const {
    std::vector<Stretch> stretches;
    const auto rowCount = static_cast<int32_t>(rows_.size());
    Stretch stretch{0, 0, 0};
    for (int32_t r = 0; r < rowCount; ++r) {
        const int32_t parts =
            std::min(static_cast<int32_t>(rows_[std::size_t(r)].size()), partsOnSheet);
        const int32_t wider = std::max(stretch.parts, parts);
        if (stretch.rows > 0 && int64_t{stretch.rows + 1} * wider > cells) {
            stretches.push_back(stretch);
            stretch = {r, 0, 0};
        }
        ++stretch.rows;
        stretch.parts = std::max(stretch.parts, parts);
    }
    if (stretch.rows > 0) stretches.push_back(stretch);
    return stretches;
}

std::vector<StringSplit::Step> StringSplit::steps(const Stretch& stretch, const ValueBlock& targets,
                                                  int32_t partsOnSheet) {
    std::vector<Step> steps;
    failure_ = nullptr;
    pastEdge_.reset();
    for (int32_t r = stretch.firstRow; r < stretch.firstRow + stretch.rows; ++r) {
        const auto count = static_cast<int32_t>(rows_[std::size_t(r)].size());
        for (int32_t k = 0; k < count; ++k) {
            if (k >= partsOnSheet) {
                pastEdge_ = Step{false, r, k};
                return steps;
            }
            try {
                if (textLength(targets.at(r - stretch.firstRow, k)) != 0)
                    steps.push_back({true, r, k});
            } catch (...) {
                failure_ = std::current_exception();
                return steps;
            }
            steps.push_back({false, r, k});
        }
    }
    return steps;
}

std::vector<StringSplit::FormatRun> StringSplit::runs(const WriteBlock& block, Form form) const {
    std::vector<FormatRun> runs;
    for (int32_t k = block.firstPart; k < block.firstPart + block.values.columns(); ++k) {
        std::optional<FormatRun> run;
        for (int32_t r = block.row; r < block.row + block.values.rows(); ++r) {
            if (formOf(partAt(r, k)) != form) continue;
            if (run && run->lastRow == r - 1) {
                run->lastRow = r;
                continue;
            }
            if (run) runs.push_back(*run);
            run = FormatRun{k, r, r};
        }
        if (run) runs.push_back(*run);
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
                CellValue::text(written(partAt(writes[j].row, writes[j].part)));
        }
        blocks.push_back({writes[i].row, firstPart, std::move(values)});
        i = end + 1;
    }
    return blocks;
}

}  // namespace kanvelion

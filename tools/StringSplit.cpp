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
            if (block.values.at(r - block.row, k - block.firstPart).isEmpty() ||
                formOf(partAt(r, k)) != form)
                continue;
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

std::vector<StringSplit::WriteBlock> StringSplit::blocks(std::span<const Step> writes,
                                                         const Stretch& stretch,
                                                         const ValueBlock& targets) const {
    // One row's writes are consecutive parts.
    struct RowWrites {
        std::size_t first;  // in `writes`
        std::size_t last;
        int32_t row;
        int32_t firstPart;
        int32_t lastPart;
    };
    std::vector<RowWrites> rows;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (rows.empty() || writes[i].row != rows.back().row)
            rows.push_back({i, i, writes[i].row, writes[i].part, writes[i].part});
        rows.back().last = i;
        rows.back().lastPart = writes[i].part;
    }
    // A cell a block may put Empty: no part of its row goes there and it was read empty.
    auto padded = [&](int32_t row, int32_t part) {
        return std::size_t(part) >= rows_[std::size_t(row)].size() &&
               targets.at(row - stretch.firstRow, part).isEmpty();
    };
    auto paddedParts = [&](int32_t row, int32_t from, int32_t to) {
        for (int32_t part = from; part <= to; ++part) {
            if (!padded(row, part)) return false;
        }
        return true;
    };
    std::vector<WriteBlock> blocks;
    for (std::size_t i = 0; i < rows.size();) {
        int32_t left = rows[i].firstPart;
        int32_t right = rows[i].lastPart;
        std::size_t end = i;
        while (end + 1 < rows.size() && rows[end + 1].row == rows[end].row + 1) {
            const RowWrites& next = rows[end + 1];
            const int32_t wideLeft = std::min(left, next.firstPart);
            const int32_t wideRight = std::max(right, next.lastPart);
            bool fits = paddedParts(next.row, wideLeft, next.firstPart - 1) &&
                        paddedParts(next.row, next.lastPart + 1, wideRight);
            const bool wider = wideLeft < left || wideRight > right;
            for (std::size_t above = i; fits && wider && above <= end; ++above) {
                fits = paddedParts(rows[above].row, wideLeft, left - 1) &&
                       paddedParts(rows[above].row, right + 1, wideRight);
            }
            if (!fits) break;
            left = wideLeft;
            right = wideRight;
            ++end;
        }
        ValueBlock values(rows[end].row - rows[i].row + 1, right - left + 1);
        for (std::size_t j = rows[i].first; j <= rows[end].last; ++j) {
            values.at(writes[j].row - rows[i].row, writes[j].part - left) =
                CellValue::text(written(partAt(writes[j].row, writes[j].part)));
        }
        blocks.push_back({rows[i].row, left, std::move(values)});
        i = end + 1;
    }
    return blocks;
}

}  // namespace kanvelion

#pragma once

// String split: the parts of each source cell's text and what to write where, from the
// values read. Part k of a row goes into the k-th cell right of its source; a target that is
// not empty asks first whether to go on.

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ValueBlock.h"

namespace kanvelion {

class StringSplit {
public:
    // An empty delimiter splits at spaces; `skipEmpty` drops empty parts.
    StringSplit(const std::u16string& delimiter, bool skipEmpty);

    // The text cut at every occurrence of the separator; an empty text gives no parts.
    static std::vector<std::u16string> splitText(const std::u16string& text,
                                                 const std::u16string& separator);
    // Excel reads a typed text starting with "=", "+", "-" or "@" as a formula, unless it
    // reads it as a number; only such a part needs the text format to stay as written.
    static bool mustStayText(const std::u16string& part);

    // The parts written for one source value; fails where its text does.
    std::vector<std::u16string> partsOf(const CellValue& source) const;
    // The parts written for each source value, in order, up to the first value whose text
    // fails (failure() then holds it, and rows() is that value's position).
    void readSources(const std::vector<CellValue>& sources);
    const std::vector<std::vector<std::u16string>>& rows() const { return rows_; }
    int32_t mostParts() const;

    // One step in the order of the cell-by-cell walk: a question before a target that is
    // not empty, then the write.
    struct Step {
        bool ask;
        int32_t row;
        int32_t part;
    };
    // The steps over the targets read (row r, part k at targets.at(r, k)); `partsOnSheet`
    // parts fit right of the source before the sheet's edge. Stops at a target whose look
    // failed (failure()) or that lies past the edge (pastEdge()).
    std::vector<Step> steps(const ValueBlock& targets, int32_t partsOnSheet);
    std::exception_ptr failure() const { return failure_; }
    // The row and part whose target lies past the sheet's edge.
    std::optional<Step> pastEdge() const { return pastEdge_; }

    // Consecutive rows of one part whose cells need the "@" format before their writes.
    struct TextRun {
        int32_t part;
        int32_t firstRow;
        int32_t lastRow;
    };
    // The writes of a stretch of rows that get the same parts, as one block of values.
    struct WriteBlock {
        int32_t row;
        int32_t firstPart;
        ValueBlock values;
    };
    // What a run of write steps with no question between them needs: the text runs part by
    // part, each top down; the blocks in the order of the steps.
    std::vector<TextRun> textRuns(std::span<const Step> writes) const;
    std::vector<WriteBlock> blocks(std::span<const Step> writes) const;

private:
    // The text that a step writes.
    const std::u16string& partAt(const Step& step) const {
        return rows_[std::size_t(step.row)][std::size_t(step.part)];
    }

    std::u16string separator_;
    bool skipEmpty_;
    std::vector<std::vector<std::u16string>> rows_;
    std::exception_ptr failure_;
    std::optional<Step> pastEdge_;
};

}  // namespace kanvelion

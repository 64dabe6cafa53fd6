#pragma once

// String split: the parts of each source cell's text and what to write where, from the
// values read. Part k of a row goes into the k-th cell right of its source; a target that is
// not empty asks first whether to go on. Every part is written so that its cell reads as the
// part: Excel reads a text put into a cell as if it were typed, so a part it would read as
// anything else goes into a text-formatted cell. And the routine that writes them.

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ValueBlock.h"

namespace kanvelion {

class PublicProc;
class ToolRun;

// The check before the split's dialog: true when the selection is one column and the split
// may go on, its references kept for splitStrings.
bool splitMayGoOn(PublicProc& module);
// Writes the parts of each source cell of the selection right of it.
void splitStrings(PublicProc& module, ToolRun& run, const std::u16string& delimiter,
                  bool skipEmpty);

class StringSplit {
public:
    // An empty delimiter splits at spaces; `skipEmpty` drops empty parts.
    StringSplit(const std::u16string& delimiter, bool skipEmpty);

    // The text cut at every occurrence of the separator; an empty text gives no parts.
    static std::vector<std::u16string> splitText(const std::u16string& text,
                                                 const std::u16string& separator);

    // How a part is written (NumberRecognition.h):
    // - AsTyped: as it is, into the cell as the cell is: a number Excel shows as written, a
    //   text it keeps as written, or the empty part;
    // - Text: as it is, into a cell given the text format "@" first;
    // - Prefixed: a part that starts with an apostrophe (half or full width), after one more
    //   apostrophe, into a cell given the General format first. Excel takes a leading
    //   apostrophe typed into a General cell as a prefix that makes the rest a text, itself
    //   no part of the value (Microsoft Learn, "Range.PrefixCharacter property (Excel)": "'
    //   for a text label"). Whether it does so in a text-formatted cell too no public source
    //   says (either answer would be a guess); written this way the cell reads as the part
    //   whichever it is. A full-width apostrophe is treated alike, in case Excel narrows it.
    enum class Form { AsTyped, Text, Prefixed };
    static Form formOf(const std::u16string& part);
    // The text put for a part: an apostrophe before a Prefixed one.
    static std::u16string written(const std::u16string& part);

    // The parts written for one source value; fails where its text does.
    std::vector<std::u16string> partsOf(const CellValue& source) const;
    // The parts written for each source value, in order, up to the first value whose text
    // fails (sourceFailure() then holds it, and rows() is that value's position).
    void readSources(const std::vector<CellValue>& sources);
    const std::vector<std::vector<std::u16string>>& rows() const { return rows_; }
    std::exception_ptr sourceFailure() const { return sourceFailure_; }

    // Consecutive rows whose targets are read as one block: `rows` rows of `parts` parts,
    // the most that any of them has right of the source before the sheet's edge.
    struct Stretch {
        int32_t firstRow;
        int32_t rows;
        int32_t parts;
    };
    // The rows read, cut into stretches of at most `cells` target cells each, in order; one
    // long text makes only its own stretch wide.
    std::vector<Stretch> stretches(int32_t partsOnSheet, int64_t cells) const;

    // One step in the order of the cell-by-cell walk: a question before a target that is
    // not empty, then the write.
    struct Step {
        bool ask;
        int32_t row;
        int32_t part;
    };
    // Whether writing over a target asks first: it is not empty.
    static bool asksOver(const CellValue& target);
    // The steps over a stretch's targets (row r, part k at targets.at(r - firstRow, k));
    // `partsOnSheet` parts fit right of the source before the sheet's edge. Stops at a
    // target whose look failed (failure()) or that lies past the edge (pastEdge()).
    std::vector<Step> steps(const Stretch& stretch, const ValueBlock& targets,
                            int32_t partsOnSheet);
    std::exception_ptr failure() const { return failure_; }
    // The row and part whose target lies past the sheet's edge.
    std::optional<Step> pastEdge() const { return pastEdge_; }

    // The writes of a stretch of rows that get the same parts, as one block of the texts
    // put.
    struct WriteBlock {
        int32_t row;
        int32_t firstPart;
        ValueBlock values;
    };
    // Consecutive rows of one part whose cells get a format before their block's write.
    struct FormatRun {
        int32_t part;
        int32_t firstRow;
        int32_t lastRow;
    };
    // What a run of write steps over `stretch` with no question between them writes: the
    // blocks in the order of the steps. A block takes consecutive rows of different parts
    // where every cell it holds beyond their writes gets no part of its row and is empty in
    // `targets` (the stretch's targets as read, none of them a formula): such a cell is put
    // Empty, which leaves it as it was. Elsewhere the block breaks.
    std::vector<WriteBlock> blocks(std::span<const Step> writes, const Stretch& stretch,
                                   const ValueBlock& targets) const;
    // The cells of a block whose parts are written in `form`, part by part, each top down.
    std::vector<FormatRun> runs(const WriteBlock& block, Form form) const;

private:
    const std::u16string& partAt(int32_t row, int32_t part) const {
        return rows_[std::size_t(row)][std::size_t(part)];
    }

    std::u16string separator_;
    bool skipEmpty_;
    std::vector<std::vector<std::u16string>> rows_;
    std::exception_ptr sourceFailure_;
    std::exception_ptr failure_;
    std::optional<Step> pastEdge_;
};

}  // namespace kanvelion

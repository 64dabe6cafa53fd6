#include "SplitWrite.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "A1Address.h"
#include "HostError.h"
#include "SheetLine.h"

namespace kanvelion {

namespace {

using Form = StringSplit::Form;

// Cells given a format by the split, with the number format they had.
struct KeptFormat {
    CellBlock cells;
    std::u16string format;
};

std::optional<std::u16string> formatOf(Worksheet& sheet, const CellBlock& cells) {
    return deref(sheet.range(blockAddress(cells))).numberFormat();
}

// The number formats of `blocks`, with as few NumberFormat calls as they allow: one for all
// when `whole`, which holds them, has one format; else one for each block, and for a block
// of several formats one for each of its cells.
std::vector<KeptFormat> formatsBefore(Worksheet& sheet, const CellBlock& whole,
                                      const std::vector<CellBlock>& blocks) {
    std::vector<KeptFormat> kept;
    if (blocks.size() > 1) {
        if (const auto all = formatOf(sheet, whole)) {
            for (const CellBlock& cells : blocks) kept.push_back({cells, *all});
            return kept;
        }
    }
    for (const CellBlock& cells : blocks) {
        if (const auto one = formatOf(sheet, cells)) {
            kept.push_back({cells, *one});
            continue;
        }
        for (int32_t row = cells.top; row <= cells.bottom; ++row) {
            for (int32_t column = cells.left; column <= cells.right; ++column) {
                const CellBlock cell{row, column, row, column};
                if (const auto format = formatOf(sheet, cell)) kept.push_back({cell, *format});
            }
        }
    }
    return kept;
}

// Puts the formats back, the cells of one format at once. A failure here is not reported:
// the failure that made the split stop is.
void restoreFormats(Application& application, Worksheet& sheet,
                    const std::vector<KeptFormat>& kept) noexcept {
    std::map<std::u16string, std::vector<std::u16string>> areasByFormat;
    try {
        for (const KeptFormat& cells : kept)
            areasByFormat[cells.format].push_back(blockAddress(cells.cells));
    } catch (...) {
        return;
    }
    for (const auto& [format, areas] : areasByFormat) {
        try {
            const std::u16string& kept = format;
            changeJoined(application, sheet, packAreas(areas),
                         [&](Range& cells) { cells.putNumberFormat(kept); });
        } catch (...) {
            continue;  // the next format is still put back
        }
    }
}

}  // namespace

void writeSplitBlock(Application& application, Worksheet& sheet, const StringSplit& split,
                     const StringSplit::WriteBlock& block, int32_t top, int32_t left) {
    const CellBlock whole{top + block.row, left + block.firstPart,
                          top + block.row + block.values.rows() - 1,
                          left + block.firstPart + block.values.columns() - 1};
    auto cellsOf = [&](Form form) {
        std::vector<CellBlock> cells;
        for (const StringSplit::FormatRun& run : split.runs(block, form))
            cells.push_back(
                {top + run.firstRow, left + run.part, top + run.lastRow, left + run.part});
        return cells;
    };
    const std::vector<CellBlock> texts = cellsOf(Form::Text);
    const std::vector<CellBlock> prefixed = cellsOf(Form::Prefixed);
    auto put = [&] { deref(sheet.range(blockAddress(whole))).putValues(block.values); };
    if (texts.empty() && prefixed.empty()) {
        put();
        return;
    }
    std::vector<CellBlock> formatted = texts;
    formatted.insert(formatted.end(), prefixed.begin(), prefixed.end());
    const std::vector<KeptFormat> kept = formatsBefore(sheet, whole, formatted);
    auto addresses = [](const std::vector<CellBlock>& cells) {
        std::vector<std::u16string> areas;
        for (const CellBlock& block : cells) areas.push_back(blockAddress(block));
        return packAreas(areas);
    };
    try {
        changeJoined(application, sheet, addresses(texts),
                     [](Range& cells) { cells.putNumberFormatLocal(u"@"); });
        changeJoined(application, sheet, addresses(prefixed),
                     [](Range& cells) { cells.putNumberFormat(u"General"); });
        put();
    } catch (...) {
        restoreFormats(application, sheet, kept);
        throw;
    }
}

void writeSplitPart(Range& target, const std::u16string& part) {
    const Form form = StringSplit::formOf(part);
    if (form == Form::AsTyped) {
        target.putValue(part);
        return;
    }
    const std::optional<std::u16string> before = target.numberFormat();
    try {
        if (form == Form::Text)
            target.putNumberFormatLocal(u"@");
        else
            target.putNumberFormat(u"General");
        target.putValue(StringSplit::written(part));
    } catch (...) {
        try {
            if (before) target.putNumberFormat(*before);
        } catch (...) {
            // Not reported: the failure that made the split stop is.
        }
        throw;
    }
}

}  // namespace kanvelion

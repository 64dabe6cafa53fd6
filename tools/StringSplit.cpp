#include "StringSplit.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "A1Address.h"
#include "FormulaReferences.h"
#include "NumberRecognition.h"
#include "PublicProc.h"
#include "SheetLine.h"
#include "SplitWrite.h"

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

bool StringSplit::asksOver(const CellValue& target) {
    return textLength(target) != 0;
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
                if (asksOver(targets.at(r - stretch.firstRow, k))) steps.push_back({true, r, k});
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

namespace {

// The rows [first, first + count) of a block.
ValueBlock rowsOf(const ValueBlock& block, int32_t first, int32_t count) {
    ValueBlock rows(count, block.columns());
    for (int32_t r = 0; r < count; ++r) {
        for (int32_t k = 0; k < block.columns(); ++k) rows.at(r, k) = block.at(first + r, k);
    }
    return rows;
}

// The routine's work on the rows of one selection, from the active cell down.
class Splitting {
public:
    // The sources stand in column `sourceColumn` from row `start`, the active cell `anchor`.
    Splitting(PublicProc& module, ToolRun& run, StringSplit& split, SheetLine& line,
              Worksheet& sheet, Range& anchor, int32_t start, int32_t sourceColumn)
        : module_(module),
          run_(run),
          split_(split),
          sheet_(sheet),
          line_(line),
          anchor_(anchor),
          start_(start),
          sourceColumn_(sourceColumn),
          partsOnSheet_(sheetSize(sheet, false) - sourceColumn) {}

    // The `rows` rows from the selection's row `from`: false once the user stopped it.
    bool chunk(int32_t from, int32_t rows);
    bool goingOn() const { return !stopped_ && !run_.cancelled(); }

private:
    // Whether the writes cannot change the formulas among the sources of a chunk that ends
    // `rowsDone` rows below the active cell, `formulaTexts` their Formula texts: each names
    // all it depends on, none of it a target written before it is read, nor a formula.
    bool sourcesStayPut(const std::vector<CellValue>& formulaTexts, int32_t rowsDone);
    // One stretch of a chunk: its targets read at once; the rows whose targets hold a
    // formula, or whose source holds one when `sourcesWalked`, go cell by cell, the others by
    // blocks. Where a formula is involved, calculation stays the user's.
    void stretch(int32_t from, const StringSplit::Stretch& stretch,
                 const std::vector<bool>& formulaSource, bool sourcesWalked);
    // Split's writes and questions in order over rows of a stretch that hold no formula;
    // true when the user stopped it. `top` is the sheet row of the chunk's first row;
    // `targets` the rows' targets as read; the progress counts from the chunk's row
    // `progressRow`.
    bool byBlocks(const std::vector<StringSplit::Step>& steps, const StringSplit::Stretch& rows,
                  const ValueBlock& targets, int32_t top, int32_t progressRow);
    // Split cell by cell over the rows [from, from + rows) below the active cell, each
    // source and target read as it comes; true when the user stopped it.
    bool cellByCell(int32_t from, int32_t rows);
    // The question before writing over a target that is not empty, at the `rowsDone`-th
    // row of the chunk; false on Cancel.
    bool goOnOverTarget(int32_t rowsDone);

    PublicProc& module_;
    ToolRun& run_;
    StringSplit& split_;
    Worksheet& sheet_;
    SheetLine& line_;
    Range& anchor_;
    const int32_t start_;
    const int32_t sourceColumn_;
    const int32_t partsOnSheet_;
    int32_t widestParts_ = 0;  // the most parts of any row read so far
    bool stopped_ = false;
};

// Past these many blocks the formulas' cells are not looked at: walked cell by cell instead.
constexpr std::size_t maxNamedBlocks = 16;

// The targets of a chunk's rows are read in stretches of at most chunkCells cells, so that
// one long text widens only its own stretch.
bool Splitting::chunk(int32_t from, int32_t rows) {
    run_.nextChunk(0);
    std::vector<CellValue> formulaTexts;
    if (line_.mayHoldFormula(from, rows)) formulaTexts = line_.formulas(from, rows);
    const std::vector<bool> formulaSource = SheetLine::formulaCells(formulaTexts);
    split_.readSources(line_.values(from, rows));
    const std::vector<StringSplit::Stretch> stretches = split_.stretches(partsOnSheet_, chunkCells);
    for (const StringSplit::Stretch& part : stretches)
        widestParts_ = std::max(widestParts_, part.parts);
    // The sources whose formulas the writes may change are read again, cell by cell.
    const bool sourcesWalked =
        std::find(formulaSource.begin(), formulaSource.end(), true) != formulaSource.end() &&
        !sourcesStayPut(formulaTexts, from + rows);
    for (const StringSplit::Stretch& part : stretches) {
        stretch(from, part, formulaSource, sourcesWalked);
        if (!goingOn()) return false;
    }
    if (split_.sourceFailure()) {
        // A formula's value read again may not fail: the walk goes on from there.
        const auto failed = static_cast<int32_t>(split_.rows().size());
        if (!sourcesWalked || !formulaSource[std::size_t(failed)])
            std::rethrow_exception(split_.sourceFailure());
        run_.userCalculation();
        widestParts_ = partsOnSheet_;  // the rows walked may write as far as the sheet goes
        stopped_ = cellByCell(from + failed, rows - failed);
        if (!stopped_ && !run_.cancelled()) run_.goOn();
    }
    return goingOn();
}

bool Splitting::sourcesStayPut(const std::vector<CellValue>& formulaTexts, int32_t rowsDone) {
    // The targets written before the last of these sources is read.
    const CellBlock written{start_, sourceColumn_ + 1, start_ + rowsDone - 1,
                            sourceColumn_ + std::max(widestParts_, 1)};
    auto apart = [](const CellBlock& a, const CellBlock& b) {
        return a.bottom < b.top || b.bottom < a.top || a.right < b.left || b.right < a.left;
    };
    std::vector<CellBlock> named;
    for (const CellValue& text : formulaTexts) {
        if (!isFormulaText(text)) continue;
        const std::optional<std::vector<CellBlock>> blocks = formulaReferences(text.asText());
        if (!blocks) return false;
        for (const CellBlock& block : *blocks) {
            if (!apart(block, written)) return false;
            named.push_back(block);
        }
    }
    // The blocks named, those of one column span joined where their rows meet: formulas
    // copied down a column name a few such blocks.
    std::sort(named.begin(), named.end(), [](const CellBlock& a, const CellBlock& b) {
        return std::tie(a.left, a.right, a.top) < std::tie(b.left, b.right, b.top);
    });
    std::vector<CellBlock> joined;
    for (const CellBlock& block : named) {
        CellBlock* last = joined.empty() ? nullptr : &joined.back();
        if (last && last->left == block.left && last->right == block.right &&
            block.top <= last->bottom + 1) {
            last->bottom = std::max(last->bottom, block.bottom);
            continue;
        }
        if (joined.size() == maxNamedBlocks) return false;
        joined.push_back(block);
    }
    for (const CellBlock& block : joined) {
        if (deref(sheet_.range(blockAddress(block))).hasFormula() != std::optional<bool>(false))
            return false;
    }
    return true;
}

void Splitting::stretch(int32_t from, const StringSplit::Stretch& stretch,
                        const std::vector<bool>& formulaSource, bool sourcesWalked) {
    std::vector<bool> walked(std::size_t(stretch.rows), false);
    bool anyFormula = false;
    if (!formulaSource.empty()) {
        for (int32_t r = 0; r < stretch.rows; ++r) {
            const bool formula = formulaSource[std::size_t(stretch.firstRow) + std::size_t(r)];
            walked[std::size_t(r)] = formula && sourcesWalked;
            anyFormula = anyFormula || formula;
        }
    }
    const int32_t first = start_ + from + stretch.firstRow;
    ValueBlock targets;
    if (stretch.parts > 0) {
        const RangeRef block = sheet_.range(blockAddress(
            first, sourceColumn_ + 1, first + stretch.rows - 1, sourceColumn_ + stretch.parts));
        const bool formulaTargets = deref(block).hasFormula() != std::optional<bool>(false);
        targets = deref(block).values();
        if (formulaTargets) {
            const ValueBlock texts = deref(block).formulas();
            for (int32_t r = 0; r < texts.rows(); ++r) {
                for (int32_t k = 0; k < texts.columns(); ++k)
                    if (isFormulaText(texts.at(r, k))) walked[std::size_t(r)] = anyFormula = true;
            }
        }
    }
    run_.nextChunk(stretch.rows);
    if (!run_.goOn()) return;
    if (anyFormula) run_.userCalculation();
    for (int32_t r = 0; r < stretch.rows && goingOn();) {
        if (walked[std::size_t(r)]) {
            stopped_ = cellByCell(from + stretch.firstRow + r, 1);
            ++r;
            continue;
        }
        int32_t end = r;
        while (end < stretch.rows && !walked[std::size_t(end)]) ++end;
        const StringSplit::Stretch rowsHere{stretch.firstRow + r, end - r, stretch.parts};
        const bool whole = rowsHere.rows == stretch.rows;
        const ValueBlock someTargets = whole ? ValueBlock() : rowsOf(targets, r, rowsHere.rows);
        const ValueBlock& targetsHere = whole ? targets : someTargets;
        const std::vector<StringSplit::Step> steps =
            split_.steps(rowsHere, targetsHere, partsOnSheet_);
        if (!steps.empty() && !anyFormula) run_.manualCalculation();
        stopped_ = byBlocks(steps, rowsHere, targetsHere, start_ + from, stretch.firstRow);
        if (stopped_) return;
        if (const auto edge = split_.pastEdge()) anchor_.offset(from + edge->row, edge->part + 1);
        if (split_.failure()) std::rethrow_exception(split_.failure());
        r = end;
    }
}

bool Splitting::byBlocks(const std::vector<StringSplit::Step>& steps,
                         const StringSplit::Stretch& rows, const ValueBlock& targets, int32_t top,
                         int32_t progressRow) {
    // The writes since the last question, block by block, each with the formats it needs.
    auto write = [&](std::span<const StringSplit::Step> writes) {
        for (const StringSplit::WriteBlock& block : split_.blocks(writes, rows, targets))
            writeSplitBlock(module_.application(), sheet_, split_, block, top, sourceColumn_ + 1);
    };
    auto from = steps.begin();
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        if (!step->ask) continue;
        write({from, step});
        from = step + 1;
        if (!goOnOverTarget(step->row - progressRow + 1)) return true;
    }
    write({from, steps.end()});
    return false;
}

bool Splitting::goOnOverTarget(int32_t rowsDone) {
    run_.asking(rowsDone);
    run_.defaultCursor();
    if (module_.message(u"書込み先のセルが空白ではありません。処理を続行しますか？",
                        MessageButtons::OkCancel) == MessageAnswer::Cancel)
        return false;
    run_.waitCursor();
    return true;
}

bool Splitting::cellByCell(int32_t from, int32_t rows) {
    for (int32_t r = from; r < from + rows; ++r) {
        if (!run_.nextCell()) return false;
        int32_t k = 0;
        for (const std::u16string& part : split_.partsOf(deref(anchor_.offset(r, 0)).value())) {
            const RangeRef target = anchor_.offset(r, k + 1);
            ++k;
            if (StringSplit::asksOver(deref(target).value()) && !goOnOverTarget(r - from + 1))
                return true;
            writeSplitPart(deref(target), part);
        }
    }
    return false;
}

}  // namespace

bool splitMayGoOn(PublicProc& module) {
    if (module.fPublicCheck1()) return false;
    module.pubActiveCell = module.application().activeCell();
    module.pubSelection = module.application().selection();
    if (deref(deref(module.pubSelection).columns()).count() < 2) return true;
    module.message(u"単一の列を選択して実行して下さい");
    return false;
}

// A chunk whose sources and targets hold no formula goes by values read at once, each
// stretch of rows with as many parts written as one block; the rows whose source or targets
// hold a formula are walked cell by cell with calculation as the user has it.
void splitStrings(PublicProc& module, ToolRun& run, const std::u16string& delimiter,
                  bool skipEmpty) {
    StringSplit split(delimiter, skipEmpty);
    const RangeRef anchorRef = module.pubActiveCell;
    run.waitCursor();
    const int32_t rowCount = deref(deref(module.pubSelection).rows()).count();
    const WorksheetRef sheetRef = deref(module.pubSelection).worksheet();
    Worksheet& sheet = deref(sheetRef);
    Range& anchor = deref(anchorRef);
    const int32_t start = anchor.row();
    const int32_t sourceColumn = anchor.column();
    const int32_t size = sheetSize(sheet, true);
    const int32_t onSheet = std::min(rowCount, size - start + 1);
    SheetLine line(sheet, true, sourceColumn, start, onSheet);
    // A source cell that holds nothing gives no parts.
    const std::optional<DataExtent> extent = onSheet > 0 ? line.dataExtent() : std::nullopt;
    bool goingOn = true;
    if (extent) {
        run.screenUpdating(false);
        module.startUndo(sheetRef);
        module.undo().keepLines(true, start + extent->first, start + extent->last);
        module.undo().leaveBlock(
            {start + extent->first, sourceColumn, start + extent->last, sourceColumn}, true);
        Splitting splitting(module, run, split, line, sheet, anchor, start, sourceColumn);
        run.startCells(u"文字列分割", int64_t{extent->last} - extent->first + 1);
        walkChunks(run, extent->first, extent->last,
                   [&](int32_t from, int32_t rows) -> std::optional<int32_t> {
                       if (!splitting.chunk(from, rows)) return std::nullopt;
                       return 0;
                   });
        goingOn = splitting.goingOn();
    }
    if (goingOn) offsetPastEdge(anchor, size, true, start, rowCount - 1);
    run.defaultCursor();
    if (extent) run.screenUpdating(true);
    module.endRun(run);
}

}  // namespace kanvelion

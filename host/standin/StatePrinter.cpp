#include "host/standin/StatePrinter.h"

#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "host/standin/BarSlots.h"
#include "host/standin/StandInRange.h"
#include "host/standin/ValueText.h"

namespace kanvelion::standin {

namespace {

void printSheets(const HostState& state) {
    std::string line = "sheets";
    for (const auto& sheet : state.sheets) {
        line += ' ';
        line += toUtf8(sheet->name());
        if (sheet->isChart()) line += "(chart)";
        if (sheet == state.active) line += "*";
    }
    state.transcript.line(state.sheets.empty() ? "sheets none" : line);
    // Other workbooks by their names and windows; the active one carries "*".
    for (const auto& book : state.addedBooks) {
        state.transcript.line("workbook " + toUtf8(book->name) +
                              (book == state.activeBook ? "*" : "") +
                              (book->windowVisible ? " window shown" : " window hidden") +
                              (book->saved ? "" : " unsaved"));
    }
}

std::string linesText(uint8_t lines) {
    std::string edges;
    for (Edge edge : {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right}) {
        if (!((lines >> static_cast<int>(edge)) & 1)) continue;
        if (!edges.empty()) edges += ',';
        edges += edgeName(edge);
    }
    return " lines " + edges;
}

// A cell's lines are its own and those of the line block it lies in.
std::string cellLine(const Sheet& sheet, const StoredCell& cell) {
    std::string line = qualifiedName(sheet, areaOf(cell.position));
    if (const std::string value = stateValue(*cell.content); !value.empty()) line += " " + value;
    if (cell.content->format != 0)
        line += " format " + quoted(sheet.formatText(cell.content->format));
    if (const uint8_t lines = sheet.linesAt(cell.position); lines != 0) line += linesText(lines);
    return line;
}

bool before(CellPos a, CellPos b) {
    return a.row < b.row || (a.row == b.row && a.column < b.column);
}

// Rows (columns) of a size that is not the default, neighbours of one size together:
// "Sheet1!3:4 height 30".
void printLineSizes(const HostState& state, const Sheet& sheet, bool rows) {
    const std::map<int32_t, double>& sizes = sheet.lineSizes(rows);
    for (auto run = sizes.begin(); run != sizes.end();) {
        auto end = std::next(run);
        int32_t last = run->first;
        while (end != sizes.end() && end->first == last + 1 && end->second == run->second)
            last = (end++)->first;
        const Area lines =
            rows ? Area{run->first, 1, last, maxColumns} : Area{1, run->first, maxRows, last};
        state.transcript.line(qualifiedName(sheet, lines) + (rows ? " height " : " width ") +
                              numberText(run->second));
        run = end;
    }
}

// Stored cells and line blocks, each block where its top-left cell would come.
void printCells(const HostState& state) {
    const Area wholeSheet{1, 1, maxRows, maxColumns};
    for (const auto& sheet : state.sheets) {
        if (sheet->isChart()) continue;
        const std::vector<LineBlock> blocks = sheet->lineBlocks();
        auto block = blocks.begin();
        auto printBlocksBefore = [&](std::optional<CellPos> limit) {
            for (; block != blocks.end() && (!limit || before(block->area.topLeft(), *limit));
                 ++block)
                state.transcript.line(qualifiedName(*sheet, block->area) + linesText(block->lines));
        };
        for (auto cell = sheet->nextStored(wholeSheet, wholeSheet.topLeft(), true); cell;
             cell = sheet->nextStored(wholeSheet, cell->position, false)) {
            printBlocksBefore(cell->position);
            state.transcript.line(cellLine(*sheet, *cell));
        }
        printBlocksBefore(std::nullopt);
        for (const bool rows : {true, false}) printLineSizes(state, *sheet, rows);
    }
}

void printSelection(const HostState& state) {
    const Sheet* sheet = state.activeSheet();
    if (!sheet || sheet->isChart()) {
        state.transcript.line("selection none");
        return;
    }
    state.transcript.line("selection " + qualifiedName(*sheet, sheet->selection) + " active " +
                          qualifiedName(*sheet, areaOf(sheet->activeCell)));
}

// From Excel 2007 on, Office shows a visible custom bar on its Add-ins tab.
void printBars(const HostState& state) {
    for (const auto& bar : state.bars) {
        if (bar->builtIn) continue;
        const char* shown = !bar->visible          ? " hidden"
                            : state.offersRibbon() ? " visible on add-ins tab"
                                                   : " visible";
        state.transcript.line("bar " + quoted(bar->name) + shown);
        for (const auto& button : bar->buttons) {
            state.transcript.line(
                "  button tag=" + quoted(button->tag) + " caption=" + quoted(button->caption) +
                " style=" + std::to_string(button->style) +
                (button->enabled ? " enabled" : " disabled") +
                (button->visible ? " visible" : " hidden") + " action=" + quoted(button->action));
        }
    }
}

// The add-in's event slots, each named by its scenario word: a slot is taken when a button
// with its tag, in the bar or deleted, has a live Click subscription.
void printSlots(const HostState& state) {
    std::string line = "slots";
    for (const BarSlot& slot : barSlots) {
        const std::u16string tag(slot.tag);
        bool taken = false;
        for (const auto& button : state.buttons)
            taken = taken || (button->tag == tag && !button->subscribers.empty());
        // Appended piece by piece, which GCC's -Wrestrict check does not misread.
        line += ' ';
        line += slot.word;
        line += '=';
        line += taken ? toUtf8(tag) : "-";
    }
    state.transcript.line(line);
}

}  // namespace

void printHostState(const HostState& state) {
    printSheets(state);
    printCells(state);
    printSelection(state);
    printBars(state);
    printSlots(state);
    state.transcript.line("cursor " + cursorName(state.cursor));
    state.transcript.line(state.screenUpdating ? "screen-updating on" : "screen-updating off");
    if (state.calculation != xl::calculationAutomatic)
        state.transcript.line("calculation " + calculationName(state.calculation));
    if (state.statusBar) state.transcript.line("status-bar " + quoted(*state.statusBar));
}

}  // namespace kanvelion::standin

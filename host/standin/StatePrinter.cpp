#include "host/standin/StatePrinter.h"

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
}

std::string cellLine(const Sheet& sheet, const StoredCell& cell) {
    std::string line = qualifiedName(sheet, areaOf(cell.position));
    if (const std::string value = stateValue(*cell.content); !value.empty()) line += " " + value;
    if (cell.content->format != 0)
        line += " format " + quoted(sheet.formatText(cell.content->format));
    if (cell.content->lines != 0) {
        std::string edges;
        for (Edge edge : {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right}) {
            if (!cell.content->hasLine(edge)) continue;
            if (!edges.empty()) edges += ',';
            edges += edgeName(edge);
        }
        line += " lines " + edges;
    }
    return line;
}

void printCells(const HostState& state) {
    const Area wholeSheet{1, 1, maxRows, maxColumns};
    for (const auto& sheet : state.sheets) {
        if (sheet->isChart()) continue;
        for (auto cell = sheet->nextStored(wholeSheet, wholeSheet.topLeft(), true); cell;
             cell = sheet->nextStored(wholeSheet, cell->position, false)) {
            state.transcript.line(cellLine(*sheet, *cell));
        }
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

void printBars(const HostState& state) {
    for (const auto& bar : state.bars) {
        if (bar->builtIn) continue;
        state.transcript.line("bar " + quoted(bar->name) + (bar->visible ? " visible" : " hidden"));
        for (const auto& button : bar->buttons) {
            state.transcript.line(
                "  button tag=" + quoted(button->tag) + " caption=" + quoted(button->caption) +
                " style=" + std::to_string(button->style) +
                (button->enabled ? " enabled" : " disabled") +
                (button->visible ? " visible" : " hidden") + " action=" + quoted(button->action));
        }
    }
}

// Slot k is taken when a button tagged "ExcelKanvelion1_TAGk", in the bar or deleted,
// has a live Click subscription.
void printSlots(const HostState& state) {
    std::string line = "slots";
    for (const char* slot : {"1", "2", "3", "4", "5", "h"}) {
        const std::u16string tag = u"ExcelKanvelion1_TAG" + fromUtf8(slot);
        bool taken = false;
        for (const auto& button : state.buttons)
            taken = taken || (button->tag == tag && !button->subscribers.empty());
        line += std::string(" ") + slot + "=" + (taken ? toUtf8(tag) : "-");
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
}

}  // namespace kanvelion::standin

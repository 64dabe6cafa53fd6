#include "host/standin/CellSearch.h"

#include "host/standin/ValueText.h"

namespace kanvelion::standin {

namespace {

// Find ignores letter case and the width of full-width ASCII forms (MatchCase and
// MatchByte false).
std::u16string fold(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) {
        if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
        if (c >= u'a' && c <= u'z') c -= 0x20;
    }
    return folded;
}

bool before(CellPos a, CellPos b) {
    return a.row < b.row || (a.row == b.row && a.column < b.column);
}

// The cell after `cell` in the area by rows, wrapping from the last to the first.
CellPos following(const Area& area, CellPos cell) {
    if (cell.column < area.right) return {cell.row, cell.column + 1};
    if (cell.row < area.bottom) return {cell.row + 1, area.left};
    return area.topLeft();
}

CellPos preceding(const Area& area, CellPos cell) {
    if (cell.column > area.left) return {cell.row, cell.column - 1};
    if (cell.row > area.top) return {cell.row - 1, area.right};
    return {area.bottom, area.right};
}

bool isEmpty(const CellContent* content) {
    return !content || (content->value.isEmpty() && !content->formula);
}

// An empty What matches an empty cell. How the host treats it is not known; this is the
// one place that decides it.
std::optional<CellPos> searchEmpty(const Sheet& sheet, const CellSearch& search) {
    CellPos cell = search.after;
    do {
        cell = search.backwards ? preceding(search.area, cell) : following(search.area, cell);
        if (isEmpty(sheet.at(cell))) return cell;
    } while (cell != search.after);
    return std::nullopt;
}

}  // namespace

std::u16string searchedText(const CellContent& content) {
    if (content.formula) return content.value.asText();
    if (content.value.kind() == CellValue::Kind::Error)
        return errorName(content.value.asErrorCode());
    return textForm(content.value);
}

std::optional<CellPos> searchCells(const Sheet& sheet, const CellSearch& search) {
    if (search.what.empty()) return searchEmpty(sheet, search);
    const std::u16string wanted = fold(search.what);
    auto matches = [&](const StoredCell& cell) {
        if (isEmpty(cell.content)) return false;
        const std::u16string text = fold(searchedText(*cell.content));
        return search.whole ? text == wanted : text.find(wanted) != std::u16string::npos;
    };
    const Area& area = search.area;
    // First the cells beyond `after` to the end of the area, then from its start round to
    // `after` itself.
    if (!search.backwards) {
        for (auto cell = sheet.nextStored(area, search.after, false); cell;
             cell = sheet.nextStored(area, cell->position, false)) {
            if (matches(*cell)) return cell->position;
        }
        for (auto cell = sheet.nextStored(area, area.topLeft(), true);
             cell && !before(search.after, cell->position);
             cell = sheet.nextStored(area, cell->position, false)) {
            if (matches(*cell)) return cell->position;
        }
    } else {
        for (auto cell = sheet.previousStored(area, search.after, false); cell;
             cell = sheet.previousStored(area, cell->position, false)) {
            if (matches(*cell)) return cell->position;
        }
        for (auto cell = sheet.previousStored(area, {area.bottom, area.right}, true);
             cell && !before(cell->position, search.after);
             cell = sheet.previousStored(area, cell->position, false)) {
            if (matches(*cell)) return cell->position;
        }
    }
    return std::nullopt;
}

}  // namespace kanvelion::standin

#include "host/standin/Reference.h"

#include <algorithm>
#include <utility>

namespace kanvelion::standin {

namespace {

std::u16string number(int32_t value) {
    std::u16string text;
    for (char c : std::to_string(value)) text += static_cast<char16_t>(c);
    return text;
}

bool isLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// One side of a reference: a cell, a column only, or a row only.
struct Corner {
    int32_t row = 0;     // 0 when absent
    int32_t column = 0;  // 0 when absent
};

std::optional<Corner> parseCorner(std::u16string_view text) {
    Corner corner;
    std::size_t i = 0;
    if (i < text.size() && text[i] == u'$') ++i;
    int64_t column = 0;
    for (; i < text.size() && isLetter(text[i]); ++i) {
        column = column * 26 + ((text[i] | 0x20) - u'a' + 1);
        if (column > maxColumns) return std::nullopt;
    }
    corner.column = static_cast<int32_t>(column);
    bool rowMarked = false;
    if (corner.column != 0 && i < text.size() && text[i] == u'$') rowMarked = true, ++i;
    const std::size_t digitsStart = i;
    int64_t row = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        row = row * 10 + (text[i] - u'0');
        if (row > maxRows) return std::nullopt;
    }
    corner.row = static_cast<int32_t>(row);
    const bool hasDigits = i > digitsStart;
    if (i != text.size() || (hasDigits && row == 0) || (rowMarked && !hasDigits))
        return std::nullopt;
    if (corner.row == 0 && corner.column == 0) return std::nullopt;
    return corner;
}

}  // namespace

std::optional<Area> parseReference(std::u16string_view a1) {
    const std::size_t colon = a1.find(u':');
    const auto first = parseCorner(a1.substr(0, colon));
    const auto second =
        colon == std::u16string_view::npos ? first : parseCorner(a1.substr(colon + 1));
    if (!first || !second) return std::nullopt;
    const bool cells = first->row != 0 && first->column != 0;
    if (cells != (second->row != 0 && second->column != 0)) return std::nullopt;
    if (!cells && (first->row == 0) != (second->row == 0)) return std::nullopt;
    if (colon == std::u16string_view::npos && !cells) return std::nullopt;
    Area area{first->row, first->column, second->row, second->column};
    if (first->row == 0) area.top = 1, area.bottom = maxRows;
    if (first->column == 0) area.left = 1, area.right = maxColumns;
    if (area.top > area.bottom) std::swap(area.top, area.bottom);
    if (area.left > area.right) std::swap(area.left, area.right);
    return area;
}

std::u16string columnName(int32_t column) {
    std::u16string name;
    for (; column > 0; column = (column - 1) / 26)
        name.insert(name.begin(), static_cast<char16_t>(u'A' + (column - 1) % 26));
    return name;
}

std::u16string cellName(CellPos cell) {
    return columnName(cell.column) + number(cell.row);
}

namespace {

std::u16string name(const Area& area, std::u16string_view mark) {
    const std::u16string m(mark);
    if (area.wholeRows()) return m + number(area.top) + u":" + m + number(area.bottom);
    if (area.wholeColumns()) return m + columnName(area.left) + u":" + m + columnName(area.right);
    auto corner = [&](CellPos cell) { return m + columnName(cell.column) + m + number(cell.row); };
    if (area.top == area.bottom && area.left == area.right) return corner(area.topLeft());
    return corner(area.topLeft()) + u":" + corner({area.bottom, area.right});
}

}  // namespace

std::u16string areaName(const Area& area) {
    return name(area, u"");
}
std::u16string absoluteName(const Area& area) {
    return name(area, u"$");
}

std::optional<std::vector<Area>> parseAreas(std::u16string_view address) {
    std::vector<Area> areas;
    for (std::size_t start = 0;;) {
        const std::size_t comma = address.find(u',', start);
        const auto area = parseReference(address.substr(start, comma - start));
        if (!area) return std::nullopt;
        areas.push_back(*area);
        if (comma == std::u16string_view::npos) return areas;
        start = comma + 1;
    }
}

namespace {

std::u16string joined(const std::vector<Area>& areas, std::u16string_view mark) {
    std::u16string text;
    for (const Area& area : areas) {
        if (!text.empty()) text += u',';
        text += name(area, mark);
    }
    return text;
}

}  // namespace

std::u16string areasName(const std::vector<Area>& areas) {
    return joined(areas, u"");
}
std::u16string absoluteAreasName(const std::vector<Area>& areas) {
    return joined(areas, u"$");
}

const char* edgeName(Edge edge) {
    switch (edge) {
        case Edge::Left:
            return "left";
        case Edge::Top:
            return "top";
        case Edge::Bottom:
            return "bottom";
        case Edge::Right:
            return "right";
    }
    return "";
}

std::optional<Area> joined(const Area& a, const Area& b) {
    if (a.left == b.left && a.right == b.right && (a.bottom + 1 == b.top || b.bottom + 1 == a.top))
        return Area{std::min(a.top, b.top), a.left, std::max(a.bottom, b.bottom), a.right};
    if (a.top == b.top && a.bottom == b.bottom && (a.right + 1 == b.left || b.right + 1 == a.left))
        return Area{a.top, std::min(a.left, b.left), a.bottom, std::max(a.right, b.right)};
    return std::nullopt;
}

}  // namespace kanvelion::standin

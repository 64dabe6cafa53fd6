#include "host/standin/HostState.h"

#include <utility>

namespace kanvelion::standin {

std::u16string foldCase(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) {
        if ((c >= u'a' && c <= u'z') || (c >= u'ａ' && c <= u'ｚ')) c -= 0x20;
    }
    return folded;
}

std::u16string HostState::nextBookName() {
    const std::string number = std::to_string(++booksMade);
    return u"Book" + std::u16string(number.begin(), number.end());
}

std::optional<std::u16string> HostState::bookOf(const Sheet& sheet) const {
    for (const auto& held : sheets)
        if (held.get() == &sheet) return bookName;
    for (const auto& book : addedBooks)
        if (book->sheet.get() == &sheet) return book->name;
    return std::nullopt;
}

std::u16string HostState::sheetLabel(const Sheet& sheet) const {
    const std::optional<std::u16string> book = bookOf(sheet);
    if (!book || *book == bookName) return sheet.name();
    return u"[" + *book + u"]" + sheet.name();
}

int HostState::majorVersion() const {
    int major = 0;
    for (char16_t c : version) {
        if (c < u'0' || c > u'9') break;
        major = major * 10 + (c - u'0');
    }
    return major;
}

std::string cursorName(int32_t cursor) {
    if (cursor == xl::cursorWait) return "wait";
    if (cursor == xl::cursorDefault) return "default";
    return std::to_string(cursor);
}

std::string calculationName(int32_t calculation) {
    if (calculation == xl::calculationAutomatic) return "automatic";
    if (calculation == xl::calculationManual) return "manual";
    if (calculation == xl::calculationSemiautomatic) return "semiautomatic";
    return std::to_string(calculation);
}

std::shared_ptr<BarData> HostState::findBar(std::u16string_view name) const {
    const std::u16string wanted = foldCase(name);
    for (const auto& bar : bars) {
        if (foldCase(bar->name) == wanted) return bar;
    }
    return nullptr;
}

void HostState::cellsRead(int64_t count) {
    if (escapeAfterReads == 0) return;
    if (count < escapeAfterReads) {
        escapeAfterReads -= static_cast<int>(count);
        return;
    }
    escapeAfterReads = 0;
    const std::optional<char> keyBefore = std::exchange(keyBeforeEscape, std::nullopt);
    if (pressEscape)
        pressEscape(keyBefore);
    else
        escapePending = true;
}

void HostState::removeBar(const std::shared_ptr<BarData>& bar) {
    std::erase(bars, bar);
    bar->deleted = true;
    for (const auto& button : bar->buttons) button->inBar = false;
    bar->buttons.clear();
}

}  // namespace kanvelion::standin

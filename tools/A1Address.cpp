#include "A1Address.h"

namespace kanvelion {

namespace {

std::u16string decimal(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string columnLetters(int32_t column) {
    std::u16string letters;
    for (int32_t rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), char16_t(u'A' + (rest - 1) % 26));
    return letters;
}

std::u16string blockAddress(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    std::u16string address = columnLetters(left) + decimal(top);
    // Appended piece by piece, which GCC's -Wrestrict check does not misread.
    if (bottom != top || right != left) {
        address += u':';
        address += columnLetters(right);
        address += decimal(bottom);
    }
    return address;
}

std::u16string blockAddress(const CellBlock& block) {
    return blockAddress(block.top, block.left, block.bottom, block.right);
}

std::u16string linesAddress(bool rows, int32_t first, int32_t last) {
    if (rows) return decimal(first) + u":" + decimal(last);
    return columnLetters(first) + u":" + columnLetters(last);
}

std::vector<std::u16string> packAreas(const std::vector<std::u16string>& areas) {
    std::vector<std::u16string> addresses;
    for (const std::u16string& area : areas) {
        if (!addresses.empty() && addresses.back().size() + 1 + area.size() <= addressLimit)
            addresses.back() += u"," + area;
        else
            addresses.push_back(area);
    }
    return addresses;
}

}  // namespace kanvelion

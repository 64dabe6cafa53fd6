#pragma once

// The buttons a connected add-in keeps in its event slots, as the team's scenario format
// names them (shared/scenario-format.md: `click 1|2|3|4|5|h` and the state's `slots` line):
// the word of each slot and the Tag of the button a click of that word finds. The stand-in
// keeps these identities itself, as it keeps Excel's, and knows nothing else of the add-in.

#include <array>
#include <string_view>

namespace kanvelion::standin {

struct BarSlot {
    const char* word;         // `click WORD`, and the slot's name in the slots line
    std::u16string_view tag;  // the Tag of the button in that slot
};

// In the order of the slots line.
inline constexpr std::array<BarSlot, 6> barSlots{{
    {"1", u"ExcelKanvelion1_TAG1"},
    {"2", u"ExcelKanvelion1_TAG2"},
    {"3", u"ExcelKanvelion1_TAG3"},
    {"4", u"ExcelKanvelion1_TAG4"},
    {"5", u"ExcelKanvelion1_TAG5"},
    {"h", u"ExcelKanvelion1_TAGh"},
}};

}  // namespace kanvelion::standin

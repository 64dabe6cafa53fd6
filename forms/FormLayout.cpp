#include "forms/FormLayout.h"

namespace kanvelion {

namespace {

const FormControl* findIn(const std::vector<FormControl>& controls, const std::u16string& name) {
    for (const FormControl& control : controls) {
        if (control.name == name) return &control;
        if (const FormControl* found = findIn(control.children, name)) return found;
    }
    return nullptr;
}

}  // namespace

const FormControl* FormLayout::find(const std::u16string& controlName) const {
    return findIn(controls, controlName);
}

bool hasRoomForLines(const FormControl& label) {
    return label.bounds.height >= 2 * label.font.points;
}

std::u16string joinLines(std::initializer_list<std::u16string_view> lines) {
    std::u16string joined;
    bool first = true;
    for (std::u16string_view line : lines) {
        if (!first) joined += u"\r\n";
        joined += line;
        first = false;
    }
    return joined;
}

}  // namespace kanvelion

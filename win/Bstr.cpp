#include "win/Bstr.h"

#include <new>
#include <utility>

namespace kanvelion::win {

Bstr::Bstr(std::u16string_view text)
    : text_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                              static_cast<UINT>(text.size()))) {
    if (!text_) throw std::bad_alloc();
}

Bstr::Bstr(Bstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
    if (this != &other) {
        free();
        text_ = std::exchange(other.text_, nullptr);
    }
    return *this;
}

Bstr::~Bstr() {
    free();
}

Bstr Bstr::adopt(BSTR text) {
    Bstr result;
    result.text_ = text;
    return result;
}

BSTR* Bstr::receive() {
    free();
    return &text_;
}

BSTR Bstr::release() {
    return std::exchange(text_, nullptr);
}

void Bstr::free() {
    if (text_) SysFreeString(std::exchange(text_, nullptr));
}

}  // namespace kanvelion::win

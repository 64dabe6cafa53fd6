#pragma once

// An owned BSTR, and the conversions between the portable UTF-16 texts and wide strings.

#include <windows.h>

#include <oleauto.h>

#include <string>
#include <string_view>

namespace kanvelion::win {

// Windows' wide characters are UTF-16 code units, the same as char16_t.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline std::u16string fromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}
inline std::u16string fromWide(std::wstring_view text) {
    return fromWide(text.data(), text.size());
}

class Bstr {
public:
    Bstr() = default;
    // Allocates a copy; throws std::bad_alloc when the system has no memory for it.
    explicit Bstr(std::u16string_view text);
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& other) noexcept;
    Bstr& operator=(Bstr&& other) noexcept;
    ~Bstr();

    // Takes ownership of a BSTR the caller allocated.
    static Bstr adopt(BSTR text);

    // For out-parameters: frees what is held and gives the slot to fill.
    BSTR* receive();
    // Hands the string to the caller, who must free it.
    BSTR release();

    BSTR get() const { return text_; }
    std::size_t length() const { return text_ ? SysStringLen(text_) : 0; }
    std::u16string text() const { return fromWide(text_, length()); }

private:
    void free();

    BSTR text_ = nullptr;
};

}  // namespace kanvelion::win

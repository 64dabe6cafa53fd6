#pragma once

// An owned SAFEARRAY of VARIANTs as Range.Value gives and takes a block: two dimensions,
// rows first. Locked while it is held, so that its elements can be reached; destroyed
// (every element cleared) with it.

#include <windows.h>

#include <oleauto.h>

#include <cstdint>

#include "win/Variant.h"

namespace kanvelion::win {

class SafeArray {
public:
    SafeArray(const SafeArray&) = delete;
    SafeArray& operator=(const SafeArray&) = delete;
    SafeArray(SafeArray&& other) noexcept;
    SafeArray& operator=(SafeArray&& other) noexcept;
    ~SafeArray();

    // rows x columns empty VARIANTs, both dimensions counted from 1, as the host's blocks
    // are; throws std::bad_alloc.
    static SafeArray variants(int32_t rows, int32_t columns);
    // The array a VARIANT holds (VT_ARRAY | VT_VARIANT, one or two dimensions; one
    // dimension is one row), taken out of it; a type mismatch for anything else.
    static SafeArray takenFrom(Variant value);

    int32_t rows() const { return rows_; }
    int32_t columns() const { return columns_; }
    // The element at (row, column), each counted from 0 whatever the array's bounds.
    VARIANT& at(int32_t row, int32_t column);
    const VARIANT& at(int32_t row, int32_t column) const;

    // A VARIANT holding the array (VT_ARRAY | VT_VARIANT); this one is left empty.
    Variant intoVariant();

private:
    explicit SafeArray(SAFEARRAY* array);
    void destroy() noexcept;

    SAFEARRAY* array_ = nullptr;
    int32_t rows_ = 0, columns_ = 0;
};

}  // namespace kanvelion::win

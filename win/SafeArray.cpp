#include "win/SafeArray.h"

#include <cstddef>
#include <new>
#include <utility>

#include "win/ComFailure.h"

namespace kanvelion::win {

// The bounds of dimension 1 are the rows (the left-most dimension, as a VB array
// declared (1 To rows, 1 To columns) has them); a one-dimension array is one row.
SafeArray::SafeArray(SAFEARRAY* array) : array_(array) {
    const UINT dimensions = SafeArrayGetDim(array_);
    LONG lower = 0, upper = 0;
    if (dimensions == 2) {
        throwIfFailed(SafeArrayGetLBound(array_, 1, &lower));
        throwIfFailed(SafeArrayGetUBound(array_, 1, &upper));
        rows_ = static_cast<int32_t>(upper - lower + 1);
    } else {
        rows_ = 1;
    }
    throwIfFailed(SafeArrayGetLBound(array_, dimensions, &lower));
    throwIfFailed(SafeArrayGetUBound(array_, dimensions, &upper));
    columns_ = static_cast<int32_t>(upper - lower + 1);
    throwIfFailed(SafeArrayLock(array_));
}

SafeArray::SafeArray(SafeArray&& other) noexcept
    : array_(std::exchange(other.array_, nullptr)), rows_(other.rows_), columns_(other.columns_) {}

SafeArray& SafeArray::operator=(SafeArray&& other) noexcept {
    if (this != &other) {
        destroy();
        array_ = std::exchange(other.array_, nullptr);
        rows_ = other.rows_;
        columns_ = other.columns_;
    }
    return *this;
}

SafeArray::~SafeArray() {
    destroy();
}

void SafeArray::destroy() noexcept {
    if (!array_) return;
    SafeArrayUnlock(array_);
    SafeArrayDestroy(array_);
    array_ = nullptr;
}

SafeArray SafeArray::variants(int32_t rows, int32_t columns) {
    SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows), 1}, {static_cast<ULONG>(columns), 1}};
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 2, bounds);
    if (!array) throw std::bad_alloc();
    try {
        return SafeArray(array);
    } catch (...) {
        SafeArrayDestroy(array);
        throw;
    }
}

SafeArray SafeArray::takenFrom(Variant value) {
    if (value.type() != (VT_ARRAY | VT_VARIANT) || !V_ARRAY(&value.get()))
        runtime_error::throwTypeMismatch();
    SAFEARRAY* array = V_ARRAY(&value.get());
    const UINT dimensions = SafeArrayGetDim(array);
    if (dimensions != 1 && dimensions != 2) runtime_error::throwTypeMismatch();
    // at() indexes the data as VARIANTs: an array of any other element size is no block.
    if (SafeArrayGetElemsize(array) != sizeof(VARIANT)) runtime_error::throwTypeMismatch();
    VARIANT raw = value.release();
    try {
        return SafeArray(V_ARRAY(&raw));
    } catch (...) {
        VariantClear(&raw);
        throw;
    }
}

VARIANT& SafeArray::at(int32_t row, int32_t column) {
    return const_cast<VARIANT&>(std::as_const(*this).at(row, column));
}

// Straight into the locked data, without a system call per element: the first dimension
// varies fastest (column-major, as SafeArrayPtrOfIndex counts), so (row, column) lies at
// row + column * rows; a one-dimension array is one row.
const VARIANT& SafeArray::at(int32_t row, int32_t column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) throwIfFailed(DISP_E_BADINDEX);
    const std::size_t index = std::size_t(row) + std::size_t(column) * std::size_t(rows_);
    return static_cast<const VARIANT*>(array_->pvData)[index];
}

Variant SafeArray::intoVariant() {
    Variant result;
    SafeArrayUnlock(array_);
    VARIANT* slot = result.receive();
    V_VT(slot) = VT_ARRAY | VT_VARIANT;
    V_ARRAY(slot) = std::exchange(array_, nullptr);
    return result;
}

}  // namespace kanvelion::win

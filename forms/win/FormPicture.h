#pragma once

// A picture of an image control: a JPEG resource of the module that holds the renderer.

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <string>

#include "win/ComPtr.h"

namespace kanvelion::win {

// The module (DLL or program) this code is linked into.
HMODULE rendererModule();

class FormPicture {
public:
    FormPicture() = default;

    // The resource of type "JPEG" with that name; empty when it is missing or cannot be decoded.
    static FormPicture load(const std::u16string& resourceName);

    explicit operator bool() const { return static_cast<bool>(picture_); }

    // At its own size, centred in the slot and cut off at its edges, as an image control shows it.
    void draw(HDC dc, const RECT& slot) const;

private:
    ComPtr<IPicture> picture_;
};

}  // namespace kanvelion::win

#include "forms/win/FormPicture.h"

#include <cstring>

#include "win/Bstr.h"

namespace kanvelion::win {

namespace {

constexpr wchar_t pictureType[] = L"JPEG";
constexpr int himetricPerInch = 2540;

// A copy of the resource bytes in movable memory, which a stream can own.
HGLOBAL copyResource(HMODULE module, HRSRC resource) {
    const DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes || size == 0) return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) return nullptr;
    std::memcpy(GlobalLock(copy), bytes, size);
    GlobalUnlock(copy);
    return copy;
}

}  // namespace

HMODULE rendererModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&rendererModule), &module);
    return module;
}

FormPicture FormPicture::load(const std::u16string& resourceName) {
    FormPicture result;
    HMODULE module = rendererModule();
    HRSRC resource = FindResourceW(module, wide(resourceName), pictureType);
    if (!resource) return result;
    HGLOBAL bytes = copyResource(module, resource);
    if (!bytes) return result;
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(bytes, TRUE, stream.put()))) {
        GlobalFree(bytes);
        return result;
    }
    const LONG size = static_cast<LONG>(SizeofResource(module, resource));
    if (FAILED(
            OleLoadPicture(stream.get(), size, FALSE, IID_IPicture, result.picture_.putVoid()))) {
        result.picture_.reset();
    }
    return result;
}

void FormPicture::draw(HDC dc, const RECT& slot) const {
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    if (!picture_ || FAILED(picture_->get_Width(&width)) || FAILED(picture_->get_Height(&height)))
        return;
    const int pixelWidth = MulDiv(width, GetDeviceCaps(dc, LOGPIXELSX), himetricPerInch);
    const int pixelHeight = MulDiv(height, GetDeviceCaps(dc, LOGPIXELSY), himetricPerInch);
    const int left = (slot.left + slot.right - pixelWidth) / 2;
    const int top = (slot.top + slot.bottom - pixelHeight) / 2;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, slot.left, slot.top, slot.right, slot.bottom);
    // The source rectangle runs upwards from the bottom edge, in HIMETRIC.
    picture_->Render(dc, left, top, pixelWidth, pixelHeight, 0, height, width, -height, nullptr);
    RestoreDC(dc, saved);
}

}  // namespace kanvelion::win

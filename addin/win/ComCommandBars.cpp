#include "addin/win/ComCommandBars.h"

#include "addin/win/ClickSink.h"
#include "win/CellVariant.h"
#include "win/ComFailure.h"

namespace kanvelion::win {

namespace {

CommandBarRef barOf(ComPtr<IDispatch> object) {
    if (!object) return nullptr;
    return std::make_shared<ComCommandBar>(std::move(object));
}

CommandBarButtonRef buttonOf(ComPtr<IDispatch> object) {
    if (!object) return nullptr;
    return std::make_shared<ComCommandBarButton>(std::move(object));
}

// The enumerator For Each asks for: _NewEnum as IEnumVARIANT.
ComPtr<IEnumVARIANT> enumeratorOf(IDispatch* collection) {
    Variant result = getProperty(collection, DISPID_NEWENUM);
    IUnknown* unknown = nullptr;
    if (result.type() == VT_UNKNOWN) unknown = V_UNKNOWN(&result.get());
    if (result.type() == VT_DISPATCH) unknown = V_DISPATCH(&result.get());
    if (!unknown) throw hostErrorFrom(DISP_E_MEMBERNOTFOUND);
    ComPtr<IEnumVARIANT> enumerator;
    throwIfFailed(unknown->QueryInterface(IID_IEnumVARIANT, enumerator.putVoid()));
    return enumerator;
}

}  // namespace

std::vector<CommandBarRef> ComCommandBars::all() {
    ComPtr<IEnumVARIANT> enumerator = enumeratorOf(object());
    std::vector<CommandBarRef> bars;
    for (;;) {
        Variant element;
        ULONG fetched = 0;
        HRESULT result = enumerator->Next(1, element.receive(), &fetched);
        throwIfFailed(result);
        if (result != S_OK || fetched == 0) break;
        bars.push_back(barOf(objectOf(element)));
    }
    return bars;
}

CommandBarRef ComCommandBars::item(const std::u16string& name) {
    return barOf(objectOf(getProperty(object(), DISPID_VALUE, {Variant::text(name)})));
}

CommandBarRef ComCommandBars::add(const std::u16string& name) {
    return barOf(objectOf(getNamed(L"Add", {Variant::text(name)})));
}

std::u16string ComCommandBar::name() {
    return textOf(getNamed(L"Name"));
}

void ComCommandBar::putVisible(bool visible) {
    putNamed(L"Visible", Variant::boolean(visible));
}

void ComCommandBar::deleteBar() {
    callNamed(L"Delete");
}

CommandBarControlsRef ComCommandBar::controls() {
    ComPtr<IDispatch> controls = objectOf(getNamed(L"Controls"));
    if (!controls) return nullptr;
    return std::make_shared<ComCommandBarControls>(std::move(controls));
}

CommandBarButtonRef ComCommandBar::findControl(int32_t type, const std::u16string& tag) {
    // FindControl(Type:=type, Tag:=tag): both arguments named.
    const std::vector<DISPID>& ids = memberIds({L"FindControl", L"Type", L"Tag"});
    return buttonOf(objectOf(getProperty(
        object(), ids[0], {}, {{ids[1], Variant::int32(type)}, {ids[2], Variant::text(tag)}})));
}

CommandBarButtonRef ComCommandBarControls::add(int32_t type) {
    return buttonOf(objectOf(getNamed(L"Add", {Variant::int32(type)})));
}

void ComCommandBarButton::putTag(const std::u16string& tag) {
    putNamed(L"Tag", Variant::text(tag));
}

void ComCommandBarButton::putEnabled(bool enabled) {
    putNamed(L"Enabled", Variant::boolean(enabled));
}

void ComCommandBarButton::putCaption(const std::u16string& caption) {
    putNamed(L"Caption", Variant::text(caption));
}

void ComCommandBarButton::putStyle(int32_t style) {
    putNamed(L"Style", Variant::int32(style));
}

void ComCommandBarButton::putOnAction(const std::u16string& action) {
    putNamed(L"OnAction", Variant::text(action));
}

void ComCommandBarButton::putVisible(bool visible) {
    putNamed(L"Visible", Variant::boolean(visible));
}

std::unique_ptr<Subscription> ComCommandBarButton::subscribeClick(std::function<void()> handler) {
    return ClickSink::subscribe(object(), std::move(handler));
}

}  // namespace kanvelion::win

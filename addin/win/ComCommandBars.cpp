#include "addin/win/ComCommandBars.h"

#include "addin/win/CellVariant.h"
#include "addin/win/ClickSink.h"
#include "addin/win/ComFailure.h"
#include "addin/win/Dispatcher.h"

namespace kanvelion::win {

namespace {

MemberNames& barsNames() {
    static MemberNames names;
    return names;
}
MemberNames& barNames() {
    static MemberNames names;
    return names;
}
MemberNames& controlsNames() {
    static MemberNames names;
    return names;
}
MemberNames& buttonNames() {
    static MemberNames names;
    return names;
}

Arguments oneArgument(Variant value) {
    Arguments arguments;
    arguments.push_back(std::move(value));
    return arguments;
}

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
    ComPtr<IEnumVARIANT> enumerator;
    IUnknown* unknown = nullptr;
    if (result.type() == VT_UNKNOWN) unknown = V_UNKNOWN(&result.get());
    if (result.type() == VT_DISPATCH) unknown = V_DISPATCH(&result.get());
    if (!unknown) throw hostErrorFrom(DISP_E_MEMBERNOTFOUND);
    throwIfFailed(unknown->QueryInterface(IID_IEnumVARIANT, enumerator.putVoid()));
    return enumerator;
}

}  // namespace

std::vector<CommandBarRef> ComCommandBars::all() {
    ComPtr<IEnumVARIANT> enumerator = enumeratorOf(object_.get());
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
    return barOf(objectOf(getProperty(object_.get(), DISPID_VALUE, oneArgument(Variant::text(name)))));
}

CommandBarRef ComCommandBars::add(const std::u16string& name) {
    IDispatch* bars = object_.get();
    return barOf(objectOf(getProperty(bars, barsNames().id(bars, L"Add"), oneArgument(Variant::text(name)))));
}

std::u16string ComCommandBar::name() {
    IDispatch* bar = object_.get();
    return textOf(getProperty(bar, barNames().id(bar, L"Name")));
}

void ComCommandBar::putVisible(bool visible) {
    IDispatch* bar = object_.get();
    putProperty(bar, barNames().id(bar, L"Visible"), Variant::boolean(visible));
}

void ComCommandBar::deleteBar() {
    IDispatch* bar = object_.get();
    callMethod(bar, barNames().id(bar, L"Delete"));
}

CommandBarControlsRef ComCommandBar::controls() {
    IDispatch* bar = object_.get();
    ComPtr<IDispatch> controls = objectOf(getProperty(bar, barNames().id(bar, L"Controls")));
    if (!controls) return nullptr;
    return std::make_shared<ComCommandBarControls>(std::move(controls));
}

CommandBarButtonRef ComCommandBar::findControl(int32_t type, const std::u16string& tag) {
    IDispatch* bar = object_.get();
    // FindControl(Type:=type, Tag:=tag): both arguments named.
    std::vector<DISPID> ids = barNames().ids(bar, {L"FindControl", L"Type", L"Tag"});
    NamedArguments named;
    named.push_back({ids[1], Variant::int32(type)});
    named.push_back({ids[2], Variant::text(tag)});
    return buttonOf(objectOf(getProperty(bar, ids[0], {}, std::move(named))));
}

CommandBarButtonRef ComCommandBarControls::add(int32_t type) {
    IDispatch* controls = object_.get();
    return buttonOf(objectOf(
        getProperty(controls, controlsNames().id(controls, L"Add"), oneArgument(Variant::int32(type)))));
}

void ComCommandBarButton::put(const wchar_t* member, Variant value) {
    IDispatch* button = object_.get();
    putProperty(button, buttonNames().id(button, member), std::move(value));
}

void ComCommandBarButton::putTag(const std::u16string& tag) { put(L"Tag", Variant::text(tag)); }

void ComCommandBarButton::putEnabled(bool enabled) { put(L"Enabled", Variant::boolean(enabled)); }

void ComCommandBarButton::putCaption(const std::u16string& caption) {
    put(L"Caption", Variant::text(caption));
}

void ComCommandBarButton::putStyle(int32_t style) { put(L"Style", Variant::int32(style)); }

void ComCommandBarButton::putOnAction(const std::u16string& action) {
    put(L"OnAction", Variant::text(action));
}

void ComCommandBarButton::putVisible(bool visible) { put(L"Visible", Variant::boolean(visible)); }

std::unique_ptr<Subscription> ComCommandBarButton::subscribeClick(std::function<void()> handler) {
    return ClickSink::subscribe(object_.get(), std::move(handler));
}

}  // namespace kanvelion::win

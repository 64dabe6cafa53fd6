#include "host/com/ComAddinDriver.h"

#include <cstdio>

#include "host/com/HostAdapters.h"
#include "host/com/HostIds.h"
#include "host/com/MsxmlReader.h"
#include "host/com/UnexpectedCall.h"
#include "host/standin/StandInHost.h"
#include "win/Bstr.h"
#include "win/Variant.h"

namespace kanvelion::com {

namespace {

const std::u16string progId = u"KanvelionV1Project.KanvelionV1";
const wchar_t serverFile[] = L"KanvelionV1.DLL";
// The error box of a connection whose set-up failed.
const std::u16string connectionErrorTitle = u"KanvelionV1.AddinInstance_OnConnection";

// The `custom` argument of the connection calls: an empty array of VARIANT.
class EmptyCustomArray {
public:
    EmptyCustomArray() : array_(SafeArrayCreateVector(VT_VARIANT, 0, 0)) {
        if (!array_) failUnexpected("SafeArrayCreateVector failed");
    }
    ~EmptyCustomArray() { SafeArrayDestroy(array_); }
    EmptyCustomArray(const EmptyCustomArray&) = delete;
    EmptyCustomArray& operator=(const EmptyCustomArray&) = delete;
    SAFEARRAY** get() { return &array_; }

private:
    SAFEARRAY* array_;
};

}  // namespace

void ComAddinDriver::connect(standin::StandInHost& host) {
    CLSID classId;
    HRESULT result = CLSIDFromProgID(reinterpret_cast<const wchar_t*>(progId.c_str()), &classId);
    if (FAILED(result))
        failUnexpected("CLSIDFromProgID: " + hexText(result) + " (is the DLL registered?)");
    win::ComPtr<IUnknown> object;
    result =
        CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid());
    if (FAILED(result)) failUnexpected("CoCreateInstance: " + hexText(result));
    auto instance = object.query<_IDTExtensibility2>(ids::iidDTExtensibility2);
    if (!instance) failUnexpected("the add-in does not answer _IDTExtensibility2");

    // The add-in reads Esc from this thread's queue, where the host's window would get it.
    // A letter's or digit's virtual-key code is its character (Microsoft Learn, "Virtual-Key
    // Codes": 0x30 to 0x39, 0x41 to 0x5A).
    host.deliverEscapeBy([](std::optional<char> keyBefore) {
        if (keyBefore) PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, *keyBefore, 0);
        PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    ComPtr<IDispatch> applicationObject = applicationAdapter(host.standInApplication());
    ComPtr<IDispatch> addInObject = addInAdapter(host.addInInstance(progId));
    const size_t boxesBefore = observer_.messageTitles().size();
    EmptyCustomArray custom;
    result = instance->OnConnection(applicationObject.get(), ext_cm_AfterStartup, addInObject.get(),
                                    custom.get());
    // A failed connection makes the host release the add-in at once.
    if (FAILED(result)) return;
    instance_ = std::move(instance);
    const auto& titles = observer_.messageTitles();
    connectionFailed_ = false;
    for (size_t i = boxesBefore; i < titles.size(); ++i)
        if (titles[i] == connectionErrorTitle) connectionFailed_ = true;
}

void ComAddinDriver::disconnect(int32_t removeMode) {
    EmptyCustomArray custom;
    const HRESULT result =
        instance_->OnDisconnection(static_cast<ext_DisconnectMode>(removeMode), custom.get());
    if (FAILED(result)) failUnexpected("OnDisconnection: " + hexText(result));
    release();
}

void ComAddinDriver::release() {
    ribbon_.reset();
    instance_.reset();
}

std::optional<bool> ComAddinDriver::ready() {
    if (!instance_) return std::nullopt;
    return !connectionFailed_;
}

std::optional<standin::XmlElement> ComAddinDriver::customUI(std::u16string_view ribbonId) {
    ribbon_.reset();
    if (!instance_) return std::nullopt;
    ribbon_ = instance_.query<IRibbonExtensibility>(IID_IRibbonExtensibility);
    if (!ribbon_) return std::nullopt;
    win::Bstr id(ribbonId);
    win::Bstr markup;
    const HRESULT result = ribbon_->GetCustomUI(id.get(), markup.receive());
    if (FAILED(result)) failUnexpected("GetCustomUI: " + hexText(result));
    if (markup.length() == 0) return std::nullopt;
    return readXml(markup.text());
}

bool ComAddinDriver::invokeCallback(const std::u16string& name, IDispatch* argument,
                                    VARIANT* result) {
    // Office holds the pointer it asked the markup through; a caller without the ribbon asks.
    if (!ribbon_ && instance_)
        ribbon_ = instance_.query<IRibbonExtensibility>(IID_IRibbonExtensibility);
    if (!ribbon_) failUnexpected("a ribbon callback without IRibbonExtensibility");
    DISPID member = DISPID_UNKNOWN;
    std::wstring memberName(win::wide(name));
    LPOLESTR names[] = {memberName.data()};
    HRESULT outcome = ribbon_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
    if (outcome == DISP_E_UNKNOWNNAME) return false;
    if (FAILED(outcome)) failUnexpected("GetIDsOfNames of a ribbon callback: " + hexText(outcome));
    win::Variant passed = win::Variant::dispatch(argument);
    DISPPARAMS parameters{&passed.get(), nullptr, 1, 0};
    outcome = ribbon_->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                              result, nullptr, nullptr);
    if (FAILED(outcome)) failUnexpected("Invoke of a ribbon callback: " + hexText(outcome));
    return true;
}

bool ComAddinDriver::ribbonCallback(const std::u16string& name, const RibbonControlRef& control) {
    return invokeCallback(name, ribbonControlAdapter(control).get(), nullptr);
}

std::optional<bool> ComAddinDriver::ribbonGetEnabled(const std::u16string& name,
                                                     const RibbonControlRef& control) {
    win::Variant answer;
    if (!invokeCallback(name, ribbonControlAdapter(control).get(), answer.receive()))
        return std::nullopt;
    if (answer.type() != VT_BOOL) failUnexpected("getEnabled answered no VT_BOOL");
    return V_BOOL(&answer.get()) != VARIANT_FALSE;
}

bool ComAddinDriver::ribbonOnLoad(const std::u16string& name, const RibbonUIRef& ribbon) {
    return invokeCallback(name, ribbonUIAdapter(ribbon).get(), nullptr);
}

bool addinServerUnloadable() {
    HMODULE server = GetModuleHandleW(serverFile);
    if (!server) return true;  // never loaded
    using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
    auto canUnloadNow = reinterpret_cast<CanUnloadNow>(
        reinterpret_cast<void*>(GetProcAddress(server, "DllCanUnloadNow")));
    if (!canUnloadNow) {
        std::fprintf(stderr, "KanvelionV1.DLL exports no DllCanUnloadNow\n");
        return false;
    }
    const HRESULT answer = canUnloadNow();
    if (answer == S_OK) return true;
    std::fprintf(stderr,
                 "KanvelionV1.DLL: DllCanUnloadNow answered %s after the host released it\n",
                 hexText(answer).c_str());
    return false;
}

}  // namespace kanvelion::com

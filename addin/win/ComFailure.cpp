#include "addin/win/ComFailure.h"

#include <array>
#include <new>
#include <string>

#include "addin/win/Bstr.h"

namespace kanvelion::win {

namespace {

// Standard HRESULTs that the VB runtime reports under its own numbers, as Wine's VBScript
// maps them (wine-mirror/wine dlls/vbscript/tests/error.vbs, testHresMap). The texts are
// the runtime's Japanese messages, as Microsoft lists them for VBScript ("VBScript 実行時エラー",
// learn.microsoft.com/ja-jp/previous-versions/windows/scripting/cc392383), except where
// marked: those follow the VBA runtime's wording and are unverified.
struct RuntimeError {
    HRESULT result;
    int32_t number;
    const char16_t* description;
};
const char16_t* const notSupportedText =
    u"オブジェクトは、このプロパティまたはメソッドをサポートしていません。";  // unverified
const char16_t* const cannotCreateText = u"ActiveX コンポーネントはオブジェクトを作成できません。";
// clang-format off
const std::array<RuntimeError, 24> runtimeErrors{{
    {E_INVALIDARG,             5,   u"プロシージャの呼び出し、または引数が不正です。"},
    {DISP_E_OVERFLOW,          6,   u"オーバーフローしました。"},
    {E_OUTOFMEMORY,            runtime_error::outOfMemory, runtime_error::outOfMemoryText.c_str()},
    {DISP_E_BADINDEX,          9,   u"インデックスが有効範囲にありません。"},
    {TYPE_E_OUTOFBOUNDS,       9,   u"インデックスが有効範囲にありません。"},
    {DISP_E_ARRAYISLOCKED,     10,  u"固定サイズの配列、または現在、この配列はサイズを変更できない状態にあります。"},
    {DISP_E_TYPEMISMATCH,      runtime_error::typeMismatch, runtime_error::typeMismatchText.c_str()},
    {TYPE_E_TYPEMISMATCH,      runtime_error::typeMismatch, runtime_error::typeMismatchText.c_str()},
    {E_ACCESSDENIED,           70,  u"書き込みできません。"},  // unverified
    {REGDB_E_CLASSNOTREG,      429, cannotCreateText},
    {CO_E_SERVER_EXEC_FAILURE, 429, cannotCreateText},
    {E_NOINTERFACE,            430, u"クラスはオートメーションをサポートしていません。"},
    {DISP_E_UNKNOWNINTERFACE,  438, notSupportedText},
    {DISP_E_MEMBERNOTFOUND,    438, notSupportedText},
    {DISP_E_UNKNOWNNAME,       438, notSupportedText},
    {E_NOTIMPL,                445, u"このオブジェクトではサポートされていない操作です。"},
    {DISP_E_NONAMEDARGS,       446, u"オブジェクトは名前付き引数をサポートしていません。"},  // unverified
    {DISP_E_UNKNOWNLCID,       447, u"現在の国別情報の設定は、このオブジェクトではサポートされていません。"},
    {DISP_E_PARAMNOTFOUND,     448, u"名前付き引数が見つかりません。"},  // unverified
    {DISP_E_PARAMNOTOPTIONAL,  449, u"引数は省略できません。"},
    {DISP_E_BADPARAMCOUNT,     450, u"引数の数が一致していません。または不正なプロパティを指定しています。"},
    {DISP_E_NOTACOLLECTION,    451, u"オブジェクトがコレクションではありません。"},
    {DISP_E_BADVARTYPE,        458, u"変数は Visual Basic でサポートされていないオートメーション型を使用しています。"},  // unverified
    {HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), 462, u"リモート サーバ マシンが存在しないか、利用できません。"},
}};
// clang-format on

const RuntimeError* runtimeErrorFor(HRESULT result) {
    for (const RuntimeError& entry : runtimeErrors) {
        if (entry.result == result) return &entry;
    }
    return nullptr;
}

bool inControlFacility(HRESULT result) {
    return FAILED(result) && HRESULT_FACILITY(result) == FACILITY_CONTROL;
}

// The system's message for an HRESULT, without its closing line break.
std::u16string systemText(HRESULT result) {
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string text = buffer ? fromWide(buffer, length) : std::u16string();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) {
        text.pop_back();
    }
    return text;
}

HostError errorOfResult(HRESULT result) {
    if (const RuntimeError* known = runtimeErrorFor(result)) {
        return HostError(known->number, known->description);
    }
    if (inControlFacility(result)) {
        return HostError(HRESULT_CODE(result), runtime_error::applicationDefinedText);
    }
    std::u16string text = systemText(result);
    if (text.empty()) text = runtime_error::applicationDefinedText;
    return HostError(static_cast<int32_t>(result), std::move(text));
}

}  // namespace

ExceptionInfo::ExceptionInfo() : info_{} {}

ExceptionInfo::~ExceptionInfo() {
    SysFreeString(info_.bstrSource);
    SysFreeString(info_.bstrDescription);
    SysFreeString(info_.bstrHelpFile);
}

HostError hostErrorFrom(HRESULT result, ExceptionInfo* info) {
    if (result != DISP_E_EXCEPTION || !info) return errorOfResult(result);
    EXCEPINFO& raw = *info->get();
    if (raw.pfnDeferredFillIn) {
        raw.pfnDeferredFillIn(&raw);
        raw.pfnDeferredFillIn = nullptr;
    }
    HostError fallback = raw.wCode != 0
                             ? HostError(raw.wCode, runtime_error::applicationDefinedText)
                             : errorOfResult(raw.scode);
    if (raw.bstrDescription && SysStringLen(raw.bstrDescription) > 0) {
        return HostError(fallback.number(),
                         fromWide(raw.bstrDescription, SysStringLen(raw.bstrDescription)));
    }
    return fallback;
}

void throwObjectRequired() {
    throw HostError(runtime_error::objectRequired, runtime_error::objectRequiredText);
}

HRESULT hresultFromCurrentException() noexcept {
    try {
        throw;
    } catch (const HostError& error) {
        int32_t number = error.number();
        if (number > 0 && number <= 0xFFFF)
            return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number);
        return number < 0 ? static_cast<HRESULT>(number) : E_FAIL;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace kanvelion::win

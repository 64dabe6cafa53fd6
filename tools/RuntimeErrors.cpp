#include "RuntimeErrors.h"

#include <array>

#include "HostError.h"

namespace kanvelion {

namespace {

// The standard HRESULTs that the runtime maps, as Wine's VBScript maps them
// (wine-mirror/wine dlls/vbscript/tests/error.vbs, testHresMap). The texts are the
// runtime's Japanese messages as Microsoft lists them ("VBScript 実行時エラー",
// learn.microsoft.com/ja-jp/previous-versions/windows/scripting/cc392383), except those
// marked unverified, which follow the VBA runtime's wording.
const char16_t* const notSupportedText =
    u"オブジェクトは、このプロパティまたはメソッドをサポートしていません。";  // unverified
const char16_t* const cannotCreateText = u"ActiveX コンポーネントはオブジェクトを作成できません。";
const char16_t* const outOfRangeText = u"インデックスが有効範囲にありません。";

struct RuntimeError {
    int32_t result;  // the HRESULT
    int32_t number;
    const char16_t* description;
};

constexpr int32_t hresult(uint32_t bits) {
    return static_cast<int32_t>(bits);
}

// clang-format off
const std::array<RuntimeError, 24> runtimeErrors{{
    {hresult(0x80070057), 5, u"プロシージャの呼び出し、または引数が不正です。"},  // E_INVALIDARG
    {hresult(0x8002000A), 6, u"オーバーフローしました。"},  // DISP_E_OVERFLOW
    {hresult(0x8007000E), runtime_error::outOfMemory, runtime_error::outOfMemoryText.c_str()},  // E_OUTOFMEMORY
    {hresult(0x8002000B), 9, outOfRangeText},  // DISP_E_BADINDEX
    {hresult(0x80028CA1), 9, outOfRangeText},  // TYPE_E_OUTOFBOUNDS
    {hresult(0x8002000D), 10, u"固定サイズの配列、または現在、この配列はサイズを変更できない状態にあります。"},  // DISP_E_ARRAYISLOCKED
    {hresult(0x80020005), runtime_error::typeMismatch, runtime_error::typeMismatchText.c_str()},  // DISP_E_TYPEMISMATCH
    {hresult(0x80028CA0), runtime_error::typeMismatch, runtime_error::typeMismatchText.c_str()},  // TYPE_E_TYPEMISMATCH
    {hresult(0x80070005), 70, u"書き込みできません。"},  // E_ACCESSDENIED, unverified
    {hresult(0x80040154), 429, cannotCreateText},  // REGDB_E_CLASSNOTREG
    {hresult(0x80080005), 429, cannotCreateText},  // CO_E_SERVER_EXEC_FAILURE
    {hresult(0x80004002), 430, u"クラスはオートメーションをサポートしていません。"},  // E_NOINTERFACE
    {hresult(0x80020001), 438, notSupportedText},  // DISP_E_UNKNOWNINTERFACE
    {hresult(0x80020003), 438, notSupportedText},  // DISP_E_MEMBERNOTFOUND
    {hresult(0x80020006), 438, notSupportedText},  // DISP_E_UNKNOWNNAME
    {hresult(0x80004001), 445, u"このオブジェクトではサポートされていない操作です。"},  // E_NOTIMPL
    {hresult(0x80020007), 446, u"オブジェクトは名前付き引数をサポートしていません。"},  // DISP_E_NONAMEDARGS, unverified
    {hresult(0x8002000C), 447, u"現在の国別情報の設定は、このオブジェクトではサポートされていません。"},  // DISP_E_UNKNOWNLCID
    {hresult(0x80020004), 448, u"名前付き引数が見つかりません。"},  // DISP_E_PARAMNOTFOUND, unverified
    {hresult(0x8002000F), 449, u"引数は省略できません。"},  // DISP_E_PARAMNOTOPTIONAL
    {hresult(0x8002000E), 450, u"引数の数が一致していません。または不正なプロパティを指定しています。"},  // DISP_E_BADPARAMCOUNT
    {hresult(0x80020011), 451, u"オブジェクトがコレクションではありません。"},  // DISP_E_NOTACOLLECTION
    {hresult(0x80020008), 458, u"変数は Visual Basic でサポートされていないオートメーション型を使用しています。"},  // DISP_E_BADVARTYPE, unverified
    {hresult(0x800706BA), 462, u"リモート サーバ マシンが存在しないか、利用できません。"},  // RPC_S_SERVER_UNAVAILABLE
}};
// clang-format on

const RuntimeError* runtimeErrorOf(int32_t result) {
    for (const RuntimeError& entry : runtimeErrors) {
        if (entry.result == result) return &entry;
    }
    return nullptr;
}

}  // namespace

int32_t runtimeNumber(int32_t number) {
    const RuntimeError* known = runtimeErrorOf(number);
    return known ? known->number : number;
}

const char16_t* runtimeText(int32_t result) {
    const RuntimeError* known = runtimeErrorOf(result);
    return known ? known->description : nullptr;
}

HostError runtimeError(const HostError& error) {
    if (error.number() == 0) {
        return HostError(runtime_error::automationError, error.description().empty()
                                                             ? runtime_error::automationErrorText
                                                             : error.description());
    }
    if (!error.description().empty())
        return HostError(runtimeNumber(error.number()), error.description());
    const char16_t* text = runtimeText(error.number());
    return HostError(runtimeNumber(error.number()),
                     text ? text : runtime_error::applicationDefinedText);
}

}  // namespace kanvelion

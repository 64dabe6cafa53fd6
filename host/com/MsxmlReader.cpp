#include "host/com/MsxmlReader.h"

#include <stdexcept>

#include "host/com/UnexpectedCall.h"
#include "win/Bstr.h"
#include "win/CellVariant.h"
#include "win/ComPtr.h"
#include "win/Variant.h"

namespace kanvelion::com {

namespace {

using win::ComPtr;
using win::Variant;

// MSXML 3, the version every Windows since XP and Wine carry.
constexpr wchar_t documentProgId[] = L"Msxml2.DOMDocument.3.0";
// DOMNodeType NODE_ELEMENT.
constexpr int32_t elementNode = 1;

// Each DOM object is asked for its own member: node lists and node maps need not share
// their DISPIDs. A failure here is the platform's, not the add-in's: it ends the run.
Variant get(IDispatch* object, const wchar_t* member, Variant argument = {}) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(member)};
    HRESULT result = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    const std::string name = standin::toUtf8(win::fromWide(std::wstring_view(member)));
    if (FAILED(result)) failUnexpected("MSXML: no member " + name + ": " + hexText(result));
    const bool withArgument = argument.type() != VT_EMPTY;
    DISPPARAMS parameters{withArgument ? &argument.get() : nullptr, nullptr, withArgument ? 1u : 0u,
                          0};
    Variant value;
    result =
        object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                       &parameters, value.receive(), nullptr, nullptr);
    if (FAILED(result)) failUnexpected("MSXML: " + name + " failed: " + hexText(result));
    return value;
}

ComPtr<IDispatch> getObject(IDispatch* object, const wchar_t* member) {
    const Variant value = get(object, member);
    if (value.type() != VT_DISPATCH || !value.get().pdispVal)
        failUnexpected("MSXML: no object where one belongs");
    return ComPtr<IDispatch>(value.get().pdispVal);
}

// The object a member gives, or nothing at the end of a walk.
ComPtr<IDispatch> nextObject(IDispatch* object, const wchar_t* member) {
    const Variant value = get(object, member);
    if (value.type() != VT_DISPATCH || !value.get().pdispVal) return nullptr;
    return ComPtr<IDispatch>(value.get().pdispVal);
}

bool isNamespaceDeclaration(const std::u16string& name) {
    return name == u"xmlns" || name.rfind(u"xmlns:", 0) == 0;
}

// Siblings and attributes are walked rather than indexed: Wine's node lists refuse a
// late-bound item(i).
standin::XmlElement element(IDispatch* node) {
    standin::XmlElement read;
    read.namespaceUri = win::textOf(get(node, L"namespaceURI"));
    read.name = win::textOf(get(node, L"baseName"));
    ComPtr<IDispatch> attributes = getObject(node, L"attributes");
    for (ComPtr<IDispatch> attribute = nextObject(attributes.get(), L"nextNode"); attribute;
         attribute = nextObject(attributes.get(), L"nextNode")) {
        std::u16string name = win::textOf(get(attribute.get(), L"nodeName"));
        if (isNamespaceDeclaration(name)) continue;
        read.attributes.emplace_back(std::move(name), win::textOf(get(attribute.get(), L"text")));
    }
    for (ComPtr<IDispatch> child = nextObject(node, L"firstChild"); child;
         child = nextObject(child.get(), L"nextSibling")) {
        if (win::int32Of(get(child.get(), L"nodeType")) == elementNode)
            read.children.push_back(element(child.get()));
    }
    return read;
}

}  // namespace

standin::XmlElement readXml(std::u16string_view document) {
    CLSID classId;
    HRESULT result = CLSIDFromProgID(documentProgId, &classId);
    if (FAILED(result)) failUnexpected("MSXML is not installed: " + hexText(result));
    ComPtr<IDispatch> parser;
    result =
        CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, parser.putVoid());
    if (FAILED(result)) failUnexpected("MSXML DOMDocument: " + hexText(result));

    const Variant loaded = get(parser.get(), L"loadXML", Variant::text(document));
    if (loaded.type() != VT_BOOL || loaded.get().boolVal != VARIANT_TRUE) {
        ComPtr<IDispatch> error = getObject(parser.get(), L"parseError");
        throw std::invalid_argument("ribbon markup is not well-formed: " +
                                    standin::toUtf8(win::textOf(get(error.get(), L"reason"))));
    }
    return element(getObject(parser.get(), L"documentElement").get());
}

}  // namespace kanvelion::com

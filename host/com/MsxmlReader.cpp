#include "host/com/MsxmlReader.h"

#include <stdexcept>

#include "addin/win/CellVariant.h"
#include "addin/win/Dispatcher.h"
#include "host/com/UnexpectedCall.h"

namespace kanvelion::com {

namespace {

using win::ComPtr;
using win::Variant;

// MSXML 3, the version every Windows since XP and Wine carry.
constexpr wchar_t documentProgId[] = L"Msxml2.DOMDocument.3.0";
// DOMNodeType NODE_ELEMENT.
constexpr int32_t elementNode = 1;

// Each DOM object is asked for its own member: node lists and node maps need not share
// their DISPIDs.
Variant get(IDispatch* object, const wchar_t* member, win::Arguments arguments = {}) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(member)};
    const HRESULT result = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(result)) failUnexpected("MSXML: no member of that name: " + hexText(result));
    return win::getProperty(object, id, arguments);
}

ComPtr<IDispatch> getObject(IDispatch* object, const wchar_t* member,
                            win::Arguments arguments = {}) {
    return win::objectOf(get(object, member, arguments));
}

bool isNamespaceDeclaration(const std::u16string& name) {
    return name == u"xmlns" || name.rfind(u"xmlns:", 0) == 0;
}

standin::XmlElement element(IDispatch* node) {
    standin::XmlElement read;
    read.namespaceUri = win::textOf(get(node, L"namespaceURI"));
    read.name = win::textOf(get(node, L"baseName"));
    ComPtr<IDispatch> attributes = getObject(node, L"attributes");
    const int32_t attributeCount = win::int32Of(get(attributes.get(), L"length"));
    for (int32_t i = 0; i < attributeCount; ++i) {
        ComPtr<IDispatch> attribute = getObject(attributes.get(), L"item", {Variant::int32(i)});
        std::u16string name = win::textOf(get(attribute.get(), L"nodeName"));
        if (isNamespaceDeclaration(name)) continue;
        read.attributes.emplace_back(std::move(name), win::textOf(get(attribute.get(), L"text")));
    }
    ComPtr<IDispatch> children = getObject(node, L"childNodes");
    const int32_t childCount = win::int32Of(get(children.get(), L"length"));
    for (int32_t i = 0; i < childCount; ++i) {
        ComPtr<IDispatch> child = getObject(children.get(), L"item", {Variant::int32(i)});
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
    result = CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                              parser.putVoid());
    if (FAILED(result)) failUnexpected("MSXML DOMDocument: " + hexText(result));

    const Variant loaded = get(parser.get(), L"loadXML", {Variant::text(document)});
    if (loaded.type() != VT_BOOL || loaded.get().boolVal != VARIANT_TRUE) {
        ComPtr<IDispatch> error = getObject(parser.get(), L"parseError");
        throw std::invalid_argument("ribbon markup is not well-formed: " +
                                    standin::toUtf8(win::textOf(get(error.get(), L"reason"))));
    }
    return element(getObject(parser.get(), L"documentElement").get());
}

}  // namespace kanvelion::com

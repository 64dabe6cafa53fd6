#include "ExpatReader.h"

#include <expat.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kanvelion::standin {

namespace {

// Expat joins an element's namespace and local name with this separator.
constexpr char namespaceSeparator = '\x01';

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// The elements open at the current point of the document, innermost last.
struct TreeBuilder {
    XmlElement root;
    std::vector<XmlElement*> open;
};

void splitName(const XML_Char* expanded, std::u16string& namespaceUri, std::u16string& name) {
    const std::string text = expanded;
    const std::size_t separator = text.find(namespaceSeparator);
    if (separator == std::string::npos) {
        name = fromUtf8(text);
        return;
    }
    namespaceUri = fromUtf8(text.substr(0, separator));
    name = fromUtf8(text.substr(separator + 1));
}

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& builder = *static_cast<TreeBuilder*>(data);
    XmlElement* element = &builder.root;
    if (!builder.open.empty()) {
        builder.open.back()->children.emplace_back();
        element = &builder.open.back()->children.back();
    }
    splitName(name, element->namespaceUri, element->name);
    for (const XML_Char** pair = attributes; *pair; pair += 2) {
        std::u16string attributeNamespace, attributeName;
        splitName(pair[0], attributeNamespace, attributeName);
        element->attributes.emplace_back(attributeName, fromUtf8(pair[1]));
    }
    builder.open.push_back(element);
}

void XMLCALL endElement(void* data, const XML_Char*) {
    static_cast<TreeBuilder*>(data)->open.pop_back();
}

}  // namespace

XmlElement readXml(std::u16string_view document) {
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(
        XML_ParserCreateNS("UTF-8", namespaceSeparator));
    if (!parser) throw std::runtime_error("expat: out of memory");
    TreeBuilder builder;
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    const std::string utf8 = toUtf8(document);
    if (XML_Parse(parser.get(), utf8.data(), static_cast<int>(utf8.size()), XML_TRUE) ==
        XML_STATUS_ERROR) {
        throw std::invalid_argument(std::string("ribbon markup is not well-formed: ") +
                                    XML_ErrorString(XML_GetErrorCode(parser.get())) + " at line " +
                                    std::to_string(XML_GetCurrentLineNumber(parser.get())));
    }
    return std::move(builder.root);
}

}  // namespace kanvelion::standin

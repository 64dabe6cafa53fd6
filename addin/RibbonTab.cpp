#include "RibbonTab.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "forms/UserFormh.h"

namespace kanvelion {

namespace {

// Read by Office 2007 and every later version.
constexpr std::u16string_view customUiNamespace =
    u"http://schemas.microsoft.com/office/2006/01/customui";

// What an attribute value in double quotes cannot hold as it is.
struct Entity {
    char16_t character;
    std::u16string_view reference;
};
constexpr std::array<Entity, 4> entities = {
    {{u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'"', u"&quot;"}}};

std::u16string escaped(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text) {
        const auto entity = std::find_if(entities.begin(), entities.end(),
                                         [c](const Entity& e) { return e.character == c; });
        if (entity != entities.end()) {
            out += entity->reference;
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string attribute(std::u16string_view name, std::u16string_view value) {
    std::u16string text(u" ");
    text += name;
    text += u"=\"";
    text += escaped(value);
    text += u'"';
    return text;
}

}  // namespace

std::u16string RibbonTab::label(const Command& command) {
    const std::u16string_view caption = command.caption;
    const std::size_t first = caption.find_first_not_of(u' ');
    const std::size_t last = caption.find_last_not_of(u' ');
    return std::u16string(caption.substr(first, last - first + 1));
}

std::u16string RibbonTab::supertip(const Command& command) {
    if (command.helpPage.empty()) return std::u16string(command.supertip);
    const FormControl* overview = UserFormh::layout().find(std::u16string(command.helpPage));
    if (!overview) throw std::invalid_argument("no help page for a command");
    // The second line, after "[概要]".
    const std::u16string& text = overview->text;
    const std::size_t start = text.find(u"\r\n");
    const std::size_t end = start == std::u16string::npos ? start : text.find(u"\r\n", start + 2);
    if (end == std::u16string::npos) throw std::invalid_argument("no summary line on a help page");
    return text.substr(start + 2, end - start - 2);
}

std::u16string RibbonTab::customUI(std::u16string_view ribbonId) {
    if (ribbonId != workbookRibbonId) return {};
    std::u16string xml = u"<customUI" + attribute(u"xmlns", customUiNamespace) +
                         attribute(u"onLoad", onLoadCallback) + u">";
    xml += u"<ribbon><tabs><tab" + attribute(u"id", u"KanvelionV1Tab") +
           attribute(u"label", u"KanvelionV1") + attribute(u"keytip", u"KV") + u">";
    for (std::size_t group = 0; group < Commands::groups.size(); ++group) {
        xml += u"<group" + attribute(u"id", Commands::groups[group].id) +
               attribute(u"label", Commands::groups[group].label) + u">";
        for (const Command& command : Commands::all()) {
            if (command.group != group) continue;
            const std::u16string text = label(command);
            xml += u"<button" + attribute(u"id", command.ribbonId) + attribute(u"label", text) +
                   attribute(u"size", u"large") + attribute(u"imageMso", command.imageMso) +
                   attribute(u"screentip", text) + attribute(u"supertip", supertip(command)) +
                   attribute(u"keytip", command.keytip) + attribute(u"onAction", onActionCallback);
            if (command.enabledOnRequest) xml += attribute(u"getEnabled", getEnabledCallback);
            xml += u"/>";
        }
        xml += u"</group>";
    }
    xml += u"</tab></tabs></ribbon></customUI>";
    return xml;
}

}  // namespace kanvelion

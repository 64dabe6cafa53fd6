#include "host/standin/StandInRibbon.h"

#include <stdexcept>

namespace kanvelion::standin {

namespace {

constexpr std::u16string_view customUiNamespace =
    u"http://schemas.microsoft.com/office/2006/01/customui";

[[noreturn]] void refuse(const std::string& what) {
    throw std::invalid_argument("ribbon markup: " + what);
}

std::u16string value(const XmlElement& element, std::u16string_view name) {
    const std::u16string* found = element.attribute(name);
    return found ? *found : std::u16string();
}

// The only child of `element`, which must be named `name`.
const XmlElement& onlyChild(const XmlElement& element, std::u16string_view name) {
    if (element.children.size() != 1 || element.children[0].name != name) {
        std::string problem = "<";  // appended, which GCC's -Wrestrict check does not misread
        problem += toUtf8(element.name);
        problem += "> must hold one <";
        problem += toUtf8(name);
        problem += ">";
        refuse(problem);
    }
    return element.children[0];
}

void requireName(const XmlElement& element, std::u16string_view name) {
    if (element.name != name)
        refuse("unexpected <" + toUtf8(element.name) + "> where <" + toUtf8(name) + "> belongs");
}

StandInRibbon::Button button(const XmlElement& element) {
    requireName(element, u"button");
    StandInRibbon::Button button{
        value(element, u"id"),       value(element, u"label"),    value(element, u"imageMso"),
        value(element, u"size"),     value(element, u"keytip"),   value(element, u"screentip"),
        value(element, u"supertip"), value(element, u"onAction"), value(element, u"getEnabled")};
    if (button.size.empty()) button.size = u"normal";
    return button;
}

std::string attributeText(const char* name, const std::u16string& text) {
    return std::string(" ") + name + "=" + quoted(text);
}

}  // namespace

const std::u16string* XmlElement::attribute(std::u16string_view attributeName) const {
    for (const auto& [name, text] : attributes) {
        if (name == attributeName) return &text;
    }
    return nullptr;
}

void StandInRibbon::load(const XmlElement& customUI) {
    if (customUI.namespaceUri != customUiNamespace) refuse("not in the 2006/01 customui namespace");
    requireName(customUI, u"customUI");
    const XmlElement& tabs = onlyChild(onlyChild(customUI, u"ribbon"), u"tabs");
    std::vector<Tab> loaded;
    for (const XmlElement& tabElement : tabs.children) {
        requireName(tabElement, u"tab");
        Tab tab{value(tabElement, u"id"),
                value(tabElement, u"label"),
                value(tabElement, u"keytip"),
                {}};
        for (const XmlElement& groupElement : tabElement.children) {
            requireName(groupElement, u"group");
            Group group{value(groupElement, u"id"), value(groupElement, u"label"), {}};
            for (const XmlElement& buttonElement : groupElement.children)
                group.buttons.push_back(button(buttonElement));
            tab.groups.push_back(std::move(group));
        }
        loaded.push_back(std::move(tab));
    }
    tabs_ = std::move(loaded);
    onLoad_ = value(customUI, u"onLoad");
}

StandInRibbon::Button* StandInRibbon::findButton(std::u16string_view id) {
    for (Tab& tab : tabs_) {
        for (Group& group : tab.groups) {
            for (Button& button : group.buttons) {
                if (button.id == id) return &button;
            }
        }
    }
    return nullptr;
}

const StandInRibbon::Button* StandInRibbon::find(std::u16string_view id) const {
    return const_cast<StandInRibbon*>(this)->findButton(id);
}

void StandInRibbon::invalidate(std::u16string_view id) {
    if (Button* button = findButton(id)) button->stale = true;
}

std::vector<StandInRibbon::Button*> StandInRibbon::staleButtons() {
    std::vector<Button*> stale;
    for (Tab& tab : tabs_)
        for (Group& group : tab.groups)
            for (Button& button : group.buttons)
                if (button.stale && !button.getEnabled.empty()) stale.push_back(&button);
    return stale;
}

void StandInRibbon::print(Transcript& transcript) const {
    if (tabs_.empty()) transcript.line("ribbon none");
    for (const Tab& tab : tabs_) {
        transcript.line("ribbon tab" + attributeText("id", tab.id) +
                        attributeText("label", tab.label) + attributeText("keytip", tab.keytip));
        for (const Group& group : tab.groups) {
            transcript.line("  group" + attributeText("id", group.id) +
                            attributeText("label", group.label));
            for (const Button& button : group.buttons) {
                transcript.line(
                    "    button" + attributeText("id", button.id) +
                    attributeText("label", button.label) + attributeText("image", button.imageMso) +
                    " size=" + toUtf8(button.size) + attributeText("keytip", button.keytip) +
                    attributeText("callback", button.onAction) +
                    (button.getEnabled.empty() ? std::string()
                                               : attributeText("getEnabled", button.getEnabled) +
                                                     (button.enabled ? " enabled" : " disabled")));
                transcript.line("      screentip=" + quoted(button.screentip) +
                                " supertip=" + quoted(button.supertip));
            }
        }
    }
}

}  // namespace kanvelion::standin

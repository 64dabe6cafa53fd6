#pragma once

// Office's ribbon as far as the add-in's tab goes: the tab model built from the markup the
// add-in returned from GetCustomUI, kept (like Office's cache) while the add-in may be
// loaded on demand, and printed for the `ribbon` scenario line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Transcript.h"

namespace kanvelion::standin {

// One element of a parsed document: namespace, local name, attributes in document order
// (namespace declarations left out) and child elements.
struct XmlElement {
    std::u16string namespaceUri;
    std::u16string name;
    std::vector<std::pair<std::u16string, std::u16string>> attributes;
    std::vector<XmlElement> children;

    const std::u16string* attribute(std::u16string_view attributeName) const;
};

class StandInRibbon {
public:
    struct Button {
        std::u16string id, label, imageMso, size, keytip, screentip, supertip, onAction;
        std::u16string getEnabled;  // the callback that tells whether it is enabled, if any
        bool enabled = true;
        bool stale = true;  // getEnabled is to be asked (again)
    };
    struct Group {
        std::u16string id, label;
        std::vector<Button> buttons;
    };
    struct Tab {
        std::u16string id, label, keytip;
        std::vector<Group> groups;
    };

    // Replaces the tabs with those of the add-in's markup. Markup that Office would refuse
    // throws std::invalid_argument naming the fault.
    void load(const XmlElement& customUI);
    void clear() {
        tabs_.clear();
        onLoad_.clear();
    }

    // The markup's onLoad callback; empty when it names none.
    const std::u16string& onLoad() const { return onLoad_; }
    // The button with that id; nullptr when the ribbon shows none.
    const Button* find(std::u16string_view id) const;
    // InvalidateControl: the button's callbacks are asked again before it shows next.
    void invalidate(std::u16string_view id);
    // The buttons whose getEnabled is to be asked.
    std::vector<Button*> staleButtons();

    // "ribbon none", or the tabs with their groups and buttons, one line each.
    void print(Transcript& transcript) const;

private:
    Button* findButton(std::u16string_view id);

    std::vector<Tab> tabs_;
    std::u16string onLoad_;
};

}  // namespace kanvelion::standin

#include "RibbonTab.h"

#include <algorithm>

#include "forms/UserFormh.h"

namespace kanvelion {

namespace {

// Read by Office 2007 and every later version.
constexpr std::u16string_view customUiNamespace =
    u"http://schemas.microsoft.com/office/2006/01/customui";

// The help dialog has no page of its own to quote, nor has the undo.
constexpr std::u16string_view helpSupertip = u"各ツールの使い方を説明するダイアログを表示します。";
constexpr std::u16string_view undoSupertip =
    u"直前の重複排除・グループ罫線・文字列分割の実行前の状態にシートを戻します。";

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

// Tab order of the groups: finding and tidying, ruling and splitting, undoing, help.
const std::array<RibbonTab::Group, 4> RibbonTab::groups = {{
    {u"KanvelionV1SearchGroup", u"検索・整理"},
    {u"KanvelionV1FormatGroup", u"書式・分割"},
    {u"KanvelionV1UndoGroup", u"元に戻す"},
    {u"KanvelionV1HelpGroup", u"ヘルプ"},
}};

std::u16string RibbonTab::label(const Command& command) {
    const std::u16string_view caption = command.caption;
    const std::size_t first = caption.find_first_not_of(u' ');
    const std::size_t last = caption.find_last_not_of(u' ');
    return std::u16string(caption.substr(first, last - first + 1));
}

std::u16string RibbonTab::supertip(const Command& command) {
    if (&command == &KanvelionV1::undoCommand) return std::u16string(undoSupertip);
    if (command.helpPage.empty()) return std::u16string(helpSupertip);
    const FormControl* overview = UserFormh::layout().find(std::u16string(command.helpPage));
    // The second line, after "[概要]".
    const std::u16string& text = overview->text;
    const std::size_t start = text.find(u"\r\n") + 2;
    return text.substr(start, text.find(u"\r\n", start) - start);
}

std::u16string RibbonTab::customUI(std::u16string_view ribbonId) {
    if (ribbonId != workbookRibbonId) return {};
    std::u16string xml = u"<customUI" + attribute(u"xmlns", customUiNamespace) +
                         attribute(u"onLoad", onLoadCallback) + u">";
    xml += u"<ribbon><tabs><tab" + attribute(u"id", u"KanvelionV1Tab") +
           attribute(u"label", u"KanvelionV1") + attribute(u"keytip", u"KV") + u">";
    for (std::size_t group = 0; group < groups.size(); ++group) {
        xml += u"<group" + attribute(u"id", groups[group].id) +
               attribute(u"label", groups[group].label) + u">";
        for (const Command* command : all()) {
            if (command->group != group) continue;
            const std::u16string text = label(*command);
            xml += u"<button" + attribute(u"id", command->ribbonId) + attribute(u"label", text) +
                   attribute(u"size", u"large") + attribute(u"imageMso", command->imageMso) +
                   attribute(u"screentip", text) + attribute(u"supertip", supertip(*command)) +
                   attribute(u"keytip", command->keytip) + attribute(u"onAction", onActionCallback);
            if (command == &KanvelionV1::undoCommand)
                xml += attribute(u"getEnabled", getEnabledCallback);
            xml += u"/>";
        }
        xml += u"</group>";
    }
    xml += u"</tab></tabs></ribbon></customUI>";
    return xml;
}

std::vector<const RibbonTab::Command*> RibbonTab::all() {
    std::vector<const Command*> commands;
    for (const Command& command : KanvelionV1::commands) commands.push_back(&command);
    commands.push_back(&KanvelionV1::undoCommand);
    return commands;
}

const RibbonTab::Command* RibbonTab::commandOf(std::u16string_view controlId) {
    for (const Command* command : all()) {
        if (command->ribbonId == controlId) return command;
    }
    return nullptr;
}

}  // namespace kanvelion

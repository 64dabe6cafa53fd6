#include "addin/Commands.h"

#include "addin/KanvelionV1.h"

namespace kanvelion {

// Tab order of the groups: finding and tidying, ruling and splitting, undoing, help.
const std::array<RibbonGroup, 4> Commands::groups = {{
    {u"KanvelionV1SearchGroup", u"検索・整理"},
    {u"KanvelionV1FormatGroup", u"書式・分割"},
    {u"KanvelionV1UndoGroup", u"元に戻す"},
    {u"KanvelionV1HelpGroup", u"ヘルプ"},
}};

// The images are Excel's own controls, all in Microsoft's control-identifier lists for
// Excel 2013 to Microsoft 365: Home > Conditional Formatting > Duplicate Values, Data >
// Remove Duplicates, Home > All Borders, Home > Find, Insert > Convert Text to Table (a
// text cut into cells), Help, and the Quick Access Toolbar's Undo.
const std::vector<Command>& Commands::all() {
    constexpr auto both = CommandPlace::barAndRibbon;
    static const std::vector<Command> commands = {
        {u"ExcelKanvelion1_TAG1", u"重複検索", both, u"KanvelionV1DuplicateSearch", 0,
         u"ConditionalFormattingHighlightDuplicateValues", u"S", u"Label2", u"", false,
         &KanvelionV1::priEvents1_Click},
        {u"ExcelKanvelion1_TAG2", u"重複排除", both, u"KanvelionV1DuplicateRemoval", 0,
         u"RemoveDuplicates", u"R", u"Label3", u"", false, &KanvelionV1::priEvents2_Click},
        {u"ExcelKanvelion1_TAG3", u"グループ罫線", both, u"KanvelionV1GroupBorders", 1,
         u"BordersAll", u"B", u"Label4", u"", false, &KanvelionV1::priEvents3_Click},
        {u"ExcelKanvelion1_TAG4", u"まず検索", both, u"KanvelionV1FindFirst", 0, u"FindDialogExcel",
         u"F", u"Label5", u"", false, &KanvelionV1::priEvents4_Click},
        {u"ExcelKanvelion1_TAG5", u"文字列分割", both, u"KanvelionV1StringSplit", 1,
         u"ConvertTextToTable", u"T", u"Label6", u"", false, &KanvelionV1::priEvents5_Click},
        {u"ExcelKanvelion1_TAGh", u" 説明 ", both, u"KanvelionV1Help", 3, u"Help", u"H", u"",
         u"各ツールの使い方を説明するダイアログを表示します。", false,
         &KanvelionV1::priEventsh_Click},
        {u"", u"元に戻す", CommandPlace::ribbonOnly, u"KanvelionV1Undo", 2, u"Undo", u"Z", u"",
         u"直前の重複排除・グループ罫線・文字列分割の実行前の状態にシートを戻します。", true,
         &KanvelionV1::priUndo_Click},
    };
    return commands;
}

const std::vector<const Command*>& Commands::onBar() {
    static const std::vector<const Command*> bar = [] {
        std::vector<const Command*> found;
        for (const Command& command : all()) {
            if (command.place == CommandPlace::barAndRibbon) found.push_back(&command);
        }
        return found;
    }();
    return bar;
}

const Command* Commands::ofRibbonId(std::u16string_view controlId) {
    for (const Command& command : all()) {
        if (command.ribbonId == controlId) return &command;
    }
    return nullptr;
}

}  // namespace kanvelion

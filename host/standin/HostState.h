#pragma once

// What the stand-in's objects share: the workbook, the application's settings, the command
// bars and the call log. The objects hold it by shared reference, so a reference the
// add-in keeps stays usable.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Transcript.h"
#include "host/standin/CallLog.h"
#include "host/standin/Sheet.h"
#include "tools/HostOperations.h"

namespace kanvelion::standin {

// Failures the stand-in raises itself, with the host's numbers and texts.
namespace host_error {
inline constexpr int32_t overflow = 6;
inline constexpr int32_t invalidArgument = -2147024809;  // E_INVALIDARG
inline constexpr int32_t operationFailed = -2147467259;  // E_FAIL
inline const std::u16string overflowText = u"オーバーフローしました。";
inline const std::u16string invalidArgumentText = u"パラメーターが間違っています。";
inline const std::u16string operationFailedText = u"エラーを特定できません。";
// DISP_E_BADINDEX: a collection's Item given an index it does not hold.
inline constexpr int32_t badIndex = -2147352565;
inline const std::u16string badIndexText = u"無効なインデックスです。";
}  // namespace host_error

// The most cells one put may change: a whole column's worth. Larger puts fail with 1004
// (a limit of the stand-in, not of the host).
inline constexpr int64_t cellsPerPut = maxRows;

struct ButtonData {
    int32_t number = 0;  // 1-based place in its bar when it was added
    std::u16string tag, caption, action;
    int32_t style = 0;
    bool enabled = true;
    bool visible = true;
    bool inBar = true;  // false once deleted; references stay, clicks no longer come
    struct Subscriber {
        int id;
        std::shared_ptr<std::function<void()>> handler;
    };
    std::vector<Subscriber> subscribers;
    int nextSubscriberId = 1;
};

struct BarData {
    std::u16string name;
    bool builtIn = false;
    bool visible = false;
    bool deleted = false;
    std::vector<std::shared_ptr<ButtonData>> buttons;
};

// A workbook that Workbooks.Add made: one worksheet; its window shows until it is hidden.
struct AddedBook {
    std::u16string name;
    std::shared_ptr<Sheet> sheet;
    bool windowVisible = true;
    // Workbook.Saved: True while nothing changed since it was made or said to be saved;
    // Excel asks whether to save one that is not before it closes (Microsoft Learn,
    // "Workbook.Saved property"). The stand-in changes an added workbook's sheet only by
    // Range.Copy.
    bool saved = true;
};

// A handler of Application's WorkbookBeforeClose.
struct BookClosingSubscriber {
    int id;
    std::shared_ptr<std::function<void(const WorkbookRef&)>> handler;
};

struct HostState {
    explicit HostState(Transcript& transcript) : transcript(transcript), calls(transcript) {}

    void event(const std::string& line) { transcript.line(line); }
    // The active workbook's active sheet.
    const std::shared_ptr<Sheet>& activeSheetRef() const {
        return activeBook ? activeBook->sheet : active;
    }
    Sheet* activeSheet() const { return activeSheetRef().get(); }
    // The name of the open workbook that holds the sheet; nothing when none does.
    std::optional<std::u16string> bookOf(const Sheet& sheet) const;
    // The sheet's name in call and event lines, after its workbook's in brackets where that
    // is not the user's: "[Book2]Sheet1".
    std::u16string sheetLabel(const Sheet& sheet) const;
    // Book1, Book2, … in the order the workbooks are made (a guess at an English Excel's
    // names for new workbooks).
    std::u16string nextBookName();
    // The bar of that name, compared without regard to letter case; nullptr when none.
    std::shared_ptr<BarData> findBar(std::u16string_view name) const;
    // The bar and its buttons are gone; references to them stay valid objects.
    void removeBar(const std::shared_ptr<BarData>& bar);
    // The add-in read that many cells' values: the planned Esc may fall due.
    void cellsRead(int64_t count);

    Transcript& transcript;
    CallLog calls;

    // The user's workbook: its sheets (empty when it is closed), the one active in it, its
    // name and whether its window shows.
    std::vector<std::shared_ptr<Sheet>> sheets;
    std::shared_ptr<Sheet> active;
    std::u16string bookName = u"Book1";
    bool bookWindowVisible = true;
    int booksMade = 1;
    // Workbooks made since, open; the active one, nullptr while the user's is active.
    std::vector<std::shared_ptr<AddedBook>> addedBooks;
    std::shared_ptr<AddedBook> activeBook;
    std::vector<BookClosingSubscriber> bookClosingSubscribers;
    int nextBookClosingId = 1;

    // Application.Version, "major.minor"; by default Excel 2000's. What the stand-in offers
    // follows from the major number, as Microsoft's documentation dates each feature.
    std::u16string version = u"9.0";
    int majorVersion() const;
    // Application.Hwnd came with Excel 2002, 10.0 (Excel's object library 10, as the
    // wrappers generated from it in rbei-etas/busmaster show it).
    bool offersHwnd() const { return majorVersion() >= 10; }
    // The ribbon came with Office 2007, 12.0: only from then on does Office ask a COM add-in
    // for IRibbonExtensibility, and it shows every custom command bar on the Add-ins tab
    // (Microsoft Learn, "Office Fluent Ribbon overview", command bars in 2007).
    bool offersRibbon() const { return majorVersion() >= 12; }

    int32_t cursor = xl::cursorDefault;
    bool screenUpdating = true;
    // Find's LookIn, LookAt and SearchOrder persist between calls; a fresh host's are
    // formulas, part and by rows.
    int32_t lookIn = xl::formulas;
    int32_t lookAt = xl::part;
    int32_t searchOrder = xl::byRows;
    int32_t calculation = xl::calculationAutomatic;
    std::optional<std::u16string> statusBar;  // nothing while the host shows its own

    // The user presses Esc once the add-in has read this many more cell values (0: never),
    // just after keyBeforeEscape when there is one; the keys wait until the add-in looks for
    // them. pressEscape delivers them: by default it sets escapePending, which the
    // application's escape check takes, whatever key came before.
    int escapeAfterReads = 0;
    std::optional<char> keyBeforeEscape;
    bool escapePending = false;
    std::function<void(std::optional<char> keyBefore)> pressEscape;

    std::vector<std::shared_ptr<BarData>> bars;
    std::vector<std::shared_ptr<ButtonData>> buttons;  // every button ever added, also deleted ones
};

// "wait", "default", or the number of another cursor.
std::string cursorName(int32_t cursor);
// "automatic", "manual", "semiautomatic", or the number of another mode.
std::string calculationName(int32_t calculation);

// Letter case folded the way the host's name comparisons ignore it (ASCII and full-width
// Latin letters).
std::u16string foldCase(std::u16string_view text);

}  // namespace kanvelion::standin

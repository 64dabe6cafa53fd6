#pragma once

// An in-memory Excel behind the host interfaces: one workbook, the application's settings
// and its command bars. The add-in's portable code calls it directly; a COM host wraps the
// same objects. Every member call of an object is one recorded call; scenario set-up goes
// through this class and is neither recorded nor written as events.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Transcript.h"
#include "host/standin/Reference.h"
#include "host/standin/Sheet.h"
#include "host/standin/StandInApplication.h"
#include "host/standin/StandInRibbon.h"
#include "tools/CellValue.h"
#include "tools/HostOperations.h"

namespace kanvelion::standin {

class StandInHost {
public:
    // One workbook with the worksheet "Sheet1", active, A1 selected; the built-in bars.
    explicit StandInHost(Transcript& transcript);

    ApplicationRef application();  // what the host hands to OnConnection
    std::shared_ptr<StandInApplication> standInApplication();  // with the unconverted accessors
    AddInInstanceRef addInInstance(std::u16string progId);

    // Set-up. Bad input throws std::invalid_argument.
    void addWorksheet(std::u16string name);  // added at the end and made active
    void addChart(std::u16string name);      // likewise
    void useSheet(const std::u16string& name);
    void closeWorkbook();  // no sheet is active; adding a sheet opens a new one
    void deleteSheet(const std::u16string& name);            // the user deletes a sheet
    void putCell(const Area& area, const CellValue& value);  // as a value, not typed input
    // A formula with the value it has; the stand-in does not calculate.
    void putFormula(const Area& area, std::u16string formula, const CellValue& value = {});
    void setCalculation(int32_t calculation);  // Application.Calculation
    void putFormat(const Area& area, const std::u16string& format);
    void addLines(const Area& area, const std::vector<Edge>& edges);  // on every cell
    // Heights (widths) of rows (columns) first .. last.
    void putLineSize(bool rows, int32_t first, int32_t last, double size);
    void selectArea(const Area& area, CellPos active);
    // A copy of the active worksheet (cells, formats, lines, line sizes, selection), whether the
    // sheet still equals one, and one put back in its place: the references the add-in was
    // given see it again, as a benchmark that starts every run from one state needs.
    Sheet copyOfWorksheet();
    bool worksheetEquals(const Sheet& copy);
    void restoreWorksheet(const Sheet& copy);
    void failNext(std::u16string member, int nth, int32_t number, std::u16string description);
    // The user presses Esc once the add-in has read `reads` more cell values, just after
    // `keyBefore` when there is one.
    void escapeAfter(int reads, std::optional<char> keyBefore = std::nullopt);
    // How those keys reach the add-in, for a host whose add-in reads the keyboard itself;
    // by default the stand-in application's escape check sees the Esc.
    void deliverEscapeBy(std::function<void(std::optional<char> keyBefore)> press);
    // A modal window's message loop ran: a waiting Esc went to it, not to the add-in.
    void discardKeys();

    void addBar(std::u16string name);              // a bar with no buttons
    void removeButton(const std::u16string& tag);  // the user deletes a button of "Kanvelionv1"
    void deleteBarByHand();                        // the user deletes the bar "Kanvelionv1"
    // The user clicks the button of "Kanvelionv1" with that tag; nothing when there is none.
    void click(const std::u16string& tag);

    // Office's ribbon: the add-in's tab, once the add-in has given its markup.
    StandInRibbon& ribbon() { return ribbon_; }
    // The control that a click on the ribbon passes to the add-in's callback.
    RibbonControlRef ribbonControl(std::u16string id);
    // The ribbon that Office hands to the add-in's onLoad callback.
    RibbonUIRef ribbonUI();

    // The Excel played: Application.Version, "major.minor".
    void setVersion(std::u16string version);
    // Whether Office asks the add-in for its ribbon after connecting it (12.0 and later).
    bool offersRibbon() const { return state_->offersRibbon(); }

    // The add-in's registered LoadBehavior; none unless the scenario set one, and then the
    // add-in is connected only when the scenario says so.
    void setLoadBehavior(int32_t value);
    std::optional<int32_t> loadBehavior() const { return loadBehavior_; }
    // Whether the registration lets Office connect the add-in on demand: 8, 9 or 16.
    bool loadsOnDemand() const;
    // Whether the bar button with that tag is one that Office connects the add-in with
    // before delivering its click: a kept button whose action names that ProgID in "!<>".
    bool buttonNamesAddIn(const std::u16string& tag, const std::u16string& progId) const;

    // The state lines: sheets, cells, selection, bars, slots, cursor, screen updating,
    // calculation when it is not automatic.
    void printState();

private:
    Sheet& worksheet();  // the active worksheet; throws when there is none
    void addSheet(std::u16string name, bool chart);
    std::shared_ptr<BarData> addInBar() const;  // "Kanvelionv1"; throws when missing

    std::shared_ptr<HostState> state_;
    StandInRibbon ribbon_;
    std::optional<int32_t> loadBehavior_;
    bool bookClosed_ = false;
};

}  // namespace kanvelion::standin

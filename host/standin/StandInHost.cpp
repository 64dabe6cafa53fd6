#include "host/standin/StandInHost.h"

#include <algorithm>
#include <stdexcept>

#include "host/standin/StandInCommandBars.h"
#include "host/standin/StandInWorkbooks.h"
#include "host/standin/StatePrinter.h"

namespace kanvelion::standin {

namespace {

const std::u16string addInBarName = u"Kanvelionv1";

void require(bool condition, const char* what) {
    if (!condition) throw std::invalid_argument(what);
}

void requireOnSheet(const Area& area) {
    require(area.top >= 1 && area.left >= 1 && area.top <= area.bottom && area.left <= area.right &&
                area.bottom <= maxRows && area.right <= maxColumns,
            "block outside the sheet");
}

void requireInside(const Area& area) {
    requireOnSheet(area);
    require(area.cellCount() <= cellsPerPut, "block too large for the stand-in");
}

}  // namespace

StandInHost::StandInHost(Transcript& transcript) : state_(std::make_shared<HostState>(transcript)) {
    for (const char16_t* name : {u"Worksheet Menu Bar", u"Standard", u"Formatting"}) {
        auto bar = std::make_shared<BarData>();
        bar->name = name;
        bar->builtIn = true;
        bar->visible = true;
        state_->bars.push_back(bar);
    }
    addWorksheet(u"Sheet1");
}

ApplicationRef StandInHost::application() {
    return standInApplication();
}

std::shared_ptr<StandInApplication> StandInHost::standInApplication() {
    return std::make_shared<StandInApplication>(state_);
}

AddInInstanceRef StandInHost::addInInstance(std::u16string progId) {
    return std::make_shared<StandInAddIn>(state_, std::move(progId));
}

void StandInHost::addSheet(std::u16string name, bool chart) {
    require(!name.empty(), "empty sheet name");
    const std::u16string folded = foldCase(name);
    for (const auto& sheet : state_->sheets)
        require(foldCase(sheet->name()) != folded, "sheet name taken");
    // A sheet added after the workbook was closed opens a new one.
    if (state_->sheets.empty() && bookClosed_) {
        state_->bookName = state_->nextBookName();
        bookClosed_ = false;
    }
    state_->sheets.push_back(std::make_shared<Sheet>(std::move(name), chart));
    state_->active = state_->sheets.back();
}

void StandInHost::addWorksheet(std::u16string name) {
    addSheet(std::move(name), false);
}
void StandInHost::addChart(std::u16string name) {
    addSheet(std::move(name), true);
}

void StandInHost::useSheet(const std::u16string& name) {
    const std::u16string folded = foldCase(name);
    const auto it =
        std::find_if(state_->sheets.begin(), state_->sheets.end(),
                     [&](const auto& sheet) { return foldCase(sheet->name()) == folded; });
    require(it != state_->sheets.end(), "no such sheet");
    state_->active = *it;
}

void StandInHost::closeWorkbook() {
    if (!state_->sheets.empty()) deliverWorkbookBeforeClose(state_, nullptr);
    state_->sheets.clear();
    state_->active = nullptr;
    bookClosed_ = true;
}

// Excel keeps one sheet at least, and activates the next one, else the one before (a guess
// at which).
void StandInHost::deleteSheet(const std::u16string& name) {
    const std::u16string folded = foldCase(name);
    auto& sheets = state_->sheets;
    const auto it = std::find_if(sheets.begin(), sheets.end(), [&](const auto& sheet) {
        return foldCase(sheet->name()) == folded;
    });
    require(it != sheets.end(), "no such sheet");
    require(sheets.size() > 1, "a workbook keeps one sheet at least");
    const bool wasActive = *it == state_->active;
    const auto next = sheets.erase(it);
    if (wasActive) state_->active = next != sheets.end() ? *next : sheets.back();
}

Sheet& StandInHost::worksheet() {
    require(state_->active && !state_->active->isChart(), "no worksheet is active");
    return *state_->active;
}

void StandInHost::putCell(const Area& area, const CellValue& value) {
    requireInside(area);
    worksheet().update(area, [&](CellContent& cell) {
        cell.value = value;
        cell.formula.clear();
    });
}

void StandInHost::putFormula(const Area& area, std::u16string formula, const CellValue& value) {
    requireInside(area);
    require(!formula.empty() && formula[0] == u'=', "a formula starts with =");
    worksheet().update(area, [&](CellContent& cell) {
        cell.value = value;
        cell.formula = formula;
    });
}

void StandInHost::setCalculation(int32_t calculation) {
    require(calculation == xl::calculationAutomatic || calculation == xl::calculationManual ||
                calculation == xl::calculationSemiautomatic,
            "no such calculation mode");
    state_->calculation = calculation;
}

void StandInHost::putFormat(const Area& area, const std::u16string& format) {
    requireInside(area);
    Sheet& sheet = worksheet();
    const uint16_t index = sheet.formatIndex(format);
    sheet.update(area, [index](CellContent& cell) { cell.format = index; });
}

void StandInHost::putLineSize(bool rows, int32_t first, int32_t last, double size) {
    worksheet().putLineSize(rows, first, last, size);
}

void StandInHost::addLines(const Area& area, const std::vector<Edge>& edges) {
    requireInside(area);
    uint8_t bits = 0;
    for (Edge edge : edges) bits |= static_cast<uint8_t>(1u << static_cast<int>(edge));
    worksheet().update(area, [bits](CellContent& cell) { cell.lines |= bits; });
}

void StandInHost::selectArea(const Area& area, CellPos active) {
    requireOnSheet(area);
    require(area.contains(active), "active cell outside the selection");
    Sheet& sheet = worksheet();
    sheet.selection = area;
    sheet.activeCell = active;
}

Sheet StandInHost::copyOfWorksheet() {
    return worksheet();
}

bool StandInHost::worksheetEquals(const Sheet& copy) {
    return worksheet() == copy;
}

void StandInHost::restoreWorksheet(const Sheet& copy) {
    worksheet() = copy;
}

void StandInHost::failNext(std::u16string member, int nth, int32_t number,
                           std::u16string description) {
    require(nth >= 1, "call count from 1");
    state_->calls.failNext(std::move(member), nth, number, std::move(description));
}

void StandInHost::escapeAfter(int reads, std::optional<char> keyBefore) {
    require(reads >= 1, "read count from 1");
    state_->escapeAfterReads = reads;
    state_->keyBeforeEscape = keyBefore;
}

void StandInHost::deliverEscapeBy(std::function<void(std::optional<char> keyBefore)> press) {
    state_->pressEscape = std::move(press);
}

void StandInHost::discardKeys() {
    state_->escapePending = false;
}

void StandInHost::addBar(std::u16string name) {
    require(!name.empty() && !state_->findBar(name), "bar name empty or taken");
    auto bar = std::make_shared<BarData>();
    bar->name = std::move(name);
    state_->bars.push_back(bar);
}

std::shared_ptr<BarData> StandInHost::addInBar() const {
    auto bar = state_->findBar(addInBarName);
    require(bar != nullptr, "no bar Kanvelionv1");
    return bar;
}

void StandInHost::removeButton(const std::u16string& tag) {
    auto bar = addInBar();
    const auto it = std::find_if(bar->buttons.begin(), bar->buttons.end(),
                                 [&](const auto& button) { return button->tag == tag; });
    require(it != bar->buttons.end(), "no button with that tag");
    (*it)->inBar = false;
    bar->buttons.erase(it);
}

void StandInHost::deleteBarByHand() {
    state_->removeBar(addInBar());
}

void StandInHost::click(const std::u16string& tag) {
    auto bar = state_->findBar(addInBarName);
    if (!bar) return;
    const auto it = std::find_if(bar->buttons.begin(), bar->buttons.end(),
                                 [&](const auto& button) { return button->tag == tag; });
    if (it == bar->buttons.end()) return;
    const auto button = *it;  // stays alive even if a handler deletes the bar
    deliverClick(*button);
}

RibbonUIRef StandInHost::ribbonUI() {
    return std::make_shared<StandInRibbonUI>(state_, ribbon_);
}

RibbonControlRef StandInHost::ribbonControl(std::u16string id) {
    return std::make_shared<StandInRibbonControl>(state_, std::move(id));
}

void StandInHost::setVersion(std::u16string version) {
    state_->version = std::move(version);
}

void StandInHost::setLoadBehavior(int32_t value) {
    require(value >= 0 && value <= 16, "LoadBehavior from 0 to 16");
    loadBehavior_ = value;
}

bool StandInHost::loadsOnDemand() const {
    return loadBehavior_ && (*loadBehavior_ == 16 || (*loadBehavior_ & 8) != 0);
}

bool StandInHost::buttonNamesAddIn(const std::u16string& tag, const std::u16string& progId) const {
    const auto bar = state_->findBar(addInBarName);
    if (!bar) return false;
    return std::any_of(bar->buttons.begin(), bar->buttons.end(), [&](const auto& button) {
        return button->tag == tag && button->action == u"!<" + progId + u">";
    });
}

void StandInHost::printState() {
    printHostState(*state_);
}

}  // namespace kanvelion::standin

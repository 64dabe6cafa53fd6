#include "host/standin/StandInWorkbooks.h"

#include <algorithm>

#include "host/standin/StandInApplication.h"
#include "host/standin/ValueText.h"

namespace kanvelion::standin {

namespace {

using runtime_error::applicationDefined;
using runtime_error::applicationDefinedText;

std::string bookLabel(const std::u16string& name) {
    return "Workbook(" + toUtf8(name) + ")";
}

}  // namespace

// The user's workbook first, while it is open, then the others in the order they were made
// (Microsoft Learn, "Workbooks object": the index follows the order of opening or making).
int32_t StandInWorkbooks::count() {
    Call call(host_->calls, *this, "Count");
    const auto open =
        static_cast<int32_t>(host_->addedBooks.size() + (host_->sheets.empty() ? 0 : 1));
    return call.returns(open);
}

WorkbookRef StandInWorkbooks::item(int32_t index) {
    Call call(host_->calls, *this, "Item", passed(index));
    const int32_t first = host_->sheets.empty() ? 1 : 2;
    WorkbookRef book;
    if (index == 1 && first == 2)
        book = std::make_shared<StandInWorkbook>(host_, nullptr);
    else if (index >= first && index - first < static_cast<int32_t>(host_->addedBooks.size()))
        book =
            std::make_shared<StandInWorkbook>(host_, host_->addedBooks[std::size_t(index - first)]);
    else
        call.fail(host_error::badIndex, host_error::badIndexText);
    return call.returns(book);
}

// Add(Template:=xlWBATWorksheet): a workbook of one worksheet "Sheet1", active, its window
// shown (Microsoft Learn, "Workbooks.Add method").
WorkbookRef StandInWorkbooks::add() {
    Call call(host_->calls, *this, "Add", passed(xl::wbaWorksheet));
    auto book = std::make_shared<AddedBook>();
    book->name = host_->nextBookName();
    book->sheet = std::make_shared<Sheet>(u"Sheet1", false);
    host_->addedBooks.push_back(book);
    host_->activeBook = book;
    const WorkbookRef added = std::make_shared<StandInWorkbook>(host_, book);
    call.returns(added);
    host_->event("workbook " + toUtf8(book->name) + " added");
    return added;
}

// Every handler subscribed when the event comes, also when one ends another's subscription
// (Microsoft Learn, "Application.WorkbookBeforeClose event": it occurs immediately before any
// open workbook closes, also one that code closes).
void deliverWorkbookBeforeClose(const std::shared_ptr<HostState>& host,
                                const std::shared_ptr<AddedBook>& added) {
    const auto subscribers = host->bookClosingSubscribers;
    for (const auto& subscriber : subscribers) {
        const bool current =
            std::any_of(host->bookClosingSubscribers.begin(), host->bookClosingSubscribers.end(),
                        [&](const auto& s) { return s.id == subscriber.id; });
        if (!current) continue;
        (*subscriber.handler)(std::make_shared<StandInWorkbook>(host, added));
    }
}

StandInWorkbook::StandInWorkbook(std::shared_ptr<HostState> host, std::shared_ptr<AddedBook> added)
    : host_(std::move(host)), added_(std::move(added)) {
    name_ = added_ ? added_->name : host_->bookName;
}

std::string StandInWorkbook::callName() const {
    return bookLabel(name_);
}

// A reference to a closed workbook fails as one to a deleted object does (a guess at the
// host's error).
void StandInWorkbook::requireOpen(Call& call) const {
    const bool open = added_ ? std::find(host_->addedBooks.begin(), host_->addedBooks.end(),
                                         added_) != host_->addedBooks.end()
                             : !host_->sheets.empty() && host_->bookName == name_;
    if (!open) call.fail(runtime_error::automationError, runtime_error::automationErrorText);
}

std::u16string StandInWorkbook::name() {
    Call call(host_->calls, *this, "Name");
    requireOpen(call);
    return call.returns(name_);
}

SheetsRef StandInWorkbook::worksheets() {
    Call call(host_->calls, *this, "Worksheets");
    requireOpen(call);
    return call.returns(SheetsRef(std::make_shared<StandInSheets>(host_, added_, name_)));
}

void StandInWorkbook::activate() {
    Call call(host_->calls, *this, "Activate");
    requireOpen(call);
    host_->activeBook = added_;
    call.done();
    host_->event("activate workbook " + toUtf8(name_));
}

// Close(SaveChanges:=False): closed unasked, nothing saved. The user's workbook then is the
// active one (a guess at which one Excel activates).
void StandInWorkbook::closeUnsaved() {
    const bool open = added_ && std::find(host_->addedBooks.begin(), host_->addedBooks.end(),
                                          added_) != host_->addedBooks.end();
    if (open) deliverWorkbookBeforeClose(host_, added_);
    const bool saveChanges = false;  // the call's text refers to it until the call ends
    Call call(host_->calls, *this, "Close", passed(saveChanges));
    requireOpen(call);
    // Closing the user's workbook is the scenario's (a limit of the stand-in).
    if (!added_) call.fail(applicationDefined, applicationDefinedText);
    std::erase(host_->addedBooks, added_);
    if (host_->activeBook == added_) host_->activeBook = nullptr;
    call.done();
    host_->event("workbook " + toUtf8(name_) + " closed");
}

// Saved = True (Microsoft Learn, "Workbook.Saved property": set it to close a changed workbook
// without being asked to save it). The user's workbook is the scenario's.
void StandInWorkbook::markSaved() {
    const bool saved = true;  // the call's text refers to it until the call ends
    Call call(host_->calls, *this, "Saved", assigned(saved));
    requireOpen(call);
    if (!added_) call.fail(applicationDefined, applicationDefinedText);
    added_->saved = true;
    call.done();
}

std::string StandInSheets::callName() const {
    return "Worksheets(" + toUtf8(bookName_) + ")";
}

std::vector<std::shared_ptr<Sheet>> StandInSheets::worksheets() const {
    if (added_) return {added_->sheet};
    std::vector<std::shared_ptr<Sheet>> found;
    if (host_->bookName != bookName_) return found;
    for (const auto& sheet : host_->sheets)
        if (!sheet->isChart()) found.push_back(sheet);
    return found;
}

int32_t StandInSheets::count() {
    Call call(host_->calls, *this, "Count");
    return call.returns(static_cast<int32_t>(worksheets().size()));
}

WorksheetRef StandInSheets::item(int32_t index) {
    Call call(host_->calls, *this, "Item", passed(index));
    const std::vector<std::shared_ptr<Sheet>> all = worksheets();
    if (index < 1 || index > static_cast<int32_t>(all.size()))
        call.fail(host_error::badIndex, host_error::badIndexText);
    return call.returns(
        WorksheetRef(std::make_shared<StandInWorksheet>(host_, all[std::size_t(index - 1)])));
}

std::string StandInWindow::callName() const {
    return "Window(" + toUtf8(added_ ? added_->name : host_->bookName) + ")";
}

void StandInWindow::putVisible(bool visible) {
    Call call(host_->calls, *this, "Visible", assigned(visible));
    (added_ ? added_->windowVisible : host_->bookWindowVisible) = visible;
    call.done();
    host_->event("window " + toUtf8(added_ ? added_->name : host_->bookName) +
                 (visible ? " shown" : " hidden"));
}

}  // namespace kanvelion::standin

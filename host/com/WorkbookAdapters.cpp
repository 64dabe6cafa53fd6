// The host's workbooks, a workbook, its worksheets and a window, as the add-in reaches them
// to keep a run's copy in a workbook of its own: every member by name, Item by the default
// member.

#include "host/com/HostAdapters.h"
#include "host/com/HostIds.h"
#include "host/com/MemberTable.h"
#include "host/com/UnexpectedCall.h"

namespace kanvelion::com {

namespace {

// A known difference from the host: Item takes an index number only, not a name.
class WorkbooksAdapter : public TableAdapter<WorkbooksAdapter> {
public:
    explicit WorkbooksAdapter(WorkbooksRef books) : books_(std::move(books)) {}

    static const MemberTable<WorkbooksAdapter>& table() {
        static const MemberTable<WorkbooksAdapter> members{
            {{L"_Default", ids::workbooks::item, Access::Get, {L"Index"}}, &WorkbooksAdapter::item},
            {{L"Count", ids::workbooks::count, Access::Get, {}}, &WorkbooksAdapter::count},
            {{L"Add", ids::workbooks::add, Access::Method, {L"Template"}}, &WorkbooksAdapter::add},
        };
        return members;
    }

private:
    const char* className() const override { return "Workbooks"; }
    void item(DispatchCall& call) {
        call.returnObject(workbookAdapter(books_->item(call.int32Argument(0))));
    }
    void count(DispatchCall& call) { call.returnInt32(books_->count()); }
    // The stand-in makes workbooks of one worksheet only.
    void add(DispatchCall& call) {
        if (call.int32Argument(0) != xl::wbaWorksheet) failUnexpected("Workbooks.Add(Template)");
        call.returnObject(workbookAdapter(books_->add()));
    }

    WorkbooksRef books_;
};

class WorkbookAdapter : public TableAdapter<WorkbookAdapter> {
public:
    explicit WorkbookAdapter(WorkbookRef book) : book_(std::move(book)) {}

    static const MemberTable<WorkbookAdapter>& table() {
        static const MemberTable<WorkbookAdapter> members{
            {{L"Name", ids::workbook::name, Access::Get, {}}, &WorkbookAdapter::name},
            {{L"Worksheets", ids::workbook::worksheets, Access::Get, {}},
             &WorkbookAdapter::worksheets},
            {{L"Activate", ids::workbook::activate, Access::Method, {}},
             &WorkbookAdapter::activate},
            {{L"Close",
              ids::workbook::close,
              Access::Method,
              {L"SaveChanges", L"Filename", L"RouteWorkbook"}},
             &WorkbookAdapter::close},
            {{L"Saved", ids::workbook::saved, Access::Put, {}}, &WorkbookAdapter::putSaved},
        };
        return members;
    }

private:
    const char* className() const override { return "Workbook"; }
    void name(DispatchCall& call) { call.returnText(book_->name()); }
    void worksheets(DispatchCall& call) { call.returnObject(sheetsAdapter(book_->worksheets())); }
    void activate(DispatchCall&) { book_->activate(); }
    // The stand-in closes a workbook only unsaved.
    void close(DispatchCall& call) {
        call.refuse({1, 2});
        const CellValue saveChanges = call.valueArgument(0);
        if (saveChanges.kind() != CellValue::Kind::Boolean || saveChanges.asBoolean())
            failUnexpected("Workbook.Close(SaveChanges) other than False");
        book_->closeUnsaved();
    }
    // The stand-in is told only that a workbook is saved.
    void putSaved(DispatchCall& call) {
        if (!call.boolPut()) failUnexpected("Workbook.Saved = False");
        book_->markSaved();
    }

    WorkbookRef book_;
};

class SheetsAdapter : public TableAdapter<SheetsAdapter> {
public:
    explicit SheetsAdapter(SheetsRef sheets) : sheets_(std::move(sheets)) {}

    static const MemberTable<SheetsAdapter>& table() {
        static const MemberTable<SheetsAdapter> members{
            {{L"_Default", ids::sheets::item, Access::Get, {L"Index"}}, &SheetsAdapter::item},
            {{L"Count", ids::sheets::count, Access::Get, {}}, &SheetsAdapter::count},
        };
        return members;
    }

private:
    const char* className() const override { return "Sheets"; }
    void item(DispatchCall& call) {
        call.returnObject(worksheetAdapter(sheets_->item(call.int32Argument(0))));
    }
    void count(DispatchCall& call) { call.returnInt32(sheets_->count()); }

    SheetsRef sheets_;
};

class WindowAdapter : public TableAdapter<WindowAdapter> {
public:
    explicit WindowAdapter(WindowRef window) : window_(std::move(window)) {}

    static const MemberTable<WindowAdapter>& table() {
        static const MemberTable<WindowAdapter> members{
            {{L"Visible", ids::window::visible, Access::Put, {}}, &WindowAdapter::putVisible},
        };
        return members;
    }

private:
    const char* className() const override { return "Window"; }
    void putVisible(DispatchCall& call) { window_->putVisible(call.boolPut()); }

    WindowRef window_;
};

}  // namespace

ComPtr<IDispatch> workbooksAdapter(WorkbooksRef books) {
    return books ? makeAdapter<WorkbooksAdapter>(std::move(books)) : nullptr;
}

ComPtr<IDispatch> workbookAdapter(WorkbookRef book) {
    return book ? makeAdapter<WorkbookAdapter>(std::move(book)) : nullptr;
}

ComPtr<IDispatch> sheetsAdapter(SheetsRef sheets) {
    return sheets ? makeAdapter<SheetsAdapter>(std::move(sheets)) : nullptr;
}

ComPtr<IDispatch> windowAdapter(WindowRef window) {
    return window ? makeAdapter<WindowAdapter>(std::move(window)) : nullptr;
}

}  // namespace kanvelion::com

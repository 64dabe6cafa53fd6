#pragma once

// The stand-in's workbooks: the user's, whose sheets the scenario sets up, and those that
// Workbooks.Add makes, each of one worksheet; their Worksheets and their windows.

#include <memory>

#include "host/standin/HostState.h"
#include "tools/HostOperations.h"

namespace kanvelion::standin {

class StandInWorkbooks : public Workbooks, public Named {
public:
    explicit StandInWorkbooks(std::shared_ptr<HostState> host) : host_(std::move(host)) {}
    std::string callName() const override { return "Workbooks"; }

    int32_t count() override;
    WorkbookRef item(int32_t index) override;
    WorkbookRef add() override;

private:
    std::shared_ptr<HostState> host_;
};

// A workbook: one that Workbooks.Add made, or (nullptr) the user's as it was named when the
// reference was taken. Once the workbook is closed every member fails.
// Raises Application's WorkbookBeforeClose for a workbook about to close: one that
// Workbooks.Add made, or (nullptr) the user's.
void deliverWorkbookBeforeClose(const std::shared_ptr<HostState>& host,
                                const std::shared_ptr<AddedBook>& added);

class StandInWorkbook : public Workbook, public Named {
public:
    StandInWorkbook(std::shared_ptr<HostState> host, std::shared_ptr<AddedBook> added);
    std::string callName() const override;

    std::u16string name() override;
    SheetsRef worksheets() override;
    void activate() override;
    void closeUnsaved() override;
    void markSaved() override;

private:
    void requireOpen(Call& call) const;

    std::shared_ptr<HostState> host_;
    std::shared_ptr<AddedBook> added_;
    std::u16string name_;
};

class StandInSheets : public Sheets, public Named {
public:
    StandInSheets(std::shared_ptr<HostState> host, std::shared_ptr<AddedBook> added,
                  std::u16string bookName)
        : host_(std::move(host)), added_(std::move(added)), bookName_(std::move(bookName)) {}
    std::string callName() const override;

    int32_t count() override;
    WorksheetRef item(int32_t index) override;

private:
    std::vector<std::shared_ptr<Sheet>> worksheets() const;

    std::shared_ptr<HostState> host_;
    std::shared_ptr<AddedBook> added_;
    std::u16string bookName_;
};

// The window of a workbook (nullptr: the user's).
class StandInWindow : public Window, public Named {
public:
    StandInWindow(std::shared_ptr<HostState> host, std::shared_ptr<AddedBook> added)
        : host_(std::move(host)), added_(std::move(added)) {}
    std::string callName() const override;

    void putVisible(bool visible) override;

private:
    std::shared_ptr<HostState> host_;
    std::shared_ptr<AddedBook> added_;
};

}  // namespace kanvelion::standin

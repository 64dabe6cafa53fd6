#pragma once

// The module of the worksheet tools: the module state of host references, the two opening
// checks, the routine frame with its error box and messages, and the routines' entry points.
// Each tool's routine lives in the tool's own unit (DuplicateSearch, DuplicateRemoval,
// GroupBorders, FindFirst, StringSplit, SheetUndo) beside the plan it applies.

#include <cstdint>
#include <string>

#include "HostError.h"
#include "HostOperations.h"
#include "SheetUndo.h"
#include "ToolRun.h"
#include "UserInterface.h"

namespace kanvelion {

// The answer of fPublicCheck2.
enum class LineKind : int32_t { NotUsable = 0, Column = 1, Row = 2 };

class PublicProc {
public:
    explicit PublicProc(UserInterface& ui) : ui_(ui) {}
    PublicProc(const PublicProc&) = delete;
    PublicProc& operator=(const PublicProc&) = delete;

    // Module state: counted references, Nothing (nullptr) at start.
    ApplicationRef pubApplication;
    WorksheetRef pubActiveSheet;
    RangeRef pubActiveCell;
    RangeRef pubSelection;
    RangeRef pubBaseCell;
    RangeRef pubOtherCell;

    // Sets every reference a tool captured back to Nothing (pubApplication stays).
    void releaseToolReferences();

    bool fPublicCheck1();      // true: the tool must stop
    LineKind fPublicCheck2();  // reads pubSelection

    void sSearch1();
    void sOmmit1();
    void sBLKLine();
    void sFindOnly();
    bool fSplit1();  // true: the split dialog may open
    void sSplit2(const std::u16string& delimiter, bool skipEmpty);
    // Puts the sheet back as it was before the latest run of removal, group borders or
    // split; nothing when no run is kept.
    void sUndo1();
    bool undoable() const { return undo_.holds(); }
    // Whether the runs are kept for undo: only where the undo command is offered.
    void keepRunsForUndo(bool keep) { keepRuns_ = keep; }
    // Drops the kept run: its copy's workbook is closed.
    void dropUndo() { undo_.drop(); }
    // A workbook is about to close: the run kept for undo goes with its own.
    void workbookClosing(Workbook& book) { undo_.workbookClosing(book.name()); }

    // What the routines share.
    Application& application();
    // Starts keeping a run on `sheet` for undo, where runs are kept.
    void startUndo(const WorksheetRef& sheet);
    // The run kept for undo; its members do nothing unless startUndo started one.
    SheetUndo& undo() { return undo_; }
    // At a tool's normal end: the host back to the user, and the word when Esc stopped it.
    void endRun(ToolRun& run);

    // The error box: "エラー N: description", critical icon, OK, titled module.routine; below,
    // a tool's word on the settings it could not put back, if any.
    void showErrorBox(const HostError& error, const std::u16string& title,
                      const std::u16string& notRestored = {});
    // A message without icon, titled with the project name.
    MessageAnswer message(const std::u16string& text, MessageButtons buttons = MessageButtons::Ok);

private:
    // What becomes of the tool's references where its routine ends normally. A failure
    // leaves them for the next routine to replace, as an error handler jumping past the
    // routine's last lines would.
    enum class References { Release, Keep };
    // Runs a routine: a host failure anywhere in it ends the run, puts back what the run
    // changed, and shows the error box titled `title`.
    template <class Body>
    void toolFrame(const char16_t* title, Body&& body, References atEnd = References::Release);

    UserInterface& ui_;
    SheetUndo undo_;
    bool keepRuns_ = false;
};

}  // namespace kanvelion

#pragma once

// The module of the worksheet tools: the module state of host references, the two opening
// checks, the routine frame with its error box, and the five tools' routines, which read the
// sheet by the block and apply what the tools' own units (DuplicateSearch, DuplicateRemoval,
// GroupBorders, StringSplit) make of the values.

#include <cstdint>
#include <string>

#include "DuplicateRemoval.h"
#include "HostError.h"
#include "HostOperations.h"
#include "SheetLine.h"
#include "SheetUndo.h"
#include "StringSplit.h"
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

    // The error box: "エラー N: description", critical icon, OK, titled module.routine; below,
    // a tool's word on the settings it could not put back, if any.
    void showErrorBox(const HostError& error, const std::u16string& title,
                      const std::u16string& notRestored = {});
    // A message without icon, titled with the project name.
    MessageAnswer message(const std::u16string& text, MessageButtons buttons = MessageButtons::Ok);

private:
    template <class Body>
    void toolFrame(const char16_t* title, Body&& body);
    // At a tool's normal end: the host back to the user, and the word when Esc stopped it.
    void endRun(ToolRun& run);
    // Deletes the runs of lines, their positions counted from the sheet's line `firstLine`,
    // from the top in as few Deletes as DuplicateRemoval::deletesOf packs them, each noted for
    // undo.
    void deleteRuns(Worksheet& sheet, bool rows, const std::vector<DuplicateRemoval::Run>& runs,
                    int32_t firstLine);
    // Removal over the `count` cells after the kept cell at `base`, some of which may hold a
    // formula. A constant keeps its value, a formula's may change whenever the sheet does: so
    // the removals wait until a formula takes part in a look, are deleted then, and the cells
    // from the kept one to the next removal the values known foresee are read again. Each
    // look thus sees what a walk cell by cell, deleting as it goes, would. Gives how many
    // lines went.
    int32_t ommitWithFormulas(ToolRun& run, Worksheet& sheet, SheetLine& line, int32_t base,
                              int32_t count);
    // Split's writes and questions in order; true when the user stopped it.
    // `top` is the sheet row of the chunk's first row; `targets` the stretch's targets as read;
    // the progress counts from the chunk's row `progressRow`.
    bool splitByBlocks(ToolRun& run, Worksheet& sheet, const StringSplit& split,
                       const std::vector<StringSplit::Step>& steps,
                       const StringSplit::Stretch& stretch, const ValueBlock& targets, int32_t top,
                       int32_t sourceColumn, int32_t progressRow);
    // Split cell by cell over the rows [from, from + rows) below the active cell; true when
    // the user stopped it.
    bool splitCellByCell(ToolRun& run, const StringSplit& split, int32_t from, int32_t rows);
    // The question before writing over a target that is not empty, at the `rowsDone`-th row
    // of the chunk; false on Cancel.
    bool goOnOverTarget(ToolRun& run, int32_t rowsDone);

    Application& application();
    UserInterface& ui_;
    // Starts keeping a run on `sheet` for undo, where runs are kept.
    void startUndo(const WorksheetRef& sheet);
    SheetUndo undo_;
    bool keepRuns_ = false;
};

}  // namespace kanvelion

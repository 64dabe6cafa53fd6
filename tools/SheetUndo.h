#pragma once

// What the latest run of a tool changed on a sheet, kept so that it can be undone. Before
// the run changes cells they are copied, by the block, to the same place on the sheet of a
// workbook of the add-in's own (its window hidden, never saved, so nothing goes into the
// user's file), with the texts of the formulas among them: a copy between workbooks
// rewrites formulas that point at other sheets. Whole rows (columns) the run deleted are
// noted in the sheet's numbering before the run. Once the run ends, however it ends, the
// values it left are read, so that an undo can tell whether the user changed them since.

#include <cstdint>
#include <optional>
#include <vector>

#include "A1Address.h"
#include "HostOperations.h"

namespace kanvelion {

class PublicProc;
class ToolRun;

// Puts the sheet back as it was before the latest run the module keeps, or says why it
// cannot; nothing when no run is kept.
void undoLastRun(PublicProc& module, ToolRun& run);

class SheetUndo {
public:
    enum class Check { Undoable, Changed, Gone };

    // Whether a run is kept to be undone.
    bool holds() const { return copyBook_ != nullptr; }

    // Drops the copy of an earlier run and opens one for a run on `sheet`; the user's
    // workbook is active again afterwards.
    void start(Application& application, const WorksheetRef& sheet);
    // The members below do nothing unless a run was started.

    // Before the run changes them: whole rows (`rows`) or columns first .. last, with their
    // heights (widths); undone after the deleted lines are back.
    void keepLines(bool rows, int32_t first, int32_t last);
    // Before the run changes it: a block, undone as it is.
    void keepBlock(const CellBlock& block);
    // The lines whose values the undo compares with what the run left: the block, less as
    // many lines at its end as the run deleted; with `toUsedEdge` running right to the
    // used range's last column as the run left it, and undone as far as that.
    void leaveBlock(const CellBlock& block, bool toUsedEdge);
    // Whole rows (columns) the run deleted at once, in the numbering before that deletion,
    // in ascending order.
    void deleted(const std::vector<LineSpan>& spans);
    // Once the run ended: reads what it left.
    void seal();
    // Drops the copy: its workbook is closed unsaved.
    void drop();
    // A workbook of that name is about to close: the run's own drops the copy; the copy's
    // (which the user or Excel's end closes) leaves nothing to close.
    void workbookClosing(const std::u16string& book);

    // Whether the run can be undone: its sheet and workbook are still there and the cells
    // it left unchanged. Once they are gone the copy is dropped; changed cells keep it (the
    // user may yet put them back).
    Check check(Application& application);
    // After a check that found the run undoable: puts the sheet back as it was before the
    // run, then drops the copy. What it changes is kept first in a copy of its own, so that
    // when it fails part way the sheet goes back as the run left it and the run stays kept.
    void restore(Application& application);

private:
    struct Kept {
        CellBlock block;
        bool wholeLines;  // whole rows (columns, as lines_ says) first .. last of the block
    };
    struct Formulas {
        CellBlock block;
        ValueBlock texts;  // empty where the cell holds no formula
    };
    struct Left {
        CellBlock block;
        ValueBlock values;
    };

    std::u16string address(const CellBlock& block, bool wholeLines) const;
    void keepFormulas(const CellBlock& block);
    // The used range's last column (row when `column` is false); nullopt when it is empty.
    static int32_t usedEdge(Worksheet& sheet, bool column);
    // The user's sheet by its workbook's name and its own; nullptr when either is gone.
    WorksheetRef findSheet(Application& application) const;
    bool unchanged(Worksheet& sheet) const;
    // The deleted lines back in their places, as few areas per Insert as keep apart; each
    // Insert done adds to `inserted` the address that deletes its lines again.
    void insertDeleted(Worksheet& sheet, std::vector<std::u16string>& inserted) const;
    // The kept cells back from the copy, with the texts of their formulas.
    void putBack(Worksheet& sheet, const Kept& kept) const;
    void putFormulas(Worksheet& sheet, const Formulas& formulas, const CellBlock& within) const;
    // Puts back the first `overwritten` kept blocks, then deletes the inserted lines, the
    // last inserted first.
    void rollBack(Worksheet& sheet, std::size_t overwritten,
                  const std::vector<std::u16string>& inserted) const;
    int32_t deletedCount() const;
    // Forgets the copy and gives its workbook, still open.
    WorkbookRef release();

    WorkbookRef copyBook_;
    std::u16string copyName_;
    WorksheetRef copySheet_;
    WorksheetRef sheet_;
    WorksheetRef found_;  // the sheet as the latest check found it
    std::u16string bookName_;
    std::u16string sheetName_;
    bool lines_ = true;  // kept and deleted lines are rows
    std::vector<Kept> kept_;
    std::vector<Formulas> formulas_;
    std::vector<LineSpan> deleted_;  // in the numbering before the run, ascending, apart
    std::optional<CellBlock> leave_;
    bool leaveToUsedEdge_ = false;
    std::vector<Left> left_;
};

}  // namespace kanvelion

#include "PublicProc.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "HostError.h"
#include "NumberRecognition.h"
#include "RuntimeErrors.h"

namespace kanvelion {

namespace {

const std::u16string projectTitle = u"KanvelionV1Project";

// The text cut at every occurrence of the delimiter; an empty text gives no parts.
std::vector<std::u16string> splitText(const std::u16string& text, const std::u16string& delimiter) {
    std::vector<std::u16string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (std::size_t found = text.find(delimiter); found != std::u16string::npos;
         found = text.find(delimiter, start)) {
        parts.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Excel reads a typed text starting with "=", "+", "-" or "@" as a formula, unless it
// reads it as a number; only such a part needs the text format to stay as written.
bool mustStayText(const std::u16string& part) {
    if (part.empty()) return false;
    const char16_t first = part.front();
    const bool formulaLead = first == u'=' || first == u'+' || first == u'-' || first == u'@';
    return formulaLead && !readsAsNumber(part);
}

// The last row (column) of the sheet that may hold something: the end of its used range.
// Every cell past it is empty.
int32_t lastUsed(Worksheet& sheet, bool rows) {
    const RangeRef used = sheet.usedRange();
    Range& block = deref(used);
    return rows ? block.row() + deref(block.rows()).count() - 1
                : block.column() + deref(block.columns()).count() - 1;
}

int32_t sheetSize(Worksheet& sheet, bool rows) {
    return deref(rows ? sheet.rows() : sheet.columns()).count();
}

// A scan that skipped the empty cells past the used range only read them, but where it would
// have gone on past the sheet's edge, the host refuses the first offset beyond it; so it
// must here, with the host's own error. `start` is the anchor's row (column), `farthest`
// the greatest offset the scan reads.
void offsetPastEdge(Range& anchor, Worksheet& sheet, bool rows, int32_t start, int32_t farthest) {
    const int32_t size = sheetSize(sheet, rows);
    if (int64_t{start} + farthest <= size) return;
    const int32_t beyond = size - start + 1;
    rows ? anchor.offset(beyond, 0) : anchor.offset(0, beyond);
}

// An empty stretch of more cells than this is ruled as one block.
constexpr int64_t bulkFrom = 1000;

// Rules every cell of a block at once: left and right lines on every cell, and the top and
// bottom lines of its first and last rows where asked.
void ruleBlock(Range& block, int32_t columnCount, bool top, bool bottom) {
    auto rule = [&block](int32_t edge) {
        deref(deref(block.borders()).item(edge)).putLineStyle(xl::continuous);
    };
    rule(xl::edgeLeft);
    rule(xl::edgeRight);
    if (columnCount > 1) rule(xl::insideVertical);
    if (top) rule(xl::edgeTop);
    if (bottom) rule(xl::edgeBottom);
}

}  // namespace

// A run over more cells than this shows its progress in the host's status bar, with at
// most about progressUpdates updates.
constexpr int64_t progressFrom = 10000;
constexpr int64_t progressUpdates = 100;
// The keyboard is looked at once every so many cells.
constexpr int64_t cellsPerEscapeCheck = 16;

// What a running tool changed on the host. Until the tool ends normally, leaving the scope
// restores it (the default cursor where the wait cursor was set, screen updating on where
// it was switched off, the status bar back to the host), so no failure can leave the host as
// the tool had set it.
class PublicProc::ToolRun {
public:
    explicit ToolRun(PublicProc& module) : module_(module) {}
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;
    ~ToolRun() {
        if (!ended_) restore();
    }

    void waitCursor() {
        module_.application().putCursor(xl::cursorWait);
        waitCursorSet_ = true;
    }
    void defaultCursor() { module_.application().putCursor(xl::cursorDefault); }
    void screenUpdating(bool on) {
        module_.application().putScreenUpdating(on);
        screenUpdatingOff_ = !on;
    }
    void ended() { ended_ = true; }

    // The run is about to go over `total` cells one by one, under the tool's name.
    void startCells(std::u16string name, int64_t total) {
        name_ = std::move(name);
        total_ = total;
        done_ = 0;
        progressStep_ = total > progressFrom ? (total + progressUpdates - 1) / progressUpdates : 0;
    }
    // Before each cell: shows the progress now and then; false once the user pressed Esc,
    // and the run must stop here as if the user had answered Cancel.
    bool nextCell() {
        const int64_t done = done_++;
        if (done > 0 && done % cellsPerEscapeCheck == 0 && module_.application().escapePressed()) {
            cancelled_ = true;
            return false;
        }
        if (progressStep_ != 0 && done % progressStep_ == 0) {
            module_.application().putStatusBar(name_ + u" " + number(done) + u" / " +
                                               number(total_));
            statusBarSet_ = true;
        }
        return true;
    }
    bool cancelled() const { return cancelled_; }
    // At the normal end: the status bar back to the host, then the word that Esc stopped
    // the run.
    void finish() {
        if (statusBarSet_) {
            module_.application().resetStatusBar();
            statusBarSet_ = false;
        }
        if (cancelled_) module_.message(u"処理を中断しました。");
    }

private:
    // A failure here must not hide the one being reported.
    void restore() noexcept {
        try {
            if (waitCursorSet_) defaultCursor();
        } catch (...) {
        }
        try {
            if (screenUpdatingOff_) screenUpdating(true);
        } catch (...) {
        }
        try {
            if (statusBarSet_) module_.application().resetStatusBar();
        } catch (...) {
        }
    }

    static std::u16string number(int64_t value) {
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }

    PublicProc& module_;
    bool waitCursorSet_ = false;
    bool screenUpdatingOff_ = false;
    bool statusBarSet_ = false;
    bool cancelled_ = false;
    bool ended_ = false;
    std::u16string name_;
    int64_t total_ = 0;
    int64_t done_ = 0;
    int64_t progressStep_ = 0;
};

template <class Body>
void PublicProc::toolFrame(const char16_t* title, Body&& body) {
    std::optional<HostError> failure;
    {
        ToolRun run(*this);
        try {
            body(run);
            run.ended();
        } catch (...) {
            failure = currentFailure();
        }
    }
    if (failure) showErrorBox(*failure, title);
}

Application& PublicProc::application() {
    return deref(pubApplication);
}

void PublicProc::releaseToolReferences() {
    pubActiveSheet = nullptr;
    pubActiveCell = nullptr;
    pubSelection = nullptr;
    pubBaseCell = nullptr;
    pubOtherCell = nullptr;
}

void PublicProc::showErrorBox(const HostError& error, const std::u16string& title) {
    const std::string number = std::to_string(runtimeNumber(error.number()));
    std::u16string text =
        u"エラー " + std::u16string(number.begin(), number.end()) + u": " + error.description();
    ui_.messageBox(text, title, MessageButtons::Ok, MessageIcon::Critical);
}

MessageAnswer PublicProc::message(const std::u16string& text, MessageButtons buttons) {
    return ui_.messageBox(text, projectTitle, buttons, MessageIcon::None);
}

bool PublicProc::fPublicCheck1() {
    bool stop = false;
    try {
        pubActiveSheet = application().activeSheet();
        if (!pubActiveSheet) {
            message(u"シートをアクティブにして実行して下さい");
            stop = true;
        }
    } catch (...) {
        showErrorBox(currentFailure(), u"PublicProc.fPublicCheck1");
    }
    return stop;
}

LineKind PublicProc::fPublicCheck2() {
    LineKind kind = LineKind::NotUsable;
    try {
        auto columnCount = [&] { return deref(deref(pubSelection).columns()).count(); };
        auto rowCount = [&] { return deref(deref(pubSelection).rows()).count(); };
        // Both counts are read for each test, as the runtime's And evaluates both sides.
        const bool manyColumns = columnCount() >= 2;
        const bool manyRows = rowCount() >= 2;
        if (manyColumns && manyRows) {
            message(u"単一の列又は行を選択して実行して下さい");
            return kind;
        }
        const bool oneColumn = columnCount() == 1;
        const bool oneRow = rowCount() == 1;
        if (oneColumn && oneRow) {
            message(u"複数行又は複数列を選択して実行して下さい");
            return kind;
        }
        kind = columnCount() == 1 ? LineKind::Column : LineKind::Row;
    } catch (...) {
        showErrorBox(currentFailure(), u"PublicProc.fPublicCheck2");
    }
    return kind;
}

void PublicProc::sSearch1() {
    toolFrame(u"PublicProc.sSearch1", [&](ToolRun& run) {
        if (fPublicCheck1()) return;
        pubActiveCell = application().activeCell();
        pubSelection = application().selection();
        RangeRef anchor = pubActiveCell;

        const LineKind kind = fPublicCheck2();
        if (kind != LineKind::NotUsable) {
            const bool column = kind == LineKind::Column;
            auto cellAt = [&](int32_t step) {
                return column ? deref(anchor).offset(step, 0) : deref(anchor).offset(0, step);
            };
            run.waitCursor();
            Range& selection = deref(pubSelection);
            const int32_t cellCount =
                column ? deref(selection.rows()).count() : deref(selection.columns()).count();
            // A pair whose first cell lies past the used range is empty and cannot stop.
            Worksheet& sheet = deref(pubActiveSheet);
            const int32_t start = column ? deref(anchor).row() : deref(anchor).column();
            const int32_t pairCount = std::max(cellCount - 1, 0);
            const int32_t walked = std::clamp(lastUsed(sheet, column) - start + 1, 0, pairCount);
            run.startCells(u"重複検索", walked);
            bool stopped = false;
            for (int32_t i = 0; i < walked && !stopped; ++i) {
                if (!run.nextCell()) break;
                const bool filled = textLength(deref(cellAt(i)).value()) != 0;
                // Left before right, whatever order the compiler gives to arguments.
                const CellValue left = deref(cellAt(i)).value();
                const bool same = valuesEqual(left, deref(cellAt(i + 1)).value());
                if (!(filled && same)) continue;
                deref(cellAt(i)).select();
                run.defaultCursor();
                stopped = message(u"データが重複してます。続きを検索しますか？",
                                  MessageButtons::OkCancel) == MessageAnswer::Cancel;
                if (!stopped) run.waitCursor();
            }
            if (!stopped && !run.cancelled() && walked < pairCount)
                offsetPastEdge(deref(anchor), sheet, column, start, cellCount - 1);
            run.defaultCursor();
            run.finish();
        }
        anchor = nullptr;
        pubActiveCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

void PublicProc::sOmmit1() {
    toolFrame(u"PublicProc.sOmmit1", [&](ToolRun& run) {
        if (fPublicCheck1()) return;
        pubSelection = application().selection();

        const LineKind kind = fPublicCheck2();
        if (kind != LineKind::NotUsable) {
            const bool column = kind == LineKind::Column;
            Range& selection = deref(pubSelection);
            run.screenUpdating(false);
            run.waitCursor();
            int32_t upper = column ? selection.row() : selection.column();
            int32_t lower = (column ? selection.row() : selection.column()) + 1;
            const int32_t cellCount =
                column ? deref(selection.rows()).count() : deref(selection.columns()).count();
            // The sheet is taken at each use: a failed sheet check leaves it Nothing, and the
            // tool fails there, after switching screen updating and the cursor.
            auto sheet = [&]() -> Worksheet& { return deref(pubActiveSheet); };
            auto cellAt = [&](int32_t position) {
                RangeRef cells = sheet().cells();
                return column ? deref(cells).item(position, selection.column())
                              : deref(cells).item(selection.row(), position);
            };
            // Each step either deletes the lower row (column), which brings the end of the
            // data one nearer, or moves on by one: once the lower cell lies past the used
            // range every step left only moves on over empty cells.
            const int32_t stepCount = std::max(cellCount - 1, 0);
            const int32_t walked = std::clamp(lastUsed(sheet(), column) - upper, 0, stepCount);
            run.startCells(u"重複排除", walked);
            for (int32_t step = 1; step <= walked; ++step) {
                if (!run.nextCell()) break;
                pubBaseCell = cellAt(upper);
                pubOtherCell = cellAt(lower);
                const bool filled = textLength(deref(pubOtherCell).value()) != 0;
                const CellValue base = deref(pubBaseCell).value();
                const bool same = valuesEqual(base, deref(pubOtherCell).value());
                if (filled && same) {
                    deref(column ? deref(sheet().rows()).item(lower)
                                 : deref(sheet().columns()).item(lower))
                        .deleteCells();
                } else {
                    ++upper;
                    ++lower;
                }
            }
            run.defaultCursor();
            run.screenUpdating(true);
            run.finish();
        }
        pubBaseCell = nullptr;
        pubOtherCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

void PublicProc::sBLKLine() {
    toolFrame(u"PublicProc.sBLKLine", [&](ToolRun& run) {
        if (fPublicCheck1()) return;
        pubSelection = application().selection();
        pubActiveCell = application().activeCell();

        Range& selection = deref(pubSelection);
        Worksheet& sheet = deref(pubActiveSheet);
        auto rule = [&](int32_t row, int32_t column, int32_t edge) {
            RangeRef cell = deref(pubActiveCell).offset(row, column);
            deref(deref(deref(cell).borders()).item(edge)).putLineStyle(xl::continuous);
        };
        auto blockAt = [&](int32_t row, int32_t column, int32_t rowSize, int32_t columnSize) {
            const RangeRef corner = deref(pubActiveCell).offset(row, column);
            return deref(corner).resize(rowSize, columnSize);
        };
        const int32_t rowCount = deref(selection.rows()).count();

        // The block's rows and columns on the sheet, and how many of them may hold data.
        // A block that runs past the sheet's right edge fails in its first row, one that
        // runs past the bottom after its last row on the sheet.
        const int32_t columnCount = deref(selection.columns()).count();
        const int32_t top = deref(pubActiveCell).row();
        const int32_t left = deref(pubActiveCell).column();
        const int32_t columnsOn = std::min(columnCount, sheetSize(sheet, false) - left + 1);
        const int32_t rowsOn = std::min(rowCount, sheetSize(sheet, true) - top + 1);
        const int32_t rowsReached = columnCount > columnsOn ? std::min(rowsOn, 1) : rowsOn;
        const int32_t usedRows = std::clamp(lastUsed(sheet, true) - top + 1, 0, rowsReached);
        const int32_t usedColumns = std::clamp(lastUsed(sheet, false) - left + 1, 0, columnsOn);
        // Past the used range the cells are empty: no entry starts a group there, so the
        // empty rows get only their verticals and, in the last row, the bottom line; the
        // rest of a row with data gets the top line too once an entry started one.
        const bool emptyRowsInBulk = int64_t{rowsReached - usedRows} * columnsOn > bulkFrom;
        const bool restOfRowInBulk = columnsOn - usedColumns > bulkFrom;
        run.startCells(u"グループ罫線", int64_t{emptyRowsInBulk ? usedRows : rowsReached} *
                                            (restOfRowInBulk ? usedColumns : columnsOn));

        bool stopped = false;
        for (int32_t r = 0; r <= rowCount - 1 && !stopped; ++r) {
            if (emptyRowsInBulk && r == usedRows) {
                const RangeRef block = blockAt(r, 0, rowsReached - r, columnsOn);
                ruleBlock(deref(block), columnsOn, false, rowsReached == rowCount);
                if (columnCount > columnsOn)
                    deref(pubActiveCell).offset(0, columnsOn);
                else if (rowCount > rowsOn)
                    deref(pubActiveCell).offset(rowsOn, 0);
                break;
            }
            const int32_t columns = deref(selection.columns()).count();
            bool started = false;
            for (int32_t c = 0; c <= columns - 1; ++c) {
                if (restOfRowInBulk && c == usedColumns) {
                    const RangeRef block = blockAt(r, c, 1, columnsOn - c);
                    ruleBlock(deref(block), columnsOn - c, started, rowCount == r + 1);
                    if (columns > columnsOn) deref(pubActiveCell).offset(r, columnsOn);
                    break;
                }
                if (!run.nextCell()) {
                    stopped = true;
                    break;
                }
                rule(r, c, xl::edgeLeft);
                rule(r, c, xl::edgeRight);
                const bool filled =
                    textLength(deref(deref(pubActiveCell).offset(r, c)).value()) != 0;
                if (started || filled) {
                    rule(r, c, xl::edgeTop);
                    started = true;
                }
                if (deref(selection.rows()).count() == r + 1) rule(r, c, xl::edgeBottom);
            }
        }
        run.finish();
        pubSelection = nullptr;
        pubActiveCell = nullptr;
        pubActiveSheet = nullptr;
    });
}

void PublicProc::sFindOnly() {
    toolFrame(u"PublicProc.sFindOnly", [&](ToolRun&) {
        if (fPublicCheck1()) return;
        pubBaseCell = application().activeCell();
        pubSelection = deref(pubActiveSheet).cells();

        const CellValue what = deref(pubBaseCell).value();
        const RangeRef after = application().activeCell();
        pubOtherCell = deref(pubSelection).find(what, after, xl::next, xl::whole);
        if (!pubOtherCell) {
            message(u"存在しません");
        } else {
            const std::u16string foundAddress = deref(pubOtherCell).address();
            if (foundAddress != deref(pubBaseCell).address()) {
                if (message(foundAddress + u"に存在しますカーソルを移動しますか？",
                            MessageButtons::OkCancel) == MessageAnswer::Ok) {
                    deref(pubOtherCell).activate();
                }
            } else {
                message(u"存在しません");
            }
        }
        pubBaseCell = nullptr;
        pubOtherCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

bool PublicProc::fSplit1() {
    bool go = false;
    toolFrame(u"PublicProc.fSplit1", [&](ToolRun&) {
        if (fPublicCheck1()) return;
        pubActiveCell = application().activeCell();
        pubSelection = application().selection();
        if (deref(deref(pubSelection).columns()).count() < 2) {
            go = true;
            return;
        }
        message(u"単一の列を選択して実行して下さい");
        pubActiveCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
    return go;
}

void PublicProc::sSplit2(const std::u16string& delimiter, bool skipEmpty) {
    toolFrame(u"PublicProc.sSplit2", [&](ToolRun& run) {
        const std::u16string separator = delimiter.empty() ? u" " : delimiter;
        RangeRef anchor = pubActiveCell;
        run.waitCursor();
        const int32_t rowCount = deref(deref(pubSelection).rows()).count();
        // A source cell past the used range is empty and gives no parts.
        Worksheet& sheet = deref(pubActiveSheet);
        const int32_t start = deref(anchor).row();
        const int32_t walked = std::clamp(lastUsed(sheet, true) - start + 1, 0, rowCount);
        run.startCells(u"文字列分割", walked);
        bool stopped = false;
        for (int32_t r = 0; r <= walked - 1 && !stopped; ++r) {
            if (!run.nextCell()) break;
            const std::u16string text = textForm(deref(deref(anchor).offset(r, 0)).value());
            int32_t k = 0;
            for (const std::u16string& part : splitText(text, separator)) {
                if (skipEmpty && part.empty()) continue;
                const RangeRef target = deref(anchor).offset(r, k + 1);
                ++k;
                if (textLength(deref(target).value()) != 0) {
                    run.defaultCursor();
                    if (message(u"書込み先のセルが空白ではありません。処理を続行しますか？",
                                MessageButtons::OkCancel) == MessageAnswer::Cancel) {
                        stopped = true;
                        break;
                    }
                    run.waitCursor();
                }
                if (mustStayText(part)) deref(target).putNumberFormatLocal(u"@");
                deref(target).putValue(part);
            }
        }
        if (!stopped && !run.cancelled() && walked < rowCount)
            offsetPastEdge(deref(anchor), sheet, true, start, rowCount - 1);
        run.defaultCursor();
        run.finish();
        anchor = nullptr;
        pubActiveCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

}  // namespace kanvelion

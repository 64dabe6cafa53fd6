#include "PublicProc.h"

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

}  // namespace

// What a running tool changed on the host. Until the tool ends normally, leaving the scope
// restores it (the default cursor where the wait cursor was set, screen updating on where
// it was switched off), so no failure can leave the host as the tool had set it.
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
    }

    PublicProc& module_;
    bool waitCursorSet_ = false;
    bool screenUpdatingOff_ = false;
    bool ended_ = false;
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
            for (int32_t i = 0; i <= cellCount - 2; ++i) {
                const bool filled = textLength(deref(cellAt(i)).value()) != 0;
                // Left before right, whatever order the compiler gives to arguments.
                const CellValue left = deref(cellAt(i)).value();
                const bool same = valuesEqual(left, deref(cellAt(i + 1)).value());
                if (!(filled && same)) continue;
                deref(cellAt(i)).select();
                run.defaultCursor();
                if (message(u"データが重複してます。続きを検索しますか？",
                            MessageButtons::OkCancel) == MessageAnswer::Cancel) {
                    break;
                }
                run.waitCursor();
            }
            run.defaultCursor();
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
            for (int32_t step = 1; step <= cellCount - 1; ++step) {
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
        }
        pubBaseCell = nullptr;
        pubOtherCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

void PublicProc::sBLKLine() {
    toolFrame(u"PublicProc.sBLKLine", [&](ToolRun&) {
        if (fPublicCheck1()) return;
        pubSelection = application().selection();
        pubActiveCell = application().activeCell();

        Range& selection = deref(pubSelection);
        auto rule = [&](int32_t row, int32_t column, int32_t edge) {
            RangeRef cell = deref(pubActiveCell).offset(row, column);
            deref(deref(deref(cell).borders()).item(edge)).putLineStyle(xl::continuous);
        };
        const int32_t rowCount = deref(selection.rows()).count();
        for (int32_t r = 0; r <= rowCount - 1; ++r) {
            const int32_t columnCount = deref(selection.columns()).count();
            bool started = false;
            for (int32_t c = 0; c <= columnCount - 1; ++c) {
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
        bool stopped = false;
        for (int32_t r = 0; r <= rowCount - 1 && !stopped; ++r) {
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
        run.defaultCursor();
        anchor = nullptr;
        pubActiveCell = nullptr;
        pubSelection = nullptr;
        pubActiveSheet = nullptr;
    });
}

}  // namespace kanvelion

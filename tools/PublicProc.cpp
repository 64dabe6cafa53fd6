#include "PublicProc.h"

#include <optional>
#include <string>

#include "DuplicateRemoval.h"
#include "DuplicateSearch.h"
#include "FindFirst.h"
#include "GroupBorders.h"
#include "RuntimeErrors.h"
#include "StringSplit.h"

namespace kanvelion {

namespace {

const std::u16string projectTitle = u"KanvelionV1Project";

}  // namespace

template <class Body>
void PublicProc::toolFrame(const char16_t* title, Body&& body, References atEnd) {
    std::optional<HostError> failure;
    ToolRun run(pubApplication);
    try {
        body(run);
        if (atEnd == References::Release) releaseToolReferences();
    } catch (...) {
        failure = currentFailure();
    }
    // What the run left, also after a failure: a run whose end cannot be read is not kept.
    try {
        undo_.seal();
    } catch (...) {
        if (!failure) failure = currentFailure();
        try {
            undo_.drop();
        } catch (...) {
        }
    }
    if (!failure) {
        run.ended();
        return;
    }
    const std::u16string notRestored = run.restore();
    showErrorBox(*failure, title, notRestored);
}

void PublicProc::sSearch1() {
    toolFrame(u"PublicProc.sSearch1", [&](ToolRun& run) { searchDuplicates(*this, run); });
}

void PublicProc::sOmmit1() {
    toolFrame(u"PublicProc.sOmmit1", [&](ToolRun& run) { removeDuplicates(*this, run); });
}

void PublicProc::sBLKLine() {
    toolFrame(u"PublicProc.sBLKLine", [&](ToolRun& run) { ruleGroups(*this, run); });
}

void PublicProc::sFindOnly() {
    toolFrame(u"PublicProc.sFindOnly", [&](ToolRun&) { findFirst(*this); });
}

// The references of a split that may go on stay for its dialog and sSplit2.
bool PublicProc::fSplit1() {
    bool go = false;
    toolFrame(
        u"PublicProc.fSplit1",
        [&](ToolRun&) {
            go = splitMayGoOn(*this);
            if (!go) releaseToolReferences();
        },
        References::Keep);
    return go;
}

void PublicProc::sSplit2(const std::u16string& delimiter, bool skipEmpty) {
    toolFrame(u"PublicProc.sSplit2",
              [&](ToolRun& run) { splitStrings(*this, run, delimiter, skipEmpty); });
}

void PublicProc::sUndo1() {
    toolFrame(u"PublicProc.sUndo1", [&](ToolRun& run) { undoLastRun(*this, run); });
}

void PublicProc::endRun(ToolRun& run) {
    if (run.finish()) message(u"処理を中断しました。");
}

Application& PublicProc::application() {
    return deref(pubApplication);
}

void PublicProc::startUndo(const WorksheetRef& sheet) {
    if (keepRuns_) undo_.start(application(), sheet);
}

void PublicProc::releaseToolReferences() {
    pubActiveSheet = nullptr;
    pubActiveCell = nullptr;
    pubSelection = nullptr;
    pubBaseCell = nullptr;
    pubOtherCell = nullptr;
}

void PublicProc::showErrorBox(const HostError& error, const std::u16string& title,
                              const std::u16string& notRestored) {
    const HostError shown = runtimeError(error);
    const std::string number = std::to_string(shown.number());
    std::u16string text =
        u"エラー " + std::u16string(number.begin(), number.end()) + u": " + shown.description();
    if (!notRestored.empty()) text += u"\n" + notRestored;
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

}  // namespace kanvelion

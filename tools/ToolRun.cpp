#include "ToolRun.h"

#include "HostError.h"

namespace kanvelion {

namespace {

// A run over more cells than this shows its progress in the host's status bar, with at
// most about progressUpdates updates.
constexpr int64_t progressFrom = 10000;
constexpr int64_t progressUpdates = 100;

std::u16string decimal(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

ToolRun::~ToolRun() {
    if (!ended_) restore();
}

Application& ToolRun::application() {
    return deref(application_);
}

void ToolRun::waitCursor() {
    application().putCursor(xl::cursorWait);
    waitCursorSet_ = true;
}

void ToolRun::defaultCursor() {
    application().putCursor(xl::cursorDefault);
}

void ToolRun::screenUpdating(bool on) {
    application().putScreenUpdating(on);
    screenUpdatingOff_ = !on;
}

void ToolRun::manualCalculation() {
    if (calculationSet_) return;
    userCalculation_ = application().calculation();
    if (userCalculation_ != xl::calculationAutomatic) return;
    application().putCalculation(xl::calculationManual);
    calculationSet_ = true;
}

void ToolRun::userCalculation() {
    if (!calculationSet_) return;
    application().putCalculation(userCalculation_);
    calculationSet_ = false;
}

void ToolRun::startCells(std::u16string name, int64_t total) {
    name_ = std::move(name);
    total_ = total;
    done_ = 0;
    chunkStart_ = 0;
    nextProgress_ = 0;
    progressStep_ = total > progressFrom ? (total + progressUpdates - 1) / progressUpdates : 0;
    lastLook_ = std::chrono::steady_clock::now();
}

bool ToolRun::goOn() {
    lastLook_ = std::chrono::steady_clock::now();
    if (!application().escapePressed()) return true;
    cancelled_ = true;
    return false;
}

void ToolRun::showProgress() {
    if (progressStep_ == 0 || done_ < nextProgress_) return;
    putProgress(done_);
    nextProgress_ = (done_ / progressStep_ + 1) * progressStep_;
}

void ToolRun::putProgress(int64_t done) {
    application().putStatusBar(name_ + u" " + decimal(done) + u" / " + decimal(total_));
    statusBarSet_ = true;
}

void ToolRun::asking(int64_t cells) {
    if (progressStep_ != 0) putProgress(chunkStart_ + cells);
}

bool ToolRun::nextCell() {
    if (done_ > 0 && std::chrono::steady_clock::now() - lastLook_ >= lookInterval && !goOn())
        return false;
    showProgress();
    ++done_;
    return true;
}

void ToolRun::nextChunk(int64_t cells) {
    showProgress();
    chunkStart_ = done_;
    done_ += cells;
}

bool ToolRun::finish() {
    userCalculation();
    if (statusBarSet_) {
        application().resetStatusBar();
        statusBarSet_ = false;
    }
    return cancelled_;
}

std::u16string ToolRun::restore() noexcept {
    ended_ = true;
    auto putBack = [](auto&& put) {
        try {
            put();
            return true;
        } catch (...) {
            return false;
        }
    };
    const bool cursor = !waitCursorSet_ || putBack([&] { defaultCursor(); });
    const bool screen = !screenUpdatingOff_ || putBack([&] { screenUpdating(true); });
    const bool calculation = putBack([&] { userCalculation(); });
    const bool statusBar = !statusBarSet_ || putBack([&] { application().resetStatusBar(); });
    // Calculation first: left manual, the user's formulas stop updating, and the next run
    // takes manual for the user's own mode.
    std::u16string settings;
    auto name = [&](bool restored, std::u16string_view setting) {
        if (restored) return;
        if (!settings.empty()) settings += u"、";
        settings += setting;
    };
    name(calculation, u"計算方法の設定");
    name(screen, u"画面の更新");
    name(cursor, u"マウス ポインター");
    name(statusBar, u"ステータス バー");
    return settings.empty() ? settings : settings + u"を元に戻せませんでした。";
}

}  // namespace kanvelion

#pragma once

// What a running tool changed on the host, and its progress. A tool that fails restores what
// it changed (the default cursor where the wait cursor was set, screen updating on where it
// was switched off, the user's calculation mode, the status bar back to the host), each tried
// whatever became of the others; leaving the scope before the tool ended does the same.

#include <chrono>
#include <cstdint>
#include <string>

#include "HostOperations.h"

namespace kanvelion {

class ToolRun {
public:
    // The application is taken at each use: the module may hold Nothing.
    explicit ToolRun(const ApplicationRef& application) : application_(application) {}
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;
    ~ToolRun();

    void waitCursor();
    void defaultCursor();
    void screenUpdating(bool on);
    // Calculation manual while the tool changes cells that hold no formula, where the user
    // has it automatic; userCalculation puts the user's mode back.
    void manualCalculation();
    void userCalculation();
    void ended() { ended_ = true; }

    // The run is about to go over `total` cells, under the tool's name.
    void startCells(std::u16string name, int64_t total);
    // Before each cell of a walk cell by cell: shows the progress now and then and looks at
    // the keyboard at most once every lookInterval; false once the user pressed Esc, and the
    // run must stop here as if the user had answered Cancel.
    bool nextCell();
    // Before a chunk of `cells` cells: shows the progress now and then.
    void nextChunk(int64_t cells);
    // Before a question at the `cells`-th cell of the chunk begun last: shows the cells done
    // so far, since the user may wait there long.
    void asking(int64_t cells);
    // Once a chunk is read, before it is applied, and after a chunk walked cell by cell:
    // looks at the keyboard; false once the user pressed Esc.
    bool goOn();
    bool cancelled() const { return cancelled_; }
    // At the normal end: calculation and the status bar back to the user; true when Esc
    // stopped the run.
    bool finish();
    // After a failure: puts back what the run changed and ends it; gives the sentence for the
    // error box naming each setting that could not be put back, empty when all were.
    std::u16string restore() noexcept;  // a failure here must not hide the one being reported

    // Each look at the keyboard costs a round trip to the window system.
    static constexpr std::chrono::milliseconds lookInterval{50};

private:
    Application& application();
    void showProgress();
    void putProgress(int64_t done);

    const ApplicationRef& application_;
    bool waitCursorSet_ = false;
    bool screenUpdatingOff_ = false;
    bool calculationSet_ = false;
    int32_t userCalculation_ = xl::calculationAutomatic;
    bool statusBarSet_ = false;
    bool cancelled_ = false;
    bool ended_ = false;
    std::u16string name_;
    int64_t total_ = 0;
    int64_t done_ = 0;
    int64_t chunkStart_ = 0;
    int64_t progressStep_ = 0;
    int64_t nextProgress_ = 0;
    std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace kanvelion

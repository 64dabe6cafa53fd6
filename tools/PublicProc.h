#pragma once

// The worksheet tools and what they share: the module state of host references, the two
// opening checks, the routine frame with its error box, and the five tools.

#include <cstdint>
#include <string>

#include "HostError.h"
#include "HostOperations.h"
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

    // The error box: "エラー N: description", critical icon, OK, titled module.routine.
    void showErrorBox(const HostError& error, const std::u16string& title);
    // A message without icon, titled with the project name.
    MessageAnswer message(const std::u16string& text, MessageButtons buttons = MessageButtons::Ok);

private:
    // What a running tool changed on the host, so that its frame can restore it on failure.
    class ToolRun;
    template <class Body>
    void toolFrame(const char16_t* title, Body&& body);

    Application& application();
    UserInterface& ui_;
};

}  // namespace kanvelion

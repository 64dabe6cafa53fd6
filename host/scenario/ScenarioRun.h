#pragma once

// Playing a scenario file against the stand-in host. The same player drives the add-in
// natively and, through a COM driver, the real DLL; only the driver and the way message
// boxes and dialogs are observed differ.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/Transcript.h"
#include "host/standin/StandInHost.h"
#include "tools/UserInterface.h"

namespace kanvelion::standin {

// The add-in as the host sees it: created and connected, disconnected and released.
class AddinDriver {
public:
    virtual ~AddinDriver() = default;
    // Creates a new add-in instance and calls its OnConnection with the host application
    // and an add-in instance object carrying the ProgID.
    virtual void connect(StandInHost& host) = 0;
    // Calls OnDisconnection on the connected instance, then releases it.
    virtual void disconnect(int32_t removeMode) = 0;
    // Releases the instance without a disconnection, as a host does when it goes away.
    virtual void release() = 0;
    // Whether the connected instance is ready; nothing when no instance is connected.
    virtual std::optional<bool> ready() = 0;

    // What Office does after connecting: asks the connected instance for its ribbon
    // markup and parses it. Nothing when there is no instance, it has no ribbon interface
    // or it gives an empty markup for that ribbon.
    virtual std::optional<XmlElement> customUI(std::u16string_view ribbonId) = 0;
    // Calls the connected instance's ribbon callback of that name with the control, as
    // Office does for a click on the tab; false when the add-in knows no such name.
    virtual bool ribbonCallback(const std::u16string& name, const RibbonControlRef& control) = 0;
    // Asks the getEnabled callback of that name about the control; nothing when the add-in
    // knows no such name.
    virtual std::optional<bool> ribbonGetEnabled(const std::u16string& name,
                                                 const RibbonControlRef& control) = 0;
    // Hands the ribbon to the onLoad callback of that name; false when the add-in knows no
    // such name.
    virtual bool ribbonOnLoad(const std::u16string& name, const RibbonUIRef& ribbon) = 0;
};

// What the user does in the split dialog.
struct SplitAction {
    enum class Ending { Ok, Cancel, Close };
    std::u16string delimiter;
    bool keepEmpty = false;  // "有効" chosen; otherwise "無効"
    Ending ending = Ending::Ok;
};

// The user: answers queued questions in order, plays queued split dialog actions, and
// writes what it sees into the transcript. An unanswered question or dialog ends the
// process with exit status 3 (it may be deep inside the add-in's modal loop).
class ScenarioUser {
public:
    explicit ScenarioUser(Transcript& transcript) : transcript_(transcript) {}

    void queueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
    void queueSplit(SplitAction action) { splits_.push_back(std::move(action)); }

    // Writes the msgbox line and gives the answer (OK for an OK-only message).
    MessageAnswer answerMessage(const std::u16string& text, const std::u16string& title,
                                MessageButtons buttons, MessageIcon icon);
    SplitAction takeSplitAction();  // ends the run when none is queued
    void dialogOpened(const char* formName);
    void dialogClosed(const char* formName);

    // "answers left ..." lines for the state block.
    void printLeftovers();

private:
    [[noreturn]] void stopUnanswered(const std::string& what);

    Transcript& transcript_;
    std::deque<MessageAnswer> answers_;
    std::deque<SplitAction> splits_;
};

// Runs `scenarioPath` and returns the process exit status: 0 played to the end, 2 a
// malformed file (message on stderr naming file, line and fault), 3 an unanswered
// question (exits from inside), 4 a well-formed line that the workbook or the connection
// as they stand at that point refuse (message on stderr likewise), 1 could not read the file.
int runScenarioFile(const std::string& scenarioPath, Transcript& transcript, ScenarioUser& user,
                    AddinDriver& driver);

// Parses "[--calls] FILE" and runs it with the driver that makeDriver gives; the shared
// main of the native and the COM runner. The transcript goes to standard output.
using DriverFactory = std::function<std::unique_ptr<AddinDriver>(ScenarioUser&)>;
int scenarioMain(int argc, char** argv, const DriverFactory& makeDriver);

}  // namespace kanvelion::standin

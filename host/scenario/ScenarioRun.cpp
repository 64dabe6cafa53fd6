#include "ScenarioRun.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ScenarioScript.h"

namespace kanvelion::standin {

namespace {

const std::u16string progId = u"KanvelionV1Project.KanvelionV1";
// Excel's ribbon of workbook windows.
const std::u16string workbookRibbonId = u"Microsoft.Excel.Workbook";

// A line the state at its turn refuses, such as a sheet that an earlier failure left out.
constexpr int refusedLineStatus = 4;

const char* answerWord(MessageAnswer answer) {
    return answer == MessageAnswer::Ok ? "ok" : "cancel";
}

// Plays the commands of one script against the host, the driver and the user.
class ScenarioPlayer {
public:
    ScenarioPlayer(Transcript& transcript, ScenarioUser& user, AddinDriver& driver)
        : transcript_(transcript), user_(user), driver_(driver), host_(transcript) {}
    ~ScenarioPlayer() { driver_.release(); }

    void play(const ScriptCommand& command) {
        transcript_.line("> " + command.text);
        std::visit([&](const auto& action) { run(action); }, command.action);
        refreshRibbon();
    }

    void printState() {
        transcript_.line("== state");
        host_.printState();
        if (const auto loadBehavior = host_.loadBehavior())
            transcript_.line("load-behavior " + std::to_string(*loadBehavior));
        const std::optional<bool> ready = driver_.ready();
        transcript_.line(std::string("ready ") + (!ready ? "-" : *ready ? "true" : "false"));
        user_.printLeftovers();
        transcript_.line("== end");
    }

private:
    void run(const command::AddSheet& c) {
        c.chart ? host_.addChart(c.name) : host_.addWorksheet(c.name);
    }
    void run(const command::UseSheet& c) { host_.useSheet(c.name); }
    void run(const command::NoWorkbook&) { host_.closeWorkbook(); }
    void run(const command::DeleteSheet& c) { host_.deleteSheet(c.name); }
    void run(const command::LineSize& c) { host_.putLineSize(c.rows, c.first, c.last, c.size); }
    void run(const command::Put& c) { host_.putCell(c.area, c.value); }
    void run(const command::Formula& c) { host_.putFormula(c.area, c.formula, c.value); }
    void run(const command::Calculation& c) { host_.setCalculation(c.mode); }
    void run(const command::Fill& c) {
        CellPos cell = c.start;
        for (const CellValue& value : c.values) {
            host_.putCell({cell.row, cell.column, cell.row, cell.column}, value);
            (c.downwards ? cell.row : cell.column) += 1;
        }
    }
    void run(const command::Format& c) { host_.putFormat(c.area, c.format); }
    void run(const command::Lines& c) { host_.addLines(c.area, c.edges); }
    void run(const command::Select& c) { host_.selectArea(c.area, c.active); }
    void run(const command::Answer& c) {
        for (bool ok : c.ok) user_.queueAnswer(ok ? MessageAnswer::Ok : MessageAnswer::Cancel);
    }
    void run(const command::Split& c) {
        user_.queueSplit({c.delimiter, c.keepEmpty, static_cast<SplitAction::Ending>(c.ending)});
    }
    void run(const command::Fail& c) { host_.failNext(c.member, c.nth, c.number, c.description); }
    void run(const command::BarAdd& c) { host_.addBar(c.name); }
    void run(const command::Connect&) {
        if (driver_.ready().has_value())
            throw std::invalid_argument("the add-in is connected already");
        connect();
    }
    void run(const command::Disconnect& c) {
        if (!driver_.ready().has_value())
            throw std::invalid_argument("the add-in is not connected");
        driver_.disconnect(c.byUser ? 1 : 0);
        // Office keeps the markup of an add-in it may load on demand, and its tab with it.
        if (!host_.loadsOnDemand()) host_.ribbon().clear();
    }
    void run(const command::BarRemoveButton& c) { host_.removeButton(c.tag); }
    void run(const command::BarDelete&) { host_.deleteBarByHand(); }
    void run(const command::Click& c) {
        if (host_.buttonNamesAddIn(c.tag, progId)) loadOnDemand();
        host_.click(c.tag);
    }
    void run(const command::State&) { printState(); }
    void run(const command::Escape& c) { host_.escapeAfter(c.afterReads, c.keyBefore); }
    void run(const command::Ribbon&) { host_.ribbon().print(transcript_); }
    void run(const command::RibbonClick& c) {
        const StandInRibbon::Button* button = host_.ribbon().find(c.id);
        if (!button) return;  // nothing there to click
        if (!button->enabled) {
            transcript_.line("ribbon " + toUtf8(c.id) + " disabled");
            return;
        }
        const std::u16string callback = button->onAction;
        loadOnDemand();
        if (!driver_.ready().has_value()) return;
        if (!driver_.ribbonCallback(callback, host_.ribbonControl(c.id)))
            transcript_.line("ribbon callback " + quoted(callback) + " unknown");
    }
    // Whatever the tab shows and whichever Excel plays, as any caller holding the add-in's
    // object could.
    void run(const command::RibbonInvoke& c) {
        if (!driver_.ready().has_value())
            throw std::invalid_argument("the add-in is not connected");
        if (!driver_.ribbonCallback(c.callback, host_.ribbonControl(c.id)))
            transcript_.line("ribbon callback " + quoted(c.callback) + " unknown");
    }
    void run(const command::LoadBehavior& c) { host_.setLoadBehavior(c.value); }
    void run(const command::ExcelVersion& c) { host_.setVersion(c.version); }

    // Connects the add-in, then asks for its ribbon markup, as Office 2007 and later do.
    void connect() {
        driver_.connect(host_);
        host_.ribbon().clear();
        if (!host_.offersRibbon()) return;
        if (auto markup = driver_.customUI(workbookRibbonId)) host_.ribbon().load(*markup);
        const std::u16string onLoad = host_.ribbon().onLoad();
        if (!onLoad.empty() && !driver_.ribbonOnLoad(onLoad, host_.ribbonUI()))
            transcript_.line("ribbon callback " + quoted(onLoad) + " unknown");
    }
    // Office asks the getEnabled of a control it shows whose answer it does not hold, once
    // the add-in's call that invalidated it has returned.
    void refreshRibbon() {
        if (!driver_.ready().has_value()) return;
        for (StandInRibbon::Button* button : host_.ribbon().staleButtons()) {
            button->stale = false;
            const auto enabled =
                driver_.ribbonGetEnabled(button->getEnabled, host_.ribbonControl(button->id));
            if (!enabled)
                transcript_.line("ribbon callback " + quoted(button->getEnabled) + " unknown");
            button->enabled = enabled.value_or(true);
        }
    }
    // Office connects an add-in registered for loading on demand before it delivers a
    // click meant for it, in the mode "after start-up", and records it as loaded (9).
    void loadOnDemand() {
        if (driver_.ready().has_value() || !host_.loadsOnDemand()) return;
        transcript_.line("load on demand");
        connect();
        host_.setLoadBehavior(9);
    }

    Transcript& transcript_;
    ScenarioUser& user_;
    AddinDriver& driver_;
    StandInHost host_;
};

}  // namespace

MessageAnswer ScenarioUser::answerMessage(const std::u16string& text, const std::u16string& title,
                                          MessageButtons buttons, MessageIcon icon) {
    std::string seen = "msgbox " + quoted(text) + " title=" + quoted(title) +
                       " buttons=" + (buttons == MessageButtons::Ok ? "ok" : "okcancel") +
                       " icon=" + (icon == MessageIcon::None ? "none" : "critical");
    MessageAnswer answer = MessageAnswer::Ok;
    if (buttons == MessageButtons::OkCancel) {
        if (answers_.empty()) stopUnanswered(seen);
        answer = answers_.front();
        answers_.pop_front();
    }
    transcript_.line(seen + " -> " + answerWord(answer));
    return answer;
}

SplitAction ScenarioUser::takeSplitAction() {
    if (splits_.empty()) stopUnanswered("dialog UserForm1");
    SplitAction action = std::move(splits_.front());
    splits_.pop_front();
    return action;
}

void ScenarioUser::dialogOpened(const char* formName) {
    transcript_.line(std::string("dialog ") + formName + " open");
}

void ScenarioUser::dialogClosed(const char* formName) {
    transcript_.line(std::string("dialog ") + formName + " closed");
}

void ScenarioUser::printLeftovers() {
    if (!answers_.empty()) {
        std::string line = "answers left";
        for (MessageAnswer answer : answers_) line += std::string(" ") + answerWord(answer);
        transcript_.line(line);
    }
    if (!splits_.empty()) transcript_.line("splits left " + std::to_string(splits_.size()));
}

void ScenarioUser::stopUnanswered(const std::string& what) {
    transcript_.line(what + " -> unanswered");
    transcript_.flush();
    std::cerr << "scenario: nothing queued to answer " << what << "\n";
    std::exit(3);
}

int runScenarioFile(const std::string& scenarioPath, Transcript& transcript, ScenarioUser& user,
                    AddinDriver& driver) {
    std::ifstream file(scenarioPath, std::ios::binary);
    if (!file) {
        std::cerr << "scenario: cannot read " << scenarioPath << "\n";
        return 1;
    }
    std::stringstream source;
    source << file.rdbuf();

    std::vector<ScriptCommand> commands;
    try {
        commands = parseScript(source.str());
    } catch (const ScriptError& error) {
        std::cerr << scenarioPath << ":" << error.lineNumber() << ": " << error.what() << "\n";
        return 2;
    }

    ScenarioPlayer player(transcript, user, driver);
    for (const ScriptCommand& command : commands) {
        try {
            player.play(command);
        } catch (const std::invalid_argument& error) {
            transcript.flush();
            std::cerr << scenarioPath << ":" << command.lineNumber << ": " << error.what() << "\n";
            return refusedLineStatus;
        }
    }
    player.printState();
    transcript.flush();
    return 0;
}

int scenarioMain(int argc, char** argv, const DriverFactory& makeDriver) {
    std::string path;
    bool calls = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--calls") {
            calls = true;
        } else if (path.empty() && argument.rfind("--", 0) != 0) {
            path = argument;
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "scenario") << " [--calls] FILE\n";
        return 2;
    }
    Transcript transcript(stdout);
    transcript.showCalls(calls);
    ScenarioUser user(transcript);
    std::unique_ptr<AddinDriver> driver = makeDriver(user);
    return runScenarioFile(path, transcript, user, *driver);
}

}  // namespace kanvelion::standin

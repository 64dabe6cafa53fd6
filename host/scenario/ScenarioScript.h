#pragma once

// A scenario file, read and checked as a whole before anything runs.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "host/standin/Reference.h"
#include "tools/CellValue.h"

namespace kanvelion::standin {

namespace command {
struct AddSheet {
    std::u16string name;
    bool chart = false;
};
struct UseSheet {
    std::u16string name;
};
struct NoWorkbook {};
struct DeleteSheet {
    std::u16string name;
};
struct Put {
    Area area;
    CellValue value;
};
struct Formula {
    Area area;
    std::u16string formula;
    CellValue value;  // what the formula gives; the stand-in does not calculate
};
struct Calculation {
    int32_t mode = 0;  // xlCalculationAutomatic, xlCalculationManual, xlCalculationSemiautomatic
};
struct Fill {
    CellPos start;
    bool downwards = true;
    std::vector<CellValue> values;
};
struct Format {
    Area area;
    std::u16string format;
};
// Row heights (points) or column widths (characters) of whole lines.
struct LineSize {
    bool rows = true;
    int32_t first = 0;
    int32_t last = 0;
    double size = 0;
};
struct Lines {
    Area area;
    std::vector<Edge> edges;
};
struct Select {
    Area area;
    CellPos active;
};
struct Answer {
    std::vector<bool> ok;
};
struct Split {
    std::u16string delimiter;
    bool keepEmpty = false;
    int ending = 0;
};  // 0 ok, 1 cancel, 2 close
struct Fail {
    std::u16string member;
    int nth = 1;
    int32_t number = 1004;
    std::u16string description;
};
struct BarAdd {
    std::u16string name;
};
struct Connect {};
struct Disconnect {
    bool byUser = false;
};
struct BarRemoveButton {
    std::u16string tag;
};
struct BarDelete {};
struct Click {
    std::u16string tag;
};
struct State {};
struct Escape {
    int afterReads = 1;
    std::optional<char> keyBefore;  // a letter or digit the user presses just before Esc
};
struct Ribbon {};
struct RibbonClick {
    std::u16string id;
};
struct RibbonInvoke {
    std::u16string callback;
    std::u16string id;
};
struct LoadBehavior {
    int32_t value = 0;
};
struct ExcelVersion {
    std::u16string version;
};
}  // namespace command

using ScriptAction =
    std::variant<command::AddSheet, command::UseSheet, command::NoWorkbook, command::Put,
                 command::Fill, command::Format, command::Lines, command::Select, command::Answer,
                 command::Split, command::Fail, command::BarAdd, command::Connect,
                 command::Disconnect, command::BarRemoveButton, command::BarDelete, command::Click,
                 command::State, command::Escape, command::Ribbon, command::RibbonClick,
                 command::RibbonInvoke, command::LoadBehavior, command::ExcelVersion,
                 command::Formula, command::Calculation, command::DeleteSheet, command::LineSize>;

struct ScriptCommand {
    int lineNumber = 0;
    std::string text;  // the line as written, for the echo
    ScriptAction action;
};

// A malformed line: what is wrong, and where.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int lineNumber, const std::string& what)
        : std::runtime_error(what), lineNumber_(lineNumber) {}
    int lineNumber() const { return lineNumber_; }

private:
    int lineNumber_;
};

// Reads the whole script (UTF-8); throws ScriptError at the first malformed line.
std::vector<ScriptCommand> parseScript(const std::string& source);

// A value as scenario files write it ("text", 12.5, empty, #N/A, date:…, bool:…, currency:…).
CellValue parseValue(const std::u16string& token, bool quoted);

}  // namespace kanvelion::standin

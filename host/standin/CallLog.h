#pragma once

// The record of host member calls: one transcript line per call when calls are shown, and
// failures injected by the scenario for the n-th next call of a member.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Transcript.h"
#include "tools/CellValue.h"
#include "tools/HostError.h"

namespace kanvelion::standin {

// A stand-in object as call lines name it: "Range(Sheet1!A1:A5)", "Button(3)".
class Named {
public:
    virtual ~Named() = default;
    virtual std::string callName() const = 0;
};

class CallLog {
public:
    explicit CallLog(Transcript& transcript) : transcript_(transcript) {}

    bool shown() const { return transcript_.callsShown(); }
    void write(const std::string& line) { transcript_.line("call " + line); }

    // The nth next call of `member` (1 = the very next) fails with that error.
    void failNext(std::u16string member, int nth, int32_t number, std::u16string description);
    // Counts a call of `member`; gives the injected failure that falls on it, if any.
    std::optional<HostError> countCall(std::string_view member);

private:
    struct Injected {
        std::u16string member;
        int remaining;
        HostError error;
    };
    Transcript& transcript_;
    std::vector<Injected> injected_;
};

// Argument and result texts of call lines.
std::string describe(int32_t value);
std::string describe(bool value);
std::string describe(const std::optional<bool>& value);  // "null" when there is none
std::string describe(const std::u16string& text);
std::string describe(const std::optional<std::u16string>& text);  // "null" when there is none
std::string describe(const CellValue& value);
std::string describe(const Named* object);  // "Nothing" for nullptr
template <class T>
std::string describe(const std::shared_ptr<T>& object) {
    return describe(dynamic_cast<const Named*>(object.get()));
}
template <class T>
std::string describe(const std::vector<T>& items) {
    std::string text = "[";
    for (const auto& item : items) text += (text.size() > 1 ? ", " : "") + describe(item);
    return text + "]";
}

// "(1, 0)" from the arguments of a method call.
template <class... Arguments>
std::string argumentList(const Arguments&... arguments) {
    std::string text;
    ((text += (text.empty() ? "" : ", ") + describe(arguments)), ...);
    return "(" + text + ")";
}

// One call of a host member. Made at the start of the member: an injected failure is
// recorded and thrown right there. The line is written once the outcome is known:
// "Object.Member(args) -> result", "Object.Member = value", "… -> fails 1004".
class Call {
public:
    using Text = std::function<std::string()>;

    Call(CallLog& log, const Named& object, const char* member, Text arguments = nullptr);

    void done();
    template <class T>
    const T& returns(const T& result) {
        if (log_.shown()) finish(" -> " + describe(result));
        return result;
    }
    // A result described by the caller; only when calls are shown.
    void returnsDescribed(const std::string& result) { finish(" -> " + result); }
    [[noreturn]] void fail(int32_t number, const std::u16string& description);
    [[noreturn]] void fail(const HostError& error) { fail(error.number(), error.description()); }

private:
    void finish(const std::string& outcome);

    CallLog& log_;
    const Named& object_;
    const char* member_;
    Text arguments_;
};

// The arguments text of a property put: " = value".
template <class T>
Call::Text assigned(const T& value) {
    return [&value] { return " = " + describe(value); };
}
template <class... Arguments>
Call::Text passed(const Arguments&... arguments) {
    return [&arguments...] { return argumentList(arguments...); };
}

}  // namespace kanvelion::standin

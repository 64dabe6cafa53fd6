#include "host/standin/CallLog.h"

#include "host/standin/ValueText.h"

namespace kanvelion::standin {

void CallLog::failNext(std::u16string member, int nth, int32_t number, std::u16string description) {
    injected_.push_back({std::move(member), nth, HostError(number, std::move(description))});
}

std::optional<HostError> CallLog::countCall(std::string_view member) {
    if (injected_.empty()) return std::nullopt;
    const std::u16string name(member.begin(), member.end());
    std::optional<HostError> due;
    for (auto it = injected_.begin(); it != injected_.end();) {
        if (it->member == name && --it->remaining <= 0) {
            if (!due) due = it->error;
            it = injected_.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

std::string describe(int32_t value) {
    return std::to_string(value);
}
std::string describe(bool value) {
    return value ? "true" : "false";
}
std::string describe(const std::optional<bool>& value) {
    return value ? describe(*value) : "null";
}
std::string describe(const std::u16string& text) {
    return quoted(text);
}
std::string describe(const std::optional<std::u16string>& text) {
    return text ? describe(*text) : "null";
}
std::string describe(const CellValue& value) {
    return valueToken(value);
}
std::string describe(const Named* object) {
    return object ? object->callName() : "Nothing";
}

Call::Call(CallLog& log, const Named& object, const char* member, Text arguments)
    : log_(log), object_(object), member_(member), arguments_(std::move(arguments)) {
    if (auto error = log_.countCall(member)) fail(*error);
}

void Call::done() {
    if (log_.shown()) finish("");
}

void Call::fail(int32_t number, const std::u16string& description) {
    if (log_.shown()) finish(" -> fails " + std::to_string(number));
    throw HostError(number, description);
}

void Call::finish(const std::string& outcome) {
    log_.write(object_.callName() + "." + member_ + (arguments_ ? arguments_() : "()") + outcome);
}

}  // namespace kanvelion::standin

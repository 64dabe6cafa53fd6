#include "host/com/UnexpectedCall.h"

#include <cstdio>
#include <cstdlib>

#include "host/Transcript.h"

namespace kanvelion::com {

void failUnexpected(const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "unexpected call: %s\n", what.c_str());
    std::fflush(stderr);
    // No unwinding: this may run deep inside the add-in's own frames.
    std::_Exit(unexpectedCallStatus);
}

std::string hexText(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

std::string nameText(const wchar_t* name) {
    return standin::toUtf8(reinterpret_cast<const char16_t*>(name));
}

}  // namespace kanvelion::com

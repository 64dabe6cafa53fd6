#pragma once

// What the stand-in COM host does with a call it was not built to answer: it reports it
// and ends the run at once, so that a wrong call from the add-in can never pass unnoticed.

#include <string>

namespace kanvelion::com {

// Exit status of a run ended by an unexpected call.
inline constexpr int unexpectedCallStatus = 4;

// Writes "unexpected call: WHAT" to standard error, flushes the transcript and exits.
[[noreturn]] void failUnexpected(const std::string& what);

// A member or parameter name for such a message, as UTF-8.
std::string nameText(const wchar_t* name);
// An HRESULT or flag word for such a message: "0x80070057".
std::string hexText(long value);

}  // namespace kanvelion::com

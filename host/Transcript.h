#pragma once

// The transcript of a scenario run: one line per event, in order, written as UTF-8.

#include <cstdio>
#include <string>
#include <string_view>

namespace kanvelion::standin {

class Transcript {
public:
    explicit Transcript(std::FILE* out) : out_(out) {}

    void line(std::string_view utf8) {
        std::fwrite(utf8.data(), 1, utf8.size(), out_);
        std::fputc('\n', out_);
    }
    void flush() { std::fflush(out_); }

    bool callsShown() const { return callsShown_; }
    void showCalls(bool shown) { callsShown_ = shown; }

private:
    std::FILE* out_;
    bool callsShown_ = false;
};

// UTF-16 to UTF-8 and back (unpaired surrogates become U+FFFD).
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// A text as the transcript writes it: in double quotes, with \" \\ \n \r \t escaped and
// other control characters as \uXXXX.
std::string quoted(std::u16string_view text);

}  // namespace kanvelion::standin

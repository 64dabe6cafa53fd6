#include "forms/LineBreak.h"

#include <algorithm>

namespace kanvelion {

namespace {

constexpr std::u16string_view lineEnd = u"\r\n";

// What no line may begin with: closing brackets and punctuation, small kana, the prolonged
// sound mark and the iteration marks.
constexpr std::u16string_view closing =
    u"、。，．・：；？！）」』】〕］｝〉》ー々ゝゞヽヾ"
    u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ),.:;?!]}";
// What no line may end with.
constexpr std::u16string_view opening = u"（「『【〔［｛〈《([{";
// After these a new line may always begin (not after an ideographic space, which indents).
constexpr std::u16string_view pauses = u"、。，．？！ ";
// One of these kana alone after a kanji ends a phrase; any other lone kana there is the
// inflection of a word that goes on in kanji, as in 振り分け.
constexpr std::u16string_view particles = u"はがをにでとのへもや";

bool among(std::u16string_view set, char16_t c) {
    return set.find(c) != std::u16string_view::npos;
}

bool isHiragana(char16_t c) {
    return c >= u'\u3041' && c <= u'\u309F';
}

bool isKanji(char16_t c) {
    return (c >= u'\u4E00' && c <= u'\u9FFF') || (c >= u'\u3400' && c <= u'\u4DBF') || c == u'々';
}

// Whether a line may begin at `at` at all, even inside a word.
bool mayBreakBetween(std::u16string_view line, size_t at) {
    const char16_t after = line[at];
    const bool lowSurrogate = after >= 0xDC00 && after <= 0xDFFF;
    return !lowSurrogate && !among(closing, after) && !among(opening, line[at - 1]);
}

// Between phrases: after a pause, or where kana end and a word in another script begins.
bool mayBreakBefore(std::u16string_view line, size_t at) {
    if (!mayBreakBetween(line, at)) return false;
    const char16_t before = line[at - 1], after = line[at];
    if (among(pauses, before)) return true;
    if (!isHiragana(before) || isHiragana(after)) return false;
    const bool inflection = at >= 2 && isKanji(line[at - 2]) && isKanji(after);
    return !inflection || among(particles, before);
}

// The longest start of `piece` that fits, cut between characters where a line may begin
// and leaving more than one character for the next line (no line of a lone kana); failing
// that, where a line may begin; one character at least, so that every line moves on.
size_t fittingStart(std::u16string_view piece, int width, const TextWidth& measure) {
    size_t allowed = 0, anywhere = 1;
    for (size_t end = piece.size() - 1; end >= 1; --end) {
        if (measure(piece.substr(0, end)) > width) continue;
        if (!mayBreakBetween(piece, end)) {
            anywhere = std::max(anywhere, end);
        } else if (piece.size() - end > 1) {
            return end;
        } else {
            allowed = std::max(allowed, end);
        }
    }
    return allowed > 0 ? allowed : anywhere;
}

std::u16string breakLine(std::u16string_view line, int width, const TextWidth& measure) {
    std::vector<size_t> ends = lineBreaks(line);
    ends.push_back(line.size());
    std::u16string broken;
    size_t from = 0;    // where the line being filled begins
    size_t fitted = 0;  // the furthest break that still fits on it
    for (const size_t end : ends) {
        if (measure(line.substr(from, end - from)) <= width) {
            fitted = end;
            continue;
        }
        if (fitted > from) {
            broken.append(line.substr(from, fitted - from)).append(lineEnd);
            from = fitted;
        }
        // A phrase wider than a whole line; a character wider than it stays alone.
        while (end - from > 1 && measure(line.substr(from, end - from)) > width) {
            const size_t cut = fittingStart(line.substr(from, end - from), width, measure);
            broken.append(line.substr(from, cut)).append(lineEnd);
            from += cut;
        }
        fitted = end;
    }
    return broken.append(line.substr(from));
}

}  // namespace

std::vector<size_t> lineBreaks(std::u16string_view line) {
    std::vector<size_t> breaks;
    for (size_t at = 1; at < line.size(); ++at) {
        if (mayBreakBefore(line, at)) breaks.push_back(at);
    }
    return breaks;
}

std::u16string breakLines(std::u16string_view text, int width, const TextWidth& measure) {
    std::u16string broken;
    for (size_t from = 0;;) {
        const size_t end = text.find(lineEnd, from);
        broken += breakLine(text.substr(from, end - from), width, measure);
        if (end == std::u16string_view::npos) return broken;
        broken += lineEnd;
        from = end + lineEnd.size();
    }
}

}  // namespace kanvelion

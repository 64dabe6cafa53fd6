#pragma once

// Where a label's Japanese text may go on to the next line, as a reader would break it: after
// a particle or an inflection, before the word that follows, and after 、 and 。; never inside
// a word, before a closing mark or a small kana, nor after an opening bracket.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kanvelion {

// The positions in one line (no CR LF) before which a new line may begin, in rising order.
std::vector<size_t> lineBreaks(std::u16string_view line);

// The width of a piece of text, in whatever unit the caller fits lines to.
using TextWidth = std::function<int(std::u16string_view)>;

// The text (lines joined by CR LF) with each line broken at lineBreaks so that every piece
// is at most `width` wide; the breaks are CR LF too. A piece without a break that fits is
// broken between its characters, still never before a closing mark nor after an opening one.
std::u16string breakLines(std::u16string_view text, int width, const TextWidth& measure);

}  // namespace kanvelion

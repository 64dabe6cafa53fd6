// Japanese line breaking in the labels: where a line may begin, and the help overviews broken
// at every width a screen gives them.

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "forms/LineBreak.h"
#include "forms/UserFormh.h"
#include "host/Transcript.h"

namespace kanvelion {
namespace {

using standin::toUtf8;

// The line with "|" wherever a new line may begin.
std::u16string marked(std::u16string_view line) {
    std::u16string shown;
    size_t from = 0;
    for (const size_t at : lineBreaks(line)) {
        shown.append(line.substr(from, at - from)).append(u"|");
        from = at;
    }
    return shown.append(line.substr(from));
}

// Full-width characters two units wide, the others one, as the dialogs' fonts draw them.
int cells(std::u16string_view text) {
    int width = 0;
    for (const char16_t c : text) width += c < 0x0100 ? 1 : 2;
    return width;
}

std::vector<std::u16string> split(const std::u16string& text) {
    std::vector<std::u16string> lines;
    size_t from = 0;
    for (size_t end; (end = text.find(u"\r\n", from)) != std::u16string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    lines.push_back(text.substr(from));
    return lines;
}

TEST(LineBreak, BetweenPhrasesOnly) {
    const struct {
        std::u16string_view line, breaks;
    } cases[] = {
        {u"選択範囲で隣接する重複したセルを検索しカーソルを移動します。（行及び列に対応）",
         u"選択範囲で|隣接する|重複した|セルを|検索し|カーソルを|移動します。|（行及び列に|対応）"},
        // Brackets stay with the word they enclose and the one they are part of.
        {u"単一の行又は、単一の列を選択して、「重複検索」ボタンを押してください",
         u"単一の|行又は、|単一の|列を|選択して、|「重複検索」ボタンを|押してください"},
        {u"行（列）方向に選択している範囲の重複行（列）は削除され下（右）のセルが詰まります。",
         u"行（列）方向に|選択している|範囲の|重複行（列）は|削除され|下（右）の|セルが|"
         u"詰まります。"},
        // A kana inflection inside a word: 振り分け, 以外 and 見つかった are never split.
        {u"隣接するセルを空白と空白以外に振り分けグループ化しその間に罫線を引きます。",
         u"隣接する|セルを|空白と|空白以外に|振り分け|グループ化しその|間に|罫線を|引きます。"},
        {u"→通常の検索では、見つかった場合即カーソルが移動してしまう為、",
         u"→通常の|検索では、|見つかった|場合即カーソルが|移動してしまう|為、"},
        {u"個別のセルへ分割します", u"個別の|セルへ|分割します"},
        // Latin text breaks after its spaces.
        {u"Made by the KanvelionV1 Project", u"Made |by |the |KanvelionV1 |Project"},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(toUtf8(marked(c.line)), toUtf8(c.breaks));
}

// A phrase wider than the line is cut between characters, but no line begins with a closing
// mark or ends with an opening one.
TEST(LineBreak, APhraseWiderThanTheLineIsCutWhereKinsokuAllows) {
    const struct {
        std::u16string_view text;
        int width;
        std::u16string_view broken;
    } cases[] = {
        {u"重複行（列）は", 6, u"重複行\r\n（列）\r\nは"},
        {u"空白以外に", 6, u"空白以\r\n外に"},
        {u"ああ。", 4, u"あ\r\nあ。"},
        {u"abc", 0, u"a\r\nb\r\nc"},
        {u"一行目\r\n二行目です", 8, u"一行目\r\n二行目\r\nです"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(breakLines(c.text, c.width, cells)), toUtf8(c.broken)) << toUtf8(c.text);
}

// Every help label the dialog breaks, at every width a screen's scale gives it (a full-width
// character is about as wide as the font's size in points): a line no wider than the label, the
// text itself unchanged, every new break between phrases and no line of a single kana.
TEST(LineBreak, TheHelpTextsAtEveryScale) {
    const FormControl* pages = UserFormh::layout().find(u"MultiPage1");
    ASSERT_NE(pages, nullptr);
    for (const FormControl& page : pages->children) {
        for (const FormControl& label : page.children) {
            if (label.kind != ControlKind::Label || !hasRoomForLines(label)) continue;
            const int nominal = static_cast<int>(2 * label.bounds.width / label.font.points);
            for (int width = nominal - 4; width <= nominal + 2; ++width) {
                SCOPED_TRACE(toUtf8(label.name) + " at " + std::to_string(width));
                std::u16string rejoined;
                for (const std::u16string& line : split(label.text)) {
                    const std::vector<size_t> phrases = lineBreaks(line);
                    size_t at = 0;
                    for (const std::u16string& piece : split(breakLines(line, width, cells))) {
                        EXPECT_LE(cells(piece), width) << toUtf8(piece);
                        const bool oneKana =
                            piece.size() == 1 && piece[0] >= u'\u3041' && piece[0] <= u'\u30FF';
                        EXPECT_FALSE(oneKana) << toUtf8(marked(line));
                        if (at > 0) {
                            EXPECT_TRUE(std::ranges::find(phrases, at) != phrases.end())
                                << "broken inside a phrase: " << toUtf8(piece);
                        }
                        at += piece.size();
                        rejoined += piece;
                    }
                }
                std::u16string original;
                for (const std::u16string& line : split(label.text)) original += line;
                EXPECT_EQ(rejoined, original);
            }
        }
    }
}

}  // namespace
}  // namespace kanvelion

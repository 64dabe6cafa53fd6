#pragma once

// What Excel makes of a text that the string split puts into a General cell, read by
// locale 1033 as every call into it passes: whether it shows the text back exactly as
// written, as a number or as that very text. The split writes every other part into a
// text-formatted cell. Both answers err towards "no": a "no" costs the cell a text format,
// a wrong "yes" costs the user's data.

#include <string_view>

namespace kanvelion {

// A number that Excel shows exactly as written:
// - digits with an optional leading "-", no leading zero unless the whole part before the
//   decimal point is one 0, optionally a decimal point and digits that do not end in 0; at
//   most 11 characters in all, since the General format shows 12 or more digits in
//   scientific notation and rounds longer decimals (Microsoft Support, "Available number
//   formats in Excel": "The General number format also uses scientific (exponential)
//   notation for large numbers (12 or more digits)"): "12", "-5", "3.25", "0.5";
// - a whole number with its thousands separators in every place, which Excel reads with the
//   format "#,##0": "1,000", "-12,345";
// - a whole number with a closing percent sign, read with "0%": "10%", "-10%";
// - a whole amount after a "$", with its thousands separators in every place from 1,000
//   on, read with "$#,##0": "$5", "$1,000"; not a negative one, whose sign a currency
//   format may show in parentheses;
// with at most 15 digits, the precision Excel keeps, and never a negative zero ("-0" shows
// as "0"). Which format Excel gives such a text is a guess at Excel; a fraction with
// separators, a percent sign or "$" is left out, since Excel shows it with two decimals.
bool showsAsWrittenNumber(std::u16string_view text);

// A text that Excel keeps as that very text in a General cell: one that holds no digit,
// half or full width (a text with one may be a date, a time, a fraction or a number in
// forms no public source lists in full), does not start with "=", "+", "-", "@" (a
// formula), "'" (a prefix) or "#" (an error value), and is not TRUE or FALSE in any case;
// blanks around it, and full-width forms of these characters, count as they are read.
bool staysAsWrittenText(std::u16string_view text);

}  // namespace kanvelion

// The host's text-width model. No fonts are on this machine, so every text
// is measured with one fixed rule that tests can compute by hand:
//
//   every shown character is one cell; a cell is as wide as the text height
//   times the width factor (paragraph texts have no width factor: 1).
//
// Single-line text codes: "%%c", "%%d", "%%p" (diameter, degree, plus-minus)
// and "%%%" are one character each, "%%nnn" (a character number) is one,
// "%%u" and "%%o" (underline and overline switches) show nothing.
// Paragraph text: what hostMTextLines shows, each character one cell; the
// width is that of the widest line.
#pragma once
#include <string>
#include <vector>

#include "ut/adesk.h"

// The lines a paragraph text shows: "\P", a line feed and CR LF end a line;
// "\\", "\{", "\}" show the character, "\~" a blank, "\U+hhhh" the
// character of that number; "{" and "}" (grouping), the switches "\L", "\l",
// "\O", "\o", "\K", "\k" and the codes with a value up to ";" ("\A", "\C",
// "\F", "\H", "\Q", "\T", "\W", "\p" and their lower-case forms) show
// nothing; a stacked fraction "\Sa^b;" (or "a/b", "a#b") shows "a/b". Any
// other backslash shows as written.
ARXHOST_API std::vector<std::wstring> hostMTextLines(const ACHAR* contents);

// The number of cells a single-line text shows.
ARXHOST_API int hostTextCells(const ACHAR* text);
// The width of a single-line text of the height and width factor.
ARXHOST_API double hostTextWidth(const ACHAR* text, double height, double widthFactor);
// The cells of a paragraph text's widest line, and its width at the height.
ARXHOST_API int hostMTextCells(const ACHAR* contents);
ARXHOST_API double hostMTextWidth(const ACHAR* contents, double height);

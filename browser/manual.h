#pragma once

// The browser's manual: one text, shown by the program itself as its help
// pages and installed as the manual page webket98(1). The text is kept in a
// small markup of its own (browser/manual/webket98.txt) that both forms are
// made from, so the help the window opens and the page `man` shows never
// differ.
//
// The markup, a line at a time:
//
//   key: value            header lines before the first heading: name,
//                         section, date, summary, synopsis (several synopsis
//                         lines are several forms of the command), language
//                         (ru, the default, or en: the words the two forms
//                         add themselves)
//   == Heading {#anchor}  a section; the anchor is what the dialogs' help
//   === Heading {#anchor} and the menus open the help at (a sub-section)
//   : term                a term, its description in the indented lines
//     description         after it (two blanks), as a definition list
//   - item                an item of a list (continued by indented lines)
//   text                  a paragraph, up to the next blank line
//
// In any text, `word` is a command, a key or a file name (set in bold in
// the manual page, as code in the help). Nothing else is markup: quotes,
// guillemets and dashes are text.

#include <string>
#include <string_view>
#include <vector>

namespace ketrel::browser {

struct ManualBlock {
  enum Kind { kParagraph, kTerm, kItem };
  Kind kind = kParagraph;
  std::string term;  // of a kTerm
  std::string text;
};

struct ManualSection {
  int level = 2;  // 2 a section, 3 a sub-section
  std::string title;
  std::string anchor;
  std::vector<ManualBlock> blocks;
};

struct Manual {
  std::string name, section, date, summary;
  std::string language = "ru";
  std::vector<std::string> synopsis;
  std::vector<ManualSection> sections;
  // The anchors of every section, in order.
  std::vector<std::string> Anchors() const;
};

// Reads the markup; a line it does not understand is kept as text.
Manual ParseManual(std::string_view text);

// The help pages: one HTML document with a table of contents; `style` is
// the address of its style sheet.
std::string ManualHtml(const Manual& manual, const std::string& style);

// The manual page in the man macros, UTF-8 (man's preconv reads it by the
// coding line at its top).
std::string ManualRoff(const Manual& manual);

}  // namespace ketrel::browser

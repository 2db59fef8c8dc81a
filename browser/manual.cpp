// The manual's markup read once and written as HTML and as a manual page.

#include "browser/manual.h"

#include <cctype>

#include "browser/escape_html.h"

namespace ketrel::browser {
namespace {

// Returns a view into the same characters, so it lives no longer than they do. The carriage return
// is taken only from the end, which lets text with CRLF line ends parse like any other.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Puts one space between the pieces, and none before the first: a term's text starts empty and
// gets its first continuation line as it stands.
void Join(std::string& text, std::string_view more) {
  if (more.empty()) return;
  if (!text.empty()) text += ' ';
  text += more;
}

// `word` as code, the rest escaped.
std::string InlineHtml(std::string_view text) {
  std::string out;
  bool code = false;
  std::size_t start = 0;
  // The loop runs one step past the last character, so that the text after the last backtick is
  // written by the same code as the runs before it.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '`') continue;
    out += EscapeHtml(text.substr(start, i - start));
    if (i < text.size()) out += code ? "</code>" : "<code>";
    // The step at the end of the text flips this too, so after the loop its sense is reversed:
    // true means that every span was closed. For "a `b" it goes true at the backtick and false at
    // the end, and the missing tag is added below.
    code = !code;
    start = i + 1;
  }
  if (!code) out += "</code>";  // an unclosed span ends with the text
  return out;
}

// Text as roff: backslashes doubled as \e, a dash in a command as the
// minus sign man pages use there, `word` in bold.
std::string InlineRoff(std::string_view text) {
  std::string out;
  bool code = false;
  for (char c : text) {
    if (c == '`') {
      out += code ? "\\fR" : "\\fB";
      code = !code;
    } else if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && code) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (code) out += "\\fR";
  return out;
}

// A line of text for roff: one that begins with a control character would
// be read as a request.
std::string RoffLine(std::string_view text) {
  std::string out = InlineRoff(text);
  // The test is on the converted text: a line that opens with a code span already starts with \fB
  // and needs no guard, while ".TH" becomes "\&.TH", where \& prints nothing.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// Text as one quoted argument of a roff request. A quote inside is doubled, which roff reads as a
// literal quote; otherwise it would end the argument.
std::string RoffQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : InlineRoff(text)) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// A section heading of the manual page in capitals, as man pages write
// them: Latin and Cyrillic letters of UTF-8 text.
std::string Capitals(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') {
      // Testing single bytes is enough here, as the bytes of a longer UTF-8 character are all 0x80
      // or above and never fall in a..z.
      out += static_cast<char>(c - 32);
    } else if (c == 0xD0 && i + 1 < text.size()) {
      const unsigned char d = static_cast<unsigned char>(text[i + 1]);
      // а..п (D0 B0..D0 BF) to А..П (D0 90..D0 9F)
      out += static_cast<char>(c);
      out += static_cast<char>(d >= 0xB0 && d <= 0xBF ? d - 0x20 : d);
      ++i;
    } else if (c == 0xD1 && i + 1 < text.size()) {
      const unsigned char d = static_cast<unsigned char>(text[i + 1]);
      // р..я (D1 80..D1 8F) to Р..Я (D0 A0..D0 AF), ё (D1 91) to Ё (D0 81)
      if (d >= 0x80 && d <= 0x8F) {
        // These small letters and their capitals have different lead bytes, so both bytes change:
        // D1 80 becomes D0 A0.
        out += static_cast<char>(0xD0);
        out += static_cast<char>(d + 0x20);
      } else if (d == 0x91) {
        out += static_cast<char>(0xD0);
        out += static_cast<char>(0x81);
      } else {
        out += static_cast<char>(c);
        out += static_cast<char>(d);
      }
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

// One entry for each section, in their order; a section without an anchor gives an empty string.
std::vector<std::string> Manual::Anchors() const {
  std::vector<std::string> out;
  for (const ManualSection& s : sections) out.push_back(s.anchor);
  return out;
}

// Reads line by line, with two pieces of state: `open` is the term or item that indented lines add
// to, `paragraph` says that the last block still takes lines. At most one of them is set, and a
// blank line or a heading clears both. An indented line with no open block is read as if it were
// not indented.
Manual ParseManual(std::string_view text) {
  Manual m;
  // Points into the section's blocks, which a later push_back may move, so each push below sets it
  // anew or clears it.
  ManualBlock* open = nullptr;  // the block indented lines continue
  bool paragraph = false;       // a paragraph is being read
  auto section = [&]() -> ManualSection& {
    // Text before the first heading gets a section without title or anchor to live in.
    if (m.sections.empty()) m.sections.push_back({2, "", "", {}});
    return m.sections.back();
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string_view bare = Trim(line);
    if (bare.empty()) {
      open = nullptr;
      paragraph = false;
      continue;
    }
    const bool indented = line[0] == ' ' || line[0] == '\t';
    if (indented && open != nullptr) {
      Join(open->text, bare);
      continue;
    }
    if (bare.rfind("==", 0) == 0) {
      const int level = bare.rfind("===", 0) == 0 ? 3 : 2;
      std::string_view title = Trim(bare.substr(static_cast<std::size_t>(level)));
      std::string anchor;
      if (const std::size_t a = title.rfind("{#"); a != std::string_view::npos && title.back() == '}') {
        // For "Files {#files}" the mark is at 6 of 14 characters, so the anchor is the 14 - 6 - 3
        // = 5 characters from 8 on, and the title is what precedes the mark, trimmed.
        anchor = std::string(title.substr(a + 2, title.size() - a - 3));
        title = Trim(title.substr(0, a));
      }
      m.sections.push_back({level, std::string(title), anchor, {}});
      open = nullptr;
      paragraph = false;
      continue;
    }
    // The keys count only until the first section exists. A line that matches none of them falls
    // through and becomes text, which makes a section and so ends the header.
    if (m.sections.empty() && !paragraph) {
      const std::size_t colon = bare.find(": ");
      const std::string_view key = colon == std::string_view::npos ? std::string_view() : bare.substr(0, colon);
      const std::string value(colon == std::string_view::npos ? std::string_view() : Trim(bare.substr(colon + 2)));
      if (key == "name") { m.name = value; continue; }
      if (key == "section") { m.section = value; continue; }
      if (key == "date") { m.date = value; continue; }
      if (key == "summary") { m.summary = value; continue; }
      if (key == "synopsis") { m.synopsis.push_back(value); continue; }
      // Anything but "en" becomes "ru", matching the two sets of headings that the writers below
      // choose from.
      if (key == "language") { m.language = value == "en" ? "en" : "ru"; continue; }
    }
    if (bare.size() > 1 && bare[0] == ':' && bare[1] == ' ') {
      // The term's text stays empty here; the indented lines after it fill it through `open`.
      section().blocks.push_back({ManualBlock::kTerm, std::string(Trim(bare.substr(2))), ""});
      open = &section().blocks.back();
      paragraph = false;
      continue;
    }
    if (bare.size() > 1 && bare[0] == '-' && bare[1] == ' ') {
      section().blocks.push_back({ManualBlock::kItem, "", std::string(Trim(bare.substr(2)))});
      open = &section().blocks.back();
      paragraph = false;
      continue;
    }
    if (paragraph) {
      // The last block is the paragraph itself, because adding any other block or a heading clears
      // the flag.
      Join(section().blocks.back().text, bare);
    } else {
      section().blocks.push_back({ManualBlock::kParagraph, "", std::string(bare)});
      paragraph = true;
      open = nullptr;
    }
  }
  return m;
}

std::string ManualHtml(const Manual& m, const std::string& style) {
  const bool english = m.language == "en";
  const std::string contents = english ? "Contents" : "Содержание";
  // The title element holds plain text, so the summary is only escaped there and its backticks
  // stay; the visible header turns them into code.
  std::string out = "<!DOCTYPE html>\n<html lang=\"" + m.language + "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                    EscapeHtml(m.name) + " — " + EscapeHtml(m.summary) + "</title>\n" +
                    "<link rel=\"stylesheet\" href=\"" + EscapeHtml(style) + "\">\n</head>\n<body>\n" +
                    "<header><h1>" + EscapeHtml(m.name) + "</h1><p>" + InlineHtml(m.summary) + "</p>";
  for (const std::string& s : m.synopsis) out += "<pre class=\"synopsis\">" + InlineHtml(s) + "</pre>";
  out += "</header>\n<nav id=\"contents\" aria-label=\"" + contents + "\"><h2>" + contents + "</h2><ul>\n";
  for (const ManualSection& s : m.sections) {
    // The contents link to top-level sections only, and only to those with an anchor to jump to.
    if (s.level != 2 || s.anchor.empty()) continue;
    out += "<li><a href=\"#" + EscapeHtml(s.anchor) + "\">" + InlineHtml(s.title) + "</a></li>\n";
  }
  out += "</ul></nav>\n<main>\n";
  for (const ManualSection& s : m.sections) {
    const std::string h = s.level == 3 ? "h3" : "h2";
    out += "<section" + (s.anchor.empty() ? std::string() : " id=\"" + EscapeHtml(s.anchor) + "\"") +
           (s.level == 3 ? " class=\"sub\"" : "") + ">\n<" + h + ">" + InlineHtml(s.title) + "</" + h + ">\n";
    bool inList = false, inTerms = false;
    // At most one list is open at a time, since this runs before another is begun, before a
    // paragraph and at the section's end.
    auto close = [&] {
      if (inList) out += "</ul>\n";
      if (inTerms) out += "</dl>\n";
      inList = inTerms = false;
    };
    for (const ManualBlock& b : s.blocks) {
      if (b.kind == ManualBlock::kItem) {
        if (!inList) { close(); out += "<ul>\n"; inList = true; }
        out += "<li>" + InlineHtml(b.text) + "</li>\n";
      } else if (b.kind == ManualBlock::kTerm) {
        if (!inTerms) { close(); out += "<dl>\n"; inTerms = true; }
        out += "<dt>" + InlineHtml(b.term) + "</dt><dd>" + InlineHtml(b.text) + "</dd>\n";
      } else {
        close();
        out += "<p>" + InlineHtml(b.text) + "</p>\n";
      }
    }
    close();
    out += "</section>\n";
  }
  return out + "</main>\n</body>\n</html>\n";
}

std::string ManualRoff(const Manual& m) {
  std::string upper;
  // The cast matters: toupper is undefined for a negative char, which a byte of UTF-8 text can be.
  for (char c : m.name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string out = ".\\\" -*- coding: UTF-8 -*-\n";
  out += ".\\\" Made from the manual's text in browser/manual/, as the program's help pages are.\n";
  const bool english = m.language == "en";
  // The section and the date go in unquoted, so each must be a single word to stay one argument of
  // .TH.
  out += ".TH " + upper + " " + m.section + " " + m.date + " \"Ketrel\" \"" +
         (english ? "User Commands" : "Команды пользователя") + "\"\n";
  out += std::string(english ? ".SH NAME\n" : ".SH ИМЯ\n") + m.name + " \\- " + InlineRoff(m.summary) +
         (english ? "\n.SH SYNOPSIS\n" : "\n.SH ОБЗОР\n");
  for (std::size_t i = 0; i < m.synopsis.size(); ++i) {
    // Without a break roff would fill the synopsis lines together into one paragraph.
    if (i > 0) out += ".br\n";
    out += RoffLine(m.synopsis[i]) + "\n";
  }
  for (const ManualSection& s : m.sections) {
    // Capitals come before the roff conversion; the other way round they would also change the
    // letters of escapes such as \e.
    out += s.level == 2 ? ".SH " + RoffQuoted(Capitals(s.title)) + "\n" : ".SS " + RoffQuoted(s.title) + "\n";
    bool first = true;
    for (const ManualBlock& b : s.blocks) {
      if (b.kind == ManualBlock::kTerm) {
        // .TP takes the next line as the tag and what follows as its indented body, so the term
        // has to be exactly one line.
        out += ".TP\n" + RoffLine(b.term) + "\n" + RoffLine(b.text) + "\n";
      } else if (b.kind == ManualBlock::kItem) {
        out += ".IP \\(bu 2\n" + RoffLine(b.text) + "\n";
      } else {
        // The heading already starts a paragraph, so only later ones need the request, which also
        // ends the indent of a list before them.
        if (!first) out += ".PP\n";
        out += RoffLine(b.text) + "\n";
      }
      first = false;
    }
  }
  return out;
}

}  // namespace ketrel::browser

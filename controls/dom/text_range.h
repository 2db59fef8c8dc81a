#pragma once

// Text ranges: a stretch of the document's text between two boundary
// points, read and written as text or HTML, moved by characters and words,
// fitted to an element, searched and compared. The page controls take every
// paragraph and every inline element's words through them.
//
// The text of a range is what a reader sees, not the raw text nodes:
// - White space outside preformatted elements (space, tab, CR, LF, FF) reads
//   as one space where it follows a visible character and is hidden
//   elsewhere: at the range's start, after another blank, after a line
//   break. A no-break space (U+00A0) is a character like any other (callers
//   count it as blank when they trim).
// - Inside <pre>, <listing>, <plaintext>, <xmp> and <textarea> every
//   character reads as written; a line ends with "\n".
// - Where a block element (p, div, li, td, h1-h6, table, ...) starts or
//   ends, and at <br>, the text has a line break "\r\n", unless it is at the
//   range's start or follows another line break. These two characters stand
//   in no text node: a range that starts or ends on them starts or ends at
//   the element's edge.
// - The content of <head>, script, style, template, noscript, iframe,
//   object-like fallbacks, <select>, <textarea> and <button> is not part of
//   the text around them (a range inside such an element reads its text).
// The text is read left to right from the range's start, so the text of a
// range that ends earlier is always a beginning of the longer range's text:
// the offset of a point inside a range is the length of the text up to it.
//
// Writing a range's text removes what lies inside it (nodes wholly inside
// go, text nodes cut at the edges are cut, elements only partly inside stay;
// or, keeping the markup, only the text goes) and puts the new text at its
// start; the range then covers the new text.
// Points name a text node and a character offset, or an element (or the
// document) and a child index; a range is made afresh after the tree was
// edited elsewhere (its points may no longer be where they were).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "controls/dom/dom.h"

namespace dom {

struct Point {
  Node* node = nullptr;
  int offset = 0;
};

// The four ways of taking one range's end point for another's
// (setEndPoint, compareEndPoints).
enum class EndPoints { kStartToStart, kStartToEnd, kEndToStart, kEndToEnd };

enum class Unit { kCharacter, kWord };

// findText flags: match whole words only, match case (the default ignores case).
inline constexpr int kFindWholeWord = 2;
inline constexpr int kFindMatchCase = 4;

class TextRange {
 public:
  // A range over the whole body (the document's content without a body).
  explicit TextRange(Document& doc);

  Document& document() const { return *doc_; }
  const Point& start() const { return start_; }
  const Point& end() const { return end_; }

  // The range's text, as described above.
  std::u16string Text() const;
  // The range's content as HTML: text cut at the edges, whole nodes, and
  // the tags of elements only partly inside.
  std::string HtmlText() const;
  // Replaces what lies inside by the text; the range covers it afterwards.
  // With `keepElements` nothing leaves the tree: every element and comment
  // inside stays where it is, only the text goes (emptied in its place), so
  // the page keeps all its markup whatever is written.
  // Elements in `untouched` keep their content too (their text is not
  // this range's to write).
  void SetText(std::u16string_view text, bool keepElements = false,
               const std::unordered_set<const Node*>* untouched = nullptr);
  // Replaces what lies inside by nodes parsed from `html` in the context of
  // the element that holds the start.
  void PasteHtml(std::string_view html);

  // Covers the content of the element; false (range unchanged) for a node
  // not in this document's tree.
  bool MoveToElementText(const Element* e);
  // Narrows the range to its text without blanks (white space and U+00A0)
  // at either end; false, range unchanged, when nothing but blanks is left.
  // Costs what lies around the text, not the text itself.
  bool Trim();
  // Moves the start or the end by `count` units (negative: backwards) and
  // returns how many it moved; a start moved past the end takes the end
  // along, and the other way round. A word starts at a letter or digit after
  // anything else, or at any other visible character.
  int MoveStart(Unit unit, int count);
  int MoveEnd(Unit unit, int count);
  // Collapses the range to one of its ends.
  void Collapse(bool toStart);
  // Takes a point of the same document as one of its ends (the other end
  // follows when they would cross).
  void SetStart(const Point& p);
  void SetEnd(const Point& p);

  // Takes an end point of `source` as one of this range's ends.
  void SetEndPoint(EndPoints how, const TextRange& source);
  // -1, 0 or 1 as this range's chosen end point lies before, at or after
  // the chosen end point of `other`.
  int CompareEndPoints(EndPoints how, const TextRange& other) const;
  // True when `other` lies wholly inside this range.
  bool InRange(const TextRange& other) const;
  bool IsEmpty() const;

  // Searches the range's text; when found the range covers the match.
  bool FindText(std::u16string_view text, int flags = 0);
  // The innermost element holding the whole range.
  Element* ParentElement() const;

  // Length of the text from the range's start up to `p` (which must lie in
  // the range), or -1 when it does not.
  int OffsetOf(const Point& p) const;

 private:
  Document* doc_;
  Point start_;
  Point end_;
};

// A range's text read once, with the place of each character, for a caller
// that asks where many points lie in one text (the inline elements of a
// paragraph): each answer costs a search, not a walk from the range's start.
class TextIndex {
 public:
  explicit TextIndex(const TextRange& range);
  const std::u16string& text() const { return text_; }
  // As TextRange::OffsetOf.
  int OffsetOf(const Point& p) const;

 private:
  TextRange range_;
  std::u16string text_;
  // The document-order key of each character's start.
  std::vector<std::pair<std::uint64_t, std::int64_t>> keys_;
};

// Where an element's trimmed text (what MoveToElementText, Trim and Text
// give for it) lies in the text of the whole document: its first
// character's offset there, and its length (0 when nothing but blanks).
struct TextSpan {
  long start = 0;
  int length = 0;
  long end() const { return start + length; }
};

// The spans of every element at once, in one walk over the document. An
// element the walk does not read (inside a script, a style, a select ...)
// is not listed.
std::unordered_map<const Element*, TextSpan> TrimmedTextSpans(Document& doc);

}  // namespace dom

// Text ranges over the tree. The idea: a range is two boundary points; all
// reading is one walk in document order from a start point up to an end
// point, which emits the characters a reader sees (see text_range.h), each
// with the points just before and just after it. Moving, searching,
// trimming and offsets are all answered from such a walk, so they agree
// with Text() by construction. Points are compared by document order
// numbers (Document::Order), which the document renumbers after an edit.

#include "controls/dom/text_range.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "controls/dom/html_writer.h"

namespace dom {

namespace {

using Key = std::pair<std::uint64_t, std::int64_t>;

Key KeyOf(Document& d, const Point& p) {
  if (p.node->IsText()) return {d.Order(p.node), p.offset};
  if (p.offset < p.node->ChildCount()) return {d.Order(p.node->Child(std::max(p.offset, 0))), -1};
  return {d.LastInside(p.node), INT64_MAX};
}

Point Before(Node* n) { return {n->parent(), n->IndexInParent()}; }
Point After(Node* n) { return {n->parent(), n->IndexInParent() + 1}; }

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool IsBlank(char16_t c) { return c <= u' ' || c == u'\u00A0'; }

bool Skipped(const Element& e) { return IsSkippedElement(e); }

bool InPreformatted(const Node* n) {
  for (const Element* e = n->ParentElement(); e != nullptr; e = e->ParentElement())
    if (IsPreformattedElement(*e)) return true;
  return false;
}

struct Char {
  char16_t ch;
  Point before;
  Point after;
};

// What the last emitted character was, for the folding of blanks and breaks.
enum class Last { kNothing, kSpace, kBreak, kOther };

// Told of the elements a walk enters and leaves (an element the walk
// began inside is left without having been entered).
struct WalkHooks {
  std::function<void(Element&)> enter;
  std::function<void(Element&)> leave;
};

// Walks from `from` towards `to` (or the document's end when `to` is null)
// and calls `emit` for every character; `emit` returns false to stop.
void Walk(Document& d, const Point& from, const Point* to, const std::function<bool(const Char&)>& emit,
          const WalkHooks* hooks = nullptr) {
  const Key endKey = to != nullptr ? KeyOf(d, *to) : Key{UINT64_MAX, INT64_MAX};
  Last last = Last::kNothing;
  bool stop = false;
  auto out = [&](const Char& c) {
    if (!emit(c)) stop = true;
  };
  auto lineBreak = [&](const Point& at) {
    if (last == Last::kNothing || last == Last::kBreak) return;
    out({u'\r', at, at});
    if (!stop) out({u'\n', at, at});
    last = Last::kBreak;
  };
  auto text = [&](Node* t, int from) {
    const bool pre = InPreformatted(t);
    const std::uint64_t order = d.Order(t);
    const std::u16string& s = t->data();
    for (int j = from; j < static_cast<int>(s.size()) && !stop; ++j) {
      if (Key{order, j} >= endKey) {
        stop = true;
        break;
      }
      const char16_t c = s[static_cast<std::size_t>(j)];
      const Char ch{c, {t, j}, {t, j + 1}};
      if (pre) {
        out(ch);
        last = c == u'\n' ? Last::kBreak : Last::kOther;
      } else if (IsSpace(c)) {
        if (last == Last::kOther) {
          out({u' ', ch.before, ch.after});
          last = Last::kSpace;
        }
      } else {
        out(ch);
        last = Last::kOther;
      }
    }
  };

  // The cursor: a node about to be entered, or an element about to be left.
  Node* node = nullptr;
  bool leaving = false;
  auto afterNode = [&](Node* x) {
    if (Node* s = x->NextSibling()) {
      node = s;
      leaving = false;
    } else {
      node = x->parent();
      leaving = true;
    }
  };
  if (from.node->IsText()) {
    text(from.node, from.offset);
    afterNode(from.node);
  } else if (from.offset < from.node->ChildCount()) {
    node = from.node->Child(std::max(from.offset, 0));
  } else {
    node = from.node;
    leaving = true;
  }
  while (!stop && node != nullptr) {
    if (leaving) {
      if (Key{d.LastInside(node), INT64_MAX} >= endKey) break;
      if (node->IsElement() && hooks != nullptr) hooks->leave(static_cast<Element&>(*node));
      if (node->IsElement() && IsBlockElement(static_cast<Element&>(*node))) lineBreak(After(node));
      if (node->parent() == nullptr) break;
      afterNode(node);
      continue;
    }
    if (Key{d.Order(node), -1} >= endKey) break;
    switch (node->type()) {
      case NodeType::kText:
        text(node, 0);
        afterNode(node);
        break;
      case NodeType::kElement: {
        auto& e = static_cast<Element&>(*node);
        if (Skipped(e)) {
          if (Key{d.LastInside(node), INT64_MAX} >= endKey) {
            stop = true;
            break;
          }
          afterNode(node);
          break;
        }
        if (IsBlockElement(e) || e.Is("br")) lineBreak(Before(node));
        if (hooks != nullptr) hooks->enter(e);
        if (e.Is("br") || e.ChildCount() == 0) {
          if (e.Is("br")) {
            if (hooks != nullptr) hooks->leave(e);
            afterNode(node);
          } else {
            leaving = true;
          }
        } else {
          node = e.Child(0);
        }
        break;
      }
      default:
        afterNode(node);
        break;
    }
  }
}

std::vector<Char> Collect(Document& d, const Point& from, const Point* to) {
  std::vector<Char> out;
  Walk(d, from, to, [&](const Char& c) {
    out.push_back(c);
    return true;
  });
  return out;
}

char16_t Fold(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
  return c;
}

bool IsWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || Fold(c) != c || (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) ||
         (c >= 0x430 && c <= 0x45F) || (c >= 0x100 && c <= 0x24F);
}

// Word starts of a character sequence: indices where a word begins.
bool WordStart(const std::vector<Char>& cs, std::size_t i) {
  const char16_t c = cs[i].ch;
  if (IsSpace(c)) return false;
  if (i == 0) return true;
  const char16_t p = cs[i - 1].ch;
  if (IsSpace(p)) return true;
  return !(IsWordChar(c) && IsWordChar(p));
}

// Splits a text node at `offset`; the point at the split, as a child index.
Point SplitText(Node* t, int offset) {
  const int len = static_cast<int>(t->data().size());
  if (offset <= 0) return Before(t);
  if (offset >= len) return After(t);
  std::u16string tail = t->data().substr(static_cast<std::size_t>(offset));
  t->data().resize(static_cast<std::size_t>(offset));
  const int at = t->IndexInParent() + 1;
  t->parent()->InsertChild(at, t->owner()->CreateText(tail));
  return {t->parent(), at};
}

}  // namespace

TextRange::TextRange(Document& doc) : doc_(&doc) {
  Node* root = doc.Body();
  if (root == nullptr) root = &doc;
  start_ = {root, 0};
  end_ = {root, root->ChildCount()};
}

std::u16string TextRange::Text() const {
  std::u16string out;
  if (IsEmpty()) return out;
  Walk(*doc_, start_, &end_, [&](const Char& c) {
    out += c.ch;
    return true;
  });
  return out;
}

bool TextRange::IsEmpty() const { return KeyOf(*doc_, start_) >= KeyOf(*doc_, end_); }

bool TextRange::MoveToElementText(const Element* e) {
  if (e == nullptr || e->owner() != doc_ || !e->Attached()) return false;
  auto* n = const_cast<Element*>(e);
  start_ = {n, 0};
  end_ = {n, n->ChildCount()};
  return true;
}

namespace {

// The last character that is not blank in the text between two points,
// found from the end backwards. Such a character reads as itself whatever
// stands before it (only blanks are folded), so the search needs no walk
// from the start: it looks at the text nodes before the end, last first,
// that the walk from the start would read (not inside an element the walk
// skips), and stops at the first character that is not blank. A trim thus
// costs what lies around the text, not the text itself.
bool LastNonBlank(Document& d, const Point& start, const Point& end, Char* out) {
  const Key startKey = KeyOf(d, start);
  const Key endKey = KeyOf(d, end);
  const std::uint64_t startOrder = d.Order(start.node);
  auto holdsStart = [&](const Node* a) { return d.Order(a) <= startOrder && startOrder <= d.LastInside(a); };
  // An element the walk passes over without reading it: skipped, or a line
  // break, unless the walk began inside it.
  auto passedOver = [&](const Node* a) {
    if (!a->IsElement()) return false;
    const auto& e = static_cast<const Element&>(*a);
    return (Skipped(e) || e.Is("br")) && !holdsStart(a);
  };
  auto read = [&](const Node* t) {
    for (const Node* a = t->parent(); a != nullptr && !holdsStart(a); a = a->parent())
      if (passedOver(a)) return false;
    return true;
  };
  // The last node inside x, not looking inside what the walk passes over.
  auto descendLast = [&](Node* x) {
    while (x->ChildCount() > 0 && !passedOver(x)) x = x->Child(x->ChildCount() - 1);
    return x;
  };
  Node* x = nullptr;
  if (end.node->IsText()) x = end.node;
  else if (end.offset < end.node->ChildCount() && end.offset > 0) x = descendLast(end.node->Child(end.offset - 1));
  else if (end.offset <= 0) x = end.node;
  else x = descendLast(end.node);
  while (x != nullptr && d.Order(x) >= startKey.first) {
    if (x->IsText() && read(x)) {
      const std::uint64_t order = d.Order(x);
      const std::u16string& s = x->data();
      for (std::int64_t j = static_cast<std::int64_t>(s.size()) - 1; j >= 0; --j) {
        const Key k{order, j};
        if (k >= endKey) continue;
        if (k < startKey) break;
        const char16_t c = s[static_cast<std::size_t>(j)];
        if (IsBlank(c)) continue;
        const int at = static_cast<int>(j);
        *out = Char{c, {x, at}, {x, at + 1}};
        return true;
      }
    }
    if (x == &d) break;
    if (Node* p = x->PreviousSibling()) x = descendLast(p);
    else x = x->parent();
  }
  return false;
}

}  // namespace

bool TextRange::Trim() {
  if (IsEmpty()) return false;
  Char firstC{}, lastC{};
  bool any = false;
  Walk(*doc_, start_, &end_, [&](const Char& c) {
    if (IsBlank(c.ch)) return true;
    firstC = c;
    any = true;
    return false;
  });
  if (!any || !LastNonBlank(*doc_, firstC.before, end_, &lastC)) return false;
  start_ = firstC.before;
  end_ = lastC.after;
  return true;
}

int TextRange::OffsetOf(const Point& p) const {
  const Key k = KeyOf(*doc_, p);
  if (k < KeyOf(*doc_, start_) || k > KeyOf(*doc_, end_)) return -1;
  int n = 0;
  Walk(*doc_, start_, &p, [&](const Char&) {
    ++n;
    return true;
  });
  return n;
}

namespace {

// The point `count` units away from `p` (backwards for a negative count);
// `moved` receives the units actually moved.
Point MovePoint(Document& d, const Point& p, Unit unit, int count, bool asEnd, int* moved) {
  *moved = 0;
  if (count == 0) return p;
  if (count > 0) {
    std::vector<Char> cs;
    const std::size_t want = static_cast<std::size_t>(count);
    if (unit == Unit::kCharacter) {
      Walk(d, p, nullptr, [&](const Char& c) {
        cs.push_back(c);
        return cs.size() < want;
      });
      if (cs.empty()) return p;
      *moved = static_cast<int>(cs.size());
      return cs.back().after;
    }
    // Words: to the start of the count-th word after the one under p.
    std::size_t seen = 0;
    Point result = p;
    bool found = false;
    Walk(d, p, nullptr, [&](const Char& c) {
      cs.push_back(c);
      const std::size_t i = cs.size() - 1;
      if (i > 0 && WordStart(cs, i)) {
        ++seen;
        result = c.before;
        if (seen == want) {
          found = true;
          return false;
        }
      }
      return true;
    });
    if (!found && !cs.empty() && seen < want) {
      ++seen;
      result = cs.back().after;
    }
    *moved = static_cast<int>(seen);
    return result;
  }
  // Backwards: read from the document's start up to p.
  Point origin{&d, 0};
  std::vector<Char> cs = Collect(d, origin, &p);
  const std::size_t want = static_cast<std::size_t>(-static_cast<long>(count));
  if (cs.empty()) return p;
  if (unit == Unit::kCharacter) {
    const std::size_t n = std::min(want, cs.size());
    *moved = -static_cast<int>(n);
    const Char& c = cs[cs.size() - n];
    return asEnd && n == 0 ? p : c.before;
  }
  std::size_t seen = 0;
  for (std::size_t i = cs.size(); i-- > 0;) {
    if (WordStart(cs, i)) {
      ++seen;
      if (seen == want || i == 0) {
        *moved = -static_cast<int>(seen);
        return cs[i].before;
      }
    }
  }
  *moved = -static_cast<int>(seen);
  return cs.front().before;
}

}  // namespace

int TextRange::MoveStart(Unit unit, int count) {
  int moved = 0;
  start_ = MovePoint(*doc_, start_, unit, count, false, &moved);
  if (KeyOf(*doc_, start_) > KeyOf(*doc_, end_)) end_ = start_;
  return moved;
}

int TextRange::MoveEnd(Unit unit, int count) {
  int moved = 0;
  end_ = MovePoint(*doc_, end_, unit, count, true, &moved);
  if (KeyOf(*doc_, start_) > KeyOf(*doc_, end_)) start_ = end_;
  return moved;
}

void TextRange::Collapse(bool toStart) {
  if (toStart) end_ = start_;
  else start_ = end_;
}

void TextRange::SetStart(const Point& p) {
  if (p.node == nullptr || p.node->owner() != doc_) return;
  start_ = p;
  if (KeyOf(*doc_, start_) > KeyOf(*doc_, end_)) end_ = start_;
}

void TextRange::SetEnd(const Point& p) {
  if (p.node == nullptr || p.node->owner() != doc_) return;
  end_ = p;
  if (KeyOf(*doc_, start_) > KeyOf(*doc_, end_)) start_ = end_;
}

void TextRange::SetEndPoint(EndPoints how, const TextRange& source) {
  switch (how) {
    case EndPoints::kStartToStart: start_ = source.start_; break;
    case EndPoints::kStartToEnd: start_ = source.end_; break;
    case EndPoints::kEndToStart: end_ = source.start_; break;
    case EndPoints::kEndToEnd: end_ = source.end_; break;
  }
  if (KeyOf(*doc_, start_) > KeyOf(*doc_, end_)) {
    if (how == EndPoints::kStartToStart || how == EndPoints::kStartToEnd) end_ = start_;
    else start_ = end_;
  }
}

int TextRange::CompareEndPoints(EndPoints how, const TextRange& other) const {
  const bool mineStart = how == EndPoints::kStartToStart || how == EndPoints::kStartToEnd;
  const bool theirsStart = how == EndPoints::kStartToStart || how == EndPoints::kEndToStart;
  const Key a = KeyOf(*doc_, mineStart ? start_ : end_);
  const Key b = KeyOf(*doc_, theirsStart ? other.start_ : other.end_);
  return a < b ? -1 : a == b ? 0 : 1;
}

bool TextRange::InRange(const TextRange& other) const {
  return other.doc_ == doc_ && KeyOf(*doc_, other.start_) >= KeyOf(*doc_, start_) &&
         KeyOf(*doc_, other.end_) <= KeyOf(*doc_, end_);
}

bool TextRange::FindText(std::u16string_view text, int flags) {
  if (text.empty() || IsEmpty()) return false;
  const std::vector<Char> cs = Collect(*doc_, start_, &end_);
  const bool matchCase = (flags & kFindMatchCase) != 0;
  const bool whole = (flags & kFindWholeWord) != 0;
  auto same = [&](char16_t a, char16_t b) { return matchCase ? a == b : Fold(a) == Fold(b); };
  for (std::size_t i = 0; i + text.size() <= cs.size(); ++i) {
    std::size_t k = 0;
    while (k < text.size() && same(cs[i + k].ch, text[k])) ++k;
    if (k != text.size()) continue;
    if (whole) {
      const std::size_t e = i + text.size();
      if ((i > 0 && IsWordChar(cs[i - 1].ch) && IsWordChar(cs[i].ch)) ||
          (e < cs.size() && IsWordChar(cs[e].ch) && IsWordChar(cs[e - 1].ch)))
        continue;
    }
    start_ = cs[i].before;
    end_ = cs[i + text.size() - 1].after;
    return true;
  }
  return false;
}

Element* TextRange::ParentElement() const {
  Node* a = start_.node;
  for (; a != nullptr; a = a->parent())
    if (a->Contains(end_.node)) break;
  while (a != nullptr && !a->IsElement()) a = a->parent();
  return static_cast<Element*>(a);
}

namespace {

// True when something inside the node reads as more than blanks.
bool HoldsText(const Node& root) {
  std::vector<const Node*> stack{&root};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (n->IsText()) {
      for (char16_t c : n->data())
        if (!IsSpace(c)) return true;
      continue;
    }
    for (const auto& c : n->children())
      if (c->IsText() || c->IsElement()) stack.push_back(c.get());
  }
  return false;
}

// Removes what lies between the two points (keeping the markup, only its
// text); the point where new content goes.
Point DeleteBetween(Document& d, Point start, Point end, bool keepElements = false,
                    const std::unordered_set<const Node*>* untouched = nullptr) {
  if (KeyOf(d, start) >= KeyOf(d, end)) return start;
  if (start.node == end.node && start.node->IsText()) {
    start.node->data().erase(static_cast<std::size_t>(start.offset),
                             static_cast<std::size_t>(end.offset - start.offset));
    return start;
  }
  // Text cut at the edges is cut in its own node; between them the nodes
  // wholly inside are walked.
  Node* first = start.node->IsText() ? start.node : nullptr;
  Node* last = end.node->IsText() ? end.node : nullptr;
  const Point from = first != nullptr ? After(first) : start;
  const Point to = last != nullptr ? Before(last) : end;
  const Key endKey = KeyOf(d, to);
  std::vector<Node*> doomed;
  Node* node = nullptr;
  bool leaving = false;
  if (from.offset < from.node->ChildCount()) {
    node = from.node->Child(from.offset);
  } else {
    node = from.node;
    leaving = true;
  }
  auto afterNode = [&](Node* x) {
    if (Node* s = x->NextSibling()) {
      node = s;
      leaving = false;
    } else {
      node = x->parent();
      leaving = true;
    }
  };
  if (KeyOf(d, from) >= endKey) node = nullptr;
  while (node != nullptr) {
    if (leaving) {
      if (Key{d.LastInside(node), INT64_MAX} >= endKey || node->parent() == nullptr) break;
      afterNode(node);
      continue;
    }
    if (Key{d.Order(node), -1} >= endKey) break;
    if (Key{d.LastInside(node), INT64_MAX} <= endKey) {
      if (!keepElements) {
        doomed.push_back(node);
        afterNode(node);
      } else if (node->IsText()) {
        // Keeping the tree, a text wholly inside is emptied in its place;
        // an element that shows no text, or is not ours to write, is left
        // as it is.
        node->data().clear();
        afterNode(node);
      } else if (node->ChildCount() > 0 && HoldsText(*node) && (untouched == nullptr || untouched->count(node) == 0)) {
        node = node->Child(0);
      } else {
        afterNode(node);
      }
    } else if (untouched != nullptr && untouched->count(node) != 0) {
      afterNode(node);
    } else if (node->ChildCount() > 0) {
      node = node->Child(0);
    } else {
      leaving = true;
    }
  }
  if (last != nullptr) last->data().erase(0, static_cast<std::size_t>(end.offset));
  if (first != nullptr) first->data().resize(static_cast<std::size_t>(start.offset));
  d.Remove(doomed);
  return start;
}

// Puts nodes at a point (a text offset is split first); the range that
// covers them.
std::pair<Point, Point> InsertNodes(Point at, std::vector<std::unique_ptr<Node>> nodes) {
  if (at.node->IsText()) at = SplitText(at.node, at.offset);
  const Point first = at;
  int i = at.offset;
  for (auto& n : nodes) at.node->InsertChild(i++, std::move(n));
  return {first, {at.node, i}};
}

}  // namespace

void TextRange::SetText(std::u16string_view text, bool keepElements, const std::unordered_set<const Node*>* untouched) {
  Point at = DeleteBetween(*doc_, start_, end_, keepElements, untouched);
  if (text.empty()) {
    start_ = end_ = at;
    return;
  }
  if (at.node->IsText()) {
    at.node->data().insert(static_cast<std::size_t>(at.offset), text);
    start_ = at;
    end_ = {at.node, at.offset + static_cast<int>(text.size())};
    return;
  }
  Node* p = at.node;
  if (at.offset > 0 && p->Child(at.offset - 1)->IsText()) {
    Node* t = p->Child(at.offset - 1);
    const int from = static_cast<int>(t->data().size());
    t->data() += text;
    start_ = {t, from};
    end_ = {t, static_cast<int>(t->data().size())};
  } else if (at.offset < p->ChildCount() && p->Child(at.offset)->IsText()) {
    Node* t = p->Child(at.offset);
    t->data().insert(0, text);
    start_ = {t, 0};
    end_ = {t, static_cast<int>(text.size())};
  } else {
    Node* t = p->InsertChild(at.offset, doc_->CreateText(text));
    start_ = {t, 0};
    end_ = {t, static_cast<int>(text.size())};
  }
}

void TextRange::PasteHtml(std::string_view html) {
  Point at = DeleteBetween(*doc_, start_, end_);
  Node* holder = at.node->IsText() ? at.node->parent() : at.node;
  while (holder != nullptr && !holder->IsElement()) holder = holder->parent();
  Element* context = holder != nullptr ? static_cast<Element*>(holder) : doc_->Body();
  if (context == nullptr) return;
  auto nodes = doc_->ParseFragment(html, *context);
  auto [a, b] = InsertNodes(at, std::move(nodes));
  start_ = a;
  end_ = b;
}

std::string TextRange::HtmlText() const {
  std::string out;
  if (IsEmpty()) return out;
  Document& d = *doc_;
  const Key endKey = KeyOf(d, end_);
  Point start = start_;
  // Text cut at the start.
  Node* node = nullptr;
  bool leaving = false;
  auto afterNode = [&](Node* x) {
    if (Node* s = x->NextSibling()) {
      node = s;
      leaving = false;
    } else {
      node = x->parent();
      leaving = true;
    }
  };
  auto textPart = [&](Node* t, int from) {
    const std::u16string& s = t->data();
    int to = static_cast<int>(s.size());
    if (end_.node == t) to = std::min(to, end_.offset);
    if (to > from) AppendEscaped(out, std::u16string_view(s).substr(static_cast<std::size_t>(from),
                                                                    static_cast<std::size_t>(to - from)), false);
  };
  if (start.node->IsText()) {
    textPart(start.node, start.offset);
    afterNode(start.node);
  } else if (start.offset < start.node->ChildCount()) {
    node = start.node->Child(start.offset);
  } else {
    node = start.node;
    leaving = true;
  }
  // Elements opened here that the range leaves before its end.
  while (node != nullptr) {
    if (leaving) {
      if (Key{d.LastInside(node), INT64_MAX} >= endKey || node->parent() == nullptr) break;
      if (node->IsElement() && KeyOf(d, start_) <= Key{d.Order(node), -1})
        out += "</" + static_cast<Element*>(node)->tag() + ">";
      afterNode(node);
      continue;
    }
    if (Key{d.Order(node), -1} >= endKey) break;
    if (Key{d.LastInside(node), INT64_MAX} <= endKey) {
      out += WriteHtml(*node, true);
      afterNode(node);
    } else if (node->IsText()) {
      textPart(node, 0);
      afterNode(node);
    } else {
      auto* e = static_cast<Element*>(node);
      out += "<" + e->tag();
      for (const Attribute& a : e->attributes()) {
        out += " " + a.name + "=\"";
        AppendEscaped(out, a.value, true);
        out += "\"";
      }
      out += ">";
      if (e->ChildCount() > 0) node = e->Child(0);
      else leaving = true;
    }
  }
  return out;
}

TextIndex::TextIndex(const TextRange& range) : range_(range) {
  if (range.IsEmpty()) return;
  Document& d = range.document();
  Walk(d, range.start(), &range.end(), [&](const Char& c) {
    text_ += c.ch;
    keys_.push_back(KeyOf(d, c.before));
    return true;
  });
}

int TextIndex::OffsetOf(const Point& p) const {
  // Within a text node the characters read before a point are those that
  // start before it. (A line break read on leaving a block starts where the
  // next element does, so at an element's edge the walk decides.)
  if (!p.node->IsText()) return range_.OffsetOf(p);
  Document& d = range_.document();
  const Key k = KeyOf(d, p);
  if (k < KeyOf(d, range_.start()) || k > KeyOf(d, range_.end())) return -1;
  return static_cast<int>(std::lower_bound(keys_.begin(), keys_.end(), k) - keys_.begin());
}

std::unordered_map<const Element*, TextSpan> TrimmedTextSpans(Document& doc) {
  // One walk over the whole document. From its first character that is not
  // blank on, an element's own text reads as the document's does (blanks
  // fold the same way once a visible character is read), so its trimmed
  // text is the document's text from its first such character to its last.
  struct Open {
    Element* e;
    long first;
  };
  std::vector<Open> open;
  std::size_t unset = 0;  // open elements from here up have no first character yet
  long read = 0;
  long lastSeen = -1;
  std::unordered_map<const Element*, TextSpan> spans;
  WalkHooks hooks;
  // A line break read is left at once; one that holds nodes (only an edit
  // makes one) reads them in its own range but not in the document's: it
  // is not listed.
  hooks.enter = [&](Element& e) {
    if (!(e.Is("br") && e.ChildCount() > 0)) open.push_back({&e, -1});
  };
  hooks.leave = [&](Element& e) {
    if (open.empty() || open.back().e != &e) return;
    const Open o = open.back();
    open.pop_back();
    unset = std::min(unset, open.size());
    spans[o.e] = o.first < 0 ? TextSpan{} : TextSpan{o.first, static_cast<int>(lastSeen - o.first + 1)};
  };
  Walk(doc, Point{&doc, 0}, nullptr, [&](const Char& c) {
    if (!IsBlank(c.ch)) {
      for (std::size_t i = unset; i < open.size(); ++i) open[i].first = read;
      unset = open.size();
      lastSeen = read;
    }
    ++read;
    return true;
  }, &hooks);
  return spans;
}

}  // namespace dom

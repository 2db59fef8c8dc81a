// Writing a translation back. The run tree of a segment is written bottom
// up: an element without inline children gets the slice of the
// translation its run came back on; an element with children gets, around
// and between its children, the slices of the translation between their
// runs (in the order the translation puts them), and when that order
// differs from the page's, the children change places, each carrying its
// already translated content. Leaves get their attribute or control text
// translated on its own.
//
// Offsets handed back by the translator were clamped into the translation
// when they came (page_runs.cpp); every run's node index and element is
// checked against the table and the document again before it is used.

#include <algorithm>
#include <list>
#include <map>
#include <unordered_set>

#include "controls/pagectl/page_control.h"

namespace ketrel::pagectl {

namespace {

bool IsBlank(char16_t c) { return c <= u' ' || c == u'\u00A0'; }

bool HasText(std::u16string_view s) {
  return std::any_of(s.begin(), s.end(), [](char16_t c) { return !IsBlank(c); });
}

std::u16string Trimmed(std::u16string_view s) {
  std::size_t a = 0;
  std::size_t b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return std::u16string(s.substr(a, b - a));
}

std::u16string LowerAscii(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return s;
}

}  // namespace

std::u16string PageControl::Slice(std::int64_t from, std::int64_t to) const {
  const auto size = static_cast<std::int64_t>(translation_.size());
  from = std::clamp<std::int64_t>(from, 0, size);
  to = std::clamp<std::int64_t>(to, from, size);
  std::u16string slice = translation_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  // A token that stood for code is never written: the code's own element
  // holds its text.
  if (tokenStem_.empty()) return slice;
  for (std::size_t at = slice.find(tokenStem_); at != std::u16string::npos; at = slice.find(tokenStem_, at)) {
    std::size_t end = at + tokenStem_.size();
    std::size_t letters = 0;
    while (letters < tokenWidth_ && end < slice.size() && slice[end] >= u'a' && slice[end] <= u'z') {
      ++letters;
      ++end;
    }
    if (letters == tokenWidth_) {
      // The letter that gives the token its case goes with it.
      if (at > 0 && (slice[at - 1] == u'\u0174' || slice[at - 1] == u'\u0175')) --at;
      slice.erase(at, end - at);
    } else {
      ++at;
    }
  }
  return slice;
}

void PageControl::Write(dom::TextRange& range, const std::u16string& text) {
  if (keptElements_.empty()) {
    range.SetText(text, true);
    return;
  }
  // The kept element holding a point, if any.
  auto keptAt = [&](const dom::Point& p) -> const dom::Element* {
    for (const dom::Node* n = p.node; n != nullptr; n = n->parent())
      if (keptElements_.count(n) != 0) return static_cast<const dom::Element*>(n);
    return nullptr;
  };
  // An end inside code goes to the code's edge outside it: the point at
  // the end of the code's text is still inside it, and text written there
  // would become code.
  if (const dom::Element* k = keptAt(range.start()); k != nullptr && k->parent() != nullptr)
    range.SetStart({k->parent(), k->IndexInParent() + 1});
  const dom::Point start = range.start();
  if (const dom::Element* k = keptAt(range.end()); k != nullptr && k->parent() != nullptr)
    range.SetEnd({k->parent(), k->IndexInParent()});
  // A range inside one code element has no place of its own: its text
  // goes after the code.
  if (range.start().node != start.node || range.start().offset != start.offset) {
    range.SetEnd(start);
    range.SetStart(start);
  }
  range.SetText(text, true, &keptElements_);
}

void PageControl::WriteSegment(int i, int prev, int next) {
  if (!translated_) return;
  if (runs_.size() == 1) {
    std::optional<dom::TextRange> r = SegmentRange(i, prev, next);
    if (!r) return;
    Follow(&*r, nodes_[static_cast<std::size_t>(i)].seq);
    r->SetText(translation_, true);
    return;
  }
  WriteRunTree(i, prev, next, 0);
}

void PageControl::WriteRunTree(int i, int prev, int next, int k) {
  if (PumpMessages()) return;
  const std::vector<int> children =
      static_cast<std::size_t>(k) < runChildren_.size() ? runChildren_[static_cast<std::size_t>(k)] : std::vector<int>{};
  for (int c : children) WriteRunTree(i, prev, next, c);
  if (PumpMessages()) return;
  if (children.empty()) WriteLeafRun(k);
  else WriteBack(i, prev, next, k, children);
}

// The element a run stands for, when the run, its node and its element are
// all still what they were.
static dom::Element* RunElement(const std::vector<PageNode>& runNodes, const std::vector<PageNode>& nodes, int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= runNodes.size()) return nullptr;
  const int node = runNodes[static_cast<std::size_t>(k)].node_index;
  if (node < 0 || static_cast<std::size_t>(node) >= nodes.size()) return nullptr;
  dom::Element* e = nodes[static_cast<std::size_t>(node)].element;
  if (e == nullptr || e != runNodes[static_cast<std::size_t>(k)].element || !e->Attached()) return nullptr;
  return e;
}

void PageControl::WriteLeafRun(int k) {
  // Code keeps its own text.
  if (static_cast<std::size_t>(k) < runNodes_.size() && runNodes_[static_cast<std::size_t>(k)].kept) return;
  dom::Element* e = RunElement(runNodes_, nodes_, k);
  if (e == nullptr || static_cast<std::size_t>(k) >= newRuns_.size()) return;
  std::optional<dom::TextRange> r = ElementRange(e);
  if (!r) return;
  const TEXTFORMAT_C& placed = newRuns_[static_cast<std::size_t>(k)];
  const std::u16string text = placed.len < 1 ? std::u16string() : Slice(placed.offset, placed.offset + placed.len);
  Follow(&*r, runNodes_[static_cast<std::size_t>(k)].seq);
  Write(*r, text);
  if (k > 0 && HasText(text)) ++report_.runsOwnWords;
}

void PageControl::WriteBack(int i, int prev, int next, int k, const std::vector<int>& children) {
  const auto& old = runs_;
  const auto& now = newRuns_;
  auto O = [&](int r) -> const TEXTFORMAT_C& { return old[static_cast<std::size_t>(r)]; };
  auto N = [&](int r) -> const TEXTFORMAT_C& { return now[static_cast<std::size_t>(r)]; };
  const std::size_t n = children.size();
  if (k > 0 && N(k).len > 0 && HasText(Slice(N(k).offset, static_cast<std::int64_t>(N(k).offset) + N(k).len)))
    ++report_.runsOwnWords;
  // The page's order and the translation's: each child goes to the end,
  // except that one with words goes before the first child with words
  // placed already whose words come later in the translation. The children
  // with words stay in the order of their places, so that first one is
  // found by a search among them.
  const std::vector<int>& src = children;
  std::list<int> order;
  std::multimap<std::int32_t, std::list<int>::iterator> placed;
  bool moved = false;
  // A child the translation has no words for (code whose token was lost, a
  // heading's number, never sent) stays beside the child before it in the
  // page rather than going to the end.
  auto previous = order.end();
  for (int c : src) {
    auto at = order.end();
    if (N(c).len > 0 && !order.empty()) {
      auto later = placed.upper_bound(N(c).offset);
      if (later != placed.end()) at = later->second;
    } else if (N(c).len <= 0) {
      at = previous == order.end() ? order.begin() : std::next(previous);
    }
    if (at != order.end()) moved = true;
    auto it = order.insert(at, c);
    previous = it;
    if (N(c).len > 0) placed.emplace(N(c).offset, it);
  }
  const std::vector<int> dst(order.begin(), order.end());
  dom::Element* self = RunElement(runNodes_, nodes_, k);
  auto work = [&]() -> std::optional<dom::TextRange> {
    if (k == 0) return SegmentRange(i, prev, next);
    return self != nullptr ? ElementRange(self) : std::nullopt;
  };
  auto whole = [&](dom::Element* e) -> std::optional<dom::TextRange> {
    if (e == nullptr) return std::nullopt;
    dom::TextRange r(*out_);
    if (!r.MoveToElementText(e)) return std::nullopt;
    return r;
  };
  int last = -1;
  bool broken = false;
  for (std::size_t m = 0; m < n && !broken; ++m) {
    const int a = src[m];
    const int b = dst[m];
    if (O(a).len <= 0 || N(b).len <= 0) continue;
    std::optional<dom::TextRange> w = work();
    dom::Element* ae = RunElement(runNodes_, nodes_, a);
    std::optional<dom::TextRange> ra = ElementRange(ae);
    if (!w || !ra) {
      broken = true;
      break;
    }
    std::int64_t pos = 0;
    int mode = 0;  // 0 replace, 1 drop, 2 insert before the element
    if (last < 0) {
      pos = N(k).offset;
      if (O(k).offset < O(a).offset && N(b).offset == pos) mode = 1;
      else if (O(a).offset == O(k).offset && pos < N(b).offset) mode = 2;
    } else {
      std::optional<dom::TextRange> rl = whole(RunElement(runNodes_, nodes_, src[static_cast<std::size_t>(last)]));
      if (!rl) {
        broken = true;
        break;
      }
      w->SetEndPoint(dom::EndPoints::kStartToEnd, *rl);
      const int lb = dst[static_cast<std::size_t>(last)];
      pos = static_cast<std::int64_t>(N(lb).offset) + N(lb).len;
      // Words between two elements that the translation has none for go:
      // left standing they would stay untranslated.
      if (N(b).offset == pos) mode = 1;
    }
    if (N(b).offset != pos || mode != 0) {
      if (mode == 2) {
        ae->InsertAdjacentText("beforebegin", Slice(pos, N(b).offset));
      } else {
        w->SetEndPoint(dom::EndPoints::kEndToStart, *ra);
        const std::u16string slice = Slice(pos, N(b).offset);
        if (w->Trim()) {
          Follow(&*w, runNodes_[static_cast<std::size_t>(a)].seq);
          Write(*w, mode == 1 || !HasText(slice) ? std::u16string() : Trimmed(slice));
        } else if (mode == 0 && last >= 0 && HasText(slice)) {
          // The page has nothing but blanks between the two elements and
          // the translation has words there: they go after the first one,
          // not lost.
          if (dom::Element* before = RunElement(runNodes_, nodes_, src[static_cast<std::size_t>(last)]))
            before->InsertAdjacentText("afterend", slice);
        }
      }
    }
    last = static_cast<int>(m);
  }
  if (!broken) {
    // The text after the last child.
    std::optional<dom::TextRange> w = work();
    if (w) {
      std::int64_t pos = N(k).offset;
      const std::int64_t endK = static_cast<std::int64_t>(N(k).offset) + N(k).len;
      int mode = 0;
      dom::Element* ae = nullptr;
      bool ok = true;
      if (last >= 0) {
        const int a = src[static_cast<std::size_t>(last)];
        const int b = dst[static_cast<std::size_t>(last)];
        ae = RunElement(runNodes_, nodes_, a);
        std::optional<dom::TextRange> ra = whole(ae);
        if (!ra) {
          ok = false;
        } else {
          w->SetEndPoint(dom::EndPoints::kStartToEnd, *ra);
          pos = static_cast<std::int64_t>(N(b).offset) + N(b).len;
          const std::int64_t oldEndA = static_cast<std::int64_t>(O(a).offset) + O(a).len;
          const std::int64_t oldEndK = static_cast<std::int64_t>(O(k).offset) + O(k).len;
          if (oldEndA < oldEndK && endK == pos) mode = 1;
          else if (oldEndA == oldEndK && pos < endK) mode = 2;
        }
      }
      if (ok && (endK != pos || mode != 0)) {
        if (mode == 2) {
          ae->InsertAdjacentText("afterend", Slice(pos, endK));
        } else if (w->Trim()) {
          Follow(&*w, runNodes_[static_cast<std::size_t>(k)].seq);
          const std::u16string slice = Slice(pos, endK);
          if (mode == 0 && HasText(slice) && ae != nullptr && ae->parent() != nullptr) {
            // The text after the last element is the translation's as it
            // is, blanks before it included: "X." stays "X.", not "X .".
            w->SetStart({ae->parent(), ae->IndexInParent() + 1});
            Write(*w, slice);
          } else {
            Write(*w, mode == 0 && HasText(slice) ? slice : std::u16string());
          }
        }
      }
    }
  }
  if (moved) MoveElements(src, dst);
}

void PageControl::MoveElements(const std::vector<int>& src, const std::vector<int>& dst) {
  struct Place {
    dom::Element* from;  // the element at the place now
    dom::Element* to;    // the element whose translation belongs there
    int fromSeq;         // their numbers in the page's `all` list
    int toSeq;
  };
  std::vector<Place> places;
  for (std::size_t m = 0; m < src.size(); ++m) {
    if (src[m] == dst[m]) continue;
    dom::Element* a = RunElement(runNodes_, nodes_, src[m]);
    dom::Element* b = RunElement(runNodes_, nodes_, dst[m]);
    if (a == nullptr || b == nullptr) return;
    places.push_back({a, b, runNodes_[static_cast<std::size_t>(src[m])].seq, runNodes_[static_cast<std::size_t>(dst[m])].seq});
  }
  // Elements nested in each other cannot change places: seen from each
  // place, no other place may lie above it.
  std::unordered_set<const dom::Node*> from;
  for (const Place& p : places) from.insert(p.from);
  for (const Place& p : places)
    for (const dom::Node* a = p.from->parent(); a != nullptr; a = a->parent())
      if (from.count(a) != 0) return;
  // The elements themselves move, so the node table and whoever holds them
  // keep naming them, and their markup is kept byte for byte (markup read
  // and parsed again could come out as another tree).
  std::vector<std::pair<dom::Node*, dom::Node*>> exchange;
  for (const Place& p : places) exchange.emplace_back(p.from, p.to);
  out_->Exchange(exchange);
  for (const Place& p : places) {
    ++report_.moves;
    report_.moved.emplace_back(p.fromSeq, p.toSeq);
  }
}

bool PageControl::GetLeafText(int i, std::u16string* text) {
  PageNode& n = nodes_[static_cast<std::size_t>(i)];
  dom::Element* e = n.element;
  const std::u16string type = LowerAscii(e->HasAttribute("type") ? e->GetAttribute("type") : u"text");
  switch (n.kind) {
    case kKindArea:
    case kKindImage:
      *text = e->GetAttribute("alt");
      break;
    case kKindInputButton:
      if (type != u"button" && type != u"submit" && type != u"reset" && type != u"radio" && type != u"text") return false;
      *text = e->GetAttribute("value");
      break;
    case kKindInputImage:
      if (type != u"button" && type != u"submit" && type != u"reset" && type != u"radio" && type != u"image" &&
          type != u"text")
        return false;
      *text = e->GetAttribute("alt");
      break;
    case kKindTitle:
    case kKindTextArea:
      *text = e->TextContent();
      break;
    case kKindButton: {
      dom::TextRange r(*out_);
      if (!r.MoveToElementText(e) || !r.Trim()) return false;
      *text = r.Text();
      n.range = std::move(r);
      break;
    }
    default:
      if (n.has_text != 2 || !ElementText(i)) return false;
      *text = n.text;
      break;
  }
  return !text->empty() && HasText(*text);
}

void PageControl::SetLeafText(int i, const std::u16string& text) {
  PageNode& n = nodes_[static_cast<std::size_t>(i)];
  dom::Element* e = n.element;
  switch (n.kind) {
    case kKindArea:
    case kKindImage:
    case kKindInputImage:
      e->SetAttribute("alt", text);
      break;
    case kKindInputButton:
      e->SetAttribute("value", text);
      break;
    case kKindTitle:
    case kKindTextArea:
      e->SetTextContent(text);
      break;
    default:
      if (n.range) {
        Follow(&*n.range, n.seq);
        n.range->SetText(text, true);
      }
      break;
  }
  ++report_.leaves;
}

bool PageControl::TranslateLeaf(int i) {
  PageNode& n = nodes_[static_cast<std::size_t>(i)];
  if (n.kind == kKindSelect) {
    for (dom::Element* o : n.element->Descendants()) {
      if (dom::KindOf(*o) != dom::Kind::kOption) continue;
      const std::u16string text = o->TextContent();
      std::u16string out;
      if (!HasText(text) || !TranslatePlainText(text, &out) || out.empty()) continue;
      o->SetTextContent(out);
      ++report_.leaves;
    }
    return true;
  }
  if (n.kind == kKindPre) return TranslatePreformatted(i);
  std::u16string text;
  std::u16string out;
  if (GetLeafText(i, &text) && TranslatePlainText(text, &out) && !out.empty()) SetLeafText(i, out);
  nodes_[static_cast<std::size_t>(i)].range.reset();
  return true;
}

bool PageControl::TranslatePreformatted(int i) {
  if (PumpMessages()) return false;
  PageNode& n = nodes_[static_cast<std::size_t>(i)];
  if (!ElementText(i)) return false;
  // Translated as prose, a preformatted text goes line by line, its line
  // breaks kept.
  std::u16string out;
  if (!TranslateLines(n.text, &out)) return true;
  if (!out.empty()) SetLeafText(i, out);
  n.range.reset();
  return true;
}

void PageControl::TranslateTitle(int i) {
  dom::Element* e = nodes_[static_cast<std::size_t>(i)].element;
  if (e == nullptr || !e->HasAttribute("title")) return;
  const std::u16string title = e->GetAttribute("title");
  std::u16string out;
  if (!HasText(title) || !TranslatePlainText(title, &out) || out.empty()) return;
  e->SetAttribute("title", out);
}

}  // namespace ketrel::pagectl

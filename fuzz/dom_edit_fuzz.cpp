// The document layer over a page from the input's bytes, edited as the
// page control edits it (texts written keeping the markup or not, text put
// beside elements, nodes removed together, elements exchanged), with its
// fast paths checked against the plain ones after every edit: document
// order kept by labels against a walk of the tree, a range's trim against
// its whole text, offsets found by search against offsets walked to, and
// every element's measured text against a range of its own.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/dom/dom.h"
#include "controls/dom/text_range.h"

namespace {

bool Blank(char16_t c) { return c <= u' ' || c == u'\u00A0'; }

void PreOrder(dom::Node* n, std::vector<dom::Node*>& out) {
  std::vector<dom::Node*> stack{n};
  while (!stack.empty()) {
    dom::Node* x = stack.back();
    stack.pop_back();
    out.push_back(x);
    for (auto it = x->children().rbegin(); it != x->children().rend(); ++it) stack.push_back(it->get());
  }
}

dom::TextRange Range(FuzzedDataProvider& in, dom::Document& d, const std::vector<dom::Element*>& all) {
  dom::TextRange r(d), a(d), b(d);
  if (all.empty()) return r;
  a.MoveToElementText(all[in.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)]);
  b.MoveToElementText(all[in.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)]);
  r.SetEndPoint(in.ConsumeBool() ? dom::EndPoints::kStartToStart : dom::EndPoints::kStartToEnd, a);
  r.SetEndPoint(in.ConsumeBool() ? dom::EndPoints::kEndToEnd : dom::EndPoints::kEndToStart, b);
  r.MoveStart(dom::Unit::kCharacter, in.ConsumeIntegralInRange<int>(-3, 3));
  r.MoveEnd(dom::Unit::kCharacter, in.ConsumeIntegralInRange<int>(-3, 3));
  return r;
}

void Check(FuzzedDataProvider& in, dom::Document& d) {
  std::vector<dom::Node*> order;
  PreOrder(&d, order);
  for (std::size_t i = 0; i + 1 < order.size(); ++i)
    if (d.Order(order[i]) >= d.Order(order[i + 1])) std::abort();
  // The last label inside each node is its last descendant's: read from
  // the end, each node's last descendant is known when it is reached.
  std::unordered_map<const dom::Node*, const dom::Node*> lastOf;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    dom::Node* n = *it;
    if (n->parent() != nullptr && n->parent()->Child(n->IndexInParent()) != n) std::abort();
    const dom::Node* last = n->ChildCount() > 0 ? lastOf.at(n->Child(n->ChildCount() - 1)) : n;
    lastOf[n] = last;
    if (d.LastInside(n) != d.Order(last)) std::abort();
  }
  if (d.Body() == nullptr) return;
  std::vector<dom::Element*> all = d.Body()->Descendants();
  all.push_back(d.Body());
  // A trim reads as the whole text without its blanks.
  dom::TextRange range = Range(in, d, all);
  const std::u16string text = range.Text();
  std::size_t first = 0, last = text.size();
  while (first < last && Blank(text[first])) ++first;
  while (last > first && Blank(text[last - 1])) --last;
  dom::TextRange trimmed = range;
  const bool ok = trimmed.Trim();
  if (ok != (last > first)) std::abort();
  if (ok && (trimmed.Text() != text.substr(first, last - first) ||
             range.OffsetOf(trimmed.start()) != static_cast<int>(first) ||
             range.OffsetOf(trimmed.end()) != static_cast<int>(last)))
    std::abort();
  // Offsets by search.
  dom::TextIndex index(range);
  if (index.text() != text) std::abort();
  for (int probe = 0; probe < 8 && !order.empty(); ++probe) {
    dom::Node* n = order[in.ConsumeIntegralInRange<std::size_t>(0, order.size() - 1)];
    if (!n->IsText()) continue;
    const int o = in.ConsumeIntegralInRange<int>(0, static_cast<int>(n->data().size()));
    if (index.OffsetOf({n, o}) != range.OffsetOf({n, o})) std::abort();
  }
  // Every element measured at once (a few of them checked each time).
  for (const auto& [e, span] : dom::TrimmedTextSpans(d)) {
    if (in.ConsumeIntegralInRange<int>(0, 7) != 0) continue;
    dom::TextRange r(d);
    if (!r.MoveToElementText(e)) std::abort();
    const int length = r.Trim() ? static_cast<int>(r.Text().size()) : 0;
    if (span.length != length) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string html = in.ConsumeRandomLengthString(size);
  dom::ParseRefusal why = dom::ParseRefusal::kNone;
  std::unique_ptr<dom::Document> d = dom::Document::Parse(html, &why);
  if (why != dom::ParseRefusal::kNone) {
    if (d->ChildCount() != 0) std::abort();
    return 0;
  }
  Check(in, *d);
  for (int step = 0; step < 8 && in.remaining_bytes() > 0 && d->Body() != nullptr; ++step) {
    std::vector<dom::Element*> all = d->Body()->Descendants();
    if (all.empty()) break;
    dom::Element* e = all[in.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)];
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
      case 0: {
        dom::TextRange r = Range(in, *d, all);
        r.SetText(dom::FromUtf8(in.ConsumeRandomLengthString(16)), in.ConsumeBool());
        break;
      }
      case 1:
        e->InsertAdjacentText(in.ConsumeBool() ? "beforebegin" : "afterend", u" t ");
        break;
      case 2: {
        std::vector<dom::Node*> going;
        for (dom::Element* x : all)
          if (in.ConsumeBool() && (going.empty() || !going.back()->Contains(x))) going.push_back(x);
        d->Remove(going);
        break;
      }
      case 3: {
        // Siblings exchanged, as the translation reorders a paragraph's elements.
        dom::Node* parent = e->parent();
        std::vector<dom::Node*> kids;
        for (const auto& c : parent->children())
          if (c->IsElement()) kids.push_back(c.get());
        std::vector<dom::Node*> shuffled = kids;
        for (std::size_t i = shuffled.size(); i > 1; --i)
          std::swap(shuffled[i - 1], shuffled[in.ConsumeIntegralInRange<std::size_t>(0, i - 1)]);
        std::vector<std::pair<dom::Node*, dom::Node*>> places;
        for (std::size_t i = 0; i < kids.size(); ++i)
          if (kids[i] != shuffled[i]) places.emplace_back(kids[i], shuffled[i]);
        d->Exchange(places);
        break;
      }
      default: {
        // An element taken out and put elsewhere.
        dom::Element* to = all[in.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)];
        if (e->Contains(to)) break;
        std::unique_ptr<dom::Node> taken = e->parent()->TakeChild(e->IndexInParent());
        to->InsertChild(in.ConsumeIntegralInRange<int>(0, to->ChildCount()), std::move(taken));
        break;
      }
    }
    Check(in, *d);
  }
  return 0;
}

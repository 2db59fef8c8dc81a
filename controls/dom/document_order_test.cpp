// The fast paths of the tree and its ranges checked against the plain ones
// on random pages and random edits: document order kept by labels as the
// tree changes (against the order of a walk), trimming that looks only at
// the ends (against reading the whole text), offsets found by search
// (against a walk to the point), and every element's text measured in one
// walk (against a range per element).

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controls/dom/dom.h"
#include "controls/dom/text_range.h"

namespace {

using dom::Document;
using dom::Element;
using dom::Node;
using dom::Point;
using dom::TextRange;

bool Blank(char16_t c) { return c <= u' ' || c == u'\u00A0'; }

// A random body from pieces that exercise folding, breaks and skipped
// elements.
std::string RandomBody(std::mt19937& rng, int size) {
  static const char* const kOpen[] = {"<p>", "<b>", "<i>", "<span>", "<div>", "<pre>", "<li>", "<td>", "<button>",
                                      "<select><option>", "<textarea>", "<code>", "<h2>", "<a href=x>"};
  static const char* const kClose[] = {"</p>", "</b>", "</i>", "</span>", "</div>", "</pre>", "</li>", "</td>",
                                       "</button>", "</option></select>", "</textarea>", "</code>", "</h2>", "</a>"};
  static const char* const kText[] = {"a", "Word", "  ", " x ", "\n", "\t y", "&nbsp;", "z&nbsp; ", "<br>", "<img alt=q>",
                                      "<!-- c -->", "<script>s()</script>", "\n\n  line \n"};
  std::string out;
  std::vector<int> open;
  for (int i = 0; i < size; ++i) {
    const int what = static_cast<int>(rng() % 10);
    if (what < 3 && open.size() < 8) {
      const int k = static_cast<int>(rng() % (sizeof kOpen / sizeof *kOpen));
      out += kOpen[k];
      open.push_back(k);
    } else if (what < 5 && !open.empty()) {
      out += kClose[open.back()];
      open.pop_back();
    } else {
      out += kText[rng() % (sizeof kText / sizeof *kText)];
    }
  }
  return out;
}

// Every node in document order, by a walk of the tree.
void PreOrder(Node* n, std::vector<Node*>& out) {
  out.push_back(n);
  for (const auto& c : n->children()) PreOrder(c.get(), out);
}

// A random range: the ends of random elements' contents, each moved by a
// few characters either way.
TextRange RandomRange(std::mt19937& rng, Document& d) {
  std::vector<Element*> all = d.Body()->Descendants();
  all.push_back(d.Body());
  TextRange range(d), a(d), b(d);
  a.MoveToElementText(all[rng() % all.size()]);
  b.MoveToElementText(all[rng() % all.size()]);
  range.SetEndPoint(rng() % 2 ? dom::EndPoints::kStartToStart : dom::EndPoints::kStartToEnd, a);
  range.SetEndPoint(rng() % 2 ? dom::EndPoints::kEndToEnd : dom::EndPoints::kEndToStart, b);
  if (rng() % 2) range.MoveStart(dom::Unit::kCharacter, static_cast<int>(rng() % 7) - 3);
  if (rng() % 2) range.MoveEnd(dom::Unit::kCharacter, static_cast<int>(rng() % 7) - 3);
  return range;
}

// Random edits as the page control makes them.
void RandomEdit(std::mt19937& rng, Document& d) {
  std::vector<Element*> all = d.Body()->Descendants();
  if (all.empty()) return;
  Element* e = all[rng() % all.size()];
  switch (rng() % 4) {
    case 0: {
      // A range's text written.
      TextRange x = RandomRange(rng, d);
      if (x.Trim()) x.SetText(rng() % 2 ? u"new words" : u"", rng() % 2 == 0);
      break;
    }
    case 1:
      e->InsertAdjacentText(rng() % 2 ? "beforebegin" : "afterend", u" t ");
      break;
    case 2:
      e->Remove();
      break;
    default: {
      // An element moved to another place.
      Element* to = all[rng() % all.size()];
      if (e->Contains(to)) break;
      Node* parent = e->parent();
      std::unique_ptr<Node> taken = parent->TakeChild(e->IndexInParent());
      to->InsertChild(static_cast<int>(rng() % (to->ChildCount() + 1)), std::move(taken));
      break;
    }
  }
}

TEST(DocumentOrderTest, LabelsFollowTheTreeThroughEdits) {
  std::mt19937 rng(11);
  for (int page = 0; page < 40; ++page) {
    auto d = Document::Parse("<html><body>" + RandomBody(rng, 60) + "</body></html>");
    for (int step = 0; step < 60; ++step) {
      RandomEdit(rng, *d);
      std::vector<Node*> order;
      PreOrder(d.get(), order);
      for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        ASSERT_LT(d->Order(order[i]), d->Order(order[i + 1])) << "page " << page << " step " << step;
        ASSERT_EQ(order[i + 1]->parent()->Child(order[i + 1]->IndexInParent()), order[i + 1]);
      }
      // The last label inside a node is its last descendant's.
      for (Node* n : order) {
        const Node* last = n;
        while (last->ChildCount() > 0) last = last->Child(last->ChildCount() - 1);
        ASSERT_EQ(d->LastInside(n), d->Order(last));
      }
    }
  }
}

TEST(DocumentOrderTest, ManyInsertionsAtOnePlaceKeepTheOrder) {
  auto d = Document::Parse("<html><body><p>a</p><p>b</p></body></html>");
  Element* second = d->Body()->ChildElements()[1];
  ASSERT_GT(d->Order(second), 0u);
  // Each new node goes just before the second paragraph: the room between
  // two labels runs out again and again.
  for (int i = 0; i < 2000; ++i) second->InsertAdjacentText("beforebegin", u"");
  for (int i = 0; i < 2000; ++i) d->Body()->InsertChild(1, d->CreateElement("span"));
  std::vector<Node*> order;
  PreOrder(d.get(), order);
  for (std::size_t i = 0; i + 1 < order.size(); ++i) ASSERT_LT(d->Order(order[i]), d->Order(order[i + 1]));
}

TEST(TextRangeFastPaths, TrimOffsetsAndSpansAgreeWithTheWholeText) {
  std::mt19937 rng(5);
  for (int page = 0; page < 60; ++page) {
    auto d = Document::Parse("<html><body>" + RandomBody(rng, 50) + "</body></html>");
    for (int step = 0; step < 3; ++step) {
      if (step > 0) RandomEdit(rng, *d);
      // Trim: the range then reads the old text without its blanks, from
      // the old text's first visible character to just after its last.
      for (int k = 0; k < 12; ++k) {
        TextRange range = RandomRange(rng, *d);
        const std::u16string text = range.Text();
        std::size_t first = 0, last = text.size();
        while (first < last && Blank(text[first])) ++first;
        while (last > first && Blank(text[last - 1])) --last;
        TextRange trimmed = range;
        const bool ok = trimmed.Trim();
        ASSERT_EQ(ok, last > first) << dom::ToUtf8(text);
        if (!ok) continue;
        EXPECT_EQ(trimmed.Text(), text.substr(first, last - first));
        EXPECT_EQ(range.OffsetOf(trimmed.start()), static_cast<int>(first));
        EXPECT_EQ(range.OffsetOf(trimmed.end()), static_cast<int>(last));
        // Offsets by search agree with offsets by walking, at every text point.
        dom::TextIndex index(range);
        ASSERT_EQ(index.text(), text);
        std::vector<Node*> nodes;
        PreOrder(d->Body(), nodes);
        for (int probe = 0; probe < 20; ++probe) {
          Node* n = nodes[rng() % nodes.size()];
          if (!n->IsText()) continue;
          const int o = static_cast<int>(rng() % (n->data().size() + 1));
          ASSERT_EQ(index.OffsetOf({n, o}), range.OffsetOf({n, o}));
        }
      }
      // Every element's span, measured at once, is what a range gives it.
      const auto spans = dom::TrimmedTextSpans(*d);
      for (Element* e : d->All()) {
        auto it = spans.find(e);
        if (it == spans.end()) continue;
        TextRange r(*d);
        ASSERT_TRUE(r.MoveToElementText(e));
        const int length = r.Trim() ? static_cast<int>(r.Text().size()) : 0;
        EXPECT_EQ(it->second.length, length) << e->tag();
      }
    }
  }
}

}  // namespace

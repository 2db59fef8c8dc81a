// The tree itself: edits, lookups, document order and the element tables
// the serialiser and the text ranges share.

#include "controls/dom/dom.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include "controls/dom/html_writer.h"

namespace dom {

namespace {

// Traits of an element, by its tag.
enum Trait : std::uint16_t {
  // Each trait is one bit of the low byte, so a tag can carry several at once. A further trait
  // must stay below 256, or it would run into the kind stored from bit 8 up.
  kRawTrait = 1,
  kVoidTrait = 2,
  kBlockTrait = 4,
  kPreTrait = 8,
  kSkippedTrait = 16,
  kKindShift = 8,  // the tag's Kind in the high byte
};

struct TagInfo {
  std::uint16_t traits;
  Kind kind;
};

// Every HTML tag the functions below know, with what it is.
const std::unordered_map<std::string_view, TagInfo>& Tags() {
  // Built once, at the first call. The keys are views of string literals, which live as long as
  // the program, so the map owns no text.
  static const std::unordered_map<std::string_view, TagInfo> tags = [] {
    std::unordered_map<std::string_view, TagInfo> t;
    auto add = [&](std::initializer_list<std::string_view> names, std::uint16_t trait) {
      // Indexing creates a zeroed entry the first time a tag is met, and later lists add their
      // bits to it. "pre" is in the block and preformatted lists and ends with 4 | 8 = 12.
      for (std::string_view n : names) t[n].traits |= trait;
    };
    add({"script", "style", "xmp", "iframe", "noembed", "noframes", "plaintext", "noscript", "template"}, kRawTrait);
    add({"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img", "input", "keygen", "link",
         "meta", "param", "source", "track", "wbr"},
        kVoidTrait);
    add({"address", "article", "aside",    "blockquote", "body",    "caption", "center",   "dd",      "details", "dialog",
         "dir",     "div",     "dl",       "dt",         "fieldset", "figcaption", "figure", "footer",  "form",    "frameset",
         "h1",      "h2",      "h3",       "h4",         "h5",      "h6",      "header",   "hgroup",  "hr",      "html",
         "li",      "listing", "main",     "menu",       "nav",     "ol",      "p",        "plaintext", "pre",   "section",
         "summary", "table",   "td",       "th",         "tr",      "ul"},
        kBlockTrait);
    add({"pre", "listing", "plaintext", "xmp", "textarea"}, kPreTrait);
    add({"head", "script", "style", "template", "noscript", "iframe", "noembed", "noframes", "select", "textarea",
         "button", "title", "object", "embed"},
        kSkippedTrait);
    // The kinds go into the same map. A tag with a kind but in none of the lists above, such as
    // "option", gets an entry with no traits, and a tag with traits alone keeps the zero kind.
    const std::pair<std::string_view, Kind> kinds[] = {
        {"body", Kind::kBody},       {"h1", Kind::kHeader},       {"h2", Kind::kHeader},     {"h3", Kind::kHeader},
        {"h4", Kind::kHeader},       {"h5", Kind::kHeader},       {"h6", Kind::kHeader},     {"area", Kind::kArea},
        {"img", Kind::kImage},       {"button", Kind::kButton},   {"br", Kind::kBr},         {"textarea", Kind::kTextArea},
        {"select", Kind::kSelect},   {"option", Kind::kOption},   {"td", Kind::kTableCell},  {"th", Kind::kTableCell},
        {"caption", Kind::kCaption}, {"li", Kind::kListItem},     {"div", Kind::kDiv},       {"dd", Kind::kDd},
        {"dt", Kind::kDt},           {"form", Kind::kForm},       {"ul", Kind::kUList},      {"p", Kind::kPara},
        {"table", Kind::kTable},     {"tr", Kind::kTableRow},     {"col", Kind::kTableCol},  {"colgroup", Kind::kTableCol},
        {"thead", Kind::kTableSection}, {"tbody", Kind::kTableSection}, {"tfoot", Kind::kTableSection},
        {"dl", Kind::kDList},        {"ol", Kind::kOList},        {"title", Kind::kTitle},   {"font", Kind::kFont},
    };
    for (const auto& [name, kind] : kinds) t[name].kind = kind;
    return t;
  }();
  return tags;
}

// Packs a tag's traits and kind into 16 bits, so later questions need no lookup. Unknown tags and
// all tags outside the HTML namespace get 0: a "title" or "style" of another namespace is neither
// skipped nor raw. The kind must fit in eight bits.
std::uint16_t TraitsOf(std::string_view tag, Namespace ns) {
  if (ns != Namespace::kHtml) return 0;
  const auto& tags = Tags();
  auto it = tags.find(tag);
  if (it == tags.end()) return 0;
  return static_cast<std::uint16_t>(it->second.traits | (static_cast<unsigned>(it->second.kind) << kKindShift));
}

}  // namespace

// The traits are worked out from the members, because the tag parameter has already been moved
// from. This needs tag_ and ns_ to be declared before traits_ in the class, since members are
// initialised in that order.
Element::Element(Document* owner, std::string tag, Namespace ns)
    : Node(owner, NodeType::kElement), tag_(std::move(tag)), ns_(ns), traits_(TraitsOf(tag_, ns_)) {}

bool IsRawTextElement(const Element& e) { return (e.traits() & kRawTrait) != 0; }
bool IsVoidElement(const Element& e) { return (e.traits() & kVoidTrait) != 0; }
bool IsBlockElement(const Element& e) { return (e.traits() & kBlockTrait) != 0; }
bool IsPreformattedElement(const Element& e) { return (e.traits() & kPreTrait) != 0; }
bool IsSkippedElement(const Element& e) { return (e.traits() & kSkippedTrait) != 0; }

// Children are freed one level at a time: a page nested thousands deep
// must not exhaust the stack.
Node::~Node() {
  // A popped node hands its children to the list before it dies at the end of the loop body, so
  // its own destructor finds nothing left to free and the calls never nest deeper than that.
  std::vector<std::unique_ptr<Node>> pending = std::move(children_);
  while (!pending.empty()) {
    std::unique_ptr<Node> n = std::move(pending.back());
    pending.pop_back();
    for (auto& c : n->children_) pending.push_back(std::move(c));
    n->children_.clear();
  }
}

// The kind comes from the packed traits, except for "input": its kind hangs on the type attribute,
// which may change after construction, so it is read at each call. A missing type counts as a
// button.
Kind KindOf(const Element& e) {
  if (e.ns() != Namespace::kHtml) return Kind::kOther;
  if (e.tag() == "input") {
    std::u16string type = e.GetAttribute("type");
    // Lowers ASCII letters only, so "IMAGE" and "image" compare equal.
    for (char16_t& c : type)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return type == u"image" ? Kind::kInputImage : Kind::kInputButton;
  }
  return static_cast<Kind>(e.traits() >> kKindShift);
}

Element* Node::ParentElement() const {
  return parent_ != nullptr && parent_->IsElement() ? static_cast<Element*>(parent_) : nullptr;
}

// Reads the stored position instead of searching the parent. Every edit of a child list must
// therefore keep index_ right for all the children it shifts.
int Node::IndexInParent() const { return parent_ != nullptr ? index_ : -1; }

Node* Node::NextSibling() const {
  const int i = IndexInParent();
  if (i < 0 || i + 1 >= parent_->ChildCount()) return nullptr;
  return parent_->Child(i + 1);
}

Node* Node::PreviousSibling() const {
  const int i = IndexInParent();
  return i > 0 ? parent_->Child(i - 1) : nullptr;
}

// Climbs to the top of the tree, so the cost grows with depth. A subtree that was taken out ends
// at its own root, not at the document.
bool Node::Attached() const {
  const Node* n = this;
  while (n->parent_ != nullptr) n = n->parent_;
  return n == owner_;
}

// A node contains itself, and a null argument gives false.
bool Node::Contains(const Node* other) const {
  for (const Node* n = other; n != nullptr; n = n->parent_)
    if (n == this) return true;
  return false;
}

// Takes ownership of a child that has no parent yet and returns a plain pointer to it. An index
// out of range is clamped, so a negative one puts the child first and one too large puts it last.
Node* Node::InsertChild(int index, std::unique_ptr<Node> child) {
  index = std::clamp(index, 0, ChildCount());
  child->parent_ = this;
  Node* raw = child.get();
  children_.insert(children_.begin() + index, std::move(child));
  // The new child and all siblings after it get their positions before labelling, which finds its
  // neighbours through index_.
  for (std::size_t i = static_cast<std::size_t>(index); i < children_.size(); ++i) children_[i]->index_ = static_cast<int>(i);
  // Labels are kept up only for a tree already labelled. Nodes added to a detached subtree get
  // theirs when that subtree is inserted.
  if (owner_->labelled_ && Attached()) owner_->LabelInserted(raw);
  return raw;
}

// Hands the child to the caller and closes the gap. The index is not checked and must name an
// existing child.
std::unique_ptr<Node> Node::TakeChild(int index) {
  std::unique_ptr<Node> n = std::move(children_[static_cast<std::size_t>(index)]);
  children_.erase(children_.begin() + index);
  for (std::size_t i = static_cast<std::size_t>(index); i < children_.size(); ++i) children_[i]->index_ = static_cast<int>(i);
  n->parent_ = nullptr;
  n->index_ = -1;
  // Taking a node out leaves the other labels in rising order, so only the last label inside this
  // node and its ancestors can change.
  if (owner_->labelled_ && Attached()) owner_->MendLast(this);
  return n;
}

// Detaches the node but keeps it alive in the document's kept_ list, so pointers to it stay valid
// after the call. A node without a parent is left as it is.
Node* Node::Remove() {
  const int i = IndexInParent();
  if (i < 0) return this;
  std::unique_ptr<Node> n = parent_->TakeChild(i);
  Node* raw = n.get();
  owner_->kept_.push_back(std::move(n));
  return raw;
}

bool Element::HasAttribute(std::string_view name) const {
  return std::any_of(attributes_.begin(), attributes_.end(), [&](const Attribute& a) { return a.name == name; });
}

// A missing attribute and an empty one both give an empty string; HasAttribute tells them apart.
std::u16string Element::GetAttribute(std::string_view name) const {
  for (const Attribute& a : attributes_)
    if (a.name == name) return a.value;
  return {};
}

// An existing attribute keeps its place in the list and a new one goes to the end.
void Element::SetAttribute(std::string_view name, std::u16string_view value) {
  for (Attribute& a : attributes_)
    if (a.name == name) {
      a.value = value;
      return;
    }
  attributes_.push_back({std::string(name), std::u16string(value)});
}

void Element::RemoveAttribute(std::string_view name) {
  std::erase_if(attributes_, [&](const Attribute& a) { return a.name == name; });
}

std::vector<Element*> Element::ChildElements() const {
  std::vector<Element*> out;
  for (const auto& c : children_)
    if (c->IsElement()) out.push_back(static_cast<Element*>(c.get()));
  return out;
}

namespace {
// Pre-order walks without recursion.
template <class F>
void EachInside(const Node& root, F f) {
  // Each entry holds a node and the index of its next child to visit. The root itself is not
  // passed to f: for a root with children a and b, where a holds c, f sees a, c, b.
  std::vector<std::pair<const Node*, std::size_t>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto& [n, i] = stack.back();
    if (i < n->children().size()) {
      // The index moves on before the push below, which may reallocate the stack and leave n and i
      // dangling. Nothing may use them after the push.
      const Node* c = n->children()[i++].get();
      f(*c);
      stack.push_back({c, 0});
    } else {
      stack.pop_back();
    }
  }
}
void CollectElements(const Node& n, std::vector<Element*>& out) {
  EachInside(n, [&](const Node& c) {
    if (c.IsElement()) out.push_back(const_cast<Element*>(static_cast<const Element*>(&c)));
  });
}
void CollectText(const Node& n, std::u16string& out) {
  EachInside(n, [&](const Node& c) {
    if (c.IsText()) out += c.data();
  });
}
}  // namespace

std::vector<Element*> Element::Descendants() const {
  std::vector<Element*> out;
  CollectElements(*this, out);
  return out;
}

std::u16string Element::TextContent() const {
  std::u16string out;
  CollectText(*this, out);
  return out;
}

// Old children go to kept_, not to destruction, so pointers to them stay valid. Taking the last
// one each time avoids renumbering siblings. Empty text leaves the element with no child at all.
void Element::SetTextContent(std::u16string_view text) {
  while (ChildCount() > 0) owner_->kept_.push_back(TakeChild(ChildCount() - 1));
  if (!text.empty()) AppendChild(owner_->CreateText(text));
}

std::string Element::OuterHtml() const { return WriteHtml(*this, true); }
std::string Element::InnerHtml() const { return WriteHtml(*this, false); }

// Replaces this element with the parsed nodes. It fails without change when the parent is not an
// element, since the parser needs one as context.
bool Element::SetOuterHtml(std::string_view html) {
  Element* context = ParentElement();
  if (context == nullptr) return false;
  std::vector<std::unique_ptr<Node>> nodes = owner_->ParseFragment(html, *context);
  // Parent and position are read before Remove() clears them. The new nodes then fill the old
  // place in order: for an element at index 2, they go to 2, 3 and so on.
  Node* parent = parent_;
  int at = IndexInParent();
  Remove();
  for (auto& n : nodes) parent->InsertChild(at++, std::move(n));
  return true;
}

void Element::SetInnerHtml(std::string_view html) {
  // Parsed while the old children are still in place; they are moved to kept_ only afterwards.
  std::vector<std::unique_ptr<Node>> nodes = owner_->ParseFragment(html, *this);
  while (ChildCount() > 0) owner_->kept_.push_back(TakeChild(ChildCount() - 1));
  for (auto& n : nodes) AppendChild(std::move(n));
}

// Returns whether the text could be placed. Empty text changes nothing and only reports whether
// the position word is known. The words are matched exactly, case included.
bool Element::InsertAdjacentText(std::string_view where, std::u16string_view text) {
  if (text.empty()) return where == "beforebegin" || where == "afterend" || where == "afterbegin" || where == "beforeend";
  Node* host = nullptr;
  int at = 0;
  if (where == "beforebegin" || where == "afterend") {
    host = parent_;
    if (host == nullptr) return false;
    at = IndexInParent() + (where == "afterend" ? 1 : 0);
  } else if (where == "afterbegin") {
    host = this;
  } else if (where == "beforeend") {
    host = this;
    at = ChildCount();
  } else {
    return false;
  }
  // Text beside a text node joins it, as a browser's text would.
  if (at > 0 && host->Child(at - 1)->IsText()) {
    // The text node before the place is preferred to the one after it. Joining adds no node, so
    // positions and labels stay as they are.
    host->Child(at - 1)->data() += text;
  } else if (at < host->ChildCount() && host->Child(at)->IsText()) {
    host->Child(at)->data().insert(0, text);
  } else {
    host->InsertChild(at, owner_->CreateText(text));
  }
  return true;
}

std::string Document::Html() const { return WriteHtml(*this, false); }

Element* Document::DocumentElement() const {
  for (const auto& c : children_)
    if (c->IsElement()) return static_cast<Element*>(c.get());
  return nullptr;
}

Element* Document::Head() const {
  Element* html = DocumentElement();
  if (html == nullptr) return nullptr;
  for (Element* e : html->ChildElements())
    if (e->Is("head")) return e;
  return nullptr;
}

// The first "body" or "frameset" directly under the root element counts, so a page of frames has a
// body too. Null when there is no root element or no such child.
Element* Document::Body() const {
  Element* html = DocumentElement();
  if (html == nullptr) return nullptr;
  for (Element* e : html->ChildElements())
    if (e->Is("body") || e->Is("frameset")) return e;
  return nullptr;
}

Element* Document::Title() const {
  for (Element* e : All())
    if (e->Is("title")) return e;
  return nullptr;
}

std::vector<Element*> Document::All() const {
  std::vector<Element*> out;
  CollectElements(*this, out);
  return out;
}

// The new node belongs to the caller and stands outside the tree until it is inserted; the same
// holds for the text and comment nodes made below.
std::unique_ptr<Element> Document::CreateElement(std::string tag, Namespace ns) {
  return std::make_unique<Element>(this, std::move(tag), ns);
}

std::unique_ptr<Node> Document::CreateText(std::u16string_view text) {
  auto n = std::make_unique<Node>(this, NodeType::kText);
  n->data_ = text;
  return n;
}

std::unique_ptr<Node> Document::CreateComment(std::u16string_view text) {
  auto n = std::make_unique<Node>(this, NodeType::kComment);
  n->data_ = text;
  return n;
}

namespace {

// Room between two labels of a tree labelled whole, and the least room a
// neighbourhood labelled again must leave between its labels.
constexpr std::uint64_t kLabelStep = std::uint64_t{1} << 32;
// A gap of 2^32 is halved by each single node put next to the same neighbour, so it takes 32 such
// insertions before the room is gone. A gap of 2^12 takes 12.
constexpr std::uint64_t kLeastRoom = std::uint64_t{1} << 12;

// The root is counted too, so a node without children gives 1.
std::size_t CountInside(const Node& root) {
  std::size_t n = 1;
  EachInside(root, [&](const Node&) { ++n; });
  return n;
}

}  // namespace

// Labels the tree from scratch unless that is already done. The document gets 0 and each following
// node one step more. For a root element with a head and a body, these get 1, 2 and 3 steps.
void Document::Number() {
  if (labelled_) return;
  // Iterative pre-order walk: a deep page must not exhaust the stack.
  std::uint64_t next = 0;
  struct Frame {
    Node* node;
    std::size_t child;
  };
  std::vector<Frame> stack{{this, 0}};
  order_ = next;
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.child < f.node->children_.size()) {
      // The child index is advanced before the push, which may reallocate the stack and invalidate
      // f.
      Node* c = f.node->children_[f.child++].get();
      next += kLabelStep;
      c->order_ = next;
      stack.push_back({c, 0});
    } else {
      // All descendants have their labels by now, so the latest one given is the last inside this
      // node, or its own label if it has no children.
      f.node->last_ = next;
      stack.pop_back();
    }
  }
  labelled_ = true;
}

// Finds the first label past the whole subtree of n: that of its next sibling or, if it is a last
// child, of the nearest ancestor's next sibling. When nothing follows, the largest value serves as
// the upper bound.
std::uint64_t Document::LabelAfter(const Node* n) const {
  for (const Node* a = n; a->parent_ != nullptr; a = a->parent_) {
    const auto& siblings = a->parent_->children_;
    if (static_cast<std::size_t>(a->index_) + 1 < siblings.size())
      return siblings[static_cast<std::size_t>(a->index_) + 1]->order_;
  }
  return UINT64_MAX;
}

// Shares the labels strictly between lo and hi evenly among the nodes of a subtree. For lo 100, hi
// 200 and 3 nodes the step is 25 and the labels are 125, 150 and 175. Callers must make sure the
// step is at least 1. Without the root, lo has to be the root's own label, since a childless root
// takes it as its last.
void Document::Spread(Node* root, std::uint64_t lo, std::uint64_t hi, bool withRoot) {
  const std::size_t count = CountInside(*root) - (withRoot ? 0 : 1);
  const std::uint64_t step = (hi - lo) / (count + 1);
  std::uint64_t next = lo;
  struct Frame {
    Node* node;
    std::size_t child;
  };
  if (withRoot) {
    next += step;
    root->order_ = next;
  }
  std::vector<Frame> stack{{root, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.child < f.node->children_.size()) {
      Node* c = f.node->children_[f.child++].get();
      next += step;
      c->order_ = next;
      stack.push_back({c, 0});
    } else {
      f.node->last_ = next;
      stack.pop_back();
    }
  }
}

// Gives a subtree just put in place labels between its neighbours. Its parent and index must be
// set already.
void Document::LabelInserted(Node* n) {
  Node* parent = n->parent_;
  const int i = n->index_;
  // The label just before the place is the parent's own for a first child, otherwise the last one
  // inside the previous sibling.
  const std::uint64_t lo = i == 0 ? parent->order_ : parent->children_[static_cast<std::size_t>(i - 1)]->last_;
  const std::uint64_t hi = LabelAfter(n);
  // The first test keeps the unsigned subtraction from wrapping. The second asks for a step of at
  // least 1: 3 nodes fit into a gap of 4 (4 / 4 = 1) but not into one of 3 (3 / 4 = 0).
  if (hi > lo && (hi - lo) / (CountInside(*n) + 1) >= 1) {
    Spread(n, lo, hi, true);
    // The new subtree may now be the parent's last child, so the last labels above it are brought
    // up to date after its own are set.
    MendLast(parent);
    return;
  }
  // No room at the place: the smallest neighbourhood around it that has
  // room to spare is labelled again, or, failing that, the whole tree.
  Relabel(parent);
}

// Takes many nodes out with one pass over each parent's child list, instead of shifting the list
// once per node. Nodes without a parent are ignored, and a node listed twice is removed once.
void Document::Remove(const std::vector<Node*>& nodes) {
  // Grouped by parent, in the order first met.
  std::vector<Node*> parents;
  std::unordered_map<Node*, std::unordered_set<Node*>> going;
  for (Node* n : nodes) {
    if (n->parent_ == nullptr) continue;
    auto [it, added] = going.try_emplace(n->parent_);
    if (added) parents.push_back(n->parent_);
    it->second.insert(n);
  }
  for (Node* p : parents) {
    const auto& set = going[p];
    // An earlier round may have taken out an ancestor of this parent. It is then no longer
    // attached, and its labels need no mending.
    const bool attached = labelled_ && p->Attached();
    std::size_t kept = 0;
    // Children that stay slide down to the write position kept. With a, b, c, d and b going, c
    // moves to 1 and d to 2, and the resize drops the empty slot at the end.
    for (std::size_t i = 0; i < p->children_.size(); ++i) {
      std::unique_ptr<Node>& c = p->children_[i];
      if (set.count(c.get()) != 0) {
        c->parent_ = nullptr;
        c->index_ = -1;
        // The document goes on owning the node, as after a single Remove().
        kept_.push_back(std::move(c));
        continue;
      }
      if (kept != i) p->children_[kept] = std::move(c);
      p->children_[kept]->index_ = static_cast<int>(kept);
      ++kept;
    }
    p->children_.resize(kept);
    if (attached) MendLast(p);
  }
}

// For each pair, the second node moves into the place the first one held; {a, b}, {b, a} swaps two
// nodes. The first nodes must be distinct and have parents, and the second ones must be the same
// nodes in another order, because they are looked up among those taken. No node may land inside
// itself.
void Document::Exchange(const std::vector<std::pair<Node*, Node*>>& places) {
  if (places.empty()) return;
  struct Slot {
    Node* parent;
    int index;
  };
  std::vector<Slot> slots;
  std::unordered_map<Node*, std::unique_ptr<Node>> taken;
  for (const auto& [from, to] : places) {
    (void)to;
    // All places are noted before any node is set down, because the second loop overwrites parent_
    // and index_. The child lists keep their length, so the other siblings keep their positions.
    slots.push_back({from->parent_, from->index_});
    taken[from] = std::move(from->parent_->children_[static_cast<std::size_t>(from->index_)]);
  }
  for (std::size_t m = 0; m < places.size(); ++m) {
    auto it = taken.find(places[m].second);
    Node* parent = slots[m].parent;
    Node* to = it->second.get();
    to->parent_ = parent;
    to->index_ = slots[m].index;
    parent->children_[static_cast<std::size_t>(slots[m].index)] = std::move(it->second);
  }
  if (!labelled_ || !slots[0].parent->Attached()) return;
  // The nodes changed places under their parents: the smallest subtree
  // holding every parent is labelled again, with room found around it.
  Node* common = slots[0].parent;
  // Climbs until the candidate contains each parent in turn. Having gone up, it still contains the
  // earlier ones.
  for (const Slot& slot : slots)
    while (common != nullptr && !common->Contains(slot.parent)) common = common->parent_;
  if (common == nullptr) {
    // The parents share no root, so no single subtree covers the change. Clearing the flag makes
    // the next Number() label the tree anew.
    labelled_ = false;
    return;
  }
  Relabel(common);
}

// Tries the given node, then its ancestors, until one has enough room between its own label and
// the next label after it. That node keeps its label and only its inside is spread again, so nodes
// outside it keep theirs.
void Document::Relabel(Node* root) {
  for (Node* a = root; a != nullptr && a != this; a = a->parent_) {
    const std::uint64_t after = LabelAfter(a);
    // With 9 descendants, CountInside gives 10 and the gap must be at least 11 * 4096 = 45056.
    // Asking for more than the bare minimum keeps the next insertions nearby from causing a new
    // round at once.
    if (after > a->order_ && (after - a->order_) / (CountInside(*a) + 1) >= kLeastRoom) {
      Spread(a, a->order_, after, false);
      MendLast(a->parent_);
      return;
    }
  }
  // Number() returns at once while the flag is set, so it has to be cleared first.
  labelled_ = false;
  Number();
}

// Brings last_ up to date from n upwards. The last children must already be right, since each node
// copies the value from its last child, or from its own label if it has none.
void Document::MendLast(Node* n) {
  for (; n != nullptr; n = n->parent_) {
    const std::uint64_t last = n->children_.empty() ? n->order_ : n->children_.back()->last_;
    // An ancestor depends on this node only through last_, so once that is unchanged nothing
    // higher can change.
    if (last == n->last_) break;
    n->last_ = last;
  }
}

// Decodes UTF-8 to UTF-16 and never fails: each ill-formed piece becomes one U+FFFD.
std::u16string FromUtf8(std::string_view s) {
  std::u16string out;
  // Enough for any input: sequences of up to three bytes give one unit, and four bytes give two.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t n = 1;
    if (b < 0x80) {
      cp = b;
    } else if (b >= 0xC2 && b <= 0xF4) {
      // The lead byte tells the length and gives the top bits. For E2 82 AC, v starts as 2 and
      // becomes 0x82, then 0x20AC. C0, C1 and stray continuation bytes never get here and count as
      // one bad byte each.
      const std::size_t want = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      std::uint32_t v = b & (want == 2 ? 0x1F : want == 3 ? 0x0F : 0x07);
      std::size_t k = 1;
      for (; k < want && i + k < s.size(); ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) break;
        v = (v << 6) | (c & 0x3F);
      }
      // Refuses sequences cut short, values written with more bytes than they need, surrogates and
      // values past U+10FFFF. Two-byte forms need no such test, because leads start at C2.
      if (k == want && !(want == 3 && (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))) &&
          !(want == 4 && (v < 0x10000 || v > 0x10FFFF))) {
        cp = v;
        n = want;
      } else {
        // Skips the lead and the continuation bytes read with it, but not the byte that broke the
        // sequence: E2 82 41 gives one U+FFFD and then "A".
        n = std::max<std::size_t>(k, 1);
      }
    }
    if (cp >= 0x10000) {
      // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += n;
  }
  return out;
}

// Encodes UTF-16 as UTF-8. A surrogate without its partner becomes U+FFFD, so such text does not
// survive a round trip through FromUtf8.
std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Joins a pair into one code point and steps over its second half: D83D DE00 gives 0x10000 +
      // 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace dom

#pragma once

// dom: the document the page controls translate in place. A page is parsed
// by gumbo (a conforming HTML5 parser) into a mutable tree of our own,
// edited by the controls through elements, collections and text ranges
// (text_range.h), and written back as HTML by our own serialiser
// (html_writer.h). Scripts are kept as text and never run.
//
// Text is UTF-16, as the translator takes it; tag and attribute names are
// lower-case ASCII for HTML elements (foreign elements keep their case).
//
// Nodes are owned by their parent; a node taken out of the tree (a removed
// element, one replaced through its outer HTML) is kept by the document
// until the document goes, so a pointer the caller still holds stays valid
// and simply names a node that is no longer in the tree (Attached() false).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dom {

enum class NodeType {
  kDocument,  // the root; its children are the doctype, comments and <html>
  kElement,
  kText,
  kComment,
  kDoctype,
};

// Namespace of an element: HTML, or the foreign SVG and MathML islands.
enum class Namespace { kHtml, kSvg, kMathMl };

// The limits of a page read: the bytes it may have, how deep its elements
// may nest (as deep as a browser builds its tree), and the memory its
// parse may take (kParseBudgetBase + kParseBudgetPerByte for each byte:
// the densest markup of real pages, a table of one-letter cells, takes
// about 64 bytes a byte; markup that multiplies itself takes thousands).
// Within them a page of any shape reads in time and memory that grow
// with its size alone. An element may have at most kMaxAttributes
// attributes (the <html> and <body> tags of a page, which the parser
// merges into one element each, at most as many together): the parser
// looks every attribute up among those before it, so one element with
// many costs it the square of their count.
inline constexpr std::size_t kMaxPageBytes = std::size_t{64} << 20;
inline constexpr int kMaxNesting = 512;
inline constexpr int kMaxAttributes = 256;
inline constexpr std::size_t kParseBudgetBase = std::size_t{32} << 20;
inline constexpr std::size_t kParseBudgetPerByte = 96;

// Why a page was not read.
enum class ParseRefusal {
  kNone,
  kTooLarge,   // more bytes than kMaxPageBytes
  kTooDeep,    // its elements nest deeper than kMaxNesting
  kTooMuch,    // its tree would take more memory than a page of its size may
  kTooManyAttributes,  // an element has more attributes than kMaxAttributes, or
                       // formatting elements with many attributes nest deep
                       // (the parser compares each with those it is in)
};
// What to tell the user.
const char* RefusalMessage(ParseRefusal why);

struct Attribute {
  std::string name;      // as written by the serialiser (xlink:href keeps its prefix)
  std::u16string value;
};

class Document;

class Node {
 public:
  Node(Document* owner, NodeType type) : owner_(owner), type_(type) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  NodeType type() const { return type_; }
  bool IsElement() const { return type_ == NodeType::kElement; }
  bool IsText() const { return type_ == NodeType::kText; }
  Document* owner() const { return owner_; }
  Node* parent() const { return parent_; }
  class Element* ParentElement() const;

  // Children in order; text nodes and comments included.
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* Child(int i) const { return children_[static_cast<std::size_t>(i)].get(); }
  // This node's place among its parent's children; -1 without a parent.
  int IndexInParent() const;
  Node* NextSibling() const;
  Node* PreviousSibling() const;
  // True while the node hangs (through its ancestors) on its document.
  bool Attached() const;
  // True when `other` is this node or lies inside it.
  bool Contains(const Node* other) const;

  // Text node and comment data; the doctype's name.
  std::u16string& data() { return data_; }
  const std::u16string& data() const { return data_; }

  // Tree edits. Insert takes ownership; Remove hands the node to the
  // document's keep (see above) and returns it.
  Node* InsertChild(int index, std::unique_ptr<Node> child);
  Node* AppendChild(std::unique_ptr<Node> child) { return InsertChild(ChildCount(), std::move(child)); }
  std::unique_ptr<Node> TakeChild(int index);
  Node* Remove();

 protected:
  friend class Document;
  Document* owner_;
  NodeType type_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::u16string data_;
  // This node's place among its parent's children, kept as they change.
  int index_ = -1;
  // Document order (see Document::Order): this node's label and the label
  // of the last node inside it.
  std::uint64_t order_ = 0;
  std::uint64_t last_ = 0;
};

class Element : public Node {
 public:
  Element(Document* owner, std::string tag, Namespace ns);

  const std::string& tag() const { return tag_; }
  Namespace ns() const { return ns_; }
  bool Is(std::string_view tag) const { return ns_ == Namespace::kHtml && tag_ == tag; }

  // What the element is by its tag, found once when it is made (the
  // functions below ask it for every element a walk meets).
  std::uint16_t traits() const { return traits_; }

  const std::vector<Attribute>& attributes() const { return attributes_; }
  std::vector<Attribute>& attributes() { return attributes_; }
  bool HasAttribute(std::string_view name) const;
  // The attribute's value; empty when missing.
  std::u16string GetAttribute(std::string_view name) const;
  void SetAttribute(std::string_view name, std::u16string_view value);
  void RemoveAttribute(std::string_view name);

  // Child elements in order (the `children` collection).
  std::vector<Element*> ChildElements() const;
  // Every element inside this one in document order, this one excluded.
  std::vector<Element*> Descendants() const;
  // The concatenated data of every text node inside, as it stands.
  std::u16string TextContent() const;
  // Replaces the content by one text node (none for an empty text).
  void SetTextContent(std::u16string_view text);

  // The element's markup (UTF-8), itself included.
  std::string OuterHtml() const;
  std::string InnerHtml() const;
  // Replaces the element by the nodes parsed from `html` in the context of
  // its parent element; false (nothing changed) when it has no parent
  // element. The element itself is kept by the document, detached.
  bool SetOuterHtml(std::string_view html);
  // Replaces the content by the nodes parsed in the context of this element.
  void SetInnerHtml(std::string_view html);
  // Puts text beside the element: "beforebegin" or "afterend" (merged into
  // a text node already there), or at the start or end of its content
  // ("afterbegin", "beforeend"). False for another place, or beside an
  // element without a parent.
  bool InsertAdjacentText(std::string_view where, std::u16string_view text);

 private:
  std::string tag_;
  Namespace ns_;
  std::uint16_t traits_ = 0;
  std::vector<Attribute> attributes_;
};

class Document : public Node {
 public:
  Document() : Node(this, NodeType::kDocument) {}

  // Parses a whole page (UTF-8; bad bytes read as U+FFFD). A page beyond
  // the limits above gives an empty document, and `refused` says why.
  static std::unique_ptr<Document> Parse(std::string_view html, ParseRefusal* refused = nullptr);
  // The page as HTML (UTF-8).
  std::string Html() const;

  Element* DocumentElement() const;  // <html>
  Element* Head() const;
  Element* Body() const;  // the first <body> or <frameset>, or null
  Element* Title() const;  // the first <title> in the document, or null
  // Every element in document order (the `all` collection); the index of an
  // element in it is its sequence number.
  std::vector<Element*> All() const;

  // Nodes made for this document.
  std::unique_ptr<Element> CreateElement(std::string tag, Namespace ns = Namespace::kHtml);
  std::unique_ptr<Node> CreateText(std::u16string_view text);
  std::unique_ptr<Node> CreateComment(std::u16string_view text);
  // Nodes parsed from HTML in the context of `context` (the element whose
  // content they become), owned by the caller until inserted; none for
  // HTML beyond the limits of a page.
  std::vector<std::unique_ptr<Node>> ParseFragment(std::string_view html, const Element& context);

  // Document order: a label for every node in the tree, growing in
  // document order, and the label of the last node inside it. Labels leave
  // room between them, so a node put into the tree takes labels from the
  // room around its place and only that neighbourhood is labelled again
  // when the room runs out: an edit costs about as much as its own nodes,
  // not the whole page. Text edits change no label.
  std::uint64_t Order(const Node* n) { Number(); return n->order_; }
  std::uint64_t LastInside(const Node* n) { Number(); return n->last_; }
  // Labels the whole tree again before the next comparison.
  void Changed() { labelled_ = false; }

  // Takes the nodes out of the tree at once, each kept as Node::Remove
  // keeps it: a parent's children are closed up once, however many go.
  void Remove(const std::vector<Node*>& nodes);
  // Puts each pair's second node where its first stands: the firsts are
  // the seconds in another order, none inside another. The places are
  // relabelled once, together.
  void Exchange(const std::vector<std::pair<Node*, Node*>>& places);

 private:
  friend class Node;
  friend class Element;
  void Number();
  // Gives the subtree just put at `n`'s place its labels.
  void LabelInserted(Node* n);
  // Labels `root`'s subtree (`root` itself only `withRoot`) evenly between
  // the labels lo and hi, both excluded.
  void Spread(Node* root, std::uint64_t lo, std::uint64_t hi, bool withRoot);
  // Labels the subtree at `root` again, or the smallest one around it with
  // room to spare.
  void Relabel(Node* root);
  // The label of the first node after `n` and all inside it; the largest
  // label when none follows.
  std::uint64_t LabelAfter(const Node* n) const;
  // Mends the last labels of the ancestors from `n` up.
  void MendLast(Node* n);
  std::vector<std::unique_ptr<Node>> kept_;
  bool labelled_ = false;
};

// The elements whose content is written out and read back as it stands
// (script, style and the like): never translated, never escaped.
bool IsRawTextElement(const Element& e);
// Elements that never have content: no end tag is written.
bool IsVoidElement(const Element& e);
// Elements that begin a new line of text where they start and end (see
// text_range.h).
bool IsBlockElement(const Element& e);
// Elements whose white space is kept as written.
bool IsPreformattedElement(const Element& e);
// Elements whose content is no part of the text around them (head,
// scripts, style sheets, form controls that hold their own text, titles,
// embedded objects); a text range inside one reads it.
bool IsSkippedElement(const Element& e);

// What an element is, by its tag (and an input's type), as the controls
// ask: the element answers as a body, a heading, an image ... Every
// <input> is a button-like input except one of type image.
enum class Kind {
  kOther,
  kBody,
  kHeader,       // h1 to h6
  kArea,
  kImage,
  kButton,
  kInputButton,  // <input> of any type but image
  kInputImage,   // <input type=image>
  kBr,
  kTextArea,
  kSelect,
  kOption,
  kTableCell,    // td, th
  kCaption,
  kListItem,
  kDiv,
  kDd,
  kDt,
  kForm,
  kUList,
  kPara,
  kTable,
  kTableRow,
  kTableCol,     // col, colgroup
  kTableSection, // thead, tbody, tfoot
  kDList,
  kOList,
  kTitle,
  kFont,
  kComment,
};
Kind KindOf(const Element& e);

// UTF-8 <-> UTF-16 for the edges of the tree (bad UTF-8 reads as U+FFFD).
std::u16string FromUtf8(std::string_view s);
std::string ToUtf8(std::u16string_view s);

}  // namespace dom

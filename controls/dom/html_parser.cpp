// Pages and fragments read by gumbo, then copied into our own tree, which
// the controls edit (gumbo's tree is read-only).
//
// A page is outside input, and some shapes cost a parser far more than
// their size: every parse error kept with a copy of the open elements (so
// gumbo keeps none), elements nested so deep that every tag looks through
// all of them, unclosed formatting elements copied into every paragraph
// after them. So a page is read within limits (dom.h): its nesting is
// counted from its tags before gumbo sees it, gumbo's memory is counted as
// it allocates and the parse is abandoned when it goes past the budget, and
// the tree is measured as it is copied. A page beyond them is refused with
// the reason, never read half.

#include <gumbo.h>

#include <algorithm>
#include <csetjmp>
#include <initializer_list>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "controls/dom/dom.h"

namespace dom {

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

Namespace OfGumbo(GumboNamespaceEnum ns) {
  switch (ns) {
    case GUMBO_NAMESPACE_SVG: return Namespace::kSvg;
    case GUMBO_NAMESPACE_MATHML: return Namespace::kMathMl;
    default: return Namespace::kHtml;
  }
}

std::string TagName(const GumboElement& e) {
  if (e.tag != GUMBO_TAG_UNKNOWN) {
    if (e.tag_namespace == GUMBO_NAMESPACE_SVG) {
      GumboStringPiece piece = e.original_tag;
      gumbo_tag_from_original_text(&piece);
      if (const char* svg = gumbo_normalize_svg_tagname(&piece)) return svg;
    }
    return gumbo_normalized_tagname(e.tag);
  }
  GumboStringPiece piece = e.original_tag;
  gumbo_tag_from_original_text(&piece);
  std::string name(piece.data != nullptr ? piece.data : "", piece.length);
  // The end of a name the parser took from a broken tag.
  const std::size_t cut = name.find_first_of(" \t\n\r\f/>");
  if (cut != std::string::npos) name.resize(cut);
  if (name.empty()) name = "unknown";
  return e.tag_namespace == GUMBO_NAMESPACE_HTML ? Lower(name) : name;
}

std::string AttributeName(const GumboAttribute& a) {
  switch (a.attr_namespace) {
    case GUMBO_ATTR_NAMESPACE_XLINK: return std::string("xlink:") + a.name;
    case GUMBO_ATTR_NAMESPACE_XML: return std::string("xml:") + a.name;
    case GUMBO_ATTR_NAMESPACE_XMLNS:
      return std::strcmp(a.name, "xmlns") == 0 ? std::string("xmlns") : std::string("xmlns:") + a.name;
    default: return a.name;
  }
}

std::unique_ptr<Node> Convert(Document& doc, const GumboNode& g) {
  switch (g.type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE:
      return doc.CreateText(FromUtf8(g.v.text.text));
    case GUMBO_NODE_COMMENT:
      return doc.CreateComment(FromUtf8(g.v.text.text));
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
      auto e = doc.CreateElement(TagName(g.v.element), OfGumbo(g.v.element.tag_namespace));
      // A formatting element left open is copied by the parser into what
      // follows (every paragraph after an <a id=x/> gets an <a id=x>): the
      // copies keep its look but not its name, which the page has once.
      const bool copy = (g.parse_flags & (GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT |
                                          GUMBO_INSERTION_ADOPTION_AGENCY_CLONED)) != 0;
      const GumboVector& attrs = g.v.element.attributes;
      auto& ours = e->attributes();
      ours.reserve(attrs.length);
      // The parser keeps one attribute of each name; with their namespace
      // prefixes the names are checked again, by a set where there are
      // many (an element may have hundreds), not by a search of those
      // before each.
      const bool many = attrs.length > 16;
      std::unordered_set<std::string> names;
      for (unsigned i = 0; i < attrs.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(attrs.data[i]);
        std::string name = AttributeName(*a);
        if (copy && (name == "id" || (name == "name" && e->Is("a")))) continue;
        if (many ? !names.insert(name).second : e->HasAttribute(name)) continue;
        ours.push_back({std::move(name), FromUtf8(a->value)});
      }
      return e;
    }
    default:
      return nullptr;
  }
}

// Copies the children of `from` under `to`, iteratively.
void CopyChildren(Document& doc, const GumboNode& from, Node& to) {
  struct Frame {
    const GumboNode* g;
    Node* ours;
  };
  std::vector<Frame> stack{{&from, &to}};
  while (!stack.empty()) {
    Frame f = stack.back();
    stack.pop_back();
    const GumboVector* kids = nullptr;
    if (f.g->type == GUMBO_NODE_DOCUMENT) kids = &f.g->v.document.children;
    else if (f.g->type == GUMBO_NODE_ELEMENT || f.g->type == GUMBO_NODE_TEMPLATE) kids = &f.g->v.element.children;
    if (kids == nullptr) continue;
    std::vector<Frame> next;
    for (unsigned i = 0; i < kids->length; ++i) {
      const auto* c = static_cast<const GumboNode*>(kids->data[i]);
      std::unique_ptr<Node> n = Convert(doc, *c);
      if (n == nullptr) continue;
      Node* raw = f.ours->AppendChild(std::move(n));
      next.push_back({c, raw});
    }
    for (auto it = next.rbegin(); it != next.rend(); ++it) stack.push_back(*it);
  }
}

// --- How deep a page nests, from its tags --------------------------------
//
// The count follows the parser's stack of open elements closely enough to
// refuse a page that nests too deep before the parser pays for it, and
// never counts less than half of what the parser keeps open: elements it
// closes by implication (a paragraph, list item, cell or option before the
// next) are closed here too; an end tag closes what it names and what is
// open above it, but a formatting element (b, i, a ...) only itself, since
// the parser opens the others again after it.

bool Is(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

bool IsVoid(std::string_view n) {
  return Is(n, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image", "img", "input",
                "keygen", "link", "meta", "param", "source", "track", "wbr", "html", "head", "body", "frameset"});
}
bool IsFormatting(std::string_view n) {
  return Is(n, {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
}
// Where the parser's searches for an open element stop.
bool IsScope(std::string_view n) {
  return Is(n, {"html", "table", "td", "th", "caption", "marquee", "object", "applet", "template", "svg", "math"});
}
bool ClosesParagraph(std::string_view n) {
  return Is(n, {"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div", "dl",
                "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header",
                "hgroup", "hr", "main", "menu", "nav", "ol", "p", "pre", "section", "summary", "table", "ul",
                "listing", "plaintext", "xmp", "li", "dd", "dt"});
}
bool IsRawText(std::string_view n) {
  return Is(n, {"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title", "plaintext"});
}

// What the parser's comparisons of formatting elements may cost: a fixed
// part and a part for each byte of the page.
constexpr unsigned long long kComparedBase = 1ull << 22;
constexpr unsigned long long kComparedPerByte = 8;

class NestingCount {
 public:
  explicit NestingCount(int limit) : limit_(limit) {}
  // Reads the page's tags: kTooDeep as soon as the page nests deeper than
  // the limit, kTooManyAttributes as soon as a tag has more attributes
  // than an element may.
  ParseRefusal Read(std::string_view html);

 private:
  // The open element named `name` nearest the top, searching no further
  // than a scope boundary (nor than `stop`); -1 when none.
  long Find(std::string_view name, std::initializer_list<std::string_view> stop = {}) const {
    for (long i = static_cast<long>(open_.size()) - 1; i >= 0; --i) {
      const std::string& o = open_[static_cast<std::size_t>(i)];
      if (o == name) return i;
      if (IsScope(o) || Is(o, stop)) return -1;
    }
    return -1;
  }
  // The same within a table: cells and rows are passed over, the table is
  // where the search stops.
  long FindInTable(std::initializer_list<std::string_view> names, std::initializer_list<std::string_view> stop) const {
    for (long i = static_cast<long>(open_.size()) - 1; i >= 0; --i) {
      const std::string& o = open_[static_cast<std::size_t>(i)];
      if (Is(o, names)) return i;
      if (o == "table" || o == "html" || o == "template" || Is(o, stop)) return -1;
    }
    return -1;
  }
  void PopTo(long i) {
    if (i < 0) return;
    for (std::size_t k = static_cast<std::size_t>(i); k < open_.size(); ++k) Forget(k);
    open_.resize(static_cast<std::size_t>(i));
    attributes_.resize(static_cast<std::size_t>(i));
  }
  void PopBack() { PopTo(static_cast<long>(open_.size()) - 1); }
  void EraseAt(long i) {
    Forget(static_cast<std::size_t>(i));
    open_.erase(open_.begin() + i);
    attributes_.erase(attributes_.begin() + i);
  }
  void Push(const std::string& name, int attributes);
  // An open element leaves: it is no longer compared with those after it.
  void Forget(std::size_t k) {
    if (attributes_[k] > 1) --same_[Key(open_[k], attributes_[k])];
  }
  static std::string Key(const std::string& name, int attributes) { return name + '#' + std::to_string(attributes); }
  void Start(const std::string& name, bool selfClosing, int attributes);
  void End(const std::string& name);

  int limit_;
  std::vector<std::string> open_;
  // The attributes of each open formatting element (0 for the others),
  // and how many are open of each name and count of attributes.
  std::vector<int> attributes_;
  std::unordered_map<std::string, long> same_;
  // What the parser's comparisons of formatting elements cost (see Push).
  unsigned long long compared_ = 0;
  bool foreign_ = false;
};

// A formatting element opened is compared with each of the same name that
// is open with as many attributes, each of
// its attributes looked up among the other's: the square of its attributes
// for every such element. Nested deep, a few hundred attributes each, that
// is far more than the page's size; the sum is kept to a share of it.
void NestingCount::Push(const std::string& name, int attributes) {
  const int counted = IsFormatting(name) && attributes > 1 ? attributes : 0;
  if (counted > 0) {
    long& same = same_[Key(name, counted)];
    compared_ += static_cast<unsigned long long>(same) * static_cast<unsigned long long>(counted * counted);
    ++same;
  }
  open_.push_back(name);
  attributes_.push_back(counted);
}

void NestingCount::Start(const std::string& name, bool selfClosing, int attributes) {
  if (ClosesParagraph(name)) PopTo(Find("p", {"button"}));
  if (Is(name, {"h1", "h2", "h3", "h4", "h5", "h6"}) && !open_.empty() &&
      Is(open_.back(), {"h1", "h2", "h3", "h4", "h5", "h6"}))
    PopBack();
  if (name == "li") PopTo(Find("li", {"ul", "ol", "menu", "dir"}));
  if (name == "dd" || name == "dt") {
    const long dd = Find("dd", {"dl"}), dt = Find("dt", {"dl"});
    PopTo(std::max(dd, dt));
  }
  if ((name == "option" || name == "optgroup") && !open_.empty() && open_.back() == "option") PopBack();
  if (name == "optgroup" && !open_.empty() && open_.back() == "optgroup") PopBack();
  if (name == "td" || name == "th") PopTo(FindInTable({"td", "th"}, {"tr"}));
  if (name == "tr") PopTo(FindInTable({"tr"}, {"tbody", "thead", "tfoot"}));
  if (Is(name, {"tbody", "thead", "tfoot"})) PopTo(FindInTable({"tbody", "thead", "tfoot"}, {}));
  if (name == "table") {
    // A table straight inside another table closes it.
    for (long i = static_cast<long>(open_.size()) - 1; i >= 0; --i) {
      const std::string& o = open_[static_cast<std::size_t>(i)];
      if (Is(o, {"td", "th", "caption", "html"})) break;
      if (o == "table") {
        PopTo(i);
        break;
      }
    }
  }
  if (name == "a" || name == "nobr" || name == "button") End(name);
  if (IsVoid(name) || (foreign_ && selfClosing)) return;
  Push(name, attributes);
  if (name == "svg" || name == "math") foreign_ = true;
}

void NestingCount::End(const std::string& name) {
  if (name == "body" || name == "html" || name == "br") return;
  const long at = Find(name, name == "li" ? std::initializer_list<std::string_view>{"ul", "ol"}
                                          : std::initializer_list<std::string_view>{});
  if (at < 0) {
    // A table's own parts are found up to the table itself.
    if (!Is(name, {"table", "td", "th", "caption", "tr", "tbody", "thead", "tfoot"})) return;
    for (long i = static_cast<long>(open_.size()) - 1; i >= 0; --i) {
      if (open_[static_cast<std::size_t>(i)] == name) {
        PopTo(i);
        break;
      }
      if (open_[static_cast<std::size_t>(i)] == "table" || open_[static_cast<std::size_t>(i)] == "html") break;
    }
    return;
  }
  if (IsFormatting(name)) EraseAt(at);
  else PopTo(at);
  foreign_ = false;
  for (const std::string& o : open_)
    if (o == "svg" || o == "math") foreign_ = true;
}

ParseRefusal NestingCount::Read(std::string_view html) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  auto isName = [&](char c) { return c != '\0' && !isSpace(c) && c != '/' && c != '>'; };
  auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const std::size_t n = html.size();
  // The attributes of the <html> tags and of the <body> tags so far: the
  // parser merges each kind into one element.
  int htmlAttributes = 0, bodyAttributes = 0;
  std::size_t i = 0;
  while (i < n) {
    const std::size_t lt = html.find('<', i);
    if (lt == std::string_view::npos || lt + 1 >= n) break;
    i = lt + 1;
    if (html.compare(lt, 4, "<!--") == 0) {
      const std::size_t end = html.find("-->", lt + 4);
      i = end == std::string_view::npos ? n : end + 3;
      continue;
    }
    if (html[i] == '!' || html[i] == '?') {
      const std::size_t end = html.find('>', i);
      i = end == std::string_view::npos ? n : end + 1;
      continue;
    }
    const bool closing = html[i] == '/';
    if (closing) ++i;
    if (i >= n || !isAlpha(html[i])) continue;
    std::string name;
    while (i < n && isName(html[i])) name += lower(html[i++]);
    // The rest of the tag as the parser's tokenizer reads it: attribute
    // names, each perhaps with = and a value, quoted or not; a quote
    // anywhere else is part of a name or value. An end tag's attributes
    // are read (and looked up) too before they are dropped.
    int attributes = 0;
    bool selfClosing = false;
    while (i < n && html[i] != '>') {
      const char c = html[i];
      if (isSpace(c)) {
        ++i;
        continue;
      }
      if (c == '/') {
        selfClosing = i + 1 < n && html[i + 1] == '>';
        ++i;
        continue;
      }
      selfClosing = false;
      if (++attributes > kMaxAttributes) return ParseRefusal::kTooManyAttributes;
      // The name: its first character may be anything, = included.
      ++i;
      while (i < n && !isSpace(html[i]) && html[i] != '/' && html[i] != '>' && html[i] != '=') ++i;
      while (i < n && isSpace(html[i])) ++i;
      if (i >= n || html[i] != '=') continue;
      ++i;
      while (i < n && isSpace(html[i])) ++i;
      if (i < n && (html[i] == '"' || html[i] == '\'')) {
        const std::size_t end = html.find(html[i], i + 1);
        i = end == std::string_view::npos ? n : end + 1;
      } else {
        while (i < n && !isSpace(html[i]) && html[i] != '>') ++i;
      }
    }
    ++i;
    if (!closing && name == "html") htmlAttributes += attributes;
    if (!closing && name == "body") bodyAttributes += attributes;
    if (htmlAttributes > kMaxAttributes || bodyAttributes > kMaxAttributes) return ParseRefusal::kTooManyAttributes;
    if (closing) {
      End(name);
      continue;
    }
    Start(name, selfClosing, attributes);
    if (static_cast<long>(open_.size()) > limit_) return ParseRefusal::kTooDeep;
    if (compared_ > kComparedBase + kComparedPerByte * html.size()) return ParseRefusal::kTooManyAttributes;
    if (IsRawText(name) && !selfClosing) {
      // Its content is text up to its own end tag.
      if (name == "plaintext") break;
      std::size_t at = i;
      for (;;) {
        at = html.find("</", at);
        if (at == std::string_view::npos) {
          i = n;
          break;
        }
        std::size_t k = 0;
        while (k < name.size() && at + 2 + k < n && lower(html[at + 2 + k]) == name[k]) ++k;
        if (k == name.size()) {
          i = at;
          break;
        }
        at += 2;
      }
    }
  }
  return ParseRefusal::kNone;
}

// --- gumbo's memory, counted --------------------------------------------
//
// gumbo's blocks come from an arena of our own: taken in order from large
// chunks, never given back one by one (what gumbo frees while it parses is
// a small share), all freed at once when the parse is done or abandoned.
// So the memory a parse takes is known at every moment, a parse that goes
// past its budget can be left half way (gumbo cannot be told to stop: the
// allocator leaves it with a long jump) without losing track of anything,
// and gumbo's many small blocks cost a pointer's move each.

struct Budget {
  std::size_t left = 0;
  std::vector<char*> chunks;
  char* at = nullptr;
  std::size_t room = 0;
  std::jmp_buf over;
};

// Chunks grow from small (most pages and fragments are small) to 1 MB.
constexpr std::size_t kFirstChunk = std::size_t{16} << 10;
constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::size_t kAlign = alignof(std::max_align_t);

void* Allocate(void* userdata, std::size_t size) {
  auto* b = static_cast<Budget*>(userdata);
  size = (size + kAlign - 1) / kAlign * kAlign;
  if (size == 0) size = kAlign;
  if (size > b->left) std::longjmp(b->over, 1);
  if (size > b->room) {
    const std::size_t grown = std::min(kChunk, kFirstChunk << std::min<std::size_t>(b->chunks.size(), 6));
    const std::size_t chunk = std::max(grown, size);
    char* fresh = static_cast<char*>(std::malloc(chunk));
    if (fresh == nullptr) std::longjmp(b->over, 1);
    b->chunks.push_back(fresh);
    b->at = fresh;
    b->room = chunk;
  }
  void* p = b->at;
  b->at += size;
  b->room -= size;
  b->left -= size;
  return p;
}

void Deallocate(void*, void*) {}

void FreeAll(Budget& b) {
  for (char* chunk : b.chunks) std::free(chunk);
  b.chunks.clear();
  b.at = nullptr;
  b.room = 0;
}

// gumbo's parse within the budget; null when it went past it. Kept apart:
// nothing that has a destructor lives in the frame the long jump returns
// to.
GumboOutput* ParseWithin(const GumboOptions* options, const char* html, std::size_t size, Budget* budget) {
  if (setjmp(budget->over) != 0) {
    FreeAll(*budget);
    return nullptr;
  }
  return gumbo_parse_with_options(options, html, size);
}

// The output of one parse, freed with the parse's own deallocator.
struct Output {
  Output(GumboOptions options, std::string_view html, bool* over) : options(options) {
    this->options.allocator = Allocate;
    this->options.deallocator = Deallocate;
    this->options.userdata = &budget;
    // Parse errors are of no use here, and each would keep a copy of the
    // open elements.
    this->options.max_errors = 0;
    budget.left = kParseBudgetBase + kParseBudgetPerByte * html.size();
    out = ParseWithin(&this->options, html.data(), html.size(), &budget);
    *over = out == nullptr;
  }
  // gumbo's output lives in the arena: freeing the arena frees it.
  ~Output() { FreeAll(budget); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  GumboOptions options;
  Budget budget;
  GumboOutput* out = nullptr;
};

// A tree nested deeper than the limit (the count of tags can be fooled by
// odd markup): found as it is copied.
bool TooDeep(const GumboNode& root) {
  std::vector<std::pair<const GumboNode*, int>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto [n, depth] = stack.back();
    stack.pop_back();
    if (depth > kMaxNesting) return true;
    const GumboVector* kids = n->type == GUMBO_NODE_DOCUMENT ? &n->v.document.children
                              : n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_TEMPLATE ? &n->v.element.children
                                                                                                 : nullptr;
    if (kids == nullptr) continue;
    for (unsigned i = 0; i < kids->length; ++i) stack.push_back({static_cast<const GumboNode*>(kids->data[i]), depth + 1});
  }
  return false;
}

// Checks a page against the limits and parses it; null, with the reason,
// when it is beyond them.
std::unique_ptr<Output> Read(GumboOptions options, std::string_view html, ParseRefusal* why) {
  *why = ParseRefusal::kNone;
  if (html.size() > kMaxPageBytes) {
    *why = ParseRefusal::kTooLarge;
    return nullptr;
  }
  NestingCount count(kMaxNesting);
  *why = count.Read(html);
  if (*why != ParseRefusal::kNone) return nullptr;
  bool over = false;
  auto o = std::make_unique<Output>(options, html, &over);
  if (over) {
    *why = ParseRefusal::kTooMuch;
    return nullptr;
  }
  const GumboNode* root = options.fragment_context != GUMBO_TAG_LAST ? o->out->root : o->out->document;
  if (root != nullptr && TooDeep(*root)) {
    *why = ParseRefusal::kTooDeep;
    return nullptr;
  }
  return o;
}

}  // namespace

const char* RefusalMessage(ParseRefusal why) {
  switch (why) {
    case ParseRefusal::kTooLarge: return "the page is larger than 64 MB";
    case ParseRefusal::kTooDeep: return "the page nests its elements deeper than 512 levels";
    case ParseRefusal::kTooMuch: return "the page's markup would take more memory than a page of its size may";
    case ParseRefusal::kTooManyAttributes:
      return "an element of the page has more than 256 attributes, or formatting elements with many attributes "
             "nest too deep";
    default: return "";
  }
}

std::unique_ptr<Document> Document::Parse(std::string_view html, ParseRefusal* refused) {
  auto doc = std::make_unique<Document>();
  ParseRefusal why = ParseRefusal::kNone;
  std::unique_ptr<Output> o = Read(kGumboDefaultOptions, html, &why);
  if (refused != nullptr) *refused = why;
  if (o == nullptr || o->out == nullptr) return doc;
  const GumboDocument& d = o->out->document->v.document;
  if (d.has_doctype) {
    auto dt = std::make_unique<Node>(doc.get(), NodeType::kDoctype);
    dt->data() = FromUtf8(d.name) + u'\0' + FromUtf8(d.public_identifier) + u'\0' + FromUtf8(d.system_identifier);
    doc->AppendChild(std::move(dt));
  }
  CopyChildren(*doc, *o->out->document, *doc);
  return doc;
}

std::vector<std::unique_ptr<Node>> Document::ParseFragment(std::string_view html, const Element& context) {
  GumboOptions options = kGumboDefaultOptions;
  GumboTag tag = context.ns() == Namespace::kHtml ? gumbo_tag_enum(context.tag().c_str()) : GUMBO_TAG_UNKNOWN;
  // A context the parser has no tag for reads as an ordinary element.
  if (tag == GUMBO_TAG_UNKNOWN || tag == GUMBO_TAG_LAST) tag = GUMBO_TAG_DIV;
  options.fragment_context = tag;
  options.fragment_namespace = context.ns() == Namespace::kSvg      ? GUMBO_NAMESPACE_SVG
                               : context.ns() == Namespace::kMathMl ? GUMBO_NAMESPACE_MATHML
                                                                    : GUMBO_NAMESPACE_HTML;
  ParseRefusal why = ParseRefusal::kNone;
  std::unique_ptr<Output> o = Read(options, html, &why);
  std::vector<std::unique_ptr<Node>> out;
  if (o == nullptr || o->out == nullptr || o->out->root == nullptr) return out;
  auto holder = CreateElement("div");
  CopyChildren(*this, *o->out->root, *holder);
  while (holder->ChildCount() > 0) out.push_back(holder->TakeChild(0));
  return out;
}

}  // namespace dom

// Pages and fragments read by gumbo, then copied into our own tree, which
// the controls edit (gumbo's tree is read-only).

#include <gumbo.h>

#include <cstring>
#include <string>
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
      const GumboVector& attrs = g.v.element.attributes;
      for (unsigned i = 0; i < attrs.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(attrs.data[i]);
        const std::string name = AttributeName(*a);
        if (!e->HasAttribute(name)) e->attributes().push_back({name, FromUtf8(a->value)});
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

struct Output {
  explicit Output(GumboOutput* o) : out(o) {}
  ~Output() {
    if (out != nullptr) gumbo_destroy_output(&kGumboDefaultOptions, out);
  }
  GumboOutput* out;
};

}  // namespace

std::unique_ptr<Document> Document::Parse(std::string_view html) {
  auto doc = std::make_unique<Document>();
  Output o(gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size()));
  if (o.out == nullptr) return doc;
  const GumboDocument& d = o.out->document->v.document;
  if (d.has_doctype) {
    auto dt = std::make_unique<Node>(doc.get(), NodeType::kDoctype);
    dt->data() = FromUtf8(d.name) + u'\0' + FromUtf8(d.public_identifier) + u'\0' + FromUtf8(d.system_identifier);
    doc->AppendChild(std::move(dt));
  }
  CopyChildren(*doc, *o.out->document, *doc);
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
  Output o(gumbo_parse_with_options(&options, html.data(), html.size()));
  std::vector<std::unique_ptr<Node>> out;
  if (o.out == nullptr || o.out->root == nullptr) return out;
  auto holder = CreateElement("div");
  CopyChildren(*this, *o.out->root, *holder);
  while (holder->ChildCount() > 0) out.push_back(holder->TakeChild(0));
  return out;
}

}  // namespace dom

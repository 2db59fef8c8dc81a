/*
 * Turns a node tree into UTF-8 markup held in one output string that every helper appends to.
 * WriteHtml starts Write, which walks the tree depth first with its own stack. Its open step
 * writes what comes before a node's children and says whether to go into them, and its close step
 * writes the end tag once they are done.
 */
#include "controls/dom/html_writer.h"

#include <vector>

namespace dom {

// Copies unescaped runs whole: for "a&b", i = 1 flushes "a", the entity follows, plain becomes 2,
// and the last flush writes "b".
void AppendEscaped(std::string& out, std::u16string_view text, bool attribute) {
  std::size_t plain = 0;
  auto flush = [&](std::size_t upto) {
    // Runs break only at characters that are not surrogates, so a surrogate pair is never split
    // before conversion.
    if (upto > plain) out += ToUtf8(text.substr(plain, upto - plain));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* rep = nullptr;
    switch (text[i]) {
      case u'&': rep = "&amp;"; break;
      case u'\u00A0': rep = "&nbsp;"; break;
      case u'"': rep = attribute ? "&quot;" : nullptr; break;
      case u'<': rep = attribute ? nullptr : "&lt;"; break;
      case u'>': rep = attribute ? nullptr : "&gt;"; break;
      default: break;
    }
    if (rep == nullptr) continue;
    flush(i);
    out += rep;
    plain = i + 1;
  }
  flush(text.size());
}

namespace {

void WriteDoctype(std::string& out, const Node& n) {
  // The doctype node keeps "name\0public\0system" (see html_parser.cpp).
  const std::u16string& d = n.data();
  const std::size_t a = d.find(u'\0');
  // Without both separators only the name is written. For "html\0\0s", a is 4 and b is 5, so the
  // public part is empty and SYSTEM "s" follows.
  const std::size_t b = a == std::u16string::npos ? a : d.find(u'\0', a + 1);
  out += "<!DOCTYPE ";
  out += ToUtf8(d.substr(0, a));
  if (a != std::u16string::npos && b != std::u16string::npos) {
    const std::u16string pub = d.substr(a + 1, b - a - 1);
    const std::u16string sys = d.substr(b + 1);
    if (!pub.empty()) {
      out += " PUBLIC \"" + ToUtf8(pub) + "\"";
      if (!sys.empty()) out += " \"" + ToUtf8(sys) + "\"";
    } else if (!sys.empty()) {
      out += " SYSTEM \"" + ToUtf8(sys) + "\"";
    }
  }
  out += ">";
}

void WriteStartTag(std::string& out, const Element& e) {
  out += '<';
  out += e.tag();
  for (const Attribute& a : e.attributes()) {
    out += ' ';
    out += a.name;
    out += "=\"";
    AppendEscaped(out, a.value, true);
    out += '"';
  }
  out += '>';
}

// Iterative, so that a page nested thousands deep does not exhaust the stack.
void Write(std::string& out, const Node& root, bool outer) {
  struct Frame {
    const Node* node;
    // Index of the next child to visit.
    std::size_t child;
  };
  std::vector<Frame> stack;
  auto open = [&](const Node& n) -> bool {  // true when the children follow
    switch (n.type()) {
      case NodeType::kText: {
        // The parent decides the escaping, even when the text node is itself the root.
        const Element* p = n.ParentElement();
        if (p != nullptr && IsRawTextElement(*p)) out += ToUtf8(n.data());
        else AppendEscaped(out, n.data(), false);
        return false;
      }
      case NodeType::kComment:
        out += "<!--" + ToUtf8(n.data()) + "-->";
        return false;
      case NodeType::kDoctype:
        WriteDoctype(out, n);
        return false;
      case NodeType::kDocument:
        return true;
      case NodeType::kElement: {
        const auto& e = static_cast<const Element&>(n);
        WriteStartTag(out, e);
        if (IsVoidElement(e)) return false;
        if ((e.Is("pre") || e.Is("listing") || e.Is("textarea")) && e.ChildCount() > 0 && e.Child(0)->IsText() &&
            !e.Child(0)->data().empty() && e.Child(0)->data()[0] == u'\n')
          out += '\n';
        return true;
      }
    }
    return false;
  };
  auto close = [&](const Node& n) {
    if (n.IsElement()) out += "</" + static_cast<const Element&>(n).tag() + ">";
  };
  if (outer) {
    if (!open(root)) return;
  }
  stack.push_back({&root, 0});
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.child < f.node->children().size()) {
      // The index must advance before the push below, which may reallocate the stack and leave f
      // dangling.
      const Node& c = *f.node->children()[f.child++];
      if (open(c)) stack.push_back({&c, 0});
    } else {
      const Node* done = f.node;
      stack.pop_back();
      // An empty stack means the root was just finished; its end tag is due only if open wrote its
      // start tag.
      if (!stack.empty() || outer) close(*done);
    }
  }
}

}  // namespace

std::string WriteHtml(const Node& node, bool outer) {
  std::string out;
  Write(out, node, outer && node.type() != NodeType::kDocument);
  return out;
}

}  // namespace dom

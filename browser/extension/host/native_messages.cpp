#include "browser/extension/host/native_messages.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <unordered_set>

namespace ketrel::pagehost {

namespace {

using nlohmann::json;

// Reads exactly `size` bytes; false when the input ends or fails first.
bool ReadFull(int fd, char* to, std::size_t size, std::size_t* got) {
  *got = 0;
  while (*got < size) {
    const ssize_t n = ::read(fd, to + *got, size - *got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    *got += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteFull(int fd, const char* from, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, from, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    from += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// How deep the arrays and objects of a JSON text nest, counted before the
// text is parsed.
std::size_t Nesting(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if ((c == ']' || c == '}') && depth > 0) --depth;
  }
  return deepest;
}

std::u16string Utf16(const std::string& s) { return dom::FromUtf8(s); }

}  // namespace

ReadStatus ParseMessage(std::string_view bytes, json* message) {
  // An element of the tree is two levels of arrays; a message wraps the
  // tree in an object or two.
  if (Nesting(bytes) > 2 * static_cast<std::size_t>(dom::kMaxNesting) + 8) return ReadStatus::kTooDeep;
  json parsed = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return ReadStatus::kNotJson;
  *message = std::move(parsed);
  return ReadStatus::kMessage;
}

ReadStatus ReadMessage(int fd, json* message) {
  std::uint32_t length = 0;
  std::size_t got = 0;
  if (!ReadFull(fd, reinterpret_cast<char*>(&length), sizeof length, &got))
    return got == 0 ? ReadStatus::kEnd : ReadStatus::kCut;
  if (length > kMaxIncoming) return ReadStatus::kTooLarge;
  std::string bytes(length, '\0');
  if (!ReadFull(fd, bytes.data(), length, &got)) return ReadStatus::kCut;
  return ParseMessage(bytes, message);
}

bool WriteMessage(int fd, const json& message) {
  const std::string text = message.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kMaxOutgoing) return false;
  const auto length = static_cast<std::uint32_t>(text.size());
  return WriteFull(fd, reinterpret_cast<const char*>(&length), sizeof length) && WriteFull(fd, text.data(), text.size());
}

PageTree::PageTree() : doc_(std::make_unique<dom::Document>()) {}

bool PageTree::Read(const json& tree, std::string* error) {
  doc_ = std::make_unique<dom::Document>();
  numbers_.clear();
  originals_.clear();
  auto fail = [&](const char* why) {
    *error = why;
    doc_ = std::make_unique<dom::Document>();
    numbers_.clear();
    originals_.clear();
    return false;
  };
  if (!tree.is_array() || tree.size() != 5) return fail("the page sent is not a page");
  std::unordered_map<std::int64_t, const dom::Node*> taken;
  std::size_t count = 0;
  // A node of the tree made in the document: numbered, and for an element
  // its content queued under it.
  struct Pending {
    const json* children;
    dom::Element* element;
    int depth;
  };
  std::vector<Pending> pending;
  std::unordered_set<std::string_view> names;
  bool tooManyAttributes = false;
  auto number = [&](const json& item, const dom::Node* node) -> bool {
    if (!item.is_number_integer()) return false;
    const std::int64_t n = item.get<std::int64_t>();
    if (n < 0 || !taken.emplace(n, node).second) return false;
    numbers_[node] = n;
    return true;
  };
  // Makes the node an item of the tree stands for, under `parent` (null:
  // the document). False for an item that is none.
  auto make = [&](const json& item, dom::Node& parent, int depth) -> bool {
    if (++count > kMaxNodes) return false;
    if (item.is_string()) {
      parent.AppendChild(doc_->CreateText(Utf16(item.get<std::string>())));
      return true;
    }
    if (!item.is_array() || item.empty()) return false;
    if (item.size() == 1) {
      dom::Node* other = parent.AppendChild(doc_->CreateComment(u""));
      return number(item[0], other);
    }
    if (item.size() != 5 || !item[1].is_string() || !item[2].is_string() || !item[3].is_array() || !item[4].is_array())
      return false;
    const std::string& tag = item[1].get_ref<const std::string&>();
    const std::string& ns = item[2].get_ref<const std::string&>();
    if (tag.empty() || tag.size() > 256 || (ns != "h" && ns != "s" && ns != "m")) return false;
    std::string name = tag;
    // HTML names are lower-case in the document, as the parser makes them.
    if (ns == "h")
      for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    auto element = doc_->CreateElement(name, ns == "s" ? dom::Namespace::kSvg : ns == "m" ? dom::Namespace::kMathMl
                                                                                         : dom::Namespace::kHtml);
    const json& attributes = item[3];
    if (attributes.size() % 2 != 0) return false;
    // As many attributes as a page read by the parser may give an element;
    // where there are many, the names seen are kept in a set rather than
    // searched for each.
    if (attributes.size() / 2 > static_cast<std::size_t>(dom::kMaxAttributes)) {
      tooManyAttributes = true;
      return false;
    }
    const bool many = attributes.size() > 32;
    if (many) names.clear();
    for (std::size_t i = 0; i < attributes.size(); i += 2) {
      if (!attributes[i].is_string() || !attributes[i + 1].is_string()) return false;
      const std::string& attribute = attributes[i].get_ref<const std::string&>();
      if (attribute.empty() || attribute.size() > 256) return false;
      if (many ? names.insert(attribute).second : !element->HasAttribute(attribute))
        element->attributes().push_back({attribute, Utf16(attributes[i + 1].get<std::string>())});
    }
    auto* raw = static_cast<dom::Element*>(parent.AppendChild(std::move(element)));
    if (!number(item[0], raw)) return false;
    pending.push_back({&item[4], raw, depth});
    return true;
  };
  auto refusal = [&] {
    return tooManyAttributes        ? "the page has an element with more than 256 attributes"
           : count > kMaxNodes      ? "the page is too large to be read"
                                    : "the page sent is not a page";
  };
  if (!make(tree, *doc_, 0)) return fail(refusal());
  while (!pending.empty()) {
    const Pending p = pending.back();
    pending.pop_back();
    if (p.depth >= dom::kMaxNesting) return fail("the page nests elements too deeply to be read");
    for (const json& c : *p.children)
      if (!make(c, *p.element, p.depth + 1)) return fail(refusal());
  }
  // What the tab holds now, to tell the edits from.
  for (const auto& [node, n] : numbers_) {
    (void)n;
    if (!node->IsElement()) continue;
    Original o;
    for (const auto& c : node->children()) {
      auto it = numbers_.find(c.get());
      o.children.push_back(it != numbers_.end() ? Child{it->second, {}} : Child{-1, c->data()});
    }
    o.attributes = static_cast<const dom::Element*>(node)->attributes();
    originals_.emplace(node, std::move(o));
  }
  return true;
}

json PageTree::Edits() const {
  json edits = json::array();
  // A node the host made has no number: it goes as a whole.
  std::function<json(const dom::Node&)> whole = [&](const dom::Node& n) -> json {
    if (auto number = numbers_.find(&n); number != numbers_.end()) return number->second;
    if (n.IsText()) return dom::ToUtf8(n.data());
    if (!n.IsElement()) return dom::ToUtf8(u"");
    const auto& e = static_cast<const dom::Element&>(n);
    json attributes = json::array();
    for (const dom::Attribute& a : e.attributes()) {
      attributes.push_back(a.name);
      attributes.push_back(dom::ToUtf8(a.value));
    }
    json children = json::array();
    for (const auto& c : e.children()) children.push_back(whole(*c));
    const char* ns = e.ns() == dom::Namespace::kSvg ? "s" : e.ns() == dom::Namespace::kMathMl ? "m" : "h";
    return json{{"tag", e.tag()}, {"ns", ns}, {"attributes", attributes}, {"children", children}};
  };
  std::unordered_map<std::string_view, const std::u16string*> was;
  std::unordered_set<std::string_view> now;
  std::vector<const dom::Node*> stack{doc_.get()};
  while (!stack.empty()) {
    const dom::Node* n = stack.back();
    stack.pop_back();
    for (auto it = n->children().rbegin(); it != n->children().rend(); ++it)
      if ((*it)->IsElement() && numbers_.count(it->get()) != 0) stack.push_back(it->get());
    auto o = originals_.find(n);
    if (o == originals_.end()) continue;
    const auto& e = static_cast<const dom::Element&>(*n);
    json edit{{"id", numbers_.at(n)}};
    // Its content, when it is no longer the tab's.
    bool same = o->second.children.size() == n->children().size();
    for (std::size_t i = 0; same && i < n->children().size(); ++i) {
      const dom::Node* c = n->children()[i].get();
      const Child& was = o->second.children[i];
      auto number = numbers_.find(c);
      same = number != numbers_.end() ? was.number == number->second : was.number < 0 && c->IsText() && was.text == c->data();
    }
    if (!same) {
      json children = json::array();
      for (const auto& c : n->children()) {
        auto number = numbers_.find(c.get());
        children.push_back(number != numbers_.end() ? json(number->second) : whole(*c));
      }
      edit["children"] = std::move(children);
    }
    // Its attributes that changed, and those that went: each list looked
    // up by name in a map of the other, not searched for each attribute.
    json attributes = json::object();
    const std::vector<dom::Attribute>& before = o->second.attributes;
    const bool many = before.size() + e.attributes().size() > 32;
    if (many) {
      was.clear();
      now.clear();
      for (const dom::Attribute& b : before) was.emplace(b.name, &b.value);
      for (const dom::Attribute& a : e.attributes()) now.insert(a.name);
    }
    auto valueBefore = [&](const std::string& name) -> const std::u16string* {
      if (many) {
        auto it = was.find(name);
        return it != was.end() ? it->second : nullptr;
      }
      for (const dom::Attribute& b : before)
        if (b.name == name) return &b.value;
      return nullptr;
    };
    for (const dom::Attribute& a : e.attributes()) {
      const std::u16string* value = valueBefore(a.name);
      if (value == nullptr || *value != a.value) attributes[a.name] = dom::ToUtf8(a.value);
    }
    for (const dom::Attribute& b : before)
      if (many ? now.count(b.name) == 0 : !e.HasAttribute(b.name)) attributes[b.name] = nullptr;
    if (!attributes.empty()) edit["attributes"] = std::move(attributes);
    if (edit.size() > 1) edits.push_back(std::move(edit));
  }
  return edits;
}

std::vector<json> EditMessages(const json& edits) {
  const std::string text = edits.dump(-1, ' ', false, json::error_handler_t::replace);
  // Each part, written as a JSON string, grows at most six times (a control
  // character becomes \u00XX): parts of 128K bytes stay below the 1 MB a
  // browser takes. A part ends between characters, never inside one.
  constexpr std::size_t kPart = 128u << 10;
  std::vector<json> messages;
  std::size_t from = 0;
  do {
    std::size_t to = std::min(text.size(), from + kPart);
    while (to < text.size() && to > from && (static_cast<unsigned char>(text[to]) & 0xC0) == 0x80) --to;
    messages.push_back({{"type", "edits"}, {"part", text.substr(from, to - from)}, {"last", to >= text.size()}});
    from = to;
  } while (from < text.size());
  return messages;
}

}  // namespace ketrel::pagehost

#pragma once

// How the browser extension and its host program ketrel-page-host speak,
// and the page they speak about.
//
// Native messaging: each message is a 32-bit length in the machine's byte
// order and that many bytes of UTF-8 JSON, on the host's standard input
// (from the browser) and standard output (to it). The browser takes at most
// 1 MB in one message from a host; the host takes at most kMaxIncoming.
//
// The page comes as a tree read from the user's tab: an element is
//   [number, tag, namespace, attributes, children]
// (namespace "h" HTML, "s" SVG, "m" MathML; attributes a flat list name,
// value, name, value ...; children a list of these), a comment or another
// node that is not text is [number], and a text is a string. Numbers name
// the tab's nodes; texts have none. The host builds a dom::Document from it
// and, once the page is translated, answers with edits: for an element
// whose content changed, its new children (the tab's own nodes by number,
// new texts as strings), and for an element whose attributes changed, the
// new values (null for one removed). Nothing in the tree is trusted: a tree
// that is not one, nests deeper than dom::kMaxNesting or is larger than the
// host takes is refused with a message.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/dom/dom.h"

namespace ketrel::pagehost {

// The largest message the host reads, and the most a host may write in one.
// A message is refused by its length, before any of it is read: its JSON
// takes some thirty times its size in memory once parsed, so 8 MB (the tree
// of a page far larger than most) keeps a request within about 300 MB.
inline constexpr std::uint32_t kMaxIncoming = 8u << 20;
inline constexpr std::size_t kMaxOutgoing = 1u << 20;
// The most nodes a page may bring.
inline constexpr std::size_t kMaxNodes = 4u << 20;

enum class ReadStatus {
  kMessage,   // a message was read
  kEnd,       // the input ended before a message began
  kTooLarge,  // its length is more than the host reads
  kCut,       // the input ended inside it
  kNotJson,   // its bytes are not one JSON object
  kTooDeep,   // it nests deeper than any page the host takes
};

// Reads one message from the file descriptor.
ReadStatus ReadMessage(int fd, nlohmann::json* message);
// The second half of ReadMessage: the message's bytes as a JSON object.
ReadStatus ParseMessage(std::string_view bytes, nlohmann::json* message);
// Writes one message; false when it is larger than a browser takes or the
// write failed.
bool WriteMessage(int fd, const nlohmann::json& message);

// The page of a request, as a document with the tab's node numbers.
class PageTree {
 public:
  PageTree();
  // Builds the document from the tree; false, with `error` saying why in
  // the user's words, for a tree that is not one or is too large.
  bool Read(const nlohmann::json& tree, std::string* error);
  dom::Document& document() { return *doc_; }
  // The edits that bring the tab's page to the document as it is now.
  nlohmann::json Edits() const;

 private:
  struct Child {
    std::int64_t number;   // a node of the tab; -1 for a text
    std::u16string text;
  };
  struct Original {
    std::vector<Child> children;
    std::vector<dom::Attribute> attributes;
  };
  std::unique_ptr<dom::Document> doc_;
  std::unordered_map<const dom::Node*, std::int64_t> numbers_;
  std::unordered_map<const dom::Node*, Original> originals_;
};

// The edits as messages a browser takes: the edits' JSON text in parts,
// each {"type": "edits", "part": text, "last": bool}.
std::vector<nlohmann::json> EditMessages(const nlohmann::json& edits);

}  // namespace ketrel::pagehost

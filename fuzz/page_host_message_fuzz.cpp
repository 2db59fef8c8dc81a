// The host of the browser extension over a message from the input's bytes:
// read as the browser would frame it, the page it carries built into a
// document, translated by a translator that capitalises, and the edits
// computed and cut into parts. The edits, applied to the page as the tab
// holds it, must give the host's document; every part must be one a
// browser takes.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "browser/extension/host/native_messages.h"
#include "controls/pagectl/page_control.h"
#include "controls/pagectl/testing/stub_translator.h"

namespace {

using nlohmann::json;

// The tab's page: its nodes by number (texts numbered below 0 here), as
// the extension applies the edits.
struct Tab {
  struct Node {
    bool text = false;
    bool element = false;
    std::string tag;
    std::string data;
    std::vector<std::int64_t> children;
  };
  std::map<std::int64_t, Node> nodes;
  std::int64_t texts = -1;

  std::int64_t Read(const json& item) {
    if (item.is_string()) {
      nodes[--texts] = Node{true, false, "", item.get<std::string>(), {}};
      return texts;
    }
    const std::int64_t id = item[0].get<std::int64_t>();
    Node n;
    if (item.size() == 5) {
      n.element = true;
      n.tag = item[1].get<std::string>();
      // HTML names are the document's in lower case.
      if (item[2] == "h")
        for (char& c : n.tag)
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      for (const json& c : item[4]) n.children.push_back(Read(c));
    }
    nodes[id] = n;
    return id;
  }
  std::int64_t Make(const json& c) {
    if (c.is_number_integer()) return c.get<std::int64_t>();
    if (c.is_string()) return Read(c);
    // An element the host made.
    Node n{false, true, c["tag"].get<std::string>(), "", {}};
    for (const json& k : c["children"]) n.children.push_back(Make(k));
    nodes[--texts] = n;
    return texts;
  }
  // The text of a subtree in document order, tags marked.
  void Flatten(std::int64_t id, std::string& out, int depth = 0) const {
    if (depth > 2000) std::abort();
    const Node& n = nodes.at(id);
    if (n.text) {
      out += n.data;
      return;
    }
    out += "<" + n.tag + ">";
    for (std::int64_t c : n.children) Flatten(c, out, depth + 1);
    out += "</>";
  }
};

void Flatten(const dom::Node& n, std::string& out) {
  if (n.IsText()) {
    out += dom::ToUtf8(n.data());
    return;
  }
  const std::string tag = n.IsElement() ? static_cast<const dom::Element&>(n).tag() : "";
  out += "<" + tag + ">";
  for (const auto& c : n.children()) Flatten(*c, out);
  out += "</>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  json message;
  const auto bytes = std::string_view(reinterpret_cast<const char*>(data), size);
  if (ketrel::pagehost::ParseMessage(bytes, &message) != ketrel::pagehost::ReadStatus::kMessage) return 0;
  auto page = message.find("page");
  if (page == message.end()) return 0;
  ketrel::pagehost::PageTree tree;
  std::string why;
  if (!tree.Read(*page, &why)) {
    if (why.empty() || tree.document().ChildCount() != 0) std::abort();
    return 0;
  }
  platform::HostLoop loop;
  ketrel::pagectl::PageControl control(loop);
  control.SetPieceSize(64);
  ketrel::pagectl::test_support::StubTranslator t;
  bool stopped = false;
  control.OnStop = [&] { stopped = true; };
  if (!control.TranslateFrame(&t, &tree.document(), nullptr)) std::abort();
  loop.Pump();
  if (!stopped) std::abort();
  const json edits = tree.Edits();
  // In parts a browser takes, which put together are the edits.
  std::string whole;
  for (const json& part : ketrel::pagehost::EditMessages(edits)) {
    if (part.dump().size() > ketrel::pagehost::kMaxOutgoing) std::abort();
    whole += part["part"].get<std::string>();
  }
  if (json::parse(whole) != edits) std::abort();
  // Applied to the tab's page, they give the host's document.
  Tab tab;
  const std::int64_t root = tab.Read(*page);
  for (const json& e : edits) {
    auto& n = tab.nodes.at(e["id"].get<std::int64_t>());
    if (e.contains("children")) {
      std::vector<std::int64_t> kids;
      for (const json& c : e["children"]) kids.push_back(tab.Make(c));
      tab.nodes.at(e["id"].get<std::int64_t>()).children = kids;
    }
    (void)n;
  }
  std::string mine, theirs;
  tab.Flatten(root, mine);
  Flatten(*tree.document().DocumentElement(), theirs);
  // (Comments and other nodes the host stands in for are empty on both
  // sides: only elements and texts are compared.)
  if (tree.document().DocumentElement() != nullptr && mine != theirs) std::abort();
  return 0;
}

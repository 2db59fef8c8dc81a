// The host's messages and the page they carry: framing in and out, the
// tree read into a document (and refused when it is none), and the edits
// that bring the user's page to its translation, checked by applying them
// to the page as the tab holds it.

#include "browser/extension/host/native_messages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "controls/pagectl/page_control.h"
#include "controls/pagectl/testing/stub_translator.h"

namespace {

using ketrel::pagehost::PageTree;
using ketrel::pagehost::ReadStatus;
using nlohmann::json;

// A pipe the test writes into and the reader reads from.
struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fd), 0); }
  ~Pipe() {
    if (fd[0] >= 0) close(fd[0]);
    if (fd[1] >= 0) close(fd[1]);
  }
  void Send(const std::string& bytes) { EXPECT_EQ(write(fd[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  void Frame(const std::string& body, std::uint32_t length) {
    Send(std::string(reinterpret_cast<const char*>(&length), sizeof length) + body);
  }
  void End() {
    close(fd[1]);
    fd[1] = -1;
  }
  int fd[2] = {-1, -1};
};

TEST(NativeMessagesTest, MessagesAreFramedAndEveryBadOneIsNamed) {
  Pipe p;
  p.Frame(R"({"type":"settings"})", 19);
  p.Frame("[1,2]", 5);
  p.Frame("{\"type\":", 8);
  p.Frame(std::string(3000, '[') + std::string(3000, ']'), 6000);
  p.Frame("", ketrel::pagehost::kMaxIncoming + 1);
  p.End();
  json m;
  EXPECT_EQ(ketrel::pagehost::ReadMessage(p.fd[0], &m), ReadStatus::kMessage);
  EXPECT_EQ(m["type"], "settings");
  EXPECT_EQ(ketrel::pagehost::ReadMessage(p.fd[0], &m), ReadStatus::kNotJson);
  EXPECT_EQ(ketrel::pagehost::ReadMessage(p.fd[0], &m), ReadStatus::kNotJson);
  EXPECT_EQ(ketrel::pagehost::ReadMessage(p.fd[0], &m), ReadStatus::kTooDeep);
  EXPECT_EQ(ketrel::pagehost::ReadMessage(p.fd[0], &m), ReadStatus::kTooLarge);

  Pipe cut;
  cut.Frame("{}", 10);
  cut.End();
  EXPECT_EQ(ketrel::pagehost::ReadMessage(cut.fd[0], &m), ReadStatus::kCut);
  Pipe end;
  end.End();
  EXPECT_EQ(ketrel::pagehost::ReadMessage(end.fd[0], &m), ReadStatus::kEnd);

  // Out: what a browser takes, and nothing larger.
  Pipe out;
  EXPECT_TRUE(ketrel::pagehost::WriteMessage(out.fd[1], json{{"type", "done"}}));
  EXPECT_FALSE(ketrel::pagehost::WriteMessage(out.fd[1], json{{"text", std::string(ketrel::pagehost::kMaxOutgoing, 'x')}}));
  out.End();
  EXPECT_EQ(ketrel::pagehost::ReadMessage(out.fd[0], &m), ReadStatus::kMessage);
  EXPECT_EQ(m["type"], "done");
  EXPECT_EQ(ketrel::pagehost::ReadMessage(out.fd[0], &m), ReadStatus::kEnd);
}

// The page as the extension reads it from a tab.
json Tree() {
  return json::parse(R"([0, "html", "h", [], [
      [1, "head", "h", [], [[2, "title", "h", [], ["The page"]]]],
      "\n",
      [3, "body", "h", ["class", "main"], [
        [4, "p", "h", ["id", "p1"], ["The ", [5, "b", "h", ["id", "b1"], ["big"]], " cat ", [6], "sleeps."]],
        [7, "pre", "h", [], ["$ make install"]],
        [8, "img", "h", ["alt", "a dog", "src", "d.png"], []],
        [9, "svg", "s", ["viewBox", "0 0 1 1"], [[10, "text", "s", [], ["Hi"]]]]
      ]]
    ]])");
}

TEST(NativeMessagesTest, ATreeIsReadIntoADocumentAndBadTreesAreRefused) {
  PageTree tree;
  std::string why;
  ASSERT_TRUE(tree.Read(Tree(), &why)) << why;
  EXPECT_EQ(tree.document().Html(),
            "<html><head><title>The page</title></head>\n<body class=\"main\"><p id=\"p1\">The <b id=\"b1\">big</b> cat "
            "<!---->sleeps.</p><pre>$ make install</pre><img alt=\"a dog\" src=\"d.png\"><svg viewBox=\"0 0 1 1\">"
            "<text>Hi</text></svg></body></html>");
  const char* const bad[] = {
      R"("text")",
      R"([0, "html", "h", [], "children"])",
      R"([0, "html", "x", [], []])",
      R"([0, "", "h", [], []])",
      R"([0, "html", "h", ["odd"], []])",
      R"([0, "html", "h", [1, 2], []])",
      R"([-1, "html", "h", [], []])",
      R"([0, "html", "h", [], [[0, "body", "h", [], []]]])",
      R"([0, "html", "h", [], [[1, "body", "h", [], [[1]]]]])",
      R"([0, "html", "h", [], [{"tag": "p"}]])",
      R"([0, "html", "h", [], [[1, "p", "h", [], [], "extra"]]])",
  };
  for (const char* t : bad) {
    PageTree b;
    EXPECT_FALSE(b.Read(json::parse(t), &why)) << t;
    EXPECT_FALSE(why.empty()) << t;
    EXPECT_EQ(b.document().ChildCount(), 0) << t;
  }
  // Nested deeper than a page may be.
  json deep = json::array({0, "span", "h", json::array(), json::array()});
  for (int i = 1; i < dom::kMaxNesting + 10; ++i) deep = json::array({i, "span", "h", json::array(), json::array({deep})});
  PageTree d;
  EXPECT_FALSE(d.Read(json::array({100000, "html", "h", json::array(), json::array({deep})}), &why));
  EXPECT_NE(why.find("deeply"), std::string::npos) << why;
  // As many attributes as the parser lets an element have, and one more,
  // which is refused by name; a name given twice is kept once, its first
  // value.
  auto withAttributes = [](int n) {
    json attributes = json::array({"a0", "first"});
    for (int i = 0; i < n; ++i) {
      attributes.push_back("a" + std::to_string(i));
      attributes.push_back("v");
    }
    return json::array({0, "html", "h", json::array(), json::array({json::array({1, "p", "h", attributes, json::array()})})});
  };
  PageTree limit;
  ASSERT_TRUE(limit.Read(withAttributes(dom::kMaxAttributes - 1), &why)) << why;
  const dom::Element* p = limit.document().DocumentElement()->ChildElements().at(0);
  EXPECT_EQ(p->attributes().size(), static_cast<std::size_t>(dom::kMaxAttributes - 1));
  EXPECT_EQ(dom::ToUtf8(p->GetAttribute("a0")), "first");
  PageTree over;
  EXPECT_FALSE(over.Read(withAttributes(dom::kMaxAttributes), &why));
  EXPECT_NE(why.find("more than 256 attributes"), std::string::npos) << why;
}

// The tab's page as a map of its nodes, with the edits applied as the
// extension applies them.
struct Tab {
  struct Node {
    std::string tag;  // "#text" for a text, "#other" for a comment
    std::string text;
    std::map<std::string, std::string> attributes;
    std::vector<int> children;
  };
  std::map<int, Node> nodes;
  int texts = -1;  // texts get numbers of their own here, below 0
  int root = 0;

  int Read(const json& item) {
    if (item.is_string()) {
      nodes[--texts] = Node{"#text", item.get<std::string>(), {}, {}};
      return texts;
    }
    const int id = item[0].get<int>();
    if (item.size() == 1) {
      nodes[id] = Node{"#other", "", {}, {}};
      return id;
    }
    Node n{item[1].get<std::string>(), "", {}, {}};
    for (std::size_t i = 0; i + 1 < item[3].size(); i += 2)
      n.attributes[item[3][i].get<std::string>()] = item[3][i + 1].get<std::string>();
    for (const json& c : item[4]) n.children.push_back(Read(c));
    nodes[id] = n;
    return id;
  }
  int Make(const json& c) {
    if (c.is_number()) return c.get<int>();
    return Read(c);
  }
  void Apply(const json& edits) {
    for (const json& e : edits) {
      Node& n = nodes.at(e["id"].get<int>());
      if (e.contains("attributes"))
        for (const auto& [name, value] : e["attributes"].items()) {
          if (value.is_null()) n.attributes.erase(name);
          else n.attributes[name] = value.get<std::string>();
        }
      if (e.contains("children")) {
        std::vector<int> kids;
        for (const json& c : e["children"]) kids.push_back(Make(c));
        n.children = kids;
      }
    }
  }
  // The page as HTML, as our writer writes it (enough for the pages here).
  std::string Html(int id) const {
    const Node& n = nodes.at(id);
    if (n.tag == "#text") {
      std::string out;
      for (char c : n.text) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
      return out;
    }
    if (n.tag == "#other") return "<!---->";
    std::string out = "<" + n.tag;
    for (const auto& [k, v] : n.attributes) out += " " + k + "=\"" + v + "\"";
    out += ">";
    if (n.tag == "img") return out;
    for (int c : n.children) out += Html(c);
    return out + "</" + n.tag + ">";
  }
};

// The same page as our writer writes the host's document, attributes in
// name order (the tab keeps no order of its own to compare).
std::string SortedHtml(const dom::Document& doc) {
  std::function<std::string(const dom::Node&)> write = [&](const dom::Node& n) -> std::string {
    if (n.IsText()) {
      std::string out;
      for (char c : dom::ToUtf8(n.data())) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
      return out;
    }
    if (!n.IsElement()) return "<!---->";
    const auto& e = static_cast<const dom::Element&>(n);
    std::map<std::string, std::string> attributes;
    for (const dom::Attribute& a : e.attributes()) attributes[a.name] = dom::ToUtf8(a.value);
    std::string out = "<" + e.tag();
    for (const auto& [k, v] : attributes) out += " " + k + "=\"" + v + "\"";
    out += ">";
    if (e.tag() == "img") return out;
    for (const auto& c : e.children()) out += write(*c);
    return out + "</" + e.tag() + ">";
  };
  return write(*doc.DocumentElement());
}

TEST(NativeMessagesTest, TheEditsBringTheTabsPageToTheTranslation) {
  PageTree tree;
  std::string why;
  ASSERT_TRUE(tree.Read(Tree(), &why)) << why;
  // Nothing changed: nothing to do.
  EXPECT_EQ(tree.Edits(), json::array());

  platform::HostLoop loop;
  ketrel::pagectl::PageControl control(loop);
  ketrel::pagectl::test_support::StubTranslator t;
  // The translation puts the bold word after the cat, with words between.
  t.script[u"The big cat sleeps."] = {u"THE CAT SLEEPS BIG.", {{0, 19}, {15, 3}}};
  bool stopped = false;
  control.OnStop = [&] { stopped = true; };
  ASSERT_TRUE(control.TranslateFrame(&t, &tree.document(), nullptr));
  while (!stopped && loop.Pump() > 0) {
  }
  const json edits = tree.Edits();
  ASSERT_FALSE(edits.empty());
  // Every edit names a node of the tab; the pre (code) and its text are
  // left alone.
  for (const json& e : edits) {
    EXPECT_NE(e["id"], 7) << e.dump();
    EXPECT_TRUE(e.contains("children") || e.contains("attributes")) << e.dump();
  }
  Tab tab;
  tab.Read(Tree());
  tab.Apply(edits);
  EXPECT_EQ(tab.Html(0), SortedHtml(tree.document()));
  EXPECT_NE(tab.Html(0).find("alt=\"A DOG\""), std::string::npos) << tab.Html(0);
  EXPECT_NE(tab.Html(0).find("<b id=\"b1\">BIG</b>"), std::string::npos) << tab.Html(0);

  // An image of many attributes, which are looked up by name rather than
  // searched for each: only the one translated is sent.
  json page = Tree();
  json& image = page[4][2][4][2];
  ASSERT_EQ(image[0], 8);
  for (int i = 0; i < 40; ++i) {
    image[3].push_back("data-x" + std::to_string(i));
    image[3].push_back("v");
  }
  PageTree wide;
  ASSERT_TRUE(wide.Read(page, &why)) << why;
  stopped = false;
  ASSERT_TRUE(control.TranslateFrame(&t, &wide.document(), nullptr));
  while (!stopped && loop.Pump() > 0) {
  }
  bool seen = false;
  for (const json& e : wide.Edits())
    if (e["id"] == 8) {
      seen = true;
      EXPECT_EQ(e["attributes"], json({{"alt", "A DOG"}})) << e.dump();
    }
  EXPECT_TRUE(seen);
}

TEST(NativeMessagesTest, EditsGoInPartsABrowserTakes) {
  // Long texts with characters of two, three and four bytes everywhere, so
  // the cuts between parts fall next to them.
  json edits = json::array();
  std::string text;
  for (int i = 0; i < 60000; ++i) text += i % 3 == 0 ? "кот" : i % 3 == 1 ? "\xE2\x82\xAC\"\\" : "\xF0\x9F\x98\x80\x01";
  for (int i = 0; i < 4; ++i) edits.push_back({{"id", i}, {"children", json::array({text})}});
  const std::vector<json> parts = ketrel::pagehost::EditMessages(edits);
  ASSERT_GT(parts.size(), 4u);
  std::string whole;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_LE(parts[i].dump().size(), ketrel::pagehost::kMaxOutgoing);
    EXPECT_EQ(parts[i]["last"], i + 1 == parts.size());
    whole += parts[i]["part"].get<std::string>();
  }
  EXPECT_EQ(json::parse(whole), edits);
  // No edits: one part all the same, so the tab knows the page is done.
  const std::vector<json> none = ketrel::pagehost::EditMessages(json::array());
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0]["part"], "[]");
  EXPECT_EQ(none[0]["last"], true);
}

}  // namespace

#include "dictionary/dic_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "dictionary/dic_entry_oracle.h"
#include "dictionary/dic_entry_text.h"

namespace {

using namespace zq::literals;
using namespace std::string_literals;

// The body cut into its parts by GetNextPart, each part from its part
// letter on, joined by '|'.
std::string Parts(const char* body, const char* language, char mode) {
  std::string out;
  const char* p = body;
  bool first = true;
  while (*p != '\0') {
    const char* next = GetNextPart(first ? p : p + 1, language, mode);
    if (!(first && next == p)) {
      if (!out.empty()) out += '|';
      out.append(p, next);
    }
    first = false;
    p = next;
  }
  return out;
}

struct LineCase {
  const char* language;
  const char* line;
  const char* inWord;
  const char* part;
  const char* attrView;
  const char* attr;
  const char* body;
  const char* srcRef;
  const char* srcWord;
  const char* parts;   // Parts(body, language, class letter)
  const char* merged;  // Merge after Split; null: the line itself
  const char* packed = nullptr;  // PackEntry of the body; null: the body itself
};

// Entry lines of every kind, into Russian and out of it.
const LineCase kLines[] = {
      // Into Russian: grammar, synonyms, reference and source word.
      {"ENRU", R"(cat*N[gram]кот;кошка\ref\\Cat)"_w1251, "cat", "N", "[gram]", "gram", "кот;кошка"_w1251, "ref",
       "Cat", "кот;кошка"_w1251, nullptr},
      // Class-tagged parts.
      {"ENRU", "state*Nсостояние;штатAгосударственный"_w1251, "state", "N", "", "", "состояние;штатAгосударственный"_w1251,
       "", "", "состояние;штат|Aгосударственный"_w1251, nullptr},
      // A verb pair, grammar with a Russian letter, a noun part, a source word.
      {"ENRU", R"(go*V[Xп]идти|пойти;ехатьNход\\Go)"_w1251, "go", "V", "[Xп]"_w1251, "Xп"_w1251,
       "идти|пойти;ехатьNход"_w1251, "", "Go", "идти|пойти;ехать|Nход"_w1251, nullptr},
      // A definition and a sense code.
      {"ENRU", "bank*N{река}берег;a1) отмель"_w1251, "bank", "N", "", "", "{река}берег;a1) отмель"_w1251, "", "",
       "{река}берег;a1) отмель"_w1251, nullptr, "{река}берег;a1)отмель"_w1251},
      // A subject label starts a part.
      {"ENRU", "bank*Nбанк;b) берег"_w1251, "bank", "N", "", "", "банк;b) берег"_w1251, "", "",
       "банк;|b) берег"_w1251, nullptr, "банк;b)берег"_w1251},
      // A label group and parenthesised text.
      {"ENRU", "spring*N{время года}весна;#Спринг#;(вода) источник"_w1251, "spring", "N", "", "",
       "{время года}весна;#Спринг#;(вода) источник"_w1251, "", "", "{время года}весна;|#Спринг|#;(вода) источник"_w1251,
       nullptr, "{время года}весна;#Спринг#;(вода)источник"_w1251},
      // Numbered meanings.
      {"ENRU", "run*V1. движение: бежать/2. дело: руководить"_w1251, "run", "V", "", "",
       "1. движение: бежать/2. дело: руководить"_w1251, "", "", "1. движение: бежать/2. дело: руководить"_w1251,
       nullptr},
      // Word combinations: per-word parts, and the words of a translation.
      {"ENRU", R"(look after*WVприсматривать Pза\\look after)"_w1251, "look after", "W", "", "",
       "Vприсматривать Pза"_w1251, "", "look after", "Vприсматривать| |Pза"_w1251, nullptr,
       "VприсматриватьPза"_w1251},
      {"ENRU", "turn off*wVвыключать свет"_w1251, "turn off", "w", "", "", "Vвыключать свет"_w1251, "", "",
       "Vвыключать| свет"_w1251, nullptr},
      // A context-variant entry keeps its '\' in the body.
      {"ENRU", R"(N<V>*$Vзаказывать\заказ\a)"_w1251, "N<V>", "$", "", "", R"(Vзаказывать\заказ\a)"_w1251, "", "",
       R"(Vзаказывать|\заказ|\|a)"_w1251, nullptr},
      {"ENRU", R"(N<V>*$Vtext\rep\a)", "N<V>", "$", "", "", R"(Vtext\rep\a)", "", "", R"(V|t|e|x|t|\|r|e|p|\|a)",
       nullptr},
      // A cross-reference.
      {"ENRU", "went*=go", "went", "=", "", "", "go", "", "", "g|o", nullptr},
      // A part tail before the attribute group, a headword holding '*'.
      {"ENRU", "table*Nx[gram]стол"_w1251, "table", "Nx", "[gram]", "gram", "стол"_w1251, "", "", "стол"_w1251,
       nullptr},
      {"ENRU", "a*b*V[g]текст"_w1251, "a*b", "V", "[g]", "g", "текст"_w1251, "", "", "текст"_w1251, nullptr},
      // The group opens within the first 8 characters only; a blank opens it too.
      {"ENRU", "word*N123456789[x]", "word", "N", "", "", "123456789[x]", "", "", "123456789[x]", nullptr},
      {"ENRU", "word*N [a]b", "word", "N", " [a]", " [a", "b", "", "", "b", nullptr},
      // A bracketed label in the body stays there.
      {"ENRU", "cat*N[gram]кот [уст.] мышь"_w1251, "cat", "N", "[gram]", "gram", "кот [уст.] мышь"_w1251, "", "",
       "кот [уст.] мышь"_w1251, nullptr, "кот[уст.]мышь"_w1251},
      // Out of Russian.
      {"RUEN", R"(дом*N[м]house;home\\Дом)"_w1251, "дом"_w1251, "N", "[м]"_w1251, "м"_w1251, "house;home", "",
       "Дом"_w1251, "house;home", nullptr},
      {"RUEN", "дом*Nhouse;homeVto house"_w1251, "дом"_w1251, "N", "", "", "house;homeVto house", "", "",
       "house;home|Vto house", nullptr},
      {"RUEN", "иметь в виду*Wmean/Vkeep in mind"_w1251, "иметь в виду"_w1251, "W", "", "", "mean/Vkeep in mind", "",
       "", "mean|/|Vkeep| in| mind", nullptr},
      {"RUDE", "дом*N[м]Haus;HeimVwohnen"_w1251, "дом"_w1251, "N", "[м]"_w1251, "м"_w1251, "Haus;HeimVwohnen", "", "",
       "Haus;|Heim|Vwohnen", nullptr},
      {"RUFR", R"(дом*Nmaison;foyer\\Дом)"_w1251, "дом"_w1251, "N", "", "", "maison;foyer", "", "Дом"_w1251,
       "maison;foyer", nullptr},
      {"DERU", "Haus*N[с]дом;здание"_w1251, "Haus", "N", "[с]"_w1251, "с"_w1251, "дом;здание"_w1251, "", "",
       "дом;здание"_w1251, nullptr},
      {"FRRU", R"(maison*Nдом;жилище\ref)"_w1251, "maison", "N", "", "", "дом;жилище"_w1251, "ref", "",
       "дом;жилище"_w1251, nullptr},
      // A one-language grammar dictionary.
      {"RU", "стол*N[м]"_w1251, "стол"_w1251, "N", "[м]"_w1251, "м"_w1251, "", "", "", "", nullptr},
      // References and source words.
      {"RUEN", R"(word*Ntext\ref\\src)", "word", "N", "", "", "text", "ref", "src", "text", nullptr},
      {"RUEN", R"(word*Ntext\\src)", "word", "N", "", "", "text", "", "src", "text", nullptr},
      {"RUEN", R"(w*Nab\)", "w", "N", "", "", "ab", "", "", "ab", R"(w*Nab)"},
      {"RUEN", R"(w*Nab\\)", "w", "N", "", "", "ab", R"(\)", "", "ab", nullptr},
      // A bare headword, a headword alone, an empty headword.
      {"ENRU", "word", "word", "", "", "", "", "", "", "", "word*"},
      {"ENRU", "word*", "word", "", "", "", "", "", "", "", nullptr},
      {"ENRU", "*Nкот"_w1251, "", "N", "", "", "кот"_w1251, "", "", "кот"_w1251, ""},
};

TEST(DicEntry, SplitCutsEveryKindOfLine) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(std::string(c.language) + " " + c.line);
    CDicEntry entry(c.language, 'c');
    entry.SetFullEntry(c.line);
    entry.Split();
    EXPECT_STREQ(entry.GetInWord(nullptr), c.inWord);
    char part[16] = {};
    EXPECT_EQ(entry.GetPart(part), c.part[0]);
    EXPECT_STREQ(part, c.part);
    EXPECT_STREQ(entry.GetAttrView(nullptr), c.attrView);
    EXPECT_STREQ(entry.GetAttr(nullptr), c.attr);
    EXPECT_STREQ(entry.GetEntry(), c.body);
    EXPECT_STREQ(entry.GetSrcRef(nullptr), c.srcRef);
    EXPECT_STREQ(entry.GetSrcWord(nullptr), *c.srcWord != '\0' ? c.srcWord : c.inWord);
    EXPECT_EQ(Parts(entry.GetEntry(), c.language, entry.PartLetter), c.parts);
    char packed[128];
    EXPECT_STREQ(entry.PackEntry(packed, sizeof packed), c.packed != nullptr ? c.packed : c.body);
    entry.Merge();
    EXPECT_STREQ(entry.GetFullEntry(nullptr), c.merged != nullptr ? c.merged : c.line);
  }
}

void ExpectRoundTrip(CDicEntry& entry, const std::string& line) {
  entry.SetFullEntry(line.c_str());
  entry.Split();
  entry.Merge();
  ASSERT_EQ(std::string(entry.GetFullEntry(nullptr)), zq_test::ExpectedMerge(line)) << line;
  // What Merge wrote splits into the same parts.
  const std::string in = entry.GetInWord(nullptr), part(entry.Part), view(entry.AttrView), body(entry.Entry),
                    ref(entry.SrcRef), src(entry.SrcWord);
  if (in.empty()) return;
  entry.Split();
  EXPECT_EQ(std::string(entry.GetInWord(nullptr)), in) << line;
  EXPECT_EQ(std::string(entry.Part), part) << line;
  EXPECT_EQ(std::string(entry.AttrView), view) << line;
  EXPECT_EQ(std::string(entry.Entry), body) << line;
  EXPECT_EQ(std::string(entry.SrcRef), ref) << line;
  EXPECT_EQ(std::string(entry.SrcWord), src) << line;
}

TEST(DicEntry, MergeAfterSplitGivesRandomLinesBack) {
  // Characters that mean something in an entry, and some that do not.
  const std::string alphabet = std::string("abNVWw$=*[]{} \\/;#1.:|()~&") + "кД"_w1251;
  std::mt19937 random(20240610);
  CDicEntry entry("ENRU", 'c');
  for (int i = 0; i < 5000; ++i) {
    std::string line(random() % 30, ' ');
    for (char& c : line) c = alphabet[random() % alphabet.size()];
    ExpectRoundTrip(entry, line);
  }
}

TEST(DicEntry, MergeAfterSplitGivesComposedLinesBack) {
  // Lines put together from realistic pieces, up to the longest entries.
  const std::string heads[] = {"cat", "look after", "a*b", "N<V>", "дом"_w1251, "x"};
  const std::string classes = "NVAWw$=#"s + static_cast<char>("Й"_c1251);
  const std::string tails[] = {"", "x", "mf"};
  const std::string attrs[] = {"", "[gram]", " [a]", "{d}[x]", "[Xп]"_w1251};
  const std::string pieces[] = {"кот"_w1251, ";",  "Vидти|пойти"_w1251, "{def}", "[уст.]"_w1251, "#id#",
                                           "1. метка: "_w1251, "a1) ", "Wbig cat/", "(вода)"_w1251, " ", "/"};
  const std::string ends[] = {"", "\\ref", "\\\\src", "\\ref\\\\src", "\\\\", "\\a\\"};
  std::mt19937 random(7);
  CDicEntry entry("ENRU", 'c');
  for (int i = 0; i < 3000; ++i) {
    std::string line = heads[random() % std::size(heads)] + "*" + classes[random() % classes.size()];
    line += tails[random() % std::size(tails)] + attrs[random() % std::size(attrs)];
    const std::size_t length = i % 100 == 0 ? 2040 : random() % 60;
    while (line.size() < length) line += pieces[random() % std::size(pieces)];
    line += ends[random() % std::size(ends)];
    ExpectRoundTrip(entry, line);
  }
}

TEST(DicEntry, BuildFromPartsAndMerge) {
  CDicEntry entry("ENRU", 'c');
  entry.Build("cat", 'N', "кот"_w1251, "");
  EXPECT_STREQ(entry.GetInWord(nullptr), "cat");
  EXPECT_STREQ(entry.GetSrcWord(nullptr), "cat");
  EXPECT_STREQ(entry.Part, "N");
  entry.Merge();
  EXPECT_STREQ(entry.GetFullEntry(nullptr), R"(cat*Nкот\\cat)"_w1251);

  // Null texts count as empty: the headword alone merges to nothing.
  entry.Build(nullptr, 'N', nullptr, nullptr);
  entry.Merge();
  EXPECT_STREQ(entry.GetFullEntry(nullptr), "");

  // Class letter 0: the text is a line, split.
  entry.Build(R"(cat*N[gram]кот\ref\\Cat)"_w1251, 0, "ignored", "ignored");
  EXPECT_STREQ(entry.GetInWord(nullptr), "cat");
  EXPECT_STREQ(entry.GetSrcRef(nullptr), "ref");
  EXPECT_STREQ(entry.GetEntry(), "кот"_w1251);
}

TEST(DicEntry, BuildReadsTextsTheEntryHandedOut) {
  CDicEntry entry("ENRU", 'c');
  entry.SetFullEntry(R"(cat*N[gram]кот\ref\\Cat)"_w1251);
  entry.Split();
  entry.Build(entry.GetInWord(nullptr), 'V', entry.GetEntry(), entry.GetSrcRef(nullptr));
  entry.Merge();
  EXPECT_STREQ(entry.GetFullEntry(nullptr), R"(cat*Vкот\ref\\cat)"_w1251);
  // A line taken from the entry itself, and a body from within its own body.
  entry.SetFullEntry(entry.GetFullEntry(nullptr) + 1);
  EXPECT_STREQ(entry.GetFullEntry(nullptr), R"(at*Vкот\ref\\cat)"_w1251);
  entry.SetEntry(entry.GetEntry() + 1);
  EXPECT_STREQ(entry.GetEntry(), "от"_w1251);
}

TEST(DicEntry, CodeAndDecodeGiveTheLineBack) {
  CDicEntry entry("ENRU", 'c');
  const char* line = R"(cat*N[gram]кот/[уст.]мышь\ref\\Cat)"_w1251;
  char out[64];
  EXPECT_STREQ(entry.Code(line, out), line);
  EXPECT_STREQ(out, line);
  EXPECT_STREQ(entry.Decode(line, nullptr), line);
  EXPECT_EQ(entry.Decoding, 0);
  std::memset(out, '#', sizeof out);
  EXPECT_STREQ(entry.Decode(line, out, 8), line);
  EXPECT_STREQ(out, "cat*N[g");
  EXPECT_STREQ(entry.GetAttrView(nullptr), "[gram]");
}

// A bracketed label in the body never takes the place of the attribute
// group that the line has (or does not have): the line comes back whole.
TEST(DicEntry, BodyBracketsNeverReplaceTheAttribute) {
  CDicEntry entry("ENRU", 'c');
  const char* withAttr = "cat*N[gram]кот/[уст.]мышь"_w1251;
  entry.Build(withAttr, 0, nullptr, nullptr);
  EXPECT_STREQ(entry.GetAttrView(nullptr), "[gram]");
  EXPECT_STREQ(entry.GetAttr(nullptr), "gram");
  entry.Merge();
  EXPECT_STREQ(entry.GetFullEntry(nullptr), withAttr);

  // No attribute group at the head: the body's label is no attribute
  // either.
  const char* withoutAttr = "cat*Nкотеночек/[уст.]мышь"_w1251;
  entry.Build(withoutAttr, 0, nullptr, nullptr);
  EXPECT_STREQ(entry.GetAttrView(nullptr), "");
  entry.Merge();
  EXPECT_STREQ(entry.GetFullEntry(nullptr), withoutAttr);

  // Built from parts, the body's leading group is the attribute, and the
  // line holds it once.
  entry.Build("cat", 'N', "[gram]кот"_w1251, "");
  EXPECT_STREQ(entry.GetAttrView(nullptr), "[gram]");
  EXPECT_STREQ(entry.GetAttr(nullptr), "gram");
  EXPECT_STREQ(entry.GetEntry(), "[gram]кот"_w1251);
  entry.Merge();
  EXPECT_STREQ(entry.GetFullEntry(nullptr), R"(cat*N[gram]кот\\cat)"_w1251);
  // A new body without the group: the group is written at the head.
  entry.SetEntry("кошка"_w1251);
  entry.Merge();
  EXPECT_STREQ(entry.GetFullEntry(nullptr), R"(cat*N[gram]кошка\\cat)"_w1251);
}

TEST(DicEntry, SizedGettersStayInTheirBuffers) {
  CDicEntry entry("ENRU", 'c');
  entry.SetFullEntry(R"(headword*Nx[grammar]translation\reference\\sourceword)");
  entry.Split();
  struct Getter {
    const char* name;
    const char* (*get)(CDicEntry*, char*, std::size_t);
    const char* whole;
  };
  const std::vector<Getter> getters = {
      {"InWord", [](CDicEntry* e, char* o, std::size_t n) { return DicEntryGetInWord(e, o, n); }, "headword"},
      {"SrcWord", [](CDicEntry* e, char* o, std::size_t n) { return DicEntryGetSrcWord(e, o, n); }, "sourceword"},
      {"SrcRef", [](CDicEntry* e, char* o, std::size_t n) { return DicEntryGetSrcRef(e, o, n); }, "reference"},
      {"AttrView", [](CDicEntry* e, char* o, std::size_t n) { return DicEntryGetAttrView(e, o, n); }, "[grammar]"},
      {"Attr", [](CDicEntry* e, char* o, std::size_t n) { return DicEntryGetAttr(e, o, n); }, "grammar"},
      {"FullEntry", [](CDicEntry* e, char* o, std::size_t n) { return e != nullptr ? e->GetFullEntry(o, n) : nullptr; },
       R"(headword*Nx[grammar]translation\reference\\sourceword)"},
  };
  for (const Getter& g : getters) {
    SCOPED_TRACE(g.name);
    char out[8];
    std::memset(out, '#', sizeof out);
    // The result is the whole text; the buffer holds what fits.
    EXPECT_STREQ(g.get(&entry, out, 5), g.whole);
    EXPECT_EQ(std::string(out), std::string(g.whole, 4));
    EXPECT_EQ(out[5], '#');
    EXPECT_STREQ(g.get(&entry, nullptr, 5), g.whole);
    // Size 0 writes nothing.
    std::memset(out, '#', sizeof out);
    EXPECT_STREQ(g.get(&entry, out, 0), g.whole);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(g.get(nullptr, out, sizeof out), nullptr);
  }
  char part[3];
  std::memset(part, '#', sizeof part);
  EXPECT_EQ(DicEntryGetPart(&entry, part, 2), 'N');
  EXPECT_STREQ(part, "N");
  EXPECT_EQ(DicEntryGetPart(nullptr, part, 2), 0);
}

TEST(DicEntry, GetEntryNeverWritesItsArgument) {
  CDicEntry entry("ENRU", 'c');
  entry.Build("cat", 'N', "кот"_w1251, "");
  char buffer[8] = "unused";
  EXPECT_STREQ(entry.GetEntry(buffer), "кот"_w1251);
  EXPECT_STREQ(buffer, "unused");
}

TEST(DicEntry, PackEntryPacksTheBody) {
  CDicEntry entry("ENRU", 'c');
  entry.Build("cat", 'N', "кот ; кошка Vx"_w1251, "");
  char out[32];
  EXPECT_EQ(entry.PackEntry(out), out);
  EXPECT_STREQ(out, "кот;кошкаVx"_w1251);
  EXPECT_STREQ(entry.PackEntry(nullptr), "кот;кошкаVx"_w1251);
  EXPECT_EQ(DicEntryPack(&entry, out, 4), nullptr);
  EXPECT_STREQ(out, "кот"_w1251);
  EXPECT_EQ(DicEntryPack(nullptr, out), nullptr);
  entry.SetEntry("");
  EXPECT_STREQ(entry.PackEntry(nullptr), "");
}

TEST(DicEntry, FlatFunctionsForwardAndRefuseANullEntry) {
  CDicEntry* entry = DicEntryOpen("cat", 'N', "[gram]кот"_w1251, "ref", "ENRU", 'c');
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->Language, "ENRU");
  EXPECT_EQ(entry->Kind, 'c');
  EXPECT_STREQ(DicEntryGetAttrView(entry, nullptr), "[gram]");
  char out[32];
  EXPECT_STREQ(DicEntryGetSrcRef(entry, out), "ref");
  EXPECT_STREQ(out, "ref");
  DicEntryBuild(entry, "dog*Vсобака"_w1251, 0, nullptr, nullptr);
  EXPECT_EQ(DicEntryGetPart(entry, out), 'V');
  DicEntryMerge(entry);
  EXPECT_STREQ(entry->GetFullEntry(nullptr), "dog*Vсобака"_w1251);
  entry->SetFullEntry("x*A");
  DicEntrySplit(entry);
  EXPECT_STREQ(DicEntryGetInWord(entry, out), "x");
  DicEntryClose(entry);

  DicEntryBuild(nullptr, "x", 'N', "", "");
  DicEntrySplit(nullptr);
  DicEntryMerge(nullptr);
  DicEntryClose(nullptr);
  EXPECT_EQ(DicEntryGetPart(nullptr, out), 0);
  EXPECT_EQ(DicEntryGetInWord(nullptr, out), nullptr);
  EXPECT_EQ(DicEntryGetSrcWord(nullptr, out), nullptr);
  EXPECT_EQ(DicEntryGetSrcRef(nullptr, out), nullptr);
  EXPECT_EQ(DicEntryGetAttrView(nullptr, out), nullptr);
  EXPECT_EQ(DicEntryGetAttr(nullptr, out), nullptr);
}

TEST(DicEntry, LanguageIsCutToItsField) {
  CDicEntry entry("ENRUXX", 'c');
  EXPECT_STREQ(entry.Language, "ENRU");
  CDicEntry none(nullptr, 'S');
  EXPECT_STREQ(none.Language, "");
}

// Every dictionary hit is split: once the entry's buffers are large enough,
// splitting and merging a line allocates nothing.
TEST(DicEntry, SplitAndMergeReuseTheEntryBuffers) {
  CDicEntry entry("ENRU", 'c');
  const char* line = R"(cat*N[gram]кот;кошка\ref\\Cat)"_w1251;
  entry.SetFullEntry(line);
  entry.Split();
  entry.Merge();
  const long before = zq_misc_heap_allocations();
  for (const char* again : {R"(dog*V[gr]пёс;псина\re\\Do)"_w1251, line}) {
    entry.SetFullEntry(again);
    entry.Split();
    entry.Merge();
    EXPECT_STREQ(entry.GetFullEntry(nullptr), again);
  }
  EXPECT_EQ(zq_misc_heap_allocations(), before);
}

}  // namespace

// Every hand-coded case of the French to Russian passes, one rule row at a
// time through the rule loop: a sentence of class letters with the fields
// the case tests, the class string after the row has run, and the fields it
// set. A second row of the same case shows the test that keeps it from
// acting where it matters.
//
// Fields are written "position:key[=value]", several separated by blanks:
// E4.28 (bit 28 of grammar word 4), S.16 (semantic bit), gb3=1 (grammar
// byte), mark=w, feat=^, entry=E, id=1, sub== (the bound mark), form=X,
// state=0, tran=... and pre=... (Windows-1251 after conversion, '_' for a
// blank); a check
// key with '!' in front (!E1.11) expects the bit clear.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/grammar_names.h"
#include "common/iconv_oracle.h"
#include "engine/frru/frru_parser.h"
#include "engine/frru/frru_tables.h"
#include "engine/rules/testing/parser_fixture.h"

using namespace zq::names;

namespace {

// The parser's class letters and translations are Windows-1251, one byte to a letter, while this
// source is UTF-8. "ЛN" is three bytes here and two after conversion, so Build makes two words of
// it and the positions in the class string match the words.
std::string Cp(const std::string& utf8) { return zq_test::CodePage::Get("CP1251").FromUtf8(utf8); }

// Each value picks a row array in Rows and a case handler in Row, and the two switches must pair
// them alike. kPost2 is the default of both, so a new table needs its own label in each or it runs
// as kPost2.
enum class Table { kSynt1, kSynt2, kCorr, kPre1, kPre3, kPre4, kPost1, kPost2 };

// A French to Russian parser that holds a hand-made sentence and runs one rule row on it. The
// order of calls is Build, which makes the words, Fields with set true, Row, then Fields with set
// false. Fields reaches the words by index, so Build must come first. The using-declarations make
// the parser's case handlers public here, so that Row can hand them to the rule loop.
class FrRu : public zq::testing::ParserOn<CFrRuParser> {
 public:
  using CFrRuParser::FrPostTran1Case;
  using CFrRuParser::FrPostTran2Case;
  using CFrRuParser::FrPreTran1Case;
  using CFrRuParser::FrPreTran3Case;
  using CFrRuParser::FrPreTran4Case;
  using CFrRuParser::FrSynt1Case;
  using CFrRuParser::FrSynt2Case;
  using CFrRuParser::FrSyntCorrCase;

  // A row is known here by its place in the array, counted from 0. Inserting or removing a row in
  // a table shifts those behind it, and the row numbers of the cases below must move with them.
  static std::span<const RuleRow> Rows(Table t) {
    switch (t) {
      case Table::kSynt1: return zq::frru::kSynt1Rows;
      case Table::kSynt2: return zq::frru::kSynt2Rows;
      case Table::kCorr: return zq::frru::kSyntCorrRows;
      case Table::kPre1: return zq::frru::kPreTran1Rows;
      case Table::kPre3: return zq::frru::kPreTran3Rows;
      case Table::kPre4: return zq::frru::kPreTran4Rows;
      case Table::kPost1: return zq::frru::kPostTran1Rows;
      default: return zq::frru::kPostTran2Rows;
    }
  }

  void Row(Table t, int r) {
    // The scan begins at word 0, the opening bound that Build appends. The flag throughLast is set
    // for the two tables of the first analysis and left off for the correction, pre-transfer and
    // post-transfer tables.
    const RuleScan scan{.start = 0, .throughLast = t == Table::kSynt1 || t == Table::kSynt2};
    // The span holds the one row under test, so no other row of the table can match first or
    // change the words afterwards. The index r must lie inside the table, since subspan does not
    // check it.
    RunRuleTable(Rows(t).subspan(static_cast<std::size_t>(r), 1), scan, [this, t](const RuleRow& row, RuleMatch& m) {
      switch (t) {
        case Table::kSynt1: return FrSynt1Case(row, m);
        case Table::kSynt2: return FrSynt2Case(row, m);
        case Table::kCorr: return FrSyntCorrCase(row, m);
        case Table::kPre1: return FrPreTran1Case(row, m);
        case Table::kPre3: return FrPreTran3Case(row, m);
        case Table::kPre4: return FrPreTran4Case(row, m);
        case Table::kPost1: return FrPostTran1Case(row, m);
        default: return FrPostTran2Case(row, m);
      }
    });
  }

  // Words of the classes (Windows-1251), texts by position when given.
  void Build(const std::string& classes, const std::vector<std::string>& texts) {
    // The opening bound takes position 0, so the first class letter is word 1, and "2:gb0=1" means
    // the second letter of the class string. Both bounds show as '*', which is why "Ne" is read
    // back as "*Ne*" when nothing changes.
    Append({'*', "<s>"})->subkind = zq::kSubBound;
    for (std::size_t i = 0; i < classes.size(); ++i) {
      // A text list may be shorter than the class string: "NAAV" with n, a1 and a2 names its last
      // word w4 after its position. Rules that look at the spelling need a real text, such as "de"
      // or "il", at the right place.
      const std::string text = i < texts.size() ? texts[i] : "w" + std::to_string(i + 1);
      // The entry class starts out equal to the class. A case that needs the two to differ sets
      // entry= itself, as the V with entry E in row 13 of the first pre-transfer table.
      Append({classes[i], text.c_str()})->entry_cls = classes[i];
    }
    Append({'*', "</s>"})->subkind = zq::kSubBound;
    RebuildSentence();
  }

  // Applies (set) or checks (!set) the fields.
  void Fields(const std::string& items, bool set, const std::string& where) {
    std::istringstream in(items);
    std::string item;
    // Items are split at blanks, which is why a value writes '_' for a blank of its own. An empty
    // string gives no items, so a case may leave its set or check fields empty.
    while (in >> item) {
      const std::size_t colon = item.find(':');
      // A failed ASSERT leaves this function only: the remaining items are skipped, but RunCase
      // goes on with its next step.
      ASSERT_NE(colon, std::string::npos) << item;
      // atoi stops at the colon, so "3:E4.19" gives 3. In a check the position counts the words
      // left after the row: when "XNNPV" becomes "*DV*", the item 2:gb2=3 looks at the V that was
      // word 5 before.
      in_word* w = words[std::atoi(item.c_str())];
      ASSERT_NE(w, nullptr) << where << ": " << item;
      std::string f = item.substr(colon + 1);
      // The '!' is taken off in a check only, and just the E and S branches use it. When setting,
      // it stays in the key and ends as an unknown field, so a bit can be set beforehand but not
      // cleared.
      const bool clear = !set && f[0] == '!';
      if (clear) f.erase(0, 1);
      // The split is at the first '=', so "sub==" gives the key sub and the value "=", and "feat="
      // gives an empty value.
      const std::size_t eq = f.find('=');
      const std::string key = f.substr(0, eq);
      std::string value = eq == std::string::npos ? "" : f.substr(eq + 1);
      for (char& c : value)
        if (c == '_') c = ' ';
      // Both readings of the value are made ready, and the key decides between them: gb3=1 means
      // the number 1, feat=1 the character '1'. An empty value gives 0 in both, so "feat=" checks
      // that the mark is not set.
      const auto num = static_cast<unsigned>(std::atoi(value.c_str()));
      const auto ch = static_cast<char>(value.empty() ? 0 : value[0]);
      const std::string what = where + ": " + item;
      // In E4.28 the digit after the E picks the grammar word and the number from the fourth
      // character on is the bit. The key "entry" does not land here, because its first letter is
      // small.
      if (key[0] == 'E') {
        const int k = key[1] - '0';
        const int b = std::atoi(key.c_str() + 3);
        if (set) w->src_gram.w[k] |= 1u << b;
        else EXPECT_EQ((w->src_gram.w[k] >> b) & 1u, clear ? 0u : 1u) << what;
      } else if (key.rfind("S.", 0) == 0) {
        const int b = std::atoi(key.c_str() + 2);
        if (set) w->sem.w |= 1u << b;
        else EXPECT_EQ((w->sem.w >> b) & 1u, clear ? 0u : 1u) << what;
      } else if (key.rfind("gb", 0) == 0) {
        // The index is the single digit after "gb", so gb8=1 stands for agr[8] = 1.
        if (set) w->agr[key[2] - '0'] = static_cast<unsigned char>(num);
        else EXPECT_EQ(w->agr[key[2] - '0'], num) << what;
      } else if (key == "mark" || key == "feat" || key == "entry" || key == "sub" || key == "form") {
        // These fields hold one byte, and the value's first byte is used. A Cyrillic mark such as
        // feat=П fits only because RunCase has converted the items to Windows-1251.
        char& field = key == "mark" ? w->mark : key == "feat" ? w->feat : key == "entry" ? w->entry_cls
                      : key == "sub" ? w->subkind : w->mark2;
        if (set) field = ch;
        else EXPECT_EQ(field, ch) << what;
      } else if (key == "id" || key == "state") {
        // The id is a short and the state a byte; the check widens both to unsigned to compare
        // them with num.
        if (set && key == "id") w->id = static_cast<short>(num);
        else if (set) w->state = static_cast<unsigned char>(num);
        else EXPECT_EQ(key == "id" ? static_cast<unsigned>(w->id) : w->state, num) << what;
      } else if (key == "tran") {
        // Setting fills the word's own buffer, while the check reads through the tran pointer and
        // so sees whatever text the word points to once the row has run.
        if (set) strncpy0(w->tran_buf, value.c_str(), kTranBufMax);
        else EXPECT_EQ(std::string(w->tran), value) << what;
      } else if (key == "pre") {
        // The prefix has no setting form: the comparison runs in either pass, so pre= belongs
        // among the check fields.
        EXPECT_EQ(std::string(w->prefix_tran), value) << what;
      } else {
        // An unknown key fails the test, so a misspelt field cannot pass unnoticed.
        FAIL() << "unknown field " << item;
      }
    }
  }
};

// One run of one row. Positions in set count the words of classes, those in check the words of
// after, which differ when the row removes or moves words.
struct Case {
  Table table;
  int row;
  const char* classes;  // UTF-8; Cyrillic letters are class letters too
  std::vector<std::string> texts;
  const char* set;    // fields before the row runs (UTF-8)
  const char* after;  // the class string after it, bounds included (UTF-8)
  const char* check;  // fields after it (UTF-8)
};

// Each case gets a parser of its own, so no word or field carries over to the next. The field
// checks run even when the class string is wrong, and may then look at another word than meant:
// read the class string failure first.
void RunCase(const Case& c, const std::string& name) {
  FrRu p;
  p.Build(Cp(c.classes), c.texts);
  p.Fields(Cp(c.set), true, name);
  p.Row(c.table, c.row);
  EXPECT_EQ(p.ClassString(), Cp(c.after)) << name << " (" << p.ViewTexts() << ")";
  p.Fields(Cp(c.check), false, name);
}

// ---- The first analysis, table 1 ----

TEST(FrRuCases, FirstAnalysisTable1) {
  // Cases of one row often differ in a single field, which shows what the row depends on. Row 51
  // turns "Ne" into "*NV*" when word 2 has feat=^ and gb2=3, and leaves "*Ne*" when the ^ is
  // missing. Row 6 likewise needs id=4 on the noun, and then the noun receives gb0=1 from the word
  // before it.
  const Case cases[] = {
      {Table::kSynt1, 51, "Ne", {}, "2:feat=^ 2:gb2=3", "*NV*", ""},
      {Table::kSynt1, 51, "Ne", {}, "2:gb2=3", "*Ne*", ""},
      {Table::kSynt1, 52, "e", {}, "1:gb2=3", "*V*", ""},
      {Table::kSynt1, 52, "e", {}, "1:gb2=3 1:gb0=1", "*e*", ""},
      {Table::kSynt1, 6, "ЛN", {}, "1:gb0=1 1:mark=w 2:mark=w 2:id=4", "*AN*", "2:gb0=1"},
      {Table::kSynt1, 6, "ЛN", {}, "1:gb0=1 1:mark=w 2:mark=w", "*ЛN*", "2:gb0=0"},
      {Table::kSynt1, 9, "DV", {}, "1:mark=w 2:mark=w 1:gb2=2", "*DV*", "2:gb2=2"},
      {Table::kSynt1, 24, "VТP", {}, "2:E2.7", "*VMP*", ""},
      {Table::kSynt1, 56, "TO", {"des"}, "1:E1.24", "*TO*", "1:feat=1 1:!E1.24"},
      {Table::kSynt1, 25, "ТV", {}, "", "*MV*", "2:E1.8"},
      {Table::kSynt1, 27, "RV", {}, "", "*MV*", "2:E1.8"},
      {Table::kSynt1, 27, "RV", {}, "2:gb2=1", "*RV*", "2:!E1.8"},
      {Table::kSynt1, 29, "APV", {"x", "de"}, "", "*AbV*", ""},
      {Table::kSynt1, 31, "NPNV", {"x", "de"}, "3:S.16 3:S.12", "*NAV*", ""},
      {Table::kSynt1, 32, "Pe", {}, "2:gb5=1", "*PN*", ""},
      {Table::kSynt1, 12, "PZ", {}, "", "*PN*", ""},
      {Table::kSynt1, 12, "PZ", {}, "1:E1.24", "*PZ*", ""},
      {Table::kSynt1, 13, "TU", {}, "2:E4.25", "*TN*", ""},
      {Table::kSynt1, 34, "Ne", {}, "2:feat=^ 2:E4.24 2:E1.30", "*NA*", "2:feat=1"},
      {Table::kSynt1, 34, "Ne", {}, "2:S.16 2:E4.24", "*NA*", "2:feat="},
      {Table::kSynt1, 35, "E", {}, "1:S.16", "*A*", ""},
      {Table::kSynt1, 35, "E", {}, "1:feat=^ 1:E4.25 1:E1.30", "*N*", "1:feat="},
      {Table::kSynt1, 36, "XN", {"a"}, "", "*PN*", ""},
      {Table::kSynt1, 36, "XN", {"a"}, "1:feat=^", "*XN*", ""},
      {Table::kSynt1, 45, "NEP", {}, "3:E4.19", "*NAP*", ""},
      {Table::kSynt1, 45, "NEP", {}, "3:E4.19 2:gb0=1", "*NEP*", ""},
      {Table::kSynt1, 53, "aN", {}, "2:S.14", "*aA*", ""},
      {Table::kSynt1, 73, "CeP", {}, "3:E4.19", "*CNP*", ""},
      {Table::kSynt1, 74, "NCN", {}, "1:S.24 1:S.15 3:S.24 3:S.15", "*N&N*", "1:feat=1 3:feat=1"},
      {Table::kSynt1, 75, "dN", {}, "1:E5.29 1:E4.26 1:E5.3", "*AN*", "1:!E4.26 1:!E5.3"},
      {Table::kSynt1, 76, "PPN", {}, "2:E1.24", "*PN*", ""},
      {Table::kSynt1, 67, "(O)", {}, "2:state=3", "*(#)*", "2:state=0"},
  };
  int i = 0;
  // The name carries the index in the list as well as the row, because several cases share a row
  // and the failing EXPECT lies in a helper that all of them use.
  for (const Case& c : cases) RunCase(c, "table 1 case " + std::to_string(i++) + ", rule " + std::to_string(c.row));
}

// ---- The first analysis, table 2 ----

TEST(FrRuCases, FirstAnalysisTable2) {
  // In row 12 the text alone can decide: with equal fields, "sera venu" ends with gb6=1 and "sera
  // mis" with gb8=1 and form F. Where words merge, as "YъE" into "*V*", the result is checked on
  // word 1.
  const Case cases[] = {
      {Table::kSynt2, 0, ",N,", {}, "2:E5.8", "*иNи*", ""},
      {Table::kSynt2, 6, "KMV", {"k", "m", "v"}, "", "*KVM*", ""},
      {Table::kSynt2, 1, "UU", {}, "2:S.0", "*UV*", ""},
      {Table::kSynt2, 11, "XNNPV", {"x", "en", "train", "de"}, "1:gb2=3 1:gb0=1", "*DV*", "2:gb2=3 2:gb0=1"},
      {Table::kSynt2, 13, "YE", {}, "1:gb2=1", "*V*", "1:gb2=1 1:gb1=1 1:gb3=1 1:entry=E 1:E1.26"},
      {Table::kSynt2, 15, "YъA", {}, "", "*XA*", ""},
      {Table::kSynt2, 14, "YъE", {}, "1:gb0=1 1:gb1=1", "*V*", "1:gb0=1 1:gb8=1 1:gb3=1 1:form=X 1:E1.11"},
      {Table::kSynt2, 14, "YъE", {}, "3:E4.19", "*V*", "1:feat=П 1:gb8=0"},
      {Table::kSynt2, 17, "RV", {"il"}, "2:E2.7 2:E4.26", "*f*", ""},
      {Table::kSynt2, 17, "RV", {"il"}, "2:E2.7", "*RV*", ""},
      {Table::kSynt2, 19, "RXAP", {"il"}, "3:E4.26", "*DP*", ""},
      {Table::kSynt2, 25, "NN", {}, "1:S.16 1:E1.24", "*AN*", ""},
      {Table::kSynt2, 26, "TNN", {}, "2:E1.24", "*TAN*", ""},
      {Table::kSynt2, 29, "NPNNV", {"x", "de"}, "4:E4.24", "*NPNAV*", "2:gb3=2 4:S.14 4:S.16"},
      {Table::kSynt2, 30, "NCA", {}, "1:E4.24", "*ACA*", ""},
      {Table::kSynt2, 31, "NAAV", {"n", "a1", "a2"}, "", "*NAAV*", ""},
      // Action 20 with the word after the participle deciding the form.
      // The future before a preposition: of a verb of être the reflexive
      // reading, of an act the short passive (будут отправлены на сервер).
      {Table::kSynt2, 12, "XEP", {"sera", "venu"}, "1:gb2=3 1:gb1=2", "*VP*", "1:gb6=1 1:gb3=1 1:E1.11"},
      {Table::kSynt2, 12, "XEP", {"sera", "mis"}, "1:gb2=3 1:gb1=2", "*VP*", "1:gb8=1 1:gb3=1 1:gb1=1 1:form=F 1:E1.11"},
      {Table::kSynt2, 12, "XE", {}, "2:E4.18", "*V*", "1:gb3=1 1:gb1=1 1:!E1.11"},
      {Table::kSynt2, 12, "XE", {}, "2:E5.6 2:E1.25", "*И*", "1:E1.11"},
      {Table::kSynt2, 12, "XE", {}, "1:gb1=1 2:E5.6", "*v*", "1:gb3=1"},
  };
  int i = 0;
  for (const Case& c : cases) RunCase(c, "table 2 case " + std::to_string(i++) + ", rule " + std::to_string(c.row));
}

// The class string of "NAAV" reads the same whether or not the two adjectives change places, so
// the list above cannot show the exchange. The texts can: a1 a2 must come out as a2 a1.
TEST(FrRuCases, FirstAnalysisTable2ExchangesTheAdjectives) {
  FrRu p;
  // Plain ASCII letters have the same bytes in Windows-1251, so these classes need no conversion.
  p.Build("NAAV", {"n", "a1", "a2"});
  p.Row(Table::kSynt2, 31);
  EXPECT_EQ(p.ViewTexts(), "<s> n a2 a1 w4 </s>");
}

// ---- The correction of questions ----

TEST(FrRuCases, CorrectionOfQuestions) {
  // Row 6 shows both outcomes for an auxiliary and its participle: "XE" with gb1=1 becomes a V
  // with gb8=1 and form X, while "XEP" with gb1=2 and E1.28 on the participle becomes a V with
  // gb6=1 and gb8 still 0.
  const Case cases[] = {
      {Table::kCorr, 2, "XNE", {"x", "n", "e"}, "", "*NXE*", ""},
      {Table::kCorr, 4, "XRd", {}, "", "*RXd*", ""},
      {Table::kCorr, 5, "XDN", {"x", "there"}, "", "*xN*", "1:gb6=16"},
      {Table::kCorr, 6, "XE", {}, "1:gb0=1 1:gb2=3 1:gb1=1", "*V*", "1:gb0=1 1:gb2=3 1:gb8=1 1:gb3=1 1:form=X"},
      {Table::kCorr, 6, "XEP", {}, "1:gb1=2 2:E1.28", "*VP*", "1:gb6=1 1:gb1=2 1:gb8=0"},
      {Table::kCorr, 7, "XV", {}, "1:gb1=1", "*V*", "1:gb1=1"},
      {Table::kCorr, 8, "YE", {}, "", "*V*", "1:gb1=1 1:gb3=1"},
      {Table::kCorr, 10, "Xd", {}, "", "*XA*", ""},
  };
  int i = 0;
  for (const Case& c : cases) RunCase(c, "correction case " + std::to_string(i++) + ", rule " + std::to_string(c.row));
}

// Row 9 drops the auxiliary x, moves the participle e before the noun n and makes it a V, so four
// words become three. It is tested by hand because the order of the texts matters as well as the
// classes.
TEST(FrRuCases, CorrectionMovesAParticipleBeforeItsNoun) {
  FrRu p;
  p.Build("VNXE", {"can", "n", "x", "e"});
  p.Row(Table::kCorr, 9);
  EXPECT_EQ(p.ViewTexts(), "<s> can e n </s>");
  EXPECT_EQ(p.ClassString(), "*VVN*");
  EXPECT_EQ(p.words[1]->agr[kAgrShort], 1);
  // The whole flags byte is compared, so a further bit set by the row would fail here too.
  EXPECT_EQ(p.words[1]->agr[kAgrFlags], 0x10);
  // Word 2 is now the moved participle, which was word 4 before the row ran.
  EXPECT_EQ(p.words[2]->agr[kAgrAspect], 1);
}

// ---- Pre-transfer ----

TEST(FrRuCases, PreTransferTables) {
  // Row 4 of the third table shows how one bit picks the outcome: "VPV" with E4.26 on the first
  // verb loses its preposition and becomes "*DV*", without it "*VbV*". In row 13 of the first
  // table, 3:entry=E checks that the participle turned into a V keeps its entry class, since Build
  // had already made it E.
  const Case cases[] = {
      {Table::kPre1, 0, "RГ", {}, "1:E2.7", "*Г*", ""},
      {Table::kPre1, 1, "SV", {}, "1:E2.7 2:E4.26", "*f*", ""},
      {Table::kPre1, 2, "IN", {}, "2:gb0=2 2:E1.3 2:E1.4", "*IN*", "2:gb0=1 2:!E1.3 2:!E1.4"},
      {Table::kPre1, 3, "VN", {}, "2:E4.26 2:S.4 2:S.20", "*VD*", ""},
      {Table::kPre1, 4, "CPV", {}, "2:E4.28", "*CV*", ""},
      // "le plus" before an adjective: its superlative (самый), the article
      // and "plus" gone; before an adverb the marked reading of "plus".
      {Table::kPre1, 9, "TDA", {"x", "plus"}, "", "*A*", "1:mark=a 1:gb1=2"},
      {Table::kPre1, 9, "TDD", {"x", "plus"}, "", "*aD*", "1:feat=1 2:E5.24"},
      {Table::kPre1, 12, "aAP", {"x", "x", "de"}, "", "*aAP*", "3:feat=1"},
      {Table::kPre1, 13, "V,E", {}, "1:entry=E", "*V,V*", "3:entry=E"},
      {Table::kPre1, 13, "V,E", {}, "", "*V,E*", ""},
      {Table::kPre1, 14, "RM", {}, "1:gb2=3 2:gb2=3", "*Rю*", ""},
      {Table::kPre1, 15, "юV", {}, "", "*V*", "1:feat=М"},
      {Table::kPre1, 17, "VPN", {}, "2:E1.24", "*VTN*", ""},
      {Table::kPre1, 17, "VPN", {}, "2:E1.24 2:mark=w", "*VPN*", ""},
      {Table::kPre1, 18, "OPT", {}, "2:E1.24", "*OT*", ""},
      {Table::kPre3, 4, "VPV", {}, "1:E4.26 1:E4.28 2:E4.28", "*DV*", "1:feat=б 2:gb1=1 2:gb3=1 2:E1.8"},
      {Table::kPre3, 4, "VPV", {}, "1:E4.28 2:E4.28", "*VbV*", "1:feat=б"},
      {Table::kPre3, 5, "VV", {}, "1:E4.26 1:E4.28 1:gb2=3", "*DV*", "2:gb1=2 2:gb2=3 2:E1.8"},
      {Table::kPre3, 5, "VV", {}, "1:E4.28 1:E4.29", "*VV*", "1:feat=б 2:gb3=1"},
      {Table::kPre3, 7, "pRV", {}, "1:E1.10", "*JRV*", "1:gb1=1"},
      {Table::kPre3, 8, "pV", {}, "1:E4.28", "*BV*", ""},
      {Table::kPre3, 8, "pV", {}, "", "*JV*", ""},
      {Table::kPre3, 10, "P,N", {}, "", "*P;N*", ""},
      {Table::kPre3, 25, "P,N,V", {}, "", "*P&N,V*", ""},
      {Table::kPre3, 25, "P,N,V", {}, "2:sub==", "*P,N,V*", ""},
      {Table::kPre4, 1, "PV", {}, "1:E4.28", "*bV*", ""},
      {Table::kPre4, 3, "KMV", {}, "", "*KVM*", ""},
      {Table::kPre4, 4, "TN", {}, "1:gb0=1 2:gb0=2 2:E1.3", "*TN*", "2:gb0=1 2:!E1.3"},
      {Table::kPre4, 9, "pN", {}, "1:gb4=8", "*PN*", ""},
      {Table::kPre4, 9, "pN", {}, "", "*pN*", ""},
      {Table::kPre4, 11, "PM", {}, "", "*PM*", "1:feat=М"},
      {Table::kPre4, 11, "PM", {}, "1:mark=w", "*PM*", "1:feat="},
      {Table::kPre4, 6, "TNPN&", {"x", "x", "de"}, "1:gb0=1", "*TNPN&*", "2:gb0=1"},
      {Table::kPre4, 7, "KMMV", {}, "", "*MMKV*", ""},
      {Table::kPre4, 8, "PN", {}, "1:S.4 2:S.4", "*PN*", "1:feat=Т"},
      {Table::kPre4, 13, "Pi", {}, "2:E1.24", "*PA*", ""},
      {Table::kPre4, 13, "Pi", {}, "", "*Pi*", ""},
      {Table::kPre4, 15, "AЙ", {}, "2:entry=N", "*AN*", "2:state=3"},
  };
  int i = 0;
  // Three tables share this list and the name gives only the row, which is not unique: row 4
  // occurs in each of them. The index tells which case failed.
  for (const Case& c : cases) RunCase(c, "pre-transfer case " + std::to_string(i++) + ", rule " + std::to_string(c.row));
}

// ---- Post-transfer ----

TEST(FrRuCases, PostTransferTables) {
  // Several rows look for a mark inside the translation. Row 17 of the second table gives feat=и
  // for "x;и)y", but leaves the mark empty for a plain "x" or when E4.18 is set. In row 14,
  // pre=не_ expects the blank after the particle too.
  const Case cases[] = {
      {Table::kPost1, 1, "RKY", {}, "1:E2.7", "*f*", ""},
      {Table::kPost1, 1, "RKY", {}, "3:gb1=1", "*rKx*", ""},
      {Table::kPost2, 1, "VP", {}, "1:S.21 2:S.21 2:S.6", "*VP*", "1:feat=к 2:feat=к"},
      {Table::kPost2, 2, "NV,V", {}, "2:gb3=1 2:gb2=3", "*NV,V*", "4:gb3=1 4:gb2=3"},
      {Table::kPost2, 11, "E", {}, "1:gb2=3", "*E*", "1:gb2=0 1:gb3=1 1:gb8=1 1:gb1=1"},
      {Table::kPost2, 3, "FP", {}, "1:tran=xи)y", "*FP*", "1:feat=и"},
      {Table::kPost2, 3, "FP", {}, "1:tran=xи)y 2:id=3", "*FP*", "1:feat="},
      {Table::kPost2, 4, "EP", {}, "1:E4.17 1:tran=и)y", "*EP*", "1:feat=и"},
      {Table::kPost2, 15, "eJ", {}, "1:E4.14 1:mark=w 1:tran=и)y", "*eJ*", "1:feat=и"},
      {Table::kPost2, 7, "UV", {}, "1:E4.28", "*UV*", "2:gb3=1"},
      {Table::kPost2, 5, "Rv", {}, "2:E5.6 2:E2.2 2:E2.0", "*Mv*", "1:gb4=5"},
      {Table::kPost2, 16, "VN", {}, "", "*VN*", "1:E1.8"},
      {Table::kPost2, 17, "V", {}, "1:tran=x;и)y", "*V*", "1:feat=и"},
      {Table::kPost2, 17, "V", {}, "1:tran=x", "*V*", "1:feat="},
      {Table::kPost2, 17, "V", {}, "1:tran=и)y 1:E4.18", "*V*", "1:feat="},
      {Table::kPost2, 20, "V,V", {}, "1:tran=и)y 3:gb8=1", "*V,V*", "1:feat=и"},
      {Table::kPost2, 10, "eN", {}, "", "*EN*", "1:gb8=0 1:entry=E"},
      {Table::kPost2, 10, "eV", {}, "", "*EV*", "1:gb8=1 1:gb3=1"},
      {Table::kPost2, 21, "JNV", {}, "1:gb1=1 1:E4.28", "*JNV*", "3:gb1=1 3:gb3=1"},
      {Table::kPost2, 22, "NVP", {}, "2:gb1=1", "*NVP*", "2:gb3=1"},
      {Table::kPost2, 22, "NVP", {}, "2:gb1=1 2:E1.11", "*NVP*", "2:gb3=0"},
      {Table::kPost2, 14, "JRГ", {}, "1:E4.7", "*JRГ*", "3:pre=не_"},
      {Table::kPost2, 12, "VsNV", {}, "1:E5.5", "*VsNV*", "2:tran=как 4:gb1=1"},
      {Table::kPost2, 12, "VsNV", {}, "1:E4.21 1:E5.3", "*VsNV*", "4:gb3=1 4:form=F"},
  };
  int i = 0;
  // Row 1 occurs in both post-transfer tables, so here too the index, not the row, identifies the
  // case.
  for (const Case& c : cases) RunCase(c, "post-transfer case " + std::to_string(i++) + ", rule " + std::to_string(c.row));
}

}  // namespace

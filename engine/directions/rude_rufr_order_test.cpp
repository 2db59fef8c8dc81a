// The cases of the German and French passes that insert, move and exchange
// words, each through the rule loop on a sentence of one word per class
// letter (named w1, w2, ...): the words in their new order, with the
// classes they end with.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/misc_heap.h"
#include "engine/directions/testing/rudefr_fixture.h"

using namespace zq::literals;
using namespace zq::fromru;
using zq::testing::kRuCls;
using zq::testing::RowOf;
using zq::testing::RuDeParserOn;
using zq::testing::RuFrParserOn;
using namespace zq::names;

namespace {

enum class Pass { kSynt, kPre, kPost };

struct OrderCase {
  const char* name;
  bool french;
  Pass pass;
  int table;
  std::span<const RuleRow> rows;
  int row;
  std::string classes;                     // one word per letter, Windows-1251
  std::function<void(in_word**)> setup;    // the words from 1 on; may be empty
  std::string texts;                       // the words afterwards, bounds left out
  std::string after;                       // their classes, bounds included
};

template <class P>
void Check(P& p, const OrderCase& c) {
  p.Classes(c.classes.c_str());
  if (c.setup) c.setup(p.words);
  switch (c.pass) {
    case Pass::kSynt: p.Synt(c.table, RowOf(c.rows, c.row)); break;
    case Pass::kPre: p.Pre(c.table, RowOf(c.rows, c.row)); break;
    case Pass::kPost: p.Post(c.table, RowOf(c.rows, c.row)); break;
  }
  p.RebuildSentence();
  std::string texts = p.ViewTexts();
  texts = texts.substr(4, texts.size() - 4 - 5);  // "<s> " ... " </s>"
  EXPECT_EQ(texts, c.texts);
  EXPECT_EQ(p.ClassString(), c.after);
}

const std::string kM = std::string(1, kRuCls<"м">);

const OrderCase kCases[] = {
    // German pre-transfer, the groups.
    {"de_pre2_UYDN", false, Pass::kPre, 2, zq::rude::kPreTran2Rows, 1, "UYDN", {}, "w1 w3 w2 w4", "*UDYN*"},
    {"de_pre2_no_comma_after_adverb", false, Pass::kPre, 2, zq::rude::kPreTran2Rows, 5, "DNV", {}, "w1 w2 w3", "*DNV*"},
    {"de_pre2_PyN", false, Pass::kPre, 2, zq::rude::kPreTran2Rows, 7, "PyN", {}, "w2 w3 w1", "*yNP*"},
    {"de_pre2_commas", false, Pass::kPre, 2, zq::rude::kPreTran2Rows, 8, "P,N,", {}, "w1 w2 w3 w4", "*P&N&*"},
    {"de_pre2_two_verbs", false, Pass::kPre, 2, zq::rude::kPreTran2Rows, 4, "VV", {}, "w1 w2", "*VV*"},
    // German post-transfer, the groups.
    {"de_post1_exchange", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 7, kM + "N", {}, "w2 w1", "*N" + kM + "*"},
    {"de_post1_XEP", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 18, "XEP", {}, "w1 w3 w2", "*XPE*"},
    {"de_post1_KUNV", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 20, "KUNV", {}, "w2 w3 w1 w4", "*UNKV*"},
    {"de_post1_VSBV", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 8, "VSBV", {}, "w1 w3 w4 w2", "*VBVM*"},
    {"de_post1_USV", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 9, "USV", {}, "w1 w3 w2", "*UVM*"},
    {"de_post1_BSKBV", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 10, "BSKBV", {}, "w3 w4 w5 w2", "*KBVM*"},
    {"de_post1_VPN", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 11, "VPN", {}, "w1 w3 w2", "*VNP*"},
    {"de_post1_EpNN", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 12, "EpNN", {}, "w4 w1 w2 w3", "*NEpN*"},
    {"de_post1_verb_first",
     false,
     Pass::kPost,
     1,
     zq::rude::kPostTran1Rows,
     13,
     kM + "VN",
     {},
     "w2 w3 w1",
     "*VN" + kM + "*"},
    {"de_post1_DXEN", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 14, "DXEN", {}, "w4 w2 w3 w1", "*NXED*"},
    {"de_post1_UVN", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 16, "UVN", {}, "w1 w3 w2", "*UNV*"},
    {"de_post1_modal_copy",
     false,
     Pass::kPost,
     1,
     zq::rude::kPostTran1Rows,
     15,
     "VBV,V",
     {},
     "w1 w2 w3 w4  w5",
     "*VBV,BV*"},
    {"de_post1_JRV", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 21, "JRV",
     [](in_word** w) { Set(w[1], ru::kFlagSmallW); }, "w1 w3 w2", "*JVR*"},
    {"de_post1_JRV_without_bit", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 21, "JRV", {}, "w1 w2 w3", "*JRV*"},
    // German post-transfer, the words.
    {"de_post2_KX", false, Pass::kPost, 2, zq::rude::kPostTran2Rows, 6, "KX", {}, "w2 w1", "*XK*"},
    {"de_post2_DXE", false, Pass::kPost, 2, zq::rude::kPostTran2Rows, 7, "DXE", {}, "w2 w1 w3", "*XDE*"},
    {"de_post2_Vs", false, Pass::kPost, 2, zq::rude::kPostTran2Rows, 12, "VsN",
     [](in_word** w) { Set(w[1], ru::kFlagSmallO); }, "w1 w3", "*VN*"},
    // German first analysis.
    {"de_synt1_JzN", false, Pass::kSynt, 1, zq::rude::kSynt1Rows, 33, "JzN;", {}, "w1 w3 w2 w4", "*JNV;*"},
    {"de_synt1_numeral_i", false, Pass::kSynt, 1, zq::rude::kSynt1Rows, 47, "HNN",
     [](in_word** w) { Set(w[2], sem::kNumber); }, "w1 w2 w3", "*HiN*"},
    // French pre-transfer.
    {"fr_pre2_etre", true, Pass::kPre, 2, zq::rufr::kPreTran2Rows, 3, "RA", {}, "w1  w2", "*RXA*"},
    {"fr_pre2_PyN", true, Pass::kPre, 2, zq::rufr::kPreTran2Rows, 8, "PyN", {}, "w2 w3 w1", "*yNP*"},
    {"fr_pre3_DV", true, Pass::kPre, 3, zq::rufr::kPreTran3Rows, 16, "DV", {}, "w2 w1", "*VD*"},
    // French post-transfer.
    {"fr_post2_AAAN", true, Pass::kPost, 2, zq::rufr::kPostTran2Rows, 3, "AAN", {}, "w2 w1 w3", "*AAN*"},
    {"fr_post2_RVM", true, Pass::kPost, 2, zq::rufr::kPostTran2Rows, 6, "RVM", {}, "w1 w3 w2", "*RMV*"},
    // French first analysis, the groups.
    {"fr_synt3_particle_place", true, Pass::kSynt, 3, zq::rufr::kSynt3Rows, 5, "PV", {}, "w1  w2", "*P;V*"},
    {"fr_synt3_XEN", true, Pass::kSynt, 3, zq::rufr::kSynt3Rows, 7, "XEN", {}, "w3 w1 w2", "*NXE*"},
    // A line that opens with a verb of no object has its subject after it
    // (Идёт загрузка); any other verb keeps the noun as its object
    // (Изменяет скорость трека: Modifie la vitesse de la piste).
    {"fr_synt3_VN_person", true, Pass::kSynt, 3, zq::rufr::kSynt3Rows, 8, "VN",
     [](in_word** w) {
       w[1]->agr[zq::kAgrPerson] = 3;
       w[1]->lemma = zq_misc_strdup("работать"_w1251);
     },
     "w2 w1", "*NV*"},
    {"fr_synt3_VN_person_object", true, Pass::kSynt, 3, zq::rufr::kSynt3Rows, 8, "VN",
     [](in_word** w) {
       w[1]->agr[zq::kAgrPerson] = 3;
       w[1]->lemma = zq_misc_strdup("изменять"_w1251);
     },
     "w1 w2", "*VN*"},
    {"fr_synt3_VN_no_person", true, Pass::kSynt, 3, zq::rufr::kSynt3Rows, 8, "VN", {}, "w1 w2", "*VN*"},
    {"fr_synt3_PVN", true, Pass::kSynt, 3, zq::rufr::kSynt3Rows, 9, "PVN",
     [](in_word** w) { Set(w[2], ru::kReflexive); }, "w3 w2 w1", "*NVP*"},
};

class MoveCase : public testing::TestWithParam<OrderCase> {};

TEST_P(MoveCase, LeavesTheWordsInTheirNewOrder) {
  const OrderCase& c = GetParam();
  if (c.french) {
    RuFrParserOn p;
    Check(p, c);
  } else {
    RuDeParserOn p;
    Check(p, c);
  }
}

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(GermanAndFrench, MoveCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace

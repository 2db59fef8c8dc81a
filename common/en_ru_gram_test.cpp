/*
 * Runs grammar texts and hand-set grammar bits through the readers and setters on real word
 * records, then checks the agreement bytes, the class, the paradigm and the returned position. A
 * large table covers the rows by class code from text to result. The smaller tests pin down single
 * rules, often by setting bits directly so that the text parser plays no part. The last ones cover
 * the appended translation and its buffer limit, and the helpers xv_syn and get_equ.
 */
#include "common/en_ru_gram.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "common/word_queue.h"

using namespace zq::literals;
using Agr10 = std::array<unsigned char, 10>;

namespace {

// A word record made as the engine makes one, released at the end.
struct Word {
  // Owned: the destructor releases the record, so a Word must stay uncopied; functions under test
  // get the bare pointer w.w.
  in_word* w;
  explicit Word(char cls, const char* text = nullptr) : w(enque_word(nullptr, cls, text)) {}
  ~Word() { zq_misc_free(free_wrd(w)); }
  in_word* operator->() const { return w; }
  // A copy of the ten bytes as an array, so that one comparison covers them together and a failure
  // prints both sides.
  Agr10 agr() const {
    Agr10 a;
    std::memcpy(a.data(), w->agr, a.size());
    return a;
  }
};

enum Reader { kEr, kRe };

// One entry text through a grammar reader: what it leaves in the record and
// where it stops.
struct ReadCase {
  const char* name;
  Reader reader;
  short mode;
  unsigned char code;  // part-of-speech code handed to the reader
  char cls;            // the word's class before the reading
  const char* src;     // the word's source text
  const char* text;    // the grammar text
  const char* rest;    // the text at the returned position
  // In order: number, tense, person, aspect, case, gender, verb flags, second case, passive, short
  // form. Values left out at the end of an initialiser are 0, so {1, 0, 3} also demands that the
  // other seven bytes stay untouched.
  Agr10 agr;
  // Given separately from cls because a reading can change the class, as plural nouns and the
  // codes 'h' and 'F' do.
  char cls_after;
  std::uint32_t paradigm;
};

TEST(GrammarReaders, TableOfEntryTexts) {
  const unsigned char kShortI = "Й"_c1251;
  const ReadCase cases[] = {
      // English grammar, then the Russian one after '|'.
      {"plural noun, Russian masculine", kEr, 3, 'N', 'N', "dogs", "[P|MS]", "", {1, 0, 3}, 'n', 0},
      {"mode 1 stops at the bar", kEr, 1, 'N', 'N', "dogs", "P|MS", "|MS", {1, 0, 3}, 'n', 0},
      {"Russian noun, backslash after the bracket", kEr, 0, 'N', 'N', "", "[MS@Р#12:3]\\rest"_w1251, "rest",
       {0, 0, 3, 0, 0, 1}, 'N', 12},
      {"backslash ends the grammar", kEr, 1, 'N', 'N', "cat", "MS\\кошка"_w1251, "кошка"_w1251,
       {0, 0, 3, 0, 0, 1}, 'N', 0},
      {"English verb: person and past", kEr, 1, 'V', 'V', "went", "3<", "", {0, 1, 3, 0, 8}, 'V', 0},
      {"plural verb", kEr, 1, 'V', 'V', "are", "P", "", {1, 0, 0, 0, 8}, 'V', 0},
      {"preposition 'of'", kEr, 1, 'P', 'P', "Of", "", "", {0, 0, 0, 1}, 'P', 0},
      {"preposition with a case", kEr, 1, 'P', 'P', "to", "[Д]"_w1251, "", {0, 0, 0, 0, 4}, 'P', 0},
      {"to have", kEr, 1, 'Y', 'Y', "have", "", "", {0, 0, 0, 0, 8}, 'Y', 0},
      {"z entry", kEr, 1, 'z', 'z', "are", "", "", {1, 0, 3, 0, 8}, 'z', 0},
      {"unknown capitalised", kEr, 1, kShortI, 'N', "Smith", "", "", {0, 0, 3, 0, 0, 1}, 'N', 0},
      {"h becomes a verb", kEr, 1, 'h', 'h', "had", "", "", {0, 1, 0, 0, 8}, 'V', 0},
      {"F becomes E", kEr, 1, 'F', 'F', "done", "", "", {0, 1, 0, 0, 8}, 'E', 0},
      {"a word of class G keeps its class", kEr, 1, 'F', 'G', "doing", "<", "", {0, 0, 0, 0, 8}, 'G', 0},
      {"Russian verb governing the genitive", kEr, 0, 'V', 'V', "", "[CР]"_w1251, "", {0, 0, 0, 0, 2, 0, 0, 2}, 'V', 0},
      {"Russian reflexive verb", kEr, 0, 'V', 'V', "", "[R]", "", {0, 0, 0, 0, 0, 0, 1}, 'V', 0},
      {"Russian verb, -V clears passive and aspect", kEr, 0, 'V', 'V', "", "[Ve-V]", "", {}, 'V', 0},
      {"Russian adjective, short form", kEr, 0, 'A', 'A', "", "[PH#5]", "", {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 'A', 5},
      {"other modes read nothing", kEr, 5, 'N', 'N', "", "\\abc", "abc", {}, 'N', 0},

      // Russian grammar, then the English one after '|'.
      {"Russian noun, English plural", kRe, 0, 'N', 'N', "", "[MS|P]", "", {0, 0, 3, 0, 0, 1}, 'N', 0},
      {"perfective verb", kRe, 2, 'V', 'V', "", "[e]", "", {0, 0, 0, 1, 8}, 'V', 0},
      {"second governed case", kRe, 0, 'V', 'V', "", "[C:Д]"_w1251, "", {0, 0, 0, 0, 8, 0, 0, 4}, 'V', 0},
      {"past plural verb", kRe, 0, 'E', 'E', "", "[P3<]", "", {1, 1, 3, 0, 8}, 'E', 0},
      {"y governs the genitive", kRe, 0, 'y', 'y', "", "", "", {0, 0, 0, 0, 2}, 'y', 0},
      {"preposition", kRe, 0, 'P', 'P', "", "[Р]"_w1251, "", {0, 0, 0, 0, 2}, 'P', 0},
      {"English noun, both genders", kRe, 1, 'N', 'N', "", "[MF]", "", {0, 0, 3}, 'N', 0},
      {"English plural noun", kRe, 1, 'N', 'N', "", "[P#3]", "", {1, 0, 3}, 'n', 3},
      {"other modes", kRe, 9, 'N', 'N', "", "abc", "abc", {}, 'N', 0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Word w(c.cls, c.src);
    // The setters compare `text` with "of" and "be", so the source word is put there directly.
    std::strcpy(w->text, c.src);
    const char* r = c.reader == kEr ? er_get_wgram(c.mode, c.text, w.w, c.code)
                                    : re_get_wgram(c.mode, c.text, w.w, c.code);
    ASSERT_NE(r, nullptr);
    // The range is checked as well as the content: an empty rest would equal any empty string,
    // even one outside the entry text.
    EXPECT_GE(r, c.text);
    EXPECT_LE(r, c.text + std::strlen(c.text));
    EXPECT_STREQ(r, c.rest);
    // For "3<" under 'V' the person gives 3, the past mark gives tense 1 and the verb tail adds
    // the default accusative 8, hence {0, 1, 3, 0, 8}.
    EXPECT_EQ(w.agr(), c.agr);
    EXPECT_EQ(w->cls, c.cls_after);
    EXPECT_EQ(w->paradigm, c.paradigm);
  }
}

TEST(GrammarReaders, WhereEachGrammarGoes) {
  {
    Word w('N');
    // One call in mode 3 fills both grammars. The negative checks below make sure that no bit
    // crosses the bar in either direction.
    er_get_wgram(3, "[P|MS%T]", w.w, 'N');
    EXPECT_TRUE(GrTest(w->src_gram, zq::kGrPlural));
    EXPECT_FALSE(GrTest(w->src_gram, zq::kGrMasculine));
    EXPECT_TRUE(GrTest(w->gram, zq::kGrMasculine));
    EXPECT_TRUE(GrTest(w->gram, zq::kGrSingular));
    EXPECT_FALSE(GrTest(w->gram, zq::kGrPlural));
    EXPECT_EQ(w->entry_cls2, 'N');
    EXPECT_EQ(w->gen_flag, 'N');
    EXPECT_EQ(w->sem.w, zq::kSemTime);
  }
  {
    Word w('N');
    er_get_wgram(1, "&x5MS", w.w, 'N');
    EXPECT_EQ(w->tran_mark, 'x');
    EXPECT_EQ(w->tran_mark2, '5');
    // Mode 1 must leave the code byte of the other grammar alone, so it keeps the 0 of a new
    // record.
    EXPECT_EQ(w->gen_flag, 0);
    EXPECT_EQ(w->entry_cls2, 'N');
  }
  {
    // &x without a digit leaves the second byte as it was.
    Word w('N');
    w->tran_mark2 = '7';
    er_get_wgram(0, "&yM", w.w, 'N');
    EXPECT_EQ(w->tran_mark, 'y');
    EXPECT_EQ(w->tran_mark2, '7');
    EXPECT_EQ(w->gen_flag, 'N');
  }
  {
    Word w('N');
    // The mirror image of the first block: here the first text belongs to `gram` and the one after
    // the bar to `src_gram`.
    re_get_wgram(0, "[MS|P]", w.w, 'N');
    EXPECT_TRUE(GrTest(w->gram, zq::kGrMasculine));
    EXPECT_TRUE(GrTest(w->src_gram, zq::kGrPlural));
    EXPECT_EQ(w->gen_flag, 'N');
    EXPECT_EQ(w->entry_cls2, 'N');
  }
  {
    // Readers add to what the record holds.
    Word w('A');
    er_get_wgram(1, "%A", w.w, 'A');
    // The second call must add its bit, not replace the first one.
    er_get_wgram(1, "%T", w.w, 'A');
    EXPECT_EQ(w->sem.w, zq::kSemAction | zq::kSemTime);
  }
}

TEST(GrammarReaders, BeSetsTheVerbMark) {
  Word w('X');
  // Capitals show that the comparison ignores letter case.
  std::strcpy(w->text, "BE");
  er_get_wgram(1, "", w.w, 'X');
  // The bit is written out as a pair because its name is local to the implementation; the two must
  // be kept in step.
  EXPECT_TRUE(GrTest(w->src_gram, zq::GramBit{2, 7}));
  Word other('X');
  // Begins with "be" but is longer, so a comparison of the prefix alone would fail here.
  std::strcpy(other->text, "bee");
  er_get_wgram(1, "", other.w, 'X');
  EXPECT_FALSE(GrTest(other->src_gram, zq::GramBit{2, 7}));
}

TEST(GrammarReaders, ConflictingReflexiveMarksOfAPerfectiveVerb) {
  Word w('V');
  // With the perfective mark present, er_set_rgram removes reflexive-only from the grammar before
  // it looks at it, so the flag is not set at all. The non-reflexive mark stays in the record.
  er_get_wgram(0, "[RXe]", w.w, 'V');
  EXPECT_FALSE(GrTest(w->gram, zq::kGrReflexiveOnly));
  EXPECT_TRUE(GrTest(w->gram, zq::kGrNonReflexiveOnly));
  EXPECT_EQ(w->agr[zq::kAgrFlags], 0);
  EXPECT_EQ(w->agr[zq::kAgrAspect], 1);

  // Without perfective aspect the verb stays reflexive.
  Word v('V');
  er_get_wgram(0, "[RX]", v.w, 'V');
  EXPECT_TRUE(GrTest(v->gram, zq::kGrReflexiveOnly));
  // No imperfective mark is present, so the non-reflexive mark does not clear the flag.
  EXPECT_EQ(v->agr[zq::kAgrFlags], 1);
}

TEST(GrammarReaders, GenderOfBothGenders) {
  Word e('N'), r('N');
  // Both gender masks lie in word 1 of the grammar. The assignment replaces that whole word, which
  // leaves no number mark, so the noun rows do not change number or class.
  e->src_gram.w[1] = r->src_gram.w[1] = zq::kGrMasculine.mask() | zq::kGrFeminine.mask();
  er_set_egram(e.w, 'N');
  re_set_egram(r.w, 'N', "");
  EXPECT_EQ(e->agr[zq::kAgrGender], 3);
  EXPECT_EQ(r->agr[zq::kAgrGender], 0);
}

TEST(GrammarReaders, VerbFlagsAreBits) {
  Word w('V');
  GRAMINFO g{};
  GrSet(g, zq::kGrReflexive);
  GrSet(g, zq::kGrImperative);
  er_set_vgram(w.w, &g);
  // The repeated call is the point: adding the flags would give 10 now, while setting bits keeps 1
  // | 4 = 5.
  er_set_vgram(w.w, &g);
  EXPECT_EQ(w->agr[zq::kAgrFlags], 5);
  GrSet(g, zq::kGrSubjunctive);
  re_set_vgram(w.w, &g);
  // The third flag joins the two from before: 5 | 2 = 7.
  EXPECT_EQ(w->agr[zq::kAgrFlags], 7);
}

TEST(GrammarReaders, VerbGrammarIntoAgreement) {
  GRAMINFO g{};
  GrSet(g, zq::kGrPlural);
  GrSet(g, zq::kGrSingular);
  GrSet(g, zq::kGrFeminine);
  GrPut(g, zq::kGrPerson, 2);
  GrSet(g, zq::kGrPast);
  GrSet(g, zq::kGrPassive);
  // er: number2 (plural wins), person only where unset, past only where unset.
  Word e('V');
  // Person and tense are preset to values that g would change, so the result shows which of them
  // er_set_vgram respects.
  e->agr[zq::kAgrPerson] = 1;
  e->agr[zq::kAgrTense] = 2;
  er_set_vgram(e.w, &g);
  // Tense 2 and person 1 are the preset values; number 1, gender 2 and passive 1 come from g.
  EXPECT_EQ(e.agr(), (Agr10{1, 2, 1, 0, 0, 2, 0, 0, 1, 0}));
  // re: both numbers give 2, number/gender/person only where unset, past always.
  Word r('V');
  r->agr[zq::kAgrGender] = 1;
  r->agr[zq::kAgrTense] = 2;
  re_set_vgram(r.w, &g);
  // Gender keeps its preset 1 although g is feminine. Person was 0 and takes 2, and the past mark
  // replaces tense 2 by 1.
  EXPECT_EQ(r.agr(), (Agr10{2, 1, 2, 0, 0, 1, 0, 0, 1, 0}));
}

TEST(GrammarReaders, RestOfTheEntryJoinsTheTranslation) {
  struct Case {
    // 4 and 5 lie on the two sides of the limit in re_set_egram, which appends only above 4.
    unsigned char state;
    const char* entry;
    const char* want;
  };
  const Case cases[] = {
      {5, "[#7]more", "tr1more"},
      {5, "[#7]2nd", "tr2nd"},
      {5, "[#7]", "tr"},
      {4, "[#7]more", "tr"},
      {5, "[#7]\\more", "tr1more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Word w('A');
    // Only the buffer is filled, so the test relies on `tran` of a new record pointing at it. With
    // a null `tran` the append would start at the front and give "1more".
    std::strcpy(w->tran_buf, "tr");
    w->state = c.state;
    re_get_wgram(1, c.entry, w.w, 'A');
    EXPECT_STREQ(w->tran, c.want);
    // Holds for the row with state 4 as well: the limit concerns the translation, not the grammar.
    EXPECT_EQ(w->paradigm, 7u);
  }
}

TEST(GrammarReaders, RestNeverRunsPastTheTranslationBuffer) {
  const std::string rest(400, 'r');
  const std::string entry = "[#1]" + rest;
  {
    Word w('A');
    // 250 characters leave four places below the limit of 254. The '1' takes the first, three of
    // the 400 letters follow and the others are cut.
    std::memset(w->tran_buf, 't', 250);
    w->tran_buf[250] = 0;
    w->state = 5;
    re_get_wgram(1, entry.c_str(), w.w, 'A');
    EXPECT_EQ(w->tran, w->tran_buf);
    EXPECT_EQ(std::strlen(w->tran), static_cast<size_t>(kTranBufMax));
    EXPECT_EQ(std::string(w->tran_buf + 250), "1rrr");
  }
  {
    // A full buffer takes nothing more.
    Word w('A');
    // The end of the text now lies on the terminator's place, so not even the '1' may be written.
    std::memset(w->tran_buf, 't', kTranBufMax);
    w->tran_buf[kTranBufMax] = 0;
    w->state = 5;
    re_get_wgram(1, entry.c_str(), w.w, 'A');
    EXPECT_EQ(std::strlen(w->tran_buf), static_cast<size_t>(kTranBufMax));
  }
  {
    // A translation held elsewhere is brought into the buffer, not extended
    // where it lies.
    char elsewhere[8] = "ext";
    Word w('A');
    // Points the word at storage it does not own. The array is declared before w and so outlives
    // the record.
    w->tran = elsewhere;
    w->state = 5;
    re_get_wgram(1, "[#1]more", w.w, 'A');
    EXPECT_EQ(w->tran, w->tran_buf);
    EXPECT_STREQ(w->tran, "ext1more");
    // Shows that the text was copied and that its old place was not written to.
    EXPECT_STREQ(elsewhere, "ext");
  }
  {
    // The view may start inside the buffer.
    Word w('A');
    std::strcpy(w->tran_buf, "lbl) word");
    w->tran = w->tran_buf + 5;
    w->state = 5;
    re_get_wgram(1, "[#1]x", w.w, 'A');
    // `tran` still points past the label, so the comparison starts at the fifth offset and covers
    // the old word with what was joined to it.
    EXPECT_STREQ(w->tran, "word1x");
  }
}

TEST(GrammarReaders, GrammarAfterAGeneratedWord) {
  struct Case {
    char cls;
    const char* text;
    const char* rest;
    Agr10 agr;
    char cls_after;
  };
  const Case cases[] = {
      {'P', "ВД rest"_w1251, " rest", {0, 0, 0, 0, 4}, 'P'},
      {'P', "ДИx"_w1251, "x", {}, 'P'},
      {'P', "ТПР"_w1251, "", {0, 0, 0, 0, 2}, 'P'},
      {'P', "ЖВ"_w1251, "ЖВ"_w1251, {}, 'P'},  // Ж is no case letter
      {'P', "[Т]x"_w1251, "x", {0, 0, 0, 0, 16}, 'P'},
      {'S', "xx", "xx", {0, 0, 3}, 'S'},
      {'n', "xx", "xx", {1}, 'N'},
      {'N', "ВД"_w1251, "ВД"_w1251, {}, 'N'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Word w(c.cls);
    // The row that starts with a bracket takes the other way, through er_get_wgram under class
    // 'P', and must give the case in the same byte.
    const char* r = er_get_rgram_gt(c.text, w.w);
    EXPECT_STREQ(r, c.rest);
    // In "ДИx" the first letter sets 4 and the second puts 0 back, so the bytes look untouched
    // although two letters were passed.
    EXPECT_EQ(w.agr(), c.agr);
    EXPECT_EQ(w->cls, c.cls_after);
  }
  {
    Word w('S');
    // The text is not consumed: only the person changes.
    EXPECT_STREQ(re_get_egram_gt("abc", w.w), "abc");
    EXPECT_EQ(w->agr[zq::kAgrPerson], 3);
  }
  {
    Word w('N');
    EXPECT_STREQ(re_get_egram_gt("[P]\\x", w.w), "x");
    // The class goes from 'N' to 'n' here, the reverse of what er_get_rgram_gt does with a plural.
    EXPECT_EQ(w->cls, 'n');
    EXPECT_EQ(w->agr[zq::kAgrNumber], 1);
  }
}

TEST(GrammarReaders, RussianCodesAboveTheAsciiRange) {
  {
    Word w("в"_c1251);
    w->src_gram.w[1] = zq::kGrPlural.mask() | zq::kGrPast.mask();
    GrPut(w->src_gram, zq::kGrPerson, 1);
    er_set_egram(w.w, "в"_c1251);
    // Plural, past and person 1 each give a 1. The case stays 0, as this row adds no default
    // accusative.
    EXPECT_EQ(w.agr(), (Agr10{1, 1, 1}));
  }
  {
    Word w('M');
    w->src_gram.w[1] = zq::kGrFeminine.mask() | zq::kGrSingular.mask();
    er_set_egram(w.w, static_cast<short>(static_cast<char>("м"_c1251)));  // a sign-extended code
    // The gender byte is written only if the code was cut to one byte and then read as 'M';
    // otherwise it would still be 0.
    EXPECT_EQ(w->agr[zq::kAgrGender], 2);
  }
  {
    Word w('A');
    GrSet(w->gram, zq::kGrShortForm);
    // Both form marks are set to show that full-form-only wins.
    GrSet(w->gram, zq::kGrFullFormOnly);
    GrPut(w->gram, zq::kGrParaNumber, 0);
    // A value the grammar does not contain, so that an overwrite would show.
    w->paradigm = 99;
    re_set_rgram(w.w, "н"_c1251);
    EXPECT_EQ(w->agr[zq::kAgrShort], 0);
    EXPECT_EQ(w->paradigm, 99u);  // paradigm number 0 is not taken over
  }
}

TEST(XvSyn, VerbCodes) {
  for (char c : std::string("EGVZegv")) EXPECT_EQ(xv_syn(c), 'V') << c;
  // 'F' and 'z' are included because other functions give them verb grammar, yet they must come
  // back unchanged.
  for (char c : std::string("zNAFXx#")) EXPECT_EQ(xv_syn(c), c) << c;
}

TEST(GetEqu, KeyOrFirstCandidate) {
  struct Case {
    const char* text;
    const char* key;
    int at;  // -1: null
  };
  const Case cases[] = {
      {"ab[C]d", "x", -1},
      {"ab[C]d", "d", 6},
      {"abc", "bc", 2},
      {"xyzQ", "k", 3},
      {"x{k}ykz", "kq", 5},
      {"a{B}b[C]c", "q", -1},
      {"abЖ"_w1251, "q", 2},
      {"a[bc", "q", -1},
      {"abc", "", -1},
      {"", "a", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.key);
    // In "x{k}ykz" the key "kq" does not occur, so the scan looks for 'k'. The one in braces is
    // skipped and the one at index 5 is found.
    const char* r = get_equ(c.text, c.key);
    if (c.at < 0) {
      EXPECT_EQ(r, nullptr);
    } else {
      // Compares addresses, since equal text at another position would not be the right answer.
      EXPECT_EQ(r, c.text + c.at);
    }
  }
  EXPECT_EQ(get_equ(nullptr, "a"), nullptr);
  EXPECT_EQ(get_equ("a", nullptr), nullptr);
}

}  // namespace

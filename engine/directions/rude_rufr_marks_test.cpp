// The cases of the German and French passes that set marks, grammar bits
// and grammar bytes, each through the rule loop on a sentence of one word
// per class letter: the case applies when its test holds and leaves the
// words alone when it does not.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "engine/directions/testing/rudefr_fixture.h"

using namespace zq::literals;
using namespace zq::fromru;
using zq::testing::kRuCls;
using zq::testing::RowOf;
using zq::testing::RuDeParserOn;
using zq::testing::RuFrParserOn;
using namespace zq::names;

namespace {

// Names the fixture method that Check calls for a case: Synt, Pre or Post.
enum class Pass { kSynt, kPre, kPost };

// One row of the table below: which language and pass to run, the sentence to run it on, how to
// prepare the words and what must be true afterwards. The table number goes to the pass as it is,
// while rows and row go through RowOf to pick the rule.
struct MarkCase {
  const char* name;
  bool french;
  Pass pass;
  int table;
  // A view and not a copy, so the rule table it points to must live as long as the cases do.
  std::span<const RuleRow> rows;
  int row;
  std::string classes;
  // May be left empty, as {} in the table, when the bare class letters are enough for the case.
  std::function<void(in_word**)> setup;              // the words from 1 on
  // The indexes here count the words after the rebuild, so they can differ from those in setup:
  // when PN becomes PTN, the noun moves from w[2] to w[3].
  std::function<bool(in_word**, const std::string&)> holds;  // the words and the class string afterwards
};

// Runs one case on a parser of either language. The order matters: Classes makes the words that
// setup then changes, the pass works on them, and RebuildSentence has to come before holds so that
// the word array and the class string show inserted and removed words.
template <class P>
void Check(P& p, const MarkCase& c) {
  p.Classes(c.classes.c_str());
  // Calling an empty std::function throws, so cases without a setup are passed over here.
  if (c.setup) c.setup(p.words);
  // There is no default branch: a new Pass value needs its own line here, or its cases would check
  // words that no pass has touched.
  switch (c.pass) {
    case Pass::kSynt: p.Synt(c.table, RowOf(c.rows, c.row)); break;
    case Pass::kPre: p.Pre(c.table, RowOf(c.rows, c.row)); break;
    case Pass::kPost: p.Post(c.table, RowOf(c.rows, c.row)); break;
  }
  p.RebuildSentence();
  // The class string is printed on failure, since holds gives back a bare bool that doesn't say
  // which part of its condition was missed.
  EXPECT_TRUE(c.holds(p.words, p.ClassString())) << p.ClassString();
}

// Gives the first byte of a literal as an unsigned value. It suits literals of one letter in a
// single-byte code page; further letters would be ignored.
unsigned char Cyr(const char* c) { return static_cast<unsigned char>(c[0]); }

// Each name starts with de or fr in step with the french flag, followed by the pass and its table
// number. Several cases come in pairs on the same row, one where the test holds and one where it
// doesn't, so a change to a rule should be read against both.
const MarkCase kCases[] = {
    // German pre-transfer, table 1.
    {"de_pre1_name_article", false, Pass::kPre, 1, zq::rude::kPreTran1Rows, 1, std::string("P") + kRuCls<"Й">,
     [](in_word** w) { Set(w[2], ru::kDefinite); },
     [](in_word** w, const std::string& c) {
       // The new article takes index 2 and pushes the name to index 3. The setup put kDefinite on
       // the name, so finding it at w[2] shows that the article received it. The next case leaves
       // the bit out and expects no article.
       return c == std::string("*PT") + kRuCls<"Й"> + "*" && Has(w[2], ru::kDefinite);
     }},
    {"de_pre1_no_name_article",
     false,
     Pass::kPre,
     1,
     zq::rude::kPreTran1Rows,
     1,
     std::string("P") + kRuCls<"Й">,
     {},
     [](in_word**, const std::string& c) { return c == std::string("*P") + kRuCls<"Й"> + "*"; }},
    {"de_pre1_place_noun", false, Pass::kPre, 1, zq::rude::kPreTran1Rows, 2, "PN",
     [](in_word** w) {
       // The case needs data on both sides: a letter in the preposition's grammar field and a
       // semantic flag on the noun. Besides the inserted T it expects the character '1', not the
       // number 1, in the preposition's feat.
       Put(w[1], ru::kPrepositionLetter, "ж"_c1251);
       Set(w[2], sem::kFlagSmallO);
     },
     [](in_word** w, const std::string& c) { return c == "*PTN*" && w[1]->feat == '1'; }},
    {"de_pre1_numeral_plural",
     false,
     Pass::kPre,
     1,
     zq::rude::kPreTran1Rows,
     3,
     "HN",
     {},
     [](in_word** w, const std::string&) { return w[2]->agr[kAgrNumber] == 1; }},
    {"de_pre1_numeral_uncountable", false, Pass::kPre, 1, zq::rude::kPreTran1Rows, 3, "HN",
     [](in_word** w) { Set(w[2], ru::kUncountable); },
     [](in_word** w, const std::string&) { return w[2]->agr[kAgrNumber] == 0; }},
    {"de_pre1_adjectives_joined", false, Pass::kPre, 1, zq::rude::kPreTran1Rows, 0, "ACA",
     [](in_word** w) { Set(w[1], ru::kSuperlative); },
     [](in_word** w, const std::string& c) {
       // No word is inserted, so w[3] is still the second adjective. It must have received the
       // superlative bit of the first one and a tense byte of 2, while the C between them now
       // reads as &.
       return c == "*A&A*" && Has(w[3], ru::kSuperlative) && w[3]->agr[kAgrTense] == 2;
     }},
    {"de_pre1_modal_person", false, Pass::kPre, 1, zq::rude::kPreTran1Rows, 4, "MV",
     [](in_word** w) {
       // Person and number are set on the modal alone, with values other than zero, so that
       // finding 2 and 1 on the verb shows they were copied.
       w[1]->agr[kAgrPerson] = 2;
       w[1]->agr[kAgrNumber] = 1;
     },
     [](in_word** w, const std::string& c) {
       // The modal itself changes class as well: M becomes R, and the verb stays V.
       return c == "*RV*" && w[2]->agr[kAgrPerson] == 2 && w[2]->agr[kAgrNumber] == 1;
     }},
    {"de_pre1_participle_name",
     false,
     Pass::kPre,
     1,
     zq::rude::kPreTran1Rows,
     6,
     std::string("E") + kRuCls<"Й">,
     {},
     [](in_word** w, const std::string&) { return std::string(w[2]->tran) == "von"; }},
    {"de_pre1_name_definite",
     false,
     Pass::kPre,
     1,
     zq::rude::kPreTran1Rows,
     8,
     std::string("N") + kRuCls<"Й">,
     {},
     [](in_word** w, const std::string&) { return Has(w[2], ru::kHasArticle) && Has(w[2], ru::kDefinite); }},
    {"de_pre1_coordinated", false, Pass::kPre, 1, zq::rude::kPreTran1Rows, 9, "NCN",
     [](in_word** w) { Set(w[1], ru::kNoArticle); },
     [](in_word** w, const std::string& c) {
       // The second noun takes over kNoArticle from the first. kHasArticle is a separate bit, so
       // it's checked too: a noun carrying both would contradict itself.
       return c == "*N&N*" && Has(w[3], ru::kNoArticle) && !Has(w[3], ru::kHasArticle);
     }},
    // German pre-transfer, table 3.
    {"de_pre3_adverb_object",
     false,
     Pass::kPre,
     3,
     zq::rude::kPreTran3Rows,
     1,
     "VDN",
     [](in_word** w) { w[1]->agr[kAgrPerson] = 3; },
     [](in_word** w, const std::string& c) { return c == "*VDTN*" && Has(w[3], ru::kIndefinite); }},
    // The article's kind follows the word after the noun, as the rule reads.
    {"de_pre3_adjective_object", false, Pass::kPre, 3, zq::rude::kPreTran3Rows, 2, "VAN",
     [](in_word** w) {
       // Person 3 is what makes the verb finite. With it, rows 1 and 2 insert an indefinite
       // article; the infinitive cases below leave the person unset and get a definite one. The
       // noun's own kDefinite doesn't change that here.
       w[1]->agr[kAgrPerson] = 3;
       Set(w[3], ru::kDefinite);
     },
     [](in_word** w, const std::string& c) { return c == "*VTAN*" && Has(w[2], ru::kIndefinite); }},
    // An infinitive's object is the known one: Er kann die Datei öffnen.
    {"de_pre3_infinitive_object", false, Pass::kPre, 3, zq::rude::kPreTran3Rows, 1, "VDN", {},
     [](in_word** w, const std::string& c) {
       // Definite and indefinite are two bits, so the case checks that one is set and the other
       // clear. The article stands right before the noun, at w[3], after the adverb.
       return c == "*VDTN*" && Has(w[3], ru::kDefinite) && !Has(w[3], ru::kIndefinite);
     }},
    {"de_pre3_infinitive_adjective_object", false, Pass::kPre, 3, zq::rude::kPreTran3Rows, 2, "VAN", {},
     [](in_word** w, const std::string& c) {
       // With an adjective in between, the article goes in front of the adjective, so it's found
       // at w[2] and not next to the noun.
       return c == "*VTAN*" && Has(w[2], ru::kDefinite) && !Has(w[2], ru::kIndefinite);
     }},
    {"de_pre3_plural_object_no_article", false, Pass::kPre, 3, zq::rude::kPreTran3Rows, 2, "VAN",
     [](in_word** w) { w[3]->agr[kAgrNumber] = 1; }, [](in_word**, const std::string& c) { return c == "*VAN*"; }},
    {"de_pre3_genitive_plural", false, Pass::kPre, 3, zq::rude::kPreTran3Rows, 6, "N",
     [](in_word** w) {
       // A number of 2 is neither singular (0) nor plural (1). The rule settles it to 1 for this
       // genitive noun and clears the case byte from 2 to 0.
       w[1]->agr[kAgrNumber] = 2;
       w[1]->agr[kAgrCase] = 2;
     },
     [](in_word** w, const std::string&) { return w[1]->agr[kAgrNumber] == 1 && w[1]->agr[kAgrCase] == 0; }},
    {"de_pre3_definite_after_verb", false, Pass::kPre, 3, zq::rude::kPreTran3Rows, 9, "VN",
     [](in_word** w) { Set(w[2], sem::kGeography); },
     [](in_word** w, const std::string& c) { return c == "*VTN*" && Has(w[2], ru::kDefinite); }},
    {"de_pre3_stoit", false, Pass::kPre, 3, zq::rude::kPreTran3Rows, 10, "VN",
     [](in_word** w) {
       // This case sets the verb's source text, written in the 1251 code page, together with a
       // place flag on the noun. The result lands on the verb, as 'p' in its feat.
       std::strcpy(w[1]->text, "стоит"_w1251);
       Set(w[2], sem::kPlace);
     },
     [](in_word** w, const std::string&) { return w[1]->feat == 'p'; }},
    {"de_pre3_vyhodit", false, Pass::kPre, 3, zq::rude::kPreTran3Rows, 11, "RV",
     [](in_word** w) {
       // The verb's text and the animate bit of the pronoun are set, and the result is read from
       // the pronoun. The expected letter is Cyrillic and lies above 127, so feat is cast to
       // unsigned char before the comparison; a signed char would be negative and not match.
       std::strcpy(w[2]->text, "выходить"_w1251);
       Set(w[1], ru::kAnimate);
     },
     [](in_word** w, const std::string&) { return static_cast<unsigned char>(w[1]->feat) == "А"_c1251; }},
    // German post-transfer.
    {"de_post1_subject_number", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 2, "NY",
     [](in_word** w) {
       // The pass follows w[1]->head after this lambda has returned, so the head must outlive it;
       // a local variable would leave a dangling pointer. Only the head carries number 1, which
       // shows that the verb's number comes from there and not from the noun itself.
       static in_word head{};
       head.cls = 'N';
       head.agr[kAgrNumber] = 1;
       w[1]->head = &head;
     },
     [](in_word** w, const std::string&) {
       // The result is taken first and the link cleared afterwards, so that the parser's word is
       // not left pointing at a static object that the parser doesn't own.
       const bool ok = w[2]->agr[kAgrPerson] == 3 && w[2]->agr[kAgrNumber] == 1;
       w[1]->head = nullptr;
       return ok;
     }},
    {"de_post1_participle_marks", false, Pass::kPost, 1, zq::rude::kPostTran1Rows, 17, "PVN",
     [](in_word** w) { w[2]->agr[kAgrCase] = 0x20; },
     [](in_word** w, const std::string&) { return Has(w[3], sem::kSubject) && w[2]->agr[kAgrCase] == 0; }},
    {"de_post2_article_adjective", false, Pass::kPost, 2, zq::rude::kPostTran2Rows, 1, "AN",
     [](in_word** w) { Set(w[1], ru::kSuperlative); }, [](in_word**, const std::string& c) { return c == "*TAN*"; }},
    {"de_post2_no_article_after_genitive_place", false, Pass::kPost, 2, zq::rude::kPostTran2Rows, 1, "PAN",
     [](in_word** w) {
       // In the case before, the superlative adjective gets an article in front of it. Here the
       // same adjective follows a preposition with aspect 1 and kDefinite, and the sentence must
       // stay as it was.
       w[1]->agr[kAgrAspect] = 1;
       Set(w[1], ru::kDefinite);
       Set(w[2], ru::kSuperlative);
     },
     [](in_word**, const std::string& c) { return c == "*PAN*"; }},
    // German first analysis.
    {"de_synt1_noun_as_adjective", false, Pass::kSynt, 1, zq::rude::kSynt1Rows, 48, "NN",
     [](in_word** w) {
       // The adjective reading is set on the second word, yet the A is expected in first place. It
       // must have case 8, which the setup gave to the first noun, and not the 2 of the second.
       w[2]->agr[kAgrCase] = 2;
       Set(w[2], ru::kAdjectiveReading);
       Set(w[1], sem::kWhole);
       w[1]->agr[kAgrCase] = 8;
     },
     [](in_word** w, const std::string& c) { return c == "*AN*" && w[1]->agr[kAgrCase] == 8; }},
    {"de_synt1_case_narrowed", false, Pass::kSynt, 1, zq::rude::kSynt1Rows, 83, "PN",
     [](in_word** w) {
       // The noun keeps the cases that both words allow: 2|8 is 10, 2|4 is 6, and 10 & 6 leaves 2.
       // Its open number 2 is settled to 1.
       w[1]->agr[kAgrCase] = 2 | 8;
       w[2]->agr[kAgrCase] = 2 | 4;
       w[2]->agr[kAgrNumber] = 2;
     },
     [](in_word** w, const std::string&) {
       // The preposition is not narrowed: its byte stays 10, and the same set must now stand in
       // its kCases field.
       return w[1]->agr[kAgrCase] == 10 && Get(w[1], ru::kCases) == 10 && w[2]->agr[kAgrCase] == 2 &&
              w[2]->agr[kAgrNumber] == 1;
     }},
    {"de_synt1_article_place",
     false,
     Pass::kSynt,
     1,
     zq::rude::kSynt1Rows,
     91,
     "XN",
     {},
     [](in_word** w, const std::string& c) { return c == "*XTN*" && Has(w[2], ru::kIndefinite); }},
    {"de_synt2_short_auxiliary", false, Pass::kSynt, 2, zq::rude::kSynt2Rows, 5, std::string(1, kRuCls<"Б">) + "XV",
     [](in_word** w) { w[2]->agr[kAgrTense] = 1; },
     [](in_word** w, const std::string& c) {
       // The auxiliary X is gone, so w[2] is the verb here, and its tense 1 has passed to the word
       // in front of it.
       return c == std::string("*") + kRuCls<"Б"> + "V*" && w[1]->agr[kAgrTense] == 1;
     }},
    {"de_synt1_adjective_mark", false, Pass::kSynt, 1, zq::rude::kSynt1Rows, 32, "N",
     [](in_word** w) {
       // The translation starts with "A. ", and tran is pointed at tran_buf by hand so that both
       // lead to the same text.
       std::strcpy(w[1]->tran_buf, "A. klein");
       w[1]->tran = w[1]->tran_buf;
       Set(w[1], ru::kCollectiveNoun);
     },
     [](in_word** w, const std::string& c) {
       // The class stays N; the mark shows up as two grammar bits, one for the adjective reading
       // and one that bars an article.
       return c == "*N*" && Has(w[1], ru::kAdjectiveReading) && Has(w[1], ru::kNoArticle);
     }},
    {"de_synt1_dash_after_number_kept",
     false,
     Pass::kSynt,
     1,
     zq::rude::kSynt1Rows,
     51,
     "N-H",
     {},
     [](in_word**, const std::string& c) { return c == "*N-H*"; }},
    {"de_synt1_dash_between_words",
     false,
     Pass::kSynt,
     1,
     zq::rude::kSynt1Rows,
     51,
     "N-N",
     {},
     [](in_word**, const std::string& c) { return c == "*N^N*"; }},
    {"de_synt1_prepositional_dropped", false, Pass::kSynt, 1, zq::rude::kSynt1Rows, 60, "NE",
     [](in_word** w) { w[2]->agr[kAgrCase] = 0x20 | 2; },
     [](in_word** w, const std::string&) { return w[2]->agr[kAgrCase] == (0x20 | 2); }},
    {"de_synt1_short_form_seen_at_once", false, Pass::kSynt, 1, zq::rude::kSynt1Rows, 63, "F",
     [](in_word** w) { std::strcpy(w[1]->tran_buf, "x"); },
     [](in_word**, const std::string& c) { return c == std::string("*") + kRuCls<"З"> + "*"; }},
    {"de_synt1_participle_as_adjective", false, Pass::kSynt, 1, zq::rude::kSynt1Rows, 85, "EN",
     [](in_word** w) {
       // Participle and noun start out apart: number 1 against the open 2, and a case of 2 on the
       // noun alone. The rule has to bring them together before it can read the participle as an
       // adjective.
       w[1]->agr[kAgrNumber] = 1;
       w[2]->agr[kAgrNumber] = 2;
       w[2]->agr[kAgrCase] = 2;
     },
     // The noun's number and case settled first, the participle then agrees
     // with it and reads as its adjective.
     [](in_word** w, const std::string& c) {
       // The former class survives in entry_cls, so the word reads as A but can still be told to
       // have come from E.
       return c == "*AN*" && w[2]->agr[kAgrNumber] == 1 && w[2]->agr[kAgrCase] == 0 && Has(w[2], ru::kPlural) &&
              w[1]->agr[kAgrNumber] == 1 && w[1]->entry_cls == 'E';
     }},
    // French first analysis, the cases of its own.
    {"fr_synt1_participle_pronoun_adjective", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 16, "PE",
     [](in_word** w) {
       // These two bits decide the outcome on row 16: with them the participle becomes O, and in
       // the next case, without them, it becomes A.
       Set(w[2], ru::kAdjectiveReading);
       Set(w[2], ru::kFlagX);
     },
     [](in_word**, const std::string& c) { return c == "*PO*"; }},
    {"fr_synt1_participle_adjective",
     true,
     Pass::kSynt,
     1,
     zq::rufr::kSynt1Rows,
     16,
     "PE",
     {},
     [](in_word**, const std::string& c) { return c == "*PA*"; }},
    {"fr_synt1_particle_noun",
     true,
     Pass::kSynt,
     1,
     zq::rufr::kSynt1Rows,
     22,
     "Kg",
     {},
     [](in_word** w, const std::string& c) { return c == "*PN*" && Has(w[2], ru::kNoArticle); }},
    {"fr_synt1_noun_of_noun", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 44, "NN",
     [](in_word** w) {
       // Here both bits sit on the first noun, which becomes the adjective in its place. The rule
       // also leaves 'i' in its feat and sets its aspect to 1.
       Set(w[1], ru::kAdjectiveReading);
       Set(w[1], ru::kFlagSmallI);
     },
     [](in_word** w, const std::string& c) { return c == "*AN*" && w[1]->feat == 'i' && w[1]->agr[kAgrAspect] == 1; }},
    {"fr_synt1_definite_adjective", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 48, "AN",
     [](in_word** w) { Set(w[1], ru::kHasArticle); },
     [](in_word** w, const std::string&) { return Has(w[2], ru::kHasArticle) && Has(w[2], ru::kDefinite); }},
    {"fr_synt1_members_keep_their_number", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 48, "AN",
     [](in_word** w) {
       // The adjective offers number 1 and the noun has 2. Since the adjective carries the mark
       // 'w', the noun must still have 2 afterwards.
       w[1]->mark = 'w';
       w[1]->agr[kAgrNumber] = 1;
       w[2]->agr[kAgrNumber] = 2;
     },
     [](in_word** w, const std::string&) { return w[2]->agr[kAgrNumber] == 2; }},
    {"fr_synt1_genitive_adjective", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 54, "NEN",
     [](in_word** w) {
       // Participle and following noun share the genitive, 2, so the participle is read as an
       // adjective; entry_cls keeps the E.
       w[2]->agr[kAgrCase] = 2;
       w[3]->agr[kAgrCase] = 2;
     },
     [](in_word** w, const std::string& c) { return c == "*NAN*" && w[2]->entry_cls == 'E'; }},
    {"fr_synt1_pronoun_verb",
     true,
     Pass::kSynt,
     1,
     zq::rufr::kSynt1Rows,
     34,
     "Rz",
     {},
     [](in_word**, const std::string& c) { return c == "*RV*"; }},
    {"fr_synt1_pronoun_verb_other_number", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 34, "Rz",
     [](in_word** w) { w[1]->agr[kAgrNumber] = 1; }, [](in_word**, const std::string& c) { return c == "*Rz*"; }},
    // French pre-transfer, the groups.
    {"fr_pre2_etre_before_predicate", true, Pass::kPre, 2, zq::rufr::kPreTran2Rows, 4, "NA",
     [](in_word** w) {
       // As in the German subject case, the head is static because the pass reads it after the
       // lambda ends. The next case runs the same row without a head and expects no inserted verb.
       static in_word head{};
       head.cls = 'N';
       w[1]->head = &head;
     },
     [](in_word** w, const std::string& c) {
       // The inserted X takes index 2 and must be in the third person; the predicate has moved to
       // index 3. The link is cleared after the result is taken.
       const bool ok = c == "*NXA*" && w[2]->agr[kAgrPerson] == 3;
       w[1]->head = nullptr;
       return ok;
     }},
    {"fr_pre2_no_etre_without_head",
     true,
     Pass::kPre,
     2,
     zq::rufr::kPreTran2Rows,
     4,
     "NA",
     {},
     [](in_word**, const std::string& c) { return c == "*NA*"; }},
    {"fr_pre2_commas",
     true,
     Pass::kPre,
     2,
     zq::rufr::kPreTran2Rows,
     9,
     "P,N,",
     {},
     [](in_word**, const std::string& c) { return c == "*P&N&*"; }},
    {"fr_pre1_name_definite",
     true,
     Pass::kPre,
     1,
     zq::rufr::kPreTran1Rows,
     12,
     std::string("N") + kRuCls<"Й">,
     {},
     [](in_word** w, const std::string&) { return Has(w[2], ru::kHasArticle) && Has(w[2], ru::kDefinite); }},
    // French pre-transfer.
    {"fr_pre1_case_agreement", true, Pass::kPre, 1, zq::rufr::kPreTran1Rows, 6, "BN",
     [](in_word** w) {
       // Both words hold the same case, 4, and with that agreement B is read as a preposition.
       w[1]->agr[kAgrCase] = 4;
       w[2]->agr[kAgrCase] = 4;
     },
     [](in_word**, const std::string& c) { return c == "*PN*"; }},
    {"fr_pre1_combination_preposition", true, Pass::kPre, 1, zq::rufr::kPreTran1Rows, 2,
     std::string(1, Cyr("п"_w1251)) + "P",
     [](in_word** w) {
       w[1]->mark = 'w';
       w[2]->mark = 'w';
     },
     [](in_word**, const std::string& c) { return c == "*PP*"; }},
    {"fr_pre1_object_article", true, Pass::kPre, 1, zq::rufr::kPreTran1Rows, 4, "VNN",
     [](in_word** w) {
       // The verb takes a dative object, and 4 is the dative. The first noun has it, so the second
       // is the plain object and gets an article word t in front.
       Set(w[1], ru::kDativeObject);
       w[1]->agr[kAgrCase] = 4;
       w[2]->agr[kAgrCase] = 4;
     },
     [](in_word**, const std::string& c) { return c == "*VNtN*"; }},
    {"fr_pre1_dative_preposition", true, Pass::kPre, 1, zq::rufr::kPreTran1Rows, 4, "VNN",
     [](in_word** w) {
       // Now the cases are the other way round: the first noun has 8 and the second has the dative
       // 4. The second therefore gets a preposition p, with "à" in the 1252 code page as its
       // translation.
       Set(w[1], ru::kDativeObject);
       w[1]->agr[kAgrCase] = 4;
       w[2]->agr[kAgrCase] = 8;
       w[3]->agr[kAgrCase] = 4;
     },
     [](in_word** w, const std::string& c) { return c == "*VNpN*" && std::string(w[3]->tran) == "à"_w1252; }},
    {"fr_pre1_agreeing_noun", true, Pass::kPre, 1, zq::rufr::kPreTran1Rows, 5, "ENN",
     [](in_word** w) {
       // The first word and the last noun share case 8, while the noun between them has 2. The
       // article word t goes in front of the noun that agrees.
       w[1]->agr[kAgrCase] = 8;
       w[2]->agr[kAgrCase] = 2;
       w[3]->agr[kAgrCase] = 8;
     },
     [](in_word**, const std::string& c) { return c == "*ENtN*"; }},
    {"fr_pre1_numeral_plural",
     true,
     Pass::kPre,
     1,
     zq::rufr::kPreTran1Rows,
     7,
     "IN",
     {},
     [](in_word** w, const std::string&) { return w[2]->agr[kAgrNumber] == 1; }},
    {"fr_pre1_definite_object",
     true,
     Pass::kPre,
     1,
     zq::rufr::kPreTran1Rows,
     11,
     "VN",
     {},
     [](in_word** w, const std::string&) { return Has(w[2], ru::kHasArticle) && Has(w[2], ru::kDefinite); }},
    {"fr_pre1_indefinite_object_kept", true, Pass::kPre, 1, zq::rufr::kPreTran1Rows, 11, "VN",
     [](in_word** w) { Set(w[2], ru::kIndefinite); },
     [](in_word** w, const std::string&) { return !Has(w[2], ru::kHasArticle); }},
    {"fr_pre1_coordinated", true, Pass::kPre, 1, zq::rufr::kPreTran1Rows, 14, "NCN",
     [](in_word** w) { Set(w[1], ru::kHasArticle); },
     [](in_word** w, const std::string& c) { return c == "*N&N*" && Has(w[3], ru::kHasArticle); }},
    // French pre-transfer, table 3.
    {"fr_pre3_place_marker", true, Pass::kPre, 3, zq::rufr::kPreTran3Rows, 2, "NPN",
     [](in_word** w) {
       // Three conditions are prepared, one on each word: a semantic flag, a preposition letter
       // and the prepositional case, 0x20. The outcome is 'd' in the preposition's feat.
       Set(w[1], sem::kCharacteristic);
       Put(w[2], ru::kPrepositionLetter, "ж"_c1251);
       w[3]->agr[kAgrCase] = 0x20;
     },
     [](in_word** w, const std::string&) { return w[2]->feat == 'd'; }},
    {"fr_pre3_article_before_genitive_place", true, Pass::kPre, 3, zq::rufr::kPreTran3Rows, 10, "NPN",
     [](in_word** w) { w[2]->agr[kAgrAspect] = 1; }, [](in_word**, const std::string& c) { return c == "*TNPN*"; }},
    {"fr_pre3_definite_place", true, Pass::kPre, 3, zq::rufr::kPreTran3Rows, 11, "VN",
     [](in_word** w) {
       Set(w[2], ru::kProperNoun);
       Set(w[2], sem::kLanguage);
     },
     [](in_word**, const std::string& c) { return c == "*VTN*"; }},
    {"fr_pre3_preposition_time", true, Pass::kPre, 3, zq::rufr::kPreTran3Rows, 12, "PN",
     [](in_word** w) {
       // Row 12 gives different letters for different pairs. Time on both words yields 't' and a
       // tense byte of 1 on the preposition.
       Set(w[1], sem::kTime);
       Set(w[2], sem::kTime);
     },
     [](in_word** w, const std::string&) { return w[1]->feat == 't' && w[1]->agr[kAgrTense] == 1; }},
    {"fr_pre3_preposition_letter", true, Pass::kPre, 3, zq::rufr::kPreTran3Rows, 12, "PN",
     [](in_word** w) {
       // The same row with a letter from the tgt field, not the ru one, and a noun of measure
       // yields a Cyrillic letter, again compared as unsigned char.
       Put(w[1], tgt::kPrepositionLetter, "з"_c1251);
       Set(w[2], sem::kMeasure);
     },
     [](in_word** w, const std::string&) { return static_cast<unsigned char>(w[1]->feat) == "М"_c1251; }},
    {"fr_pre3_reflexive_pronoun", true, Pass::kPre, 3, zq::rufr::kPreTran3Rows, 14, "SV",
     [](in_word** w) { Set(w[1], ru::kSubjectIt); }, [](in_word** w, const std::string&) { return w[1]->feat == 'v'; }},
    {"fr_pre3_article_definite",
     true,
     Pass::kPre,
     3,
     zq::rufr::kPreTran3Rows,
     15,
     "TL",
     {},
     [](in_word** w, const std::string&) { return Has(w[1], ru::kDefinite); }},
    // French post-transfer.
    {"fr_post1_question_mark",
     true,
     Pass::kPost,
     1,
     zq::rufr::kPostTran1Rows,
     2,
     "QXEN",
     {},
     [](in_word** w, const std::string&) { return Has(w[4], sem::kSubject); }},
    {"fr_post2_person_from_pronoun", true, Pass::kPost, 2, zq::rufr::kPostTran2Rows, 0, "RV",
     [](in_word** w) {
       // Both bytes are set on the pronoun alone, so finding 1 and 1 on the verb shows that they
       // were carried over.
       w[1]->agr[kAgrPerson] = 1;
       w[1]->agr[kAgrNumber] = 1;
     },
     [](in_word** w, const std::string&) { return w[2]->agr[kAgrPerson] == 1 && w[2]->agr[kAgrNumber] == 1; }},
    {"fr_post2_particle_verb", true, Pass::kPost, 2, zq::rufr::kPostTran2Rows, 5, "KV",
     [](in_word** w) { w[2]->agr[kAgrPerson] = 3; },
     [](in_word** w, const std::string&) { return Has(w[2], ru::kNegation); }},
    {"fr_post2_preposition_range", true, Pass::kPost, 2, zq::rufr::kPostTran2Rows, 1, "NP",
     [](in_word** w) {
       // The letters of noun and preposition match, so the number 2 from the noun's grammar is
       // written to feat on both words as the character '2', and the preposition is marked 'P'.
       Put(w[1], ru::kPrepositionLetter, "ф"_c1251);
       Put(w[1], ru::kPrepositionNumber, 2);
       Put(w[2], ru::kPrepositionLetter, "ф"_c1251);
     },
     [](in_word** w, const std::string&) { return w[1]->feat == '2' && w[2]->feat == '2' && w[2]->mark == 'P'; }},
    {"fr_post1_preposition_range", true, Pass::kPost, 1, zq::rufr::kPostTran1Rows, 1, "VP",
     [](in_word** w) {
       // The same letters and number as in the case above, but through row 1 of table 1 after a
       // verb: here neither the verb's feat nor the preposition's mark may change.
       Put(w[1], ru::kPrepositionLetter, "ф"_c1251);
       Put(w[1], ru::kPrepositionNumber, 2);
       Put(w[2], ru::kPrepositionLetter, "ф"_c1251);
     },
     [](in_word** w, const std::string&) { return w[1]->feat == 0 && w[2]->mark == 0; }},
    // French first analysis.
    {"fr_synt1_participle_pronoun", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 59, "QE",
     [](in_word** w) {
       // The question bit on the first word and the passive and short bytes on the participle turn
       // the participle into a short form in the third person.
       Set(w[1], ru::kQuestion);
       w[2]->agr[kAgrPassive] = 1;
       w[2]->agr[kAgrShort] = 1;
     },
     [](in_word** w, const std::string& c) {
       return c == std::string("*Q") + kRuCls<"З"> + "*" && w[2]->agr[kAgrPerson] == 3;
     }},
    {"fr_synt1_short_with_person", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 57, "xE",
     [](in_word** w) { w[1]->agr[kAgrPerson] = 3; },
     [](in_word** w, const std::string& c) { return c == "*XE*" && w[2]->agr[kAgrTense] == 2; }},
    {"fr_synt1_auxiliary_folded", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 55, "xV",
     [](in_word** w) {
       // The auxiliary is removed, so the verb moves to w[1]. It must have the auxiliary's person
       // 1 and a tense of 2.
       w[1]->agr[kAgrPerson] = 1;
       w[1]->agr[kAgrNumber] = 1;
     },
     [](in_word** w, const std::string& c) {
       return c == "*V*" && w[1]->agr[kAgrTense] == 2 && w[1]->agr[kAgrPerson] == 1;
     }},
    {"fr_synt1_short_letters", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 4,
     std::string(1, Cyr("х"_w1251)) + "N" + std::string(1, Cyr("у"_w1251)),
     [](in_word** w) { std::strcpy(w[2]->text, "ABC"); },
     [](in_word** w, const std::string&) { return w[2]->cls == '#' && w[2]->state == 0; }},
    {"fr_synt1_adjective_of_noun", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 42, std::string("N") + kRuCls<"П">,
     [](in_word** w) { Set(w[2], ru::kAdjectiveReading); },
     [](in_word**, const std::string& c) { return c == "*NA*"; }},
    {"fr_synt1_case_narrowed", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 73, "PN",
     [](in_word** w) {
       // Unlike the German rule, this one doesn't intersect the sets: 2|4 is 6 and 2|8 is 10, but
       // the noun ends with the preposition's whole 6. Its open number becomes 0.
       w[1]->agr[kAgrCase] = 2 | 4;
       w[2]->agr[kAgrCase] = 2 | 8;
       w[2]->agr[kAgrNumber] = 2;
     },
     [](in_word** w, const std::string&) {
       return w[1]->agr[kAgrCase] == 6 && w[2]->agr[kAgrCase] == 6 && w[2]->agr[kAgrNumber] == 0;
     }},
    {"fr_synt1_accusative_keeps_number", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 73, "PN",
     [](in_word** w) {
       // With 8 on both words the row leaves the open number 2 alone, in contrast to the case
       // above.
       w[1]->agr[kAgrCase] = 8;
       w[2]->agr[kAgrCase] = 8;
       w[2]->agr[kAgrNumber] = 2;
     },
     [](in_word** w, const std::string&) { return w[2]->agr[kAgrNumber] == 2; }},
    {"fr_synt1_article_place", true, Pass::kSynt, 1, zq::rufr::kSynt1Rows, 83, "XN",
     [](in_word** w) { Set(w[2], sem::kLanguage); },
     [](in_word** w, const std::string& c) { return c == "*XTN*" && Has(w[2], ru::kDefinite); }},
};

class MarkCaseTest : public testing::TestWithParam<MarkCase> {};

// Every case gets a parser of its own, so words changed by one case can't reach the next.
TEST_P(MarkCaseTest, SetsWhatItsTestAllows) {
  const MarkCase& c = GetParam();
  // The two languages have different parser types, so the choice is made here at run time and
  // Check is a template.
  if (c.french) {
    RuFrParserOn p;
    Check(p, c);
  } else {
    RuDeParserOn p;
    Check(p, c);
  }
}

// GoogleTest finds this overload by the argument's namespace and prints the name; without it, a
// failing parameter would appear as raw bytes.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

// The case names become test names, so they must be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(GermanAndFrench, MarkCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

}  // namespace

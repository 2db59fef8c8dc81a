// The two walks over a French sentence that read each word by the words
// around it, after the question has been put in order (FrReadVerbWords): the
// first by the word alone, the second by the word and the two after it.
// Each step of a walk reads one group of words and phrasings; the steps live
// in the files of their topics (frru_verbs.cpp, frru_phrases.cpp, ...), and
// this file holds only their order, which is that of the rules: a step that
// is done with a word ends that word's turn.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/misc_text.h"
#include "common/source_bits.h"
#include "common/word_bits.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_analysis.h"
#include "engine/frru/frru_parser.h"
#include "engine/frru/frru_tables.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

void CFrRuParser::FrReadVerbWords() {
  fr_lequel_count = 0;  // the relative clauses' pairs of this sentence, from here and FrReadDont
  fr_made_count = 0;
  bool changed = FrReadVerbAfterSubjectPronoun();
  changed = FrReadPossession() || changed;
  if (sentence_mark == '?') changed = FrUninvertQuestion();
  // The first walk reads each word by itself; its steps, in order. (Among
  // them: the future of être has no person of its own in the lexicon:
  // without one a participle after it reads as the infinitive (быть
  // удалено), with one as the future (будет удалено). And "tout" before an
  // infinitive goes after it, before "pour" and "de" read the infinitive.)
  static constexpr bool (CFrRuParser::*kFirstWalk[])(WordWalk&) = {
      &CFrRuParser::FrReadOpeningVerbsAt,
      &CFrRuParser::FrReadSensesAt,
      &CFrRuParser::FrReadSetPhrasesAt,
      &CFrRuParser::FrReadGovernedWordsAt,
      &CFrRuParser::FrReadVerbFormsAt,
      &CFrRuParser::FrReadNounPhrasesAt,
      &CFrRuParser::FrReadQuantitiesAt,
      &CFrRuParser::FrReadCommandsAt,
      &CFrRuParser::FrReadConjunctionsAt,
      &CFrRuParser::FrReadFutureAt
  };
  // The verb of happening to put before its subject (the second walk finds
  // it): Произошла ошибка, not Ошибка произошла.
  in_word* verbFirst = nullptr;
  in_word* none = nullptr;  // the first walk reads no neighbours
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr) continue;
    WordWalk at{i, w, none, none, changed, verbFirst};
    for (auto step : kFirstWalk)
      if ((this->*step)(at)) break;
  }
  // A command with "-vous" after it is the reflexive verb's: "Connectez-vous"
  // is Подключитесь, not Подключите вы.
  if (sentence_mark != '?') {
    for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
      in_word* verb = words[i];
      const in_word* before = words[i - 1];
      if (verb == nullptr || verb->cls != 'V' || before == nullptr || std::strchr("*,(:;", before->cls) == nullptr)
        continue;
      const std::size_t n = TextLength(verb);
      if (n < 4 || verb->text[n - 2] != 'e' || verb->text[n - 1] != 'z' || words[i + 1]->cls != '-' ||
          !TextIs(words[i + 2], "vous"))
        continue;
      verb->agr[zq::kAgrFlags] |= zq::kFlReflexive;
      SetClass(words[i + 1], kDeleted);
      SetClass(words[i + 2], kDeleted);
      changed = true;
    }
  }
  changed = FrReadNothingMessage() || changed;
  changed = FrReadNoneWord() || changed;
  FrCountNoneAsMany();
  changed = FrGovernInstrumental() || changed;
  changed = FrGovernNaAfterNoun() || changed;
  changed = FrKeepGenitiveOverAdverb() || changed;
  changed = FrReadParticipleMessage() || changed;
  changed = FrReadMessagePatterns() || changed;
  // The second walk reads each word with the two after it.
  static constexpr bool (CFrRuParser::*kSecondWalk[])(WordWalk&) = {
      &CFrRuParser::FrReadActsAt,
      &CFrRuParser::FrReadAbilityAt,
      &CFrRuParser::FrReadGoingOnAt,
      &CFrRuParser::FrReadNegationAt,
      &CFrRuParser::FrReadPronounsAt,
      &CFrRuParser::FrReadAskingAt,
      &CFrRuParser::FrReadNegatedVerbAt,
      &CFrRuParser::FrReadDirectionsAt,
      &CFrRuParser::FrReadWhetherAndOneAt,
      &CFrRuParser::FrReadValuesAt,
      &CFrRuParser::FrReadRequestsAt,
      &CFrRuParser::FrReadDeterminersAt,
      &CFrRuParser::FrReadCompoundPastAt,
      &CFrRuParser::FrReadModalsAt
  };
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    if (w == nullptr || next == nullptr) continue;
    in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    WordWalk at{i, w, next, after, changed, verbFirst};
    for (auto step : kSecondWalk)
      if ((this->*step)(at)) break;
  }
  fr_verb_first = verbFirst;
  if (changed) RebuildSentence();
  FrReadRelativePronouns();
}

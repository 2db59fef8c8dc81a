// Russian to English transfer: the order of a clause. There is before a
// subject that Russian puts after its verb of being, "do" of a question,
// a question word before an infinitive, a subject brought before its verb,
// and the capital of a first word that another word displaced.

#include <cstring>
#include <iterator>
#include <utility>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/ruen/ruen_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::fromru;
using namespace zq::literals;
using namespace ruen_transfer;

void CRuEnParser::ThereIs() {
  if (word_count < 4) return;
  int be = 0;
  for (int k = 1; k + 1 < word_count && be == 0; ++k)
    if (words[k]->cls == 'X' && (std::strcmp(words[k]->text, "есть"_w1251) == 0 ||
                                 (k == 1 && std::strcmp(words[k]->text, "Есть"_w1251) == 0)))
      be = k;
  if (be == 0) return;
  // The thing: the noun phrase after есть, or the one the sentence opens
  // with when a place follows (В папке есть файлы: Files are in the folder).
  auto phrase = [this](int k, int* last) {
    if (k + 1 < word_count && (words[k]->cls == 'T' || words[k]->cls == 't') && words[k]->text[0] == '\0') ++k;
    while (k + 1 < word_count && (words[k]->cls == 'A' || words[k]->cls == 'O')) ++k;
    *last = k;
    return k + 1 < word_count && words[k]->cls == 'N' && words[k]->prefix_tran[0] == '\0';
  };
  int noun = 0;
  int from = 0;
  if (be == 1 && phrase(2, &noun)) {
    from = 2;
  } else if (be > 1 && phrase(1, &noun) && noun + 1 == be && words[be + 1]->cls == 'P') {
    from = 1;
    RuMove(1, be);
    be = 1;
    ++noun;
    from = 2;
  } else {
    return;
  }
  in_word* x = words[be];
  in_word* n = words[noun];
  const bool plural = Gb(n, kAgrNumber) == 1 && !Has(n, ru::kUncountable);
  RuSetTranslation(x, plural ? "are" : "is");
  for (int a : {kAgrNumber, kAgrTense, kAgrPerson}) x->agr[a] = 0;
  RuSetPreText(x, "there ");
  in_word* t = words[from];
  if ((t->cls == 'T' || t->cls == 't') && t->text[0] == '\0' && TranOf(t)[0] == '\0') {
    if (plural || Has(n, ru::kUncountable)) {
      SetClass(t, kDeleted);
    } else {
      Clear(t, ru::kDefinite);
      Set(t, ru::kIndefinite);
    }
  }
  RebuildSentence();
}

void CRuEnParser::QuestionWithDo() {
  if (sentence_mark != '?' || word_count < 4) return;
  int k = 1;
  if (words[1]->cls == 'D' &&
      (LemmaIs(words[1], "где"_w1251) || LemmaIs(words[1], "когда"_w1251) || LemmaIs(words[1], "куда"_w1251) ||
       LemmaIs(words[1], "почему"_w1251) || LemmaIs(words[1], "зачем"_w1251)))
    k = 2;
  // The subject: a pronoun, or a noun with its article and adjectives.
  const int subject = k;
  if (words[k]->cls == 'R') {
    if (LemmaIs(words[k], "кто"_w1251) || LemmaIs(words[k], "что"_w1251)) return;
    ++k;
  } else {
    while (k < word_count && (words[k]->cls == 'T' || words[k]->cls == 'A' || words[k]->cls == 'O')) ++k;
    if (k >= word_count || words[k]->cls != 'N') return;
    ++k;
  }
  // An adverb after the subject stays there (Do you really want ...?).
  while (k + 1 < word_count && words[k]->cls == 'D') ++k;
  if (k + 1 >= word_count) return;
  in_word* v = words[k];
  const unsigned char tense = Gb(v, kAgrTense), person = Gb(v, kAgrPerson), number = Gb(v, kAgrNumber);
  const bool auxiliary =
      (v->cls == 'X' && tense < 2 && (std::strcmp(TranslationOf(v), "be") == 0 || std::strcmp(TranslationOf(v), "do") == 0)) ||
      v->cls == 'x' || v->cls == 'Y';
  if (auxiliary) {
    // Файл открыт? Is the file open? Он будет работать? Will he work?
    RuMove(subject, k, 1);
    RebuildSentence();
    return;
  }
  if (v->cls != 'V' || person == 0 || tense > 1 || GbHas(v, kAgrFlags, kFlImperative) ||
      std::strcmp(TranslationOf(v), "be") == 0)
    return;
  SetGb(v, kAgrTense, 0);
  SetGb(v, kAgrPerson, 0);
  SetGb(v, kAgrNumber, 0);
  if (in_word* d = RuInsert(subject, 'X', "do")) {
    SetGb(d, kAgrTense, tense);
    SetGb(d, kAgrPerson, person);
    SetGb(d, kAgrNumber, number);
  }
  RebuildSentence();
}

void CRuEnParser::QuestionWordAndInfinitive() {
  if (sentence_mark != '?' || word_count < 4) return;
  in_word* q = words[1];
  in_word* v = words[2];
  if (q->cls != 'D' || v->cls != 'V' || Gb(v, kAgrPerson) != 0 || GbHas(v, kAgrFlags, kFlImperative)) return;
  static constexpr struct {
    const char* russian;
    const char* english;
  } kAsking[] = {{"как"_w1251, "how do"},
                 {"где"_w1251, "where do"},
                 {"куда"_w1251, "where do"},
                 {"когда"_w1251, "when do"},
                 {"зачем"_w1251, "why do"}};
  for (const auto& a : kAsking)
    if (LemmaIs(q, a.russian)) {
      // A capital in a translation marks the start of another class's
      // senses: the pronoun goes in front of the verb instead.
      SetTranslation(q, a.english);
      RuPrependPreText(words[2], "I ");
      return;
    }
}

namespace {

// Whether a finite verb says that its subject happens, appears or stays,
// so that a noun after it is the subject, never its object: a -ся verb or
// one of the verbs of happening that take no object.
bool TellsOfItsSubject(const in_word* v) {
  const char* lemma = v->lemma != nullptr && v->lemma[0] != '\0' ? v->lemma : v->text;
  const std::size_t n = std::strlen(lemma);
  if (n > 4 && (std::strcmp(lemma + n - 2, "ся"_w1251) == 0 || std::strcmp(lemma + n - 2, "сь"_w1251) == 0))
    return true;
  return LemmaInList(v, zq::RuList::subject_telling_verb);
}

}  // namespace

void CRuEnParser::SubjectAfterVerb() {
  if (sentence_mark == '?' || word_count < 4) return;
  in_word* v = words[1];
  if (v->cls != 'V' || Gb(v, kAgrPerson) != 3 || GbHas(v, kAgrFlags, kFlImperative) || !TellsOfItsSubject(v)) return;
  // The subject: its article place, adjectives, the noun and the bare
  // genitives after it, up to a preposition, a comma or the end.
  int j = 2;
  bool determined = false;
  while (j + 1 < word_count && (words[j]->cls == 'T' || words[j]->cls == 't' || words[j]->cls == 'A' ||
                                words[j]->cls == 'O')) {
    determined = determined || IsPossessiveOrDemonstrative(words[j]);
    ++j;
  }
  in_word* n = words[j];
  if (n->cls != 'N' || Has(n, ru::kProperNoun)) return;
  int end = j + 1;
  for (;;) {
    // An "of" the transfer put in before a genitive (окно настроек) goes
    // with it.
    int k = end + 1 < word_count && words[end]->cls == 'P' && words[end]->text[0] == '\0' ? end + 1 : end;
    if (k != end && (words[k]->cls == 'T' || words[k]->cls == 't') && words[k]->text[0] == '\0') ++k;
    if (k + 1 >= word_count || words[k]->cls != 'N' || !GbHas(words[k], kAgrCase, kCaseBitGenitive)) break;
    end = k + 1;
  }
  // A quoted name after the subject is its own (метод "rsync"): it goes
  // with it.
  if (static_cast<unsigned char>(cls_string[end]) == "х"_c1251) {
    int close = end + 1;
    while (close + 1 < word_count && close < end + 6 && static_cast<unsigned char>(cls_string[close]) != "у"_c1251)
      ++close;
    if (static_cast<unsigned char>(cls_string[close]) != "у"_c1251) return;
    end = close + 1;
  }
  const auto after = static_cast<unsigned char>(cls_string[end]);
  if (std::strchr("*,;:P", after) == nullptr || after == 0) return;
  // The noun may be the subject: it can be in the nominative and agrees
  // with the verb in number.
  if (GbSet(n, kAgrCase) && !GbHas(n, kAgrCase, kCaseBitNominative)) return;
  const unsigned char number = Gb(n, kAgrNumber);
  if (number != 2 && number != Gb(v, kAgrNumber)) return;
  if (number == 2) SetGb(n, kAgrNumber, Gb(v, kAgrNumber));
  in_word* t = words[2];
  if ((t->cls == 'T' || t->cls == 't') && t->text[0] == '\0' && !determined && end == j + 1) {
    if (TakesIndefinite(n)) {
      Set(t, ru::kIndefinite);
      Clear(t, ru::kDefinite);
    } else {
      SetClass(t, kDeleted);
    }
  }
  RuMove(1, 2, end - 2);
  RebuildSentence();
}

void CRuEnParser::LowerDisplacedFirstWord() {
  if (first_source_word == nullptr) return;
  for (int k = 1; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (w != first_source_word) continue;
    const bool name = Is(w, zq::cls::kUnknownCapital) || Is(w, '#') || Has(w, ru::kProperNoun);
    if (k > 1 && !name && isruansiupper(TextAt(w, 0)) != 0 && isruansiupper(TextAt(w, 1)) == 0)
      w->text[0] = static_cast<char>(toruansilower(TextAt(w, 0)));
    break;
  }
  first_source_word = nullptr;
}

// Label tables of the word builder's class combo boxes: each label is a
// class letter, a blank and a description, in English and in Russian; a
// table ends with a null entry. The menu language of the translation
// operation chooses the language (1 Russian).

#include "common/cp_literal.h"
#include "engine/facade/engine_facade.h"
#include "interface/engine_app.h"
#include "interface/word_labels.h"
#include "interface/zqwin.h"

using namespace zq::literals;

namespace zqwin {

namespace {

// Supplies the null-terminated label lists that fill word-class combo boxes. The exported function
// asks the engine for the menu language and passes it to the selector, which uses side, control id
// and variant to pick a pair of tables, then returns the English or Russian half. The side being
// described and the language of the labels are independent choices. Callers receive pointers into
// static tables shared by the whole process, so they must neither free nor alter them, and must
// stop at the null entry.
const char* kAllEn[] = {"? other", "N noun", "V verb", "A adjective", "Z verb/noun", "D adverb", "E -ed forms",
                        "G -ing forms", "W word comb.", "w word comb.", "n noun plural", "v verb 3rd person",
                        "z verb 3/noun", "d adv/adj", "# identifier", nullptr};
// The suffix puts the Cyrillic text into the 8-bit Windows-1251 code page; the English labels are
// plain ASCII, which has the same bytes there, and need no suffix.
const char* kAllRu[] = {"? прочие"_w1251, "N существительное"_w1251, "V глагол"_w1251, "A прилагательное"_w1251,
                        "Z глаг./сущ. (V/N)"_w1251, "D наречие"_w1251, "E -ed формы"_w1251, "G -ing формы"_w1251,
                        "W оборот"_w1251, "w оборот"_w1251, "n сущ. мн.ч."_w1251, "v глаг. 3л. ед.ч."_w1251,
                        "z глаг. 3/сущ. (V3/N)"_w1251, "d нареч./прил."_w1251, "# идентификатор"_w1251, nullptr};
// Serves two cases: control 1161 with variant 2 off the Russian side, and control ids the selector
// does not list.
const char* kBasicEn[] = {"? other", "N noun", "V verb", "A adjective", nullptr};
const char* kBasicRu[] = {"? прочие"_w1251, "N существительное"_w1251, "V глагол"_w1251, "A прилагательное"_w1251,
                          nullptr};
const char* kNounsEn[] = {"? other", "N noun", "n noun plural", "# identifier", nullptr};
const char* kNounsRu[] = {"? прочие"_w1251, "N существительное"_w1251, "n сущ. мн.ч."_w1251, "# идентификатор"_w1251,
                          nullptr};
const char* kVerbsEn[] = {"? other", "V verb", "v verb 3rd p.", "E -ed forms", "G -ing forms", nullptr};
const char* kVerbsRu[] = {"? прочие"_w1251, "V глагол"_w1251, "v глагол 3л."_w1251, "E -ed формы"_w1251,
                          "G -ing формы"_w1251, nullptr};
const char* kAdjectivesEn[] = {"? other", "A Adjective", "D adverb", nullptr};
const char* kAdjectivesRu[] = {"? прочие"_w1251, "A Прилагательное"_w1251, "D Наречие"_w1251, nullptr};
const char* kAdverbsEn[] = {"? other", "D Adverb", "d adv/adj", nullptr};
const char* kAdverbsRu[] = {"? прочие"_w1251, "D Наречие"_w1251, "d нареч./прил."_w1251, nullptr};
// Case is significant, and a letter's meaning depends on the side: here "v" is a verb beside "V"
// for the infinitive, while in kAllEn "v" is the third person form.
const char* kRuAllEn[] = {"? other", "N Noun", "n noun", "V Verb inf", "v verb", "A Adjective", "a adjective",
                          "Z Verb/Noun", "D adverb", "E -ed forms", "G -ing forms", "W Word comb.", "w word comb.",
                          "z verb/noun/adj", "# identifier", nullptr};
const char* kRuAllRu[] = {"? прочие"_w1251, "N Существительное"_w1251, "n существительное"_w1251,
                          "V Глагол инф."_w1251, "v глагол"_w1251, "A Прилагательное"_w1251,
                          "a прилагательное"_w1251, "Z Глаг./Сущ. (V/N)"_w1251, "D Наречие"_w1251,
                          "E причастие страд."_w1251, "G причастие действ."_w1251, "W оборот"_w1251,
                          "w оборот"_w1251, "z глаг./сущ./прил."_w1251, "# идентификатор"_w1251, nullptr};
const char* kRuNounsEn[] = {"? other", "N Noun", "n noun", "# identifier", nullptr};
const char* kRuNounsRu[] = {"? прочие"_w1251, "N Существительное"_w1251, "n существительное"_w1251,
                            "V Глагол инф."_w1251, "v глагол"_w1251, "A Прилагательное"_w1251,
                            "a прилагательное"_w1251, "D Наречие"_w1251, "E -ed формы"_w1251,
                            "G -ing формы"_w1251, "W оборот"_w1251, "w оборот"_w1251, "# идентификатор"_w1251,
                            nullptr};
const char* kRuVerbsEn[] = {"? other", "V verb inf.", "v verb", "E -ed forms", "G -ing forms", nullptr};
const char* kRuVerbsRu[] = {"? прочие"_w1251, "V Глагол инф."_w1251, "v глагол"_w1251, "E -ed формы"_w1251,
                            "G -ing формы"_w1251, nullptr};
const char* kRuAdjectivesEn[] = {"? other", "A Adjective", "a adjective", nullptr};
const char* kRuAdjectivesRu[] = {"? прочие"_w1251, "A Прилагательное"_w1251, "a прилагательное"_w1251, nullptr};
const char* kRuAdverbsEn[] = {"? other", "D adverb", nullptr};
const char* kRuAdverbsRu[] = {"? прочие"_w1251, "D Наречие"_w1251, nullptr};

// Ties the two languages of one list together, so that the selector can choose the list first and
// the language last.
struct LabelTable {
  const char** english;
  const char** russian;
};

// Initialization is positional, English first. Both members have the same type, so a swapped pair
// would still compile and show the wrong language.
const LabelTable kAll{kAllEn, kAllRu}, kBasic{kBasicEn, kBasicRu}, kNouns{kNounsEn, kNounsRu},
    kVerbs{kVerbsEn, kVerbsRu}, kAdjectives{kAdjectivesEn, kAdjectivesRu}, kAdverbs{kAdverbsEn, kAdverbsRu},
    kRuAll{kRuAllEn, kRuAllRu}, kRuNouns{kRuNounsEn, kRuNounsRu}, kRuVerbs{kRuVerbsEn, kRuVerbsRu},
    kRuAdjectives{kRuAdjectivesEn, kRuAdjectivesRu}, kRuAdverbs{kRuAdverbsEn, kRuAdverbsRu};

}  // namespace

// For example, side 'R', control 1171 and russian false select kRuNouns and return kRuNounsEn,
// which starts with "? other", "N Noun".
const char** WordLabels(short side, short controlId, short variant, bool russian) {
  // This default stands for an unlisted control id on either side, so the result is never null.
  const LabelTable* t = &kBasic;
  // Exact comparison: a lowercase 'r' or any other value counts as the other side.
  const bool ruSide = side == 'R';
  switch (controlId) {
    case 1161:
      // The variant matters only here, and only off the Russian side: 2 gives the short basic
      // list, any other value the full one.
      t = ruSide ? &kRuAll : variant == 2 ? &kBasic : &kAll;
      break;
    case 1171:
      t = ruSide ? &kRuNouns : &kNouns;
      break;
    case 1174:
      t = ruSide ? &kRuVerbs : &kVerbs;
      break;
    case 1177:
      t = ruSide ? &kRuAdjectives : &kAdjectives;
      break;
    case 1180:
      t = ruSide ? &kRuAdverbs : &kAdverbs;
      break;
    default:
      break;
  }
  return russian ? t->russian : t->english;
}

}  // namespace zqwin

extern "C" const char** zq_word_synbase(short side, short controlId, short variant) {
  CZARoriza* zq = TheApp().engine();
  // The null test must come first, since it keeps the language query from running without an
  // engine; the labels are then English, as they are for any menu language other than 1.
  const bool russian = zq != nullptr && zq->GetMenuLanguage(kInterfaceOperation) == 1;
  return zqwin::WordLabels(side, controlId, variant, russian);
}

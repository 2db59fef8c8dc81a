// Russian to German transfer: the verb group. Tense and person (the Perfekt
// of the reader's actions, the future of sein, the present after wenn),
// the copula before a predicate, the modals that Russian says with a
// predicative word (можно, нельзя, должен, стоит), the passives of -ся
// verbs and after a modal, the infinitive with zu, the separable particle
// of a command, and the sense of a verb that its object decides.

#include <cstring>
#include <string>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/generation/de_fr_bits.h"
#include "engine/lookup/class_letters.h"
#include "engine/rude/rude_parser.h"
#include "engine/rude/rude_transfer_words.h"
#include "engine/rules/parser_base.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace rude_transfer;

namespace {

// The infinitive among the ';'-separated senses of `list` that another
// sense shows to be a verb's, by its first person (laden beside lade).
bool VerbAmongSenses(const char* list, char* infinitive) {
  for (const char* v = list; *v != '\0';) {
    const char* end = std::strchr(v, ';');
    const std::size_t m = end != nullptr ? static_cast<std::size_t>(end - v) : std::strlen(v);
    if (m > 4 && m < kTranBufMax && v[m - 2] == 'e' && v[m - 1] == 'n') {
      for (const char* u = list; *u != '\0';) {
        const char* uend = std::strchr(u, ';');
        const std::size_t l = uend != nullptr ? static_cast<std::size_t>(uend - u) : std::strlen(u);
        if (l == m - 1 && std::strncmp(u, v, l) == 0) {
          std::memcpy(infinitive, v, m);
          infinitive[m] = '\0';
          return IsGermanWord(infinitive);
        }
        u = uend != nullptr ? uend + 1 : u + l;
      }
    }
    v = end != nullptr ? end + 1 : v + m;
  }
  return false;
}

}  // namespace

void CRuDeParser::ActionsAsInfinitives() {
  action_infinitive_count_ = 0;
  // A noun of an action in -ние whose first sense is the bare stem of a
  // German verb (сохранение: speicher, beside speicherung) means the
  // action, which German names by its infinitive: beim Speichern der
  // Datei, not beim Dateispeicher (the store). A stem that the list also
  // gives as -ung or as a verb's form ending in -e is the verb's.
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'N' || w->lemma == nullptr) continue;
    // After a noun, whose genitive it is, the stem makes the first part
    // of a compound (Ошибка сохранения: Speicherfehler, путь загрузки:
    // Downloadpfad), unless a thing the action is done to follows (Fehler
    // beim Speichern der Datei).
    if (k > 1 && cls_string[k - 1] == 'N' && GbHas(w, kAgrCase, kCaseBitGenitive) &&
        (k + 1 >= word_count || std::strchr("NA", cls_string[k + 1]) == nullptr))
      continue;
    // An action noun in -ка or -на whose senses hold a verb, its
    // infinitive with a form of it beside (загрузка: download, laden,
    // lade), is the action, whatever sense comes first: Laden des
    // Verzeichnisses, not Verzeichnisdownload.
    if (ActionInKa(w->lemma)) {
      char infinitive[kTranBufSize];
      if (!VerbAmongSenses(TranslationOf(w), infinitive)) continue;
      SetTranslation(w, infinitive);
      if (action_infinitive_count_ < kMaxActionInfinitives) action_infinitives_[action_infinitive_count_++] = w;
      continue;
    }
    if (!EndsWithText(w->lemma, "ние"_w1251) && !EndsWithText(w->lemma, "тие"_w1251)) continue;
    const char* list = TranslationOf(w);
    const char* semicolon = std::strchr(list, ';');
    if (semicolon == nullptr) continue;
    const auto n = static_cast<std::size_t>(semicolon - list);
    if (n < 3 || n + 4 >= kTranBufMax) continue;
    char stem[kTranBufSize];
    std::memcpy(stem, list, n);
    stem[n] = '\0';
    if (!IsGermanWord(stem) || EndsWithText(stem, "en") || EndsWithText(stem, "ung")) continue;
    bool verb = false;
    for (const char* v = semicolon + 1; *v != '\0' && !verb;) {
      const char* next = std::strchr(v, ';');
      const std::size_t m = next != nullptr ? static_cast<std::size_t>(next - v) : std::strlen(v);
      verb = m > n && std::strncmp(v, stem, n) == 0 &&
             ((m == n + 3 && std::strncmp(v + n, "ung", 3) == 0) || (m == n + 1 && v[n] == 'e'));
      v = next != nullptr ? next + 1 : v + m;
    }
    if (!verb) continue;
    std::strcat(stem, EndsWithText(stem, "er") || EndsWithText(stem, "el") ? "n" : "en");
    SetTranslation(w, stem);
  }
}

void CRuDeParser::PoliteSubjectAndPerfekt() {
  unsigned char subjectPerson = 0;
  bool polite = false;
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr) continue;
    if (w->cls == 'R') {
      subjectPerson = Gb(w, kAgrPerson);
      polite = false;
      // У вас есть ...: the owner вас is the subject of haben, the polite
      // Sie as well (Sie haben neue Nachrichten).
      const bool owner = SourceTextIs(w, "вас"_w1251) && k + 1 < word_count && words[k + 1]->cls == 'Y';
      if (IsPronounVy(w) || owner) {
        polite = true;
        // Its capital comes after the choice of translations, which reads
        // capitals as marks (FixEuphony).
        SetTranslation(w, "sie");
        SetGb(w, kAgrPerson, 3);
        SetGb(w, kAgrNumber, 1);
      }
      continue;
    }
    // Adverbs and the negation stand between a subject and its verb.
    if (w->cls == 'D' || w->cls == 'K') continue;
    // The verb of the polite Sie is a plural's, past an adverb as well (Sie
    // möchten wirklich ...).
    if (polite && std::strchr("VXUY", w->cls) != nullptr && Gb(w, kAgrPerson) == 2) {
      SetGb(w, kAgrPerson, 3);
      SetGb(w, kAgrNumber, 1);
    }
    polite = false;
    char first[kTranBufSize];
    FirstTranslation(w, first);
    // будет, будут ... before an infinitive are the future's werden, not
    // the copula's sein.
    if (w->cls == 'X' && InGermanList(first, zq::DeList::werden_form) && k + 1 < word_count && cls_string[k + 1] == 'V' &&
        Gb(words[k + 1], kAgrPerson) == 0)
      SetClass(w, 'x');
    // A verb that German says with a modal (мочь: können) before an
    // infinitive is conjugated as one: Er kann die Datei öffnen.
    // A pronoun object may stand between them (может его удалить).
    int inf = k + 1;
    if (inf + 1 < word_count && IsObjectPronoun(words[inf])) ++inf;
    if (w->cls == 'V' && InGermanList(first, zq::DeList::modal_verb) && inf < word_count && std::strchr("VX", cls_string[inf]) &&
        Gb(words[inf], kAgrPerson) == 0)
      SetClass(w, 'U');
    if (subjectPerson == 1 || subjectPerson == 2) {
      const bool done = IsPerfectivePast(w);
      if (done) SetGb(w, kAgrAspect, 1);
      // What the writer or the reader did or will do once is done to a
      // thing both know: the definite article before the object of a
      // perfective verb (Sie haben die Datei gespeichert; but Ich lese ein
      // Buch).
      if (w->cls == 'V' && !GbHas(w, kAgrFlags, kFlImperative) && (done || Gb(w, kAgrAspect) == 1)) {
        int n = k + 1;
        while (n < word_count && (cls_string[n] == 'A' || cls_string[n] == 'O')) ++n;
        if (n < word_count && cls_string[n] == 'N' && Gb(words[n], kAgrNumber) == 0 &&
            (Gb(words[n], kAgrCase) == 0 || (Gb(words[n], kAgrCase) & kCaseBitAccusative) != 0))
          Set(words[n], ru::kDefinite);
      }
    }
    subjectPerson = 0;
  }
}

void CRuDeParser::WorkOfPeople() {
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->cls != 'V' || !LemmaIs(w, "работать"_w1251)) continue;
    bool person = k + 1 < word_count && words[k + 1] != nullptr && words[k + 1]->cls == 'P' &&
                  (LemmaIs(words[k + 1], "с"_w1251) || LemmaIs(words[k + 1], "со"_w1251));
    // The subject is the nearest pronoun or noun in front, past the
    // auxiliary of the future and the adverbs (Они будут работать, Он не
    // работал); a name or a pronoun is a person.
    for (int j = k - 1; j > 0 && !person; --j) {
      in_word* s = words[j];
      if (s == nullptr) break;
      if (s->cls == 'R') {
        // это and что work as things do (Das funktioniert).
        person = !LemmaIs(s, "это"_w1251) && !LemmaIs(s, "что"_w1251) && !LemmaIs(s, "оно"_w1251) &&
                 !LemmaIs(s, "всё"_w1251) && !LemmaIs(s, "все"_w1251);
        break;
      } else if (static_cast<unsigned char>(s->cls) == zq::cls::kUnknownCapital) {
        person = true;
      } else if (s->cls == 'N') {
        person = Has(s, ru::kAnimate) || Mark(s) == zq::cls::kUnknownCapital;
        break;
      } else if (s->cls != 'D' && s->cls != 'K' && s->cls != 'X' && s->cls != 'x' && s->cls != 'U' && s->cls != 'C' &&
                 s->cls != '&') {
        break;
      }
      if (person) break;
    }
    if (person) SetTranslation(w, "arbeiten");
  }
}

void CRuDeParser::KnowingThat() {
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || !LemmaIs(v, "знать"_w1251)) continue;
    int j = k + 1;
    while (j < word_count && (words[j]->cls == 'D' || words[j]->cls == 'K')) ++j;
    if (j < word_count && std::strchr("*,;:", words[j]->cls) != nullptr) {
      SetTranslation(v, "wissen");
      continue;
    }
    // A person or a thing named is known (Ich kenne den Lehrer, Ich kenne
    // ihn); это, что, всё alone are facts one knows (Ich weiß das).
    const in_word* object = j < word_count ? words[j] : nullptr;
    if (object != nullptr && j == k + 1 && std::strchr("NTAMt", object->cls) != nullptr &&
        !LemmaIs(object, "это"_w1251) && !LemmaIs(object, "что"_w1251) && !LemmaIs(object, "всё"_w1251) &&
        !zq::fromru::IsAll(object) &&
        (object->cls != 'A' || (j + 1 < word_count && std::strchr("NA", words[j + 1]->cls) != nullptr) ||
         LemmaIs(object, "его"_w1251) || LemmaIs(object, "её"_w1251) || LemmaIs(object, "их"_w1251)))
      SetTranslation(v, "kennen");
  }
}

void CRuDeParser::LongAdjectivePredicate() {
  // Only a statement of a noun phrase or a personal pronoun and the
  // adjective, with the negation and adverbs between them (Файл не пустой,
  // Он очень большой): any verb, or a preposition that would make the noun
  // something other than the subject, leaves the adjective an attribute.
  if (sentence_mark != '.' || word_count < 4 || cls_string[word_count - 1] != '*') return;
  const int k = word_count - 2;
  in_word* a = words[k];
  if (a == nullptr || a->cls != 'A' || GbSet(a, kAgrShort)) return;
  int s = k - 1;
  while (s > 1 && (words[s]->cls == 'D' || (words[s]->cls == 'K' && LemmaIs(words[s], "не"_w1251)))) --s;
  in_word* subject = words[s];
  if (subject == nullptr) return;
  if (subject->cls == 'R') {
    if (s != 1 || Gb(subject, kAgrPerson) == 0 || Gb(subject, kAgrCase) > kCaseBitNominative) return;
  } else if (subject->cls != 'N') {
    return;
  }
  if ((Gb(a, kAgrNumber) != 0) != (Gb(subject, kAgrNumber) != 0)) return;
  for (int j = 1; j < s; ++j) {
    in_word* w = words[j];
    if (w == nullptr || std::strchr("VUXxYEZ", w->cls) != nullptr) return;
    if (w->cls == 'P' && w->text[0] != '\0') return;
    if (w->cls != 'T' && w->cls != 't' && w->cls != 'A' && w->cls != 'O' && w->cls != 'N' && w->cls != 'P') return;
  }
  SetGb(a, kAgrShort, 1);
  // Adverbs between them hide the subject from the reading of short forms
  // as predicates.
  if (s + 1 < k) SetClass(a, kShortClass);
}

void CRuDeParser::ShortFormsAfterAdverbs() {
  for (int k = 3; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    if ((a->cls != 'A' && a->cls != 'E') || !GbSet(a, kAgrShort) || std::strchr(",;*P", after) == nullptr) continue;
    // One adverb at least: не alone is the shared reading's.
    int s = k - 1;
    bool adverb = false;
    for (; s > 1 && (words[s]->cls == 'D' || (words[s]->cls == 'K' && LemmaIs(words[s], "не"_w1251))); --s)
      adverb = adverb || words[s]->cls == 'D';
    if (!adverb) continue;
    if (words[s]->cls == 'N' || (words[s]->cls == 'R' && Gb(words[s], kAgrPerson) != 0)) SetClass(a, kShortClass);
  }
}

void CRuDeParser::NegatedShortPredicates() {
  // Получатель не указан, Модуль не доступен: the short form after its
  // noun and the negation is the predicate, as it is with no negation (Der
  // Empfänger ist nicht angegeben). After a personal pronoun (Он готов, Он
  // не готов) it takes the copula here: Er ist fertig.
  if (sentence_mark != '.') return;
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    const bool participle = a->cls == 'E' && GbSet(a, kAgrShort) && GbSet(a, kAgrPassive);
    if ((a->cls != 'A' && !participle) || (after != '*' && after != ',' && after != ';')) continue;
    const bool negated = cls_string[k - 1] == 'K' && LemmaIs(words[k - 1], "не"_w1251);
    const int subject = negated ? k - 2 : k - 1;
    if (subject < 1) continue;
    // A participle after a pronoun and не is its predicate as well (Er ist
    // nicht gefunden): the transfer gives it its auxiliary.
    if (participle) {
      if (negated && cls_string[subject] == 'R' && Gb(words[subject], kAgrPerson) != 0 &&
          !LemmaIs(words[subject], "это"_w1251)) {
        SetClass(a, kShortClass);
        changed = true;
      }
      continue;
    }
    // A pronoun takes no attribute: the adjective after it is the
    // predicate whether or not the lookup marked its short form.
    if (cls_string[subject] == 'R' && Gb(words[subject], kAgrPerson) != 0 && !LemmaIs(words[subject], "это"_w1251)) {
      Set(a, ru::kShortForm);
      if (in_word* x = RuInsert(subject + 1, 'X', "sein")) TakePersonNumber(x, words[subject]);
      changed = true;
      ++k;
    } else if (negated && cls_string[subject] == 'N' && GbSet(a, kAgrShort)) {
      SetClass(a, kShortClass);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::CopulaOfItsSubject() {
  // The phrase-group rules give the inserted copula its person only where
  // the subject opens the sentence alone; a subject with a phrase of its
  // own (Доступ к файлу запрещён) or one after a comma (Файл сохранён, окно
  // закрыто) leaves it the infinitive. Its subject is the clause's first
  // noun that no preposition governs.
  RebuildSentence();
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* x = words[k];
    if (x->cls != 'X' || Gb(x, kAgrPerson) != 0) continue;
    char first[kTranBufSize];
    FirstTranslation(x, first);
    // будет and будут are no copula, but want their subject's person as
    // well, to stand second after a clause of wenn (..., wird die Datei
    // gelöscht).
    const bool future = std::strcmp(first, "wird") == 0 || std::strcmp(first, "werden") == 0;
    if (!future && (x->text[0] != '\0' || std::strcmp(first, "sein") != 0)) continue;
    int start = k;
    while (start > 1 && std::strchr(kClauseEnds, cls_string[start - 1]) == nullptr) --start;
    const in_word* subject = nullptr;
    for (int j = start; j < k && subject == nullptr; ++j) {
      const char c = cls_string[j];
      if (c != 'N' && c != 'W') continue;
      int before = j - 1;
      while (before >= start && std::strchr("TtAOD", cls_string[before]) != nullptr) --before;
      if (before >= start && cls_string[before] == 'P') continue;
      const unsigned cases = Gb(words[j], kAgrCase);
      if (cases != 0 && (cases & kCaseBitNominative) == 0) continue;
      subject = words[j];
    }
    if (subject == nullptr) continue;
    SetGb(x, kAgrPerson, 3);
    // A form of either number (окна) takes the predicate's (закрыты).
    unsigned number = subject->cls == 'W' ? 1 : Gb(subject, kAgrNumber);
    if (number == 2) number = future ? std::strcmp(first, "werden") == 0 : Gb(words[k + 1], kAgrNumber) == 1 ? 1 : 0;
    SetGb(x, kAgrNumber, static_cast<unsigned char>(number));
  }
  // Что-то не найдено is a search that failed, not a state: Er wurde nicht
  // gefunden, as the message without its subject says Datei nicht gefunden.
  for (int k = 2; k + 2 < word_count; ++k) {
    in_word* x = words[k];
    if (x->cls != 'X' || x->text[0] != '\0' || Gb(x, kAgrPerson) == 0) continue;
    int j = k + 1;
    if (cls_string[j] == 'K') ++j;
    if (j >= word_count || cls_string[j] != 'E') continue;
    char verb[kTranBufSize];
    FirstTranslation(words[j], verb);
    if (std::strcmp(verb, "finden") != 0) continue;
    SetClass(x, 'x');
    SetTranslation(x, "werden");
    SetGb(x, kAgrTense, 1);
  }
}

void CRuDeParser::FutureOfBeing() {
  RebuildSentence();
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* x = words[k];
    if (x == nullptr || x->cls != 'X') continue;
    char first[kTranBufSize];
    FirstTranslation(x, first);
    if (!InGermanList(first, zq::DeList::werden_form)) continue;
    int j = k + 1;
    while (j < word_count && (cls_string[j] == 'K' || cls_string[j] == 'D')) ++j;
    // A participle after it is the passive (Die Datei wird gelöscht): its
    // werden, not the copula the class would make of it once the subject
    // gives it a person (ist gelöscht). An infinitive has its werden already.
    // The participle may have gone to its clause's end already (Die Datei
    // wird im Ordner gespeichert).
    int participle = j;
    while (participle < word_count && cls_string[participle] != 'E' &&
           std::strchr(kClauseEnds, cls_string[participle]) == nullptr)
      ++participle;
    if (participle < word_count && cls_string[participle] == 'E') {
      if (Gb(x, kAgrPerson) != 0) {
        SetClass(x, 'x');
        SetTranslation(x, "werden");
        changed = true;
      }
      // What will be lost is not done by anyone: it goes lost (Die Daten
      // werden verloren gehen), werden verloren is no German.
      in_word* lost = words[participle];
      char verb[kTranBufSize];
      FirstTranslation(lost, verb);
      if (std::strcmp(verb, "verlieren") == 0) {
        SetClass(lost, kShortClass);
        SetTranslation(lost, "verloren");
        if (in_word* go = RuInsert(participle + 1, 'V', "gehen")) {
          SetGb(go, kAgrPerson, 0);
          SetGb(go, kAgrNumber, 0);
        }
        RebuildSentence();
        k = participle + 1;
      }
      continue;
    }
    if (j < word_count && cls_string[j] == 'V') continue;
    // будут дома, будет готов: werden with sein at the end of the clause,
    // which the verb bracket puts there (Sie werden zu Hause sein).
    // With no pronoun before it the form of будет tells its person.
    if (Gb(x, kAgrPerson) == 0) {
      const bool plural = std::strcmp(first, "werden") == 0 || std::strcmp(first, "werdet") == 0;
      SetGb(x, kAgrNumber, plural ? 1 : 0);
      const bool second = std::strcmp(first, "wirst") == 0 || std::strcmp(first, "werdet") == 0;
      SetGb(x, kAgrPerson, std::strcmp(first, "werde") == 0 ? 1 : second ? 2 : 3);
    }
    SetClass(x, 'x');
    SetTranslation(x, "werden");
    // A short adjective after it is the predicate, undeclined and last
    // before sein: Die Datei wird morgen verfügbar sein.
    // So is an adjective with no noun after it, which the lookup did not
    // know as short (готов: Die Datei wird morgen fertig sein).
    auto predicate = [this](int at) {
      const in_word* a = words[at];
      return a->cls == 'A' && (GbSet(a, kAgrShort) || at + 1 >= word_count || std::strchr("NA", cls_string[at + 1]) == nullptr);
    };
    if (in_word* a = j < word_count ? words[j] : nullptr; a != nullptr && predicate(j)) {
      SetClass(a, kShortClass);
      int end = j + 1;
      while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
      if (end > j + 1) {
        RuMove(end, j, 1);
        RebuildSentence();
      }
    }
    if (in_word* be = RuInsert(k + 1, 'V', "sein")) {
      SetGb(be, kAgrPerson, 0);
      SetGb(be, kAgrNumber, 0);
    }
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::PersonOfMust() {
  // должен, должна, должно and должны are short adjectives to the
  // morphology: they carry a number but no person, which a noun subject
  // does not give them either (Das Programm muss, Die Dateien müssen).
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls != 'U' || Gb(w, kAgrPerson) != 0) continue;
    const std::size_t n = strnlen(w->text, sizeof w->text);
    const bool must = LemmaIs(w, "должен"_w1251) || (n >= 5 && std::strncmp(w->text + 1, "олжн"_w1251, 4) == 0);
    if (!must) continue;
    SetGb(w, kAgrPerson, 3);
    SetGb(w, kAgrNumber, static_cast<unsigned char>(w->text[n - 1]) == "ы"_c1251 ? 1 : 0);
  }
}

void CRuDeParser::MustNot() {
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    in_word* must = next_word(w);
    if (must == nullptr || w->cls != 'K' || !LemmaIs(w, "не"_w1251) || must->cls != 'U') continue;
    char first[kTranBufSize];
    FirstTranslation(must, first);
    if (std::strcmp(first, "müssen"_w1252) == 0) SetTranslation(must, "dürfen"_w1252);
  }
}

void CRuDeParser::OneCanDo() {
  // Можно открыть файл: Man kann die Datei öffnen; a clause that можно
  // does not open has the modal second (Auch kann man ...).
  // Нужно, необходимо, надо перезапустить программу: Man muss das
  // Programm neu starten.
  auto must = [](const in_word* w) {
    return (w->cls == 'A' && GbSet(w, kAgrShort) && (LemmaIs(w, "нужный"_w1251) || LemmaIs(w, "необходимый"_w1251))) ||
           (w->cls == 'D' && (LemmaIs(w, "надо"_w1251) || LemmaIs(w, "нужно"_w1251) || LemmaIs(w, "необходимо"_w1251)));
  };
  RebuildSentence();
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    const bool necessary = must(w);
    if (!necessary && (w->cls != 'D' || !LemmaIs(w, "можно"_w1251))) continue;
    int v = k + 1;
    while (v < word_count && cls_string[v] == 'D') ++v;
    if (v >= word_count || words[v]->cls != 'V' || Gb(words[v], kAgrPerson) != 0 ||
        GbHas(words[v], kAgrFlags, kFlImperative))
      continue;
    // The one who must, in the dative, is the subject: Вам нужно
    // перезапустить программу: Sie müssen das Programm neu starten.
    in_word* who = k > 1 ? words[k - 1] : nullptr;
    if (necessary && who != nullptr && (who->cls == 'R' || who->cls == 'M') && Gb(who, kAgrPerson) != 0 &&
        GbHas(who, kAgrCase, kCaseBitDative) && (k == 2 || std::strchr(kClauseEnds, cls_string[k - 2]) != nullptr)) {
      const unsigned char person = Gb(who, kAgrPerson);
      const bool plural = Gb(who, kAgrNumber) == 1;
      const char* subject = person == 1 ? (plural ? "wir" : "ich") : person == 2 ? (plural ? "sie" : "du") : nullptr;
      if (subject == nullptr) continue;
      SetClass(who, 'R');
      SetTranslation(who, subject);
      SetGb(who, kAgrCase, kCaseBitNominative);
      // вам is вы now, the polite Sie, which takes its capital at the end.
      if (person == 2 && plural) {
        const bool capital = isruansiupper(static_cast<unsigned char>(who->text[0]));
        strncpy0(who->text, capital ? "Вы"_w1251 : "вы"_w1251, sizeof who->text - 1);
        SetGb(who, kAgrPerson, 3);
      }
      SetClass(w, 'U');
      SetTranslation(w, "müssen"_w1252);
      SetGb(w, kAgrShort, 0);
      SetGb(w, kAgrTense, 0);
      SetGb(w, kAgrPerson, person == 2 && plural ? 3 : person);
      SetGb(w, kAgrNumber, plural ? 1 : 0);
      RebuildSentence();
      k = v + 1;
      continue;
    }
    // Not after a subject of its own (Файл можно открыть: a passive); a
    // phrase of a preposition that opens the sentence is none (Для
    // обновления документов необходимо ...: Für ... muss man ...).
    bool phrase = cls_string[1] == 'P' && k > 2;
    for (int j = 2; j < k && phrase; ++j) phrase = std::strchr("PNATOt", cls_string[j]) != nullptr;
    if (k > 1 && !phrase && std::strchr("*,;:CJD", cls_string[k - 1]) == nullptr) continue;
    SetClass(w, 'U');
    SetTranslation(w, necessary ? "müssen"_w1252 : "können"_w1252);
    SetGb(w, kAgrShort, 0);
    SetGb(w, kAgrTense, 0);
    SetGb(w, kAgrPerson, 3);
    SetGb(w, kAgrNumber, 0);
    // What one can do is done to a thing both know: Man kann die Datei
    // öffnen.
    for (int n = v + 1; n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr; ++n) {
      if (cls_string[n] == 'A' || cls_string[n] == 'O') continue;
      SetTranslation(words[n], "");
      Clear(words[n], ru::kIndefinite);
      Set(words[n], ru::kDefinite);
    }
    // After an adverb man follows the modal, once the infinitive has gone
    // to the end (ManAfterModal).
    const bool first = k == 1 || std::strchr(kClauseEnds, cls_string[k - 1]) != nullptr;
    if (first)
      if (in_word* one = RuInsert(k, 'R', "man")) {
        SetGb(one, kAgrPerson, 3);
        SetGb(one, kAgrNumber, 0);
      }
    RebuildSentence();
    k = v + 1;
  }
}

void CRuDeParser::ManAfterModal() {
  RebuildSentence();
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'U' || cls_string[k - 1] == 'R' ||
        !(LemmaIs(w, "можно"_w1251) || LemmaIs(w, "нужный"_w1251) || LemmaIs(w, "необходимый"_w1251) ||
          LemmaIs(w, "надо"_w1251) || LemmaIs(w, "нужно"_w1251)))
      continue;
    // The modal of a passive has its subject (Die Datei kann geöffnet
    // werden).
    bool passive = false;
    for (int j = k + 1; j < word_count && std::strchr(kClauseEnds, cls_string[j]) == nullptr; ++j)
      passive = passive || (words[j]->cls == 'V' && std::strcmp(TranslationOf(words[j]), "werden") == 0);
    if (passive) continue;
    if (in_word* one = RuInsert(k + 1, 'R', "man")) {
      SetGb(one, kAgrPerson, 3);
      SetGb(one, kAgrNumber, 0);
    }
    RebuildSentence();
  }
}

void CRuDeParser::WorthAndStanding() {
  RebuildSentence();
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'V' || !LemmaIs(w, "стоить"_w1251) || Gb(w, kAgrTense) != 0) continue;
    in_word* next = words[k + 1];
    if (next->cls == 'V' && Gb(next, kAgrPerson) == 0) {
      // Стоит сохранить файл: Man sollte die Datei speichern; the subject
      // of an impersonal advice is man.
      SetClass(w, 'U');
      SetTranslation(w, "sollen");
      SetGb(w, kAgrTense, 1);
      SetGb(w, kAgrPerson, 3);
      SetGb(w, kAgrNumber, 0);
      if (k == 1) {
        if (in_word* one = RuInsert(1, 'R', "man")) {
          SetGb(one, kAgrPerson, 3);
          SetGb(one, kAgrNumber, 0);
        }
        RebuildSentence();
        ++k;
      }
      // The advice is about a thing both know: Man sollte die Datei
      // speichern.
      for (int n = k + 2; n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr; ++n) {
        if (cls_string[n] == 'A' || cls_string[n] == 'O') continue;
        SetTranslation(words[n], "");
        Clear(words[n], ru::kIndefinite);
        Set(words[n], ru::kDefinite);
      }
    } else if (next->cls == 'P' && (LemmaIs(next, "на"_w1251) || LemmaIs(next, "в"_w1251) || LemmaIs(next, "у"_w1251) ||
                                    LemmaIs(next, "около"_w1251) || LemmaIs(next, "возле"_w1251) ||
                                    LemmaIs(next, "под"_w1251) || LemmaIs(next, "перед"_w1251))) {
      // стоит на улице, стоит рядом: what stands somewhere is stehen
      // (стоять), whose third person it shares.
      SetTranslation(w, "stehen");
    }
  }
}

void CRuDeParser::PassiveAfterModal() {
  // быть with a participle after a modal is the passive's werden (Файл не
  // может быть удалён: Die Datei kann nicht gelöscht werden; должен быть
  // сохранён: muss gespeichert werden), not the state's sein. The verb
  // bracket has put быть after the participle; a participle the lookup
  // read as a short adjective (открыт) is written undeclined.
  RebuildSentence();
  for (int k = 2; k < word_count; ++k) {
    in_word* be = words[k];
    if (be->cls != 'X' || Gb(be, kAgrPerson) != 0 || !SourceTextIs(be, "быть"_w1251)) continue;
    int p = k - 1;
    while (p > 0 && (cls_string[p] == 'K' || cls_string[p] == 'D')) --p;
    in_word* part = words[p];
    const bool participle = part->cls == 'E' && GbSet(part, kAgrPassive);
    char first[kTranBufSize];
    FirstTranslation(part, first);
    const std::size_t n = std::strlen(first);
    // geöffnet, gespeichert, verbunden: the form of a participle.
    const bool shortParticiple = part->cls == 'A' && GbSet(part, kAgrShort) && n > 4 &&
                                 (first[n - 1] == 't' || EndsWithText(first, "en")) &&
                                 (std::strncmp(first, "ge", 2) == 0 || std::strstr(first, "ge") != nullptr ||
                                  EndsWithText(first, "iert"));
    if (!participle && !shortParticiple) continue;
    bool modal = false;
    for (int j = p - 1; j > 0 && !modal && std::strchr(kClauseEnds, cls_string[j]) == nullptr; --j)
      modal = cls_string[j] == 'U';
    if (!modal) continue;
    SetTranslation(be, "werden");
    if (shortParticiple) {
      SetClass(part, kShortClass);
      SetTranslation(part, first);
    }
  }
  RebuildSentence();
}

void CRuDeParser::ReflexivePassive() {
  RebuildSentence();
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    // будут сохраняться, said of a thing: werden gespeichert, the future's
    // werden with the participle.
    in_word* v = words[k];
    // The singular's wird counts as much as the plural's werden (Der Ordner
    // wird verwendet), and a negation may stand between (wird nicht
    // gespeichert).
    int w = k - 1;
    while (w > 1 && (cls_string[w] == 'K' || cls_string[w] == 'D')) --w;
    if (v->cls == 'V' && Gb(v, kAgrPerson) == 0 && words[w]->cls == 'x' && words[w]->text[0] != '\0' &&
        InGermanList(TranslationOf(words[w]), zq::DeList::werden_form) &&
        PassiveOfThing(v, w, [this](int j) { return RuWordAt(j); })) {
      SetClass(v, 'E');
      changed = true;
      // The participle closes its clause (wird für die Aufnahme verwendet).
      // A hyphen glued inside a word (Message-ID) does not end it.
      int end = k + 1;
      while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
             (words[end]->kind != zq::kDelimKind || GluedHyphen(words[end])))
        ++end;
      if (end > k + 1) {
        RuMove(end, k, 1);
        RebuildSentence();
      }
    }
  }
  // The -ся infinitive after a modal of a thing is the passive's as well:
  // Окно должно отображаться: Das Fenster muss angezeigt werden.
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || Gb(v, kAgrPerson) != 0 || GbHas(v, kAgrFlags, kFlImperative) ||
        Has(v, ru::kReflexiveOnly) || v->lemma == nullptr || cls_string[k - 1] != 'U' ||
        (words[k + 1]->kind == zq::kDelimKind && words[k + 1]->text[0] == '/'))
      continue;
    const auto textLength = static_cast<short>(strnlen(v->text, sizeof v->text));
    if (isflex(v->text, textLength, "ся"_w1251) == 0 && isflex(v->text, textLength, "сь"_w1251) == 0) continue;
    char first[kTranBufSize];
    FirstTranslation(v, first);
    if (first[0] == '\0' || std::strchr(first, ' ') != nullptr || InGermanList(first, zq::DeList::intransitive_verb)) continue;
    bool thing = false;
    for (int j = k - 2; j > 0; --j) {
      const in_word* x = words[j];
      if (x == nullptr || std::strchr(kClauseEnds, x->cls) != nullptr) break;
      if (x->cls == 'R' || x->cls == 'M') break;
      if (x->cls == 'N') {
        thing = !Has(x, ru::kAnimate);
        break;
      }
    }
    if (!thing) continue;
    in_word* be = RuInsert(k + 1, 'V', "werden");
    if (be == nullptr) continue;
    SetClass(v, 'E');
    SetGb(v, kAgrPassive, 1);
    changed = true;
    // Both close the clause (muss im Ordner gespeichert werden).
    int end = k + 2;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
           words[end]->kind != zq::kDelimKind)
      ++end;
    if (end > k + 2) {
      RuMove(end, k, 2);
      RebuildSentence();
    }
    ++k;
  }
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || Gb(v, kAgrPerson) != 3 || Gb(v, kAgrTense) != 0 ||
        GbHas(v, kAgrFlags, kFlImperative) || Has(v, ru::kReflexiveOnly) || v->lemma == nullptr)
      continue;
    const auto textLength = static_cast<short>(strnlen(v->text, sizeof v->text));
    if (isflex(v->text, textLength, "ся"_w1251) == 0 && isflex(v->text, textLength, "сь"_w1251) == 0) continue;
    // A German verb of no object (beginnen, erscheinen, sein) says the -ся
    // form itself, and one with sich says it with its pronoun.
    char first[kTranBufSize];
    FirstTranslation(v, first);
    if (first[0] == '\0' || std::strchr(first, ' ') != nullptr || InGermanList(first, zq::DeList::intransitive_verb)) continue;
    // Nor is one that governs an infinitive (пытается выполнить: versucht,
    // auszuführen).
    if (const in_word* next = words[k + 1]; next != nullptr && next->cls == 'V' && Gb(next, kAgrPerson) == 0) continue;
    // The subject, the nearest noun or pronoun before: a person does the
    // action (Они учатся), a thing has it done.
    bool thing = true;
    for (int j = k - 1; j > 0; --j) {
      const in_word* x = words[j];
      if (x == nullptr || std::strchr(kClauseEnds, x->cls) != nullptr) break;
      if (x->cls == 'R' || x->cls == 'M' || static_cast<unsigned char>(x->cls) == zq::cls::kUnknownCapital) {
        thing = LemmaIs(x, "это"_w1251) || LemmaIs(x, "оно"_w1251);
        break;
      }
      if (x->cls == 'N') {
        thing = !Has(x, ru::kAnimate);
        break;
      }
    }
    if (!thing) continue;
    // werden stands before the negation and the adverbs of the verb, which
    // stay between it and the participle (wird nicht unterstützt).
    int at = k;
    while (at > 1 && (cls_string[at - 1] == 'K' || cls_string[at - 1] == 'D')) --at;
    in_word* x = RuInsert(at, 'x', "werden");
    if (x == nullptr) continue;
    TakePersonNumber(x, v);
    // A passive that opens its sentence has es in front, the subject after
    // it (Es wird ein Neustart benötigt, Es werden Administratorrechte
    // benötigt), not the pronoun a verb with no subject was given.
    if (v->prefix_tran[0] != '\0') {
      RuSetPreText(x, "Es ");
      v->prefix_tran[0] = '\0';
    }
    SetClass(v, 'E');
    SetGb(v, kAgrPerson, 0);
    ++k;  // v now stands one further on
    int end = k + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
           words[end]->kind != zq::kDelimKind)
      ++end;
    if (end > k + 1) RuMove(end, k, 1);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::PresentAfterWenn() {
  // A perfective's future after если is the present in German: Если вы
  // удалите файл: Wenn Sie die Datei löschen, not löschen werden. The
  // werden the transfer put in goes, its person to the verb.
  RebuildSentence();
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    if ((cls_string[k] != 'C' && cls_string[k] != ';') || std::strcmp(TranslationOf(words[k]), "wenn") != 0) continue;
    int end = k + 1;
    while (end < word_count && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    in_word* will = words[end - 1];
    in_word* verb = words[end - 2];
    if (end - 2 <= k || will->cls != 'x' || will->text[0] != '\0' || verb->cls != 'V' || Gb(verb, kAgrPerson) != 0)
      continue;
    SetGb(verb, kAgrPerson, Gb(will, kAgrPerson));
    SetGb(verb, kAgrNumber, Gb(will, kAgrNumber));
    SetGb(verb, kAgrTense, 0);
    SetClass(will, zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::OwnOfTheSubject() {
  // свой is the possessive of its clause's subject, which German names:
  // Я открыл свой файл: Ich habe meine Datei geöffnet; Мы сохранили свои
  // файлы: Wir haben unsere Dateien gespeichert. A command speaks to the
  // user as Sie, whose possessive ваш is as well: Введите свой пароль,
  // Введите ваш пароль: Geben Sie Ihr Passwort ein. Its capital comes last
  // (FixEuphony): a capital opening a translation reads as a class letter.
  // свой of another subject keeps the lookup's word, so an ihr of свой is
  // always the polite one.
  RebuildSentence();
  for (int k = 1; k < word_count; ++k) {
    in_word* own = words[k];
    if (own->cls != 'A') continue;
    const char* german = LemmaIs(own, "ваш"_w1251) ? "ihr" : nullptr;
    if (german == nullptr && !LemmaIs(own, "свой"_w1251)) continue;
    for (int j = k - 1; j > 0 && german == nullptr && std::strchr(",;:", cls_string[j]) == nullptr; --j) {
      const in_word* w = words[j];
      const unsigned char person = Gb(w, kAgrPerson);
      const bool plural = Gb(w, kAgrNumber) == 1;
      if (w->cls == 'R' && person != 0) {
        if (person == 1) german = plural ? "unser" : "mein";
        if (person == 2 || (person == 3 && zq::fromru::IsPronounVy(w))) german = plural ? "ihr" : "dein";
        break;
      } else if (w->cls == 'V' && GbHas(w, kAgrFlags, kFlImperative)) {
        german = plural ? "ihr" : "dein";
        break;
      }
    }
    if (german == nullptr) continue;
    SetTranslation(own, german);
    // Nor does the genitive take its article before it (die Größe Ihrer
    // Datei).
    if (in_word* of = words[k - 1]; of->cls == 'P' && of->text[0] == '\0' && Gb(of, kAgrAspect) == 1)
      SetGb(of, kAgrAspect, 0);
  }
}

void CRuDeParser::SplitSeparableCommands() {
  RebuildSentence();
  for (int k = 1; k < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || !GbHas(v, kAgrFlags, kFlImperative) || !GbIs(v, kAgrNumber, 1)) continue;
    // The first of the translations is the one the generator writes.
    char t[kTranBufSize];
    strncpy0(t, TranslationOf(v), kTranBufMax);
    if (char* semicolon = std::strchr(t, ';')) *semicolon = '\0';
    const char* particle = SeparableParticle(t);
    if (particle == nullptr) continue;
    int end = k + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    char rest[kTranBufSize];
    strncpy0(rest, t + std::strlen(particle), kTranBufMax);
    SetTranslation(v, rest);
    RuInsert(end, 'D', particle);
    ++k;
  }
}

void CRuDeParser::ZuInfinitive() {
  // The verbs that take a bare infinitive: the modals, those of motion and
  // perception, lassen, lernen, helfen and the auxiliaries.
  RebuildSentence();
  bool moved = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* verb = words[k];
    if (verb->cls != 'V' || (Gb(verb, kAgrPerson) == 0 && !GbHas(verb, kAgrFlags, kFlImperative))) continue;
    char first[kTranBufSize];
    FirstTranslation(verb, first);
    if (InGermanList(first, zq::DeList::bare_infinitive_taker) || std::strchr(first, ' ') != nullptr) continue;
    int j = k + 1;
    while (j < word_count && cls_string[j] == 'D') ++j;
    if (j >= word_count) continue;
    in_word* v = words[j];
    if (v->cls != 'V' || Gb(v, kAgrPerson) != 0 || GbHas(v, kAgrFlags, kFlImperative)) continue;
    char infinitive[kTranBufSize];
    FirstTranslation(v, infinitive);
    if (std::strpbrk(infinitive, " ") != nullptr) continue;
    const std::string zu = ZuForm(infinitive);
    if (zu.size() > static_cast<std::size_t>(kTranBufMax)) continue;
    SetTranslation(v, zu.c_str());
    // Its objects come before it: versucht, die Datei zu öffnen.
    int end = j + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    if (end > j + 1) {
      RuMove(end, j, 1);
      moved = true;
    }
    k = end - 1;
  }
  if (moved) RebuildSentence();
}

void CRuDeParser::NegatedCommand() {
  RebuildSentence();
  bool moved = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* no = words[k];
    in_word* v = words[k + 1];
    if (no->cls != 'K' || std::strcmp(TranslationOf(no), "nicht") != 0 || v->cls != 'V' ||
        !GbHas(v, kAgrFlags, kFlImperative))
      continue;
    int end = k + 2;
    bool infinitive = false;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) {
      infinitive = infinitive || (words[end]->cls == 'V' && Gb(words[end], kAgrPerson) == 0 &&
                                  !GbHas(words[end], kAgrFlags, kFlImperative));
      ++end;
    }
    // Before a zu-infinitive it says what not to forget (Vergessen Sie
    // nicht, die Datei zu speichern); before a separable particle it stays
    // in front of it (Schalten Sie den Computer nicht aus).
    int to = end;
    if (infinitive)
      to = k + 2;
    else if (end - 1 > k + 1 && words[end - 1]->cls == 'D' && words[end - 1]->text[0] == '\0')
      to = end - 1;
    RuMove(to, k, 1);
    moved = true;
    k = end - 1;
  }
  if (moved) RebuildSentence();
}

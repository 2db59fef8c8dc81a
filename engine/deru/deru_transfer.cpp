// German to Russian transfer: the short passes before the lexical choice.
//
// Three tables over the words, the phrase groups and the words again clear
// or set a few agreement bytes, drop reflexive pronouns that their verb's
// entry does without, put the verb group in front of its subject in short
// clauses, read the participles that the first analysis left as 'З' as
// verbs or short forms, and count the "fem" label that lets a first-person
// speaker be a woman in later sentences. The passes that phrase a whole
// construction are in deru_transfer_phrasings.cpp, those after the choice
// in deru_posttransfer.cpp.

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <strings.h>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/core/subject_labels.h"
#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_tables.h"
#include "engine/deru/deru_transfer_words.h"
#include "engine/groups/relation_step.h"
#include "engine/rules/parser_base.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;
using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrFlags;
using zq::kAgrGender;
using zq::kAgrNumber;
using zq::kAgrPerson;
using zq::kAgrTense;
using namespace deru_transfer;

namespace {

// The past of werden, which with a participle the dictionary holds as an
// adjective (übersetzt: переведенный) makes the past passive: Der Text
// wurde übersetzt, Текст был переведён.
bool PastOfWerden(const in_word* w) { return zq::InList(w, zq::DeList::werden_past); }

// Whether a German word has the shape of a past participle: ge- (after a
// separable particle, if any) and -t or -en, -iert, or an inseparable
// prefix and -t (übersetzt, verschlüsselt).
bool ParticipleShape(const char* text) {
  const std::string_view w(text);
  if (w.size() < 6 || !(w.ends_with("t") || w.ends_with("en"))) return false;
  const std::size_t ge = w.find("ge");
  if ((ge != std::string_view::npos && ge <= 6 && ge + 4 < w.size()) || w.ends_with("iert")) return true;
  if (!w.ends_with("t")) return false;
  for (const char* prefix : {"be", "ent", "er", "ver", "zer", "emp", "über"_w1252, "unter", "miss"})
    if (w.starts_with(prefix)) return true;
  return false;
}

// An adjective after sein that no noun follows is predicative ("Das
// Laufwerk ist voll", "ist sehr gut"): the finder reads every uninflected
// adjective as an adverb, whose translation (с треском, вполне) says
// something else. The negation (ist nicht bereit) and one degree adverb
// may stand between; a clause bound, a comma or a conjunction must follow.
// Russian says no copula in the present before such a predicate (Файл пуст
// или повреждён, not есть пустой), where a noun after it keeps есть for
// the relations to weigh.
template <typename Translate>
void PredicativeAdjectives(in_word** words, short count, Translate translate) {
  for (short k = 1; k + 2 < count; ++k) {
    in_word* copula = words[k];
    const bool passive = copula->cls == 'X' && PastOfWerden(copula) && ParticipleShape(words[k + 1]->text);
    if (copula->cls != 'X' || (!FormOfSein(copula) && !passive)) continue;
    short a = static_cast<short>(k + 1);
    if (words[a]->cls == 'K' && zq::AsciiEqualNoCase(words[a]->text, "nicht") && a + 2 < count) ++a;
    if (words[a]->cls == 'D' && words[a]->entry_cls != 'A' && a + 2 < count) ++a;
    in_word* adj = words[a];
    const char next = words[a + 1]->cls;
    // An uninflected one before an adverb, an article, a preposition or a
    // pronoun is predicative too (ist verfügbar nur dem Administrator); one
    // before a verb stays its adverb (ist voll gelaufen).
    const bool bare = adj->cls == 'D' && next != 0 && std::strchr("DKTPMR", next) != nullptr;
    if ((adj->cls != 'D' && adj->cls != 'A') || adj->entry_cls != 'A' ||
        (next == 0 || (std::strchr("*,C(:;", next) == nullptr && !bare)))
      continue;
    adj->cls = 'A';
    // A second one joined to it (leer oder beschädigt) is a predicate too.
    if (in_word* second = a + 3 < count && next == 'C' ? words[a + 2] : nullptr;
        second != nullptr && second->cls == 'D' && second->entry_cls == 'A' &&
        std::strchr("*,", words[a + 3]->cls) != nullptr)
      second->cls = 'A';
    if (copula->tran != nullptr && std::strcmp(copula->tran, "есть"_w1251) == 0) translate(copula, "");
  }
  // Before its noun an adjective is attributive ("Alle Dateien", "Nächsten
  // Clip"), however the first analysis left it.
  for (short k = 1; k + 1 < count; ++k)
    if (in_word* adj = words[k]; adj->cls == 'D' && adj->entry_cls == 'A' && words[k + 1]->cls == 'N')
      adj->cls = 'A';
}

// The Russian adverb of an adjective's dictionary form (успешный: успешно,
// автоматический: автоматически, тихий: тихо), or empty when the sense is
// no such form (a phrase, a noun).
std::string AdverbOf(std::string_view sense) {
  if (sense.size() < 5 || sense.find(' ') != std::string_view::npos) return {};
  const auto ends = [&](std::string_view tail) { return sense.ends_with(tail); };
  // A participle (восстановленный, закрытый, работающий) has no adverb.
  for (const char* participle : {"нный"_w1251, "тый"_w1251, "щий"_w1251, "вший"_w1251})
    if (ends(participle)) return {};
  std::string stem(sense.substr(0, sense.size() - 2));
  if (ends("ский"_w1251) || ends("цкий"_w1251)) return stem + "и"_w1251;
  if (ends("ый"_w1251) || ends("ой"_w1251)) return stem + "о"_w1251;
  if (!ends("ий"_w1251)) return {};
  const std::string_view before = sense.substr(sense.size() - 3, 1);
  for (const char* c : {"г"_w1251, "к"_w1251, "х"_w1251, "ш"_w1251, "ч"_w1251})
    if (before == c) return stem + "о"_w1251;
  if (before == "н"_w1251) return stem + "е"_w1251;
  return {};
}

// Where the adverb part of an entry that reads first as an adjective
// begins ("автоматическийDавтоматически": after the D), or null.
const char* AdverbPart(const char* tran) {
  const auto* p = reinterpret_cast<const unsigned char*>(tran);
  for (std::size_t i = 1; p[i] != '\0'; ++i)
    if (p[i] == 'D' && p[i - 1] >= 0x80 && p[i + 1] >= 0x80) return tran + i + 1;
  return nullptr;
}

// The finder reads every uninflected adjective as an adverb; one that
// neither makes a predicate nor stands before a noun qualifies the verb
// (erfolgreich gespeichert: успешно сохранён), and its senses become the
// adverbs of the Russian adjectives.
template <typename Translate>
void AdverbialAdjectives(in_word** words, short count, Translate translate) {
  for (short k = 1; k + 1 < count; ++k) {
    in_word* w = words[k];
    if (w->entry_cls != 'A' || w->tran == nullptr || (w->cls != 'A' && w->cls != 'D')) continue;
    // Only the uninflected form qualifies a verb, and only beside one.
    const std::size_t n = std::strlen(w->text);
    bool bare = n >= 3;
    for (const char* ending : {"e", "en", "er", "es", "em"})
      bare = bare && !(n > std::strlen(ending) && std::strcmp(w->text + n - std::strlen(ending), ending) == 0);
    const auto verb = [](const in_word* v) {
      return v->cls == 'V' || v->cls == 'E' || static_cast<unsigned char>(v->cls) == kZeLetter;
    };
    if (!bare || !(verb(words[k - 1]) || verb(words[k + 1]))) continue;
    // One after its noun qualifies no noun (Rechte automatisch berichtigen):
    // German declines the attributive one and puts it in front.
    if (w->cls == 'A' && words[k - 1]->cls != 'N') continue;
    // The entry's own adverb reading, where it has one.
    if (const char* adverb = AdverbPart(w->tran); adverb != nullptr) {
      std::string text(adverb);
      for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] >= 'A' && text[i] <= 'Z' && static_cast<unsigned char>(text[i - 1]) >= 0x80) {
          text.resize(i);
          break;
        }
      w->cls = 'D';
      translate(w, text.c_str());
      continue;
    }
    std::string senses;
    std::string_view rest(w->tran);
    bool all = true;
    while (!rest.empty() && all) {
      const std::size_t cut = rest.find(';');
      const std::string adverb = AdverbOf(rest.substr(0, cut));
      all = !adverb.empty();
      if (!senses.empty()) senses += ';';
      senses += adverb;
      rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    if (!all || senses.empty()) continue;
    w->cls = 'D';
    translate(w, senses.c_str());
  }
}

// The past of sein is no silent copula: Russian says был (был готов, был
// учителем), where the present leaves the copula out.
template <typename Translate>
void PastCopula(in_word** words, short count, Translate translate) {
  static constexpr const char* kPast[] = {"war", "waren", "warst", "wart"};
  for (short k = 1; k + 1 < count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'X' || (w->tran != nullptr && w->tran[0] != '\0')) continue;
    for (const char* f : kPast)
      if (zq::AsciiEqualNoCase(w->text, f)) {
        translate(w, "быть"_w1251);
        w->agr[kAgrTense] = 1;
        break;
      }
  }
}

// The case a German preposition gives its noun in Russian: the German
// dictionaries name none (the finder reads no case letter for them), so it
// comes from the Russian preposition of the translation, and for в and на,
// which take two, from the German article after it: an accusative one (den,
// einen, das, die, ins, ans) gives the accusative, any other the
// prepositional (auf dem Tisch: на столе; auf die Schaltfläche: на кнопку).
unsigned char PrepositionCase(const in_word* p, const in_word* next) {
  char head[16] = {};
  std::size_t n = 0;
  const char* t = p->tran != nullptr ? p->tran : "";
  // A preposition of several words governs by its last (с помощью, недалеко
  // от).
  // The first sense ends at a semicolon or at the letter of another part
  // of speech (во времяNв то время как).
  const auto cyrillic = [](char c) {
    return static_cast<unsigned char>(c) >= 0xC0 || static_cast<unsigned char>(c) == "ё"_c1251;
  };
  for (const char* blank = t; *blank == ' ' || *blank == '-' || cyrillic(*blank); ++blank)
    if (*blank == ' ' && cyrillic(blank[1])) t = blank + 1;
  for (; isruansialpha(static_cast<unsigned char>(*t)) && n + 1 < sizeof head; ++t) head[n++] = *t;
  if (n == 0) return 0;
  struct Row {
    const char* word;
    unsigned char cases;
  };
  static constexpr Row kRows[] = {
      {"для"_w1251, zq::kCaseBitGenitive},       {"без"_w1251, zq::kCaseBitGenitive},
      {"из"_w1251, zq::kCaseBitGenitive},        {"от"_w1251, zq::kCaseBitGenitive},
      {"до"_w1251, zq::kCaseBitGenitive},        {"у"_w1251, zq::kCaseBitGenitive},
      {"после"_w1251, zq::kCaseBitGenitive},     {"вместо"_w1251, zq::kCaseBitGenitive},
      {"против"_w1251, zq::kCaseBitGenitive},    {"около"_w1251, zq::kCaseBitGenitive},
      {"к"_w1251, zq::kCaseBitDative},           {"по"_w1251, zq::kCaseBitDative},
      {"с"_w1251, zq::kCaseBitInstrumental},     {"со"_w1251, zq::kCaseBitInstrumental},
      {"над"_w1251, zq::kCaseBitInstrumental},   {"перед"_w1251, zq::kCaseBitInstrumental},
      {"между"_w1251, zq::kCaseBitInstrumental}, {"через"_w1251, zq::kCaseBitAccusative},
      {"о"_w1251, zq::kCaseBitPrepositional},    {"об"_w1251, zq::kCaseBitPrepositional},
      {"при"_w1251, zq::kCaseBitPrepositional},  {"относительно"_w1251, zq::kCaseBitGenitive},
      {"помощью"_w1251, zq::kCaseBitGenitive},   {"вследствие"_w1251, zq::kCaseBitGenitive},
      {"время"_w1251, zq::kCaseBitGenitive},     {"течение"_w1251, zq::kCaseBitGenitive},
      {"качестве"_w1251, zq::kCaseBitGenitive},  {"случае"_w1251, zq::kCaseBitGenitive},
      {"основе"_w1251, zq::kCaseBitGenitive},    {"отношении"_w1251, zq::kCaseBitGenitive},
      {"менее"_w1251, zq::kCaseBitGenitive},     {"более"_w1251, zq::kCaseBitGenitive},
  };
  for (const Row& r : kRows)
    if (std::strcmp(head, r.word) == 0) return r.cases;
  if (std::strcmp(head, "в"_w1251) != 0 && std::strcmp(head, "во"_w1251) != 0 && std::strcmp(head, "на"_w1251) != 0)
    return 0;
  static constexpr const char* kAccusative[] = {"den", "einen", "das", "die", "ein", "eine", "meinen", "ihren"};
  if (zq::AsciiEqualNoCase(p->text, "ins") || zq::AsciiEqualNoCase(p->text, "ans")) return zq::kCaseBitAccusative;
  if (next != nullptr && next->cls == 'T')
    for (const char* a : kAccusative)
      if (zq::AsciiEqualNoCase(next->text, a)) return zq::kCaseBitAccusative;
  return zq::kCaseBitPrepositional;
}

// A dictionary phrase of a noun and an infinitive ("Datei speichern":
// сохранить файл) has the noun's person from the finder; the phrase is the
// infinitive's, which has none.
void PhraseInfinitives(in_word** words, short count) {
  for (short k = 1; k + 1 < count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'V' || w->mark != 'w' || w->agr[kAgrTense] != 0) continue;
    const char* last = std::strrchr(w->text, ' ');
    const std::size_t n = std::strlen(w->text);
    if (last != nullptr && _islower(static_cast<unsigned char>(last[1])) && n > 2 && w->text[n - 1] == 'n')
      w->agr[kAgrPerson] = 0;
  }
}

// The dictionaries give a verb's perfective before its imperfective
// (дать;давать, открыть;открывать), and the present of a perfective reads
// as the future (Er gibt: он даст). A finite present of the first or third
// person takes the imperfective partner its senses name: a later sense of
// the first few that ends as imperfectives do and shares the perfective's
// stem up to its suffix (да|ть: да|вать, удал|ить: удал|ять).
constexpr std::size_t kPartnerSenses = 4;

bool ImperfectivePartnerOf(std::string_view perfective, std::string_view sense, std::size_t slack = 4) {
  static constexpr std::string_view kSja = "ся"_w1251;
  static constexpr std::string_view kVat = "вать"_w1251;
  const bool reflexive = perfective.ends_with(kSja);
  if (reflexive != sense.ends_with(kSja)) return false;
  if (reflexive) {
    perfective.remove_suffix(kSja.size());
    sense.remove_suffix(kSja.size());
  }
  static constexpr std::string_view kEndings[] = {"ать"_w1251, "ять"_w1251};
  const auto imperfectiveEnding = [](std::string_view v) {
    for (std::string_view e : kEndings)
      if (v.ends_with(e)) return true;
    return false;
  };
  // The partner is as long as the perfective or longer (удалить: удалять,
  // установить: устанавливать).
  if (perfective.size() < 4 || perfective.ends_with(kVat) || sense.size() < perfective.size() ||
      !perfective.ends_with("ть"_w1251) || !imperfectiveEnding(sense))
    return false;
  std::size_t common = 0;
  while (common < perfective.size() && perfective[common] == sense[common]) ++common;
  return common >= 2 && common + slack >= perfective.size();
}

// The translation with the imperfective partner of its first sense put
// first, or nothing when none of the first few senses is that partner.
template <typename Translate>
bool ImperfectiveFirst(in_word* w, Translate translate, std::size_t slack = 4) {
  // The verb's own senses: up to the class letter of another reading.
  const std::string_view all(w->tran);
  std::size_t end = 0;
  while (end < all.size() && !(all[end] >= 'A' && all[end] <= 'Z') && all[end] != '|' && all[end] != '[') ++end;
  std::string_view senses = all.substr(0, end);
  std::string_view first = senses.substr(0, senses.find(';'));
  if (first.size() == senses.size()) return false;
  std::size_t at = first.size() + 1;
  for (std::size_t n = 1; n < kPartnerSenses && at < senses.size(); ++n) {
    std::size_t stop = senses.find(';', at);
    if (stop == std::string_view::npos) stop = senses.size();
    const std::string_view sense = senses.substr(at, stop - at);
    if (ImperfectivePartnerOf(first, sense, slack)) {
      std::string text(sense);
      text += ';';
      text += senses.substr(0, at - 1);
      if (stop < senses.size()) text += senses.substr(stop);
      text += all.substr(end);
      translate(w, text.c_str());
      return true;
    }
    at = stop + 1;
  }
  return false;
}

template <typename Translate>
void PresentImperfectives(in_word** words, short count, Translate translate) {
  for (short k = 1; k < count; ++k) {
    in_word* w = words[k];
    const unsigned char person = w->agr[kAgrPerson];
    if (w->cls != 'V' || w->entry_cls != 'V' || w->agr[kAgrTense] != 0 || (person != 1 && person != 3) ||
        (w->agr[kAgrFlags] & zq::kFlImperative) != 0 || w->tran == nullptr)
      continue;
    ImperfectiveFirst(w, translate);
  }
}

// A present participle (die laufende Anwendung, die zu installierende
// Datei) tells of an act going on: the imperfective's present participle
// (работающее приложение), not the perfective's past one its entry would
// give. After zu, which StrayZu took away, it says what is to be done to
// its noun, the passive one (устанавливаемый файл).
template <typename Translate>
void PresentParticiples(in_word** words, short count, Translate translate) {
  for (short k = 1; k + 1 < count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'A' || w->entry_cls != 'V' || w->tran == nullptr || std::strchr("NA", words[k + 1]->cls) == nullptr)
      continue;
    const std::string_view text(w->text);
    bool present = false;
    // sichernde, wandelnde: a stem in -n or -l takes nd alone.
    for (const char* e : {"nd", "nde", "nden", "nder", "ndes", "ndem"}) present = present || text.ends_with(e);
    if (!present || text.size() < 7) continue;
    // A few verbs make the passive present participle of a stem of their
    // own (die zu suchende Zeichenkette: искомая строка, not ищемая), an
    // adjective to the generator.
    if (w->agr[kAgrPassive] != 0) {
      static constexpr struct {
        const char* verb;
        const char* participle;
      } kOwnStem[] = {{"искать"_w1251, "искомый"_w1251}, {"вести"_w1251, "ведомый"_w1251}};
      const std::string_view first(w->tran, std::strcspn(w->tran, ";|[ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
      bool own = false;
      for (const auto& o : kOwnStem) {
        if (first != o.verb) continue;
        translate(w, o.participle);
        w->entry_cls = 'A';
        w->agr[kAgrPassive] = 0;
        own = true;
      }
      if (own) continue;
    }
    // A participle's partner may change its stem's vowel as well
    // (установить: устанавливать).
    if (!ImperfectiveFirst(w, translate, 5)) continue;
    w->agr[kAgrTense] = 0;
    w->agr[kAgrAspect] = 0;
  }
}

// A participle declined before its noun (der eingegebene Wert, markiertes
// Audio, am angegebenen Ort) names what was done to the noun: Russian's
// perfective passive participle (введённое значение), not the active one
// of its entry (ввёдшее). A verb that takes no object has no passive and
// keeps the active participle (der gefallene Wert: упавшее).
bool DeclinedForm(const in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 5) return false;
  for (const char* e : {"e", "es", "er", "en", "em"}) {
    const std::size_t k = std::strlen(e);
    if (zq::AsciiEqualNoCase(w->text + n - k, e) && (k == 2 || w->text[n - 2] != 'e')) return true;
  }
  return false;
}

void AttributiveParticiples(in_word** words, short count) {
  for (short k = 1; k + 1 < count; ++k) {
    in_word* w = words[k];
    const char next = words[k + 1]->cls;
    if (w->cls != 'E' || w->entry_cls != 'E' || w->agr[kAgrTense] != 1 || (next != 'N' && next != 'A') ||
        !DeclinedForm(w) || Has(w, src::kNonReflexiveOnly) || Has(w, src::kReflexiveOnly))
      continue;
    w->agr[kAgrPassive] = 1;
    w->agr[kAgrAspect] = 1;
    // A lasting state is said by the present participle (die unterstützten
    // Dateien: поддерживаемые файлы, not поддержанные).
    if (w->lemma != nullptr && StateVerb(w->lemma)) {
      w->agr[kAgrAspect] = 0;
      w->agr[kAgrTense] = 0;
    }
    // As an adjective the relations make it agree with its noun.
    SetCls(w, 'A');
  }
}

// The participle of a lasting state before its noun is Russian's present
// passive (die verwendete Schriftart: используемый шрифт, der benötigte
// Platz: требуемое место), which the generator would make perfective for
// a verb of both aspects and cannot make of a reflexive entry. It is made
// here of the first sense, for the verbs in -ать, -ять, -овать, whose
// present stem the infinitive shows; the adjective declines on its own.
template <typename Translate>
void StateParticiples(in_word** words, short count, Translate translate) {
  for (short k = 1; k + 1 < count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'A' || w->entry_cls != 'E' || w->agr[kAgrPassive] == 0 || w->agr[kAgrAspect] != 0 ||
        w->tran == nullptr || w->lemma == nullptr || !StateVerb(w->lemma) || std::strchr("NA", words[k + 1]->cls) == nullptr)
      continue;
    std::string_view first(w->tran, std::strcspn(w->tran, ";|[ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    if (first.ends_with("ся"_w1251)) first.remove_suffix(2);
    char out[64];
    const char* ending = nullptr;
    std::size_t stem = 0;
    if (first.ends_with("овать"_w1251)) {
      stem = first.size() - 5;
      ending = "уемый"_w1251;
    } else if (first.ends_with("ать"_w1251) || first.ends_with("ять"_w1251)) {
      stem = first.size() - 2;
      ending = "емый"_w1251;
    }
    if (ending == nullptr || stem < 2 || stem + std::strlen(ending) >= sizeof out ||
        first.find(' ') != std::string_view::npos)
      continue;
    std::memcpy(out, first.data(), stem);
    std::strcpy(out + stem, ending);
    translate(w, out);
    w->entry_cls = 'A';
    w->agr[kAgrPassive] = 0;
  }
}

// nicht before a participle that stands alone before its noun is one word
// with it in Russian (Nicht unterstützte Dateien: Неподдерживаемые файлы,
// die nicht gespeicherten Änderungen: несохранённые изменения); with words
// of its own between them the participle is a phrase and не stays apart.
void JoinedNegatedParticiples(in_word** words, short count) {
  for (short k = 1; k + 2 < count; ++k) {
    in_word* nicht = words[k];
    in_word* w = words[k + 1];
    if (nicht->cls != 'K' || !zq::AsciiEqualNoCase(nicht->text, "nicht") || w->cls != 'A' || w->tran == nullptr ||
        std::strchr("NA", words[k + 2]->cls) == nullptr || w->prefix_tran[0] != '\0')
      continue;
    const std::string_view first(w->tran, std::strcspn(w->tran, ";|[ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // The generator makes the participle of a verb's entry.
    bool participle = w->entry_cls == 'E' && w->agr[kAgrPassive] != 0;
    for (const char* e : {"емый"_w1251, "имый"_w1251, "нный"_w1251, "ённый"_w1251, "тый"_w1251})
      participle = participle || first.ends_with(e);
    if (!participle) continue;
    std::strcpy(w->prefix_tran, "не"_w1251);
    SetCls(nicht, kDeleted);
  }
}

// benötigen, erfordern with a thing for their subject and an object:
// требовать (Das Programm benötigt Java: Программа требует Java), not the
// требоваться the entry gives for what is needed, which has no object.
// A person who needs something is left to the entry.
template <typename Translate>
void RequiringVerbs(in_word** words, short count, Translate translate) {
  for (short k = 2; k + 1 < count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'V' || w->agr[kAgrPerson] != 3 || w->tran == nullptr ||
        std::strncmp(w->tran, "требоваться"_w1251, std::strlen("требоваться"_w1251)) != 0 ||
        words[k - 1]->cls == 'R' || words[k + 1]->cls == 'R' || std::strchr("NTAM?", words[k + 1]->cls) == nullptr)
      continue;
    translate(w, "требовать"_w1251);
  }
}

// abbrechen of something under way, a connection or a transfer, is
// прервать (Die Verbindung wurde abgebrochen: Соединение было прервано);
// an operation or a search keeps the отменить its entry gives first.
template <typename Translate>
void InterruptedTransfers(in_word** words, short count, Translate translate) {
  for (short k = 1; k < count; ++k) {
    in_word* w = words[k];
    if (std::strchr("VE", w->cls) == nullptr || w->lemma == nullptr || strcasecmp(w->lemma, "abbrechen") != 0 ||
        w->tran == nullptr || std::strncmp(w->tran, "отменить;прервать"_w1251, std::strlen("отменить;прервать"_w1251)) != 0)
      continue;
    bool transfer = false;
    for (short j = 1; j < count && !transfer; ++j) {
      const in_word* n = words[j];
      if (n->cls != 'N' || n->tran == nullptr) continue;
      for (const char* t : {"соединение"_w1251, "подключение"_w1251, "загрузка"_w1251, "передача"_w1251,
                            "скачивание"_w1251, "связь"_w1251})
        transfer = transfer || std::strncmp(n->tran, t, std::strlen(t)) == 0;
    }
    if (!transfer) continue;
    // The senses after the first, copied out of the buffer they are set into.
    char rest[256];
    strncpy0(rest, w->tran + std::strlen("отменить;"_w1251), static_cast<unsigned>(sizeof rest - 1));
    translate(w, rest);
  }
}

// A past participle that says what was done (der gelesene Text, als
// gelesen markieren) is the perfective's: прочитанный, not читанный. An
// entry that gives the imperfective first often has its perfective, the
// same verb with a prefix, among the next senses.
template <typename Translate>
void PerfectiveParticiples(in_word** words, short count, Translate translate) {
  for (short k = 1; k < count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'A' || w->entry_cls != 'E' || w->agr[kAgrPassive] == 0 || w->agr[kAgrAspect] != 1 ||
        w->tran == nullptr)
      continue;
    const std::string_view all(w->tran);
    std::size_t end = 0;
    while (end < all.size() && !(all[end] >= 'A' && all[end] <= 'Z') && all[end] != '|' && all[end] != '[') ++end;
    const std::string_view senses = all.substr(0, end);
    const std::string_view first = senses.substr(0, senses.find(';'));
    if (first.size() == senses.size() || first.size() < 4) continue;
    std::size_t at = first.size() + 1;
    for (int n = 1; n < 3 && at < senses.size(); ++n) {
      std::size_t stop = senses.find(';', at);
      if (stop == std::string_view::npos) stop = senses.size();
      const std::string_view sense = senses.substr(at, stop - at);
      if (sense.size() > first.size() && sense.size() <= first.size() + 3 && sense.ends_with(first)) {
        std::string text(sense);
        text += ';';
        text += senses.substr(0, at - 1);
        if (stop < senses.size()) text += senses.substr(stop);
        text += all.substr(end);
        translate(w, text.c_str());
        break;
      }
      at = stop + 1;
    }
  }
}

// A present in -en after its subject pronoun (Sie öffnen, wir speichern)
// has no person of its own yet: the finder cannot tell it from the
// infinitive. It is the present all the same, the imperfective (Вы
// открываете), not the perfective that reads as the future.
void PluralPresents(in_word** words, short count) {
  for (short k = 2; k < count; ++k) {
    in_word* w = words[k];
    const in_word* subject = words[k - 1];
    const std::size_t n = std::strlen(w->text);
    if (w->cls != 'V' || w->entry_cls != 'V' || w->agr[kAgrTense] != 0 || w->agr[kAgrPerson] != 0 ||
        (w->agr[kAgrFlags] & zq::kFlImperative) != 0 || n < 4 || w->text[n - 1] != 'n' || w->text[n - 2] != 'e' ||
        subject->cls != 'R' || subject->agr[kAgrPerson] == 0 || w->mark == 1)
      continue;
    Set(w, src::kNotPerfective);
  }
}

// The plural dürfen and the ihr form dürft are можно in the lexicon, the
// impersonal reading that man and a missing subject need; a subject
// pronoun before them is the one who may, which Russian says with мочь
// (Sie dürfen nur Ordner auswählen: Вы можете выбрать только папки).
template <typename Translate>
void PersonalPermission(in_word** words, short count, Translate translate) {
  // From the first word on: a question opens with the modal (Dürfen Sie
  // ...?: Можете ли вы ...?).
  for (short k = 1; k + 1 < count; ++k) {
    in_word* modal = words[k];
    // The negation stands before the modal by now (Sie dürfen ... nicht
    // löschen: Вы не можете удалить); a question puts the subject after it.
    const in_word* subject = words[k - 1];
    if (subject->cls == 'K' && zq::AsciiEqualNoCase(subject->text, "nicht") && k > 2) subject = words[k - 2];
    if (std::strchr("*,C", subject->cls) != nullptr) subject = words[k + 1];
    // Or a plural noun that opens the clause (Dateinamen dürfen kein »/«
    // enthalten: Имена файлов не могут содержать «/»).
    bool noun = subject->cls == 'N' && subject->agr[kAgrNumber] == 1;
    for (short j = 1; noun && j < k && words[j] != subject; ++j) noun = std::strchr("TA", words[j]->cls) != nullptr;
    if (!noun && (subject->cls != 'R' || subject->agr[kAgrPerson] == 0 || zq::AsciiEqualNoCase(subject->text, "man") ||
                  zq::AsciiEqualNoCase(subject->text, "es")))
      continue;
    bool permission = false;
    for (const char* form : {"dürfen"_w1252, "dürft"_w1252})
      permission = permission || zq::AsciiEqualNoCase(modal->text, form);
    if (permission && (modal->cls == 'Y' || modal->cls == 'U')) translate(modal, "мочь"_w1251);
  }
}

// beeinflussen is влиять на: Russian says what is acted on with на and
// the accusative (Die Einstellung beeinflusst die Leistung: Параметр
// влияет на производительность), not as a bare object.
template <typename Translate>
void InfluenceOn(in_word** words, short count, Translate translate) {
  for (short k = 1; k + 1 < count; ++k) {
    in_word* v = words[k];
    if (v->cls != 'V' || v->tran == nullptr ||
        std::strncmp(v->tran, "влиять"_w1251, std::strlen("влиять"_w1251)) != 0 ||
        std::strchr("TAN", words[k + 1]->cls) == nullptr)
      continue;
    translate(v, "влиять на"_w1251);
    v->agr[kAgrCase] = kCaseBitAccusative;
  }
}

// Whether the sentence is a label closed by an infinitive of putting
// something somewhere (speichern, exportieren, kopieren, verschieben).
bool PutsSomewhere(in_word** words, short count) {
  short last = static_cast<short>(count - 1);
  while (last > 0 && std::strchr("*.!", words[last]->cls) != nullptr) --last;
  const in_word* v = words[last];
  if (last < 2 || v->cls != 'V' || v->agr[kAgrPerson] != 0) return false;
  return PuttingVerb(v->lemma != nullptr && v->lemma[0] != '\0' ? v->lemma : v->text);
}

// Whether the words from k on name a span of time: an indefinite article
// or a number and a noun of time (einem Jahr, zwei Tagen, einer Woche).
bool TimeSpanAt(in_word** words, short k, short count) {
  if (k + 1 >= count) return false;
  const in_word* first = words[k];
  const bool counted = (first->cls == 'T' && strncasecmp(first->text, "ein", 3) == 0) ||
                       first->cls == 'Q' || std::isdigit(static_cast<unsigned char>(first->text[0])) != 0 ||
                       zq::InList(first, zq::DeList::counting_quantifier);
  return counted && words[k + 1]->cls == 'N' && zq::InList(words[k + 1], zq::DeList::time_span_noun);
}

template <typename Translate>
void PrepositionCases(in_word** words, short count, Translate translate) {
  for (short k = 1; k + 1 < count; ++k) {
    in_word* p = words[k];
    // seit before a span of time tells how long a state has lasted, уже
    // and the span in the accusative (seit einem Jahr: уже год, seit zwei
    // Tagen: уже два дня), not с, which names the point it began at.
    if (p->cls == 'P' && p->agr[kAgrCase] == 0 && zq::InList(p, zq::DeList::lasting_preposition) &&
        TimeSpanAt(words, static_cast<short>(k + 1), count)) {
      translate(p, "уже"_w1251);
      p->agr[kAgrCase] = kCaseBitAccusative;
      continue;
    }
    // bis right before a noun is до, whose noun is in the genitive (bis
    // Zeilenende: до конца строки); the lookup gives it a class of its own.
    if (p->cls == 'f' && zq::AsciiEqualNoCase(p->text, "bis") && words[k + 1]->cls == 'N') {
      SetCls(p, 'P');
      p->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
    }
    // The point a span starts from takes the genitive after its с (seit
    // dem letzten Speichern: с последнего сохранения), which the Russian
    // word alone would read as the instrumental of with.
    if (p->cls == 'P' && p->agr[kAgrCase] == 0 && zq::InList(p, zq::DeList::since_preposition))
      p->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
    if (p->cls == 'P' && p->agr[kAgrCase] == 0) p->agr[kAgrCase] = PrepositionCase(p, words[k + 1]);
    // A label leaves the article out (In Datei exportieren, In Ordner
    // verschieben): in before a bare noun is whither the verb puts the
    // thing where the verb is one of putting, the accusative (в файл,
    // в папку), not where it is (в файле).
    if (p->cls == 'P' && zq::AsciiEqualNoCase(p->text, "in") && words[k + 1]->cls == 'N' &&
        p->agr[kAgrCase] == zq::kCaseBitPrepositional && PutsSomewhere(words, count))
      p->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
  }
}

}  // namespace

short CDeRuParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  StrayZu();
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<zq::deru::kPreTran1Rows>();
  RunRuleTable(zq::deru::kPreTran1Rows, {.index = &kIndex1},
               [this](const RuleRow& row, RuleMatch& m) { return DePreTransferCase(1, row, m); });
  if (rebuild) RebuildSentence();

  word_count = GroupPhrases(queue, words, cls_string);
  if (word_count == 0) {
    RebuildSentence();
  } else {
    static const RuleRowIndex& kIndex2 = zq::rules::CompiledRowIndex<zq::deru::kPreTran2Rows>();
    RunRuleTable(zq::deru::kPreTran2Rows, {.index = &kIndex2},
                 [this](const RuleRow& row, RuleMatch& m) { return DePreTransferCase(2, row, m); });
    if (rebuild) RebuildSentence();
    Ungroup();
    RebuildSentence();
  }

  static const RuleRowIndex& kIndex3 = zq::rules::CompiledRowIndex<zq::deru::kPreTran3Rows>();
  RunRuleTable(zq::deru::kPreTran3Rows, {.index = &kIndex3},
               [this](const RuleRow& row, RuleMatch& m) { return DePreTransferCase(3, row, m); });
  if (rebuild) RebuildSentence();
  PredicativeAdjectives(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  // "Falls aktiviert," and "Wenn leer,": a condition of the thing at hand,
  // which Russian says with the short neuter (Если включено, ...).
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* adj = words[k + 1];
    if (words[k]->cls != 'C' ||
        !(zq::AsciiEqualNoCase(words[k]->text, "falls") || zq::AsciiEqualNoCase(words[k]->text, "wenn")) ||
        words[k + 2]->cls != ',' || adj->entry_cls != 'A' || std::strchr("AD", adj->cls) == nullptr ||
        !isansilower(static_cast<unsigned char>(adj->text[0])))
      continue;
    SetCls(adj, 'A');
    Set(adj, ru::kShortForm);
    adj->agr[kAgrGender] = 0;
    adj->agr[kAgrNumber] = 0;
    adj->state = zq::kStateFixed;
  }
  // "X ist kein Y" denies what X is: X не является Y and its instrumental
  // (Der Pfad ist kein Verzeichnis: Путь не является каталогом); after
  // das, dies (это) the noun stays as it is (Это не папка).
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* copula = words[k];
    in_word* kein = words[k + 1];
    if (copula->cls != 'X' || !(zq::AsciiEqualNoCase(copula->text, "ist") || zq::AsciiEqualNoCase(copula->text, "sind")) ||
        !zq::AsciiEqualNoCase(kein->text, "kein", 4) || std::strlen(kein->text) > 6)
      continue;
    short n = static_cast<short>(k + 2);
    while (n < word_count && (words[n]->cls == 'A' || words[n]->cls == 'D') && words[n]->entry_cls == 'A') ++n;
    if (n + 1 >= word_count || words[n]->cls != 'N' || std::strchr("*,;", words[n + 1]->cls) == nullptr) continue;
    const bool pronoun = words[k - 1]->cls == 'R' || (words[k - 1]->cls == 'T' && (zq::AsciiEqualNoCase(words[k - 1]->text, "das") ||
                                                                                 zq::AsciiEqualNoCase(words[k - 1]->text, "dies")));
    SetTranslation(kein, "не"_w1251);
    SetCls(kein, 'K');
    kein->entry_cls = 'K';
    std::memset(kein->agr, 0, sizeof kein->agr);
    kein->state = zq::kStateFixed;
    if (pronoun) {
      SetTranslation(copula, "");
      continue;
    }
    SetCls(copula, 'V');
    copula->entry_cls = 'V';
    SetTranslation(copula, "являться"_w1251);
    if (copula->agr[kAgrPerson] == 0) copula->agr[kAgrPerson] = 3;
    copula->agr[kAgrNumber] = zq::AsciiEqualNoCase(copula->text, "sind") ? 1 : 0;
    copula->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitInstrumental);
    for (short j = static_cast<short>(k + 2); j <= n; ++j) {
      words[j]->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitInstrumental);
      if (words[j]->cls == 'D') SetCls(words[j], 'A');
    }
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    RebuildSentence();
    ++k;
  }
  PastCopula(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  Possession();
  ThereIs();
  Available();
  NoneLabel();
  // "Das ist ..." and "Dies war ...": the article before the copula is the
  // pronoun это, the sentence's subject, and what follows it the predicate.
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* d = words[k];
    const char before = words[k - 1]->cls;
    // So before a finite verb that opens the sentence after it (Das
    // funktioniert nicht: Это не работает), a nicht standing between.
    const short verb = words[k + 1]->cls == 'K' && zq::AsciiEqualNoCase(words[k + 1]->text, "nicht") ? k + 2 : k + 1;
    const bool finite = k == 1 && before == '*' && words[verb]->cls == 'V' && words[verb]->agr[kAgrPerson] == 3 &&
                        words[verb]->agr[kAgrNumber] == 0;
    if (d->cls != 'T' || !(finite || (words[k + 1]->cls == 'X' && FormOfSein(words[k + 1]))) ||
        (before != '*' && before != ',' && before != ';' && before != 'C') ||
        !(zq::AsciiEqualNoCase(d->text, "das") || zq::AsciiEqualNoCase(d->text, "dies")))
      continue;
    // Before a full verb это is a noun, as Dies's entry has it: the
    // relations give a pronoun there the masculine (он работает).
    if (!(words[k + 1]->cls == 'X' && FormOfSein(words[k + 1]))) {
      SetCls(d, 'N');
      d->entry_cls = 'N';
      SetTranslation(d, "это"_w1251);
      std::memset(d->agr, 0, sizeof d->agr);
      d->agr[kAgrPerson] = 3;
      d->state = zq::kStateFixed;
      continue;
    }
    SetCls(d, 'R');
    d->entry_cls = 'R';
    SetTranslation(d, "это"_w1251);
    d->agr[kAgrPerson] = 3;
    d->agr[kAgrNumber] = 0;
    d->agr[kAgrGender] = 0;
    d->state = zq::kStateFixed;
    // An adjective that alone makes the predicate takes its short neuter
    // form after это (Das ist gut: Это хорошо).
    short a = static_cast<short>(k + 2);
    if (words[a]->cls == 'K' && zq::AsciiEqualNoCase(words[a]->text, "nicht") && a + 1 < word_count) ++a;
    if (in_word* adj = words[a]; a + 1 < word_count && adj->cls == 'A' && adj->entry_cls == 'A' &&
                                 words[a + 1]->cls != 'N' && words[a + 1]->cls != 'A') {
      Set(adj, ru::kShortForm);
    }
  }
  AdverbialAdjectives(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  // "Es ist (nicht) möglich, ... zu öffnen": the es and the copula hold the
  // places of the infinitive, which Russian says after the adverb alone
  // (Невозможно открыть файл).
  for (short k = 1; k + 3 < word_count; ++k) {
    in_word* es = words[k];
    if (es->cls != 'R' || !zq::AsciiEqualNoCase(es->text, "es") || words[k + 1]->cls != 'X' ||
        !zq::AsciiEqualNoCase(words[k + 1]->text, "ist") || std::strchr("*,;C", words[k - 1]->cls) == nullptr)
      continue;
    short a = static_cast<short>(k + 2);
    in_word* nicht = words[a]->cls == 'K' && zq::AsciiEqualNoCase(words[a]->text, "nicht") ? words[a++] : nullptr;
    in_word* adverb = words[a];
    const in_word* verb = words[a + 1];
    if (adverb->cls != 'D' || adverb->entry_cls != 'A' || adverb->tran == nullptr || verb->cls != 'V' ||
        verb->agr[kAgrPerson] != 0)
      continue;
    SetTranslation(es, "");
    SetTranslation(words[k + 1], "");
    if (nicht != nullptr && std::strncmp(adverb->tran, "возможно"_w1251, std::strlen("возможно"_w1251)) == 0) {
      SetTranslation(adverb, "невозможно"_w1251);
      SetTranslation(nicht, "");
    }
  }
  // "X lässt sich (nicht) öffnen" says whether X can be done to, which
  // Russian says impersonally with X as the object (Не удаётся открыть
  // файл, was Файл позволять не открыть).
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* lassen = words[k];
    if (lassen->cls != 'U' ||
        !(zq::AsciiEqualNoCase(lassen->text, "lässt"_w1252) || zq::AsciiEqualNoCase(lassen->text, "lassen")))
      continue;
    short v = static_cast<short>(k + 1);
    in_word* nicht = words[v]->cls == 'K' && zq::AsciiEqualNoCase(words[v]->text, "nicht") ? words[v++] : nullptr;
    in_word* verb = words[v];
    if (v + 1 >= word_count || verb->cls != 'V' || verb->agr[kAgrPerson] != 0 ||
        std::strchr("*,;", words[v + 1]->cls) == nullptr)
      continue;
    SetCls(lassen, 'D');
    lassen->entry_cls = 'D';
    SetTranslation(lassen, nicht != nullptr ? "не удаётся"_w1251 : "можно"_w1251);
    std::memset(lassen->agr, 0, sizeof lassen->agr);
    lassen->state = zq::kStateFixed;
    if (nicht != nullptr) SetCls(nicht, kDeleted);
    verb->mark = 1;
    SetGb(verb, kAgrAspect, 1);  // one act asked about: the perfective
    // The thing follows the infinitive as its object (Не удаётся открыть
    // файл), where the relations give it the verb's case.
    short start = k;
    while (start > 1 && std::strchr("TAN", words[start - 1]->cls) != nullptr) --start;
    if (start < k && words[k - 1]->cls == 'N') {
      word_count = MoveWordBlock(queue, words, cls_string, start, k, static_cast<short>(v - k + 1));
      RebuildSentence();
    }
    k = v;
  }
  // "Weitere Informationen finden Sie im Handbuch" tells where a thing is
  // to be found, which Russian says impersonally: Можно найти
  // дополнительную информацию в руководстве (was вы находите).
  for (short k = 2; k + 2 < word_count; ++k) {
    in_word* sie = words[k];
    in_word* verb = words[k + 1];
    if (sie->cls != 'R' || !zq::AsciiEqualNoCase(sie->text, "sie") || sie->agr[kAgrPerson] != 2 ||
        verb->cls != 'V' || std::strcmp(verb->text, "finden") != 0 || words[k - 1]->cls != 'N')
      continue;
    SetCls(sie, 'D');
    sie->entry_cls = 'D';
    SetTranslation(sie, "можно"_w1251);
    std::memset(sie->agr, 0, sizeof sie->agr);
    sie->state = zq::kStateFixed;
    verb->mark = 1;
    std::memset(verb->agr, 0, sizeof verb->agr);
    verb->agr[kAgrCase] = kCaseBitAccusative;
    SetGb(verb, kAgrAspect, 1);
    // The thing follows the infinitive as its object.
    short start = k;
    while (start > 1 && std::strchr("TAN", words[start - 1]->cls) != nullptr) --start;
    word_count = MoveWordBlock(queue, words, cls_string, start, k, 2);
    RebuildSentence();
    k += 1;
  }
  // "Sie benötigen X" says what the reader needs, which Russian says with
  // the thing as the subject: Вам требуются права администратора (was Вы
  // требуетесь права).
  for (short k = 1; k + 2 < word_count; ++k) {
    // The question has the verb first (Benötigen Sie Hilfe?): вам goes in
    // front of it.
    if (k == 1 && sentence_mark == '?' && words[1]->cls == 'V' && words[2]->cls == 'R' &&
        (zq::AsciiEqualNoCase(words[1]->text, "benötigen"_w1252) || zq::AsciiEqualNoCase(words[1]->text, "brauchen"))) {
      word_count = MoveWordBlock(queue, words, cls_string, 1, 2, 1);
      RebuildSentence();
    }
    in_word* sie = words[k];
    in_word* verb = words[k + 1];
    if (sie->cls != 'R' || !zq::AsciiEqualNoCase(sie->text, "sie") || sie->agr[kAgrPerson] != 2 || verb->cls != 'V' ||
        !(zq::AsciiEqualNoCase(verb->text, "benötigen"_w1252) || zq::AsciiEqualNoCase(verb->text, "brauchen")))
      continue;
    short n = static_cast<short>(k + 2);
    while (n < word_count && (words[n]->cls == 'T' || words[n]->cls == 'A')) ++n;
    if (n >= word_count || words[n]->cls != 'N') continue;
    in_word* thing = words[n];
    SetCls(sie, 'D');
    sie->entry_cls = 'D';
    SetTranslation(sie, "вам"_w1251);
    std::memset(sie->agr, 0, sizeof sie->agr);
    sie->state = zq::kStateFixed;
    SetTranslation(verb, "требовать"_w1251);
    verb->agr[kAgrFlags] |= zq::kFlReflexive;
    verb->agr[kAgrPerson] = 3;
    verb->agr[kAgrNumber] = thing->agr[kAgrNumber];
    verb->agr[kAgrCase] = 0;
    verb->mark = 'n';  // the thing after it is its subject
    for (short j = static_cast<short>(k + 2); j <= n; ++j) words[j]->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitNominative);
  }
  // es after the infinitive of a modal or of the future (Möchten Sie es
  // verbessern?, kann es nicht öffnen, Wir werden es beheben) is the
  // infinitive's object, not a subject: открыть его, was открыть оно.
  for (short k = 3; k < word_count; ++k) {
    in_word* es = words[k];
    const in_word* verb = words[k - 1];
    if (es->cls != 'R' || std::strcmp(es->text, "es") != 0 || es->agr[kAgrCase] != 0 || verb->cls != 'V' ||
        verb->entry_cls == 'E')
      continue;
    bool object = verb->agr[kAgrTense] == 2;
    if (verb->agr[kAgrPerson] == 0 && verb->agr[kAgrTense] == 0)
      for (short j = static_cast<short>(k - 2); j > 0 && j + 4 >= k && std::strchr("*,;C", words[j]->cls) == nullptr;
           --j)
        object = object || words[j]->cls == 'Y' ||
                 (words[j]->cls == 'V' && strncasecmp(words[j]->text, "möcht"_w1252, 5) == 0);
    if (!object) continue;
    es->agr[kAgrCase] = verb->agr[kAgrCase] != 0 ? verb->agr[kAgrCase] : kCaseBitAccusative;
    SetTranslation(es, "его"_w1251);
  }
  PrepositionCases(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  AttributiveParticiples(words, word_count);
  PerfectiveParticiples(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  PresentParticiples(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  StateParticiples(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  JoinedNegatedParticiples(words, word_count);
  RequiringVerbs(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  InterruptedTransfers(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  PhraseInfinitives(words, word_count);
  PresentImperfectives(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  PluralPresents(words, word_count);
  InfluenceOn(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  PersonalPermission(words, word_count, [](in_word* w, const char* text) { SetTranslation(w, text); });
  // The polite Sie keeps its capital in German only: inside a Russian
  // sentence вы is written small, as help texts write it.
  for (short k = 2; k < word_count; ++k)
    if (words[k]->cls == 'R' && std::strcmp(words[k]->text, "Sie") == 0 && words[k - 1]->cls != '*')
      words[k]->text[0] = 's';
  RebuildSentence();
  // A question that opens with its verb and the pronoun after it ("Möchten
  // Sie ...?", "Können Sie ...?"): Russian asks with the pronoun first, and
  // the relations give the verb the pronoun's person there.
  const bool verbFirst = word_count > 3 && (words[1]->cls == 'V' || words[1]->cls == 'Y');
  if (sentence_mark == '?' && verbFirst && words[2]->cls == 'R' && words[1]->agr[kAgrPerson] == 0 &&
      words[2]->agr[kAgrPerson] != 0)
    word_count = MoveWordBlock(queue, words, cls_string, 1, 2, 1);
  return 1;
}

bool CDeRuParser::DePreTransferCase(int table, const RuleRow& row, RuleMatch& m) {
  const WordView v{words, word_count};
  const short s = m.start;
  const short e = m.end;
  in_word* ws = v.At(s);
  in_word* we = v.At(e);
  if (ws == nullptr || we == nullptr) return true;

  switch (table * 100 + row.action) {
    // rule 0 "*S[VXY]"
    case 101:
      if (in_word* subject = v.At(e - 1)) subject->agr[kAgrCase] = 0;
      return true;

    // rule 1 "UR"
    case 110:
      // A reflexive pronoun that the verb's entry does without.
      if (Has(we, src::kFlagSmallN)) {
        SetCls(we, kDeleted);
        ws->agr[kAgrShort] = 1;
        RebuildSentence();
      }
      return true;

    // rule 0 ";[NIHW]V[;:*]"
    case 208:
      // ";N V;": the verb group and the group before it change places.
      ExchangeWords(words, cls_string, static_cast<short>(s + 1), static_cast<short>(e - 1));
      RebuildSentence();
      return true;

    // rule 1 "т[NIHW]V<Vb>[;:*]"
    case 211:
      if (Has(ws, src::kFlagSmallS)) {
        const int k = v.FirstOfClass(s + 1, e - 1, 'V', e);
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(s + 1), static_cast<short>(k),
                                   static_cast<short>(e - k));
      }
      return true;

    // rule 2 "З"
    case 217: {
      // A participle with a person of its own is a short form ("v");
      // otherwise a verb.
      const in_word* next = NextInQueue(ws);
      if (Has(ws, src::kFlagSmallS) && ws->agr[kAgrPerson] != 0 && !Has(ws, src::kFlagNotT) && !IsCls(next, 'P')) {
        SetCls(ws, 'v');
        ws->agr[kAgrAspect] = 1;
        ws->agr[kAgrNumber] = 1;
        ws->agr[kAgrPassive] = 0;
        if (ws->mark2 != 0) {
          ws->mark2 = 0;
          ws->agr[kAgrAspect] = 0;
          ws->agr[kAgrShort] = 0;
        }
        ws->agr[kAgrFlags] = 0;
      } else {
        SetCls(ws, 'V');
        // A past passive with no auxiliary of its own closes a status line
        // (Datei kopiert, Zugriff verweigert): it reports the act done, in
        // the perfective (Файл скопирован), where the imperfective's
        // reflexive would tell of a process (Файл копируется).
        // A participle of a lasting state keeps the process (Nicht
        // unterstützt, Datei benötigt: поддерживается, требуется).
        const bool state = ws->lemma != nullptr && StateVerb(ws->lemma);
        if (ws->mark2 == 0 && ws->agr[kAgrTense] == 1 && ws->agr[kAgrPassive] != 0 && ws->agr[kAgrShort] != 0 && !state)
          ws->agr[kAgrFlags] |= zq::kFlActDone;
        // What is refused to the user (Zugriff verweigert, Die Verbindung
        // wurde verweigert) is forbidden: отказать takes the thing with в
        // and says no "доступ отказан".
        if (ws->agr[kAgrPassive] != 0 && ws->lemma != nullptr && strcasecmp(ws->lemma, "verweigern") == 0)
          SetTranslation(ws, "запретить"_w1251);
      }
      if (Has(ws, src::kNoPassive)) {
        ws->mark2 = 0;
        ws->agr[kAgrAspect] = ws->agr[kAgrShort] = ws->agr[kAgrPassive] = ws->agr[kAgrFlags] = 0;
      }
      Set(ws, src::kPassive);
      RebuildSentence();
      return true;
    }

    // rule 3 "[*X]NтV"
    case 230:
      if (in_word* t = v.At(e - 1); Has(t, src::kFlagSmallS)) {
        SetCls(t, 'L');
        RebuildSentence();
      }
      return true;

    // rule 0 "ON"
    case 304:
      if (Has(ws, src::kPossessive)) {
        we->feat = 'm';
        addlab(engine, 1, "fem", 0, 0);
        addlab(engine, 0, "fem", 0, 0);
      }
      return true;

    // rule 1 "`sie`V"
    case 305:
      if (we->agr[kAgrPerson] == 0 && we->agr[kAgrNumber] != 0) {
        ws->feat = '3';
        ws->agr[kAgrNumber] = we->agr[kAgrNumber];
      }
      return true;

    // rule 2 "R"
    case 306:
      // "I" of a speaker known to be a woman.
      if (ws->agr[kAgrPerson] == 1 && ws->agr[kAgrNumber] == 0 && NoteLabel("fem", 0) == 1)
        ws->agr[kAgrGender] = 2;
      return true;

    // rule 3 "P<h>N"
    case 340:
      if (src::PrepositionLetter(ws) == kZhe && Has(we, sem::kTime)) ws->agr[kAgrCase] = kCaseBitPrepositional;
      return true;

    default:
      return false;
  }
}

// German to Russian transfer: the short passes around the lexical choice.
//
// Before it, three tables over the words, the phrase groups and the words
// again clear or set a few agreement bytes, drop reflexive pronouns that
// their verb's entry does without, put the verb group in front of its
// subject in short clauses, read the participles that the first analysis
// left as 'З' as verbs or short forms, and count the "fem" label that lets
// a first-person speaker be a woman in later sentences. After it, one table
// over the groups re-tags the modal U groups as verbs and moves a verb group
// to its noun, and the link pass lets a word whose link letter is a capital
// take over a value from the nearest word with the same letter in lower
// case.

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
#include "engine/core/subject_labels.h"
#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_tables.h"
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

namespace {

using zq::cls::kDeleted;
constexpr unsigned char kZhe = "ж"_c1251;  // an entry that names a feminine noun of place

// The forms of sein that make a copula with a predicative adjective.
bool FormOfSein(const in_word* w) {
  static constexpr const char* kForms[] = {"ist", "sind", "bin", "bist", "seid", "war", "waren", "warst", "sein"};
  for (const char* f : kForms)
    if (zq::AsciiEqualNoCase(w->text, f)) return true;
  return false;
}

// The past of werden, which with a participle the dictionary holds as an
// adjective (übersetzt: переведенный) makes the past passive: Der Text
// wurde übersetzt, Текст был переведён.
bool PastOfWerden(const in_word* w) {
  for (const char* f : {"wurde", "wurden", "wurdest", "wurdet"})
    if (zq::AsciiEqualNoCase(w->text, f)) return true;
  return false;
}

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

constexpr unsigned char kZeLetter = "З"_c1251;  // a participle read as a passive or perfect form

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

// The Russian of "haben" with a pronoun subject, which Russian says as у
// and the owner: ich habe: у меня есть.
const char* OwnerOf(const in_word* pronoun, const in_word* haben) {
  struct Row {
    const char* german;
    const char* russian;
  };
  static constexpr Row kRows[] = {
      {"ich", "у меня"_w1251}, {"du", "у тебя"_w1251},  {"er", "у него"_w1251}, {"es", "у него"_w1251},
      {"sie", "у неё"_w1251},  {"wir", "у нас"_w1251}, {"ihr", "у вас"_w1251},
  };
  // sie with hat is she; with haben the polite Sie, or they in small letters
  // where a sentence does not begin with it.
  if (zq::AsciiEqualNoCase(pronoun->text, "sie") && !zq::AsciiEqualNoCase(haben->text, "hat"))
    return std::strcmp(pronoun->text, "Sie") == 0 ? "у вас"_w1251 : "у них"_w1251;
  for (const Row& r : kRows)
    if (zq::AsciiEqualNoCase(pronoun->text, r.german)) return r.russian;
  return nullptr;
}

bool PresentOfHaben(const in_word* w) {
  for (const char* f : {"habe", "hast", "hat", "haben", "habt"})
    if (zq::AsciiEqualNoCase(w->text, f)) return true;
  return false;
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

// A verb whose participle names a lasting state (unterstützt, verwendet,
// benötigt) rather than an act done.
bool StateVerb(const char* lemma) {
  for (const char* v : {"unterstützen"_w1252, "verwenden", "benutzen", "nutzen", "benötigen"_w1252, "erfordern",
                        "empfehlen", "erwarten", "bevorzugen"})
    if (strcasecmp(lemma, v) == 0) return true;
  return false;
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

bool PuttingVerb(const char* lemma);

// Whether the sentence is a label closed by an infinitive of putting
// something somewhere (speichern, exportieren, kopieren, verschieben).
bool PutsSomewhere(in_word** words, short count) {
  short last = static_cast<short>(count - 1);
  while (last > 0 && std::strchr("*.!", words[last]->cls) != nullptr) --last;
  const in_word* v = words[last];
  if (last < 2 || v->cls != 'V' || v->agr[kAgrPerson] != 0) return false;
  return PuttingVerb(v->lemma != nullptr && v->lemma[0] != '\0' ? v->lemma : v->text);
}

// Whether the infinitive names putting something somewhere.
bool PuttingVerb(const char* lemma) {
  for (const char* verb : {"speichern", "exportieren", "kopieren", "verschieben", "konvertieren", "umwandeln",
                           "einfügen"_w1252, "schreiben", "importieren", "laden", "ziehen", "legen", "ablegen",
                           "übernehmen"_w1252, "aufnehmen", "einbinden", "umbenennen", "wechseln", "senden",
                           "hochladen", "sichern", "extrahieren", "entpacken", "packen", "drucken"})
    if (zq::AsciiEqualNoCase(lemma, verb)) return true;
  return false;
}

void PrepositionCases(in_word** words, short count) {
  for (short k = 1; k + 1 < count; ++k) {
    in_word* p = words[k];
    // bis right before a noun is до, whose noun is in the genitive (bis
    // Zeilenende: до конца строки); the lookup gives it a class of its own.
    if (p->cls == 'f' && zq::AsciiEqualNoCase(p->text, "bis") && words[k + 1]->cls == 'N') {
      SetCls(p, 'P');
      p->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
    }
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
  PrepositionCases(words, word_count);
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

// "haben" with a pronoun subject and a noun object and no participle or
// infinitive after it is possession: Er hat einen Computer, У него есть
// компьютер; the question puts the owner first (Haben Sie Zeit? У вас есть
// время?). The object stays in the nominative, with no verb to govern it.
void CDeRuParser::Possession() {
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* h = words[k];
    if ((h->cls != 'X' && h->cls != 'x') || !PresentOfHaben(h)) continue;
    const bool question = words[k - 1]->cls == '*';
    in_word* pronoun = question ? words[k + 1] : words[k - 1];
    const short object = static_cast<short>(question ? k + 2 : k + 1);
    if (object >= word_count) continue;
    // Sie haben keine Berechtigung: у вас нет разрешения.
    in_word* kein = words[object]->cls == 'K' && zq::AsciiEqualNoCase(words[object]->text, "kein", 4) ? words[object]
                                                                                                     : nullptr;
    // nicht and an article deny the same (Sie haben nicht die Berechtigung:
    // у вас нет разрешения).
    in_word* article = nullptr;
    if (kein == nullptr && words[object]->cls == 'K' && zq::AsciiEqualNoCase(words[object]->text, "nicht") &&
        object + 2 < word_count && words[object + 1]->cls == 'T' && words[object + 2]->cls != '*') {
      kein = words[object];
      article = words[object + 1];
    }
    if (kein == nullptr && std::strchr("TAN", words[object]->cls) == nullptr) continue;
    // A noun subject at the clause's start owns the same way, after у in
    // the genitive: Der Benutzer hat einen Ordner, У пользователя есть папка.
    short ownerStart = 0;
    if (!question && pronoun->cls == 'N') {
      ownerStart = static_cast<short>(k - 1);
      // A name after its noun too (Der OCSP-Server: сервер OCSP).
      while (ownerStart > 1 && std::strchr("TAMN-#", words[ownerStart - 1]->cls) != nullptr) --ownerStart;
      if (std::strchr("*,;", words[ownerStart - 1]->cls) == nullptr) continue;
    }
    const char* owner = ownerStart != 0 ? nullptr : pronoun->cls == 'R' ? OwnerOf(pronoun, h) : nullptr;
    if (owner == nullptr && ownerStart == 0) continue;
    // A participle, an infinitive or a zu after the object makes haben an
    // auxiliary or a modal.
    bool verbal = false;
    for (short j = object; j < word_count && std::strchr("*,;C", words[j]->cls) == nullptr; ++j) {
      // An infinitive after kein's noun completes the noun (keine
      // Berechtigung, die Datei zu lesen: нет разрешения читать файл).
      if (kein != nullptr && words[j]->cls == 'V' && words[j]->agr[kAgrPerson] == 0 && j > object + 1 &&
          words[j - 1]->cls == 'N')
        break;
      verbal = verbal || std::strchr("VEUYZ", words[j]->cls) != nullptr;
    }
    if (verbal) continue;
    // kein and keinen after haben count one thing (keinen Namen: нет
    // имени); keine may be the plural.
    if (kein != nullptr && (zq::AsciiEqualNoCase(kein->text, "kein") || zq::AsciiEqualNoCase(kein->text, "keinen")))
      for (short j = static_cast<short>(object + 1); j < word_count && std::strchr("AN", words[j]->cls) != nullptr; ++j)
        words[j]->agr[kAgrNumber] = 0;
    if (ownerStart != 0) {
      if (word_count >= kParserMaxWords) continue;
      SetCls(h, 'D');
      h->entry_cls = 'D';
      for (int a : {kAgrNumber, kAgrPerson, kAgrCase, kAgrGender, kAgrTense}) h->agr[a] = 0;
      h->state = zq::kStateFixed;
      SetTranslation(h, "есть"_w1251);
      // Der Server hat keinen Status: У сервера нет статуса.
      if (kein != nullptr) {
        SetTranslation(h, "нет"_w1251);
        SetCls(h, 'P');
        h->entry_cls = 'P';
        h->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
        SetCls(kein, kDeleted);
        if (article != nullptr) SetCls(article, kDeleted);
      }
      for (short j = ownerStart; j < k; ++j) words[j]->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      in_word* u = enque_word(nullptr, 'P', "у"_w1251);
      if (u == nullptr) continue;
      u->state = zq::kStateFixed;
      SetTranslation(u, "у"_w1251);
      u->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      word_count = InsertWordBefore(queue, words, cls_string, u, ownerStart);
      RebuildSentence();
      ++k;
      continue;
    }
    for (in_word* w : {pronoun, h}) {
      SetCls(w, 'D');
      w->entry_cls = 'D';
      for (int a : {kAgrNumber, kAgrPerson, kAgrCase, kAgrGender, kAgrTense}) w->agr[a] = 0;
      w->state = zq::kStateFixed;
    }
    SetTranslation(pronoun, owner);
    SetTranslation(h, "есть"_w1251);
    if (kein != nullptr) {
      // нет governs its genitive as a preposition would.
      SetTranslation(h, "нет"_w1251);
      SetCls(h, 'P');
      h->entry_cls = 'P';
      h->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      SetCls(kein, kDeleted);
      if (article != nullptr) SetCls(article, kDeleted);
    }
    if (question) word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    RebuildSentence();
  }
}

void CDeRuParser::StrayZu() {
  // zu left by the rules that read its infinitive or its gerundive (die zu
  // installierende Datei, Versuchen Sie ... zu verwenden) is no к; before a
  // bare adjective it is too much (Datensatz zu groß: слишком большой).
  bool changed = false;
  for (short i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* zu = words[i];
    if (zu->kind != zq::kWordKind || std::strcmp(zu->text, "zu") != 0 || std::strchr("Pb", zu->cls) == nullptr) continue;
    const in_word* next = words[i + 1];
    const std::size_t n = std::strlen(next->text);
    const auto lower = isansilower(static_cast<unsigned char>(next->text[0])) != 0;
    const auto ends = [&](const char* tail) {
      const std::size_t t = std::strlen(tail);
      return n > t + 2 && std::strcmp(next->text + n - t, tail) == 0;
    };
    const bool gerundive = lower && (ends("nde") || ends("nden") || ends("ndes") || ends("nder") || ends("ndem"));
    const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    const bool adjective = lower && !gerundive && next->entry_cls == 'A' && std::strchr("AD", next->cls) != nullptr &&
                           (after == nullptr || std::strchr("*,.:;()C", after->cls) != nullptr);
    if (adjective) {
      SetTranslation(zu, "слишком"_w1251);
      SetCls(zu, 'D');
      zu->entry_cls = 'D';
      std::memset(zu->agr, 0, sizeof zu->agr);
      zu->state = zq::kStateFixed;
      continue;
    }
    const bool infinitive = lower && std::strchr("VX", next->cls) != nullptr && n > 2 && next->text[n - 1] == 'n';
    const bool stray = std::strchr("*,.:;()C", next->cls) != nullptr;
    // The rules put an adjective before the zu it came after (ist zu kurz).
    if (in_word* adj = words[i - 1]; stray && adj->entry_cls == 'A' && std::strchr("AD", adj->cls) != nullptr &&
                                     isansilower(static_cast<unsigned char>(adj->text[0])) != 0) {
      SetTranslation(zu, "слишком"_w1251);
      SetCls(zu, 'D');
      zu->entry_cls = 'D';
      std::memset(zu->agr, 0, sizeof zu->agr);
      zu->state = zq::kStateFixed;
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i - 1), i, 1);
      continue;
    }
    if (!gerundive && !infinitive && !stray) continue;
    // What is to be done to the noun: the passive participle. An
    // infinitive in -enden (zu verwenden) is read as a verb.
    // One whose entry is the verb's (verwendende: использовать) before its
    // noun is the participle all the same.
    if (gerundive && next->cls == 'V' && next->entry_cls == 'V' && after != nullptr && after->cls == 'N')
      SetCls(words[i + 1], 'A');
    if (gerundive && next->cls == 'A' && next->entry_cls == 'V') words[i + 1]->agr[kAgrPassive] = 1;
    SetCls(zu, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::Available() {
  const auto copula = [](const in_word* w) {
    return w->cls == 'X' && (zq::AsciiEqualNoCase(w->text, "ist") || zq::AsciiEqualNoCase(w->text, "sind"));
  };
  const auto bound = [](const in_word* w) { return std::strchr("*,;:", w->cls) != nullptr; };
  for (short v = 2; v + 2 < kParserArraySize && v + 1 < word_count; ++v) {
    in_word* there = words[v];
    if (there->cls != 'A' || !zq::AsciiEqualNoCase(there->text, "vorhanden")) continue;
    in_word* nicht = words[v - 1]->cls == 'K' && zq::AsciiEqualNoCase(words[v - 1]->text, "nicht") ? words[v - 1] : nullptr;
    short k = -1;
    if (bound(words[v + 1])) {
      // A main clause: the copula after its subject, only nicht between it
      // and vorhanden, or es and kein before what is (not) there.
      for (short j = static_cast<short>(v - 1); j > 1 && !bound(words[j]); --j)
        if (copula(words[j])) {
          k = j;
          break;
        }
    } else if (v + 2 < word_count && copula(words[v + 1]) && bound(words[v + 2])) {
      // A clause that ends in its verb (falls die Datei vorhanden ist).
      k = static_cast<short>(v + 1);
    }
    if (k < 0 || sentence_mark == '?') continue;
    in_word* is = words[k];
    if (is == nullptr) continue;
    const bool plural = zq::AsciiEqualNoCase(is->text, "sind");
    in_word* es = k < v && words[k - 1]->cls == 'R' && zq::AsciiEqualNoCase(words[k - 1]->text, "es") ? words[k - 1] : nullptr;
    in_word* kein = k + 1 < v && words[k + 1]->cls == 'K' && zq::AsciiEqualNoCase(words[k + 1]->text, "kein", 4)
                        ? words[k + 1]
                        : nullptr;
    // Adverbs may stand between (ist bereits vorhanden: уже существует).
    short adverbs = 0;
    bool already = false;
    for (short j = static_cast<short>(k + 1); k < v && j < v && words[j]->cls == 'D'; ++j, ++adverbs)
      already = already || zq::AsciiEqualNoCase(words[j]->text, "bereits") || zq::AsciiEqualNoCase(words[j]->text, "schon");
    if (k < v && es == nullptr && kein == nullptr &&
        !(k + 1 + adverbs == v || (nicht != nullptr && k + 2 + adverbs == v)))
      continue;
    if (es != nullptr && nicht != nullptr) continue;
    // kein in the subject of a clause that ends in its verb (wenn keine
    // Datei vorhanden ist: если нет файла) makes нет of itself.
    if (kein == nullptr && es == nullptr && nicht == nullptr)
      for (short j = static_cast<short>(std::min(k, v) - 1); j > 0 && !bound(words[j]) && std::strchr("NATQ", words[j]->cls) != nullptr;
           --j)
        if (words[j - 1]->cls == 'K' && zq::AsciiEqualNoCase(words[j - 1]->text, "kein", 4)) {
          kein = words[j - 1];
          break;
        }
    if (kein != nullptr && es == nullptr) {
      SetTranslation(kein, "нет"_w1251);
      SetCls(kein, 'P');
      kein->entry_cls = 'P';
      for (int a : {kAgrNumber, kAgrPerson, kAgrGender, kAgrTense}) kein->agr[a] = 0;
      kein->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      kein->state = zq::kStateFixed;
      SetCls(is, kDeleted);
      SetCls(there, kDeleted);
      RebuildSentence();
      return;
    }
    // The verb stands where vorhanden did, after any adverb (уже
    // существует); нет before what there is none of.
    in_word* verb = kein != nullptr ? is : there;
    SetCls(kein != nullptr ? there : is, kDeleted);
    SetCls(verb, 'D');
    verb->entry_cls = 'D';
    for (int a : {kAgrNumber, kAgrPerson, kAgrCase, kAgrGender, kAgrTense}) verb->agr[a] = 0;
    verb->state = zq::kStateFixed;
    if (kein != nullptr) {
      // нет governs its genitive as a preposition would.
      SetTranslation(verb, "нет"_w1251);
      SetCls(verb, 'P');
      verb->entry_cls = 'P';
      verb->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      SetCls(kein, kDeleted);
    } else if (nicht != nullptr) {
      SetTranslation(verb, plural ? "отсутствуют"_w1251 : "отсутствует"_w1251);
      SetCls(nicht, kDeleted);
    } else {
      // What is there already was made before: a file that exists.
      if (already) SetTranslation(verb, plural ? "существуют"_w1251 : "существует"_w1251);
      else SetTranslation(verb, plural ? "имеются"_w1251 : "имеется"_w1251);
    }
    if (es != nullptr) SetCls(es, kDeleted);
    RebuildSentence();
    return;
  }
}

void CDeRuParser::NoneLabel() {
  // A label of kein and its noun group alone (Keine Rechtschreibprüfung,
  // Keine Dateien) says there is none: нет проверки орфографии, нет файлов.
  // What follows the noun may name it further, with no verb (Kein Schutz
  // beim Start: нет защиты при запуске), and the label may stand in
  // brackets ((Kein Betreff): (нет темы)).
  short at = 1;
  if (word_count > 4 && std::strcmp(words[1]->text, "(") == 0) at = 2;
  if (word_count < 4 || words[at]->cls != 'K' || !zq::AsciiEqualNoCase(words[at]->text, "kein", 4)) return;
  short j = static_cast<short>(at + 1);
  while (j < word_count && words[j]->cls == 'A') ++j;
  if (j + 1 >= word_count || words[j]->cls != 'N') return;
  // A label closed by its infinitive (Keine Bestätigung abfragen) says not
  // to do it: не запрашивать подтверждение.
  if (const short last = static_cast<short>(word_count - 2);
      last > j && words[word_count - 1]->cls == '*' && words[last]->cls == 'V' && words[last]->agr[kAgrPerson] == 0) {
    bool plain = true;
    for (short k = static_cast<short>(j + 1); k < last; ++k) plain = plain && std::strchr("PDNTA", words[k]->cls) != nullptr;
    const std::size_t n = std::strlen(words[last]->text);
    if (plain && n > 2 && words[last]->text[n - 1] == 'n') {
      in_word* kein = words[at];
      SetTranslation(kein, "не"_w1251);
      SetCls(kein, 'D');
      kein->entry_cls = 'D';
      std::memset(kein->agr, 0, sizeof kein->agr);
      kein->state = zq::kStateFixed;
      words[last]->mark = 1;
      // Not to do something is said with the imperfective (не показывать),
      // where the dictionary lists one among the senses.
      if (const char* t = words[last]->tran; t != nullptr) {
        std::string_view senses(t);
        senses = senses.substr(0, std::min(senses.size(), senses.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ[")));
        const auto imperfective = [](std::string_view sense) {
          for (const char* tail : {"ывать"_w1251, "ивать"_w1251, "авать"_w1251})
            if (sense.ends_with(tail)) return true;
          return false;
        };
        const std::string_view first = senses.substr(0, std::min(senses.size(), senses.find(';')));
        // удалить: удалять, the pair the suffix makes.
        std::string pair;
        if (first.ends_with("ить"_w1251)) pair = std::string(first.substr(0, first.size() - 3)) + "ять"_w1251;
        std::string chosen;
        for (std::size_t from = first.size() + 1; from < senses.size() && chosen.empty() && !imperfective(first);) {
          std::size_t to = senses.find(';', from);
          if (to == std::string_view::npos) to = senses.size();
          const std::string_view sense = senses.substr(from, to - from);
          if (imperfective(sense) || (!pair.empty() && sense == pair)) chosen = sense;
          from = to + 1;
        }
        if (!chosen.empty()) SetTranslation(words[last], chosen.c_str());
      }
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at + 1), last, 1);
      RebuildSentence();
      return;
    }
  }
  // The infinitive of zu (Keine Berechtigung, die Datei zu lesen) says
  // what there is none for.
  for (short k = static_cast<short>(j + 1); k + 1 < word_count; ++k)
    if ((std::strchr("VXYUEeCR,", words[k]->cls) != nullptr && !(words[k]->cls == 'V' && words[k]->mark == 1)) ||
        static_cast<unsigned char>(words[k]->cls) == kZeLetter)
      return;
  if (words[word_count - 1]->cls != '*') return;
  in_word* kein = words[at];
  SetTranslation(kein, "нет"_w1251);
  SetCls(kein, 'P');
  kein->entry_cls = 'P';
  for (int a : {kAgrNumber, kAgrPerson, kAgrGender, kAgrTense}) kein->agr[a] = 0;
  kein->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  kein->state = zq::kStateFixed;
  RebuildSentence();
}

void CDeRuParser::ThereIs() {
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* gibt = words[k];
    if (gibt->cls != 'V' || !(zq::AsciiEqualNoCase(gibt->text, "gibt") || zq::AsciiEqualNoCase(gibt->text, "gab")))
      continue;
    const bool before = zq::AsciiEqualNoCase(words[k - 1]->text, "es") && words[k - 1]->cls == 'R';
    const bool after = zq::AsciiEqualNoCase(words[k + 1]->text, "es") && words[k + 1]->cls == 'R';
    if (!before && !after) continue;
    in_word* es = before ? words[k - 1] : words[k + 1];
    // What there is: the noun group after the verb and its es.
    short j = static_cast<short>(after ? k + 2 : k + 1);
    in_word* kein = nullptr;
    if (j < word_count && words[j]->cls == 'K' && zq::AsciiEqualNoCase(words[j]->text, "kein", 4)) kein = words[j++];
    else if (j < word_count && words[j]->cls == 'T') ++j;
    // A count before the noun (Es gibt zu viele Fenster: Есть слишком
    // много окон).
    if (j < word_count && words[j]->cls == 'D' && zq::AsciiEqualNoCase(words[j]->text, "zu")) ++j;
    if (j < word_count && (words[j]->cls == 'Q' || _isdigit(static_cast<unsigned char>(words[j]->text[0])) != 0)) ++j;
    if (j + 1 < word_count && words[j]->cls == 'N' && words[j + 1]->cls != '*' && words[j]->tran != nullptr &&
        std::strchr(words[j]->text, ' ') == nullptr && isansilower(static_cast<unsigned char>(words[j]->text[0])) != 0)
      ++j;
    while (j < word_count && words[j]->cls == 'A') ++j;
    if (j >= word_count || words[j]->cls != 'N') continue;
    // The past without kein would need был in the gender of what there
    // was, which a word of its own cannot take.
    const bool past = zq::AsciiEqualNoCase(gibt->text, "gab");
    if (past && kein == nullptr) continue;
    SetCls(gibt, 'D');
    gibt->entry_cls = 'D';
    for (int a : {kAgrNumber, kAgrPerson, kAgrCase, kAgrGender, kAgrTense}) gibt->agr[a] = 0;
    gibt->state = zq::kStateFixed;
    if (kein != nullptr) {
      // нет governs its genitive as a preposition would.
      SetTranslation(gibt, past ? "не было"_w1251 : "нет"_w1251);
      SetCls(gibt, 'P');
      gibt->entry_cls = 'P';
      gibt->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      SetCls(kein, kDeleted);
    } else {
      SetTranslation(gibt, "есть"_w1251);
    }
    SetCls(es, kDeleted);
    RebuildSentence();
  }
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

short CDeRuParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  RebuildSentence();
  word_count = GroupPhrases(queue, words, cls_string);
  if (word_count != 0) DePostTransferTable();
  // A label of prepositional phrases closed by its infinitive (In die
  // Zwischenablage kopieren, Aus dem Wörterbuch löschen) names the action
  // first in Russian: Копировать в буфер обмена. A clause after a comma
  // may say when to do it (Auf WAHR setzen, wenn ...: Установить в TRUE,
  // если ...).
  const auto among = [](const in_word* w, std::initializer_list<const char*> texts) {
    for (const char* text : texts)
      if (zq::groups::SourceIs(w, text)) return true;
    return false;
  };
  bool labelFirst = false;
  if (word_count > 3 && sentence_mark != '?' && cls_string[1] == 'P') {
    short last = 1;
    while (last < word_count && (cls_string[last] == 'P' || cls_string[last] == 'D')) ++last;
    const bool closed = last + 1 < word_count &&
                        (cls_string[last + 1] == '*' ||
                         (cls_string[last + 1] == ',' && last + 2 < word_count && cls_string[last + 2] == 'C' &&
                          !among(words[last + 2], {"und", "oder", "aber", "sondern"})));
    if (closed && cls_string[last] == 'V' && words[last]->agr[kAgrPerson] == 0) {
      word_count = MoveWordBlock(queue, words, cls_string, 1, last, 1);
      labelFirst = true;
    }
  }
  UngroupQue(queue);
  RebuildSentence();
  // A dictionary phrase of a noun and its verb after in (In Datei
  // speichern, In Ordner verschieben) holds the noun the preposition is
  // for: the preposition goes inside, before the noun in the accusative
  // (Сохранить в файл, Переместить в папку; was Сохранить файл в).
  if (labelFirst && word_count == 4 && words[1]->cls == 'V' && words[1]->mark == 'w' && words[1]->tran != nullptr &&
      among(words[2], {"in"})) {
    const char* blank = std::strrchr(words[1]->text, ' ');
    const std::string_view tran(words[1]->tran, std::strcspn(words[1]->tran, ";|ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    const std::size_t space = tran.find(' ');
    if (blank != nullptr && PuttingVerb(blank + 1) && space != std::string_view::npos &&
        tran.find(' ', space + 1) == std::string_view::npos) {
      std::string noun(tran.substr(space + 1));
      // The accusative of a feminine in -а, -я; the others' is their
      // nominative (файл, окно).
      if (noun.ends_with("а"_w1251)) noun.replace(noun.size() - 1, 1, "у"_w1251);
      else if (noun.ends_with("я"_w1251)) noun.replace(noun.size() - 1, 1, "ю"_w1251);
      std::string text(tran.substr(0, space));
      text += ' ';
      text += "в"_w1251;
      text += ' ';
      text += noun;
      SetTranslation(words[1], text.c_str());
      SetCls(words[2], kDeleted);
      RebuildSentence();
    }
  }
  // A switch set to its value (Auf WAHR setzen) is set in it: Установить в
  // TRUE, where на would say where it was put.
  if (labelFirst && word_count > 4 && among(words[1], {"setzen", "stellen"}) && among(words[2], {"auf"}) &&
      among(words[3], {"wahr", "falsch", "true", "false"}))
    SetTranslation(words[2], "в"_w1251);
  // An adverb of manner or of time the verb complex left after the
  // participle that closes a message or its clause goes before it, as
  // Russian says it (Datei erfolgreich gespeichert: Файл успешно сохранён;
  // Der Datenstrom wurde bereits geschlossen: Поток уже закрыт).
  for (short k = 1; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    const in_word* p = words[k];
    const in_word* d = words[k + 1];
    // Not past an auxiliary the participle took in (wurde: был).
    if (p->cls != 'V' || p->entry_cls != 'E' || p->mark2 != 0 || d->cls != 'D' ||
        std::strchr("*,C", words[k + 2]->cls) == nullptr || d->tran == nullptr || (k > 1 && words[k - 1]->cls == 'X'))
      continue;
    const std::string_view sense(d->tran, std::strcspn(d->tran, ";ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    const bool time = sense == "уже"_w1251 || sense == "ещё"_w1251;
    if (!time && (words[k + 2]->cls != '*' || sense.size() < 4 || sense.find(' ') != std::string_view::npos ||
                  !sense.ends_with("о"_w1251)))
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    RebuildSentence();
    break;
  }
  DePairLinkLetters();
  LowerTranslatedAbbreviations();
  RussianQuotes();
  // The present of sein links its subject to what it is, which Russian
  // says without a verb (Das Projekt ist beschädigt: Проект повреждён,
  // Sind Sie sicher: Вы уверены); есть would say that it exists.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (w->kind == zq::kWordKind && w->cls == 'X' && FormOfSein(w) && w->agr[kAgrTense] == 0 && w->tran != nullptr &&
        std::strcmp(w->tran, "есть"_w1251) == 0)
      SetTranslation(w, "");
  return rebuild;
}

void CDeRuParser::RussianQuotes() {
  // The reader of a Russian text expects its own marks; the German ones,
  // » opening and „ below the line, look misprinted there. Which mark
  // opens differs between German (»...«), Swiss (« ... ») and English
  // habits, and the analysis may read « as opening whatever stands before
  // it, so the marks of a sentence alternate: the first opens, the next
  // closes. A sentence with an odd number of them has had a quotation cut
  // by a full stop inside it (»Datei.«): there the German habit tells.
  // An apostrophe is no quotation mark and stays.
  const auto quote = [](const in_word* w) {
    if (w->text[0] == '\0' || w->text[1] != '\0') return false;
    const char mark = w->text[0];
    return mark == '"' || mark == "»"_w1252[0] || mark == "«"_w1252[0] || mark == "„"_w1252[0] ||
           mark == "“"_w1252[0] || mark == "”"_w1252[0];
  };
  int count = 0;
  for (const in_word* w = first_word(queue); w != nullptr; w = next_word(w)) count += quote(w) ? 1 : 0;
  bool open = false;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (!quote(w)) continue;
    const char mark = w->text[0];
    if (count % 2 == 1 && mark != '"') open = mark == "«"_w1252[0] || mark == "“"_w1252[0] || mark == "”"_w1252[0];
    w->text[0] = open ? "»"_w1251[0] : "«"_w1251[0];
    open = !open;
    // What is quoted names a menu, button or folder by its label, which
    // Russian writes with a capital as the German does (Öffnen Sie den
    // Ordner »Bilder«: Откройте папку «Изображения»), where a German noun
    // elsewhere loses its capital in the translation.
    in_word* name = open ? next_word(w) : nullptr;
    if (name != nullptr && name->kind == zq::kWordKind && isansiupper(static_cast<unsigned char>(name->text[0])) != 0)
      Set(name, sem::kName);
  }
}

void CDeRuParser::LowerTranslatedAbbreviations() {
  // A noun of two or three capitals is an abbreviation: where the
  // dictionary gives a plain word for it (CD: диск), that word is written
  // small, where the capitals would shout it (ДИСК). A longer word in
  // capitals (ZIEL, DATEI, the placeholders of a usage line) keeps them, as
  // does a heading written all in capitals.
  const auto inCapitals = [](const in_word* w) {
    if (w == nullptr || w->kind != zq::kWordKind) return false;
    const std::size_t n = strnlen(w->text, sizeof w->text);
    for (std::size_t i = 0; i < n; ++i)
      if (w->text[i] < 'A' || w->text[i] > 'Z') return false;
    return n >= 2;
  };
  in_word* first = nullptr;  // the sentence's first word as written
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (w->kind == zq::kWordKind && (first == nullptr || w->pos < first->pos)) first = w;
  in_word* before = nullptr;
  for (in_word* w = first_word(queue); w != nullptr; before = w, w = next_word(w)) {
    if (w->state < zq::kStateFound || w->tran == nullptr || w->cls != 'N' || !inCapitals(w) ||
        strnlen(w->text, sizeof w->text) > 3 || inCapitals(before) || inCapitals(next_word(w)))
      continue;
    // The first sense: small Cyrillic letters, blanks and hyphens, and no
    // capital of an abbreviation the translation keeps (ПК).
    const auto* t = reinterpret_cast<const unsigned char*>(w->tran);
    bool plain = t[0] >= 0xE0;
    for (; plain && *t != '\0' && *t != ';' && !(*t >= 'A' && *t <= 'Z'); ++t)
      plain = *t >= 0xE0 || *t == ' ' || *t == '-' || *t == 0xB8;
    if (!plain) continue;
    for (std::size_t i = 1; w->text[i] != '\0'; ++i) w->text[i] = static_cast<char>(w->text[i] - 'A' + 'a');
    w->caps = 1;
    // The sentence mark holds the capitals of the sentence's first word.
    if (w == first && first_word(queue)->kind != zq::kWordKind) first_word(queue)->caps = 1;
  }
}

void CDeRuParser::DePostTransferTable() {
  RowStarts starts(zq::rules::CompiledRowIndex<zq::deru::kPostTranRows>());
  for (std::size_t r = 0; r < std::size(zq::deru::kPostTranRows); ++r) {
    const RuleRow& row = zq::deru::kPostTranRows[r];
    short i = 0;
    starts.Sync(cls_string, word_count);
    if (!starts.Any(r)) continue;
    while (i < word_count - 1) {
      const short end = starts.May(r, i) ? MatchRow(words, cls_string, i, word_count, starts, r) : 0;
      if (end == 0) {
        ++i;
        continue;
      }
      RuleMatch m{i, end, end};
      if (row.action == 0 || !DePostTransferCase(row, m)) {
        // The default: the replacement, a rebuild at once, and on at the
        // next start, so the matches of a rule may overlap.
        if (row.replacement != nullptr) ApplyReplacement(words, cls_string, i, end, row.pattern, row.replacement);
        if (rebuild) RebuildSentence();
        m.resume = i;
      }
      i = static_cast<short>(m.resume >= i ? m.resume + 1 : i + 1);
      starts.Sync(cls_string, word_count);
    }
  }
}

bool CDeRuParser::DePostTransferCase(const RuleRow& row, RuleMatch& m) {
  const WordView v{words, word_count};
  const short s = m.start;
  const short e = m.end;
  in_word* ws = v.At(s);
  in_word* we = v.At(e);
  if (ws == nullptr || we == nullptr) return true;

  switch (row.action) {
    // rule 2 "UV"
    case 44:
      if (Has(ws, src::kGovernsInfinitive)) {
        SetCls(ws, 'V');
        RebuildSentence();
      }
      if (EntryCls(ws) == 'U') we->agr[kAgrAspect] = 1;
      return true;

    // rule 3 "V"
    case 46:
      // The case that the German verb governs gives way to the one that
      // its Russian translation's grammar names; a translation without
      // grammar names none, and the German case stays, or the object would
      // lose its case altogether.
      if (TranslationOf(ws)[0] == '[') ws->agr[kAgrCase] = 0;
      if (Has(ws, src::kAnimate) && Has(ws, sem::kFlag1)) ws->feat = '1';
      return true;

    // rule 4 "NP<P>V*"
    case 50: {
      // A von group that became the act's genitive (Start von FFmpeg:
      // Запуск FFmpeg) belongs to the noun: the verb goes after it.
      short from = static_cast<short>(s + 1);
      const in_word* p = words[from];
      const in_word* noun = words[s]->grp_last != nullptr ? words[s]->grp_last : words[s];
      if (p->cls == 'P' && zq::AsciiEqualNoCase(p->text, "von") && noun->tran != nullptr &&
          (noun->entry_cls == 'V' || DeActionNoun(noun->tran)))
        ++from;
      // So does any group the analysis made the noun's genitive, its
      // preposition left unsaid (Die Suche nach Paketen ist
      // fehlgeschlagen: Поиск пакетов завершился ошибкой).
      else if (p->cls == 'P' && (p->tran == nullptr || p->tran[0] == '\0') &&
               p->agr[kAgrCase] == zq::kCaseBitGenitive)
        ++from;
      if (from < e - 1)
        word_count = MoveWordBlock(queue, words, cls_string, from, static_cast<short>(e - 1), 1);
      return true;
    }

    default:
      return false;
  }
}

void CDeRuParser::DePairLinkLetters() {
  const WordView v{words, word_count};
  auto partner = [&](int pos, unsigned char small) {
    const in_word* w = v.At(pos);
    return w != nullptr && w->tran_mark == small;
  };
  auto take = [](in_word* from, in_word* to) {
    Set(from, sem::kSenseCode);
    Set(to, sem::kSenseCode);
    to->tran_mark2 = from->tran_mark2;
  };
  for (short k = 1; k < word_count - 1; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->tran_mark < 'A' || w->tran_mark > 'Z') continue;
    const unsigned char small = static_cast<unsigned char>(w->tran_mark - 'A' + 'a');
    int j = k - 1;
    int n = k + 1;
    while (j >= 1 && n < word_count) {
      if (partner(j, small)) {
        take(words[j], w);
        break;
      }
      if (partner(n, small)) {
        take(words[n], w);
        break;
      }
      --j;
      ++n;
    }
    // A partner on the left, however far, has the last word.
    if (j < 1) {
      for (int p = n; p < word_count; ++p)
        if (partner(p, small)) {
          take(words[p], w);
          break;
        }
    } else {
      for (int p = j; p >= 1; --p)
        if (partner(p, small)) {
          take(words[p], w);
          break;
        }
    }
  }
}

// The first analysis of a French sentence. Lookup leaves many French words
// open between verb, noun and adjective ("ferme", "porte", the participles),
// and the word "a" between preposition and verb; tables 1 and 2 settle them
// from their neighbours and the entries' grammar, mark numbers that are
// times or years, proper names and identifiers, and make a few French
// rewrites in place: the inverted "a-t-il" becomes "il a", "demie-" and
// "sous-" become the Russian prefixes "пол" and "под", "parler" with a
// language takes "на", "on" with a verb becomes an impersonal plural, and an
// adjective with "que possible" takes "по возможности". The auxiliaries
// "avoir" and "être" are merged into their participles (table 2, action 20)
// with the person, number and verb-form bytes that the Russian generator
// reads. Table 3 then runs over the phrase groups for the clause commas.
//
// Names in the cases: s is the word where the rule matched, e the last
// matched word, s1 and s2 the words after s, e1 and e2 the words before e.
// A name is null when the place lies outside the sentence, and every test
// of a null word fails (frru_actions.h).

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
#include "engine/frru/frru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_tables.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kCapital = zq::cls::kUnknownCapital;  // Й
constexpr unsigned char kCyrA = "А"_c1251;   // Cyrillic: the 'a' that is a verb form
constexpr unsigned char kCyrI = "и"_c1251;   // Cyrillic
constexpr unsigned char kCyrBigI = "И"_c1251;
constexpr unsigned char kCyrPe = "П"_c1251;  // the passive part of a translation
constexpr unsigned char kCyrEl = "л"_c1251;  // the impersonal plural of "on"

// Tables 1 and 2 try the closing bound as a start too; table 3, over the
// groups, stops one position before it.
RuleScan WordScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = true, .index = &index}; }
RuleScan GroupScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = false, .index = &index}; }

// A number that is a time, a date or a year of the twentieth century.
bool IsTimeOrYear(const in_word* w) {
  if (w == nullptr) return false;
  const std::size_t n = TextLength(w);
  for (std::size_t i = 0; i < n; ++i)
    if (w->text[i] == ':' || w->text[i] == '-' || w->text[i] == '/') return true;
  return n == 4 && w->text[0] == '1' && w->text[1] == '9';
}

// A French plural (-s, -x) whose first Russian sense is a plural (-ы, -и).
bool ReadsAsRussianPlural(const in_word* w) {
  const std::size_t n = TextLength(w);
  if (n < 3 || (w->text[n - 1] != 's' && w->text[n - 1] != 'x') || w->tran == nullptr) return false;
  const char* t = w->tran;
  const char* end = std::strchr(t, ';');
  const std::size_t m = end != nullptr ? static_cast<std::size_t>(end - t) : std::strlen(t);
  if (m < 3 || std::memchr(t, ' ', m) != nullptr) return false;
  const unsigned char last = static_cast<unsigned char>(t[m - 1]);
  return last == "ы"_c1251 || last == "и"_c1251;
}

// An infinitive as lookup leaves it: a verb without person in -er, -ir or
// -re (-oir included).
bool IsInfinitive(const in_word* w) {
  if (w == nullptr || w->cls != 'V' || w->agr[zq::kAgrPerson] != 0) return false;
  const std::size_t n = TextLength(w);
  if (n < 3) return false;
  const char a = w->text[n - 2], b = w->text[n - 1];
  return (b == 'r' && (a == 'e' || a == 'i')) || (b == 'e' && a == 'r');
}

// Whether a verb form can only be of the third person of the present: -t
// or -ent, not the participle in -ant or -ent of an adjective's ending.
bool FiniteThirdPerson(const in_word* w) {
  const std::string_view text(w->text, TextLength(w));
  if (text.size() < 4 || text.ends_with("ant")) return false;
  return text.ends_with("ent") || text.ends_with("it") || text.ends_with("ut") || text.ends_with("ert");
}

// Whether two first bytes may begin the same text in a comparison that
// ignores the case of ASCII letters. The word tests run on every word of a
// sentence and nearly all of them fail at the first letter: this settles
// those without the call.
bool MayMatchFirst(unsigned char a, unsigned char b) {
  if (a == b) return true;
  const unsigned char lower = a | 0x20u;
  return lower == (b | 0x20u) && lower >= 'a' && lower <= 'z';
}

bool TextIs(const in_word* w, const char* text) {
  return w != nullptr && MayMatchFirst(static_cast<unsigned char>(w->text[0]), static_cast<unsigned char>(text[0])) &&
         zq::AsciiEqualNoCase(w->text, text);
}

// A form after été that the lookup read as a finite verb (ont été
// remplis): the short passive participle of the act done, as the lookup
// reads a participle (tense, aspect, passive and short form).
void ReadAsParticiple(in_word* w) {
  SetClass(w, 'e');
  SetEntry(w, 'E');
  w->agr[zq::kAgrTense] = 1;
  w->agr[zq::kAgrAspect] = 1;
  w->agr[zq::kAgrPassive] = 1;
  w->agr[zq::kAgrShort] = 1;
  w->agr[zq::kAgrPerson] = 3;
}

bool IsRelativeLequel(const in_word* w) { return zq::InList(w, zq::FrList::relative_lequel); }

// A participle of a verb whose present passive tells of a process that goes
// on each time (Si vrai, le numéro est affiché: номер отображается), not of
// a state reached; the stems before the participle's ending.
bool ProcessPassive(const in_word* w) {
  static constexpr const char* kStems[] = {
      "affich"_w1252,  "enregistr"_w1252, "utilis"_w1252,  "ignor"_w1252,  "imprim"_w1252,  "appliqu"_w1252,
      "stock"_w1252,   "envoy"_w1252,     "renvoy"_w1252,  "exécut"_w1252, "trait"_w1252,   "calcul"_w1252,
      "génér"_w1252,   "sauvegard"_w1252, "mémoris"_w1252, "conserv"_w1252, "charg"_w1252,  "interprét"_w1252,
      "remplac"_w1252, "dessin"_w1252,  "appel"_w1252,  "vérifi"_w1252,  "redimensionn"_w1252};
  if (w == nullptr) return false;
  const std::string_view text(w->text, TextLength(w));
  if (text.size() < 4) return false;
  for (const char* stem : kStems) {
    if (!MayMatchFirst(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(stem[0]))) continue;
    const std::size_t n = std::strlen(stem);
    if (text.size() <= n) continue;
    std::size_t k = 1;
    while (k < n && MayMatchFirst(static_cast<unsigned char>(text[k]), static_cast<unsigned char>(stem[k]))) ++k;
    if (k < n) continue;
    const std::string_view ending = text.substr(n);
    return ending == "é"_w1252 || ending == "ée"_w1252 || ending == "és"_w1252 || ending == "ées"_w1252;
  }
  return false;
}

// A participle of a verb whose present passive tells of the state the act
// leaves, which holds on (Une souris est connectée à l'ordinateur: Мышь
// подключена к ноутбуку, not подключается; Les fichiers sont chiffrés avec
// une clé: зашифрованы), whatever follows it in the clause.
bool StatePassive(const in_word* w) {
  static constexpr std::string_view kStems[] = {
      "connect",     "déconnect"_w1252, "attach",    "branch",   "install",   "désinstall"_w1252,
      "activ",       "désactiv"_w1252,  "verrouill", "bloqu",    "chiffr",    "protég"_w1252,
      "implément"_w1252, "intégr"_w1252, "incorpor", "compil",   "mont",      "démont"_w1252,
      "coch",        "décoch"_w1252,    "sélectionn"_w1252, "partag", "réserv"_w1252, "limit"};
  if (w == nullptr) return false;
  std::string_view text(w->text, TextLength(w));
  if (text.ends_with('s')) text.remove_suffix(1);
  if (text.ends_with('e')) text.remove_suffix(1);
  if (!text.ends_with("é"_w1252)) return false;
  text.remove_suffix(std::string_view("é"_w1252).size());
  for (std::string_view stem : kStems)
    if (text.size() == stem.size() && MayMatchFirst(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(stem[0])) &&
        zq::AsciiEqualNoCase(text.data(), stem.data(), stem.size()))
      return true;
  return false;
}

// The adverb Russian makes of an adjective (неверный: неверно,
// автоматический: автоматически, широкий: широко), in `out`; false where
// the adjective makes none this way.
bool AdverbOfAdjective(std::string_view tran, char* out, std::size_t size) {
  const auto isMarker = [](char c) { return c >= 'A' && c <= 'Z'; };
  // The entry's own adverb reading, marked D, where it has one.
  for (std::size_t k = 0; k < tran.size(); ++k) {
    if (tran[k] != 'D' || (k > 0 && isMarker(tran[k - 1]))) continue;
    std::string_view adverb = tran.substr(k + 1);
    std::size_t end = 0;
    while (end < adverb.size() && !isMarker(adverb[end]) && adverb[end] != ';' && adverb[end] != '/') ++end;
    adverb = adverb.substr(0, end);
    if (adverb.empty() || adverb.size() + 1 > size) break;
    std::memcpy(out, adverb.data(), adverb.size());
    out[adverb.size()] = '\0';
    return true;
  }
  // The first reading that is an adjective (dynamique: динамика, then
  // Aдинамичный).
  const auto adjective = [](std::string_view t) {
    return t.ends_with("ый"_v1251) || t.ends_with("ой"_v1251) || t.ends_with("ий"_v1251);
  };
  std::string_view found;
  for (std::size_t k = 0; k < tran.size() && found.empty();) {
    while (k < tran.size() && (isMarker(tran[k]) || tran[k] == ';' || tran[k] == '/')) ++k;
    std::size_t end = k;
    while (end < tran.size() && !isMarker(tran[end]) && tran[end] != ';' && tran[end] != '/') ++end;
    if (adjective(tran.substr(k, end - k))) found = tran.substr(k, end - k);
    k = end;
  }
  tran = found;
  if (tran.size() < 5 || tran.size() + 1 > size || tran.find(' ') != std::string_view::npos) return false;
  std::size_t keep = 0;
  const char* tail = nullptr;
  if (tran.ends_with("ский"_v1251) || tran.ends_with("цкий"_v1251)) {
    keep = tran.size() - 1;
    tail = "";
    // автоматический: автоматически, the й dropped
  } else if (tran.ends_with("ый"_v1251) || tran.ends_with("ой"_v1251)) {
    keep = tran.size() - 2;
    tail = "о"_w1251;
  } else if (tran.ends_with("кий"_v1251) || tran.ends_with("гий"_v1251) || tran.ends_with("хий"_v1251)) {
    keep = tran.size() - 2;
    tail = "о"_w1251;
  } else {
    return false;
  }
  std::memcpy(out, tran.data(), keep);
  std::strcpy(out + keep, tail);
  return true;
}

// A noun or a name written with its capital: the title of a section or a
// dialog that a reference points to.
bool TitleIn(const in_word* w) {
  return w != nullptr && isansiupper(static_cast<unsigned char>(w->text[0])) != 0 &&
         (w->cls == 'N' || w->cls == '#' || static_cast<unsigned char>(w->cls) == kCapital);
}

bool IsPrepositionDe(const in_word* w) {
  return TextIs(w, "de") || TextIs(w, "d'") || TextIs(w, "du") || TextIs(w, "des");
}

// An infinitive whose act failed or cannot be done names one act, which
// Russian says with the perfective (не удалось прочитать, не может
// открыть), even where the perfective only adds a prefix.
void MarkOneAct(in_word* infinitive) {
  if (infinitive == nullptr) return;
  infinitive->agr[zq::kAgrAspect] = 1;
  infinitive->agr[zq::kAgrFlags] |= zq::kFlActDone;
}

// Verbs whose label interface text keeps in the imperfective: the perfective
// names another act (искать: поискать is not найти), or convention holds
// the plain form (Копировать, Игнорировать), or the verb is one of motion.
bool KeepsImperfective(const in_word* w) {
  static constexpr std::string_view kVerbs[] = {"искать"_v1251, "копировать"_v1251, "игнорировать"_v1251,
                                                "фильтровать"_v1251, "ехать"_v1251, "идти"_v1251};
  const std::string_view tran = TranOf(w);
  const std::string_view first = tran.substr(0, tran.find_first_of(";/"));
  for (std::string_view v : kVerbs)
    if (first == v) return true;
  return false;
}

// A present or imperfect of avoir, the auxiliary of a past.
bool IsAvoirAuxiliary(const in_word* w) {
  static constexpr const char* kForms[] = {"a", "ai", "as", "avons", "avez", "ont", "avait", "avaient"};
  for (const char* f : kForms)
    if (TextIs(w, f)) return true;
  return false;
}

// An adverb that says an act is done again and again: the Russian act is
// the imperfective.
bool IsHabitAdverb(const in_word* w) {
  static constexpr const char* kHabits[] = {"toujours", "souvent", "parfois", "rarement", "régulièrement"_w1252,
                                            "généralement"_w1252, "habituellement", "fréquemment"_w1252};
  for (const char* h : kHabits)
    if (TextIs(w, h)) return true;
  return false;
}

// The senses an entry gives after a class letter, up to the next class
// letter (кликаVщёлкнуть;нажать: щёлкнуть;нажать for V).
bool SenseOfClass(const char* tran, char cls, char* out, std::size_t size) {
  const std::string_view senses(tran);
  std::size_t at = 0;
  while (at + 1 < senses.size() && !(senses[at] == cls && static_cast<unsigned char>(senses[at + 1]) >= 0xC0)) ++at;
  if (at + 1 >= senses.size()) return false;
  std::size_t end = at + 1;
  while (end < senses.size() && !(senses[end] >= 'A' && senses[end] <= 'Z')) ++end;
  const std::size_t n = std::min(end - at - 1, size - 1);
  std::memcpy(out, senses.data() + at + 1, n);
  out[n] = '\0';
  return true;
}

// The verb of a third person form that the lexicon holds only as a noun
// (affiche: афиша, aide: справка, masque: маска), where the context has
// shown it is the verb.
const char* VerbOfNounForm(const in_word* w) {
  static constexpr struct {
    const char* form;
    const char* act;
  } kForms[] = {{"affiche", "отображать"_w1251}, {"affichent", "отображать"_w1251}, {"aide", "помогать"_w1251},
                {"aident", "помогать"_w1251},    {"masque", "скрывать"_w1251},     {"masquent", "скрывать"_w1251},
                {"cache", "скрывать"_w1251},     {"cachent", "скрывать"_w1251},    {"ferme", "закрывать"_w1251},
                {"ferment", "закрывать"_w1251},  {"montre", "показывать"_w1251},   {"montrent", "показывать"_w1251}};
  for (const auto& f : kForms)
    if (TextIs(w, f.form)) return f.act;
  return nullptr;
}

// An object pronoun of a person, which no verb's subject can be.
bool IsPersonClitic(const in_word* clitic) {
  return TextIs(clitic, "vous") || TextIs(clitic, "nous") || TextIs(clitic, "lui") || TextIs(clitic, "leur") ||
         TextIs(clitic, "me") || TextIs(clitic, "m'") || TextIs(clitic, "te") || TextIs(clitic, "t'");
}

// Such a pronoun after the end of a noun's phrase (a noun, its adjective or
// participle, an unknown name), which is then the subject of the verb after
// the pronoun.
bool NounSubjectBeforeClitic(const in_word* clitic, const in_word* phrase) {
  if (phrase == nullptr || phrase->cls == 0 ||
      (std::strchr("NAE?#", phrase->cls) == nullptr && static_cast<unsigned char>(phrase->cls) != kCapital))
    return false;
  return IsPersonClitic(clitic);
}

// A conjunction of condition or time, whose clause "on peut" opens as it
// opens a sentence (Si on peut le faire: Если можно сделать его).
bool OpensSupposition(const in_word* w) {
  return TextIs(w, "si") || TextIs(w, "quand") || TextIs(w, "lorsque") || TextIs(w, "lorsqu'");
}

// An adverb that ties the duty to what came before or stresses it may stand
// between the modal and its act as well (Vous devez donc enregistrer: Вы
// должны поэтому сохранить, not есть должным).
bool ModalLinkAdverb(const in_word* w) {
  if (w == nullptr || w->cls != 'D') return false;
  static constexpr const char* kLinks[] = {"donc", "ensuite", "alors", "absolument", "obligatoirement",
                                           "impérativement"_w1252, "maintenant", "encore"};
  for (const char* a : kLinks)
    if (TextIs(w, a)) return true;
  return false;
}

// What a modal's infinitive may stand behind: the infinitive itself, its
// object pronoun, or the "pas" of a negation before it (ne doit pas
// contenir: не должна содержать).
bool ModalComplement(const in_word* next, const in_word* after, const in_word* beyond) {
  const auto infinitive = [](const in_word* w) {
    return IsInfinitive(w) || TextIs(w, "être"_w1252) || TextIs(w, "avoir");
  };
  // the object pronoun stands before the infinitive it belongs to (il faut
  // le redémarrer: нужно перезапустить его)
  const auto reached = [&](const in_word* w, const in_word* then) {
    if (infinitive(w)) return true;
    static constexpr const char* kClitics[] = {"le", "la", "les", "l'", "lui", "leur", "vous", "se", "s'"};
    for (const char* c : kClitics)
      if (TextIs(w, c)) return infinitive(then);
    return false;
  };
  if (reached(next, after)) return true;
  // an adverb of time may stand between (doit toujours être affichée:
  // должна всегда быть отображена)
  return (TextIs(next, "pas") || TextIs(next, "plus") || TextIs(next, "jamais") || IsHabitAdverb(next) ||
          TextIs(next, "également"_w1252) || TextIs(next, "aussi") || TextIs(next, "d'abord") ||
          ModalLinkAdverb(next)) &&
         reached(after, beyond);
}

// The dictionaries learn a command from translated interface text as one
// unit ("ajoutez": добавьте) and file it as an adverb; at the start of a
// clause such a word is the command's verb, and its object must be governed
// like any verb's (Добавьте строку, not строка).
bool IsLearntCommand(const in_word* w, const in_word* before) {
  if (w == nullptr || w->cls != 'D' || w->tran == nullptr) return false;
  if (before != nullptr && before->cls != '*' && before->cls != ',' && before->cls != ';' && before->cls != ':' &&
      before->cls != '(')
    return false;
  const std::size_t n = TextLength(w);
  if (n < 4 || w->text[n - 2] != 'e' || w->text[n - 1] != 'z') return false;
  // The translation is the polite imperative: -ите, -йте or -ьте.
  const std::size_t t = std::strlen(w->tran);
  if (t < 4 || std::strcmp(w->tran + t - 2, "те"_w1251) != 0) return false;
  const auto c = static_cast<unsigned char>(w->tran[t - 3]);
  return c == "и"_c1251 || c == "й"_c1251 || c == "ь"_c1251;
}

// The participle of a verb that makes its compound tenses with être (venir,
// arriver, survenir): its masculine singular, the agreement endings taken
// off, is one of theirs.
bool IsEtreParticiple(const in_word* w) {
  static const char* const kParticiples[] = {"venu"_w1252, "survenu"_w1252, "devenu"_w1252, "revenu"_w1252, "parvenu"_w1252, "intervenu"_w1252, "provenu"_w1252, "arrivé"_w1252, "parti"_w1252, "reparti"_w1252, "resté"_w1252, "tombé"_w1252, "entré"_w1252, "rentré"_w1252, "sorti"_w1252, "mort"_w1252, "né"_w1252, "allé"_w1252, "apparu"_w1252, "disparu"_w1252};
  std::string_view text(w->text, TextLength(w));
  if (text.ends_with('s')) text.remove_suffix(1);
  if (text.ends_with('e')) text.remove_suffix(1);
  for (const char* p : kParticiples)
    if (text.size() == std::strlen(p) && zq::AsciiEqualNoCase(text.data(), p, text.size())) return true;
  return false;
}

}  // namespace

// A French passive is of a transitive verb, but the lexicon may give its
// first sense as the Russian -ся verb of the thing undergoing the act
// (perdre: потеряться), which has no passive participle and would read as
// an act of its own (Les données seront perdues: Данные потеряются). The
// sense without -ся is the transitive verb: будут потеряны.
void CFrRuParser::FrTakeParticipleSense() {
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* e = words[i];
    if (e == nullptr || e->entry_cls != 'E' || (e->cls != 'A' && e->cls != 'E') || e->tran == nullptr) continue;
    const char* t = TranOf(e);
    const char* end = std::strchr(t, ';');
    if (end == nullptr || std::memchr(t, ' ', static_cast<std::size_t>(end - t)) == nullptr) continue;
    // The first sense of one word leads; the phrase keeps its place after it.
    for (const char* p = end; p != nullptr;) {
      const char* from = p + 1;
      p = std::strchr(from, ';');
      const std::size_t n = p != nullptr ? static_cast<std::size_t>(p - from) : std::strlen(from);
      if (n < 3 || std::memchr(from, ' ', n) != nullptr) continue;
      char senses[kTranBufSize];
      std::size_t k = 0;
      auto append = [&](const char* a, std::size_t m) {
        for (std::size_t j = 0; j < m && k < kTranBufMax; ++j) senses[k++] = a[j];
      };
      append(from, n);
      append(";", 1);
      append(t, static_cast<std::size_t>(from - 1 - t));
      if (p != nullptr) append(p, std::strlen(p));
      senses[k] = '\0';
      SetTranslation(e, senses);
      break;
    }
  }
}

void CFrRuParser::FrReadLoneParticiple() {
  int only = 0;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    const in_word* w = words[i];
    if (w == nullptr || std::strchr("*.:!", w->cls) != nullptr) continue;
    if (only != 0) return;
    only = i;
  }
  in_word* e = only != 0 ? words[only] : nullptr;
  if (e == nullptr || e->entry_cls != 'E') return;
  std::string_view text(e->text, TextLength(e));
  if (text.ends_with('e')) text.remove_suffix(1);
  if (!text.ends_with("é"_w1252)) return;
  // A sense of several words makes no participle (двигаться вперёд).
  const char* t = TranOf(e);
  const char* end = std::strchr(t, ';');
  if (std::memchr(t, ' ', end != nullptr ? static_cast<std::size_t>(end - t) : std::strlen(t)) != nullptr) return;
  // The short passive of the neuter, with no subject: what happened.
  SetClass(e, 'V');
  std::memset(e->agr, 0, sizeof e->agr);
  e->agr[zq::kAgrTense] = 1;
  e->agr[zq::kAgrPerson] = 3;
  e->agr[zq::kAgrAspect] = 1;
  e->agr[zq::kAgrCase] = kCaseBitAccusative;
  e->agr[zq::kAgrFlags] = zq::kFlActDone;
  e->agr[zq::kAgrPassive] = 1;
  e->agr[zq::kAgrShort] = 1;
}

namespace {

// Whether the word begins with the stem, ASCII letters of either case.
bool StemIs(const in_word* w, std::string_view stem) {
  if (w == nullptr || TextLength(w) < stem.size()) return false;
  return stem.empty() || (MayMatchFirst(static_cast<unsigned char>(w->text[0]), static_cast<unsigned char>(stem[0])) &&
                          zq::AsciiEqualNoCase(w->text, stem.data(), stem.size()));
}

// An abbreviation in capitals (SVG, PDF).
bool IsAllCapitals(const in_word* w) {
  const std::size_t n = w != nullptr ? TextLength(w) : 0;
  if (n < 2) return false;
  for (std::size_t k = 0; k < n; ++k)
    if (w->text[k] < 'A' || w->text[k] > 'Z') return false;
  return true;
}

bool StemIn(const in_word* w, std::initializer_list<std::string_view> stems) {
  for (std::string_view s : stems)
    if (StemIs(w, s)) return true;
  return false;
}

}  // namespace

// The dictionaries give such words the sense of general text first: couper
// cuts (вырезать, which stays the editing command), corrompre bribes,
// lecteur plays music, rendu is given back, avancé moves forward. What the
// word is said of tells the sense of program text.
void CFrRuParser::FrReadSenseInContext() {
  // The noun a word is said of: its subject before it or its object after
  // it, over determiners, adjectives and adverbs.
  auto noun_near = [this](int i, int step) -> const in_word* {
    for (int k = i + step, n = 0; k > 0 && k < word_count && n < 4; k += step, ++n) {
      const in_word* x = words[k];
      if (x == nullptr) return nullptr;
      if (x->cls == 'N' || x->cls == '#') return x;
      if (std::strchr("TAD", x->cls) == nullptr && !IsPrepositionDe(x)) return nullptr;
    }
    return nullptr;
  };
  // A word read as a verb or noun that is the adjective here: it starts its
  // agreement afresh, in the number the caller says.
  auto become_adjective = [](in_word* w, const char* tran, unsigned char number) {
    SetTranslation(w, tran);
    SetClass(w, 'A');
    SetEntry(w, 'A');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrNumber] = number;
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->tran == nullptr) continue;
    const in_word* before = i > 1 ? words[i - 1] : nullptr;
    const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
    // Sound is switched off (Le son est coupé: Звук выключен, Couper le
    // son: Выключить звук), power and networks cut off, a connection
    // broken. The bare command, or text, is cut.
    if (StemIs(w, "coup") && (w->cls == 'V' || w->cls == 'E' || w->cls == 'A') && w->entry_cls != 'N') {
      const in_word* n = noun_near(i, -1);
      if (n == nullptr || n->cls != 'N') n = noun_near(i, 1);
      const char* sense = nullptr;
      if (StemIn(n, {"son", "audio", "micro", "haut-parleur", "volume"}))
        sense = "выключить"_w1251;
      else if (StemIn(n, {"alimentation", "courant", "réseau"_v1252, "électricité"_v1252}))
        sense = "отключить"_w1251;
      else if (StemIn(n, {"connexion", "liaison", "communication"}))
        sense = "разорвать"_w1251;
      if (sense != nullptr) SetTranslation(w, sense);
      continue;
    }
    // Files and data are damaged, not bribed.
    if (StemIs(w, "corromp") && w->entry_cls == 'E' && !std::string_view(TranOf(w)).starts_with("повре"_v1251)) {
      SetTranslation(w, "повредить"_w1251);
      continue;
    }
    // After a noun, avancé says what goes beyond the basic: Paramètres
    // avancés: Дополнительные параметры; a search or a mode is расширенный.
    if (StemIs(w, "avancé"_v1252) && w->cls == 'A') {
      const in_word* n = noun_near(i, -1);
      if (n != nullptr && n->cls == 'N') {
        if (StemIs(n, "utilisat"))
          SetTranslation(w, "опытный"_w1251);
        else if (StemIn(n, {"recherche", "mode", "édition"_v1252}))
          SetTranslation(w, "расширенный"_w1251);
        else
          SetTranslation(w, "дополнительный"_w1251);
        // As the adjective it is, not the participle of a verb.
        const unsigned char number = w->agr[zq::kAgrNumber];
        SetEntry(w, 'A');
        std::memset(w->agr, 0, sizeof w->agr);
        w->agr[zq::kAgrNumber] = number;
      }
      continue;
    }
    // The noun rendu is how a thing is drawn: Le rendu du texte: Отрисовка
    // текста, Moteur de rendu: Движок отрисовки. After an auxiliary or a
    // verb it stays the participle (a rendu, rendu possible).
    if (TextIs(w, "rendu") || TextIs(w, "rendus")) {
      const bool noun = w->cls == 'N' || (before != nullptr && (before->cls == 'T' || IsPrepositionDe(before))) ||
                        (i == 1 && (next == nullptr || next->cls == '*' || next->cls == '#' || IsPrepositionDe(next) ||
                                    IsAllCapitals(next)));
      if (noun && (before == nullptr || before->cls != 'V')) {
        SetTranslation(w, "отрисовка"_w1251);
        // What draws is an engine of software, not a motor.
        if (IsPrepositionDe(before) && i > 2 && StemIs(words[i - 2], "moteur")) SetTranslation(words[i - 2], "движок"_w1251);
        SetClass(w, 'N');
        SetEntry(w, 'N');
        std::memset(w->agr, 0, sizeof w->agr);
        w->agr[zq::kAgrPerson] = 3;
        w->agr[zq::kAgrNumber] = TextIs(w, "rendus") ? 1 : 0;
        w->agr[zq::kAgrGender] = 2;
      }
      continue;
    }
    // active closing a label after its noun is the adjective (Fenêtre
    // active: Активное окно), not the verb activer.
    if (TextIs(w, "active") && w->cls == 'V' && before != nullptr && before->cls == 'N' &&
        before->agr[zq::kAgrNumber] == 0 &&
        (next == nullptr || (next->cls != '\0' && std::strchr("*.:;!),", next->cls) != nullptr))) {
      const unsigned char number = before->agr[zq::kAgrNumber];
      become_adjective(w, "активный"_w1251, number);
      rebuild = 1;
      continue;
    }
    // affiche between its subject and the article of its object is the
    // verb (Le shell affiche le menu: Оболочка отображает меню), not the
    // poster.
    // A name the lexicon does not know (system-monitor) is such a subject too.
    if ((TextIs(w, "affiche") || TextIs(w, "affichent")) && w->cls == 'N' && before != nullptr &&
        (before->cls == 'N' || before->cls == '?' || static_cast<unsigned char>(before->cls) == kCapital) &&
        next != nullptr &&
        (next->cls == 'T' || (next->cls == 'A' && !TextIs(next, "actuel")))) {
      const unsigned char number = TextIs(w, "affichent") ? 1 : 0;
      SetTranslation(w, "отображать"_w1251);
      SetClass(w, 'V');
      SetEntry(w, 'V');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = number;
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      Set(w, src::kTransitive);
      rebuild = 1;
      continue;
    }
    // enfant after a noun is the element nested in another, дочерний
    // (l'élément enfant: дочерний элемент, les onglets enfants: дочерние
    // вкладки), not a child.
    if ((TextIs(w, "enfant") || TextIs(w, "enfants")) && w->cls == 'N' && before != nullptr &&
        (before->cls == 'N' || (before->cls == 'A' && i > 2 && words[i - 2] != nullptr && words[i - 2]->cls == 'N'))) {
      const unsigned char number = TextIs(w, "enfants") ? 1 : 0;
      become_adjective(w, "дочерний"_w1251, number);
      rebuild = 1;
      continue;
    }
    // minimum and maximum after a noun are the adjectives (Taille maximum:
    // Максимальный размер), which go before the noun as any other.
    if ((TextIs(w, "minimum") || TextIs(w, "maximum")) && before != nullptr && before->cls == 'N') {
      const unsigned char number = before->agr[zq::kAgrNumber];
      become_adjective(w, TextIs(w, "minimum") ? "минимальный"_w1251 : "максимальный"_w1251, number);
      rebuild = 1;
      continue;
    }
    // The hour a clock shows is время (Heure de fin: Время окончания,
    // Heure actuelle: Текущее время); a count of hours stays час.
    if (TextIs(w, "heure") && std::string_view(TranOf(w)).starts_with("час;время"_v1251)) {
      const bool counted = before != nullptr && (before->cls == '#' || TextIs(before, "une") ||
                                                 TextIs(before, "chaque") || TextIs(before, "par") ||
                                                 TextIs(before, "d'une") || TextIs(before, "demi"));
      if (!counted) {
        SetTranslation(w, "время"_w1251);
        w->agr[zq::kAgrGender] = 0;
      }
      continue;
    }
    // The hour or the date of the end is that of finishing: Время
    // окончания, Дата окончания.
    if (TextIs(w, "fin") && w->cls == 'N' && IsPrepositionDe(before) && i > 2 &&
        (TextIs(words[i - 2], "heure") || TextIs(words[i - 2], "date"))) {
      SetTranslation(w, "окончание"_w1251);
      continue;
    }
    // What takes a span of time takes it up: Cela peut prendre quelques
    // minutes: Это может занять несколько минут (not брать); "du temps" is
    // некоторое время.
    if ((StemIs(w, "pren") || TextIs(w, "pris")) && (w->cls == 'V' || w->cls == 'E') && next != nullptr) {
      static constexpr std::string_view kSpans[] = {"seconde", "minute", "heure", "jour", "temps", "moment"};
      int k = i + 1;
      while (k < word_count && k < i + 4 && words[k] != nullptr &&
             (std::strchr("TA#", words[k]->cls) != nullptr || IsPrepositionDe(words[k]) ||
              TextIs(words[k], "beaucoup") || TextIs(words[k], "trop") || TextIs(words[k], "plus") ||
              TextIs(words[k], "quelques") || TextIs(words[k], "plusieurs")))
        ++k;
      const in_word* span = k < word_count ? words[k] : nullptr;
      bool timed = TextIs(next, "longtemps");
      for (std::string_view t : kSpans) timed = timed || StemIs(span, t);
      // Taking the time to do something is no span it lasts.
      if (TextIs(next, "le")) timed = false;
      if (timed) {
        // After a modal it is the one act: может занять.
        if (IsInfinitive(w)) {
          SetTranslation(w, "занять"_w1251);
          MarkOneAct(w);
        } else {
          SetTranslation(w, "занимать"_w1251);
        }
        if (TextIs(next, "longtemps")) SetTranslation(words[i + 1], "много времени"_w1251);
        if (TextIs(next, "du") && k == i + 2 && TextIs(span, "temps")) {
          SetClass(words[i + 1], kDeleted);
          SetTranslation(words[k], "некоторое время"_w1251);
          rebuild = 1;
        }
      }
      continue;
    }
    // élevé of a level, a number or a quality is высокий; (recommandé) in
    // brackets after an option says it is what to choose: (рекомендуется).
    if (StemIs(w, "élev"_v1252) && w->cls == 'A' && !TextIs(next, "par")) {
      SetTranslation(w, "высокий"_w1251);
      SetEntry(w, 'A');
      continue;
    }
    if (StemIs(w, "recommand") && before != nullptr && before->cls == '(' && next != nullptr && next->cls == ')') {
      SetTranslation(w, "рекомендуется"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      std::memset(w->agr, 0, sizeof w->agr);
      continue;
    }
    // The space a disk holds is место (Pas assez d'espace sur le disque:
    // Недостаточно места на диске, Espace libre: Свободное место);
    // пространство stays for the space of a work or of names.
    if ((TextIs(w, "espace") || TextIs(w, "espaces")) && w->cls == 'N' && std::string_view(TranOf(w)).starts_with("пространств"_v1251)) {
      const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
      const in_word* earlier = i > 2 ? words[i - 2] : nullptr;
      const in_word* later = i + 3 < word_count ? words[i + 3] : nullptr;  // sur le disque
      bool storage = false;
      for (const in_word* x : {earlier, before, next, after, later})
        storage = storage || StemIn(x, {"libre", "disque", "disponible", "insuffisant", "assez", "suffisamment",
                                        "stockage", "manque", "occupé"_v1252, "utilisé"_v1252});
      if (storage) {
        SetTranslation(w, "место"_w1251);
        w->agr[zq::kAgrGender] = 0;
      }
      // A space put into or kept out of text is the character, пробел
      // (contenir d'espaces: содержать пробелов, un espace entre les mots).
      bool character = StemIs(next, "entre") || StemIs(next, "blanc") || StemIs(next, "insécable"_v1252);
      if (!storage && !IsPrepositionDe(next))
        for (const in_word* x : {earlier, before})
          character = character || StemIn(x, {"conten", "contien", "insér"_v1252, "ajout", "supprim", "remplac"});
      if (character) {
        SetTranslation(w, "пробел"_w1251);
        w->agr[zq::kAgrGender] = 1;
      }
      continue;
    }
    // An act given up is отменён in program text (Aucune commande
    // spécifiée, abandon.: Команда не указана, отмена), not оставление.
    if (TextIs(w, "abandon") && w->cls == 'N') {
      SetTranslation(w, "отмена"_w1251);
      w->agr[zq::kAgrGender] = 2;
      continue;
    }
    // What is reached is in the genitive (достичь предела), and a limit
    // reached is a предел, not a border.
    if ((StemIs(w, "atteign") || StemIs(w, "atteint") || StemIs(w, "atteindre")) &&
        (w->cls == 'V' || w->cls == 'E')) {
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      // The limit may be the object or, in the passive, the subject.
      for (const in_word* limit : {noun_near(i, 1), noun_near(i, -1)}) {
        if (!StemIs(limit, "limite")) continue;
        for (int k = i - 4; k < word_count && k < i + 4; ++k)
          if (k > 0 && words[k] == limit) {
            SetTranslation(words[k], "предел"_w1251);
            words[k]->agr[zq::kAgrGender] = 1;
          }
      }
      continue;
    }
    // courbe after its determiner, with no noun to describe, is the noun
    // кривая (effacer la courbe: удалить кривую, not изогнутый).
    if ((TextIs(w, "courbe") || TextIs(w, "courbes")) && w->cls == 'A' && before != nullptr && before->cls == 'T' &&
        (next == nullptr || next->cls != 'N')) {
      const bool plural = LastChar(w) == 's';
      SetTranslation(w, "кривая"_w1251);
      SetClass(w, 'N');
      SetEntry(w, 'N');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = plural ? 1 : 0;
      w->agr[zq::kAgrGender] = 2;
      rebuild = 1;
      continue;
    }
    // A message that ends on absent or manquant after its noun says that
    // the thing is not there (Courbe absente: Кривая отсутствует, FFmpeg
    // absent: FFmpeg отсутствует), not a noun with its adjective.
    // After être the copula goes: Le fichier est absent: Файл отсутствует.
    const bool copula = TextIs(before, "est") || TextIs(before, "sont");
    const in_word* subject = copula && i > 2 ? words[i - 2] : before;
    // Only where the noun's phrase is the whole message: Ajouter les
    // paquets manquants keeps the adjective.
    bool alone = subject != nullptr;
    for (int b = 1; alone && b < i - (copula ? 2 : 1); ++b)
      alone = words[b] != nullptr && (std::strchr("TNA#", words[b]->cls) != nullptr || IsPrepositionDe(words[b]) ||
                                      static_cast<unsigned char>(words[b]->cls) == kCapital);
    if ((StemIs(w, "absent") || StemIs(w, "manquant")) && TextLength(w) <= 10 && alone &&
        (subject->cls == 'N' || subject->cls == '#' || static_cast<unsigned char>(subject->cls) == kCapital) &&
        (next == nullptr || (next->cls != '\0' && std::strchr("*.:;!)", next->cls) != nullptr))) {
      const bool plural = LastChar(w) == 's';
      if (copula) SetClass(words[i - 1], kDeleted);
      SetTranslation(w, "отсутствовать"_w1251);
      SetClass(w, 'V');
      SetEntry(w, 'V');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = plural ? 1 : 0;
      w->mark = 'w';
      continue;
    }
    // complet after its noun at the end of a label is полный, not the verb
    // compléter (Recherche complète: Полный поиск).
    if ((TextIs(w, "complète"_w1252) || TextIs(w, "complètes"_w1252)) && w->cls == 'V' && before != nullptr &&
        before->cls == 'N' && (next == nullptr || (next->cls != '\0' && std::strchr("*.:;!),", next->cls) != nullptr))) {
      const unsigned char number = TextIs(w, "complètes"_w1252) ? 1 : 0;
      become_adjective(w, "полный"_w1251, number);
      rebuild = 1;
      continue;
    }
    // A message that opens on "incapable de" and an act says the act
    // cannot be done, as "impossible de" does: Incapable de régler le nom:
    // Невозможно задать имя (not Неправомочный управлять).
    if (TextIs(w, "incapable") && (before == nullptr || std::strchr("*.:;,!", before->cls) != nullptr)) {
      int k = i + 1;
      if (IsPrepositionDe(words[k]) || TextIs(words[k], "de")) ++k;
      in_word* act = k < word_count ? words[k] : nullptr;
      if (act != nullptr && IsInfinitive(act)) {
        SetTranslation(w, "невозможно"_w1251);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        std::memset(w->agr, 0, sizeof w->agr);
        if (k > i + 1) SetClass(words[i + 1], kDeleted);
        MarkOneAct(act);
        rebuild = 1;
      }
      continue;
    }
    // Condensed text, fonts and views are narrowed, сжатый: the lexicon's
    // сгущать thickens liquids and has no perfective to make the
    // participle of.
    if (StemIs(w, "condens") && w->cls == 'A' && w->entry_cls == 'E') {
      const unsigned char number = w->agr[zq::kAgrNumber];
      SetTranslation(w, "сжатый"_w1251);
      SetEntry(w, 'A');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrNumber] = number;
      continue;
    }
    // gros of files and changes is their size, большой (Le fichier est
    // trop gros: Файл слишком большой), not толстый.
    if ((TextIs(w, "gros") || TextIs(w, "grosse") || TextIs(w, "grosses")) && w->cls == 'A') {
      SetTranslation(w, "большой"_w1251);
      continue;
    }
    // An adjective whose Russian is a bound stem in -о (стерео, моно,
    // аудио) does not decline: it joins its noun as the first part of one
    // word (Les pistes stéréo: Стереодорожки, not Стереоые дорожки).
    if (w->cls == 'A' && w->entry_cls == 'A') {
      const char* t = TranOf(w);
      const char* end = std::strchr(t, ';');
      const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - t) : std::strlen(t);
      in_word* noun = before != nullptr && before->cls == 'N'                                   ? words[i - 1]
                      : next != nullptr && next->cls == 'N' && (before == nullptr || before->cls != 'N') ? words[i + 1]
                                                                                                 : nullptr;
      // One plain Cyrillic word: a coded entry (левыйDвлево) is none.
      bool plain = n >= 4 && n < 16;
      for (std::size_t k = 0; k < n && plain; ++k) plain = static_cast<unsigned char>(t[k]) >= "А"_c1251;
      if (noun != nullptr && plain && static_cast<unsigned char>(t[n - 1]) == "о"_c1251) {
        char stem[16];
        std::memcpy(stem, t, n);
        stem[n] = '\0';
        FrPrependPreText(noun, stem);
        SetClass(w, kDeleted);
        rebuild = 1;
        continue;
      }
    }
    // A reader of discs is a drive, of a file system a disk, of cards or
    // fingerprints a reader; one of music or video stays проигрыватель.
    if ((TextIs(w, "lecteur") || TextIs(w, "lecteurs")) && w->cls == 'N') {
      const in_word* n = next;
      if (IsPrepositionDe(n)) n = i + 2 < word_count ? words[i + 2] : nullptr;
      const char* sense = nullptr;
      if (StemIn(n, {"CD", "DVD", "Blu-ray", "disquette", "optique", "bande"}))
        sense = "дисковод"_w1251;
      else if (StemIn(n, {"FAT", "NTFS", "réseau"_v1252, "disque", "amovible", "système"_v1252}))
        sense = "диск"_w1251;
      else if (StemIn(n, {"carte", "empreinte", "code"}))
        sense = "считыватель"_w1251;
      if (sense != nullptr) SetTranslation(w, sense);
    }
  }
}

void CFrRuParser::FrTakeTransitiveSense(in_word* e, bool attested) {
  const char* t = TranOf(e);
  const char* end = std::strchr(t, ';');
  const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - t) : std::strlen(t);
  static const std::string_view kReflexive = "ться"_v1251;
  if (n <= kReflexive.size() + 2 || std::string_view(t, n).substr(n - kReflexive.size()) != kReflexive) return;
  if (attested) {
    // Only where a later sense is the same verb without -ся (потеряться
    // and терять): нуждаться has no нуждать.
    const std::string_view plain(t, n - 2);
    bool kin = false;
    for (const char* p = end; p != nullptr && *p != '\0' && !kin;) {
      const char* from = p + 1;
      p = std::strchr(from, ';');
      const std::string_view other(from, p != nullptr ? static_cast<std::size_t>(p - from) : std::strlen(from));
      kin = other.size() >= 4 && (plain.ends_with(other) || other.ends_with(plain));
    }
    if (!kin) return;
  }
  char sense[kTranBufSize];
  std::size_t k = 0;
  for (; k + 2 < n && k < kTranBufMax; ++k) sense[k] = t[k];
  sense[k] = '\0';
  SetTranslation(e, sense);
}

short CFrRuParser::SyntAnalys() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  MarkBrackets();
  fr_verb_first = nullptr;
  fr_whether_subject = fr_whether_predicate = nullptr;
  fr_whether_verb = fr_whether_comma = nullptr;
  fr_whether_kind = nullptr;
  fr_second_noun_participle = nullptr;
  if (FrKeepWrittenWords()) RebuildSentence();
  // "celle-ci", "ceux-ci" and "celles-ci" point to what was just named, as
  // этот does (comme celle-ci: как эта); with "-là" they are тот. The
  // lookup holds "celui-ci" whole and leaves the others in three words.
  bool pointed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* that = words[i];
    const in_word* here = words[i + 2];
    if (that == nullptr || words[i + 1] == nullptr || here == nullptr || words[i + 1]->cls != '-' ||
        !(TextIs(that, "celle") || TextIs(that, "ceux") || TextIs(that, "celles") || TextIs(that, "celui")) ||
        !(TextIs(here, "ci") || TextIs(here, "là"_w1252)))
      continue;
    if (TextIs(here, "ci")) {
      SetTranslation(that, "этот"_w1251);
      that->mark = 'n';  // the relations keep этот for it
    }
    SetClass(words[i + 1], kDeleted);
    SetClass(words[i + 2], kDeleted);
    pointed = true;
  }
  if (pointed) RebuildSentence();
  if (FrReadPointingPronouns()) RebuildSentence();
  if (FrReadMostRecent()) RebuildSentence();
  if (FrReadMostAfterPreposition()) RebuildSentence();
  if (FrReadHavingDone()) RebuildSentence();
  if (FrReadAnyAndMoreThanOne()) RebuildSentence();
  if (FrReadEnteredAfterNoun()) RebuildSentence();
  if (FrReadPredicateComparative()) RebuildSentence();
  if (FrReadComparedAdverb()) RebuildSentence();
  // "ont été" and a form the lookup read as a finite verb (Les champs ont
  // été remplis): the passive of the act done, as the tables make of a
  // participle (Поля заполнены), not имеют лето.
  bool merged = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* have = words[i - 1];
    in_word* done = words[i + 1];
    if (words[i] == nullptr || static_cast<unsigned char>(words[i]->cls) != "ъ"_c1251 || have == nullptr ||
        have->cls != 'Y' || done == nullptr || done->cls != 'V' || IsInfinitive(done) || done->entry_cls == 'E')
      continue;
    ReadAsParticiple(done);
    SetClass(done, 'V');
    done->agr[zq::kAgrNumber] = have->agr[zq::kAgrNumber];
    done->agr[zq::kAgrFlags] |= zq::kFlActDone;
    SetClass(have, kDeleted);
    SetClass(words[i], kDeleted);
    merged = true;
  }
  if (merged) RebuildSentence();
  // "en" straight before a verb that is no gerund is the pronoun of what
  // was named before (Veuillez en choisir un autre, Vous en avez besoin),
  // which Russian leaves unsaid: Пожалуйста, выберите другой, not в выбрать.
  bool pronoun = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* en = words[i];
    const in_word* verb = words[i + 1];
    if (en == nullptr || verb == nullptr || en->cls != 'P' || !TextIs(en, "en") || verb->mark == 'w' ||
        std::strchr("VXYU", verb->cls) == nullptr)
      continue;
    const in_word* before = words[i - 1];
    const bool subject = before != nullptr && (before->cls == 'R' || TextIs(before, "ne") || TextIs(before, "n'"));
    if (!IsInfinitive(verb) && !(subject && verb->agr[zq::kAgrPerson] != 0)) continue;
    SetClass(en, kDeleted);
    pronoun = true;
  }
  if (pronoun) RebuildSentence();

  // A preposition or adverb with "que" before a clause is one conjunction
  // (avant que le menu apparaisse: прежде чем меню появится; pendant que:
  // пока; une fois que: после того как), not до and что.
  bool joined = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* head = words[i];
    in_word* that = words[i + 1];
    // The lexicon may hold the pair whole, filed as a noun that would
    // decline (pendant que: межды тем как); "que" is then in the head.
    const bool whole = head != nullptr && head->mark == 'w' && head->cls == 'N';
    if (head == nullptr || that == nullptr || !(whole || TextIs(that, "que") || TextIs(that, "qu'"))) continue;
    static constexpr struct {
      const char* french;
      const char* russian;
    } kJoined[] = {{"avant", "прежде чем"_w1251},   {"pendant", "пока"_w1251},
                   {"depuis", "с тех пор как"_w1251}, {"dès"_w1252, "как только"_w1251},
                   {"fois", "после того как"_w1251}};
    // "tel que" before the names of examples gives them: например (un
    // navigateur tel que Firefox: браузер, например Firefox), not такой что.
    const in_word* example = words[i + 2];
    if (!whole && (TextIs(head, "tel") || TextIs(head, "telle") || TextIs(head, "tels") || TextIs(head, "telles")) &&
        example != nullptr && example->cls != 0 && std::strchr("VEeRXY", example->cls) == nullptr) {
      const in_word* before = words[i - 1];
      const bool comma = before != nullptr && (before->cls == ',' || before->cls == ';');
      SetTranslation(head, comma ? "например"_w1251 : ", например"_w1251);
      SetClass(head, 'D');
      SetEntry(head, 'D');
      SetClass(that, kDeleted);
      joined = true;
      continue;
    }
    const char* russian = nullptr;
    for (const auto& j : kJoined)
      if (TextIs(head, j.french)) russian = j.russian;
    if (russian == nullptr) continue;
    // "une fois que" only: "deux fois que" compares.
    if (TextIs(head, "fois")) {
      if (whole || !TextIs(words[i - 1], "une")) continue;
      SetClass(words[i - 1], kDeleted);
    }
    SetTranslation(head, russian);
    SetClass(head, 'C');
    SetEntry(head, 'C');
    head->agr[zq::kAgrCase] = 0;
    if (!whole) SetClass(that, kDeleted);
    joined = true;
  }
  if (joined) RebuildSentence();
  FrCountInvariantPlurals();
  FrUninvertRelativeSubject();
  FrReadVerbWords();
  if (FrReadFaireIdioms()) RebuildSentence();
  if (FrReadMannerAfterVerb()) RebuildSentence();
  if (FrReadLetDo()) RebuildSentence();
  FrReadBelongsTo();
  FrGovernVerbObject();
  if (FrReadPartitiveObject()) RebuildSentence();
  FrReadOwnPossessive();
  FrReadDont();

  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<kSynt1Rows>();
  // The gerunds of "en", before the table takes the "en" away.
  fr_gerund_count = 0;
  // "après avoir" and a participle is the perfective gerund (Après avoir
  // cliqué sur le bouton, fermez la fenêtre: Щёлкнув по кнопке, закройте
  // окно), not после and an infinitive.
  bool gerunds = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize && fr_gerund_count < kMaxGerunds; ++i) {
    in_word* done = words[i + 2];
    if (!TextIs(words[i], "après"_w1252) || !TextIs(words[i + 1], "avoir") || done == nullptr ||
        std::strchr("EeV", done->cls) == nullptr || IsInfinitive(done))
      continue;
    SetClass(words[i], kDeleted);
    SetClass(words[i + 1], kDeleted);
    SetClass(done, 'g');
    done->agr[zq::kAgrAspect] = 1;
    done->agr[zq::kAgrFlags] |= zq::kFlActDone;
    fr_gerunds[fr_gerund_count++] = done;
    gerunds = true;
  }
  if (gerunds) RebuildSentence();
  for (int i = 2; i < word_count && i < kParserArraySize && fr_gerund_count < kMaxGerunds; ++i)
    if (words[i] != nullptr && words[i]->cls == 'G' && TextIs(words[i - 1], "en"))
      fr_gerunds[fr_gerund_count++] = words[i];
  RunRuleTable(kSynt1Rows, WordScan(kIndex1), [this](const RuleRow& r, RuleMatch& m) { return FrSynt1Case(r, m); });
  if (rebuild) RebuildSentence();

  static const RuleRowIndex& kIndex2 = zq::rules::CompiledRowIndex<kSynt2Rows>();
  RunRuleTable(kSynt2Rows, WordScan(kIndex2), [this](const RuleRow& r, RuleMatch& m) { return FrSynt2Case(r, m); });
  FrShareCoordinatedParticiple();
  // "où" after a noun opens a relative clause, whatever adjective follows
  // it (l'écran où cette fenêtre sera affichée): no adverb of degree
  // before the adjective, which would take it in front of the noun.
  for (int i = 2; i + 1 < word_count && i < kParserArraySize; ++i)
    if (words[i] != nullptr && words[i]->cls == 'a' && TextIs(words[i], "où"_w1252)) {
      SetClass(words[i], 'D');
      rebuild = 1;
    }
  // "seul" before the determiner of its noun limits the phrase to it
  // (Seules les différences sont décrites: Только различия описываются,
  // Seul le propriétaire peut: Только владелец может), not один; after a
  // determiner (un seul fichier) it stays the adjective.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* alone = words[i];
    const in_word* next = words[i + 1];
    if (alone == nullptr || next == nullptr || alone->cls != 'A' || next->cls != 'T' ||
        !(TextIs(alone, "seul") || TextIs(alone, "seule") || TextIs(alone, "seuls") || TextIs(alone, "seules")))
      continue;
    const in_word* before = words[i - 1];
    if (before != nullptr && std::strchr("TA", before->cls) != nullptr) continue;
    SetClass(alone, 'D');
    SetEntry(alone, 'D');
    SetTranslation(alone, "только"_w1251);
    rebuild = 1;
  }
  // "non" before an adjective, a participle or an unknown word denies the
  // quality: не, not the answer нет (Fonctions non prises en charge: не
  // поддерживаемые функции; le socket non encore connecté: ещё не
  // подключённый). "ou non" keeps нет.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* no = words[i];
    const in_word* next = words[i + 1];
    if (no == nullptr || next == nullptr || (no->cls != 'a' && no->cls != 'D') || !TextIs(no, "non") ||
        next->cls == 0 || (std::strchr("AEeV#", next->cls) == nullptr && !TextIs(next, "encore")) ||
        TextIs(words[i - 1], "ou"))
      continue;
    // An adjective of its noun with no words of its own after it goes in
    // front of the noun, and Russian writes не on it as one word:
    // Fonctions non prises en charge: Неподдерживаемые функции.
    const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    if (words[i - 1] != nullptr && words[i - 1]->cls == 'N' && std::strchr("AEe", next->cls) != nullptr &&
        next->prefix_tran[0] == '\0' && (after == nullptr || after->cls == 0 || std::strchr("P&C", after->cls) == nullptr) &&
        !TextIs(after, "de")) {
      FrPrependPreText(words[i + 1], "не"_w1251);
      SetClass(no, kDeleted);
      rebuild = 1;
      continue;
    }
    SetTranslation(no, "не"_w1251);
    if (TextIs(next, "encore")) {
      ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
      ++i;
    }
  }
  // "sans" and an infinitive leave an act out while the main one is done:
  // не and the imperfective gerund (Fermer sans enregistrer: Закрыть, не
  // сохраняя), not без and the perfective one (без сохранив).
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i)
    if (words[i] != nullptr && words[i]->cls == 'K' && TextIs(words[i], "sans") && words[i + 1] != nullptr &&
        words[i + 1]->cls == 'g') {
      SetTranslation(words[i], "не"_w1251);
      Set(words[i + 1], src::kNotPerfective);
      if (fr_gerund_count < kMaxGerunds) fr_gerunds[fr_gerund_count++] = words[i + 1];
    }
  if (FrReadWithoutBeingAble()) rebuild = 1;
  if (rebuild) RebuildSentence();

  // A phrase of "à" looked up whole as an adjective (à distance: удалённый,
  // à but non lucratif: некоммерческий) is no preposition, whatever the
  // tables made of its first word: as an adjective it agrees with its noun
  // and goes before it (Bureau à distance: Удалённый рабочий стол).
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w != nullptr && w->mark == 'w' && w->cls == 'P' && w->entry_cls == 'A') {
      SetClass(w, 'A');
      w->old_cls = 'A';  // the class a group gives back when it is dissolved
      rebuild = 1;
    }
  }
  if (rebuild) RebuildSentence();

  // A participle between its noun and an adjective of the noun describes
  // the noun as the adjective does, and both go in front of it (la
  // partition chiffrée sélectionnée: выбранный зашифрованный раздел), not
  // a predicate after it (раздел зашифрованный выбранный).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* noun = words[i];
    in_word* done = words[i + 1];
    const in_word* adjective = words[i + 2];
    const in_word* after = i + 3 < word_count ? words[i + 3] : nullptr;
    if (noun == nullptr || done == nullptr || adjective == nullptr || noun->cls != 'N' || done->cls != 'E' ||
        done->mark == 'w' || adjective->cls != 'A' || adjective->mark == 'w' ||
        (after != nullptr && after->cls != 0 && std::strchr("NAE", after->cls) != nullptr))
      continue;
    SetClass(done, 'A');
    // Russian puts the outer one first, as the tables order two adjectives.
    ExchangeWords(words, cls_string, static_cast<short>(i + 1), static_cast<short>(i + 2));
    rebuild = 1;
  }
  if (rebuild) RebuildSentence();

  FrReadLoneParticiple();
  FrReadSenseInContext();

  // A word read as an adjective straight after "de" with no noun of its own
  // after it is the noun of its other sense (le groupe d'accélérateurs à
  // utiliser: группа ускорителей, not ускорительных).
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* a = words[i];
    const in_word* after = words[i + 1];
    // A name with its capital (le fichier de sortie de Massif) stays one.
    if (a == nullptr || after == nullptr || a->cls != 'A' || a->mark == 'w' || !IsPrepositionDe(words[i - 1]) ||
        isansiupper(static_cast<unsigned char>(a->text[0])) ||
        words[i - 2] == nullptr || words[i - 2]->cls != 'N' || (after->cls != 0 && std::strchr("NAЙ?#", after->cls) != nullptr) ||
        a->tran == nullptr)
      continue;
    const std::string_view tran(a->tran);
    const std::size_t at = tran.find('N');
    if (at == std::string_view::npos || at == 0 || at + 1 >= tran.size() ||
        static_cast<unsigned char>(tran[at + 1]) < 0xC0)  // a Cyrillic letter begins the noun's sense
      continue;
    std::size_t end = at + 1;
    while (end < tran.size() && tran[end] != ';' && !(tran[end] >= 'A' && tran[end] <= 'Z')) ++end;
    char noun[kTranBufSize];
    const std::size_t n = std::min(end - at - 1, sizeof noun - 1);
    std::memcpy(noun, tran.data() + at + 1, n);
    noun[n] = '\0';
    SetClass(a, 'N');
    SetEntry(a, 'N');
    SetTranslation(a, noun);
  }
  FrCountInformationAsOne();
  if (FrAttachTrailingAdjective()) RebuildSentence();
  if (FrReadToBeDone()) RebuildSentence();
  if (FrReadInProgress()) RebuildSentence();
  if (FrReadParticipleBeforeAdverb()) RebuildSentence();
  FrTakeParticipleSense();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupWords(queue, words, cls_string);
  static const RuleRowIndex& kIndex3 = zq::rules::CompiledRowIndex<kSynt3Rows>();
  RunRuleTable(kSynt3Rows, GroupScan(kIndex3));
  if (rebuild) RebuildSentence();
  Ungroup();
  RebuildSentence();
  FrFindHeadPairs();
  // A click lands по what it is made on, past the button it is made with
  // (Cliquez avec le bouton droit sur le fichier: Щёлкните правой кнопкой
  // по файлу), as "cliquer sur" reads when nothing stands between.
  for (int i = 3; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || !TextIs(w, "sur") || words[i + 1] == nullptr ||
        std::strchr("TN", words[i + 1]->cls) == nullptr)
      continue;
    int v = i - 1;
    bool with = false;
    while (v > 1 && words[v] != nullptr && words[v]->cls != 0 && std::strchr("TANOP", words[v]->cls) != nullptr) {
      with = with || TextIs(words[v], "avec");
      --v;
    }
    const in_word* click = words[v];
    if (with && click != nullptr && (click->cls == 'V' || click->cls == 'G' || click->cls == 'g') &&
        zq::AsciiEqualNoCase(click->text, "cliqu", 5)) {
      SetTranslation(w, "по"_w1251);
      w->agr[zq::kAgrCase] = kCaseBitDative;
      w->mark = 'w';  // settled: the group agreement keeps it
    }
  }
  FrReadAboutSur();
  FrReadInForm();
  FrReadSurOnto();
  FrReadRatePar();
  FrReadChangeBy();
  if (FrGovernFromVerb()) RebuildSentence();
  FrSilenceAToInfinitive();
  // What a thing begins with it begins с, in the genitive (La liste
  // commence par le nom: Список начинается с имени, dont le nom commence
  // par: имя которой начинается с, qui commence par), and so does a person
  // (Commencez par l'étape 1: Начните с шага 1), not the instrumental of
  // "par".
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* begin = words[i];
    in_word* by = words[i + 1];
    if (begin == nullptr || (begin->cls != 'V' && begin->cls != 'G') ||
        !(zq::AsciiEqualNoCase(begin->text, "commenc", 7) || zq::AsciiEqualNoCase(begin->text, "commençant"_w1252, 10)) ||
        by == nullptr || by->cls != 'P' || !TextIs(by, "par") || words[i + 2] == nullptr ||
        std::strchr("TN", words[i + 2]->cls) == nullptr)
      continue;
    SetTranslation(by, "с"_w1251);
    by->agr[zq::kAgrCase] = kCaseBitGenitive;
    by->mark = 'w';
    if ((begin->agr[zq::kAgrPerson] == 3 || begin->cls == 'G') && words[i - 1] != nullptr && words[i - 1]->cls != 0 &&
        std::strchr("NLS", words[i - 1]->cls) != nullptr)
      begin->agr[zq::kAgrFlags] |= zq::kFlReflexive;
  }
  // What one leaves, or takes a thing out of, is a place the thing comes out
  // of: из and the genitive (Sortir du mode plein écran: Выйти из режима;
  // Supprimer le fichier de la liste: Удалить файл из списка), not the
  // genitive that would tie it to the object (файл списка). After an
  // object, only places that hold things count, and only where the object
  // is no part of the place (le contenu du dossier stays содержимое папки).
  for (int v = 1; v + 2 < word_count && v + 2 < kParserArraySize; ++v) {
    const in_word* verb = words[v];
    if (verb == nullptr || std::strchr("VEG", verb->cls) == nullptr) continue;
    const bool leave = StemIs(verb, "sort");
    if (!leave && !StemIn(verb, {"supprim", "retir", "enlev", "extrai", "exclu", "efface"})) continue;
    int k = v + 1;
    while (k < word_count && k < kParserArraySize && k < v + 6 && words[k] != nullptr &&
           std::strchr("TANO#", words[k]->cls) != nullptr)
      ++k;
    in_word* from = k < word_count && k < kParserArraySize ? words[k] : nullptr;
    if (from == nullptr || from->cls != 'P' || from->mark == 'w' ||
        !(TextIs(from, "de") || TextIs(from, "du") || TextIs(from, "des") || TextIs(from, "d'")))
      continue;
    // Right after the verb only "sortir" or a passive participle leaves
    // the place (Sortir du mode, Le fichier a été supprimé du dossier).
    const bool passive = verb->entry_cls == 'E' || verb->cls == 'E';
    if (k == v + 1 ? !(leave || passive) : leave) continue;
    int n = k + 1;
    while (n < word_count && n < kParserArraySize && words[n] != nullptr && std::strchr("TA", words[n]->cls) != nullptr)
      ++n;
    const in_word* place = n < word_count && n < kParserArraySize ? words[n] : nullptr;
    if (place == nullptr || place->cls != 'N') continue;
    if (k > v + 1 || !leave) {
      int o = k - 1;
      while (o > v && words[o] != nullptr && words[o]->cls == 'A') --o;
      const in_word* object = o > v ? words[o] : nullptr;
      if (object == nullptr && passive) object = verb;  // the passive's subject stands before it
      if (object == nullptr || (object != verb && object->cls != 'N') ||
          StemIn(object, {"contenu", "nom", "taille", "partie", "reste", "totalit", "ensemble", "copie", "valeur"}) ||
          !StemIn(place, {"liste", "dossier", "répertoire"_w1252, "disque", "corbeille", "groupe", "domaine",
                          "projet", "bibliothèque"_w1252, "collection", "archive", "menu", "panneau", "barre",
                          "historique", "favori", "calendrier", "serveur", "base", "cache", "presse-papier",
                          "file", "mémoire"_w1252, "lecteur", "système"_w1252, "document", "image", "calque"}))
        continue;
    }
    // A disk or a server is a surface things come off: с (удалить с диска).
    SetTranslation(from, StemIn(place, {"disque", "serveur"}) ? "с"_w1251 : "из"_w1251);
    from->agr[zq::kAgrCase] = kCaseBitGenitive;
    from->mark = 'w';  // settled: the group agreement keeps it
  }
  // "de N à M" of two numbers is a range: от N до M (Choisissez une valeur
  // de 1 à 10: от 1 до 10), not the genitive and к.
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* from = words[i];
    in_word* to = words[i + 2];
    if (from == nullptr || to == nullptr || from->cls != 'P' || to->cls != 'P' || words[i + 1] == nullptr ||
        words[i + 3] == nullptr || words[i + 1]->cls != 'H' || words[i + 3]->cls != 'H' || !TextIs(from, "de") ||
        !TextIs(to, "à"_w1252))
      continue;
    SetTranslation(from, "от"_w1251);
    SetTranslation(to, "до"_w1251);
    // Values that go from one to the other vary between them (Les valeurs
    // vont de 0 à 360: Значения варьируются от 0 до 360).
    if (in_word* go = words[i - 1]; go != nullptr && go->cls == 'V' && (TextIs(go, "vont") || TextIs(go, "va")))
      SetTranslation(go, "варьироваться"_w1251);
    from->agr[zq::kAgrCase] = to->agr[zq::kAgrCase] = kCaseBitGenitive;
    i += 3;
  }
  FrReadNotedRange();
  return 1;
}

// The same range with a note in brackets after each end (L'alignement, de 0
// (haut) à 1 (bas): от 0 (вверху) до 1 (внизу)).
void CFrRuParser::FrReadNotedRange() {
  for (int i = 1; i + 5 < word_count && i + 5 < kParserArraySize; ++i) {
    in_word* from = words[i];
    if (from == nullptr || from->cls != 'P' || !TextIs(from, "de") || words[i + 1] == nullptr ||
        words[i + 1]->cls != 'H' || words[i + 2] == nullptr || std::strchr("({", words[i + 2]->cls) == nullptr)
      continue;
    int close = i + 3;
    while (close < word_count && close < i + 7 && words[close] != nullptr && std::strchr(")}", words[close]->cls) == nullptr)
      ++close;
    if (close + 2 >= word_count || close + 2 >= kParserArraySize || words[close] == nullptr ||
        std::strchr(")}", words[close]->cls) == nullptr)
      continue;
    in_word* to = words[close + 1];
    if (to == nullptr || to->cls != 'P' || !TextIs(to, "à"_w1252) || words[close + 2] == nullptr ||
        words[close + 2]->cls != 'H')
      continue;
    SetTranslation(from, "от"_w1251);
    SetTranslation(to, "до"_w1251);
    from->agr[zq::kAgrCase] = to->agr[zq::kAgrCase] = kCaseBitGenitive;
    from->mark = to->mark = 'w';
    i = close + 2;
  }
}

// "uniquement" and "seulement" that close a label limit what goes before
// them, where Russian puts только in front (Membres uniquement: Только
// участники; Supprimer le dossier uniquement: Удалить только папку;
// Accepter pour cette session seulement: Принять только для этого сеанса):
// before the last phrase of a preposition, else after the opening verb,
// else before the whole clause.
void CFrRuParser::FrFrontOnly() {
  int last = word_count - 1;
  while (last > 1 && words[last] != nullptr && std::strchr("*.!", words[last]->cls) != nullptr) --last;
  in_word* only = FrAt(last);
  if (only == nullptr || last < 2 || !(TextIs(only, "uniquement") || TextIs(only, "seulement"))) return;
  constexpr const char* kBounds = "*,;:(-^";
  int start = last - 1;
  while (start > 1 && words[start - 1] != nullptr && std::strchr(kBounds, words[start - 1]->cls) == nullptr) --start;
  if (words[last - 1] == nullptr || std::strchr(kBounds, words[last - 1]->cls) != nullptr) return;
  const bool verb = words[start] != nullptr && words[start]->cls == 'V';
  // A statement with its subject (Le programme a besoin ... uniquement)
  // limits something inside it, which its words do not show.
  for (int k = start + 1; k < last; ++k)
    if (words[k] != nullptr && std::strchr("VXYUxv", words[k]->cls) != nullptr) return;
  int target = verb ? start + 1 : start;
  for (int k = last - 1; k > target; --k) {
    const in_word* w = words[k];
    if (w != nullptr && ((w->cls == 'P' && !IsPrepositionDe(w)) || TextIs(w, "comme"))) {
      target = k;
      break;
    }
  }
  // A verb alone: only that act (Fermer uniquement: Только закрыть).
  if (target == last) target = start;
  if (target >= last) return;
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(target), static_cast<short>(last), 1);
}

// A phrase of a preposition that opens the sentence (Dans ce cas, Grâce au
// greffon, Par défaut) takes no comma in Russian (В этом случае события
// потеряны); an introductory word keeps its own (Например, Кроме того).
bool CFrRuParser::FrDropFrontedComma() {
  const in_word* first = FrAt(1);
  if (first == nullptr || word_count < 5) return false;
  const bool byDefault = first->cls == 'D' && first->tran != nullptr &&
                         (std::strcmp(first->tran, "по умолчанию"_w1251) == 0 ||
                          std::strcmp(first->tran, "для этого"_w1251) == 0);
  if (!byDefault && (first->cls != 'P' || TextIs(first, "en") || TextIs(first, "à"_w1252) || TextIs(first, "À"_w1252) ||
                     IsPrepositionDe(first)))
    return false;
  int k = 2;
  while (k < word_count && k < 8 && words[k] != nullptr &&
         (std::strchr("TAN#", words[k]->cls) != nullptr || static_cast<unsigned char>(words[k]->cls) == kCapital ||
          IsPrepositionDe(words[k]) || (words[k]->cls == 'P' && words[k]->mark == 'w')))
    ++k;
  // The analysis may have marked the comma as a clause's (;).
  if (k >= word_count || words[k] == nullptr || (words[k]->cls != ',' && words[k]->cls != ';') ||
      words[k]->text[0] != ',' || (k == 2 && !byDefault))
    return false;
  // A clause after it keeps the comma that opens it (В этом случае, если ...).
  const in_word* next = k + 1 < word_count ? words[k + 1] : nullptr;
  if (next == nullptr || next->cls == 'C' || TextIs(next, "si") || TextIs(next, "s'") || TextIs(next, "lorsque") ||
      TextIs(next, "quand") || TextIs(next, "lorsqu'"))
    return false;
  // The clause's subject or verb follows, not another phrase of a list.
  if (std::strchr("RNVUXYAM#", next->cls) == nullptr && static_cast<unsigned char>(next->cls) != kCapital)
    return false;
  SetClass(words[k], kDeleted);
  return true;
}

// Russian sets every subordinate clause off with a comma where French runs
// it on (Le segment se courbe quand il est tiré: Сегмент гнётся, когда он
// оттянут; le côté où sont les onglets: сторона, где находятся вкладки;
// Cela signifie que…: Это значит, что…); a clause after "et" or "ou", or
// after a comma already, takes none.
void CFrRuParser::FrSetOffClauses() {
  const auto any = [](const in_word* w, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
      if (TextIs(w, t)) return true;
    return false;
  };
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    const in_word* w = words[i];
    if (w == nullptr) continue;
    int k = i - 1;
    while (k > 0 && words[k] != nullptr && static_cast<unsigned char>(words[k]->cls) == kDeleted) --k;
    const in_word* before = words[k];
    if (k < 1 || before == nullptr) continue;
    const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
    const bool noun = before->cls == 'N' || before->cls == '#' || static_cast<unsigned char>(before->cls) == kCapital;
    bool clause = false;
    // "que" after a verb with its person or a command the lexicon holds
    // whole (Assurez-vous que: Убедитесь, что), also where the groups took
    // it for a clause's edge (Je pense qu'il: Я думаю, что он).
    if ((w->cls == 'C' || w->cls == ';') && any(w, {"que", "qu'"}))
      clause = ((before->cls == 'V' && before->agr[zq::kAgrPerson] != 0) ||
                (before->cls == 'D' && !std::string_view(TranOf(before)).ends_with(','))) &&
               w->tran != nullptr && std::strncmp(w->tran, "что"_w1251, 3) == 0;
    else if (w->cls == ';' || w->cls == 'C' || w->cls == '&')  // &: the groups' reading with no verb before
      clause = any(w, {"si", "s'", "quand", "lorsque", "lorsqu'", "puisque", "puisqu'", "parce", "mais", "car",
                       "avant", "pendant", "dès"_w1252, "fois", "pour", "jusqu'à"_w1252, "bien"});
    else if (w->cls == 'D' || w->cls == 'S')
      clause = noun && any(w, {"où"_w1252, "dont"});
    else if (w->cls == 'P' && after != nullptr && after->cls == 'S')
      clause = noun && IsRelativeLequel(after);
    // A conjunction whose translation brings its own comma (Vrai si:
    // Истина, если) needs no other.
    // The commas of the source stand under other classes in the groups:
    // their text tells.
    const auto stop = [](const in_word* x) {
      return std::strchr("*,;:(-", x->cls) != nullptr || (x->text[0] != '\0' && std::strchr(",;:(-", x->text[0]) != nullptr);
    };
    if (!clause || (w->tran != nullptr && w->tran[0] == ',') || stop(before) || any(before, {"et", "ou", "ni"}))
      continue;
    // An adverb that leads the clause goes after the comma (surtout si:
    // , особенно если).
    // que of ne ... que is such an adverb too (n'est disponible que si:
    // доступен, только если).
    const bool only = any(before, {"que", "qu'"}) && std::string_view(TranOf(before)).starts_with("только"_v1251);
    if (only || any(before, {"surtout", "même"_w1252, "seulement", "uniquement", "sauf", "notamment"})) {
      const in_word* earlier = words[k - 1];
      if (k < 2 || earlier == nullptr || stop(earlier)) continue;
      --k;
    }
    if (FrInsert(k + 1, ',', ",") != nullptr) ++i;
  }
}

// Russian sets a gerund's phrase off with a comma where French runs it on
// (Ouvrez le fichier en cliquant sur le bouton: Откройте файл, щёлкнув по
// кнопке); a second gerund after "et" or "ou" shares the first one's.
void CFrRuParser::FrSetOffGerunds() {
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    const in_word* w = words[i];
    if (w == nullptr || w->cls != 'g' ||
        std::find(fr_gerunds, fr_gerunds + fr_gerund_count, w) == fr_gerunds + fr_gerund_count)
      continue;
    int k = i - 1;
    while (k > 0 && words[k] != nullptr && static_cast<unsigned char>(words[k]->cls) == kDeleted) --k;
    // The не of "sans" opens the phrase (Quitter sans enregistrer: Выйти,
    // не сохраняя).
    if (k >= 1 && words[k] != nullptr && words[k]->cls == 'K' && TextIs(words[k], "sans")) --k;
    const in_word* before = words[k];
    if (k < 1 || before == nullptr || std::strchr("*,;:(-", before->cls) != nullptr || TextIs(before, "et") ||
        TextIs(before, "ou"))
      continue;
    if (FrInsert(k + 1, ',', ",") != nullptr) ++i;
  }
  fr_gerund_count = 0;  // the words are the next sentence's after this
}

// A subject pronoun (on, il, elle, ils, elles) takes a finite verb, with
// at most ne and one object pronoun between: a form the lookup read as a
// noun whose entry has a verb sense, or as a participle in -e, is that verb
// (Si on clique sur le bouton: Если щёлкают по кнопке, was некто клика; on le
// distingue: различают его, was некто различённое).
bool CFrRuParser::FrReadVerbAfterSubjectPronoun() {
  bool changed = false;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || (w->cls != 'N' && w->cls != 'e') || w->mark == 'w' || w->tran == nullptr) continue;
    int k = i - 1;
    if (TextIs(words[k], "le") || TextIs(words[k], "la") || TextIs(words[k], "les") || TextIs(words[k], "l'") ||
        TextIs(words[k], "lui") || TextIs(words[k], "leur") ||
        (k >= 2 && (TextIs(words[k], "vous") || TextIs(words[k], "nous") || TextIs(words[k], "me") ||
                    TextIs(words[k], "m'")) &&
         (TextIs(words[k - 1], "il") || TextIs(words[k - 1], "elle") || TextIs(words[k - 1], "on") ||
          TextIs(words[k - 1], "ils") || TextIs(words[k - 1], "elles") || TextIs(words[k - 1], "ne") ||
          TextIs(words[k - 1], "n'"))))
      --k;
    if (k >= 2 && (TextIs(words[k], "ne") || TextIs(words[k], "n'"))) --k;
    const in_word* subject = words[k];
    if (k < 1 || k == i || subject == nullptr) continue;
    const std::string_view text(w->text, TextLength(w));
    bool plural = TextIs(subject, "ils") || TextIs(subject, "elles");
    if (!plural && !TextIs(subject, "on") && !TextIs(subject, "il") && !TextIs(subject, "elle")) {
      // A noun's phrase is the subject too where the object pronoun between
      // can be no subject of its own (Le menu vous offre plusieurs choix:
      // Меню предлагает вам, was вы представление).
      const in_word* phrase = i > 2 ? words[i - 2] : nullptr;
      if (!NounSubjectBeforeClitic(words[i - 1], phrase) || w->cls != 'N') continue;
      plural = text.ends_with("ent");
    } else if (k > 1 && words[k - 1] != nullptr && words[k - 1]->cls == 'P') {
      continue;  // elle after a preposition is its object (pour elle), no subject
    }
    const bool person = plural ? text.ends_with("ent")
                               : (text.ends_with("e") || text.ends_with("t")) && !text.ends_with("ent");
    if (!person) continue;
    if (w->cls == 'N') {
      // The verb's sense follows its class letter in the entry's senses;
      // a few forms the lexicon holds only as the noun get it here.
      char verb[kTranBufSize];
      if (SenseOfClass(w->tran, 'V', verb, sizeof verb))
        SetTranslation(w, verb);
      else if (const char* act = VerbOfNounForm(w); act != nullptr)
        SetTranslation(w, act);
      else
        continue;
    }
    const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
    SetClass(w, 'V');
    SetEntry(w, 'V');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrNumber] = plural ? 1 : 0;
    // the present of what one does at any time: щёлкают, not щёлкнут
    Set(w, src::kNotPerfective);
    if (k < i - 1 || (next != nullptr && next->cls != 0 && std::strchr("TNA#", next->cls) != nullptr)) {
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      Set(w, src::kTransitive);
    }
    changed = true;
  }
  // A verb that leads a person to an act, the person a pronoun before it,
  // takes the bare infinitive (Cela vous aide à choisir: Это помогает вам
  // выбрать, not к выбрать).
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* verb = words[i];
    in_word* to = words[i + 1];
    if (verb == nullptr || verb->cls != 'V' || verb->agr[zq::kAgrPerson] == 0 || !TextIs(to, "à"_w1252) ||
        !IsInfinitive(words[i + 2]) || !IsPersonClitic(words[i - 1]) ||
        !StemIn(verb, {"aid", "invit", "autoris", "encourag", "forc", "oblig", "incit"}))
      continue;
    SetTranslation(to, "");
    to->mark = 'w';
    changed = true;
  }
  // "on" and a verb of perceiving says what can be perceived: можно and the
  // perfective infinitive, an object pronoun after it (On le voit dans le
  // menu: Его можно увидеть в меню, was Видят его; on distingue mal:
  // можно различить).
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* on = words[i];
    if (on == nullptr || !TextIs(on, "on") || on->cls == 'D') continue;
    const in_word* lead = words[i - 1];
    if (i > 1 && (lead == nullptr || std::strchr("*,;:(", lead->cls) == nullptr) && !TextIs(lead, "et") &&
        !TextIs(lead, "mais") && !TextIs(lead, "que") && !TextIs(lead, "qu'") && !TextIs(lead, "où"_w1252))
      continue;
    int k = i + 1;
    in_word* pronoun = nullptr;
    if (TextIs(words[k], "le") || TextIs(words[k], "la") || TextIs(words[k], "les") || TextIs(words[k], "l'")) {
      pronoun = words[k];
      ++k;
    }
    in_word* verb = k < word_count ? words[k] : nullptr;
    if (verb == nullptr || verb->cls != 'V' || verb->agr[zq::kAgrTense] != 0 ||
        !(TextIs(verb, "voit") || TextIs(verb, "aperçoit"_w1252) || TextIs(verb, "distingue") ||
          TextIs(verb, "remarque") || TextIs(verb, "entend")))
      continue;
    SetTranslation(on, "можно"_w1251);
    SetClass(on, 'D');
    SetEntry(on, 'D');
    std::memset(verb->agr, 0, sizeof verb->agr);
    verb->agr[zq::kAgrCase] = kCaseBitAccusative;
    Clear(verb, src::kNotPerfective);
    MarkOneAct(verb);
    if (pronoun != nullptr) {
      const bool plural = TextIs(pronoun, "les");
      const bool feminine = TextIs(pronoun, "la");
      SetTranslation(pronoun, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
      SetClass(pronoun, 'M');
      SetEntry(pronoun, 'M');
      std::memset(pronoun->agr, 0, sizeof pronoun->agr);
      pronoun->agr[zq::kAgrPerson] = 3;
      pronoun->agr[zq::kAgrNumber] = plural ? 1 : 0;
      pronoun->agr[zq::kAgrGender] = feminine ? 2 : 1;
      pronoun->agr[zq::kAgrCase] = kCaseBitAccusative;
      pronoun->state = zq::kStateFixed;
      ExchangeWords(words, cls_string, static_cast<short>(k - 1), static_cast<short>(k));
    }
    changed = true;
  }
  // "on ne peut ... que" restricts what one can do, no prohibition: можно
  // and только (On ne peut avoir qu'une seule sélection: Можно иметь только
  // одно выделение, was Могут иметь).
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* on = words[i];
    if (on == nullptr || !TextIs(on, "on") || on->cls == 'D' || !(TextIs(words[i + 1], "ne") || TextIs(words[i + 1], "n'")) ||
        !TextIs(words[i + 2], "peut") || !(IsInfinitive(words[i + 3]) || TextIs(words[i + 3], "avoir")))
      continue;
    const in_word* lead = words[i - 1];
    if (i > 1 && (lead == nullptr || std::strchr("*,;:(", lead->cls) == nullptr) && !TextIs(lead, "que") &&
        !TextIs(lead, "qu'") && !OpensSupposition(lead))
      continue;
    bool only = false;
    for (int k = i + 4; k < word_count && k < kParserArraySize && words[k] != nullptr && !only; ++k) {
      if (words[k]->cls != 0 && std::strchr("*,;:.", words[k]->cls) != nullptr) break;
      only = TextIs(words[k], "que") || TextIs(words[k], "qu'");
    }
    if (!only) continue;
    SetTranslation(on, "можно"_w1251);
    SetClass(on, 'D');
    SetEntry(on, 'D');
    SetClass(words[i + 2], kDeleted);
    MarkOneAct(words[i + 3]);
    changed = true;
  }
  // "si on" and a verb supposes an act anyone may do: если and the
  // infinitive of the one act (Si on clique sur le bouton: Если щёлкнуть по
  // кнопке; Si l'on utilise cette option: Если использовать этот параметр).
  // The modals and the auxiliaries keep their own readings (si on peut).
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* on = words[i];
    in_word* verb = words[i + 1];
    if (on == nullptr || verb == nullptr || !TextIs(on, "on") || verb->cls != 'V' ||
        verb->agr[zq::kAgrPerson] != 3 || verb->agr[zq::kAgrTense] != 0 || verb->mark == 'w')
      continue;
    int k = i - 1;
    const bool elided = TextIs(words[k], "l'") || TextIs(words[k], "le");
    if (elided) --k;
    if (k < 1 || !(TextIs(words[k], "si") || TextIs(words[k], "s'"))) continue;
    // Only where si opens its clause: after a verb it may ask whether
    // (Indique si l'on utilise: ли), and the verb of a clause right after
    // the main one would share that one's subject.
    const in_word* lead = words[k - 1];
    if (k > 1 && lead != nullptr && std::strchr("*,;:(", lead->cls) == nullptr && !TextIs(lead, "et") &&
        !TextIs(lead, "ou") && !TextIs(lead, "mais"))
      continue;
    static constexpr const char* kOwnReading[] = {"peut", "doit", "veut", "est", "a", "fait", "va", "sait"};
    bool own = false;
    for (const char* form : kOwnReading) own = own || TextIs(verb, form);
    if (own) continue;
    SetClass(on, kDeleted);
    if (elided) SetClass(words[i - 1], kDeleted);
    verb->agr[zq::kAgrPerson] = 0;
    verb->agr[zq::kAgrNumber] = 0;
    Clear(verb, src::kNotPerfective);
    MarkOneAct(verb);
    changed = true;
  }
  return changed;
}

// faire in three set phrases the words do not make: faire confiance à is
// доверять and the dative (Si vous ne faites pas confiance à cet
// emplacement: Если вы не доверяете этому расположению, was не делаете
// доверие к); cela fait longtemps is прошло много времени (was это делает
// долго); le faire after a modal or a preposition is сделать это (Vous devez
// le faire: Вы должны сделать это, was делать его), and le after faire is это.
bool CFrRuParser::FrReadFaireIdioms() {
  bool changed = false;
  // what one trusts takes the dative: доверять and à silent
  const auto trust = [](in_word* verb, in_word* to) {
    SetTranslation(verb, "доверять"_w1251);
    verb->agr[zq::kAgrCase] = kCaseBitDative;
    Clear(verb, src::kTransitive);
    Set(verb, src::kNotPerfective);  // Доверяйте, not Доверьте
    SetClass(to, kDeleted);
  };
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* make = words[i];
    in_word* next = words[i + 1];
    // the phrase the lexicon holds whole (Faire confiance aux utilisateurs)
    if (make != nullptr && make->cls == 'V' && make->mark == 'w' && make->tran != nullptr &&
        std::string_view(make->tran).starts_with("доверя"_v1251) &&
        (TextIs(next, "à"_w1252) || TextIs(next, "au") || TextIs(next, "aux"))) {
      trust(make, next);
      changed = true;
      continue;
    }
    if (make == nullptr || next == nullptr || make->cls != 'V' || !MayMatchFirst(static_cast<unsigned char>(make->text[0]), 'f') ||
        !(StemIs(make, "fai") || TextIs(make, "font") ||
          StemIn(make, {"fera", "ferai", "ferez", "ferons", "feront"})))  // not fermer
      continue;
    in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    // the negation's pas may stand between
    int n = i + 1;
    if (TextIs(next, "pas") || TextIs(next, "plus") || TextIs(next, "jamais")) ++n;
    in_word* confidence = n < word_count ? words[n] : nullptr;
    in_word* to = n + 1 < word_count ? words[n + 1] : nullptr;
    if (TextIs(confidence, "confiance") && (TextIs(to, "à"_w1252) || TextIs(to, "au") || TextIs(to, "aux"))) {
      trust(make, to);
      SetClass(confidence, kDeleted);
      changed = true;
      continue;
    }
    if (TextIs(make, "fait") && TextIs(next, "longtemps") && i > 1 &&
        (TextIs(words[i - 1], "cela") || TextIs(words[i - 1], "ça"_w1252) || TextIs(words[i - 1], "ceci")) &&
        (after == nullptr || after->cls == 0 || std::strchr("*.,;:!)", after->cls) != nullptr)) {
      SetTranslation(make, "прошло много времени"_w1251);
      SetClass(make, 'D');
      SetEntry(make, 'D');
      SetClass(words[i - 1], kDeleted);
      SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    if (next->cls == 'M' && TextIs(next, "le") && next->tran != nullptr) {
      SetTranslation(next, "это"_w1251);
      next->agr[zq::kAgrGender] = 3;
      if (IsInfinitive(make)) SetTranslation(make, "сделать"_w1251);
      changed = true;
    }
  }
  return changed;
}

// mal and bien after a verb, or after its object pronoun, tell how the act
// is done: плохо, хорошо (Le programme fonctionne mal: Программа работает
// плохо, was плохой; on le distingue mal: различают его плохо), not the
// adjective the lookup reads first.
bool CFrRuParser::FrReadMannerAfterVerb() {
  bool changed = false;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'A' || !(TextIs(w, "mal") || TextIs(w, "bien"))) continue;
    int k = i - 1;
    if (k > 1 && words[k] != nullptr && words[k]->cls == 'M') --k;
    const in_word* verb = words[k];
    if (verb == nullptr || verb->cls != 'V') continue;
    SetTranslation(w, TextIs(w, "mal") ? "плохо"_w1251 : "хорошо"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    changed = true;
  }
  return changed;
}

// effacer says what is done to the thing it names: a log, a history, a
// list or a field is emptied, очистить (Effacer le journal: Очистить
// журнал), a file, data or an entry goes, удалить (Le fichier sera effacé:
// Файл будет удалён, was стёрт; Effacer le fichier: Удалить файл, was
// Очистить файл). The thing is the object after an active form, the
// subject or the noun before a participle; with no noun the lexicon's sense
// stays. It runs after the lexical choice, whose context variants would
// take the word back.
void CFrRuParser::FrReadEraseSense() {
  const auto noun_at = [this](int i, int step) -> const in_word* {
    for (int k = i + step, n = 0; k > 0 && k < word_count && n < 5; k += step, ++n) {
      const in_word* x = words[k];
      if (x == nullptr) return nullptr;
      if (x->cls == 'N') return x;
      if (x->cls == 0 || std::strchr("TADXKY", x->cls) == nullptr) return nullptr;
    }
    return nullptr;
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls == 0 || std::strchr("VEAe", w->cls) == nullptr || w->mark == 'w' ||
        !MayMatchFirst(static_cast<unsigned char>(w->text[0]), 'e') || !StemIs(w, "effac"))
      continue;
    const bool active = w->cls == 'V' && (IsInfinitive(w) || w->agr[zq::kAgrPerson] != 0) && w->entry_cls != 'E';
    // an adjective has gone before its noun by now
    const in_word* thing = active ? noun_at(i, 1) : noun_at(i, -1);
    if (thing == nullptr && !active && w->cls == 'A') thing = noun_at(i, 1);
    if (thing == nullptr) continue;
    if (StemIn(thing, {"journal", "journaux", "historique", "liste", "écran"_v1252, "cache", "champ", "formulaire",
                       "presse-papier", "contenu", "zone", "filtre"}))
      SetTranslation(w, "очистить"_w1251);
    else if (StemIn(thing, {"fichier", "dossier", "donnée"_v1252, "élément"_v1252, "message", "image", "incidence",
                            "événement"_v1252, "compte", "partition", "entrée"_v1252, "texte", "caractère"_v1252,
                            "sélection"_v1252, "calque", "signet", "mot", "clé"_v1252, "certificat", "profil"}))
      SetTranslation(w, "удалить"_w1251);
  }
}

// laisser with its object and an infinitive lets the object do the act:
// позволить and the dative (Laissez le programme choisir: Позвольте
// программе выбрать, was Оставьте программу выбрать; Laissez Firefox vous
// guider: Позвольте Firefox вести вас); laisser with an adjective keeps
// оставить (Laisser vide).
bool CFrRuParser::FrReadLetDo() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* let = words[i];
    if (let == nullptr || let->cls != 'V' || !MayMatchFirst(static_cast<unsigned char>(let->text[0]), 'l') ||
        !StemIs(let, "laiss"))
      continue;
    int k = i + 1;
    if (words[k] != nullptr && words[k]->cls == 'T') ++k;
    in_word* doer = k < word_count ? words[k] : nullptr;
    if (doer == nullptr || doer->cls == 0 ||
        (std::strchr("N?#", doer->cls) == nullptr && static_cast<unsigned char>(doer->cls) != kCapital))
      continue;
    int a = k + 1;
    const bool clitic = a < word_count && (IsPersonClitic(words[a]) || TextIs(words[a], "le") ||
                                           TextIs(words[a], "la") || TextIs(words[a], "les") || TextIs(words[a], "l'"));
    if (clitic) ++a;
    if (a >= word_count || !IsInfinitive(words[a])) continue;
    // the infinitive's object pronoun goes after it, as after a modal
    // (вести вас)
    if (clitic) {
      in_word* pronoun = words[a - 1];
      static constexpr struct {
        const char* text;
        const char* russian;
        unsigned char person, number, governed;
      } kPersons[] = {{"vous", "вы"_w1251, 2, 1, kCaseBitAccusative}, {"nous", "мы"_w1251, 1, 1, kCaseBitAccusative},
                      {"me", "я"_w1251, 1, 0, kCaseBitAccusative},    {"m'", "я"_w1251, 1, 0, kCaseBitAccusative},
                      {"te", "ты"_w1251, 2, 0, kCaseBitAccusative},   {"t'", "ты"_w1251, 2, 0, kCaseBitAccusative},
                      {"lui", "он"_w1251, 3, 0, kCaseBitDative},      {"leur", "они"_w1251, 3, 1, kCaseBitDative}};
      for (const auto& p : kPersons)
        if (TextIs(pronoun, p.text)) {
          SetClass(pronoun, 'M');
          SetEntry(pronoun, 'M');
          SetTranslation(pronoun, p.russian);
          std::memset(pronoun->agr, 0, sizeof pronoun->agr);
          pronoun->agr[zq::kAgrPerson] = p.person;
          pronoun->agr[zq::kAgrNumber] = p.number;
          pronoun->agr[zq::kAgrCase] = p.governed;
          pronoun->state = zq::kStateFixed;
        }
      ExchangeWords(words, cls_string, static_cast<short>(a - 1), static_cast<short>(a));
      --a;
    }
    SetTranslation(let, "позволить;позволять"_w1251);
    let->agr[zq::kAgrCase] = kCaseBitDative;
    Clear(let, src::kTransitive);
    doer->agr[zq::kAgrCase] = kCaseBitDative;
    MarkOneAct(words[a]);
    changed = true;
  }
  return changed;
}

// avoir of what one has, its object with an article, after a subject
// pronoun: у and the pronoun, есть or with the negation нет and the
// genitive (Une fois que vous avez la valeur: Как только у вас есть
// значение, was вы имеете значение; Vous n'avez pas la permission: У вас
// нет разрешения, was Вы не имеете разрешения; Il n'a pas de nom: У него нет
// имени). avoir before a participle
// is the auxiliary, and a bare noun (avoir besoin, avoir lieu) its own
// phrase: both stay.
bool CFrRuParser::FrReadPossession() {
  static constexpr struct {
    const char* subject;
    const char* verb;
    const char* owner;
  } kOwners[] = {{"j'", "ai", "у меня"_w1251},  {"je", "ai", "у меня"_w1251},       {"tu", "as", "у тебя"_w1251},
                 {"il", "a", "у него"_w1251},   {"elle", "a", "у неё"_w1251},       {"nous", "avons", "у нас"_w1251},
                 {"vous", "avez", "у вас"_w1251}, {"ils", "ont", "у них"_w1251},    {"elles", "ont", "у них"_w1251}};
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* subject = words[i];
    if (subject == nullptr || (subject->cls != 'R' && subject->cls != 'M')) continue;
    int k = i + 1;
    in_word* ne = words[k];
    const bool negated = TextIs(ne, "ne") || TextIs(ne, "n'");
    if (negated) ++k;
    in_word* verb = k < word_count ? words[k] : nullptr;
    const char* owner = nullptr;
    for (const auto& o : kOwners)
      if (TextIs(subject, o.subject) && TextIs(verb, o.verb)) owner = o.owner;
    if (owner == nullptr || verb->mark == 'w') continue;
    // A thing has its form or its name as Russian says it with иметь too
    // (Il a une forme complexe: Он имеет сложную форму); people have things
    // у них, and lacking is нет for both.
    if (!negated && (TextIs(subject, "il") || TextIs(subject, "elle") || TextIs(subject, "ils") || TextIs(subject, "elles")))
      continue;
    // the subject opens its clause (not the object of a preposition)
    const in_word* lead = words[i - 1];
    if (i > 1 && lead != nullptr && lead->cls == 'P') continue;
    in_word* pas = negated && k + 1 < word_count ? words[k + 1] : nullptr;
    if (negated && !TextIs(pas, "pas")) continue;
    const int o = negated ? k + 2 : k + 1;
    in_word* det = o < word_count ? words[o] : nullptr;
    const in_word* noun = o + 1 < word_count ? words[o + 1] : nullptr;
    if (det == nullptr || noun == nullptr || noun->cls != 'N') continue;
    const bool article = det->cls == 'T' || TextIs(det, "un") || TextIs(det, "une") || TextIs(det, "des");
    const bool partitive = negated && (TextIs(det, "de") || TextIs(det, "d'"));
    if (!article && !partitive) continue;
    SetTranslation(subject, owner);
    SetClass(subject, 'D');
    SetEntry(subject, 'D');
    SetTranslation(verb, negated ? "нет"_w1251 : "есть"_w1251);
    SetClass(verb, 'D');
    SetEntry(verb, 'D');
    // "a" is read as the preposition à too: it governs nothing now
    verb->old_cls = 'D';
    std::memset(verb->agr, 0, sizeof verb->agr);
    verb->mark = 'w';
    if (negated) {
      SetClass(ne, kDeleted);
      SetClass(pas, kDeleted);
      // нет takes the genitive, which a de of our own governs
      if (!partitive) {
        in_word* of = FrInsert(o, 'P', "");
        if (of != nullptr) {
          SetEntry(of, 'P');
          of->agr[zq::kAgrCase] = static_cast<unsigned char>(kCaseBitGenitive);
        }
      }
    }
    changed = true;
  }
  return changed;
}

// "sans pouvoir" and an act is what the main act leaves one unable to do:
// не имея возможности and the infinitive, set off as a gerund's phrase (mais
// sans pouvoir préciser son taux: но не имея возможности уточнить его
// частоту), not без and the bare modal (без мочь уточнить).
bool CFrRuParser::FrReadWithoutBeingAble() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* without = words[i];
    in_word* able = words[i + 1];
    if (without == nullptr || able == nullptr || (without->cls != 'P' && without->cls != 'K') ||
        !TextIs(without, "sans") || !TextIs(able, "pouvoir"))
      continue;
    const in_word* act = words[i + 2];
    // its object pronoun may stand between (sans pouvoir le modifier)
    if (act != nullptr && act->cls == 'M' && i + 3 < word_count) act = words[i + 3];
    if (!IsInfinitive(act)) continue;
    SetTranslation(without, "не имея возможности"_w1251);
    SetClass(without, 'D');
    SetEntry(without, 'D');
    SetClass(able, kDeleted);
    changed = true;
    const in_word* before = words[i - 1];
    if (i > 1 && before != nullptr && std::strchr("*,;:(-", before->cls) == nullptr && !TextIs(before, "et") &&
        !TextIs(before, "ou") && !TextIs(before, "mais") && FrInsert(i, ',', ",") != nullptr)
      ++i;
  }
  return changed;
}

bool CFrRuParser::MovesBefore(int i) const {
  static constexpr const char* kStems[] = {"déplac"_w1252, "décal"_w1252, "gliss", "boug", "tourn", "pivot",
                                           "défil"_w1252,  "dérou"_w1252, "pouss", "ramen", "rapproch", "fais",
                                           "fait", "faire"};
  for (int k = i - 1; k > 0 && k >= i - 6; --k) {
    const in_word* w = words[k];
    if (w == nullptr || std::strchr("*,;:(.", w->cls) != nullptr) return false;
    if (w->cls != 'V' && w->cls != 'E' && w->cls != 'v' && w->cls != 'G' && w->cls != 'g') continue;
    for (const char* stem : kStems)
      if (zq::AsciiEqualNoCase(w->text, stem, std::strlen(stem))) return true;
    return false;
  }
  return false;
}

// A subject pronoun that a question puts after its verb ("Voulez-vous",
// "est-elle").
bool IsInvertedSubject(const in_word* w) {
  static constexpr const char* kPronouns[] = {"vous", "il", "elle", "ils", "elles", "on", "nous", "tu"};
  for (const char* p : kPronouns)
    if (TextIs(w, p)) return true;
  return false;
}

void CFrRuParser::FrReadVerbWords() {
  fr_lequel_count = 0;  // the relative clauses' pairs of this sentence, from here and FrReadDont
  fr_made_count = 0;
  bool changed = FrReadVerbAfterSubjectPronoun();
  changed = FrReadPossession() || changed;
  if (sentence_mark == '?') changed = FrUninvertQuestion();
  // The future of être has no person of its own in the lexicon: without one
  // a participle after it reads as the infinitive (быть удалено), with one
  // as the future (будет удалено). And "tout" before an infinitive goes after
  // it, before "pour" and "de" read the infinitive.
  // A form in -e that may be a participle written without its accent is
  // the finite verb of a relative clause: no participle follows qui or que
  // without an auxiliary (l'ombre qui entoure le conteneur: которая
  // окружает; le type d'opération que le sélecteur effectue: который
  // выполняет селектор). After que the clause's subject stands before the
  // verb or, inverted, after it (le fichier que contient le dossier).
  const auto finiteInRelative = [this](int i) {
    const in_word* before = words[i - 1];
    if (TextIs(before, "qui")) return true;
    const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
    if (TextIs(before, "que")) return next != nullptr && std::strchr("TAN#", next->cls) != nullptr;
    int k = i - 1;
    bool noun = false;
    while (k > 1 && words[k] != nullptr && (std::strchr("TANO#", words[k]->cls) != nullptr || IsPrepositionDe(words[k]))) {
      noun = noun || words[k]->cls == 'N' || words[k]->cls == '#';
      --k;
    }
    // "que" after a verb or its adverb opens a clause of what is said or
    // meant (Cela signifie que le pare-feu bloque l'accès: блокирует).
    return noun && k >= 2 && (TextIs(words[k], "que") || TextIs(words[k], "qu'")) && words[k - 1] != nullptr &&
           words[k - 1]->cls != 0 && std::strchr("NA,VD", words[k - 1]->cls) != nullptr;
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr) continue;
    if (w->cls == 'e' && i > 1 && w->agr[zq::kAgrPerson] == 3 && finiteInRelative(i)) {
      SetClass(w, 'V');
      changed = true;
    }
    // "disposer de" is having what it names (la fenêtre dispose d'une
    // poignée: окно имеет ручку); lookup reads dispose as the adjective
    // dispos.
    if (w->text[0] == 'd' && i > 1 && i + 1 < word_count && IsPrepositionDe(words[i + 1]) &&
        (TextIs(w, "dispose") || TextIs(w, "disposent"))) {
      SetClass(w, 'V');
      SetEntry(w, 'V');
      SetTranslation(w, "иметь"_w1251);
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = TextIs(w, "disposent") ? 1 : 0;
      w->agr[zq::kAgrCase] = kCaseBitAccusative;  // what it governs
      w->mark = '^';                               // the present
      SetClass(words[i + 1], kDeleted);
      changed = true;
      continue;
    }
    if (FrReadTimePhrase(i)) {
      changed = true;
      continue;
    }
    // "tout de même": всё же.
    // (The lexicon may have looked "de même" up whole, as также.)
    if (TextIs(w, "tout") && i + 1 < word_count && TextIs(words[i + 1], "de") && words[i + 1]->mark == 'w') {
      SetTranslation(w, "всё же"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(words[i + 1], kDeleted);
      changed = true;
      ++i;
      continue;
    }
    if (TextIs(w, "tout") && i + 2 < word_count && TextIs(words[i + 1], "de") && TextIs(words[i + 2], "même"_w1252)) {
      SetTranslation(w, "всё же"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(words[i + 1], kDeleted);
      SetClass(words[i + 2], kDeleted);
      changed = true;
      i += 2;
      continue;
    }
    // "Tout sélectionner": tout is the object of the infinitive after it,
    // which Russian puts first (Выбрать всё, not Весь выбрать).
    if (TextIs(w, "tout") && i + 1 < word_count && IsInfinitive(words[i + 1])) {
      SetTranslation(w, "всё"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
      changed = true;
      ++i;
      continue;
    }
    // An infinitive that opens the text is a command's label (Prendre une
    // capture d'écran, Lire le fichier): interface text names the one act
    // with the perfective (Сделать снимок, Прочитать файл), not the process.
    // Afficher heading a label with no stop is a setting, not one act: the
    // transfer gives it the imperfective (Показывать).
    if (i == 1 && IsInfinitive(w) && isansiupper(static_cast<unsigned char>(w->text[0])) && !KeepsImperfective(w) &&
        !ShowsEachTime(w))
      MarkOneAct(w);
    // aller with a place is moving through the document or the program, not
    // travelling (Aller à la ligne: Перейти к строке, Va à la cellule:
    // Переходит к ячейке); "jusqu'à" after the command is к as well (Aller
    // jusqu'à la fin: Перейти к концу), where "va jusqu'à 10" reaches a value.
    // "second(e)" between a determiner and a noun counts, as second does
    // (La seconde ligne: Вторая строка); as a noun it is the unit of time.
    if ((TextIs(w, "second") || TextIs(w, "seconde") || TextIs(w, "seconds") || TextIs(w, "secondes")) &&
        i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'N' && words[i - 1] != nullptr &&
        (words[i - 1]->cls == 'T' || words[i - 1]->cls == 'P' || words[i - 1]->cls == '*' ||
         words[i - 1]->cls == 'R')) {
      SetTranslation(w, "второй"_w1251);
      SetClass(w, 'A');
      SetEntry(w, 'A');
      changed = true;
      continue;
    }
    // "à la fin" after what it places is where the thing stands (Marge à
    // la fin: Поле в конце; Ajoutez une ligne vide à la fin: … в конце);
    // only opening a clause is it the adverb of finally.
    if (TextIs(w, "à"_w1252) && w->mark == 'w' && std::string_view(TranOf(w)).starts_with("наконец"_v1251) &&
        words[i - 1] != nullptr && std::strchr("NAE", words[i - 1]->cls) != nullptr) {
      SetTranslation(w, "в конце"_w1251);
      changed = true;
      continue;
    }
    // A test or an operation that has réussi went well: прошёл успешно (Le
    // test a réussi: Тест прошёл успешно), where удаваться gives no past of
    // the one act; réussir à faire keeps its own reading.
    if (TextIs(w, "réussi"_w1252) && (w->cls == 'V' || w->cls == 'E') &&
        std::string_view(TranOf(w)).starts_with("удава"_v1251) &&
        (i + 1 >= word_count || words[i + 1] == nullptr ||
         std::strchr("*.,;:!)", words[i + 1]->cls) != nullptr)) {
      SetTranslation(w, "пройти успешно"_w1251);
      changed = true;
      continue;
    }
    // affecter something is влиять на it: Russian puts на and the
    // accusative where French has a bare object (Ce marqueur affecte la
    // couleur: Этот маркер влияет на цвет, not влияет цвет).
    if (w->cls == 'V' &&
        (TextIs(w, "affecte") || TextIs(w, "affectent") || TextIs(w, "affecter") || TextIs(w, "affectera")) &&
        std::string_view(TranOf(w)).starts_with("влия"_v1251) && i + 1 < word_count && words[i + 1] != nullptr &&
        (words[i + 1]->cls == 'T' || words[i + 1]->cls == 'A' || words[i + 1]->cls == 'N')) {
      if (in_word* on = FrInsert(i + 1, 'P', "на"_w1251)) {
        SetEntry(on, 'P');
        on->agr[zq::kAgrCase] = kCaseBitAccusative;
        changed = true;
        ++i;
        continue;
      }
    }
    // A photo or a screenshot is made, not taken (Prendre une capture
    // d'écran: Сделать снимок экрана, not Взять).
    if (w->cls == 'V' && zq::AsciiEqualNoCase(w->text, "pren", 4) &&
        (std::string_view(TranOf(w)).starts_with("брать"_v1251) ||
         std::string_view(TranOf(w)).starts_with("взять"_v1251))) {
      int k = i + 1;
      if (k < word_count && words[k] != nullptr && words[k]->cls == 'T') ++k;
      const in_word* object = k < word_count ? words[k] : nullptr;
      if (object != nullptr && object->cls == 'N' &&
          (TextIs(object, "photo") || TextIs(object, "photos") || TextIs(object, "capture") ||
           TextIs(object, "captures") || TextIs(object, "cliché"_w1252) || TextIs(object, "clichés"_w1252))) {
        SetTranslation(w, "сделать"_w1251);
        changed = true;
      }
    }
    // "depuis" is since before a time and from before anything else: Depuis
    // la version 3: С версии 3; Importer depuis un dossier: Импортировать из
    // папки (not после, which is after).
    if (TextIs(w, "depuis") && i + 1 < word_count && words[i + 1] != nullptr) {
      const in_word* what = words[i + 1]->cls == 'T' && i + 2 < word_count ? words[i + 2] : words[i + 1];
      static constexpr const char* kTimes[] = {"version", "versions", "date", "heure", "heures", "jour", "jours",
                                               "mois", "an", "ans", "année"_w1252, "années"_w1252, "semaine",
                                               "semaines", "minute", "minutes", "seconde", "secondes", "hier",
                                               "longtemps", "toujours", "début"_w1252, "lors", "quand",
                                               "maintenant", "janvier", "lundi", "dernier", "dernière"_w1252};
      bool time = what != nullptr && (what->cls == 'H' || what->cls == 'h');
      for (const char* t : kTimes) time = time || TextIs(what, t);
      if (what != nullptr && (time || what->cls == 'N' || what->cls == 'A' || what->cls == '#' || static_cast<unsigned char>(what->cls) == kCapital)) {
        SetTranslation(w, time ? "с"_w1251 : "из"_w1251);
        SetClass(w, 'P');
        SetEntry(w, 'P');
        w->agr[zq::kAgrCase] = kCaseBitGenitive;
        // The number of a noun that does not show it comes from its
        // determiner (FrCountInvariantPlurals): depuis votre carnet stays one.
        changed = true;
        continue;
      }
    }
    // "Aucun" standing alone, as a choice in a list, is Нет.
    if ((TextIs(w, "aucun") || TextIs(w, "aucune")) && (i + 1 >= word_count || words[i + 1] == nullptr ||
                                                        std::strchr("*(,:;.", words[i + 1]->cls) != nullptr)) {
      SetTranslation(w, "нет"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      changed = true;
      continue;
    }
    // "recommandé" in interface text recommends; the registered letter of
    // the post is not what a setting is.
    if (zq::AsciiEqualNoCase(w->text, "recommand", 9) && (w->cls == 'A' || w->cls == 'E') && w->tran != nullptr &&
        std::strncmp(w->tran, "зарегистрир"_w1251, 11) == 0) {
      SetTranslation(w, "рекомендуемый"_w1251);
      SetClass(w, 'A');
      SetEntry(w, 'A');
      changed = true;
      continue;
    }
    // A format is what a thing is in (Enregistrer au format PDF: Сохранить
    // в формате PDF, not к формату).
    if ((TextIs(w, "au") || TextIs(w, "à"_w1252)) && i + 1 < word_count && words[i + 1] != nullptr) {
      int k = i + 1;
      if (TextIs(words[k], "ce") || TextIs(words[k], "cet") || TextIs(words[k], "un")) ++k;
      if (k < word_count && (TextIs(words[k], "format") || TextIs(words[k], "formats"))) {
        SetTranslation(w, "в"_w1251);
        SetClass(w, 'P');
        SetEntry(w, 'P');
        w->agr[zq::kAgrCase] = kCaseBitPrepositional;
        w->mark = 'w';  // settled: the group agreement keeps it
        changed = true;
        continue;
      }
    }
    // Being online: в сети, not в строке, which is a line of text and stays
    // before its number and in "en ligne de commande".
    if (TextIs(w, "en") && i + 1 < word_count && TextIs(words[i + 1], "ligne") && words[i + 1]->mark != 'w') {
      const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
      const bool line = after != nullptr && (TextIs(after, "de") || TextIs(after, "d'") || after->cls == 'H' ||
                                             after->cls == '#');
      if (!line) {
        SetTranslation(w, "в сети"_w1251);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        SetClass(words[i + 1], kDeleted);
        changed = true;
        ++i;
        continue;
      }
    }
    // "le même N" is тот же N, whose тот declines with the noun (avec le
    // même nom: с тем же именем, not с тот же именем): the particle goes
    // in front of the noun, out of the declined word.
    if ((TextIs(w, "même"_w1252) || TextIs(w, "mêmes"_w1252)) && w->cls == 'A' && words[i - 1] != nullptr &&
        (words[i - 1]->cls == 'T' || TextIs(words[i - 1], "du") || TextIs(words[i - 1], "des") ||
         TextIs(words[i - 1], "au") || TextIs(words[i - 1], "aux")) &&
        i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'N' &&
        std::string_view(TranOf(w)).starts_with("тот же"_v1251)) {
      SetTranslation(w, "тот"_w1251);
      FrPrependPreText(words[i + 1], "же "_w1251);
      changed = true;
      continue;
    }
    // "à droite" and "à gauche", looked up whole as направо and налево:
    // where something is after a noun or alone (Uniquement à droite:
    // Только справа), how a text is aligned after aligner (по правому
    // краю), and the way after any other verb (Déplacer à gauche:
    // Переместить влево).
    if (w->mark == 'w' && TextIs(w, "à"_w1252) && w->tran != nullptr) {
      const std::string_view t(TranOf(w));
      const bool right = t == "направо"_v1251;
      if (right || t == "налево"_v1251) {
        const in_word* before = words[i - 1];
        const bool verb = (before != nullptr && (before->cls == 'V' || before->cls == 'E' || before->cls == 'v')) ||
                          MovesBefore(i);
        const bool align = before != nullptr && (zq::AsciiEqualNoCase(before->text, "align", 5) ||
                                                 zq::AsciiEqualNoCase(before->text, "justif", 6));
        if (align)
          SetTranslation(w, right ? "по правому краю"_w1251 : "по левому краю"_w1251);
        else if (verb)
          SetTranslation(w, right ? "вправо"_w1251 : "влево"_w1251);
        else
          SetTranslation(w, right ? "справа"_w1251 : "слева"_w1251);
        changed = true;
        continue;
      }
    }
    // "en cours de" an act: в процессе, not в классе (Le fichier est en
    // cours d'utilisation: Файл в процессе использования).
    if (TextIs(w, "cours") && w->cls == 'N' && TextIs(words[i - 1], "en") && i + 1 < word_count &&
        (TextIs(words[i + 1], "de") || TextIs(words[i + 1], "d'") || TextIs(words[i + 1], "du") ||
         TextIs(words[i + 1], "des"))) {
      SetTranslation(w, "процесс"_w1251);
      w->agr[zq::kAgrNumber] = 0;
      changed = true;
      continue;
    }
    // "N de base" is the basic N (Options de base: Основные параметры, not
    // Параметры базы); "base de données" and the like stay nouns.
    if (TextIs(w, "de") && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && words[i - 1]->mark != 'w' &&
        i + 1 < word_count && TextIs(words[i + 1], "base") && words[i + 1]->mark != 'w') {
      const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
      if (after == nullptr || std::strchr("*.:;,)PVXCA", after->cls) != nullptr) {
        in_word* base = words[i + 1];
        SetClass(w, kDeleted);
        SetTranslation(base, "основной"_w1251);
        SetClass(base, 'A');
        SetEntry(base, 'A');
        std::memset(base->agr, 0, sizeof base->agr);
        changed = true;
        continue;
      }
    }
    // "N de gauche", "N de droite": the left or right N (Section de gauche:
    // Левая секция, not Секция левого).
    if (TextIs(w, "de") && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && i + 1 < word_count &&
        (TextIs(words[i + 1], "gauche") || TextIs(words[i + 1], "droite")) &&
        (words[i + 1]->cls == 'A' || words[i + 1]->cls == 'N')) {
      const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
      if (after == nullptr || std::strchr("*.:;,)P", after->cls) != nullptr) {
        SetClass(w, kDeleted);
        if (words[i + 1]->cls == 'N') {
          SetTranslation(words[i + 1], TextIs(words[i + 1], "gauche") ? "левый"_w1251 : "правый"_w1251);
          SetClass(words[i + 1], 'A');
          SetEntry(words[i + 1], 'A');
          std::memset(words[i + 1]->agr, 0, sizeof words[i + 1]->agr);
        }
        changed = true;
        continue;
      }
    }
    // "de deux façons", "de plusieurs manières": how, the instrumental
    // (двумя способами, not двух способов).
    if (TextIs(w, "de") && w->cls == 'P' && i + 2 < word_count && words[i + 1] != nullptr) {
      int k = i + 1;
      while (k < word_count && k < i + 3 && words[k] != nullptr && words[k]->cls != 'N') ++k;
      // Ways of doing something (d'autres façons d'utiliser) are named,
      // not followed.
      int t = k + 1;
      while (t < word_count && words[t] != nullptr && words[t]->cls == 'A') ++t;
      const in_word* then = t < word_count ? words[t] : nullptr;
      const bool named = then != nullptr && (TextIs(then, "de") || TextIs(then, "d'") || TextIs(then, "pour"));
      if (k < word_count && !named &&
          (TextIs(words[k], "façons"_w1252) || TextIs(words[k], "manières"_w1252) ||
           TextIs(words[k], "façon"_w1252) || TextIs(words[k], "manière"_w1252))) {
        SetTranslation(w, "");
        w->agr[zq::kAgrCase] = kCaseBitInstrumental;
        w->mark = 'w';  // settled: the group agreement keeps it
        changed = true;
        continue;
      }
    }
    // A capital Y standing alone is the letter of a coordinate or an axis
    // (X, Y, Angle), not the pronoun там.
    if (std::strcmp(w->text, "Y") == 0) {
      const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
      // At the start "Y a-t-il" is the pronoun's.
      const bool alone = after == nullptr || std::strchr("*.,:;)", after->cls) != nullptr;
      if (alone || (i > 1 && after->cls != 'V' && !TextIs(after, "a"))) {
        SetTranslation(w, "Y");
        SetClass(w, '#');
        SetEntry(w, '#');
        changed = true;
        continue;
      }
    }
    if (FrReadPrepositionA(i)) {
      changed = true;
      continue;
    }
    if (FrReadGovernedPreposition(i)) {
      changed = true;
      continue;
    }
    // A program obtains what it asked for: получать, not добиваться, which
    // strives for it (Impossible d'obtenir la liste: Не удалось получить
    // список).
    if (w->cls == 'V' && (zq::AsciiEqualNoCase(w->text, "obten", 5) || zq::AsciiEqualNoCase(w->text, "obtien", 6)) &&
        std::string_view(TranOf(w)).starts_with("добиваться"_v1251)) {
      SetTranslation(w, "получать"_w1251);
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      changed = true;
      continue;
    }
    // "seul" after its noun restricts it, as "seulement" does at the end of
    // a label: Icônes seules: Только значки; Images seulement: Только
    // изображения.
    const bool seul = TextIs(w, "seul") || TextIs(w, "seule") || TextIs(w, "seuls") || TextIs(w, "seules");
    // (A label's last word is left to FrFrontOnly, which finds the whole
    // phrase it limits.)
    const bool seulement = TextIs(w, "seulement") && i + 1 < word_count && words[i + 1] != nullptr &&
                           std::strchr(":;,)", words[i + 1]->cls) != nullptr;
    if ((seul || seulement) && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && words[i - 1]->mark != 'w' &&
        i + 1 < word_count &&
        words[i + 1] != nullptr && words[i + 1]->cls != 'N') {
      SetTranslation(w, "только"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      ExchangeWords(words, cls_string, static_cast<short>(i - 1), static_cast<short>(i));
      changed = true;
      continue;
    }
    // "sous" with nothing after it names how a thing is saved: Enregistrer
    // sous : Сохранить как, not под.
    if (TextIs(w, "sous") && (i + 1 >= word_count || words[i + 1] == nullptr ||
                              std::strchr("*:.;,", words[i + 1]->cls) != nullptr ||
                              std::strncmp(words[i + 1]->text, "…"_w1252, 1) == 0)) {
      SetTranslation(w, "как"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      changed = true;
      continue;
    }
    // Leaving a program with its name after: quitter l'application is
    // закрыть приложение, not выйти приложение (Si vous quittez FileZilla:
    // Если вы закроете FileZilla).
    if (w->cls == 'V' && zq::AsciiEqualNoCase(w->text, "quitt", 5) && std::string_view(TranOf(w)).starts_with("выйти"_v1251) &&
        i + 1 < word_count && words[i + 1] != nullptr &&
        (words[i + 1]->cls == 'T' || words[i + 1]->cls == 'N' || words[i + 1]->cls == '#' ||
         static_cast<unsigned char>(words[i + 1]->cls) == kCapital || TextIs(words[i + 1], "tous") ||
         TextIs(words[i + 1], "toutes"))) {
      SetTranslation(w, "закрыть"_w1251);
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      changed = true;
      continue;
    }
    // Sorting and grouping go by a key: Trier par nom: Сортировать по
    // имени, not именем (the agent of a passive).
    if (TextIs(w, "par") && i + 1 < word_count && words[i + 1] != nullptr && words[i - 1] != nullptr) {
      static constexpr const char* kKeyed[] = {"tri", "class", "group", "regroup", "ordonn", "filtr", "sort"};
      // The key may follow the sorted things (Filtrer les fichiers par nom:
      // Фильтровать файлы по имени): the verb before them counts too.
      int v = i - 1;
      while (v > 1 && words[v] != nullptr && std::strchr("TANO#", words[v]->cls) != nullptr) --v;
      bool keyed = false;
      for (const char* k : kKeyed)
        keyed = keyed || zq::AsciiEqualNoCase(words[i - 1]->text, k, std::strlen(k)) ||
                (v < i - 1 && words[v] != nullptr && words[v]->cls == 'V' &&
                 zq::AsciiEqualNoCase(words[v]->text, k, std::strlen(k)));
      if (keyed && (words[i + 1]->cls == 'N' || words[i + 1]->cls == 'T')) {
        SetTranslation(w, "по"_w1251);
        SetClass(w, 'P');
        SetEntry(w, 'P');
        w->agr[zq::kAgrCase] = kCaseBitDative;
        w->mark = 'w';  // settled: the group agreement keeps it
        changed = true;
        continue;
      }
    }
    // The lexicon files some plurals as headwords of their own with the
    // Russian plural (éléments: элементы) but no number: without it the
    // noun declines as the singular (Nombre d'éléments: Количество
    // элемента).
    if (w->cls == 'N' && w->agr[zq::kAgrNumber] == 0 && w->mark != 'w' && ReadsAsRussianPlural(w)) {
      w->agr[zq::kAgrNumber] = 1;
      changed = true;
    }
    // The conditional of devoir advises (Le nom ne devrait pas contenir
    // d'espaces): Russian says должен without бы, which would read as a
    // reproach (не должно бы содержать).
    if (w->cls == 'U' && (w->agr[zq::kAgrFlags] & zq::kFlConditional) != 0 &&
        std::string_view(TranOf(w)).starts_with("долж"_v1251)) {
      w->agr[zq::kAgrFlags] = static_cast<unsigned char>(w->agr[zq::kAgrFlags] & ~zq::kFlConditional);
      w->agr[zq::kAgrTense] = 0;
      changed = true;
    }
    // A past participle before or after its noun says what was done to it:
    // the transitive verb's (Connexion perdue: Потерянное соединение, not
    // Потерявшееся, the one that got lost by itself).
    if ((w->cls == 'A' || w->cls == 'E') && w->entry_cls == 'E' && !IsEtreParticiple(w) &&
        ((words[i - 1] != nullptr && words[i - 1]->cls == 'N') ||
         (i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'N')))
      FrTakeTransitiveSense(w, true);
    // "chargé" of a program, a file or a module is loaded, not busy: the
    // lexicon's adjective (занятый) gives way to charger's participle, as
    // its plural already reads (Le pilote n'est pas chargé: Драйвер не
    // загружен).
    if ((TextIs(w, "chargé"_w1252) || TextIs(w, "chargée"_w1252)) && w->cls == 'A' &&
        std::string_view(TranOf(w)).starts_with("занят"_v1251)) {
      SetTranslation(w, "загрузить"_w1251);
      SetClass(w, 'E');
      SetEntry(w, 'E');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrTense] = 1;
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      changed = true;
    }
    if (FrReadRequired(i)) {
      changed = true;
      continue;
    }
    if (FrReadIrregularPresent(i)) {
      changed = true;
      continue;
    }
    // "nécessite", without the accent of the noun nécessité, is the verb
    // in the third person, which the lexicon does not know as such: Cette
    // option nécessite une valeur: Этот параметр требует значения.
    if ((TextIs(w, "nécessite"_w1252) || TextIs(w, "nécessitent"_w1252)) &&
        (w->cls == 'N' || (w->cls == 'V' && w->agr[zq::kAgrPerson] == 0))) {
      SetTranslation(w, "требовать"_w1251);
      SetClass(w, 'V');
      SetEntry(w, 'V');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = TextIs(w, "nécessitent"_w1252) ? 1 : 0;
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      changed = true;
      continue;
    }
    // "se souvenir de" what is to be kept in mind: запомнить and the
    // accusative (Se souvenir de ce mot de passe: Запомнить этот пароль).
    if (w->cls == 'V' && w->mark == 'w' && std::strcmp(TranOf(w), "помнить"_w1251) == 0 && i + 1 < word_count &&
        words[i + 1] != nullptr &&
        (TextIs(words[i + 1], "de") || TextIs(words[i + 1], "d'") || TextIs(words[i + 1], "du"))) {
      SetTranslation(w, "запомнить"_w1251);
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      SetClass(words[i + 1], kDeleted);
      changed = true;
      ++i;
      continue;
    }
    // "mise en/au/à" names an act of putting something into a state, which
    // Russian names with a noun of its own (Mise en veille: Переход в ждущий
    // режим, not Кол в ждущем режиме).
    if (TextIs(w, "mise") && w->cls == 'N' && i + 2 < word_count) {
      struct Act {
        const char* link;
        const char* what;
        const char* russian;
      };
      static const Act kActs[] = {
          {"en", "veille", "переход в ждущий режим"_w1251}, {"en", "forme", "форматирование"_w1251},
          {"en", "cache", "кэширование"_w1251},            {"en", "évidence"_w1252, "выделение"_w1251},
          {"en", "pause", "приостановка"_w1251},           {"en", "service", "ввод в эксплуатацию"_w1251},
          {"au", "point", "настройка"_w1251},              {"en", "place", "размещение"_w1251},
          {"en", "œuvre"_w1252, "реализация"_w1251},       {"en", "relief", "подсветка"_w1251},
      };
      bool read = false;
      for (const Act& act : kActs) {
        if (!TextIs(words[i + 1], act.link) || !TextIs(words[i + 2], act.what)) continue;
        SetTranslation(w, act.russian);
        SetClass(words[i + 1], kDeleted);
        SetClass(words[i + 2], kDeleted);
        read = true;
        break;
      }
      // "mise à l'échelle": масштабирование.
      if (!read && i + 3 < word_count && TextIs(words[i + 1], "à"_w1252) && words[i + 2]->cls == 'T' &&
          TextIs(words[i + 3], "échelle"_w1252)) {
        SetTranslation(w, "масштабирование"_w1251);
        for (int k = i + 1; k <= i + 3; ++k) SetClass(words[k], kDeleted);
        read = true;
      }
      if (read) {
        changed = true;
        continue;
      }
    }
    // A figure of a manual is a рисунок, not an образ: Figure 9.4.
    if (TextIs(w, "figure") && i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'H') {
      SetTranslation(w, "рисунок"_w1251);
      changed = true;
      continue;
    }
    // A program allows; it does not authorise a person: autoriser is
    // разрешить (Autoriser les cookies: Разрешить куки).
    if (w->cls == 'V' && zq::AsciiEqualNoCase(w->text, "autoris", 7) &&
        std::string_view(TranOf(w)).starts_with("авторизовать"_v1251)) {
      SetTranslation(w, "разрешать"_w1251);
      changed = true;
      continue;
    }
    // "définitivement" of what is lost or deleted is for good, not in the
    // end: безвозвратно (seront définitivement perdues: будут безвозвратно
    // потеряны), not в заключение.
    if (TextIs(w, "définitivement"_w1252) && w->cls == 'D') {
      SetTranslation(w, "безвозвратно"_w1251);
      changed = true;
      continue;
    }
    if (i == 1 && FrReadFailedAct(i)) {
      changed = true;
      continue;
    }
    // "pour plus d'informations" (de détails) is the set phrase для
    // получения дополнительной информации, not для больше информации.
    if (TextIs(w, "pour") && i + 3 < word_count && TextIs(words[i + 1], "plus") &&
        (TextIs(words[i + 2], "d'") || TextIs(words[i + 2], "de")) &&
        (TextIs(words[i + 3], "informations") || TextIs(words[i + 3], "information") ||
         TextIs(words[i + 3], "détails"_w1252))) {
      SetTranslation(w, "для получения дополнительной информации"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      for (int k = i + 1; k <= i + 3; ++k) SetClass(words[k], kDeleted);
      changed = true;
      i += 3;
      continue;
    }
    // "plus de" before a number counts above it: более 10 файлов.
    if (TextIs(w, "plus") && i + 2 < word_count && (TextIs(words[i + 1], "de") || TextIs(words[i + 1], "d'")) &&
        words[i + 2] != nullptr && words[i + 2]->cls == 'H') {
      SetTranslation(w, "более"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(words[i + 1], kDeleted);
      changed = true;
      ++i;
      continue;
    }
    // "plus" before an adjective compares (un mot de passe plus long: более
    // длинный пароль); after an article it is the superlative, which its
    // own reading gives.
    if (TextIs(w, "plus") && i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'A' &&
        words[i - 1] != nullptr && words[i - 1]->cls != 'T') {
      SetTranslation(w, "более"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      changed = true;
      continue;
    }
    // "trop de": слишком много and the genitive (Trop d'objets: Слишком
    // много объектов).
    if (TextIs(w, "trop") && i + 1 < word_count && (TextIs(words[i + 1], "de") || TextIs(words[i + 1], "d'"))) {
      SetTranslation(w, "слишком много"_w1251);
      changed = true;
      continue;
    }
    // "tous les", "toutes les" before a noun: весь, which agrees with the
    // noun and declines with it (dans toutes les cellules: во всех ячейках).
    if ((TextIs(w, "tous") || TextIs(w, "toutes")) && w->cls == 'D' && i + 2 < word_count &&
        TextIs(words[i + 1], "les") && words[i + 2] != nullptr && words[i + 2]->cls == 'N') {
      SetTranslation(w, "весь"_w1251);
      SetClass(w, 'A');
      SetEntry(w, 'A');
      w->agr[zq::kAgrNumber] = 1;
      changed = true;
      continue;
    }
    // The way something moves or stands: vers la droite is вправо, à gauche
    // слева, en haut вверху, not в правом, к левому, в верхе.
    if (FrReadWay(i)) {
      changed = true;
      continue;
    }
    // The system's start menu and its button are named, not told to start:
    // menu Démarrer is меню «Пуск», as the Russian system calls it.
    if (std::strcmp(w->text, "Démarrer"_w1252) == 0 && words[i - 1] != nullptr &&
        (TextIs(words[i - 1], "menu") || TextIs(words[i - 1], "bouton"))) {
      SetTranslation(w, "«Пуск»"_w1251);
      SetClass(w, '#');
      SetEntry(w, '#');
      changed = true;
      continue;
    }
    if ((TextIs(w, "seconde") || TextIs(w, "secondes")) && words[i - 1] != nullptr &&
        (words[i - 1]->cls == 'H' || i + 1 >= word_count || words[i + 1] == nullptr || words[i + 1]->cls != 'N')) {
      SetTranslation(w, "секунда"_w1251);
      SetClass(w, 'N');
      SetEntry(w, 'N');
      changed = true;
      continue;
    }
    // The command "Allez", which the lexicon reads as an interjection, is
    // taken whole as the learnt commands are (Allez à la page 3: Перейдите к
    // странице 3).
    const bool allez = TextIs(w, "allez");
    if ((w->cls == 'V' || allez) && i + 1 < word_count && words[i + 1] != nullptr &&
        (TextIs(w, "aller") || allez || TextIs(w, "va"))) {
      in_word* to = words[i + 1];
      const bool until = TextIs(to, "jusqu'à"_w1252) && !TextIs(w, "va");
      const bool toPlace = until || TextIs(to, "à"_w1252) || TextIs(to, "au") || TextIs(to, "aux") ||
                           TextIs(to, "vers") || TextIs(to, "dans");
      if (toPlace) {
        if (allez) {
          SetTranslation(w, "перейдите"_w1251);
          SetClass(w, 'D');
          SetEntry(w, 'D');
        } else {
          SetTranslation(w, w->agr[zq::kAgrPerson] == 3 ? "переходить"_w1251 : "перейти"_w1251);
        }
        // Going into a place: в with the accusative (Allez dans votre
        // répertoire: Перейдите в ваш каталог).
        if (TextIs(to, "dans") && to->cls == 'P') {
          SetTranslation(to, "в"_w1251);
          to->agr[zq::kAgrCase] = kCaseBitAccusative;
        }
        if (until) {
          SetTranslation(to, "к"_w1251);
          SetClass(to, 'P');
          SetEntry(to, 'P');
          to->agr[zq::kAgrCase] = kCaseBitDative;
          ++i;
        }
        changed = true;
        continue;
      }
    }
    // "va" and "vont" before an infinitive make the near future, which
    // Russian says with the future of the verb itself (va fermer: закроет,
    // vont être supprimés: будут удалены), not with a verb of going.
    if ((TextIs(w, "va") || TextIs(w, "vont")) && w->cls == 'V' && i + 1 < word_count &&
        (IsInfinitive(words[i + 1]) || TextIs(words[i + 1], "être"_w1252))) {
      in_word* verb = words[i + 1];
      verb->agr[zq::kAgrPerson] = 3;
      verb->agr[zq::kAgrNumber] = TextIs(w, "vont") ? 1 : 0;
      verb->agr[zq::kAgrTense] = 2;
      if (verb->cls == 'V') verb->agr[zq::kAgrAspect] = 1;
      SetClass(w, kDeleted);
      changed = true;
      ++i;
      continue;
    }
    // "vraiment" is действительно, and after a verb that leads an
    // infinitive it stands before that verb (Voulez-vous vraiment supprimer:
    // Вы действительно хотите удалить).
    if (TextIs(w, "vraiment")) {
      SetTranslation(w, "действительно"_w1251);
      in_word* verb = words[i - 1];
      if (verb != nullptr && verb->cls == 'V' && verb->agr[zq::kAgrPerson] != 0 && i + 1 < word_count &&
          IsInfinitive(words[i + 1]))
        ExchangeWords(words, cls_string, static_cast<short>(i - 1), static_cast<short>(i));
      changed = true;
      continue;
    }
    // "en tant que": в качестве and the genitive; "tant que" alone: пока.
    if (TextIs(w, "tant") && i + 1 < word_count && TextIs(words[i + 1], "que")) {
      in_word* en = words[i - 1];
      if (TextIs(en, "en")) {
        SetTranslation(en, "в качестве"_w1251);
        SetClass(en, 'P');
        SetEntry(en, 'P');
        en->agr[zq::kAgrCase] = kCaseBitGenitive;
        SetClass(w, kDeleted);
      } else {
        SetTranslation(w, "пока"_w1251);
        SetClass(w, 'C');
        SetEntry(w, 'C');
      }
      SetClass(words[i + 1], kDeleted);
      changed = true;
      ++i;
      continue;
    }
    // "avant de" and an infinitive: прежде чем (Avant de fermer la fenêtre:
    // Прежде чем закрыть окно), not до with the infinitive.
    in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
    in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    if (TextIs(w, "avant") && (TextIs(next, "de") || TextIs(next, "d'")) &&
        (IsInfinitive(after) || TextIs(after, "se") || TextIs(after, "s'"))) {
      SetTranslation(w, "прежде чем"_w1251);
      SetClass(w, 'C');
      SetEntry(w, 'C');
      SetClass(next, kDeleted);
      if (IsInfinitive(after)) MarkOneAct(after);
      changed = true;
      ++i;
      continue;
    }
    // Acronyms of computing that the lexicon reads as French words or
    // abbreviations (MIDI: полдень, CD, BD) stay as written.
    if (w->cls != '#' && static_cast<unsigned char>(w->text[0]) < 0x80 && isansiupper(static_cast<unsigned char>(w->text[0]))) {
      static constexpr const char* kAcronyms[] = {"MIDI", "CD", "BD", "PC", "ROM", "RAM", "CPU", "DVD", "USB", "TV",
                                                  "PDF", "ISO", "GPS", "LAN", "WAN", "DNS", "IP", "SMS", "RVB", "TSV"};
      bool acronym = false;
      for (const char* a : kAcronyms) acronym = acronym || std::strcmp(w->text, a) == 0;
      if (acronym) {
        SetClass(w, '#');
        SetEntry(w, '#');
        SetTranslation(w, w->text);
        changed = true;
        continue;
      }
    }
    // aider governs whom it helps in the dative (помогает пользователю),
    // which the lexicon gives it no mark for.
    if (w->cls == 'V' && zq::AsciiEqualNoCase(w->text, "aid", 3) && w->agr[zq::kAgrCase] == kCaseBitAccusative) {
      w->agr[zq::kAgrCase] = kCaseBitDative;
      changed = true;
      continue;
    }
    // "lorsque", which the lexicon files as a noun, joins a clause of time:
    // когда.
    if (TextIs(w, "lorsque") && w->cls != 'C') {
      SetTranslation(w, "когда"_w1251);
      SetClass(w, 'C');
      SetEntry(w, 'C');
      changed = true;
    }
    // "jusqu'à", "jusqu'au": до and the genitive (not даже к).
    if (TextIs(w, "jusqu'à"_w1252) || TextIs(w, "jusqu'au") || TextIs(w, "jusqu'aux")) {
      SetTranslation(w, "до"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      changed = true;
      continue;
    }
    if (TextIs(w, "jusque") && i + 1 < word_count &&
        (TextIs(words[i + 1], "à"_w1252) || TextIs(words[i + 1], "au") || TextIs(words[i + 1], "aux"))) {
      SetTranslation(w, "до"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      SetClass(words[i + 1], kDeleted);
      changed = true;
      ++i;
      continue;
    }
    // A condition or time with "vous" and a present: one act to come, which
    // Russian says with the perfective (Если вы щёлкнете, Когда вы
    // включите), not the present of a habit.
    if ((TextIs(w, "si") || TextIs(w, "quand") || TextIs(w, "lorsque")) && i + 2 < word_count &&
        TextIs(words[i + 1], "vous") && words[i + 2]->cls == 'V' && words[i + 2]->agr[zq::kAgrPerson] == 2 &&
        words[i + 2]->agr[zq::kAgrTense] == 0 && !(i + 3 < word_count && IsInfinitive(words[i + 3]))) {
      // After a main clause in the present, a time says when it happens
      // each time: the habit's present (Le menu s'ouvre lorsque vous
      // cliquez: открывается, когда вы щёлкаете).
      bool habit = false;
      if (!TextIs(w, "si"))
        for (int k = 1; k < i && !habit; ++k) {
          const in_word* v = words[k];
          habit = v != nullptr && v->cls != 0 && std::strchr("VXY", v->cls) != nullptr &&
                  v->agr[zq::kAgrPerson] == 3 && v->agr[zq::kAgrTense] == 0 &&
                  (v->agr[zq::kAgrFlags] & zq::kFlImperative) == 0;
        }
      if (!habit) MarkOneAct(words[i + 2]);
    }
    // "toutes les N": the quantifier весь before its noun's article, which
    // the lexicon files as the noun все (Все категорий, not Все категории).
    if (TextIs(w, "toutes") && w->cls == 'N' && i + 2 < word_count && words[i + 1]->cls == 'T' &&
        (words[i + 2]->cls == 'N' || words[i + 2]->cls == 'A')) {
      SetClass(w, 'A');
      SetEntry(w, 'A');
      SetTranslation(w, "все"_w1251);
      w->agr[zq::kAgrNumber] = 1;
      changed = true;
      continue;
    }
    if (FrReadThereIs(i) || FrReadImpersonal(i)) {
      changed = true;
      continue;
    }
    if (w->cls != 'X' || w->agr[zq::kAgrPerson] != 0) continue;
    const bool plural = TextIs(w, "seront");
    if (!plural && !TextIs(w, "sera")) continue;
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrNumber] = plural ? 1 : 0;
    w->agr[zq::kAgrTense] = 2;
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
  // A verb of happening whose subject is new to the text goes before it:
  // Произошла ошибка, not Ошибка произошла.
  in_word* verbFirst = nullptr;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    if (w == nullptr || next == nullptr) continue;
    in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    if (TextIs(w, "sur")) ReadClickTarget(words[i - 1], w);
    // "non" before an adjective or a participle is Russian's prefix не-
    // (non lus: непрочитанные, non valide: недопустимый), not the particle
    // нет, which would stand apart in front of the noun.
    if (TextIs(w, "non") && (next->entry_cls == 'A' || next->entry_cls == 'E') &&
        static_cast<unsigned char>(next->text[0]) >= 'a') {
      FrPrependPreText(next, "не"_w1251);
      SetClass(w, kDeleted);
      changed = true;
      continue;
    }
    // Two phrases of program text that the lexicon reads word by word:
    // "par défaut" (по умолчанию, not умолчанием) and "lors de" (при and the
    // prepositional: Ошибка при открытии файла, not для открытия).
    if (TextIs(w, "par") && TextIs(next, "défaut"_w1252)) {
      SetTranslation(w, "по умолчанию"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    // A description that opens with two acts on one object, the first of
    // them "Affiche" read as the poster (Affiche ou masque la barre
    // d'outils: Отображает или скрывает панель инструментов, was Афиша или
    // маска): both are the verbs, and masque or cache after ou or et is
    // hiding, not the mask or the cache, ferme closing, not the farm.
    if (i == 1 && w->cls == 'N' && TextIs(w, "affiche") && (TextIs(next, "ou") || TextIs(next, "et")) &&
        after != nullptr && i + 3 < word_count && words[i + 3] != nullptr &&
        (words[i + 3]->cls == 'T' || IsPrepositionDe(words[i + 3])) &&
        ((after->cls == 'N' && (TextIs(after, "masque") || TextIs(after, "cache") || TextIs(after, "ferme"))) ||
         (after->cls == 'V' && after->agr[zq::kAgrPerson] == 3))) {
      for (in_word* act : {w, after}) {
        if (act == w)
          SetTranslation(act, "отображать"_w1251);
        else if (act->cls == 'N')
          SetTranslation(act, TextIs(act, "ferme") ? "закрывать"_w1251 : "скрывать"_w1251);
        SetClass(act, 'V');
        SetEntry(act, 'V');
        std::memset(act->agr, 0, sizeof act->agr);
        act->agr[zq::kAgrPerson] = 3;
        act->agr[zq::kAgrCase] = kCaseBitAccusative;
        Set(act, src::kTransitive);
      }
      if (IsPrepositionDe(words[i + 3])) SetClass(words[i + 3], 'T');
      changed = true;
      continue;
    }
    // A description that opens with "Affiche" or "Ferme" before what it
    // acts on tells what the command does (Affiche des informations:
    // Отображает информацию): the poster and the farm have no place there.
    if (i == 1 && w->cls == 'N' && isansiupper(static_cast<unsigned char>(w->text[0])) != 0 &&
        (next->cls == 'T' || IsPrepositionDe(next))) {
      const char* act = TextIs(w, "affiche") ? "отображать"_w1251 : TextIs(w, "ferme") ? "закрывать"_w1251 : nullptr;
      if (act != nullptr) {
        SetTranslation(w, act);
        SetClass(w, 'V');
        SetEntry(w, 'V');
        std::memset(w->agr, 0, sizeof w->agr);
        w->agr[zq::kAgrPerson] = 3;
        w->agr[zq::kAgrCase] = kCaseBitAccusative;
        // "des" and "de" before the object are its article, not of.
        if (IsPrepositionDe(next)) SetClass(next, 'T');
        changed = true;
        continue;
      }
    }
    // faire before a verb of moving something on the screen does that act
    // to it: Faites glisser les photos: Перетащите фотографии, Fait pivoter
    // l'image: Повернуть изображение (not Сделайте перетащить).
    if (IsInfinitive(next) && (zq::AsciiEqualNoCase(w->text, "fai", 3) || TextIs(w, "font") ||
                               zq::AsciiEqualNoCase(w->text, "fer", 3))) {
      static constexpr struct {
        const char* verb;
        const char* act;
      } kMoved[] = {{"glisser", "перетащить"_w1251},   {"pivoter", "повернуть"_w1251},
                    {"défiler"_w1252, "прокрутить"_w1251}, {"basculer", "переключить"_w1251},
                    {"apparaître"_w1252, "показать"_w1251}, {"disparaître"_w1252, "скрыть"_w1251}};
      const char* act = nullptr;
      for (const auto& m : kMoved)
        if (TextIs(next, m.verb)) act = m.act;
      // Any other act that takes an object is done by whoever faire's
      // subject is, in faire's form (Fait correspondre le périphérique:
      // Соответствует устройству; pour faire varier le centre: чтобы
      // варьировать центр), not делать and an infinitive.
      const bool objectAfter = after != nullptr && after->cls != 0 && std::strchr("TNAR#", after->cls) != nullptr;
      // "fait" read as the participle opening a label or after its subject
      // is the third person (Ce bouton fait varier la taille: Эта кнопка
      // варьирует размер).
      const bool opensLabel = w->cls == 'A' && TextIs(w, "fait") &&
                              (i == 1 || (words[i - 1] != nullptr && std::strchr("NR", words[i - 1]->cls) != nullptr));
      const bool general = act == nullptr && objectAfter && next->mark != 'w' && w->mark != 'w' &&
                           (w->cls == 'V' || opensLabel);
      if (general && opensLabel) {
        next->agr[zq::kAgrPerson] = 3;
        next->agr[zq::kAgrNumber] = 0;
        SetClass(w, kDeleted);
        changed = true;
        ++i;
        continue;
      }
      if (general) act = TranOf(next);
      if (act != nullptr) {
        SetTranslation(next, act);
        // The finite faire gives the act its person and mood; "Fait" that
        // opens a label, read as the participle, leaves the infinitive.
        // A command asks for the one act (Перетащите, not Тащите).
        const bool finite = w->cls == 'V' && w->agr[zq::kAgrPerson] != 0;
        if (finite) std::memcpy(next->agr, w->agr, sizeof next->agr);
        if ((finite && w->agr[zq::kAgrPerson] == 2) || (!finite && i == 1)) MarkOneAct(next);
        // Faites without a subject is the command, which the infinitive's
        // ending no longer shows (Faites pivoter: Поверните, not Повернёте).
        if (finite && w->agr[zq::kAgrPerson] == 2 && TextIs(w, "faites") &&
            (i == 1 || std::strchr("*,(:;", words[i - 1]->cls) != nullptr))
          next->agr[zq::kAgrFlags] |= zq::kFlImperative;
        // en faisant glisser: the gerund of the act (перетащив).
        if (w->cls == 'G') {
          std::memcpy(next->agr, w->agr, sizeof next->agr);
          SetClass(next, 'G');
          SetEntry(next, 'G');
        }
        SetClass(w, kDeleted);
        changed = true;
        ++i;
        continue;
      }
    }
    // A form of mettre before "à jour" is обновить, as the infinitive's
    // phrase says (Mettez à jour le système: Обновите систему; Les paquets
    // ont été mis à jour: Пакеты обновлены), not поставить and актуальный.
    if ((w->cls == 'V' || w->cls == 'E') && (zq::AsciiEqualNoCase(w->text, "met", 3) ||
                                              zq::AsciiEqualNoCase(w->text, "mis", 3)) &&
        TextIs(next, "à"_w1252)) {
      const bool whole = next->mark == 'w' && next->entry_cls == 'A' && next->tran != nullptr &&
                         std::string_view(TranOf(next)).starts_with("актуальн"_v1251);
      const bool apart = TextIs(after, "jour");
      if (whole || apart) {
        SetTranslation(w, "обновить"_w1251);
        SetClass(next, kDeleted);
        if (apart) SetClass(after, kDeleted);
        changed = true;
        i += apart ? 2 : 1;
        continue;
      }
    }
    // "dans" after a verb that moves or puts its object somewhere is where
    // to, the accusative: Déplacer le fichier dans le dossier: Переместить
    // файл в папку (not в папке). Saving keeps the place (сохранить в
    // папке).
    const bool onto = TextIs(w, "sur") && w->cls == 'P';
    if ((TextIs(w, "dans") || onto) && w->cls == 'P') {
      static constexpr std::string_view kPutting[] = {
          "перемест"_v1251, "перетащ"_v1251, "перетаск"_v1251, "копир"_v1251, "скопир"_v1251, "вставить"_v1251,
          "вставлять"_v1251, "помест"_v1251, "помещать"_v1251, "добав"_v1251, "извлечь"_v1251, "извлекать"_v1251,
          "распаков"_v1251, "экспорт"_v1251, "импорт"_v1251, "отправ"_v1251, "послать"_v1251};
      int k = i - 1;
      while (k > 0 && k > i - 6 && words[k] != nullptr && std::strchr("NTARD#", words[k]->cls) != nullptr) --k;
      const in_word* verb = k > 0 ? words[k] : nullptr;
      bool putting = false;
      // Onto a place only what is put or moved goes (Placez votre doigt sur
      // le lecteur: Поместите палец на считыватель).
      static constexpr std::string_view kPuttingOnto[] = {"помест"_v1251, "помещ"_v1251, "полож"_v1251,
                                                          "перетащ"_v1251, "перемест"_v1251};
      if (verb != nullptr && (verb->cls == 'V' || verb->cls == 'E')) {
        if (onto)
          for (std::string_view p : kPuttingOnto) putting = putting || std::string_view(TranOf(verb)).starts_with(p);
        else
          for (std::string_view p : kPutting) putting = putting || std::string_view(TranOf(verb)).starts_with(p);
      }
      // A format is what the thing is written in: в этом формате.
      int n = i + 1;
      while (n < word_count && n < i + 3 && words[n] != nullptr && (words[n]->cls == 'T' || words[n]->cls == 'A')) ++n;
      if (n < word_count && words[n] != nullptr && zq::AsciiEqualNoCase(words[n]->text, "format", 6)) putting = false;
      if (putting && w->agr[zq::kAgrCase] != kCaseBitAccusative) {
        w->agr[zq::kAgrCase] = kCaseBitAccusative;
        changed = true;
      }
    }
    if (FrReadDansOnto(i)) changed = true;
    // A view of a program that something is shown in is представление: в
    // виде would say "in the form of" (dans la vue Fichiers: в
    // представлении Файлы, dans la vue actuelle: в текущем представлении).
    if (TextIs(w, "dans")) {
      int k = i + 1;
      while (k < word_count && k < i + 3 && words[k] != nullptr && (words[k]->cls == 'T' || words[k]->cls == 'A'))
        ++k;
      // After its determiner "vue" is the noun, not the participle of voir.
      if (k > i + 1 && k < word_count && TextIs(words[k], "vue")) {
        SetTranslation(words[k], "представление"_w1251);
        SetClass(words[k], 'N');
        SetEntry(words[k], 'N');
        changed = true;
      }
    }
    // "avoir réussi à" and an act: Russian says the act succeeded for its
    // doer, удалось with the doer in the dative (Vous avez réussi à
    // installer le programme: Вам удалось установить программу; Il n'a pas
    // réussi à copier: Ему не удалось скопировать).
    if (w->text[0] == 'r' && TextIs(w, "réussi"_w1252) && TextIs(next, "à"_w1252) &&
        (IsInfinitive(after) || (i + 3 < word_count && IsInfinitive(words[i + 3]))) && FrReadSucceededAct(i)) {
      changed = true;
      continue;
    }
    // "n'a pas pu" + infinitive: the past of pouvoir (не смог открыть), which
    // the lexicon would read as the participle of paître.
    if (TextIs(w, "pu") && (IsInfinitive(next) || TextIs(next, "être"_w1252))) {
      int k = i - 1;
      while (k > 0 && words[k] != nullptr && words[k]->cls == 'K') --k;
      in_word* aux = words[k];
      const bool plural = TextIs(aux, "ont") || TextIs(aux, "avaient");
      const bool auxiliary = aux != nullptr && k > 0 && (plural || TextIs(aux, "a") || TextIs(aux, "avait"));
      // "N n'a pas pu être" and a participle: the act on N failed, which
      // Russian says as the subjectless failure with N its object (Le
      // fichier n'a pas pu être sauvegardé: Не удалось сохранить файл, not
      // Файл не смог быть сохранён).
      in_word* participle = TextIs(next, "être"_w1252) ? after : nullptr;
      // An irregular participle the lexicon holds as its adjective in -тый
      // (ouvert: открытый) names the verb in -ть (открыть).
      char verbOfAdjective[kTranBufSize] = {};
      if (participle != nullptr && participle->entry_cls == 'A' && participle->tran != nullptr) {
        std::string_view t = TranOf(participle);
        t = t.substr(0, t.find_first_of(";/ "));
        if (t.size() > 4 && t.size() + 1 < sizeof verbOfAdjective && t.ends_with("тый"_v1251) &&
            t.find("ё"_v1251) == std::string_view::npos &&
            std::string_view("аеиоуыяю"_v1251).find(t[t.size() - 4]) != std::string_view::npos) {
          std::memcpy(verbOfAdjective, t.data(), t.size() - 3);
          std::memcpy(verbOfAdjective + t.size() - 3, "ть"_w1251, 2);
          verbOfAdjective[t.size() - 1] = '\0';
        }
      }
      if (auxiliary && participle != nullptr && (participle->entry_cls == 'E' || verbOfAdjective[0] != '\0') &&
          participle->tran != nullptr) {
        if (verbOfAdjective[0] != '\0') SetTranslation(participle, verbOfAdjective);
        const int ne = k > 1 && (TextIs(words[k - 1], "ne") || TextIs(words[k - 1], "n'")) ? k - 1 : k;
        const int last = ne - 1;
        // The subject opens the sentence or follows a conjunction or a
        // comma (Si le fichier n'a pas pu être ouvert: Если не удалось
        // открыть файл).
        int first = last;
        while (first > 1 && words[first - 1] != nullptr &&
               (std::strchr("TNA#", words[first - 1]->cls) != nullptr || IsPrepositionDe(words[first - 1])))
          --first;
        const in_word* opener = first > 1 ? words[first - 1] : nullptr;
        bool named = false, plain = last >= 1 && (opener == nullptr || (opener->cls != '\0' && std::strchr("C,:", opener->cls) != nullptr));
        for (int b = first; b <= last && plain; ++b) {
          const in_word* x = words[b];
          plain = x != nullptr && (std::strchr("TNA#", x->cls) != nullptr || IsPrepositionDe(x));
          named = named || (x != nullptr && (x->cls == 'N' || x->cls == '#'));
        }
        // A subject pronoun stays before, as the object: Его не удалось удалить.
        const in_word* pronounOpener = last > 1 ? words[last - 1] : nullptr;
        in_word* pronoun = (last == 1 || (pronounOpener->cls != '\0' && std::strchr("C,:", pronounOpener->cls) != nullptr)) &&
                                   (TextIs(words[last], "il") || TextIs(words[last], "elle") ||
                                    TextIs(words[last], "ils") || TextIs(words[last], "elles"))
                               ? words[last]
                               : nullptr;
        if ((plain && named) || pronoun != nullptr) {
          for (int b = ne; b < i; ++b) SetClass(words[b], kDeleted);
          SetClass(w, 'D');
          SetEntry(w, 'D');
          SetTranslation(w, "не удалось"_w1251);
          SetClass(next, kDeleted);
          SetClass(participle, 'V');
          SetEntry(participle, 'V');
          // The verb keeps the case it governs: its object is N.
          const unsigned char governed = participle->agr[zq::kAgrCase];
          std::memset(participle->agr, 0, sizeof participle->agr);
          participle->agr[zq::kAgrCase] = governed != 0 ? governed : kCaseBitAccusative;
          MarkOneAct(participle);
          if (pronoun != nullptr) {
            // Written in its accusative, not generated as a subject.
            const bool plural = TextIs(pronoun, "ils") || TextIs(pronoun, "elles");
            SetTranslation(pronoun, plural ? "их"_w1251 : TextIs(pronoun, "il") ? "его"_w1251 : "её"_w1251);
            SetClass(pronoun, 'D');
            SetEntry(pronoun, 'D');
          } else {
            word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 3), static_cast<short>(first),
                                       static_cast<short>(last - first + 1));
          }
          for (int j = 1; j < word_count; ++j)
            if (words[j] == participle) i = j;
          changed = true;
          continue;
        }
      }
      if (auxiliary) {
        // The act that could not be done is one act: не смог прочитать.
        if (IsInfinitive(next)) MarkOneAct(next);
        // Without a subject the message says the act failed: n'a pas pu
        // récupérer le fichier: не удалось получить файл.
        bool subjectless = IsInfinitive(next);
        for (int b = 1; b < k && subjectless; ++b) subjectless = words[b] != nullptr && words[b]->cls == 'K';
        if (subjectless) {
          for (int b = 1; b < i; ++b) SetClass(words[b], kDeleted);
          SetClass(w, 'D');
          SetEntry(w, 'D');
          SetTranslation(w, "не удалось"_w1251);
          changed = true;
          continue;
        }
        SetClass(aux, kDeleted);
        SetClass(w, 'U');
        SetEntry(w, 'V');
        SetTranslation(w, "смочь"_w1251);
        w->agr[zq::kAgrPerson] = 3;
        w->agr[zq::kAgrNumber] = plural ? 1 : 0;
        w->agr[zq::kAgrTense] = 1;
        w->agr[zq::kAgrAspect] = 1;
        changed = true;
        continue;
      }
    }
    // "en cours d'exécution": of a program, запущенный (Fcitx n'est pas en
    // cours d'exécution: Fcitx не запущен; le noyau en cours d'exécution:
    // запущенное ядро).
    if (TextIs(w, "en") && TextIs(next, "cours") && (TextIs(after, "d'") || TextIs(after, "de")) &&
        i + 3 < word_count && TextIs(words[i + 3], "exécution"_w1252)) {
      SetTranslation(w, "запущенный"_w1251);
      SetClass(w, 'A');
      SetEntry(w, 'A');
      std::memset(w->agr, 0, sizeof w->agr);
      SetClass(next, kDeleted);
      SetClass(after, kDeleted);
      SetClass(words[i + 3], kDeleted);
      changed = true;
      i += 3;
      continue;
    }
    // "être en cours": the act is going on, выполняется (Le téléchargement
    // est en cours: Загрузка выполняется; Une opération est déjà en cours:
    // Операция уже выполняется), where word by word it would be в классе.
    if (TextIs(w, "en") && TextIs(next, "cours") &&
        !(i + 2 < word_count && (TextIs(words[i + 2], "de") || TextIs(words[i + 2], "d'")))) {
      int k = i - 1;
      while (k > 1 && (TextIs(words[k], "déjà"_w1252) || TextIs(words[k], "toujours") || TextIs(words[k], "encore") ||
                       TextIs(words[k], "actuellement") || TextIs(words[k], "maintenant")))
        --k;
      in_word* copula = words[k];
      const bool isCopula = copula != nullptr && copula->cls == 'X' && copula->agr[zq::kAgrPerson] == 3 &&
                            copula->agr[zq::kAgrTense] == 0;
      // A message of a noun with "déjà en cours" says the same without its
      // copula (Génération de clé déjà en cours: Генерация ключа уже
      // выполняется).
      const bool message = !isCopula && k < i - 1 && words[1] != nullptr && words[1]->cls == 'N';
      if (isCopula || message) {
        const bool plural = (isCopula ? copula : words[1])->agr[zq::kAgrNumber] == 1;
        if (isCopula) SetClass(copula, kDeleted);
        // Still going on: всё ещё, not всегда.
        for (int a = k + 1; a < i; ++a)
          if (TextIs(words[a], "toujours")) {
            SetTranslation(words[a], "всё ещё"_w1251);
            SetClass(words[a], 'D');
            SetEntry(words[a], 'D');
          }
        SetClass(w, 'V');
        SetEntry(w, 'V');
        SetTranslation(w, "выполняться"_w1251);
        std::memset(w->agr, 0, sizeof w->agr);
        w->agr[zq::kAgrPerson] = 3;
        w->agr[zq::kAgrNumber] = plural ? 1 : 0;
        SetClass(next, kDeleted);
        changed = true;
        // A whether clause left to this verb asks with it (Indique si la
        // transition est actuellement en cours: выполняется ли переход).
        int si = k - 1;
        while (si > 2 && words[si] != nullptr &&
               (std::strchr("TANRD", words[si]->cls) != nullptr || IsPrepositionDe(words[si])))
          --si;
        if (isCopula && si > 1 && si < k - 1 && TextIs(words[si], "si") && words[si]->cls == 'C' &&
            FrReadWhetherClause(si) && i + 1 < word_count && TextIs(words[i + 1], "ли"_w1251))
          ++i;
        ++i;
        continue;
      }
    }
    // "en cours" after a noun: the current one where an article points to it
    // (le répertoire en cours: текущий каталог); in a message of a noun
    // alone, the process going on, which Russian says by the noun itself
    // (Envoi en cours: Отправка...). "en cours de" is left to the lexicon.
    if (TextIs(w, "en") && TextIs(next, "cours") && words[i - 1] != nullptr && words[i - 1]->cls == 'N' &&
        !(i + 2 < word_count && words[i + 2] != nullptr &&
          (TextIs(words[i + 2], "de") || TextIs(words[i + 2], "d'")))) {
      const in_word* before = i >= 2 ? words[i - 2] : nullptr;
      const bool pointed = before != nullptr && (before->cls == 'T' || before->cls == 'A' || TextIs(before, "du") ||
                                                 TextIs(before, "des") || TextIs(before, "au") || TextIs(before, "aux"));
      // A message that opens with a bare noun and ends with "en cours" is
      // the process going on: Suppression du paquet en cours: Удаление пакета.
      const in_word* end = i + 2 < word_count ? words[i + 2] : nullptr;
      const bool status = words[1] != nullptr && words[1]->cls == 'N' &&
                          (end == nullptr || std::strchr("*.,:;!?)", end->cls) != nullptr || end->cls == '\0');
      if (pointed && !status) {
        SetTranslation(w, "текущий"_w1251);
        SetClass(w, 'A');
        SetEntry(w, 'A');
        w->agr[zq::kAgrNumber] = words[i - 1]->agr[zq::kAgrNumber];
        w->agr[zq::kAgrGender] = 0;
      } else {
        SetClass(w, kDeleted);
      }
      SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    // "ne ... que" restricts: n'est active que pour: активен только для.
    if ((TextIs(w, "ne") || TextIs(w, "n'")) && w->cls == 'K') {
      int j = i + 1;
      while (j < word_count && words[j] != nullptr && std::strchr("*,.;:!?", words[j]->cls) == nullptr &&
             !TextIs(words[j], "pas") && !TextIs(words[j], "plus") && !TextIs(words[j], "jamais") &&
             !TextIs(words[j], "rien") && !TextIs(words[j], "que") && !TextIs(words[j], "qu'"))
        ++j;
      if (j > i + 1 && j < word_count && (TextIs(words[j], "que") || TextIs(words[j], "qu'"))) {
        SetClass(w, kDeleted);
        SetTranslation(words[j], "только"_w1251);
        SetClass(words[j], 'D');
        SetEntry(words[j], 'D');
        changed = true;
        continue;
      }
    }
    // "Ne copiez pas": a prohibition, whose не goes on the command itself so
    // that it takes the imperfective (Не копируйте, not Не скопируйте).
    if ((TextIs(w, "ne") || TextIs(w, "n'")) && next->cls == 'V' && sentence_mark != '?' &&
        (words[i - 1]->cls == '*' || words[i - 1]->cls == ',') && IsCommandForm(next) &&
        i + 2 < word_count && (TextIs(words[i + 2], "pas") || TextIs(words[i + 2], "jamais"))) {
      FrPrependPreText(next, "не "_w1251);
      next->agr[zq::kAgrPerson] = 2;
      next->agr[zq::kAgrNumber] = 1;
      next->agr[zq::kAgrTense] = 0;
      next->agr[zq::kAgrFlags] |= zq::kFlImperative;
      SetClass(w, kDeleted);
      SetClass(words[i + 2], kDeleted);
      changed = true;
      i += 2;
      continue;
    }
    // An adverb of habit after a full verb goes before it, as Russian puts
    // it (Le programme vérifie souvent les mises à jour: Программа часто
    // проверяет обновления), and an infinitive after it names a repeated
    // act, the imperfective (doit toujours vérifier: должна всегда
    // проверять). toujours at the clause's end may be "still": it stays.
    if (IsHabitAdverb(next) && (next->cls == 'D' || TextIs(next, "toujours"))) {
      const bool finite = w->cls == 'V' && w->agr[zq::kAgrPerson] != 0 && !IsInfinitive(w);
      const bool closing = after == nullptr || std::strchr("*.,;:!?)", after->cls) != nullptr;
      // Before an infinitive the adverb stays with it (нужно иногда
      // перезапускать, должна всегда проверять).
      const bool act = IsInfinitive(after);
      if (act) Set(after, src::kNotPerfective);
      if (finite && !closing && !act && !TextIs(next, "toujours")) {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
        changed = true;
        ++i;
        continue;
      }
      if (finite && !closing && (after->cls == 'T' || after->cls == 'N' || after->cls == 'A')) {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
        changed = true;
        ++i;
        continue;
      }
    }
    // "Ne pas" before the infinitive of a label forbids the act, which takes
    // the imperfective as a prohibition does (Ne pas envoyer: Не отправлять,
    // not Не отправить).
    if ((TextIs(w, "ne") || TextIs(w, "n'")) && TextIs(next, "pas") && IsInfinitive(after) &&
        (words[i - 1]->cls == '*' || words[i - 1]->cls == ',' || words[i - 1]->cls == '(')) {
      FrPrependPreText(after, "не "_w1251);
      after->agr[zq::kAgrFlags] |= zq::kFlImperative;
      Set(after, src::kNotPerfective);
      SetClass(w, kDeleted);
      SetClass(next, kDeleted);
      changed = true;
      i += 2;
      continue;
    }
    // A question that opens with "qui" before its verb asks who: the
    // relative pronoun который is only its reading inside a sentence.
    if (i == 1 && sentence_mark == '?' && TextIs(w, "qui") && std::strchr("VUXY", next->cls) != nullptr) {
      SetTranslation(w, "кто"_w1251);
      SetClass(w, 'R');
      SetEntry(w, 'R');
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = 0;
      w->agr[zq::kAgrGender] = 1;
      changed = true;
      continue;
    }
    // "Voir" that opens a reference to another place of the text is the
    // reader's см. (Voir ci-dessous: См. ниже), not the verb of seeing.
    // A thing "portant" a name, or "du même nom", is one with that name:
    // Un fichier portant ce nom: Файл с этим именем (not продолжающий это
    // имя), du même nom: с тем же именем.
    {
      const bool bearing = TextIs(w, "portant");
      const bool same = (TextIs(w, "du") || TextIs(w, "de")) && TextIs(next, "même"_w1252);
      int k = i + 1;
      while (k < word_count && k <= i + 3 && words[k] != nullptr && !TextIs(words[k], "nom") &&
             !TextIs(words[k], "noms") && std::strchr("TAR", words[k]->cls) != nullptr)
        ++k;
      if ((bearing || same) && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && k < word_count &&
          k <= i + 3 && (TextIs(words[k], "nom") || TextIs(words[k], "noms"))) {
        SetTranslation(w, "с"_w1251);
        SetClass(w, 'P');
        SetEntry(w, 'P');
        std::memset(w->agr, 0, sizeof w->agr);
        w->agr[zq::kAgrCase] = kCaseBitInstrumental;
        w->mark = 'w';
        w->state = zq::kStateFixed;
        changed = true;
        continue;
      }
    }
    // A command's object pronoun joined by its hyphen (Déplacez-le:
    // Переместите его, Sélectionnez-les: Выберите их); the hyphen goes.
    if (w->cls == '-' && (TextIs(next, "le") || TextIs(next, "la") || TextIs(next, "les")) && next->cls == 'T' &&
        words[i - 1] != nullptr && words[i - 1]->cls == 'V' && words[i - 1]->agr[zq::kAgrPerson] == 2 &&
        (after == nullptr || after->cls != 'N')) {
      const bool plural = TextIs(next, "les");
      const bool feminine = TextIs(next, "la");
      SetClass(w, kDeleted);
      SetTranslation(next, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
      SetClass(next, 'M');
      SetEntry(next, 'M');
      std::memset(next->agr, 0, sizeof next->agr);
      next->agr[zq::kAgrPerson] = 3;
      next->agr[zq::kAgrNumber] = plural ? 1 : 0;
      next->agr[zq::kAgrGender] = feminine ? 2 : 1;
      next->agr[zq::kAgrCase] = kCaseBitAccusative;
      next->state = zq::kStateFixed;
      changed = true;
      ++i;
      continue;
    }
    // The partitive du, des, de la after ne ... que, or after contenir, is
    // the object's article (ne contient que du texte: содержит только
    // текст, not текста).
    if ((TextIs(w, "du") || TextIs(w, "des") || (TextIs(w, "de") && (TextIs(next, "la") || TextIs(next, "l'")))) &&
        w->cls == 'P' && words[i - 1] != nullptr) {
      const in_word* before = words[i - 1];
      const bool only = before->cls == 'D' && (TextIs(before, "que") || TextIs(before, "qu'")) && i > 2 &&
                        words[i - 2] != nullptr && words[i - 2]->cls == 'V';
      // A participle in -ant as well (un fichier contenant du texte:
      // файл, содержащий текст).
      const bool contains = (before->cls == 'V' && zq::AsciiEqualNoCase(before->text, "conti", 5)) ||
                            (before->cls == 'G' && before->text[0] != '\0' &&
                             std::string_view(before->text).ends_with("ant"));
      const in_word* noun = TextIs(w, "de") ? after : next;
      if ((only || contains) && noun != nullptr && (noun->cls == 'N' || noun->cls == 'A')) {
        SetClass(w, 'T');
        SetEntry(w, 'T');
        if (TextIs(w, "de")) {
          SetClass(next, kDeleted);
          // The participle's object takes its case from the participle,
          // not the genitive of "de" (contenant de la musique: музыку).
          if (before->cls == 'G') w->agr[zq::kAgrCase] = 0;
        }
        changed = true;
        continue;
      }
    }
    // "de" before an adjective is the plural partitive too (contenant de
    // nombreuses options: содержащее многочисленные параметры).
    if ((TextIs(w, "de") || TextIs(w, "d'")) && w->cls == 'P' && next->cls == 'A' && words[i - 1] != nullptr &&
        words[i - 1]->cls == 'G' && std::string_view(words[i - 1]->text).ends_with("ant")) {
      SetClass(w, 'T');
      SetEntry(w, 'T');
      w->agr[zq::kAgrCase] = 0;
      changed = true;
      continue;
    }
    // le, la, les before an infinitive are its object pronoun, which Russian
    // puts after the verb (pour l'ouvrir: чтобы открыть его, Vous pouvez
    // les supprimer: Вы можете удалить их), not an article to drop.
    if ((TextIs(w, "le") || TextIs(w, "la") || TextIs(w, "les") || TextIs(w, "l'")) && w->cls == 'T' &&
        IsInfinitive(next)) {
      const bool plural = TextIs(w, "les");
      const bool feminine = TextIs(w, "la");
      SetTranslation(w, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
      SetClass(w, 'M');
      SetEntry(w, 'M');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = plural ? 1 : 0;
      w->agr[zq::kAgrGender] = feminine ? 2 : 1;
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      w->state = zq::kStateFixed;
      ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
      changed = true;
      ++i;
      continue;
    }
    // "de façon" or "de manière" and an adjective say how: Russian's adverb
    // of the adjective (de façon incorrecte: неверно, de manière
    // automatique: автоматически), not неверным способом.
    if ((TextIs(w, "de") || TextIs(w, "d'")) && (TextIs(next, "façon"_w1252) || TextIs(next, "manière"_w1252)) &&
        after != nullptr && (after->cls == 'A' || after->cls == 'N') && after->tran != nullptr) {
      char adverb[kTranBufSize];
      if (AdverbOfAdjective(TranOf(after), adverb, sizeof adverb)) {
        SetTranslation(after, adverb);
        SetClass(after, 'D');
        SetEntry(after, 'D');
        std::memset(after->agr, 0, sizeof after->agr);
        SetClass(w, kDeleted);
        SetClass(next, kDeleted);
        changed = true;
        i += 2;
        continue;
      }
    }
    // "Êtes-vous sûr de vouloir ...": the question of a program that asks
    // again before it acts, Вы действительно хотите ...? (not Вы безопасны
    // хотеть). The question has put its pronoun before the copula by now.
    if ((TextIs(w, "sûr"_w1252) || TextIs(w, "sûre"_w1252) || TextIs(w, "sûrs"_w1252) ||
         TextIs(w, "sûres"_w1252) || TextIs(w, "sûr(e)"_w1252)) &&
        (TextIs(next, "de") || TextIs(next, "d'")) && TextIs(after, "vouloir") && words[i - 1] != nullptr &&
        words[i - 1]->cls == 'X' && words[i - 1]->agr[zq::kAgrPerson] != 0) {
      in_word* copula = words[i - 1];
      // The modal takes the copula's person, and its French form with it,
      // which the rules after this read for the verb's person.
      std::memcpy(after->agr, copula->agr, sizeof after->agr);
      std::memcpy(after->text, "voulez", 7);
      SetTranslation(after, "хотеть"_w1251);
      SetClass(after, 'V');
      SetEntry(after, 'V');
      after->agr[zq::kAgrCase] = kCaseBitAccusative;
      SetTranslation(w, "действительно"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      std::memset(w->agr, 0, sizeof w->agr);
      w->state = zq::kStateFixed;  // sûre may be a word lookup did not find
      SetClass(copula, kDeleted);
      SetClass(next, kDeleted);
      changed = true;
      i += 2;
      continue;
    }
    // "être autorisé à" + infinitive is a right one has: Вы имеете право
    // изменить (not Вы разрешены к изменить), and without it the right is
    // in the genitive (Vous n'êtes pas autorisé à: Вы не имеете права).
    if ((TextIs(w, "autorisé"_w1252) || TextIs(w, "autorisée"_w1252) || TextIs(w, "autorisés"_w1252) ||
         TextIs(w, "autorisées"_w1252)) &&
        TextIs(next, "à"_w1252) && IsInfinitive(after)) {
      const bool negated = words[i - 1] != nullptr && words[i - 1]->cls == 'K' && TextIs(words[i - 1], "pas");
      in_word* copula = negated ? (i > 2 ? words[i - 2] : nullptr) : words[i - 1];
      if (copula != nullptr && copula->cls == 'X' && copula->agr[zq::kAgrPerson] != 0 &&
          copula->agr[zq::kAgrTense] == 0) {
        std::memcpy(w->agr, copula->agr, sizeof w->agr);
        SetTranslation(w, negated ? "иметь права"_w1251 : "иметь право"_w1251);
        SetClass(w, 'V');
        SetEntry(w, 'V');
        w->state = zq::kStateFixed;
        SetClass(copula, kDeleted);
        if (negated) SetClass(words[i - 1], kDeleted);
        SetClass(next, kDeleted);
        changed = true;
        i += 1;
        continue;
      }
    }
    // "avoir besoin de" a thing is one verb, нуждаться в + prepositional
    // (Le programme a besoin de ce fichier: Программа нуждается в этом
    // файле, not имеет нужду этого файла). Before an infinitive Russian
    // says нужно with the doer in the dative, which is not done here.
    if (TextIs(w, "besoin") && w->cls == 'N' && next != nullptr && next->cls == 'P' &&
        (TextIs(next, "de") || TextIs(next, "d'") || TextIs(next, "du") || TextIs(next, "des")) &&
        after != nullptr && !IsInfinitive(after)) {
      const bool negated = words[i - 1] != nullptr && words[i - 1]->cls == 'K' && TextIs(words[i - 1], "pas");
      in_word* have = negated ? (i > 2 ? words[i - 2] : nullptr) : words[i - 1];
      if (have != nullptr && have->cls == 'Y' && have->agr[zq::kAgrPerson] != 0) {
        std::memcpy(w->agr, have->agr, sizeof w->agr);
        w->agr[zq::kAgrCase] = kCaseBitPrepositional;
        SetTranslation(w, "нуждаться"_w1251);
        SetClass(w, 'V');
        SetEntry(w, 'V');
        w->state = zq::kStateFixed;
        SetClass(have, kDeleted);
        if (negated) SetClass(words[i - 1], kDeleted);
        SetTranslation(next, "в"_w1251);
        next->agr[zq::kAgrCase] = kCaseBitPrepositional;
        next->mark = 'w';
        changed = true;
        continue;
      }
    }
    // Said of the speaker or the one spoken to, "sûr" is the certainty of
    // a person (Êtes-vous sûr ? Вы уверены?, Je ne suis pas sûr: Я не
    // уверен); the safe thing (Ce mot de passe est sûr: безопасен) is said
    // of a third person only.
    if (TextIs(w, "sûr"_w1252) || TextIs(w, "sûre"_w1252) || TextIs(w, "sûrs"_w1252) ||
        TextIs(w, "sûres"_w1252) || TextIs(w, "sûr(e)"_w1252)) {
      int c = i - 1;
      while (c > 1 && words[c] != nullptr && words[c]->cls == 'K') --c;
      const in_word* copula = words[c];
      if (copula != nullptr && copula->cls == 'X' &&
          (copula->agr[zq::kAgrPerson] == 1 || copula->agr[zq::kAgrPerson] == 2)) {
        SetTranslation(w, "уверенный"_w1251);
        SetClass(w, 'A');  // sûrs may be a word lookup did not find
        SetEntry(w, 'A');
        w->state = zq::kStateFixed;
        // What one is sure of, as a clause, follows a comma (Je suis sûr
        // que le fichier existe: Я уверен, что файл существует).
        if (next != nullptr && (TextIs(next, "que") || TextIs(next, "qu'"))) {
          SetTranslation(next, ", что"_w1251);
          SetClass(next, 'C');
          SetEntry(next, 'C');
        }
        changed = true;
        continue;
      }
    }
    // "Désolé" that opens a message regrets what follows: К сожалению, not
    // the sad adjective.
    if (i == 1 && (TextIs(w, "désolé"_w1252) || TextIs(w, "désolée"_w1252) || TextIs(w, "Désolé"_w1252)) &&
        std::strchr(",.!*:", next->cls) != nullptr) {
      SetTranslation(w, "к сожалению"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      std::memset(w->agr, 0, sizeof w->agr);
      changed = true;
      continue;
    }
    // "Voyez" says the same, and inside a sentence either points to a
    // title in capitals as well (voir Nouvelle palette, voyez Section 4.5).
    const bool voyez = TextIs(w, "voyez");
    const bool inner = words[i - 1] != nullptr && (words[i - 1]->cls == ',' || words[i - 1]->cls == '(');
    if ((i == 1 || inner) && (TextIs(w, "voir") || voyez) &&
        (IsReferenceTarget(next, after) ||
         ((inner || voyez) && TitleIn(next->cls == 'T' ? after : next)))) {
      in_word* target = next->cls == 'T' ? after : next;
      SetTranslation(w, "см."_w1251);
      if (target != nullptr && target->cls == 'N') {
        // What it refers to is its object (См. справочную страницу), which
        // a preposition's case keeps through the relations.
        SetClass(w, 'P');
        SetEntry(w, 'P');
        w->agr[zq::kAgrCase] = kCaseBitAccusative;
        target->agr[zq::kAgrCase] = kCaseBitAccusative;
      } else {
        SetClass(w, 'D');
        SetEntry(w, 'D');
      }
      // Russian sets no comma before the reference (Для получения
      // дополнительной информации см. ...).
      if (i > 1 && words[i - 1]->cls == ',') SetClass(words[i - 1], kDeleted);
      changed = true;
      continue;
    }
    // "Si" that opens a sentence is the condition (Si le fichier existe:
    // Если файл существует); the lexicon's adverb reading (да) answers a
    // question.
    // "à partir de", looked up whole: a starting point at the head of a
    // clause or before a version, line or date (À partir de la version 3:
    // Начиная с версии 3), else the source something comes from (Charger à
    // partir d'un fichier: Загрузить из файла).
    if (w->cls == 'P' && w->mark == 'w' && w->tran != nullptr && (TextIs(w, "à"_w1252) || TextIs(w, "À"_w1252) || TextIs(w, "a")) &&
        std::strstr(w->tran, "начиная с"_w1251) != nullptr) {
      static constexpr const char* kPoints[] = {"version", "ligne", "page", "colonne", "position", "date", "jour",
                                                "heure", "moment", "niveau", "valeur", "maintenant", "ici",
                                                "aujourd'hui", "début"_w1252, "numéro"_w1252};
      const in_word* noun = next->cls == 'T' || next->cls == 'P' ? after : next;
      bool point = words[i - 1] != nullptr && std::strchr("*,(:;&", words[i - 1]->cls) != nullptr;
      for (const char* p : kPoints) point = point || TextIs(noun, p);
      SetTranslation(w, point ? "начиная с"_w1251 : "из"_w1251);
      changed = true;
      continue;
    }
    // "ne ... pas encore", looked up as ещё не, and "ne ... plus" (больше
    // не) carry the negation themselves: the "ne" before them goes (Файл
    // ещё не сохранён, Файл больше не доступен; not не не, не больше).
    if ((TextIs(w, "pas") && w->cls == 'D' && w->tran != nullptr && std::strncmp(w->tran, "ещё не"_w1251, 6) == 0) ||
        (TextIs(w, "plus") && w->cls == 'D' && next->cls != 'D' && next->cls != 'N' &&
         !(next->cls == 'A' && after != nullptr && (TextIs(after, "que") || TextIs(after, "qu'"))))) {
      int k = i - 1;
      while (k > 0 && words[k] != nullptr &&
             (std::strchr("XYVUM", words[k]->cls) != nullptr || TextIs(words[k], "se") || TextIs(words[k], "s'")))
        --k;
      in_word* ne = words[k];
      if (k > 0 && k < i - 1 && (TextIs(ne, "ne") || TextIs(ne, "n'")) && ne->cls == 'K') {
        SetClass(ne, kDeleted);
        if (TextIs(w, "plus")) SetTranslation(w, "больше не"_w1251);
        // The adverb goes before the verb it follows: ещё не сохранён.
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(i), 1);
        // The words after the adverb are read next, wherever the move left
        // it (n'est plus pris en charge: the participle is read as well).
        for (int j = 1; j < word_count && j < kParserArraySize; ++j)
          if (words[j] == w) i = j;
        changed = true;
        continue;
      }
    }
    // An adverb between the negated verb and its "pas" goes before the
    // negation, where Russian says it (Vous ne voudrez sûrement pas
    // l'utiliser: Вы наверняка не захотите; ne peut probablement pas:
    // вероятно, не может), not after the verb.
    if (w->cls == 'D' && w->mark != 'w' && i >= 3 && TextIs(next, "pas") && words[i - 1] != nullptr &&
        std::strchr("VUXY", words[i - 1]->cls) != nullptr && words[i - 1]->agr[zq::kAgrPerson] != 0 &&
        (TextIs(words[i - 2], "ne") || TextIs(words[i - 2], "n'"))) {
      // "toujours pas" is still not: всё ещё не.
      if (TextIs(w, "toujours")) SetTranslation(w, "всё ещё"_w1251);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i - 2), static_cast<short>(i), 1);
      changed = true;
      continue;
    }
    // "ne ... jamais": Russian puts никогда before the negated verb (Le
    // serveur ne répond jamais: Сервер никогда не отвечает; Vous ne devez
    // jamais supprimer: Вы никогда не должны удалять), not after it.
    if (TextIs(w, "jamais") && w->cls == 'D') {
      int k = i - 1;
      while (k > 0 && words[k] != nullptr &&
             (std::strchr("XYVUM", words[k]->cls) != nullptr || TextIs(words[k], "se") || TextIs(words[k], "s'")))
        --k;
      const in_word* ne = words[k];
      if (k > 0 && k < i - 1 && (TextIs(ne, "ne") || TextIs(ne, "n'")) && ne->cls == 'K') {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k), static_cast<short>(i), 1);
        changed = true;
        continue;
      }
    }
    // "déjà" after its verb goes before it: Файл уже существует.
    if (TextIs(w, "déjà"_w1252) && words[i - 1] != nullptr && std::strchr("VXY", words[i - 1]->cls) != nullptr &&
        !IsInfinitive(words[i - 1])) {
      ExchangeWords(words, cls_string, static_cast<short>(i - 1), static_cast<short>(i));
      changed = true;
      continue;
    }
    // "vers le haut", "vers le bas": вверх, вниз; "plus tard": позже.
    if ((TextIs(w, "vers") && TextIs(next, "le") && (TextIs(after, "haut") || TextIs(after, "bas"))) ||
        (TextIs(w, "plus") && TextIs(next, "tard"))) {
      const bool later = TextIs(w, "plus");
      SetTranslation(w, later ? "позже"_w1251 : TextIs(after, "haut") ? "вверх"_w1251 : "вниз"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(next, kDeleted);
      if (!later) SetClass(after, kDeleted);
      changed = true;
      i += later ? 1 : 2;
      continue;
    }
    // vers before a place: after a verb that moves or sends something there
    // it is в with the accusative (Déplacer le fichier vers la corbeille:
    // Переместить файл в корзину); else the way to it, к with the dative
    // (le chemin vers le dossier: путь к папке).
    if (TextIs(w, "vers") && w->cls == 'P' && (next->cls == 'T' || next->cls == 'N' || next->cls == 'A')) {
      bool moves = false;
      for (int k = i - 1; k > 0 && k >= i - 5 && !moves; --k) {
        const in_word* v = words[k];
        if (v == nullptr || std::strchr("*.,;:", v->cls) != nullptr) break;
        moves = (v->cls == 'V' || v->cls == 'D' || v->cls == 'E') &&
                StemIn(v, {"déplac"_v1252, "copi", "export", "envoi", "envoy", "transf", "migr", "redirig", "glisse",
                           "renvoi", "renvoy", "sauvegard", "enregistr", "import", "extrai", "décompress"_v1252,
                           "install", "déplaç"_v1252, "transmet", "transmis", "rediri"});
      }
      // A server, a disk or a screen is reached on: на сервер.
      const in_word* place = next;
      for (int k = i + 1; k < word_count && k <= i + 3 && place != nullptr && place->cls != 'N'; ++k) place = words[k];
      const bool onto = moves && place != nullptr && place->cls == 'N' &&
                        StemIn(place, {"serveur", "disque", "bureau", "écran"_v1252, "périphérique"_v1252, "appareil",
                                       "carte", "site", "clé"_v1252, "support", "partition", "téléphone"_v1252});
      SetTranslation(w, onto ? "на"_w1251 : moves ? "в"_w1251 : "к"_w1251);
      SetEntry(w, 'P');
      // What leads to a place is a shortcut, not a key combination.
      int r = i - 1;
      while (r > 1 && r > i - 3 && words[r] != nullptr && (words[r]->cls == 'A' || words[r]->cls == 'E')) --r;
      if (!moves && (TextIs(words[r], "raccourci") || TextIs(words[r], "raccourcis")))
        SetTranslation(words[r], "ярлык"_w1251);
      w->agr[zq::kAgrCase] = moves ? kCaseBitAccusative : kCaseBitDative;
      changed = true;
      continue;
    }
    // "supérieur à", "inférieur à" compare: больше, меньше and the
    // genitive (doit être supérieure à 0: должна быть больше 0).
    if ((w->cls == 'A' || w->cls == 'N') &&
        (TextIs(next, "à"_w1252) || TextIs(next, "au") || TextIs(next, "aux"))) {
      std::string_view text(w->text, TextLength(w));
      const bool more = text.starts_with("supérieur"_w1252);
      if (more || text.starts_with("inférieur"_w1252)) {
        SetTranslation(w, more ? "больше"_w1251 : "меньше"_w1251);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        SetTranslation(next, "");
        SetClass(next, 'P');
        next->agr[zq::kAgrCase] = kCaseBitGenitive;
        changed = true;
        ++i;
        continue;
      }
    }
    // "de nouveau" before a noun is de and the adjective (Pas de nouveau
    // message: Нет нового сообщения), not снова, which the lexicon read.
    if (TextIs(w, "de") && w->mark == 'w' && w->tran != nullptr && std::strncmp(w->tran, "снова"_w1251, 5) == 0 &&
        next->cls == 'N') {
      if (in_word* de = FrInsert(i, 'P', "")) {
        SetEntry(de, 'P');
        de->agr[zq::kAgrCase] = kCaseBitGenitive;
        ++i;
      }
      SetTranslation(w, "новый"_w1251);
      SetClass(w, 'A');
      SetEntry(w, 'A');
      w->mark = 0;
      std::memset(w->agr, 0, sizeof w->agr);
      changed = true;
      continue;
    }
    // "plus tard", looked up whole as спустя: позже.
    if (TextIs(w, "plus") && w->mark == 'w' && w->tran != nullptr && std::strncmp(w->tran, "спустя"_w1251, 6) == 0) {
      SetTranslation(w, "позже"_w1251);
      changed = true;
      continue;
    }
    // Two nouns under one article share the adjective after the second (les
    // fichiers et dossiers cachés: скрытые файлы и папки); before the first
    // it says so in Russian, where after the second it would only be hers.
    if ((TextIs(w, "et") || TextIs(w, "ou")) && i >= 3 && words[i - 1]->cls == 'N' && words[i - 2] != nullptr &&
        words[i - 2]->cls == 'T' && next != nullptr && next->cls == 'N' && after != nullptr &&
        (after->cls == 'A' || after->cls == 'E') && TextLength(after) > 2 &&
        (after->text[TextLength(after) - 1] == 's' || after->text[TextLength(after) - 1] == 'x') &&
        (i + 3 >= word_count || words[i + 3] == nullptr || std::strchr("NAEP", words[i + 3]->cls) == nullptr)) {
      if (after->cls == 'E') SetClass(after, 'A');
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i - 1), static_cast<short>(i + 2), 1);
      changed = true;
      i += 2;
      continue;
    }
    // A participle between its noun and the clause's finite verb or modal
    // only describes the noun (Les fichiers cachés doivent être affichés:
    // Скрытые файлы должны…), as before a copula or a negation.
    if (w->cls == 'E' && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && next != nullptr &&
        (next->cls == 'U' || next->cls == 'V') && next->agr[zq::kAgrPerson] != 0 && !IsInfinitive(next)) {
      SetClass(w, 'A');
      changed = true;
      continue;
    }
    // A key or a button is pressed: нажать, not the lexicon's first sense
    // of hurry (lorsqu'un bouton est pressé: когда кнопка нажата).
    if (FrReadPressed(i)) {
      changed = true;
      continue;
    }
    if (FrReadSupported(i)) {
      changed = true;
      continue;
    }
    // A setting's description may take "si" out of the sentence: whether
    // its verb is a participle is read first.
    if (const bool participle = words[i - 1] != nullptr && words[i - 1]->cls == 'G'; FrReadWhetherClause(i)) {
      // The comma after a present participle keeps the class of the
      // conjunction it replaces: a participle before a comma is read as a
      // bare adjective (indiquant, : указавший). Only a verb's description
      // drops "si", never a participle's.
      if (participle && Is(w, ',')) SetClass(w, 'C');
      changed = true;
      continue;
    }
    // "on peut" with the infinitive's object pronoun between, and "on ne
    // peut pas": можно, нельзя (On peut le supprimer: Можно удалить его; On
    // ne peut pas le déplacer: Нельзя переместить его), not a verb in the
    // plural of no one.
    // ne ... que reads so after que, too (À noter qu'on ne peut avoir
    // qu'une sélection: что можно иметь только одно выделение).
    const bool afterQue = TextIs(words[i - 1], "que") || TextIs(words[i - 1], "qu'");
    if (TextIs(w, "on") && (i == 1 || std::strchr(",;:(", words[i - 1]->cls) != nullptr || afterQue ||
                              OpensSupposition(words[i - 1]))) {
      const auto at = [this](int j) { return j < word_count && j < kParserArraySize ? words[j] : nullptr; };
      const auto clitic = [](const in_word* x) {
        return TextIs(x, "le") || TextIs(x, "la") || TextIs(x, "les") || TextIs(x, "l'");
      };
      int j = i + 1;
      const bool negated = TextIs(at(j), "ne") || TextIs(at(j), "n'");
      if (negated) ++j;
      in_word* can = at(j);
      int k = j + 1;
      const bool pas = negated && TextIs(at(k), "pas");
      if (pas) ++k;
      in_word* act = clitic(at(k)) ? at(k + 1) : at(k);
      // "on ne peut ... que" limits what one can do: можно ... только
      // (On ne peut avoir qu'une seule sélection: Можно иметь только одно
      // выделение); the negation is que's.
      bool only = false;
      if (negated && !pas && TextIs(can, "peut") && (IsInfinitive(act) || TextIs(act, "avoir")))
        for (int q = k + 1; q < k + 4 && at(q) != nullptr && !only; ++q) only = TextIs(at(q), "que") || TextIs(at(q), "qu'");
      if (only) {
        SetTranslation(w, "можно"_w1251);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        SetClass(can, kDeleted);
        changed = true;
        continue;
      }
      if (!afterQue && TextIs(can, "peut") && (negated == pas) && (negated || clitic(at(k))) && IsInfinitive(act)) {
        SetTranslation(w, negated ? "нельзя"_w1251 : "можно"_w1251);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        SetClass(can, kDeleted);
        if (negated) {
          SetClass(at(i + 1), kDeleted);
          SetClass(at(j + 1), kDeleted);
        }
        MarkOneAct(act);
        changed = true;
        continue;
      }
    }
    // "On accède à X par Y", the manual's way of saying where a command
    // is: Получить доступ к X можно через Y; "on peut" and an infinitive:
    // можно.
    if (TextIs(w, "on") &&
        (i == 1 || std::strchr(",;:(", words[i - 1]->cls) != nullptr ||
         (OpensSupposition(words[i - 1]) && TextIs(next, "peut"))) &&
        next->cls == 'V' && (TextIs(next, "accède"_w1252) || (TextIs(next, "peut") && IsInfinitive(after)))) {
      const bool access = TextIs(next, "accède"_w1252);
      SetTranslation(w, "можно"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      if (access) {
        next->agr[zq::kAgrPerson] = 0;
        next->agr[zq::kAgrNumber] = 0;
        MarkOneAct(next);
        // "можно" after the object: Получить доступ к X можно через Y.
        int end = i + 2;
        while (end < word_count && words[end] != nullptr && std::strchr("*,.;:", words[end]->cls) == nullptr &&
               !TextIs(words[end], "par") && !TextIs(words[end], "depuis") &&
               !(TextIs(words[end], "à"_w1252) && words[end]->mark == 'w'))
          ++end;
        // The way there: par is через, and "en suivant" before the menu's
        // path goes (через меню изображения Вид → Фильтры).
        for (int k = end; k < word_count && words[k] != nullptr && words[k]->cls != '*'; ++k) {
          if (TextIs(words[k], "par") && words[k]->cls == 'P') {
            SetTranslation(words[k], "через"_w1251);
            words[k]->agr[zq::kAgrCase] = kCaseBitAccusative;
          }
          const in_word* path = k + 2 < word_count ? words[k + 2] : nullptr;
          if (TextIs(words[k], "en") && TextIs(words[k + 1], "suivant") && path != nullptr &&
              isansiupper(static_cast<unsigned char>(path->text[0]))) {
            SetClass(words[k], kDeleted);
            SetClass(words[k + 1], kDeleted);
          }
        }
        if (end < word_count && words[end] != nullptr && words[end]->cls != '*')
          word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(end), static_cast<short>(i), 1);
      } else {
        SetClass(next, kDeleted);
        MarkOneAct(after);
      }
      changed = true;
      continue;
    }
    // "Si nécessaire", "si besoin": при необходимости, not если необходимый.
    // Russian sets no comma after it at the head of a sentence.
    if (TextIs(w, "si") && (TextIs(next, "nécessaire"_w1252) || TextIs(next, "besoin"))) {
      SetTranslation(w, "при необходимости"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(next, kDeleted);
      if (i == 1 && after != nullptr && (after->cls == ',' || after->cls == '&')) SetClass(after, kDeleted);
      changed = true;
      ++i;
      continue;
    }
    // "des" after a quoted name that follows its noun is de and les, the
    // genitive of what the named thing belongs to (la colonne « Nom » des
    // fichiers: столбец «Имя» файлов), not the plural article.
    if (w->cls == 'T' && w->text[0] == 'd' && TextIs(w, "des") && i > 3 && TextIs(words[i - 1], "»"_w1252) &&
        std::strchr("NA", next->cls) != nullptr) {
      int open = i - 2;
      while (open > 1 && words[open] != nullptr && !TextIs(words[open], "«"_w1252)) --open;
      if (open > 1 && words[open - 1] != nullptr && words[open - 1]->cls == 'N') {
        SetClass(w, 'P');
        SetEntry(w, 'P');
        w->agr[zq::kAgrCase] = kCaseBitGenitive;
        changed = true;
        continue;
      }
    }
    // "Vrai (TRUE) si …" heading a value's description names the value and
    // when it holds: Истина (TRUE), если …, not the adjective верный.
    if (i == 1 && (w->text[0] == 'V' || w->text[0] == 'F') && (TextIs(w, "Vrai") || TextIs(w, "Faux"))) {
      int at = i + 1;
      if (next->cls == '(' && i + 3 < word_count && words[i + 3] != nullptr && words[i + 3]->cls == ')') at = i + 4;
      in_word* si = at < word_count ? words[at] : nullptr;
      if (TextIs(si, "si")) {
        SetTranslation(w, TextIs(w, "Vrai") ? "истина"_w1251 : "ложь"_w1251);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        SetTranslation(si, ", если"_w1251);
        SetClass(si, 'C');
        SetEntry(si, 'C');
        changed = true;
        i = at;
        continue;
      }
    }
    if (i == 1 && TextIs(w, "si") && next->cls != ',') {
      SetTranslation(w, "если"_w1251);
      SetClass(w, 'C');
      SetEntry(w, 'C');
      const in_word* comma = i + 2 < word_count ? words[i + 2] : nullptr;
      // The value's name may follow in brackets: Si vrai (TRUE), ...
      if (comma != nullptr && comma->cls == '(' && i + 5 < word_count && words[i + 4] != nullptr &&
          words[i + 4]->cls == ')')
        comma = words[i + 5];
      // A setting's description says what its value switches on: Если
      // установлено, as translators write it, not the logician's истинно.
      if (comma != nullptr && comma->cls == ',' && (TextIs(next, "vrai") || TextIs(next, "faux"))) {
        SetTranslation(next, TextIs(next, "vrai") ? "установлено"_w1251 : "не установлено"_w1251);
        SetClass(next, 'D');
        SetEntry(next, 'D');
      }
      // "Si coché," "Si défini,": the setting's state, the neuter short
      // participle with no subject (Если отмечено, Если задано).
      if (comma != nullptr && comma->cls == ',') {
        static constexpr struct {
          const char* french;
          const char* russian;
        } kStates[] = {{"coché"_w1252, "отмечено"_w1251},     {"cochée"_w1252, "отмечено"_w1251},
                       {"défini"_w1252, "задано"_w1251},      {"définie"_w1252, "задано"_w1251},
                       {"activé"_w1252, "включено"_w1251},    {"activée"_w1252, "включено"_w1251},
                       {"désactivé"_w1252, "отключено"_w1251}, {"sélectionné"_w1252, "выбрано"_w1251},
                       {"sélectionnée"_w1252, "выбрано"_w1251}, {"vide", "пусто"_w1251},
                       {"spécifié"_w1252, "указано"_w1251},   {"indiqué"_w1252, "указано"_w1251}};
        for (const auto& state : kStates)
          if (TextIs(next, state.french)) {
            SetTranslation(next, state.russian);
            SetClass(next, 'D');
            SetEntry(next, 'D');
          }
      }
      changed = true;
      continue;
    }
    // Two prepositions the lexicon files under other words: "concernant"
    // (the participle of concerner: о, not кругом) and "grâce à"
    // (благодаря and the dative; grâce au keeps no article in Russian).
    if (TextIs(w, "concernant") && (next->cls == 'T' || next->cls == 'N' || next->cls == 'A')) {
      SetTranslation(w, "о"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitPrepositional;
      changed = true;
      continue;
    }
    if (TextIs(w, "grâce"_w1252) &&
        (TextIs(next, "à"_w1252) || TextIs(next, "au") || TextIs(next, "aux") || TextIs(next, "a"))) {
      SetTranslation(w, "благодаря"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitDative;
      SetClass(next, kDeleted);
      changed = true;
      ++i;
      continue;
    }
    // "son" after an article is the noun (Préférences du son: Параметры
    // звука), not the possessive its own article would never take.
    if (TextIs(w, "son") && (TextIs(words[i - 1], "du") || TextIs(words[i - 1], "le") || TextIs(words[i - 1], "au") ||
                             TextIs(words[i - 1], "un") || TextIs(words[i - 1], "ce"))) {
      SetTranslation(w, "звук"_w1251);
      SetClass(w, 'N');
      SetEntry(w, 'N');
      w->agr[zq::kAgrGender] = 1;
      changed = true;
      continue;
    }
    // "Ce" before être is the pronoun это (Ce n'est pas un dossier: Это не
    // папка), not the determiner этот.
    if (TextIs(w, "ce") && (next->cls == 'X' || ((TextIs(next, "ne") || TextIs(next, "n'")) &&
                                                 i + 2 < word_count && words[i + 2]->cls == 'X'))) {
      SetTranslation(w, "это"_w1251);
      SetClass(w, 'N');
      SetEntry(w, 'N');
      w->agr[zq::kAgrNumber] = 0;
      w->agr[zq::kAgrGender] = 0;
      changed = true;
      continue;
    }
    // "n'a pas supprimé", "n'a pas été enregistré": the negation of a past
    // goes on its participle (не удалил, не сохранён), so that auxiliary
    // and participle meet as in the plain past.
    if ((TextIs(w, "ne") || TextIs(w, "n'")) && i + 3 < word_count && IsAvoirAuxiliary(next) &&
        (TextIs(words[i + 2], "pas") || TextIs(words[i + 2], "jamais"))) {
      const bool passive = TextIs(words[i + 3], "été"_w1252);
      in_word* participle = passive ? (i + 4 < word_count ? words[i + 4] : nullptr) : words[i + 3];
      const bool fits = participle != nullptr && !TextIs(participle, "pu") &&
                        (participle->cls == 'E' || (passive && (participle->cls == 'V' || participle->cls == 'A')));
      if (fits) {
        const in_word* pas = words[i + 2];
        const bool yet = pas->tran != nullptr && std::strncmp(pas->tran, "ещё не"_w1251, 6) == 0;  // pas encore
        FrPrependPreText(participle, TextIs(pas, "jamais") ? "никогда не "_w1251 : yet ? "ещё не "_w1251 : "не "_w1251);
        SetClass(w, kDeleted);
        SetClass(words[i + 2], kDeleted);
        changed = true;
        // réussir à has its own reading still to come.
        i += passive ? 4 : TextIs(participle, "réussi"_w1252) ? 2 : 3;
        continue;
      }
    }
    // "même si": даже если, not тот же если.
    if (TextIs(w, "même"_w1252) && TextIs(next, "si")) {
      SetTranslation(w, "даже"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      changed = true;
      continue;
    }
    // "Veuillez saisir": the polite command is Russian's imperative with
    // пожалуйста (Пожалуйста, введите), not the infinitive.
    // The familiar "Veuille" asks the same (Veuille informer l'administrateur:
    // Пожалуйста, сообщите администратору), and a reflexive the lexicon
    // holds with its "vous" (vous assurer: убедиться) is a command as well.
    if ((TextIs(w, "veuillez") || TextIs(w, "veuille")) &&
        (IsInfinitive(next) || (next->cls == 'V' && next->mark == 'w' && TextIs(next, "vous")))) {
      SetTranslation(w, "пожалуйста,"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      std::memset(w->agr, 0, sizeof w->agr);
      FrAskPolitely(next);
      FrAskPolitelyAfterAnd(i + 2);
      changed = true;
      ++i;
      continue;
    }
    // "Notez que", "Remarquez que", "À noter que" draw the reader's
    // attention: Обратите внимание, что (not Запишите что).
    {
      const bool note = StemIs(w, "notez") || StemIs(w, "remarquez");
      const bool toNote = TextIs(w, "à"_w1252) || TextIs(w, "À"_w1252) || TextIs(w, "a");
      in_word* que = note ? next : toNote && TextIs(next, "noter") ? after : nullptr;
      if (que != nullptr && TextLength(w) <= 9 && (TextIs(que, "que") || TextIs(que, "qu'")) &&
          words[i - 1] != nullptr && std::strchr("*.:;!(", words[i - 1]->cls) != nullptr) {
        // After "À noter" noter carries the words: an À left standing reads
        // as a preposition to the tables, and the clause after it loses its
        // subject's agreement.
        in_word* carrier = toNote ? next : w;
        SetTranslation(carrier, "обратите внимание,"_w1251);
        SetClass(carrier, 'D');
        SetEntry(carrier, 'D');
        std::memset(carrier->agr, 0, sizeof carrier->agr);
        if (toNote) SetClass(w, kDeleted);
        SetTranslation(que, "что"_w1251);
        SetClass(que, 'C');
        SetEntry(que, 'C');
        changed = true;
        i += toNote ? 2 : 1;
        continue;
      }
    }
    // "Merci de" and an act opening a sentence asks for it as "veuillez"
    // does (Merci de réessayer plus tard: Пожалуйста, повторите попытку
    // позже), not спасибо with an infinitive.
    if ((TextIs(w, "merci") || TextIs(w, "Merci")) && words[i - 1] != nullptr && std::strchr("*.:;!", words[i - 1]->cls) != nullptr &&
        IsPrepositionDe(next) && IsInfinitive(after)) {
      SetTranslation(w, "пожалуйста,"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(next, kDeleted);
      after->agr[zq::kAgrPerson] = 2;
      after->agr[zq::kAgrNumber] = 1;
      after->agr[zq::kAgrFlags] |= zq::kFlImperative;
      after->agr[zq::kAgrCase] = kCaseBitAccusative;
      changed = true;
      i += 2;
      continue;
    }
    // The lexicon's phrase "veuillez patienter" writes пожалуйста without the
    // comma that sets it off (Пожалуйста, подождите).
    if (TextIs(w, "veuillez") && w->mark == 'w') {
      const std::string_view t(TranOf(w));
      const std::size_t at = t.find("пожалуйста "_v1251);
      if (at != std::string_view::npos && t.size() + 1 < kTranBufMax) {
        char fixed[kTranBufSize];
        const std::size_t head = at + "пожалуйста"_v1251.size();
        std::memcpy(fixed, t.data(), head);
        fixed[head] = ',';
        std::memcpy(fixed + head + 1, t.data() + head, t.size() - head);
        fixed[t.size() + 1] = '\0';
        SetTranslation(w, fixed);
        changed = true;
      }
    }
    // "de" for "des" before a plural adjective that precedes its noun is the
    // plural article, not of: Télécharger de nouveaux modèles: Скачать
    // новые шаблоны (not новых шаблонов). After a negation it stays the
    // genitive (Pas de nouveaux messages: Нет новых сообщений).
    if ((TextIs(w, "de") || TextIs(w, "d'")) && w->cls == 'P' && words[i - 1] != nullptr &&
        (words[i - 1]->cls == 'V' || words[i - 1]->cls == 'Y' ||
         (words[i - 1]->cls == 'D' && words[i - 1]->mark == 'w' && TextIs(words[i - 1], "il")))) {
      static constexpr const char* kBefore[] = {"nouveaux", "nouvelles", "autres",   "nombreux", "nombreuses",
                                                "meilleurs", "meilleures", "petits",  "petites",  "grands",
                                                "grandes",   "vieux",      "vieilles", "jeunes",   "bons",
                                                "bonnes",    "mauvais",    "mauvaises"};
      // Verbs whose object "de" introduces keep it (dépend d'autres
      // fichiers: зависит от других файлов).
      static constexpr const char* kTakingDe[] = {"dépend"_w1252, "parl", "chang", "manqu", "agi", "souvien", "sert",
                                                  "servir", "occup", "besoin"};
      bool plural = false;
      for (const char* a : kBefore) plural = plural || zq::AsciiEqualNoCase(next->text, a, std::strlen(a));
      for (const char* v : kTakingDe) plural = plural && !zq::AsciiEqualNoCase(words[i - 1]->text, v, std::strlen(v));
      if (plural && (next->cls == 'A' || next->cls == 'N')) {
        SetClass(w, 'T');
        SetEntry(w, 'T');
        w->agr[zq::kAgrNumber] = 1;
        changed = true;
        continue;
      }
    }
    // "au début de", "à la fin de" after a verb of going or putting are
    // where to: Aller au début de la liste: Перейти в начало списка (not в
    // начале).
    if (w->cls == 'P' && w->mark == 'w' && (TextIs(w, "au") || TextIs(w, "à"_w1252) || TextIs(w, "À"_w1252))) {
      const std::string_view t(TranOf(w));
      const char* whereTo = t == "в начале"_v1251 ? "в начало"_w1251 : t == "в конце"_v1251 ? "в конец"_w1251 : nullptr;
      int v = i - 1;
      while (v > 0 && v > i - 5 && words[v] != nullptr && std::strchr("NTA#", words[v]->cls) != nullptr) --v;
      static constexpr std::string_view kGoing[] = {"перейти"_v1251, "переход"_v1251, "перемест"_v1251,
                                                    "вернуть"_v1251, "возвра"_v1251,  "добав"_v1251,
                                                    "встав"_v1251,   "прокрут"_v1251, "перетащ"_v1251};
      bool going = false;
      if (whereTo != nullptr && v > 0 && words[v] != nullptr && words[v]->cls == 'V')
        for (std::string_view g : kGoing) going = going || std::string_view(TranOf(words[v])).starts_with(g);
      if (going) {
        SetTranslation(w, whereTo);
        changed = true;
        continue;
      }
    }
    // "son", "ma" and "leur", which the lexicon files as nouns (его, мой,
    // их), and "sa" are possessives before their noun: свой, мой, их, agreeing with
    // it (Le programme enregistre son fichier: Программа сохраняет свой
    // файл, not его файла). "son" after an article, du, au or a noun, or at
    // the end, is the sound (Durée du son: Время звука, carte son).
    const bool sounds = TextIs(w, "sons") && w->cls == 'N' && words[i - 1] != nullptr &&
                        (words[i - 1]->cls == 'T' || IsPrepositionDe(words[i - 1]));
    if (sounds) {
      SetTranslation(w, "звук"_w1251);
      w->agr[zq::kAgrNumber] = 1;
      changed = true;
      continue;
    }
    if ((TextIs(w, "son") || TextIs(w, "sa") || TextIs(w, "ma") || TextIs(w, "leur")) &&
        (w->cls == 'N' || w->cls == 'A')) {
      const in_word* before = words[i - 1];
      const bool determined = before != nullptr && (before->cls == 'T' || before->cls == 'N' || TextIs(before, "du") ||
                                                    TextIs(before, "au") || TextIs(before, "des"));
      const in_word* head = next->cls == 'A' && after != nullptr ? after : next;
      const bool possessive = !determined && (next->cls == 'N' || (next->cls == 'A' && head->cls == 'N'));
      // свой refers back to a subject, so it needs a verb before it; a
      // subject's own possessive is его, which does not decline.
      bool verbBefore = false;
      for (int k = i - 1; k > 0 && words[k] != nullptr && words[k]->cls != ',' && !verbBefore; --k)
        verbBefore = std::strchr("VUYXf", words[k]->cls) != nullptr;
      const bool third = TextIs(w, "son") || TextIs(w, "sa");
      if (possessive && third && !verbBefore) {
        SetTranslation(w, "его"_w1251);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        changed = true;
        continue;
      }
      if (possessive) {
        SetTranslation(w, third ? "свой"_w1251 : TextIs(w, "ma") ? "мой"_w1251 : "их"_w1251);
        SetClass(w, 'A');
        SetEntry(w, 'A');
        std::memset(w->agr, 0, sizeof w->agr);
        changed = true;
        continue;
      }
      if (TextIs(w, "son") && (determined || std::strchr("*.,:;!?)", next->cls) != nullptr)) {
        SetTranslation(w, "звук"_w1251);
        SetClass(w, 'N');
        SetEntry(w, 'N');
        w->agr[zq::kAgrNumber] = 0;
        changed = true;
        continue;
      }
    }
    // "pendant" before a span of time counts it (pendant 5 secondes: в
    // течение 5 секунд); before an event it is во время.
    if (TextIs(w, "pendant") && w->cls == 'P' && _isdigit(static_cast<unsigned char>(next->text[0])) != 0) {
      SetTranslation(w, "в течение"_w1251);
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      changed = true;
      continue;
    }
    // An error during an act is one at it: Erreur pendant l'exportation:
    // Ошибка при экспорте.
    if (TextIs(w, "pendant") && w->cls == 'P' && (StemIs(words[i - 1], "erreur") || StemIs(words[i - 1], "échec"_v1252)) &&
        (next->cls == 'T' || next->cls == 'N')) {
      SetTranslation(w, "при"_w1251);
      w->agr[zq::kAgrCase] = kCaseBitPrepositional;
      changed = true;
      continue;
    }
    if (TextIs(w, "lors") && (TextIs(next, "de") || TextIs(next, "d'") || TextIs(next, "du") || TextIs(next, "des"))) {
      SetTranslation(w, "при"_w1251);
      SetClass(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitPrepositional;
      SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    // A polite command after a comma, or after et, ou, puis in a sentence
    // with no vous: French gives a -ez form no subject only as a command
    // (Si le fichier existe, fermez le programme: ..., закройте программу;
    // Ouvrez le fichier et modifiez le texte: ... и измените текст).
    if (w->cls == 'V' && IsCommandForm(w) && w->agr[zq::kAgrPerson] == 2 && sentence_mark != '?' && i > 2 &&
        (w->agr[zq::kAgrFlags] & zq::kFlImperative) == 0) {
      const in_word* b = words[i - 1];
      const bool joined = TextIs(b, "et") || TextIs(b, "ou") || TextIs(b, "puis") ||
                          (b->cls == ',' && TextIs(words[i - 2], "puis"));
      bool subject = false;
      for (int k = 1; k < i && !subject; ++k) subject = TextIs(words[k], "vous") || TextIs(words[k], "Vous");
      if ((std::strchr(",;:", b->cls) != nullptr && !TextIs(next, "vous")) || (joined && !subject)) {
        w->agr[zq::kAgrNumber] = 1;
        w->agr[zq::kAgrTense] = 0;
        w->agr[zq::kAgrFlags] |= zq::kFlImperative;
        w->agr[zq::kAgrCase] = kCaseBitAccusative;
        changed = true;
      }
    }
    if (IsLearntCommand(w, words[i - 1])) {
      SetClass(w, 'V');
      SetEntry(w, 'V');
      w->agr[zq::kAgrPerson] = 2;
      w->agr[zq::kAgrNumber] = 1;
      w->agr[zq::kAgrTense] = 0;
      w->agr[zq::kAgrFlags] |= zq::kFlImperative;
      // The Russian grammar has no entry for a command's form to give the
      // object's case: a command with an object governs the accusative.
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      Set(w, src::kTransitive);
      changed = true;
    }
    // "soit" after the subject of a que clause (or of bien que, pour que) is
    // être's subjunctive, the copula of a statement in Russian (Il semble
    // que le fichier soit supprimé: Похоже, что файл удалён), not пусть or
    // либо.
    if ((TextIs(w, "soit") || TextIs(w, "soient")) && w->cls != 'X' &&
        (words[i - 1]->cls == 'N' || words[i - 1]->cls == 'R') &&
        (next->cls == 'A' || next->cls == 'E' || next->cls == 'V')) {
      int k = i - 1;
      while (k > 1 && std::strchr("NRTA", words[k]->cls) != nullptr && !TextIs(words[k], "que")) --k;
      if (TextIs(words[k], "que") || TextIs(words[k], "qu'") || words[k]->cls == 'C' || words[k]->cls == '&') {
        SetClass(w, 'X');
        SetEntry(w, 'X');
        SetTranslation(w, "");
        std::memset(w->agr, 0, sizeof w->agr);
        w->agr[zq::kAgrPerson] = 3;
        w->agr[zq::kAgrNumber] = TextIs(w, "soient") ? 1 : 0;
        changed = true;
      }
    }
    // "s'est arrêté": the past of a reflexive verb (остановился), whose
    // auxiliary and participle are one Russian past form. An adverb may
    // stand between them (s'est correctement terminée: правильно
    // завершилась) and stays before the verb.
    in_word* done = after;
    if (done != nullptr && (done->cls == 'D' || TextIs(done, "bien") || TextIs(done, "mal")) && i + 3 < word_count &&
        i + 3 < kParserArraySize && (TextIs(w, "se") || TextIs(w, "s'")))
      done = words[i + 3];
    if ((TextIs(w, "se") || TextIs(w, "s'")) && next->cls == 'X' && (TextIs(next, "est") || TextIs(next, "sont")) &&
        done != nullptr && (done->cls == 'V' || done->cls == 'E') && done->tran != nullptr &&
        done->agr[zq::kAgrTense] == 1) {
      if (done != after) {
        // bien and mal read as adjectives by lookup: their adverbs.
        if (TextIs(after, "bien")) SetTranslation(after, "успешно"_w1251);
        if (TextIs(after, "mal")) SetTranslation(after, "неправильно"_w1251);
        SetClass(after, 'D');
        SetEntry(after, 'D');
        std::memset(after->agr, 0, sizeof after->agr);
      }
      after = done;
      const bool plural = TextIs(next, "sont");
      SetClass(w, kDeleted);
      SetClass(next, kDeleted);
      std::memset(after->agr, 0, sizeof after->agr);
      after->agr[zq::kAgrTense] = 1;
      after->agr[zq::kAgrPerson] = 3;
      after->agr[zq::kAgrNumber] = plural ? 1 : 0;
      after->agr[zq::kAgrAspect] = 1;
      after->agr[zq::kAgrCase] = kCaseBitAccusative;
      after->agr[zq::kAgrFlags] = zq::kFlActDone;
      if (!ReadPronominalSense(after, false)) after->agr[zq::kAgrFlags] |= zq::kFlReflexive;
      SetClass(after, 'V');
      SetEntry(after, 'V');
      if (OpensWithIndefiniteSubject(i)) verbFirst = after;
      changed = true;
      ++i;
      continue;
    }
    // "est survenue": the verbs of coming and becoming make their past with
    // être, which is then no passive (Произошла ошибка, not Ошибка
    // возникнувшая).
    if (w->cls == 'X' && (TextIs(w, "est") || TextIs(w, "sont")) && (next->cls == 'V' || next->cls == 'E' || next->cls == 'A') &&
        next->tran != nullptr && IsEtreParticiple(next)) {
      const bool plural = TextIs(w, "sont");
      SetClass(w, kDeleted);
      std::memset(next->agr, 0, sizeof next->agr);
      next->agr[zq::kAgrTense] = 1;
      next->agr[zq::kAgrPerson] = 3;
      next->agr[zq::kAgrNumber] = plural ? 1 : 0;
      next->agr[zq::kAgrAspect] = 1;
      next->agr[zq::kAgrFlags] = zq::kFlActDone;
      SetClass(next, 'V');
      SetEntry(next, 'V');
      if (OpensWithIndefiniteSubject(i)) verbFirst = next;
      changed = true;
      ++i;
      continue;
    }
    // "Il est nécessaire de" + verb says what must be done, with no one
    // doing it: Необходимо перезапустить, not Он необходимый. Negated, the
    // adverb says it whole (Il n'est pas nécessaire de redémarrer: Не нужно
    // перезапускать; Il n'est pas possible de: Невозможно).
    const bool negatedCopula = TextIs(w, "il") && next != nullptr && next->cls == 'K' && i + 3 < word_count &&
                               TextIs(words[i + 2], "est") && words[i + 3] != nullptr && TextIs(words[i + 3], "pas");
    if (TextIs(w, "il") && (negatedCopula || (next->cls == 'X' && TextIs(next, "est"))) && i + 3 < word_count &&
        i + 6 < kParserArraySize) {
      int a = negatedCopula ? i + 4 : i + 2;
      // Adverbs between the copula and the adjective stay before it (Il
      // est pourtant souvent nécessaire de: всё-таки часто необходимо).
      while (!negatedCopula && a + 3 < word_count && a + 3 < kParserArraySize && words[a] != nullptr &&
             words[a]->cls == 'D' && words[a]->mark != 'w')
        ++a;
      in_word* copula = negatedCopula ? words[i + 2] : next;
      in_word* adj = a < word_count ? words[a] : nullptr;
      in_word* de = a + 1 < word_count ? words[a + 1] : nullptr;
      const bool phrase = !negatedCopula && adj != nullptr && adj->cls == 'D' && adj->mark == 'w' && IsInfinitive(de);
      if (phrase && TextIs(adj, "impossible")) MarkOneAct(de);
      static constexpr const char* kImpersonal[] = {"nécessaire"_w1252, "possible", "impossible", "important",
                                                    "utile", "inutile", "difficile", "facile", "obligatoire",
                                                    "préférable"_w1252, "recommandé"_w1252, "conseillé"_w1252};
      bool known = false;
      for (const char* k : kImpersonal) known = known || TextIs(adj, k);
      in_word* verb = a + 2 < word_count ? words[a + 2] : nullptr;
      if ((TextIs(verb, "se") || TextIs(verb, "s'")) && a + 3 < word_count) verb = words[a + 3];
      // Negated, the adverb takes its "не" in its own text.
      static constexpr struct {
        const char* french;
        const char* russian;
      } kNegated[] = {{"possible", "невозможно"_w1251},      {"nécessaire"_w1252, "не нужно"_w1251},
                      {"utile", "не нужно"_w1251},           {"obligatoire", "не обязательно"_w1251},
                      {"important", "не важно"_w1251},        {"recommandé"_w1252, "не рекомендуется"_w1251},
                      {"conseillé"_w1252, "не рекомендуется"_w1251}, {"difficile", "не сложно"_w1251}};
      const char* negatedText = nullptr;
      for (const auto& n : kNegated)
        if (TextIs(adj, n.french)) negatedText = n.russian;
      const bool adjective = known && adj != nullptr && (adj->cls == 'A' || adj->cls == 'E' || adj->cls == 'V') &&
                             (TextIs(de, "de") || TextIs(de, "d'")) && IsInfinitive(verb) &&
                             (!negatedCopula || negatedText != nullptr);
      if (phrase || adjective) {
        SetClass(w, kDeleted);
        SetClass(copula, kDeleted);
        if (negatedCopula) SetClass(words[i + 3], kDeleted);
        if (adjective) {
          SetClass(adj, 'D');
          SetClass(de, kDeleted);
          if (negatedCopula) {
            SetEntry(adj, 'D');
            SetTranslation(adj, negatedText);
            SetClass(next, kDeleted);
          } else if (TextIs(adj, "possible")) {
            SetEntry(adj, 'D');
            SetTranslation(adj, "можно"_w1251);
          } else if (TextIs(adj, "recommandé"_w1252) || TextIs(adj, "conseillé"_w1252)) {
            SetEntry(adj, 'D');
            SetTranslation(adj, "рекомендуется"_w1251);
          } else {
            adj->mark = 'a';
          }
          if (TextIs(adj, "impossible") || (negatedCopula && TextIs(adj, "possible"))) MarkOneAct(verb);
        }
        changed = true;
        i = a;
        continue;
      }
    }
    // A message that opens with "Impossible de" and a verb reports an act
    // that failed, as Russian messages say it: Не удалось найти файл. So
    // does one after a label and its colon (Erreur : impossible de lire le
    // fichier: Ошибка: не удалось прочитать файл).
    const bool reflexiveNext = (TextIs(next, "se") || TextIs(next, "s'")) && IsInfinitive(after);
    const bool opens = i == 1 || (words[i - 1] != nullptr && (words[i - 1]->cls == ':' || words[i - 1]->cls == ';'));
    if (opens && TextIs(w, "impossible") && w->cls == 'D' && w->mark == 'w' && (IsInfinitive(next) || reflexiveNext)) {
      SetTranslation(w, "не удалось"_w1251);
      MarkOneAct(reflexiveNext ? after : next);
      changed = true;
      continue;
    }
    // Prepositions of several words that the dictionaries file as nouns
    // (grâce à: благодаря) govern their case as prepositions do.
    if (w->cls == 'N' && w->mark == 'w' && w->tran != nullptr) {
      static constexpr struct {
        const char* russian;
        unsigned char cases;
      } kPrepositions[] = {{"благодаря"_w1251, zq::kCaseBitDative},
                           {"посредством"_w1251, zq::kCaseBitGenitive},
                           {"вокруг"_w1251, zq::kCaseBitGenitive}};
      const std::string_view tran(w->tran, std::strcspn(w->tran, ";"));
      for (const auto& p : kPrepositions)
        if (tran == p.russian) {
          SetClass(w, 'P');
          SetEntry(w, 'P');
          SetTranslation(w, p.russian);
          w->agr[zq::kAgrCase] = p.cases;
          changed = true;
        }
      if (w->cls == 'P') continue;
    }
    // A verb of change without an object says what happens to its subject:
    // La taille change: Размер меняется, not изменяет.
    if (w->cls == 'V' && w->agr[zq::kAgrPerson] == 3 && words[i - 1] != nullptr && words[i - 1]->cls == 'N' &&
        (std::strchr("*,.;:!?)", next->cls) != nullptr || next->cls == 'D' ||
         (next->cls == 'P' && !IsInfinitive(after)))) {
      static constexpr struct {
        const char* french;
        const char* russian;
      } kChanges[] = {{"change", "менять"_w1251},       {"changent", "менять"_w1251},
                      {"varie", "менять"_w1251},        {"varient", "менять"_w1251},
                      {"augmente", "увеличивать"_w1251}, {"augmentent", "увеличивать"_w1251},
                      {"diminue", "уменьшать"_w1251},   {"diminuent", "уменьшать"_w1251}};
      for (const auto& c : kChanges)
        if (TextIs(w, c.french)) {
          SetTranslation(w, c.russian);
          w->agr[zq::kAgrFlags] |= zq::kFlReflexive;
          changed = true;
        }
    }
    // vouloir's future: Russian says it with the perfective захотеть (Vous
    // ne voudrez pas utiliser: Вы не захотите использовать); the modal's
    // хотеть has no form for it and came out as the infinitive.
    if (w->cls == 'U' && w->agr[zq::kAgrTense] == 2 && w->tran != nullptr &&
        std::strncmp(w->tran, "хотеть"_w1251, 6) == 0) {
      SetTranslation(w, "захотеть"_w1251);
      SetClass(w, 'V');
      SetEntry(w, 'V');
      w->agr[zq::kAgrAspect] = 1;
      changed = true;
    }
    if (FrReadMakeAdjective(i)) {
      changed = true;
      continue;
    }
    if (FrReadActiveAdjective(i)) {
      changed = true;
      continue;
    }
    if (FrReadObjectClitic(i) || FrReadThirdPersonClitic(i)) {
      changed = true;
      ++i;
      continue;
    }
    // se produit, which lookup leaves as the noun or participle produit:
    // the verb of happening (Une erreur se produit: Происходит ошибка).
    if ((TextIs(w, "se") || TextIs(w, "s'")) && next->cls != 'V' &&
        (TextIs(next, "produit") || TextIs(next, "produisent"))) {
      const bool plural = TextIs(next, "produisent");
      SetClass(next, 'V');
      SetEntry(next, 'V');
      std::memset(next->agr, 0, sizeof next->agr);
      next->agr[zq::kAgrPerson] = 3;
      next->agr[zq::kAgrNumber] = plural ? 1 : 0;
      if (OpensWithIndefiniteSubject(i)) verbFirst = next;
    }
    // vous between a modal of vous and its infinitive is the reflexive
    // (Vous devez vous authentifier: Вы должны аутентифицироваться).
    // The subject vous stands before the modal: Voulez vous continuer
    // without its hyphen is the question's inverted subject.
    bool vousSubject = false;
    if (TextIs(w, "vous") && IsInfinitive(next))
      for (int k = 1; k + 1 < i && !vousSubject; ++k)
        vousSubject = TextIs(words[k], "vous") || TextIs(words[k], "Vous");
    if (vousSubject && words[i - 1] != nullptr &&
        (words[i - 1]->cls == 'V' || words[i - 1]->cls == 'U') && words[i - 1]->agr[zq::kAgrPerson] == 2 &&
        IsCommandForm(words[i - 1])) {
      next->agr[zq::kAgrFlags] |= zq::kFlReflexive;
      SetClass(w, kDeleted);
      changed = true;
      continue;
    }
    if ((TextIs(w, "se") || TextIs(w, "s'")) && next->cls == 'V') {
      if (!ReadPronominalSense(next, true)) next->agr[zq::kAgrFlags] |= zq::kFlReflexive;
      SetClass(w, kDeleted);
      changed = true;
    } else if ((TextIs(w, "à"_w1252) || TextIs(w, "de") || TextIs(w, "d'")) && w->cls == 'P' &&
               (IsInfinitive(next) || ((TextIs(next, "se") || TextIs(next, "s'")) && IsInfinitive(after))) &&
               words[i - 1] != nullptr &&
               (words[i - 1]->cls == 'V' ||
                // a participle's infinitive as well (encouragés à acheter:
                // предлагается приобрести, not к купить)
                ((words[i - 1]->cls == 'E' || words[i - 1]->cls == 'A') && words[i - 1]->entry_cls == 'E' &&
                 TextIs(w, "à"_w1252)))) {
      SetClass(w, kDeleted);
      changed = true;
    } else if (TextIs(w, "afin") && (TextIs(next, "de") || TextIs(next, "d'")) && IsInfinitive(after)) {
      // "afin de" is the purpose as "pour" is (afin de continuer: чтобы
      // продолжить), not a noun чтобы that declines.
      const in_word* before = words[i - 1];
      const bool opens = before == nullptr || before->cls == '*' || before->cls == ',' || before->cls == '(';
      SetClass(words[i + 1], kDeleted);
      SetTranslation(w, opens ? "чтобы"_w1251 : ", чтобы"_w1251);
      SetClass(w, 'B');
      SetEntry(w, 'C');
      changed = true;
    } else if (TextIs(w, "pour") &&
               (IsInfinitive(next) || (TextIs(next, "pouvoir") && IsInfinitive(after)) ||
                // its object pronoun between (pour l'ouvrir: чтобы открыть его)
                ((TextIs(next, "le") || TextIs(next, "la") || TextIs(next, "les") || TextIs(next, "l'")) &&
                 IsInfinitive(after)))) {
      // "pour pouvoir" and an act is the purpose of that act: чтобы
      // использовать (not для мочь использовать).
      if (TextIs(next, "pouvoir")) SetClass(words[i + 1], kDeleted);
      // Russian sets the purpose off by a comma, unless it opens the clause.
      const in_word* before = words[i - 1];
      const bool opens = before == nullptr || before->cls == '*' || before->cls == ',' || before->cls == '(';
      SetTranslation(w, opens ? "чтобы"_w1251 : ", чтобы"_w1251);
      SetClass(w, 'C');
    } else if (w->cls == 'V' && w->tran != nullptr && std::strncmp(w->tran, "мочь"_w1251, 4) == 0 &&
               w->agr[zq::kAgrPerson] != 0 && TextIs(next, "pas") && IsInfinitive(after)) {
      // What cannot be done is one act: ne peut pas lire: не может прочитать.
      MarkOneAct(after);
    } else if (w->cls == 'V' && w->tran != nullptr && std::strncmp(w->tran, "мочь"_w1251, 4) == 0 &&
               w->agr[zq::kAgrPerson] != 0 &&
               (TextIs(next, "être"_w1252) ||
                ((TextIs(next, "pas") || TextIs(next, "plus")) && TextIs(after, "être"_w1252)))) {
      // pouvoir before a passive is the modal whose number and gender its
      // participle takes (ne peuvent pas être supprimés: не могут быть
      // удалены).
      SetClass(w, 'U');
    } else if (w->cls == 'V' && w->tran != nullptr && std::strstr(w->tran, "должен"_w1251) != nullptr &&
               w->agr[zq::kAgrPerson] != 0 &&
               ModalComplement(next, after, i + 3 < word_count ? words[i + 3] : nullptr)) {
      SetTranslation(w, "должен"_w1251);
      SetClass(w, 'U');
      // What must not or need not be done is forbidden, said with the
      // imperfective (Il ne faut pas le supprimer: Не нужно удалять его).
      if (TextIs(next, "pas") || TextIs(next, "jamais")) {
        in_word* act = IsInfinitive(after) ? after : (i + 3 < word_count ? words[i + 3] : nullptr);
        if (IsInfinitive(act)) Set(act, src::kNotPerfective);
      }
    }
  }
  fr_verb_first = verbFirst;
  if (changed) RebuildSentence();
  FrReadRelativePronouns();
}

// The third person of a few verbs of irregular present is spelt as a noun
// or a participle that the lexicon reads first (lit: кровать, produit:
// продукт, fait: сделанный), and the verb reading never reaches the word.
// After a subject, and before the object's determiner where the subject is
// a noun, it is the verb: Le programme lit le fichier: Программа читает
// файл; Il produit une erreur: Он создаёт ошибку. "Le produit" and "un
// fichier produit par" keep the noun and the participle.
bool CFrRuParser::FrReadIrregularPresent(int i) {
  struct Present {
    const char* form;
    const char* russian;
    unsigned governed;
    const char* link;  // a preposition the verb takes its object with
  };
  static const Present kForms[] = {
      {"lit", "читать;прочитать"_w1251, kCaseBitAccusative, nullptr},
      {"produit", "создавать;создать"_w1251, kCaseBitAccusative, nullptr},
      {"fait", "делать;сделать"_w1251, kCaseBitAccusative, nullptr},
      {"écrit"_w1252, "записывать;записать"_w1251, kCaseBitAccusative, nullptr},
      {"inclut", "включать;включить"_w1251, kCaseBitAccusative, nullptr},
      {"suit", "следовать"_w1251, kCaseBitDative, nullptr},
      {"conduit", "приводить;привести"_w1251, kCaseBitAccusative, "à"_w1252},
  };
  in_word* w = words[i];
  const Present* form = nullptr;
  for (const Present& f : kForms)
    if (TextIs(w, f.form)) form = &f;
  // A finite verb with its own translation is the lexicon's and stays.
  if (form == nullptr || i < 2 || (w->cls == 'V' && w->agr[zq::kAgrPerson] != 0 && TranOf(w)[0] != '\0'))
    return false;
  const in_word* before = words[i - 1];
  const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
  if (before == nullptr) return false;
  static constexpr const char* kPronouns[] = {"il", "elle", "on", "cela", "ceci", "ça"_w1252, "qui"};
  bool pronoun = false;
  for (const char* p : kPronouns) pronoun = pronoun || TextIs(before, p);
  if (!pronoun) {
    // A noun that opens its clause, with its determiner and adjectives.
    if (before->cls != 'N' && static_cast<unsigned char>(before->cls) != kCapital) return false;
    int k = i - 2;
    while (k > 0 && words[k] != nullptr && (words[k]->cls == 'T' || words[k]->cls == 'A')) --k;
    if (k > 0 && (words[k] == nullptr || std::strchr(",C", words[k]->cls) == nullptr)) return false;
    // Its object's determiner: a bare word after the noun may be a
    // participle's complement (un fichier produit automatiquement).
    static constexpr const char* kDeterminers[] = {"ce",  "cet", "cette", "ces",  "votre", "vos",   "son",
                                                   "sa",  "ses", "leur",  "leurs", "tous", "toutes", "plusieurs"};
    bool determiner = next != nullptr && (next->cls == 'T' || next->cls == 'H' ||
                                          (form->link != nullptr && TextIs(next, form->link)));
    for (const char* d : kDeterminers) determiner = determiner || TextIs(next, d);
    if (!determiner) return false;
  }
  SetTranslation(w, form->russian);
  SetClass(w, 'V');
  SetEntry(w, 'V');
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrCase] = static_cast<unsigned char>(form->governed);
  w->state = zq::kStateFixed;  // found now, though the lookup missed it
  return true;
}

// "requis" says that something is needed, which Russian says with
// требуется before it: Authentification requise: Требуется аутентификация
// (not Нуждавшаяся аутентификация); Une valeur est requise: Требуется
// значение. Before its noun or inside a phrase it stays the adjective.
bool CFrRuParser::FrReadRequired(int i) {
  in_word* w = words[i];
  if (!(TextIs(w, "requis") || TextIs(w, "requise") || TextIs(w, "requises"))) return false;
  const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
  if (after == nullptr || std::strchr("*.:;!)", after->cls) == nullptr) return false;
  int k = i - 1;
  in_word* copula = nullptr;
  if (TextIs(words[k], "est") || TextIs(words[k], "sont")) copula = words[k--];
  // Adjectives after the noun belong to its phrase.
  while (k > 1 && words[k] != nullptr && words[k]->cls == 'A') --k;
  in_word* noun = k >= 1 && words[k] != nullptr && words[k]->cls == 'N' ? words[k] : nullptr;
  // The noun's phrase: its determiner and adjectives before it. A longer
  // subject keeps its place, and требуется follows it.
  int start = k;
  while (start > 1 && words[start - 1] != nullptr && std::strchr("TA", words[start - 1]->cls) != nullptr) --start;
  const bool front = noun != nullptr && start == 1;
  if (!front && copula == nullptr) return false;
  const bool plural = (noun != nullptr && noun->agr[zq::kAgrNumber] == 1) || TextIs(w, "requises") ||
                      TextIs(copula, "sont");
  SetTranslation(w, "требоваться"_w1251);
  SetClass(w, 'V');
  SetEntry(w, 'V');
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrNumber] = plural ? 1 : 0;
  w->mark = 'w';
  if (copula != nullptr) SetClass(copula, kDeleted);
  if (front) {
    // The first word's capital was the text's, not its own: a phrase the
    // lexicon joined (Mot de passe) would keep it inside the sentence.
    in_word* first = words[start];
    const auto c = static_cast<unsigned char>(first->text[0]);
    if (isansiupper(c) && first->text[1] != '\0' && !isansiupper(static_cast<unsigned char>(first->text[1])))
      first->text[0] = static_cast<char>(toansilower(c));
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(start), static_cast<short>(i), 1);
  }
  return true;
}

// "qui" after a noun and before its verb, and "que" after a noun and before
// the subject of a clause, open a relative clause: который, to which the
// relations give the noun's gender and number and the case of its own
// clause (la page qui contient le texte: страница, которая содержит
// текст). Russian sets the clause off by commas: one before it, and one
// before the main verb where the clause ends on it (La page qui contient le
// texte est vide: Страница, которая содержит текст, пуста).
void CFrRuParser::FrReadRelativePronouns() {
  fr_clause_subject = nullptr;
  fr_clause_comma = nullptr;
  if (sentence_mark == '?') return;
  bool changed = false;
  int commaAt = -1;
  int subjectAt = -1;
  for (int k = 2; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    in_word* rel = words[k];
    const bool subject = TextIs(rel, "qui");
    if (!subject && !TextIs(rel, "que") && !TextIs(rel, "qu'")) continue;
    const in_word* before = words[k - 1];
    const bool comma = before != nullptr && before->cls == ',';
    const in_word* head = comma ? words[k - 2] : before;
    // An adjective after its noun closes the noun's phrase as well (la
    // largeur maximale que la fenêtre alloue).
    if (head != nullptr && head->cls == 'A' && !comma && k > 2 && words[k - 2] != nullptr && words[k - 2]->cls == 'N')
      head = words[k - 2];
    if (head == nullptr || (head->cls != 'N' && head->cls != '#')) continue;
    const in_word* after = words[k + 1];
    if (after == nullptr) continue;
    // "que" and a verb before its subject (la liste que contient le
    // fichier): the subject goes back in front of the verb, as Russian
    // says it (список, который содержит файл would have the list contain
    // it), when it agrees with the verb and closes the clause.
    if (!subject && after->cls == 'V' && after->agr[zq::kAgrPerson] == 3 && !IsInfinitive(after)) {
      const auto is = [this](int j, const char* classes) {
        const in_word* x = j < word_count && j < kParserArraySize ? words[j] : nullptr;
        return x != nullptr && x->cls != 0 && std::strchr(classes, x->cls) != nullptr;
      };
      const int from = k + 2;
      int e = from;
      if (is(e, "T")) ++e;
      while (is(e, "A")) ++e;
      const int noun = e;
      if (e > from && is(e, "N")) {
        ++e;
        while (is(e, "A")) ++e;
        const in_word* close = e < word_count ? words[e] : nullptr;
        const bool closes = close != nullptr && (std::strchr("*,;:.)", close->cls) != nullptr ||
                                                 (std::strchr("XYUV", close->cls) != nullptr && close->agr[zq::kAgrPerson] != 0));
        if (closes && (words[noun]->agr[zq::kAgrNumber] == 1) == (after->agr[zq::kAgrNumber] == 1)) {
          word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(from),
                                     static_cast<short>(e - from));
          after = words[k + 1];
        }
      }
    }
    if (subject ? std::strchr("VXYUKM", after->cls) == nullptr : std::strchr("RTNA", after->cls) == nullptr) continue;
    SetClass(rel, 'L');
    SetEntry(rel, 'L');
    SetTranslation(rel, comma ? "который"_w1251 : ", который"_w1251);
    // "que" is the object of its clause: которую, не которая.
    if (!subject) rel->agr[zq::kAgrCase] = kCaseBitAccusative;
    FrPairRelativeByNumber(k, head);
    changed = true;
    if (comma || commaAt >= 0) continue;
    // The clause: its subject after "que", its verb (an auxiliary or a
    // modal with what it leads), then its objects; a finite verb after
    // them is the main clause's.
    const auto at = [this](int j) { return j < word_count && j < kParserArraySize ? words[j] : nullptr; };
    const auto is = [](const in_word* w, const char* classes) {
      return w != nullptr && w->cls != 0 && std::strchr(classes, w->cls) != nullptr;
    };
    int j = k + 1;
    while (is(at(j), subject ? "KM" : "RTNAOKMD#")) ++j;
    const in_word* verb = at(j);
    if (!is(verb, "VXYU")) continue;
    ++j;
    if (is(verb, "XYU")) {
      while (is(at(j), "KD")) ++j;
      if (at(j) != nullptr && at(j)->cls == static_cast<char>("ъ"_c1251)) ++j;  // été
      if (is(at(j), "EeV")) ++j;
    }
    for (; at(j) != nullptr; ++j) {
      const in_word* w = at(j);
      if (is(w, "XYU") || (w->cls == 'V' && w->agr[zq::kAgrPerson] != 0)) {
        commaAt = j;
        // The clause ends before the main verb's negation (n'est pas).
        while (commaAt - 1 > k && (is(at(commaAt - 1), "K") || TextIs(at(commaAt - 1), "déjà"_w1252))) --commaAt;
        // The main clause's subject: the first noun of the sentence, with
        // only its article and adjectives before it (La taille du fichier
        // que ... est: the size, not the file).
        for (int n = 1; n < k && subjectAt < 0; ++n) {
          if (words[n] == nullptr) break;
          if (words[n]->cls == 'N') subjectAt = n;
          else if (!is(words[n], "TAO")) break;
        }
        break;
      }
      if (!is(w, "TNAOD#PK")) break;
    }
  }
  if (changed) RebuildSentence();
  // A participle after its noun with a complement of its own is a phrase
  // Russian sets off by commas as it does a relative clause (Le fichier créé
  // par le programme est vide: Файл, созданный программой, пуст).
  if (commaAt < 0) {
    const auto is = [](const in_word* w, const char* classes) {
      return w != nullptr && w->cls != 0 && std::strchr(classes, w->cls) != nullptr;
    };
    for (int k = 2; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
      // The complement may be an aim (pour and an infinitive) or an adverb
      // the lexicon holds whole (par défaut) as well.
      // Only in a label that names its noun, with no verb before it: after a
      // verb the noun is an object and the phrase stays as it is.
      const bool label = (is(words[k + 1], "BC") || EndsAtAdverb(k + 1)) && NamesItsNounFirst(k);
      const bool aim = label && (is(words[k + 1], "B") || TextIs(words[k + 1], "pour"));
      if (!is(words[k], "E") || !is(words[k - 1], "N") || !(is(words[k + 1], "P") || aim || (label && EndsAtAdverb(k + 1))))
        continue;
      if (DescribesTheLastNoun(k)) fr_second_noun_participle = words[k];
      int j = k + 1;
      while (j < word_count &&
             (is(words[j], "TNAOD#PK") || (aim && j == k + 1) || (aim && is(words[j], "V") && words[j]->agr[zq::kAgrPerson] == 0)))
        ++j;
      const in_word* end = j < word_count ? words[j] : nullptr;
      const bool predicate = is(end, "XYU") || (is(end, "V") && end->agr[zq::kAgrPerson] != 0);
      if (!predicate && !(end != nullptr && end->cls == '*')) break;
      if (predicate) {
        commaAt = j;
        while (commaAt - 1 > k && is(words[commaAt - 1], "K")) --commaAt;
        for (int n = 1; n < k && subjectAt < 0; ++n) {
          if (words[n]->cls == 'N') subjectAt = n;
          else if (!is(words[n], "TAO")) break;
        }
      }
      FrInsert(k, ',', ",");
      if (commaAt > 0) ++commaAt;
      if (subjectAt >= k) ++subjectAt;
      RebuildSentence();
      break;
    }
  }
  // A present participle's phrase after the subject is set off the same way
  // and its noun, not the participle's object, gives the main verb its
  // gender (Le dossier contenant le fichier est supprimé: Папка, содержащая
  // файл, удалена).
  if (commaAt < 0) {
    const auto is = [](const in_word* w, const char* classes) {
      return w != nullptr && w->cls != 0 && std::strchr(classes, w->cls) != nullptr;
    };
    int n = 1;
    while (n < word_count && n < kParserArraySize && is(words[n], "TA")) ++n;
    // The subject's genitives come before the participle (Les noms de
    // dossiers commençant par un point sont masqués).
    int g = n + 1;
    while (g + 1 < word_count && g + 1 < kParserArraySize &&
           (IsPrepositionDe(words[g]) || (is(words[g], "T") && (TextIs(words[g], "des") || TextIs(words[g], "du")))) &&
           (is(words[g + 1], "N") || (is(words[g + 1], "T") && g + 2 < word_count && is(words[g + 2], "N"))))
      g += is(words[g + 1], "T") ? 3 : 2;
    if (g + 1 < word_count && g + 1 < kParserArraySize && is(words[n], "N") && is(words[g], "G")) {
      int j = g + 1;
      while (j < word_count && j < kParserArraySize && is(words[j], "TANPH#D")) ++j;
      const in_word* end = j < word_count && j < kParserArraySize ? words[j] : nullptr;
      while (j - 1 > g && is(words[j - 1], "K")) --j;
      if (j > g + 1 && (is(end, "XYU") || (is(end, "V") && end->agr[zq::kAgrPerson] != 0))) {
        commaAt = j;
        subjectAt = n;
      }
    }
  }
  in_word* comma = commaAt > 0 ? FrInsert(commaAt, ',', ",") : nullptr;
  if (comma != nullptr) {
    RebuildSentence();
    if (subjectAt > 0) {
      fr_clause_subject = words[subjectAt];
      fr_clause_comma = comma;
    }
  }
}

// Whether the sentence opens with "un", "une" or "des" and the noun it names,
// which run up to the word at pos.
bool CFrRuParser::OpensWithIndefiniteSubject(int pos) const {
  if (pos < 3 || !(TextIs(FrAt(1), "un") || TextIs(FrAt(1), "une") || TextIs(FrAt(1), "des")) || FrAt(2) == nullptr || words[2]->cls != 'N')
    return false;
  for (int k = 3; k < pos; ++k) {
    const in_word* w = FrAt(k);
    if (w == nullptr) return false;
    const bool de = TextIs(w, "de") || TextIs(w, "d'") || TextIs(w, "du") || TextIs(w, "des");
    if (!de && std::strchr("NA#T/", w->cls) == nullptr && w->cls != kDeleted) return false;
  }
  return true;
}

// What "Voir" points to when it refers the reader elsewhere: a place of the
// text (ci-dessous, la section 3, la page de manuel) or "aussi".
bool CFrRuParser::IsReferenceTarget(const in_word* next, const in_word* after) {
  static const char* const kNext[] = {"ci-dessous", "ci-dessus", "aussi", "également"_w1252};
  static constexpr const char* kPlaces[] = {"section", "chapitre", "page",   "manuel",  "documentation", "man",
                                            "annexe",  "paragraphe", "figure", "tableau", "rubrique", "exemple"};
  for (const char* t : kNext)
    if (TextIs(next, t)) return true;
  // The place itself, or its plural (Voyez les exemples ci-dessous).
  const auto place = [](const in_word* w, const char* t) {
    if (TextIs(w, t)) return true;
    const std::size_t n = std::strlen(t);
    return w != nullptr && TextLength(w) == n + 1 && zq::AsciiEqualNoCase(w->text, t, n) && w->text[n] == 's';
  };
  for (const char* t : kPlaces)
    if (place(next, t) || (next != nullptr && next->cls == 'T' && place(after, t))) return true;
  return false;
}

// The polite command's ending -ez.
bool CFrRuParser::IsCommandForm(const in_word* verb) {
  const std::size_t n = TextLength(verb);
  return n >= 4 && verb->text[n - 2] == 'e' && verb->text[n - 1] == 'z';
}

// A pronominal verb whose Russian is a verb of its own, not the -ся form of
// the plain verb's (se produire: произойти, not создаться); true when the
// verb took that sense.
bool CFrRuParser::ReadPronominalSense(in_word* verb, bool present) {
  std::string_view text(verb->text, TextLength(verb));
  if (!text.starts_with("produi")) return false;
  SetTranslation(verb, present ? "происходить"_w1251 : "произойти"_w1251);
  return true;
}

// A question that puts its subject pronoun after the verb reads in Russian
// in the order of a statement, its question mark alone asking: "Voulez-vous
// continuer ?" is Вы хотите продолжить?, not an imperative with an object
// (Захотите вас). Where a noun before the verb is the subject ("Cette
// information est-elle correcte ?") the pronoun only repeats it and goes.
bool CFrRuParser::FrUninvertQuestion() {
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* verb = words[i];
    if (verb == nullptr || std::strchr("VUXY", verb->cls) == nullptr || verb->agr[zq::kAgrPerson] == 0) continue;
    int j = i + 1;
    in_word* hyphen = nullptr;
    in_word* euphonicT = nullptr;  // existe-t-il
    if (words[j] != nullptr && words[j]->cls == '-' && j + 1 < word_count) hyphen = words[j++];
    if (hyphen != nullptr && TextIs(words[j], "t") && j + 2 < word_count && words[j + 1] != nullptr &&
        words[j + 1]->cls == '-') {
      if (TextIs(verb, "a")) continue;  // "a-t-il" has a rule of its own in table 1
      euphonicT = words[j];
      j += 2;
    }
    in_word* pronoun = words[j];
    if (!IsInvertedSubject(pronoun)) continue;
    if (hyphen != nullptr) SetClass(hyphen, kDeleted);
    if (euphonicT != nullptr) {
      SetClass(euphonicT, kDeleted);
      SetClass(words[j - 1], kDeleted);
    }
    const in_word* before = words[i - 1];
    // A question word that opens the sentence keeps its place before the
    // subject: Où voulez-vous enregistrer ?: Где вы хотите сохранить?
    const in_word* head = i >= 2 ? words[i - 2] : nullptr;
    const bool asks = before != nullptr && (head == nullptr || head->cls == '*') &&
                      (TextIs(before, "où"_w1252) || TextIs(before, "comment") || TextIs(before, "quand") ||
                       TextIs(before, "pourquoi") || TextIs(before, "que") || TextIs(before, "qu'"));
    const bool opens = before == nullptr || before->cls == '*' || before->cls == ',' || before->cls == '(' ||
                       before->cls == ':' || before->cls == ';' || asks;
    // "Existe-t-il un fichier ?": an impersonal il, the noun after it the subject.
    const in_word* after = j + 1 < word_count ? words[j + 1] : nullptr;
    const bool impersonal = TextIs(pronoun, "il") && after != nullptr && after->cls == 'T';
    if (opens && !impersonal) {
      SetClass(pronoun, 'R');
      SetEntry(pronoun, 'R');
      ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(j));
    } else {
      SetClass(pronoun, kDeleted);
    }
    changed = true;
    break;  // one inverted verb a question
  }
  return changed;
}

namespace {

// Whether an adjective's number and gender can be a noun's: a byte the
// lookup left open (0 gender, 2 number) fits either.
// The lookup leaves a participle read as an adjective without its number:
// the French plural ending tells it.
bool AgreesWith(const in_word* a, const in_word* n) {
  const std::size_t len = TextLength(a);
  const bool pluralText = len > 1 && (a->text[len - 1] == 's' || a->text[len - 1] == 'x');
  const unsigned char an = pluralText ? 1 : a->agr[zq::kAgrNumber], nn = n->agr[zq::kAgrNumber];
  if (an != nn && an != 2 && nn != 2) return false;
  // A masculine that ends in a bare -e (valide, vide) is the feminine too.
  const std::size_t stem = pluralText ? len - 1 : len;
  const bool bothGenders = stem > 2 && a->text[stem - 1] == 'e' &&
                           static_cast<unsigned char>(a->text[stem - 2]) != "é"_c1252 &&
                           a->agr[zq::kAgrGender] == 1;
  const unsigned char ag = bothGenders ? 0 : a->agr[zq::kAgrGender], ng = n->agr[zq::kAgrGender];
  return ag == 0 || ng == 0 || ag == 3 || ng == 3 || ag == ng;
}

// Adjectives that judge a value or name as right, wrong or unknown: after
// "N1 de N2" they judge N1, the thing the message is about (Nom du fichier
// invalide: Недопустимое имя файла, not Имя недопустимого файла).
bool JudgesTheWhole(const in_word* a) {
  static constexpr const char* kStems[] = {"invalide", "valide", "incorrect", "correct", "inconnu", "erron"_w1252,
                                           "inattendu", "manquant", "introuvable", "valable", "inexistant"};
  for (const char* stem : kStems)
    if (zq::AsciiEqualNoCase(a->text, stem, std::strlen(stem))) return true;
  return false;
}

}  // namespace

// "sur" after a noun of what is told or known is what it is about, о and
// the prepositional (Informations sur le fichier: Информация о файле,
// Détails sur l'erreur: Подробности об ошибке, En savoir plus sur les
// options: Подробнее о параметрах), not на, where a thing lies.
void CFrRuParser::FrReadAboutSur() {
  static constexpr const char* kTold[] = {
      "information", "détail"_w1252, "renseignement", "question", "statistique", "rapport", "commentaire",
      "remarque", "article", "documentation", "conseil", "astuce", "explication", "précision"_w1252,
      "résumé"_w1252, "avis", "opinion"};
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "sur") || words[i + 1] == nullptr ||
        words[i + 1]->cls == 0 || std::strchr("TNA#", words[i + 1]->cls) == nullptr)
      continue;
    int k = i - 1;
    while (k > 1 && words[k] != nullptr && words[k]->cls == 'A') --k;
    const in_word* head = words[k];
    if (head == nullptr) continue;
    // "en savoir plus", looked up whole (подробнее), or in its words, and
    bool told = (TextIs(head, "plus") && k > 1 && words[k - 1] != nullptr && TextIs(words[k - 1], "savoir")) ||
                (head->cls == 'D' && (std::string_view(TranOf(head)).starts_with("подробн"_v1251) ||
                                      // so is "pour plus de détails" (для получения дополнительной информации).
                                      std::string_view(TranOf(head)).ends_with("информации"_v1251)));
    if (head->cls == 'N')
      for (const char* stem : kTold)
        told = told || (MayMatchFirst(static_cast<unsigned char>(head->text[0]), static_cast<unsigned char>(stem[0])) &&
                        zq::AsciiEqualNoCase(head->text, stem, std::strlen(stem)));
    if (!told) continue;
    SetTranslation(w, "о"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitPrepositional;
    w->mark = 'w';  // settled: the group agreement keeps it
  }
}

// "sur" after a verb or noun whose Russian aims at its object is на and
// the accusative (La valeur influe sur la taille: Значение влияет на
// размер, un pointeur sur un entier: указатель на целое, répondre sur le
// message: ответить на сообщение), not the prepositional of where a thing
// lies.
void CFrRuParser::FrReadSurOnto() {
  static constexpr std::string_view kAiming[] = {
      "влия"_v1251,  "повлия"_v1251,  "указыв"_v1251,  "указать"_v1251,  "ответ"_v1251,  "отвеч"_v1251,
      "действовать"_v1251, "воздейств"_v1251, "реагир"_v1251, "отреагир"_v1251, "ссыла"_v1251, "сослат"_v1251,
      "полага"_v1251, "положиться"_v1251, "опира"_v1251, "опереться"_v1251};
  // The nouns among them: an action on a file is над it, not на.
  static constexpr std::string_view kAimingNouns[] = {"влияни"_v1251, "указател"_v1251};
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "sur") || words[i + 1] == nullptr ||
        words[i + 1]->cls == 0 || std::strchr("TNA#", words[i + 1]->cls) == nullptr)
      continue;
    int k = i - 1;
    while (k > 1 && words[k] != nullptr && (words[k]->cls == 'D' || words[k]->cls == 'K')) --k;
    const in_word* head = words[k];
    if (head == nullptr || head->cls == 0 || std::strchr("VEN", head->cls) == nullptr) continue;
    const std::string_view tran(TranOf(head));
    bool aiming = false;
    if (head->cls == 'N')
      for (std::string_view stem : kAimingNouns) aiming = aiming || tran.starts_with(stem);
    else
      for (std::string_view stem : kAiming) aiming = aiming || tran.starts_with(stem);
    if (!aiming) continue;
    SetTranslation(w, "на"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    w->mark = 'w';  // settled: the group agreement keeps it
  }
}

// "par" and a bare unit of time after what is counted is a rate, в and the
// accusative (Images par seconde: Изображения в секунду, deux fois par jour:
// два раза в день), not the instrumental of the agent.
void CFrRuParser::FrReadRatePar() {
  static constexpr const char* kUnits[] = {"seconde", "minute", "heure", "jour", "semaine", "mois", "an", "année"_w1252};
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* unit = words[i + 1];
    const in_word* before = words[i - 1];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "par") || unit == nullptr ||
        unit->cls != 'N' || before == nullptr || before->cls == 0 || std::strchr("N#", before->cls) == nullptr)
      continue;
    bool time = false;
    for (const char* u : kUnits) time = time || TextIs(unit, u);
    if (!time) continue;
    SetTranslation(w, "в"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    w->mark = 'w';  // settled: the group agreement keeps it
  }
}

// Verbs whose Russian takes what "de" gives them with от or из: зависеть
// and отличаться от (dépend de la base: зависит от базы), защищать от,
// отказаться от, удалить из (Enlever de la liste: Удалить из списка); and
// выйти takes the place one leaves with из (quitter daisy-player: выйти из
// daisy-player). A range of two numbers "entre N et M" is от N до M
// (Choisissez un nombre entre 1 et 9: от 1 до 9). True when one changed.
bool CFrRuParser::FrGovernFromVerb() {
  static constexpr struct {
    std::string_view stem;  // the start of the Russian verb
    const char* preposition;
  } kVerbs[] = {{"завис"_v1251, "от"_w1251},  {"отлича"_v1251, "от"_w1251}, {"отличить"_v1251, "от"_w1251},
                {"защищ"_v1251, "от"_w1251},  {"защит"_v1251, "от"_w1251},  {"избав"_v1251, "от"_w1251},
                {"отказ"_v1251, "от"_w1251},  {"удал"_v1251, "из"_w1251},   {"убрать"_v1251, "из"_w1251},
                {"убира"_v1251, "из"_w1251},  {"исключ"_v1251, "из"_w1251}, {"извле"_v1251, "из"_w1251}};
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    if (w == nullptr || next == nullptr || words[i + 2] == nullptr) continue;
    // entre N et M: от N до M.
    // Where a value stays or lies keeps между (restera entre 0 et 180:
    // будет оставаться между 0 и 180).
    const std::string_view lies(TranOf(words[i - 1]));
    const bool stays = words[i - 1] != nullptr && (words[i - 1]->cls == 'X' || lies.starts_with("остава"_v1251) ||
                                                   lies.starts_with("остаться"_v1251) || lies.starts_with("наход"_v1251));
    if (!stays && w->cls == 'P' && w->mark != 'w' && TextIs(w, "entre") && i + 3 < word_count && words[i + 3] != nullptr &&
        std::strchr("#H", next->cls) != nullptr && TextIs(words[i + 2], "et") &&
        std::strchr("#H", words[i + 3]->cls) != nullptr) {
      in_word* et = words[i + 2];
      SetTranslation(w, "от"_w1251);
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      w->mark = 'w';
      SetClass(et, 'P');
      SetEntry(et, 'P');
      SetTranslation(et, "до"_w1251);
      et->agr[zq::kAgrCase] = kCaseBitGenitive;
      et->mark = 'w';
      changed = true;
      continue;
    }
    if (w->cls != 'V' && w->cls != 'E' && w->cls != 'G') continue;
    const std::string_view tran(TranOf(w));
    if (tran.empty()) continue;
    // выйти and the place left, with nothing between.
    if ((tran.starts_with("выйти"_v1251) || tran.starts_with("выход"_v1251)) && next->cls != 0 &&
        std::strchr("TN?", next->cls) != nullptr) {
      if (in_word* from = FrInsert(i + 1, 'P', "из"_w1251)) {
        SetEntry(from, 'P');
        from->agr[zq::kAgrCase] = kCaseBitGenitive;
        from->mark = 'w';
        ++i;
        changed = true;
      }
      continue;
    }
    // The "de" right after the verb, past a negation's pas.
    int k = i + 1;
    if (words[k]->cls == 'K' && k + 2 < word_count) ++k;
    in_word* de = words[k];
    if (de == nullptr || de->cls != 'P' || de->mark == 'w' ||
        !(TextIs(de, "de") || TextIs(de, "d'") || TextIs(de, "du") || TextIs(de, "des")) || words[k + 1] == nullptr ||
        std::strchr("TNA?#", words[k + 1]->cls) == nullptr)
      continue;
    // A thing is taken off a surface с it (supprimés du disque: удалённые
    // с диска).
    int h = k + 1;
    while (h < word_count && h < k + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
    const bool surface = h < word_count && StemIn(words[h], {"disque", "serveur", "bureau", "écran"_v1252, "carte",
                                                             "clé"_v1252, "support", "site", "partition", "téléphone"_v1252,
                                                             "périphérique"_v1252});
    for (const auto& v : kVerbs)
      if (tran.starts_with(v.stem)) {
        const bool out = std::strcmp(v.preposition, "из"_w1251) == 0;
        SetTranslation(de, surface && out ? "с"_w1251 : v.preposition);
        de->agr[zq::kAgrCase] = kCaseBitGenitive;
        de->mark = 'w';  // settled: the group agreement keeps it
        changed = true;
        // The object after the place (supprimer de la liste le fichier:
        // удалить из списка файл) is the verb's, not the place's genitive:
        // a silent preposition gives it the accusative.
        int o = h + 1;
        while (o < word_count && o < h + 3 && words[o] != nullptr && words[o]->cls == 'A') ++o;
        if (out && h < word_count && words[h] != nullptr && words[h]->cls == 'N' && o + 1 < word_count &&
            words[o] != nullptr && words[o]->cls == 'T' && words[o + 1] != nullptr &&
            std::strchr("NA", words[o + 1]->cls) != nullptr)
          if (in_word* object = FrInsert(o, 'P', "")) {
            SetEntry(object, 'P');
            object->agr[zq::kAgrCase] = kCaseBitAccusative;
            object->mark = 'w';
          }
        break;
      }
  }
  return changed;
}

// An "à" that no reading took before an infinitive says what the thing is
// for or what is to be done with it, which Russian says without к (Nombre
// de décimales à afficher: not к отображать); an empty preposition keeps
// the words in their place.
void CFrRuParser::FrSilenceAToInfinitive() {
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "à"_w1252)) continue;
    int k = i + 1;
    if (TextIs(words[k], "ne") && k + 2 < word_count && TextIs(words[k + 1], "pas")) k += 2;
    if (!IsInfinitive(words[k])) continue;
    SetTranslation(w, "");
    w->mark = 'w';
  }
}

// By how much a verb of change changes a thing is на and the accusative
// (Augmenter la taille de 10 pixels: Увеличить размер на 10 пикселей,
// décalé de ce nombre de pixels: смещённый на это количество пикселей;
// Faire pivoter l'image de 90 degrés: Повернуть изображение на 90
// градусов), as is what one divides or multiplies by (Diviser par deux:
// Разделить на два); what differs from a thing differs от it (différent
// de zéro: отличный от нуля). A count with no unit after it may be the
// object's own (la taille de 2 fichiers) and keeps the genitive.
void CFrRuParser::FrReadChangeBy() {
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    in_word* before = words[i - 1];
    if (w == nullptr || next == nullptr || before == nullptr || w->cls != 'P' || w->mark == 'w') continue;
    const bool de = TextIs(w, "de") || TextIs(w, "d'") || TextIs(w, "du") || TextIs(w, "des");
    const bool par = TextIs(w, "par");
    if (!de && !par) continue;
    const auto settle = [w](const char* preposition, unsigned char case_bit) {
      SetTranslation(w, preposition);
      w->agr[zq::kAgrCase] = case_bit;
      w->mark = 'w';  // settled: the group agreement keeps it
    };
    if (de && before->cls == 'A' &&
        ((StemIs(before, "différent"_v1252) && TextLength(before) <= 11) ||
         (StemIs(before, "distinct") && TextLength(before) <= 10))) {
      SetTranslation(before, "отличный"_w1251);
      settle("от"_w1251, kCaseBitGenitive);
      continue;
    }
    // The verb, past its object and an adverb (décalé horizontalement de).
    int k = i - 1;
    while (k > 1 && k > i - 6 && words[k] != nullptr && words[k]->cls != 0 &&
           std::strchr("TNAD#H", words[k]->cls) != nullptr)
      --k;
    in_word* verb = words[k];
    if (verb == nullptr || std::strchr("VEGg", verb->cls) == nullptr) continue;
    if (par) {
      if (next->cls == 0 || std::strchr("NT#HMAI", next->cls) == nullptr) continue;
      if (StemIn(verb, {"divis", "multipli"})) {
        if (StemIs(verb, "multipli") && !std::string_view(TranOf(verb)).starts_with("умнож"_v1251))
          SetTranslation(verb, "умножать;умножить"_w1251);
        settle("на"_w1251, kCaseBitAccusative);
      }
      continue;
    }
    if (!StemIn(verb, {"augment", "diminu", "rédui"_v1252, "réduir"_v1252, "décal"_v1252, "déplac"_v1252,
                       "agrandi", "rétréci"_v1252, "incrément"_v1252, "décrément"_v1252, "pivot", "tourn",
                       "décale"_v1252, "avanc", "recul", "dépass"_v1252, "inclin", "rogn", "étend"_v1252}))
      continue;
    // How much: a number and its unit, or this number of them.
    bool amount = false;
    if ((next->cls == '#' || next->cls == 'H') && i + 2 < word_count && words[i + 2] != nullptr) {
      const in_word* unit = words[i + 2];
      amount = unit->cls == '%' || TextIs(unit, "%") ||
               StemIn(unit, {"pixel", "px", "degré"_v1252, "point", "unité"_v1252, "niveau", "cran", "pour"});
    } else if (StemIn(next, {"ce", "cette"}) && TextLength(next) <= 5 && i + 2 < word_count && words[i + 2] != nullptr) {
      amount = StemIn(words[i + 2], {"nombre", "valeur", "quantité"_v1252, "montant"});
    }
    if (amount) settle("на"_w1251, kCaseBitAccusative);
  }
}

// A few nouns take what follows "de" with another preposition than the
// genitive: a request for an act на and the accusative (Demande de
// confirmation: Запрос на подтверждение, la requête de suppression: запрос
// на удаление), rights on a thing as well (les permissions des fichiers:
// права на файлы), while a person's rights stay his (les droits de
// l'administrateur: права администратора); information is о what it tells
// of (les informations de l'image: информация об изображении). True when
// one took it.
bool CFrRuParser::FrGovernNaAfterNoun() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* head = words[i];
    in_word* de = words[i + 1];
    if (head == nullptr || de == nullptr || head->cls != 'N' || head->mark == 'w' || words[i + 2] == nullptr)
      continue;
    const std::string_view tran(TranOf(head));
    const bool request = tran.starts_with("запрос"_v1251);
    const bool rights = tran.starts_with("прав"_v1251) && (StemIn(head, {"droits", "permission"}));
    const bool about = StemIn(head, {"information", "renseignement"});
    if (!request && !rights && !about) continue;
    const bool plain = de->cls == 'P' && de->mark != 'w' && (TextIs(de, "de") || TextIs(de, "d'") || TextIs(de, "du"));
    const bool article = de->cls == 'T' && (TextIs(de, "des") || TextIs(de, "du"));
    if (!plain && !article) continue;
    int h = i + 2;
    while (h < word_count && h < i + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
    const in_word* what = h < word_count ? words[h] : nullptr;
    if (what == nullptr || what->cls != 'N') continue;
    const std::string_view text(what->text, TextLength(what));
    if (request && !(text.ends_with("tion") || text.ends_with("ment") || text.ends_with("sion") ||
                     text.ends_with("ture") || text.ends_with("age")))
      continue;
    if (rights && !StemIn(what, {"fichier", "dossier", "répertoire"_v1252, "objet", "ressource", "document",
                                 "périphérique"_v1252, "calendrier", "répertoire"_v1252}))
      continue;
    // Credentials are a thing of their own (informations d'identification).
    if (about && StemIn(what, {"identification", "identifiant"})) continue;
    const char* preposition = about ? "о"_w1251 : "на"_w1251;
    const unsigned char case_bit = about ? kCaseBitPrepositional : kCaseBitAccusative;
    if (plain) {
      SetTranslation(de, preposition);
      de->agr[zq::kAgrCase] = case_bit;
      de->mark = 'w';  // settled: the group agreement keeps it
      changed = true;
    } else if (in_word* on = FrInsert(i + 1, 'P', preposition)) {
      // The article holds "de": the preposition goes before it.
      SetEntry(on, 'P');
      on->agr[zq::kAgrCase] = case_bit;
      on->mark = 'w';
      ++i;
      changed = true;
    }
  }
  return changed;
}

// Управление and обмен govern what they manage or exchange in the
// instrumental, as their verbs do (Gestion de l'alimentation: Управление
// питанием, Échange de données: Обмен данными), not in the genitive that
// "de" gives other nouns. True when one took it.
bool CFrRuParser::FrGovernInstrumental() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* head = words[i];
    in_word* de = words[i + 1];
    if (head == nullptr || de == nullptr || head->cls != 'N' || head->mark == 'w' || words[i + 2] == nullptr)
      continue;
    const std::string_view tran(TranOf(head));
    if (!tran.starts_with("управлени"_v1251) && !tran.starts_with("обмен"_v1251)) continue;
    if (de->cls == 'P' && de->mark != 'w' && (TextIs(de, "de") || TextIs(de, "d'") || TextIs(de, "du")) &&
        std::strchr("TNA", words[i + 2]->cls) != nullptr) {
      SetTranslation(de, "");
      de->agr[zq::kAgrCase] = kCaseBitInstrumental;
      de->mark = 'w';  // settled: the group agreement keeps it
      changed = true;
    } else if (de->cls == 'T' && (TextIs(de, "des") || TextIs(de, "du")) && words[i + 2]->cls == 'N') {
      // The article holds "de": a silent preposition governs the noun.
      if (in_word* with = FrInsert(i + 1, 'P', "")) {
        SetEntry(with, 'P');
        with->agr[zq::kAgrCase] = kCaseBitInstrumental;
        with->mark = 'w';
        ++i;
        changed = true;
      }
    }
  }
  return changed;
}

// Russian verbs whose object is not in the accusative the French verb's
// entry gives them: управлять and делиться take what they manage or share
// in the instrumental (Gérer les comptes: Управлять учётными записями),
// подчиняться and соответствовать whom they obey or fit in the dative
// (Obéir aux règles: Подчиняться правилам), and связаться a person with с
// (Contactez l'administrateur: Свяжитесь с администратором). An "à" right
// after such a verb is the French way of the same object and goes silent.
bool CFrRuParser::FrGovernVerbObject() {
  struct Government {
    std::string_view stem;  // the start of the Russian verb
    unsigned char case_bit;
    const char* preposition;  // put before a direct object, or nullptr
    bool reflexive = false;   // only the reflexive verb (se limiter à: ограничиваться)
  };
  static constexpr Government kVerbs[] = {
      {"управля"_v1251, kCaseBitInstrumental, nullptr}, {"управиться"_v1251, kCaseBitInstrumental, nullptr},
      {"поделиться"_v1251, kCaseBitInstrumental, nullptr}, {"делиться"_v1251, kCaseBitInstrumental, nullptr},
      {"ограничиваться"_v1251, kCaseBitInstrumental, nullptr}, {"ограничиться"_v1251, kCaseBitInstrumental, nullptr},
      {"ограничивать"_v1251, kCaseBitInstrumental, nullptr, true},
      {"подчиня"_v1251, kCaseBitDative, nullptr}, {"подчиниться"_v1251, kCaseBitDative, nullptr},
      {"повиноваться"_v1251, kCaseBitDative, nullptr}, {"соответствовать"_v1251, kCaseBitDative, nullptr},
      {"связаться"_v1251, kCaseBitInstrumental, "с"_w1251}, {"связываться"_v1251, kCaseBitInstrumental, "с"_w1251},
  };
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* verb = words[i];
    if (verb == nullptr || verb->cls != 'V') continue;
    // changer de and a bare noun names the thing that takes the place of
    // the one before: the plain object (Changer de mode: Изменить режим,
    // not режима).
    if (zq::AsciiEqualNoCase(verb->text, "chang", 5) && i + 2 < word_count && words[i + 2] != nullptr &&
        words[i + 1]->cls == 'P' && words[i + 1]->mark != 'w' &&
        (TextIs(words[i + 1], "de") || TextIs(words[i + 1], "d'")) && words[i + 2]->cls == 'N') {
      SetTranslation(words[i + 1], "");
      words[i + 1]->agr[zq::kAgrCase] = kCaseBitAccusative;
      words[i + 1]->mark = 'w';
      changed = true;
      continue;
    }
    // Fitting to a measure is по and the dative (Ajuster à la largeur:
    // Подогнать по ширине), not к.
    // The object may stand between (Ajuster l'image à la taille).
    if (zq::AsciiEqualNoCase(verb->text, "ajust", 5) || zq::AsciiEqualNoCase(verb->text, "adapt", 5)) {
      int k = i + 1;
      while (k < i + 4 && k + 1 < word_count && words[k] != nullptr && std::strchr("TNA", words[k]->cls) != nullptr) ++k;
      in_word* to = k + 1 < word_count ? words[k] : nullptr;
      const in_word* measure = to != nullptr ? words[k + 1] : nullptr;
      if (measure != nullptr && measure->cls == 'T' && k + 2 < word_count) measure = words[k + 2];
      if (to != nullptr && measure != nullptr && to->cls == 'P' && to->mark != 'w' &&
          (TextIs(to, "à"_w1252) || TextIs(to, "au")) && measure->cls == 'N' &&
          (zq::AsciiEqualNoCase(measure->text, "largeur", 7) || zq::AsciiEqualNoCase(measure->text, "hauteur", 7) ||
           zq::AsciiEqualNoCase(measure->text, "taille", 6))) {
        SetTranslation(to, "по"_w1251);
        to->agr[zq::kAgrCase] = kCaseBitDative;
        to->mark = 'w';
        changed = true;
        continue;
      }
    }
    // répondre à: on what one answers, на and the accusative (Répondez à
    // la question: Ответьте на вопрос); a demand it meets takes the dative
    // with nothing before it (répond aux exigences: отвечает требованиям).
    // A negation's pas may stand between (ne répond pas aux requêtes).
    const int to = i + 2 < word_count && words[i + 1]->cls == 'K' ? i + 2 : i + 1;
    if (zq::AsciiEqualNoCase(verb->text, "répond"_w1252, 6) && to + 1 < word_count && words[to] != nullptr &&
        words[to]->cls == 'P' && words[to]->mark != 'w' &&
        (TextIs(words[to], "à"_w1252) || TextIs(words[to], "au") || TextIs(words[to], "aux"))) {
      const in_word* what = words[to + 1];
      if (what != nullptr && (what->cls == 'T' || what->cls == 'A') && to + 2 < word_count) what = words[to + 2];
      if (what != nullptr && what->cls == 'N') {
        const bool demand = zq::AsciiEqualNoCase(what->text, "exigence", 8) ||
                            zq::AsciiEqualNoCase(what->text, "besoin", 6) ||
                            zq::AsciiEqualNoCase(what->text, "critère"_w1252, 6) ||
                            zq::AsciiEqualNoCase(what->text, "attente", 7);
        SetTranslation(words[to], demand ? "" : "на"_w1251);
        words[to]->agr[zq::kAgrCase] = demand ? kCaseBitDative : kCaseBitAccusative;
        words[to]->mark = 'w';
        changed = true;
        continue;
      }
    }
    const std::string_view tran(TranOf(verb));
    if (tran.empty()) continue;
    const Government* found = nullptr;
    for (const Government& g : kVerbs)
      if (g.stem[0] == tran[0] && tran.starts_with(g.stem) &&
          (!g.reflexive || (verb->agr[zq::kAgrFlags] & zq::kFlReflexive) != 0)) {
        found = &g;
        break;
      }
    if (found == nullptr) continue;
    in_word* next = words[i + 1];
    if (next == nullptr) continue;
    if (next->cls == 'P' && next->mark != 'w' && (TextIs(next, "à"_w1252) || TextIs(next, "au") || TextIs(next, "aux")) &&
        i + 2 < word_count && words[i + 2] != nullptr && std::strchr("TNAMR", words[i + 2]->cls) != nullptr) {
      SetTranslation(next, found->preposition != nullptr ? found->preposition : "");
      next->agr[zq::kAgrCase] = found->case_bit;
      next->mark = 'w';  // settled: the group agreement keeps it
      changed = true;
      continue;
    }
    if (std::strchr("TNAR", next->cls) == nullptr) continue;
    // A verb in -ся has no object for the relations to give a case to
    // (Поделиться файлом): a silent preposition governs it instead.
    const std::string_view first = tran.substr(0, tran.find(';'));
    const bool own_object = found->preposition == nullptr && !first.ends_with("ся"_v1251);
    if (own_object) {
      changed = changed || verb->agr[zq::kAgrCase] != found->case_bit;
      verb->agr[zq::kAgrCase] = found->case_bit;
    } else if (in_word* with = FrInsert(i + 1, 'P', found->preposition != nullptr ? found->preposition : "")) {
      SetEntry(with, 'P');
      with->agr[zq::kAgrCase] = found->case_bit;
      with->mark = 'w';
      ++i;
      changed = true;
    }
  }
  return changed;
}

// faire partie de says what a thing belongs to, входить в and the
// accusative (Ce fichier fait partie du projet: Этот файл входит в проект),
// in whichever form of faire; "fait" alone reads as the participle
// сделанный and "partie" as a part of it.
void CFrRuParser::FrReadBelongsTo() {
  struct Form {
    const char* text;
    unsigned char person;  // 0: the infinitive
    unsigned char number;
  };
  static constexpr Form kForms[] = {{"fait", 3, 0},  {"font", 3, 1}, {"faites", 2, 1},
                                    {"faisons", 1, 1}, {"faire", 0, 0}};
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* verb = words[i];
    in_word* part = words[i + 1];
    in_word* of = words[i + 2];
    if (verb == nullptr || part == nullptr || of == nullptr || words[i + 3] == nullptr || verb->text[0] != 'f' ||
        !TextIs(part, "partie") || (of->cls != 'P' && !(of->cls == 'T' && TextIs(of, "des"))) ||
        !(TextIs(of, "de") || TextIs(of, "d'") || TextIs(of, "du") || TextIs(of, "des")))
      continue;
    const Form* found = nullptr;
    for (const Form& f : kForms)
      if (TextIs(verb, f.text)) found = &f;
    if (found == nullptr) continue;
    SetClass(verb, 'V');
    SetEntry(verb, 'V');
    SetTranslation(verb, "входить"_w1251);
    if (found->person != 0) {
      verb->agr[zq::kAgrPerson] = found->person;
      verb->agr[zq::kAgrNumber] = found->number;
      verb->agr[zq::kAgrTense] = 0;
    }
    verb->agr[zq::kAgrCase] = kCaseBitAccusative;
    SetClass(part, kDeleted);
    // "des" the groups read as the article holds "de": в goes before it.
    if (of->cls == 'T') {
      of = FrInsert(i + 2, 'P', "в"_w1251);
      if (of == nullptr) continue;
      SetEntry(of, 'P');
    }
    SetTranslation(of, "в"_w1251);
    of->agr[zq::kAgrCase] = kCaseBitAccusative;
    of->mark = 'w';  // settled: the group agreement keeps it
  }
  // être composé de, être constitué de, which the groups join into one
  // passive verb, say what a thing is made of: состоять из (Le paquet est
  // composé de trois fichiers: Пакет состоит из трёх файлов).
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* be = words[i - 1];
    in_word* verb = words[i];
    in_word* of = words[i + 1];
    const bool one = TextIs(be, "est");
    if (be == nullptr || verb == nullptr || of == nullptr || words[i + 2] == nullptr || !(one || TextIs(be, "sont")) ||
        !(zq::AsciiEqualNoCase(verb->text, "compos", 6) || zq::AsciiEqualNoCase(verb->text, "constitu", 8)) ||
        !(TextIs(of, "de") || TextIs(of, "d'") || TextIs(of, "du") || TextIs(of, "des")))
      continue;
    if (of->cls == 'T') {
      of = FrInsert(i + 1, 'P', "из"_w1251);
      if (of == nullptr) continue;
      SetEntry(of, 'P');
    } else if (of->cls != 'P') {
      continue;
    }
    SetClass(be, kDeleted);
    SetClass(verb, 'V');
    SetEntry(verb, 'V');
    SetTranslation(verb, "состоять"_w1251);
    verb->agr[zq::kAgrPerson] = 3;
    verb->agr[zq::kAgrNumber] = one ? 0 : 1;
    verb->agr[zq::kAgrTense] = 0;
    verb->agr[zq::kAgrFlags] &= static_cast<unsigned char>(~zq::kFlReflexive);
    SetTranslation(of, "из"_w1251);
    of->agr[zq::kAgrCase] = kCaseBitGenitive;
    of->mark = 'w';
  }
}

// The partitive article before the object of a verb that puts, takes up
// or makes a quantity of something (Insérer du texte, Réserver de l'espace,
// Ce programme utilise de la mémoire) says "some", which Russian leaves
// unsaid: the noun is the plain object (Вставить текст, Зарезервировать
// место), not the genitive of "de" (Вставить текста). Verbs that take
// "de" of origin or of a change (supprimer du dossier, changer de mode)
// are not among them; a negation keeps the genitive. True when an article
// went.
bool CFrRuParser::FrReadPartitiveObject() {
  static constexpr const char* kStems[] = {
      "insér"_w1252, "ajout",  "saisi",  "surlign", "sélectionn"_w1252, "tap",     "écri"_w1252, "entrer", "entrez",
      "réserv"_w1252, "libér"_w1252, "allou", "utilis", "consomm", "ménag"_w1252, "laiss", "fourni",
      "offr",   "contien", "conten", "nécessit"_w1252, "requi", "génér"_w1252, "produi", "coll",
      "affich", "mett",    "met"};
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* verb = words[i];
    in_word* de = words[i + 1];
    if (verb == nullptr || de == nullptr || verb->cls != 'V' || de->cls != 'P' || words[i + 2] == nullptr) continue;
    // du, or de and the article of a singular (de la, de l').
    const bool du = TextIs(de, "du");
    const bool article = (TextIs(de, "de") || TextIs(de, "d'")) && words[i + 2]->cls == 'T' &&
                         (TextIs(words[i + 2], "la") || TextIs(words[i + 2], "le") || TextIs(words[i + 2], "l'"));
    if (!du && !article) continue;
    const int n = article ? i + 3 : i + 2;
    if (n >= word_count || words[n] == nullptr || words[n]->cls != 'N') continue;
    bool puts = false;
    for (const char* stem : kStems)
      puts = puts || (MayMatchFirst(static_cast<unsigned char>(verb->text[0]), static_cast<unsigned char>(stem[0])) &&
                      zq::AsciiEqualNoCase(verb->text, stem, std::strlen(stem)));
    if (!puts) continue;
    // "met" is only mettre's own forms (met, mets, mettre), not métrique.
    if (zq::AsciiEqualNoCase(verb->text, "met", 3) && !zq::AsciiEqualNoCase(verb->text, "mett", 4) &&
        TextLength(verb) > 4)
      continue;
    bool negated = false;
    for (int k = i - 1; k > 0 && k >= i - 3 && words[k] != nullptr; --k)
      negated = negated || TextIs(words[k], "ne") || TextIs(words[k], "n'");
    if (negated) continue;
    SetClass(de, kDeleted);
    if (article) SetClass(words[i + 2], kDeleted);
    changed = true;
  }
  return changed;
}

// "Aucun" before a noun that a description follows says there are none of
// a kind, which Russian counts in the plural (Aucun profil disponible: Нет
// доступных профилей, Aucun fichier récent: Нет недавних файлов, Aucun
// fichier à archiver: Нет файлов); a bare noun stays one (Aucune action:
// Нет действия), and so do the nouns Russian does not count (информация,
// память, место).
void CFrRuParser::FrCountNoneAsMany() {
  static constexpr const char* kUncounted[] = {"information", "mémoire"_w1252, "espace", "aide", "documentation",
                                               "place", "temps"};
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    const in_word* none = words[i];
    const in_word* silent = words[i + 1];
    in_word* noun = words[i + 2];
    const in_word* after = words[i + 3];
    if (none == nullptr || silent == nullptr || noun == nullptr || after == nullptr || none->cls != 'D' ||
        !(TextIs(none, "aucun") || TextIs(none, "aucune")) || silent->cls != 'P' || silent->text[0] != '\0' ||
        noun->cls != 'N' || noun->agr[zq::kAgrNumber] != 0)
      continue;
    const bool described = after->cls == 'A' || after->cls == 'E' || TextIs(after, "à"_w1252);
    if (!described) continue;
    bool uncounted = false;
    for (const char* u : kUncounted)
      uncounted = uncounted || (MayMatchFirst(static_cast<unsigned char>(noun->text[0]), static_cast<unsigned char>(u[0])) &&
                                zq::AsciiEqualNoCase(noun->text, u, std::strlen(u)));
    if (!uncounted) noun->agr[zq::kAgrNumber] = 1;
  }
}

// "N à afficher" and "N à utiliser" name what is shown or used, as Russian
// says with the present passive participle before the noun (Jeu d'icônes
// à afficher: Отображаемый набор значков, la taille à utiliser pour les
// curseurs: используемый размер), where который нужно отобразить would
// spell out a task. `i` is the "à"; true when it read one.
bool CFrRuParser::FrReadToBeShownOrUsed(int i) {
  in_word* to = words[i];
  in_word* verb = words[i + 1];
  const char* participle = TextIs(verb, "afficher") ? "отображаемый"_w1251
                           : TextIs(verb, "utiliser") ? "используемый"_w1251
                                                      : nullptr;
  // After a name in quotes the participle would stay behind it: the clause
  // reads better there (Объект «GdkPixbuf», который нужно отобразить).
  // Nor does it stand for a pronoun (celui à utiliser: тот, который нужно
  // использовать).
  const in_word* noun = words[i - 1];
  if (participle == nullptr || noun == nullptr || static_cast<unsigned char>(noun->entry_cls) == "»"_c1252 ||
      TextIs(noun, "celui") || TextIs(noun, "celle") || TextIs(noun, "ceux") || TextIs(noun, "celles"))
    return false;
  SetClass(to, kDeleted);
  SetClass(verb, 'A');
  SetEntry(verb, 'A');
  SetTranslation(verb, participle);
  std::memset(verb->agr, 0, sizeof verb->agr);
  // The verb's senses by context (afficher pour: показать) are no longer
  // its own.
  verb->var_count = 0;
  // It describes the noun just before, in that noun's number and gender
  // (la sélection des fichiers à afficher: выбор отображаемых файлов).
  if (noun->cls == 'N') {
    verb->agr[zq::kAgrNumber] = noun->agr[zq::kAgrNumber];
    verb->agr[zq::kAgrGender] = noun->agr[zq::kAgrGender];
  }
  return true;
}

// "N1 des N2" whose N2 an adjective with its adverb describes (La liste
// des fichiers actuellement ouverts): the adverb, put before the adjective,
// parts the article's genitive from N2, which would then stay in the
// nominative (Список сейчас открытые файлы). A silent preposition of the
// genitive before the article holds it (Список сейчас открытых файлов), as
// "de" does where it stands apart (la liste de fichiers actuellement
// ouverts). True when one went in.
bool CFrRuParser::FrKeepGenitiveOverAdverb() {
  bool changed = false;
  for (int i = 1; i + 4 < word_count && i + 5 < kParserArraySize; ++i) {
    const in_word* head = words[i];
    // N1 may have its own adjective (Âge maximal des fichiers ...).
    const int t = words[i + 1] != nullptr && words[i + 1]->cls == 'A' ? i + 2 : i + 1;
    if (t + 3 >= word_count) continue;
    const in_word* article = words[t];
    const in_word* noun = words[t + 1];
    const in_word* adverb = words[t + 2];
    const in_word* adjective = words[t + 3];
    if (head == nullptr || article == nullptr || noun == nullptr || adverb == nullptr || adjective == nullptr ||
        head->cls != 'N' || article->cls != 'T' || !(TextIs(article, "des") || TextIs(article, "du")) ||
        noun->cls != 'N' || (adverb->cls != 'D' && adverb->cls != 'a') ||
        (adjective->cls != 'A' && adjective->cls != 'E'))
      continue;
    if (in_word* of = FrInsert(t, 'P', "")) {
      SetEntry(of, 'P');
      of->agr[zq::kAgrCase] = kCaseBitGenitive;
      of->mark = 'w';
      i = t + 1;
      changed = true;
    }
  }
  return changed;
}

// "votre" and "vos" on the object of a command, or of a verb whose subject
// is vous, belong to the one who acts, which Russian says with свой
// (Choisissez votre langue: Выберите свой язык, Vous pouvez enregistrer
// votre travail: Вы можете сохранить свою работу), not ваш. Only the
// object right after the verb: a place or a thing named further on keeps
// ваш (Sélectionner un destinataire depuis votre carnet d'adresses).
void CFrRuParser::FrReadOwnPossessive() {
  bool vous = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* verb = words[i];
    if (verb == nullptr) continue;
    if (verb->cls == 'R' && TextIs(verb, "vous")) vous = true;
    if (verb->cls != 'V') continue;
    // A command, or any form of the second person (Synchronisez, vous
    // choisissez), or the infinitive that heads a label.
    const bool command = (verb->agr[zq::kAgrFlags] & zq::kFlImperative) != 0 || verb->agr[zq::kAgrPerson] == 2 ||
                         (i == 1 && IsInfinitive(verb));
    if (!command && !vous) continue;
    int k = i + 1;
    if (TextIs(words[k], "tous") || TextIs(words[k], "toutes")) ++k;
    in_word* own = words[k];
    if (own == nullptr || own->cls != 'A' || !(TextIs(own, "votre") || TextIs(own, "vos"))) continue;
    SetTranslation(own, "свой"_w1251);
    // The objects listed with it are the same one's (Importez vos mots de
    // passe, vos marque-pages et vos notes: свои пароли, свои закладки ...),
    // until a verb or a preposition opens another part of the clause.
    for (int j = k + 1; j + 1 < word_count && j + 1 < kParserArraySize && words[j] != nullptr; ++j) {
      const in_word* link = words[j];
      if (link->cls == 'V' || link->cls == 'P') break;
      const bool listed = link->cls == ',' || TextIs(link, "et") || TextIs(link, "ou");
      in_word* next = words[j + 1];
      if (listed && next != nullptr && next->cls == 'A' && (TextIs(next, "votre") || TextIs(next, "vos")))
        SetTranslation(next, "свой"_w1251);
    }
  }
}

// "sous forme" and an adjective is the shape a thing takes, в and the
// prepositional (Afficher sous forme compacte: Показывать в компактной
// форме), not под, which is beneath; "sous forme de" is в виде already.
void CFrRuParser::FrReadInForm() {
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || w->mark == 'w' || !TextIs(w, "sous") || !TextIs(words[i + 1], "forme") ||
        words[i + 2] == nullptr || words[i + 2]->cls != 'A')
      continue;
    SetTranslation(w, "в"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitPrepositional;
    w->mark = 'w';  // settled: the group agreement keeps it
  }
}

// A noun whose plural is written as its singular (processus, index, choix,
// prix) takes its number from its determiner or its adjective: Liste des
// processus: Список процессов, Les processus actifs: Активные процессы, not
// the singular the lookup gives a form it cannot tell. A bare noun counted
// by nombre, liste or beaucoup de is plural too (Nombre de processus:
// Количество процессов). Temps, fois and choix stay: the times of a
// measure are время, fois counts on its own, and выборы are elections.
void CFrRuParser::FrCountInvariantPlurals() {
  static constexpr const char* kPluralDeterminers[] = {
      "les",       "des",        "ces",         "mes",         "tes",    "ses",     "nos",
      "vos",       "leurs",      "aux",         "plusieurs",   "quelques", "certains", "certaines",
      "divers",    "diverses",   "différents"_w1252, "différentes"_w1252};
  static constexpr const char* kCounters[] = {"nombre", "quantité"_w1252, "liste", "beaucoup", "peu", "trop",
                                              "combien"};
  const auto in = [](const in_word* w, const auto& list) {
    for (const char* t : list)
      if (TextIs(w, t)) return true;
    return false;
  };
  const auto pluralEnding = [](const in_word* w) {
    const std::size_t n = TextLength(w);
    return n > 2 && (w->text[n - 1] == 's' || w->text[n - 1] == 'x');
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'N' || w->agr[zq::kAgrNumber] != 0 || w->mark == 'w') continue;
    const std::size_t n = TextLength(w);
    // A singular read of a form in -es or -és is a plural headword the
    // lexicon gives a singular Russian on purpose (statistiques: статистика,
    // actualités: новости); no noun of an unchanging plural ends so.
    const unsigned char beforeLast = n > 1 ? static_cast<unsigned char>(w->text[n - 2]) : 0;
    if (n < 3 || (w->text[n - 1] != 's' && w->text[n - 1] != 'x' && w->text[n - 1] != 'z') ||
        (w->text[n - 1] == 's' && (beforeLast == 'e' || beforeLast == "é"_c1252)) || TextIs(w, "temps") || TextIs(w, "fois") || TextIs(w, "pas") || TextIs(w, "choix"))
      continue;
    bool plural = false;
    int k = i - 1;
    for (; k > 0 && words[k] != nullptr && !plural; --k) {
      const in_word* d = words[k];
      if (in(d, kPluralDeterminers)) {
        plural = true;
      } else if (d->cls == 'A' && d->agr[zq::kAgrNumber] == 1 && pluralEnding(d)) {
        plural = true;  // nouveaux processus
      } else if (d->cls != 'A') {
        break;
      }
    }
    if (!plural && k > 1 && k == i - 1 && (TextIs(words[k], "de") || TextIs(words[k], "d'")) && in(words[k - 1], kCounters)) plural = true;
    const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
    if (!plural && after != nullptr && after->cls == 'A' && after->agr[zq::kAgrNumber] == 1 && pluralEnding(after))
      plural = true;
    if (plural) w->agr[zq::kAgrNumber] = 1;
  }
}

// French counts information in the plural, Russian does not (Informations
// sur le fichier: Информация о файле, not Информации), nor the adjectives
// and the verb group that agree with it (Les informations supplémentaires
// seront perdues: Дополнительная информация будет потеряна). The verb group
// runs over the auxiliaries merged into their participle, the predicate,
// and the negation and adverbs between.
void CFrRuParser::FrCountInformationAsOne() {
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'N' || !TextIs(w, "informations")) continue;
    // сведения, which the lexicon gives some phrases of it (informations
    // de disponibilité: сведения о занятости), has no singular: it keeps the
    // plural or does not decline (для публикации сведений, not сведения).
    std::string_view tran(TranOf(w));
    while (!tran.empty() && tran.front() >= 'A' && tran.front() <= 'Z') tran.remove_prefix(1);
    if (tran.starts_with("сведени"_v1251)) {
      w->agr[zq::kAgrNumber] = 1;
      continue;
    }
    w->agr[zq::kAgrNumber] = 0;
    for (int j = i - 1; j > 0 && words[j] != nullptr && words[j]->cls == 'A'; --j) words[j]->agr[zq::kAgrNumber] = 0;
    for (int j = i + 1; j < word_count && j < kParserArraySize && words[j] != nullptr; ++j) {
      in_word* p = words[j];
      if (p->cls == 'K' || p->cls == 'D') continue;
      if (p->cls == 0 || std::strchr("XYVAEe", p->cls) == nullptr) break;
      if (p->agr[zq::kAgrNumber] == 1 && p->agr[zq::kAgrPerson] != 1 && p->agr[zq::kAgrPerson] != 2)
        p->agr[zq::kAgrNumber] = 0;
    }
  }
}

// An adjective after "N1 de N2" belongs to the first noun where its
// agreement says so (nombre de fichiers incorrect: неверное количество
// файлов, not количество неверных файлов) and where "de" joins a bare noun
// into one name (longueur de ligne incorrecte: неверная длина строки). It
// moves next to that noun, whose adjective the pre-transfer then puts in
// front. True when one moved.
bool CFrRuParser::FrAttachTrailingAdjective() {
  bool moved = false;
  for (int i = 1; i + 3 < word_count && i + 5 < kParserArraySize; ++i) {
    in_word* n1 = words[i];
    in_word* de = words[i + 1];
    if (n1 == nullptr || de == nullptr || n1->cls != 'N') continue;
    const bool deWord = de->cls == 'P' && (TextIs(de, "de") || TextIs(de, "d'") || TextIs(de, "du"));
    const bool desWord = (de->cls == 'P' || de->cls == 'T') && TextIs(de, "des");
    if (!deWord && !desWord) continue;
    int k = i + 2;
    // de la, de l': the article after "de"
    const bool article = deWord && words[k] != nullptr && words[k]->cls == 'T';
    if (article) ++k;
    if (k + 1 >= word_count) continue;
    const in_word* n2 = words[k];
    const in_word* a = words[k + 1];
    const in_word* after = words[k + 2];
    if (n2 == nullptr || a == nullptr || after == nullptr || n2->cls != 'N' || a->cls != 'A' || after->cls == 'N' ||
        after->cls == 'A')
      continue;
    const bool bare = deWord && !article && !TextIs(de, "du");
    if (!AgreesWith(a, n1)) continue;
    // A bare plural says what the many are like (les différences de
    // lignes vides: различия пустых строк) where the first noun is plural
    // too; a bare singular joins the first noun into one name.
    const std::size_t n2len = TextLength(n2);
    const bool plural2 = n2->agr[zq::kAgrNumber] == 1 ||
                         (n2len > 1 && (n2->text[n2len - 1] == 's' || n2->text[n2len - 1] == 'x'));
    const std::size_t n1len = TextLength(n1);
    const bool plural1 = n1->agr[zq::kAgrNumber] == 1 ||
                         (n1len > 1 && (n1->text[n1len - 1] == 's' || n1->text[n1len - 1] == 'x'));
    // A participle still names what was done to the whole (les dossiers
    // de calendriers sélectionnés: выбранные папки календарей).
    std::string_view atext(a->text, TextLength(a));
    while (!atext.empty() && (atext.back() == 's' || atext.back() == 'e')) atext.remove_suffix(1);
    const bool participle = EntryIs(a, 'E') || atext.ends_with("é"_w1252);
    if (AgreesWith(a, n2) && (!bare || (plural1 && plural2 && !participle)) && !JudgesTheWhole(a)) continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(k + 1), 1);
    moved = true;
    i = k + 1;
  }
  return moved;
}

namespace {

bool IsDeWord(const in_word* w) {
  return w != nullptr && w->cls == 'P' &&
         (TextIs(w, "de") || TextIs(w, "d'") || TextIs(w, "du") || TextIs(w, "des"));
}

// An article that opens a noun group of its own, never the "de" of a
// genitive (du, des) nor a partitive.
bool IsOwnArticle(const in_word* t) {
  return t != nullptr && t->cls == 'T' &&
         (TextIs(t, "le") || TextIs(t, "la") || TextIs(t, "l'") || TextIs(t, "les") || TextIs(t, "un") ||
          TextIs(t, "une"));
}

}  // namespace

// "N dont le N2" and its verb: the genitive of который after N2, which
// opens the clause (le fichier dont le nom est affiché: файл, имя которого
// отображается), before the tables read the clause's verbs.
// The main verb after a relative clause that follows the noun opening the
// sentence (at a; the relative word at i): a comma before it, and that noun
// gives it its gender (Le serveur auquel vous êtes connecté est lent:
// Сервер, к которому вы подключены, медленный).
void CFrRuParser::FrCloseRelativeClause(int a, int i) {
  const int stop = word_count < kParserArraySize ? word_count : kParserArraySize;
  const auto in = [this, stop](int k, const char* classes) {
    return k < stop && words[k] != nullptr && words[k]->cls != 0 && std::strchr(classes, words[k]->cls) != nullptr;
  };
  const bool opens = a == 1 || (a == 2 && in(1, "T"));
  int m = i + 1;
  while (in(m, "RTNA#?")) ++m;
  const int clauseVerb = m;
  if (!opens || fr_clause_subject != nullptr || !in(clauseVerb, "VXYU")) return;
  ++m;
  if (in(clauseVerb, "XY")) {
    while (in(m, "KD")) ++m;
    if (m < stop && words[m] != nullptr && static_cast<unsigned char>(words[m]->cls) == "ъ"_c1251) ++m;
    if (m < stop && !in(m, "VXYU")) ++m;  // the participle or predicate
  }
  static constexpr auto kClauseWords = zq::W1251<u8"TNAOD#PKwE?Й">;
  const auto skipClauseWords = [&]() {
    while (m < stop && words[m] != nullptr && words[m]->cls != 0 &&
           std::strchr(kClauseWords.data(), words[m]->cls) != nullptr)
      ++m;
  };
  skipClauseWords();
  // The infinitive of the clause's modal is still the clause's (parmi
  // lesquelles vous pouvez choisir sont listées).
  if (in(m, "V") && IsInfinitive(words[m]) && in(clauseVerb, "VU") && m > clauseVerb) {
    ++m;
    skipClauseWords();
  }
  if (!in(m, "VXYU") || IsInfinitive(words[m])) return;
  while (m - 1 > clauseVerb && in(m - 1, "K")) --m;
  if (in_word* comma = FrInsert(m, ',', ",")) {
    RebuildSentence();
    fr_clause_subject = words[a];
    fr_clause_comma = comma;
  }
}

void CFrRuParser::FrReadDont() {
  // "à partir duquel": duquel is de and lequel, из которого after its
  // noun (le modèle à partir duquel le menu est créé: шаблон, из которого
  // создано меню), read below as lequel after its preposition.
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* a = words[i];
    in_word* rel = words[i + 2];
    if (!TextIs(a, "à"_w1252) || !TextIs(words[i + 1], "partir") ||
        !(TextIs(rel, "duquel") || TextIs(rel, "desquels") || TextIs(rel, "desquelles")))
      continue;
    SetClass(a, 'P');
    SetEntry(a, 'P');
    SetTranslation(a, "из"_w1251);
    a->agr[zq::kAgrCase] = kCaseBitGenitive;
    a->mark = 'w';
    SetClass(words[i + 1], kDeleted);
    SetClass(rel, 'S');
    SetEntry(rel, 'S');
    SetTranslation(rel, "который"_w1251);
    rel->state = zq::kStateFixed;
    RebuildSentence();
  }
  // "auquel" after its noun is "à" and lequel: к which the verb may turn
  // (le serveur auquel vous êtes connecté: сервер, к которому вы
  // подключены).
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* rel = words[i];
    if (rel == nullptr || !(TextIs(rel, "auquel") || TextIs(rel, "auxquels") || TextIs(rel, "auxquelles"))) continue;
    int a = i - 1;
    while (a > 0 && words[a] != nullptr && words[a]->cls == 'A') --a;
    if (a < 1 || words[a] == nullptr || words[a]->cls != 'N') continue;
    SetClass(rel, 'S');
    SetEntry(rel, 'S');
    SetTranslation(rel, "который"_w1251);
    rel->state = zq::kStateFixed;  // the lookup may not have known the plural
    if (in_word* to = FrInsert(i, 'P', "к"_w1251)) {
      SetEntry(to, 'P');
      std::memcpy(to->text, "à"_w1252, 2);
      to->agr[zq::kAgrCase] = kCaseBitDative;
      ReadRelativeA(to, words[a]);
      RebuildSentence();
      ++i;
    }
    FrCloseRelativeClause(a, i);
  }
  // After a preposition, lequel opens the same clause (Le dossier dans
  // lequel vous travaillez est vide: Папка, в которой вы работаете, пуста).
  for (int i = 3; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* rel = words[i];
    if (rel == nullptr || words[i - 1] == nullptr || words[i - 1]->cls != 'P' || !IsRelativeLequel(rel) ||
        TextIs(rel, "auquel") || TextIs(rel, "auxquels") || TextIs(rel, "auxquelles"))
      continue;
    int a = i - 2;
    while (a > 0 && words[a] != nullptr && words[a]->cls == 'A') --a;
    if (a < 1 || words[a] == nullptr || words[a]->cls != 'N') continue;
    // "parmi" picks out of a set: среди которых, not the в the lexicon
    // gives first.
    if (in_word* among = words[i - 1]; TextIs(among, "parmi")) {
      SetTranslation(among, "среди"_w1251);
      among->agr[zq::kAgrCase] = kCaseBitGenitive;
      among->mark = 'w';
    }
    if (TextIs(words[i - 1], "à"_w1252)) ReadRelativeA(words[i - 1], words[a]);
    FrCloseRelativeClause(a, i);
  }
  const int end = word_count < kParserArraySize ? word_count : kParserArraySize;
  const auto at = [this, end](int k) -> in_word* { return k > 0 && k < end ? words[k] : nullptr; };
  const auto is = [&at](int k, char c) { return at(k) != nullptr && at(k)->cls == c; };
  for (int i = 3; i + 3 < end && fr_lequel_count < kMaxHeadPairs; ++i) {
    in_word* rel = words[i];
    // "la façon dont", "la manière dont" say how the clause's act is done:
    // способ, которым (la façon dont les fichiers sont triés: способ,
    // которым сортируются файлы), no genitive of который.
    if (TextIs(rel, "dont") && (TextIs(at(i - 1), "façon"_w1252) || TextIs(at(i - 1), "manière"_w1252)) &&
        (is(i + 1, 'T') || is(i + 1, 'R'))) {
      SetClass(rel, 'S');
      SetEntry(rel, 'S');
      SetTranslation(rel, "который"_w1251);
      rel->agr[zq::kAgrCase] = kCaseBitInstrumental;
      rel->state = zq::kStateFixed;
      if (!is(i - 2, ',')) {
        FrInsert(i, ',', ",");
        RebuildSentence();
      }
      fr_lequel_pairs[fr_lequel_count][0] = at(i - 1);
      fr_lequel_pairs[fr_lequel_count][1] = rel;
      ++fr_lequel_count;
      break;
    }
    if (!TextIs(rel, "dont") || !IsOwnArticle(at(i + 1)) || !is(i + 2, 'N')) continue;
    int a = i - 1;
    while (is(a, 'A')) --a;
    if (!is(a, 'N')) continue;
    int j = i + 2;
    while (is(j + 1, 'A')) ++j;
    const in_word* verb = at(j + 1);
    if (verb == nullptr || verb->cls == 0 || std::strchr("VXYU", verb->cls) == nullptr || IsInfinitive(verb)) continue;
    SetClass(words[i + 1], kDeleted);
    SetClass(rel, 'L');
    SetEntry(rel, 'L');
    SetTranslation(rel, "который"_w1251);
    rel->agr[zq::kAgrCase] = kCaseBitGenitive;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(j + 1), static_cast<short>(i), 1);
    FrInsert(i, ',', ",");
    RebuildSentence();
    fr_lequel_pairs[fr_lequel_count][0] = words[a];
    fr_lequel_pairs[fr_lequel_count][1] = rel;
    ++fr_lequel_count;
    // The main verb after the clause: a comma before it, and the
    // antecedent, the main subject, gives it its gender (La fenêtre dont la
    // taille est modifiée est fermée: Окно, размер которого изменён,
    // закрыто).
    const int stop = word_count < kParserArraySize ? word_count : kParserArraySize;
    int m = 1;
    while (m < stop && words[m] != nullptr && words[m] != rel) ++m;
    const int clauseVerb = m + 1;
    m += 2;
    // The copula's predicate, whatever class the lookup gave it.
    if (is(clauseVerb, 'X') && m < stop && words[m] != nullptr && std::strchr("VXYU", words[m]->cls) == nullptr) ++m;
    static constexpr auto kClauseWords = zq::W1251<u8"TNAOD#PKwE?Й">;
    while (m < stop && words[m] != nullptr && words[m]->cls != 0 &&
           std::strchr(kClauseWords.data(), words[m]->cls) != nullptr)
      ++m;
    const in_word* main = m < stop ? words[m] : nullptr;
    if (a == 1 || (a == 2 && is(1, 'T'))) {
      if (main != nullptr && main->cls != 0 && std::strchr("VXYU", main->cls) != nullptr && !IsInfinitive(main) &&
          fr_clause_subject == nullptr) {
        while (m - 1 > clauseVerb && is(m - 1, 'K')) --m;
        if (in_word* comma = FrInsert(m, ',', ",")) {
          RebuildSentence();
          fr_clause_subject = words[a];
          fr_clause_comma = comma;
        }
      }
    }
    break;
  }
}

// French repeats "de" for a second noun of a genitive (la taille du fichier
// et du dossier) and leaves it out for a second noun of the one the
// genitive depends on (la taille du fichier et la date: размер файла и
// дату, not и даты). The noun after "et" or "ou" with an article of its
// own pairs with the first noun of the chain of "de" before it; after "de",
// "du" or "des" it pairs with the last one, the genitive (la liste des
// fichiers et des dossiers: список файлов и папок).
void CFrRuParser::FrFindHeadPairs() {
  fr_head_pair_count = 0;
  const int end = word_count < kParserArraySize ? word_count : kParserArraySize;
  const auto at = [this, end](int k) -> in_word* { return k > 0 && k < end ? words[k] : nullptr; };
  const auto is = [&at](int k, char c) { return at(k) != nullptr && at(k)->cls == c; };
  for (int i = 3; i + 2 < end && fr_head_pair_count < kMaxHeadPairs; ++i) {
    const in_word* c = words[i];
    if (c == nullptr || (c->cls != 'C' && c->cls != '&') || !(TextIs(c, "et") || TextIs(c, "ou"))) continue;
    int k = i + 1;
    const bool own = IsOwnArticle(at(k));
    const bool genitive = !own && (IsDeWord(at(k)) || (is(k, 'T') && (TextIs(at(k), "du") || TextIs(at(k), "des"))));
    if (!own && !genitive) continue;
    ++k;
    if (genitive && IsDeWord(at(k - 1)) && is(k, 'T')) ++k;  // de la, de l'
    while (is(k, 'A')) ++k;
    if (!is(k, 'N')) continue;
    in_word* n3 = words[k];
    // The chain of "de" before "et", from its last noun back to its first.
    int j = i - 1;
    while (is(j, 'A')) --j;
    const int last = j;
    int first = 0;
    while (is(j, 'N')) {
      int b = j - 1;
      while (is(b, 'A')) --b;
      int owner = 0;
      if (IsDeWord(at(b)))
        owner = b - 1;
      else if (is(b, 'T') && (TextIs(at(b), "du") || TextIs(at(b), "des")) && (is(b - 1, 'N') || is(b - 1, 'A')))
        owner = b - 1;
      else if (is(b, 'T') && IsDeWord(at(b - 1)))
        owner = b - 2;
      while (is(owner, 'A')) --owner;
      if (!is(owner, 'N')) break;
      first = j = owner;
    }
    if (first == 0) continue;
    fr_head_pairs[fr_head_pair_count][0] = words[own ? first : last];
    fr_head_pairs[fr_head_pair_count][1] = n3;
    ++fr_head_pair_count;
  }
  for (int i = 3; i < end && fr_lequel_count < kMaxHeadPairs; ++i) {
    in_word* rel = words[i];
    if (!is(i, 'S') || !is(i - 1, 'P') || !IsRelativeLequel(rel)) continue;
    const bool feminine = TextIs(rel, "laquelle") || TextIs(rel, "lesquelles");
    // The nouns before the preposition, back along their chain of "de".
    int j = i - 2;
    while (is(j, 'A')) --j;
    in_word* noun = nullptr;
    in_word* unknown = nullptr;  // the nearest whose gender the lookup left open
    for (int k = j; is(k, 'N') && noun == nullptr;) {
      const unsigned char gender = words[k]->agr[zq::kAgrGender];
      if (gender == 0 && unknown == nullptr) unknown = words[k];
      if (gender != 0 && (gender == 2) == feminine) noun = words[k];
      int b = k - 1;
      if (is(b, 'T')) --b;
      if (!IsDeWord(at(b)) && !(is(b, 'T') && (TextIs(at(b), "du") || TextIs(at(b), "des")))) break;
      k = b - 1;
      while (is(k, 'A')) --k;
    }
    if (noun == nullptr) noun = unknown != nullptr ? unknown : is(j, 'N') ? words[j] : nullptr;
    if (noun == nullptr) continue;
    fr_lequel_pairs[fr_lequel_count][0] = noun;
    fr_lequel_pairs[fr_lequel_count][1] = rel;
    ++fr_lequel_count;
  }
}

// An object pronoun before its verb, after the verb's subject (Cette option
// vous permet de copier, le format qui vous convient): Russian puts it after
// the verb, in the case the verb governs (позволяет вам, подходит вам),
// where it would otherwise read as a second subject (вы подходит). "vous"
// and "nous" before a verb that agrees with them are the subject. True
// when it moved the pronoun at i.
bool CFrRuParser::FrReadObjectClitic(int i) {
  struct Clitic {
    const char* text;
    const char* russian;
    unsigned char person;
    unsigned char number;
  };
  static constexpr Clitic kClitics[] = {{"vous", "вы"_w1251, 2, 1}, {"nous", "мы"_w1251, 1, 1},
                                        {"me", "я"_w1251, 1, 0},    {"m'", "я"_w1251, 1, 0},
                                        {"te", "ты"_w1251, 2, 0},   {"t'", "ты"_w1251, 2, 0},
                                        {"lui", "он"_w1251, 3, 0},  {"leur", "они"_w1251, 3, 1}};
  if (i < 2 || i + 1 >= word_count || i + 1 >= kParserArraySize) return false;
  in_word* w = words[i];
  in_word* verb = words[i + 1];
  const in_word* before = words[i - 1];
  if (w == nullptr || verb == nullptr || before == nullptr) return false;
  // Before avoir the pronoun is the participle's, after which it goes (Je
  // lui ai envoyé le fichier: Я отправил ему файл), and the subject meets
  // its auxiliary again.
  int participle = 0;
  if (IsAvoirAuxiliary(verb) && i + 2 < word_count && i + 2 < kParserArraySize && words[i + 2] != nullptr &&
      words[i + 2]->cls != 0 && std::strchr("EVe", words[i + 2]->cls) != nullptr && !IsInfinitive(words[i + 2])) {
    participle = i + 2;
    verb = words[participle];
  } else if (verb->cls != 'V' || verb->agr[zq::kAgrPerson] == 0) {
    return false;
  }
  // A negation's ne stands between the subject and the pronoun (Cela ne
  // vous permet pas: Это не позволяет вам).
  if ((TextIs(before, "ne") || TextIs(before, "n'")) && i >= 3) before = words[i - 2];
  if (before == nullptr) return false;
  // A noun's phrase may end in its adjective or participle, or be a name
  // the lexicon does not know (Le menu déroulant vous offre: предлагает вам).
  const bool phraseEnd = before->cls != 0 && std::strchr("AE?", before->cls) != nullptr && i >= 3 &&
                         words[i - 2] != nullptr && (words[i - 2]->cls == 'N' || words[i - 2]->cls == '-');
  if ((std::strchr("NRLS#", before->cls) == nullptr && !TextIs(before, "qui") && !phraseEnd) ||
      TextIs(before, "vous") || TextIs(before, "nous"))
    return false;
  const Clitic* found = nullptr;
  for (const Clitic& c : kClitics)
    if (TextIs(w, c.text)) found = &c;
  if (found == nullptr) return false;
  const std::string_view v(verb->text, TextLength(verb));
  if ((TextIs(w, "vous") && v.ends_with("ez")) || (TextIs(w, "nous") && v.ends_with("ons"))) return false;
  SetClass(w, 'M');
  SetEntry(w, 'M');
  SetTranslation(w, found->russian);
  w->agr[zq::kAgrPerson] = found->person;
  w->agr[zq::kAgrNumber] = found->number;
  // The verbs of giving, showing, allowing and fitting take the person in
  // the dative (позволяет вам, подходит вам), which the relations keep.
  static constexpr const char* kDativeVerbs[] = {
      "позвол"_w1251, "подход"_w1251,  "подойт"_w1251,  "показ"_w1251, "помог"_w1251,  "помоч"_w1251,
      "предлаг"_w1251, "предлож"_w1251, "сообщ"_w1251, "объясн"_w1251, "напомин"_w1251, "напомн"_w1251,
      "рекоменд"_w1251, "совет"_w1251, "дава"_w1251,   "дать"_w1251,  "отправ"_w1251,  "посыла"_w1251,
      "нрав"_w1251,    "принадлеж"_w1251, "меша"_w1251, "отвеча"_w1251, "пис"_w1251,   "говор"_w1251};
  if (verb->tran != nullptr && !TextIs(w, "le") && !TextIs(w, "la") && !TextIs(w, "les"))
    for (const char* stem : kDativeVerbs)
      if (std::strncmp(verb->tran, stem, std::strlen(stem)) == 0) w->agr[zq::kAgrCase] = zq::kCaseBitDative;
  if (participle != 0)
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(participle + 1), static_cast<short>(i), 1);
  else
    ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
  return true;
}

// le, la, les before a finite verb, after its subject or its "ne", are the
// verb's object, which lookup leaves as the article that the transfer drops
// (Le programme la trouve: Программа находит, the object lost). Russian
// puts the pronoun after the verb: Программа находит её; Je ne le vois
// pas: Я не вижу его. A prohibition (Ne le supprimez pas) takes не on the
// command, in the imperfective, as one without the pronoun does: Не
// удаляйте его. True when it read the pronoun at i.
bool CFrRuParser::FrReadThirdPersonClitic(int i) {
  if (i < 1 || i + 1 >= word_count || i + 1 >= kParserArraySize) return false;
  in_word* w = words[i];
  in_word* verb = words[i + 1];
  const in_word* before = words[i - 1];
  if (w == nullptr || verb == nullptr || before == nullptr || w->cls != 'T') return false;
  if (!TextIs(w, "le") && !TextIs(w, "la") && !TextIs(w, "les") && !TextIs(w, "l'")) return false;
  const bool negated = TextIs(before, "ne") || TextIs(before, "n'");
  in_word* pas = i + 2 < word_count && i + 2 < kParserArraySize ? words[i + 2] : nullptr;
  const bool prohibition = negated && (words[i - 2]->cls == '*' || words[i - 2]->cls == ',') && sentence_mark != '?' &&
                           (TextIs(pas, "pas") || TextIs(pas, "jamais")) &&
                           ((verb->cls == 'V' && IsCommandForm(verb)) || IsLearntCommand(verb, nullptr));
  // Before avoir, the pronoun is the participle's object and goes after it
  // (Je l'ai supprimé: Я удалил его; ne l'a pas ouvert: не открыл его).
  int participle = 0;
  if (!prohibition && IsAvoirAuxiliary(verb)) {
    int p = i + 2;
    while (p < word_count && p < kParserArraySize && words[p] != nullptr && (words[p]->cls == 'K' || words[p]->cls == 'D'))
      ++p;
    const in_word* done = p < word_count && p < kParserArraySize ? words[p] : nullptr;
    if (done == nullptr || done->cls == 0 || std::strchr("EVe", done->cls) == nullptr || IsInfinitive(done)) return false;
    participle = p;
  }
  if (!prohibition) {
    if ((participle == 0 && verb->cls != 'V') || (participle == 0 && verb->agr[zq::kAgrPerson] == 0) ||
        IsInfinitive(verb))
      return false;
    in_word* subject = negated && i >= 2 ? words[i - 2] : words[i - 1];
    if (subject == nullptr ||
        (std::strchr("NRLS#", subject->cls) == nullptr && !TextIs(subject, "qui") && !TextIs(subject, "on")))
      return false;
    // "on" and its verb, the pronoun between: no subject, the verb in the
    // impersonal plural, as the table reads "on" next to its verb (On le
    // voit dans le menu: Видят его в меню).
    if (TextIs(subject, "on")) {
      SetClass(subject, kDeleted);
      verb->agr[zq::kAgrNumber] = 1;
      SetTranMarker(verb, kCyrEl);
    }
  }
  const bool plural = TextIs(w, "les");
  const bool feminine = TextIs(w, "la");
  SetTranslation(w, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
  SetClass(w, 'M');
  SetEntry(w, 'M');
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrNumber] = plural ? 1 : 0;
  w->agr[zq::kAgrGender] = feminine ? 2 : 1;
  w->agr[zq::kAgrCase] = kCaseBitAccusative;
  w->state = zq::kStateFixed;
  if (prohibition) {
    SetClass(verb, 'V');
    SetEntry(verb, 'V');
    Set(verb, src::kTransitive);
    FrPrependPreText(verb, "не "_w1251);
    verb->agr[zq::kAgrPerson] = 2;
    verb->agr[zq::kAgrNumber] = 1;
    verb->agr[zq::kAgrTense] = 0;
    verb->agr[zq::kAgrFlags] |= zq::kFlImperative;
    verb->agr[zq::kAgrCase] = kCaseBitAccusative;
    SetClass(words[i - 1], kDeleted);
    SetClass(pas, kDeleted);
  }
  if (participle != 0)
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(participle + 1), static_cast<short>(i), 1);
  else
    ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
  return true;
}

bool CFrRuParser::FrReadPressed(int i) {
  in_word* w = words[i];
  if (w == nullptr || !MayMatchFirst(static_cast<unsigned char>(w->text[0]), 'p') ||
      std::strchr("VEAe", w->cls) == nullptr)
    return false;
  const std::string_view text(w->text, TextLength(w));
  if (!text.starts_with("press") && !text.starts_with("Press")) return false;
  const std::string_view ending = text.substr(5);
  const bool participle = ending == "é"_w1252 || ending == "ée"_w1252 || ending == "és"_w1252 || ending == "ées"_w1252;
  if (!participle && ending != "er" && ending != "ez" && ending != "e" && ending != "ent") return false;
  if (w->tran != nullptr && std::strncmp(w->tran, "нажим"_w1251, 5) == 0) return false;
  // The key is the subject before it or the object after it.
  bool key = false;
  for (int k = std::max(1, i - 4); k < word_count && k <= i + 3 && !key; ++k) {
    const in_word* x = words[k];
    if (k == i || x == nullptr) continue;
    key = TextIs(x, "touche") || TextIs(x, "touches") || TextIs(x, "bouton") || TextIs(x, "boutons") ||
          TextIs(x, "Ctrl") || TextIs(x, "Maj") || TextIs(x, "Alt") || TextIs(x, "Entrée"_w1252);
  }
  if (!key) return false;
  SetTranslation(w, "нажимать;нажать"_w1251);
  if (participle && w->cls == 'A') {
    SetClass(w, 'E');
    SetEntry(w, 'E');
  }
  return true;
}

// "prendre en charge" and "supporter" said of programs and formats are
// поддерживать; their passive with être is the present in -ся, as Russian
// messages say it (Формат не поддерживается, not не берётся в шарже or не
// поддержан). True when it read the phrase at i.
bool CFrRuParser::FrReadSupported(int i) {
  in_word* w = words[i];
  std::string_view text(w->text, TextLength(w));
  const bool prendre = w->tran != nullptr && (std::strncmp(w->tran, "брать"_w1251, 5) == 0 ||
                                              std::strncmp(w->tran, "взять"_w1251, 5) == 0);
  // The negation's pas or jamais may stand inside the phrase (Ce format ne
  // prend pas en charge la transparence: не поддерживает прозрачность).
  const int gap = prendre && i + 1 < word_count && (TextIs(words[i + 1], "pas") || TextIs(words[i + 1], "jamais")) ? 1 : 0;
  const bool phrase = prendre && i + 2 + gap < word_count && TextIs(words[i + 1 + gap], "en") &&
                      TextIs(words[i + 2 + gap], "charge");
  const bool supported = text.starts_with("support") && (w->cls == 'V' || w->cls == 'E' || w->cls == 'A');
  // The lexicon may have looked the participle's phrase up whole, as the
  // noun поддержка (Fréquences prises en charge).
  const bool learnt = w->mark == 'w' && (text == "pris" || text == "prise" || text == "prises") &&
                      w->tran != nullptr && std::strncmp(w->tran, "поддержк"_w1251, 8) == 0;
  // After a determiner or a preposition the phrase is the noun (La prise
  // en charge de ce format: Поддержка этого формата).
  const in_word* before = words[i - 1];
  if (learnt && before != nullptr && (before->cls == 'T' || before->cls == 'P' || before->cls == 'A')) return false;
  if (learnt && (w->cls == 'N' || w->cls == 'V' || w->cls == 'E')) {
    SetClass(w, 'E');
    // A participle now, declined with its noun: the noun entry's grammar
    // would hold it in the singular.
    w->mark = 0;
    std::memset(&w->src_gram, 0, sizeof w->src_gram);
    std::memset(&w->gram, 0, sizeof w->gram);
  }
  if (!phrase && !supported && !learnt) return false;
  SetTranslation(w, "поддерживать"_w1251);
  if (phrase) {
    SetClass(words[i + 1 + gap], kDeleted);
    SetClass(words[i + 2 + gap], kDeleted);
  }
  // The participle after a form of être, "ne", "pas" and adverbs between.
  if (text.starts_with("support")) {
    text.remove_prefix(7);
    if (text != "é"_w1252 && text != "ée"_w1252 && text != "és"_w1252 && text != "ées"_w1252) return true;
  } else if (text != "pris" && text != "prise" && text != "prises") {
    return true;
  }
  int k = i - 1;
  while (k > 0 && words[k] != nullptr && (words[k]->cls == 'K' || words[k]->cls == 'D')) --k;
  in_word* copula = words[k];
  // The copula a message's participle put before itself has no text.
  const bool inserted = copula != nullptr && copula->cls == 'X' && copula->text[0] == '\0';
  const bool plural = TextIs(copula, "sont") || (inserted && copula->agr[zq::kAgrNumber] == 1);
  if (k < 1 || copula == nullptr || !(plural || inserted || TextIs(copula, "est"))) {
    // Without être the participle names a kind: поддерживаемый.
    if (w->cls == 'V' || w->cls == 'E') {
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrNumber] = text.ends_with('s') ? 1 : 0;
      SetClass(w, 'A');
      SetEntry(w, 'A');
      SetTranslation(w, "поддерживаемый"_w1251);
    }
    return true;
  }
  SetClass(copula, kDeleted);
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrNumber] = plural ? 1 : 0;
  w->agr[zq::kAgrCase] = kCaseBitAccusative;
  w->agr[zq::kAgrFlags] = zq::kFlReflexive;
  SetClass(w, 'V');
  SetEntry(w, 'V');
  return true;
}

// "à" where Russian says no к: after the verbs and adjectives that take
// the dative alone (correspond à la valeur: соответствует значению, égal à
// 10: равно 10), before an act that something happens at (Erreur à
// l'exportation: Ошибка при экспорте, au démarrage: при запуске), and
// between two nouns where the second says what the first is for or made
// of (la boîte à outils: панель инструментов, the genitive). True when it
// read the "à" at i.
// "à" before a place on the screen or in the machine: Russian says на or в
// of it, not к, and the accusative after a verb that sends or puts
// something there (Envoyer au bureau: Отправить на рабочий стол; Ajoute un
// onglet à la barre latérale: на боковую панель), the prepositional
// otherwise (Afficher l'aide à l'écran: на экране). Going or connecting to
// it, and access to it, keep к (Passer à l'onglet, Connexion au serveur).
bool CFrRuParser::ReadPlaceAfterA(int i, int b, int v, const in_word* noun) {
  if (noun == nullptr || noun->cls != 'N') return false;
  struct Place {
    std::string_view noun;
    const char* preposition;
  };
  static constexpr Place kPlaces[] = {
      {"экран"_v1251, "на"_w1251},         {"рабочий стол"_v1251, "на"_w1251}, {"панель"_v1251, "на"_w1251},
      {"вкладка"_v1251, "на"_w1251},       {"страница"_v1251, "на"_w1251},     {"сайт"_v1251, "на"_w1251},
      {"диск"_v1251, "на"_w1251},          {"устройство"_v1251, "на"_w1251},   {"компьютер"_v1251, "на"_w1251},
      {"клавиатура"_v1251, "на"_w1251},    {"носитель"_v1251, "на"_w1251},     {"мобильный"_v1251, "на"_w1251},
      {"буфер обмена"_v1251, "в"_w1251},   {"папка"_v1251, "в"_w1251},         {"каталог"_v1251, "в"_w1251},
      {"список"_v1251, "в"_w1251},         {"окно"_v1251, "в"_w1251},          {"меню"_v1251, "в"_w1251},
      {"корзина"_v1251, "в"_w1251},        {"очередь"_v1251, "в"_w1251},       {"архив"_v1251, "в"_w1251},
      {"журнал"_v1251, "в"_w1251},         {"начало"_v1251, "в"_w1251},        {"конец"_v1251, "в"_w1251},
      {"таблица"_v1251, "в"_w1251},        {"документ"_v1251, "в"_w1251},      {"проект"_v1251, "в"_w1251},
  };
  std::string_view tran = TranOf(noun);
  // Past the subject labels that may lead the translation (WNбуфер обмена).
  while (!tran.empty() && tran.front() >= 'A' && tran.front() <= 'Z') tran.remove_prefix(1);
  tran = tran.substr(0, tran.find_first_of(";/"));
  const char* preposition = nullptr;
  for (const Place& p : kPlaces)
    if (tran == p.noun) preposition = p.preposition;
  if (preposition == nullptr) return false;
  const in_word* before = words[b];
  // An adjective governs its à (spécifique à des sites, relatif à l'écran).
  if (before->cls == 'A') return false;
  static constexpr const char* kToward[] = {"connect", "connexion", "lier", "reli", "lien", "accè"_w1252,
                                            "accéd"_w1252, "pass", "aller", "allez", "va", "reven",
                                            "retour", "conn", "abonn", "droit"};
  for (const char* t : kToward)
    if (zq::AsciiEqualNoCase(before->text, t, std::strlen(t))) return false;
  static constexpr const char* kPutting[] = {"envoi", "envoy", "copi", "coll", "dépla"_w1252, "gliss", "export",
                                             "sauvegard", "enregistr", "install", "plac", "mett", "mis", "épingl"_w1252,
                                             "ajout", "transf", "dépos"_w1252, "téléchar"_w1252, "écri"_w1252, "ancr"};
  // The verb of the clause, past its object and the object's own phrases.
  const in_word* verb = nullptr;
  for (int k = std::min(v, i - 1); k > 0 && k > i - 10 && words[k] != nullptr; --k) {
    const in_word* x = words[k];
    if (std::strchr("*,;:(", x->cls) != nullptr) break;
    if (x->cls == 'V' || x->cls == 'E' || x->cls == 'G' || x->cls == 'g') {
      verb = x;
      break;
    }
  }
  bool putting = false;
  if (verb != nullptr)
    for (const char* t : kPutting) putting = putting || zq::AsciiEqualNoCase(verb->text, t, std::strlen(t));
  in_word* w = words[i];
  SetTranslation(w, preposition);
  w->agr[zq::kAgrCase] = putting ? kCaseBitAccusative : kCaseBitPrepositional;
  w->mark = 'w';
  return true;
}

// Whether a verb of sending or passing stands a few words before i, past
// its object (Envoyer le document à l'impression).
bool CFrRuParser::SentToPrint(int i) const {
  for (int k = i - 1; k > 0 && k >= i - 5 && words[k] != nullptr; --k) {
    if (std::strchr("*,;:(", words[k]->cls) != nullptr) break;
    if (StemIn(words[k], {"envoi", "envoy", "pass", "prêt"_v1252, "lanc"})) return true;
  }
  return false;
}

// "à" whose Russian the governing word or the kind of noun after it
// decides, where к would say "towards": a verb of giving gives to whom it
// gives in the bare dative (Donner une valeur à ce paramètre: Дать
// значение этому параметру; la mémoire allouée à l'élément: выделенная
// элементу); a spot is reached в or на (Placer au centre: Поместить в
// центр; des poignées à chaque extrémité: на каждом конце); a speed or a
// resolution is what a thing goes with (à la vitesse normale: с
// нормальной скоростью); a moment is в (au moment de l'appel: в момент
// вызова); a value something is set to is в (Régler le port à 0:
// Установить порт в 0); an adjective of purpose says для (spécifique au
// matériel: специфичный для оборудования). True when it read the "à" at i.
bool CFrRuParser::FrReadGovernedA(int i, int b, int v) {
  in_word* w = words[i];
  in_word* before = words[b];
  // The noun the preposition leads to, past its determiners and adjectives
  // (à chaque extrémité, à votre nouvelle adresse, à un autre endroit).
  int h = i + 1;
  while (h < word_count && h < i + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
  in_word* head = h < word_count ? words[h] : nullptr;
  if (before == nullptr || head == nullptr) return false;
  const auto settle = [w](const char* preposition, unsigned char case_bit) {
    SetTranslation(w, preposition);
    w->agr[zq::kAgrCase] = case_bit;
    w->mark = 'w';
    return true;
  };
  // Thanks go to whom they thank, in the dative (Remerciements aux
  // traducteurs: Благодарности переводчикам).
  if (before->cls == 'N' && StemIn(before, {"remerciement", "merci"})) return settle("", kCaseBitDative);
  // What a thing looks like it looks на (Ce message ressemble au spam:
  // похоже на спам); what it is lined up with, по (alignée aux éléments:
  // выровнена по элементам).
  if (std::strchr("VEAG", before->cls) != nullptr && StemIn(before, {"ressembl"}))
    return settle("на"_w1251, kCaseBitAccusative);
  if (std::strchr("VEAG", before->cls) != nullptr && StemIn(before, {"align"}))
    return settle("по"_w1251, kCaseBitDative);
  // The moment a program does something at, after any word (configurer le
  // DMV au démarrage: при запуске; avoir au démarrage; mises en
  // surbrillance au survol du pointeur: при наведении указателя; Fait
  // pivoter les pages à l'impression: при печати). What is sent to print
  // goes на it.
  if (head->cls == 'N' && h == i + 1 + (words[i + 1]->cls == 'T' ? 1 : 0) &&
      (!TextIs(w, "à"_w1252) || words[i + 1]->cls == 'T') &&
      StemIn(head, {"démarrage"_v1252, "redémarrage"_v1252, "lancement", "fermeture", "arrêt"_v1252, "survol",
                    "impression"}) &&
      !(before->cls == 'N' && StemIn(before, {"accès"_v1252, "retour", "passage", "préparation"_v1252})) &&
      !(StemIs(head, "impression") && SentToPrint(i)))
    return settle("при"_w1251, kCaseBitPrepositional);
  // With two fingers: the bare instrumental (Glissement à deux doigts:
  // Проведение двумя пальцами).
  if (std::strchr("IMH#", words[i + 1]->cls) != nullptr && i + 2 < word_count && StemIs(words[i + 2], "doigt"))
    return settle("", kCaseBitInstrumental);
  // Unlike and in keeping with: в отличие от, в соответствии с.
  if (StemIs(words[i - 1], "contrairement") || StemIs(words[i - 1], "Contrairement")) {
    SetTranslation(words[i - 1], "в отличие"_w1251);
    return settle("от"_w1251, kCaseBitGenitive);
  }
  if (StemIs(words[i - 1], "conformément"_v1252) || StemIs(words[i - 1], "Conformément"_v1252)) {
    SetTranslation(words[i - 1], "в соответствии"_w1251);
    return settle("с"_w1251, kCaseBitInstrumental);
  }
  // Adjectives of what a thing is for or whom it concerns: для.
  if (std::strchr("AE", before->cls) != nullptr &&
      StemIn(before, {"spécifique"_v1252, "nécessaire"_v1252, "commun", "réservé"_v1252, "destiné"_v1252,
                      "dédié"_v1252, "indispensable", "utile", "propre"}))
    return settle("для"_w1251, kCaseBitGenitive);
  // Used together with: совместно с.
  if (StemIs(words[i - 1], "conjointement")) return settle("с"_w1251, kCaseBitInstrumental);
  // The call of a function names it in the genitive (l'appel à
  // connect(2): вызов connect(2)); a connection is made с (Connexion au
  // serveur proxy: Соединение с прокси-сервером).
  if (before->cls == 'N') {
    const std::string_view noun(TranOf(before));
    if (noun.starts_with("вызов"_v1251)) return settle("", kCaseBitGenitive);
    if (noun.starts_with("соединени"_v1251)) return settle("с"_w1251, kCaseBitInstrumental);
    // Trust is given to whom one trusts (faire confiance à: доверие).
    if (noun.starts_with("довери"_v1251)) return settle("", kCaseBitDative);
  }
  // The verb of the clause, past its object and the object's own phrases.
  in_word* verb = nullptr;
  for (int k = std::min(v, i - 1); k > 0 && k > i - 10 && words[k] != nullptr; --k) {
    in_word* x = words[k];
    if (std::strchr("*,;:(", x->cls) != nullptr) break;
    if (x->cls == 'V' || x->cls == 'E' || x->cls == 'G' || x->cls == 'g') {
      verb = x;
      break;
    }
  }
  // A value something is set to: установить в (Régler le port à 0:
  // Установить порт в 0; défini à vrai: установлен в true).
  const bool value = head == words[i + 1] &&
                     (head->cls == '#' || head->cls == 'H' || StemIn(head, {"zéro"_v1252, "vrai", "faux", "true", "false"}));
  if (value && verb != nullptr && StemIn(verb, {"régl"_v1252, "défini"_v1252, "définir"_v1252, "fix", "positionn"})) {
    if (!std::string_view(TranOf(verb)).starts_with("устан"_v1251)) SetTranslation(verb, "устанавливать;установить"_w1251);
    return settle("в"_w1251, kCaseBitAccusative);
  }
  if (head->cls != 'N') return false;
  // A moment: в and the accusative (au moment de: в момент).
  if (StemIn(head, {"moment", "instant"}) && TextLength(head) <= 8) {
    SetTranslation(head, "момент"_w1251);
    return settle("в"_w1251, kCaseBitAccusative);
  }
  // What one draws with: the bare instrumental (Dessin au crayon: Рисунок
  // карандашом; Dessinez au pinceau: Нарисуйте кистью).
  if (h == i + 1 && !TextIs(w, "à"_w1252) && StemIn(head, {"crayon", "pinceau", "aérographe"_v1252}) &&
      TextLength(head) <= 10 && !(before->cls == 'N' && StemIn(before, {"accès"_v1252, "outil"})))
    return settle("", kCaseBitInstrumental);
  // What a thing goes with at a speed, a rate or a resolution.
  if (StemIn(head, {"vitesse", "résolution"_v1252, "fréquence"_v1252, "précision"_v1252, "débit"_v1252}))
    return settle("с"_w1251, kCaseBitInstrumental);
  // Cropping or scaling to a size is по it (rognée à la taille de
  // l'image: обрезано по размеру изображения).
  if (verb != nullptr && StemIn(head, {"taille", "largeur", "hauteur", "dimension"}) &&
      StemIn(verb, {"rogn", "redimension", "recadr", "découp"_v1252, "zoom", "ajust", "adapt"}))
    return settle("по"_w1251, kCaseBitDative);
  const bool putting =
      verb != nullptr && StemIn(verb, {"plac", "coll", "mett", "mis", "insér"_v1252, "inser", "dépla"_v1252,
                                       "positionn", "dépos"_v1252, "gliss", "copi", "ancr", "centr"});
  // A spot: в the centre, the middle, a place; на an end or an edge; the
  // accusative where something is put there, the prepositional where it is.
  const bool inside = StemIn(head, {"centre", "milieu", "emplacement", "endroit", "position", "coin"});
  const bool onto = StemIn(head, {"extrémité"_v1252, "bout", "bord"}) || (StemIs(head, "niveau") && TextLength(head) <= 7);
  // A bare noun after à names a kind (Brosse à bords durs: кисть с
  // жёсткими краями), not a spot.
  const bool determined = h > i + 1 || !TextIs(w, "à"_w1252);
  // Going to a level is на it too, in the accusative (Passer au niveau
  // suivant: Перейти на следующий уровень; au niveau du système: на уровне).
  const bool going = verb != nullptr && StemIn(verb, {"pass", "aller", "allez", "remont", "descend", "mont"});
  if ((inside || onto) && determined)
    return settle(inside ? "в"_w1251 : "на"_w1251, putting || going ? kCaseBitAccusative : kCaseBitPrepositional);
  if (verb == nullptr) return false;
  // Leading to what follows keeps к (donner accès à: дать доступ к).
  if (before->cls == 'N' && StemIn(before, {"accès"_v1252, "droit", "lien", "référence"_v1252, "raccourci"}))
    return false;
  const bool sending = StemIn(verb, {"envoy", "envoi", "expédi"_v1252, "transmet", "transmis", "renvoy", "renvoi"});
  // Mail goes на an address (envoyée à votre adresse: отправлен на ваш адрес).
  // So do a job to the printer and data to a server (envoyé à
  // l'imprimante: отправлен на принтер).
  if (sending && StemIn(head, {"adresse", "mél"_v1252, "courriel", "e-mail", "email", "messagerie", "boîte"_v1252,
                               "imprimante", "impression", "serveur", "téléphone"_v1252, "appareil",
                               "périphérique"_v1252}))
    return settle("на"_w1251, kCaseBitAccusative);
  // Whom a thing is given, sent or assigned to: the bare dative; an act
  // is rather when it happens (montrer ceci au démarrage: при запуске).
  const std::string_view act(head->text, TextLength(head));
  const bool isAct = act.ends_with("ation") || act.ends_with("ement") || act.ends_with("age") ||
                     act.ends_with("xion") || act.ends_with("ture");
  if (!isAct && (sending || StemIn(verb, {"donn", "allou", "attribu", "affect", "fourn", "accord", "offr", "assign", "confi",
                               "communiqu", "montr"}))) {
    // affecter à is assigning, not affecting (les couleurs affectées aux
    // lignes: цвета, назначенные линиям).
    if (StemIs(verb, "affect")) SetTranslation(verb, "назначать;назначить"_w1251);
    return settle("", kCaseBitDative);
  }
  // Each time an act happens: при (un enregistrement à chaque démarrage:
  // запись при каждом запуске).
  if (isAct && StemIs(words[i + 1], "chaque"))
    return settle("при"_w1251, kCaseBitPrepositional);
  return false;
}

// avec, sur and en where Russian takes another preposition than the one
// the lexicon gives them: a key, a button or the mouse something is done
// with is с помощью (avec la touche Tab: с помощью клавиши Tab), a click
// the bare instrumental (Avec un clic droit: Щелчком правой кнопкой); a
// click on something is по (le clic droit sur la barre: щелчок по панели),
// as is browsing or lining up (naviguer sur le Web: по интернету, alignés
// sur la ligne: выровненные по линии); one works с an image (travailler
// sur une image: работать с изображением) and points на it, in the
// accusative (pointant sur des ressources: указывающие на ресурсы); a
// measure is по (en largeur: по ширине). True when it read the word at i.
bool CFrRuParser::FrReadGovernedPreposition(int i) {
  in_word* w = words[i];
  if (i + 1 >= word_count || words[i + 1] == nullptr) return false;
  const auto settle = [w](const char* preposition, unsigned char case_bit) {
    SetTranslation(w, preposition);
    w->agr[zq::kAgrCase] = case_bit;
    w->mark = 'w';
    return true;
  };
  // The means a thing is done by: en utilisant and its object is с помощью
  // (Mettre en forme en utilisant str(): Форматировать с помощью str(); en
  // utilisant l'appel bind(2): с помощью вызова bind(2)).
  if (w->cls == 'P' && TextIs(w, "en") && i + 2 < word_count && words[i + 2] != nullptr &&
      TextIs(words[i + 1], "utilisant") && std::strchr("GgE", words[i + 1]->cls) != nullptr &&
      std::strchr("TNA?#", words[i + 2]->cls) != nullptr) {
    in_word* means = words[i + 1];
    SetClass(w, kDeleted);
    SetClass(means, 'P');
    SetEntry(means, 'P');
    SetTranslation(means, "с помощью"_w1251);
    means->agr[zq::kAgrCase] = kCaseBitGenitive;
    means->mark = 'w';
    return true;
  }
  if (w->cls != 'P' || w->mark == 'w') return false;
  const bool with = StemIs(w, "avec") && TextLength(w) == 4;
  const bool on = StemIs(w, "sur") && TextLength(w) == 3;
  const bool in = StemIs(w, "en") && TextLength(w) == 2;
  const bool by = StemIs(w, "par") && TextLength(w) == 3;
  // What runs or holds on a system is в it (non prises en charge sous
  // Linux: не поддерживаемые в Linux).
  if (StemIs(w, "sous") && TextLength(w) == 4 &&
      StemIn(words[i + 1], {"Linux", "Windows", "UNIX", "macOS", "FreeBSD", "GNU/Linux"}))
    return settle("в"_w1251, kCaseBitPrepositional);
  if (!with && !on && !in && !by) return false;
  int h = i + 1;
  while (h < word_count && h < i + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
  const in_word* head = h < word_count ? words[h] : nullptr;
  const in_word* before = words[i - 1];
  if (head == nullptr || before == nullptr) return false;
  // A call of a function is what a thing is done with or by (avec
  // chown(2): с помощью chown(2); lue par getsockopt(2): прочитан с помощью
  // getsockopt(2)).
  const bool call = h + 2 < word_count && words[h + 1] != nullptr && words[h + 2] != nullptr &&
                    std::strchr("({", words[h + 1]->cls) != nullptr &&
                    (words[h + 2]->cls == '#' || words[h + 2]->cls == 'H' || std::strchr(")}", words[h + 2]->cls) != nullptr);
  if ((with || by) && call) return settle("с помощью"_w1251, kCaseBitGenitive);
  if (by) return false;
  if (in) {
    if (h == i + 1 && StemIn(head, {"largeur", "hauteur", "longueur"}) && TextLength(head) <= 9)
      return settle("по"_w1251, kCaseBitDative);
    return false;
  }
  if (with) {
    // At the head of the sentence the click keeps a word before it that
    // takes the capital (С помощью щелчка).
    if (head->cls == 'N' && StemIn(head, {"clic", "double-clic"}) && TextLength(head) <= 12)
      return i == 1 ? settle("с помощью"_w1251, kCaseBitGenitive) : settle("", kCaseBitInstrumental);
    // Only what something is done with: a list with its files keeps с. The
    // verb may stand before its object (changer de calendrier avec la touche).
    // A click with a button has its own reading (un clic avec le bouton du
    // milieu: щелчок средней кнопкой; Cliquez avec le bouton droit:
    // Щёлкните правой кнопкой).
    if (StemIn(before, {"clic", "double-clic", "cliqu"})) return false;
    bool act = before->cls == 'D';
    for (int k = i - 1; k > 0 && k >= i - 5 && !act && words[k] != nullptr; --k) {
      const in_word* x = words[k];
      if (std::strchr("*,;:(", x->cls) != nullptr) break;
      act = std::strchr("VEGg", x->cls) != nullptr;
    }
    if (act && head->cls == 'N' &&
        StemIn(head, {"touche", "souris", "clavier", "molette", "bouton", "raccourci", "flèche"_v1252}))
      return settle("с помощью"_w1251, kCaseBitGenitive);
    // A tool or a command at the head of its clause is what the clause's
    // act is done with (Avec cette commande, vous pouvez coller: С помощью
    // этой команды; Puis, avec la pipette, sélectionnez: с помощью пипетки).
    const bool opens = i == 1 || std::strchr(",(:;", before->cls) != nullptr ||
                       (i == 2 && words[1] != nullptr && words[1]->cls == 'D');
    if (opens && head->cls == 'N' &&
        StemIn(head, {"commande", "pipette", "outil", "fonction", "utilitaire", "touche", "souris", "clavier"}))
      return settle("с помощью"_w1251, kCaseBitGenitive);
    return false;
  }
  // sur after a click, a few words back past its adjectives (le clic
  // droit sur, un double-clic sur).
  for (int k = i - 1; k > 0 && k >= i - 3 && words[k] != nullptr; --k) {
    const in_word* x = words[k];
    if (x->cls == 'N' && StemIn(x, {"clic", "double-clic"}) && TextLength(x) <= 12)
      return settle("по"_w1251, kCaseBitDative);
    if (x->cls != 'A' && x->cls != 'N' && x->cls != 'D') break;
  }
  // A side is с it (sur le côté droit: с правой стороны; sur les quatre
  // côtés: с четырёх сторон).
  // Where something is put on a side it goes на it (placée sur le côté).
  int side = i + 1;
  while (side < word_count && side < i + 4 && words[side] != nullptr && words[side]->cls != 0 &&
         std::strchr("TAMHI#", words[side]->cls) != nullptr)
    ++side;
  if (side < word_count && words[side] != nullptr && words[side]->cls == 'N' && StemIs(words[side], "côté"_v1252) &&
      TextLength(words[side]) <= 6 && std::strchr("VEGg", before->cls) == nullptr)
    return settle("с"_w1251, kCaseBitGenitive);
  if (std::strchr("VEGg", before->cls) == nullptr) return false;
  if (StemIn(before, {"travaill"})) return settle("с"_w1251, kCaseBitInstrumental);
  if (StemIn(before, {"navigu", "align"})) return settle("по"_w1251, kCaseBitDative);
  if (StemIn(before, {"point"})) return settle("на"_w1251, kCaseBitAccusative);
  return false;
}

// "dans" before a place Russian is on, not in: the toolbox, a page, a
// screen, a site, a disk, a server or a device (dans la boîte à outils: на
// панели инструментов; dans la page: на странице; Copier dans le disque:
// Скопировать на диск). The case "dans" was given stays: the place where a
// thing is, or where it is put to. True when it read the word at i.
bool CFrRuParser::FrReadDansOnto(int i) {
  in_word* w = words[i];
  if (w->cls != 'P' || w->mark == 'w' || !TextIs(w, "dans")) return false;
  int h = i + 1;
  while (h < word_count && h < i + 4 && words[h] != nullptr && (words[h]->cls == 'T' || words[h]->cls == 'A')) ++h;
  const in_word* head = h < word_count ? words[h] : nullptr;
  if (head == nullptr || head->cls != 'N') return false;
  std::string_view tran = TranOf(head);
  // Past the subject labels that may lead the translation.
  while (!tran.empty() && tran.front() >= 'A' && tran.front() <= 'Z') tran.remove_prefix(1);
  tran = tran.substr(0, tran.find_first_of(";/"));
  // A panel is на only as the toolbox or a toolbar (на панели
  // инструментов); a side panel or the menu bar holds things в.
  const bool tools = tran.ends_with(" инструментов"_v1251) ||
                     (h + 2 < word_count && words[h + 2] != nullptr && TextIs(words[h + 2], "outils"));
  tran = tran.substr(0, tran.find(' '));
  if (tran.empty()) return false;
  // A title's capital (Панель инструментов) is the same word.
  unsigned char first = static_cast<unsigned char>(tran.front());
  if (first >= 0xC0 && first <= 0xDF) first = static_cast<unsigned char>(first + 0x20);
  static constexpr std::string_view kOnto[] = {
      "панель"_v1251, "страница"_v1251, "экран"_v1251, "сайт"_v1251,
      "веб-сайт"_v1251, "диск"_v1251,   "сервер"_v1251,    "устройство"_v1251, "компьютер"_v1251,
      "носитель"_v1251, "клавиатура"_v1251, "холст"_v1251};
  bool onto = false;
  for (std::string_view o : kOnto) onto = onto || (static_cast<unsigned char>(o.front()) == first && o.substr(1) == tran.substr(1));
  if (first == "п"_c1251 && tran.substr(1) == "анель"_v1251) onto = tools;
  // рабочий стол: the desktop.
  if (!onto && (first == "р"_c1251) && tran.substr(1) == "абочий"_v1251) onto = true;
  if (!onto) return false;
  SetTranslation(w, "на"_w1251);
  w->mark = 'w';  // settled: the group agreement keeps it
  return true;
}

// "à" before lequel takes its Russian from the noun the clause describes:
// a time is в and the accusative (la date à laquelle le fichier a été
// modifié: дата, в которую файл изменён; le moment auquel: момент, в
// который), a speed or a rate с and the instrumental (la vitesse à
// laquelle: скорость, с которой); any other keeps к.
void CFrRuParser::ReadRelativeA(in_word* to, in_word* noun) {
  if (to == nullptr || noun == nullptr || to->mark == 'w') return;
  const std::size_t n = TextLength(noun);
  if (StemIn(noun, {"date", "heure", "moment", "instant", "jour", "période"_v1252, "époque"_v1252}) && n <= 8) {
    SetTranslation(to, "в"_w1251);
    to->agr[zq::kAgrCase] = kCaseBitAccusative;
    to->mark = 'w';
    // The point in time, not time at large.
    if (StemIn(noun, {"moment", "instant"}) && std::string_view(TranOf(noun)).starts_with("время"_v1251))
      SetTranslation(noun, "момент"_w1251);
  } else if (StemIn(noun, {"vitesse", "fréquence"_v1252, "rapidité"_v1252, "cadence"}) && n <= 10) {
    SetTranslation(to, "с"_w1251);
    to->agr[zq::kAgrCase] = kCaseBitInstrumental;
    to->mark = 'w';
  }
}

bool CFrRuParser::FrReadPrepositionA(int i) {
  in_word* w = words[i];
  // A phrase the lexicon found whole (à l'aide de: с помощью) stays.
  if (w->cls != 'P' || w->mark == 'w' ||
      !(TextIs(w, "à"_w1252) || TextIs(w, "À"_w1252) || TextIs(w, "au") || TextIs(w, "aux")) ||
      i + 1 >= word_count)
    return false;
  // The word the preposition follows, past the negation's "pas".
  int b = i - 1;
  while (b > 1 && words[b] != nullptr && (words[b]->cls == 'K' || words[b]->cls == 'D')) --b;
  const in_word* before = words[b];
  const bool article = words[i + 1] != nullptr && words[i + 1]->cls == 'T';
  const in_word* noun = article && i + 2 < word_count ? words[i + 2] : words[i + 1];
  if (before == nullptr || noun == nullptr) return false;
  static constexpr const char* kDativeHeads[] = {"correspond", "appartien", "appartenir", "appartenai", "égal"_w1252,
                                                 "égaux"_w1252, "convien", "convenir", "identique"};
  bool dative = false;
  for (const char* h : kDativeHeads)
    dative = dative || zq::AsciiEqualNoCase(before->text, h, std::strlen(h));
  if (dative && (before->cls == 'V' || before->cls == 'A' || before->cls == 'E')) {
    SetTranslation(w, "");
    w->agr[zq::kAgrCase] = kCaseBitDative;
    w->mark = 'w';  // settled as a looked-up phrase's: the group agreement keeps it
    return true;
  }
  // What a thing is tied to it is tied с, in the instrumental (l'URI liée
  // au bouton: URI, связанный с кнопкой; les fichiers associés au projet:
  // файлы, связанные с проектом), not к.
  static constexpr const char* kWithHeads[] = {"lié"_w1252, "associé"_w1252};
  bool with = false;
  for (const char* h : kWithHeads) {
    const std::size_t n = std::strlen(h);
    const std::size_t size = std::strlen(before->text);
    with = with || (zq::AsciiEqualNoCase(before->text, h, n) && size <= n + 2);
  }
  if (with && std::strchr("VAEe", before->cls) != nullptr) {
    SetTranslation(w, "с"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitInstrumental;
    w->mark = 'w';
    return true;
  }
  int v = i - 1;
  while (v > 0 && v > i - 6 && words[v] != nullptr && std::strchr("NTA#", words[v]->cls) != nullptr) --v;
  if (ReadPlaceAfterA(i, b, v, noun)) return true;
  if (FrReadGovernedA(i, b, v)) return true;
  // What is added goes into a list, a project or a dictionary: в and the
  // accusative, as interface text says it (Ajouter le fichier à la liste:
  // Добавить файл в список, not к списку).
  if (v > 0 && words[v] != nullptr && (words[v]->cls == 'V' || words[v]->cls == 'E') &&
      std::string_view(TranOf(words[v])).starts_with("добав"_v1251) && noun->cls == 'N') {
    SetTranslation(w, "в"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    w->mark = 'w';
    return true;
  }
  // After a verb, the moments at which a program does something: Afficher
  // au démarrage: Показывать при запуске (not к запуску), Enregistrer à la
  // fermeture: Сохранить при закрытии.
  static constexpr std::string_view kMoments[] = {
      "démarrage"_v1252, "redémarrage"_v1252, "lancement", "fermeture", "ouverture", "déconnexion"_v1252,
      "arrêt"_v1252, "chargement"};
  // A verb's object pronoun may stand between (montrer ceci au démarrage).
  const bool afterVerb = before->cls == 'V' || before->cls == 'E' ||
                         ((before->cls == 'R' || before->cls == 'S') && b > 1 && words[b - 1] != nullptr &&
                          words[b - 1]->cls == 'V');
  if (noun->cls == 'N' && afterVerb && (article || !TextIs(w, "à"_w1252))) {
    const std::string_view text(noun->text, TextLength(noun));
    for (std::string_view m : kMoments)
      if (zq::AsciiEqualNoCase(text.data(), m.data(), m.size()) && text.size() == m.size()) {
        SetTranslation(w, "при"_w1251);
        w->agr[zq::kAgrCase] = kCaseBitPrepositional;
        w->mark = 'w';
        return true;
      }
  }
  if (noun->cls != 'N' || before->cls == 'V') return false;
  const std::string_view text(noun->text, TextLength(noun));
  const bool act = (text.ends_with("ation") || text.ends_with("ement") || text.ends_with("rage") ||
                    text.ends_with("xion") || text.ends_with("ture")) &&
                   text != "élément"_w1252 && text != "structure" && text != "nature";
  // Nouns that lead to what follows à keep к (l'accès à la connexion:
  // доступ к соединению).
  static constexpr const char* kLeading[] = {"accès"_w1252, "droit", "droits", "ajout", "retour", "passage", "lien",
                                             "liens", "réponse"_w1252, "référence"_w1252, "abonnement", "suite",
                                             "aide", "invitation", "préparation"_w1252};
  bool leading = false;
  for (const char* l : kLeading) leading = leading || TextIs(before, l);
  if (act && !leading && (before->cls == 'N' || before->cls == '*' || before->cls == ',')) {
    SetTranslation(w, "при"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitPrepositional;
    w->mark = 'w';
    return true;
  }
  if (!article && TextIs(w, "à"_w1252) && before->cls == 'N' && !TextIs(noun, "distance") && !TextIs(noun, "jour") &&
      !TextIs(noun, "partir") && !TextIs(noun, "gauche") && !TextIs(noun, "droite")) {
    SetTranslation(w, "");
    w->agr[zq::kAgrCase] = kCaseBitGenitive;
    w->mark = 'w';
    return true;
  }
  return false;
}

// "Échec de" and the noun of an act opens a message that the act failed,
// which Russian says with не удалось and the act's verb, its object in the
// accusative: Échec de l'ouverture du fichier: Не удалось открыть файл (not
// Ошибка открытия файла). The act needs its object for that. True when it
// rewrote the words from i on.
bool CFrRuParser::FrReadSucceededAct(int i) {
  in_word* w = words[i];
  int k = i - 1;
  const bool pas = k > 1 && TextIs(words[k], "pas");
  if (pas) --k;
  in_word* aux = words[k];
  in_word* ne = nullptr;
  int s = k;
  // The analysis may have taken the auxiliary and the negation into the
  // participle already (n'avez pas réussi: réussi with не before it).
  const bool merged = w->cls == 'V' && w->agr[zq::kAgrTense] == 1 && aux != nullptr && aux->cls == 'R';
  const bool negated = merged ? std::strcmp(w->prefix_tran, "не "_w1251) == 0 : pas;
  if (merged) {
    aux = nullptr;
  } else {
    if (aux == nullptr || aux->cls != 'Y' || k < 2) return false;
    s = k - 1;
    ne = TextIs(words[s], "ne") || TextIs(words[s], "n'") ? words[s] : nullptr;
    if ((ne != nullptr) != pas) return false;
    if (ne != nullptr) --s;
  }
  in_word* doer = words[s];
  const in_word* opener = words[s - 1];
  if (doer == nullptr || opener == nullptr || std::strchr("*C,:(", opener->cls) == nullptr) return false;
  static constexpr struct {
    const char* pronoun;
    const char* dative;
  } kDatives[] = {{"vous", "вам"_w1251}, {"il", "ему"_w1251},   {"elle", "ей"_w1251}, {"ils", "им"_w1251},
                  {"elles", "им"_w1251}, {"nous", "нам"_w1251}, {"je", "мне"_w1251}, {"j'", "мне"_w1251}};
  const char* dative = nullptr;
  for (const auto& d : kDatives)
    if (TextIs(doer, d.pronoun)) dative = d.dative;
  if (dative == nullptr) return false;
  // The doer's own pronoun before the act makes it pronominal (à vous
  // connecter: подключиться).
  in_word* act = words[i + 2];
  in_word* self = nullptr;
  if (!IsInfinitive(act)) {
    self = act;
    act = words[i + 3];
    const bool same = TextIs(self, "se") || TextIs(self, "s'") ||
                      (TextIs(self, "vous") && TextIs(doer, "vous")) || (TextIs(self, "nous") && TextIs(doer, "nous")) ||
                      ((TextIs(self, "me") || TextIs(self, "m'")) && (TextIs(doer, "je") || TextIs(doer, "j'")));
    if (!same) return false;
  }
  // Written in its dative, not generated as a subject.
  SetTranslation(doer, dative);
  SetClass(doer, 'D');
  SetEntry(doer, 'D');
  if (aux != nullptr) SetClass(aux, kDeleted);
  if (ne != nullptr) SetClass(ne, kDeleted);
  if (pas) SetClass(words[i - 1], kDeleted);
  w->prefix_tran[0] = '\0';
  SetTranslation(w, negated ? "не удалось"_w1251 : "удалось"_w1251);
  SetClass(w, 'D');
  SetEntry(w, 'D');
  SetClass(words[i + 1], kDeleted);
  if (self != nullptr) {
    SetClass(self, kDeleted);
    if (!ReadPronominalSense(act, false)) act->agr[zq::kAgrFlags] |= zq::kFlReflexive;
  }
  MarkOneAct(act);
  return true;
}

bool CFrRuParser::FrReadFailedAct(int i) {
  in_word* w = words[i];
  if (!(TextIs(w, "échec"_w1252) || TextIs(w, "Échec"_w1252)) || i + 2 >= word_count) return false;
  int k = i + 1;
  if (!(TextIs(words[k], "de") || TextIs(words[k], "d'") || TextIs(words[k], "du"))) return false;
  const bool fused = TextIs(words[k], "du");
  ++k;
  if (!fused && k < word_count && words[k] != nullptr && words[k]->cls == 'T') ++k;
  in_word* act = k < word_count ? words[k] : nullptr;
  if (act == nullptr || act->cls != 'N') return false;
  static constexpr struct {
    const char* noun;
    const char* verb;
  } kActs[] = {
      {"ouverture", "открыть"_w1251},         {"création"_w1252, "создать"_w1251},
      {"chargement", "загрузить"_w1251},      {"enregistrement", "сохранить"_w1251},
      {"suppression", "удалить"_w1251},       {"lecture", "прочитать"_w1251},
      {"écriture"_w1252, "записать"_w1251},   {"envoi", "отправить"_w1251},
      {"copie", "скопировать"_w1251},         {"exportation", "экспортировать"_w1251},
      {"importation", "импортировать"_w1251}, {"installation", "установить"_w1251},
      {"analyse", "проанализировать"_w1251},  {"initialisation", "инициализировать"_w1251},
      {"lancement", "запустить"_w1251},       {"démarrage"_w1252, "запустить"_w1251},
      {"conversion", "преобразовать"_w1251},  {"sauvegarde", "сохранить"_w1251},
      {"téléchargement"_w1252, "загрузить"_w1251}, {"déplacement"_w1252, "переместить"_w1251},
      {"fermeture", "закрыть"_w1251},
      {"modification", "изменить"_w1251},     {"ajout", "добавить"_w1251},
      {"activation", "включить"_w1251},       {"désactivation"_w1252, "отключить"_w1251},
      {"allocation", "выделить"_w1251},       {"résolution"_w1252, "разрешить"_w1251},
  };
  const char* verb = nullptr;
  for (const auto& a : kActs)
    if (TextIs(act, a.noun)) verb = a.verb;
  // Without an object the act stays a noun (Échec de l'envoi: Ошибка
  // отправки).
  const int de = k + 1;
  const bool object =
      de + 1 < word_count && words[de] != nullptr &&
      (TextIs(words[de], "du") || TextIs(words[de], "des") || TextIs(words[de], "de") || TextIs(words[de], "d'"));
  if (verb == nullptr || !object) return false;
  SetTranslation(w, "не удалось"_w1251);
  SetClass(w, 'D');
  SetEntry(w, 'D');
  for (int j = i + 1; j < k; ++j) SetClass(words[j], kDeleted);
  SetTranslation(act, verb);
  SetClass(act, 'V');
  SetEntry(act, 'V');
  std::memset(act->agr, 0, sizeof act->agr);
  act->agr[zq::kAgrCase] = kCaseBitAccusative;
  MarkOneAct(act);
  // The act's object ("du fichier", "de la page", "des données") loses its
  // de and takes the verb's accusative.
  SetClass(words[de], kDeleted);
  return true;
}

bool CFrRuParser::FrReadWay(int i) {
  struct Way {
    const char* first;
    const char* article;  // "": none
    const char* side;
    const char* russian;
  };
  static const Way kWays[] = {
      {"vers", "la", "droite", "вправо"_w1251}, {"vers", "la", "gauche", "влево"_w1251},
      {"vers", "le", "haut", "вверх"_w1251},    {"vers", "le", "bas", "вниз"_w1251},
      {"à"_w1252, "", "droite", "справа"_w1251}, {"à"_w1252, "", "gauche", "слева"_w1251},
      {"en", "", "haut", "вверху"_w1251},       {"en", "", "bas", "внизу"_w1251},
  };
  in_word* w = words[i];
  // After a verb of moving, en haut and en bas say where to (Déplacer en
  // bas: Переместить вниз), elsewhere where it stands (внизу).
  const auto afterMoving = [this, i]() {
    static constexpr std::string_view kStems[] = {"déplac"_v1252, "défil"_v1252, "gliss", "mont", "descend",
                                                  "remont"};
    for (int k = i - 1, seen = 0; k >= 1 && seen < 4 && words[k] != nullptr; --k, ++seen) {
      const in_word* v = words[k];
      if (v->cls == 'V') {
        for (std::string_view stem : kStems)
          if (zq::AsciiEqualNoCase(v->text, stem.data(), stem.size())) return true;
        return false;
      }
      if (std::strchr("TNAR", v->cls) == nullptr) return false;
    }
    return false;
  };
  // A verb looked up with its vers (déplacer vers: переместить в) leaves
  // the side to say the way: Déplacer vers le bas: Переместить вниз, not в
  // низкий.
  if (w->cls == 'V' && w->mark == 'w' && i + 2 < word_count) {
    const std::string_view tran = TranOf(w);
    const std::size_t space = tran.rfind(' ');
    const std::string_view tail = space == std::string_view::npos ? std::string_view() : tran.substr(space + 1);
    if (tail == "в"_v1251 || tail == "к"_v1251) {
      for (const Way& way : kWays) {
        if (std::strcmp(way.first, "vers") != 0 || !TextIs(words[i + 1], way.article) || !TextIs(words[i + 2], way.side))
          continue;
        SetTranslation(w, tran.data(), space);
        SetTranslation(words[i + 1], way.russian);
        SetClass(words[i + 1], 'D');
        SetEntry(words[i + 1], 'D');
        SetClass(words[i + 2], kDeleted);
        return true;
      }
    }
  }
  // en bas looked up whole (внизу) after a verb of moving, and not before
  // the de of the place it is at the bottom of.
  if (w->cls == 'D' && w->mark == 'w' && TextIs(w, "en") && afterMoving() &&
      !(i + 1 < word_count && IsPrepositionDe(words[i + 1]))) {
    const std::string_view tran = TranOf(w);
    if (tran == "внизу"_v1251 || tran == "вверху"_v1251) {
      SetTranslation(w, tran == "внизу"_v1251 ? "вниз"_w1251 : "вверх"_w1251);
      return true;
    }
  }
  for (const Way& way : kWays) {
    const bool article = way.article[0] != '\0';
    const int sideAt = article ? i + 2 : i + 1;
    if (sideAt >= word_count || !TextIs(w, way.first) || (article && !TextIs(words[i + 1], way.article)) ||
        !TextIs(words[sideAt], way.side))
      continue;
    const bool where = TextIs(w, "en") && afterMoving();
    SetTranslation(w, !where ? way.russian : TextIs(words[sideAt], "haut") ? "вверх"_w1251 : "вниз"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    for (int k = i + 1; k <= sideAt; ++k) SetClass(words[k], kDeleted);
    return true;
  }
  return false;
}

bool CFrRuParser::ShowsEachTime(const in_word* w) const {
  return w != nullptr && TextIs(w, "Afficher") && isansiupper(static_cast<unsigned char>(w->text[0])) &&
         IsInfinitive(w) && sentence_mark != '.' && sentence_mark != '!' && sentence_mark != '?';
}

// "si" after a verb asks whether (Indique si le fichier est ouvert):
// Russian puts the clause's predicate first and ли after it, with a comma
// for "si" (Указывает, открыт ли файл). True when it rewrote the clause.
bool CFrRuParser::FrReadWhetherClause(int i) {
  in_word* si = words[i];
  if (fr_whether_subject != nullptr || fr_whether_verb != nullptr) return false;  // one a sentence
  const in_word* verb = words[i - 1];
  // A present participle asks as its verb does (une valeur indiquant si
  // le menu est affiché: значение, указывающее, отображается ли меню).
  if (!TextIs(si, "si") || verb == nullptr || (verb->cls != 'V' && verb->cls != 'G')) return false;
  if (FrAskWhetherOneDoes(i)) return true;
  // The subject: a pronoun, or a noun with its article, adjectives and the
  // nouns joined to it by de.
  // A participle after its noun (les fichiers sélectionnés) and a second
  // noun joined by et or ou (les fichiers et dossiers) belong to it too.
  const auto inSubject = [this, i](int k) {
    const in_word* w = words[k];
    if (std::strchr("TANR#?", w->cls) != nullptr || w->cls == static_cast<char>(kCapital) || IsPrepositionDe(w))
      return true;
    const in_word* before = words[k - 1];
    if (k == i + 1 || before == nullptr) return false;
    if (std::strchr("Ee", w->cls) != nullptr) return std::strchr("NA", before->cls) != nullptr;
    const in_word* after = k + 1 < word_count ? words[k + 1] : nullptr;
    const auto nominal = [](const in_word* x) {
      return x != nullptr && (std::strchr("NA", x->cls) != nullptr || x->cls == static_cast<char>(kCapital));
    };
    // A name's own sign (GTK+), a participle with its complement after its
    // noun (les éléments pointant sur des ressources), "non" before an
    // adjective, and a noun's other prepositional phrases (un clic avec le
    // bouton du milieu) belong to the subject too; the finite verb ends it.
    if (w->cls == '+') return before->cls == static_cast<char>(kCapital);
    // A name the lookup did not know after its noun (la propriété hexpand)
    // whatever class the guess gave it.
    if (w->mark == '?' && before->cls == 'N') return true;
    if (w->cls == 'G') return before->cls == 'N' && after != nullptr && after->cls == 'P';
    if (TextIs(w, "non")) return after != nullptr && std::strchr("AE", after->cls) != nullptr;
    if (w->cls == 'P')
      return (nominal(before) || before->cls == 'G') && after != nullptr &&
             (std::strchr("TAN", after->cls) != nullptr || after->cls == static_cast<char>(kCapital));
    return before->cls == 'N' && after != nullptr && std::strchr("TAN", after->cls) != nullptr &&
           (TextIs(w, "et") || TextIs(w, "ou"));
  };
  int j = i + 1;
  while (j < word_count && words[j] != nullptr && inSubject(j)) ++j;
  if (j == i + 1 || j + 1 >= word_count || words[j] == nullptr) return false;
  in_word* subject = nullptr;
  for (int k = i + 1; k < j && subject == nullptr; ++k)
    if (words[k]->cls == 'N' || words[k]->cls == 'R') subject = words[k];
  // An adverb between the subject and a full verb (si la transition est
  // actuellement en cours) stays where it is: the verb alone goes first
  // (выполняется ли переход сейчас), so the clause still asks.
  const auto between = [](const in_word* w) {
    return w != nullptr && (w->cls == 'D' || static_cast<unsigned char>(w->cls) == kDeleted);
  };
  if (between(words[j]) && subject != nullptr && subject->cls == 'N') {
    int k = j;
    while (k + 1 < word_count && between(words[k])) ++k;
    if (k + 1 < word_count && words[k] != nullptr && (words[k]->cls == 'V' || words[k]->cls == 'U') &&
        words[k]->agr[zq::kAgrPerson] != 0)
      j = k;
  }
  in_word* predicate = words[j];
  int n = 1;
  const bool copula = TextIs(predicate, "est") || TextIs(predicate, "sont") || TextIs(predicate, "était"_w1252) ||
                      TextIs(predicate, "étaient"_w1252);
  if (predicate->cls == 'X' && copula) {
    // An adverb between the copula and its adjective goes after the
    // adjective, so the adjective alone leads the question (si les
    // mnémoniques sont actuellement visibles: видимы ли мнемоники сейчас).
    int at = j + 1;
    while (at + 1 < word_count && words[at] != nullptr && words[at]->cls == 'D') ++at;
    if (at > j + 1 && words[at] != nullptr && std::strchr("AE", words[at]->cls) != nullptr) {
      // toujours after être is still, not always (est toujours ouvert:
      // открыт ли файл всё ещё).
      for (int k = j + 1; k < at; ++k)
        if (TextIs(words[k], "toujours")) SetTranslation(words[k], "всё ещё"_w1251);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(j + 1), static_cast<short>(at), 1);
    }
    in_word* a = words[j + 1];
    // "si X est un Y": whether X is one of a kind, является ли X Y, the
    // kind in the instrumental (Indique si le fichier est un lien: является
    // ли файл ссылкой), asked with the verb as a full verb is.
    int kind = j + 2;
    while (kind < word_count && words[kind] != nullptr && words[kind]->cls == 'A') ++kind;
    if (a != nullptr && a->cls == 'T' &&
        (TextIs(a, "un") || TextIs(a, "une") || (TextIs(a, "des") && TextIs(predicate, "sont"))) && subject != nullptr &&
        subject->cls == 'N' && kind < word_count && words[kind] != nullptr && words[kind]->cls == 'N' &&
        !TextIs(predicate, "était"_w1252) && !TextIs(predicate, "étaient"_w1252)) {
      SetClass(predicate, 'V');
      SetEntry(predicate, 'V');
      SetTranslation(predicate, "являться"_w1251);
      predicate->agr[zq::kAgrPerson] = 3;
      fr_whether_kind = words[kind];
    } else if (a == nullptr || std::strchr("AEV", a->cls) == nullptr || (a->cls == 'V' && IsInfinitive(a))) {
      return false;
    }
  }
  if (fr_whether_kind != nullptr) {
    // The copula read as являться goes on as a full verb below.
  } else if (predicate->cls == 'X' && copula) {
    in_word* a = words[j + 1];
    n = 2;
    fr_whether_subject = subject;
    fr_whether_predicate = a;
  } else if (predicate->cls == 'Y' && predicate->agr[zq::kAgrPerson] != 0) {
    // avoir asks with what follows it: the compound past with its
    // participle (si le masque a été défini: задана ли маска; si
    // l'utilisateur a choisi: выбрал ли пользователь), possession alone
    // (si le menu a un élément: имеет ли меню элемент).
    in_word* next = words[j + 1];
    const bool been = static_cast<unsigned char>(next->cls) == static_cast<unsigned char>("ъ"_c1251);
    in_word* done = been ? (j + 2 < word_count ? words[j + 2] : nullptr) : next;
    // After été only a participle can follow, whatever form the lookup
    // read it as (ont été remplis).
    const bool past = done != nullptr && (std::strchr("Ee", done->cls) != nullptr || (been && done->cls == 'V'));
    if (past && done->cls == 'V') ReadAsParticiple(done);
    if (!past && (been || std::strchr("TAN", next->cls) == nullptr)) return false;
    const int length = past ? (been ? 3 : 2) : 1;
    // A noun subject stays before the verb until the relations have read
    // it, as with a full verb below.
    if (subject != nullptr && subject->cls == 'N') {
      SetClass(si, ',');
      SetTranslation(si, ",");
      std::memcpy(si->text, ",", 2);
      if (in_word* li = FrInsert(j + length, 'D', "ли"_w1251)) {
        SetEntry(li, 'D');
        fr_whether_verb = past ? done : predicate;
        fr_whether_comma = si;
        return true;
      }
      return false;
    }
    n = length;
    if (past) {
      fr_whether_subject = subject;
      fr_whether_predicate = done;
    }
  } else if (predicate->cls == 'V' && predicate->agr[zq::kAgrPerson] == 0 && subject != nullptr &&
             subject->cls == 'N' && FiniteThirdPerson(predicate)) {
    // A form the lookup left without a person (inclut, requiert) after a
    // noun subject is that noun's verb.
    predicate->agr[zq::kAgrPerson] = 3;
    predicate->agr[zq::kAgrNumber] = subject->agr[zq::kAgrNumber];
  } else if (std::strchr("VUX", predicate->cls) == nullptr || predicate->agr[zq::kAgrPerson] == 0) {
    return false;
  }
  // "s'il faut" and an infinitive asks whether to do it: нужно ли and the
  // act. A setting's description asks with the act alone, done each time
  // the setting holds (Indique s'il faut afficher les icônes: Показывать ли
  // значки).
  // "s'il convient de" asks the same, its "de" going as after il faut.
  if (j == i + 2 && TextIs(words[i + 1], "il") && TextIs(predicate, "convient") && j + 2 < word_count &&
      (TextIs(words[j + 1], "de") || TextIs(words[j + 1], "d'")) && IsInfinitive(words[j + 2])) {
    SetClass(words[j + 1], kDeleted);
    RebuildSentence();
    SetTranslation(predicate, "нужно"_w1251);
  }
  const bool must = TextIs(predicate, "faut") || TextIs(predicate, "convient");
  if (j == i + 2 && TextIs(words[i + 1], "il") && must && IsInfinitive(words[j + 1])) {
    in_word* act = words[j + 1];
    SetClass(words[i + 1], kDeleted);
    SetClass(si, ',');
    SetTranslation(si, ",");
    std::memcpy(si->text, ",", 2);
    if (DescribesSetting(i)) {
      Set(act, src::kNotPerfective);
      SetClass(words[i - 1], kDeleted);
      SetClass(si, kDeleted);
      SetClass(predicate, kDeleted);
      if (in_word* li = FrInsert(j + 2, 'D', "ли"_w1251)) SetEntry(li, 'D');
      return true;
    }
    SetTranslation(predicate, "нужно"_w1251);
    SetClass(predicate, 'U');
    if (in_word* li = FrInsert(j + 1, 'D', "ли"_w1251)) SetEntry(li, 'D');
    return true;
  }
  if (FrAskWhetherToDo(i, j)) return true;
  // devoir before its infinitive is the modal должен, as in a statement.
  if (predicate->tran != nullptr && std::strstr(predicate->tran, "должен"_w1251) != nullptr &&
      ModalComplement(words[j + 1], j + 2 < word_count ? words[j + 2] : nullptr,
                      j + 3 < word_count ? words[j + 3] : nullptr)) {
    SetTranslation(predicate, "должен"_w1251);
    SetClass(predicate, 'U');
    // What a setting says must be done is done each time it holds: the
    // imperfective (si le programme doit afficher les icônes: должна ли
    // программа показывать значки).
    if (IsInfinitive(words[j + 1]) && !TextIs(words[j + 1], "être"_w1252)) Set(words[j + 1], src::kNotPerfective);
    // The modal agrees with the subject that now follows it (должна ли
    // программа), which the relations' subject rules no longer see.
    if (fr_whether_subject == nullptr && subject != nullptr && subject->cls == 'N') {
      fr_whether_subject = subject;
      fr_whether_predicate = predicate;
    }
  }
  // "s'il faut": the impersonal il goes (нужно ли перезапустить).
  if (j == i + 2 && TextIs(words[i + 1], "il") && TextIs(predicate, "faut")) SetClass(words[i + 1], kDeleted);
  SetClass(si, ',');
  SetTranslation(si, ",");
  std::memcpy(si->text, ",", 2);
  // A full verb with its subject before it stays in place until the
  // relations have read who does what; ли follows it already.
  const bool plain = n == 1 && (predicate->cls == 'V' || predicate->cls == 'U') && subject != nullptr && subject->cls == 'N';
  if (plain) {
    if (in_word* li = FrInsert(j + 1, 'D', "ли"_w1251)) {
      SetEntry(li, 'D');
      fr_whether_verb = predicate;
      fr_whether_comma = si;
      return true;
    }
  }
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(j),
                             static_cast<short>(n));
  if (in_word* li = FrInsert(i + 1 + n, 'D', "ли"_w1251)) SetEntry(li, 'D');
  if (DescribesSetting(i)) {
    SetClass(words[i - 1], kDeleted);
    SetClass(si, kDeleted);
  }
  return true;
}

// "Indique si" heading a setting's description with no stop says only the
// question, as Russian describes settings (Indique si le fichier est
// ouvert: Открыт ли файл); a sentence with its stop keeps Указывает.
bool CFrRuParser::DescribesSetting(int si) const {
  return si == 2 && words[1] != nullptr && TextIs(words[1], "Indique") &&
         isansiupper(static_cast<unsigned char>(words[1]->text[0])) && sentence_mark != '.' && sentence_mark != '!' &&
         sentence_mark != '?';
}

// "N à" and an infinitive: what is to be done with the noun, a clause of
// its own in Russian (une application à lancer: приложение, которое нужно
// запустить), not к with the infinitive. It runs after the first tables,
// which read every à before a verb as the preposition. True when it
// rewrote one.
bool CFrRuParser::FrReadToBeDone() {
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    const in_word* before = words[i - 1];
    if (w == nullptr || next == nullptr || before == nullptr || !TextIs(w, "à"_w1252) || w->cls != 'P' ||
        !IsInfinitive(next))
      continue;
    // "à partir de" and "à partir duquel" say where from: no act to do.
    if (TextIs(next, "partir")) continue;
    // The noun may be a name or an abbreviation (la norme ISO à utiliser,
    // l'objet RecentManager à utiliser) or a name in quotes (l'objet
    // « GdkPixbuf » à afficher).
    static constexpr auto kNouns = zq::W1251<u8"N#?Й">;
    const in_word* twoBack = words[i - 2];
    const bool nounBefore = twoBack != nullptr && twoBack->cls != 0 && std::strchr(kNouns.data(), twoBack->cls) != nullptr;
    const bool quoteAfterName = nounBefore && static_cast<unsigned char>(before->entry_cls) == "»"_c1252;
    if (std::strchr(kNouns.data(), before->cls) == nullptr && !(before->cls == 'A' && nounBefore) && !quoteAfterName)
      continue;
    // A verb that leads its object to an act (autoriser l'ordinateur à
    // afficher, aider l'utilisateur à choisir) governs that à itself.
    int v = i - 1;
    while (v > 0 && words[v] != nullptr && std::strchr("NATO", words[v]->cls) != nullptr) --v;
    if (v > 0 && words[v] != nullptr && words[v]->cls == 'V') {
      static constexpr const char* kLeading[] = {"autoris", "aid", "invit", "forc", "oblig", "encourag",
                                                 "pouss", "habitu", "amen", "incit", "condui"};
      const std::size_t n = TextLength(words[v]);
      bool leads = false;
      for (const char* stem : kLeading) {
        const std::size_t k = std::strlen(stem);
        leads = leads || (n >= k && zq::AsciiEqualNoCase(words[v]->text, stem, k));
      }
      // Russian gives such a verb the bare infinitive (помогает
      // пользователям выбрать файл, not к выбрать).
      if (leads) {
        SetClass(w, kDeleted);
        changed = true;
        continue;
      }
    }
    // "de façon à", "de manière à": in order to, чтобы.
    if (TextIs(before, "façon"_w1252) || TextIs(before, "manière"_w1252)) {
      const in_word* de = words[i - 2];
      if (TextIs(de, "de") || TextIs(de, "d'")) {
        SetClass(words[i - 2], kDeleted);
        SetClass(words[i - 1], kDeleted);
        SetClass(w, 'C');
        SetEntry(w, 'C');
        SetTranslation(w, ", чтобы"_w1251);
        MarkOneAct(next);
        changed = true;
      }
      continue;
    }
    if (FrReadToBeShownOrUsed(i)) {
      changed = true;
      continue;
    }
    // нужно as a word of its own, of a class the relations do not take for
    // the clause's verb, so that the infinitive stays one. (The insertion
    // reloads the classes: it goes first.)
    if (in_word* need = FrInsert(i + 1, 'C', "нужно"_w1251)) SetEntry(need, 'C');
    SetClass(w, 'L');
    SetEntry(w, 'L');
    SetTranslation(w, ", который"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    MarkOneAct(next);
    changed = true;
    i += 2;
  }
  return changed;
}

// Phrases of time and manner that the lexicon reads word by word: "à la
// fois" is одновременно, not к разу; "à tout moment" в любое время, not ко
// всему времени. "quelques" counts as несколько does (несколько минут, not
// незначительные числа минут), and "d'ici" before a span of time says when
// something will be: через несколько минут, not здесь. True when it
// rewrote the words at i.
bool CFrRuParser::FrReadTimePhrase(int i) {
  in_word* w = words[i];
  in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
  in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
  struct Phrase {
    const char* first;
    const char* second;
    const char* third;
    const char* russian;
  };
  static constexpr Phrase kPhrases[] = {
      {"pour", "ce", "faire", "для этого"_w1251},
      {"à"_w1252, "la", "fois", "одновременно"_w1251},
      {"à"_w1252, "tout", "moment", "в любое время"_w1251},
      {"à"_w1252, "tout", "instant", "в любой момент"_w1251},
      {"à"_w1252, "chaque", "fois", "каждый раз"_w1251},
  };
  // "pour cela": для этого, cela in the genitive the preposition asks for.
  if (TextIs(w, "pour") && (TextIs(next, "cela") || TextIs(next, "ceci") || TextIs(next, "ça"_w1252))) {
    SetTranslation(w, "для этого"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    SetClass(next, kDeleted);
    return true;
  }
  // The lower-case fold knows no accented capital: À opens a label.
  const bool capital = TextIs(w, "À"_w1252);
  for (const Phrase& p : kPhrases) {
    if (!(TextIs(w, p.first) || capital) || !TextIs(next, p.second) || !TextIs(after, p.third)) continue;
    SetTranslation(w, p.russian);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    SetClass(next, kDeleted);
    SetClass(after, kDeleted);
    return true;
  }
  if ((TextIs(w, "quelques") || TextIs(w, "plusieurs")) && next != nullptr &&
      (next->cls == 'N' || next->cls == 'A')) {
    SetTranslation(w, "несколько"_w1251);
    SetClass(w, 'N');
    SetEntry(w, 'N');
    w->agr[zq::kAgrNumber] = 0;
    // A counted "secondes" is time, not the ordinal the lexicon files
    // first (несколько секунд, not второй несколько).
    if (TextIs(next, "secondes") && next->cls == 'A') {
      SetTranslation(next, "секунда"_w1251);
      SetClass(next, 'N');
      SetEntry(next, 'N');
      next->agr[zq::kAgrNumber] = 1;
      next->agr[zq::kAgrGender] = 2;
    }
    return true;
  }
  // "d'ici", written as de and ici: через and the accusative before a
  // count of time units (d'ici quelques minutes, d'ici 5 jours).
  if ((TextIs(w, "de") || TextIs(w, "d'")) && TextIs(next, "ici") && after != nullptr &&
      (TextIs(after, "quelques") || TextIs(after, "plusieurs") || after->cls == 'H' || TextIs(after, "un") ||
       TextIs(after, "une"))) {
    SetTranslation(w, "через"_w1251);
    SetClass(w, 'P');
    SetEntry(w, 'P');
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    SetClass(next, kDeleted);
    return true;
  }
  return false;
}

// "il y a" is looked up whole (Есть ошибка); its future and its negation
// are not, and would read as a pronoun that has something there (Он там
// будет иметь ошибку). "il y aura" says that something will be (Будет
// ошибка, Будут ошибки); "il n'y a pas de N" that it is not (Нет файла, Не
// будет файла), "pas" taking the verb's place before the genitive of "de".
// True when it rewrote the words from i on.
bool CFrRuParser::FrReadImpersonal(int i) {
  if (i + 2 >= word_count || i + 2 >= kParserArraySize || !TextIs(words[i], "il")) return false;
  in_word* verb = words[i + 1];
  in_word* next = words[i + 2];
  if (verb == nullptr || next == nullptr) return false;
  const auto adverb = [](in_word* w, const char* russian) {
    SetTranslation(w, russian);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    w->state = zq::kStateFixed;
  };
  // "Il n'existe aucun N", "il n'existe pas de N": that nothing is there,
  // Нет and the genitive, as Aucun N and Pas de N say it (Il n'existe aucun
  // fichier de ce type: Нет файла этого типа), not Он не существует.
  // Only a sentence's head: the messages' words for it read there.
  if (i == 1 && (TextIs(verb, "n'") || TextIs(verb, "ne")) && TextIs(next, "existe") && i + 4 < word_count &&
      i + 4 < kParserArraySize) {
    const in_word* none = words[i + 3];
    const bool aucun = TextIs(none, "aucun") || TextIs(none, "aucune");
    const bool pas = TextIs(none, "pas") && (TextIs(words[i + 4], "de") || TextIs(words[i + 4], "d'"));
    if (aucun || pas) {
      SetClass(words[i], kDeleted);
      SetClass(verb, kDeleted);
      SetClass(next, kDeleted);
      RebuildSentence();
      return true;
    }
  }
  // Il semble que, il se peut que: Похоже, что; Возможно, что, the clause
  // after them a statement.
  const bool semble = TextIs(verb, "semble") && (TextIs(next, "que") || TextIs(next, "qu'"));
  const bool sePeut = (TextIs(verb, "se") || TextIs(verb, "s'")) && TextIs(next, "peut") && i + 3 < word_count &&
                      (TextIs(words[i + 3], "que") || TextIs(words[i + 3], "qu'"));
  if (semble || sePeut) {
    adverb(verb, semble ? "похоже"_w1251 : "возможно"_w1251);
    in_word* que = semble ? next : words[i + 3];
    SetTranslation(que, ", что"_w1251);
    SetClass(que, 'C');
    if (sePeut) SetClass(next, kDeleted);
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il est possible que, il est probable que: Возможно, что; Вероятно, что
  // (not Он возможен что), the clause after them a statement.
  if (TextIs(verb, "est") && (TextIs(next, "possible") || TextIs(next, "probable")) && i + 3 < word_count &&
      i + 3 < kParserArraySize && (TextIs(words[i + 3], "que") || TextIs(words[i + 3], "qu'"))) {
    adverb(next, TextIs(next, "possible") ? "возможно"_w1251 : "вероятно"_w1251);
    in_word* que = words[i + 3];
    SetTranslation(que, ", что"_w1251);
    SetClass(que, 'C');
    SetClass(verb, kDeleted);
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il existe plusieurs méthodes: Существует несколько методов. With
  // nothing after it to exist, il is the pronoun of a thing named before
  // (parce qu'il existe déjà: потому что он уже существует).
  if (TextIs(verb, "existe") || TextIs(verb, "existait")) {
    int k = i + 2;
    while (k < word_count && k < kParserArraySize && words[k] != nullptr && words[k]->cls == 'D') ++k;
    const in_word* what = k < word_count && k < kParserArraySize ? words[k] : nullptr;
    if (what == nullptr || what->cls == 0 || std::strchr("*,;:.)C", what->cls) != nullptr) return false;
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il reste 3 fichiers: Осталось 3 файла (the noun reste is no reading).
  if (TextIs(verb, "reste") && (next->cls == 'H' || next->cls == 'T' || next->cls == 'N' || TextIs(next, "encore"))) {
    adverb(verb, "осталось"_w1251);
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il suffit de cliquer: Достаточно щёлкнуть.
  if (TextIs(verb, "suffit") && (TextIs(next, "de") || TextIs(next, "d'")) && IsInfinitive(words[i + 3 < word_count ? i + 3 : i])) {
    adverb(verb, "достаточно"_w1251);
    SetClass(words[i], kDeleted);
    SetClass(next, kDeleted);
    return true;
  }
  // Il convient de redémarrer: Следует перезапустить (s'il convient asks
  // whether, read with its si).
  if (TextIs(verb, "convient") && !(i > 1 && (TextIs(words[i - 1], "s'") || TextIs(words[i - 1], "si"))) && (TextIs(next, "de") || TextIs(next, "d'")) &&
      IsInfinitive(words[i + 3 < word_count ? i + 3 : i])) {
    adverb(verb, "следует"_w1251);
    SetClass(words[i], kDeleted);
    SetClass(next, kDeleted);
    return true;
  }
  // Il vaut mieux utiliser: Лучше использовать.
  if (TextIs(verb, "vaut") && TextIs(next, "mieux")) {
    adverb(verb, "лучше"_w1251);
    SetClass(words[i], kDeleted);
    SetClass(next, kDeleted);
    return true;
  }
  // Il faut au moins 3 caractères: Требуется не менее 3 символов; the
  // infinitive after il faut is read elsewhere.
  if (TextIs(verb, "faut") && !IsInfinitive(next) && !TextIs(next, "que") && !TextIs(next, "qu'") &&
      !TextIs(next, "se") && !TextIs(next, "s'") && !TextIs(next, "le") && !TextIs(next, "la") &&
      !TextIs(next, "les") && !TextIs(next, "l'") && !TextIs(next, "ne") && !TextIs(next, "pas") &&
      !TextIs(next, "vous") && !TextIs(next, "lui") && !TextIs(next, "leur") &&
      !(next->cls == 'D' && i + 3 < word_count && IsInfinitive(words[i + 3])) &&
      (next->cls == 'H' || next->cls == 'D' || next->cls == 'N' || next->cls == 'T' || TextIs(next, "au"))) {
    adverb(verb, "требуется"_w1251);
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il s'agit d'un fichier texte: Это текстовый файл, the noun after "de"
  // in the nominative.
  if ((TextIs(verb, "s'") || TextIs(verb, "se")) && i + 4 < word_count &&
      (TextIs(next, "agit") || TextIs(next, "agissait"))) {
    in_word* de = words[i + 3];
    in_word* after = words[i + 4];
    if (!(TextIs(de, "de") || TextIs(de, "d'") || TextIs(de, "du") || TextIs(de, "des")) || after == nullptr ||
        IsInfinitive(after))
      return false;
    adverb(words[i], TextIs(next, "agit") ? "это"_w1251 : "это было"_w1251);
    SetClass(verb, kDeleted);
    SetClass(next, kDeleted);
    SetClass(de, kDeleted);
    return true;
  }
  return false;
}

bool CFrRuParser::FrReadThereIs(int i) {
  if (i + 2 >= word_count || i + 2 >= kParserArraySize || !TextIs(words[i], "il")) return false;
  // "il y a 3 jours", looked up whole as есть, tells how long ago: 3 дня
  // назад, the adverb after the time it counts.
  if (words[i]->cls == 'D' && words[i]->mark == 'w' && words[i]->tran != nullptr &&
      std::strncmp(words[i]->tran, "есть"_w1251, 4) == 0) {
    const in_word* count = words[i + 1];
    const in_word* unit = words[i + 2];
    static constexpr const char* kUnits[] = {"seconde", "secondes", "minute", "minutes", "heure", "heures",
                                             "jour", "jours", "semaine", "semaines", "mois", "an", "ans",
                                             "année"_w1252, "années"_w1252};
    bool time = false;
    for (const char* u : kUnits) time = time || TextIs(unit, u);
    const bool counted = count != nullptr && (count->cls == 'H' || TextIs(count, "quelques") ||
                                              TextIs(count, "plusieurs") || TextIs(count, "un") || TextIs(count, "une"));
    if (time && counted) {
      SetTranslation(words[i], "назад"_w1251);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 3), static_cast<short>(i), 1);
      return true;
    }
  }
  int k = i + 1;
  const bool negated = TextIs(words[k], "ne") || TextIs(words[k], "n'");
  if (negated) ++k;
  if (k + 1 >= word_count || !TextIs(words[k], "y")) return false;
  in_word* verb = words[k + 1];
  const bool future = TextIs(verb, "aura");
  const bool past = TextIs(verb, "avait");
  if (!future && !past && !TextIs(verb, "a")) return false;
  bool merged = false;
  if (negated) {
    in_word* pas = k + 2 < word_count ? words[k + 2] : nullptr;
    in_word* de = k + 3 < word_count ? words[k + 3] : nullptr;
    // "a plus" may be looked up whole (à plus: пока): the verb then stands
    // for "plus" too.
    merged = verb->mark == 'w' && (TextIs(pas, "de") || TextIs(pas, "d'"));
    if (merged) {
      de = pas;
      pas = verb;
    }
    const bool more = merged || TextIs(pas, "plus");
    // "il n'y a aucun fichier" says the same as "pas de fichier": нет and
    // the genitive, which a "de" of our own governs (Нет файла, not Он не
    // там имеет никакой файл).
    const bool none = !merged && (TextIs(pas, "aucun") || TextIs(pas, "aucune")) && de != nullptr && de->cls == 'N';
    if (none) {
      in_word* of = FrInsert(k + 3, 'P', "");
      if (of == nullptr) return false;
      SetEntry(of, 'P');
      of->agr[zq::kAgrCase] = static_cast<unsigned char>(kCaseBitGenitive);
    } else if (!(TextIs(pas, "pas") || more) || !(TextIs(de, "de") || TextIs(de, "d'"))) {
      return false;
    }
    SetClass(pas, 'D');
    SetEntry(pas, 'D');
    if (more)  // il n'y a plus de place: больше нет места
      SetTranslation(pas, future ? "больше не будет"_w1251 : past ? "больше не было"_w1251 : "больше нет"_w1251);
    else
      SetTranslation(pas, future ? "не будет"_w1251 : past ? "не было"_w1251 : "нет"_w1251);
  } else {
    if (!future) return false;
    // The number of what will be: the first noun after the verb.
    bool plural = false;
    for (int n = k + 2; n < word_count && n < kParserArraySize && words[n] != nullptr; ++n) {
      const in_word* w = words[n];
      if (TextIs(w, "des") || TextIs(w, "les") || TextIs(w, "plusieurs")) plural = true;
      if (w->cls == 'N') {
        plural = plural || w->agr[zq::kAgrNumber] == 1;
        break;
      }
      if (std::strchr("TAQIO", w->cls) == nullptr) break;
    }
    SetClass(verb, 'D');
    SetEntry(verb, 'D');
    SetTranslation(verb, plural ? "будут"_w1251 : "будет"_w1251);
  }
  for (int d = i; d <= k + (negated && !merged ? 1 : 0); ++d) SetClass(words[d], kDeleted);
  return true;
}

// Messages that say nothing is there: "Pas de N" is Нет and the genitive
// (Pas de paquet obsolète: Нет устаревшего пакета), and "Aucun N trouvé"
// says of the noun that it was not found (Файл не найден, not Никакой
// найденный файл): it is read as "N n'est pas trouvé", whose negated
// participle the passes already write short. True when it changed one.
bool CFrRuParser::FrReadNothingMessage() {
  in_word* first = word_count > 3 ? words[1] : nullptr;
  if (first == nullptr) return false;
  if (TextIs(first, "pas") && (TextIs(words[2], "de") || TextIs(words[2], "d'"))) {
    SetClass(first, 'D');
    SetEntry(first, 'D');
    SetTranslation(first, "нет"_w1251);
    return true;
  }
  // "Pas assez de N": Недостаточно and the genitive.
  if (TextIs(first, "pas") && TextIs(words[2], "assez") && (TextIs(words[3], "de") || TextIs(words[3], "d'"))) {
    SetClass(first, 'D');
    SetEntry(first, 'D');
    SetTranslation(first, "недостаточно"_w1251);
    SetClass(words[2], kDeleted);
    return true;
  }
  if (!TextIs(first, "aucun") && !TextIs(first, "aucune")) return false;
  // The sentence: aucun, a noun, words of its name (de and its article
  // among them), then the participle, at the end or before a comma or the
  // preposition of what follows (Aucun paquet trouvé pour :).
  if (words[2] == nullptr || words[2]->cls != 'N') return false;
  const auto participleAt = [this](int k) {
    const in_word* w = words[k];
    const in_word* end = k + 1 < word_count ? words[k + 1] : nullptr;
    if (w == nullptr || end == nullptr || std::strchr("*.!:,;P", end->cls) == nullptr) return false;
    std::string_view text(w->text, TextLength(w));
    if (text.ends_with('s')) text.remove_suffix(1);
    if (text.ends_with('e')) text.remove_suffix(1);
    return text.ends_with("é"_w1252) || text.ends_with("u");
  };
  int last = 3;
  while (last < word_count && words[last] != nullptr && !participleAt(last) &&
         (std::strchr("NA#", words[last]->cls) != nullptr || IsPrepositionDe(words[last]) ||
          (words[last]->cls == 'T' && IsPrepositionDe(words[last - 1]))))
    ++last;
  // The name ends on the noun or its adjective, not on "de".
  if (last >= word_count || !participleAt(last) || std::strchr("NA#", words[last - 1]->cls) == nullptr) return false;
  in_word* participle = words[last];
  // What was not found is said as done, whatever follows it (Пакет не
  // найден для:, not не находится).
  Set(participle, src::kShortForm);
  // "aucun" becomes the negation, and "est" is put before the participle.
  SetClass(first, 'K');
  SetEntry(first, 'K');
  SetTranslation(first, "не"_w1251);
  const bool feminine = TextIs(first, "aucune");
  std::memcpy(first->text, "ne", 3);
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(last), 1, 1);
  in_word* copula = FrInsert(last, 'X', "est");
  if (copula == nullptr) return true;
  SetEntry(copula, 'X');
  copula->agr[zq::kAgrPerson] = 3;
  if (feminine) words[1]->agr[zq::kAgrGender] = words[1]->agr[zq::kAgrGender] == 0 ? 2 : words[1]->agr[zq::kAgrGender];
  return true;
}

// "aucun" before its noun. In a clause whose verb "ne" negates, it is the
// adjective никакой, agreeing with the Russian noun (Aucune clé n'est
// disponible: Никакой ключ не доступен); a label without a verb says that
// there is none: Нет and the genitive (Aucune action: Нет действия, Aucun
// préréglage à exporter: Нет предустановки для экспорта). True when it
// changed one.
bool CFrRuParser::FrReadNoneWord() {
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* noun = words[i + 1];
    if (w == nullptr || noun == nullptr || w->cls != 'K' || !(TextIs(w, "aucun") || TextIs(w, "aucune"))) continue;
    // "aucun de vos comptes": ни один из.
    if (TextIs(noun, "de") || TextIs(noun, "d'") || TextIs(noun, "des")) {
      SetTranslation(w, TextIs(w, "aucune") ? "ни одна"_w1251 : "ни один"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetTranslation(noun, "из"_w1251);
      SetClass(noun, 'P');
      SetEntry(noun, 'P');
      noun->agr[zq::kAgrCase] = kCaseBitGenitive;
      changed = true;
      continue;
    }
    if (noun->cls != 'N') continue;
    bool clause = false;
    for (int j = i + 2; j < word_count && j < kParserArraySize && words[j] != nullptr && words[j]->cls != '*'; ++j)
      clause = clause || ((TextIs(words[j], "ne") || TextIs(words[j], "n'")) && words[j]->cls == 'K') ||
               (words[j]->cls == 'V' && words[j]->agr[zq::kAgrPerson] != 0);
    const in_word* before = words[i - 1];
    const bool opens = before == nullptr || std::strchr("*(:;", before->cls) != nullptr;
    if (!clause && opens) {
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetTranslation(w, "нет"_w1251);
      // The genitive comes as after "Pas de": a silent preposition that
      // governs it over the noun's group.
      if (in_word* de = FrInsert(i + 1, 'P', "")) {
        SetEntry(de, 'P');
        de->agr[zq::kAgrCase] = kCaseBitGenitive;
        ++i;
      }
    } else {
      SetClass(w, 'A');
      SetEntry(w, 'A');
      SetTranslation(w, "никакой"_w1251);
      w->agr[zq::kAgrGender] = 0;
    }
    changed = true;
  }
  return changed;
}

namespace {

// The participle's own number and gender from its French ending: plural in
// -s, feminine in -e (trouvée, ouverte); lookup leaves both open on it.
bool ParticipleFits(const in_word* participle, const in_word* noun) {
  std::string_view text(participle->text, TextLength(participle));
  const bool plural = text.ends_with('s');
  if (plural) text.remove_suffix(1);
  const bool feminine = text.ends_with('e');
  const unsigned char number = noun->agr[zq::kAgrNumber], gender = noun->agr[zq::kAgrGender];
  if (number != 2 && (number == 1) != plural) return false;
  return gender == 0 || gender == 3 || (gender == 2) == feminine;
}


}  // namespace

// A message whose only verb is a participle after its noun states what
// became of the noun (Module trouvé.: Модуль найден, Application non
// trouvée.: Приложение не найдено), read as "N est participe". A label (no
// final stop) names the noun instead (Périphériques non configurés:
// ненастроенные устройства) and is left alone, unless "avec succès" or
// "introuvable" makes it a message. The noun's name may run on
// with "de" and adjectives; after the participle only "avec succès" or an
// agent with "par" may follow.
bool CFrRuParser::FrReadParticipleMessage() {
  // "introuvable" says what a participle would (не найден), and a message
  // of it, or of a participle with "avec succès", says the same without its
  // stop (Commande introuvable: Команда не найдена, not Не найденная
  // команда; Commande exécutée avec succès: Команда выполнена успешно).
  auto notFound = [](const in_word* w) { return TextIs(w, "introuvable") || TextIs(w, "introuvables"); };
  // So does "non pris en charge" or "non supporté" after its noun, with or
  // without a stop (Clé non prise en charge: Клавиша не поддерживается).
  auto unsupported = [this](int j) {
    const in_word* w = words[j];
    if (j < 2 || !TextIs(words[j - 1], "non") || w == nullptr) return false;
    const std::string_view text(w->text, TextLength(w));
    if (text == "pris" || text == "prise" || text == "prises")
      return w->mark == 'w' || (j + 2 < word_count && TextIs(words[j + 1], "en") && TextIs(words[j + 2], "charge"));
    return text == "supporté"_v1252 || text == "supportée"_v1252 || text == "supportés"_v1252 ||
           text == "supportées"_v1252;
  };
  const bool stopped = sentence_mark == '.' || sentence_mark == '!';
  int last = word_count - 1;
  while (last > 1 && words[last] != nullptr && std::strchr("*.!", words[last]->cls) != nullptr) --last;
  int k = 1;
  if (FrAt(k) != nullptr && words[k]->cls == 'T') ++k;
  const in_word* noun = FrAt(k);
  if (noun == nullptr || noun->cls != 'N' || k + 1 > last) return false;
  // The participle: the first word of lookup's participle entry after the
  // noun's name.
  int p = k + 1;
  while (p <= last && words[p] != nullptr && words[p]->entry_cls != 'E' && !notFound(words[p]) && !unsupported(p)) {
    const in_word* w = words[p];
    const bool name = std::strchr("NA#", w->cls) != nullptr || (w->cls == 'T' && IsPrepositionDe(words[p - 1])) ||
                      ((w->cls == 'P' || w->cls == 'T') && IsPrepositionDe(w));
    const bool beforeParticiple = (w->cls == 'D' || TextIs(w, "non")) && p + 1 <= last;
    if (!name && !beforeParticiple) return false;
    ++p;
  }
  if (p > last || words[p] == nullptr) return false;
  // avancé, élevé and condensé name a kind or a level (Paramètres avancés.:
  // Дополнительные параметры, Priorité élevée.: Высокий приоритет),
  // nothing that became of the noun.
  if (StemIs(words[p], "avancé"_v1252) || StemIs(words[p], "élevé"_v1252) || StemIs(words[p], "condensé"_v1252))
    return false;
  const bool lost = notFound(words[p]);
  const bool support = unsupported(p);
  // introuvable has one form for both genders: only its number agrees;
  // "pris" keeps its s in the singular, and the phrase is left to agree
  // with the head noun.
  if (!support && (lost ? (noun->agr[zq::kAgrNumber] != 2 &&
              (noun->agr[zq::kAgrNumber] == 1) != (words[p]->text[TextLength(words[p]) - 1] == 's'))
           : !ParticipleFits(words[p], noun)))
    return false;
  // "avec succès", as two words or looked up whole (успешно).
  const bool success = (p + 2 == last && TextIs(words[p + 1], "avec") && TextIs(words[p + 2], "succès"_w1252)) ||
                       (p + 1 == last && TextIs(words[p + 1], "avec") && words[p + 1]->mark == 'w');
  // A heading before a colon names the things (Fichiers non pris en
  // charge : Неподдерживаемые файлы:).
  if (!stopped && !lost && !success && (!support || sentence_mark == ':')) return false;
  // A noun the lexicon gave no gender has it from its article; where the
  // participle's ending then leaves the head for the noun after "de", it
  // describes that noun (Une copie du fichier modifié: Копия изменённого
  // файла, not Копия файла изменена).
  const in_word* article = k > 1 ? words[k - 1] : nullptr;
  if (noun->agr[zq::kAgrGender] == 0 && article != nullptr && article->cls == 'T') {
    const bool feminine = TextIs(article, "une") || TextIs(article, "la");
    const bool masculine = TextIs(article, "un") || TextIs(article, "le");
    std::string_view text(words[p]->text, TextLength(words[p]));
    if (text.ends_with('s')) text.remove_suffix(1);
    const bool participleFeminine = text.ends_with('e');
    int n2 = p - 1;
    while (n2 > k && words[n2] != nullptr && words[n2]->cls != 'N') --n2;
    if (n2 > k && ((feminine && !participleFeminine) || (masculine && participleFeminine)) &&
        ParticipleFits(words[p], words[n2]))
      return false;
  }
  // What may follow it.
  // The phrase's "en charge", where lookup left it apart, goes with it.
  const int tail = support && words[p]->mark != 'w' && TextIs(words[p + 1], "en") ? p + 2 : p;
  if (tail < last && !(lost && words[tail + 1] != nullptr && std::strchr(",:", words[tail + 1]->cls) != nullptr)) {
    bool agent = TextIs(words[tail + 1], "par");
    for (int j = tail + 2; agent && j <= last; ++j)
      agent = words[j] != nullptr && std::strchr("NAT#", words[j]->cls) != nullptr;
    if (!success && !agent) return false;
  }
  // The copula goes before the adverbs and "non" that lead up to the
  // participle, "non" turning into the verb's negation.
  int at = p;
  while (at - 1 > k && words[at - 1] != nullptr && (words[at - 1]->cls == 'D' || TextIs(words[at - 1], "non"))) --at;
  in_word* w = words[at];
  const bool negated = TextIs(w, "non");
  if (negated) {
    SetClass(w, 'K');
    SetEntry(w, 'K');
    SetTranslation(w, "не"_w1251);
    std::memcpy(w->text, "ne", 3);
  }
  const bool plural = noun->agr[zq::kAgrNumber] == 1;
  in_word* copula = FrInsert(negated ? at + 1 : at, 'X', plural ? "sont" : "est");
  if (copula == nullptr) return true;
  SetEntry(copula, 'X');
  copula->agr[zq::kAgrPerson] = 3;
  copula->agr[zq::kAgrNumber] = plural ? 1 : 0;
  return true;
}

// ---- Helpers of the cases ----

short CFrRuParser::FrFirstOf(int from, int end, unsigned char c) const {
  for (int k = from < 0 ? 0 : from; k < end && k < word_count; ++k)
    if (static_cast<unsigned char>(cls_string[k]) == c) return static_cast<short>(k);
  return static_cast<short>(end);
}

in_word* CFrRuParser::FrInsert(int pos, unsigned char cls, const char* text) {
  if (pos < 1 || pos >= word_count || words[pos] == nullptr || words[pos - 1] == nullptr) return nullptr;
  in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
  if (w == nullptr) return nullptr;
  w->state = zq::kStateFixed;
  word_count = InsertWordBefore(queue, words, cls_string, w, static_cast<short>(pos));
  return w;
}

void CFrRuParser::FrPrependPreText(in_word* w, const char* text) {
  if (w != nullptr) insfst(w->prefix_tran, sizeof w->prefix_tran, text);
}

// Whether the participle at pos tells of what happens each time: in a clause of
// condition or time (si, quand, lorsque), in the clause a condition leads
// (Si vrai, le numéro est affiché), in a relative clause (qui, dont, où) or
// in a question of whether (Indique si la barre est affichée).
bool CFrRuParser::FrInConditionClause(int pos) {
  if (fr_whether_predicate != nullptr && fr_whether_predicate == FrAt(pos)) return true;
  bool own = true;
  for (int k = pos - 1; k > 0; --k) {
    const in_word* w = FrAt(k);
    if (w == nullptr || w->cls == ';' || w->cls == ':') return false;
    if (w->cls == ',') {
      own = false;
      continue;
    }
    if (TextIs(w, "si") || TextIs(w, "s'") || TextIs(w, "quand") || TextIs(w, "lorsque") || TextIs(w, "lorsqu'"))
      return true;
    if (own && (TextIs(w, "où"_w1252) || TextIs(w, "dont") || TextIs(w, "qui") || IsRelativeLequel(w))) return true;
    // The ли a question of whether put after its modal (si les fichiers
    // doivent être affichés: должны ли файлы отображаться).
    if (w->cls == 'D' && w->tran != nullptr && std::strcmp(w->tran, "ли"_w1251) == 0) return true;
  }
  return false;
}

// French puts the subject of a relative clause after its verb where the
// subject ends the clause (le côté où sont disposés les onglets, la
// direction vers laquelle doit pointer la flèche). Read after the verb, the
// noun would be its object (должно указывать стрелку): it goes back in front
// of the verb, where every later pass looks for a subject (в котором
// стрелка должна указывать).
void CFrRuParser::FrUninvertRelativeSubject() {
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* r = words[i];
    if (r == nullptr || !(TextIs(r, "où"_w1252) || TextIs(r, "dont") || IsRelativeLequel(r) || TextIs(r, "duquel") ||
                          TextIs(r, "desquels") || TextIs(r, "desquelles")))
      continue;
    // The finite verb, and its participle or infinitive.
    int j = i + 1;
    const in_word* verb = words[j];
    if (verb == nullptr || std::strchr("VX", verb->cls) == nullptr || verb->agr[zq::kAgrPerson] != 3 ||
        IsInfinitive(verb))
      continue;
    ++j;
    if (j < word_count && words[j] != nullptr && std::strchr("VEeA", words[j]->cls) != nullptr) ++j;
    // The subject: an article, then nouns, adjectives and their "de", up to
    // the clause's end.
    const int first = j;
    if (first >= word_count || words[first] == nullptr || words[first]->cls != 'T') continue;
    int k = first;
    while (k < word_count && k < kParserArraySize && words[k] != nullptr &&
           (std::strchr("TANO#", words[k]->cls) != nullptr || IsPrepositionDe(words[k])))
      ++k;
    if (k >= word_count || k >= kParserArraySize || words[k] == nullptr || std::strchr("*,;:)", words[k]->cls) == nullptr)
      continue;
    if (words[k - 1]->cls != 'N' && words[k - 1]->cls != '#' && words[k - 1]->cls != 'A') continue;
    MoveWords(static_cast<short>(i + 1), static_cast<short>(first), static_cast<short>(k - first));
    i = k;
  }
}

// (The infinitive être after a modal, its participle followed by more of
// the clause, is the passive too: GLib doit être configuré avec …: GLib
// должна быть настроена с …, not the perfective -ся of an act of its own,
// должна настроиться; a process keeps -ся: должны отображаться в списке.
// Asked whether or set as a condition, it is what may or must happen at
// any time, the imperfective -ся: Может ли порядок изменяться из заголовка.)
// A second participle after "et" or "ou" shares the auxiliary the table
// merged into the first one, and with it the person, number, tense and
// voice (Les fichiers sont copiés et supprimés: Файлы копируются и
// удаляются, not и удаляется). After a modal's être the second would
// write its own быть: it is left alone.
void CFrRuParser::FrShareCoordinatedParticiple() {
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* first = words[i];
    in_word* second = words[i + 2];
    if (first == nullptr || second == nullptr || first->cls != 'V' || !Has(first, src::kPassive) ||
        !(TextIs(words[i + 1], "et") || TextIs(words[i + 1], "ou")) || second->entry_cls != 'E' ||
        (second->cls != 'V' && second->cls != 'E') || Has(second, src::kPassive) ||
        second->agr[zq::kAgrPerson] != 0 || IsInfinitive(second) || first->agr[zq::kAgrPerson] == 0)
      continue;
    std::memcpy(second->agr, first->agr, sizeof second->agr);
    SetFormCode(second, static_cast<unsigned char>(first->mark2));
    SetClass(second, 'V');
    Set(second, src::kPassive);
    if (Has(first, src::kNotPerfective)) Set(second, src::kNotPerfective);
    if (first->agr[zq::kAgrShort] != 0) FrTakeTransitiveSense(second, true);
    i += 2;
  }
}

// After "N1 de N2" a relative pronoun may stand for either noun; French
// shows which by the number of the clause's verb after qui, or of the
// participle after avoir that agrees with que (la liste des fichiers que
// vous avez ouverts: список файлов, которые вы открыли; des instructions
// propres au matériel qui n'existent pas: инструкции, которые не
// существуют). Where the nearer noun's number differs from that one and the
// farther noun's fits, который takes the farther noun's number and gender,
// and the nearer one's where it fits and the relations would take the
// farther (the pairs are read after the relations).
void CFrRuParser::FrPairRelativeByNumber(int k, const in_word* head) {
  if (fr_lequel_count >= kMaxHeadPairs || head == nullptr || head->cls != 'N') return;
  const bool subject = TextIs(words[k], "qui");
  const auto at = [this](int j) { return j > 0 && j < word_count && j < kParserArraySize ? words[j] : nullptr; };
  int number = -1;
  if (subject) {
    int j = k + 1;
    while (at(j) != nullptr && (at(j)->cls == 'K' || at(j)->cls == 'M')) ++j;
    const in_word* verb = at(j);
    if (verb != nullptr && verb->cls != 0 && std::strchr("VXYU", verb->cls) != nullptr &&
        verb->agr[zq::kAgrPerson] == 3 && verb->agr[zq::kAgrNumber] < 2)
      number = verb->agr[zq::kAgrNumber];
  } else {
    // que, its subject, avoir and the participle that agrees with que.
    for (int j = k + 1; at(j) != nullptr && at(j)->cls != 0 && std::strchr("*,;:.)", at(j)->cls) == nullptr; ++j) {
      if (!IsAvoirAuxiliary(at(j))) continue;
      int p = j + 1;
      while (at(p) != nullptr && (at(p)->cls == 'K' || at(p)->cls == 'D')) ++p;
      const in_word* done = at(p);
      if (done == nullptr || done->cls == 0 || std::strchr("AEVe", done->cls) == nullptr || IsInfinitive(done)) break;
      const std::string_view text(done->text, TextLength(done));
      number = text.ends_with('s') ? 1 : 0;
      break;
    }
  }
  if (number < 0) return;
  // The farther noun: before the "de" (du, des, d') that leads to the head.
  int h = k - 1;
  while (at(h) != nullptr && at(h) != head) --h;
  int d = h - 1;
  // Adjectives, and the article of "de la", "de toutes les".
  while (at(d) != nullptr && (at(d)->cls == 'A' || TextIs(at(d), "tous") || TextIs(at(d), "toutes") ||
                              (at(d)->cls == 'T' && !TextIs(at(d), "du") && !TextIs(at(d), "des"))))
    --d;
  if (at(d) == nullptr || !(IsPrepositionDe(at(d)) || TextIs(at(d), "du") || TextIs(at(d), "des"))) return;
  int f = d - 1;
  while (at(f) != nullptr && at(f)->cls == 'A') --f;
  in_word* far = at(f);
  if (far == nullptr || far->cls != 'N') return;
  const int nearNumber = head->agr[zq::kAgrNumber];
  const int farNumber = far->agr[zq::kAgrNumber];
  if (nearNumber == farNumber) return;
  in_word* noun = nearNumber == number ? const_cast<in_word*>(head) : farNumber == number ? far : nullptr;
  if (noun == nullptr) return;
  fr_lequel_pairs[fr_lequel_count][0] = noun;
  fr_lequel_pairs[fr_lequel_count][1] = words[k];
  ++fr_lequel_count;
}

// "rendre" with an object and an adjective makes the object so: сделать,
// the adjective in the instrumental (Cette option rend le texte illisible:
// Этот параметр делает текст нечитаемым; rendre transparente l'image:
// сделать изображение прозрачным), not возвращать, whose object the
// adjective would describe. The adjective stands after the object or
// before it. True when it read the verb at i.
bool CFrRuParser::FrReadMakeAdjective(int i) {
  in_word* verb = words[i];
  if (verb == nullptr || verb->cls != 'V' || fr_made_count >= kMaxHeadPairs) return false;
  // garder and laisser keep the object so, in their own sense: сохранять,
  // оставлять and the adjective in the instrumental (garder intacts les
  // fichiers: сохранять нетронутыми файлы, was нетронутые файлы).
  const bool keeps = StemIs(verb, "gard") || StemIs(verb, "laiss");
  if (!keeps && !zq::AsciiEqualNoCase(verb->text, "rend", 4)) return false;
  const auto at = [this](int j) { return j > 0 && j < word_count && j < kParserArraySize ? words[j] : nullptr; };
  const auto is = [&at](int j, char c) { return at(j) != nullptr && at(j)->cls == c; };
  int j = i + 1;
  in_word* adjective = nullptr;
  // An adjective the lookup read as its adverb first (rend difficile la
  // configuration: делает трудной конфигурацию, was возвращает трудно).
  if (char sense[kTranBufSize]; is(j, 'D') && (is(j + 1, 'T') || is(j + 1, 'N')) && at(j)->tran != nullptr &&
                                 SenseOfClass(at(j)->tran, 'A', sense, sizeof sense)) {
    SetTranslation(at(j), sense);
    SetClass(at(j), 'A');
    SetEntry(at(j), 'A');
    std::memset(at(j)->agr, 0, sizeof at(j)->agr);
  }
  if (is(j, 'A') && (is(j + 1, 'T') || is(j + 1, 'N'))) adjective = at(j++);
  if (is(j, 'T')) ++j;
  if (!is(j, 'N')) return false;
  in_word* noun = at(j);
  if (adjective == nullptr) {
    if (!is(j + 1, 'A')) return false;
    adjective = at(j + 1);
    const in_word* end = at(j + 2);
    if (end != nullptr && end->cls != 0 && std::strchr("NA", end->cls) != nullptr) return false;
    // After the object an adjective of garder or laisser may only describe
    // it (Garder le nom existant: Сохранить существующее имя); the states a
    // thing is kept in are few.
    if (keeps && !StemIn(adjective, {"ouvert", "intact", "visible", "vide", "fermé"_v1252, "caché"_v1252,
                                     "inchangé"_v1252, "masqué"_v1252}))
      return false;
  }
  const bool present = verb->agr[zq::kAgrPerson] != 0 && verb->agr[zq::kAgrTense] == 0 &&
                       (verb->agr[zq::kAgrFlags] & zq::kFlImperative) == 0 && !IsCommandForm(verb);
  if (!keeps) SetTranslation(verb, present ? "делать"_w1251 : "сделать"_w1251);
  verb->agr[zq::kAgrCase] = kCaseBitAccusative;
  fr_made_pairs[fr_made_count][0] = noun;
  fr_made_pairs[fr_made_count][1] = adjective;
  ++fr_made_count;
  return true;
}

// "active" is the feminine of actif as well as activer's present, which
// lookup may read first (Cette option est active: Этот параметр включает).
// After être, or after a noun with no object of its own after it, it is the
// adjective: Этот параметр активен; La fenêtre active est fermée: Активное
// окно закрыто. True when it read the word at i.
bool CFrRuParser::FrReadActiveAdjective(int i) {
  in_word* w = words[i];
  if (w == nullptr || w->cls != 'V' || i < 2 || !(TextIs(w, "active") || TextIs(w, "actives"))) return false;
  const in_word* before = words[i - 1];
  const in_word* next = i + 1 < word_count && i + 1 < kParserArraySize ? words[i + 1] : nullptr;
  const bool copula = TextIs(before, "est") || TextIs(before, "sont") || TextIs(before, "soit") ||
                      TextIs(before, "soient") || TextIs(before, "être"_w1252) || TextIs(before, "reste");
  const bool noNext = next == nullptr || next->cls == 0 || std::strchr("TNAH#RM", next->cls) == nullptr;
  if (!copula && !(before != nullptr && before->cls == 'N' && noNext)) return false;
  SetClass(w, 'A');
  SetEntry(w, 'A');
  SetTranslation(w, "активный"_w1251);
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrNumber] = TextIs(w, "actives") ? 1 : 0;
  return true;
}

// A clause of condition or time that ends on the participle
// of être, before its comma (Si cette option est cochée, …; Lorsque le
// filtre est désactivé, …), names the state the setting is in: Russian says
// it with the short participle (Если этот параметр отмечен), not with the
// -ся present of an act going on (отмечается).
bool CFrRuParser::FrStateBeforeComma(int pos) {
  for (int k = pos - 1; k >= 0; --k) {
    const in_word* w = FrAt(k);
    if (w == nullptr || w->cls == ',' || w->cls == ';' || w->cls == ':') return false;
    if (TextIs(w, "si") || TextIs(w, "s'") || TextIs(w, "quand") || TextIs(w, "lorsque") || TextIs(w, "lorsqu'"))
      return true;
  }
  return false;
}

// ---- Table 1 ----

bool CFrRuParser::FrSynt1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* s2 = FrAt(sp + 2);
  in_word* e1 = FrAt(ep - 1);
  in_word* e2 = FrAt(ep - 2);
  if (s == nullptr || e == nullptr) return true;
  // "goes on at s+1" (next) and "goes on at s+2" (skip).
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    // rule 23 "`a`-`t`-R"
    case 1:
      // "a-t-il": the pronoun before its verb, the hyphens and the "t" gone.
      SetClass(s, 'Y');
      SetGb(s, kAgrPerson, 3);
      SetGb(s, kAgrNumber, 0);
      SetClass(s1, kDeleted);
      SetClass(s2, kDeleted);
      SetClass(e1, kDeleted);
      Set(e, src::kFlagSmallS);
      ExchangeWords(words, cls_string, sp, ep);
      RebuildSentence();
      return true;
    // rule 51 "~[PYXТ]e"
    case 2:
      if (Marker(e) == '^' && GbIs(e, kAgrPerson, 3)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    // rule 52 "*e"
    case 3:
      if (Marker(e) != '^' && GbIs(e, kAgrPerson, 3) && GbIs(e, kAgrNumber, 0)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    // rule 6 "ЛN"
    case 4:
      if (GbSet(s, kAgrNumber) && MarkIs(s, 'w') && MarkIs(e, 'w') && e->id != 0) {
        SetGb(e, kAgrNumber, 1);
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    // rule 9 "DV"
    case 5:
      if (MarkIs(s, 'w') && MarkIs(e, 'w') && GbSet(s, kAgrPerson) && GbZero(e, kAgrPerson)) TakeGb(e, s, kAgrPerson);
      return true;
    // rule 24 "VТP"
    case 6:
      if (Has(e1, src::kFlagSmallN)) {
        SetClass(e1, 'M');
        RebuildSentence();
      }
      return true;
    // rule 56 "*`des`O"
    case 7:
      SetTranMarker(e1, '1');
      Clear(e1, src::kFlagT);
      return true;
    // rules 25 "ТV" -> "M", 26 "MV" -> "@"
    case 8:
      Set(e, src::kTransitive);
      return false;
    // rule 27 "RV"
    case 9:
      if (GbZero(e, kAgrPerson)) {
        SetClass(s, 'M');
        Set(e, src::kTransitive);
        RebuildSentence();
      }
      return true;
    // rules 28 "A[PXY]", 30 "A[bB]"
    case 10:
      if (Has(s, src::kGovernsInfinitive) && GbZero(e, kAgrPerson)) {
        SetClass(s, kCyrA);
        RebuildSentence();
      }
      return true;
    // rule 29 "A`de`[XYV]"
    case 11:
      if (GbZero(e, kAgrPerson) && GbZero(e, kAgrNumber)) {
        SetClass(e1, 'b');
        RebuildSentence();
      }
      return true;
    // rule 31 "N<A>`de`[NEe]~A"
    case 13:
      if (Has(e1, sem::kFlagSmallA) && Has(e1, sem::kPart)) {
        SetClass(e1, 'A');
        SetClass(e2, kDeleted);
        RebuildSentence();
      }
      return true;
    // rule 64 "`on`[Ve]"
    case 14:
      // "on" with a verb: no subject, the verb in the impersonal plural.
      if (GbZero(s, kAgrTense) && GbIs(e, kAgrPerson, 3)) {
        SetClass(s, kDeleted);
        SetClass(e, 'V');
        SetGb(e, kAgrNumber, 1);
        SetTranMarker(e, kCyrEl);
        RebuildSentence();
      }
      return true;
    // rule 32 "[PTТAH]e"
    case 15:
      if (GbIs(e, kAgrGender, 1)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;
    // rule 33 "`parler`<dD>N"
    case 16:
      // "parler" a language: "на" before the language's name.
      if (Has(e, sem::kGeography) && Has(e, sem::kCharacteristic)) {
        if (!Has(e, src::kAdverbReading)) {
          if (in_word* na = FrInsert(ep, 'P', "на"_w1251)) SetGb(na, kAgrCase, kCaseBitPrepositional);
        } else {
          SetClass(e, 'D');
        }
      }
      return true;
    // rule 18 "`si`[Ad]" -> "DD"
    case 17:
      // "Si vrai, ...": at the head of a sentence with a comma after the
      // adjective, "si" is the condition the verb words read already.
      if (FrAt(sp - 1) != nullptr && FrAt(sp - 1)->cls == '*' && FrAt(ep + 1) != nullptr && FrAt(ep + 1)->cls == ',')
        return true;
      // Before a determiner of a noun (Si cette option est cochée) it is
      // the condition too.
      if (FrAt(ep + 1) != nullptr && FrAt(ep + 1)->cls == 'N') return true;
      // "si" before an adjective or adverb is degree: так.
      SetTranslation(s, "так"_w1251);
      return false;
    // rule 12 "PZ"
    case 20:
      if (!Has(s, src::kFlagT)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;
    // rule 13 "TU"
    case 21:
      if (Has(e, src::kNounReading) && GbZero(e, kAgrPerson)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;
    // rule 34 "Ne"
    case 22:
      if (Marker(e) == '^' && Has(e, src::kAdjectiveReading) && Has(e, src::kStaticVerb)) {
        SetClass(e, 'A');
        SetTranMarker(e, '1');
        RebuildSentence();
      } else if (Has(e, sem::kFlagSmallA) && Has(e, src::kAdjectiveReading) && SameGb(s, e, kAgrNumber)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;
    // rule 35 "E"
    case 23:
      goOnAt(2);
      if (Has(s, sem::kFlagSmallA)) {
        SetClass(s, 'A');
        RebuildSentence();
      } else if (Marker(s) == '^' && Has(s, src::kNounReading) && Has(s, src::kStaticVerb)) {
        SetClass(s, 'N');
        SetTranMarker(s, 0);
        RebuildSentence();
      }
      return true;
    // rule 36 "`a`~[EeъDК]"
    case 24:
      if (Marker(s) != '^') {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;
    // rule 19 "`demie`-N"
    case 26:
      // "demie-heure": "пол" and the genitive.
      SetClass(s, kDeleted);
      SetClass(e1, kDeleted);
      SetMark(e, 'f');
      SetGb(e, kAgrCase, kCaseBitGenitive);
      FrPrependPreText(e, "пол"_w1251);
      RebuildSentence();
      return true;
    // rule 20 "`sous`-N"
    case 27:
      SetClass(s, kDeleted);
      SetClass(e1, kDeleted);
      FrPrependPreText(e, "под"_w1251);
      RebuildSentence();
      return true;
    // rule 21 "A`que``possible`"
    case 28:
      SetClass(e, kDeleted);
      SetClass(e1, kDeleted);
      FrPrependPreText(s, "по возможности "_w1251);
      RebuildSentence();
      return true;
    // rule 45 "[AN]<Dw>EP"
    case 29:
      if (Has(e, src::kNoPassive) && SameGb(s, e1, kAgrNumber)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;
    // rule 53 "aN"
    case 30:
      if (Has(e, src::kAdjectiveReading) || Has(e, sem::kCharacteristic)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;
    // rule 49 "ACE"
    case 31:
      if (SameGb(s, e, kAgrNumber)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;
    // rule 73 "C[eE]P"
    case 33:
      if (Has(e, src::kNoPassive)) {
        SetClass(e1, 'N');
        RebuildSentence();
      }
      return true;
    // rule 74 "N[C,]N"
    case 34:
      return IntoRuSynt1Case(row, m);
    // rule 75 "d[NAZ?#I]"
    case 35:
      if (Has(s, src::kFlagBefore)) {
        Clear(s, src::kAdverbReading);
        Clear(s, src::kThatClause);
        Clear(s, src::kPurposeClause);
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    // rules 76 "PP[AON]", 77 "CP[TТ]"
    case 36:
      if (Has(e1, src::kFlagT)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    // rules 67 "(O)" -> "@#", 68 "[YP]й" -> "#"
    case 61:
      SetLookupState(e1, 0);
      return false;
    // rule 70 "ТS"
    case 70:
      if (UpperAt(e, 0) && UpperAt(e, 1)) {
        SetLookupState(e, 0);
        SetClass(e, '#');
        RebuildSentence();
      }
      return true;
    // rule 71 "N"
    case 73:
      goOnAt(1);
      if (Has(s, src::kProperNoun) && Has(s, sem::kFlagAt) && UpperAt(s, 0) && LowerAt(s, 1)) {
        SetLookupState(s, 0);
        SetClass(s, kCapital);
        RebuildSentence();
      }
      return true;
    // rule 17 "[ZVEGNAЙD]"
    case 125:
      return IntoRuSynt1Case(row, m);
    default:
      return false;
  }
}

// ---- Table 2 ----

bool CFrRuParser::FrSynt2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* s2 = FrAt(sp + 2);
  in_word* e1 = FrAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    // rule 0 ",N<N>,"
    case 3:
      if (Has(s1, src::kProperNoun)) {
        SetClass(s, kCyrI);
        SetClass(e, kCyrI);
        RebuildSentence();
      }
      return true;
    // rule 6 "KMV"
    case 5:
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), ep);
      RebuildSentence();
      return true;
    // rule 1 "UU"
    case 6:
      if (Has(e, sem::kAction)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    // rule 11 "X`en``train``de`V"
    case 19:
      // "être en train de" and a verb: the verb takes the auxiliary's person.
      TakeGb(e, s, kAgrNumber);
      TakeGb(e, s, kAgrPerson);
      TakeGb(e, s, kAgrTense);
      SetClass(s, kDeleted);
      SetClass(s1, kDeleted);
      SetClass(e1, kDeleted);
      SetClass(s2, 'D');
      RebuildSentence();
      return true;
    // rule 12 "X<aCKkdDI?(,'")>[Ee]"
    case 20: {
      // The auxiliary and its participle: one verb form.
      TakeGb(e, s, kAgrNumber);
      TakeGb(e, s, kAgrPerson);
      TakeGb(e, s, kAgrTense);
      SetClass(s, kDeleted);
      SetClass(e, 'V');
      if (Has(e, src::kNoPassive)) {
        SetTranMarker(e, kCyrPe);
        RebuildSentence();
        return true;
      }
      if (Has(e, src::kIntransitive)) {
        SetGb(e, kAgrAspect, 1);
        if (Gb(s, kAgrTense) != 2) SetGb(e, kAgrTense, 1);
        RebuildSentence();
        return true;
      }
      if (Has(e, src::kFlagSmallS)) {
        if (Has(e, src::kFlagNotT)) {
          SetClass(e, kCyrBigI);
        } else {
          SetClass(e, 'v');
          if (GbSet(s, kAgrTense)) SetGb(e, kAgrAspect, 1);
        }
      } else {
        in_word* after = FrAt(ep + 1);
        bool formA = true;
        if (after == nullptr || Has(e, src::kNonReflexiveOnly) || Has(e, src::kShortForm) || Has(e, src::kPerfective))
          formA = true;
        else if (Gb(s, kAgrTense) == 0 && !Has(e, src::kReflexiveOnly) && StatePassive(e))
          formA = true;
        else if (Has(e, src::kReflexiveOnly) || Has(e, src::kNotPerfective) || Has(e, src::kAdverbReading))
          formA = false;
        // The future of an act names what will have been done to the
        // subject whatever follows (Les données seront envoyées au serveur:
        // будут отправлены, not отправятся, which reads as the subject's own
        // act); a process keeps the reflexive (будут отображаться в списке).
        else if (Gb(s, kAgrTense) == 2 && !IsEtreParticiple(e) && !ProcessPassive(e) &&
                 ClsIn(after, "C,)BJTТsP"_w1251))
          formA = true;
        else if (ClsIn(after, "C,)BJTТsP"_w1251)) {
          const bool modal = TextIs(s, "être"_w1252) && !ProcessPassive(e);
          const bool asked = modal && FrInConditionClause(ep);
          formA = !ProcessPassive(e) && ((modal && !asked) || (after->cls == ',' && Gb(s, kAgrTense) == 0 &&
                                                                 FrStateBeforeComma(ep)));
          if (asked) Set(e, src::kNotPerfective);
        }
        else if (Gb(s, kAgrTense) == 0 && ProcessPassive(e) && FrInConditionClause(ep))
          formA = false;
        if (formA) {
          SetGb(e, kAgrAspect, 1);
          SetGb(e, kAgrPassive, 1);
          SetGb(e, kAgrShort, 1);
          SetGb(e, kAgrTense, 1);
          FrTakeTransitiveSense(e, true);
          // A short passive tells of the act as done (Текст скопирован): the
          // generator takes the perfective partner even where it only adds a
          // prefix, as the imperfective would read as a process (копируется).
          OrGb(e, kAgrFlags, zq::kFlActDone);
          if (Gb(s, kAgrTense) == 1 || Gb(s, kAgrPerson) == 0)
            SetFormCode(e, 'X');
          else if (Gb(s, kAgrTense) == 2)
            SetFormCode(e, 'F');
          if (Gb(s, kAgrPerson) == 0) OrGb(e, kAgrFlags, kFlCompound);
        } else {
          OrGb(e, kAgrFlags, kFlReflexive);
          if (Gb(s, kAgrTense) == 2) SetGb(e, kAgrAspect, 1);
        }
      }
      Set(e, src::kPassive);
      RebuildSentence();
      return true;
    }
    // rule 13 "Y<D>[Ee]" -> " $V"
    case 24:
      TakeGb(e, s, kAgrPerson);
      TakeGb(e, s, kAgrNumber);
      if (!Has(e, src::kNotPerfective)) {
        SetGb(e, kAgrAspect, 1);
        Set(e, src::kPerfectiveOnly);
      }
      SetGb(e, kAgrTense, 1);
      SetEntry(e, 'E');
      SetClass(e, 'E');
      return false;
    // rule 15 "Y<D?'">ъA"
    case 25:
      SetClass(s, 'X');
      SetClass(e1, kDeleted);
      RebuildSentence();
      return true;
    // rule 14 "Y<D?'">ъ<D>E" -> " $ $V"
    case 26:
      TakeGb(e, s, kAgrNumber);
      if (Has(e, src::kNoPassive)) {
        SetTranMarker(e, kCyrPe);
      } else if (Has(e, src::kIntransitive)) {
        SetGb(e, kAgrAspect, 1);
        SetGb(e, kAgrTense, 1);
      } else {
        if (GbSet(s, kAgrTense)) SetFormCode(e, 'X');
        SetGb(e, kAgrAspect, 1);
        SetGb(e, kAgrShort, 1);
        SetGb(e, kAgrPassive, 1);
        TakeGb(e, s, kAgrPerson);
        OrGb(e, kAgrFlags, zq::kFlActDone);  // a été copié: скопирован, as with être
        FrTakeTransitiveSense(e, true);
        Set(e, src::kPassive);
      }
      return false;
    // rule 17 "`il`V"
    case 28:
      if (Has(e, src::kFlagSmallN) && Has(e, src::kAdverbReading)) {
        SetClass(s, kDeleted);
        SetClass(e, 'f');
        RebuildSentence();
      }
      return true;
    // rule 18 "`il`V`des`"
    case 29:
      // "il" before a verb and "des": the verb stays, in the plural, and
      // "il" goes. (Deleting the verb as well, as the positions would have
      // it, loses the sentence's predicate.)
      if (GbSet(e, kAgrNumber)) {
        SetTranslation(s, "");
        SetGb(s, kAgrGender, 0);
        SetGb(s1, kAgrNumber, 1);
        Set(s1, src::kFlagSmallN);
        SetClass(s, kDeleted);
        RebuildSentence();
      }
      return true;
    // rule 19 "`il`X[Ad]P"
    case 30:
      if (Has(e1, src::kAdverbReading) || Has(e1, src::kThatClause) || Has(e1, src::kPurposeClause)) {
        SetClass(s, kDeleted);
        SetClass(s1, kDeleted);
        SetClass(e1, 'D');
        RebuildSentence();
      }
      return true;
    // rule 22 "H"
    case 57:
      goOnAt(2);
      if (IsTimeOrYear(s)) {
        SetClass(s, 'h');
        RebuildSentence();
      }
      return true;
    // rule 25 "NN"
    case 75:
      if (Has(s, sem::kFlagSmallA) && Has(s, src::kFlagT) && SameGb(s, e, kAgrNumber)) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    // rule 26 "[TP]NN"
    case 77:
      if (Has(e1, src::kFlagT) && SameGb(e1, e, kAgrNumber)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;
    // rule 29 "N`de`NN~&"
    case 79:
      goOnAt(2);
      if (ReadsAsAdjective(e1)) {
        Set(e1, sem::kCharacteristic);
        Set(e1, sem::kFlagSmallA);
      }
      if (SameGb(s, e1, kAgrNumber) && Has(e1, sem::kCharacteristic) && Has(e1, sem::kFlagSmallA)) {
        SetClass(e1, 'A');
        SetGb(s1, kAgrAspect, 2);
        RebuildSentence();
      }
      return true;
    // rules 27 "N<A?>N~&", 28 "N<A?>N~&"
    case 80:
      goOnAt(1);
      if (ReadsAsAdjective(e1)) {
        Set(e1, sem::kCharacteristic);
        Set(e1, sem::kFlagSmallA);
        if (Gb(s, kAgrNumber) == 2) TakeGb(s, e1, kAgrNumber);
        Clear(s, src::kSingular);
        Clear(s, src::kPlural);
      }
      if (SameGb(s, e1, kAgrNumber) && Has(e1, sem::kCharacteristic) && Has(e1, sem::kFlagSmallA)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;
    // rule 30 "NCA"
    case 81:
      if (ReadsAsAdjective(s)) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    // rule 31 "NAA~A"
    case 84:
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), static_cast<short>(ep - 1));
      RebuildSentence();
      return true;
    // rule 32 "?"
    case 86:
      if (UpperAt(s, 0) && LowerAt(s, 1)) {
        SetClass(s, kCapital);
        Set(s, src::kProperNoun);
        if (LastChar(s) == 'a') SetGb(s, kAgrGender, 2);
        RebuildSentence();
      }
      return true;
    default:
      return false;
  }
}

// ---- Pointing pronouns used alone ----

// celui-ci after a word stands for the thing just named, which Russian names
// with the personal pronoun: over it is над ним, not над этим тем, and
// этот declined as a noun gave этотом. "comme celle-ci" compares with it and
// keeps этот (как эта).
bool CFrRuParser::FrReadPointingPronouns() {
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* that = words[i];
    if (that == nullptr || (that->text[0] != 'c' && that->text[0] != 'C')) continue;
    const bool whole = TextIs(that, "celui-ci");
    const bool split = that->mark == 'n' && (TextIs(that, "celle") || TextIs(that, "ceux") || TextIs(that, "celles") ||
                                             TextIs(that, "celui"));
    if (!whole && !split) continue;
    const in_word* before = words[i - 1];
    // At the sentence start it is the subject the sentence before named
    // (Ceux-ci sont affichés: Они отображаются).
    if (before == nullptr || TextIs(before, "comme")) continue;
    const bool plural = TextIs(that, "ceux") || TextIs(that, "celles");
    const bool feminine = TextIs(that, "celle") || TextIs(that, "celles");
    SetTranslation(that, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
    SetClass(that, before->cls == 'P' ? 'M' : 'R');
    SetEntry(that, 'R');
    that->mark = 0;
    that->agr[zq::kAgrNumber] = plural ? 1 : 0;
    that->agr[zq::kAgrGender] = feminine ? 2 : 1;
    that->agr[zq::kAgrPerson] = 3;
    changed = true;
  }
  return changed;
}

// ---- récent and récemment compared ----

// The newest of things is the last one: le plus récent is последний, not
// самый недавний, and le plus récemment is в последний раз; compared with
// another, plus récent is более новый and plus récemment позже.
bool CFrRuParser::FrReadMostRecent() {
  bool changed = false;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* plus = words[i - 1];
    if (w == nullptr || plus == nullptr || (w->text[0] != 'r' && w->text[0] != 'R') || !TextIs(plus, "plus")) continue;
    const bool adverb = TextIs(w, "récemment"_w1252);
    const bool adjective = TextIs(w, "récent"_w1252) || TextIs(w, "récente"_w1252) || TextIs(w, "récents"_w1252) ||
                           TextIs(w, "récentes"_w1252);
    if (!adverb && !adjective) continue;
    in_word* article = words[i - 2];
    const bool most = article != nullptr && (TextIs(article, "le") || TextIs(article, "la") || TextIs(article, "les"));
    if (adverb) {
      // Before the participle it describes it is недавно (les éléments les
      // plus récemment utilisés: недавно использованные элементы).
      const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
      const bool describes = after != nullptr && (after->cls == 'E' || after->cls == 'A');
      SetTranslation(w, most ? (describes ? "недавно"_w1251 : "в последний раз"_w1251) : "позже"_w1251);
      SetClass(plus, kDeleted);
      if (most) SetClass(article, kDeleted);
    } else if (most) {
      SetTranslation(w, "последний"_w1251);
      SetClass(plus, kDeleted);
      // The article stays when it opens the phrase (Les plus récents:
      // Последние); after its noun it only repeated the noun's.
      if (i >= 4 && words[i - 3] != nullptr && words[i - 3]->cls == 'N') SetClass(article, kDeleted);
    } else {
      SetTranslation(w, "новый"_w1251);
    }
    w->var_count = 0;
    changed = true;
  }
  return changed;
}

// ---- ayant and a participle ----

// ayant and a participle after a noun is the active participle of the act
// done (La fenêtre ayant reçu le focus: Окно, получившее фокус, not имеющее
// окно полученное); ayant été and a participle is the passive one, which the
// participle alone gives after its noun (Les fichiers ayant été modifiés:
// изменённые файлы).
bool CFrRuParser::FrReadHavingDone() {
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* having = words[i];
    if (having == nullptr || (having->text[0] != 'a' && having->text[0] != 'A') || !TextIs(having, "ayant")) continue;
    in_word* next = words[i + 1];
    if (next == nullptr) continue;
    if (TextIs(next, "été"_w1252) && i + 2 < word_count && words[i + 2] != nullptr && words[i + 2]->cls == 'E') {
      SetClass(having, kDeleted);
      SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    // ayant and its object after a noun is the participle of иметь with it
    // (Un fichier ayant le même nom: Файл, имеющий то же имя).
    if ((next->cls == 'T' || next->cls == 'N') && words[i - 1] != nullptr && words[i - 1]->cls == 'N') {
      SetTranslation(having, "иметь"_w1251);
      SetClass(having, 'G');
      SetEntry(having, 'G');
      having->agr[zq::kAgrCase] = 8;
      having->var_count = 0;
      changed = true;
      continue;
    }
    if (next->cls != 'E') continue;
    SetClass(having, kDeleted);
    SetClass(next, 'G');
    SetEntry(next, 'G');
    next->agr[zq::kAgrTense] = 1;
    next->agr[zq::kAgrAspect] = 1;
    next->agr[zq::kAgrPassive] = 0;
    next->agr[zq::kAgrShort] = 0;
    changed = true;
  }
  return changed;
}

// ---- en cours de ----

// A noun "en cours de" an act is what the act is being done to, as Russian
// says with the present passive participle before the noun (les fichiers en
// cours de copie: копируемые файлы, le programme en cours de débogage:
// отлаживаемая программа), not в процессе копии.
bool CFrRuParser::FrReadInProgress() {
  static constexpr struct {
    const char* act;
    const char* participle;
  } kActs[] = {
      {"copie", "копируемый"_w1251},          {"débogage"_w1252, "отлаживаемый"_w1251},
      {"modification", "изменяемый"_w1251},   {"téléchargement"_w1252, "загружаемый"_w1251},
      {"chargement", "загружаемый"_w1251},    {"traitement", "обрабатываемый"_w1251},
      {"impression", "печатаемый"_w1251},     {"édition"_w1252, "редактируемый"_w1251},
      {"création"_w1252, "создаваемый"_w1251}, {"utilisation", "используемый"_w1251},
      {"installation", "устанавливаемый"_w1251}, {"suppression", "удаляемый"_w1251},
      {"transfert", "передаваемый"_w1251},     {"envoi", "отправляемый"_w1251},
      {"analyse", "анализируемый"_w1251},      {"compilation", "компилируемый"_w1251},
      {"synchronisation", "синхронизируемый"_w1251}, {"enregistrement", "сохраняемый"_w1251},
      {"restauration", "восстанавливаемый"_w1251}, {"vérification"_w1252, "проверяемый"_w1251},
      {"conversion", "преобразуемый"_w1251},   {"déplacement"_w1252, "перемещаемый"_w1251},
      {"extraction", "извлекаемый"_w1251},     {"importation", "импортируемый"_w1251},
      {"exportation", "экспортируемый"_w1251}, {"lecture", "воспроизводимый"_w1251},
      {"traduction", "переводимый"_w1251},     {"rendu", "отрисовываемый"_w1251},
  };
  bool changed = false;
  for (int i = 2; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* en = words[i];
    in_word* noun = words[i - 1];
    if (en == nullptr || noun == nullptr || noun->cls != 'N' || (en->text[0] != 'e' && en->text[0] != 'E') ||
        !TextIs(en, "en") || !TextIs(words[i + 1], "cours") ||
        !(TextIs(words[i + 2], "de") || TextIs(words[i + 2], "d'")))
      continue;
    in_word* act = words[i + 3];
    const char* participle = nullptr;
    for (const auto& a : kActs)
      if (TextIs(act, a.act)) participle = a.participle;
    if (participle == nullptr) continue;
    SetClass(en, kDeleted);
    SetClass(words[i + 1], kDeleted);
    SetClass(words[i + 2], kDeleted);
    SetClass(act, 'A');
    SetEntry(act, 'A');
    SetTranslation(act, participle);
    std::memset(act->agr, 0, sizeof act->agr);
    act->var_count = 0;
    act->agr[zq::kAgrNumber] = noun->agr[zq::kAgrNumber];
    act->agr[zq::kAgrGender] = noun->agr[zq::kAgrGender];
    changed = true;
  }
  return changed;
}

// ---- Which noun of N1 de N2 a participle describes ----

namespace {

// The gender and number a French participle's ending shows: utilisée is
// feminine, utilisés plural; pris and mis may be either number.
bool FitsNoun(const in_word* e, const in_word* n) {
  const std::size_t len = TextLength(e);
  if (len < 3) return true;
  const bool pluralText = e->text[len - 1] == 's' || e->text[len - 1] == 'x';
  const bool eitherNumber = pluralText && e->text[len - 2] == 'i';
  const std::size_t stem = pluralText ? len - 1 : len;
  const bool feminine = e->text[stem - 1] == 'e';
  const unsigned char shown = n->agr[zq::kAgrGender];
  const bool nFeminine = shown == 2 || (shown == 0 && Has(n, src::kFeminine) && !Has(n, src::kMasculine));
  const bool nMasculine = shown == 1 || (shown == 0 && Has(n, src::kMasculine) && !Has(n, src::kFeminine));
  if ((feminine && nMasculine) || (!feminine && nFeminine)) return false;
  const std::size_t nlen = TextLength(n);
  const bool nPlural = n->agr[zq::kAgrNumber] == 1 ||
                       (nlen > 1 && (n->text[nlen - 1] == 's' || n->text[nlen - 1] == 'x'));
  return eitherNumber || pluralText == nPlural;
}

}  // namespace

// Words 1 to k-1 are nouns, their articles, adjectives and the de that joins
// them (Type de clic, Nom du fichier).
bool CFrRuParser::NamesItsNounFirst(int k) const {
  for (int n = 1; n < k && n < kParserArraySize; ++n)
    if (words[n] == nullptr || words[n]->cls == 0 || std::strchr("TNAP#", words[n]->cls) == nullptr) return false;
  return true;
}

// Word i is an adverb the lexicon holds whole that ends the sentence (par
// défaut).
bool CFrRuParser::EndsAtAdverb(int i) const {
  return i + 1 < word_count && i + 1 < kParserArraySize && words[i] != nullptr && words[i]->cls == 'D' &&
         words[i]->mark == 'w' && words[i + 1] != nullptr && words[i + 1]->cls == '*';
}

// The participle at k after "N1 de N2" whose ending fits N2 and not N1
// describes N2 (Couleur du texte affiché dans la barre: Цвет текста,
// отображаемого в панели): the phrase then keeps N2's case, with no comma
// to part it from N2. The participle describes N1 wherever both fit.
bool CFrRuParser::DescribesTheLastNoun(int k) const {
  const in_word* e = words[k];
  const in_word* n2 = words[k - 1];
  const auto isDe = [](const in_word* w) {
    return TextIs(w, "de") || TextIs(w, "d'") || TextIs(w, "du") || TextIs(w, "des");
  };
  int d = k - 2;
  // de la, de l': the article between
  if (d >= 2 && words[d] != nullptr && !isDe(words[d]) && words[d]->cls == 'T') --d;
  if (d < 2 || !isDe(words[d]) || words[d - 1] == nullptr || words[d - 1]->cls != 'N') return false;
  return !FitsNoun(e, words[d - 1]) && FitsNoun(e, n2);
}

// ---- tout N, plus d'un N ----

// tout or toute straight before a noun is any one of its kind, любой (Tout
// fichier du dossier sera supprimé: Любой файл папки, not Весь файл; en tout
// cas: в любом случае); before an article it stays весь (tout le texte).
// plus d'un and a noun count more than one: более одного файла, not больше
// файла.
bool CFrRuParser::FrReadAnyAndMoreThanOne() {
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    if (w == nullptr || next == nullptr) continue;
    if ((w->text[0] == 't' || w->text[0] == 'T') && (TextIs(w, "tout") || TextIs(w, "toute")) && next->cls == 'N' &&
        w->cls == 'A') {
      SetTranslation(w, "любой"_w1251);
      w->var_count = 0;
      changed = true;
      continue;
    }
    if ((w->text[0] == 'p' || w->text[0] == 'P') && TextIs(w, "plus") && i + 3 < word_count &&
        (TextIs(next, "de") || TextIs(next, "d'")) && TextIs(words[i + 2], "un") && words[i + 3] != nullptr &&
        words[i + 3]->cls == 'N') {
      SetTranslation(w, "более одного"_w1251);
      w->var_count = 0;
      SetClass(words[i + 2], kDeleted);
      changed = true;
    }
  }
  return changed;
}

// ---- saisie after its noun ----

// saisie and saisies straight after a noun are the participle of saisir,
// what was entered (La valeur saisie est trop grande: Введённое значение, not
// Значение ввода); after de or an article they stay the noun ввод (champ de
// saisie: поле ввода).
bool CFrRuParser::FrReadEnteredAfterNoun() {
  bool changed = false;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* noun = words[i - 1];
    if (w == nullptr || noun == nullptr || w->cls != 'N' || noun->cls != 'N' || (w->text[0] | 0x20) != 's' ||
        !(TextIs(w, "saisie") || TextIs(w, "saisies")))
      continue;
    SetTranslation(w, "ввести"_w1251);
    SetClass(w, 'E');
    SetEntry(w, 'E');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrTense] = 1;
    w->agr[zq::kAgrCase] = 8;
    w->var_count = 0;
    changed = true;
  }
  return changed;
}

// ---- être plus grand que ----

// A comparison after être is the short comparative, and que is чем after a
// comma (Le journal est plus grand que 1 Mo: Журнал больше, чем 1 Мб, not
// более большой что); the common adjectives of sizes and speeds only.
bool CFrRuParser::FrReadPredicateComparative() {
  static constexpr struct {
    const char* stem;  // the masculine; the feminine and plurals add e, s
    const char* comparative;
  } kDegrees[] = {
      {"grand", "больше"_w1251},    {"petit", "меньше"_w1251},     {"long", "длиннее"_w1251},
      {"court", "короче"_w1251},    {"élevé"_w1252, "выше"_w1251}, {"bas", "ниже"_w1251},
      {"rapide", "быстрее"_w1251},  {"lent", "медленнее"_w1251},   {"récent"_w1252, "новее"_w1251},
      {"ancien", "старее"_w1251},   {"important", "важнее"_w1251}, {"gros", "больше"_w1251},
      {"large", "шире"_w1251},      {"haut", "выше"_w1251},        {"facile", "проще"_w1251},
      {"simple", "проще"_w1251},    {"lourd", "тяжелее"_w1251},    {"fort", "сильнее"_w1251},
      {"lisse", "глаже"_w1251},     {"clair", "светлее"_w1251},    {"sombre", "темнее"_w1251},
      {"précis"_w1252, "точнее"_w1251}, {"fin", "тоньше"_w1251},   {"faible", "слабее"_w1251},
  };
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* plus = words[i];
    in_word* a = words[i + 1];
    const in_word* be = words[i - 1];
    if (plus == nullptr || a == nullptr || be == nullptr || (plus->text[0] | 0x20) != 'p' || !TextIs(plus, "plus") ||
        (a->cls != 'A' && a->cls != 'E') || be->cls != 'X')
      continue;
    const char* comparative = nullptr;
    const std::size_t n = TextLength(a);
    for (const auto& d : kDegrees) {
      const std::size_t m = std::strlen(d.stem);
      if (n < m || !zq::AsciiEqualNoCase(a->text, d.stem, m)) continue;
      const std::string_view rest(a->text + m, n - m);
      if (rest.empty() || rest == "e" || rest == "s" || rest == "es" || (d.stem[m - 1] == 's' && rest == "se") ||
          (rest == "ne" && d.stem[m - 1] == 'n') || (rest == "nes" && d.stem[m - 1] == 'n')) {
        comparative = d.comparative;
        break;
      }
    }
    if (comparative == nullptr) continue;
    SetClass(plus, kDeleted);
    SetTranslation(a, comparative);
    SetClass(a, 'D');
    SetEntry(a, 'D');
    a->var_count = 0;
    in_word* than = i + 2 < word_count ? words[i + 2] : nullptr;
    if (than != nullptr && (than->text[0] | 0x20) == 'q' && (TextIs(than, "que") || TextIs(than, "qu'"))) {
      SetTranslation(than, ", чем"_w1251);
      than->var_count = 0;
    }
    changed = true;
  }
  return changed;
}

// ---- du plus grand ----

// du before "plus" and an adjective holds the article of a superlative (la
// taille du plus grand des calques: размер самого большого из слоёв, not
// более больших слоёв); des after the adjective names the whole it is taken
// from, из. (au plus is не более, at most.)
bool CFrRuParser::FrReadMostAfterPreposition() {
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* plus = words[i];
    in_word* a = words[i + 1];
    const in_word* of = words[i - 1];
    if (plus == nullptr || a == nullptr || of == nullptr || (plus->text[0] | 0x20) != 'p' || !TextIs(plus, "plus") ||
        a->cls != 'A' || !TextIs(of, "du"))
      continue;
    a->mark = 'a';
    a->agr[zq::kAgrTense] = 2;
    SetClass(plus, kDeleted);
    in_word* whole = i + 2 < word_count ? words[i + 2] : nullptr;
    if (whole != nullptr && TextIs(whole, "des") && i + 3 < word_count && words[i + 3] != nullptr &&
        words[i + 3]->cls == 'N') {
      SetTranslation(whole, "из"_w1251);
      SetClass(whole, 'P');
      SetEntry(whole, 'P');
      whole->agr[zq::kAgrCase] = 2;
    }
    changed = true;
  }
  return changed;
}

bool CFrRuParser::FrReadMessagePatterns() {
  bool changed = false;
  fr_pronoun_count = 0;
  fr_left_count = 0;
  for (int i = 3; i + 1 < word_count && i < kParserArraySize; ++i) FrFindPronounAntecedent(i);
  // "Laisser vide", "Laissez ce champ vide": what it is left as is in the
  // instrumental (Оставить пустым, Оставьте пустым это поле), the
  // adjective of the object's gender once the relations have settled it.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* verb = words[i];
    if (verb == nullptr || verb->cls != 'V' || !zq::AsciiEqualNoCase(verb->text, "laiss", 5)) continue;
    const auto emptyWord = [](const in_word* x) {
      return x != nullptr && x->cls == 'A' && (TextIs(x, "vide") || TextIs(x, "vides") || TextIs(x, "blanc"));
    };
    in_word* adjective = words[i + 1];
    if (emptyWord(adjective)) {
      SetTranslation(adjective, "пустым"_w1251);
      SetClass(adjective, 'D');
      SetEntry(adjective, 'D');
      std::memset(adjective->agr, 0, sizeof adjective->agr);
      changed = true;
      continue;
    }
    int j = i + 1;
    while (j < word_count && words[j] != nullptr && (words[j]->cls == 'T' || words[j]->cls == 'A') && !emptyWord(words[j]))
      ++j;
    if (j + 1 >= word_count || words[j] == nullptr || words[j]->cls != 'N' || !emptyWord(words[j + 1]) ||
        fr_left_count >= kMaxHeadPairs)
      continue;
    const in_word* end = j + 2 < word_count ? words[j + 2] : nullptr;
    if (end != nullptr && end->cls != 0 && std::strchr("NA", end->cls) != nullptr) continue;
    // As an adverb it stays after its noun instead of joining it in front.
    adjective = words[j + 1];
    SetTranslation(adjective, "пустым"_w1251);
    SetClass(adjective, 'D');
    SetEntry(adjective, 'D');
    std::memset(adjective->agr, 0, sizeof adjective->agr);
    fr_left_pairs[fr_left_count][0] = words[j];
    fr_left_pairs[fr_left_count][1] = adjective;
    ++fr_left_count;
    changed = true;
  }
  // A stressed pronoun after a preposition (derrière lui, avec elle, pour
  // eux, au-dessus de celui-ci) is the personal pronoun the preposition
  // declines (за ним, с ней, для них, над ним), not the dative ему or the
  // determiner этот.
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* before = words[i - 1];
    if (w == nullptr || before == nullptr || before->cls != 'P' || w->text[0] == '\0') continue;
    static constexpr struct {
      const char* french;
      unsigned char gender;
      unsigned char number;
    } kStressed[] = {{"lui", 1, 0},      {"elle", 2, 0},      {"eux", 1, 1},       {"elles", 2, 1},
                     {"celui-ci", 1, 0}, {"celle-ci", 2, 0}, {"ceux-ci", 1, 1}, {"celles-ci", 2, 1}};
    // celle-ci in three words comes here as celle, its -ci gone (marked n).
    for (const auto& p : kStressed) {
      const std::size_t n = std::strlen(p.french);
      const bool split = n > 3 && p.french[n - 3] == '-' && w->mark == 'n' && TextLength(w) == n - 3 &&
                         zq::AsciiEqualNoCase(w->text, p.french, n - 3);
      if (!TextIs(w, p.french) && !split) continue;
      SetTranslation(w, p.number == 1 ? "они"_w1251 : p.gender == 2 ? "она"_w1251 : "он"_w1251);
      SetClass(w, 'R');
      SetEntry(w, 'R');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = p.number;
      w->agr[zq::kAgrGender] = p.gender;
      w->agr[zq::kAgrAspect] = 1;  // the form with н- a preposition takes (него, ней)
      changed = true;
      break;
    }
  }
  // "n'a d'effet que si": ne ... que limits, it does not deny, so the de
  // of the object is no negation's genitive (имеет эффект, только если).
  for (int i = 1; i + 4 < word_count && i + 4 < kParserArraySize; ++i) {
    in_word* de = words[i + 2];
    if (!(TextIs(words[i], "n'") || TextIs(words[i], "ne")) || words[i + 1] == nullptr ||
        std::strchr("VYU", words[i + 1]->cls) == nullptr || !(TextIs(de, "de") || TextIs(de, "d'")) ||
        words[i + 3] == nullptr || words[i + 3]->cls != 'N' || !(TextIs(words[i + 4], "que") || TextIs(words[i + 4], "qu'")))
      continue;
    SetClass(de, kDeleted);
    changed = true;
  }
  // Conjunctions whose clause French puts in the subjunctive: "pour que"
  // asks for a result, чтобы and the past (pour que la fenêtre soit fermée:
  // чтобы окно было закрыто); "jusqu'à ce que" waits for an act, пока and
  // the negated future (пока загрузка не будет завершена); "avant que" is
  // followed by one act, the perfective (прежде чем появится подменю);
  // "bien que" concedes, хотя. The lexicon holds the first two whole.
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* head = words[i];
    const in_word* next = words[i + 1];
    if (head == nullptr || next == nullptr) continue;
    const int gap = next->pos - head->pos;
    enum class Kind { kNone, kResult, kUntil, kBefore } kind = Kind::kNone;
    if (head->mark == 'w' && TextIs(head, "pour") && gap >= 9)
      kind = Kind::kResult;
    else if (head->mark == 'w' && TextIs(head, "jusqu'à"_w1252) && gap >= 14)
      kind = Kind::kUntil;
    else if (head->cls == 'C' && TextIs(head, "avant") && head->tran != nullptr &&
             std::strncmp(head->tran, "прежде чем"_w1251, 10) == 0)
      kind = Kind::kBefore;
    else if (head->mark == 'w' && TextIs(head, "bien") && head->tran != nullptr &&
             std::strncmp(head->tran, "хотя"_w1251, 4) == 0) {
      SetTranslation(head, "хотя"_w1251);
      SetClass(head, 'C');
      SetEntry(head, 'C');
      std::memset(head->agr, 0, sizeof head->agr);
      changed = true;
      continue;
    }
    if (kind == Kind::kNone) continue;
    // The clause's subject, then its verb: soit and a participle, or a
    // finite form.
    int v = i + 1;
    while (v < word_count && words[v] != nullptr && words[v]->cls != 0 && std::strchr("TANRD#", words[v]->cls) != nullptr &&
           !TextIs(words[v], "soit") && !TextIs(words[v], "soient"))
      ++v;
    if (v >= word_count || v == i + 1 || words[v] == nullptr) continue;
    in_word* verb = words[v];
    const bool be = TextIs(verb, "soit") || TextIs(verb, "soient");
    if (be && !(v + 1 < word_count && words[v + 1] != nullptr && std::strchr("AEV", words[v + 1]->cls) != nullptr))
      continue;
    if (!be && (std::strchr("VU", verb->cls) == nullptr || verb->agr[zq::kAgrPerson] == 0)) continue;
    if (kind != Kind::kBefore) {
      SetTranslation(head, kind == Kind::kResult ? "чтобы"_w1251 : "пока"_w1251);
      SetClass(head, 'C');
      SetEntry(head, 'C');
      std::memset(head->agr, 0, sizeof head->agr);
    }
    if (be) {
      // быть in the tense the conjunction asks for, agreeing with the
      // subject as était does.
      if (kind == Kind::kBefore) continue;
      SetTranslation(verb, "быть"_w1251);
      SetClass(verb, 'X');
      SetEntry(verb, 'X');
      verb->agr[zq::kAgrPerson] = 3;
      verb->agr[zq::kAgrNumber] = TextIs(verb, "soient") ? 1 : 0;
      verb->agr[zq::kAgrTense] = kind == Kind::kResult ? 1 : 2;
    } else {
      verb->agr[zq::kAgrAspect] = 1;
      verb->agr[zq::kAgrFlags] |= zq::kFlActDone;
      if (kind == Kind::kResult) verb->agr[zq::kAgrTense] = 1;
    }
    changed = true;
    if (kind != Kind::kUntil) continue;
    if (!be) {
      FrPrependPreText(verb, "не "_w1251);
    } else if (in_word* no = FrInsert(v, 'D', "не"_w1251)) {
      SetEntry(no, 'D');
      ++i;
    }
  }
  // "Peut-on supprimer ce fichier ?": whether it may be done, можно ли and
  // the one act (Можно ли удалить этот файл?), not Могут удалить.
  // The question's on stands before peut by now, the hyphen between them
  // gone or going.
  if (sentence_mark == '?' && word_count > 3 && TextIs(words[1], "on")) {
    int k = 2;
    while (k < word_count && words[k] != nullptr && static_cast<unsigned char>(words[k]->cls) == kDeleted) ++k;
    in_word* can = k + 1 < word_count ? words[k] : nullptr;
    if (TextIs(can, "peut") && IsInfinitive(words[k + 1])) {
      SetClass(words[1], kDeleted);
      SetTranslation(can, "можно ли"_w1251);
      SetClass(can, 'D');
      SetEntry(can, 'D');
      std::memset(can->agr, 0, sizeof can->agr);
      MarkOneAct(words[k + 1]);
      changed = true;
    }
  }
  // "Ce n'est pas facile": Russian says what it is not in one word (Это
  // непросто, Это невозможно), not the particle before an adjective.
  for (int i = 1; i + 4 < word_count && i + 4 < kParserArraySize; ++i) {
    in_word* be = words[i + 2];
    in_word* adjective = words[i + 4];
    if (!TextIs(words[i], "ce") || !(TextIs(words[i + 1], "n'") || TextIs(words[i + 1], "ne")) ||
        !(TextIs(be, "est") || TextIs(be, "était"_w1252)) || !TextIs(words[i + 3], "pas") || adjective->cls != 'A')
      continue;
    static constexpr struct {
      const char* french;
      const char* russian;
    } kNot[] = {{"facile", "непросто"_w1251},       {"simple", "непросто"_w1251},
                {"possible", "невозможно"_w1251},   {"difficile", "несложно"_w1251},
                {"nécessaire"_w1252, "необязательно"_w1251}, {"évident"_w1252, "неочевидно"_w1251},
                {"grave", "не страшно"_w1251}};
    const char* russian = nullptr;
    for (const auto& n : kNot)
      if (TextIs(adjective, n.french)) russian = n.russian;
    if (russian == nullptr) continue;
    SetTranslation(adjective, russian);
    SetClass(adjective, 'D');
    SetEntry(adjective, 'D');
    std::memset(adjective->agr, 0, sizeof adjective->agr);
    // "facile à utiliser": the act it is not easy to do follows bare
    // (Это непросто использовать).
    if (i + 6 < word_count && (TextIs(words[i + 5], "à"_w1252) || TextIs(words[i + 5], "a")) && IsInfinitive(words[i + 6]))
      SetClass(words[i + 5], kDeleted);
    SetTranslation(words[i], "это"_w1251);
    SetClass(words[i], 'N');
    SetEntry(words[i], 'N');
    std::memset(words[i]->agr, 0, sizeof words[i]->agr);
    SetClass(words[i + 1], kDeleted);
    SetClass(words[i + 3], kDeleted);
    // The present copula stays as a verb for the clause's commas (Это
    // непросто, так как ...); Russian writes none.
    if (!TextIs(be, "est")) {
      SetTranslation(be, "было"_w1251);
      SetClass(be, 'D');
      SetEntry(be, 'D');
      std::memset(be->agr, 0, sizeof be->agr);
    }
    changed = true;
  }
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    in_word* after = words[i + 2];
    if (w == nullptr || next == nullptr || after == nullptr) continue;
    // "Vous devez vous authentifier (pour ...)": Russian messages ask for
    // the step itself, Необходимо пройти аутентификацию, not Вы должны
    // аутентифицироваться.
    if (TextIs(w, "vous") && TextIs(next, "devez") && TextIs(after, "vous") && i + 3 < word_count &&
        TextIs(words[i + 3], "authentifier")) {
      SetClass(w, kDeleted);
      SetClass(after, kDeleted);
      after = words[i + 3];
      SetTranslation(next, "необходимо"_w1251);
      SetClass(next, 'D');
      SetEntry(next, 'D');
      std::memset(next->agr, 0, sizeof next->agr);
      SetTranslation(after, "пройти аутентификацию"_w1251);
      SetClass(after, 'D');
      SetEntry(after, 'D');
      std::memset(after->agr, 0, sizeof after->agr);
      changed = true;
      i += 3;
      continue;
    }
  }
  return changed;
}

void CFrRuParser::FrAskPolitely(in_word* verb) {
  verb->agr[zq::kAgrPerson] = 2;
  verb->agr[zq::kAgrNumber] = 1;
  verb->agr[zq::kAgrFlags] |= zq::kFlImperative;
  verb->agr[zq::kAgrCase] = kCaseBitAccusative;
}

void CFrRuParser::FrAskPolitelyAfterAnd(int from) {
  // "Veuillez vérifier le port et vous assurer que ...": each infinitive
  // joined by et is the same request (проверьте ... и убедитесь), up to the
  // end of the sentence's clause.
  for (int k = from; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    const in_word* et = words[k];
    if (et == nullptr || et->cls == 0 || std::strchr(".:;!?", et->cls) != nullptr) return;
    in_word* verb = words[k + 1];
    if (!TextIs(et, "et") || verb == nullptr) continue;
    if (IsInfinitive(verb) || (verb->cls == 'V' && verb->mark == 'w' && TextIs(verb, "vous"))) FrAskPolitely(verb);
  }
}

void CFrRuParser::FrFindPronounAntecedent(int i) {
  in_word* pronoun = words[i];
  const in_word* before = words[i - 1];
  if (pronoun == nullptr || before == nullptr || pronoun->cls != 'R' || fr_pronoun_count >= kMaxHeadPairs) return;
  const bool he = TextIs(pronoun, "il");
  if (!he && !TextIs(pronoun, "elle")) return;
  // Only where a clause opens: after a comma or a conjunction of reason.
  if (!(before->cls == ',' || before->cls == ';' || TextIs(before, "car") || TextIs(before, "qu'") ||
        TextIs(before, "puisqu'") || TextIs(before, "lorsqu'") || TextIs(before, "quand") || TextIs(before, "si") ||
        TextIs(before, "s'") || TextIs(before, "mais") || TextIs(before, "et")))
    return;
  // "il" that no verb of its own follows may be the impersonal one (il faut,
  // il existe): those are read elsewhere and keep their own words.
  const in_word* next = words[i + 1];
  if (he && next != nullptr && next->mark == 'w') return;
  if (he && (TextIs(next, "n'") || TextIs(next, "ne")) && i + 2 < word_count) next = words[i + 2];
  static constexpr const char* kImpersonal[] = {"existe", "faut", "y", "suffit", "reste", "semble", "vaut", "manque",
                                                "s'", "se", "pleut", "arrive"};
  for (const char* verb : kImpersonal)
    if (he && TextIs(next, verb)) return;
  const unsigned char gender = he ? 1 : 2;
  // The lexicon gives French nouns no gender: the determiner's word tells
  // it, and an elided l' (read as le, two characters before its noun) or
  // son, mon before a vowel leaves it open, which the first noun may then
  // fill.
  static constexpr struct {
    const char* det;
    unsigned char gender;
  } kDeterminers[] = {{"le", 1}, {"un", 1}, {"ce", 1}, {"cet", 1}, {"du", 1}, {"au", 1}, {"aucun", 1},
                      {"la", 2}, {"une", 2}, {"cette", 2}, {"sa", 2}, {"ma", 2}, {"ta", 2}, {"aucune", 2}};
  for (int k = 1; k < i; ++k) {
    in_word* noun = words[k];
    if (noun == nullptr || noun->cls != 'N' || noun->agr[zq::kAgrNumber] != 0) continue;
    unsigned char known = 0;
    bool elided = false;
    for (int d = k - 1; d > 0 && known == 0 && words[d] != nullptr && (words[d]->cls == 'T' || words[d]->cls == 'A'); --d)
      for (const auto& det : kDeterminers) {
        if (!TextIs(words[d], det.det)) continue;
        if (words[d + 1]->pos - words[d]->pos > 2)
          known = det.gender;
        else
          elided = true;
      }
    // A noun with no determiner (Bien que ...) names nothing a pronoun
    // takes up.
    if (known != gender && !(known == 0 && elided)) continue;
    fr_pronoun_pairs[fr_pronoun_count][0] = noun;
    fr_pronoun_pairs[fr_pronoun_count][1] = pronoun;
    ++fr_pronoun_count;
    return;
  }
}

bool CFrRuParser::FrAskWhetherToDo(int i, int j) {
  // A setting's description that asks whether a thing must be done to its
  // subject asks whether to do it (Indique si l'image doit être affichée:
  // Показывать ли изображение), as Russian settings do, not Должно ли
  // изображение отображаться; whether it can be done asks можно ли (Indique
  // si l'onglet peut être détaché: Можно ли открепить вкладку).
  in_word* predicate = words[j];
  const bool can = TextIs(predicate, "peut") || TextIs(predicate, "peuvent");
  if (!DescribesSetting(i) || !(can || TextIs(predicate, "doit") || TextIs(predicate, "doivent"))) return false;
  int b = j + 1;
  while (b < word_count && words[b] != nullptr && words[b]->cls == 'D') ++b;
  if (b + 1 >= word_count || !TextIs(words[b], "être"_w1252)) return false;
  const auto participle = [](const in_word* x) {
    return x != nullptr && (x->cls == 'E' || (x->cls == 'V' && x->entry_cls == 'E'));
  };
  in_word* done = words[b + 1];
  if (!participle(done)) return false;
  // A second participle joined by et (déplacées et maximisées) is asked
  // with the first after можно ли.
  const bool joined = b + 3 < word_count && TextIs(words[b + 2], "et") && participle(words[b + 3]);
  if (joined && !can) return false;
  const int n = joined ? 3 : 1;
  // Done by someone named (par l'utilisateur) it stays a question of what
  // must or may happen.
  const in_word* by = b + 1 + n < word_count ? words[b + 1 + n] : nullptr;
  if (TextIs(by, "par")) return false;
  for (int k = b + 1; k < b + 1 + n; k += 2) {
    in_word* act = words[k];
    const unsigned char aspect = act->agr[zq::kAgrAspect];
    SetClass(act, 'V');
    SetEntry(act, 'V');
    std::memset(act->agr, 0, sizeof act->agr);
    act->agr[zq::kAgrCase] = kCaseBitAccusative;
    if (can)
      act->agr[zq::kAgrAspect] = aspect;
    else
      zq::Set(act, zq::src::kNotPerfective);
  }
  in_word* gone[] = {words[b], words[i - 1], words[i]};
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(b + 1),
                             static_cast<short>(n));
  const auto at = [this](const in_word* w) {
    for (int k = 1; k < word_count && k < kParserArraySize; ++k)
      if (words[k] == w) return k;
    return 0;
  };
  in_word* asked = done;
  if (can) {
    SetTranslation(predicate, "можно"_w1251);
    SetClass(predicate, 'D');
    SetEntry(predicate, 'D');
    std::memset(predicate->agr, 0, sizeof predicate->agr);
    if (const int from = at(predicate), to = at(done); from > 0 && to > 0)
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(to), static_cast<short>(from), 1);
    asked = predicate;
  } else {
    SetClass(predicate, kDeleted);
  }
  if (const int k = at(asked); k > 0)
    if (in_word* li = FrInsert(k + 1, 'D', "ли"_w1251)) SetEntry(li, 'D');
  for (in_word* w : gone) SetClass(w, kDeleted);
  return true;
}

bool CFrRuParser::FrAskWhetherOneDoes(int i) {
  // "si l'on utilise X", "si on affiche X" after a verb of telling or
  // finding out: whether anyone does it, which a setting's description asks
  // with the act alone (Использовать ли X) and a sentence with the
  // impersonal plural (Указывает, используют ли X), not если. After another
  // verb si supposes (La fenêtre se ferme si on clique: если щёлкнуть).
  if (!StemIn(words[i - 1], {"indiqu", "détermin"_v1252, "demand", "vérifi"_v1252, "précis"_v1252, "spécifi"_v1252,
                             "contrôl"_v1252, "défini"_v1252, "décid"_v1252, "choisi", "test", "sais", "sait", "sav"}))
    return false;
  int v = i + 1;
  if (v < word_count && words[v] != nullptr && words[v]->cls == 'T' && (TextIs(words[v], "le") || TextIs(words[v], "l'")))
    ++v;
  // The lookup may have taken "on" into its verb already, marking it.
  in_word* on = v < word_count && TextIs(words[v], "on") ? words[v] : nullptr;
  if (on != nullptr) ++v;
  if (v >= word_count) return false;
  in_word* act = words[v];
  if (act == nullptr || act->cls != 'V' || act->agr[zq::kAgrPerson] != 3 || act->agr[zq::kAgrTense] != 0 ||
      (on == nullptr && static_cast<unsigned char>(act->feat) != kCyrEl))
    return false;
  for (int k = i + 1; k < v; ++k) SetClass(words[k], kDeleted);
  in_word* si = words[i];
  if (DescribesSetting(i)) {
    std::memset(act->agr, 0, sizeof act->agr);
    act->feat = 0;
    act->agr[zq::kAgrCase] = kCaseBitAccusative;
    zq::Set(act, zq::src::kNotPerfective);
    SetClass(words[i - 1], kDeleted);
    SetClass(si, kDeleted);
  } else {
    act->agr[zq::kAgrNumber] = 1;
    SetTranMarker(act, kCyrEl);
    SetClass(si, ',');
    SetTranslation(si, ",");
    std::memcpy(si->text, ",", 2);
    fr_whether_verb = act;
    fr_whether_comma = si;
  }
  if (in_word* li = FrInsert(v + 1, 'D', "ли"_w1251)) SetEntry(li, 'D');
  return true;
}

// ---- plus and an adverb ----

// plus before a common adverb of manner or time is its short comparative
// (régler plus finement: настроить более точно, not более тонко; plus souvent:
// чаще).
bool CFrRuParser::FrReadComparedAdverb() {
  static constexpr struct {
    const char* adverb;
    const char* comparative;
  } kAdverbs[] = {
      {"finement", "более точно"_w1251}, {"facilement", "проще"_w1251},  {"rapidement", "быстрее"_w1251},
      {"vite", "быстрее"_w1251},      {"lentement", "медленнее"_w1251}, {"souvent", "чаще"_w1251},
      {"tard", "позже"_w1251},        {"tôt"_w1252, "раньше"_w1251},   {"précisément"_w1252, "более точно"_w1251},
  };
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* plus = words[i];
    in_word* adverb = words[i + 1];
    if (plus == nullptr || adverb == nullptr || (plus->text[0] | 0x20) != 'p' || !TextIs(plus, "plus")) continue;
    // le plus souvent is the superlative: чаще всего.
    const in_word* before = words[i - 1];
    const bool most = before != nullptr && TextIs(before, "le");
    for (const auto& a : kAdverbs) {
      if (!TextIs(adverb, a.adverb)) continue;
      SetClass(plus, kDeleted);
      if (most) SetClass(words[i - 1], kDeleted);
      char text[kTranBufSize];
      // An analytic comparative takes наи- for the superlative (наиболее
      // точно), a short one всего after it.
      const bool analytic = std::strchr(a.comparative, ' ') != nullptr;
      if (most && analytic)
        std::snprintf(text, sizeof text, "%s%s", "наи"_w1251, a.comparative);
      else
        std::snprintf(text, sizeof text, "%s%s", a.comparative, most ? " всего"_w1251 : "");
      SetTranslation(adverb, text);
      SetClass(adverb, 'D');
      SetEntry(adverb, 'D');
      adverb->var_count = 0;
      changed = true;
      break;
    }
  }
  return changed;
}

// ---- N, a participle, an adverb and the verb ----

// A participle between its noun and the adverb of the main verb describes the
// noun, as one right before the verb does (Le nom saisi est déjà utilisé:
// Введённое имя уже используется, not Имя введённое уже).
bool CFrRuParser::FrReadParticipleBeforeAdverb() {
  bool changed = false;
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* e = words[i];
    const in_word* noun = words[i - 1];
    const in_word* adverb = words[i + 1];
    const in_word* verb = words[i + 2];
    if (e == nullptr || noun == nullptr || adverb == nullptr || verb == nullptr || e->cls != 'E' || noun->cls != 'N' ||
        adverb->cls != 'D' || verb->cls == 0 || std::strchr("VXYU", verb->cls) == nullptr ||
        verb->agr[zq::kAgrPerson] == 0)
      continue;
    SetClass(e, 'A');
    changed = true;
  }
  return changed;
}

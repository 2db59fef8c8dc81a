// The parser's life and the steps the direction takes from what its
// family of directions shares (engine/groups/, engine/fromru/): each one
// names its own variant of a shared step.

#include "engine/rude/rude_parser.h"

#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/graminfo.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/generation/de_fr_bits.h"

using namespace zq::literals;

CRuDeParser::CRuDeParser() { SetCodePages(1251, 1252); }
CRuDeParser::~CRuDeParser() = default;

short CRuDeParser::ChooseVariant() {
  const bool declined = AdjectiveBaseForms();
  const short chosen = ChooseContextVariants(VariantDirection::kRuDe);
  if (declined) DeclinedChoiceToBase();
  return chosen;
}
void CRuDeParser::SetRelations() {
  // A verb's infinitive said as a noun is neuter (das Laden der Datei).
  for (in_word* w = first_word(queue); w != nullptr && action_infinitive_count_ > 0; w = next_word(w))
    for (int k = 0; k < action_infinitive_count_; ++k)
      if (action_infinitives_[k] == w && w->cls == 'N') w->agr[zq::kAgrGender] = 0;
  action_infinitive_count_ = 0;
  RuDeSetRelations();
  GermanCases();
  // An article before a preposition opens a participle phrase put before
  // its noun (die für jedes Element verwendete Breite): it and the
  // participle agree with the noun after the phrase, out of the relations'
  // sight.
  for (in_word *t = first_word(queue), *before = nullptr; t != nullptr; before = t, t = next_word(t)) {
    in_word* p = next_word(t);
    // Or an adverb (die unten aufgelisteten Bibliotheken).
    if ((t->cls != 'T' && t->cls != 't') || p == nullptr || (p->cls != 'P' && p->cls != 'D')) continue;
    in_word* participle = next_word(p);
    while (participle != nullptr && std::strchr("PTANODMR", participle->cls) != nullptr &&
           !(participle->cls == 'A' && participle->agr[zq::kAgrPassive] == 1 && next_word(participle) != nullptr &&
             next_word(participle)->cls == 'N'))
      participle = next_word(participle);
    if (participle == nullptr || participle->cls != 'A') continue;
    const in_word* noun = next_word(participle);
    // The case is the article's, which its preposition gave it (aus dem
    // auf dem Element angezeigten Thema).
    for (in_word* w : {t, participle})
      for (int a : {zq::kAgrGender, zq::kAgrNumber}) w->agr[a] = noun->agr[a];
    // The relations no longer see the noun as the object of the verb
    // before the phrase: it takes the verb's accusative here (Verwenden Sie
    // den im System installierten Browser).
    if (t->agr[zq::kAgrCase] == 0 && before != nullptr && before->cls == 'V' &&
        before->agr[zq::kAgrCase] == zq::kCaseBitAccusative)
      for (in_word* w : {t, const_cast<in_word*>(noun)}) w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
    participle->agr[zq::kAgrCase] = t->agr[zq::kAgrCase];
    // After der, die, das the participle is weak (die gespeicherten Dateien).
    if (zq::Has(t, zq::ru::kDefinite) || zq::Has(noun, zq::ru::kDefinite)) zq::Set(participle, zq::ru::kDefinite);
  }
  // An object put before its infinitive after und or oder (Sie können die
  // Datei öffnen und den Schlüssel löschen) is out of the relations' sight:
  // it takes the verb's accusative.
  // So is one after man when a second infinitive follows (Man muss den
  // Schlüssel angeben oder die Datei auswählen).
  for (in_word* c = first_word(queue); c != nullptr; c = next_word(c)) {
    const bool one = c->cls == 'R' && c->tran != nullptr && std::strcmp(c->tran, "man") == 0;
    if (c->cls != 'C' && !one) continue;
    in_word* n = next_word(c);
    // man muss, man kann: the modal after man, and its adverbs.
    while (one && n != nullptr && (n->cls == 'U' || n->cls == 'D')) n = next_word(n);
    in_word* from = n;
    while (n != nullptr && (n->cls == 'T' || n->cls == 't' || n->cls == 'A' || n->cls == 'O')) n = next_word(n);
    if (n == nullptr || n->cls != 'N') continue;
    const in_word* v = next_word(n);
    if (v == nullptr || v->cls != 'V' || v->agr[zq::kAgrPerson] != 0 || v->agr[zq::kAgrCase] != zq::kCaseBitAccusative ||
        (n->agr[zq::kAgrCase] != 0 && n->agr[zq::kAgrCase] != zq::kCaseBitNominative))
      continue;
    for (in_word* w = from; w != v; w = next_word(w)) w->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  }
  // A heading's noun has no article: the phrase put before it opens the
  // sentence, and the participle takes the noun's own form, strong
  // (Zwischen den Zellen eingefügter Raum).
  if (in_word* p = first_word(queue); p != nullptr && p->cls == 'P') {
    in_word* participle = next_word(p);
    while (participle != nullptr && std::strchr("PTANODMR", participle->cls) != nullptr &&
           !(participle->cls == 'A' && participle->agr[zq::kAgrPassive] == 1 && next_word(participle) != nullptr &&
             next_word(participle)->cls == 'N'))
      participle = next_word(participle);
    if (participle != nullptr && participle->cls == 'A')
      for (int a : {zq::kAgrGender, zq::kAgrNumber, zq::kAgrCase}) participle->agr[a] = next_word(participle)->agr[a];
  }
  // The kein of es gibt kein ... is the object of geben, which comes last
  // in a clause of wenn or a relative clause, out of the relations' sight:
  // Wenn es keinen Zugriff auf die Datei gibt.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls != 'O' || !zq::Has(w, zq::sem::kObject)) continue;
    for (in_word* x = w; x != nullptr && std::strchr("OAN", x->cls) != nullptr; x = next_word(x)) {
      x->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      if (x->cls == 'N') break;
    }
  }
  // A name joined to a noun by a hyphen (HTTP-запрос: die HTTP-Anfrage)
  // makes one compound, whose article is the last noun's.
  // Adjectives between them agree with it too (die externe IP-Adresse).
  for (in_word* t = first_word(queue); t != nullptr; t = next_word(t)) {
    if (t->cls != 'T' && t->cls != 't') continue;
    const in_word* name = next_word(t);
    while (name != nullptr && (name->cls == 'A' || name->cls == 'O')) name = next_word(name);
    const in_word* hyphen = name != nullptr ? next_word(name) : nullptr;
    const in_word* noun = hyphen != nullptr ? next_word(hyphen) : nullptr;
    if (noun == nullptr || noun->cls != 'N' || name->kind != zq::kWordKind || name->cls == 'N' ||
        hyphen->kind == zq::kWordKind || std::strcmp(hyphen->text, "-") != 0)
      continue;
    for (in_word* w = t; w != name; w = next_word(w)) {
      w->agr[zq::kAgrGender] = noun->agr[zq::kAgrGender];
      w->agr[zq::kAgrNumber] = noun->agr[zq::kAgrNumber];
    }
  }
}

namespace {

// The case a German preposition asks for whatever the Russian one asked:
// für die Datei (для файла), aus der Liste, von dem Freund (от друга),
// wegen des Fehlers. A preposition of place (in, auf, an ...) answers
// "where" with the dative and "where to" with the accusative: 0.
unsigned char GermanGovernment(const char* preposition) {
  struct Row {
    const char* word;
    unsigned char cases;
  };
  static constexpr Row kRows[] = {
      {"für"_w1252, zq::kCaseBitAccusative},      {"ohne", zq::kCaseBitAccusative},
      {"durch", zq::kCaseBitAccusative},          {"gegen", zq::kCaseBitAccusative},
      {"um", zq::kCaseBitAccusative},             {"bis", zq::kCaseBitAccusative},
      {"aus", zq::kCaseBitDative},                {"bei", zq::kCaseBitDative},
      {"mit", zq::kCaseBitDative},                {"nach", zq::kCaseBitDative},
      {"seit", zq::kCaseBitDative},               {"von", zq::kCaseBitDative},
      {"zu", zq::kCaseBitDative},                 {"außer"_w1252, zq::kCaseBitDative},
      {"gegenüber"_w1252, zq::kCaseBitDative},    {"ab", zq::kCaseBitDative},
      {"gemäß"_w1252, zq::kCaseBitDative},        {"wegen", zq::kCaseBitGenitive},
      {"während"_w1252, zq::kCaseBitGenitive},    {"statt", zq::kCaseBitGenitive},
      {"anstatt", zq::kCaseBitGenitive},          {"trotz", zq::kCaseBitGenitive},
      {"innerhalb", zq::kCaseBitGenitive},        {"außerhalb"_w1252, zq::kCaseBitGenitive},
      {"mittels", zq::kCaseBitGenitive},          {"anhand", zq::kCaseBitGenitive},
      {"aufgrund", zq::kCaseBitGenitive},         {"bezüglich"_w1252, zq::kCaseBitGenitive},
  };
  if (preposition == nullptr) return 0;
  // bis zu is zu's: bis zur Größe des Fensters.
  if (std::strncmp(preposition, "bis zu", 6) == 0 && (preposition[6] == '\0' || preposition[6] == ';'))
    return zq::kCaseBitDative;
  // The translation chosen so far may still list its senses: the first counts.
  std::size_t n = 0;
  while (preposition[n] != '\0' && preposition[n] != ';' && preposition[n] != ' ') ++n;
  for (const Row& row : kRows)
    if (std::strlen(row.word) == n && std::strncmp(row.word, preposition, n) == 0) return row.cases;
  return 0;
}

// in, an, auf ...: where (dative) or where to (accusative).
bool PlacePreposition(const char* preposition) {
  if (preposition == nullptr) return false;
  std::size_t n = 0;
  while (preposition[n] != '\0' && preposition[n] != ';' && preposition[n] != ' ') ++n;
  for (const char* word : {"in", "an", "auf", "über"_w1252, "unter", "vor", "hinter", "neben", "zwischen"})
    if (std::strlen(word) == n && std::strncmp(word, preposition, n) == 0) return true;
  return false;
}

// Whether the Russian noun stands in the form of its headword.
bool HeadwordForm(const in_word* noun) {
  if (noun == nullptr || noun->lemma == nullptr || noun->text[0] == '\0') return false;
  std::size_t n = 0;
  for (; noun->text[n] != '\0'; ++n)
    if (static_cast<char>(toruansilower(static_cast<unsigned char>(noun->text[n]))) != noun->lemma[n]) return false;
  return noun->lemma[n] == '\0';
}

// Whether a form of который is one of the cases that say where (котором,
// которой, которых, которым): not the accusative's который, которую,
// которое, которые.
bool RelativeSaysWhere(const char* text) {
  const std::size_t n = std::strlen(text);
  if (n < 2) return false;
  const auto a = static_cast<unsigned char>(toruansilower(static_cast<unsigned char>(text[n - 2])));
  const auto b = static_cast<unsigned char>(toruansilower(static_cast<unsigned char>(text[n - 1])));
  if (b == "м"_c1251) return true;
  if (b == "й"_c1251) return a == "о"_c1251;
  return b == "х"_c1251;
}

// Whether the noun stands in the form of its headword with a
// consonant at its end (каталог, сервер, сеть): that form is never a
// prepositional, so after в or на it says where to (in das Verzeichnis).
// A headword on a vowel may be a word that never declines (меню, видео).
bool HeadwordFormOnConsonant(const in_word* noun) {
  if (!HeadwordForm(noun)) return false;
  const std::size_t n = std::strlen(noun->text);
  // в том (, что) is the pronoun's prepositional, not the noun том.
  if (std::strcmp(noun->lemma, "том"_w1251) == 0) return false;
  const auto last = static_cast<unsigned char>(noun->text[n - 1]);
  if (!isruansilower(last) && !isruansiupper(last)) return false;
  static constexpr const char* kVowels = "аеёиоуыэюяАЕЁИОУЫЭЮЯ"_w1251;
  return std::strchr(kVowels, static_cast<char>(last)) == nullptr;
}

}  // namespace

void CRuDeParser::GermanCases() {
  using zq::fromru::LemmaIs;
  // German has no instrumental or prepositional, and its prepositions ask
  // for their own cases: after в, на, с, под, при and the instrumental of an
  // agent the words are in the dative (im neuen Fenster, mit dem linken
  // Knopf), after о in the accusative (über den neuen Plan), after für in
  // the accusative and after von in the dative whatever Russian said.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls != 'P') continue;
    const in_word* preposition = w;
    const unsigned char governs = GermanGovernment(TranslationOf(preposition));
    const bool about = LemmaIs(preposition, "о"_w1251) || LemmaIs(preposition, "об"_w1251) ||
                       LemmaIs(preposition, "обо"_w1251);
    // The words of the phrase, up to its noun; a relative pronoun is the
    // phrase alone, its clause's subject following it.
    in_word* last = nullptr;
    for (in_word* x = next_word(w); x != nullptr && std::strchr("AONTt", x->cls) != nullptr; x = next_word(x)) {
      last = x;
      if (x->cls == 'N' || (x->cls == 'A' && LemmaIs(x, "который"_w1251))) break;
    }
    if (last == nullptr) continue;
    // A relative pronoun after its preposition has taken the case the
    // preposition might govern: its form tells where (в котором: in dem)
    // from where to (в которую: in die).
    const bool relative = last->cls == 'A' && LemmaIs(last, "который"_w1251);
    const bool relativeWhere = relative && RelativeSaysWhere(last->text);
    const bool whereTo = (last->cls == 'N' && HeadwordFormOnConsonant(last)) || (relative && !relativeWhere);
    // A singular noun declined away from its headword is no accusative when
    // it could be a prepositional too: the accusative was the plural's
    // reading (в новой версии: in der neuen Version, not in die).
    const bool where = ((last->cls == 'N' && last->agr[zq::kAgrNumber] == 0 && last->lemma != nullptr &&
                         !HeadwordForm(last)) ||
                        relativeWhere) &&
                       !about;
    for (in_word* x = next_word(w);; x = next_word(x)) {
      const unsigned char c = x->agr[zq::kAgrCase];
      if (governs != 0 && c != 0) {
        x->agr[zq::kAgrCase] = governs;
      } else if (c == zq::kCaseBitInstrumental || c == zq::kCaseBitPrepositional) {
        x->agr[zq::kAgrCase] = about ? zq::kCaseBitAccusative : zq::kCaseBitDative;
      } else if ((c & zq::kCaseBitAccusative) != 0 && (c & zq::kCaseBitPrepositional) != 0 && whereTo) {
        x->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      } else if ((c & zq::kCaseBitAccusative) != 0 && (c & zq::kCaseBitPrepositional) != 0 && where) {
        x->agr[zq::kAgrCase] = zq::kCaseBitDative;
      } else if (c == zq::kCaseBitGenitive && governs == 0 && !about && PlacePreposition(TranslationOf(preposition))) {
        x->agr[zq::kAgrCase] = zq::kCaseBitDative;
      }
      if (x == last) break;
    }
    w = last;
  }
  LabelObjectCase();
}

void CRuDeParser::LabelObjectCase() {
  // The object of a label's infinitive (Neuen Schlüssel erstellen) and of
  // the infinitive after um (um den neuen Schlüssel zu öffnen) stands in
  // front of its verb, where the relations, which look for an object after
  // its verb, leave it in no case.
  auto accusative = [](in_word* from, in_word* verb) {
    if (from == nullptr || from == verb || verb->cls != 'V' || verb->agr[zq::kAgrPerson] != 0 ||
        (verb->agr[zq::kAgrCase] & zq::kCaseBitAccusative) == 0)
      return;
    // The object is the noun phrase in front, up to its noun; what follows
    // it (a genitive, a name) keeps its own case.
    in_word* noun = from;
    while (noun != verb && std::strchr("AOTt", noun->cls) != nullptr) noun = next_word(noun);
    if (noun == verb || noun->cls != 'N' || noun->agr[zq::kAgrCase] != 0) return;
    for (in_word* x = from;; x = next_word(x)) {
      x->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      if (x == noun) break;
    }
  };
  // A label has no finite verb and no second clause: its last word is the
  // infinitive.
  bool label = true;
  in_word* last = nullptr;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls == ',' || std::strchr("XxYU", w->cls) != nullptr) label = false;
    if (w->cls == 'V' && w->agr[zq::kAgrPerson] != 0) label = false;
    // нельзя, можно before the infinitive: the noun in front is its
    // subject (Dieser Datenstrom kann nicht abgespielt werden).
    if (w->cls == 'D' && (zq::fromru::LemmaIs(w, "нельзя"_w1251) || zq::fromru::LemmaIs(w, "можно"_w1251) ||
                          zq::fromru::LemmaIs(w, "невозможно"_w1251)))
      label = false;
    if (w->cls != '*' && w->cls != ':') last = w;
    // um ... zu: the words up to the next verb.
    if (w->cls == 'C' && std::strcmp(TranslationOf(w), "um") == 0) {
      in_word* verb = next_word(w);
      while (verb != nullptr && std::strchr("AOTtN", verb->cls) != nullptr) verb = next_word(verb);
      if (verb != nullptr) accusative(next_word(w), verb);
    }
  }
  if (!label || last == nullptr) return;
  in_word* from = first_word(queue);
  while (from != nullptr && from->cls == '*') from = next_word(from);
  accusative(from, last);
}

short CRuDeParser::GroupAgreement(QUE* members, in_word* head) { return RuDeGroupAgreement(members, head); }
namespace {

// The German forms of a Russian personal pronoun that is no subject: its
// accusative and its dative.
struct PronounForms {
  const char* russian;
  const char* accusative;
  const char* dative;
  bool possessive;  // the same letters are a possessive before a noun (его файл)
};
constexpr PronounForms kObjectPronouns[] = {
    {"меня"_w1251, "mich", "mir", false},   {"мне"_w1251, "mich", "mir", false},
    {"мной"_w1251, "mir", "mir", false},    {"мною"_w1251, "mir", "mir", false},
    {"тебя"_w1251, "dich", "dir", false},   {"тебе"_w1251, "dich", "dir", false},
    {"тобой"_w1251, "dir", "dir", false},   {"его"_w1251, "ihn", "ihm", true},
    {"него"_w1251, "ihn", "ihm", false},    {"ему"_w1251, "ihm", "ihm", false},
    {"нему"_w1251, "ihm", "ihm", false},    {"нём"_w1251, "ihn", "ihm", false},
    {"нем"_w1251, "ihn", "ihm", false},    {"её"_w1251, "sie", "ihr", true},
    {"ее"_w1251, "sie", "ihr", true},       {"неё"_w1251, "sie", "ihr", false},
    {"нее"_w1251, "sie", "ihr", false},     {"ей"_w1251, "ihr", "ihr", false},
    {"ней"_w1251, "ihr", "ihr", false},     {"ею"_w1251, "ihr", "ihr", false},
    {"нею"_w1251, "ihr", "ihr", false},     {"нас"_w1251, "uns", "uns", false},
    {"нам"_w1251, "uns", "uns", false},     {"нами"_w1251, "uns", "uns", false},
    {"вас"_w1251, "Sie", "Ihnen", false},   {"вам"_w1251, "Ihnen", "Ihnen", false},
    {"вами"_w1251, "Ihnen", "Ihnen", false}, {"их"_w1251, "sie", "ihnen", true},
    {"них"_w1251, "sie", "ihnen", false},   {"им"_w1251, "ihnen", "ihnen", false},
    {"ими"_w1251, "ihnen", "ihnen", false},
    {"ним"_w1251, "ihnen", "ihnen", false}, {"ними"_w1251, "ihnen", "ihnen", false},
};

// The Russian gender of a noun told by its headword's last letter: 0 for
// -о, -е (neuter), 1 for a consonant (masculine), 2 for -а, -я (feminine);
// -1 for -ь, which may be either.
int RussianGender(const in_word* noun) {
  const char* lemma = noun->lemma;
  const std::size_t n = lemma == nullptr ? 0 : std::strlen(lemma);
  if (n < 2) return -1;
  const auto last = static_cast<unsigned char>(toruansilower(static_cast<unsigned char>(lemma[n - 1])));
  if (last == "а"_c1251 || last == "я"_c1251) return 2;
  if (last == "о"_c1251 || last == "е"_c1251 || last == "ё"_c1251) return 0;
  if (last == "ь"_c1251 || last < "а"_c1251) return -1;
  return 1;
}

// The third person singular pronouns whose gender is the Russian noun's they
// stand for: German takes its own noun's gender instead (файл открыт ... его
// удалить: die Datei ... sie löschen).
struct ThirdPersonForms {
  const char* accusative;
  const char* dative;
};
constexpr ThirdPersonForms kThirdPerson[3] = {{"es", "ihm"}, {"ihn", "ihm"}, {"sie", "ihr"}};

bool IsThirdPersonSingular(const PronounForms& f) {
  return std::strcmp(f.dative, "ihm") == 0 || std::strcmp(f.dative, "ihr") == 0;
}

}  // namespace

void CRuDeParser::ObjectPronouns() {
  using zq::fromru::LemmaIs;
  const in_word* before = nullptr;
  // The last thing named before the pronoun, of either Russian gender.
  const in_word* lastThing[2] = {nullptr, nullptr};
  for (in_word* w = first_word(queue); w != nullptr; before = w, w = next_word(w)) {
    if (w->kind == zq::kWordKind && w->cls == 'N' && w->agr[zq::kAgrNumber] == 0 &&
        !Has(w, zq::ru::kAnimate) && !Has(w, zq::ru::kProperNoun)) {
      const int g = RussianGender(w);
      if (g >= 0) lastThing[g == 2 ? 1 : 0] = w;
    }
    if (w->kind != zq::kWordKind || w->tran == nullptr) continue;
    // он, она, оно as a subject stand for the last thing of their Russian
    // gender, whose German gender they take (Откройте файл, если он
    // существует: ..., wenn sie existiert).
    if (w->cls == 'R' && w->agr[zq::kAgrPerson] == 3 && w->agr[zq::kAgrNumber] == 0 &&
        (LemmaIs(w, "он"_w1251) || LemmaIs(w, "она"_w1251) || LemmaIs(w, "оно"_w1251))) {
      const unsigned char russian = w->agr[zq::kAgrGender];
      if (const in_word* thing = lastThing[russian == 2 ? 1 : 0];
          thing != nullptr && RussianGender(thing) == russian && std::strcmp(w->text, "") != 0) {
        static constexpr const char* kSubject[3] = {"es", "er", "sie"};
        const unsigned char g = thing->agr[zq::kAgrGender];
        SetTranslation(w, kSubject[g <= 2 ? g : 1]);
      }
      continue;
    }
    // A subject (Я, Мне нужно ... read as ich) keeps the form the passes gave it.
    if (w->cls == 'R') continue;
    char lower[8];
    std::size_t n = 0;
    for (; w->text[n] != '\0' && n + 1 < sizeof lower; ++n)
      lower[n] = static_cast<char>(toruansilower(static_cast<unsigned char>(w->text[n])));
    if (w->text[n] != '\0') continue;
    lower[n] = '\0';
    const PronounForms* forms = nullptr;
    for (const PronounForms& f : kObjectPronouns)
      if (std::strcmp(f.russian, lower) == 0) forms = &f;
    if (forms == nullptr) continue;
    // его, её, их before their noun are possessives (sein, ihr).
    const in_word* after = next_word(w);
    if (forms->possessive && w->cls != 'M' && after != nullptr && after->kind == zq::kWordKind &&
        std::strchr("ANTtOn", after->cls) != nullptr)
      continue;
    const bool preposition = before != nullptr && before->cls == 'P';
    // им, ним without a preposition or after к, по are a plural dative
    // (ihnen); after с and the others the instrumental of он (mit ihm).
    if ((std::strcmp(lower, "им"_w1251) == 0 || std::strcmp(lower, "ним"_w1251) == 0) && preposition) {
      SetTranslation(w, LemmaIs(before, "к"_w1251) || LemmaIs(before, "по"_w1251) ? "ihnen" : "ihm");
      continue;
    }
    unsigned char governs = preposition ? GermanGovernment(TranslationOf(before)) : 0;
    if (governs == 0) {
      // A place or a Russian case: где (dative) or куда (accusative); о нас
      // is über uns.
      const unsigned char c = w->agr[zq::kAgrCase];
      const bool about = preposition && (LemmaIs(before, "о"_w1251) || LemmaIs(before, "обо"_w1251));
      governs = about || (c & (zq::kCaseBitDative | zq::kCaseBitInstrumental | zq::kCaseBitPrepositional)) == 0
                    ? zq::kCaseBitAccusative
                    : zq::kCaseBitDative;
    }
    const bool dative = governs == zq::kCaseBitDative || governs == zq::kCaseBitGenitive;
    // его, её and the rest stand for the last thing of their Russian gender.
    const bool feminine = std::strcmp(forms->dative, "ihr") == 0;
    const in_word* thing = IsThirdPersonSingular(*forms) ? lastThing[feminine ? 1 : 0] : nullptr;
    if (thing != nullptr) {
      const unsigned char g = thing->agr[zq::kAgrGender];
      const ThirdPersonForms& german = kThirdPerson[g <= 2 ? g : 1];
      SetTranslation(w, dative ? german.dative : german.accusative);
      continue;
    }
    SetTranslation(w, dative ? forms->dative : forms->accusative);
  }
}

namespace {

// Whether a clause whose first word is `first` sends its verb to the end
// (wenn, dass, weil, ob, a relative pronoun after its comma).
// Whether a delimiter ends a clause: punctuation does, quotation marks do not.
bool ClauseBound(const in_word* d) {
  const auto c = static_cast<unsigned char>(d->cls);
  // The hyphen inside a word (VST-Effekte, E-Mail) joins, it does not part.
  if ((c == zq::kDlmDashOpen || c == zq::kDlmSplitDash) && d->subkind != zq::kSubBlank) return false;
  return c != zq::kClsOpenQuote && c != zq::kClsCloseQuote && d->text[0] != '"';
}

bool SubordinateOpener(const in_word* first) {
  if (first == nullptr || first->cls == 'N' || first->cls == 'T' || first->tran == nullptr) return false;
  return zq::InList(std::string_view(first->tran), zq::DeList::subordinate_opener);
}

}  // namespace

void CRuDeParser::SeparableParticles() {
  // The first two words of the clause: a relative pronoun may follow its
  // preposition (in welchen).
  const in_word* clauseFirst = nullptr;
  const in_word* clauseSecond = nullptr;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind && ClauseBound(w)) {
      clauseFirst = clauseSecond = nullptr;
    } else if (w->kind == zq::kWordKind && w->tran != nullptr && w->tran[0] != '\0') {
      if (clauseFirst == nullptr) clauseFirst = w;
      else if (clauseSecond == nullptr) clauseSecond = w;
    }
    // The prefix text may also be a subject pronoun put in front (Ich lese).
    if (w->kind != zq::kWordKind || w->cls != 'V' || w->agr[zq::kAgrPerson] == 0 ||
        !zq::gen::IsGermanSeparableParticle(w->prefix_tran) || w->tran == nullptr ||
        std::strchr(w->tran, ' ') != nullptr)
      continue;
    // The particle closes the verb's clause (Dann gab er das Buch zurück);
    // a verb that closes it itself, as after wenn or dass, keeps it in
    // front (..., wenn ein Fehler auftritt).
    // A clause after wenn or a relative pronoun keeps it whole, wherever
    // the verb stands.
    if (SubordinateOpener(clauseFirst) || (clauseFirst != nullptr && clauseFirst->cls == 'P' &&
                                           SubordinateOpener(clauseSecond)))
      continue;
    // Words in quotation marks are a name, whose last word takes nothing
    // (Er gab den Fehler «Datei nicht gefunden» zurück).
    in_word* last = w;
    bool quoted = false;
    for (in_word* x = next_word(w); x != nullptr && x->cls != 'C' && !(x->kind != zq::kWordKind && ClauseBound(x));
         x = next_word(x)) {
      // A hyphen or a slash between the words is no quotation mark (fügt
      // VST-Effekte hinzu).
      if (x->kind != zq::kWordKind) {
        const auto c = static_cast<unsigned char>(x->cls);
        if (c == zq::kClsOpenQuote || c == zq::kClsCloseQuote || x->text[0] == '"') quoted = !quoted;
      } else if (!quoted && x->tran != nullptr && x->tran[0] != '\0') {
        last = x;
      }
    }
    // A word the dictionaries lack after it is written as it stands (in
    // Audacity): the particle follows that word instead.
    in_word* kept = nullptr;
    quoted = false;
    for (in_word* x = next_word(last); x != nullptr && x->cls != 'C' && !(x->kind != zq::kWordKind && ClauseBound(x));
         x = next_word(x)) {
      if (x->kind != zq::kWordKind) {
        const auto c = static_cast<unsigned char>(x->cls);
        if (c == zq::kClsOpenQuote || c == zq::kClsCloseQuote || x->text[0] == '"') quoted = !quoted;
      } else if (!quoted && x->state < zq::kStateFound && x->text[0] != '\0' && x->cls != ' ' &&
                 (x->tran == nullptr || x->tran[0] == '\0')) {
        kept = x;
      }
    }
    if (kept != nullptr) {
      if (in_word* particle = enque_word(&kept->after, 'D', w->prefix_tran)) {
        particle->state = zq::kStateSettled;
        w->prefix_tran[0] = '\0';
        continue;
      }
    }
    AppendTranslation(last, " ");
    AppendTranslation(last, w->prefix_tran);
    w->prefix_tran[0] = '\0';
  }
}

void CRuDeParser::FixEuphony() {
  ObjectPronouns();
  SeparableParticles();
  RuDeFixEuphony();
  NounsInAdverbPhrases();
  // The polite Sie is written with its capital wherever it stands; a form
  // of вы, which is never a third person, is Sie when it came out sie (У
  // вас есть файл: Sie haben eine Datei).
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if ((zq::fromru::IsPronounVy(w) || ((w->cls == 'R' || w->cls == 'r') && zq::fromru::LemmaIs(w, "вы"_w1251))) &&
        std::strcmp(TranslationOf(w), "sie") == 0)
      SetTranslation(w, "Sie");
  // So is its possessive (Ihr Passwort, Ihre Dateien), which OwnOfTheSubject
  // made of ваш and of свой.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (w->cls == 'A' && w->tran != nullptr && std::strncmp(w->tran, "ihr", 3) == 0 &&
        (zq::fromru::LemmaIs(w, "ваш"_w1251) || zq::fromru::LemmaIs(w, "свой"_w1251)))
      w->tran[0] = 'I';
  // который whose noun does not stand right before its comma, which the
  // generator's own pass looks at (ein Menü erscheint, das ...; die Dateien
  // im Ordner, die ...): the last noun before the comma of its number is
  // taken for its own, as German der, die, das of its gender and the
  // pronoun's case, not welchen.
  {
    static constexpr const char* kForms[4][4] = {{"das", "dessen", "dem", "das"},
                                                 {"der", "dessen", "dem", "den"},
                                                 {"die", "deren", "der", "die"},
                                                 {"die", "deren", "denen", "die"}};
    in_word* lastNoun[2] = {nullptr, nullptr};
    in_word* last = nullptr;
    in_word* comma = nullptr;
    for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
      if (w->cls == ',') {
        comma = w;
        continue;
      }
      const bool afterComma = comma != nullptr;
      if (w->cls != 'P') comma = nullptr;
      if (w->kind != zq::kWordKind) continue;
      if (w->cls == 'N') {
        lastNoun[w->agr[zq::kAgrNumber] != 0 ? 1 : 0] = last = w;
        continue;
      }
      if (!afterComma || (w->cls != 'A' && w->cls != 'R') || w->tran == nullptr ||
          !zq::fromru::LemmaIs(w, "который"_w1251))
        continue;
      // The number of the Russian form, which agreement may have reset.
      bool plural = false;
      for (const char* form : {"которые"_w1251, "которых"_w1251, "которым"_w1251, "которыми"_w1251})
        plural = plural || std::strcmp(w->text, form) == 0;
      // The pronoun the generator made of the noun before the comma stays
      // when their numbers agree (die Datei im Ordner, der ...).
      const bool welcher = w->cls == 'A' && std::strncmp(w->tran, "welch", 5) == 0;
      if (!welcher && (w->cls != 'R' || last == nullptr || (last->agr[zq::kAgrNumber] != 0) == plural)) continue;
      const in_word* noun = lastNoun[plural ? 1 : 0];
      if (noun == nullptr) continue;
      const unsigned char g = noun->agr[zq::kAgrGender];
      const int row = plural ? 3 : g == 1 ? 1 : g == 0 ? 0 : 2;
      int column = 0;
      switch (w->agr[zq::kAgrCase]) {
        case 2: column = 1; break;
        case 4: column = 2; break;
        case 8: column = 3; break;
        default: column = 0; break;
      }
      SetTranslation(w, kForms[row][column]);
      w->cls = 'R';
    }
  }
  // The mouse button of a click, set after the nouns had their capitals:
  // mit der rechten Maustaste.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w))
    if (w->cls == 'D' && w->tran != nullptr && std::strncmp(w->tran, "mit der ", 8) == 0)
      if (char* button = std::strstr(w->tran, " maustaste")) button[1] = 'M';
  // Importieren fehlgeschlagen: the failed action is a noun. So is the
  // action that opens a clause which fehlgeschlagen or nicht möglich ends
  // (Fehler: Verbinden zum Server fehlgeschlagen).
  in_word* opener = nullptr;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls == 'V' && w->tran != nullptr &&
        (std::strstr(w->tran, " fehlgeschlagen") != nullptr || std::strstr(w->tran, " nicht möglich"_w1252) != nullptr))
      w->tran[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(w->tran[0])));
    if (w->kind != zq::kWordKind || w->cls == ':' || w->cls == '*') {
      opener = nullptr;
      continue;
    }
    if (opener == nullptr) opener = w;
    if (w->cls == 'D' && opener->cls == 'D' && opener != w && w->tran != nullptr && opener->tran != nullptr &&
        (std::strcmp(w->tran, "fehlgeschlagen") == 0 || std::strcmp(w->tran, "nicht möglich"_w1252) == 0))
      opener->tran[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(opener->tran[0])));
  }
}

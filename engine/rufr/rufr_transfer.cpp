// Russian to French transfer: the passes around the lexical choice.
//
// Before it, a table over the words inserts the prepositions that Russian
// says with a case ("de" before an infinitive or a genitive, "par" before
// an agent), settles the article bits of nouns and marks the prepositions
// that an entry governs; a table over the phrase groups inserts the copula
// "être" where Russian writes none and "de" or "à" before an infinitive
// that a verb governs; a last table over the words inserts the auxiliaries
// "avoir" and "être" before participles and future forms and the empty
// article words ('T', whose bits 14 and 15 of grammar word 5 tell the
// generator a definite or an indefinite article).
//
// After it, a table over the phrase groups writes "être" for a dash between
// two nouns and marks governed prepositions; a table over the words gives
// verbs the person and number of their pronouns, inserts the "à" or "de"
// that a verb governs and an empty subject pronoun ('R') before a verb that
// opens the sentence; the last table, over the noun groups, puts an
// adjective after its noun.
//
// Two texts are our own choice where the rules leave them open: the
// preposition before an object in the dative after a verb with an
// infinitive ("à", as the dative is in French), and the possessive that a
// reflexive possessive of a feminine owner becomes ("son", which the
// generator agrees with its noun; French possessives do not follow the
// owner's gender).

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"

#include "common/misc_text.h"
#include "common/word_queue.h"
#include "dictionary/dic_sys.h"
#include "engine/core/engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/fromru/rude_rufr_tables.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kZhe = "ж"_c1251;
constexpr unsigned char kCyrA = "А"_c1251;
constexpr unsigned char kCyrEm = "М"_c1251;
constexpr unsigned char kCyrPe = "П"_c1251;
constexpr unsigned char kShortCls = "З"_c1251;
constexpr unsigned char kI = "и"_c1251;
constexpr unsigned char kG = "г"_c1251;
constexpr unsigned char kZ = "з"_c1251;
const char* const kEtre = "être"_w1252;
const char* const kA = "à"_w1252;
constexpr const char* kDativePreposition = "à"_w1252;
constexpr const char* kOwnPossessive = "son";

// The short common adjectives that French puts before their noun (un
// nouveau dossier, une grande fenêtre, la dernière version, l'ancien mot de
// passe): the first translation of the adjective, as the dictionary gives
// its masculine.
bool GoesBeforeNoun(const char* translation) {
  static constexpr const char* kBefore[] = {"nouveau", "grand",  "petit", "bon",   "mauvais", "beau",
                                            "joli",    "jeune",  "vieux", "gros",  "premier", "dernier",
                                            "autre",   "meilleur", "ancien", "haut", "long", "même"_w1252};
  char first[kTranBufSize];
  strncpy0(first, translation, kTranBufMax);
  if (char* semicolon = std::strchr(first, ';')) *semicolon = '\0';
  // The text may run on into an entry of another class (dernierNdernier).
  if (first[0] != '\0') first[1 + std::strcspn(first + 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")] = '\0';
  for (const char* word : kBefore)
    if (std::strcmp(first, word) == 0) return true;
  return false;
}

// The nouns a message opens with (Ошибка, Внимание).
constexpr const char* kMessageNouns[] = {"ошибка"_w1251, "информация"_w1251, "предупреждение"_w1251,
                                         "сбой"_w1251, "внимание"_w1251, nullptr};

bool IsRussianCapital(unsigned char c) { return c >= "А"_c1251 && c <= "Я"_c1251; }

bool Relative(const in_word* w);
unsigned char FrenchGenderByEnding(const char* translation);
unsigned char FrenchGenderByDictionary(void* dicSys, const char* translation, bool folded);

// Whether the word's text is `lower` in any case.
bool TextIs(const in_word* w, const char* lower) {
  const char* t = w->text;
  std::size_t n = 0;
  for (; t[n] != '\0' && lower[n] != '\0'; ++n)
    if (toruansilower(static_cast<unsigned char>(t[n])) != static_cast<unsigned char>(lower[n])) return false;
  return t[n] == '\0' && lower[n] == '\0';
}

// Whether a noun names an act done to its complement (Открытие, Удаление,
// Загрузка): French names that complement with its article (Ouverture du
// fichier, Gestion des comptes), where a noun that only classes its
// complement leaves it bare (Nom de fichier, Type de fichier). The Russian
// ending tells the verbal noun, the French one that the translation is an
// act as well (изображение is an image, сообщение a message).
bool ActionNoun(const in_word* w, const char* french) {
  if (w == nullptr || w->cls != 'N' || french == nullptr) return false;
  const char* own = w->lemma != nullptr && w->lemma[0] != '\0' ? w->lemma : w->text;
  const std::string_view ru(own);
  // The acts whose noun has no suffix of its own (Импорт профиля:
  // Importation du profil, Запуск программы: Démarrage du programme).
  // поиск is left out: one searches for any of a kind (Recherche de
  // fichiers).
  static constexpr const char* kBareActs[] = {
      "импорт"_w1251, "запуск"_w1251, "перезапуск"_w1251, "сброс"_w1251, "выбор"_w1251, "захват"_w1251, nullptr};
  if (!(ru.ends_with("ние"_w1251) || ru.ends_with("тие"_w1251) || ru.ends_with("ка"_w1251) ||
        ru.ends_with("ния"_w1251) || ru.ends_with("тия"_w1251) || ru.ends_with("ки"_w1251) ||
        ru.ends_with("ация"_w1251) || ru.ends_with("ации"_w1251) || OneOfWords(own, kBareActs)))
    return false;
  std::string_view fr(french);
  fr = fr.substr(0, fr.find_first_of("; "));
  if (fr == "image" || fr == "message" || fr == "page" || fr == "plage" || fr == "information" ||
      fr == "informations")
    return false;
  // prise en charge is an act too (Prise en charge des balises ID3).
  if (fr == "prise") return true;
  for (const char* end : {"tion", "sion", "ment", "age", "ure"})
    if (fr.ends_with(end)) return true;
  return false;
}

// The first decimal digit of n as a character.
unsigned char FirstDigit(unsigned n) { return static_cast<unsigned char>('0' + (n >= 10 ? n / 10 : n)); }

}  // namespace

void CRuFrParser::RuFrMarkPreposition(in_word* s, in_word* e, unsigned char from, unsigned char to) {
  if (s == nullptr || e == nullptr || MarkIs(e, 'w') || Marker(e) != 0) return;
  const unsigned char letter = ru::PrepositionLetter(s);
  if (ru::PrepositionLetter(e) != letter || letter < from || letter > to) return;
  SetMark(e, 'P');
  const unsigned n = Get(s, ru::kPrepositionNumber);
  if (n == 9) {
    SetTranMarker(s, '9');
  } else {
    SetTranMarker(s, FirstDigit(n));
    SetTranMarker(e, FirstDigit(n));
  }
}

// A plural object is some of its kind in a statement and the ones in
// front of the reader after an infinitive that names a command: French
// cannot leave it bare as Russian does (Nous lisons des livres, Ignorer
// les modifications). The article kind, or 0 where the object takes none:
// a word
// between verb and noun that is no translated adverb or adjective
// (an unknown word, a count) leaves the object as it is.
int CRuFrParser::PluralObjectArticle(short verbAt, short nounAt) const {
  in_word* verb = RuWordAt(verbAt);
  in_word* noun = RuWordAt(nounAt);
  if (verb == nullptr || verb->cls != 'V' || noun == nullptr || noun->cls != 'N' || Gb(noun, kAgrNumber) == 0 ||
      !GbHas(noun, kAgrCase, kCaseBitAccusative) || Has(noun, ru::kProperNoun) || Has(noun, ru::kUncountable) ||
      Has(noun, ru::kNoArticle) || verb->state < zq::kStateFound)
    return 0;
  const bool finite = Gb(verb, kAgrPerson) != 0;
  // A negated statement's des becomes de beside its pas (Nous ne lisons
  // pas de livres); a negated command or infinitive keeps its object bare.
  if (in_word* before = RuWordAt(static_cast<short>(verbAt - 1));
      Has(verb, ru::kNegation) || (before != nullptr && before->cls == 'K'))
    return finite ? 2 : 0;
  bool all = false;
  for (short k = static_cast<short>(verbAt + 1); k < nounAt; ++k) {
    in_word* w = RuWordAt(k);
    if (w == nullptr || w->state < zq::kStateFound || (w->cls != 'D' && w->cls != 'A')) return 0;
    if (IsAll(w)) all = true;
    else if (IsPossessiveOrDemonstrative(w)) return 0;
  }
  return all || !finite ? 1 : 2;
}

// A verb of choosing: its object alone is one of several (Sélectionnez
// un fichier, Choisissez une commande), where one named by a complement is
// the one in front of the reader (Sélectionnez le nom du fichier).
bool CRuFrParser::ChoosesOne(const in_word* verb) {
  return LemmaIs(verb, "выбрать"_w1251) || LemmaIs(verb, "выбирать"_w1251);
}

// A verb whose object comes into being with it: Créer un raccourci,
// Ajouter un compte.
bool CRuFrParser::BringsNewObject(const in_word* verb) {
  return CreatesItsObject(verb) || LemmaIs(verb, "добавить"_w1251) || LemmaIs(verb, "добавлять"_w1251);
}

// Whether the singular object of the verb at `verbAt` that is no command
// is one of its kind rather than the one the text spoke of: what a verb
// creates (Créer un raccourci sur le bureau), a new one, and the object of a
// person's ongoing action (Je lis un livre). A
// thing described as chosen, open or current is the known one (la
// fenêtre ouverte, le fichier sélectionné), and an infinitive that
// reports an action on the reader's things keeps the definite article
// (Impossible d'ouvrir le fichier).
bool CRuFrParser::KnownOne(const in_word* adjective) {
  // The selected, current or given thing is the one in front of the reader
  // (Voulez-vous vraiment supprimer la règle sélectionnée ?).
  static constexpr const char* kKnownOne[] = {"выбранный"_w1251, "выделенный"_w1251, "текущий"_w1251,
                                              "указанный"_w1251, "данный"_w1251,     "отмеченный"_w1251,
                                              "следующий"_w1251, "предыдущий"_w1251, "последний"_w1251,
                                              nullptr};
  return adjective != nullptr && adjective->lemma != nullptr && OneOfWords(adjective->lemma, kKnownOne);
}

bool CRuFrParser::SingularObjectIsNew(short verbAt, const in_word* adjective) const {
  in_word* verb = RuWordAt(verbAt);
  if (verb == nullptr || verb->cls != 'V' || Has(verb, ru::kNegation)) return false;
  // A negated statement's object is de or the known one (Vous n'avez pas
  // enregistré le fichier).
  if (const in_word* before = RuWordAt(static_cast<short>(verbAt - 1)); before != nullptr && before->cls == 'K')
    return false;
  if (adjective != nullptr && adjective->cls == 'A' && adjective->entry_cls != 'A' && !NamesNewThing(adjective))
    return false;
  // The same one is the one spoken of (Il utilise le même mot de passe).
  if (adjective != nullptr && LemmaIs(adjective, "тот же"_w1251)) return false;
  if (KnownOne(adjective)) return false;
  if (NamesNewThing(adjective) || BringsNewObject(verb)) return true;
  // One knows, remembers or loves a person or thing that is there already
  // (Je connais l'enseignant, Je me souviens du fichier).
  static constexpr const char* kKnownObject[] = {"знать"_w1251,    "помнить"_w1251, "любить"_w1251,
                                                 "ненавидеть"_w1251, "понимать"_w1251, "узнавать"_w1251,
                                                 "уважать"_w1251,  nullptr};
  if (verb->lemma != nullptr && OneOfWords(verb->lemma, kKnownObject)) return false;
  // A question asks about the thing the talk is of (Est-ce que tu lis le
  // livre?).
  // A done or promised action (Vous avez enregistré le fichier, J'enregistrerai
  // le fichier) is on the thing in hand.
  // A first or second person without its pronoun is as much a person's
  // action (Читаю книгу: Je lis un livre).
  const unsigned char person = Gb(verb, kAgrPerson);
  return sentence_mark != '?' && person != 0 && Gb(verb, kAgrAspect) == 0 &&
         (PronounBefore([this](int k) { return RuWordAt(k); }, verbAt) != nullptr ||
          ((person == 1 || person == 2) && !GbHas(verb, kAgrFlags, kFlImperative)));
}

bool CRuFrParser::OpeningDescription(short verbAt) const {
  // A line that opens with the present of a verb and names no subject
  // tells what a program or an option does (Конвертирует метаданные:
  // Convertit les métadonnées; Предоставляет интерфейс: Fournit une
  // interface): French leaves the subject unsaid as well. A -ся verb there
  // is a passive or an impersonal (Используется для, Требуется), and a
  // question asks something of someone.
  const in_word* verb = RuWordAt(verbAt);
  const in_word* before = RuWordAt(static_cast<short>(verbAt - 1));
  if (verb == nullptr || before == nullptr || before->cls != '*' || verb->cls != 'V' || sentence_mark == '?' ||
      Gb(verb, kAgrPerson) != 3 || !GbZero(verb, kAgrNumber) || Gb(verb, kAgrTense) != 0 ||
      Gb(verb, kAgrAspect) != 0 || GbHas(verb, kAgrFlags, kFlImperative) || verb->state < zq::kStateFound)
    return false;
  const std::string_view text(verb->text);
  return !text.ends_with("ся"_w1251) && !text.ends_with("сь"_w1251) && !TextIs(verb, "стоит"_w1251) &&
         !TextIs(verb, "хватает"_w1251) && !LemmaIs(verb, "отсутствовать"_w1251);
}

bool CRuFrParser::CommandLike(short verbAt) const {
  const in_word* verb = RuWordAt(verbAt);
  if (verb == nullptr) return false;
  if (GbHas(verb, kAgrFlags, kFlImperative) || OpeningDescription(verbAt)) return true;
  // An infinitive that opens a line is the name of a command (Supprimer le
  // modèle sélectionné, Fermer l'onglet actuel; Ne pas supprimer les
  // messages).
  const in_word* before = RuWordAt(static_cast<short>(verbAt - 1));
  if (before != nullptr && before->cls == 'K') before = RuWordAt(static_cast<short>(verbAt - 2));
  return verb->cls == 'V' && Gb(verb, kAgrPerson) == 0 && before != nullptr && before->cls == '*';
}

bool CRuFrParser::Heading() const {
  if (sentence_mark == kLabelMark) {
    // A line without its full stop that says what a thing is doing now
    // is a sentence all the same (Le fichier est copié, Le programme ne
    // répond pas); the one a verb opens is a command or a description.
    // So is one that tells what it did (Les fenêtres se sont fermées).
    for (int k = 2; k + 1 < word_count; ++k)
      if (const in_word* w = words[k];
          w != nullptr && words[k - 1]->cls != '*' &&
          ((w->cls == 'V' && w->entry_cls == 'V' && w->state >= zq::kStateFound && Gb(w, kAgrPerson) == 3 &&
            Gb(w, kAgrTense) == 0 && !GbHas(w, kAgrFlags, kFlImperative)) ||
           (w->cls == 'Y' && words[k + 1]->cls == 'E' && std::strcmp(TranslationOf(w), "avoir") == 0) ||
           (w->cls == 'X' && words[k + 1]->cls == 'E' && words[k + 1]->entry_cls == 'V' &&
            (std::string_view(words[k + 1]->text).ends_with("ся"_w1251) ||
             std::string_view(words[k + 1]->text).ends_with("сь"_w1251)))))
      {
        // Its subject opens the line, its adjectives and determiners before
        // it, and nothing but its complements comes between it and the verb
        // (no colon: Ошибка: не удалось ... stays a heading).
        int j = 1;
        while (j < k && words[j]->cls != 0 && std::strchr("TAO", words[j]->cls) != nullptr) ++j;
        if (j == k || words[j]->cls != 'N' || Has(words[j], ru::kProperNoun) ||
            !(Gb(words[j], kAgrCase) == 0 || GbHas(words[j], kAgrCase, kCaseBitNominative)))
          continue;
        bool tight = true;
        for (int i = j + 1; tight && i < k; ++i)
          tight = words[i]->cls != 0 && std::strchr("NATOPDK", words[i]->cls) != nullptr;
        if (tight) return false;
      }
    return true;
  }
  // The noun of a message before a colon heads what follows it, verb or
  // none (Ошибка: не удалось открыть файл.: Erreur: impossible d'ouvrir).
  if (word_count > 3 && words[1]->cls == 'N' && words[2]->cls == ':' && words[1]->lemma != nullptr &&
      OneOfWords(words[1]->lemma, kMessageNouns))
    return true;
  // Words without a verb are a heading when they open with a plural
  // (Questions.) or with the noun of a message (Erreur, Avertissement);
  // another noun keeps its article (Le livre du père.).
  const in_word* first = nullptr;
  for (int k = 1; k + 1 < word_count; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || w->cls == 0) continue;
    if (std::strchr("VEeUXxYGg", w->cls) != nullptr || static_cast<unsigned char>(w->cls) == "З"_c1251) return false;
    if (first == nullptr && w->cls == 'N') first = w;
  }
  // A line that closes with a colon and has no verb names the field that
  // follows it (Sensibilité :, Taille du tampon :).
  return first != nullptr && (sentence_mark == ':' || Gb(first, kAgrNumber) == 1 ||
                              (first->lemma != nullptr && OneOfWords(first->lemma, kMessageNouns)));
}

void CRuFrParser::SimpleFuture() {
  // будет with an infinitive is the future of the verb itself in French
  // (Ils travailleront), never être with the infinitive.
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* x = words[k];
    in_word* v = words[k + 1];
    if (x == nullptr || v == nullptr || x->cls != 'X' || Gb(x, kAgrTense) != 2 || Gb(x, kAgrPerson) == 0 ||
        v->cls != 'V' || !GbZero(v, kAgrPerson) || GbHas(v, kAgrFlags, kFlImperative) || v->state < zq::kStateFound)
      continue;
    SetGb(v, kAgrTense, 2);
    SetGb(v, kAgrPerson, Gb(x, kAgrPerson));
    SetGb(v, kAgrNumber, Gb(x, kAgrNumber));
    SetClass(x, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::ShortPredicateFirst() {
  // A message may open with its short predicate (Доступна новая версия,
  // Недоступен сервер): French names the subject first (La nouvelle
  // version est disponible).
  if (word_count < 4) return;
  in_word* a = words[1];
  if (a == nullptr || a->cls != 'A' || !GbSet(a, kAgrShort) || a->state < zq::kStateFound) return;
  bool noun = false;
  for (int k = 2; k < word_count - 1; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || (w->cls != 'A' && w->cls != 'N') || (w->cls == 'A' && GbSet(w, kAgrShort))) return;
    if (w->cls == 'N') {
      // The subject is in the nominative, in the predicate's number.
      if (Gb(w, kAgrCase) != 0 && !GbHas(w, kAgrCase, kCaseBitNominative)) return;
      if ((Gb(w, kAgrNumber) == 1) != (Gb(a, kAgrNumber) == 1)) return;
      noun = true;
    }
  }
  if (!noun) return;
  RuMove(word_count - 1, 1, 1);
  RebuildSentence();
}

void CRuFrParser::AdjectivePredicate() {
  // A statement of a noun and the long adjective that closes it says what
  // the noun is, with the copula Russian leaves out: Дом большой, La
  // maison est grande; Дом отца большой. A label (Поле обязательное) and
  // a sentence with a verb are left as they are.
  if (sentence_mark != '.' || word_count < 4) return;
  const int last = word_count - 2;
  in_word* a = words[last];
  if (a == nullptr || a->cls != 'A' || a->state < zq::kStateFound || words[last - 1]->cls != 'N') return;
  const in_word* subject = nullptr;
  for (int k = 1; k < last; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || w->cls == 0 || w->state < zq::kStateFound) return;
    // The de of a genitive complement is the analysis' own word.
    if (std::strchr("NAO", w->cls) == nullptr && !(w->cls == 'P' && std::strcmp(TranslationOf(w), "de") == 0)) return;
    if (subject == nullptr && w->cls == 'N') subject = w;
  }
  if (subject == nullptr || IsPossessiveOrDemonstrative(a)) return;
  // The adjective agrees with the subject, not with a genitive after it.
  const unsigned char number = Gb(a, kAgrNumber) == 1 ? 1 : Gb(subject, kAgrNumber) == 1 ? 1 : 0;
  if (Gb(subject, kAgrNumber) != 2 && Gb(subject, kAgrNumber) != number) return;
  if (in_word* x = RuInsert(last, 'X', kEtre)) {
    SetGb(x, kAgrPerson, 3);
    SetGb(x, kAgrNumber, number);
    RebuildSentence();
  }
}

void CRuFrParser::EllipsisLabel() {
  // A menu item that opens a dialog closes with an ellipsis and names what
  // it does as a label does (Справка...: Aide..., was L'aide...;
  // Получение содержимого папки…: Réception du contenu du dossier…). A
  // finite verb or a comma makes it a sentence all the same.
  bool ellipsis = static_cast<unsigned char>(sentence_mark) == "…"_c1251;
  if (!ellipsis && sentence_mark == '.' && engine != nullptr) {
    const char* mark = engine->GetSentenceState().marker;
    ellipsis = mark != nullptr && std::strncmp(mark, "...", 3) == 0 && mark[3 + std::strspn(mark + 3, " \t\r\n")] == '\0';
  }
  if (!ellipsis) return;
  for (int k = 1; k < word_count; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || w->cls == ',') return;
    if (w->cls == 'V' && (Gb(w, kAgrPerson) != 0 || GbHas(w, kAgrFlags, kFlImperative))) return;
    if (std::strchr("XxYUE", w->cls) != nullptr || static_cast<unsigned char>(w->cls) == "З"_c1251) return;
  }
  sentence_mark = kLabelMark;
}

void CRuFrParser::LowerCaseAfterColon() {
  // French goes on in lower case after a colon, and a capital left on a
  // word the order moves shows mid-line (Ошибка: Неправильная подпись:
  // Erreur: la signature incorrecte, was la signature Incorrecte; Ошибка:
  // Изображение...: Erreur: l'image..., was l'Image). Names and
  // abbreviations keep theirs.
  for (int k = 2; k < word_count; ++k) {
    if (words[k - 1]->cls != ':') continue;
    int j = k;
    while (j < word_count && words[j]->cls == 'T' && words[j]->text[0] == '\0') ++j;
    if (j >= word_count) return;
    in_word* w = words[j];
    const auto first = static_cast<unsigned char>(w->text[0]);
    const auto second = static_cast<unsigned char>(w->text[0] == '\0' ? '\0' : w->text[1]);
    if (!IsRussianCapital(first) || second == '\0' || toruansilower(second) != second) continue;
    if (w->entry_cls == 0 || static_cast<unsigned char>(w->cls) == zq::cls::kUnknownCapital ||
        Has(w, ru::kProperNoun))
      continue;
    w->text[0] = static_cast<char>(toruansilower(first));
  }
}

void CRuFrParser::ShortPredicateBeforeAdverb() {
  // A short adjective after its subject is its predicate whatever adverb
  // follows it (Файл доступен только для администратора: Le fichier est
  // disponible seulement pour l'administrateur, was Le fichier disponible).
  bool changed = false;
  for (int k = 2; k + 2 < word_count; ++k) {
    in_word* a = words[k];
    if (a->cls != 'A' || !GbSet(a, kAgrShort) || words[k - 1]->cls != 'N' || words[k + 1]->cls != 'D') continue;
    int j = k + 1;
    while (j < word_count && words[j]->cls == 'D') ++j;
    const auto after = static_cast<unsigned char>(words[j]->cls);
    if (after != '*' && after != ',' && after != ';' && after != 'P') continue;
    SetClass(a, "З"_c1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::ReadOnly() {
  // только для чтения and только чтение say what a thing may only be used
  // for, one term in French: Lecture seule opening a label (was Seulement
  // pour la lecture), en lecture seule after what it describes (Файл только
  // для чтения: Fichier en lecture seule; Открыть только для чтения: Ouvrir
  // en lecture seule).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* only = words[k];
    if (only == nullptr || only->cls != 'D' || !TextIs(only, "только"_w1251)) continue;
    in_word* next = words[k + 1];
    const bool forReading = k + 2 < word_count && next->cls == 'P' && TextIs(next, "для"_w1251) &&
                            words[k + 2]->cls == 'N' && TextIs(words[k + 2], "чтения"_w1251);
    const bool reading = next->cls == 'N' && TextIs(next, "чтение"_w1251);
    if (!forReading && !reading) continue;
    const int last = forReading ? k + 2 : k + 1;
    RuSetTranslation(only, k == 1 ? "lecture seule" : "en lecture seule");
    SetClass(only, 'D');
    only->state = zq::kStateFixed;
    for (int j = k + 1; j <= last; ++j) SetClass(words[j], kDeleted);
    RebuildSentence();
  }
}

short CRuFrParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  FixedPhrases();
  WhetherClauses();
  // A short participle right after который is the relative clause's
  // predicate, with être (Les fichiers qui sont sélectionnés, was qui
  // sélectionnés).
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* e = words[k + 1];
    if (words[k]->cls != 'S' || !Relative(words[k]) || e->cls != 'E' || !GbSet(e, kAgrShort) ||
        !GbSet(e, kAgrPassive) || !GbHas(words[k], kAgrCase, kCaseBitNominative))
      continue;
    SetClass(e, "З"_c1251);
    SetGb(e, kAgrAspect, 0);
    SetGb(e, kAgrPerson, 3);
    if (Gb(words[k], kAgrNumber) == 1) SetGb(e, kAgrNumber, 1);
    // It agrees with the French noun the relative stands for (les
    // adresses qui sont sélectionnées).
    const in_word* noun = words[k - 1]->cls == ',' && k > 2 ? words[k - 2] : words[k - 1];
    if (noun->cls == 'N' && noun->state >= zq::kStateFound) {
      unsigned char g = FrenchGenderByDictionary(dic_sys, TranslationOf(noun), false);
      if (g == 0) g = FrenchGenderByEnding(TranslationOf(noun));
      if (g != 0) e->agr[kAgrGender] = g;
    }
    RebuildSentence();
  }
  // A short participle the lookup read as its adjective (задан: défini,
  // указан: spécifié) after a message's opening не is the negated
  // participle of the terse message, whose subject follows it (Не задан
  // поисковый запрос: Demande de recherche non définie).
  if (word_count > 4 && words[1]->cls == 'K' && TextIs(words[1], "не"_w1251) && words[2]->cls == 'A' &&
      GbSet(words[2], kAgrShort) && (words[3]->cls == 'A' || words[3]->cls == 'N'))
    SetClass(words[2], 'E');
  AdjectivesAsNouns();
  // Internet is a name in French, without an article (Aucune connexion à
  // Internet); в интернете has a rule of its own (sur Internet).
  for (int k = 1; k < word_count; ++k)
    if (words[k]->cls == 'N' && !(TextIs(words[k - 1], "в"_w1251) || TextIs(words[k - 1], "во"_w1251)) &&
        strncasecmp(TranslationOf(words[k]), "internet", 8) == 0 &&
        (TranslationOf(words[k])[8] == '\0' || TranslationOf(words[k])[8] == ';'))
      Set(words[k], ru::kNoArticle);
  GoingOn();
  SubjectBeforeReflexive();
  ParticipleClauses();
  EllipsisLabel();
  LowerCaseAfterColon();
  ReadOnly();
  // A label opening with о and what it tells about names the window that
  // tells it (О программе: À propos du programme, was De programme; Об
  // Audacity...: À propos d'Audacity...).
  if ((sentence_mark == kLabelMark || sentence_mark == ':') && word_count > 3 && words[1]->cls == 'P' &&
      (TextIs(words[1], "о"_w1251) || TextIs(words[1], "об"_w1251) || TextIs(words[1], "обо"_w1251)) &&
      GbHas(words[1], kAgrCase, kCaseBitPrepositional))
    RuSetTranslation(words[1], "à propos de"_w1252);
  // A perfective past tells of something done: the passé composé (Vous
  // avez enregistré le fichier), where an imperfective one keeps the
  // imparfait.
  for (int k = 1; k < word_count; ++k)
    if (IsPerfectivePast(words[k])) SetGb(words[k], kAgrAspect, 1);
  // données is a plural in French whatever the Russian number read
  // (Impossible de charger les données, Les données sont enregistrées), and
  // so is the information a program shows (Informations de débogage,
  // Afficher les informations).
  for (int k = 1; k < word_count; ++k)
    if (words[k]->cls == 'N') {
      char first[kTranBufSize];
      FirstTranslation(words[k], first);
      if (std::strcmp(first, "information") == 0) {
        SetGb(words[k], kAgrNumber, 1);
        continue;
      }
      if (std::strcmp(first, "données"_w1252) != 0) continue;
      SetGb(words[k], kAgrNumber, 1);
      words[k]->agr[kAgrGender] = 2;
      // данные, read as a noun, has no case of its own: its form is the
      // nominative and the accusative.
      if (Gb(words[k], kAgrCase) == 0 && std::strlen(words[k]->text) == std::strlen("данные"_w1251) &&
          std::strcmp(words[k]->text + 1, "анные"_w1251) == 0)
        SetGb(words[k], kAgrCase, kCaseBitNominative | kCaseBitAccusative);
    }
  // A noun read in the genitive alone whose form ends in а, я, ы or и is
  // one thing: no genitive plural ends so (выделения, строки, отладки
  // against выделений, строк). The form is also a nominative plural, which
  // the analysis may have kept (Jouer jusqu'à la fin de la sélection, was
  // de sélections).
  for (int k = 1; k < word_count; ++k) {
    in_word* noun = words[k];
    if (noun->cls != 'N' || Gb(noun, kAgrCase) != kCaseBitGenitive || Gb(noun, kAgrNumber) == 0 ||
        Has(noun, ru::kPluralOnly) || noun->state < zq::kStateFound)
      continue;
    // -ами, -ями: an instrumental plural read as the genitive of an act's
    // object (Управление пользователями).
    const std::string_view form(noun->text);
    if ((form.ends_with("а"_w1251) || form.ends_with("я"_w1251) || form.ends_with("ы"_w1251) ||
         form.ends_with("и"_w1251)) &&
        !form.ends_with("ми"_w1251))
      SetGb(noun, kAgrNumber, 0);
  }
  // начала right after a preposition is the noun начало, not the past of
  // начать (до начала: jusqu'au début, с начала: depuis le début).
  for (int k = 2; k < word_count; ++k)
    if (words[k]->cls == 'V' && TextIs(words[k], "начала"_w1251) && words[k - 1]->cls == 'P' &&
        words[k - 1]->text[0] != '\0') {
      SetClass(words[k], 'N');
      SetEntry(words[k], 'N');
      RuSetTranslation(words[k], "début"_w1252);
      words[k]->agr[kAgrGender] = 1;
      words[k]->agr[kAgrNumber] = 0;
      words[k]->agr[kAgrPerson] = 3;
      words[k]->agr[kAgrCase] = static_cast<unsigned char>(kCaseBitGenitive);
      words[k]->agr[kAgrTense] = 0;
      release_word_block(words[k]->lemma);
      words[k]->lemma = word_block_dup("начало"_w1251);
    }
  LatinNameAfterItsNoun();
  TooMany();
  VerbSensesByObject();
  RequiredThing();
  ThingsThatWork();
  HaveNone();
  SameAs();
  HourBesideDate();
  ThisBeforeItsNoun();
  NoneOf();
  MissingThing();
  ComparativeForms();
  ThanAfterComparative();
  SimpleFuture();
  ShortPredicateFirst();
  ShortAdjectivePredicates();
  ShortPredicateBeforeAdverb();
  AdjectivePredicate();
  NegatedNounPredicate();
  MannerAfterParticiple();
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<zq::rufr::kPreTran1Rows>();
  RunRuleTable(zq::rufr::kPreTran1Rows, {.index = &kIndex1},
               [this](const RuleRow& row, RuleMatch& m) { return RuFrPreCase(1, row, m); });
  static const RuleRowIndex& kIndex2 = zq::rules::CompiledRowIndex<zq::rufr::kPreTran2Rows>();
  static const RuleRowIndex& kIndex3 = zq::rules::CompiledRowIndex<zq::rufr::kPreTran3Rows>();
  const short grouped =
      RuGroupThenWordTables(zq::rufr::kPreTran2Rows, kIndex2, zq::rufr::kPreTran3Rows, kIndex3,
                            [this](int table, const RuleRow& row, RuleMatch& m) { return RuFrPreCase(table, row, m); });
  if (grouped != 0) ArticleBeforeCommandObject();
  AllTakesTheArticle();
  SubjectAfterOpening();
  CommandAfterOpening();
  CoordinatedObjects();
  // The object a placeholder names (открыть файл %s) is the one the
  // message speaks of: Impossible d'ouvrir le fichier %s.
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* v = words[k];
    const in_word* n = words[k + 1];
    if (v->cls != 'V' || v->entry_cls != 'V' || n->cls != 'N' || words[k + 2]->cls != '%' ||
        Has(n, ru::kNoArticle) || Has(n, ru::kProperNoun) ||
        (Gb(n, kAgrCase) != 0 && !GbHas(n, kAgrCase, kCaseBitAccusative)))
      continue;
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, ru::kDefinite);
    RebuildSentence();
    ++k;
  }
  TerseNegativeMessage();
  NotAll();
  // A command-line option's help says what it does with a bare infinitive
  // (-h afficher l'aide): the option is no noun the infinitive completes
  // with de.
  if (word_count > 4 && words[1]->cls == '^' && words[2]->cls == '#' && words[3]->cls == 'B' &&
      words[4]->cls == 'V') {
    SetClass(words[3], kDeleted);
    RebuildSentence();
  }
  PluralInformation();
  return grouped;
}

namespace {

// Two or more Latin capitals, digits among them (LDIF, MP3, UTF8).
bool Abbreviation(const char* text) {
  int capitals = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (u >= 'A' && u <= 'Z')
      ++capitals;
    else if (u < '0' || u > '9')
      return false;
  }
  return capitals >= 2;
}

}  // namespace

bool CRuFrParser::KindName(const in_word* w) {
  return w != nullptr && w->cls == 'D' && static_cast<unsigned char>(w->text[0]) < 128 &&
         std::strcmp(TranslationOf(w), w->text) == 0;
}

void CRuFrParser::LatinNameAfterItsNoun() {
  // A Latin name joined to a Russian noun by a hyphen (CSV-файлы,
  // SSL-соединения, ID3-тегов) names the kind of the thing: French puts it
  // after the noun, without the hyphen (les fichiers CSV, des connexions
  // SSL), where the hyphen would leave the article inside the word. After
  // the noun it stands as an adverb would, which leaves the noun's article
  // to the rules that give every noun its own.
  // An abbreviation in capitals written apart before the noun (LDIF файла,
  // PDF документ) is the same kind-name; a word in lower case there is
  // rather a name of its own (Audacity файл) and keeps its place.
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* name = words[k];
    in_word* hyphen = words[k + 1];
    if (name == nullptr || hyphen == nullptr ||
        (static_cast<unsigned char>(name->cls) != zq::cls::kUnknownCapital && name->cls != '#'))
      continue;
    const bool joined = hyphen->mark == ' ' && std::strcmp(hyphen->text, "-") == 0;
    // One joined to a name before it (HD-DVD диск) or to another by a
    // conjunction (TFT или LCD экране) is part of that name; one that opens
    // the line stays where the capital goes.
    if (!joined && (k == 1 || !Abbreviation(name->text) || std::strcmp(words[k - 1]->text, "-") == 0 ||
                    words[k - 1]->cls == '&' || words[k - 1]->cls == 'C'))
      continue;
    int n = joined ? k + 2 : k + 1;
    while (n < word_count && words[n] != nullptr && words[n]->cls == 'T') ++n;
    in_word* noun = n < word_count ? words[n] : nullptr;
    if (noun == nullptr || noun->cls != 'N' || noun->state < zq::kStateFound) continue;
    // A preposition the dictionary holds as a noun, without a case of its
    // own and a phrase for its translation, is none (через: à travers).
    if (!joined && Gb(noun, kAgrCase) == 0 && std::strchr(TranslationOf(noun), ' ') != nullptr) continue;
    // After a preposition the name may be its object and a noun in the
    // nominative the next clause's subject (в SDL нумерация начинается).
    if (!joined && words[k - 1]->cls == 'P' &&
        (Gb(noun, kAgrCase) == 0 || GbHas(noun, kAgrCase, kCaseBitNominative)))
      continue;
    // The article the hyphen let in before the noun goes with it.
    for (int t = joined ? k + 2 : k + 1; t < n; ++t) SetClass(words[t], kDeleted);
    if (joined) SetClass(hyphen, kDeleted);
    SetClass(name, 'D');
    RuSetTranslation(name, name->text);
    // The name in capitals was the line's first word, and its capitals no
    // sentence's capital: the word that now opens the line takes that, the
    // noun of a label (CSV-файлы: Fichiers CSV), the article of a sentence
    // (Les fichiers CSV sont supprimés).
    if (k == 1 && words[0] != nullptr && words[0]->caps != 1) words[0]->caps = 1;
    RuMove(n + 1, k, 1);
    RebuildSentence();
    // The de of a genitive after a noun, which the analysis gives a noun it
    // reads joined to its complement (Поддержка ID3-тегов: Support des
    // balises ID3).
    for (int j = k; j < word_count; ++j)
      if (words[j] == noun) {
        if (j > 1 && words[j - 1]->cls == 'N' && GbHas(noun, kAgrCase, kCaseBitGenitive))
          if (in_word* de = RuInsert(j, 'P', "de")) SetGb(de, kAgrAspect, 1);
        break;
      }
    RebuildSentence();
    changed = true;
  }
  (void)changed;
}

void CRuFrParser::TooMany() {
  // слишком много is trop alone, and очень много beaucoup alone: French
  // says the degree of a quantity in one word (Trop d'objets, was Trop
  // beaucoup d'objets; Beaucoup de fichiers, was Très beaucoup).
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* degree = words[k];
    in_word* many = words[k + 1];
    if (degree == nullptr || many == nullptr || degree->cls != 'D' || many->cls != 'D' || !TextIs(many, "много"_w1251))
      continue;
    if (TextIs(degree, "слишком"_w1251)) {
      SetClass(many, kDeleted);
    } else if (TextIs(degree, "очень"_w1251)) {
      SetClass(degree, kDeleted);
    } else {
      continue;
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::VerbSensesByObject() {
  // установить is installer only for what one installs (Установить
  // программу: Installer le programme); a value, a name, a mode or a limit
  // is set (Установить корневой каталог: Définir le répertoire racine, was
  // Installer) and a connection made (Установить соединение: Établir la
  // connexion).
  static constexpr const char* kInstalled[] = {
      "программа"_w1251, "пакет"_w1251, "приложение"_w1251, "драйвер"_w1251, "обновление"_w1251,
      "расширение"_w1251, "модуль"_w1251, "плагин"_w1251, "дополнение"_w1251, "компонент"_w1251, "компонента"_w1251,
      "система"_w1251, "сертификат"_w1251, "игра"_w1251, "тема"_w1251, "библиотека"_w1251,
      "версия"_w1251, "установщик"_w1251, "софт"_w1251, "ядро"_w1251, "сервер"_w1251, "клиент"_w1251,
      "утилита"_w1251, "зависимость"_w1251, "патч"_w1251, "прошивка"_w1251, "словарь"_w1251, nullptr};
  static constexpr const char* kMade[] = {"соединение"_w1251, "связь"_w1251, "подключение"_w1251,
                                          "сеанс"_w1251, nullptr};
  auto oneOf = [](const in_word* w, const char* const* list) {
    for (; *list != nullptr; ++list)
      if (LemmaIs(w, *list)) return true;
    return false;
  };
  bool changed = false;
  for (int k = 1; k < word_count; ++k) {
    in_word* verb = words[k];
    if (verb == nullptr || verb->state < zq::kStateFound) continue;
    char first[kTranBufSize];
    FirstTranslation(verb, first);
    // So is the act's noun with what it sets for its complement
    // (Установка свойств пользователя: Définition des propriétés, was
    // Installation), where alone it stays (Установка завершена).
    if (verb->cls == 'N' && LemmaIs(verb, "установка"_w1251) && std::strcmp(first, "installation") == 0 &&
        k + 2 < word_count && words[k + 1]->cls == 'P' && words[k + 1]->text[0] == '\0' &&
        std::strcmp(TranslationOf(words[k + 1]), "de") == 0) {
      int n = k + 2;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      if (n < word_count && words[n]->cls == 'N' && !oneOf(words[n], kInstalled) &&
          !Has(words[n], ru::kProperNoun)) {
        RuSetTranslation(verb, "définition"_w1252);
        changed = true;
      }
      continue;
    }
    // поддержка of a format, a device or a feature is its prise en charge
    // (Поддержка JPEG: Prise en charge JPEG, was Support JPEG; Поддержка
    // сжатия: Prise en charge de la compression); alone it stays support.
    if (verb->cls == 'N' && LemmaIs(verb, "поддержка"_w1251) && std::strcmp(first, "support") == 0 &&
        k + 1 < word_count &&
        ((words[k + 1]->cls == 'P' && words[k + 1]->text[0] == '\0' && std::strcmp(TranslationOf(words[k + 1]), "de") == 0) ||
         static_cast<unsigned char>(words[k + 1]->cls) == "Й"_c1251 || words[k + 1]->cls == '#')) {
      RuSetTranslation(verb, "prise en charge");
      changed = true;
      continue;
    }
    // настройки, the settings of a program, are its paramètres; one
    // настройка is the act of setting (Réglage de la luminosité).
    if (verb->cls == 'N' && LemmaIs(verb, "настройка"_w1251) &&
        (Gb(verb, kAgrNumber) == 1 ||
         (Gb(verb, kAgrNumber) == 2 &&
          (GbHas(verb, kAgrCase, kCaseBitNominative) || GbHas(verb, kAgrCase, kCaseBitAccusative)) &&
          !(words[k - 1]->cls == 'P' && words[k - 1]->text[0] == '\0'))) &&
        std::strncmp(first, "réglage"_w1252, 7) == 0) {
      RuSetTranslation(verb, "paramètres"_w1252);
      changed = true;
      continue;
    }
    // недостаточно is not enough, which the dictionary leaves as assez
    // (Недостаточно памяти: Pas assez de mémoire, was Assez de mémoire).
    if (verb->cls == 'D' && TextIs(verb, "недостаточно"_w1251) && std::strcmp(first, "assez") == 0) {
      RuSetTranslation(verb, "pas assez");
      changed = true;
      continue;
    }
    // получение is the réception of mail and files only; of data, a list
    // or sizes it is their récupération (Получение списка файлов:
    // Récupération de la liste des fichiers, was Réception).
    if (verb->cls == 'N' && LemmaIs(verb, "получение"_w1251) && std::strcmp(first, "réception"_w1252) == 0) {
      static constexpr const char* kReceived[] = {"почта"_w1251, "письмо"_w1251, "файл"_w1251, "сигнал"_w1251,
                                                  "звонок"_w1251, "вызов"_w1251, "посылка"_w1251, nullptr};
      int n = k + 1;
      if (n < word_count && words[n]->cls == 'P' && words[n]->text[0] == '\0') ++n;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      if (!(n < word_count && words[n]->cls == 'N' && oneOf(words[n], kReceived))) {
        RuSetTranslation(verb, "récupération"_w1252);
        changed = true;
      }
      continue;
    }
    // обновить alone or of what is shown refreshes it (Обновить вид:
    // Actualiser l'affichage); of anything else it brings it up to date
    // (Обновить подписки: Mettre à jour les abonnements, was Actualiser).
    if (verb->cls == 'V' && (LemmaIs(verb, "обновить"_w1251) || LemmaIs(verb, "обновлять"_w1251)) &&
        std::strcmp(first, "actualiser") == 0) {
      static constexpr const char* kShown[] = {"вид"_w1251,   "список"_w1251, "страница"_w1251, "экран"_w1251,
                                               "окно"_w1251,  "дисплей"_w1251, "отображение"_w1251,
                                               "представление"_w1251, nullptr};
      int n = k + 1;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      if (n < word_count && words[n]->cls == 'N' && !oneOf(words[n], kShown)) {
        RuSetTranslation(verb, "mettre à jour"_w1252);
        changed = true;
      }
      continue;
    }
    // найти opening a command line is the search (Найти: Rechercher, was
    // Trouver; Найти файл: Rechercher le fichier); what could not be found
    // keeps trouver (Не удалось найти файл: Impossible de trouver).
    if (verb->cls == 'V' && k == 1 && LemmaIs(verb, "найти"_w1251) && std::strcmp(first, "trouver") == 0 &&
        CommandLike(static_cast<short>(k))) {
      RuSetTranslation(verb, "rechercher");
      changed = true;
      continue;
    }
    // A disc, its image or a CD is burnt (Записать диск: Graver le disque,
    // was Enregistrer; Записать образ на диск: Graver l'image sur le disque).
    if (verb->cls == 'V' && (LemmaIs(verb, "записать"_w1251) || LemmaIs(verb, "записывать"_w1251)) &&
        std::strcmp(first, "enregistrer") == 0) {
      static constexpr const char* kDiscs[] = {"диск"_w1251, "образ"_w1251, "болванка"_w1251, "CD", "DVD", nullptr};
      int n = k + 1;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      bool disc = n < word_count && words[n]->cls == 'N' && oneOf(words[n], kDiscs);
      for (int j = k + 1; !disc && j < word_count; ++j) disc = TextIs(words[j], "CD") || TextIs(words[j], "DVD");
      if (disc) {
        RuSetTranslation(verb, "graver");
        changed = true;
      }
      continue;
    }
    // очистить empties a container (Vider la corbeille, la liste, la file)
    // and clears anything else (Очистить журнал: Effacer le journal, was
    // Vider; Очистить: Effacer).
    if (verb->cls == 'V' && (LemmaIs(verb, "очистить"_w1251) || LemmaIs(verb, "очищать"_w1251)) &&
        std::strcmp(first, "vider") == 0) {
      static constexpr const char* kContainers[] = {"корзина"_w1251, "список"_w1251, "очередь"_w1251,
                                                    "буфер"_w1251,   "папка"_w1251,  "каталог"_w1251,
                                                    "проект"_w1251,  "ящик"_w1251,   nullptr};
      int n = k + 1;
      while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
      if (!(n < word_count && words[n]->cls == 'N' && oneOf(words[n], kContainers))) {
        RuSetTranslation(verb, "effacer");
        changed = true;
      }
      continue;
    }
    if (verb->cls != 'V' || !(LemmaIs(verb, "установить"_w1251) || LemmaIs(verb, "устанавливать"_w1251)) ||
        std::strcmp(first, "installer") != 0)
      continue;
    // The object: the first noun after the verb and its adjectives and
    // article (a noun only read in the text's order; no object at all is a
    // thing installed, Установить?).
    int n = k + 1;
    while (n < word_count && words[n]->cls != 0 && std::strchr("TAOD", words[n]->cls) != nullptr) ++n;
    if (n >= word_count || words[n]->cls != 'N') continue;
    if (oneOf(words[n], kInstalled) || Has(words[n], ru::kProperNoun)) continue;
    RuSetTranslation(verb, oneOf(words[n], kMade) ? "établir"_w1252 : "définir"_w1252);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::RequiredThing() {
  // требуется with a thing for its subject (the analysis has put it first)
  // says the thing is required: Требуется аутентификация, Authentification
  // requise; Для этого требуется перезагрузка., Pour cela le redémarrage
  // est requis. Before an infinitive it stays il faut.
  bool changed = false;
  for (int k = 2; k < word_count; ++k) {
    in_word* verb = words[k];
    if (verb == nullptr || verb->cls != 'V' || !LemmaIs(verb, "требоваться"_w1251) || Gb(verb, kAgrTense) != 0 ||
        Gb(verb, kAgrPerson) != 3)
      continue;
    const in_word* next = words[k + 1];
    if (next != nullptr && next->cls == 'V') continue;
    // Back over the subject's complement in the genitive (Требуются права
    // администратора: Droits d'administrateur requis).
    int at = k - 1;
    while (at > 2 && words[at]->cls == 'N' && words[at - 1]->cls == 'P' &&
           std::strcmp(TranslationOf(words[at - 1]), "de") == 0 && words[at - 1]->text[0] == '\0')
      at -= 2;
    const in_word* subject = words[at];
    if (subject == nullptr || subject->cls != 'N' ||
        (Gb(subject, kAgrCase) != 0 && !GbHas(subject, kAgrCase, kCaseBitNominative)))
      continue;
    SetClass(verb, 'E');
    SetEntry(verb, 'A');
    RuSetTranslation(verb, "requis");
    SetGb(verb, kAgrShort, 1);
    if (in_word* x = RuInsert(k, 'X', kEtre)) {
      SetGb(x, kAgrPerson, 3);
      SetGb(x, kAgrNumber, Gb(verb, kAgrNumber));
    }
    RebuildSentence();
    changed = true;
    ++k;
  }
  (void)changed;
}

int CRuFrParser::OpeningPrepositionalPhrase() const {
  // A phrase of a preposition that opens the sentence, with its noun's
  // adjectives and the genitives after it (В папке программы файл не
  // найден): where it ends, 0 where the sentence opens otherwise. A
  // genitive is the phrase's only while another noun follows it to be the
  // subject.
  if (word_count < 5 || words[1]->cls != 'P' || words[1]->text[0] == '\0' || Gb(words[1], kAgrCase) == 0) return 0;
  auto group = [this](int j) {
    if (j < word_count && words[j]->cls == 'P' && words[j]->text[0] == '\0') ++j;
    if (j < word_count && words[j]->cls == 'T' && words[j]->text[0] == '\0') ++j;
    while (j < word_count && words[j]->cls == 'A') ++j;
    return j < word_count && words[j]->cls == 'N' ? j : 0;
  };
  const int noun = group(2);
  if (noun == 0 || words[noun]->state < zq::kStateFound ||
      (Gb(words[noun], kAgrCase) & Gb(words[1], kAgrCase)) == 0)
    return 0;
  int end = noun + 1;
  for (int next = group(end); next != 0 && GbHas(words[next], kAgrCase, kCaseBitGenitive) && group(next + 1) != 0;
       next = group(end))
    end = next + 1;
  return end;
}

void CRuFrParser::PluralInformation() {
  // информация is les informations: as the subject it makes its verb and
  // participle plural too, past a complement of its own (Les informations
  // du fichier ne peuvent pas être chargées, sont indisponibles).
  for (int k = 1; k < word_count; ++k) {
    if (words[k]->cls != 'N' || Gb(words[k], kAgrNumber) == 0) continue;
    char first[kTranBufSize];
    FirstTranslation(words[k], first);
    if (std::strcmp(first, "information") != 0) continue;
    if (Gb(words[k], kAgrCase) != 0 && !GbHas(words[k], kAgrCase, kCaseBitNominative)) continue;
    int j = k + 1;
    while (j < word_count && words[j]->cls != 0 && std::strchr("PNATO", words[j]->cls) != nullptr &&
           !(words[j]->cls == 'N' && (Gb(words[j], kAgrCase) == 0 || GbHas(words[j], kAgrCase, kCaseBitNominative))))
      ++j;
    for (; j < word_count && words[j]->cls != 0 && std::strchr("KDVUXEA", words[j]->cls) != nullptr; ++j) {
      in_word* p = words[j];
      if (p->cls == 'A' && !GbSet(p, kAgrShort)) break;
      if (p->cls == 'K' || p->cls == 'D' || Gb(p, kAgrPerson) == 1 || Gb(p, kAgrPerson) == 2) continue;
      if (Gb(p, kAgrNumber) == 0) SetGb(p, kAgrNumber, 1);
    }
  }
}

void CRuFrParser::CommandAfterOpening() {
  // A command after a phrase of a preposition that opens the sentence is
  // set apart from it by a comma, the name of a menu or a window the phrase
  // ends with staying in it (В меню Файл выберите Открыть: Dans le menu
  // Fichier, sélectionnez Ouvrir; В окне Firefox нажмите ...).
  int j = OpeningPrepositionalPhrase();
  if (j == 0 || j + 1 >= word_count) return;
  const auto named = [](const in_word* w) {
    return w->cls == '#' || w->cls == '?' || static_cast<unsigned char>(w->cls) == "Й"_c1251 ||
           (w->cls == 'N' && (IsRussianCapital(static_cast<unsigned char>(w->text[0])) || Has(w, ru::kProperNoun)));
  };
  if (named(words[j])) ++j;
  // The analysis's empty mark of where the clause starts.
  if (j + 1 < word_count && words[j]->cls == ';' && words[j]->text[0] == '\0') ++j;
  const in_word* v = words[j];
  if (v->cls != 'V' || !GbHas(v, kAgrFlags, kFlImperative) || words[j - 1]->cls == ',') return;
  RuInsert(j, ';', ",");
  RebuildSentence();
}

void CRuFrParser::SubjectAfterOpening() {
  // The subject of a clause that follows a comma or an opening adverb
  // takes its article as the one that opens a sentence does (Si le fichier
  // est supprimé, le programme est fermé; De plus, le fichier est
  // supprimé). Words without a verb after them are a list and stay bare.
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    const in_word* opening = words[k];
    const bool comma = opening->cls == ',';
    const bool adverb = opening->cls == 'D' && (words[k - 1]->cls == '*' || words[k - 1]->cls == ',');
    const int phraseEnd = k == 1 ? OpeningPrepositionalPhrase() : 0;
    if (!comma && !adverb && phraseEnd == 0) continue;
    int j = phraseEnd != 0 ? phraseEnd : k + 1;
    if (j < word_count && words[j]->cls == ',') ++j;
    const int start = j;
    while (j < word_count && words[j]->cls == 'A') ++j;
    if (j >= word_count) break;
    in_word* noun = words[j];
    if (noun->cls != 'N' || noun->state < zq::kStateFound || Has(noun, ru::kNoArticle) ||
        Has(noun, ru::kProperNoun) || (Gb(noun, kAgrCase) != 0 && !GbHas(noun, kAgrCase, kCaseBitNominative)))
      continue;
    bool verb = false;
    int mark = 0;
    for (int i = j + 1; i < word_count; ++i) {
      const in_word* w = words[i];
      // The analysis marks where the clause starts after an opening phrase
      // with an empty ';', which it puts after the subject when it takes
      // the subject for the phrase's (При запуске программа проверяет):
      // it would have a pronoun set before the verb (le programme il
      // vérifie).
      if (w->cls == ';' && w->text[0] == '\0') {
        mark = i;
        continue;
      }
      if (w->cls == ',' || w->cls == '*' || w->cls == ';' || w->cls == ':' || w->cls == 'C' || w->cls == 'J') break;
      if ((std::strchr("VXxYU", w->cls) != nullptr && Gb(w, kAgrPerson) != 0 &&
           !GbHas(w, kAgrFlags, kFlImperative)) ||
          (w->cls == 'A' && GbSet(w, kAgrShort)) || w->cls == 'E' || w->cls == 'X' || w->cls == 'x') {
        verb = true;
        break;
      }
      if (std::strchr("NATPDK", w->cls) == nullptr) break;
    }
    if (!verb) continue;
    if (mark != 0) SetClass(words[mark], kDeleted);
    if (in_word* t = RuInsert(start, 'T', "")) Set(t, Has(noun, ru::kIndefinite) ? ru::kIndefinite : ru::kDefinite);
    // French sets the opening phrase off from the clause it opens.
    if (phraseEnd != 0 && words[start - 1]->cls != ',' && words[start - 1]->cls != ';') {
      RuInsert(start, ';', ",");
      ++j;
    }
    changed = true;
    RebuildSentence();
    k = j + 1;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::CoordinatedObjects() {
  // Two objects joined by и or или after their verb each take the article
  // the first would take alone (Supprimer les fichiers et les dossiers,
  // Définir la date et l'heure), which the rows ending at a noun before a
  // conjunction do not give.
  bool changed = false;
  for (int v = 1; v + 3 < word_count; ++v) {
    if (words[v]->cls != 'V' || words[v]->state < zq::kStateFound) continue;
    int first = v + 1;
    while (first < word_count && words[first]->cls == 'A') ++first;
    if (first + 2 >= word_count || words[first]->cls != 'N' || words[first + 1]->cls != '&') continue;
    int second = first + 2;
    while (second < word_count && words[second]->cls == 'A') ++second;
    if (second >= word_count || words[second]->cls != 'N') continue;
    in_word* a = words[first];
    in_word* b = words[second];
    if (Has(a, ru::kNoArticle) || Has(b, ru::kNoArticle) || Has(a, ru::kProperNoun) || Has(b, ru::kProperNoun) ||
        (Gb(a, kAgrCase) != 0 && !GbHas(a, kAgrCase, kCaseBitAccusative)) || b->state < zq::kStateFound)
      continue;
    ru::Bit kind = ru::kDefinite;
    if (CommandLike(static_cast<short>(v))) {
      if (Gb(a, kAgrNumber) == 0 && Gb(b, kAgrNumber) == 0 && first == v + 1 && ChoosesOne(words[v]))
        kind = ru::kIndefinite;
    } else {
      if (Gb(a, kAgrNumber) == 0) {
        if (SingularObjectIsNew(static_cast<short>(v), nullptr)) kind = ru::kIndefinite;
      } else {
        const int plural = PluralObjectArticle(static_cast<short>(v), static_cast<short>(first));
        if (plural == 0) continue;
        if (plural == 2) kind = ru::kIndefinite;
      }
    }
    // The second first: its place does not move the first's.
    if (in_word* t = RuInsert(first + 2, 'T', "")) Set(t, kind);
    if (in_word* t = RuInsert(v + 1, 'T', "")) Set(t, kind);
    RebuildSentence();
    changed = true;
    v = second + 2;
  }
  // A noun the analysis gave its article shares it with the noun joined to
  // it (Le fichier et le dossier sont supprimés, dans le fichier et le
  // dossier).
  for (int t = 1; t + 3 < word_count; ++t) {
    const in_word* article = words[t];
    if ((article->cls != 'T' && article->cls != 't') || article->text[0] != '\0' ||
        !(Has(article, ru::kDefinite) || Has(article, ru::kIndefinite)))
      continue;
    int first = t + 1;
    while (first < word_count && words[first]->cls == 'A') ++first;
    // Past a bare complement of kind, where the noun joined to it is in
    // another case than the genitive: it is joined to the head (le fichier
    // de configuration et le journal).
    bool pastKind = false;
    if (first + 4 < word_count && words[first]->cls == 'N' && words[first + 1]->cls == 'P' &&
        words[first + 1]->text[0] == '\0' && words[first + 2]->cls == 'N' &&
        GbHas(words[first + 2], kAgrCase, kCaseBitGenitive) && words[first + 3]->cls == '&') {
      first += 2;
      pastKind = true;
    }
    if (first + 2 >= word_count || words[first]->cls != 'N' || words[first + 1]->cls != '&') continue;
    int second = first + 2;
    while (second < word_count && words[second]->cls == 'A') ++second;
    if (second >= word_count || words[second]->cls != 'N' || Has(words[second], ru::kNoArticle) ||
        Has(words[second], ru::kProperNoun) || words[second]->state < zq::kStateFound)
      continue;
    if (pastKind && Gb(words[second], kAgrCase) == kCaseBitGenitive) continue;
    if (in_word* added = RuInsert(first + 2, 'T', "")) {
      Take(added, article, ru::kDefinite);
      Take(added, article, ru::kIndefinite);
    }
    RebuildSentence();
    changed = true;
    t = second + 1;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::NotAll() {
  // Не все opening the sentence negates its verb in French: Toutes les
  // dépendances ne sont pas satisfaites (was Ne toutes les dépendances
  // sont satisfaites), Tous les fichiers n'ont pas été supprimés.
  if (word_count < 5 || words[1]->cls != 'K' || !TextIs(words[1], "не"_w1251) || !IsAll(words[2])) return;
  int j = 3;
  while (j < word_count && words[j]->cls != 0 && std::strchr("NATPO", words[j]->cls) != nullptr &&
         !(words[j]->cls == 'A' && GbSet(words[j], kAgrShort)))
    ++j;
  if (j >= word_count || j == 3 || words[j]->cls == 0) return;
  // The short participle the analysis made the predicate has a class of
  // its own.
  const auto c = static_cast<unsigned char>(words[j]->cls);
  if (std::strchr("EVUXAe", c) == nullptr && c != "З"_c1251) return;
  // удалось and the like say it of no subject: left as they are.
  if (TextIs(words[j], "удалось"_w1251)) return;
  // Its capital goes to the word that now opens the sentence.
  if (IsRussianCapital(static_cast<unsigned char>(words[1]->text[0]))) {
    words[1]->text[0] = static_cast<char>(static_cast<unsigned char>(words[1]->text[0]) + 32);
    words[2]->text[0] = static_cast<char>(static_cast<unsigned char>(words[2]->text[0]) - 32);
  }
  RuMove(j, 1, 1);
  RebuildSentence();
}

void CRuFrParser::FixedPhrases() {
  // Russian phrases whose words say nothing French word by word (ещё раз:
  // encore une fois, not encore la fois; кроме того: de plus, not le sauf
  // togo). The first word takes the phrase's translation and class, the
  // others go.
  static constexpr struct {
    const char* words[3];
    const char* french;
    char cls;
  } kPhrases[] = {
      {{"ещё"_w1251, "раз"_w1251, nullptr}, "encore une fois", 'D'},
      {{"еще"_w1251, "раз"_w1251, nullptr}, "encore une fois", 'D'},
      {{"всё"_w1251, "ещё"_w1251, nullptr}, "toujours", 'D'},
      {{"все"_w1251, "еще"_w1251, nullptr}, "toujours", 'D'},
      {{"кроме"_w1251, "того"_w1251, nullptr}, "de plus", 'D'},
      {{"тем"_w1251, "не"_w1251, "менее"_w1251}, "néanmoins"_w1252, 'D'},
      {{"как"_w1251, "можно"_w1251, "скорее"_w1251}, "dès que possible"_w1252, 'D'},
      {{"хотя"_w1251, "бы"_w1251, nullptr}, "au moins", 'D'},
      {{"таким"_w1251, "образом"_w1251, nullptr}, "ainsi", 'D'},
      {{"в"_w1251, "любом"_w1251, "случае"_w1251}, "en tout cas", 'D'},
      {{"в"_w1251, "противном"_w1251, "случае"_w1251}, "sinon", 'D'},
      {{"в"_w1251, "первую"_w1251, "очередь"_w1251}, "en premier lieu", 'D'},
      {{"в"_w1251, "конце"_w1251, "концов"_w1251}, "finalement", 'D'},
      {{"другими"_w1251, "словами"_w1251, nullptr}, "en d'autres termes", 'D'},
      {{"прежде"_w1251, "всего"_w1251, nullptr}, "avant tout", 'D'},
      {{"на"_w1251, "самом"_w1251, "деле"_w1251}, "en fait", 'D'},
      {{"в"_w1251, "то"_w1251, "же"_w1251}, "en même temps"_w1252, 'D'},
      {{"до"_w1251, "сих"_w1251, "пор"_w1251}, "jusqu'à présent"_w1252, 'D'},
      {{"потому"_w1251, "что"_w1251, nullptr}, "parce que", 'C'},
      {{"в"_w1251, "следующий"_w1251, "раз"_w1251}, "la prochaine fois", 'D'},
      {{"в"_w1251, "полноэкранном"_w1251, "режиме"_w1251}, "en plein écran"_w1252, 'D'},
      {{"в"_w1251, "первый"_w1251, "раз"_w1251}, "pour la première fois"_w1252, 'D'},
      {{"в"_w1251, "последний"_w1251, "раз"_w1251}, "la dernière fois"_w1252, 'D'},
      {{"не"_w1251, "менее"_w1251, "чем"_w1251}, "au moins", 'D'},
      {{"не"_w1251, "более"_w1251, "чем"_w1251}, "au plus", 'D'},
      {{"не"_w1251, "менее"_w1251, nullptr}, "au moins", 'D'},
      {{"не"_w1251, "более"_w1251, nullptr}, "au plus", 'D'},
      {{"по"_w1251, "крайней"_w1251, "мере"_w1251}, "au moins", 'D'},
      {{"всё"_w1251, "равно"_w1251, nullptr}, "quand même"_w1252, 'D'},
      {{"все"_w1251, "равно"_w1251, nullptr}, "quand même"_w1252, 'D'},
      // The genitive after it keeps the de put before it (au nom de
      // l'utilisateur).
      {{"от"_w1251, "имени"_w1251, nullptr}, "au nom", 'D'},
      // Directions of a layout, which the lookup does not know in this
      // case (Отступ по вертикали: Espacement vertical, Décalage
      // verticalement).
      {{"по"_w1251, "вертикали"_w1251, nullptr}, "verticalement", 'D'},
      {{"по"_w1251, "горизонтали"_w1251, nullptr}, "horizontalement", 'D'},
      // Conditions of help texts that French says with si and no verb.
      {{"при"_w1251, "необходимости"_w1251, nullptr}, "si nécessaire"_w1252, 'D'},
      {{"в"_w1251, "случае"_w1251, "необходимости"_w1251}, "si nécessaire"_w1252, 'D'},
      {{"по"_w1251, "возможности"_w1251, nullptr}, "si possible", 'D'},
      {{"при"_w1251, "желании"_w1251, nullptr}, "si vous le souhaitez", 'D'},
  };
  bool changed = false;
  bool openingCondition = false;
  // пока right before не says not yet (Функция пока не поддерживается: La
  // fonction n'est pas encore prise en charge); after a comma it opens a
  // clause of time (Подождите, пока не ...) and keeps its sense.
  for (int k = 1; k + 1 < word_count; ++k)
    if (TextIs(words[k], "пока"_w1251) && TextIs(words[k + 1], "не"_w1251) && words[k - 1]->cls != ',' &&
        words[k - 1]->cls != 'C' && words[k - 1]->cls != '&') {
      SetClass(words[k], 'D');
      SetEntry(words[k], 'D');
      RuSetTranslation(words[k], "encore");
      words[k]->state = zq::kStateFixed;
      changed = true;
    }
  // для того, чтобы before an infinitive is afin de (Для того, чтобы
  // сохранить файл: Afin d'enregistrer le fichier, was Pour le togo, pour).
  for (int k = 1; k + 3 < word_count; ++k) {
    if (!TextIs(words[k], "для"_w1251) || !TextIs(words[k + 1], "того"_w1251)) continue;
    const int so = words[k + 2]->cls == ',' ? k + 3 : k + 2;
    if (so + 1 >= word_count || !TextIs(words[so], "чтобы"_w1251)) continue;
    const in_word* verb = words[so + 1];
    if (verb->cls != 'V' || Gb(verb, kAgrPerson) != 0 || GbSet(verb, kAgrTense)) continue;
    SetClass(words[k], 'D');
    SetEntry(words[k], 'D');
    RuSetTranslation(words[k], "afin");
    words[k]->state = zq::kStateFixed;
    for (int j = k + 1; j < so; ++j) SetClass(words[j], kDeleted);
    RuSetTranslation(words[so], "de");
    words[so]->state = zq::kStateFixed;
    changed = true;
    k = so;
  }
  for (int k = 1; k < word_count; ++k) {
    // Most words open no phrase: their first letter settles it without a
    // comparison of whole words against every phrase.
    const auto first = static_cast<char>(toruansilower(static_cast<unsigned char>(words[k]->text[0])));
    for (const auto& p : kPhrases) {
      if (p.words[0][0] != first) continue;
      int end = k, n = 0;
      for (; n < 3 && p.words[n] != nullptr; ++n, ++end) {
        // A word the analysis put in (the de of a genitive) has no text.
        while (n > 0 && end < word_count && words[end]->text[0] == '\0') ++end;
        if (end >= word_count || !TextIs(words[end], p.words[n])) break;
      }
      if (n < 3 && p.words[n] != nullptr) continue;
      // в то же время: the phrase's last word is время, which the table
      // cannot hold beside the three others.
      if (p.words[2] != nullptr && std::strcmp(p.words[2], "же"_w1251) == 0) {
        while (end < word_count && words[end]->text[0] == '\0') ++end;
        if (end >= word_count || !TextIs(words[end], "время"_w1251)) continue;
        ++end;
      }
      SetClass(words[k], static_cast<unsigned char>(p.cls));
      SetEntry(words[k], static_cast<unsigned char>(p.cls));
      RuSetTranslation(words[k], p.french);
      words[k]->state = zq::kStateFixed;
      for (int j = k + 1; j < end; ++j) SetClass(words[j], kDeleted);
      changed = true;
      // After a noun a direction qualifies it as its adjective does
      // (Отступ по вертикали: Espacement vertical; Расстояние по
      // горизонтали: La distance horizontale).
      // A verb's object keeps the adverb (Отразите слой по горизонтали:
      // Retournez le calque horizontalement).
      bool verbBefore = false;
      for (int j = 1; j < k && !verbBefore; ++j) verbBefore = words[j]->cls == 'V';
      if (!verbBefore && words[k - 1]->cls == 'N' && std::strcmp(p.french + std::strlen(p.french) - 5, "ement") == 0 &&
          (std::strcmp(p.words[1], "вертикали"_w1251) == 0 || std::strcmp(p.words[1], "горизонтали"_w1251) == 0)) {
        const bool vertical = std::strcmp(p.words[1], "вертикали"_w1251) == 0;
        SetClass(words[k], 'A');
        SetEntry(words[k], 'A');
        RuSetTranslation(words[k], vertical ? "vertical" : "horizontal");
        words[k]->state = zq::kStateFound;
        release_word_block(words[k]->lemma);
        words[k]->lemma = word_block_dup(vertical ? "вертикальный"_w1251 : "горизонтальный"_w1251);
      }
      // A condition opening the sentence is set apart from the rest of it
      // (Si nécessaire, modifiez les paramètres).
      openingCondition = k == 1 && std::strncmp(p.french, "si ", 3) == 0 && end < word_count &&
                         words[end]->cls != ',' && words[end]->cls != '*' && words[end]->cls != 0;
      k = end - 1;
      break;
    }
  }
  if (changed) RebuildSentence();
  // The phrase is one word now, the first: the comma goes after it.
  if (openingCondition && word_count > 3) {
    RuInsert(2, ';', ",");
    RebuildSentence();
  }
}

void CRuFrParser::WhetherClauses() {
  // A label that asks whether (Установлен ли цвет фона: whether the colour
  // is set) says in French what it tells with si, the subject before its
  // verb: Indique si la couleur d'arrière-plan est définie; after a verb
  // and its comma the clause is that verb's object (Определяет, содержит
  // ли панель ярлык: Définit si le panneau contient le raccourci). An
  // infinitive asks whether to do it (Показывать ли значки: Indique s'il
  // faut afficher les icônes).
  if (sentence_mark == '?' || word_count < 4) return;
  for (int li = 2; li + 1 < word_count; ++li) {
    if (words[li]->cls != 'C' || !TextIs(words[li], "ли"_w1251)) continue;
    const int p = li - 1;
    const bool opening = p == 1;
    // The verb before ли and its être, after the opening verb and a comma.
    const int open = words[p - 1]->cls == 'X' && words[p - 1]->text[0] == '\0' ? p - 1 : p;
    if (!opening && open != 1 && !(open == 3 && words[2]->cls == ',' && words[1]->cls == 'V')) return;
    in_word* predicate = words[p];
    // нужно ли, надо ли: whether one must; можно ли: whether one may.
    const bool must = (predicate->cls == 'D' || predicate->cls == 'A') &&
                      (TextIs(predicate, "нужно"_w1251) || TextIs(predicate, "надо"_w1251) ||
                       TextIs(predicate, "необходимо"_w1251));
    const bool may = predicate->cls == 'D' && TextIs(predicate, "можно"_w1251);
    if (must || may || (predicate->cls == 'V' && Gb(predicate, kAgrPerson) == 0 && !GbSet(predicate, kAgrTense))) {
      if (may)
        RuSetTranslation(words[li], opening ? "indique s'il est possible de" : "s'il est possible de");
      else
        RuSetTranslation(words[li], opening ? "indique s'il faut" : "s'il faut");
      if (must || may) {
        // An infinitive no dictionary holds (зарезервировать) still ends so.
        const std::string_view next(words[li + 1]->text);
        if (words[li + 1]->cls != 'V' && !(words[li + 1]->cls == '?' && next.ends_with("ть"_w1251))) return;
        SetClass(predicate, kDeleted);
      } else {
        RuExchange(p, li);
      }
      if (!opening) SetClass(words[p - 1], kDeleted);
      RebuildSentence();
      return;
    }
    const bool passive = static_cast<unsigned char>(predicate->cls) == "З"_c1251;
    // являться, the copula of definitions (Является ли виджет модальным:
    // Indique si le widget est modal), and the future (Будут ли ячейки
    // расширяемыми: Indique si les cellules seront extensibles).
    const bool future = TextIs(predicate, "будет"_w1251) || TextIs(predicate, "будут"_w1251);
    const bool copula = predicate->cls == 'X' &&
                        (TextIs(predicate, "является"_w1251) || TextIs(predicate, "являются"_w1251) || future);
    if ((std::strchr("VAEU", predicate->cls) == nullptr && !passive && !copula) ||
        (predicate->cls == 'A' && !GbSet(predicate, kAgrShort)))
      return;
    // The passive the analysis made of a -ся verb (Выполняется ли: est
    // exécuté) goes with its être.
    const int first = predicate->cls == 'E' && !opening && words[p - 1]->cls == 'X' && words[p - 1]->text[0] == '\0'
                          ? p - 1
                          : p;
    const bool opens = first == 1;
    // The subject: a noun in the nominative with its adjectives before it
    // and its complements in the genitive after it, in the verb's number
    // (Требует ли действия эта страница: действия is the object).
    int j = li + 1;
    while (j < word_count && std::strchr("AOQM", words[j]->cls) != nullptr) ++j;
    if (j >= word_count || words[j]->cls != 'N' ||
        (Gb(words[j], kAgrCase) != 0 && !GbHas(words[j], kAgrCase, kCaseBitNominative)))
      return;
    if (predicate->cls == 'V' && Gb(words[j], kAgrNumber) != 2 && Gb(predicate, kAgrNumber) != Gb(words[j], kAgrNumber))
      return;
    // A short participle after its subject is the predicate, with être.
    if (predicate->cls == 'E' && first == p && GbSet(predicate, kAgrShort)) {
      SetClass(predicate, "З"_c1251);
      SetGb(predicate, kAgrAspect, 0);
      SetGb(predicate, kAgrPerson, 3);
    }
    int end = j + 1;
    while (end + 1 < word_count && words[end]->cls == 'P' && words[end]->text[0] == '\0') {
      int n = end + 1;
      while (n < word_count && std::strchr("AOQ", words[n]->cls) != nullptr) ++n;
      if (n >= word_count || words[n]->cls != 'N') break;
      end = n + 1;
    }
    // The future's participle was read as a predicate of its own before
    // the move (sera est appliquée): after it, it is the future's.
    if (copula && future && end < word_count &&
        static_cast<unsigned char>(words[end]->cls) == "З"_c1251) {
      SetClass(words[end], 'E');
      SetGb(words[end], kAgrPerson, 0);
    }
    // The adjective after the copula, in the instrumental, whose form does
    // not tell its number, takes the subject's (est modal, was modales).
    if (copula && end < word_count && words[end]->cls == 'A' && Gb(words[end], kAgrNumber) == 2)
      SetGb(words[end], kAgrNumber, Gb(words[j], kAgrNumber) == 1 ? 1 : 0);
    RuSetTranslation(words[li], opens ? "indique si" : "si");
    RuMove(end, first, p - first + 1);
    if (!opens) SetClass(words[first - 1], kDeleted);
    RebuildSentence();
    return;
  }
}

void CRuFrParser::HourBesideDate() {
  // время beside дата is the hour of a clock (Date et heure, Définir la
  // date et l'heure), not temps, which is the one of a duration.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* time = words[k];
    if (time->cls != 'N' || !LemmaIs(time, "время"_w1251)) continue;
    bool date = false;
    for (int j = std::max(1, k - 3); j < std::min(word_count - 1, k + 4) && !date; ++j)
      date = j != k && words[j]->cls == 'N' && LemmaIs(words[j], "дата"_w1251);
    if (!date) continue;
    RuSetTranslation(time, "heure");
    time->agr[kAgrGender] = 2;
  }
}

void CRuFrParser::HaveNone() {
  // у вас нет прав: the owner is the subject of avoir, negated, and what it
  // lacks follows de (Vous n'avez pas de droits), where the analysis left
  // нет as the answer non.
  for (int k = 2; k + 2 < word_count; ++k) {
    in_word* none = words[k];
    in_word* owner = words[k - 1];
    in_word* thing = words[k + 1];
    if (none->cls != 'K' || !TextIs(none, "нет"_w1251) || owner->cls != 'R' || owner->text[0] == '\0' ||
        (k > 2 && std::strchr("*,:;", words[k - 2]->cls) == nullptr) || thing->cls != 'N' ||
        !GbHas(thing, kAgrCase, kCaseBitGenitive))
      continue;
    SetClass(none, 'Y');
    RuSetTranslation(none, "avoir");
    none->state = zq::kStateFixed;
    TakePersonNumber(none, owner);
    Set(none, ru::kNegation);
    Set(thing, ru::kNoArticle);
    if (in_word* de = RuInsert(k + 1, 'P', "de")) SetGb(de, kAgrAspect, 1);
    if (in_word* ne = RuInsert(k, 'K', "ne")) ne->state = zq::kStateFixed;
    RebuildSentence();
    k += 2;
  }
}

void CRuFrParser::NegatedNounPredicate() {
  // Он не учитель: the copula Russian leaves out goes after the negation
  // as it goes between a pronoun and its noun (Il n'est pas enseignant).
  if (word_count < 5) return;
  in_word* pronoun = words[1];
  in_word* noun = words[3];
  if (pronoun->cls != 'R' || pronoun->text[0] == '\0' || words[2]->cls != 'K' ||
      !TextIs(words[2], "не"_w1251) || noun->cls != 'N' ||
      (Gb(noun, kAgrCase) != 0 && !GbHas(noun, kAgrCase, kCaseBitNominative)) || Gb(pronoun, kAgrPerson) == 0)
    return;
  if (in_word* x = RuInsert(3, 'X', kEtre)) TakePersonNumber(x, pronoun);
  // Это не файл: Ce n'est pas un fichier, one of its kind as after c'est.
  if (TextIs(pronoun, "это"_w1251) && Gb(noun, kAgrNumber) == 0 && !Has(noun, ru::kProperNoun))
    if (in_word* t = RuInsert(4, 'T', "")) Set(t, ru::kIndefinite);
  RebuildSentence();
}

void CRuFrParser::ClauseAfterComma() {
  // French sets no comma before the que or pour of a clause that completes
  // the one before (Cliquez sur le bouton pour fermer la fenêtre, Je sais
  // que le fichier est supprimé); знать before such a clause is savoir.
  bool changed = false;
  // Nor before a participle that says which of the things it means (Les
  // colonnes affichées dans la liste, Les fichiers créés hier sont
  // supprimés): the comma that closes it before the verb goes too.
  for (int k = 3; k + 1 < word_count; ++k) {
    const in_word* part = words[k + 1];
    if (words[k]->cls != ',' || words[k - 1]->cls != 'N' || (part->cls != 'E' && part->cls != 'A') ||
        (part->entry_cls != 'V' && part->entry_cls != 'A') || GbSet(part, kAgrShort) || !GbSet(part, kAgrPassive))
      continue;
    int close = k + 2;
    while (close < word_count && words[close]->cls != 0 && std::strchr(",*;:", words[close]->cls) == nullptr) ++close;
    // A clause that the verb follows loses both its commas; a predicate
    // without its verb yet (, удалены) keeps them.
    const bool closes = close + 1 < word_count && words[close]->cls == ',';
    if (closes && (words[close + 1]->cls == 0 || std::strchr("VXYKU", words[close + 1]->cls) == nullptr)) continue;
    SetClass(words[k], kDeleted);
    if (closes) SetClass(words[close], kDeleted);
    changed = true;
  }
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* comma = words[k];
    in_word* conjunction = words[k + 1];
    if (comma->cls != ',' || (conjunction->cls != 'C' && conjunction->cls != 'J') ||
        !(TextIs(conjunction, "что"_w1251) || TextIs(conjunction, "чтобы"_w1251)))
      continue;
    SetClass(comma, kDeleted);
    changed = true;
    // в том, что after a verb (Убедитесь в том, что ...) says the clause
    // itself: Assurez-vous que ...
    int at = k - 1;
    if (at >= 3 && words[at]->cls == 'N' && TextIs(words[at], "том"_w1251)) {
      int p = at - 1;
      if (words[p]->cls == 'T' && words[p]->text[0] == '\0') --p;
      if (p >= 2 && words[p]->cls == 'P' && TextIs(words[p], "в"_w1251) && words[p - 1]->cls != '*') {
        for (int j = p; j <= at; ++j) SetClass(words[j], kDeleted);
        at = p - 1;
      }
    }
    in_word* verb = words[at];
    if (verb->cls == 'V' && LemmaIs(verb, "знать"_w1251) && TextIs(conjunction, "что"_w1251))
      RuSetTranslation(verb, "savoir");
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::ParticipleClauses() {
  // An active participle before its noun (всплывающие окна, уже
  // работающему экземпляру) that the ending table read through its verb
  // says what the thing does: French says it in a clause after the noun
  // (les fenêtres qui apparaissent, l'instance qui fonctionne déjà), its
  // adverbs after the verb.
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* participle = words[k];
    in_word* noun = words[k + 1];
    if (participle->cls != 'G' || participle->entry_cls != 'V' || participle->state < zq::kStateFound ||
        noun->cls != 'N' || noun->state < zq::kStateFound || Has(noun, ru::kProperNoun))
      continue;
    int first = k;
    while (first > 1 && words[first - 1]->cls == 'D') --first;
    // After a comma the participle follows its own noun and the noun after
    // it is its object (каталоги, содержащие ФАЙЛ).
    if (words[first - 1]->cls == ',') continue;
    SetClass(participle, 'V');
    SetGb(participle, kAgrPerson, 3);
    SetGb(participle, kAgrNumber, Gb(noun, kAgrNumber) == 0 ? 0 : 1);
    SetGb(participle, kAgrTense, 0);
    // The noun first, then qui, the verb and its adverbs.
    RuMove(first, k + 1, 1);
    if (in_word* who = RuInsert(first + 1, 'S', "qui")) who->state = zq::kStateFixed;
    const int adverbs = k - first;
    if (adverbs > 0) RuMove(first + adverbs + 3, first + 2, adverbs);
    // The clause keeps the rows that give an object or a complement its
    // article from seeing the noun: it is the one in front of the reader
    // (Masquer les notifications qui apparaissent).
    int shift = 0;
    if (words[first - 1]->cls == 'N' && GbHas(noun, kAgrCase, kCaseBitGenitive)) {
      if (in_word* de = RuInsert(first, 'P', "de")) {
        SetGb(de, kAgrAspect, 1);
        shift = 1;
      }
    }
    if (std::strchr("VPN", words[first - 1 + shift]->cls) != nullptr)
      if (in_word* t = RuInsert(first + shift, 'T', "")) {
        Set(t, ru::kDefinite);
        ++shift;
      }
    RebuildSentence();
    changed = true;
    k = first + adverbs + 2 + shift;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::ThingsThatWork() {
  // A program, a server or a device that работает functions: Le programme
  // ne fonctionne pas, where a person travaille. The dictionaries do not
  // mark every person living, so the things are listed.
  for (int k = 2; k < word_count; ++k) {
    in_word* verb = words[k];
    if ((verb->cls != 'V' && verb->cls != 'G') || !LemmaIs(verb, "работать"_w1251)) continue;
    static constexpr const char* kThings[] = {
        "программа"_w1251, "приложение"_w1251, "сервер"_w1251,    "устройство"_w1251, "компьютер"_w1251,
        "система"_w1251,   "функция"_w1251,    "сеть"_w1251,      "принтер"_w1251,    "модуль"_w1251,
        "плагин"_w1251,    "служба"_w1251,     "сервис"_w1251,    "драйвер"_w1251,    "процесс"_w1251,
        "скрипт"_w1251,    "команда"_w1251,    "кнопка"_w1251,    "клавиатура"_w1251, "мышь"_w1251,
        "звук"_w1251,      "микрофон"_w1251,   "камера"_w1251,    "экземпляр"_w1251,  "соединение"_w1251,
        "подключение"_w1251, "интернет"_w1251, "расширение"_w1251, "браузер"_w1251,   "редактор"_w1251,
        "фильтр"_w1251,    "сценарий"_w1251,   "утилита"_w1251,   "демон"_w1251,      "компонент"_w1251,
        "эффект"_w1251,    "игра"_w1251,       "ссылка"_w1251,    "поиск"_w1251,      "клиент"_w1251,
        nullptr};
    int n = k - 1;
    while (n > 0 && words[n]->cls != 0 && std::strchr("KDST", words[n]->cls) != nullptr) --n;
    const in_word* subject = words[n];
    if (subject->cls != 'N' || subject->lemma == nullptr || !OneOfWords(subject->lemma, kThings)) continue;
    RuSetTranslation(verb, "fonctionner");
  }
}

void CRuFrParser::SubjectBeforeReflexive() {
  // A line that opens with a reflexive present and names its subject after
  // it (Загружается расширенный поиск, Создаётся структура файла) says
  // what is being done to that thing: French names the thing first and
  // says it in the passive (La recherche étendue est chargée), where the
  // verb first would leave it no subject (Est chargé recherche).
  if (word_count < 4 || static_cast<unsigned char>(words[1]->cls) != "З"_c1251 || Gb(words[1], kAgrTense) != 0)
    return;
  const std::string_view verb(words[1]->text);
  // Имеются is there are, not a passive.
  if (!verb.ends_with("ся"_w1251) || LemmaIs(words[1], "иметься"_w1251) || TextIs(words[1], "имеется"_w1251) ||
      TextIs(words[1], "имеются"_w1251))
    return;
  int to = 2;
  while (to < word_count && words[to]->cls != 0 &&
         (std::strchr("ANP#", words[to]->cls) != nullptr ||
          static_cast<unsigned char>(words[to]->cls) == zq::cls::kUnknownCapital))
    ++to;
  if (to == 2 || to >= word_count || std::strchr("*,;:", words[to]->cls) == nullptr) return;
  const in_word* head = nullptr;
  for (int j = 2; j < to && head == nullptr; ++j)
    if (words[j]->cls == 'N') head = words[j];
  if (head == nullptr || words[2]->cls == 'P' || Has(head, ru::kProperNoun) ||
      (Gb(head, kAgrCase) != 0 && !GbHas(head, kAgrCase, kCaseBitNominative)))
    return;
  RuMove(to, 1, 1);
  RebuildSentence();
}

void CRuFrParser::GoingOn() {
  // Идёт загрузка: an act that is going on is in progress, which French
  // says after the act's noun (Chargement en cours, Gravure du disque en
  // cours). The analysis may have put the noun first already.
  auto act = [](const in_word* w) {
    if (w->cls != 'N' || (Gb(w, kAgrCase) != 0 && !GbHas(w, kAgrCase, kCaseBitNominative))) return false;
    const char* own = w->lemma != nullptr && w->lemma[0] != '\0' ? w->lemma : w->text;
    const std::string_view ru(own);
    if (ru.ends_with("ние"_w1251) || ru.ends_with("ка"_w1251) || ru.ends_with("пись"_w1251) ||
        ru.ends_with("иск"_w1251))
      return true;
    char first[kTranBufSize];
    FirstTranslation(w, first);
    return ActionNoun(w, first);
  };
  // Выполняется, производится name an act the same way, and only an act
  // follows them (Выполняется передача: Transfert en cours).
  auto performed = [](const in_word* w) {
    return TextIs(w, "выполняется"_w1251) || TextIs(w, "производится"_w1251) ||
           TextIs(w, "осуществляется"_w1251);
  };
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* goes = words[k];
    const bool going = goes->cls == 'V' && (TextIs(goes, "идёт"_w1251) || TextIs(goes, "идет"_w1251));
    // Only before its act: a thing before it is being carried out (Команда
    // выполняется: La commande est en cours d'exécution).
    const bool done =
        k == 1 && (goes->cls == 'V' || static_cast<unsigned char>(goes->cls) == "З"_c1251) && performed(goes);
    if (!going && !done) continue;
    int from = 1, to = k;  // the noun group: before the verb, or after it
    if (k == 1) {
      from = 2;
      to = 2;
      while (to < word_count && words[to]->cls != 0 && std::strchr("TANP", words[to]->cls) != nullptr) ++to;
    }
    if (to >= word_count || std::strchr("*,;:", words[k == 1 ? to : k + 1]->cls) == nullptr) return;
    in_word* head = nullptr;
    for (int j = from; j < to; ++j) {
      if (words[j]->cls == 0 || std::strchr("TANP", words[j]->cls) == nullptr) return;
      if (head == nullptr && words[j]->cls == 'N') head = words[j];
    }
    if (head == nullptr || (!done && !act(head))) return;
    // A state of the program named as a label: bare (Copie des fichiers en
    // cours, patientez).
    Set(head, ru::kNoArticle);
    SetClass(goes, 'D');
    RuSetTranslation(goes, "en cours");
    goes->state = zq::kStateFixed;
    if (k == 1) RuMove(to, 1, 1);
    RebuildSentence();
    return;
  }
}

void CRuFrParser::MannerAfterParticiple() {
  // An adverb of manner before a short participle (успешно сохранён,
  // автоматически обновлено) follows it in French (enregistré avec succès,
  // mis à jour automatiquement); the participle keeps the short form's
  // class, before which the copula goes (Le fichier est enregistré avec
  // succès).
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* adverb = words[k];
    in_word* participle = words[k + 1];
    if (adverb->cls != 'D' || participle->cls != 'E' || participle->entry_cls != 'V' ||
        !GbSet(participle, kAgrShort) || !GbSet(participle, kAgrPassive))
      continue;
    char first[kTranBufSize];
    FirstTranslation(adverb, first);
    const std::string_view manner(first);
    // Adverbs of degree stay before it (entièrement annulée).
    static constexpr const char* kDegree[] = {"entièrement"_w1252, "complètement"_w1252, "partiellement",
                                              "totalement", nullptr};
    if ((!manner.ends_with("ment") && !manner.starts_with("avec ") && !manner.starts_with("sans ")) ||
        OneOfWords(first, kDegree))
      continue;
    // The copula rows read the short form by its class.
    if (k > 1 && words[k - 1]->cls == 'N') SetClass(participle, kShortCls);
    RuExchange(k, k + 1);
    RebuildSentence();
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::SameAs() {
  // тот же before a noun (с тем же именем, тот же пароль) is le même: the
  // lookup reads тем as тема and же as a noun of its own.
  static constexpr const char* kThat[] = {"тот"_w1251, "та"_w1251,  "то"_w1251,  "те"_w1251,   "того"_w1251, "той"_w1251,
                                          "тому"_w1251, "тем"_w1251, "том"_w1251, "ту"_w1251, "тех"_w1251,  "теми"_w1251};
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* that = words[k];
    if (!TextIs(words[k + 1], "же"_w1251)) continue;
    int noun = k + 2;
    while (noun < word_count && words[noun]->cls == 'A') ++noun;
    if (noun >= word_count || words[noun]->cls != 'N' || words[noun]->state < zq::kStateFound) continue;
    bool demonstrative = false;
    for (const char* form : kThat) demonstrative = demonstrative || TextIs(that, form);
    if (!demonstrative) continue;
    SetClass(that, 'A');
    SetEntry(that, 'A');
    RuSetTranslation(that, "même"_w1252);
    that->state = zq::kStateFixed;
    Set(that, ru::kDefinite);
    Set(words[noun], ru::kDefinite);
    // It is no determiner that would take the article's place (le même
    // mot de passe), and its own grammar was тема's or a pronoun's: it
    // agrees with its noun as an adjective does.
    release_word_block(that->lemma);
    that->lemma = word_block_dup("тот же"_w1251);
    for (const int slot : {kAgrNumber, kAgrCase, kAgrGender}) that->agr[slot] = words[noun]->agr[slot];
    SetClass(words[k + 1], kDeleted);
    changed = true;
    k = noun;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::ThisBeforeItsNoun() {
  // Это before a noun in the nominative is the noun's determiner when a
  // verb follows the noun: the sentence tells something of it (Это событие
  // было обновлено: Cet évènement a été mis à jour), where Это файл. says
  // what a thing is (C'est un fichier).
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* m = words[k];
    in_word* noun = words[k + 1];
    if (m == nullptr || noun == nullptr || m->cls != 'R' || !TextIs(m, "это"_w1251) || noun->cls != 'N' ||
        noun->state < zq::kStateFound || Gb(noun, kAgrNumber) == 1 ||
        (Gb(noun, kAgrCase) != 0 && !GbHas(noun, kAgrCase, kCaseBitNominative)) || Has(noun, ru::kProperNoun))
      continue;
    if (k > 1 && std::strchr(",CJ(", words[k - 1]->cls) == nullptr) continue;
    bool verb = false;
    for (int j = k + 2; j < word_count; ++j) {
      const in_word* w = words[j];
      if (w == nullptr || w->cls == ',' || w->cls == '*' || w->cls == ';' || w->cls == ':') break;
      if ((std::strchr("VEXY", w->cls) != nullptr && (Gb(w, kAgrPerson) != 0 || w->cls == 'E' || w->cls == 'X')) ||
          (w->cls == 'A' && GbSet(w, kAgrShort))) {
        verb = true;
        break;
      }
      if (w->cls != 'K' && w->cls != 'D') break;
    }
    if (!verb) continue;
    SetClass(m, 'O');
    SetEntry(m, 'A');
    RuSetTranslation(m, "ce");
    RebuildSentence();
  }
}

void CRuFrParser::NoneOf() {
  // A line that opens with нет and a noun in the genitive says there is no
  // such thing: aucun, with the noun in the singular (Нет подключенного
  // устройства: Aucun périphérique connecté; Нет новых сообщений: Aucun
  // nouveau message).
  if (word_count < 4) return;
  // A place may come first (В папке нет файлов): French names it after
  // the thing (Aucun fichier dans le dossier).
  int x = 1;
  if (words[1]->cls == 'P') {
    x = 2;
    while (x < word_count && words[x]->cls != 0 && std::strchr("TAN", words[x]->cls) != nullptr) ++x;
    if (x == 2 || words[x - 1]->cls != 'N') return;
  }
  in_word* neg = words[x];
  if (neg == nullptr || neg->cls != 'K' || !TextIs(neg, "нет"_w1251)) return;
  int k = x + 1;
  in_word* noun = nullptr;
  for (; k < word_count && words[k] != nullptr && words[k]->cls != 0 && std::strchr("AEN", words[k]->cls) != nullptr;
       ++k) {
    if (words[k]->cls != 'N') continue;
    noun = words[k];
    ++k;
    break;
  }
  if (noun == nullptr || noun->state < zq::kStateFound || !GbHas(noun, kAgrCase, kCaseBitGenitive) ||
      Has(noun, ru::kProperNoun))
    return;
  // The noun group runs to the end of the line, a complement in the
  // genitive at most.
  for (; k < word_count; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || w->cls == '*') break;
    if (w->cls == 0 || std::strchr("AENP", w->cls) == nullptr) return;
  }
  const int end = k;
  for (int j = x + 1; words[j] != noun; ++j) {
    SetGb(words[j], kAgrNumber, 0);
    // A participle before the noun is its attribute, and goes after it as
    // an adjective does (Aucun périphérique connecté).
    if (words[j]->cls == 'E') {
      SetClass(words[j], 'A');
      SetEntry(words[j], 'E');
    }
  }
  SetGb(noun, kAgrNumber, 0);
  // The lone données reads as the one piece that is missing: Aucune donnée.
  if (std::strcmp(TranslationOf(noun), "données"_w1252) == 0) RuSetTranslation(noun, "donnée"_w1252);
  Clear(noun, ru::kPlural);
  Set(noun, ru::kNoArticle);
  SetClass(neg, 'O');
  SetEntry(neg, 'A');
  RuSetTranslation(neg, "aucun");
  if (x > 1) RuMove(end, 1, x - 1);
  RebuildSentence();
}

// Whether an adjective's form is its comparative in -ее (быстрее, светлее
// of быстрый, светлый), which the lookup reads as the adjective itself. A
// soft adjective's neuter looks the same (синее), so only hard stems count,
// and the two common comparatives of other stems.
namespace {
bool SyntheticComparative(const in_word* w) {
  if (w == nullptr || w->cls != 'A') return false;
  if (TextIs(w, "лучше"_w1251) || TextIs(w, "хуже"_w1251)) return true;
  if (w->lemma == nullptr) return false;
  const std::string_view text(w->text), lemma(w->lemma);
  if (text.size() < 5 || lemma.size() < 4 || !(lemma.ends_with("ый"_w1251) || lemma.ends_with("ой"_w1251))) return false;
  const std::string_view stem = lemma.substr(0, lemma.size() - 2);
  if (text.size() != stem.size() + 2 || !(text.ends_with("ее"_w1251) || text.ends_with("ей"_w1251))) return false;
  for (std::size_t k = 0; k < stem.size(); ++k)
    if (toruansilower(static_cast<unsigned char>(text[k])) != toruansilower(static_cast<unsigned char>(stem[k])))
      return false;
  return true;
}
}  // namespace

void CRuFrParser::ComparativeForms() {
  // French makes the comparative with plus (быстрее: plus rapide, более
  // длинный пароль: un mot de passe plus long), but for the few words that
  // have one of their own (лучше: meilleur, mieux).
  static constexpr struct {
    const char* positive;
    const char* comparative;
  } kOwnComparatives[] = {{"bon", "meilleur"}, {"bien", "mieux"}, {"mauvais", "pire"}};
  static constexpr const char* kAlready[] = {"plus", "moins", "meilleur", "mieux", "pire", nullptr};
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || (w->cls != 'A' && w->cls != 'D') || w->state < zq::kStateFound) continue;
    const char* degree = nullptr;
    if (w->cls == 'D' && (TextIs(w, "более"_w1251) || TextIs(w, "менее"_w1251)) && words[k + 1]->cls == 'A' &&
        !SyntheticComparative(words[k + 1])) {
      degree = TextIs(w, "более"_w1251) ? "plus " : "moins ";
      SetClass(w, kDeleted);
      w = words[k + 1];
    } else if (SyntheticComparative(w)) {
      degree = "plus ";
    } else {
      continue;
    }
    char first[kTranBufSize];
    FirstTranslation(w, first);
    if (first[0] == '\0') continue;
    // The text may run on into an entry of another class (meilleurNmieux).
    first[1 + std::strcspn(first + 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")] = '\0';
    // How a thing is done is better with mieux: Il travaille mieux.
    if (TextIs(w, "лучше"_w1251) && words[k - 1]->cls == 'V') {
      RuSetTranslation(w, "mieux");
      changed = true;
      continue;
    }
    char* space = std::strchr(first, ' ');
    if (OneOfWords(first, kAlready) || (space != nullptr && (*space = '\0', OneOfWords(first, kAlready)))) continue;
    if (space != nullptr) *space = ' ';
    const char* own = nullptr;
    if (degree[0] == 'p')
      for (const auto& row : kOwnComparatives)
        if (std::strcmp(first, row.positive) == 0) own = row.comparative;
    char text[kTranBufSize];
    if (own != nullptr) {
      strncpy0(text, own, kTranBufMax);
    } else {
      strncpy0(text, degree, kTranBufMax);
      std::strncat(text, first, kTranBufMax - std::strlen(text));
    }
    RuSetTranslation(w, text);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::MissingThing() {
  // A label of a thing and отсутствует (the analysis has put the subject
  // first: Отсутствует профиль) is the message French writes with
  // manquant after its noun: Profil manquant; Отсутствуют значения,
  // Valeurs manquantes.
  if (sentence_mark != kLabelMark || word_count < 4) return;
  const int last = word_count - 2;
  in_word* verb = words[last];
  if (verb == nullptr || verb->cls != 'V' || !LemmaIs(verb, "отсутствовать"_w1251) || Gb(verb, kAgrTense) != 0 ||
      words[1]->cls != 'N' || (Gb(words[1], kAgrCase) != 0 && !GbHas(words[1], kAgrCase, kCaseBitNominative)))
    return;
  // The noun, its adjectives and its complement in the genitive (Nom de
  // fichier manquant).
  for (int k = 2; k < last; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || w->cls == 0 || std::strchr("ANP", w->cls) == nullptr ||
        (w->cls == 'P' && std::strcmp(TranslationOf(w), "de") != 0))
      return;
  }
  SetClass(verb, 'A');
  SetEntry(verb, 'E');
  RuSetTranslation(verb, "manquant");
  RebuildSentence();
}

void CRuFrParser::ThanAfterComparative() {
  // чем after a comparative and its comma is que (больше, чем папка: plus
  // que le dossier); the lookup knows чем only as the instrumental of что.
  auto comparative = [](const in_word* w) {
    if (w == nullptr || (w->cls != 'D' && w->cls != 'A')) return false;
    if (Has(w, ru::kComparative)) return true;
    const std::string_view t(w->text);
    if (TextIs(w, "тоже"_w1251) || TextIs(w, "также"_w1251) || TextIs(w, "уже"_w1251)) return false;
    return t.size() > 4 && (t.ends_with("ее"_w1251) || t.ends_with("ше"_w1251) || t.ends_with("же"_w1251));
  };
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* than = words[k];
    if (than == nullptr || !TextIs(than, "чем"_w1251)) continue;
    int j = k - 1;
    const bool comma = words[j]->cls == ',';
    if (comma) --j;
    in_word* found = nullptr;
    for (int back = 0; back < 3 && j - back >= 1; ++back)
      if (comparative(words[j - back])) {
        found = words[j - back];
        break;
      }
    if (found == nullptr) continue;
    SetClass(than, 'C');
    SetEntry(than, 'C');
    RuSetTranslation(than, "que");
    if (comma) SetClass(words[k - 1], kDeleted);
    RebuildSentence();
    SizePredicate(found);
  }
}

void CRuFrParser::SizePredicate(in_word* comparative) {
  // больше or меньше right after the noun group that opens a sentence
  // without a verb is its predicate, of size: Файл больше, чем папка, Le
  // fichier est plus grand que le dossier.
  if (comparative == nullptr || comparative->cls != 'D' ||
      !(TextIs(comparative, "больше"_w1251) || TextIs(comparative, "меньше"_w1251)))
    return;
  int at = 0;
  const in_word* subject = nullptr;
  for (int k = 1; k < word_count; ++k) {
    const in_word* w = words[k];
    if (w == comparative) at = k;
    if (w == nullptr || w->cls == 0 || std::strchr("VEXYUGg", w->cls) != nullptr) return;
    if (at == 0 && std::strchr("NAOTP", w->cls) == nullptr) return;
    if (at == 0 && subject == nullptr && w->cls == 'N') subject = w;
  }
  if (at < 2 || subject == nullptr || (Gb(subject, kAgrCase) != 0 && !GbHas(subject, kAgrCase, kCaseBitNominative)))
    return;
  SetClass(comparative, 'E');
  SetEntry(comparative, 'A');
  RuSetTranslation(comparative, TextIs(comparative, "больше"_w1251) ? "plus grand" : "plus petit");
  if (in_word* x = RuInsert(at, 'X', kEtre)) {
    SetGb(x, kAgrPerson, 3);
    SetGb(x, kAgrNumber, Gb(subject, kAgrNumber) == 1 ? 1 : 0);
  }
  RebuildSentence();
}

void CRuFrParser::AllTakesTheArticle() {
  // tout before a plural noun takes the article even where a heading
  // leaves its noun bare: Tous les fichiers, Afficher tous les formats.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* all = words[k];
    // An article before it already serves the group (it goes behind tout
    // later on).
    if (all == nullptr || !IsAll(all) || (all->cls != 'A' && all->cls != 'O') || GbZero(all, kAgrNumber) ||
        words[k - 1]->cls == 'T')
      continue;
    int n = k + 1;
    while (n < word_count && words[n] != nullptr && words[n]->cls == 'A') ++n;
    in_word* noun = n < word_count ? words[n] : nullptr;
    if (noun == nullptr || noun->cls != 'N' || Gb(noun, kAgrNumber) != 1 || Has(noun, ru::kProperNoun) ||
        words[k + 1]->cls == 'T')
      continue;
    // As a determiner it agrees with the noun: Toutes les images.
    SetClass(all, 'O');
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, ru::kDefinite);
    RebuildSentence();
  }
}

void CRuFrParser::CopulaBeforeItsAdverbs() {
  // The copula Russian leaves out comes in before the predicate, but
  // French puts the adverbs of the predicate after the verb: Файл слишком
  // большой, Le fichier est trop grand (was trop est grand); Сервер
  // временно недоступен, Le serveur est temporairement indisponible.
  bool changed = false;
  for (int k = 3; k + 1 < word_count; ++k) {
    in_word* x = words[k];
    // The Latin kind-name after its noun (les fichiers CSV) stands as an
    // adverb but belongs to the noun: the copula stays after it (Les
    // fichiers CSV sont supprimés).
    auto adverb = [this](int j) {
      const in_word* w = words[j];
      return w->cls == 'D' && !KindName(w);
    };
    if (x == nullptr || x->cls != 'X' || std::strcmp(TranslationOf(x), kEtre) != 0 || !adverb(k - 1)) continue;
    int d = k - 1;
    while (d > 1 && adverb(d - 1)) --d;
    if (d < 2 || words[d - 1] == nullptr || std::strchr("NRA", words[d - 1]->cls) == nullptr) continue;
    const in_word* next = words[k + 1];
    if (next == nullptr || (next->cls != 'A' && next->cls != 'E' && static_cast<unsigned char>(next->cls) != kShortCls))
      continue;
    RuMove(d, k, 1);
    RebuildSentence();
    changed = true;
  }
  (void)changed;
}

void CRuFrParser::AllAsTheObject() {
  // все or всё alone after a command is everything, tout, which goes before
  // an infinitive: Удалить все, Tout supprimer (was Supprimer tous);
  // Удалите всё., Supprimez tout.
  if (word_count < 4) return;
  const int last = word_count - 2;
  in_word* all = words[last];
  in_word* verb = words[last - 1];
  if (all == nullptr || verb == nullptr || !IsAll(all) || verb->cls != 'V' || !CommandLike(static_cast<short>(last - 1)))
    return;
  // всё равно is a phrase of its own (Всё равно закрыть?: Fermer quand même?).
  if (all->cls == 'D' && all->state == zq::kStateFixed) return;
  SetClass(all, 'D');
  RuSetTranslation(all, "tout");
  // After a negation's ne pas, right before the verb: Ne pas tout
  // supprimer.
  if (!GbHas(verb, kAgrFlags, kFlImperative)) RuMove(last - 1, last, 1);
  RebuildSentence();
}

void CRuFrParser::TerseStateLabel() {
  // A label that names a thing bare and the state it is in says it
  // without the copula, as a heading does: Файл удалён (Заблокирован),
  // Fichier supprimé (Verrouillé); Сообщение помечено для перемещения,
  // Message marqué pour le déplacement.
  if (sentence_mark != kLabelMark || word_count < 4) return;
  // The noun, its adjectives and its complement in the genitive (Niveau
  // d'arrière-plan trop haut).
  int k = 1;
  while (k < word_count && words[k] != nullptr && words[k]->cls != 0 &&
         (std::strchr("NA", words[k]->cls) != nullptr ||
          (k > 1 && words[k]->cls == 'P' && std::strcmp(TranslationOf(words[k]), "de") == 0)))
    ++k;
  // The noun is the subject: Пользователям предлагается is no state of
  // the users.
  if (k == 1 || words[1]->cls != 'N' || k + 1 >= word_count ||
      (Gb(words[1], kAgrCase) != 0 && !GbHas(words[1], kAgrCase, kCaseBitNominative)))
    return;
  in_word* x = words[k];
  // The adverbs of the state go with it (Niveau trop haut).
  int p = k + 1;
  while (p + 1 < word_count && words[p]->cls == 'D') ++p;
  in_word* part = words[p];
  if (x == nullptr || part == nullptr || x->cls != 'X' || std::strcmp(TranslationOf(x), kEtre) != 0 ||
      Gb(x, kAgrTense) != 0 || Has(x, ru::kNegation) ||
      !(part->cls == 'E' || (part->cls == 'A' && GbSet(part, kAgrShort))))
    return;
  // A present -ся verb tells what is going on, no state the thing is in:
  // Файл копируется is Le fichier est copié, never the heading Fichier
  // copié.
  if (const std::size_t n = std::strlen(part->text);
      part->entry_cls == 'V' && n > 3 &&
      (std::strcmp(part->text + n - 2, "ся"_w1251) == 0 || std::strcmp(part->text + n - 2, "сь"_w1251) == 0))
    return;
  SetClass(x, kDeleted);
  RebuildSentence();
}

void CRuFrParser::ArticleBeforeCommandObject() {
  // The rows of the object of a command end at its noun; one followed by a
  // complement in the genitive is as much the one in front of the reader:
  // Saisissez le nom du fichier.
  for (int k = 1; k + 3 < word_count; ++k) {
    in_word* v = words[k];
    in_word* n = words[k + 1];
    in_word* de = words[k + 2];
    if (v == nullptr || v->cls != 'V' || !GbHas(v, kAgrFlags, kFlImperative) || n == nullptr || n->cls != 'N' ||
        Has(n, ru::kNoArticle) || de == nullptr || de->cls != 'P' || std::strcmp(TranslationOf(de), "de") != 0)
      continue;
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, ru::kDefinite);
    RebuildSentence();
  }
}

bool CRuFrParser::RuFrPreCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* S1 = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* E1 = RuWordAt(e - 1);
  if (S1 == nullptr || E == nullptr) return true;
  in_word* Sw = S1;
  auto article = [this](int pos, ru::Bit kind) {
    if (in_word* t = RuInsert(pos, 'T', "")) Set(t, kind);
    return pos;
  };
  switch (table * 100 + row.action) {
    // rule 0 "A[VY]"
    case 102:
      if (Has(Sw, ru::kGovernsInfinitive) && GbZero(E, kAgrNumber) && GbZero(E, kAgrPerson) &&
          !Has(E, ru::kImperative)) {
        SetClass(Sw, kCyrA);
        SetTranMarker(Sw, 'b');
        Sw->paradigm = 0xFFFF;
        RuInsert(e, 'B', "de");
      }
      return true;
    // rule 4 "V<AO>N<AO>N"
    case 104: {
      const short k = RuFirstOfClass(s + 1, e, 'N');
      if (!Has(Sw, ru::kDativeObject)) return true;
      if (GbShare(Sw, RuWordAt(k), kAgrCase)) {
        RuInsert(k + 1, 't', "");
      } else if (GbShare(Sw, E, kAgrCase)) {
        RuInsert(k + 1, 'p', kDativePreposition);
      }
      return true;
    }
    // rule 5 "ENN<N>[*V]"
    case 107:
      for (int k = s + 1; k < e && k < word_count && !Is(RuWordAt(k), '*'); ++k) {
        in_word* w = RuWordAt(k);
        if ((Gb(w, kAgrNumber) == 0) == (Gb(Sw, kAgrNumber) == 0) &&
            (Gb(w, kAgrCase) == Gb(Sw, kAgrCase) || GbShare(w, Sw, kAgrCase))) {
          RuInsert(k, 't', "");
          break;
        }
      }
      return true;
    // rule 6 "B<AO>N"
    case 108:
    // rule 1 "[пЧ]<AOIH>N"
    case 112:
      if (GbShare(Sw, E, kAgrCase)) {
        SetClass(Sw, 'P');
        RebuildSentence();
      }
      return true;
    // rule 2 "п<w>P"
    case 113:
      if (MarkIs(Sw, 'w') && MarkIs(E, 'w')) {
        SetClass(Sw, 'P');
        RebuildSentence();
      }
      return true;
    // rule 7 "[IH]<AO>N"
    case 115:
      return DeFrPreCase(table, row, m);
    // rule 9 "AP"
    case 120:
      if (MarkIs(Sw, 'w') && MarkIs(E, 'w')) {
        SetGb(Sw, kAgrAspect, 2);
      } else if (!MarkIs(E, 'w') && Marker(E) == 0 && ru::PrepositionLetter(Sw) == ru::PrepositionLetter(E) &&
                 ru::PrepositionLetter(Sw) >= 0xE0 && ru::PrepositionLetter(Sw) <= 0xF4) {
        SetMark(E, 'P');
        const unsigned n = Get(Sw, ru::kPrepositionNumber);
        if (n == 9) {
          SetTranMarker(Sw, '9');
        } else {
          SetTranMarker(Sw, FirstDigit(n));
          SetTranMarker(E, FirstDigit(n));
          SetGb(Sw, kAgrAspect, 2);
        }
      }
      return true;
    // rule 10 "[EЗ]<AO>N"
    case 127:
      if (GbHas(E, kAgrCase, kCaseBitInstrumental)) {
        SettleBoth(E, 0);
        RuInsert(s + 1, 'P', "par");
      }
      return true;
    // rule 11 "V<A>N"
    case 129:
      if (!Has(E, ru::kIndefinite) && !Has(E, ru::kNoArticle)) {
        Set(E, ru::kHasArticle);
        Set(E, ru::kDefinite);
      }
      return true;
    // rule 12 "NЙ"
    case 131:
      return DeFrPreCase(table, row, m);
    // rule 13 "P<A>NC<A>N"
    case 135: {
      const short mpos = RuFirstOfClass(s + 1, e, 'N');
      in_word* M = RuWordAt(mpos);
      if (M == nullptr || !(SameGb(E, M, kAgrCase) || GbShare(E, Sw, kAgrCase))) return true;
      if (!Has(M, ru::kHasArticle) && Has(Sw, ru::kHasArticle)) {
        Set(M, ru::kHasArticle);
        Take(M, Sw, ru::kDefinite);
      }
      const short k = RuFirstOfClass(s + 2, e, 'C');
      Take(E, M, ru::kHasArticle);
      Take(E, M, ru::kNoArticle);
      Take(E, M, ru::kDefinite);
      SetClass(RuWordAt(k), '&');
      if (GbIs(E, kAgrNumber, 2) && GbHas(E, kAgrCase, kCaseBitGenitive)) SetGb(E, kAgrNumber, 0);
      const char* tran = TranOf(Sw);
      if (MarkIs(Sw, 'w') && isflex(tran, static_cast<short>(std::strlen(tran)), " de") != 0)
        SetGb(Sw, kAgrPassive, 100);
      if (Gb(Sw, kAgrPassive) == 100) {
        if (in_word* de = RuInsert(k + 1, 'P', "de")) {
          SetGb(de, kAgrAspect, 1);
          SetGb(de, kAgrPassive, 100);
        }
      }
      return true;
    }
    // rule 14 "NC<A>N"
    case 136:
      if (Gb(E, kAgrCase) == 0) {
        const short k = RuFirstOfClass(s + 1, e, 'C');
        Take(E, Sw, ru::kHasArticle);
        Take(E, Sw, ru::kNoArticle);
        Take(E, Sw, ru::kDefinite);
        SetClass(RuWordAt(k), '&');
      }
      return true;

    // rule 1 "UYDN"
    case 201:
      return DeFrPreCase(table, row, m);
    // rule 3 "R<KD>A<PD>*"
    case 205: {
      in_word* k = RuWordAt(RuFirstOfClass(s + 1, e, 'A'));
      if (Has(k, ru::kFlagO)) SetTranMarker(k, 'a');
      RuInsert(s + 1, 'X', kEtre);
      return true;
    }
    // rule 4 "*<C>N<D>A<P>*"
    case 206: {
      const short kp = RuFirstOfClass(s + 1, e, 'A');
      in_word* k = RuWordAt(kp);
      if (k == nullptr || EntryIs(k, kCyrPe) || MarkIs(k, 'w')) return true;
      in_word* n = RuWordAt(RuFirstOfClass(s + 1, e, 'N'));
      if (n != nullptr && n->head != nullptr && Is(n->head, 'N') && n->head->agr[kAgrNumber] == k->agr[kAgrNumber] &&
          Is(k, 'A')) {
        if (in_word* x = RuInsert(kp, 'X', kEtre)) SetGb(x, kAgrPerson, 3);
      }
      return true;
    }
    // rule 5 "[VGgE]V"
    case 208:
      if (Has(Sw, ru::kGovernsInfinitive) && GbZero(E, kAgrNumber) && GbZero(E, kAgrPerson)) {
        SetTranMarker(Sw, 'b');
        RuInsert(e, 'B', Has(Sw, ru::kFlagSmallP) ? kA : "de");
      }
      return true;
    // rule 6 "[N#?Q]V"
    case 209:
      if (GbZero(E, kAgrNumber) && GbZero(E, kAgrPerson) && !GbHas(E, kAgrFlags, kFlImperative)) {
        // Нечего + infinitive: nothing left to do, rien à and no article
        // (Нечего сохранять: Rien à enregistrer).
        const bool nothing = TextIs(Sw, "нечего"_w1251);
        RuInsert(e, 'B', nothing ? "à"_w1252 : "de");
        if (nothing) Set(Sw, ru::kNoArticle);
      }
      return true;
    // rule 7 "*[RS]N"
    case 215:
      if (in_word* x = RuInsert(e, 'X', kEtre)) TakePersonNumber(x, Sw);
      return true;
    // rule 8 "PyN"
    case 218:
      RuMove(s, s + 1, 2);
      return true;
    // rule 9 "P,N,<NW,>[j*]"
    case 220:
      return DeFrPreCase(table, row, m);

    // rule 0 "[EV]<D>N[*,;CJsDPN]"
    case 302:
      // The object of a command is the one in front of the reader: Save the
      // file, Speichern Sie die Datei, Fermez les fenêtres.
      if (CommandLike(s) && !Has(E1, ru::kNoArticle)) {
        const bool fresh = GbZero(E1, kAgrNumber) && (BringsNewObject(Sw) || (ChoosesOne(Sw) && !Is(E, 'P')));
        article(e - 1, fresh ? ru::kIndefinite : ru::kDefinite);
        return true;
      }
      if (GbZero(E1, kAgrNumber) && !Has(E1, ru::kNoArticle))
        article(e - 1, Has(E1, ru::kDefinite) && !SingularObjectIsNew(s, nullptr) ? ru::kDefinite
                                                                                   : ru::kIndefinite);
      else if (const int kind = PluralObjectArticle(s, static_cast<short>(e - 1)); kind != 0)
        article(e - 1, kind == 1 ? ru::kDefinite : ru::kIndefinite);
      return true;
    // rule 1 "[EV]<A>N[*,;CJsPN]"
    case 303:
      if (CommandLike(s) && !Has(E1, ru::kNoArticle)) {
        // A thing asked for by its degree is one of its kind: Utilisez un
        // mot de passe plus long.
        const std::string_view degree(TranOf(RuWordAt(s + 1)));
        const bool fresh = Gb(E1, kAgrNumber) == 0 && (NamesNewThing(RuWordAt(s + 1)) || BringsNewObject(Sw) ||
                                                       degree.starts_with("plus ") || degree.starts_with("moins "));
        article(s + 1, fresh ? ru::kIndefinite : ru::kDefinite);
        return true;
      }
      if (GbZero(E1, kAgrNumber) && !Has(E1, ru::kNoArticle))
        article(s + 1, (Has(E, ru::kDefinite) || LemmaIs(RuWordAt(s + 1), "тот же"_w1251) || KnownOne(RuWordAt(s + 1))) &&
                               !SingularObjectIsNew(s, RuWordAt(s + 1))
                           ? ru::kDefinite
                           : ru::kIndefinite);
      else if (const int kind = PluralObjectArticle(s, static_cast<short>(e - 1)); kind != 0)
        article(s + 1, kind == 1 ? ru::kDefinite : ru::kIndefinite);
      return true;
    // rule 2 "N<A>PN"
    case 310:
      if (ru::PrepositionLetter(E1) == kZhe && Has(Sw, sem::kCharacteristic) &&
          GbIs(E, kAgrCase, kCaseBitPrepositional))
        SetTranMarker(E1, 'd');
      return true;
    // rule 3 "R<V>O"
    case 319:
      if (Has(E, ru::kPossessive) && Has(E, sem::kFlagSmallD)) {
        E->agr[kAgrNumber] = Sw->agr[kAgrNumber];
        E->agr[kAgrPerson] = Sw->agr[kAgrPerson];
        E->agr[kAgrGender] = Sw->agr[kAgrGender];
        if (E->agr[kAgrGender] == 2) RuSetTranslation(E, kOwnPossessive);
      }
      return true;
    // rule 4 "ON"
    case 320:
      if (GbSet(Sw, kAgrNumber) && Has(Sw, ru::kFlagX)) {
        if (in_word* t = RuInsert(e, 'T', "")) {
          Set(t, ru::kDefinite);
          SetGb(t, kAgrAspect, 1);
        }
      }
      return true;
    // rule 5 "V"
    case 330:
      if (Gb(Sw, kAgrAspect) != 0 && Gb(Sw, kAgrTense) == 1) {
        SetClass(Sw, 'E');
        in_word* subject = PronounBefore([this](int k) { return RuWordAt(k); }, s);
        if (in_word* y = RuInsert(s, 'Y', "avoir")) {
          TakePersonNumber(y, subject != nullptr && Gb(subject, kAgrPerson) != 0 ? subject : Sw);
          // Kept for a verb that turns out to take être, whose participle
          // agrees with its subject (Elle est partie).
          SetGb(y, kAgrGender, Gb(Sw, kAgrGender));
        }
        // The participle after avoir does not take its subject's gender and
        // number (Vous avez enregistré, Elles ont fermé).
        SetGb(Sw, kAgrNumber, 0);
        SetGb(Sw, kAgrGender, 1);
        m.resume = static_cast<short>(s + 1);
      } else if (Gb(Sw, kAgrTense) == 0 && Gb(Sw, kAgrAspect) == 1 && Gb(Sw, kAgrPerson) != 0) {
        SetGb(Sw, kAgrTense, 2);
      }
      return true;
    // rule 6 "З"
    case 331: {
      SetClass(Sw, 'E');
      // The state a finished action left: the present of être (Le fichier
      // est ouvert).
      const bool plain = Sw->agr[kAgrAspect] == 0 || Sw->agr[kAgrTense] != 0 || StateParticiple(Sw);
      // After a negation the rule that gives a verb its subject's person
      // no longer sees the subject: the word before не gives it here (Le
      // serveur n'est pas disponible).
      const in_word* before = RuWordAt(s - 1);
      in_word* subject = before != nullptr && before->cls == 'K' && LemmaIs(before, "не"_w1251) ? RuWordAt(s - 2) : nullptr;
      if (subject != nullptr && subject->cls != 'N' && (subject->cls != 'R' || GbZero(subject, kAgrPerson)))
        subject = nullptr;
      if (in_word* x = RuInsert(s, plain ? 'X' : 'x', kEtre)) {
        TakePersonNumber(x, Sw);
        if (subject != nullptr) {
          TakePersonNumber(x, subject);
          if (subject->cls == 'N') SetGb(x, kAgrPerson, 3);
        }
        if (Sw->agr[kAgrAspect] == 0) x->agr[kAgrTense] = Sw->agr[kAgrTense];
        m.resume = static_cast<short>(s + 1);
      }
      if (Sw->agr[kAgrAspect] != 0) Sw->agr[kAgrShort] = 1;
      return true;
    }
    // rule 7 "[*:;)J]<A>N"
    case 338:
      if (GbIs(E, kAgrNumber, 2) && GbHas(E, kAgrCase, kCaseBitGenitive)) {
        SetGb(E, kAgrNumber, 1);
        Clear(E, ru::kSingular);
        Clear(E, ru::kPlural);
        SetGb(E, kAgrCase, 0);
      }
      return true;
    // rule 8 "[*;:PJC][AO]"
    case 339:
      if (Is(Sw, 'P') && Gb(Sw, kAgrAspect) != 0) return true;
      if (sentence_mark != 10 && (Has(E, ru::kDefinite) || Has(E, ru::kIndefinite))) {
        if (in_word* t = RuInsert(e, 'T', "")) {
          Take(t, E, ru::kDefinite);
          Take(t, E, ru::kIndefinite);
        }
      }
      return true;
    // rule 9 "[*:;)PJC]<A>N"
    case 340:
      // A heading names its subject bare: Erreur du système de fichiers,
      // Informations de débogage.
      // A label's complement in the genitive is bare as well: Nom
      // d'utilisateur, Erreur d'insertion.
      // An act that names the kind of a thing is bare in a sentence too
      // (Ouvrez le fichier de configuration, Une erreur de chargement),
      // unless the head is an act itself (l'installation de la mise à jour).
      if (Is(Sw, 'P') && std::strcmp(TranslationOf(Sw), "de") == 0 && s + 1 == e && GbZero(E, kAgrNumber) &&
          Is(RuWordAt(s - 1), 'N') && !Has(E, ru::kProperNoun) && ActionNoun(E, TranOf(E)) &&
          !ActionNoun(RuWordAt(s - 1), TranOf(RuWordAt(s - 1))))
        return true;
      if (!((Is(Sw, '*') || ((sentence_mark == kLabelMark || sentence_mark == ':') && Is(Sw, 'P') && std::strcmp(TranslationOf(Sw), "de") == 0 &&
                             !IsAll(RuWordAt(s + 1)) && !ActionNoun(RuWordAt(s - 1), TranOf(RuWordAt(s - 1))))) &&
            Heading()) &&
          !Has(E, ru::kNoArticle))
        // What an act makes is new to the reader: Création d'un nouveau
        // dossier.
        article(s + 1, Has(E, ru::kIndefinite) || (Is(Sw, 'P') && GbZero(E, kAgrNumber) &&
                                                   ActionNoun(RuWordAt(s - 1), TranOf(RuWordAt(s - 1))) &&
                                                   NamesNewThing(RuWordAt(s + 1)))
                           ? ru::kIndefinite
                           : ru::kDefinite);
      return true;
    // rule 10 "[*;D]<A>NP<TAO>N"
    case 341: {
      const short kp = RuFirstOfClass(s + 1, e, 'P');
      if (GbIs(RuWordAt(kp), kAgrAspect, 1) && !Has(RuWordAt(kp - 1), ru::kNoArticle) && !(Is(Sw, '*') && Heading()))
        article(s + 1, ru::kDefinite);
      return true;
    }
    // rule 11 "~[TOP]<A>N"
    case 342:
      if (!Has(E, ru::kNoArticle) && Has(E, ru::kProperNoun) && (Has(E, sem::kGeography) || Has(E, sem::kLanguage)))
        article(s + 1, ru::kDefinite);
      return true;
    // rule 12 "P<{}TAOdDIHiw-()>[N#]"
    case 345: {
      const auto other = tgt::PrepositionLetter(Sw);
      if (Has(E, sem::kTime) && Has(Sw, sem::kTime) && !MarkIs(Sw, 'w')) {
        SetTranMarker(Sw, 't');
        SetGb(Sw, kAgrTense, 1);
      } else if (Has(E, sem::kCondition) && Has(Sw, sem::kCondition)) {
        SetTranMarker(Sw, '1');
      } else if (((other == kI || other == kG) && (Has(E, sem::kMeasure) || Has(E, sem::kNumber))) ||
                 (other == kZ && Has(E, sem::kMeasure))) {
        SetTranMarker(Sw, kCyrEm);
      }
      return true;
    }
    // rule 13 "`стоит`<TAO>N"
    case 350:
      if (Has(E, sem::kPlace)) SetTranMarker(Sw, 'p');
      return true;
    // rule 14 "SV"
    case 353:
      if (Has(Sw, ru::kSubjectIt)) SetTranMarker(Sw, 'v');
      return true;
    // rule 15 "T<AN>L"
    case 360:
      Set(Sw, ru::kDefinite);
      return true;
    // rule 16 "DV"
    case 410:
      // Нельзя открыть файл: Impossible d'ouvrir le fichier, as the
      // message of a failure says it.
      if (LemmaIs(Sw, "нельзя"_w1251) && Is(E, 'V') && GbZero(E, kAgrPerson) &&
          !GbHas(E, kAgrFlags, kFlImperative)) {
        RuInsert(e, 'P', "de");
        return true;
      }
      // An adverb whose translation leads into the infinitive stays before
      // it: Невозможно изменить режим, Impossible de modifier le mode.
      if (Is(E, 'V') && GbZero(E, kAgrPerson) && !GbHas(E, kAgrFlags, kFlImperative)) {
        char first[kTranBufSize];
        FirstTranslation(Sw, first);
        const std::string_view adverb(first);
        if (adverb.ends_with(" de") || adverb.ends_with(" d'")) return true;
        // нужно, надо, можно stay before it for WorthDoing, как asks how
        // (Comment ouvrir le fichier ?).
        if (TextIs(Sw, "нужно"_w1251) || TextIs(Sw, "надо"_w1251) || TextIs(Sw, "необходимо"_w1251) ||
            TextIs(Sw, "можно"_w1251) || TextIs(Sw, "как"_w1251))
          return true;
        // A setting that says always leads with it, as French labels do:
        // Всегда показывать панель, Toujours afficher la barre.
        if (TextIs(Sw, "всегда"_w1251)) return true;
      }
      RuExchange(s, e);
      RebuildSentence();
      return true;
    default:
      return false;
  }
}

void CRuFrParser::EtreAuxiliary() {
  // The verbs of motion and change of state whose passé composé is made
  // with être.
  static constexpr const char* kEtreVerbs[] = {
      "aller", "venir", "arriver", "partir", "entrer", "sortir", "monter", "descendre", "naître"_w1252,
      "mourir", "rester", "tomber", "retourner", "devenir", "revenir", "rentrer", "parvenir", "survenir",
      "apparaître"_w1252, "disparaître"_w1252, nullptr};
  for (in_word* y = first_word(queue); y != nullptr; y = next_word(y)) {
    if (y->cls != 'Y' || std::strcmp(TranslationOf(y), "avoir") != 0) continue;
    in_word* e = next_word(y);
    while (e != nullptr && (e->cls == 'K' || e->cls == 'D')) e = next_word(e);
    if (e == nullptr || e->cls != 'E' || GbIs(e, kAgrPassive, 1) || e->prefix_tran[0] != '\0') continue;
    char first[kTranBufSize];
    FirstTranslation(e, first);
    if (!OneOfWords(first, kEtreVerbs)) continue;
    SetClass(y, 'X');
    SetTranslation(y, kEtre);
    SetGb(e, kAgrNumber, Gb(y, kAgrNumber));
    SetGb(e, kAgrGender, Gb(y, kAgrGender));
  }
}

short CRuFrParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  DemonstrativeDeterminers();
  // Файл был сохранён: Le fichier a été enregistré, the passé composé of
  // être (avoir été) before the participle.
  bool passive = false;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    in_word* p = PastPassiveParticiple(w);
    in_word* ete = p;
    // Past the adverbs between them as well: été goes before an adverb of
    // degree (Le fichier a été entièrement supprimé) and after one of time
    // (Le fichier a déjà été supprimé).
    if (p == nullptr && w->cls == 'X' && GbIs(w, kAgrTense, 1)) {
      in_word* d = next_word(w);
      while (d != nullptr && d->cls == 'D') d = next_word(d);
      if (d != nullptr && d != next_word(w) && GbIs(d, kAgrPassive, 1) && GbIs(d, kAgrShort, 1)) {
        p = d;
        char first[kTranBufSize];
        FirstTranslation(next_word(w), first);
        static constexpr const char* kTime[] = {"déjà"_w1252, "toujours", "jamais", "encore", "souvent", nullptr};
        ete = OneOfWords(first, kTime) ? p : next_word(w);
      }
    }
    if (p == nullptr) continue;
    SetClass(w, 'Y');
    SetTranslation(w, "avoir");
    SetGb(w, kAgrTense, 0);
    RuPrependPreText(ete, "été "_w1252);
    passive = true;
  }
  if (passive) RebuildSentence();
  EtreAuxiliary();
  NoneDone();
  TerseNegation();
  PresentAfterIf();
  ByWithoutArticle();
  DegreeWithItsAdjective();
  CoordinatedGenitives();
  NewPlaceIsAnyOne();
  IntoAFormat();
  AddTo();
  InAUnit();
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<zq::rufr::kPostTran1Rows>();
  if (!RuPhraseThenWordTables(
          zq::rufr::kPostTran1Rows, kIndex1, zq::rufr::kPostTran2Rows,
          [this](int table, const RuleRow& row, RuleMatch& m) { return RuFrPostCase(table, row, m); }))
    return rebuild;
  TraceStage("post-transfer words");
  RebuildSentence();
  word_count = GroupNouns(queue, words, cls_string);
  if (word_count > 0)
    RuRunWordTable(zq::rufr::kPostTran3Rows,
                   [this](const RuleRow& row, RuleMatch& m) { return RuFrPostCase(3, row, m); });
  Ungroup();
  RebuildSentence();
  DeterminerBeforeAdjectives();
  FromWithGenitive();
  InALanguage();
  HowOrAs();
  DashCopula();
  PleaseDo();
  SureToWant();
  WorthDoing();
  ClickOnScreenThings();
  GovernedPrepositions();
  InfinitiveAfterItsVerb();
  DativeObjects();
  RelativePronouns();
  ObjectPronouns();
  DeAfterQuantityAndNegation();
  PronominalVerbs();
  CestBeforeANoun();
  GenitiveAfterNet(words, word_count);
  NumberFromParticiple(words, word_count);
  if (PluralAfterFewNumbers(words, word_count)) RebuildSentence();
  DeBeforeACountedComplement();
  ThereIs();
  ImpossibleTo();
  FailedOnTheKnownOne();
  PronounSubjectPerson();
  SubjectOfAPast();
  NegatedInfinitives();
  NegationAdverbs();
  CopulaAfterAPrepositionalGroup();
  AllBeforeTheArticle();
  CopulaBeforeItsAdverbs();
  AllAsTheObject();
  TerseStateLabel();
  NameAfterADash();
  ClauseAfterComma();
  LowerDisplacedFirst();
  return rebuild;
}

void CRuFrParser::NameAfterADash() {
  // A dash that is no copula parts a name or a number from what follows
  // (Claws Mail - Просмотр сообщения, 0 — Отладка отключена,
  // Кирпич-амортизатор): what follows is named bare, as a heading's
  // subject is (Claws Mail - Aperçu du message, was - un Aperçu; 0 —
  // Débogage désactivé, was — un Débogage est désactivé).
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* t = words[k + 1];
    if (words[k]->cls != '^' || t->cls != 'T' || t->text[0] != '\0' || Has(t, ru::kDefinite) ||
        !Has(t, ru::kIndefinite) || words[k + 2]->cls != 'N')
      continue;
    // The subject of a clause after the dash is the one the reader knows
    // (La demande a échoué - le client n'a pas lancé identd).
    bool clause = false;
    for (int j = k + 3; j < word_count && words[j]->cls != ',' && words[j]->cls != '*' && !clause; ++j)
      clause = (words[j]->cls == 'V' || words[j]->cls == 'Y') && Gb(words[j], kAgrPerson) != 0;
    if (clause) {
      Clear(t, ru::kIndefinite);
      Set(t, ru::kDefinite);
      continue;
    }
    SetClass(t, kDeleted);
    changed = true;
    // The state of a label's thing goes without the copula there, as it
    // does where the thing opens the label.
    in_word* x = k + 3 < word_count ? words[k + 3] : nullptr;
    const in_word* part = k + 4 < word_count ? words[k + 4] : nullptr;
    if (sentence_mark == kLabelMark && x != nullptr && part != nullptr && x->cls == 'X' && x->text[0] == '\0' &&
        std::strcmp(TranslationOf(x), kEtre) == 0 && Gb(x, kAgrTense) == 0 &&
        (part->cls == 'E' || (part->cls == 'A' && GbSet(part, kAgrShort))) && k + 5 == word_count - 1)
      SetClass(x, kDeleted);
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::InALanguage() {
  // на is sur for a surface, but a text is en a language (на французском
  // языке: en français; Перевести на французский: Traduire en français),
  // bare, without язык.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    if (p->cls != 'P' || !TextIs(p, "на"_w1251)) continue;
    int n = k + 1;
    while (n < word_count - 1 && words[n]->cls == 'T') ++n;
    in_word* w = words[n];
    char first[kTranBufSize];
    FirstTranslation(w, first);
    // язык stands before its adjective by now (la langue russe).
    const bool language = w->cls == 'N' && LemmaIs(w, "язык"_w1251) && n + 1 < word_count;
    if (language) {
      w = words[n + 1];
      FirstTranslation(w, first);
    }
    // A language is an adjective of a people whose entry is a noun as
    // well (русский: russeNrusse), with язык or nothing beside it.
    if (w->cls != 'A' || first[0] == '\0') continue;
    const char* noun = std::strchr(first + 1, 'N');
    if (noun == nullptr || std::strncmp(noun + 1, first, static_cast<std::size_t>(noun - first)) != 0) continue;
    const int last = language ? n + 1 : n;
    const in_word* next = last + 1 < word_count ? words[last + 1] : nullptr;
    if (next != nullptr && (next->cls == 'N' || (next->cls == 'A' && !GbSet(next, kAgrShort)))) continue;
    RuSetTranslation(p, "en");
    for (int t = k + 1; t < last; ++t) SetClass(words[t], kDeleted);
    RebuildSentence();
  }
}

void CRuFrParser::FromWithGenitive() {
  // с with the genitive is from, not with: Удалить с сервера, Supprimer du
  // serveur; Скопировать с диска, Copier depuis le disque reads as well.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    if (p->cls != 'P' || (!TextIs(p, "с"_w1251) && !TextIs(p, "со"_w1251))) continue;
    int n = k + 1;
    while (n < word_count - 1 && words[n]->cls != 0 && std::strchr("TAO", words[n]->cls) != nullptr) ++n;
    const in_word* noun = words[n];
    if (noun->cls != 'N' || noun->state < zq::kStateFound) continue;
    // The analysis gives с the instrumental; the noun's ending tells the
    // case it is in: every instrumental ends so, no genitive does.
    static constexpr const char* kInstrumental[] = {"ом"_w1251, "ем"_w1251, "ём"_w1251, "ой"_w1251, "ей"_w1251,
                                                     "ою"_w1251, "ею"_w1251, "ью"_w1251, "ами"_w1251, "ями"_w1251, "ыми"_w1251, "ими"_w1251,
                                                     "ием"_w1251};
    const std::string_view text(noun->text);
    bool instrumental = false;
    for (const char* ending : kInstrumental) instrumental = instrumental || text.ends_with(ending);
    if (instrumental || text.size() < 3) continue;
    RuSetTranslation(p, "de");
  }
}

void CRuFrParser::HowOrAs() {
  // как is comme before what something is taken as (Copier comme texte,
  // Enregistrer comme HTML), and comment where it asks how: opening a
  // question (Как открыть файл? Comment ouvrir le fichier ?) or a clause
  // after a comma with its verb or subject (Я не знаю, как это работает:
  // je ne sais pas comment cela fonctionne).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* how = words[k];
    if (how->cls != 'D' || !TextIs(how, "как"_w1251)) continue;
    const in_word* next = words[k + 1];
    const bool clause = next->cls == 'R' || (next->cls == 'V' && Gb(next, kAgrPerson) == 0 &&
                                             !GbHas(next, kAgrFlags, kFlImperative));
    const bool asks = (k == 1 && sentence_mark == '?') || (words[k - 1]->cls == ',' && clause);
    // Saving as, with the name left to the dialog that follows, is sous
    // (Сохранить файл как...: Enregistrer le fichier sous...), the object
    // with its article.
    if (!asks && (next->cls == '*' || next->cls == ':')) {
      static constexpr const char* kSave[] = {"сохранить"_w1251, "сохранять"_w1251, "экспортировать"_w1251,
                                              "записать"_w1251, nullptr};
      int v = k - 1;
      while (v > 0 && words[v]->cls != 0 && std::strchr("TAN", words[v]->cls) != nullptr) --v;
      if (v > 0 && words[v]->cls == 'V' && words[v]->lemma != nullptr && OneOfWords(words[v]->lemma, kSave)) {
        RuSetTranslation(how, "sous");
        how->state = zq::kStateFixed;
        const in_word* object = nullptr;
        for (int j = v + 1; j < k && object == nullptr; ++j)
          if (words[j]->cls == 'N') object = words[j];
        if (v + 1 < k && words[v + 1]->cls != 'T' && object != nullptr && !Has(object, ru::kNoArticle) &&
            !Has(object, ru::kProperNoun))
          if (in_word* t = RuInsert(v + 1, 'T', "")) {
            Set(t, ru::kDefinite);
            RebuildSentence();
            ++k;
          }
        continue;
      }
    }
    if (!asks) {
      // What follows comme is named bare: Copier comme texte.
      if (words[k + 1]->cls == 'T' && words[k + 1]->text[0] == '\0') {
        Clear(words[k + 1], ru::kDefinite);
        Clear(words[k + 1], ru::kIndefinite);
      }
      continue;
    }
    RuSetTranslation(how, "comment");
    how->state = zq::kStateFixed;
    if (words[k - 1]->cls != ',') continue;
    // An indirect question takes no comma, and one knows it with savoir:
    // Je ne sais pas comment ouvrir le fichier.
    SetClass(words[k - 1], kDeleted);
    int v = k - 2;
    while (v > 0 && words[v]->cls == 'D') --v;
    if (v > 0 && words[v]->cls == 'V' && LemmaIs(words[v], "знать"_w1251)) RuSetTranslation(words[v], "savoir");
    RebuildSentence();
    --k;
  }
}

void CRuFrParser::DeterminerBeforeAdjectives() {
  // A possessive or demonstrative before adjectives and their noun (свой
  // основной пароль) is the determiner, and the adjectives French puts
  // after the noun go there: votre mot de passe principal.
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* d = words[k];
    if (d->cls != 'A' || !IsPossessiveOrDemonstrative(d) || words[k + 1]->cls != 'A') continue;
    int n = k + 1;
    while (n < word_count - 1 && words[n]->cls == 'A') ++n;
    if (words[n]->cls != 'N') continue;
    SetClass(d, 'O');
    for (int j = n - 1; j > k; --j) {
      in_word* a = words[j];
      if (Has(a, ru::kFlagBefore) || GoesBeforeNoun(TranslationOf(a)) || IsPossessiveOrDemonstrative(a)) continue;
      // Behind the noun, the first adjective nearest to it.
      RuMove(n + 1, j, 1);
      --n;
    }
    RebuildSentence();
    k = n;
  }
  // A term of several words (имя пользователя: nom d'utilisateur, база
  // данных) escapes the word table that puts adjectives after their noun:
  // Nom d'utilisateur incorrect, la base de données distante. So does one
  // of several Russian words for one French (учётные записи: Comptes
  // existants, was Existants comptes).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    const in_word* n = words[k + 1];
    if (a->cls != 'A' || n->cls != 'N' || n->mark != 'w' ||
        (std::strchr(TranslationOf(n), ' ') == nullptr && std::strchr(n->text, ' ') == nullptr) ||
        Has(a, ru::kFlagBefore) || GoesBeforeNoun(TranslationOf(a)) || IsPossessiveOrDemonstrative(a) || IsAll(a))
      continue;
    RuExchange(k, k + 1);
    RebuildSentence();
    ++k;
  }
}

void CRuFrParser::DashCopula() {
  // A statement of two noun groups joined by a dash says what the first
  // is, with the copula Russian leaves out (Москва — столица России:
  // Moscou est la capitale de la Russie); это after the dash is the
  // copula's too (Файл — это документ: Le fichier est un document). A
  // label's dash joins the names of a menu path and stays.
  if (sentence_mark != '.' || word_count < 5) return;
  auto nounGroup = [this](int from, int to) {
    bool noun = false;
    for (int k = from; k < to; ++k) {
      const in_word* w = words[k];
      // A participle that became an adjective (introuvable) says what
      // happened to the noun: the dash stays (Erreur — fichier introuvable).
      if (w == nullptr || w->cls == 0 || std::strchr("TAONPQ", w->cls) == nullptr ||
          (w->cls == 'A' && w->entry_cls != 'A'))
        return false;
      noun = noun || w->cls == 'N';
    }
    return noun;
  };
  int dash = 1;
  while (dash < word_count - 1 && words[dash]->cls != '^') ++dash;
  if (dash >= word_count - 2 || !nounGroup(1, dash)) return;
  int from = dash + 1;
  if (words[from]->cls == 'R' && TextIs(words[from], "это"_w1251)) ++from;
  int end = from;
  while (end < word_count - 1 && words[end]->cls != ',') ++end;
  if (!nounGroup(from, end)) return;
  const in_word* subject = nullptr;
  for (int k = 1; k < dash && subject == nullptr; ++k)
    if (words[k]->cls == 'N') subject = words[k];
  // Ошибка — ..., Внимание — ...: the dash of a message's heading.
  if (subject->lemma != nullptr && OneOfWords(subject->lemma, kMessageNouns)) return;
  // The one thing a complement names makes its noun the one of its kind:
  // la capitale de la Russie.
  for (int k = from; k + 2 < end; ++k) {
    if (words[k]->cls != 'T' || words[k + 1]->cls != 'N' || words[k + 2]->cls != 'P' ||
        std::strcmp(TranslationOf(words[k + 2]), "de") != 0)
      continue;
    const int n = k + 3 < end && words[k + 3]->cls == 'T' ? k + 4 : k + 3;
    if (n < end && words[n]->cls == 'N' &&
        (Has(words[n], ru::kProperNoun) || IsRussianCapital(static_cast<unsigned char>(words[n]->text[0])))) {
      Set(words[k], ru::kDefinite);
      Clear(words[k], ru::kIndefinite);
    }
    break;
  }
  // The predicate's noun without a determiner is one of its kind (Le
  // fichier est un document).
  if (words[from]->cls == 'N' && !Has(words[from], ru::kNoArticle) && !Has(words[from], ru::kProperNoun))
    if (in_word* t = RuInsert(from, 'T', "")) Set(t, ru::kIndefinite);
  for (int k = dash + 1; k < from; ++k) SetClass(words[k], kDeleted);
  SetClass(words[dash], kDeleted);
  if (in_word* x = RuInsert(dash, 'X', kEtre)) {
    SetGb(x, kAgrPerson, 3);
    SetGb(x, kAgrNumber, Gb(subject, kAgrNumber) == 1 ? 1 : 0);
  }
  // A subject that was taken for a heading's (Файлы — ...) is the one the
  // statement speaks of: Les fichiers sont des documents.
  if (words[1] == subject && !Has(subject, ru::kNoArticle) && !Has(subject, ru::kProperNoun))
    if (in_word* t = RuInsert(1, 'T', "")) Set(t, ru::kDefinite);
  RebuildSentence();
}

void CRuFrParser::PleaseDo() {
  // Пожалуйста, перезапустите компьютер: French messages ask with veuillez
  // and the infinitive, no comma between (Veuillez redémarrer
  // l'ordinateur), and so do the commands joined to the first (Veuillez
  // connecter ou activer la tablette).
  int k = 1;
  while (k < word_count - 1 && !(words[k]->cls == 'D' && TextIs(words[k], "пожалуйста"_w1251))) ++k;
  if (k >= word_count - 1) return;
  int v = k + 1;
  if (v < word_count - 1 && words[v]->cls == ',') ++v;
  const int verb = v < word_count - 1 && words[v]->cls == 'K' && TextIs(words[v], "не"_w1251) ? v + 1 : v;
  if ((k > 1 && words[k - 1]->cls != ',') || verb >= word_count - 1 || words[verb]->cls != 'V' ||
      !GbHas(words[verb], kAgrFlags, kFlImperative)) {
    // Elsewhere (Закройте, пожалуйста, окно) it is the polite formula.
    RuSetTranslation(words[k], "s'il vous plaît"_w1252);
    words[k]->state = zq::kStateFixed;
    return;
  }
  if (words[k + 1]->cls == ',') SetClass(words[k + 1], kDeleted);
  RuSetTranslation(words[k], "veuillez");
  words[k]->state = zq::kStateFixed;
  for (; v < word_count - 1; ++v) {
    in_word* w = words[v];
    if (w->cls == 'V' && GbHas(w, kAgrFlags, kFlImperative)) {
      SetGb(w, kAgrFlags, static_cast<unsigned char>(Gb(w, kAgrFlags) & ~kFlImperative));
      SetGb(w, kAgrPerson, 0);
      SetGb(w, kAgrNumber, 0);
    } else if (w->cls == '*' || w->cls == ';' || w->cls == ':' || (w->cls == 'C' && !TextIs(w, "и"_w1251) && !TextIs(w, "или"_w1251))) {
      break;
    }
  }
  RebuildSentence();
}

void CRuFrParser::SureToWant() {
  // A question whether the reader wants an action is said as French
  // messages ask it: Вы уверены, что хотите удалить файл?, Вы действительно
  // хотите ...?, Хотите ...? and Действительно удалить ...? are Voulez-vous
  // (vraiment) supprimer le fichier ?
  // Вы уверены? alone is Êtes-vous sûr ?, not the passive of уверить
  // (garantir).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if ((w->cls != 'E' && w->cls != 'A') ||
        !(TextIs(w, "уверен"_w1251) || TextIs(w, "уверена"_w1251) || TextIs(w, "уверены"_w1251)))
      continue;
    if (sentence_mark == '?' && word_count == 4 + (words[1]->cls == 'X' || words[2]->cls == 'X' ? 1 : 0) &&
        (TextIs(words[1], "вы"_w1251) || TextIs(words[1], "ты"_w1251))) {
      const bool polite = TextIs(words[1], "вы"_w1251);
      for (int j = 1; j < word_count - 1; ++j)
        if (words[j] != w) SetClass(words[j], kDeleted);
      SetClass(w, 'D');
      RuSetTranslation(w, polite ? "êtes-vous sûr"_w1252 : "es-tu sûr"_w1252);
      w->state = zq::kStateFixed;
      RebuildSentence();
      return;
    }
  }
  if (sentence_mark != '?' || word_count < 4) return;
  // The analysis may have given an infinitive after это that pronoun's
  // person: its ending tells it.
  auto infinitive = [](const in_word* w) {
    const std::string_view text(w->text);
    return w->cls == 'V' && !GbHas(w, kAgrFlags, kFlImperative) &&
           (Gb(w, kAgrPerson) == 0 || text.ends_with("ть"_w1251) || text.ends_with("ти"_w1251) ||
            text.ends_with("чь"_w1251));
  };
  int k = 1;
  bool plural = true;
  // The empty subject the analysis gave a verb that opens the sentence.
  if (words[k]->cls == 'R' && words[k]->text[0] == '\0') ++k;
  if (TextIs(words[k], "вы"_w1251) || TextIs(words[k], "ты"_w1251)) {
    plural = TextIs(words[k], "вы"_w1251);
    ++k;
  }
  bool really = false;
  // The copula the analysis put before a short form has no text.
  const int sure = words[k]->cls == 'X' && words[k]->text[0] == '\0' ? k + 1 : k;
  if (k > 1 && (TextIs(words[sure], "уверены"_w1251) || TextIs(words[sure], "уверен"_w1251) ||
                TextIs(words[sure], "уверена"_w1251))) {
    k = sure + 1;
    if (words[k]->cls == ',') ++k;
    if (!TextIs(words[k], "что"_w1251)) return;
    ++k;
    really = true;
  } else if (TextIs(words[k], "действительно"_w1251) || TextIs(words[k], "точно"_w1251)) {
    ++k;
    really = true;
  }
  in_word* want = words[k];
  const bool wants = TextIs(want, plural ? "хотите"_w1251 : "хочешь"_w1251);
  // Действительно удалить файлы? asks without the verb of wanting.
  if (!wants && !(really && k == 2 && infinitive(want))) return;
  if (k + 2 >= word_count) return;
  // это before the infinitive is its object: faire cela.
  if (wants && TextIs(words[k + 1], "это"_w1251) && infinitive(words[k + 2])) {
    SetGb(words[k + 2], kAgrPerson, 0);
    SetGb(words[k + 2], kAgrNumber, 0);
    RuSetTranslation(words[k + 1], "cela");
    words[k + 1]->state = zq::kStateFixed;
    RuMove(k + 3, k + 1, 1);
    RebuildSentence();
  }
  if (wants && !infinitive(words[k + 1])) return;
  const char* asked = plural ? (really ? "voulez-vous vraiment" : "voulez-vous")
                             : (really ? "veux-tu vraiment" : "veux-tu");
  if (wants) {
    for (int j = 1; j < k; ++j) SetClass(words[j], kDeleted);
    SetClass(want, 'D');
    RuSetTranslation(want, asked);
    want->state = zq::kStateFixed;
  } else {
    in_word* adverb = words[1];
    SetClass(adverb, 'D');
    RuSetTranslation(adverb, asked);
    adverb->state = zq::kStateFixed;
  }
  RebuildSentence();
}

void CRuFrParser::WorthDoing() {
  // A word that says an action is worth doing, needed or possible takes
  // its infinitive after an impersonal il: стоит is no price there (Стоит
  // попробовать: Il vaut la peine d'essayer), нужно, надо, необходимо are
  // il faut (Нужно сохранить файл: Il faut enregistrer le fichier); можно
  // tells the reader what they can do, as help texts say it (Файл можно
  // удалить: Vous pouvez supprimer le fichier, not Il est possible de).
  // Negated, the first two are il ne faut pas. For the
  // person in the dative they are devoir, стоит in its conditional (Вам
  // стоит перезапустить компьютер: Vous devriez redémarrer l'ordinateur;
  // Вам нужно сохранить файл: Vous devez enregistrer le fichier), and
  // можно pouvoir.
  enum Kind { kWorth, kMust, kMay, kNone };
  struct Said {
    const char* yes;
    const char* no;  // null: the negation stays the analysis'
    bool de;         // de before the infinitive
  };
  static constexpr Said kImpersonal[] = {
      {"il vaut la peine", "il ne faut pas", true},
      {"il faut", "il ne faut pas", false},
      {"vous pouvez", nullptr, false}};
  struct Forms {
    const char* yes;
    const char* no;
  };
  static constexpr struct {
    const char* russian;
    Forms said[3];
  } kPersons[] = {
      {"мне"_w1251, {{"je devrais", "je ne devrais pas"}, {"je dois", "je ne dois pas"}, {"je peux", "je ne peux pas"}}},
      {"тебе"_w1251, {{"tu devrais", "tu ne devrais pas"}, {"tu dois", "tu ne dois pas"}, {"tu peux", "tu ne peux pas"}}},
      {"ему"_w1251, {{"il devrait", "il ne devrait pas"}, {"il doit", "il ne doit pas"}, {"il peut", "il ne peut pas"}}},
      {"ей"_w1251,
       {{"elle devrait", "elle ne devrait pas"}, {"elle doit", "elle ne doit pas"}, {"elle peut", "elle ne peut pas"}}},
      {"нам"_w1251,
       {{"nous devrions", "nous ne devrions pas"}, {"nous devons", "nous ne devons pas"}, {"nous pouvons", "nous ne pouvons pas"}}},
      {"вам"_w1251,
       {{"vous devriez", "vous ne devriez pas"}, {"vous devez", "vous ne devez pas"}, {"vous pouvez", "vous ne pouvez pas"}}},
      {"им"_w1251,
       {{"ils devraient", "ils ne devraient pas"}, {"ils doivent", "ils ne doivent pas"}, {"ils peuvent", "ils ne peuvent pas"}}}};
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    const in_word* inf = words[k + 1];
    // стоит, стоят before a place is стоять: the thing is there (Красный
    // дом стоит на улице: La maison rouge est dans la rue).
    if (v->cls == 'V' && (LemmaIs(v, "стоить"_w1251) || LemmaIs(v, "стоять"_w1251)) && Gb(v, kAgrTense) == 0 &&
        inf->cls == 'P' &&
        (TextIs(inf, "на"_w1251) || TextIs(inf, "в"_w1251) || TextIs(inf, "во"_w1251) || TextIs(inf, "у"_w1251) ||
         TextIs(inf, "под"_w1251) || TextIs(inf, "за"_w1251) || TextIs(inf, "перед"_w1251) ||
         TextIs(inf, "возле"_w1251) || TextIs(inf, "около"_w1251))) {
      SetClass(v, 'X');
      RuSetTranslation(v, kEtre);
      // на улице: in the street, dans la rue.
      int n = k + 2;
      while (n < word_count - 1 && words[n]->cls != 0 && std::strchr("TAO", words[n]->cls) != nullptr) ++n;
      if (TextIs(inf, "на"_w1251) && words[n]->cls == 'N' && LemmaIs(words[n], "улица"_w1251))
        RuSetTranslation(words[k + 1], "dans");
      continue;
    }
    auto infinitive = [](const in_word* w) {
      return w->cls == 'V' && Gb(w, kAgrPerson) == 0 && !GbHas(w, kAgrFlags, kFlImperative);
    };
    // The infinitive and its object may come first (Перемещать контур можно
    // с помощью клавиши Alt): the predicate goes before them, where French
    // says it (Il est possible de déplacer le contour à l'aide de la touche
    // Alt).
    if (!infinitive(inf) && (v->cls == 'A' || v->cls == 'D') &&
        (TextIs(v, "нужно"_w1251) || TextIs(v, "надо"_w1251) || TextIs(v, "необходимо"_w1251) ||
         TextIs(v, "можно"_w1251))) {
      int f = k - 1;
      while (f > 1 && words[f]->cls != 0 && std::strchr("TAONPD", words[f]->cls) != nullptr) --f;
      if (f >= 1 && f < k - 1 && infinitive(words[f]) && std::strchr("*,;:", words[f - 1]->cls) != nullptr) {
        RuMove(f, k, 1);
        RebuildSentence();
        k = f - 1;
      }
      continue;
    }
    if (!infinitive(inf)) continue;
    Kind kind = kNone;
    if (v->cls == 'V' && LemmaIs(v, "стоить"_w1251) && Gb(v, kAgrPerson) == 3 && Gb(v, kAgrNumber) == 0 &&
        Gb(v, kAgrTense) == 0)
      kind = kWorth;
    else if ((v->cls == 'A' || v->cls == 'D') &&
             (TextIs(v, "нужно"_w1251) || TextIs(v, "надо"_w1251) || TextIs(v, "необходимо"_w1251)))
      kind = kMust;
    else if ((v->cls == 'A' || v->cls == 'D') && TextIs(v, "можно"_w1251))
      kind = kMay;
    if (kind == kNone) continue;
    int first = k;
    const bool negated = words[first - 1]->cls == 'K' && TextIs(words[first - 1], "не"_w1251);
    if (negated) --first;
    const auto* person = std::find_if(std::begin(kPersons), std::end(kPersons),
                                      [&](const auto& p) { return TextIs(words[first - 1], p.russian); });
    const Said said = person != std::end(kPersons) ? Said{person->said[kind].yes, person->said[kind].no, false}
                                                   : kImpersonal[kind];
    if (negated && said.no == nullptr) continue;
    if (person != std::end(kPersons)) {
      --first;
    } else if (words[first - 1]->cls == 'R' && words[first - 1]->text[0] == '\0') {
      // The empty subject the analysis gave the verb.
      --first;
    }
    const bool de = said.de && !negated && person == std::end(kPersons);
    for (int j = first; j < k; ++j) SetClass(words[j], kDeleted);
    SetClass(v, 'D');
    RuSetTranslation(v, negated ? said.no : said.yes);
    v->state = zq::kStateFixed;
    // The infinitive's object pronoun before the predicate (его стоит
    // удалить) goes behind the infinitive, whence it takes its place before
    // it (il vaut la peine de le supprimer).
    const in_word* before = words[first - 1];
    const bool object = before->cls != 0 && std::strchr("NAMRO", before->cls) != nullptr &&
                        (TextIs(before, "его"_w1251) || TextIs(before, "её"_w1251) || TextIs(before, "ее"_w1251) ||
                         TextIs(before, "их"_w1251));
    // So does a noun group that opens the clause: it is the infinitive's
    // object (Файл стоит удалить: Il vaut la peine de supprimer le fichier).
    int group = first - 1;
    bool noun = false;
    while (group > 0 && words[group]->cls != 0 && std::strchr("TAON", words[group]->cls) != nullptr) {
      const in_word* w = words[group];
      noun = noun || (w->cls == 'N' && (Gb(w, kAgrCase) == 0 || GbHas(w, kAgrCase, kCaseBitAccusative)));
      --group;
    }
    const int moved = object ? 1 : noun && std::strchr("*,;:", words[group]->cls) != nullptr ? first - 1 - group : 0;
    if (de) RuInsert(k + 1, 'P', "de");
    if (moved > 0) RuMove(de ? k + 3 : k + 2, first - moved, moved);
    RebuildSentence();
  }
}

void CRuFrParser::NegatedInfinitives() {
  // An infinitive is negated with both words in front of it (Ne pas
  // enregistrer les modifications, pour ne pas perdre le fichier).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* ne = words[k];
    const in_word* v = words[k + 1];
    if (ne->cls != 'K' || std::strcmp(TranslationOf(ne), "ne") != 0 || v->cls != 'V' || Gb(v, kAgrPerson) != 0 ||
        GbHas(v, kAgrFlags, kFlImperative) || v->entry_cls != 'V')
      continue;
    // больше не, никогда не: ne plus, ne jamais in the place of pas.
    in_word* before = words[k - 1];
    const char* second = "ne pas";
    char adverb[kTranBufSize] = {};
    if (before->cls == 'D') FirstTranslation(before, adverb);
    // The text may run on into an entry of another class (jamaisNjamais).
    auto is = [&adverb](const char* word) {
      const std::size_t n = std::strlen(word);
      return std::strncmp(adverb, word, n) == 0 && (adverb[n] < 'a' || adverb[n] > 'z');
    };
    if (is("plus")) second = "ne plus";
    if (is("jamais")) second = "ne jamais";
    if (std::strcmp(second, "ne pas") != 0) SetClass(before, kDeleted);
    RuSetTranslation(ne, second);
    ne->state = zq::kStateFixed;
  }
  RebuildSentence();
}

void CRuFrParser::NegationAdverbs() {
  // больше не, уже не, никогда не, ещё не before a finite verb: French
  // says the adverb in the place of pas, behind the verb that carries the
  // negation (L'application n'existe plus, N'ouvrez jamais ce fichier);
  // encore keeps pas in front of it (Le fichier n'existe pas encore).
  bool moved = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* ne = words[k];
    in_word* adverb = words[k - 1];
    if (ne->cls != 'K' || std::strcmp(TranslationOf(ne), "ne") != 0 || adverb->cls != 'D') continue;
    const bool more = TextIs(adverb, "больше"_w1251) || TextIs(adverb, "уже"_w1251);
    const bool never = TextIs(adverb, "никогда"_w1251);
    const bool yet = TextIs(adverb, "ещё"_w1251) || TextIs(adverb, "еще"_w1251) || TextIs(adverb, "пока"_w1251);
    if (!more && !never && !yet) continue;
    // The word that carries the negation: the verb, or the auxiliary put
    // in front of its participle.
    int v = k + 1;
    while (v < word_count && v <= k + 3 && !Has(words[v], ru::kNegation)) ++v;
    if (v >= word_count || v > k + 3) continue;
    RuSetTranslation(adverb, more ? "plus" : never ? "jamais" : "encore");
    adverb->state = zq::kStateFixed;
    // Tells the generator the adverb is the negation's, which goes inside
    // a verb's phrase (ne prend plus en charge).
    Set(adverb, ru::kNegation);
    if (!yet) Clear(words[v], ru::kNegation);
    RuMove(v + 1, k - 1, 1);
    moved = true;
    k = v;
  }
  if (moved) RebuildSentence();
}

void CRuFrParser::SubjectOfAPast() {
  // A Russian past that opens the sentence has left its subject out (Открыл
  // файл, Ушла); French cannot: il or elle by the verb's gender, ils or elles
  // in the plural (Il a ouvert le fichier, Elle est partie).
  for (int k = 1; k + 1 < word_count; ++k) {
    // After a group that the analysis cut off with ';' (На устройстве не
    // осталось места) the verb has its subject behind it or none.
    if (words[k - 1] == nullptr || (words[k - 1]->cls != '*' && words[k - 1]->cls != ':')) continue;
    int v = k;
    if (words[v]->cls == 'K') ++v;
    in_word* aux = words[v];
    if (aux == nullptr || (aux->cls != 'Y' && aux->cls != 'X') || Gb(aux, kAgrPerson) != 3) continue;
    const char* auxText = TranslationOf(aux);
    if (std::strcmp(auxText, "avoir") != 0 && std::strcmp(auxText, kEtre) != 0) continue;
    int p = v + 1;
    while (p < word_count && words[p] != nullptr && (words[p]->cls == 'K' || words[p]->cls == 'D')) ++p;
    const in_word* part = p < word_count ? words[p] : nullptr;
    // Only a verb's past: the participle of a passive or a short form has
    // its subject before it or none (Отправлено).
    if (part == nullptr || part->cls != 'E' || part->entry_cls != 'V' || GbSet(part, kAgrPassive)) continue;
    // A verb that takes no object may have its subject after it still
    // (Произошла ошибка при ...): no pronoun then.
    bool nounAfter = false;
    for (int j = p + 1; j < word_count && words[j] != nullptr && std::strchr("*;:", words[j]->cls) == nullptr; ++j)
      nounAfter = nounAfter || words[j]->cls == 'N';
    if (nounAfter && !Has(part, ru::kTransitive)) continue;
    in_word* r = RuInsert(k, 'R', "");
    if (r == nullptr) return;
    SetGb(r, kAgrPerson, 3);
    SetGb(r, kAgrNumber, Gb(aux, kAgrNumber) == 1 ? 1 : 0);
    if (Gb(aux, kAgrGender) == 2) {
      RuSetTranslation(r, Gb(aux, kAgrNumber) == 1 ? "elles" : "elle");
      SetEntry(r, 'R');
    }
    RebuildSentence();
    ++k;
  }
}

void CRuFrParser::CopulaAfterAPrepositionalGroup() {
  // A short adjective whose subject has a prepositional group behind it
  // (Запись в поток невозможна) got a copula with no person: it is the
  // third, in the adjective's number (L'enregistrement dans le flux est
  // impossible), not the infinitive être. After a verb or modal the
  // infinitive stays (doit être ouvert).
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* x = words[k];
    in_word* before = words[k - 1];
    in_word* after = words[k + 1];
    if (x == nullptr || before == nullptr || after == nullptr || x->cls != 'X' || Gb(x, kAgrPerson) != 0 ||
        before->cls != 'N' || after->cls != 'E' || after->entry_cls != 'A' || std::strcmp(TranslationOf(x), kEtre) != 0)
      continue;
    SetGb(x, kAgrPerson, 3);
    SetGb(x, kAgrNumber, Gb(after, kAgrNumber) == 1 ? 1 : 0);
  }
}

void CRuFrParser::AllBeforeTheArticle() {
  // весь beside other adjectives (все открытые окна) has gone behind the
  // noun with them; it is tout before the article: toutes les fenêtres
  // ouvertes.
  for (int k = 3; k < word_count; ++k) {
    in_word* all = words[k];
    if (all == nullptr || all->cls != 'A' || !IsAll(all)) continue;
    int n = k - 1;
    while (n > 0 && words[n] != nullptr && words[n]->cls == 'A') --n;
    if (n < 2 || words[n] == nullptr || words[n]->cls != 'N' || words[n - 1] == nullptr || words[n - 1]->cls != 'T')
      continue;
    SetClass(all, 'O');
    RuSetTranslation(all, "tout");
    RuMove(n - 1, k, 1);
    RebuildSentence();
  }
}

void CRuFrParser::PronounSubjectPerson() {
  // The Russian past and должен name no person: the pronoun in front of
  // the verb gives it, over the negation between them (Nous ne jouions pas,
  // Vous devez redémarrer).
  for (int k = 2; k < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || (v->cls != 'V' && v->cls != 'U' && v->cls != 'X' && v->cls != 'Y') ||
        Gb(v, kAgrPerson) == 0 || GbHas(v, kAgrFlags, kFlImperative))
      continue;
    in_word* r = PronounBefore([this](int j) { return RuWordAt(j); }, k);
    if (r == nullptr || Gb(r, kAgrPerson) == 0 || r->entry_cls != 'R') continue;
    SetGb(v, kAgrPerson, Gb(r, kAgrPerson));
    SetGb(v, kAgrNumber, Gb(r, kAgrNumber));
  }
}

void CRuFrParser::ByWithoutArticle() {
  // по of the keys things are sorted, grouped, searched or filtered by is
  // par with the bare noun (Сортировать по дате: Trier par date; по
  // группам: par groupes; Поиск по имени: Recherche par nom), and so is a
  // label of such a key alone (По размеру: Par taille). Elsewhere по has
  // senses of its own (по часовой стрелке, Справка по клавишам).
  static constexpr const char* kKeyedBy[] = {
      "сортировать"_w1251, "отсортировать"_w1251, "сортировка"_w1251, "упорядочить"_w1251, "группировать"_w1251,
      "сгруппировать"_w1251, "группировка"_w1251, "поиск"_w1251, "искать"_w1251, "найти"_w1251,
      "фильтр"_w1251, "фильтровать"_w1251, "отфильтровать"_w1251, "фильтрация"_w1251, nullptr};
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* p = words[k];
    int before = k - 1;
    // Back over the object of the key's verb or noun (Поиск файлов по
    // имени: Recherche de fichiers par nom).
    while (before > 0 && words[before]->cls != 0 &&
           (std::strchr("TNA", words[before]->cls) != nullptr ||
            (words[before]->cls == 'P' && words[before]->text[0] == '\0')) &&
           !(words[before]->lemma != nullptr && OneOfWords(words[before]->lemma, kKeyedBy)))
      --before;
    const bool keyed = (k == 1 && sentence_mark == kLabelMark) ||
                       (before > 0 && words[before]->lemma != nullptr && OneOfWords(words[before]->lemma, kKeyedBy));
    // The number of things counts them: de with the bare noun (Количество
  // строк: Le nombre de lignes, was des lignes; Укажите количество копий:
  // Spécifiez le nombre de copies).
  if (p->cls == 'P' && p->text[0] == '\0' && std::strcmp(TranslationOf(p), "de") == 0 && k > 1 &&
      words[k - 1]->cls == 'N' && words[k + 1]->cls == 'T' && words[k + 1]->text[0] == '\0' &&
      words[k + 2]->cls == 'N' && Gb(words[k + 2], kAgrNumber) == 1 && !Has(words[k + 2], ru::kProperNoun) &&
      (LemmaIs(words[k - 1], "количество"_w1251) || LemmaIs(words[k - 1], "число"_w1251))) {
    SetClass(words[k + 1], kDeleted);
    changed = true;
    continue;
  }
  // без is sans, which takes the bare noun wherever it stands (Файл без
    // имени: Le fichier sans nom; без меток: sans étiquettes).
    if (TextIs(p, "без"_w1251) && std::strncmp(TranslationOf(p), "sans", 4) == 0 &&
        (TranslationOf(p)[4] == '\0' || TranslationOf(p)[4] == ';') && words[k + 1]->cls == 'T' &&
        words[k + 1]->text[0] == '\0' && words[k + 2]->cls == 'N' && !Has(words[k + 2], ru::kProperNoun)) {
      SetClass(words[k + 1], kDeleted);
      changed = true;
      continue;
    }
    if (!keyed) continue;
    in_word* t = words[k + 1];
    const in_word* n = words[k + 2];
    if (p->cls != 'P' || !TextIs(p, "по"_w1251) || std::strncmp(TranslationOf(p), "par", 3) != 0 ||
        (TranslationOf(p)[3] != '\0' && TranslationOf(p)[3] != ';') || t->cls != 'T' || t->text[0] != '\0' ||
        n->cls != 'N' || Has(n, ru::kProperNoun) || n->state < zq::kStateFound)
      continue;
    SetClass(t, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::DegreeWithItsAdjective() {
  // The adverb of degree before an adjective (очень низкое качество,
  // потенциально опасная вставка) goes with it where French puts the
  // adjective after its noun: qualité très basse, insertion potentiellement
  // dangereuse, not très qualité basse. The article the analysis put
  // between the adverb and the adjective opens the group (Le nom trop long,
  // was Trop le long nom).
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* d = words[k];
    if (d->cls != 'D' || KindName(d)) continue;
    char degree[kTranBufSize];
    FirstTranslation(d, degree);
    static constexpr const char* kDegree[] = {"très"_w1252, "trop", "assez", "plutôt"_w1252, "presque", "peu",
                                              "vraiment", nullptr};
    // An adverb in -ment after a verb is the verb's (Вставлять автоматически
    // выделенный объект), and one of focus says which thing, not how much
    // (Только полное совпадение: Seulement la correspondance complète).
    static constexpr const char* kFocus[] = {"seulement", "uniquement", "également"_w1252, "notamment",
                                             "simplement", "exactement", "directement", nullptr};
    if (!OneOfWords(degree, kDegree) &&
        (!std::string_view(degree).ends_with("ment") || OneOfWords(degree, kFocus) ||
         (k > 1 && (words[k - 1]->cls == 'V' || words[k - 1]->cls == 'E'))))
      continue;
    int a = k + 1;
    const bool article = words[a]->cls == 'T';
    if (article) ++a;
    int n = a + 1;
    if (n >= word_count || words[a]->cls != 'A' || words[n]->cls != 'N' || GbSet(words[a], kAgrShort) ||
        IsPossessiveOrDemonstrative(words[a]) || IsAll(words[a]))
      continue;
    if (article && k == 1 && sentence_mark == kLabelMark) {
      // A label names its thing bare (Nom de fichier trop long).
      SetClass(words[k + 1], kDeleted);
      RebuildSentence();
      --n;
    } else if (article) {
      RuExchange(k, k + 1);
      ++k;
    } else if (k > 1 && words[k - 1]->cls == 'V' && GbHas(words[k - 1], kAgrFlags, kFlImperative) &&
               !Has(words[n], ru::kNoArticle) && !Has(words[n], ru::kProperNoun)) {
      // The object of a command takes its article before the adverb, as
      // it does before a bare adjective (Sélectionnez le fichier très
      // important).
      if (in_word* t = RuInsert(k, 'T', "")) Set(t, ru::kDefinite);
      RebuildSentence();
      ++k;
      ++n;
    }
    // The short adjectives that go before the noun keep there after très
    // (un très grand fichier); after trop and the adverbs in -ment the
    // group follows the noun (un nom trop long).
    if ((Has(words[k + 1], ru::kFlagBefore) || GoesBeforeNoun(TranslationOf(words[k + 1]))) &&
        (std::strcmp(degree, "trop") != 0 && !std::string_view(degree).ends_with("ment")))
      continue;
    // Behind the noun: the adjective first, then the adverb before it.
    RuMove(n + 1, k + 1, 1);
    RuMove(n, k, 1);
    RebuildSentence();
    k = n;
  }
}

void CRuFrParser::InAUnit() {
  // A size or a time given в a unit is given en that unit, bare (Высота в
  // пикселях: Hauteur en pixels, was dans les pixels; Интервал в
  // секундах: Intervalle en secondes).
  static constexpr const char* kUnits[] = {
      "пиксель"_w1251, "пиксел"_w1251,  "пункт"_w1251,    "байт"_w1251,    "килобайт"_w1251, "мегабайт"_w1251,
      "гигабайт"_w1251, "бит"_w1251,    "секунда"_w1251,  "миллисекунда"_w1251, "минута"_w1251, "час"_w1251,
      "день"_w1251,    "процент"_w1251, "градус"_w1251,   "символ"_w1251,  "сантиметр"_w1251, "миллиметр"_w1251,
      "дюйм"_w1251,    "кадр"_w1251,    "сэмпл"_w1251,    "герц"_w1251,    "килогерц"_w1251, "децибел"_w1251,
      nullptr};
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* p = words[k];
    in_word* t = words[k + 1];
    const in_word* n = words[k + 2];
    if (p->cls != 'P' || !TextIs(p, "в"_w1251) || !GbHas(p, kAgrCase, kCaseBitPrepositional) || t->cls != 'T' ||
        t->text[0] != '\0' || n->cls != 'N' || Gb(n, kAgrNumber) != 1 || n->lemma == nullptr ||
        !OneOfWords(n->lemma, kUnits))
      continue;
    RuSetTranslation(p, "en");
    SetClass(t, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::AddTo() {
  // What is added в a list, a playlist or the favourites is added to it:
  // à (Добавить файл в плейлист: Ajouter un fichier à la liste de
  // lecture, was dans la liste); где it is added stays dans.
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    if (p->cls != 'P' || !TextIs(p, "в"_w1251) || std::strncmp(TranslationOf(p), "dans", 4) != 0) continue;
    // The form of the noun tells where to from where in (в список, в
    // списке): the analysis leaves it both cases of в, and the
    // prepositional ends in -е or -и.
    int n = k + 1;
    while (n < word_count && words[n]->cls != 0 && std::strchr("TA", words[n]->cls) != nullptr) ++n;
    if (n >= word_count || words[n]->cls != 'N' || !GbHas(words[n], kAgrCase, kCaseBitAccusative)) continue;
    const std::string_view form(words[n]->text);
    if (form.ends_with("е"_w1251) || form.ends_with("и"_w1251)) continue;
    int v = k - 1;
    while (v > 1 && words[v]->cls != 0 && std::strchr("TANPX", words[v]->cls) != nullptr) --v;
    if ((words[v]->cls != 'V' && words[v]->cls != 'E') ||
        !(LemmaIs(words[v], "добавить"_w1251) || LemmaIs(words[v], "добавлять"_w1251)))
      continue;
    RuSetTranslation(p, kA);
  }
}

void CRuFrParser::IntoAFormat() {
  // What is saved, exported or converted в PDF goes into a format: en PDF
  // (Экспорт в PDF: Export en PDF, was dans PDF; Преобразовать в MP3:
  // Convertir en MP3). The format is a name in capitals right after в.
  static constexpr const char* kInto[] = {
      "сохранить"_w1251,     "сохранять"_w1251,       "сохранение"_w1251,      "экспорт"_w1251,
      "экспортировать"_w1251, "экспортирование"_w1251, "преобразовать"_w1251,   "преобразовывать"_w1251,
      "преобразование"_w1251, "конвертировать"_w1251,  "конвертация"_w1251,     "конвертирование"_w1251,
      "перекодировать"_w1251, "кодировать"_w1251,      "закодировать"_w1251,    "кодирование"_w1251,
      "записать"_w1251,      "сжать"_w1251,           "вывод"_w1251,           "вывести"_w1251,
      "выгрузить"_w1251,     nullptr};
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    const in_word* name = words[k + 1];
    if (p->cls != 'P' || !TextIs(p, "в"_w1251) || static_cast<unsigned char>(name->cls) != zq::cls::kUnknownCapital ||
        !Abbreviation(name->text))
      continue;
    // Back over the object to the verb or noun of the act.
    int v = k - 1;
    while (v > 1 && words[v]->cls != 0 && std::strchr("TANP", words[v]->cls) != nullptr &&
           !(words[v]->lemma != nullptr && OneOfWords(words[v]->lemma, kInto)))
      --v;
    if (words[v]->lemma == nullptr || !OneOfWords(words[v]->lemma, kInto)) continue;
    RuSetTranslation(p, "en");
  }
}

void CRuFrParser::NewPlaceIsAnyOne() {
  // A new window or tab that something opens in is one not there before:
  // Открыть в новом окне, Ouvrir dans une nouvelle fenêtre (was la
  // nouvelle fenêtre); so is another one (dans un autre onglet).
  for (int k = 2; k + 2 < word_count; ++k) {
    const in_word* p = words[k - 1];
    in_word* t = words[k];
    const in_word* a = words[k + 1];
    if (p->cls != 'P' || !(TextIs(p, "в"_w1251) || TextIs(p, "во"_w1251) || TextIs(p, "на"_w1251)) ||
        t->cls != 'T' || t->text[0] != '\0' || a->cls != 'A' || !NamesNewThing(a) || words[k + 2]->cls != 'N' ||
        Gb(words[k + 2], kAgrNumber) != 0)
      continue;
    Clear(t, ru::kDefinite);
    Set(t, ru::kIndefinite);
  }
}

void CRuFrParser::CoordinatedGenitives() {
  // Two complements in the genitive joined by и or или each take their de
  // in French (Удаление файлов и папок: Suppression des fichiers et des
  // dossiers, was et les dossiers; Настройка вида и поведения окон:
  // Réglage de l'apparence et du comportement des fenêtres). A form that
  // reads as the genitive singular or a plural (поведения) is the
  // singular here.
  auto genitiveDe = [](const in_word* p) {
    return p != nullptr && p->cls == 'P' && p->text[0] == '\0' && std::strcmp(TranslationOf(p), "de") == 0;
  };
  for (int k = 3; k + 1 < word_count; ++k) {
    const in_word* c = words[k];
    if ((c->cls != '&' && c->cls != 'C') || !(TextIs(c, "и"_w1251) || TextIs(c, "или"_w1251))) continue;
    const in_word* first = words[k - 1];
    if (first->cls != 'N' || !GbHas(first, kAgrCase, kCaseBitGenitive)) continue;
    int open = k - 2;
    while (open > 0 && words[open]->cls != 0 && std::strchr("TA", words[open]->cls) != nullptr) --open;
    if (!genitiveDe(words[open])) continue;
    int n = k + 1;
    while (n < word_count && words[n]->cls != 0 && std::strchr("TA", words[n]->cls) != nullptr) ++n;
    if (n >= word_count || words[n]->cls != 'N' || !GbHas(words[n], kAgrCase, kCaseBitGenitive) ||
        Has(words[n], ru::kProperNoun))
      continue;
    // The first complement must be the genitive alone, or both would be
    // read as objects of their own.
    if ((Gb(first, kAgrCase) & ~kCaseBitGenitive) != 0 && first->mark != 'w') continue;
    in_word* second = words[n];
    if (Gb(second, kAgrNumber) == 2) SetGb(second, kAgrNumber, 0);
    if (in_word* de = RuInsert(k + 1, 'P', "de")) SetGb(de, kAgrAspect, 1);
    RebuildSentence();
    k = n + 1;
  }
}

void CRuFrParser::PresentAfterIf() {
  // Russian puts a condition to come in the future (Если вы удалите файл,
  // Если файл будет удалён); French says it in the present after si (Si
  // vous supprimez le fichier, Si le fichier est supprimé), the future
  // staying in the clause that follows.
  for (int k = 1; k + 1 < word_count; ++k) {
    if ((words[k]->cls != 'C' && words[k]->cls != ';') || !TextIs(words[k], "если"_w1251)) continue;
    // To the comma that closes the condition, over the verbs и joins (Si
    // vous supprimez le fichier et fermez la fenêtre).
    for (int j = k + 1; j < word_count && words[j] != nullptr && words[j]->cls != ',' && words[j]->cls != '*' &&
                        words[j]->cls != ';';
         ++j) {
      in_word* v = words[j];
      if ((v->cls == 'V' || v->cls == 'X' || v->cls == 'Y') && Gb(v, kAgrTense) == 2) SetGb(v, kAgrTense, 0);
    }
  }
}

void CRuFrParser::NoneDoneFirst() {
  // The message may open with the negated participle, the things after it
  // in the plural or its genitive (Не найдено файлов для импорта, Не
  // выбраны файлы): Aucun fichier trouvé pour l'importation.
  int s = 1;
  if (word_count > 4 && words[1]->cls == 'N' && words[2]->cls == ':' && words[1]->lemma != nullptr &&
      OneOfWords(words[1]->lemma, kMessageNouns))
    s = 3;
  if (s + 2 >= word_count) return;
  in_word* neg = words[s];
  in_word* part = words[s + 1];
  if (neg->cls != 'K' || !TextIs(neg, "не"_w1251) || part->cls != 'E' || part->entry_cls != 'V' ||
      !GbSet(part, kAgrPassive))
    return;
  int j = s + 2;
  in_word* article = words[j]->cls == 'T' || words[j]->cls == 't' ? words[j++] : nullptr;
  const int opening = j;
  while (j < word_count && words[j]->cls == 'A' && !IsPossessiveOrDemonstrative(words[j]) && !IsAll(words[j])) ++j;
  if (j >= word_count || words[j]->cls != 'N') return;
  in_word* noun = words[j];
  if (Gb(noun, kAgrNumber) != 1 || noun->state < zq::kStateFound || Has(noun, ru::kProperNoun) ||
      (noun->lemma != nullptr && TextIs(noun, noun->lemma)))
    return;
  const int nounAt = j;
  for (int a = opening; a <= nounAt; ++a) SetGb(words[a], kAgrNumber, 0);
  Clear(noun, ru::kPlural);
  Set(noun, ru::kNoArticle);
  SetGb(part, kAgrNumber, 0);
  // The participle after the noun and the adjectives French puts after it.
  RuMove(nounAt + 1, s + 1, 1);
  if (article != nullptr) SetClass(article, kDeleted);
  SetClass(neg, 'O');
  SetEntry(neg, 'A');
  RuSetTranslation(neg, "aucun");
  neg->state = zq::kStateFixed;
  RebuildSentence();
}

void CRuFrParser::NoneDone() {
  // A message that says things were not found or not done names them in
  // the plural (Файлы не найдены, Устройства не обнаружены): French says
  // that none was, the noun and the participle in the singular (Aucun
  // fichier trouvé, Aucun appareil détecté), after a heading's colon as
  // well (Erreur: aucun fichier trouvé).
  if (word_count < 4) return;
  NoneDoneFirst();
  const int k = word_count - 3;
  in_word* neg = words[k];
  in_word* part = words[k + 1];
  if (neg == nullptr || part == nullptr || neg->cls != 'K' || !TextIs(neg, "не"_w1251) || part->cls != 'E' ||
      part->entry_cls != 'V' || !GbSet(part, kAgrPassive))
    return;
  int s = 1;
  if (words[1]->cls == 'N' && words[2]->cls == ':' && words[1]->lemma != nullptr &&
      OneOfWords(words[1]->lemma, kMessageNouns))
    s = 3;
  // The article the analysis gave the noun, its adjectives, the noun and
  // its complements in the genitive: nothing else stands before не.
  int j = s;
  in_word* article = words[j]->cls == 'T' || words[j]->cls == 't' ? words[j++] : nullptr;
  const int opening = j;
  while (j < k && words[j]->cls == 'A') ++j;
  if (j >= k || words[j]->cls != 'N') return;
  in_word* noun = words[j];
  const int nounAt = j;
  for (int a = opening; a < nounAt; ++a) {
    const in_word* w = words[a];
    // Some, all, these: a determiner says which, and the things are there.
    static constexpr const char* kWhich[] = {"некоторый"_w1251, "многий"_w1251,    "другой"_w1251, "остальной"_w1251,
                                             "следующий"_w1251, "несколько"_w1251, "оба"_w1251,    nullptr};
    if (IsPossessiveOrDemonstrative(w) || IsAll(w) || (w->lemma != nullptr && OneOfWords(w->lemma, kWhich)))
      return;
  }
  for (++j; j < k; ++j) {
    const in_word* w = words[j];
    if (w->cls == 0 || (std::strchr("TAN", w->cls) == nullptr && !KindName(w))) {
      if (w->cls != 'P' || w->text[0] != '\0' || std::strcmp(TranslationOf(w), "de") != 0) return;
    }
  }
  // A noun that has only the plural (данные) names one mass, not things.
  if (Gb(noun, kAgrNumber) != 1 || noun->state < zq::kStateFound || Has(noun, ru::kProperNoun) ||
      (noun->lemma != nullptr && TextIs(noun, noun->lemma)))
    return;
  if (article != nullptr) SetClass(article, kDeleted);
  SetClass(neg, kDeleted);
  for (int a = opening; a <= nounAt; ++a) SetGb(words[a], kAgrNumber, 0);
  Clear(noun, ru::kPlural);
  Set(noun, ru::kNoArticle);
  SetGb(part, kAgrNumber, 0);
  if (in_word* none = RuInsert(opening, 'O', "aucun")) {
    SetEntry(none, 'A');
    none->state = zq::kStateFixed;
  }
  RebuildSentence();
}

const in_word* CRuFrParser::SubjectWithArticle(int neg) const {
  // Back over the subject's group: its articles, adjectives, nouns, the de
  // of their genitives and the names in it (Le fichier %s, le fichier
  // « a.txt »).
  auto inGroup = [this](int j) {
    const in_word* w = words[j];
    if (w == nullptr || w->cls == 0) return false;
    const auto c = static_cast<unsigned char>(w->cls);
    if (std::strchr("TtAON%#", c) != nullptr || c == "Й"_c1251 || c == "х"_c1251 || c == "у"_c1251 || KindName(w))
      return true;
    // Past a complement with its preposition as well (Файл с образцом даты
    // не найден: the bare Fichier is the subject, not l'exemple).
    return c == 'P' || (c == '&' && (TextIs(w, "и"_w1251) || TextIs(w, "или"_w1251)));
  };
  // Past the adverbs before не (Файл пока не сохранён).
  int last = neg - 1;
  while (last > 0 && words[last]->cls == 'D' && !KindName(words[last])) --last;
  int g = last;
  while (g > 0 && inGroup(g)) --g;
  // The subject is the first noun no preposition governs; its own
  // article or determiner stands among the words right before it.
  for (int j = g + 1; j <= last; ++j) {
    if (words[j]->cls != 'N') continue;
    int open = j - 1;
    bool article = false;
    for (; open > g && words[open]->cls != 0 && std::strchr("TtAO", words[open]->cls) != nullptr; --open) {
      // A determiner stands for the article (Ces fichiers sont
      // introuvables); the one put after a dash goes with it (Erreur —
      // fichier introuvable).
      const bool afterDash = words[open - 1]->cls == '^' && words[open]->cls == 'T' && !Has(words[open], ru::kDefinite);
      if ((words[open]->cls != 'A' || IsPossessiveOrDemonstrative(words[open])) && !afterDash) article = true;
    }
    if (open > g && words[open]->cls == 'P') continue;
    return article ? words[j] : nullptr;
  }
  return nullptr;
}

namespace {
unsigned char FrenchGenderByEnding(const char* translation);
unsigned char FrenchGenderByDictionary(void* dicSys, const char* translation, bool folded);
}  // namespace

void CRuFrParser::TerseNegation() {
  // Only the terse message leaves не right before its participle (Файл не
  // найден): French says "non" there, or the adjective of the negated verb
  // where one is the usual word (Fichier introuvable).
  static constexpr struct {
    const char* verb;
    const char* adjective;
  } kNegatedAdjectives[] = {{"trouver", "introuvable"}};
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* neg = words[k];
    in_word* part = words[k + 1];
    if (neg->cls != 'K' || !TextIs(neg, "не"_w1251) || part->cls != 'E') continue;
    char verb[kTranBufSize];
    strncpy0(verb, TranslationOf(part), kTranBufMax);
    verb[std::strcspn(verb, ";/[0123456789")] = '\0';
    // A subject that kept its article makes a sentence, not a terse
    // message, and the sentence keeps its copula (Файл конфигурации не
    // найден в каталоге: Le fichier de configuration est introuvable dans
    // le répertoire; Le fichier %s n'est pas supprimé), where the bare
    // participle would read as the subject's attribute.
    if (const in_word* subject = SubjectWithArticle(k); subject != nullptr && GbSet(part, kAgrShort)) {
      bool adjective = false;
      for (const auto& row : kNegatedAdjectives) {
        if (std::strcmp(verb, row.verb) != 0) continue;
        SetClass(neg, kDeleted);
        SetClass(part, 'A');
        RuSetTranslation(part, row.adjective);
        adjective = true;
        break;
      }
      // Two subjects joined by и or или make the plural (L'imprimante ou
      // la tâche ne sont pas détectées).
      int at = 1;
      while (at < k && words[at] != subject) ++at;
      bool joined = false;
      for (int c = at + 1; c + 1 < k && !joined; ++c)
        joined = words[c]->cls == '&' && (TextIs(words[c], "и"_w1251) || TextIs(words[c], "или"_w1251)) &&
                 (words[c + 1]->cls == 'N' || words[c + 1]->cls == 'T');
      const unsigned char number = Gb(subject, kAgrNumber) == 1 || joined ? 1 : 0;
      if (in_word* x = RuInsert(k + 1, 'X', kEtre)) {
        SetGb(x, kAgrPerson, 3);
        SetGb(x, kAgrNumber, number);
      }
      RebuildSentence();
      if (!adjective) ++k;
      continue;
    }
    // Not yet done (Пока не реализовано): Pas encore implémenté, the
    // participle itself rather than its adjective.
    if (k > 1 && words[k - 1]->cls == 'D' &&
        (TextIs(words[k - 1], "пока"_w1251) || TextIs(words[k - 1], "ещё"_w1251) || TextIs(words[k - 1], "еще"_w1251))) {
      RuSetTranslation(neg, "pas encore");
      neg->state = zq::kStateFixed;
      SetClass(words[k - 1], kDeleted);
      changed = true;
      continue;
    }
    RuSetTranslation(neg, "non");
    for (const auto& row : kNegatedAdjectives) {
      if (std::strcmp(verb, row.verb) != 0) continue;
      SetClass(neg, kDeleted);
      SetClass(part, 'A');
      RuSetTranslation(part, row.adjective);
      break;
    }
    changed = true;
    // A message that opens with the negated participle names its subject
    // after it (Не указано имя пользователя): French names it first, bare,
    // as the terse message does (Nom d'utilisateur non spécifié). So does
    // the message after a heading's colon (Ошибка: не найдена запись
    // службы: Erreur: enregistrement du service introuvable).
    int opens = k - 1;
    if (opens > 0 && words[opens]->cls == 'T' && words[opens]->text[0] == '\0') --opens;
    if (k != 1 && !(opens >= 2 && words[opens]->cls == ':')) continue;
    int end = k + 2;
    bool noun = false;
    for (; end < word_count - 1 && words[end]->cls != 0 && std::strchr("TAONP", words[end]->cls) != nullptr; ++end)
      if (words[end]->cls == 'N') noun = true;
    if (!noun || end != word_count - 1 || end - (k + 2) < 1) continue;
    if (words[k + 2]->cls == 'T') {
      Clear(words[k + 2], ru::kDefinite);
      Clear(words[k + 2], ru::kIndefinite);
    }
    // The participle agrees with the French noun it now follows (Adresse
    // non spécifiée, where адрес is masculine).
    for (int n = k + 2; n < end; ++n) {
      if (words[n]->cls != 'N') continue;
      char first[kTranBufSize];
      FirstTranslation(words[n], first);
      unsigned char g = FrenchGenderByDictionary(dic_sys, first, false);
      if (g == 0) g = FrenchGenderByEnding(first);
      if (g != 0 && part->cls == 'E') part->agr[kAgrGender] = g;
      if (part->cls == 'E' && words[n]->agr[kAgrNumber] == 1) part->agr[kAgrNumber] = 1;
      break;
    }
    RuMove(k, k + 2, end - (k + 2));
    RebuildSentence();
    changed = false;
    break;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::FailedOnTheKnownOne() {
  // What could not be made is the one the program meant to make, with the
  // definite article (Не удалось создать папку: Impossible de créer le
  // dossier, was un dossier); a new one stays one of its kind (Impossible
  // de créer un nouveau dossier).
  for (int k = 1; k + 3 < word_count; ++k) {
    if (words[k]->cls != 'D' || std::strncmp(TranslationOf(words[k]), "impossible", 10) != 0) continue;
    int v = k + 1;
    while (v < word_count && v <= k + 2 && words[v]->cls != 'V') ++v;
    if (v + 2 >= word_count || words[v]->cls != 'V' || Gb(words[v], kAgrPerson) != 0) continue;
    in_word* t = words[v + 1];
    const in_word* next = words[v + 2];
    if (t->cls != 'T' || t->text[0] != '\0' || !Has(t, ru::kIndefinite) || Gb(next, kAgrNumber) != 0 ||
        (next->cls == 'A' && NamesNewThing(next)) || (next->cls != 'N' && next->cls != 'A'))
      continue;
    Clear(t, ru::kIndefinite);
    Set(t, ru::kDefinite);
  }
}

void CRuFrParser::ImpossibleTo() {
  // A message that something could not be done, Не удалось открыть файл,
  // is Impossible d'ouvrir le fichier, not a past of réussir.
  // So is one that opens a clause after a heading's colon (Ошибка: не
  // удалось установить скин: Erreur: impossible d'installer le skin).
  if (word_count < 5) return;
  for (int start = 1; start + 3 < word_count; ++start) {
    if (start > 1 && words[start - 1]->cls != ':') continue;
    in_word* neg = words[start];
    if (neg == nullptr || neg->cls != 'K' ||
        (std::strcmp(neg->text, "не"_w1251) != 0 && std::strcmp(neg->text, "Не"_w1251) != 0))
      continue;
    int k = start + 1;
    while (k < word_count && words[k] != nullptr && (words[k]->cls == 'X' || words[k]->cls == 'Y')) ++k;
    // The present не удаётся says the same of what cannot be done now.
    if (k + 1 >= word_count || (std::strcmp(words[k]->text, "удалось"_w1251) != 0 &&
                                std::strcmp(words[k]->text, "удаётся"_w1251) != 0 &&
                                std::strcmp(words[k]->text, "удается"_w1251) != 0))
      continue;
    // réussir put its à before the infinitive: it goes with réussir.
    const bool marker = words[k + 1]->cls == 'B' && k + 2 < word_count;
    in_word* v = words[marker ? k + 2 : k + 1];
    if (v == nullptr || v->cls != 'V' || Gb(v, kAgrPerson) != 0 || GbHas(v, kAgrFlags, kFlImperative)) continue;
    for (int j = start; j < k; ++j) SetClass(words[j], kDeleted);
    if (marker) SetClass(words[k + 1], kDeleted);
    SetClass(words[k], 'D');
    RuSetTranslation(words[k], "impossible");
    RuInsert(k + 1, 'P', "de");
    RebuildSentence();
    return;
  }
  // With the one who tried before it, удалось is that one could do it:
  // pouvoir, which takes its infinitive bare (Программе не удалось открыть
  // файл: Le programme n'a pas pu ouvrir le fichier, not n'a pas réussi
  // ouvrir).
  for (int k = 1; k + 1 < word_count; ++k) {
    if (words[k]->cls != 'E' || !TextIs(words[k], "удалось"_w1251) || words[k + 1]->cls != 'V' ||
        Gb(words[k + 1], kAgrPerson) != 0 || GbHas(words[k + 1], kAgrFlags, kFlImperative))
      continue;
    RuSetTranslation(words[k], "pouvoir");
    // The auxiliary takes the person of a pronoun in the dative, which
    // French makes the subject (Нам не удалось: Nous n'avons pas pu).
    int y = k - 1;
    while (y > 0 && words[y]->cls == 'K') --y;
    if (y < 1 || words[y]->cls != 'Y') continue;
    int r = y - 1;
    while (r > 0 && words[r]->cls == 'K') --r;
    if (r >= 1 && words[r]->entry_cls == 'R' && Gb(words[r], kAgrPerson) != 0) {
      SetGb(words[y], kAgrPerson, Gb(words[r], kAgrPerson));
      SetGb(words[y], kAgrNumber, Gb(words[r], kAgrNumber));
    }
  }
}

void CRuFrParser::ClickOnScreenThings() {
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || !IsPressVerb(v)) continue;
    in_word* next = words[k + 1];
    // щёлкнуть по значку: one clicks sur the icon.
    if (next != nullptr && next->cls == 'P' && LemmaIs(next, "по"_w1251)) {
      RuSetTranslation(v, "cliquer");
      RuSetTranslation(next, "sur");
      continue;
    }
    // A label in quotes is a button's: Cliquez sur « Annuler ».
    if (next != nullptr && (next->text[0] == '"' || std::strcmp(next->text, "«"_w1251) == 0)) {
      RuSetTranslation(v, "cliquer");
      if (RuInsert(k + 1, 'P', "sur") != nullptr) RebuildSentence();
      ++k;
      continue;
    }
    // The thing pressed is the word right after the verb: a qualified one
    // (Нажмите красную кнопку) is as often a key or a device's button. Its
    // adjective has already moved behind it here (le bouton rouge).
    const int at = next != nullptr && next->cls == 'T' ? k + 2 : k + 1;
    in_word* noun = at < word_count ? words[at] : nullptr;
    const in_word* after = at + 1 < word_count ? words[at + 1] : nullptr;
    if (noun != nullptr && noun->cls == 'N' && IsOnScreenThing(noun) && (after == nullptr || after->cls != 'A'))
      RuSetTranslation(v, "cliquer");
  }
}

void CRuFrParser::DativeObjects() {
  constexpr unsigned char kDativeOrPrepositional = kCaseBitDative | kCaseBitPrepositional;
  auto inGroup = [this](int k) {
    const in_word* w = k > 0 && k < word_count ? words[k] : nullptr;
    return w != nullptr && w->cls != 0 && std::strchr("TOAN", w->cls) != nullptr;
  };
  auto is = [this](int k, char c) { return k > 0 && k < word_count && words[k] != nullptr && words[k]->cls == c; };
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* noun = words[k];
    // Without a preposition a prepositional form cannot stand, so a form
    // that is dative or prepositional is the dative here. A name, and a
    // word of a combination whose entry settles its construction, are
    // left alone.
    if (noun == nullptr || noun->cls != 'N' || noun->entry_cls != 'N' || !GbHas(noun, kAgrCase, kCaseBitDative) ||
        (Gb(noun, kAgrCase) & ~kDativeOrPrepositional) != 0 || noun->state < zq::kStateFound ||
        Has(noun, ru::kProperNoun) || noun->mark == 'w')
      continue;
    // The dative of a singular in -у/-ю reads the same as the accusative of
    // a noun in -а/-я (статистику): it is trusted where the lemma is no
    // such noun; the plural's -ам/-ям is the dative alone.
    auto endsWith = [](const char* text, const char* tail) {
      const std::size_t n = std::strlen(text), t = std::strlen(tail);
      return n > t + 1 && std::strcmp(text + n - t, tail) == 0;
    };
    const char* lemma = noun->lemma != nullptr ? noun->lemma : "";
    const bool pluralDative = endsWith(noun->text, "ам"_w1251) || endsWith(noun->text, "ям"_w1251);
    const bool singularDative = (endsWith(noun->text, "у"_w1251) || endsWith(noun->text, "ю"_w1251)) &&
                                lemma[0] != '\0' && !endsWith(lemma, "а"_w1251) && !endsWith(lemma, "я"_w1251) &&
                                !endsWith(lemma, "ия"_w1251);
    if (!pluralDative && !singularDative) continue;
    int first = k;
    while (inGroup(first - 1) && !is(first - 1, 'N')) --first;
    int last = k;
    while (is(last + 1, 'A')) ++last;
    // Its verb stands just before it, or before the direct object between
    // them (Отправьте письмо другу).
    int v = first - 1;
    // The analysis has settled the case of an object it gave an article.
    auto accusative = [this](int j) {
      return Gb(words[j], kAgrCase) == 0 || (GbHas(words[j], kAgrCase, kCaseBitAccusative) &&
                                             !GbHas(words[j], kAgrCase, kCaseBitDative));
    };
    if (is(v, 'N')) {
      if (!accusative(v)) continue;
      while (inGroup(v)) --v;
    }
    while (is(v, 'D')) --v;
    const in_word* verb = v > 0 ? words[v] : nullptr;
    if (verb == nullptr || (verb->cls != 'V' && verb->cls != 'E') || verb->entry_cls != 'V') continue;
    // A direct object right after the dative goes before it (Он дал другу
    // книгу: Il a donné un livre à un ami), with the article the analysis
    // gave the first noun after the verb.
    int objectEnd = last;
    if (!is(v + 1, 'N') || v + 1 == first) {
      int j = last + 1;
      while (inGroup(j) && !is(j, 'N')) ++j;
      if (is(j, 'N') && accusative(j)) {
        while (is(j + 1, 'A')) ++j;
        objectEnd = j;
      }
    }
    // French verbs that take directly the person Russian puts in the
    // dative: aider quelqu'un, appeler quelqu'un.
    static constexpr const char* kDirectVerbs[] = {"aider", "appeler", "suivre", "menacer", "servir", "gêner"_w1252,
                                                    "déranger"_w1252, nullptr};
    char verbWord[kTranBufSize];
    FirstTranslation(verb, verbWord);
    if (OneOfWords(verbWord, kDirectVerbs)) {
      // Its object still wants its article: Cela aide les utilisateurs.
      if (!is(first, 'T') && !is(first, 'O') && !Has(noun, ru::kNoArticle)) {
        if (in_word* t = RuInsert(first, 'T', "")) Set(t, ru::kDefinite);
        RebuildSentence();
        k = last + 1;
      }
      continue;
    }
    // A transitive verb's only noun is its object unless its ending can be
    // nothing but the dative or the French verb speaks to someone.
    static constexpr const char* kToSomeone[] = {
        "permettre", "donner", "envoyer", "dire", "montrer", "écrire"_w1252, "répondre"_w1252, "proposer",
        "demander", "expliquer", "indiquer", "signaler", "offrir", "accorder", "attribuer", "transmettre",
        "interdire", "conseiller", "recommander", "rappeler", "fournir", "parler", "annoncer", "communiquer",
        "octroyer", "confier", "apprendre", "enseigner", "présenter"_w1252, "adresser", "téléphoner"_w1252, nullptr};
    const bool objectBetween = is(first - 1, 'N');
    if (objectEnd == last && !objectBetween && !pluralDative && GbHas(verb, kAgrCase, kCaseBitAccusative) &&
        !OneOfWords(verbWord, kToSomeone))
      continue;
    if (objectEnd > last) {
      const bool keepArticle = is(first, 'T') && !is(last + 1, 'T') && !is(last + 1, 'O');
      const int from = keepArticle ? first + 1 : first;
      const int n = last - from + 1;
      RuMove(objectEnd + 1, from, n);
      RebuildSentence();
      first = objectEnd + 1 - n;
      last = objectEnd;
    }
    if (!is(first, 'T') && !is(first, 'O') && !Has(noun, ru::kNoArticle)) {
      // A statement tells of someone (Il a donné un livre à un ami); a
      // command or a label speaks of the one the reader knows (Envoyer le
      // message à l'utilisateur).
      int at = v;
      while (is(at - 1, 'Y') || is(at - 1, 'X')) --at;
      const bool told = !GbHas(verb, kAgrFlags, kFlImperative) &&
                        PronounBefore([this](int j) { return RuWordAt(j); }, at) != nullptr;
      if (in_word* t = RuInsert(first, 'T', "")) {
        Set(t, told ? ru::kIndefinite : ru::kDefinite);
        ++last;
      }
    }
    if (in_word* a = RuInsert(first, 'P', kA)) {
      SetGb(a, kAgrPassive, 'a');
      ++last;
    }
    RebuildSentence();
    k = last;
  }
}

namespace {
// A form of который, whatever class the analysis gave it.
bool Relative(const in_word* w) {
  if (w->lemma != nullptr && std::strcmp(w->lemma, "который"_w1251) == 0) return true;
  const std::string_view stem("котор"_w1251);
  const std::string_view text(w->text);
  if (text.size() < stem.size() + 2) return false;
  for (std::size_t i = 0; i < stem.size(); ++i)
    if (static_cast<unsigned char>(toruansilower(static_cast<unsigned char>(text[i]))) !=
        static_cast<unsigned char>(stem[i]))
      return false;
  return true;
}
}  // namespace

int CRuFrParser::RelativeAfterPreposition(int k, bool dative) {
  // в котором, с которым, к которой: dans lequel, avec lequel, à laquelle.
  // The relative takes its noun's French gender (папка, в которой: le
  // dossier dans lequel), à and de fold into it (auquel, duquel). The
  // dative is the case of à (Écran auquel appartient l'appareil).
  in_word* which = words[k];
  in_word* prep = dative ? nullptr : words[k - 1];
  const int lead = dative ? k : k - 1;
  if ((prep != nullptr && prep->text[0] == '\0') || lead < 3) return 0;
  const bool comma = words[lead - 1]->cls == ',';
  const in_word* noun = words[comma ? lead - 2 : lead - 1];
  if (noun->cls != 'N' || noun->state < zq::kStateFound) return 0;
  // The noun is the one whose number and gender the relative has: the
  // head before its genitive complement as well (Количество знаков, после
  // которого: Le nombre de caractères après lequel).
  auto fits = [which](const in_word* n) {
    if (Gb(which, kAgrNumber) == 1) return Gb(n, kAgrNumber) != 0;
    return Gb(n, kAgrNumber) != 1 && (which->agr[kAgrGender] == 0 || n->agr[kAgrGender] == 0 ||
                                       which->agr[kAgrGender] == n->agr[kAgrGender]);
  };
  if (!fits(noun))
    for (int j = (comma ? lead - 3 : lead - 2), seen = 0; j >= 1 && seen < 4; --j, ++seen) {
      const in_word* w = words[j];
      if (w->cls == 'N' && fits(w)) {
        noun = w;
        break;
      }
      if (!(w->cls == 'N' || w->cls == 'T' || w->cls == 'A' || (w->cls == 'P' && w->text[0] == '\0'))) break;
    }
  unsigned char gender = FrenchGenderByDictionary(dic_sys, TranslationOf(noun), false);
  if (gender == 0) gender = FrenchGenderByEnding(TranslationOf(noun));
  if (gender == 0) gender = noun->agr[kAgrGender] == 2 ? 2 : 1;
  const bool plural = Gb(noun, kAgrNumber) == 1;
  char french[kTranBufSize];
  if (dative)
    std::strcpy(french, "à"_w1252);
  else
    FirstTranslation(prep, french);
  static constexpr const char* kForms[3][4] = {
      // masculine, feminine; singular, plural
      {"lequel", "laquelle", "lesquels", "lesquelles"},
      {"auquel", "à laquelle"_w1252, "auxquels", "auxquelles"},
      {"duquel", "de laquelle", "desquels", "desquelles"},
  };
  const int row = std::strcmp(french, "à"_w1252) == 0 ? 1 : std::strcmp(french, "de") == 0 ? 2 : 0;
  const int column = (plural ? 2 : 0) + (gender == 2 ? 1 : 0);
  // The subject that follows the clause's verb is the one meant (le
  // dossier dans lequel sont stockés les fichiers, was des fichiers).
  int v = k + 1;
  while (v < word_count && (words[v]->cls == 'D' || words[v]->cls == 'K')) ++v;
  if (v + 1 < word_count && std::strchr("VXE", words[v]->cls) != nullptr && Gb(words[v], kAgrPerson) == 3) {
    // être and its participle (sont mesurées).
    if (words[v]->cls == 'X' && words[v + 1]->cls == 'E' && v + 2 < word_count) ++v;
    in_word* t = words[v + 1];
    in_word* subject = t->cls == 'T' && v + 2 < word_count ? words[v + 2] : t;
    if (subject->cls == 'N' && GbHas(subject, kAgrCase, kCaseBitNominative) && !Has(subject, ru::kProperNoun) &&
        !Has(subject, ru::kNoArticle)) {
      if (t->cls == 'T') {
        Clear(t, ru::kIndefinite);
        Set(t, ru::kDefinite);
      } else if (in_word* article = RuInsert(v + 1, 'T', "")) {
        Set(article, ru::kDefinite);
        RebuildSentence();
      }
    }
  }
  SetClass(which, 'S');
  // из: what a thing comes out of (le fichier à partir duquel).
  if (row == 2 && prep != nullptr && TextIs(prep, "из"_w1251)) {
    char from[kTranBufSize];
    std::strcpy(from, "à partir "_w1252);
    std::strcat(from, kForms[row][column]);
    RuSetTranslation(which, from);
  } else {
    RuSetTranslation(which, kForms[row][column]);
  }
  which->state = zq::kStateFixed;
  int removed = 0;
  if (prep != nullptr && row != 0) {
    SetClass(prep, kDeleted);
    ++removed;
  } else if (prep != nullptr) {
    RuSetTranslation(prep, french);
  }
  // The clause that tells which of the things is meant takes no comma.
  if (comma) {
    SetClass(words[lead - 1], kDeleted);
    ++removed;
  }
  if (removed != 0) RebuildSentence();
  return removed;
}

void CRuFrParser::RelativePronouns() {
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* which = words[k];
    if (which == nullptr) continue;
    // Only the subject and the object are qui and que; after a preposition
    // it is lequel, which takes the gender and number of its French noun.
    // The analysis reads some of its forms as adjectives (которой: dont).
    if (words[k - 1]->cls == 'P' && (which->cls == 'S' || which->cls == 'A' || which->cls == 'O') && Relative(which)) {
      k -= RelativeAfterPreposition(k, false);
      continue;
    }
    // The noun that has the relative in the genitive follows dont, with its
    // article (Папки, имена которых начинаются с точки: Les dossiers dont
    // les noms commencent par un point).
    if (k >= 4 && words[k - 1]->cls == 'N' && words[k - 2]->cls == ',' && words[k - 3]->cls == 'N' &&
        (which->cls == 'S' || which->cls == 'A' || which->cls == 'O') && Relative(which) &&
        GbHas(which, kAgrCase, kCaseBitGenitive) &&
        (Gb(words[k - 1], kAgrCase) == 0 || GbHas(words[k - 1], kAgrCase, kCaseBitNominative)) &&
        k + 1 < word_count && std::strchr("VXE", words[k + 1]->cls) != nullptr && Gb(words[k + 1], kAgrPerson) == 3) {
      SetClass(which, 'S');
      RuSetTranslation(which, "dont");
      which->state = zq::kStateFixed;
      SetClass(words[k - 2], kDeleted);
      RuMove(k - 1, k, 1);
      RebuildSentence();
      if (in_word* t = RuInsert(k - 1, 'T', "")) Set(t, ru::kDefinite);
      RebuildSentence();
      continue;
    }
    if (which->cls != 'S' || which->lemma == nullptr || std::strcmp(which->lemma, "который"_w1251) != 0) continue;
    if (words[k - 1]->cls == 'P') continue;
    if (Gb(which, kAgrCase) == kCaseBitDative) {
      k -= RelativeAfterPreposition(k, true);
      continue;
    }
    int n = k + 1;
    while (n < word_count && words[n] != nullptr && (words[n]->cls == 'D' || words[n]->cls == 'K')) ++n;
    const in_word* next = n < word_count ? words[n] : nullptr;
    if (next == nullptr || next->cls == 0) continue;
    const char* pronoun = nullptr;
    const unsigned char cases = Gb(which, kAgrCase);
    const bool nominative = cases == 0 || (cases & kCaseBitNominative) != 0;
    const bool accusative = (cases == 0 || (cases & kCaseBitAccusative) != 0) &&
                            (cases & ~(kCaseBitNominative | kCaseBitAccusative)) == 0;
    const bool verb = std::strchr("VXYUE", next->cls) != nullptr;
    // The relative is the subject of a verb of the third person only: a
    // verb of the first or second person has its subject left out
    // (каталоги, которые хотите использовать: que vous voulez utiliser).
    const bool ownPerson = verb && (Gb(next, kAgrPerson) == 1 || Gb(next, kAgrPerson) == 2);
    if (verb && nominative && !ownPerson &&
        (cases & (kCaseBitGenitive | kCaseBitDative | kCaseBitInstrumental | kCaseBitPrepositional)) == 0)
      pronoun = "qui";
    else if (accusative && (ownPerson || next->cls == 'R' || next->cls == 'N' || next->cls == 'T'))
      pronoun = "que";
    if (pronoun == nullptr) continue;
    RuSetTranslation(which, pronoun);
    // The clause that tells which of the things is meant takes no comma
    // in French.
    if (words[k - 1]->cls == ',' && k > 2 && words[k - 2]->cls == 'N') {
      SetClass(words[k - 1], kDeleted);
      RebuildSentence();
    }
  }
}

void CRuFrParser::ObjectPronouns() {
  // The Russian forms and their French object pronouns: before the verb,
  // and after an affirmative command.
  static constexpr struct {
    const char* russian;
    const char* before;
    const char* after;
  } kPronouns[] = {{"его"_w1251, "le", "le"},   {"её"_w1251, "la", "la"},     {"ее"_w1251, "la", "la"},
                   {"их"_w1251, "les", "les"},  {"ему"_w1251, "lui", "lui"},  {"ей"_w1251, "lui", "lui"},
                   {"им"_w1251, "leur", "leur"}, {"меня"_w1251, "me", "moi"}, {"мне"_w1251, "me", "moi"},
                   {"тебя"_w1251, "te", "toi"},  {"тебе"_w1251, "te", "toi"}, {"нас"_w1251, "nous", "nous"},
                   {"нам"_w1251, "nous", "nous"}, {"вас"_w1251, "vous", "vous"}, {"вам"_w1251, "vous", "vous"}};
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* r = words[k];
    if (r == nullptr || r->cls == 0 || std::strchr("NAMRO#", r->cls) == nullptr) continue;
    const auto* row = std::find_if(std::begin(kPronouns), std::end(kPronouns),
                                   [r](const auto& p) { return TextIs(r, p.russian); });
    if (row == std::end(kPronouns)) continue;
    // его файл is son fichier: a pronoun before a noun is its possessive.
    const bool possessive = row - std::begin(kPronouns) < 4;
    // A form the lookup did not know (им) is written as the pronoun made.
    if (r->cls == '#') {
      if (possessive) continue;
      r->state = zq::kStateFixed;
    }
    const in_word* next = words[k + 1];
    if (possessive && next != nullptr && next->cls != 0 && std::strchr("NAOT#", next->cls) != nullptr) continue;
    int v = k - 1;
    const bool article = words[v]->cls == 'T';
    if (article) --v;
    in_word* verb = words[v];
    if (verb == nullptr || (verb->cls != 'V' && verb->cls != 'E') || verb->entry_cls != 'V' ||
        verb->state < zq::kStateFound)
      continue;
    if (article) {
      SetClass(words[k - 1], kDeleted);
      RebuildSentence();
      --k;
    }
    // A form that is also a subject's or another case's is only the
    // object after a verb that governs it.
    const bool negated = words[v - 1]->cls == 'K' || Has(verb, ru::kNegation);
    // The object that follows a dative pronoun lost the article the
    // analysis gave the first word after the verb (Donnez-lui le fichier,
    // Il m'a donné un livre).
    if (!possessive && words[k + 1]->cls == 'N' && !Has(words[k + 1], ru::kNoArticle) &&
        !Has(words[k + 1], ru::kProperNoun)) {
      const bool command = GbHas(verb, kAgrFlags, kFlImperative) || Gb(verb, kAgrPerson) == 0;
      if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, command ? ru::kDefinite : ru::kIndefinite);
      RebuildSentence();
    }
    if (GbHas(verb, kAgrFlags, kFlImperative) && !negated) {
      SetClass(r, 'D');
      RuSetTranslation(r, row->after);
      r->subkind = zq::kSubBlank;
      RuSetPreText(r, "-");
      continue;
    }
    // Before the infinitive itself (Il peut l'ouvrir); before the auxiliary
    // of a compound form, after its ne (Il ne l'a pas ouvert).
    int at = v;
    if (Gb(verb, kAgrPerson) != 0 || verb->cls == 'E') {
      while (at > 1 && (words[at - 1]->cls == 'Y' || words[at - 1]->cls == 'X' || words[at - 1]->cls == 'D')) --at;
      while (at < v && words[at]->cls == 'D') ++at;
    }
    SetClass(r, 'D');
    RuSetTranslation(r, row->before);
    RuMove(at, k, 1);
    RebuildSentence();
  }
}

void CRuFrParser::DemonstrativeDeterminers() {
  static constexpr const char* kDemonstratives[] = {"этот"_w1251, "это"_w1251, "тот"_w1251, "то"_w1251, nullptr};
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* m = words[k];
    in_word* noun = words[k + 1];
    if (m == nullptr || noun == nullptr || m->cls != 'M' || noun->cls != 'N' || m->lemma == nullptr ||
        !OneOfWords(m->lemma, kDemonstratives) || !GbShare(m, noun, kAgrCase) ||
        (Gb(m, kAgrNumber) == 1) != (Gb(noun, kAgrNumber) == 1))
      continue;
    SetClass(m, 'O');
    // A genitive after a noun is its complement (при выборе этого
    // параметра: lors du choix de ce paramètre).
    const in_word* before = words[k - 1];
    if (GbHas(noun, kAgrCase, kCaseBitGenitive) && before != nullptr && (before->cls == 'N' || before->cls == 'A') &&
        !GbHas(before, kAgrCase, kCaseBitGenitive))
      if (in_word* de = RuInsert(k, 'P', "de")) SetGb(de, kAgrAspect, 1);
    RebuildSentence();
  }
}

void CRuFrParser::DeAfterQuantityAndNegation() {
  static constexpr const char* kQuantities[] = {"beaucoup", "peu", "combien", "trop", "assez", "pas assez", "moins", "plus", nullptr};
  for (int k = 2; k < word_count; ++k) {
    in_word* noun = words[k];
    if (noun == nullptr || noun->cls != 'N' || noun->state < zq::kStateFound || !GbHas(noun, kAgrCase, kCaseBitGenitive) ||
        Has(noun, ru::kProperNoun))
      continue;
    in_word* before = words[k - 1];
    bool de = false;
    if (before->cls == 'D') {
      char first[kTranBufSize];
      FirstTranslation(before, first);
      de = OneOfWords(first, kQuantities);
    } else if (before->cls == 'V' || before->cls == 'E') {
      // Only a form that cannot be the accusative is the negation's
      // genitive (Он не читает книг); a negated verb's accusative keeps
      // its article (Il ne lit pas le livre).
      const bool negated = Has(before, ru::kNegation) || (k > 2 && words[k - 2]->cls == 'K');
      de = negated && Gb(before, kAgrPerson) != 0 && !GbHas(noun, kAgrCase, kCaseBitAccusative | kCaseBitNominative) &&
           !GbHas(before, kAgrFlags, kFlImperative);
    }
    if (!de) continue;
    // A form that is both the genitive singular and a nominative plural
    // (места, памяти) stands here for the genitive, and so for one (Pas
    // assez de mémoire, was de mémoires); the genitive plural has a form
    // of its own (файлов).
    if (before->cls == 'D' && Gb(noun, kAgrNumber) == 2 && GbHas(noun, kAgrCase, kCaseBitNominative))
      SetGb(noun, kAgrNumber, 0);
    if (RuInsert(k, 'P', "de") != nullptr) {
      RebuildSentence();
      ++k;
    }
  }
}

void CRuFrParser::PronominalVerbs() {
  // The French verbs that say with se what the Russian says with -ся; a
  // -ся verb of another French verb is a passive or the verb alone
  // (поддерживается: est pris en charge; смеяться: rire).
  static constexpr const char* kPronominal[] = {
      "connecter",  "déconnecter"_w1252, "ouvrir",    "fermer",    "trouver",    "terminer",  "arrêter"_w1252,
      "afficher",   "déplacer"_w1252,    "installer", "souvenir",  "produire",   "inscrire",  "abonner",
      "désabonner"_w1252, "tromper",     "occuper",   "appeler",   "composer",   "passer",    "dérouler"_w1252,
      "répéter"_w1252, "rencontrer",     "baser",     "référer"_w1252, "rapporter", "situer",   "étendre"_w1252,
      "propager",   "transformer",       "réveiller"_w1252, "lever", "coucher",    "préparer"_w1252, "habituer",
      "approcher",  "éloigner"_w1252,    "arrêter"_w1252, "allumer", "éteindre"_w1252, "identifier", "authentifier",
      "assurer",    nullptr};
  auto reflexiveForm = +[](const char* text) {
    const std::size_t n = std::strlen(text);
    return n > 3 && (std::strcmp(text + n - 2, "ся"_w1251) == 0 || std::strcmp(text + n - 2, "сь"_w1251) == 0);
  };
  for (int k = 1; k < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || (v->cls != 'V' && v->cls != 'E') || v->entry_cls != 'V' || v->state < zq::kStateFound ||
        Has(v, ru::kReflexiveOnly) || !reflexiveForm(v->text))
      continue;
    char first[kTranBufSize];
    FirstTranslation(v, first);
    if (!OneOfWords(first, kPronominal)) continue;
    if (v->cls == 'E') {
      // The past of a pronominal verb is made with être, the participle
      // agreeing with the subject (Окно открылось: La fenêtre s'est
      // ouverte, was a ouvert).
      int a = k - 1;
      while (a > 0 && (words[a]->cls == 'D' || words[a]->cls == 'K')) --a;
      in_word* y = words[a];
      if (a < 1 || y->cls != 'Y' || std::strcmp(TranslationOf(y), "avoir") != 0 || GbIs(v, kAgrPassive, 1)) continue;
      SetClass(y, 'X');
      SetTranslation(y, kEtre);
      RuPrependPreText(y, Gb(y, kAgrPerson) == 1 ? (Gb(y, kAgrNumber) == 1 ? "nous " : "me ")
                          : Gb(y, kAgrPerson) == 2 ? (Gb(y, kAgrNumber) == 1 ? "vous " : "te ")
                                                   : "se ");
      Set(v, ru::kReflexiveOnly);
      continue;
    }
    const bool negated = Has(v, ru::kNegation) || words[k - 1]->cls == 'K';
    if (GbHas(v, kAgrFlags, kFlImperative)) {
      // Connectez-vous; Ne vous connectez pas, after the ne.
      if (negated) {
        if (in_word* you = RuInsert(k, 'D', "vous")) {
          you->state = zq::kStateFixed;
          RebuildSentence();
          ++k;
        }
        continue;
      }
      if (in_word* you = RuInsert(k + 1, 'D', "vous")) {
        you->subkind = zq::kSubBlank;
        RuSetPreText(you, "-");
        you->state = zq::kStateFixed;
        RebuildSentence();
        ++k;
      }
    } else if (Gb(v, kAgrPerson) == 0) {
      // The infinitive carries its se in front (pour se connecter), in the
      // person of the verb it follows (Vous pouvez vous connecter).
      int j = k - 1;
      while (j > 0 && (words[j]->cls == 'D' || words[j]->cls == 'K' || words[j]->cls == 'B')) --j;
      const in_word* finite = j > 0 && std::strchr("VXYU", words[j]->cls) != nullptr ? words[j] : nullptr;
      const unsigned char person = finite != nullptr ? Gb(finite, kAgrPerson) : 0;
      const bool plural = finite != nullptr && Gb(finite, kAgrNumber) == 1;
      static constexpr const char* kSingular[] = {"se ", "me ", "te ", "se "};
      static constexpr const char* kPlural[] = {"se ", "nous ", "vous ", "se "};
      RuPrependPreText(v, person > 3 ? "se " : plural ? kPlural[person] : kSingular[person]);
    } else if (const std::string_view text(v->text);
               text.find("ющ"_w1251) == std::string_view::npos && text.find("ящ"_w1251) == std::string_view::npos &&
               text.find("ущ"_w1251) == std::string_view::npos && text.find("ащ"_w1251) == std::string_view::npos &&
               text.find("вши"_w1251) == std::string_view::npos) {
      // (A participle the analysis took for a verb, повторяющиеся, has no
      // person to give.)
      // A finite verb takes its pronoun of the person in front as well
      // (Это событие повторяется: Cet évènement se répète; Окно
      // закрывается: La fenêtre se ferme).
      Set(v, ru::kReflexiveOnly);
      const unsigned char person = Gb(v, kAgrPerson);
      const bool plural = Gb(v, kAgrNumber) == 1;
      static constexpr const char* kSingular[] = {"se ", "me ", "te ", "se "};
      static constexpr const char* kPlural[] = {"se ", "nous ", "vous ", "se "};
      RuPrependPreText(v, person > 3 ? "se " : plural ? kPlural[person] : kSingular[person]);
    }
  }
  PassiveOfReflexives(reflexiveForm);
}

void CRuFrParser::PassiveOfReflexives(bool (*reflexiveForm)(const char*)) {
  // A thing that "uses itself" is used: the present -ся of a verb French
  // says without se is its passive, être and the participle agreeing with
  // the subject (Ce mot de passe est déjà utilisé, Les fichiers sont
  // copiés). The verbs French also says without an object keep their
  // plain form (La taille augmente).
  static constexpr const char* kIntransitiveToo[] = {
      "augmenter", "diminuer", "changer", "commencer", "continuer", "finir", "varier", "dépendre"_w1252,
      "consister", "sembler", "paraître"_w1252, "apparaître"_w1252, "disparaître"_w1252, "rester", "devenir",
      "tenir", "servir", "agir", "trouver", "croître"_w1252, "baisser", "monter", "descendre", "tourner",
      "marcher", "fonctionner", "travailler", "partir", "sortir", "entrer", "arriver", "venir", "falloir", "pivoter",
      "valoir", nullptr};
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || v->entry_cls != 'V' || v->state < zq::kStateFound ||
        Has(v, ru::kReflexiveOnly) || Gb(v, kAgrPerson) != 3 || Gb(v, kAgrTense) != 0 ||
        GbSet(v, kAgrFlags) || !reflexiveForm(v->text))
      continue;
    int n = k - 1;
    while (n > 0 && (words[n]->cls == 'D' || words[n]->cls == 'K')) --n;
    const in_word* subject = words[n];
    // A noun that is a complement in the genitive hangs on the subject
    // before it (Флаги приёма не поддерживаются: Les drapeaux de réception
    // ne sont pas pris en charge), whose number and gender the participle
    // takes; one of another preposition says nothing of the subject.
    int g = n - 1;
    while (g > 0 && std::strchr("TAO", words[g]->cls) != nullptr) --g;
    while (n >= 1 && subject->cls == 'N' && g > 1 && words[g]->cls == 'P' && words[g]->text[0] == '\0' &&
           std::strcmp(TranslationOf(words[g]), "de") == 0 && words[g - 1]->cls == 'N') {
      n = g - 1;
      subject = words[n];
      g = n - 1;
      while (g > 0 && std::strchr("TAO", words[g]->cls) != nullptr) --g;
    }
    // In a relative clause the subject is the relative (les fichiers qui
    // sont stockés) or, after a preposition, the noun after the verb (le
    // dossier dans lequel sont stockés les fichiers).
    const bool relative = subject->cls == 'S' && Relative(subject);
    if (relative) {
      int after = k + 1;
      while (after < word_count && std::strchr("TAOD", words[after]->cls) != nullptr) ++after;
      const bool qui = std::strcmp(TranslationOf(subject), "qui") == 0;
      if (!qui && (after >= word_count || words[after]->cls != 'N' || Has(words[after], ru::kAnimate))) continue;
    } else if (n < 1 || subject->cls != 'N' || Has(subject, ru::kAnimate) || (g > 0 && words[g]->cls == 'P')) {
      continue;
    }
    char first[kTranBufSize];
    FirstTranslation(v, first);
    // Of the verbs of several words only those whose participle takes the
    // rest after it (pris en charge, mis en forme) are said so.
    const char* blank = std::strchr(first, ' ');
    if (first[0] == '\0' || (blank != nullptr && std::strncmp(blank, " en ", 4) != 0) || OneOfWords(first, kIntransitiveToo))
      continue;
    in_word* x = RuInsert(k, 'X', kEtre);
    if (x == nullptr) return;
    SetGb(x, kAgrPerson, 3);
    SetGb(x, kAgrNumber, Gb(v, kAgrNumber) == 1 ? 1 : 0);
    if (Has(v, ru::kNegation)) {
      Set(x, ru::kNegation);
      Clear(v, ru::kNegation);
    }
    SetClass(v, 'E');
    SetGb(v, kAgrPerson, 0);
    SetGb(v, kAgrPassive, 1);
    RebuildSentence();
    ++k;
    // уже, ещё, всегда before or after the verb go between être and the
    // participle (est déjà utilisé).
    if (k + 1 < word_count && words[k + 1]->cls == 'D') {
      RuExchange(k, k + 1);
      RebuildSentence();
    } else if (words[k - 2]->cls == 'D') {
      RuMove(k, k - 2, 1);
      RebuildSentence();
    }
  }
}

void CRuFrParser::CestBeforeANoun() {
  if (word_count < 5) return;
  in_word* r = words[1];
  in_word* x = words[2];
  if (r == nullptr || x == nullptr || r->cls != 'R' || r->entry_cls != 'R' || Gb(r, kAgrPerson) != 3 ||
      Gb(r, kAgrNumber) != 0 || x->cls != 'X' || std::strcmp(TranslationOf(x), kEtre) != 0)
    return;
  // The predicate is a noun group alone up to the end of the sentence.
  // The predicate is a noun group, with a complement in the genitive at
  // most (C'est un bon ami de mon frère), up to the end of the sentence.
  int n = 3;
  const bool determined = words[n]->cls == 'O' || words[n]->cls == 'T';
  while (n < word_count && words[n]->cls != 0 && std::strchr("AOT", words[n]->cls) != nullptr) ++n;
  if (n >= word_count || words[n]->cls != 'N' || Gb(words[n], kAgrNumber) == 1 || Has(words[n], ru::kProperNoun) ||
      Has(words[n], ru::kNoArticle))
    return;
  auto runOf = [this](int k, const char* classes) {
    while (k < word_count && words[k]->cls != 0 && std::strchr(classes, words[k]->cls) != nullptr) ++k;
    return k;
  };
  int end = runOf(n + 1, "A");
  if (end < word_count && words[end]->cls == 'P' && std::strcmp(TranslationOf(words[end]), "de") == 0)
    end = runOf(end + 1, "AOTN");
  // A bare noun names a trade or a role, which French says with il
  // (Il est enseignant).
  if (end != word_count - 1 || n == 3) return;
  RuSetTranslation(r, "ce");
  SetGb(x, kAgrPerson, 3);
  SetGb(x, kAgrNumber, 0);
  if (!determined)
    if (in_word* t = RuInsert(3, 'T', "")) Set(t, ru::kIndefinite);
  RebuildSentence();
}

void CRuFrParser::DeBeforeACountedComplement() {
  // A number in the genitive after a noun counts the noun's complement:
  // de before it (le chargement de plusieurs fichiers, la taille de deux
  // images).
  for (int k = 2; k + 2 < word_count; ++k) {
    const in_word* q = words[k];
    if (q->cls != 'Q' || words[k - 1]->cls != 'N' || words[k + 1]->cls != 'N' ||
        !GbHas(q, kAgrCase, kCaseBitGenitive) || GbHas(q, kAgrCase, kCaseBitNominative))
      continue;
    RuInsert(k, 'P', "de");
    RebuildSentence();
    ++k;
    // The rows that give a command's object its article end at a noun the
    // count does not follow: the one counted for is as much the one in
    // front of the reader (Сравните диапазон двух треков: Comparez la
    // plage de deux pistes, was Comparez plage).
    const int n = k - 2;
    if (n >= 2 && words[n - 1]->cls == 'V' && CommandLike(static_cast<short>(n - 1)) &&
        !Has(words[n], ru::kNoArticle) && !Has(words[n], ru::kProperNoun))
      if (in_word* t = RuInsert(n, 'T', "")) {
        Set(t, ru::kDefinite);
        RebuildSentence();
        ++k;
      }
  }
}

void CRuFrParser::ThereIs() {
  int x = 1;
  // Only a place may come before: a subject before есть is У меня есть's
  // or a copula's.
  while (x < word_count && words[x]->cls != 0 && std::strchr("DPTAN;", words[x]->cls) != nullptr) ++x;
  if (x + 2 >= word_count || words[x]->cls != 'X' ||
      (std::strcmp(words[x]->text, "есть"_w1251) != 0 && std::strcmp(words[x]->text, "Есть"_w1251) != 0) ||
      (words[x + 1]->cls != 'T' && words[x + 1]->cls != 'N' && words[x + 1]->cls != 'Q'))
    return;
  for (int k = 1; k < x; ++k)
    if (words[k]->cls == 'N' && (k == 1 || words[k - 1]->cls != 'P') && (k < 2 || words[k - 2]->cls != 'P')) return;
  int end = x + 1;
  // A number counts what there is (Il y a deux options).
  while (end < word_count && words[end]->cls != 0 && std::strchr("TAONQ", words[end]->cls) != nullptr) ++end;
  if (end != word_count - 1) return;
  in_word* there = words[x];
  SetClass(there, 'D');
  RuSetTranslation(there, "il y a");
  there->state = zq::kStateFixed;
  if (x > 1) RuMove(end, 1, x - 1);
  RebuildSentence();
}

void CRuFrParser::InfinitiveAfterItsVerb() {
  // The French verbs that lead into an infinitive through de or à where
  // Russian joins the two bare (Позволяет показывать: Permet d'afficher;
  // Попробуйте открыть: Essayez d'ouvrir; Начните вводить: Commencez à
  // saisir).
  static constexpr const char* kThroughDe[] = {"permettre", "essayer", "tenter",  "décider"_w1252, "oublier",
                                               "refuser",   "cesser",  "arrêter"_w1252, "éviter"_w1252, "choisir",
                                               "accepter",  "proposer", "empêcher"_w1252, "suggérer"_w1252, nullptr};
  static constexpr const char* kThroughA[] = {"commencer", "continuer", "apprendre", "réussir"_w1252, "hésiter"_w1252,
                                              nullptr};
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* verb = words[k];
    in_word* inf = words[k + 1];
    if (verb == nullptr || inf == nullptr || verb->cls != 'V' || inf->cls != 'V' || !GbZero(inf, kAgrPerson) ||
        GbHas(inf, kAgrFlags, kFlImperative) || inf->state < zq::kStateFound)
      continue;
    char first[kTranBufSize];
    FirstTranslation(verb, first);
    first[std::strcspn(first, "0123456789;")] = '\0';
    const char* preposition = OneOfWords(first, kThroughDe) ? "de" : OneOfWords(first, kThroughA) ? kA : nullptr;
    if (preposition == nullptr) continue;
    if (in_word* p = RuInsert(k + 1, 'B', preposition)) {
      (void)p;
      RebuildSentence();
      ++k;
    }
  }
}

void CRuFrParser::GovernedPrepositions() {
  // A verb whose French takes its object through a preposition where the
  // Russian one takes it directly: Нажмите кнопку, Appuyez sur le bouton.
  struct Governed {
    const char* verb;
    const char* preposition;
  };
  static constexpr Governed kGoverned[] = {{"appuyer", "sur"}, {"cliquer", "sur"}};
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    in_word* next = words[k + 1];
    // начинаться с, what a name or a line begins with: commencer par (Les
    // noms commencent par un point, was du point).
    if (v != nullptr && v->cls == 'V' && next != nullptr && next->cls == 'P' && TextIs(next, "с"_w1251) &&
        (LemmaIs(v, "начинаться"_w1251) || LemmaIs(v, "начинать"_w1251) ||
                                                     LemmaIs(v, "начаться"_w1251) || LemmaIs(v, "начать"_w1251))) {
      RuSetTranslation(next, "par");
      if (k + 2 < word_count && words[k + 2]->cls == 'T' && !Has(words[k + 2], ru::kDefinite))
        Set(words[k + 2], ru::kIndefinite);
      continue;
    }
    // A name in Latin letters is a button's or a key's (Appuyez sur OK).
    if (v == nullptr || v->cls != 'V' || next == nullptr ||
        (next->cls != 'T' && next->cls != 'N' && static_cast<unsigned char>(next->cls) != "Й"_c1251))
      continue;
    char first[kTranBufSize];
    strncpy0(first, TranslationOf(v), kTranBufMax);
    if (char* semicolon = std::strchr(first, ';')) *semicolon = '\0';
    for (const Governed& g : kGoverned)
      if (std::strcmp(first, g.verb) == 0) {
        RuInsert(k + 1, 'P', g.preposition);
        RebuildSentence();
        ++k;
        break;
      }
  }
}

bool CRuFrParser::RuFrPostCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* Sw = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* E1 = RuWordAt(e - 1);
  if (Sw == nullptr || E == nullptr) return true;
  switch (table * 100 + row.action) {
    // rule 0 "[NWЙ]^[NWЙ]"
    case 101: {
      // A label's dash joins the names of a menu path (Fichier — Imprimer).
      // A statement's dash is DashCopula's, which looks at the whole
      // sentence.
      if (Sw->entry_cls == 0 || sentence_mark == kLabelMark || sentence_mark == '.') return true;
      in_word* x = RuInsert(e, 'X', kEtre);
      if (x == nullptr) return true;  // the dash stays
      x->agr[kAgrPerson] = 3;
      if (Sw->head != nullptr) x->agr[kAgrNumber] = Sw->head->agr[kAgrNumber];
      SetClass(RuWordAt(e - 1), kDeleted);
      return true;
    }
    // rule 1 "[gGV]<DNM>P"
    case 104:
      if (Is(E1, 'P') && Mark(E1) == 'P') return true;
      RuFrMarkPreposition(Sw, E, 0xE0, 0xEE);
      return true;
    // rule 2 "QXEN"
    case 140:
      Set(E, sem::kSubject);
      return true;

    // rule 0 "R[XYV]"
    case 201:
      TakePersonNumber(E, Sw);
      return true;
    // rule 1 "N<AOD>P"
    case 204:
      RuFrMarkPreposition(Sw, E, 0xE0, 0xF4);
      return true;
    // rule 2 "V<A>N"
    case 206:
      if (Has(Sw, ru::kTakesDative) && GbHas(E, kAgrCase, kCaseBitDative) && Get(Sw, ru::kPrepositionNumber) == 1) {
        SetTranMarker(Sw, 'a');
        if (in_word* p = RuInsert(s + 1, 'P', kA)) SetGb(p, kAgrPassive, 'a');
      } else if (Has(Sw, ru::kTakesInstrumental) && GbHas(E, kAgrCase, kCaseBitInstrumental) &&
                 Get(Sw, ru::kPrepositionNumber) == 1) {
        SetTranMarker(Sw, 'i');
        if (in_word* p = RuInsert(s + 1, 'P', "de")) SetGb(p, kAgrPassive, 'd');
      }
      return true;
    // rule 3 "~AAAN"
    case 214:
      // A determiner keeps its place in front (votre nouveau mot de passe,
      // votre mot de passe principal).
      if (IsPossessiveOrDemonstrative(RuWordAt(s + 1)) || IsPossessiveOrDemonstrative(E1)) return true;
      RuExchange(s + 1, e - 1);
      RebuildSentence();
      return true;
    // rule 6 "RVM"
    case 217:
      RuExchange(e - 1, e);
      RebuildSentence();
      return true;
    // rule 4 "[*;:]V"
    case 223:
      if (GbSet(E, kAgrPerson) && GbZero(E, kAgrFlags) && !OpeningDescription(e)) {
        if (in_word* r = RuInsert(s + 1, 'R', "")) TakePersonNumber(r, E);
      }
      return true;
    // rule 5 "K[XUYV]"
    case 225:
      if (GbSet(E, kAgrPerson) || (Is(E, 'V') && GbHas(E, kAgrFlags, kFlImperative))) Set(E, ru::kNegation);
      return true;

    // rule 0 "AN"
    case 305:
      // A possessive or demonstrative is a determiner before its noun, in
      // the article's place (mon fichier, ces fenêtres); весь is tout before
      // the article (toutes les fenêtres, tout le texte).
      if (IsPossessiveOrDemonstrative(Sw)) {
        SetClass(Sw, 'O');
        return true;
      }
      if (IsAll(Sw)) {
        SetClass(Sw, 'O');
        RuSetTranslation(Sw, "tout");
        if (Is(RuWordAt(s - 1), 'T')) RuExchange(s - 1, s);
        return true;
      }
      if (!Has(Sw, ru::kFlagBefore) && !GoesBeforeNoun(TranslationOf(Sw))) RuMove(s, e, 1);
      return true;
    default:
      return false;
  }
}

namespace {

// The gender a French noun's ending tells, for a noun the French grammar
// dictionary does not hold: 2 for the feminine endings (la suppression, la
// vérification, la qualité, la taille, la raison), 1 for the masculine
// ones (le changement, le message, le tiroir), 0 where the
// ending does not tell. The Russian noun's gender says nothing of the
// French one (книга: le livre, причина: la raison).
unsigned char FrenchGenderByEnding(const char* translation) {
  char word[kTranBufSize];
  strncpy0(word, translation, kTranBufMax);
  word[std::strcspn(word, " ;/0123456789")] = '\0';
  const std::string_view w(word);
  static constexpr std::string_view kMasculine[] = {"avion", "camion", "million", "milliard", "billion", "bastion",
                                                    "pion",  "lion",   "champion", "espion",  "génie"_w1252,
                                                    "incendie", "parapluie", "été"_w1252, "côté"_w1252,
                                                    "comité"_w1252, "pâté"_w1252, "traité"_w1252, "mercure",
                                                    "silence", "musée"_w1252, "lycée"_w1252, "poison",
                                                    "frisson", "carnet", "onglet", "fichier", "dossier"};
  for (std::string_view m : kMasculine)
    if (w == m) return 1;
  static constexpr std::string_view kFeminineWords[] = {"piste", "liste", "page", "image", "plage", "cage",
                                                        "rage", "nage", "eau", "peau", "clé"_w1252, "fin",
                                                        "main", "forme", "ligne", "zone", "case", "barre",
                                                        "touche", "fenêtre"_w1252, "souris", "carte", "note"};
  for (std::string_view f : kFeminineWords)
    if (w == f) return 2;
  static constexpr std::string_view kFeminine[] = {"tion", "sion", "xion", "ence", "ance", "ette", "ure",
                                                   "té"_w1252, "ie", "ade", "ude", "aille", "eille", "ouille",
                                                   "ée"_w1252, "esse", "ise", "ière"_w1252, "elle",
                                                   "euse"};
  for (std::string_view f : kFeminine)
    if (w.size() > f.size() + 1 && w.ends_with(f)) return 2;
  // raison, saison, maison: one letter before the ending is enough.
  if (w.size() > 5 && w.ends_with("aison")) return 2;
  static constexpr std::string_view kMasculineEndings[] = {"ment", "age", "isme", "eau", "oir", "ier", "et"};
  for (std::string_view m : kMasculineEndings)
    if (w.size() > m.size() + 1 && w.ends_with(m)) return 1;
  return 0;
}

// The gender the French grammar dictionary gives the noun's first word
// (1 or 2), 0 where it holds no such noun.
unsigned char FrenchGenderByDictionary(void* dicSys, const char* translation, bool folded = false) {
  auto* sys = static_cast<CDicSys*>(dicSys);
  if (sys == nullptr) return 0;
  char key[kTranBufSize];
  strncpy0(key, translation, kTranBufMax - 3);
  std::size_t n = std::strcspn(key, " ;/0123456789");
  if (n == 0) return 0;
  // The dictionary spells some words without their circumflex (tache for
  // tâche): a second search folds it; the gender is the same.
  bool circumflex = false;
  for (std::size_t i = 0; i < n; ++i) {
    static constexpr struct { unsigned char from; char to; } kFold[] = {
        {"â"_c1252, 'a'}, {"ê"_c1252, 'e'}, {"î"_c1252, 'i'}, {"ô"_c1252, 'o'}, {"û"_c1252, 'u'}};
    for (const auto& f : kFold)
      if (folded && static_cast<unsigned char>(key[i]) == f.from) key[i] = f.to;
      else if (static_cast<unsigned char>(key[i]) == f.from) circumflex = true;
  }
  key[n] = '*';
  key[n + 1] = 'N';
  key[n + 2] = '\0';
  DicSetCurrent(sys, kDicChainOther, 0);
  const char* found = DicQueFind(sys, kDicChainOther, key, 1, 2);
  // A prefix search also answers a longer headword: only the word itself counts.
  if (found == nullptr || std::strncmp(found, key, n + 2) != 0)
    return circumflex && !folded ? FrenchGenderByDictionary(dicSys, translation, true) : 0;
  const char* open = std::strchr(found + n, '[');
  if (open == nullptr) return 0;
  for (const char* p = open + 1; *p != '\0' && *p != ']'; ++p) {
    if (*p == 'F') return 2;
    if (*p == 'M') return 1;
  }
  return 0;
}

}  // namespace

void CRuFrParser::AdjectivesAsNouns() {
  // An adjective with no noun after it, the object of a command, names a
  // thing (Удалить переменные: Supprimer les
  // variables, was Supprimer variables), where French has a noun of that
  // sense: it takes the article and the gender of that noun.
  static constexpr const char* kLinking[] = {"быть"_w1251, "стать"_w1251, "становиться"_w1251, "являться"_w1251,
                                             "сделать"_w1251, "делать"_w1251, "оставаться"_w1251, "остаться"_w1251,
                                             "казаться"_w1251, "считать"_w1251, nullptr};
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    const in_word* before = words[k - 1];
    const in_word* after = words[k + 1];
    // Only the plural names things (переменные); a neuter singular
    // (нужное) names an abstract that French says otherwise.
    if (a->cls != 'A' || a->entry_cls != 'A' || a->state < zq::kStateFound || GbSet(a, kAgrShort) ||
        Gb(a, kAgrNumber) != 1 ||
        IsPossessiveOrDemonstrative(a) || IsAll(a) || after->cls == 0 || std::strchr("*,:;)&", after->cls) == nullptr)
      continue;
    const bool object = before->cls == 'V' && before->entry_cls == 'V' &&
                        !(before->lemma != nullptr && OneOfWords(before->lemma, kLinking)) &&
                        GbHas(a, kAgrCase, kCaseBitAccusative);
    if (!object) continue;
    char first[kTranBufSize];
    FirstTranslation(a, first);
    first[std::strcspn(first, ";ABCDEFGHIJKLMNOPQRSTUVWXYZ")] = '\0';
    const unsigned char gender = first[0] != '\0' ? FrenchGenderByDictionary(dic_sys, first) : 0;
    if (gender == 0) continue;
    SetClass(a, 'N');
    SetEntry(a, 'N');
    RuSetTranslation(a, first);
    a->agr[kAgrGender] = gender;
    changed = true;
  }
  if (changed) RebuildSentence();
}

namespace {

// The places French names with its own article and preposition: a city
// takes none (à Moscou, de Paris); a country or continent takes the
// definite article (la France), en where it is feminine or begins with a
// vowel (en Russie, en Iran), au and aux otherwise (au Canada, aux
// États-Unis), and de with no article after a feminine one (d'Allemagne).
enum class Place : unsigned char { kNone, kCity, kFeminine, kMasculine, kPlural };

struct PlaceRow {
  const char* name;  // as the dictionary writes it, small
  Place kind;
  const char* capital;  // as French writes it
};

constexpr PlaceRow kPlaces[] = {
    {"moscou", Place::kCity, "Moscou"},
    {"paris", Place::kCity, "Paris"},
    {"londres", Place::kCity, "Londres"},
    {"berlin", Place::kCity, "Berlin"},
    {"rome", Place::kCity, "Rome"},
    {"madrid", Place::kCity, "Madrid"},
    {"vienne", Place::kCity, "Vienne"},
    {"kiev", Place::kCity, "Kiev"},
    {"minsk", Place::kCity, "Minsk"},
    {"varsovie", Place::kCity, "Varsovie"},
    {"prague", Place::kCity, "Prague"},
    {"bruxelles", Place::kCity, "Bruxelles"},
    {"amsterdam", Place::kCity, "Amsterdam"},
    {"genève"_w1252, Place::kCity, "Genève"_w1252},
    {"munich", Place::kCity, "Munich"},
    {"hambourg", Place::kCity, "Hambourg"},
    {"lyon", Place::kCity, "Lyon"},
    {"marseille", Place::kCity, "Marseille"},
    {"tokyo", Place::kCity, "Tokyo"},
    {"pékin"_w1252, Place::kCity, "Pékin"_w1252},
    {"new york", Place::kCity, "New York"},
    {"saint-pétersbourg"_w1252, Place::kCity, "Saint-Pétersbourg"_w1252},
    {"france", Place::kFeminine, "France"},
    {"russie", Place::kFeminine, "Russie"},
    {"allemagne", Place::kFeminine, "Allemagne"},
    {"italie", Place::kFeminine, "Italie"},
    {"espagne", Place::kFeminine, "Espagne"},
    {"angleterre", Place::kFeminine, "Angleterre"},
    {"chine", Place::kFeminine, "Chine"},
    {"belgique", Place::kFeminine, "Belgique"},
    {"suisse", Place::kFeminine, "Suisse"},
    {"autriche", Place::kFeminine, "Autriche"},
    {"pologne", Place::kFeminine, "Pologne"},
    {"ukraine", Place::kFeminine, "Ukraine"},
    {"grèce"_w1252, Place::kFeminine, "Grèce"_w1252},
    {"suède"_w1252, Place::kFeminine, "Suède"_w1252},
    {"norvège"_w1252, Place::kFeminine, "Norvège"_w1252},
    {"finlande", Place::kFeminine, "Finlande"},
    {"hongrie", Place::kFeminine, "Hongrie"},
    {"turquie", Place::kFeminine, "Turquie"},
    {"inde", Place::kFeminine, "Inde"},
    {"irlande", Place::kFeminine, "Irlande"},
    {"europe", Place::kFeminine, "Europe"},
    {"amérique"_w1252, Place::kFeminine, "Amérique"_w1252},
    {"afrique", Place::kFeminine, "Afrique"},
    {"asie", Place::kFeminine, "Asie"},
    {"australie", Place::kFeminine, "Australie"},
    {"bulgarie", Place::kFeminine, "Bulgarie"},
    {"roumanie", Place::kFeminine, "Roumanie"},
    {"biélorussie"_w1252, Place::kFeminine, "Biélorussie"_w1252},
    {"corée"_w1252, Place::kFeminine, "Corée"_w1252},
    {"sibérie"_w1252, Place::kFeminine, "Sibérie"_w1252},
    {"canada", Place::kMasculine, "Canada"},
    {"japon", Place::kMasculine, "Japon"},
    {"brésil"_w1252, Place::kMasculine, "Brésil"_w1252},
    {"portugal", Place::kMasculine, "Portugal"},
    {"danemark", Place::kMasculine, "Danemark"},
    {"mexique", Place::kMasculine, "Mexique"},
    {"maroc", Place::kMasculine, "Maroc"},
    {"kazakhstan", Place::kMasculine, "Kazakhstan"},
    {"iran", Place::kMasculine, "Iran"},
    {"états-unis"_w1252, Place::kPlural, "États-Unis"_w1252},
    {"pays-bas", Place::kPlural, "Pays-Bas"},
};

const PlaceRow* PlaceOf(const char* translation) {
  char first[kTranBufSize];
  strncpy0(first, translation, kTranBufMax);
  first[std::strcspn(first, ";")] = '\0';
  for (const PlaceRow& row : kPlaces)
    if (std::strcmp(first, row.name) == 0) return &row;
  return nullptr;
}

bool StartsWithVowel(const char* french) {
  return french[0] != '\0' && std::strchr("aeiouyAEIOUY", french[0]) != nullptr;
}

}  // namespace

void CRuFrParser::PlaceNames() {
  RebuildSentence();
  // это before a verb other than être is cela: ce stands only before être
  // (Cela aide, C'est).
  for (int k = 1; k + 1 < word_count - 1; ++k)
    if (words[k]->cls == 'R' && TextIs(words[k], "это"_w1251) && std::strcmp(TranslationOf(words[k]), "ce") == 0 &&
        (words[k + 1]->cls == 'V' || (words[k + 1]->cls == 'K' && k + 2 < word_count - 1 && words[k + 2]->cls == 'V')))
      RuSetTranslation(words[k], "cela");
  // sous forme de names the form bare (Données sous forme de liste).
  for (int k = 1; k + 1 < word_count - 1; ++k)
    if (words[k]->cls == 'P' && std::strcmp(TranslationOf(words[k]), "sous forme de") == 0 && words[k + 1]->cls == 'T' &&
        words[k + 1]->text[0] == '\0') {
      Clear(words[k + 1], ru::kDefinite);
      Clear(words[k + 1], ru::kIndefinite);
    }
  // в конец, в начале: à la fin, au début, and the thing whose end it is
  // is the known one (à la fin du fichier, au début de la ligne); в режиме
  // is en mode, bare (en mode lecture seule), в формате au format, в
  // интернете sur internet.
  // при запуске, при нажатии: at the moment of the act, au démarrage, au
  // clic.
  static constexpr struct {
    const char* russian;
    const char* lemma;
    const char* preposition;
    bool article;
  } kPlaces[] = {{"в"_w1251, "конец"_w1251, "à"_w1252, true},     {"в"_w1251, "начало"_w1251, "à"_w1252, true},
                 {"в"_w1251, "формат"_w1251, "à"_w1252, true},    {"в"_w1251, "режим"_w1251, "en", false},
                 {"в"_w1251, "интернет"_w1251, "sur", false},     {"при"_w1251, "запуск"_w1251, "à"_w1252, true},
                 {"при"_w1251, "нажатие"_w1251, "à"_w1252, true}, {"при"_w1251, "щелчок"_w1251, "à"_w1252, true},
                 {"при"_w1251, "старт"_w1251, "à"_w1252, true},  {"до"_w1251, "конец"_w1251, "jusqu'à"_w1252, true},
                 {"до"_w1251, "начало"_w1251, "jusqu'à"_w1252, true}};
  for (int k = 3; k < word_count - 1; ++k) {
    in_word* noun = words[k];
    const in_word* preposition = words[k - 2];
    const auto* row = std::find_if(std::begin(kPlaces), std::end(kPlaces), [&](const auto& r) {
      const bool in = static_cast<unsigned char>(r.russian[0]) == "в"_c1251;
      return LemmaIs(noun, r.lemma) && (TextIs(preposition, r.russian) || (in && TextIs(preposition, "во"_w1251)));
    });
    if (noun->cls != 'N' || row == std::end(kPlaces) || words[k - 1]->cls != 'T' || words[k - 1]->text[0] != '\0' ||
        preposition->cls != 'P' || Gb(noun, kAgrNumber) == 1)
      continue;
    RuSetTranslation(words[k - 2], row->preposition);
    if (!row->article) {
      Clear(words[k - 1], ru::kDefinite);
      Clear(words[k - 1], ru::kIndefinite);
      continue;
    }
    if (k + 2 < word_count && words[k + 1]->cls == 'P' && words[k + 1]->text[0] == '\0' &&
        std::strcmp(TranslationOf(words[k + 1]), "de") == 0 && words[k + 2]->cls == 'N' &&
        !Has(words[k + 2], ru::kProperNoun)) {
      // строки, кнопки there are the genitive of one line, one button: a
      // genitive plural never ends in а, я, ы or и (строк, кнопок, файлов).
      const std::string_view form(words[k + 2]->text);
      if (words[k + 2]->agr[kAgrNumber] == 2 ||
          (form.ends_with("а"_w1251) || form.ends_with("я"_w1251) || form.ends_with("ы"_w1251) ||
           form.ends_with("и"_w1251)))
        words[k + 2]->agr[kAgrNumber] = 0;
      if (in_word* t = RuInsert(k + 2, 'T', "")) {
        Set(t, ru::kDefinite);
        t->agr[kAgrNumber] = words[k + 3]->agr[kAgrNumber];
        t->agr[kAgrGender] = words[k + 3]->agr[kAgrGender];
      }
      RebuildSentence();
    }
  }
  for (int k = 1; k < word_count - 1; ++k) {
    in_word* noun = words[k];
    if (noun == nullptr || noun->cls != 'N') continue;
    const PlaceRow* place = PlaceOf(TranslationOf(noun));
    // в городе, with no word between: en ville.
    if (place == nullptr && LemmaIs(noun, "город"_w1251) && noun->agr[kAgrNumber] == 0 && k >= 3 &&
        words[k - 1]->cls == 'T' && words[k - 1]->text[0] == '\0' && words[k - 2]->cls == 'P' &&
        (TextIs(words[k - 2], "в"_w1251) || TextIs(words[k - 2], "во"_w1251)) &&
        std::strncmp(TranslationOf(noun), "ville", 5) == 0) {
      Clear(words[k - 1], ru::kDefinite);
      Clear(words[k - 1], ru::kIndefinite);
      RuSetTranslation(words[k - 2], "en");
    }
    if (place == nullptr) continue;
    // A proper name is written with its capital whatever place it takes in
    // the sentence.
    RuSetTranslation(noun, place->capital);
    noun->agr[kAgrGender] = place->kind == Place::kFeminine ? 2 : 1;
    if (place->kind == Place::kPlural) noun->agr[kAgrNumber] = 1;
    in_word* article = words[k - 1]->cls == 'T' && words[k - 1]->text[0] == '\0' ? words[k - 1] : nullptr;
    in_word* preposition = article != nullptr && k >= 2 && words[k - 2]->cls == 'P' ? words[k - 2] : nullptr;
    if (article == nullptr) continue;
    auto noArticle = [&] {
      Clear(article, ru::kDefinite);
      Clear(article, ru::kIndefinite);
    };
    auto definite = [&] {
      Set(article, ru::kDefinite);
      Clear(article, ru::kIndefinite);
      article->agr[kAgrGender] = noun->agr[kAgrGender];
      article->agr[kAgrNumber] = noun->agr[kAgrNumber];
    };
    const bool en = place->kind == Place::kFeminine || (place->kind == Place::kMasculine && StartsWithVowel(place->capital));
    if (place->kind == Place::kCity) {
      noArticle();
      if (preposition != nullptr && (TextIs(preposition, "в"_w1251) || TextIs(preposition, "во"_w1251)))
        RuSetTranslation(preposition, kA);
    } else if (preposition != nullptr && (TextIs(preposition, "в"_w1251) || TextIs(preposition, "во"_w1251))) {
      if (en) {
        noArticle();
        RuSetTranslation(preposition, "en");
      } else {
        definite();
        RuSetTranslation(preposition, kA);
      }
    } else if (preposition != nullptr && (TextIs(preposition, "из"_w1251) || TextIs(preposition, "изо"_w1251)) && en) {
      noArticle();
      RuSetTranslation(preposition, "de");
    } else {
      definite();
    }
  }
}

void CRuFrParser::PeopleWork() {
  RebuildSentence();
  for (int k = 2; k < word_count - 1; ++k) {
    in_word* verb = words[k];
    if (verb == nullptr || verb->cls != 'V' || !LemmaIs(verb, "работать"_w1251)) continue;
    // The corpus of program texts learnt работать as fonctionner (Функция
    // не работает: La fonction ne fonctionne pas); a person works (je
    // travaille), and so does he or she in a city or an office (Он
    // работает в Москве: Il travaille à Moscou).
    int s = k - 1;
    while (s > 0 && words[s]->cls != 0 && std::strchr("KD", words[s]->cls) != nullptr) --s;
    const in_word* subject = words[s];
    if (subject->cls != 'R' || std::strncmp(TranslationOf(verb), "fonctionner", 11) != 0) continue;
    const bool speaker = TextIs(subject, "я"_w1251) || TextIs(subject, "ты"_w1251) || TextIs(subject, "мы"_w1251) ||
                         TextIs(subject, "вы"_w1251);
    bool workplace = false;
    if (k + 2 < word_count && words[k + 1]->cls == 'P' &&
        (TextIs(words[k + 1], "в"_w1251) || TextIs(words[k + 1], "на"_w1251))) {
      int n = k + 2;
      while (n < word_count - 1 && words[n]->cls != 'N' && words[n]->cls != 0 && std::strchr("TAO", words[n]->cls) != nullptr)
        ++n;
      const in_word* place = words[n];
      static constexpr const char* kWorkplaces[] = {"город"_w1251,  "офис"_w1251,    "школа"_w1251,
                                                    "компания"_w1251, "фирма"_w1251, "банк"_w1251,
                                                    "магазин"_w1251, "деревня"_w1251, "университет"_w1251,
                                                    "больница"_w1251, "завод"_w1251};
      workplace = place->cls == 'N' && PlaceOf(TranslationOf(place)) != nullptr;
      for (const char* lemma : kWorkplaces) workplace = workplace || (place->cls == 'N' && LemmaIs(place, lemma));
    }
    if (speaker || workplace) RuSetTranslation(verb, "travailler");
  }
}

namespace {

// The French nouns that stand for a Russian adjective of relation after
// their noun. Most are set beside it as they are and agree with nothing
// (la carte réseau, les paramètres système, l'espace disque); the others
// French joins with de (le système de fichiers, les informations de
// débogage, la barre de recherche, le disque de démarrage).
struct NounModifier {
  const char* noun;
  const char* after_de;  // null for one set beside its noun
};
constexpr NounModifier kNounModifiers[] = {
    {"réseau"_w1252, nullptr},   {"système"_w1252, nullptr},       {"audio", nullptr},
    {"vidéo"_w1252, nullptr},    {"texte", nullptr},               {"web", nullptr},
    {"disque", nullptr},         {"email", nullptr},               {"client", nullptr},
    {"serveur", nullptr},        {"utilisateur", nullptr},         {"fichier", "fichiers"},
    {"débogage"_w1252, "débogage"_w1252}, {"recherche", "recherche"}, {"sauvegarde", "sauvegarde"},
    {"commande", "commande"},   {"amorce", "démarrage"_w1252},    {"démarrage"_w1252, "démarrage"_w1252}};

const NounModifier* NounModifierOf(const char* translation) {
  char first[kTranBufSize];
  strncpy0(first, translation, kTranBufMax);
  first[std::strcspn(first, ";")] = '\0';
  for (const NounModifier& m : kNounModifiers)
    if (std::strcmp(first, m.noun) == 0) return &m;
  return nullptr;
}

}  // namespace

void CRuFrParser::AdjectiveAfterBareComplement() {
  // A noun and its bare complement make one term (code d'erreur, fin de
  // ligne): the adjective of the noun goes after the whole term, having
  // taken the noun's gender and number (Неверный код ошибки: Code d'erreur
  // incorrect, was Code incorrect d'erreur; Неправильные концы строк: Fins
  // de ligne incorrectes).
  RebuildSentence();
  bool changed = false;
  for (int k = 1; k + 3 < word_count; ++k) {
    const in_word* noun = words[k];
    // An adverb of degree goes along with its adjective (Nom de fichier
    // trop long).
    const int degree = words[k + 1] != nullptr && words[k + 1]->cls == 'D' && !KindName(words[k + 1]) &&
                               k + 4 < word_count && words[k + 2] != nullptr && words[k + 2]->cls == 'A'
                           ? 1
                           : 0;
    in_word* a = words[k + 1 + degree];
    const in_word* de = words[k + 2 + degree];
    const in_word* complement = words[k + 3 + degree];
    if (noun == nullptr || a == nullptr || de == nullptr || complement == nullptr || noun->cls != 'N' || a->cls != 'A' ||
        de->cls != 'P' || std::strcmp(TranslationOf(de), "de") != 0 || complement->cls != 'N' ||
        complement->state < zq::kStateFound || Has(complement, ru::kProperNoun) || Has(complement, sem::kGeography) ||
        GbSet(a, kAgrShort) || IsPossessiveOrDemonstrative(a) || a->state < zq::kStateFound)
      continue;
    // Only the de of a genitive makes a term (the one of из is from), and
    // a complement with adjectives of its own would take ours for its own.
    // The term runs on through further bare genitives (Code d'erreur de
    // serveur incorrect).
    auto genitive = [](const in_word* p) {
      return p != nullptr && p->cls == 'P' && p->text[0] == '\0' && std::strcmp(TranslationOf(p), "de") == 0;
    };
    if (!genitive(de)) continue;
    // The adjectives of measure and rank keep to the noun they measure
    // (Taille minimale d'icône, Branche principale de développement).
    // So do those of side and place (Bouton droit de souris, Partie
    // occidentale d'Ouzbékistan, Limite gauche de sélection) and of the
    // state a thing starts from (Hauteur initiale de fenêtre).
    static constexpr const char* kStayNext[] = {
        "maximal", "minimal", "principal", "certain", "total", "moyen", "initial", "original", "gauche", "droit", "central",
        "supérieur"_w1252, "inférieur"_w1252, "occidental", "oriental", "septentrional", "méridional"_w1252,
        "racine", "propre", nullptr};
    char first[kTranBufSize];
    FirstTranslation(a, first);
    first[std::strcspn(first, ";ABCDEFGHIJKLMNOPQRSTUVWXYZ")] = '\0';
    if (OneOfWords(first, kStayNext)) continue;
    // An adjective of kind in -ique says what sort the noun itself is and
    // stays by it (Images graphiques d'actes, Adresse électronique
    // d'expéditeur, Empreinte numérique de serveur).
    if (std::string_view(first).ends_with("ique")) continue;
    int end = k + 4 + degree;
    while (end + 1 < word_count && genitive(words[end]) && words[end + 1]->cls == 'N' &&
           !Has(words[end + 1], ru::kProperNoun))
      end += 2;
    if (end < word_count && words[end] != nullptr && words[end]->cls == 'A') continue;
    // A genitive with its article goes on with the term, and the adjective
    // would part it (Échec temporaire de résolution des noms, not Échec de
    // résolution temporaire des noms): the order stays.
    if (end < word_count && genitive(words[end])) continue;
    // Nor may it part genitives joined by и (Plage d'entrée de valeurs et
    // de probabilités).
    if (end < word_count && words[end] != nullptr && (words[end]->cls == 'C' || words[end]->cls == '&')) continue;
    // A Latin name closing the term is part of it (Code de retour DNS
    // incorrect, not Code de retour incorrect DNS).
    while (end < word_count && words[end] != nullptr && static_cast<unsigned char>(words[end]->cls) == "Й"_c1251) ++end;
    RuMove(end, k + 1, 1 + degree);
    RebuildSentence();
    changed = true;
    k = end - 1;
  }
  (void)changed;
}

void CRuFrParser::AgreeAdjectivesWithNouns() {
  RebuildSentence();
  for (int k = 2; k < word_count; ++k) {
    in_word* a = words[k];
    if (a == nullptr || a->cls != 'A' || a->entry_cls != 'A' || words[k - 1]->cls != 'N' || a->state < zq::kStateFound)
      continue;
    const NounModifier* m = NounModifierOf(TranslationOf(a));
    if (m == nullptr) continue;
    a->agr[kAgrGender] = 1;
    a->agr[kAgrNumber] = 0;
    if (m->after_de == nullptr) continue;
    RuSetTranslation(a, m->after_de);
    a->agr[kAgrAspect] = 1;
  }
  for (int k = 1; k < word_count; ++k) {
    in_word* noun = words[k];
    if (noun == nullptr || noun->cls != 'N' || noun->state < zq::kStateFound) continue;
    // The noun's French gender, which its adjectives and participles take,
    // is the French grammar dictionary's, or else the one its ending tells,
    // rather than the Russian word's (книга: le livre est ouvert,
    // причина: la raison, дорожка: la piste).
    if (noun->state >= zq::kStateGrammarRead) continue;
    unsigned char g = FrenchGenderByDictionary(dic_sys, TranslationOf(noun));
    if (g == 0) g = FrenchGenderByEnding(TranslationOf(noun));
    const bool ungendered = noun->agr[kAgrGender] == 0;
    // Where the Russian word gave no gender either, a masculine ending
    // changes nothing the article would not do, and would make the
    // adjectives after a word misread as a noun (как: comment) agree with it.
    if (g == 1 && ungendered && FrenchGenderByDictionary(dic_sys, TranslationOf(noun)) == 0) g = 0;
    if (g != 0) noun->agr[kAgrGender] = g;
    if (!ungendered) continue;
    // The article before the noun takes its number even where the gender
    // is not known (Les fichiers sont ajoutés).
    if (noun->agr[kAgrNumber] != 2 && words[k - 1]->cls == 'T') words[k - 1]->agr[kAgrNumber] = noun->agr[kAgrNumber];
    // A French noun of several words that neither the French dictionary
    // nor its ending gives a gender is masculine, French's unmarked
    // gender, and its adjectives and participles agree with that rather
    // than keep the Russian phrase's (le carnet d'adresses est ouvert).
    if (g == 0 && std::strchr(TranslationOf(noun), ' ') != nullptr) noun->agr[kAgrGender] = 1;
  }
  // Only the choice of translations knows the French noun's gender
  // (папка: dossier, masculine; окно: fenêtre, feminine), so the
  // adjectives beside it take it here rather than from the Russian word.
  auto agree = [](in_word* a, const in_word* noun) {
    // An adjective read as the noun it is made from (файловая: fichier)
    // keeps the masculine singular it was given; its lemma is the noun's.
    const char* lemma = a->lemma != nullptr ? a->lemma : "";
    const std::size_t n = std::strlen(lemma);
    // A participle (поддерживаемые: prises en charge) has the verb for its
    // lemma and agrees all the same.
    if (a->cls != 'O' && a->entry_cls != 'E' && !(a->entry_cls == 'V' && a->agr[kAgrPassive] == 1) &&
        (n == 0 || static_cast<unsigned char>(lemma[n - 1]) != "й"_c1251))
      return;
    // A noun that stands for the adjective (сетевой: réseau) does not
    // agree; nouveau and beau do (nouvelle, belle).
    const char* french = TranslationOf(a);
    const std::size_t f = std::strlen(french);
    if ((f > 3 && std::strcmp(french + f - 3, "eau") == 0 && std::strcmp(french, "nouveau") != 0 &&
         std::strcmp(french, "beau") != 0) ||
        a->agr[kAgrAspect] == 1 || NounModifierOf(french) != nullptr)
      return;
    a->agr[kAgrGender] = noun->agr[kAgrGender];
    if (noun->agr[kAgrNumber] != 2) a->agr[kAgrNumber] = noun->agr[kAgrNumber];
  };
  for (int k = 1; k < word_count; ++k) {
    in_word* noun = words[k];
    if (noun == nullptr || noun->cls != 'N') continue;
    // A noun whose gender nothing told is masculine to the adjectives after
    // it, which would keep the Russian word's (вкладка: l'onglet actuel);
    // their number stays their own.
    if (noun->agr[kAgrGender] == 0 && noun->state >= zq::kStateFound)
      for (int j = k + 1; j < word_count && words[j] != nullptr && words[j]->cls == 'A'; ++j)
        if (words[j]->agr[kAgrGender] == 2) {
          const unsigned char number = words[j]->agr[kAgrNumber];
          agree(words[j], noun);
          words[j]->agr[kAgrGender] = 1;
          words[j]->agr[kAgrNumber] = number;
        }
    const bool gendered = noun->agr[kAgrGender] == 1 || noun->agr[kAgrGender] == 2;
    // Adjectives right after another noun, with no article between, are
    // that noun's (les lettres sélectionnées comme lues): only the words
    // that open the noun's own group agree with it from before.
    int open = k - 1;
    while (open > 0 && words[open] != nullptr && words[open]->cls != 0 && std::strchr("AOT", words[open]->cls) != nullptr)
      --open;
    bool articleBetween = false;
    for (int j = open + 1; j < k; ++j) articleBetween = articleBetween || words[j]->cls == 'T';
    const bool ownOpening = !(open > 0 && words[open]->cls == 'N' && !articleBetween);
    // The adjectives before a noun whose gender nothing told are
    // masculine too, as its article will be (Новая книга: le nouveau
    // livre); their number stays their own.
    if (!gendered && ownOpening && noun->state >= zq::kStateFound && noun->state < zq::kStateGrammarRead)
      for (int j = open + 1; j < k; ++j)
        if (words[j]->cls == 'A' && words[j]->agr[kAgrGender] == 2) words[j]->agr[kAgrGender] = 1;
    // Back over the adjectives, determiners and the article between tout
    // and its noun (toutes les fenêtres).
    for (int j = k - 1; gendered && ownOpening && j > 0 && words[j] != nullptr && words[j]->cls != 0 &&
                        std::strchr("AOT", words[j]->cls) != nullptr;
         --j)
      if (words[j]->cls != 'T') {
        agree(words[j], noun);
      } else if (words[j + 1] == noun || words[j + 1]->cls == 'A') {
        // The article a copula parted from the group the relations agree
        // (La maison est grande) takes its noun's gender and number here.
        words[j]->agr[kAgrGender] = noun->agr[kAgrGender];
        words[j]->agr[kAgrNumber] = noun->agr[kAgrNumber];
      }
    // A noun after a preposition is a complement, not the subject; the
    // participle agrees with the noun its group hangs on, past the
    // complements in between (La version du fichier est modifiée, Les
    // réglages du programme sont enregistrés, L'abonnement sur la liste est
    // supprimé).
    int lead = k - 1;
    while (lead > 0 && words[lead] != nullptr && words[lead]->cls != 0 && std::strchr("TAO", words[lead]->cls) != nullptr)
      --lead;
    const bool complement = lead > 0 && words[lead]->cls == 'P';
    // A short form after a complement is the state of the noun the
    // complement hangs on (Liste d'onglets introuvable), not the
    // complement's adjective.
    // The participle that says which things, right after them (Les
    // colonnes affichées dans la liste).
    if (gendered && k + 1 < word_count && words[k + 1] != nullptr &&
        (words[k + 1]->cls == 'E' || words[k + 1]->cls == 'A') && GbSet(words[k + 1], kAgrPassive) &&
        !GbSet(words[k + 1], kAgrShort))
      agree(words[k + 1], noun);
    // Past an adverb of degree between them (qualité très basse).
    for (int j = k + 1; gendered && j < word_count && words[j] != nullptr &&
                        (words[j]->cls == 'A' || (words[j]->cls == 'D' && j + 1 < word_count && words[j + 1] != nullptr &&
                                                  words[j + 1]->cls == 'A' && !GbSet(words[j + 1], kAgrShort)));
         ++j)
      if (words[j]->cls == 'A' && (!complement || !GbSet(words[j], kAgrShort))) agree(words[j], noun);
    // The participle of a passive takes the gender of its subject in French
    // (окно: la fenêtre a été fermée; программа: le programme est installé).
    // The noun's own adjectives come first (Le fichier sélectionné est
    // déjà édité).
    int after = k + 1;
    while (after < word_count && words[after] != nullptr && words[after]->cls == 'A' && !GbSet(words[after], kAgrShort))
      ++after;
    if (!complement) {
      int c = after;
      while (c < word_count && words[c] != nullptr && words[c]->cls != 0 &&
             (std::strchr("PNTO", words[c]->cls) != nullptr ||
              (words[c]->cls == 'A' && !GbSet(words[c], kAgrShort))))
        ++c;
      // The copula may follow the negation (La liste des fichiers n'est pas
      // supprimée).
      // So may должен or может before it (Les pistes sélectionnées pour
      // l'enregistrement doivent être enregistrées).
      const int cx = c < word_count && words[c] != nullptr &&
                             (words[c]->cls == 'K' || words[c]->cls == 'U' ||
                              (words[c]->cls == 'V' && (LemmaIs(words[c], "мочь"_w1251) || LemmaIs(words[c], "смочь"_w1251))))
                         ? c + 1
                         : c;
      if (c > after && cx < word_count && words[cx]->cls == 'X' && words[after]->cls == 'P') after = c;
    }
    int j = after;
    // Past должен and может before быть as well (Le programme doit être
    // redémarré).
    while (j < word_count && words[j] != nullptr && words[j]->cls != 0 &&
           (std::strchr("KXYxD", words[j]->cls) != nullptr ||
            ((words[j]->cls == 'U' || (words[j]->cls == 'V' && (LemmaIs(words[j], "мочь"_w1251) ||
                                                                 LemmaIs(words[j], "смочь"_w1251)))) &&
             j + 1 < word_count && words[j + 1] != nullptr && words[j + 1]->cls == 'X')))
      ++j;
    in_word* part = j > after && j < word_count ? words[j] : nullptr;
    // A label's state right after its bare noun agrees as the one after
    // être would (Programme arrêté, Liste fermée).
    // Past the noun's complement and the state's adverbs (Liste d'onglets
    // fermée, Niveau d'arrière-plan trop haut).
    // So does the participle of things none of which was found or done
    // (Aucune commande personnalisée définie, Erreur: aucune image chargée).
    const bool none = k >= 2 && words[k - 1]->cls == 'O' && std::strcmp(TranslationOf(words[k - 1]), "aucun") == 0 &&
                      (k == 2 || (k == 4 && words[2]->cls == ':'));
    const bool bare = (sentence_mark == kLabelMark && (k == 1 || words[k - 1]->cls == '^')) || none;
    int q = k + 1;
    if (bare)
      while (q < word_count && words[q] != nullptr && words[q]->cls != 0 &&
             ((words[q]->cls == 'P' && std::strcmp(TranslationOf(words[q]), "de") == 0) ||
              std::strchr("NTDK", words[q]->cls) != nullptr ||
              (words[q]->cls == 'A' && !GbSet(words[q], kAgrShort))))
        ++q;
    // Past the non of a negated state (Dossier de fichiers non sélectionné).
    const bool terse = bare && q < word_count &&
                       (words[q]->cls == 'E' || words[q]->cls == 'A') && GbSet(words[q], kAgrShort) &&
                       (q == k + 1 || std::strchr("NDAK", words[q - 1]->cls) != nullptr);
    if (terse) part = words[q];
    // So does the participle of a verb whose passé composé is made with
    // être (письмо: la lettre est arrivée).
    // The noun of a prepositional group is no subject (Les fichiers dans le
    // dossier sont indisponibles).
    int g = k - 1;
    while (g > 0 && words[g] != nullptr && words[g]->cls != 0 && std::strchr("TAO", words[g]->cls) != nullptr) --g;
    // A short adjective after être agrees as the participle does (Le carnet
    // d'adresses est ouvert).
    // Past the adverbs between them (Le fichier est déjà édité).
    int x = j - 1;
    while (x > after && words[x]->cls == 'D') --x;
    const bool etre = part != nullptr && (part->entry_cls == 'V' || part->entry_cls == 'A') && words[x]->cls == 'X' &&
                      std::strcmp(TranslationOf(words[x]), kEtre) == 0 && !(g > 0 && words[g]->cls == 'P');
    if (complement && !terse) part = nullptr;
    if (part != nullptr && (part->cls == 'E' || terse) && (GbSet(part, kAgrPassive) || etre || terse)) {
      // A noun whose gender nothing told is masculine, as its article
      // will be (Книга открыта: le livre est ouvert); the participle's
      // number stays its own.
      if (!gendered) {
        if (noun->state >= zq::kStateFound && noun->state < zq::kStateGrammarRead) part->agr[kAgrGender] = 1;
        continue;
      }
      part->agr[kAgrGender] = noun->agr[kAgrGender];
      if (noun->agr[kAgrNumber] != 2) part->agr[kAgrNumber] = noun->agr[kAgrNumber];
      // Two subjects joined by и have the auxiliary in the plural, and the
      // participle agrees with both: masculine unless both are feminine
      // (Le fichier et le dossier sont supprimés, La page et le fichier
      // sont supprimés).
      if ((words[x]->cls == 'X' || words[x]->cls == 'Y') && g > 0 && words[g]->cls == '&' &&
          Gb(words[x], kAgrNumber) == 1) {
        part->agr[kAgrNumber] = 1;
        int other = g - 1;
        while (other > 0 && words[other]->cls != 0 && std::strchr("TAO", words[other]->cls) != nullptr) --other;
        if (other > 0 && words[other]->cls == 'N' && words[other]->agr[kAgrGender] != 2) part->agr[kAgrGender] = 1;
      }
    }
  }
  // An adjective after the copula that closes the sentence takes the
  // gender of the subject, the sentence's first noun, not of a genitive
  // before it (La maison du père est grande).
  const int last = word_count - 2;
  int copula = last - 1;
  // The adverbs between the copula and the adjective (est trop grande).
  while (copula > 1 && words[copula]->cls == 'D') --copula;
  bool verbless = last > 2 && words[last]->cls == 'A' && words[copula]->cls == 'X';
  // должен and может before быть leave it so (Le livre doit être ouvert).
  int modal = copula - 1;
  if (modal > 1 && (words[modal]->cls == 'U' || (words[modal]->cls == 'V' && (LemmaIs(words[modal], "мочь"_w1251) ||
                                                                          LemmaIs(words[modal], "смочь"_w1251)))))
    copula = modal;
  for (int k = 1; verbless && k < copula; ++k)
    verbless = words[k]->cls != 0 && (std::strchr("NAOTP", words[k]->cls) != nullptr || KindName(words[k]));
  if (verbless)
    for (int k = 1; k < copula; ++k)
      if (const in_word* noun = words[k]; noun->cls == 'N') {
        if (noun->agr[kAgrGender] == 1 || noun->agr[kAgrGender] == 2) words[last]->agr[kAgrGender] = noun->agr[kAgrGender];
        if (noun->agr[kAgrNumber] != 2) words[last]->agr[kAgrNumber] = noun->agr[kAgrNumber];
        break;
      }
}

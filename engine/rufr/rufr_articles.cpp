// Which article a French noun takes where Russian has none: the definite
// one for the thing in front of the reader (the object of a command, a
// thing named by its complement, the known or chosen one), the indefinite
// one for a thing new to the text, none for a heading's bare noun or after
// a quantity; and the determiners (ce, tout, même) that stand in the
// article's place.

#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace zq::rufr;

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

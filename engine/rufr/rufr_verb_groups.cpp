// The French verb group: the simple future, the auxiliary être of verbs of
// motion, the negation's two words around the verb (ne pas, ne plus, ne
// jamais), object pronouns before the verb or after a command, the dative
// object and its à, pronominal verbs and their se, the passive a Russian
// -ся verb becomes, and the de or à before an infinitive a verb governs.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rufr;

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

// The order and agreement inside a French noun group: adjectives before or
// after the noun and its bare complement, a Latin kind-name after its noun,
// an adjective standing for its noun, and the French gender that nouns
// take from the French dictionary or their ending and pass to their
// adjectives and participles.

#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc_text.h"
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

// The tests of words and the French texts that the transfer passes of the
// Russian to French direction share (rufr_transfer_words.h).

#include "engine/rufr/rufr_transfer_words.h"

#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/misc_text.h"
#include "dictionary/dic_sys.h"
#include "engine/fromru/fromru_actions.h"

using namespace zq::fromru;

namespace zq::rufr {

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
unsigned char FrenchGenderByDictionary(void* dicSys, const char* translation, bool folded) {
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

}  // namespace zq::rufr

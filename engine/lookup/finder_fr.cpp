// The French finder: what French changes in the lookup. Verb forms,
// participles, futures, plurals, the second person plural, adverbs in
// -ment, feminine forms, nouns of quality and gerunds are read back to the
// headwords the dictionaries hold.

#include <strings.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/char_class.h"
#include "common/graminfo.h"
#include "common/kept_name.h"
#include "common/misc.h"
#include "common/sc_message_box.h"
#include "common/word_queue.h"
#include "dictionary/dic.h"
#include "dictionary/dic_file_sum.h"
#include "dictionary/dic_word_char.h"
#include "engine/core/engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "engine/lookup/finder_shared.h"
#include "platform/fs.h"
#include "platform/message_sink.h"

using namespace zq::literals;
using finder_detail::ConvertApart;
using finder_detail::DirectionCode;
using finder_detail::RussianQualityOf;

CFrFinder::CFrFinder() : CFinder("FR"), morph(*this) {}
CFrFinder::~CFrFinder() = default;

short CFrFinder::ConvertAccent(const char* src, char* dst, in_word* w) {
  return ConvertApart(src, dst, [&](const char* text) { return morph.ConvertAccent(text, dst, w); });
}

char* CFrFinder::ContrAnalys(char* word, short len, in_word* w) { return morph.ContrAnalys(word, len, w); }

char* CFrFinder::MorphAnalys(char* word, short len, in_word* w, char* letter) {
  return morph.MorphAnalys(word, len, w, letter);
}

char CFrFinder::MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) {
  return morph.MorphCorr(entryClass, flexClass, w, entry);
}

char CFrFinder::WcMorphCorr(char entryClass, in_word* w, char c1, char, char, char) {
  return morph.WcMorphCorr(entryClass, w, c1);
}

short CFrFinder::IsSynMorphOk(char entryClass, char flexClass) { return morph.IsSynMorphOk(entryClass, flexClass); }

short CFrFinder::WordMorphFlexFound(char flexClass, const char* entryClass, char* entryRest, char* stem) {
  return morph.WordMorphFlexFound(flexClass, entryClass, entryRest, stem);
}

namespace {

// A clitic that only a verb follows: the reflexive "se" (s') and the
// negation "ne" (n'), which the contraction step writes out whole.
bool OnlyVerbFollows(const in_word* r) {
  return r->kind == zq::kWordKind && (strcasecmp(r->text, "se") == 0 || strcasecmp(r->text, "ne") == 0);
}

}  // namespace

bool CFrFinder::ReadAsVerb(short mode, in_word* before, in_word* w) {
  // The endings of the present's third person that a noun or an adjective
  // shares: -e and -ent of the verbs in -er, -it and -issent of those in -ir.
  struct Ending {
    const char* ending;
    const char* infinitive;
    unsigned char plural;
  };
  static constexpr Ending kEndings[] = {
      {"issent", "ir", 1}, {"ent", "er", 1}, {"it", "ir", 0}, {"e", "er", 0}};
  const std::size_t n = std::strlen(w->text);
  for (const Ending& e : kEndings) {
    const std::size_t k = std::strlen(e.ending);
    if (n < k + 2 || strcasecmp(w->text + n - k, e.ending) != 0) continue;
    char infinitive[kWordTextSize];
    const std::size_t stem = n - k;
    if (stem + std::strlen(e.infinitive) >= sizeof infinitive) return false;
    std::memcpy(infinitive, w->text, stem);
    std::strcpy(infinitive + stem, e.infinitive);
    StrLwr(infinitive);
    in_word* rec = LookUpAlone(mode, infinitive);
    if (rec == nullptr) continue;
    if (rec->cls != 'V' || rec->prefix[0] != '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->agr[zq::kAgrNumber] = e.plural;
    rec->agr[zq::kAgrTense] = 0;
    rec->agr[zq::kAgrPerson] = 3;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

namespace {

// The participles whose infinitive no ending of the morphology leads back
// to, in their masculine singular.
struct IrregularParticiple {
  const char* participle;
  const char* infinitive;
};
constexpr IrregularParticiple kIrregularParticiples[] = {
    {"atteint", "atteindre"},   {"compris", "comprendre"}, {"conclu", "conclure"},     {"connu", "connaître"_w1252},
    {"construit", "construire"}, {"contenu", "contenir"},  {"couvert", "couvrir"},     {"décrit"_w1252, "décrire"_w1252},
    {"découvert"_w1252, "découvrir"_w1252},  {"détruit"_w1252, "détruire"_w1252},  {"dit", "dire"},            {"écrit"_w1252, "écrire"_w1252},
    {"éteint"_w1252, "éteindre"_w1252},      {"exclu", "exclure"},     {"fait", "faire"},          {"inclus", "inclure"},
    {"inscrit", "inscrire"},     {"interdit", "interdire"}, {"introduit", "introduire"}, {"joint", "joindre"},
    {"lu", "lire"},              {"maintenu", "maintenir"}, {"mis", "mettre"},         {"obtenu", "obtenir"},
    {"offert", "offrir"},        {"omis", "omettre"},      {"ouvert", "ouvrir"},       {"permis", "permettre"},
    {"pris", "prendre"},         {"produit", "produire"},  {"reçu"_w1252, "recevoir"},       {"reconnu", "reconnaître"_w1252},
    {"rejoint", "rejoindre"},    {"repris", "reprendre"},  {"résolu"_w1252, "résoudre"_w1252},     {"restreint", "restreindre"},
    {"soumis", "soumettre"},     {"su", "savoir"},         {"survenu", "survenir"},    {"tenu", "tenir"},
    {"traduit", "traduire"},     {"transmis", "transmettre"}, {"vu", "voir"},          {"voulu", "vouloir"},
    {"interrompu", "interrompre"}, {"appris", "apprendre"}, {"conçu"_w1252, "concevoir"},
    {"prévu"_w1252, "prévoir"_w1252},        {"réduit"_w1252, "réduire"_w1252},
    {"suivi", "suivre"},         {"poursuivi", "poursuivre"}, {"fourni", "fournir"}, {"défini"_w1252, "définir"_w1252},
};

bool IsAvoirForm(const in_word* r) {
  static constexpr const char* kForms[] = {"a", "ai", "as", "avons", "avez", "ont", "avait", "avaient", "ayant", "aurait"};
  for (const char* f : kForms)
    if (strcasecmp(r->text, f) == 0) return true;
  return false;
}

bool IsEtreForm(const in_word* r) {
  static constexpr const char* kForms[] = {"est", "sont", "était"_w1252, "étaient"_w1252, "sera", "seront",
                                           "soit", "être"_w1252, "été"_w1252};
  for (const char* f : kForms)
    if (strcasecmp(r->text, f) == 0) return true;
  return false;
}

}  // namespace

bool CFrFinder::ReadAsParticiple(short mode, in_word* before, in_word* w, bool afterAvoir) {
  // A phrase looked up whole is read as the phrase (Fonction prise en
  // charge: the phrase's sense, not prendre's participle with the rest
  // dropped).
  if (w->mark == 'w') return false;
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  std::size_t n = std::strlen(text);
  if (n < 2) return false;
  char infinitive[kWordTextSize] = {};
  unsigned char plural = 0;
  if (afterAvoir || w->cls != 'A') {
    // The masculine singular, or the form less its -s, -e or -es.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
      if (cut >= n) break;
      const std::string_view rest(text + n - cut, cut);
      if (cut > 0 && rest != "s" && rest != "e" && rest != "es") continue;
      const std::string_view base(text, n - cut);
      for (const IrregularParticiple& p : kIrregularParticiples) {
        if (base != p.participle) continue;
        strncpy0(infinitive, p.infinitive, kWordTextMax);
        plural = rest.ends_with('s') && !base.ends_with('s') ? 1 : 0;
        break;
      }
      // The verbs in -dre: perdu, rendu, attendu.
      if (infinitive[0] == '\0' && base.size() >= 4 && base.ends_with("du") && base.size() + 1 < kWordTextSize) {
        std::memcpy(infinitive, base.data(), base.size() - 1);
        std::strcpy(infinitive + base.size() - 1, "re");
        plural = rest.ends_with('s') ? 1 : 0;
      }
      if (infinitive[0] != '\0') break;
    }
  }
  if (infinitive[0] == '\0') {
    // A regular participle that the lexicon files as a noun, or after avoir
    // as an adjective (a fermé la connexion: закрыл, not имеет закрытое):
    // -é of a verb in -er, after avoir also -i of one in -ir (a choisi).
    const bool adjective = afterAvoir && w->cls == 'A';
    if (w->cls != 'N' && !adjective) return false;
    std::size_t stem = n;
    if (stem > 0 && text[stem - 1] == 's') {
      plural = 1;
      --stem;
    }
    if (stem > 0 && text[stem - 1] == 'e') --stem;
    const unsigned char acute = zq::cp1252(U'é');
    if (stem < 3) return false;
    const bool er = static_cast<unsigned char>(text[stem - 1]) == acute;
    if (!er && !(afterAvoir && (adjective || w->cls == 'N') && text[stem - 1] == 'i')) return false;
    if (er) --stem;
    std::memcpy(infinitive, text, stem);
    std::strcpy(infinitive + stem, er ? "er" : "r");
  }
  in_word* rec = LookUpAlone(mode, infinitive);
  if (rec == nullptr) return false;
  if (rec->cls != 'V' || rec->prefix[0] != '\0') {
    ReleaseRecord(rec, false);
    return false;
  }
  rec->cls = 'E';
  rec->agr[zq::kAgrNumber] = plural;
  rec->agr[zq::kAgrPerson] = 0;
  rec->agr[zq::kAgrTense] = 1;
  TakePlace(before, w, rec);
  return true;
}

namespace {

// The endings of the future and the conditional after the future stem:
// person, number, and whether the form is the conditional.
struct FutureEnding {
  const char* ending;
  unsigned char person;
  unsigned char number;
  bool conditional;
};
constexpr FutureEnding kFutureEndings[] = {
    {"raient", 3, 1, true}, {"riez", 2, 1, true}, {"rions", 1, 1, true},
    {"rais", 1, 0, true},   {"rait", 3, 0, true}, {"ront", 3, 1, false},
    {"rons", 1, 1, false},  {"rez", 2, 1, false}, {"rai", 1, 0, false}, {"ras", 2, 0, false},
    {"ra", 3, 0, false},
};

// The future stems that are no infinitive's beginning.
constexpr IrregularParticiple kFutureStems[] = {
    {"au", "avoir"},        {"fe", "faire"},         {"pour", "pouvoir"},     {"dev", "devoir"},
    {"voud", "vouloir"},    {"ver", "voir"},         {"i", "aller"},          {"viend", "venir"},
    {"tiend", "tenir"},     {"contiend", "contenir"}, {"obtiend", "obtenir"}, {"maintiend", "maintenir"},
    {"faud", "falloir"},    {"sau", "savoir"},       {"enver", "envoyer"},    {"recev", "recevoir"},
    {"devien", "devenir"},  {"revien", "revenir"},   {"prévoi"_w1252, "prévoir"_w1252},
};

}  // namespace

bool CFrFinder::ReadAsFuture(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  const std::string_view word(text);
  for (const FutureEnding& e : kFutureEndings) {
    if (!word.ends_with(e.ending)) continue;
    const std::string_view stem = word.substr(0, word.size() - std::strlen(e.ending));
    if (stem.empty()) return false;
    // The irregular stems first (pourra: pouvoir), then the regular ones:
    // trouve-ra (trouver), fini-ra (finir), prend-ra (prendre).
    std::string_view candidates[4];
    std::size_t count = 0;
    char regular[2][kWordTextSize] = {};
    char prefixed[kWordTextSize] = {};
    for (const IrregularParticiple& f : kFutureStems)
      if (stem.size() + 1 == std::strlen(f.participle) + 1 && stem == f.participle) candidates[count++] = f.infinitive;
    if (count == 0 && stem.size() >= 3 && stem.size() + 3 < kWordTextSize) {
      const char* tails[2] = {"r", "re"};
      for (int k = 0; k < 2; ++k) {
        std::memcpy(regular[k], stem.data(), stem.size());
        std::strcpy(regular[k] + stem.size(), tails[k]);
        candidates[count++] = regular[k];
      }
      // The longest irregular stem after a prefix (renverra: renvoyer,
      // not voir; refera: refaire), the stem two letters at least.
      const IrregularParticiple* longest = nullptr;
      for (const IrregularParticiple& f : kFutureStems) {
        const std::size_t p = std::strlen(f.participle);
        if (p >= 2 && stem.size() > p && stem.ends_with(f.participle) &&
            (longest == nullptr || p > std::strlen(longest->participle)))
          longest = &f;
      }
      if (longest != nullptr) {
        const std::size_t p = std::strlen(longest->participle);
        if (stem.size() - p + std::strlen(longest->infinitive) < kWordTextSize) {
          std::memcpy(prefixed, stem.data(), stem.size() - p);
          std::strcpy(prefixed + stem.size() - p, longest->infinitive);
          candidates[count++] = prefixed;
        }
      }
    }
    for (std::size_t k = 0; k < count; ++k) {
      char infinitive[kWordTextSize];
      strncpy0(infinitive, std::string(candidates[k]).c_str(), kWordTextMax);
      in_word* rec = LookUpAlone(mode, infinitive);
      if (rec == nullptr) continue;
      // A verb, a modal (pouvoir, devoir) or avoir.
      if (std::strchr("VUY", rec->cls) == nullptr || rec->prefix[0] != '\0' || rec->agr[zq::kAgrPerson] != 0) {
        ReleaseRecord(rec, false);
        continue;
      }
      // The future of avoir is the verb иметь, no auxiliary; that of
      // pouvoir the perfective смочь (Vous pourrez: Вы сможете).
      if (rec->cls == 'Y') rec->cls = 'V';
      if (!e.conditional && std::strcmp(infinitive, "pouvoir") == 0) {
        strncpy0(rec->tran_buf, "смочь"_w1251, kTranBufMax);
        rec->tran = rec->tran_buf;
        rec->cls = 'V';
        rec->agr[zq::kAgrAspect] = 1;
      }
      rec->agr[zq::kAgrPerson] = e.person;
      rec->agr[zq::kAgrNumber] = e.number;
      if (e.conditional) {
        rec->agr[zq::kAgrTense] = 1;
        rec->agr[zq::kAgrFlags] |= zq::kFlConditional;
      } else {
        rec->agr[zq::kAgrTense] = 2;
      }
      TakePlace(before, w, rec);
      return true;
    }
    return false;
  }
  return false;
}

bool CFrFinder::ReadAsPluralNoun(short mode, in_word* before, in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 4 || n >= kWordTextSize || (w->text[n - 1] != 's' && w->text[n - 1] != 'S')) return false;
  char singular[kWordTextSize];
  std::memcpy(singular, w->text, n - 1);
  singular[n - 1] = '\0';
  StrLwr(singular);
  in_word* rec = LookUpAlone(mode, singular);
  if (rec == nullptr) return false;
  if ((rec->cls != 'N' && rec->cls != 'A') || rec->prefix[0] != '\0') {
    ReleaseRecord(rec, false);
    return false;
  }
  rec->agr[zq::kAgrNumber] = 1;
  TakePlace(before, w, rec);
  return true;
}

bool CFrFinder::ReadAsSecondPlural(short mode, in_word* before, in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 4 || n >= kWordTextSize || strcasecmp(w->text + n - 2, "ez") != 0) return false;
  const std::size_t stem = n - 2;
  // finissez: finir; then the endings of the three groups.
  const bool iss = stem > 3 && strncasecmp(w->text + stem - 3, "iss", 3) == 0;
  struct Try {
    std::size_t keep;
    const char* ending;
  };
  const Try tries[] = {{iss ? stem - 2 : stem, iss ? "r" : "er"}, {stem, "ir"}, {stem, "re"}};
  for (const Try& t : tries) {
    char infinitive[kWordTextSize];
    if (t.keep + std::strlen(t.ending) >= sizeof infinitive) continue;
    std::memcpy(infinitive, w->text, t.keep);
    std::strcpy(infinitive + t.keep, t.ending);
    StrLwr(infinitive);
    in_word* rec = LookUpAlone(mode, infinitive);
    if (rec == nullptr) continue;
    if (rec->cls != 'V' || rec->prefix[0] != '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->agr[zq::kAgrNumber] = 1;
    rec->agr[zq::kAgrTense] = 0;
    rec->agr[zq::kAgrPerson] = 2;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

namespace {

// The determiners that open an object after its verb; "des" and "du" are
// left out, as they also join a noun to the noun before it (Liste des
// fichiers).
bool IsObjectDeterminer(const in_word* w) {
  static constexpr const char* kWords[] = {"le", "la", "les", "l'", "un", "une", "ce", "cet", "cette", "ces",
                                           "son", "sa", "ses", "leur", "leurs", "votre", "vos", "notre", "nos",
                                           "mon", "ma", "mes", "tous", "toutes"};
  if (w == nullptr || w->kind != zq::kWordKind) return false;
  for (const char* k : kWords)
    if (strcasecmp(w->text, k) == 0) return true;
  return false;
}

// A name, an identifier or an adjective written after the noun it belongs
// to (l'objet GtkAdjustment, un octet final).
bool IsNameOrAdjective(const in_word* w) {
  const auto c = static_cast<unsigned char>(w->cls);
  return w->kind == zq::kWordKind &&
         (c == zq::cls::kUnknownCapital || c == zq::cls::kIdentifier || c == zq::cls::kUnknown || c == 'A');
}
// Two of them may stand there (un octet NULL final), or de and a name.
bool FollowsItsNoun(const in_word* w, const in_word* before, const in_word* earlier) {
  if (!IsNameOrAdjective(w) || before == nullptr || before->kind != zq::kWordKind) return false;
  if (before->cls == 'N') return true;
  if (earlier == nullptr || earlier->kind != zq::kWordKind || earlier->cls != 'N') return false;
  // The name of the noun's owner after de (la fenêtre de GIMP contenant
  // l'image: окно GIMP, содержащее изображение).
  const bool owner = w->cls != 'A' && (strcasecmp(before->text, "de") == 0 || strcasecmp(before->text, "d'") == 0);
  return owner || IsNameOrAdjective(before);
}

// Whether the word in -ant stands before "des", "du" or "de" that open a
// partitive object, and is no adjective of a state that the genitive
// follows (restant, existant, courant, suivant).
bool OpensPartitiveObject(const in_word* w) {
  const in_word* next = next_word(w);
  if (next == nullptr || next->kind != zq::kWordKind) return false;
  if (strcasecmp(next->text, "des") != 0 && strcasecmp(next->text, "du") != 0 && strcasecmp(next->text, "de") != 0 &&
      strcasecmp(next->text, "d'") != 0)
    return false;
  static constexpr const char* kStates[] = {"restant", "existant", "courant", "suivant", "précédant"_w1252,
                                            "correspondant", "dépendant"_w1252, "manquant", "important",
                                            "suffisant", "constant", "puissant", "gagnant", "sortant", "entrant",
                                            "descendant", "croissant", "décroissant"_w1252, "flottant",
                                            "clignotant", "glissant", "parlant", "pendant", "durant"};
  for (const char* a : kStates)
    if (strcasecmp(w->text, a) == 0) return false;
  return true;
}

}  // namespace

bool CFrFinder::ReadAsVerbBeforeObject(short mode, in_word* before, in_word* w, const in_word* subjectArticle) {
  if (w->cls != 'N' && w->cls != 'A') return false;
  const in_word* article = next_word(w);
  if (!IsObjectDeterminer(article)) return false;
  // "Taille la plus grande": the article of a superlative, not of an object.
  if (const in_word* after = next_word(article);
      after != nullptr && (strcasecmp(after->text, "plus") == 0 || strcasecmp(after->text, "moins") == 0))
    return false;
  // The head of the sentence or of a clause after a colon or a bracket; or
  // a verb after "determiner + noun", its subject.
  const bool head = before->kind != zq::kWordKind && before->cls != ',';
  static constexpr const char* kSubjects[] = {"cela", "ceci", "il", "elle", "ils", "elles", "on", "qui"};
  bool pronoun = false;
  for (const char* p : kSubjects) pronoun = pronoun || (before->kind == zq::kWordKind && strcasecmp(before->text, p) == 0);
  const bool afterSubject =
      pronoun || (before->kind == zq::kWordKind && before->cls == 'N' && IsObjectDeterminer(subjectArticle));
  if (!head && !afterSubject) return false;
  return ReadAsVerb(mode, before, w);
}

namespace {

// The feminine endings of adjectives that an adverb in -ment is made of,
// with the masculine ending each comes from, tried after the feminine
// itself (confortable) and before the form without its -e (ouvert).
constexpr struct {
  const char* feminine;
  const char* masculine;
} kFeminineAdjectiveEndings[] = {
    {"elle", "el"}, {"enne", "en"}, {"ive", "if"}, {"euse", "eux"}, {"ère"_w1252, "er"}, {"ète"_w1252, "et"},
    {"ienne", "ien"}, {"ette", "et"}, {"uë"_w1252, "u"}, {"che", "c"},
};

// The Russian adverb of manner of an adjective's nominative: удобный:
// удобно, мягкий: мягко, средний: средне, логический: логически,
// блестящий: блестяще. Written into `out` (`cap` bytes); false when `adj`
// is no single word with an adjective's ending.
bool RussianAdverbOf(std::string_view adj, char* out, std::size_t cap) {
  for (const char c : adj)
    if (static_cast<unsigned char>(c) < 0xC0) return false;
  if (adj.size() < 5 || adj.size() + 1 > cap) return false;
  const std::string_view stem = adj.substr(0, adj.size() - 2);
  const char* ending = nullptr;
  if (adj.ends_with("ский"_w1251) || adj.ends_with("цкий"_w1251)) {
    ending = "и"_w1251;
  } else if (adj.ends_with("ый"_w1251) || adj.ends_with("ой"_w1251) || adj.ends_with("кий"_w1251) ||
             adj.ends_with("гий"_w1251) || adj.ends_with("хий"_w1251)) {
    ending = "о"_w1251;
  } else if (adj.ends_with("ний"_w1251) || adj.ends_with("щий"_w1251) || adj.ends_with("жий"_w1251) ||
             adj.ends_with("ший"_w1251) || adj.ends_with("чий"_w1251)) {
    ending = "е"_w1251;
  } else {
    return false;
  }
  std::memcpy(out, stem.data(), stem.size());
  out[stem.size()] = ending[0];
  out[stem.size() + 1] = '\0';
  return true;
}

}  // namespace

bool CFrFinder::ReadAsAdverbOfAdjective(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  const std::string_view word(text);
  if (word.size() < 8 || !word.ends_with("ment")) return false;
  const std::string_view base = word.substr(0, word.size() - 4);
  // At most four adjectives to try: the roads below never give more.
  char candidates[4][kWordTextSize];
  std::size_t count = 0;
  const auto add = [&](std::string_view stem, std::string_view ending) {
    if (count >= std::size(candidates) || stem.size() < 3 || stem.size() + ending.size() >= kWordTextSize) return;
    std::memcpy(candidates[count], stem.data(), stem.size());
    std::memcpy(candidates[count] + stem.size(), ending.data(), ending.size());
    candidates[count++][stem.size() + ending.size()] = '\0';
  };
  if (base.ends_with("amm") || base.ends_with("emm")) {
    // couramment: courant, récemment: récent.
    add(base.substr(0, base.size() - 2), "nt");
  } else if (base.ends_with("é"_w1252)) {
    // conformément: conforme, précisément: précis, séparément: séparé.
    const std::string_view stem = base.substr(0, base.size() - 1);
    add(stem, "e");
    add(stem, "");
    add(base, "");
  } else {
    // vraiment: vrai, confortablement: confortable, then the feminine's
    // masculine: ouvertement: ouvert, moyennement: moyen.
    add(base, "");
    for (const auto& e : kFeminineAdjectiveEndings) {
      if (!base.ends_with(e.feminine)) continue;
      add(base.substr(0, base.size() - std::strlen(e.feminine)), e.masculine);
      break;
    }
    if (base.ends_with("e")) add(base.substr(0, base.size() - 1), "");
  }
  for (std::size_t k = 0; k < count; ++k) {
    in_word* rec = LookUpAlone(mode, candidates[k]);
    if (rec == nullptr) continue;
    if (rec->cls != 'A' || rec->state < zq::kStateFound || rec->prefix[0] != '\0' || rec->tran == nullptr ||
        rec->tran[0] == '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    // The adjective's first sense gives the adverb (удобный: удобно).
    const char* first = rec->tran;
    std::size_t n = 0;
    while (first[n] != '\0' && first[n] != ';' && first[n] != '|' && static_cast<unsigned char>(first[n]) >= 0x80) ++n;
    char adverb[kTranBufSize];
    if (!RussianAdverbOf(std::string_view(first, n), adverb, sizeof adverb)) {
      ReleaseRecord(rec, false);
      continue;
    }
    strncpy0(rec->tran_buf, adverb, kTranBufMax);
    rec->tran = rec->tran_buf;
    rec->cls = 'D';
    rec->entry_cls = 'D';
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

namespace {

// The endings made of a verb's plural present stem: the present
// participle, then the subjunctive's, with the person and number of each
// (0: the participle).
constexpr struct {
  const char* ending;
  unsigned char person;
  unsigned char number;
} kPresentStemEndings[] = {
    {"ant", 0, 0}, {"ions", 1, 1}, {"iez", 2, 1}, {"es", 2, 0}, {"e", 3, 0},
};

// Plural present stems that lead to no infinitive by their letters.
constexpr IrregularParticiple kPresentStems[] = {
    {"puiss", "pouvoir"}, {"pouv", "pouvoir"}, {"fass", "faire"},   {"fais", "faire"},
    {"sach", "savoir"},   {"voul", "vouloir"}, {"veuill", "vouloir"}, {"dev", "devoir"}, {"recev", "recevoir"},
    {"voy", "voir"},      {"pren", "prendre"}, {"all", "aller"},    {"ay", "avoir"},
};

// What the infinitive of a plural present stem ends in, by the stem's end:
// the letters the stem loses and those the infinitive has instead, tried in
// order (provenant: provenir, finissant: finir, apparaissant: apparaître,
// écrivant: écrire, peignant: peindre, mettant: mettre, lisant: lire).
constexpr struct {
  const char* stemEnd;
  std::size_t cut;
  const char* infinitiveEnd;
} kPresentStemRoads[] = {
    {"en", 0, "ir"},    {"aiss", 4, "aître"_w1252}, {"oiss", 4, "oître"_w1252}, {"iss", 2, "r"},
    {"iv", 1, "re"},    {"gn", 2, "ndre"}, {"uis", 1, "re"},           {"is", 1, "re"},
    {"", 0, "re"},      {"", 0, "ir"},
};

}  // namespace

bool CFrFinder::ReadAsPresentStemForm(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  const std::string_view word(text);
  for (const auto& e : kPresentStemEndings) {
    if (!word.ends_with(e.ending)) continue;
    const std::string_view stem = word.substr(0, word.size() - std::strlen(e.ending));
    if (stem.size() < 2) return false;
    char candidates[4][kWordTextSize];
    std::size_t count = 0;
    // An irregular stem, after a prefix too (pouvant, reprenant: reprendre).
    const IrregularParticiple* longest = nullptr;
    for (const IrregularParticiple& f : kPresentStems) {
      const std::size_t p = std::strlen(f.participle);
      if (stem.ends_with(f.participle) && (stem.size() == p || p >= 3) &&
          (longest == nullptr || p > std::strlen(longest->participle)))
        longest = &f;
    }
    if (longest != nullptr) {
      const std::size_t p = std::strlen(longest->participle);
      if (stem.size() - p + std::strlen(longest->infinitive) < kWordTextSize) {
        std::memcpy(candidates[count], stem.data(), stem.size() - p);
        std::strcpy(candidates[count++] + stem.size() - p, longest->infinitive);
      }
    }
    // The rest need a stem no -er verb has: its forms are the present's,
    // which the dictionary holds, and its participle the ending road reads.
    if (stem.size() >= 3) {
      for (const auto& road : kPresentStemRoads) {
        if (count >= std::size(candidates)) break;
        if (!stem.ends_with(road.stemEnd)) continue;
        const std::size_t keep = stem.size() - road.cut;
        if (keep + std::strlen(road.infinitiveEnd) >= kWordTextSize) continue;
        std::memcpy(candidates[count], stem.data(), keep);
        std::strcpy(candidates[count++] + keep, road.infinitiveEnd);
        // The first road whose end fits says what the stem is; the plain
        // -re and -ir are tried together.
        if (road.stemEnd[0] != '\0') break;
      }
    }
    for (std::size_t k = 0; k < count; ++k) {
      in_word* rec = LookUpAlone(mode, candidates[k]);
      if (rec == nullptr) continue;
      // A verb, a modal or avoir.
      if (std::strchr("VUY", rec->cls) == nullptr || rec->state < zq::kStateFound || rec->prefix[0] != '\0' ||
          rec->agr[zq::kAgrPerson] != 0) {
        ReleaseRecord(rec, false);
        continue;
      }
      if (e.person == 0) {
        rec->cls = 'G';
        rec->entry_cls = 'G';
        rec->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      } else {
        if (rec->cls == 'Y') rec->cls = 'V';
        rec->agr[zq::kAgrPerson] = e.person;
        rec->agr[zq::kAgrNumber] = e.number;
        rec->agr[zq::kAgrTense] = 0;
      }
      TakePlace(before, w, rec);
      return true;
    }
    return false;
  }
  return false;
}

bool CFrFinder::ReadAsFeminineForm(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  std::string_view word(text);
  const bool plural = word.size() > 4 && word.ends_with("s");
  if (plural) word.remove_suffix(1);
  if (word.size() < 4 || !(word.ends_with("e") || word.ends_with("ë"_w1252))) return false;
  char candidates[2][kWordTextSize];
  std::size_t count = 0;
  for (const auto& e : kFeminineAdjectiveEndings) {
    if (!word.ends_with(e.feminine)) continue;
    const std::size_t keep = word.size() - std::strlen(e.feminine);
    if (keep + std::strlen(e.masculine) >= kWordTextSize) break;
    std::memcpy(candidates[count], word.data(), keep);
    std::strcpy(candidates[count++] + keep, e.masculine);
    break;
  }
  if (word.ends_with("e")) {
    std::memcpy(candidates[count], word.data(), word.size() - 1);
    candidates[count++][word.size() - 1] = '\0';
  }
  for (std::size_t k = 0; k < count; ++k) {
    in_word* rec = LookUpAlone(mode, candidates[k]);
    if (rec == nullptr) continue;
    if (std::strchr("AM", rec->cls) == nullptr || rec->state < zq::kStateFound || rec->prefix[0] != '\0' ||
        rec->tran == nullptr || rec->tran[0] == '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->agr[zq::kAgrGender] = 2;
    rec->agr[zq::kAgrNumber] = plural ? 1 : 0;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

namespace {

// The adjective endings a French noun of quality in -ité is made of.
constexpr struct {
  const char* noun;
  const char* adjective;
} kFrQualityEndings[] = {
    {"abilité"_w1252, "able"}, {"ibilité"_w1252, "ible"}, {"alité"_w1252, "al"}, {"arité"_w1252, "aire"},
    {"ivité"_w1252, "if"},     {"icité"_w1252, "ique"},   {"osité"_w1252, "eux"}, {"ilité"_w1252, "ile"},
    {"ité"_w1252, "e"},        {"ité"_w1252, ""},
};

}  // namespace

bool CFrFinder::ReadQualityOfAdjective(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  std::string_view word(text);
  const bool plural = word.ends_with("s");
  if (plural) word.remove_suffix(1);
  if (word.size() < 7 || !word.ends_with("ité"_w1252)) return false;
  for (const auto& e : kFrQualityEndings) {
    if (!word.ends_with(e.noun)) continue;
    const std::size_t keep = word.size() - std::strlen(e.noun);
    if (keep < 3 || keep + std::strlen(e.adjective) >= kWordTextSize) continue;
    char adjective[kWordTextSize];
    std::memcpy(adjective, word.data(), keep);
    std::strcpy(adjective + keep, e.adjective);
    in_word* rec = LookUpAlone(mode, adjective);
    if (rec == nullptr) continue;
    const char* first = rec->tran;
    std::size_t n = 0;
    while (first != nullptr && first[n] != '\0' && first[n] != ';' && first[n] != '|' &&
           static_cast<unsigned char>(first[n]) >= 0x80)
      ++n;
    char noun[kTranBufSize];
    if (rec->cls != 'A' || rec->state < zq::kStateFound || rec->prefix[0] != '\0' || first == nullptr ||
        !RussianQualityOf(std::string_view(first, n), noun, sizeof noun)) {
      ReleaseRecord(rec, false);
      continue;
    }
    strncpy0(rec->tran_buf, noun, kTranBufMax);
    rec->tran = rec->tran_buf;
    rec->cls = 'N';
    rec->entry_cls = 'N';
    std::memset(rec->agr, 0, sizeof rec->agr);
    rec->agr[zq::kAgrPerson] = 3;
    rec->agr[zq::kAgrGender] = 2;
    rec->agr[zq::kAgrNumber] = plural ? 1 : 0;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

bool CFrFinder::ReadAsGerund(short mode, in_word* before, in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 6 || n >= kWordTextSize || strcasecmp(w->text + n - 3, "ant") != 0) return false;
  char stem[kWordTextSize];
  std::memcpy(stem, w->text, n - 3);
  stem[n - 3] = '\0';
  StrLwr(stem);
  const std::size_t k = n - 3;
  const auto endsWith = [&](const char* tail) {
    const std::size_t t = std::strlen(tail);
    return k > t && std::strcmp(stem + k - t, tail) == 0;
  };
  // The infinitives a stem may lead back to, the most regular first: a
  // stem keeps what it drops (cut) and takes an ending (add).
  struct Road {
    const char* tail;  // what the stem must end in, or ""
    std::size_t cut;
    const char* add;
  };
  static constexpr Road kRoads[] = {
      {"iss", 3, "ir"},     // choisissant: choisir
      {"ge", 0, "r"},       // changeant: changer
      {"ç"_w1252, 1, "cer"},  // remplaçant: remplacer
      {"", 0, "er"},        // tapant: taper
      {"", 0, "ir"},        // ouvrant: ouvrir
      {"", 0, "re"},        // rendant: rendre, mettant: mettre
      {"is", 1, "re"},      // lisant: lire, faisant: faire, produisant: produire
      {"iv", 1, "re"},      // écrivant: écrire
      {"en", 0, "dre"},     // prenant: prendre
      {"oy", 1, "ir"},      // voyant: voir
      {"aiss", 3, "ître"_w1252},  // connaissant: connaître
      {"", 0, "oir"},       // recevant: recevoir
  };
  for (const Road& road : kRoads) {
    if (road.tail[0] != '\0' && !endsWith(road.tail)) continue;
    const std::size_t keep = k - road.cut;
    char infinitive[kWordTextSize];
    if (keep + std::strlen(road.add) >= sizeof infinitive) continue;
    std::memcpy(infinitive, stem, keep);
    std::strcpy(infinitive + keep, road.add);
    in_word* rec = LookUpAlone(mode, infinitive);
    if (rec == nullptr) continue;
    if (rec->cls != 'V' || rec->prefix[0] != '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->cls = 'G';
    rec->agr[zq::kAgrPerson] = 0;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

bool CFrFinder::ReadAsRepeatedVerb(short mode, in_word* before, in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 6 || (w->text[0] != 'r' && w->text[0] != 'R') || (w->text[1] != 'o' && w->text[1] != 'a')) return false;
  char rest[kWordTextSize];
  strncpy0(rest, w->text + 1, kWordTextMax);
  StrLwr(rest);
  in_word* rec = LookUpAlone(mode, rest);
  if (rec == nullptr) return false;
  if (rec->cls != 'V' || rec->prefix[0] != '\0') {
    ReleaseRecord(rec, false);
    return false;
  }
  rec->prefix[0] = w->text[0];
  rec->prefix[1] = '\0';
  // The translation re- has in the prefix list, which the transfer reads.
  strncpy0(rec->prefix_tran, "пере"_w1251, kPrefixTranSize - 1);
  TakePlace(before, w, rec);
  return true;
}

short CFrFinder::FindWords(short mode, QUE* q) {
  QueueScope scope(*this, q);
  CFinder::FindWords(mode, nullptr);
  if (queue == nullptr) return 1;
  // The forms of "tu" and "nous" (boîtes, greffons) are nouns' plurals far
  // more often than verbs in the text of programs: only their own pronoun
  // earlier in the sentence keeps the verb.
  bool tu = false;
  bool nous = false;
  // The auxiliary the word after a negation's "pas" looks back to.
  const in_word* auxiliary = nullptr;
  const in_word* previous = nullptr;
  const in_word* earlier = nullptr;  // the word before previous
  for (in_word* r = first_word(queue); r != nullptr; earlier = previous, previous = r, r = next_word(r)) {
    in_word* w = next_word(r);
    if (r->kind == zq::kWordKind) {
      tu = tu || strcasecmp(r->text, "tu") == 0 || strcasecmp(r->text, "te") == 0;
      nous = nous || strcasecmp(r->text, "nous") == 0;
      if (IsAvoirForm(r) || IsEtreForm(r)) {
        auxiliary = r;
      } else if (strcasecmp(r->text, "pas") != 0 && strcasecmp(r->text, "jamais") != 0) {
        auxiliary = nullptr;
      }
    } else {
      auxiliary = nullptr;
    }
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    // A future form that lookup left unknown or read as an infinitive, a
    // noun (aura) or some other word, unless a determiner points to a noun.
    const bool finiteFuture = w->cls == 'V' && w->agr[zq::kAgrPerson] != 0 &&
                              (w->agr[zq::kAgrTense] == 2 || (w->agr[zq::kAgrFlags] & zq::kFlConditional) != 0);
    if (!finiteFuture && w->cls != 'X' && w->cls != 'E' && r->cls != 'T' && r->cls != 'A' && r->cls != 'P' &&
        ReadAsFuture(mode, r, w))
      continue;
    // A word no road found: an adverb in -ment, a present participle or a
    // subjunctive of a word the dictionary holds (after the future, whose
    // conditional pourrions is no subjunctive of pourrir).
    if (w->state < zq::kStateFound && (w->tran == nullptr || w->tran[0] == '\0') &&
        (ReadAsAdverbOfAdjective(mode, r, w) || ReadAsFeminineForm(mode, r, w) || ReadQualityOfAdjective(mode, r, w) ||
         ReadAsPresentStemForm(mode, r, w)))
      continue;
    if (auxiliary != nullptr && w->cls != 'E' && !IsEtreForm(w) && ReadAsParticiple(mode, r, w, IsAvoirForm(auxiliary)))
      continue;
    // A message's last word after its noun (Fichier reçu, Niveau critique
    // atteint) is what became of the noun: the participle. After a
    // possessive or a demonstrative the word is the noun they determine
    // (Protégez vos données: ваши данные, not ваш данный).
    const in_word* after = next_word(w);
    if (auxiliary == nullptr && (r->cls == 'N' || (r->cls == 'A' && !IsObjectDeterminer(r))) && w->cls != 'E' &&
        w->cls != 'A' &&
        (AtSentenceEnd(after) || after->kind != zq::kWordKind) && ReadAsParticiple(mode, r, w, true))
      continue;
    if (w->cls == 'V' && w->agr[zq::kAgrTense] == 0 &&
        ((w->agr[zq::kAgrPerson] == 2 && w->agr[zq::kAgrNumber] == 0 && !tu) ||
         (w->agr[zq::kAgrPerson] == 1 && w->agr[zq::kAgrNumber] == 1 && !nous))) {
      if (ReadAsPluralNoun(mode, r, w)) continue;
    }
    // A learnt command after the "ne" of a prohibition (Ne fermez pas) is
    // the verb as well: Russian forbids with the imperfective (Не
    // закрывайте), which the learnt perfective (закройте) cannot give.
    if (w->cls == 'D' && r->kind == zq::kWordKind &&
        (strcasecmp(r->text, "vous") == 0 || strcasecmp(r->text, "ne") == 0 || strcasecmp(r->text, "n'") == 0) &&
        ReadAsSecondPlural(mode, r, w))
      continue;
    // So is one with its object pronoun between (Ne le supprimez pas: Не
    // удаляйте его).
    if (w->cls == 'D' && r->kind == zq::kWordKind && previous != nullptr && previous->kind == zq::kWordKind &&
        (strcasecmp(previous->text, "ne") == 0 || strcasecmp(previous->text, "n'") == 0) &&
        (strcasecmp(r->text, "le") == 0 || strcasecmp(r->text, "la") == 0 || strcasecmp(r->text, "les") == 0 ||
         strcasecmp(r->text, "l'") == 0) &&
        ReadAsSecondPlural(mode, r, w))
      continue;
    // A participle the ending alone made (écrivant, saisissant) has no
    // translation: its verb is looked up too.
    const bool bareGerund = w->cls == 'G' && (w->tran == nullptr || w->tran[0] == '\0');
    if ((w->cls != 'G' || bareGerund) && r->kind == zq::kWordKind && strcasecmp(r->text, "en") == 0 &&
        ReadAsGerund(mode, r, w))
      continue;
    // A form in -ant between a noun and the determiner of an object is the
    // verb's participle with its object (une liste contenant les fichiers:
    // список, содержащий файлы), not the adjective the lexicon also holds.
    // So is one before a partitive object (un dossier contenant des
    // fichiers: папка, содержащая файлы), unless the word is an adjective
    // that names a state (le temps restant des tâches: оставшееся время).
    // A phrase looked up whole (pendant que: пока) is read as the phrase.
    // A name or an adjective after the noun stands between them as well
    // (L'objet GtkAdjustment contenant la valeur: Объект GtkAdjustment,
    // содержащий значение; un octet final contenant le contexte).
    if (w->cls != 'G' && w->mark != 'w' && (w->cls == 'A' || w->cls == 'N' || bareGerund) && r->kind == zq::kWordKind &&
        (r->cls == 'N' || FollowsItsNoun(r, previous, earlier)) && (IsObjectDeterminer(next_word(w)) || OpensPartitiveObject(w)) &&
        ReadAsGerund(mode, r, w))
      continue;
    if (w->cls != 'V' && ReadAsVerbBeforeObject(mode, r, w, previous)) continue;
    if ((w->tran == nullptr || w->tran[0] == '\0') &&
        (static_cast<unsigned char>(w->cls) == zq::cls::kUnknown ||
         static_cast<unsigned char>(w->cls) == zq::cls::kUnknownCapital) && ReadAsRepeatedVerb(mode, r, w))
      continue;
    if (!OnlyVerbFollows(r) || w->cls == 'V') continue;
    ReadAsVerb(mode, r, w);
  }
  ReadEnglishWords();
  return 1;
}

// The finishing passes: after the target forms are built, a preposition is
// fitted to the word after it where the target language fuses or alters the
// two (Russian "во", "со", "об"; German "im", "zum", "ins"; French "au",
// "du", "l'", "d'"). The passes change texts only, never classes.

#include <cstring>
#include <string>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;

namespace {

bool OneOf(const char* text, std::initializer_list<const char*> list) {
  for (const char* item : list)
    if (std::strcmp(text, item) == 0) return true;
  return false;
}

bool BeginsWithOneOf(const char* text, std::initializer_list<const char*> prefixes) {
  for (const char* p : prefixes)
    if (std::strncmp(text, p, std::strlen(p)) == 0) return true;
  return false;
}

// The preposition rules of each target language; one action each (the
// Russian-to-French table numbers its actions 1, 2 and 5).
constexpr RuleRow kRussianEuphony[] = {
    {"P<T>[AONM]", nullptr, 1},
};
constexpr RuleRow kGermanEuphony[] = {
    {"PT", nullptr, 1},
};
constexpr RuleRow kFrenchEuphony[] = {
    {"T[NA]", nullptr, 2},
    {"P[NЙ]"_w1251, nullptr, 5},
    {"PT", nullptr, 1},
};

// ---- French elision over the written text ----------------------------------
//
// A phrase entry (nom de utilisateur), a governed preposition or a
// reflexive in front of a verb joins French words after the rules above
// have run, so the elision of de, le, la, que, ne, je, me, te, se and the
// conjunctions in -que is settled again over the words as written.

// Whether French elides before the word: a vowel, or a mute h of the words
// our texts meet (l'hôte, l'historique, d'heure); an aspirate h (la
// hauteur, le haut) and y (le yaourt) keep the full form.
bool FrElidesBefore(const char* word) {
  static const char* const kVowels = "aeiouAEIOUàâæéèêëîïôœùûüÀÂÉÈÊÎÔÛ"_w1252;
  const auto c = static_cast<unsigned char>(word[0]);
  if (c == 0) return false;
  if (std::strchr(kVowels, c) != nullptr) return true;
  if (c != 'h' && c != 'H') return false;
  static const char* const kMuteH[] = {
      "hôte"_w1252, "hôtel"_w1252, "hist", "heure", "horaire", "horloge", "hébergement"_w1252,
      "hébergé"_w1252, "hexad", "homme", "horizon", "hypert", "hyper", "hypo", "humain", "habit",
      "harmoni", "hérit"_w1252, "hôpital"_w1252, "hiver", "huile", "héro"_w1252, "hésit"_w1252};
  char lower[16];
  std::size_t n = 0;
  for (; n + 1 < sizeof lower && word[n] != '\0' && word[n] != ' '; ++n)
    lower[n] = static_cast<char>(word[n] == 'H' ? 'h' : word[n]);
  lower[n] = '\0';
  for (const char* h : kMuteH)
    if (std::strncmp(lower, h, std::strlen(h)) == 0) return true;
  return false;
}

// The elided form of a French word before a vowel ("d'" for "de"), or null
// when the word keeps its full form there. si elides before il and ils
// only, which the caller checks.
const char* FrElided(std::string_view word) {
  static constexpr struct {
    std::string_view full;
    const char* elided;
  } kRows[] = {{"de", "d'"},         {"De", "D'"},          {"le", "l'"},           {"Le", "L'"},
               {"la", "l'"},         {"La", "L'"},          {"que", "qu'"},         {"Que", "Qu'"},
               {"ne", "n'"},         {"Ne", "N'"},          {"je", "j'"},           {"Je", "J'"},
               {"me", "m'"},         {"te", "t'"},          {"se", "s'"},           {"jusque", "jusqu'"},
               {"lorsque", "lorsqu'"}, {"puisque", "puisqu'"}, {"quoique", "quoiqu'"}};
  for (const auto& row : kRows)
    if (row.full == word) return row.elided;
  return nullptr;
}

// Elides inside one text: "nom de utilisateur" becomes "nom d'utilisateur"
// in `out` (kTranBufSize bytes); false when nothing changes.
bool ElideWithin(const char* text, char* out) {
  std::size_t n = 0;
  bool changed = false;
  for (const char* p = text; *p != '\0';) {
    const char* end = p;
    while (*end != '\0' && *end != ' ') ++end;
    const std::string_view word(p, static_cast<std::size_t>(end - p));
    const bool wordStart = p == text || p[-1] == ' ';
    const char* elided = wordStart && *end == ' ' && FrElidesBefore(end + 1) ? FrElided(word) : nullptr;
    const char* put = elided != nullptr ? elided : p;
    const std::size_t len = elided != nullptr ? std::strlen(elided) : word.size() + (*end == ' ' ? 1 : 0);
    if (n + len >= static_cast<std::size_t>(kTranBufSize)) return false;
    std::memcpy(out + n, put, len);
    n += len;
    changed = changed || elided != nullptr;
    p = *end == ' ' ? end + 1 : end;
  }
  out[n] = '\0';
  return changed;
}

// The last word of a text, as the part after its last blank.
std::string_view LastWordOf(const char* text) {
  const char* blank = std::strrchr(text, ' ');
  return blank != nullptr ? std::string_view(blank + 1) : std::string_view(text);
}

}  // namespace

void CFromRuParser::FrElideWrittenText() {
  // A word is written with its prefix text in front, a blank before it
  // unless glued; a delimiter, a word written as its source or words
  // written from its own queues end the reach of an elision.
  auto written = [](const in_word* w) {
    return w->kind == zq::kWordKind && w->state >= zq::kStateFound && w->tran != nullptr && w->tran[0] != '\0';
  };
  auto silent = [](const in_word* w) {
    return w->kind == zq::kWordKind && (w->tran == nullptr || w->tran[0] == '\0') &&
           first_word(&w->before) == nullptr && first_word(&w->after) == nullptr && w->ctl_before[0] == '\0' &&
           w->ctl_after[0] == '\0';
  };
  in_word* p = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; r = next_word(r)) {
    if (r->kind == zq::kWordKind && silent(r) && r->state >= zq::kStateFound) continue;
    if (!written(r)) {
      p = nullptr;
      continue;
    }
    char elidedText[kTranBufSize];
    if (ElideWithin(r->tran, elidedText)) SetTranslation(r, elidedText);
    if (ElideWithin(r->prefix_tran, elidedText)) strncpy0(r->prefix_tran, elidedText, kPrefixTranSize - 1);
    // The prefix text ends where the word begins: "de " + "utilisateur".
    if (const std::size_t k = std::strlen(r->prefix_tran); k > 1 && r->prefix_tran[k - 1] == ' ' &&
                                                           FrElidesBefore(r->tran)) {
      r->prefix_tran[k - 1] = '\0';
      const std::string_view last = LastWordOf(r->prefix_tran);
      const char* elided = FrElided(last);
      if (elided == nullptr) {
        r->prefix_tran[k - 1] = ' ';
      } else {
        const std::size_t at = static_cast<std::size_t>(last.data() - r->prefix_tran);
        strncpy0(r->prefix_tran + at, elided, static_cast<unsigned>(kPrefixTranSize - 1 - at));
      }
    }
    // The word before ends in an elidable word: its elided form goes into
    // this word's prefix text, glued to it.
    if (p != nullptr && r->subkind == 0 && first_word(&r->before) == nullptr && first_word(&p->after) == nullptr &&
        r->ctl_before[0] == '\0' && p->ctl_after[0] == '\0' &&
        FrElidesBefore(r->prefix_tran[0] != '\0' ? r->prefix_tran : r->tran)) {
      const std::string_view last = LastWordOf(p->tran);
      const char* next = r->prefix_tran[0] != '\0' ? r->prefix_tran : r->tran;
      const char* elided = FrElided(last);
      if (elided == nullptr && (last == "si" || last == "Si") &&
          (std::strncmp(next, "il ", 3) == 0 || std::strncmp(next, "ils ", 4) == 0 || std::strcmp(next, "il") == 0 ||
           std::strcmp(next, "ils") == 0))
        elided = last == "si" ? "s'" : "S'";
      // ce before a noun is cet (cet objet); before a verb it is elided
      // where the pronoun is made.
      if (elided == nullptr && last == "ce" && p->cls != 'R' && last.size() == std::strlen(p->tran) &&
          (r->cls == 'N' || r->cls == 'A' || r->cls == 'O')) {
        SetTranslation(p, "cet");
      } else if (elided != nullptr) {
        const bool alone = last.size() == std::strlen(p->tran);
        std::string joined = alone ? p->prefix_tran : "";
        joined += elided;
        joined += r->prefix_tran;
        if (joined.size() < static_cast<std::size_t>(kPrefixTranSize)) {
          strncpy0(r->prefix_tran, joined.c_str(), kPrefixTranSize - 1);
          if (alone) {
            p->prefix_tran[0] = '\0';
            SetTranslation(p, "");
          } else {
            char kept[kTranBufSize];
            const std::size_t keep = static_cast<std::size_t>(last.data() - p->tran);
            strncpy0(kept, p->tran, static_cast<unsigned>(keep > 0 ? keep - 1 : 0));
            SetTranslation(p, kept);
          }
        }
      }
    }
    p = r;
  }
}

void CToRuParser::FixEuphony() {
  RebuildSentence();
  RunRuleTable(kRussianEuphony, {}, [this](const RuleRow&, RuleMatch& m) {
    in_word* a = words[m.start];
    in_word* b = words[m.end];
    // A preposition of several words ends in the one that meets the noun
    // (начиная со строки, вместе со всеми).
    const char* full = TranslationOf(a);
    const char* space = std::strrchr(full, ' ');
    const char* ta = space != nullptr ? space + 1 : full;
    const char* tb = TranslationOf(b);
    if (b->cls == 'O' && std::strcmp(tb, "весь"_w1251) == 0 && OneOf(ta, {"в"_w1251, "к"_w1251, "с"_w1251})) {
      // "во всех", "со всем": in the plural and the prepositional case.
      if (b->agr[zq::kAgrNumber] != 0 || b->agr[zq::kAgrCase] == zq::kCaseBitPrepositional)
        AppendTranslation(a, "о"_w1251);
    } else if (zq::AsciiEqualNoCase(ta, "с"_w1251) &&
               BeginsWithOneOf(tb, {"вз"_w1251, "вр"_w1251, "вс"_w1251, "вт"_w1251, "мн"_w1251, "св"_w1251,
                                    "сн"_w1251, "сп"_w1251, "ср"_w1251, "сс"_w1251, "ст"_w1251, "шт"_w1251,
                                    "зн"_w1251, "сл"_w1251, "см"_w1251, "ск"_w1251, "зв"_w1251})) {
      AppendTranslation(a, "о"_w1251);
    } else if (OneOf(ta, {"в"_w1251, "к"_w1251}) &&
               BeginsWithOneOf(tb, {"вз"_w1251, "вк"_w1251, "вн"_w1251, "вр"_w1251, "вс"_w1251, "вт"_w1251,
                                    "мн"_w1251})) {
      AppendTranslation(a, "о"_w1251);
    } else if (std::strcmp(ta, "о"_w1251) == 0 && *tb != '\0' && std::strchr("аиоуэ"_w1251, *tb) != nullptr) {
      AppendTranslation(a, "б"_w1251);
    } else if (std::strcmp(ta, "о"_w1251) == 0) {
      // A name kept in Latin letters that a vowel opens (об Audacity, об
      // Inkscape).
      const char* name = *tb != '\0' ? tb : b->text;
      if (name[0] != '\0' && std::strchr("AEIOUaeiou", name[0]) != nullptr) AppendTranslation(a, "б"_w1251);
    }
    return true;
  });
}

void CFromRuParser::RuDeFixEuphony() {
  RebuildSentence();
  RunRuleTable(kGermanEuphony, {}, [this](const RuleRow&, RuleMatch& m) {
    in_word* a = words[m.start];
    in_word* b = words[m.end];
    // A preposition of several words fuses in the one that meets the
    // article (bis zum Ende, bis zur Zeile).
    const char* full = TranslationOf(a);
    const char* space = std::strrchr(full, ' ');
    const char* ta = space != nullptr ? space + 1 : full;
    const char* tb = TranslationOf(b);
    if (std::strcmp(tb, "dem") == 0) {
      if (OneOf(ta, {"an", "in", "von"})) {
        char fused[kTranBufSize] = {};
        strncpy0(fused, full, sizeof fused - 1);
        fused[std::strlen(fused) - 1] = 'm';  // am, im, vom
        SetTranslation(a, fused);
        SetTranslation(b, "");
      } else if (OneOf(ta, {"bei", "zu"})) {
        AppendTranslation(a, "m");  // beim, zum
        SetTranslation(b, "");
      }
    } else if (std::strcmp(tb, "der") == 0 && std::strcmp(ta, "zu") == 0) {
      // zu asks for the dative: its der is a feminine one (zur Liste).
      AppendTranslation(a, "r");
      SetTranslation(b, "");
    } else if (std::strcmp(tb, "das") == 0 && OneOf(ta, {"an", "in"})) {
      // ans, ins; aufs is the spoken word, instructions write auf das
      // (Klicken Sie auf das Symbol).
      AppendTranslation(a, "s");
      SetTranslation(b, "");
    }
    return true;
  });
  if (rebuild) RebuildSentence();
}

void CFromRuParser::RuFrFixEuphony() {
  RebuildSentence();
  auto beginsWithVowel = [](const char* text) { return FrElidesBefore(text); };
  RunRuleTable(kFrenchEuphony, {}, [&](const RuleRow& row, RuleMatch& m) {
    in_word* a = words[m.start];
    in_word* b = words[m.end];
    const char* ta = TranslationOf(a);
    const char* tb = TranslationOf(b);
    switch (row.action) {
      // rule "T[NA]"
      case 2:  // the article elided before a vowel: "l'homme"
        if (OneOf(ta, {"la", "le"}) && beginsWithVowel(tb)) {
          strncpy0(b->prefix_tran, "l'", kPrefixTranSize - 1);
          SetTranslation(a, "");
        }
        break;
      // rule "P[NЙ]"
      case 5: {  // a combination ending in "de" before a vowel: "d'Anne"
        constexpr char kDe[] = " de";
        short cut = isflex(ta, static_cast<short>(std::strlen(ta)), kDe);
        constexpr std::string_view kElided = "d'";
        // The elided form must fit the source text whole, or nothing changes.
        if (a->mark != 'w' || !beginsWithVowel(tb) || cut == 0 ||
            std::strlen(b->text) + kElided.size() > static_cast<std::size_t>(kWordTextMax))
          break;
        char shortened[kTranBufSize];
        strncpy0(shortened, ta, static_cast<unsigned>(std::strlen(ta) - cut));
        SetTranslation(a, shortened);
        SetTranslation(b, b->text);
        char elided[kWordTextSize];
        std::memcpy(elided, kElided.data(), kElided.size());
        strncpy0(elided + kElided.size(), b->text, static_cast<unsigned>(kWordTextMax - kElided.size()));
        std::memcpy(b->text, elided, sizeof elided);
        break;
      }
      // rule "PT"
      case 1:  // preposition and article fused: "au", "aux", "du", "des"
        if (std::strcmp(ta, "à"_w1252) == 0 && OneOf(tb, {"le", "les"})) {
          SetTranslation(a, std::strcmp(tb, "le") == 0 ? "au" : "aux");
          SetTranslation(b, "");
        } else if (std::strcmp(ta, "de") == 0 && OneOf(tb, {"le", "les"})) {
          SetTranslation(a, std::strcmp(tb, "le") == 0 ? "du" : "des");
          SetTranslation(b, "");
        } else if (OneOf(tb, {"le", "les"})) {
          // A preposition of several words fuses its last (lors du
          // démarrage, grâce aux modules).
          // So does jusqu'à (jusqu'au début).
          const std::string_view whole(ta);
          const bool de = whole.ends_with(" de");
          static const std::string kSpacedA = std::string(" ") + "à"_w1252;
          static const std::string kUntil = "jusqu'à"_w1252;
          const bool until = whole == kUntil;
          if (!de && !whole.ends_with(kSpacedA) && !until) break;
          const std::size_t stem = until ? std::strlen("jusqu'") : whole.rfind(' ') + 1;
          const std::string fused = std::string(whole.substr(0, stem)) +
                                    (de ? (std::strcmp(tb, "le") == 0 ? "du" : "des")
                                        : (std::strcmp(tb, "le") == 0 ? "au" : "aux"));
          if (fused.size() >= static_cast<std::size_t>(kTranBufSize)) break;
          SetTranslation(a, fused.c_str());
          SetTranslation(b, "");
        }
        break;
      default:
        break;
    }
    return true;
  });
  // The pronouns ce and je and the negation ne before a verb that opens
  // with a vowel are elided as the article is: "C'est un fichier
  // important", "Je n'ai pas enregistré", never "Ce est", "ne ai".
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    in_word* b = words[k + 1];
    if (a == nullptr || b == nullptr || (a->cls != 'R' && a->cls != 'K') || b->prefix_tran[0] != '\0' ||
        !beginsWithVowel(TranslationOf(b)))
      continue;
    const char* ta = TranslationOf(a);
    const char* elided = a->cls == 'K' ? (std::strcmp(ta, "ne") == 0 ? "n'" : nullptr)
                         : std::strcmp(ta, "ce") == 0 ? "c'"
                         : std::strcmp(ta, "je") == 0 ? "j'"
                                                      : nullptr;
    if (elided == nullptr) continue;
    strncpy0(b->prefix_tran, elided, kPrefixTranSize - 1);
    SetTranslation(a, "");
  }
  // A masculine singular noun that opens with a vowel or a mute h takes the
  // older forms of the adjectives before it: un nouvel utilisateur, un bel
  // arbre, un vieil ami (nouveaux and vieux stay in the plural).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    const in_word* n = words[k + 1];
    if (a == nullptr || n == nullptr || a->cls != 'A' || n->cls != 'N' || n->prefix_tran[0] != '\0' ||
        a->agr[zq::kAgrNumber] != 0 || a->agr[zq::kAgrGender] == 2 || !beginsWithVowel(TranslationOf(n)))
      continue;
    static constexpr struct {
      const char* plain;
      const char* before_vowel;
    } kBeforeVowel[] = {{"nouveau", "nouvel"}, {"beau", "bel"}, {"vieux", "vieil"}, {"fou", "fol"}, {"mou", "mol"}};
    for (const auto& row : kBeforeVowel)
      if (std::strcmp(TranslationOf(a), row.plain) == 0) {
        SetTranslation(a, row.before_vowel);
        break;
      }
  }
  // des before an adjective that stands before its noun is de (de bons
  // livres, de nouveaux paquets), and so it is after the pas of a negation
  // (pas de livres), and after the words that stand in the place of pas
  // (ne lis jamais de livres) or count (plus de livres).
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* t = words[k];
    in_word* a = words[k + 1];
    if (t == nullptr || a == nullptr || t->cls != 'T' || std::strcmp(TranslationOf(t), "des") != 0) continue;
    const char* before = TranslationOf(words[k - 1]);
    const std::size_t n = std::strlen(before);
    if ((a->cls == 'A' && a->prefix_tran[0] == '\0') || (n >= 4 && std::strcmp(before + n - 4, " pas") == 0) ||
        std::strcmp(before, "plus") == 0 || std::strcmp(before, "jamais") == 0)
      SetTranslation(t, "de");
  }
  FrElideWrittenText();
  if (rebuild) RebuildSentence();
}

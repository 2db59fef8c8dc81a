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
#include "engine/core/word_lists.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;

namespace {

bool In(const char* text, zq::RuList list) { return zq::InList(std::string_view(text), list); }
bool In(std::string_view text, zq::FrList list) { return zq::InList(text, list); }

// The item of a list's map for a text, or null.
template <class L>
const zq::WordLists::Item* MapOf(std::string_view text, L list) {
  return zq::ListMatch(text, list);
}

// The fused word of a preposition and an article (an dem: am; à le: au)
// from a list of rows "PREPOSITION ARTICLE FUSED", or an empty view.
template <class L>
std::string_view Fused(std::string_view preposition, std::string_view article, L list) {
  for (const zq::WordLists::Item& row : zq::ListItems(list)) {
    std::string_view w[4];
    std::size_t n = 0;
    for (std::size_t i = 0; i < row.text.size() && n < 4;) {
      while (i < row.text.size() && row.text[i] == ' ') ++i;
      std::size_t j = i;
      while (j < row.text.size() && row.text[j] != ' ') ++j;
      if (j > i) w[n++] = row.text.substr(i, j - i);
      i = j;
    }
    if (n == 3 && w[0] == preposition && w[1] == article) return w[2];
  }
  return {};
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
  char lower[16];
  std::size_t n = 0;
  for (; n + 1 < sizeof lower && word[n] != '\0' && word[n] != ' '; ++n)
    lower[n] = static_cast<char>(word[n] == 'H' ? 'h' : word[n]);
  return zq::InList(lower, n, zq::FrList::mute_h);
}

// The elided form of a French word before a vowel ("d'" for "de"), or null
// when the word keeps its full form there. si elides before il and ils
// only, which the caller checks.
std::string_view FrElided(std::string_view word) {
  const zq::WordLists::Item* row = MapOf(word, zq::FrList::elision);
  return row != nullptr ? row->value : std::string_view();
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
    const std::string_view elided =
        wordStart && *end == ' ' && FrElidesBefore(end + 1) ? FrElided(word) : std::string_view();
    const char* put = !elided.empty() ? elided.data() : p;
    const std::size_t len = !elided.empty() ? elided.size() : word.size() + (*end == ' ' ? 1 : 0);
    if (n + len >= static_cast<std::size_t>(kTranBufSize)) return false;
    std::memcpy(out + n, put, len);
    n += len;
    changed = changed || !elided.empty();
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
      const std::string_view elided = FrElided(last);
      if (elided.empty()) {
        r->prefix_tran[k - 1] = ' ';
      } else {
        const std::size_t at = static_cast<std::size_t>(last.data() - r->prefix_tran);
        strncpy0(r->prefix_tran + at, zq::ItemString(elided), static_cast<unsigned>(kPrefixTranSize - 1 - at));
      }
    }
    // The word before ends in an elidable word: its elided form goes into
    // this word's prefix text, glued to it.
    if (p != nullptr && r->subkind == 0 && first_word(&r->before) == nullptr && first_word(&p->after) == nullptr &&
        r->ctl_before[0] == '\0' && p->ctl_after[0] == '\0' &&
        FrElidesBefore(r->prefix_tran[0] != '\0' ? r->prefix_tran : r->tran)) {
      const std::string_view last = LastWordOf(p->tran);
      const char* next = r->prefix_tran[0] != '\0' ? r->prefix_tran : r->tran;
      std::string_view elided = FrElided(last);
      // si is elided before il and ils only (s'il).
      if (elided.empty())
        if (const zq::WordLists::Item* si = MapOf(last, zq::FrList::elided_before_il);
            si != nullptr && In(std::string_view(next, std::strcspn(next, " ")), zq::FrList::pronoun_il))
          elided = si->value;
      // ce before a noun is cet (cet objet); before a verb it is elided
      // where the pronoun is made.
      const zq::WordLists::Item* beforeNoun =
          elided.empty() ? MapOf(last, zq::FrList::demonstrative_before_vowel) : nullptr;
      if (beforeNoun != nullptr && p->cls != 'R' && last.size() == std::strlen(p->tran) &&
          (r->cls == 'N' || r->cls == 'A' || r->cls == 'O')) {
        SetTranslation(p, zq::ItemString(beforeNoun->value));
      } else if (!elided.empty()) {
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
    if (b->cls == 'O' && In(tb, zq::RuList::pronoun_all) && In(ta, zq::RuList::preposition_o_before_all)) {
      // "во всех", "со всем": in the plural and the prepositional case.
      if (b->agr[zq::kAgrNumber] != 0 || b->agr[zq::kAgrCase] == zq::kCaseBitPrepositional)
        AppendTranslation(a, "о"_w1251);
    } else if (In(ta, zq::RuList::preposition_s) && In(tb, zq::RuList::cluster_after_s)) {
      AppendTranslation(a, "о"_w1251);
    } else if (In(ta, zq::RuList::preposition_v_k) && In(tb, zq::RuList::cluster_after_v_k)) {
      AppendTranslation(a, "о"_w1251);
    } else if (In(ta, zq::RuList::preposition_o) && *tb != '\0' && std::strchr("аиоуэ"_w1251, *tb) != nullptr) {
      AppendTranslation(a, "б"_w1251);
    } else if (In(ta, zq::RuList::preposition_o)) {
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
    const std::string_view fused = Fused(ta, tb, zq::DeList::fused_preposition);
    if (!fused.empty()) {
      // The last word of the preposition becomes the fused one (bis zum).
      const std::size_t stem = static_cast<std::size_t>(ta - full);
      if (stem + fused.size() < static_cast<std::size_t>(kTranBufSize)) {
        char joined[kTranBufSize];
        std::memcpy(joined, full, stem);
        std::memcpy(joined + stem, fused.data(), fused.size());
        joined[stem + fused.size()] = '\0';
        SetTranslation(a, joined);
        SetTranslation(b, "");
      }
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
        if (In(ta, zq::FrList::article_elided) && beginsWithVowel(tb)) {
          strncpy0(b->prefix_tran, zq::ItemString(FrElided(ta)), kPrefixTranSize - 1);
          SetTranslation(a, "");
        }
        break;
      // rule "P[NЙ]"
      case 5: {  // a combination ending in "de" before a vowel: "d'Anne"
        const zq::WordLists::Item& de = zq::ListFirst(zq::FrList::preposition_de);
        const zq::ItemString spacedDe(de.text, true);
        short cut = isflex(ta, static_cast<short>(std::strlen(ta)), spacedDe);
        const std::string_view kElided = FrElided(de.text);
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
        if (const std::string_view whole = Fused(ta, tb, zq::FrList::fused_preposition); !whole.empty()) {
          SetTranslation(a, zq::ItemString(whole));
          SetTranslation(b, "");
        } else {
          // A preposition of several words fuses its last (lors du
          // démarrage, grâce aux modules), and so does one after an elided
          // word (jusqu'au début).
          const std::string_view text(ta);
          std::size_t stem = text.rfind(' ') + 1;
          if (stem == 0) {
            const std::size_t apostrophe = text.find('\'');
            if (apostrophe == std::string_view::npos ||
                !In(text.substr(0, apostrophe + 1), zq::FrList::elided_before_preposition))
              break;
            stem = apostrophe + 1;
          }
          const std::string_view fused = Fused(text.substr(stem), tb, zq::FrList::fused_preposition);
          if (fused.empty()) break;
          const std::string joined = std::string(text.substr(0, stem)) + std::string(fused);
          if (joined.size() >= static_cast<std::size_t>(kTranBufSize)) break;
          SetTranslation(a, joined.c_str());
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
    const zq::WordLists::Item* elided =
        MapOf(TranslationOf(a), a->cls == 'K' ? zq::FrList::negation_elided : zq::FrList::pronoun_elided);
    if (elided == nullptr) continue;
    strncpy0(b->prefix_tran, zq::ItemString(elided->value), kPrefixTranSize - 1);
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
    if (const zq::WordLists::Item* row = MapOf(TranslationOf(a), zq::FrList::adjective_before_vowel))
      SetTranslation(a, zq::ItemString(row->value));
  }
  // des before an adjective that stands before its noun is de (de bons
  // livres, de nouveaux paquets), and so it is after the pas of a negation
  // (pas de livres), and after the words that stand in the place of pas
  // (ne lis jamais de livres) or count (plus de livres).
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* t = words[k];
    in_word* a = words[k + 1];
    const zq::WordLists::Item* plural = t != nullptr && a != nullptr && t->cls == 'T'
                                            ? MapOf(TranslationOf(t), zq::FrList::plural_article_to_de)
                                            : nullptr;
    if (plural == nullptr) continue;
    const std::string_view before = TranslationOf(words[k - 1]);
    const std::size_t blank = before.rfind(' ');
    if ((a->cls == 'A' && a->prefix_tran[0] == '\0') ||
        (blank != std::string_view::npos && In(before.substr(blank + 1), zq::FrList::negation_pas)) ||
        In(before, zq::FrList::before_de))
      SetTranslation(t, zq::ItemString(plural->value));
  }
  FrElideWrittenText();
  if (rebuild) RebuildSentence();
}

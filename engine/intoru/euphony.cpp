// The finishing passes: after the target forms are built, a preposition is
// fitted to the word after it where the target language fuses or alters the
// two (Russian "во", "со", "об"; German "im", "zum", "ins"; French "au",
// "du", "l'", "d'"). The passes change texts only, never classes.

#include <cstring>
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

}  // namespace

void CToRuParser::FixEuphony() {
  RebuildSentence();
  RunRuleTable(kRussianEuphony, {}, [this](const RuleRow&, RuleMatch& m) {
    in_word* a = words[m.start];
    in_word* b = words[m.end];
    const char* ta = TranslationOf(a);
    const char* tb = TranslationOf(b);
    if (b->cls == 'O' && std::strcmp(tb, "весь"_w1251) == 0 && OneOf(ta, {"в"_w1251, "к"_w1251, "с"_w1251})) {
      // "во всех", "со всем": in the plural and the prepositional case.
      if (b->agr[zq::kAgrNumber] != 0 || b->agr[zq::kAgrCase] == zq::kCaseBitPrepositional)
        AppendTranslation(a, "о"_w1251);
    } else if (zq::AsciiEqualNoCase(ta, "с"_w1251) &&
               BeginsWithOneOf(tb, {"вз"_w1251, "вр"_w1251, "вс"_w1251, "вт"_w1251, "мн"_w1251, "св"_w1251,
                                    "сн"_w1251, "сп"_w1251, "ср"_w1251, "сс"_w1251, "ст"_w1251, "шт"_w1251,
                                    "зн"_w1251})) {
      AppendTranslation(a, "о"_w1251);
    } else if (OneOf(ta, {"в"_w1251, "к"_w1251}) &&
               BeginsWithOneOf(tb, {"вз"_w1251, "вк"_w1251, "вн"_w1251, "вр"_w1251, "вс"_w1251, "вт"_w1251,
                                    "мн"_w1251})) {
      AppendTranslation(a, "о"_w1251);
    } else if (std::strcmp(ta, "о"_w1251) == 0 && *tb != '\0' && std::strchr("аиоуэ"_w1251, *tb) != nullptr) {
      AppendTranslation(a, "б"_w1251);
    }
    return true;
  });
}

void CFromRuParser::RuDeFixEuphony() {
  RebuildSentence();
  RunRuleTable(kGermanEuphony, {}, [this](const RuleRow&, RuleMatch& m) {
    in_word* a = words[m.start];
    in_word* b = words[m.end];
    const char* ta = TranslationOf(a);
    const char* tb = TranslationOf(b);
    if (std::strcmp(tb, "dem") == 0) {
      if (OneOf(ta, {"an", "in", "von"})) {
        char fused[4] = {};
        strncpy0(fused, ta, sizeof fused - 1);
        fused[std::strlen(fused) - 1] = 'm';  // am, im, vom
        SetTranslation(a, fused);
        SetTranslation(b, "");
      } else if (OneOf(ta, {"bei", "zu"})) {
        AppendTranslation(a, "m");  // beim, zum
        SetTranslation(b, "");
      }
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
  const char* vowels = GetFrVowel();
  auto beginsWithVowel = [vowels](const char* text) { return *text != '\0' && std::strchr(vowels, *text) != nullptr; };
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
  if (rebuild) RebuildSentence();
}

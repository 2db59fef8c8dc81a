// Degree and quantity: comparatives and superlatives (plus grand que: больше,
// чем; le plus récent: последний), plus de and trop de before what they
// count, tout and tous les, aucun, and plus d'un.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/misc_text.h"
#include "common/source_bits.h"
#include "common/word_bits.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_analysis.h"
#include "engine/frru/frru_parser.h"
#include "engine/frru/frru_tables.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

// plus de and plus, trop de, tous les, the way something moves, the start
// menu, seconde.
bool CFrRuParser::FrReadQuantitiesAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  // "plus de" before a number counts above it: более 10 файлов.
  if (TextIs(w, "plus") && i + 2 < word_count && InList(words[i + 1], FrList::de) &&
      words[i + 2] != nullptr && words[i + 2]->cls == 'H') {
    SetTranslation(w, "более"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    SetClass(words[i + 1], kDeleted);
    changed = true;
    ++i;
    return true;
  }
  // "plus" before an adjective compares (un mot de passe plus long: более
  // длинный пароль); after an article it is the superlative, which its
  // own reading gives.
  if (TextIs(w, "plus") && i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'A' &&
      words[i - 1] != nullptr && words[i - 1]->cls != 'T') {
    SetTranslation(w, "более"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    changed = true;
    return true;
  }
  // "trop de": слишком много and the genitive (Trop d'objets: Слишком
  // много объектов).
  if (TextIs(w, "trop") && i + 1 < word_count && InList(words[i + 1], FrList::de)) {
    SetTranslation(w, "слишком много"_w1251);
    changed = true;
    return true;
  }
  // "tous les", "toutes les" before a noun: весь, which agrees with the
  // noun and declines with it (dans toutes les cellules: во всех ячейках).
  if (InList(w, FrList::tous) && w->cls == 'D' && i + 2 < word_count &&
      TextIs(words[i + 1], "les") && words[i + 2] != nullptr && words[i + 2]->cls == 'N') {
    SetTranslation(w, "весь"_w1251);
    SetClass(w, 'A');
    SetEntry(w, 'A');
    w->agr[zq::kAgrNumber] = 1;
    changed = true;
    return true;
  }
  // The way something moves or stands: vers la droite is вправо, à gauche
  // слева, en haut вверху, not в правом, к левому, в верхе.
  if (FrReadWay(i)) {
    changed = true;
    return true;
  }
  // The system's start menu and its button are named, not told to start:
  // menu Démarrer is меню «Пуск», as the Russian system calls it.
  if (std::strcmp(w->text, "Démarrer"_w1252) == 0 && words[i - 1] != nullptr &&
      InList(words[i - 1], FrList::menu_button)) {
    SetTranslation(w, "«Пуск»"_w1251);
    SetClass(w, '#');
    SetEntry(w, '#');
    changed = true;
    return true;
  }
  if (InList(w, FrList::seconde) && words[i - 1] != nullptr &&
      (words[i - 1]->cls == 'H' || i + 1 >= word_count || words[i + 1] == nullptr || words[i + 1]->cls != 'N')) {
    SetTranslation(w, "секунда"_w1251);
    SetClass(w, 'N');
    SetEntry(w, 'N');
    changed = true;
    return true;
  }
  return false;
}

// "Aucun" before a noun that a description follows says there are none of
// a kind, which Russian counts in the plural (Aucun profil disponible: Нет
// доступных профилей, Aucun fichier récent: Нет недавних файлов, Aucun
// fichier à archiver: Нет файлов); a bare noun stays one (Aucune action:
// Нет действия), and so do the nouns Russian does not count (информация,
// память, место).
void CFrRuParser::FrCountNoneAsMany() {
  static constexpr const char* kUncounted[] = {"information", "mémoire"_w1252, "espace", "aide", "documentation",
                                               "place", "temps"};
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    const in_word* none = words[i];
    const in_word* silent = words[i + 1];
    in_word* noun = words[i + 2];
    const in_word* after = words[i + 3];
    if (none == nullptr || silent == nullptr || noun == nullptr || after == nullptr || none->cls != 'D' ||
        !InList(none, FrList::aucun) || silent->cls != 'P' || silent->text[0] != '\0' ||
        noun->cls != 'N' || noun->agr[zq::kAgrNumber] != 0)
      continue;
    const bool described = after->cls == 'A' || after->cls == 'E' || TextIs(after, "à"_w1252);
    if (!described) continue;
    bool uncounted = false;
    for (const char* u : kUncounted)
      uncounted = uncounted || (MayMatchFirst(static_cast<unsigned char>(noun->text[0]), static_cast<unsigned char>(u[0])) &&
                                zq::AsciiEqualNoCase(noun->text, u, std::strlen(u)));
    if (!uncounted) noun->agr[zq::kAgrNumber] = 1;
  }
}

// ---- récent and récemment compared ----
// The newest of things is the last one: le plus récent is последний, not
// самый недавний, and le plus récemment is в последний раз; compared with
// another, plus récent is более новый and plus récemment позже.
bool CFrRuParser::FrReadMostRecent() {
  bool changed = false;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* plus = words[i - 1];
    if (w == nullptr || plus == nullptr || (w->text[0] != 'r' && w->text[0] != 'R') || !TextIs(plus, "plus")) continue;
    const bool adverb = TextIs(w, "récemment"_w1252);
    const bool adjective = InList(w, FrList::recent);
    if (!adverb && !adjective) continue;
    in_word* article = words[i - 2];
    const bool most = article != nullptr && InList(article, FrList::le_la_les);
    if (adverb) {
      // Before the participle it describes it is недавно (les éléments les
      // plus récemment utilisés: недавно использованные элементы).
      const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
      const bool describes = after != nullptr && (after->cls == 'E' || after->cls == 'A');
      SetTranslation(w, most ? (describes ? "недавно"_w1251 : "в последний раз"_w1251) : "позже"_w1251);
      SetClass(plus, kDeleted);
      if (most) SetClass(article, kDeleted);
    } else if (most) {
      SetTranslation(w, "последний"_w1251);
      SetClass(plus, kDeleted);
      // The article stays when it opens the phrase (Les plus récents:
      // Последние); after its noun it only repeated the noun's.
      if (i >= 4 && words[i - 3] != nullptr && words[i - 3]->cls == 'N') SetClass(article, kDeleted);
    } else {
      SetTranslation(w, "новый"_w1251);
    }
    w->var_count = 0;
    changed = true;
  }
  return changed;
}

// ---- tout N, plus d'un N ----
// tout or toute straight before a noun is any one of its kind, любой (Tout
// fichier du dossier sera supprimé: Любой файл папки, not Весь файл; en tout
// cas: в любом случае); before an article it stays весь (tout le texte).
// plus d'un and a noun count more than one: более одного файла, not больше
// файла.
bool CFrRuParser::FrReadAnyAndMoreThanOne() {
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    if (w == nullptr || next == nullptr) continue;
    if ((w->text[0] == 't' || w->text[0] == 'T') && InList(w, FrList::tout_singular) && next->cls == 'N' &&
        w->cls == 'A') {
      SetTranslation(w, "любой"_w1251);
      w->var_count = 0;
      changed = true;
      continue;
    }
    if ((w->text[0] == 'p' || w->text[0] == 'P') && TextIs(w, "plus") && i + 3 < word_count &&
        InList(next, FrList::de) && TextIs(words[i + 2], "un") && words[i + 3] != nullptr &&
        words[i + 3]->cls == 'N') {
      SetTranslation(w, "более одного"_w1251);
      w->var_count = 0;
      SetClass(words[i + 2], kDeleted);
      changed = true;
    }
  }
  return changed;
}

// ---- être plus grand que ----
// A comparison after être is the short comparative, and que is чем after a
// comma (Le journal est plus grand que 1 Mo: Журнал больше, чем 1 Мб, not
// более большой что); the common adjectives of sizes and speeds only.
bool CFrRuParser::FrReadPredicateComparative() {
  static constexpr struct {
    const char* stem;  // the masculine; the feminine and plurals add e, s
    const char* comparative;
  } kDegrees[] = {
      {"grand", "больше"_w1251},    {"petit", "меньше"_w1251},     {"long", "длиннее"_w1251},
      {"court", "короче"_w1251},    {"élevé"_w1252, "выше"_w1251}, {"bas", "ниже"_w1251},
      {"rapide", "быстрее"_w1251},  {"lent", "медленнее"_w1251},   {"récent"_w1252, "новее"_w1251},
      {"ancien", "старее"_w1251},   {"important", "важнее"_w1251}, {"gros", "больше"_w1251},
      {"large", "шире"_w1251},      {"haut", "выше"_w1251},        {"facile", "проще"_w1251},
      {"simple", "проще"_w1251},    {"lourd", "тяжелее"_w1251},    {"fort", "сильнее"_w1251},
      {"lisse", "глаже"_w1251},     {"clair", "светлее"_w1251},    {"sombre", "темнее"_w1251},
      {"précis"_w1252, "точнее"_w1251}, {"fin", "тоньше"_w1251},   {"faible", "слабее"_w1251},
  };
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* plus = words[i];
    in_word* a = words[i + 1];
    const in_word* be = words[i - 1];
    if (plus == nullptr || a == nullptr || be == nullptr || (plus->text[0] | 0x20) != 'p' || !TextIs(plus, "plus") ||
        (a->cls != 'A' && a->cls != 'E') || be->cls != 'X')
      continue;
    const char* comparative = nullptr;
    const std::size_t n = TextLength(a);
    for (const auto& d : kDegrees) {
      const std::size_t m = std::strlen(d.stem);
      if (n < m || !zq::AsciiEqualNoCase(a->text, d.stem, m)) continue;
      const std::string_view rest(a->text + m, n - m);
      if (rest.empty() || rest == "e" || rest == "s" || rest == "es" || (d.stem[m - 1] == 's' && rest == "se") ||
          (rest == "ne" && d.stem[m - 1] == 'n') || (rest == "nes" && d.stem[m - 1] == 'n')) {
        comparative = d.comparative;
        break;
      }
    }
    if (comparative == nullptr) continue;
    SetClass(plus, kDeleted);
    SetTranslation(a, comparative);
    SetClass(a, 'D');
    SetEntry(a, 'D');
    a->var_count = 0;
    in_word* than = i + 2 < word_count ? words[i + 2] : nullptr;
    if (than != nullptr && (than->text[0] | 0x20) == 'q' && InList(than, FrList::que)) {
      SetTranslation(than, ", чем"_w1251);
      than->var_count = 0;
    }
    changed = true;
  }
  return changed;
}

// ---- du plus grand ----
// du before "plus" and an adjective holds the article of a superlative (la
// taille du plus grand des calques: размер самого большого из слоёв, not
// более больших слоёв); des after the adjective names the whole it is taken
// from, из. (au plus is не более, at most.)
bool CFrRuParser::FrReadMostAfterPreposition() {
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* plus = words[i];
    in_word* a = words[i + 1];
    const in_word* of = words[i - 1];
    if (plus == nullptr || a == nullptr || of == nullptr || (plus->text[0] | 0x20) != 'p' || !TextIs(plus, "plus") ||
        a->cls != 'A' || !TextIs(of, "du"))
      continue;
    a->mark = 'a';
    a->agr[zq::kAgrTense] = 2;
    SetClass(plus, kDeleted);
    in_word* whole = i + 2 < word_count ? words[i + 2] : nullptr;
    if (whole != nullptr && TextIs(whole, "des") && i + 3 < word_count && words[i + 3] != nullptr &&
        words[i + 3]->cls == 'N') {
      SetTranslation(whole, "из"_w1251);
      SetClass(whole, 'P');
      SetEntry(whole, 'P');
      whole->agr[zq::kAgrCase] = 2;
    }
    changed = true;
  }
  return changed;
}

// ---- plus and an adverb ----
// plus before a common adverb of manner or time is its short comparative
// (régler plus finement: настроить более точно, not более тонко; plus souvent:
// чаще).
bool CFrRuParser::FrReadComparedAdverb() {
  static constexpr struct {
    const char* adverb;
    const char* comparative;
  } kAdverbs[] = {
      {"finement", "более точно"_w1251}, {"facilement", "проще"_w1251},  {"rapidement", "быстрее"_w1251},
      {"vite", "быстрее"_w1251},      {"lentement", "медленнее"_w1251}, {"souvent", "чаще"_w1251},
      {"tard", "позже"_w1251},        {"tôt"_w1252, "раньше"_w1251},   {"précisément"_w1252, "более точно"_w1251},
  };
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* plus = words[i];
    in_word* adverb = words[i + 1];
    if (plus == nullptr || adverb == nullptr || (plus->text[0] | 0x20) != 'p' || !TextIs(plus, "plus")) continue;
    // le plus souvent is the superlative: чаще всего.
    const in_word* before = words[i - 1];
    const bool most = before != nullptr && TextIs(before, "le");
    for (const auto& a : kAdverbs) {
      if (!TextIs(adverb, a.adverb)) continue;
      SetClass(plus, kDeleted);
      if (most) SetClass(words[i - 1], kDeleted);
      char text[kTranBufSize];
      // An analytic comparative takes наи- for the superlative (наиболее
      // точно), a short one всего after it.
      const bool analytic = std::strchr(a.comparative, ' ') != nullptr;
      if (most && analytic)
        std::snprintf(text, sizeof text, "%s%s", "наи"_w1251, a.comparative);
      else
        std::snprintf(text, sizeof text, "%s%s", a.comparative, most ? " всего"_w1251 : "");
      SetTranslation(adverb, text);
      SetClass(adverb, 'D');
      SetEntry(adverb, 'D');
      adverb->var_count = 0;
      changed = true;
      break;
    }
  }
  return changed;
}

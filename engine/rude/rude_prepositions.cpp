// Russian to German transfer: prepositions and the phrases they open. в and
// на say where or where to by the noun's case, к after a governing word is
// auf, a press on a thing of the screen is a click auf it, как and в виде
// are als with no article; and the fixed phrases whose words say nothing
// German word by word (ещё раз: noch einmal).

#include <cstring>
#include <string>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/generation/de_fr_bits.h"
#include "engine/lookup/class_letters.h"
#include "engine/rude/rude_parser.h"
#include "engine/rude/rude_transfer_words.h"
#include "engine/rules/parser_base.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace rude_transfer;

void CRuDeParser::WhereToByTheNounsForm() {
  constexpr unsigned char kWhereOrWhereTo = kCaseBitAccusative | kCaseBitPrepositional;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    if (p->cls != 'P' || Gb(p, kAgrCase) != kWhereOrWhereTo) continue;
    int n = k + 1;
    while (n + 1 < word_count && std::strchr("AOTt", cls_string[n]) != nullptr) ++n;
    if (words[n]->cls != 'N') continue;
    // The noun's own form tells which: папку is where to, папке where.
    const auto own = static_cast<unsigned char>(zq::GrGet(words[n]->gram, zq::kGrCaseSet));
    if ((own & kCaseBitAccusative) != 0 && (own & kCaseBitPrepositional) == 0) SetGb(p, kAgrCase, kCaseBitAccusative);
  }
}

void CRuDeParser::AsARole() {
  // как before a noun phrase names the role or the form a thing takes:
  // Als Standardkonto verwenden, der Tag des Jahres als Dezimalzahl; a
  // comparison after a verb of being like (работает как фильтр) says wie.
  // Сохранить как, closing a menu item, is Speichern unter.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if ((w->cls != 'D' && w->cls != 'C') || !LemmaIs(w, "как"_w1251)) continue;
    if (k > 1 && cls_string[k + 1] == '*' && words[k - 1]->cls == 'V' && LemmaIs(words[k - 1], "сохранить"_w1251)) {
      SetTranslation(words[k - 1], "speichern unter");
      SetClass(w, zq::cls::kDeleted);
      continue;
    }
    if (std::strchr("NAOTt", cls_string[k + 1]) == nullptr) continue;
    // как минимум is mindestens.
    if (LemmaIs(words[k + 1], "минимум"_w1251)) {
      SetTranslation(w, "mindestens");
      SetClass(words[k + 1], zq::cls::kDeleted);
      continue;
    }
    // As the clause's first word it asks how or joins a clause (Как клавиши
    // расположены, ..., как кисть будет анимирована).
    if (k == 1 || std::strchr("*,;:CJ(", cls_string[k - 1]) != nullptr) continue;
    // An adjective alone after als is undeclined: Als gelesen markieren.
    if (cls_string[k + 1] == 'A' && (k + 2 >= word_count || std::strchr("NA", cls_string[k + 2]) == nullptr))
      Set(words[k + 1], ru::kShortForm);
    // The same ... as: die gleiche Datei wie diese.
    bool same = false;
    for (int j = k - 1; j > 0 && !same && std::strchr(kClauseEnds, cls_string[j]) == nullptr; --j)
      same = InGermanList(TranslationOf(words[j]), zq::DeList::same_word);
    if (same) continue;
    const bool like = k > 1 && words[k - 1]->cls == 'V' && Gb(words[k - 1], kAgrPerson) != 0 &&
                      !LemmaIs(words[k - 1], "использовать"_w1251) && !LemmaIs(words[k - 1], "использоваться"_w1251);
    if (like) continue;
    SetClass(w, 'P');
    SetTranslation(w, "als");
  }
}

void CRuDeParser::RoleAfterAls() {
  RebuildSentence();
  bool removed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* als = words[k];
    if (als == nullptr || als->cls != 'P') continue;
    char first[kTranBufSize];
    FirstTranslation(als, first);
    if (std::strcmp(first, "als") != 0) continue;
    int n = k + 1;
    in_word* article = nullptr;
    if (cls_string[n] == 'T' || cls_string[n] == 't') article = words[n++];
    while (n < word_count && cls_string[n] == 'A') ++n;
    if (n >= word_count || cls_string[n] != 'N') continue;
    SetGb(als, kAgrCase, 0);
    for (int j = k + 1; j <= n; ++j) SetGb(words[j], kAgrCase, 0);
    if (article != nullptr && TranslationOf(article)[0] == '\0') {
      SetClass(article, zq::cls::kDeleted);
      removed = true;
    }
    k = n;
  }
  if (removed) RebuildSentence();
}

void CRuDeParser::ToAfterGoverningWord() {
  RebuildSentence();
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* to = words[k];
    if (to->cls != 'P' || !(LemmaIs(to, "к"_w1251) || LemmaIs(to, "ко"_w1251))) continue;
    // The governing word, before the object the verb may have between
    // (Применить стиль к тексту).
    bool auf = false;
    for (int j = k - 1; j > 0; --j) {
      const in_word* g = words[j];
      if (g->cls == 'V' || g->cls == 'N') {
        auf = LemmaIs(g, "применить"_w1251) || LemmaIs(g, "применять"_w1251) || LemmaIs(g, "доступ"_w1251) ||
              LemmaIs(g, "применение"_w1251);
        if (auf || g->cls == 'V') break;
        continue;
      }
      if (std::strchr("TtAOD", g->cls) == nullptr) break;
    }
    if (!auf) continue;
    SetTranslation(to, "auf");
    to->agr[kAgrCase] = kCaseBitAccusative;
  }
}

void CRuDeParser::ClickOnScreenThings() {
  RebuildSentence();
  // The click as a noun clicks on its thing too: Klicken auf den Knopf,
  // Doppelklick auf die Datei (нажатие на кнопку, щелчок по файлу).
  // A key is pressed, not clicked: das Drücken der Taste.
  for (int k = 1; k + 1 < word_count; ++k) {
    int key = k + 1;
    while (key + 1 < word_count && (cls_string[key] == 'T' || cls_string[key] == 't' ||
                                   (cls_string[key] == 'P' && words[key]->text[0] == '\0')))
      ++key;
    if (words[k]->cls == 'N' && LemmaIs(words[k], "нажатие"_w1251) && words[key]->cls == 'N' &&
        (LemmaIs(words[key], "клавиша"_w1251) || LemmaIs(words[key], "комбинация"_w1251)))
      SetTranslation(words[k], "drücken"_w1252);
  }
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* click = words[k];
    in_word* on = words[k + 1];
    if (click->cls != 'N' || on->cls != 'P' || !(LemmaIs(on, "по"_w1251) || LemmaIs(on, "на"_w1251))) continue;
    const bool press = LemmaIs(click, "нажатие"_w1251);
    if (!press && !LemmaIs(click, "щелчок"_w1251) && !LemmaIs(click, "клик"_w1251) &&
        !SourceTextIs(click, "двойной щелчок"_w1251))
      continue;
    if (press) SetTranslation(click, "klicken");
    SetTranslation(on, "auf");
    on->agr[kAgrCase] = kCaseBitAccusative;
  }
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || !IsPressVerb(v)) continue;
    in_word* next = words[k + 1];
    // дважды щёлкнуть is the one verb doppelklicken, which always clicks on
    // its thing (Doppelklicken Sie auf die Datei), not Doppelklick klicken.
    in_word* twice = nullptr;
    if (!LemmaIs(v, "нажать"_w1251) && !LemmaIs(v, "нажимать"_w1251)) {
      if (k > 1 && words[k - 1]->cls == 'D' && LemmaIs(words[k - 1], "дважды"_w1251))
        twice = words[k - 1];
      else if (next != nullptr && next->cls == 'D' && LemmaIs(next, "дважды"_w1251))
        twice = next;
    }
    if (twice != nullptr) {
      SetTranslation(v, "doppelklicken");
      SetTranslation(twice, "");
      int at = twice == next ? k + 2 : k + 1;
      next = at < word_count ? words[at] : nullptr;
      if (next != nullptr && next->cls == 'D' && std::strncmp(TranslationOf(next), "mit der ", 8) == 0)
        next = ++at < word_count ? words[at] : nullptr;
      if (next != nullptr && next->cls == 'P' && (LemmaIs(next, "по"_w1251) || LemmaIs(next, "на"_w1251))) {
        SetTranslation(next, "auf");
        next->agr[kAgrCase] = kCaseBitAccusative;
      } else if (next != nullptr && (next->cls == 'N' || next->cls == 'T' || next->cls == 'A')) {
        if (in_word* auf = RuInsert(at, 'P', "auf")) auf->agr[kAgrCase] = kCaseBitAccusative;
        RebuildSentence();
        ++k;
      }
      continue;
    }
    // The button it is made with stands between (mit der rechten Maustaste).
    if (next != nullptr && next->cls == 'D' && std::strncmp(TranslationOf(next), "mit der ", 8) == 0 &&
        k + 2 < word_count)
      next = words[k + 2];
    // щёлкнуть по значку: the preposition of the click is auf.
    if (next != nullptr && next->cls == 'P' && LemmaIs(next, "по"_w1251)) {
      SetTranslation(v, "klicken");
      SetTranslation(next, "auf");
      next->agr[kAgrCase] = kCaseBitAccusative;
      continue;
    }
    // The thing pressed is the word right after the verb: a qualified one
    // (Нажмите красную кнопку) is as often a key or a device's button.
    const int at = next != nullptr && next->cls == 'T' ? k + 2 : k + 1;
    in_word* noun = at < word_count ? words[at] : nullptr;
    if (noun == nullptr || noun->cls != 'N' || !IsOnScreenThing(noun)) continue;
    SetTranslation(v, "klicken");
    // On the screen a button is a Schaltfläche; Knopf is one to touch.
    if (LemmaIs(noun, "кнопка"_w1251)) SetTranslation(noun, "schaltfläche"_w1252);
    if (in_word* auf = RuInsert(k + 1, 'P', "auf")) auf->agr[kAgrCase] = kCaseBitAccusative;
    RebuildSentence();
    ++k;
  }
}

void CRuDeParser::FixedPhrases() {
  // Russian phrases whose words say nothing German word by word (ещё раз:
  // noch einmal, not noch Mal; кроме того: außerdem, not außer dem Togo).
  static constexpr struct {
    const char* words[3];
    const char* german;
  } kPhrases[] = {
      {{"ещё"_w1251, "раз"_w1251, nullptr}, "noch einmal"},
      {{"еще"_w1251, "раз"_w1251, nullptr}, "noch einmal"},
      {{"хотя"_w1251, "бы"_w1251, nullptr}, "mindestens"},
      {{"кроме"_w1251, "того"_w1251, nullptr}, "außerdem"_w1252},
      {{"тем"_w1251, "не"_w1251, "менее"_w1251}, "trotzdem"},
      {{"как"_w1251, "можно"_w1251, "скорее"_w1251}, "so schnell wie möglich"_w1252},
      // The mouse button a click is made with (Щёлкните правой кнопкой мыши
      // по значку: Klicken Sie mit der rechten Maustaste auf das Symbol).
      {{"правой"_w1251, "кнопкой"_w1251, "мыши"_w1251}, "mit der rechten maustaste"},
      {{"левой"_w1251, "кнопкой"_w1251, "мыши"_w1251}, "mit der linken maustaste"},
      {{"средней"_w1251, "кнопкой"_w1251, "мыши"_w1251}, "mit der mittleren maustaste"},
      {{"правой"_w1251, "кнопкой"_w1251, nullptr}, "mit der rechten maustaste"},
      {{"левой"_w1251, "кнопкой"_w1251, nullptr}, "mit der linken maustaste"},
      // With no noun of their own, этого and этом being the pronoun:
      // Для этого нужно ...: Dafür muss man ...; При этом файл удалён:
      // Dabei wird die Datei gelöscht.
      {{"для"_w1251, "этого"_w1251, nullptr}, "dafür"_w1252},
      {{"при"_w1251, "этом"_w1251, nullptr}, "dabei"},
      // A way from one side to the other: von links nach rechts.
      {{"слева"_w1251, "направо"_w1251, nullptr}, "von links nach rechts"},
      {{"справа"_w1251, "налево"_w1251, nullptr}, "von rechts nach links"},
      {{"сверху"_w1251, "вниз"_w1251, nullptr}, "von oben nach unten"},
      {{"снизу"_w1251, "вверх"_w1251, nullptr}, "von unten nach oben"},
  };
  RebuildSentence();
  // так как and потому что open a clause of a reason, whose verb goes
  // last: da, weil (..., так как он повреждён: ..., da sie beschädigt ist).
  static constexpr struct {
    const char* words[2];
    const char* german;
  } kConjunctions[] = {
      {{"так"_w1251, "как"_w1251}, "da"},
      {{"потому"_w1251, "что"_w1251}, "weil"},
  };
  bool joined = false;
  for (int k = 1; k + 1 < word_count; ++k)
    for (const auto& c : kConjunctions)
      if (SourceTextIs(words[k], c.words[0]) && SourceTextIs(words[k + 1], c.words[1]) &&
          (k == 1 || cls_string[k - 1] == ',')) {
        SetClass(words[k], 'C');
        SetTranslation(words[k], c.german);
        SetClass(words[k + 1], zq::cls::kDeleted);
        joined = true;
      }
  if (joined) RebuildSentence();
  bool removed = false, opening = false;
  // The article places the analysis put before nouns have no source text:
  // those inside the phrase, or just before it, go with it.
  const auto articlePlace = [this](int k) {
    return k < word_count && (cls_string[k] == 'T' || cls_string[k] == 't') && words[k]->text[0] == '\0';
  };
  for (int k = 1; k < word_count; ++k) {
    // Most words open no phrase: their first letter settles it without a
    // comparison of whole words against every phrase.
    const unsigned char first = toruansilower(static_cast<unsigned char>(words[k]->text[0]));
    for (const auto& p : kPhrases) {
      if (toruansilower(static_cast<unsigned char>(p.words[0][0])) != first) continue;
      int end = k, n = 0;
      for (; n < 3 && p.words[n] != nullptr; ++n, ++end) {
        while (n > 0 && articlePlace(end)) ++end;
        if (end >= word_count || !SourceTextIs(words[end], p.words[n])) break;
      }
      if (n < 3 && p.words[n] != nullptr) continue;
      // A determiner of the noun after it is no phrase's (для этого файла).
      if (words[end - 1]->cls == 'A') continue;
      // A noun right after it, which the analysis took with the pronoun,
      // is a known thing: Dabei wird die Datei gelöscht.
      if (end < word_count && cls_string[end] == 'N' && !Has(words[end], ru::kNoArticle) &&
          !isruansiupper(static_cast<unsigned char>(words[end]->text[0])) && words[k + 1]->cls == 'M')
        if (in_word* t = RuInsert(end, 'T', "")) {
          Set(t, ru::kDefinite);
          RebuildSentence();
        }
      SetClass(words[k], 'D');
      SetTranslation(words[k], p.german);
      for (int j = k + 1; j < end; ++j) SetClass(words[j], zq::cls::kDeleted);
      // Opening the sentence it is its first part, which the verb follows
      // with no comma (Außerdem ist die Datei gelöscht).
      // A way (von links nach rechts) is no such part: a comma after it
      // parts it from the next.
      const bool way = std::strncmp(p.german, "von ", 4) == 0;
      opening = opening || (!way && (k == 1 || (k == 2 && articlePlace(1))));
      if (opening && !way && end < word_count && std::strcmp(words[end]->text, ",") == 0) SetClass(words[end], zq::cls::kDeleted);
      // An article place in front is the phrase's own, unless a noun
      // follows it with none of its own (Тем не менее программа ...).
      if (articlePlace(k - 1) && end < word_count && cls_string[end] == 'N') {
        RuMove(end, k - 1, 1);
        RebuildSentence();
        removed = true;
        break;
      }
      if (articlePlace(k - 1)) SetClass(words[k - 1], zq::cls::kDeleted);
      removed = true;
      k = end - 1;
      break;
    }
  }
  if (!removed) return;
  RebuildSentence();
  if (!opening) return;
  // The verb comes second, before the subject.
  int phrase = 1;
  while (phrase < word_count && cls_string[phrase] != 'D') ++phrase;
  int n = phrase + 1;
  while (n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr) ++n;
  if (n + 1 >= word_count || (cls_string[n] != 'N' && cls_string[n] != 'R')) return;
  const in_word* v = words[n + 1];
  if (std::strchr("VXxUY", v->cls) == nullptr || Gb(v, kAgrPerson) == 0 || GbHas(v, kAgrFlags, kFlImperative)) return;
  RuMove(phrase + 1, n + 1, 1);
  RebuildSentence();
}

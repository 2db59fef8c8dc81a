// Russian to German transfer: negation. Russian repeats its не beside
// ничего and никогда, German says it once; не before a thing or an object
// without an article is kein; нет of a missing thing is es gibt kein; а не
// contrasts with nicht alone.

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

void CRuDeParser::ButNot() {
  // ..., а не вниз: the negation alone contrasts (Spalten entlang
  // ausgeben, nicht nach unten); а opening a sentence says nothing German
  // needs (А теперь сохраните файл: Jetzt speichern Sie die Datei).
  RebuildSentence();
  bool removed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'C' || !LemmaIs(w, "а"_w1251)) continue;
    if ((cls_string[k + 1] == 'K' && LemmaIs(words[k + 1], "не"_w1251)) || k == 1) {
      SetClass(w, zq::cls::kDeleted);
      removed = true;
    }
  }
  if (removed) RebuildSentence();
}

void CRuDeParser::OneNegation() {
  // Russian says ничего не, никогда не; German says the negation once:
  // Nichts tun, Nie anzeigen, Niemand weiß das.
  RebuildSentence();
  bool removed = false;
  int from = 1;
  for (int k = 1; k <= word_count; ++k) {
    if (k < word_count && cls_string[k] != 0 && std::strchr(kClauseEnds, cls_string[k]) == nullptr) continue;
    bool negative = false;
    for (int j = from; j < k && !negative; ++j)
      for (const char* n : {"ничто"_w1251, "ничего"_w1251, "никто"_w1251, "никогда"_w1251, "нигде"_w1251,
                            "никуда"_w1251, "никакой"_w1251, "ниоткуда"_w1251})
        negative = negative || (words[j]->cls != 'K' && LemmaIs(words[j], n));
    for (int j = from; j < k && negative; ++j)
      if (words[j]->cls == 'K' && LemmaIs(words[j], "не"_w1251)) {
        SetClass(words[j], zq::cls::kDeleted);
        removed = true;
      }
    from = k + 1;
  }
  if (removed) RebuildSentence();
}

void CRuDeParser::NotAThing() {
  RebuildSentence();
  for (int k = 2; k + 2 < word_count; ++k) {
    in_word* no = words[k];
    if (no->cls != 'K' || !LemmaIs(no, "не"_w1251)) continue;
    int n = k + 1;
    while (n < word_count && (cls_string[n] == 'T' || cls_string[n] == 't' || cls_string[n] == 'A')) ++n;
    if (n >= word_count || cls_string[n] != 'N') continue;
    in_word* noun = words[n];
    // A name after the noun is its own (Это не файл Ogg Vorbis: Das ist
    // keine Datei Ogg Vorbis).
    int after = n + 1;
    while (after < word_count && (cls_string[after] == '#' ||
                                  static_cast<unsigned char>(cls_string[after]) == zq::cls::kUnknownCapital))
      ++after;
    if (after < word_count && std::strchr(kClauseEnds, cls_string[after]) == nullptr) continue;
    if (isruansiupper(static_cast<unsigned char>(noun->text[0])) || Has(noun, ru::kNoArticle)) continue;
    const in_word* before = words[k - 1];
    const bool copula = (before->cls == 'X' && Gb(before, kAgrPerson) != 0) && std::strcmp(TranslationOf(before), "sein") == 0;
    // Это не файл: no verb at all, and the copula comes in front.
    bool verb = false;
    for (int j = 1; j < word_count && !verb; ++j) verb = std::strchr("VXxYUE", cls_string[j]) != nullptr;
    const bool bare = !verb && (before->cls == 'N' || (before->cls == 'R' && (LemmaIs(before, "это"_w1251) ||
                                                                             Gb(before, kAgrPerson) != 0)));
    if (!copula && !bare) continue;
    SetClass(no, 'O');
    SetTranslation(no, "kein");
    // kein is the article: the relations add no ein.
    Set(noun, ru::kNoArticle);
    SetGb(no, kAgrNumber, Gb(noun, kAgrNumber));
    for (int j = k; j <= n; ++j) {
      SetGb(words[j], kAgrCase, 0);
      if (words[j]->cls == 'T' || words[j]->cls == 't') SetClass(words[j], zq::cls::kDeleted);
      // The adjectives after kein take the mixed endings (kein gutes Bild).
      if (words[j]->cls == 'A') Set(words[j], ru::kPossessive);
    }
    if (bare)
      if (in_word* x = RuInsert(k, 'X', "sein")) {
        // Das sind keine Dateien: это takes the number of the thing named.
        const bool person = before->cls == 'R' && Gb(before, kAgrPerson) != 0 && !LemmaIs(before, "это"_w1251);
        SetGb(x, kAgrPerson, person ? Gb(before, kAgrPerson) : 3);
        SetGb(x, kAgrNumber, Gb(person ? before : noun, kAgrNumber));
      }
    RebuildSentence();
    break;
  }
}

void CRuDeParser::NoneAsObject() {
  RebuildSentence();
  for (int k = 3; k < word_count; ++k) {
    in_word* no = words[k];
    if (no->cls != 'K' || !LemmaIs(no, "не"_w1251) || cls_string[k - 1] != 'N') continue;
    in_word* noun = words[k - 1];
    if (isruansiupper(static_cast<unsigned char>(noun->text[0])) || Has(noun, ru::kProperNoun)) continue;
    int s = k - 1;
    while (s > 1 && cls_string[s - 1] == 'A') --s;
    in_word* article = s > 1 && (cls_string[s - 1] == 'T' || cls_string[s - 1] == 't') ? words[s - 1] : nullptr;
    // The file one knows stays: Ich sehe die Datei nicht.
    if (article != nullptr && (Has(article, ru::kDefinite) || !Has(article, ru::kIndefinite))) continue;
    if (article == nullptr && Gb(noun, kAgrNumber) == 0 && !Has(noun, ru::kUncountable) && !IsMassNoun(noun))
      continue;
    // A singular in the accusative is a thing in front of one (Я не вижу
    // файл: Ich sehe die Datei nicht); the genitive of negation is none
    // (не вижу файла: keine Datei).
    if (Gb(noun, kAgrNumber) == 0 && Gb(noun, kAgrCase) != kCaseBitGenitive) {
      if (article != nullptr) {
        Clear(article, ru::kIndefinite);
        Set(article, ru::kDefinite);
      }
      continue;
    }
    // Only an object, after its verb in the clause.
    bool verb = false;
    for (int j = (article != nullptr ? s - 2 : s - 1); j > 0 && !verb && std::strchr(kClauseEnds, cls_string[j]) == nullptr;
         --j)
      verb = std::strchr("VUx", cls_string[j]) != nullptr && Gb(words[j], kAgrPerson) != 0;
    if (!verb) continue;
    SetClass(no, 'O');
    SetTranslation(no, "kein");
    SetGb(no, kAgrNumber, Gb(noun, kAgrNumber));
    for (int j = s; j < k; ++j)
      if (words[j]->cls == 'A') Set(words[j], ru::kPossessive);
    if (article != nullptr) SetClass(article, zq::cls::kDeleted);
    RuMove(s, k, 1);
    RebuildSentence();
  }
}

void CRuDeParser::HaveNone() {
  RebuildSentence();
  if (word_count < 5) return;
  in_word* owner = words[1];
  in_word* no = words[2];
  if (owner->cls != 'R' || Gb(owner, kAgrPerson) == 0 || GbHas(owner, kAgrCase, kCaseBitNominative) ||
      !GbHas(owner, kAgrCase, kCaseBitGenitive) || no->cls != 'K' || !LemmaIs(no, "нет"_w1251))
    return;
  int n = 3;
  while (n < word_count && cls_string[n] == 'A') ++n;
  if (n >= word_count || cls_string[n] != 'N' || !GbHas(words[n], kAgrCase, kCaseBitGenitive)) return;
  in_word* thing = words[n];
  // The owner is the subject of haben: Ich habe keine Zeit, Sie haben keine
  // neuen Nachrichten (the reader is spoken to politely).
  const unsigned char person = Gb(owner, kAgrPerson);
  const bool plural = Gb(owner, kAgrNumber) == 1;
  const char* subject = person == 1 ? (plural ? "wir" : "ich")
                        : person == 2 ? (plural ? "sie" : "du")
                        : plural ? "sie"
                        : Gb(owner, kAgrGender) == 2 ? "sie"
                                                     : "er";
  SetTranslation(owner, subject);
  SetGb(owner, kAgrCase, kCaseBitNominative);
  if (person == 2 && plural) SetGb(owner, kAgrPerson, 3);
  if (in_word* have = RuInsert(2, 'Y', "haben")) {
    SetGb(have, kAgrPerson, Gb(owner, kAgrPerson));
    SetGb(have, kAgrNumber, plural ? 1 : 0);
  }
  SetClass(no, 'O');
  SetTranslation(no, "kein");
  SetGb(no, kAgrNumber, Gb(thing, kAgrNumber));
  Set(thing, ru::kNoArticle);
  for (int j = 3; j < n; ++j) Set(words[j], ru::kPossessive);
  for (int j = 3; j <= n; ++j) SetGb(words[j], kAgrCase, kCaseBitAccusative);
  RebuildSentence();
}

void CRuDeParser::NoLonger() {
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    in_word* no = next_word(w);
    if (no == nullptr || w->cls != 'D' || !LemmaIs(w, "больше"_w1251) || no->cls != 'K' || !LemmaIs(no, "не"_w1251))
      continue;
    SetTranslation(w, "nicht mehr");
    SetClass(no, zq::cls::kDeleted);
  }
}

void CRuDeParser::ThereIsNone() {
  // нет with a genitive after something in its clause says a thing is not
  // there: es gibt kein ... (В папке нет файлов: Im Ordner gibt es keine
  // Dateien; Если нет файлов, ...: Wenn es keine Dateien gibt, ...), with
  // the verb last in a clause of wenn or dass. The one who has none, у
  // with its noun, is the subject of haben (У сервера нет ключа: Der
  // Server hat keinen Schlüssel).
  RebuildSentence();
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* no = words[k];
    if (no->cls != 'K' || !LemmaIs(no, "нет"_w1251)) continue;
    int n = k + 1;
    while (n < word_count && std::strchr("TtA", cls_string[n]) != nullptr) ++n;
    if (n >= word_count || cls_string[n] != 'N' || !GbHas(words[n], kAgrCase, kCaseBitGenitive)) continue;
    int start = k - 1;
    while (start > 0 && std::strchr(kClauseEnds, cls_string[start]) == nullptr) --start;
    // A conjunction ends a clause and opens the next one.
    if (start < 1 || (cls_string[start] != 'C' && cls_string[start] != ';')) ++start;
    int end = n + 1;
    while (end < word_count && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    char first[kTranBufSize];
    FirstTranslation(words[start], first);
    // A relative clause keeps its verb last too, es after the pronoun (für
    // die es keinen Namen gibt).
    const int pronoun = cls_string[start] == 'P' && start + 1 < k ? start + 1 : start;
    const bool relative = words[pronoun]->cls == 'A' && LemmaIs(words[pronoun], "который"_w1251);
    const bool subordinate =
        relative || ((cls_string[start] == 'C' || cls_string[start] == ';') && InGermanList(first, zq::DeList::es_gibt_conjunction));
    // нет opening the sentence is a heading's (Нет файлов: Keine Dateien)
    // or an answer's, as is one after a colon (Ошибка: нет файлов); one
    // after a comma has nothing to hang on.
    const bool heading = start == k && cls_string[k - 1] == ':';
    if (start == k && !heading) continue;
    const bool opens = start + 1 == k && cls_string[start] == 'C';
    // A finite verb of its own in the clause makes нет another word.
    bool verb = false;
    for (int j = start; j < end && !verb; ++j)
      verb = j != k && std::strchr("VXxYU", cls_string[j]) != nullptr && Gb(words[j], kAgrPerson) != 0;
    if (verb) continue;
    // у and its owner, the clause's first words.
    int owner = 0;
    if (!subordinate && cls_string[start] == 'P' && LemmaIs(words[start], "у"_w1251)) {
      owner = start + 1;
      while (owner < k && std::strchr("TtA", cls_string[owner]) != nullptr) ++owner;
      if (owner + 1 != k || cls_string[owner] != 'N') owner = 0;
    }
    in_word* thing = words[n];
    in_word* at = words[start];
    // The words are put in from the last place to the first, and the
    // article places go last, that no place moves under another.
    if (owner != 0) {
      for (int j = start + 1; j <= owner; ++j) SetGb(words[j], kAgrCase, kCaseBitNominative);
      if (in_word* have = RuInsert(k, 'Y', "haben")) {
        SetGb(have, kAgrPerson, 3);
        SetGb(have, kAgrNumber, Gb(words[owner], kAgrNumber));
      }
    } else if (!heading) {
      // The thing is the object of geben, in the accusative (keinen Zugriff).
      auto give = [this](int at) {
        if (in_word* v = RuInsert(at, 'V', "geben")) {
          SetGb(v, kAgrPerson, 3);
          SetGb(v, kAgrNumber, 0);
          SetGb(v, kAgrCase, kCaseBitAccusative);
        }
      };
      Set(thing, sem::kObject);
      Set(no, sem::kObject);
      if (subordinate) {
        // dass es im Ordner keine Dateien gibt.
        give(end);
        RuInsert(relative ? pronoun + 1 : start + 1, 'D', "es");
      } else if (opens) {
        // und es gibt keine Dateien.
        give(k);
        RuInsert(k, 'D', "es");
      } else {
        RuInsert(k, 'D', "es");
        give(k);
      }
    }
    if (owner != 0) SetClass(at, zq::cls::kDeleted);
    SetClass(no, 'O');
    SetTranslation(no, "kein");
    SetGb(no, kAgrNumber, Gb(thing, kAgrNumber));
    Set(thing, ru::kNoArticle);
    for (in_word* w = no;; w = next_word(w)) {
      SetGb(w, kAgrCase, heading ? 0 : kCaseBitAccusative);
      if (w->cls == 'T' || w->cls == 't') SetClass(w, zq::cls::kDeleted);
      // The adjectives after kein take the mixed endings (keine neuen Dateien).
      if (w->cls == 'A') Set(w, ru::kPossessive);
      if (w == thing) break;
    }
    RebuildSentence();
    return;
  }
}

void CRuDeParser::NoneOf() {
  RebuildSentence();
  if (word_count < 4) return;
  in_word* no = words[1];
  if (no->cls != 'K' || !LemmaIs(no, "нет"_w1251)) return;
  int n = 2;
  while (n < word_count && words[n]->cls == 'A') ++n;
  if (n >= word_count || words[n]->cls != 'N' || !GbHas(words[n], kAgrCase, kCaseBitGenitive)) return;
  // The rest of the line must be the noun's own (Нет файла, not Нет, файл
  // не найден): a phrase or a clause of its own may follow it (Нет файлов
  // для отображения: Keine Dateien für die Anzeige).
  if (n + 1 < word_count && std::strchr("*P,", cls_string[n + 1]) == nullptr) return;
  SetClass(no, 'O');
  SetTranslation(no, "kein");
  SetGb(no, kAgrNumber, Gb(words[n], kAgrNumber));
  for (int k = 1; k <= n; ++k) SetGb(words[k], kAgrCase, 0);
  // The adjectives after kein take the mixed endings (keine neuen Dateien).
  for (int k = 2; k < n; ++k) Set(words[k], ru::kPossessive);
  RebuildSentence();
}

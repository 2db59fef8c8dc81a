// The German analysis's passes on negation, adverbs and the prepositions
// that read as adverbs: where nicht and kein stand and where Russian puts
// не, the adverbs before a negation or after a present, sicher, um and
// herum, nach, als, and the words of direction (nach oben, nach links).

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/word_lists.h"
#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_words.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;
using namespace deru_synt;

void CDeRuParser::DeNegationBeforeVerb() {
  // The verb complex puts the participle where its auxiliary stood; a
  // nicht between them that the groups kept after it, closing the clause,
  // goes before it, where Russian says не (Er ist nicht gegangen: Он не
  // ушёл; Sie sind nicht angemeldet: Вы не вошли).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* v = words[i];
    const in_word* k = words[i + 1];
    if (v == nullptr || k == nullptr || v->cls != 'V' || (v->agr[zq::kAgrPerson] == 0 && v->agr[zq::kAgrTense] == 0) ||
        k->cls != 'K' || std::strcmp(k->text, "nicht") != 0 || std::strchr(",*", words[i + 2]->cls) == nullptr)
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
    RebuildSentence();
    ++i;
  }
}

void CDeRuParser::DeAdverbBeforeNegation() {
  // The verb complex brings "nicht" along with the participle to where the
  // auxiliary stood and leaves "noch" behind (ist noch nicht gespeichert):
  // Russian has the adverb before не (Файл ещё не сохранён).
  for (short k = 1; k + 3 < word_count && k + 3 < kParserArraySize; ++k) {
    const in_word* nicht = words[k];
    const unsigned char vc = static_cast<unsigned char>(words[k + 1]->cls);
    const in_word* adverb = words[k + 2];
    if (nicht->cls != 'K' || !zq::AsciiEqualNoCase(nicht->text, "nicht") || (vc != 'V' && vc != "З"_c1251) ||
        adverb->cls != 'D' || !NegationAdverb(adverb) || std::strchr("*,;", words[k + 3]->cls) == nullptr)
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 2), 1);
    k += 2;
  }
  // Before a copula's "nicht" the adverb goes in front of the copula,
  // which Russian leaves unsaid (Das Zertifikat ist noch nicht gültig:
  // Сертификат ещё не действителен).
  for (short k = 1; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    const in_word* adverb = words[k + 1];
    const in_word* nicht = words[k + 2];
    if (words[k]->cls != 'X' || adverb->cls != 'D' || !NegationAdverb(adverb) || nicht->cls != 'K' ||
        !zq::AsciiEqualNoCase(nicht->text, "nicht"))
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    k += 2;
  }
  // A negating phrase (nie wieder, nicht mehr: больше не) that the verb
  // complex left after its passive or verb at the clause's end goes before
  // it (Der Dialog wird nie wieder angezeigt: Диалог больше не
  // показывается).
  for (short k = 1; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    const unsigned char vc = static_cast<unsigned char>(words[k]->cls);
    const in_word* phrase = words[k + 1];
    if ((vc != 'V' && vc != "З"_c1251) || phrase->cls != 'D' || std::strcmp(phrase->text, "nicht") != 0 ||
        std::strchr("*,;", words[k + 2]->cls) == nullptr)
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    k += 2;
  }
}

void CDeRuParser::DeReadNegatedPlace() {
  // nicht before a place and the infinitive of a modal denies the act, not
  // the place (Sie können den Ordner nicht in den Papierkorb verschieben:
  // Вы не можете переместить папку в корзину): it goes next to the
  // infinitive, where the modal's negation is read.
  bool modal = false;
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    const in_word* w = words[i];
    if (w == nullptr) break;
    if (std::strchr(",*:;C", w->cls) != nullptr) modal = false;
    if (w->cls == 'Y') modal = true;
    if (!modal || w->cls != 'K' || std::strcmp(w->text, "nicht") != 0 || words[i + 1]->cls != 'P') continue;
    int e = i + 1;
    while (e < word_count && e < kParserArraySize && std::strchr("PTANRD", words[e]->cls) != nullptr) ++e;
    if (e + 1 >= word_count || e + 1 >= kParserArraySize || e < i + 3) continue;
    const in_word* v = words[e];
    const std::size_t n = std::strlen(v->text);
    if (v->cls != 'V' || v->agr[zq::kAgrPerson] != 0 || !LowerAnsi(v, 0) || n < 3 || v->text[n - 1] != 'n' ||
        std::strchr(",*", words[e + 1]->cls) == nullptr)
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(e), static_cast<short>(i), 1);
    RebuildSentence();
    break;
  }
}

void CDeRuParser::DeReadFinalNegation() {
  if (!sentence_words.MayHold("nicht")) return;
  int verb = -1;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr) break;
    if (w->cls == ',' || w->cls == '*' || w->cls == 'C') {
      verb = -1;
      continue;
    }
    // A form in -en after a plural noun is that noun's present, though the
    // finder could not tell it from the infinitive (Die Dateien existieren
    // nicht: Файлы не существуют).
    // (The lookup may still read that noun as a verb: die Passwörter.)
    const in_word* before = words[i - 1];
    // Two nouns joined by und are plural as well (Die Datei und der Ordner
    // existieren nicht).
    bool joined = false;
    if (before->cls == 'N') {
      int k = i - 1;
      while (k > 2 && std::strchr("TAN", words[k - 1]->cls) != nullptr) --k;
      joined = k > 2 && std::strcmp(words[k - 1]->text, "und") == 0 && words[k - 2]->cls == 'N';
    }
    const bool noun = (before->cls == 'N' && before->agr[zq::kAgrNumber] == 1) || joined ||
                      (i > 2 && Capitalised(before) && words[i - 2]->cls == 'T' &&
                       zq::AsciiEqualNoCase(words[i - 2]->text, "die"));
    const bool plural = w->cls == 'V' && w->agr[zq::kAgrPerson] == 0 && i > 1 && noun && LowerAnsi(w, 0);
    if (w->cls == 'V' && (w->agr[zq::kAgrPerson] != 0 || plural)) {
      verb = i;
      continue;
    }
    const in_word* after = DeWordAt(i + 1);
    bool closes = after == nullptr || after->cls == ',' || after->cls == '*';
    // Or a place or partner closes it after nicht (passt nicht zu diesem
    // Programm: не подходит к этой программе).
    if (!closes && after->cls == 'P') {
      int k = i + 2;
      while (k < word_count && std::strchr("TAN", words[k]->cls) != nullptr) ++k;
      closes = k > i + 2 && k < word_count && (words[k]->cls == ',' || words[k]->cls == '*');
    }
    if (verb < 0 || !closes || std::strcmp(w->text, "nicht") != 0) continue;
    // noch, immer noch and auch before it go along, as Russian says them
    // (antwortet noch nicht: ещё не отвечает; auch nicht: тоже не).
    const bool along = i - 1 > verb && words[i - 1]->cls == 'D' && NegationAdverb(words[i - 1]);
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(verb), static_cast<short>(along ? i - 1 : i),
                               along ? 2 : 1);
    RebuildSentence();
    verb = -1;
  }
}

void CDeRuParser::DeReadKeinAfterVerb() {
  // kein after the finite verb of a main clause denies the verb: Russian
  // says не before it and names the thing bare (Dieser Eintrag unterstützt
  // keine Kommentare: Эта запись не поддерживает комментарии; Namen dürfen
  // kein Leerzeichen enthalten: Имена не могут содержать пробел). sein,
  // haben and geben keep kein for their own readings (не является, у вас
  // нет, нет).
  if (!sentence_words.MayHoldAny(zq::DeList::kein_form)) return;
  bool changed = false;
  int verb = -1;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr) break;
    if (std::strchr(",*:;C", w->cls) != nullptr) {
      verb = -1;
      continue;
    }
    // A form in -t between its subject and kein is the present the lookup
    // took for a participle (Der Eintrag unterstützt keine Kommentare).
    const in_word* after = DeWordAt(i + 1);
    const std::size_t n = std::strlen(w->text);
    if (w->cls == 'E' && i > 1 && words[i - 1]->cls == 'N' && after != nullptr && after->cls == 'K' &&
        zq::AsciiEqualNoCase(after->text, "kein", 4) && n > 3 && w->text[n - 1] == 't' && LowerAnsi(w, 0)) {
      SetClass(w, 'V');
      w->agr[zq::kAgrTense] = 0;
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = 0;
    }
    if ((std::strchr("VU", w->cls) != nullptr && w->agr[zq::kAgrPerson] != 0) || w->cls == 'Y') {
      bool kept = false;
      for (const char* v : {"habe", "hast", "hat", "haben", "habt", "hatte", "hatten", "gibt", "gab", "ist", "sind",
                            "war", "waren", "sein", "wird", "werden", "wurde", "wurden"})
        kept = kept || zq::AsciiEqualNoCase(w->text, v);
      verb = kept ? -2 : i;
      continue;
    }
    if (w->cls != 'K' || !zq::AsciiEqualNoCase(w->text, "kein", 4) || std::strlen(w->text) > 6 || verb < 0) continue;
    const in_word* next = DeWordAt(i + 1);
    if (next == nullptr || std::strchr(",*:;", next->cls) != nullptr) continue;
    // kein before what sein says the thing is (Kann keine Adresse sein)
    // wants the instrumental of является, which this does not give.
    // A passive (Es konnte keine Verbindung hergestellt werden) and man
    // (Man darf keine Dateien löschen) have passes of their own.
    bool copula = false;
    for (int k = i + 1; k < word_count && k < kParserArraySize && std::strchr(",*:;C", words[k]->cls) == nullptr; ++k)
      copula = copula || zq::AsciiEqualNoCase(words[k]->text, "sein") || zq::AsciiEqualNoCase(words[k]->text, "werden");
    for (const int k : {verb - 1, verb + 1})
      copula = copula || (words[k]->cls == 'R' && zq::AsciiEqualNoCase(words[k]->text, "man"));
    if (copula) continue;
    // dürfen after its subject is мочь (Namen dürfen kein Leerzeichen
    // enthalten: Имена не могут содержать пробел), not можно.
    in_word* modal = words[verb];
    if (modal->cls == 'Y' && verb > 1 && Capitalised(words[verb - 1]) &&
        (zq::AsciiEqualNoCase(modal->text, "dürfen"_w1252) || zq::AsciiEqualNoCase(modal->text, "dürft"_w1252)))
      SetTranslation(modal, "мочь"_w1251);
    std::strcpy(w->text, "nicht");
    sentence_words.Note(w);
    w->len = static_cast<short>(std::strlen(w->text));
    SetTranslation(w, "неDне"_w1251);
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(verb), static_cast<short>(i), 1);
    changed = true;
    verb = -1;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadAdverbAfterPresent() {
  // bereits and schon after a present that closes its clause say how far
  // things are, which Russian puts before the verb (Das Programm läuft
  // bereits: Программа уже работает, was работает уже).
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* verb = words[i];
    const in_word* adverb = words[i + 1];
    const in_word* after = words[i + 2];
    if (verb == nullptr || adverb == nullptr || after == nullptr || verb->cls != 'V' || verb->entry_cls != 'V' ||
        verb->agr[zq::kAgrPerson] == 0 || verb->agr[zq::kAgrTense] != 0 || adverb->cls != 'D' ||
        std::strchr("*,;:C", after->cls) == nullptr ||
        !(zq::AsciiEqualNoCase(adverb->text, "bereits") || zq::AsciiEqualNoCase(adverb->text, "schon")))
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
    RebuildSentence();
    ++i;
  }
}

void CDeRuParser::DeReadSure() {
  if (!sentence_words.MayHold("sicher")) return;
  // sicher said of a person is уверен (Sind Sie sicher?: Вы уверены?), of
  // a thing безопасный.
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || std::strcmp(w->text, "sicher") != 0) continue;
    int start = i, end = i + 1;
    while (start > 1 && std::strchr(",*", words[start - 1]->cls) == nullptr) --start;
    while (end < word_count && end < kParserArraySize && std::strchr(",*", words[end]->cls) == nullptr) ++end;
    bool singular = false, plural = false, sein = false;
    for (int k = start; k < end; ++k) {
      for (const char* p : {"ich", "du", "er"}) singular = singular || std::strcmp(words[k]->text, p) == 0;
      for (const char* p : {"Sie", "wir", "ihr"}) plural = plural || zq::AsciiEqualNoCase(words[k]->text, p);
      for (const char* f : {"bin", "bist", "ist", "sind", "seid", "sein"}) sein = sein || zq::AsciiEqualNoCase(words[k]->text, f);
    }
    if (!sein || !(singular || plural)) continue;
    // The short form the predicate takes, which no ending of the adverb
    // the lookup read would give.
    SetTranslation(w, plural ? "уверены"_w1251 : "уверен"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    w->state = zq::kStateFixed;
  }
}

void CDeRuParser::DeReadAround() {
  if (!sentence_words.MayHold("um")) return;
  // What is left of um after the purposes is a preposition: a frame or a
  // space goes round a thing (Rand um das Bild: рамка вокруг изображения),
  // one asks or plays for something (um Bestätigung gefragt: спросят о
  // подтверждении), and a relative um den says by how much (der Winkel,
  // um den ... gedreht wird: угол, на который ...).
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* um = words[i];
    if (um == nullptr || um->kind != zq::kWordKind || um->cls != 'C' || !zq::AsciiEqualNoCase(um->text, "um")) continue;
    const in_word* next = words[i + 1];
    if (next == nullptr || std::strchr("TANR", next->cls) == nullptr) continue;
    int end = i + 1;
    bool purpose = false, asks = false;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           std::strchr(",*", words[end]->cls) == nullptr) {
      const in_word* w = words[end];
      purpose = purpose || std::strcmp(w->text, "zu") == 0 || FusedZuInfinitive(w);
      ++end;
    }
    if (purpose) continue;
    // The verb of asking or of a contest may stand before um or close its
    // clause (bittet um Hilfe, um Bestätigung gefragt).
    for (int k = std::max(1, i - 4); k < end && !asks; ++k) {
      const in_word* w = words[k];
      if (k == i || w == nullptr || w->kind != zq::kWordKind) continue;
      for (const char* stem : {"bitte", "bat", "gebeten", "frag", "gefragt", "Spiel", "spiel", "Kampf", "geht", "ging",
                               "handelt"})
        asks = asks || std::strncmp(w->text, stem, std::strlen(stem)) == 0;
    }
    const bool relative = words[i - 1]->cls == ',' && next->cls == 'T' &&
                          (std::strcmp(next->text, "den") == 0 || std::strcmp(next->text, "die") == 0 ||
                           std::strcmp(next->text, "das") == 0);
    unsigned caseBit = zq::kCaseBitGenitive;
    const char* tran = "вокруг"_w1251;
    if (relative) {
      tran = "на"_w1251;
      caseBit = zq::kCaseBitAccusative;
      in_word* r = words[i + 1];
      SetClass(r, 'L');
      r->entry_cls = 'L';
      SetTranslation(r, "который"_w1251);
    } else if (asks) {
      tran = "о"_w1251;
      caseBit = zq::kCaseBitPrepositional;
    }
    SetTranslation(um, tran);
    SetClass(um, 'P');
    SetEntry(um, 'P');
    std::memset(um->agr, 0, sizeof um->agr);
    um->agr[zq::kAgrCase] = static_cast<unsigned char>(caseBit);
    um->state = zq::kStateFixed;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadAfter() {
  // nach before an act or an event says after it (nach dem Start: после
  // запуска, nach einer Vereinigung: после объединения), and before a
  // count of time how long after (nach 5 Minuten, nach einigen Sekunden:
  // через 5 минут, через несколько секунд); в is nach of a place.
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* nach = words[i];
    if (nach->cls != 'P' || !zq::AsciiEqualNoCase(nach->text, "nach") || (nach->tran != nullptr && nach->tran[0] == '\0'))
      continue;
    int k = i + 1;
    const in_word* first = words[k];
    const bool count = (first->text[0] >= '0' && first->text[0] <= '9') ||
                       (first->tran != nullptr && std::strcmp(first->tran, "несколько"_w1251) == 0);
    if (count) ++k;
    else if (first->cls == 'T') ++k;
    while (k < word_count && k < kParserArraySize && words[k]->cls == 'A') ++k;
    const in_word* noun = DeWordAt(k);
    if (noun == nullptr || noun->cls != 'N' || noun->tran == nullptr) continue;
    if (count) {
      bool time = false;
      for (const char* unit : {"Sekunde", "Minute", "Stunde", "Tag", "Woche", "Monat", "Jahr"})
        time = time || zq::AsciiEqualNoCase(noun->text, unit, std::strlen(unit));
      if (!time) continue;
      SetTranslation(nach, "через"_w1251);
      nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
      continue;
    }
    // What things are sorted or grouped by is по (Dateien nach Namen
    // sortieren: Сортировать файлы по именам).
    bool sorting = false;
    for (int j = 1; j < word_count && j < kParserArraySize && !sorting; ++j)
      for (const char* v : {"sortieren", "ordnen", "gruppieren", "filtern"})
        sorting = sorting || (std::strchr("VE", words[j]->cls) != nullptr && words[j]->lemma != nullptr &&
                              zq::AsciiEqualNoCase(words[j]->lemma, v));
    // So is what a selection goes by, named bare (Nach Farbe auswählen:
    // Выбрать по цвету); nach dem Start stays after.
    for (int j = 1; j < word_count && j < kParserArraySize && !sorting && first->cls != 'T'; ++j)
      for (const char* v : {"auswählen"_w1252, "wählen"_w1252, "markieren"})
        sorting = sorting || (std::strchr("VE", words[j]->cls) != nullptr &&
                              (zq::AsciiEqualNoCase(words[j]->text, v) ||
                               (words[j]->lemma != nullptr && zq::AsciiEqualNoCase(words[j]->lemma, v))));
    if (sorting) {
      SetTranslation(nach, "по"_w1251);
      nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitDative);
      continue;
    }
    if (first->cls != 'T' || !DeActionNoun(noun->tran)) continue;
    SetTranslation(nach, "после"_w1251);
    nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  }
}

void CDeRuParser::DeReadAls() {
  if (!sentence_words.MayHold("als")) return;
  // als is когда only where it opens a clause closed by its finite verb
  // (Als das Programm abstürzte, ...); after a comparative it is чем (mehr
  // als: больше чем), and elsewhere, as in "Speichern als", "als gelesen
  // markieren", "Als Text darstellen", it is как.
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* als = words[i];
    if (als == nullptr || als->kind != zq::kWordKind || !zq::AsciiEqualNoCase(als->text, "als")) continue;
    const in_word* before = words[i - 1];
    if (std::strchr(",*", before->cls) != nullptr) {
      // A clause of its own: its finite verb closes it, or its part
      // before und.
      bool finite = false;
      for (int k = i + 2; k < word_count && k < kParserArraySize && std::strchr(",*", words[k]->cls) == nullptr; ++k) {
        const in_word* next = DeWordAt(k + 1);
        finite = finite || (std::strchr("VXYU", words[k]->cls) != nullptr && words[k]->agr[zq::kAgrPerson] != 0 &&
                            (next == nullptr || std::strchr(",*C", next->cls) != nullptr));
      }
      if (finite) continue;
    }
    // sowohl ... als auch: как ..., так и.
    if (in_word* auch = DeWordAt(i + 1); auch != nullptr && zq::AsciiEqualNoCase(auch->text, "auch")) {
      bool sowohl = false;
      for (int k = i - 1; k > 0 && !sowohl; --k)
        if (zq::AsciiEqualNoCase(words[k]->text, "sowohl")) {
          sowohl = true;
          SetTranslation(words[k], "как"_w1251);
          SetClass(words[k], 'D');
          SetEntry(words[k], 'D');
          words[k]->state = zq::kStateFixed;
        }
      if (sowohl) {
        FixAsParticle(als, "так и"_w1251);
        SetClass(auch, kDeleted);
        changed = true;
        continue;
      }
    }
    // The comparative just before, or before the infinitive of sein
    // (größer sein als).
    bool comparative = false;
    const in_word* sein = zq::AsciiEqualNoCase(before->text, "sein") ? DeWordAt(i - 2) : nullptr;
    for (const in_word* c : {before, sein})
      for (const char* form : {"mehr", "weniger", "größer"_w1252, "kleiner", "länger"_w1252, "kürzer"_w1252,
                               "höher"_w1252, "niedriger", "früher"_w1252, "später"_w1252, "besser", "älter"_w1252,
                               "neuer", "schneller", "langsamer", "lieber", "eher"})
        comparative = comparative || (c != nullptr && zq::AsciiEqualNoCase(c->text, form));
    // как before a noun keeps it in the nominative, as a preposition of
    // that case would (Als Administrator anmelden: Войти как администратор).
    in_word* after = DeWordAt(i + 1);
    // als gelesen markieren: the participle says what the thing becomes,
    // an adjective as ungelesen is (как прочитанное).
    const bool participle = after != nullptr && after->cls == 'E' && after->entry_cls == 'E';
    const bool adjective = after != nullptr && (after->cls == 'A' || (after->cls == 'D' && after->entry_cls == 'A'));
    if (!comparative && after != nullptr && (participle || adjective) && LowerAnsi(after, 0)) {
      in_word* verb = DeWordAt(i + 2);
      if (verb != nullptr && verb->cls == 'V' && LowerAnsi(verb, 0)) {
        // Marking as read or done sets a mark (отметить), selects nothing.
        if (verb->lemma != nullptr && zq::AsciiEqualNoCase(verb->lemma, "markieren")) SetTranslation(verb, "отметить"_w1251);
        if (after->cls == 'D') SetClass(after, 'A');
        if (participle) {
          SetClass(after, 'A');
          after->agr[zq::kAgrPassive] = 1;
          after->agr[zq::kAgrAspect] = 1;
          after->agr[zq::kAgrTense] = 1;
        }
        // It agrees in number with what is marked (alle Nachrichten:
        // прочитанные, непрочитанные).
        // Adverbs may stand between (alle Nachrichten rekursiv als ...).
        int o = i - 1;
        while (o > 1 && words[o]->cls == 'D') --o;
        const in_word* object = words[o]->cls == 'N' ? words[o] : nullptr;
        if (object != nullptr) after->agr[zq::kAgrNumber] = object->agr[zq::kAgrNumber];
      }
    }
    const bool noun = !comparative && after != nullptr && std::strchr("NTA", after->cls) != nullptr;
    const char cls = comparative ? 'C' : noun ? 'P' : 'D';
    SetTranslation(als, comparative ? "чем"_w1251 : "как"_w1251);
    SetClass(als, cls);
    SetEntry(als, cls);
    std::memset(als->agr, 0, sizeof als->agr);
    if (noun) als->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitNominative);
    als->state = zq::kStateFixed;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadDirections() {
  if (!sentence_words.MayHold("von") && !sentence_words.MayHold("nach") && !sentence_words.MayHold("Info")) return;
  // nach with a word of place says whither, one Russian adverb (Nach unten
  // verschieben: Переместить вниз, nach links drehen: вращать влево); von
  // with one says whence, and the Russian adverb holds the from (von
  // rechts kopieren: копировать справа, not от справа; der Abstand von
  // oben: расстояние сверху).
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* nach = words[i];
    in_word* where = words[i + 1];
    if (nach == nullptr || where == nullptr || nach->kind != zq::kWordKind || where->kind != zq::kWordKind)
      continue;
    const bool whence = zq::AsciiEqualNoCase(nach->text, "von");
    if (!whence && !zq::AsciiEqualNoCase(nach->text, "nach")) continue;
    const zq::DeList places = whence ? zq::DeList::place_whence : zq::DeList::place_whither;
    if (const zq::WordLists::Item* w = zq::ListMatch(std::string_view(where->text), places); w != nullptr) {
      SetListTranslation(where, places, *w);
      // von stays, empty, as the preposition of a phrase a label's verb
      // goes before (Von rechts einfügen: Вставить справа).
      if (whence) {
        SetTranslation(nach, "");
        where->state = zq::kStateFixed;
        continue;
      }
      SetClass(where, 'D');
      SetEntry(where, 'D');
      std::memset(where->agr, 0, sizeof where->agr);
      where->state = zq::kStateFixed;
      SetClass(nach, kDeleted);
      changed = true;
    }
  }
  // Info zu opening a label names what it tells about (Info zu Audacious:
  // Об Audacious), as Über does.
  if (word_count > 3 && zq::AsciiEqualNoCase(words[1]->text, "Info") && words[2]->cls == 'P' &&
      zq::AsciiEqualNoCase(words[2]->text, "zu")) {
    SetClass(words[1], kDeleted);
    SetTranslation(words[2], "о"_w1251);
    words[2]->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitPrepositional);
    changed = true;
  }
  if (!changed) return;
  RebuildSentence();
  // A label of the adverb and its infinitive alone: the verb first, as
  // Russian says it (Nach unten verschieben: Переместить вниз).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* where = words[i];
    const in_word* verb = words[i + 1];
    const in_word* end = words[i + 2];
    if (where->cls != 'D' || where->state != zq::kStateFixed || std::strchr(",*:", words[i - 1]->cls) == nullptr ||
        verb->cls != 'V' || !LowerAnsi(verb, 0) || verb->agr[zq::kAgrPerson] != 0 ||
        std::strchr("*.!:", end->cls) == nullptr)
      continue;
    if (!zq::InList(where, zq::DeList::place_whither)) continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
    RebuildSentence();
  }
}

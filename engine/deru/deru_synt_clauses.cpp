// The German analysis's passes on the clause: who the subject is (sie as
// she or they or the polite you, es, kein, a demonstrative, a subject after
// its verb, the subject of a passive), the pronouns of a subordinate
// clause and their gender, where a subordinate's predicate stands, the
// clauses opened by während and da, and the questions that open with
// their verb or with soll.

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
#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_words.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;
using namespace deru_synt;

void CDeRuParser::DeReadClausePronouns() {
  if (!sentence_words.MayHold("sie") && !sentence_words.MayHold("er") && !sentence_words.MayHold("es")) return;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    const in_word* before = words[i - 1];
    if (p == nullptr || before == nullptr || p->cls != 'R') continue;
    // After a colon a capital opens the clause (: Sie ist zu groß); else
    // only the small sie is the third person.
    const bool afterColon = before->cls == ':';
    const bool subordinate = before->cls == ';' || OpensSubordinate(before) ||
                             (before->cls == 'C' && (zq::AsciiEqualNoCase(before->text, "da") ||
                                                   zq::AsciiEqualNoCase(before->text, "dass") ||
                                                   zq::AsciiEqualNoCase(before->text, "ob")));
    int gender = -1;
    if (std::strcmp(p->text, "sie") == 0 || (afterColon && std::strcmp(p->text, "Sie") == 0)) gender = 2;
    else if (std::strcmp(p->text, "er") == 0) gender = 1;
    else if (std::strcmp(p->text, "es") == 0 && subordinate) gender = 0;
    // Or the subject of a main clause after a subordinate one (Wenn die
    // Datei leer ist, wird sie gelöscht), set before its verb by now.
    const bool afterComma = gender > 0 && before->cls == ',';
    if (gender < 0 || (!subordinate && !afterColon && !afterComma)) continue;
    // The clause's finite verb: right after the pronoun in a main clause,
    // last in a subordinate one (weil sie leer war).
    int v = i + 1;
    if (subordinate) {
      int end = i + 1;
      while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
             std::strchr(",*.;:!?", words[end]->cls) == nullptr)
        ++end;
      v = end - 1;
    }
    const in_word* verb = words[v];
    if (verb == nullptr || std::strchr("VXY", verb->cls) == nullptr || !LowerAnsi(verb, 0)) continue;
    // es gibt, es geht um: no thing named before.
    if (gender == 0 && (zq::AsciiEqualNoCase(verb->text, "gibt") || zq::AsciiEqualNoCase(verb->text, "gab"))) continue;
    if (!SingularFinite(verb)) {
      // The small sie of a plural verb is они, never the polite вы.
      if (gender == 2) {
        SetTranslation(p, "они"_w1251);
        p->agr[zq::kAgrPerson] = 3;
        p->agr[zq::kAgrNumber] = 1;
      }
      continue;
    }
    // The pronoun stands for the last noun of its gender before it, and
    // takes that noun's Russian gender (die Datei ... sie: файл ... он).
    const in_word* noun = nullptr;
    for (int k = i - 1; k > 0 && noun == nullptr; --k) {
      const in_word* w = words[k];
      if (w != nullptr && w->cls == 'N' && w->agr[zq::kAgrNumber] == 0 && w->agr[zq::kAgrGender] == gender &&
          Capitalised(w))
        noun = w;
    }
    // es of a clause that names nothing before it says "this" of what is
    // said (wenn es möglich ist: если это возможно).
    if (noun == nullptr && gender == 0 && subordinate && verb->cls == 'X') {
      SetTranslation(p, "это"_w1251);
      continue;
    }
    const int russian = noun != nullptr ? RussianNounGender(noun->tran) : -1;
    if (russian < 0) continue;
    SetTranslation(p, russian == 1 ? "он"_w1251 : russian == 2 ? "она"_w1251 : "оно"_w1251);
    p->agr[zq::kAgrPerson] = 3;
    p->agr[zq::kAgrNumber] = 0;
    p->agr[zq::kAgrGender] = static_cast<unsigned char>(russian);
  }
}

void CDeRuParser::DeReadSubordinatePredicate() {
  // A subordinate clause ends in sein after its predicate adjective (weil
  // sie leer war, da der Ordner nicht leer ist), where the lookup reads the
  // bare adjective as an adverb (безучастно). Put in the order of a main
  // clause, the copula before the predicate, it is read as one: потому что
  // он был пуст.
  for (int c = 1; c + 3 < word_count && c + 3 < kParserArraySize; ++c) {
    const in_word* opener = words[c];
    // ob and dass open such a clause too (ob der Modus eingeschaltet ist).
    const bool question = opener != nullptr && opener->cls == 'C' &&
                          (zq::AsciiEqualNoCase(opener->text, "ob") || zq::AsciiEqualNoCase(opener->text, "dass"));
    if (opener == nullptr || (opener->cls != ';' && !OpensSubordinate(opener) && !question)) continue;
    int end = c + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           std::strchr(",*.;:!?", words[end]->cls) == nullptr)
      ++end;
    // A modal after sein (ob die Aktion aktiv sein soll) goes before the
    // predicate, where a main clause has it (die Aktion soll aktiv sein),
    // and is read there as должно быть активно; the relations put ли after
    // должно.
    if (zq::AsciiEqualNoCase(opener->text, "ob") && end - 4 > c && DeModalForm(words[end - 1]) && zq::AsciiEqualNoCase(words[end - 2]->text, "sein") &&
        words[end - 3]->entry_cls != 0 && std::strchr("AE", words[end - 3]->entry_cls) != nullptr &&
        LowerAnsi(words[end - 3], 0)) {
      int at = end - 3;
      while (at - 1 > c + 1 && (words[at - 1]->cls == 'K' || words[at - 1]->cls == 'D')) --at;
      // The subject alone stands before it, whose gender должен takes:
      // after a phrase that ends in another noun (durch Klicken in leere
      // Bereiche) the nearest noun would give it.
      int nouns = 0;
      for (int k = c + 1; k < at; ++k) nouns += std::strchr("RN", words[k]->cls) != nullptr ? 1 : words[k]->cls == 'A' || words[k]->cls == 'T' ? 0 : 2;
      if (nouns == 1 && std::strchr("RN", words[at - 1]->cls) != nullptr) {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at), static_cast<short>(end - 1), 1);
        RebuildSentence();
        c = end;
        continue;
      }
    }
    const int copula = end - 1;
    const int predicate = copula - 1;
    const in_word* sein = words[copula];
    const in_word* adjective = words[predicate];
    if (predicate <= c + 1 || sein->cls != 'X' || adjective->entry_cls != 'A' || !LowerAnsi(adjective, 0) ||
        std::strchr("DA", adjective->cls) == nullptr)
      continue;
    bool form = false;
    for (const char* f : {"ist", "war", "sind", "waren"}) form = form || std::strcmp(sein->text, f) == 0;
    // So does werden after a participle the dictionary holds as an
    // adjective (wenn die Verbindung unterbrochen wird): what becomes of
    // the subject is its state, said as sein says it (если соединение
    // прервано), where werden would be the future of the adjective.
    const std::size_t n = std::strlen(adjective->text);
    const bool participle = n > 4 && (std::strcmp(adjective->text + n - 2, "en") == 0 || adjective->text[n - 1] == 't');
    bool becomes = false;
    for (const char* f : {"wird", "werden"}) becomes = becomes || std::strcmp(sein->text, f) == 0;
    if (becomes && participle) {
      std::strcpy(words[copula]->text, sein->text[4] == '\0' ? "ist" : "sind");
      sentence_words.Note(words[copula]);
      words[copula]->len = static_cast<short>(std::strlen(words[copula]->text));
      form = true;
    }
    if (!form) continue;
    // The subject is a pronoun or a noun with what goes before it; nicht
    // and adverbs of degree stay with the predicate (nicht leer, zu groß).
    int at = predicate;
    while (at - 1 > c + 1 && (words[at - 1]->cls == 'K' || words[at - 1]->cls == 'D')) --at;
    if (at <= c + 1 || std::strchr("RN", words[at - 1]->cls) == nullptr) continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at), static_cast<short>(copula), 1);
    RebuildSentence();
    c = end;
  }
}

void CDeRuParser::DeReadSieAsShe() {
  if (!sentence_words.MayHold("sie")) return;
  for (int i = 0; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    const in_word* v = words[i + 1];
    if (p == nullptr || v == nullptr || p->cls != 'R' || !zq::AsciiEqualNoCase(p->text, "sie")) continue;
    if ((v->cls != 'V' && v->cls != 'X' && v->cls != 'Y') || !LowerAnsi(v, 0) || !SingularFinite(v)) continue;
    SetTranslation(p, "она"_w1251);
    p->agr[zq::kAgrPerson] = 3;
    p->agr[zq::kAgrNumber] = 0;
    p->agr[zq::kAgrGender] = 2;
  }
  // So is sie in small letters right after a singular finite verb that
  // opens a question (Hat sie die Datei geöffnet?: Она открыла файл?) or
  // that a statement puts second (Dann hat sie ...): the polite Sie has its
  // capital there, the plural sie a plural verb.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    const in_word* v = words[i];
    in_word* p = words[i + 1];
    if (v == nullptr || p == nullptr || p->cls != 'R' || std::strcmp(p->text, "sie") != 0) continue;
    if ((v->cls != 'V' && v->cls != 'X' && v->cls != 'Y') || (i > 1 && !LowerAnsi(v, 0))) continue;
    // A verb that opens a clause after its conjunction has its subject
    // before (und stellt sie wieder her: sie is the object).
    if (i > 1 && std::strchr(",*;:C", words[i - 1]->cls) != nullptr) continue;
    // The verb opening a question has its capital (Hat, Kann).
    char lower[kWordTextSize];
    strncpy0(lower, v->text, kWordTextMax);
    lower[0] = static_cast<char>(toansilower(static_cast<unsigned char>(lower[0])));
    const bool singular = v->cls == 'V' ? SingularFinite(v) : zq::InList(std::string_view(lower), zq::DeList::singular_finite);
    if (!singular) continue;
    SetTranslation(p, "она"_w1251);
    p->agr[zq::kAgrPerson] = 3;
    p->agr[zq::kAgrNumber] = 0;
    p->agr[zq::kAgrGender] = 2;
  }
}

void CDeRuParser::DeReadWhileClause() {
  // während opens a clause as well as a noun group: with a verb of its own
  // before the clause ends it is the conjunction (während Sie im Internet
  // surfen: пока вы ...), where the lookup read the preposition (во время,
  // which wants the genitive: während des Downloads).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || !zq::AsciiEqualNoCase(w->text, "während"_w1252) ||
        (i > 1 && words[i - 1]->cls != ','))
      continue;
    // The clause's verb closes it, where a preposition's group is followed
    // by the main clause's verb (Während der Installation wird ...).
    int end = i + 1;
    while (end < word_count && end < kParserArraySize && std::strchr(",*:;", words[end]->cls) == nullptr) ++end;
    const in_word* last = words[end - 1];
    if (end - 1 <= i + 1 || std::strchr("VXYE", last->cls) == nullptr || !LowerAnsi(last, 0)) continue;
    bool verbBefore = false;
    for (int k = i + 1; k < end - 1; ++k) verbBefore = verbBefore || std::strchr("VXY", words[k]->cls) != nullptr;
    if (verbBefore) continue;
    SetClass(w, 'C');
    SetEntry(w, 'C');
    SetTranslation(w, "пока"_w1251);
    std::memset(w->agr, 0, sizeof w->agr);
  }
}

void CDeRuParser::DeReadCausalDa() {
  // da opening a clause that its finite verb closes gives a reason (...,
  // da die Datei fehlt: так как файл отсутствует); the adverb (Da ist ein
  // Fehler, Die Datei ist da) has its verb right after it or none. So
  // bevor and während open a clause as conjunctions (bevor Sie das
  // Programm schließen: прежде чем вы закроете; während die Datei geladen
  // wird: пока файл загружается), where the adverb (vorher, bevor) and the
  // preposition (während des Ladens: во время загрузки) have no verb of
  // their own closing the group. bevor is a conjunction alone, so its
  // verb may be the plural that looks like an infinitive (bevor Sie
  // beginnen).
  struct Conjunction {
    const char* text;
    const char* tran;
    bool only;  // the word is no adverb nor preposition
  };
  static constexpr Conjunction kConjunctions[] = {{"da", "так как"_w1251, false},
                                                  {"bevor", "прежде чем"_w1251, true},
                                                  {"während"_w1252, "пока"_w1251, false}};
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* da = words[i];
    if (da->kind != zq::kWordKind || std::strchr("*,;:", words[i - 1]->cls) == nullptr ||
        std::strchr("VXYU", words[i + 1]->cls) != nullptr)
      continue;
    const Conjunction* conjunction = nullptr;
    for (const Conjunction& c : kConjunctions)
      if (zq::AsciiEqualNoCase(da->text, c.text)) conjunction = &c;
    if (conjunction == nullptr) continue;
    int k = i + 1;
    while (k < word_count && k < kParserArraySize && std::strchr("*,;:", words[k]->cls) == nullptr) ++k;
    const in_word* last = words[k - 1];
    if (k - 1 <= i + 1 || std::strchr("VXYU", last->cls) == nullptr ||
        (last->agr[zq::kAgrPerson] == 0 && last->cls != 'X' && !conjunction->only))
      continue;
    SetTranslation(da, conjunction->tran);
    SetClass(da, 'C');
    SetEntry(da, 'C');
    std::memset(da->agr, 0, sizeof da->agr);
    da->state = zq::kStateFixed;
    changed = true;
    // What the reader must do first is the infinitive after прежде чем,
    // the reader being the one the sentence speaks to (Speichern Sie die
    // Datei, bevor Sie das Programm schließen: прежде чем закрыть
    // программу); it opens the clause.
    in_word* sie = words[i + 1];
    in_word* verb = words[k - 1];
    if (conjunction->only && std::strcmp(sie->text, "Sie") == 0 && sie->cls == 'R' && verb->cls == 'V' &&
        k - 1 > i + 1 && LowerAnsi(verb, 0)) {
      SetClass(sie, kDeleted);
      verb->agr[zq::kAgrPerson] = 0;
      verb->agr[zq::kAgrNumber] = 0;
      verb->agr[zq::kAgrTense] = 0;
      verb->mark = 1;  // an infinitive: no subject makes it finite
      SetGb(verb, zq::kAgrAspect, 1);
      RebuildSentence();
      for (int m = i + 1; m < word_count && m < kParserArraySize; ++m)
        if (words[m] == verb) {
          word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(m), 1);
          break;
        }
      RebuildSentence();
      changed = false;
    }
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadKeinSubject() {
  // Keine before a plural subject that opens the statement denies its
  // verb: Russian names the things and says не before the verb (Keine
  // Anmeldungen sollten angegeben werden: Входы не должны указываться;
  // никакие would want не as well, and agree).
  if (word_count < 5 || word_count >= kParserArraySize || sentence_mark == '?') return;
  in_word* kein = words[1];
  if (kein == nullptr || kein->cls != 'K' || std::strcmp(kein->text, "Keine") != 0) return;
  int noun = 2;
  while (noun < word_count && words[noun]->cls == 'A') ++noun;
  // Keine before a masculine or neuter noun is its plural's (Keine
  // Benutzer), where the singular says kein.
  if (noun + 1 >= word_count || words[noun]->cls != 'N' ||
      (words[noun]->agr[zq::kAgrNumber] != 1 && words[noun]->agr[zq::kAgrGender] == 2))
    return;
  in_word* verb = words[noun + 1];
  // A finite verb or a modal right after the group; its -en form is the
  // plural's. (sein and haben keep kein for their own readings: Keine
  // Einträge sind vorhanden: Нет записей.)
  const std::size_t n = std::strlen(verb->text);
  const bool finite = (verb->cls == 'V' && (verb->agr[zq::kAgrPerson] != 0 || (n > 3 && verb->text[n - 1] == 'n'))) ||
                      std::strchr("YU", verb->cls) != nullptr;
  if (!finite || !LowerAnsi(verb, 0)) return;
  // A modal's passive has a pass of its own (Keine Dateien können gelöscht
  // werden: Не удаётся удалить файлы).
  for (int k = noun + 2; k < word_count && std::strchr(",*:;", words[k]->cls) == nullptr; ++k)
    if (zq::AsciiEqualNoCase(words[k]->text, "werden")) return;
  words[noun]->agr[zq::kAgrNumber] = 1;
  // dürfen after its subject is мочь (не могут), not можно.
  if (verb->cls == 'Y' && zq::AsciiEqualNoCase(verb->text, "dürfen"_w1252)) SetTranslation(verb, "мочь"_w1251);
  std::strcpy(kein->text, "nicht");
  sentence_words.Note(kein);
  kein->len = static_cast<short>(std::strlen(kein->text));
  SetTranslation(kein, "неDне"_w1251);
  word_count = MoveWordBlock(queue, words, cls_string, 1, 2, static_cast<short>(noun - 1));
  RebuildSentence();
}

void CDeRuParser::DeReadInvertedSubject() {
  if (sentence_mark == '?' || word_count < 5) return;
  in_word* adverb = DeWordAt(1);
  if (adverb == nullptr || !UpperAnsi(adverb, 0)) return;
  // The clause may open with a prepositional phrase as well (Bei Bedarf
  // können Sie die Datei löschen: При необходимости вы можете удалить
  // файл; In diesem Fall wird die Datei gelöscht).
  int v = 2;  // the finite verb
  bool phrase = false;
  // Or with a whole subordinate clause, up to its comma (Wenn Sie das
  // Passwort speichern, können Sie sich später anmelden: Если вы
  // сохраните пароль, вы сможете ...).
  if (OpensSubordinate(adverb)) {
    int c = 2;
    while (DeWordAt(c) != nullptr && std::strchr(",*", words[c]->cls) == nullptr) ++c;
    if (DeWordAt(c) == nullptr || words[c]->cls != ',') return;
    v = c + 1;
    phrase = true;
    adverb = words[c];
  }
  // A phrase the dictionary holds whole and reads as a noun (Im
  // Allgemeinen: в общем) is an adverb when a preposition opens it and a
  // finite verb follows.
  if (!phrase && adverb->cls == 'N' && std::strchr(adverb->text, ' ') != nullptr && DeWordAt(2) != nullptr &&
      std::strchr("VXYU", words[2]->cls) != nullptr && LowerAnsi(words[2], 0)) {
    const std::string_view head(adverb->text, std::strcspn(adverb->text, " "));
    bool preposition = false;
    for (const char* p : {"im", "am", "zum", "zur", "vom", "beim", "auf", "in", "an", "bei", "mit", "unter", "vor",
                          "nach", "aus", "ohne", "seit", "von", "zu"})
      preposition = preposition || (head.size() == std::strlen(p) && zq::AsciiEqualNoCase(adverb->text, p, head.size()));
    if (!preposition) return;
    SetClass(adverb, 'D');
    SetEntry(adverb, 'D');
  }
  if (adverb->cls == 'P') {
    while (DeWordAt(v) != nullptr && (words[v]->cls == 'T' || words[v]->cls == 'A') && LowerAnsi(words[v], 0)) ++v;
    if (DeWordAt(v) == nullptr || words[v]->cls != 'N' || !Capitalised(words[v])) return;
    ++v;
    phrase = true;
  } else if (adverb->cls != 'D' && adverb->cls != ',') {
    return;
  }
  in_word* verb = DeWordAt(v);
  if (verb == nullptr || !LowerAnsi(verb, 0)) return;
  // A finite verb, an auxiliary or a modal; "nicht" and its like are no
  // adverb that opens a clause.
  if (std::strchr("VXYU", verb->cls) == nullptr || zq::AsciiEqualNoCase(adverb->text, "nicht") ||
      zq::AsciiEqualNoCase(adverb->text, "bitte"))
    return;
  const in_word* first = DeWordAt(v + 1);
  if (first == nullptr) return;
  // After a prepositional phrase a subject with no article or pronoun to
  // open it would join the phrase as its genitive (In der Liste alle
  // Dateien): it stays.
  if (phrase && first->cls != 'T' && first->cls != 'R') return;
  int end = v + 1;  // one past the subject
  if (first->cls == 'R') {
    bool personal = false;
    for (const char* p : {"ich", "du", "er", "sie", "es", "wir", "ihr"}) personal = personal || zq::AsciiEqualNoCase(first->text, p);
    if (!personal) return;
    // A verb with Sie after a step or a place may be the instruction it
    // reads as (Dann wählen Sie, Im Menü wählen Sie).
    if (std::strcmp(first->text, "Sie") == 0 && verb->cls == 'V' && (phrase || StepAdverb(adverb))) return;
    end = v + 2;
  } else {
    int k = v + 1;
    if (first->cls == 'T') ++k;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A') && LowerAnsi(words[k], 0)) ++k;
    const in_word* noun = DeWordAt(k);
    if (noun == nullptr || noun->cls != 'N' || !Capitalised(noun) || (first->cls != 'T' && k == v + 1 && first->cls != 'N'))
      return;
    // Only a subject: an article of the nominative (der, die, das, ein,
    // eine) or none; den, dem, des open an object.
    if (first->cls == 'T') {
      bool nominative = false;
      for (const char* t : {"der", "die", "das", "ein", "eine"}) nominative = nominative || std::strcmp(first->text, t) == 0;
      if (!nominative) return;
    }
    end = k + 1;
  }
  const in_word* after = DeWordAt(end);
  if (after == nullptr) return;
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(v), static_cast<short>(v + 1),
                             static_cast<short>(end - v - 1));
  RebuildSentence();
}

void CDeRuParser::DeReadDemonstrativeSubject() {
  if (word_count < 4 || words[0] == nullptr || words[0]->cls != '*' || sentence_mark == '?') return;
  in_word* d = words[1];
  in_word* v = words[2];
  if (d == nullptr || v == nullptr || d->cls != 'T' ||
      !(zq::AsciiEqualNoCase(d->text, "das") || zq::AsciiEqualNoCase(d->text, "dies")) || !LowerAnsi(v, 0))
    return;
  const std::size_t n = std::strlen(v->text);
  // A finite form in -t: the present (führt, funktioniert) or, of a weak
  // verb read as such, the past (dauerte); a noun after it would make it
  // an attributive participle (das gespeicherte Bild).
  const bool finite = (v->cls == 'V' && v->agr[zq::kAgrPerson] == 3) ||
                      ((v->cls == 'E' || v->cls == 'V') && n > 3 && v->text[n - 1] == 't' &&
                       v->text[0] != 'g' && words[3]->cls != 'N' && words[3]->cls != 'A');
  if (!finite) return;
  // The pre-transfer reads the article as это, as before the copula.
  if (v->cls == 'E') {
    SetClass(v, 'V');
    v->agr[zq::kAgrTense] = 0;
    v->agr[zq::kAgrPerson] = 3;
    v->agr[zq::kAgrNumber] = 0;
    v->agr[zq::kAgrPassive] = 0;
  }
  RebuildSentence();
}

void CDeRuParser::DeReadSieAsObject() {
  // The small sie is never the polite вы. Where the passes before have
  // not read it as a subject (она, они), it follows a verb, a pronoun or
  // a noun inside its clause (können Sie sie schließen, um sie komplett
  // anzuzeigen) and is the object, её or их as the last noun before it
  // that it can stand for: a feminine or a plural.
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* p = words[i];
    const in_word* before = words[i - 1];
    // A command the dictionary holds with its Sie (löschen Sie) is a verb.
    const std::string_view command(before->text);
    if (p->cls != 'R' || std::strcmp(p->text, "sie") != 0 || p->tran == nullptr ||
        std::strncmp(p->tran, "вы"_w1251, 2) != 0 ||
        (std::strchr("VXYURNMz", before->cls) == nullptr && !(before->cls == 'D' && command.ends_with(" Sie"))) ||
        (before->cls == 'N' && i >= 3 && words[i - 2]->cls == 'P'))
      continue;
    // A verb opening its clause before it asks politely, the capital
    // forgotten (oder nutzen sie das Menü).
    if (before->cls == 'V' && (before->agr[zq::kAgrFlags] & zq::kFlImperative) == 0 && i >= 3 &&
        (words[i - 2]->cls == ',' || zq::AsciiEqualNoCase(words[i - 2]->text, "oder") ||
         zq::AsciiEqualNoCase(words[i - 2]->text, "und")))
      continue;
    // The noun it stands for is in a clause before: one of its own clause
    // would be sich as the subject, or the object itself.
    int start = i - 1;
    while (start > 0 && std::strchr("*,;:C", words[start]->cls) == nullptr) --start;
    const char* pronoun = "их"_w1251;
    for (int k = start - 1; k > 0; --k) {
      const in_word* w = words[k];
      // A phrase of a noun and its verb (Datei speichern: сохранить файл)
      // names its noun after the verb.
      const bool phrase = w->cls == 'V' && w->mark == 'w' && Capitalised(w) && w->tran != nullptr &&
                          std::strchr(w->tran, ' ') != nullptr;
      if ((w->cls != 'N' && !phrase) || !Capitalised(w) || w->tran == nullptr) continue;
      if (w->agr[zq::kAgrNumber] == 1) break;
      if (w->agr[zq::kAgrGender] != 2) continue;
      const int russian = RussianNounGender(phrase ? std::strchr(w->tran, ' ') + 1 : w->tran);
      pronoun = russian == 1 ? "его"_w1251 : russian == 0 ? "его"_w1251 : "её"_w1251;
      break;
    }
    SetTranslation(p, pronoun);
  }
}

void CDeRuParser::DeReadEs() {
  // es that stands for nothing Russian names: the object of a verb it
  // follows (Versuchen Sie es erneut: Попробуйте снова), the subject's
  // place before a passive (Es wird nach Monitoren gesucht: Ищутся
  // мониторы); before sein and a predicate it is это (Es ist unangebracht:
  // Это неуместно). es gibt is read elsewhere.
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* es = words[i];
    if (es == nullptr || es->cls != 'R' || !zq::AsciiEqualNoCase(es->text, "es")) continue;
    const in_word* before = words[i - 1];
    const in_word* after = words[i + 1];
    const auto among = [](const in_word* w, std::initializer_list<const char*> forms) {
      for (const char* f : forms)
        if (zq::AsciiEqualNoCase(w->text, f)) return true;
      return false;
    };
    if (among(before, {"gibt", "gab"}) || among(after, {"gibt", "gab"})) continue;
    const bool opens = std::strchr(",*:;", before->cls) != nullptr;
    if (opens && among(after, {"wird", "wurde", "werden", "wurden"})) {
      SetClass(es, kDeleted);
      changed = true;
    } else if (opens && among(after, {"ist", "war"})) {
      SetTranslation(es, "это"_w1251);
    } else if (before->cls == 'V' || (before->cls == 'D' && before->mark == 'w' && std::strstr(before->text, " Sie") != nullptr)) {
      SetClass(es, kDeleted);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadPassiveSubjects() {
  // A participle the dictionary holds as an adjective (benutzt:
  // используемый) in a clause with werden is the passive's participle,
  // its verb the one the Russian participle is of (Das Programm wird
  // benutzt: Программа используется, not Программа используемый).
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* a = words[i];
    const std::size_t n = a != nullptr ? std::strlen(a->text) : 0;
    if (a == nullptr || a->entry_cls != 'A' || std::strchr("AD", a->cls) == nullptr || !LowerAnsi(a, 0) || n < 5 ||
        a->text[n - 1] != 't' || a->tran == nullptr)
      continue;
    // Predicative: the clause ends after it, or werden or a modal follows.
    const in_word* next = words[i + 1];
    if (next == nullptr || (std::strchr(",*:;C", next->cls) == nullptr && !zq::AsciiEqualNoCase(next->text, "werden") &&
                            !DeModalForm(next)))
      continue;
    bool werden = false;
    for (int k = i - 1; k > 0 && std::strchr(",*:;C", words[k]->cls) == nullptr && !werden; --k)
      for (const char* f : {"wird", "werden", "wurde", "wurden"}) werden = werden || zq::AsciiEqualNoCase(words[k]->text, f);
    werden = werden || zq::AsciiEqualNoCase(next->text, "werden");
    if (!werden) continue;
    const std::string verb = VerbOfPassiveParticiple(
        std::string_view(a->tran, std::strcspn(a->tran, ";|[ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
    if (verb.empty()) continue;
    SetTranslation(a, verb.c_str());
    SetClass(a, 'E');
    SetEntry(a, 'E');
    std::memset(a->agr, 0, sizeof a->agr);
    a->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
    // Done, as a participle says it (wurde benutzt: использован, not
    // используем).
    a->agr[zq::kAgrTense] = 1;
    a->agr[zq::kAgrPerson] = 3;
  }
  if (sentence_mark == '?') return;
  const auto among = [](const in_word* w, std::initializer_list<const char*> forms) {
    if (w == nullptr || w->kind != zq::kWordKind) return false;
    for (const char* f : forms)
      if (zq::AsciiEqualNoCase(w->text, f)) return true;
    return false;
  };
  const auto isKein = [](const in_word* w) {
    return w != nullptr && w->kind == zq::kWordKind && w->cls == 'K' && zq::AsciiEqualNoCase(w->text, "kein", 4) &&
           std::strlen(w->text) <= 6;
  };
  const auto participle = [](const in_word* w) {
    return w != nullptr && (w->cls == 'E' || w->entry_cls == 'E') && LowerAnsi(w, 0);
  };
  // The noun group from k on: kein, articles, adjectives, nouns; its end.
  const auto groupEnd = [&](int k) {
    while (k < word_count && k < kParserArraySize && words[k] != nullptr &&
           (std::strchr("TAN", words[k]->cls) != nullptr || isKein(words[k])))
      ++k;
    return k;
  };
  const auto hasNoun = [&](int from, int to) {
    for (int k = from; k < to; ++k)
      if (words[k]->cls == 'N') return true;
    return false;
  };
  bool changed = false;
  // es holds the subject's place before a passive whose subject follows
  // (Es werden keine Änderungen durchgeführt): the subject goes in front,
  // as Russian says it (Изменения не выполняются).
  if (word_count > 5 && words[1] != nullptr && zq::AsciiEqualNoCase(words[1]->text, "es") && words[1]->cls == 'R' &&
      among(words[2], {"wird", "werden", "wurde", "wurden"})) {
    const int end = groupEnd(3);
    if (end > 3 && hasNoun(3, end) && end + 1 < word_count && participle(words[end]) && words[end + 1]->cls == '*') {
      SetClass(words[1], kDeleted);
      word_count = MoveWordBlock(queue, words, cls_string, 2, 3, static_cast<short>(end - 3));
      RebuildSentence();
      changed = true;
    }
  }
  // What is searched for (Es wird nach Monitoren gesucht) is what is
  // sought: Ищутся мониторы, the passive's subject, with nach gone.
  if (!changed && word_count > 6 && words[1] != nullptr && zq::AsciiEqualNoCase(words[1]->text, "es") &&
      words[1]->cls == 'R' && among(words[2], {"wird"}) && words[3]->cls == 'P' &&
      zq::AsciiEqualNoCase(words[3]->text, "nach")) {
    const int end = groupEnd(4);
    if (end > 4 && hasNoun(4, end) && end + 1 < word_count && zq::AsciiEqualNoCase(words[end]->text, "gesucht") &&
        words[end + 1]->kind != zq::kWordKind) {
      const in_word* noun = nullptr;
      for (int k = 4; k < end; ++k)
        if (words[k]->cls == 'N') noun = words[k];
      in_word* aux = words[2];
      if (noun != nullptr && noun->agr[zq::kAgrNumber] == 1) {
        std::strcpy(aux->text, "werden");
        sentence_words.Note(aux);
        aux->len = static_cast<short>(std::strlen(aux->text));
      }
      SetClass(words[1], kDeleted);
      SetClass(words[3], kDeleted);
      word_count = MoveWordBlock(queue, words, cls_string, 2, 4, static_cast<short>(end - 4));
      RebuildSentence();
      changed = true;
    }
  }
  // kein before the subject of a passive or a predicate denies the act:
  // Keine Dateien wurden gefunden is Файлы не были найдены, da kein Proxy
  // konfiguriert ist так как прокси не настроен.
  for (int s = 1; s + 3 < word_count && s + 3 < kParserArraySize; ++s) {
    in_word* kein = words[s];
    if (!isKein(kein) || (s > 1 && std::strchr("*,:;C", words[s - 1]->cls) == nullptr)) continue;
    const int end = groupEnd(s + 1);
    if (end == s + 1 || !hasNoun(s + 1, end) || end + 1 >= word_count) continue;
    int to = -1;  // where nicht goes
    if (words[s - 1]->cls == 'C') {
      // The clause ends with the participle and its auxiliary (which the
      // lookup may have read as a present: konfiguriert).
      const in_word* p = words[end];
      const std::size_t n = std::strlen(p->text);
      if ((participle(p) || (p->cls == 'V' && LowerAnsi(p, 0) && n > 4 && p->text[n - 1] == 't')) && among(words[end + 1], {"ist", "sind", "war", "waren", "wird", "werden", "wurde", "wurden"}) &&
          end + 2 < word_count && std::strchr("*,:;", words[end + 2]->cls) != nullptr)
        to = end;
    } else if (among(words[end], {"wird", "werden", "wurde", "wurden", "ist", "sind", "kann", "können"_w1252, "konnte", "konnten"}) &&
               participle(words[end + 1])) {
      to = end + 1;
    }
    if (to < 0) continue;
    std::strcpy(kein->text, "nicht");
    sentence_words.Note(kein);
    kein->len = static_cast<short>(std::strlen(kein->text));
    SetTranslation(kein, "неDне"_w1251);
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(to), static_cast<short>(s), 1);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadVerbFirstQuestion() {
  // A yes-or-no question opens with its finite verb, its subject after it
  // (Ist das Fenster aktiv?, Hat die Datei einen Namen?, Enthält die Datei
  // Daten?). Russian asks it in the order of the statement, the question
  // mark alone making it one (Окно активно?, У файла есть имя?, Файл
  // содержит данные?): the verb goes after the subject's group, and the
  // clause is read as a statement. The modals ask otherwise (Soll ...?:
  // Должен ли), and a pronoun subject (Haben Sie ...?) is read elsewhere.
  if (sentence_mark != '?' || word_count < 5 || word_count >= kParserArraySize) return;
  in_word* verb = words[1];
  if (verb == nullptr || LowerAnsi(verb, 0)) return;
  // A modal asks so only before a quality and sein (Soll das Objekt
  // sichtbar sein?: Объект должен быть видим?), which the statement's
  // reading of a state says with должен быть.
  const in_word* beforeEnd = words[word_count - 2];
  const bool state = word_count > 5 && zq::AsciiEqualNoCase(beforeEnd->text, "sein") &&
                     words[word_count - 3]->entry_cls == 'A' && std::strchr("AD", words[word_count - 3]->cls) != nullptr;
  if (DeModalForm(verb) && !state) return;
  bool finite = (verb->cls == 'V' && verb->agr[zq::kAgrPerson] == 3) || DeModalForm(verb);
  for (const char* f : {"Ist", "Sind", "War", "Waren", "Hat", "Haben", "Hatte"})
    finite = finite || (verb->cls == 'X' && std::strcmp(verb->text, f) == 0);
  if (!finite) return;
  // The subject's group: an article, adjectives and adverbs before its
  // noun, and the genitives after it (die Größe der Spalte).
  int g = 2;
  if (words[g]->cls != 'T') return;
  const auto noun = [this](int k) {
    while (k < word_count && std::strchr("TAD", words[k]->cls) != nullptr) ++k;
    return k < word_count && words[k]->cls == 'N' ? k + 1 : 0;
  };
  g = noun(g);
  if (g == 0) return;
  while (g < word_count && words[g]->cls == 'T' &&
         (zq::AsciiEqualNoCase(words[g]->text, "des") || zq::AsciiEqualNoCase(words[g]->text, "der")))
    if (const int next = noun(g); next != 0) g = next; else return;
  // Something must follow: the predicate, the object or the place.
  if (g + 1 >= word_count || std::strchr("*,", words[g]->cls) != nullptr) return;
  if (verb->text[0] > 0 && std::isupper(static_cast<unsigned char>(verb->text[0])))
    verb->text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(verb->text[0])));
  else if (static_cast<unsigned char>(verb->text[0]) >= 0x80)
    verb->text[0] = static_cast<char>(toansilower(static_cast<unsigned char>(verb->text[0])));
  sentence_words.Note(verb);
  word_count = MoveWordBlock(queue, words, cls_string, 1, 2, static_cast<short>(g - 2));
  question_in_statement_order = true;
  RebuildSentence();
}

void CDeRuParser::DeReadShallQuestion() {
  if (sentence_mark != '?' || word_count < 5 || word_count > kParserArraySize) return;
  in_word* modal = words[1];
  if (modal == nullptr || std::strchr("VUY", modal->cls) == nullptr) return;
  const bool shall = zq::AsciiEqualNoCase(modal->text, "soll") || zq::AsciiEqualNoCase(modal->text, "sollen");
  // The other modals ask the same way of their subject (Kann die Anwendung
  // auf das Widget zeichnen?: Может ли приложение рисовать на виджете?;
  // Darf ich die Datei löschen?: Могу ли я удалить файл?), each with its
  // Russian verb; должен is no verb and agrees as sollen's does.
  struct Asked {
    const char* text;
    const char* russian;
    bool verb;
  };
  static constexpr Asked kAsked[] = {
      {"kann", "мочь"_w1251, true},     {"können"_w1252, "мочь"_w1251, true}, {"darf", "мочь"_w1251, true},
      {"dürfen"_w1252, "мочь"_w1251, true}, {"muss", "должен"_w1251, false},  {"müssen"_w1252, "должен"_w1251, false},
      {"will", "хотеть"_w1251, true},   {"wollen", "хотеть"_w1251, true},   {"möchte"_w1252, "хотеть"_w1251, true},
      {"möchten"_w1252, "хотеть"_w1251, true}};
  const Asked* asked = nullptr;
  for (const Asked& a : kAsked)
    if (zq::AsciiEqualNoCase(modal->text, a.text)) asked = &a;
  if (!shall && asked == nullptr) return;
  int end = 2;
  while (end < word_count && std::strchr(",*:;", words[end]->cls) == nullptr) {
    // One clause with one verb: no conjunction and no second verb.
    // Nouns joined by und or oder are one group (Eingabe- und Textfelder).
    const bool joins = words[end]->cls == 'C' &&
                       (zq::AsciiEqualNoCase(words[end]->text, "und") || zq::AsciiEqualNoCase(words[end]->text, "oder")) &&
                       std::strchr("NTA-", words[end - 1]->cls) != nullptr &&
                       std::strchr("NTA", words[end + 1]->cls) != nullptr;
    const bool closing = end + 1 < word_count && std::strchr(",*", words[end + 1]->cls) != nullptr &&
                         (zq::AsciiEqualNoCase(words[end]->text, "werden") || std::strcmp(words[end]->text, "haben") == 0);
    if (!joins && !closing && (words[end]->cls == 'C' || words[end]->cls == 'X' || words[end]->cls == 'Y')) return;
    ++end;
  }
  const int last = end - 1;
  if (last < 4) return;
  in_word* verb = words[last];
  if (zq::AsciiEqualNoCase(verb->text, "werden")) {
    if (!shall) return;
    // Sollen die Details angezeigt werden?: Показывать ли подробности?
    in_word* participle = words[last - 1];
    if (participle->entry_cls != 'E' || participle->tran == nullptr || last - 1 <= 2) return;
    for (int k = 2; k < last - 1; ++k)
      if (std::strchr("DPTANKRCzg-", words[k]->cls) == nullptr) return;
    // A first group in the dative is whom it is done for, and the group
    // after it the thing done (Soll dem Benutzer eine Meldung angezeigt
    // werden?: Показывать ли пользователю сообщение?); der and einer are
    // the dative where no genitive follows them.
    if (in_word* article = words[2]; article->cls == 'T' && last - 1 > 4) {
      int noun = 3;
      while (noun < last - 1 && words[noun]->cls == 'A') ++noun;
      const in_word* next = words[noun + 1];
      const bool dative = zq::AsciiEqualNoCase(article->text, "dem") || zq::AsciiEqualNoCase(article->text, "einem") ||
                          ((zq::AsciiEqualNoCase(article->text, "der") || zq::AsciiEqualNoCase(article->text, "einer")) &&
                           noun + 1 < last - 1 &&
                           (std::strchr("AN", next->cls) != nullptr ||
                            (next->cls == 'T' && !zq::AsciiEqualNoCase(next->text, "der") &&
                             !zq::AsciiEqualNoCase(next->text, "des"))));
      // The later passes know the dative by dem and einem: der and einer
      // say it here as they would.
      if (dative && words[noun]->cls == 'N' && noun + 1 < last - 1) {
        if (zq::AsciiEqualNoCase(article->text, "der")) std::strcpy(article->text, "dem");
        sentence_words.Note(article);
        if (zq::AsciiEqualNoCase(article->text, "einer")) std::strcpy(article->text, "einem");
        sentence_words.Note(article);
        article->len = static_cast<short>(std::strlen(article->text));
        for (int k = 3; k <= noun; ++k) words[k]->agr[zq::kAgrCase] = zq::kCaseBitDative;
      }
    }
    FixAsParticle(modal, "ли"_w1251);
    SetClass(verb, kDeleted);
    SetClass(participle, 'V');
    std::memset(participle->agr, 0, sizeof participle->agr);
    participle->agr[zq::kAgrCase] = zq::kCaseBitAccusative;  // the thing done to is its object
    participle->mark = 1;  // an infinitive: no subject makes it finite
    Set(participle, zq::src::kNotPerfective);
    RebuildSentence();
    word_count = MoveWordBlock(queue, words, cls_string, 1, static_cast<short>(last - 1), 1);
    RebuildSentence();
    return;
  }
  // Soll das Objekt den Platz ausfüllen?: Должно ли объект заполнять
  // место? The subject is the noun group right after the modal; haben
  // there is иметь (Soll die Schaltfläche einen Rahmen haben?).
  if (verb->cls == 'X' && std::strcmp(verb->text, "haben") == 0) {
    SetClass(verb, 'V');
    SetEntry(verb, 'V');
    SetTranslation(verb, "иметь"_w1251);
    std::memset(verb->agr, 0, sizeof verb->agr);
    verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  }
  if (verb->cls != 'V' || verb->entry_cls != 'V' || verb->agr[zq::kAgrPerson] != 0 || verb->agr[zq::kAgrTense] != 0 ||
      !LowerAnsi(verb, 0))
    return;
  int noun = 2;
  while (noun < last && std::strchr("TAD", words[noun]->cls) != nullptr && LowerAnsi(words[noun], 0)) ++noun;
  // A pronoun is a subject too, where the modal is not sollen's (Darf ich
  // ...?); the polite Sie with the plural modals is read elsewhere.
  bool plural = false;
  const int person = words[noun]->cls == 'R' && noun == 2 && std::strcmp(words[noun]->text, "Sie") != 0
                         ? PronounPerson(words[noun], &plural)
                         : 0;
  const std::size_t m = std::strlen(modal->text);
  const bool pluralModal = m > 2 && std::strcmp(modal->text + m - 2, "en") == 0;
  // sie with a plural modal is они.
  if (person == 3 && pluralModal) plural = true;
  if (noun >= last || (words[noun]->cls != 'N' && words[noun]->cls != 'z' && (person == 0 || shall))) return;
  for (int k = noun + 1; k < last; ++k)
    if (std::strchr("DPTANKRCzg-", words[k]->cls) == nullptr) return;
  int gender = person != 0 ? -1 : RussianNounGender(words[noun]->tran);
  // A noun in -ь leaves it to the German one (der Benutzer: пользователь).
  if (gender < 0 && person == 0) gender = words[noun]->agr[zq::kAgrGender] == 1 ? 1 : words[noun]->agr[zq::kAgrGender] == 2 ? 2 : 0;
  if (asked != nullptr && asked->verb) {
    SetClass(modal, 'V');
    SetEntry(modal, 'V');
    std::memset(modal->agr, 0, sizeof modal->agr);
  }
  if (asked != nullptr) SetTranslation(modal, asked->russian);
  modal->agr[zq::kAgrPerson] = static_cast<unsigned char>(person != 0 ? person : 3);
  modal->agr[zq::kAgrCase] = 0;  // the noun after it is its subject, no object
  words[noun]->agr[zq::kAgrCase] = zq::kCaseBitNominative;
  // sollen (and any plural modal) says the plural that Fenster, Ordner do
  // not show.
  if (pluralModal && person == 0) words[noun]->agr[zq::kAgrNumber] = 1;
  modal->agr[zq::kAgrNumber] = person != 0 ? (plural ? 1 : 0) : words[noun]->agr[zq::kAgrNumber];
  if (gender >= 0) modal->agr[zq::kAgrGender] = static_cast<unsigned char>(gender);
  in_word* li = enque_word(nullptr, 'D', "ли"_w1251);
  if (li == nullptr) return;
  li->state = zq::kStateFixed;
  SetTranslation(li, "ли"_w1251);
  li->entry_cls = 'D';
  word_count = InsertWordBefore(queue, words, cls_string, li, 2);
  RebuildSentence();
  // The infinitive follows the subject, its objects after it; the
  // subject before it does not make it finite.
  // sollen asks what is to be done as a rule (заполнять); können and the
  // others one act (Могу ли я удалить файл?).
  if (shall) Set(verb, zq::src::kNotPerfective);
  verb->mark = 1;
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(noun + 2), static_cast<short>(last + 1), 1);
  RebuildSentence();
}

void CDeRuParser::DeReadPredicateLast() {
  for (int c = 2; c + 3 < word_count && c + 3 < kParserArraySize; ++c) {
    in_word* copula = words[c];
    if (copula == nullptr || copula->cls != 'X' || !LowerAnsi(copula, 0)) continue;
    bool sein = false;
    for (const char* f : {"ist", "sind", "war", "waren"}) sein = sein || std::strcmp(copula->text, f) == 0;
    if (!sein) continue;
    int end = c + 1;
    while (end < word_count && end < kParserArraySize && std::strchr(",*C", words[end]->cls) == nullptr) ++end;
    // The predicate closes the clause: a bare adjective the entry holds
    // as one, with the nicht before it.
    int last = end - 1;
    const in_word* adj = words[last];
    if (last <= c + 1 || adj->entry_cls != 'A' || (adj->cls != 'D' && adj->cls != 'A') || !LowerAnsi(adj, 0) ||
        !BareForm(adj))
      continue;
    int from = last;
    // A negation or a degree adverb goes with it (nicht verfügbar, zu groß).
    if (std::strcmp(words[last - 1]->text, "nicht") == 0 || words[last - 1]->cls == 'D') --from;
    // A nicht right after the copula denies the predicate where it stands
    // (Core GL ist nicht in der Implementierung verfügbar: Core GL не
    // доступно в реализации), so the predicate goes after it.
    int at = c + 1;
    if (std::strcmp(words[at]->text, "nicht") == 0 && from > at + 1) ++at;
    // Only a prepositional phrase and adverbs lie between (sind nur im
    // eingeklappten Modus verfügbar: доступны только в ... режиме).
    if (from <= at || (words[at]->cls != 'P' && words[at]->cls != 'D')) continue;
    bool plain = true, place = false;
    for (int k = at; k < from; ++k) {
      plain = plain && std::strchr("PTANDR-", words[k]->cls) != nullptr;
      place = place || words[k]->cls == 'P';
    }
    if (!plain || !place) continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at), static_cast<short>(from),
                               static_cast<short>(last - from + 1));
    RebuildSentence();
    c = end;
  }
}

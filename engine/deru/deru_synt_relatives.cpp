// The German analysis's passes on relative clauses: which noun a der, die,
// das or welche stands for and so its Russian gender and number, the
// possessive dessen and deren, and the relative after a preposition.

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

void CDeRuParser::DeReadRelativePronouns() {
  bool changed = false;
  for (int k = 3; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    in_word* rel = words[k];
    if (rel == nullptr || words[k - 1]->cls != ',' || words[k - 2]->cls != 'N') continue;
    bool subject = false, object = false;
    for (const char* f : {"der", "die", "das", "welcher", "welche", "welches"})
      subject = subject || std::strcmp(rel->text, f) == 0;
    for (const char* f : {"den", "welchen"}) object = object || std::strcmp(rel->text, f) == 0;
    // dem is the dative (das Widget, dem das Menü zugewiesen ist: которому).
    bool dative = false;
    for (const char* f : {"dem", "welchem"}) dative = dative || std::strcmp(rel->text, f) == 0;
    if (!subject && !object && !dative) continue;
    // The clause up to the next comma or the sentence's end closes with its
    // finite verb; a pronoun in it is the subject, so die and das are the
    // object then (die Datei, die Sie öffnen).
    int end = k + 1;
    bool pronoun = false, verbBefore = false;
    while (end < word_count && end < kParserArraySize && words[end]->cls != ',' && words[end]->cls != '*') {
      for (const char* p : {"ich", "du", "er", "sie", "es", "wir", "Sie", "man"})
        pronoun = pronoun || std::strcmp(words[end]->text, p) == 0;
      ++end;
    }
    const int verb = end - 1;
    // The last word in -t that the lookup read as a participle is the
    // clause's present (das Dateien kopiert: которая копирует файлы); an
    // auxiliary closes a passive (die gelöscht wurden), not yet a perfect
    // with its own subject (die Sie geöffnet haben).
    in_word* v = words[verb];
    const std::size_t n = std::strlen(v->text);
    const bool participle = (v->cls == 'E' || v->cls == 'e') && n > 3 && v->text[n - 1] == 't' &&
                            !(verb - 1 > k && std::strchr("EeXY", words[verb - 1]->cls) != nullptr);
    // A perfect closes the clause with haben or sein after its participle
    // (die Sie geöffnet haben: который вы открыли).
    bool perfect = false;
    if (v->cls == 'X' && verb - 1 > k && std::strchr("Ee", words[verb - 1]->cls) != nullptr)
      for (const char* a : {"habe", "hast", "hat", "haben", "habt", "bin", "bist", "ist", "sind", "seid"})
        perfect = perfect || std::strcmp(v->text, a) == 0;
    // A modal after its infinitive closes it too (den das Programm
    // verwenden soll: которое программа должна использовать).
    const bool modal = std::strchr("VYU", v->cls) != nullptr && DeModalForm(v) && verb - 1 > k + 1 && words[verb - 1]->cls == 'V' &&
                       words[verb - 1]->agr[zq::kAgrPerson] == 0 && LowerAnsi(words[verb - 1], 0);
    if (verb <= k + 1 || (std::strchr("VXY", v->cls) == nullptr && !participle && !modal) ||
        (v->cls != 'V' && !participle && !perfect && !modal && pronoun))
      continue;
    // A capitalised infinitive after its preposition or article is an act
    // (beim Wiederherstellen), no verb of the clause.
    for (int j = k + 1; j < (modal ? verb - 1 : verb); ++j)
      verbBefore = verbBefore || (std::strchr("VXYC", words[j]->cls) != nullptr &&
                                  !(words[j]->cls == 'V' && Capitalised(words[j]) && std::strchr("PT", words[j - 1]->cls) != nullptr));
    if (verbBefore) continue;
    if (modal) {
      // die or das before a subject of its own in the nominative (die der
      // Benutzer löschen möchte) is the object.
      if (subject && std::strcmp(rel->text, "der") != 0 &&
          (pronoun || zq::AsciiEqualNoCase(words[k + 1]->text, "der")))
        subject = false;
      // So is one whose noun the modal does not agree with (die
      // Tastenkürzelgruppe, welche die Aktionen benutzen sollen).
      const std::size_t m = std::strlen(v->text);
      const bool pluralModal = m > 2 && std::strcmp(v->text + m - 2, "en") == 0;
      if (subject && pluralModal != (words[k - 2]->agr[zq::kAgrNumber] == 1)) subject = false;
      SetClass(rel, 'L');
      rel->entry_cls = 'L';
      SetTranslation(rel, "который"_w1251);
      words[verb - 1]->mark = 1;  // the infinitive: the modal is finite
      // Russian has the modal before its infinitive, both after the subject
      // or, where the pronoun is the subject, after that (der die Datei
      // öffnen soll: который должен открыть файл).
      if (subject) {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(verb), 1);
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 2), static_cast<short>(verb), 1);
      } else {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(verb - 1), static_cast<short>(verb), 1);
      }
      changed = true;
      k = end;
      continue;
    }
    if (subject && pronoun && std::strcmp(rel->text, "der") != 0) {
      subject = false;
      object = true;
    }
    // So are they before a masculine subject of their own, its article in
    // the nominative (die dieser Puffer unterstützt: которые поддерживает
    // этот буфер, not которые поддерживают этот буфер).
    if (subject && std::strcmp(rel->text, "der") != 0) {
      bool nominative = false;
      for (const char* a : {"der", "dieser", "jener", "jeder", "welcher"})
        nominative = nominative || zq::AsciiEqualNoCase(words[k + 1]->text, a);
      int noun = k + 2;
      while (nominative && noun < verb && words[noun]->cls == 'A') ++noun;
      if (nominative && noun < verb && words[noun]->cls == 'N' && words[noun]->agr[zq::kAgrGender] == 1 &&
          words[noun]->agr[zq::kAgrNumber] == 0) {
        subject = false;
        object = true;
      }
    }
    // The participle of a perfect tells what was done; it asks for nothing.
    if (perfect) words[verb - 1]->agr[zq::kAgrFlags] &= static_cast<unsigned char>(~zq::kFlImperative);
    if (participle) {
      SetClass(v, 'V');
      v->agr[zq::kAgrTense] = 0;
      v->agr[zq::kAgrPerson] = 3;
    }
    SetClass(rel, 'L');
    rel->entry_cls = 'L';
    SetTranslation(rel, "который"_w1251);
    if (dative) rel->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitDative);
    // The subject's verb follows it as Russian says it (Fehler, die Ihr
    // Upgrade betreffen: ошибки, которые касаются вашего обновления).
    if (subject && verb > k + 1)
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(verb), 1);
    changed = true;
    k = end;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadPossessiveRelatives() {
  // deren and dessen after a comma open a relative clause whose subject is
  // the thing of the noun before the comma: Russian says который in the
  // genitive after that subject, and the clause's verb follows them
  // (Ordner, deren Namen mit einem Punkt beginnen: папки, имена которых
  // начинаются с точки; Der Wert, dessen Größe unbekannt ist: размер
  // которого неизвестен).
  bool changed = false;
  for (int k = 3; k + 3 < word_count && k + 3 < kParserArraySize; ++k) {
    in_word* rel = words[k];
    const in_word* owner = words[k - 2];
    if (rel == nullptr || words[k - 1]->cls != ',' || owner->cls != 'N' ||
        (std::strcmp(rel->text, "deren") != 0 && std::strcmp(rel->text, "dessen") != 0))
      continue;
    int noun = k + 1;
    while (noun < word_count && words[noun]->cls == 'A') ++noun;
    if (noun >= word_count || words[noun]->cls != 'N') continue;
    int end = noun + 1;
    while (end < word_count && end < kParserArraySize && std::strchr(",*", words[end]->cls) == nullptr) ++end;
    const int verb = end - 1;
    in_word* v = words[verb];
    // A verb, or sein or werden after its predicate or participle (dessen
    // Größe unbekannt ist, dessen Inhalt angezeigt wird); not the perfect
    // of haben, whose participle stays with it.
    if (verb <= noun || std::strchr("VX", v->cls) == nullptr || !LowerAnsi(v, 0) ||
        (v->cls == 'X' && (verb - 1 <= noun || std::strchr("ADEe", words[verb - 1]->cls) == nullptr ||
                           std::strncmp(v->text, "ha", 2) == 0)))
      continue;
    bool verbBefore = false;
    for (int j = noun + 1; j < verb; ++j) verbBefore = verbBefore || std::strchr("VXYC", words[j]->cls) != nullptr;
    if (verbBefore) continue;
    // deren after a noun that is not feminine is its plural's (Ordner,
    // deren Namen: папки, имена которых); which of которого and которой
    // is the Russian noun's gender.
    in_word* antecedent = words[k - 2];
    const bool plural = std::strcmp(rel->text, "deren") == 0 &&
                        (owner->agr[zq::kAgrNumber] == 1 || owner->agr[zq::kAgrGender] != 2);
    if (plural) antecedent->agr[zq::kAgrNumber] = 1;
    const char* which = plural                               ? "которых"_w1251
                        : RussianNounGender(owner->tran) == 2 ? "которой"_w1251
                                                              : "которого"_w1251;
    FixAsParticle(rel, which);
    // The plural's -en form after its plural subject is finite.
    if (v->cls == 'V' && v->agr[zq::kAgrPerson] == 0 && v->agr[zq::kAgrTense] == 0) {
      v->agr[zq::kAgrPerson] = 3;
      v->agr[zq::kAgrNumber] = words[noun]->agr[zq::kAgrNumber];
    }
    // The noun group first, then которого, then the verb.
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k), static_cast<short>(k + 1),
                               static_cast<short>(noun - k));
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(noun + 1), static_cast<short>(verb), 1);
    changed = true;
    k = end;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadPluralRelatives() {
  // die is a feminine or a plural subject: the plural verb of its clause
  // tells which (Anzahl der Punkte, die notwendig sind: количество точек,
  // которые необходимы), where the Russian pronoun would take the number
  // of the first noun of the group before the comma (которая необходима).
  // The verb follows the pronoun once the clause is read in Russian order.
  // (The relations read the plural back: PluralRelatives.)
  for (int k = 2; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    in_word* rel = words[k];
    const in_word* v = words[k + 1];
    if (rel == nullptr || v == nullptr || rel->cls != 'L' || words[k - 1]->cls != ',' ||
        (!zq::AsciiEqualNoCase(rel->text, "die") && !zq::AsciiEqualNoCase(rel->text, "welche")))
      continue;
    const std::size_t n = std::strlen(v->text);
    bool plural = v->agr[zq::kAgrNumber] == 1 && std::strchr("VXY", v->cls) != nullptr;
    // A finite form in -n after the pronoun is the plural's (steuern,
    // enthalten), not an infinitive, which no relative clause closes with.
    if (v->cls == 'V' && v->agr[zq::kAgrPerson] != 1 && v->agr[zq::kAgrTense] == 0 && LowerAnsi(v, 0) && n > 3 &&
        v->text[n - 1] == 'n' && std::strchr("eirl", v->text[n - 2]) != nullptr)
      plural = true;
    for (const char* f : {"sind", "waren", "werden", "wurden", "haben", "hatten"})
      plural = plural || (std::strchr("XY", v->cls) != nullptr && std::strcmp(v->text, f) == 0);
    // A participle that took werden in holds its number.
    if (v->agr[zq::kAgrNumber] == 1 && (static_cast<unsigned char>(v->cls) == "З"_c1251 || v->cls == 'V') && v->entry_cls == 'E') plural = true;
    // The relations agree the pronoun with the noun group before it; the
    // mark makes the pronoun and its verb plural after them.
    if (!plural) continue;
    Set(rel, src::kPlural);
    // A masculine or neuter noun before such a die is plural, where its
    // plural has the singular's form (Parameter, die das Verhalten
    // steuern: параметры, которые управляют).
    if (in_word* noun = words[k - 2];
        noun->cls == 'N' && noun->agr[zq::kAgrNumber] == 0 && noun->agr[zq::kAgrGender] != 2)
      noun->agr[zq::kAgrNumber] = 1;
  }
}

void CDeRuParser::DeReadPrepositionRelatives() {
  // A preposition and der, die, das after a comma that follows a noun open
  // a relative clause that its verb closes (die Datei, mit der das
  // Programm arbeitet): the article is который in the preposition's case
  // (файл, с которым программа работает).
  bool changed = false;
  for (int k = 3; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    in_word* p = words[k];
    in_word* rel = words[k + 1];
    if (p == nullptr || rel == nullptr || p->cls != 'P' || words[k - 1]->cls != ',' ||
        (words[k - 2]->cls != 'N' && words[k - 2]->cls != 'z') || rel->cls != 'T')
      continue;
    bool relative = false;
    for (const char* f : {"der", "die", "das", "dem", "den", "denen"})
      relative = relative || std::strcmp(rel->text, f) == 0;
    if (!relative) continue;
    int end = k + 2;
    while (end < word_count && end < kParserArraySize && words[end]->cls != ',' && words[end]->cls != '*') ++end;
    const int verb = end - 1;
    if (verb <= k + 2) continue;
    in_word* v = words[verb];
    const std::size_t n = std::strlen(v->text);
    // A participle in -t that no auxiliary follows is the clause's present
    // (um die sich der Balken bewegt: вокруг которой перемещается балка).
    const bool participle = (v->cls == 'E' || v->cls == 'e') && n > 3 && v->text[n - 1] == 't' &&
                            LowerAnsi(v, 0) && std::strchr("EeXYV", words[verb - 1]->cls) == nullptr;
    // A modal after its infinitive (in die der Pfeil zeigen soll) goes
    // before it: в которое стрелка должна указывать.
    const bool modal = std::strchr("VYU", v->cls) != nullptr && DeModalForm(v) && verb - 1 > k + 2 &&
                       words[verb - 1]->cls == 'V' && words[verb - 1]->agr[zq::kAgrPerson] == 0 &&
                       LowerAnsi(words[verb - 1], 0);
    if (std::strchr("VXY", v->cls) == nullptr && !participle && !modal) continue;
    bool verbBefore = false;
    for (int j = k + 2; j < (modal ? verb - 1 : verb); ++j)
      verbBefore = verbBefore || std::strchr("VXYC", words[j]->cls) != nullptr;
    if (verbBefore) continue;
    if (modal) {
      // Both follow the subject, the object after them (in dem das Programm
      // die Dateien speichern soll: в которой программа должна сохранить
      // файлы).
      words[verb - 1]->mark = 1;  // the infinitive: the modal is finite
      int subject = k + 2;
      while (subject < verb - 1 && std::strchr("TAO", words[subject]->cls) != nullptr) ++subject;
      const auto after = static_cast<short>(
          subject < verb - 1 && (words[subject]->cls == 'N' || words[subject]->cls == 'R') ? subject + 1 : verb - 1);
      word_count = MoveWordBlock(queue, words, cls_string, after, static_cast<short>(verb), 1);
      if (after < verb - 1)
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(after + 1), static_cast<short>(verb), 1);
    }
    if (participle) {
      SetClass(v, 'V');
      v->agr[zq::kAgrTense] = 0;
      v->agr[zq::kAgrPerson] = 3;
    }
    SetClass(rel, 'L');
    rel->entry_cls = 'L';
    SetTranslation(rel, "который"_w1251);
    // in die, an das, auf den: whither, the accusative (в который).
    if (std::strcmp(rel->text, "dem") != 0 && std::strcmp(rel->text, "der") != 0 &&
        std::strcmp(rel->text, "denen") != 0 &&
        (zq::AsciiEqualNoCase(p->text, "in") || zq::AsciiEqualNoCase(p->text, "an") ||
         zq::AsciiEqualNoCase(p->text, "auf")))
      p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
    if (p->agr[zq::kAgrCase] != 0) rel->agr[zq::kAgrCase] = p->agr[zq::kAgrCase];
    changed = true;
    k = end;
  }
  if (changed) RebuildSentence();
}

// The German analysis's passes on instructions and infinitive groups: the
// polite and the du imperative, the adverbs that order steps, bitte, the
// zu-infinitive and the object it shares, reflexives, um ... zu, the
// separated undo, and an infinitive that labels a control.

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
#include "engine/core/word_lists.h"
#include "engine/core/engine.h"
#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_words.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;
using namespace deru_synt;

namespace {

// Whether a verb after a condition tells what the reader then meets rather
// than asking for an act: sehen, finden, erhalten, gelangen, haben (Wenn
// Sie klicken, sehen Sie das Ergebnis: вы увидите результат).
bool TellsWhatFollows(const in_word* v) {
  const char* lemma = v->lemma != nullptr && v->lemma[0] != '\0' ? v->lemma : v->text;
  return zq::InList(std::string_view(lemma), zq::DeList::verb_of_finding);
}

}  // namespace

void CDeRuParser::DeReadCommands() {
  for (int i = 1; sentence_words.MayHold("auf") && i < word_count && i < kParserArraySize; ++i) {
    if (words[i] == nullptr || std::strcmp(words[i]->text, "auf") != 0) continue;
    // A button named by its label is pressed, in an instruction: "Klicken
    // Sie auf OK", нажмите на OK (the dictionary's "Klicken Sie" says the
    // command whole).
    in_word* verb = words[i - 1];
    const in_word* label = DeWordAt(i + 1);
    if (label != nullptr && ButtonLabel(label) && verb->tran != nullptr &&
        std::strncmp(verb->tran, "щёлкните"_w1251, std::strlen("щёлкните"_w1251)) == 0) {
      SetTranslation(verb, "нажмите"_w1251);
      SetTranslation(words[i], "на"_w1251);
      words[i]->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
      continue;
    }
    ReadClickTarget(verb, words[i]);
  }
  if (sentence_mark == '?' || !sentence_words.MayHold("Sie")) return;
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* v = words[i];
    const in_word* sie = words[i + 1];
    in_word* before = words[i - 1];
    if (v == nullptr || sie == nullptr || before == nullptr) continue;
    if (v->cls != 'V' && v->cls != static_cast<char>(zq::cls::kVerbNoun)) continue;
    if (std::strcmp(sie->text, "Sie") != 0 || sie->cls != 'R') continue;
    // "Bitte" opening the clause asks politely for the same command (Bitte
    // legen Sie eine CD ein: Пожалуйста, вставьте компакт-диск).
    const bool please = zq::AsciiEqualNoCase(before->text, "bitte") && i >= 2 &&
                        (words[i - 2]->cls == '*' || words[i - 2]->cls == ',');
    // "Dann wählen Sie ...": an instruction's step, after the adverb that
    // orders it (Затем выберите ...).
    const bool step = before->cls == 'D' && i == 2 && StepAdverb(before);
    const bool opens = before->cls == '*' || before->cls == ',' || please || step ||
                       (before->cls == 'C' && (zq::AsciiEqualNoCase(before->text, "und") ||
                                              zq::AsciiEqualNoCase(before->text, "oder")));
    // After a subordinate clause that opens the sentence the main clause
    // begins with its verb: "Wenn Sie ... öffnen, sehen Sie den Text" tells
    // what the reader sees (вы видите), it asks nothing. So do the verbs of
    // finding and getting; any other verb there is the step the condition
    // asks for (Wenn das Plugin installiert ist, starten Sie den Browser
    // neu: перезапустите браузер).
    bool inverted = false;
    if (before->cls == ',') {
      int start = i - 2;
      while (start > 0 && words[start - 1] != nullptr && words[start - 1]->cls != ',' && words[start - 1]->cls != '*')
        --start;
      inverted = start >= 1 && OpensSubordinate(words[start]) && TellsWhatFollows(v);
    }
    const std::size_t n = std::strlen(v->text);
    // The infinitive's -en, or the -n of the verbs in -ern, -eln (Sichern
    // Sie, Ändern Sie, Wechseln Sie).
    const bool infinitive = n >= 4 && v->text[n - 1] == 'n' &&
                            (v->text[n - 2] == 'e' || ((v->text[n - 2] == 'r' || v->text[n - 2] == 'l') && v->text[n - 3] == 'e'));
    if (!opens || inverted || !infinitive) continue;
    // Russian sets the request off by a comma: Пожалуйста, выберите файл.
    if (please) SetTranslation(before, "пожалуйста,"_w1251);
    SetClass(v, 'V');
    v->agr[zq::kAgrPerson] = 2;
    v->agr[zq::kAgrNumber] = 1;
    v->agr[zq::kAgrTense] = 0;
    v->agr[zq::kAgrFlags] |= zq::kFlImperative;
    // An instruction asks for one action: the perfective (Выберите).
    SetGb(v, zq::kAgrAspect, 1);
    SetClass(words[i + 1], kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadDuImperatives() {
  if (sentence_mark == '?') return;
  // The verb opens the sentence, or follows the Bitte that does.
  int i = 1;
  if (i + 1 < word_count && words[i] != nullptr && zq::AsciiEqualNoCase(words[i]->text, "bitte")) ++i;
  if (i >= word_count || i + 1 >= kParserArraySize) return;
  in_word* v = words[i];
  const in_word* next = words[i + 1];
  if (v == nullptr || next == nullptr || v->cls != 'V' || v->entry_cls != 'V' || v->lemma == nullptr ||
      v->agr[zq::kAgrTense] != 0 || (i == 1 && !UpperAnsi(v, 0)))
    return;
  const std::size_t n = std::strlen(v->text);
  if (n < 4 || v->text[n - 1] != 'e') return;
  // Erledigte Aufgaben: a participle before its noun.
  const in_word* after = words[i + 1];
  if (after->cls == 'N' && UpperAnsi(after, 0) && v->text[n - 2] == 't') return;
  // Wähle ich ...: the first person, asked or inverted.
  for (const char* p : {"ich", "du", "er", "sie", "wir", "ihr", "man"})
    if (std::strcmp(next->text, p) == 0) return;
  // öffnete, machte: the weak past, its stem with -te (beachte, starte
  // are the stem's own t).
  std::string_view lemma(v->lemma);
  if (lemma.ends_with("en") && n > 3 && v->text[n - 2] == 't' &&
      SameFolded(v->text, std::string(lemma.substr(0, lemma.size() - 2)).c_str(), n - 2) && n - 2 == lemma.size() - 2)
    return;
  for (const char* aux : {"haben", "werden", "sein"})
    if (lemma == aux) return;
  // A line closed by an ellipsis that opens with such a verb reports what
  // the program is doing (Prüfe Linux-Kernel...: Проверка ядра Linux...,
  // Lade Dateien…): the act, named by its noun.
  bool ellipsis = static_cast<unsigned char>(sentence_mark) == "…"_c1252;
  if (!ellipsis && sentence_mark == '.' && engine != nullptr) {
    const char* mark = engine->GetSentenceState().marker;
    ellipsis = mark != nullptr && std::strncmp(mark, "...", 3) == 0 && mark[3 + std::strspn(mark + 3, " \t\r\n")] == '\0';
  }
  char act[kTranBufSize];
  if (ellipsis && i == 1 && DeActNoun(v->tran, act, sizeof act)) {
    SetTranslation(v, act);
    SetClass(v, 'N');
    v->agr[zq::kAgrCase] = 0;
    v->agr[zq::kAgrNumber] = 0;
    v->agr[zq::kAgrPerson] = 3;
    // Its object follows as the act's genitive, without an article
    // (Entferne die Datei...: Удаление файла...).
    if (next->cls == 'T' && i + 2 < word_count && words[i + 2] != nullptr &&
        (words[i + 2]->cls == 'N' || words[i + 2]->cls == 'A'))
      SetClass(words[i + 1], kDeleted);
    RebuildSentence();
    return;
  }
  // Russian asks with the polite imperative whomever German says du to
  // (Выберите папку), for one action: the perfective.
  if (i == 2) SetTranslation(words[1], "пожалуйста,"_w1251);
  v->agr[zq::kAgrPerson] = 2;
  v->agr[zq::kAgrNumber] = 1;
  v->agr[zq::kAgrFlags] |= zq::kFlImperative;
  SetGb(v, zq::kAgrAspect, 1);
  // dich right after the command is the reflexive of du (Melde dich an:
  // Войдите, not Войдите тебя), which the reflexives read as sich.
  if (in_word* self = words[i + 1]; std::strcmp(self->text, "dich") == 0) {
    std::strcpy(self->text, "sich");
    sentence_words.Note(self);
    self->len = static_cast<short>(std::strlen(self->text));
  }
  // A second command joined by und or oder is said to the same du (Wähle
  // eine Datei aus und klicke auf OK: и нажмите, not и щёлкну).
  for (int k = i + 1; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    const in_word* c = words[k];
    in_word* second = words[k + 1];
    if (c == nullptr || second == nullptr) break;
    if (std::strchr("*.:;!?", c->cls) != nullptr) break;
    if ((c->cls != 'C' && c->cls != '&') ||
        !(zq::AsciiEqualNoCase(c->text, "und") || zq::AsciiEqualNoCase(c->text, "oder")))
      continue;
    const std::size_t m = std::strlen(second->text);
    if (second->cls != 'V' || second->entry_cls != 'V' || second->lemma == nullptr || !LowerAnsi(second, 0) || m < 4 ||
        second->text[m - 1] != 'e' || second->agr[zq::kAgrTense] != 0)
      continue;
    // Not the weak past (und klickte), nor a verb with its own subject
    // (und klicke ich); sie after a command is its object (und speichere
    // sie).
    const std::string_view l(second->lemma);
    if (l.ends_with("en") && second->text[m - 2] == 't' &&
        SameFolded(second->text, std::string(l.substr(0, l.size() - 2)).c_str(), m - 2) && m == l.size())
      continue;
    bool subject = false;
    for (const char* p : {"ich", "du", "er", "wir", "ihr", "man"})
      subject = subject || (k + 2 < word_count && std::strcmp(words[k + 2]->text, p) == 0);
    if (subject) continue;
    second->agr[zq::kAgrPerson] = 2;
    second->agr[zq::kAgrNumber] = 1;
    second->agr[zq::kAgrFlags] |= zq::kFlImperative;
    SetGb(second, zq::kAgrAspect, 1);
    if (in_word* self = words[k + 2]; k + 2 < word_count && std::strcmp(self->text, "dich") == 0) {
      std::strcpy(self->text, "sich");
      sentence_words.Note(self);
      self->len = static_cast<short>(std::strlen(self->text));
    }
  }
}

void CDeRuParser::DeReadPlease() {
  if (!sentence_words.MayHold("bitte")) return;
  // Bitte before a command the dictionary holds with its Sie (Bitte
  // versuchen Sie es erneut) is set off by a comma, as before any other
  // command: Пожалуйста, попробуйте снова.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* bitte = words[i];
    const in_word* command = words[i + 1];
    if (bitte == nullptr || !zq::AsciiEqualNoCase(bitte->text, "bitte") || std::strchr(",*", words[i - 1]->cls) == nullptr ||
        command->mark != 'w' || std::strstr(command->text, " Sie") == nullptr || std::strchr("DV", command->cls) == nullptr)
      continue;
    SetTranslation(bitte, "пожалуйста,"_w1251);
  }
}

void CDeRuParser::DeReadStepAdverbs() {
  if (!sentence_words.MayHold("anschließend"_w1252)) return;
  // anschließend opening an instruction's step is then (Anschließend
  // geben Sie das Passwort ein: Затем введите пароль), not the adjective
  // последующий its entry gives first.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || !zq::AsciiEqualNoCase(w->text, "anschließend"_w1252)) continue;
    const in_word* next = words[i + 1];
    if (next->cls == 'N' || (next->cls == 'A' && Capitalised(next) == false && DeWordAt(i + 2) != nullptr &&
                             words[i + 2]->cls == 'N'))
      continue;
    SetTranslation(w, "затем"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    w->state = zq::kStateFixed;
  }
}

void CDeRuParser::DeShareZuObject() {
  if (!sentence_words.MayHold("um")) return;
  // um die Datei zu öffnen oder zu löschen: the later infinitives share the
  // first one's object, which Russian says once after the last of them
  // (чтобы открыть или удалить файл). Read before sich goes, since a
  // reflexive (und sich abzumelden) takes no object.
  const auto zuInfinitive = [this](int at) {
    if (at < 2 || words[at] == nullptr || words[at - 1] == nullptr) return false;
    const in_word* v = words[at];
    const std::size_t n = std::strlen(v->text);
    return std::strcmp(words[at - 1]->text, "zu") == 0 && v->cls == 'V' && n >= 3 && v->text[n - 1] == 'n';
  };
  const auto joiner = [this](int at) {
    return words[at] != nullptr && words[at]->kind == zq::kWordKind &&
           (std::strcmp(words[at]->text, "und") == 0 || std::strcmp(words[at]->text, "oder") == 0);
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    if (words[i] == nullptr || words[i]->kind != zq::kWordKind || !zq::AsciiEqualNoCase(words[i]->text, "um")) continue;
    int j = i + 1;
    while (j < word_count && j < kParserArraySize && words[j] != nullptr && !joiner(j) &&
           std::strchr(",*", words[j]->cls) == nullptr)
      ++j;
    // The first part: its object, then zu and the infinitive.
    const int object = j - 2 - (i + 1);
    if (object < 1 || !joiner(j) || !zuInfinitive(j - 1)) continue;
    int close = j;
    while (close + 2 < word_count && close + 2 < kParserArraySize && joiner(close) && zuInfinitive(close + 2)) close += 3;
    if (close == j || words[close] == nullptr || std::strchr(",*", words[close]->cls) == nullptr) continue;
    // The object goes in front of the last zu, where the reading of um
    // ... zu takes it for that part's.
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(close - 2), static_cast<short>(i + 1),
                               static_cast<short>(object));
    RebuildSentence();
    i = close;
  }
}

void CDeRuParser::DeReadReflexives() {
  if (!sentence_words.MayHold("sich")) return;
  // The sich of a reflexive verb is no object in Russian: the verb's
  // translation says it (sich abmelden: выйти, sich befinden: находиться).
  // It stays as себя after a preposition (an sich, für sich), with the few
  // verbs that keep it in Russian (sich fühlen: чувствовать себя), and
  // with lassen, whose rule reads it.
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || std::strcmp(w->text, "sich") != 0) continue;
    if (words[i - 1] != nullptr && words[i - 1]->cls == 'P') continue;
    int start = i, end = i + 1;
    while (start > 1 && words[start - 1] != nullptr && std::strchr(",*", words[start - 1]->cls) == nullptr) --start;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           std::strchr(",*", words[end]->cls) == nullptr)
      ++end;
    bool keep = false;
    for (int k = start; k < end && !keep; ++k) {
      const char* t = words[k]->text;
      for (const char* stem : {"fühl"_w1252, "lass"_w1252, "läss"_w1252, "ließ"_w1252})
        keep = keep || zq::AsciiEqualNoCase(t, stem, std::strlen(stem));
    }
    if (keep) continue;
    SetClass(w, kDeleted);
    changed = true;
    // sich befinden is to be somewhere: находиться, not быть.
    for (int k = start; k < end; ++k)
      if (words[k]->cls == 'V' && words[k]->lemma != nullptr && strcasecmp(words[k]->lemma, "befinden") == 0)
        SetTranslation(words[k], "находиться"_w1251);
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadZuInfinitives() {
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    if (words[i] == nullptr || words[i]->cls != ',') continue;
    // The clause after the comma: up to the next comma or the sentence's
    // end, with "zu" and its infinitive closing it and no verb or
    // conjunction before them.
    int end = i + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr && words[end]->cls != ',' &&
           words[end]->cls != '*')
      ++end;
    const int inf = end - 1, zu = end - 2;
    if (zu <= i || words[zu] == nullptr || words[inf] == nullptr || std::strcmp(words[zu]->text, "zu") != 0) continue;
    bool other = false;
    for (int k = i + 1; k < zu; ++k) other = other || std::strchr("VXYUC", words[k]->cls) != nullptr;
    in_word* v = words[inf];
    const std::size_t n = std::strlen(v->text);
    if (other || v->cls != 'V' || n < 3 || v->text[n - 1] != 'n') continue;
    SetClass(words[zu], kDeleted);
    v->agr[zq::kAgrPerson] = 0;
    v->agr[zq::kAgrNumber] = 0;
    v->agr[zq::kAgrTense] = 0;
    // An infinitive: no noun before it becomes its subject (keine
    // Berechtigung, die Datei zu lesen: нет разрешения читать файл).
    v->mark = 1;
    // Russian sets no comma before the infinitive, nor keeps the "es"
    // that stood for it (erlaubt es, Dateien zu kopieren: позволяет
    // копировать файлы).
    SetClass(words[i], kDeleted);
    if (std::strcmp(words[i - 1]->text, "es") == 0) SetClass(words[i - 1], kDeleted);
    if (inf > i + 1)
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(inf), 1);
    RebuildSentence();
  }
}

void CDeRuParser::DeReadPurpose() {
  if (!sentence_words.MayHold("um")) return;
  // A zu-infinitive at `at`: "zu" just before an infinitive.
  const auto zuInfinitive = [this](int at) {
    if (at < 2 || words[at] == nullptr || words[at - 1] == nullptr) return false;
    const in_word* v = words[at];
    const std::size_t n = std::strlen(v->text);
    return (std::strcmp(words[at - 1]->text, "zu") == 0 && v->cls == 'V' && n >= 3 && v->text[n - 1] == 'n') ||
           FusedZuInfinitive(v);
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* um = words[i];
    if (um == nullptr || um->kind != zq::kWordKind || !zq::AsciiEqualNoCase(um->text, "um")) continue;
    // The clause of um: up to the next comma or the sentence's end.
    int end = i + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr && words[end]->cls != ',' &&
           words[end]->cls != '*')
      ++end;
    int verb = end - 1;
    // zu können after the infinitive says no more than the purpose does
    // (um die Prüfung benutzen zu können: чтобы использовать проверку):
    // the infinitive takes the zu.
    if (verb - 3 > i && zq::AsciiEqualNoCase(words[verb]->text, "können"_w1252) &&
        std::strcmp(words[verb - 1]->text, "zu") == 0 && words[verb - 2]->cls == 'V' && LowerAnsi(words[verb - 2], 0) &&
        words[verb - 2]->agr[zq::kAgrTense] == 0) {
      SetClass(words[verb], kDeleted);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(verb - 2), static_cast<short>(verb - 1), 1);
      RebuildSentence();
      --end;
      verb = end - 1;
    }
    if (verb - 1 <= i || !zuInfinitive(verb)) continue;
    // "um die Datei zu speichern und sich abzumelden": each infinitive
    // joined by und or oder opens its own part (сохранить файл и выйти),
    // as long as every part before the last closes with its zu-infinitive.
    int starts[8] = {i + 1};
    int parts = 1;
    for (int j = i + 3; j < verb && parts < 8; ++j) {
      const in_word* w = words[j];
      if (w == nullptr || w->kind != zq::kWordKind ||
          !(std::strcmp(w->text, "und") == 0 || std::strcmp(w->text, "oder") == 0))
        continue;
      if (!zuInfinitive(j - 1)) {
        parts = 1;
        break;
      }
      starts[parts++] = j + 1;
    }
    SetTranslation(um, "чтобы"_w1251);
    SetClass(um, 'C');
    for (int k = parts - 1; k >= 0; --k) {
      const int last = k + 1 < parts ? starts[k + 1] - 2 : verb;
      in_word* v = words[last];
      if (!FusedZuInfinitive(v)) SetClass(words[last - 1], kDeleted);
      v->agr[zq::kAgrPerson] = 0;
      v->agr[zq::kAgrNumber] = 0;
      v->agr[zq::kAgrTense] = 0;
      v->mark = 1;  // an infinitive: no subject makes it finite
      SetGb(v, zq::kAgrAspect, 1);
      if (last > starts[k])
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(starts[k]), static_cast<short>(last), 1);
    }
    RebuildSentence();
    i = end;
  }
}

// rückgängig machen is one act, отменить; a finite machen leaves
// rückgängig at the clause's end (Machen Sie die Änderung rückgängig:
// Отмените изменение, was Сделайте изменение обратное).
void CDeRuParser::DeReadSeparatedUndo() {
  bool changed = false;
  for (int m = 1; m + 2 < word_count && m + 2 < kParserArraySize; ++m) {
    in_word* machen = words[m];
    // The lookup may take a lowercase macht inside the sentence for the
    // noun Macht, which German would capitalise.
    const bool noun = machen != nullptr && machen->cls == 'N' && m > 1 && std::strcmp(machen->text, "macht") == 0;
    if (machen == nullptr || (machen->cls != 'V' && !noun) || machen->tran == nullptr ||
        !(strncasecmp(machen->text, "mach", 4) == 0 && std::strlen(machen->text) <= 6))
      continue;
    int k = m + 1;
    while (k < word_count && k < kParserArraySize && words[k] != nullptr && std::strchr("*,;:C", words[k]->cls) == nullptr &&
           !zq::AsciiEqualNoCase(words[k]->text, "rückgängig"_w1252))
      ++k;
    if (k >= word_count || k >= kParserArraySize || words[k] == nullptr ||
        !zq::AsciiEqualNoCase(words[k]->text, "rückgängig"_w1252))
      continue;
    const in_word* next = DeWordAt(k + 1);
    if (next != nullptr && std::strchr("*,;:C", next->cls) == nullptr) continue;
    SetTranslation(machen, "отменить"_w1251);
    if (noun) {
      SetClass(machen, 'V');
      SetEntry(machen, 'V');
      std::memset(machen->agr, 0, sizeof machen->agr);
      machen->agr[zq::kAgrPerson] = 3;
      machen->state = zq::kStateFixed;
    }
    SetClass(words[k], kDeleted);
    changed = true;
    m = k;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadLabelInfinitive() {
  if (sentence_mark == '?' || word_count < 3 || word_count > kParserArraySize) return;
  // A note in brackets may close the label (Symboltyp definieren
  // ('standard' oder 'symbolic')).
  int last = word_count - 2;
  if (words[last] != nullptr && (words[last]->cls == ')' || words[last]->cls == '}')) {
    int k = last;
    while (k > 1 && words[k] != nullptr && words[k]->cls != '(' && words[k]->cls != '{') --k;
    last = k - 1;
  }
  const auto infinitive = [&](const in_word* v) {
    if (v == nullptr || v->cls != 'V' || v->entry_cls != 'V' || v->agr[zq::kAgrPerson] != 0 ||
        v->agr[zq::kAgrTense] != 0 || v->agr[zq::kAgrPassive] != 0 || !LowerAnsi(v, 0))
      return false;
    const std::size_t n = std::strlen(v->text);
    return n >= 4 && v->text[n - 1] == 'n';
  };
  if (last < 1 || !infinitive(words[last])) return;
  // A second act joined by und or oder (vermindern oder beseitigen).
  int first = last;
  if (last > 2 && words[last - 1] != nullptr && words[last - 1]->cls == 'C' &&
      (zq::AsciiEqualNoCase(words[last - 1]->text, "und") || zq::AsciiEqualNoCase(words[last - 1]->text, "oder")) &&
      infinitive(words[last - 2]))
    first = last - 2;
  // A label names the one act its button does (Datenreihe füllen:
  // Заполнить ряд), whatever aspect the entry lists first; a clause with
  // a finite verb, a modal or zu of its own says something else, and a
  // denied act (Nicht sortieren, Keine Dateien anzeigen) keeps the
  // imperfective.
  bool denied = false;
  for (int i = 1; i < first; ++i) {
    const in_word* w = words[i];
    if (w == nullptr) continue;
    if (w->cls == 'X' || w->cls == 'Y' || (w->cls == 'V' && w->agr[zq::kAgrPerson] != 0) ||
        zq::AsciiEqualNoCase(w->text, "zu") || w->cls == ',')
      return;
    // An act done always or never is a habit, which Russian says in the
    // imperfective as well (Immer speichern: Всегда сохранять).
    denied = denied || zq::AsciiEqualNoCase(w->text, "nicht") || zq::AsciiEqualNoCase(w->text, "nie") ||
             zq::AsciiEqualNoCase(w->text, "niemals") || zq::AsciiEqualNoCase(w->text, "immer") ||
             strncasecmp(w->text, "kein", 4) == 0;
  }
  // Russian denies an act in the imperfective, whatever aspect the entry
  // gives first (Nicht speichern: Не сохранять, was Не сохранить).
  if (denied) {
    Set(words[last], zq::src::kNotPerfective);
    // Russian denies the act with никогда as well: Никогда не спрашивать.
    // (Where it opens the label, which the verb follows.)
    if (in_word* w = words[1]; w != nullptr && w->cls == 'D' &&
                               (zq::AsciiEqualNoCase(w->text, "nie") || zq::AsciiEqualNoCase(w->text, "niemals")) &&
                               !zq::AsciiEqualNoCase(words[2]->text, "wieder") && !zq::AsciiEqualNoCase(words[2]->text, "mehr"))
      SetTranslation(w, "никогда не"_w1251);
    return;
  }
  SetGb(words[last], zq::kAgrAspect, 1);
  if (first != last) SetGb(words[first], zq::kAgrAspect, 1);
}

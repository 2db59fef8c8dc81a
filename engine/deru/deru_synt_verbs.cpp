// The German analysis's passes on verb forms: the weak past, the present in
// second place, the participles and presents in -iert, participles read
// as infinitives, the future with werden, what happened (ist aufgetreten)
// and what failed, and the acts still running.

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

void CDeRuParser::DeReadWeakPast() {
  // sendete, öffneten: a weak verb's past, its stem with -te or -ete, which
  // the ending road leaves without tense or person (Der Server sendete eine
  // Antwort: Сервер отправил ответ, not отправит).
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (v == nullptr || v->cls != 'V' || v->entry_cls != 'V' || v->lemma == nullptr || !LowerAnsi(v, 0) ||
        v->agr[zq::kAgrTense] != 0)
      continue;
    // An entry may hold the past form itself (sendete): -ete is no
    // present's ending (an infinitive in -eten, betreten, is no past).
    const std::size_t len = std::strlen(v->text);
    if (len > 5 && std::strcmp(v->text + len - 3, "ete") == 0 && SameFolded(v->text, v->lemma)) {
      v->agr[zq::kAgrTense] = 1;
      v->agr[zq::kAgrPerson] = 3;
      v->agr[zq::kAgrNumber] = 0;
      continue;
    }
    std::string_view stem(v->lemma);
    if (stem.ends_with("en"))
      stem.remove_suffix(2);
    else if (stem.ends_with("n"))
      stem.remove_suffix(1);
    else
      continue;
    if (stem.size() < 3) continue;
    const std::size_t n = std::strlen(v->text);
    int plural = -1;
    for (const char* tail : {"te", "ete", "ten", "eten"}) {
      const std::size_t t = std::strlen(tail);
      if (n != stem.size() + t || std::strcmp(v->text + stem.size(), tail) != 0) continue;
      std::string form(stem);
      if (!SameFolded(v->text, form.c_str(), stem.size())) continue;
      plural = tail[t - 1] == 'n' ? 1 : 0;
    }
    if (plural < 0) continue;
    v->agr[zq::kAgrTense] = 1;
    v->agr[zq::kAgrPerson] = 3;
    v->agr[zq::kAgrNumber] = static_cast<unsigned char>(plural);
  }
}

void CDeRuParser::DeReadSecondPlacePresent() {
  // besteht, versteht: the stem with -t is the present's third person as
  // well as a weak verb's participle without ge-. Right after the subject
  // that opens a statement, with more to come and no auxiliary to make a
  // participle of it, it is the clause's verb (Die Datei besteht aus zwei
  // Teilen: Файл состоит из двух частей, not Файл прошедший ...); a label
  // that ends in it stays a participle (Die Datei gespeichert).
  if (sentence_mark == '?') return;
  const auto bound = [](const in_word* w) { return std::strchr("*,;:", w->cls) != nullptr; };
  int i = 1;
  while (i < word_count && i < kParserArraySize && words[i] != nullptr && std::strchr("TA", words[i]->cls) != nullptr) ++i;
  if (i + 1 >= word_count || i + 2 >= kParserArraySize || words[i] == nullptr) return;
  // A personal pronoun makes no label with a participle (Es funktioniert
  // nicht: Оно не работает; Er funktioniert: Он работает).
  bool pronoun = false;
  for (const char* p : {"er", "es", "sie"}) pronoun = pronoun || (i == 1 && zq::AsciiEqualNoCase(words[i]->text, p));
  if (words[i]->cls != 'N' && !(pronoun && words[i]->cls == 'R')) return;
  const in_word* subject = words[i];
  in_word* v = words[i + 1];
  if (v == nullptr || v->cls != 'E' || v->entry_cls != 'E' || v->lemma == nullptr || !LowerAnsi(v, 0) ||
      (bound(words[i + 2]) && !pronoun))
    return;
  std::string_view stem(v->lemma);
  if (!stem.ends_with("en") || stem.size() < 5) return;
  stem.remove_suffix(2);
  const std::size_t n = std::strlen(v->text);
  if (n != stem.size() + 1 || v->text[n - 1] != 't' || !SameFolded(v->text, v->lemma, stem.size())) return;
  for (int k = i + 2; k < word_count && k < kParserArraySize && !bound(words[k]); ++k)
    if (std::strchr("XVE", words[k]->cls) != nullptr) return;
  SetClass(v, 'V');
  SetEntry(v, 'V');
  v->agr[zq::kAgrTense] = 0;
  v->agr[zq::kAgrPerson] = 3;
  v->agr[zq::kAgrNumber] = subject->agr[zq::kAgrNumber] == 1 && !pronoun ? 1 : 0;
  v->agr[zq::kAgrPassive] = 0;
  v->agr[zq::kAgrShort] = 0;
}

void CDeRuParser::DeReadIertParticiples() {
  // A verb in -ieren makes its participle without ge-, as its present's
  // third person (konfiguriert); an entry that holds only the verb leaves
  // the present. A clause has one finite verb: next to a form of sein or
  // werden, closing the clause before it (da kein Proxy konfiguriert
  // ist) or after it (Der Drucker ist nicht konfiguriert), it is the
  // participle: a state or a passive (не настроен, not не настраивает).
  const auto auxiliary = [](const in_word* w) {
    for (const char* f : {"ist", "sind", "war", "waren", "sein", "wird", "werden", "wurde", "wurden", "worden"})
      if (std::strcmp(w->text, f) == 0) return true;
    return false;
  };
  const auto bound = [](const in_word* w) { return std::strchr("*,;:", w->cls) != nullptr; };
  // So is the participle of a strong verb with an inseparable prefix,
  // which is its infinitive (Der Name ist bereits vergeben: уже занят, was
  // уже распределять; erhalten, vergessen, verlassen).
  const auto sameAsInfinitive = [](const in_word* w, std::size_t n) {
    if (n < 7 || std::strcmp(w->text + n - 2, "en") != 0 || w->agr[zq::kAgrPerson] != 0) return false;
    for (const char* prefix : {"ver", "er", "be", "ent", "zer", "über"_w1252, "unter", "hinter"})
      if (std::strncmp(w->text, prefix, std::strlen(prefix)) == 0) return true;
    return false;
  };
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    const std::size_t n = std::strlen(w->text);
    const bool iert = n >= 6 && std::strcmp(w->text + n - 4, "iert") == 0;
    if (w->cls != 'V' || w->entry_cls != 'V' || (!iert && !sameAsInfinitive(w, n)) || !LowerAnsi(w, 0) ||
        w->tran == nullptr || IsZu(words[i - 1]))
      continue;
    // werden before a form in -en makes the future of the infinitive (wird
    // alle Dateien entfernen): only sein tells the participle there.
    const auto tells = [&](const in_word* a) {
      if (!auxiliary(a)) return false;
      if (iert) return true;
      for (const char* f : {"ist", "sind", "war", "waren", "sein"})
        if (std::strcmp(a->text, f) == 0) return true;
      return false;
    };
    bool participle = tells(words[i + 1]) && i + 2 < word_count && bound(words[i + 2]);
    if (!participle && bound(words[i + 1])) {
      for (int k = i - 1; k > 0 && !bound(words[k]); --k)
        if (words[k]->kind == zq::kWordKind && tells(words[k]) && words[k]->cls == 'X') participle = true;
    }
    if (!participle) continue;
    // bereits or schon between them says how far things are, before the
    // Russian participle (ist bereits vergeben: уже занят).
    if (i >= 3 && words[i - 1]->cls == 'D' && tells(words[i - 2]) &&
        (zq::AsciiEqualNoCase(words[i - 1]->text, "bereits") || zq::AsciiEqualNoCase(words[i - 1]->text, "schon"))) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i - 2), static_cast<short>(i - 1), 1);
      RebuildSentence();
    }
    SetClass(w, 'E');
    SetEntry(w, 'E');
    w->agr[zq::kAgrPerson] = 0;
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrTense] = 1;
    w->agr[zq::kAgrAspect] = 1;
    w->agr[zq::kAgrPassive] = 1;
    w->agr[zq::kAgrShort] = 1;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadIertPresent() {
  // A verb in -ieren says its present in -iert too, which is no participle
  // after a noun with its article when no auxiliary is in the clause: a
  // message leaves the article out (Die Datei existiert bereits: Файл уже
  // существует; Das Programm funktioniert nicht).
  // Without the article the verb must have an adverb or nicht after it:
  // "Datei kopiert" is the participle of a label (Файл скопирован), "Datei
  // existiert bereits" the present.
  if (sentence_mark == '?' || word_count < 4 || words[1] == nullptr) return;
  const bool article = words[1]->cls == 'T';
  int k = article ? 2 : 1;
  while (k < word_count && k < kParserArraySize && words[k] != nullptr && words[k]->cls == 'A') ++k;
  const in_word* noun = DeWordAt(k);
  in_word* verb = DeWordAt(k + 1);
  if (noun == nullptr || verb == nullptr || noun->cls != 'N' || verb->entry_cls != 'E' || verb->cls != 'E') return;
  const std::string_view form(verb->text);
  if (!form.ends_with("iert") || form.starts_with("ge")) return;
  // Only adverbs and nicht up to the sentence's end.
  for (int j = k + 2; j < word_count && j < kParserArraySize && words[j] != nullptr; ++j)
    if (std::strchr("DK*.!", words[j]->cls) == nullptr) return;
  if (!article && (k + 2 >= word_count || std::strchr("DK", words[k + 2]->cls) == nullptr)) return;
  SetClass(verb, 'V');
  verb->agr[zq::kAgrPerson] = 3;
  verb->agr[zq::kAgrNumber] = noun->agr[zq::kAgrNumber] == 1 ? 1 : 0;
  verb->agr[zq::kAgrTense] = 0;
  // Russian puts such an adverb before its verb (уже существует).
  if (const in_word* adverb = DeWordAt(k + 2); adverb != nullptr && adverb->cls == 'D')
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(k + 2), 1);
  RebuildSentence();
}

void CDeRuParser::DeReadParticiplesAsInfinitives() {
  // The participle of a strong verb with an inseparable prefix has the
  // infinitive's form (übertragen, erhalten, widerrufen, vergessen), which
  // the lookup reads. After the past of werden no infinitive can close the
  // clause: it is the passive (Die Datei wurde übertragen: Файл передан,
  // not был передать). Nor after a finite haben, when no modal in the
  // clause makes haben an infinitive and no zu stands before the word
  // (hat ... zu erhalten): it is the perfect, whichever order a question
  // gives (Er hat die Datei erhalten: Он получил файл; Haben Sie Ihr
  // Passwort vergessen?: Вы забыли пароль?).
  const in_word* auxiliary = nullptr;
  bool modal = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (v == nullptr) break;
    if (std::strchr(",*:;C", v->cls) != nullptr) {
      auxiliary = nullptr;
      modal = false;
      continue;
    }
    if (v->cls == 'Y') {
      modal = true;
      auxiliary = nullptr;
      continue;
    }
    if (v->cls == 'X') {
      const bool perfect = !modal && zq::InList(v, zq::DeList::haben_present) && !IsZu(words[i - 1]);
      auxiliary = zq::InList(v, zq::DeList::werden_past) || perfect ? v : nullptr;
      continue;
    }
    if (auxiliary == nullptr || v->cls != 'V' || v->entry_cls != 'V' || !LowerAnsi(v, 0) ||
        v->agr[zq::kAgrPerson] != 0 || v->agr[zq::kAgrTense] != 0 || std::strchr(",*:;C", words[i + 1]->cls) == nullptr ||
        IsZu(words[i - 1]))
      continue;
    const std::string_view text(v->text);
    bool prefixed = false;
    for (const char* prefix : {"be", "emp", "ent", "er", "ge", "miss", "ver", "zer", "über"_w1252, "unter", "wider", "hinter"})
      prefixed = prefixed || (text.starts_with(prefix) && text.size() > std::strlen(prefix) + 4);
    if (!prefixed || !text.ends_with("en")) continue;
    // The perfect's participle is the act done, as a participle entry
    // gives it; the passive's, the state, short.
    const bool passive = zq::InList(auxiliary, zq::DeList::werden_past);
    SetClass(v, 'E');
    SetEntry(v, 'E');
    v->agr[zq::kAgrTense] = 1;
    v->agr[zq::kAgrAspect] = 1;
    v->agr[zq::kAgrPassive] = passive ? 1 : 0;
    v->agr[zq::kAgrShort] = passive ? 1 : 0;
    auxiliary = nullptr;
  }
}

void CDeRuParser::DeReadFuture() {
  // werden with an infinitive closing the clause is the future (Das
  // Programm wird die Datei löschen): Russian says it with the perfective's
  // own form in the verb's place (Программа удалит файл), which the
  // relations make agree with the subject.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* werden = words[i];
    if (werden == nullptr || werden->cls != 'X') continue;
    bool form = false, plural = false;
    for (const char* f : {"wird", "werden", "werde", "wirst", "werdet"})
      if (std::strcmp(werden->text, f) == 0 || (std::strcmp(werden->text + 1, f + 1) == 0 && werden->text[0] == 'W')) {
        form = true;
        plural = std::strcmp(f, "werden") == 0;
      }
    if (!form) continue;
    int end = i + 1;
    while (end < word_count && end < kParserArraySize && std::strchr(",*:;(C", words[end]->cls) == nullptr) ++end;
    const int last = end - 1;
    in_word* v = words[last];
    // The future of the passive (Die Datei wird gelöscht werden): the
    // state it will be in, будет and the short participle (Файл будет
    // удалён), which ist and the participle make.
    if (last - 1 > i && std::strcmp(v->text, "werden") == 0 && words[last - 1]->entry_cls == 'E' &&
        LowerAnsi(words[last - 1], 0)) {
      bool plainPassive = true;
      for (int k = i + 1; k < last - 1; ++k) plainPassive = plainPassive && std::strchr("NTAPDKRM", words[k]->cls) != nullptr;
      if (plainPassive) {
        SetClass(v, kDeleted);
        const bool many = std::strcmp(werden->text, "werden") == 0 || std::strcmp(werden->text, "Werden") == 0;
        in_word* will = enque_word(nullptr, 'D', many ? "будут"_w1251 : "будет"_w1251);
        if (will != nullptr) {
          will->state = zq::kStateFixed;
          SetTranslation(will, many ? "будут"_w1251 : "будет"_w1251);
          std::strcpy(werden->text, many ? "sind" : "ist");
          sentence_words.Note(werden);
          werden->len = static_cast<short>(std::strlen(werden->text));
          RebuildSentence();
          word_count = InsertWordBefore(queue, words, cls_string, will, static_cast<short>(i));
          RebuildSentence();
          i = last;
          continue;
        }
      }
    }
    const std::size_t n = std::strlen(v->text);
    if (last <= i || v->cls != 'V' || v->entry_cls != 'V' || v->agr[zq::kAgrPerson] != 0 || n < 3 ||
        v->text[n - 1] != 'n' || !LowerAnsi(v, 0))
      continue;
    bool plain = true;
    for (int k = i + 1; k < last; ++k) plain = plain && std::strchr("NTAPDKRM", words[k]->cls) != nullptr;
    if (!plain) continue;
    SetClass(werden, kDeleted);
    v->agr[zq::kAgrPerson] = werden->agr[zq::kAgrPerson] != 0 ? werden->agr[zq::kAgrPerson] : 3;
    v->agr[zq::kAgrNumber] = werden->agr[zq::kAgrPerson] != 0 ? werden->agr[zq::kAgrNumber] : (plural ? 1 : 0);
    v->agr[zq::kAgrTense] = 2;
    RebuildSentence();
    if (last - 1 > i) word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(last - 1), 1);
    RebuildSentence();
    i = last;
  }
}

void CDeRuParser::DeReadOccurred() {
  if (!sentence_words.MayHold("aufgetreten") && !sentence_words.MayHold("auftreten") && !sentence_words.MayHold("treten")) return;
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->tran == nullptr || !zq::AsciiEqualNoCase(w->text, "aufgetreten")) continue;
    SetTranslation(w, "произойти;возникнуть"_w1251);
    changed = true;
  }
  // A finite auftreten of an error (Ein Fehler tritt auf, Wenn ein Fehler
  // auftritt): происходит, not выступает; an actor's stays as it is.
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'V' || w->lemma == nullptr || w->agr[zq::kAgrPerson] == 0 ||
        !(strcasecmp(w->lemma, "auftreten") == 0 ||
          (strcasecmp(w->lemma, "treten") == 0 && strcasecmp(w->prefix, "auf") == 0)))
      continue;
    const in_word* subject = words[i - 1];
    if (subject->cls != 'N' || subject->tran == nullptr) continue;
    bool trouble = false;
    for (const char* t : {"ошибка"_w1251, "проблема"_w1251, "сбой"_w1251, "исключение"_w1251, "конфликт"_w1251})
      trouble = trouble || std::strncmp(subject->tran, t, std::strlen(t)) == 0;
    if (!trouble) continue;
    SetTranslation(w, "произойти;возникнуть"_w1251);
  }
  if (!changed) return;
  // "Es ist ein Fehler aufgetreten": es only holds the subject's place.
  in_word* es = DeWordAt(1);
  if (es != nullptr && es->cls == 'R' && std::strcmp(es->text, "Es") == 0) SetClass(es, kDeleted);
  // The subject after the copula (Es ist ein Fehler ..., Beim Speichern ist
  // ein Fehler ...) goes in front of it, as Russian has it.
  for (int c = 2; c + 1 < word_count && c + 1 < kParserArraySize; ++c) {
    const in_word* copula = words[c];
    if (copula == nullptr || (std::strcmp(copula->text, "ist") != 0 && std::strcmp(copula->text, "sind") != 0)) continue;
    // A noun just before the copula is its subject, unless it ends the
    // prepositional phrase the clause opens with (Beim Öffnen der Datei ist
    // ...).
    if (words[c - 1]->cls == 'N' && words[c - 1] != es && words[1]->cls != 'P') break;
    int k = c + 1;
    if (DeWordAt(k) != nullptr && words[k]->cls == 'T') ++k;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A')) ++k;
    // Fehler, Programme: "sind" says the subject is plural where its form
    // leaves the number open (Es sind Fehler aufgetreten: произошли ошибки).
    if (DeWordAt(k) != nullptr && words[k]->cls == 'N' && std::strcmp(copula->text, "sind") == 0)
      words[k]->agr[zq::kAgrNumber] = 1;
    if (DeWordAt(k) != nullptr && words[k]->cls == 'N')
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(c), static_cast<short>(c + 1),
                                 static_cast<short>(k - c));
    break;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadFailedAct() {
  if (!sentence_words.MayHold("fehlgeschlagen")) return;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* failed = words[i];
    const in_word* after = DeWordAt(i + 1);
    if (failed == nullptr || !zq::AsciiEqualNoCase(failed->text, "fehlgeschlagen") || after == nullptr ||
        std::strchr(",*", after->cls) == nullptr)
      continue;
    int j = i - 1;
    in_word* copula = nullptr;
    for (const char* f : {"ist", "war"})
      if (std::strcmp(words[j]->text, f) == 0) copula = words[j];
    if (copula != nullptr) --j;
    int start = j;
    while (start > 1 && std::strchr(",*:;(", words[start - 1]->cls) == nullptr) --start;
    int p = start;
    in_word* article = nullptr;
    if (words[p]->cls == 'T' && zq::AsciiEqualNoCase(words[p]->text, "das")) article = words[p++];
    in_word* act = words[p];
    // The act a capitalised infinitive names, which the lookup left a verb
    // (das Speichern), and what it is done to after it: a genitive group or
    // a phrase of von.
    // One the lookup read as a noun at a label's start is the same act.
    if (p > j || (act->cls != 'V' && !(act->cls == 'N' && act->entry_cls == 'V')) || !Capitalised(act) ||
        act->lemma == nullptr || !SameFolded(act->text, act->lemma))
      continue;
    bool plain = true;
    for (int k = p + 1; k <= j; ++k) plain = plain && std::strchr("TANPD", words[k]->cls) != nullptr;
    if (!plain) continue;
    SetTranslation(failed, "не удалось"_w1251);
    SetClass(failed, 'D');
    SetEntry(failed, 'D');
    std::memset(failed->agr, 0, sizeof failed->agr);
    failed->state = zq::kStateFixed;
    if (copula != nullptr) SetClass(copula, kDeleted);
    if (article != nullptr) SetClass(article, kDeleted);
    // The genitive article of the object goes with the noun's case: the
    // verb gives it its own.
    if (p + 1 <= j && words[p + 1]->cls == 'T') {
      // des and eines are singular alone (des Pakets: пакет, not пакеты).
      if (zq::AsciiEqualNoCase(words[p + 1]->text, "des") || zq::AsciiEqualNoCase(words[p + 1]->text, "eines"))
        for (int k = p + 2; k <= j; ++k)
          if (words[k]->cls == 'N') {
            words[k]->agr[zq::kAgrNumber] = 0;
            break;
          }
      SetClass(words[p + 1], kDeleted);
    }
    if (act->cls != 'V') SetClass(act, 'V');
    act->agr[zq::kAgrPerson] = 0;
    act->agr[zq::kAgrNumber] = 0;
    act->agr[zq::kAgrTense] = 0;
    act->mark = 1;
    SetGb(act, zq::kAgrAspect, 1);
    RebuildSentence();
    // Не удалось сохранить файл: what failed first.
    for (int k = start; k < word_count && k < kParserArraySize; ++k)
      if (words[k] == failed) {
        if (k > start) word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(start), static_cast<short>(k), 1);
        break;
      }
    RebuildSentence();
    i = start + 1;
  }
}

void CDeRuParser::DeReadRunningActs() {
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (v == nullptr || v->cls != 'V' || v->entry_cls != 'V' || v->lemma == nullptr || v->agr[zq::kAgrPerson] != 3 ||
        !zq::AsciiEqualNoCase(v->lemma, "laufen"))
      continue;
    // The subject: the noun before the verb, its article and adjectives
    // aside, or the one after it when the clause puts the verb first.
    const in_word* subject = nullptr;
    int k = i - 1;
    while (k >= 1 && words[k] != nullptr && std::strchr("AD", words[k]->cls) != nullptr) --k;
    if (k >= 1 && words[k] != nullptr && words[k]->cls == 'N') subject = words[k];
    if (subject == nullptr) {
      k = i + 1;
      while (k < word_count && k < kParserArraySize && words[k] != nullptr && std::strchr("TAD", words[k]->cls) != nullptr)
        ++k;
      if (k < word_count && k < kParserArraySize && words[k] != nullptr && words[k]->cls == 'N') subject = words[k];
    }
    // An act runs as it is carried out (Der Vorgang läuft: Операция
    // выполняется, Die Installation läuft bereits); a program or a server
    // keeps работает.
    if (subject == nullptr || subject->tran == nullptr ||
        !(DeActionNoun(subject->tran) || std::strncmp(subject->tran, "процесс"_w1251, std::strlen("процесс"_w1251)) == 0))
      continue;
    SetTranslation(v, "выполняться"_w1251);
  }
}

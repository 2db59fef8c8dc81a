// Russian to German transfer: the set phrasings of program messages and
// labels. Произошла ошибка, Не удалось открыть файл, Файл нельзя открыть,
// Найден новый файл, Нет файлов: German messages say them with a subject
// and a modal passive, es and a participle, or kein and a noun; a label
// before a colon takes no article.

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

void CRuDeParser::TerseStatusMessage() {
  // A message of a thing and what was done to it says neither article nor
  // verb, as Datei nicht gefunden does not: Файл сохранён: Datei
  // gespeichert; Метка добавлена: Beschriftung hinzugefügt; Файл успешно
  // сохранён: Datei erfolgreich gespeichert. A written был keeps its time
  // (Datei wurde gespeichert), and a question or an exclamation is no status.
  if (sentence_mark != '.' && sentence_mark != kLabelMark) return;
  RebuildSentence();
  int k = 1;
  while (k < word_count && std::strchr("TtAO", cls_string[k]) != nullptr) ++k;
  if (k >= word_count || cls_string[k] != 'N') return;
  const int noun = k++;
  in_word* aux = nullptr;
  for (; k + 1 < word_count; ++k) {
    if (cls_string[k] == 'D' && LemmaIs(words[k], "успешно"_w1251)) continue;
    if ((cls_string[k] == 'X' || cls_string[k] == 'x') && words[k]->text[0] == '\0' && aux == nullptr) {
      aux = words[k];
      continue;
    }
    break;
  }
  // It may end at a comma, another message following it (Соединение
  // установлено, ожидание приглашения: Verbindung hergestellt, ...).
  // A conjunction after the comma joins a sentence, which keeps its verb
  // (Die Datei ist gelöscht, und ...).
  if (aux == nullptr || (k != word_count - 2 && (k + 2 >= word_count || cls_string[k + 1] != ',' ||
                                                  std::strchr("CJ;", cls_string[k + 2]) != nullptr)))
    return;
  const in_word* part = words[k];
  if (part->cls != 'E' || !GbSet(part, kAgrPassive) || part->entry_cls == 'A') return;
  for (int j = 1; j < noun; ++j)
    if (cls_string[j] == 'T' || cls_string[j] == 't') SetClass(words[j], zq::cls::kDeleted);
  SetClass(aux, zq::cls::kDeleted);
  RebuildSentence();
}

void CRuDeParser::NumberedNouns() {
  // A noun its number names takes no article: Рисунок 16.173: Abbildung
  // 16.173; Шаг 2: Schritt 2; рисунок A.6: Abbildung A.6.
  RebuildSentence();
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* t = words[k - 1];
    if ((t->cls != 'T' && t->cls != 't') || t->text[0] != '\0' || cls_string[k] != 'N' ||
        Gb(words[k], kAgrNumber) == 1)
      continue;
    const in_word* number = words[k + 1];
    const auto c = static_cast<unsigned char>(number->cls);
    bool digits = c == 'H' || c == 'h';
    if (c == zq::cls::kUnknownCapital)
      for (const char* p = number->text; *p != '\0' && !digits; ++p) digits = *p >= '0' && *p <= '9';
    // A number that counts the noun after it is no name (В файле 5 строк).
    if (!digits || (k + 2 < word_count && std::strchr("NAT", cls_string[k + 2]) != nullptr)) continue;
    SetClass(t, zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::ColonLabel() {
  const bool ellipsis = static_cast<unsigned char>(sentence_mark) == "…"_c1251;
  if (sentence_mark != ':' && !ellipsis) return;
  // A finite verb or a command makes the line a sentence that introduces
  // what follows (Wählen Sie die Datei aus:); an infinitive names an
  // action, as a menu item does, and so does a line that an ellipsis
  // closes (Neues Fragment hinzufügen…). A clause after a comma says its
  // own articles.
  for (int k = 1; k < word_count; ++k) {
    const in_word* w = words[k];
    if (w == nullptr) continue;
    if (w->cls == ',') return;
    if (w->cls == 'V' && (Gb(w, kAgrPerson) != 0 || GbHas(w, kAgrFlags, kFlImperative))) return;
    if (std::strchr("XxYUE", w->cls) != nullptr || static_cast<unsigned char>(w->cls) == kShortClass) return;
  }
  sentence_mark = kLabelMark;
}

void CRuDeParser::ErrorOccurred() {
  // Произошла ошибка (при ...): German messages say Ein Fehler ist
  // aufgetreten, the thing that happened in front as the subject.
  RebuildSentence();
  if (word_count < 4) return;
  auto happened = [](const in_word* w) {
    return w->cls == 'V' && Gb(w, kAgrTense) == 1 &&
           (LemmaIs(w, "произойти"_w1251) || LemmaIs(w, "возникнуть"_w1251) || LemmaIs(w, "случиться"_w1251));
  };
  in_word* v = words[1];
  if (!happened(v)) {
    // A phrase of when in front keeps the first place, sein the second,
    // aufgetreten the last: При сохранении произошла ошибка: Beim
    // Speichern ist ein Fehler aufgetreten.
    if (cls_string[1] != 'P') return;
    int p = 2;
    while (p < word_count && std::strchr(kClauseEnds, cls_string[p]) == nullptr && !happened(words[p]) &&
           std::strchr("VXxUY", cls_string[p]) == nullptr)
      ++p;
    if (p >= word_count || !happened(words[p])) return;
    v = words[p];
    int n = p + 1;
    while (n < word_count && std::strchr("TtA", cls_string[n]) != nullptr) ++n;
    if (n >= word_count || cls_string[n] != 'N' || Gb(words[n], kAgrNumber) != 0 ||
        (n + 1 < word_count && std::strchr(kClauseEnds, cls_string[n + 1]) == nullptr))
      return;
    in_word* noun = words[n];
    bool article = false;
    for (int k = p + 1; k <= n; ++k) {
      SetGb(words[k], kAgrCase, 0);
      if (cls_string[k] == 'T' || cls_string[k] == 't') {
        article = true;
        SetTranslation(words[k], "");
        Clear(words[k], ru::kDefinite);
        Set(words[k], ru::kIndefinite);
      }
    }
    RuInsert(n + 1, 'D', "aufgetreten");
    if (!article)
      if (in_word* t = RuInsert(p + 1, 'T', "")) Set(t, ru::kIndefinite);
    v->prefix_tran[0] = '\0';
    SetClass(v, 'X');
    SetTranslation(v, "sein");
    SetGb(v, kAgrPerson, 3);
    SetGb(v, kAgrNumber, 0);
    SetGb(v, kAgrTense, 0);
    Set(noun, sem::kSubject);
    RebuildSentence();
    return;
  }
  int n = 2;
  while (n < word_count && std::strchr("TtA", cls_string[n]) != nullptr) ++n;
  if (n >= word_count || cls_string[n] != 'N') return;
  in_word* noun = words[n];
  // A name after the noun is its own (ein Fehler Farstream).
  while (n + 1 < word_count && (static_cast<unsigned char>(cls_string[n + 1]) == zq::cls::kUnknownCapital ||
                                static_cast<unsigned char>(cls_string[n + 1]) == zq::cls::kIdentifier))
    ++n;
  int end = n + 1;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
  // The subject: nominative, a new thing (ein Fehler).
  bool article = false;
  for (int k = 2; k <= n; ++k) {
    SetGb(words[k], kAgrCase, 0);
    if (cls_string[k] == 'T' || cls_string[k] == 't') {
      article = true;
      SetTranslation(words[k], "");
      Clear(words[k], ru::kDefinite);
      Set(words[k], Gb(noun, kAgrNumber) == 0 ? ru::kIndefinite : ru::kDefinite);
      if (Gb(noun, kAgrNumber) != 0) SetClass(words[k], zq::cls::kDeleted);
    }
  }
  if (!article && Gb(noun, kAgrNumber) == 0)
    if (in_word* t = RuInsert(2, 'T', "")) {
      Set(t, ru::kIndefinite);
      ++n;
      ++end;
    }
  v->prefix_tran[0] = '\0';
  SetClass(v, 'D');
  SetTranslation(v, "aufgetreten");
  RuMove(end, 1, 1);
  RebuildSentence();
  if (in_word* be = RuInsert(n, 'X', "sein")) {
    SetGb(be, kAgrPerson, 3);
    SetGb(be, kAgrNumber, Gb(noun, kAgrNumber) != 0 ? 1 : 0);
    SetGb(be, kAgrTense, 0);
  }
  RebuildSentence();
}

void CRuDeParser::PleaseWithoutComma() {
  // Пожалуйста, введите ...: German writes no comma after the bitte of a
  // request (Bitte geben Sie das Passwort ein).
  RebuildSentence();
  if (word_count < 4 || !LemmaIs(words[1], "пожалуйста"_w1251) || cls_string[2] != ',') return;
  SetClass(words[2], zq::cls::kDeleted);
  RebuildSentence();
}

void CRuDeParser::ThingCanBeDone() {
  // Файл нельзя открыть, Это действие можно отменить: the thing in front
  // is the subject of a modal passive (Die Datei kann nicht geöffnet
  // werden, Diese Aktion kann rückgängig gemacht werden).
  RebuildSentence();
  int n = 1;
  while (n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr) ++n;
  if (n + 2 >= word_count || cls_string[n] != 'N') return;
  in_word* noun = words[n];
  // Adverbs between the subject and the modal stay after it (Die Auswahl
  // kann auch ausgefüllt werden).
  int m = n + 1;
  while (m + 1 < word_count && cls_string[m] == 'D' && !LemmaIs(words[m], "нельзя"_w1251) &&
         !LemmaIs(words[m], "можно"_w1251) && !LemmaIs(words[m], "невозможно"_w1251))
    ++m;
  if (m + 1 >= word_count) return;
  in_word* modal = words[m];
  in_word* verb = words[m + 1];
  // Файл нужно сохранить: Die Datei muss gespeichert werden.
  const bool must = (modal->cls == 'A' && GbSet(modal, kAgrShort) &&
                     (LemmaIs(modal, "нужный"_w1251) || LemmaIs(modal, "необходимый"_w1251))) ||
                    (modal->cls == 'D' && (LemmaIs(modal, "надо"_w1251) || LemmaIs(modal, "нужно"_w1251)));
  if ((modal->cls != 'D' && !must) || verb->cls != 'V' || Gb(verb, kAgrPerson) != 0 ||
      GbHas(verb, kAgrFlags, kFlImperative))
    return;
  const bool cannot = LemmaIs(modal, "нельзя"_w1251) || LemmaIs(modal, "невозможно"_w1251);
  if (!cannot && !must && !LemmaIs(modal, "можно"_w1251)) return;
  if (Gb(noun, kAgrCase) != 0 && (Gb(noun, kAgrCase) & (kCaseBitAccusative | kCaseBitNominative)) == 0) return;
  char t[kTranBufSize];
  FirstTranslation(verb, t);
  if (std::strchr(t, ' ') != nullptr) return;
  for (int k = 1; k <= n; ++k) SetGb(words[k], kAgrCase, 0);
  SetClass(modal, 'U');
  SetTranslation(modal, must ? "müssen"_w1252 : "können"_w1252);
  SetGb(modal, kAgrShort, 0);
  SetGb(modal, kAgrTense, 0);
  SetGb(modal, kAgrPerson, 3);
  SetGb(modal, kAgrNumber, Gb(noun, kAgrNumber) == 1 ? 1 : 0);
  SetClass(verb, 'E');
  SetGb(verb, kAgrPassive, 1);
  int end = m + 2;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
  // [subject] kann [adverbs, the rest] nicht [participle] werden.
  in_word* be = RuInsert(end, 'V', "werden");
  if (be == nullptr) return;
  SetGb(be, kAgrPerson, 0);
  SetGb(be, kAgrNumber, 0);
  RebuildSentence();
  RuMove(end, m + 1, 1);
  RebuildSentence();
  if (m > n + 1) {
    RuMove(n + 1, m, 1);
    RebuildSentence();
  }
  if (cannot) {
    // The participle stands before werden now, one place in front of end.
    if (in_word* no = RuInsert(end - 1, 'K', "nicht")) SetGb(no, kAgrPerson, 0);
    RebuildSentence();
  }
}

void CRuDeParser::SureOfIt() {
  // уверен, уверены said of a person is sure of a thing: Вы уверены?: Sind
  // Sie sicher?, not the participle of уверить (gesichert).
  for (int k = 2; k < word_count; ++k) {
    in_word* w = words[k];
    if ((w->cls != 'E' && static_cast<unsigned char>(w->cls) != kShortClass) || !GbSet(w, kAgrShort) ||
        !(LemmaIs(w, "уверить"_w1251) || LemmaIs(w, "уверять"_w1251)))
      continue;
    bool person = false;
    for (int j = k - 1; j > 0 && !person && std::strchr(kClauseEnds, cls_string[j]) == nullptr; --j)
      person = cls_string[j] == 'R' && Gb(words[j], kAgrPerson) != 0 && !LemmaIs(words[j], "это"_w1251);
    if (!person) continue;
    SetClass(w, kShortClass);
    SetTranslation(w, "sicher");
  }
}

namespace {

// The verb whose doing a German action noun names, in place: an
// infinitive stays, -ung goes back to its verb (Einstellung: einstellen,
// Änderung: ändern), -ation and -ition to their verb in -ieren
// (Installation: installieren, Definition: definieren). False for a noun
// of another kind (Empfang), which is left as it was.
bool ActionNounToInfinitive(char* noun) {
  if (EndsWithText(noun, "en") || EndsWithText(noun, "ern") || EndsWithText(noun, "eln")) return true;
  const std::size_t n = std::strlen(noun);
  if (n > 6 && EndsWithText(noun, "ung")) {
    noun[n - 3] = '\0';
    std::strcat(noun, EndsWithText(noun, "er") || EndsWithText(noun, "el") ? "n" : "en");
    return true;
  }
  if (n > 7 && (EndsWithText(noun, "ation") || EndsWithText(noun, "ition"))) {
    std::strcpy(noun + n - 5, "ieren");
    return true;
  }
  return false;
}

}  // namespace

void CRuDeParser::ErrorOfAnAction() {
  // ошибка with the genitive of an action German names by its infinitive
  // is a fault in doing it: Ошибка чтения файла: Fehler beim Lesen der
  // Datei, not des Lesens.
  RebuildSentence();
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* of = words[k + 1];
    in_word* action = words[k + 2];
    if (cls_string[k] != 'N' || !LemmaIs(words[k], "ошибка"_w1251) || of->cls != 'P' || of->text[0] != '\0' ||
        Gb(of, kAgrAspect) != 1 || action->cls != 'N' || action->lemma == nullptr || action->mark != 0)
      continue;
    // The nouns of an action: in -ние, -тие, and those in -ка of a verb
    // (загрузка, установка, вставка).
    // A noun the dictionary holds under its verb (блокирования: блокировать)
    // is one too.
    bool named = EndsWithText(action->lemma, "ние"_w1251) || EndsWithText(action->lemma, "тие"_w1251) ||
                 EndsWithText(action->lemma, "ть"_w1251);
    for (const char* ka : {"вка"_w1251, "зка"_w1251, "тка"_w1251, "рка"_w1251, "ска"_w1251})
      named = named || EndsWithText(action->lemma, ka);
    if (!named) continue;
    char first[kTranBufSize];
    FirstTranslation(action, first);
    if (!IsGermanWord(first) || !ActionNounToInfinitive(first)) continue;
    SetTranslation(action, first);
    // The infinitive said as a noun is neuter (beim Einstellen), whatever
    // the noun in -ung was.
    SetGb(action, kAgrGender, 0);
    if (action_infinitive_count_ < kMaxActionInfinitives) action_infinitives_[action_infinitive_count_++] = action;
    SetTranslation(of, "bei");
    SetGb(of, kAgrAspect, 0);
    SetGb(of, kAgrCase, kCaseBitDative);
    SetGb(action, kAgrCase, kCaseBitDative);
    if (in_word* t = RuInsert(k + 2, 'T', "")) Set(t, ru::kDefinite);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::CouldNotBeDone() {
  RebuildSentence();
  // Only a sentence that opens with it, or the message after a label and
  // its colon (Fehler: Die Datei konnte nicht geöffnet werden): Мне не
  // удалось открыть файл has a person who failed (Ich konnte die Datei
  // nicht öffnen).
  int start = 1;
  if (word_count > 4 && (cls_string[1] == 'T' || cls_string[1] == 't') && cls_string[2] == 'N' && cls_string[3] == ':')
    start = 4;
  else if (word_count > 3 && cls_string[1] == 'N' && cls_string[2] == ':')
    start = 3;
  int k = start;
  bool past = false;
  in_word* firstAdverb = nullptr;
  auto succeed = [](const in_word* w) {
    return w->cls == 'V' && (LemmaIs(w, "удаться"_w1251) || LemmaIs(w, "удаваться"_w1251)) && Gb(w, kAgrTense) != 2;
  };
  auto impossible = [](const in_word* w) {
    return (w->cls == 'D' || w->cls == 'A') &&
           (LemmaIs(w, "нельзя"_w1251) || LemmaIs(w, "невозможно"_w1251) || LemmaIs(w, "невозможный"_w1251));
  };
  if (k + 2 < word_count && words[k]->cls == 'K' && succeed(words[k + 1])) {
    past = Gb(words[k + 1], kAgrTense) == 1;
    k += 2;
  } else if (k + 1 < word_count && impossible(words[k])) {
    k += 1;
    // Невозможно полностью удалить файл: the adverb of the verb goes after
    // what the verb takes, before its participle (Die Datei kann nicht
    // vollständig gelöscht werden).
    // The lookup may read such an adverb as an adjective (полностью,
    // быстро): between невозможно and its infinitive nothing else stands.
    int verb = k;
    while (verb < word_count && (cls_string[verb] == 'D' || cls_string[verb] == 'A')) ++verb;
    if (verb > k && verb < word_count && words[verb]->cls == 'V' && Gb(words[verb], kAgrPerson) == 0) {
      int end = verb + 1;
      while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
      for (int n = k; n < verb; ++n) SetClass(words[n], 'D');
      firstAdverb = words[k];
      RuMove(end, k, verb - k);
      RebuildSentence();
    }
  } else {
    return;
  }
  in_word* verb = words[k];
  if (verb == nullptr || verb->cls != 'V' || Gb(verb, kAgrPerson) != 0) return;
  in_word* manner = firstAdverb;
  // Не удалось импортировать, with nothing after: Importieren
  // fehlgeschlagen, as German messages name the failed action.
  // With no object, only a phrase after the verb, the action and its
  // phrase are named the same way: Не удалось подключиться к серверу:
  // Verbinden zum Server fehlgeschlagen; Невозможно вставить в группу:
  // Einfügen in die Gruppe nicht möglich.
  if (k + 1 < word_count && cls_string[k + 1] == 'P') {
    char infinitive[kTranBufSize];
    FirstTranslation(verb, infinitive);
    if (std::strchr(infinitive, ' ') != nullptr || !IsGermanWord(infinitive)) return;
    int end = k + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    const bool failed = cls_string[k - 1] != 'D' && cls_string[k - 1] != 'A';
    RuInsert(end, 'D', failed ? "fehlgeschlagen" : "nicht möglich"_w1252);
    // The infinitive is a noun here, written as it stands: no pass moves
    // or conjugates it; it takes its capital at the end (FixEuphony).
    SetClass(verb, 'D');
    SetTranslation(verb, infinitive);
    for (int n = start; n < k; ++n) SetClass(words[n], zq::cls::kDeleted);
    RebuildSentence();
    return;
  }
  // Невозможно подключиться: Verbinden nicht möglich.
  const bool failed = k >= 3 && cls_string[k - 2] == 'K';
  if (k + 1 < word_count && cls_string[k + 1] == '*' && (failed || start == k - 1)) {
    char infinitive[kTranBufSize];
    FirstTranslation(verb, infinitive);
    if (std::strchr(infinitive, ' ') == nullptr && std::strlen(infinitive) + 16 < static_cast<std::size_t>(kTranBufMax)) {
      // The infinitive is a noun here and takes its capital at the end
      // (FixEuphony).
      std::string said = infinitive;
      said += failed ? " fehlgeschlagen" : " nicht möglich"_w1252;
      SetTranslation(verb, said.c_str());
      SetClass(words[k - 1], zq::cls::kDeleted);
      if (failed) SetClass(words[k - 2], zq::cls::kDeleted);
      RebuildSentence();
    }
    return;
  }
  // A name and its hyphen in front are the first part of the noun
  // (HTTP-Anfrage).
  auto determiner = [this](int n) {
    const auto c = static_cast<unsigned char>(cls_string[n]);
    return c == 'T' || c == 't' || c == 'A' || c == 'O' || c == '^' || c == zq::cls::kUnknownCapital ||
           c == zq::cls::kIdentifier || c == '#' || (c == '-' && GluedHyphen(words[n]));
  };
  // The object: its article, adjectives and noun, and the genitives after
  // it (Die Datei der Konfiguration).
  int j = k + 1;
  while (j < word_count && determiner(j)) ++j;
  // A name or a placeholder alone is the object as well, with no article:
  // Не удалось создать ActionGroup: ActionGroup konnte nicht erstellt
  // werden; Не удалось загрузить %s: %s konnte nicht geladen werden.
  auto name = [this](int n) {
    const auto c = static_cast<unsigned char>(cls_string[n]);
    return c == zq::cls::kUnknownCapital || c == zq::cls::kIdentifier || c == '%' || c == '#';
  };
  int after = k + 1;
  while (after < word_count && after < k + 3 && name(after)) ++after;
  const bool named = after > k + 1 && after < word_count && std::strchr(kClauseEnds, cls_string[after]) != nullptr;
  if (named) j = after - 1;
  if (j >= word_count || (cls_string[j] != 'N' && !named)) return;
  in_word* noun = words[j];
  if (!named && Gb(noun, kAgrCase) != 0 && (Gb(noun, kAgrCase) & kCaseBitAccusative) == 0) return;
  // A reflexive object (остановить самого себя) makes no subject.
  if (LemmaIs(noun, "себя"_w1251)) return;
  int to = j + 1;
  while (to + 1 < word_count && cls_string[to] == 'P' && words[to]->text[0] == '\0' &&
         (Gb(words[to], kAgrCase) & kCaseBitGenitive) != 0) {
    int n = to + 1;
    while (n < word_count && determiner(n)) ++n;
    if (n >= word_count || cls_string[n] != 'N') break;
    to = n + 1;
  }
  // A name after the noun is the noun's (die Bibliothek libburn, das
  // Profil ICC) and goes with it.
  // So is a placeholder (die Datei %s) or a name in quotation marks (die
  // Datei «%s»).
  while (to < word_count) {
    const auto c = static_cast<unsigned char>(cls_string[to]);
    if (c == zq::cls::kUnknownCapital || c == zq::cls::kIdentifier || c == '%') {
      ++to;
      continue;
    }
    if (c != zq::kClsOpenQuote) break;
    int close = to + 1;
    while (close < word_count && close < to + 6 && static_cast<unsigned char>(cls_string[close]) != zq::kClsCloseQuote)
      ++close;
    if (close >= word_count || close >= to + 6) break;
    to = close + 1;
  }
  in_word* last = words[to - 1];
  int end = to;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
  for (int n = k + 1; n <= j; ++n) words[n]->agr[kAgrCase] = 0;
  const bool article = cls_string[k + 1] == 'T' || cls_string[k + 1] == 't';
  if (article) {
    SetTranslation(words[k + 1], "");
    Clear(words[k + 1], ru::kIndefinite);
    Set(words[k + 1], ru::kDefinite);
  }

  // [subject] modal nicht [the rest] participle werden, the modal in the
  // tense of удалось and the number of its new subject.
  in_word* be = RuInsert(end, 'V', "werden");
  if (be == nullptr) return;
  SetGb(be, kAgrPerson, 0);
  SetGb(be, kAgrNumber, 0);
  if (!article && !named)
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, ru::kDefinite);
  in_word* modal = words[start];
  in_word* no = modal;
  if (modal->cls == 'K') {
    modal = words[start + 1];
  } else {
    // нельзя is no verb: it becomes the negation, before it the modal.
    SetClass(no, 'K');
    SetTranslation(no, "nicht");
    SetGb(no, kAgrShort, 0);
    modal = RuInsert(start, 'U', "");
    if (modal == nullptr) return;
  }
  SetClass(modal, 'U');
  SetTranslation(modal, "können"_w1252);
  SetGb(modal, kAgrTense, past ? 1 : 0);
  SetGb(modal, kAgrPerson, 3);
  SetGb(modal, kAgrNumber, Gb(noun, kAgrNumber) != 0 ? 1 : 0);
  SetClass(verb, 'E');
  RebuildSentence();
  auto at = [this](const in_word* w) {
    for (int n = 1; n < word_count; ++n)
      if (words[n] == w) return n;
    return 0;
  };
  const int v = at(verb);
  RuMove(start, v + 1, at(last) - v);
  RebuildSentence();
  // What else the clause says stands before the negation: Die Datei
  // konnte im Ordner nicht geöffnet werden.
  RuMove(at(be), at(no), 1);
  RebuildSentence();
  RuMove(at(be), at(verb), 1);
  RebuildSentence();
  // The adverb of the verb follows the negation (Die Datei kann nicht
  // vollständig gelöscht werden).
  if (manner != nullptr && at(manner) != 0 && at(manner) < at(no)) {
    RuMove(at(manner), at(no), 1);
    RebuildSentence();
  }
}

void CRuDeParser::ParticipleOpensMessage() {
  RebuildSentence();
  // The sentence's start, or the message after a label and its colon
  // (Ошибка: обнаружен конфликт).
  int k = 1;
  if (word_count > 4 && words[1]->cls == 'N' && words[2]->cls == ':')
    k = 3;
  else if (word_count > 5 && words[1]->cls == 'T' && words[2]->cls == 'N' && words[3]->cls == ':')
    k = 4;
  // Не найден файл: es wurde keine Datei gefunden.
  in_word* no = nullptr;
  if (k + 3 < word_count && words[k]->cls == 'K' && LemmaIs(words[k], "не"_w1251)) {
    no = words[k];
    ++k;
  }
  if (k + 2 >= word_count) return;
  // Right before its noun the analysis took the participle for an
  // attribute, which a short form never is (Обнаружена ошибка): its
  // article goes to the noun.
  if (words[k]->cls == 'T' && k + 3 < word_count && words[k + 1]->cls == 'A' && words[k + 1]->entry_cls == 'E' &&
      GbSet(words[k + 1], kAgrShort) && words[k + 2]->cls == 'N') {
    RuMove(k + 2, k, 1);
    SetClass(words[k], 'E');
    SetEntry(words[k], 'V');
    SetGb(words[k], kAgrPassive, 1);
    RebuildSentence();
  }
  in_word* part = words[k];
  if (part->cls != 'E' || !GbSet(part, kAgrShort) || !GbSet(part, kAgrPassive)) return;
  int n = k + 1;
  // A count in front (Найдено 5 файлов) puts its noun in the genitive.
  bool counted = false;
  while (n + 1 < word_count && std::strchr("TtAOH", cls_string[n]) != nullptr) counted = counted || words[n++]->cls == 'H';
  in_word* noun = words[n];
  if (noun->cls != 'N' || (!counted && Gb(noun, kAgrCase) != 0 && !GbHas(noun, kAgrCase, kCaseBitNominative))) return;
  // What the message reports is news (ein Fehler, Dateien), unless its name
  // or placeholder follows (das Verzeichnis %s, «foo»).
  const auto quote = static_cast<unsigned char>(n + 1 < word_count ? cls_string[n + 1] : 0);
  const bool named = quote == '%' || quote == '#' || quote == kOpenQuote || quote == zq::cls::kUnknownCapital;
  // An article place the passes dropped (the terse message Не найден
  // файл has none) comes back: the thing is named in a full sentence.
  if (!counted && words[k + 1]->cls != 'T' && words[k + 1]->cls != 'O' && !Has(noun, ru::kNoArticle) &&
      !Has(noun, ru::kProperNoun)) {
    if (in_word* t = RuInsert(k + 1, 'T', "")) {
      Set(t, named ? ru::kDefinite : ru::kIndefinite);
      RebuildSentence();
      ++n;
    }
  }
  in_word* article = words[k + 1]->cls == 'T' && !named && !Has(noun, ru::kDefinite) ? words[k + 1] : nullptr;
  if (article != nullptr) {
    Clear(article, ru::kDefinite);
    Set(article, ru::kIndefinite);
  }
  // Nothing found is kein before the noun; a named thing not found keeps
  // nicht before its participle (Es wurde die Datei %s nicht gefunden).
  if (no != nullptr && article != nullptr) {
    SetClass(article, 'O');
    SetTranslation(article, "kein");
    SetGb(article, kAgrNumber, Gb(noun, kAgrNumber));
    SetClass(no, zq::cls::kDeleted);
    no = nullptr;
    RebuildSentence();
    --k;
  }
  const int start = no != nullptr ? k - 1 : k;
  in_word* x = RuInsert(start, 'x', "werden");
  if (x == nullptr) return;
  RuSetPreText(x, start == 1 ? "Es " : "es ");
  x->agr[kAgrTense] = 1;
  x->agr[kAgrPerson] = 3;
  x->agr[kAgrNumber] = noun->agr[kAgrNumber];
  RebuildSentence();
  // The participle goes last in its clause, after the name in quotes too,
  // and its nicht with it.
  const int at = no != nullptr ? k : k + 1;
  const int moved = no != nullptr ? 2 : 1;
  int end = at + moved;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
         (words[end]->kind != zq::kDelimKind || std::strchr(kNameMarks, cls_string[end]) != nullptr))
    ++end;
  if (end > at + moved) RuMove(end, at, moved);
  RebuildSentence();
}

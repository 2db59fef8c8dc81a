// Russian to German transfer: the order of a clause's parts. The finite
// verb second in a statement (after an adverb or a phrase that opens it),
// first in a question, last in a clause that a conjunction or a relative
// pronoun opens; the participle and infinitive that close the verb bracket;
// and a label or a question that opens with its infinitive.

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

bool CRuDeParser::AfterRelativePronoun(int k) const {
  // The verb right after the pronoun; a pronoun that may be the clause's
  // subject (который, которая, которое, которые) leaves the noun after the
  // verb its object, which may be a new one (der eine Datei enthält).
  const int j = k - 1;
  if (j < 1 || words[j]->cls != 'A' || !LemmaIs(words[j], "который"_w1251)) return false;
  if (words[j - 1]->cls == 'P') return true;
  const char* t = words[j]->text;
  for (const char* subject : {"ый"_w1251, "ая"_w1251, "ое"_w1251, "ые"_w1251})
    if (EndsWithText(t, subject)) return false;
  return true;
}

void CRuDeParser::AdverbFirst() {
  if (sentence_mark == '?') return;
  RebuildSentence();
  // An adverb that opens the statement keeps the first place, and the
  // verb follows it before its subject: Здесь вы можете ввести имя: Hier
  // können Sie den Namen eingeben.
  if (word_count > 4 && cls_string[1] == 'D' && TranslationOf(words[1])[0] != '\0' &&
      std::strcmp(TranslationOf(words[1]), "nicht") != 0 && cls_string[2] == 'R' &&
      Gb(words[2], kAgrPerson) != 0) {
    // Its negation stays after the subject: Jetzt arbeitet er nicht.
    const int at = cls_string[3] == 'K' && word_count > 5 ? 4 : 3;
    const in_word* v = words[at];
    if (((v->cls == 'V' && !GbHas(v, kAgrFlags, kFlImperative)) || std::strchr("XxUY", v->cls) != nullptr) &&
        Gb(v, kAgrPerson) != 0) {
      RuMove(2, at, 1);
      RebuildSentence();
    }
  }
  // So does one before a noun subject, which the article rows, made for a
  // noun that opens the sentence, left bare: Затем файл будет удалён: Dann
  // wird die Datei gelöscht.
  if (word_count > 4 && cls_string[1] == 'D' && TranslationOf(words[1])[0] != '\0' &&
      std::strcmp(TranslationOf(words[1]), "nicht") != 0 && cls_string[2] == 'N' && !Has(words[2], ru::kNoArticle) &&
      (Gb(words[2], kAgrCase) == 0 || GbHas(words[2], kAgrCase, kCaseBitNominative)) &&
      !Has(words[2], ru::kProperNoun)) {
    const in_word* v = words[3];
    if (((v->cls == 'V' && !GbHas(v, kAgrFlags, kFlImperative)) || std::strchr("XxUY", v->cls) != nullptr) &&
        Gb(v, kAgrPerson) != 0) {
      RuMove(2, 3, 1);
      RebuildSentence();
      if (in_word* t = RuInsert(3, 'T', "")) Set(t, ru::kDefinite);
      RebuildSentence();
    }
  }
}

void CRuDeParser::PhraseFirst() {
  if (sentence_mark == '?') return;
  RebuildSentence();
  if (word_count < 6 || cls_string[1] != 'P' || words[1]->text[0] == '\0') return;
  // The end of a noun phrase that starts at n: its article, adjectives and
  // noun; 0 for none.
  auto phrase = [this](int n) {
    while (n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr) ++n;
    return n < word_count && cls_string[n] == 'N' ? n + 1 : 0;
  };
  int s = phrase(2);
  if (s == 0) return;
  // The genitives of the phrase (Nach dem Ende der Installation).
  while (s + 1 < word_count && cls_string[s] == 'P' && words[s]->text[0] == '\0') {
    const int n = phrase(s + 1);
    if (n == 0) break;
    s = n;
  }
  auto finite = [this](int j) {
    const in_word* v = words[j];
    return ((v->cls == 'V' && !GbHas(v, kAgrFlags, kFlImperative)) || std::strchr("XxUY", v->cls) != nullptr) &&
           Gb(v, kAgrPerson) != 0;
  };
  if (cls_string[s] == 'R' && Gb(words[s], kAgrPerson) != 0) {
    // Its negation stays after the subject: Im Ordner gibt es sie nicht.
    const int at = s + 2 < word_count && cls_string[s + 1] == 'K' ? s + 2 : s + 1;
    if (at >= word_count || !finite(at)) return;
    RuMove(s, at, 1);
    RebuildSentence();
    return;
  }
  int n = s;
  while (n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr) ++n;
  if (n + 1 >= word_count || cls_string[n] != 'N' || !finite(n + 1)) return;
  const in_word* noun = words[n];
  if (Has(noun, ru::kProperNoun) || (Gb(noun, kAgrCase) != 0 && !GbHas(noun, kAgrCase, kCaseBitNominative))) return;
  const bool bare = n == s;
  RuMove(s, n + 1, 1);
  RebuildSentence();
  // The subject, which the article rows left bare after the phrase, takes
  // its article: Nach der Installation wird das Programm gestartet.
  if (bare && !Has(noun, ru::kNoArticle))
    if (in_word* t = RuInsert(s + 1, 'T', "")) Set(t, ru::kDefinite);
  RebuildSentence();
}

void CRuDeParser::VerbSecond() {
  // Russian puts its adverbs and negative pronouns before the verb (Я
  // ничего не вижу, Он никогда не работает); a German statement has its
  // finite verb second, right after the subject: Ich sehe nichts, Er
  // arbeitet nie.
  if (sentence_mark == '?') return;
  RebuildSentence();
  int k = 1;
  if (k < word_count && cls_string[k] == 'R' && Gb(words[k], kAgrPerson) != 0) {
    ++k;
  } else {
    while (k < word_count && std::strchr("TtAO", cls_string[k]) != nullptr) ++k;
    if (k >= word_count || cls_string[k] != 'N' || Gb(words[k], kAgrCase) > kCaseBitNominative) return;
    ++k;
  }
  const int after = k;
  // A negation of its own finds its place later (Der Server unterstützt
  // die Sperre nicht).
  auto between = [this](int n) {
    const in_word* w = words[n];
    return w->cls == 'D' || (w->cls == 'R' && Gb(w, kAgrPerson) == 0 && TranslationOf(w)[0] != '\0');
  };
  while (k < word_count && between(k)) ++k;
  if (k == after || k >= word_count) return;
  const in_word* v = words[k];
  const bool finite = (v->cls == 'V' && Gb(v, kAgrPerson) != 0 && !GbHas(v, kAgrFlags, kFlImperative)) ||
                      ((v->cls == 'X' || v->cls == 'x' || v->cls == 'U' || v->cls == 'Y') && Gb(v, kAgrPerson) != 0);
  if (!finite) return;
  RuMove(after, k, 1);
  RebuildSentence();
}

void CRuDeParser::QuestionOrder() {
  if (sentence_mark != '?') return;
  RebuildSentence();
  if (word_count < 4) return;
  auto definite = [this](int from) {
    for (int n = from; n < word_count && std::strchr("*P,;:CJ", cls_string[n]) == nullptr; ++n) {
      if (cls_string[n] != 'T' && cls_string[n] != 't') continue;
      SetTranslation(words[n], "");
      Clear(words[n], ru::kIndefinite);
      Set(words[n], ru::kDefinite);
    }
  };
  int k = 1;
  in_word* first = words[1];
  const bool asks = std::strchr("DRC;", first->cls) != nullptr && LemmaInList(first, zq::RuList::question_word);
  if (asks) {
    // что before a subject and its verb asks for the object, no "dass".
    if (first->cls != 'R' && LemmaIs(first, "что"_w1251)) SetTranslation(first, "was");
    k = 2;
    // Как открыть файл?: Wie öffnet man die Datei?, about the thing in
    // front of the reader.
    in_word* v = words[2];
    if (v->cls == 'V' && Gb(v, kAgrPerson) == 0 && !GbHas(v, kAgrFlags, kFlImperative)) {
      SetGb(v, kAgrPerson, 3);
      SetGb(v, kAgrNumber, 0);
      SetGb(v, kAgrTense, 0);
      if (in_word* one = RuInsert(3, 'R', "man")) {
        SetGb(one, kAgrPerson, 3);
        SetGb(one, kAgrNumber, 0);
      }
      RebuildSentence();
      definite(4);
      return;
    }
  }
  int verb = 0;
  // Где находится файл?: the verb is in place; the question is about the
  // thing in front of the reader (Wo ist die Datei?).
  if (asks && (words[k]->cls == 'X' || (words[k]->cls == 'V' && Gb(words[k], kAgrPerson) != 0))) {
    definite(k + 1);
    return;
  }
  if (words[k]->cls == 'R') {
    verb = k + 1;
  } else {
    int n = k;
    while (n < word_count && (cls_string[n] == 'T' || cls_string[n] == 't' || cls_string[n] == 'A' || cls_string[n] == 'O'))
      ++n;
    if (n >= word_count || cls_string[n] != 'N') return;
    verb = n + 1;
  }
  if (verb >= word_count) return;
  in_word* v = words[verb];
  const bool finite = (v->cls == 'V' && Gb(v, kAgrPerson) != 0 && !GbHas(v, kAgrFlags, kFlImperative)) ||
                      v->cls == 'X' || v->cls == 'x' || v->cls == 'U' || v->cls == 'Y';
  if (!finite) return;
  RuMove(k, verb, 1);
  RebuildSentence();
}

void CRuDeParser::YesNoQuestion() {
  // A question of a verb and ли: German asks by the verb first, with no
  // word for ли (Работает ли программа?: Funktioniert das Programm?).
  RebuildSentence();
  // должен is asked so as well (Должен ли файл существовать?: Muss die
  // Datei existieren?).
  const bool finite = (cls_string[1] == 'V' && Gb(words[1], kAgrPerson) != 0) || cls_string[1] == 'U';
  if (sentence_mark != '?' || word_count < 5 || !finite || cls_string[2] != 'C' || !LemmaIs(words[2], "ли"_w1251))
    return;
  SetClass(words[2], zq::cls::kDeleted);
  RebuildSentence();
}

void CRuDeParser::VerbBracket() {
  // The verbs whose Perfekt is made with sein (sein_perfect_verb), and
  // those that take a bare infinitive as a modal does (Ich möchte die Datei
  // öffnen) and um, whose infinitive takes zu (um die Datei zu öffnen):
  // infinitive_taker.
  RebuildSentence();
  bool moved = false;
  // nicht follows a pronoun object, which stands next to the finite verb:
  // Das Programm kann ihn nicht löschen.
  for (int k = 1; k + 2 < word_count; ++k)
    if (words[k]->cls == 'K' && std::strcmp(TranslationOf(words[k]), "nicht") == 0 &&
        IsObjectPronoun(words[k + 1]) && std::strchr("VE", cls_string[k + 2]) != nullptr &&
        Gb(words[k + 2], kAgrPerson) == 0) {
      RuExchange(k, k + 1);
      RebuildSentence();
      ++k;
    }
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* aux = words[k];
    if (aux == nullptr) continue;
    if ((aux->cls == 'V' && Gb(aux, kAgrPerson) != 0 && !GbHas(aux, kAgrFlags, kFlImperative)) || aux->cls == 'C') {
      char first[kTranBufSize];
      FirstTranslation(aux, first);
      const bool um = aux->cls == 'C' && std::strcmp(first, "um") == 0;
      if (um || (aux->cls == 'V' && InGermanList(first, zq::DeList::infinitive_taker))) {
        int j = k + 1;
        while (j < word_count && (cls_string[j] == 'K' || cls_string[j] == 'D')) ++j;
        in_word* v = j < word_count ? words[j] : nullptr;
        if (v != nullptr && v->cls == 'V' && Gb(v, kAgrPerson) == 0 && !GbHas(v, kAgrFlags, kFlImperative)) {
          if (um) {
            char infinitive[kTranBufSize];
            FirstTranslation(v, infinitive);
            const std::string zu = ZuForm(infinitive);
            if (zu.size() <= static_cast<std::size_t>(kTranBufMax)) SetTranslation(v, zu.c_str());
          }
          // A comma the analysis marked as a clause's end ends it too.
          int end = j + 1;
          while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
                 words[end]->kind != zq::kDelimKind)
            ++end;
          if (end > j + 1) {
            RuMove(end, k + 1, j - k);
            moved = true;
          }
          continue;
        }
      }
    }
    // A finite verb's nicht closes its clause: Er arbeitete nicht, Er
    // öffnete die Datei nicht.
    if (aux->cls == 'K' && std::strcmp(TranslationOf(aux), "nicht") == 0 && words[k + 1]->cls == 'V' &&
        Gb(words[k + 1], kAgrPerson) != 0 && !GbHas(words[k + 1], kAgrFlags, kFlImperative)) {
      int end = k + 2;
      while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
      RuMove(end, k, 1);
      moved = true;
      continue;
    }
    if (aux->cls != 'Y' && aux->cls != 'x' && aux->cls != 'U' && aux->cls != 'X') continue;
    int j = k + 1;
    while (j < word_count && (cls_string[j] == 'K' || cls_string[j] == 'D')) ++j;
    if (j >= word_count) continue;
    in_word* v = words[j];
    // A verb's participle after sein closes the clause as well (Die Datei
    // ist bereits in einem anderen Programm geöffnet).
    // A comparison stays after what it compares (Er ist genauso wie ich).
    bool compares = false;
    for (int n = k + 1; n <= j; ++n) compares = compares || InGermanList(TranslationOf(words[n]), zq::DeList::same_word);
    const bool participle = (aux->cls == 'Y' || (aux->cls == 'X' && !compares)) && v->cls == 'E';
    const bool infinitive = (aux->cls == 'x' || aux->cls == 'U') && (v->cls == 'V' || v->cls == 'X') &&
                            Gb(v, kAgrPerson) == 0;
    if (!participle && !infinitive) continue;
    if (participle && std::strcmp(TranslationOf(aux), "haben") == 0) {
      char first[kTranBufSize];
      FirstTranslation(v, first);
      if (InGermanList(first, zq::DeList::sein_perfect_verb)) {
        SetClass(aux, 'X');
        SetTranslation(aux, "sein");
      }
    }
    int end = j + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    // The negation and the adverbs between them go with it: Sie haben die
    // Datei nicht gespeichert.
    if (end > j + 1) {
      RuMove(end, k + 1, j - k);
      moved = true;
    }
  }
  if (moved) RebuildSentence();
  // nicht goes in front of the predicate adjective that sein closes: Der
  // Name darf nicht leer sein.
  for (int k = 2; k + 1 < word_count; ++k) {
    const in_word* be = words[k + 1];
    if (words[k]->cls != 'K' || std::strcmp(TranslationOf(words[k]), "nicht") != 0 ||
        (be->cls != 'X' && be->cls != 'x') || Gb(be, kAgrPerson) != 0 ||
        (words[k - 1]->cls != 'A' && static_cast<unsigned char>(words[k - 1]->cls) != kShortClass))
      continue;
    RuExchange(k - 1, k);
    RebuildSentence();
  }
}

void CRuDeParser::SecondInfinitiveLast() {
  // A modal with two infinitives joined by und or oder: each closes its
  // own part (Sie können die Datei öffnen und den Ordner löschen), and an
  // object after both belongs to both, in front of them (Hier kann man das
  // Gitter aktivieren und ausschalten).
  RebuildSentence();
  auto infinitive = [this](int k) {
    const in_word* v = words[k];
    return v != nullptr && v->cls == 'V' && Gb(v, kAgrPerson) == 0 && !GbHas(v, kAgrFlags, kFlImperative);
  };
  bool modal = false;
  int at = 0;
  for (int k = 1; k + 2 < word_count; ++k) {
    if (cls_string[k] == 'U' || (cls_string[k] == 'V' && Gb(words[k], kAgrPerson) != 0)) {
      char first[kTranBufSize];
      FirstTranslation(words[k], first);
      modal = InGermanList(first, zq::DeList::modal_sharing_object);
      at = k;
      continue;
    }
    if (!modal || cls_string[k] != 'C' || !infinitive(k + 1) ||
        !(LemmaIs(words[k], "и"_w1251) || LemmaIs(words[k], "или"_w1251)))
      continue;
    int stop = k + 2;
    while (stop < word_count && cls_string[stop] != 0 && std::strchr(kClauseEnds, cls_string[stop]) == nullptr &&
           words[stop]->kind != zq::kDelimKind)
      ++stop;
    if (stop <= k + 2 || std::strchr("TtNAOP", cls_string[k + 2]) == nullptr) continue;
    // Whether the first infinitive has an object of its own before it.
    bool own = false;
    for (int j = at + 1; j < k - 1; ++j) own = own || std::strchr("NTt", cls_string[j]) != nullptr;
    if (infinitive(k - 1) && !own) {
      // aktivieren und ausschalten das Gitter: the object goes before both.
      int first = k - 1;
      RuMove(first, k + 2, stop - (k + 2));
      RebuildSentence();
    } else {
      // Its object is in the accusative, out of the relations' sight.
      for (int j = k + 2; j < stop && std::strchr("TtAON", cls_string[j]) != nullptr; ++j)
        if (Gb(words[j], kAgrCase) == 0) SetGb(words[j], kAgrCase, kCaseBitAccusative);
      RuMove(stop, k + 1, 1);
      RebuildSentence();
    }
    modal = false;
    k = stop - 1;
  }
}

void CRuDeParser::InfinitiveLabel() {
  // A sentence that is only an infinitive and what it governs is an
  // instruction or the name of an action whether or not it ends with a stop
  // (Исправить ошибку.: Fehler beheben.).
  const bool label = sentence_mark == kLabelMark || sentence_mark == '.' || sentence_mark == '!';
  if (!label && sentence_mark != '?') return;
  RebuildSentence();
  if (word_count < 4) return;
  // Adverbs in front stay there (Immer den Pfad anzeigen, Wirklich die
  // Dateien löschen?), but a question word asks (Как открыть файл?).
  // A label in brackets is one too: (Systemeinstellungen verwenden); one
  // that a remark in brackets follows ends before it (Datei speichern
  // (empfohlen)).
  const int open = cls_string[1] == '(' ? 1 : 0;
  int at = 1 + open;
  bool asks = false;
  for (const char* q : {"как"_w1251, "где"_w1251, "когда"_w1251, "куда"_w1251, "откуда"_w1251, "почему"_w1251,
                        "зачем"_w1251})
    asks = asks || LemmaIs(words[at], q);
  auto negation = [this](int k) {
    const char* t = TranslationOf(words[k]);
    return (words[k]->cls == 'K' && std::strcmp(t, "nicht") == 0) ||
           (words[k]->cls == 'D' && std::strcmp(t, "nicht mehr") == 0);
  };
  while (!asks && at + 1 < word_count && cls_string[at] == 'D' && !negation(at)) ++at;
  auto infinitive = [this](int k) {
    const in_word* v = words[k];
    return v != nullptr && v->cls == 'V' && Gb(v, kAgrPerson) == 0 && !GbHas(v, kAgrFlags, kFlImperative);
  };
  // nicht goes with its infinitive: Netzwerkliste beim Start nicht anzeigen.
  const bool negated = negation(at) && at + 1 < word_count && infinitive(at + 1);
  if (!negated && !infinitive(at)) return;
  // Two infinitives of one object go to the end together: Vergrößerung
  // aktivieren oder deaktivieren.
  int verbs = negated ? 2 : 1;
  if (!negated && at + 3 < word_count && cls_string[at + 1] == 'C' && infinitive(at + 2)) verbs = 3;
  int end = at + verbs;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
         cls_string[end] != '(' && (open == 0 || cls_string[end] != ')'))
    ++end;
  if (end <= at + verbs) return;
  // A preposition whose object the field after the label gives stays after
  // the verb (Применить к: Anwenden auf:); with an object of the verb in
  // front it stays last, the verb before it (Переместить задачу в: Aufgabe
  // verschieben nach).
  int last = end;
  if (cls_string[end - 1] == 'P') {
    if (end - 1 <= at + verbs || cls_string[end - 2] == 'P') return;
    last = end - 1;
  }
  bool afterPreposition = false;
  for (int k = at + verbs; k < end; ++k) {
    in_word* t = words[k];
    if (t != nullptr && t->cls == 'P') afterPreposition = true;
    if (t == nullptr || (t->cls != 'T' && t->cls != 't')) continue;
    if (label) {
      // A menu item or a button names what it does, with no article; a
      // place keeps its own (Verknüpfung auf dem Desktop erstellen).
      // The adjective after it then takes the strong ending (Ausgewähltes
      // Element verschieben).
      if (!afterPreposition) {
        SetClass(t, zq::cls::kDeleted);
        for (int j = k + 1; j < end && (cls_string[j] == 'A' || cls_string[j] == 'O'); ++j) {
          Clear(words[j], ru::kDefinite);
          Clear(words[j], ru::kIndefinite);
        }
      }
    } else {
      // A question asks about the thing in front of the reader.
      SetTranslation(t, "");
      Clear(t, ru::kIndefinite);
      Set(t, ru::kDefinite);
    }
  }
  // A label's adverbs in front go with its verb too: Downloadpfad immer
  // anzeigen. A question keeps them first (Wirklich die Dateien löschen?).
  const int from = label && !asks ? 1 + open : at;
  RuMove(last, from, verbs + at - from);
  RebuildSentence();
  // A second action joined by und or oder, with its own object, ends with
  // its infinitive as well: Aktuelle Datei schließen und die Datei mit
  // dem Namen öffnen.
  for (int k = 2; k + 2 < word_count; ++k) {
    if (cls_string[k] != 'C' || !infinitive(k + 1) ||
        !(LemmaIs(words[k], "и"_w1251) || LemmaIs(words[k], "или"_w1251)))
      continue;
    int stop = k + 2;
    while (stop < word_count && cls_string[stop] != 0 && std::strchr(kClauseEnds, cls_string[stop]) == nullptr &&
           cls_string[stop] != '(' && (open == 0 || cls_string[stop] != ')'))
      ++stop;
    if (stop <= k + 2 || std::strchr("TtNAO", cls_string[k + 2]) == nullptr) continue;
    if (label && (cls_string[k + 2] == 'T' || cls_string[k + 2] == 't')) {
      SetClass(words[k + 2], zq::cls::kDeleted);
      for (int j = k + 3; j < stop && (cls_string[j] == 'A' || cls_string[j] == 'O'); ++j) {
        Clear(words[j], ru::kDefinite);
        Clear(words[j], ru::kIndefinite);
      }
    }
    RuMove(stop, k + 1, 1);
    RebuildSentence();
    k = stop - 1;
  }
}

void CRuDeParser::MarkObjectBeforeLastVerb(int from, int verb, int end) {
  // With its subject before it, the first noun after the verb that no
  // preposition governs is its object, which keeps the verb's case when
  // the verb goes to the end (wenn der Benutzer einen Schlüssel eingibt).
  // With none, that noun may be the subject itself (wenn ein Fenster
  // erscheint).
  // (который right before the verb would join the object's phrase once
  // the verb has gone: it is left alone.)
  bool subject = false;
  for (int n = from; n < verb && !subject; ++n)
    subject = cls_string[n] == 'N' || (cls_string[n] == 'R' && Gb(words[n], kAgrPerson) != 0);
  if (!subject) return;
  for (int n = verb + 1; n < end; ++n) {
    if (std::strchr("NPR", cls_string[n]) == nullptr) continue;
    // A form that can only be the subject stays one (..., который
    // открывает пользователь: a person as the object would read
    // пользователя).
    const unsigned caseBits = Gb(words[n], kAgrCase);
    const bool subjectForm = caseBits == kCaseBitNominative || (caseBits == 0 && Has(words[n], ru::kAnimate));
    if (cls_string[n] == 'N' && !Has(words[n], sem::kSubject) && !subjectForm) Set(words[n], sem::kObject);
    return;
  }
}

void CRuDeParser::SubordinateVerbLast() {
  RebuildSentence();
  auto finite = [this](int j) {
    const in_word* v = words[j];
    if ((v->cls == 'V' && Gb(v, kAgrPerson) != 0 && !GbHas(v, kAgrFlags, kFlImperative)) ||
        ((v->cls == 'X' || v->cls == 'Y' || v->cls == 'x' || v->cls == 'U') && Gb(v, kAgrPerson) != 0))
      return true;
    // The будет of a future may carry no person of its own: its wird is
    // finite all the same (..., wird die Anwendung Symbole anzeigen).
    if (v->cls != 'X' && v->cls != 'x') return false;
    char first[kTranBufSize];
    FirstTranslation(v, first);
    return InGermanList(first, zq::DeList::werden_form);
  };
  auto clauseEnd = [this](int from) {
    int end = from;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    return end;
  };
  bool moved = false;
  // k is the comma in front of the clause, or the sentence's start.
  for (int k = 0; k + 2 < word_count; ++k) {
    // A second question of whether joined by und has its verb last too (ob
    // sie eine Breite haben und ob sie als Rechteck angezeigt werden).
    const bool joined = k != 0 && (cls_string[k] == 'C' || cls_string[k] == ';') &&
                        InGermanList(TranslationOf(words[k]), zq::DeList::joining_conjunction) && std::strchr("C;", words[k + 1]->cls) != nullptr &&
                        LemmaIs(words[k + 1], "ли"_w1251);
    if (k != 0 && !joined && cls_string[k] != ',' && static_cast<unsigned char>(cls_string[k]) != "г"_c1251) continue;
    in_word* opener = words[k + 1];
    char first[kTranBufSize];
    FirstTranslation(opener, first);
    // A relative pronoun may follow its preposition (das Fenster, in dem
    // der Text angezeigt wird).
    const int pronoun = opener->cls == 'P' && k + 3 < word_count ? k + 2 : k + 1;
    const bool relative = words[pronoun]->cls == 'A' && LemmaIs(words[pronoun], "который"_w1251);
    // A question word after a comma opens an indirect question: Ich weiß
    // nicht, wo die Datei ist.
    bool asks = false;
    if (k != 0 && opener->cls == 'D')
      for (const char* q : {"где"_w1251, "куда"_w1251, "откуда"_w1251, "почему"_w1251, "когда"_w1251, "как"_w1251,
                            "зачем"_w1251})
        asks = asks || LemmaIs(opener, q);
    const bool conjunction = (opener->cls == 'C' || opener->cls == ';') && InGermanList(first, zq::DeList::verb_last_conjunction);
    if (!relative && !asks && !conjunction) continue;
    const int end = clauseEnd(pronoun + 1);
    for (int j = pronoun + 1; j < end; ++j) {
      if (!finite(j)) continue;
      if (j + 1 < end) {
        MarkObjectBeforeLastVerb(pronoun + 1, j, end);
        RuMove(end, j, 1);
        moved = true;
      }
      break;
    }
    // A clause that opens the sentence takes the first place of the main
    // clause after it, whose finite verb comes next: Wenn die Datei
    // geöffnet ist, kann das Programm sie nicht löschen.
    if (k == 0 && !relative && end + 1 < word_count && (cls_string[end] == ',' || static_cast<unsigned char>(cls_string[end]) == "г"_c1251)) {
      if (moved) RebuildSentence();
      int main = end + 1;
      // то of если ..., то is dann, which keeps the first place itself.
      if (LemmaIs(words[main], "то"_w1251)) ++main;
      const int mainEnd = clauseEnd(main);
      for (int j = main; j < mainEnd; ++j) {
        if (!finite(j)) continue;
        if (j > main) {
          // What stood before the verb is its subject, which the relations
          // would read as an object after it.
          for (int n = main; n < j; ++n)
            if (words[n]->cls == 'N') Set(words[n], sem::kSubject);
          RuMove(main, j, 1);
          moved = true;
        }
        break;
      }
      k = mainEnd - 1;
      continue;
    }
    k = end - 1;
  }
  if (moved) RebuildSentence();
}

void CRuDeParser::WhetherToBeDone() {
  // должен in a question of whether asks what is wanted: sollen (Ob das
  // Element den Raum füllen soll), not müssen.
  for (int k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'C' || !LemmaIs(words[k], "ли"_w1251)) continue;
    for (int j = k + 1; j < word_count && std::strchr(kClauseEnds, cls_string[j]) == nullptr; ++j)
      if (words[j]->cls == 'U' && std::strcmp(TranslationOf(words[j]), "müssen"_w1252) == 0)
        SetTranslation(words[j], "sollen");
  }
  if (sentence_mark == '?') return;
  RebuildSentence();
  if (word_count < 5 || cls_string[1] != 'C' || !LemmaIs(words[1], "ли"_w1251)) return;
  int end = 2;
  while (end < word_count && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
  int verb = 0;
  int subject = 0;
  // The noun of a preposition before the object is not the object (ob in
  // der Liste verborgene Dateien angezeigt werden).
  bool governed = false;
  for (int j = 2; j < end; ++j) {
    const in_word* w = words[j];
    // A finite verb, or the будет or должен of a future or a modal, has a
    // clause of its own (Ob die Anwendung zeichnen wird).
    if ((w->cls == 'V' && Gb(w, kAgrPerson) != 0) || std::strchr("XxUY", w->cls) != nullptr) return;
    if (w->cls == 'P') governed = true;
    if (subject == 0 && w->cls == 'N' && !governed) subject = j;
    if (w->cls == 'N') governed = false;
    if (verb == 0 && w->cls == 'V' && Gb(w, kAgrPerson) == 0 && !GbHas(w, kAgrFlags, kFlImperative)) verb = j;
  }
  if (verb == 0 || subject == 0 || subject > verb) return;
  in_word* v = words[verb];
  char first[kTranBufSize];
  FirstTranslation(v, first);
  if (first[0] == '\0' || std::strchr(first, ' ') != nullptr || InGermanList(first, zq::DeList::intransitive_verb)) return;
  in_word* noun = words[subject];
  SetGb(noun, kAgrCase, kCaseBitNominative);
  for (int j = 2; j < subject; ++j)
    if (words[j]->cls == 'A') SetGb(words[j], kAgrCase, kCaseBitNominative);
  SetClass(v, 'E');
  RuMove(end, verb, 1);
  RebuildSentence();
  if (in_word* will = RuInsert(end, 'x', "werden")) {
    SetGb(will, kAgrPerson, 3);
    SetGb(will, kAgrNumber, Gb(noun, kAgrNumber) == 1 ? 1 : 0);
  }
  RebuildSentence();
}

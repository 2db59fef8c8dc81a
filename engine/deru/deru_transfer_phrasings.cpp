// German to Russian transfer: the passes before the lexical choice that give
// a whole construction its Russian phrasing: haben as possession (у меня
// есть), zur Verfügung as available (доступен), es gibt as есть, the label
// that says none (Keine), and the zu that no rule took.

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <strings.h>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/subject_labels.h"
#include "engine/deru/deru_parser.h"
#include "engine/deru/deru_synt_tables.h"
#include "engine/deru/deru_transfer_words.h"
#include "engine/groups/relation_step.h"
#include "engine/rules/parser_base.h"
#include "engine/transfer/enru_transfer_actions.h"

using namespace zq::literals;
using namespace zq::xfer;
using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrFlags;
using zq::kAgrGender;
using zq::kAgrNumber;
using zq::kAgrPerson;
using zq::kAgrTense;
using namespace deru_transfer;

// "haben" with a pronoun subject and a noun object and no participle or
// infinitive after it is possession: Er hat einen Computer, У него есть
// компьютер; the question puts the owner first (Haben Sie Zeit? У вас есть
// время?). The object stays in the nominative, with no verb to govern it.
void CDeRuParser::Possession() {
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* h = words[k];
    if ((h->cls != 'X' && h->cls != 'x') || !PresentOfHaben(h)) continue;
    const bool question = words[k - 1]->cls == '*';
    in_word* pronoun = question ? words[k + 1] : words[k - 1];
    const short object = static_cast<short>(question ? k + 2 : k + 1);
    if (object >= word_count) continue;
    // Sie haben keine Berechtigung: у вас нет разрешения.
    in_word* kein = words[object]->cls == 'K' && zq::AsciiEqualNoCase(words[object]->text, "kein", 4) ? words[object]
                                                                                                     : nullptr;
    // nicht and an article deny the same (Sie haben nicht die Berechtigung:
    // у вас нет разрешения).
    in_word* article = nullptr;
    if (kein == nullptr && words[object]->cls == 'K' && zq::AsciiEqualNoCase(words[object]->text, "nicht") &&
        object + 2 < word_count && words[object + 1]->cls == 'T' && words[object + 2]->cls != '*') {
      kein = words[object];
      article = words[object + 1];
    }
    if (kein == nullptr && std::strchr("TAN", words[object]->cls) == nullptr) continue;
    // A noun subject at the clause's start owns the same way, after у in
    // the genitive: Der Benutzer hat einen Ordner, У пользователя есть папка.
    short ownerStart = 0;
    if (!question && pronoun->cls == 'N') {
      ownerStart = static_cast<short>(k - 1);
      // A name after its noun too (Der OCSP-Server: сервер OCSP).
      while (ownerStart > 1 && std::strchr("TAMN-#", words[ownerStart - 1]->cls) != nullptr) --ownerStart;
      if (std::strchr("*,;", words[ownerStart - 1]->cls) == nullptr) continue;
    }
    const char* owner = ownerStart != 0 ? nullptr : pronoun->cls == 'R' ? OwnerOf(pronoun, h) : nullptr;
    if (owner == nullptr && ownerStart == 0) continue;
    // A participle, an infinitive or a zu after the object makes haben an
    // auxiliary or a modal.
    bool verbal = false;
    for (short j = object; j < word_count && std::strchr("*,;C", words[j]->cls) == nullptr; ++j) {
      // An infinitive after kein's noun completes the noun (keine
      // Berechtigung, die Datei zu lesen: нет разрешения читать файл).
      if (kein != nullptr && words[j]->cls == 'V' && words[j]->agr[kAgrPerson] == 0 && j > object + 1 &&
          words[j - 1]->cls == 'N')
        break;
      verbal = verbal || std::strchr("VEUYZ", words[j]->cls) != nullptr;
    }
    if (verbal) continue;
    // kein and keinen after haben count one thing (keinen Namen: нет
    // имени); keine may be the plural.
    if (kein != nullptr && (zq::AsciiEqualNoCase(kein->text, "kein") || zq::AsciiEqualNoCase(kein->text, "keinen")))
      for (short j = static_cast<short>(object + 1); j < word_count && std::strchr("AN", words[j]->cls) != nullptr; ++j)
        words[j]->agr[kAgrNumber] = 0;
    if (ownerStart != 0) {
      if (word_count >= kParserMaxWords) continue;
      SetCls(h, 'D');
      h->entry_cls = 'D';
      for (int a : {kAgrNumber, kAgrPerson, kAgrCase, kAgrGender, kAgrTense}) h->agr[a] = 0;
      h->state = zq::kStateFixed;
      SetTranslation(h, "есть"_w1251);
      // Der Server hat keinen Status: У сервера нет статуса.
      if (kein != nullptr) {
        SetTranslation(h, "нет"_w1251);
        SetCls(h, 'P');
        h->entry_cls = 'P';
        h->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
        SetCls(kein, kDeleted);
        if (article != nullptr) SetCls(article, kDeleted);
      }
      for (short j = ownerStart; j < k; ++j) words[j]->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      in_word* u = enque_word(nullptr, 'P', "у"_w1251);
      if (u == nullptr) continue;
      u->state = zq::kStateFixed;
      SetTranslation(u, "у"_w1251);
      u->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      word_count = InsertWordBefore(queue, words, cls_string, u, ownerStart);
      RebuildSentence();
      ++k;
      continue;
    }
    for (in_word* w : {pronoun, h}) {
      SetCls(w, 'D');
      w->entry_cls = 'D';
      for (int a : {kAgrNumber, kAgrPerson, kAgrCase, kAgrGender, kAgrTense}) w->agr[a] = 0;
      w->state = zq::kStateFixed;
    }
    SetTranslation(pronoun, owner);
    SetTranslation(h, "есть"_w1251);
    if (kein != nullptr) {
      // нет governs its genitive as a preposition would.
      SetTranslation(h, "нет"_w1251);
      SetCls(h, 'P');
      h->entry_cls = 'P';
      h->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      SetCls(kein, kDeleted);
      if (article != nullptr) SetCls(article, kDeleted);
    }
    if (question) word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    RebuildSentence();
  }
}

void CDeRuParser::StrayZu() {
  // zu left by the rules that read its infinitive or its gerundive (die zu
  // installierende Datei, Versuchen Sie ... zu verwenden) is no к; before a
  // bare adjective it is too much (Datensatz zu groß: слишком большой).
  bool changed = false;
  for (short i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* zu = words[i];
    if (zu->kind != zq::kWordKind || std::strcmp(zu->text, "zu") != 0 || std::strchr("Pb", zu->cls) == nullptr) continue;
    const in_word* next = words[i + 1];
    const std::size_t n = std::strlen(next->text);
    const auto lower = isansilower(static_cast<unsigned char>(next->text[0])) != 0;
    const auto ends = [&](const char* tail) {
      const std::size_t t = std::strlen(tail);
      return n > t + 2 && std::strcmp(next->text + n - t, tail) == 0;
    };
    const bool gerundive = lower && (ends("nde") || ends("nden") || ends("ndes") || ends("nder") || ends("ndem"));
    const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    const bool adjective = lower && !gerundive && next->entry_cls == 'A' && std::strchr("AD", next->cls) != nullptr &&
                           (after == nullptr || std::strchr("*,.:;()C", after->cls) != nullptr);
    if (adjective) {
      SetTranslation(zu, "слишком"_w1251);
      SetCls(zu, 'D');
      zu->entry_cls = 'D';
      std::memset(zu->agr, 0, sizeof zu->agr);
      zu->state = zq::kStateFixed;
      continue;
    }
    const bool infinitive = lower && std::strchr("VX", next->cls) != nullptr && n > 2 && next->text[n - 1] == 'n';
    const bool stray = std::strchr("*,.:;()C", next->cls) != nullptr;
    // The rules put an adjective before the zu it came after (ist zu kurz).
    if (in_word* adj = words[i - 1]; stray && adj->entry_cls == 'A' && std::strchr("AD", adj->cls) != nullptr &&
                                     isansilower(static_cast<unsigned char>(adj->text[0])) != 0) {
      SetTranslation(zu, "слишком"_w1251);
      SetCls(zu, 'D');
      zu->entry_cls = 'D';
      std::memset(zu->agr, 0, sizeof zu->agr);
      zu->state = zq::kStateFixed;
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i - 1), i, 1);
      continue;
    }
    if (!gerundive && !infinitive && !stray) continue;
    // What is to be done to the noun: the passive participle. An
    // infinitive in -enden (zu verwenden) is read as a verb.
    // One whose entry is the verb's (verwendende: использовать) before its
    // noun is the participle all the same.
    if (gerundive && next->cls == 'V' && next->entry_cls == 'V' && after != nullptr && after->cls == 'N')
      SetCls(words[i + 1], 'A');
    if (gerundive && next->cls == 'A' && next->entry_cls == 'V') words[i + 1]->agr[kAgrPassive] = 1;
    SetCls(zu, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::Available() {
  const auto copula = [](const in_word* w) {
    return w->cls == 'X' && (zq::AsciiEqualNoCase(w->text, "ist") || zq::AsciiEqualNoCase(w->text, "sind"));
  };
  const auto bound = [](const in_word* w) { return std::strchr("*,;:", w->cls) != nullptr; };
  for (short v = 2; v + 2 < kParserArraySize && v + 1 < word_count; ++v) {
    in_word* there = words[v];
    if (there->cls != 'A' || !zq::AsciiEqualNoCase(there->text, "vorhanden")) continue;
    in_word* nicht = words[v - 1]->cls == 'K' && zq::AsciiEqualNoCase(words[v - 1]->text, "nicht") ? words[v - 1] : nullptr;
    short k = -1;
    if (bound(words[v + 1])) {
      // A main clause: the copula after its subject, only nicht between it
      // and vorhanden, or es and kein before what is (not) there.
      for (short j = static_cast<short>(v - 1); j > 1 && !bound(words[j]); --j)
        if (copula(words[j])) {
          k = j;
          break;
        }
    } else if (v + 2 < word_count && copula(words[v + 1]) && bound(words[v + 2])) {
      // A clause that ends in its verb (falls die Datei vorhanden ist).
      k = static_cast<short>(v + 1);
    }
    if (k < 0 || sentence_mark == '?') continue;
    in_word* is = words[k];
    if (is == nullptr) continue;
    const bool plural = zq::AsciiEqualNoCase(is->text, "sind");
    in_word* es = k < v && words[k - 1]->cls == 'R' && zq::AsciiEqualNoCase(words[k - 1]->text, "es") ? words[k - 1] : nullptr;
    in_word* kein = k + 1 < v && words[k + 1]->cls == 'K' && zq::AsciiEqualNoCase(words[k + 1]->text, "kein", 4)
                        ? words[k + 1]
                        : nullptr;
    // Adverbs may stand between (ist bereits vorhanden: уже существует).
    short adverbs = 0;
    bool already = false;
    for (short j = static_cast<short>(k + 1); k < v && j < v && words[j]->cls == 'D'; ++j, ++adverbs)
      already = already || zq::AsciiEqualNoCase(words[j]->text, "bereits") || zq::AsciiEqualNoCase(words[j]->text, "schon");
    if (k < v && es == nullptr && kein == nullptr &&
        !(k + 1 + adverbs == v || (nicht != nullptr && k + 2 + adverbs == v)))
      continue;
    if (es != nullptr && nicht != nullptr) continue;
    // kein in the subject of a clause that ends in its verb (wenn keine
    // Datei vorhanden ist: если нет файла) makes нет of itself.
    if (kein == nullptr && es == nullptr && nicht == nullptr)
      for (short j = static_cast<short>(std::min(k, v) - 1); j > 0 && !bound(words[j]) && std::strchr("NATQ", words[j]->cls) != nullptr;
           --j)
        if (words[j - 1]->cls == 'K' && zq::AsciiEqualNoCase(words[j - 1]->text, "kein", 4)) {
          kein = words[j - 1];
          break;
        }
    if (kein != nullptr && es == nullptr) {
      SetTranslation(kein, "нет"_w1251);
      SetCls(kein, 'P');
      kein->entry_cls = 'P';
      for (int a : {kAgrNumber, kAgrPerson, kAgrGender, kAgrTense}) kein->agr[a] = 0;
      kein->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      kein->state = zq::kStateFixed;
      SetCls(is, kDeleted);
      SetCls(there, kDeleted);
      RebuildSentence();
      return;
    }
    // The verb stands where vorhanden did, after any adverb (уже
    // существует); нет before what there is none of.
    in_word* verb = kein != nullptr ? is : there;
    SetCls(kein != nullptr ? there : is, kDeleted);
    SetCls(verb, 'D');
    verb->entry_cls = 'D';
    for (int a : {kAgrNumber, kAgrPerson, kAgrCase, kAgrGender, kAgrTense}) verb->agr[a] = 0;
    verb->state = zq::kStateFixed;
    if (kein != nullptr) {
      // нет governs its genitive as a preposition would.
      SetTranslation(verb, "нет"_w1251);
      SetCls(verb, 'P');
      verb->entry_cls = 'P';
      verb->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      SetCls(kein, kDeleted);
    } else if (nicht != nullptr) {
      SetTranslation(verb, plural ? "отсутствуют"_w1251 : "отсутствует"_w1251);
      SetCls(nicht, kDeleted);
    } else {
      // What is there already was made before: a file that exists.
      if (already) SetTranslation(verb, plural ? "существуют"_w1251 : "существует"_w1251);
      else SetTranslation(verb, plural ? "имеются"_w1251 : "имеется"_w1251);
    }
    if (es != nullptr) SetCls(es, kDeleted);
    RebuildSentence();
    return;
  }
}

void CDeRuParser::NoneLabel() {
  // A label of kein and its noun group alone (Keine Rechtschreibprüfung,
  // Keine Dateien) says there is none: нет проверки орфографии, нет файлов.
  // What follows the noun may name it further, with no verb (Kein Schutz
  // beim Start: нет защиты при запуске), and the label may stand in
  // brackets ((Kein Betreff): (нет темы)).
  short at = 1;
  if (word_count > 4 && std::strcmp(words[1]->text, "(") == 0) at = 2;
  if (word_count < 4 || words[at]->cls != 'K' || !zq::AsciiEqualNoCase(words[at]->text, "kein", 4)) return;
  short j = static_cast<short>(at + 1);
  while (j < word_count && words[j]->cls == 'A') ++j;
  if (j + 1 >= word_count || words[j]->cls != 'N') return;
  // A label closed by its infinitive (Keine Bestätigung abfragen) says not
  // to do it: не запрашивать подтверждение.
  if (const short last = static_cast<short>(word_count - 2);
      last > j && words[word_count - 1]->cls == '*' && words[last]->cls == 'V' && words[last]->agr[kAgrPerson] == 0) {
    bool plain = true;
    for (short k = static_cast<short>(j + 1); k < last; ++k) plain = plain && std::strchr("PDNTA", words[k]->cls) != nullptr;
    const std::size_t n = std::strlen(words[last]->text);
    if (plain && n > 2 && words[last]->text[n - 1] == 'n') {
      in_word* kein = words[at];
      SetTranslation(kein, "не"_w1251);
      SetCls(kein, 'D');
      kein->entry_cls = 'D';
      std::memset(kein->agr, 0, sizeof kein->agr);
      kein->state = zq::kStateFixed;
      words[last]->mark = 1;
      // Not to do something is said with the imperfective (не показывать),
      // where the dictionary lists one among the senses.
      if (const char* t = words[last]->tran; t != nullptr) {
        std::string_view senses(t);
        senses = senses.substr(0, std::min(senses.size(), senses.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ[")));
        const auto imperfective = [](std::string_view sense) {
          for (const char* tail : {"ывать"_w1251, "ивать"_w1251, "авать"_w1251})
            if (sense.ends_with(tail)) return true;
          return false;
        };
        const std::string_view first = senses.substr(0, std::min(senses.size(), senses.find(';')));
        // удалить: удалять, the pair the suffix makes.
        std::string pair;
        if (first.ends_with("ить"_w1251)) pair = std::string(first.substr(0, first.size() - 3)) + "ять"_w1251;
        std::string chosen;
        for (std::size_t from = first.size() + 1; from < senses.size() && chosen.empty() && !imperfective(first);) {
          std::size_t to = senses.find(';', from);
          if (to == std::string_view::npos) to = senses.size();
          const std::string_view sense = senses.substr(from, to - from);
          if (imperfective(sense) || (!pair.empty() && sense == pair)) chosen = sense;
          from = to + 1;
        }
        if (!chosen.empty()) SetTranslation(words[last], chosen.c_str());
      }
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at + 1), last, 1);
      RebuildSentence();
      return;
    }
  }
  // The infinitive of zu (Keine Berechtigung, die Datei zu lesen) says
  // what there is none for.
  for (short k = static_cast<short>(j + 1); k + 1 < word_count; ++k)
    if ((std::strchr("VXYUEeCR,", words[k]->cls) != nullptr && !(words[k]->cls == 'V' && words[k]->mark == 1)) ||
        static_cast<unsigned char>(words[k]->cls) == kZeLetter)
      return;
  if (words[word_count - 1]->cls != '*') return;
  in_word* kein = words[at];
  SetTranslation(kein, "нет"_w1251);
  SetCls(kein, 'P');
  kein->entry_cls = 'P';
  for (int a : {kAgrNumber, kAgrPerson, kAgrGender, kAgrTense}) kein->agr[a] = 0;
  kein->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  kein->state = zq::kStateFixed;
  RebuildSentence();
}

void CDeRuParser::ThereIs() {
  for (short k = 1; k + 2 < word_count; ++k) {
    in_word* gibt = words[k];
    if (gibt->cls != 'V' || !(zq::AsciiEqualNoCase(gibt->text, "gibt") || zq::AsciiEqualNoCase(gibt->text, "gab")))
      continue;
    const bool before = zq::AsciiEqualNoCase(words[k - 1]->text, "es") && words[k - 1]->cls == 'R';
    const bool after = zq::AsciiEqualNoCase(words[k + 1]->text, "es") && words[k + 1]->cls == 'R';
    if (!before && !after) continue;
    in_word* es = before ? words[k - 1] : words[k + 1];
    // What there is: the noun group after the verb and its es.
    short j = static_cast<short>(after ? k + 2 : k + 1);
    in_word* kein = nullptr;
    if (j < word_count && words[j]->cls == 'K' && zq::AsciiEqualNoCase(words[j]->text, "kein", 4)) kein = words[j++];
    else if (j < word_count && words[j]->cls == 'T') ++j;
    // A count before the noun (Es gibt zu viele Fenster: Есть слишком
    // много окон).
    if (j < word_count && words[j]->cls == 'D' && zq::AsciiEqualNoCase(words[j]->text, "zu")) ++j;
    if (j < word_count && (words[j]->cls == 'Q' || _isdigit(static_cast<unsigned char>(words[j]->text[0])) != 0)) ++j;
    if (j + 1 < word_count && words[j]->cls == 'N' && words[j + 1]->cls != '*' && words[j]->tran != nullptr &&
        std::strchr(words[j]->text, ' ') == nullptr && isansilower(static_cast<unsigned char>(words[j]->text[0])) != 0)
      ++j;
    while (j < word_count && words[j]->cls == 'A') ++j;
    if (j >= word_count || words[j]->cls != 'N') continue;
    // The past without kein would need был in the gender of what there
    // was, which a word of its own cannot take.
    const bool past = zq::AsciiEqualNoCase(gibt->text, "gab");
    if (past && kein == nullptr) continue;
    SetCls(gibt, 'D');
    gibt->entry_cls = 'D';
    for (int a : {kAgrNumber, kAgrPerson, kAgrCase, kAgrGender, kAgrTense}) gibt->agr[a] = 0;
    gibt->state = zq::kStateFixed;
    if (kein != nullptr) {
      // нет governs its genitive as a preposition would.
      SetTranslation(gibt, past ? "не было"_w1251 : "нет"_w1251);
      SetCls(gibt, 'P');
      gibt->entry_cls = 'P';
      gibt->agr[kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      SetCls(kein, kDeleted);
    } else {
      SetTranslation(gibt, "есть"_w1251);
    }
    SetCls(es, kDeleted);
    RebuildSentence();
  }
}

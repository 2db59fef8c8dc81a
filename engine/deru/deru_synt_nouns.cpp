// The German analysis's passes on noun groups: the act a verb's noun names
// (das Löschen: удаление), the forms of nouns and the adjectives declined
// before them, possessives, counts and plural marks, mass nouns, names
// before a hyphen, extended attributes, meisten, and the genitive kept
// with its noun.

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
using zq::deru::SentenceWords;

// The infinitive a Russian passive participle is made of (переименованный:
// переименовать, открытый: открыть, сохранённый: сохранить), or empty
// where a consonant change hides it (очищенный).
std::string VerbOfPassiveParticiple(std::string_view p) {
  static constexpr struct {
    const char* tail;
    const char* verb;
  } kTails[] = {
      {"ованный"_w1251, "овать"_w1251}, {"ёванный"_w1251, "евать"_w1251}, {"анный"_w1251, "ать"_w1251},
      {"янный"_w1251, "ять"_w1251},     {"вленный"_w1251, "вить"_w1251},  {"бленный"_w1251, "бить"_w1251},
      {"мленный"_w1251, "мить"_w1251},  {"пленный"_w1251, "пить"_w1251},  {"лённый"_w1251, "лить"_w1251},
      {"нённый"_w1251, "нить"_w1251},   {"рённый"_w1251, "рить"_w1251},   {"ленный"_w1251, "лить"_w1251},
      {"ненный"_w1251, "нить"_w1251},   {"ренный"_w1251, "рить"_w1251},   {"тый"_w1251, "ть"_w1251},
      // The present's: используемый, изменяемый, открываемый.
      {"уемый"_w1251, "овать"_w1251},   {"яемый"_w1251, "ять"_w1251},     {"аемый"_w1251, "ать"_w1251},
  };
  for (const auto& t : kTails) {
    const std::string_view tail(t.tail);
    if (p.size() > tail.size() + 2 && p.ends_with(tail))
      return std::string(p.substr(0, p.size() - tail.size())) + t.verb;
  }
  return {};
}

bool DeActionNoun(const char* tran) {
  std::size_t n = 0;
  while (tran[n] != '\0' && tran[n] != ';' && tran[n] != '|' && static_cast<unsigned char>(tran[n]) >= 0x80) ++n;
  const std::string_view sense(tran, n);
  for (const char* tail : {"ние"_w1251, "тие"_w1251, "ция"_w1251, "ск"_w1251, "ка"_w1251})
    if (sense.size() > std::strlen(tail) + 2 && sense.ends_with(tail)) return true;
  return false;
}

namespace {

// Verbs whose act noun no ending rule makes, by the end of the verb (so
// that перезаписать, выгрузить and переустановить come along).
struct ActNounEnding {
  const char* verb;
  const char* noun;
};

const ActNounEnding kActNounEndings[] = {
    {"записать"_w1251, "запись"_w1251},    {"пустить"_w1251, "пуск"_w1251},
    {"грузить"_w1251, "грузка"_w1251},     {"чистить"_w1251, "чистка"_w1251},
    {"казать"_w1251, "каз"_w1251},         {"искать"_w1251, "поиск"_w1251},
    {"выбрать"_w1251, "выбор"_w1251},      {"ввести"_w1251, "ввод"_w1251},
    {"вывести"_w1251, "вывод"_w1251},      {"отправить"_w1251, "отправка"_w1251},
    {"установить"_w1251, "установка"_w1251}, {"настроить"_w1251, "настройка"_w1251},
    {"проверить"_w1251, "проверка"_w1251}, {"создать"_w1251, "создание"_w1251},
    {"заменить"_w1251, "замена"_w1251},    {"заменять"_w1251, "замена"_w1251},
    {"отменить"_w1251, "отмена"_w1251},    {"отменять"_w1251, "отмена"_w1251},
    {"сменить"_w1251, "смена"_w1251},      {"войти"_w1251, "вход"_w1251},
    {"выйти"_w1251, "выход"_w1251},
    // вернуть's act is no act of its prefixed verbs, which come first.
    {"развернуть"_w1251, "развёртывание"_w1251}, {"свернуть"_w1251, "сворачивание"_w1251},
    {"повернуть"_w1251, "поворот"_w1251},  {"перевернуть"_w1251, "переворот"_w1251},
    {"вернуть"_w1251, "возврат"_w1251},
    {"экспортировать"_w1251, "экспорт"_w1251}, {"импортировать"_w1251, "импорт"_w1251},
    {"скачать"_w1251, "скачивание"_w1251}, {"вставить"_w1251, "вставка"_w1251}, {"начать"_w1251, "начало"_w1251},
    {"задать"_w1251, "задание"_w1251},     {"твердить"_w1251, "тверждение"_w1251},
};

// The act noun an ending makes of a verb: удалить, удалять: удаление;
// выключать: выключение; обновить: обновление; сворачивать: сворачивание;
// форматировать: форматирование; открыть: открытие. Empty when no rule
// holds: the consonant changes (очистить: очищение) are the table's.
std::string DerivedActNoun(std::string_view verb) {
  if (verb.ends_with("ся"_w1251) || verb.ends_with("сь"_w1251)) verb.remove_suffix(2);
  for (const ActNounEnding& e : kActNounEndings) {
    const std::string_view v(e.verb);
    if (verb.ends_with(v)) return std::string(verb.substr(0, verb.size() - v.size())) + e.noun;
  }
  if (verb.size() < 6) return {};
  const auto at = [&](std::size_t back) { return static_cast<unsigned char>(verb[verb.size() - back]); };
  const auto in = [](unsigned char c, const char* set) {
    return std::strchr(set, static_cast<char>(c)) != nullptr && c != 0;
  };
  const std::string_view stem = verb.substr(0, verb.size() - 3);
  // переместить: перемещение, сместить: смещение.
  if (verb.ends_with("стить"_w1251)) return std::string(verb.substr(0, verb.size() - 5)) + "щение"_w1251;
  if (verb.ends_with("ить"_w1251) || verb.ends_with("ять"_w1251)) {
    if (in(at(4), "лнрчжшщ"_w1251)) return std::string(stem) + "ение"_w1251;
    // ставить, давить: too short a stem to tell the act (ставка?) by rule.
    if (verb.ends_with("ить"_w1251) && in(at(4), "бпвмф"_w1251) && stem.size() >= 5)
      return std::string(stem) + "ление"_w1251;
    return {};
  }
  if (verb.ends_with("ывать"_w1251) || verb.ends_with("ивать"_w1251) || verb.ends_with("овать"_w1251))
    return std::string(verb.substr(0, verb.size() - 2)) + "ние"_w1251;
  if (verb.ends_with("ать"_w1251) && in(at(4), "чжшщ"_w1251)) return std::string(stem) + "ение"_w1251;
  if (verb.ends_with("ыть"_w1251)) return std::string(verb.substr(0, verb.size() - 1)) + "ие"_w1251;
  return {};
}

std::size_t SharedStart(std::string_view a, std::string_view b) {
  std::size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  return k;
}

// The senses of a translation part: what stands up to the next class
// letter, each sense up to ';' or '|'.
template <typename F>
void ForEachSense(const char* part, F&& f) {
  const char* p = part;
  while (*p == '[') {
    const char* close = std::strchr(p, ']');
    if (close == nullptr) return;
    p = close + 1;
  }
  while (*p != '\0') {
    const char* q = p;
    while (*q != '\0' && *q != ';' && *q != '|' && !(*q >= 'A' && *q <= 'Z')) ++q;
    if (q > p && !f(std::string_view(p, static_cast<std::size_t>(q - p)))) return;
    if (*q != ';' && *q != '|') return;
    p = q + 1;
  }
}

}  // namespace

bool DeActNoun(const char* tran, char* out, std::size_t cap) {
  if (tran == nullptr || cap == 0) return false;
  std::string_view verb;
  ForEachSense(tran, [&](std::string_view s) {
    verb = s;
    return false;
  });
  if (verb.empty() || static_cast<unsigned char>(verb[0]) < 0xC0 || verb.find(' ') != std::string_view::npos)
    return false;
  const std::string derived = DerivedActNoun(verb);
  // The noun part: an N after the verb's Cyrillic senses.
  const char* nouns = nullptr;
  for (const char* p = tran + 1; *p != '\0'; ++p)
    if (*p == 'N' && static_cast<unsigned char>(p[-1]) >= 0xC0) {
      nouns = p + 1;
      break;
    }
  std::string chosen;
  if (nouns != nullptr) {
    // The entry's own noun, when it is the verb's act: the derived one, or
    // one that shares the verb's stem (заменить: замена, загрузить:
    // загрузка), not a homograph's (Füllen: жеребёнок, Löschen: подчистка).
    // The first sense's other aspect may be the one whose act the entry
    // holds (отформатировать;форматировать: форматирование); another
    // verb's may not (удалить;гасить;тушить: not тушение).
    int tried = 0;
    ForEachSense(tran, [&](std::string_view v) {
      const bool pair = v == verb || verb.ends_with(v) || SharedStart(v, verb) >= 5;
      const std::string d = !pair ? std::string() : v == verb ? derived : DerivedActNoun(v);
      if (!d.empty())
        ForEachSense(nouns, [&](std::string_view s) {
          if (s == d) chosen = s;
          return chosen.empty();
        });
      return chosen.empty() && ++tried < 3;
    });
    if (chosen.empty())
      ForEachSense(nouns, [&](std::string_view s) {
        if (SharedStart(s, verb) >= 5) chosen = s;
        return chosen.empty();
      });
  }
  if (chosen.empty()) chosen = derived;
  if (chosen.empty() || chosen.size() + 1 > cap) return false;
  std::memcpy(out, chosen.data(), chosen.size());
  out[chosen.size()] = '\0';
  return true;
}

void CDeRuParser::DeReadActNouns() {
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || w->entry_cls != 'V' || (w->cls != 'V' && w->cls != 'N') ||
        w->tran == nullptr || w->lemma == nullptr || !Capitalised(w))
      continue;
    // One the passes before read as the infinitive it is (Das Speichern
    // ist fehlgeschlagen: Не удалось сохранить) stays a verb.
    if (w->cls == 'V' && w->mark == 1) continue;
    // The infinitive, or its genitive (des Löschens).
    const std::size_t n = std::strlen(w->text);
    const std::size_t l = std::strlen(w->lemma);
    const bool infinitive = (n == l && SameFolded(w->text, w->lemma)) ||
                            (n == l + 1 && w->text[l] == 's' && SameFolded(w->text, w->lemma, l));
    if (!infinitive || l < 4 || w->lemma[l - 1] != 'n') continue;
    // A capital inside a clause makes a noun of it only after what stands
    // before a noun: the neuter article, a preposition (beim, zum, vor
    // dem) or an adjective; one the lookup already read as a noun is one.
    in_word* before = words[i - 1];
    bool noun = w->cls == 'N';
    bool joined = false;
    if (!noun && i > 1 && before != nullptr) {
      if (before->cls == 'T')
        for (const char* a : {"das", "dem", "des", "ein", "eines", "einem"})
          noun = noun || zq::AsciiEqualNoCase(before->text, a);
      noun = noun || before->cls == 'P';
      // An adjective before it takes nothing but a noun (automatisches
      // Exportieren, das eigentliche Brennen).
      noun = noun || ((before->cls == 'A' || (before->cls == 'D' && before->entry_cls == 'A')) && LowerAnsi(before, 0));
    }
    // A label that opens with the infinitive and its genitive object
    // names the act (Herunterladen des Zertifikats: загрузка сертификата).
    const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
    if (!noun && i == 1 && next != nullptr && next->cls == 'T' &&
        (zq::AsciiEqualNoCase(next->text, "des") || zq::AsciiEqualNoCase(next->text, "der")))
      noun = true;
    // So does one whose object follows with von (Hochladen von Dateien:
    // загрузка файлов); a command puts its object first.
    if (!noun && i == 1 && next != nullptr && next->cls == 'P' && zq::AsciiEqualNoCase(next->text, "von"))
      noun = true;
    // The second of two acts joined by und or oder is an act as the first
    // is (beim Öffnen oder Speichern: при открытии или сохранении).
    if (!noun && i > 2 && before != nullptr && (before->cls == 'C' || before->cls == '&') &&
        (zq::AsciiEqualNoCase(before->text, "und") || zq::AsciiEqualNoCase(before->text, "oder"))) {
      const in_word* first = words[i - 2];
      noun = joined = first != nullptr && first->cls == 'N' && first->entry_cls == 'V' && Capitalised(first);
    }
    if (!noun) continue;
    char act[kTranBufSize];
    const bool found = DeActNoun(w->tran, act, sizeof act);
    // Without an act noun of its own the verb stays (the rules after may
    // still read it).
    if (!found) continue;
    if (found) SetTranslation(w, act);
    if (w->cls != 'N') {
      SetClass(w, 'N');
      w->agr[zq::kAgrCase] = 0;
      changed = true;
    }
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrPerson] = 3;
    // zum before an act says what for, wherever it stands (Zum Löschen
    // klicken: для удаления), and nach dem says after it (после открытия).
    // Adjectives may stand between (beim erneuten Laden: при повторной
    // загрузке).
    // The relations give the second act the first one's case.
    if (joined) continue;
    int k = i - 1;
    while (k > 1 && words[k] != nullptr && LowerAnsi(words[k], 0) &&
           (words[k]->cls == 'A' || (words[k]->cls == 'D' && words[k]->entry_cls == 'A')))
      --k;
    const bool article = k > 1 && words[k] != nullptr && words[k]->cls == 'T';
    in_word* p = article ? words[k - 1] : words[k];
    if (p == nullptr || p->cls != 'P') continue;
    const bool purpose = zq::AsciiEqualNoCase(p->text, "zum") && !article;
    const bool after = zq::AsciiEqualNoCase(p->text, "nach") && article;
    const bool when = zq::AsciiEqualNoCase(p->text, "beim") && !article;
    if (!purpose && !after && !when) continue;
    SetTranslation(p, purpose ? "для"_w1251 : after ? "после"_w1251 : "при"_w1251);
    p->agr[zq::kAgrCase] = static_cast<unsigned char>(when ? zq::kCaseBitPrepositional : zq::kCaseBitGenitive);
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadNounForms() {
  // The ending analysis reads some plurals of nouns (Effekte, of Effekt) as
  // verb forms; a capitalised word whose only entry is a noun's is that
  // noun, and a form its ending made is a plural.
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'V' || w->entry_cls != 'N' || !Capitalised(w)) continue;
    SetClass(w, 'N');
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  // "beim" before a noun says when or while (beim Öffnen der Datei: при
  // открытии файла, beim Start: при запуске), hardly ever at whose place;
  // the verb it makes a noun of is that noun.
  for (int i = 1; sentence_words.MayHold("beim") && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* beim = words[i];
    in_word* w = words[i + 1];
    if (beim == nullptr || w == nullptr || beim->cls != 'P' || !zq::AsciiEqualNoCase(beim->text, "beim")) continue;
    if (!Capitalised(w) || (w->cls != 'N' && w->cls != 'V') || w->tran == nullptr) continue;
    // A person or a place keeps у (beim Arzt: у врача): the noun must name
    // an act, a verb's or one whose Russian is a noun of action.
    if (w->entry_cls != 'V' && !DeActionNoun(w->tran)) continue;
    SetTranslation(beim, "при"_w1251);
    beim->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitPrepositional);
    if (w->cls == 'V' && w->entry_cls == 'V' && std::strchr(w->tran, 'N') != nullptr) {
      SetClass(w, 'N');
      w->agr[zq::kAgrNumber] = 0;
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrCase] = 0;
      changed = true;
    }
  }
  // bei before a thing says when or in what case (bei Auswahl: при
  // выделении, Fehler bei der Initialisierung: ошибка при инициализации);
  // у is for a person (bei dem Benutzer: у пользователя) or a name.
  for (int i = 1; sentence_words.MayHold("bei") && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* bei = words[i];
    if (bei == nullptr || bei->cls != 'P' || !zq::AsciiEqualNoCase(bei->text, "bei")) continue;
    int k = i + 1;
    if (DeWordAt(k) != nullptr && words[k]->cls == 'T') ++k;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A') && LowerAnsi(words[k], 0)) ++k;
    const in_word* w = DeWordAt(k);
    if (w == nullptr || w->cls != 'N' || !Capitalised(w) || w->tran == nullptr || w->state < zq::kStateFound) continue;
    std::size_t n = 0;
    while (w->tran[n] != '\0' && w->tran[n] != ';' && static_cast<unsigned char>(w->tran[n]) >= 0x80) ++n;
    const std::string_view sense(w->tran, n);
    bool person = sense.empty();
    for (const char* tail : {"тель"_w1251, "ник"_w1251, "щик"_w1251, "чик"_w1251, "ец"_w1251, "ист"_w1251, "ор"_w1251})
      person = person || sense.ends_with(tail);
    if (person) continue;
    SetTranslation(bei, "при"_w1251);
    bei->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitPrepositional);
  }
  // durch names what something is replaced with (durch X ersetzen:
  // заменить на X), or, with a participle or a passive, who or what did it
  // (durch Benutzer abgebrochen: прервано пользователем); through stays
  // через.
  for (int i = 1; sentence_words.MayHold("durch") && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* durch = words[i];
    if (durch == nullptr || durch->cls != 'P' || !zq::AsciiEqualNoCase(durch->text, "durch")) continue;
    int start = i, end = i + 1;
    while (start > 1 && std::strchr(",*C(", words[start - 1]->cls) == nullptr) --start;
    while (end < word_count && end < kParserArraySize && std::strchr(",*C()", words[end]->cls) == nullptr) ++end;
    bool replace = false, done = false;
    for (int k = start; k < end; ++k) {
      if (k == i) continue;
      const in_word* v = words[k];
      replace = replace || (v->lemma != nullptr && strcasecmp(v->lemma, "ersetzen") == 0);
      // A participle said of the thing (deaktiviert, abgebrochen) closing
      // the clause; a passive of werden may go through something instead
      // (durch das Netzwerk gesendet: через сеть).
      const std::size_t n = std::strlen(v->text);
      const bool shaped = LowerAnsi(v, 0) && n > 5 && std::strstr(v->text, "ge") != nullptr &&
                          (v->text[n - 1] == 't' || (v->text[n - 2] == 'e' && v->text[n - 1] == 'n'));
      done = done || (k == end - 1 && k > i + 1 && (v->cls == 'E' || v->entry_cls == 'E' || shaped));
    }
    for (int k = start; k < end; ++k)
      for (const char* f : {"wird", "werden", "wurde", "wurden", "worden"})
        if (std::strcmp(words[k]->text, f) == 0) done = false;
    if (replace) {
      SetTranslation(durch, "на"_w1251);
      durch->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
    } else if (done) {
      SetTranslation(durch, "");
      durch->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitInstrumental);
    }
  }
  // mit after a verb of beginning or ending names the edge, which Russian
  // says with с and the genitive (beginnt mit einem Punkt: начинается с
  // точки) and with the bare instrumental (endet mit einem Leerzeichen:
  // заканчивается пробелом), not with с of company.
  for (int i = 1; sentence_words.MayHold("mit") && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    if (p == nullptr || p->cls != 'P' || !zq::AsciiEqualNoCase(p->text, "mit")) continue;
    int edge = 0;  // 1 beginning, 2 ending
    in_word* verb = nullptr;
    for (const int step : {-1, 1}) {
      for (int k = i + step; edge == 0 && k > 0 && k < word_count && k < kParserArraySize; k += step) {
        in_word* v = words[k];
        verb = v;
        if (v == nullptr || std::strchr("*,;:C", v->cls) != nullptr) break;
        if (v->cls != 'V' || Capitalised(v)) continue;
        const char* root = v->lemma != nullptr && v->lemma[0] != '\0' ? v->lemma : v->text;
        if (strncasecmp(root, "beginn", 6) == 0 || strncasecmp(root, "anfang", 6) == 0) edge = 1;
        // The separated anfangen (fängt ... an) keeps its prefix apart.
        if ((strncasecmp(root, "fang", 4) == 0 || strncasecmp(root, "fängt"_w1252, 5) == 0) &&
            strcasecmp(v->prefix, "an") == 0)
          edge = 1;
        if (strncasecmp(root, "endet", 5) == 0 || strcasecmp(root, "enden") == 0 || strcasecmp(root, "endete") == 0)
          edge = 2;
      }
    }
    if (edge == 0) continue;
    // A thing begins with its edge: the reflexive, where the entry offers
    // it beside the transitive (Die Zeile fängt mit einem Leerzeichen an:
    // Строка начинается с пробела).
    if (edge == 1 && verb != nullptr && verb->agr[zq::kAgrPerson] == 3 && verb->tran != nullptr &&
        std::strstr(verb->tran, "начинаться"_w1251) != nullptr && words[1]->cls != 'R')
      SetTranslation(verb, "начинаться"_w1251);
    SetTranslation(p, edge == 1 ? "с"_w1251 : "");
    p->agr[zq::kAgrCase] =
        static_cast<unsigned char>(edge == 1 ? zq::kCaseBitGenitive : zq::kCaseBitInstrumental);
  }
  // zum or zur with an act that opens the sentence or a clause names the
  // aim of what follows (Zur Nutzung mit Windows: Для использования с
  // Windows, Zum Speichern klicken Sie ...: Для сохранения нажмите ...);
  // a direction would follow its verb.
  for (int i = 1; (sentence_words.MayHold("zum") || sentence_words.MayHold("zur")) && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    const in_word* before = words[i - 1];
    in_word* w = words[i + 1];
    if (p == nullptr || before == nullptr || w == nullptr || p->cls != 'P' || std::strchr("*,:;", before->cls) == nullptr ||
        !(zq::AsciiEqualNoCase(p->text, "zum") || zq::AsciiEqualNoCase(p->text, "zur")) || !Capitalised(w) ||
        (w->cls != 'N' && w->cls != 'V') || w->tran == nullptr)
      continue;
    const bool verbNoun = w->entry_cls == 'V' && std::strchr(w->tran, 'N') != nullptr;
    if (!verbNoun && (w->cls != 'N' || !DeActionNoun(w->tran))) continue;
    SetTranslation(p, "для"_w1251);
    p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
    if (!verbNoun) continue;
    SetClass(w, 'N');
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  // zum or zur between a noun and an act names what the thing is for (ein
  // Programm zur Installation: программа для установки, Ort zum Ignorieren:
  // место для игнорирования); after a verb it stays where to (zur Liste
  // hinzufügen). And von after an act or a set names what it is of, as
  // the genitive does (die Installation von Paketen: установка пакетов,
  // eine Liste von Dateien: список файлов), where after anything else it
  // tells whom from (Nachricht von Peter: от Петра).
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    in_word* before = words[i - 1];
    in_word* w = words[i + 1];
    if (p == nullptr || before == nullptr || w == nullptr || p->cls != 'P' || !Capitalised(before) ||
        before->tran == nullptr)
      continue;
    // A verb made a noun by its article (das Öffnen von Dateien: открытие
    // файлов) is that noun.
    if (before->cls == 'V' && before->entry_cls == 'V' && words[i - 2]->cls == 'T' &&
        std::strchr(before->tran, 'N') != nullptr && zq::AsciiEqualNoCase(p->text, "von")) {
      SetClass(before, 'N');
      before->agr[zq::kAgrNumber] = 0;
      before->agr[zq::kAgrPerson] = 3;
      before->agr[zq::kAgrCase] = 0;
      changed = true;
    }
    if (before->cls != 'N') continue;
    // A noun that governs its own preposition: соединение с сервером
    // (Verbindung zum Server), доступ к файлу (Zugriff auf die Datei).
    struct Governed {
      const char* noun;
      const char* german;
      const char* russian;
      unsigned char cases;
    };
    static const Governed kGoverned[] = {
        {"соединение"_w1251, "zu", "с"_w1251, zq::kCaseBitInstrumental},
        {"подключение"_w1251, "zu", "к"_w1251, zq::kCaseBitDative},
        {"доступ"_w1251, "auf", "к"_w1251, zq::kCaseBitDative},
    };
    const Governed* governed = nullptr;
    for (const Governed& g : kGoverned) {
      const std::size_t n = std::strlen(g.noun);
      const bool prep = zq::AsciiEqualNoCase(p->text, g.german, std::strlen(g.german)) &&
                        std::strlen(p->text) <= std::strlen(g.german) + 1;
      if (prep && std::strncmp(before->tran, g.noun, n) == 0 && static_cast<unsigned char>(before->tran[n]) < 0xC0)
        governed = &g;
    }
    if (governed != nullptr) {
      SetTranslation(p, governed->russian);
      p->agr[zq::kAgrCase] = governed->cases;
      continue;
    }
    const bool purpose = zq::AsciiEqualNoCase(p->text, "zum") || zq::AsciiEqualNoCase(p->text, "zur");
    if (purpose) {
      if (!Capitalised(w) || (w->cls != 'N' && w->cls != 'V') || w->tran == nullptr) continue;
      // The lookup may have read the capitalised infinitive as a noun
      // already (zum Öffnen); its entry is still the verb's.
      const bool verbNoun =
          (w->cls == 'V' || w->cls == 'N') && w->entry_cls == 'V' && std::strchr(w->tran, 'N') != nullptr;
      if (!verbNoun && (w->cls != 'N' || !DeActionNoun(w->tran))) continue;
      SetTranslation(p, "для"_w1251);
      p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      if (verbNoun) {
        SetClass(w, 'N');
        w->agr[zq::kAgrNumber] = 0;
        w->agr[zq::kAgrPerson] = 3;
        w->agr[zq::kAgrCase] = 0;
        changed = true;
      }
      continue;
    }
    if (!zq::AsciiEqualNoCase(p->text, "von") || w->cls == 'H' || w->cls == static_cast<char>(kName)) continue;
    bool set = false;
    for (const char* head : {"Liste", "Anzahl", "Menge", "Gruppe", "Sammlung", "Reihe", "Teil", "Auswahl"})
      set = set || std::strcmp(before->text, head) == 0;
    // A bare plural after von says what kind of thing (Kontrolle von
    // Prüfsummen: контроль контрольных сумм), no sender.
    const bool bare = w->cls == 'N' && Capitalised(w) && w->agr[zq::kAgrNumber] == 1 && w->state >= zq::kStateFound;
    if (!set && !bare && before->entry_cls != 'V' && !DeActionNoun(before->tran)) continue;
    SetTranslation(p, "");
    p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  }
  // A capitalised infinitive joined by und or oder to an act is an act too
  // (zum Kopieren oder Drucken: для копирования или печати), not a verb
  // of the clause.
  for (int i = 3; (sentence_words.MayHold("und") || sentence_words.MayHold("oder")) && i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* c = words[i - 1];
    const in_word* first = words[i - 2];
    if (w == nullptr || w->cls != 'V' || w->entry_cls != 'V' || !Capitalised(w) || w->tran == nullptr ||
        std::strchr(w->tran, 'N') == nullptr || (c->cls != 'C' && c->cls != '&') || !(zq::AsciiEqualNoCase(c->text, "und") || zq::AsciiEqualNoCase(c->text, "oder")) ||
        first->cls != 'N' || first->entry_cls != 'V' || !Capitalised(first) || w->lemma == nullptr ||
        !SameFolded(w->text, w->lemma) || std::strlen(w->text) != std::strlen(w->lemma))
      continue;
    SetClass(w, 'N');
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  // Suche nach Updates: the search of what is sought, the genitive (поиск
  // обновлений), not в.
  for (int i = 2; sentence_words.MayHold("nach") && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* nach = words[i];
    const in_word* search = words[i - 1];
    if (nach->cls != 'P' || !zq::AsciiEqualNoCase(nach->text, "nach") || search->cls != 'N' ||
        search->tran == nullptr || std::strncmp(search->tran, "поиск"_w1251, std::strlen("поиск"_w1251)) != 0 ||
        words[i + 1]->kind != zq::kWordKind)
      continue;
    SetTranslation(nach, "");
    nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  }
  // warten auf: what is waited for is the genitive (Wartet auf das
  // Hochladen: ждёт отправки, warte auf Antwort: жду ответа), no на.
  for (int i = 2; sentence_words.MayHold("auf") && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* auf = words[i];
    const in_word* wait = words[i - 1];
    if (auf->cls != 'P' || !zq::AsciiEqualNoCase(auf->text, "auf") || wait->lemma == nullptr ||
        !zq::AsciiEqualNoCase(wait->lemma, "warten") || std::strchr("VN", wait->cls) == nullptr ||
        words[i + 1]->kind != zq::kWordKind)
      continue;
    SetTranslation(auf, "");
    auf->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  }
  // nach with suchen names what is sought, which искать takes as its
  // object (Nach Updates suchen: Искать обновления, not в обновлениях).
  for (int i = 1; sentence_words.MayHold("suchen") && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* nach = words[i];
    if (nach->cls != 'P' || !zq::AsciiEqualNoCase(nach->text, "nach") || words[i + 1]->kind != zq::kWordKind ||
        (nach->tran != nullptr && nach->tran[0] == '\0'))
      continue;
    bool seek = false;
    for (int d : {-1, 1})
      for (int k = i + d; k > 0 && k < word_count && k < kParserArraySize && !seek; k += d) {
        const in_word* w = words[k];
        if (w == nullptr || std::strchr("*,;:C", w->cls) != nullptr) break;
        seek = w->cls == 'V' && w->lemma != nullptr && zq::AsciiEqualNoCase(w->lemma, "suchen");
      }
    if (!seek) continue;
    SetTranslation(nach, "");
    nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
  }
  // von or vom in a passive clause names who or what did it, which Russian
  // says in the instrumental (Die Datei wurde von dem Benutzer geöffnet:
  // Файл был открыт пользователем).
  for (int i = 1; (sentence_words.MayHold("von") || sentence_words.MayHold("vom")) && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    if (p == nullptr || p->cls != 'P' || p->tran == nullptr || p->tran[0] == '\0' ||
        !(zq::AsciiEqualNoCase(p->text, "von") || zq::AsciiEqualNoCase(p->text, "vom")))
      continue;
    int start = i, end = i + 1;
    while (start > 1 && std::strchr(",*C", words[start - 1]->cls) == nullptr) --start;
    while (end < word_count && end < kParserArraySize && std::strchr(",*C", words[end]->cls) == nullptr) ++end;
    bool werden = false, participle = false;
    for (int k = start; k < end; ++k) {
      for (const char* f : {"wird", "werden", "wurde", "wurden", "worden"})
        werden = werden || std::strcmp(words[k]->text, f) == 0;
      participle = participle || (k > i && (words[k]->cls == 'E' || words[k]->entry_cls == 'E'));
    }
    if (!werden || !participle) continue;
    SetTranslation(p, "");
    p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitInstrumental);
  }
  if (changed) RebuildSentence();
  // A noun after alle, einige or the like is plural, however its
  // form reads (alle Benutzer: все пользователи, einige Ordner: некоторые
  // папки): the nouns in -er, -el and -en write both numbers alike.
  // (viele and wenige are много and мало, which govern a genitive.)
  const bool quantified = sentence_words.MayHoldAny(zq::DeList::plural_quantifier);
  for (int i = 1; quantified && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    const in_word* d = words[i];
    if (d == nullptr || d->kind != zq::kWordKind || !zq::InList(d, zq::DeList::plural_quantifier)) continue;
    int k = i + 1;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A') && LowerAnsi(words[k], 0)) ++k;
    if (DeWordAt(k) != nullptr && words[k]->cls == 'N' && Capitalised(words[k])) words[k]->agr[zq::kAgrNumber] = 1;
  }
  // viele, mehrere and wenige count: много, несколько, мало, with the
  // noun in the genitive plural that the relations give it (viele Dateien:
  // много файлов, mehrere Fehler: несколько ошибок).
  const bool counted = sentence_words.MayHoldAny(zq::DeList::counting_quantifier);
  for (int i = 1; counted && i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* d = words[i];
    if (d == nullptr || d->kind != zq::kWordKind) continue;
    const zq::WordLists::Item* count = zq::ListMatch(std::string_view(d->text), zq::DeList::counting_quantifier);
    if (count == nullptr) continue;
    int k = i + 1;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A') && LowerAnsi(words[k], 0)) ++k;
    if (DeWordAt(k) == nullptr || words[k]->cls != 'N' || !Capitalised(words[k])) continue;
    // weniger before a noun is also the comparative (weniger Speicher:
    // меньше памяти); only its plural noun counts here.
    if (zq::AsciiEqualNoCase(d->text, "weniger") && words[k]->agr[zq::kAgrNumber] != 1) continue;
    SetListTranslation(d, zq::DeList::counting_quantifier, *count);
    SetClass(d, 'N');
    SetEntry(d, 'N');
    std::memset(d->agr, 0, sizeof d->agr);
    d->agr[zq::kAgrPerson] = 3;
    d->state = zq::kStateFixed;
    for (int j = i + 1; j <= k; ++j) words[j]->agr[zq::kAgrNumber] = 1;
    // zu viele, zu wenige: too many, too few (Zu viele Empfänger: Слишком
    // много получателей), not the preposition.
    if (in_word* zu = words[i - 1]; zu != nullptr && zq::AsciiEqualNoCase(zu->text, "zu")) {
      SetTranslation(zu, "слишком"_w1251);
      SetClass(zu, 'D');
      SetEntry(zu, 'D');
      std::memset(zu->agr, 0, sizeof zu->agr);
      zu->state = zq::kStateFixed;
    }
  }
  // A noun read as a plural right after an article of the singular alone
  // (einen, dem, des, ...) is singular, however its ending read: the weak
  // masculines (den Namen, dem Kunden) end in -n or -en in every case but
  // the nominative. "den" is also the dative plural, which a preposition
  // governs ("mit den Namen"); without one, before a masculine, it is the
  // accusative singular. Adjectives may stand between (einen neuen
  // Namen: новое имя).
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    int a = i - 1;
    while (a > 1 && words[a] != nullptr && (words[a]->cls == 'A' || zq::AsciiEqualNoCase(words[a]->text, "zu"))) --a;
    const in_word* t = words[a];
    if (w == nullptr || t == nullptr || w->cls != 'N' || t->cls != 'T' || w->agr[zq::kAgrNumber] != 1) continue;
    bool singular = false;
    for (const char* article : {"einen", "dem", "einem", "des", "eines"})
      singular = singular || zq::AsciiEqualNoCase(t->text, article);
    const in_word* before = a >= 1 ? words[a - 1] : nullptr;
    if (zq::AsciiEqualNoCase(t->text, "den") && w->agr[zq::kAgrGender] == 1 &&
        (before == nullptr || before->cls != 'P'))
      singular = true;
    if (singular) w->agr[zq::kAgrNumber] = 0;
  }
}

namespace {

// A German possessive determiner: its stem, the person and number of its
// owner (3 with gender for sein and ihr), its own Russian word, and whether
// the owner is the polite Sie (Ihr, written with a capital).
struct Possessive {
  const char* stem;
  int person;        // 1 to 3
  bool plural;       // the owner's number
  const char* own;   // the word when the owner is not the subject
};

constexpr Possessive kPossessives[] = {
    {"mein", 1, false, "мой"_w1251},  {"dein", 2, false, "твой"_w1251}, {"sein", 3, false, "его"_w1251},
    {"ihr", 3, false, "её"_w1251},    {"unser", 1, true, "наш"_w1251},  {"euer", 2, true, "ваш"_w1251},
    {"eur", 2, true, "ваш"_w1251},
};

// The possessive that `text` is a form of (mein, meine, meinen, meinem,
// meiner, meines), or null.
const Possessive* PossessiveOf(const char* text) {
  for (const Possessive& p : kPossessives) {
    const std::size_t n = std::strlen(p.stem);
    if (strncasecmp(text, p.stem, n) != 0) continue;
    const char* ending = text + n;
    for (const char* e : {"", "e", "en", "em", "er", "es"})
      if (std::strcmp(ending, e) == 0) return &p;
  }
  return nullptr;
}

}  // namespace

void CDeRuParser::DeReadPossessives() {
  // A possessive before its noun reads as the owner's word (мой, его), and
  // as свой where the owner is the subject of its clause (Er ruft seinen
  // Freund an: своему другу); the lookup takes its forms for other words
  // (Seine, meinen, Sein). The polite Ihr stays ваш, as interface text
  // writes it.
  if (!sentence_words.MayHoldAny(zq::DeList::possessive_determiner)) return;
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || !zq::InList(w, zq::DeList::possessive_determiner)) continue;
    const Possessive* p = PossessiveOf(w->text);
    if (p == nullptr) continue;
    const bool first = ClauseBound(words[i - 1]) && words[i - 1]->cls == '*';
    const bool capital = UpperAnsi(w, 0);
    if (capital && !first && !(p->person == 3 && std::strncmp(w->text, "Ihr", 3) == 0)) continue;
    // The noun it determines, perhaps after one adjective.
    const in_word* n = words[i + 1];
    if (n != nullptr && !Capitalised(n) && i + 2 < word_count) n = words[i + 2];
    if (n == nullptr || n->cls != 'N' || !Capitalised(n)) continue;
    const bool polite = std::strncmp(w->text, "Ihr", 3) == 0;
    // The clause's subject before the possessive: a pronoun, or a noun
    // before a finite verb; none when the possessive opens the subject.
    bool verbBefore = false;
    int subjectPerson = 0;
    bool subjectPlural = false;
    for (int k = i - 1; k > 0 && !ClauseBound(words[k]); --k) {
      const in_word* x = words[k];
      if (x->cls == 'V' || x->cls == 'X' || x->cls == 'x' || x->cls == 'U' || x->cls == 'Y') verbBefore = true;
      bool pl = false;
      if (const int person = x->cls == 'R' ? PronounPerson(x, &pl) : 0; person != 0) {
        subjectPerson = person;
        subjectPlural = pl;
      } else if (x->cls == 'N' && subjectPerson == 0) {
        subjectPerson = 3;
        subjectPlural = x->agr[zq::kAgrNumber] == 1;
      }
    }
    const bool own = !polite && verbBefore && subjectPerson == p->person &&
                     (p->person == 3 || subjectPlural == p->plural) &&
                     !(p->person == 3 && std::strncmp(p->stem, "sein", 4) == 0 && subjectPlural);
    const char* text = polite ? "ваш"_w1251 : own ? "свой"_w1251 : p->own;
    SetClass(w, 'A');
    w->entry_cls = 'A';
    w->old_cls = 'A';
    for (int a : {zq::kAgrNumber, zq::kAgrPerson, zq::kAgrCase, zq::kAgrGender, zq::kAgrTense}) w->agr[a] = 0;
    SetTranslation(w, text);
    w->state = zq::kStateFixed;
    // Before a masculine noun the -en form is the accusative singular (Ihren
    // Namen, seinen Kunden), whatever plural the noun's ending read; -em and
    // -es are singular always.
    const std::size_t len = std::strlen(w->text);
    if (in_word* noun = words[i + 1]; noun->cls == 'N' && noun->agr[zq::kAgrNumber] == 1 && len > 2) {
      const char* ending = w->text + len - 2;
      if (std::strcmp(ending, "em") == 0 || std::strcmp(ending, "es") == 0 ||
          (std::strcmp(ending, "en") == 0 && noun->agr[zq::kAgrGender] == 1 && words[i - 1]->cls != 'P'))
        noun->agr[zq::kAgrNumber] = 0;
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadDeclinedAdjectives() {
  // An adjective with a case ending is no adverb, which German leaves bare:
  // opening a label before its noun it is the noun's (Neuen QR-Code
  // erzeugen: Создать новый QR-код, Weitere verfügbare Adressfelder:
  // Дополнительные доступные поля адреса, was Новый создать, Дополнительный
  // доступные).
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* next = words[i + 1];
    // Only a noun or another adjective follows (Alle Maximieren: an act).
    if (w->cls != 'D' || w->entry_cls != 'A' || w->kind != zq::kWordKind || !UpperAnsi(w, 0) ||
        !((UpperAnsi(next, 0) && next->cls != 'V') || next->entry_cls == 'A' || next->entry_cls == 'E'))
      continue;
    const std::string_view text(w->text);
    if (text.size() < 4) continue;
    bool ending = false;
    for (const char* e : {"e", "en", "er", "es", "em"}) ending = ending || text.ends_with(e);
    if (!ending) continue;
    SetClass(w, 'A');
    changed = true;
  }
  if (changed) RebuildSentence();
  // With no determiner before it, an adjective in -e before a masculine or
  // neuter noun says that noun is plural, as alle does (Offene Fenster:
  // Открытые окна, Alle Thunar-Fenster schließen: Закрыть все окна
  // Thunar); their singular would end in -er or -es.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    const in_word* w = words[i];
    const in_word* before = words[i - 1];
    const std::string_view text(w->text);
    // What comes before opens the noun group: a bound, a mark, a
    // preposition, a conjunction or a verb.
    if (w->kind != zq::kWordKind || (w->entry_cls != 'A' && w->cls != 'A') || text.size() < 3 || !text.ends_with("e") ||
        std::strchr("*,;:(PCVX", before->cls) == nullptr || zq::AsciiEqualNoCase(before->text, "zu"))
      continue;
    int k = i + 1;
    while (k < word_count && k < kParserArraySize && std::strchr("A#-", words[k]->cls) != nullptr) ++k;
    in_word* noun = DeWordAt(k);
    if (noun == nullptr || noun->cls != 'N' || !Capitalised(noun) || noun->agr[zq::kAgrNumber] != 0 ||
        (noun->agr[zq::kAgrGender] == 2 && !zq::AsciiEqualNoCase(w->text, "alle")))
      continue;
    noun->agr[zq::kAgrNumber] = 1;
  }
}

void CDeRuParser::DeReadCounts() {
  const SentenceWords& has = sentence_words;
  if (!has.MayHold("um") && !has.MayHold("in") && !has.MayHold("Rands") && !has.MayHold("Rande") &&
      !has.MayHold("Abbildung") && !has.MayHold("Aufruf") && !has.MayHold("Aufrufe") && !has.MayHold("Aufrufs") &&
      !has.MayHold("alle") && !has.MayHold("einige") && !has.MayHold("einigen"))
    return;
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* next = words[i + 1];
    if (w->kind != zq::kWordKind) continue;
    // um before a number is by how much (um 90 Grad drehen: повернуть на 90
    // градусов), no purpose.
    if (zq::AsciiEqualNoCase(w->text, "um") && next->text[0] >= '0' && next->text[0] <= '9') {
      SetTranslation(w, "на"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
      w->state = zq::kStateFixed;
      changed = true;
      continue;
    }
    // A size given in a unit counts it: the plural (in Pixel: в пикселях,
    // in Prozent: в процентах).
    if (zq::AsciiEqualNoCase(w->text, "in") && next->cls == 'N' && next->kind == zq::kWordKind) {
      if (zq::InList(next, zq::DeList::size_unit)) words[i + 1]->agr[zq::kAgrNumber] = 1;
      continue;
    }
    // Rands and Rande are forms of Rand, the edge of a thing (des unteren
    // Rands: нижней границы), which the lookup takes for a beet.
    if (w->cls == 'N' && (std::strcmp(w->text, "Rands") == 0 || std::strcmp(w->text, "Rande") == 0)) {
      SetTranslation(w, "граница"_w1251);
      continue;
    }
    // Abbildung before its number names a figure of the text (Abbildung
    // 3.4: Рисунок 3.4), not a picture.
    if (zq::AsciiEqualNoCase(w->text, "Abbildung") && next->text[0] >= '0' && next->text[0] <= '9') {
      SetTranslation(w, "рисунок"_w1251);
      continue;
    }
    // A call of a program or a function is вызов, no appeal; the head of a
    // usage line is Использование (Aufruf: prog [OPTION]).
    if (w->cls == 'N' && (zq::AsciiEqualNoCase(w->text, "Aufruf") || zq::AsciiEqualNoCase(w->text, "Aufrufe") ||
                          zq::AsciiEqualNoCase(w->text, "Aufrufs"))) {
      SetTranslation(w, i == 1 && next->cls == ':' ? "использование"_w1251 : "вызов"_w1251);
      continue;
    }
    // Alle alone before a label's infinitive is its object, all of them
    // (Alle einklappen: Свернуть все), not всё.
    if (i == 1 && zq::AsciiEqualNoCase(w->text, "alle") && next->cls == 'V' && next->agr[zq::kAgrPerson] == 0 &&
        LowerAnsi(next, 0) && i + 2 < word_count && std::strchr("*P", words[i + 2]->cls) != nullptr) {
      SetTranslation(w, "все"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      std::memset(w->agr, 0, sizeof w->agr);
      w->state = zq::kStateFixed;
      // The act first, one act as a button does it.
      SetGb(words[i + 1], zq::kAgrAspect, 1);
      word_count = MoveWordBlock(queue, words, cls_string, 1, 2, 1);
      changed = true;
      ++i;
      continue;
    }
    // einige before a plural counts it, as mehrere does (einige Minuten:
    // несколько минут, was некоторым минуты).
    if (!zq::AsciiEqualNoCase(w->text, "einige") && !zq::AsciiEqualNoCase(w->text, "einigen")) continue;
    int k = i + 1;
    while (k < word_count && k < kParserArraySize && words[k]->cls == 'A') ++k;
    if (k >= word_count || k >= kParserArraySize || words[k]->cls != 'N' || words[k]->agr[zq::kAgrNumber] != 1) continue;
    SetTranslation(w, "несколько"_w1251);
    SetClass(w, 'N');
    SetEntry(w, 'N');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrPerson] = 3;
    w->state = zq::kStateFixed;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadPluralMarks() {
  // Datei(en), Spur(en), Sekunde(n): one or more of the thing, which
  // Russian says with the plural alone (файлы, дорожки, секунды).
  bool changed = false;
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* noun = words[i];
    in_word* open = words[i + 1];
    in_word* mark = words[i + 2];
    in_word* close = words[i + 3];
    if (noun == nullptr || open == nullptr || mark == nullptr || close == nullptr || noun->cls != 'N' ||
        open->cls != '(' || close->cls != ')')
      continue;
    bool plural = false;
    for (const char* e : {"n", "en", "e", "s", "er", "nen"}) plural = plural || std::strcmp(mark->text, e) == 0;
    if (!plural) continue;
    noun->agr[zq::kAgrNumber] = 1;
    // The bracket hid the capital that opens the sentence.
    if (i == 1 && words[0] != nullptr && words[0]->caps == 0 && Capitalised(noun)) words[0]->caps = 1;
    SetClass(open, kDeleted);
    SetClass(mark, kDeleted);
    SetClass(close, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadMost() {
  if (!sentence_words.MayHold("meisten")) return;
  // die meisten Dateien: most of them, большинство файлов, not the
  // superlative of viel (наибольшие файлы).
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* most = words[i];
    const in_word* article = words[i - 1];
    in_word* noun = words[i + 1];
    if (most == nullptr || article == nullptr || noun == nullptr || std::strcmp(most->text, "meisten") != 0 ||
        article->cls != 'T' || noun->cls != 'N' || noun->agr[zq::kAgrNumber] == 0)
      continue;
    if (!zq::AsciiEqualNoCase(article->text, "die") && !zq::AsciiEqualNoCase(article->text, "den") &&
        !zq::AsciiEqualNoCase(article->text, "der"))
      continue;
    SetTranslation(most, "большинство"_w1251);
    SetClass(most, 'N');
    most->agr[zq::kAgrNumber] = 0;
    most->agr[zq::kAgrPerson] = 3;
    most->agr[zq::kAgrGender] = 0;
    most->agr[zq::kAgrCase] = 0;
    noun->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
    SetClass(words[i - 1], kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadMassNouns() {
  for (int k = 1; k < word_count && k < kParserArraySize; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->cls != 'N' || w->agr[zq::kAgrNumber] != 1 || w->tran == nullptr) continue;
    for (const char* mass : {"информация"_w1251, "помощь"_w1251, "поддержка"_w1251, "обеспечение"_w1251}) {
      const std::size_t n = std::strlen(mass);
      if (std::strncmp(w->tran, mass, n) != 0 || static_cast<unsigned char>(w->tran[n]) >= 0xC0) continue;
      w->agr[zq::kAgrNumber] = 0;
      // The finite verb right after its subject agrees (Die Informationen
      // wurden gespeichert: Информация была сохранена).
      // A form in -en after the article's noun is its present, no
      // infinitive of a label (Die Informationen fehlen: Информация
      // отсутствует; Informationen anzeigen stays).
      in_word* verb = DeWordAt(k + 1);
      if (verb == nullptr || std::strchr("VXYU", verb->cls) == nullptr) continue;
      if (verb->agr[zq::kAgrPerson] == 0 && verb->cls == 'V' && k > 1 && words[k - 1]->cls == 'T') {
        verb->agr[zq::kAgrPerson] = 3;
        verb->agr[zq::kAgrTense] = 0;
      }
      if (verb->agr[zq::kAgrPerson] == 3) verb->agr[zq::kAgrNumber] = 0;
    }
  }
}

void CDeRuParser::DeReadNamesBeforeHyphen() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != static_cast<char>(zq::cls::kUnknown) || w->state >= zq::kStateFound ||
        words[i + 1]->cls != '-' || words[i + 2]->cls != 'N')
      continue;
    SetClass(w, 'N');
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadExtendedAttributes() {
  // German puts what a participle says of its noun between the article
  // and the participle (Die im Menü des Kindes angezeigte Zeichenkette,
  // Die für gerade Zeilen zu verwendende Farbe); word by word the phrase
  // tears the article from its noun (В меню показанной строки). After the
  // noun it reads as Russian says it: показанная строка в меню, цвет,
  // используемый для чётных строк. The participle or adjective is
  // declined, the phrase one of prepositions, articles, nouns and
  // adjectives, and the noun closes the group and its clause: before a
  // verb the phrase after the noun would read as the verb's (Die in diesem
  // Ordner gespeicherten Dateien werden gelöscht).
  // A label may open with the phrase itself, without an article (Zwischen
  // Zellen eingefügter Platz: Вставленное место между ячейками).
  for (int a = 0; a + 3 < word_count && a + 3 < kParserArraySize; ++a) {
    const in_word* article = words[a];
    if (a == 0 && (words[1] == nullptr || words[1]->cls != 'P')) continue;
    if (article == nullptr || (article->cls != 'T' && a != 0) || words[a + 1] == nullptr ||
        std::strchr("PTD", words[a + 1]->cls) == nullptr)
      continue;
    int w = a + 2;
    int noun = 0;
    for (; w + 1 < word_count && w < kParserArraySize; ++w) {
      const in_word* x = words[w];
      if (x == nullptr) break;
      // zu of a gerundive (zu verwendende), which the lookup may split
      // from a prefix (hervorzuhebende).
      if (zq::AsciiEqualNoCase(x->text, "zu")) continue;
      if (std::strchr("PTNADM#C", x->cls) == nullptr && !(x->cls == 'E' || x->cls == 'V')) break;
      if (x->cls == 'C' && !zq::AsciiEqualNoCase(x->text, "und") && !zq::AsciiEqualNoCase(x->text, "oder")) break;
      const std::size_t n = std::strlen(x->text);
      const bool declined = LowerAnsi(x, 0) && n > 4 &&
                            (x->text[n - 1] == 'e' || (x->text[n - 2] == 'e' && std::strchr("nrsm", x->text[n - 1])));
      // A participle of the past, an adjective, or one of the present
      // (-end-), which the lookup may give the verb's entry.
      const std::string_view text(x->text);
      const bool present = text.find("nde") != std::string_view::npos;
      const bool attribute = declined && ((std::strchr("ADE", x->cls) != nullptr && std::strchr("AE", x->entry_cls) != nullptr) ||
                                          (std::strchr("AV", x->cls) != nullptr && x->entry_cls == 'V' && present));
      if (!attribute) {
        if (x->cls == 'E' || x->cls == 'V') break;
        continue;
      }
      // Adjectives, then the noun, then the group's end.
      int k = w + 1;
      while (k < word_count && k < kParserArraySize && std::strchr("AD", words[k]->cls) != nullptr &&
             words[k]->entry_cls == 'A')
        ++k;
      if (k + 1 >= word_count || k + 1 >= kParserArraySize || words[k]->cls != 'N' || !Capitalised(words[k]) ||
          std::strchr("*,;:", words[k + 1]->cls) == nullptr)
        continue;
      noun = k;
      break;
    }
    if (noun == 0) continue;
    // zu of a gerundive stays with it (zu verwendende).
    int attribute = w;
    if (zq::AsciiEqualNoCase(words[w - 1]->text, "zu") && w - 1 > a + 1) --attribute;
    const int first = a + 1;
    const int count = attribute - first;
    if (count < 2) continue;
    // Without an article the phrase is the preposition's group, closed by
    // its noun (Mit den ausgewählten Dateien is one group: С выбранными
    // файлами).
    if (a == 0 && words[attribute - 1]->cls != 'N') continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(noun + 1), static_cast<short>(first),
                               static_cast<short>(count));
    RebuildSentence();
    a = noun;
  }
}

void CDeRuParser::DeKeepGenitiveWithNoun() {
  // The verb complex puts the verb where its auxiliary stood, past the
  // subject's first group; a prepositional group the analysis made that
  // noun's genitive (Suche nach Updates: поиск обновлений) belongs to the
  // subject and goes back in front of the verb (Die Suche nach Updates
  // wurde abgebrochen: Поиск обновлений был прерван).
  for (short k = 2; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    const in_word* noun = words[k - 1];
    const in_word* verb = words[k];
    const in_word* group = words[k + 1];
    const unsigned char vc = static_cast<unsigned char>(verb->cls);
    if (noun->cls != 'N' || (vc != 'V' && vc != "З"_c1251) || group->cls != 'P' || group->tran == nullptr ||
        group->tran[0] != '\0' || group->agr[zq::kAgrCase] != zq::kCaseBitGenitive)
      continue;
    // Only the noun's own: what is sought after a search, what is done to
    // after an act; warten auf gives its genitive to the verb.
    const in_word* key = noun->grp_last != nullptr ? noun->grp_last : noun;
    if (key->tran == nullptr ||
        !((zq::AsciiEqualNoCase(group->text, "nach") &&
           std::strncmp(key->tran, "поиск"_w1251, std::strlen("поиск"_w1251)) == 0) ||
          (zq::AsciiEqualNoCase(group->text, "von") && DeActionNoun(key->tran))))
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    ++k;
  }
}

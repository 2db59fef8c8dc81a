// The German analysis's passes on the modal verbs: a modal with its
// infinitive, a modal with a passive (muss gespeichert werden), the state
// a modal tells (kann nicht geöffnet werden), the impersonal and the
// subjectless modal (man kann, es muss).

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

void CDeRuParser::DeReadModalState() {
  // A state that must hold (Sie müssen angemeldet sein, Die Datei muss
  // gespeichert sein) is должен быть and the short participle: Вы должны
  // быть авторизованы, Файл должен быть сохранён. So is a quality the
  // sentence closes with (Das Fenster soll sichtbar sein: Окно должно быть
  // видимо, was Окно должно явно). The participle and a form
  // of sein make the short participle as ist gespeichert does; должен
  // agrees with the subject before the modal. A question asked with the
  // modal first has its own reading (Soll ... ?: Должен ли ...).
  if (sentence_mark == '?' && words[1] != nullptr && DeModalForm(words[1])) return;
  if (!sentence_words.MayHold("sein")) return;
  for (int m = 2; m + 3 < word_count && m + 3 < kParserArraySize; ++m) {
    in_word* modal = words[m];
    const in_word* subject = words[m - 1];
    if (modal == nullptr || subject == nullptr || modal->kind != zq::kWordKind) continue;
    // A genitive after the subject is its attribute: должен agrees with
    // the noun before it (Die Größe der Datei muss angegeben sein: Размер
    // файла должен быть указан).
    for (int s = m - 1; s > 2 && words[s]->cls == 'N' && words[s - 1]->cls == 'T' && words[s - 2]->cls == 'N' &&
                        (zq::AsciiEqualNoCase(words[s - 1]->text, "der") || zq::AsciiEqualNoCase(words[s - 1]->text, "des"));
         s -= 2)
      subject = words[s - 2];
    // dürfen and können with sein say what may be (Die Datei darf leer
    // sein: может быть пустым); dürfen denied says what must not (darf
    // nicht leer sein: не должен быть пуст).
    const bool may = zq::AsciiEqualNoCase(modal->text, "darf") || zq::AsciiEqualNoCase(modal->text, "dürfen"_w1252) ||
                     zq::AsciiEqualNoCase(modal->text, "kann") || zq::AsciiEqualNoCase(modal->text, "können"_w1252);
    const bool plural = zq::AsciiEqualNoCase(modal->text, "müssen"_w1252) ||
                        zq::AsciiEqualNoCase(modal->text, "sollen") || zq::AsciiEqualNoCase(modal->text, "sollten") ||
                        zq::AsciiEqualNoCase(modal->text, "dürfen"_w1252) || zq::AsciiEqualNoCase(modal->text, "können"_w1252);
    const bool singular = zq::AsciiEqualNoCase(modal->text, "muss") || zq::AsciiEqualNoCase(modal->text, "soll") ||
                          zq::AsciiEqualNoCase(modal->text, "sollte") || zq::AsciiEqualNoCase(modal->text, "darf") ||
                          zq::AsciiEqualNoCase(modal->text, "kann");
    if (!plural && !singular) continue;
    // A pronoun subject (Sie müssen angemeldet sein) takes the plural of
    // the modal's own form; one in the singular is left to the noun.
    if (subject->cls != 'N' && !(subject->cls == 'R' && plural)) continue;
    int p = m + 1;
    // A nicht right after the modal denies it: не before должен.
    in_word* nicht = words[p]->cls == 'K' && zq::AsciiEqualNoCase(words[p]->text, "nicht") ? words[p] : nullptr;
    if (nicht != nullptr) ++p;
    while (p + 1 < word_count && words[p]->cls == 'D' && !zq::AsciiEqualNoCase(words[p]->text, "nicht") &&
           !zq::AsciiEqualNoCase(words[p + 1]->text, "sein"))
      ++p;
    if (p + 2 >= word_count || p + 2 >= kParserArraySize) break;
    // The modal of what may be has its own reading of a participle (Die
    // Datei kann geöffnet sein); only a quality closes it here.
    if (may && words[p]->entry_cls != 'A') continue;
    in_word* participle = words[p];
    in_word* sein = words[p + 1];
    const std::size_t n = std::strlen(participle->text);
    // (Before a clause, ist installiert, um ... reads as the perfect.)
    if (!zq::AsciiEqualNoCase(sein->text, "sein") || !ClauseBound(words[p + 2]) ||
        !LowerAnsi(participle, 0) || n < 4 || participle->tran == nullptr ||
        std::strchr("AE", participle->entry_cls) == nullptr ||
        (participle->text[n - 1] != 't' &&
         // A strong participle (angegeben, geschrieben), no infinitive.
         !(participle->entry_cls == 'E' && participle->text[n - 1] == 'n' && participle->lemma != nullptr &&
           !zq::AsciiEqualNoCase(participle->text, participle->lemma)) &&
         !(participle->entry_cls == 'A' && words[p + 2]->cls == '*' &&
           // leer, sicher: a bare form in -er is its lemma
           (BareForm(participle) || (participle->lemma != nullptr && std::strcmp(participle->lemma, participle->text) == 0)))))
      continue;
    const char* must = "должны быть"_w1251;
    if (singular) {
      int gender = RussianNounGender(subject->tran);
      // имя, время: neuter, for all their final я.
      const std::string_view noun(subject->tran, std::strcspn(subject->tran, " ;|[ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
      if (noun.ends_with("мя"_w1251)) gender = 0;
      must = gender == 2 ? "должна быть"_w1251 : gender == 0 ? "должно быть"_w1251 : "должен быть"_w1251;
    }
    // Without nicht, dürfen and können allow it: может быть.
    const bool denied = nicht != nullptr;
    const bool mustNot = denied && (zq::AsciiEqualNoCase(modal->text, "darf") || zq::AsciiEqualNoCase(modal->text, "dürfen"_w1252));
    if (may && !mustNot) must = singular ? "может быть"_w1251 : "могут быть"_w1251;
    char denial[48];
    if (denied) {
      std::snprintf(denial, sizeof denial, "%s%s", "не "_w1251, must);
      must = denial;
      SetTranslation(nicht, "");
      SetClass(nicht, 'D');
      nicht->state = zq::kStateFixed;
    }
    FixAsParticle(modal, must);
    // A verb of coming in or going out has no passive: the state it leaves
    // is reached by doing it (Sie müssen angemeldet sein: Вы должны войти,
    // not быть вошедший), the infinitive after должен.
    const std::string_view act(participle->tran, std::strcspn(participle->tran, " ;|ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    if (act.size() > 4 && act.ends_with("йти"_w1251) && !act.ends_with("найти"_w1251)) {
      char alone[32];
      strncpy0(alone, must, static_cast<unsigned>(std::min(sizeof alone - 1, std::strcspn(must, " "))));
      SetTranslation(modal, alone);
      SetClass(sein, kDeleted);
      SetClass(participle, 'V');
      SetEntry(participle, 'V');
      participle->agr[zq::kAgrPerson] = 0;
      participle->agr[zq::kAgrNumber] = 0;
      participle->agr[zq::kAgrTense] = 0;
      participle->agr[zq::kAgrPassive] = 0;
      participle->mark = 1;  // an infinitive: no subject makes it finite
      SetGb(participle, zq::kAgrAspect, 1);
      RebuildSentence();
      break;
    }
    std::strcpy(sein->text, plural ? "sind" : "ist");
    sentence_words.Note(sein);
    sein->len = static_cast<short>(std::strlen(sein->text));
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(p), static_cast<short>(p + 1), 1);
    RebuildSentence();
    break;
  }
}

namespace {

// A verb whose participle has no ge- (versenden: versendet, installieren:
// installiert) may be read as its present third person; before werden it
// is the participle.
bool ParticipleWithoutGe(const in_word* w) {
  if (w->cls != 'V' || w->entry_cls != 'V' || w->lemma == nullptr || w->tran == nullptr || !LowerAnsi(w, 0)) return false;
  const std::size_t n = std::strlen(w->text);
  const std::size_t l = std::strlen(w->lemma);
  if (n < 5 || l < 5 || w->text[n - 1] != 't' || std::strcmp(w->lemma + l - 2, "en") != 0) return false;
  // The stem and t or et: versend|et, installier|t.
  const std::size_t stem = l - 2;
  return (n == stem + 1 || (n == stem + 2 && w->text[stem] == 'e')) && SameFolded(w->text, w->lemma, stem);
}

}  // namespace

void CDeRuParser::DeReadModalPassive() {
  if (!sentence_words.MayHold("werden")) return;
  struct Row {
    const char* modal;
    const char* russian;
    const char* denied;  // with nicht in the clause
  };
  // What the modal says of the act, impersonal in Russian: kann gelöscht
  // werden is можно удалить, muss neu gestartet werden необходимо
  // перезапустить, kann nicht geöffnet werden не удаётся открыть.
  static const Row kRows[] = {
      {"kann", "можно"_w1251, "не удаётся"_w1251},         {"können"_w1252, "можно"_w1251, "не удаётся"_w1251},
      {"konnte", "удалось"_w1251, "не удалось"_w1251},     {"konnten", "удалось"_w1251, "не удалось"_w1251},
      {"muss", "необходимо"_w1251, "не нужно"_w1251},      {"müssen"_w1252, "необходимо"_w1251, "не нужно"_w1251},
      {"musste", "пришлось"_w1251, "не пришлось"_w1251},   {"mussten", "пришлось"_w1251, "не пришлось"_w1251},
      {"darf", "можно"_w1251, "нельзя"_w1251},             {"dürfen"_w1252, "можно"_w1251, "нельзя"_w1251},
      {"sollte", "следует"_w1251, "не следует"_w1251},     {"sollten", "следует"_w1251, "не следует"_w1251},
      {"soll", "следует"_w1251, "не следует"_w1251},       {"sollen", "следует"_w1251, "не следует"_w1251},
  };
  const auto rowOf = [](const in_word* w) -> const Row* {
    if (w == nullptr || std::strchr("VUY", w->cls) == nullptr) return nullptr;
    for (const Row& r : kRows)
      if (zq::AsciiEqualNoCase(w->text, r.modal)) return &r;
    return nullptr;
  };
  // A relative pronoun, alone or after its preposition, that opens the
  // clause at k: the number of its words, or 0.
  const auto relativeAt = [this](int k) {
    const in_word* w = DeWordAt(k);
    if (w == nullptr) return 0;
    if (w->cls == 'L') return 1;
    const bool preposition = w->cls == 'P';
    const in_word* r = preposition ? DeWordAt(k + 1) : w;
    const in_word* noun = DeWordAt(k - 2);
    // The noun before the comma may be a name the lookup does not know.
    if (r == nullptr || (r->cls != 'T' && r->cls != 'L' && r->cls != 'M') || noun == nullptr ||
        (noun->cls != 'N' && noun->cls != 'z'))
      return 0;
    for (const char* f : {"der", "die", "das", "dem", "den", "denen", "welchem", "welchen", "welcher", "welche", "welches"})
      if (std::strcmp(r->text, f) == 0) return preposition ? 2 : 1;
    return 0;
  };
  // The article that relativeAt found reads который, the object of the
  // infinitive or in its preposition's case (для которого).
  const auto readRelative = [this](int k, int n) {
    in_word* r = DeWordAt(k + n - 1);
    if (r == nullptr) return;
    const unsigned char cases = n == 2 ? words[k]->agr[zq::kAgrCase] : zq::kCaseBitAccusative;
    if (cases != 0) r->agr[zq::kAgrCase] = cases;
    if (r->cls == 'L') return;
    SetClass(r, 'L');
    r->entry_cls = 'L';
    SetTranslation(r, "который"_w1251);
  };
  // A subordinate or relative clause closes with the participle, werden
  // and the modal (ob die Datei gespeichert werden soll, in die der Text
  // eingefügt werden soll): the modal goes to the clause's front, after
  // its conjunction or relative pronoun, which makes the order of a main
  // clause that the pass below reads (следует ли сохранить файл, в
  // который следует вставить текст).
  // A question asked with the modal first has its own reading (Soll die
  // Datei gelöscht werden?: Удалить ли файл?); one that closes with such
  // a clause (Sind Sie sicher, dass die Datei gelöscht werden soll?) has
  // only the modals moved here read below.
  std::array<const in_word*, 4> moved{};
  std::size_t movedCount = 0;
  // Only what the pass below takes: noun, pronoun, adverb and preposition
  // groups before a participle.
  const auto plainBetween = [this](int a, int b) {
    for (int k = a; k < b; ++k)
      if (std::strchr("DPTANKR-", words[k]->cls) == nullptr && std::strcmp(words[k]->text, "und") != 0 &&
          std::strcmp(words[k]->text, "oder") != 0)
        return false;
    const in_word* participle = words[b];
    return participle->tran != nullptr &&
           (participle->entry_cls == 'E' || (participle->entry_cls == 'A' && LowerAnsi(participle, 0)) ||
            ParticipleWithoutGe(participle));
  };
  for (int m = 4; m < word_count && m < kParserArraySize; ++m) {
    in_word* modal = words[m];
    const in_word* after = DeWordAt(m + 1);
    if (rowOf(modal) == nullptr || after == nullptr || std::strchr(",*:;", after->cls) == nullptr ||
        !zq::AsciiEqualNoCase(words[m - 1]->text, "werden") || words[m - 2]->cls == ',')
      continue;
    int c = m - 3;
    while (c > 0 && std::strchr(",*C:;()", words[c]->cls) == nullptr) --c;
    const bool opener = words[c]->cls == 'C' && !zq::AsciiEqualNoCase(words[c]->text, "und") &&
                        !zq::AsciiEqualNoCase(words[c]->text, "oder");
    const int relative = words[c]->cls == ',' ? relativeAt(c + 1) : 0;
    if (!opener && relative == 0) continue;
    const int front = c + 1 + relative;
    if (front > m - 2 || !plainBetween(front, m - 2)) continue;
    if (sentence_mark == '?' && movedCount == moved.size()) continue;
    if (relative != 0) readRelative(c + 1, relative);
    if (sentence_mark == '?') moved[movedCount++] = modal;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(front), static_cast<short>(m), 1);
    RebuildSentence();
  }
  if (sentence_mark == '?' && movedCount == 0) return;
  for (int m = 1; m + 3 < word_count && m + 3 < kParserArraySize; ++m) {
    in_word* modal = words[m];
    if (modal == nullptr || std::strchr("VUY", modal->cls) == nullptr) continue;
    if (sentence_mark == '?' && std::find(moved.begin(), moved.begin() + movedCount, modal) == moved.begin() + movedCount)
      continue;
    const Row* row = nullptr;
    for (const Row& r : kRows)
      if (zq::AsciiEqualNoCase(modal->text, r.modal)) row = &r;
    if (row == nullptr) continue;
    // The clause closes with the participle and werden; between the modal
    // and them stand nicht, adverbs and prepositional phrases only.
    // A colon closes the clause too (Nachricht konnte nicht gesendet
    // werden: Sie ist zu groß).
    int end = m + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           std::strchr(",*:;", words[end]->cls) == nullptr)
      ++end;
    const int p = end - 2;
    if (p <= m || words[p] == nullptr || !zq::AsciiEqualNoCase(words[end - 1]->text, "werden")) continue;
    in_word* participle = words[p];
    if (participle->tran == nullptr) continue;
    // An entry may hold the participle as an adjective (umbenannt:
    // переименованный): the verb is the one it is the participle of.
    std::string verbOfAdjective;
    if (participle->entry_cls == 'A' && LowerAnsi(participle, 0)) {
      verbOfAdjective = VerbOfPassiveParticiple(
          std::string_view(participle->tran, std::strcspn(participle->tran, ";|[ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
      if (verbOfAdjective.empty()) continue;
    } else if (participle->entry_cls != 'E' && !ParticipleWithoutGe(participle)) {
      continue;
    }
    in_word* nicht = nullptr;
    bool plain = true;
    for (int k = m + 1; k < p; ++k) {
      // kein before the thing denies the act as nicht does (Es konnte
      // keine Verbindung hergestellt werden: Не удалось установить
      // соединение).
      const bool kein = words[k]->kind == zq::kWordKind && zq::AsciiEqualNoCase(words[k]->text, "kein", 4) &&
                        std::strlen(words[k]->text) <= 6;
      if (std::strcmp(words[k]->text, "nicht") == 0 || (kein && nicht == nullptr))
        nicht = words[k];
      else
        plain = plain && (std::strchr("DPTANKR-", words[k]->cls) != nullptr || std::strcmp(words[k]->text, "und") == 0 ||
                          std::strcmp(words[k]->text, "oder") == 0);
    }
    if (!plain) continue;
    // The subject of the German passive is what the act is done to: it
    // follows the infinitive as its object.
    int start = m;
    while (start > 1 && words[start - 1] != nullptr && std::strchr(",*C:;()", words[start - 1]->cls) == nullptr)
      --start;
    // A relative pronoun stays in front: the thing in the clause, который
    // следует использовать.
    if (const int relative = relativeAt(start); words[start - 1]->cls == ',' && relative != 0 && start + relative <= m) {
      readRelative(start, relative);
      start += relative;
    }
    SetTranslation(modal, nicht != nullptr ? row->denied : row->russian);
    SetClass(modal, 'D');
    SetEntry(modal, 'D');
    std::memset(modal->agr, 0, sizeof modal->agr);
    modal->state = zq::kStateFixed;
    if (nicht != nullptr) SetClass(nicht, kDeleted);
    // es only held the subject's place (Es kann nach Dateien gesucht
    // werden: Можно искать файлы).
    bool placeholder = false;
    if (start + 1 == m && words[start]->cls == 'R' && zq::AsciiEqualNoCase(words[start]->text, "es")) {
      SetClass(words[start], kDeleted);
      placeholder = true;
    }
    SetClass(words[end - 1], kDeleted);
    if (!verbOfAdjective.empty()) {
      SetTranslation(participle, verbOfAdjective.c_str());
      SetEntry(participle, 'V');
    }
    SetClass(participle, 'V');
    participle->agr[zq::kAgrPerson] = 0;
    participle->agr[zq::kAgrNumber] = 0;
    participle->agr[zq::kAgrTense] = 0;
    participle->agr[zq::kAgrPassive] = 0;
    participle->agr[zq::kAgrShort] = 0;
    participle->agr[zq::kAgrFlags] = 0;
    participle->mark = 1;  // an infinitive: no subject makes it finite
    SetGb(participle, zq::kAgrAspect, 1);
    RebuildSentence();
    if (placeholder) --m;
    // Subject, modal, ..., participle becomes modal, infinitive, object,
    // and what stood between after them.
    const int inf = p - (nicht != nullptr ? 1 : 0) - (placeholder ? 1 : 0);
    if (inf > m + 1) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(m + 1), static_cast<short>(inf), 1);
      RebuildSentence();
    }
    if (start < m) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(start), static_cast<short>(m), 2);
      RebuildSentence();
    }
    m = end - 2;
  }
}

void CDeRuParser::DeReadModalInfinitive() {
  // haben closing a modal's clause with no participle before it is what
  // the subject must or may have, иметь; the auxiliary says nothing
  // (Die Datei muss einen Namen haben: Файл должен иметь имя, was Файл
  // должен имя).
  for (int m = 1; m + 2 < word_count && m + 2 < kParserArraySize; ++m) {
    if (words[m]->cls != 'Y') continue;
    int end = m + 1;
    bool participle = false;
    while (end < word_count && end < kParserArraySize && std::strchr(",*C", words[end]->cls) == nullptr) {
      participle = participle || words[end]->cls == 'E' || words[end]->entry_cls == 'E';
      ++end;
    }
    in_word* haben = words[end - 1];
    if (participle || end - 1 <= m + 1 || haben->cls != 'X' || std::strcmp(haben->text, "haben") != 0) continue;
    SetClass(haben, 'V');
    SetEntry(haben, 'V');
    SetTranslation(haben, "иметь"_w1251);
    haben->agr[zq::kAgrPerson] = 0;
    haben->agr[zq::kAgrTense] = 0;
  }
  for (int m = 1; m < word_count && m < kParserArraySize; ++m) {
    in_word* modal = words[m];
    // möchte is a form of mögen, which the dictionary gives as a verb of
    // its own; it governs its infinitive as the modals do.
    // The lookup gives the past of müssen as a verb of its own
    // (долженствовать): it is the modal должен, in the past.
    if (modal != nullptr && modal->cls == 'V' && zq::AsciiEqualNoCase(modal->text, "musst", 5) &&
        modal->agr[zq::kAgrTense] == 1) {
      SetClass(modal, 'Y');
      SetTranslation(modal, "должен"_w1251);
    }
    // The past of a modal (konnte, musste) reads the same way.
    bool past = false;
    for (const char* stem : {"konnt", "musst", "durft", "sollt", "wollt"})
      past = past || (modal != nullptr && modal->cls == 'U' && zq::AsciiEqualNoCase(modal->text, stem, 5));
    if (modal == nullptr ||
        (modal->cls != 'Y' && !past && !(modal->cls == 'V' && zq::AsciiEqualNoCase(modal->text, "möchte"_w1252, 6))))
      continue;
    int end = m + 1;
    bool verb = false;
    // Objects joined by und or oder, and by commas before them (die Farbe,
    // Position und Größe ändern), are one group of the clause.
    const auto joinsObjects = [&](int at) {
      const in_word* j = words[at];
      if (at + 1 >= word_count || std::strchr("N#", words[at - 1]->cls) == nullptr ||
          std::strchr("TANO#", words[at + 1]->cls) == nullptr)
        return false;
      if (j->cls == 'C') return zq::AsciiEqualNoCase(j->text, "und") || zq::AsciiEqualNoCase(j->text, "oder");
      if (j->cls != ',') return false;
      for (int k = at + 1; k < word_count && k < kParserArraySize && std::strchr("*V", words[k]->cls) == nullptr; ++k)
        if (words[k]->cls == 'C') return zq::AsciiEqualNoCase(words[k]->text, "und") || zq::AsciiEqualNoCase(words[k]->text, "oder");
      return false;
    };
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           ((words[end]->cls != ',' && words[end]->cls != '*' && words[end]->cls != 'C') || joinsObjects(end))) {
      verb = verb || words[end]->cls == 'X' || words[end]->cls == 'Y' || words[end]->cls == 'U';
      ++end;
    }
    const int inf = end - 1;
    if (verb || inf <= m + 1 || words[inf] == nullptr) continue;
    const in_word* v = words[inf];
    const std::size_t n = std::strlen(v->text);
    if (v->cls != 'V' || v->agr[zq::kAgrPerson] != 0 || n < 3 || v->text[n - 1] != 'n') continue;
    int at = inf;
    // "nicht" before the infinitive denies the modal: не может открыть.
    if (in_word* k = words[inf - 1]; inf - 1 > m && std::strcmp(k->text, "nicht") == 0) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(m), static_cast<short>(inf - 1), 1);
      RebuildSentence();
      ++m;
      at = inf;
    }
    // A question that opens with the modal keeps its pronoun next to it,
    // where the pronoun goes first (Möchten Sie die Adresse löschen?: Вы
    // хотите удалить адрес?).
    int to = m + 1;
    if (words[m - 1]->cls == '*' && sentence_mark == '?' && words[to]->cls == 'R') ++to;
    // An adverb just before the infinitive goes along with it (wirklich
    // löschen: действительно удалить).
    int from = at;
    // It stays an infinitive next to the pronoun: no subject makes it
    // finite.
    if (to > m + 1) words[at]->mark = 1;
    // So does a bare adjective there, which German uses as its adverb
    // (frei wählen: свободно выбрать, not цвет свободный): its entry's
    // adverb.
    if (in_word* a = from - 1 >= to ? words[from - 1] : nullptr;
        a != nullptr && (a->cls == 'A' || a->cls == 'D') && a->entry_cls == 'A' && LowerAnsi(a, 0) && BareForm(a) &&
        a->tran != nullptr) {
      const char* d = a->tran;
      while ((d = std::strchr(d + 1, 'D')) != nullptr && !(static_cast<unsigned char>(d[1]) >= 0xC0)) {
      }
      if (d != nullptr) {
        char adverb[64];
        const std::size_t len = std::strcspn(d + 1, ";|ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        strncpy0(adverb, d + 1, static_cast<unsigned>(std::min(len, sizeof adverb - 1)));
        FixAsParticle(a, adverb);
      }
    }
    if (from - 1 >= to && words[from - 1]->cls == 'D' && words[from - 1]->entry_cls == 'D' && LowerAnsi(words[from - 1], 0))
      --from;
    if (from > to) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(to), static_cast<short>(from),
                                 static_cast<short>(at - from + 1));
      RebuildSentence();
    }
    m = end;
  }
}

void CDeRuParser::DeReadImpersonalModal() {
  struct Row {
    const char* modal;
    const char* russian;
    const char* denied;  // with nicht before it
  };
  static const Row kRows[] = {
      {"kann", "можно"_w1251, "нельзя"_w1251},          {"konnte", "можно было"_w1251, "нельзя было"_w1251},
      {"darf", "можно"_w1251, "нельзя"_w1251},          {"durfte", "можно было"_w1251, "нельзя было"_w1251},
      {"muss", "нужно"_w1251, "не нужно"_w1251},        {"musste", "нужно было"_w1251, "не нужно было"_w1251},
      {"soll", "следует"_w1251, "не следует"_w1251},    {"sollte", "следует"_w1251, "не следует"_w1251},
  };
  for (int m = 1; m + 1 < word_count && m + 1 < kParserArraySize; ++m) {
    in_word* modal = words[m];
    if (modal == nullptr || (modal->cls != 'Y' && modal->cls != 'U')) continue;
    const Row* row = nullptr;
    for (const Row& r : kRows)
      if (zq::AsciiEqualNoCase(modal->text, r.modal)) row = &r;
    if (row == nullptr) continue;
    // man just before the modal, or just after it where the clause opens
    // with something else (Dann kann man ...).
    in_word* man = nullptr;
    for (in_word* w : {words[m - 1], words[m + 1]})
      if (w != nullptr && w->cls == 'R' && zq::AsciiEqualNoCase(w->text, "man")) man = w;
    if (man == nullptr) continue;
    // The infinitive closes the clause.
    int end = m + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr && words[end]->cls != ',' &&
           words[end]->cls != '*' && words[end]->cls != 'C')
      ++end;
    const int inf = end - 1;
    const in_word* v = words[inf];
    const std::size_t n = std::strlen(v->text);
    // A learnt noun and verb term (Datei speichern) is the infinitive too,
    // whatever person the lookup gave it.
    const bool term = v->mark == 'w' && std::strchr(v->text, ' ') != nullptr;
    if (inf <= m + 1 || v->cls != 'V' || (v->agr[zq::kAgrPerson] != 0 && !term) || n < 3 || v->text[n - 1] != 'n')
      continue;
    in_word* nicht = std::strcmp(words[inf - 1]->text, "nicht") == 0 ? words[inf - 1] : nullptr;
    // kein before the object denies the same way (Man darf keine Dateien
    // löschen: Нельзя удалить файлы).
    for (int k = m + 1; nicht == nullptr && k < inf; ++k)
      if (words[k]->cls == 'K' && zq::AsciiEqualNoCase(words[k]->text, "kein", 4) && std::strlen(words[k]->text) <= 6)
        nicht = words[k];
    SetTranslation(modal, nicht != nullptr ? row->denied : row->russian);
    SetClass(modal, 'D');
    SetEntry(modal, 'D');
    std::memset(modal->agr, 0, sizeof modal->agr);
    modal->state = zq::kStateFixed;
    SetClass(man, kDeleted);
    if (nicht != nullptr) SetClass(nicht, kDeleted);
    // Можно открыть файл: the infinitive right after the word of the modal.
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(m + 1), static_cast<short>(inf), 1);
    RebuildSentence();
    m = end;
  }
}

void CDeRuParser::DeReadSubjectlessModal() {
  // A message that opens with kann or konnte and no subject says what
  // cannot be or could not be done (Konnte Datei nicht öffnen: Не удалось
  // открыть файл, Kann Projektdatei nicht öffnen: Невозможно открыть файл
  // проекта): the infinitive after it, its object after that. So does one
  // after the colon of a heading (Fehler: Konnte Status nicht bestimmen:
  // Ошибка: не удалось определить состояние).
  if (sentence_mark == '?' || word_count < 4 || words[1] == nullptr || words[1]->kind != zq::kWordKind) return;
  const auto russianOf = [](const in_word* w) -> const char* {
    for (const char* past : {"Konnte", "Konnten"})
      if (zq::AsciiEqualNoCase(w->text, past)) return "Не удалось"_w1251;
    for (const char* present : {"Kann", "Können"_w1252})
      if (zq::AsciiEqualNoCase(w->text, present)) return "Невозможно"_w1251;
    return nullptr;
  };
  int at = 1;
  if (russianOf(words[1]) == nullptr || !UpperAnsi(words[1], 0)) {
    at = 0;
    for (int c = 2; c + 3 < word_count && c + 1 < kParserArraySize && at == 0; ++c)
      if (words[c]->cls == ':' && words[c + 1]->kind == zq::kWordKind && russianOf(words[c + 1]) != nullptr) at = c + 1;
    if (at == 0) return;
  }
  in_word* modal = words[at];
  const char* russian = russianOf(modal);
  // The clause: up to a colon, a comma or the end; its last word the
  // infinitive, a nicht before it.
  int end = at + 1;
  while (end < word_count && end < kParserArraySize && words[end] != nullptr && std::strchr(",*:;", words[end]->cls) == nullptr)
    ++end;
  const int inf = end - 1;
  in_word* verb = words[inf];
  if (inf <= at + 1 || verb->cls != 'V' || verb->entry_cls != 'V' || !LowerAnsi(verb, 0) || words[at + 1]->cls == 'R')
    return;
  in_word* nicht = nullptr;
  for (int k = at + 1; k < inf; ++k) {
    if (zq::AsciiEqualNoCase(words[k]->text, "nicht")) nicht = words[k];
    // kein before the object denies the same way (Konnte keinen neuen
    // Prozess erzeugen: Не удалось создать новый процесс).
    else if (nicht == nullptr && words[k]->cls == 'K' && zq::AsciiEqualNoCase(words[k]->text, "kein", 4) &&
             k + 1 < inf && words[k + 1]->kind == zq::kWordKind)
      nicht = words[k];
    // A werden or a finite verb makes another clause of it.
    else if (std::strchr("VXYU", words[k]->cls) != nullptr) return;
  }
  if (nicht == nullptr) return;
  // After the colon the sentence goes on in small letters.
  SetTranslation(modal, at == 1 ? russian : (std::strcmp(russian, "Не удалось"_w1251) == 0 ? "не удалось"_w1251 : "невозможно"_w1251));
  SetClass(modal, 'D');
  SetEntry(modal, 'D');
  std::memset(modal->agr, 0, sizeof modal->agr);
  modal->state = zq::kStateFixed;
  SetClass(nicht, kDeleted);
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  verb->mark = 1;  // an infinitive: no subject makes it finite
  SetGb(verb, zq::kAgrAspect, 1);
  RebuildSentence();
  for (int k = at + 2; k < word_count && k < kParserArraySize; ++k)
    if (words[k] == verb) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at + 1), static_cast<short>(k), 1);
      break;
    }
  RebuildSentence();
}

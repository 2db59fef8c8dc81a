// Which sense a French word takes where the lexicon's first one is that of
// general text rather than of program text: told by the noun it is said of,
// the word after it, or its being a participle (couper le son: выключить,
// lecteur de CD: дисковод, les données seront perdues: будут потеряны).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/misc_text.h"
#include "common/source_bits.h"
#include "common/word_bits.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_analysis.h"
#include "engine/frru/frru_parser.h"
#include "engine/frru/frru_tables.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

namespace {

// An abbreviation in capitals (SVG, PDF).
bool IsAllCapitals(const in_word* w) {
  const std::size_t n = w != nullptr ? TextLength(w) : 0;
  if (n < 2) return false;
  for (std::size_t k = 0; k < n; ++k)
    if (w->text[k] < 'A' || w->text[k] > 'Z') return false;
  return true;
}

}  // namespace

// A French passive is of a transitive verb, but the lexicon may give its
// first sense as the Russian -ся verb of the thing undergoing the act
// (perdre: потеряться), which has no passive participle and would read as
// an act of its own (Les données seront perdues: Данные потеряются). The
// sense without -ся is the transitive verb: будут потеряны.
void CFrRuParser::FrTakeParticipleSense() {
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* e = words[i];
    if (e == nullptr || e->entry_cls != 'E' || (e->cls != 'A' && e->cls != 'E') || e->tran == nullptr) continue;
    const char* t = TranOf(e);
    const char* end = std::strchr(t, ';');
    if (end == nullptr || std::memchr(t, ' ', static_cast<std::size_t>(end - t)) == nullptr) continue;
    // The first sense of one word leads; the phrase keeps its place after it.
    for (const char* p = end; p != nullptr;) {
      const char* from = p + 1;
      p = std::strchr(from, ';');
      const std::size_t n = p != nullptr ? static_cast<std::size_t>(p - from) : std::strlen(from);
      if (n < 3 || std::memchr(from, ' ', n) != nullptr) continue;
      char senses[kTranBufSize];
      std::size_t k = 0;
      auto append = [&](const char* a, std::size_t m) {
        for (std::size_t j = 0; j < m && k < kTranBufMax; ++j) senses[k++] = a[j];
      };
      append(from, n);
      append(";", 1);
      append(t, static_cast<std::size_t>(from - 1 - t));
      if (p != nullptr) append(p, std::strlen(p));
      senses[k] = '\0';
      SetTranslation(e, senses);
      break;
    }
  }
}

void CFrRuParser::FrReadLoneParticiple() {
  int only = 0;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    const in_word* w = words[i];
    if (w == nullptr || std::strchr("*.:!", w->cls) != nullptr) continue;
    if (only != 0) return;
    only = i;
  }
  in_word* e = only != 0 ? words[only] : nullptr;
  if (e == nullptr || e->entry_cls != 'E') return;
  std::string_view text(e->text, TextLength(e));
  if (text.ends_with('e')) text.remove_suffix(1);
  if (!text.ends_with("é"_w1252)) return;
  // A sense of several words makes no participle (двигаться вперёд).
  const char* t = TranOf(e);
  const char* end = std::strchr(t, ';');
  if (std::memchr(t, ' ', end != nullptr ? static_cast<std::size_t>(end - t) : std::strlen(t)) != nullptr) return;
  // The short passive of the neuter, with no subject: what happened.
  SetClass(e, 'V');
  std::memset(e->agr, 0, sizeof e->agr);
  e->agr[zq::kAgrTense] = 1;
  e->agr[zq::kAgrPerson] = 3;
  e->agr[zq::kAgrAspect] = 1;
  e->agr[zq::kAgrCase] = kCaseBitAccusative;
  e->agr[zq::kAgrFlags] = zq::kFlActDone;
  e->agr[zq::kAgrPassive] = 1;
  e->agr[zq::kAgrShort] = 1;
}

// The dictionaries give such words the sense of general text first: couper
// cuts (вырезать, which stays the editing command), corrompre bribes,
// lecteur plays music, rendu is given back, avancé moves forward. What the
// word is said of tells the sense of program text.
void CFrRuParser::FrReadSenseInContext() {
  // The noun a word is said of: its subject before it or its object after
  // it, over determiners, adjectives and adverbs.
  auto noun_near = [this](int i, int step) -> const in_word* {
    for (int k = i + step, n = 0; k > 0 && k < word_count && n < 4; k += step, ++n) {
      const in_word* x = words[k];
      if (x == nullptr) return nullptr;
      if (x->cls == 'N' || x->cls == '#') return x;
      if (std::strchr("TAD", x->cls) == nullptr && !IsPrepositionDe(x)) return nullptr;
    }
    return nullptr;
  };
  // A word read as a verb or noun that is the adjective here: it starts its
  // agreement afresh, in the number the caller says.
  auto become_adjective = [](in_word* w, const char* tran, unsigned char number) {
    SetTranslation(w, tran);
    SetClass(w, 'A');
    SetEntry(w, 'A');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrNumber] = number;
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->tran == nullptr) continue;
    const in_word* before = i > 1 ? words[i - 1] : nullptr;
    const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
    // Sound is switched off (Le son est coupé: Звук выключен, Couper le
    // son: Выключить звук), power and networks cut off, a connection
    // broken. The bare command, or text, is cut.
    if (StemIs(w, "coup") && (w->cls == 'V' || w->cls == 'E' || w->cls == 'A') && w->entry_cls != 'N') {
      const in_word* n = noun_near(i, -1);
      if (n == nullptr || n->cls != 'N') n = noun_near(i, 1);
      const char* sense = nullptr;
      if (InList(n, FrList::sound_stems))
        sense = "выключить"_w1251;
      else if (InList(n, FrList::power_stems))
        sense = "отключить"_w1251;
      else if (InList(n, FrList::link_stems))
        sense = "разорвать"_w1251;
      if (sense != nullptr) SetTranslation(w, sense);
      continue;
    }
    // Files and data are damaged, not bribed.
    if (StemIs(w, "corromp") && w->entry_cls == 'E' && !std::string_view(TranOf(w)).starts_with("повре"_v1251)) {
      SetTranslation(w, "повредить"_w1251);
      continue;
    }
    // After a noun, avancé says what goes beyond the basic: Paramètres
    // avancés: Дополнительные параметры; a search or a mode is расширенный.
    if (StemIs(w, "avancé"_v1252) && w->cls == 'A') {
      const in_word* n = noun_near(i, -1);
      if (n != nullptr && n->cls == 'N') {
        if (StemIs(n, "utilisat"))
          SetTranslation(w, "опытный"_w1251);
        else if (InList(n, FrList::extended_stems))
          SetTranslation(w, "расширенный"_w1251);
        else
          SetTranslation(w, "дополнительный"_w1251);
        // As the adjective it is, not the participle of a verb.
        const unsigned char number = w->agr[zq::kAgrNumber];
        SetEntry(w, 'A');
        std::memset(w->agr, 0, sizeof w->agr);
        w->agr[zq::kAgrNumber] = number;
      }
      continue;
    }
    // The noun rendu is how a thing is drawn: Le rendu du texte: Отрисовка
    // текста, Moteur de rendu: Движок отрисовки. After an auxiliary or a
    // verb it stays the participle (a rendu, rendu possible).
    if (InList(w, FrList::rendu)) {
      const bool noun = w->cls == 'N' || (before != nullptr && (before->cls == 'T' || IsPrepositionDe(before))) ||
                        (i == 1 && (next == nullptr || next->cls == '*' || next->cls == '#' || IsPrepositionDe(next) ||
                                    IsAllCapitals(next)));
      if (noun && (before == nullptr || before->cls != 'V')) {
        SetTranslation(w, "отрисовка"_w1251);
        // What draws is an engine of software, not a motor.
        if (IsPrepositionDe(before) && i > 2 && StemIs(words[i - 2], "moteur")) SetTranslation(words[i - 2], "движок"_w1251);
        SetClass(w, 'N');
        SetEntry(w, 'N');
        std::memset(w->agr, 0, sizeof w->agr);
        w->agr[zq::kAgrPerson] = 3;
        w->agr[zq::kAgrNumber] = TextIs(w, "rendus") ? 1 : 0;
        w->agr[zq::kAgrGender] = 2;
      }
      continue;
    }
    // active closing a label after its noun is the adjective (Fenêtre
    // active: Активное окно), not the verb activer.
    if (TextIs(w, "active") && w->cls == 'V' && before != nullptr && before->cls == 'N' &&
        before->agr[zq::kAgrNumber] == 0 &&
        (next == nullptr || (next->cls != '\0' && std::strchr("*.:;!),", next->cls) != nullptr))) {
      const unsigned char number = before->agr[zq::kAgrNumber];
      become_adjective(w, "активный"_w1251, number);
      rebuild = 1;
      continue;
    }
    // affiche between its subject and the article of its object is the
    // verb (Le shell affiche le menu: Оболочка отображает меню), not the
    // poster.
    // A name the lexicon does not know (system-monitor) is such a subject too.
    if (InList(w, FrList::affiche) && w->cls == 'N' && before != nullptr &&
        (before->cls == 'N' || before->cls == '?' || static_cast<unsigned char>(before->cls) == kCapital) &&
        next != nullptr &&
        (next->cls == 'T' || (next->cls == 'A' && !TextIs(next, "actuel")))) {
      const unsigned char number = TextIs(w, "affichent") ? 1 : 0;
      SetTranslation(w, "отображать"_w1251);
      SetClass(w, 'V');
      SetEntry(w, 'V');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = number;
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      Set(w, src::kTransitive);
      rebuild = 1;
      continue;
    }
    // enfant after a noun is the element nested in another, дочерний
    // (l'élément enfant: дочерний элемент, les onglets enfants: дочерние
    // вкладки), not a child.
    if (InList(w, FrList::enfant) && w->cls == 'N' && before != nullptr &&
        (before->cls == 'N' || (before->cls == 'A' && i > 2 && words[i - 2] != nullptr && words[i - 2]->cls == 'N'))) {
      const unsigned char number = TextIs(w, "enfants") ? 1 : 0;
      become_adjective(w, "дочерний"_w1251, number);
      rebuild = 1;
      continue;
    }
    // minimum and maximum after a noun are the adjectives (Taille maximum:
    // Максимальный размер), which go before the noun as any other.
    if (InList(w, FrList::minimum_maximum) && before != nullptr && before->cls == 'N') {
      const unsigned char number = before->agr[zq::kAgrNumber];
      become_adjective(w, TextIs(w, "minimum") ? "минимальный"_w1251 : "максимальный"_w1251, number);
      rebuild = 1;
      continue;
    }
    // The hour a clock shows is время (Heure de fin: Время окончания,
    // Heure actuelle: Текущее время); a count of hours stays час.
    if (TextIs(w, "heure") && std::string_view(TranOf(w)).starts_with("час;время"_v1251)) {
      const bool counted = before != nullptr && (before->cls == '#' || InList(before, FrList::hour_count));
      if (!counted) {
        SetTranslation(w, "время"_w1251);
        w->agr[zq::kAgrGender] = 0;
      }
      continue;
    }
    // The hour or the date of the end is that of finishing: Время
    // окончания, Дата окончания.
    if (TextIs(w, "fin") && w->cls == 'N' && IsPrepositionDe(before) && i > 2 &&
        InList(words[i - 2], FrList::time_of_end)) {
      SetTranslation(w, "окончание"_w1251);
      continue;
    }
    // What takes a span of time takes it up: Cela peut prendre quelques
    // minutes: Это может занять несколько минут (not брать); "du temps" is
    // некоторое время.
    if ((StemIs(w, "pren") || TextIs(w, "pris")) && (w->cls == 'V' || w->cls == 'E') && next != nullptr) {
      static constexpr std::string_view kSpans[] = {"seconde", "minute", "heure", "jour", "temps", "moment"};
      int k = i + 1;
      while (k < word_count && k < i + 4 && words[k] != nullptr &&
             (std::strchr("TA#", words[k]->cls) != nullptr || IsPrepositionDe(words[k]) ||
              InList(words[k], FrList::span_quantity)))
        ++k;
      const in_word* span = k < word_count ? words[k] : nullptr;
      bool timed = TextIs(next, "longtemps");
      for (std::string_view t : kSpans) timed = timed || StemIs(span, t);
      // Taking the time to do something is no span it lasts.
      if (TextIs(next, "le")) timed = false;
      if (timed) {
        // After a modal it is the one act: может занять.
        if (IsInfinitive(w)) {
          SetTranslation(w, "занять"_w1251);
          MarkOneAct(w);
        } else {
          SetTranslation(w, "занимать"_w1251);
        }
        if (TextIs(next, "longtemps")) SetTranslation(words[i + 1], "много времени"_w1251);
        if (TextIs(next, "du") && k == i + 2 && TextIs(span, "temps")) {
          SetClass(words[i + 1], kDeleted);
          SetTranslation(words[k], "некоторое время"_w1251);
          rebuild = 1;
        }
      }
      continue;
    }
    // élevé of a level, a number or a quality is высокий; (recommandé) in
    // brackets after an option says it is what to choose: (рекомендуется).
    if (StemIs(w, "élev"_v1252) && w->cls == 'A' && !TextIs(next, "par")) {
      SetTranslation(w, "высокий"_w1251);
      SetEntry(w, 'A');
      continue;
    }
    if (StemIs(w, "recommand") && before != nullptr && before->cls == '(' && next != nullptr && next->cls == ')') {
      SetTranslation(w, "рекомендуется"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      std::memset(w->agr, 0, sizeof w->agr);
      continue;
    }
    // The space a disk holds is место (Pas assez d'espace sur le disque:
    // Недостаточно места на диске, Espace libre: Свободное место);
    // пространство stays for the space of a work or of names.
    if (InList(w, FrList::espace) && w->cls == 'N' && std::string_view(TranOf(w)).starts_with("пространств"_v1251)) {
      const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
      const in_word* earlier = i > 2 ? words[i - 2] : nullptr;
      const in_word* later = i + 3 < word_count ? words[i + 3] : nullptr;  // sur le disque
      bool storage = false;
      for (const in_word* x : {earlier, before, next, after, later})
        storage = storage || InList(x, FrList::storage_stems);
      if (storage) {
        SetTranslation(w, "место"_w1251);
        w->agr[zq::kAgrGender] = 0;
      }
      // A space put into or kept out of text is the character, пробел
      // (contenir d'espaces: содержать пробелов, un espace entre les mots).
      bool character = InList(next, FrList::space_character_stems);
      if (!storage && !IsPrepositionDe(next))
        for (const in_word* x : {earlier, before})
          character = character || InList(x, FrList::text_edit_stems);
      if (character) {
        SetTranslation(w, "пробел"_w1251);
        w->agr[zq::kAgrGender] = 1;
      }
      continue;
    }
    // An act given up is отменён in program text (Aucune commande
    // spécifiée, abandon.: Команда не указана, отмена), not оставление.
    if (TextIs(w, "abandon") && w->cls == 'N') {
      SetTranslation(w, "отмена"_w1251);
      w->agr[zq::kAgrGender] = 2;
      continue;
    }
    // What is reached is in the genitive (достичь предела), and a limit
    // reached is a предел, not a border.
    if (InList(w, FrList::atteindre_stems) &&
        (w->cls == 'V' || w->cls == 'E')) {
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      // The limit may be the object or, in the passive, the subject.
      for (const in_word* limit : {noun_near(i, 1), noun_near(i, -1)}) {
        if (!StemIs(limit, "limite")) continue;
        for (int k = i - 4; k < word_count && k < i + 4; ++k)
          if (k > 0 && words[k] == limit) {
            SetTranslation(words[k], "предел"_w1251);
            words[k]->agr[zq::kAgrGender] = 1;
          }
      }
      continue;
    }
    // courbe after its determiner, with no noun to describe, is the noun
    // кривая (effacer la courbe: удалить кривую, not изогнутый).
    if (InList(w, FrList::courbe) && w->cls == 'A' && before != nullptr && before->cls == 'T' &&
        (next == nullptr || next->cls != 'N')) {
      const bool plural = LastChar(w) == 's';
      SetTranslation(w, "кривая"_w1251);
      SetClass(w, 'N');
      SetEntry(w, 'N');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = plural ? 1 : 0;
      w->agr[zq::kAgrGender] = 2;
      rebuild = 1;
      continue;
    }
    // A message that ends on absent or manquant after its noun says that
    // the thing is not there (Courbe absente: Кривая отсутствует, FFmpeg
    // absent: FFmpeg отсутствует), not a noun with its adjective.
    // After être the copula goes: Le fichier est absent: Файл отсутствует.
    const bool copula = InList(before, FrList::est_sont);
    const in_word* subject = copula && i > 2 ? words[i - 2] : before;
    // Only where the noun's phrase is the whole message: Ajouter les
    // paquets manquants keeps the adjective.
    bool alone = subject != nullptr;
    for (int b = 1; alone && b < i - (copula ? 2 : 1); ++b)
      alone = words[b] != nullptr && (std::strchr("TNA#", words[b]->cls) != nullptr || IsPrepositionDe(words[b]) ||
                                      static_cast<unsigned char>(words[b]->cls) == kCapital);
    if (InList(w, FrList::missing_stems) && TextLength(w) <= 10 && alone &&
        (subject->cls == 'N' || subject->cls == '#' || static_cast<unsigned char>(subject->cls) == kCapital) &&
        (next == nullptr || (next->cls != '\0' && std::strchr("*.:;!)", next->cls) != nullptr))) {
      const bool plural = LastChar(w) == 's';
      if (copula) SetClass(words[i - 1], kDeleted);
      SetTranslation(w, "отсутствовать"_w1251);
      SetClass(w, 'V');
      SetEntry(w, 'V');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = plural ? 1 : 0;
      w->mark = 'w';
      continue;
    }
    // complet after its noun at the end of a label is полный, not the verb
    // compléter (Recherche complète: Полный поиск).
    if (InList(w, FrList::complete) && w->cls == 'V' && before != nullptr &&
        before->cls == 'N' && (next == nullptr || (next->cls != '\0' && std::strchr("*.:;!),", next->cls) != nullptr))) {
      const unsigned char number = TextIs(w, "complètes"_w1252) ? 1 : 0;
      become_adjective(w, "полный"_w1251, number);
      rebuild = 1;
      continue;
    }
    // A message that opens on "incapable de" and an act says the act
    // cannot be done, as "impossible de" does: Incapable de régler le nom:
    // Невозможно задать имя (not Неправомочный управлять).
    if (TextIs(w, "incapable") && (before == nullptr || std::strchr("*.:;,!", before->cls) != nullptr)) {
      int k = i + 1;
      if (IsPrepositionDe(words[k]) || TextIs(words[k], "de")) ++k;
      in_word* act = k < word_count ? words[k] : nullptr;
      if (act != nullptr && IsInfinitive(act)) {
        SetTranslation(w, "невозможно"_w1251);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        std::memset(w->agr, 0, sizeof w->agr);
        if (k > i + 1) SetClass(words[i + 1], kDeleted);
        MarkOneAct(act);
        rebuild = 1;
      }
      continue;
    }
    // Condensed text, fonts and views are narrowed, сжатый: the lexicon's
    // сгущать thickens liquids and has no perfective to make the
    // participle of.
    if (StemIs(w, "condens") && w->cls == 'A' && w->entry_cls == 'E') {
      const unsigned char number = w->agr[zq::kAgrNumber];
      SetTranslation(w, "сжатый"_w1251);
      SetEntry(w, 'A');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrNumber] = number;
      continue;
    }
    // gros of files and changes is their size, большой (Le fichier est
    // trop gros: Файл слишком большой), not толстый.
    if (InList(w, FrList::gros) && w->cls == 'A') {
      SetTranslation(w, "большой"_w1251);
      continue;
    }
    // An adjective whose Russian is a bound stem in -о (стерео, моно,
    // аудио) does not decline: it joins its noun as the first part of one
    // word (Les pistes stéréo: Стереодорожки, not Стереоые дорожки).
    if (w->cls == 'A' && w->entry_cls == 'A') {
      const char* t = TranOf(w);
      const char* end = std::strchr(t, ';');
      const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - t) : std::strlen(t);
      in_word* noun = before != nullptr && before->cls == 'N'                                   ? words[i - 1]
                      : next != nullptr && next->cls == 'N' && (before == nullptr || before->cls != 'N') ? words[i + 1]
                                                                                                 : nullptr;
      // One plain Cyrillic word: a coded entry (левыйDвлево) is none.
      bool plain = n >= 4 && n < 16;
      for (std::size_t k = 0; k < n && plain; ++k) plain = static_cast<unsigned char>(t[k]) >= "А"_c1251;
      if (noun != nullptr && plain && static_cast<unsigned char>(t[n - 1]) == "о"_c1251) {
        char stem[16];
        std::memcpy(stem, t, n);
        stem[n] = '\0';
        FrPrependPreText(noun, stem);
        SetClass(w, kDeleted);
        rebuild = 1;
        continue;
      }
    }
    // A reader of discs is a drive, of a file system a disk, of cards or
    // fingerprints a reader; one of music or video stays проигрыватель.
    if (InList(w, FrList::lecteur) && w->cls == 'N') {
      const in_word* n = next;
      if (IsPrepositionDe(n)) n = i + 2 < word_count ? words[i + 2] : nullptr;
      const char* sense = nullptr;
      if (InList(n, FrList::disc_stems))
        sense = "дисковод"_w1251;
      else if (InList(n, FrList::filesystem_stems))
        sense = "диск"_w1251;
      else if (InList(n, FrList::card_stems))
        sense = "считыватель"_w1251;
      if (sense != nullptr) SetTranslation(w, sense);
    }
  }
}

void CFrRuParser::FrTakeTransitiveSense(in_word* e, bool attested) {
  const char* t = TranOf(e);
  const char* end = std::strchr(t, ';');
  const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - t) : std::strlen(t);
  static const std::string_view kReflexive = "ться"_v1251;
  if (n <= kReflexive.size() + 2 || std::string_view(t, n).substr(n - kReflexive.size()) != kReflexive) return;
  if (attested) {
    // Only where a later sense is the same verb without -ся (потеряться
    // and терять): нуждаться has no нуждать.
    const std::string_view plain(t, n - 2);
    bool kin = false;
    for (const char* p = end; p != nullptr && *p != '\0' && !kin;) {
      const char* from = p + 1;
      p = std::strchr(from, ';');
      const std::string_view other(from, p != nullptr ? static_cast<std::size_t>(p - from) : std::strlen(from));
      kin = other.size() >= 4 && (plain.ends_with(other) || other.ends_with(plain));
    }
    if (!kin) return;
  }
  char sense[kTranBufSize];
  std::size_t k = 0;
  for (; k + 2 < n && k < kTranBufMax; ++k) sense[k] = t[k];
  sense[k] = '\0';
  SetTranslation(e, sense);
}

// mal and bien after a verb, or after its object pronoun, tell how the act
// is done: плохо, хорошо (Le programme fonctionne mal: Программа работает
// плохо, was плохой; on le distingue mal: различают его плохо), not the
// adjective the lookup reads first.
bool CFrRuParser::FrReadMannerAfterVerb() {
  bool changed = false;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'A' || !InList(w, FrList::mal_bien)) continue;
    int k = i - 1;
    if (k > 1 && words[k] != nullptr && words[k]->cls == 'M') --k;
    const in_word* verb = words[k];
    if (verb == nullptr || verb->cls != 'V') continue;
    SetTranslation(w, TextIs(w, "mal") ? "плохо"_w1251 : "хорошо"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    changed = true;
  }
  return changed;
}

// effacer says what is done to the thing it names: a log, a history, a
// list or a field is emptied, очистить (Effacer le journal: Очистить
// журнал), a file, data or an entry goes, удалить (Le fichier sera effacé:
// Файл будет удалён, was стёрт; Effacer le fichier: Удалить файл, was
// Очистить файл). The thing is the object after an active form, the
// subject or the noun before a participle; with no noun the lexicon's sense
// stays. It runs after the lexical choice, whose context variants would
// take the word back.
void CFrRuParser::FrReadEraseSense() {
  const auto noun_at = [this](int i, int step) -> const in_word* {
    for (int k = i + step, n = 0; k > 0 && k < word_count && n < 5; k += step, ++n) {
      const in_word* x = words[k];
      if (x == nullptr) return nullptr;
      if (x->cls == 'N') return x;
      if (x->cls == 0 || std::strchr("TADXKY", x->cls) == nullptr) return nullptr;
    }
    return nullptr;
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls == 0 || std::strchr("VEAe", w->cls) == nullptr || w->mark == 'w' ||
        !MayMatchFirst(static_cast<unsigned char>(w->text[0]), 'e') || !StemIs(w, "effac"))
      continue;
    const bool active = w->cls == 'V' && (IsInfinitive(w) || w->agr[zq::kAgrPerson] != 0) && w->entry_cls != 'E';
    // an adjective has gone before its noun by now
    const in_word* thing = active ? noun_at(i, 1) : noun_at(i, -1);
    if (thing == nullptr && !active && w->cls == 'A') thing = noun_at(i, 1);
    if (thing == nullptr) continue;
    if (InList(thing, FrList::record_stems))
      SetTranslation(w, "очистить"_w1251);
    else if (InList(thing, FrList::stored_thing_stems))
      SetTranslation(w, "удалить"_w1251);
  }
}

// second before a noun, à la fin after what it places, réussi of a test,
// affecter's на, a photo made, depuis as с or из, Aucun alone, recommandé, au
// format.
bool CFrRuParser::FrReadSensesAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  // aller with a place is moving through the document or the program, not
  // travelling (Aller à la ligne: Перейти к строке, Va à la cellule:
  // Переходит к ячейке); "jusqu'à" after the command is к as well (Aller
  // jusqu'à la fin: Перейти к концу), where "va jusqu'à 10" reaches a value.
  // "second(e)" between a determiner and a noun counts, as second does
  // (La seconde ligne: Вторая строка); as a noun it is the unit of time.
  if (InList(w, FrList::second) &&
      i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'N' && words[i - 1] != nullptr &&
      (words[i - 1]->cls == 'T' || words[i - 1]->cls == 'P' || words[i - 1]->cls == '*' ||
       words[i - 1]->cls == 'R')) {
    SetTranslation(w, "второй"_w1251);
    SetClass(w, 'A');
    SetEntry(w, 'A');
    changed = true;
    return true;
  }
  // "à la fin" after what it places is where the thing stands (Marge à
  // la fin: Поле в конце; Ajoutez une ligne vide à la fin: … в конце);
  // only opening a clause is it the adverb of finally.
  if (TextIs(w, "à"_w1252) && w->mark == 'w' && std::string_view(TranOf(w)).starts_with("наконец"_v1251) &&
      words[i - 1] != nullptr && std::strchr("NAE", words[i - 1]->cls) != nullptr) {
    SetTranslation(w, "в конце"_w1251);
    changed = true;
    return true;
  }
  // A test or an operation that has réussi went well: прошёл успешно (Le
  // test a réussi: Тест прошёл успешно), where удаваться gives no past of
  // the one act; réussir à faire keeps its own reading.
  if (TextIs(w, "réussi"_w1252) && (w->cls == 'V' || w->cls == 'E') &&
      std::string_view(TranOf(w)).starts_with("удава"_v1251) &&
      (i + 1 >= word_count || words[i + 1] == nullptr ||
       std::strchr("*.,;:!)", words[i + 1]->cls) != nullptr)) {
    SetTranslation(w, "пройти успешно"_w1251);
    changed = true;
    return true;
  }
  // affecter something is влиять на it: Russian puts на and the
  // accusative where French has a bare object (Ce marqueur affecte la
  // couleur: Этот маркер влияет на цвет, not влияет цвет).
  if (w->cls == 'V' &&
      InList(w, FrList::affecter) &&
      std::string_view(TranOf(w)).starts_with("влия"_v1251) && i + 1 < word_count && words[i + 1] != nullptr &&
      (words[i + 1]->cls == 'T' || words[i + 1]->cls == 'A' || words[i + 1]->cls == 'N')) {
    if (in_word* on = FrInsert(i + 1, 'P', "на"_w1251)) {
      SetEntry(on, 'P');
      on->agr[zq::kAgrCase] = kCaseBitAccusative;
      changed = true;
      ++i;
      return true;
    }
  }
  // A photo or a screenshot is made, not taken (Prendre une capture
  // d'écran: Сделать снимок экрана, not Взять).
  if (w->cls == 'V' && zq::AsciiEqualNoCase(w->text, "pren", 4) &&
      (std::string_view(TranOf(w)).starts_with("брать"_v1251) ||
       std::string_view(TranOf(w)).starts_with("взять"_v1251))) {
    int k = i + 1;
    if (k < word_count && words[k] != nullptr && words[k]->cls == 'T') ++k;
    const in_word* object = k < word_count ? words[k] : nullptr;
    if (object != nullptr && object->cls == 'N' &&
        InList(object, FrList::picture)) {
      SetTranslation(w, "сделать"_w1251);
      changed = true;
    }
  }
  // "depuis" is since before a time and from before anything else: Depuis
  // la version 3: С версии 3; Importer depuis un dossier: Импортировать из
  // папки (not после, which is after).
  if (TextIs(w, "depuis") && i + 1 < word_count && words[i + 1] != nullptr) {
    const in_word* what = words[i + 1]->cls == 'T' && i + 2 < word_count ? words[i + 2] : words[i + 1];
    static constexpr const char* kTimes[] = {"version", "versions", "date", "heure", "heures", "jour", "jours",
                                             "mois", "an", "ans", "année"_w1252, "années"_w1252, "semaine",
                                             "semaines", "minute", "minutes", "seconde", "secondes", "hier",
                                             "longtemps", "toujours", "début"_w1252, "lors", "quand",
                                             "maintenant", "janvier", "lundi", "dernier", "dernière"_w1252};
    bool time = what != nullptr && (what->cls == 'H' || what->cls == 'h');
    for (const char* t : kTimes) time = time || TextIs(what, t);
    if (what != nullptr && (time || what->cls == 'N' || what->cls == 'A' || what->cls == '#' || static_cast<unsigned char>(what->cls) == kCapital)) {
      SetTranslation(w, time ? "с"_w1251 : "из"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      // The number of a noun that does not show it comes from its
      // determiner (FrCountInvariantPlurals): depuis votre carnet stays one.
      changed = true;
      return true;
    }
  }
  // "Aucun" standing alone, as a choice in a list, is Нет.
  if (InList(w, FrList::aucun) && (i + 1 >= word_count || words[i + 1] == nullptr ||
                                                      std::strchr("*(,:;.", words[i + 1]->cls) != nullptr)) {
    SetTranslation(w, "нет"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    changed = true;
    return true;
  }
  // "recommandé" in interface text recommends; the registered letter of
  // the post is not what a setting is.
  if (zq::AsciiEqualNoCase(w->text, "recommand", 9) && (w->cls == 'A' || w->cls == 'E') && w->tran != nullptr &&
      std::strncmp(w->tran, "зарегистрир"_w1251, 11) == 0) {
    SetTranslation(w, "рекомендуемый"_w1251);
    SetClass(w, 'A');
    SetEntry(w, 'A');
    changed = true;
    return true;
  }
  // A format is what a thing is in (Enregistrer au format PDF: Сохранить
  // в формате PDF, not к формату).
  if (InList(w, FrList::a_au_only) && i + 1 < word_count && words[i + 1] != nullptr) {
    int k = i + 1;
    if (InList(words[k], FrList::ce_cet_un)) ++k;
    if (k < word_count && InList(words[k], FrList::format)) {
      SetTranslation(w, "в"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitPrepositional;
      w->mark = 'w';  // settled: the group agreement keeps it
      changed = true;
      return true;
    }
  }
  return false;
}

// Clauses of a French sentence: relative pronouns and the noun each stands
// for (qui, que, dont, lequel: который in its case), clauses of whether
// (si: ли), conjunctions of time and purpose, questions put back in the
// order of a statement, and the commas that set clauses and gerunds off.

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

// Whether a verb form can only be of the third person of the present: -t
// or -ent, not the participle in -ant or -ent of an adjective's ending.
bool FiniteThirdPerson(const in_word* w) {
  const std::string_view text(w->text, TextLength(w));
  if (text.size() < 4 || text.ends_with("ant")) return false;
  return text.ends_with("ent") || text.ends_with("it") || text.ends_with("ut") || text.ends_with("ert");
}

// A subject pronoun that a question puts after its verb ("Voulez-vous",
// "est-elle").
bool IsInvertedSubject(const in_word* w) {
  static constexpr const char* kPronouns[] = {"vous", "il", "elle", "ils", "elles", "on", "nous", "tu"};
  for (const char* p : kPronouns)
    if (TextIs(w, p)) return true;
  return false;
}

}  // namespace

// "uniquement" and "seulement" that close a label limit what goes before
// them, where Russian puts только in front (Membres uniquement: Только
// участники; Supprimer le dossier uniquement: Удалить только папку;
// Accepter pour cette session seulement: Принять только для этого сеанса):
// before the last phrase of a preposition, else after the opening verb,
// else before the whole clause.
void CFrRuParser::FrFrontOnly() {
  int last = word_count - 1;
  while (last > 1 && words[last] != nullptr && std::strchr("*.!", words[last]->cls) != nullptr) --last;
  in_word* only = FrAt(last);
  if (only == nullptr || last < 2 || !InList(only, FrList::only_adverb)) return;
  constexpr const char* kBounds = "*,;:(-^";
  int start = last - 1;
  while (start > 1 && words[start - 1] != nullptr && std::strchr(kBounds, words[start - 1]->cls) == nullptr) --start;
  if (words[last - 1] == nullptr || std::strchr(kBounds, words[last - 1]->cls) != nullptr) return;
  const bool verb = words[start] != nullptr && words[start]->cls == 'V';
  // A statement with its subject (Le programme a besoin ... uniquement)
  // limits something inside it, which its words do not show.
  for (int k = start + 1; k < last; ++k)
    if (words[k] != nullptr && std::strchr("VXYUxv", words[k]->cls) != nullptr) return;
  int target = verb ? start + 1 : start;
  for (int k = last - 1; k > target; --k) {
    const in_word* w = words[k];
    if (w != nullptr && ((w->cls == 'P' && !IsPrepositionDe(w)) || TextIs(w, "comme"))) {
      target = k;
      break;
    }
  }
  // A verb alone: only that act (Fermer uniquement: Только закрыть).
  if (target == last) target = start;
  if (target >= last) return;
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(target), static_cast<short>(last), 1);
}

// A phrase of a preposition that opens the sentence (Dans ce cas, Grâce au
// greffon, Par défaut) takes no comma in Russian (В этом случае события
// потеряны); an introductory word keeps its own (Например, Кроме того).
bool CFrRuParser::FrDropFrontedComma() {
  const in_word* first = FrAt(1);
  if (first == nullptr || word_count < 5) return false;
  const bool byDefault = first->cls == 'D' && first->tran != nullptr &&
                         (std::strcmp(first->tran, "по умолчанию"_w1251) == 0 ||
                          std::strcmp(first->tran, "для этого"_w1251) == 0);
  if (!byDefault && (first->cls != 'P' || InList(first, FrList::en_a) ||
                     IsPrepositionDe(first)))
    return false;
  int k = 2;
  while (k < word_count && k < 8 && words[k] != nullptr &&
         (std::strchr("TAN#", words[k]->cls) != nullptr || static_cast<unsigned char>(words[k]->cls) == kCapital ||
          IsPrepositionDe(words[k]) || (words[k]->cls == 'P' && words[k]->mark == 'w')))
    ++k;
  // The analysis may have marked the comma as a clause's (;).
  if (k >= word_count || words[k] == nullptr || (words[k]->cls != ',' && words[k]->cls != ';') ||
      words[k]->text[0] != ',' || (k == 2 && !byDefault))
    return false;
  // A clause after it keeps the comma that opens it (В этом случае, если ...).
  const in_word* next = k + 1 < word_count ? words[k + 1] : nullptr;
  if (next == nullptr || next->cls == 'C' || InList(next, FrList::condition_conjunction))
    return false;
  // The clause's subject or verb follows, not another phrase of a list.
  if (std::strchr("RNVUXYAM#", next->cls) == nullptr && static_cast<unsigned char>(next->cls) != kCapital)
    return false;
  SetClass(words[k], kDeleted);
  return true;
}

// Russian sets every subordinate clause off with a comma where French runs
// it on (Le segment se courbe quand il est tiré: Сегмент гнётся, когда он
// оттянут; le côté où sont les onglets: сторона, где находятся вкладки;
// Cela signifie que…: Это значит, что…); a clause after "et" or "ou", or
// after a comma already, takes none.
void CFrRuParser::FrSetOffClauses() {
  const auto any = [](const in_word* w, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
      if (TextIs(w, t)) return true;
    return false;
  };
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    const in_word* w = words[i];
    if (w == nullptr) continue;
    int k = i - 1;
    while (k > 0 && words[k] != nullptr && static_cast<unsigned char>(words[k]->cls) == kDeleted) --k;
    const in_word* before = words[k];
    if (k < 1 || before == nullptr) continue;
    const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
    const bool noun = before->cls == 'N' || before->cls == '#' || static_cast<unsigned char>(before->cls) == kCapital;
    bool clause = false;
    // "que" after a verb with its person or a command the lexicon holds
    // whole (Assurez-vous que: Убедитесь, что), also where the groups took
    // it for a clause's edge (Je pense qu'il: Я думаю, что он).
    if ((w->cls == 'C' || w->cls == ';') && any(w, {"que", "qu'"}))
      clause = ((before->cls == 'V' && before->agr[zq::kAgrPerson] != 0) ||
                (before->cls == 'D' && !std::string_view(TranOf(before)).ends_with(','))) &&
               w->tran != nullptr && std::strncmp(w->tran, "что"_w1251, 3) == 0;
    else if (w->cls == ';' || w->cls == 'C' || w->cls == '&')  // &: the groups' reading with no verb before
      clause = any(w, {"si", "s'", "quand", "lorsque", "lorsqu'", "puisque", "puisqu'", "parce", "mais", "car",
                       "avant", "pendant", "dès"_w1252, "fois", "pour", "jusqu'à"_w1252, "bien"});
    else if (w->cls == 'D' || w->cls == 'S')
      clause = noun && any(w, {"où"_w1252, "dont"});
    else if (w->cls == 'P' && after != nullptr && after->cls == 'S')
      clause = noun && IsRelativeLequel(after);
    // A conjunction whose translation brings its own comma (Vrai si:
    // Истина, если) needs no other.
    // The commas of the source stand under other classes in the groups:
    // their text tells.
    const auto stop = [](const in_word* x) {
      return std::strchr("*,;:(-", x->cls) != nullptr || (x->text[0] != '\0' && std::strchr(",;:(-", x->text[0]) != nullptr);
    };
    if (!clause || (w->tran != nullptr && w->tran[0] == ',') || stop(before) || any(before, {"et", "ou", "ni"}))
      continue;
    // An adverb that leads the clause goes after the comma (surtout si:
    // , особенно если).
    // que of ne ... que is such an adverb too (n'est disponible que si:
    // доступен, только если).
    const bool only = any(before, {"que", "qu'"}) && std::string_view(TranOf(before)).starts_with("только"_v1251);
    if (only || any(before, {"surtout", "même"_w1252, "seulement", "uniquement", "sauf", "notamment"})) {
      const in_word* earlier = words[k - 1];
      if (k < 2 || earlier == nullptr || stop(earlier)) continue;
      --k;
    }
    if (FrInsert(k + 1, ',', ",") != nullptr) ++i;
  }
}

// Russian sets a gerund's phrase off with a comma where French runs it on
// (Ouvrez le fichier en cliquant sur le bouton: Откройте файл, щёлкнув по
// кнопке); a second gerund after "et" or "ou" shares the first one's.
void CFrRuParser::FrSetOffGerunds() {
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    const in_word* w = words[i];
    if (w == nullptr || w->cls != 'g' ||
        std::find(fr_gerunds, fr_gerunds + fr_gerund_count, w) == fr_gerunds + fr_gerund_count)
      continue;
    int k = i - 1;
    while (k > 0 && words[k] != nullptr && static_cast<unsigned char>(words[k]->cls) == kDeleted) --k;
    // The не of "sans" opens the phrase (Quitter sans enregistrer: Выйти,
    // не сохраняя).
    if (k >= 1 && words[k] != nullptr && words[k]->cls == 'K' && TextIs(words[k], "sans")) --k;
    const in_word* before = words[k];
    if (k < 1 || before == nullptr || std::strchr("*,;:(-", before->cls) != nullptr || InList(before, FrList::and_or))
      continue;
    if (FrInsert(k + 1, ',', ",") != nullptr) ++i;
  }
  fr_gerund_count = 0;  // the words are the next sentence's after this
}

// en tant que, avant de, the acronyms of computing, aider, lorsque, jusqu'à.
bool CFrRuParser::FrReadConjunctionsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  // "en tant que": в качестве and the genitive; "tant que" alone: пока.
  if (TextIs(w, "tant") && i + 1 < word_count && TextIs(words[i + 1], "que")) {
    in_word* en = words[i - 1];
    if (TextIs(en, "en")) {
      SetTranslation(en, "в качестве"_w1251);
      SetClass(en, 'P');
      SetEntry(en, 'P');
      en->agr[zq::kAgrCase] = kCaseBitGenitive;
      SetClass(w, kDeleted);
    } else {
      SetTranslation(w, "пока"_w1251);
      SetClass(w, 'C');
      SetEntry(w, 'C');
    }
    SetClass(words[i + 1], kDeleted);
    changed = true;
    ++i;
    return true;
  }
  // "avant de" and an infinitive: прежде чем (Avant de fermer la fenêtre:
  // Прежде чем закрыть окно), not до with the infinitive.
  in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
  in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
  if (TextIs(w, "avant") && InList(next, FrList::de) &&
      (IsInfinitive(after) || InList(after, FrList::se))) {
    SetTranslation(w, "прежде чем"_w1251);
    SetClass(w, 'C');
    SetEntry(w, 'C');
    SetClass(next, kDeleted);
    if (IsInfinitive(after)) MarkOneAct(after);
    changed = true;
    ++i;
    return true;
  }
  // Acronyms of computing that the lexicon reads as French words or
  // abbreviations (MIDI: полдень, CD, BD) stay as written.
  if (w->cls != '#' && static_cast<unsigned char>(w->text[0]) < 0x80 && isansiupper(static_cast<unsigned char>(w->text[0]))) {
    static constexpr const char* kAcronyms[] = {"MIDI", "CD", "BD", "PC", "ROM", "RAM", "CPU", "DVD", "USB", "TV",
                                                "PDF", "ISO", "GPS", "LAN", "WAN", "DNS", "IP", "SMS", "RVB", "TSV"};
    bool acronym = false;
    for (const char* a : kAcronyms) acronym = acronym || std::strcmp(w->text, a) == 0;
    if (acronym) {
      SetClass(w, '#');
      SetEntry(w, '#');
      SetTranslation(w, w->text);
      changed = true;
      return true;
    }
  }
  // aider governs whom it helps in the dative (помогает пользователю),
  // which the lexicon gives it no mark for.
  if (w->cls == 'V' && zq::AsciiEqualNoCase(w->text, "aid", 3) && w->agr[zq::kAgrCase] == kCaseBitAccusative) {
    w->agr[zq::kAgrCase] = kCaseBitDative;
    changed = true;
    return true;
  }
  // "lorsque", which the lexicon files as a noun, joins a clause of time:
  // когда.
  if (TextIs(w, "lorsque") && w->cls != 'C') {
    SetTranslation(w, "когда"_w1251);
    SetClass(w, 'C');
    SetEntry(w, 'C');
    changed = true;
  }
  // "jusqu'à", "jusqu'au": до and the genitive (not даже к).
  if (InList(w, FrList::jusqu_a)) {
    SetTranslation(w, "до"_w1251);
    SetClass(w, 'P');
    SetEntry(w, 'P');
    w->agr[zq::kAgrCase] = kCaseBitGenitive;
    changed = true;
    return true;
  }
  if (TextIs(w, "jusque") && i + 1 < word_count &&
      InList(words[i + 1], FrList::a_joined)) {
    SetTranslation(w, "до"_w1251);
    SetClass(w, 'P');
    SetEntry(w, 'P');
    w->agr[zq::kAgrCase] = kCaseBitGenitive;
    SetClass(words[i + 1], kDeleted);
    changed = true;
    ++i;
    return true;
  }
  return false;
}

// the si of a setting, on peut, On accède à, si nécessaire, des after a
// quoted name.
bool CFrRuParser::FrReadWhetherAndOneAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  // A setting's description may take "si" out of the sentence: whether
  // its verb is a participle is read first.
  if (const bool participle = words[i - 1] != nullptr && words[i - 1]->cls == 'G'; FrReadWhetherClause(i)) {
    // The comma after a present participle keeps the class of the
    // conjunction it replaces: a participle before a comma is read as a
    // bare adjective (indiquant, : указавший). Only a verb's description
    // drops "si", never a participle's.
    if (participle && Is(w, ',')) SetClass(w, 'C');
    changed = true;
    return true;
  }
  // "on peut" with the infinitive's object pronoun between, and "on ne
  // peut pas": можно, нельзя (On peut le supprimer: Можно удалить его; On
  // ne peut pas le déplacer: Нельзя переместить его), not a verb in the
  // plural of no one.
  // ne ... que reads so after que, too (À noter qu'on ne peut avoir
  // qu'une sélection: что можно иметь только одно выделение).
  const bool afterQue = InList(words[i - 1], FrList::que);
  if (TextIs(w, "on") && (i == 1 || std::strchr(",;:(", words[i - 1]->cls) != nullptr || afterQue ||
                            OpensSupposition(words[i - 1]))) {
    const auto at = [this](int j) { return j < word_count && j < kParserArraySize ? words[j] : nullptr; };
    const auto clitic = [](const in_word* x) {
      return InList(x, FrList::definite_article);
    };
    int j = i + 1;
    const bool negated = InList(at(j), FrList::ne);
    if (negated) ++j;
    in_word* can = at(j);
    int k = j + 1;
    const bool pas = negated && TextIs(at(k), "pas");
    if (pas) ++k;
    in_word* act = clitic(at(k)) ? at(k + 1) : at(k);
    // "on ne peut ... que" limits what one can do: можно ... только
    // (On ne peut avoir qu'une seule sélection: Можно иметь только одно
    // выделение); the negation is que's.
    bool only = false;
    if (negated && !pas && TextIs(can, "peut") && (IsInfinitive(act) || TextIs(act, "avoir")))
      for (int q = k + 1; q < k + 4 && at(q) != nullptr && !only; ++q) only = InList(at(q), FrList::que);
    if (only) {
      SetTranslation(w, "можно"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(can, kDeleted);
      changed = true;
      return true;
    }
    if (!afterQue && TextIs(can, "peut") && (negated == pas) && (negated || clitic(at(k))) && IsInfinitive(act)) {
      SetTranslation(w, negated ? "нельзя"_w1251 : "можно"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetClass(can, kDeleted);
      if (negated) {
        SetClass(at(i + 1), kDeleted);
        SetClass(at(j + 1), kDeleted);
      }
      MarkOneAct(act);
      changed = true;
      return true;
    }
  }
  // "On accède à X par Y", the manual's way of saying where a command
  // is: Получить доступ к X можно через Y; "on peut" and an infinitive:
  // можно.
  if (TextIs(w, "on") &&
      (i == 1 || std::strchr(",;:(", words[i - 1]->cls) != nullptr ||
       (OpensSupposition(words[i - 1]) && TextIs(next, "peut"))) &&
      next->cls == 'V' && (TextIs(next, "accède"_w1252) || (TextIs(next, "peut") && IsInfinitive(after)))) {
    const bool access = TextIs(next, "accède"_w1252);
    SetTranslation(w, "можно"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    if (access) {
      next->agr[zq::kAgrPerson] = 0;
      next->agr[zq::kAgrNumber] = 0;
      MarkOneAct(next);
      // "можно" after the object: Получить доступ к X можно через Y.
      int end = i + 2;
      while (end < word_count && words[end] != nullptr && std::strchr("*,.;:", words[end]->cls) == nullptr &&
             !TextIs(words[end], "par") && !TextIs(words[end], "depuis") &&
             !(TextIs(words[end], "à"_w1252) && words[end]->mark == 'w'))
        ++end;
      // The way there: par is через, and "en suivant" before the menu's
      // path goes (через меню изображения Вид → Фильтры).
      for (int k = end; k < word_count && words[k] != nullptr && words[k]->cls != '*'; ++k) {
        if (TextIs(words[k], "par") && words[k]->cls == 'P') {
          SetTranslation(words[k], "через"_w1251);
          words[k]->agr[zq::kAgrCase] = kCaseBitAccusative;
        }
        const in_word* path = k + 2 < word_count ? words[k + 2] : nullptr;
        if (TextIs(words[k], "en") && TextIs(words[k + 1], "suivant") && path != nullptr &&
            isansiupper(static_cast<unsigned char>(path->text[0]))) {
          SetClass(words[k], kDeleted);
          SetClass(words[k + 1], kDeleted);
        }
      }
      if (end < word_count && words[end] != nullptr && words[end]->cls != '*')
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(end), static_cast<short>(i), 1);
    } else {
      SetClass(next, kDeleted);
      MarkOneAct(after);
    }
    changed = true;
    return true;
  }
  // "Si nécessaire", "si besoin": при необходимости, not если необходимый.
  // Russian sets no comma after it at the head of a sentence.
  if (TextIs(w, "si") && InList(next, FrList::if_needed)) {
    SetTranslation(w, "при необходимости"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    SetClass(next, kDeleted);
    if (i == 1 && after != nullptr && (after->cls == ',' || after->cls == '&')) SetClass(after, kDeleted);
    changed = true;
    ++i;
    return true;
  }
  // "des" after a quoted name that follows its noun is de and les, the
  // genitive of what the named thing belongs to (la colonne « Nom » des
  // fichiers: столбец «Имя» файлов), not the plural article.
  if (w->cls == 'T' && w->text[0] == 'd' && TextIs(w, "des") && i > 3 && TextIs(words[i - 1], "»"_w1252) &&
      std::strchr("NA", next->cls) != nullptr) {
    int open = i - 2;
    while (open > 1 && words[open] != nullptr && !TextIs(words[open], "«"_w1252)) --open;
    if (open > 1 && words[open - 1] != nullptr && words[open - 1]->cls == 'N') {
      SetClass(w, 'P');
      SetEntry(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitGenitive;
      changed = true;
      return true;
    }
  }
  return false;
}

// "qui" after a noun and before its verb, and "que" after a noun and before
// the subject of a clause, open a relative clause: который, to which the
// relations give the noun's gender and number and the case of its own
// clause (la page qui contient le texte: страница, которая содержит
// текст). Russian sets the clause off by commas: one before it, and one
// before the main verb where the clause ends on it (La page qui contient le
// texte est vide: Страница, которая содержит текст, пуста).
void CFrRuParser::FrReadRelativePronouns() {
  fr_clause_subject = nullptr;
  fr_clause_comma = nullptr;
  if (sentence_mark == '?') return;
  bool changed = false;
  int commaAt = -1;
  int subjectAt = -1;
  for (int k = 2; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    in_word* rel = words[k];
    const bool subject = TextIs(rel, "qui");
    if (!subject && !TextIs(rel, "que") && !TextIs(rel, "qu'")) continue;
    const in_word* before = words[k - 1];
    const bool comma = before != nullptr && before->cls == ',';
    const in_word* head = comma ? words[k - 2] : before;
    // An adjective after its noun closes the noun's phrase as well (la
    // largeur maximale que la fenêtre alloue).
    if (head != nullptr && head->cls == 'A' && !comma && k > 2 && words[k - 2] != nullptr && words[k - 2]->cls == 'N')
      head = words[k - 2];
    if (head == nullptr || (head->cls != 'N' && head->cls != '#')) continue;
    const in_word* after = words[k + 1];
    if (after == nullptr) continue;
    // "que" and a verb before its subject (la liste que contient le
    // fichier): the subject goes back in front of the verb, as Russian
    // says it (список, который содержит файл would have the list contain
    // it), when it agrees with the verb and closes the clause.
    if (!subject && after->cls == 'V' && after->agr[zq::kAgrPerson] == 3 && !IsInfinitive(after)) {
      const auto is = [this](int j, const char* classes) {
        const in_word* x = j < word_count && j < kParserArraySize ? words[j] : nullptr;
        return x != nullptr && x->cls != 0 && std::strchr(classes, x->cls) != nullptr;
      };
      const int from = k + 2;
      int e = from;
      if (is(e, "T")) ++e;
      while (is(e, "A")) ++e;
      const int noun = e;
      if (e > from && is(e, "N")) {
        ++e;
        while (is(e, "A")) ++e;
        const in_word* close = e < word_count ? words[e] : nullptr;
        const bool closes = close != nullptr && (std::strchr("*,;:.)", close->cls) != nullptr ||
                                                 (std::strchr("XYUV", close->cls) != nullptr && close->agr[zq::kAgrPerson] != 0));
        if (closes && (words[noun]->agr[zq::kAgrNumber] == 1) == (after->agr[zq::kAgrNumber] == 1)) {
          word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(from),
                                     static_cast<short>(e - from));
          after = words[k + 1];
        }
      }
    }
    if (subject ? std::strchr("VXYUKM", after->cls) == nullptr : std::strchr("RTNA", after->cls) == nullptr) continue;
    SetClass(rel, 'L');
    SetEntry(rel, 'L');
    SetTranslation(rel, comma ? "который"_w1251 : ", который"_w1251);
    // "que" is the object of its clause: которую, не которая.
    if (!subject) rel->agr[zq::kAgrCase] = kCaseBitAccusative;
    FrPairRelativeByNumber(k, head);
    changed = true;
    if (comma || commaAt >= 0) continue;
    // The clause: its subject after "que", its verb (an auxiliary or a
    // modal with what it leads), then its objects; a finite verb after
    // them is the main clause's.
    const auto at = [this](int j) { return j < word_count && j < kParserArraySize ? words[j] : nullptr; };
    const auto is = [](const in_word* w, const char* classes) {
      return w != nullptr && w->cls != 0 && std::strchr(classes, w->cls) != nullptr;
    };
    int j = k + 1;
    while (is(at(j), subject ? "KM" : "RTNAOKMD#")) ++j;
    const in_word* verb = at(j);
    if (!is(verb, "VXYU")) continue;
    ++j;
    if (is(verb, "XYU")) {
      while (is(at(j), "KD")) ++j;
      if (at(j) != nullptr && at(j)->cls == static_cast<char>("ъ"_c1251)) ++j;  // été
      if (is(at(j), "EeV")) ++j;
    }
    for (; at(j) != nullptr; ++j) {
      const in_word* w = at(j);
      if (is(w, "XYU") || (w->cls == 'V' && w->agr[zq::kAgrPerson] != 0)) {
        commaAt = j;
        // The clause ends before the main verb's negation (n'est pas).
        while (commaAt - 1 > k && (is(at(commaAt - 1), "K") || TextIs(at(commaAt - 1), "déjà"_w1252))) --commaAt;
        // The main clause's subject: the first noun of the sentence, with
        // only its article and adjectives before it (La taille du fichier
        // que ... est: the size, not the file).
        for (int n = 1; n < k && subjectAt < 0; ++n) {
          if (words[n] == nullptr) break;
          if (words[n]->cls == 'N') subjectAt = n;
          else if (!is(words[n], "TAO")) break;
        }
        break;
      }
      if (!is(w, "TNAOD#PK")) break;
    }
  }
  if (changed) RebuildSentence();
  // A participle after its noun with a complement of its own is a phrase
  // Russian sets off by commas as it does a relative clause (Le fichier créé
  // par le programme est vide: Файл, созданный программой, пуст).
  if (commaAt < 0) {
    const auto is = [](const in_word* w, const char* classes) {
      return w != nullptr && w->cls != 0 && std::strchr(classes, w->cls) != nullptr;
    };
    for (int k = 2; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
      // The complement may be an aim (pour and an infinitive) or an adverb
      // the lexicon holds whole (par défaut) as well.
      // Only in a label that names its noun, with no verb before it: after a
      // verb the noun is an object and the phrase stays as it is.
      const bool label = (is(words[k + 1], "BC") || EndsAtAdverb(k + 1)) && NamesItsNounFirst(k);
      const bool aim = label && (is(words[k + 1], "B") || TextIs(words[k + 1], "pour"));
      if (!is(words[k], "E") || !is(words[k - 1], "N") || !(is(words[k + 1], "P") || aim || (label && EndsAtAdverb(k + 1))))
        continue;
      // A place the verb moves its object to is no phrase of the participle,
      // which stands before its noun as one alone does (Переместите
      // выбранные сообщения в корзину).
      if (PlaceGoesToTheVerb(k)) {
        SetClass(words[k], 'A');
        RebuildSentence();
        continue;
      }
      if (DescribesTheLastNoun(k)) fr_second_noun_participle = words[k];
      int j = k + 1;
      while (j < word_count &&
             (is(words[j], "TNAOD#PK") || (aim && j == k + 1) || (aim && is(words[j], "V") && words[j]->agr[zq::kAgrPerson] == 0)))
        ++j;
      const in_word* end = j < word_count ? words[j] : nullptr;
      const bool predicate = is(end, "XYU") || (is(end, "V") && end->agr[zq::kAgrPerson] != 0);
      if (!predicate && !(end != nullptr && end->cls == '*')) break;
      if (predicate) {
        commaAt = j;
        while (commaAt - 1 > k && is(words[commaAt - 1], "K")) --commaAt;
        for (int n = 1; n < k && subjectAt < 0; ++n) {
          if (words[n]->cls == 'N') subjectAt = n;
          else if (!is(words[n], "TAO")) break;
        }
      }
      FrInsert(k, ',', ",");
      if (commaAt > 0) ++commaAt;
      if (subjectAt >= k) ++subjectAt;
      RebuildSentence();
      break;
    }
  }
  // A present participle's phrase after the subject is set off the same way
  // and its noun, not the participle's object, gives the main verb its
  // gender (Le dossier contenant le fichier est supprimé: Папка, содержащая
  // файл, удалена).
  if (commaAt < 0) {
    const auto is = [](const in_word* w, const char* classes) {
      return w != nullptr && w->cls != 0 && std::strchr(classes, w->cls) != nullptr;
    };
    int n = 1;
    while (n < word_count && n < kParserArraySize && is(words[n], "TA")) ++n;
    // The subject's genitives come before the participle (Les noms de
    // dossiers commençant par un point sont masqués).
    int g = n + 1;
    while (g + 1 < word_count && g + 1 < kParserArraySize &&
           (IsPrepositionDe(words[g]) || (is(words[g], "T") && InList(words[g], FrList::du_des))) &&
           (is(words[g + 1], "N") || (is(words[g + 1], "T") && g + 2 < word_count && is(words[g + 2], "N"))))
      g += is(words[g + 1], "T") ? 3 : 2;
    if (g + 1 < word_count && g + 1 < kParserArraySize && is(words[n], "N") && is(words[g], "G")) {
      int j = g + 1;
      while (j < word_count && j < kParserArraySize && is(words[j], "TANPH#D")) ++j;
      const in_word* end = j < word_count && j < kParserArraySize ? words[j] : nullptr;
      while (j - 1 > g && is(words[j - 1], "K")) --j;
      if (j > g + 1 && (is(end, "XYU") || (is(end, "V") && end->agr[zq::kAgrPerson] != 0))) {
        commaAt = j;
        subjectAt = n;
      }
    }
  }
  in_word* comma = commaAt > 0 ? FrInsert(commaAt, ',', ",") : nullptr;
  if (comma != nullptr) {
    RebuildSentence();
    if (subjectAt > 0) {
      fr_clause_subject = words[subjectAt];
      fr_clause_comma = comma;
    }
  }
}

// Whether the sentence opens with "un", "une" or "des" and the noun it names,
// which run up to the word at pos.
bool CFrRuParser::OpensWithIndefiniteSubject(int pos) const {
  if (pos < 3 || !InList(FrAt(1), FrList::indefinite_article) || FrAt(2) == nullptr || words[2]->cls != 'N')
    return false;
  for (int k = 3; k < pos; ++k) {
    const in_word* w = FrAt(k);
    if (w == nullptr) return false;
    const bool de = InList(w, FrList::de_any);
    if (!de && std::strchr("NA#T/", w->cls) == nullptr && w->cls != kDeleted) return false;
  }
  return true;
}

// What "Voir" points to when it refers the reader elsewhere: a place of the
// text (ci-dessous, la section 3, la page de manuel) or "aussi".
bool CFrRuParser::IsReferenceTarget(const in_word* next, const in_word* after) {
  static const char* const kNext[] = {"ci-dessous", "ci-dessus", "aussi", "également"_w1252};
  static constexpr const char* kPlaces[] = {"section", "chapitre", "page",   "manuel",  "documentation", "man",
                                            "annexe",  "paragraphe", "figure", "tableau", "rubrique", "exemple"};
  for (const char* t : kNext)
    if (TextIs(next, t)) return true;
  // The place itself, or its plural (Voyez les exemples ci-dessous).
  const auto place = [](const in_word* w, const char* t) {
    if (TextIs(w, t)) return true;
    const std::size_t n = std::strlen(t);
    return w != nullptr && TextLength(w) == n + 1 && zq::AsciiEqualNoCase(w->text, t, n) && w->text[n] == 's';
  };
  for (const char* t : kPlaces)
    if (place(next, t) || (next != nullptr && next->cls == 'T' && place(after, t))) return true;
  return false;
}

// A question that puts its subject pronoun after the verb reads in Russian
// in the order of a statement, its question mark alone asking: "Voulez-vous
// continuer ?" is Вы хотите продолжить?, not an imperative with an object
// (Захотите вас). Where a noun before the verb is the subject ("Cette
// information est-elle correcte ?") the pronoun only repeats it and goes.
bool CFrRuParser::FrUninvertQuestion() {
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* verb = words[i];
    if (verb == nullptr || std::strchr("VUXY", verb->cls) == nullptr || verb->agr[zq::kAgrPerson] == 0) continue;
    int j = i + 1;
    in_word* hyphen = nullptr;
    in_word* euphonicT = nullptr;  // existe-t-il
    if (words[j] != nullptr && words[j]->cls == '-' && j + 1 < word_count) hyphen = words[j++];
    if (hyphen != nullptr && TextIs(words[j], "t") && j + 2 < word_count && words[j + 1] != nullptr &&
        words[j + 1]->cls == '-') {
      if (TextIs(verb, "a")) continue;  // "a-t-il" has a rule of its own in table 1
      euphonicT = words[j];
      j += 2;
    }
    in_word* pronoun = words[j];
    if (!IsInvertedSubject(pronoun)) continue;
    if (hyphen != nullptr) SetClass(hyphen, kDeleted);
    if (euphonicT != nullptr) {
      SetClass(euphonicT, kDeleted);
      SetClass(words[j - 1], kDeleted);
    }
    const in_word* before = words[i - 1];
    // A question word that opens the sentence keeps its place before the
    // subject: Où voulez-vous enregistrer ?: Где вы хотите сохранить?
    const in_word* head = i >= 2 ? words[i - 2] : nullptr;
    const bool asks = before != nullptr && (head == nullptr || head->cls == '*') &&
                      InList(before, FrList::question_word);
    const bool opens = before == nullptr || before->cls == '*' || before->cls == ',' || before->cls == '(' ||
                       before->cls == ':' || before->cls == ';' || asks;
    // "Existe-t-il un fichier ?": an impersonal il, the noun after it the subject.
    const in_word* after = j + 1 < word_count ? words[j + 1] : nullptr;
    const bool impersonal = TextIs(pronoun, "il") && after != nullptr && after->cls == 'T';
    if (opens && !impersonal) {
      SetClass(pronoun, 'R');
      SetEntry(pronoun, 'R');
      ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(j));
    } else {
      SetClass(pronoun, kDeleted);
    }
    changed = true;
    break;  // one inverted verb a question
  }
  return changed;
}

// "N dont le N2" and its verb: the genitive of который after N2, which
// opens the clause (le fichier dont le nom est affiché: файл, имя которого
// отображается), before the tables read the clause's verbs.
// The main verb after a relative clause that follows the noun opening the
// sentence (at a; the relative word at i): a comma before it, and that noun
// gives it its gender (Le serveur auquel vous êtes connecté est lent:
// Сервер, к которому вы подключены, медленный).
void CFrRuParser::FrCloseRelativeClause(int a, int i) {
  const int stop = word_count < kParserArraySize ? word_count : kParserArraySize;
  const auto in = [this, stop](int k, const char* classes) {
    return k < stop && words[k] != nullptr && words[k]->cls != 0 && std::strchr(classes, words[k]->cls) != nullptr;
  };
  const bool opens = a == 1 || (a == 2 && in(1, "T"));
  int m = i + 1;
  while (in(m, "RTNA#?")) ++m;
  const int clauseVerb = m;
  if (!opens || fr_clause_subject != nullptr || !in(clauseVerb, "VXYU")) return;
  ++m;
  if (in(clauseVerb, "XY")) {
    while (in(m, "KD")) ++m;
    if (m < stop && words[m] != nullptr && static_cast<unsigned char>(words[m]->cls) == "ъ"_c1251) ++m;
    if (m < stop && !in(m, "VXYU")) ++m;  // the participle or predicate
  }
  static constexpr auto kClauseWords = zq::W1251<u8"TNAOD#PKwE?Й">;
  const auto skipClauseWords = [&]() {
    while (m < stop && words[m] != nullptr && words[m]->cls != 0 &&
           std::strchr(kClauseWords.data(), words[m]->cls) != nullptr)
      ++m;
  };
  skipClauseWords();
  // The infinitive of the clause's modal is still the clause's (parmi
  // lesquelles vous pouvez choisir sont listées).
  if (in(m, "V") && IsInfinitive(words[m]) && in(clauseVerb, "VU") && m > clauseVerb) {
    ++m;
    skipClauseWords();
  }
  if (!in(m, "VXYU") || IsInfinitive(words[m])) return;
  while (m - 1 > clauseVerb && in(m - 1, "K")) --m;
  if (in_word* comma = FrInsert(m, ',', ",")) {
    RebuildSentence();
    fr_clause_subject = words[a];
    fr_clause_comma = comma;
  }
}

void CFrRuParser::FrReadDont() {
  // "à partir duquel": duquel is de and lequel, из которого after its
  // noun (le modèle à partir duquel le menu est créé: шаблон, из которого
  // создано меню), read below as lequel after its preposition.
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* a = words[i];
    in_word* rel = words[i + 2];
    if (!TextIs(a, "à"_w1252) || !TextIs(words[i + 1], "partir") ||
        !InList(rel, FrList::duquel))
      continue;
    SetClass(a, 'P');
    SetEntry(a, 'P');
    SetTranslation(a, "из"_w1251);
    a->agr[zq::kAgrCase] = kCaseBitGenitive;
    a->mark = 'w';
    SetClass(words[i + 1], kDeleted);
    SetClass(rel, 'S');
    SetEntry(rel, 'S');
    SetTranslation(rel, "который"_w1251);
    rel->state = zq::kStateFixed;
    RebuildSentence();
  }
  // "auquel" after its noun is "à" and lequel: к which the verb may turn
  // (le serveur auquel vous êtes connecté: сервер, к которому вы
  // подключены).
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* rel = words[i];
    if (rel == nullptr || !InList(rel, FrList::auquel)) continue;
    int a = i - 1;
    while (a > 0 && words[a] != nullptr && words[a]->cls == 'A') --a;
    if (a < 1 || words[a] == nullptr || words[a]->cls != 'N') continue;
    SetClass(rel, 'S');
    SetEntry(rel, 'S');
    SetTranslation(rel, "который"_w1251);
    rel->state = zq::kStateFixed;  // the lookup may not have known the plural
    if (in_word* to = FrInsert(i, 'P', "к"_w1251)) {
      SetEntry(to, 'P');
      std::memcpy(to->text, "à"_w1252, 2);
      to->agr[zq::kAgrCase] = kCaseBitDative;
      ReadRelativeA(to, words[a]);
      RebuildSentence();
      ++i;
    }
    FrCloseRelativeClause(a, i);
  }
  // After a preposition, lequel opens the same clause (Le dossier dans
  // lequel vous travaillez est vide: Папка, в которой вы работаете, пуста).
  for (int i = 3; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* rel = words[i];
    if (rel == nullptr || words[i - 1] == nullptr || words[i - 1]->cls != 'P' || !IsRelativeLequel(rel) ||
        InList(rel, FrList::auquel))
      continue;
    int a = i - 2;
    while (a > 0 && words[a] != nullptr && words[a]->cls == 'A') --a;
    if (a < 1 || words[a] == nullptr || words[a]->cls != 'N') continue;
    // "parmi" picks out of a set: среди которых, not the в the lexicon
    // gives first.
    if (in_word* among = words[i - 1]; TextIs(among, "parmi")) {
      SetTranslation(among, "среди"_w1251);
      among->agr[zq::kAgrCase] = kCaseBitGenitive;
      among->mark = 'w';
    }
    if (TextIs(words[i - 1], "à"_w1252)) ReadRelativeA(words[i - 1], words[a]);
    FrCloseRelativeClause(a, i);
  }
  const int end = word_count < kParserArraySize ? word_count : kParserArraySize;
  const auto at = [this, end](int k) -> in_word* { return k > 0 && k < end ? words[k] : nullptr; };
  const auto is = [&at](int k, char c) { return at(k) != nullptr && at(k)->cls == c; };
  for (int i = 3; i + 3 < end && fr_lequel_count < kMaxHeadPairs; ++i) {
    in_word* rel = words[i];
    // "la façon dont", "la manière dont" say how the clause's act is done:
    // способ, которым (la façon dont les fichiers sont triés: способ,
    // которым сортируются файлы), no genitive of который.
    if (TextIs(rel, "dont") && InList(at(i - 1), FrList::way_noun) &&
        (is(i + 1, 'T') || is(i + 1, 'R'))) {
      SetClass(rel, 'S');
      SetEntry(rel, 'S');
      SetTranslation(rel, "который"_w1251);
      rel->agr[zq::kAgrCase] = kCaseBitInstrumental;
      rel->state = zq::kStateFixed;
      if (!is(i - 2, ',')) {
        FrInsert(i, ',', ",");
        RebuildSentence();
      }
      fr_lequel_pairs[fr_lequel_count][0] = at(i - 1);
      fr_lequel_pairs[fr_lequel_count][1] = rel;
      ++fr_lequel_count;
      break;
    }
    if (!TextIs(rel, "dont") || !IsOwnArticle(at(i + 1)) || !is(i + 2, 'N')) continue;
    int a = i - 1;
    while (is(a, 'A')) --a;
    if (!is(a, 'N')) continue;
    int j = i + 2;
    while (is(j + 1, 'A')) ++j;
    const in_word* verb = at(j + 1);
    if (verb == nullptr || verb->cls == 0 || std::strchr("VXYU", verb->cls) == nullptr || IsInfinitive(verb)) continue;
    SetClass(words[i + 1], kDeleted);
    SetClass(rel, 'L');
    SetEntry(rel, 'L');
    SetTranslation(rel, "который"_w1251);
    rel->agr[zq::kAgrCase] = kCaseBitGenitive;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(j + 1), static_cast<short>(i), 1);
    FrInsert(i, ',', ",");
    RebuildSentence();
    fr_lequel_pairs[fr_lequel_count][0] = words[a];
    fr_lequel_pairs[fr_lequel_count][1] = rel;
    ++fr_lequel_count;
    // The main verb after the clause: a comma before it, and the
    // antecedent, the main subject, gives it its gender (La fenêtre dont la
    // taille est modifiée est fermée: Окно, размер которого изменён,
    // закрыто).
    const int stop = word_count < kParserArraySize ? word_count : kParserArraySize;
    int m = 1;
    while (m < stop && words[m] != nullptr && words[m] != rel) ++m;
    const int clauseVerb = m + 1;
    m += 2;
    // The copula's predicate, whatever class the lookup gave it.
    if (is(clauseVerb, 'X') && m < stop && words[m] != nullptr && std::strchr("VXYU", words[m]->cls) == nullptr) ++m;
    static constexpr auto kClauseWords = zq::W1251<u8"TNAOD#PKwE?Й">;
    while (m < stop && words[m] != nullptr && words[m]->cls != 0 &&
           std::strchr(kClauseWords.data(), words[m]->cls) != nullptr)
      ++m;
    const in_word* main = m < stop ? words[m] : nullptr;
    if (a == 1 || (a == 2 && is(1, 'T'))) {
      if (main != nullptr && main->cls != 0 && std::strchr("VXYU", main->cls) != nullptr && !IsInfinitive(main) &&
          fr_clause_subject == nullptr) {
        while (m - 1 > clauseVerb && is(m - 1, 'K')) --m;
        if (in_word* comma = FrInsert(m, ',', ",")) {
          RebuildSentence();
          fr_clause_subject = words[a];
          fr_clause_comma = comma;
        }
      }
    }
    break;
  }
}

bool CFrRuParser::ShowsEachTime(const in_word* w) const {
  return w != nullptr && TextIs(w, "Afficher") && isansiupper(static_cast<unsigned char>(w->text[0])) &&
         IsInfinitive(w) && sentence_mark != '.' && sentence_mark != '!' && sentence_mark != '?';
}

// "si" after a verb asks whether (Indique si le fichier est ouvert):
// Russian puts the clause's predicate first and ли after it, with a comma
// for "si" (Указывает, открыт ли файл). True when it rewrote the clause.
bool CFrRuParser::FrReadWhetherClause(int i) {
  in_word* si = words[i];
  if (fr_whether_subject != nullptr || fr_whether_verb != nullptr) return false;  // one a sentence
  const in_word* verb = words[i - 1];
  // A present participle asks as its verb does (une valeur indiquant si
  // le menu est affiché: значение, указывающее, отображается ли меню).
  if (!TextIs(si, "si") || verb == nullptr || (verb->cls != 'V' && verb->cls != 'G')) return false;
  if (FrAskWhetherOneDoes(i)) return true;
  // The subject: a pronoun, or a noun with its article, adjectives and the
  // nouns joined to it by de.
  // A participle after its noun (les fichiers sélectionnés) and a second
  // noun joined by et or ou (les fichiers et dossiers) belong to it too.
  const auto inSubject = [this, i](int k) {
    const in_word* w = words[k];
    if (std::strchr("TANR#?", w->cls) != nullptr || w->cls == static_cast<char>(kCapital) || IsPrepositionDe(w))
      return true;
    const in_word* before = words[k - 1];
    if (k == i + 1 || before == nullptr) return false;
    if (std::strchr("Ee", w->cls) != nullptr) return std::strchr("NA", before->cls) != nullptr;
    const in_word* after = k + 1 < word_count ? words[k + 1] : nullptr;
    const auto nominal = [](const in_word* x) {
      return x != nullptr && (std::strchr("NA", x->cls) != nullptr || x->cls == static_cast<char>(kCapital));
    };
    // A name's own sign (GTK+), a participle with its complement after its
    // noun (les éléments pointant sur des ressources), "non" before an
    // adjective, and a noun's other prepositional phrases (un clic avec le
    // bouton du milieu) belong to the subject too; the finite verb ends it.
    if (w->cls == '+') return before->cls == static_cast<char>(kCapital);
    // A name the lookup did not know after its noun (la propriété hexpand)
    // whatever class the guess gave it.
    if (w->mark == '?' && before->cls == 'N') return true;
    if (w->cls == 'G') return before->cls == 'N' && after != nullptr && after->cls == 'P';
    if (TextIs(w, "non")) return after != nullptr && std::strchr("AE", after->cls) != nullptr;
    if (w->cls == 'P')
      return (nominal(before) || before->cls == 'G') && after != nullptr &&
             (std::strchr("TAN", after->cls) != nullptr || after->cls == static_cast<char>(kCapital));
    return before->cls == 'N' && after != nullptr && std::strchr("TAN", after->cls) != nullptr &&
           InList(w, FrList::and_or);
  };
  int j = i + 1;
  while (j < word_count && words[j] != nullptr && inSubject(j)) ++j;
  if (j == i + 1 || j + 1 >= word_count || words[j] == nullptr) return false;
  in_word* subject = nullptr;
  for (int k = i + 1; k < j && subject == nullptr; ++k)
    if (words[k]->cls == 'N' || words[k]->cls == 'R') subject = words[k];
  // An adverb between the subject and a full verb (si la transition est
  // actuellement en cours) stays where it is: the verb alone goes first
  // (выполняется ли переход сейчас), so the clause still asks.
  const auto between = [](const in_word* w) {
    return w != nullptr && (w->cls == 'D' || static_cast<unsigned char>(w->cls) == kDeleted);
  };
  if (between(words[j]) && subject != nullptr && subject->cls == 'N') {
    int k = j;
    while (k + 1 < word_count && between(words[k])) ++k;
    if (k + 1 < word_count && words[k] != nullptr && (words[k]->cls == 'V' || words[k]->cls == 'U') &&
        words[k]->agr[zq::kAgrPerson] != 0)
      j = k;
  }
  in_word* predicate = words[j];
  int n = 1;
  const bool copula = InList(predicate, FrList::etre_third_person);
  if (predicate->cls == 'X' && copula) {
    // An adverb between the copula and its adjective goes after the
    // adjective, so the adjective alone leads the question (si les
    // mnémoniques sont actuellement visibles: видимы ли мнемоники сейчас).
    int at = j + 1;
    while (at + 1 < word_count && words[at] != nullptr && words[at]->cls == 'D') ++at;
    if (at > j + 1 && words[at] != nullptr && std::strchr("AE", words[at]->cls) != nullptr) {
      // toujours after être is still, not always (est toujours ouvert:
      // открыт ли файл всё ещё).
      for (int k = j + 1; k < at; ++k)
        if (TextIs(words[k], "toujours")) SetTranslation(words[k], "всё ещё"_w1251);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(j + 1), static_cast<short>(at), 1);
    }
    in_word* a = words[j + 1];
    // "si X est un Y": whether X is one of a kind, является ли X Y, the
    // kind in the instrumental (Indique si le fichier est un lien: является
    // ли файл ссылкой), asked with the verb as a full verb is.
    int kind = j + 2;
    while (kind < word_count && words[kind] != nullptr && words[kind]->cls == 'A') ++kind;
    if (a != nullptr && a->cls == 'T' &&
        (InList(a, FrList::un) || (TextIs(a, "des") && TextIs(predicate, "sont"))) && subject != nullptr &&
        subject->cls == 'N' && kind < word_count && words[kind] != nullptr && words[kind]->cls == 'N' &&
        !TextIs(predicate, "était"_w1252) && !TextIs(predicate, "étaient"_w1252)) {
      SetClass(predicate, 'V');
      SetEntry(predicate, 'V');
      SetTranslation(predicate, "являться"_w1251);
      predicate->agr[zq::kAgrPerson] = 3;
      fr_whether_kind = words[kind];
    } else if (a == nullptr || std::strchr("AEV", a->cls) == nullptr || (a->cls == 'V' && IsInfinitive(a))) {
      return false;
    }
  }
  if (fr_whether_kind != nullptr) {
    // The copula read as являться goes on as a full verb below.
  } else if (predicate->cls == 'X' && copula) {
    in_word* a = words[j + 1];
    n = 2;
    fr_whether_subject = subject;
    fr_whether_predicate = a;
  } else if (predicate->cls == 'Y' && predicate->agr[zq::kAgrPerson] != 0) {
    // avoir asks with what follows it: the compound past with its
    // participle (si le masque a été défini: задана ли маска; si
    // l'utilisateur a choisi: выбрал ли пользователь), possession alone
    // (si le menu a un élément: имеет ли меню элемент).
    in_word* next = words[j + 1];
    const bool been = static_cast<unsigned char>(next->cls) == static_cast<unsigned char>("ъ"_c1251);
    in_word* done = been ? (j + 2 < word_count ? words[j + 2] : nullptr) : next;
    // After été only a participle can follow, whatever form the lookup
    // read it as (ont été remplis).
    const bool past = done != nullptr && (std::strchr("Ee", done->cls) != nullptr || (been && done->cls == 'V'));
    if (past && done->cls == 'V') ReadAsParticiple(done);
    if (!past && (been || std::strchr("TAN", next->cls) == nullptr)) return false;
    const int length = past ? (been ? 3 : 2) : 1;
    // A noun subject stays before the verb until the relations have read
    // it, as with a full verb below.
    if (subject != nullptr && subject->cls == 'N') {
      SetClass(si, ',');
      SetTranslation(si, ",");
      std::memcpy(si->text, ",", 2);
      if (in_word* li = FrInsert(j + length, 'D', "ли"_w1251)) {
        SetEntry(li, 'D');
        fr_whether_verb = past ? done : predicate;
        fr_whether_comma = si;
        return true;
      }
      return false;
    }
    n = length;
    if (past) {
      fr_whether_subject = subject;
      fr_whether_predicate = done;
    }
  } else if (predicate->cls == 'V' && predicate->agr[zq::kAgrPerson] == 0 && subject != nullptr &&
             subject->cls == 'N' && FiniteThirdPerson(predicate)) {
    // A form the lookup left without a person (inclut, requiert) after a
    // noun subject is that noun's verb.
    predicate->agr[zq::kAgrPerson] = 3;
    predicate->agr[zq::kAgrNumber] = subject->agr[zq::kAgrNumber];
  } else if (std::strchr("VUX", predicate->cls) == nullptr || predicate->agr[zq::kAgrPerson] == 0) {
    return false;
  }
  // "s'il faut" and an infinitive asks whether to do it: нужно ли and the
  // act. A setting's description asks with the act alone, done each time
  // the setting holds (Indique s'il faut afficher les icônes: Показывать ли
  // значки).
  // "s'il convient de" asks the same, its "de" going as after il faut.
  if (j == i + 2 && TextIs(words[i + 1], "il") && TextIs(predicate, "convient") && j + 2 < word_count &&
      InList(words[j + 1], FrList::de) && IsInfinitive(words[j + 2])) {
    SetClass(words[j + 1], kDeleted);
    RebuildSentence();
    SetTranslation(predicate, "нужно"_w1251);
  }
  const bool must = InList(predicate, FrList::must_impersonal);
  if (j == i + 2 && TextIs(words[i + 1], "il") && must && IsInfinitive(words[j + 1])) {
    in_word* act = words[j + 1];
    SetClass(words[i + 1], kDeleted);
    SetClass(si, ',');
    SetTranslation(si, ",");
    std::memcpy(si->text, ",", 2);
    if (DescribesSetting(i)) {
      Set(act, src::kNotPerfective);
      SetClass(words[i - 1], kDeleted);
      SetClass(si, kDeleted);
      SetClass(predicate, kDeleted);
      if (in_word* li = FrInsert(j + 2, 'D', "ли"_w1251)) SetEntry(li, 'D');
      return true;
    }
    SetTranslation(predicate, "нужно"_w1251);
    SetClass(predicate, 'U');
    if (in_word* li = FrInsert(j + 1, 'D', "ли"_w1251)) SetEntry(li, 'D');
    return true;
  }
  if (FrAskWhetherToDo(i, j)) return true;
  // devoir before its infinitive is the modal должен, as in a statement.
  if (predicate->tran != nullptr && std::strstr(predicate->tran, "должен"_w1251) != nullptr &&
      ModalComplement(words[j + 1], j + 2 < word_count ? words[j + 2] : nullptr,
                      j + 3 < word_count ? words[j + 3] : nullptr)) {
    SetTranslation(predicate, "должен"_w1251);
    SetClass(predicate, 'U');
    // What a setting says must be done is done each time it holds: the
    // imperfective (si le programme doit afficher les icônes: должна ли
    // программа показывать значки).
    if (IsInfinitive(words[j + 1]) && !TextIs(words[j + 1], "être"_w1252)) Set(words[j + 1], src::kNotPerfective);
    // The modal agrees with the subject that now follows it (должна ли
    // программа), which the relations' subject rules no longer see.
    if (fr_whether_subject == nullptr && subject != nullptr && subject->cls == 'N') {
      fr_whether_subject = subject;
      fr_whether_predicate = predicate;
    }
  }
  // "s'il faut": the impersonal il goes (нужно ли перезапустить).
  if (j == i + 2 && TextIs(words[i + 1], "il") && TextIs(predicate, "faut")) SetClass(words[i + 1], kDeleted);
  SetClass(si, ',');
  SetTranslation(si, ",");
  std::memcpy(si->text, ",", 2);
  // A full verb with its subject before it stays in place until the
  // relations have read who does what; ли follows it already.
  const bool plain = n == 1 && (predicate->cls == 'V' || predicate->cls == 'U') && subject != nullptr && subject->cls == 'N';
  if (plain) {
    if (in_word* li = FrInsert(j + 1, 'D', "ли"_w1251)) {
      SetEntry(li, 'D');
      fr_whether_verb = predicate;
      fr_whether_comma = si;
      return true;
    }
  }
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(j),
                             static_cast<short>(n));
  if (in_word* li = FrInsert(i + 1 + n, 'D', "ли"_w1251)) SetEntry(li, 'D');
  if (DescribesSetting(i)) {
    SetClass(words[i - 1], kDeleted);
    SetClass(si, kDeleted);
  }
  return true;
}

// "Indique si" heading a setting's description with no stop says only the
// question, as Russian describes settings (Indique si le fichier est
// ouvert: Открыт ли файл); a sentence with its stop keeps Указывает.
bool CFrRuParser::DescribesSetting(int si) const {
  return si == 2 && words[1] != nullptr && TextIs(words[1], "Indique") &&
         isansiupper(static_cast<unsigned char>(words[1]->text[0])) && sentence_mark != '.' && sentence_mark != '!' &&
         sentence_mark != '?';
}

// Whether the participle at pos tells of what happens each time: in a clause of
// condition or time (si, quand, lorsque), in the clause a condition leads
// (Si vrai, le numéro est affiché), in a relative clause (qui, dont, où) or
// in a question of whether (Indique si la barre est affichée).
bool CFrRuParser::FrInConditionClause(int pos) {
  if (fr_whether_predicate != nullptr && fr_whether_predicate == FrAt(pos)) return true;
  bool own = true;
  for (int k = pos - 1; k > 0; --k) {
    const in_word* w = FrAt(k);
    if (w == nullptr || w->cls == ';' || w->cls == ':') return false;
    if (w->cls == ',') {
      own = false;
      continue;
    }
    if (InList(w, FrList::condition_conjunction))
      return true;
    if (own && (InList(w, FrList::relative_word) || IsRelativeLequel(w))) return true;
    // The ли a question of whether put after its modal (si les fichiers
    // doivent être affichés: должны ли файлы отображаться).
    if (w->cls == 'D' && w->tran != nullptr && std::strcmp(w->tran, "ли"_w1251) == 0) return true;
  }
  return false;
}

// French puts the subject of a relative clause after its verb where the
// subject ends the clause (le côté où sont disposés les onglets, la
// direction vers laquelle doit pointer la flèche). Read after the verb, the
// noun would be its object (должно указывать стрелку): it goes back in front
// of the verb, where every later pass looks for a subject (в котором
// стрелка должна указывать).
void CFrRuParser::FrUninvertRelativeSubject() {
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* r = words[i];
    if (r == nullptr || !(InList(r, FrList::ou_dont) || IsRelativeLequel(r) || InList(r, FrList::duquel)))
      continue;
    // The finite verb, and its participle or infinitive.
    int j = i + 1;
    const in_word* verb = words[j];
    if (verb == nullptr || std::strchr("VX", verb->cls) == nullptr || verb->agr[zq::kAgrPerson] != 3 ||
        IsInfinitive(verb))
      continue;
    ++j;
    if (j < word_count && words[j] != nullptr && std::strchr("VEeA", words[j]->cls) != nullptr) ++j;
    // The subject: an article, then nouns, adjectives and their "de", up to
    // the clause's end.
    const int first = j;
    if (first >= word_count || words[first] == nullptr || words[first]->cls != 'T') continue;
    int k = first;
    while (k < word_count && k < kParserArraySize && words[k] != nullptr &&
           (std::strchr("TANO#", words[k]->cls) != nullptr || IsPrepositionDe(words[k])))
      ++k;
    if (k >= word_count || k >= kParserArraySize || words[k] == nullptr || std::strchr("*,;:)", words[k]->cls) == nullptr)
      continue;
    if (words[k - 1]->cls != 'N' && words[k - 1]->cls != '#' && words[k - 1]->cls != 'A') continue;
    MoveWords(static_cast<short>(i + 1), static_cast<short>(first), static_cast<short>(k - first));
    i = k;
  }
}

// (The infinitive être after a modal, its participle followed by more of
// the clause, is the passive too: GLib doit être configuré avec …: GLib
// должна быть настроена с …, not the perfective -ся of an act of its own,
// должна настроиться; a process keeps -ся: должны отображаться в списке.
// Asked whether or set as a condition, it is what may or must happen at
// any time, the imperfective -ся: Может ли порядок изменяться из заголовка.)
// A second participle after "et" or "ou" shares the auxiliary the table
// merged into the first one, and with it the person, number, tense and
// voice (Les fichiers sont copiés et supprimés: Файлы копируются и
// удаляются, not и удаляется). After a modal's être the second would
// write its own быть: it is left alone.
void CFrRuParser::FrShareCoordinatedParticiple() {
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* first = words[i];
    in_word* second = words[i + 2];
    if (first == nullptr || second == nullptr || first->cls != 'V' || !Has(first, src::kPassive) ||
        !InList(words[i + 1], FrList::and_or) || second->entry_cls != 'E' ||
        (second->cls != 'V' && second->cls != 'E') || Has(second, src::kPassive) ||
        second->agr[zq::kAgrPerson] != 0 || IsInfinitive(second) || first->agr[zq::kAgrPerson] == 0)
      continue;
    std::memcpy(second->agr, first->agr, sizeof second->agr);
    SetFormCode(second, static_cast<unsigned char>(first->mark2));
    SetClass(second, 'V');
    Set(second, src::kPassive);
    if (Has(first, src::kNotPerfective)) Set(second, src::kNotPerfective);
    if (first->agr[zq::kAgrShort] != 0) FrTakeTransitiveSense(second, true);
    i += 2;
  }
}

// After "N1 de N2" a relative pronoun may stand for either noun; French
// shows which by the number of the clause's verb after qui, or of the
// participle after avoir that agrees with que (la liste des fichiers que
// vous avez ouverts: список файлов, которые вы открыли; des instructions
// propres au matériel qui n'existent pas: инструкции, которые не
// существуют). Where the nearer noun's number differs from that one and the
// farther noun's fits, который takes the farther noun's number and gender,
// and the nearer one's where it fits and the relations would take the
// farther (the pairs are read after the relations).
void CFrRuParser::FrPairRelativeByNumber(int k, const in_word* head) {
  if (fr_lequel_count >= kMaxHeadPairs || head == nullptr || head->cls != 'N') return;
  const bool subject = TextIs(words[k], "qui");
  const auto at = [this](int j) { return j > 0 && j < word_count && j < kParserArraySize ? words[j] : nullptr; };
  int number = -1;
  if (subject) {
    int j = k + 1;
    while (at(j) != nullptr && (at(j)->cls == 'K' || at(j)->cls == 'M')) ++j;
    const in_word* verb = at(j);
    if (verb != nullptr && verb->cls != 0 && std::strchr("VXYU", verb->cls) != nullptr &&
        verb->agr[zq::kAgrPerson] == 3 && verb->agr[zq::kAgrNumber] < 2)
      number = verb->agr[zq::kAgrNumber];
  } else {
    // que, its subject, avoir and the participle that agrees with que.
    for (int j = k + 1; at(j) != nullptr && at(j)->cls != 0 && std::strchr("*,;:.)", at(j)->cls) == nullptr; ++j) {
      if (!IsAvoirAuxiliary(at(j))) continue;
      int p = j + 1;
      while (at(p) != nullptr && (at(p)->cls == 'K' || at(p)->cls == 'D')) ++p;
      const in_word* done = at(p);
      if (done == nullptr || done->cls == 0 || std::strchr("AEVe", done->cls) == nullptr || IsInfinitive(done)) break;
      const std::string_view text(done->text, TextLength(done));
      number = text.ends_with('s') ? 1 : 0;
      break;
    }
  }
  if (number < 0) return;
  // The farther noun: before the "de" (du, des, d') that leads to the head.
  int h = k - 1;
  while (at(h) != nullptr && at(h) != head) --h;
  int d = h - 1;
  // Adjectives, and the article of "de la", "de toutes les".
  while (at(d) != nullptr && (at(d)->cls == 'A' || InList(at(d), FrList::tous) ||
                              (at(d)->cls == 'T' && !TextIs(at(d), "du") && !TextIs(at(d), "des"))))
    --d;
  if (at(d) == nullptr || !(IsPrepositionDe(at(d)) || InList(at(d), FrList::du_des))) return;
  int f = d - 1;
  while (at(f) != nullptr && at(f)->cls == 'A') --f;
  in_word* far = at(f);
  if (far == nullptr || far->cls != 'N') return;
  const int nearNumber = head->agr[zq::kAgrNumber];
  const int farNumber = far->agr[zq::kAgrNumber];
  if (nearNumber == farNumber) return;
  in_word* noun = nearNumber == number ? const_cast<in_word*>(head) : farNumber == number ? far : nullptr;
  if (noun == nullptr) return;
  fr_lequel_pairs[fr_lequel_count][0] = noun;
  fr_lequel_pairs[fr_lequel_count][1] = words[k];
  ++fr_lequel_count;
}

// A clause of condition or time that ends on the participle
// of être, before its comma (Si cette option est cochée, …; Lorsque le
// filtre est désactivé, …), names the state the setting is in: Russian says
// it with the short participle (Если этот параметр отмечен), not with the
// -ся present of an act going on (отмечается).
bool CFrRuParser::FrStateBeforeComma(int pos) {
  for (int k = pos - 1; k >= 0; --k) {
    const in_word* w = FrAt(k);
    if (w == nullptr || w->cls == ',' || w->cls == ';' || w->cls == ':') return false;
    if (InList(w, FrList::condition_conjunction))
      return true;
  }
  return false;
}

void CFrRuParser::FrFindPronounAntecedent(int i) {
  in_word* pronoun = words[i];
  const in_word* before = words[i - 1];
  if (pronoun == nullptr || before == nullptr || pronoun->cls != 'R' || fr_pronoun_count >= kMaxHeadPairs) return;
  const bool he = TextIs(pronoun, "il");
  if (!he && !TextIs(pronoun, "elle")) return;
  // Only where a clause opens: after a comma or a conjunction of reason.
  if (!(before->cls == ',' || before->cls == ';' || InList(before, FrList::clause_opener)))
    return;
  // "il" that no verb of its own follows may be the impersonal one (il faut,
  // il existe): those are read elsewhere and keep their own words.
  const in_word* next = words[i + 1];
  if (he && next != nullptr && next->mark == 'w') return;
  if (he && InList(next, FrList::ne) && i + 2 < word_count) next = words[i + 2];
  static constexpr const char* kImpersonal[] = {"existe", "faut", "y", "suffit", "reste", "semble", "vaut", "manque",
                                                "s'", "se", "pleut", "arrive"};
  for (const char* verb : kImpersonal)
    if (he && TextIs(next, verb)) return;
  const unsigned char gender = he ? 1 : 2;
  // The lexicon gives French nouns no gender: the determiner's word tells
  // it, and an elided l' (read as le, two characters before its noun) or
  // son, mon before a vowel leaves it open, which the first noun may then
  // fill.
  static constexpr struct {
    const char* det;
    unsigned char gender;
  } kDeterminers[] = {{"le", 1}, {"un", 1}, {"ce", 1}, {"cet", 1}, {"du", 1}, {"au", 1}, {"aucun", 1},
                      {"la", 2}, {"une", 2}, {"cette", 2}, {"sa", 2}, {"ma", 2}, {"ta", 2}, {"aucune", 2}};
  for (int k = 1; k < i; ++k) {
    in_word* noun = words[k];
    if (noun == nullptr || noun->cls != 'N' || noun->agr[zq::kAgrNumber] != 0) continue;
    unsigned char known = 0;
    bool elided = false;
    for (int d = k - 1; d > 0 && known == 0 && words[d] != nullptr && (words[d]->cls == 'T' || words[d]->cls == 'A'); --d)
      for (const auto& det : kDeterminers) {
        if (!TextIs(words[d], det.det)) continue;
        if (words[d + 1]->pos - words[d]->pos > 2)
          known = det.gender;
        else
          elided = true;
      }
    // A noun with no determiner (Bien que ...) names nothing a pronoun
    // takes up.
    if (known != gender && !(known == 0 && elided)) continue;
    fr_pronoun_pairs[fr_pronoun_count][0] = noun;
    fr_pronoun_pairs[fr_pronoun_count][1] = pronoun;
    ++fr_pronoun_count;
    return;
  }
}

bool CFrRuParser::FrAskWhetherToDo(int i, int j) {
  // A setting's description that asks whether a thing must be done to its
  // subject asks whether to do it (Indique si l'image doit être affichée:
  // Показывать ли изображение), as Russian settings do, not Должно ли
  // изображение отображаться; whether it can be done asks можно ли (Indique
  // si l'onglet peut être détaché: Можно ли открепить вкладку).
  in_word* predicate = words[j];
  const bool can = InList(predicate, FrList::peut);
  if (!DescribesSetting(i) || !(can || InList(predicate, FrList::doit))) return false;
  int b = j + 1;
  while (b < word_count && words[b] != nullptr && words[b]->cls == 'D') ++b;
  if (b + 1 >= word_count || !TextIs(words[b], "être"_w1252)) return false;
  const auto participle = [](const in_word* x) {
    return x != nullptr && (x->cls == 'E' || (x->cls == 'V' && x->entry_cls == 'E'));
  };
  in_word* done = words[b + 1];
  if (!participle(done)) return false;
  // A second participle joined by et (déplacées et maximisées) is asked
  // with the first after можно ли.
  const bool joined = b + 3 < word_count && TextIs(words[b + 2], "et") && participle(words[b + 3]);
  if (joined && !can) return false;
  const int n = joined ? 3 : 1;
  // Done by someone named (par l'utilisateur) it stays a question of what
  // must or may happen.
  const in_word* by = b + 1 + n < word_count ? words[b + 1 + n] : nullptr;
  if (TextIs(by, "par")) return false;
  for (int k = b + 1; k < b + 1 + n; k += 2) {
    in_word* act = words[k];
    const unsigned char aspect = act->agr[zq::kAgrAspect];
    SetClass(act, 'V');
    SetEntry(act, 'V');
    std::memset(act->agr, 0, sizeof act->agr);
    act->agr[zq::kAgrCase] = kCaseBitAccusative;
    if (can)
      act->agr[zq::kAgrAspect] = aspect;
    else
      zq::Set(act, zq::src::kNotPerfective);
  }
  in_word* gone[] = {words[b], words[i - 1], words[i]};
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(b + 1),
                             static_cast<short>(n));
  const auto at = [this](const in_word* w) {
    for (int k = 1; k < word_count && k < kParserArraySize; ++k)
      if (words[k] == w) return k;
    return 0;
  };
  in_word* asked = done;
  if (can) {
    SetTranslation(predicate, "можно"_w1251);
    SetClass(predicate, 'D');
    SetEntry(predicate, 'D');
    std::memset(predicate->agr, 0, sizeof predicate->agr);
    if (const int from = at(predicate), to = at(done); from > 0 && to > 0)
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(to), static_cast<short>(from), 1);
    asked = predicate;
  } else {
    SetClass(predicate, kDeleted);
  }
  if (const int k = at(asked); k > 0)
    if (in_word* li = FrInsert(k + 1, 'D', "ли"_w1251)) SetEntry(li, 'D');
  for (in_word* w : gone) SetClass(w, kDeleted);
  return true;
}

bool CFrRuParser::FrAskWhetherOneDoes(int i) {
  // "si l'on utilise X", "si on affiche X" after a verb of telling or
  // finding out: whether anyone does it, which a setting's description asks
  // with the act alone (Использовать ли X) and a sentence with the
  // impersonal plural (Указывает, используют ли X), not если. After another
  // verb si supposes (La fenêtre se ferme si on clique: если щёлкнуть).
  if (!InList(words[i - 1], FrList::telling_stems))
    return false;
  int v = i + 1;
  if (v < word_count && words[v] != nullptr && words[v]->cls == 'T' && InList(words[v], FrList::le))
    ++v;
  // The lookup may have taken "on" into its verb already, marking it.
  in_word* on = v < word_count && TextIs(words[v], "on") ? words[v] : nullptr;
  if (on != nullptr) ++v;
  if (v >= word_count) return false;
  in_word* act = words[v];
  if (act == nullptr || act->cls != 'V' || act->agr[zq::kAgrPerson] != 3 || act->agr[zq::kAgrTense] != 0 ||
      (on == nullptr && static_cast<unsigned char>(act->feat) != kCyrEl))
    return false;
  for (int k = i + 1; k < v; ++k) SetClass(words[k], kDeleted);
  in_word* si = words[i];
  if (DescribesSetting(i)) {
    std::memset(act->agr, 0, sizeof act->agr);
    act->feat = 0;
    act->agr[zq::kAgrCase] = kCaseBitAccusative;
    zq::Set(act, zq::src::kNotPerfective);
    SetClass(words[i - 1], kDeleted);
    SetClass(si, kDeleted);
  } else {
    act->agr[zq::kAgrNumber] = 1;
    SetTranMarker(act, kCyrEl);
    SetClass(si, ',');
    SetTranslation(si, ",");
    std::memcpy(si->text, ",", 2);
    fr_whether_verb = act;
    fr_whether_comma = si;
  }
  if (in_word* li = FrInsert(v + 1, 'D', "ли"_w1251)) SetEntry(li, 'D');
  return true;
}

// The German to Russian sentence relations: the English actions with the
// German tests of a few (a subject group relabelled '#', a pronoun taken as
// masculine, the verb forms that keep their own person, the object case of
// a reflexive verb, a preposition's second case), and the second table on
// the groups that the first one left.

#include <algorithm>
#include <cstdio>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include <strings.h>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/deru/deru_parser.h"
#include "engine/groups/group_tables.h"
#include "engine/intoru/into_ru_actions.h"
#include "engine/groups/relation_step.h"

using namespace zq::groups;
using namespace zq::literals;

namespace {

using Step = CParser::RelationStep;

// A verb in its base form (no person, tense or mood read from its ending,
// and the -n of the infinitive): the infinitive, or a plural whose subject
// makes it finite.
bool BaseForm(const in_word* v) {
  if (v == nullptr || v->cls != 'V' || v->agr[kAgrPerson] != 0 || v->agr[kAgrTense] != 0 || v->agr[kAgrFlags] != 0 ||
      v->agr[kAgrPassive] != 0 || _isupper(static_cast<unsigned char>(v->text[0])))
    return false;
  const std::size_t n = strnlen(v->text, sizeof v->text);
  return n > 2 && v->text[n - 1] == 'n';
}

// The first group at or after k that is no preposition or adverb group.
int AfterPlaces(const Step& s, int k) {
  while (k < s.n && (s.classes[k] == 'P' || s.classes[k] == 'D')) ++k;
  return k;
}

// Whether nothing but articles and adjectives stand between the sentence's
// start and the group at k.
bool OnlyDeterminers(const Step& s, int k) {
  if (s.classes[0] != '*') return false;
  for (int j = 1; j < k; ++j)
    if (s.classes[j] != 'T' && s.classes[j] != 'A') return false;
  return true;
}

// Whether the German main clause that ends at the verb b (at end) is an
// infinitive command, the way a menu or a button says "Datei löschen",
// "Alle Dateien auswählen": a base-form verb last, nothing before it but
// noun, adjective, adverb, article and preposition groups, and no subject
// that could make the verb finite: a singular noun cannot, nor a plural
// one without a definite article ("Die Kinder spielen" stays a sentence).
// A second base-form verb joined by a conjunction may follow.
bool InfinitiveCommand(const Step& s, const in_word* subject) {
  if (!BaseForm(s.b) || s.end + 1 >= s.n) return false;
  // What the verb complex put after the verb: preposition and adverb
  // groups, and a second verb after a conjunction.
  int k = s.end + 1;
  if ((s.classes[k] == 'C' || s.classes[k] == '/') && BaseForm(s.G(k + 1))) k += 2;
  // or a second command with objects of its own (Dateien auswählen und das
  // Archiv erstellen).
  if (s.classes[k] == 'C' && (SourceIs(s.G(k), "und") || SourceIs(s.G(k), "oder"))) {
    int j = k + 1;
    while (j < s.n && std::strchr("NWADTP", s.classes[j]) != nullptr) ++j;
    // The dictionary may hold the second with its noun (Archiv erstellen).
    // The verb complex has put its places after it (Seite an Fenster
    // anpassen: anpassen an Fenster).
    const in_word* second = s.G(j);
    const int after = AfterPlaces(s, j + 1);
    if (j > k + 1 && after < s.n && s.classes[j] == 'V' &&
        (BaseForm(second) || (second->mark == 'w' && second->agr[kAgrPerson] == 0 && second->agr[kAgrTense] == 0)) &&
        std::strchr("*,", s.classes[after]) != nullptr)
      k = after;
  }
  while (k < s.n && (s.classes[k] == 'P' || s.classes[k] == 'D')) ++k;
  // The command may go on in a clause of its own, a note in brackets or
  // after a colon (Beliebige Taste drücken, um fortzufahren; Block
  // schließen [)]; Symboltyp definieren ('standard' oder 'symbolic')).
  // Marks in brackets may close it (Block schließen [)]).
  const in_word* marks = k < s.n ? s.G(k) : nullptr;
  const bool bracket = marks != nullptr && marks->grp_first != nullptr && marks->grp_first->kind == zq::kDelimKind &&
                       k + 1 < s.n && s.classes[k + 1] == '*';
  if (k >= s.n || (std::strchr("*,({:", s.classes[k]) == nullptr && !bracket)) return false;
  if (s.classes[0] != '*') return false;
  // A clause a subordinating conjunction opens (Wenn diese Felder leer
  // bleiben, ...) is no command; und and oder join one (Oder eine Datei
  // hierher ziehen).
  for (const in_word* m = s.G(0)->grp_first; m != nullptr; m = m == s.G(0)->grp_last ? nullptr : next_word(m))
    if (m->cls == 'C' && !SourceIs(m, "und") && !SourceIs(m, "oder"))
      return false;
  // What a bracket holds is a note on the word before it (Adresse(n)).
  int depth = 0;
  for (int k = 1; k < s.end; ++k) {
    if (s.classes[k] == '(' || s.classes[k] == '{') ++depth;
    else if ((s.classes[k] == ')' || s.classes[k] == '}') && depth > 0) --depth;
    // Objects joined by und or oder (Alle Fenster und Tabs
    // wiederherstellen).
    // nicht right before the verb denies the command (Diese Meldung nicht
    // anzeigen: Не показывать это сообщение).
    else if (depth == 0 && k + 1 == s.end && std::strchr("KD", s.classes[k]) != nullptr && SourceIs(s.G(k), "nicht"))
      continue;
    // A name the dictionaries lack counts as a noun (CD oder DVD).
    else if (depth == 0 && s.classes[k] == 'C' && k > 1 && std::strchr("NW?", s.classes[k - 1]) != nullptr &&
             std::strchr("NW?", s.classes[k + 1]) != nullptr && (SourceIs(s.G(k), "und") || SourceIs(s.G(k), "oder")))
      continue;
    // bis reads as a class of its own (Cursor bis Spurende auswählen).
    else if (depth == 0 && std::strchr("NWADTPOQHMf?", s.classes[k]) == nullptr) return false;
  }
  auto definite = [](const in_word* group) {
    for (const in_word* m = group->grp_first; m != nullptr; m = next_word(m))
      if (m->cls == 'T' && (SourceIs(m, "die") || SourceIs(m, "der") || SourceIs(m, "das"))) return true;
    return group->old_cls == 'T' && (SourceIs(group, "die") || SourceIs(group, "der") || SourceIs(group, "das"));
  };
  // Nouns joined to it with their definite article make a plural subject
  // (Die Kinder und die Eltern spielen).
  // (Not a place's noun: auf der CD oder DVD prüfen.)
  for (int k = 2; k < s.end; ++k)
    if (s.classes[k] == 'C' && std::strchr("NW", s.classes[k - 1]) != nullptr && s.G(k - 1) != nullptr &&
        definite(s.G(k - 1)))
      return false;
  if (subject->agr[kAgrNumber] == 0) return true;
  // A German statement has its verb second: with more than the noun group
  // before it the verb closes a label (Bildschirme der Clients entsperren,
  // Die Daten auf der CD prüfen).
  // So with a place the verb complex has put after the verb (Die Daten auf
  // der CD prüfen): it stood before it.
  // (nicht, which it has put before the verb, stood after it: Die Dateien
  // existieren nicht.)
  bool first = true;  // the clause's first noun group, which may be the subject
  for (int k = 1; k < s.n && std::strchr("*,({:", s.classes[k]) == nullptr; ++k) {
    const in_word* g = s.G(k);
    if (k == s.end || g == nullptr || std::strchr("TA", s.classes[k]) != nullptr) continue;
    if (first) {
      first = false;
      continue;
    }
    if (g->pos < s.b->pos) return true;
  }
  return !definite(s.a);
}

// Whether the noun group opens with an article that only the genitive
// reads as after a noun: des, eines always; der, einer before a noun that
// is feminine in German (the Russian gender is set by now) or plural. The
// dative those share needs a verb or a preposition, which claim the group
// before a noun can. Without an article the group may be an apposition or
// a second object, and keeps its case.
bool GenitiveArticle(const in_word* group) {
  const in_word* key = Key(const_cast<in_word*>(group));
  const in_word* article = group->old_cls == 'T' ? group : nullptr;
  for (const in_word* m = group->grp_first; article == nullptr && m != nullptr; m = next_word(m))
    if (m->cls == 'T') article = m;
  if (article == nullptr || key == nullptr || Cls(key) != 'N') return false;
  if (SourceIs(article, "des") || SourceIs(article, "eines")) return true;
  // A noun the entry gives no gender ends as most feminines do (-ung,
  // -ion, -heit, -e); a noun in -e after der is a feminine or a plural
  // (der Farbe, der Blöcke), the genitive either way.
  const std::string_view t(key->text);
  bool feminineEnding = false;
  for (const char* tail : {"e", "ung", "ion", "heit", "keit", "schaft", "tät"_w1252, "enz", "anz"})
    feminineEnding = feminineEnding || (t.size() > 3 && t.ends_with(tail));
  const bool feminineOrPlural = key->agr[kAgrNumber] != 0 || Has(key, src::kFeminine) || feminineEnding;
  return feminineOrPlural && (SourceIs(article, "der") || SourceIs(article, "einer"));
}

// Whether a German noun ends as the masculines and neuters whose plural
// is their singular do (Fenster, Ordner, Schlüssel, Zeichen, Fräulein).
bool PluralAsSingular(const in_word* noun) {
  const std::string_view t(noun->text);
  if (t.size() < 4) return false;
  for (const char* tail : {"er", "el", "en", "lein"})
    if (t.ends_with(tail)) return true;
  return false;
}

// Whether the noun group opens with the article der.
bool DerArticle(const in_word* group) {
  const in_word* article = group->old_cls == 'T' ? group : nullptr;
  for (const in_word* m = group->grp_first; article == nullptr && m != nullptr; m = next_word(m))
    if (m->cls == 'T') article = m;
  return article != nullptr && SourceIs(article, "der");
}

// The Russian adjectives a predicate writes short (Принтер готов, Файл
// недоступен, Файл повреждён), where the full form would read as a
// description; most others (чёрный, правильный) stay full after the
// copula. The second column is the word "nicht" joins with (не доступен:
// недоступен).
struct ShortPredicate {
  const char* full;
  bool joinsNegation;
};
constexpr ShortPredicate kShortPredicates[] = {
    {"готовый"_w1251, false},        {"доступный"_w1251, true},     {"недоступный"_w1251, false},
    {"занятый"_w1251, false},        {"необходимый"_w1251, false},  {"нужный"_w1251, false},
    {"возможный"_w1251, true},       {"невозможный"_w1251, false},  {"видимый"_w1251, true},
    {"невидимый"_w1251, false},      {"совместимый"_w1251, true},   {"несовместимый"_w1251, false},
    {"допустимый"_w1251, true},      {"недопустимый"_w1251, false}, {"действительный"_w1251, true},
    {"недействительный"_w1251, false}, {"известный"_w1251, true},   {"неизвестный"_w1251, false},
    {"обязательный"_w1251, false},   {"способный"_w1251, false},    {"согласный"_w1251, false},
    {"уверенный"_w1251, false},      {"открытый"_w1251, false},     {"закрытый"_w1251, false},
    {"включённый"_w1251, false},     {"выключенный"_w1251, false},  {"установленный"_w1251, false},
    {"подключённый"_w1251, false},   {"отключённый"_w1251, false},  {"повреждённый"_w1251, false},
    {"пустой"_w1251, false},
    {"активный"_w1251, false},       {"неактивный"_w1251, false},   {"полный"_w1251, false},
    {"верный"_w1251, false},         {"неверный"_w1251, false},     {"корректный"_w1251, false},
    {"некорректный"_w1251, false},
    {"свободный"_w1251, false},      {"одинаковый"_w1251, false},   {"равный"_w1251, false},
    {"уникальный"_w1251, false},     {"успешный"_w1251, false},     {"безопасный"_w1251, false},
    {"небезопасный"_w1251, false},   {"достаточный"_w1251, false},  {"недостаточный"_w1251, false},
    {"идентичный"_w1251, false},     {"изменяемый"_w1251, false},   {"зависимый"_w1251, false},
    {"независимый"_w1251, false},
};

const ShortPredicate* ShortPredicateOf(const in_word* t) {
  const char* tran = TextOf(t);
  std::size_t n = 0;
  while (isruansialpha(static_cast<unsigned char>(tran[n]))) ++n;
  for (const ShortPredicate& p : kShortPredicates)
    if (std::strlen(p.full) == n && std::strncmp(tran, p.full, n) == 0) return &p;
  return nullptr;
}

// The negation "nicht" between the copula a and its predicate b, or null.
in_word* NegationBetween(in_word* a, const in_word* b) {
  for (in_word* w = next_word(a); w != nullptr && w != b; w = next_word(w))
    if (w->cls == 'K' && SourceIs(w, "nicht")) return w;
  return nullptr;
}

// A predicate adjective the Russian writes short takes the short form; a
// "nicht" before one that has a не- word becomes its prefix.
// Whether t is a German participle (ausgewählt, verschlüsselt) that the
// dictionary gives as the Russian passive participle (выбранный,
// завершённый): a predicate says it short, as it does a verb's (Файл не
// выбран).
bool ParticipleAdjective(const in_word* t) {
  const char* tran = TextOf(t);
  std::size_t n = 0;
  while (isruansialpha(static_cast<unsigned char>(tran[n]))) ++n;
  const std::string_view russian(tran, n);
  if (!russian.ends_with("нный"_w1251) && !russian.ends_with("тый"_w1251)) return false;
  const std::string_view german(t->text);
  if (german.size() < 6 || !(german.ends_with("t") || german.ends_with("en"))) return false;
  const std::size_t ge = german.find("ge");
  if ((ge != std::string_view::npos && ge + 4 < german.size()) || german.ends_with("iert")) return true;
  // verschlüsselt, entsperrt, beschädigt, übersetzt, unterstützt: an
  // inseparable prefix and no ge-.
  for (const char* prefix : {"be", "ent", "er", "ver", "zer", "emp", "über"_w1252, "unter", "miss", "hinter", "wider"})
    if (german.starts_with(prefix)) return true;
  return false;
}

void ShortPredicateForm(in_word* a, in_word* b, in_word* t) {
  const ShortPredicate* p = ShortPredicateOf(t);
  if (p == nullptr && t->entry_cls != 'E' && !ParticipleAdjective(t)) return;
  Set(t, ru::kShortForm);
  if (p == nullptr || !p->joinsNegation) return;
  in_word* negation = NegationBetween(a, b);
  if (negation == nullptr) return;
  char joined[kTranBufSize];
  std::snprintf(joined, sizeof joined, "%s%s", "не"_w1251, TextOf(t));
  Step::SetText(t, joined);
  Step::EmptyTranslation(negation);
}

void FirstTable(Step& s, int action) {
  in_word* A = s.a;
  in_word* B = s.b;
  if (A == nullptr || B == nullptr) return;
  switch (action) {
    // rules 41 "V<NI>P", 81 "[GEF]P", 82 "[GEF]PP"
    case 3:  // the case of a preposition after a verb
      if (B->mark != 0) break;
      if ((B->agr[kAgrCase] & kCaseBitAccusative) != 0 &&
          (Has(A, src::kStaticVerb) || Has(A, ru::kStaticVerb) || Has(A, ru::kIntransitive)) &&
          (src::PrepositionLetter(B) == 0xE6 || src::PrepositionLetter(B) == 0xE1)) {
        B->agr[kAgrCase] = kCaseBitPrepositional;
      } else if (B->agr[kAgrCase] == kCaseBitPrepositional && Has(B, sem::kDirection) &&
                 (src::PrepositionLetter(B) == 0xE0 || src::PrepositionLetter(B) == 0xE1)) {
        if (!Has(A, ru::kStaticVerb)) B->agr[kAgrCase] = kCaseBitAccusative;
        if (Has(A, sem::kDirection)) B->feat = 'D';
      }
      break;
    // rule 72 "[xX]<DkKp>[EA]"
    case 5: {  // a predicate after a copula
      in_word* T = PredicateWord(B);
      if (A->agr[kAgrPerson] == 0 || Has(A, src::kFlagX)) {
        T->agr[kAgrCase] = kCaseBitInstrumental;
        TakeNumberGender(T, A);
        ShortPredicateForm(A, B, T);
        break;
      }
      if (A->agr[kAgrTense] != 0) T->agr[kAgrCase] = kCaseBitInstrumental;
      TakeNumberGender(T, A);
      if (Has(T, ru::kQualitative)) T->agr[kAgrShort] = 1;
      ShortPredicateForm(A, B, T);
      // A second predicate joined by oder, und or bzw. says the same of
      // the subject in the same form (Файл пуст или повреждён).
      if (s.end + 3 < s.n && s.classes[s.end + 1] == 'C' && std::strchr("AE", s.classes[s.end + 2]) != nullptr &&
          std::strchr("*,", s.classes[s.end + 3]) != nullptr) {
        in_word* second = PredicateWord(s.G(s.end + 2));
        second->agr[kAgrCase] = T->agr[kAgrCase];
        TakeNumberGender(second, A);
        if (Has(second, ru::kQualitative)) second->agr[kAgrShort] = 1;
        ShortPredicateForm(A, s.G(s.end + 2), second);
      }
      break;
    }
    // rule 65 "L<PlKD>[VXYU]"
    case 18:  // a subject and its verb: the number from a finite verb form
      if (A->grp_cls == 'R') break;
      // An infinitive no subject makes finite (in den следует вставить).
      if (B->mark == 1 && B->agr[kAgrPerson] == 0 && B->agr[kAgrTense] == 0) break;
      if (!Has(A, ru::kSingular) && B->agr[kAgrPerson] != 0 &&
          ((B->cls == 'V' && B->agr[kAgrTense] == 0) || Has(B, src::kPassive) || B->cls == 'X')) {
        A->agr[kAgrNumber] = B->agr[kAgrNumber];
      } else {
        B->agr[kAgrNumber] = A->agr[kAgrNumber];
        B->agr[kAgrPerson] = 3;
      }
      B->agr[kAgrGender] = A->agr[kAgrGender];
      break;
    // rule 108 "[YVGEF]<"'D>M"
    case 50:
      if (Has(B, src::kFlagSmallN) && B->agr[kAgrCase] == kCaseBitAccusative) break;
      Negate(A, B);
      // A pronoun that can only be the accusative (ihn, mich) is the
      // verb's direct object and takes its first case (удалить его, was
      // ему); the others (ihm, ihnen) are its second object.
      if (B->agr[kAgrCase] == kCaseBitAccusative) {
        if (A->agr[kAgrCase] != 0) B->agr[kAgrCase] = A->agr[kAgrCase];
        break;
      }
      B->agr[kAgrCase] = GovernedBy(A, kCaseBitDative);
      break;
    // rules 28 "Й[UXVY]", 109 "XAM"
    case 81:  // an unknown capitalised word before a verb, and "XAM": left as they are
      break;
    // rules 17 "R<C;,>N<,D>[UVXYx]", 18 "[#NRS]<lLDKkEFGPM,гC>[UVXYx]", 19 "N[PF]г<D>[UVXYx]", ... (10 rules)
    case 1: {
      // A second command after und or oder takes its object after it as
      // the first did (Die Datei speichern und das Fenster schließen:
      // Сохранить файл и закрыть окно, was и окно закроет), a place
      // between them staying with the noun (eine Datei mit diesem Namen
      // öffnen: открыть файл с таким именем).
      int lead = s.i - 2;  // the first command's verb, past its objects and places
      while (lead > 0 && std::strchr("NWADTP", s.classes[lead]) != nullptr) --lead;
      const in_word* v1 = s.G(lead);
      if (const in_word* c = s.G(s.i - 1); B->mark != 1 && BaseForm(B) && s.i >= 3 && AfterPlaces(s, s.i + 1) == s.end &&
                                           s.classes[s.i - 1] == 'C' && (SourceIs(c, "und") || SourceIs(c, "oder")) &&
                                           s.classes[lead] == 'V' && v1->agr[kAgrPerson] == 0 &&
                                           v1->agr[kAgrTense] == 0 &&
                                           (v1->mark == 1 || (v1->mark == 'w' && OnlyDeterminers(s, lead))) &&
                                           AfterPlaces(s, s.end + 1) < s.n &&
                                           std::strchr("*,", s.classes[AfterPlaces(s, s.end + 1)]) != nullptr &&
                                           A->cls != 'R') {
        if (in_word* S = In(Cls(A->head), "NS") ? A->head : A; In(Cls(S), "NS") && S->agr[kAgrCase] == 0) ObjectCase(S, B);
        B->mark = 1;
        s.MoveBefore(s.i, s.end);
        break;
      }
      // The second verb of a command whose first one went to the front
      // ("Mitte isolieren und invertieren") is an infinitive as well.
      // A pronoun subject makes it finite (..., wenn Sie mit der Maus über
      // einen Tab fahren).
      if (in_word* first = s.G(1); BaseForm(s.b) && first != nullptr && first != B && first->cls == 'V' &&
                                   first->mark == 1 && first->agr[kAgrPerson] == 0 && A->cls != 'R') {
        B->mark = 1;
        break;
      }
      in_word* S = In(Cls(A->head), "NS") ? A->head : A;
      if (B->mark != 1 && InfinitiveCommand(s, S)) {
        // No subject: the noun group is the verb's object, and the
        // Russian infinitive opens the command ("Удалить текст").
        if (In(Cls(S), "NS") && S->agr[kAgrCase] == 0) ObjectCase(S, B);
        // and so is a noun joined to it before (Alle Fenster und Tabs).
        for (int k = 2; k + 1 < s.end; ++k)
          if (s.classes[k] == 'C' && std::strchr("NW", s.classes[k - 1]) != nullptr && s.G(k - 1)->agr[kAgrCase] == 0)
            ObjectCase(s.G(k - 1), B);
        B->mark = 1;
        s.MoveBefore(1, s.end);
        // A nicht before it goes along, in front.
        if (in_word* no = s.G(s.end); no != nullptr && std::strchr("KD", s.classes[s.end]) != nullptr && SourceIs(no, "nicht"))
          s.MoveBefore(1, s.end);
        break;
      }
      // The verb agrees with the noun a genitive attribute belongs to (Der
      // Name der Datei ist ...: Имя файла ...), not with the attribute.
      const short at = s.i;
      for (int k = s.i; k > 0 && s.classes[k - 1] == 'N' && Key(s.a)->agr[kAgrCase] == kCaseBitGenitive &&
                        GenitiveArticle(s.a);
           --k)
        s.a = s.G(k - 1);
      IntoRuAction(s, action, IntoRu::kGerman);
      if (s.i < at) s.i = at;
      break;
    }
    // rules 93 "[XYV]~<LJjUBbг>[,C]<CKD>[XYV]", 94 "~[NP][XYV],<CKD>[XYV]"
    case 13:
    case 14:
      // The infinitive of a purpose (um ... zu: чтобы отправить) or of an
      // impersonal modal (не удаётся заблокировать) shares nothing with the
      // verb before it, which may be a command.
      if (B->mark == 1) return;
      for (int k = s.i + 1; k < s.end; ++k)
        if (const in_word* c = s.G(k); c != nullptr && s.classes[k] == 'C' && SourceIs(c, "um")) return;
      IntoRuAction(s, action, IntoRu::kGerman);
      break;
    // rules 29 "[IHW]<$>г[UVY]", 30 "~V[IHW]<,kCDAEFPLl(N)>[UV]", 31 "~V[IHW]Q<$>LVN[UV]"
    case 30:
      // Nouns joined by und or oder before a label's infinitive are its
      // objects, as a single noun is (Dateien und Ordner löschen: Удалить
      // файлы и папки, was Файлы и папка удалят).
      if (B->mark != 1) {
        int k = s.i;
        while (k < s.end && s.classes[k] != 'W') ++k;
        in_word* joined = k < s.end ? s.G(k) : nullptr;
        in_word* const at = s.a;
        s.a = joined;
        const bool command = joined != nullptr && InfinitiveCommand(s, joined);
        s.a = at;
        if (command) {
          ObjectCase(joined, B);
          B->mark = 1;
          s.MoveBefore(1, s.end);
          break;
        }
      }
      IntoRuAction(s, action, IntoRu::kGerman);
      break;
    // rule 119 "N[NW]"
    case 90:  // a noun group after a noun: its genitive article makes it the noun's attribute
      // der before a masculine or neuter noun in -er, -el, -en or -lein
      // that follows a noun is the genitive plural (die Größe der Fenster:
      // размер окон), whose noun the lookup took for the singular its form
      // shares. The feminines such endings rarely make are known by their
      // entries.
      if (in_word* key = Key(B); key != nullptr && Cls(key) == 'N' && key->agr[kAgrNumber] == 0 &&
                                 !Has(key, src::kFeminine) && DerArticle(B) && PluralAsSingular(key))
        key->agr[kAgrNumber] = 1;
      if (GenitiveArticle(B)) {
        Key(B)->agr[kAgrCase] = kCaseBitGenitive;
        s.Agree(B);
      }
      break;
    default:
      IntoRuAction(s, action, IntoRu::kGerman);
      break;
  }
}

void SecondTable(Step& s, int action) {
  // Actions 3 and 4 (a pronoun before its verb) change nothing here.
  if (action == 1) VerbBeforeComplement(s);
}

}  // namespace

namespace {

bool SourceAmong(const in_word* w, std::initializer_list<const char*> texts) {
  for (const char* text : texts)
    if (SourceIs(w, text)) return true;
  return false;
}

// A determiner that only the dative reads as: dem, einem, and the -em
// forms of the possessives and demonstratives (seinem, diesem).
bool DativeDeterminer(const in_word* w) {
  if (w->cls != 'T' && w->cls != 'A') return false;
  if (SourceAmong(w, {"dem", "einem"})) return true;
  const std::size_t n = strnlen(w->text, sizeof w->text);
  return w->cls == 'A' && n > 3 && std::strcmp(w->text + n - 2, "em") == 0 &&
         SourceAmong(w, {"meinem", "deinem", "seinem", "ihrem", "Ihrem", "unserem", "eurem", "diesem", "jedem",
                         "keinem"});
}

// A determiner of the accusative (or the nominative, which a second object
// after a dative one is not).
bool AccusativeDeterminer(const in_word* w) {
  return (w->cls == 'T' || w->cls == 'A') && SourceAmong(w, {"den", "das", "die", "einen", "ein", "eine"});
}

// The Russian verbs whose object is in the dative where the German one is
// in the accusative (jemanden anrufen: звонить кому-то).
bool DativeVerb(const in_word* v) {
  const char* t = TextOf(v);
  for (const char* verb : {"звонить"_w1251, "позвонить"_w1251, "звонит"_w1251, "позвонит"_w1251})
    if (std::strncmp(t, verb, std::strlen(verb)) == 0) return true;
  return false;
}

void SetNounGroupCase(in_word* from, in_word* noun, unsigned char cases) {
  for (in_word* w = from; w != nullptr; w = next_word(w)) {
    w->agr[kAgrCase] = cases;
    if (w == noun) break;
  }
}

}  // namespace

void CDeRuParser::SetRelations() {
  // A command keeps the person and number the analysis gave it (the
  // polite plural, the singular of du): the relations would agree it with
  // a noun or an infinitive of the clause before it (Wenn die Datei fehlt, geben Sie ... ein: введите,
  // not введи after файл).
  struct Command {
    in_word* verb;
    unsigned char number;
  };
  std::array<Command, 8> commands{};
  std::size_t commandCount = 0;
  for (in_word* w = first_word(queue); w != nullptr && commandCount < commands.size(); w = next_word(w))
    if (w->kind == zq::kWordKind && w->cls == 'V' && (w->agr[kAgrFlags] & kFlImperative) != 0 && w->agr[kAgrPerson] == 2)
      commands[commandCount++] = {w, w->agr[kAgrNumber]};
  // An act joined by und or oder to an act after a preposition shares its
  // case (beim Öffnen oder Speichern: при открытии или сохранении); the
  // relations pair the preposition with the first alone and take the
  // second for the subject of the verb after it (Zum Öffnen und Bearbeiten
  // klicken: щёлкнуть, not щёлкнет).
  struct JoinedAct {
    in_word* first;
    in_word* second;
    in_word* verb;
    unsigned char person;
    unsigned char number;
  };
  std::array<JoinedAct, 4> joinedActs{};
  std::size_t joinedCount = 0;
  for (int i = 3; i < word_count && i < kParserArraySize && joinedCount < joinedActs.size(); ++i) {
    in_word* second = words[i];
    const in_word* c = words[i - 1];
    in_word* first = words[i - 2];
    const auto act = [](const in_word* w) { return w->cls == 'N' && w->entry_cls == 'V'; };
    if (!act(second) || !act(first) || c->cls != 'C' || !SourceAmong(c, {"und", "oder"})) continue;
    int k = i - 3;
    while (k > 0 && std::strchr("AT", words[k]->cls) != nullptr) --k;
    if (words[k]->cls != 'P') continue;
    in_word* verb = i + 1 < word_count && i + 1 < kParserArraySize && words[i + 1]->cls == 'V' ? words[i + 1] : nullptr;
    joinedActs[joinedCount++] = {first, second, verb, verb != nullptr ? verb->agr[kAgrPerson] : static_cast<unsigned char>(0),
                                 verb != nullptr ? verb->agr[kAgrNumber] : static_cast<unsigned char>(0)};
  }
  RunRelations(kDeRuRelations1, FirstTable, true, kDeRuRelations2, SecondTable, RelationSecond::kSameGroups);
  // A question opened by a modal and ли has its subject after them, in the
  // nominative, where the relations read a noun after a modal as its
  // object (Muss der Benutzer ... eingeben?: Должен ли пользователь, not
  // пользователя).
  if (sentence_mark == '?') {
    in_word* first = first_word(queue);
    while (first != nullptr && first->kind != zq::kWordKind) first = next_word(first);
    in_word* li = first != nullptr ? next_word(first) : nullptr;
    if (li != nullptr && std::strchr("YVU", first->cls) != nullptr && DeModalForm(first) && li->tran != nullptr &&
        std::strcmp(li->tran, "ли"_w1251) == 0) {
      in_word* subject = next_word(li);
      while (subject != nullptr && std::strchr("TA", subject->cls) != nullptr) subject = next_word(subject);
      if (subject != nullptr && subject->cls == 'N') {
        subject->agr[kAgrCase] = zq::kCaseBitNominative;
        for (in_word* m = next_word(li); m != subject; m = next_word(m))
          if (m->cls == 'A') m->agr[kAgrCase] = zq::kCaseBitNominative;
      }
    }
  }
  for (std::size_t c = 0; c < commandCount; ++c)
    if (commands[c].verb->cls == 'V' && (commands[c].verb->agr[kAgrFlags] & kFlImperative) != 0) {
      commands[c].verb->agr[kAgrPerson] = 2;
      commands[c].verb->agr[kAgrNumber] = commands[c].number;
    }
  DativeObjects();
  CommandObjects();
  CountedNouns();
  InstrumentalObjects();
  // ob is ли, which follows the verb it asks about (ob der Server die
  // Verbindung annimmt: принимает ли сервер соединение); the verb agrees
  // with its subject by now.
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    if ((words[i]->cls != 'C' && words[i]->cls != ';') || !SourceIs(words[i], "ob")) continue;
    // An impersonal modal and its infinitive (ob ... verwendet werden soll:
    // следует ли использовать): ли follows the modal.
    if (words[i + 1]->cls == 'D' && words[i + 2]->cls == 'V' &&
        SourceAmong(words[i + 1], {"soll", "sollen", "sollte", "sollten", "kann", "konnte", "muss", "darf"})) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
      ++i;
      continue;
    }
    int k = i + 1;
    // The subject may have its prepositional phrases (ob der Modus für
    // Schriften eingeschaltet ist).
    while (k < word_count && k < kParserArraySize && std::strchr("NTARDP#", words[k]->cls) != nullptr &&
           !(words[k]->cls == 'D' && DeModalForm(words[k])))
      ++k;
    // A modal read with its быть (ob die Aktion aktiv sein soll: должно
    // быть) asks with ли after должно, быть staying with the predicate:
    // должно ли действие быть активно.
    // (The nicht that went into не должен stays between them, empty.)
    int copula = k + 1;
    while (copula < word_count && copula < kParserArraySize && words[copula]->cls == 'D' &&
           words[copula]->tran != nullptr && words[copula]->tran[0] == '\0')
      ++copula;
    if (k > i + 1 && copula < word_count && copula < kParserArraySize && words[k]->cls == 'D' && DeModalForm(words[k]) &&
        words[k]->tran != nullptr && words[copula]->cls == 'X') {
      const char* tran = words[k]->tran;
      const char* space = std::strrchr(tran, ' ');
      if (space != nullptr && std::strcmp(space + 1, "быть"_w1251) == 0) {
        char modal[32];
        strncpy0(modal, tran, static_cast<unsigned>(std::min<std::size_t>(sizeof modal - 1, static_cast<std::size_t>(space - tran))));
        SetTranslation(words[k], modal);
        SetTranslation(words[copula], "быть"_w1251);
        words[copula]->cls = 'D';
        cls_string[copula] = 'D';
        words[copula]->state = zq::kStateFixed;
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(k), 1);
        ++i;
        continue;
      }
    }
    // nicht goes along (не существует ли файл).
    const short n = k + 1 < word_count && words[k]->cls == 'K' ? 2 : 1;
    const int verb = k + n - 1;
    if (k == i + 1 || verb >= word_count || verb >= kParserArraySize || std::strchr("VXY", words[verb]->cls) == nullptr)
      continue;
    // The present copula says nothing: ли follows the predicate after it
    // (ob der Modus eingeschaltet ist: включён ли режим).
    if (in_word* copula = words[verb]; copula->cls == 'X' && n == 1 && (SourceIs(copula, "ist") || SourceIs(copula, "sind")) &&
                                                verb + 1 < word_count) {
      const short m = words[verb + 1]->cls == 'K' && verb + 2 < word_count ? 2 : 1;
      const unsigned char predicate = static_cast<unsigned char>(words[verb + m]->cls);
      if (predicate == 'A' || predicate == 'E' || predicate == "З"_c1251) {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(verb + 1), m);
        i += m;
        continue;
      }
    }
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(k), n);
    i += n;
  }
  // The relative pronoun before an impersonal modal and its infinitive
  // (die Seite, die angezeigt werden soll: страница, которую следует
  // показать) is the infinitive's object, or in its preposition's case
  // (für die: для которой).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* r = words[i];
    const in_word* v = words[i + 2];
    if (r->cls != 'L' || words[i + 1]->cls != 'D' || v->cls != 'V' || v->mark != 1 || v->agr[kAgrPerson] != 0)
      continue;
    const in_word* p = words[i - 1];
    r->agr[kAgrCase] = p->cls == 'P' && p->agr[kAgrCase] != 0 ? p->agr[kAgrCase] : GovernedBy(v, kCaseBitAccusative);
    // in die, an das: whither, the accusative (в который).
    if (p->cls == 'P' && (SourceIs(r, "die") || SourceIs(r, "das")) && SourceAmong(p, {"in", "an", "auf"}))
      r->agr[kAgrCase] = kCaseBitAccusative;
  }
  // A bare noun in -er, -el, -en joined to a plural by und or oder is a
  // plural too (Dateien und Ordner löschen: Удалить файлы и папки).
  for (int i = 3; i < word_count && i < kParserArraySize; ++i) {
    in_word* n = words[i];
    const in_word* c = words[i - 1];
    const in_word* first = words[i - 2];
    if (n->cls != 'N' || n->agr[kAgrNumber] != 0 || !PluralAsSingular(n) || (c->cls != 'C' && c->cls != '&') ||
        !SourceAmong(c, {"und", "oder"}) || first->cls != 'N' || first->agr[kAgrNumber] != 1 ||
        std::strchr("TA", words[i - 3]->cls) != nullptr)
      continue;
    n->agr[kAgrNumber] = 1;
  }
  // Two subjects joined by und make the verb after them plural (Die Datei
  // und der Ordner werden gelöscht: Файл и папка удаляются), where it
  // agreed with the nearer one.
  for (int i = 4; i < word_count && i < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (std::strchr("VXU", v->cls) == nullptr || v->agr[kAgrPerson] != 3 || v->agr[kAgrNumber] != 0) continue;
    int k = i - 1;
    while (k > 0 && std::strchr("DK", words[k]->cls) != nullptr) --k;
    const auto nominative = [](const in_word* n) {
      return n->cls == 'N' && (n->agr[kAgrCase] == 0 || n->agr[kAgrCase] == kCaseBitNominative);
    };
    const auto groupStart = [this](int at) {
      while (at > 1 && std::strchr("TA", words[at - 1]->cls) != nullptr) --at;
      return at;
    };
    // Genitives after the subject are its attributes (der Name und die
    // Größe der Datei).
    while (k > 2 && words[k]->cls == 'N' && words[k]->agr[kAgrCase] == kCaseBitGenitive) k = groupStart(k) - 1;
    if (k < 3 || !nominative(words[k])) continue;
    const int second = groupStart(k);
    const in_word* und = words[second - 1];
    if (und->cls != 'C' || !SourceIs(und, "und") || second - 2 < 1 || !nominative(words[second - 2])) continue;
    const int first = groupStart(second - 2);
    if (std::strchr("*,:C", words[first - 1]->cls) == nullptr) continue;
    v->agr[kAgrNumber] = 1;
  }
  // An adjective said of es, das or dies after ist closes the clause in
  // the neuter short form (Es ist unangebracht: Это неуместно), and nicht
  // before one with a не- word joins it (Es ist nicht möglich: Это
  // невозможно).
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* copula = words[i];
    const in_word* subject = words[i - 1];
    if (copula->cls != 'X' || !SourceAmong(copula, {"ist", "war"}) || subject->cls != 'R' ||
        !SourceAmong(subject, {"es", "Es", "das", "Das", "dies", "Dies"}))
      continue;
    const int at = words[i + 1]->cls == 'K' ? i + 2 : i + 1;
    in_word* t = words[at];
    if (at + 1 >= word_count || t->cls != 'A' || std::strchr("*,;", words[at + 1]->cls) == nullptr) continue;
    t->agr[kAgrGender] = 0;
    t->agr[kAgrNumber] = 0;
    Set(t, ru::kShortForm);
    const ShortPredicate* p = ShortPredicateOf(t);
    if (at == i + 2 && p != nullptr && p->joinsNegation && SourceIs(words[i + 1], "nicht")) {
      char joined[kTranBufSize];
      std::snprintf(joined, sizeof joined, "%s%s", "не"_w1251, TextOf(t));
      Step::SetText(t, joined);
      Step::EmptyTranslation(words[i + 1]);
    }
  }
  // A relative pronoun after its preposition takes the preposition's case
  // (die Datei, mit der ...: файл, с которым ...).
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    if (words[i]->cls == 'L' && words[i - 1]->cls == 'P' && words[i - 1]->agr[kAgrCase] != 0) {
      words[i]->agr[kAgrCase] = words[i - 1]->agr[kAgrCase];
      // in die, an das: whither, the accusative (в который).
      if (SourceAmong(words[i], {"die", "das", "den"}) && SourceAmong(words[i - 1], {"in", "an", "auf"}))
        words[i]->agr[kAgrCase] = kCaseBitAccusative;
    }
    // Without one, dem is the dative of the clause's verb (der Benutzer,
    // dem die Datei gehört: которому принадлежит файл), not its subject.
    if (words[i]->cls == 'L' && words[i - 1]->cls == ',' && SourceAmong(words[i], {"dem", "welchem"}))
      words[i]->agr[kAgrCase] = kCaseBitDative;
  }
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    // не является takes the instrumental of what the thing is not.
    if (words[i]->cls == 'V' && SourceAmong(words[i], {"ist", "sind"}) &&
        std::strncmp(TextOf(words[i]), "явля"_w1251, 4) == 0) {
      for (int j = i + 1; j < word_count && j < kParserArraySize && std::strchr("AN", words[j]->cls) != nullptr; ++j) {
        words[j]->agr[kAgrCase] = kCaseBitInstrumental;
        if (words[j]->cls == 'N') break;
      }
    }
    // The short predicate of "Falls aktiviert," says it of the thing at
    // hand: the neuter (Если включено).
    if (words[i]->cls == 'C' && SourceAmong(words[i], {"falls", "Falls", "wenn", "Wenn"}) && words[i + 1]->cls == 'A' &&
        words[i + 1]->state == zq::kStateFixed && i + 2 < word_count && words[i + 2]->cls == ',') {
      words[i + 1]->agr[kAgrGender] = 0;
      words[i + 1]->agr[kAgrNumber] = 0;
    }
  }
  for (std::size_t a = 0; a < joinedCount; ++a) {
    const JoinedAct& j = joinedActs[a];
    if (j.second->agr[kAgrCase] != 0 && j.second->agr[kAgrCase] != kCaseBitNominative) continue;
    if (j.first->agr[kAgrCase] == 0 || j.first->agr[kAgrCase] == kCaseBitNominative) continue;
    j.second->agr[kAgrCase] = j.first->agr[kAgrCase];
    if (j.verb != nullptr) {
      j.verb->agr[kAgrPerson] = j.person;
      j.verb->agr[kAgrNumber] = j.number;
    }
  }
  PluralRelatives();
  BitteCommand();
  AlsPredicateGender();
  NeuterPronouns();
  TruthPredicates();
  AdjectiveModifiers();
  // What happened goes before what it happened to, as news does in
  // Russian: Произошла ошибка, При сохранении произошла ошибка.
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (v->cls != 'V' || !zq::AsciiEqualNoCase(v->text, "aufgetreten")) continue;
    int k = i;
    while (k > 1 && std::strchr("TAN", words[k - 1]->cls) != nullptr &&
           (words[k - 1]->cls == 'T' || words[k - 1]->agr[kAgrCase] == 0 ||
            words[k - 1]->agr[kAgrCase] == zq::kCaseBitNominative))
      --k;
    if (k < i) word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k), static_cast<short>(i), 1);
    break;
  }
}

void CDeRuParser::PluralRelatives() {
  // A relative pronoun whose German verb is plural is plural in Russian
  // too, whatever noun of the group before the comma the relations agreed
  // it with (Anzahl der Punkte, die notwendig sind: которые необходимы,
  // not которая необходима), and so are its verb and the predicate after
  // a copula: the participle or the short adjective.
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* rel = words[i];
    if (rel->cls != 'L' || !Has(rel, src::kPlural) || words[i - 1]->cls != ',') continue;
    rel->agr[kAgrNumber] = 1;
    in_word* v = words[i + 1];
    if (std::strchr("VXY", v->cls) == nullptr && static_cast<unsigned char>(v->cls) != "З"_c1251) continue;
    v->agr[kAgrNumber] = 1;
    // A form in -n the analysis left without a person is finite here.
    if (v->cls == 'V' && v->agr[kAgrPerson] == 0 && v->agr[kAgrPassive] == 0) v->agr[kAgrPerson] = 3;
    if (in_word* predicate = i + 2 < word_count ? words[i + 2] : nullptr;
        v->cls == 'X' && predicate != nullptr && (predicate->cls == 'A' || predicate->cls == 'V'))
      predicate->agr[kAgrNumber] = 1;
  }
}

// First parts of a compound that Russian says as an adjective before the
// head or as a phrase after it, not as a genitive: Kindelement is дочерний
// элемент (an element's child would be элемент ребёнка), Standardschriftart
// шрифт по умолчанию, Quelldatei исходный файл.
struct ModifierReading {
  const char* german;
  const char* russian;
  bool adjective;  // before the head, agreeing; else a phrase after it
};
constexpr ModifierReading kModifierReadings[] = {
    {"standard", "по умолчанию"_w1251, false}, {"kind", "дочерний"_w1251, true},
    {"eltern", "родительский"_w1251, true},    {"quell", "исходный"_w1251, true},
};

void CDeRuParser::AdjectiveModifiers() {
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* head = words[i];
    if (head->kind != zq::kWordKind || head->cls != 'N') continue;
    in_word* before = nullptr;
    for (in_word* m = first_word(&head->after); m != nullptr; before = m, m = next_word(m)) {
      if (m->kind != zq::kWordKind ||
          (m->compound != zq::kCompoundGenitive && m->compound != zq::kCompoundGenitivePlural))
        continue;
      const ModifierReading* reading = nullptr;
      for (const ModifierReading& r : kModifierReadings)
        if (SourceIs(m, r.german)) reading = &r;
      if (reading == nullptr) continue;
      Step::SetText(m, reading->russian);
      if (!reading->adjective) {
        // A phrase the generator leaves as it is.
        m->compound = zq::kCompoundNone;
        continue;
      }
      // Out of the genitives after the head, into the attributes before
      // it, where the generator gives it the head's gender, number and case.
      delque(&head->after, m, before);
      m->cls = m->entry_cls = 'A';
      m->compound = zq::kCompoundAttribute;
      m->paradigm = 0;
      // Its accusative is the head's (дочерний элемент, not дочернего: the
      // child the genitive named was animate, the element is not).
      Take(m, head, ru::kAnimate);
      enque(&head->before, m);
      break;
    }
  }
}

void CDeRuParser::TruthPredicates() {
  // A key or a condition that is wahr or falsch holds a truth value:
  // истинен, ложен (Falls dieser Schlüssel wahr ist: Если этот ключ
  // истинен); верный would call it faithful or correct.
  const auto copula = [](const in_word* w) {
    return w != nullptr && (w->cls == 'X' || w->cls == 'V') && SourceAmong(w, {"ist", "sind", "war", "wird"});
  };
  for (int i = 1; i + 1 < word_count && i < kParserArraySize - 1; ++i) {
    in_word* t = words[i];
    if ((t->cls != 'A' && t->cls != 'D') || !SourceAmong(t, {"wahr", "falsch"}) || !isansilower(static_cast<unsigned char>(t->text[0])) ||
        !(copula(words[i - 1]) || copula(words[i + 1])))
      continue;
    // Das ist wahr says that a statement is right: Это верно.
    if (copula(words[i - 1]) && i >= 3 && words[i - 2]->cls == 'R') continue;
    Step::SetText(t, SourceIs(t, "wahr") ? "истинный"_w1251 : "ложный"_w1251);
    t->cls = 'A';
    Set(t, ru::kShortForm);
  }
  // The main clause after a condition opens with то, not with затем
  // (Falls ..., dann wird ...: Если ..., то ...).
  if (word_count > 4 && words[1]->cls == 'C' && SourceAmong(words[1], {"wenn", "falls", "sofern"}))
    for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
      if (std::strchr(".;:", words[i]->cls) != nullptr) break;
      if (words[i]->cls != ',' || !SourceIs(words[i + 1], "dann")) continue;
      Step::SetText(words[i + 1], "то"_w1251);
      break;
    }
}

void CDeRuParser::NeuterPronouns() {
  // A pronoun that stands for a neuter noun (das Fenster ..., weil es: окно
  // ..., потому что оно) is оно: the relations' masculine default for a
  // subject without gender would make it он, and so its verb and
  // predicate, which agreed with that default, go back to the neuter.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind || w->cls != 'R' || w->mark != 'g' || w->agr[kAgrGender] != 1 || w->tran == nullptr ||
        std::strcmp(w->tran, "оно"_w1251) != 0)
      continue;
    w->agr[kAgrGender] = 0;
    for (in_word* a = next_word(w); a != nullptr && a->kind == zq::kWordKind; a = next_word(a))
      if (a->agr[kAgrGender] == 1 && a->agr[kAgrNumber] == 0 && a->cls != 'N' && a->cls != 'R') a->agr[kAgrGender] = 0;
  }
}

void CDeRuParser::AlsPredicateGender() {
  // What "als" says a thing becomes (als gelesen markieren) agrees with the
  // thing in Russian gender, which only the Russian noun knows: Отметить
  // сообщение как прочитанное. A label with no
  // object marks "it", the item at hand: как прочитанное.
  const in_word* object = nullptr;  // the last noun before als, adverbs between
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind || w->cls != 'P' || !SourceIs(w, "als")) {
      if (w->cls == 'N') object = w;
      else if (w->cls != 'D') object = nullptr;
      continue;
    }
    in_word* what = next_word(w);
    // An adjective before its own noun (als neue Datei) agrees with that.
    const in_word* after = what != nullptr ? next_word(what) : nullptr;
    if (what == nullptr || what->cls != 'A' || (after != nullptr && std::strchr("NA", after->cls) != nullptr)) continue;
    what->agr[kAgrGender] = object != nullptr ? object->agr[kAgrGender] : 0;
    what->agr[kAgrNumber] = object != nullptr ? object->agr[kAgrNumber] : 0;
    // and in case: the object's accusative (папку как прочитанную).
    if (object != nullptr && object->agr[kAgrCase] != 0) what->agr[kAgrCase] = object->agr[kAgrCase];
  }
}

void CDeRuParser::BitteCommand() {
  if (sentence_mark == '?' || word_count < 4) return;
  // bitte in a label closed by its infinitive asks the reader to do it:
  // Russian's polite imperative after пожалуйста (Bitte Namen eingeben:
  // Пожалуйста, введите имя; Bitte die Datei speichern).
  int verb = 0;
  int bitte = 0;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    const in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    if (std::strchr("XYU", w->cls) != nullptr || (w->cls == 'V' && w->agr[kAgrPerson] != 0)) return;
    const std::size_t n = strnlen(w->text, sizeof w->text);
    // The command the analysis read (mark 1), or a phrase of the
    // dictionary that ends in the infinitive (Datei speichern).
    if (w->cls == 'V' && w->agr[kAgrTense] == 0 && (w->mark == 1 || w->mark == 'w') && n > 2 && w->text[n - 1] == 'n')
      verb = i;
    if (SourceIs(w, "bitte")) bitte = i;
  }
  if (verb == 0 || bitte == 0) return;
  in_word* v = words[verb];
  v->agr[kAgrPerson] = 2;
  v->agr[kAgrNumber] = 1;
  v->agr[kAgrFlags] |= kFlImperative;
  v->agr[kAgrAspect] = 1;
  SetTranslation(words[bitte], "пожалуйста,"_w1251);
  // It opens the request, before the verb the command put first.
  RebuildSentence();
  for (int i = 2; i < word_count && i < kParserArraySize; ++i)
    if (words[i] != nullptr && words[i]->kind == zq::kWordKind && SourceIs(words[i], "bitte")) {
      word_count = MoveWordBlock(queue, words, cls_string, 1, static_cast<short>(i), 1);
      break;
    }
}

void CDeRuParser::InstrumentalObjects() {
  // The Russian verbs whose object is in the instrumental where the German
  // one is in the accusative (Konten verwalten: управлять учётными
  // записями, not учётные записи).
  static constexpr const char* kVerbs[] = {"управлять"_w1251, "управляет"_w1251, "управляют"_w1251,
                                           "пользоваться"_w1251, "воспользоваться"_w1251, "заниматься"_w1251,
                                           "владеть"_w1251, "обмениваться"_w1251, "поделиться"_w1251,
                                           "делиться"_w1251};
  for (in_word* v = first_word(queue); v != nullptr; v = next_word(v)) {
    if (v->kind != zq::kWordKind || v->cls != 'V' || v->tran == nullptr) continue;
    bool instrumental = false;
    for (const char* verb : kVerbs) {
      const std::size_t n = std::strlen(verb);
      instrumental = instrumental || (std::strncmp(v->tran, verb, n) == 0 && static_cast<unsigned char>(v->tran[n]) < 0xC0);
    }
    if (!instrumental) continue;
    // The object right after the verb, as the relations ordered it.
    in_word* first = next_word(v);
    in_word* noun = first;
    while (noun != nullptr && noun->cls != '\0' && std::strchr("TAMK", noun->cls) != nullptr) noun = next_word(noun);
    if (noun == nullptr || noun->cls != 'N' || noun->agr[kAgrCase] != kCaseBitAccusative) continue;
    SetNounGroupCase(first, noun, kCaseBitInstrumental);
  }
}

namespace {

// How a count governs its noun in Russian: 1 the nominative singular
// (agreeing), 2 the genitive singular (два файла), 5 the genitive plural
// (пять файлов); 0 for no count.
int CountKind(const in_word* w) {
  const std::size_t n = strnlen(w->text, sizeof w->text);
  if (n > 0 && n < 10 && std::all_of(w->text, w->text + n, [](char c) { return c >= '0' && c <= '9'; })) {
    const int last = w->text[n - 1] - '0';
    const bool teen = n > 1 && w->text[n - 2] == '1';
    if (teen) return 5;
    return last == 1 ? 1 : last >= 2 && last <= 4 ? 2 : 5;
  }
  if (w->cls != 'Q' && w->entry_cls != 'Q') return 0;
  for (const char* t : {"zwei", "drei", "vier", "beide"})
    if (zq::AsciiEqualNoCase(w->text, t)) return 2;
  for (const char* t : {"fünf"_w1252, "sechs", "sieben", "acht", "neun", "zehn", "elf", "zwölf"_w1252, "zwanzig",
                        "hundert", "tausend"})
    if (zq::AsciiEqualNoCase(w->text, t)) return 5;
  return 0;
}

}  // namespace

void CDeRuParser::CountedNouns() {
  // A count before its noun in the nominative or accusative governs it:
  // 3 Dateien ausgewählt: 3 файла выбрано, fünf Dateien: пять файлов.
  const in_word* before = nullptr;
  for (in_word* count = first_word(queue); count != nullptr; before = count, count = next_word(count)) {
    const int kind = CountKind(count);
    if (kind == 0) continue;
    // After a preposition of an oblique case the counted noun takes that
    // case, singular after one (weniger als 1 Minute: менее 1 минуты; mit
    // 2 Dateien: с 2 файлами).
    if (before != nullptr && before->cls == 'P' && before->agr[kAgrCase] != 0 &&
        before->agr[kAgrCase] != kCaseBitNominative && before->agr[kAgrCase] != kCaseBitAccusative) {
      for (in_word* w = next_word(count); w != nullptr && (w->cls == 'A' || w->cls == 'N'); w = next_word(w)) {
        w->agr[kAgrCase] = before->agr[kAgrCase];
        w->agr[kAgrNumber] = kind == 1 ? 0 : 1;
        if (w->cls == 'N') break;
      }
      continue;
    }
    const unsigned char c = count->agr[kAgrCase];
    if (c != 0 && c != kCaseBitNominative && c != kCaseBitAccusative) continue;
    in_word* noun = next_word(count);
    while (noun != nullptr && noun->cls == 'A') noun = next_word(noun);
    if (noun == nullptr || noun->cls != 'N' || (noun->agr[kAgrCase] != 0 && noun->agr[kAgrCase] != kCaseBitNominative &&
                                                noun->agr[kAgrCase] != kCaseBitAccusative))
      continue;
    for (in_word* w = next_word(count); w != nullptr; w = next_word(w)) {
      // 21 Dateien: 21 файл, the count's last word is one.
      if (kind == 1) {
        w->agr[kAgrNumber] = 0;
        if (w == noun) break;
        continue;
      }
      w->agr[kAgrCase] = kCaseBitGenitive;
      // два больших файла: the adjectives plural, the noun singular.
      w->agr[kAgrNumber] = w == noun && kind == 2 ? 0 : 1;
      if (w == noun) break;
    }
  }

  // много, несколько and мало, which the generator does not decline, take
  // their oblique forms here, and the counted noun the genitive plural or,
  // after a preposition, the count's own case (mit mehreren Dateien: с
  // несколькими файлами).
  struct Forms {
    const char* word;
    const char* genitive;
    const char* dative;
    const char* instrumental;
  };
  static const Forms kForms[] = {
      {"много"_w1251, "многих"_w1251, "многим"_w1251, "многими"_w1251},
      {"несколько"_w1251, "нескольких"_w1251, "нескольким"_w1251, "несколькими"_w1251},
      {"мало"_w1251, nullptr, nullptr, nullptr},
  };
  for (in_word* count = first_word(queue); count != nullptr; count = next_word(count)) {
    if (count->kind != zq::kWordKind || count->cls != 'N' || count->tran == nullptr) continue;
    const Forms* forms = nullptr;
    for (const Forms& f : kForms)
      if (std::strcmp(count->tran, f.word) == 0) forms = &f;
    if (forms == nullptr) continue;
    in_word* noun = next_word(count);
    while (noun != nullptr && noun->cls == 'A') noun = next_word(noun);
    if (noun == nullptr || noun->cls != 'N') continue;
    const unsigned char c = count->agr[kAgrCase];
    const char* form = c == kCaseBitGenitive || c == kCaseBitPrepositional ? forms->genitive
                       : c == kCaseBitDative                               ? forms->dative
                       : c == kCaseBitInstrumental                         ? forms->instrumental
                                                                           : nullptr;
    unsigned char governed = kCaseBitGenitive;
    if (form != nullptr) {
      SetTranslation(count, form);
      governed = c;
    }
    for (in_word* w = next_word(count); w != nullptr; w = next_word(w)) {
      w->agr[kAgrCase] = governed;
      w->agr[kAgrNumber] = 1;
      if (w == noun) break;
    }
  }
}

void CDeRuParser::CommandObjects() {
  if (queue == nullptr || sentence_mark == '?') return;
  for (in_word* c = first_word(queue); c != nullptr; c = next_word(c)) {
    const std::size_t n = strnlen(c->text, sizeof c->text);
    if (c->kind != zq::kWordKind || c->cls != 'D' || c->mark != 'w' || n < 5 || std::strcmp(c->text + n - 4, " Sie") != 0)
      continue;
    // The noun after its article, determiners and adjectives.
    in_word* first = next_word(c);
    in_word* noun = first;
    while (noun != nullptr && noun->cls != '\0' && std::strchr("TAMK", noun->cls) != nullptr) noun = next_word(noun);
    if (noun == nullptr || noun->cls != 'N' || noun->agr[kAgrCase] != 0) continue;
    if (c->agr[kAgrCase] == 0 || c->agr[kAgrCase] == kCaseBitAccusative)
      AnimateObject(noun);
    else
      noun->agr[kAgrCase] = c->agr[kAgrCase];
    SetNounGroupCase(first, noun, noun->agr[kAgrCase]);
  }
}

// The objects of a finite verb that German marks by their determiner: a
// noun after dem or seinem is the verb's dative object (Er gibt dem Kind das
// Buch: ребёнку), and an object after it with das or den the accusative one,
// which the relations leave without a case when the dative took the verb's.
namespace {

bool FormOfSeinText(const in_word* w) {
  for (const char* f : {"ist", "sind", "war", "waren"})
    if (std::strcmp(w->text, f) == 0) return true;
  return false;
}

}  // namespace

void CDeRuParser::DativeObjects() {
  if (queue == nullptr) return;
  IntransitiveStarts();
  const in_word* verb = nullptr;
  bool dative = false;
  in_word* before = nullptr;
  for (in_word* w = first_word(queue); w != nullptr; before = w, w = next_word(w)) {
    if (w->cls == '*' || w->cls == ',' || w->cls == ';' || w->cls == 'C') {
      verb = nullptr;
      dative = false;
      continue;
    }
    // The copula too: dem Administrator verfügbar is доступен
    // администратору.
    // An infinitive as well (Soll dem Benutzer eine Meldung angezeigt
    // werden?: Показывать ли пользователю сообщение?).
    // And the infinitive after a modal (Sie müssen dem Lesezeichen eine
    // Bezeichnung geben: дать закладке название).
    if ((w->cls == 'V' && (w->agr[kAgrPerson] != 0 || w->mark == 1 ||
                           (before != nullptr && (before->cls == 'Y' || before->cls == 'U')))) ||
        (w->cls == 'X' && FormOfSeinText(w))) {
      verb = w;
      continue;
    }
    if (verb == nullptr || (w->cls != 'T' && w->cls != 'A') || (before != nullptr && before->cls == 'P')) continue;
    // The determiner's noun, perhaps after adjectives.
    in_word* noun = next_word(w);
    while (noun != nullptr && noun->cls == 'A') noun = next_word(noun);
    if (noun == nullptr || noun->cls != 'N') continue;
    if (DativeDeterminer(w)) {
      SetNounGroupCase(w, noun, kCaseBitDative);
      dative = true;
    } else if (DativeVerb(verb) && noun->agr[kAgrCase] != 0 && (noun->agr[kAgrCase] & (kCaseBitAccusative | kCaseBitGenitive)) != 0) {
      SetNounGroupCase(w, noun, kCaseBitDative);
    } else if (dative && noun->agr[kAgrCase] == 0 && AccusativeDeterminer(w)) {
      AnimateObject(noun);
      SetNounGroupCase(w, noun, noun->agr[kAgrCase]);
    }
    w = noun;
  }
}

// starten and neu starten without an object say what the thing does by
// itself (Der Computer startet neu: перезапускается), which Russian says
// with the reflexive of its transitive запускать.
void CDeRuParser::IntransitiveStarts() {
  for (in_word* v = first_word(queue); v != nullptr; v = next_word(v)) {
    if (v->cls != 'V' || v->agr[kAgrPerson] == 0 || v->lemma == nullptr ||
        !(strcasecmp(v->lemma, "starten") == 0 || strcasecmp(v->lemma, "neustarten") == 0))
      continue;
    bool object = false;
    for (const in_word* w = next_word(v); w != nullptr && std::strchr("*,;C", w->cls) == nullptr; w = next_word(w))
      object = object || w->cls == 'N' || w->cls == 'R';
    if (!object) v->agr[kAgrFlags] |= kFlReflexive;
  }
}

// Verb groups of a French sentence: the subject pronoun and its verb, faire,
// laisser and avoir with what they govern, the modal and the future, the
// negation around a verb, and the aspect the Russian verb takes (a label's
// infinitive names one act: Сделать снимок; a prohibition takes the
// imperfective: Не копируйте).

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

// Verbs whose label interface text keeps in the imperfective: the perfective
// names another act (искать: поискать is not найти), or convention holds
// the plain form (Копировать, Игнорировать), or the verb is one of motion.
bool KeepsImperfective(const in_word* w) {
  static constexpr std::string_view kVerbs[] = {"искать"_v1251, "копировать"_v1251, "игнорировать"_v1251,
                                                "фильтровать"_v1251, "ехать"_v1251, "идти"_v1251};
  const std::string_view tran = TranOf(w);
  const std::string_view first = tran.substr(0, tran.find_first_of(";/"));
  for (std::string_view v : kVerbs)
    if (first == v) return true;
  return false;
}

// The verb of a third person form that the lexicon holds only as a noun
// (affiche: афиша, aide: справка, masque: маска), where the context has
// shown it is the verb.
const char* VerbOfNounForm(const in_word* w) {
  static constexpr struct {
    const char* form;
    const char* act;
  } kForms[] = {{"affiche", "отображать"_w1251}, {"affichent", "отображать"_w1251}, {"aide", "помогать"_w1251},
                {"aident", "помогать"_w1251},    {"masque", "скрывать"_w1251},     {"masquent", "скрывать"_w1251},
                {"cache", "скрывать"_w1251},     {"cachent", "скрывать"_w1251},    {"ferme", "закрывать"_w1251},
                {"ferment", "закрывать"_w1251},  {"montre", "показывать"_w1251},   {"montrent", "показывать"_w1251}};
  for (const auto& f : kForms)
    if (TextIs(w, f.form)) return f.act;
  return nullptr;
}

// An object pronoun of a person, which no verb's subject can be.
bool IsPersonClitic(const in_word* clitic) {
  return InList(clitic, FrList::person_clitic);
}

// Such a pronoun after the end of a noun's phrase (a noun, its adjective or
// participle, an unknown name), which is then the subject of the verb after
// the pronoun.
bool NounSubjectBeforeClitic(const in_word* clitic, const in_word* phrase) {
  if (phrase == nullptr || phrase->cls == 0 ||
      (std::strchr("NAE?#", phrase->cls) == nullptr && static_cast<unsigned char>(phrase->cls) != kCapital))
    return false;
  return IsPersonClitic(clitic);
}

}  // namespace

// A subject pronoun (on, il, elle, ils, elles) takes a finite verb, with
// at most ne and one object pronoun between: a form the lookup read as a
// noun whose entry has a verb sense, or as a participle in -e, is that verb
// (Si on clique sur le bouton: Если щёлкают по кнопке, was некто клика; on le
// distingue: различают его, was некто различённое).
bool CFrRuParser::FrReadVerbAfterSubjectPronoun() {
  bool changed = false;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || (w->cls != 'N' && w->cls != 'e') || w->mark == 'w' || w->tran == nullptr) continue;
    int k = i - 1;
    if (InList(words[k], FrList::object_clitic) ||
        (k >= 2 && InList(words[k], FrList::reflexive_person_clitic) &&
         InList(words[k - 1], FrList::subject_pronoun_ne)))
      --k;
    if (k >= 2 && InList(words[k], FrList::ne)) --k;
    const in_word* subject = words[k];
    if (k < 1 || k == i || subject == nullptr) continue;
    const std::string_view text(w->text, TextLength(w));
    bool plural = InList(subject, FrList::subject_pronoun_plural);
    if (!plural && !TextIs(subject, "on") && !TextIs(subject, "il") && !TextIs(subject, "elle")) {
      // A noun's phrase is the subject too where the object pronoun between
      // can be no subject of its own (Le menu vous offre plusieurs choix:
      // Меню предлагает вам, was вы представление).
      const in_word* phrase = i > 2 ? words[i - 2] : nullptr;
      if (!NounSubjectBeforeClitic(words[i - 1], phrase) || w->cls != 'N') continue;
      plural = text.ends_with("ent");
    } else if (k > 1 && words[k - 1] != nullptr && words[k - 1]->cls == 'P') {
      continue;  // elle after a preposition is its object (pour elle), no subject
    }
    const bool person = plural ? text.ends_with("ent")
                               : (text.ends_with("e") || text.ends_with("t")) && !text.ends_with("ent");
    if (!person) continue;
    if (w->cls == 'N') {
      // The verb's sense follows its class letter in the entry's senses;
      // a few forms the lexicon holds only as the noun get it here.
      char verb[kTranBufSize];
      if (SenseOfClass(w->tran, 'V', verb, sizeof verb))
        SetTranslation(w, verb);
      else if (const char* act = VerbOfNounForm(w); act != nullptr)
        SetTranslation(w, act);
      else
        continue;
    }
    const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
    SetClass(w, 'V');
    SetEntry(w, 'V');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrNumber] = plural ? 1 : 0;
    // the present of what one does at any time: щёлкают, not щёлкнут
    Set(w, src::kNotPerfective);
    if (k < i - 1 || (next != nullptr && next->cls != 0 && std::strchr("TNA#", next->cls) != nullptr)) {
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      Set(w, src::kTransitive);
    }
    changed = true;
  }
  // A verb that leads a person to an act, the person a pronoun before it,
  // takes the bare infinitive (Cela vous aide à choisir: Это помогает вам
  // выбрать, not к выбрать).
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* verb = words[i];
    in_word* to = words[i + 1];
    if (verb == nullptr || verb->cls != 'V' || verb->agr[zq::kAgrPerson] == 0 || !TextIs(to, "à"_w1252) ||
        !IsInfinitive(words[i + 2]) || !IsPersonClitic(words[i - 1]) ||
        !InList(verb, FrList::leading_verb_stems))
      continue;
    SetTranslation(to, "");
    to->mark = 'w';
    changed = true;
  }
  // "on" and a verb of perceiving says what can be perceived: можно and the
  // perfective infinitive, an object pronoun after it (On le voit dans le
  // menu: Его можно увидеть в меню, was Видят его; on distingue mal:
  // можно различить).
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* on = words[i];
    if (on == nullptr || !TextIs(on, "on") || on->cls == 'D') continue;
    const in_word* lead = words[i - 1];
    if (i > 1 && (lead == nullptr || std::strchr("*,;:(", lead->cls) == nullptr) && !TextIs(lead, "et") &&
        !TextIs(lead, "mais") && !TextIs(lead, "que") && !TextIs(lead, "qu'") && !TextIs(lead, "où"_w1252))
      continue;
    int k = i + 1;
    in_word* pronoun = nullptr;
    if (InList(words[k], FrList::definite_article)) {
      pronoun = words[k];
      ++k;
    }
    in_word* verb = k < word_count ? words[k] : nullptr;
    if (verb == nullptr || verb->cls != 'V' || verb->agr[zq::kAgrTense] != 0 ||
        !InList(verb, FrList::perceiving))
      continue;
    SetTranslation(on, "можно"_w1251);
    SetClass(on, 'D');
    SetEntry(on, 'D');
    std::memset(verb->agr, 0, sizeof verb->agr);
    verb->agr[zq::kAgrCase] = kCaseBitAccusative;
    Clear(verb, src::kNotPerfective);
    MarkOneAct(verb);
    if (pronoun != nullptr) {
      const bool plural = TextIs(pronoun, "les");
      const bool feminine = TextIs(pronoun, "la");
      SetTranslation(pronoun, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
      SetClass(pronoun, 'M');
      SetEntry(pronoun, 'M');
      std::memset(pronoun->agr, 0, sizeof pronoun->agr);
      pronoun->agr[zq::kAgrPerson] = 3;
      pronoun->agr[zq::kAgrNumber] = plural ? 1 : 0;
      pronoun->agr[zq::kAgrGender] = feminine ? 2 : 1;
      pronoun->agr[zq::kAgrCase] = kCaseBitAccusative;
      pronoun->state = zq::kStateFixed;
      ExchangeWords(words, cls_string, static_cast<short>(k - 1), static_cast<short>(k));
    }
    changed = true;
  }
  // "on ne peut ... que" restricts what one can do, no prohibition: можно
  // and только (On ne peut avoir qu'une seule sélection: Можно иметь только
  // одно выделение, was Могут иметь).
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* on = words[i];
    if (on == nullptr || !TextIs(on, "on") || on->cls == 'D' || !InList(words[i + 1], FrList::ne) ||
        !TextIs(words[i + 2], "peut") || !(IsInfinitive(words[i + 3]) || TextIs(words[i + 3], "avoir")))
      continue;
    const in_word* lead = words[i - 1];
    if (i > 1 && (lead == nullptr || std::strchr("*,;:(", lead->cls) == nullptr) && !TextIs(lead, "que") &&
        !TextIs(lead, "qu'") && !OpensSupposition(lead))
      continue;
    bool only = false;
    for (int k = i + 4; k < word_count && k < kParserArraySize && words[k] != nullptr && !only; ++k) {
      if (words[k]->cls != 0 && std::strchr("*,;:.", words[k]->cls) != nullptr) break;
      only = InList(words[k], FrList::que);
    }
    if (!only) continue;
    SetTranslation(on, "можно"_w1251);
    SetClass(on, 'D');
    SetEntry(on, 'D');
    SetClass(words[i + 2], kDeleted);
    MarkOneAct(words[i + 3]);
    changed = true;
  }
  // "si on" and a verb supposes an act anyone may do: если and the
  // infinitive of the one act (Si on clique sur le bouton: Если щёлкнуть по
  // кнопке; Si l'on utilise cette option: Если использовать этот параметр).
  // The modals and the auxiliaries keep their own readings (si on peut).
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* on = words[i];
    in_word* verb = words[i + 1];
    if (on == nullptr || verb == nullptr || !TextIs(on, "on") || verb->cls != 'V' ||
        verb->agr[zq::kAgrPerson] != 3 || verb->agr[zq::kAgrTense] != 0 || verb->mark == 'w')
      continue;
    int k = i - 1;
    const bool elided = InList(words[k], FrList::le);
    if (elided) --k;
    if (k < 1 || !InList(words[k], FrList::si)) continue;
    // Only where si opens its clause: after a verb it may ask whether
    // (Indique si l'on utilise: ли), and the verb of a clause right after
    // the main one would share that one's subject.
    const in_word* lead = words[k - 1];
    if (k > 1 && lead != nullptr && std::strchr("*,;:(", lead->cls) == nullptr && !TextIs(lead, "et") &&
        !TextIs(lead, "ou") && !TextIs(lead, "mais"))
      continue;
    static constexpr const char* kOwnReading[] = {"peut", "doit", "veut", "est", "a", "fait", "va", "sait"};
    bool own = false;
    for (const char* form : kOwnReading) own = own || TextIs(verb, form);
    if (own) continue;
    SetClass(on, kDeleted);
    if (elided) SetClass(words[i - 1], kDeleted);
    verb->agr[zq::kAgrPerson] = 0;
    verb->agr[zq::kAgrNumber] = 0;
    Clear(verb, src::kNotPerfective);
    MarkOneAct(verb);
    changed = true;
  }
  return changed;
}

// faire in three set phrases the words do not make: faire confiance à is
// доверять and the dative (Si vous ne faites pas confiance à cet
// emplacement: Если вы не доверяете этому расположению, was не делаете
// доверие к); cela fait longtemps is прошло много времени (was это делает
// долго); le faire after a modal or a preposition is сделать это (Vous devez
// le faire: Вы должны сделать это, was делать его), and le after faire is это.
bool CFrRuParser::FrReadFaireIdioms() {
  bool changed = false;
  // what one trusts takes the dative: доверять and à silent
  const auto trust = [](in_word* verb, in_word* to) {
    SetTranslation(verb, "доверять"_w1251);
    verb->agr[zq::kAgrCase] = kCaseBitDative;
    Clear(verb, src::kTransitive);
    Set(verb, src::kNotPerfective);  // Доверяйте, not Доверьте
    SetClass(to, kDeleted);
  };
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* make = words[i];
    in_word* next = words[i + 1];
    // the phrase the lexicon holds whole (Faire confiance aux utilisateurs)
    if (make != nullptr && make->cls == 'V' && make->mark == 'w' && make->tran != nullptr &&
        std::string_view(make->tran).starts_with("доверя"_v1251) &&
        InList(next, FrList::a_joined)) {
      trust(make, next);
      changed = true;
      continue;
    }
    if (make == nullptr || next == nullptr || make->cls != 'V' || !MayMatchFirst(static_cast<unsigned char>(make->text[0]), 'f') ||
        !(StemIs(make, "fai") || TextIs(make, "font") ||
          InList(make, FrList::faire_future_stems)))  // not fermer
      continue;
    in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    // the negation's pas may stand between
    int n = i + 1;
    if (InList(next, FrList::negation_second)) ++n;
    in_word* confidence = n < word_count ? words[n] : nullptr;
    in_word* to = n + 1 < word_count ? words[n + 1] : nullptr;
    if (TextIs(confidence, "confiance") && InList(to, FrList::a_joined)) {
      trust(make, to);
      SetClass(confidence, kDeleted);
      changed = true;
      continue;
    }
    if (TextIs(make, "fait") && TextIs(next, "longtemps") && i > 1 &&
        InList(words[i - 1], FrList::cela) &&
        (after == nullptr || after->cls == 0 || std::strchr("*.,;:!)", after->cls) != nullptr)) {
      SetTranslation(make, "прошло много времени"_w1251);
      SetClass(make, 'D');
      SetEntry(make, 'D');
      SetClass(words[i - 1], kDeleted);
      SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    if (next->cls == 'M' && TextIs(next, "le") && next->tran != nullptr) {
      SetTranslation(next, "это"_w1251);
      next->agr[zq::kAgrGender] = 3;
      if (IsInfinitive(make)) SetTranslation(make, "сделать"_w1251);
      changed = true;
    }
  }
  return changed;
}

// laisser with its object and an infinitive lets the object do the act:
// позволить and the dative (Laissez le programme choisir: Позвольте
// программе выбрать, was Оставьте программу выбрать; Laissez Firefox vous
// guider: Позвольте Firefox вести вас); laisser with an adjective keeps
// оставить (Laisser vide).
bool CFrRuParser::FrReadLetDo() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* let = words[i];
    if (let == nullptr || let->cls != 'V' || !MayMatchFirst(static_cast<unsigned char>(let->text[0]), 'l') ||
        !StemIs(let, "laiss"))
      continue;
    int k = i + 1;
    if (words[k] != nullptr && words[k]->cls == 'T') ++k;
    in_word* doer = k < word_count ? words[k] : nullptr;
    if (doer == nullptr || doer->cls == 0 ||
        (std::strchr("N?#", doer->cls) == nullptr && static_cast<unsigned char>(doer->cls) != kCapital))
      continue;
    int a = k + 1;
    const bool clitic = a < word_count && (IsPersonClitic(words[a]) || InList(words[a], FrList::definite_article));
    if (clitic) ++a;
    if (a >= word_count || !IsInfinitive(words[a])) continue;
    // the infinitive's object pronoun goes after it, as after a modal
    // (вести вас)
    if (clitic) {
      in_word* pronoun = words[a - 1];
      static constexpr struct {
        const char* text;
        const char* russian;
        unsigned char person, number, governed;
      } kPersons[] = {{"vous", "вы"_w1251, 2, 1, kCaseBitAccusative}, {"nous", "мы"_w1251, 1, 1, kCaseBitAccusative},
                      {"me", "я"_w1251, 1, 0, kCaseBitAccusative},    {"m'", "я"_w1251, 1, 0, kCaseBitAccusative},
                      {"te", "ты"_w1251, 2, 0, kCaseBitAccusative},   {"t'", "ты"_w1251, 2, 0, kCaseBitAccusative},
                      {"lui", "он"_w1251, 3, 0, kCaseBitDative},      {"leur", "они"_w1251, 3, 1, kCaseBitDative}};
      for (const auto& p : kPersons)
        if (TextIs(pronoun, p.text)) {
          SetClass(pronoun, 'M');
          SetEntry(pronoun, 'M');
          SetTranslation(pronoun, p.russian);
          std::memset(pronoun->agr, 0, sizeof pronoun->agr);
          pronoun->agr[zq::kAgrPerson] = p.person;
          pronoun->agr[zq::kAgrNumber] = p.number;
          pronoun->agr[zq::kAgrCase] = p.governed;
          pronoun->state = zq::kStateFixed;
        }
      ExchangeWords(words, cls_string, static_cast<short>(a - 1), static_cast<short>(a));
      --a;
    }
    SetTranslation(let, "позволить;позволять"_w1251);
    let->agr[zq::kAgrCase] = kCaseBitDative;
    Clear(let, src::kTransitive);
    doer->agr[zq::kAgrCase] = kCaseBitDative;
    MarkOneAct(words[a]);
    changed = true;
  }
  return changed;
}

// avoir of what one has, its object with an article, after a subject
// pronoun: у and the pronoun, есть or with the negation нет and the
// genitive (Une fois que vous avez la valeur: Как только у вас есть
// значение, was вы имеете значение; Vous n'avez pas la permission: У вас
// нет разрешения, was Вы не имеете разрешения; Il n'a pas de nom: У него нет
// имени). avoir before a participle
// is the auxiliary, and a bare noun (avoir besoin, avoir lieu) its own
// phrase: both stay.
bool CFrRuParser::FrReadPossession() {
  static constexpr struct {
    const char* subject;
    const char* verb;
    const char* owner;
  } kOwners[] = {{"j'", "ai", "у меня"_w1251},  {"je", "ai", "у меня"_w1251},       {"tu", "as", "у тебя"_w1251},
                 {"il", "a", "у него"_w1251},   {"elle", "a", "у неё"_w1251},       {"nous", "avons", "у нас"_w1251},
                 {"vous", "avez", "у вас"_w1251}, {"ils", "ont", "у них"_w1251},    {"elles", "ont", "у них"_w1251}};
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* subject = words[i];
    if (subject == nullptr || (subject->cls != 'R' && subject->cls != 'M')) continue;
    int k = i + 1;
    in_word* ne = words[k];
    const bool negated = InList(ne, FrList::ne);
    if (negated) ++k;
    in_word* verb = k < word_count ? words[k] : nullptr;
    const char* owner = nullptr;
    for (const auto& o : kOwners)
      if (TextIs(subject, o.subject) && TextIs(verb, o.verb)) owner = o.owner;
    if (owner == nullptr || verb->mark == 'w') continue;
    // A thing has its form or its name as Russian says it with иметь too
    // (Il a une forme complexe: Он имеет сложную форму); people have things
    // у них, and lacking is нет for both.
    if (!negated && InList(subject, FrList::subject_pronoun_third))
      continue;
    // the subject opens its clause (not the object of a preposition)
    const in_word* lead = words[i - 1];
    if (i > 1 && lead != nullptr && lead->cls == 'P') continue;
    in_word* pas = negated && k + 1 < word_count ? words[k + 1] : nullptr;
    if (negated && !TextIs(pas, "pas")) continue;
    const int o = negated ? k + 2 : k + 1;
    in_word* det = o < word_count ? words[o] : nullptr;
    const in_word* noun = o + 1 < word_count ? words[o + 1] : nullptr;
    if (det == nullptr || noun == nullptr || noun->cls != 'N') continue;
    const bool article = det->cls == 'T' || InList(det, FrList::indefinite_article);
    const bool partitive = negated && InList(det, FrList::de);
    if (!article && !partitive) continue;
    SetTranslation(subject, owner);
    SetClass(subject, 'D');
    SetEntry(subject, 'D');
    SetTranslation(verb, negated ? "нет"_w1251 : "есть"_w1251);
    SetClass(verb, 'D');
    SetEntry(verb, 'D');
    // "a" is read as the preposition à too: it governs nothing now
    verb->old_cls = 'D';
    std::memset(verb->agr, 0, sizeof verb->agr);
    verb->mark = 'w';
    if (negated) {
      SetClass(ne, kDeleted);
      SetClass(pas, kDeleted);
      // нет takes the genitive, which a de of our own governs
      if (!partitive) {
        in_word* of = FrInsert(o, 'P', "");
        if (of != nullptr) {
          SetEntry(of, 'P');
          of->agr[zq::kAgrCase] = static_cast<unsigned char>(kCaseBitGenitive);
        }
      }
    }
    changed = true;
  }
  return changed;
}

// "sans pouvoir" and an act is what the main act leaves one unable to do:
// не имея возможности and the infinitive, set off as a gerund's phrase (mais
// sans pouvoir préciser son taux: но не имея возможности уточнить его
// частоту), not без and the bare modal (без мочь уточнить).
bool CFrRuParser::FrReadWithoutBeingAble() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* without = words[i];
    in_word* able = words[i + 1];
    if (without == nullptr || able == nullptr || (without->cls != 'P' && without->cls != 'K') ||
        !TextIs(without, "sans") || !TextIs(able, "pouvoir"))
      continue;
    const in_word* act = words[i + 2];
    // its object pronoun may stand between (sans pouvoir le modifier)
    if (act != nullptr && act->cls == 'M' && i + 3 < word_count) act = words[i + 3];
    if (!IsInfinitive(act)) continue;
    SetTranslation(without, "не имея возможности"_w1251);
    SetClass(without, 'D');
    SetEntry(without, 'D');
    SetClass(able, kDeleted);
    changed = true;
    const in_word* before = words[i - 1];
    if (i > 1 && before != nullptr && std::strchr("*,;:(-", before->cls) == nullptr && !TextIs(before, "et") &&
        !TextIs(before, "ou") && !TextIs(before, "mais") && FrInsert(i, ',', ",") != nullptr)
      ++i;
  }
  return changed;
}

bool CFrRuParser::MovesBefore(int i) const {
  static constexpr const char* kStems[] = {"déplac"_w1252, "décal"_w1252, "gliss", "boug", "tourn", "pivot",
                                           "défil"_w1252,  "dérou"_w1252, "pouss", "ramen", "rapproch", "fais",
                                           "fait", "faire"};
  for (int k = i - 1; k > 0 && k >= i - 6; --k) {
    const in_word* w = words[k];
    if (w == nullptr || std::strchr("*,;:(.", w->cls) != nullptr) return false;
    if (w->cls != 'V' && w->cls != 'E' && w->cls != 'v' && w->cls != 'G' && w->cls != 'g') continue;
    for (const char* stem : kStems)
      if (zq::AsciiEqualNoCase(w->text, stem, std::strlen(stem))) return true;
    return false;
  }
  return false;
}

// A form in -e that may be a participle written without its accent is
// the finite verb of a relative clause: no participle follows qui or que
// without an auxiliary (l'ombre qui entoure le conteneur: которая
// окружает; le type d'opération que le sélecteur effectue: который
// выполняет селектор). After que the clause's subject stands before the
// verb or, inverted, after it (le fichier que contient le dossier).
bool CFrRuParser::FrFiniteInRelative(int i) const {
  const in_word* before = words[i - 1];
  if (TextIs(before, "qui")) return true;
  const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
  if (TextIs(before, "que")) return next != nullptr && std::strchr("TAN#", next->cls) != nullptr;
  int k = i - 1;
  bool noun = false;
  while (k > 1 && words[k] != nullptr && (std::strchr("TANO#", words[k]->cls) != nullptr || IsPrepositionDe(words[k]))) {
    noun = noun || words[k]->cls == 'N' || words[k]->cls == '#';
    --k;
  }
  // "que" after a verb or its adverb opens a clause of what is said or
  // meant (Cela signifie que le pare-feu bloque l'accès: блокирует).
  return noun && k >= 2 && InList(words[k], FrList::que) && words[k - 1] != nullptr &&
         words[k - 1]->cls != 0 && std::strchr("NA,VD", words[k - 1]->cls) != nullptr;
}

// A finite verb of a relative clause written like a participle, disposer de,
// the phrases of time, tout de même, tout before an infinitive, and a label's
// infinitive of one act.
bool CFrRuParser::FrReadOpeningVerbsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  if (w->cls == 'e' && i > 1 && w->agr[zq::kAgrPerson] == 3 && FrFiniteInRelative(i)) {
    SetClass(w, 'V');
    changed = true;
  }
  // "disposer de" is having what it names (la fenêtre dispose d'une
  // poignée: окно имеет ручку); lookup reads dispose as the adjective
  // dispos.
  if (w->text[0] == 'd' && i > 1 && i + 1 < word_count && IsPrepositionDe(words[i + 1]) &&
      InList(w, FrList::dispose)) {
    SetClass(w, 'V');
    SetEntry(w, 'V');
    SetTranslation(w, "иметь"_w1251);
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrNumber] = TextIs(w, "disposent") ? 1 : 0;
    w->agr[zq::kAgrCase] = kCaseBitAccusative;  // what it governs
    w->mark = '^';                               // the present
    SetClass(words[i + 1], kDeleted);
    changed = true;
    return true;
  }
  if (FrReadTimePhrase(i)) {
    changed = true;
    return true;
  }
  // "tout de même": всё же.
  // (The lexicon may have looked "de même" up whole, as также.)
  if (TextIs(w, "tout") && i + 1 < word_count && TextIs(words[i + 1], "de") && words[i + 1]->mark == 'w') {
    SetTranslation(w, "всё же"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    SetClass(words[i + 1], kDeleted);
    changed = true;
    ++i;
    return true;
  }
  if (TextIs(w, "tout") && i + 2 < word_count && TextIs(words[i + 1], "de") && TextIs(words[i + 2], "même"_w1252)) {
    SetTranslation(w, "всё же"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    SetClass(words[i + 1], kDeleted);
    SetClass(words[i + 2], kDeleted);
    changed = true;
    i += 2;
    return true;
  }
  // "Tout sélectionner": tout is the object of the infinitive after it,
  // which Russian puts first (Выбрать всё, not Весь выбрать).
  if (TextIs(w, "tout") && i + 1 < word_count && IsInfinitive(words[i + 1])) {
    SetTranslation(w, "всё"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
    changed = true;
    ++i;
    return true;
  }
  // An infinitive that opens the text is a command's label (Prendre une
  // capture d'écran, Lire le fichier): interface text names the one act
  // with the perfective (Сделать снимок, Прочитать файл), not the process.
  // Afficher heading a label with no stop is a setting, not one act: the
  // transfer gives it the imperfective (Показывать).
  if (i == 1 && IsInfinitive(w) && isansiupper(static_cast<unsigned char>(w->text[0])) && !KeepsImperfective(w) &&
      !ShowsEachTime(w))
    MarkOneAct(w);
  return false;
}

// devrait, a participle beside its noun, chargé, the required, the irregular
// present, nécessite, se souvenir de.
bool CFrRuParser::FrReadVerbFormsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  // The conditional of devoir advises (Le nom ne devrait pas contenir
  // d'espaces): Russian says должен without бы, which would read as a
  // reproach (не должно бы содержать).
  if (w->cls == 'U' && (w->agr[zq::kAgrFlags] & zq::kFlConditional) != 0 &&
      std::string_view(TranOf(w)).starts_with("долж"_v1251)) {
    w->agr[zq::kAgrFlags] = static_cast<unsigned char>(w->agr[zq::kAgrFlags] & ~zq::kFlConditional);
    w->agr[zq::kAgrTense] = 0;
    changed = true;
  }
  // A past participle before or after its noun says what was done to it:
  // the transitive verb's (Connexion perdue: Потерянное соединение, not
  // Потерявшееся, the one that got lost by itself).
  if ((w->cls == 'A' || w->cls == 'E') && w->entry_cls == 'E' && !IsEtreParticiple(w) &&
      ((words[i - 1] != nullptr && words[i - 1]->cls == 'N') ||
       (i + 1 < word_count && words[i + 1] != nullptr && words[i + 1]->cls == 'N')))
    FrTakeTransitiveSense(w, true);
  // "chargé" of a program, a file or a module is loaded, not busy: the
  // lexicon's adjective (занятый) gives way to charger's participle, as
  // its plural already reads (Le pilote n'est pas chargé: Драйвер не
  // загружен).
  if (InList(w, FrList::charge) && w->cls == 'A' &&
      std::string_view(TranOf(w)).starts_with("занят"_v1251)) {
    SetTranslation(w, "загрузить"_w1251);
    SetClass(w, 'E');
    SetEntry(w, 'E');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrTense] = 1;
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    changed = true;
  }
  if (FrReadRequired(i)) {
    changed = true;
    return true;
  }
  if (FrReadIrregularPresent(i)) {
    changed = true;
    return true;
  }
  // "nécessite", without the accent of the noun nécessité, is the verb
  // in the third person, which the lexicon does not know as such: Cette
  // option nécessite une valeur: Этот параметр требует значения.
  if (InList(w, FrList::necessite) &&
      (w->cls == 'N' || (w->cls == 'V' && w->agr[zq::kAgrPerson] == 0))) {
    SetTranslation(w, "требовать"_w1251);
    SetClass(w, 'V');
    SetEntry(w, 'V');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrNumber] = TextIs(w, "nécessitent"_w1252) ? 1 : 0;
    w->agr[zq::kAgrCase] = kCaseBitGenitive;
    changed = true;
    return true;
  }
  // "se souvenir de" what is to be kept in mind: запомнить and the
  // accusative (Se souvenir de ce mot de passe: Запомнить этот пароль).
  if (w->cls == 'V' && w->mark == 'w' && std::strcmp(TranOf(w), "помнить"_w1251) == 0 && i + 1 < word_count &&
      words[i + 1] != nullptr &&
      InList(words[i + 1], FrList::de_du)) {
    SetTranslation(w, "запомнить"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    SetClass(words[i + 1], kDeleted);
    changed = true;
    ++i;
    return true;
  }
  return false;
}

// Allez, va and vont before an infinitive, vraiment.
bool CFrRuParser::FrReadCommandsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  // The command "Allez", which the lexicon reads as an interjection, is
  // taken whole as the learnt commands are (Allez à la page 3: Перейдите к
  // странице 3).
  const bool allez = TextIs(w, "allez");
  if ((w->cls == 'V' || allez) && i + 1 < word_count && words[i + 1] != nullptr &&
      (TextIs(w, "aller") || allez || TextIs(w, "va"))) {
    in_word* to = words[i + 1];
    const bool until = TextIs(to, "jusqu'à"_w1252) && !TextIs(w, "va");
    const bool toPlace = until || InList(to, FrList::to_place);
    if (toPlace) {
      if (allez) {
        SetTranslation(w, "перейдите"_w1251);
        SetClass(w, 'D');
        SetEntry(w, 'D');
      } else {
        SetTranslation(w, w->agr[zq::kAgrPerson] == 3 ? "переходить"_w1251 : "перейти"_w1251);
      }
      // Going into a place: в with the accusative (Allez dans votre
      // répertoire: Перейдите в ваш каталог).
      if (TextIs(to, "dans") && to->cls == 'P') {
        SetTranslation(to, "в"_w1251);
        to->agr[zq::kAgrCase] = kCaseBitAccusative;
      }
      if (until) {
        SetTranslation(to, "к"_w1251);
        SetClass(to, 'P');
        SetEntry(to, 'P');
        to->agr[zq::kAgrCase] = kCaseBitDative;
        ++i;
      }
      changed = true;
      return true;
    }
  }
  // "va" and "vont" before an infinitive make the near future, which
  // Russian says with the future of the verb itself (va fermer: закроет,
  // vont être supprimés: будут удалены), not with a verb of going.
  if (InList(w, FrList::aller_third_person) && w->cls == 'V' && i + 1 < word_count &&
      (IsInfinitive(words[i + 1]) || TextIs(words[i + 1], "être"_w1252))) {
    in_word* verb = words[i + 1];
    verb->agr[zq::kAgrPerson] = 3;
    verb->agr[zq::kAgrNumber] = TextIs(w, "vont") ? 1 : 0;
    verb->agr[zq::kAgrTense] = 2;
    if (verb->cls == 'V') verb->agr[zq::kAgrAspect] = 1;
    SetClass(w, kDeleted);
    changed = true;
    ++i;
    return true;
  }
  // "vraiment" is действительно, and after a verb that leads an
  // infinitive it stands before that verb (Voulez-vous vraiment supprimer:
  // Вы действительно хотите удалить).
  if (TextIs(w, "vraiment")) {
    SetTranslation(w, "действительно"_w1251);
    in_word* verb = words[i - 1];
    if (verb != nullptr && verb->cls == 'V' && verb->agr[zq::kAgrPerson] != 0 && i + 1 < word_count &&
        IsInfinitive(words[i + 1]))
      ExchangeWords(words, cls_string, static_cast<short>(i - 1), static_cast<short>(i));
    changed = true;
    return true;
  }
  return false;
}

// a condition with vous, toutes les N, il y a and the impersonal il, and the
// future of être.
bool CFrRuParser::FrReadFutureAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  bool& changed = at.changed;
  // A condition or time with "vous" and a present: one act to come, which
  // Russian says with the perfective (Если вы щёлкнете, Когда вы
  // включите), not the present of a habit.
  if (InList(w, FrList::if_when) && i + 2 < word_count &&
      TextIs(words[i + 1], "vous") && words[i + 2]->cls == 'V' && words[i + 2]->agr[zq::kAgrPerson] == 2 &&
      words[i + 2]->agr[zq::kAgrTense] == 0 && !(i + 3 < word_count && IsInfinitive(words[i + 3]))) {
    // After a main clause in the present, a time says when it happens
    // each time: the habit's present (Le menu s'ouvre lorsque vous
    // cliquez: открывается, когда вы щёлкаете).
    bool habit = false;
    if (!TextIs(w, "si"))
      for (int k = 1; k < i && !habit; ++k) {
        const in_word* v = words[k];
        habit = v != nullptr && v->cls != 0 && std::strchr("VXY", v->cls) != nullptr &&
                v->agr[zq::kAgrPerson] == 3 && v->agr[zq::kAgrTense] == 0 &&
                (v->agr[zq::kAgrFlags] & zq::kFlImperative) == 0;
      }
    if (!habit) MarkOneAct(words[i + 2]);
  }
  // "toutes les N": the quantifier весь before its noun's article, which
  // the lexicon files as the noun все (Все категорий, not Все категории).
  if (TextIs(w, "toutes") && w->cls == 'N' && i + 2 < word_count && words[i + 1]->cls == 'T' &&
      (words[i + 2]->cls == 'N' || words[i + 2]->cls == 'A')) {
    SetClass(w, 'A');
    SetEntry(w, 'A');
    SetTranslation(w, "все"_w1251);
    w->agr[zq::kAgrNumber] = 1;
    changed = true;
    return true;
  }
  if (FrReadThereIs(i) || FrReadImpersonal(i)) {
    changed = true;
    return true;
  }
  if (w->cls != 'X' || w->agr[zq::kAgrPerson] != 0) return true;
  const bool plural = TextIs(w, "seront");
  if (!plural && !TextIs(w, "sera")) return true;
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrNumber] = plural ? 1 : 0;
  w->agr[zq::kAgrTense] = 2;
  return false;
}

// ne ... que, ne before a command, the adverbs of habit, ne pas before an
// infinitive, qui opening a question.
bool CFrRuParser::FrReadNegationAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  // "ne ... que" restricts: n'est active que pour: активен только для.
  if (InList(w, FrList::ne) && w->cls == 'K') {
    int j = i + 1;
    while (j < word_count && words[j] != nullptr && std::strchr("*,.;:!?", words[j]->cls) == nullptr &&
           !TextIs(words[j], "pas") && !TextIs(words[j], "plus") && !TextIs(words[j], "jamais") &&
           !TextIs(words[j], "rien") && !TextIs(words[j], "que") && !TextIs(words[j], "qu'"))
      ++j;
    if (j > i + 1 && j < word_count && InList(words[j], FrList::que)) {
      SetClass(w, kDeleted);
      SetTranslation(words[j], "только"_w1251);
      SetClass(words[j], 'D');
      SetEntry(words[j], 'D');
      changed = true;
      return true;
    }
  }
  // "Ne copiez pas": a prohibition, whose не goes on the command itself so
  // that it takes the imperfective (Не копируйте, not Не скопируйте).
  if (InList(w, FrList::ne) && next->cls == 'V' && sentence_mark != '?' &&
      (words[i - 1]->cls == '*' || words[i - 1]->cls == ',') && IsCommandForm(next) &&
      i + 2 < word_count && InList(words[i + 2], FrList::pas_jamais)) {
    FrPrependPreText(next, "не "_w1251);
    next->agr[zq::kAgrPerson] = 2;
    next->agr[zq::kAgrNumber] = 1;
    next->agr[zq::kAgrTense] = 0;
    next->agr[zq::kAgrFlags] |= zq::kFlImperative;
    SetClass(w, kDeleted);
    SetClass(words[i + 2], kDeleted);
    changed = true;
    i += 2;
    return true;
  }
  // An adverb of habit after a full verb goes before it, as Russian puts
  // it (Le programme vérifie souvent les mises à jour: Программа часто
  // проверяет обновления), and an infinitive after it names a repeated
  // act, the imperfective (doit toujours vérifier: должна всегда
  // проверять). toujours at the clause's end may be "still": it stays.
  if (IsHabitAdverb(next) && (next->cls == 'D' || TextIs(next, "toujours"))) {
    const bool finite = w->cls == 'V' && w->agr[zq::kAgrPerson] != 0 && !IsInfinitive(w);
    const bool closing = after == nullptr || std::strchr("*.,;:!?)", after->cls) != nullptr;
    // Before an infinitive the adverb stays with it (нужно иногда
    // перезапускать, должна всегда проверять).
    const bool act = IsInfinitive(after);
    if (act) Set(after, src::kNotPerfective);
    if (finite && !closing && !act && !TextIs(next, "toujours")) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
      changed = true;
      ++i;
      return true;
    }
    if (finite && !closing && (after->cls == 'T' || after->cls == 'N' || after->cls == 'A')) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
      changed = true;
      ++i;
      return true;
    }
  }
  // "Ne pas" before the infinitive of a label forbids the act, which takes
  // the imperfective as a prohibition does (Ne pas envoyer: Не отправлять,
  // not Не отправить).
  if (InList(w, FrList::ne) && TextIs(next, "pas") && IsInfinitive(after) &&
      (words[i - 1]->cls == '*' || words[i - 1]->cls == ',' || words[i - 1]->cls == '(')) {
    FrPrependPreText(after, "не "_w1251);
    after->agr[zq::kAgrFlags] |= zq::kFlImperative;
    Set(after, src::kNotPerfective);
    SetClass(w, kDeleted);
    SetClass(next, kDeleted);
    changed = true;
    i += 2;
    return true;
  }
  // A question that opens with "qui" before its verb asks who: the
  // relative pronoun который is only its reading inside a sentence.
  if (i == 1 && sentence_mark == '?' && TextIs(w, "qui") && std::strchr("VUXY", next->cls) != nullptr) {
    SetTranslation(w, "кто"_w1251);
    SetClass(w, 'R');
    SetEntry(w, 'R');
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrGender] = 1;
    changed = true;
    return true;
  }
  return false;
}

// ne ... pas encore and ne ... plus, an adverb before pas, jamais, déjà.
bool CFrRuParser::FrReadNegatedVerbAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  // "ne ... pas encore", looked up as ещё не, and "ne ... plus" (больше
  // не) carry the negation themselves: the "ne" before them goes (Файл
  // ещё не сохранён, Файл больше не доступен; not не не, не больше).
  if ((TextIs(w, "pas") && w->cls == 'D' && w->tran != nullptr && std::strncmp(w->tran, "ещё не"_w1251, 6) == 0) ||
      (TextIs(w, "plus") && w->cls == 'D' && next->cls != 'D' && next->cls != 'N' &&
       !(next->cls == 'A' && after != nullptr && InList(after, FrList::que)))) {
    int k = i - 1;
    while (k > 0 && words[k] != nullptr &&
           (std::strchr("XYVUM", words[k]->cls) != nullptr || InList(words[k], FrList::se)))
      --k;
    in_word* ne = words[k];
    if (k > 0 && k < i - 1 && InList(ne, FrList::ne) && ne->cls == 'K') {
      SetClass(ne, kDeleted);
      if (TextIs(w, "plus")) SetTranslation(w, "больше не"_w1251);
      // The adverb goes before the verb it follows: ещё не сохранён.
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(i), 1);
      // The words after the adverb are read next, wherever the move left
      // it (n'est plus pris en charge: the participle is read as well).
      for (int j = 1; j < word_count && j < kParserArraySize; ++j)
        if (words[j] == w) i = j;
      changed = true;
      return true;
    }
  }
  // An adverb between the negated verb and its "pas" goes before the
  // negation, where Russian says it (Vous ne voudrez sûrement pas
  // l'utiliser: Вы наверняка не захотите; ne peut probablement pas:
  // вероятно, не может), not after the verb.
  if (w->cls == 'D' && w->mark != 'w' && i >= 3 && TextIs(next, "pas") && words[i - 1] != nullptr &&
      std::strchr("VUXY", words[i - 1]->cls) != nullptr && words[i - 1]->agr[zq::kAgrPerson] != 0 &&
      InList(words[i - 2], FrList::ne)) {
    // "toujours pas" is still not: всё ещё не.
    if (TextIs(w, "toujours")) SetTranslation(w, "всё ещё"_w1251);
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i - 2), static_cast<short>(i), 1);
    changed = true;
    return true;
  }
  // "ne ... jamais": Russian puts никогда before the negated verb (Le
  // serveur ne répond jamais: Сервер никогда не отвечает; Vous ne devez
  // jamais supprimer: Вы никогда не должны удалять), not after it.
  if (TextIs(w, "jamais") && w->cls == 'D') {
    int k = i - 1;
    while (k > 0 && words[k] != nullptr &&
           (std::strchr("XYVUM", words[k]->cls) != nullptr || InList(words[k], FrList::se)))
      --k;
    const in_word* ne = words[k];
    if (k > 0 && k < i - 1 && InList(ne, FrList::ne) && ne->cls == 'K') {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k), static_cast<short>(i), 1);
      changed = true;
      return true;
    }
  }
  // "déjà" after its verb goes before it: Файл уже существует.
  if (TextIs(w, "déjà"_w1252) && words[i - 1] != nullptr && std::strchr("VXY", words[i - 1]->cls) != nullptr &&
      !IsInfinitive(words[i - 1])) {
    ExchangeWords(words, cls_string, static_cast<short>(i - 1), static_cast<short>(i));
    changed = true;
    return true;
  }
  return false;
}

// The third person of a few verbs of irregular present is spelt as a noun
// or a participle that the lexicon reads first (lit: кровать, produit:
// продукт, fait: сделанный), and the verb reading never reaches the word.
// After a subject, and before the object's determiner where the subject is
// a noun, it is the verb: Le programme lit le fichier: Программа читает
// файл; Il produit une erreur: Он создаёт ошибку. "Le produit" and "un
// fichier produit par" keep the noun and the participle.
bool CFrRuParser::FrReadIrregularPresent(int i) {
  struct Present {
    const char* form;
    const char* russian;
    unsigned governed;
    const char* link;  // a preposition the verb takes its object with
  };
  static const Present kForms[] = {
      {"lit", "читать;прочитать"_w1251, kCaseBitAccusative, nullptr},
      {"produit", "создавать;создать"_w1251, kCaseBitAccusative, nullptr},
      {"fait", "делать;сделать"_w1251, kCaseBitAccusative, nullptr},
      {"écrit"_w1252, "записывать;записать"_w1251, kCaseBitAccusative, nullptr},
      {"inclut", "включать;включить"_w1251, kCaseBitAccusative, nullptr},
      {"suit", "следовать"_w1251, kCaseBitDative, nullptr},
      {"conduit", "приводить;привести"_w1251, kCaseBitAccusative, "à"_w1252},
  };
  in_word* w = words[i];
  const Present* form = nullptr;
  for (const Present& f : kForms)
    if (TextIs(w, f.form)) form = &f;
  // A finite verb with its own translation is the lexicon's and stays.
  if (form == nullptr || i < 2 || (w->cls == 'V' && w->agr[zq::kAgrPerson] != 0 && TranOf(w)[0] != '\0'))
    return false;
  const in_word* before = words[i - 1];
  const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
  if (before == nullptr) return false;
  static constexpr const char* kPronouns[] = {"il", "elle", "on", "cela", "ceci", "ça"_w1252, "qui"};
  bool pronoun = false;
  for (const char* p : kPronouns) pronoun = pronoun || TextIs(before, p);
  if (!pronoun) {
    // A noun that opens its clause, with its determiner and adjectives.
    if (before->cls != 'N' && static_cast<unsigned char>(before->cls) != kCapital) return false;
    int k = i - 2;
    while (k > 0 && words[k] != nullptr && (words[k]->cls == 'T' || words[k]->cls == 'A')) --k;
    if (k > 0 && (words[k] == nullptr || std::strchr(",C", words[k]->cls) == nullptr)) return false;
    // Its object's determiner: a bare word after the noun may be a
    // participle's complement (un fichier produit automatiquement).
    static constexpr const char* kDeterminers[] = {"ce",  "cet", "cette", "ces",  "votre", "vos",   "son",
                                                   "sa",  "ses", "leur",  "leurs", "tous", "toutes", "plusieurs"};
    bool determiner = next != nullptr && (next->cls == 'T' || next->cls == 'H' ||
                                          (form->link != nullptr && TextIs(next, form->link)));
    for (const char* d : kDeterminers) determiner = determiner || TextIs(next, d);
    if (!determiner) return false;
  }
  SetTranslation(w, form->russian);
  SetClass(w, 'V');
  SetEntry(w, 'V');
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrCase] = static_cast<unsigned char>(form->governed);
  w->state = zq::kStateFixed;  // found now, though the lookup missed it
  return true;
}

// "requis" says that something is needed, which Russian says with
// требуется before it: Authentification requise: Требуется аутентификация
// (not Нуждавшаяся аутентификация); Une valeur est requise: Требуется
// значение. Before its noun or inside a phrase it stays the adjective.
bool CFrRuParser::FrReadRequired(int i) {
  in_word* w = words[i];
  if (!InList(w, FrList::requis)) return false;
  const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
  if (after == nullptr || std::strchr("*.:;!)", after->cls) == nullptr) return false;
  int k = i - 1;
  in_word* copula = nullptr;
  if (InList(words[k], FrList::est_sont)) copula = words[k--];
  // Adjectives after the noun belong to its phrase.
  while (k > 1 && words[k] != nullptr && words[k]->cls == 'A') --k;
  in_word* noun = k >= 1 && words[k] != nullptr && words[k]->cls == 'N' ? words[k] : nullptr;
  // The noun's phrase: its determiner and adjectives before it. A longer
  // subject keeps its place, and требуется follows it.
  int start = k;
  while (start > 1 && words[start - 1] != nullptr && std::strchr("TA", words[start - 1]->cls) != nullptr) --start;
  const bool front = noun != nullptr && start == 1;
  if (!front && copula == nullptr) return false;
  const bool plural = (noun != nullptr && noun->agr[zq::kAgrNumber] == 1) || TextIs(w, "requises") ||
                      TextIs(copula, "sont");
  SetTranslation(w, "требоваться"_w1251);
  SetClass(w, 'V');
  SetEntry(w, 'V');
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrNumber] = plural ? 1 : 0;
  w->mark = 'w';
  if (copula != nullptr) SetClass(copula, kDeleted);
  if (front) {
    // The first word's capital was the text's, not its own: a phrase the
    // lexicon joined (Mot de passe) would keep it inside the sentence.
    in_word* first = words[start];
    const auto c = static_cast<unsigned char>(first->text[0]);
    if (isansiupper(c) && first->text[1] != '\0' && !isansiupper(static_cast<unsigned char>(first->text[1])))
      first->text[0] = static_cast<char>(toansilower(c));
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(start), static_cast<short>(i), 1);
  }
  return true;
}

// The polite command's ending -ez.
bool CFrRuParser::IsCommandForm(const in_word* verb) {
  const std::size_t n = TextLength(verb);
  return n >= 4 && verb->text[n - 2] == 'e' && verb->text[n - 1] == 'z';
}

// A pronominal verb whose Russian is a verb of its own, not the -ся form of
// the plain verb's (se produire: произойти, not создаться); true when the
// verb took that sense.
bool CFrRuParser::ReadPronominalSense(in_word* verb, bool present) {
  std::string_view text(verb->text, TextLength(verb));
  if (!text.starts_with("produi")) return false;
  SetTranslation(verb, present ? "происходить"_w1251 : "произойти"_w1251);
  return true;
}

bool CFrRuParser::FrReadPressed(int i) {
  in_word* w = words[i];
  if (w == nullptr || !MayMatchFirst(static_cast<unsigned char>(w->text[0]), 'p') ||
      std::strchr("VEAe", w->cls) == nullptr)
    return false;
  const std::string_view text(w->text, TextLength(w));
  if (!text.starts_with("press") && !text.starts_with("Press")) return false;
  const std::string_view ending = text.substr(5);
  const bool participle = ending == "é"_w1252 || ending == "ée"_w1252 || ending == "és"_w1252 || ending == "ées"_w1252;
  if (!participle && ending != "er" && ending != "ez" && ending != "e" && ending != "ent") return false;
  if (w->tran != nullptr && std::strncmp(w->tran, "нажим"_w1251, 5) == 0) return false;
  // The key is the subject before it or the object after it.
  bool key = false;
  for (int k = std::max(1, i - 4); k < word_count && k <= i + 3 && !key; ++k) {
    const in_word* x = words[k];
    if (k == i || x == nullptr) continue;
    key = InList(x, FrList::key_word);
  }
  if (!key) return false;
  SetTranslation(w, "нажимать;нажать"_w1251);
  if (participle && w->cls == 'A') {
    SetClass(w, 'E');
    SetEntry(w, 'E');
  }
  return true;
}

// "prendre en charge" and "supporter" said of programs and formats are
// поддерживать; their passive with être is the present in -ся, as Russian
// messages say it (Формат не поддерживается, not не берётся в шарже or не
// поддержан). True when it read the phrase at i.
bool CFrRuParser::FrReadSupported(int i) {
  in_word* w = words[i];
  std::string_view text(w->text, TextLength(w));
  const bool prendre = w->tran != nullptr && (std::strncmp(w->tran, "брать"_w1251, 5) == 0 ||
                                              std::strncmp(w->tran, "взять"_w1251, 5) == 0);
  // The negation's pas or jamais may stand inside the phrase (Ce format ne
  // prend pas en charge la transparence: не поддерживает прозрачность).
  const int gap = prendre && i + 1 < word_count && InList(words[i + 1], FrList::pas_jamais) ? 1 : 0;
  const bool phrase = prendre && i + 2 + gap < word_count && TextIs(words[i + 1 + gap], "en") &&
                      TextIs(words[i + 2 + gap], "charge");
  const bool supported = text.starts_with("support") && (w->cls == 'V' || w->cls == 'E' || w->cls == 'A');
  // The lexicon may have looked the participle's phrase up whole, as the
  // noun поддержка (Fréquences prises en charge).
  const bool learnt = w->mark == 'w' && (text == "pris" || text == "prise" || text == "prises") &&
                      w->tran != nullptr && std::strncmp(w->tran, "поддержк"_w1251, 8) == 0;
  // After a determiner or a preposition the phrase is the noun (La prise
  // en charge de ce format: Поддержка этого формата).
  const in_word* before = words[i - 1];
  if (learnt && before != nullptr && (before->cls == 'T' || before->cls == 'P' || before->cls == 'A')) return false;
  if (learnt && (w->cls == 'N' || w->cls == 'V' || w->cls == 'E')) {
    SetClass(w, 'E');
    // A participle now, declined with its noun: the noun entry's grammar
    // would hold it in the singular.
    w->mark = 0;
    std::memset(&w->src_gram, 0, sizeof w->src_gram);
    std::memset(&w->gram, 0, sizeof w->gram);
  }
  if (!phrase && !supported && !learnt) return false;
  SetTranslation(w, "поддерживать"_w1251);
  if (phrase) {
    SetClass(words[i + 1 + gap], kDeleted);
    SetClass(words[i + 2 + gap], kDeleted);
  }
  // The participle after a form of être, "ne", "pas" and adverbs between.
  if (text.starts_with("support")) {
    text.remove_prefix(7);
    if (text != "é"_w1252 && text != "ée"_w1252 && text != "és"_w1252 && text != "ées"_w1252) return true;
  } else if (text != "pris" && text != "prise" && text != "prises") {
    return true;
  }
  int k = i - 1;
  while (k > 0 && words[k] != nullptr && (words[k]->cls == 'K' || words[k]->cls == 'D')) --k;
  in_word* copula = words[k];
  // The copula a message's participle put before itself has no text.
  const bool inserted = copula != nullptr && copula->cls == 'X' && copula->text[0] == '\0';
  const bool plural = TextIs(copula, "sont") || (inserted && copula->agr[zq::kAgrNumber] == 1);
  if (k < 1 || copula == nullptr || !(plural || inserted || TextIs(copula, "est"))) {
    // Without être the participle names a kind: поддерживаемый.
    if (w->cls == 'V' || w->cls == 'E') {
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrNumber] = text.ends_with('s') ? 1 : 0;
      SetClass(w, 'A');
      SetEntry(w, 'A');
      SetTranslation(w, "поддерживаемый"_w1251);
    }
    return true;
  }
  SetClass(copula, kDeleted);
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrNumber] = plural ? 1 : 0;
  w->agr[zq::kAgrCase] = kCaseBitAccusative;
  w->agr[zq::kAgrFlags] = zq::kFlReflexive;
  SetClass(w, 'V');
  SetEntry(w, 'V');
  return true;
}

// "Échec de" and the noun of an act opens a message that the act failed,
// which Russian says with не удалось and the act's verb, its object in the
// accusative: Échec de l'ouverture du fichier: Не удалось открыть файл (not
// Ошибка открытия файла). The act needs its object for that. True when it
// rewrote the words from i on.
bool CFrRuParser::FrReadSucceededAct(int i) {
  in_word* w = words[i];
  int k = i - 1;
  const bool pas = k > 1 && TextIs(words[k], "pas");
  if (pas) --k;
  in_word* aux = words[k];
  in_word* ne = nullptr;
  int s = k;
  // The analysis may have taken the auxiliary and the negation into the
  // participle already (n'avez pas réussi: réussi with не before it).
  const bool merged = w->cls == 'V' && w->agr[zq::kAgrTense] == 1 && aux != nullptr && aux->cls == 'R';
  const bool negated = merged ? std::strcmp(w->prefix_tran, "не "_w1251) == 0 : pas;
  if (merged) {
    aux = nullptr;
  } else {
    if (aux == nullptr || aux->cls != 'Y' || k < 2) return false;
    s = k - 1;
    ne = InList(words[s], FrList::ne) ? words[s] : nullptr;
    if ((ne != nullptr) != pas) return false;
    if (ne != nullptr) --s;
  }
  in_word* doer = words[s];
  const in_word* opener = words[s - 1];
  if (doer == nullptr || opener == nullptr || std::strchr("*C,:(", opener->cls) == nullptr) return false;
  static constexpr struct {
    const char* pronoun;
    const char* dative;
  } kDatives[] = {{"vous", "вам"_w1251}, {"il", "ему"_w1251},   {"elle", "ей"_w1251}, {"ils", "им"_w1251},
                  {"elles", "им"_w1251}, {"nous", "нам"_w1251}, {"je", "мне"_w1251}, {"j'", "мне"_w1251}};
  const char* dative = nullptr;
  for (const auto& d : kDatives)
    if (TextIs(doer, d.pronoun)) dative = d.dative;
  if (dative == nullptr) return false;
  // The doer's own pronoun before the act makes it pronominal (à vous
  // connecter: подключиться).
  in_word* act = words[i + 2];
  in_word* self = nullptr;
  if (!IsInfinitive(act)) {
    self = act;
    act = words[i + 3];
    const bool same = InList(self, FrList::se) ||
                      (TextIs(self, "vous") && TextIs(doer, "vous")) || (TextIs(self, "nous") && TextIs(doer, "nous")) ||
                      (InList(self, FrList::me) && InList(doer, FrList::je));
    if (!same) return false;
  }
  // Written in its dative, not generated as a subject.
  SetTranslation(doer, dative);
  SetClass(doer, 'D');
  SetEntry(doer, 'D');
  if (aux != nullptr) SetClass(aux, kDeleted);
  if (ne != nullptr) SetClass(ne, kDeleted);
  if (pas) SetClass(words[i - 1], kDeleted);
  w->prefix_tran[0] = '\0';
  SetTranslation(w, negated ? "не удалось"_w1251 : "удалось"_w1251);
  SetClass(w, 'D');
  SetEntry(w, 'D');
  SetClass(words[i + 1], kDeleted);
  if (self != nullptr) {
    SetClass(self, kDeleted);
    if (!ReadPronominalSense(act, false)) act->agr[zq::kAgrFlags] |= zq::kFlReflexive;
  }
  MarkOneAct(act);
  return true;
}

bool CFrRuParser::FrReadFailedAct(int i) {
  in_word* w = words[i];
  if (!InList(w, FrList::echec) || i + 2 >= word_count) return false;
  int k = i + 1;
  if (!InList(words[k], FrList::de_du)) return false;
  const bool fused = TextIs(words[k], "du");
  ++k;
  if (!fused && k < word_count && words[k] != nullptr && words[k]->cls == 'T') ++k;
  in_word* act = k < word_count ? words[k] : nullptr;
  if (act == nullptr || act->cls != 'N') return false;
  static constexpr struct {
    const char* noun;
    const char* verb;
  } kActs[] = {
      {"ouverture", "открыть"_w1251},         {"création"_w1252, "создать"_w1251},
      {"chargement", "загрузить"_w1251},      {"enregistrement", "сохранить"_w1251},
      {"suppression", "удалить"_w1251},       {"lecture", "прочитать"_w1251},
      {"écriture"_w1252, "записать"_w1251},   {"envoi", "отправить"_w1251},
      {"copie", "скопировать"_w1251},         {"exportation", "экспортировать"_w1251},
      {"importation", "импортировать"_w1251}, {"installation", "установить"_w1251},
      {"analyse", "проанализировать"_w1251},  {"initialisation", "инициализировать"_w1251},
      {"lancement", "запустить"_w1251},       {"démarrage"_w1252, "запустить"_w1251},
      {"conversion", "преобразовать"_w1251},  {"sauvegarde", "сохранить"_w1251},
      {"téléchargement"_w1252, "загрузить"_w1251}, {"déplacement"_w1252, "переместить"_w1251},
      {"fermeture", "закрыть"_w1251},
      {"modification", "изменить"_w1251},     {"ajout", "добавить"_w1251},
      {"activation", "включить"_w1251},       {"désactivation"_w1252, "отключить"_w1251},
      {"allocation", "выделить"_w1251},       {"résolution"_w1252, "разрешить"_w1251},
  };
  const char* verb = nullptr;
  for (const auto& a : kActs)
    if (TextIs(act, a.noun)) verb = a.verb;
  // Without an object the act stays a noun (Échec de l'envoi: Ошибка
  // отправки).
  const int de = k + 1;
  const bool object =
      de + 1 < word_count && words[de] != nullptr &&
      InList(words[de], FrList::de_any);
  if (verb == nullptr || !object) return false;
  SetTranslation(w, "не удалось"_w1251);
  SetClass(w, 'D');
  SetEntry(w, 'D');
  for (int j = i + 1; j < k; ++j) SetClass(words[j], kDeleted);
  SetTranslation(act, verb);
  SetClass(act, 'V');
  SetEntry(act, 'V');
  std::memset(act->agr, 0, sizeof act->agr);
  act->agr[zq::kAgrCase] = kCaseBitAccusative;
  MarkOneAct(act);
  // The act's object ("du fichier", "de la page", "des données") loses its
  // de and takes the verb's accusative.
  SetClass(words[de], kDeleted);
  return true;
}

// Verbs with what stands beside them that Russian says otherwise: object
// pronouns (Déplacez-le: Переместите его), the impersonal il and il y a,
// the compound past of être, pouvoir and réussir à (не смог, удалось), a
// participle after ayant or en cours de, and the N à faire of what is to be
// done.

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

// réussi à, pu, en cours d'exécution.
bool CFrRuParser::FrReadAbilityAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  // "avoir réussi à" and an act: Russian says the act succeeded for its
  // doer, удалось with the doer in the dative (Vous avez réussi à
  // installer le programme: Вам удалось установить программу; Il n'a pas
  // réussi à copier: Ему не удалось скопировать).
  if (w->text[0] == 'r' && TextIs(w, "réussi"_w1252) && TextIs(next, "à"_w1252) &&
      (IsInfinitive(after) || (i + 3 < word_count && IsInfinitive(words[i + 3]))) && FrReadSucceededAct(i)) {
    changed = true;
    return true;
  }
  // "n'a pas pu" + infinitive: the past of pouvoir (не смог открыть), which
  // the lexicon would read as the participle of paître.
  if (TextIs(w, "pu") && (IsInfinitive(next) || TextIs(next, "être"_w1252))) {
    int k = i - 1;
    while (k > 0 && words[k] != nullptr && words[k]->cls == 'K') --k;
    in_word* aux = words[k];
    const bool plural = InList(aux, FrList::avoir_plural);
    const bool auxiliary = aux != nullptr && k > 0 && (plural || InList(aux, FrList::avoir_singular));
    // "N n'a pas pu être" and a participle: the act on N failed, which
    // Russian says as the subjectless failure with N its object (Le
    // fichier n'a pas pu être sauvegardé: Не удалось сохранить файл, not
    // Файл не смог быть сохранён).
    in_word* participle = TextIs(next, "être"_w1252) ? after : nullptr;
    // An irregular participle the lexicon holds as its adjective in -тый
    // (ouvert: открытый) names the verb in -ть (открыть).
    char verbOfAdjective[kTranBufSize] = {};
    if (participle != nullptr && participle->entry_cls == 'A' && participle->tran != nullptr) {
      std::string_view t = TranOf(participle);
      t = t.substr(0, t.find_first_of(";/ "));
      if (t.size() > 4 && t.size() + 1 < sizeof verbOfAdjective && t.ends_with("тый"_v1251) &&
          t.find("ё"_v1251) == std::string_view::npos &&
          std::string_view("аеиоуыяю"_v1251).find(t[t.size() - 4]) != std::string_view::npos) {
        std::memcpy(verbOfAdjective, t.data(), t.size() - 3);
        std::memcpy(verbOfAdjective + t.size() - 3, "ть"_w1251, 2);
        verbOfAdjective[t.size() - 1] = '\0';
      }
    }
    if (auxiliary && participle != nullptr && (participle->entry_cls == 'E' || verbOfAdjective[0] != '\0') &&
        participle->tran != nullptr) {
      if (verbOfAdjective[0] != '\0') SetTranslation(participle, verbOfAdjective);
      const int ne = k > 1 && InList(words[k - 1], FrList::ne) ? k - 1 : k;
      const int last = ne - 1;
      // The subject opens the sentence or follows a conjunction or a
      // comma (Si le fichier n'a pas pu être ouvert: Если не удалось
      // открыть файл).
      int first = last;
      while (first > 1 && words[first - 1] != nullptr &&
             (std::strchr("TNA#", words[first - 1]->cls) != nullptr || IsPrepositionDe(words[first - 1])))
        --first;
      const in_word* opener = first > 1 ? words[first - 1] : nullptr;
      bool named = false, plain = last >= 1 && (opener == nullptr || (opener->cls != '\0' && std::strchr("C,:", opener->cls) != nullptr));
      for (int b = first; b <= last && plain; ++b) {
        const in_word* x = words[b];
        plain = x != nullptr && (std::strchr("TNA#", x->cls) != nullptr || IsPrepositionDe(x));
        named = named || (x != nullptr && (x->cls == 'N' || x->cls == '#'));
      }
      // A subject pronoun stays before, as the object: Его не удалось удалить.
      const in_word* pronounOpener = last > 1 ? words[last - 1] : nullptr;
      in_word* pronoun = (last == 1 || (pronounOpener->cls != '\0' && std::strchr("C,:", pronounOpener->cls) != nullptr)) &&
                                 InList(words[last], FrList::subject_pronoun_third)
                             ? words[last]
                             : nullptr;
      if ((plain && named) || pronoun != nullptr) {
        for (int b = ne; b < i; ++b) SetClass(words[b], kDeleted);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        SetTranslation(w, "не удалось"_w1251);
        SetClass(next, kDeleted);
        SetClass(participle, 'V');
        SetEntry(participle, 'V');
        // The verb keeps the case it governs: its object is N.
        const unsigned char governed = participle->agr[zq::kAgrCase];
        std::memset(participle->agr, 0, sizeof participle->agr);
        participle->agr[zq::kAgrCase] = governed != 0 ? governed : kCaseBitAccusative;
        MarkOneAct(participle);
        if (pronoun != nullptr) {
          // Written in its accusative, not generated as a subject.
          const bool plural = InList(pronoun, FrList::subject_pronoun_plural);
          SetTranslation(pronoun, plural ? "их"_w1251 : TextIs(pronoun, "il") ? "его"_w1251 : "её"_w1251);
          SetClass(pronoun, 'D');
          SetEntry(pronoun, 'D');
        } else {
          word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 3), static_cast<short>(first),
                                     static_cast<short>(last - first + 1));
        }
        for (int j = 1; j < word_count; ++j)
          if (words[j] == participle) i = j;
        changed = true;
        return true;
      }
    }
    if (auxiliary) {
      // The act that could not be done is one act: не смог прочитать.
      if (IsInfinitive(next)) MarkOneAct(next);
      // Without a subject the message says the act failed: n'a pas pu
      // récupérer le fichier: не удалось получить файл.
      bool subjectless = IsInfinitive(next);
      for (int b = 1; b < k && subjectless; ++b) subjectless = words[b] != nullptr && words[b]->cls == 'K';
      if (subjectless) {
        for (int b = 1; b < i; ++b) SetClass(words[b], kDeleted);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        SetTranslation(w, "не удалось"_w1251);
        changed = true;
        return true;
      }
      SetClass(aux, kDeleted);
      SetClass(w, 'U');
      SetEntry(w, 'V');
      SetTranslation(w, "смочь"_w1251);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = plural ? 1 : 0;
      w->agr[zq::kAgrTense] = 1;
      w->agr[zq::kAgrAspect] = 1;
      changed = true;
      return true;
    }
  }
  // "en cours d'exécution": of a program, запущенный (Fcitx n'est pas en
  // cours d'exécution: Fcitx не запущен; le noyau en cours d'exécution:
  // запущенное ядро).
  if (TextIs(w, "en") && TextIs(next, "cours") && InList(after, FrList::de) &&
      i + 3 < word_count && TextIs(words[i + 3], "exécution"_w1252)) {
    SetTranslation(w, "запущенный"_w1251);
    SetClass(w, 'A');
    SetEntry(w, 'A');
    std::memset(w->agr, 0, sizeof w->agr);
    SetClass(next, kDeleted);
    SetClass(after, kDeleted);
    SetClass(words[i + 3], kDeleted);
    changed = true;
    i += 3;
    return true;
  }
  return false;
}

// soit, s'est arrêté, est survenue, Il est nécessaire de.
bool CFrRuParser::FrReadCompoundPastAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  in_word*& verbFirst = at.verbFirst;
  // "soit" after the subject of a que clause (or of bien que, pour que) is
  // être's subjunctive, the copula of a statement in Russian (Il semble
  // que le fichier soit supprimé: Похоже, что файл удалён), not пусть or
  // либо.
  if (InList(w, FrList::soit) && w->cls != 'X' &&
      (words[i - 1]->cls == 'N' || words[i - 1]->cls == 'R') &&
      (next->cls == 'A' || next->cls == 'E' || next->cls == 'V')) {
    int k = i - 1;
    while (k > 1 && std::strchr("NRTA", words[k]->cls) != nullptr && !TextIs(words[k], "que")) --k;
    if (InList(words[k], FrList::que) || words[k]->cls == 'C' || words[k]->cls == '&') {
      SetClass(w, 'X');
      SetEntry(w, 'X');
      SetTranslation(w, "");
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = TextIs(w, "soient") ? 1 : 0;
      changed = true;
    }
  }
  // "s'est arrêté": the past of a reflexive verb (остановился), whose
  // auxiliary and participle are one Russian past form. An adverb may
  // stand between them (s'est correctement terminée: правильно
  // завершилась) and stays before the verb.
  in_word* done = after;
  if (done != nullptr && (done->cls == 'D' || InList(done, FrList::mal_bien)) && i + 3 < word_count &&
      i + 3 < kParserArraySize && InList(w, FrList::se))
    done = words[i + 3];
  if (InList(w, FrList::se) && next->cls == 'X' && InList(next, FrList::est_sont) &&
      done != nullptr && (done->cls == 'V' || done->cls == 'E') && done->tran != nullptr &&
      done->agr[zq::kAgrTense] == 1) {
    if (done != after) {
      // bien and mal read as adjectives by lookup: their adverbs.
      if (TextIs(after, "bien")) SetTranslation(after, "успешно"_w1251);
      if (TextIs(after, "mal")) SetTranslation(after, "неправильно"_w1251);
      SetClass(after, 'D');
      SetEntry(after, 'D');
      std::memset(after->agr, 0, sizeof after->agr);
    }
    after = done;
    const bool plural = TextIs(next, "sont");
    SetClass(w, kDeleted);
    SetClass(next, kDeleted);
    std::memset(after->agr, 0, sizeof after->agr);
    after->agr[zq::kAgrTense] = 1;
    after->agr[zq::kAgrPerson] = 3;
    after->agr[zq::kAgrNumber] = plural ? 1 : 0;
    after->agr[zq::kAgrAspect] = 1;
    after->agr[zq::kAgrCase] = kCaseBitAccusative;
    after->agr[zq::kAgrFlags] = zq::kFlActDone;
    if (!ReadPronominalSense(after, false)) after->agr[zq::kAgrFlags] |= zq::kFlReflexive;
    SetClass(after, 'V');
    SetEntry(after, 'V');
    if (OpensWithIndefiniteSubject(i)) verbFirst = after;
    changed = true;
    ++i;
    return true;
  }
  // "est survenue": the verbs of coming and becoming make their past with
  // être, which is then no passive (Произошла ошибка, not Ошибка
  // возникнувшая).
  if (w->cls == 'X' && InList(w, FrList::est_sont) && (next->cls == 'V' || next->cls == 'E' || next->cls == 'A') &&
      next->tran != nullptr && IsEtreParticiple(next)) {
    const bool plural = TextIs(w, "sont");
    SetClass(w, kDeleted);
    std::memset(next->agr, 0, sizeof next->agr);
    next->agr[zq::kAgrTense] = 1;
    next->agr[zq::kAgrPerson] = 3;
    next->agr[zq::kAgrNumber] = plural ? 1 : 0;
    next->agr[zq::kAgrAspect] = 1;
    next->agr[zq::kAgrFlags] = zq::kFlActDone;
    SetClass(next, 'V');
    SetEntry(next, 'V');
    if (OpensWithIndefiniteSubject(i)) verbFirst = next;
    changed = true;
    ++i;
    return true;
  }
  // "Il est nécessaire de" + verb says what must be done, with no one
  // doing it: Необходимо перезапустить, not Он необходимый. Negated, the
  // adverb says it whole (Il n'est pas nécessaire de redémarrer: Не нужно
  // перезапускать; Il n'est pas possible de: Невозможно).
  const bool negatedCopula = TextIs(w, "il") && next != nullptr && next->cls == 'K' && i + 3 < word_count &&
                             TextIs(words[i + 2], "est") && words[i + 3] != nullptr && TextIs(words[i + 3], "pas");
  if (TextIs(w, "il") && (negatedCopula || (next->cls == 'X' && TextIs(next, "est"))) && i + 3 < word_count &&
      i + 6 < kParserArraySize) {
    int a = negatedCopula ? i + 4 : i + 2;
    // Adverbs between the copula and the adjective stay before it (Il
    // est pourtant souvent nécessaire de: всё-таки часто необходимо).
    while (!negatedCopula && a + 3 < word_count && a + 3 < kParserArraySize && words[a] != nullptr &&
           words[a]->cls == 'D' && words[a]->mark != 'w')
      ++a;
    in_word* copula = negatedCopula ? words[i + 2] : next;
    in_word* adj = a < word_count ? words[a] : nullptr;
    in_word* de = a + 1 < word_count ? words[a + 1] : nullptr;
    const bool phrase = !negatedCopula && adj != nullptr && adj->cls == 'D' && adj->mark == 'w' && IsInfinitive(de);
    if (phrase && TextIs(adj, "impossible")) MarkOneAct(de);
    static constexpr const char* kImpersonal[] = {"nécessaire"_w1252, "possible", "impossible", "important",
                                                  "utile", "inutile", "difficile", "facile", "obligatoire",
                                                  "préférable"_w1252, "recommandé"_w1252, "conseillé"_w1252};
    bool known = false;
    for (const char* k : kImpersonal) known = known || TextIs(adj, k);
    in_word* verb = a + 2 < word_count ? words[a + 2] : nullptr;
    if (InList(verb, FrList::se) && a + 3 < word_count) verb = words[a + 3];
    // Negated, the adverb takes its "не" in its own text.
    static constexpr struct {
      const char* french;
      const char* russian;
    } kNegated[] = {{"possible", "невозможно"_w1251},      {"nécessaire"_w1252, "не нужно"_w1251},
                    {"utile", "не нужно"_w1251},           {"obligatoire", "не обязательно"_w1251},
                    {"important", "не важно"_w1251},        {"recommandé"_w1252, "не рекомендуется"_w1251},
                    {"conseillé"_w1252, "не рекомендуется"_w1251}, {"difficile", "не сложно"_w1251}};
    const char* negatedText = nullptr;
    for (const auto& n : kNegated)
      if (TextIs(adj, n.french)) negatedText = n.russian;
    const bool adjective = known && adj != nullptr && (adj->cls == 'A' || adj->cls == 'E' || adj->cls == 'V') &&
                           InList(de, FrList::de) && IsInfinitive(verb) &&
                           (!negatedCopula || negatedText != nullptr);
    if (phrase || adjective) {
      SetClass(w, kDeleted);
      SetClass(copula, kDeleted);
      if (negatedCopula) SetClass(words[i + 3], kDeleted);
      if (adjective) {
        SetClass(adj, 'D');
        SetClass(de, kDeleted);
        if (negatedCopula) {
          SetEntry(adj, 'D');
          SetTranslation(adj, negatedText);
          SetClass(next, kDeleted);
        } else if (TextIs(adj, "possible")) {
          SetEntry(adj, 'D');
          SetTranslation(adj, "можно"_w1251);
        } else if (InList(adj, FrList::advised)) {
          SetEntry(adj, 'D');
          SetTranslation(adj, "рекомендуется"_w1251);
        } else {
          adj->mark = 'a';
        }
        if (TextIs(adj, "impossible") || (negatedCopula && TextIs(adj, "possible"))) MarkOneAct(verb);
      }
      changed = true;
      i = a;
      return true;
    }
  }
  return false;
}

// Impossible de, prepositions of several words, a verb of change without its
// object, vouloir's future, se produit, vous between a modal and its
// infinitive, devoir and falloir as должен.
bool CFrRuParser::FrReadModalsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  in_word*& verbFirst = at.verbFirst;
  // A message that opens with "Impossible de" and a verb reports an act
  // that failed, as Russian messages say it: Не удалось найти файл. So
  // does one after a label and its colon (Erreur : impossible de lire le
  // fichier: Ошибка: не удалось прочитать файл).
  const bool reflexiveNext = InList(next, FrList::se) && IsInfinitive(after);
  const bool opens = i == 1 || (words[i - 1] != nullptr && (words[i - 1]->cls == ':' || words[i - 1]->cls == ';'));
  if (opens && TextIs(w, "impossible") && w->cls == 'D' && w->mark == 'w' && (IsInfinitive(next) || reflexiveNext)) {
    SetTranslation(w, "не удалось"_w1251);
    MarkOneAct(reflexiveNext ? after : next);
    changed = true;
    return true;
  }
  // Prepositions of several words that the dictionaries file as nouns
  // (grâce à: благодаря) govern their case as prepositions do.
  if (w->cls == 'N' && w->mark == 'w' && w->tran != nullptr) {
    static constexpr struct {
      const char* russian;
      unsigned char cases;
    } kPrepositions[] = {{"благодаря"_w1251, zq::kCaseBitDative},
                         {"посредством"_w1251, zq::kCaseBitGenitive},
                         {"вокруг"_w1251, zq::kCaseBitGenitive}};
    const std::string_view tran(w->tran, std::strcspn(w->tran, ";"));
    for (const auto& p : kPrepositions)
      if (tran == p.russian) {
        SetClass(w, 'P');
        SetEntry(w, 'P');
        SetTranslation(w, p.russian);
        w->agr[zq::kAgrCase] = p.cases;
        changed = true;
      }
    if (w->cls == 'P') return true;
  }
  // A verb of change without an object says what happens to its subject:
  // La taille change: Размер меняется, not изменяет.
  if (w->cls == 'V' && w->agr[zq::kAgrPerson] == 3 && words[i - 1] != nullptr && words[i - 1]->cls == 'N' &&
      (std::strchr("*,.;:!?)", next->cls) != nullptr || next->cls == 'D' ||
       (next->cls == 'P' && !IsInfinitive(after)))) {
    static constexpr struct {
      const char* french;
      const char* russian;
    } kChanges[] = {{"change", "менять"_w1251},       {"changent", "менять"_w1251},
                    {"varie", "менять"_w1251},        {"varient", "менять"_w1251},
                    {"augmente", "увеличивать"_w1251}, {"augmentent", "увеличивать"_w1251},
                    {"diminue", "уменьшать"_w1251},   {"diminuent", "уменьшать"_w1251}};
    for (const auto& c : kChanges)
      if (TextIs(w, c.french)) {
        SetTranslation(w, c.russian);
        w->agr[zq::kAgrFlags] |= zq::kFlReflexive;
        changed = true;
      }
  }
  // vouloir's future: Russian says it with the perfective захотеть (Vous
  // ne voudrez pas utiliser: Вы не захотите использовать); the modal's
  // хотеть has no form for it and came out as the infinitive.
  if (w->cls == 'U' && w->agr[zq::kAgrTense] == 2 && w->tran != nullptr &&
      std::strncmp(w->tran, "хотеть"_w1251, 6) == 0) {
    SetTranslation(w, "захотеть"_w1251);
    SetClass(w, 'V');
    SetEntry(w, 'V');
    w->agr[zq::kAgrAspect] = 1;
    changed = true;
  }
  if (FrReadMakeAdjective(i)) {
    changed = true;
    return true;
  }
  if (FrReadActiveAdjective(i)) {
    changed = true;
    return true;
  }
  if (FrReadObjectClitic(i) || FrReadThirdPersonClitic(i)) {
    changed = true;
    ++i;
    return true;
  }
  // se produit, which lookup leaves as the noun or participle produit:
  // the verb of happening (Une erreur se produit: Происходит ошибка).
  if (InList(w, FrList::se) && next->cls != 'V' &&
      InList(next, FrList::produit)) {
    const bool plural = TextIs(next, "produisent");
    SetClass(next, 'V');
    SetEntry(next, 'V');
    std::memset(next->agr, 0, sizeof next->agr);
    next->agr[zq::kAgrPerson] = 3;
    next->agr[zq::kAgrNumber] = plural ? 1 : 0;
    if (OpensWithIndefiniteSubject(i)) verbFirst = next;
  }
  // vous between a modal of vous and its infinitive is the reflexive
  // (Vous devez vous authentifier: Вы должны аутентифицироваться).
  // The subject vous stands before the modal: Voulez vous continuer
  // without its hyphen is the question's inverted subject.
  bool vousSubject = false;
  if (TextIs(w, "vous") && IsInfinitive(next))
    for (int k = 1; k + 1 < i && !vousSubject; ++k)
      vousSubject = TextIs(words[k], "vous") || TextIs(words[k], "Vous");
  if (vousSubject && words[i - 1] != nullptr &&
      (words[i - 1]->cls == 'V' || words[i - 1]->cls == 'U') && words[i - 1]->agr[zq::kAgrPerson] == 2 &&
      IsCommandForm(words[i - 1])) {
    next->agr[zq::kAgrFlags] |= zq::kFlReflexive;
    SetClass(w, kDeleted);
    changed = true;
    return true;
  }
  if (InList(w, FrList::se) && next->cls == 'V') {
    if (!ReadPronominalSense(next, true)) next->agr[zq::kAgrFlags] |= zq::kFlReflexive;
    SetClass(w, kDeleted);
    changed = true;
  } else if (InList(w, FrList::a_de) && w->cls == 'P' &&
             (IsInfinitive(next) || (InList(next, FrList::se) && IsInfinitive(after))) &&
             words[i - 1] != nullptr &&
             (words[i - 1]->cls == 'V' ||
              // a participle's infinitive as well (encouragés à acheter:
              // предлагается приобрести, not к купить)
              ((words[i - 1]->cls == 'E' || words[i - 1]->cls == 'A') && words[i - 1]->entry_cls == 'E' &&
               TextIs(w, "à"_w1252)))) {
    SetClass(w, kDeleted);
    changed = true;
  } else if (TextIs(w, "afin") && InList(next, FrList::de) && IsInfinitive(after)) {
    // "afin de" is the purpose as "pour" is (afin de continuer: чтобы
    // продолжить), not a noun чтобы that declines.
    const in_word* before = words[i - 1];
    const bool opens = before == nullptr || before->cls == '*' || before->cls == ',' || before->cls == '(';
    SetClass(words[i + 1], kDeleted);
    SetTranslation(w, opens ? "чтобы"_w1251 : ", чтобы"_w1251);
    SetClass(w, 'B');
    SetEntry(w, 'C');
    changed = true;
  } else if (TextIs(w, "pour") &&
             (IsInfinitive(next) || (TextIs(next, "pouvoir") && IsInfinitive(after)) ||
              // its object pronoun between (pour l'ouvrir: чтобы открыть его)
              (InList(next, FrList::definite_article) &&
               IsInfinitive(after)))) {
    // "pour pouvoir" and an act is the purpose of that act: чтобы
    // использовать (not для мочь использовать).
    if (TextIs(next, "pouvoir")) SetClass(words[i + 1], kDeleted);
    // Russian sets the purpose off by a comma, unless it opens the clause.
    const in_word* before = words[i - 1];
    const bool opens = before == nullptr || before->cls == '*' || before->cls == ',' || before->cls == '(';
    SetTranslation(w, opens ? "чтобы"_w1251 : ", чтобы"_w1251);
    SetClass(w, 'C');
  } else if (w->cls == 'V' && w->tran != nullptr && std::strncmp(w->tran, "мочь"_w1251, 4) == 0 &&
             w->agr[zq::kAgrPerson] != 0 && TextIs(next, "pas") && IsInfinitive(after)) {
    // What cannot be done is one act: ne peut pas lire: не может прочитать.
    MarkOneAct(after);
  } else if (w->cls == 'V' && w->tran != nullptr && std::strncmp(w->tran, "мочь"_w1251, 4) == 0 &&
             w->agr[zq::kAgrPerson] != 0 &&
             (TextIs(next, "être"_w1252) ||
              (InList(next, FrList::pas_plus) && TextIs(after, "être"_w1252)))) {
    // pouvoir before a passive is the modal whose number and gender its
    // participle takes (ne peuvent pas être supprimés: не могут быть
    // удалены).
    SetClass(w, 'U');
  } else if (w->cls == 'V' && w->tran != nullptr && std::strstr(w->tran, "должен"_w1251) != nullptr &&
             w->agr[zq::kAgrPerson] != 0 &&
             ModalComplement(next, after, i + 3 < word_count ? words[i + 3] : nullptr)) {
    SetTranslation(w, "должен"_w1251);
    SetClass(w, 'U');
    // What must not or need not be done is forbidden, said with the
    // imperfective (Il ne faut pas le supprimer: Не нужно удалять его).
    if (InList(next, FrList::pas_jamais)) {
      in_word* act = IsInfinitive(after) ? after : (i + 3 < word_count ? words[i + 3] : nullptr);
      if (IsInfinitive(act)) Set(act, src::kNotPerfective);
    }
  }
  return false;
}

// "N à afficher" and "N à utiliser" name what is shown or used, as Russian
// says with the present passive participle before the noun (Jeu d'icônes
// à afficher: Отображаемый набор значков, la taille à utiliser pour les
// curseurs: используемый размер), where который нужно отобразить would
// spell out a task. `i` is the "à"; true when it read one.
bool CFrRuParser::FrReadToBeShownOrUsed(int i) {
  in_word* to = words[i];
  in_word* verb = words[i + 1];
  const char* participle = TextIs(verb, "afficher") ? "отображаемый"_w1251
                           : TextIs(verb, "utiliser") ? "используемый"_w1251
                                                      : nullptr;
  // After a name in quotes the participle would stay behind it: the clause
  // reads better there (Объект «GdkPixbuf», который нужно отобразить).
  // Nor does it stand for a pronoun (celui à utiliser: тот, который нужно
  // использовать).
  const in_word* noun = words[i - 1];
  if (participle == nullptr || noun == nullptr || static_cast<unsigned char>(noun->entry_cls) == "»"_c1252 ||
      InList(noun, FrList::celui))
    return false;
  SetClass(to, kDeleted);
  SetClass(verb, 'A');
  SetEntry(verb, 'A');
  SetTranslation(verb, participle);
  std::memset(verb->agr, 0, sizeof verb->agr);
  // The verb's senses by context (afficher pour: показать) are no longer
  // its own.
  verb->var_count = 0;
  // It describes the noun just before, in that noun's number and gender
  // (la sélection des fichiers à afficher: выбор отображаемых файлов).
  if (noun->cls == 'N') {
    verb->agr[zq::kAgrNumber] = noun->agr[zq::kAgrNumber];
    verb->agr[zq::kAgrGender] = noun->agr[zq::kAgrGender];
  }
  return true;
}

// An object pronoun before its verb, after the verb's subject (Cette option
// vous permet de copier, le format qui vous convient): Russian puts it after
// the verb, in the case the verb governs (позволяет вам, подходит вам),
// where it would otherwise read as a second subject (вы подходит). "vous"
// and "nous" before a verb that agrees with them are the subject. True
// when it moved the pronoun at i.
bool CFrRuParser::FrReadObjectClitic(int i) {
  struct Clitic {
    const char* text;
    const char* russian;
    unsigned char person;
    unsigned char number;
  };
  static constexpr Clitic kClitics[] = {{"vous", "вы"_w1251, 2, 1}, {"nous", "мы"_w1251, 1, 1},
                                        {"me", "я"_w1251, 1, 0},    {"m'", "я"_w1251, 1, 0},
                                        {"te", "ты"_w1251, 2, 0},   {"t'", "ты"_w1251, 2, 0},
                                        {"lui", "он"_w1251, 3, 0},  {"leur", "они"_w1251, 3, 1}};
  if (i < 2 || i + 1 >= word_count || i + 1 >= kParserArraySize) return false;
  in_word* w = words[i];
  in_word* verb = words[i + 1];
  const in_word* before = words[i - 1];
  if (w == nullptr || verb == nullptr || before == nullptr) return false;
  // Before avoir the pronoun is the participle's, after which it goes (Je
  // lui ai envoyé le fichier: Я отправил ему файл), and the subject meets
  // its auxiliary again.
  int participle = 0;
  if (IsAvoirAuxiliary(verb) && i + 2 < word_count && i + 2 < kParserArraySize && words[i + 2] != nullptr &&
      words[i + 2]->cls != 0 && std::strchr("EVe", words[i + 2]->cls) != nullptr && !IsInfinitive(words[i + 2])) {
    participle = i + 2;
    verb = words[participle];
  } else if (verb->cls != 'V' || verb->agr[zq::kAgrPerson] == 0) {
    return false;
  }
  // A negation's ne stands between the subject and the pronoun (Cela ne
  // vous permet pas: Это не позволяет вам).
  if (InList(before, FrList::ne) && i >= 3) before = words[i - 2];
  if (before == nullptr) return false;
  // A noun's phrase may end in its adjective or participle, or be a name
  // the lexicon does not know (Le menu déroulant vous offre: предлагает вам).
  const bool phraseEnd = before->cls != 0 && std::strchr("AE?", before->cls) != nullptr && i >= 3 &&
                         words[i - 2] != nullptr && (words[i - 2]->cls == 'N' || words[i - 2]->cls == '-');
  if ((std::strchr("NRLS#", before->cls) == nullptr && !TextIs(before, "qui") && !phraseEnd) ||
      InList(before, FrList::vous_nous))
    return false;
  const Clitic* found = nullptr;
  for (const Clitic& c : kClitics)
    if (TextIs(w, c.text)) found = &c;
  if (found == nullptr) return false;
  const std::string_view v(verb->text, TextLength(verb));
  if ((TextIs(w, "vous") && v.ends_with("ez")) || (TextIs(w, "nous") && v.ends_with("ons"))) return false;
  SetClass(w, 'M');
  SetEntry(w, 'M');
  SetTranslation(w, found->russian);
  w->agr[zq::kAgrPerson] = found->person;
  w->agr[zq::kAgrNumber] = found->number;
  // The verbs of giving, showing, allowing and fitting take the person in
  // the dative (позволяет вам, подходит вам), which the relations keep.
  static constexpr const char* kDativeVerbs[] = {
      "позвол"_w1251, "подход"_w1251,  "подойт"_w1251,  "показ"_w1251, "помог"_w1251,  "помоч"_w1251,
      "предлаг"_w1251, "предлож"_w1251, "сообщ"_w1251, "объясн"_w1251, "напомин"_w1251, "напомн"_w1251,
      "рекоменд"_w1251, "совет"_w1251, "дава"_w1251,   "дать"_w1251,  "отправ"_w1251,  "посыла"_w1251,
      "нрав"_w1251,    "принадлеж"_w1251, "меша"_w1251, "отвеча"_w1251, "пис"_w1251,   "говор"_w1251};
  if (verb->tran != nullptr && !TextIs(w, "le") && !TextIs(w, "la") && !TextIs(w, "les"))
    for (const char* stem : kDativeVerbs)
      if (std::strncmp(verb->tran, stem, std::strlen(stem)) == 0) w->agr[zq::kAgrCase] = zq::kCaseBitDative;
  if (participle != 0)
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(participle + 1), static_cast<short>(i), 1);
  else
    ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
  return true;
}

// le, la, les before a finite verb, after its subject or its "ne", are the
// verb's object, which lookup leaves as the article that the transfer drops
// (Le programme la trouve: Программа находит, the object lost). Russian
// puts the pronoun after the verb: Программа находит её; Je ne le vois
// pas: Я не вижу его. A prohibition (Ne le supprimez pas) takes не on the
// command, in the imperfective, as one without the pronoun does: Не
// удаляйте его. True when it read the pronoun at i.
bool CFrRuParser::FrReadThirdPersonClitic(int i) {
  if (i < 1 || i + 1 >= word_count || i + 1 >= kParserArraySize) return false;
  in_word* w = words[i];
  in_word* verb = words[i + 1];
  const in_word* before = words[i - 1];
  if (w == nullptr || verb == nullptr || before == nullptr || w->cls != 'T') return false;
  if (!TextIs(w, "le") && !TextIs(w, "la") && !TextIs(w, "les") && !TextIs(w, "l'")) return false;
  const bool negated = InList(before, FrList::ne);
  in_word* pas = i + 2 < word_count && i + 2 < kParserArraySize ? words[i + 2] : nullptr;
  const bool prohibition = negated && (words[i - 2]->cls == '*' || words[i - 2]->cls == ',') && sentence_mark != '?' &&
                           InList(pas, FrList::pas_jamais) &&
                           ((verb->cls == 'V' && IsCommandForm(verb)) || IsLearntCommand(verb, nullptr));
  // Before avoir, the pronoun is the participle's object and goes after it
  // (Je l'ai supprimé: Я удалил его; ne l'a pas ouvert: не открыл его).
  int participle = 0;
  if (!prohibition && IsAvoirAuxiliary(verb)) {
    int p = i + 2;
    while (p < word_count && p < kParserArraySize && words[p] != nullptr && (words[p]->cls == 'K' || words[p]->cls == 'D'))
      ++p;
    const in_word* done = p < word_count && p < kParserArraySize ? words[p] : nullptr;
    if (done == nullptr || done->cls == 0 || std::strchr("EVe", done->cls) == nullptr || IsInfinitive(done)) return false;
    participle = p;
  }
  if (!prohibition) {
    if ((participle == 0 && verb->cls != 'V') || (participle == 0 && verb->agr[zq::kAgrPerson] == 0) ||
        IsInfinitive(verb))
      return false;
    in_word* subject = negated && i >= 2 ? words[i - 2] : words[i - 1];
    if (subject == nullptr ||
        (std::strchr("NRLS#", subject->cls) == nullptr && !TextIs(subject, "qui") && !TextIs(subject, "on")))
      return false;
    // "on" and its verb, the pronoun between: no subject, the verb in the
    // impersonal plural, as the table reads "on" next to its verb (On le
    // voit dans le menu: Видят его в меню).
    if (TextIs(subject, "on")) {
      SetClass(subject, kDeleted);
      verb->agr[zq::kAgrNumber] = 1;
      SetTranMarker(verb, kCyrEl);
    }
  }
  const bool plural = TextIs(w, "les");
  const bool feminine = TextIs(w, "la");
  SetTranslation(w, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
  SetClass(w, 'M');
  SetEntry(w, 'M');
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrPerson] = 3;
  w->agr[zq::kAgrNumber] = plural ? 1 : 0;
  w->agr[zq::kAgrGender] = feminine ? 2 : 1;
  w->agr[zq::kAgrCase] = kCaseBitAccusative;
  w->state = zq::kStateFixed;
  if (prohibition) {
    SetClass(verb, 'V');
    SetEntry(verb, 'V');
    Set(verb, src::kTransitive);
    FrPrependPreText(verb, "не "_w1251);
    verb->agr[zq::kAgrPerson] = 2;
    verb->agr[zq::kAgrNumber] = 1;
    verb->agr[zq::kAgrTense] = 0;
    verb->agr[zq::kAgrFlags] |= zq::kFlImperative;
    verb->agr[zq::kAgrCase] = kCaseBitAccusative;
    SetClass(words[i - 1], kDeleted);
    SetClass(pas, kDeleted);
  }
  if (participle != 0)
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(participle + 1), static_cast<short>(i), 1);
  else
    ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
  return true;
}

// "N à" and an infinitive: what is to be done with the noun, a clause of
// its own in Russian (une application à lancer: приложение, которое нужно
// запустить), not к with the infinitive. It runs after the first tables,
// which read every à before a verb as the preposition. True when it
// rewrote one.
bool CFrRuParser::FrReadToBeDone() {
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    const in_word* before = words[i - 1];
    if (w == nullptr || next == nullptr || before == nullptr || !TextIs(w, "à"_w1252) || w->cls != 'P' ||
        !IsInfinitive(next))
      continue;
    // "à partir de" and "à partir duquel" say where from: no act to do.
    if (TextIs(next, "partir")) continue;
    // The noun may be a name or an abbreviation (la norme ISO à utiliser,
    // l'objet RecentManager à utiliser) or a name in quotes (l'objet
    // « GdkPixbuf » à afficher).
    static constexpr auto kNouns = zq::W1251<u8"N#?Й">;
    const in_word* twoBack = words[i - 2];
    const bool nounBefore = twoBack != nullptr && twoBack->cls != 0 && std::strchr(kNouns.data(), twoBack->cls) != nullptr;
    const bool quoteAfterName = nounBefore && static_cast<unsigned char>(before->entry_cls) == "»"_c1252;
    if (std::strchr(kNouns.data(), before->cls) == nullptr && !(before->cls == 'A' && nounBefore) && !quoteAfterName)
      continue;
    // A verb that leads its object to an act (autoriser l'ordinateur à
    // afficher, aider l'utilisateur à choisir) governs that à itself.
    int v = i - 1;
    while (v > 0 && words[v] != nullptr && std::strchr("NATO", words[v]->cls) != nullptr) --v;
    if (v > 0 && words[v] != nullptr && words[v]->cls == 'V') {
      static constexpr const char* kLeading[] = {"autoris", "aid", "invit", "forc", "oblig", "encourag",
                                                 "pouss", "habitu", "amen", "incit", "condui"};
      const std::size_t n = TextLength(words[v]);
      bool leads = false;
      for (const char* stem : kLeading) {
        const std::size_t k = std::strlen(stem);
        leads = leads || (n >= k && zq::AsciiEqualNoCase(words[v]->text, stem, k));
      }
      // Russian gives such a verb the bare infinitive (помогает
      // пользователям выбрать файл, not к выбрать).
      if (leads) {
        SetClass(w, kDeleted);
        changed = true;
        continue;
      }
    }
    // "de façon à", "de manière à": in order to, чтобы.
    if (InList(before, FrList::way_noun)) {
      const in_word* de = words[i - 2];
      if (InList(de, FrList::de)) {
        SetClass(words[i - 2], kDeleted);
        SetClass(words[i - 1], kDeleted);
        SetClass(w, 'C');
        SetEntry(w, 'C');
        SetTranslation(w, ", чтобы"_w1251);
        MarkOneAct(next);
        changed = true;
      }
      continue;
    }
    if (FrReadToBeShownOrUsed(i)) {
      changed = true;
      continue;
    }
    // нужно as a word of its own, of a class the relations do not take for
    // the clause's verb, so that the infinitive stays one. (The insertion
    // reloads the classes: it goes first.)
    if (in_word* need = FrInsert(i + 1, 'C', "нужно"_w1251)) SetEntry(need, 'C');
    SetClass(w, 'L');
    SetEntry(w, 'L');
    SetTranslation(w, ", который"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    MarkOneAct(next);
    changed = true;
    i += 2;
  }
  return changed;
}

// "il y a" is looked up whole (Есть ошибка); its future and its negation
// are not, and would read as a pronoun that has something there (Он там
// будет иметь ошибку). "il y aura" says that something will be (Будет
// ошибка, Будут ошибки); "il n'y a pas de N" that it is not (Нет файла, Не
// будет файла), "pas" taking the verb's place before the genitive of "de".
// True when it rewrote the words from i on.
bool CFrRuParser::FrReadImpersonal(int i) {
  if (i + 2 >= word_count || i + 2 >= kParserArraySize || !TextIs(words[i], "il")) return false;
  in_word* verb = words[i + 1];
  in_word* next = words[i + 2];
  if (verb == nullptr || next == nullptr) return false;
  const auto adverb = [](in_word* w, const char* russian) {
    SetTranslation(w, russian);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    w->state = zq::kStateFixed;
  };
  // "Il n'existe aucun N", "il n'existe pas de N": that nothing is there,
  // Нет and the genitive, as Aucun N and Pas de N say it (Il n'existe aucun
  // fichier de ce type: Нет файла этого типа), not Он не существует.
  // Only a sentence's head: the messages' words for it read there.
  if (i == 1 && InList(verb, FrList::ne) && TextIs(next, "existe") && i + 4 < word_count &&
      i + 4 < kParserArraySize) {
    const in_word* none = words[i + 3];
    const bool aucun = InList(none, FrList::aucun);
    const bool pas = TextIs(none, "pas") && InList(words[i + 4], FrList::de);
    if (aucun || pas) {
      SetClass(words[i], kDeleted);
      SetClass(verb, kDeleted);
      SetClass(next, kDeleted);
      RebuildSentence();
      return true;
    }
  }
  // Il semble que, il se peut que: Похоже, что; Возможно, что, the clause
  // after them a statement.
  const bool semble = TextIs(verb, "semble") && InList(next, FrList::que);
  const bool sePeut = InList(verb, FrList::se) && TextIs(next, "peut") && i + 3 < word_count &&
                      InList(words[i + 3], FrList::que);
  if (semble || sePeut) {
    adverb(verb, semble ? "похоже"_w1251 : "возможно"_w1251);
    in_word* que = semble ? next : words[i + 3];
    SetTranslation(que, ", что"_w1251);
    SetClass(que, 'C');
    if (sePeut) SetClass(next, kDeleted);
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il est possible que, il est probable que: Возможно, что; Вероятно, что
  // (not Он возможен что), the clause after them a statement.
  if (TextIs(verb, "est") && InList(next, FrList::possible) && i + 3 < word_count &&
      i + 3 < kParserArraySize && InList(words[i + 3], FrList::que)) {
    adverb(next, TextIs(next, "possible") ? "возможно"_w1251 : "вероятно"_w1251);
    in_word* que = words[i + 3];
    SetTranslation(que, ", что"_w1251);
    SetClass(que, 'C');
    SetClass(verb, kDeleted);
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il existe plusieurs méthodes: Существует несколько методов. With
  // nothing after it to exist, il is the pronoun of a thing named before
  // (parce qu'il existe déjà: потому что он уже существует).
  if (InList(verb, FrList::existe)) {
    int k = i + 2;
    while (k < word_count && k < kParserArraySize && words[k] != nullptr && words[k]->cls == 'D') ++k;
    const in_word* what = k < word_count && k < kParserArraySize ? words[k] : nullptr;
    if (what == nullptr || what->cls == 0 || std::strchr("*,;:.)C", what->cls) != nullptr) return false;
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il reste 3 fichiers: Осталось 3 файла (the noun reste is no reading).
  if (TextIs(verb, "reste") && (next->cls == 'H' || next->cls == 'T' || next->cls == 'N' || TextIs(next, "encore"))) {
    adverb(verb, "осталось"_w1251);
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il suffit de cliquer: Достаточно щёлкнуть.
  if (TextIs(verb, "suffit") && InList(next, FrList::de) && IsInfinitive(words[i + 3 < word_count ? i + 3 : i])) {
    adverb(verb, "достаточно"_w1251);
    SetClass(words[i], kDeleted);
    SetClass(next, kDeleted);
    return true;
  }
  // Il convient de redémarrer: Следует перезапустить (s'il convient asks
  // whether, read with its si).
  if (TextIs(verb, "convient") && !(i > 1 && InList(words[i - 1], FrList::si)) && InList(next, FrList::de) &&
      IsInfinitive(words[i + 3 < word_count ? i + 3 : i])) {
    adverb(verb, "следует"_w1251);
    SetClass(words[i], kDeleted);
    SetClass(next, kDeleted);
    return true;
  }
  // Il vaut mieux utiliser: Лучше использовать.
  if (TextIs(verb, "vaut") && TextIs(next, "mieux")) {
    adverb(verb, "лучше"_w1251);
    SetClass(words[i], kDeleted);
    SetClass(next, kDeleted);
    return true;
  }
  // Il faut au moins 3 caractères: Требуется не менее 3 символов; the
  // infinitive after il faut is read elsewhere.
  if (TextIs(verb, "faut") && !IsInfinitive(next) && !TextIs(next, "que") && !TextIs(next, "qu'") &&
      !TextIs(next, "se") && !TextIs(next, "s'") && !TextIs(next, "le") && !TextIs(next, "la") &&
      !TextIs(next, "les") && !TextIs(next, "l'") && !TextIs(next, "ne") && !TextIs(next, "pas") &&
      !TextIs(next, "vous") && !TextIs(next, "lui") && !TextIs(next, "leur") &&
      !(next->cls == 'D' && i + 3 < word_count && IsInfinitive(words[i + 3])) &&
      (next->cls == 'H' || next->cls == 'D' || next->cls == 'N' || next->cls == 'T' || TextIs(next, "au"))) {
    adverb(verb, "требуется"_w1251);
    SetClass(words[i], kDeleted);
    return true;
  }
  // Il s'agit d'un fichier texte: Это текстовый файл, the noun after "de"
  // in the nominative.
  if (InList(verb, FrList::se) && i + 4 < word_count &&
      InList(next, FrList::agit)) {
    in_word* de = words[i + 3];
    in_word* after = words[i + 4];
    if (!InList(de, FrList::de_any) || after == nullptr ||
        IsInfinitive(after))
      return false;
    adverb(words[i], TextIs(next, "agit") ? "это"_w1251 : "это было"_w1251);
    SetClass(verb, kDeleted);
    SetClass(next, kDeleted);
    SetClass(de, kDeleted);
    return true;
  }
  return false;
}

bool CFrRuParser::FrReadThereIs(int i) {
  if (i + 2 >= word_count || i + 2 >= kParserArraySize || !TextIs(words[i], "il")) return false;
  // "il y a 3 jours", looked up whole as есть, tells how long ago: 3 дня
  // назад, the adverb after the time it counts.
  if (words[i]->cls == 'D' && words[i]->mark == 'w' && words[i]->tran != nullptr &&
      std::strncmp(words[i]->tran, "есть"_w1251, 4) == 0) {
    const in_word* count = words[i + 1];
    const in_word* unit = words[i + 2];
    static constexpr const char* kUnits[] = {"seconde", "secondes", "minute", "minutes", "heure", "heures",
                                             "jour", "jours", "semaine", "semaines", "mois", "an", "ans",
                                             "année"_w1252, "années"_w1252};
    bool time = false;
    for (const char* u : kUnits) time = time || TextIs(unit, u);
    const bool counted = count != nullptr && (count->cls == 'H' || InList(count, FrList::count_word));
    if (time && counted) {
      SetTranslation(words[i], "назад"_w1251);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 3), static_cast<short>(i), 1);
      return true;
    }
  }
  int k = i + 1;
  const bool negated = InList(words[k], FrList::ne);
  if (negated) ++k;
  if (k + 1 >= word_count || !TextIs(words[k], "y")) return false;
  in_word* verb = words[k + 1];
  const bool future = TextIs(verb, "aura");
  const bool past = TextIs(verb, "avait");
  if (!future && !past && !TextIs(verb, "a")) return false;
  bool merged = false;
  if (negated) {
    in_word* pas = k + 2 < word_count ? words[k + 2] : nullptr;
    in_word* de = k + 3 < word_count ? words[k + 3] : nullptr;
    // "a plus" may be looked up whole (à plus: пока): the verb then stands
    // for "plus" too.
    merged = verb->mark == 'w' && InList(pas, FrList::de);
    if (merged) {
      de = pas;
      pas = verb;
    }
    const bool more = merged || TextIs(pas, "plus");
    // "il n'y a aucun fichier" says the same as "pas de fichier": нет and
    // the genitive, which a "de" of our own governs (Нет файла, not Он не
    // там имеет никакой файл).
    const bool none = !merged && InList(pas, FrList::aucun) && de != nullptr && de->cls == 'N';
    if (none) {
      in_word* of = FrInsert(k + 3, 'P', "");
      if (of == nullptr) return false;
      SetEntry(of, 'P');
      of->agr[zq::kAgrCase] = static_cast<unsigned char>(kCaseBitGenitive);
    } else if (!(TextIs(pas, "pas") || more) || !InList(de, FrList::de)) {
      return false;
    }
    SetClass(pas, 'D');
    SetEntry(pas, 'D');
    if (more)  // il n'y a plus de place: больше нет места
      SetTranslation(pas, future ? "больше не будет"_w1251 : past ? "больше не было"_w1251 : "больше нет"_w1251);
    else
      SetTranslation(pas, future ? "не будет"_w1251 : past ? "не было"_w1251 : "нет"_w1251);
  } else {
    if (!future) return false;
    // The number of what will be: the first noun after the verb.
    bool plural = false;
    for (int n = k + 2; n < word_count && n < kParserArraySize && words[n] != nullptr; ++n) {
      const in_word* w = words[n];
      if (InList(w, FrList::plural_determiner)) plural = true;
      if (w->cls == 'N') {
        plural = plural || w->agr[zq::kAgrNumber] == 1;
        break;
      }
      if (std::strchr("TAQIO", w->cls) == nullptr) break;
    }
    SetClass(verb, 'D');
    SetEntry(verb, 'D');
    SetTranslation(verb, plural ? "будут"_w1251 : "будет"_w1251);
  }
  for (int d = i; d <= k + (negated && !merged ? 1 : 0); ++d) SetClass(words[d], kDeleted);
  return true;
}

// "rendre" with an object and an adjective makes the object so: сделать,
// the adjective in the instrumental (Cette option rend le texte illisible:
// Этот параметр делает текст нечитаемым; rendre transparente l'image:
// сделать изображение прозрачным), not возвращать, whose object the
// adjective would describe. The adjective stands after the object or
// before it. True when it read the verb at i.
bool CFrRuParser::FrReadMakeAdjective(int i) {
  in_word* verb = words[i];
  if (verb == nullptr || verb->cls != 'V' || fr_made_count >= kMaxHeadPairs) return false;
  // garder and laisser keep the object so, in their own sense: сохранять,
  // оставлять and the adjective in the instrumental (garder intacts les
  // fichiers: сохранять нетронутыми файлы, was нетронутые файлы).
  const bool keeps = InList(verb, FrList::keep_leave_stems);
  if (!keeps && !zq::AsciiEqualNoCase(verb->text, "rend", 4)) return false;
  const auto at = [this](int j) { return j > 0 && j < word_count && j < kParserArraySize ? words[j] : nullptr; };
  const auto is = [&at](int j, char c) { return at(j) != nullptr && at(j)->cls == c; };
  int j = i + 1;
  in_word* adjective = nullptr;
  // An adjective the lookup read as its adverb first (rend difficile la
  // configuration: делает трудной конфигурацию, was возвращает трудно).
  if (char sense[kTranBufSize]; is(j, 'D') && (is(j + 1, 'T') || is(j + 1, 'N')) && at(j)->tran != nullptr &&
                                 SenseOfClass(at(j)->tran, 'A', sense, sizeof sense)) {
    SetTranslation(at(j), sense);
    SetClass(at(j), 'A');
    SetEntry(at(j), 'A');
    std::memset(at(j)->agr, 0, sizeof at(j)->agr);
  }
  if (is(j, 'A') && (is(j + 1, 'T') || is(j + 1, 'N'))) adjective = at(j++);
  if (is(j, 'T')) ++j;
  if (!is(j, 'N')) return false;
  in_word* noun = at(j);
  if (adjective == nullptr) {
    if (!is(j + 1, 'A')) return false;
    adjective = at(j + 1);
    const in_word* end = at(j + 2);
    if (end != nullptr && end->cls != 0 && std::strchr("NA", end->cls) != nullptr) return false;
    // After the object an adjective of garder or laisser may only describe
    // it (Garder le nom existant: Сохранить существующее имя); the states a
    // thing is kept in are few.
    if (keeps && !InList(adjective, FrList::kept_state_stems))
      return false;
  }
  const bool present = verb->agr[zq::kAgrPerson] != 0 && verb->agr[zq::kAgrTense] == 0 &&
                       (verb->agr[zq::kAgrFlags] & zq::kFlImperative) == 0 && !IsCommandForm(verb);
  if (!keeps) SetTranslation(verb, present ? "делать"_w1251 : "сделать"_w1251);
  verb->agr[zq::kAgrCase] = kCaseBitAccusative;
  fr_made_pairs[fr_made_count][0] = noun;
  fr_made_pairs[fr_made_count][1] = adjective;
  ++fr_made_count;
  return true;
}

// "active" is the feminine of actif as well as activer's present, which
// lookup may read first (Cette option est active: Этот параметр включает).
// After être, or after a noun with no object of its own after it, it is the
// adjective: Этот параметр активен; La fenêtre active est fermée: Активное
// окно закрыто. True when it read the word at i.
bool CFrRuParser::FrReadActiveAdjective(int i) {
  in_word* w = words[i];
  if (w == nullptr || w->cls != 'V' || i < 2 || !InList(w, FrList::active)) return false;
  const in_word* before = words[i - 1];
  const in_word* next = i + 1 < word_count && i + 1 < kParserArraySize ? words[i + 1] : nullptr;
  const bool copula = InList(before, FrList::copula);
  const bool noNext = next == nullptr || next->cls == 0 || std::strchr("TNAH#RM", next->cls) == nullptr;
  if (!copula && !(before != nullptr && before->cls == 'N' && noNext)) return false;
  SetClass(w, 'A');
  SetEntry(w, 'A');
  SetTranslation(w, "активный"_w1251);
  std::memset(w->agr, 0, sizeof w->agr);
  w->agr[zq::kAgrNumber] = TextIs(w, "actives") ? 1 : 0;
  return true;
}

// ---- ayant and a participle ----
// ayant and a participle after a noun is the active participle of the act
// done (La fenêtre ayant reçu le focus: Окно, получившее фокус, not имеющее
// окно полученное); ayant été and a participle is the passive one, which the
// participle alone gives after its noun (Les fichiers ayant été modifiés:
// изменённые файлы).
bool CFrRuParser::FrReadHavingDone() {
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* having = words[i];
    if (having == nullptr || (having->text[0] != 'a' && having->text[0] != 'A') || !TextIs(having, "ayant")) continue;
    in_word* next = words[i + 1];
    if (next == nullptr) continue;
    if (TextIs(next, "été"_w1252) && i + 2 < word_count && words[i + 2] != nullptr && words[i + 2]->cls == 'E') {
      SetClass(having, kDeleted);
      SetClass(next, kDeleted);
      changed = true;
      continue;
    }
    // ayant and its object after a noun is the participle of иметь with it
    // (Un fichier ayant le même nom: Файл, имеющий то же имя).
    if ((next->cls == 'T' || next->cls == 'N') && words[i - 1] != nullptr && words[i - 1]->cls == 'N') {
      SetTranslation(having, "иметь"_w1251);
      SetClass(having, 'G');
      SetEntry(having, 'G');
      having->agr[zq::kAgrCase] = 8;
      having->var_count = 0;
      changed = true;
      continue;
    }
    if (next->cls != 'E') continue;
    SetClass(having, kDeleted);
    SetClass(next, 'G');
    SetEntry(next, 'G');
    next->agr[zq::kAgrTense] = 1;
    next->agr[zq::kAgrAspect] = 1;
    next->agr[zq::kAgrPassive] = 0;
    next->agr[zq::kAgrShort] = 0;
    changed = true;
  }
  return changed;
}

// ---- en cours de ----
// A noun "en cours de" an act is what the act is being done to, as Russian
// says with the present passive participle before the noun (les fichiers en
// cours de copie: копируемые файлы, le programme en cours de débogage:
// отлаживаемая программа), not в процессе копии.
bool CFrRuParser::FrReadInProgress() {
  static constexpr struct {
    const char* act;
    const char* participle;
  } kActs[] = {
      {"copie", "копируемый"_w1251},          {"débogage"_w1252, "отлаживаемый"_w1251},
      {"modification", "изменяемый"_w1251},   {"téléchargement"_w1252, "загружаемый"_w1251},
      {"chargement", "загружаемый"_w1251},    {"traitement", "обрабатываемый"_w1251},
      {"impression", "печатаемый"_w1251},     {"édition"_w1252, "редактируемый"_w1251},
      {"création"_w1252, "создаваемый"_w1251}, {"utilisation", "используемый"_w1251},
      {"installation", "устанавливаемый"_w1251}, {"suppression", "удаляемый"_w1251},
      {"transfert", "передаваемый"_w1251},     {"envoi", "отправляемый"_w1251},
      {"analyse", "анализируемый"_w1251},      {"compilation", "компилируемый"_w1251},
      {"synchronisation", "синхронизируемый"_w1251}, {"enregistrement", "сохраняемый"_w1251},
      {"restauration", "восстанавливаемый"_w1251}, {"vérification"_w1252, "проверяемый"_w1251},
      {"conversion", "преобразуемый"_w1251},   {"déplacement"_w1252, "перемещаемый"_w1251},
      {"extraction", "извлекаемый"_w1251},     {"importation", "импортируемый"_w1251},
      {"exportation", "экспортируемый"_w1251}, {"lecture", "воспроизводимый"_w1251},
      {"traduction", "переводимый"_w1251},     {"rendu", "отрисовываемый"_w1251},
  };
  bool changed = false;
  for (int i = 2; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* en = words[i];
    in_word* noun = words[i - 1];
    if (en == nullptr || noun == nullptr || noun->cls != 'N' || (en->text[0] != 'e' && en->text[0] != 'E') ||
        !TextIs(en, "en") || !TextIs(words[i + 1], "cours") ||
        !InList(words[i + 2], FrList::de))
      continue;
    in_word* act = words[i + 3];
    const char* participle = nullptr;
    for (const auto& a : kActs)
      if (TextIs(act, a.act)) participle = a.participle;
    if (participle == nullptr) continue;
    SetClass(en, kDeleted);
    SetClass(words[i + 1], kDeleted);
    SetClass(words[i + 2], kDeleted);
    SetClass(act, 'A');
    SetEntry(act, 'A');
    SetTranslation(act, participle);
    std::memset(act->agr, 0, sizeof act->agr);
    act->var_count = 0;
    act->agr[zq::kAgrNumber] = noun->agr[zq::kAgrNumber];
    act->agr[zq::kAgrGender] = noun->agr[zq::kAgrGender];
    changed = true;
  }
  return changed;
}

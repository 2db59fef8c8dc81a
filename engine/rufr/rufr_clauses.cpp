// The shape of clauses in French: subjects that Russian leaves out or puts
// after the verb, relative pronouns (qui, que, lequel, dont), the commas
// French drops before a completing clause or sets after an opening phrase,
// whether-clauses (si), the copula of a dash, c'est and il y a, the
// present after si, labels and headings that end without a stop.

#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "engine/core/engine.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace zq::rufr;

void CRuFrParser::EllipsisLabel() {
  // A menu item that opens a dialog closes with an ellipsis and names what
  // it does as a label does (Справка...: Aide..., was L'aide...;
  // Получение содержимого папки…: Réception du contenu du dossier…). A
  // finite verb or a comma makes it a sentence all the same.
  bool ellipsis = static_cast<unsigned char>(sentence_mark) == "…"_c1251;
  if (!ellipsis && sentence_mark == '.' && engine != nullptr) {
    const char* mark = engine->GetSentenceState().marker;
    ellipsis = mark != nullptr && std::strncmp(mark, "...", 3) == 0 && mark[3 + std::strspn(mark + 3, " \t\r\n")] == '\0';
  }
  if (!ellipsis) return;
  for (int k = 1; k < word_count; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || w->cls == ',') return;
    if (w->cls == 'V' && (Gb(w, kAgrPerson) != 0 || GbHas(w, kAgrFlags, kFlImperative))) return;
    if (std::strchr("XxYUE", w->cls) != nullptr || static_cast<unsigned char>(w->cls) == "З"_c1251) return;
  }
  sentence_mark = kLabelMark;
}

void CRuFrParser::LowerCaseAfterColon() {
  // French goes on in lower case after a colon, and a capital left on a
  // word the order moves shows mid-line (Ошибка: Неправильная подпись:
  // Erreur: la signature incorrecte, was la signature Incorrecte; Ошибка:
  // Изображение...: Erreur: l'image..., was l'Image). Names and
  // abbreviations keep theirs.
  for (int k = 2; k < word_count; ++k) {
    if (words[k - 1]->cls != ':') continue;
    int j = k;
    while (j < word_count && words[j]->cls == 'T' && words[j]->text[0] == '\0') ++j;
    if (j >= word_count) return;
    in_word* w = words[j];
    const auto first = static_cast<unsigned char>(w->text[0]);
    const auto second = static_cast<unsigned char>(w->text[0] == '\0' ? '\0' : w->text[1]);
    if (!IsRussianCapital(first) || second == '\0' || toruansilower(second) != second) continue;
    if (w->entry_cls == 0 || static_cast<unsigned char>(w->cls) == zq::cls::kUnknownCapital ||
        Has(w, ru::kProperNoun))
      continue;
    w->text[0] = static_cast<char>(toruansilower(first));
  }
}

void CRuFrParser::CommandAfterOpening() {
  // A command after a phrase of a preposition that opens the sentence is
  // set apart from it by a comma, the name of a menu or a window the phrase
  // ends with staying in it (В меню Файл выберите Открыть: Dans le menu
  // Fichier, sélectionnez Ouvrir; В окне Firefox нажмите ...).
  int j = OpeningPrepositionalPhrase();
  if (j == 0 || j + 1 >= word_count) return;
  const auto named = [](const in_word* w) {
    return w->cls == '#' || w->cls == '?' || static_cast<unsigned char>(w->cls) == "Й"_c1251 ||
           (w->cls == 'N' && (IsRussianCapital(static_cast<unsigned char>(w->text[0])) || Has(w, ru::kProperNoun)));
  };
  if (named(words[j])) ++j;
  // The analysis's empty mark of where the clause starts.
  if (j + 1 < word_count && words[j]->cls == ';' && words[j]->text[0] == '\0') ++j;
  const in_word* v = words[j];
  if (v->cls != 'V' || !GbHas(v, kAgrFlags, kFlImperative) || words[j - 1]->cls == ',') return;
  RuInsert(j, ';', ",");
  RebuildSentence();
}

void CRuFrParser::NotAll() {
  // Не все opening the sentence negates its verb in French: Toutes les
  // dépendances ne sont pas satisfaites (was Ne toutes les dépendances
  // sont satisfaites), Tous les fichiers n'ont pas été supprimés.
  if (word_count < 5 || words[1]->cls != 'K' || !TextIs(words[1], "не"_w1251) || !IsAll(words[2])) return;
  int j = 3;
  while (j < word_count && words[j]->cls != 0 && std::strchr("NATPO", words[j]->cls) != nullptr &&
         !(words[j]->cls == 'A' && GbSet(words[j], kAgrShort)))
    ++j;
  if (j >= word_count || j == 3 || words[j]->cls == 0) return;
  // The short participle the analysis made the predicate has a class of
  // its own.
  const auto c = static_cast<unsigned char>(words[j]->cls);
  if (std::strchr("EVUXAe", c) == nullptr && c != "З"_c1251) return;
  // удалось and the like say it of no subject: left as they are.
  if (TextIs(words[j], "удалось"_w1251)) return;
  // Its capital goes to the word that now opens the sentence.
  if (IsRussianCapital(static_cast<unsigned char>(words[1]->text[0]))) {
    words[1]->text[0] = static_cast<char>(static_cast<unsigned char>(words[1]->text[0]) + 32);
    words[2]->text[0] = static_cast<char>(static_cast<unsigned char>(words[2]->text[0]) - 32);
  }
  RuMove(j, 1, 1);
  RebuildSentence();
}

void CRuFrParser::WhetherClauses() {
  // A label that asks whether (Установлен ли цвет фона: whether the colour
  // is set) says in French what it tells with si, the subject before its
  // verb: Indique si la couleur d'arrière-plan est définie; after a verb
  // and its comma the clause is that verb's object (Определяет, содержит
  // ли панель ярлык: Définit si le panneau contient le raccourci). An
  // infinitive asks whether to do it (Показывать ли значки: Indique s'il
  // faut afficher les icônes).
  if (sentence_mark == '?' || word_count < 4) return;
  for (int li = 2; li + 1 < word_count; ++li) {
    if (words[li]->cls != 'C' || !TextIs(words[li], "ли"_w1251)) continue;
    const int p = li - 1;
    const bool opening = p == 1;
    // The verb before ли and its être, after the opening verb and a comma.
    const int open = words[p - 1]->cls == 'X' && words[p - 1]->text[0] == '\0' ? p - 1 : p;
    if (!opening && open != 1 && !(open == 3 && words[2]->cls == ',' && words[1]->cls == 'V')) return;
    in_word* predicate = words[p];
    // нужно ли, надо ли: whether one must; можно ли: whether one may.
    const bool must = (predicate->cls == 'D' || predicate->cls == 'A') &&
                      (TextIs(predicate, "нужно"_w1251) || TextIs(predicate, "надо"_w1251) ||
                       TextIs(predicate, "необходимо"_w1251));
    const bool may = predicate->cls == 'D' && TextIs(predicate, "можно"_w1251);
    if (must || may || (predicate->cls == 'V' && Gb(predicate, kAgrPerson) == 0 && !GbSet(predicate, kAgrTense))) {
      if (may)
        RuSetTranslation(words[li], opening ? "indique s'il est possible de" : "s'il est possible de");
      else
        RuSetTranslation(words[li], opening ? "indique s'il faut" : "s'il faut");
      if (must || may) {
        // An infinitive no dictionary holds (зарезервировать) still ends so.
        const std::string_view next(words[li + 1]->text);
        if (words[li + 1]->cls != 'V' && !(words[li + 1]->cls == '?' && next.ends_with("ть"_w1251))) return;
        SetClass(predicate, kDeleted);
      } else {
        RuExchange(p, li);
      }
      if (!opening) SetClass(words[p - 1], kDeleted);
      RebuildSentence();
      return;
    }
    const bool passive = static_cast<unsigned char>(predicate->cls) == "З"_c1251;
    // являться, the copula of definitions (Является ли виджет модальным:
    // Indique si le widget est modal), and the future (Будут ли ячейки
    // расширяемыми: Indique si les cellules seront extensibles).
    const bool future = TextIs(predicate, "будет"_w1251) || TextIs(predicate, "будут"_w1251);
    const bool copula = predicate->cls == 'X' &&
                        (TextIs(predicate, "является"_w1251) || TextIs(predicate, "являются"_w1251) || future);
    if ((std::strchr("VAEU", predicate->cls) == nullptr && !passive && !copula) ||
        (predicate->cls == 'A' && !GbSet(predicate, kAgrShort)))
      return;
    // The passive the analysis made of a -ся verb (Выполняется ли: est
    // exécuté) goes with its être.
    const int first = predicate->cls == 'E' && !opening && words[p - 1]->cls == 'X' && words[p - 1]->text[0] == '\0'
                          ? p - 1
                          : p;
    const bool opens = first == 1;
    // The subject: a noun in the nominative with its adjectives before it
    // and its complements in the genitive after it, in the verb's number
    // (Требует ли действия эта страница: действия is the object).
    int j = li + 1;
    while (j < word_count && std::strchr("AOQM", words[j]->cls) != nullptr) ++j;
    if (j >= word_count || words[j]->cls != 'N' ||
        (Gb(words[j], kAgrCase) != 0 && !GbHas(words[j], kAgrCase, kCaseBitNominative)))
      return;
    if (predicate->cls == 'V' && Gb(words[j], kAgrNumber) != 2 && Gb(predicate, kAgrNumber) != Gb(words[j], kAgrNumber))
      return;
    // A short participle after its subject is the predicate, with être.
    if (predicate->cls == 'E' && first == p && GbSet(predicate, kAgrShort)) {
      SetClass(predicate, "З"_c1251);
      SetGb(predicate, kAgrAspect, 0);
      SetGb(predicate, kAgrPerson, 3);
    }
    int end = j + 1;
    while (end + 1 < word_count && words[end]->cls == 'P' && words[end]->text[0] == '\0') {
      int n = end + 1;
      while (n < word_count && std::strchr("AOQ", words[n]->cls) != nullptr) ++n;
      if (n >= word_count || words[n]->cls != 'N') break;
      end = n + 1;
    }
    // The future's participle was read as a predicate of its own before
    // the move (sera est appliquée): after it, it is the future's.
    if (copula && future && end < word_count &&
        static_cast<unsigned char>(words[end]->cls) == "З"_c1251) {
      SetClass(words[end], 'E');
      SetGb(words[end], kAgrPerson, 0);
    }
    // The adjective after the copula, in the instrumental, whose form does
    // not tell its number, takes the subject's (est modal, was modales).
    if (copula && end < word_count && words[end]->cls == 'A' && Gb(words[end], kAgrNumber) == 2)
      SetGb(words[end], kAgrNumber, Gb(words[j], kAgrNumber) == 1 ? 1 : 0);
    RuSetTranslation(words[li], opens ? "indique si" : "si");
    RuMove(end, first, p - first + 1);
    if (!opens) SetClass(words[first - 1], kDeleted);
    RebuildSentence();
    return;
  }
}

void CRuFrParser::ClauseAfterComma() {
  // French sets no comma before the que or pour of a clause that completes
  // the one before (Cliquez sur le bouton pour fermer la fenêtre, Je sais
  // que le fichier est supprimé); знать before such a clause is savoir.
  bool changed = false;
  // Nor before a participle that says which of the things it means (Les
  // colonnes affichées dans la liste, Les fichiers créés hier sont
  // supprimés): the comma that closes it before the verb goes too.
  for (int k = 3; k + 1 < word_count; ++k) {
    const in_word* part = words[k + 1];
    if (words[k]->cls != ',' || words[k - 1]->cls != 'N' || (part->cls != 'E' && part->cls != 'A') ||
        (part->entry_cls != 'V' && part->entry_cls != 'A') || GbSet(part, kAgrShort) || !GbSet(part, kAgrPassive))
      continue;
    int close = k + 2;
    while (close < word_count && words[close]->cls != 0 && std::strchr(",*;:", words[close]->cls) == nullptr) ++close;
    // A clause that the verb follows loses both its commas; a predicate
    // without its verb yet (, удалены) keeps them.
    const bool closes = close + 1 < word_count && words[close]->cls == ',';
    if (closes && (words[close + 1]->cls == 0 || std::strchr("VXYKU", words[close + 1]->cls) == nullptr)) continue;
    SetClass(words[k], kDeleted);
    if (closes) SetClass(words[close], kDeleted);
    changed = true;
  }
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* comma = words[k];
    in_word* conjunction = words[k + 1];
    if (comma->cls != ',' || (conjunction->cls != 'C' && conjunction->cls != 'J') ||
        !(TextIs(conjunction, "что"_w1251) || TextIs(conjunction, "чтобы"_w1251)))
      continue;
    SetClass(comma, kDeleted);
    changed = true;
    // в том, что after a verb (Убедитесь в том, что ...) says the clause
    // itself: Assurez-vous que ...
    int at = k - 1;
    if (at >= 3 && words[at]->cls == 'N' && TextIs(words[at], "том"_w1251)) {
      int p = at - 1;
      if (words[p]->cls == 'T' && words[p]->text[0] == '\0') --p;
      if (p >= 2 && words[p]->cls == 'P' && TextIs(words[p], "в"_w1251) && words[p - 1]->cls != '*') {
        for (int j = p; j <= at; ++j) SetClass(words[j], kDeleted);
        at = p - 1;
      }
    }
    in_word* verb = words[at];
    if (verb->cls == 'V' && LemmaIs(verb, "знать"_w1251) && TextIs(conjunction, "что"_w1251))
      RuSetTranslation(verb, "savoir");
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::ParticipleClauses() {
  // An active participle before its noun (всплывающие окна, уже
  // работающему экземпляру) that the ending table read through its verb
  // says what the thing does: French says it in a clause after the noun
  // (les fenêtres qui apparaissent, l'instance qui fonctionne déjà), its
  // adverbs after the verb.
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* participle = words[k];
    in_word* noun = words[k + 1];
    if (participle->cls != 'G' || participle->entry_cls != 'V' || participle->state < zq::kStateFound ||
        noun->cls != 'N' || noun->state < zq::kStateFound || Has(noun, ru::kProperNoun))
      continue;
    int first = k;
    while (first > 1 && words[first - 1]->cls == 'D') --first;
    // After a comma the participle follows its own noun and the noun after
    // it is its object (каталоги, содержащие ФАЙЛ).
    if (words[first - 1]->cls == ',') continue;
    SetClass(participle, 'V');
    SetGb(participle, kAgrPerson, 3);
    SetGb(participle, kAgrNumber, Gb(noun, kAgrNumber) == 0 ? 0 : 1);
    SetGb(participle, kAgrTense, 0);
    // The noun first, then qui, the verb and its adverbs.
    RuMove(first, k + 1, 1);
    if (in_word* who = RuInsert(first + 1, 'S', "qui")) who->state = zq::kStateFixed;
    const int adverbs = k - first;
    if (adverbs > 0) RuMove(first + adverbs + 3, first + 2, adverbs);
    // The clause keeps the rows that give an object or a complement its
    // article from seeing the noun: it is the one in front of the reader
    // (Masquer les notifications qui apparaissent).
    int shift = 0;
    if (words[first - 1]->cls == 'N' && GbHas(noun, kAgrCase, kCaseBitGenitive)) {
      if (in_word* de = RuInsert(first, 'P', "de")) {
        SetGb(de, kAgrAspect, 1);
        shift = 1;
      }
    }
    if (std::strchr("VPN", words[first - 1 + shift]->cls) != nullptr)
      if (in_word* t = RuInsert(first + shift, 'T', "")) {
        Set(t, ru::kDefinite);
        ++shift;
      }
    RebuildSentence();
    changed = true;
    k = first + adverbs + 2 + shift;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::SubjectBeforeReflexive() {
  // A line that opens with a reflexive present and names its subject after
  // it (Загружается расширенный поиск, Создаётся структура файла) says
  // what is being done to that thing: French names the thing first and
  // says it in the passive (La recherche étendue est chargée), where the
  // verb first would leave it no subject (Est chargé recherche).
  if (word_count < 4 || static_cast<unsigned char>(words[1]->cls) != "З"_c1251 || Gb(words[1], kAgrTense) != 0)
    return;
  const std::string_view verb(words[1]->text);
  // Имеются is there are, not a passive.
  if (!verb.ends_with("ся"_w1251) || LemmaIs(words[1], "иметься"_w1251) || TextIs(words[1], "имеется"_w1251) ||
      TextIs(words[1], "имеются"_w1251))
    return;
  int to = 2;
  while (to < word_count && words[to]->cls != 0 &&
         (std::strchr("ANP#", words[to]->cls) != nullptr ||
          static_cast<unsigned char>(words[to]->cls) == zq::cls::kUnknownCapital))
    ++to;
  if (to == 2 || to >= word_count || std::strchr("*,;:", words[to]->cls) == nullptr) return;
  const in_word* head = nullptr;
  for (int j = 2; j < to && head == nullptr; ++j)
    if (words[j]->cls == 'N') head = words[j];
  if (head == nullptr || words[2]->cls == 'P' || Has(head, ru::kProperNoun) ||
      (Gb(head, kAgrCase) != 0 && !GbHas(head, kAgrCase, kCaseBitNominative)))
    return;
  RuMove(to, 1, 1);
  RebuildSentence();
}

void CRuFrParser::SubjectOfAPast() {
  // A Russian past that opens the sentence has left its subject out (Открыл
  // файл, Ушла); French cannot: il or elle by the verb's gender, ils or elles
  // in the plural (Il a ouvert le fichier, Elle est partie).
  for (int k = 1; k + 1 < word_count; ++k) {
    // After a group that the analysis cut off with ';' (На устройстве не
    // осталось места) the verb has its subject behind it or none.
    if (words[k - 1] == nullptr || (words[k - 1]->cls != '*' && words[k - 1]->cls != ':')) continue;
    int v = k;
    if (words[v]->cls == 'K') ++v;
    in_word* aux = words[v];
    if (aux == nullptr || (aux->cls != 'Y' && aux->cls != 'X') || Gb(aux, kAgrPerson) != 3) continue;
    const char* auxText = TranslationOf(aux);
    if (std::strcmp(auxText, "avoir") != 0 && std::strcmp(auxText, kEtre) != 0) continue;
    int p = v + 1;
    while (p < word_count && words[p] != nullptr && (words[p]->cls == 'K' || words[p]->cls == 'D')) ++p;
    const in_word* part = p < word_count ? words[p] : nullptr;
    // Only a verb's past: the participle of a passive or a short form has
    // its subject before it or none (Отправлено).
    if (part == nullptr || part->cls != 'E' || part->entry_cls != 'V' || GbSet(part, kAgrPassive)) continue;
    // A verb that takes no object may have its subject after it still
    // (Произошла ошибка при ...): no pronoun then.
    bool nounAfter = false;
    for (int j = p + 1; j < word_count && words[j] != nullptr && std::strchr("*;:", words[j]->cls) == nullptr; ++j)
      nounAfter = nounAfter || words[j]->cls == 'N';
    if (nounAfter && !Has(part, ru::kTransitive)) continue;
    in_word* r = RuInsert(k, 'R', "");
    if (r == nullptr) return;
    SetGb(r, kAgrPerson, 3);
    SetGb(r, kAgrNumber, Gb(aux, kAgrNumber) == 1 ? 1 : 0);
    if (Gb(aux, kAgrGender) == 2) {
      RuSetTranslation(r, Gb(aux, kAgrNumber) == 1 ? "elles" : "elle");
      SetEntry(r, 'R');
    }
    RebuildSentence();
    ++k;
  }
}

void CRuFrParser::PronounSubjectPerson() {
  // The Russian past and должен name no person: the pronoun in front of
  // the verb gives it, over the negation between them (Nous ne jouions pas,
  // Vous devez redémarrer).
  for (int k = 2; k < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || (v->cls != 'V' && v->cls != 'U' && v->cls != 'X' && v->cls != 'Y') ||
        Gb(v, kAgrPerson) == 0 || GbHas(v, kAgrFlags, kFlImperative))
      continue;
    in_word* r = PronounBefore([this](int j) { return RuWordAt(j); }, k);
    if (r == nullptr || Gb(r, kAgrPerson) == 0 || r->entry_cls != 'R') continue;
    SetGb(v, kAgrPerson, Gb(r, kAgrPerson));
    SetGb(v, kAgrNumber, Gb(r, kAgrNumber));
  }
}

void CRuFrParser::PresentAfterIf() {
  // Russian puts a condition to come in the future (Если вы удалите файл,
  // Если файл будет удалён); French says it in the present after si (Si
  // vous supprimez le fichier, Si le fichier est supprimé), the future
  // staying in the clause that follows.
  for (int k = 1; k + 1 < word_count; ++k) {
    if ((words[k]->cls != 'C' && words[k]->cls != ';') || !TextIs(words[k], "если"_w1251)) continue;
    // To the comma that closes the condition, over the verbs и joins (Si
    // vous supprimez le fichier et fermez la fenêtre).
    for (int j = k + 1; j < word_count && words[j] != nullptr && words[j]->cls != ',' && words[j]->cls != '*' &&
                        words[j]->cls != ';';
         ++j) {
      in_word* v = words[j];
      if ((v->cls == 'V' || v->cls == 'X' || v->cls == 'Y') && Gb(v, kAgrTense) == 2) SetGb(v, kAgrTense, 0);
    }
  }
}

void CRuFrParser::HowOrAs() {
  // как is comme before what something is taken as (Copier comme texte,
  // Enregistrer comme HTML), and comment where it asks how: opening a
  // question (Как открыть файл? Comment ouvrir le fichier ?) or a clause
  // after a comma with its verb or subject (Я не знаю, как это работает:
  // je ne sais pas comment cela fonctionne).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* how = words[k];
    if (how->cls != 'D' || !TextIs(how, "как"_w1251)) continue;
    const in_word* next = words[k + 1];
    const bool clause = next->cls == 'R' || (next->cls == 'V' && Gb(next, kAgrPerson) == 0 &&
                                             !GbHas(next, kAgrFlags, kFlImperative));
    const bool asks = (k == 1 && sentence_mark == '?') || (words[k - 1]->cls == ',' && clause);
    // Saving as, with the name left to the dialog that follows, is sous
    // (Сохранить файл как...: Enregistrer le fichier sous...), the object
    // with its article.
    if (!asks && (next->cls == '*' || next->cls == ':')) {
      static constexpr const char* kSave[] = {"сохранить"_w1251, "сохранять"_w1251, "экспортировать"_w1251,
                                              "записать"_w1251, nullptr};
      int v = k - 1;
      while (v > 0 && words[v]->cls != 0 && std::strchr("TAN", words[v]->cls) != nullptr) --v;
      if (v > 0 && words[v]->cls == 'V' && words[v]->lemma != nullptr && OneOfWords(words[v]->lemma, kSave)) {
        RuSetTranslation(how, "sous");
        how->state = zq::kStateFixed;
        const in_word* object = nullptr;
        for (int j = v + 1; j < k && object == nullptr; ++j)
          if (words[j]->cls == 'N') object = words[j];
        if (v + 1 < k && words[v + 1]->cls != 'T' && object != nullptr && !Has(object, ru::kNoArticle) &&
            !Has(object, ru::kProperNoun))
          if (in_word* t = RuInsert(v + 1, 'T', "")) {
            Set(t, ru::kDefinite);
            RebuildSentence();
            ++k;
          }
        continue;
      }
    }
    if (!asks) {
      // What follows comme is named bare: Copier comme texte.
      if (words[k + 1]->cls == 'T' && words[k + 1]->text[0] == '\0') {
        Clear(words[k + 1], ru::kDefinite);
        Clear(words[k + 1], ru::kIndefinite);
      }
      continue;
    }
    RuSetTranslation(how, "comment");
    how->state = zq::kStateFixed;
    if (words[k - 1]->cls != ',') continue;
    // An indirect question takes no comma, and one knows it with savoir:
    // Je ne sais pas comment ouvrir le fichier.
    SetClass(words[k - 1], kDeleted);
    int v = k - 2;
    while (v > 0 && words[v]->cls == 'D') --v;
    if (v > 0 && words[v]->cls == 'V' && LemmaIs(words[v], "знать"_w1251)) RuSetTranslation(words[v], "savoir");
    RebuildSentence();
    --k;
  }
}

void CRuFrParser::DashCopula() {
  // A statement of two noun groups joined by a dash says what the first
  // is, with the copula Russian leaves out (Москва — столица России:
  // Moscou est la capitale de la Russie); это after the dash is the
  // copula's too (Файл — это документ: Le fichier est un document). A
  // label's dash joins the names of a menu path and stays.
  if (sentence_mark != '.' || word_count < 5) return;
  auto nounGroup = [this](int from, int to) {
    bool noun = false;
    for (int k = from; k < to; ++k) {
      const in_word* w = words[k];
      // A participle that became an adjective (introuvable) says what
      // happened to the noun: the dash stays (Erreur — fichier introuvable).
      if (w == nullptr || w->cls == 0 || std::strchr("TAONPQ", w->cls) == nullptr ||
          (w->cls == 'A' && w->entry_cls != 'A'))
        return false;
      noun = noun || w->cls == 'N';
    }
    return noun;
  };
  int dash = 1;
  while (dash < word_count - 1 && words[dash]->cls != '^') ++dash;
  if (dash >= word_count - 2 || !nounGroup(1, dash)) return;
  int from = dash + 1;
  if (words[from]->cls == 'R' && TextIs(words[from], "это"_w1251)) ++from;
  int end = from;
  while (end < word_count - 1 && words[end]->cls != ',') ++end;
  if (!nounGroup(from, end)) return;
  const in_word* subject = nullptr;
  for (int k = 1; k < dash && subject == nullptr; ++k)
    if (words[k]->cls == 'N') subject = words[k];
  // Ошибка — ..., Внимание — ...: the dash of a message's heading.
  if (subject->lemma != nullptr && OneOfWords(subject->lemma, kMessageNouns)) return;
  // The one thing a complement names makes its noun the one of its kind:
  // la capitale de la Russie.
  for (int k = from; k + 2 < end; ++k) {
    if (words[k]->cls != 'T' || words[k + 1]->cls != 'N' || words[k + 2]->cls != 'P' ||
        std::strcmp(TranslationOf(words[k + 2]), "de") != 0)
      continue;
    const int n = k + 3 < end && words[k + 3]->cls == 'T' ? k + 4 : k + 3;
    if (n < end && words[n]->cls == 'N' &&
        (Has(words[n], ru::kProperNoun) || IsRussianCapital(static_cast<unsigned char>(words[n]->text[0])))) {
      Set(words[k], ru::kDefinite);
      Clear(words[k], ru::kIndefinite);
    }
    break;
  }
  // The predicate's noun without a determiner is one of its kind (Le
  // fichier est un document).
  if (words[from]->cls == 'N' && !Has(words[from], ru::kNoArticle) && !Has(words[from], ru::kProperNoun))
    if (in_word* t = RuInsert(from, 'T', "")) Set(t, ru::kIndefinite);
  for (int k = dash + 1; k < from; ++k) SetClass(words[k], kDeleted);
  SetClass(words[dash], kDeleted);
  if (in_word* x = RuInsert(dash, 'X', kEtre)) {
    SetGb(x, kAgrPerson, 3);
    SetGb(x, kAgrNumber, Gb(subject, kAgrNumber) == 1 ? 1 : 0);
  }
  // A subject that was taken for a heading's (Файлы — ...) is the one the
  // statement speaks of: Les fichiers sont des documents.
  if (words[1] == subject && !Has(subject, ru::kNoArticle) && !Has(subject, ru::kProperNoun))
    if (in_word* t = RuInsert(1, 'T', "")) Set(t, ru::kDefinite);
  RebuildSentence();
}

void CRuFrParser::NameAfterADash() {
  // A dash that is no copula parts a name or a number from what follows
  // (Claws Mail - Просмотр сообщения, 0 — Отладка отключена,
  // Кирпич-амортизатор): what follows is named bare, as a heading's
  // subject is (Claws Mail - Aperçu du message, was - un Aperçu; 0 —
  // Débogage désactivé, was — un Débogage est désactivé).
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* t = words[k + 1];
    if (words[k]->cls != '^' || t->cls != 'T' || t->text[0] != '\0' || Has(t, ru::kDefinite) ||
        !Has(t, ru::kIndefinite) || words[k + 2]->cls != 'N')
      continue;
    // The subject of a clause after the dash is the one the reader knows
    // (La demande a échoué - le client n'a pas lancé identd).
    bool clause = false;
    for (int j = k + 3; j < word_count && words[j]->cls != ',' && words[j]->cls != '*' && !clause; ++j)
      clause = (words[j]->cls == 'V' || words[j]->cls == 'Y') && Gb(words[j], kAgrPerson) != 0;
    if (clause) {
      Clear(t, ru::kIndefinite);
      Set(t, ru::kDefinite);
      continue;
    }
    SetClass(t, kDeleted);
    changed = true;
    // The state of a label's thing goes without the copula there, as it
    // does where the thing opens the label.
    in_word* x = k + 3 < word_count ? words[k + 3] : nullptr;
    const in_word* part = k + 4 < word_count ? words[k + 4] : nullptr;
    if (sentence_mark == kLabelMark && x != nullptr && part != nullptr && x->cls == 'X' && x->text[0] == '\0' &&
        std::strcmp(TranslationOf(x), kEtre) == 0 && Gb(x, kAgrTense) == 0 &&
        (part->cls == 'E' || (part->cls == 'A' && GbSet(part, kAgrShort))) && k + 5 == word_count - 1)
      SetClass(x, kDeleted);
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::CestBeforeANoun() {
  if (word_count < 5) return;
  in_word* r = words[1];
  in_word* x = words[2];
  if (r == nullptr || x == nullptr || r->cls != 'R' || r->entry_cls != 'R' || Gb(r, kAgrPerson) != 3 ||
      Gb(r, kAgrNumber) != 0 || x->cls != 'X' || std::strcmp(TranslationOf(x), kEtre) != 0)
    return;
  // The predicate is a noun group alone up to the end of the sentence.
  // The predicate is a noun group, with a complement in the genitive at
  // most (C'est un bon ami de mon frère), up to the end of the sentence.
  int n = 3;
  const bool determined = words[n]->cls == 'O' || words[n]->cls == 'T';
  while (n < word_count && words[n]->cls != 0 && std::strchr("AOT", words[n]->cls) != nullptr) ++n;
  if (n >= word_count || words[n]->cls != 'N' || Gb(words[n], kAgrNumber) == 1 || Has(words[n], ru::kProperNoun) ||
      Has(words[n], ru::kNoArticle))
    return;
  auto runOf = [this](int k, const char* classes) {
    while (k < word_count && words[k]->cls != 0 && std::strchr(classes, words[k]->cls) != nullptr) ++k;
    return k;
  };
  int end = runOf(n + 1, "A");
  if (end < word_count && words[end]->cls == 'P' && std::strcmp(TranslationOf(words[end]), "de") == 0)
    end = runOf(end + 1, "AOTN");
  // A bare noun names a trade or a role, which French says with il
  // (Il est enseignant).
  if (end != word_count - 1 || n == 3) return;
  RuSetTranslation(r, "ce");
  SetGb(x, kAgrPerson, 3);
  SetGb(x, kAgrNumber, 0);
  if (!determined)
    if (in_word* t = RuInsert(3, 'T', "")) Set(t, ru::kIndefinite);
  RebuildSentence();
}

void CRuFrParser::ThereIs() {
  int x = 1;
  // Only a place may come before: a subject before есть is У меня есть's
  // or a copula's.
  while (x < word_count && words[x]->cls != 0 && std::strchr("DPTAN;", words[x]->cls) != nullptr) ++x;
  if (x + 2 >= word_count || words[x]->cls != 'X' ||
      (std::strcmp(words[x]->text, "есть"_w1251) != 0 && std::strcmp(words[x]->text, "Есть"_w1251) != 0) ||
      (words[x + 1]->cls != 'T' && words[x + 1]->cls != 'N' && words[x + 1]->cls != 'Q'))
    return;
  for (int k = 1; k < x; ++k)
    if (words[k]->cls == 'N' && (k == 1 || words[k - 1]->cls != 'P') && (k < 2 || words[k - 2]->cls != 'P')) return;
  int end = x + 1;
  // A number counts what there is (Il y a deux options).
  while (end < word_count && words[end]->cls != 0 && std::strchr("TAONQ", words[end]->cls) != nullptr) ++end;
  if (end != word_count - 1) return;
  in_word* there = words[x];
  SetClass(there, 'D');
  RuSetTranslation(there, "il y a");
  there->state = zq::kStateFixed;
  if (x > 1) RuMove(end, 1, x - 1);
  RebuildSentence();
}

int CRuFrParser::RelativeAfterPreposition(int k, bool dative) {
  // в котором, с которым, к которой: dans lequel, avec lequel, à laquelle.
  // The relative takes its noun's French gender (папка, в которой: le
  // dossier dans lequel), à and de fold into it (auquel, duquel). The
  // dative is the case of à (Écran auquel appartient l'appareil).
  in_word* which = words[k];
  in_word* prep = dative ? nullptr : words[k - 1];
  const int lead = dative ? k : k - 1;
  if ((prep != nullptr && prep->text[0] == '\0') || lead < 3) return 0;
  const bool comma = words[lead - 1]->cls == ',';
  const in_word* noun = words[comma ? lead - 2 : lead - 1];
  if (noun->cls != 'N' || noun->state < zq::kStateFound) return 0;
  // The noun is the one whose number and gender the relative has: the
  // head before its genitive complement as well (Количество знаков, после
  // которого: Le nombre de caractères après lequel).
  auto fits = [which](const in_word* n) {
    if (Gb(which, kAgrNumber) == 1) return Gb(n, kAgrNumber) != 0;
    return Gb(n, kAgrNumber) != 1 && (which->agr[kAgrGender] == 0 || n->agr[kAgrGender] == 0 ||
                                       which->agr[kAgrGender] == n->agr[kAgrGender]);
  };
  if (!fits(noun))
    for (int j = (comma ? lead - 3 : lead - 2), seen = 0; j >= 1 && seen < 4; --j, ++seen) {
      const in_word* w = words[j];
      if (w->cls == 'N' && fits(w)) {
        noun = w;
        break;
      }
      if (!(w->cls == 'N' || w->cls == 'T' || w->cls == 'A' || (w->cls == 'P' && w->text[0] == '\0'))) break;
    }
  unsigned char gender = FrenchGenderByDictionary(dic_sys, TranslationOf(noun), false);
  if (gender == 0) gender = FrenchGenderByEnding(TranslationOf(noun));
  if (gender == 0) gender = noun->agr[kAgrGender] == 2 ? 2 : 1;
  const bool plural = Gb(noun, kAgrNumber) == 1;
  char french[kTranBufSize];
  if (dative)
    std::strcpy(french, "à"_w1252);
  else
    FirstTranslation(prep, french);
  static constexpr const char* kForms[3][4] = {
      // masculine, feminine; singular, plural
      {"lequel", "laquelle", "lesquels", "lesquelles"},
      {"auquel", "à laquelle"_w1252, "auxquels", "auxquelles"},
      {"duquel", "de laquelle", "desquels", "desquelles"},
  };
  const int row = std::strcmp(french, "à"_w1252) == 0 ? 1 : std::strcmp(french, "de") == 0 ? 2 : 0;
  const int column = (plural ? 2 : 0) + (gender == 2 ? 1 : 0);
  // The subject that follows the clause's verb is the one meant (le
  // dossier dans lequel sont stockés les fichiers, was des fichiers).
  int v = k + 1;
  while (v < word_count && (words[v]->cls == 'D' || words[v]->cls == 'K')) ++v;
  if (v + 1 < word_count && std::strchr("VXE", words[v]->cls) != nullptr && Gb(words[v], kAgrPerson) == 3) {
    // être and its participle (sont mesurées).
    if (words[v]->cls == 'X' && words[v + 1]->cls == 'E' && v + 2 < word_count) ++v;
    in_word* t = words[v + 1];
    in_word* subject = t->cls == 'T' && v + 2 < word_count ? words[v + 2] : t;
    if (subject->cls == 'N' && GbHas(subject, kAgrCase, kCaseBitNominative) && !Has(subject, ru::kProperNoun) &&
        !Has(subject, ru::kNoArticle)) {
      if (t->cls == 'T') {
        Clear(t, ru::kIndefinite);
        Set(t, ru::kDefinite);
      } else if (in_word* article = RuInsert(v + 1, 'T', "")) {
        Set(article, ru::kDefinite);
        RebuildSentence();
      }
    }
  }
  SetClass(which, 'S');
  // из: what a thing comes out of (le fichier à partir duquel).
  if (row == 2 && prep != nullptr && TextIs(prep, "из"_w1251)) {
    char from[kTranBufSize];
    std::strcpy(from, "à partir "_w1252);
    std::strcat(from, kForms[row][column]);
    RuSetTranslation(which, from);
  } else {
    RuSetTranslation(which, kForms[row][column]);
  }
  which->state = zq::kStateFixed;
  int removed = 0;
  if (prep != nullptr && row != 0) {
    SetClass(prep, kDeleted);
    ++removed;
  } else if (prep != nullptr) {
    RuSetTranslation(prep, french);
  }
  // The clause that tells which of the things is meant takes no comma.
  if (comma) {
    SetClass(words[lead - 1], kDeleted);
    ++removed;
  }
  if (removed != 0) RebuildSentence();
  return removed;
}

void CRuFrParser::RelativePronouns() {
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* which = words[k];
    if (which == nullptr) continue;
    // Only the subject and the object are qui and que; after a preposition
    // it is lequel, which takes the gender and number of its French noun.
    // The analysis reads some of its forms as adjectives (которой: dont).
    if (words[k - 1]->cls == 'P' && (which->cls == 'S' || which->cls == 'A' || which->cls == 'O') && Relative(which)) {
      k -= RelativeAfterPreposition(k, false);
      continue;
    }
    // The noun that has the relative in the genitive follows dont, with its
    // article (Папки, имена которых начинаются с точки: Les dossiers dont
    // les noms commencent par un point).
    if (k >= 4 && words[k - 1]->cls == 'N' && words[k - 2]->cls == ',' && words[k - 3]->cls == 'N' &&
        (which->cls == 'S' || which->cls == 'A' || which->cls == 'O') && Relative(which) &&
        GbHas(which, kAgrCase, kCaseBitGenitive) &&
        (Gb(words[k - 1], kAgrCase) == 0 || GbHas(words[k - 1], kAgrCase, kCaseBitNominative)) &&
        k + 1 < word_count && std::strchr("VXE", words[k + 1]->cls) != nullptr && Gb(words[k + 1], kAgrPerson) == 3) {
      SetClass(which, 'S');
      RuSetTranslation(which, "dont");
      which->state = zq::kStateFixed;
      SetClass(words[k - 2], kDeleted);
      RuMove(k - 1, k, 1);
      RebuildSentence();
      if (in_word* t = RuInsert(k - 1, 'T', "")) Set(t, ru::kDefinite);
      RebuildSentence();
      continue;
    }
    if (which->cls != 'S' || which->lemma == nullptr || std::strcmp(which->lemma, "который"_w1251) != 0) continue;
    if (words[k - 1]->cls == 'P') continue;
    if (Gb(which, kAgrCase) == kCaseBitDative) {
      k -= RelativeAfterPreposition(k, true);
      continue;
    }
    int n = k + 1;
    while (n < word_count && words[n] != nullptr && (words[n]->cls == 'D' || words[n]->cls == 'K')) ++n;
    const in_word* next = n < word_count ? words[n] : nullptr;
    if (next == nullptr || next->cls == 0) continue;
    const char* pronoun = nullptr;
    const unsigned char cases = Gb(which, kAgrCase);
    const bool nominative = cases == 0 || (cases & kCaseBitNominative) != 0;
    const bool accusative = (cases == 0 || (cases & kCaseBitAccusative) != 0) &&
                            (cases & ~(kCaseBitNominative | kCaseBitAccusative)) == 0;
    const bool verb = std::strchr("VXYUE", next->cls) != nullptr;
    // The relative is the subject of a verb of the third person only: a
    // verb of the first or second person has its subject left out
    // (каталоги, которые хотите использовать: que vous voulez utiliser).
    const bool ownPerson = verb && (Gb(next, kAgrPerson) == 1 || Gb(next, kAgrPerson) == 2);
    if (verb && nominative && !ownPerson &&
        (cases & (kCaseBitGenitive | kCaseBitDative | kCaseBitInstrumental | kCaseBitPrepositional)) == 0)
      pronoun = "qui";
    else if (accusative && (ownPerson || next->cls == 'R' || next->cls == 'N' || next->cls == 'T'))
      pronoun = "que";
    if (pronoun == nullptr) continue;
    RuSetTranslation(which, pronoun);
    // The clause that tells which of the things is meant takes no comma
    // in French.
    if (words[k - 1]->cls == ',' && k > 2 && words[k - 2]->cls == 'N') {
      SetClass(words[k - 1], kDeleted);
      RebuildSentence();
    }
  }
}

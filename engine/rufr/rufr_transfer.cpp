// Russian to French transfer: the passes around the lexical choice, in
// their order. Each pass lives in the file of its topic beside this one
// (rufr_articles, _clauses, _verb_groups, _predicates, _prepositions,
// _messages, _senses, _noun_groups; the cases of the rule tables in
// rufr_table_cases); this file keeps the order they run in and the small
// steps between them.

#include <cstring>
#include <strings.h>
#include <string_view>

#include "common/cp_literal.h"
#include "common/word_queue.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/fromru/rude_rufr_tables.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace zq::rufr;

short CRuFrParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  FixedPhrases();
  WhetherClauses();
  // A short participle right after который is the relative clause's
  // predicate, with être (Les fichiers qui sont sélectionnés, was qui
  // sélectionnés).
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* e = words[k + 1];
    if (words[k]->cls != 'S' || !Relative(words[k]) || e->cls != 'E' || !GbSet(e, kAgrShort) ||
        !GbSet(e, kAgrPassive) || !GbHas(words[k], kAgrCase, kCaseBitNominative))
      continue;
    SetClass(e, "З"_c1251);
    SetGb(e, kAgrAspect, 0);
    SetGb(e, kAgrPerson, 3);
    if (Gb(words[k], kAgrNumber) == 1) SetGb(e, kAgrNumber, 1);
    // It agrees with the French noun the relative stands for (les
    // adresses qui sont sélectionnées).
    const in_word* noun = words[k - 1]->cls == ',' && k > 2 ? words[k - 2] : words[k - 1];
    if (noun->cls == 'N' && noun->state >= zq::kStateFound) {
      unsigned char g = FrenchGenderByDictionary(dic_sys, TranslationOf(noun), false);
      if (g == 0) g = FrenchGenderByEnding(TranslationOf(noun));
      if (g != 0) e->agr[kAgrGender] = g;
    }
    RebuildSentence();
  }
  // A short participle the lookup read as its adjective (задан: défini,
  // указан: spécifié) after a message's opening не is the negated
  // participle of the terse message, whose subject follows it (Не задан
  // поисковый запрос: Demande de recherche non définie).
  if (word_count > 4 && words[1]->cls == 'K' && TextIs(words[1], "не"_w1251) && words[2]->cls == 'A' &&
      GbSet(words[2], kAgrShort) && (words[3]->cls == 'A' || words[3]->cls == 'N'))
    SetClass(words[2], 'E');
  AdjectivesAsNouns();
  // Internet is a name in French, without an article (Aucune connexion à
  // Internet); в интернете has a rule of its own (sur Internet).
  for (int k = 1; k < word_count; ++k)
    if (words[k]->cls == 'N' && !(TextIs(words[k - 1], "в"_w1251) || TextIs(words[k - 1], "во"_w1251)) &&
        strncasecmp(TranslationOf(words[k]), "internet", 8) == 0 &&
        (TranslationOf(words[k])[8] == '\0' || TranslationOf(words[k])[8] == ';'))
      Set(words[k], ru::kNoArticle);
  GoingOn();
  SubjectBeforeReflexive();
  ParticipleClauses();
  EllipsisLabel();
  LowerCaseAfterColon();
  ReadOnly();
  // A label opening with о and what it tells about names the window that
  // tells it (О программе: À propos du programme, was De programme; Об
  // Audacity...: À propos d'Audacity...).
  if ((sentence_mark == kLabelMark || sentence_mark == ':') && word_count > 3 && words[1]->cls == 'P' &&
      (TextIs(words[1], "о"_w1251) || TextIs(words[1], "об"_w1251) || TextIs(words[1], "обо"_w1251)) &&
      GbHas(words[1], kAgrCase, kCaseBitPrepositional))
    RuSetTranslation(words[1], "à propos de"_w1252);
  // A perfective past tells of something done: the passé composé (Vous
  // avez enregistré le fichier), where an imperfective one keeps the
  // imparfait.
  for (int k = 1; k < word_count; ++k)
    if (IsPerfectivePast(words[k])) SetGb(words[k], kAgrAspect, 1);
  // données is a plural in French whatever the Russian number read
  // (Impossible de charger les données, Les données sont enregistrées), and
  // so is the information a program shows (Informations de débogage,
  // Afficher les informations).
  for (int k = 1; k < word_count; ++k)
    if (words[k]->cls == 'N') {
      char first[kTranBufSize];
      FirstTranslation(words[k], first);
      if (std::strcmp(first, "information") == 0) {
        SetGb(words[k], kAgrNumber, 1);
        continue;
      }
      if (std::strcmp(first, "données"_w1252) != 0) continue;
      SetGb(words[k], kAgrNumber, 1);
      words[k]->agr[kAgrGender] = 2;
      // данные, read as a noun, has no case of its own: its form is the
      // nominative and the accusative.
      if (Gb(words[k], kAgrCase) == 0 && std::strlen(words[k]->text) == std::strlen("данные"_w1251) &&
          std::strcmp(words[k]->text + 1, "анные"_w1251) == 0)
        SetGb(words[k], kAgrCase, kCaseBitNominative | kCaseBitAccusative);
    }
  // A noun read in the genitive alone whose form ends in а, я, ы or и is
  // one thing: no genitive plural ends so (выделения, строки, отладки
  // against выделений, строк). The form is also a nominative plural, which
  // the analysis may have kept (Jouer jusqu'à la fin de la sélection, was
  // de sélections).
  for (int k = 1; k < word_count; ++k) {
    in_word* noun = words[k];
    if (noun->cls != 'N' || Gb(noun, kAgrCase) != kCaseBitGenitive || Gb(noun, kAgrNumber) == 0 ||
        Has(noun, ru::kPluralOnly) || noun->state < zq::kStateFound)
      continue;
    // -ами, -ями: an instrumental plural read as the genitive of an act's
    // object (Управление пользователями).
    const std::string_view form(noun->text);
    if ((form.ends_with("а"_w1251) || form.ends_with("я"_w1251) || form.ends_with("ы"_w1251) ||
         form.ends_with("и"_w1251)) &&
        !form.ends_with("ми"_w1251))
      SetGb(noun, kAgrNumber, 0);
  }
  // начала right after a preposition is the noun начало, not the past of
  // начать (до начала: jusqu'au début, с начала: depuis le début).
  for (int k = 2; k < word_count; ++k)
    if (words[k]->cls == 'V' && TextIs(words[k], "начала"_w1251) && words[k - 1]->cls == 'P' &&
        words[k - 1]->text[0] != '\0') {
      SetClass(words[k], 'N');
      SetEntry(words[k], 'N');
      RuSetTranslation(words[k], "début"_w1252);
      words[k]->agr[kAgrGender] = 1;
      words[k]->agr[kAgrNumber] = 0;
      words[k]->agr[kAgrPerson] = 3;
      words[k]->agr[kAgrCase] = static_cast<unsigned char>(kCaseBitGenitive);
      words[k]->agr[kAgrTense] = 0;
      release_word_block(words[k]->lemma);
      words[k]->lemma = word_block_dup("начало"_w1251);
    }
  LatinNameAfterItsNoun();
  TooMany();
  VerbSensesByObject();
  RequiredThing();
  ThingsThatWork();
  HaveNone();
  SameAs();
  HourBesideDate();
  ThisBeforeItsNoun();
  NoneOf();
  MissingThing();
  ComparativeForms();
  ThanAfterComparative();
  SimpleFuture();
  ShortPredicateFirst();
  ShortAdjectivePredicates();
  ShortPredicateBeforeAdverb();
  AdjectivePredicate();
  NegatedNounPredicate();
  MannerAfterParticiple();
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<zq::rufr::kPreTran1Rows>();
  RunRuleTable(zq::rufr::kPreTran1Rows, {.index = &kIndex1},
               [this](const RuleRow& row, RuleMatch& m) { return RuFrPreCase(1, row, m); });
  static const RuleRowIndex& kIndex2 = zq::rules::CompiledRowIndex<zq::rufr::kPreTran2Rows>();
  static const RuleRowIndex& kIndex3 = zq::rules::CompiledRowIndex<zq::rufr::kPreTran3Rows>();
  const short grouped =
      RuGroupThenWordTables(zq::rufr::kPreTran2Rows, kIndex2, zq::rufr::kPreTran3Rows, kIndex3,
                            [this](int table, const RuleRow& row, RuleMatch& m) { return RuFrPreCase(table, row, m); });
  if (grouped != 0) ArticleBeforeCommandObject();
  AllTakesTheArticle();
  SubjectAfterOpening();
  CommandAfterOpening();
  CoordinatedObjects();
  // The object a placeholder names (открыть файл %s) is the one the
  // message speaks of: Impossible d'ouvrir le fichier %s.
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* v = words[k];
    const in_word* n = words[k + 1];
    if (v->cls != 'V' || v->entry_cls != 'V' || n->cls != 'N' || words[k + 2]->cls != '%' ||
        Has(n, ru::kNoArticle) || Has(n, ru::kProperNoun) ||
        (Gb(n, kAgrCase) != 0 && !GbHas(n, kAgrCase, kCaseBitAccusative)))
      continue;
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, ru::kDefinite);
    RebuildSentence();
    ++k;
  }
  TerseNegativeMessage();
  NotAll();
  // A command-line option's help says what it does with a bare infinitive
  // (-h afficher l'aide): the option is no noun the infinitive completes
  // with de.
  if (word_count > 4 && words[1]->cls == '^' && words[2]->cls == '#' && words[3]->cls == 'B' &&
      words[4]->cls == 'V') {
    SetClass(words[3], kDeleted);
    RebuildSentence();
  }
  PluralInformation();
  return grouped;
}

short CRuFrParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  DemonstrativeDeterminers();
  // Файл был сохранён: Le fichier a été enregistré, the passé composé of
  // être (avoir été) before the participle.
  bool passive = false;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    in_word* p = PastPassiveParticiple(w);
    in_word* ete = p;
    // Past the adverbs between them as well: été goes before an adverb of
    // degree (Le fichier a été entièrement supprimé) and after one of time
    // (Le fichier a déjà été supprimé).
    if (p == nullptr && w->cls == 'X' && GbIs(w, kAgrTense, 1)) {
      in_word* d = next_word(w);
      while (d != nullptr && d->cls == 'D') d = next_word(d);
      if (d != nullptr && d != next_word(w) && GbIs(d, kAgrPassive, 1) && GbIs(d, kAgrShort, 1)) {
        p = d;
        char first[kTranBufSize];
        FirstTranslation(next_word(w), first);
        static constexpr const char* kTime[] = {"déjà"_w1252, "toujours", "jamais", "encore", "souvent", nullptr};
        ete = OneOfWords(first, kTime) ? p : next_word(w);
      }
    }
    if (p == nullptr) continue;
    SetClass(w, 'Y');
    SetTranslation(w, "avoir");
    SetGb(w, kAgrTense, 0);
    RuPrependPreText(ete, "été "_w1252);
    passive = true;
  }
  if (passive) RebuildSentence();
  EtreAuxiliary();
  NoneDone();
  TerseNegation();
  PresentAfterIf();
  ByWithoutArticle();
  DegreeWithItsAdjective();
  CoordinatedGenitives();
  NewPlaceIsAnyOne();
  IntoAFormat();
  AddTo();
  InAUnit();
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<zq::rufr::kPostTran1Rows>();
  if (!RuPhraseThenWordTables(
          zq::rufr::kPostTran1Rows, kIndex1, zq::rufr::kPostTran2Rows,
          [this](int table, const RuleRow& row, RuleMatch& m) { return RuFrPostCase(table, row, m); }))
    return rebuild;
  TraceStage("post-transfer words");
  RebuildSentence();
  word_count = GroupNouns(queue, words, cls_string);
  if (word_count > 0)
    RuRunWordTable(zq::rufr::kPostTran3Rows,
                   [this](const RuleRow& row, RuleMatch& m) { return RuFrPostCase(3, row, m); });
  Ungroup();
  RebuildSentence();
  DeterminerBeforeAdjectives();
  FromWithGenitive();
  InALanguage();
  HowOrAs();
  DashCopula();
  PleaseDo();
  SureToWant();
  WorthDoing();
  ClickOnScreenThings();
  GovernedPrepositions();
  InfinitiveAfterItsVerb();
  DativeObjects();
  RelativePronouns();
  ObjectPronouns();
  DeAfterQuantityAndNegation();
  PronominalVerbs();
  CestBeforeANoun();
  GenitiveAfterNet(words, word_count);
  NumberFromParticiple(words, word_count);
  if (PluralAfterFewNumbers(words, word_count)) RebuildSentence();
  DeBeforeACountedComplement();
  ThereIs();
  ImpossibleTo();
  FailedOnTheKnownOne();
  PronounSubjectPerson();
  SubjectOfAPast();
  NegatedInfinitives();
  NegationAdverbs();
  CopulaAfterAPrepositionalGroup();
  AllBeforeTheArticle();
  CopulaBeforeItsAdverbs();
  AllAsTheObject();
  TerseStateLabel();
  NameAfterADash();
  ClauseAfterComma();
  LowerDisplacedFirst();
  return rebuild;
}

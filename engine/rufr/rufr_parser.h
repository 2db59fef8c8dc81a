#pragma once

// The parser of the Russian to French direction: its passes over the rule
// machinery of CFromRuParser (engine/rules/parser_base.h), with their cases in
// the files beside this one.

#include "engine/rules/parser_base.h"

class ZQENGINE_API CRuFrParser : public CFromRuParser {
 public:
  CRuFrParser();
  ~CRuFrParser() override;
  short ChooseVariant() override;
  void FixEuphony() override;

  // ---- The first analysis (rufr_synt.cpp); its correction pass has no
  // rules and is never run. ----
  short SyntAnalys() override;
  short SyntCorr() override;
  // "avoir", "de", "à" ... for the shared cases.
  const char* FromRuText(FromRuWord word) const override;
  // ---- Transfer (rufr_transfer.cpp, which runs the passes below in their
  // order). ----
  short PreTransfer() override;
  short PostTransfer() override;

 protected:
  // ---- The cases of the first analysis's tables (rufr_synt.cpp). ----
  bool RuFrSyntCase(int table, const RuleRow& row, RuleMatch& m);
  // ---- The cases of the transfer tables (rufr_table_cases.cpp). ----
  // Marks a governed preposition: the pair (s, e) when their letters lie
  // between `from` and `to`.
  void RuFrMarkPreposition(in_word* s, in_word* e, unsigned char from, unsigned char to);
  bool RuFrPreCase(int table, const RuleRow& row, RuleMatch& m);
  bool RuFrPostCase(int table, const RuleRow& row, RuleMatch& m);
  // ---- Articles and determiners (rufr_articles.cpp). ----
  // The article a plural object of the verb at verbAt takes: 1 definite,
  // 2 indefinite, 0 none of the article word's.
  int PluralObjectArticle(short verbAt, short nounAt) const;
  static bool ChoosesOne(const in_word* verb);
  static bool BringsNewObject(const in_word* verb);
  // выбранный, текущий, указанный: the thing is the one in hand.
  static bool KnownOne(const in_word* adjective);
  bool SingularObjectIsNew(short verbAt, const in_word* adjective) const;
  // Whether the verb at verbAt opens a line that tells what a thing does,
  // its subject unsaid (Конвертирует метаданные).
  bool OpeningDescription(short verbAt) const;
  // Whether the verb at verbAt gives a command: an imperative, or an
  // infinitive that names one.
  bool CommandLike(short verbAt) const;
  // Whether the sentence is a heading: a label, or words without a verb
  // (Erreur du système de fichiers.).
  bool Heading() const;
  int OpeningPrepositionalPhrase() const;
  void SubjectAfterOpening();
  void CoordinatedObjects();
  // и between two genitives: de before the second (des fichiers et des
  // dossiers).
  void CoordinatedGenitives();
  // tout before a plural noun: the article after it (tous les fichiers).
  void AllTakesTheArticle();
  // The definite article before a command's object that a genitive
  // complement follows (the name of the file).
  void ArticleBeforeCommandObject();
  void AllBeforeTheArticle();
  void SameAs();
  // Это before a noun that a verb follows: the determiner ce.
  void ThisBeforeItsNoun();
  // этот and тот that the lookup read as pronouns before a noun of their
  // case are its determiner, with de where they open a genitive
  // complement (le nom de ce fichier).
  void DemonstrativeDeterminers();
  // по as par: the bare noun after it (Trier par date).
  void ByWithoutArticle();
  // в новом окне: dans une nouvelle fenêtre.
  void NewPlaceIsAnyOne();
  // Impossible de créer le dossier: the definite article after a failure.
  void FailedOnTheKnownOne();
  // de without an article after a quantity (beaucoup de fichiers) and
  // for the genitive object of a negated verb (pas de livres).
  void DeAfterQuantityAndNegation();
  void DeBeforeACountedComplement();
  // ---- Clauses: subjects, relatives, commas, whether-clauses, the copula of a dash (rufr_clauses.cpp). ----
  void EllipsisLabel();
  void LowerCaseAfterColon();
  // The comma between an opening phrase of a preposition and a command.
  void CommandAfterOpening();
  void NotAll();
  // ли opening a label or the object of its first verb: si, the subject
  // before the verb (Indique si la couleur est définie).
  void WhetherClauses();
  void ClauseAfterComma();
  void ParticipleClauses();
  // Загружается файл: the subject before the passive (Le fichier est chargé).
  void SubjectBeforeReflexive();
  // il, elle before a past that opens the sentence without its subject.
  void SubjectOfAPast();
  void PronounSubjectPerson();
  // The future of a condition after si: the present (Si vous supprimez).
  void PresentAfterIf();
  // как: comment where it asks, comme elsewhere.
  void HowOrAs();
  // être for the dash between two noun groups of a statement.
  void DashCopula();
  // The bare name after a dash that is no copula (Claws Mail - Aperçu).
  void NameAfterADash();
  // он/она before the copula and a noun says what someone is: C'est un bon
  // ami, not Il est bon ami.
  void CestBeforeANoun();
  // есть that tells what there is: il y a, the place after the thing (Il y
  // a un fichier ici).
  void ThereIs();
  int RelativeAfterPreposition(int k, bool dative);
  // который as qui before its verb and que before a subject, the comma of
  // a Russian relative clause gone (les fichiers qui existent).
  void RelativePronouns();
  // ---- Verb groups: tenses, auxiliaries, negation, object pronouns, pronominal verbs (rufr_verb_groups.cpp). ----
  void SimpleFuture();
  // être instead of avoir before the participle of a verb of motion or
  // change of state, which then agrees with its subject (Elle est partie).
  void EtreAuxiliary();
  // ne pas before a negated infinitive.
  void NegatedInfinitives();
  void NegationAdverbs();
  // The personal pronoun that is a verb's object goes before the verb (Je
  // la vois, Il l'a ouvert) or after an affirmative command (Donnez-lui).
  void ObjectPronouns();
  // A noun in the dative that no preposition governs is the indirect
  // object: à before it, after the direct object (donner un livre à un ami).
  void DativeObjects();
  // A Russian -ся verb whose French is a pronominal verb takes its se (Je
  // me connecte, La fenêtre se ferme).
  void PronominalVerbs();
  // The present -ся of a thing as the subject, when French says it
  // without se: être and the participle (Le fichier est copié).
  void PassiveOfReflexives(bool (*reflexiveForm)(const char*));
  // de or à between a verb and the infinitive it leads into (permettre
  // d'afficher, commencer à saisir).
  void InfinitiveAfterItsVerb();
  // ---- Predicates without a verb, comparatives, adverbs of degree and manner (rufr_predicates.cpp). ----
  // A short predicate that opens the sentence goes after its subject.
  void ShortPredicateFirst();
  void AdjectivePredicate();
  void ShortPredicateBeforeAdverb();
  void NegatedNounPredicate();
  void CopulaAfterAPrepositionalGroup();
  // The copula before the adverbs of its predicate (est trop grand).
  void CopulaBeforeItsAdverbs();
  // A label of a bare noun and its state drops the copula (Fichier
  // supprimé).
  void TerseStateLabel();
  void MannerAfterParticiple();
  // слишком много: trop; очень много: beaucoup.
  void TooMany();
  // очень, слишком and the adverbs in -ment go with their adjective.
  void DegreeWithItsAdjective();
  // The comparative made with plus or moins (быстрее, более длинный).
  void ComparativeForms();
  // чем after a comparative: que.
  void ThanAfterComparative();
  // больше, чем after a verbless noun group: est plus grand que.
  void SizePredicate(in_word* comparative);
  // все alone after a command: tout (Tout supprimer, Supprimez tout).
  void AllAsTheObject();
  // ---- Prepositions and the names of places (rufr_prepositions.cpp). ----
  // на французском (языке): en français.
  void InALanguage();
  // с with the genitive: de (Supprimer du serveur).
  void FromWithGenitive();
  // в пикселях: en pixels.
  void InAUnit();
  // Добавить в список: ajouter à la liste.
  void AddTo();
  // Экспорт в PDF: en PDF.
  void IntoAFormat();
  // The preposition through which a French verb takes the object that its
  // Russian one takes directly (appuyer sur).
  void GovernedPrepositions();
  // A press of a thing on the screen is a click on it: Нажмите кнопку,
  // Cliquez sur le bouton; Щёлкните по значку, Cliquez sur l'icône.
  void ClickOnScreenThings();
  // Cities and countries: their capital, article and preposition (à Moscou,
  // en France, au Canada, d'Allemagne).
  void PlaceNames();
  // ---- The set phrasings of messages (rufr_messages.cpp). ----
  void FixedPhrases();
  void ReadOnly();
  // Пожалуйста, + command: Veuillez + infinitive.
  void PleaseDo();
  // Вы уверены, что хотите ...?: Voulez-vous vraiment ...?
  void SureToWant();
  // стоит, нужно, можно before an infinitive: il vaut la peine de, il
  // faut, il est possible de, vous devriez; стоит before a place: être.
  void WorthDoing();
  void ImpossibleTo();
  // The first noun of the subject group before the не at `neg`, where an
  // article stands before it; null for a bare subject.
  const in_word* SubjectWithArticle(int neg) const;
  // The не of a terse message (Файл не найден.) before its participle.
  void TerseNegation();
  void NoneDoneFirst();
  // Things not found or not done (Файлы не найдены): Aucun fichier trouvé.
  void NoneDone();
  // нет and a noun in the genitive opening a line: aucun.
  void NoneOf();
  void HaveNone();
  void GoingOn();
  // Отсутствует and a noun opening a line: the noun and manquant.
  void MissingThing();
  // требуется with a thing for its subject: est requis.
  void RequiredThing();
  void PluralInformation();
  // ---- Senses chosen by the words around (rufr_senses.cpp). ----
  void VerbSensesByObject();
  void ThingsThatWork();
  void HourBesideDate();
  // работать of a person: travailler, not the corpus's fonctionner.
  void PeopleWork();
  // ---- Order and agreement inside a noun group (rufr_noun_groups.cpp). ----
  // A Latin name that names a noun's kind after it (les fichiers CSV): it
  // stands there as an adverb, with its own text for its translation.
  static bool KindName(const in_word* w);
  // A Latin name hyphened to a noun goes after it (fichiers CSV).
  void LatinNameAfterItsNoun();
  // votre mot de passe principal: the determiner before, the adjectives
  // after the noun.
  void DeterminerBeforeAdjectives();
  // An adjective standing for its noun (Удалить переменные): the noun.
  void AdjectivesAsNouns();
  // The adjective of a noun after its bare complement (code d'erreur
  // incorrect).
  void AdjectiveAfterBareComplement();
  // The adjectives beside a noun take the gender and number of its French
  // translation, once the translations are chosen.
  void AgreeAdjectivesWithNouns();

 public:

  // ---- Relations out of Russian (rufr_parser.cpp, on the steps of engine/groups/) ----
  void SetRelations() override;
  short GroupAgreement(QUE* members, in_word* head) override;
};

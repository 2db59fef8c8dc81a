#pragma once

// The parser of the Russian to German direction: its passes over the rule
// machinery of CFromRuParser (engine/rules/parser_base.h), with their cases in
// the files beside this one.

#include "engine/rules/parser_base.h"

class ZQENGINE_API CRuDeParser : public CFromRuParser {
 public:
  CRuDeParser();
  ~CRuDeParser() override;
  short ChooseVariant() override;
  void FixEuphony() override;

  // ---- The first analysis (rude_synt.cpp): tables 1 and 2 over the words,
  // table 3 over the phrase groups; 0 when a case found the sentence not
  // worth the transfer passes. ----
  short SyntAnalys() override;
  // The correction of questions, run by the pre-transfer.
  short SyntCorr() override;
  // "haben", "zu", "von" ... for the shared cases.
  const char* FromRuText(FromRuWord word) const override;
  // ---- Transfer (engine/rude/rude_transfer.cpp): words, groups and
  // words before the lexical choice; groups and words after it. The passes
  // they run stand by topic in rude_noun_phrases, _verb_groups, _clauses,
  // _negation, _messages and _prepositions.cpp. ----
  short PreTransfer() override;
  short PostTransfer() override;

 protected:
  // The hand-coded cases of the tables: false when the row's replacement is
  // to apply.
  bool RuDeSyntCase(int table, const RuleRow& row, RuleMatch& m);
  bool RuDePreCase(int table, const RuleRow& row, RuleMatch& m);
  bool RuDePostCase(int table, const RuleRow& row, RuleMatch& m);
  // A command of a separable verb sends its particle to the end of the
  // clause: Geben Sie das Passwort ein, Starten Sie den Computer neu.
  void SplitSeparableCommands();
  // An infinitive after a verb that is no modal takes zu and closes the
  // clause: Das Programm versucht die Datei zu öffnen.
  void ZuInfinitive();
  // A command's nicht follows it: Öffnen Sie die Datei nicht, Schalten Sie
  // den Computer nicht aus, Vergessen Sie nicht, die Datei zu speichern.
  void NegatedCommand();
  // A press of a thing on the screen is a click on it: Нажмите кнопку,
  // Klicken Sie auf die Schaltfläche; Щёлкните по значку, auf das Symbol.
  void ClickOnScreenThings();
  // Units and sizes are written with their international symbols (50 Hz,
  // 700 MB, 5 Mbit/s), never spelt letter by letter from the Cyrillic.
  void UnitSymbols();
  // к after a word that German joins with auf is auf and the accusative
  // (Auf alle Blätter anwenden, Zugriff auf die Datei), not zu.
  void ToAfterGoverningWord();
  // zu Hause, nach Hause: the noun of an adverb phrase with its capital.
  void NounsInAdverbPhrases();
  // все before a plural noun is alle, a determiner (alle Fenster).
  void AllBeforePluralNouns();
  // A name written with its capital inside a sentence (в Москве, с Иваном)
  // takes no article: in Moskau, mit Iwan.
  void NoArticleBeforeNames();
  // müssen of должен after a noun subject takes the third person.
  void PersonOfMust();
  void CopulaOfItsSubject();
  // не должен forbids: Das Feld darf nicht leer sein (muss nicht would
  // only free from the need).
  void MustNot();
  // больше не is nicht mehr: Nicht mehr fragen, Er arbeitet nicht mehr.
  void NoLonger();
  // У меня нет времени: Ich habe keine Zeit.
  void HaveNone();
  // не before the thing a subject is not is kein: Das ist keine Datei, Die
  // Datei ist kein Bild.
  void NotAThing();
  // nicht of a verb whose object has no article or the indefinite one is
  // kein: Die Datei enthält keine Daten, Das Programm fand keine Fehler.
  void NoneAsObject();
  // The future of быть before a place or a state: werden ... sein.
  void FutureOfBeing();
  // The definite article before a command's object that a genitive
  // complement follows (the name of the file).
  void ArticleBeforeCommandObject();
  // Whether the word at k is the verb right after a relative pronoun that
  // is not its subject (в котором работает программа).
  bool AfterRelativePronoun(int k) const;
  // A line of a noun phrase or an infinitive before a closing colon names a
  // field or an action (Dateigröße:, Aus Datei laden:): it is translated as
  // a label, with no article in front.
  void ColonLabel();
  // как before a noun phrase is als (Als Standardkonto verwenden); Сохранить
  // как is Speichern unter.
  void AsARole();
  // это before a neuter noun with a verb of its own is dieser.
  void ThisBeforeItsNoun();
  // этого, which the lookup reads as the adverb davon, is dieser before
  // its noun and das as a verb's object.
  void PoliteSubjectLeftOut();
  // A verb that ли follows opens a question of whether (Содержит ли панель
  // ярлык): German asks it with ob and the verb last, so the verb goes
  // after its subject before the analysis reads the clause (ob die Leiste
  // eine Verknüpfung enthält).
  void WhetherClause();
  void ConditionParticipleLast();
  // A line with no closing mark takes no articles, as a heading or a
  // label does; a clause after ob, wenn, dass in it is a statement all the
  // same, whose subject takes its article: Ob die Spalte sichtbar ist.
  void ArticleAfterConjunction();
  // The infinitive that WhetherClause put after its object is a passive
  // with werden at the clause's end: Ob verborgene Dateien angezeigt werden.
  void WhetherToBeDone();
  // A phrase with a preposition that opens a statement keeps the first
  // place, and the finite verb comes before the subject: In diesem Fenster
  // können Sie den Namen eingeben; Nach der Installation wird das Programm
  // gestartet.
  void PhraseFirst();
  void ThisOfItsNoun();
  // A short form after a noun and не closing the clause is the predicate:
  // Der Empfänger ist nicht angegeben.
  void NegatedShortPredicates();
  // The object of the infinitive after чтобы takes the definite article:
  // Um die Datei zu öffnen, ...
  void ArticleInPurposeClause();
  // можно before an infinitive is man kann (Man kann die Datei öffnen).
  void OneCanDo();
  void ManAfterModal();
  // Bitte geben Sie ... ein: no comma after the bitte of a request.
  void PleaseWithoutComma();
  // а before не, or opening the sentence, goes: ..., nicht nach unten.
  void ButNot();
  // Phrases of two or three words that German says as one (ещё раз: noch einmal).
  void FixedPhrases();
  // Существует ли файл?: Existiert die Datei?
  void YesNoQuestion();
  // Fehler: Datei nicht gefunden. No article on the noun before an inner
  // colon, nor in a terse message after it.
  void LabelBeforeColon();
  // Файл нельзя открыть: Die Datei kann nicht geöffnet werden.
  void ThingCanBeDone();
  // Произошла ошибка: Ein Fehler ist aufgetreten.
  void ErrorOccurred();
  // The finite verb of a statement right after its subject, before the
  // adverbs and the negation Russian puts in front of it (Er arbeitet nie).
  void VerbSecond();
  // A clause with a negative word (ничего, никогда, никто) says no nicht
  // for its не: Nichts tun, Nie anzeigen.
  void OneNegation();
  // An ordinal's oblique form that came as a number (первого: eins) is the
  // ordinal: der ersten Datei.
  void OrdinalsReadAsNumbers();
  // An adjective's declined translation that its base form stands beside
  // in the list is the base (neuen beside neu, unteren beside untere); true
  // when one was, and the word keeps the mark kDeclinedBase in its feat
  // until DeclinedChoiceToBase takes the ending off what the choice by
  // context made of it.
  bool AdjectiveBaseForms();
  void DeclinedChoiceToBase();
  static constexpr char kDeclinedBase = '~';
  // The first part of a compound that the noun `of`, the genitive after
  // `head`, makes with it (datei for Dateigröße, verbindungs, seiten):
  // false when the two stay apart.
  bool CompoundStem(const in_word* head, const in_word* of, char* stem) const;
  // Whether the word at `head` has a sense that the word at `of`, right
  // after it, calls for (число строк: Anzahl): the compound would fold
  // that word away before the lexical choice reads it.
  bool SenseByNext(short head, short of);
  // Вы of a statement is the polite Sie (in the third person plural), and
  // a perfective past after a subject of the first or second person is the
  // Perfekt, as German speaks to and of its reader (Sie haben die Datei
  // gespeichert); a narrative third person keeps the Präteritum.
  void PoliteSubjectAndPerfekt();
  // работать is what a device or a program does (funktionieren) unless a
  // person works or one works with something: Er arbeitet, mit Dateien
  // arbeiten, but Das Programm funktioniert nicht.
  void WorkOfPeople();
  // знать without an object, or before a clause (Я знаю, что ...), is
  // wissen: kennen wants a person or a thing (Ich weiß, dass ...).
  void KnowingThat();
  // Нет before a genitive opens a message that something is missing: Keine
  // Datei, Keine verfügbaren Aktualisierungen.
  void NumberedNouns();
  void TerseStatusMessage();
  void ActionsAsInfinitives();
  void SureOfIt();
  void ErrorOfAnAction();
  void PresentAfterWenn();
  void OwnOfTheSubject();
  void AdverbFirst();
  void PassiveAfterModal();
  void ThereIsNone();
  void NoneOf();
  // A full adjective after its noun closing a statement with no verb (Дом
  // большой) is the predicate, as its short form would be: Das Haus ist groß.
  void LongAdjectivePredicate();
  // такой же, тот же: the same one before a noun (die gleiche Datei), as ...
  // as before an adjective (genauso groß wie ich), and as a predicate
  // (Er ist genauso wie ich).
  void TheSame();
  // A participle before its noun is its attribute, declined as an
  // adjective: Alle unterstützten Dateien.
  void AgentBeforeParticiple();
  void SecondInfinitiveLast();
  void ParticiplePhraseBeforeNoun();
  void ParticiplesBeforeNouns();
  // A short form after its subject and adverbs is the predicate too: Die
  // Datei ist bereits gespeichert, Der Server ist jetzt nicht verfügbar.
  void ShortFormsAfterAdverbs();
  // A name in Latin letters after the noun it names a kind of goes in front
  // of it, joined by a hyphen, as German names such things: Файлы QuickTime
  // → QuickTime-Dateien, в режиме Qt → im Qt-Modus.
  void NameBeforeItsNoun();
  // левый and правый before a noun are adjectives, though the dictionary
  // gives them as adverbs (links): Linker Kanal, des rechten Kanals.
  void SidesBeforeNouns();
  // более before an adjective is its own comparative: eine neuere Version,
  // den schnelleren Modus.
  void MoreBeforeAnAdjective();
  // в or на before a noun whose form is an accusative says where to: in
  // den Ordner (в папку), against im Ordner (в папке).
  void WhereToByTheNounsForm();
  // главный before a noun is the first part of a compound: Hauptfenster.
  void MainAsCompound();
  // по умолчанию after its noun is the first part of a compound:
  // Standardwerte, Standardschriftart.
  void DefaultAsCompound();
  // After the lexical choice: "sein" for the Perfekt of a verb of motion or
  // change of state, and the participle or infinitive that an auxiliary
  // governs at the end of its clause (Sie werden die Datei morgen speichern).
  void VerbBracket();
  // A label or a question that opens with an infinitive (Открыть файл,
  // Удалить файл?) puts it at the end of its clause, as German labels do:
  // Datei öffnen (no article), Die Datei löschen?
  void InfinitiveLabel();
  // A line that is only a noun phrase (Вопросы., Ошибка файловой системы.) is
  // a heading: no article in front of it (Fragen.).
  void NoArticleOnHeading();
  // A role or a form after als (в виде, как) takes no article and the
  // nominative: Als Text speichern, Er arbeitet als Lehrer.
  void RoleAfterAls();
  // A present -ся form of a verb whose entry is the verb without -ся, said
  // of a thing, is its passive: Dieses Format wird nicht unterstützt, Das
  // Passwort wird bereits verwendet.
  void ReflexivePassive();
  // A message that opens with its short participle names what was done
  // before the thing it was done to (Найден новый файл, Обнаружена ошибка):
  // German puts es in front and the participle last (Es wurde eine neue
  // Datei gefunden), not an attribute (Der gefundene Fehler).
  void ParticipleOpensMessage();
  // A clause after a comma that который or a subordinating conjunction
  // opens (dass, wenn, ob, weil) puts its finite verb last: die Sie
  // geöffnet haben, wenn die Datei gespeichert wurde.
  void MarkObjectBeforeLastVerb(int from, int verb, int end);
  void SubordinateVerbLast();
  // Не удалось открыть файл, Нельзя открыть файл: the thing the action
  // failed on is the subject of a modal passive, as German messages say
  // it (Die Datei konnte nicht geöffnet werden, Die Datei kann nicht
  // geöffnet werden).
  void CouldNotBeDone();
  // A question puts its finite verb before the subject, after the question
  // word if it has one: Liest du ein Buch? Wo wohnst du?
  void QuestionOrder();
  // стоит before an infinitive is advice (Man sollte die Datei speichern),
  // before a place the third person of стоять (Das Haus steht an der
  // Straße), not kosten.
  void WorthAndStanding();

 public:

  // ---- Relations out of Russian (rude_relations.cpp, on the steps of engine/groups/) ----
  void SetRelations() override;
  // The cases German lacks, after the relations gave every word its case.
  void GermanCases();
  // The object in front of the infinitive that closes a label takes the
  // accusative its verb governs (Neuen Ordner erstellen).
  void LabelObjectCase();
  // A personal pronoun that is no subject in the German case its verb or
  // preposition asks for: Zeigen Sie mir die Datei, für ihn, mit ihr.
  void ObjectPronouns();
  // Puts the particle split off a finite verb (gab ... zurück) at the end
  // of its clause.
  void SeparableParticles();
  short GroupAgreement(QUE* members, in_word* head) override;

 private:
  // The action nouns in -ка/-на that ActionsAsInfinitives gave their verb's
  // infinitive (Laden): the noun the lexicon has of the same letters (der
  // Laden, the shop) must not lend it its gender.
  static constexpr int kMaxActionInfinitives = 8;
  in_word* action_infinitives_[kMaxActionInfinitives] = {};
  int action_infinitive_count_ = 0;
};

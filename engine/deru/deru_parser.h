#pragma once

// The parser of the German to Russian direction: its passes over the rule
// machinery of CToRuParser (engine/rules/parser_base.h), with their cases in
// the files beside this one.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/deru/deru_sentence_words.h"
#include "engine/rules/parser_base.h"

// Whether a noun's first Russian sense names an act (открытие, установка,
// запуск), whose von phrase is its genitive.
bool DeActionNoun(const char* tran);
// Whether w is a finite form of a modal verb (kann, soll, möchten).
bool DeModalForm(const in_word* w);

// The act a verb's infinitive names when German makes a noun of it (das
// Löschen: удаление, beim Ausschalten: выключение), from the verb's first
// sense and the entry's noun part (`tran` is the entry's translation);
// false when neither gives one.
ZQENGINE_API bool DeActNoun(const char* tran, char* out, std::size_t cap);

// The infinitive a Russian passive participle is made of (переименованный:
// переименовать), or empty where a consonant change hides it.
ZQENGINE_API std::string VerbOfPassiveParticiple(std::string_view participle);

class ZQENGINE_API CDeRuParser : public CToRuParser {
 public:
  CDeRuParser();
  ~CDeRuParser() override;
  short ChooseVariant() override;

  // ---- The first analysis of a German sentence (deru_synt.cpp, its
  // reading passes in deru_synt_*.cpp by topic, deru_synt3.cpp): tables 1
  // and 2 over the words, the phrase groups, the correction of a question,
  // table 3 (the verb complex) over the groups; always 1. ----
  short SyntAnalys() override;
  // Brings a grouped question back to statement order; the rebuild flag.
  short SyntCorr() override;

  // ---- Transfer (engine/deru/deru_transfer.cpp): three tables over
  // words, groups and words before the lexical choice; one table over the
  // groups and the pairing of link letters after it. ----
  short PreTransfer() override;
  short PostTransfer() override;

 protected:
  // The hand-coded cases of each table: false when the row's replacement
  // is to apply.
  bool DeSynt1Case(const RuleRow& row, RuleMatch& m);
  // "sie" right before a verb in the third person singular ("Sie trinkt",
  // "Sie kaufte") is the feminine она, not the polite вы of its entry.
  void DeReadSieAsShe();
  // sie, er, es in a subordinate clause or after a colon stand for the last
  // noun of their gender before them and take its Russian gender (die
  // Datei ..., weil sie leer war: файл ..., потому что он пуст); the small
  // sie of a plural verb is они.
  void DeReadClausePronouns();
  // The copula that closes a subordinate clause after its predicate
  // adjective goes before the predicate, as in a main clause.
  void DeReadSubordinatePredicate();
  // A verb in -en with "Sie" right after it, opening a sentence that asks
  // nothing or a clause after "und", "oder" or a comma, is a command
  // ("Wählen Sie die Datei aus."): the verb takes the polite imperative
  // and "Sie" goes.
  void DeReadCommands();
  // A label or instruction that opens with the du-imperative (Wähle einen
  // Ordner, Bitte warte): Russian's polite imperative (Выберите папку).
  void DeReadDuImperatives();
  // A label that ends in its infinitive (Datenreihe füllen) names one act:
  // the perfective, as a command would (Заполнить ряд).
  void DeReadLabelInfinitive();
  // sich goes where Russian says the reflexive in the verb alone
  // ("Melden Sie sich an": Войдите).
  void DeShareZuObject();
  void DeReadReflexives();
  // als: когда, чем or как by where it stands.
  void DeReadAls();
  // sicher of a person: уверенный.
  void DeReadSure();
  // es standing for nothing Russian names goes; before sein it is это.
  void DeReadEs();
  void DeReadPassiveSubjects();
  void DeReadModalState();
  void DeReadNegatedPlace();
  // anschließend before a verb: затем.
  void DeReadStepAdverbs();
  // Bitte before a command held whole with its Sie: пожалуйста and a comma.
  void DeReadPlease();
  // "um ... zu" with an infinitive at the clause's end is a purpose: um
  // reads чтобы, zu goes and the infinitive follows um, as Russian says
  // it ("чтобы сохранить файл"); infinitives joined by und or oder each
  // take their objects after them.
  void DeReadPurpose();
  // um left without its zu-infinitive is a preposition: вокруг, о after
  // asking, на in a relative clause of how much.
  void DeReadAround();
  // A clause of "zu" and an infinitive after a comma, the complement of
  // the verb before it ("Versuchen Sie, die Datei zu speichern"): Russian
  // has the bare infinitive first and no comma (Попробуйте сохранить файл).
  void DeReadZuInfinitives();
  // der, die, das after a comma that follows a noun, opening a clause
  // that its finite verb closes, is the relative pronoun: который.
  void DeReadRelativePronouns();
  void DeReadPluralRelatives();
  void DeReadKeinSubject();
  void DeReadWhileClause();
  void DeNegationBeforeVerb();
  void DeReadPossessiveRelatives();
  void DeReadVerbFirstQuestion();
  void DeReadParticiplesAsInfinitives();
  void PluralRelatives();
  // kein after a main clause's finite verb or modal: не before that verb.
  void DeReadKeinAfterVerb();
  // A preposition and der, die, das after a comma and a noun: который in
  // the preposition's case.
  void DeReadPrepositionRelatives();
  // "nicht" closing a clause negates its finite verb: it goes in front of
  // it, where Russian says не ("Der Server antwortet nicht.").
  void DeReadFinalNegation();
  // A modal (kann, konnte, muss, darf, sollte) with a participle and
  // "werden" closing the clause: Russian says what may or must be done
  // impersonally, with the perfective infinitive and the German subject
  // as its object ("Die Datei konnte nicht geöffnet werden.": Не удалось
  // открыть файл; "Der Computer muss neu gestartet werden.": Необходимо
  // перезапустить компьютер).
  void DeReadModalPassive();
  // A question that opens with soll or sollen asks whether a thing is to
  // be done: with a participle and werden, the imperfective and ли
  // ("Sollen die Details angezeigt werden?": Показывать ли подробности?);
  // with an infinitive, должен ли and the subject before it ("Soll das
  // Objekt den Platz ausfüllen?": Должно ли объект заполнять место?).
  void DeReadShallQuestion();
  // "Das" or "Dies" opening a sentence right before its finite verb is the
  // subject это ("Das funktioniert nicht": Это не работает); a form in -t
  // the lookup read as a participle is the verb's present there.
  void DeReadDemonstrativeSubject();
  // An act named by its infinitive that failed (Das Speichern der Datei ist
  // fehlgeschlagen): Не удалось сохранить файл.
  void DeReadFailedAct();
  // werden with an infinitive at the clause's end: the future, said by the
  // verb alone (Программа удалит файл).
  void DeReadFuture();
  // A modal whose infinitive closes the clause ("Sie können die Datei
  // öffnen") has it right after itself, as Russian says it; a "nicht"
  // before the infinitive denies the modal and goes in front of it (Вы не
  // можете открыть файл).
  void DeReadModalInfinitive();
  // "man" with a modal says what one can or must do, which Russian says
  // with no subject: Man kann die Datei öffnen: Можно открыть файл; kann
  // nicht and darf nicht are нельзя.
  void DeReadImpersonalModal();
  // "aufgetreten" is what an error or a problem did: it happened
  // (произошла), not appeared on a stage; the es that stands in for the
  // subject at the front of the clause goes (Es ist ein Fehler aufgetreten).
  void DeReadSeparatedUndo();
  void DeReadOccurred();
  // "zur Verfügung" with stehen says that something is available: the
  // copula and доступный, as Russian has it; with stellen that something
  // is made so: предоставлять.
  void DeReadAtDisposal();
  // A predicate adjective that closes its clause after a prepositional
  // phrase ("Die Stufe ist für dieses Gerät nicht verfügbar") goes right
  // after the copula with its nicht, where Russian says it (Уровень
  // недоступен для этого устройства).
  void DeReadPredicateLast();
  // A subordinate clause ("wenn", "dass", "weil" ...) ends in its finite
  // verb; Russian has it right after the subject (если пользователь
  // открывает файл), a "nicht" before it going along.
  void DeSubordinateVerbOrder();
  // A prepositional group made its noun's genitive stays with the noun,
  // before the verb the verb complex put after that noun.
  void DeKeepGenitiveWithNoun();
  // noch, immer noch or auch after the verb whose nicht went before it
  // goes in front of that nicht (ещё не сохранён).
  void DeAdverbBeforeNegation();
  // A name in capitals that the lookup kept as written (GNOME, DHCP) is a
  // noun before a hyphen and the noun after it, like Firefox, so that the
  // German noun comes first (GNOME-Einstellungen: параметры GNOME).
  void DeReadNamesBeforeHyphen();
  // German counts what Russian says as a mass (Informationen: информация):
  // a plural whose first Russian sense is such a noun is singular, its
  // adjectives, predicate and verb agreeing.
  void DeReadMassNouns();
  // die meisten and a plural: большинство and its genitive.
  void DeReadMost();
  // A noun with its plural's ending in brackets (Datei(en)): the plural.
  void DeReadPluralMarks();
  // Strg, Umschalt, Entf in a key combination: the key caps' Ctrl, Shift, Del.
  void DeReadKeyNames();
  // A capitalised infinitive after the neuter article or a preposition is
  // the act it names (das Löschen der Datei: удаление файла, beim
  // Ausschalten: при выключении), the noun the verb's sense makes rather
  // than a homograph's the entry lists (Füllen: жеребёнок).
  void DeReadActNouns();
  // nach before an act (после запуска) or a count of time (через 5 минут).
  void DeReadAfter();
  // nach unten, nach links: whither, one adverb (вниз, влево).
  void DeReadDirections();
  // Adverbial phrases of several words (am besten, zum Beispiel, nach wie
  // vor): one Russian adverb.
  void DeReadFixedPhrases();
  // da opening a clause closed by its finite verb: так как.
  // gehen ... verloren: теряться.
  void DeReadGetLost();
  void DeReadCausalDa();
  // um before a number (um 90 Grad: на 90 градусов), einige before a
  // plural (einige Minuten: несколько минут), Abbildung before its number
  // (Рисунок 3.4), Aufruf of a program (вызов), Alle as a label's object
  // (Alle schließen: Закрыть все).
  void DeReadCounts();
  // WAHR, FALSCH in capitals: the program's TRUE, FALSE.
  void DeReadTruthValues();
  // An adjective with a case ending the lookup read as an adverb: the
  // adjective of the word after it; one in -e with no determiner makes a
  // masculine or neuter noun plural (Offene Fenster: Открытые окна).
  void DeReadDeclinedAdjectives();
  // A weak verb's past (sendete, öffneten): past tense, third person.
  void DeReadWeakPast();
  void DeReadSecondPlacePresent();
  // The phrase between an article and its participle (Die im Menü
  // angezeigte Zeichenkette) goes after the noun.
  void DeReadExtendedAttributes();
  // A form in -iert the lookup read as a present only, next to sein or
  // werden, is the participle (ist konfiguriert).
  void DeReadIertParticiples();
  // A label in quotation marks closed by its infinitive names the act
  // first (»Sichtbare Ebenen ausrichten«: «Выровнять видимые слои»).
  void DeReadQuotedLabels();
  // The small sie that no rule read as a subject is an object: её, их.
  void DeReadSieAsObject();
  // kann or konnte opening a message with no subject, nicht and an
  // infinitive: Невозможно or Не удалось and the infinitive.
  void DeReadSubjectlessModal();
  // laufen of an act (der Vorgang, die Installation, der Download) is its
  // being carried out: выполняется, not работает.
  void DeReadRunningActs();
  void DeReadNounForms();
  // A label of a verb's participle alone, with its nicht ("Nicht
  // unterstützt", "Nicht gefunden") says it of the thing at hand: the
  // imperfective's present in -ся (Не поддерживается), the perfective's
  // short neuter (Не найдено), not a participle of its own.
  void DeReadParticipleLabel();
  // A message of a noun and, last, a bare participle or adjective with no
  // finite verb ("Datei gespeichert", "Keine Dateien gefunden") says what
  // became of the noun: read as though "ist" or "sind" stood before the
  // participle (Файл сохранён, Файлы не найдены).
  void DeReadIertPresent();
  void DeReadAdverbAfterPresent();
  void DeReadParticipleMessage();
  // A main clause that opens with an adverb has its finite verb second and
  // the subject after it ("Dann öffnet das Programm die Datei", "Jetzt
  // können Sie die Datei speichern"): the subject goes in front of the
  // verb, where Russian says it (Затем программа открывает файл). A verb
  // with "Sie" after it stays for the command it may be.
  void DeReadInvertedSubject();
  void DeReadPossessives();
  void DativeObjects();
  void IntransitiveStarts();
  void TruthPredicates();
  void AdjectiveModifiers();
  // The object of a command the dictionary holds whole with its "Sie"
  // ("Öffnen Sie": откройте) takes the case the command governs, as a
  // verb's would: Сохраните страницу, not страница. The relations see no
  // verb there and leave the noun without a case.
  void CommandObjects();
  // The noun counted by много, несколько or мало and the count itself
  // take their cases.
  void CountedNouns();
  // The object of a Russian verb that governs the instrumental
  // (управлять, пользоваться) takes it.
  // bitte in a label closed by its infinitive: the polite imperative.
  void BitteCommand();
  // A participle or adjective after als takes the Russian gender of what
  // is marked, the neuter with nothing named.
  void AlsPredicateGender();
  void NeuterPronouns();
  void InstrumentalObjects();
  void Possession();
  // "es gibt" (and "gibt es") says that something is there: есть, with what
  // is there as the subject, or with "kein" нет and the genitive (Es gibt
  // keine Dateien: Нет файлов).
  void ThereIs();
  // vorhanden as the predicate says that a thing is there or not, which
  // Russian says with a verb (Die Datei ist vorhanden: Файл имеется, ist
  // nicht vorhanden: отсутствует, Es sind keine Dateien vorhanden: Нет
  // файлов), not with the adjective существующий.
  void Available();
  // A label of kein and a noun group alone: нет and the genitive.
  void NoneLabel();
  bool DeSynt2Case(const RuleRow& row, RuleMatch& m);
  bool DeSyntCorrCase(const RuleRow& row, RuleMatch& m);
  bool DeSynt3Case(const RuleRow& row, RuleMatch& m);
  bool DePreTransferCase(int table, const RuleRow& row, RuleMatch& m);
  bool DePostTransferCase(const RuleRow& row, RuleMatch& m);
  // The table of the post-transfer, with its own scan.
  void DePostTransferTable();
  // Every word whose link letter is a capital takes the value of its
  // partner with the small letter, a partner on the left first.
  void DePairLinkLetters();
  // A short abbreviation in capitals that the dictionary translates by a
  // plain word (CD: диск) is written small.
  void LowerTranslatedAbbreviations();
  // German quotation marks (»...«, „...“, "...") become the Russian «...».
  void RussianQuotes();
  // zu no rule read: gone before an infinitive or a gerundive, слишком
  // before a bare adjective.
  void StrayZu();
  // The word at pos, or null outside the view.
  in_word* DeWordAt(int pos) const {
    return pos >= 0 && pos < word_count && pos < kParserArraySize ? words[pos] : nullptr;
  }
  // w when it is still an entry of the view (a move reloads the view and
  // releases the words deleted before it), else null.
  in_word* DeStillInView(in_word* w) const;
  // Moves the group at b (with a K group just before it) in front of the
  // group at a; the word count follows.
  void DeMoveWithParticle(short a, short b);
  // The main verb group t takes person, number and the finite verb bytes
  // of the auxiliary group a and takes in its members.
  void DeVerbTakeOver(in_word* t, in_word* a, bool impersonal = false);
  // The participle group t makes the perfect with the auxiliary a (haben,
  // or sein for `withSein`): DeVerbTakeOver, and the act done.
  void DePerfectTakeOver(in_word* t, in_word* a, bool withSein);
  // The participle group t takes the auxiliary a's person and number and
  // becomes a passive or perfect form; `action` names the list of further
  // tests that applies, n is the group after the match.
  void DeParticipleTakeOver(in_word* t, in_word* a, int action, const in_word* n, bool keepAuxiliary = false);
  // A word the sentence's construction has settled as a fixed particle (как
  // ... так и, ли): no later pass declines or rereads it.
  static void FixAsParticle(in_word* w, const char* tran);
  // The German words the sentence held when the analysis began (and those
  // its passes wrote since): a reading pass whose words the sentence lacks
  // leaves it at once.
  zq::deru::SentenceWords sentence_words;
  // A yes-or-no question whose finite verb DeReadVerbFirstQuestion put
  // after its subject (Hat der Benutzer die Datei gelöscht?): its groups
  // stand in the order of a statement, and the correction of a question's
  // order leaves them.
  bool question_in_statement_order = false;

 public:
  // ---- Relations into Russian (deru_relations.cpp, on the steps of engine/groups/) ----
  short PrepRelations() override;
  short GroupAgreement(QUE* members, in_word* head) override;
  void SetRelations() override;
};

#pragma once

// The parser of the English to Russian direction: its passes over the rule
// machinery of CToRuParser (engine/rules/parser_base.h), with their cases in
// the files beside this one.

#include "engine/enru/sentence_words.h"
#include "engine/rules/parser_base.h"

class ZQENGINE_API CEnRuParser : public CToRuParser {
 public:
  CEnRuParser();
  ~CEnRuParser() override;
  short OpenParser(CEngine* engine) override;
  void CloseParser() override;
  short ChooseVariant() override;
  // The Russian euphony, then ли after an auxiliary the forms have made.
  void FixEuphony() override;

  // Pre-transfer (enru_pretran*.cpp): the words, then the
  // phrase groups, then the words again, each a rule table of its own.
  short PreTransfer() override;
  void PreTransferWords();
  // Drops the article after "and" that joins two noun phrases (the folder
  // and the page), so that the second noun stays in the first one's group.
  void DropArticlesAfterAnd();
  void PreTransferGroups();
  void PreTransferFinal();

  // ---- Post-transfer (enru_posttran*.cpp) ----
  // The last changes before generation: the word table, the group table,
  // the g letters made G and the pairing of link letters; the rebuild flag.
  short PostTransfer() override;

  // ---- The first analysis (enru_synt.cpp, its reading passes by topic in
  // enru_synt_*.cpp) and its table 1 (enru_synt1.cpp).
  // Settles the classes of an English sentence with tables 1 and 2 over the
  // words, corrects a question, then runs table 3 over the phrase groups and
  // ungroups; 1 lets the transfer passes run, 0 (from a case that ends the
  // analysis) keeps them from running.
  short SyntAnalys() override;


 protected:
  // Reads a word that can be a verb as the verb where the sentence needs
  // one, before the tables could take it for a noun or an adjective: the
  // -s form after the subject noun phrase that opens the sentence (The cat
  // sleeps. The user opens the file.), and an adjective-or-verb before an
  // article or a possessive (Open the file. could not open the file).
  void ReadVerbReadings();
  void CommaBeforeClause(short conjunction);
  // "Please" before a command or after its closing comma: пожалуйста.
  void ReadPlease();
  // "that" and "which" that open a relative clause after a noun: который.
  void ReadRelativePronouns();
  // "from" one number "to" another: the range от ... до.
  void ReadNumberRanges();
  // The unit after a number, as Russian abbreviates it (500 ms: 500 мс).
  void ReadUnits();
  // "left" and "right" after a verb of motion: влево, вправо.
  void ReadDirections();
  void ReadPlacePrepositions();
  void ReadSettingHeading();
  void ReadTwoActsLabel();
  // A noun and "to be" with a participle: для and the act's noun.
  void ReadActsToBeDone();
  // The transitive sense of a verb that gives its reflexive one first,
  // before a direct object.
  void TakeTransitiveSenses();
  // Marks the simple pasts that tell of one act done, for the generator.
  void MarkActsDone();
  // Marks the infinitive after "must not" (не должен) imperfective.
  void MarkForbiddenActs();
  void ReadPrefixedWords();
  // "could not be" (or "cannot be") with a participle closing the clause
  // says that something could not be done: Russian says не удалось (не
  // удаётся) with the perfective infinitive and the English subject as its
  // object (The file could not be opened: Не удалось открыть файл).
  // An -ed form with an adjective reading before a noun, no subject before
  // it: the adjective.
  void ReadParticiplesBeforeNouns();
  // A verb-first word after an article that has a noun reading: the noun.
  void ReadNounsAfterArticles();
  void ReadModalPassive();
  // "Failed to" and "Unable to" opening a message: не удалось, не удаётся.
  void ReadFailedTo();
  // "Not allowed to" opening a message: не разрешено and the infinitive.
  void ReadNotAllowedTo();
  // "is about to" and a verb: собираться and the infinitive.
  void ReadAboutTo();
  // A noun phrase and "failed" as the whole message: сбой and the genitive.
  void ReadFailedLabel();
  // A noun phrase and an -ed form without "is": the short passive.
  void ReadOccurredVerb();
  void ReadDeniedLabelVerb();
  void ReadHaveNot();
  // A verb of several words right after a form of "have" as its participle.
  void ReadPerfectPhrasalVerbs();
  void ReadSFormSubjects();
  void ReadFixedPhrases();
  void ReadBareParticiples();
  void ReadDirectionTo();
  // A noun and "to" with a verb closing the line: для and the act's noun.
  void ReadPurposeTo();
  // "see" sending the reader elsewhere in the text: смотрите.
  void ReadSeeReference();
  // An act's -ing form before bare nouns: they are its object.
  void ReadActObjectChain();
  // "on startup", "on exit", "on error": при and the prepositional.
  void ReadOnOccasion();
  // check said of an option or a box: отметить; checked for faults: на.
  void ReadCheckedOption();
  void ReadStatusPassive();
  // An -ed form alone (Saved.): the neuter short passive; false when the
  // line is no such form.
  bool ReadLoneStatus();
  // "by" after a passive participle: the doer, in the instrumental alone.
  void ReadAgentBy();
  void ReadAsHow();
  void ReadOnlyAfterNoun();
  // "Are you sure (that) ...": Вы уверены, что ...
  void ReadAreYouSure();
  // "need to" before a verb: должен, or нужно opening a line.
  void ReadNeedTo();
  // The dative of a personal subject pronoun (you: вам), or null.
  const char* DativeOfPronoun(const in_word* pronoun);
  // "there is", "there are" of existence: есть.
  void ReadThereIs();
  // "There was an error": Произошла ошибка.
  void ReadThereWasError();
  // "It is necessary to" and a verb: the adjective's neuter alone.
  void ReadImpersonalIt();
  // "not ... any more", "not ... yet": больше не, ещё не.
  void ReadNotAnyMore();
  // An -s form after all, any, some, several: the plural noun.
  void ReadQuantifiedPlurals();
  // An -ing form between a noun and its object: the active participle.
  void ReadIngAfterNoun();
  // "allows you to" and a verb: the dative and the infinitive.
  void ReadAllowTo();
  // The long name of a command-line option (--help): kept as written.
  void ReadOptionNames();
  // "will be able to": смочь, whose present says the future.
  void ReadWillBeAble();
  // "is/was unable to": the modal, negated.
  void ReadUnableTo();
  // "was unable to" that the failure reading left: не мог.
  void ReadUnableLeft();
  void ReadIfThen();
  void ReadSearchFor();
  // "Click (here) to ...": the aim of the click, чтобы.
  void ReadClickTo();
  // A capitalised word after "to" in mid-line that the dictionary also
  // knows as an adjective or a noun (Translate to English) is that name.
  void ReadCapitalAfterTo();
  // never before a verb: никогда не and the verb.
  void ReadNever();
  void ReadHabitVerbs();
  // A label opened by "open" with no verb of its own is the command.
  void ReadOpenLabel();
  // An -ing form after a preposition and before a bare noun phrase is
  // the act done to it (for editing images: для редактирования
  // изображений), not a participle describing it.
  void ReadActAfterPreposition();
  // try, stop, start, keep and the like before an -ing form: the verb
  // and the act's infinitive (Try using: Попробуйте использовать).
  void ReadVerbAndIng();
  // A verb opening a quoted title is a command's name: the infinitive.
  void ReadQuotedCommand();
  // "To" and a verb opening a sentence whose main clause follows a comma
  // or a colon: the aim, чтобы and the infinitive.
  void ReadOpeningPurpose();
  // An adjective-or-verb after a governed "to" before a noun: the verb.
  void ReadVerbOfAdjectiveAfterTo();
  // "Check this box to ...": установить флажок, and the aim after "to".
  void ReadCheckBoxTo();
  // "Report X to Y": о and X's prepositional, Y in the dative.
  void ReadReportTo();
  // A two-word label of an act and what it has or where it works (Mount
  // Options, Download folder): one name, the act's noun after its head.
  void ReadActLabel();
  // A verb-or-noun after to and before its object's determiner, after
  // always or never opening a label, or before an adjective and its noun
  // opening a label: the verb (to display all files, Always display ...).
  void ReadVerbBeforeObject();
  // will (not) and a verb-or-noun or an adjective-or-verb: the verb of
  // the future (The program will open: Программа откроется).
  void ReadFutureVerb();
  // run said of a program, a process or a script with no object: it
  // works, работать, not бежать.
  void ReadRunningProgram();
  void ReadTimeEvery();
  // "no" before a noun and its passive inside a sentence (means that no
  // limit is set): the passive negated, предел не задан.
  void ReadNoBeforePassive();
  // By default and its comma opening a sentence: по умолчанию, no comma.
  void ReadOpeningDefault();
  // "Whether" and a subject that is somewhere or something: находится
  // ли, является ли.
  void ReadWhetherBe();
  // most before an adjective: the superlative, наиболее (most recent:
  // последний), not почти.
  void ReadMostAdjective();
  // An adjective's -er comparative: более before its Russian adjective.
  void ReadComparativeAdjectives();
  // all closing a command as its object: все, not весь.
  void ReadAllAsObject();
  // A noun that is a thing of some kind (The file is a text file): the
  // verb является and the instrumental, not the bare instrumental.
  void ReadIsAKind();
  // run as a command before what it runs: запустить.
  void ReadRunCommand();
  // Two verbs joined by and/or opening a line: both commands.
  void ReadTwoCommands();
  // "If set to true": Если установлено значение true.
  void ReadIfSetToValue();
  // "Nothing to" and a verb: нечего and the infinitive.
  void ReadNothingTo();
  // missing of a thing not there: отсутствует; Sorry opening a message:
  // Извините.
  void ReadMissingAndSorry();
  // "have to" and a verb: the need, as must (должен).
  void ReadHaveTo();
  // "Would you like to" asks what the reader wants: Вы хотите.
  void ReadWouldYouLike();
  void ReadWouldLikeTo();
  void ReadThatClause();
  void ReadSwitchState();
  // "Welcome to" a place or a program: Добро пожаловать в.
  void ReadWelcomeTo();
  // "used to" and a verb after a noun or opening a label: what the thing
  // serves for (используется для хранения), not привыкший.
  void ReadUsedTo();
  // A maker's name and the capitalised name of its product (Microsoft
  // Windows): both kept as written, in their order.
  void ReadProductNames();
  // Windows capitalised in mid-line of a sentence-case text: the system's
  // name, kept as written.
  void ReadSystemName();
  // child of a widget, a window or a process: дочерний элемент.
  void ReadChildElement();
  // "Error loading file": the action that failed, a noun (Ошибка загрузки
  // файла); "while"/"when" before an -ing form: при and its noun.
  void ReadErrorDoing();
  // "Whether (or not) to ...": the infinitive and ли (Показывать ли ...).
  void ReadWhetherTo();
  // An un- verb of an interface that undoes its verb (Uncheck, Unselect,
  // Unhide): its own Russian, not не and the verb.
  void ReadUndoingVerbs();
  // "Undo" or "Redo" and a command's name: the command's act is the object.
  void ReadUndoCommand();
  // Keys of the keyboard (Shift, Caps Lock, Press Enter): their Latin names.
  void ReadKeyNames();
  // "Not enough" and a noun opening a message: недостаточно and the genitive.
  void ReadNotEnough();
  // A name (#) whose entry holds only other classes' senses: as written.
  void ReadNameWithoutSense();
  // "either" before an "or" of its clause: the choice "или" says alone.
  void ReadEitherOr();
  // A command's verb and an -s form after it: the plural noun, its object.
  void ReadCommandObject();
  // "make sure (that) ...": убедиться, что ...
  void ReadMakeSure();
  // "any", "some" before a noun: the adjective, not the pronoun.
  void ReadDeterminersBeforeNouns();
  // "if possible", "when needed": если возможно, при необходимости.
  void ReadIfPossible();
  // "once a day", "three times per week": раз в день, три раза в неделю.
  void ReadFrequency();
  // from, in, over, during or within the last or past span of time: за.
  void ReadRecentSpan();
  // "auto" before a verb: автоматически; "now" closing a command: сейчас.
  void ReadAutoAndNow();
  // A verb whose Russian takes its object through a preposition (Contact
  // your administrator: связаться с, Go to the page: перейти к).
  void ReadGovernedObject();
  // An adjective and a verb's base form that is also a noun: the noun
  // (Full update: Полное обновление).
  void ReadNounAfterPossessive();
  void ReadNounAfterAdjective();
  // A verb-or-noun after a preposition (other than to): the noun.
  void ReadNounAfterPreposition();
  // "Whether" and a clause: its verb first, then ли.
  void AskWhether();
  // The object of a Russian verb that governs another case or a
  // preposition than the English one (affect all users: влиять на всех
  // пользователей; depend on: зависеть от).
  void GovernRussianObjects();
  // в before a disk, a screen, a server: на.
  void OnSurfaces();
  // "An error occurred": the verb first (Произошла ошибка).
  void ReportOccurrence();
  // A clause of condition, time or cause inside the line: a comma
  // before its conjunction (..., когда файл открыт).
  void SetOffSubordinateClauses();
  // The predicate after a relative clause on the line's subject agrees
  // with the subject, not with the clause's last noun.
  void AgreeAfterRelativeClause();
  // "it" opening the main clause after a clause of condition or time
  // stands for that clause's last thing: its gender and number.
  void ItAfterClause();
  // "No" before a noun phrase: нет and the genitive; a label of one -s
  // form: the plural noun.
  void ReadNoneOf();
  // A participle after its noun with words of its own after it: set off by
  // commas (Данные, предоставленные пользователем, ...).
  void CommasAroundParticiplePhrase();
  // A short line without articles, pronouns or commas: a field's label
  // when a colon closes it.
  bool IsFieldLabel();
  // The case of table 1's action row.action for the match m; false when the
  // action has no case (the rule's replacement then applies).
  bool SyntTable1Case(const RuleRow& row, RuleMatch& m);

  // Shared by the cases of the three tables (see enru_actions.h).
  // The word at pos, or null outside the sentence (before its start, past
  // the closing bound): a missing word fails the cases' tests.
  in_word* WordAt(int pos) const {
    return pos >= 0 && pos < word_count && pos < kParserArraySize ? words[pos] : nullptr;
  }
  // "k = first X of from..end": the first position from `from` up to the
  // one before `end` whose class is c; `end` when there is none.
  short FirstOfClass(short from, short end, unsigned char c) const;
  // Folds the words into `into`: they take the blank class and group class,
  // the rebuild unlinks them without releasing them, and each is pushed at
  // the head of into's `before` queue in the order given (so the last given
  // ends up first).
  void Absorb(in_word* into, in_word* first, in_word* second = nullptr);
  // A new word made by a rule (lookup state 3) with the class and text
  // (the translation, or the source text of a '?', '#' or 'H' word); null
  // when memory is exhausted.
  static in_word* NewRuleWord(unsigned char cls, const char* text);
  // Links w in front of the word at pos; the word count follows. A null w
  // (memory exhausted) inserts nothing.
  void InsertBefore(in_word* w, short pos);
  // Moves the block of n words at from in front of the word at before and
  // exchanges the words at i and j; the word count follows.
  void MoveBefore(short before, short from, short n);
  void Exchange(short i, short j);
  // Puts text in front of the word's prefix text, within its 60 bytes; the
  // prefix stays as it is when the whole would not fit.
  static void PrependPreText(in_word* w, const char* text);
  // Ends SyntAnalys from inside a case: no further rule or table runs and
  // SyntAnalys returns `result` (0: no transfer pass runs).
  void EndAnalysis(RuleMatch& m, short result) {
    analysis_result = result;
    m.stop = true;
    m.endTable = true;
  }

  // The cases of tables 2 and 3 (enru_synt2.cpp, enru_synt3.cpp).
  bool SyntTable2Case(const RuleRow& row, RuleMatch& m);
  bool SyntTable3Case(const RuleRow& row, RuleMatch& m);

 private:
  // The hand-coded cases of the three pre-transfer tables.
  bool PreTransferWordCase(const RuleRow& row, RuleMatch& m);
  bool PreTransferGroupCase(const RuleRow& row, RuleMatch& m);
  bool PreTransferFinalCase(const RuleRow& row, RuleMatch& m);
  // The Russian preposition and case for the English one at e, governed by
  // the word at s.
  void ChoosePreposition(short s, short e);
  // The hand-coded cases of the word table and of the group table: true
  // when the case did its work, false to let the row's replacement apply.
  bool PostTransferWordCase(const RuleRow& row, RuleMatch& m);
  bool PostTransferGroupCase(const RuleRow& row, RuleMatch& m);
  // The group table, with its own scan (a default match goes on at s + 1,
  // a case may end the rule's scan for the sentence).
  void RunPostTransferGroupTable();
  // A verb, adjective or participle at s and its preposition at e: the
  // preposition and case that the chosen translation governs.
  void ChooseGovernedPreposition(short s, short e);
  // A conjunction or relative word at s before its verb group at e.
  void SettleClauseVerb(short s, short e);
  // Every word whose link letter is a capital takes the value of its
  // nearest partner with the small letter, a partner on the left first.
  void PairLinkLetters();
  // -1 while the analysis goes on; the result once a case has ended it.
  short analysis_result = -1;
  // The -ed form of a line that is that form alone (Saved.), which the
  // relations leave without a subject to take its gender from; null in
  // any other sentence.
  in_word* lone_status = nullptr;
  // The "unable" of "was/were unable to": a failure of one act, as
  // "failed to" is (Нам не удалось подключиться).
  in_word* unable_past = nullptr;
  // The words the sentence held when the analysis began: a reading pass
  // that looks for a word leaves a sentence without it at once.
  zq::enru::SentenceWords sentence_words;

 public:
  // ---- Relations into Russian (enru_relations.cpp, on the steps of engine/groups/) ----
  short PrepRelations() override;
  short GroupAgreement(QUE* members, in_word* head) override;
  void SetRelations() override;
  void SayDefaultAfterNoun();
  void SayOneOf();

  // ---- Tables 2 and 3 and the correction pass of questions
  // (enru_synt2.cpp, enru_synt3.cpp, enru_syntcorr.cpp). ----
 public:
  // Brings a grouped question back to statement order; the rebuild flag.
  short SyntCorr() override;
  // The result with which a case has ended the first analysis; -1 while
  // it goes on.
  short AnalysisResult() const { return analysis_result; }

 protected:
  // The case of the correction pass's action row.action for the match m;
  // false when the rule's replacement is to apply.
  bool SyntCorrCase(const RuleRow& row, RuleMatch& m);
  // Table 3's rule "*[GZ]" at the start of a sentence that is an -ing form
  // and what it governs, with no verb of its own: read as a label.
  bool IngHeading(const RuleRow& row, int s);
  // The first word from `from` up to e (e included) whose class in the
  // class string is one of the letters; null when none is.
  in_word* FindFirst(int from, int e, const char* letters) const;
  // The position of the last such word from e back down to `from`; -1.
  short LastOf(int from, int e, const char* letters) const;
  // A new rule word of the class with the text, linked in front of pos;
  // null when none could be made or pos is no place inside the sentence
  // (nothing is made then, so a caller never holds a released word). Every
  // pass of the class inserts its words through it.
  in_word* InsertNewWord(int pos, unsigned char cls, const char* text, unsigned char entry = 0);
  // The translation of w cut at its first ASCII letter or ';' (the Russian
  // text in front of the part-of-speech marks), in w's own buffer.
  static void CutTranslation(in_word* w);
};

namespace zq::enru {

// Whether a word is in an English list as the rules' word test reads a word:
// its text in either case, or the headword the dictionaries gave it.
inline bool WordInList(const in_word* w, EnList list) {
  return InList(w, list) || (w != nullptr && w->lemma != nullptr && InList(std::string_view(w->lemma), list));
}

// The item of an English list a word matches as WordInList reads it, its
// text first; null when neither matches.
inline const WordLists::Item* WordMatch(const in_word* w, EnList list) {
  if (w == nullptr) return nullptr;
  if (const WordLists::Item* item = ListMatch(std::string_view(w->text, strnlen(w->text, sizeof w->text)), list))
    return item;
  return w->lemma != nullptr ? ListMatch(std::string_view(w->lemma), list) : nullptr;
}

}  // namespace zq::enru

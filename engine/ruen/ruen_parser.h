#pragma once

// The parser of the Russian to English direction: its passes over the rule
// machinery of CFromRuParser (engine/rules/parser_base.h), with their cases in
// the files beside this one.

#include "engine/rules/parser_base.h"

class ZQENGINE_API CRuEnParser : public CFromRuParser {
 public:
  CRuEnParser();
  ~CRuEnParser() override;
  short OpenParser(CEngine* engine) override;
  void CloseParser() override;
  short ChooseVariant() override;

  // ---- The first analysis (engine/ruen/ruen_synt.cpp): tables 1 and 2
  // over the words, table 3 over the phrase groups; 0 when a case ended it
  // (no transfer pass runs then). The correction of questions, run by the
  // pre-transfer. ----
  short SyntAnalys() override;
  short SyntCorr() override;

  // ---- Transfer (engine/ruen/ruen_transfer.cpp): words, groups and
  // words before the lexical choice; groups, words and the link pass after
  // it. The passes they run stand by topic in ruen_noun_phrases, _senses,
  // _verb_groups and _clauses.cpp. ----
  short PreTransfer() override;
  short PostTransfer() override;

 protected:
  // The cases of the tables that only this direction has.
  bool RuEnSynt2Case(const RuleRow& row, RuleMatch& m);
  bool RuEnPreTransferCase(int table, const RuleRow& row, RuleMatch& m);
  bool RuEnPostTransferCase(int table, const RuleRow& row, RuleMatch& m);
  // The first word of the Russian sentence keeps the capital that its place
  // gave it; once an article, auxiliary or reordering has put another word
  // first, that capital would show in the middle of the English sentence.
  // It is dropped then, unless the word is a name.
  void LowerDisplacedFirstWord();
  // An article place made for a noun phrase whose first word a later rule
  // turned into something else ("при условии" made "provided") would be
  // written as "the" before it: such places are dropped, and so is every
  // article place of a sentence that a line end closes (a heading or title,
  // which English writes without articles).
  void DropStrandedArticles();
  // Whether the line is a label (a menu item, a button, a field name): a
  // line of its own, a short one that ends in an ellipsis, or a short one
  // before a colon.
  bool ReadsAsLabel() const;
  // Fixed phrases that the rules would read word by word, settled before
  // them: в виде (as), друг друга and друг к другу (each other, to each
  // other).
  void FixedPhrases();
  // Положите файл в папку: в after a verb that puts a thing somewhere is
  // into, not to (Put the file into the folder).
  bool AfterPlacingVerb(int pos) const;
  // A singular countable noun that "of" brings in after its head (имя
  // файла: the name of the file) takes the definite article: English leaves
  // none out there, where Russian has none to give.
  void ArticleAfterOf();
  // A singular countable noun after a preposition is the one the reader
  // has in front of them: in the folder, on the desktop, to the clipboard.
  void ArticleAfterPreposition();
  // A few states read as what the thing now is rather than what was done to
  // it (Файл открыт: The file is open, not has been opened): "has been"
  // before one of them becomes "is".
  // No article between be and a short adjective: will be available.
  void NoArticleBeforeState();
  // A line that is only a noun phrase (Вопросы., Ошибка файловой системы.) is
  // a heading: no article in front of it (Questions.).
  void NoArticleOnHeading();
  // A question without a question word, or after где, когда, куда, почему,
  // зачем, asks with do before its subject (Do you read the book? Where do
  // you live?), or with be moved in front (Is the file open?).
  void QuestionWithDo();
  // клавиша Enter, меню File: the Enter key, the File menu.
  void NameBeforeItsKind();
  // размер файла, список файлов, кнопка мыши: a bare genitive noun after
  // its head is what English writes as a noun in front of it (the file
  // size, the file list, the mouse button), in the singular; "of" stays for
  // a person's noun, a name, a noun with words of its own, and after a
  // head that counts or measures (number of files).
  void GenitiveAsModifier();
  // используется, сохранялись: the -ся of a verb whose entry has none is
  // the passive (is used, were saved), unless a pronoun is its subject.
  void ReflexiveAsPassive();
  // Произошла ошибка, Появится окно: a line that opens with a verb of
  // happening or a -ся verb names its subject after it, as the new thing
  // it tells of; English puts it first, with "a" or no article (An error
  // occurred, A window will appear, Changes were made).
  void SubjectAfterVerb();
  // The article of a subject that Russian names after its verb: "a", or
  // none before a plural or a mass noun. `group` is the subject's phrase
  // group while the sentence is grouped.
  void NewSubjectArticle(in_word* group);
  // не удалось открыть, нельзя открыть: "could not open", "cannot open",
  // what a message says of an action that went wrong, not "did not manage
  // to" or "impossible to".
  void CouldNotDo();
  // Как открыть файл?: How do I open the file?, the question a reader asks
  // of a help page.
  void QuestionWordAndInfinitive();
  // Стоит before an infinitive opening the sentence is advice: You should
  // save the file, not Costs to save; не стоит the advice not to; стоит
  // before a place stands there.
  void WorthDoing();
  // Файл слишком велик: a degree word between the subject and its short
  // adjective; the adjective is the predicate all the same, and its "be"
  // goes before the degree word (The file is too large).
  // Ничего не найдено, Никто не ответил: English says the negation once,
  // in the negative word (Nothing found, Nobody replied); the не after it
  // goes.
  void NegativeWordTakesTheNegation();
  // Такой же файл, тот же сервер: же after такой or тот says the thing is
  // the same one, not "again" (the same file).
  void TheSame();
  // The same carries its own article: This is the same error, not "a the".
  void NoArticleBeforeTheSame();
  // Шрифт по умолчанию: after a noun по умолчанию names the noun's default
  // (Default font, the default key), unless the verb says how it acts.
  void DefaultBeforeItsNoun();
  // Управление учётными записями: a line that opens with управление and
  // its instrumental object names the command (Manage accounts), not
  // "control by".
  void ManageAsCommand();
  // Макрос включен, Сервер не запущен: a status line without a final stop
  // names the state without "is" (Macro enabled, Server not running).
  void TerseStatusLabel();
  // Совпадений нет: a clause closed by нет after a genitive says there is
  // none of the thing (No matches).
  void NoneAfterItsNoun();
  // такой: such before a plural or a mass, such a before one thing, with no
  // article of its own (Such a file already exists).
  void SuchA();
  // чтобы before an infinitive: the purpose with a bare to (To open the
  // file, click the button; Press Backspace to forget).
  void PurposeWithTo();
  // уверен: sure, not assured; Вы уверены, что хотите ...: Are you sure
  // you want ...
  void SureThat();
  // Это не файл: This is not a file, the copula before the negation.
  void NotANoun();
  void DegreeBeforeShortForm();
  void BeBeforeDegree();
  // При сохранении файла: the time of an action, when saving the file (and
  // a message's Ошибка при сохранении: Error saving the file); the
  // genitive is the action's object, not "of" nor a modifier before it.
  void WhenDoing();
  // Three stops end a menu command that opens a dialog as the ellipsis
  // does (Изменить фотографию...: Change photo...).
  void ThreeStopsAsEllipsis();
  // Есть новые обновления: what there is (There are new updates), the
  // thing new to the reader, a plural one bare.
  void ThereIs();
  // Программа поддерживает изображения: a plural object of what a subject
  // does as a habit or did for a while names a kind (supports images,
  // read books); an action done once (удалил файлы) keeps its "the".
  void GenericPluralObject();
  // эти, те: this and that before a plural are these and those.
  void TheseAndThose();
  // Покажите мне файл: the object after a pronoun the verb gives it to
  // has its article as it would right after the verb (Show me the file).
  void ArticleAfterIndirectObject();
  void StatesWithBe();
  // Senses that the words around a word decide, set before the articles
  // are placed: щёлкнуть по значку and нажать кнопку are clicks on the
  // screen (a qualified button, Нажмите красную кнопку, may be a device's
  // and stays pressed); каждый before its noun is "each"; свой is the
  // possessive of the subject (your after a command or вы, my after я);
  // завтра, which the dictionaries give a noun's reading first, is the
  // adverb "tomorrow".
  void WordsTheirNeighboursDecide();

 private:
  in_word* first_source_word = nullptr;  // the first word when the analysis began; compared, never read

 public:

  // ---- Relations out of Russian (ruen_relations.cpp, on the steps of engine/groups/) ----
  void SetRelations() override;

  // A rule pass kept in a file; nothing fills it.
  CPass& GetPass() { return pass; }

 private:
  CPass pass;
};

#pragma once

// The parser of the French to Russian direction: its passes over the rule
// machinery of CToRuParser (engine/rules/parser_base.h), with their cases in
// the files beside this one.

#include "engine/rules/parser_base.h"

class ZQENGINE_API CFrRuParser : public CToRuParser {
 public:
  CFrRuParser();
  ~CFrRuParser() override;
  short ChooseVariant() override;

  // ---- The first analysis (frru_synt.cpp, the steps and its tables' cases;
  // the rules it runs in the files of their topics beside it: frru_verbs.cpp,
  // frru_clauses.cpp, frru_prepositions.cpp, ...) and the correction of
  // questions (frru_syntcorr.cpp). ----
  // Settles the classes of a French sentence with tables 1 and 2 over the
  // words and table 3 over the phrase groups; always 1.
  short SyntAnalys() override;
  // Puts the auxiliaries of a grouped question back behind their subjects
  // and merges them into their participles; the rebuild flag.
  short SyntCorr() override;

  // ---- Transfer (engine/frru/frru_pretran.cpp, frru_posttran.cpp) ----
  // The words, the noun groups, the phrase groups (after the correction of
  // a question) and the words again, each a rule table of its own; 1.
  short PreTransfer() override;
  // Verbs and their companions, a group table, and the walk that clears
  // the working classes; the rebuild flag.
  short PostTransfer() override;

  // ---- French groups (engine/frru/frru_group_builders.cpp) ----
  short GroupWords(QUE* q, in_word** groupArray, char* groupClasses) override;
  short GroupPhrases(QUE* q, in_word** groupArray, char* groupClasses) override;

 protected:
  // The hand-coded cases of each table: true when the case did its work,
  // false to let the row's replacement apply.
  bool FrSynt1Case(const RuleRow& row, RuleMatch& m);
  // Before the tables: "se" with its verb becomes the Russian -ся verb, "à"
  // and "de" before an infinitive go (Russian joins the infinitive bare),
  // "pour" before one reads чтобы, and "devoir" before one is the modal
  // должен.
  void FrReadVerbWords();
  // A comma before the phrase of a gerund that French runs on.
  void FrSetOffGerunds();
  void FrSetOffClauses();
  // The comma after a phrase of a preposition that opens the sentence,
  // which Russian does not set; true when it took it away.
  bool FrDropFrontedComma();
  // Whether a verb that moves something on the screen (déplacer, faire
  // glisser, décaler) stands before word i in its clause, its object between.
  bool MovesBefore(int i) const;
  // "uniquement" or "seulement" at the end of a label goes in front of
  // what it limits.
  void FrReadDegreeOfAdverb();
  // celui-ci, celle-ci, ceux-ci and celles-ci standing for a thing just
  // named are the personal pronoun (au-dessus de celui-ci: над ним); true
  // when it read one.
  bool FrReadPointingPronouns();
  // le plus récent: последний; plus récemment: позже (frru_quantities.cpp).
  bool FrReadMostRecent();
  // du plus grand des calques: самого большого из слоёв.
  bool FrReadMostAfterPreposition();
  // ayant reçu: получивший; ayant été modifié: изменённый.
  bool FrReadHavingDone();
  // N en cours de copie: копируемый N.
  bool FrReadInProgress();
  // Le nom saisi est déjà utilisé: введённое имя.
  bool FrReadParticipleBeforeAdverb();
  // tout fichier: любой файл; plus d'un fichier: более одного файла.
  bool FrReadAnyAndMoreThanOne();
  // La valeur saisie: введённое значение.
  bool FrReadEnteredAfterNoun();
  // est plus grand que: больше, чем.
  bool FrReadPredicateComparative();
  // plus finement: точнее; le plus souvent: чаще всего.
  bool FrReadComparedAdverb();
  bool EndsAtAdverb(int i) const;
  bool NamesItsNounFirst(int k) const;
  bool DescribesTheLastNoun(int k) const;
  // Whether the place after the participle at k is where the verb before
  // its noun moves the thing (Déplacez les messages sélectionnés dans la
  // corbeille: Переместите выбранные сообщения в корзину).
  bool PlaceGoesToTheVerb(int k) const;
  // A third-person pronoun after its preposition takes the н of that place
  // (sur elle: на ней, avec lui: с ним).
  void FrPronounsAfterPrepositions();
  // ce before que or qui is the тот of a clause that names a thing (ce que
  // vous utilisez: то, что вы используете).
  void FrReadWhatClause();
  // celle de, celui de... repeat the noun named before (la taille du papier
  // et celle des pages: размер бумаги и размер страниц).
  void FrRepeatAntecedent();
  // The comma that closes a participle's phrase before its verb goes before
  // an adverb brought from after the verb (, уже существует).
  void FrCommaBeforeMovedAdverb();
  void FrFrontMannerAdverb();
  void FrFrontOnly();
  // "à" at i before a place (noun) that Russian names with на or в; b is
  // the word "à" follows, v the verb before its object; true when it read
  // the preposition.
  bool ReadPlaceAfterA(int i, int b, int v, const in_word* noun);
  // "à" at i whose Russian the governing word or the kind of noun after it
  // decides (a recipient, a spot, a speed, a moment, a value set); b and v
  // as above; true when it read the preposition.
  bool FrReadGovernedA(int i, int b, int v);
  bool SentToPrint(int i) const;
  // avec, sur or en at i whose Russian the word before or the noun after
  // decides (с помощью a key, по a click, с an image one works on); true
  // when it read the preposition.
  bool FrReadGovernedPreposition(int i);
  // "dans" at i before a place Russian is on (the toolbox, a page, a disk):
  // на; true when it read it.
  bool FrReadDansOnto(int i);
  // The "à" (to) of a relative lequel whose noun is a time or a speed: в
  // or с, not к.
  void ReadRelativeA(in_word* to, in_word* noun);
  // Key names and all-capital abbreviations kept as written, and the "sur"
  // of "appuyer sur" a key or a button left out (frru_written.cpp); true
  // when it changed a word.
  bool FrKeepWrittenWords();
  bool FrReadNameAsNoun();
  // A participle used as an adjective or a participle phrase whose first
  // sense is a phrase (приводить в порядок) reads through its first sense of
  // one word (располагать): as a participle the phrase falls apart
  // (Приводить в порядочённые элементы).
  void FrTakeParticipleSense();
  // A segment of one singular participle is a state reached, the neuter
  // short passive (Terminé: Завершено, Annulé.: Отменено.), not the
  // adjective (Завершённое).
  void FrReadLoneParticiple();
  // Words whose sense in program text is told by the noun they are said of
  // or the one after them (couper le son, lecteur de CD, le rendu).
  void FrReadSenseInContext();
  // In a question, the subject pronoun after its verb goes before it, or
  // goes where a noun before the verb is the subject; true when it moved one.
  bool FrUninvertQuestion();
  // "Échec de" and an act's noun: не удалось and the act's verb.
  bool FrReadFailedAct(int i);
  // "avoir réussi à" and an infinitive: удалось, the doer in the dative.
  bool FrReadSucceededAct(int i);
  // "à" read as no preposition, the dative or при; true when it read one.
  bool FrReadPrepositionA(int i);
  // "vers la droite", "à gauche", "en haut": one adverb of direction or
  // place; true when it read one at i.
  bool FrReadWay(int i);
  // управление and обмен govern the instrumental after "de"; true when one
  // took it.
  bool FrGovernInstrumental();
  // запрос на an act, права на a thing, информация о: the preposition
  // these nouns take for "de".
  bool FrGovernNaAfterNoun();
  bool FrGovernVerbObject();
  void FrReadBelongsTo();
  // "N1 des N2 adverb adjective": a silent genitive preposition holds N2's
  // case; true when one went in.
  bool FrKeepGenitiveOverAdverb();
  // "sous forme" and an adjective: в and the prepositional.
  void FrReadInForm();
  // "sur" after a noun of what is told: о and the prepositional.
  void FrReadAboutSur();
  // "sur" after a word that aims at its object: на and the accusative.
  void FrReadSurOnto();
  // "par" and a bare unit of time after what is counted: в and the
  // accusative.
  void FrReadRatePar();
  // de or par of how much a verb of change changes a thing: на and the
  // accusative; différent de: отличный от.
  void FrReadChangeBy();
  // от or из for the "de" of verbs such as зависеть, удалить; из before
  // what выйти leaves; entre N et M: от N до M. True when one changed.
  bool FrGovernFromVerb();
  // de N (note) à M (note): от N до M.
  void FrReadNotedRange();
  // An à no reading took before an infinitive goes silent.
  void FrSilenceAToInfinitive();
  // The partitive article before the object of a verb of quantity goes;
  // true when one went.
  bool FrReadPartitiveObject();
  // "Aucun" and a described noun: the plural after нет.
  void FrCountNoneAsMany();
  // "N à afficher", "N à utiliser": the present passive participle; `i`
  // is the "à".
  bool FrReadToBeShownOrUsed(int i);
  // "votre"/"vos" on the object of a command or of vous: свой.
  void FrReadOwnPossessive();
  // A noun that writes its plural as its singular takes the number of its
  // determiner or adjective.
  void FrCountInvariantPlurals();
  // "informations" and the words that agree with it in the singular.
  void FrCountInformationAsOne();
  // An adjective after "N1 de N2" that belongs to N1 moves next to it.
  bool FrAttachTrailingAdjective();
  // "Pas de N" and "Aucun N trouvé": messages that nothing is there.
  bool FrReadNothingMessage();
  // "aucun" before its noun: никакой in a negated clause, else Нет and the
  // genitive.
  bool FrReadNoneWord();
  // "il y aura" and "il n'y a pas de": something will be, or is not, there.
  bool FrReadThereIs(int i);
  // The impersonal "il" of il existe, il reste, il suffit de, il vaut mieux,
  // il faut before a noun and il s'agit de, which has no Russian pronoun.
  bool FrReadImpersonal(int i);
  // Adverbial phrases the lexicon reads word by word (à la fois, à tout
  // moment), "quelques" and "d'ici" before a span of time.
  bool FrReadTimePhrase(int i);
  // Set phrasings of interface messages (Vous devez vous authentifier,
  // Ce n'est pas facile) that Russian messages word in their own way.
  bool FrReadMessagePatterns();
  // A polite request's verb, and the verbs joined to it by et after from.
  static void FrAskPolitely(in_word* verb);
  void FrAskPolitelyAfterAnd(int from);
  // "si" after a verb: whether, the clause's predicate first and ли.
  bool FrReadWhetherClause(int i);
  // "Indique si X doit être affiché": the act asked about with ли first.
  bool FrAskWhetherToDo(int i, int j);
  // "Indique si l'on utilise X": whether one does it.
  bool FrAskWhetherOneDoes(int i);
  bool DescribesSetting(int si) const;
  // Afficher opening a label with no stop: a setting, the imperfective.
  bool ShowsEachTime(const in_word* w) const;
  // "prendre en charge", "supporter": поддерживать; with être, -ся.
  bool FrReadSupported(int i);
  bool FrInConditionClause(int pos);
  bool FrStateBeforeComma(int pos);
  bool FrReadPressed(int i);
  bool FrReadIrregularPresent(int i);
  bool FrReadRequired(int i);
  // The transitive sense of a -ся first sense; `attested` asks for a later
  // sense of the same verb without -ся.
  void FrTakeTransitiveSense(in_word* e, bool attested = false);
  // "N à" + infinitive: N, который нужно + infinitive.
  bool FrReadToBeDone();
  // "qui" and "que" after a noun: который, and the clause's commas.
  void FrReadRelativePronouns();
  // An object pronoun between a subject and its verb goes after the verb.
  bool FrReadObjectClitic(int i);
  void FrUninvertRelativeSubject();
  bool FrReadActiveAdjective(int i);
  void FrPairRelativeByNumber(int k, const in_word* head);
  void FrShareCoordinatedParticiple();
  bool FrReadThirdPersonClitic(int i);
  // "Module trouvé.", "Application non trouvée.": a message of a noun and
  // the participle that agrees with it says the noun's state, as "N est
  // participe" would; true when it put the copula in.
  bool FrReadParticipleMessage();
  bool OpensWithIndefiniteSubject(int pos) const;
  // A verb of happening whose subject is new to the text: once the
  // relations have made it agree with its subject, it goes before it
  // (Произошла ошибка, not Ошибка произошла). Null when there is none.
  in_word* fr_verb_first = nullptr;
  // The subject of a main verb that a relative clause stands between: the
  // relations' subject rules do not reach over the clause, and the verb and
  // its predicate take the subject's gender afterwards (Файл, который вы
  // открыли, пуст). Null when there is none.
  in_word* fr_clause_subject = nullptr;
  in_word* fr_clause_comma = nullptr;  // the comma before the main verb
  void AgreeOverRelativeClause();
  // A noun group after "et" or "ou" that pairs with the first noun of a
  // chain of "de" before it (N1 de N2 et le N3): its own article and no
  // "de" of its own say it is N1's partner, not N2's, and it takes N1's case
  // once the relations have settled it. Pairs of (N1, N3).
  static constexpr int kMaxHeadPairs = 8;
  in_word* fr_head_pairs[kMaxHeadPairs][2] = {};
  int fr_head_pair_count = 0;
  void FrFindHeadPairs();
  void FrAgreeHeadPairs();
  // "lequel" after a preposition and the noun it stands for, the nearest
  // before the preposition whose French gender it has (la direction du
  // texte pour laquelle: направление текста, для которого). Pairs of
  // (noun, pronoun), read after the relations.
  in_word* fr_lequel_pairs[kMaxHeadPairs][2] = {};
  int fr_lequel_count = 0;
  void FrAgreeRelativeLequel();
  // "rendre" with an object and the adjective it makes the object: the
  // adjective, in the instrumental of the object's number and gender once
  // the relations have settled them (делает текст нечитаемым). Pairs of
  // (noun, adjective).
  in_word* fr_made_pairs[kMaxHeadPairs][2] = {};
  int fr_made_count = 0;
  bool FrReadMakeAdjective(int i);
  void FrAgreeMadeAdjectives();
  void FrAgreeWithSecondNoun();
  void FrAgreeParticipleOverName();
  // "il" or "elle" that opens a clause after the first one and the noun
  // that clause's first noun of its gender names (Impossible de trouver
  // l'incidence, elle a été effacée): the pronoun takes the Russian noun's
  // gender (оно было удалено), as does the predicate after it. Pairs of
  // (noun, pronoun), read after the relations.
  in_word* fr_pronoun_pairs[kMaxHeadPairs][2] = {};
  int fr_pronoun_count = 0;
  void FrFindPronounAntecedent(int i);
  void FrAgreePronounWithAntecedent();
  // "laisser N vide": N and the adjective, written пустым until the
  // relations give N its Russian gender and number (пустой, пустыми).
  in_word* fr_left_pairs[kMaxHeadPairs][2] = {};
  int fr_left_count = 0;
  void FrAgreeLeftEmpty();
  void FrAgreeNoneOf();
  void FrReadDont();
  void FrCloseRelativeClause(int a, int i);
  // The subject and the predicate adjective of a whether clause, which the
  // clause puts before its subject (Указывает, включена ли проверка): the
  // predicate takes the subject's gender and number after the relations.
  in_word* fr_whether_subject = nullptr;
  in_word* fr_whether_predicate = nullptr;
  // A whether clause's full verb and the comma of its "si": the verb goes
  // before the subject only after the relations, which read the subject
  // and the object by their places (Указывает, использует ли программа
  // сеть, not использует ли программу сети).
  in_word* fr_whether_verb = nullptr;
  in_word* fr_whether_comma = nullptr;
  // The kind that "si X est un Y" asks about, in the instrumental after
  // являться once the relations have given it an object's case.
  in_word* fr_whether_kind = nullptr;
  // A participle after "N1 de N2" whose ending says it describes N2: the
  // relations give it N2's case, number and gender.
  in_word* fr_second_noun_participle = nullptr;
  // The gerunds of "en" (en cliquant) in the sentence, which the
  // post-transfer sets off by a comma; a present participle after its noun
  // (le chat dormant) is none.
  static constexpr int kMaxGerunds = 8;
  in_word* fr_gerunds[kMaxGerunds] = {};
  int fr_gerund_count = 0;
  bool ReadPronominalSense(in_word* verb, bool present);
  static bool IsReferenceTarget(const in_word* next, const in_word* after);
  static bool IsCommandForm(const in_word* verb);
  bool FrSynt2Case(const RuleRow& row, RuleMatch& m);
  bool FrSyntCorrCase(const RuleRow& row, RuleMatch& m);
  bool FrPreTran1Case(const RuleRow& row, RuleMatch& m);
  bool FrPreTran2Case(const RuleRow& row, RuleMatch& m);
  bool FrPreTran3Case(const RuleRow& row, RuleMatch& m);
  bool FrPreTran4Case(const RuleRow& row, RuleMatch& m);
  bool FrPostTran1Case(const RuleRow& row, RuleMatch& m);
  bool FrPostTran2Case(const RuleRow& row, RuleMatch& m);
  // The word at pos, or null outside the view (before the opening bound,
  // past the last entry): every case test fails on a missing word.
  in_word* FrAt(int pos) const {
    return pos >= 0 && pos < word_count && pos < kParserArraySize ? words[pos] : nullptr;
  }
  // The first position from `from` up to the one before `end` whose class
  // is c; `end` when there is none.
  short FrFirstOf(int from, int end, unsigned char c) const;
  // A word made by a rule (lookup state 3) of the class with the text as
  // its translation, linked in front of pos; null when none could be made
  // or pos is no place inside the sentence.
  in_word* FrInsert(int pos, unsigned char cls, const char* text);
  bool FrReadWithoutBeingAble();
  bool FrReadVerbAfterSubjectPronoun();
  bool FrReadFaireIdioms();
  bool FrReadLetDo();
  bool FrReadPossession();
  bool FrReadMannerAfterVerb();
  void FrReadEraseSense();
  // Puts text in front of the word's prefix text, within its buffer.
  static void FrPrependPreText(in_word* w, const char* text);

  // ---- The steps of the two walks of FrReadVerbWords (frru_verb_words.cpp) ----
  // One word of a walk: its place, which a step may move on past words it has
  // read, the word and (in the second walk) the two after it as the walk
  // found them, whether anything changed, and the verb of happening to put
  // before its subject. A step returns true when it is done with the word.
  struct WordWalk {
    int& i;
    in_word*& w;
    in_word*& next;
    in_word*& after;
    bool& changed;
    in_word*& verbFirst;
  };
  // A finite verb of a relative clause written like a participle, disposer
  // de, the phrases of time, tout de même, tout before an infinitive, and a
  // label's infinitive of one act.
  bool FrReadOpeningVerbsAt(WordWalk& at);
  // second before a noun, à la fin after what it places, réussi of a test,
  // affecter's на, a photo made, depuis as с or из, Aucun alone, recommandé,
  // au format.
  bool FrReadSensesAt(WordWalk& at);
  // en ligne, le même N, à droite and à gauche, en cours de, N de base, N de
  // gauche, de deux façons, and a capital Y alone.
  bool FrReadSetPhrasesAt(WordWalk& at);
  // à and the governed prepositions, obtenir, seul after its noun, sous,
  // quitter, trier par, and the plurals the lexicon files as headwords.
  bool FrReadGovernedWordsAt(WordWalk& at);
  // devrait, a participle beside its noun, chargé, the required, the
  // irregular present, nécessite, se souvenir de.
  bool FrReadVerbFormsAt(WordWalk& at);
  // mise en, figure, autoriser, définitivement, the failed act that opens a
  // message, pour plus d'informations.
  bool FrReadNounPhrasesAt(WordWalk& at);
  // plus de and plus, trop de, tous les, the way something moves, the start
  // menu, seconde.
  bool FrReadQuantitiesAt(WordWalk& at);
  // Allez, va and vont before an infinitive, vraiment.
  bool FrReadCommandsAt(WordWalk& at);
  // en tant que, avant de, the acronyms of computing, aider, lorsque,
  // jusqu'à.
  bool FrReadConjunctionsAt(WordWalk& at);
  // a condition with vous, toutes les N, il y a and the impersonal il, and
  // the future of être.
  bool FrReadFutureAt(WordWalk& at);
  // a click's target, non before an adjective, par défaut and lors de, the
  // verbs of descriptions (Affiche, Ferme), faire before a verb of moving,
  // mettre à jour, dans after a verb of moving, dans la vue.
  bool FrReadActsAt(WordWalk& at);
  // réussi à, pu, en cours d'exécution.
  bool FrReadAbilityAt(WordWalk& at);
  // être en cours, en cours after a noun.
  bool FrReadGoingOnAt(WordWalk& at);
  // ne ... que, ne before a command, the adverbs of habit, ne pas before an
  // infinitive, qui opening a question.
  bool FrReadNegationAt(WordWalk& at);
  // Voir and portant, a command's pronoun after its hyphen, the partitive
  // after ne ... que, de before an adjective, le, la, les before an
  // infinitive, de façon.
  bool FrReadPronounsAt(WordWalk& at);
  // Êtes-vous sûr, autorisé à, besoin de, sûr, Désolé, Voyez, Si opening a
  // sentence.
  bool FrReadAskingAt(WordWalk& at);
  // ne ... pas encore and ne ... plus, an adverb before pas, jamais, déjà.
  bool FrReadNegatedVerbAt(WordWalk& at);
  // vers le haut, vers a place, supérieur à, de nouveau, plus tard, two nouns
  // that share an adjective, a participle before the verb, a key pressed.
  bool FrReadDirectionsAt(WordWalk& at);
  // the si of a setting, on peut, On accède à, si nécessaire, des after a
  // quoted name.
  bool FrReadWhetherAndOneAt(WordWalk& at);
  // Vrai (TRUE) si, concernant, son as a noun, Ce before être, a negated
  // past, même si.
  bool FrReadValuesAt(WordWalk& at);
  // Veuillez, Notez que, Merci de, veuillez patienter.
  bool FrReadRequestsAt(WordWalk& at);
  // de for des, au début de, son, ma and leur as determiners, pendant, an
  // error during an act, a polite command after a comma.
  bool FrReadDeterminersAt(WordWalk& at);
  // soit, s'est arrêté, est survenue, Il est nécessaire de.
  bool FrReadCompoundPastAt(WordWalk& at);
  // Impossible de, prepositions of several words, a verb of change without
  // its object, vouloir's future, se produit, vous between a modal and its
  // infinitive, devoir and falloir as должен.
  bool FrReadModalsAt(WordWalk& at);
  // A finite verb of a relative clause whose form may be a participle
  // written without its accent (l'ombre qui entoure le conteneur).
  bool FrFiniteInRelative(int i) const;

 public:
  // ---- Relations into Russian (frru_relations.cpp, on the steps of engine/groups/) ----
  short PrepRelations() override;
  short GroupAgreement(QUE* members, in_word* head) override;
  void SetRelations() override;
};

#pragma once

// The generators: the target-language stage of a language-pair engine.
// After the parser's analysis and transfer, GenerateSentence chooses each
// word's translation; after the relation pass, GenerateForms removes the
// deleted words and builds the target word forms. A generator is the first
// base part of a pair engine (engine/pipeline/pair_engine.h).
//
// CGener holds both drivers and the handling of translation texts that every
// target language shares (sense codes, role labels, subject labels, further
// meanings); the language steps are virtual operations whose bodies here do
// nothing, so a word keeps the text that the finder and the parser left.
// CRuGener supplies the Russian steps (engine/generation/ru_*.cpp).
//
// Every text a generator writes into a word goes into the word's own
// buffers (`tran_buf`, `prefix_tran`) and is bounded by their sizes: a
// form, ending or particle that would not fit is not written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/in_word.h"
#include "common/que.h"
#include "engine/core/engine_api.h"
#include "kernel/paradigm.h"

class CEngine;
struct tag_OperationMessage;

namespace zq {
struct LabelTable;
}

class ZQENGINE_API CGener {
 public:
  // `language`: the two-letter target language ("RU", "EN", "DE", "FR"), or null.
  explicit CGener(const char* language = nullptr);
  CGener(const CGener&) = delete;
  CGener& operator=(const CGener&) = delete;
  virtual ~CGener();

  // Keeps the engine, its record, dictionary system and sentence queue; 1
  // when open, 0 with a null engine. A generator that is open is closed first.
  virtual short OpenGener(CEngine* engine);
  // Marks the generator closed; harmless when closed.
  virtual void CloseGener();
  // First pass: chooses the translation of every word. `level` is the
  // lookup and generation mode of the sentence.
  virtual short GenerateSentence(short level);
  // Last pass: removes the deleted words and builds every target form.
  virtual short GenerateForms();
  // A word left without translation (or a number, or an identifier).
  virtual void GenerUnknownWord(in_word* w);
  // The target form of a translated word.
  virtual void GenerWordForm(in_word* w);
  // A word written in digits: the number it asks of what follows.
  virtual void GenerNumber(in_word* w);
  // Whether GenerateForms also builds the forms of a word's further meanings.
  virtual short IsGenerAlternatives();
  // Analyses the chosen translation against the target dictionaries.
  // `fallback`: no variant carried the word's class; `combination`: the
  // variant is a word combination; `roleMarker`: the role whose label chose
  // the meaning, 0 for none.
  virtual short DefineTranWords(in_word* head, in_word* w, short fallback, char combinationCls, short combination,
                                char roleMarker);
  // Makes the chosen variant the word's translation and picks its meaning by
  // sense code, role or subject label; 1.
  virtual short SetTranslation(in_word* w, short unused);
  // Splits the translation field into class-tagged variants and picks one.
  virtual short SelectVariant(in_word* w, short level);
  // The form of a compound's modifier (common/in_word.h, CompoundRole)
  // once its head has its own: by default the word's form as it stands.
  virtual void GenerCompoundModifier(const in_word* head, in_word* modifier);

  // The meaning of `text` (the word's translation) that a label counted in
  // the engine's label tables marks: the sentence's table first, then the
  // text's. 1 when one was taken.
  short SelectLabelVariant(char* text, in_word* w);
  // Sorts a label table by use count, largest first; its entry count.
  static int SortLabels(zq::LabelTable* table);

  short IsGenerOpen() const { return is_open; }

 protected:
  // The class under which a word is generated: an unknown capitalised word
  // is generated under its entry's class.
  static char GenCls(const in_word* w);
  // Whether the first pass gives the word a variant and a translation.
  static bool TakesVariant(const in_word* w);
  // Whether a word the choice passes over still holds the whole text of
  // the entry the lookup found: one the analysis read as nothing ('?', a
  // Russian verbal adverb or a clipped form read through its verb), or one
  // a rule folded into the word after it, whose place it keeps in the text
  // (the adverb of well-known, the "all the" of a combination). A
  // translation is never an entry's text: such a word's is chosen under the
  // entry's class (ChooseUnderEntryClass), in its dictionary form.
  static bool HoldsUnchosenEntry(const in_word* w);
  void ChooseUnderEntryClass(in_word* w, short level);
  // The modifiers that a compound's head carries in its queues, and
  // theirs in turn: their translations chosen, or their forms made.
  void ChooseModifierTranslations(in_word* head, short level);
  void GenerModifierForms(in_word* head);

  CEngine* engine = nullptr;                 // the engine that opened the generator; null while closed
  tag_OperationMessage* settings = nullptr;  // the engine's operation record
  void* dic_sys = nullptr;                   // the engine's dictionary system
  short is_open = 0;                         // 1 after OpenGener, 0 after CloseGener
  QUE* words = nullptr;                      // the sentence queue
  char lang[5] = {};                         // target language, two letters
  short level = 0;                           // level of the last GenerateSentence
  char scratch[2] = {};                      // a one-character string for the subclasses
  char cur_cls = ' ';                        // class under which the current word is generated
  short tran_len = 0;                        // length of the current translation without its tail
  char saved_end[3] = {' ', ' ', '\0'};      // two letters the Russian analysis replaced by a marker
};

// Into Russian: also the kernel's Russian paradigm object, opened with the
// generator on the dictionary folder.
class ZQENGINE_API CRuGener : public CGener, public CRuParadigm {
 public:
  CRuGener();
  ~CRuGener() override;
  // CGener's open, then the kernel's Russian paradigm data; a kernel that
  // cannot open closes the generator again and the result is 0.
  short OpenGener(CEngine* engine) override;
  // Closes the kernel's paradigm data, then the generator.
  void CloseGener() override;

  void GenerUnknownWord(in_word* w) override;
  void GenerWordForm(in_word* w) override;
  void GenerNumber(in_word* w) override;
  short IsGenerAlternatives() override;
  short DefineTranWords(in_word* head, in_word* w, short fallback, char combinationCls, short combination,
                        char roleMarker) override;
  short SelectVariant(in_word* w, short level) override;
  // A noun modifier takes the genitive after its head, an adjective the
  // head's gender, number and case before it.
  void GenerCompoundModifier(const in_word* head, in_word* modifier) override;

  // Prepares an adjective for its dictionary lookup: "*A" in place of its
  // normal-form ending (kept in `saved_end`) or after it. Whether the word
  // has a paradigm.
  bool MarkAdjFlex(in_word* w);
  // A participle (full or short form) of the word's verb.
  void GenerPartForm(in_word* w);
  // A pronoun; a particle after '-' (кто-то) is kept.
  void GenerPronForm(in_word* w);

 private:
  // The verb branch of DefineTranWords.
  short DefineVerb(in_word* w, char cls, short fallback, char roleMarker);
  // The entry of `key` ("word*C" with mode 1) in the Russian chain, or null.
  // The text is the caller's to copy before the next search.
  const char* FindRussian(const char* key, short mode);
  // Looks the word's translation up as text + "*" + cls; the entry or null.
  const char* FindRussianKey(in_word* w, char cls);
  // An English -ing form used as a noun whose entry gives only verbs
  // (Installing: установить) takes the Russian noun of the action that the
  // Russian dictionary holds (установка); false when none is found.
  bool TakeActionNoun(in_word* w);
  bool ActionNounOf(const char* infinitive, char* noun);
  bool ObjectGenitive(const char* object, char* out);
  // The form builders by class.
  void GenerAdjective(in_word* w);
  // A dictionary adjective in -нный that the morphology also knows as a
  // past passive participle (связанный: связать).
  bool IsPastParticiple(const char* adjective);
  void GenerParticiple(in_word* w);
  void GenerAttribute(in_word* w);
  void GenerPronounLike(in_word* w);
  void GenerNoun(in_word* w);
  void GenerModal(in_word* w);
  void GenerVerb(in_word* w);
  void GenerAuxiliary(in_word* w);
  // GetVerbForm with the word's agreement bytes on its own translation.
  void BuildVerbForm(in_word* w, short aspect);
  void BuildAdjForm(in_word* w);
  // Where the noun of a translation of several words that adjectives open
  // begins (закрытый ключ доступа: 16), 0 when none opens it: each word
  // before it ends as an adjective in its dictionary form and the
  // morphology reads it as one (слой маски opens with a noun).
  std::size_t AdjectiveLead(const char* text);
  // The words after the noun that opens a translation of several words
  // (размер окна; слой маски, whose noun ends as an adjective does), or
  // null.
  char* NounFirstTail(char* text);
  // What the morphology reads the first `n` bytes of `word` as: 'A' an
  // adjective or a participle, 'N' a noun and nothing else, 0 neither.
  char ReadAs(const char* word, std::size_t n);
  // The adjectives of a LeadCut (each followed by its blank) in the case
  // and number of their noun; each keeps the gender its own ending gives.
  void AgreeLead(char* lead, short number, short caseIndex, bool animate);
  // A stored phrase unfolded into words whose first words are modifiers
  // (все файлы, все поддерживаемые файлы): in a case other than the
  // nominative its modifiers and its noun take that case together; the
  // words after the noun stay. False when the phrase does not open so.
  bool DeclinePhraseLead(in_word* w);
  // Whether the word before `w` is два, три, четыре (or 2, 3, 4, 22 ...).
  bool AfterFewNumeral(const in_word* w) const;

  // What FindRussian found for a key and mode, by a hash of both: a text
  // asks for the same Russian words again and again. Made at the first
  // search; emptied when the dictionary chains change.
  struct RussianSlot {
    bool used = false;
    bool found = false;
    short mode = 0;
    std::string key;
    std::string text;
  };
  static constexpr std::size_t kRussianSlots = 512;
  std::vector<RussianSlot> russian_cache;
  std::uint32_t russian_cache_changes = 0;  // DicSysChanges when the cache was last emptied
};

// Out of Russian into English (engine/generation/en_*.cpp): English has no
// kernel, so regular forms come from ending rules, irregular ones from the
// digit-marked forms that the English grammar dictionary appends to a
// translation ("go1went2gone"), function words from fixed lists.
class ZQENGINE_API CEnGener : public CGener, public CEnParadigm {
 public:
  CEnGener();
  ~CEnGener() override;

  // The Cyrillic source of a word without translation, in Latin letters.
  void GenerUnknownWord(in_word* w) override;
  void GenerWordForm(in_word* w) override;
  short IsGenerAlternatives() override;
  // Unfolds a combination, then looks the English word up in the grammar
  // dictionary for its stored irregular forms.
  short DefineTranWords(in_word* head, in_word* w, short fallback, char combinationCls, short combination,
                        char roleMarker) override;
  short SelectVariant(in_word* w, short level) override;

  // Doubles the final consonant of `text` (stop -> stopp) where the English
  // spelling does before "ing", "ed" and "er"; `size` is the size of the
  // buffer that holds it, and a letter that would not fit is not added.
  void DoubleFinalConsonant(char* text, std::size_t size);

 private:
  // The entry of the English grammar dictionary for `key` ("word*C"), or null.
  const char* FindEnglish(const char* key);
};

// Out of Russian into German (engine/generation/de_*.cpp): variants by
// class letter, stored forms and the separable prefix from the German
// grammar dictionary, word forms by built-in endings and word lists.
class ZQENGINE_API CDeGener : public CGener, public CDeParadigm {
 public:
  CDeGener();
  ~CDeGener() override;

  void GenerUnknownWord(in_word* w) override;
  void GenerWordForm(in_word* w) override;
  short IsGenerAlternatives() override;
  short DefineTranWords(in_word* head, in_word* w, short fallback, char combinationCls, short combination,
                        char roleMarker) override;
  short SelectVariant(in_word* w, short level) override;
  // Appends the reflexive pronoun of the verb's person and number.
  static void AddReflexive(in_word* w);
};

// Out of Russian into French (engine/generation/fr_*.cpp), the German
// generator's twin.
class ZQENGINE_API CFrGener : public CGener, public CFrParadigm {
 public:
  CFrGener();
  ~CFrGener() override;

  void GenerUnknownWord(in_word* w) override;
  void GenerWordForm(in_word* w) override;
  short IsGenerAlternatives() override;
  short DefineTranWords(in_word* head, in_word* w, short fallback, char combinationCls, short combination,
                        char roleMarker) override;
  short SelectVariant(in_word* w, short level) override;
};

// A Russian translation that stands for a word combination ("W", the first
// part's class letter, then a separator before each further part: a class
// letter, a blank or '#') unfolded into a chain of word records after `w`,
// numbered from 1 and reused when the word is analysed again. The class of
// the first part; 0 when a part could not be made (the word is then marked
// kStateSplitFailed). The first two arguments are not used.
ZQENGINE_API char GetTranWc(CEngine* engine, in_word* head, in_word* w);

// The same for a target other than Russian (parts end at an ASCII capital
// or a Russian letter); the parts are not numbered and never reused. The
// Russian finder calls it with the same record twice.
ZQENGINE_API char GetTranWcRu(CEngine* engine, in_word* head, in_word* w);

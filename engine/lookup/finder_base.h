#pragma once

// The finders: for every word of a sentence that the lexer left
// unclassified, the finder of the source language looks the word up in the
// dictionary chain of the direction and fills its word record (class
// letter, grammar, headword, translation). A finder is the third base part
// of a language-pair engine (engine/pipeline/pair_engine.h), opened with it and
// closed with it.
//
// CFinder holds the whole lookup procedure and calls the language steps
// through its virtual operations; their order below is the class's
// contract: keep it. CEnFinder, CDeFinder, CFrFinder and CRuFinder override
// the steps of their language. The source morphology (contractions, endings,
// the settling of a class from entry and ending) is bound in the language
// files; the bodies here find nothing, so a finder without one finds a word
// by its exact form, by a listed prefix, or leaves it unknown. Each language finder owns its
// language's morphology object and forwards these steps to it.
//
// Sources: finder_base.cpp (object, opening, small operations, the sentence
// walks, the lookup of one word), finder_prefix.cpp (prefixes, unknown
// words, strflx, lexcmp), finder_gram.cpp (the entry's grammar into the
// word record), finder_en.cpp, finder_de.cpp, finder_fr.cpp and
// finder_ru.cpp (the four language finders, with finder_shared.h, what
// three of them share).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/in_word.h"
#include "common/list_file.h"
#include "common/que.h"
#include "common/str_lex.h"
#include "engine/core/engine_api.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/morph_de.h"
#include "engine/lookup/morph_en.h"
#include "engine/lookup/morph_fr.h"
#include "engine/lookup/morph_host.h"
#include "engine/lookup/morph_ru.h"
#include "kernel/paradigm.h"

class CEngine;
class CDic;
class CDicSys;
struct tag_OperationMessage;

// Sizes of the finder's work buffers: the candidate slots of the stem
// search (and of a found combination), and the word, key and headword
// being searched. An entry longer than a slot is cut to it.
inline constexpr int kFinderCandidateSize = 336;
inline constexpr int kFinderWorkSize = 591;
inline constexpr int kFinderBuffers = 3;
// Words of this length or longer are not looked up.
inline constexpr short kFinderMaxWordLen = 40;
// Bytes of the flexion text the flexion analysis tries.
inline constexpr int kFinderFlexTextSize = 32;
// The dictionary chain the finders search: the direction's dictionaries.
inline constexpr short kFinderChain = 1;

// A finder is also the host of its morphology: the queue of the word being
// looked up, its accent flag and the ending comparison.
class ZQENGINE_API CFinder : public MorphHost {
 public:
  // `language`: the two-letter source language ("EN", "DE", "FR", "RU"),
  // given to the accent-blind comparisons; null for none. Opens nothing.
  explicit CFinder(const char* language = nullptr);
  CFinder(const CFinder&) = delete;
  CFinder& operator=(const CFinder&) = delete;

  // ---- Virtual operations, in slot order. ----
  virtual ~CFinder();
  // Keeps the engine, its record, dictionary system and sentence queue and
  // allocates the work buffers; 1 when open. A finder that is open is closed
  // first; a null engine or an exhausted heap leaves it closed and gives 0.
  virtual short OpenFinder(CEngine* engine);
  // Frees the work buffers and marks the finder closed; harmless when closed.
  virtual void CloseFinder();
  // Whether a word of this text can begin a source word (and so is looked up).
  virtual short IsValidWordBegin(const char* text);
  // Compares two words without regard to case (0 when equal).
  virtual short stricmp(const char* a, const char* b);
  // Classifies a word that no dictionary explains.
  virtual void DefUnknownWord(in_word* w);
  // Search mode of the stem search: 1 (entries that begin with the stem).
  virtual short SetDicMode();
  // 0 when the lookup ends after the flexion analysis.
  virtual short ContinueSearchAfterMorphAnalys(in_word* w);
  // Whether a found stem entry may start a word combination.
  virtual short DefineFindWc(const char* stem, char entryClass, short flexResult);
  // Chooses the dictionary chain the finder searches.
  virtual void SetDicQue();
  // Lower-cases the text in place by the rules of the source language.
  virtual char* StrLwr(char* text);
  // The source part of an entry's text after its class letter (see
  // finder_base.cpp); `*rest` is moved only when it is not null on entry.
  virtual char* GetSource(char* text, char** rest, short keep);
  virtual void SetAccent(short value);
  short GetAccent() override;  // also the morphology host's
  // Writes `src` into `dst` with its accented letters converted for lookup
  // and returns the accent flag; a null `src` empties `dst`. `w` may be
  // null. `dst` holds at least kFinderWorkSize bytes.
  virtual short ConvertAccent(const char* src, char* dst, in_word* w);
  // Expands a contracted form; null when the word is none.
  virtual char* ContrAnalys(char* word, short len, in_word* w);
  // Strips an ending: leaves the stem in `word` and the ending's class in
  // `w->cls`; null when the word goes no further down the stem road.
  virtual char* MorphAnalys(char* word, short len, in_word* w, char* letter);
  virtual void MorphMerge(char cls, in_word* w, in_word* other);
  // The class of a word from its entry's class and its ending's class.
  virtual char MorphCorr(char entryClass, char flexClass, in_word* w, char* entry);
  virtual void MorphCorr1(char wordClass, short accent, in_word* w);
  virtual char WcMorphCorr(char entryClass, in_word* w, char c1, char c2, char c3, char c4);
  virtual short IsSynMorphOk(char entryClass, char flexClass);
  virtual short WordMorphFlexFound(char flexClass, const char* entryClass, char* entryRest, char* stem);
  // The longest rest (the headword's first word after the stem) that
  // WordMorphFlexFound can take for the flexion: a longer one it refuses
  // without looking, and the stem search passes such an entry over.
  virtual std::size_t LongestFlexRest(char flexClass);
  // Whether found entries go to the engine's list of used entries.
  virtual short IsSaveEntry();
  // A language's correction after a prefix was cut off the word.
  virtual void PrefAnalysCorr(char* prefix, in_word* w);
  // Cuts a listed prefix off the word; the prefix, or null (finder_prefix.cpp).
  virtual char* PrefAnalys(char* word, in_word* w);
  // Reads an entry's grammar part into the word record; the position after
  // it, where the translation begins (finder_gram.cpp).
  virtual char* GetGram(char* part, in_word* w, char wordClass, short mode);
  virtual in_word* HandleWc(char* entryRest, in_word* first, in_word** prev, in_word* last, in_word* gap,
                            short road);
  virtual in_word* FindWordComb(char* entry, char* key, short keyLen, char* best, in_word* first, in_word** prev,
                                char* tag, short road);
  virtual short GetModel(in_word* w, char* rest);
  virtual in_word* FindWc(in_word* first, char* rest, in_word** gap);
  virtual in_word* FindWcw(in_word* first, char* rest, in_word** gap);
  // Looks one word up; `*previous` is the element before `word` and is moved
  // on with the walk. Returns the element with which the walk goes on.
  virtual in_word* FindWord(short mode, in_word* word, in_word** previous);
  // Looks up every unfound word of the sentence (of `queue` when not null);
  // numbers the elements from 0 in their id. Always 1.
  virtual short FindWords(short mode, QUE* queue);
  // Folds the longest word combination that begins at `word` into it.
  // Returns the element with which the walk goes on.
  virtual in_word* FindWordw(short mode, in_word* word, in_word** previous);
  // Looks for word combinations among the words of the sentence. Always 1.
  virtual short FindWordsw(short mode, QUE* queue);
  // Writes into `out` (of `outSize` bytes) what `b` has beyond the common
  // beginning of `a` and `b`, a '*', then what `a` has beyond it: for a
  // word "bigger" and "big", "*ger". The result is cut to the buffer.
  virtual char* strflx(const char* a, const char* b, char* out, std::size_t outSize);
  // Cuts the modifier off a compound that no dictionary holds as a word,
  // leaving its head to be looked up in a new cycle; the text cut off, or
  // null when the word is no such compound (finder_compound.cpp).
  virtual char* CompoundAnalys(in_word* w);
  // Once a word was found, the modifier of a compound is looked up and
  // given to its head for the generator: of a compound that CompoundAnalys
  // split (`split`), or of one the dictionary holds with no more than its
  // head's senses. Nothing by default.
  virtual void AttachCompoundModifier(short mode, in_word* w, bool split);
  // 1 when `pattern` matches a beginning of `word`: '?' matches any
  // character, '&' any character of `set`, and with a set two of its
  // letters match when they fold to one base letter.
  short lexcmp(const char* word, const char* pattern, const char* set) override;

  // The dictionary of the chain in which the current word's entry was found.
  void SetCurrentDicHandler(void* handler) { dic_handler = handler; }
  void* GetCurrentDicHandler() const { return dic_handler; }

  short IsFinderOpen() const { return is_open; }

  QUE* MorphWordQueue() override { return queue; }

 protected:
  // Whether the walk of FindWords gives this element to FindWord.
  bool IsLookupCandidate(in_word* w);
  // Whether an element the lexer kept from the lookup for its digits is a
  // name or identifier an entry may keep as written (MP3, IPv6, UTF-8):
  // Latin letters and digits, joined by hyphens, beginning with a letter.
  static bool IsNameWithDigits(const in_word* w);
  // The queue that a walk works on: `queue` for the length of the call when
  // given, else the sentence queue. Restores the previous one on leaving.
  class QueueScope {
   public:
    QueueScope(CFinder& f, QUE* queue) : f_(f), saved_(f.queue) {
      if (queue != nullptr) f.queue = queue;
      if (f.walk_depth_++ == 0) f.noted_english_count_ = 0;
    }
    ~QueueScope() {
      f_.queue = saved_;
      --f_.walk_depth_;
    }
    QueueScope(const QueueScope&) = delete;
    QueueScope& operator=(const QueueScope&) = delete;

   private:
    CFinder& f_;
    QUE* saved_;
  };

  // ---- Steps of the lookup of one word (finder_base.cpp). ----
  // What one cycle of the lookup ended with.
  enum class Cycle {
    kDone,       // the word is settled: the walk goes on after it
    kAgain,      // something was cut off: look up what is left
  };
  // Where the walk goes on when a combination took the word.
  struct Walk {
    in_word** previous = nullptr;  // the record before the word, moved on with the walk
    in_word* next = nullptr;       // where the walk goes on after a combination
    bool combined = false;         // a combination took the word (which may be gone)
  };
  // One cycle: the exact form, the stem road, a prefix, a split or an
  // unknown word. `*next` receives the element the walk goes on with.
  Cycle LookupCycle(in_word* w, in_word** previous, in_word** next, char* splitAt);
  // Fills the word from an exact entry copied into `entry` (the class part
  // starts at `cls`; `original` is the dictionary's text, recorded as it
  // is; `split`: the word is the first part of a split); kDone, or kAgain
  // when the entry is not settled and the search goes on in the chain's
  // next dictionary. Tries the combinations that begin with the word while
  // `combSwitch` is on (`walk.combined` then tells that one took it);
  // `wasUnsettled`: an earlier dictionary left the word unsettled.
  Cycle ReadExactEntry(in_word* w, char* entry, char* cls, const char* original, bool split, bool& combSwitch,
                       bool wasUnsettled, Walk& walk);
  // The stem road: the flexion analysis, then the stem search. True when
  // it settled the word (or a combination took it: `walk.combined`).
  // `split`: the word is the first part of a split.
  bool SearchStem(in_word* w, short wordLen, bool split, Walk& walk);
  // The entries of one dictionary that begin with the stem, from `first`
  // on: each accepted one goes to the candidate slot of its kind, and a
  // combination that begins with an accepted headword is tried. The kind
  // of the last accepted entry, -1 when none was, -2 when a line without a
  // class part ends the lookup.
  int JudgeStemEntries(in_word* w, CDic* dic, const char* first, std::size_t stemLen, char flex, const char* letter,
                       bool& combSwitch, Walk& walk);
  // Fills the word from the accepted stem entry in `slot`; false when the
  // entry is not settled (or has no class) and the search goes on.
  bool SettleStemEntry(in_word* w, char* slot, char flex, bool split, Walk& walk);
  // A language whose morphology data names the lemma of a form (быть of
  // был, этот of этой, файл of файла) settles the word through the lemma's
  // entry here, before the stem road guesses one from the ending; after a
  // stem road that failed, with `derived`, through the entry of a word the
  // data relate it to (the imperfective of a perfective verb, the noun of
  // an adjective). `lower` is the word in lower case as written. True when
  // it settled the word (or a combination took it: `walk.combined`); the
  // base finder has no such data.
  virtual bool LemmaRoad(in_word* w, const char* lower, bool derived, Walk& walk);
  // Whether a headword the exact search found (class letter `entryClass`)
  // yields to the lemma the morphology data read the form as: the
  // dictionaries hold homographs of inflected forms (новая, a noun of
  // nobody's use, beside новый) that a reader never means. kSettled when
  // the lemma road settled the word instead (or a combination took it),
  // kTried when it tried and failed (the dictionary chain has moved: the
  // exact search starts again), kKept when the headword stands untried.
  enum class Yield { kKept, kTried, kSettled };
  // Whether the word, written with a capital, is a person's name that the
  // morphology data know only as one (Иван, Мария, Иванов): such a name is
  // spelt in the target's letters from its nominative and never looked up,
  // since the dictionaries give another language's equivalent of it (Hans,
  // Jean) or a common noun. A name that is also a common word (Вера, Роза)
  // is looked up as the word. The base finder reads no names so.
  virtual bool ReadAsPersonName(in_word* w, const char* lower);
  // Whether a word that no headword holds as written is a name or an
  // acronym to keep as it stands, so that no ending, stem, compound or
  // other language's dictionary reads a common word into it. The base
  // finder keeps none so.
  virtual bool KeepAsWritten(const in_word* w, const char* lower);
  virtual Yield HeadwordYieldsToLemma(in_word* w, const char* lower, char entryClass, Walk& walk);
  // The class part of a non-English entry for the current accent flag: cut
  // at the accent part without accents, the accent part's text with them.
  char* ApplyAccentPart(char* cls, in_word* w);
  // The lemma, class and grammar of the base form named by `sourcePart` of
  // a non-English entry whose headword is `headword` (null: the word as
  // searched; `ownGrammar`: the entry has text between its class letter and
  // its source part); then the combinations that begin with the base form
  // (`stemRoad`: found through the stem).
  void SettleBaseForm(in_word* w, const char* sourcePart, const char* headword, bool ownGrammar, Walk& walk,
                      bool stemRoad);
  // The combinations that begin with the base form in the stem buffer
  // (road 1); the entries from the current dictionary's next one when
  // `nextEntry`, else as the chain's size asks.
  void TryBaseFormCombination(in_word* w, Walk& walk, bool nextEntry, CDic* noted);
  // Links `e` into the queue the walk works on, right after `at`.
  void LinkInQueue(in_word* at, in_word* e);
  // The end of the road for a word found nowhere: split at its first '-' or
  // '/', or classify it as unknown.
  Cycle SplitOrUnknown(in_word* w, char* splitAt);
  // Whether an entry copied into `entry` (its class part after `star`) is
  // a name's: a noun whose one translation is the headword itself in Latin
  // letters, digits and joiners (gnome*NGNOME, usb*NUSB). Such words (the
  // names of programs, desktops, standards) are kept as written, never
  // declined or transliterated.
  static bool IsNameEntry(const char* entry, const char* star);
  // Whether `text` is the headword of that entry as written, ignoring case
  // (`stem`: begins with it); accents folded by the search do not count.
  static bool WrittenAsHeadword(const char* text, const char* entry, const char* star, bool stem);
  // Settles a word whose entry is a name's: it goes on as a word no
  // dictionary holds (its place, its class for the analysis, its text as
  // written), but found, with itself as its translation.
  void KeepName(in_word* w);
  // Gives a word that keeps its class the entry and translation of a name.
  void MarkName(in_word* w);
  // Whether the chain holds a name entry for the word as written (searched
  // in lower case), which then marks it (MarkName). For the words whose
  // shape keeps them from the ordinary lookup (McDonald, OpenSSL).
  bool FindNameEntry(in_word* w);
  // ---- English left in German or French text (finder_english.cpp). ----
  // The class parts (after the '*') of the entry of the ASCII lower-case
  // `key` in the English dictionary of the dictionary folder, into `out`
  // (kFinderCandidateSize bytes); false when there is no such headword or
  // no English dictionary beside the direction's. The dictionary is opened
  // at the first call after an open and kept until the next one.
  bool EnglishClassParts(const char* key, char* out);
  // Whether w stands where an English word is a word of text, not a piece
  // of a name, path or option (--group, $file, /dev/cdrom, all-files) or a
  // word in capitals (HOME, SEARCH).
  bool EnglishReadable(const in_word* w);
  // Translators leave messages, or pieces of them, in English. A word that
  // every road of the source language left unfound is read through the
  // English dictionary when the sentence plainly carries English: two such
  // words, one of them a word of English grammar (the button, you must),
  // or three. Forms English makes with -s, -ing and -ed read through their
  // headword (edges, using, moved).
  void ReadEnglishWords();
  // Closes the English dictionary and forgets what it answered.
  void ForgetEnglish();
  // Notes a word of the sentence that a language's own road read through
  // the English dictionary as a noun or an adjective (Playlist, must): it
  // counts for the English of its sentence, which may read it otherwise.
  void NoteEnglishWord(const in_word* w);

  // The dictionary system the finder searches.
  CDicSys* DicSys() const { return dic_sys; }
  // Copies an entry text the dictionary returned into a buffer of the
  // finder, cut to it: the finder never writes into the dictionary's text.
  static void CopyEntry(char* slot, std::size_t size, const char* entry);
  // Records a word found nowhere in the engine's new-word list when the
  // operation asks for it; the prefix cut off earlier goes in front.
  void SaveUnknown(in_word* w, const char* word);
  // Replaces the word's lemma by a heap copy of `text` (null: none).
  static void SetLemma(in_word* w, const char* text);
  // The translation switch of the operation: 'T' while the translation
  // text is not written into the record.
  short TSwitch() const;

  // Appends `text` to the word's `prefix_tran`, cut to the field.
  static void AppendPrefixText(in_word* w, const char* text);
  // Appends `text` to the NUL-ended text in `dst` of `size` bytes, cut to it.
  static void AppendText(char* dst, std::size_t size, const char* text);

  // ---- Word combinations (finder_comb.cpp). ----
  // How a language rewrites the queue for a found combination.
  enum class WcStyle {
    kGermanic,  // German and English: merged words append their text
    kFrench,    // merged words append their text only to identifiers and phrases
    kRussian,   // parts by capital letters; a class part of 'W' alone drops the words
  };
  in_word* HandleWcStyle(WcStyle style, char* rest, in_word* w, in_word** prev, in_word* last, in_word* gap,
                         short road);
  // Tries the combinations that begin with `key` (the word and a blank, in a
  // buffer of kFinderWorkSize bytes): the entries from `first` on in the
  // chain's current dictionary, or, when `first` is null, those a search of
  // the whole chain finds. True when one was applied; `*next` is then where
  // the walk goes on. The chain's current dictionary is `noted` afterwards
  // when nothing was applied.
  bool TryCombination(in_word* w, in_word** previous, const char* first, char* key, short road, CDic* noted,
                      in_word** next, short mode = 1);
  // Whether `text` begins with the first `n` characters of `key`, the
  // accents of the source language aside (stransiancmp's answer): equal
  // bytes and a first difference between two ASCII characters are settled
  // without folding letters, since only letters above 0x7F have a base.
  bool BeginsWithKey(const char* text, const char* key, std::size_t n) const;
  // Links `rec` into the queue the walk works on in place of `old` (after
  // `before`, or first when null), with `old`'s text, place and formatting,
  // and releases `old`.
  void TakePlace(in_word* before, in_word* old, in_word* rec);
  // Looks `text` up as a word of its own on a queue of its own: the record
  // when the lookup left one record, else null (nothing is kept).
  in_word* LookUpAlone(short mode, const char* text);
  // Whether an 8-bit `text` has a letter beyond ASCII (an accent, an umlaut, ß).
  static bool WrittenWithAccents(const char* text);
  // Whether the combination `entry` (headword, '*', class part) may stand
  // for the words `first` to `last` as written: a headword whose grammar
  // claims accents of its own ('$') needs an accented letter among them.
  static bool AccentsAgree(const char* entry, const in_word* first, const in_word* last);
  // Whether a German verb phrase that opens with its object noun (Ordner
  // erstellen: создать папку) may take the noun as written: a count, a
  // determiner beyond the article or an adjective before the noun would be
  // lost in the phrase's own words (Alle Ordner erstellen), and so would
  // another form of the noun (Dateien speichern: сохранить файлы, not файл).
  bool PhraseTakesNoun(const char* entry, const in_word* noun, const in_word* before);
  // The article a French preposition fused with it holds (du: le, aux:
  // les), where `preposition` is the one a combination's entry ends in (de,
  // à or, folded, a); empty when `word` is no such fusion.
  std::string_view ArticleInFused(const char* preposition, const char* word);
  // Whether `r` is the sentence-end bound (or there is no record).
  static bool AtSentenceEnd(const in_word* r);
  // Unlinks the records after `before` up to `stop` (exclusive) from the
  // queue the walk works on, keeping the queue's end right.
  void LinkPast(in_word* before, in_word* stop);
  // The record before `w` in the queue the walk works on; `hint` when it is.
  in_word* RecordBefore(in_word* w, in_word* hint);
  // Releases a record taken out of the queue (its covered formatting runs
  // dropped first when `dropFormatting`).
  void ReleaseRecord(in_word* r, bool dropFormatting);
  // Set by HandleWc when the combination's first word itself was removed
  // from the sentence: the caller must not touch it any more.
  bool wc_first_gone = false;
  // Set by FindWordComb when it applied a combination.
  bool wc_applied = false;
  // While set, the lookup passes over the entries of the exact form and
  // reads the word by its ending and stem alone (an English -ed or -s form
  // whose own headword is an adjective or a noun where the sentence needs
  // the verb's form).
  bool stem_road_only = false;
  // The entry at which FindWordComb's scan of the dictionary it began in
  // stopped (the first that does not go on from the key), or null.
  const char* wc_stop_entry = nullptr;

  CEngine* engine = nullptr;                // the engine that opened the finder; null while closed
  tag_OperationMessage* settings = nullptr; // the engine's operation record
  CDicSys* dic_sys = nullptr;               // the engine's dictionary system
  short is_open = 0;                        // 1 while open
  QUE* queue = nullptr;                     // the queue the walks work on
  char lang[5] = {};                        // source language, two letters
  CStrLex lex;                              // cuts combination headwords into words (" *")
  void* dic_handler = nullptr;              // dictionary of the current word's entry; null when none
  char* cand[kFinderBuffers] = {};          // candidate slots of the stem search
  char* work[kFinderBuffers] = {};          // word or stem, headword or key, chosen headword
  char* spare = nullptr;                    // released by CloseFinder when set
  short chain = kFinderChain;               // number of the dictionary chain searched
  short find_mode = 0;                      // mode of the last lookup walk
  short accent = 0;                         // accent flag of the current word
  short flex_mark = 0;                      // set by the flexion analysis
  short flex_code = 0;                      // flexion found by the flexion analysis
  short flex_code2 = 0;                     // a further code of that flexion
  void* flex_ptr[3] = {};                   // ending records and the matched ending
  char flex_text[kFinderFlexTextSize + 1] = {};  // the ending being tried, after one unread byte
  short flex_len = 0;                       // length of the flexion found
  in_word* compound_head = nullptr;         // the word whose modifier CompoundAnalys cut off, in this lookup
  char compound_head_letter = 0;            // its head's first letter as written

 private:
  // What the English dictionary answered, by a hash of the word asked
  // about: its class parts, or found false. A German text asks about the
  // same words again and again, and each search of that dictionary, opened
  // without a block cache to keep the resident set small, seeks and reads
  // the file.
  struct EnglishSlot {
    bool used = false;
    bool found = false;
    char key[kFinderMaxWordLen + 1] = {};
    char parts[kFinderCandidateSize] = {};
  };
  static constexpr std::size_t kEnglishSlots = 512;
  bool ReadEnglishClassParts(const char* key, char* out);
  CDic* english_dic_ = nullptr;   // the English dictionary, opened when first asked for
  bool english_tried_ = false;    // the open was tried since the finder opened
  std::unique_ptr<EnglishSlot[]> english_slots_;  // made at the first question
  // The words of the sentence NoteEnglishWord noted, from the start of the
  // sentence's walk: a record released since may be gone, so the record is
  // compared, never read, and its text with it, since another may be made
  // where it was.
  struct NotedEnglish {
    const in_word* word = nullptr;
    char text[24] = {};
  };
  static constexpr int kNotedEnglish = 16;
  NotedEnglish noted_english_[kNotedEnglish];
  int noted_english_count_ = 0;
  int walk_depth_ = 0;  // the walks under way: a word looked up alone walks inside its sentence's
};

// English: capitalised words with an inner capital stay unknown names, and
// numbers with an English ordinal ending become ordinals.
class ZQENGINE_API CEnFinder : public CFinder {
 public:
  CEnFinder();
  ~CEnFinder() override;
  short stricmp(const char* a, const char* b) override;
  void DefUnknownWord(in_word* w) override;
  void PrefAnalysCorr(char* prefix, in_word* w) override;
  char* GetGram(char* part, in_word* w, char wordClass, short mode) override;
  short FindWords(short mode, QUE* queue) override;
  short FindWordsw(short mode, QUE* queue) override;
  char* ContrAnalys(char* word, short len, in_word* w) override;
  char* MorphAnalys(char* word, short len, in_word* w, char* letter) override;
  char MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) override;
  char WcMorphCorr(char entryClass, in_word* w, char c1, char c2, char c3, char c4) override;
  in_word* HandleWc(char* rest, in_word* first, in_word** prev, in_word* last, in_word* gap, short road) override;

 protected:
  CEnMorphology morph;

 private:
  // Rereads -ed and -s forms that were found as an adjective's or a noun's
  // own headword where the sentence needs the verb's form.
  void ReadVerbFormsInPlace(short mode);
  // Looks `w` up again by its stem alone: true when the new reading has a
  // verb reading and took `w`'s place (after `before`).
  // With `farSenseOnly`, only where the word's own senses share no stem
  // with the verb's.
  bool RereadByStem(short mode, in_word* before, in_word* w, bool participle, bool farSenseOnly = false);
  // A word no dictionary holds as written in one spelling, British or
  // American (colorful: colourful, recognised: recognized, canceled:
  // cancelled, centre: center), read as the other where that is found:
  // it takes `w`'s place (after `before`), and true.
  bool ReadOtherSpelling(short mode, in_word* before, in_word* w);
  // A noun of quality in -ity the dictionary lacks, made of an adjective
  // it holds (functionality: functional, usability: usable, modularity:
  // modular): the adjective takes `w`'s place (after `before`) as a noun
  // whose Russian is the quality of the adjective's first sense
  // (функциональный: функциональность), and true.
  bool ReadQualityOfAdjective(short mode, in_word* before, in_word* w);
  // An adjective in -able or -ible the dictionary lacks, made of a verb it
  // holds (reorderable, rotatable, cancellable): the verb takes `w`'s place
  // (after `before`) as its present passive participle, and true.
  bool ReadAbleAdjective(short mode, in_word* before, in_word* w);
  // An adverb joined by a hyphen to the adjective or participle it
  // qualifies (well-known, highly-configurable, previously-selected), a
  // compound no dictionary holds, is read as the two words it is made of:
  // the hyphen leaves the sentence, and the adverb stands before its word
  // as written apart (хорошо известный), as Russian writes it.
  void ReadAdverbCompounds();

  bool title_ = false;  // the sentence FindWords saw last is in title case
};

// German: capitalised unknown words are nouns, and the separable-prefix
// list "prefde.pre" must load for the finder to open.
class ZQENGINE_API CDeFinder : public CFinder, public zq::morph::DeMorphLookup {
 public:
  CDeFinder();
  ~CDeFinder() override;
  // The base open, then the prefix list found in the current folder or the
  // dictionary folder; 0 (closed) when either fails.
  short OpenFinder(CEngine* engine) override;
  // The base walk, then each clause that ends in a separable particle
  // ("Er gibt den Namen an.") has the particle joined to its verb.
  short FindWords(short mode, QUE* queue) override;
  void DefUnknownWord(in_word* w) override;
  short SetDicMode() override;
  short ContinueSearchAfterMorphAnalys(in_word* w) override;
  char* GetGram(char* part, in_word* w, char wordClass, short mode) override;

  // The separable-prefix list of the open finder, read at the first call.
  CListFile& SeparablePrefixes();

  short ConvertAccent(const char* src, char* dst, in_word* w) override;
  char* MorphAnalys(char* word, short len, in_word* w, char* letter) override;
  char MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) override;
  void MorphCorr1(char wordClass, short accent, in_word* w) override;
  char WcMorphCorr(char entryClass, in_word* w, char c1, char c2, char c3, char c4) override;
  short IsSynMorphOk(char entryClass, char flexClass) override;
  short WordMorphFlexFound(char flexClass, const char* entryClass, char* entryRest, char* stem) override;
  std::size_t LongestFlexRest(char flexClass) override;
  in_word* HandleWc(char* rest, in_word* first, in_word** prev, in_word* last, in_word* gap, short road) override;
  char* CompoundAnalys(in_word* w) override;
  void AttachCompoundModifier(short mode, in_word* w, bool split) override;

  // The morphology's side of the finder.
  const char* FindSeparablePrefix(const char* word) override;
  void LinkAfter(in_word* w, in_word* added) override;
  short GetAccent() override { return CFinder::GetAccent(); }

 protected:
  zq::morph::CDeMorphology morph;
  CListFile prefixes;              // separable verb prefixes ("prefde.pre")
  std::string prefix_path;         // where the open found the list
  bool prefixes_loaded = false;    // the list was read since the open
  short prefix_pos = 0;            // position the German flexion analysis keeps
  CListItem* prefix_item = nullptr;  // prefix item the zu-infinitive step found last
  char prefix_folded[kPrefixSize] = {};  // that prefix as the search writes it (zuruck)
  const in_word* morph_word = nullptr;   // the word the flexion analysis works on, while it does

 private:
  // Whether the lower-case `word` is a whole item of the prefix list.
  bool IsSeparableParticle(const char* word);
  // Looks up `particle` + the lemma of `verb` as one verb on a queue of its
  // own; when that is a verb, it takes `verb`'s place (`before` is the
  // record in front of it), and true.
  bool JoinParticle(short mode, in_word* before, in_word* verb, const in_word* particle);
  // A word before "werden" or closing a clause with a form of werden that
  // the dictionary read otherwise (geöffnet as an adjective, kopiert as a
  // third person) is the verb's participle where its shape and the
  // dictionary say so.
  void ReadPassiveParticiples(short mode);
  // The participle of a verb without ge- (erstellt, entfernt, verwendet)
  // is also its third person present: in a clause with no auxiliary,
  // modal or other finite verb, after its subject and before its object
  // ("Das Programm erstellt eine Datei"), it is that present. A label
  // ("Datei erstellt") ends with it and keeps the participle.
  void ReadPresentOfPrefixedVerbs(short mode);
  void ReadAdjectivesBeforeNouns(short mode);
  // The umlauted third person of a strong verb (läuft, lässt, enthält) is
  // its infinitive's entry, whatever the folded search found.
  void ReadUmlautPresents(short mode);
  // A strong verb's form that no road found: a present whose e became i
  // or ie (hilft, liest), with a prefix too (verhilft), read as its
  // infinitive's; a form of a verb with an inseparable prefix (übernimmt,
  // ergab, Versieht opening a sentence) read through the stored form of the
  // verb without it (nimmt: nehmen, gab: geben) as the prefixed verb's, in
  // that form's person, number and tense.
  void ReadStrongFormsOfKnownVerbs(short mode);
  // A word in -e opening an instruction (Wähle einen Ordner, Bitte warte)
  // that the lookup read as a noun is the verb whose infinitive it makes
  // with -n, when a noun cannot stand there: small after Bitte, or before
  // an object's determiner or pronoun.
  void ReadDuImperatives(short mode);
  // A capitalised word inside the sentence whose entry has a noun reading
  // after another one (leben: жить, Leben: жизнь; weg: прочь, Weg: дорога)
  // is that noun: German writes no verb or adverb with a capital there. A
  // determiner then agrees with its noun as an adjective does.
  void ReadCapitalisedNouns(short mode);
  // A noun before a hyphen and und or oder whose head the compound after
  // them gives (Datei- und Ordnernamen) is one more modifier of that
  // compound, the conjunction with it.
  void ReadCoordinatedModifiers();
  // A plural that is also a verb's infinitive (Spuren) after a plural's
  // determiner or adjective, or opening a label before its verb, is the
  // noun's plural.
  void ReadPluralsOfVerbHomographs(short mode);
  // Whether the entry of a folded lemma marks its headword as written with
  // an umlaut (wahlen for wählen, not auftragen).
  bool EntryWritesUmlaut(const char* lemma);
  // A finite verb that keeps its separable particle in front, as a
  // subordinate clause has it (..., wenn es der Variablen einen Wert
  // zuweist), and that no entry holds in that form: the form without the
  // particle read as its verb, and the particle joined to that verb's lemma
  // (zuweisen), in the form the word has.
  void ReadPrefixedFiniteVerbs(short mode);
  // A form that every other road left unfound, read through the entry of
  // the word it is a form of: a determiner or pronoun whose entry holds
  // only its lemma (irgendeiner: irgendein, jeden: jeder, desselben:
  // derselbe), an adjective that drops the e of -el or -er before its
  // ending (akzeptable: akzeptabel), a noun form whose entry begins with
  // another reading or whose ending the table reads as another one
  // (Lebens: Leben, Wege: Weg, Charaktere: Charakter).
  bool LemmaRoad(in_word* w, const char* lower, bool derived, Walk& walk) override;
  // A word in capitals (GNOME, GIMP, LDAP) is an acronym or a name; a
  // capitalised word whose ending German spells otherwise (Audacity, not
  // Kühnheit; Empathy, not Empathie) is no loanword but a name; a
  // capitalised word glued to a noun by a hyphen that only a plural
  // ending would explain (Gnome-Shell) names the thing.
  bool KeepAsWritten(const in_word* w, const char* lower) override;
  // Settles w through the entry of `lemma` (lower case, as written): its
  // first part when its letter is one of `letters`; with `noun`, the noun
  // part of an entry that begins with a verb, adverb or adjective reading.
  // False, the word untouched, when there is no such entry.
  bool SettleFormEntry(in_word* w, const char* lemma, const char* letters, bool noun, bool plural);
  // A noun in -ung the dictionaries lack names the act of its verb
  // (Positionierung: positionieren, Kapselung: kapseln): w is settled
  // through the verb's entry as a feminine noun whose Russian is made from
  // the verb's, as an English gerund's is. `n` is the length of `lower`.
  bool ReadActNounOfVerb(in_word* w, const char* lower, std::size_t n);
  // An adjective in -isch the dictionaries lack, made of a place they name
  // (Taiwanisch: Taiwan, Bosnisch: Bosnien): w is settled as the Russian
  // adjective of the place's name (тайваньский, боснийский).
  bool ReadLanguageAdjective(in_word* w, const char* lower, std::size_t n);
  // A strong verb's participle spelt as its infinitive (enthalten,
  // empfangen) with an adjective's ending: w is settled through the verb
  // as its participle.
  bool ReadParticipleLikeInfinitive(in_word* w, const char* lower, std::size_t n);
  // German interface text takes English words over as they are (Playlist,
  // Debug, Remote) and builds compounds of them (Debugmodus): a word no
  // German road explains is read through the English dictionary of the
  // same folder, as its noun, else as its adjective. `lower` is the word in
  // lower case as written; an -s after a noun is its plural.
  bool SettleEnglishEntry(in_word* w, const char* lower, bool capital);
  // The class part (after the '*') of the English entry of the ASCII
  // lower-case `key` into `out` (kFinderCandidateSize bytes), when the
  // entry reads it as a noun or an adjective; false otherwise.
  bool EnglishEntry(const char* key, char* out);
  // Whether the folded lower-case `key` is an English noun long enough to
  // stand as a compound's modifier.
  bool EnglishModifier(const char* key);
  bool ParticipleFitsVerb(const in_word* w);
  // Looks up the infinitive of the weak participle `w` (after `before`);
  // when that is a verb, its participle takes `w`'s place, and true.
  bool ReadAsParticiple(short mode, in_word* before, in_word* w);
  // The same for a strong participle (geschlossen, verbunden, gegeben).
  bool ReadAsStrongParticiple(short mode, in_word* before, in_word* w);
  // Looks `infinitive` up alone; when the dictionary holds it as a verb, it
  // takes w's place as that verb's participle, and true.
  bool TakeVerbAsParticiple(short mode, in_word* before, in_word* w, const char* infinitive);
  // What a compound's head must be.
  enum class HeadKind { kAny, kNoun, kAdjective, kNounLemma, kNounFirst, kAdjectiveLemma, kVerbFirst };
  // Whether the folded lower-case `key` is a headword of the chain with a
  // reading of that kind, or a form that leads to one.
  bool HasHeadword(const char* key, HeadKind kind);
  static constexpr unsigned char KindBit(HeadKind kind) { return static_cast<unsigned char>(1u << static_cast<int>(kind)); }
  // The kinds (KindBit) an entry found for a part gives it; 0 for none.
  static unsigned char HeadwordKinds(const char* entry);
  // Whether `left` (lower case, as written) can stand before a head: a
  // headword itself, one whose final e the compound drops, a verb's stem,
  // or (`depth` left) a compound of two such parts.
  bool IsModifier(const char* left, std::size_t len, int depth);
  // The word a modifier that ends at `end` of the lower-case `lower` is a
  // form of, written as `text` writes it, into `out` (at least
  // kWordTextSize bytes); whether it is a noun the dictionary holds (a
  // modifier that is no noun is left to its head); `kind` says how much of
  // a noun it must be, and with `compound` a compound of such words counts
  // too.
  bool ModifierNoun(const char* text, const char* lower, std::size_t end, char* out, bool compound, HeadKind kind);
  // Whether the lower-case `part` is a head of that kind with one of
  // `endings`.
  bool IsHead(const char* part, HeadKind kind, std::span<const char* const> endings);
  // Where the head of the lower-case `lower` begins (the longest head of
  // that kind, with one of `endings`, after a modifier and its joint), or 0.
  std::size_t HeadAt(const char* lower, std::size_t len, HeadKind kind, std::span<const char* const> endings);
  // Sets compound_modifier and compound_set for the modifier that ends at
  // `at` of `lower` (`text` as written): a noun, or an adjective.
  void PlanModifier(const char* text, const char* lower, std::size_t at);
  // Whether the found noun w is a compound that the dictionary holds with
  // its head's senses alone; its modifier is then planned.
  bool HeldCompound(in_word* w);
  // Where the head of such a compound, the lower-case headword `lower`,
  // begins, or 0.
  std::size_t HeldCompoundHead(const char* lower, std::size_t n);

  // The nouns HeldCompoundHead judged last, by a hash of their folded
  // headword.
  struct HeldCompoundSlot {
    bool used = false;
    unsigned char at = 0;  // where the head begins, 0 for no such compound
    char key[kWordTextSize] = {};
  };
  static constexpr std::size_t kHeldCacheSlots = 512;
  HeldCompoundSlot held_cache[kHeldCacheSlots];
  // The parts HasHeadword looked up, by a hash of their text, with the
  // kinds their entries give them.
  struct HeadwordSlot {
    bool used = false;
    unsigned char kinds = 0;
    char key[2 * kFinderMaxWordLen + 2] = {};
  };
  static constexpr std::size_t kHeadwordSlots = 1024;
  HeadwordSlot headword_cache[kHeadwordSlots];
  std::uint32_t headword_cache_changes = 0;  // DicSysChanges when the cache was last emptied
  char compound_modifier[kWordTextSize] = {};  // the noun the last split's modifier is a form of, or empty
  bool compound_set = false;                   // the last split's head names a set (Schlüsselpaar: пара ключей)
};

class ZQENGINE_API CFrFinder : public CFinder {
 public:
  CFrFinder();
  ~CFrFinder() override;
  char* GetGram(char* part, in_word* w, char wordClass, short mode) override;
  short ConvertAccent(const char* src, char* dst, in_word* w) override;
  char* ContrAnalys(char* word, short len, in_word* w) override;
  char* MorphAnalys(char* word, short len, in_word* w, char* letter) override;
  char MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) override;
    char WcMorphCorr(char entryClass, in_word* w, char c1, char c2, char c3, char c4) override;
  short IsSynMorphOk(char entryClass, char flexClass) override;
  short WordMorphFlexFound(char flexClass, const char* entryClass, char* entryRest, char* stem) override;
  in_word* HandleWc(char* rest, in_word* first, in_word** prev, in_word* last, in_word* gap, short road) override;
  // The base walk, then a word after "se" or "ne" that the dictionary
  // gave only a noun or adjective reading ("La fenêtre se ferme.") is read
  // as the verb its ending leads back to, where the dictionary holds it;
  // a form in -es or -ons that the dictionary gave only as the verb of "tu"
  // or "nous" is read as the plural of the noun or adjective it also is
  // ("Les boîtes de dialogue", "greffons", "vides") unless that pronoun
  // stands before it.
  short FindWords(short mode, QUE* queue) override;

 protected:
  CFrMorphology morph;

 private:
  // A form in -ant after "en" that the dictionary holds as a word of its own
  // (en tapant: a tapant adjective, en quittant: a noun): the verb its
  // stem leads back to takes `w`'s place (after `before`) as the present
  // participle, and true.
  bool ReadAsGerund(short mode, in_word* before, in_word* w);
  // A word found nowhere whose r- before a vowel makes a verb of again
  // (rouvrir, rallumer): the verb takes `w`'s place (after `before`) with
  // the repeating prefix that re- has, and true.
  bool ReadAsRepeatedVerb(short mode, in_word* before, in_word* w);
  // Looks up the infinitive that `w`'s ending leads back to as one word;
  // when that is a verb, it takes `w`'s place (after `before`) in the
  // present tense's third person, and true.
  bool ReadAsVerb(short mode, in_word* before, in_word* w);
  // After a form of avoir or être (a negation's pas between them aside),
  // a participle the lexicon holds only as another word: an irregular one
  // as an adjective or a verb form (a ouvert, a atteint), a regular one in
  // -é as a noun (est protégé). The infinitive takes `w`'s place (after
  // `before`) as the participle, and true.
  bool ReadAsParticiple(short mode, in_word* before, in_word* w, bool afterAvoir);
  // A future or conditional form (trouverez, pourra, prendra, aurait) that
  // lookup did not read as one: the verb of its stem (irregular stems from
  // a table) takes `w`'s place (after `before`) with the tense, person and
  // number of its ending, and true.
  bool ReadAsFuture(short mode, in_word* before, in_word* w);
  // Looks up `w` without its final "s"; when that is a noun or an
  // adjective, it takes `w`'s place (after `before`) in the plural, and true.
  bool ReadAsPluralNoun(short mode, in_word* before, in_word* w);
  // A form in -ez after its subject "vous" that the dictionary learnt whole
  // as a command (cliquez: щёлкните): the verb its infinitive in -er, -ir
  // or -re names takes `w`'s place (after `before`) in the present's second
  // person plural, and true.
  bool ReadAsSecondPlural(short mode, in_word* before, in_word* w);
  // A word the dictionary gives only as a noun or adjective at the head of
  // a sentence, or after its subject noun, and before the article of its
  // object (Affiche la liste, Cette commande affiche la liste): the verb of
  // the same form, as ReadAsVerb reads it; true when it took its place.
  bool ReadAsVerbBeforeObject(short mode, in_word* before, in_word* w, const in_word* subjectArticle);
  // An adverb in -ment that the dictionary lacks, made of an adjective it
  // holds (confortablement: confortable, ouvertement: ouverte, récemment:
  // récent): the adjective takes `w`'s place (after `before`) as an adverb,
  // and true.
  bool ReadAsAdverbOfAdjective(short mode, in_word* before, in_word* w);
  // A present participle or a subjunctive the dictionary lacks (pouvant,
  // provenant, écrivant, apparaisse, puissiez): the verb whose plural
  // present stem the form is made of takes `w`'s place (after `before`),
  // the participle as one, the subjunctive in the present with the
  // ending's person and number, and true.
  bool ReadAsPresentStemForm(short mode, in_word* before, in_word* w);
  // A feminine or plural adjective or determiner whose masculine the
  // dictionary holds (sûre: sûr, telles: tel, chacune: chacun): the
  // masculine takes `w`'s place (after `before`) in the gender and number
  // of the ending, and true.
  bool ReadAsFeminineForm(short mode, in_word* before, in_word* w);
  // A noun of quality in -ité the dictionary lacks, made of an adjective it
  // holds (compatibilité: compatible, modularité: modulaire): the
  // adjective takes `w`'s place (after `before`) as a noun whose Russian is
  // the quality of the adjective's first sense, and true.
  bool ReadQualityOfAdjective(short mode, in_word* before, in_word* w);
};

// Russian: also the kernel's Russian paradigm object, which comes first in
// the object; the finder only constructs and destroys it.
class ZQENGINE_API CRuFinder : public CRuParadigm, public CFinder {
 public:
  CRuFinder();
  ~CRuFinder() override;
  short IsValidWordBegin(const char* text) override;
  short stricmp(const char* a, const char* b) override;
  void DefUnknownWord(in_word* w) override;
  // The base walk, then the adjectives that agree with the noun after them
  // (see AdjectivesBeforeTheirNouns).
  short FindWords(short mode, QUE* queue) override;
  short DefineFindWc(const char* stem, char entryClass, short flexResult) override;
  void SetDicQue() override;
  char* StrLwr(char* text) override;
  char* GetGram(char* part, in_word* w, char wordClass, short mode) override;
  short OpenFinder(CEngine* engine) override;
  short ConvertAccent(const char* src, char* dst, in_word* w) override;
  char* MorphAnalys(char* word, short len, in_word* w, char* letter) override;
  void MorphMerge(char cls, in_word* w, in_word* other) override;
  char MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) override;
  short IsSynMorphOk(char entryClass, char flexClass) override;
  short WordMorphFlexFound(char flexClass, const char* entryClass, char* entryRest, char* stem) override;
  in_word* HandleWc(char* rest, in_word* first, in_word** prev, in_word* last, in_word* gap, short road) override;
  // The class the failed roads read off the whole word's ending (the -но
  // of неявно, a short participle's) is not the rest's: after the prefix
  // the rest is looked up as a word of its own, its entry or its stem
  // giving its class.
  void PrefAnalysCorr(char* prefix, in_word* w) override;

 protected:
  // Whether the word the flexion analysis just read looks like a name whose
  // ending only a guess could explain (see MorphAnalys).
  bool NameLikeGuess(const char* word, std::size_t len, const in_word* w) const;
  // Whether no word of the sentence stands before w (only punctuation or
  // nothing): there a capital is the sentence's, not a name's.
  bool OpensSentence(const in_word* w) const;
  bool LemmaRoad(in_word* w, const char* lower, bool derived, Walk& walk) override;
  // A -ся form the morphology data lack, read through the form without -ся.
  bool ReflexiveOfListedVerb(in_word* w, const char* lower, Walk& walk);
  // Whether the word before w is a past form of быть and the sentence goes
  // into German or French (their passive of a short form).
  bool PassiveAuxiliaryBefore(const in_word* w) const;
  // The item of a Russian list that the word before w, in lower case, is;
  // null when it is none.
  const zq::WordLists::Item* WordBeforeIn(const in_word* w, zq::RuList list) const;
  // The person of the plural pronoun (мы 1, вы 2, они 3) right before w; 0
  // for any other word.
  int PluralPronounBefore(const in_word* w) const;
  // Whether the word before w is в or на, the prepositions that take the
  // second locative (в лесу, на мосту).
  bool LocativePrepositionBefore(const in_word* w) const;
  Yield HeadwordYieldsToLemma(in_word* w, const char* lower, char entryClass, Walk& walk) override;
  bool ReadAsPersonName(in_word* w, const char* lower) override;
  // Settles the word as the name the reading tells, in Latin letters.
  void SettleAsName(in_word* w, const RuWordAnalysis& r);
  // Settles a noun of под- that no dictionary holds through the noun after
  // the prefix, with the target language's prefix (подпапка: sous-dossier).
  bool SubordinateNoun(in_word* w, const char* lower, const RuWordAnalysis* readings, short n, Walk& walk);
  // Whether the morphology reads the word as a proper noun (a name, a
  // surname, a place), the only unknown words spelt in Latin letters.
  bool KnownAsProperNoun(const in_word* w);
  // A word read as a noun or a verb whose form is also an adjective's (or a
  // possessive's) that agrees with the noun right after it in case, gender
  // and number reads as that adjective: новое окно is a new window, not
  // the noun новое (redaction) beside a window; мою папку is my folder, not
  // the verb мыть. A verb after я (я мою посуду) keeps its reading.
  void AdjectivesBeforeTheirNouns();
  // A noun the dictionaries hold in this very form without its grammar
  // (плагинов, сэмпла), a word the morphology data lack, is read as the
  // stem road reads it, a form of its shorter headword (плагин): the
  // generators then know its case and number.
  void FormsHeldWithoutGrammar(short mode);
  // Opens the morphology data of the dictionary folder for the lemma road
  // when the folder has them (finder_ru_lemma.cpp); false when they are
  // there but cannot be used (the kernel has said why).
  bool OpenLemmaData();
  // Settles the word through the entry of `lemma` when its class letter is
  // one of `letters`, with the grammar of the kernel's reading (class,
  // grammar, the cases of all its readings); false, the word untouched,
  // when no such entry is found.
  bool SettleLemmaEntry(in_word* w, const char* lemma, const char* letters, char kernelClass, const GRAMINFO& gram,
                        unsigned cases, Walk& walk);
  // The imperfective verb that the morphology data holds for a perfective
  // one built on the same stem (уменьшить: уменьшать, увеличить:
  // увеличивать), into `out`; false when there is none.
  bool ImperfectivePartner(const char* perfective, char* out, std::size_t size);
  // Settles the word through the entry of the verb `verb` (lower case), or,
  // where no dictionary holds it, of its imperfective partner, of the verb
  // after a prefix of aspect or of the verb without -ся: the road of the
  // gerunds and participles, whose lemma the kernel names but whose stem
  // the ending table does not reach (используя, введённый, сформирован).
  // `verb` may be overwritten; `prefix`: whether the verb after a prefix
  // of aspect is tried.
  bool SettleVerbOf(in_word* w, char* verb, char kernelClass, const GRAMINFO& gram, unsigned cases, bool prefix,
                    Walk& walk);
  // The partner whose stem the aspect changes (finder_ru_partner.cpp): an
  // ending of the list perfective_stem_change replaced by its partner's
  // (прийти: приходить, разрядить: разряжать), or the root's last о
  // become а before -ивать (закончить: заканчивать, обработать:
  // обрабатывать); the first candidate the morphology data holds as an
  // imperfective verb, into `out`.
  // Then the root's vowel (закончить: заканчивать).
  bool StemChangePartner(const char* perfective, char* out, std::size_t size);
  // The verb after a prefix of the list perfective_prefix (смочь: мочь,
  // потребоваться: требоваться) that the morphology data holds as an
  // imperfective verb, into `out`: for a finite form of a perfective verb
  // that no dictionary holds, after its partner.
  bool AspectPrefixPartner(const char* perfective, char* out, std::size_t size);
  // The partner in -ивать/-ывать whose root's last о became а; `verb` is
  // the length before any -ся, which `tail` holds.
  bool VowelChangePartner(const char* perfective, std::size_t verb, const char* tail, char* out, std::size_t size);
  // Whether the morphology data holds `verb` as an imperfective verb.
  bool IsImperfectiveVerb(const char* verb);
  // The noun that the morphology data holds for an adjective made from it
  // (файловый: файл, командный: команда, отладочный: отладка), into `out`;
  // false when there is none.
  bool NounOfAdjective(const char* adjective, char* out, std::size_t size);
  // Whether the kernel's lemma is `word` (written with е for ё).
  bool SameLemma(const char* lemma, const char* word) const;
  // Whether a dictionary of the chain holds a term that begins with
  // `lemma` and the word after w as written (база данных after базу): the
  // form then belongs to that lemma, whatever its other readings.
  bool OpensTermWithNext(const in_word* w, const char* lemma);
  // The place in `order` of the substantive's reading (кривая) of a form
  // that is also an adjective's (кривой), when the noun before
  // it is one the adjective cannot qualify and the word after it is none
  // it could: Имя кривой is the curve's name. -1 when the adjective stands.
  short SubstantiveReading(const in_word* w, const RuWordAnalysis* readings, short n, const short* order,
                           const Walk& walk);

  zq::morph::CRuMorphology morph;
  bool name_guess = false;  // the stem road must give the word no verb reading
};

// The German separable-prefix list's file name.
inline constexpr const char* kGermanPrefixFile = "prefde.pre";

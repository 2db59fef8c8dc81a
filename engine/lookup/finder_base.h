#pragma once

// The finders: for every word of a sentence that the lexer left
// unclassified, the finder of the source language looks the word up in the
// dictionary chain of the direction and fills its word record. A finder is
// the third base part of a language-pair engine (engine/core/pair_engine.h),
// opened with it and closed with it.
//
// CFinder holds the sentence walks and the finder state; the lookup of one
// word (FindWord, FindWordw) and the language steps are virtual operations.
// Their bodies here are those of a finder that finds nothing: every word
// keeps its record as the lexer made it and stays untranslated. The
// dictionary lookup, word combinations and the source morphology of each
// language override them.

#include "common/in_word.h"
#include "common/que.h"
#include "common/str_lex.h"
#include "engine/core/engine_api.h"
#include "kernel/paradigm.h"

class CEngine;
struct tag_OperationMessage;

// Sizes of the finder's work buffers: the candidate slots of the stem
// search and the word, key and headword being searched.
inline constexpr int kFinderCandidateSize = 336;
inline constexpr int kFinderWorkSize = 591;
inline constexpr int kFinderBuffers = 3;
// Words of this length or longer are not looked up.
inline constexpr short kFinderMaxWordLen = 40;

class ZQENGINE_API CFinder {
 public:
  // `language`: the two-letter source language ("EN", "DE", "FR", "RU"),
  // given to the accent-blind comparisons; null for none. Opens nothing.
  explicit CFinder(const char* language = nullptr);
  CFinder(const CFinder&) = delete;
  CFinder& operator=(const CFinder&) = delete;
  virtual ~CFinder();

  // Keeps the engine, its record, dictionary system and sentence queue and
  // allocates the work buffers; 1 when open. A finder that is open is closed
  // first; a null engine or an exhausted heap leaves it closed and gives 0.
  virtual short OpenFinder(CEngine* engine);
  // Frees the work buffers and marks the finder closed; harmless when closed.
  virtual void CloseFinder();

  // Whether a word of this text can begin a source word (and so is looked up).
  virtual short IsValidWordBegin(const char* text);
  // Writes `src` into `dst` with its accented letters converted for lookup
  // and returns the accent flag; a null `src` empties `dst`. `word` may be null.
  virtual short ConvertAccent(const char* src, char* dst, in_word* word);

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

  // The dictionary of the chain in which the current word's entry was found.
  void SetCurrentDicHandler(void* handler) { dic_handler = handler; }
  void* GetCurrentDicHandler() const { return dic_handler; }

  short IsFinderOpen() const { return is_open; }

 protected:
  // Whether the walk of FindWords gives this element to FindWord.
  bool IsLookupCandidate(in_word* w);
  // The queue that a walk works on: `queue` for the length of the call when
  // given, else the sentence queue. Restores the previous one on leaving.
  class QueueScope {
   public:
    QueueScope(CFinder& f, QUE* queue) : f_(f), saved_(f.queue) {
      if (queue != nullptr) f.queue = queue;
    }
    ~QueueScope() { f_.queue = saved_; }
    QueueScope(const QueueScope&) = delete;
    QueueScope& operator=(const QueueScope&) = delete;

   private:
    CFinder& f_;
    QUE* saved_;
  };

  CEngine* engine = nullptr;                // the engine that opened the finder; null while closed
  tag_OperationMessage* settings = nullptr; // the engine's operation record
  void* dic_sys = nullptr;                  // the engine's dictionary system
  short is_open = 0;                        // 1 while open
  QUE* queue = nullptr;                     // the queue the walks work on
  char lang[5] = {};                        // source language, two letters
  CStrLex lex;                              // cuts combination headwords into words (" *")
  void* dic_handler = nullptr;              // dictionary of the current word's entry; null when none
  char* cand[kFinderBuffers] = {};          // candidate slots of the stem search
  char* work[kFinderBuffers] = {};          // word or stem, headword or key, chosen headword
  char* spare = nullptr;                    // released by CloseFinder when set
  short chain = 1;                          // number of the dictionary chain searched
  short find_mode = 0;                      // mode of the last lookup walk
  short accent = 0;                         // accent flag of the current word
  short flex_mark = 0;                      // set by the flexion analysis
  short flex_code = 0;                      // flexion found by the flexion analysis
  short flex_code2 = 0;                     // a further code of that flexion
  void* flex_ptr[3] = {};                   // ending records and the matched ending
  char flex_text[33] = {};                  // the ending being tried
  short flex_len = 0;                       // length of the flexion found
};

// English: capitalised words with an inner capital stay unknown names, and
// numbers with an English ordinal ending become ordinals.
class ZQENGINE_API CEnFinder : public CFinder {
 public:
  CEnFinder();
  ~CEnFinder() override;
  short FindWords(short mode, QUE* queue) override;
};

class ZQENGINE_API CDeFinder : public CFinder {
 public:
  CDeFinder();
  ~CDeFinder() override;
};

class ZQENGINE_API CFrFinder : public CFinder {
 public:
  CFrFinder();
  ~CFrFinder() override;
};

// Russian: also the kernel's Russian paradigm object, which comes first.
class ZQENGINE_API CRuFinder : public CRuParadigm, public CFinder {
 public:
  CRuFinder();
  ~CRuFinder() override;
};

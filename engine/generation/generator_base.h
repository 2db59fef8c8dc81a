#pragma once

// The generators: the target-language stage of a language-pair engine.
// After the parser's analysis and transfer, GenerateSentence chooses each
// word's translation; after the relation pass, GenerateForms builds the
// target word forms. A generator is the first base part of a pair engine
// (engine/core/pair_engine.h).
//
// CGener holds the generator state; both passes are virtual operations.
// The bodies here are those of a generator that has nothing to choose from:
// every word keeps the text and translation that the finder and the parser
// left, so a word that nothing found stays untranslated. The generators of
// each target language override them.

#include "common/in_word.h"
#include "common/que.h"
#include "engine/core/engine_api.h"
#include "kernel/paradigm.h"

class CEngine;
struct tag_OperationMessage;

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

  short IsGenerOpen() const { return is_open; }

 protected:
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
};

class ZQENGINE_API CEnGener : public CGener, public CEnParadigm {
 public:
  CEnGener();
  ~CEnGener() override;
};

class ZQENGINE_API CDeGener : public CGener, public CDeParadigm {
 public:
  CDeGener();
  ~CDeGener() override;
};

class ZQENGINE_API CFrGener : public CGener, public CFrParadigm {
 public:
  CFrGener();
  ~CFrGener() override;
};

// The translation of a Russian word that stands for a word combination of
// the target language ("W" and a class letter before each further word)
// unfolded into a chain of word records after `w`. The Russian finder calls
// it with the same record twice, once the entry's grammar is read.
ZQENGINE_API void GetTranWcRu(CEngine* engine, in_word* w, in_word* same);

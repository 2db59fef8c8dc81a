#pragma once

// The parsers: one sentence at a time, held as a view over the engine's
// sentence queue (an array of word pointers with a parallel class string,
// and the same for phrase groups), rewritten by the analysis, transfer,
// relation and finishing passes of the direction. A parser is the second
// base part of a language-pair engine (engine/core/pair_engine.h).
//
// CParser holds the parser state and the sentence driver Parse; every pass
// is a virtual operation. The bodies here are those of a parser that has
// no rules: the first analysis refuses the sentence (so no transfer runs),
// the relation and finishing passes leave it as it is, and every word keeps
// what the finder gave it. The direction classes override them with their
// rule passes.

#include "common/in_word.h"
#include "common/que.h"
#include "common/str_lex.h"
#include "engine/core/engine_api.h"

class CEngine;
struct tag_OperationMessage;

// A sentence holds at most kParserMaxWords words; the arrays keep room for
// the bounds and the null entry after the last.
inline constexpr int kParserMaxWords = 512;
inline constexpr int kParserArraySize = 515;
inline constexpr int kParserClassSize = 517;

class ZQENGINE_API CParser {
 public:
  // `pairTag`: the direction's four letters ("ENRU", "RUEN") or null.
  explicit CParser(const char* pairTag = nullptr);
  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;
  virtual ~CParser();

  // Keeps the engine, its record, dictionary system and sentence queue and
  // allocates the class and group strings; 1 when open, 0 when memory runs
  // out. A parser that is open is closed first; a null engine leaves it
  // closed and still gives 1.
  virtual short OpenParser(CEngine* engine);
  // Frees the two strings and marks the parser closed; harmless when closed.
  virtual void CloseParser();
  // The sentence driver: keeps both values, runs the first analysis and,
  // only when that gives exactly 1, the three transfer passes.
  virtual void Parse(short sentenceEnd, short second);

  // The passes that Parse runs; 1 from SyntAnalys lets the transfer run.
  virtual short SyntAnalys();
  virtual short PreTransfer();
  virtual short ChooseVariant();
  virtual short PostTransfer();
  // The last surface pass, after the target forms are built.
  virtual void FixEuphony();
  // The sentence relation pass, after the generator's first pass.
  virtual void SetRelations();

  short IsParserOpen() const { return is_open; }

 protected:
  CEngine* engine = nullptr;                 // the engine that opened the parser; null until opened
  tag_OperationMessage* settings = nullptr;  // the engine's operation record
  void* dic_sys = nullptr;                   // the engine's dictionary system
  short is_open = 0;                         // 1 while open
  QUE* queue = nullptr;                      // the sentence queue
  in_word* words[kParserArraySize] = {};     // the sentence's words, null after the last
  in_word* groups[kParserArraySize] = {};    // one head per phrase group, null after the last
  short rebuild = 0;                         // set when a word was given the blank class
  char pair_tag[5] = {};                     // the direction's letters; empty when none
  CStrLex pattern_lex;                       // cuts rule patterns ("`~<[!")
  short word_count = 0;                      // entries of `words`
  short group_count = 0;                     // entries of `groups`
  char* cls_string = nullptr;                // one class letter per word, kParserClassSize bytes
  char* group_string = nullptr;              // one class letter per group, kParserClassSize bytes
  short sentence_mark = 0;                   // the character that ended the sentence
  short parse_second = 0;                    // the second value given to Parse
};

// Into Russian and out of Russian: the direction classes derive from these.
class ZQENGINE_API CToRuParser : public CParser {
 public:
  explicit CToRuParser(const char* pairTag = nullptr);
  ~CToRuParser() override;
};

class ZQENGINE_API CFromRuParser : public CParser {
 public:
  explicit CFromRuParser(const char* pairTag = nullptr);
  ~CFromRuParser() override;
};

class ZQENGINE_API CEnRuParser : public CToRuParser {
 public:
  CEnRuParser();
  ~CEnRuParser() override;
};

class ZQENGINE_API CDeRuParser : public CToRuParser {
 public:
  CDeRuParser();
  ~CDeRuParser() override;
};

class ZQENGINE_API CFrRuParser : public CToRuParser {
 public:
  CFrRuParser();
  ~CFrRuParser() override;
};

class ZQENGINE_API CRuEnParser : public CFromRuParser {
 public:
  CRuEnParser();
  ~CRuEnParser() override;
};

class ZQENGINE_API CRuDeParser : public CFromRuParser {
 public:
  CRuDeParser();
  ~CRuDeParser() override;
};

class ZQENGINE_API CRuFrParser : public CFromRuParser {
 public:
  CRuFrParser();
  ~CRuFrParser() override;
};

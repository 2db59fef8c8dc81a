#pragma once

// Rule passes kept in files: a pass is an identifier, a type byte and an
// ordered list of cases, each an input text, an output text and three
// small numbers. A pass is read from a text file, compiled into a binary
// file beside it, and read back from the binary file when the text is
// gone. The engine interprets none of it; the classes are for clients.
//
// Text form, one case a line (the first line is also the pass's ID):
//   in-string = out-string [case] [+step|-step] [NULL|END|STOP|QUIT]  // comment
// The separator is the first '=' with a blank on each side; an out-string
// NULL is empty, and '_' in it stands for a blank.
//
// Binary form (little-endian): the ID and CR LF; a 32-bit case count; per
// case a 32-bit length and the scrambled in-string, a 32-bit length and the
// scrambled out-string, and three 16-bit numbers (case, next step, next
// action). The type byte is not stored.

#include <cstddef>

#include "common/sc_array.h"
#include "common/sc_object.h"
#include "common/sc_string.h"
#include "engine/core/engine_api.h"

// What follows a case.
enum PassNextAction : short {
  kPassNextNone = 0,  // NULL
  kPassNextEnd = 1,   // END
  kPassNextStop = 2,  // STOP
  kPassNextQuit = 3,  // QUIT
};

// One case of a pass.
class ZQENGINE_API CPassCase : public SCObject {
 public:
  CPassCase(SCString in, SCString out, short caseNumber, short nextStep, short nextAction);
  ~CPassCase() override;

  SCString GetInStr() const { return m_in; }
  SCString GetOutStr() const { return m_out; }
  short GetCase() const { return m_case; }
  short GetNextStep() const { return m_nextStep; }
  short GetNextAction() const { return m_nextAction; }

 private:
  SCString m_in;      // the text to match
  SCString m_out;     // the text that replaces it (empty for none)
  short m_case;       // a case number
  short m_nextStep;   // a signed step number
  short m_nextAction; // PassNextAction
};

// A pass: owns its cases.
class ZQENGINE_API CPass : public SCObject {
 public:
  CPass();
  ~CPass() override;

  void Init() {}
  // Deletes every case and empties the list.
  void RemoveAll();
  CPassCase* GetAt(int i) const;
  int GetSize() const;
  // Takes ownership of c.
  void Add(CPassCase* c);
  unsigned char GetType() const { return m_type; }
  void SetType(unsigned char type) { m_type = type; }
  SCString GetID() const { return m_id; }
  void SetID(SCString id) { m_id = id; }

 private:
  unsigned char m_type = 0;  // set and read by the client only
  SCString m_id;             // the pass identifier
  SCObArray m_cases;         // CPassCase objects, owned
};

// An owning list of objects (passes, or anything derived from SCObject).
class ZQENGINE_API CParse : public SCObArray {
 public:
  CParse();
  ~CParse() override;
  void Init() {}
  // Deletes every object and empties the list.
  void RemoveAll();
};

// Fills pass from a text: one case a line, as above.
ZQENGINE_API void ParsePassText(const char* text, CPass* pass);
// Reads the binary form held in data (size bytes) into pass; 1, or 0 when
// the data is short or its lengths do not fit it (the cases read before
// the fault stay in pass).
ZQENGINE_API short ReadPassData(const char* data, std::size_t size, CPass* pass);
// Writes pass in the binary form; 1, or 0 when the file cannot be made or
// written.
ZQENGINE_API short WritePassFile(const char* fileName, CPass* pass);
// Reads the pass name (".txt" added when it has no extension); compiles it
// into the ".dat" file of the same name. When the text file cannot be
// opened, reads that ".dat" file instead. 1, or 0 on any failure.
ZQENGINE_API short LoadPassFile(const char* name, CPass* pass);

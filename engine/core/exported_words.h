#pragma once

// Word objects for clients that want to hold analysed words as objects:
// CWord, one word with its grammar values, and CWords, an owning array of
// words. The engine itself does not use them; they are part of its exported
// interface.
//
// A word owns its four integer arrays; an array owns its words. After Copy,
// Append or InsertAt with another array both arrays hold the same words, so
// one of them must be emptied with SetSize(0) or RemoveAt before the other
// deletes them.

#include "common/sc_array.h"
#include "common/sc_object.h"
#include "common/sc_string.h"
#include "engine/core/engine_api.h"

class CWord;

// An array of words that deletes the words it holds.
class ZQENGINE_API CWords {
 public:
  CWords();
  CWords(const CWords&) = delete;
  CWords& operator=(const CWords&) = delete;
  // Deletes every word held.
  virtual ~CWords();

  void Init() {}
  char GetType() const { return m_type; }
  void SetType(char type) { m_type = type; }

  int GetSize() const { return m_words.GetSize(); }
  int GetUpperBound() const { return m_words.GetUpperBound(); }
  void SetSize(int size, int grow = -1) { m_words.SetSize(size, grow); }
  void FreeExtra() { m_words.FreeExtra(); }
  CWord* GetAt(int i) const;
  CWord*& ElementAt(int i);
  CWord* operator[](int i) const { return GetAt(i); }
  CWord*& operator[](int i) { return ElementAt(i); }
  void SetAtGrow(int i, CWord* word);
  int Add(CWord* word);
  void InsertAt(int i, CWord* word, int count = 1);
  // Inserts the other array's words (the same pointers) at i.
  void InsertAt(int i, CWords* other);
  // Appends the other array's words; the index of the first.
  int Append(const CWords& other);
  // Makes this array hold the other's words.
  void Copy(const CWords& other);
  // Takes words out of the array without deleting them.
  void RemoveAt(int i, int count = 1) { m_words.RemoveAt(i, count); }
  void Move(int to, int from, int count) { m_words.Move(to, from, count); }
  void Change(int i, int j, int count) { m_words.Change(i, j, count); }
  // Deletes every word (null entries are passed over) and empties the array.
  void RemoveAll();

 private:
  char m_type = 0;
  SCObArray m_words;  // CWord objects only
};

// One word with its grammar values. The texts, the two word arrays and the
// integer arrays are the user's to fill; the class only owns and frees the
// integer arrays.
class ZQENGINE_API CWord : public SCObject {
 public:
  CWord();
  CWord(const CWord&) = delete;
  CWord& operator=(const CWord&) = delete;
  ~CWord() override;

  // Sets the integer-array pointers to null without freeing anything.
  void Init();
  // Empties and deletes each integer array there is.
  void Free();

  char GetType() const { return m_type; }
  void SetType(char type) { m_type = type; }
  char GetSyn() const { return m_syn; }
  void SetSyn(char syn) { m_syn = syn; }

  unsigned char GetNumber() const { return m_number; }
  unsigned char GetTense() const { return m_tense; }
  unsigned char GetPerson() const { return m_person; }
  unsigned char GetGender() const { return m_gender; }
  unsigned char GetMood() const { return m_mood; }
  unsigned char GetVoice() const { return m_voice; }
  unsigned char GetCase() const { return m_case; }
  unsigned char GetCase2() const { return m_case2; }
  void SetNumber(unsigned char v) { m_number = v; }
  void SetTense(unsigned char v) { m_tense = v; }
  void SetPerson(unsigned char v) { m_person = v; }
  void SetGender(unsigned char v) { m_gender = v; }
  void SetMood(unsigned char v) { m_mood = v; }
  void SetVoice(unsigned char v) { m_voice = v; }
  void SetCase(unsigned char v) { m_case = v; }
  void SetCase2(unsigned char v) { m_case2 = v; }
  int IsPerfective() const { return m_perfective; }
  // The mood's lowest bit marks a reflexive verb.
  int IsReflexive() const { return m_mood & 1; }

  char m_type = 0;
  char m_syn = 0;
  SCString m_text;
  CWords m_words1;
  CWords m_words2;
  SCString m_text2;
  unsigned char m_number = 0;
  unsigned char m_tense = 0;
  unsigned char m_person = 0;
  unsigned char m_gender = 0;
  unsigned char m_perfective = 0;
  unsigned char m_mood = 0;
  unsigned char m_voice = 0;
  unsigned char m_spare = 0;
  unsigned char m_case = 0;
  unsigned char m_case2 = 0;
  SCString m_strings[7];
  SCUIntArray* m_ints[4];
};

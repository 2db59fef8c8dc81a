#include "engine/core/exported_words.h"

CWords::CWords() { Init(); }

CWords::~CWords() { RemoveAll(); }

// The array holds CWord objects only, each stored as its SCObject base,
// which is its first and only base: the pointer values are the same.
CWord* CWords::GetAt(int i) const { return static_cast<CWord*>(m_words.GetAt(i)); }

CWord*& CWords::ElementAt(int i) { return reinterpret_cast<CWord*&>(m_words.ElementAt(i)); }

void CWords::SetAtGrow(int i, CWord* word) { m_words.SetAtGrow(i, word); }

int CWords::Add(CWord* word) { return m_words.Add(word); }

void CWords::InsertAt(int i, CWord* word, int count) { m_words.InsertAt(i, word, count); }

void CWords::InsertAt(int i, CWords* other) {
  if (other != nullptr) m_words.InsertAt(i, static_cast<const zq::ArrayCore<SCObject*>*>(&other->m_words));
}

int CWords::Append(const CWords& other) { return m_words.Append(other.m_words); }

void CWords::Copy(const CWords& other) { m_words.Copy(other.m_words); }

void CWords::RemoveAll() {
  for (int i = 0; i < m_words.GetSize(); ++i) delete m_words.GetAt(i);
  m_words.SetSize(0);
}

CWord::CWord() { Init(); }

CWord::~CWord() { Free(); }

void CWord::Init() {
  for (SCUIntArray*& a : m_ints) a = nullptr;
}

void CWord::Free() {
  for (SCUIntArray*& a : m_ints) {
    if (a == nullptr) continue;
    a->RemoveAll();
    delete a;
    a = nullptr;
  }
}

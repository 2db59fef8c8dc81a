#include "common/list_file.h"

#include <cstring>

#include "common/char_class.h"
#include "common/sc_file.h"
#include "common/str_lex.h"

namespace {

// Blank, tab, CR and LF part the columns.
constexpr char kColumnDelimiters[] = " \t\r\n";

// An entry begins with a letter; an empty line, a comment ('*') or a line
// end fails the test as any other byte does.
bool IsEntryLine(const SCString& line) {
  unsigned char first = static_cast<unsigned char>(line[0]);
  return isansialpha(first) || isruansialpha(first);
}

}  // namespace

CListItem::CListItem(SCString wordFor, SCString wordTo) : m_wordFor(wordFor), m_wordTo(wordTo) {}

CListItem::~CListItem() = default;

CListFile::CListFile() = default;

CListFile::~CListFile() { FreeList(); }

int CListFile::Load(const char* name, const char* dir) {
  int result = _LoadList(name);
  // Without a name there is nothing to look for in the folder either.
  if (result != kListFileOk && result != kListFileNoName && dir) result = _LoadList(SCString(dir) + name);
  return result;
}

int CListFile::_LoadList(const char* name) {
  if (!name || !*name) return kListFileNoName;
  SCFile file;
  if (!file.Open(name, SCFile::modeRead | SCFile::shareDenyWrite)) return kListFileNoFile;
  SCString line;
  CStrLex lex(kColumnDelimiters);
  while (file.ReadString(line)) {
    if (!IsEntryLine(line)) continue;
    SCString wordFor = lex.FirstStr(line);
    SCString wordTo = lex.NextStr();
    // A single token (with or without blanks after it) stands for itself.
    if (wordTo.IsEmpty()) wordTo = wordFor;
    m_items.Add(new CListItem(wordFor, wordTo));
  }
  return kListFileOk;
}

CListItem* CListFile::FindObj(const char* word) {
  const int count = m_items.GetSize();
  m_current = count;
  if (!word) return nullptr;
  for (int i = 0; i < count; ++i) {
    auto* item = static_cast<CListItem*>(m_items[i]);
    const char* wordFor = item->GetWordFor();
    if (std::strncmp(wordFor, word, std::strlen(wordFor)) == 0) {
      m_current = i;
      return item;
    }
  }
  return nullptr;
}

const char* CListFile::Find(const char* word) {
  CListItem* item = FindObj(word);
  return item ? item->GetWordTo() : nullptr;
}

CListItem* CListFile::GetCurrentItem() {
  if (m_current < 0 || m_current >= m_items.GetSize()) return nullptr;
  return static_cast<CListItem*>(m_items[m_current]);
}

const char* CListFile::GetWordFor() {
  CListItem* item = GetCurrentItem();
  return item ? item->GetWordFor() : nullptr;
}

const char* CListFile::GetWordTo() {
  CListItem* item = GetCurrentItem();
  return item ? item->GetWordTo() : nullptr;
}

CListItem* CListFile::First() {
  m_current = 0;
  return GetCurrentItem();
}

CListItem* CListFile::Next() {
  if (m_current < m_items.GetSize()) ++m_current;
  return GetCurrentItem();
}

void CListFile::FreeList() {
  for (int i = 0; i < m_items.GetSize(); ++i) delete m_items[i];
  // Pointers to deleted items must not stay where the destructor or a later
  // load would find them.
  m_items.RemoveAll();
  m_current = 0;
}

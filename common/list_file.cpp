#include "common/list_file.h"

#include <cstring>
#include <string>

#include "common/char_class.h"
#include "common/sc_file.h"
#include "common/str_lex.h"
#include "platform/fs.h"

namespace {

// Blank, tab, CR and LF part the columns.
constexpr char kColumnDelimiters[] = " \t\r\n";

// An entry begins with a letter; an empty line, a comment ('*') or a line
// end fails the test as any other byte does.
bool IsEntryLine(const SCString& line) {
  unsigned char first = static_cast<unsigned char>(line[0]);
  return isansialpha(first) || isruansialpha(first);
}

constexpr char kSumLine[] = "* sum ";
constexpr std::size_t kSumLineLength = sizeof kSumLine - 1;
// Far above any list: a larger file is no list, and is not read into memory.
constexpr unsigned long kMaxListBytes = 16ul << 20;

// Whether the bytes of a list may be loaded: no NUL among them, and the
// sum its first line records, when it records one.
bool Whole(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return false;
  if (bytes.compare(0, kSumLineLength, kSumLine) != 0) return true;
  const std::size_t lf = bytes.find('\n');
  if (lf == std::string::npos) return false;
  std::size_t end = lf;
  if (end > 0 && bytes[end - 1] == '\r') --end;
  if (end != kSumLineLength + 16) return false;
  unsigned long long recorded = 0;
  for (std::size_t i = kSumLineLength; i < end; ++i) {
    const char c = bytes[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    recorded = recorded << 4 | static_cast<unsigned>(digit);
  }
  return recorded == CListFile::Sum(bytes.data() + lf + 1, static_cast<unsigned long>(bytes.size() - lf - 1));
}

}  // namespace

int CListFile::CheckFile(const char* name, bool requireSum) {
  if (!name || !*name) return kListFileNoName;
  // Through the platform layer, not SCFile: the finders check a list while
  // they open, where an exhausted heap must fail the open, and SCFile's
  // strings stop the process.
  platform::OpenOptions options;
  options.inheritable = false;
  const int fd = platform::OpenFile(name, options);
  if (fd < 0) return kListFileNoFile;
  const long long length = platform::SeekFile(fd, 0, platform::kSeekEnd);
  std::string bytes;
  bool read = length >= 0 && static_cast<unsigned long long>(length) <= kMaxListBytes &&
              platform::SeekFile(fd, 0, platform::kSeekBegin) == 0;
  if (read) {
    bytes.resize(static_cast<std::size_t>(length));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const long n = platform::ReadFile(fd, bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    read = got == bytes.size();
  }
  platform::CloseFile(fd);
  if (!read || !Whole(bytes)) return kListFileDamaged;
  return requireSum && bytes.compare(0, kSumLineLength, kSumLine) != 0 ? kListFileNoSum : kListFileOk;
}

unsigned long long CListFile::Sum(const char* bytes, unsigned long size) {
  unsigned long long h = 14695981039346656037ull;
  for (unsigned long i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return h;
}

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
  // The whole file first: a damaged list adds nothing, rather than the
  // items before the damage.
  if (const int check = CheckFile(name); check != kListFileOk) return check;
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

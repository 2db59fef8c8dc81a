#include "common/src_attr_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/little_endian.h"
#include "common/sc_file.h"
#include "common/scramble.h"
#include "common/str_lex.h"
#include "platform/fs.h"

using namespace zq::literals;

namespace {

// Token delimiters of a text-list line.
constexpr char kListDelimiters[] = " \t\r\n";

// Longest name token worth looking up; every name of the tables is shorter.
constexpr std::size_t kNameTokenSize = 64;

// The largest word count the cache's 16-bit count can carry.
constexpr int kMaxCacheWords = 0xFFFF;

// Index of a final letter in the longest-word table: а..я give 0..31, ё
// counts as е; -1 for any other character.
int FinalLetterIndex(unsigned char ch) {
  constexpr unsigned char kA = "а"_c1251;
  constexpr unsigned char kYa = "я"_c1251;
  constexpr unsigned char kYo = "ё"_c1251;
  constexpr unsigned char kYe = "е"_c1251;
  static_assert(kYa - kA == 31 && kA == 0xE0);
  if (ch >= kA && ch <= kYa) return ch - kA;
  if (ch == kYo) return kYe - kA;
  return -1;
}

// Whether a text-list line can hold an entry: it begins with a Latin or a
// Cyrillic letter (comments begin with '*' or anything else).
bool IsEntryLine(const char* line) {
  const auto first = static_cast<unsigned char>(line[0]);
  return isansialpha(first) || isruansialpha(first);
}

// Appends text to a caller's buffer, never past its size; the buffer stays
// NUL-terminated.
class TextSink {
 public:
  TextSink(char* buffer, std::size_t size) : m_buf(buffer), m_size(size) {
    if (m_size > 0) m_buf[0] = '\0';
  }
  void Put(const char* text) {
    if (m_size == 0) return;
    while (*text && m_len + 1 < m_size) m_buf[m_len++] = *text++;
    m_buf[m_len] = '\0';
  }

 private:
  char* m_buf;
  std::size_t m_size;
  std::size_t m_len = 0;
};

std::uint16_t GetLe16(const unsigned char* p) { return static_cast<std::uint16_t>(zq::GetLittleEndian(p, 2)); }
std::uint32_t GetLe32(const unsigned char* p) { return static_cast<std::uint32_t>(zq::GetLittleEndian(p, 4)); }

// Appends the low `width` bytes of v to an image.
void PutLe(std::string& out, std::uint32_t v, std::size_t width) {
  unsigned char bytes[4];
  zq::PutLittleEndian(bytes, v, width);
  out.append(reinterpret_cast<const char*>(bytes), width);
}

// Bytes of one cached record: two 32-bit words.
constexpr std::size_t kCachedRecordSize = 8;

// The largest well-formed cache: every word with four records and 79 bytes.
// Reading one byte more is enough to refuse a larger file.
constexpr std::size_t kMaxCacheSize =
    2 + kMaxCacheWords * (1 + kGrSrcMaxAttr * kCachedRecordSize + 1 + (kGrSrcWordSize - 1));
// Text lists are read whole, whatever their size.
constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// Where ".Dat" begins in a cache name (any case), or npos. Only the file
// name is searched: a folder such as "lists.data" would otherwise send the
// load to a text list outside the folder.
std::size_t FindDatSuffix(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  for (std::size_t i = slash == std::string::npos ? 0 : slash + 1; i + 4 <= path.size(); ++i) {
    if (path[i] == '.' && __tolower(static_cast<unsigned char>(path[i + 1])) == 'd' &&
        __tolower(static_cast<unsigned char>(path[i + 2])) == 'a' &&
        __tolower(static_cast<unsigned char>(path[i + 3])) == 't')
      return i;
  }
  return std::string::npos;
}

// --- Files ---------------------------------------------------------------------

// Reads a list file into image, at most `limit` bytes (0: only checks that
// it opens). False when the file cannot be opened; a read that fails part
// way leaves a short image, which the cache check refuses.
bool ReadList(const char* path, std::size_t limit, std::string& image) {
  image.clear();
  SCFile file;
  if (!file.Open(path, SCFile::modeRead | SCFile::shareDenyWrite)) return false;
  char chunk[65536];
  while (image.size() < limit) {
    const unsigned n = file.Read(chunk, static_cast<unsigned>(std::min(sizeof(chunk), limit - image.size())));
    if (n == 0) break;
    image.append(chunk, n);
  }
  file.Close();
  return true;
}

// Whether the file `a` was changed after the file `b`.
bool IsNewer(const char* a, const char* b) {
  SCFileStatus sa, sb;
  return SCFile::GetStatus(a, sa) && SCFile::GetStatus(b, sb) && sa.m_mtime > sb.m_mtime;
}

// Writes image as the whole file at path. The bytes replace an old cache
// only once they are all written, so no reader ever meets a torn cache.
bool WriteList(const char* path, const std::string& image) {
  return platform::ReplaceFileContents(path, image.data(), image.size());
}

}  // namespace

// --- CGrSrcWordObj -------------------------------------------------------------

CGrSrcWordObj::CGrSrcWordObj() : m_attr{}, m_nAttr(0), m_szWord{}, m_nLen(0) {}

CGrSrcWordObj::~CGrSrcWordObj() = default;

// --- CGrSrcWordFlex: set-up ----------------------------------------------------

CGrSrcWordFlex::CGrSrcWordFlex() : m_map(10), m_nMaxLen{} {}

CGrSrcWordFlex::~CGrSrcWordFlex() { Clear(); }

void CGrSrcWordFlex::Clear() {
  POSITION pos = m_map.GetStartPosition();
  SCString key;
  SCObject* value = nullptr;
  while (pos != nullptr) {
    m_map.GetNextAssoc(pos, key, value);
    delete value;
  }
  m_map.RemoveAll();
  std::memset(m_nMaxLen, 0, sizeof(m_nMaxLen));
  m_pLast = nullptr;
  m_pos = nullptr;
}

int CGrSrcWordFlex::GetLongestEnding(unsigned char ch) const {
  const int index = FinalLetterIndex(ch);
  return index < 0 ? 0 : m_nMaxLen[index];
}

void CGrSrcWordFlex::NoteLength(const char* word, int length) {
  if (length <= 0 || !isruansilower(static_cast<unsigned char>(word[0]))) return;
  const int index = FinalLetterIndex(static_cast<unsigned char>(word[length - 1]));
  if (index >= 0 && m_nMaxLen[index] < length) m_nMaxLen[index] = static_cast<std::int16_t>(length);
}

void CGrSrcWordFlex::Store(CGrSrcWordObj* obj) {
  std::unique_ptr<CGrSrcWordObj> owned(obj);
  SCObject*& slot = m_map[obj->m_szWord];
  owned.release();
  if (slot != nullptr && slot != obj) {
    if (m_pLast == slot) m_pLast = nullptr;
    delete slot;
  }
  slot = obj;
  NoteLength(obj->m_szWord, obj->m_nLen);
}

// --- Loading -------------------------------------------------------------------

short CGrSrcWordFlex::Load(const char* name, const char* directory, short loadNow) {
  if (m_map.GetCount() > 0) return kGrSrcLoadOk;
  m_nLoadFlag = loadNow;
  m_bTried = false;
  std::string path = directory ? directory : "";
  if (!path.empty() && path.back() != '/' && path.back() != '\\' && name && *name) path += '/';
  if (name) path += name;
  m_path = path.c_str();
  const short result = _LoadFlex(m_path);
  if (result == kGrSrcLoadOk) m_nLoadFlag = 1;
  return result;
}

short CGrSrcWordFlex::_LoadFlex(const char* path) {
  if (path == nullptr || *path == '\0') return kGrSrcNoPath;
  const std::string cachePath = path;
  const std::size_t dat = FindDatSuffix(cachePath);
  const std::string textPath = dat == std::string::npos ? std::string() : cachePath.substr(0, dat) + ".txt";

  std::string image;
  // The cache is opened once: read whole when loading is allowed, else only
  // to see that the list can be had.
  if (ReadList(cachePath.c_str(), m_nLoadFlag != 0 ? kMaxCacheSize + 1 : 0, image)) {
    if (m_nLoadFlag == 0) return kGrSrcLoadOk;
    // An edited text list outdates its cache; a cache that does not parse
    // is rebuilt from the text list.
    const bool stale = !textPath.empty() && IsNewer(textPath.c_str(), cachePath.c_str());
    if (!stale && ReadCache(reinterpret_cast<const unsigned char*>(image.data()), image.size())) {
      m_bTried = true;
      return kGrSrcLoadOk;
    }
  }
  if (textPath.empty()) return kGrSrcNoFile;

  if (!ReadList(textPath.c_str(), m_nLoadFlag != 0 ? kNoLimit : 0, image)) return kGrSrcNoFile;
  if (m_nLoadFlag == 0) return kGrSrcLoadOk;

  ReadText(image.data(), image.size());
  m_bTried = true;
  // A cache that cannot be written only costs the next load its speed.
  WriteCache(cachePath.c_str());
  return kGrSrcLoadOk;
}

bool CGrSrcWordFlex::ReadCache(const unsigned char* data, std::size_t size) {
  if (size < 2) return false;
  const unsigned count = GetLe16(data);
  // Check the whole image before storing anything, so that a damaged cache
  // leaves the list as it was.
  std::size_t pos = 2;
  for (unsigned i = 0; i < count; ++i) {
    if (pos >= size) return false;
    const unsigned n = data[pos++];
    if (n < 1 || n > kGrSrcMaxAttr) return false;
    if (size - pos < n * kCachedRecordSize + 1) return false;
    pos += n * kCachedRecordSize;
    const unsigned length = data[pos++];
    if (length < 1 || length >= kGrSrcWordSize || size - pos < length) return false;
    for (unsigned k = 0; k < length; ++k)
      if (data[pos + k] == zq::kScrambleKey) return false;  // would be a NUL inside the word
    pos += length;
  }
  if (pos != size) return false;

  if (m_map.GetHashTableSize() < count) m_map.InitHashTable(count + count / 2 + 1);
  pos = 2;
  for (unsigned i = 0; i < count; ++i) {
    auto obj = std::make_unique<CGrSrcWordObj>();
    obj->m_nAttr = data[pos++];
    for (unsigned r = 0; r < obj->m_nAttr; ++r) {
      obj->m_attr[r].w[0] = GetLe32(data + pos);
      obj->m_attr[r].w[1] = GetLe32(data + pos + 4);
      pos += kCachedRecordSize;
    }
    obj->m_nLen = data[pos++];
    std::memcpy(obj->m_szWord, data + pos, obj->m_nLen);
    zq::ScrambleBytes(obj->m_szWord, obj->m_nLen);
    pos += obj->m_nLen;
    Store(obj.release());
  }
  m_nLoaded = static_cast<int>(count);
  return true;
}

void CGrSrcWordFlex::ReadText(const char* data, std::size_t size) {
  m_nAccepted = 0;
  std::string line;
  std::size_t pos = 0;
  while (pos < size) {
    const void* lf = std::memchr(data + pos, '\n', size - pos);
    const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
    line.assign(data + pos, end - pos);
    pos = end + 1;
    // Lines are NUL-terminated texts from here on; a stray NUL ends one.
    if (line.empty() || !IsEntryLine(line.c_str())) continue;
    if (GetWord(line.c_str())) ++m_nAccepted;
  }
  m_nLoaded = m_nAccepted;
}

bool CGrSrcWordFlex::WriteCache(const char* path) const {
  const int count = m_map.GetCount();
  if (count > kMaxCacheWords) return false;
  std::string image;
  image.reserve(2 + static_cast<std::size_t>(count) * (1 + kCachedRecordSize + 1 + 16));
  PutLe(image, static_cast<std::uint32_t>(count), 2);
  POSITION pos = m_map.GetStartPosition();
  SCString key;
  SCObject* value = nullptr;
  while (pos != nullptr) {
    m_map.GetNextAssoc(pos, key, value);
    const auto* obj = static_cast<const CGrSrcWordObj*>(value);
    image.push_back(static_cast<char>(obj->m_nAttr));
    for (unsigned r = 0; r < obj->m_nAttr; ++r) {
      PutLe(image, obj->m_attr[r].w[0], 4);
      PutLe(image, obj->m_attr[r].w[1], 4);
    }
    image.push_back(static_cast<char>(obj->m_nLen));
    const std::size_t at = image.size();
    image.append(obj->m_szWord, obj->m_nLen);
    zq::ScrambleBytes(image.data() + at, obj->m_nLen);
  }
  return WriteList(path, image);
}

bool CGrSrcWordFlex::EnsureLoaded(bool clearFlagOnFailure) {
  if (m_map.GetCount() > 0) return true;
  if (m_nLoadFlag == 0 || m_bTried) return false;
  m_nLoadFlag = 1;
  const short result = _LoadFlex(m_path);
  if (result != kGrSrcLoadOk && clearFlagOnFailure) m_nLoadFlag = 0;
  return m_map.GetCount() > 0;
}

// --- Parsing a text-list line ----------------------------------------------------

short CGrSrcWordFlex::GetWord(const char* line) {
  if (line == nullptr) return 0;
  CStrLex lex(kListDelimiters);
  char word[kGrSrcWordSize];
  if (lex.First(line, word, sizeof(word)) == nullptr) return 0;
  const int length = lex.LastLen();
  if (length >= kGrSrcWordSize) return 0;

  auto obj = std::make_unique<CGrSrcWordObj>();
  int record = 0;     // the record being filled
  int slot = 0;       // the next name of the record: 0 grammar, 1 secondary, 2 stem change
  bool any = false;   // an attribute token was seen
  char token[kNameTokenSize];
  while (const char* start = lex.Next(token, sizeof(token))) {
    const auto first = static_cast<unsigned char>(start[0]);
    const auto tokenLength = static_cast<std::size_t>(lex.LastLen());
    GRSRCATTR& attr = obj->m_attr[record];
    if (first == '|') {
      if (record == kGrSrcMaxAttr - 1) break;
      ++record;
      slot = 0;
    } else if (_isdigit(first)) {
      std::uint32_t number = 0;
      std::size_t k = 0;
      while (k < tokenLength && _isdigit(static_cast<unsigned char>(start[k]))) {
        number = (number * 10 + static_cast<unsigned>(start[k] - '0')) & 0xFFFF;
        ++k;
      }
      zq::SaPut(attr, zq::kSaParaNumber, number);
      if (k < tokenLength) zq::SaPut(attr, zq::kSaParaFlag, static_cast<unsigned char>(start[k]));
      slot = 2;
    } else if (_isalpha(first)) {
      if (slot <= 2) {
        const short code = tokenLength < kNameTokenSize ? GetAttrNameIndex(static_cast<short>(slot), token) : -1;
        static constexpr zq::SrcAttrField kFields[3] = {zq::kSaGrammar, zq::kSaSecondary, zq::kSaStemChange};
        zq::SaPut(attr, kFields[slot], static_cast<std::uint32_t>(static_cast<std::int32_t>(code)));
      }
      ++slot;
    } else {
      break;
    }
    any = true;
  }
  if (!any) return 0;

  obj->m_nAttr = static_cast<std::uint8_t>(record + 1);
  std::memcpy(obj->m_szWord, word, static_cast<std::size_t>(length));
  obj->m_szWord[length] = '\0';
  obj->m_nLen = static_cast<std::uint8_t>(length);
  CGrSrcWordObj* stored = obj.release();
  Store(stored);
  m_pLast = stored;
  return 1;
}

// --- Lookup --------------------------------------------------------------------

CGrSrcWordObj* CGrSrcWordFlex::GetFirstFlex() {
  m_pos = nullptr;
  if (!EnsureLoaded(false)) return nullptr;
  m_pos = m_map.GetStartPosition();
  return GetNextFlex();
}

CGrSrcWordObj* CGrSrcWordFlex::GetNextFlex() {
  if (m_pos == nullptr) return nullptr;
  SCString key;
  SCObject* value = nullptr;
  m_map.GetNextAssoc(m_pos, key, value);
  return static_cast<CGrSrcWordObj*>(value);
}

CGrSrcWordObj* CGrSrcWordFlex::Find(const char* word, short /*mode*/) {
  if (!EnsureLoaded(true)) return nullptr;
  if (word == nullptr || *word == '\0' || std::strchr(word, ' ') != nullptr) return nullptr;
  const std::size_t length = std::strlen(word);
  if (length >= static_cast<std::size_t>(kGrSrcWordSize)) return nullptr;
  m_nCurLen = static_cast<int>(length);

  SCObject* found = nullptr;
  if (m_map.Lookup(word, found)) return static_cast<CGrSrcWordObj*>(found);
  const int index = FinalLetterIndex(static_cast<unsigned char>(word[length - 1]));
  if (index < 0) return nullptr;
  // No listed word ending in this letter is longer than the table says, so
  // the endings start there, longest first.
  const std::size_t longest = static_cast<std::size_t>(m_nMaxLen[index]);
  std::size_t start = longest < length ? length - longest : 0;
  if (start == 0) start = 1;  // the whole word was looked up already
  for (; start < length; ++start)
    if (m_map.Lookup(word + start, found)) return static_cast<CGrSrcWordObj*>(found);
  return nullptr;
}

// --- Text form -----------------------------------------------------------------

char* CGrSrcWordFlex::GetStrAttr(CGrSrcWordObj* obj, char* buffer) {
  return GetStrAttr(obj, buffer, kGrSrcAttrTextSize);
}

char* CGrSrcWordFlex::GetStrAttr(CGrSrcWordObj* obj, char* buffer, std::size_t size) {
  if (buffer == nullptr) return nullptr;
  TextSink out(buffer, size);
  if (obj == nullptr) return nullptr;
  for (int r = 0; r < kGrSrcMaxAttr; ++r) {
    const GRSRCATTR& attr = obj->m_attr[r];
    const auto grammar = static_cast<short>(zq::SaGet(attr, zq::kSaGrammar));
    if (grammar == 0) break;
    if (r == 0) {
      out.Put(obj->m_szWord);
      out.Put(" ");
    } else {
      out.Put(" | ");
    }
    // A code that names nothing (an unknown name in the list) is left out.
    if (const char* name = GetAttrNameStr(kAttrGrammar, grammar)) {
      out.Put(name);
      out.Put(" ");
    }
    const int secondary = zq::SaSecondarySigned(attr);
    if (secondary != 0) {
      if (const char* name = GetAttrNameStr(kAttrSecondary, static_cast<short>(secondary))) {
        out.Put(name);
        out.Put(" ");
      }
    }
    const std::uint32_t number = zq::SaGet(attr, zq::kSaParaNumber);
    if (number != 0) {
      char digits[16];
      std::snprintf(digits, sizeof(digits), "%u ", static_cast<unsigned>(number));
      out.Put(digits);
    }
    const auto stem = static_cast<short>(zq::SaGet(attr, zq::kSaStemChange));
    if (stem != 0) {
      if (const char* name = GetAttrNameStr(kAttrStemChange, stem)) out.Put(name);
    }
  }
  return buffer;
}

char* CGrSrcWordFlex::FindStrAttr(const char* word, char* buffer, short mode) {
  return GetStrAttr(Find(word, mode), buffer);
}

char* CGrSrcWordFlex::FindStrAttr(const char* word, char* buffer, std::size_t size, short mode) {
  return GetStrAttr(Find(word, mode), buffer, size);
}

// --- The library's lists -------------------------------------------------------

namespace {
CGrSrcWordFlex g_ruSrcFlex;
}  // namespace

CGrSrcWordFlex* GetRuSrcFlex() { return &g_ruSrcFlex; }
CGrSrcWordFlex* GetEnSrcFlex() { return nullptr; }
CGrSrcWordFlex* GetFrSrcFlex() { return nullptr; }
CGrSrcWordFlex* GetDeSrcFlex() { return nullptr; }

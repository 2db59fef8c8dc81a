// Opening and closing a dictionary, its getters and the index exports that
// take a dictionary.

#include <cstring>
#include <new>

#include "common/misc_heap.h"
#include "dictionary/dic.h"
#include "dictionary/dic_entry.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_range_table.h"

using zq::DicClearError;
using zq::DicSetError;
using zq::kDicErrorFile;
using zq::kDicErrorFormat;
using zq::kDicErrorMemory;

CDic::CDic() = default;

CDic::CDic(const char* path, short mode) : m_mode(static_cast<unsigned char>(mode)) {
  if (path != nullptr) m_path = path;
}

CDic::~CDic() { Close(); }

bool CDic::IsFrontCoded() const {
  return m_format >= zq::kDicFlagsFormat && (m_flags & zq::kDicFlagFrontCoded) != 0;
}

bool CDic::HasExtraBlock() const {
  return m_kind[0] != 'S' && m_format >= zq::kDicFlagsFormat && (m_flags & zq::kDicFlagExtraBlock) != 0;
}

short CDic::Open(const char* path) {
  DicClearError();
  const short error = OpenFile(path);
  if (error != 0) {
    Release();
    DicSetError(error);
  }
  return error;
}

short CDic::OpenFile(const char* path) {
  Release();
  const char* name = !m_path.IsEmpty() ? static_cast<const char*>(m_path) : path;
  if (name == nullptr || *name == '\0') return kDicErrorMemory;
  if (!m_file.Open(name, SCFile::modeRead | SCFile::shareDenyWrite)) return kDicErrorFile;

  tagDIC_FILE_HEADER header;
  if (DicHeaderRead(m_file, 1, &header) != 0) return kDicErrorFormat;
  // Every writer ends a dictionary with its index; a header without one is
  // the placeholder of a file whose writing never finished.
  if (header.indexOffset == 0) return kDicErrorFormat;

  SCFileStatus status;
  if (m_file.GetStatus(status)) m_modified = static_cast<std::int32_t>(status.m_mtime.GetTime());
  if (m_path.IsEmpty()) m_path = name;

  m_block = static_cast<char*>(zq_misc_malloc(kDicBlockSize + kDicBlockSlack));
  if (m_block == nullptr) return kDicErrorMemory;
  m_buffer = m_block;
  m_bufferEnd = m_block;
  *m_block = '\0';

  m_format = header.format;
  std::memcpy(m_password, header.password, sizeof m_password);
  std::memcpy(m_language, header.language, sizeof m_language);
  m_language[sizeof m_language - 1] = '\0';
  std::memcpy(m_kind, header.kind, sizeof m_kind);
  m_kind[sizeof m_kind - 1] = '\0';
  m_depth = static_cast<short>(header.indexDepth);
  m_alphabet = static_cast<short>(header.alphabetSize);
  m_flags = header.flags;
  m_indexOffset = header.indexOffset;
  m_firstEntry = static_cast<std::int32_t>(header.firstEntry);
  m_extraOffset = static_cast<std::int32_t>(header.extraOffset);
  m_extraSize = static_cast<std::int32_t>(header.extraSize);
  m_position = m_firstEntry;
  m_remaining = 0;

  if (m_file.Seek(m_indexOffset, SCFile::begin) != m_indexOffset) return kDicErrorFormat;
  const short mode = OpenMode();
  if (!m_index.Init(mode, m_language, m_kind, m_alphabet, 0, m_depth, m_format, m_indexOffset,
                    static_cast<long>(header.recordCount)))
    return kDicErrorMemory;
  if ((mode == 2 || mode == 4) && m_index.GetMode() == 0)
    m_mode = static_cast<unsigned char>(m_mode & zq::kDicModeMarkBit);
  if (const int error = m_index.Read(m_file); error != 0) return static_cast<short>(error);

  if (HasExtraBlock()) {
    if (m_extraSize == 0) {
      if (m_kind[0] == 'C') return kDicErrorFormat;
    } else {
      // One NUL behind the block ends a text that the file left open.
      m_extra = static_cast<char*>(zq_misc_malloc(m_extraSize + 1));
      if (m_extra == nullptr) return kDicErrorMemory;
      m_extra[m_extraSize] = '\0';
      if (m_file.Seek(m_extraOffset, SCFile::begin) != m_extraOffset ||
          m_file.Read(m_extra, static_cast<unsigned>(m_extraSize)) != static_cast<unsigned>(m_extraSize))
        return kDicErrorFormat;
    }
  }

  if (OpenMode() == 0 && m_file.Seek(m_firstEntry, SCFile::begin) != m_firstEntry) return kDicErrorFile;
  if (m_entry == nullptr) {
    m_entry = new (std::nothrow) CDicEntry(m_language, m_kind[0] == 'C' ? 'c' : m_kind[0]);
    if (m_entry == nullptr) return kDicErrorMemory;
  }
  return 0;
}

void CDic::Release() {
  m_tables.clear();
  m_file.Close();
  m_index.Free();
  zq_misc_free(m_block);
  zq_misc_free(m_extra);
  m_block = m_buffer = m_bufferEnd = m_extra = nullptr;
  m_start = m_end = m_next = nullptr;
  m_inMemory = 0;
  m_remaining = 0;
  m_text[0] = '\0';
  m_length = 0;
}

void CDic::Close() {
  Release();
  delete m_entry;
  m_entry = nullptr;
  m_path.Empty();
}

CDic* DicOpen(const char* path, short mode) {
  CDic* dic = new (std::nothrow) CDic(path, mode);
  if (dic == nullptr) {
    DicClearError();
    DicSetError(kDicErrorMemory);
    return nullptr;
  }
  if (dic->Open() != 0) {
    const short error = zq_dict_dic_errno();
    delete dic;
    DicSetError(error);
    return nullptr;
  }
  return dic;
}

void DicClose(CDic* dic) { delete dic; }

const char* DicGetPath(CDic* dic) { return dic != nullptr ? static_cast<const char*>(dic->m_path) : nullptr; }

void DicSetId(CDic* dic, short id) {
  if (dic != nullptr) dic->m_id = static_cast<short>(id & 0xFF);
}

short DicGetId(CDic* dic) { return dic != nullptr ? dic->m_id : -1; }

unsigned char DicGetMode(CDic* dic) { return dic != nullptr ? dic->m_mode : 0; }

CDicEntry* DicGetEntryHandler(CDic* dic) { return dic != nullptr ? dic->m_entry : nullptr; }

long DicSizeX(CDic* dic, const char* word) { return dic != nullptr ? dic->m_index.SizeX(word) : -1; }

long DicOffsetX(CDic* dic, const char* word) { return dic != nullptr ? dic->m_index.OffsetX(word) : -1; }

long DicLetterOffsetX(CDic* dic, char c) { return dic != nullptr ? dic->m_index.LetterOffsetX(c) : -1; }

long DicLetterNumberX(CDic* dic, char c) { return dic != nullptr ? dic->m_index.LetterNumberX(c) : -1; }

void PrintAllOffsets(CDic* dic, SCFile* out) {
  if (dic != nullptr && out != nullptr) dic->m_index.PrintAllOffsets(out);
}

// Writing dictionaries: create, add and replace, with the entry order, the
// entry check, the pattern, the rejected-lines file, the header and the
// installation of the written file.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "dictionary/dic.h"
#include "dictionary/dic_alphabet.h"
#include "dictionary/dic_entry.h"
#include "dictionary/dic_entry_text.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_file_name.h"
#include "dictionary/dic_file_sum.h"
#include "dictionary/dic_password.h"
#include "dictionary/dic_word_char.h"
#include "engine/dictools/build_temp.h"
#include "engine/dictools/qrx.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace {

// Characters of a key: the text before the first '*', and a '*' and class
// letter behind it.
constexpr std::size_t kKeyLength = 81;

struct Key {
  char text[kKeyLength + 4];
  std::size_t length;
};

// The key of an entry as the merge order sees it (see CompareEntries).
// wholeHeadword: the key is all the text before the last '*', and every key
// ends in '*', whether the entry has one or not.
void MakeKey(const char* e, bool cutAtBlank, bool withClass, bool wholeHeadword, Key& k) {
  const char* starPos = wholeHeadword ? std::strrchr(e, '*') : std::strchr(e, '*');
  std::size_t n = starPos != nullptr ? static_cast<std::size_t>(starPos - e) : std::strlen(e);
  if (n > kKeyLength) n = kKeyLength;
  std::memcpy(k.text, e, n);
  if (wholeHeadword) {
    k.text[n++] = '*';
  } else if (cutAtBlank) {
    if (const void* blank = std::memchr(k.text, ' ', n)) {
      n = static_cast<std::size_t>(static_cast<const char*>(blank) - k.text) + 1;
      k.text[n++] = '*';
    }
  } else if (starPos != nullptr) {
    k.text[n++] = '*';
    if (withClass && starPos[1] != '\0') k.text[n++] = starPos[1];
  }
  k.length = n;
}

// The place of a character in the 43-letter index alphabet of German and
// French; -1 for anything that is no letter of it.
int LatinWeight(unsigned char c, const char* language) {
  const short at = Index0(static_cast<char>(c), language, 43);
  return at < 43 ? at : -1;
}

bool IsDollarEntry(const char* e) {
  const char* starPos = std::strchr(e, '*');
  return starPos != nullptr && starPos[1] == '$';
}

// Removes trailing white space, keeping at least one character.
std::size_t TrimRight(char* text, std::size_t n) {
  while (n > 1 && static_cast<unsigned char>(text[n - 1]) <= ' ') --n;
  text[n] = '\0';
  return n;
}

}  // namespace

// ---- The merge order ----

short CQRX::CompareEntries(const char* a, const char* b) const {
  const bool withClass = kind_[0] == 'G' || kind_[0] == 'T';
  // A spelling dictionary stores the headword alone and its search walks the
  // stored texts in order: its key is the whole headword, a word
  // combination's too, and its old entries come back without their '*'.
  const bool kindS = kind_[0] == 'S';
  const bool dollarA = !kindS && IsDollarEntry(a), dollarB = !kindS && IsDollarEntry(b);
  Key ka, kb;
  MakeKey(a, dollarA && !dollarB, withClass, kindS, ka);
  MakeKey(b, dollarB && !dollarA, withClass, kindS, kb);
  const bool kindT = kind_[0] == 'T';
  const bool latinIndex = language_[0] != '\0' && language_[0] != 'E' && language_[0] != 'R';
  short tie = 0;
  for (std::size_t i = 0;; ++i) {
    const bool endA = i >= ka.length, endB = i >= kb.length;
    if (endA || endB) {
      if (endA && endB) return tie > 0 ? 1 : tie < 0 ? -1 : 0;
      return endB ? 1 : -1;
    }
    const unsigned char ca = static_cast<unsigned char>(ka.text[i]);
    const unsigned char cb = static_cast<unsigned char>(kb.text[i]);
    if (ca == '*' && cb != '*') return tie > 0 && cb == ' ' ? 1 : -1;
    if (cb == '*' && ca != '*') return tie < 0 && ca == ' ' ? -1 : 1;
    int r;
    if (latinIndex) {
      // German and French: the letters in the order of the index alphabet
      // (each accented letter right after its base letter), anything else
      // before them, so that the entries of an index cell stand together.
      const int wa = LatinWeight(ca, language_), wb = LatinWeight(cb, language_);
      r = wa != wb ? wa - wb : static_cast<int>(ca) - static_cast<int>(cb);
    } else {
      r = kindT ? zq_codr_taccompare(&ca, &cb, language_, &tie) : zq_codr_accompare(&ca, &cb, language_);
    }
    if (r != 0) return r > 0 ? 1 : -1;
  }
}

// ---- Entry lines ----

bool CQRX::IsLatinLanguage(const char* language) const {
  const char c = language != nullptr ? language[0] : '\0';
  return c == 'E' || c == 'D' || c == 'F';
}

char* CQRX::CheckEntry(char* line, const char* language) {
  star = std::strrchr(line, '*');
  // In a spelling dictionary the whole text before the '*' is what is stored
  // and searched, a word combination's too: all of it is the headword.
  const bool dollar = kind_[0] != 'S' && star != nullptr && star[1] == '$';
  if (star == nullptr && entry_pattern[0] == '-') {
    LogRejectedLine(line, language);
    return nullptr;
  }
  if (!dollar) {
    // Runs of white space become one blank.
    strcpyleft1(line, line);
    star = std::strrchr(line, '*');
  }
  if (star != nullptr && star[1] != '\0' && star[2] != '\0') {
    char* attr = GetAttrBegin(star + 2);
    const bool onlyAttr = attr != nullptr && attr[0] == '[' && [&] {
      const char* close = std::strchr(attr, ']');
      return close != nullptr && (close[1] == '\0' || (close[1] == '\\' && close[2] == '\0'));
    }();
    if (!onlyAttr && old_entry_buf != nullptr &&
        PackEntry(star + 2, old_entry_buf, zq::kQrxLineSize, language, star[1]) != nullptr)
      std::memmove(star + 2, old_entry_buf, std::strlen(old_entry_buf) + 1);
  }
  char* cut = star != nullptr ? star : line + std::strlen(line);
  if (dollar) {
    cut = std::strchr(line, ' ');
    if (cut == nullptr || cut > star) {
      LogRejectedLine(line, language);
      return nullptr;
    }
  }
  const std::size_t length = static_cast<std::size_t>(cut - line);
  bool ok = length > 0 && length < 80;
  if (ok) {
    const char saved = *cut;
    *cut = '\0';
    const bool latin = IsLatinLanguage(language);
    if (latin) {
      stransilwr(line);
    } else {
      strruansilwr(line);
      zq_codr_ee(line);
    }
    // The letters of the dictionary's index alphabet: a-z for English
    // (an accented letter there has no index cell, and the entry could not
    // be found again), the Latin letters with their accents for German and
    // French, the Russian letters for Russian.
    const bool english = language != nullptr && language[0] == 'E';
    auto lower = [&](unsigned char c) {
      if (english) return _islower(c) != 0;
      if (latin) return _islower(c) != 0 || (isansilower(c) != 0 && Index0(static_cast<char>(c), language, 43) < 43);
      return isruansilower(c) != 0;
    };
    const unsigned char first = static_cast<unsigned char>(line[0]);
    ok = lower(first) || zq_dict_is_valid_char1(static_cast<char>(first)) != 0;
    for (std::size_t i = 1; ok && check_entry != 0 && i < length; ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      ok = lower(c) || zq_dict_is_valid_char(static_cast<char>(c)) != 0;
    }
    *cut = saved;
  }
  if (!ok) {
    LogRejectedLine(line, language);
    return nullptr;
  }
  return cut;
}

short CQRX::ApplyPattern(char* line, short length, const char* pattern) {
  std::size_t n = static_cast<std::size_t>(length);
  const char* lastStar = std::strrchr(line, '*');
  const char* add = nullptr;
  std::string withStar;
  if (lastStar != nullptr && lastStar[1] == '\0') {
    add = pattern[0] == '*' || pattern[0] == '-' ? pattern + 1 : pattern;
  } else if (lastStar == nullptr) {
    if (pattern[0] == '*') {
      add = pattern;
    } else {
      withStar = std::string("*") + (pattern[0] == '-' ? pattern + 1 : pattern);
      add = withStar.c_str();
    }
  }
  if (add != nullptr) {
    const std::size_t extra = std::min(std::strlen(add), zq::kQrxLineSize - 1 - std::min(n, zq::kQrxLineSize - 1));
    std::memcpy(line + n, add, extra);
    n += extra;
    line[n] = '\0';
  }
  return static_cast<short>(n);
}

short CQRX::LogRejectedLine(char* line, const char* language) {
  tag_OperationMessage* op = GetOperation();
  std::size_t n = std::strlen(line);
  const char* text = line;
  if (n > 0 && text[0] == '\n') {
    ++text;
    --n;
  }
  if (n > 0 && text[n - 1] == '\n') --n;
  const char* name = language != nullptr && language[0] == 'R' ? op->NewGramWordsFile : op->NewWordsFile;
  if (!rejectOpen_) {
    // Each operation starts the file anew; every rejected line of the
    // operation is in it.
    errno = 0;
    const unsigned mode = SCFile::modeWrite | (rejectStarted_ ? 0u : static_cast<unsigned>(SCFile::modeCreate));
    if (!rejectFile_.Open(name, mode) && !rejectFile_.Open(name, SCFile::modeWrite | SCFile::modeCreate)) {
      ShowOpenError(errno != 0 ? errno : ENOENT, name);
      return -1;
    }
    rejectFile_.SeekToEnd();
    rejectOpen_ = rejectStarted_ = true;
  }
  if (rejectFile_.Write(text, static_cast<unsigned>(n)) != n || rejectFile_.Write("\r\n", 2) != 2) return -1;
  return 0;
}

void CQRX::CloseRejectFile() {
  rejectFile_.Close();
  rejectOpen_ = false;
  rejectStarted_ = false;
}

// ---- Writing entries ----

short CQRX::WriteEntry(const char* text, char* /*work*/) {
  if (error_code != 0 || text == nullptr) return 0;
  if (!IsValidWordBegin(text)) return 0;
  if (haveLast_ && CompareEntries(text, lastWritten_.c_str()) < 0) {
    // A dictionary written out of order cannot be searched: stop.
    error_code = zq::kQrxErrorOrder;
    return 0;
  }
  const int r = writer.Put(text);
  if (r < 0) {
    error_code = zq::kQrxErrorFile;
    return 0;
  }
  if (r == 0) return 0;
  lastWritten_.assign(text);
  haveLast_ = true;
  ++entry_count;
  ++GetOperation()->num_words;
  return 1;
}

namespace {

// The time a new dictionary's header records. A build that sets
// SOURCE_DATE_EPOCH (seconds since 1970) gets that instead of the clock, so
// that two builds of the same text dictionaries write the same bytes.
std::uint32_t WrittenTime() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    errno = 0;
    const unsigned long long seconds = std::strtoull(epoch, &end, 10);
    if (errno == 0 && *end == '\0' && *epoch != '-' && seconds <= UINT32_MAX) return static_cast<std::uint32_t>(seconds);
  }
  return static_cast<std::uint32_t>(std::time(nullptr));
}

}  // namespace

void CQRX::WriteDictionaryHeader(tagDIC_FILE_HEADER* header, const char* language, const char* kind) {
  DicHeaderStart(header, language, kind, access_mode, format, index_depth, header_flags);
  alphabet = header->alphabetSize;
}

void CQRX::SetFormatDefaults(const char* kind) {
  if (kind != nullptr && kind[0] == 'S') {
    // Spelling dictionaries hold front-coded headwords, which the reader
    // takes as such only from format 539 on.
    if (format < zq::kDicFlagsFormat) format = 768;
    if (header_flags == 0) header_flags = 1;
    index_depth = 5;
  } else {
    if (format == 0) format = 538;
    if (header_flags == 0) header_flags = 1;
  }
}

short CQRX::StartDictionary(const char* language, const char* kind, short /*merging*/) {
  GetOperation()->num_words = 0;
  entry_count = 0;
  haveLast_ = false;
  lastWritten_.clear();
  WriteDictionaryHeader(&file_header, language, kind);
  const bool kindS = kind[0] == 'S';
  const bool coded = format >= zq::kDicFlagsFormat && (kindS || (header_flags & zq::kDicFlagFrontCoded) != 0);
  const bool extra = !kindS && format >= zq::kDicFlagsFormat && (header_flags & zq::kDicFlagExtraBlock) != 0;
  return writer.Start(out_file, file_header, coded, extra);
}

short CQRX::FinishDictionary() {
  if (writer.Finish(true) != 0) return zq::kQrxErrorFile;
  file_header.access = access_mode;
  std::memcpy(file_header.description, file_info, sizeof file_header.description);
  std::memcpy(file_header.id, dic_s_n, sizeof file_header.id);
  std::memcpy(file_header.password, password, sizeof file_header.password);
  if (!DicWriteHeader(out_file, file_header)) return zq::kQrxErrorFile;
  out_file.Flush();
  // A file system that fails only when the file is closed must not count
  // as a written dictionary.
  if (::fsync(static_cast<int>(out_file)) != 0 && errno != EINVAL) {
    out_file.Close();
    return zq::kQrxErrorFile;
  }
  out_file.Close();
  return 0;
}

// ---- Files ----

short CQRX::OpenOutput(const char* dic) {
  DiscardOutput();
  // The file is made under a name of this dictionary's builds and locked
  // for as long as the build runs; what killed builds of it left is
  // removed first.
  errno = 0;
  std::string temp;
  const int fd = zq::dictools::CreateBuildTemp(dic, &temp);
  if (fd < 0) {
    ShowOpenError(errno, (std::string(dic) + zq::dictools::kBuildTempMark + "XXXXXX").c_str());
    return zq::kQrxErrorFile;
  }
  tempLock_ = fd;
  // The new dictionary gets the old one's permissions, or the usual ones.
  struct stat old {};
  if (::stat(dic, &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  tempPath_ = temp;
  if (!out_file.Open(tempPath_.c_str(), SCFile::modeReadWrite | SCFile::modeCreate)) {
    ShowOpenError(errno != 0 ? errno : ENOENT, tempPath_.c_str());
    DiscardOutput();
    return zq::kQrxErrorFile;
  }
  return 0;
}

void CQRX::DiscardOutput() {
  out_file.Close();
  if (!tempPath_.empty()) std::remove(tempPath_.c_str());
  tempPath_.clear();
  ReleaseTempLock();
}

void CQRX::ReleaseTempLock() {
  if (tempLock_ >= 0) ::close(tempLock_);
  tempLock_ = -1;
}

short CQRX::MoveDictionaryFile(const char* from, const char* to) {
  errno = 0;
  if (std::rename(from, to) == 0) return 0;
  const int error = errno != 0 ? errno : EIO;
  std::string text(std::strlen(from) + std::strlen(to) + 80, '\0');
  std::snprintf(text.data(), text.size(), Text("Renamimg %s in %s ERROR ", "Переименование %s в %s ОШИБКА "_w1251), from,
                to);
  text.resize(std::strlen(text.c_str()));
  text += error == ENOENT ? "ENOENT" : error == EACCES ? "EACCES" : "EXDEV ";
  ShowMessage(text.c_str(), platform::kMbOk, -1);
  return static_cast<short>(error);
}

short CQRX::InstallNewDictionary(const char* dic) {
  // The written file stands in the dictionary's folder: one rename puts it
  // in place of the old file, which stays whole until then.
  const short r = MoveDictionaryFile(tempPath_.c_str(), dic);
  if (r == 0) {
    tempPath_.clear();
    ReleaseTempLock();
    // A sum set-up recorded beside the old file would call the new one
    // damaged.
    zq::DicDropSumRecord(dic);
  }
  return r;
}

short CQRX::OpenOldDictionary(const char* dic) {
  tagDIC_FILE_HEADER header{};
  short error = DicHeaderOpen(dic, &header, nullptr);
  if (error != 0) {
    error_code = zq::kQrxErrorFile;
  } else if (header.access != 'W' && response2 != 'A' && access_mode != 'X') {
    error_code = zq::kQrxErrorAccess;
  } else {
    file_header = header;
    access_mode = header.access;
    std::memset(file_info, 0, sizeof file_info);
    std::memcpy(file_info, header.description, 40);
    std::memset(dic_s_n, 0, sizeof dic_s_n);
    std::memcpy(dic_s_n, header.id, 8);
    // The dictionary keeps its own password.
    std::memcpy(password, header.password, 8);
    header_flags = header.flags;
    format = header.format;
    index_depth = header.indexDepth;
    old_dic = DicOpen(dic, 0);
    if (old_dic == nullptr) error_code = zq::kQrxErrorFile;
  }
  if (error_code == zq::kQrxErrorFile) {
    // What is wrong with the dictionary, as the library found it.
    char reason[200];
    DicDescribeFailure(zq_dict_dic_errno(), zq_dict_dic_defect(), zq_dict_errno(),
                       GetOperation()->MenuLanguage != 0 ? 1 : 0, reason, sizeof reason);
    std::string name = std::string(dic) + ": " + reason;
    ShowOpenError(error_code, name.c_str());
    return error_code;
  }
  if (error_code != 0) {
    ShowOpenError(error_code, dic);
    return error_code;
  }
  zq::CopyTextField(language_, old_dic->m_language);
  zq::CopyTextField(kind_, old_dic->m_kind);
  return 0;
}

short CQRX::OpenInput(char* in, Input* kind) {
  tag_OperationMessage* op = GetOperation();
  *kind = Input::File;
  if (op->inmode == 'C' || op->inmode == 'B') {
    *kind = Input::Buffer;
  } else {
    op->inmode = 'F';
    const char* dot = in != nullptr ? std::strrchr(in, '.') : nullptr;
    if (dot != nullptr) {
      static const char* const kDictionaryExtensions[] = {".DIC", ".DIS", ".DIT", ".DIH", ".DIG"};
      for (const char* ext : kDictionaryExtensions)
        if (strcasecmp(dot, ext) == 0) {
          *kind = Input::Dictionary;
          op->inmode = 'D';
        }
    }
  }
  if (*kind == Input::Buffer) return bufPos_ != nullptr ? 0 : zq::kQrxErrorFile;
  if (*kind == Input::Dictionary) {
    in_dic = DicOpen(in, 0);
    if (in_dic == nullptr) {
      error_code = zq::kQrxErrorFile;
      ShowOpenError(error_code, in);
      return error_code;
    }
    in_format = in_dic->m_format;
    return 0;
  }
  errno = 0;
  if (in == nullptr || !OpenTextFile(in)) {
    error_code = zq::kQrxErrorFile;
    ShowOpenError(errno != 0 ? errno : ENOENT, in != nullptr ? in : "");
    return error_code;
  }
  return 0;
}

bool CQRX::OpenTextFile(const char* name) {
  inBlock_.resize(1 << 16);
  inHave_ = inAt_ = 0;
  inDone_ = false;
  return inFile_.Open(name, SCFile::modeRead | SCFile::shareDenyWrite) != 0;
}

void CQRX::CloseInput() {
  inFile_.Close();
  if (in_dic != nullptr) DicClose(in_dic);
  in_dic = nullptr;
  if (old_dic != nullptr) DicClose(old_dic);
  old_dic = nullptr;
  cur_in = cur_old = nullptr;
  CloseRejectFile();
}

// ---- Reading entries ----

char* CQRX::NextRawLine(Input kind) {
  if (kind == Input::File) {
    // Block reads: one system call serves many lines.
    rawLine_.clear();
    bool any = false;
    for (;;) {
      if (inAt_ == inHave_) {
        if (inDone_) break;
        const unsigned got = inFile_.Read(inBlock_.data(), static_cast<unsigned>(inBlock_.size()));
        if (got == 0) {
          inDone_ = true;
          break;
        }
        inHave_ = got;
        inAt_ = 0;
      }
      const char* begin = inBlock_.data() + inAt_;
      const char* lf = static_cast<const char*>(std::memchr(begin, '\n', inHave_ - inAt_));
      const std::size_t n = lf != nullptr ? static_cast<std::size_t>(lf - begin) : inHave_ - inAt_;
      rawLine_.append(begin, n);
      any = true;
      inAt_ += n;
      if (lf != nullptr) {
        ++inAt_;
        break;
      }
    }
    if (!any) return nullptr;
    if (!rawLine_.empty() && rawLine_.back() == '\r') rawLine_.pop_back();
    // A NUL inside a line ends its text, as it would end any C string.
    return rawLine_.data();
  }
  // The buffer: a line ends at CR LF (or LF) or at the end of the text.
  if (bufEnd_ || bufPos_ == nullptr || *bufPos_ == '\0') {
    bufEnd_ = true;
    return nullptr;
  }
  char* begin = bufPos_;
  char* lf = std::strchr(begin, '\n');
  if (lf == nullptr) {
    bufPos_ = begin + std::strlen(begin);
    bufEnd_ = true;
  } else {
    *lf = '\0';
    if (lf > begin && lf[-1] == '\r') lf[-1] = '\0';
    bufPos_ = lf + 1;
    if (*bufPos_ == '\0') bufEnd_ = true;
  }
  return begin;
}

const char* CQRX::NextEntry(Input kind, short /*code*/, bool pattern, bool* counted) {
  tag_OperationMessage* op = GetOperation();
  *counted = false;
  for (;;) {
    if (more == 0) return nullptr;
    char* raw = NextRawLine(kind);
    if (raw == nullptr) return nullptr;
    if (kind == Input::File && std::strncmp(raw, "END*", 4) == 0) return nullptr;
    std::size_t n = std::strlen(raw);
    if (n > zq::kQrxLineSize) {
      // Longer than an entry may be: refused whole, never cut.
      raw[zq::kQrxLineSize] = '\0';
      LogRejectedLine(raw, language_);
      continue;
    }
    if (op->InCoding == zq::kQrxUtf8Coding || op->InCoding == 1) {
      utf8Line_.assign(raw, n);
      if (!LineFromUtf8(utf8Line_)) {
        error_code = zq::kQrxErrorCoding;
        return nullptr;
      }
      // Never longer than the UTF-8 it came from.
      n = utf8Line_.size();
      std::memcpy(raw, utf8Line_.data(), n);
      raw[n] = '\0';
    }
    std::memcpy(line_, raw, n + 1);
    n = TrimRight(line_, n);
    ConvertInputLine(convert, line_, line_, language_);
    if (line_[0] == '*') continue;
    if (CheckEntry(line_, language_) == nullptr) continue;
    n = std::strlen(line_);
    if (kind == Input::Buffer) {
      ++op->in_line;
      op->num_signs += static_cast<std::int32_t>(n);
    }
    if (n == 0) continue;
    if (pattern) n = static_cast<std::size_t>(ApplyPattern(line_, static_cast<short>(n), entry_pattern));
    if (kind == Input::File) ++op->in_line;
    *counted = true;
    return line_;
  }
}

// ---- Merging ----

void CQRX::NextOld() { cur_old = old_dic != nullptr ? DicFindNext(old_dic, 2) : nullptr; }

void CQRX::WriteOldEntries(const char* upTo) {
  while (cur_old != nullptr && error_code == 0 && (upTo == nullptr || CompareEntries(upTo, cur_old) > 0)) {
    WriteEntry(cur_old, old_entry_buf);
    NextOld();
  }
}

bool CQRX::MergeNewEntry(const char* newEntry, short code) {
  WriteOldEntries(newEntry);
  if (cur_old != nullptr && error_code == 0 && CompareEntries(newEntry, cur_old) == 0) {
    if (code == 'R') {
      NextOld();
    } else {
      // Add keeps what the dictionary has.
      WriteEntry(cur_old, old_entry_buf);
      NextOld();
      return false;
    }
  }
  WriteEntry(newEntry, new_entry_buf);
  return true;
}

void CQRX::WriteSorted(short code) {
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [this](const std::string& a, const std::string& b) { return CompareEntries(a.c_str(), b.c_str()) < 0; });
  std::string joined;
  for (std::size_t i = 0; i < sorted_.size() && error_code == 0;) {
    std::size_t j = i + 1;
    while (j < sorted_.size() && CompareEntries(sorted_[i].c_str(), sorted_[j].c_str()) == 0) ++j;
    if (cat_syn != 0) {
      // Equal keys are joined into one entry.
      joined = sorted_[i];
      for (std::size_t k = i + 1; k < j; ++k) {
        const std::size_t s = sorted_[k].rfind('*');
        if (s == std::string::npos) continue;
        joined += ';';
        joined.append(sorted_[k], s + 1, std::string::npos);
      }
      if (joined.size() > zq::kQrxLineSize) joined.resize(zq::kQrxLineSize);
    } else {
      joined = sorted_[j - 1];  // the later one wins
    }
    if (code == 'C')
      WriteEntry(joined.c_str(), new_entry_buf);
    else
      MergeNewEntry(joined.c_str(), code);
    i = j;
  }
  sorted_.clear();
}

// ---- The language of a new dictionary ----

void CQRX::TakeOptionLanguage() {
  // A two-language dictionary needs a direction; the others one language,
  // which a direction given for them also names (its first).
  const std::size_t n = std::strlen(optionLanguage_);
  if (kind_[0] == 'C') {
    if (n == 4) zq::CopyTextField(language_, optionLanguage_);
  } else if (n == 2 || n == 4) {
    language_[0] = optionLanguage_[0];
    language_[1] = optionLanguage_[1];
    language_[2] = '\0';
  }
}

void CQRX::ShowNamingError(const char* dic) {
  std::string text(std::strlen(dic) * 2 + 600, '\0');
  if (kind_[0] == '\0') {
    std::snprintf(text.data(), text.size(),
                  Text("The file %s is not named as a dictionary: its name must end with .dic (a two-language "
                       "dictionary), .dig, .dis, .dit or .dih.",
                       "Файл %s назван не как словарь: имя должно кончаться на .dic (двуязычный словарь), "
                       ".dig, .dis, .dit или .dih."_w1251),
                  dic);
  } else if (kind_[0] == 'C') {
    std::snprintf(text.data(), text.size(),
                  Text("The dictionary %s has no language: the name of a new dictionary must end with its "
                       "direction (...enru.dic, ...ruen.dic, ...deru.dic, ...rude.dic, ...frru.dic, ...rufr.dic), "
                       "or give the direction with -L, as in -L ENRU.",
                       "У словаря %s нет языка: имя нового словаря должно кончаться направлением "
                       "(...enru.dic, ...ruen.dic, ...deru.dic, ...rude.dic, ...frru.dic, ...rufr.dic), "
                       "или укажите направление ключом -L, например -L ENRU."_w1251),
                  dic);
  } else {
    std::snprintf(text.data(), text.size(),
                  Text("The dictionary %s has no language: the name of a new one-language dictionary must end "
                       "with its language (...en, ...ru, ...de or ...fr before the extension), or give it with -L, "
                       "as in -L EN.",
                       "У словаря %s нет языка: имя нового одноязычного словаря должно кончаться его языком "
                       "(...en, ...ru, ...de или ...fr перед расширением), или укажите язык ключом -L, "
                       "например -L EN."_w1251),
                  dic);
  }
  text.resize(std::strlen(text.c_str()));
  ShowMessage(text.c_str(), platform::kMbOk, -1);
}

// ---- The worker ----

short CQRX::AddWords(short code, char* in, char* dic, char* language, short sortInput) {
  tag_OperationMessage* op = GetOperation();
  error_code = 0;
  more = 1;
  out_of_memory = 0;
  if (code == 'R' && properties_flag != 0) {
    const short r = SetDictionaryProperties(in, nullptr, nullptr, 0, nullptr);
    if (r != 0) ShowOpenError(r, in);
    return r;
  }
  if (dic == nullptr || dic[0] == '\0') {
    ShowOpenError(ENOENT, "");
    return error_code = zq::kQrxErrorFile;
  }

  Input kind;
  // The language and kind from the dictionary's name.
  char derivedKind[2] = {};
  if (DicDefineLangType(dic, language_, derivedKind) != 0 && derivedKind[0] != '\0')
    zq::CopyTextField(dictype, derivedKind);
  else
    language_[0] = dictype[0] = '\0';
  zq::CopyTextField(kind_, dictype);
  if (language != nullptr) std::memcpy(language, language_, sizeof language_);

  if (OpenInput(in, &kind) != 0) {
    CloseInput();
    return error_code;
  }
  if (kind == Input::Dictionary) sortInput = 0;

  const bool exists = SCFile().IsFileExist(dic) != 0;
  if (!exists) {
    if (code != 'C') {
      std::string text(std::strlen(dic) + 40, '\0');
      std::snprintf(text.data(), text.size(), Text("Missing File %s", "Нет файла %s"_w1251), dic);
      ShowMessage(text.c_str(), platform::kMbOk, -1);
      CloseInput();
      return error_code = zq::kQrxErrorFile;
    }
    SetFormatDefaults(kind_);
    file_header.time = WrittenTime();
  } else if (code == 'C') {
    if (!MayOverwrite(dic)) {
      CloseInput();
      return zq::kQrxNo;
    }
    // The old file is replaced only when the new one is complete.
    file_header.time = WrittenTime();
    SetFormatDefaults(kind_);
  } else if (OpenOldDictionary(dic) != 0) {
    const short r = error_code;
    CloseInput();
    return r;
  }
  if (kind_[0] != '\0' && language_[0] == '\0' && !exists) TakeOptionLanguage();
  if (kind_[0] == '\0' || language_[0] == '\0') {
    // Without a kind and language nothing could find the entries again.
    ShowNamingError(dic);
    CloseInput();
    return error_code = zq::kQrxErrorFile;
  }
  SetWordLanguage(language_);
  zq::CopyTextField(dictype, kind_);

  if (OpenOutput(dic) != 0) {
    CloseInput();
    return error_code = zq::kQrxErrorFile;
  }
  if (StartDictionary(language_, kind_, code != 'C' ? 1 : 0) != 0) {
    error_code = zq::kQrxErrorFile;
  }
  if (code != 'C' && old_dic != nullptr) cur_old = DicFind(old_dic, nullptr, 1, 2);
  delete entry;
  entry = new CDicEntry(language_, kind_[0]);

  if (kind == Input::Dictionary) {
    if (code == 'C' && convert == 0 && in_format < 532) {
      SetInCoding(0, 0);
      convert = 'O';
    }
    for (cur_in = DicFind(in_dic, nullptr, 1, 2); cur_in != nullptr && error_code == 0;
         cur_in = DicFindNext(in_dic, 2)) {
      const char* text = cur_in;
      if (convert != 0) text = ConvertEntryCoding(convert, cur_in, sourceLine_, language_);
      if (code == 'C') {
        if (WriteEntry(text, new_entry_buf)) ++op->in_line;
      } else if (MergeNewEntry(text, code)) {
        ++op->in_line;
      }
    }
  } else {
    bool counted = false;
    for (const char* text = NextEntry(kind, code, true, &counted); text != nullptr && error_code == 0;
         text = NextEntry(kind, code, true, &counted)) {
      if (sortInput != 0) {
        try {
          sorted_.emplace_back(text);
        } catch (const std::bad_alloc&) {
          // Sorting needs the whole input in memory: without it nothing is
          // written and the dictionary stays as it was.
          more = 0;
          out_of_memory = 1;
          error_code = zq::kQrxErrorMemory;
        }
      } else if (code == 'C')
        WriteEntry(text, new_entry_buf);
      else
        MergeNewEntry(text, code);
    }
    if (sortInput != 0 && error_code == 0) WriteSorted(code);
  }
  sorted_.clear();
  if (error_code == 0) WriteOldEntries(nullptr);
  if (error_code == 0) error_code = FinishDictionary();
  CloseInput();
  if (error_code == 0) error_code = InstallNewDictionary(dic);
  if (error_code != 0) {
    if (error_code == zq::kQrxErrorMemory) ShowOpenError(error_code, dic);
    if (error_code == zq::kQrxErrorOrder) {
      std::string text(std::strlen(dic) + 200, '\0');
      std::snprintf(text.data(), text.size(),
                    Text("Entries out of order: %s is left unchanged. Sort the input (switch -S).",
                         "Статьи не упорядочены: словарь %s не изменён. Отсортируйте входной файл (ключ -S)."_w1251),
                    dic);
      ShowMessage(text.c_str(), platform::kMbOk, -1);
    }
    // A failed write leaves the dictionary as it was; a failed move keeps
    // the written file under its temporary name.
    if (error_code == zq::kQrxErrorFile || error_code == zq::kQrxErrorOrder || error_code == zq::kQrxErrorMemory ||
        error_code == zq::kQrxErrorCoding)
      DiscardOutput();
  }
  return error_code;
}

bool CQRX::MayOverwrite(const char* name) {
  if (GetOperation()->filemode == 'N' || response == 'Y') return true;
  return Ask("File %s already exist\nit will be rewritten (Y/N)", "Файл %s уже существует\nон будет переписан (Y/N)"_w1251,
             name, nullptr, true) == platform::kIdYes;
}

short CQRX::SetDictionaryProperties(const char* dic, const char* info, const char* id, short access,
                                    const char* newPassword) {
  error_code = 0;
  tagDIC_FILE_HEADER header{};
  if (dic == nullptr || DicHeaderOpen(dic, &header, nullptr) != 0) return error_code = zq::kQrxErrorFile;
  if (access != 0) access_mode = static_cast<char>(access);
  if (info != nullptr) set_file_info(info);
  if (id != nullptr) set_dic_s_n(id);
  if (newPassword != nullptr) SetDicPassword(newPassword);
  char plain[9] = {};
  DicPwGet(password, plain);
  if (DicHeaderSetProperties(dic, file_info, dic_s_n, access_mode, plain) != 0) error_code = zq::kQrxErrorFile;
  DicHeaderOpen(dic, &file_header, nullptr);
  return error_code;
}

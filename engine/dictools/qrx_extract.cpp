// Deleting entries, extracting them to text, and copying text dictionaries
// through the entry conversion.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/cp_literal.h"
#include "dictionary/dic.h"
#include "dictionary/dic_entry.h"
#include "dictionary/dic_entry_convert.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_file_name.h"
#include "engine/dictools/qrx.h"
#include "platform/atomic_file.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace {

// In Windows-1251 the small Russian letters run from 0xE0 to 0xFF, except ё at 0xB8, so this pair
// spans the alphabet as a byte range.
constexpr unsigned char kRuA = zq::cp1251(U'а');
constexpr unsigned char kRuYa = zq::cp1251(U'я');

bool IsRuLetter(unsigned char c) { return isruansialpha(c) != 0; }
bool IsLatinLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether a text file line could be written whole.
bool PutLine(SCFile& file, const char* text, std::size_t n, const char* end) {
  // The line end is written only after the text went out in full; a short count from either write
  // makes the result false.
  const std::size_t e = std::strlen(end);
  return file.Write(text, static_cast<unsigned>(n)) == n && file.Write(end, static_cast<unsigned>(e)) == e;
}

}  // namespace

// ---- Delete ----

bool CQRX::UseMergeOrderOf(const char* dic) {
  // The answer is read into locals first, so a null name or an unrecognised dictionary leaves
  // language_ and kind_ as they were.
  char language[sizeof language_] = {};
  char kind[sizeof kind_] = {};
  if (dic == nullptr || DicDefineLangType(dic, language, kind) == 0) return false;
  zq::CopyTextField(language_, language);
  zq::CopyTextField(kind_, kind);
  return true;
}

// Deletes by merging: the listed keys and the old dictionary are walked side by side, and each old
// entry that no key matches goes to a new dictionary, which is then installed in place of the old
// one. The list must therefore be in CompareEntries order. The last three parameters are ignored;
// language and kind come from the dictionary itself.
short CQRX::DeleteWords(char* list, char* dic, char* /*language*/, char* /*from*/, char* /*to*/) {
  tag_OperationMessage* op = GetOperation();
  error_code = 0;
  more = 1;
  if (dic == nullptr || dic[0] == '\0') return error_code = zq::kQrxErrorFile;
  char derivedKind[2] = {};
  if (DicDefineLangType(dic, language_, derivedKind) == 0) language_[0] = '\0';
  zq::CopyTextField(kind_, derivedKind);
  Input kind;
  if (OpenInput(list, &kind) != 0) {
    CloseInput();
    return error_code;
  }
  if (SCFile().IsFileExist(dic) == 0) {
    // The extra 40 bytes hold the fixed words of either message and the NUL, so a long path is not
    // cut.
    std::string text(std::strlen(dic) + 40, '\0');
    std::snprintf(text.data(), text.size(), Text("Missing File %s", "Нет файла %s"_w1251), dic);
    ShowMessage(text.c_str(), platform::kMbOk, -1);
    CloseInput();
    return error_code = zq::kQrxErrorFile;
  }
  if (OpenOldDictionary(dic) != 0) {
    // The code is saved before CloseInput, so the result does not depend on what closing does to
    // error_code.
    const short r = error_code;
    CloseInput();
    return r;
  }
  SetWordLanguage(language_);
  zq::CopyTextField(dictype, kind_);
  if (OpenOutput(dic) != 0) {
    CloseInput();
    return error_code = zq::kQrxErrorFile;
  }
  // A failure here does not return at once: the nonzero error_code keeps the loops and the
  // finishing steps from running, and the common end discards the output.
  if (StartDictionary(language_, kind_, 1) != 0) error_code = zq::kQrxErrorFile;
  delete entry;
  entry = new CDicEntry(language_, kind_[0]);
  // cur_old is the merge position in the old dictionary and has to stand on the first entry before
  // the first key is handled.
  cur_old = DicFind(old_dic, nullptr, 1, 2);

  // The last key is kept as a copy, so the order check does not depend on how long the reader
  // keeps its text.
  std::string previous;
  bool havePrevious = false;
  auto remove = [&](const char* listed) {
    // The list is walked once beside the dictionary: a key listed out of
    // order would silently stay, so such a list is refused.
    if (havePrevious && CompareEntries(listed, previous.c_str()) < 0) {
      // With the keys b, a the second compares below the first and ends the run. A repeated key
      // passes, because only a negative result counts as out of order.
      error_code = zq::kQrxErrorOrder;
      return;
    }
    previous.assign(listed);
    havePrevious = true;
    // This has to move cur_old past the entries before the listed key, so that the equality test
    // below is enough to tell whether the key exists. A key without an entry removes nothing.
    WriteOldEntries(listed);
    if (cur_old != nullptr && error_code == 0 && CompareEntries(listed, cur_old) == 0) {
      // Stepping on without writing the entry is the deletion itself. One listed key drops at most
      // one old entry, and out_line counts the dropped ones.
      NextOld();
      ++op->out_line;
    }
  };
  if (kind == Input::Dictionary) {
    for (cur_in = DicFind(in_dic, nullptr, 1, 2); cur_in != nullptr && error_code == 0;
         cur_in = DicFindNext(in_dic, 2)) {
      ++op->in_line;
      remove(cur_in);
    }
  } else {
    bool counted = false;
    for (const char* text = NextEntry(kind, 'D', kind == Input::File, &counted); text != nullptr && error_code == 0;
         text = NextEntry(kind, 'D', kind == Input::File, &counted))
      remove(text);
  }
  // A null key means there is no further limit: what remains of the old dictionary after the last
  // key is copied too.
  if (error_code == 0) WriteOldEntries(nullptr);
  if (error_code == 0) error_code = FinishDictionary();
  CloseInput();
  // Each closing step needs error_code still at 0, so a list refused for its order never gets as
  // far as replacing the dictionary.
  if (error_code == 0) error_code = InstallNewDictionary(dic);
  if (error_code == zq::kQrxErrorOrder) {
    std::string text(std::strlen(dic) + 200, '\0');
    std::snprintf(text.data(), text.size(),
                  Text("Entries out of order: %s is left unchanged. Sort the input.",
                       "Статьи не упорядочены: словарь %s не изменён. Отсортируйте входной файл."_w1251),
                  dic);
    ShowMessage(text.c_str(), platform::kMbOk, -1);
  }
  if (error_code == zq::kQrxErrorFile || error_code == zq::kQrxErrorOrder || error_code == zq::kQrxErrorCoding)
    DiscardOutput();
  return error_code;
}

// ---- Extract ----

short CQRX::ExtractWords(char* dic, char* out, char* /*language*/, char* from, char* to) {
  // Walks the dictionary from its first entry and writes those within the range and the filter as
  // text lines, either to one file or to one file per first character. Language, kind, format,
  // flags and depth are taken over from the opened dictionary; the language parameter is ignored.
  tag_OperationMessage* op = GetOperation();
  error_code = 0;
  // Only the first byte of each bound is used here; the whole words matter later, when dpz_mode is
  // on.
  unsigned char first = from != nullptr && from[0] != '\0' ? static_cast<unsigned char>(from[0]) : 'a';
  unsigned char last = to != nullptr && to[0] != '\0' ? static_cast<unsigned char>(to[0]) : 'z';
  in_dic = DicOpen(dic, 0);
  if (in_dic == nullptr) {
    error_code = zq::kQrxErrorFile;
    ShowOpenError(error_code, dic != nullptr ? dic : "");
    return error_code;
  }
  zq::CopyTextField(language_, in_dic->m_language);
  zq::CopyTextField(kind_, in_dic->m_kind);
  // A start letter of the wrong alphabet resets both ends, even if an end was given. For a Russian
  // dictionary the defaults a to z thus become а to я.
  if (language_[0] == 'R' && !IsRuLetter(first)) {
    first = kRuA;
    last = kRuYa;
  } else if ((language_[0] == 'E' || language_[0] == 'F' || language_[0] == 'D') && !IsLatinLetter(first)) {
    first = 'a';
    last = 'z';
  }
  // A wildcard in the output name asks for one file per first character: x*.txt gives xa.txt,
  // xb.txt and so on.
  const bool perLetter = out != nullptr && std::strpbrk(out, "*?") != nullptr;
  SCFile text;
  // A single text file is written beside the one it replaces, which stays
  // whole until the new one is complete.
  platform::AtomicFile whole;
  auto openFresh = [&](const char* name) -> bool {
    if (SCFile().IsFileExist(name) != 0) {
      if (!MayOverwrite(name)) return false;
      // Only the per-letter files are written under their final names, so only there is the old
      // file removed beforehand; a single file is replaced by Commit.
      if (perLetter) std::remove(name);
    }
    // Cleared so that an error left by an earlier call is not reported as the reason; if the open
    // sets none, ENOENT is shown.
    errno = 0;
    if (!perLetter && !whole.Begin(name)) {
      error_code = zq::kQrxErrorFile;
      ShowOpenError(whole.error(), name);
      return false;
    }
    if (!text.Open(perLetter ? name : whole.temporary().c_str(), SCFile::modeWrite | SCFile::modeCreate)) {
      error_code = zq::kQrxErrorFile;
      ShowOpenError(errno != 0 ? errno : ENOENT, name);
      return false;
    }
    return true;
  };
  if (!perLetter && (out == nullptr || !openFresh(out))) {
    if (out == nullptr) error_code = zq::kQrxErrorFile;
    DicClose(in_dic);
    in_dic = nullptr;
    return error_code;
  }
  SetWordLanguage(language_);
  zq::CopyTextField(dictype, kind_);
  format = in_dic->m_format;
  header_flags = in_dic->m_flags;
  index_depth = static_cast<unsigned short>(in_dic->m_depth);
  // This has to come before ansi is set below, since that reads the input coding.
  if (convert == 0 && format < 532) {
    SetInCoding(0, 0);
    convert = 'O';
  }
  delete entry;
  entry = new CDicEntry(language_, kind_[0]);
  // Bounds and entries are both reduced to their base letter, so an entry starting with an
  // accented letter falls in the range of the plain one.
  first = zq_codr_base_member(first, language_);
  last = zq_codr_base_member(last, language_);
  const bool ansi = op->InCoding == 1;
  // With a word range the end is the whole word in to, compared by CompareEntries; otherwise only
  // first letters are compared, and only when the input coding is 1.
  const bool rangeWord = dpz_mode != 0 && to != nullptr && to[0] != '\0';
  auto baseOf = [&](const char* e) { return zq_codr_base_member(static_cast<unsigned char>(e[0]), language_); };

  const char* e = DicFind(in_dic, nullptr, 1, 2);
  if (op->OperationCode == 'E' || op->OperationCode == 'e') {
    // Skipping is needed only if the range starts later than the alphabet does. It stops at the
    // first entry whose base letter equals the start, or at the end of the dictionary.
    if (first != 'a' && first != kRuA && ansi)
      while (e != nullptr && baseOf(e) != first) e = DicFindNext(in_dic, 1);
    if (from != nullptr && from[0] != '\0' && dpz_mode != 0)
      while (e != nullptr && CompareEntries(e, from) < 0) e = DicFindNext(in_dic, 1);
    // The skipping read decoded without the extra block; the entry is
    // wanted whole.
    if (e != nullptr) e = DicGetFound(in_dic, nullptr, 0, 2);
  }

  // A chain starting with an apostrophe is text to look for anywhere in the entry. Any other chain
  // is a set of characters, one of which must follow the last star: with chain nv, an entry ending
  // in *n matches.
  const char* chain = op->syn_chain;
  const bool filter = chain[0] != '\0';
  const bool byText = chain[0] == '\'';
  std::string name = perLetter ? std::string(out) : std::string();
  const std::size_t wild = perLetter ? name.find_first_of("*?") : std::string::npos;
  std::set<char> started;
  char current = '\0';
  bool haveCurrent = false;
  // True ends the walk instead of skipping one entry, which relies on the entries being in order.
  // The end bound itself is still included.
  auto pastEnd = [&](const char* entryText) {
    if (rangeWord) return CompareEntries(entryText, to) > 0;
    return ansi && baseOf(entryText) > last;
  };
  std::string line;
  // The lines are collected and written in blocks.
  std::string block;
  auto flush = [&] {
    if (!block.empty() && text.Write(block.data(), static_cast<unsigned>(block.size())) != block.size())
      error_code = zq::kQrxErrorFile;
    block.clear();
    return error_code == 0;
  };
  for (; e != nullptr && error_code == 0; e = DicFindNext(in_dic, 2)) {
    if (perLetter) {
      if (!haveCurrent || e[0] != current) {
        if (pastEnd(e)) break;
        // The collected lines belong to the file still open, so they must be written before it is
        // closed and the next one opened.
        if (!flush()) break;
        text.Close();
        current = e[0];
        haveCurrent = true;
        // Only letters and digits go into a file name: an entry's first
        // character could be a separator or a dot.
        const unsigned char c = static_cast<unsigned char>(current);
        const bool safe = (c >= '0' && c <= '9') || IsLatinLetter(c) || (c >= 0x80 && (isruansialpha(c) || isansialpha(c)));
        const char part = safe ? current : '_';
        name[wild] = part;
        // Entries starting with a dot and with a comma both go to the name with an underscore.
        // Opening that name afresh the second time would lose the lines of the first.
        if (started.count(part) != 0) {
          // Another first character mapped to the same name: go on with it.
          if (!text.Open(name.c_str(), SCFile::modeWrite)) {
            error_code = zq::kQrxErrorFile;
            ShowOpenError(errno != 0 ? errno : ENOENT, name.c_str());
            break;
          }
          // The file is reopened without modeCreate, and writing must go on behind the lines
          // already there.
          text.SeekToEnd();
        } else {
          // A refusal to overwrite ends the whole extraction, not just this letter.
          if (!openFresh(name.c_str())) break;
          started.insert(part);
        }
      }
    } else if (pastEnd(e)) {
      break;
    }
    const char* lastStar = std::strrchr(e, '*');
    if (filter) {
      // The test for a character after the star is needed because strchr also finds the
      // terminating NUL, which would make an entry ending in a star match every set.
      bool match;
      if (byText)
        match = std::strstr(e, chain + 1) != nullptr;
      else
        match = lastStar != nullptr && lastStar[1] != '\0' && std::strchr(chain, lastStar[1]) != nullptr;
      // With syn_yes at 0 the filter is reversed and the matching entries are left out. Skipped
      // entries are not counted in in_line.
      if (match != (op->syn_yes != 0)) continue;
    }
    // With word_only the line stops before the last star: abc*n gives n = 3 and the text abc.
    std::size_t n = word_only != 0 && lastStar != nullptr ? static_cast<std::size_t>(lastStar - e) : std::strlen(e);
    line.assign(e, n);
    // The conversion works in place and must keep the length, since the size set by assign is what
    // goes into the block.
    if (op->OutCoding == 0) DicEntryAnsiToOem(line.data(), line.data(), language_);
    block += line;
    block += "\r\n";
    if (block.size() >= (1u << 16) && !flush()) break;
    ++op->in_line;
  }
  if (error_code == 0) flush();
  if (error_code == 0 && in_dic != nullptr && zq_dict_dic_errno() != 0 && zq_dict_dic_errno() != 204) {
    // The walk ended on a read error, not at the end of the entries.
    error_code = zq::kQrxErrorFile;
  }
  text.Close();
  // The file is closed before Commit puts it under its final name. After an error there is no
  // Commit, and the earlier file stays.
  if (!perLetter && error_code == 0 && !whole.Commit()) {
    error_code = zq::kQrxErrorFile;
    ShowOpenError(whole.error(), out);
  }
  DicClose(in_dic);
  in_dic = nullptr;
  return error_code;
}

// ---- Text copy ----

short CQRX::ConvertTextFile(short /*code*/, char* in, char* out, char* language) {
  // Converts line by line, from the buffer when inmode is C or B and otherwise from a text file,
  // in which case inmode is set to F.
  tag_OperationMessage* op = GetOperation();
  error_code = 0;
  const bool buffer = op->inmode == 'C' || op->inmode == 'B';
  if (!buffer) {
    op->inmode = 'F';
    errno = 0;
    if (in == nullptr || !OpenTextFile(in)) {
      error_code = zq::kQrxErrorFile;
      ShowOpenError(errno != 0 ? errno : ENOENT, in != nullptr ? in : "");
      return error_code;
    }
  }
  if (out == nullptr || out[0] == '\0') {
    inFile_.Close();
    return error_code = zq::kQrxErrorFile;
  }
  if (SCFile().IsFileExist(out) != 0 && !MayOverwrite(out)) {
    inFile_.Close();
    return error_code;
  }
  // Written beside the file it replaces, which stays whole until the copy is.
  platform::AtomicFile whole;
  SCFile target;
  errno = 0;
  if (!whole.Begin(out) || !target.Open(whole.temporary().c_str(), SCFile::modeWrite | SCFile::modeCreate)) {
    error_code = zq::kQrxErrorFile;
    // Begin and Open share this branch: the error of the atomic file comes first, then errno from
    // opening the target, then ENOENT if neither is set.
    ShowOpenError(whole.error() != 0 ? whole.error() : errno != 0 ? errno : ENOENT, out);
    inFile_.Close();
    return error_code;
  }
  if (language != nullptr) {
    SetWordLanguage(language);
    zq::CopyTextField(language_, language);
  }
  std::string converted;
  for (char* raw = NextRawLine(buffer ? Input::Buffer : Input::File); raw != nullptr;
       raw = NextRawLine(buffer ? Input::Buffer : Input::File)) {
    const std::size_t n = std::strlen(raw);
    // One byte more than the line for the NUL that ConvertEntryCoding writes; the converted text
    // must not be longer than the source.
    converted.resize(n + 1);
    ConvertEntryCoding(convert, raw, converted.data(), language_);
    // The length is measured again because converted also holds the NUL, which must not reach the
    // file.
    if (!PutLine(target, converted.data(), std::strlen(converted.data()), "\n")) {
      error_code = zq::kQrxErrorFile;
      break;
    }
    ++op->in_line;
    ++op->out_line;
  }
  inFile_.Close();
  target.Close();
  if (error_code == 0 && !whole.Commit()) {
    error_code = zq::kQrxErrorFile;
    ShowOpenError(whole.error(), out);
  }
  return error_code;
}

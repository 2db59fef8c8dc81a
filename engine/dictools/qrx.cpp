// The dictionary maintenance engine: life cycle, the file and text starts,
// the operation driver and its messages.

#include "engine/dictools/qrx.h"

#include <dirent.h>
#include <fnmatch.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/misc_heap.h"
#include "common/misc_text.h"
#include "dictionary/dic.h"
#include "dictionary/dic_entry.h"
#include "dictionary/dic_password.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace {

// Stored as the action code by RunFile, for operation letters and numeric modes alike.
constexpr short kActionFile = 2;
constexpr short kYesNo = platform::kMbYesNo;
constexpr short kOk = platform::kMbOk;

// The default password of new dictionaries.
char g_defaultPassword[9] = "CAFEDECA";

// Separates the two meanings of RunFile's code: an ASCII letter names an operation, any other
// value is passed on as a mode.
bool IsLetterCode(short code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

// The buffers OpenEngines makes: new_entry_buf, old_entry_buf.
constexpr std::size_t kEntryBufferSize = zq::kQrxLineSize + 8;

}  // namespace

namespace zq {

// Clearing all 9 bytes first and copying at most 8 keeps the last byte NUL, so a text of 12
// characters leaves its first 8 and a shorter one leaves nothing of the previous password.
void SetDefaultDictionaryPassword(const char* text) {
  const char* p = text != nullptr && text[0] != '\0' ? text : kQrxDefaultPassword;
  std::memset(g_defaultPassword, 0, sizeof g_defaultPassword);
  std::memcpy(g_defaultPassword, p, ::strnlen(p, sizeof g_defaultPassword - 1));
}

}  // namespace zq

CQRX::CQRX(const char* name, const char* s1, const char* s2) : CEngine(name, s1, s2) {}

// The output file is closed before its temporary file is discarded. CloseEngines has to be called
// here, since the base destructor can no longer reach this class's override.
CQRX::~CQRX() {
  CloseInput();
  out_file.Close();
  DiscardOutput();
  CloseEngines();
}

// ---- Life cycle ----

short CQRX::SetDefaults() {
  // The base defaults go first so that the values below win where both set the same field; the
  // base's result is what the caller gets.
  short result = CEngine::SetDefaults();
  tag_OperationMessage* op = GetOperation();
  zq::CopyTextField(dictype, "C");
  zq::CopyTextField(dpz, "a");
  // These two bounds are passed as the from and to of deletion and extraction.
  zq::CopyTextField(dpz_to, "z");
  dpz_mode = 0;
  op->inmode = 'D';
  inpath2[0] = work_name[0] = '\0';
  response = response2 = 0;
  dic_bak = 0;
  op->syn_chain[0] = '\0';
  word_only = cat_syn = 0;
  check_entry = 1;
  convert = sort = out_only = 0;
  tempPath_.clear();
  optionLanguage_[0] = '\0';
  languageFollows_ = false;
  properties_flag = 0;
  std::memset(&file_header, 0, sizeof file_header);
  std::memset(file_info, 0, sizeof file_info);
  zq::CopyTextField(file_info, "User Dictionary");
  std::memset(dic_s_n, 0, sizeof dic_s_n);
  // Seven spaces in the cleared 9 bytes leave two NULs, so the field is a terminated string of
  // blanks.
  std::memset(dic_s_n, ' ', 7);
  SetDicPassword(g_defaultPassword);
  access_mode = 'W';
  zq::CopyTextField(entry_pattern, "*");
  alphabet = 26;
  index_depth = 3;
  format = 0;
  header_flags = 0;
  in_dic = old_dic = nullptr;
  more = 1;
  out_of_memory = 0;
  batch_size = 250;
  cur_in = cur_old = nullptr;
  return result;
}

// The base runs first, so the names chosen here stand. A language that does not begin with 'R', an
// empty one included, takes the second branch.
void CQRX::UpdateLanguageFiles() {
  CEngine::UpdateLanguageFiles();
  tag_OperationMessage* op = GetOperation();
  if (op->WordLanguage[0] == 'R') {
    op->SetNewWordsFile("unknenru.unw");
    op->SetNewGramWordsFile("unknruen.ung");
  } else {
    op->SetNewWordsFile("unknruen.unw");
    op->SetNewGramWordsFile("unknenru.ung");
  }
}

// Returns 1 only when both buffers exist. After a failure a buffer that was obtained stays in its
// member until CloseEngines frees it.
short CQRX::OpenEngines() {
  // No pair engines: the dictionary operation translates nothing.
  new_entry_buf = static_cast<char*>(zq_misc_calloc(1, static_cast<int>(kEntryBufferSize)));
  old_entry_buf = static_cast<char*>(zq_misc_calloc(1, static_cast<int>(kEntryBufferSize)));
  return new_entry_buf != nullptr && old_entry_buf != nullptr ? 1 : 0;
}

// The pointers are set to null after freeing, so the call from the destructor does not free the
// same memory again when the engines were closed before.
void CQRX::CloseEngines() {
  delete entry;
  entry = nullptr;
  zq_misc_free(new_entry_buf);
  zq_misc_free(old_entry_buf);
  new_entry_buf = old_entry_buf = nullptr;
  sorted_.clear();
  sorted_.shrink_to_fit();
}

// ---- Starts ----

short CQRX::RunFile(short code, char* in, char* out) {
  tag_OperationMessage* op = GetOperation();
  op->ActionCode = kActionFile;
  // A code that is not a letter leaves the record's OperationCode as it was, so the run continues
  // with the operation set earlier.
  if (!IsLetterCode(code)) return StartFile(code, in, out);
  op->OperationCode = code;
  // Clearing bit 0x20 makes a small ASCII letter a capital, 'c' (0x63) becoming 'C' (0x43).
  // Patterns are expanded just for operations that read the input name; for E and X that name is
  // the text file to be written.
  const char upper = static_cast<char>(code & ~0x20);
  const bool expands = upper == 'C' || upper == 'R' || upper == 'A' || upper == 'D';
  if (!expands || in == nullptr || std::strpbrk(in, "*?") == nullptr) return StartFile(0, in, out);

  // Each found name is composed in a path of its own; the caller's name is
  // never written.
  const std::string pattern(in);
  // The cut keeps the separator with the folder, so folder plus name is a usable path:
  // "in/new*.txt" gives "in/" and "new*.txt". Without a separator the folder is empty and "." is
  // read.
  const std::size_t slash = pattern.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
  const std::string filePart = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  if (filePart.empty()) return -1;
  if (folder.find_first_of("*?") != std::string::npos) return -1;  // only names are patterns
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* e = ::readdir(dir))
      if (e->d_name[0] != '.' && ::fnmatch(filePart.c_str(), e->d_name, FNM_PERIOD) == 0)
        names.emplace_back(e->d_name);
    ::closedir(dir);
  }
  // A folder that cannot be opened ends here too, with the same -1 as a pattern that matches
  // nothing.
  if (names.empty()) return -1;
  // readdir gives names in no fixed order; sorting makes the order of the runs repeatable, and
  // with it which file creates the dictionary.
  std::sort(names.begin(), names.end());
  for (std::size_t n = 0; n < names.size(); ++n) {
    std::string path = folder + names[n];
    // The path needs room for its NUL, so 259 characters is the longest that is run. A longer one
    // is passed over, since a cut path would name another file.
    if (path.size() >= zq::kQrxPathSize) continue;
    // Creating from several files: the first creates, the others add, so
    // every file's entries are in the result.
    if (upper == 'C') op->OperationCode = n == 0 ? 'C' : 'A';
    StartFile(0, path.data(), out);
  }
  // The loop may have left 'A' in the record, and the driver may have put 'C' there, so the
  // caller's code is restored. The results of the single runs are not passed on: 0 means only that
  // names were found.
  op->OperationCode = code;
  return 0;
}

short CQRX::StartFile(short mode, char* in, char* out) {
  tag_OperationMessage* op = GetOperation();
  // A file run reads its input file (or source dictionary), whatever a
  // buffer run before it left as the input mode.
  if (op->inmode == 'B') op->inmode = 'F';
  // Only for these two codes are the names kept in the operation record; the driver's switch has
  // no case for them. For the dictionary operations the names travel as arguments.
  if ((op->OperationCode == 0 || op->OperationCode == 'W') && mode == 0) {
    if (in != nullptr) zq::CopyTextField(op->inpath, in);
    if (out != nullptr) zq::CopyTextField(op->outpath, out);
  }
  return RunDictionaryOperation(mode, op->OperationCode, in, out);
}

short CQRX::StartText(short mode, char* text, char* result, char* in, char* out) {
  tag_OperationMessage* op = GetOperation();
  // Modes 0 and 6 begin a new text, and only 0 also takes the paths. Any other mode leaves bufPos_
  // where it stands, so reading goes on from there.
  if (mode == 0 || mode == 6) {
    if (mode == 0) {
      if (in != nullptr) zq::CopyTextField(op->inpath, in);
      if (out != nullptr) zq::CopyTextField(op->outpath, out);
    }
    if (text == nullptr || text[0] == '\0') return -1;
    if (result != nullptr) result[0] = '\0';
    // The caller's text is not copied, so it must stay valid for as long as the engine reads from
    // it.
    bufPos_ = text;
    bufEnd_ = false;
  }
  op->inmode = 'B';
  return RunDictionaryOperation(mode, op->OperationCode, in, out);
}

// ---- The driver ----

bool CQRX::Quiet() const { return GetOperation()->quiet_mode != 0; }

// The chosen text is used as a printf format, so both languages need the same conversions in the
// same order.
const char* CQRX::Text(const char* english, const char* russian) const {
  return GetOperation()->MenuLanguage == 0 ? english : russian;
}

// In quiet mode the answer is Yes without a question, unless `always` is set. Callers compare with
// kIdYes, so any other answer counts as a refusal.
short CQRX::Ask(const char* english, const char* russian, const char* arg1, const char* arg2, bool always) {
  if (Quiet() && !always) return platform::kIdYes;
  // The size covers both languages' texts and both arguments, so the message fits whichever
  // language is chosen.
  std::string text(std::strlen(english) + std::strlen(russian) + (arg1 ? std::strlen(arg1) : 0) +
                       (arg2 ? std::strlen(arg2) : 0) + 16,
                   '\0');
  // Missing arguments become empty strings because %s must not get a null pointer; an argument
  // beyond the format's conversions is ignored by snprintf.
  std::snprintf(text.data(), text.size(), Text(english, russian), arg1 ? arg1 : "", arg2 ? arg2 : "");
  return ShowMessage(text.c_str(), kYesNo, -1);
}

// The format must hold a single %ld. The text is cut at 159 characters.
void CQRX::Tell(const char* english, const char* russian, long value) {
  char text[160];
  std::snprintf(text, sizeof text, Text(english, russian), value);
  ShowMessage(text, kOk, -1);
}

void CQRX::ShowOpenError(int error, const char* name) {
  // Tells the report at the end of the run that the user already knows the reason, so that no
  // second message follows.
  reported_ = true;
  std::string text(std::strlen(name != nullptr ? name : "") + 80, '\0');
  std::snprintf(text.data(), text.size(), Text("Error %d opening file %s", "Ошибка %d при открытии файла %s"_w1251),
                error, name != nullptr ? name : "");
  ShowMessage(text.c_str(), kOk, -1);
}

short CQRX::RunDictionaryOperation(short mode, short code, char* in, char* out) {
  tag_OperationMessage* op = GetOperation();
  op->Stop = 0;
  // What the headings show: the dictionary first, then the text file.
  const char* dicName = out != nullptr ? out : "";
  const char* textName = in != nullptr ? in : "";
  // Only mode 0 starts the counts afresh; other modes add to those of the earlier call.
  if (mode == 0) {
    op->AppBusy = 1;
    op->in_line = 0;
    op->out_line = 0;
  }
  SetErrorCode(0);
  error_code = 0;
  reported_ = false;
  // The workers take a writable pointer, so they get a copy and the record's language is not
  // changed through it.
  char language[5];
  zq::CopyTextField(language, op->WordLanguage);

  short last = 0;
  // The driver itself returns 0 in every case, so the worker's result reaches the caller through
  // the error code set here. An operation the user declines never comes here and leaves that code
  // at 0.
  auto finish = [&](short result) {
    last = result;
    SetErrorCode(result);
    if (op->beep_yes != 0) std::fputc('\a', stderr);
  };
  // What the user is told of a run: its count when it succeeded; else that
  // the file it wrote (the dictionary, or the text extracted) is as it was,
  // never a count of words that went nowhere. The reasons already shown on
  // the way (an order or memory error, a file that cannot be opened) are
  // not said again.
  auto report = [&](const char* english, const char* russian, long count, const char* written) {
    const short result = last;
    if (result == 0) {
      if (!Quiet()) Tell(english, russian, count);
      return;
    }
    // Quiet mode is not consulted for a failure; it silences only the count of a successful run.
    if (result == zq::kQrxErrorOrder || result == zq::kQrxErrorMemory || result == zq::kQrxNo || reported_) return;
    std::string text(std::strlen(written) + 200, '\0');
    std::snprintf(text.data(), text.size(),
                  Text("%s was not written (error %d); it is as it was. Is the disk full?",
                       "Файл %s не записан (ошибка %d) и остался прежним. Нет места на диске?"_w1251),
                  written, result);
    ShowMessage(text.c_str(), kOk, -1);
  };
  const char upper = static_cast<char>(code >= 'a' && code <= 'z' ? code - 32 : code);
  switch (upper) {
    case 'A':
    case 'R':
    case 'C': {
      char c = upper;
      // An add or replace without an existing dictionary can only go on as a creation. This
      // question is asked in quiet mode too, so a mistyped name does not quietly make a new
      // dictionary.
      if (c != 'C' && properties_flag == 0 && !SCFile().IsFileExist(dicName)) {
        if (Ask("Dictionary %s does not exist.\nCreate The Dictionary?",
                "Словарь %s не существует.\nСоздать Словарь?"_w1251, dicName, nullptr, true) != platform::kIdYes)
          break;
        c = 'C';
        op->OperationCode = 'C';
      }
      // A run that only rewrites the header's properties asks nothing and reports nothing; its
      // outcome is in the error code.
      const bool properties = c == 'R' && properties_flag != 0;
      if (!properties) {
        short answer = platform::kIdYes;
        if (c == 'C')
          answer = Ask("Creating Dictionary %s from %s", "Создание словаря %s из %s"_w1251, dicName, textName);
        else if (c == 'A')
          answer = Ask("Adding to Dictionary %s from %s", "Добавление слов в словарь %s из %s"_w1251, dicName,
                       textName);
        else
          answer = Ask("Replacing Words in Dictionary %s from %s", "Пополнение словаря %s из %s"_w1251, dicName,
                       textName);
        if (answer != platform::kIdYes) break;
      }
      finish(AddWords(c, in, out, language, sort));
      if (!properties) report("Words processed: %ld", "Обработано слов: %ld"_w1251, op->in_line, dicName);
      break;
    }
    case 'D':
      if (Ask("Deleting Words in Dictionary %s from %s", "Удаление слов в словаре %s из %s"_w1251, dicName,
              textName) != platform::kIdYes)
        break;
      finish(DeleteWords(in, out, language, dpz, dpz_to));
      // A deletion is counted by out_line, unlike the other operations, which report in_line.
      report("Words deleted: %ld", "Удалено слов: %ld"_w1251, op->out_line, dicName);
      break;
    case 'E':
      if (Ask("Extracting Words from Dictionary %s to %s", "Извлечение слов из словаря %s в %s"_w1251, dicName,
              textName) != platform::kIdYes)
        break;
      // The names change places here: `out` is the dictionary that is read and `in` the text file
      // that is written, so the report names the text file.
      finish(ExtractWords(out, in, language, dpz, dpz_to));
      report("Words extracted: %ld", "Извлечено слов: %ld"_w1251, op->in_line, textName);
      break;
    case 'X':
      // The same work as E, without the question before it or the message after it.
      finish(ExtractWords(out, in, language, dpz, dpz_to));
      break;
    case 'T':
      if (Ask("Creating Dictionary %s from %s", "Создание словаря %s из %s"_w1251, dicName, textName) !=
          platform::kIdYes)
        break;
      // The letter is passed as the caller gave it, small or capital, not as the capital used by
      // the switch.
      finish(ConvertTextFile(code, in, out, language));
      report("Words processed: %ld", "Обработано слов: %ld"_w1251, op->in_line, dicName);
      break;
    default:
      break;
  }
  // Reached after a refusal or an unknown letter as well, so the one-run settings are cleared and
  // AppBusy is dropped however the run ended.
  EndDictionaryOperation();
  op->AppBusy = 0;
  return 0;
}

void CQRX::EndDictionaryOperation() {
  GetInFile().Close();
  SetInputNamed(0);
  SetOutputNamed(0);
  // The properties flag, the file mode and the stored answer hold for one run only; the next run
  // has to set them again. For a pattern in RunFile this happens after each file.
  properties_flag = 0;
  GetOperation()->filemode = 'A';
  response = response2 = 0;
}

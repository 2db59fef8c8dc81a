#pragma once

// CQRX, the dictionary maintenance engine: the engine of the dictionary
// operation (handle 1). It opens no language-pair engines; each run performs
// one dictionary operation chosen by the one-letter operation code of its
// operation record:
//
//   C  create a dictionary from a text dictionary, a text buffer or another
//      dictionary          A  add entries whose keys are new
//   R  replace: add, and replace entries whose keys exist (with the
//      properties flag: rewrite the header's properties only)
//   D  delete the listed keys       E, X  extract entries to text
//   T  copy a text dictionary through the entry conversion
//
// The operation record's output path names the dictionary, its input path
// the text file (or, for C, A and R, a source dictionary).
//
// Sources: qrx.cpp (life cycle, driver, messages), qrx_options.cpp (switches),
// qrx_settings.cpp (setting accessors), qrx_convert.cpp (entry conversions),
// qrx_write.cpp (create, add, replace), qrx_extract.cpp (delete, extract,
// text copy).
//
// Writing never touches the dictionary in place: the new file is written
// beside it, in the same folder, and renamed over it only when it is
// complete, so a failure at any point leaves the old dictionary as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/sc_file.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_writer.h"
#include "engine/core/engine.h"
#include "engine/core/engine_api.h"

class CDic;
class CDicEntry;

namespace zq {

// Results of the workers besides 0 and the dictionary library's numbers.
inline constexpr short kQrxNo = -1;              // the user answered No
inline constexpr short kQrxErrorFile = 195;      // a file cannot be opened, read or written
inline constexpr short kQrxErrorMemory = 196;    // no memory for the sorted input
inline constexpr short kQrxErrorAccess = 209;    // the dictionary's access letter refuses writing
// Entries came out of order where the input was to be sorted already: the
// dictionary written from them could not be searched, so none is written.
// Sort the input (switch S) or sort the text first.
inline constexpr short kQrxErrorOrder = 210;
// A line of the text in UTF-8 holds a character that the dictionary's code
// page lacks (or, named as UTF-8, is not UTF-8): none is written, and the
// word is named.
inline constexpr short kQrxErrorCoding = 211;
// The operation record's coding number of UTF-8 (-FI:utf8).
inline constexpr short kQrxUtf8Coding = 7;

// Bytes of an entry line and of the engine's entry buffers.
inline constexpr std::size_t kQrxLineSize = 2048;
// Bytes of the path fields.
inline constexpr std::size_t kQrxPathSize = 260;

// The default password of new dictionaries: a setting, here its default.
inline constexpr char kQrxDefaultPassword[] = "CAFEDECA";
// Sets the default password of dictionaries written from now on (at most 8
// characters; null or empty restores the built-in default). Engines take it
// at their SetDefaults.
ZQENGINE_API void SetDefaultDictionaryPassword(const char* password);

}  // namespace zq

class ZQENGINE_API CQRX : public CEngine {
 public:
  CQRX(const char* name, const char* s1, const char* s2);
  ~CQRX() override;

  // ---- Overrides, in the order of the engine's virtual operations. ----
  short RunFile(short code, char* in, char* out) override;
  short SetDefaults() override;
  void UpdateLanguageFiles() override;
  short OpenEngines() override;
  void CloseEngines() override;
  short StartFile(short mode, char* in, char* out) override;
  short StartText(short mode, char* text, char* result, char* in, char* out) override;
  short ParseOptions(const char* arg) override;

  // ---- The driver. ----
  short RunDictionaryOperation(short mode, short code, char* in, char* out);
  void EndDictionaryOperation();

  // ---- Workers. ----
  short AddWords(short code, char* in, char* dic, char* language, short sort);
  short DeleteWords(char* list, char* dic, char* language, char* from, char* to);
  short ExtractWords(char* dic, char* out, char* language, char* from, char* to);
  short ConvertTextFile(short code, char* in, char* out, char* language);
  short SetDictionaryProperties(const char* dic, const char* info, const char* id, short access,
                                const char* password);

  // ---- Entries. ----
  short CompareEntries(const char* a, const char* b) const;
  // Makes CompareEntries order entries as the dictionary file named keeps
  // them (its language and kind, from the name, as a deletion takes them),
  // so that a client can put a list in that order before it runs; false,
  // and nothing changed, when the name tells neither.
  bool UseMergeOrderOf(const char* dic);
  // Position of the cut after the headword, or null for a rejected line
  // (which goes to the rejected-lines file).
  char* CheckEntry(char* line, const char* language);
  // line holds kQrxLineSize bytes; the new length.
  short ApplyPattern(char* line, short length, const char* pattern);
  short LogRejectedLine(char* line, const char* language);
  // 1 written, 0 not; a write error or an entry out of order stops the
  // worker with error_code set.
  short WriteEntry(const char* entry, char* work);
  void WriteDictionaryHeader(tagDIC_FILE_HEADER* header, const char* language, const char* kind);
  short StartDictionary(const char* language, const char* kind, short merging);
  short FinishDictionary();
  void SetFormatDefaults(const char* kind);
  // Puts the written file in place of the dictionary; 0, or an error number.
  short InstallNewDictionary(const char* dic);
  // Virtual so that tests can make the move fail.
  virtual short MoveDictionaryFile(const char* from, const char* to);

  // ---- Entry conversions. ----
  char* ConvertInputLine(short letter, char* out, char* in, const char* language);
  char* ConvertEntryCoding(short letter, const char* in, char* out, const char* language);
  static void MapGermanOemLetters(char* text);

  // ---- Settings. ----
  char* get_dictype() { return dictype; }
  void set_dictype(const char* kind);
  char* get_inpath2() { return inpath2; }
  char* set_inpath2(const char* path);
  char* get_dpz() { return dpz; }
  char* set_dpz(const char* text);
  char* get_dpz_to() { return dpz_to; }
  char* set_dpz_to(const char* text);
  short get_dpz_mode() const { return dpz_mode; }
  void set_dpz_mode(short v) { dpz_mode = v; }
  short get_response() const { return response; }
  void set_response(short v) { response = response2 = v; }
  short get_dic_bak() const { return dic_bak; }
  void set_dic_bak(short v) { dic_bak = v; }
  short get_cat_syn() const { return cat_syn; }
  void set_cat_syn(short v) { cat_syn = v; }
  short get_check_entry() const { return check_entry; }
  void set_check_entry(short v) { check_entry = v; }
  short get_convert() const { return convert; }
  void set_convert(short v) { convert = v; }
  short get_sort() const { return sort; }
  void set_sort(short v) { sort = v; }
  short get_word_only() const { return word_only; }
  void set_word_only(short v) { word_only = v; }
  short get_out_only() const { return out_only; }
  void set_out_only(short v) { out_only = v; }
  short get_properties_flag() const { return properties_flag; }
  void set_properties_flag(short v) { properties_flag = v; }
  char get_access_mode() const { return access_mode; }
  void set_access_mode(char v) { access_mode = v; }
  // buf, when given, receives the 40 bytes of the description; the result
  // is the description field of the header.
  char* get_file_info(char* buf);
  void set_file_info(const char* text);
  char* get_dic_s_n(char* buf);
  void set_dic_s_n(const char* text);
  tagDIC_FILE_HEADER* get_file_header() { return &file_header; }
  short get_quiet_mode() const { return GetOperation()->quiet_mode; }
  void set_quiet_mode(short v) { GetOperation()->quiet_mode = v; }
  void SetDicPassword(const char* text);
  // buf holds 9 bytes: the password and a NUL.
  char* GetDicPassword(char* buf);
  using CEngine::GetDicPassword;  // the password of a dictionary file
  void SetWorkFileName(const char* path);
  unsigned short get_format() const { return format; }
  void set_format(unsigned short v) { format = v; }
  unsigned char get_header_flags() const { return header_flags; }
  void set_header_flags(unsigned char v) { header_flags = v; }
  char* get_entry_pattern() { return entry_pattern; }
  unsigned short get_index_depth() const { return index_depth; }
  std::uint32_t get_entry_count() const { return entry_count; }
  const char* get_temp_dic_path() const { return tempPath_.c_str(); }

 protected:
  // ---- Members, in the order of the record they were laid out from. ----
  char inpath2[zq::kQrxPathSize] = {};
  char work_name[zq::kQrxPathSize] = {};
  short response = 0;
  short response2 = 0;
  char dictype[3] = {};
  char dpz[80] = {};
  char dpz_to[80] = {};
  short dpz_mode = 0;
  short dic_bak = 0;
  short word_only = 0;
  short cat_syn = 0;
  short check_entry = 1;
  short convert = 0;
  short sort = 0;
  short out_only = 0;
  char* new_entry_buf = nullptr;
  short properties_flag = 0;
  char* old_entry_buf = nullptr;
  SCFile out_file;
  tagDIC_FILE_HEADER file_header{};
  char file_info[41] = {};
  char dic_s_n[9] = {};
  char password[9] = {};
  char access_mode = 'W';
  unsigned char header_flags = 0;
  unsigned short format = 0;
  char entry_pattern[80] = {};
  CDic* in_dic = nullptr;
  CDic* old_dic = nullptr;
  short more = 1;
  short out_of_memory = 0;
  short batch_size = 250;
  const char* cur_in = nullptr;
  const char* cur_old = nullptr;
  char* star = nullptr;
  short error_code = 0;
  unsigned short alphabet = 26;
  unsigned short index_depth = 3;
  std::uint32_t entry_count = 0;
  unsigned short in_format = 0;
  CDicEntry* entry = nullptr;
  CDicWriter writer;

 private:
  // The input of C, A, R and D: a text file, the engine's buffer, or a
  // source dictionary.
  enum class Input { File, Buffer, Dictionary };
  // Opens the input by its kind; 0 or an error number (shown).
  short OpenInput(char* in, Input* kind);
  void CloseInput();
  // The next prepared entry into line_ (text file and buffer: converted,
  // checked, completed by the pattern); null at the end.
  const char* NextEntry(Input kind, short code, bool pattern, bool* counted);
  // A line of the text in UTF-8 (the input coding says so, or the text read
  // as 8-bit is valid UTF-8 with letters beyond ASCII) in the dictionary's
  // code pages, in place: its headword in the source language's (1252 for
  // German and French, else 1251), the rest in the target language's.
  // False, with the user told which word, when the line cannot be.
  bool LineFromUtf8(std::string& line);
  // The next raw line of the text file or the buffer, without its LF and a
  // CR before it; null at the end (or when the file cannot be read further:
  // error_code is then 195).
  char* NextRawLine(Input kind);
  // Opens the text file and prepares its block reader.
  bool OpenTextFile(const char* name);
  // Opens the dictionary to merge with (A, R, D): header, access test,
  // settings from the header, old_dic. 0 or an error number (shown).
  short OpenOldDictionary(const char* dic);
  // Opens out_file on a new temporary file beside the dictionary.
  short OpenOutput(const char* dic);
  // Discards the temporary file of a failed run.
  void DiscardOutput();
  // Merges one new entry with the old entries (A, R): R replaces an old
  // entry of the same key, A keeps it and drops the new one (false).
  bool MergeNewEntry(const char* newEntry, short code);
  // Writes the old entries before `upTo` (null: all that are left).
  void WriteOldEntries(const char* upTo);
  void NextOld();
  // Sorts the collected input (switch S) and writes or merges it.
  void WriteSorted(short code);
  void CloseRejectFile();
  // Whether a file may be (over)written: asks unless file mode N or answer Y.
  bool MayOverwrite(const char* name);
  short Ask(const char* english, const char* russian, const char* arg1, const char* arg2, bool always = false);
  void Tell(const char* english, const char* russian, long value);
  void ShowOpenError(int error, const char* name);
  bool Quiet() const;
  const char* Text(const char* english, const char* russian) const;
  bool IsLatinLanguage(const char* language) const;
  // The language and kind of the dictionary being written.
  char language_[5] = {};
  char kind_[2] = {};
  // The dictionary language given with -L ("-L ENRU", "-L:ENRU", or "-L"
  // and the code as the next argument), for a new dictionary whose name
  // gives none; empty when not given.
  char optionLanguage_[5] = {};
  // Records a language code given with -L; a direction also becomes the
  // operation's language.
  void TakeLanguageOption(const char* text);
  // Ends the build's hold on its temporary file.
  void ReleaseTempLock();
  // A new dictionary whose name gives no language takes the one given
  // with -L, when it suits the dictionary's kind.
  void TakeOptionLanguage();
  // Says that the dictionary's name gives no kind or no language, and how
  // to name it or give the language with -L.
  void ShowNamingError(const char* dic);
  // A bare "-L" came last: a language code as the next word is its value.
  bool languageFollows_ = false;
  // The input being read.
  SCFile inFile_;
  // The text file read in blocks: the block, its bytes in hand and the next
  // one to take, and the line being put together.
  std::vector<char> inBlock_;
  std::size_t inHave_ = 0;
  std::size_t inAt_ = 0;
  bool inDone_ = false;
  std::string rawLine_;
  char* bufPos_ = nullptr;  // the engine's buffer while B runs
  bool bufEnd_ = true;
  // Room for the conversions that lengthen a line (letter T).
  char line_[2 * zq::kQrxLineSize] = {};
  // The last entry written, for the order test.
  std::string lastWritten_;
  bool haveLast_ = false;
  std::string tempPath_;
  int tempLock_ = -1;  // the temporary file's descriptor holding its lock (engine/dictools/build_temp.h)
  // Sorted input: the entries and their texts.
  std::vector<std::string> sorted_;
  // The rejected-lines file of the running operation.
  SCFile rejectFile_;
  bool rejectOpen_ = false;
  bool rejectStarted_ = false;
  // Scratch for the entry text read from a source dictionary.
  char sourceLine_[2 * zq::kQrxLineSize] = {};
  // Set once a run has shown why a file could not be opened, so that its
  // end does not say it again.
  // The line being converted from UTF-8.
  std::string utf8Line_;
  bool reported_ = false;
};

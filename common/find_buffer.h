#pragma once

// CFindBuffer, a small word list held as one text: the whole list file in
// one buffer, searched with one substring search. A list is a file of
// lines separated by CR LF; a line is a word, or a word, '=' and its
// replacement. In memory the list text always begins with CR LF, so that
// every line, the first one too, is found as LF + word.
//
// Results use the library's file error numbers (see FindBufferError).

#include <cstddef>

#include "common/sc_object.h"
#include "common/zqcommon_api.h"

// Results of loading and saving a word list.
enum FindBufferError : short {
  kFindBufferOk = 0,          // done
  kFindBufferNoFile = 195,    // the file cannot be opened, or cannot be written whole
  kFindBufferNoBuffer = 196,  // no buffer, no name, or nothing to save
  kFindBufferBadFile = 202,   // the file is too large for a list, or cannot be read whole
};

// Sizes of the list buffer.
inline constexpr unsigned short kFindBufferSize = 16100;  // bytes allocated by default
inline constexpr int kFindListLimit = 16000;   // a list file, and the list text, stay below this
inline constexpr int kFindWordLimit = 251;     // a searched word is shorter than this
inline constexpr int kFindAddWordLimit = 255;  // a word added alone is shorter than this
inline constexpr int kFindConcatLimit = 512;   // a text concatenated is shorter than this

// A word list in one buffer.
class ZQCOMMON_API CFindBuffer : public SCObject {
 public:
  // No buffer yet; tag is the owner's and is only kept.
  explicit CFindBuffer(short tag = 0);
  ~CFindBuffer() override;
  CFindBuffer(const CFindBuffer&) = delete;
  CFindBuffer& operator=(const CFindBuffer&) = delete;

  // Frees the buffer; modified, corrected and size become 0. Returns 0.
  short Free();
  // Allocates size bytes (0: kFindBufferSize) when there is no buffer yet
  // and makes the list empty (CR LF). 1 on success or when a buffer exists,
  // 0 when memory is exhausted. A size below 8 is taken as 8.
  short Allocate(unsigned short size = 0);
  // The buffer, allocated first when needed; null when memory is exhausted.
  char* GetBuffer();
  // Empties the list (CR LF); the list start, or null when no buffer.
  char* Clear();

  // Replaces the list by a list file: its text after a CR LF, with its
  // trailing white space replaced by one CR LF. 0, or 195 (cannot open),
  // 196 (no name or no buffer), 202 (too large or not read whole). On an
  // error the list loaded before stays as it was.
  short Load(const char* name);
  // Writes the list text from its first character that is not white space,
  // creating or truncating the file. 0, or 195 (cannot open or write), 196
  // (no name or nothing but white space), 1 (no buffer). The modified flag
  // is cleared when the list was written.
  short Save(const char* name);
  // Replaces the list by text (with CR LF put in front unless it begins so)
  // when text is shorter than kFindListLimit and fits the buffer: 1, and the
  // list is modified. Otherwise 0 and nothing changes.
  short SetBuffer(const char* text);

  // The start of the first line that matches word: mode 0 a whole line, 1 the
  // word of a word=replacement line, other modes a line that begins with
  // word. Null when there is none.
  char* Find(const char* word, short mode);
  // 1 when a line equals word, else 0.
  short Find(const char* word);

  // Appends word (as it is) and CR LF. 1 when added or already a line; 0 for
  // a null, empty, too long or all-blank word or when the list would reach
  // kFindListLimit; -1 when no buffer can be had.
  short Add(const char* word);
  // Appends word=to and CR LF. 1 when added or when a line equal to word
  // exists; 0 for a null or empty word or when the whole line would take
  // the list to kFindListLimit or past the buffer; -1 when no buffer.
  short Add(const char* word, const char* to);
  // Appends text as it is (no line end added). 1 when done; 0 for a null,
  // empty or kFindConcatLimit-long text or when the list would reach
  // kFindListLimit; -1 when no buffer.
  short Concat(const char* text);

  // Looks up the line word=...: copies the replacement into to, counts one
  // correction and returns where the replacement stands in the list. Null
  // (to empty) when there is no such line. The sized form cuts the copy to
  // toSize - 1 characters.
  char* Replace(const char* word, char* to);
  char* Replace(const char* word, char* to, std::size_t toSize);

  // The word of a line (after one leading LF, up to '=' or the line end)
  // into out; out, or null when the line is the empty end of the text.
  char* GetWordFor(const char* line, char* out);
  char* GetWordFor(const char* line, char* out, std::size_t outSize);
  // The replacement of a line (after its first '=', up to the line end)
  // into out; out, or null (out empty) when the line has no '='.
  char* GetWordTo(const char* line, char* out);
  char* GetWordTo(const char* line, char* out, std::size_t outSize);

  // Walks the entries: the word of the first entry or the next one into
  // out; null past the last (or for an empty list).
  char* First(char* out);
  char* First(char* out, std::size_t outSize);
  char* Next(char* out);
  char* Next(char* out, std::size_t outSize);

  short GetModified() const { return m_modified; }
  void SetModified(short modified) { m_modified = modified; }
  short GetCorrected() const { return m_corrected; }
  void SetCorrected(short corrected) { m_corrected = corrected; }
  short GetTag() const { return m_tag; }
  // The bytes allocated (0 before the first allocation).
  unsigned short GetSize() const { return m_size; }

 private:
  // Whether extra more characters keep the list under kFindListLimit and,
  // with its NUL, within the buffer.
  bool Fits(std::size_t extra) const;
  // Appends text; the caller has checked that it fits.
  void Append(const char* text, std::size_t n);
  // The step of First (fromStart) and Next.
  char* Walk(bool fromStart, char* out, std::size_t outSize, bool sized);

  short m_tag;              // the owner's value
  short m_modified = 0;     // 1 after SetBuffer; 0 after Load, Save and Free
  short m_corrected = 0;    // successful Replace look-ups
  unsigned short m_size = 0;  // bytes allocated
  char* m_position = nullptr;  // walking position of First and Next (the LF before the line)
  char* m_list = nullptr;      // start of the list text (the buffer)
  char* m_buffer = nullptr;    // the heap block
};

// The file work of CFindBuffer::Load: reads a whole file (shorter than
// kFindListLimit) into dst and writes two NULs after it; dst holds
// kFindListLimit + 1 bytes. The sized form also refuses a file that does not
// fit dstSize with its NULs (202). Codes as for Load.
ZQCOMMON_API short _LoadBuffer(const char* name, char* dst);
ZQCOMMON_API short _LoadBuffer(const char* name, char* dst, std::size_t dstSize);
// The file work of CFindBuffer::Save: writes text (without its NUL and its
// leading white space) in one write, creating or truncating the file; a
// text that would make a file of kFindListLimit bytes or more goes without
// its trailing white space, which loading drops anyway. Codes as for Save.
ZQCOMMON_API short _SaveBuffer(const char* name, const char* text);

// Searches a list text for a line as CFindBuffer::Find(word, mode) does.
// Null for a null buffer, a null or empty word, or a word of kFindWordLimit
// bytes or more.
ZQCOMMON_API char* FindWordInBuffer(const char* buffer, const char* word, short mode);

// Rewrites src through a list of word=replacement lines: at each position
// the first entry whose word src continues with is replaced by its
// replacement; elsewhere one character is copied. Lines without '=' replace
// nothing. Returns dst, which the caller makes large enough; the sized form
// never writes past dstSize: a replacement or character that does not fit
// is not begun, dst holds what fitted and the result is null.
ZQCOMMON_API char* ChangeWord(CFindBuffer* list, const char* src, char* dst);
ZQCOMMON_API char* ChangeWord(CFindBuffer* list, const char* src, char* dst, std::size_t dstSize);

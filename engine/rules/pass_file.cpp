/*
 * Moves rule passes between three forms: lines of text, CPassCase objects held by a CPass, and a
 * little-endian byte image. LoadPassFile picks the source: text goes through ParsePassText and
 * ParsePassLine, and WritePassFile then saves the result; when the text cannot be opened,
 * ReadPassData rebuilds the cases from the saved image. The line parser cuts fields from the right
 * end, while the binary reader must take fields in exactly the order the writer puts them. No
 * reader empties the pass first, so repeated calls add up their cases.
 */
#include "engine/rules/pass_file.h"

#include <cstdint>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#include "common/little_endian.h"
#include "common/sc_file.h"
#include "common/str_lex.h"

CPassCase::CPassCase(SCString in, SCString out, short caseNumber, short nextStep, short nextAction)
    : m_in(in), m_out(out), m_case(caseNumber), m_nextStep(nextStep), m_nextAction(nextAction) {}

CPassCase::~CPassCase() {
  m_in.Empty();
  m_out.Empty();
}

CPass::CPass() = default;
CPass::~CPass() { RemoveAll(); }

void CPass::RemoveAll() {
  for (int i = 0; i < m_cases.GetSize(); ++i) delete m_cases.GetAt(i);
  m_cases.RemoveAll();
}

// An index out of range gives null. The cast holds because Add is the one way into m_cases and
// takes only CPassCase.
CPassCase* CPass::GetAt(int i) const {
  return i >= 0 && i < m_cases.GetSize() ? static_cast<CPassCase*>(m_cases.GetAt(i)) : nullptr;
}
int CPass::GetSize() const { return m_cases.GetSize(); }
void CPass::Add(CPassCase* c) {
  // Null is dropped here, so loops below GetSize can use GetAt's result unchecked, as
  // WritePassFile does.
  if (c != nullptr) m_cases.Add(c);
}

CParse::CParse() = default;
CParse::~CParse() { RemoveAll(); }
void CParse::RemoveAll() {
  for (int i = 0; i < GetSize(); ++i) delete GetAt(i);
  // The qualified name is needed: a plain RemoveAll() would call this method again without end.
  SCObArray::RemoveAll();
}

namespace {

constexpr char kCrLf[] = "\r\n";
// The reader and the writer share these widths; changing one makes existing binary files
// unreadable.
constexpr std::size_t kCountBytes = 4;
constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kNumberBytes = 2;
// The least a case takes in the binary form: two lengths, three numbers.
constexpr std::size_t kMinCaseBytes = 2 * kLengthBytes + 3 * kNumberBytes;

// The index of a word is its PassNextAction value, so the order must follow the enum.
const char* const kNextActions[] = {"NULL", "END", "STOP", "QUIT"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts a trailing keyword off rest (after a blank or tab); its action, or -1.
short CutNextAction(SCString& rest) {
  int length = rest.GetLength();
  for (short k = 0; k < 4; ++k) {
    int n = static_cast<int>(std::strlen(kNextActions[k]));
    // A keyword that is the whole text does not count: in "p = QUIT" the word stays as the
    // out-string.
    if (length <= n || std::strcmp(static_cast<const char*>(rest) + length - n, kNextActions[k]) != 0) continue;
    // The character before must be a blank or tab, so "a_QUIT" keeps its ending and later becomes
    // the text "a QUIT".
    if (!IsBlank(rest[length - n - 1])) continue;
    rest = rest.Left(length - n);
    rest.TrimRight();
    return k;
  }
  return -1;
}

// Cuts a trailing number (after a blank) off rest: true with its value and
// whether it was signed.
bool CutNumber(SCString& rest, short& value, bool& isSigned) {
  int length = rest.GetLength();
  int blank = rest.ReverseFind(' ');
  // Without a blank the number would be the whole out-string, so "x = 5" yields the text "5" and
  // no case number.
  if (blank < 0) return false;
  const char* token = static_cast<const char*>(rest) + blank + 1;
  const char* digits = token + (*token == '+' || *token == '-' ? 1 : 0);
  std::size_t n = std::strlen(digits);
  // At most five digits, so strtol cannot overflow; a lone sign has no digits and stays text. On
  // every false return rest, value and isSigned are unchanged.
  if (n == 0 || n > 5 || std::strspn(digits, "0123456789") != n) return false;
  long v = std::strtol(digits, nullptr, 10);
  if (v > 32767) return false;
  isSigned = digits != token;
  value = static_cast<short>(*token == '-' ? -v : v);
  // token points into rest, so its length is taken before rest is assigned.
  rest = rest.Left(length - static_cast<int>(std::strlen(token)));
  rest.TrimRight();
  return true;
}

void ParsePassLine(SCString line, CPass* pass) {
  // Comments go first, so "//" ends the line even inside an in-string.
  int comment = line.Find("//");
  if (comment >= 0) line = line.Left(comment);
  line.Trim();
  // The separator: the first '=' with a blank on each side.
  const char* text = line;
  int sep = -1;
  // The bounds leave a neighbour on both sides of i. In "a=b = c" the '=' at 1 fails and the one
  // at 4 is taken. As the line is trimmed, "x = " has no separator left; an empty out-string has
  // to be written NULL.
  for (int i = 1; i + 1 < line.GetLength(); ++i) {
    if (text[i] == '=' && text[i - 1] == ' ' && text[i + 1] == ' ') {
      sep = i;
      break;
    }
  }
  if (sep < 0) return;
  SCString in = line.Left(sep);
  in.Trim();
  SCString rest = line.Mid(sep + 1);
  rest.TrimLeft();

  // The keyword is cut before the numbers because it stands last; in "y END 5" only the 5 is cut
  // and "y END" stays text.
  short nextAction = CutNextAction(rest);
  if (nextAction < 0) nextAction = kPassNextNone;
  // Numbers come off from the right: "word_x 5 -2" gives step -2, then case 5, then stops at
  // "word_x". With several of one kind the leftmost wins, being cut last.
  short caseNumber = 0, nextStep = 0, value = 0;
  bool isSigned = false;
  while (CutNumber(rest, value, isSigned)) (isSigned ? nextStep : caseNumber) = value;

  SCString out = rest;
  out.Trim();
  if (out.Compare("NULL") == 0) out.Empty();
  // Done after all cutting, so a blank written as '_' never splits off a number: "a_5" becomes the
  // text "a 5".
  out.Replace('_', ' ');
  if (!in.IsEmpty()) pass->Add(new CPassCase(in, out, caseNumber, nextStep, nextAction));
}

// A reader over a byte image that never reads past its end.
class Reader {
 public:
  Reader(const char* data, std::size_t size) : p_(data), left_(size) {}
  bool Number(std::size_t width, std::uint64_t& v) {
    if (left_ < width) return false;
    v = zq::GetLittleEndian(reinterpret_cast<const unsigned char*>(p_), width);
    Skip(width);
    return true;
  }
  bool Text(std::uint64_t length, SCString& out) {
    // The second limit keeps the cast to int from going negative.
    if (length > left_ || length > 0x7FFFFFFF) return false;
    out = SCString(p_, static_cast<int>(length));
    Skip(static_cast<std::size_t>(length));
    return true;
  }
  const char* Here() const { return p_; }
  std::size_t Left() const { return left_; }
  // Does not check n; callers compare it with left_ first.
  void Skip(std::size_t n) {
    p_ += n;
    left_ -= n;
  }

 private:
  const char* p_;
  std::size_t left_;
};

bool ReadAll(SCFile& file, std::vector<char>& data) {
  unsigned long length = file.GetLength();
  data.resize(length);
  // An empty file succeeds without a read.
  return length == 0 || file.Read(data.data(), static_cast<unsigned>(length)) == length;
}

// width may be at most 8, the size of the buffer.
void PutNumber(std::string& out, std::uint64_t v, std::size_t width) {
  unsigned char bytes[8];
  zq::PutLittleEndian(bytes, v, width);
  out.append(reinterpret_cast<const char*>(bytes), width);
}

void PutText(std::string& out, SCString text) {
  text.Code();
  // Taken after Code(), so the length counts the scrambled bytes that follow; the reader
  // unscrambles only after cutting by it.
  PutNumber(out, static_cast<std::uint32_t>(text.GetLength()), kLengthBytes);
  out.append(static_cast<const char*>(text), static_cast<std::size_t>(text.GetLength()));
}

// The extension of a file name (after the last '.' of its last part), or null.
const char* Extension(const std::string& name) {
  std::size_t slash = name.find_last_of("/\\");
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
  return name.c_str() + dot;
}

}  // namespace

void ParsePassText(const char* text, CPass* pass) {
  if (text == nullptr || pass == nullptr) return;
  // Lines end in CR LF; a lone LF (a file written on this system) too.
  std::string crlf;
  for (const char* c = text; *c != '\0'; ++c) {
    // The test for the first character keeps c[-1] inside the text.
    if (*c == '\n' && (c == text || c[-1] != '\r')) crlf += '\r';
    crlf += *c;
  }
  CStrLine lines;
  SCString line = lines.GetFirst(SCString(crlf.c_str()));
  pass->SetID(line);
  while (!lines.EndOfBuffer()) {
    ParsePassLine(line, pass);
    line = lines.GetNext();
  }
}

short ReadPassData(const char* data, std::size_t size, CPass* pass) {
  if (data == nullptr || pass == nullptr) return 0;
  const void* crlf = memmem(data, size, kCrLf, 2);
  if (crlf == nullptr) return 0;
  std::size_t idLength = static_cast<std::size_t>(static_cast<const char*>(crlf) - data);
  pass->SetID(SCString(data, static_cast<int>(idLength)));
  Reader in(data + idLength + 2, size - idLength - 2);
  std::uint64_t count = 0;
  // Refuses an impossible count before any case is added: with 28 bytes left at most 2 cases of 14
  // bytes fit.
  if (!in.Number(kCountBytes, count) || count > in.Left() / kMinCaseBytes) return 0;
  for (std::uint64_t k = 0; k < count; ++k) {
    std::uint64_t length = 0, caseNumber = 0, nextStep = 0, nextAction = 0;
    SCString inText, outText;
    if (!in.Number(kLengthBytes, length) || !in.Text(length, inText) || !in.Number(kLengthBytes, length) ||
        !in.Text(length, outText) || !in.Number(kNumberBytes, caseNumber) || !in.Number(kNumberBytes, nextStep) ||
        !in.Number(kNumberBytes, nextAction))
      return 0;
    inText.DeCode();
    outText.DeCode();
    // The casts bring the sign back: a step of -2 is stored as FE FF, read as 65534 and becomes -2
    // again.
    pass->Add(new CPassCase(inText, outText, static_cast<short>(caseNumber), static_cast<short>(nextStep),
                            static_cast<short>(nextAction)));
  }
  return 1;
}

short WritePassFile(const char* fileName, CPass* pass) {
  if (fileName == nullptr || pass == nullptr) return 0;
  // The ID must not contain CR LF, since the reader ends it at the first one.
  std::string image(static_cast<const char*>(pass->GetID()));
  image += kCrLf;
  PutNumber(image, static_cast<std::uint32_t>(pass->GetSize()), kCountBytes);
  for (int i = 0; i < pass->GetSize(); ++i) {
    CPassCase* c = pass->GetAt(i);
    PutText(image, c->GetInStr());
    PutText(image, c->GetOutStr());
    PutNumber(image, static_cast<std::uint16_t>(c->GetCase()), kNumberBytes);
    PutNumber(image, static_cast<std::uint16_t>(c->GetNextStep()), kNumberBytes);
    PutNumber(image, static_cast<std::uint16_t>(c->GetNextAction()), kNumberBytes);
  }
  SCFile file;
  if (!file.Open(fileName, SCFile::modeCreate | SCFile::modeWrite)) return 0;
  return file.Write(image.data(), static_cast<unsigned>(image.size())) == image.size() ? 1 : 0;
}

short LoadPassFile(const char* name, CPass* pass) {
  if (name == nullptr || *name == '\0' || pass == nullptr) return 0;
  std::string textName = name;
  if (Extension(textName) == nullptr) textName += ".txt";
  // "verbs" becomes "verbs.txt" and then "verbs.dat". Extension cannot be null here, as the line
  // above has supplied one where needed.
  std::string binaryName = textName.substr(0, static_cast<std::size_t>(Extension(textName) - textName.c_str())) + ".dat";

  std::vector<char> data;
  SCFile text;
  // A name that is the binary file itself is read as one, never compiled
  // over itself.
  bool isBinary = strcasecmp(Extension(textName), ".dat") == 0;
  if (!isBinary && text.Open(textName.c_str(), SCFile::modeRead)) {
    // A text that opens but cannot be read in full fails at once, with no fallback to the binary
    // file.
    if (!ReadAll(text, data)) return 0;
    // ParsePassText stops at a terminating zero, which the file data lacks.
    data.push_back('\0');
    ParsePassText(data.data(), pass);
    // The pass is filled by now, so the return is 1 whether or not this write succeeds.
    WritePassFile(binaryName.c_str(), pass);
    return 1;
  }
  SCFile binary;
  if (!binary.Open(binaryName.c_str(), SCFile::modeRead) || !ReadAll(binary, data)) return 0;
  return ReadPassData(data.data(), data.size(), pass);
}

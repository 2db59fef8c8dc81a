// The option switches of the dictionary maintenance engine: one argument of
// a command line (or one line of an options file) at a time.

#include <cstring>
#include <string>
#include <vector>

#include "common/char_class.h"
#include "common/misc_compare.h"
#include "common/str_lex.h"
#include "engine/core/operation_options.h"
#include "engine/dictools/qrx.h"

namespace {

// The cast keeps letters from 0x80 up from becoming negative numbers where char is signed.
char Up(char c) { return static_cast<char>(__toupper(static_cast<unsigned char>(c))); }

// A name that is not in the table gives 0, the code that the conversions treat as OEM text, so an
// unknown name is not reported.
short CodingOfName(const char* name) {
  struct Named {
    const char* name;
    short code;
  };
  static constexpr Named kCodings[] = {{"ansi", 1},   {"mac", 2},  {"koi8", 3},
                                       {"iso", 4},    {"qwerty", 5}, {"utf8", zq::kQrxUtf8Coding},
                                       {"utf-8", zq::kQrxUtf8Coding}};
  for (const Named& c : kCodings)
    if (strcasecmp(name, c.name) == 0) return c.code;
  return 0;
}

// Reads up to the first character that is no hex digit and keeps the low 16 bits: 21Dz gives
// 0x21D, and 12345 gives 0x2345. Text without a leading digit gives 0.
unsigned HexValue(const char* text) {
  unsigned v = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    const char c = *p;
    unsigned d;
    if (c >= '0' && c <= '9')
      d = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = static_cast<unsigned>(c - 'A' + 10);
    else
      break;
    v = (v * 16 + d) & 0xFFFF;
  }
  return v;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Copies text into a field of `size` bytes, zero-padded, cut to the field
// (a NUL is kept when `terminated`).
void SetField(char* field, std::size_t size, const char* text, bool terminated) {
  std::memset(field, 0, size);
  // An unterminated field may be filled to its last byte, so its readers must go by the size and
  // not look for a NUL.
  const std::size_t room = terminated ? size - 1 : size;
  std::memcpy(field, text, ::strnlen(text, room));
}

// The text of a switch that takes one: a ':' or '=' before it, as the
// other switches write it, is passed over.
const char* Value(const char* text) { return text[0] == ':' || text[0] == '=' ? text + 1 : text; }

// A dictionary language code as -L gives it: one of the six directions or
// of the four languages, in capitals; empty when the text is none.
std::string LanguageCode(const char* text) {
  // The whole text has to match: deru gives DERU, but DERU followed by a blank gives the empty
  // string.
  static const char* const kCodes[] = {"ENRU", "RUEN", "DERU", "RUDE", "FRRU", "RUFR", "EN", "RU", "DE", "FR"};
  std::string code;
  for (const char* p = text; *p != '\0'; ++p) code += Up(*p);
  for (const char* known : kCodes)
    if (code == known) return code;
  return "";
}

}  // namespace

// Callers check first that the text is a known code; an unknown one would empty optionLanguage_.
void CQRX::TakeLanguageOption(const char* text) {
  const std::string code = LanguageCode(text);
  SetField(optionLanguage_, sizeof optionLanguage_, code.c_str(), true);
  // Only a direction of four letters changes the working languages. A single language such as DE
  // is just kept in optionLanguage_.
  if (code.size() == 4) {
    SetLanguage(code.c_str());
    SetWordLanguage(code.c_str());
  }
}

// Handles one argument and stores what it says in the engine's fields. State carries over between
// calls: a bare -L waits for its code, and plain words depend on whether an input is already
// named. The result is 0, or 2 or 4 when an argument cannot be used.
short CQRX::ParseOptions(const char* arg) {
  if (arg == nullptr) return 0;
  tag_OperationMessage* op = GetOperation();
  const bool languageFollows = languageFollows_;
  // Cleared at once, so only the argument directly after a bare -L can be its code. If that one is
  // no code, it is handled below like any other.
  languageFollows_ = false;
  if (languageFollows && !zq::IsOptionArgument(arg, GetOptionsEnded() != 0) && !LanguageCode(arg).empty()) {
    TakeLanguageOption(arg);
    return 0;
  }
  if (!zq::IsOptionArgument(arg, GetOptionsEnded() != 0)) {
    // Plain words: the input (or an options file, a word file, a prefix
    // file), then the output.
    std::vector<std::string> words;
    CStrLex lex(" \t");
    // Room for the whole argument, so even a single unbroken word fits.
    std::string word(std::strlen(arg) + 1, '\0');
    for (const char* w = lex.First(arg, word.data(), word.size()); w != nullptr; w = lex.Next(word.data(), word.size()))
      words.emplace_back(word.c_str());
    std::size_t i = 0;
    // Words with a leading @, # or + do not name the input by themselves, so the loop goes on to
    // the next word. The first plain word ends it, the word after that becomes the output, and
    // further words are ignored. If the input was named earlier, the first word is already the
    // output.
    while (GetInputNamed() == 0 && i < words.size()) {
      const std::string& w = words[i++];
      if (w[0] == '@') {
        if (ReadOptionsFile(w.c_str() + 1) != 0) return 2;
      } else if (w[0] == '#') {
        set_not_file(w.c_str() + 1);
      } else if (w[0] == '+') {
        set_pre_file(w.c_str() + 1);
      } else {
        zq::CopyTextField(op->inpath, w.c_str());
        SetInputNamed(1);
      }
    }
    if (i < words.size()) {
      zq::CopyTextField(op->outpath, words[i].c_str());
      SetOutputNamed(1);
    }
    return 0;
  }

  const char* o = arg + 1;  // the switch letter
  if (*o == '\0') return 0;
  // Each character is read only if the one before it is not the NUL, so a short switch is never
  // read past its end.
  const char c1 = o[1];
  const char c2 = c1 != '\0' ? o[2] : '\0';
  const char c3 = c2 != '\0' ? o[3] : '\0';
  // True for a bare letter and also for a letter with one character after it.
  const bool alone = c1 == '\0' || c2 == '\0';
  const char u1 = Up(c1);
  // For a bare letter this points at the NUL and so reads as an empty text.
  const char* fromC2 = c1 != '\0' ? o + 2 : o + 1;  // the text from c2 on

  switch (Up(o[0])) {
    case 'A':
    case 'E':
    case 'G':
    case 'P':
    case 'R':
    case 'T':
      op->OperationCode = Up(o[0]);
      // A P after the operation letter, as in -AP, also sets the properties flag.
      if (u1 == 'P') properties_flag = 1;
      break;
    case 'B':
      if (c1 == '-')
        op->beep_yes = 0;
      else if (u1 == 'A')
        dic_bak = c2 == '-' ? 0 : 1;
      else
        op->beep_yes = 1;
      break;
    case 'C':
      if (alone && c1 == '\0') {
        op->OperationCode = 'C';
      } else if ((_isdigit(static_cast<unsigned char>(c1)) || c1 == ' ') && std::strchr(arg, '.') != nullptr &&
                 std::strlen(o) > 5) {
        // The path begins five characters after the switch letter, which is why a longer text is
        // required above.
        AddDictionaryPath(o, o + 5);
      } else if (alone) {
        op->OperationCode = 'C';
      }
      break;
    case 'D':
      if (alone)
        op->OperationCode = 'D';
      else
        set_dics_path(fromC2);
      // In -D:dics the character after the letter is passed over as a separator, whatever it is,
      // leaving dics as the path.
      break;
    case 'F':
      if (c1 == '\0' || c1 == ' ') {
        op->OperationCode = 'F';
      } else if (u1 == 'I' && c2 != '\0') {
        // The name starts after the two letters and one separator: -FI:ansi looks up ansi and sets
        // coding 1.
        SetInCoding(CodingOfName(o + 3), 0);
      } else if (u1 == 'O' && c2 != '\0') {
        SetOutCoding(CodingOfName(o + 3), 0);
      } else {
        op->OperationCode = 'F';
      }
      break;
    case 'H':
    case 'M':
      if (u1 == 'R') {
        SetHelpLanguage(1);
        SetMenuLanguage(1);
      } else if (u1 == 'E') {
        SetHelpLanguage(0);
        SetMenuLanguage(0);
      } else if (Up(o[0]) == 'M') {
        op->OperationCode = 'M';
      }
      break;
    case 'I':
      if (alone && c1 == '\0') {
        op->OperationCode = 'I';
      } else if (c1 == '2') {
        // The second input needs a separator and at least one character of name after the 2.
        if (c2 == '\0' || o[3] == '\0') return 4;
        set_inpath2(o + 3);
      } else if (alone) {
        op->OperationCode = 'I';
      } else {
        // One switch can name both inputs: -I:a.dic b.dic has its first blank at n = 5, so a.dic
        // becomes the input and b.dic the second one.
        const char* path = fromC2;
        const std::size_t n = std::strcspn(path, " \t");
        std::string first(path, n);
        zq::CopyTextField(op->inpath, first.c_str());
        SetInputNamed(1);
        if (path[n] != '\0') set_inpath2(path + n + 1);
      }
      break;
    case 'K':
      check_entry = c1 == '-' ? 0 : 1;
      break;
    case 'L':
      if (c1 == '\0') {
        // The code may come as the next argument.
        SetLanguage("ENRU");
        SetWordLanguage("ENRU");
        languageFollows_ = true;
      } else if (!LanguageCode(Value(o + 1 + (c1 == ' ' ? 1 : 0))).empty()) {
        // The code may follow directly, after a blank, or after a colon or equals sign: -LDERU, -L
        // DERU and -L:DERU give the same result.
        TakeLanguageOption(Value(o + 1 + (c1 == ' ' ? 1 : 0)));
      } else if (alone) {
        SetLanguage("ENRU");
        SetWordLanguage("ENRU");
      } else {
        // A longer text that is no known code is passed on in capitals without its first
        // character, and optionLanguage_ is not touched.
        std::string language(fromC2);
        for (char& ch : language) ch = Up(ch);
        SetLanguage(language.c_str());
        SetWordLanguage(language.c_str());
      }
      break;
    case 'N':
      if (u1 == 'N' && c2 != '\0') {
        // All 8 bytes can be taken by the text, so the field need not end in a NUL.
        SetField(dic_s_n, 8, o + 3, false);
      } else if (u1 == 'P' && c2 != '\0') {
        SetDicPassword(o + 3);
      } else {
        op->filemode = 'N';
      }
      break;
    case 'O':
      if (c1 == '1' || c1 == '2' || c1 == '3' || c1 == '+' || u1 == 'C') {
        // The character is kept as typed, so a small c and a capital C are stored as different
        // values.
        out_only = c1;
        op->OperationCode = 'O';
      } else if (alone) {
        op->OperationCode = 'O';
      } else {
        zq::CopyTextField(op->outpath, fromC2);
        SetOutputNamed(1);
      }
      break;
    case 'Q':
      if (c1 == '-')
        op->quiet_mode = 0;
      else if (c1 == '?')
        op->query_mode = c2 == '-' ? 0 : 1;
      else
        op->quiet_mode = 1;
      break;
    case 'S':
      // A digit from 0 to 3 sets the header flags and leaves the sort setting alone.
      if (c1 == '-')
        sort = 0;
      else if (c1 >= '0' && c1 <= '3')
        header_flags = static_cast<unsigned char>(c1 - '0');
      else
        sort = 1;
      break;
    case 'U':
      if (u1 == 'I') SetField(file_info, 40, Value(o + 2), false);
      break;
    case 'V':
      // A to F count as hex digits too, so -VA sets the format to 10 instead of turning the output
      // display on.
      if (c1 == '-')
        op->show_out = 0;
      else if (IsHexDigit(c1))
        format = static_cast<unsigned short>(HexValue(o + 1));
      else
        op->show_out = 1;
      break;
    case 'W':
      // dpz_mode makes ExtractWords compare its bounds as whole words instead of first letters.
      if (c1 == '-')
        dpz_mode = 0;
      else if (c1 == '+' || c1 == ' ' || c1 == 'F')
        dpz_mode = 1;
      if (c1 == 'T' && c2 != '\0')
        SetField(dpz_to, sizeof dpz_to, Value(o + 2), true);
      else if ((c1 == ' ' || c1 == 'F') && c2 != '\0')
        SetField(dpz, sizeof dpz, Value(o + 2), true);
      else if (c1 == 'O' && c2 != '\0') {
        SetField(dpz, sizeof dpz, Value(o + 2), true);
        SetField(dpz_to, sizeof dpz_to, Value(o + 2), true);
      }
      break;
    case 'X':
      // The two chains are independent: -XA matches nothing in the first and so selects operation
      // X, then the second sets the properties flag to A.
      if (u1 == 'W' || u1 == 'R' || u1 == 'S' || u1 == 'X')
        access_mode = u1;
      else if (c1 == '2' || c1 == '3' || c1 == '5')
        index_depth = static_cast<unsigned short>(c1 - '0');
      else
        op->OperationCode = 'X';
      if (u1 == 'A')
        properties_flag = 'A';
      else if (u1 == 'P')
        properties_flag = 1;
      else if (u1 == 'N')
        properties_flag = 'N';
      else if (u1 == 'F')
        properties_flag = 'F';
      break;
    case 'Y':
      response = response2 = 'Y';
      break;
    case 'Z':
      if (alone || c1 == '-') {
        zq::CopyTextField(dpz, "a");
        zq::CopyTextField(dpz_to, "z");
      } else {
        // The character after Z is a separator: -Z:bf gives the range b to f, and -Z:b gives b to
        // z.
        const char from[2] = {c2, '\0'};
        const char to[2] = {c3 != '\0' && c3 != ' ' ? c3 : 'z', '\0'};
        zq::CopyTextField(dpz, from);
        zq::CopyTextField(dpz_to, to);
      }
      dpz_mode = 1;
      break;
    case '#':
      if (c1 == '-')
        op->syn_yes = 0;
      else if (c1 == '+' || c1 == ' ')
        op->syn_yes = 1;
      // A sign and at least one character of chain are required; syn_yes has already been set by
      // then.
      if (std::strlen(o + 1) < 2) return 2;
      {
        std::string chain(o + 2);
        // A closing apostrophe is dropped while the opening one stays, since it tells ExtractWords
        // to search for text. The word all empties the chain, which turns the filter off.
        if (!chain.empty() && chain.back() == '\'') chain.pop_back();
        zq::CopyTextField(op->syn_chain, strcasecmp(chain.c_str(), "all") == 0 ? "" : chain.c_str());
      }
      break;
    case '%': {
      static const char kLetters[] = "UP{TBDIAQSLEM[F%";
      const char letter = Up(c1);
      // The NUL is ruled out first because strchr would find it at the end of the list. A letter
      // not listed switches the conversion off.
      convert = letter != '\0' && std::strchr(kLetters, letter) != nullptr ? letter : 0;
      break;
    }
    case '&':
      // The pattern starts right after the ampersand; with a leading minus, HeadwordEnd rejects
      // entries that have no star.
      SetField(entry_pattern, sizeof entry_pattern, o + 1, true);
      break;
    case '*':
      word_only = c1 == '-' ? 0 : 1;
      break;
    case '+':
      cat_syn = c1 == '-' ? 0 : 1;
      break;
    default:
      break;
  }
  // Unknown switch letters also end here and are ignored without an error.
  return 0;
}

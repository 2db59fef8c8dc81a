/*
 * Turns command-line style text into settings of the engine's operation record. A string is cut
 * into arguments by NextOptionToken, and each one goes to ParseOptions, which asks
 * IsOptionArgument whether it is a switch or a file name and then writes fields of op_ or calls a
 * setter. Response files feed their lines back into ParseOptions, so reading and parsing call each
 * other. inNamed_, outNamed_ and optionsEnded_ carry over from one argument to the next, which
 * makes the order of arguments matter. Values are checked before anything is stored, so a rejected
 * argument leaves the record as it was.
 */
#include "engine/core/operation_options.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/language.h"
#include "common/misc.h"
#include "common/sc_file.h"
#include "common/str_lex.h"
#include "engine/core/engine.h"
#include "platform/fs.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace zq {

namespace {

// Where the option splitter stands in its string; per thread, so that two
// operations parse their arguments at once.
thread_local const char* g_optionPos = nullptr;

// The cast keeps characters above 127 from reaching the classifier as negative numbers.
bool IsWhite(char c) { return _isspace(static_cast<unsigned char>(c)) != 0; }

// An empty path is ruled out before the file system is asked.
bool NamesSomething(const char* path) {
  platform::FileInfo info;
  return path[0] != '\0' && platform::GetPathInfo(path, info);
}

}  // namespace

// Reads the text without changing it. g_optionPos points into the caller's string, so that string
// must stay alive and in place until null comes back or a new text is given.
const char* NextOptionToken(const char* text, const char* starts, char* out, std::size_t outSize) {
  if (text != nullptr) g_optionPos = text;
  const char* p = g_optionPos;
  // Null without a string in progress ends a caller's loop at once.
  if (p == nullptr) return nullptr;
  while (*p != '\0' && IsWhite(*p)) ++p;
  if (*p == '\0') {
    g_optionPos = nullptr;
    return nullptr;
  }
  const char* begin = p;
  const char* end = nullptr;
  // The scan starts one past the first character, so q[-1] can be read and the token's own '-' or
  // '/' does not end it.
  for (const char* q = begin + 1; *q != '\0'; ++q) {
    if (starts != nullptr && std::strchr(starts, *q) != nullptr && IsWhite(q[-1])) {
      // One white character is dropped here and earlier ones stay in the token: "-A  -B" gives "-A
      // " and then "-B".
      end = q - 1;
      break;
    }
  }
  if (end == nullptr) {
    end = begin + std::strlen(begin);
    // A lone last character is dropped, as in "-G -", while a lone '-' with another option after
    // it is still returned.
    if (end - begin == 1) {
      g_optionPos = nullptr;
      return nullptr;
    }
    g_optionPos = nullptr;
  } else {
    // The position rests on the white space before the next token, which the next call skips.
    g_optionPos = end;
  }
  if (out != nullptr && outSize > 0) {
    std::size_t n = static_cast<std::size_t>(end - begin);
    if (n > outSize - 1) n = outSize - 1;
    std::memcpy(out, begin, n);
    out[n] = '\0';
  }
  // The result points into the uncut text and runs on past this token; the terminated argument is
  // the one in out.
  return begin;
}

// The tests run from certain to doubtful: a leading '-' settles it without touching the disk, and
// the shape of a '/' argument counts when nothing of that name exists.
bool IsOptionArgument(const char* argument, bool optionsEnded) {
  if (argument == nullptr || optionsEnded) return false;
  if (argument[0] == '-') return true;
  if (argument[0] != '/') return false;
  // A bare '/' counts as an option so that ParseOptions can reject it instead of taking it as a
  // file.
  if (argument[1] == '\0') return true;
  if (NamesSomething(argument)) return false;
  // Without a second '/' the argument is read as a switch, as "/g+" is. With one, the text between
  // the two decides: "D:" in "/D:/usr/dics" marks an option, "tmp" in "/tmp/out.txt" a path.
  const char* next = std::strchr(argument + 1, '/');
  if (next == nullptr) return true;
  for (const char* p = argument + 1; p < next; ++p)
    if (*p == ':' || *p == '=') return true;
  return false;
}

}  // namespace zq

namespace {

// Path limit with the terminator counted, so the longest name taken has 259 characters.
constexpr std::size_t kPathField = 260;

char Up(char c) { return static_cast<char>(__toupper(static_cast<unsigned char>(c))); }

// The code of a coding name; 0 (OEM) for a name it does not know.
short CodingOfName(const char* name) {
  // Codes start at 1, which leaves 0 free for the unknown name: "koi8" gives 3 and "latin" gives
  // 0.
  struct Named {
    const char* name;
    short code;
  };
  static constexpr Named kCodings[] = {{"ansi", 1},   {"mac", 2},  {"koi8", 3}, {"iso", 4},
                                       {"qwerty", 5}, {"html", 6}, {"utf8", 7}};
  for (const Named& c : kCodings)
    if (zq::AsciiEqualNoCase(name, c.name)) return c.code;
  return 0;
}

// A signed number as the common reader gives it.
std::int32_t Number(const char* text) { return static_cast<std::int32_t>(convert_lnumber(text)); }

// A "XY-/XY" switch: 0 with a '-' after the two letters, 1 with anything else.
short Switch(const char* o) { return o[2] == '-' ? 0 : 1; }

// Two letters after the option letter, compared without regard to case.
bool Is(const char* o, char second) { return Up(o[1]) == second; }
// The third character is read after the second has matched, so a one-letter option is not read
// past its terminator.
bool Is(const char* o, char second, char third) { return Up(o[1]) == second && Up(o[2]) == third; }

// Copies at most two characters of text into a mark field of three bytes.
void SetMark(char* field, const char* text) {
  std::size_t n = ::strnlen(text, 2);
  // Clearing all three bytes first removes a longer old mark and supplies the terminator: "[[[" is
  // stored as "[[".
  std::memset(field, 0, 3);
  std::memcpy(field, text, n);
}

}  // namespace

// Handles one argument and returns kOptionTaken or a rejection code. A project that fails to open
// is not a rejection: the result is still kOptionTaken and the failure is left in error_.
short CEngine::ParseOptions(const char* argument) {
  if (argument == nullptr) return zq::kOptionTaken;
  if (!zq::IsOptionArgument(argument, optionsEnded_ != 0)) {
    // ---- Plain arguments: the input, then the output. ----
    std::vector<std::string> words;
    // After "--", or when the whole text names a file, the argument stays in one piece, so a file
    // name with blanks survives.
    if (optionsEnded_ != 0 || platform::FileExists(argument)) {
      if (argument[0] != '\0') words.emplace_back(argument);
    } else {
      CStrLex lex(" \t");
      std::string word(std::strlen(argument) + 1, '\0');
      for (const char* w = lex.First(argument, word.data(), word.size()); w != nullptr;
           w = lex.Next(word.data(), word.size()))
        words.emplace_back(word.c_str());
    }
    // All words are measured before the first is used, so one that is too long rejects the
    // argument with nothing changed.
    for (const std::string& w : words)
      if (w.size() >= kPathField) return zq::kOptionBadValue;
    std::size_t i = 0;
    // Sampled once, because a response file read in the loop may hold "--" and set optionsEnded_
    // while the remaining words of this argument are still being read.
    bool literal = optionsEnded_ != 0;
    // inNamed_ is tested again for each word since a response file can name the input itself; the
    // words after it then count from the output on.
    while (inNamed_ == 0 && i < words.size()) {
      const char* w = words[i++].c_str();
      if (!literal && w[0] == '@') {
        ReadOptionsFile(w + 1);
      } else if (!literal && w[0] == '#') {
        set_not_file(w + 1);
      } else if (!literal && w[0] == '+') {
        set_pre_file(w + 1);
      } else {
        zq::CopyTextField(op_->inpath, w);
        inNamed_ = 1;
        error_ = OpenProjectFile(op_->inpath);
        if (error_ == 0) {
          lastChainAdd_ = 0;
          labelCount_ = 0;
        }
      }
    }
    // One word is taken as the output and further words of the same argument are ignored. A later
    // argument replaces the name: "in.txt", "out.txt", "later.txt" ends with "later.txt".
    if (i < words.size()) {
      zq::CopyTextField(op_->outpath, words[i].c_str());
      outNamed_ = 1;
    }
    return zq::kOptionTaken;
  }

  const char* o = argument + 1;  // the option letter and what follows it
  std::size_t len = std::strlen(o);
  // Skips one character after the option letter, whatever it is: the ':' in "-R:60" or the second
  // letter in "-LS100". For a single letter it points at the terminator, so it can be read as an
  // empty string.
  const char* value = len >= 2 ? o + 2 : o + len;  // after a separator

  // The first "-" becomes the input name, the second the output name, and a third has no place
  // left.
  if (len == 0) {
    if (argument[0] == '/') return zq::kOptionBadValue;
    if (inNamed_ == 0) {
      zq::CopyTextField(op_->inpath, "-");
      inNamed_ = 1;
    } else if (outNamed_ == 0) {
      zq::CopyTextField(op_->outpath, "-");
      outNamed_ = 1;
    } else {
      return zq::kOptionBadValue;
    }
    return zq::kOptionTaken;
  }
  if (argument[0] == '-' && std::strcmp(o, "-") == 0) {
    optionsEnded_ = 1;
    return zq::kOptionTaken;
  }

  // Letters match in either case. Within a case the more specific forms are tested first, since
  // the last branch often takes whatever is left.
  switch (Up(o[0])) {
    case '#':
      if (o[1] == '-') {
        op_->syn_yes = 0;
      } else if (o[1] == '+' || o[1] == ' ') {
        op_->syn_yes = 1;
      } else if (len < 3) {
        return zq::kOptionBadValue;
      } else {
        // "all" is stored as an empty chain; other text is kept as given, so "-#:VNA" stores
        // "VNA".
        zq::CopyTextField(op_->syn_chain, zq::AsciiEqualNoCase(value, "all") ? "" : value);
      }
      break;
    case '$': {
      // The rate needs two characters or more after the '$', so "-$5" is refused and "-$ .25"
      // passes ".25" on.
      if (len < 3) return zq::kOptionNoRate;
      const char* rate = o + 1;
      if (*rate == ' ') ++rate;
      set_smod_str(rate);
      break;
    }
    case '<':
    case '>':
      if (len >= 2) SetMark(o[0] == '<' ? op_->mark_beg : op_->mark_end, o + 1);
      break;
    case '{':
    case '}':
      if (len >= 2) SetMark(o[0] == '{' ? op_->mmbeg : op_->mmend, o + 1);
      break;
    case '?':
      break;
    case '@':
      op_->SaveEntries = o[1] == '-' ? 0 : 1;
      break;
    case 'A':
      if (Is(o, 'M'))
        op_->auto_lex = Switch(o);
      else if (Is(o, 'R'))
        op_->auto_rus = Switch(o);
      else
        op_->filemode = 'A';
      break;
    case 'B':
      if (o[1] == '-')
        op_->beep_yes = 0;
      else if (Is(o, 'G'))
        op_->ForeGroundMode = 0;
      else if (!Is(o, 'I') && !Is(o, 'W'))
        op_->beep_yes = 1;
      break;
    case 'C': {
      if (len < 3) break;
      unsigned char c = static_cast<unsigned char>(Up(o[1]));
      // The '.' tells a dictionary list from a column range: "-CE80" has none and goes on to the
      // range branches.
      if ((c == 'E' || c == 'R' || c == 'D' || c == 'F' || _isdigit(c) || c == ' ') &&
          std::strchr(argument, '.') != nullptr) {
        // The four direction characters are read from o[1] to o[4], so a shorter text must be
        // turned away first.
        if (len < 5) return zq::kOptionBadValue;
        char direction[5] = {o[1], o[2], o[3], o[4], '\0'};
        const char* list = o + 5;
        if (*list == ' ' || *list == ':' || *list == '=') ++list;
        AddDictionaryPath(direction, list);
      } else if (Is(o, 'E')) {
        // Columns are given from 1 and stored from 0: "-CE80" stores 79.
        op_->range_col_end = Number(value) - 1;
      } else if (Is(o, 'B')) {
        op_->range_col_begin = Number(value) - 1;
      }
      break;
    }
    case 'D':
      if (len < 3) return zq::kOptionNoValue;
      // One character tighter than the limit for file names, because the stored folder gains a
      // closing '/': "/usr/dics" becomes "/usr/dics/".
      if (std::strlen(value) >= kPathField - 1) return zq::kOptionBadValue;
      ChangeDictionaryFolder(value);
      break;
    case 'E':
      if (o[1] == '-') {
        op_->PostEdit = 0;
      } else if (Is(o, 'E')) {
        if (o[2] == '-') {
          // Turning edit_sentence off leaves PostEdit alone, while turning it on switches PostEdit
          // on as well.
          op_->edit_sentence = 0;
        } else {
          op_->PostEdit = 1;
          op_->edit_sentence = 1;
        }
      } else if (Is(o, 'S')) {
        if (o[2] == '\0' || o[2] == '+') {
          SetEosSpace(' ', 6);
        } else if (o[2] == '-') {
          SetEosSpace(' ', 0);
        } else {
          // The number starts after one separator, so "-ES:7" reads 7; values from 3 to 15 are
          // taken.
          std::int32_t n = Number(o + 3);
          if (n < 3 || n > 15) return zq::kOptionBadValue;
          SetEosSpace(' ', static_cast<short>(n));
        }
      } else if (Is(o, 'W')) {
        if (o[2] == '\0' || o[2] == '+') {
          op_->ew_count = 5;
        } else if (o[2] == '-') {
          op_->ew_count = 0;
        } else {
          std::int32_t n = Number(o + 3);
          // The upper bound is the largest value a 16-bit short holds, so the cast below cannot
          // change the number.
          if (n < 0 || n > 0x7FFF) return zq::kOptionBadValue;
          op_->ew_count = static_cast<short>(n);
        }
      } else {
        op_->PostEdit = 1;
      }
      break;
    case 'F':
      if (o[1] == '-') {
        op_->FormatOut = 0;
      } else if (Is(o, 'L')) {
        op_->fl_out = Switch(o);
      } else if (Is(o, 'G')) {
        op_->ForeGroundMode = 1;
      } else if (Is(o, 'I') && len >= 3) {
        SetInCoding(CodingOfName(o + 3), 0);
      } else if (Is(o, 'O') && len >= 3) {
        SetOutCoding(CodingOfName(o + 3), 0);
      } else {
        op_->FormatOut = 1;
      }
      break;
    case 'G':
      // The sense is reversed here: "-G-" stores 1 and "-G" stores 0.
      op_->sifter = o[1] == '-' ? 1 : 0;
      break;
    case 'H':
      if (Is(o, 'R'))
        SetHelpLanguage(1);
      else if (Is(o, 'E'))
        SetHelpLanguage(0);
      break;
    case 'I': {
      if (len < 3) return zq::kOptionNoValue;
      const char* path = value;
      // These forms do not name the input, and unlike a plain "@file" they still work once the
      // input has been named.
      if (path[0] == '@' || path[0] == '#' || path[0] == '+') {
        const char* file = path + 1;
        if (std::strlen(file) >= kPathField) return zq::kOptionBadValue;
        if (path[0] == '@')
          ReadOptionsFile(file);
        else if (path[0] == '#')
          set_not_file(file);
        else
          set_pre_file(file);
        break;
      }
      if (std::strlen(path) >= kPathField) return zq::kOptionBadValue;
      zq::CopyTextField(op_->inpath, path);
      inNamed_ = 1;
      // A name that begins with '-' is stored as the input but not opened as a project.
      if (path[0] != '-') {
        error_ = OpenProjectFile(op_->inpath);
        if (error_ == 0) {
          chainChanged_ = 1;
          lastChainAdd_ = 0;
          labelCount_ = 0;
        }
      }
      break;
    }
    case 'J':
      if (len < 3) return zq::kOptionNoValue;
      if (std::strlen(value) >= kPathField) return zq::kOptionBadValue;
      set_pro_dic(value);
      break;
    case 'L': {
      if (Is(o, 'A')) {
        op_->TranslitAll = Switch(o);
      } else if (o[1] == '-') {
        // Translit forms come before the numeric ones, so a bare second letter such as "-LX"
        // switches Translit on.
        op_->Translit = 0;
      } else if (o[1] == '+' || len <= 2) {
        op_->Translit = 1;
      } else if (o[1] == ' ') {
        // This form is case-sensitive: "-L RU" passes and "-L de" is refused. The test of o[3]
        // makes sure both letters are there.
        if ((o[2] != 'E' && o[2] != 'R') || o[3] == '\0') return zq::kOptionBadValue;
        char direction[5];
        // Starting from the current language keeps the last two letters, so "-L RU" on a direction
        // ending in "RU" gives "RURU".
        zq::CopyTextField(direction, op_->Language);
        direction[0] = o[2];
        direction[1] = o[3];
        SetLanguage(direction);
      } else {
        std::int32_t n = Number(value);
        switch (Up(o[1])) {
          case 'I':
            if (n < 0 || n > 8192) return zq::kOptionBadValue;
            op_->li_margin = static_cast<short>(n);
            break;
          case 'O':
            if (n < 0 || n > 8192) return zq::kOptionBadValue;
            op_->l_margin = static_cast<short>(n);
            break;
          case 'E':
            // Line numbers are given from 1 and stored from 0, so "-LE10" stores 9.
            op_->range_line_end = n - 1;
            break;
          case 'B':
            op_->range_line_begin = n - 1;
            break;
          case 'H':
            if (n < 5 || n > 25) return zq::kOptionBadValue;
            op_->hold_lines = static_cast<short>(n);
            break;
          case 'S':
            if (n < 81 || n > 8192) return zq::kOptionBadValue;
            // Stored one larger than asked for: "-LS100" gives 101.
            op_->hold_line_size = static_cast<short>(n + 1);
            break;
          default:
            return zq::kOptionBadValue;
        }
      }
      break;
    }
    case 'M':
      if (Is(o, 'M'))
        op_->MultiLex = Switch(o);
      else if (Is(o, 'A'))
        op_->multi_all = Switch(o);
      else if (o[1] == '-')
        op_->mixture = 0;
      else if (Is(o, 'R'))
        SetMenuLanguage(1);
      else if (Is(o, 'E'))
        SetMenuLanguage(0);
      else
        op_->mixture = 1;
      break;
    case 'N':
      op_->filemode = 'N';
      break;
    case 'O':
      if (len == 1) return zq::kOptionNoValue;
      // The length test keeps these switches apart from a path: "-O-" clears save_pro, while
      // "-O-x" names the output "x".
      if (o[1] == '+' && len == 2) {
        op_->save_pro = 1;
      } else if (o[1] == '-' && len == 2) {
        op_->save_pro = 0;
      } else {
        if (value[0] == '\0') return zq::kOptionNoValue;
        if (std::strlen(value) >= kPathField) return zq::kOptionBadValue;
        zq::CopyTextField(op_->outpath, value);
        outNamed_ = 1;
      }
      break;
    case 'P':
      if (o[1] == '-')
        op_->pre_edit = 0;
      else if (len <= 2)
        op_->pre_edit = 1;
      else if (Is(o, 'E'))
        op_->range_p_end = Number(value);
      else
        op_->range_p_begin = Number(value);
      break;
    case 'Q':
      if (o[1] == '-')
        op_->quiet_mode = 0;
      else if (o[1] == '?')
        op_->query_mode = Switch(o);
      else
        op_->quiet_mode = 1;
      break;
    case 'R': {
      std::int32_t n = Number(value);
      if (Is(o, 'I')) {
        if (n < 0 || n > 8192) return zq::kOptionBadValue;
        op_->ri_margin = static_cast<short>(n);
      } else {
        // The plain right margin has a floor of 25, while the "-RI" form above starts at 0.
        if (n < 25 || n > 8192) return zq::kOptionBadValue;
        op_->r_margin = static_cast<short>(n);
      }
      break;
    }
    case 'S':
      if (Is(o, 'I')) {
        op_->show_in = Switch(o);
      } else if (Is(o, 'O')) {
        op_->show_out = Switch(o);
      } else if (Is(o, 'E')) {
        op_->print_sep = Switch(o);
      } else if (Is(o, 'M')) {
        op_->show_syn = Switch(o);
      } else if (Is(o, 'L')) {
        // A bare "-SL" leaves lab_yes as it is and goes on to clear the list.
        if (o[2] == '-')
          op_->lab_yes = 0;
        else if (o[2] == '+' || o[2] == ' ')
          op_->lab_yes = 1;
        // A list follows the sign and a blank, as in "-SL+ med,tech"; o[3] is read once o[2] is
        // known not to be the terminator.
        if (o[2] != '\0' && o[3] == ' ') {
          FillLabelList(o + 3, nullptr);
        } else {
          UpdateLanguageFiles();
          if (labelsYes_ != nullptr) std::memset(labelsYes_, 0, sizeof op_->labels_yes_to_ru);
        }
      } else if (Is(o, 'T') && o[2] == '-') {
        SetShowStat(0, -1);
      } else if (Is(o, 'T')) {
        SetShowStat(1, -1);
      } else {
        SetShowStat(1, -1);
      }
      break;
    case 'T':
      if (Is(o, 'U', '-'))
        op_->InUpper = 0;
      else if (Is(o, 'U'))
        op_->InUpper = static_cast<unsigned char>(Up(o[2]));
      else
        op_->OperationCode = 'T';
      break;
    case 'U':
      if (o[1] == '-')
        op_->SaveUnknown = 0;
      else if (Is(o, 'W'))
        op_->write_unknown = Switch(o);
      else
        op_->SaveUnknown = 1;
      break;
    case 'W':
      if (Is(o, 'I'))
        op_->write_in = Switch(o);
      else if (Is(o, 'W'))
        op_->show_out = Switch(o);
      else if (Is(o, 'O'))
        set_write_out(Switch(o));
      else if (Is(o, 'M'))
        op_->write_syn = Switch(o);
      else
        set_write_out(o[1] == '-' ? 0 : 1);
      break;
    case 'X':
      op_->TelexOut = o[1] == '-' ? 0 : 1;
      break;
    case '\\':
      if (Is(o, 'N'))
        op_->n_switch = Switch(o);
      else if (Is(o, 'T'))
        op_->t_switch = Switch(o);
      else
        op_->n_switch = 0;
      break;
    // An unknown letter is accepted and ignored, so it does not stop SetOptions.
    default:
      break;
  }
  return zq::kOptionTaken;
}

// Returns 0 or the code of the first rejected argument; options applied before that one stay in
// force. The caller's buffer is changed, since a line ending is cut off in place.
short CEngine::SetOptions(char* options) {
  if (options == nullptr) return 0;
  // Each option string is a command line of its own: a "--" of an earlier
  // one no longer counts.
  optionsEnded_ = 0;
  std::size_t n = std::strlen(options);
  // The '\n' goes first so that the '\r' of a "\r\n" ending is then last and can be cut too.
  if (n > 0 && options[n - 1] == '\n') options[--n] = '\0';
  if (n > 0 && options[n - 1] == '\r') options[--n] = '\0';
  // As long as the whole string, so no token is cut short.
  std::string argument(n + 1, '\0');
  for (const char* a = zq::NextOptionToken(options, "-/", argument.data(), argument.size()); a != nullptr;
       a = zq::NextOptionToken(nullptr, "-/", argument.data(), argument.size())) {
    short r = ParseOptions(argument.c_str());
    if (r != 0) {
      zq::NextOptionToken("", "-/", nullptr, 0);  // the string is done with
      return r;
    }
  }
  return 0;
}

// Returns 0 in each case: an unreadable or skipped file does not stop the arguments that follow.
short CEngine::ReadOptionsFile(const char* path) {
  if (path == nullptr || path[0] == '\0') return 0;
  // With a limit of 8, files at depths 0 to 7 are read and a ninth in the chain is refused.
  if (optionsDepth_ >= zq::kMaxResponseDepth) {
    // A file that names itself, directly or through others, would never end.
    std::string text = op_->MenuLanguage == 0
                           ? std::string("Response files are nested too deeply; not read: ")
                           : std::string("Слишком глубокая вложенность файлов ответов; не прочитан: "_w1251);
    text += path;
    MsgBox(text.c_str(), platform::kMbOk | platform::kMbIconExclamation, op_->MenuLanguage);
    return 0;
  }
  // A file already being read (one that names itself, or a cycle of
  // files) is skipped: it would only repeat what is being read.
  char resolved[PATH_MAX];
  // Resolving the path lets two spellings of one file compare equal; if that fails, the name as
  // given is the key.
  const std::string key = ::realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
  for (const std::string& open : openOptionFiles_)
    if (open == key) {
      std::string text = op_->MenuLanguage == 0
                             ? std::string("Response file already being read; not read again: ")
                             : std::string("Файл ответов уже читается; повторно не прочитан: "_w1251);
      text += path;
      MsgBox(text.c_str(), platform::kMbOk | platform::kMbIconExclamation, op_->MenuLanguage);
      return 0;
    }
  SCFile file;
  if (!file.Open(path, SCFile::modeRead | SCFile::shareDenyWrite)) return 0;
  // Recorded after the file has opened, so the early returns above have nothing to undo. The pop
  // and the decrement below must stay paired with these two lines.
  openOptionFiles_.push_back(key);
  ++optionsDepth_;
  SCString line;
  while (file.ReadString(line) != nullptr) {
    std::string text(static_cast<const char*>(line));
    // The rest of a long line is dropped, not carried over as another argument.
    if (text.size() > zq::kResponseLineLength) text.resize(zq::kResponseLineLength);
    if (!text.empty() && text[0] == '*') continue;
    // Each line is one argument and is not split at option characters. Its result is ignored, so a
    // bad line does not keep later lines from being applied.
    ParseOptions(text.c_str());
  }
  openOptionFiles_.pop_back();
  --optionsDepth_;
  return 0;
}

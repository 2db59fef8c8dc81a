#pragma once

// The word record: one word or punctuation mark of the sentence that the
// engine translates. The lexer makes the records, the finders fill them from
// the dictionaries, the parsers and rule passes retag, reorder, group, insert
// and delete them, the generators build the target forms in them and the
// output writer reads them back into target text. The grammar readers of the
// common library (common/en_ru_gram.h) and the dictionary entry scanners
// write word fields too, which is why the record lives here.
//
// The record never leaves memory: its fields keep their order and their
// fixed text sizes, pointers are native. It is made zero-filled from the
// common heap (zq_misc_calloc) or taken zero-filled from the pool of
// released records, and released with zq_misc_free after free_wrd, or with
// release_word, which keeps the block for reuse; it is copied as a struct,
// never by a byte count. The functions
// that make and release records and queues are in common/word_queue.h.
//
// Ownership: a record owns what its pointer fields `alt_text`, `info_text`,
// `lemma`, `vars`, `comb_list`, `choices`, the two reserved pointers and the
// four formatting lists point to, the records of its `before` and `after`
// queues and those of its `alt_next` chain. `tran` is a view (into
// `tran_buf`, a variant text or text owned elsewhere) and is never released
// through the record. The members of a phrase group (`grp_first` ...
// `grp_last`) and `head` belong to the sentence, not to the record.

#include <cstdint>
#include <type_traits>

#include "common/agreement_bytes.h"
#include "common/graminfo.h"
#include "common/que.h"

class SCUIntArray;

// Sizes of the record's fixed texts and of its owned blocks.
inline constexpr int kWordTextSize = 80;        // `text`: at most 79 characters and a NUL
inline constexpr int kWordTextMax = kWordTextSize - 1;
inline constexpr int kTranBufSize = 255;        // `tran_buf`: at most 254 characters and a NUL
inline constexpr int kTranBufMax = kTranBufSize - 1;
inline constexpr int kExtCodeSize = 7;          // `ext_code`: at most 6 characters and a NUL
inline constexpr int kPrefixSize = 40;          // `prefix`
inline constexpr int kPrefixTranSize = 60;      // `prefix_tran`
inline constexpr int kCtlSize = 4;              // `ctl_before`, `ctl_after`: at most 3 characters
inline constexpr int kAgrSize = 10;             // `agr`

// One dictionary (context) translation variant of a word: the context that
// must follow the word for the variant to apply, and what the variant then
// gives (class, translation, replacement, action). The finder stores them
// from entries of class '$'; lexical choice reads and frees them.
struct in_var {
  char pattern[80];  // context pattern, the entry text before its last '*' (at most 79 characters)
  char text[255];    // choice text, the entry text after the "$" class (at most 254 characters)
};
inline constexpr int kVarPatternMax = 79;
inline constexpr int kVarTextMax = 254;
// A word's variant block holds this many records; `var_count` says how many are filled.
inline constexpr int kVarCount = 15;

// One translation choice of a word, made by the generators' variant
// selectors from the class-tagged parts of the translation text.
struct in_choice {
  unsigned char used;  // non-zero when the record holds a variant
  char cls;            // class letter the variant carries
  unsigned char spare;
  unsigned char kind;  // 2: the variant is a word combination
  char* text;          // copy of the variant's translation in a word block (new_word_block), owned by the block
  std::uint32_t value; // copied into the word's `sel_info` when the variant is chosen
};
// A word's choice block: kChoiceAlloc zero-filled records of which the first
// kChoiceCount are used (the last one stays empty as an end mark). The block
// and its texts are word blocks (new_word_block), so that the variant choice
// of a warm sentence loop takes no block from the heap.
inline constexpr int kChoiceCount = 10;
inline constexpr int kChoiceAlloc = 11;
inline constexpr int kChoiceKindCombination = 2;

// What set a word's translation last, which the word dump (ketrel
// --dump-words) names so that a wrong word leads to the line to mend: the
// lookup records the dictionary of the entry it took the translation from,
// the rule passes' setters the statement that called them, a rule that
// writes a word of a named list the list's item. Writing it costs a store or
// two; it is read only by the dump. A zero-filled record says nothing.
struct TranOrigin {
  enum Kind : unsigned char {
    kNone = 0,      // nothing recorded (a record made outside the lookup and the setters)
    kEntry = 1,     // a dictionary entry: `source` is the dictionary (a CDic)
    kRule = 2,      // a rule: `file` and `line` of the statement that wrote it
    kListItem = 3,  // a list's word: `source` the lists (zq::WordLists), `item` the item
  };
  Kind kind;
  const void* source;
  const void* item;
  const char* file;  // a literal of the compiler (__builtin_FILE)
  int line;
};

// The word record. It begins with the queue element head, so a record links
// into a QUE directly; next_word() and first_word() give the links typed.
// The head's `spare` byte is not used: the lookup state has its own field.
struct in_word : QUEELEM {
  unsigned char state;  // lookup state, see LookupState
  char cls;             // class letter of a word; the delimiter class of a delimiter
  char subkind;         // blank and glue of the element, see the Subkind constants
  char old_cls;         // class kept by the group builders, given back when a group is dissolved
  char grp_cls;         // group class given by the group builders; a blank marks a word not to be released
  char kind;            // kWordKind or kDelimKind
  char mark;            // link mark: 'w'/'W' on members of a word combination, ' ' on a delimiter glued to
                        // the next word; further letters belong to the rule passes
  short pos;            // offset of the element's first character within the sentence text
  in_word* grp_first;   // first member of the phrase group that this word heads (members linked by next)
  in_word* grp_last;    // last member of that group
  QUE before;           // words that the output writer writes before this word (owned)
  QUE after;            // words that it writes after this word (owned)
  in_word* head;        // related head word set by the group rules (not owned)
  char text[kWordTextSize];  // source text of the element, NUL-ended
  unsigned char compound;  // on a compound's modifier, how it joins its head (CompoundRole); else 0
  unsigned char sel_flag;  // work byte of the variant selectors and the Russian finder
  char feat;               // feature letter of the rule passes and the grammar readers
  char mark2;              // 'F', 'X' or 0: set by the rule passes, read by the Russian generator
  char entry_cls;          // class letter of the dictionary entry found; on a quote or dash
                           // delimiter, the character it was made from
  char entry_cls2;         // part-of-speech code read with `src_gram`
  unsigned char gen_flag;  // part-of-speech code read with `gram`; work byte of the Russian generator
  GRAMINFO src_gram;       // grammar of the source entry
  GRAMINFO gram;           // grammar used for generation (handed to the form builders)
  SEMANTICS sem;           // semantic classes
  unsigned char agr[kAgrSize];  // agreement and government bytes, see the Agr indices
  unsigned char tran_mark;   // set when the translation is settled; the grammar readers store the
                             // Latin letter of an `&` form here
  unsigned char tran_mark2;  // transfer-pass byte; the digit of that `&` form
  unsigned char reserved2[7];
  std::uint32_t paradigm;  // paradigm value of the target word; 0xFFFFFFFF (or 0xFFFF) none
  short len;               // length of `text` (of the given text for a target word)
  short ctl_count;         // control characters 0x02 and 0x1F that the lexer removed inside the token
  unsigned char alt_count;     // number of ';'-separated meanings of the chosen translation
  unsigned char variant;       // index of the chosen translation variant; number of an alternative
  unsigned char variant_flag;  // set to 1 by the variant selectors
  void* reserved_ptr1;         // always null; released by free_wrd if set
  char* alt_text;              // further meanings (owned); makes the output writer write the alternatives
  char* info_text;             // information text of the entry (owned)
  unsigned char reserved3[2];
  char orig_cls;               // class letter given when the record was made
  char ext_code[kExtCodeSize]; // extended code of the dictionary entry
  unsigned char reserved4;
  in_word* alt_next;  // chain (through this field) of alternative-meaning records (owned)
  QUE comb_list;      // pending word-combination candidates (owned nodes, each beginning with a
                      // QUEELEM); the head's tail pointer takes the place of 4 reserved bytes
  unsigned char var_count;  // number of filled records of `vars`
  in_var* vars;             // kVarCount variant records in one block (owned)
  char* tran;               // current translation text (a view)
  char* lemma;              // headword of the dictionary entry found (owned)
  void* reserved_ptr2;      // always null; released by free_wrd if set
  char tran_buf[kTranBufSize];  // translation buffer
  std::uint32_t sel_info;       // value set by the German, English and French variant selectors
  in_choice* choices;           // kChoiceAlloc choice records in one block (owned, texts included)
  char prefix[kPrefixSize];     // prefix that the prefix analysis split off the source word
  char prefix_tran[kPrefixTranSize];  // text written immediately in front of the word's target form
  char ctl_before[kCtlSize];    // control characters 0x02 and 0x1F that stood before the element
  char ctl_after[kCtlSize];     // those that stood after it
  unsigned char caps;           // capital letters of the word; on the sentence-start bound, of the first word
  SCUIntArray* fmt_cover;   // client formatting runs that enclose the word or end inside it (owned)
  SCUIntArray* fmt_start;   // runs that start inside the word (owned)
  SCUIntArray* fmt_around;  // runs that start before the word and end after it (owned)
  SCUIntArray* fmt_end;     // runs that start before the word and end inside it (owned)
  TranOrigin origin;        // what set `tran` last (not owned)
};

// Records are made zero-filled on the heap and copied as structs.
static_assert(std::is_trivially_copyable_v<in_word> && std::is_trivially_copyable_v<in_var> &&
              std::is_trivially_copyable_v<in_choice>);

// The links of a record and the ends of a word queue, typed.
inline in_word* next_word(const in_word* w) { return static_cast<in_word*>(w->next); }
inline in_word* first_word(const QUE* q) { return static_cast<in_word*>(q->first); }
inline in_word* last_word(const QUE* q) { return static_cast<in_word*>(que_last(q)); }

namespace zq {

// Kinds of element (`kind`).
inline constexpr char kWordKind = 'W';   // a word
inline constexpr char kDelimKind = 'D';  // a delimiter

// Delimiter classes (`cls` of a delimiter): the punctuation character itself,
// except these and the quotation marks kClsOpenQuote (0xF5) and
// kClsCloseQuote (0xF3) of common/char_codes.h.
inline constexpr char kDlmBound = '*';      // the two sentence bounds
inline constexpr char kDlmDashOpen = '^';   // a dash that opens a token
inline constexpr char kDlmSplitDash = '-';  // a dash that split a token
inline constexpr char kDlmSplitComma = ','; // a comma that split a token
inline constexpr char kDlmInnerStop = '#';  // a full stop that is not a sentence end

// Subkinds (`subkind`). A word: 0 when a blank goes before it, non-zero when
// it is glued to what precedes it. A delimiter: the values below, any other
// (0, or the finders' split marks '/' and '!') written without a blank.
inline constexpr char kSubBlank = ' ';   // a delimiter with a blank before it; a glued word
inline constexpr char kSubBound = '*';   // the two sentence bounds
inline constexpr char kSubHidden = '^';  // a delimiter that is not written
inline constexpr char kSubHidden2 = '|'; // another delimiter that is not written
inline constexpr char kSubSplitSlash = '/';  // part of a word split at '/'
inline constexpr char kSubSplitMark = '!';   // part of a word split by the finders

// Lookup states (`state`). The output writer writes the source text of a
// word whose state is below kStateFound; the generators choose a variant only
// for words above kStateLookAgain.
enum LookupState : unsigned char {
  kStateNew = 0,          // new, or nothing was found
  kStateLookAgain = 1,    // an analysis cut something off: look the word up once more
  kStateFound = 2,        // found (a listed prefix as a whole, a member of a found combination)
  kStateFixed = 3,        // grammar read from an entry, a settled split part, a word made by a rule
  kStateSettled = 4,      // settled by the target analysis
  kStateGrammarRead = 5,  // grammar read from the translation, or transliterated
  kStateSplitFailed = 0xFF,  // a combination split that failed
};

// How a German compound's modifier joins its head (`compound`). The
// modifier rides in its head's `after` (a noun) or `before` (an adjective)
// queue, out of the analysis' way, and the generator makes its form from
// the head's.
enum CompoundRole : unsigned char {
  kCompoundNone = 0,
  kCompoundGenitive = 'g',        // a noun after its head in the genitive singular (тест камеры)
  kCompoundGenitivePlural = 'p',  // the same in the plural, after a head that names a set (пара ключей)
  kCompoundAttribute = 'a',       // an adjective before its head, agreeing with it (новая регистрация)
};

}  // namespace zq

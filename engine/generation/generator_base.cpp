/*
 * Runs the target-language stage over the sentence queue in two passes. GenerateSentence picks a
 * variant for each eligible word and reduces its dictionary text to one meaning; GenerateForms
 * then unlinks words of the blank class and has the rest inflected. The walks live in the base
 * class, while the language work goes through hooks such as SelectVariant, DefineTranWords and
 * GenerWordForm, whose versions here do nothing. Both passes also descend into the before and
 * after queues of compound modifiers. OpenGener has to come first, since it fetches the queue and
 * settings from the engine; without a queue both passes return 0.
 */
#include "engine/generation/generator_base.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/grammar_names.h"
#include "common/kept_name.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/subject_labels.h"
#include "engine/generation/gener_text.h"

using namespace zq::literals;
using zq::gen::OwnTranslation;
using namespace zq::names;

namespace {

constexpr unsigned char kUnknownCapital = "Й"_c1251;
constexpr unsigned char kRoleI = "и"_c1251;
// The class of a word a rule took out of the sentence (folded into another
// word's queue, or deleted).
constexpr char kFolded = ' ';
// Sentences between two sorts of the text's label table.
constexpr std::int32_t kLabelSortInterval = 7;

// `a` followed by `b` (b may be 0 for a one-character key) and ')' in text;
// null when absent.
char* FindMarker(char* text, char a, char b) {
  // `a` must not be 0: strchr would then stop on the terminator and p[1] would lie past the text.
  // A match is two characters long ("a)") when b is 0 and three ("a1)") otherwise, which is why
  // callers step over it by 2 or 3.
  for (char* p = std::strchr(text, a); p != nullptr; p = std::strchr(p + 1, a)) {
    if (b == 0 && p[1] == ')') return p;
    if (b != 0 && p[1] == b && p[2] == ')') return p;
  }
  return nullptr;
}

// The first occurrence of `name` directly followed by ')'.
char* FindLabel(char* text, const char* name) {
  // A hit without ')' right after it is passed over, so "ab" in "ab c ab)" gives the second place.
  std::size_t n = std::strlen(name);
  for (char* p = std::strstr(text, name); p != nullptr; p = std::strstr(p + 1, name))
    if (p[n] == ')') return p;
  return nullptr;
}

bool IsLabelClass(const in_word* w) {
  switch (static_cast<unsigned char>(w->cls)) {
    case 'V':
    case 'E':
    case 'F':
    case 'G':
    case 'N':
    case 'A':
    case 'v':
    case kUnknownCapital:
      return true;
    case 'D':
      return Has(w, sem::kCharacteristic);
    default:
      return false;
  }
}

// Unlinks `w` (whose predecessor is `prev`, null at the head) from q.
void Unlink(QUE* q, in_word* prev, in_word* w) {
  if (prev == nullptr)
    q->first = w->next;
  else
    prev->next = w->next;
  if (q->last == w) q->last = prev;
  if (q->first == nullptr) q->last = nullptr;
  // Clearing the link means a caller walking the queue must take the successor before the call, as
  // GenerateForms does.
  w->next = nullptr;
}

}  // namespace

CGener::CGener(const char* language) {
  if (language != nullptr) strncpy0(lang, language, sizeof lang - 1);
}

CGener::~CGener() = default;

// The pointers taken here are borrowed. CloseGener only drops the open flag and leaves them as
// they are.
short CGener::OpenGener(CEngine* e) {
  if (is_open) CloseGener();
  if (e == nullptr) return 0;
  engine = e;
  settings = e->GetOperation();
  dic_sys = e->GetDicSys();
  words = e->GetSentenceQueue();
  is_open = 1;
  return is_open;
}

void CGener::CloseGener() { is_open = 0; }

char CGener::GenCls(const in_word* w) {
  return static_cast<unsigned char>(w->cls) == kUnknownCapital ? w->entry_cls : w->cls;
}

// A '=' mark overrides both the state test and the bar on '#', but not the kind test or the bar on
// '?'.
bool CGener::TakesVariant(const in_word* w) {
  if (w->kind != zq::kWordKind) return false;
  if (w->state <= zq::kStateLookAgain && w->mark != '=') return false;
  if (w->cls == '#' && w->mark != '=') return false;
  return w->cls != '?';
}

bool CGener::HoldsUnchosenEntry(const in_word* w) {
  if (w->kind != zq::kWordKind || w->state < zq::kStateFound || w->tran == nullptr || w->tran[0] == '\0') return false;
  if (w->cls != '?' && w->cls != kFolded) return false;
  const auto entry = static_cast<unsigned char>(w->entry_cls);
  // The range test comes first because class letters may be Cyrillic bytes of 0x80 and above,
  // which must not count as an entry class here.
  return entry < 0x80 && std::isalpha(entry) != 0;
}

// The entry class is lent for the two calls and the old one put back, so GenerateForms still sees
// a blank class and unlinks the word.
void CGener::ChooseUnderEntryClass(in_word* w, short lvl) {
  const char kept = w->cls;
  w->cls = w->entry_cls;
  SelectVariant(w, lvl);
  SetTranslation(w, 0);
  w->cls = kept;
}

// Records move in place, so a sort can change which one stands at index 0, the one
// SelectLabelVariant treats specially.
int CGener::SortLabels(zq::LabelTable* table) {
  if (table == nullptr || table->records == nullptr || table->count == 0) return 0;
  std::qsort(table->records, table->count, sizeof(zq::LabelRecord), compare_counts);
  return static_cast<int>(table->count);
}

short CGener::GenerateSentence(short lvl) {
  level = lvl;
  if (words == nullptr) return 0;
  if (settings != nullptr && engine != nullptr && settings->sentence_count == kLabelSortInterval) {
    settings->sentence_count = 0;
    SortLabels(engine->GetLabelTable(0));
  }
  // Every top-level variant is chosen before the next loop sets any text, so SelectVariant never
  // meets a neighbour in this queue whose text this pass has already cut.
  for (in_word* w = first_word(words); w != nullptr; w = next_word(w)) {
    if (static_cast<unsigned char>(w->cls) == kUnknownCapital) {
      // GenCls reports the entry class for these words, so from here on they count as 'N'.
      if (w->entry_cls == 'Z' || w->entry_cls == 'z') w->entry_cls = 'N';
      if (w->entry_cls == '?' || Has(w, src::kFlagY)) w->state = zq::kStateNew;
    }
    // A name is written as the source has it, whatever a pass made of it.
    if (zq::IsKeptName(w)) w->state = zq::kStateNew;
    if (TakesVariant(w)) SelectVariant(w, lvl);
  }
  for (in_word* w = first_word(words); w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind) continue;
    // A '?' word always fails TakesVariant, so only the last branch, through its entry class, can
    // give it a text.
    if (w->cls == 'H')
      GenerNumber(w);
    else if (TakesVariant(w))
      SetTranslation(w, 0);
    else if (HoldsUnchosenEntry(w))
      ChooseUnderEntryClass(w, lvl);
    ChooseModifierTranslations(w, lvl);
  }
  return 1;
}

void CGener::ChooseModifierTranslations(in_word* head, short lvl) {
  for (QUE* q : {&head->before, &head->after})
    for (in_word* m = first_word(q); m != nullptr; m = next_word(m)) {
      // A modifier that is no compound gets a text only from an unchosen entry, and its own queues
      // are not walked.
      if (m->compound == zq::kCompoundNone) {
        if (HoldsUnchosenEntry(m)) ChooseUnderEntryClass(m, lvl);
        continue;
      }
      if (TakesVariant(m)) {
        SelectVariant(m, lvl);
        SetTranslation(m, 0);
      }
      ChooseModifierTranslations(m, lvl);
    }
}

void CGener::GenerModifierForms(in_word* head) {
  for (QUE* q : {&head->before, &head->after})
    for (in_word* m = first_word(q); m != nullptr; m = next_word(m)) {
      if (m->compound == zq::kCompoundNone) continue;
      // Forms are built from the top down: a modifier takes its form before the modifiers that
      // hang on it.
      GenerCompoundModifier(head, m);
      GenerModifierForms(m);
    }
}

void CGener::GenerCompoundModifier(const in_word* /*head*/, in_word* m) {
  if (m->state < zq::kStateFound)
    GenerUnknownWord(m);
  else
    GenerWordForm(m);
}

short CGener::GenerateForms() {
  if (words == nullptr) return 0;
  in_word* prev = nullptr;
  for (in_word* w = first_word(words); w != nullptr;) {
    // Taken before Unlink, which clears w->next. After a removal prev stays where it is, since it
    // now precedes `next`.
    in_word* next = next_word(w);
    if (w->cls == ' ') {
      Unlink(words, prev, w);
      // A blank group class marks a word that belongs to someone else.
      if (w->grp_cls != ' ') {
        // Must come before release_word, while w can still be read.
        if (engine != nullptr) engine->DropCoveredFormatting(w);
        release_word(w);
      }
      w = next;
      continue;
    }
    if (w->kind == zq::kWordKind) {
      // Words of class '#' and 'H' go this way even when their state says they were found.
      if (w->state < zq::kStateFound || w->cls == '#' || w->cls == 'H') {
        GenerUnknownWord(w);
      } else {
        GenerWordForm(w);
        if (IsGenerAlternatives())
          for (in_word* a = w->alt_next; a != nullptr; a = a->alt_next) GenerWordForm(a);
      }
      GenerModifierForms(w);
    }
    prev = w;
    // A form builder may have given the next word the blank class (an
    // article after an article) or linked a word after this one: the walk
    // goes on from the queue as it now stands.
    w = next_word(w);
  }
  return 1;
}

// With these versions a word keeps the text SetTranslation left it.
void CGener::GenerUnknownWord(in_word*) {}
void CGener::GenerWordForm(in_word*) {}
void CGener::GenerNumber(in_word*) {}
short CGener::IsGenerAlternatives() { return 0; }
short CGener::DefineTranWords(in_word*, in_word*, short, char, short, char) { return 0; }
short CGener::SelectVariant(in_word*, short) { return 0; }

short CGener::SelectLabelVariant(char* text, in_word* w) {
  if (engine == nullptr || text == nullptr) return 0;
  // Table 1 is tried before table 0, and within a table the first record whose name stands before
  // a ')' wins, so record order decides between several labels in one text.
  for (short kind : {short{1}, short{0}}) {
    zq::LabelTable* table = engine->GetLabelTable(kind);
    if (table == nullptr || table->records == nullptr) continue;
    std::uint32_t count = std::min<std::uint32_t>(table->count, zq::kLabelTableRecords);
    for (std::uint32_t i = 0; i < count; ++i) {
      zq::LabelRecord& r = table->records[i];
      char name[zq::kLabelNameSize];
      strncpy0(name, r.name, zq::kLabelNameSize - 1);
      // An empty name would match the first ')' of any label.
      if (name[0] == '\0') continue;
      char* found = FindLabel(text, name);
      if (found == nullptr) continue;
      w->tran = found;
      ++r.occurrences;
      skip_sem(w);
      w->feat = 's';
      // A hit further down table 0 takes one from the leading record, never below 1: with counts 5
      // at index 0 and 2 at index 3, a hit on index 3 leaves 4 and 3.
      if (kind == 0 && i > 0 && table->records[0].occurrences > 1) --table->records[0].occurrences;
      return 1;
    }
  }
  return 0;
}

short CGener::SetTranslation(in_word* w, short) {
  cur_cls = GenCls(w);
  // sel_flag packs two switches: bit 0 is the fallback, bit 1 the combination. A value of 2 gives
  // 0 and 1.
  short fallback = w->sel_flag & 1;
  short combination = (w->sel_flag >> 1) & 1;

  // The chosen text is copied into the word's own buffer because the steps below write terminators
  // into it.
  if (w->choices != nullptr && w->variant < kChoiceCount && w->choices[w->variant].text != nullptr)
    zq::gen::SetTranText(w, w->choices[w->variant].text);
  char* t = OwnTranslation(w);

  // The last marker search of the sense code and role steps: null when none
  // was made or the last found nothing.
  char* lastFind = nullptr;
  if (_isalpha(static_cast<unsigned char>(w->tran_mark)) && _isdigit(static_cast<unsigned char>(w->tran_mark2)) &&
      Has(w, sem::kSenseCode)) {
    // Marks 'A' and '2' look for "a2)". Only a hit clears tran_mark; after a miss it stays set and
    // so keeps the label search below from running.
    lastFind = FindMarker(t, static_cast<char>(__tolower(w->tran_mark)), static_cast<char>(w->tran_mark2));
    if (lastFind != nullptr) {
      w->tran = lastFind + 3;
      skip_sem(w);
      Clear(w, sem::kSenseCode);
      w->tran_mark = 0;
    }
  }
  char roleMarker = 0;
  if (w->feat != 0) {
    roleMarker = w->feat;
    lastFind = FindMarker(w->tran, w->feat, 0);
    if (lastFind != nullptr) {
      w->tran = lastFind + 2;
      skip_sem(w);
    }
    // This second search starts where the first one left w->tran and replaces its result in
    // lastFind, while roleMarker keeps the original role for DefineTranWords.
    if (static_cast<unsigned char>(w->mark) == kRoleI) {
      w->feat = static_cast<char>(kRoleI);
      lastFind = FindMarker(w->tran, static_cast<char>(kRoleI), 0);
      if (lastFind != nullptr) {
        w->tran = lastFind + 2;
        skip_sem(w);
      }
    }
  }

  if (lastFind == nullptr && w->tran_mark == 0 && w->tran[0] != '[' && settings != nullptr && settings->auto_lex != 0 &&
      !_isupper(static_cast<unsigned char>(w->tran[0])) && IsLabelClass(w) && w->feat != 'S' &&
      std::strchr(w->tran, ')') != nullptr) {
    SelectLabelVariant(w->tran, w);
    if (w->feat == 's' && w->cls == 'v') {
      // The word changes class here, so the agreement values set for 'v' are zeroed and only the
      // reflexive flag is added.
      w->cls = 'V';
      w->agr[zq::kAgrPerson] = w->agr[zq::kAgrNumber] = w->agr[zq::kAgrTense] = w->agr[zq::kAgrAspect] = 0;
      w->agr[zq::kAgrShort] = 0;
      w->agr[zq::kAgrFlags] |= zq::kFlReflexive;
    }
  }
  skip_sem(w);
  // The steps above may have moved w->tran past markers. This brings the remaining text to the
  // start of the buffer, so t no longer begins with them.
  t = OwnTranslation(w);

  if ((static_cast<unsigned char>(w->cls) == kUnknownCapital || w->cls == '#') && t[0] == '\0') w->state = zq::kStateNew;
  if (t[0] == 'W') combination = 1;

  // Further meanings: each ';' ends one; '{...}' comments and '/' cut the
  // meaning they stand in. With several meanings on, every meaning becomes
  // one word of the alternatives chain.
  char* s = std::strpbrk(t, "{;");
  // With MultiLex on, "a;b;c" cuts w to "a" and makes a word from "b;c" with id 1; that word is
  // then cut to "b" and "c" becomes id 2, giving the chain a, b, c and an alt_count of 2. With it
  // off, the loop stops after the first cut.
  if (s != nullptr) {
    bool several = settings != nullptr && settings->MultiLex != 0;
    in_word* current = w;
    for (;;) {
      s += std::strcspn(s, "/{;");
      if (*s == '\0') break;
      if (*s == '/') *s++ = '\0';
      if (*s == '{') {
        *s++ = '\0';
        s += std::strcspn(s, "}");
        if (*s == '}') *s++ = '\0';
      }
      in_word* extra = nullptr;
      if (*s == ';') {
        ++w->alt_count;
        *s++ = '\0';
        if (several && *s != '\0') {
          extra = enque_word2(nullptr, w, s, 1);
          if (extra != nullptr) {
            extra->alt_next = current->alt_next;
            current->alt_next = extra;
            extra->id = w->alt_count;
          }
        }
      }
      if (!several) break;
      // With no new word the scan goes on in the same buffer, just past the terminator written
      // last.
      if (extra != nullptr) {
        current = extra;
        s = OwnTranslation(extra);
      }
    }
  }

  // Runs after the cutting, so w holds its first meaning only.
  DefineTranWords(w, w, fallback, '#', combination, roleMarker);

  // Cleared last, so DefineTranWords still sees the case.
  if (settings != nullptr && (settings->Language[0] == 'E' || settings->Language[0] == 'F') && w->cls == 'A')
    w->agr[zq::kAgrCase] = 0;
  return 1;
}

CRuGener::CRuGener() : CGener("RU") { scratch[0] = ' '; }
CRuGener::~CRuGener() = default;

short CRuGener::OpenGener(CEngine* e) {
  if (is_open) CloseGener();
  if (!CGener::OpenGener(e)) return 0;
  // The base class has to be open already, as it supplies `settings`. If the paradigm fails to
  // open, everything is closed again and the caller gets 0, so CloseParadigm is also called for a
  // paradigm that did not open.
  if (!OpenParadigm(settings->dics_path, settings->auto_rus)) {
    CloseGener();
    return 0;
  }
  return 1;
}

void CRuGener::CloseGener() {
  CloseParadigm();
  CGener::CloseGener();
}

short CRuGener::IsGenerAlternatives() { return 0; }

CEnGener::CEnGener() : CGener("EN") {}
CEnGener::~CEnGener() = default;
CDeGener::CDeGener() : CGener("DE") {}
CDeGener::~CDeGener() = default;
CFrGener::CFrGener() : CGener("FR") {}
CFrGener::~CFrGener() = default;

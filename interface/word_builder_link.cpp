/*
 * Carries a word entry between the word builder page, the wizard's fields and the grammar sheet.
 * Pull copies the page into the fields and Push writes them back, so operations that act on the
 * whole entry push first and then read back what the page made of it. The grammar sheet edits the
 * page's own buffers through pointers, and its result counts only once the page has taken it.
 * Grammar has brackets in the page's views and none in the wizard's fields.
 */
#include "interface/word_builder_link.h"

#include "interface/gram_sheet.h"
#include "interface/word_builder.h"

namespace zqwin {

namespace {

// Drops at most one bracket at each end, each tested on its own: "[-S]" gives "-S", "-S" is
// unchanged and "[" gives an empty string.
std::string WithoutBrackets(std::string text) {
  if (!text.empty() && text.front() == '[') text.erase(0, 1);
  if (!text.empty() && text.back() == ']') text.pop_back();
  return text;
}

}  // namespace

std::unique_ptr<CGramSheet> MakeGrammarSheet(WordBuilderPage& page, int control, char partClass,
                                             ParadigmService& paradigms) {
  const WordBuilderPage::GrammarSheetArgs a = page.PrepareGrammarSheet(control, partClass);
  GramSheetRecord r;
  r.classLetter = a.classLetter;
  r.classBuffer = a.classBuffer;
  r.pair = a.pair;
  r.controlId = a.controlId;
  r.listKind = a.listKind;
  r.word = a.word;
  r.lemma = a.lemma;
  r.grammar = a.grammar;
  r.fromWordBuilder = 1;
  auto sheet = std::make_unique<CGramSheet>(r, paradigms);
  if (!sheet->HasWordPage()) return nullptr;
  return sheet;
}

bool TakeGrammarSheet(WordBuilderPage& page, int control, const CGramSheet& sheet) {
  if (sheet.state() != DialogState::kConfirmed) return false;
  return page.TakeGrammarSheet(control);
}

PageWizardLink::PageWizardLink(WordBuilderPage& page, GrammarSheetRunner run, ParadigmService& paradigms)
    : page_(page), run_(std::move(run)), paradigms_(paradigms) {
  Pull();
}

PageWizardLink::~PageWizardLink() = default;

void PageWizardLink::Pull() {
  WizardFields& f = fields_;
  f.word = page_.word();
  const std::string& lemma = page_.lemma();
  // An initial form equal to the word is held as empty; Push turns empty back into the word.
  f.recordInitialForm = lemma != f.word ? lemma : std::string();
  f.initialForm = f.recordInitialForm;
  f.translations = page_.translations();
  f.grammar = WithoutBrackets(page_.grammar());
  f.dictionaryPath = page_.dictionaryPath();
  f.classLetter = static_cast<unsigned char>(page_.classLetter());
  // The bare letter stands in when no label of the page begins with it.
  f.classLabel = std::string(1, page_.classLetter());
  for (const std::string& l : page_.CodeLabels())
    if (!l.empty() && l[0] == page_.classLetter()) f.classLabel = l;
  f.entryLine = page_.entryLine();
}

void PageWizardLink::Push() {
  const WizardFields& f = fields_;
  // The word first: the page's initial form follows it until it is set.
  page_.SetWord(f.word);
  page_.SetLemma(f.initialForm.empty() ? f.word : f.initialForm);
  page_.SetGrammar(f.grammar);
  page_.SetTranslations(f.translations);
  unsigned char cls = f.classLetter;
  // A label outranks the separate letter: "V verb" sets class V whatever classLetter holds.
  if (!f.classLabel.empty()) cls = static_cast<unsigned char>(f.classLabel[0]);
  if (cls != 0) page_.SetClass(static_cast<char>(cls));
  if (!f.dictionaryPath.empty() && f.dictionaryPath != page_.dictionaryPath()) page_.SetDictionaryPath(f.dictionaryPath);
}

int PageWizardLink::listKind() const { return page_.listKind(); }
std::string PageWizardLink::pair() const { return page_.pair(); }
std::vector<std::string> PageWizardLink::classLabels() const { return page_.CodeLabels(); }
std::vector<std::string> PageWizardLink::dictionaryPaths() const { return page_.DictionaryPaths(); }

void PageWizardLink::BuildEntryLine() {
  Push();
  page_.Build();
  fields_.entryLine = page_.entryLine();
}

void PageWizardLink::WriteGrammarView() { page_.SetGrammar(fields_.grammar); }

void PageWizardLink::ReadGrammarView() { fields_.grammar = WithoutBrackets(page_.grammar()); }

bool PageWizardLink::RunGrammarSheet(int controlId, unsigned char cls) {
  Push();
  // The part's grammar is the wizard's: the sheet starts from it.
  if (controlId == -1) {
    const std::string view = fields_.partGrammar.empty() ? std::string() : "[" + fields_.partGrammar + "]";
    // The strict comparison keeps a byte for the terminator. Since copy writes none, the zero fill
    // before it ends the string: "-S" becomes "[-S]" followed by zeros.
    if (view.size() < sizeof page_.parts().partGram) {
      std::fill(std::begin(page_.parts().partGram), std::end(page_.parts().partGram), '\0');
      view.copy(page_.parts().partGram, view.size());
    }
  }
  std::unique_ptr<CGramSheet> sheet = MakeGrammarSheet(page_, controlId, static_cast<char>(cls), paradigms_);
  if (!sheet) return false;
  if (run_) run_(*sheet);
  // True means that the sheet was shown, not that it was confirmed; after Cancel the wizard's
  // fields stay as they were.
  if (!TakeGrammarSheet(page_, controlId, *sheet)) return true;
  if (controlId == -1) {
    fields_.partGrammar = WithoutBrackets(page_.parts().partGram);
    fields_.classLetter = static_cast<unsigned char>(page_.parts().cls[0]);
  } else {
    fields_.grammar = WithoutBrackets(page_.grammar());
    fields_.classLetter = static_cast<unsigned char>(page_.classLetter());
  }
  fields_.entryLine = page_.entryLine();
  return true;
}

bool PageWizardLink::RunEntryLine(char letter) {
  Push();
  return page_.RunEntryLine(letter);
}

void PageWizardLink::MarkDictionary(const std::string& path) { page_.MarkDictionary(path); }

bool PageWizardLink::Extract() {
  // Only the word and dictionary go to the page, being what the lookup needs; on success Pull
  // overwrites the other fields with the fetched entry, and on failure they are kept.
  page_.SetWord(fields_.word);
  if (!fields_.dictionaryPath.empty()) page_.SetDictionaryPath(fields_.dictionaryPath);
  if (!page_.Extract()) return false;
  Pull();
  return true;
}

}  // namespace zqwin

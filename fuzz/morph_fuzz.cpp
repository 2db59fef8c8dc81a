// The German and Russian source morphologies over words of the text and
// headwords of the dictionaries: the accent folding, the flexion analysis
// (with the zu-infinitive split), the fit of a headword to the stem and the
// form settling. Every buffer is as large as the finder's and no larger, so
// a write past one is seen; the stem never grows past the word and never
// becomes empty.
// Input: one byte choosing the language and the lookup state, the word (up
// to the first NUL, as the lookup holds it), then the entry text
// ("headword*class...").

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/in_word.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/lookup/morph_de.h"
#include "engine/lookup/morph_ru.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The finder's work buffer size.
constexpr std::size_t kWorkSize = 591;

struct Finder : zq::morph::DeMorphLookup {
  in_word* added = nullptr;
  const char* FindSeparablePrefix(const char* word) override {
    for (const char* p : {"an", "auf", "ein", "zu"})
      if (std::strncmp(word, p, std::strlen(p)) == 0) return p;
    return nullptr;
  }
  void LinkAfter(in_word*, in_word* w) override {
    Check(added == nullptr);
    added = w;
  }
  short GetAccent() override { return 1; }
};

template <class Morphology>
void Run(Morphology& m, in_word& w, const std::string& word, const std::string& entry) {
  std::vector<char> buf(kWorkSize);
  m.ConvertAccent(word.c_str(), buf.data(), buf.size(), &w);
  Check(std::strlen(buf.data()) < buf.size());
  const std::size_t before = std::strlen(buf.data());
  char* stem = m.MorphAnalys(buf.data(), static_cast<short>(before), &w, nullptr);
  if (stem == nullptr) return;
  const std::size_t n = std::strlen(stem);
  Check(n <= before);
  if (before > 0) Check(n > 0);

  const std::size_t star = entry.find('*');
  const std::string head = entry.substr(0, star);
  const char letter = star != std::string::npos && star + 1 < entry.size() ? entry[star + 1] : 'N';
  const char* cls_text = star != std::string::npos ? entry.c_str() + star + 1 : "";
  const std::string rest = head.compare(0, n, stem) == 0 ? head.substr(n) : head;
  const char flex = w.cls;
  if (m.IsSynMorphOk(letter, flex) != 0) m.WordMorphFlexFound(flex, cls_text, rest.c_str(), stem);
  m.MorphCorr(letter, flex, &w, entry.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nul = input.find('\0');
  std::string word = input.substr(0, nul);
  std::string entry = nul == std::string::npos ? std::string() : input.substr(nul + 1);
  entry = entry.substr(0, entry.find('\0'));
  if (word.size() > kWordTextMax) word.resize(kWordTextMax);

  in_word w{};
  w.kind = zq::kWordKind;
  w.cls = '?';
  w.state = (mode & 2) != 0 ? zq::kStateLookAgain : zq::kStateNew;
  strncpy0(w.text, word.c_str(), kWordTextMax);
  w.len = static_cast<short>(std::strlen(w.text));

  if ((mode & 1) == 0) {
    Finder finder;
    zq::morph::CDeMorphology m(&finder);
    Run(m, w, word, entry);
    if (finder.added != nullptr) {
      Check(std::strlen(finder.added->text) + 2 == word.size());
      release_word(finder.added);
    }
    m.MorphCorr1(w.cls, 1, &w);
  } else {
    // The Russian tables are those of the repository's word lists.
    const zq::ListScope lists(&zq::testing::RepositoryLists());
    zq::morph::CRuMorphology m;
    Run(m, w, word, entry);
    in_word merged{};
    m.MorphMerge(w.cls, &merged, &w);
  }
  return 0;
}

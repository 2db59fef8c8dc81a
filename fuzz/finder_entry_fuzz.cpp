// The finders' reading of dictionary entry texts, which come from outside
// (dictionaries a user compiles): the source part, the grammar part read
// into a word record with the per-letter defaults, the settling of Russian
// forms, and the two string services. Input: a byte choosing the finder
// (English, German, French, Russian), the entry's class letter, the reading
// mode, a byte of record state, then the entry text after its class letter
// (up to its first NUL); a text after that NUL is the word's own text.
// Whatever the text, every reading stays inside its buffers, returns a
// position inside the text it was given, and leaves the record's texts
// terminated within their fields.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/in_word.h"
#include "common/misc_heap.h"
#include "common/word_queue.h"
#include "engine/lookup/finder_base.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool Terminated(const char* field, std::size_t size) { return std::memchr(field, '\0', size) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CEnFinder en;
  static CDeFinder de;
  static CFrFinder fr;
  static CRuFinder ru;
  if (size < 4) return 0;
  CFinder* finders[] = {&en, &de, &fr, &ru};
  CFinder& f = *finders[data[0] % 4];
  const char cls = static_cast<char>(data[1]);
  const short mode = static_cast<short>(data[2] % 3);
  const uint8_t state = data[3];
  const std::string rest(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::string entry = rest.substr(0, rest.find('\0'));
  const std::string word =
      rest.find('\0') == std::string::npos ? std::string("word") : rest.substr(rest.find('\0') + 1, kWordTextMax);

  // The source part, keeping the text and cutting it.
  for (short keep = 0; keep < 2; ++keep) {
    std::string text = entry;
    char head[] = "head";
    char* moved = head;
    char* source = f.GetSource(text.data(), &moved, keep);
    const char* begin = text.data();
    const char* end = begin + text.size();
    Check(source == nullptr || (source > begin && source <= end));
    Check(moved == head || (moved > begin && moved <= end));
  }

  // The grammar part into a record made as the lookup makes it.
  in_word* w = enque_word(nullptr, '?', word.c_str());
  if (w == nullptr) return 0;
  w->cls = (state & 1) != 0 ? cls : '?';
  w->entry_cls = cls;
  w->entry_cls2 = cls;
  w->state = (state & 2) != 0 ? zq::kStateLookAgain : zq::kStateNew;
  w->sel_flag = (state & 4) != 0 ? 3 : 0;
  w->agr[zq::kAgrGender] = static_cast<unsigned char>(state >> 6);
  if ((state & 8) != 0) w->lemma = zq_misc_strdup(word.substr(0, word.size() / 2).c_str());
  std::string text = entry;
  char* after = f.GetGram(text.data(), w, cls, mode);
  Check(after != nullptr && after >= text.data() && after <= text.data() + text.size());
  Check(Terminated(w->tran_buf, sizeof w->tran_buf) && Terminated(w->text, sizeof w->text) &&
        Terminated(w->ext_code, sizeof w->ext_code) && Terminated(w->prefix_tran, sizeof w->prefix_tran));
  Check(w->tran == nullptr || w->tran == w->tran_buf);

  // The string services over the two texts.
  char diff[2 * kWordTextSize];
  f.strflx(word.c_str(), entry.c_str(), diff, sizeof diff);
  Check(Terminated(diff, sizeof diff));
  f.lexcmp(word.c_str(), entry.c_str(), (state & 16) != 0 ? "aeiou" : nullptr);

  free_wrd(w);
  zq_misc_free(w);
  return 0;
}

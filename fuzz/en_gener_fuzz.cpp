// The English generator over translation fields of Russian dictionary
// entries and agreement bytes as the passes leave them: variant choice,
// meanings, combinations unfolded into words, stored irregular forms, every
// form builder (articles look at the next word and may take it out), and the
// transliteration of unknown Cyrillic words. The translation and prefix
// texts never outgrow their buffers.
// Input: 24 bytes of state (the ten agreement bytes, grammar words, paradigm
// and flags), then up to four words separated by '\n', each a class byte, an
// entry-class byte and its translation field (text after a NUL in a field is
// its source text).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/cp_literal.h"
#include "common/in_word.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/testing/repository_lists.h"
#include "engine/core/word_lists.h"
#include "engine/generation/generator_base.h"
#include "fuzz/gener_checks.h"

using namespace zq::literals;

namespace {

using zq_fuzz::Check;
using zq_fuzz::Word32;

const char* const kClasses = "AEGMNRTUVXYxegvDPSC#H?Й"_w1251;
const std::size_t kClassCount = std::strlen(kClasses);
constexpr char kEntryClasses[] = "\0AEGINPVnvgw";
constexpr std::size_t kHeader = 24;
constexpr int kMaxWords = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  // The spelling of the forms consults the English word lists (the
  // syllables that keep a consonant single), as inside a translation.
  const zq::ListScope lists(&zq::testing::RepositoryLists());
  static CEnGener gen;
  QUE q{};
  enque_dlm(&q, '*', '*');
  const char* p = reinterpret_cast<const char*>(data + kHeader);
  const char* end = reinterpret_cast<const char*>(data + size);
  for (int i = 0; i < kMaxWords && end - p >= 2; ++i) {
    const char* stop = std::find(p + 2, end, '\n');
    const char cls = kClasses[static_cast<unsigned char>(p[0]) % kClassCount];
    const char entryCls = kEntryClasses[static_cast<unsigned char>(p[1]) % (sizeof kEntryClasses - 1)];
    const std::size_t n = static_cast<std::size_t>(stop - (p + 2));
    const std::size_t fieldLen = strnlen(p + 2, n);
    char field[kTranBufSize];
    strncpy0(field, p + 2, static_cast<unsigned>(std::min<std::size_t>(fieldLen, kTranBufMax)));
    in_word* w = enque_word(&q, 'N', field);
    if (w == nullptr) break;
    w->cls = cls;
    w->entry_cls = entryCls;
    if (fieldLen + 1 < n)
      strncpy0(w->text, p + 2 + fieldLen + 1, static_cast<unsigned>(std::min<std::size_t>(n - fieldLen - 1, kWordTextMax)));
    std::memcpy(w->agr, data, kAgrSize);
    w->agr[zq::kAgrNumber] = static_cast<unsigned char>(w->agr[zq::kAgrNumber] >> i);
    w->gram.w[1] = Word32(data + 10);
    w->gram.w[5] = Word32(data + 14);
    w->gram.w[6] = Word32(data + 18) >> i;
    w->paradigm = (data[22] >> i & 1) != 0 ? 3 : ((data[22] & 0x80) != 0 ? 0xFFFFFFFFu : 0);
    w->sel_flag = data[23] & 3;
    w->mark = (data[23] & 0x0C) == 0x04 ? 'w' : (data[23] & 0x0C) == 0x08 ? '=' : 0;
    w->state = (data[23] & 0x10) != 0 ? zq::kStateNew : zq::kStateFixed;
    p = stop == end ? end : stop + 1;
  }
  enque_dlm(&q, '*', '*');

  for (in_word* w = first_word(&q); w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind || w->state == zq::kStateNew) continue;
    gen.SelectVariant(w, 0);
    zq_fuzz::CheckGeneratedWord(w);
    gen.SetTranslation(w, 0);
  }
  for (in_word* w = first_word(&q); w != nullptr; w = next_word(w)) zq_fuzz::CheckGeneratedWord(w);
  for (in_word* w = first_word(&q); w != nullptr; w = next_word(w)) {
    if (w->kind != zq::kWordKind || w->cls == ' ') continue;
    if (w->state < zq::kStateFound || w->cls == '#')
      gen.GenerUnknownWord(w);
    else
      gen.GenerWordForm(w);
    zq_fuzz::CheckGeneratedWord(w);
    // No slot digit is ever written before a tail.
    if (w->state >= zq::kStateFound && w->cls != '#' && w->tran != nullptr && std::strchr(w->tran, ' ') == nullptr &&
        static_cast<unsigned char>(w->cls) != "Й"_c1251)
      Check(std::strpbrk(w->tran, "0123456789") == nullptr);
  }
  clrtrans(&q);
  return 0;
}

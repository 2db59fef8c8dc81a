// The Russian generator over translation fields of dictionary entries and
// agreement bytes as the passes leave them: variant choice, meanings,
// combinations unfolded into words, the target-word analysis and every form
// builder. The translation and prefix texts never outgrow their buffers.
// With ZQ_RU_MORPH_DIR naming the Russian morphology data, the kernel builds
// real forms into the buffers; without it every kernel call finds nothing.
// Input: 32 bytes of word state (class, entry class, form marker, mark, the
// ten agreement bytes, then grammar words), the translation field up to the
// first NUL, then the prefix text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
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

// The unknown capitalised word, the modal predicate and the copula last.
const char* const kClasses = "ADEFGIJLMNOPQRSUVXYfinpvxyw#H?ЙГБ"_w1251;
const std::size_t kClassCount = std::strlen(kClasses);
constexpr char kEntryClasses[] = "\0AEFGINPVZeIz#?H";
constexpr std::size_t kHeader = 32;

CRuGener& Generator() {
  static CRuGener* gen = [] {
    auto* g = new CRuGener;
    if (const char* dir = std::getenv("ZQ_RU_MORPH_DIR"); dir != nullptr && *dir != '\0') g->OpenParadigm(dir, 1);
    return g;
  }();
  return *gen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  // Generation consults the Russian word lists (endings, declensions), as
  // inside a translation.
  const zq::ListScope lists(&zq::testing::RepositoryLists());
  CRuGener& gen = Generator();
  const char cls = kClasses[data[0] % kClassCount];
  const char* rest = reinterpret_cast<const char*>(data + kHeader);
  const std::size_t restLen = size - kHeader;
  const std::size_t fieldLen = strnlen(rest, restLen);
  char field[kTranBufSize];
  strncpy0(field, rest, static_cast<unsigned>(std::min<std::size_t>(fieldLen, kTranBufMax)));

  QUE q{};
  enque_dlm(&q, '*', '*');
  in_word* w = enque_word(&q, cls == '#' || cls == 'H' || cls == '?' ? 'N' : cls, field);
  enque_dlm(&q, '*', '*');
  if (w == nullptr) {
    clrtrans(&q);
    return 0;
  }
  w->cls = cls;
  std::strncpy(w->text, "12", sizeof w->text - 1);
  w->entry_cls = kEntryClasses[data[1] % (sizeof kEntryClasses - 1)];
  w->mark2 = (data[2] & 3) == 1 ? 'F' : (data[2] & 3) == 2 ? 'X' : 0;
  w->mark = (data[3] & 7) == 1 ? 'a' : (data[3] & 7) == 2 ? 'w' : (data[3] & 7) == 3 ? 'g' : 0;
  w->feat = (data[3] & 0x18) == 0x08 ? 'p' : 0;
  w->state = static_cast<unsigned char>(2 + (data[2] >> 4) % 4);
  std::memcpy(w->agr, data + 4, kAgrSize);
  w->gram.w[1] = Word32(data + 14);
  w->gram.w[5] = Word32(data + 18);
  w->src_gram.w[1] = Word32(data + 22);
  w->src_gram.w[4] = Word32(data + 26);
  w->paradigm = (data[30] & 1) != 0 ? 0xFFFFu : 0;
  w->sel_flag = data[31] & 3;
  if (fieldLen + 1 < restLen) strncpy0(w->prefix_tran, rest + fieldLen + 1,
                                       static_cast<unsigned>(std::min<std::size_t>(restLen - fieldLen - 1,
                                                                                   sizeof w->prefix_tran - 1)));

  gen.SelectVariant(w, 0);
  zq_fuzz::CheckGeneratedWord(w);
  gen.SetTranslation(w, 0);
  for (in_word* x = first_word(&q); x != nullptr; x = next_word(x)) zq_fuzz::CheckGeneratedWord(x);
  // What the relation pass sets again, from the same bytes.
  std::memcpy(w->agr, data + 4, kAgrSize);
  for (in_word* x = first_word(&q); x != nullptr; x = next_word(x)) {
    if (x->kind != zq::kWordKind) continue;
    if (x->cls == 'H') gen.GenerNumber(x);
    gen.GenerWordForm(x);
    zq_fuzz::CheckGeneratedWord(x);
    gen.GenerUnknownWord(x);
  }
  clrtrans(&q);
  return 0;
}

// The German and French generators over translation fields of dictionary
// entries and agreement bytes as the passes leave them: variant choice,
// meanings, combinations unfolded into words, the analysis of the chosen
// text (bracketed grammar, the separable prefix, stored forms) and every
// form builder, with stored-form digits anywhere in the text. The
// translation and prefix texts never outgrow their buffers.
// Input: 32 bytes of word state (language and class, entry class, marks,
// the ten agreement bytes, then grammar words), the translation field up to
// the first NUL, then the prefix text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/cp_literal.h"
#include "common/in_word.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/generation/generator_base.h"
#include "fuzz/gener_checks.h"

using namespace zq::literals;

namespace {

using zq_fuzz::Check;
using zq_fuzz::Word32;

// The unknown capitalised word last.
const char* const kClasses = "ADEFGINOPRSTUVXYZegvx#H?Й"_w1251;
const std::size_t kClassCount = std::strlen(kClasses);
constexpr char kEntryClasses[] = "\0AEFGINPVZeIz#?HgGR";
constexpr char kPos[] = "\0VNA";
constexpr std::size_t kHeader = 32;

// The shared checks, and the source text inside its buffer too.
void CheckWord(const in_word* w) {
  zq_fuzz::CheckGeneratedWord(w);
  Check(strnlen(w->text, sizeof w->text) < sizeof w->text);
}

template <class Gener>
void Run(Gener& gen, const std::uint8_t* data, std::size_t size) {
  const char cls = kClasses[(data[0] >> 1) % kClassCount];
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
    return;
  }
  w->cls = cls;
  strncpy0(w->text, (data[2] & 0x80) != 0 ? "Москва"_w1251 : "12", sizeof w->text - 1);
  w->entry_cls = kEntryClasses[data[1] % (sizeof kEntryClasses - 1)];
  w->entry_cls2 = kPos[(data[1] >> 5) % (sizeof kPos - 1)];
  w->mark = (data[3] & 7) == 1 ? 'A' : (data[3] & 7) == 2 ? 'N' : (data[3] & 7) == 3 ? static_cast<char>("Й"_c1251)
            : (data[3] & 7) == 4 ? '=' : 0;
  w->tran_mark = (data[3] & 0x08) != 0 ? 'z' : 0;
  w->state = static_cast<unsigned char>(2 + (data[2] & 0x30) / 16);
  std::memcpy(w->agr, data + 4, kAgrSize);
  w->gram.w[1] = Word32(data + 14);
  w->gram.w[5] = Word32(data + 18);
  w->gram.w[6] = Word32(data + 22);
  w->src_gram.w[6] = static_cast<std::uint32_t>(data[26] & 3) << 19;
  w->src_gram.w[4] = Word32(data + 27) & 0xFFFFu;
  w->paradigm = (data[30] & 1) != 0 ? 0xFFFFu : data[30] >> 1 & 15;
  w->sel_flag = data[31] & 3;
  if (fieldLen + 1 < restLen)
    strncpy0(w->prefix_tran, rest + fieldLen + 1,
             static_cast<unsigned>(std::min<std::size_t>(restLen - fieldLen - 1, sizeof w->prefix_tran - 1)));

  gen.SelectVariant(w, 0);
  CheckWord(w);
  gen.SetTranslation(w, 0);
  for (in_word* x = first_word(&q); x != nullptr; x = next_word(x)) CheckWord(x);
  // What the relation pass sets again, from the same bytes; the stored forms
  // of a verb are the translation itself when the byte says so.
  std::memcpy(w->agr, data + 4, kAgrSize);
  if ((data[2] & 0x40) != 0) {
    std::memcpy(w->tran_buf, field, std::strlen(field) + 1);
    w->tran = w->tran_buf;
  }
  for (in_word* x = first_word(&q); x != nullptr; x = next_word(x)) {
    if (x->kind != zq::kWordKind) continue;
    gen.GenerWordForm(x);
    CheckWord(x);
    gen.GenerUnknownWord(x);
    CheckWord(x);
  }
  clrtrans(&q);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  static CDeGener* de = new CDeGener;
  static CFrGener* fr = new CFrGener;
  if ((data[0] & 1) == 0)
    Run(*de, data, size);
  else
    Run(*fr, data, size);
  return 0;
}

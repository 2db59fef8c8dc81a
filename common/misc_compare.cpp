/*
 * Compares two NUL-terminated texts byte by byte under a chosen conversion, giving the difference
 * of the deciding bytes. Two walkers do the work: CompareWhole converts only differing pairs of
 * letters, while CompareFirstN converts each byte it reads. The exported functions pick a walker,
 * a letter test and a conversion for their code page. Those that take a language first branch on a
 * leading 'R', which leads to a plain byte comparison or to a strru function. No state is kept
 * between calls.
 */
#include "common/misc_compare.h"

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/language.h"

namespace {

using Byte = unsigned char;

// Walks both texts in step; where the bytes differ and both are letters,
// the converted letters decide.
template <class IsLetter, class Convert>
int CompareWhole(const char* a, const char* b, IsLetter isLetter, Convert convert) {
  for (;; ++a, ++b) {
    const Byte ca = static_cast<Byte>(*a);
    const Byte cb = static_cast<Byte>(*b);
    // Covers both texts ending together (0) and one ending first: "ab" against "abc" gives 0 - 'c'
    // = -99.
    if (ca == 0 || cb == 0) return ca - cb;
    if (ca == cb) continue;
    // A letter against a non-letter is decided by the raw bytes, so the conversion never sees a
    // pair that is not two letters.
    if (!isLetter(ca) || !isLetter(cb)) return ca - cb;
    const Byte xa = convert(ca);
    const Byte xb = convert(cb);
    if (xa != xb) return xa - xb;
  }
}

// Converts every byte of at most n positions; stops at the end of a or at
// the first difference. Every conversion keeps NUL as NUL, so b is never
// read past its end.
// A negative n compares the whole texts.
template <class Convert>
int CompareFirstN(const char* a, const char* b, int n, Convert convert) {
  // With a negative n the bound is never tested, and only the return inside ends the loop.
  for (int i = 0; n < 0 || i < n; ++i) {
    const Byte xa = convert(static_cast<Byte>(a[i]));
    const Byte xb = convert(static_cast<Byte>(b[i]));
    // If b ends first, xb is 0 while xa is not, so the difference test stops the walk there too.
    if (xa == 0 || xa != xb) return xa - xb;
  }
  return 0;
}

// The identity conversion turns CompareFirstN into an exact, case-sensitive comparison of unsigned
// bytes.
Byte Same(Byte c) { return c; }

bool OemLetter(Byte c) { return isoemalpha(c) != 0; }
bool AnsiLetter(Byte c) { return isansialpha(c) != 0; }
bool RuOemLetter(Byte c) { return isruoemalpha(c) != 0; }
bool RuAnsiLetter(Byte c) { return isruansialpha(c) != 0; }

}  // namespace

int stroemacmp(const char* a, const char* b, const char* lang) {
  if (zq::BeginsWithR(lang)) return CompareFirstN(a, b, -1, Same);
  // The folding works on ANSI letters, so an OEM byte is converted to ANSI first; stransiacmp
  // passes its bytes straight in.
  return CompareWhole(a, b, OemLetter, [lang](Byte c) { return zq_codr_base_member(_oemtoansi(c), lang); });
}

int stroemaicmp(const char* a, const char* b, const char* lang) {
  if (zq::BeginsWithR(lang)) return strruoemicmp(a, b);
  return CompareWhole(a, b, OemLetter,
                      [lang](Byte c) { return tooemupper(zq_codr_base_member(_oemtoansi(c), lang)); });
}

int stransiacmp(const char* a, const char* b, const char* lang) {
  if (zq::BeginsWithR(lang)) return CompareFirstN(a, b, -1, Same);
  return CompareWhole(a, b, AnsiLetter, [lang](Byte c) { return zq_codr_base_member(c, lang); });
}

int stransiaicmp(const char* a, const char* b, const char* lang) {
  if (zq::BeginsWithR(lang)) return strruansiicmp(a, b);
  return CompareWhole(a, b, AnsiLetter, [lang](Byte c) { return toansiupper(zq_codr_base_member(c, lang)); });
}

int stroemancmp(const char* a, const char* b, int n, const char* lang) {
  // This guard must come before the walker, which would take a negative n as a request to compare
  // the whole texts.
  if (n <= 0) return 0;
  if (zq::BeginsWithR(lang)) return CompareFirstN(a, b, n, Same);
  return CompareFirstN(a, b, n, [lang](Byte c) { return zq_codr_base_member(_oemtoansi(c), lang); });
}

int stransiancmp(const char* a, const char* b, int n, const char* lang) {
  if (n <= 0) return 0;
  if (zq::BeginsWithR(lang)) return CompareFirstN(a, b, n, Same);
  return CompareFirstN(a, b, n, [lang](Byte c) { return zq_codr_base_member(c, lang); });
}

int stroemanicmp(const char* a, const char* b, int n, const char* lang) {
  if (n <= 0) return 0;
  if (zq::BeginsWithR(lang)) return strruoemnicmp(a, b, n);
  return CompareFirstN(a, b, n, [lang](Byte c) { return tooemupper(zq_codr_base_member(_oemtoansi(c), lang)); });
}

int stroemicmp(const char* a, const char* b) { return CompareWhole(a, b, OemLetter, tooemupper); }

int stroemnicmp(const char* a, const char* b, int n) {
  return n <= 0 ? 0 : CompareFirstN(a, b, n, tooemupper);
}

int strruoemicmp(const char* a, const char* b) { return CompareWhole(a, b, RuOemLetter, toruoemupper); }

int strruoemnicmp(const char* a, const char* b, int n) {
  return n <= 0 ? 0 : CompareFirstN(a, b, n, toruoemupper);
}

// RuAnsiLetter turns Latin letters away, so "abc" against "ABC" is settled by raw bytes: 97 - 65 =
// 32. The first-n form below has no letter test and folds them.
int strruansiicmp(const char* a, const char* b) { return CompareWhole(a, b, RuAnsiLetter, toruansiupper); }

int strruansinicmp(const char* a, const char* b, int n) {
  return n <= 0 ? 0 : CompareFirstN(a, b, n, toruansiupper);
}

int stransiicmp(const char* a, const char* b) { return CompareWhole(a, b, AnsiLetter, toansiupper); }

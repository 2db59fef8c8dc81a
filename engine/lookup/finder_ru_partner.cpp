// The imperfective partner of a Russian perfective verb whose stem the
// aspect changes. Most partners add a suffix to the perfective's stem
// (уменьшить: уменьшать, see CRuFinder::ImperfectivePartner); the rest
// change the stem's end (прийти: приходить, понять: понимать, разрядить:
// разряжать, сократить: сокращать, добавить: добавлять), which the list
// perfective_stem_change of lists-ru.txt gives as pairs of endings, or the
// root's vowel (закончить: заканчивать, обработать: обрабатывать,
// устроить: устраивать). A verb that a prefix of aspect alone made
// perfective (смочь: мочь) is tried last, for a finite form only: a
// participle such as спит (of спить) is no form of пить where спать is
// meant. Every candidate is only a guess until the morphology data holds it
// as an imperfective verb.

#include <cstdio>
#include <cstring>

#include "common/cp_literal.h"
#include "common/graminfo.h"
#include "engine/core/word_lists.h"
#include "engine/lookup/finder_base.h"

using namespace zq::literals;

namespace {

constexpr unsigned char kO = "о"_c1251;
constexpr unsigned char kA = "а"_c1251;

// The vowels of Windows-1251 Russian, small letters.
bool IsVowel(unsigned char c) {
  for (const char v : "аеёиоуыэюя"_v1251)
    if (c == static_cast<unsigned char>(v)) return true;
  return false;
}

}  // namespace

bool CRuFinder::IsImperfectiveVerb(const char* verb) {
  RuWordAnalysis found[8];
  const short k = FindSrcFlex(verb, found, 8);
  for (short i = 0; i < k; ++i)
    if (found[i].cls == 'V' && SameLemma(found[i].lemma, verb) && !zq::GrTest(found[i].gram, zq::kGrPerfective))
      return true;
  return false;
}

bool CRuFinder::StemChangePartner(const char* perfective, char* out, std::size_t size) {
  const std::size_t n = std::strlen(perfective);
  const char* sya = "ся"_w1251;
  const bool reflexive = n > 2 && std::strcmp(perfective + n - 2, sya) == 0;
  const std::size_t verb = reflexive ? n - 2 : n;
  const char* tail = reflexive ? sya : "";
  const auto candidate = [&](std::size_t keep, const char* ending) {
    const int len = std::snprintf(out, size, "%.*s%s%s", static_cast<int>(keep), perfective, ending, tail);
    return len > 0 && static_cast<std::size_t>(len) < size && IsImperfectiveVerb(out);
  };
  for (const zq::WordLists::Item& item : zq::ListItems(zq::RuList::perfective_stem_change)) {
    const std::size_t e = item.text.size();
    // A stem of its own must stay before the ending: a prefix alone is none.
    if (verb <= e || std::memcmp(perfective + verb - e, item.text.data(), e) != 0) continue;
    char ending[32];
    if (item.value.size() >= sizeof ending) continue;
    std::memcpy(ending, item.value.data(), item.value.size());
    ending[item.value.size()] = '\0';
    if (candidate(verb - e, ending)) return true;
  }
  return VowelChangePartner(perfective, verb, tail, out, size);
}

bool CRuFinder::AspectPrefixPartner(const char* perfective, char* out, std::size_t size) {
  const std::size_t n = std::strlen(perfective);
  for (const zq::WordLists::Item& item : zq::ListItems(zq::RuList::perfective_prefix)) {
    const std::size_t p = item.text.size();
    // A stem of four letters at least must be left (мочь).
    if (n < p + 4 || std::memcmp(perfective, item.text.data(), p) != 0) continue;
    const int len = std::snprintf(out, size, "%s", perfective + p);
    if (len > 0 && static_cast<std::size_t>(len) < size && IsImperfectiveVerb(out)) return true;
  }
  return false;
}

bool CRuFinder::VowelChangePartner(const char* perfective, std::size_t verb, const char* tail, char* out,
                                   std::size_t size) {
  // The root's last о before a consonant becomes а in the partner, whose
  // suffix is -ывать or -ивать: the -ить or -ать of the perfective goes.
  // The -ть is compared alone: a -ся verb goes on after it.
  if (verb < 6 || std::memcmp(perfective + verb - 2, "ть"_w1251, 2) != 0) return false;
  const std::size_t stem = verb - 3;
  char root[64];
  if (stem >= sizeof root) return false;
  std::memcpy(root, perfective, stem);
  root[stem] = '\0';
  std::size_t o = stem;
  while (o > 0 && !IsVowel(static_cast<unsigned char>(root[o - 1]))) --o;
  if (o < 2 || static_cast<unsigned char>(root[o - 1]) != kO) return false;
  root[o - 1] = static_cast<char>(kA);
  for (const char* suffix : {"ивать"_w1251, "ывать"_w1251}) {
    const int len = std::snprintf(out, size, "%s%s%s", root, suffix, tail);
    if (len > 0 && static_cast<std::size_t>(len) < size && IsImperfectiveVerb(out)) return true;
  }
  return false;
}

#pragma once

// The grammemes of the OpenCorpora tag set that the kernel's data uses, and
// a tag as a set of them. The names are those of the tag tables; the enum
// order is ours (the tables name grammemes by text).

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zq::kern {

enum Gm : std::uint8_t {
  kPOST,
  kNOUN,
  kADJF,
  kADJS,
  kCOMP,
  kVERB,
  kINFN,
  kPRTF,
  kPRTS,
  kGRND,
  kNUMR,
  kADVB,
  kNPRO,
  kPRED,
  kPREP,
  kCONJ,
  kPRCL,
  kINTJ,
  kANim,
  kanim,
  kinan,
  kGNdr,
  kmasc,
  kfemn,
  kneut,
  kMs_f,
  kNMbr,
  ksing,
  kplur,
  kSgtm,
  kPltm,
  kFixd,
  kCAse,
  knomn,
  kgent,
  kdatv,
  kaccs,
  kablt,
  kloct,
  kvoct,
  kgen1,
  kgen2,
  kacc2,
  kloc1,
  kloc2,
  kAbbr,
  kName,
  kSurn,
  kPatr,
  kGeox,
  kOrgn,
  kTrad,
  kSubx,
  kSupr,
  kQual,
  kApro,
  kAnum,
  kPoss,
  kV_ey,
  kV_oy,
  kCmp2,
  kV_ej,
  kASpc,
  kperf,
  kimpf,
  kTRns,
  ktran,
  kintr,
  kImpe,
  kImpx,
  kMult,
  kRefl,
  kPErs,
  k1per,
  k2per,
  k3per,
  kTEns,
  kpres,
  kpast,
  kfutr,
  kMOod,
  kindc,
  kimpr,
  kINvl,
  kincl,
  kexcl,
  kVOic,
  kactv,
  kpssv,
  kInfr,
  kSlng,
  kArch,
  kLitr,
  kErro,
  kDist,
  kQues,
  kDmns,
  kPrnt,
  kV_be,
  kV_en,
  kV_ie,
  kV_bi,
  kFimp,
  kPrdx,
  kCoun,
  kColl,
  kV_sh,
  kAf_p,
  kInmx,
  kVpre,
  kAnph,
  kInit,
  kAdjx,
  kGmCount,
};

inline constexpr std::string_view kGmNames[kGmCount] = {
    "POST", "NOUN", "ADJF", "ADJS", "COMP", "VERB", "INFN", "PRTF",
    "PRTS", "GRND", "NUMR", "ADVB", "NPRO", "PRED", "PREP", "CONJ",
    "PRCL", "INTJ", "ANim", "anim", "inan", "GNdr", "masc", "femn",
    "neut", "Ms-f", "NMbr", "sing", "plur", "Sgtm", "Pltm", "Fixd",
    "CAse", "nomn", "gent", "datv", "accs", "ablt", "loct", "voct",
    "gen1", "gen2", "acc2", "loc1", "loc2", "Abbr", "Name", "Surn",
    "Patr", "Geox", "Orgn", "Trad", "Subx", "Supr", "Qual", "Apro",
    "Anum", "Poss", "V-ey", "V-oy", "Cmp2", "V-ej", "ASpc", "perf",
    "impf", "TRns", "tran", "intr", "Impe", "Impx", "Mult", "Refl",
    "PErs", "1per", "2per", "3per", "TEns", "pres", "past", "futr",
    "MOod", "indc", "impr", "INvl", "incl", "excl", "VOic", "actv",
    "pssv", "Infr", "Slng", "Arch", "Litr", "Erro", "Dist", "Ques",
    "Dmns", "Prnt", "V-be", "V-en", "V-ie", "V-bi", "Fimp", "Prdx",
    "Coun", "Coll", "V-sh", "Af-p", "Inmx", "Vpre", "Anph", "Init",
    "Adjx",
};

static_assert(kGmCount <= 128, "a tag is a 128-bit set");

namespace detail {

// Every grammeme name has four letters; packed into a number, first letter
// highest, a name is found by a binary search over numbers, as the tag
// table asks for some twenty thousand of them at open.
constexpr std::uint32_t PackGmName(std::string_view name) {
  std::uint32_t v = 0;
  for (char c : name) v = (v << 8) | static_cast<unsigned char>(c);
  return v;
}

struct GmKey {
  std::uint32_t packed;
  Gm gm;
};

inline constexpr auto kGmsByName = [] {
  std::array<GmKey, kGmCount> keys{};
  for (int i = 0; i < kGmCount; ++i) keys[i] = {PackGmName(kGmNames[i]), static_cast<Gm>(i)};
  std::sort(keys.begin(), keys.end(), [](const GmKey& a, const GmKey& b) { return a.packed < b.packed; });
  return keys;
}();

}  // namespace detail

// The grammeme of a name from the tag tables; kGmCount when unknown.
constexpr Gm GmByName(std::string_view name) {
  if (name.size() != 4) return kGmCount;
  std::uint32_t packed = detail::PackGmName(name);
  const auto& keys = detail::kGmsByName;
  auto at = std::lower_bound(keys.begin(), keys.end(), packed,
                             [](const detail::GmKey& k, std::uint32_t p) { return k.packed < p; });
  return at != keys.end() && at->packed == packed ? at->gm : kGmCount;
}

static_assert([] {
  for (int i = 0; i < kGmCount; ++i)
    if (kGmNames[i].size() != 4 || GmByName(kGmNames[i]) != i) return false;
  return GmByName("") == kGmCount && GmByName("NOUNS") == kGmCount && GmByName("NOU") == kGmCount &&
         GmByName("ZZZZ") == kGmCount && GmByName("noun") == kGmCount;
}(), "every grammeme name is found, and found once");

// A set of grammemes.
struct GmSet {
  std::uint64_t bits[2] = {0, 0};

  constexpr GmSet() = default;
  constexpr GmSet(std::initializer_list<Gm> gms) {
    for (Gm g : gms) Add(g);
  }
  constexpr void Add(Gm g) { bits[g >> 6] |= std::uint64_t{1} << (g & 63); }
  constexpr void Remove(Gm g) { bits[g >> 6] &= ~(std::uint64_t{1} << (g & 63)); }
  constexpr bool Has(Gm g) const { return (bits[g >> 6] >> (g & 63)) & 1; }
  constexpr bool HasAll(const GmSet& o) const {
    return (bits[0] & o.bits[0]) == o.bits[0] && (bits[1] & o.bits[1]) == o.bits[1];
  }
  constexpr bool HasAny(const GmSet& o) const { return (bits[0] & o.bits[0]) || (bits[1] & o.bits[1]); }
  constexpr GmSet operator&(const GmSet& o) const {
    GmSet r;
    r.bits[0] = bits[0] & o.bits[0];
    r.bits[1] = bits[1] & o.bits[1];
    return r;
  }
  constexpr bool operator==(const GmSet&) const = default;
};

}  // namespace zq::kern

/*
 * Translates attribute names to codes and back, and expands the codes of a source word into
 * grammar fields. Both name lookups get their table and its size from GetAttrNameTable, and
 * compile-time checks keep the code of a row equal to its index. SetGrSrcAttr first stores the raw
 * codes in the grammar, then SetGrSrcAttr1 reads them back from there and applies one row of
 * effects for the grammar code and one for the secondary code, in that order, so the secondary row
 * wins where both set the class, case or person. Stem-change codes have names and are stored, but
 * have no effects here. The tables are constant, so the only state changed is the caller's record.
 */
#include "common/src_attr_codes.h"

#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/char_codes.h"

namespace {

using zq::GramBit;

// Attribute records hold these numbers, so a row put in the middle would change the meaning of
// records already stored; a new name goes at the end, with the count in the header raised.
constexpr AttrName kGrammarNames[] = {
    {"EMPTY", 0},     {"NM", 1},         {"NMa", 2},        {"NF", 3},         {"NFa", 4},
    {"NMF", 5},       {"NMFa", 6},       {"N", 7},          {"Na", 8},         {"NMS", 9},
    {"NMaS", 10},     {"NFS", 11},       {"NFaS", 12},      {"NMFS", 13},      {"NMFaS", 14},
    {"NS", 15},       {"NP", 16},        {"NPa", 17},       {"nSG", 18},       {"nPN", 19},
    {"nPG", 20},      {"AqyY", 21},      {"Aqy", 22},       {"AqY", 23},       {"AqyYF", 24},
    {"AqyF", 25},     {"AqYF", 26},      {"AqF", 27},       {"Ar", 28},        {"ac", 29},
    {"asMN", 30},     {"aHM", 31},       {"aHSD", 32},      {"V", 33},         {"V1", 34},
    {"V1P", 35},      {"V2", 36},        {"V_R", 37},       {"V1_R", 38},      {"V1P_R", 39},
    {"V2_R", 40},     {"VR", 41},        {"V1R", 42},       {"V1PR", 43},      {"V2R", 44},
    {"imper", 45},    {"v1S", 46},       {"v3S", 47},       {"v3P", 48},       {"v_past_M", 49},
    {"v_past_F", 50}, {"G", 51},         {"G_past", 52},    {"G_passive", 53}, {"E", 54},
    {"dee", 55},      {"Predicate", 56}, {"InsWord", 57},   {"D", 58},         {"H", 59},
    {"P", 60},        {"C", 61},         {"J", 62},         {"op", 63},        {"M", 64},
    {"NFP", 65},
};

// The code travels in a six-bit signed field, so 31 is the highest that fits: 32 would be read
// back as -32.
constexpr AttrName kSecondaryNames[] = {
    {"NOTHING", 0}, {"ArRel", 1},      {"ArOrd", 2},     {"ArPos", 3},     {"VImpTrans", 4},
    {"VImpIntr", 5}, {"VPerTrans", 6}, {"VPerIntr", 7},  {"VT", 8},        {"VI", 9},
    {"DComp", 10},  {"opO", 11},       {"opP", 12},      {"MR1S", 13},     {"MR2S", 14},
    {"MR3SM", 15},  {"MR3SF", 16},     {"MR3S", 17},     {"MR1P", 18},     {"MR2P", 19},
    {"MR3P", 20},   {"MO", 21},        {"MP", 22},       {"MR", 23},       {"MM", 24},
};

// The record keeps this code in eight unsigned bits, so it has room up to 255.
constexpr AttrName kStemChangeNames[] = {
    {"DoNothing", 0}, {"D1", 1},        {"D2", 2},         {"D3", 3},         {"D4", 4},
    {"D5", 5},        {"D6", 6},        {"D7", 7},         {"D8", 8},         {"C", 9},
    {"Z_C", 10},      {"Z_D2", 11},     {"Z_Rj", 12},      {"Z_Rx", 13},      {"D1_C", 14},
    {"D1_U", 15},     {"D1_UMin", 16},  {"D1_CU", 17},     {"D1_Rx", 18},     {"D1_D1i", 19},
    {"D1_D1x", 20},   {"D1_en", 21},    {"D1_er", 22},     {"D1_jat", 23},    {"v", 24},
    {"d", 25},        {"zh", 26},       {"n", 27},         {"t", 28},         {"ch", 29},
    {"D1b", 30},      {"D1d", 31},      {"D1e", 32},       {"D1zh", 33},      {"D1l", 34},
    {"D1m", 35},      {"D1n", 36},      {"D1o", 37},       {"D1t", 38},       {"D1ch", 39},
    {"D1x", 40},      {"D1im", 41},     {"D1ud", 42},      {"D1jazh", 43},    {"D1eml", 44},
    {"D1obx", 45},    {"D2d", 46},      {"D2zh", 47},      {"D2t", 48},       {"D2ch", 49},
    {"D2sh", 50},     {"D2sch", 51},    {"D2el", 52},      {"D2er", 53},      {"D2zhd", 54},
    {"D2jm", 55},     {"D2m", 56},      {"D2ov", 57},      {"D2on", 58},      {"D2ym", 59},
    {"D2jad", 60},    {"D2obx", 61},    {"D2ovx", 62},     {"D2ozhzh", 63},   {"D2ozhm", 64},
    {"D2ozhn", 65},   {"D2ojm", 66},    {"D2olx", 67},     {"D2omn", 68},     {"D2opx", 69},
    {"D2oshx", 70},   {"D2bovx", 71},   {"D2bopx", 72},    {"D2ozxm", 73},    {"D3r", 74},
    {"D3u", 75},      {"D3sch", 76},    {"D3ju", 77},      {"D3el", 78},      {"D3re", 79},
    {"D3shl", 80},    {"D3opx", 81},    {"D3ocht", 82},    {"D3oshx", 83},    {"D4er", 84},
    {"D4esch", 85},   {"D4ber", 86},    {"D4gon", 87},     {"D4der", 88},     {"D4zov", 89},
    {"D4omr", 90},    {"D4opr", 91},    {"D4otr", 92},     {"D4ser", 93},     {"D4zocht", 94},
    {"D5zopr", 95},   {"D5zotr", 96},   {"D5krad", 97},    {"D5stel", 98},    {"D6sstel", 99},
    {"Ca", 100},      {"Rxa", 101},     {"Z_U", 102},      {"D2_i", 103},     {"D2_x", 104},
    {"D3zopx", 105},  {"D3zoshx", 106}, {"D1a", 107},      {"D1ja", 108},     {"D3eml", 109},
    {"D4bopr", 110},
};

// GetAttrNameTable hands out the header's counts, not the array sizes, and the lookups take them
// as bounds; a count above the real size would let them read past the table.
static_assert(std::size(kGrammarNames) == kAttrGrammarCount);
static_assert(std::size(kSecondaryNames) == kAttrSecondaryCount);
static_assert(std::size(kStemChangeNames) == kAttrStemChangeCount);

// True when row i carries code i. GetAttrNameStr uses the code as an index while GetAttrNameIndex
// returns the stored code, so the two agree only while this holds.
template <std::size_t N>
consteval bool CodesAreIndexes(const AttrName (&table)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i].code != static_cast<std::int16_t>(i)) return false;
  return true;
}
// A row inserted without renumbering those after it stops the build here.
static_assert(CodesAreIndexes(kGrammarNames) && CodesAreIndexes(kSecondaryNames) &&
              CodesAreIndexes(kStemChangeNames));

// What one attribute code adds to the grammar: a class letter (0 keeps the
// one there), grammar bits, and a case set or a person that replace theirs
// (-1 leaves them alone).
struct AttrEffect {
  unsigned char cls;
  // Five is the longest list in the tables, as in AqyY (21) and AqyYF (24); a row with six bits
  // needs a larger array.
  GramBit bits[5];
  // Entries from this index on are fillers, not bits to set.
  unsigned char bitCount;
  // A mask of case bits. It must stay below 128, because a negative value means that the case set
  // is left alone.
  signed char caseSet;
  // The rows give 1 to 3; a 0 here would overwrite the person, not skip it.
  signed char person;
};

// Sg and SgOnly, like Pl and PlOnly, are different bits: the N rows use the Only ones, while rows
// for one form, such as nSG, v3S or MR1S, use the plain ones.
constexpr GramBit M = zq::kGrMasculine, F = zq::kGrFeminine, Sg = zq::kGrSingular,
                  Pl = zq::kGrPlural, SgOnly = zq::kGrSingularOnly, PlOnly = zq::kGrPluralOnly,
                  Anim = zq::kGrAnimate;
// FullOnly and Short exclude each other: no row sets both. Among the Aq rows, those whose name
// ends in F take Short and the others FullOnly.
constexpr GramBit Qual = zq::kGrQualitative, Compar = zq::kGrComparative,
                  Superl = zq::kGrSuperlative, Synth = zq::kGrSyntheticComparison,
                  FullOnly = zq::kGrFullFormOnly, Short = zq::kGrShortForm, Rel = zq::kGrRelative;
// The two aspect bits may stand together in spite of their names: V2, V2_R and V2R set both, so
// testing one of them does not rule out the other. ReflOnly and NonRefl do not share a row.
constexpr GramBit PerfOnly = zq::kGrPerfectiveOnly, ImperfOnly = zq::kGrImperfectiveOnly,
                  ReflOnly = zq::kGrReflexiveOnly, NonRefl = zq::kGrNonReflexiveOnly,
                  Imper = zq::kGrImperative, Past = zq::kGrPast;
// Word 4, bit 20. It is all that separates G_passive (53) from G (51), and E (54) has it too.
constexpr GramBit Flag4_20{4, 20};

constexpr signed char kNom = zq::kCaseBitNominative, kGen = zq::kCaseBitGenitive;

// Builds one row. A person without a case set needs the -1 spelled out: E('v', {Sg}, -1, 3) gives
// class v, one bit, the case set untouched and person 3.
constexpr AttrEffect E(unsigned char cls, std::initializer_list<GramBit> bits, signed char caseSet = -1,
                       signed char person = -1) {
  AttrEffect e{cls, {}, 0, caseSet, person};
  // The count serves as the next free slot and ends as the length. As the tables are constexpr, a
  // sixth bit would write past the array during constant evaluation and fail to compile.
  for (GramBit b : bits) e.bits[e.bitCount++] = b;
  return e;
}

// Effects of the grammar codes 1 to 64, by code.
constexpr AttrEffect kGrammarEffects[] = {
    /* 0 EMPTY */ E(0, {}),
    /* 1 NM */ E('N', {M}),
    /* 2 NMa */ E('N', {M, Anim}),
    /* 3 NF */ E('N', {F}),
    /* 4 NFa */ E('N', {F, Anim}),
    /* 5 NMF */ E('N', {M, F}),
    /* 6 NMFa */ E('N', {M, F, Anim}),
    /* 7 N */ E('N', {}),
    /* 8 Na */ E('N', {Anim}),
    /* 9 NMS */ E('N', {M, SgOnly}),
    /* 10 NMaS */ E('N', {M, Anim, SgOnly}),
    /* 11 NFS */ E('N', {F, SgOnly}),
    /* 12 NFaS */ E('N', {F, Anim, SgOnly}),
    /* 13 NMFS */ E('N', {M, F, SgOnly}),
    /* 14 NMFaS */ E('N', {M, F, Anim, SgOnly}),
    /* 15 NS */ E('N', {SgOnly}),
    /* 16 NP */ E('N', {PlOnly}),
    /* 17 NPa */ E('N', {Anim, PlOnly}),
    /* 18 nSG */ E('n', {Sg}, kGen),
    /* 19 nPN */ E('n', {Pl}, kNom),
    /* 20 nPG */ E('n', {Pl}, kGen),
    /* 21 AqyY */ E('A', {Qual, Compar, Superl, Synth, FullOnly}),
    /* 22 Aqy */ E('A', {Qual, Compar, Synth, FullOnly}),
    /* 23 AqY */ E('A', {Qual, Superl, Synth, FullOnly}),
    /* 24 AqyYF */ E('A', {Qual, Compar, Superl, Synth, Short}),
    /* 25 AqyF */ E('A', {Qual, Compar, Synth, Short}),
    /* 26 AqYF */ E('A', {Qual, Superl, Synth, Short}),
    /* 27 AqF */ E('A', {Qual, Short}),
    /* 28 Ar */ E('A', {Rel, FullOnly}),
    /* 29 ac */ E('a', {Qual, Compar}),
    /* 30 asMN */ E('a', {Qual, Superl, Synth, M}, kNom),
    /* 31 aHM */ E('a', {Qual, Short, M}),
    /* 32 aHSD */ E('d', {Qual, Short, Sg}),
    /* 33 V */ E('V', {}),
    /* 34 V1 */ E('V', {ImperfOnly}),
    /* 35 V1P */ E('V', {PerfOnly}),
    /* 36 V2 */ E('V', {PerfOnly, ImperfOnly}),
    /* 37 V_R */ E('V', {NonRefl}),
    /* 38 V1_R */ E('V', {ImperfOnly, NonRefl}),
    /* 39 V1P_R */ E('V', {PerfOnly, NonRefl}),
    /* 40 V2_R */ E('V', {PerfOnly, ImperfOnly, NonRefl}),
    /* 41 VR */ E('V', {ReflOnly}),
    /* 42 V1R */ E('V', {ImperfOnly, ReflOnly}),
    /* 43 V1PR */ E('V', {PerfOnly, ReflOnly}),
    /* 44 V2R */ E('V', {PerfOnly, ImperfOnly, ReflOnly}),
    /* 45 imper */ E('v', {Imper, Sg}),
    /* 46 v1S */ E('v', {Sg}, -1, 1),
    /* 47 v3S */ E('v', {Sg}, -1, 3),
    /* 48 v3P */ E('v', {Pl}, -1, 3),
    /* 49 v_past_M */ E('v', {Past, M}),
    /* 50 v_past_F */ E('v', {Past, F}),
    /* 51 G */ E('G', {ImperfOnly, M, Sg}, kNom),
    /* 52 G_past */ E('G', {Past, M, Sg}, kNom),
    /* 53 G_passive */ E('G', {ImperfOnly, Flag4_20, M, Sg}, kNom),
    /* 54 E */ E('E', {Past, Flag4_20, M, Sg}, kNom),
    /* 55 dee */ E(zq::kClsAdverbialParticiple, {}),
    /* 56 Predicate */ E(zq::kClsPredicate, {}),
    /* 57 InsWord */ E(zq::kClsInsertedWord, {}),
    /* 58 D */ E('D', {}),
    /* 59 H */ E('I', {}),
    /* 60 P */ E('P', {}),
    /* 61 C */ E('C', {}),
    /* 62 J */ E('J', {}),
    /* 63 op */ E('w', {}),
    /* 64 M */ E('M', {}),
};
// Rows 0 to 64, the range SetGrSrcAttr1 lets through; a longer table needs that bound raised as
// well.
static_assert(std::size(kGrammarEffects) == 65);

// Effects of the secondary codes, by code; a class letter here replaces the
// one the grammar code gave. Codes 0, 1, 11, 12 and 23 add nothing.
constexpr AttrEffect kSecondaryEffects[] = {
    /* 0 NOTHING */ E(0, {}),
    /* 1 ArRel */ E(0, {}),
    /* 2 ArOrd */ E(0, {zq::kGrOrdinal}),
    /* 3 ArPos */ E(0, {zq::kGrPossessive}),
    /* 4 VImpTrans */ E(0, {zq::kGrTransitive}),
    /* 5 VImpIntr */ E(0, {zq::kGrIntransitive}),
    /* 6 VPerTrans */ E(0, {zq::kGrPerfective, zq::kGrTransitive}),
    /* 7 VPerIntr */ E(0, {zq::kGrPerfective, zq::kGrIntransitive}),
    /* 8 VT */ E(0, {zq::kGrTransitive}),
    /* 9 VI */ E(0, {zq::kGrIntransitive}),
    /* 10 DComp */ E(0, {zq::kGrComparative}),
    /* 11 opO */ E(0, {}),
    /* 12 opP */ E(0, {}),
    /* 13 MR1S */ E('R', {Sg, Anim}, -1, 1),
    /* 14 MR2S */ E('R', {Sg, Anim}, -1, 2),
    /* 15 MR3SM */ E('R', {Sg, M}, -1, 3),
    /* 16 MR3SF */ E('R', {Sg, F}, -1, 3),
    /* 17 MR3S */ E('R', {Sg}, -1, 3),
    /* 18 MR1P */ E('R', {Pl, Anim}, -1, 1),
    /* 19 MR2P */ E('R', {Pl, Anim}, -1, 2),
    /* 20 MR3P */ E('R', {Pl}, -1, 3),
    /* 21 MO */ E('O', {Sg, M}),
    /* 22 MP */ E(0, {zq::kGrSubstAdjective, Sg, M}),
    /* 23 MR */ E(0, {}),
    /* 24 MM */ E(0, {GramBit{4, 16}, Sg, M}),
};
static_assert(std::size(kSecondaryEffects) == kAttrSecondaryCount);

// Bits are only added, while class, case set and person are replaced. Bits from an earlier use of
// the same record therefore stay, so a grammar meant for another word has to be cleared first.
void Apply(GRAMINFO& g, const AttrEffect& e) {
  // A zero class keeps the letter already there: V (33) with VT (8) stays V and gains the
  // transitive bit, while M (64) with MO (21) ends as O.
  if (e.cls) zq::GrPut(g, zq::kGrAttrClass, e.cls);
  for (unsigned i = 0; i < e.bitCount; ++i) zq::GrSet(g, e.bits[i]);
  // The sign is tested before the cast, since -1 turned unsigned would be all ones.
  if (e.caseSet >= 0) zq::GrPut(g, zq::kGrCaseSet, static_cast<std::uint32_t>(e.caseSet));
  if (e.person >= 0) zq::GrPut(g, zq::kGrPerson, static_cast<std::uint32_t>(e.person));
}

}  // namespace

// Table and size are picked in the same case, so they cannot get out of step. The kind is a plain
// short, so values outside the enum do arrive and fall to the default.
const AttrName* GetAttrNameTable(short kind, short* count) {
  const AttrName* table = nullptr;
  short n = 0;
  switch (kind) {
    case kAttrGrammar:
      table = kGrammarNames;
      n = kAttrGrammarCount;
      break;
    case kAttrSecondary:
      table = kSecondaryNames;
      n = kAttrSecondaryCount;
      break;
    case kAttrStemChange:
      table = kStemChangeNames;
      n = kAttrStemChangeCount;
      break;
    default:
      break;
  }
  // Written for an unknown kind too, so the caller's variable does not keep an old value; a caller
  // that needs no size may pass null.
  if (count) *count = n;
  return table;
}

const char* GetAttrNameStr(short kind, short code) {
  short n = 0;
  const AttrName* table = GetAttrNameTable(kind, &n);
  // The range is checked before the code becomes an index. The name returned is a string literal:
  // it lasts as long as the program and is not to be freed.
  if (!table || code < 0 || code >= n) return nullptr;
  return table[code].name;
}

// The kind is checked before the name, so an unknown kind gives 0 even with a null name. 0 is also
// the code of EMPTY, NOTHING and DoNothing, so the result alone does not tell these cases apart.
short GetAttrNameIndex(short kind, const char* name) {
  short n = 0;
  const AttrName* table = GetAttrNameTable(kind, &n);
  if (!table) return 0;
  if (!name) return -1;
  // The comparison has to respect case, because some names differ in nothing else: Aqy is 22 and
  // AqY is 23.
  for (short i = 0; i < n; ++i)
    if (std::strcmp(table[i].name, name) == 0) return table[i].code;
  return -1;
}

// For example, w[0] = 0x00020821 holds grammar code 0x21 = 33 (V), secondary code 8 (VT) and stem
// change 2 (D2): the grammar gets these codes, paradigm base 2, class V and the transitive bit.
void SetGrSrcAttr(GRAMINFO* gram, const GRSRCATTR* attr) {
  if (!gram || !attr) return;
  GRAMINFO& g = *gram;
  zq::GrPut(g, zq::kGrSrcAttrBits, zq::SaGet(*attr, zq::kSaTwoBits));
  zq::GrPut(g, zq::kGrSrcAttrCode, zq::SaGet(*attr, zq::kSaGrammar));
  // Stored with its sign: 63 in the six-bit field goes in as -1, where a plain SaGet would store
  // 63.
  zq::GrPut(g, zq::kGrSrcAttrCode2, static_cast<std::uint32_t>(zq::SaSecondarySigned(*attr)));
  zq::GrPut(g, zq::kGrParaBase, zq::SaGet(*attr, zq::kSaStemChange));
  zq::GrPut(g, zq::kGrParaNumber, zq::SaGet(*attr, zq::kSaParaNumber));
  zq::GrPut(g, zq::kGrParaFlag, zq::SaGet(*attr, zq::kSaParaFlag));
  // Must come last, as it takes both codes from the grammar fields filled above and not from the
  // attribute record.
  SetGrSrcAttr1(gram);
}

// Can be called alone on a grammar whose code fields are already filled. A second call with the
// same codes changes nothing more.
void SetGrSrcAttr1(GRAMINFO* gram) {
  if (!gram) return;
  GRAMINFO& g = *gram;
  // Read as signed, so a stored code of 128 or more turns negative and is skipped: 200 becomes
  // -56.
  const auto code = static_cast<signed char>(zq::GrGet(g, zq::kGrSrcAttrCode));
  // Code 0 would add nothing, and 65 (NFP) has a name but no row of effects, so the bound also
  // keeps the index inside the table.
  if (code >= 1 && code <= 64) Apply(g, kGrammarEffects[code]);
  const auto code2 = static_cast<signed char>(zq::GrGet(g, zq::kGrSrcAttrCode2));
  // Applied second so that its class and person replace those of the grammar code. A negative code
  // is skipped, and 0 applies an empty row.
  if (code2 >= 0 && code2 < kAttrSecondaryCount) Apply(g, kSecondaryEffects[code2]);
}

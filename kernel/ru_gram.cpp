/*
 * Maps dictionary tags to the system's grammar bits and class letters, and the generator's small
 * integers to grammemes. The functions keep no state and fall back to a default where nothing
 * matches. TagToGram and CaseGm each hold the same six-case table, whose order defines case index
 * 0 to 5, so a change to one must be made in the other.
 */
#include "kernel/ru_gram.h"

namespace zq::kern {

GRAMINFO TagToGram(const RuTag& tag) {
  GRAMINFO g{};
  const GmSet& s = tag.gms;
  struct Map {
    Gm gm;
    GramBit bit;
  };
  // Rows are independent, so a grammeme may set several bits and several grammemes one bit: kperf
  // gives both kGrPerfective and kGrPerfectiveOnly, while kName, kGeox and kSurn all give
  // kGrProperNoun.
  static constexpr Map kBits[] = {
      {kmasc, kGrMasculine},    {kfemn, kGrFeminine},       {kneut, kGrNeuter},
      {ksing, kGrSingular},     {kplur, kGrPlural},         {kSgtm, kGrSingularOnly},
      {kPltm, kGrPluralOnly},   {kanim, kGrAnimate},        {ktran, kGrTransitive},
      {kperf, kGrPerfective},   {kperf, kGrPerfectiveOnly}, {kimpf, kGrImperfectiveOnly},
      {kpast, kGrPast},         {kpssv, kGrPassive},        {kimpr, kGrImperative},
      {kpres, kGrPresent},      {kfutr, kGrFuture},         {kimpf, kGrNotPerfective},
      {kintr, kGrIntransitive}, {kName, kGrProperNoun},     {kGeox, kGrProperNoun},
      {kSurn, kGrProperNoun},   {kADJS, kGrShortForm},      {kPRTS, kGrShortForm},
      {kQual, kGrQualitative},  {kAnum, kGrOrdinal},        {kPoss, kGrPossessive},
      {kCOMP, kGrComparative},  {kSupr, kGrSuperlative},
  };
  for (const Map& m : kBits)
    if (s.Has(m.gm)) GrSet(g, m.bit);
  if (s.Has(kMs_f)) {
    GrSet(g, kGrMasculine);
    GrSet(g, kGrFeminine);
  }
  static constexpr Gm kCases[] = {knomn, kgent, kdatv, kaccs, kablt, kloct};
  unsigned cases = 0;
  // Bit c stands for case index c: a tag with kgent and kaccs gives 2 + 8 = 10.
  for (int c = 0; c < 6; ++c)
    if (s.Has(kCases[c])) cases |= 1u << c;
  // The second genitive, locative and accusative have no index and fold into their main case;
  // kvoct sets no bit.
  if (s.Has(kgen2)) cases |= kCaseBitGenitive;
  if (s.Has(kloc2)) cases |= kCaseBitPrepositional;
  if (s.Has(kacc2)) cases |= kCaseBitAccusative;
  GrPut(g, kGrCaseSet, cases);
  if (s.Has(k1per)) GrPut(g, kGrPerson, 1);
  if (s.Has(k2per)) GrPut(g, kGrPerson, 2);
  if (s.Has(k3per)) GrPut(g, kGrPerson, 3);
  return g;
}

char PosClass(Gm pos) {
  switch (pos) {
    case kNOUN: return 'N';
    case kADJF: case kADJS: case kCOMP: return 'A';
    case kVERB: case kINFN: return 'V';
    case kPRTF: case kPRTS: return 'E';
    case kGRND: return 'G';
    case kADVB: case kPRED: return 'D';
    case kNUMR: return 'Q';
    case kNPRO: return 'M';
    case kPREP: return 'P';
    case kCONJ: return 'C';
    case kPRCL: return 'f';
    case kINTJ: return 'J';
    default: return '?';
  }
}

Gm CaseGm(int case_index) {
  static constexpr Gm kCases[] = {knomn, kgent, kdatv, kaccs, kablt, kloct};
  // An index outside 0 to 5 gives the nominative.
  return case_index >= 0 && case_index < 6 ? kCases[case_index] : knomn;
}

Gm GenderGm(int gender) { return gender == 2 ? kfemn : gender == 0 ? kneut : kmasc; }

Gm PersonGm(int person) { return person == 1 ? k1per : person == 2 ? k2per : k3per; }

}  // namespace zq::kern

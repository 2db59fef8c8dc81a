#pragma once

// Every grammar name at once, for code that tests and edits word records
// outside namespace zq: `using namespace zq::names;` brings the record
// namespaces (src::, ru::, tgt::, sem::), the agreement bytes and their
// values, and the case bits.

#include "common/agreement_bytes.h"
#include "common/graminfo.h"
#include "common/russian_bits.h"
#include "common/semantic_bits.h"
#include "common/source_bits.h"
#include "common/target_bits.h"
#include "common/word_bits.h"

namespace zq::names {

namespace src = zq::src;
namespace ru = zq::ru;
namespace tgt = zq::tgt;
namespace sem = zq::sem;

using zq::kAgrAspect;
using zq::kAgrCase;
using zq::kAgrCase2;
using zq::kAgrFlags;
using zq::kAgrGender;
using zq::kAgrNumber;
using zq::kAgrPassive;
using zq::kAgrPerson;
using zq::kAgrShort;
using zq::kAgrTense;

using zq::kFlCompound;
using zq::kFlConditional;
using zq::kFlImperative;
using zq::kFlJoined;
using zq::kFlQuestion;
using zq::kFlReflexive;

using zq::kCaseBitAccusative;
using zq::kCaseBitDative;
using zq::kCaseBitGenitive;
using zq::kCaseBitInstrumental;
using zq::kCaseBitNominative;
using zq::kCaseBitPrepositional;
using zq::kCaseBitsAll;

using zq::Gb;
using zq::GbHas;
using zq::GbIs;
using zq::GbSet;
using zq::GbShare;
using zq::GbZero;
using zq::OrGb;
using zq::SameGb;
using zq::SetGb;
using zq::TakeGb;

}  // namespace zq::names

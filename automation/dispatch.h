#pragma once

// Late binding of ITranslator: a method by its dispatch id (1 to 26, the
// order of the interface) with its arguments in a small variant type. The
// table of methods also describes each argument, so that the D-Bus service
// and its interface description are made from it.
//
// Argument kinds, one letter each, in the method's order:
//   s text in         S text out
//   n 16-bit in       N 16-bit out
//   l 32-bit in       L 32-bit out
//   t TUNING in       o TUNING in that may be left out     T TUNING out
//   r runs in         R runs out (TranslatePara: the run count is the runs')

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "automation/itranslator.h"


namespace ketrel {

struct DispatchMethod {
  int id;
  const char* name;
  const char* arguments;       // kinds, as above
  const char* argumentNames;   // blank-separated, one per kind
};

KETREL32_API const std::array<DispatchMethod, 26>& DispatchTable();
// The dispatch id of a method name (with case), or 0.
KETREL32_API int DispatchIdOf(std::string_view name);

// One argument.
struct Variant {
  enum class Kind { kEmpty, kShort, kLong, kText, kTuning, kRuns };
  Kind kind = Kind::kEmpty;
  short s = 0;
  long l = 0;
  std::u16string text;
  TUNING tuning{};
  std::vector<TEXTFORMAT_C> runs;

  static Variant Short(short v) { Variant x; x.kind = Kind::kShort; x.s = v; return x; }
  static Variant Long(long v) { Variant x; x.kind = Kind::kLong; x.l = v; return x; }
  static Variant Text(std::u16string v) { Variant x; x.kind = Kind::kText; x.text = std::move(v); return x; }
  static Variant Tuning(const TUNING& v) { Variant x; x.kind = Kind::kTuning; x.tuning = v; return x; }
  static Variant Runs(std::vector<TEXTFORMAT_C> v) { Variant x; x.kind = Kind::kRuns; x.runs = std::move(v); return x; }
};

// Calls the method: one variant per argument kind, in order; the in kinds
// must hold their type (an 'o' may be empty), the out ones receive the
// results. kInvalidArgument for an unknown id or arguments of the wrong
// number or type.
KETREL32_API Status Invoke(ITranslator& translator, int dispatchId, std::vector<Variant>& arguments);

}  // namespace ketrel

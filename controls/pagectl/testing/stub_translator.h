#pragma once

// A translator for the page control's tests and fuzz target: every call
// succeeds and does nothing, except TranslatePara, which answers from a
// script (a source text -> its translation and where each run comes back)
// or, for a text not in the script, with the text in capitals and every run
// where it was. Calls are recorded.

#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "automation/itranslator.h"

namespace ketrel::pagectl::test_support {

struct ScriptedAnswer {
  std::u16string text;
  std::vector<std::pair<int, int>> runs;  // offset and len of each run sent, in order
};

struct SentCall {
  std::u16string text;
  std::vector<TEXTFORMAT_C> runs;
};

class StubTranslator : public ITranslator {
 public:
  std::map<std::u16string, ScriptedAnswer> script;
  std::vector<SentCall> calls;
  // Called before each paragraph; a status other than kOk fails the call.
  std::function<Status(std::u16string_view)> before;
  std::size_t limit = 65532;  // longer texts are refused as too long

  static std::u16string Capitals(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
      else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c = static_cast<char16_t>(c - 32);
      else if (c >= 0x430 && c <= 0x44F) c = static_cast<char16_t>(c - 32);
    }
    return out;
  }

  Status TranslatePara(std::u16string* newText, std::u16string_view oldText, std::vector<TEXTFORMAT_C>* newRuns,
                       const TEXTFORMAT_C* oldRuns, short runCount, short, long, long) override {
    calls.push_back({std::u16string(oldText), std::vector<TEXTFORMAT_C>(oldRuns, oldRuns + (oldRuns ? runCount : 0))});
    if (oldText.size() > limit) return Status::kTooLong;
    if (before) {
      if (Status s = before(oldText); s != Status::kOk) return s;
    }
    std::vector<TEXTFORMAT_C> runs = calls.back().runs;
    auto it = script.find(std::u16string(oldText));
    if (it != script.end()) {
      *newText = it->second.text;
      for (std::size_t k = 0; k < runs.size() && k < it->second.runs.size(); ++k) {
        runs[k].offset = it->second.runs[k].first;
        runs[k].len = it->second.runs[k].second;
      }
    } else {
      *newText = Capitals(oldText);
    }
    if (newRuns != nullptr) *newRuns = runs;
    return Status::kOk;
  }

  Status InitProjects(std::u16string_view, short* n) override { if (n) *n = 1; return Status::kOk; }
  Status OpenProject(short) override { return Status::kOk; }
  Status CloseProject() override { return Status::kOk; }
  Status AddProject(std::u16string_view, std::u16string_view, std::u16string_view) override { return Status::kOk; }
  Status GetProjectName(std::u16string*, std::u16string*) override { return Status::kOk; }
  Status BeginTranslate(const TUNING* t, short) override {
    if (t) tuning = *t;
    if (t && tuningSeen) *tuningSeen = *t;
    ++begun;
    return Status::kOk;
  }
  Status EndTranslate() override { ++ended; return Status::kOk; }
  Status GetTuning(TUNING* t) override { if (t) *t = tuning; return Status::kOk; }
  Status SetTuning(const TUNING* t) override { if (t) tuning = *t; return Status::kOk; }
  Status RunWordBuilder(std::u16string_view, std::u16string_view, short) override { return Status::kOk; }
  Status AddWordToNot(std::u16string_view) override { return Status::kOk; }
  Status GetNotFile(std::u16string*) override { return Status::kOk; }
  Status RemoveAllNot() override { return Status::kOk; }
  Status InsertDictionary(std::u16string_view, short) override { return Status::kOk; }
  Status RemoveDictionary(std::u16string_view) override { return Status::kOk; }
  Status GetFirstDictionary(long* id) override { if (id) *id = 0; return Status::kOk; }
  Status GetNextDictionary(long* id) override { if (id) *id = 0; return Status::kOk; }
  Status GetDictionaryPath(std::u16string*, long) override { return Status::kOk; }
  Status GetDictionaryName(std::u16string_view, std::u16string*) override { return Status::kOk; }
  Status SetDictionaryName(std::u16string_view, std::u16string_view) override { return Status::kOk; }
  Status SelectGroup(std::u16string_view) override { return Status::kOk; }
  Status IsRuAnsiAlpha(short, short* r) override { if (r) *r = 0; return Status::kOk; }
  Status GetTuningEx(TUNING* t) override { if (t) *t = tuning; return Status::kOk; }
  Status SetTuningEx(const TUNING* t) override { if (t) tuning = *t; return Status::kOk; }
  Status BeginTranslateEx(const TUNING* t, short c) override { return BeginTranslate(t, c); }

  TUNING tuning{1033, 1049, -1, 0, 0, 0, 0, 0, 0};
  TUNING* tuningSeen = nullptr;  // where the tuning of BeginTranslate is also kept
  int begun = 0;
  int ended = 0;
};

}  // namespace ketrel::pagectl::test_support

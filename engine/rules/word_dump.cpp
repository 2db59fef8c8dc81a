#include "engine/rules/word_dump.h"

#include <atomic>
#include <cstring>

#include "engine/rules/parser_base.h"
#include "platform/message_sink.h"

namespace zq {

namespace {

std::atomic<std::FILE*> g_trace{nullptr};
thread_local std::FILE* t_trace = nullptr;

void AppendLetter(std::string& out, const char* name, char value) {
  if (value == 0) return;
  out += ' ';
  out += name;
  out += '=';
  out += platform::CodePageToUtf8(std::string(1, value), 1251);
}

void AppendWord(std::string& out, const in_word* w, char cls, int sourceCp, int targetCp) {
  out += cls == 0 ? std::string("\\0") : platform::CodePageToUtf8(std::string(1, cls), 1251);
  out += " \"" + platform::CodePageToUtf8(std::string(w->text, strnlen(w->text, sizeof w->text)), sourceCp) + '"';
  if (w->tran != nullptr && w->tran[0] != '\0') out += " -> \"" + platform::CodePageToUtf8(w->tran, targetCp) + '"';
  AppendLetter(out, "entry", w->entry_cls);
  AppendLetter(out, "old", w->old_cls);
  AppendLetter(out, "grp", w->grp_cls);
  AppendLetter(out, "mark", w->mark);
  AppendLetter(out, "feat", w->feat);
  AppendLetter(out, "form", w->mark2);
  if (w->state != 0) out += " state=" + std::to_string(w->state);
  for (int k = 0; k < kAgrSize; ++k)
    if (w->agr[k] != 0) out += " agr" + std::to_string(k) + '=' + std::to_string(w->agr[k]);
  if (w->head != nullptr)
    out += " head=\"" + platform::CodePageToUtf8(std::string(w->head->text, strnlen(w->head->text, kWordTextSize)),
                                                  sourceCp) + '"';
  if (w->prefix_tran[0] != '\0')
    out += " pre=\"" +
           platform::CodePageToUtf8(std::string(w->prefix_tran, strnlen(w->prefix_tran, kPrefixTranSize)), targetCp) +
           '"';
}

void AppendEntry(std::string& out, int i, const in_word* w, char cls, int sourceCp, int targetCp) {
  out += std::to_string(i) + ' ';
  AppendWord(out, w, cls, sourceCp, targetCp);
  out += '\n';
  for (const in_word* m = w->grp_first; m != nullptr; m = m == w->grp_last ? nullptr : next_word(m)) {
    out += "    + ";
    AppendWord(out, m, m->cls, sourceCp, targetCp);
    out += '\n';
  }
}

}  // namespace

std::string DumpWordArray(in_word* const* wordArray, const char* classes, int count, int sourceCp, int targetCp) {
  std::string out;
  for (int i = 0; i < count && wordArray[i] != nullptr; ++i)
    AppendEntry(out, i, wordArray[i], classes != nullptr ? classes[i] : wordArray[i]->cls, sourceCp, targetCp);
  return out;
}

std::string DumpQueue(const QUE* q, int sourceCp, int targetCp) {
  std::string out;
  int i = 0;
  for (const in_word* w = q != nullptr ? first_word(q) : nullptr; w != nullptr; w = next_word(w))
    AppendEntry(out, i++, w, w->cls, sourceCp, targetCp);
  return out;
}

void SetParserTrace(std::FILE* stream) { g_trace = stream; }
std::FILE* GetParserTrace() { return t_trace != nullptr ? t_trace : g_trace.load(); }
void SetThreadParserTrace(std::FILE* stream) { t_trace = stream; }

}  // namespace zq

std::string CParser::DumpSentence() const {
  return zq::DumpWordArray(words, cls_string, word_count, source_cp, target_cp);
}

std::string CParser::DumpGroups() const {
  return zq::DumpWordArray(groups, group_string, group_count, source_cp, target_cp);
}

void CParser::TraceStage(const char* stage) const {
  std::FILE* trace = zq::GetParserTrace();
  if (trace == nullptr) return;
  // The queue, not the view: a pass may leave the view behind the queue.
  std::string text = std::string("-- ") + stage + '\n' + zq::DumpQueue(queue, source_cp, target_cp);
  std::fputs(text.c_str(), trace);
  std::fflush(trace);
}

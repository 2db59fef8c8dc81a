/*
 * Fills the fixed-size record of one dictionary entry from its text line and words the refusals
 * for texts that are too long. SplitEntryLine checks the line, has the engine library split it
 * into roomy buffers, stores the pieces in a copy of the record and hands the copy over only when
 * all of them fitted. Each refusal goes through RefuseOverlong, which shows the message built by
 * OverlongMessage.
 */
#include "interface/entry_parts.h"

#include <cstdio>
#include <vector>

#include "common/cp_literal.h"
#include "engine/dictools/entry_parts.h"
#include "interface/word_builder.h"
#include "platform/message_sink.h"

using namespace zq::literals;

namespace zqwin {

void EntryParts::Reset() {
  // Clears the whole record as raw bytes, which holds only while its members are plain character
  // arrays; a std::string member would be destroyed by it. The code of kPartOther stays empty.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  partCode[kPartVerb][0] = 'V';
  partCode[kPartNoun][0] = 'N';
  partCode[kPartAdjective][0] = 'A';
  partCode[kPartAdverb][0] = 'D';
}

namespace {

const char* FieldName(EntryField f, bool russian) {
  switch (f) {
    case EntryField::kWord: return russian ? "слово"_w1251 : "word";
    case EntryField::kEntryLine: return russian ? "словарная статья"_w1251 : "entry";
    case EntryField::kTranslation: return russian ? "перевод"_w1251 : "translation";
    case EntryField::kLemma: return russian ? "начальная форма"_w1251 : "initial form";
    case EntryField::kGrammar: return russian ? "признаки"_w1251 : "grammar";
    case EntryField::kCode: return russian ? "код"_w1251 : "code";
  }
  return "";
}

}  // namespace

std::string OverlongMessage(EntryField field, std::size_t most, bool russian) {
  char text[160];
  if (russian)
    std::snprintf(text, sizeof text, "Слишком длинный текст (%s): не более %zu знаков."_w1251, FieldName(field, true),
                  most);
  else
    std::snprintf(text, sizeof text, "The %s is too long: at most %zu characters.", FieldName(field, false), most);
  return text;
}

void RefuseOverlong(EntryField field, std::size_t most, bool russian) {
  platform::Message m;
  m.caption = WordBuilderName(russian);
  m.text = OverlongMessage(field, most, russian);
  m.type = platform::kMbOk | platform::kMbIconExclamation;
  platform::ShowMessage(m);
}

// On success the fields that the split does not produce, such as partGram, keep their values.
bool SplitEntryLine(EntryParts& parts, short lang, short mode, std::string_view line, bool russian) {
  // A line of 355 characters still fits with its terminator, one of 356 is refused. A NUL inside
  // is refused too, since the split reads a C string and would stop there.
  if (line.size() >= kEntryLineSize || line.find('\0') != std::string_view::npos) {
    RefuseOverlong(EntryField::kEntryLine, kEntryLineSize - 1, russian);
    return false;
  }
  // Every output of the split has room for the whole line, so nothing is
  // cut there; what does not fit the record is refused below.
  constexpr std::size_t kRoom = kEntryLineSize;
  std::string entry(line);
  std::vector<char> head(kRoom), cls(zq::kEntryClassSize), labels(kRoom), rest(kRoom);
  std::vector<char> codes[kEntryPartCount], texts[kEntryPartCount];
  for (int i = 0; i < kEntryPartCount; ++i) {
    codes[i].assign(zq::kEntryClassSize, '\0');
    texts[i].assign(kRoom, '\0');
  }
  SplitEntry(lang, mode, entry.c_str(), kRoom, head.data(), cls.data(), labels.data(), codes[0].data(),
             texts[0].data(), codes[1].data(), texts[1].data(), codes[2].data(), texts[2].data(), codes[3].data(),
             texts[3].data(), codes[4].data(), texts[4].data(), rest.data());

  EntryParts next = parts;
  // The chain stops at the first text that does not fit, so the user sees one message, not one for
  // each field.
  bool ok = StoreEntryText(next.entry, line, EntryField::kEntryLine, russian) &&
            StoreEntryText(next.word, head.data(), EntryField::kWord, russian) &&
            StoreEntryText(next.cls, cls.data(), EntryField::kCode, russian) &&
            StoreEntryText(next.gramView, labels.data(), EntryField::kGrammar, russian) &&
            StoreEntryText(next.lemma, rest.data(), EntryField::kLemma, russian);
  for (int i = 0; ok && i < kEntryPartCount; ++i)
    ok = StoreEntryText(next.partCode[i], codes[i].data(), EntryField::kCode, russian) &&
         StoreEntryText(next.partText[i], texts[i].data(), EntryField::kTranslation, russian);
  // The only write to the caller's record; until here a refusal costs just the copy.
  if (ok) parts = next;
  return ok;
}

}  // namespace zqwin

// Any line in, cut into a sentence queue and written back. Untranslated text
// whose tokens are separated by single blanks, with no control characters,
// quotes, hyphens at line ends or sentence-closing periods, must come out
// byte for byte; everything else must stay within the buffers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/in_word.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CEngine* engine = [] {
    auto* e = new CEngine("fuzz", nullptr, nullptr);
    e->SetLanguage("ENRU");
    return e;
  }();
  // Each input is a text of its own: nothing pending from the one before.
  engine->GetLexerState() = zq::LexerState{};
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.c_str();
  std::vector<char> marker(zq::kSentenceMarkerSize);
  engine->FindSentenceEnd(text.data(), marker.data());

  QUE q{};
  enque_dlm(&q, '*', '*');
  engine->SentenceLexer(text.c_str(), &q, '.');
  enque_dlm(&q, '*', '*');
  std::vector<char> out(zq::kWorkBufferSize);
  engine->WriteSentence(&q, out.data(), 0, out.size());
  clrtrans(&q);

  bool plain = !text.empty() && text.size() < 4000 && text.front() != ' ' && text.back() != ' ' &&
               text.find("  ") == std::string::npos;
  for (unsigned char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == ','))
      plain = false;
  if (plain && text.find(", ") == std::string::npos && text.find(" ,") == std::string::npos &&
      text.front() != ',' && std::string(out.data()) != text)
    __builtin_trap();
  return 0;
}

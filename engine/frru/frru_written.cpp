// Words a Russian interface text keeps as they are written. A key is named
// by the label on it (Appuyez sur Entrée: Нажмите Enter; la touche Maj:
// клавиша Shift), and "appuyer sur" a key or a button presses it directly,
// with no на and its locative. An all-capital abbreviation in mixed-case
// text (API, RSS) stays in Latin letters: the lexicon may spell it out in
// Russian letter names (эй-пи-ай) or take a Russian abbreviation of
// another meaning for it.

#include <strings.h>

#include <cstring>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;

bool TextIs(const in_word* w, const char* text) { return w != nullptr && zq::AsciiEqualNoCase(w->text, text); }

struct KeyName {
  const char* french;
  const char* label;
  bool alone;  // the name is a key's wherever it stands with its capital
};

// The French key names and the labels Russian help text gives those keys.
constexpr KeyName kKeys[] = {
    {"Entrée"_w1252, "Enter", false},  {"Échap"_w1252, "Esc", true},     {"Echap", "Esc", true},
    {"Maj", "Shift", true},            {"Suppr", "Delete", true},        {"Tab", "Tab", true},
    {"Ctrl", "Ctrl", true},            {"Alt", "Alt", true},             {"Espace", "Пробел"_w1251, false},
    {"Inser", "Insert", true},         {"Origine", "Home", false},       {"Fin", "End", false},
    {"Début"_w1252, "Home", false},    {"Verr", "Lock", false},
};

const KeyName* FindKey(const in_word* w) {
  for (const KeyName& k : kKeys)
    if (TextIs(w, k.french)) return &k;
  return nullptr;
}

// A combination written as one token (Maj+Tab, Ctrl+Maj+N): each key's
// label in its place. True, with the labels in out, when every part is a
// key name or a short key (a letter, a digit, F5) and one part a name.
bool ReadKeyCombination(const in_word* w, char* out, std::size_t size) {
  if (w == nullptr || std::strchr(w->text, '+') == nullptr) return false;
  std::size_t k = 0;
  bool named = false;
  for (const char* part = w->text; *part != '\0';) {
    const char* end = std::strchr(part, '+');
    // A trailing "+" is the plus key itself (Ctrl++).
    if (end == part) end = part + 1;
    const std::size_t n = end != nullptr ? static_cast<std::size_t>(end - part) : std::strlen(part);
    char piece[32];
    if (n == 0 || n >= sizeof piece) return false;
    std::memcpy(piece, part, n);
    piece[n] = '\0';
    const char* label = piece;
    bool found = false;
    for (const KeyName& key : kKeys)
      if (zq::AsciiEqualNoCase(piece, key.french) && isansiupper(static_cast<unsigned char>(piece[0])) != 0) {
        label = key.label;
        found = true;
      }
    if (!found && n > 3) return false;
    named = named || found;
    const std::size_t m = std::strlen(label);
    if (k + m + 2 > size) return false;
    if (k > 0) out[k++] = '+';
    std::memcpy(out + k, label, m);
    k += m;
    if (end == nullptr || end[0] == '\0') break;
    part = end[0] == '+' ? end + 1 : end;
  }
  out[k] = '\0';
  return named;
}

bool IsKeyWord(const in_word* w) { return zq::InList(w, zq::FrList::touche); }

bool IsPressVerb(const in_word* w) {
  if (w == nullptr || w->text[0] == '\0') return false;
  static constexpr const char* kStems[] = {"appui", "appuy"};
  for (const char* s : kStems)
    if (strncasecmp(w->text, s, std::strlen(s)) == 0) return true;
  return false;
}

// 2 to 5 capital Latin letters (digits after the first allowed), at least
// two letters.
bool IsCapitalAbbreviation(const in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 2 || n > 5 || !_isupper(static_cast<unsigned char>(w->text[0]))) return false;
  int letters = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(w->text[i]);
    if (c >= 'A' && c <= 'Z') ++letters;
    else if (!(c >= '0' && c <= '9')) return false;
  }
  return letters >= 2;
}

bool HasSmallLetter(const in_word* w) {
  for (const char* p = w->text; *p != '\0'; ++p)
    if (isansilower(static_cast<unsigned char>(*p)) != 0) return true;
  return false;
}

}  // namespace

bool CFrRuParser::FrKeepWrittenWords() {
  bool changed = false;
  bool mixedCase = false;
  for (int i = 1; i < word_count && i < kParserArraySize && !mixedCase; ++i)
    mixedCase = words[i] != nullptr && words[i]->kind == zq::kWordKind && HasSmallLetter(words[i]) &&
                std::strlen(words[i]->text) > 1;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    in_word* before = words[i - 1];
    char combination[sizeof w->text];
    if (ReadKeyCombination(w, combination, sizeof combination)) {
      strncpy0(w->text, combination, sizeof w->text - 1);
      w->len = static_cast<short>(std::strlen(w->text));
      SetTranslation(w, combination);
      SetClass(w, '#');
      SetEntry(w, '#');
      changed = true;
      continue;
    }
    const KeyName* key = FindKey(w);
    const bool capital = isansiupper(static_cast<unsigned char>(w->text[0])) != 0;
    if (key != nullptr) {
      // "sur" (and an article) between a verb of pressing and the key.
      int k = i - 1;
      if (k > 0 && words[k] != nullptr && words[k]->cls == 'T') --k;
      const bool pressed = k > 1 && TextIs(words[k], "sur") && IsPressVerb(words[k - 1]);
      const bool joined = (i + 1 < word_count && words[i + 1] != nullptr && TextIs(words[i + 1], "+")) ||
                          TextIs(before, "+");
      // A name written small is a key only where a key is pressed or named
      // (appuyer sur entrée), never alone (la fin, un espace).
      const bool bare = k == i - 1;  // no article between sur and the name
      if ((key->alone && capital) || (pressed && (capital || bare)) || IsKeyWord(before) || (joined && capital)) {
        // A word kept as written is written from its text.
        strncpy0(w->text, key->label, sizeof w->text - 1);
        w->len = static_cast<short>(std::strlen(w->text));
        SetTranslation(w, key->label);
        SetClass(w, '#');
        SetEntry(w, '#');
        changed = true;
        continue;
      }
    }
    // The key or button pressed is the verb's object: Нажмите кнопку OK.
    if (TextIs(w, "sur") && IsPressVerb(before) && i + 1 < word_count) {
      int k = i + 1;
      if (k + 1 < word_count && words[k] != nullptr && words[k]->cls == 'T') ++k;
      const in_word* object = words[k];
      if (object != nullptr &&
          (IsKeyWord(object) || zq::InList(object, zq::FrList::bouton) ||
           (object->cls == '#' && std::strchr(object->text, '+') != nullptr) ||
           (FindKey(object) != nullptr && (k == i + 1 || isansiupper(static_cast<unsigned char>(object->text[0])) != 0)))) {
        SetClass(w, kDeleted);
        changed = true;
        continue;
      }
    }
    // The word keeps its class: a noun still heads its group (le mode FTP
    // actif: активный режим FTP). A function word in capitals is emphasis
    // (Changer UN seul échantillon) and is translated.
    if (mixedCase && std::strchr("NAVD", w->cls) != nullptr && IsCapitalAbbreviation(w) && w->tran != nullptr &&
        w->tran[0] != '\0' && !zq::AsciiEqualNoCase(w->tran, w->text)) {
      SetTranslation(w, w->text);
      // No abbreviation is a verb (LIST, LAST): as one the text would find
      // no Russian form and be lost.
      if (w->cls == 'V') {
        SetClass(w, '#');
        SetEntry(w, '#');
      }
      changed = true;
    }
  }
  return changed;
}

// Settings of the browser kept in the settings file "webket98" of the
// configuration folder: sections Translate, View, PageSetup and TypedURLs.

#include "browser/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "automation/utf16_text.h"
#include "browser/address.h"

namespace ketrel::browser {
namespace {

// The position in this table is the index that DirectionAt and DirectionIndex exchange. Both fall
// back to entry 1, 1033 to 1049, so a reordering would change the fallback.
constexpr Direction kDirections[kDirectionCount] = {
    {1049, 1033, "Русско-английский"}, {1033, 1049, "Англо-русский"},
    {1049, 1031, "Русско-немецкий"},   {1031, 1049, "Немецко-русский"},
    {1049, 1036, "Русско-французский"}, {1036, 1049, "Французско-русский"},
};

// Passed as the fallback of GetText, this tells a key that is absent from one that is there but
// empty.
constexpr char kMissing[] = "\x01";

// The sizes are compared first because std::equal reads as many bytes of b as a has. The casts
// matter: std::tolower is undefined for negative values, which bytes above 0x7F can be.
bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool StartsNoCase(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

// The settings file holds one value a line, and the program's page gets
// the list as JSON: an address must be valid UTF-8 without control
// characters to be kept.
bool Storable(const std::string& text) {
  // Without the cast, bytes of Cyrillic text could be negative where char is signed, and would be
  // refused as control characters.
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  std::u16string ignored;
  return Utf8ToUtf16(text, ignored);
}

// At most `limit` bytes, cut before a character rather than inside one.
std::string CutUtf8(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[n] is the first byte dropped; while it continues a character, the cut moves back. With a
  // limit of 5, four Latin letters and one two-byte letter are cut to 4 bytes, as byte 5 is the
  // second half of the last letter.
  std::size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

// Blanks and tabs around a typed text are not part of the address; the
// file reads them back without them too.
std::string TrimBlanks(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

}  // namespace

// The reference is to the static table, so it stays valid for the whole run; an index out of range
// gives entry 1.
const Direction& DirectionAt(int index) {
  if (index < 0 || index >= kDirectionCount) index = 1;
  return kDirections[index];
}

// A pair the table lacks, such as 1033 to 1031, also gives 1, so a caller cannot tell it from a
// real match.
int DirectionIndex(int from, int to) {
  for (int i = 0; i < kDirectionCount; ++i)
    if (kDirections[i].from == from && kDirections[i].to == to) return i;
  return 1;
}

void TranslateSettings::Load(platform::SettingsStore& store) {
  // InLanguage stands for the whole section: when it is absent, all the keys Save writes are set
  // to their defaults, then read back below. If that write fails, the fallbacks of the reads still
  // apply.
  if (store.GetText("Translate", "InLanguage", kMissing) == kMissing) {
    TranslateSettings defaults;
    defaults.Save(store);
  }
  const long in = store.GetNumber("Translate", "InLanguage", 1033);
  const long out = store.GetNumber("Translate", "OutLanguage", 1049);
  // Going through the table keeps a pair edited by hand into something unsupported from reaching
  // the tuning.
  SetDirection(DirectionIndex(static_cast<int>(in), static_cast<int>(out)));
  // AutoLanguage and MultiLex are fixed here, whatever the file holds.
  tuning.AutoLanguage = -1;
  tuning.Interactive = store.GetNumber("Translate", "Interactive", 0) != 0 ? 1 : 0;
  tuning.MultiLex = 0;
  autoTranslate = store.GetNumber("Translate", "AutoTranslate", 0) != 0;
}

bool TranslateSettings::Save(platform::SettingsStore& store) const {
  // The chain stops at the first write that fails; keys written before it keep their new values.
  return store.SetNumber("Translate", "InLanguage", tuning.InLanguage) &&
         store.SetNumber("Translate", "OutLanguage", tuning.OutLanguage) &&
         store.SetNumber("Translate", "AutoLanguage", -1) &&
         store.SetNumber("Translate", "Interactive", tuning.Interactive) &&
         store.SetNumber("Translate", "AutoTranslate", autoTranslate ? 1 : 0);
}

void TranslateSettings::SetDirection(int index) {
  const Direction& d = DirectionAt(index);
  tuning.InLanguage = d.from;
  tuning.OutLanguage = d.to;
}

int LocaleLanguage() {
  const char* chosen = nullptr;
  // The first variable that is set and not empty wins, so LC_ALL overrides LC_MESSAGES, and that
  // overrides LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') {
      chosen = v;
      break;
    }
  }
  const std::string locale = chosen != nullptr ? chosen : "";
  // No locale at all, or the neutral C and POSIX ones, count as Russian: "C.UTF-8" and
  // "ru_RU.UTF-8" give 1049, "de_DE.UTF-8" gives 1033.
  if (locale.empty() || locale == "C" || locale == "POSIX" || StartsNoCase(locale, "C.") || StartsNoCase(locale, "ru"))
    return 1049;
  return 1033;
}

void ViewSettings::Load(const platform::SettingsStore& store) {
  // With no Language key the other keys are not read either: the members keep the values they had,
  // and nothing is written.
  if (store.GetText("View", "Language", kMissing) == kMissing) return;
  // A value out of range is replaced by the fallback, not moved to the nearest bound: a Zoom of 7
  // becomes 2, not 4. The test is made on the long, before the narrowing to int could change the
  // value.
  auto in = [&](const char* name, long fallback, long lo, long hi) {
    const long v = store.GetNumber("View", name, fallback);
    return static_cast<int>(v < lo || v > hi ? fallback : v);
  };
  language = in("Language", 1049, 0, 0xFFFF);
  splitter = in("Splitter", 0, 0, 2);
  scrollOrig = in("ScrollOrig", 1, 0, 1);
  scrollTrans = in("ScrollTrans", 1, 0, 1);
  zoom = in("Zoom", 2, 0, 4);
  searchPage = store.GetText("View", "SearchPage", kDefaultSearchPage);
  translatePre = in("TranslatePre", 0, 0, 1);
}

bool ViewSettings::Save(platform::SettingsStore& store) const {
  return store.SetNumber("View", "Language", language) && store.SetNumber("View", "Splitter", splitter) &&
         store.SetNumber("View", "ScrollOrig", scrollOrig) && store.SetNumber("View", "ScrollTrans", scrollTrans) &&
         store.SetNumber("View", "Zoom", zoom) && store.SetText("View", "SearchPage", searchPage) &&
         store.SetNumber("View", "TranslatePre", translatePre);
}

std::string ViewSettings::SearchAddress(const std::string& words) const {
  // A search page without the "%s" mark, or words that are only blanks, give an empty address.
  // Only the first mark is replaced.
  const std::size_t at = searchPage.find("%s");
  if (at == std::string::npos || TrimBlanks(words).empty()) return {};
  static const char hex[] = "0123456789ABCDEF";
  std::string encoded;
  // The words are encoded byte by byte, so a letter of two UTF-8 bytes becomes two escapes: D1 8F
  // turns into "%D1%8F". A blank becomes "+", and a typed plus becomes "%2B", which keeps the two
  // apart.
  for (unsigned char c : TrimBlanks(words)) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += static_cast<char>(c);
    } else if (c == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 15];
    }
  }
  // The 2 skips the "%s" itself. An address that NormalizeAddress does not accept comes back
  // empty, like the cases above.
  const std::optional<std::string> address =
      NormalizeAddress(searchPage.substr(0, at) + encoded + searchPage.substr(at + 2));
  return address.value_or(std::string());
}

void PageSetup::Load(const platform::SettingsStore& store) {
  const std::string p = store.GetText("PageSetup", "Paper", "A4");
  // A paper name that is not in kPapers leaves A4 in place; the match is exact, case included.
  paper = "A4";
  for (const char* known : kPapers)
    if (p == known) paper = known;
  landscape = store.GetNumber("PageSetup", "Landscape", 0) != 0;
  const char* names[4] = {"MarginTop", "MarginRight", "MarginBottom", "MarginLeft"};
  for (int i = 0; i < 4; ++i) {
    // A margin outside 0 to 100 goes back to 15, so 120 is read as 15, not 100.
    const long v = store.GetNumber("PageSetup", names[i], 15);
    margins[i] = static_cast<int>(v < 0 || v > 100 ? 15 : v);
  }
}

bool PageSetup::Save(platform::SettingsStore& store) const {
  // The order of the names ties each key to its index in margins and must stay the same as in
  // Load.
  const char* names[4] = {"MarginTop", "MarginRight", "MarginBottom", "MarginLeft"};
  bool ok = store.SetText("PageSetup", "Paper", paper) && store.SetNumber("PageSetup", "Landscape", landscape ? 1 : 0);
  for (int i = 0; i < 4 && ok; ++i) ok = store.SetNumber("PageSetup", names[i], margins[i]);
  return ok;
}

// The scheme is matched without regard to case, and a typed one is kept as it was written.
std::string TypedHistory::WithScheme(const std::string& typed) {
  if (StartsNoCase(typed, "http://") || StartsNoCase(typed, "https://")) return typed;
  return "http://" + typed;
}

void TypedHistory::Load(const platform::SettingsStore& store) {
  items_.clear();
  for (std::size_t i = 1; i <= kMax; ++i) {
    std::string v = store.GetText("TypedURLs", "url" + std::to_string(i), "");
    // The first empty or absent key ends the list, while an unfit value is only skipped. After a
    // skip the positions in items_ no longer match the key numbers until Add rewrites them.
    if (v.empty()) break;
    // A value edited into something else by hand is passed over.
    if (Storable(v)) items_.push_back(std::move(v));
  }
}

// The result is the address newly listed, or empty when nothing was added: blank text, a
// backslash, text that cannot be stored, or an address already in the list.
std::string TypedHistory::Add(const std::string& text, platform::SettingsStore& store) {
  const std::string typed = TrimBlanks(text);
  if (typed.empty() || typed.find('\\') != std::string::npos || !Storable(typed)) return {};
  // Kept as long as the file keeps it, so that a restart lists it as typed.
  std::string address = CutUtf8(WithScheme(typed), kMaxLength);
  // A repeated address stays where it is and does not move to the front. The comparison uses the
  // cut form, the same one the list holds.
  for (const std::string& item : items_)
    if (EqualNoCase(item, address)) return {};
  items_.insert(items_.begin(), address);
  // The box keeps as many as it reads back.
  if (items_.size() > kMax) items_.resize(kMax);
  // The new entry at the front shifts the others by one, so all the keys are written again. If a
  // write fails the list in memory still has the entry, hence the address is returned.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (!store.SetText("TypedURLs", "url" + std::to_string(i + 1), items_[i])) return address;
  // The list ends at its first missing key: a key past that gap, left over
  // in the file, would join the list once the gap is written over.
  const std::string next = "url" + std::to_string(items_.size() + 1);
  // Say url1 and url3 are set and url2 is empty: Load reads one item, Add writes url1 and url2,
  // and the old url3 must be emptied here. A full list needs no such end, as Load stops at kMax.
  if (items_.size() < kMax && !store.GetText("TypedURLs", next, "").empty()) store.SetText("TypedURLs", next, "");
  return address;
}

int TypedHistory::Complete(const std::string& typed) const {
  // An empty text would become the bare scheme and match the first http entry.
  if (typed.empty()) return -1;
  // The typed start gets http when it has no scheme, so it does not find entries kept with https.
  // The search runs from the front, where Add puts the newest.
  const std::string prefix = WithScheme(typed);
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (StartsNoCase(items_[i], prefix)) return static_cast<int>(i);
  return -1;
}

}  // namespace ketrel::browser

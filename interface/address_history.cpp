/*
 * Keeps the typed addresses newest first in memory and mirrors them to numbered settings keys,
 * with url1 the newest. Add and Complete both pass the typed text through WithScheme first, so
 * what is stored and what is compared have the same form. Add rewrites the keys from memory alone,
 * so Load has to run before it if earlier entries are to survive.
 */
#include "interface/address_history.h"

#include <algorithm>
#include <cctype>

#include "platform/profile_file.h"

namespace zqwin {

namespace {

constexpr const char* kSection = "TypedURLs";

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsNoCase(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

std::string Key(std::size_t n) { return "url" + std::to_string(n); }

}  // namespace

std::string AddressHistory::WithScheme(const std::string& typed) {
  std::size_t sep = typed.find("://");
  if (sep != std::string::npos && sep > 0) {
    bool scheme = std::isalpha(static_cast<unsigned char>(typed[0])) != 0;
    for (std::size_t i = 0; i < sep && scheme; ++i) {
      unsigned char c = static_cast<unsigned char>(typed[i]);
      scheme = std::isalnum(c) != 0 || c == '+' || c == '-' || c == '.';
    }
    if (scheme) return typed;
  }
  return "http://" + typed;
}

void AddressHistory::Load() {
  items_.clear();
  for (std::size_t n = 1; n <= kMaxTypedAddresses; ++n) {
    std::string url = settings_.GetString(kSection, Key(n), "");
    if (url.empty()) break;
    items_.push_back(url);
  }
}

bool AddressHistory::Add(const std::string& typed) {
  if (typed.empty() || typed.find('\\') != std::string::npos) return false;
  for (char c : typed)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  std::string address = WithScheme(typed);
  if (address.size() > kMaxTypedAddressLength) return false;
  for (const std::string& item : items_)
    if (EqualNoCase(item, address)) return false;
  items_.insert(items_.begin(), address);
  if (items_.size() > kMaxTypedAddresses) {
    // The list holds 26 items here, so the key removed is url26, just past the limit.
    settings_.Remove(kSection, Key(items_.size()));
    items_.resize(kMaxTypedAddresses);
  }
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (!settings_.WriteString(kSection, Key(i + 1), items_[i])) break;
  return true;
}

Completion AddressHistory::Complete(const std::string& typed) {
  Completion c;
  if (!autoComplete_) {
    c.text = typed;
    c.selectionStart = typed.size();
    return c;
  }
  std::string prefixed = WithScheme(typed);
  c.text = prefixed;
  c.selectionStart = prefixed.size();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (StartsNoCase(items_[i], prefixed)) {
      c.text = items_[i];
      c.item = static_cast<int>(i);
      break;
    }
  }
  return c;
}

}  // namespace zqwin

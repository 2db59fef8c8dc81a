// Address checks of the browser, over libcurl's URL parser (the same
// parser that fetches the pages, so what passes here is what is fetched).

#include "browser/address.h"

#include <curl/curl.h>
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace ketrel::browser {
namespace {

// Frees the parser handle on every way out, so the early returns in NormalizeAddress and
// ResolveAddress need no cleanup of their own.
struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// An error and a missing part both come back as an empty string, which is why Checked tests its
// parts for emptiness.
std::string Part(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string s(text);
  // libcurl allocated the text, so it goes back through curl_free, after the copy into `s` is
  // made.
  curl_free(text);
  return s;
}

// A zero byte counts as a control character too, so text that passed can go to libcurl through
// c_str() without being cut short.
bool HasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// The result is a view into the caller's text and lives no longer than it. Callers trim before
// HasControl, so a line end around the address is dropped while one inside it is refused.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The parsed address as a web address, or nullopt.
std::optional<std::string> Checked(CURLU* u) {
  const std::string scheme = Part(u, CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  std::string host = Part(u, CURLUPART_HOST);
  if (host.empty()) return std::nullopt;
  // Host names are compared as the same whatever their case.
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (curl_url_set(u, CURLUPART_HOST, host.c_str(), 0) != CURLUE_OK) return std::nullopt;
  std::string full = Part(u, CURLUPART_URL);
  // Measured again because encoding and resolving can lengthen the text: a blank becomes the three
  // characters "%20".
  if (full.empty() || full.size() > kMaxAddress || HasControl(full)) return std::nullopt;
  return full;
}

bool HasScheme(std::string_view s) {
  const std::size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  // A character no scheme may hold before the colon means there is none: in "example.org/a:b" the
  // slash ends the search with false.
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.')) return false;
  }
  // "localhost:8080/x" names a host and a port, not a scheme.
  return !(colon + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[colon + 1])));
}

}  // namespace

std::optional<std::string> NormalizeAddress(std::string_view typed) {
  typed = Trim(typed);
  if (typed.empty() || typed.size() > kMaxAddress || HasControl(typed)) return std::nullopt;
  std::string text(typed);
  if (!HasScheme(text)) text = "http://" + text;
  Url u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_URLENCODE) != CURLUE_OK) return std::nullopt;
  return Checked(u.get());
}

std::optional<std::string> ResolveAddress(const std::string& base, std::string_view ref) {
  ref = Trim(ref);
  if (ref.size() > kMaxAddress || HasControl(ref)) return std::nullopt;
  Url u(curl_url());
  // The base must be set first and be absolute by itself. The second set on the same handle then
  // reads `ref` against it; on a fresh handle "other.html" would have nothing to resolve against.
  if (!u || curl_url_set(u.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return std::nullopt;
  const std::string r(ref);
  if (curl_url_set(u.get(), CURLUPART_URL, r.c_str(), CURLU_URLENCODE) != CURLUE_OK) return std::nullopt;
  return Checked(u.get());
}

std::string WithoutFragment(std::string_view address) {
  // Without a '#' find gives npos, and substr then keeps the whole address.
  return std::string(address.substr(0, address.find('#')));
}

bool HostAllowed(std::string_view host, int port) {
  const std::string p = ":" + std::to_string(port);
  // The whole text is compared, so "127.0.0.1.evil.example:8123" fails although it begins like an
  // accepted host.
  return host == "127.0.0.1" + p || host == "localhost" + p;
}

std::string BearerToken(std::string_view header) {
  static constexpr std::string_view kScheme = "Bearer ";
  // The scheme is matched by exact case, and a header that is just "Bearer " has no token and
  // gives an empty string.
  if (header.size() <= kScheme.size() || header.substr(0, kScheme.size()) != kScheme) return std::string();
  return std::string(Trim(header.substr(kScheme.size())));
}

bool OwnOrigin(std::string_view origin, int port) {
  const std::string p = ":" + std::to_string(port);
  return origin == "http://127.0.0.1" + p || origin == "http://localhost" + p;
}

bool FromOwnPage(std::string_view origin, std::string_view fetchSite, int port) {
  if (!origin.empty() && !OwnOrigin(origin, port)) return false;
  // A missing header passes, but "cross-site" is refused, and so is "same-site", which a browser
  // sends for a page on another port of localhost.
  return fetchSite.empty() || fetchSite == "same-origin" || fetchSite == "none";
}

bool TokenEquals(std::string_view given, std::string_view token) {
  // A length difference is recorded up front because the loop compares just the token's own
  // length: a token with one more character after it matches at every compared position.
  unsigned diff = given.size() == token.size() ? 0u : 1u;
  for (std::size_t i = 0; i < token.size(); ++i)
    diff |= static_cast<unsigned char>(token[i]) ^ static_cast<unsigned char>(i < given.size() ? given[i] : 0);
  // An empty token matches nothing, not even an empty given text, so a token that was never set
  // admits no one.
  return diff == 0 && !token.empty();
}

std::string NewToken() {
  unsigned char bytes[16] = {};
  std::ifstream random("/dev/urandom", std::ios::binary);
  // A source that cannot be opened or gives fewer than 16 bytes fails the read, and every byte is
  // then drawn again from random_device.
  if (!random.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
    std::random_device rd;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(rd());
  }
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

std::optional<std::string> TypedLocalFile(std::string_view typed, const std::string& home) {
  typed = Trim(typed);
  if (typed.empty() || typed.size() > kMaxAddress || HasControl(typed)) return std::nullopt;
  std::string path;
  if (typed.rfind("file://", 0) == 0) {
    // file:///path or file://localhost/path, %XX decoded (a typed one may
    // also hold its blanks as they are).
    std::string_view rest = typed.substr(7);
    if (rest.rfind("localhost/", 0) == 0) rest.remove_prefix(9);
    // A bare '?' or '#' would start a query or fragment; a file name that holds one must be typed
    // with %3F or %23.
    if (rest.empty() || rest[0] != '/' || rest.find_first_of("?#") != std::string_view::npos) return std::nullopt;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
        // Both digits were checked above, so stoi cannot throw here: "%20" gives 32, a blank. A
        // '%' without two hex digits after it is kept as it stands.
        path += static_cast<char>(std::stoi(std::string(rest.substr(i + 1, 2)), nullptr, 16));
        i += 2;
      } else {
        path += rest[i];
      }
    }
  } else if (typed.rfind("~/", 0) == 0) {
    // With an empty or relative home, the path would be looked up from the wrong place.
    if (home.empty() || home[0] != '/') return std::nullopt;
    path = home + std::string(typed.substr(1));
  } else if (typed[0] == '/') {
    path = std::string(typed);
  } else {
    return std::nullopt;
  }
  std::error_code ec;
  // The control check saw the text before decoding, so "%00" can still bring in a zero byte, at
  // which the system would cut the path.
  if (path.find('\0') != std::string::npos || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  // Links and ".." are resolved, so different spellings of one file give the same path.
  const std::filesystem::path canonical = std::filesystem::canonical(path, ec);
  if (ec) return std::nullopt;
  return canonical.string();
}

std::string UserHome() {
  // A relative HOME is passed over in favour of the account's folder.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return std::string();
}

std::string EncodePath(std::string_view path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // Works byte by byte, so a UTF-8 letter becomes several groups: "ü" gives "%C3%BC".
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string FirstWord(std::string_view text) {
  const std::size_t cut = text.find_first_of(" \n\r\t.,:;/\\!?");
  // Text that starts with a separator gives an empty word; text without one is returned whole.
  return std::string(text.substr(0, cut));
}

}  // namespace ketrel::browser

#pragma once

// Addresses and request checks of the browser's server: what the user types
// or a page links to becomes an absolute http or https address or nothing;
// the Host header and the start token of every request are checked here.

#include <optional>
#include <string>
#include <string_view>

namespace ketrel::browser {

// The longest address the browser follows.
inline constexpr std::size_t kMaxAddress = 4096;

// An address the user typed: blanks around it dropped, "http://" put in
// front of one without a scheme; only http and https pages are fetched,
// and an address with control characters, without a host or longer than
// kMaxAddress is refused (nullopt).
std::optional<std::string> NormalizeAddress(std::string_view typed);

// `ref` (a link or a frame's source) read against the page address `base`,
// then checked as NormalizeAddress checks; nullopt for any other scheme
// (javascript:, data:, file: ...).
std::optional<std::string> ResolveAddress(const std::string& base, std::string_view ref);

// The address without its fragment, to tell a jump inside the page from a
// new page.
std::string WithoutFragment(std::string_view address);

// True when the Host header names this server: 127.0.0.1 or localhost with
// the server's own port. Anything else (another name that resolves here, a
// missing port) is refused, so a foreign page cannot reach the server
// through a name of its own.
bool HostAllowed(std::string_view host, int port);

// The token of an Authorization header of the form "Bearer <token>"; empty
// for any other header.
std::string BearerToken(std::string_view header);

// Whether `origin` (an Origin header) is this server's page on this port:
// http://127.0.0.1 or http://localhost with the port.
bool OwnOrigin(std::string_view origin, int port);

// Whether a call comes from the program's own page on this port, by what a
// browser says of it: an Origin, when it sends one, that is OwnOrigin, and
// a Sec-Fetch-Site, when it sends one, of "same-origin" (or "none": the
// user typed the address). A browser leaves the Origin out of a page's own
// reading calls (GET), so these are judged by the session and the fetch
// site; a call that changes anything must name its origin besides (see
// WebServer).
bool FromOwnPage(std::string_view origin, std::string_view fetchSite, int port);

// Compares in a time that does not depend on where the texts differ.
bool TokenEquals(std::string_view given, std::string_view token);

// A random token of 32 hex digits from the system's random source.
std::string NewToken();

// A local page the user typed (never one a page links to): an absolute
// path, "~/..." (in `home`), or a file:// address; the absolute path of an
// existing regular file, or nullopt for anything else.
std::optional<std::string> TypedLocalFile(std::string_view typed, const std::string& home);

// The user's home folder ($HOME, else the account's), empty when none.
std::string UserHome();

// A path as the path of an address: every byte but letters, digits and
// - . _ ~ / percent-encoded.
std::string EncodePath(std::string_view path);

// The text cut before its first separator (blank, line end, tab or one of
// . , : ; / \ ! ?), as the non-translatable-words command takes it.
std::string FirstWord(std::string_view text);

}  // namespace ketrel::browser

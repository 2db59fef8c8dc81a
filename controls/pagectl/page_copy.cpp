/*
 * Rebuilds a saved page around a new body and derives a file name for it from the page's address.
 * SplicePageBody relies on one forward scan, which has ClassifyTag name the text after each '<'
 * and records offsets by what came before. It then joins the text before the body, the new body
 * and the tail. PageCopyName works apart from this, on the address alone, and no state is kept
 * between calls.
 */
#include "controls/pagectl/page_copy.h"

#include <cctype>

namespace ketrel::pagectl {

namespace {

// The name must be given in lower case, since only the text is folded. The extra character in the
// size test makes text[name.size()] readable.
bool NameIs(std::string_view text, std::string_view name) {
  if (text.size() < name.size() + 1) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != name[i]) return false;
  const char after = text[name.size()];
  return after == ' ' || after == '>';
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int ClassifyTag(std::string_view text) {
  if (NameIs(text, "html")) return kTagHtml;
  if (NameIs(text, "head")) return kTagHead;
  if (NameIs(text, "body")) return kTagBody;
  if (NameIs(text, "title")) return kTagTitle;
  if (NameIs(text, "script")) return kTagScript;
  return kTagNone;
}

PageTags ScanPageTags(std::string_view page) {
  enum class Title { kNone, kInside, kClosed } title = Title::kNone;
  PageTags t;
  for (std::size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at + 1)) {
    const bool closing = at + 1 < page.size() && page[at + 1] == '/';
    // Cannot throw: the start is at most page.size(), even for a '<' that ends the page.
    const int tag = ClassifyTag(page.substr(at + (closing ? 2 : 1)));
    const long offset = static_cast<long>(at);
    if (tag == kTagTitle) {
      // Only a title before the head's end or the body counts, and once closed it never reopens.
      if (title != Title::kClosed && t.bodyOpen < 0 && t.headClose < 0) title = closing ? Title::kClosed : Title::kInside;
      continue;
    }
    if (title == Title::kInside) continue;
    switch (tag) {
      case kTagHtml:
        if (!closing && t.htmlOpen < 0 && title == Title::kNone && t.headOpen < 0 && t.bodyOpen < 0) t.htmlOpen = offset;
        // Each later closing tag overwrites the earlier one, so the last wins.
        if (closing && t.htmlOpen >= 0) t.htmlClose = offset;
        break;
      case kTagHead:
        if (!closing && t.headOpen < 0 && title == Title::kNone && t.bodyOpen < 0) t.headOpen = offset;
        if (closing && t.headOpen >= 0 && t.bodyOpen < 0) t.headClose = offset;
        break;
      case kTagBody:
        // A body inside a head that is not closed is not the page's body.
        if (!closing && t.bodyOpen < 0 && (t.headOpen < 0 || t.headClose >= 0)) t.bodyOpen = offset;
        if (closing && t.bodyOpen >= 0) t.bodyClose = offset;
        break;
      default:
        break;
    }
  }
  return t;
}

std::string SplicePageBody(std::string_view page, std::string_view body) {
  PageTags t = ScanPageTags(page);
  // With offset 0 and no closings, both head and tail come out empty.
  if (t.htmlOpen < 0 && t.htmlClose < 0 && t.bodyOpen < 0 && t.bodyClose < 0) t.bodyOpen = 0;
  if (t.bodyOpen < 0) return std::string(page);
  std::string out(page.substr(0, static_cast<std::size_t>(t.bodyOpen)));
  out.append(body);
  if (t.bodyClose >= 0) {
    // Past the whole closing tag, also when it holds blanks before its '>'.
    std::size_t end = page.find('>', static_cast<std::size_t>(t.bodyClose));
    if (end != std::string_view::npos) out.append(page.substr(end + 1));
  } else if (t.htmlClose > 0) {
    // For "<html><body>x</html>" the tail resumes at offset 13; with neither closing, nothing
    // follows the new body.
    out.append(page.substr(static_cast<std::size_t>(t.htmlClose)));
  }
  return out;
}

std::optional<std::string> PageCopyName(std::string_view address) {
  // The path's last part, without a query or a fragment.
  std::string_view path = address.substr(0, address.find_first_of("?#"));
  std::size_t slash = path.find_last_of("/\\");
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string name;
  for (std::size_t i = 0; i < last.size(); ++i) {
    // A '%' without two hex digits after it stays literal, as in "end%4".
    if (last[i] == '%' && i + 2 < last.size() && Hex(last[i + 1]) >= 0 && Hex(last[i + 2]) >= 0) {
      name.push_back(static_cast<char>(Hex(last[i + 1]) * 16 + Hex(last[i + 2])));
      // Decoding is done once: "%2541" gives "%41", not "A".
      i += 2;
    } else {
      name.push_back(last[i]);
    }
  }
  // A decoded separator must not make a path of the name.
  std::size_t sep = name.find_last_of("/\\");
  if (sep != std::string::npos) name.erase(0, sep + 1);
  // Tested after decoding and trimming, so "%2e%2e" and "a%2F" are refused too.
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  return name;
}

}  // namespace ketrel::pagectl

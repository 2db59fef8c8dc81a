#include "engine/rules/tag_model.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace zq {

namespace {

constexpr std::string_view kFormat = "ketrel-tags 2 ";
// How much the word's own counts weigh against the lookup class's share:
// a word seen twice already leans its own way.
constexpr double kWordWeight = 2.0;
// Counts are kept below this, so sums of a few cannot overflow.
constexpr std::uint64_t kMaxCount = 999'999'999;

struct Lines {
  std::string_view rest;
  int number = 0;
  // The next line without its '\n'; false at the end or on a last line
  // without one.
  bool Next(std::string_view& line, bool& unterminated) {
    unterminated = false;
    if (rest.empty()) return false;
    const std::size_t nl = rest.find('\n');
    ++number;
    if (nl == std::string_view::npos) {
      line = rest;
      rest = {};
      unterminated = true;
      return true;
    }
    line = rest.substr(0, nl);
    rest.remove_prefix(nl + 1);
    return true;
  }
};

// Splits a line at single blanks into at most n fields; the count of fields,
// or n + 1 when there are more.
int Fields(std::string_view line, std::string_view* out, int n) {
  // A byte at a time: the fields are a few letters each, shorter than a
  // call to find a blank costs, and a model has thousands of lines.
  int k = 0;
  const char* p = line.data();
  const char* const end = p + line.size();
  while (true) {
    if (k == n) return n + 1;
    const char* q = p;
    while (q != end && *q != ' ') ++q;
    out[k++] = std::string_view(p, static_cast<std::size_t>(q - p));
    if (q == end) return k;
    p = q + 1;
  }
}

// Equality of two short texts without a call per comparison.
bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

bool Count(std::string_view s, std::uint64_t& v) {
  if (s.empty() || s.size() > 9) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && v <= kMaxCount;
}

TagModelStatus Fail(TagModelError e, int line, std::string message) { return {e, line, std::move(message)}; }

}  // namespace

unsigned char TagModel::ContextLetter(unsigned char cls) { return cls > ' ' && cls < 0x7F ? cls : '~'; }

std::size_t LowerWord(std::string_view word, char* buf, std::size_t size) {
  std::size_t n = 0;
  for (char c : word) {
    if (n + 1 >= size) break;
    auto u = static_cast<unsigned char>(c);
    // ASCII and the Latin-1 capitals of Windows-1252 (but ×).
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) u = static_cast<unsigned char>(u + 32);
    buf[n++] = static_cast<char>(u);
  }
  if (size > 0) buf[n] = '\0';
  return n;
}

std::uint64_t TagModel::Sum(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

TagModelStatus TagModel::Read(std::string_view bytes) {
  if (bytes.size() > kMaxBytes) {
    *this = TagModel();
    return Fail(TagModelError::kTooLarge, 0, "the file is larger than a model can be");
  }
  return ReadText(std::string(bytes));
}

TagModelStatus TagModel::ReadText(std::string&& text) {
  *this = TagModel();
  if (text.size() > kMaxBytes) return Fail(TagModelError::kTooLarge, 0, "the file is larger than a model can be");
  // The words stay in the file's text: a string of each was a heap block
  // and a copy at every start.
  // Held through a pointer so that the words' views stay put when the
  // model is moved, whatever the string's length.
  auto kept = std::make_unique<const std::string>(std::move(text));
  const std::string_view bytes = *kept;
  Lines lines{bytes};
  std::string_view line;
  bool unterminated = false;
  std::string_view f[6];

  if (!lines.Next(line, unterminated) || unterminated || line.substr(0, kFormat.size()) != kFormat ||
      line.size() == kFormat.size() || line.find(' ', kFormat.size()) != std::string_view::npos)
    return Fail(TagModelError::kHeader, 1, "not a part-of-speech model of this version");
  std::string language(line.substr(kFormat.size()));
  if (!lines.Next(line, unterminated) || unterminated || line != "tags NVA")
    return Fail(TagModelError::kHeader, 2, "the tags are not those of this version");

  std::uint64_t prior[kTagCount][kTagCount] = {};
  std::uint64_t context[kFeatureCount][kTagCount][128] = {};
  std::vector<Word> words;
  // Room for the most word lines the text can hold ("word w 0 0 0"): the
  // room no word reaches is never touched.
  words.reserve(lines.rest.size() / 13 + 1);
  bool ended = false;
  // The offsets as a context line writes them.
  constexpr std::string_view kOffsetTexts[kFeatureCount] = {"-2", "-1", "1", "2"};
  while (lines.Next(line, unterminated)) {
    const int at = lines.number;
    if (ended) return Fail(TagModelError::kSyntax, at, "a line after the end line");
    if (unterminated) return Fail(TagModelError::kTruncated, at, "the last line is cut off");
    const int n = Fields(line, f, 6);
    if (Same(f[0], "word")) {
      if (n != 5 || f[1].empty()) return Fail(TagModelError::kSyntax, at, "a word line is not: word TEXT COUNT COUNT COUNT");
      Word w{f[1], {}};
      char lower[80];
      if (f[1].size() >= sizeof lower || LowerWord(f[1], lower, sizeof lower) != f[1].size() ||
          std::string_view(lower) != f[1])
        return Fail(TagModelError::kValue, at, "a word that is too long or not in small letters");
      for (int t = 0; t < kTagCount; ++t) {
        std::uint64_t v = 0;
        if (!Count(f[2 + t], v)) return Fail(TagModelError::kValue, at, "a count out of range");
        w.counts[t] = static_cast<std::uint32_t>(v);
      }
      if (!words.empty() && !(words.back().text < w.text))
        return Fail(TagModelError::kOrder, at, "the words are not in rising order");
      words.push_back(w);
    } else if (Same(f[0], "prior")) {
      if (n != 5 || f[1].size() != 1 || TagIndex(f[1][0]) < 0)
        return Fail(TagModelError::kSyntax, at, "a prior line is not: prior TAG COUNT COUNT COUNT");
      const int own = TagIndex(f[1][0]);
      for (int t = 0; t < kTagCount; ++t)
        if (!Count(f[2 + t], prior[own][t])) return Fail(TagModelError::kValue, at, "a count out of range");
    } else if (Same(f[0], "context")) {
      if (n != 5) return Fail(TagModelError::kSyntax, at, "a context line is not: context OFFSET TAG LETTER COUNT");
      int feature = -1;
      for (int k = 0; k < kFeatureCount; ++k)
        if (Same(f[1], kOffsetTexts[k])) feature = k;
      if (feature < 0) return Fail(TagModelError::kValue, at, "a context offset other than -2, -1, 1, 2");
      if (f[2].size() != 1 || TagIndex(f[2][0]) < 0) return Fail(TagModelError::kValue, at, "an unknown tag");
      const auto letter = static_cast<unsigned char>(f[3].size() == 1 ? f[3][0] : 0);
      if (ContextLetter(letter) != letter) return Fail(TagModelError::kValue, at, "a context letter out of range");
      std::uint64_t v = 0;
      if (!Count(f[4], v)) return Fail(TagModelError::kValue, at, "a count out of range");
      context[feature][TagIndex(f[2][0])][letter] = v;
    } else if (Same(f[0], "end")) {
      std::uint64_t v = 0, sum = 0;
      // The sum as set-up writes it, in small hexadecimal digits only: a
      // capital read as the same digit would let a changed byte pass.
      if (n != 3 || !Count(f[1], v) || f[2].size() != 16 ||
          f[2].find_first_not_of("0123456789abcdef") != std::string_view::npos ||
          std::from_chars(f[2].data(), f[2].data() + 16, sum, 16).ptr != f[2].data() + 16)
        return Fail(TagModelError::kSyntax, at, "the end line is not: end COUNT SUM");
      // Before the count: a changed digit anywhere is damage, whatever it
      // reads as.
      if (sum != Sum(bytes.substr(0, static_cast<std::size_t>(line.data() - bytes.data()))))
        return Fail(TagModelError::kSum, at, "the file differs from the sum it records (it is damaged)");
      if (v != words.size()) return Fail(TagModelError::kTruncated, at, "the end line counts other words than were read");
      ended = true;
    } else {
      return Fail(TagModelError::kSyntax, at, "an unknown kind of line");
    }
  }
  if (!ended) return Fail(TagModelError::kTruncated, 0, "the end line is missing");

  for (int own = 0; own < kTagCount; ++own) {
    std::uint64_t sum = 0;
    for (int t = 0; t < kTagCount; ++t) sum += prior[own][t];
    for (int t = 0; t < kTagCount; ++t)
      prior_[own][t] = (static_cast<double>(prior[own][t]) + 1.0) / (static_cast<double>(sum) + kTagCount);
  }
  for (int k = 0; k < kFeatureCount; ++k)
    for (int t = 0; t < kTagCount; ++t) {
      std::uint64_t sum = 0;
      int seen = 1;  // room for the letters never seen
      for (int c = 0; c < 128; ++c) {
        sum += context[k][t][c];
        seen += context[k][t][c] != 0;
      }
      const double total = static_cast<double>(sum) + 0.5 * seen;
      for (int c = 0; c < 128; ++c)
        context_log_[k][t][c] = std::log((static_cast<double>(context[k][t][c]) + 0.5) / total);
    }
  words_ = std::move(words);
  text_ = std::move(kept);
  language_ = std::move(language);
  loaded_ = true;
  return {};
}

const TagModel::Word* TagModel::Find(std::string_view lower) const {
  const auto it = std::lower_bound(words_.begin(), words_.end(), lower,
                                   [](const Word& w, std::string_view s) { return w.text < s; });
  return it != words_.end() && it->text == lower ? &*it : nullptr;
}

void TagModel::Posterior(std::string_view word, char own, unsigned readings,
                         const unsigned char (&context)[kFeatureCount], double (&out)[kTagCount]) const {
  for (double& p : out) p = 0;
  const int o = TagIndex(own);
  if (!loaded_ || o < 0) return;
  char lower[80];
  const Word* w = Find(std::string_view(lower, LowerWord(word, lower, sizeof lower)));
  double seen = 0;
  if (w != nullptr)
    for (std::uint32_t c : w->counts) seen += c;
  double score[kTagCount];
  double best = -HUGE_VAL;
  for (int t = 0; t < kTagCount; ++t) {
    if ((readings & (1u << t)) == 0) continue;
    const double own_count = w != nullptr ? w->counts[t] : 0.0;
    double s = std::log((own_count + kWordWeight * prior_[o][t]) / (seen + kWordWeight));
    for (int k = 0; k < kFeatureCount; ++k) s += context_log_[k][t][ContextLetter(context[k]) & 0x7F];
    score[t] = s;
    best = std::max(best, s);
  }
  double sum = 0;
  for (int t = 0; t < kTagCount; ++t)
    if ((readings & (1u << t)) != 0) sum += out[t] = std::exp(score[t] - best);
  if (sum > 0)
    for (double& p : out) p /= sum;
}

char TagModel::Choose(std::string_view word, char own, unsigned readings,
                      const unsigned char (&context)[kFeatureCount]) const {
  const int o = TagIndex(own);
  if (o < 0 || (readings & ~(1u << o) & 7u) == 0) return 0;
  double p[kTagCount];
  Posterior(word, own, readings | (1u << o), context, p);
  int best = o;
  for (int t = 0; t < kTagCount; ++t)
    if (p[t] > p[best]) best = t;
  if (best == o || p[best] < kSure) return 0;
  // A word the corpus mostly reads the other way still keeps the lookup's
  // reading where its neighbours alone would keep it too (Wrong login name:
  // a noun before a noun, however often "wrong" was read as a verb).
  double q[kTagCount];
  Posterior(std::string_view(), own, readings | (1u << o), context, q);
  return q[best] > q[o] ? kTags[static_cast<std::size_t>(best)] : 0;
}

const TagModel* SharedTagModel(const char* folder, const char* language, const char* dictionary) {
  if (folder == nullptr || *folder == '\0' || language == nullptr) return nullptr;
  std::string base(folder);
  if (base.back() != '/') base += '/';
  const std::string path = base + "tags" + language + ".tgm";

  static std::mutex lock;
  // Each file as read at one time, with the model or null when it failed;
  // never released, so the models handed out stay valid.
  static std::map<std::string, std::unique_ptr<TagModel>> read;
  // What was said of a model that is not used, so that a program which
  // opens the direction again and again says it once.
  static std::set<std::string> said;
  const auto sayOnce = [&](const std::string& key, const std::string& why) {
    if (said.insert(key).second)
      std::fprintf(stderr, "ketrel: %s: %s; the part-of-speech model is not used (./setup.sh counts it again)\n",
                   path.c_str(), why.c_str());
  };
  struct stat model {}, dic {};
  if (::stat(path.c_str(), &model) != 0) {
    // None was counted (no corpus), or set-up counted one and it is gone.
    struct stat record {};
    if (::stat((path + ".stamp").c_str(), &record) != 0) return nullptr;
    std::lock_guard guard(lock);
    sayOnce(path + "\nmissing", "missing, though set-up counted it");
    return nullptr;
  }
  const std::string key = path + '\n' + std::to_string(model.st_mtime) + '\n' + std::to_string(model.st_size);
  std::lock_guard guard(lock);
  // Counted over other dictionaries than these: their readings may differ.
  if (dictionary != nullptr && ::stat((base + dictionary).c_str(), &dic) == 0 && model.st_mtime < dic.st_mtime) {
    sayOnce(key + "\nolder", std::string("older than ") + dictionary + ", which it was counted over");
    return nullptr;
  }
  if (auto it = read.find(key); it != read.end()) return it->second.get();
  auto m = std::make_unique<TagModel>();
  TagModelStatus status;
  if (!S_ISREG(model.st_mode)) {
    // A pipe would block the read, a device never end it.
    status = {TagModelError::kHeader, 0, "not a regular file"};
  } else if (model.st_size < 0 || static_cast<std::size_t>(model.st_size) > TagModel::kMaxBytes) {
    status = {TagModelError::kTooLarge, 0, "the file is larger than a model can be"};
  } else {
    // Read in one piece of the file's size: through a string stream the
    // text was copied twice and grown a page at a time.
    std::string bytes;
    bool whole = false;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
      bytes.resize(static_cast<std::size_t>(model.st_size));
      whole = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size() && std::fgetc(in) == EOF &&
             std::ferror(in) == 0;
      std::fclose(in);
    }
    status = whole ? m->ReadText(std::move(bytes))
                  : TagModelStatus{TagModelError::kHeader, 0, "the file cannot be read"};
  }
  if (status.ok() && m->Language() != language)
    status = {TagModelError::kHeader, 1, "the model is of another language"};
  if (!status.ok()) {
    sayOnce(key, (status.line > 0 ? "line " + std::to_string(status.line) + ": " : std::string()) + status.message);
    m.reset();
  }
  return (read[key] = std::move(m)).get();
}

}  // namespace zq

// The German, French and Russian finders: what each language changes in the
// lookup (the English one is in finder_en.cpp).

#include <strings.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/char_class.h"
#include "common/graminfo.h"
#include "common/kept_name.h"
#include "common/misc.h"
#include "common/sc_message_box.h"
#include "common/word_queue.h"
#include "dictionary/dic.h"
#include "dictionary/dic_file_sum.h"
#include "dictionary/dic_word_char.h"
#include "engine/core/engine.h"
#include "engine/lookup/class_letters.h"
#include "engine/lookup/finder_base.h"
#include "engine/lookup/quality_noun.h"
#include "platform/fs.h"
#include "platform/message_sink.h"

using namespace zq::literals;
using zq::lookup::RussianQualityOf;

namespace {

// The direction code of the open operation for the accent-blind
// comparisons of a morphology ("DERU"), or `fallback`.
const char* DirectionCode(const tag_OperationMessage* settings, const char* fallback) {
  return settings != nullptr && std::strlen(settings->Language) == 4 ? settings->Language : fallback;
}

// Runs a conversion that writes a longer text than it reads (German ß as
// ss) from a copy when the finder converts in place.
template <class Convert>
short ConvertApart(const char* src, char* dst, Convert convert) {
  if (dst == nullptr) return 0;
  if (src == nullptr) {
    dst[0] = '\0';
    return 0;
  }
  if (src != dst) return convert(src);
  char copy[kFinderWorkSize];
  strncpy0(copy, src, kFinderWorkSize - 1);
  return convert(copy);
}

}  // namespace

// ---- German ----

CDeFinder::CDeFinder() : CFinder("DE"), morph(this) {}
CDeFinder::~CDeFinder() = default;

short CDeFinder::OpenFinder(CEngine* e) {
  if (!CFinder::OpenFinder(e)) {
    CloseFinder();
    return 0;
  }
  morph = zq::morph::CDeMorphology(this, DirectionCode(settings, "DERU"));
  // The compounds judged on the dictionaries of an earlier open go.
  for (HeldCompoundSlot& slot : held_cache) slot.used = false;
  for (HeadwordSlot& slot : headword_cache) slot.used = false;
  // Found at each open anew: a list of an earlier open goes.
  prefixes.FreeList();
  prefix_item = nullptr;
  prefixes_loaded = false;
  // The list is looked for in the current folder, then in the dictionary
  // folder. It is read when first asked for: its strings stop the process
  // when the heap is exhausted, while an open must be able to fail.
  prefix_path = kGermanPrefixFile;
  if (!platform::FileExists(prefix_path)) {
    prefix_path = settings->dics_path;
    if (!prefix_path.empty() && prefix_path.back() != '/' && prefix_path.back() != '\\') prefix_path += '/';
    prefix_path += kGermanPrefixFile;
    if (!platform::FileExists(prefix_path)) {
      CloseFinder();
      return 0;
    }
  }
  // Checked now, though read later: a damaged list would otherwise leave
  // its verbs unsplit with no word said. One without its sum in a folder
  // set-up made (an older set-up wrote it) is used, and said.
  const int check = CListFile::CheckFile(prefix_path.c_str(), zq::DicFolderSetUp(settings->dics_path, "DERU"));
  if (check == kListFileDamaged || check == kListFileNoSum) {
    const bool damaged = check == kListFileDamaged;
    const std::string text = "The German prefix list " + prefix_path +
                             (damaged ? " is damaged (its bytes differ from the sum it records)"
                                      : " records no sum (an older set-up wrote it), so a damage to it cannot be found") +
                             "; set the data up again (./setup.sh).";
    SMessageBox(text.c_str(), "Message", platform::kMbOk | (damaged ? platform::kMbIconStop : platform::kMbIconExclamation));
    if (damaged) {
      CloseFinder();
      return 0;
    }
  }
  return 1;
}

CListFile& CDeFinder::SeparablePrefixes() {
  if (!prefixes_loaded) {
    prefixes_loaded = true;
    prefixes._LoadList(prefix_path.c_str());
  }
  return prefixes;
}

const char* CDeFinder::FindSeparablePrefix(const char* word) {
  if (word == nullptr) return nullptr;
  CListFile& list = SeparablePrefixes();
  for (CListItem* item = list.First(); item != nullptr; item = list.Next()) {
    const char* prefix = item->GetWordFor();
    if (prefix == nullptr || prefix[0] == '\0') continue;
    // Folding leaves a plain first letter as it is, so a prefix whose plain
    // first letter differs from the word's can match neither way.
    if (prefix[0] != word[0] && static_cast<unsigned char>(prefix[0]) < 0x80) continue;
    if (std::strncmp(word, prefix, std::strlen(prefix)) == 0) {
      prefix_item = item;
      return prefix;
    }
    // The word comes with its umlauts folded (zuruckzusetzen): so must a
    // prefix that has one (zurück).
    if (!WrittenWithAccents(prefix)) continue;
    morph.ConvertAccent(prefix, prefix_folded, sizeof prefix_folded, nullptr);
    if (prefix_folded[0] != '\0' && std::strncmp(word, prefix_folded, std::strlen(prefix_folded)) == 0) {
      prefix_item = item;
      return prefix_folded;
    }
  }
  // neu is no prefix a word may be split at (neuartig, Neuigkeit), but a
  // zu-infinitive after it, written small, is its verb's (neuzustarten:
  // neustarten; Neuzugänge is a noun).
  const std::size_t n = std::strlen(word);
  if (n > 7 && std::strncmp(word, "neuzu", 5) == 0 && word[n - 1] == 'n' && morph_word != nullptr &&
      morph_word->text[0] == 'n') {
    prefix_item = nullptr;
    return "neu";
  }
  return nullptr;
}

void CDeFinder::LinkAfter(in_word* w, in_word* added) { LinkInQueue(w, added); }

namespace {

// Where a German clause ends for its separable particle: punctuation, the
// sentence bounds, "und" and "oder" (which join two commands: "Geben Sie
// den Text ein und klicken Sie ..."), or the end of the queue.
bool EndsClause(const in_word* r) {
  if (r == nullptr) return true;
  if (r->kind == zq::kWordKind) return std::strcmp(r->text, "und") == 0 || std::strcmp(r->text, "oder") == 0;
  return r->kind == zq::kDelimKind && r->cls != 0 && std::strchr(",;:.?!*()", r->cls) != nullptr;
}

// A word the particle may belong to: read as a verb, or left between noun
// and verb with a small letter or at the clause's start (a command or a
// question: "Wählen Sie ... aus").
// The length of the verb of a command that the dictionary holds with its
// "Sie" ("Wählen Sie"), or 0.
std::size_t CommandVerbLength(const in_word* w) {
  const char* blank = std::strchr(w->text, ' ');
  return blank != nullptr && std::strcmp(blank + 1, "Sie") == 0 ? static_cast<std::size_t>(blank - w->text) : 0;
}

// A finite verb the dictionary holds only with its particle ("fügt" of
// hinzufügen): a small-letter word in -t that the lookup left without a
// lemma. Its joined infinitive must still be a verb of the dictionary.
bool BareFiniteVerb(const in_word* w, bool capital = false) {
  const std::size_t n = std::strlen(w->text);
  const auto first = static_cast<unsigned char>(w->text[0]);
  return (w->lemma == nullptr || w->lemma[0] == '\0') && n > 2 && w->text[n - 1] == 't' &&
         (isansilower(first) != 0 || (capital && isansiupper(first) != 0 && w->state < zq::kStateFound));
}

// An adverb that opens an instruction's step, written with the capital
// of the sentence's start.
bool StepAdverb(const char* text) {
  for (const char* a : {"Dann", "Danach", "Anschließend"_w1252, "Zuerst", "Zunächst"_w1252, "Nun", "Jetzt",
                        "Schließlich"_w1252, "Abschließend"_w1252, "Daraufhin"})
    if (std::strcmp(text, a) == 0) return true;
  return false;
}

bool VerbCandidate(const in_word* w, bool clauseStart) {
  if (w->kind != zq::kWordKind) return false;
  if (clauseStart && CommandVerbLength(w) > 0) return true;
  if (!clauseStart && BareFiniteVerb(w)) return true;
  // A description that opens with its verb, without a subject ("Fügt eine
  // Datei hinzu."): the verb has the sentence's capital.
  if (clauseStart && BareFiniteVerb(w, true)) return true;
  if (w->lemma == nullptr || w->lemma[0] == '\0') return false;
  if (w->cls == 'V') return true;
  return w->cls == zq::cls::kVerbNoun && (clauseStart || isansilower(static_cast<unsigned char>(w->text[0])) != 0);
}

}  // namespace

// Words that stand as a verb's particle only at the clause's end: "neu" of
// neu starten is no prefix a word may be split at (neuartig, Neuigkeit).
static bool ClauseEndParticle(const char* word) { return std::strcmp(word, "neu") == 0; }

bool CDeFinder::IsSeparableParticle(const char* word) {
  CListFile& list = SeparablePrefixes();
  for (CListItem* item = list.First(); item != nullptr; item = list.Next()) {
    const char* prefix = item->GetWordFor();
    if (prefix != nullptr && std::strcmp(word, prefix) == 0) return true;
  }
  return false;
}

void CFinder::TakePlace(in_word* before, in_word* old, in_word* rec) {
  strncpy0(rec->text, old->text, kWordTextMax);
  rec->len = old->len;
  rec->pos = old->pos;
  rec->id = old->id;
  rec->subkind = old->subkind;
  rec->caps = old->caps;
  std::memcpy(rec->ctl_before, old->ctl_before, sizeof rec->ctl_before);
  std::memcpy(rec->ctl_after, old->ctl_after, sizeof rec->ctl_after);
  CopyFmtWrd(old, rec);
  rec->next = old->next;
  if (before != nullptr)
    before->next = rec;
  else
    queue->first = rec;
  if (queue->last == old) queue->last = rec;
  ReleaseRecord(old, false);
}

in_word* CFinder::LookUpAlone(short mode, const char* text) {
  in_word* rec = enque_word(nullptr, zq::cls::kUnknown, text);
  if (rec == nullptr) return nullptr;
  rec->kind = zq::kWordKind;
  rec->len = static_cast<short>(std::strlen(rec->text));
  QUE own;
  initque(&own);
  enque(&own, rec);
  CFinder::FindWords(mode, &own);
  if (first_word(&own) == rec && next_word(rec) == nullptr) return rec;
  for (in_word* r = first_word(&own); r != nullptr;) {
    in_word* n = next_word(r);
    ReleaseRecord(r, false);
    r = n;
  }
  return nullptr;
}

bool CDeFinder::JoinParticle(short mode, in_word* before, in_word* verb, const in_word* particle) {
  char lemma[kWordTextSize];
  // A command's verb before "Sie" is written as its infinitive.
  const std::size_t command = CommandVerbLength(verb);
  if (command > 0) {
    std::memcpy(lemma, verb->text, command);
    lemma[command] = '\0';
  } else if (verb->lemma != nullptr && verb->lemma[0] != '\0') {
    strncpy0(lemma, verb->lemma, kWordTextMax);
  } else {
    // The infinitive of a bare finite form: the stem before -t or -et, and -en.
    strncpy0(lemma, verb->text, kWordTextMax);
    std::size_t n = std::strlen(lemma);
    if (n > 0 && lemma[n - 1] == 't') --n;
    if (n + 3 > sizeof lemma) return false;
    if (n > 1 && lemma[n - 1] == 'e') --n;
    std::memcpy(lemma + n, "en", 3);
  }
  StrLwr(lemma);
  // A particle with "sein" is a predicate of its own ("Das Fenster ist auf."),
  // and a lemma that already carries a prefix takes no second one.
  if (std::strcmp(lemma, "sein") == 0) return false;
  char particleText[kWordTextSize];
  strncpy0(particleText, particle->text, kWordTextMax);
  const std::size_t p = std::strlen(particleText);
  char joined[kWordTextSize];
  const std::size_t l = std::strlen(lemma);
  if (p + l >= sizeof joined) return false;
  std::memcpy(joined, particleText, p);
  std::memcpy(joined + p, lemma, l + 1);

  // An entry with umlauts holds its headword folded (zurucksetzen), so
  // the particle is compared folded too (zurück).
  char folded[2 * kWordTextSize];
  morph.ConvertAccent(particleText, folded, sizeof folded, nullptr);
  const std::size_t f = std::strlen(folded);
  const auto whole = [&](const in_word* r) {
    return r->cls == 'V' && r->prefix[0] == '\0' && r->lemma != nullptr &&
           (strncasecmp(r->lemma, joined, p) == 0 || strncasecmp(r->lemma, folded, f) == 0);
  };
  in_word* rec = LookUpAlone(mode, joined);
  // The joined verb counts only when the dictionary holds it whole: a
  // lookup that cut the particle off again, or split the word, found the
  // verb alone. A lemma the lookup folded (wahlen of wählt) may join into
  // a noun's form (auswahlen: Auswahl); the umlaut the verb is written
  // with, put back, finds the verb (auswählen).
  for (const auto& [plain, umlaut] : {std::pair{'a', "ä"_w1252[0]}, std::pair{'o', "ö"_w1252[0]},
                                      std::pair{'u', "ü"_w1252[0]}}) {
    if (rec != nullptr && whole(rec)) break;
    if (std::strchr(verb->text, umlaut) == nullptr && std::strchr(verb->text, umlaut - 0x20) == nullptr) continue;
    for (std::size_t at = p; at < p + l && (rec == nullptr || !whole(rec)); ++at) {
      if (joined[at] != plain) continue;
      joined[at] = umlaut;
      in_word* again = LookUpAlone(mode, joined);
      if (again != nullptr && whole(again)) {
        if (rec != nullptr) ReleaseRecord(rec, false);
        rec = again;
      } else {
        if (again != nullptr) ReleaseRecord(again, false);
        joined[at] = plain;
      }
    }
  }
  if (rec == nullptr) return false;
  if (!whole(rec)) {
    ReleaseRecord(rec, false);
    return false;
  }
  // A command's "Sie" stands again as a word of its own after the verb, so
  // that the analysis reads the command.
  in_word* sie = nullptr;
  if (command > 0) {
    sie = LookUpAlone(mode, "Sie");
    if (sie == nullptr) {
      ReleaseRecord(rec, false);
      return false;
    }
    sie->pos = static_cast<short>(verb->pos + command + 1);
    sie->id = verb->id;
  }
  // The joined verb stands where the finite verb stood, as it was written
  // and in its person, number and tense; the entry gives the rest.
  if (command > 0) {
    std::memcpy(rec->text, verb->text, command);
    rec->text[command] = '\0';
  } else {
    strncpy0(rec->text, verb->text, kWordTextMax);
  }
  rec->len = static_cast<short>(std::strlen(rec->text));
  rec->pos = verb->pos;
  rec->id = verb->id;
  rec->subkind = verb->subkind;
  rec->caps = verb->caps;
  std::memcpy(rec->ctl_before, verb->ctl_before, sizeof rec->ctl_before);
  std::memcpy(rec->ctl_after, verb->ctl_after, sizeof rec->ctl_after);
  rec->agr[zq::kAgrNumber] = verb->agr[zq::kAgrNumber];
  rec->agr[zq::kAgrTense] = verb->agr[zq::kAgrTense];
  rec->agr[zq::kAgrPerson] = verb->agr[zq::kAgrPerson];
  CopyFmtWrd(verb, rec);
  in_word* tail = rec;
  if (sie != nullptr) {
    rec->next = sie;
    tail = sie;
  }
  tail->next = verb->next;
  before->next = rec;
  if (queue->last == verb) queue->last = tail;
  ReleaseRecord(verb, false);
  return true;
}

namespace {

// The third person of the strong verbs that umlaut their stem vowel in it,
// with their infinitive. The folded search reads these forms as other words
// (läuft: lauft, lässt: lesen's lasst, fährt: Fahrt, hält: halt, lädt:
// Laden); the class is closed and small, so the forms are listed, and a
// prefix before them (enthält, verläuft, herunterlädt) is kept.
struct UmlautPresent {
  const char* form;
  const char* infinitive;
};
constexpr UmlautPresent kUmlautPresents[] = {
    {"läuft"_w1252, "laufen"},   {"lässt"_w1252, "lassen"},   {"läßt"_w1252, "lassen"},
    {"fährt"_w1252, "fahren"},   {"hält"_w1252, "halten"},    {"fällt"_w1252, "fallen"},
    {"trägt"_w1252, "tragen"},   {"schlägt"_w1252, "schlagen"}, {"lädt"_w1252, "laden"},
    {"wächst"_w1252, "wachsen"}, {"schläft"_w1252, "schlafen"}, {"stößt"_w1252, "stoßen"_w1252},
    {"fängt"_w1252, "fangen"},   {"wäscht"_w1252, "waschen"}, {"gräbt"_w1252, "graben"},
    {"bläst"_w1252, "blasen"},
};

}  // namespace

void CDeFinder::ReadUmlautPresents(short mode) {
  in_word* before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    if (before == nullptr || r->kind != zq::kWordKind) continue;
    // A capital inside the sentence is a noun's (Gerät): only the
    // word that opens it may be the verb.
    if (isansiupper(static_cast<unsigned char>(r->text[0])) != 0 && before->kind == zq::kWordKind) continue;
    char lower[kWordTextSize];
    strncpy0(lower, r->text, kWordTextMax);
    StrLwr(lower);
    const std::size_t n = std::strlen(lower);
    char infinitive[kWordTextSize];
    infinitive[0] = '\0';
    for (const UmlautPresent& u : kUmlautPresents) {
      const std::size_t f = std::strlen(u.form);
      const std::size_t i = std::strlen(u.infinitive);
      if (n < f || std::strcmp(lower + n - f, u.form) != 0 || n - f + i >= sizeof infinitive) continue;
      std::memcpy(infinitive, lower, n - f);
      std::memcpy(infinitive + n - f, u.infinitive, i + 1);
      break;
    }
    if (infinitive[0] == '\0') continue;
    in_word* rec = LookUpAlone(mode, infinitive);
    if (rec == nullptr) continue;
    if (rec->cls == zq::cls::kVerbNoun) rec->cls = 'V';
    if (rec->cls != 'V' || rec->prefix[0] != '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->agr[zq::kAgrPerson] = 3;
    rec->agr[zq::kAgrNumber] = 0;
    rec->agr[zq::kAgrTense] = 0;
    TakePlace(before, r, rec);
    r = rec;
  }
}

namespace {

// The presents of strong verbs whose e turns to i or ie, third person and
// second, with their infinitive; a prefix before them is kept (verhilft,
// ausliest). The umlauted ones are kUmlautPresents.
constexpr UmlautPresent kRaisedPresents[] = {
    {"hilft", "helfen"},     {"hilfst", "helfen"},     {"gilt", "gelten"},         {"giltst", "gelten"},
    {"wirft", "werfen"},     {"wirfst", "werfen"},     {"wirbt", "werben"},        {"stirbt", "sterben"},
    {"spricht", "sprechen"}, {"sprichst", "sprechen"}, {"bricht", "brechen"},      {"brichst", "brechen"},
    {"sticht", "stechen"},   {"trifft", "treffen"},    {"triffst", "treffen"},     {"tritt", "treten"},
    {"vergisst", "vergessen"}, {"misst", "messen"},    {"liest", "lesen"},         {"siehst", "sehen"},
    {"befiehlt", "befehlen"}, {"empfiehlt", "empfehlen"}, {"stiehlt", "stehlen"},  {"schmilzt", "schmelzen"},
    {"verdirbt", "verderben"}, {"birgt", "bergen"},    {"nimmst", "nehmen"},       {"gibst", "geben"},
};

// Prefixes that never split from their verb, longest first.
constexpr const char* kInseparablePrefixes[] = {"hinter", "wider", "unter", "durch", "über"_w1252, "miss", "zer",
                                                "ver",    "ent",   "emp",   "er",    "be"};

}  // namespace

void CDeFinder::ReadStrongFormsOfKnownVerbs(short mode) {
  in_word* before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    if (before == nullptr || r->kind != zq::kWordKind || r->state >= zq::kStateFound ||
        (r->tran != nullptr && r->tran[0] != '\0'))
      continue;
    // A capital inside the sentence is a noun's: only the word that opens
    // it may be the verb.
    if (isansiupper(static_cast<unsigned char>(r->text[0])) != 0 && before->kind == zq::kWordKind) continue;
    char lower[kWordTextSize];
    strncpy0(lower, r->text, kWordTextMax);
    StrLwr(lower);
    const std::size_t n = std::strlen(lower);
    in_word* rec = nullptr;
    for (const UmlautPresent& u : kRaisedPresents) {
      const std::size_t f = std::strlen(u.form);
      const std::size_t i = std::strlen(u.infinitive);
      if (n < f || std::strcmp(lower + n - f, u.form) != 0 || n - f + i >= kWordTextSize) continue;
      char infinitive[kWordTextSize];
      std::memcpy(infinitive, lower, n - f);
      std::memcpy(infinitive + n - f, u.infinitive, i + 1);
      rec = LookUpAlone(mode, infinitive);
      if (rec != nullptr && (rec->cls != 'V' || rec->prefix[0] != '\0')) {
        ReleaseRecord(rec, false);
        rec = nullptr;
      }
      if (rec != nullptr) {
        // -st is the second person's unless the stem ends in s (liest).
        const bool second = f > 2 && std::strcmp(u.form + f - 2, "st") == 0 && u.infinitive[i - 3] != 's';
        rec->agr[zq::kAgrPerson] = second ? 2 : 3;
        rec->agr[zq::kAgrNumber] = 0;
        rec->agr[zq::kAgrTense] = 0;
      }
      break;
    }
    for (const char* prefix : kInseparablePrefixes) {
      if (rec != nullptr) break;
      const std::size_t p = std::strlen(prefix);
      if (n < p + 3 || std::strncmp(lower, prefix, p) != 0) continue;
      in_word* simple = LookUpAlone(mode, lower + p);
      if (simple == nullptr) continue;
      // Only a stored form, which names an infinitive other than itself.
      const bool stored = simple->cls == 'V' && simple->prefix[0] == '\0' && simple->agr[zq::kAgrPerson] != 0 &&
                          simple->lemma != nullptr && simple->lemma[0] != '\0' &&
                          std::strcmp(simple->lemma, lower + p) != 0 &&
                          p + std::strlen(simple->lemma) < static_cast<std::size_t>(kWordTextSize);
      if (stored) {
        char infinitive[kWordTextSize];
        std::memcpy(infinitive, prefix, p);
        std::strcpy(infinitive + p, simple->lemma);
        StrLwr(infinitive);
        rec = LookUpAlone(mode, infinitive);
        if (rec != nullptr && (rec->cls != 'V' || rec->prefix[0] != '\0')) {
          ReleaseRecord(rec, false);
          rec = nullptr;
        }
        if (rec != nullptr) {
          rec->agr[zq::kAgrPerson] = simple->agr[zq::kAgrPerson];
          rec->agr[zq::kAgrNumber] = simple->agr[zq::kAgrNumber];
          rec->agr[zq::kAgrTense] = simple->agr[zq::kAgrTense];
        }
      }
      ReleaseRecord(simple, false);
      break;
    }
    if (rec == nullptr) continue;
    TakePlace(before, r, rec);
    r = rec;
  }
}

void CDeFinder::ReadDuImperatives(short mode) {
  in_word* before = nullptr;
  bool opening = true;  // no word of the sentence before
  bool afterBitte = false;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    if (r->kind != zq::kWordKind) {
      if (r->kind == zq::kDelimKind && r->cls != 0 && std::strchr(".:!?*", r->cls) != nullptr) {
        opening = true;
        afterBitte = false;
      }
      continue;
    }
    const bool first = opening;
    const bool bitte = afterBitte;
    opening = false;
    afterBitte = first && zq::AsciiEqualNoCase(r->text, "bitte");
    // A second command follows und or oder (Registriere dich oder melde
    // dich an: melde, not the noun Melde), written small.
    const bool joined = before != nullptr && before->kind == zq::kWordKind &&
                        (std::strcmp(before->text, "und") == 0 || std::strcmp(before->text, "oder") == 0) &&
                        isansilower(static_cast<unsigned char>(r->text[0])) != 0;
    if ((!first && !bitte && !joined) || before == nullptr || (r->cls != 'N' && r->state >= zq::kStateFound)) continue;
    const auto* text = reinterpret_cast<const unsigned char*>(r->text);
    const std::size_t n = strnlen(r->text, sizeof r->text);
    if (n < 4 || n + 2 >= kWordTextSize || r->text[n - 1] != 'e' || std::strchr(r->text, ' ') != nullptr) continue;
    // A noun stands there as often (Suche nach Dateien, Liste der
    // Dateien); German writes none small, and none takes an object.
    bool object = false;
    const in_word* next = next_word(r);
    if (next != nullptr && next->kind == zq::kWordKind)
      for (const char* w : {"einen", "eine", "ein", "den", "die", "das", "dein", "deine", "deinen", "deinem", "mich",
                            "dich", "mir", "dir", "uns", "es", "bitte", "alle", "alles"})
        object = object || std::strcmp(next->text, w) == 0;
    if (isansilower(text[0]) == 0 && !object) continue;
    char lower[kWordTextSize];
    strncpy0(lower, r->text, kWordTextMax);
    StrLwr(lower);
    // wähle: wählen; speichere, wechsle: speichern, wechseln.
    in_word* rec = nullptr;
    for (int k = 0; k < 2 && rec == nullptr; ++k) {
      char infinitive[kWordTextSize];
      if (k == 0) {
        std::memcpy(infinitive, lower, n);
        std::memcpy(infinitive + n, "n", 2);
      } else if (lower[n - 2] == 'r' || lower[n - 2] == 'l') {
        // Its e before the r or l is kept, or was dropped (wechsle).
        const std::size_t kept = lower[n - 3] == 'e' ? n - 1 : n - 2;
        std::memcpy(infinitive, lower, kept);
        std::size_t at = kept;
        if (kept == n - 2) {
          infinitive[at++] = 'e';
          infinitive[at++] = lower[n - 2];
        }
        std::memcpy(infinitive + at, "n", 2);
      } else {
        break;
      }
      rec = LookUpAlone(mode, infinitive);
      if (rec == nullptr) continue;
      if (rec->cls == zq::cls::kVerbNoun) rec->cls = 'V';
      if (rec->cls != 'V' || rec->state < zq::kStateFound || rec->prefix[0] != '\0' || rec->lemma == nullptr ||
          std::strlen(rec->lemma) != std::strlen(infinitive)) {
        ReleaseRecord(rec, false);
        rec = nullptr;
      }
    }
    if (rec == nullptr) continue;
    rec->agr[zq::kAgrPerson] = 1;
    rec->agr[zq::kAgrNumber] = 0;
    rec->agr[zq::kAgrTense] = 0;
    TakePlace(before, r, rec);
    r = rec;
  }
}

short CDeFinder::FindWords(short mode, QUE* q) {
  QueueScope scope(*this, q);
  CFinder::FindWords(mode, nullptr);
  if (queue == nullptr) return 1;
  ReadUmlautPresents(mode);
  ReadStrongFormsOfKnownVerbs(mode);
  ReadDuImperatives(mode);
  // The verb candidates of the clause, nearest last, each with the record in
  // front of it: the particle tries the nearest first.
  constexpr int kTries = 4;
  struct Candidate {
    in_word* before;
    in_word* verb;
  } candidates[kTries] = {};
  int count = 0;
  bool atStart = true;
  in_word* previous = nullptr;  // the record before `last`
  in_word* last = nullptr;      // the clause's last record so far
  for (in_word* r = first_word(queue); r != nullptr;) {
    in_word* next = next_word(r);
    if (EndsClause(r)) {
      char lower[kWordTextSize];
      if (last != nullptr && last->kind == zq::kWordKind && previous != nullptr &&
          isansilower(static_cast<unsigned char>(last->text[0])) != 0) {
        strncpy0(lower, last->text, kWordTextMax);
        if (IsSeparableParticle(lower) || ClauseEndParticle(lower)) {
          for (int k = count - 1; k >= 0; --k) {
            if (candidates[k].verb == last) continue;
            if (!JoinParticle(mode, candidates[k].before, candidates[k].verb, last)) continue;
            // The particle goes: its verb now says it.
            in_word* beforeParticle = RecordBefore(last, nullptr);
            if (beforeParticle != nullptr) {
              LinkPast(beforeParticle, next_word(last));
              if (engine != nullptr) engine->DropCoveredFormatting(last);
              ReleaseRecord(last, false);
            }
            break;
          }
        }
      }
      count = 0;
      atStart = true;
      previous = nullptr;
      last = r;
      r = next;
      continue;
    }
    if (VerbCandidate(r, atStart)) {
      if (count == kTries) {
        std::memmove(candidates, candidates + 1, sizeof candidates[0] * (kTries - 1));
        --count;
      }
      candidates[count++] = {last, r};
    }
    // "Bitte" in front keeps the command's place at the start (Bitte
    // wählen Sie ... aus), and so does an adverb that orders the steps of
    // an instruction (Dann wählen Sie ... aus).
    if (r->kind == zq::kWordKind && !(atStart && (zq::AsciiEqualNoCase(r->text, "bitte") || StepAdverb(r->text))))
      atStart = false;
    previous = last;
    last = r;
    r = next;
  }
  ReadPassiveParticiples(mode);
  ReadPresentOfPrefixedVerbs(mode);
  ReadAdjectivesBeforeNouns(mode);
  ReadPrefixedFiniteVerbs(mode);
  ReadCapitalisedNouns(mode);
  // Last: what the German passes read stays theirs.
  ReadEnglishWords();
  return 1;
}


// A small-letter word before a capitalised noun that the lookup found only
// as a noun through its folded umlauts and ß (große: Größe) is the
// inflected adjective (groß): German writes no noun small.
void CDeFinder::ReadAdjectivesBeforeNouns(short mode) {
  in_word* before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    const in_word* next = next_word(r);
    // So is one read as a verb after an article (das schnelle Laden: not
    // schnellen's щёлкать): no finite verb stands there.
    bool article = false;
    if (before != nullptr && before->kind == zq::kWordKind && r->cls == 'V')
      for (const char* a : {"der", "die", "das", "den", "dem", "des", "ein", "eine", "einen", "einem", "einer", "eines"})
        article = article || zq::AsciiEqualNoCase(before->text, a);
    if (before == nullptr || r->kind != zq::kWordKind || (!(r->cls == 'N' && r->feat == '^') && !article) ||
        next == nullptr || next->kind != zq::kWordKind || isansilower(static_cast<unsigned char>(r->text[0])) == 0 ||
        isansiupper(static_cast<unsigned char>(next->text[0])) == 0)
      continue;
    char stem[kWordTextSize];
    strncpy0(stem, r->text, kWordTextMax);
    std::size_t n = std::strlen(stem);
    for (const char* ending : {"en", "em", "er", "es", "e"}) {
      const std::size_t e = std::strlen(ending);
      if (n > e + 2 && std::strcmp(stem + n - e, ending) == 0) {
        n -= e;
        stem[n] = '\0';
        break;
      }
    }
    if (n == std::strlen(r->text)) continue;
    in_word* rec = LookUpAlone(mode, stem);
    if (rec == nullptr) continue;
    if (rec->entry_cls != 'A' && rec->cls != 'A') {
      ReleaseRecord(rec, false);
      continue;
    }
    TakePlace(before, r, rec);
    r = rec;
  }
  // die letzten Änderungen, die größten Dateien: an adjective whose entry
  // holds its form in -e (letzte, größte, as superlatives have it), which
  // the ending road read as another word's form (letzen's past, Größe's
  // plural), stands between an article or a preposition and its noun.
  before = nullptr;
  const in_word* lastWord = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    const in_word* word = lastWord;
    if (r->kind == zq::kWordKind) lastWord = r;
    const in_word* next = next_word(r);
    while (next != nullptr && next->kind != zq::kWordKind && next->kind != zq::kDelimKind) next = next_word(next);
    const std::size_t n = strnlen(r->text, sizeof r->text);
    if (before == nullptr || word == nullptr || r->kind != zq::kWordKind || next == nullptr ||
        next->kind != zq::kWordKind || n < 5 || isansilower(static_cast<unsigned char>(r->text[0])) == 0 ||
        isansiupper(static_cast<unsigned char>(next->text[0])) == 0 || std::strchr("TP", word->cls) == nullptr ||
        std::strchr("TPMRCKE", r->cls) != nullptr || r->entry_cls == 'E')
      continue;
    const char* ending = r->text + n - 2;
    if (std::strcmp(ending, "en") != 0 && std::strcmp(ending, "er") != 0 && std::strcmp(ending, "es") != 0 &&
        std::strcmp(ending, "em") != 0)
      continue;
    // An adjective read through its own stem (neuen: neu) is right as it is.
    if (r->cls == 'A' && r->lemma != nullptr && r->lemma[0] != '\0' &&
        strncasecmp(r->text, r->lemma, std::strlen(r->lemma)) == 0)
      continue;
    char lemma[kWordTextSize];
    std::memcpy(lemma, r->text, n - 2);
    std::strcpy(lemma + n - 2, "e");
    // The entry itself: the word alone would go down the ending road
    // again (letzte: zuletzt).
    SettleFormEntry(r, lemma, "A", false, false);
  }
  // anzuzeigende, herunterzuladenden: the gerundive of a separable verb
  // carries its zu inside, which the lookup split off. It says what is to
  // be done to its noun, as die zu suchende Zeichenkette does (отображаемый
  // текст), whatever adjective an entry holds for the participle without
  // zu (anzeigend: указывающий).
  before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    const std::size_t n = strnlen(r->text, sizeof r->text);
    if (before == nullptr || r->kind != zq::kWordKind || n < 8 || (r->agr[zq::kAgrFlags] & 8) == 0 ||
        isansilower(static_cast<unsigned char>(r->text[0])) == 0)
      continue;
    char lower[kWordTextSize];
    strncpy0(lower, r->text, kWordTextMax);
    StrLwr(lower);
    // The participle's ending: nd and the adjective's.
    std::size_t end = n;
    for (const char* tail : {"nde", "nden", "nder", "ndes", "ndem"}) {
      const std::size_t t = std::strlen(tail);
      if (std::strcmp(lower + n - t, tail) == 0) end = n - t;
    }
    if (end == n || end < 4) continue;
    // an|zeige|nd: the infinitive is the stem with -n (anzeigen, sichern).
    char verb[kWordTextSize];
    std::memcpy(verb, lower, end);
    verb[end] = 'n';
    verb[end + 1] = '\0';
    in_word* rec = LookUpAlone(mode, verb);
    if (rec == nullptr) continue;
    if (rec->cls == zq::cls::kVerbNoun) rec->cls = 'V';
    if (rec->cls != 'V' || rec->state < zq::kStateFound) {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->cls = 'A';
    rec->entry_cls = 'V';
    std::memset(rec->agr, 0, sizeof rec->agr);
    rec->agr[zq::kAgrPassive] = 1;
    rec->agr[zq::kAgrFlags] = r->agr[zq::kAgrFlags];
    strncpy0(rec->text, r->text, kWordTextMax);
    TakePlace(before, r, rec);
    r = rec;
  }
  // weiß is wissen's first and third person as often as the colour: after
  // a pronoun that is its subject (ich weiß, man weiß), and before one or
  // before nicht, es or a question word (Weiß jemand, weiß nicht, wie).
  before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    if (before == nullptr || r->kind != zq::kWordKind || !zq::AsciiEqualNoCase(r->text, "weiß"_w1252)) continue;
    const in_word* after = next_word(r);
    const auto among = [](const in_word* w, std::initializer_list<const char*> texts) {
      if (w == nullptr || w->kind != zq::kWordKind) return false;
      for (const char* t : texts)
        if (zq::AsciiEqualNoCase(w->text, t)) return true;
      return false;
    };
    const bool first = among(before, {"ich"});
    if (!first && !among(before, {"er", "sie", "es", "man", "wer", "jemand", "niemand", "keiner", "nicht"}) &&
        !among(after, {"ich", "er", "sie", "es", "man", "jemand", "niemand", "nicht", "nichts", "ob", "wie", "wo",
                       "was", "wann", "warum", "dass", "das", "alles", "Bescheid"}))
      continue;
    in_word* rec = LookUpAlone(mode, "wissen");
    if (rec == nullptr) continue;
    if (rec->cls == zq::cls::kVerbNoun) rec->cls = 'V';
    if (rec->cls != 'V') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->agr[zq::kAgrPerson] = first ? 1 : 3;
    rec->agr[zq::kAgrNumber] = 0;
    rec->agr[zq::kAgrTense] = 0;
    TakePlace(before, r, rec);
    r = rec;
  }
  // A verb in -ieren says -iere in the first person and the familiar
  // command (ich kopiere, Exportiere die Datei), which the ending analysis
  // takes for the -ere of a comparative and leaves unknown: the verb the
  // dictionary holds, in the first person after ich and as the infinitive
  // of a command elsewhere.
  before = nullptr;
  for (in_word* r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    const std::size_t n = std::strlen(r->text);
    if (before == nullptr || r->kind != zq::kWordKind || (r->lemma != nullptr && r->lemma[0] != '\0') || n < 6 ||
        n + 2 >= kWordTextSize || strcasecmp(r->text + n - 4, "iere") != 0)
      continue;
    char infinitive[kWordTextSize];
    strncpy0(infinitive, r->text, kWordTextMax);
    StrLwr(infinitive);
    std::memcpy(infinitive + n, "n", 2);
    in_word* rec = LookUpAlone(mode, infinitive);
    if (rec == nullptr) continue;
    if (rec->cls == zq::cls::kVerbNoun) rec->cls = 'V';
    if (rec->cls != 'V' || rec->prefix[0] != '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    if (before->kind == zq::kWordKind && strcasecmp(before->text, "ich") == 0) {
      rec->agr[zq::kAgrPerson] = 1;
      rec->agr[zq::kAgrNumber] = 0;
    }
    TakePlace(before, r, rec);
    r = rec;
  }
}

namespace {

// A form of werden that makes a passive with a participle.
bool IsWerden(const in_word* r) {
  if (r == nullptr || r->kind != zq::kWordKind) return false;
  for (const char* form : {"werden", "worden", "wurde", "wurden", "wird"})
    if (strcasecmp(r->text, form) == 0) return true;
  return false;
}

// A word shaped as a past participle: ge- (after a particle, too:
// heruntergeladen), -iert, or an inseparable prefix (entfernt, verschoben),
// ending in -t or -en.
bool ParticipleShape(const char* text) {
  const std::size_t n = std::strlen(text);
  if (n < 5) return false;
  const bool ending = text[n - 1] == 't' || (text[n - 2] == 'e' && text[n - 1] == 'n');
  if (!ending) return false;
  if (std::strstr(text, "ge") != nullptr) return true;
  if (n > 4 && std::strcmp(text + n - 4, "iert") == 0) return true;
  for (const char* prefix : {"be", "ent", "er", "ver", "zer", "emp"})
    if (std::strncmp(text, prefix, std::strlen(prefix)) == 0) return true;
  return false;
}

// Whether one of the senses of a translation is a Russian participle
// (закрытый, законченный, повреждённый), whose entry reads the German
// participle as what it is.
bool NamesParticiple(const char* tran) {
  const std::string_view text(tran);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = i;
    while (n < text.size() && static_cast<unsigned char>(text[n]) >= 0xC0) ++n;
    const std::string_view word = text.substr(i, n - i);
    // -стый makes adjectives (обрывистый, волнистый), no participle.
    for (const char* tail : {"нный"_w1251, "тый"_w1251, "вший"_w1251, "щий"_w1251})
      if (word.ends_with(tail) && !word.ends_with("стый"_w1251)) return true;
    i = n + 1;
  }
  return false;
}

// The forms of sein that make a predicate of a participle.
bool IsSein(const in_word* r) {
  for (const char* form : {"ist", "sind", "war", "waren", "bin", "bist", "seid"})
    if (strcasecmp(r->text, form) == 0) return true;
  return false;
}

// The forms of haben that make the perfect with a participle at the
// clause's end (Er hat die Datei geöffnet).
bool IsHaben(const in_word* r) {
  if (r == nullptr || r->kind != zq::kWordKind) return false;
  for (const char* form : {"habe", "hast", "hat", "haben", "habt", "hatte", "hattest", "hatten", "hattet"})
    if (strcasecmp(r->text, form) == 0) return true;
  return false;
}

}  // namespace

bool CDeFinder::ReadAsParticiple(short mode, in_word* before, in_word* w) {
  // A weak participle: ge- after an optional separable particle
  // (hergestellt), or a verb in -ieren without it (kopiert), and -t.
  const std::size_t n = std::strlen(w->text);
  if (n < 5 || w->text[n - 1] != 't') return false;
  char lower[kWordTextSize];
  strncpy0(lower, w->text, kWordTextMax);
  StrLwr(lower);
  std::size_t ge = std::string_view(lower).find("ge");
  char particle[kWordTextSize] = {};
  if (ge != std::string_view::npos && ge > 0) {
    std::memcpy(particle, lower, ge);
    particle[ge] = '\0';
    if (!IsSeparableParticle(particle)) ge = std::string_view::npos;
  }
  const bool ieren = n > 5 && std::strcmp(lower + n - 4, "iert") == 0;
  if (ge == std::string_view::npos && !ieren) return false;
  const std::size_t stemFrom = ge == std::string_view::npos ? 0 : ge + 2;
  const std::size_t prefixLen = ge == std::string_view::npos ? 0 : ge;
  char infinitive[kWordTextSize];
  for (const char* ending : {"en", "n"}) {
    const std::size_t stemLen = n - 1 - stemFrom;
    if (prefixLen + stemLen + 3 >= sizeof infinitive || stemLen < 2) return false;
    std::memcpy(infinitive, lower, prefixLen);
    std::memcpy(infinitive + prefixLen, lower + stemFrom, stemLen);
    std::strcpy(infinitive + prefixLen + stemLen, ending);
    if (TakeVerbAsParticiple(mode, before, w, infinitive)) return true;
  }
  return false;
}

bool CDeFinder::TakeVerbAsParticiple(short mode, in_word* before, in_word* w, const char* infinitive) {
  in_word* rec = LookUpAlone(mode, infinitive);
  if (rec == nullptr) return false;
  // An infinitive in small letters that may also be a noun (schließen, das
  // Schließen) is the verb here.
  if (rec->cls == zq::cls::kVerbNoun) rec->cls = 'V';
  if (rec->cls != 'V' || rec->prefix[0] != '\0') {
    ReleaseRecord(rec, false);
    return false;
  }
  // The participle of the found verb, as a participle entry gives it.
  rec->cls = zq::cls::kEdForm;
  rec->entry_cls = zq::cls::kEdForm;
  rec->entry_cls2 = zq::cls::kEdForm;
  rec->agr[zq::kAgrPerson] = 0;
  rec->agr[zq::kAgrNumber] = 0;
  rec->agr[zq::kAgrTense] = 0;
  TakePlace(before, w, rec);
  return true;
}

namespace {

bool GermanVowel(unsigned char c) {
  return (c != 0 && std::strchr("aeiou", c) != nullptr) || c == "ä"_c1252 || c == "ö"_c1252 || c == "ü"_c1252;
}

}  // namespace

bool CDeFinder::ReadAsStrongParticiple(short mode, in_word* before, in_word* w) {
  // A strong participle ends in -en after ge- (behind an optional separable
  // particle: zurückgegeben) or after an inseparable prefix that takes no
  // ge- (verbunden). Its stem has the infinitive's vowel (gegeben) or one
  // of the common ablaut series (geschlossen, verbunden, geschrieben); a
  // form that only a dictionary verb confirms is read as that verb.
  const std::size_t n = std::strlen(w->text);
  if (n < 6 || n + 2 >= kWordTextSize || w->text[n - 2] != 'e' || w->text[n - 1] != 'n') return false;
  char lower[kWordTextSize];
  strncpy0(lower, w->text, kWordTextMax);
  StrLwr(lower);
  std::size_t prefixLen = 0, stemFrom = 0;
  bool sameVowel = true;  // the unchanged stem is a candidate too
  std::size_t ge = std::string_view(lower).find("ge");
  if (ge != std::string_view::npos && ge > 0) {
    char particle[kWordTextSize];
    std::memcpy(particle, lower, ge);
    particle[ge] = '\0';
    if (!IsSeparableParticle(particle)) ge = std::string_view::npos;
  }
  if (ge != std::string_view::npos) {
    prefixLen = ge;
    stemFrom = ge + 2;
  } else {
    for (const char* p : {"ver", "be", "ent", "zer", "emp", "er"})
      if (std::strncmp(lower, p, std::strlen(p)) == 0) {
        prefixLen = stemFrom = std::strlen(p);
        break;
      }
    // Without ge- the unchanged form is the infinitive itself (wird
    // verstehen), which is no participle.
    sameVowel = false;
    if (stemFrom == 0) return false;
  }
  const std::size_t stemEnd = n - 2;
  if (stemEnd < stemFrom + 2) return false;
  // The stem's last vowel group.
  std::size_t ve = stemEnd;
  while (ve > stemFrom && !GermanVowel(static_cast<unsigned char>(lower[ve - 1]))) --ve;
  std::size_t vs = ve;
  while (vs > stemFrom && GermanVowel(static_cast<unsigned char>(lower[vs - 1]))) --vs;
  if (vs == ve) return false;
  const std::string_view vowel(lower + vs, ve - vs);
  struct Series {
    const char* participle;
    const char* infinitive;
  };
  static constexpr Series kSeries[] = {
      {"o", "ie"}, {"o", "e"}, {"u", "i"}, {"ie", "ei"}, {"i", "ei"}, {"o", "ü"_w1252}, {"o", "ä"_w1252},
  };
  char infinitive[kWordTextSize];
  auto attempt = [&](std::string_view to, bool singleConsonant) {
    std::size_t k = 0;
    auto put = [&](std::string_view part) {
      if (k + part.size() + 3 >= sizeof infinitive) return false;
      std::memcpy(infinitive + k, part.data(), part.size());
      k += part.size();
      return true;
    };
    std::size_t tail = ve;
    // A doubled consonant after a short vowel is single after the long one
    // (gegriffen: greifen).
    if (singleConsonant) {
      if (stemEnd - ve < 2 || lower[ve] != lower[ve + 1]) return false;
      ++tail;
    }
    if (!put({lower, prefixLen}) || !put({lower + stemFrom, vs - stemFrom}) || !put(to) ||
        !put({lower + tail, stemEnd - tail}) || !put("en"))
      return false;
    infinitive[k] = '\0';
    return TakeVerbAsParticiple(mode, before, w, infinitive);
  };
  if (sameVowel && attempt(vowel, false)) return true;
  for (const Series& s : kSeries) {
    if (vowel != s.participle) continue;
    if (attempt(s.infinitive, false) || attempt(s.infinitive, true)) return true;
  }
  return false;
}

// Whether a participle entry's verb can be the participle's own: after the
// same separable particle, its stem begins with the letter that follows
// ge- (aufgerufen: aufrufen, gegangen: gehen), not another verb's (tun).
bool CDeFinder::ParticipleFitsVerb(const in_word* w) {
  if (w->lemma == nullptr || w->lemma[0] == '\0') return true;
  char text[kWordTextSize];
  char lemma[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  strncpy0(lemma, w->lemma, kWordTextMax);
  StrLwr(text);
  StrLwr(lemma);
  const std::size_t ge = std::string_view(text).find("ge");
  if (ge == std::string_view::npos) return true;
  if (ge > 0) {
    char particle[kWordTextSize];
    std::memcpy(particle, text, ge);
    particle[ge] = '\0';
    if (!IsSeparableParticle(particle)) return true;
    if (std::strncmp(lemma, particle, ge) != 0) return false;
  }
  const char* stem = text + ge + 2;
  return stem[0] == '\0' || lemma[ge] == stem[0];
}

void CDeFinder::ReadPassiveParticiples(short mode) {
  // A participle entry that names another verb than its own letters do
  // (aufgerufen: tun) yields to the verb its form leads to, where the
  // dictionary holds that verb.
  for (in_word *before = nullptr, *r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    if (before == nullptr || r->kind != zq::kWordKind || r->cls != zq::cls::kEdForm || ParticipleFitsVerb(r)) continue;
    // The entry's participle grammar (past, perfective, passive) stays.
    unsigned char agr[sizeof r->agr];
    std::memcpy(agr, r->agr, sizeof agr);
    if (ReadAsStrongParticiple(mode, before, r)) {
      r = next_word(before);
      std::memcpy(r->agr, agr, sizeof agr);
    }
  }
  // The dictionary gives some participles only as adjectives (geöffnet:
  // открытый) and some as the third person (kopiert): with werden they are
  // the passive, with haben closing the clause the perfect, and both need
  // the verb.
  bool werden = false;
  bool haben = false;
  for (in_word *before = nullptr, *r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    if (EndsClause(r)) {
      werden = false;
      haben = false;
      continue;
    }
    if (IsWerden(r)) werden = true;
    if (IsHaben(r)) haben = true;
    const in_word* next = next_word(r);
    if (before == nullptr || r->kind != zq::kWordKind || r->cls == zq::cls::kEdForm || IsWerden(r) || IsHaben(r))
      continue;
    // A subordinate clause closes with the participle and haben (die Sie
    // geöffnet haben).
    const bool habenLast = IsHaben(next) && next_word(next) != nullptr && EndsClause(next_word(next));
    if (!IsWerden(next) && !habenLast && !((werden || haben) && EndsClause(next))) continue;
    // Only a participle's own shape counts with haben (ge-...-t, ge-...-en,
    // -iert): an adjective closing the clause is said of the object.
    if (!werden && !IsWerden(next) && !ParticipleShape(r->text)) continue;
    if (r->cls != 'A' && r->cls != 'V' && r->cls != 'D' && r->cls != zq::cls::kUnknown) continue;
    if (ReadAsParticiple(mode, before, r) || ReadAsStrongParticiple(mode, before, r)) r = next_word(before);
  }
  // neu before a participle is the particle of its verb, written apart
  // (neu gestartet: neustarten, перезапущен), as it stands apart at the
  // clause's end after a finite form.
  for (in_word *before = nullptr, *r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    in_word* participle = next_word(r);
    if (before == nullptr || r->kind != zq::kWordKind || !ClauseEndParticle(r->text) || participle == nullptr ||
        participle->kind != zq::kWordKind || participle->cls != zq::cls::kEdForm || participle->lemma == nullptr ||
        participle->lemma[0] == '\0')
      continue;
    unsigned char agr[sizeof participle->agr];
    std::memcpy(agr, participle->agr, sizeof agr);
    if (!JoinParticle(mode, r, participle, r)) continue;
    in_word* joined = next_word(r);
    joined->cls = zq::cls::kEdForm;
    joined->entry_cls = zq::cls::kEdForm;
    joined->entry_cls2 = zq::cls::kEdForm;
    std::memcpy(joined->agr, agr, sizeof agr);
    LinkPast(before, joined);
    if (engine != nullptr) engine->DropCoveredFormatting(r);
    ReleaseRecord(r, false);
    r = joined;
  }
  // A participle closing a clause as its predicate (Vorgang abgebrochen, Die
  // Installation ist fehlgeschlagen) whose adjective entry names no
  // participle (abgebrochen: резкий, fehlgeschlagen: неудачный) took a
  // figurative sense: it says what was done, which the verb tells
  // (отменена, завершилась ошибкой).
  // Only after sein or at the end of a label of nouns, which will say it as
  // a statement: elsewhere the verb would come out as an infinitive.
  bool label = true;
  for (in_word *before = nullptr, *r = first_word(queue); r != nullptr; before = r, r = next_word(r)) {
    if (EndsClause(r)) {
      label = true;
      continue;
    }
    const bool predicate = before != nullptr && r->kind == zq::kWordKind && (r->cls == 'A' || r->cls == 'D') &&
                           r->entry_cls == 'A' && r->tran != nullptr && EndsClause(next_word(r)) &&
                           ParticipleShape(r->text) && std::strstr(r->text, "ge") != nullptr && !NamesParticiple(r->tran);
    const bool afterSein = before != nullptr && before->kind == zq::kWordKind && IsSein(before);
    // The label's noun may have a place or a partner (Verbindung zum
    // Server abgebrochen).
    // A capital names a thing even where the lookup has not yet taken the
    // verb it also spells for the noun (Suche nach Updates abgebrochen),
    // unless a pronoun after it makes it a command or a question.
    const in_word* after = next_word(r);
    const bool noun = isansiupper(static_cast<unsigned char>(r->text[0])) != 0 &&
                      !(after != nullptr && after->cls == 'R');
    if (r->kind == zq::kWordKind && !predicate && !noun && std::strchr("NTAD-?P", r->cls) == nullptr) label = false;
    if (!predicate || (!afterSein && !label)) continue;
    if (ReadAsParticiple(mode, before, r) || ReadAsStrongParticiple(mode, before, r)) r = next_word(before);
  }
}

namespace {

// The conjunctions that open a subordinate clause, whose verb stands last.
bool SubordinatingConjunction(const in_word* w) {
  static constexpr const char* kOpeners[] = {"wenn", "falls", "sofern", "ob", "dass", "weil", "bis", "sobald",
                                             "solange", "nachdem", "bevor", "obwohl", "damit", "soweit"};
  if (w->cls != 'C') return false;
  for (const char* opener : kOpeners)
    if (strcasecmp(w->text, opener) == 0) return true;
  return false;
}

// Whether a word begins with a prefix that keeps ge- out of its verb's
// participle (entfernt, verschoben, bearbeitet).
bool InseparablyPrefixed(const char* text) {
  static constexpr const char* kPrefixes[] = {"be", "ent", "er", "ver", "zer", "emp", "miss"};
  for (const char* prefix : kPrefixes)
    if (strncasecmp(text, prefix, std::strlen(prefix)) == 0) return true;
  return false;
}

}  // namespace

void CDeFinder::ReadPresentOfPrefixedVerbs(short mode) {
  // A clause with an auxiliary, a modal or a finite verb keeps its
  // participles; the other clauses are found first.
  in_word* start = first_word(queue);
  while (start != nullptr) {
    in_word* end = start;
    bool finite = false;
    for (; end != nullptr && !(end != start && EndsClause(end)); end = next_word(end)) {
      if (end->kind != zq::kWordKind) continue;
      if (IsWerden(end) || std::strchr("XUY", end->cls) != nullptr ||
          (end->cls == 'V' && end->agr[zq::kAgrPerson] != 0))
        finite = true;
    }
    int words = 0;
    bool subordinate = false;
    for (in_word *before = nullptr, *r = start; !finite && r != end; before = r, r = next_word(r)) {
      if (r->kind != zq::kWordKind) continue;
      if (++words == 1) subordinate = SubordinatingConjunction(r);
      in_word* next = next_word(r);
      const std::size_t n = std::strlen(r->text);
      // A subordinate clause ends with its verb (wenn die Datei existiert).
      // (A capital is a noun, whatever the lookup has read it as so far.)
      const bool object = (next != nullptr && next != end && next->kind == zq::kWordKind &&
                           (std::strchr("TNRMAQIO", next->cls) != nullptr ||
                            isansiupper(static_cast<unsigned char>(next->text[0])) != 0)) ||
                          (subordinate && words > 2 && next == end);
      // A description opens with its verb (Erstellt eine neue Datei).
      if (n < 4 || r->text[n - 1] != 't' || !object ||
          (words > 1 && isansilower(static_cast<unsigned char>(r->text[0])) == 0))
        continue;
      // An entry may hold the participle only as an adjective (entfernt:
      // удалённый): the verb of a prefix that takes no ge- is looked up.
      // It stands between a subject and an object that opens with its
      // article or pronoun (Der Befehl entfernt die Datei), never inside a
      // noun phrase (eine entfernt liegende Datei).
      const bool between = before != nullptr && before->kind == zq::kWordKind &&
                           std::strchr("NR", before->cls) != nullptr && next != end &&
                           std::strchr("TMRQ", next->cls) != nullptr;
      if ((r->cls == 'A' || r->cls == 'D') && between && InseparablyPrefixed(r->text) && n + 2 < kWordTextSize) {
        char infinitive[kWordTextSize];
        std::memcpy(infinitive, r->text, n - 1);
        std::strcpy(infinitive + n - 1, "en");
        StrLwr(infinitive);
        in_word* rec = LookUpAlone(mode, infinitive);
        if (rec == nullptr) continue;
        if (rec->cls == zq::cls::kVerbNoun) rec->cls = 'V';
        if (rec->cls != 'V' || rec->prefix[0] != '\0') {
          ReleaseRecord(rec, false);
          continue;
        }
        TakePlace(before, r, rec);
        r = rec;
      } else if (r->cls != zq::cls::kEdForm) {
        continue;
      }
      r->cls = 'V';
      r->entry_cls = 'V';
      r->entry_cls2 = 'V';
      r->agr[zq::kAgrTense] = 0;
      r->agr[zq::kAgrPerson] = 3;
      r->agr[zq::kAgrNumber] = 0;
      r->agr[zq::kAgrAspect] = 0;
      r->agr[zq::kAgrPassive] = 0;
      r->agr[zq::kAgrShort] = 0;
      break;
    }
    start = end != nullptr ? next_word(end) : nullptr;
  }
}

short CDeFinder::ConvertAccent(const char* src, char* dst, in_word* w) {
  return ConvertApart(src, dst, [&](const char* text) { return morph.ConvertAccent(text, dst, kFinderWorkSize, w); });
}

char* CDeFinder::MorphAnalys(char* word, short len, in_word* w, char* letter) {
  morph_word = w;
  char* stem = morph.MorphAnalys(word, len, w, letter);
  morph_word = nullptr;
  // A participle made an infinitive is searched as it stands.
  flex_mark = morph.ParticipleMark();
  return stem;
}

char CDeFinder::MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) {
  return morph.MorphCorr(entryClass, flexClass, w, entry);
}

void CDeFinder::MorphCorr1(char wordClass, short accentFlag, in_word* w) { morph.MorphCorr1(wordClass, accentFlag, w); }

char CDeFinder::WcMorphCorr(char entryClass, in_word* w, char c1, char, char, char) {
  return morph.WcMorphCorr(entryClass, w, c1);
}

short CDeFinder::IsSynMorphOk(char entryClass, char flexClass) { return morph.IsSynMorphOk(entryClass, flexClass); }

short CDeFinder::WordMorphFlexFound(char flexClass, const char* entryClass, char* entryRest, char* stem) {
  return morph.WordMorphFlexFound(flexClass, entryClass, entryRest, stem);
}

std::size_t CDeFinder::LongestFlexRest(char flexClass) { return morph.LongestFlexRest(flexClass); }

short CDeFinder::SetDicMode() { return flex_mark == 'E' ? 0 : 1; }

short CDeFinder::ContinueSearchAfterMorphAnalys(in_word* w) { return w->cls == 'b' ? 0 : 1; }

// ---- French ----

CFrFinder::CFrFinder() : CFinder("FR"), morph(*this) {}
CFrFinder::~CFrFinder() = default;

short CFrFinder::ConvertAccent(const char* src, char* dst, in_word* w) {
  return ConvertApart(src, dst, [&](const char* text) { return morph.ConvertAccent(text, dst, w); });
}

char* CFrFinder::ContrAnalys(char* word, short len, in_word* w) { return morph.ContrAnalys(word, len, w); }

char* CFrFinder::MorphAnalys(char* word, short len, in_word* w, char* letter) {
  return morph.MorphAnalys(word, len, w, letter);
}

char CFrFinder::MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) {
  return morph.MorphCorr(entryClass, flexClass, w, entry);
}

char CFrFinder::WcMorphCorr(char entryClass, in_word* w, char c1, char, char, char) {
  return morph.WcMorphCorr(entryClass, w, c1);
}

short CFrFinder::IsSynMorphOk(char entryClass, char flexClass) { return morph.IsSynMorphOk(entryClass, flexClass); }

short CFrFinder::WordMorphFlexFound(char flexClass, const char* entryClass, char* entryRest, char* stem) {
  return morph.WordMorphFlexFound(flexClass, entryClass, entryRest, stem);
}

namespace {

// A clitic that only a verb follows: the reflexive "se" (s') and the
// negation "ne" (n'), which the contraction step writes out whole.
bool OnlyVerbFollows(const in_word* r) {
  return r->kind == zq::kWordKind && (strcasecmp(r->text, "se") == 0 || strcasecmp(r->text, "ne") == 0);
}

}  // namespace

bool CFrFinder::ReadAsVerb(short mode, in_word* before, in_word* w) {
  // The endings of the present's third person that a noun or an adjective
  // shares: -e and -ent of the verbs in -er, -it and -issent of those in -ir.
  struct Ending {
    const char* ending;
    const char* infinitive;
    unsigned char plural;
  };
  static constexpr Ending kEndings[] = {
      {"issent", "ir", 1}, {"ent", "er", 1}, {"it", "ir", 0}, {"e", "er", 0}};
  const std::size_t n = std::strlen(w->text);
  for (const Ending& e : kEndings) {
    const std::size_t k = std::strlen(e.ending);
    if (n < k + 2 || strcasecmp(w->text + n - k, e.ending) != 0) continue;
    char infinitive[kWordTextSize];
    const std::size_t stem = n - k;
    if (stem + std::strlen(e.infinitive) >= sizeof infinitive) return false;
    std::memcpy(infinitive, w->text, stem);
    std::strcpy(infinitive + stem, e.infinitive);
    StrLwr(infinitive);
    in_word* rec = LookUpAlone(mode, infinitive);
    if (rec == nullptr) continue;
    if (rec->cls != 'V' || rec->prefix[0] != '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->agr[zq::kAgrNumber] = e.plural;
    rec->agr[zq::kAgrTense] = 0;
    rec->agr[zq::kAgrPerson] = 3;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

namespace {

// The participles whose infinitive no ending of the morphology leads back
// to, in their masculine singular.
struct IrregularParticiple {
  const char* participle;
  const char* infinitive;
};
constexpr IrregularParticiple kIrregularParticiples[] = {
    {"atteint", "atteindre"},   {"compris", "comprendre"}, {"conclu", "conclure"},     {"connu", "connaître"_w1252},
    {"construit", "construire"}, {"contenu", "contenir"},  {"couvert", "couvrir"},     {"décrit"_w1252, "décrire"_w1252},
    {"découvert"_w1252, "découvrir"_w1252},  {"détruit"_w1252, "détruire"_w1252},  {"dit", "dire"},            {"écrit"_w1252, "écrire"_w1252},
    {"éteint"_w1252, "éteindre"_w1252},      {"exclu", "exclure"},     {"fait", "faire"},          {"inclus", "inclure"},
    {"inscrit", "inscrire"},     {"interdit", "interdire"}, {"introduit", "introduire"}, {"joint", "joindre"},
    {"lu", "lire"},              {"maintenu", "maintenir"}, {"mis", "mettre"},         {"obtenu", "obtenir"},
    {"offert", "offrir"},        {"omis", "omettre"},      {"ouvert", "ouvrir"},       {"permis", "permettre"},
    {"pris", "prendre"},         {"produit", "produire"},  {"reçu"_w1252, "recevoir"},       {"reconnu", "reconnaître"_w1252},
    {"rejoint", "rejoindre"},    {"repris", "reprendre"},  {"résolu"_w1252, "résoudre"_w1252},     {"restreint", "restreindre"},
    {"soumis", "soumettre"},     {"su", "savoir"},         {"survenu", "survenir"},    {"tenu", "tenir"},
    {"traduit", "traduire"},     {"transmis", "transmettre"}, {"vu", "voir"},          {"voulu", "vouloir"},
    {"interrompu", "interrompre"}, {"appris", "apprendre"}, {"conçu"_w1252, "concevoir"},
    {"prévu"_w1252, "prévoir"_w1252},        {"réduit"_w1252, "réduire"_w1252},
    {"suivi", "suivre"},         {"poursuivi", "poursuivre"}, {"fourni", "fournir"}, {"défini"_w1252, "définir"_w1252},
};

bool IsAvoirForm(const in_word* r) {
  static constexpr const char* kForms[] = {"a", "ai", "as", "avons", "avez", "ont", "avait", "avaient", "ayant", "aurait"};
  for (const char* f : kForms)
    if (strcasecmp(r->text, f) == 0) return true;
  return false;
}

bool IsEtreForm(const in_word* r) {
  static constexpr const char* kForms[] = {"est", "sont", "était"_w1252, "étaient"_w1252, "sera", "seront",
                                           "soit", "être"_w1252, "été"_w1252};
  for (const char* f : kForms)
    if (strcasecmp(r->text, f) == 0) return true;
  return false;
}

}  // namespace

bool CFrFinder::ReadAsParticiple(short mode, in_word* before, in_word* w, bool afterAvoir) {
  // A phrase looked up whole is read as the phrase (Fonction prise en
  // charge: the phrase's sense, not prendre's participle with the rest
  // dropped).
  if (w->mark == 'w') return false;
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  std::size_t n = std::strlen(text);
  if (n < 2) return false;
  char infinitive[kWordTextSize] = {};
  unsigned char plural = 0;
  if (afterAvoir || w->cls != 'A') {
    // The masculine singular, or the form less its -s, -e or -es.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{2}}) {
      if (cut >= n) break;
      const std::string_view rest(text + n - cut, cut);
      if (cut > 0 && rest != "s" && rest != "e" && rest != "es") continue;
      const std::string_view base(text, n - cut);
      for (const IrregularParticiple& p : kIrregularParticiples) {
        if (base != p.participle) continue;
        strncpy0(infinitive, p.infinitive, kWordTextMax);
        plural = rest.ends_with('s') && !base.ends_with('s') ? 1 : 0;
        break;
      }
      // The verbs in -dre: perdu, rendu, attendu.
      if (infinitive[0] == '\0' && base.size() >= 4 && base.ends_with("du") && base.size() + 1 < kWordTextSize) {
        std::memcpy(infinitive, base.data(), base.size() - 1);
        std::strcpy(infinitive + base.size() - 1, "re");
        plural = rest.ends_with('s') ? 1 : 0;
      }
      if (infinitive[0] != '\0') break;
    }
  }
  if (infinitive[0] == '\0') {
    // A regular participle that the lexicon files as a noun, or after avoir
    // as an adjective (a fermé la connexion: закрыл, not имеет закрытое):
    // -é of a verb in -er, after avoir also -i of one in -ir (a choisi).
    const bool adjective = afterAvoir && w->cls == 'A';
    if (w->cls != 'N' && !adjective) return false;
    std::size_t stem = n;
    if (stem > 0 && text[stem - 1] == 's') {
      plural = 1;
      --stem;
    }
    if (stem > 0 && text[stem - 1] == 'e') --stem;
    const unsigned char acute = zq::cp1252(U'é');
    if (stem < 3) return false;
    const bool er = static_cast<unsigned char>(text[stem - 1]) == acute;
    if (!er && !(afterAvoir && (adjective || w->cls == 'N') && text[stem - 1] == 'i')) return false;
    if (er) --stem;
    std::memcpy(infinitive, text, stem);
    std::strcpy(infinitive + stem, er ? "er" : "r");
  }
  in_word* rec = LookUpAlone(mode, infinitive);
  if (rec == nullptr) return false;
  if (rec->cls != 'V' || rec->prefix[0] != '\0') {
    ReleaseRecord(rec, false);
    return false;
  }
  rec->cls = 'E';
  rec->agr[zq::kAgrNumber] = plural;
  rec->agr[zq::kAgrPerson] = 0;
  rec->agr[zq::kAgrTense] = 1;
  TakePlace(before, w, rec);
  return true;
}

namespace {

// The endings of the future and the conditional after the future stem:
// person, number, and whether the form is the conditional.
struct FutureEnding {
  const char* ending;
  unsigned char person;
  unsigned char number;
  bool conditional;
};
constexpr FutureEnding kFutureEndings[] = {
    {"raient", 3, 1, true}, {"riez", 2, 1, true}, {"rions", 1, 1, true},
    {"rais", 1, 0, true},   {"rait", 3, 0, true}, {"ront", 3, 1, false},
    {"rons", 1, 1, false},  {"rez", 2, 1, false}, {"rai", 1, 0, false}, {"ras", 2, 0, false},
    {"ra", 3, 0, false},
};

// The future stems that are no infinitive's beginning.
constexpr IrregularParticiple kFutureStems[] = {
    {"au", "avoir"},        {"fe", "faire"},         {"pour", "pouvoir"},     {"dev", "devoir"},
    {"voud", "vouloir"},    {"ver", "voir"},         {"i", "aller"},          {"viend", "venir"},
    {"tiend", "tenir"},     {"contiend", "contenir"}, {"obtiend", "obtenir"}, {"maintiend", "maintenir"},
    {"faud", "falloir"},    {"sau", "savoir"},       {"enver", "envoyer"},    {"recev", "recevoir"},
    {"devien", "devenir"},  {"revien", "revenir"},   {"prévoi"_w1252, "prévoir"_w1252},
};

}  // namespace

bool CFrFinder::ReadAsFuture(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  const std::string_view word(text);
  for (const FutureEnding& e : kFutureEndings) {
    if (!word.ends_with(e.ending)) continue;
    const std::string_view stem = word.substr(0, word.size() - std::strlen(e.ending));
    if (stem.empty()) return false;
    // The irregular stems first (pourra: pouvoir), then the regular ones:
    // trouve-ra (trouver), fini-ra (finir), prend-ra (prendre).
    std::string_view candidates[4];
    std::size_t count = 0;
    char regular[2][kWordTextSize] = {};
    char prefixed[kWordTextSize] = {};
    for (const IrregularParticiple& f : kFutureStems)
      if (stem.size() + 1 == std::strlen(f.participle) + 1 && stem == f.participle) candidates[count++] = f.infinitive;
    if (count == 0 && stem.size() >= 3 && stem.size() + 3 < kWordTextSize) {
      const char* tails[2] = {"r", "re"};
      for (int k = 0; k < 2; ++k) {
        std::memcpy(regular[k], stem.data(), stem.size());
        std::strcpy(regular[k] + stem.size(), tails[k]);
        candidates[count++] = regular[k];
      }
      // The longest irregular stem after a prefix (renverra: renvoyer,
      // not voir; refera: refaire), the stem two letters at least.
      const IrregularParticiple* longest = nullptr;
      for (const IrregularParticiple& f : kFutureStems) {
        const std::size_t p = std::strlen(f.participle);
        if (p >= 2 && stem.size() > p && stem.ends_with(f.participle) &&
            (longest == nullptr || p > std::strlen(longest->participle)))
          longest = &f;
      }
      if (longest != nullptr) {
        const std::size_t p = std::strlen(longest->participle);
        if (stem.size() - p + std::strlen(longest->infinitive) < kWordTextSize) {
          std::memcpy(prefixed, stem.data(), stem.size() - p);
          std::strcpy(prefixed + stem.size() - p, longest->infinitive);
          candidates[count++] = prefixed;
        }
      }
    }
    for (std::size_t k = 0; k < count; ++k) {
      char infinitive[kWordTextSize];
      strncpy0(infinitive, std::string(candidates[k]).c_str(), kWordTextMax);
      in_word* rec = LookUpAlone(mode, infinitive);
      if (rec == nullptr) continue;
      // A verb, a modal (pouvoir, devoir) or avoir.
      if (std::strchr("VUY", rec->cls) == nullptr || rec->prefix[0] != '\0' || rec->agr[zq::kAgrPerson] != 0) {
        ReleaseRecord(rec, false);
        continue;
      }
      // The future of avoir is the verb иметь, no auxiliary; that of
      // pouvoir the perfective смочь (Vous pourrez: Вы сможете).
      if (rec->cls == 'Y') rec->cls = 'V';
      if (!e.conditional && std::strcmp(infinitive, "pouvoir") == 0) {
        strncpy0(rec->tran_buf, "смочь"_w1251, kTranBufMax);
        rec->tran = rec->tran_buf;
        rec->cls = 'V';
        rec->agr[zq::kAgrAspect] = 1;
      }
      rec->agr[zq::kAgrPerson] = e.person;
      rec->agr[zq::kAgrNumber] = e.number;
      if (e.conditional) {
        rec->agr[zq::kAgrTense] = 1;
        rec->agr[zq::kAgrFlags] |= zq::kFlConditional;
      } else {
        rec->agr[zq::kAgrTense] = 2;
      }
      TakePlace(before, w, rec);
      return true;
    }
    return false;
  }
  return false;
}

bool CFrFinder::ReadAsPluralNoun(short mode, in_word* before, in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 4 || n >= kWordTextSize || (w->text[n - 1] != 's' && w->text[n - 1] != 'S')) return false;
  char singular[kWordTextSize];
  std::memcpy(singular, w->text, n - 1);
  singular[n - 1] = '\0';
  StrLwr(singular);
  in_word* rec = LookUpAlone(mode, singular);
  if (rec == nullptr) return false;
  if ((rec->cls != 'N' && rec->cls != 'A') || rec->prefix[0] != '\0') {
    ReleaseRecord(rec, false);
    return false;
  }
  rec->agr[zq::kAgrNumber] = 1;
  TakePlace(before, w, rec);
  return true;
}

bool CFrFinder::ReadAsSecondPlural(short mode, in_word* before, in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 4 || n >= kWordTextSize || strcasecmp(w->text + n - 2, "ez") != 0) return false;
  const std::size_t stem = n - 2;
  // finissez: finir; then the endings of the three groups.
  const bool iss = stem > 3 && strncasecmp(w->text + stem - 3, "iss", 3) == 0;
  struct Try {
    std::size_t keep;
    const char* ending;
  };
  const Try tries[] = {{iss ? stem - 2 : stem, iss ? "r" : "er"}, {stem, "ir"}, {stem, "re"}};
  for (const Try& t : tries) {
    char infinitive[kWordTextSize];
    if (t.keep + std::strlen(t.ending) >= sizeof infinitive) continue;
    std::memcpy(infinitive, w->text, t.keep);
    std::strcpy(infinitive + t.keep, t.ending);
    StrLwr(infinitive);
    in_word* rec = LookUpAlone(mode, infinitive);
    if (rec == nullptr) continue;
    if (rec->cls != 'V' || rec->prefix[0] != '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->agr[zq::kAgrNumber] = 1;
    rec->agr[zq::kAgrTense] = 0;
    rec->agr[zq::kAgrPerson] = 2;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

namespace {

// The determiners that open an object after its verb; "des" and "du" are
// left out, as they also join a noun to the noun before it (Liste des
// fichiers).
bool IsObjectDeterminer(const in_word* w) {
  static constexpr const char* kWords[] = {"le", "la", "les", "l'", "un", "une", "ce", "cet", "cette", "ces",
                                           "son", "sa", "ses", "leur", "leurs", "votre", "vos", "notre", "nos",
                                           "mon", "ma", "mes", "tous", "toutes"};
  if (w == nullptr || w->kind != zq::kWordKind) return false;
  for (const char* k : kWords)
    if (strcasecmp(w->text, k) == 0) return true;
  return false;
}

// A name, an identifier or an adjective written after the noun it belongs
// to (l'objet GtkAdjustment, un octet final).
bool IsNameOrAdjective(const in_word* w) {
  const auto c = static_cast<unsigned char>(w->cls);
  return w->kind == zq::kWordKind &&
         (c == zq::cls::kUnknownCapital || c == zq::cls::kIdentifier || c == zq::cls::kUnknown || c == 'A');
}
// Two of them may stand there (un octet NULL final), or de and a name.
bool FollowsItsNoun(const in_word* w, const in_word* before, const in_word* earlier) {
  if (!IsNameOrAdjective(w) || before == nullptr || before->kind != zq::kWordKind) return false;
  if (before->cls == 'N') return true;
  if (earlier == nullptr || earlier->kind != zq::kWordKind || earlier->cls != 'N') return false;
  // The name of the noun's owner after de (la fenêtre de GIMP contenant
  // l'image: окно GIMP, содержащее изображение).
  const bool owner = w->cls != 'A' && (strcasecmp(before->text, "de") == 0 || strcasecmp(before->text, "d'") == 0);
  return owner || IsNameOrAdjective(before);
}

// Whether the word in -ant stands before "des", "du" or "de" that open a
// partitive object, and is no adjective of a state that the genitive
// follows (restant, existant, courant, suivant).
bool OpensPartitiveObject(const in_word* w) {
  const in_word* next = next_word(w);
  if (next == nullptr || next->kind != zq::kWordKind) return false;
  if (strcasecmp(next->text, "des") != 0 && strcasecmp(next->text, "du") != 0 && strcasecmp(next->text, "de") != 0 &&
      strcasecmp(next->text, "d'") != 0)
    return false;
  static constexpr const char* kStates[] = {"restant", "existant", "courant", "suivant", "précédant"_w1252,
                                            "correspondant", "dépendant"_w1252, "manquant", "important",
                                            "suffisant", "constant", "puissant", "gagnant", "sortant", "entrant",
                                            "descendant", "croissant", "décroissant"_w1252, "flottant",
                                            "clignotant", "glissant", "parlant", "pendant", "durant"};
  for (const char* a : kStates)
    if (strcasecmp(w->text, a) == 0) return false;
  return true;
}

}  // namespace

bool CFrFinder::ReadAsVerbBeforeObject(short mode, in_word* before, in_word* w, const in_word* subjectArticle) {
  if (w->cls != 'N' && w->cls != 'A') return false;
  const in_word* article = next_word(w);
  if (!IsObjectDeterminer(article)) return false;
  // "Taille la plus grande": the article of a superlative, not of an object.
  if (const in_word* after = next_word(article);
      after != nullptr && (strcasecmp(after->text, "plus") == 0 || strcasecmp(after->text, "moins") == 0))
    return false;
  // The head of the sentence or of a clause after a colon or a bracket; or
  // a verb after "determiner + noun", its subject.
  const bool head = before->kind != zq::kWordKind && before->cls != ',';
  static constexpr const char* kSubjects[] = {"cela", "ceci", "il", "elle", "ils", "elles", "on", "qui"};
  bool pronoun = false;
  for (const char* p : kSubjects) pronoun = pronoun || (before->kind == zq::kWordKind && strcasecmp(before->text, p) == 0);
  const bool afterSubject =
      pronoun || (before->kind == zq::kWordKind && before->cls == 'N' && IsObjectDeterminer(subjectArticle));
  if (!head && !afterSubject) return false;
  return ReadAsVerb(mode, before, w);
}

namespace {

// The feminine endings of adjectives that an adverb in -ment is made of,
// with the masculine ending each comes from, tried after the feminine
// itself (confortable) and before the form without its -e (ouvert).
constexpr struct {
  const char* feminine;
  const char* masculine;
} kFeminineAdjectiveEndings[] = {
    {"elle", "el"}, {"enne", "en"}, {"ive", "if"}, {"euse", "eux"}, {"ère"_w1252, "er"}, {"ète"_w1252, "et"},
    {"ienne", "ien"}, {"ette", "et"}, {"uë"_w1252, "u"}, {"che", "c"},
};

// The Russian adverb of manner of an adjective's nominative: удобный:
// удобно, мягкий: мягко, средний: средне, логический: логически,
// блестящий: блестяще. Written into `out` (`cap` bytes); false when `adj`
// is no single word with an adjective's ending.
bool RussianAdverbOf(std::string_view adj, char* out, std::size_t cap) {
  for (const char c : adj)
    if (static_cast<unsigned char>(c) < 0xC0) return false;
  if (adj.size() < 5 || adj.size() + 1 > cap) return false;
  const std::string_view stem = adj.substr(0, adj.size() - 2);
  const char* ending = nullptr;
  if (adj.ends_with("ский"_w1251) || adj.ends_with("цкий"_w1251)) {
    ending = "и"_w1251;
  } else if (adj.ends_with("ый"_w1251) || adj.ends_with("ой"_w1251) || adj.ends_with("кий"_w1251) ||
             adj.ends_with("гий"_w1251) || adj.ends_with("хий"_w1251)) {
    ending = "о"_w1251;
  } else if (adj.ends_with("ний"_w1251) || adj.ends_with("щий"_w1251) || adj.ends_with("жий"_w1251) ||
             adj.ends_with("ший"_w1251) || adj.ends_with("чий"_w1251)) {
    ending = "е"_w1251;
  } else {
    return false;
  }
  std::memcpy(out, stem.data(), stem.size());
  out[stem.size()] = ending[0];
  out[stem.size() + 1] = '\0';
  return true;
}

}  // namespace

bool CFrFinder::ReadAsAdverbOfAdjective(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  const std::string_view word(text);
  if (word.size() < 8 || !word.ends_with("ment")) return false;
  const std::string_view base = word.substr(0, word.size() - 4);
  // At most four adjectives to try: the roads below never give more.
  char candidates[4][kWordTextSize];
  std::size_t count = 0;
  const auto add = [&](std::string_view stem, std::string_view ending) {
    if (count >= std::size(candidates) || stem.size() < 3 || stem.size() + ending.size() >= kWordTextSize) return;
    std::memcpy(candidates[count], stem.data(), stem.size());
    std::memcpy(candidates[count] + stem.size(), ending.data(), ending.size());
    candidates[count++][stem.size() + ending.size()] = '\0';
  };
  if (base.ends_with("amm") || base.ends_with("emm")) {
    // couramment: courant, récemment: récent.
    add(base.substr(0, base.size() - 2), "nt");
  } else if (base.ends_with("é"_w1252)) {
    // conformément: conforme, précisément: précis, séparément: séparé.
    const std::string_view stem = base.substr(0, base.size() - 1);
    add(stem, "e");
    add(stem, "");
    add(base, "");
  } else {
    // vraiment: vrai, confortablement: confortable, then the feminine's
    // masculine: ouvertement: ouvert, moyennement: moyen.
    add(base, "");
    for (const auto& e : kFeminineAdjectiveEndings) {
      if (!base.ends_with(e.feminine)) continue;
      add(base.substr(0, base.size() - std::strlen(e.feminine)), e.masculine);
      break;
    }
    if (base.ends_with("e")) add(base.substr(0, base.size() - 1), "");
  }
  for (std::size_t k = 0; k < count; ++k) {
    in_word* rec = LookUpAlone(mode, candidates[k]);
    if (rec == nullptr) continue;
    if (rec->cls != 'A' || rec->state < zq::kStateFound || rec->prefix[0] != '\0' || rec->tran == nullptr ||
        rec->tran[0] == '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    // The adjective's first sense gives the adverb (удобный: удобно).
    const char* first = rec->tran;
    std::size_t n = 0;
    while (first[n] != '\0' && first[n] != ';' && first[n] != '|' && static_cast<unsigned char>(first[n]) >= 0x80) ++n;
    char adverb[kTranBufSize];
    if (!RussianAdverbOf(std::string_view(first, n), adverb, sizeof adverb)) {
      ReleaseRecord(rec, false);
      continue;
    }
    strncpy0(rec->tran_buf, adverb, kTranBufMax);
    rec->tran = rec->tran_buf;
    rec->cls = 'D';
    rec->entry_cls = 'D';
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

namespace {

// The endings made of a verb's plural present stem: the present
// participle, then the subjunctive's, with the person and number of each
// (0: the participle).
constexpr struct {
  const char* ending;
  unsigned char person;
  unsigned char number;
} kPresentStemEndings[] = {
    {"ant", 0, 0}, {"ions", 1, 1}, {"iez", 2, 1}, {"es", 2, 0}, {"e", 3, 0},
};

// Plural present stems that lead to no infinitive by their letters.
constexpr IrregularParticiple kPresentStems[] = {
    {"puiss", "pouvoir"}, {"pouv", "pouvoir"}, {"fass", "faire"},   {"fais", "faire"},
    {"sach", "savoir"},   {"voul", "vouloir"}, {"veuill", "vouloir"}, {"dev", "devoir"}, {"recev", "recevoir"},
    {"voy", "voir"},      {"pren", "prendre"}, {"all", "aller"},    {"ay", "avoir"},
};

// What the infinitive of a plural present stem ends in, by the stem's end:
// the letters the stem loses and those the infinitive has instead, tried in
// order (provenant: provenir, finissant: finir, apparaissant: apparaître,
// écrivant: écrire, peignant: peindre, mettant: mettre, lisant: lire).
constexpr struct {
  const char* stemEnd;
  std::size_t cut;
  const char* infinitiveEnd;
} kPresentStemRoads[] = {
    {"en", 0, "ir"},    {"aiss", 4, "aître"_w1252}, {"oiss", 4, "oître"_w1252}, {"iss", 2, "r"},
    {"iv", 1, "re"},    {"gn", 2, "ndre"}, {"uis", 1, "re"},           {"is", 1, "re"},
    {"", 0, "re"},      {"", 0, "ir"},
};

}  // namespace

bool CFrFinder::ReadAsPresentStemForm(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  const std::string_view word(text);
  for (const auto& e : kPresentStemEndings) {
    if (!word.ends_with(e.ending)) continue;
    const std::string_view stem = word.substr(0, word.size() - std::strlen(e.ending));
    if (stem.size() < 2) return false;
    char candidates[4][kWordTextSize];
    std::size_t count = 0;
    // An irregular stem, after a prefix too (pouvant, reprenant: reprendre).
    const IrregularParticiple* longest = nullptr;
    for (const IrregularParticiple& f : kPresentStems) {
      const std::size_t p = std::strlen(f.participle);
      if (stem.ends_with(f.participle) && (stem.size() == p || p >= 3) &&
          (longest == nullptr || p > std::strlen(longest->participle)))
        longest = &f;
    }
    if (longest != nullptr) {
      const std::size_t p = std::strlen(longest->participle);
      if (stem.size() - p + std::strlen(longest->infinitive) < kWordTextSize) {
        std::memcpy(candidates[count], stem.data(), stem.size() - p);
        std::strcpy(candidates[count++] + stem.size() - p, longest->infinitive);
      }
    }
    // The rest need a stem no -er verb has: its forms are the present's,
    // which the dictionary holds, and its participle the ending road reads.
    if (stem.size() >= 3) {
      for (const auto& road : kPresentStemRoads) {
        if (count >= std::size(candidates)) break;
        if (!stem.ends_with(road.stemEnd)) continue;
        const std::size_t keep = stem.size() - road.cut;
        if (keep + std::strlen(road.infinitiveEnd) >= kWordTextSize) continue;
        std::memcpy(candidates[count], stem.data(), keep);
        std::strcpy(candidates[count++] + keep, road.infinitiveEnd);
        // The first road whose end fits says what the stem is; the plain
        // -re and -ir are tried together.
        if (road.stemEnd[0] != '\0') break;
      }
    }
    for (std::size_t k = 0; k < count; ++k) {
      in_word* rec = LookUpAlone(mode, candidates[k]);
      if (rec == nullptr) continue;
      // A verb, a modal or avoir.
      if (std::strchr("VUY", rec->cls) == nullptr || rec->state < zq::kStateFound || rec->prefix[0] != '\0' ||
          rec->agr[zq::kAgrPerson] != 0) {
        ReleaseRecord(rec, false);
        continue;
      }
      if (e.person == 0) {
        rec->cls = 'G';
        rec->entry_cls = 'G';
        rec->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
      } else {
        if (rec->cls == 'Y') rec->cls = 'V';
        rec->agr[zq::kAgrPerson] = e.person;
        rec->agr[zq::kAgrNumber] = e.number;
        rec->agr[zq::kAgrTense] = 0;
      }
      TakePlace(before, w, rec);
      return true;
    }
    return false;
  }
  return false;
}

bool CFrFinder::ReadAsFeminineForm(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  std::string_view word(text);
  const bool plural = word.size() > 4 && word.ends_with("s");
  if (plural) word.remove_suffix(1);
  if (word.size() < 4 || !(word.ends_with("e") || word.ends_with("ë"_w1252))) return false;
  char candidates[2][kWordTextSize];
  std::size_t count = 0;
  for (const auto& e : kFeminineAdjectiveEndings) {
    if (!word.ends_with(e.feminine)) continue;
    const std::size_t keep = word.size() - std::strlen(e.feminine);
    if (keep + std::strlen(e.masculine) >= kWordTextSize) break;
    std::memcpy(candidates[count], word.data(), keep);
    std::strcpy(candidates[count++] + keep, e.masculine);
    break;
  }
  if (word.ends_with("e")) {
    std::memcpy(candidates[count], word.data(), word.size() - 1);
    candidates[count++][word.size() - 1] = '\0';
  }
  for (std::size_t k = 0; k < count; ++k) {
    in_word* rec = LookUpAlone(mode, candidates[k]);
    if (rec == nullptr) continue;
    if (std::strchr("AM", rec->cls) == nullptr || rec->state < zq::kStateFound || rec->prefix[0] != '\0' ||
        rec->tran == nullptr || rec->tran[0] == '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->agr[zq::kAgrGender] = 2;
    rec->agr[zq::kAgrNumber] = plural ? 1 : 0;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

namespace {

// The adjective endings a French noun of quality in -ité is made of.
constexpr struct {
  const char* noun;
  const char* adjective;
} kFrQualityEndings[] = {
    {"abilité"_w1252, "able"}, {"ibilité"_w1252, "ible"}, {"alité"_w1252, "al"}, {"arité"_w1252, "aire"},
    {"ivité"_w1252, "if"},     {"icité"_w1252, "ique"},   {"osité"_w1252, "eux"}, {"ilité"_w1252, "ile"},
    {"ité"_w1252, "e"},        {"ité"_w1252, ""},
};

}  // namespace

bool CFrFinder::ReadQualityOfAdjective(short mode, in_word* before, in_word* w) {
  char text[kWordTextSize];
  strncpy0(text, w->text, kWordTextMax);
  StrLwr(text);
  std::string_view word(text);
  const bool plural = word.ends_with("s");
  if (plural) word.remove_suffix(1);
  if (word.size() < 7 || !word.ends_with("ité"_w1252)) return false;
  for (const auto& e : kFrQualityEndings) {
    if (!word.ends_with(e.noun)) continue;
    const std::size_t keep = word.size() - std::strlen(e.noun);
    if (keep < 3 || keep + std::strlen(e.adjective) >= kWordTextSize) continue;
    char adjective[kWordTextSize];
    std::memcpy(adjective, word.data(), keep);
    std::strcpy(adjective + keep, e.adjective);
    in_word* rec = LookUpAlone(mode, adjective);
    if (rec == nullptr) continue;
    const char* first = rec->tran;
    std::size_t n = 0;
    while (first != nullptr && first[n] != '\0' && first[n] != ';' && first[n] != '|' &&
           static_cast<unsigned char>(first[n]) >= 0x80)
      ++n;
    char noun[kTranBufSize];
    if (rec->cls != 'A' || rec->state < zq::kStateFound || rec->prefix[0] != '\0' || first == nullptr ||
        !RussianQualityOf(std::string_view(first, n), noun, sizeof noun)) {
      ReleaseRecord(rec, false);
      continue;
    }
    strncpy0(rec->tran_buf, noun, kTranBufMax);
    rec->tran = rec->tran_buf;
    rec->cls = 'N';
    rec->entry_cls = 'N';
    std::memset(rec->agr, 0, sizeof rec->agr);
    rec->agr[zq::kAgrPerson] = 3;
    rec->agr[zq::kAgrGender] = 2;
    rec->agr[zq::kAgrNumber] = plural ? 1 : 0;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

bool CFrFinder::ReadAsGerund(short mode, in_word* before, in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 6 || n >= kWordTextSize || strcasecmp(w->text + n - 3, "ant") != 0) return false;
  char stem[kWordTextSize];
  std::memcpy(stem, w->text, n - 3);
  stem[n - 3] = '\0';
  StrLwr(stem);
  const std::size_t k = n - 3;
  const auto endsWith = [&](const char* tail) {
    const std::size_t t = std::strlen(tail);
    return k > t && std::strcmp(stem + k - t, tail) == 0;
  };
  // The infinitives a stem may lead back to, the most regular first: a
  // stem keeps what it drops (cut) and takes an ending (add).
  struct Road {
    const char* tail;  // what the stem must end in, or ""
    std::size_t cut;
    const char* add;
  };
  static constexpr Road kRoads[] = {
      {"iss", 3, "ir"},     // choisissant: choisir
      {"ge", 0, "r"},       // changeant: changer
      {"ç"_w1252, 1, "cer"},  // remplaçant: remplacer
      {"", 0, "er"},        // tapant: taper
      {"", 0, "ir"},        // ouvrant: ouvrir
      {"", 0, "re"},        // rendant: rendre, mettant: mettre
      {"is", 1, "re"},      // lisant: lire, faisant: faire, produisant: produire
      {"iv", 1, "re"},      // écrivant: écrire
      {"en", 0, "dre"},     // prenant: prendre
      {"oy", 1, "ir"},      // voyant: voir
      {"aiss", 3, "ître"_w1252},  // connaissant: connaître
      {"", 0, "oir"},       // recevant: recevoir
  };
  for (const Road& road : kRoads) {
    if (road.tail[0] != '\0' && !endsWith(road.tail)) continue;
    const std::size_t keep = k - road.cut;
    char infinitive[kWordTextSize];
    if (keep + std::strlen(road.add) >= sizeof infinitive) continue;
    std::memcpy(infinitive, stem, keep);
    std::strcpy(infinitive + keep, road.add);
    in_word* rec = LookUpAlone(mode, infinitive);
    if (rec == nullptr) continue;
    if (rec->cls != 'V' || rec->prefix[0] != '\0') {
      ReleaseRecord(rec, false);
      continue;
    }
    rec->cls = 'G';
    rec->agr[zq::kAgrPerson] = 0;
    TakePlace(before, w, rec);
    return true;
  }
  return false;
}

bool CFrFinder::ReadAsRepeatedVerb(short mode, in_word* before, in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (n < 6 || (w->text[0] != 'r' && w->text[0] != 'R') || (w->text[1] != 'o' && w->text[1] != 'a')) return false;
  char rest[kWordTextSize];
  strncpy0(rest, w->text + 1, kWordTextMax);
  StrLwr(rest);
  in_word* rec = LookUpAlone(mode, rest);
  if (rec == nullptr) return false;
  if (rec->cls != 'V' || rec->prefix[0] != '\0') {
    ReleaseRecord(rec, false);
    return false;
  }
  rec->prefix[0] = w->text[0];
  rec->prefix[1] = '\0';
  // The translation re- has in the prefix list, which the transfer reads.
  strncpy0(rec->prefix_tran, "пере"_w1251, kPrefixTranSize - 1);
  TakePlace(before, w, rec);
  return true;
}

short CFrFinder::FindWords(short mode, QUE* q) {
  QueueScope scope(*this, q);
  CFinder::FindWords(mode, nullptr);
  if (queue == nullptr) return 1;
  // The forms of "tu" and "nous" (boîtes, greffons) are nouns' plurals far
  // more often than verbs in the text of programs: only their own pronoun
  // earlier in the sentence keeps the verb.
  bool tu = false;
  bool nous = false;
  // The auxiliary the word after a negation's "pas" looks back to.
  const in_word* auxiliary = nullptr;
  const in_word* previous = nullptr;
  const in_word* earlier = nullptr;  // the word before previous
  for (in_word* r = first_word(queue); r != nullptr; earlier = previous, previous = r, r = next_word(r)) {
    in_word* w = next_word(r);
    if (r->kind == zq::kWordKind) {
      tu = tu || strcasecmp(r->text, "tu") == 0 || strcasecmp(r->text, "te") == 0;
      nous = nous || strcasecmp(r->text, "nous") == 0;
      if (IsAvoirForm(r) || IsEtreForm(r)) {
        auxiliary = r;
      } else if (strcasecmp(r->text, "pas") != 0 && strcasecmp(r->text, "jamais") != 0) {
        auxiliary = nullptr;
      }
    } else {
      auxiliary = nullptr;
    }
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    // A future form that lookup left unknown or read as an infinitive, a
    // noun (aura) or some other word, unless a determiner points to a noun.
    const bool finiteFuture = w->cls == 'V' && w->agr[zq::kAgrPerson] != 0 &&
                              (w->agr[zq::kAgrTense] == 2 || (w->agr[zq::kAgrFlags] & zq::kFlConditional) != 0);
    if (!finiteFuture && w->cls != 'X' && w->cls != 'E' && r->cls != 'T' && r->cls != 'A' && r->cls != 'P' &&
        ReadAsFuture(mode, r, w))
      continue;
    // A word no road found: an adverb in -ment, a present participle or a
    // subjunctive of a word the dictionary holds (after the future, whose
    // conditional pourrions is no subjunctive of pourrir).
    if (w->state < zq::kStateFound && (w->tran == nullptr || w->tran[0] == '\0') &&
        (ReadAsAdverbOfAdjective(mode, r, w) || ReadAsFeminineForm(mode, r, w) || ReadQualityOfAdjective(mode, r, w) ||
         ReadAsPresentStemForm(mode, r, w)))
      continue;
    if (auxiliary != nullptr && w->cls != 'E' && !IsEtreForm(w) && ReadAsParticiple(mode, r, w, IsAvoirForm(auxiliary)))
      continue;
    // A message's last word after its noun (Fichier reçu, Niveau critique
    // atteint) is what became of the noun: the participle. After a
    // possessive or a demonstrative the word is the noun they determine
    // (Protégez vos données: ваши данные, not ваш данный).
    const in_word* after = next_word(w);
    if (auxiliary == nullptr && (r->cls == 'N' || (r->cls == 'A' && !IsObjectDeterminer(r))) && w->cls != 'E' &&
        w->cls != 'A' &&
        (AtSentenceEnd(after) || after->kind != zq::kWordKind) && ReadAsParticiple(mode, r, w, true))
      continue;
    if (w->cls == 'V' && w->agr[zq::kAgrTense] == 0 &&
        ((w->agr[zq::kAgrPerson] == 2 && w->agr[zq::kAgrNumber] == 0 && !tu) ||
         (w->agr[zq::kAgrPerson] == 1 && w->agr[zq::kAgrNumber] == 1 && !nous))) {
      if (ReadAsPluralNoun(mode, r, w)) continue;
    }
    // A learnt command after the "ne" of a prohibition (Ne fermez pas) is
    // the verb as well: Russian forbids with the imperfective (Не
    // закрывайте), which the learnt perfective (закройте) cannot give.
    if (w->cls == 'D' && r->kind == zq::kWordKind &&
        (strcasecmp(r->text, "vous") == 0 || strcasecmp(r->text, "ne") == 0 || strcasecmp(r->text, "n'") == 0) &&
        ReadAsSecondPlural(mode, r, w))
      continue;
    // So is one with its object pronoun between (Ne le supprimez pas: Не
    // удаляйте его).
    if (w->cls == 'D' && r->kind == zq::kWordKind && previous != nullptr && previous->kind == zq::kWordKind &&
        (strcasecmp(previous->text, "ne") == 0 || strcasecmp(previous->text, "n'") == 0) &&
        (strcasecmp(r->text, "le") == 0 || strcasecmp(r->text, "la") == 0 || strcasecmp(r->text, "les") == 0 ||
         strcasecmp(r->text, "l'") == 0) &&
        ReadAsSecondPlural(mode, r, w))
      continue;
    // A participle the ending alone made (écrivant, saisissant) has no
    // translation: its verb is looked up too.
    const bool bareGerund = w->cls == 'G' && (w->tran == nullptr || w->tran[0] == '\0');
    if ((w->cls != 'G' || bareGerund) && r->kind == zq::kWordKind && strcasecmp(r->text, "en") == 0 &&
        ReadAsGerund(mode, r, w))
      continue;
    // A form in -ant between a noun and the determiner of an object is the
    // verb's participle with its object (une liste contenant les fichiers:
    // список, содержащий файлы), not the adjective the lexicon also holds.
    // So is one before a partitive object (un dossier contenant des
    // fichiers: папка, содержащая файлы), unless the word is an adjective
    // that names a state (le temps restant des tâches: оставшееся время).
    // A phrase looked up whole (pendant que: пока) is read as the phrase.
    // A name or an adjective after the noun stands between them as well
    // (L'objet GtkAdjustment contenant la valeur: Объект GtkAdjustment,
    // содержащий значение; un octet final contenant le contexte).
    if (w->cls != 'G' && w->mark != 'w' && (w->cls == 'A' || w->cls == 'N' || bareGerund) && r->kind == zq::kWordKind &&
        (r->cls == 'N' || FollowsItsNoun(r, previous, earlier)) && (IsObjectDeterminer(next_word(w)) || OpensPartitiveObject(w)) &&
        ReadAsGerund(mode, r, w))
      continue;
    if (w->cls != 'V' && ReadAsVerbBeforeObject(mode, r, w, previous)) continue;
    if ((w->tran == nullptr || w->tran[0] == '\0') &&
        (static_cast<unsigned char>(w->cls) == zq::cls::kUnknown ||
         static_cast<unsigned char>(w->cls) == zq::cls::kUnknownCapital) && ReadAsRepeatedVerb(mode, r, w))
      continue;
    if (!OnlyVerbFollows(r) || w->cls == 'V') continue;
    ReadAsVerb(mode, r, w);
  }
  ReadEnglishWords();
  return 1;
}

// ---- Russian ----

CRuFinder::CRuFinder() : CFinder("RU") {}
CRuFinder::~CRuFinder() = default;

short CRuFinder::IsValidWordBegin(const char* text) { return zq_dict_is_valid_ru_word_begin(text); }

short CRuFinder::stricmp(const char* a, const char* b) { return static_cast<short>(strruansiicmp(a, b)); }

short CRuFinder::DefineFindWc(const char* stem, char entryClass, short flexResult) {
  if ((entryClass == zq::cls::kVerb || entryClass == zq::cls::kVerb3rd) && flexResult == 2 && stem != nullptr) {
    const std::size_t n = std::strlen(stem);
    const auto c = n >= 2 ? static_cast<unsigned char>(stem[n - 2]) : 0;
    if (c != "с"_c1251 && c != "я"_c1251) return 0;
  }
  return 1;
}

short CRuFinder::OpenFinder(CEngine* e) {
  if (!CFinder::OpenFinder(e)) return 0;
  morph = zq::morph::CRuMorphology(DirectionCode(settings, "RUEN"));
  if (!OpenLemmaData()) {
    CloseFinder();
    return 0;
  }
  return 1;
}

short CRuFinder::ConvertAccent(const char* src, char* dst, in_word* w) {
  return ConvertApart(src, dst, [&](const char* text) { return morph.ConvertAccent(text, dst, kFinderWorkSize, w); });
}

// A capitalised word whose form no ending of the table explains is most
// often a name (Вася, Люся, Петя): the guessed stem would otherwise settle
// it as a verb (вить, лить, петь) that no reading of the sentence wants.
// The stem road gives such a word no verb reading, and it is left to
// DefUnknownWord, when it stands after the sentence's first word (there a
// capital tells a name from a word) or when its "ся" follows a vowel: a
// verb form has "сь" there, and the verb forms that keep "ся" (participles
// such as учащаяся) end in an ending of the table.
bool CRuFinder::NameLikeGuess(const char* word, std::size_t len, const in_word* w) const {
  if (!isruansiupper(static_cast<unsigned char>(w->text[0]))) return false;
  const bool vowelSya = len >= 3 && static_cast<unsigned char>(word[len - 2]) == "с"_c1251 &&
                        static_cast<unsigned char>(word[len - 1]) == "я"_c1251 &&
                        IsRuVowel(static_cast<unsigned char>(word[len - 3])) != 0;
  if (vowelSya) return true;
  return !OpensSentence(w);
}

bool CRuFinder::OpensSentence(const in_word* w) const {
  for (in_word* r = queue != nullptr ? first_word(queue) : nullptr; r != nullptr && r != w; r = next_word(r))
    if (r->kind == zq::kWordKind) return false;
  return true;
}

char* CRuFinder::MorphAnalys(char* word, short len, in_word* w, char* letter) {
  name_guess = false;
  if (word == nullptr || w == nullptr) return morph.MorphAnalys(word, len, w, letter);
  std::size_t n = std::strlen(word);
  if (len >= 0 && static_cast<std::size_t>(len) < n) n = static_cast<std::size_t>(len);
  const bool nameLike = NameLikeGuess(word, n, w);
  char* stem = morph.MorphAnalys(word, len, w, letter);
  name_guess = nameLike && morph.Guessed();
  return stem;
}

void CRuFinder::MorphMerge(char cls, in_word* w, in_word* other) { morph.MorphMerge(cls, w, other); }

char CRuFinder::MorphCorr(char entryClass, char flexClass, in_word* w, char* entry) {
  return morph.MorphCorr(entryClass, flexClass, w, entry);
}

short CRuFinder::IsSynMorphOk(char entryClass, char flexClass) {
  if (name_guess && (entryClass == zq::cls::kVerb || entryClass == zq::cls::kVerb3rd ||
                     entryClass == zq::cls::kVerbNoun))
    return 0;
  return morph.IsSynMorphOk(entryClass, flexClass);
}

short CRuFinder::WordMorphFlexFound(char flexClass, const char* entryClass, char* entryRest, char* stem) {
  return morph.WordMorphFlexFound(flexClass, entryClass, entryRest, stem);
}

void CRuFinder::SetDicQue() {
  chain = kFinderChain;
  name_guess = false;  // a new word: nothing guessed yet
}

char* CRuFinder::StrLwr(char* text) { return text != nullptr ? strruansilwr(text) : nullptr; }

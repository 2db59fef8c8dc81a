// Russian to German transfer: the passes around the lexical choice.
//
// Before it, three tables over the words, the phrase groups and the words
// again put empty article words ('T', whose flag ru::kDefinite or
// ru::kIndefinite tells the German generator which article) before
// nouns, insert "von" for an agent or a genitive, the copula "sein" where
// Russian writes none, the auxiliaries "haben", "sein" and "werden" before
// past participles and future forms, and the infinitive particle. After it,
// one table over the phrase groups gives verbs the person and number of
// their subjects, marks the prepositions that a verb's entry governs and
// puts groups into German order; a table over the words writes "Es" in
// front of a verb that opens a sentence without a subject and settles the
// article words before adjectives. There is no pairing of link letters in
// this direction.
//
// The indefinite article before an object after a dative is an article
// place the generator declines (einen Schlüssel, eine Datei). The
// infinitive particle, "zu", is our own text where the rules leave it open:
// a word of its own and, followed by a blank, the text in front of a dative
// infinitive.

#include <cstring>
#include <string>

#include "common/char_class.h"
#include "common/char_codes.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/generation/de_fr_bits.h"
#include "engine/lookup/class_letters.h"
#include "engine/rude/rude_parser.h"
#include "engine/rules/parser_base.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/fromru/rude_rufr_tables.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;

namespace {

constexpr unsigned char kBlank = ' ';
constexpr unsigned char kZhe = "ж"_c1251;
constexpr unsigned char kCyrA = "А"_c1251;
// The class of a short adjective or predicative word, which the generator
// writes undeclined.
constexpr unsigned char kShortClass = "З"_c1251;
// The classes that end a clause: the sentence's bounds, the punctuation,
// the conjunctions and the comma the analysis marked as a clause's end.
constexpr const char* kClauseEnds = "*,;:CJг"_w1251;
// The quotes around a name and the percent sign of a placeholder.
constexpr unsigned char kOpenQuote = "х"_c1251;
constexpr const char* kNameMarks = "%ху"_w1251;
constexpr const char* kInfinitiveParticle = "zu";
// The words that такой же and тот же become, which a comparison with wie
// follows.
constexpr const char* kSameWords[] = {"gleich", "genauso", "dasselbe", nullptr};
constexpr const char* kInfinitivePreText = "zu ";

// The forms of werden that the lexicon gives the future's будет, будут ...
constexpr const char* kWerdenForms[] = {"werde", "wirst", "wird", "werden", "werdet", nullptr};
// The German modals, which have forms of their own.
constexpr const char* kModals[] = {"können"_w1252, "müssen"_w1252, "dürfen"_w1252, "sollen", "wollen", "mögen"_w1252,
                                   nullptr};

// Verbs that say a thing is there, is missing or happens: their subject
// follows them, with es in front (Es fehlt eine Datei, Es fehlen Szenen).
constexpr const char* kHappeningVerbs[] = {
    "отсутствовать"_w1251, "существовать"_w1251, "появляться"_w1251, "появиться"_w1251, "возникать"_w1251,
    "возникнуть"_w1251,    "происходить"_w1251,  "произойти"_w1251,  "оставаться"_w1251, "остаться"_w1251,
    "не хватать"_w1251,    "хватать"_w1251,      "идти"_w1251,       "наступать"_w1251,
};

// Whether the source text of `w` is `text`, letters of either case.
bool SourceTextIs(const in_word* w, const char* text) {
  if (w == nullptr || w->kind != zq::kWordKind) return false;
  std::size_t n = 0;
  for (; w->text[n] != '\0' && text[n] != '\0'; ++n)
    if (toruansilower(static_cast<unsigned char>(w->text[n])) != toruansilower(static_cast<unsigned char>(text[n])))
      return false;
  return w->text[n] == '\0' && text[n] == '\0';
}

// The subject written in front of a verb that Russian says without one.
const char* DroppedSubject(unsigned char person, unsigned char number) {
  const bool plural = number == 1;
  switch (person) {
    case 1: return plural ? "Wir " : "Ich ";
    case 2: return plural ? "Ihr " : "Du ";
    default: return plural ? "Sie " : "Es ";
  }
}

// What one installs rather than sets, by its German name's parts.
constexpr const char* kInstalled[] = {"paket", "programm", "anwendung", "treiber", "schrift", "erweiterung",
                                      "modul", "plugin", "software", "update", "bibliothek", "komponente",
                                      "system", "version", "codec", "zertifikat", "thema", "browser"};

bool EndsWithText(const char* text, const char* tail) {
  const std::size_t n = std::strlen(text), k = std::strlen(tail);
  return n >= k && std::strcmp(text + n - k, tail) == 0;
}

// The separable particle that `verb` (an infinitive) begins with, when the
// rest is a verb of its own (eingeben: ein, neustarten: neu); null for
// none, for a phrase and for a verb whose first letters only look like one
// (antworten, analysieren, abonnieren).
const char* SeparableParticle(const char* verb) {
  static constexpr const char* kParticles[] = {"herunter", "zusammen", "zurück"_w1252, "heraus", "herein", "hinzu",
                                               "überein"_w1252, "weiter", "sicher", "fort", "fest", "nach", "auf", "aus", "ein", "her", "hin", "los",
                                               "mit", "neu", "vor", "weg", "ab", "an", "zu"};
  if (std::strpbrk(verb, " ;") != nullptr || EndsWithText(verb, "ieren") || std::strcmp(verb, "antworten") == 0)
    return nullptr;
  const std::size_t n = std::strlen(verb);
  for (const char* p : kParticles) {
    const std::size_t k = std::strlen(p);
    if (n >= k + 4 && std::strncmp(verb, p, k) == 0 && verb[n - 1] == 'n') return p;
  }
  return nullptr;
}

// Whether the noun's German word names a mass or an abstract thing that a
// statement takes with no indefinite article (Wir lieben Musik, Er trinkt
// Wasser, Ich habe keine Zeit but Ich brauche Zeit).
bool IsMassNoun(const in_word* noun) {
  static constexpr const char* kMass[] = {
      "wasser", "musik", "milch", "geld",  "zeit",  "kaffee", "tee",   "luft",          "brot",     "bier",
      "wein",   "strom", "zucker", "salz", "fleisch", "obst", "butter", "energie",      "geduld",   "hilfe",
      "angst",  "hunger", "durst", "spaß"_w1252, "mut", "glück"_w1252, "lärm"_w1252, "speicherplatz", "schnee",
      "regen",  "sport", "literatur", "kunst", "mathematik", "physik", "chemie", "geschichte"};
  char first[kTranBufSize];
  FirstTranslation(noun, first);
  for (const char* m : kMass)
    if (std::strcmp(first, m) == 0) return true;
  return false;
}

// A personal pronoun that Russian puts as an object before its verb (его,
// её, их, ему, мне ...).
bool IsObjectPronoun(const in_word* w) {
  if (w == nullptr) return false;
  if (w->cls == 'A')
    return LemmaIs(w, "его"_w1251) || LemmaIs(w, "её"_w1251) || LemmaIs(w, "ее"_w1251) || LemmaIs(w, "их"_w1251);
  return w->cls == 'R' && Gb(w, kAgrCase) != 0;
}

// A singular thing that an infinitive governs, which the article of a
// known thing goes with.
bool ObjectOfInfinitive(const in_word* verb, const in_word* noun) {
  return verb->cls == 'V' && Gb(verb, kAgrPerson) == 0 && !GbHas(verb, kAgrFlags, kFlImperative) &&
         Gb(noun, kAgrNumber) == 0 && !Has(noun, ru::kNoArticle) && !IsMassNoun(noun);
}

// Whether the noun before a preposition can be the verb's object, which
// takes its article as one at the clause's end does (Speichern Sie die Datei
// im Ordner); an instrumental there (правой кнопкой по значку) is none.
bool ObjectBeforePhrase(const in_word* noun, const in_word* after) {
  if (after == nullptr || after->cls != 'P') return true;
  const unsigned char c = Gb(noun, kAgrCase);
  return c == 0 || (c & (kCaseBitNominative | kCaseBitAccusative)) != 0;
}

bool IsGermanWord(const char* t) {
  if (*t == '\0') return false;
  // Small letters only: a capital is a name or a mark of the entry (ß is
  // small, though it stands among the capitals of the code page).
  for (const char* c = t; *c != '\0'; ++c) {
    const auto ch = static_cast<unsigned char>(*c);
    if (!isansialpha(ch) || (isansiupper(ch) && ch != "ß"_c1252)) return false;
  }
  return true;
}

// German verbs that take no object: a -ся form they translate is no passive.
constexpr const char* kIntransitiveVerbs[] = {
    "sein", "werden", "bleiben", "haben", "beginnen", "anfangen", "enden", "aufhören"_w1252, "erscheinen",
    "verschwinden", "entstehen", "aufgehen", "gehen", "kommen", "laufen", "fahren", "passieren", "geschehen",
    "gelingen", "scheitern", "funktionieren", "arbeiten", "studieren", "lernen", "lachen", "freuen", "wundern",
    "befinden", "handeln", "unterscheiden", "bestehen", "liegen", "stehen", "sitzen", "hängen"_w1252, "fallen",
    "steigen", "sinken", "wachsen", "schlafen", "wohnen", "leben", "sterben", "kämpfen"_w1252, "bemühen"_w1252,
    "interessieren", "erinnern", "fürchten"_w1252, "beeilen", "treffen", "verlieben", "ändern"_w1252,
    "versuchen", nullptr};


// A -ся form of a verb with an object, said of a thing: the thing has the
// action done to it (Die Dateien werden gespeichert, Die Datei wird
// gescannt), whatever the aspect; a person does it himself (Er wird lernen).
// `at` gives the word in front of the clause position it is called with.
// A hyphen with no blank before it joins the parts of one word
// (Message-ID, Datenträger-Duplikat).
bool GluedHyphen(const in_word* d) {
  return d->kind == zq::kDelimKind && d->text[0] == '-' && d->text[1] == '\0' && d->subkind != zq::kSubBlank;
}

template <class At>
bool PassiveOfThing(const in_word* v, int k, At at) {
  if (v == nullptr || Has(v, ru::kReflexiveOnly) || v->lemma == nullptr) return false;
  const auto textLength = static_cast<short>(strnlen(v->text, sizeof v->text));
  if (isflex(v->text, textLength, "ся"_w1251) == 0 && isflex(v->text, textLength, "сь"_w1251) == 0) return false;
  char first[kTranBufSize];
  FirstTranslation(v, first);
  if (first[0] == '\0' || std::strchr(first, ' ') != nullptr || OneOfWords(first, kIntransitiveVerbs)) return false;
  for (int j = k - 1; j > 0; --j) {
    const in_word* x = at(j);
    if (x == nullptr || std::strchr(kClauseEnds, x->cls) != nullptr) return false;
    if (x->cls == 'R' || x->cls == 'M' || static_cast<unsigned char>(x->cls) == zq::cls::kUnknownCapital)
      return LemmaIs(x, "это"_w1251) || LemmaIs(x, "оно"_w1251);
    if (x->cls == 'N') return !Has(x, ru::kAnimate);
  }
  return false;
}

}  // namespace

namespace {

// A noun in -ка or -на after a consonant or in -ена, which names an action
// as often as a thing (загрузка, вставка, отмена, замена; but папка,
// кнопка, стена): only the sense the lexicon gives it tells which.
bool ActionInKa(const char* lemma) {
  const std::size_t n = std::strlen(lemma);
  if (n < 5 || (!EndsWithText(lemma, "ка"_w1251) && !EndsWithText(lemma, "на"_w1251))) return false;
  if (EndsWithText(lemma, "ена"_w1251)) return true;
  static constexpr const char* kVowels = "аеёиоуыэюяйь"_w1251;
  return std::strchr(kVowels, static_cast<unsigned char>(lemma[n - 3])) == nullptr;
}

}  // namespace

bool CRuDeParser::CompoundStem(const in_word* head, const in_word* of, char* stem) const {
  // A thing's name and a plain thing in the genitive after it make one
  // word, as German names a field or a setting (Dateigröße, Zeilennummer,
  // Versionsinformationen). A person's (Das Buch des Vaters) and a name's
  // genitive stay, and so do phrases the dictionary gave.
  if (head->cls != 'N' || of->cls != 'N' || Has(of, ru::kAnimate) || head->mark != 0 || of->mark != 0 ||
      isruansiupper(static_cast<unsigned char>(of->text[0])) || LemmaIs(of, "себя"_w1251))
    return false;
  // A genitive with its own genitive after it keeps its article and its
  // place (Auswahl der Quelle der Aufnahme).
  for (const in_word* next = next_word(const_cast<in_word*>(of)); next != nullptr; next = next_word(next)) {
    if (next->cls == 'P' && next->text[0] == '\0') continue;
    if (std::strchr("NAOT", next->cls) != nullptr) return false;
    break;
  }
  // A noun of an action in -ние, which German says with its infinitive
  // (Verschieben, Speichern), joins no compound, on either side (das
  // Öffnen der Sitzung); nor does one German says in -ung with the thing
  // it is done to (die Beschreibung des Dialogs, not Dialogbeschreibung),
  // or in -ation (die Installation des Pakets).
  auto action = [](const in_word* w) {
    const char* lemma = w->lemma != nullptr && w->lemma[0] != '\0' ? w->lemma : w->text;
    // The lookup reads an action noun it lacks through its verb (запоминание:
    // запоминать, das Merken).
    return EndsWithText(lemma, "ние"_w1251) || EndsWithText(lemma, "тие"_w1251) || EndsWithText(lemma, "ть"_w1251) ||
           ActionInKa(lemma);
  };
  char h[kTranBufSize];
  FirstTranslation(head, h);
  // The infinitive of a weak verb on -eln, -ern ends in n alone (das
  // Speichern der Datei).
  auto infinitive = [](const char* t) {
    return EndsWithText(t, "en") || EndsWithText(t, "ern") || EndsWithText(t, "eln");
  };
  if (action(head) && (infinitive(h) || EndsWithText(h, "ung") || EndsWithText(h, "ation"))) return false;
  FirstTranslation(of, stem);
  if (!IsGermanWord(h) || !IsGermanWord(stem) || std::strlen(stem) < 3 || std::strlen(h) < 3) return false;
  std::size_t n = std::strlen(stem);
  // A head that the dictionary gives with its genitive already in it
  // (база данных: Datenbank) takes nothing more: not Datendatenbank.
  if (std::strlen(h) > n && std::strncmp(h, stem, n) == 0) {
    stem[0] = '\0';
    return true;
  }
  if (action(of) && infinitive(stem)) return false;
  // Informationen joins by its singular: Informationsempfang.
  if (EndsWithText(stem, "ionen")) {
    n -= 2;
    stem[n] = '\0';
  }
  // The joint: -s after the endings of feminine abstracts (Verbindungsname,
  // Versionsnummer), -n after a feminine -e (Seitenzahl, Zeilennummer);
  // a noun of a verb with its particle keeps its -e alone (Eingabefeld,
  // Aufnahmequelle) and a few drop it (Suchergebnisse, Farbauswahl).
  static constexpr const char* kJoinedByS[] = {"ung", "heit", "keit", "ion", "tät"_w1252, "schaft", "datum", "arbeit",
                                               "befehl"};
  static constexpr const char* kParticles[] = {"ein", "aus", "auf", "an", "ab", "vor", "nach", "über"_w1252, "unter",
                                               "zu"};
  static constexpr const char* kDropE[] = {"suche", "sprache", "farbe", "adresse", "grenze", "schule", "ende"};
  const char* joint = "";
  for (const char* end : kJoinedByS)
    if (EndsWithText(stem, end)) joint = "s";
  if (EndsWithText(stem, "name")) joint = "ns";
  // Software, Hardware, Firmware: a borrowed -e, joined as it stands.
  if (*joint == '\0' && stem[n - 1] == 'e' && !EndsWithText(stem, "ware")) {
    joint = "n";
    for (const char* p : kParticles)
      if (std::strncmp(stem, p, std::strlen(p)) == 0) joint = "";
    for (const char* d : kDropE)
      if (EndsWithText(stem, d)) {
        stem[--n] = '\0';
        joint = "";
      }
  }
  if (n + std::strlen(joint) + 1 >= kTranBufMax) return false;
  std::strcat(stem, joint);
  return true;
}

bool CRuDeParser::SenseByNext(short head, short of) {
  const in_word* w = words[head];
  if (w->vars == nullptr) return false;
  const int count = w->var_count < kVarCount ? w->var_count : kVarCount;
  char pattern[kVarPatternMax + 1];
  for (int k = 0; k < count; ++k) {
    strncpy0(pattern, w->vars[k].pattern, kVarPatternMax);
    if (pattern[0] != '^' && MatchPattern(words, cls_string, of, word_count, pattern) == of) return true;
  }
  return false;
}

short CRuDeParser::PreTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  // MIDI-файл, HTTP-запрос: one word in German (MIDI-Datei), with no
  // article inside it.
  for (int k = 2; k + 1 < word_count; ++k)
    if ((words[k]->cls == 'T' || words[k]->cls == 't') && words[k]->text[0] == '\0' && cls_string[k - 1] == '^' &&
        std::strcmp(words[k - 1]->text, "-") == 0)
      SetClass(words[k], zq::cls::kDeleted);
  // файл(ы): one or more, for which German writes the plural (Datei(en)
  // reads as well, but the plural's own form may not simply add letters:
  // Abbild, Abbilder).
  for (int k = 1; k + 3 < word_count; ++k) {
    if (words[k]->cls != 'N' || words[k + 1]->text[0] != '(' || words[k + 1]->subkind == zq::kSubBlank ||
        words[k + 3]->text[0] != ')')
      continue;
    bool ending = false;
    for (const char* e : {"ы"_w1251, "и"_w1251, "а"_w1251, "я"_w1251, "ов"_w1251, "ев"_w1251, "ей"_w1251})
      ending = ending || SourceTextIs(words[k + 2], e);
    if (!ending) continue;
    for (int j = k + 1; j <= k + 3; ++j) SetClass(words[j], zq::cls::kDeleted);
    SetGb(words[k], kAgrNumber, 1);
    RebuildSentence();
  }
  // A present verb in -ут, -ют, -ат, -ят is a plural whatever number the
  // lookup left (Файлы, которые содержат ключи: die Schlüssel enthalten).
  for (int k = 1; k < word_count; ++k) {
    in_word* v = words[k];
    if (v->cls != 'V' || Gb(v, kAgrPerson) != 3 || GbSet(v, kAgrNumber) || GbHas(v, kAgrFlags, kFlImperative))
      continue;
    for (const char* ending : {"ут"_w1251, "ют"_w1251, "ат"_w1251, "ят"_w1251})
      if (EndsWithText(v->text, ending)) SetGb(v, kAgrNumber, 1);
  }
  // A noun whose form the lookup left open (поля, a singular genitive or a
  // plural) is plural after a plural adjective (Текстовые поля:
  // Textfelder, Другие поля: Andere Felder). A noun with no singular
  // (ножницы, a Schere) has its plural for its headword.
  for (int k = 2; k < word_count; ++k)
    if (words[k]->cls == 'N' && !GbSet(words[k], kAgrNumber) && !GbSet(words[k], kAgrCase) &&
        words[k - 1]->cls == 'A' && GbIs(words[k - 1], kAgrNumber, 1) && words[k]->lemma != nullptr &&
        !EndsWithText(words[k]->lemma, "ы"_w1251) && !EndsWithText(words[k]->lemma, "и"_w1251))
      SetGb(words[k], kAgrNumber, 1);
  // A verb's first sense that is its separable particle alone (совпадать:
  // überein;übereinstimmen) would be conjugated as a verb of its own: the
  // whole verb after it is the sense (Die Werte stimmen überein).
  for (int k = 1; k < word_count; ++k) {
    if (words[k]->cls != 'V') continue;
    const char* t = TranslationOf(words[k]);
    const char* semicolon = std::strchr(t, ';');
    if (semicolon == nullptr || semicolon == t) continue;
    const auto n = static_cast<std::size_t>(semicolon - t);
    char first[kTranBufSize];
    if (n >= sizeof first) continue;
    strncpy0(first, t, static_cast<unsigned>(n));
    if (!zq::gen::IsGermanSeparableParticle(first) || std::strncmp(semicolon + 1, t, n) != 0) continue;
    char rest[kTranBufSize];
    strncpy0(rest, semicolon + 1, kTranBufMax);
    SetTranslation(words[k], rest);
  }
  // или нет closing a clause is oder nicht (ob das Symbol angezeigt wird
  // oder nicht), not the nein of an answer (Да или нет: Ja oder nein).
  for (int k = 2; k < word_count; ++k)
    if (cls_string[k - 1] == 'C' && LemmaIs(words[k - 1], "или"_w1251) && SourceTextIs(words[k], "нет"_w1251) &&
        !(k > 2 && SourceTextIs(words[k - 2], "да"_w1251)) &&
        (k + 1 >= word_count || std::strchr(kClauseEnds, cls_string[k + 1]) != nullptr))
      SetTranslation(words[k], "nicht");
  // т.е., и т.д., и т.п., и др.: the German abbreviations (d. h., usw.,
  // u. Ä., u. a.), which take the и in; written with a blank or without
  // (т. е.), they come as one word or two.
  {
    static constexpr struct {
      const char* first;
      const char* second;
      const char* german;
      bool withAnd;
    } kAbbreviations[] = {
        {"т.е."_w1251, nullptr, "d. h.", false}, {"т."_w1251, "е."_w1251, "d. h.", false},
        {"т.д."_w1251, nullptr, "usw.", true},   {"т."_w1251, "д."_w1251, "usw.", true},
        {"т.п."_w1251, nullptr, "u. Ä."_w1252, true}, {"т."_w1251, "п."_w1251, "u. Ä."_w1252, true},
        {"др."_w1251, nullptr, "u. a.", true},
    };
    bool changed = false;
    for (int k = 1; k < word_count; ++k) {
      for (const auto& a : kAbbreviations) {
        if (!SourceTextIs(words[k], a.first)) continue;
        if (a.second != nullptr && (k + 1 >= word_count || !SourceTextIs(words[k + 1], a.second))) continue;
        const bool after = k > 1 && cls_string[k - 1] == 'C' && LemmaIs(words[k - 1], "и"_w1251);
        if (a.withAnd != after) continue;
        if (after) SetClass(words[k - 1], zq::cls::kDeleted);
        if (a.second != nullptr) SetClass(words[k + 1], zq::cls::kDeleted);
        // Written as it stands, like a symbol.
        SetClass(words[k], '#');
        SetTranslation(words[k], a.german);
        words[k]->state = zq::kStateGrammarRead;
        changed = true;
        break;
      }
    }
    if (changed) RebuildSentence();
  }
  // см., the abbreviation the lookup keeps as a name, is siehe (см. ниже:
  // siehe unten).
  for (int k = 1; k < word_count; ++k)
    if (words[k]->cls == '#' && SourceTextIs(words[k], "см."_w1251)) {
      SetClass(words[k], 'D');
      SetTranslation(words[k], "siehe");
      words[k]->state = zq::kStateFixed;
    }
  // установлен, the short form, says a value was set (Ключ установлен:
  // Schlüssel festgelegt), or software installed (Пакет установлен: Paket
  // installiert): the lookup reads it as the adjective of what is
  // established (traditionell).
  for (int k = 1; k < word_count; ++k) {
    if (words[k]->cls != 'A' || !LemmaIs(words[k], "установленный"_w1251) ||
        std::strncmp(TranslationOf(words[k]), "traditionell", 12) != 0)
      continue;
    bool installed = false;
    // Before its noun it says what the noun is (der im System installierte
    // Browser).
    int noun = k + 1;
    while (noun < word_count && cls_string[noun] == 'A') ++noun;
    // After its noun and a comma, that noun (браузер, установленный в
    // системе).
    if (k > 2 && cls_string[k - 1] == ',' && cls_string[k - 2] == 'N' && k + 1 < word_count &&
        std::strchr(kClauseEnds, cls_string[k + 1]) == nullptr)
      noun = k - 2;
    if (!GbSet(words[k], kAgrShort)) {
      if (noun >= word_count || cls_string[noun] != 'N') continue;
      char thing[kTranBufSize];
      FirstTranslation(words[noun], thing);
      for (const char* software : kInstalled) installed = installed || EndsWithText(thing, software);
      SetTranslation(words[k], installed ? "installiert" : "festgelegt");
      continue;
    }
    for (int j = k - 1; j > 0 && !installed && std::strchr(kClauseEnds, cls_string[j]) == nullptr; --j) {
      if (words[j]->cls != 'N') continue;
      char noun[kTranBufSize];
      FirstTranslation(words[j], noun);
      for (const char* thing : kInstalled) installed = installed || std::strstr(noun, thing) != nullptr;
      break;
    }
    SetTranslation(words[k], installed ? "installiert" : "festgelegt");
  }
  // A participle of the present before its noun that the lookup read
  // through its verb (повторяющиеся события: wiederkehren) is that verb's
  // participle in -end, declined as an adjective (wiederkehrende Termine,
  // füllende Blöcke).
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    // After a comma it opens a phrase of its own, whose object follows it
    // (Группа, содержащая быстрые клавиши).
    if (w->entry_cls != 'V' || std::strchr("AFGEV", w->cls) == nullptr || cls_string[k - 1] == ',') continue;
    int n = k + 1;
    while (n < word_count && cls_string[n] == 'A') ++n;
    if (n >= word_count || cls_string[n] != 'N') continue;
    char stem[kTranBufSize];
    std::strncpy(stem, w->text, kTranBufMax);
    stem[kTranBufMax] = '\0';
    if (EndsWithText(stem, "ся"_w1251)) stem[std::strlen(stem) - 2] = '\0';
    bool active = false;
    for (const char* suffix : {"щий"_w1251, "щая"_w1251, "щее"_w1251, "щие"_w1251, "щих"_w1251, "щим"_w1251, "щими"_w1251,
                               "щую"_w1251, "щего"_w1251, "щему"_w1251, "щей"_w1251, "щем"_w1251})
      active = active || EndsWithText(stem, suffix);
    if (!active) continue;
    char verb[kTranBufSize];
    FirstTranslation(w, verb);
    const std::size_t m = std::strlen(verb);
    if (!IsGermanWord(verb) || m < 4 || m + 2 >= kTranBufMax || std::strchr(verb, ' ') != nullptr ||
        !(EndsWithText(verb, "en") || EndsWithText(verb, "ern") || EndsWithText(verb, "eln")))
      continue;
    std::strcat(verb, "d");
    SetTranslation(w, verb);
    SetClass(w, 'A');
  }
  // Определяет, ... ли ... opens the description of a setting: Legt fest,
  // ob ..., as German interfaces say it (not Bestimmt).
  if (word_count > 4 && words[1]->cls == 'V' && LemmaIs(words[1], "определять"_w1251) && cls_string[2] == ',') {
    bool whether = false;
    for (int j = 3; j < word_count && j < 6 && !whether; ++j)
      whether = cls_string[j] == 'C' && LemmaIs(words[j], "ли"_w1251);
    if (whether) SetTranslation(words[1], "festlegen");
  }
  // Убедитесь, which the dictionary holds as a phrase of its own, asks the
  // reader to make sure: the command of sicherstellen, whose Sie the
  // generation gives (Stellen Sie sicher, dass ...).
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'D' || !(SourceTextIs(w, "Убедитесь"_w1251) || SourceTextIs(w, "убедитесь"_w1251))) continue;
    SetClass(w, 'V');
    SetTranslation(w, "sicherstellen");
    // в том, что says nothing German says (Stellen Sie sicher, dass ...);
    // в and a thing is checking it (Убедитесь в правильности пароля:
    // Überprüfen Sie die Richtigkeit des Passworts).
    if (k + 2 < word_count && cls_string[k + 1] == 'P' && LemmaIs(words[k + 1], "в"_w1251)) {
      if (SourceTextIs(words[k + 2], "том"_w1251) && k + 3 < word_count && cls_string[k + 3] == ',') {
        SetClass(words[k + 1], zq::cls::kDeleted);
        SetClass(words[k + 2], zq::cls::kDeleted);
      } else {
        SetTranslation(w, "überprüfen"_w1252);
        SetClass(words[k + 1], zq::cls::kDeleted);
        for (int j = k + 2; j < word_count && std::strchr("ATON", cls_string[j]) != nullptr; ++j) {
          SetGb(words[j], kAgrCase, kCaseBitAccusative);
          if (cls_string[j] != 'N') continue;
          // After в only -ах, -ях is a plural (в правильности: singular).
          if (!EndsWithText(words[j]->text, "ах"_w1251) && !EndsWithText(words[j]->text, "ях"_w1251))
            SetGb(words[j], kAgrNumber, 0);
          break;
        }
      }
    }
    SetGb(w, kAgrPerson, 0);
    SetGb(w, kAgrNumber, 1);
    SetGb(w, kAgrAspect, 1);
    SetGb(w, kAgrFlags, Gb(w, kAgrFlags) | kFlImperative);
  }
  // установить of anything else than software sets it: Установите масштаб:
  // Legen Sie den Zoom fest, Расстояние установлено: Abstand festgelegt;
  // the thing is the verb's object after it, or the subject a participle
  // follows.
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    const bool participle = w->cls == 'E' || static_cast<unsigned char>(w->cls) == kShortClass;
    if ((w->cls != 'V' && !participle) || std::strncmp(TranslationOf(w), "installieren", 12) != 0 ||
        !(LemmaIs(w, "установить"_w1251) || LemmaIs(w, "устанавливать"_w1251) || LemmaIs(w, "установленный"_w1251)))
      continue;
    // в значение after it is the value it is set to: auf (Установите в
    // значение TRUE: Setzen Sie auf den TRUE-Wert).
    int to = 0;
    for (int j = k + 1; j + 1 < word_count && to == 0 && std::strchr(kClauseEnds, cls_string[j]) == nullptr; ++j) {
      if (cls_string[j] != 'P' || !LemmaIs(words[j], "в"_w1251)) continue;
      int n = j + 1;
      while (n + 1 < word_count && cls_string[n] == 'A') ++n;
      if (cls_string[n] == 'N' && LemmaIs(words[n], "значение"_w1251)) to = j;
      else break;
    }
    if (to != 0) {
      SetTranslation(words[to], "auf");
      for (int j = to; j < word_count; ++j) {
        SetGb(words[j], kAgrCase, kCaseBitAccusative);
        if (cls_string[j] == 'N') break;
      }
      SetTranslation(w, "setzen");
      continue;
    }
    int thing = 0;
    const int step = participle ? -1 : 1;
    for (int pass = 0; pass < 2 && thing == 0; ++pass) {
      const int dir = pass == 0 ? step : -step;
      for (int j = k + dir; j > 0 && j < word_count && std::strchr(kClauseEnds, cls_string[j]) == nullptr; j += dir)
        if (cls_string[j] == 'N') {
          thing = j;
          break;
        }
    }
    if (thing == 0) continue;
    char noun[kTranBufSize];
    FirstTranslation(words[thing], noun);
    bool installed = false;
    // A compound is what its last part is (Treiberpaket, but Schriftgröße).
    for (const char* software : kInstalled) installed = installed || EndsWithText(noun, software);
    if (!installed) SetTranslation(w, "festlegen;einstellen");
  }
  // ПО in capitals inside a sentence is the noun of software, not the
  // preposition по: клиент ПО, Client-Software.
  for (int k = 2; k < word_count; ++k)
    if (words[k]->cls == 'P' && std::strcmp(words[k]->text, "ПО"_w1251) == 0) {
      SetClass(words[k], 'N');
      SetTranslation(words[k], "software");
      // The capitals of an abbreviation are not the German noun's.
      std::strcpy(words[k]->text, "по"_w1251);
      // After a noun it is that noun's genitive (клиент ПО).
      if (cls_string[k - 1] == 'N') SetGb(words[k], kAgrCase, kCaseBitGenitive);
      words[k]->state = zq::kStateFixed;
    }
  // e-mail, E-mail: German writes the noun E-Mail, a capital to each part.
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* e = words[k];
    in_word* mail = words[k + 2];
    if ((e->text[0] == 'e' || e->text[0] == 'E') && e->text[1] == '\0' && std::strcmp(words[k + 1]->text, "-") == 0 &&
        (std::strcmp(mail->text, "mail") == 0 || std::strcmp(mail->text, "Mail") == 0)) {
      e->text[0] = 'E';
      mail->text[0] = 'M';
    }
  }
  RebuildSentence();
  ActionsAsInfinitives();
  NameBeforeItsNoun();
  WhereToByTheNounsForm();
  MoreBeforeAnAdjective();
  // Daten has no singular, and информация is Informationen, as German
  // interfaces say it: die Daten wurden gespeichert, whatever number the
  // Russian headword (данные, информация) was read in.
  for (int k = 1; k < word_count; ++k) {
    if (words[k]->cls != 'N') continue;
    char first[kTranBufSize];
    FirstTranslation(words[k], first);
    if (EndsWithText(first, "daten") || EndsWithText(first, "informationen")) SetGb(words[k], kAgrNumber, 1);
  }
  // A genitive after another noun read as a plural whose form ends in а,
  // я, ы or и (программы, файла) is the singular: the plural's genitive
  // has a form of its own (программ, файлов). Der Pfad zur Datei des
  // Programms.
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* of = words[k];
    const std::size_t n = std::strlen(of->text);
    if (of->cls != 'N' || cls_string[k - 1] != 'N' || Gb(of, kAgrNumber) != 1 || Gb(of, kAgrCase) != kCaseBitGenitive ||
        n < 3 || std::strchr(of->text, ' ') != nullptr)
      continue;
    const auto last = static_cast<unsigned char>(of->text[n - 1]);
    if (last == "а"_c1251 || last == "я"_c1251 || last == "ы"_c1251 || last == "и"_c1251) {
      SetGb(of, kAgrNumber, 0);
      Clear(of, ru::kPlural);
    }
  }
  // A preposition of a phrase ending in a noun (с помощью, в течение, в
  // качестве) governs the genitive, whose singular in а, я, ы or и the
  // analysis may read as a plural: mit der Taste, not mit den Tasten.
  for (int k = 1; k + 1 < word_count; ++k) {
    const in_word* p = words[k];
    // Not one that ends in a preposition of its own (вместе с, по отношению к).
    const char* blank = std::strrchr(p->text, ' ');
    if (p->cls != 'P' || blank == nullptr || std::strlen(blank + 1) < 4) continue;
    int n = k + 1;
    while (n < word_count && cls_string[n] == 'A') ++n;
    if (n >= word_count || cls_string[n] != 'N') continue;
    in_word* of = words[n];
    const std::size_t len = std::strlen(of->text);
    if (Gb(of, kAgrNumber) == 0 || len < 3 || std::strchr(of->text, ' ') != nullptr)
      continue;
    const auto last = static_cast<unsigned char>(of->text[len - 1]);
    if (last != "а"_c1251 && last != "я"_c1251 && last != "ы"_c1251 && last != "и"_c1251) continue;
    for (int j = k + 1; j <= n; ++j) {
      SetGb(words[j], kAgrNumber, 0);
      SetGb(words[j], kAgrCase, kCaseBitGenitive);
      Clear(words[j], ru::kPlural);
    }
  }
  ParticiplesBeforeNouns();
  TheSame();
  ThisBeforeItsNoun();
  AsARole();
  ColonLabel();
  GenitiveAfterNet(words, word_count);
  NumberFromParticiple(words, word_count);
  if (PluralAfterFewNumbers(words, word_count)) RebuildSentence();
  PoliteSubjectAndPerfekt();
  WorkOfPeople();
  KnowingThat();
  MainAsCompound();
  DefaultAsCompound();
  LongAdjectivePredicate();
  NegatedShortPredicates();
  ShortAdjectivePredicates();
  ShortFormsAfterAdverbs();
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<zq::rude::kPreTran1Rows>();
  RunRuleTable(zq::rude::kPreTran1Rows, {.index = &kIndex1},
               [this](const RuleRow& row, RuleMatch& m) { return RuDePreCase(1, row, m); });
  if (rebuild) RebuildSentence();
  if (sentence_mark == '?') {
    // Вы действительно хотите ...?: the adverb follows the verb that the
    // question puts first (Möchten Sie wirklich ...?).
    int verb = 2;
    while (verb + 1 < word_count && cls_string[verb] == 'D') ++verb;
    if (cls_string[1] == 'R' && verb > 2 && cls_string[verb] == 'V' && Gb(words[verb], kAgrPerson) != 0) {
      RuMove(verb + 1, 2, verb - 2);
      RebuildSentence();
    }
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
    TraceStage("question correction");
  }
  static const RuleRowIndex& kIndex2 = zq::rules::CompiledRowIndex<zq::rude::kPreTran2Rows>();
  static const RuleRowIndex& kIndex3 = zq::rules::CompiledRowIndex<zq::rude::kPreTran3Rows>();
  const short grouped =
      RuGroupThenWordTables(zq::rude::kPreTran2Rows, kIndex2, zq::rude::kPreTran3Rows, kIndex3,
                            [this](int table, const RuleRow& row, RuleMatch& m) { return RuDePreCase(table, row, m); });
  if (grouped != 0) ArticleBeforeCommandObject();
  // dieser for это stands in the article's place.
  RebuildSentence();
  for (int k = 2; k < word_count; ++k)
    if (words[k]->cls == 'A' &&
        (LemmaIs(words[k], "это"_w1251) || LemmaIs(words[k], "этого"_w1251) || LemmaIs(words[k], "этим"_w1251) ||
         LemmaIs(words[k], "этому"_w1251)) &&
        (cls_string[k - 1] == 'T' || cls_string[k - 1] == 't'))
      SetClass(words[k - 1], zq::cls::kDeleted);
  // Nor does a genitive take its article before a determiner: die Größe
  // dieses Fensters, meines Fensters, die Liste aller Tabs.
  static constexpr const char* kDeterminers[] = {"dieser", "mein", "dein", "sein", "ihr", "unser", "euer", "jeder", "alle"};
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* of = words[k - 1];
    if (of->cls != 'P' || of->text[0] != '\0' || Gb(of, kAgrAspect) != 1 || words[k]->cls != 'A') continue;
    const char* tran = TranOf(words[k]);
    for (const char* d : kDeterminers) {
      const std::size_t n = std::strlen(d);
      if (std::strncmp(tran, d, n) == 0 && (tran[n] == '\0' || tran[n] == ';')) SetGb(of, kAgrAspect, 0);
    }
    // всех, a plural of весь, is alle.
    if (Gb(words[k], kAgrNumber) == 1 && LemmaIs(words[k], "весь"_w1251)) SetGb(of, kAgrAspect, 0);
  }
  RebuildSentence();
  ArticleInPurposeClause();
  TerseNegativeMessage();
  TerseStatusMessage();
  NumberedNouns();
  AgentBeforeParticiple();
  ParticiplePhraseBeforeNoun();
  return grouped;
}

void CRuDeParser::AgentBeforeParticiple() {
  // The doer of a participle before its noun is in the instrumental right
  // after it (Выбранный вами логин, поддерживаемый приложением виджет):
  // German puts it with von before the participle (der von Ihnen
  // ausgewählte Login, das von der Anwendung unterstützte Widget).
  RebuildSentence();
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* participle = words[k];
    if ((participle->cls != 'A' && participle->cls != 'E') || GbSet(participle, kAgrShort) ||
        participle->lemma == nullptr)
      continue;
    if (!GbIs(participle, kAgrPassive, 1) && !EndsWithText(participle->lemma, "нный"_w1251) &&
        !EndsWithText(participle->lemma, "мый"_w1251) && !EndsWithText(participle->lemma, "тый"_w1251))
      continue;
    int agent = k + 1;
    int n = agent;
    if (cls_string[n] == 'T') ++n;
    if (n >= word_count || std::strchr("RMN", cls_string[n]) == nullptr || Gb(words[n], kAgrCase) != kCaseBitInstrumental)
      continue;
    if ((cls_string[n] == 'R' || cls_string[n] == 'M') && Gb(words[n], kAgrPerson) == 0) continue;
    const int length = n - agent + 1;
    int head = n + 1;
    while (head < word_count && cls_string[head] == 'A') ++head;
    if (head >= word_count || cls_string[head] != 'N' || GbHas(words[head], kAgrCase, kCaseBitInstrumental)) continue;
    in_word* doer = words[n];
    // A pronoun takes its form from von as after any preposition (von
    // Ihnen); a noun is in the dative.
    if (doer->cls == 'N')
      for (int j = agent; j <= n; ++j) SetGb(words[j], kAgrCase, kCaseBitDative);
    SetClass(participle, 'A');
    SetGb(participle, kAgrPassive, 1);
    if (!GbSet(participle, kAgrNumber)) SetGb(participle, kAgrNumber, Gb(words[head], kAgrNumber));
    RuMove(k, agent, length);
    // A noun that does it is one both know (von der Anwendung).
    if (doer->cls == 'N' && length == 1)
      if (in_word* t = RuInsert(k, 'T', "")) {
        Set(t, ru::kDefinite);
        SetGb(t, kAgrCase, kCaseBitDative);
      }
    if (in_word* by = RuInsert(k, 'P', "von")) SetGb(by, kAgrCase, kCaseBitDative);
    // The noun's own article opens the phrase (die von Ihnen erstellte
    // Datei).
    if (cls_string[k - 1] != 'T' && cls_string[k - 1] != 't')
      if (in_word* t = RuInsert(k, 'T', "")) Set(t, ru::kDefinite);
    changed = true;
    k = head;
  }
  if (changed) RebuildSentence();
}

namespace {

// The infinitive among the ';'-separated senses of `list` that another
// sense shows to be a verb's, by its first person (laden beside lade).
bool VerbAmongSenses(const char* list, char* infinitive) {
  for (const char* v = list; *v != '\0';) {
    const char* end = std::strchr(v, ';');
    const std::size_t m = end != nullptr ? static_cast<std::size_t>(end - v) : std::strlen(v);
    if (m > 4 && m < kTranBufMax && v[m - 2] == 'e' && v[m - 1] == 'n') {
      for (const char* u = list; *u != '\0';) {
        const char* uend = std::strchr(u, ';');
        const std::size_t l = uend != nullptr ? static_cast<std::size_t>(uend - u) : std::strlen(u);
        if (l == m - 1 && std::strncmp(u, v, l) == 0) {
          std::memcpy(infinitive, v, m);
          infinitive[m] = '\0';
          return IsGermanWord(infinitive);
        }
        u = uend != nullptr ? uend + 1 : u + l;
      }
    }
    v = end != nullptr ? end + 1 : v + m;
  }
  return false;
}

}  // namespace

void CRuDeParser::ActionsAsInfinitives() {
  action_infinitive_count_ = 0;
  // A noun of an action in -ние whose first sense is the bare stem of a
  // German verb (сохранение: speicher, beside speicherung) means the
  // action, which German names by its infinitive: beim Speichern der
  // Datei, not beim Dateispeicher (the store). A stem that the list also
  // gives as -ung or as a verb's form ending in -e is the verb's.
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'N' || w->lemma == nullptr) continue;
    // After a noun, whose genitive it is, the stem makes the first part
    // of a compound (Ошибка сохранения: Speicherfehler, путь загрузки:
    // Downloadpfad), unless a thing the action is done to follows (Fehler
    // beim Speichern der Datei).
    if (k > 1 && cls_string[k - 1] == 'N' && GbHas(w, kAgrCase, kCaseBitGenitive) &&
        (k + 1 >= word_count || std::strchr("NA", cls_string[k + 1]) == nullptr))
      continue;
    // An action noun in -ка or -на whose senses hold a verb, its
    // infinitive with a form of it beside (загрузка: download, laden,
    // lade), is the action, whatever sense comes first: Laden des
    // Verzeichnisses, not Verzeichnisdownload.
    if (ActionInKa(w->lemma)) {
      char infinitive[kTranBufSize];
      if (!VerbAmongSenses(TranslationOf(w), infinitive)) continue;
      SetTranslation(w, infinitive);
      if (action_infinitive_count_ < kMaxActionInfinitives) action_infinitives_[action_infinitive_count_++] = w;
      continue;
    }
    if (!EndsWithText(w->lemma, "ние"_w1251) && !EndsWithText(w->lemma, "тие"_w1251)) continue;
    const char* list = TranslationOf(w);
    const char* semicolon = std::strchr(list, ';');
    if (semicolon == nullptr) continue;
    const auto n = static_cast<std::size_t>(semicolon - list);
    if (n < 3 || n + 4 >= kTranBufMax) continue;
    char stem[kTranBufSize];
    std::memcpy(stem, list, n);
    stem[n] = '\0';
    if (!IsGermanWord(stem) || EndsWithText(stem, "en") || EndsWithText(stem, "ung")) continue;
    bool verb = false;
    for (const char* v = semicolon + 1; *v != '\0' && !verb;) {
      const char* next = std::strchr(v, ';');
      const std::size_t m = next != nullptr ? static_cast<std::size_t>(next - v) : std::strlen(v);
      verb = m > n && std::strncmp(v, stem, n) == 0 &&
             ((m == n + 3 && std::strncmp(v + n, "ung", 3) == 0) || (m == n + 1 && v[n] == 'e'));
      v = next != nullptr ? next + 1 : v + m;
    }
    if (!verb) continue;
    std::strcat(stem, EndsWithText(stem, "er") || EndsWithText(stem, "el") ? "n" : "en");
    SetTranslation(w, stem);
  }
}

void CRuDeParser::NumberedNouns() {
  // A noun its number names takes no article: Рисунок 16.173: Abbildung
  // 16.173; Шаг 2: Schritt 2; рисунок A.6: Abbildung A.6.
  RebuildSentence();
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* t = words[k - 1];
    if ((t->cls != 'T' && t->cls != 't') || t->text[0] != '\0' || cls_string[k] != 'N' ||
        Gb(words[k], kAgrNumber) == 1)
      continue;
    const in_word* number = words[k + 1];
    const auto c = static_cast<unsigned char>(number->cls);
    bool digits = c == 'H' || c == 'h';
    if (c == zq::cls::kUnknownCapital)
      for (const char* p = number->text; *p != '\0' && !digits; ++p) digits = *p >= '0' && *p <= '9';
    // A number that counts the noun after it is no name (В файле 5 строк).
    if (!digits || (k + 2 < word_count && std::strchr("NAT", cls_string[k + 2]) != nullptr)) continue;
    SetClass(t, zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::TerseStatusMessage() {
  // A message of a thing and what was done to it says neither article nor
  // verb, as Datei nicht gefunden does not: Файл сохранён: Datei
  // gespeichert; Метка добавлена: Beschriftung hinzugefügt; Файл успешно
  // сохранён: Datei erfolgreich gespeichert. A written был keeps its time
  // (Datei wurde gespeichert), and a question or an exclamation is no status.
  if (sentence_mark != '.' && sentence_mark != kLabelMark) return;
  RebuildSentence();
  int k = 1;
  while (k < word_count && std::strchr("TtAO", cls_string[k]) != nullptr) ++k;
  if (k >= word_count || cls_string[k] != 'N') return;
  const int noun = k++;
  in_word* aux = nullptr;
  for (; k + 1 < word_count; ++k) {
    if (cls_string[k] == 'D' && LemmaIs(words[k], "успешно"_w1251)) continue;
    if ((cls_string[k] == 'X' || cls_string[k] == 'x') && words[k]->text[0] == '\0' && aux == nullptr) {
      aux = words[k];
      continue;
    }
    break;
  }
  // It may end at a comma, another message following it (Соединение
  // установлено, ожидание приглашения: Verbindung hergestellt, ...).
  // A conjunction after the comma joins a sentence, which keeps its verb
  // (Die Datei ist gelöscht, und ...).
  if (aux == nullptr || (k != word_count - 2 && (k + 2 >= word_count || cls_string[k + 1] != ',' ||
                                                  std::strchr("CJ;", cls_string[k + 2]) != nullptr)))
    return;
  const in_word* part = words[k];
  if (part->cls != 'E' || !GbSet(part, kAgrPassive) || part->entry_cls == 'A') return;
  for (int j = 1; j < noun; ++j)
    if (cls_string[j] == 'T' || cls_string[j] == 't') SetClass(words[j], zq::cls::kDeleted);
  SetClass(aux, zq::cls::kDeleted);
  RebuildSentence();
}

void CRuDeParser::NameBeforeItsNoun() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* noun = words[k];
    in_word* name = words[k + 1];
    if (noun->cls != 'N' || noun->mark != 0 || Has(noun, ru::kAnimate) ||
        (static_cast<unsigned char>(name->cls) != zq::cls::kUnknownCapital && name->cls != '#'))
      continue;
    // A name in Latin letters with a capital first, a word alone: a list
    // of them (MIDI и Allegro) or another name after it keep the Russian
    // order, which German can say too. A name in small letters is mostly a
    // command or a file's (passwd), and one with digits (LV2, F8) would lose
    // them on its way through the noun's forms.
    auto ascii = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    bool latin = name->text[0] >= 'A' && name->text[0] <= 'Z';
    for (const char* c = name->text; *c != '\0' && latin; ++c) latin = ascii(*c);
    const unsigned char after = cls_string[k + 2];
    if (!latin || after == zq::cls::kUnknownCapital || std::strchr("N#^C&-/", after) != nullptr ||
        std::strlen(name->text) + 2 >= sizeof noun->prefix_tran)
      continue;
    char front[kTranBufSize];
    std::snprintf(front, sizeof front, "%s-", name->text);
    RuPrependPreText(noun, front);
    noun->mark = 'N';
    SetClass(name, kBlank);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::SidesBeforeNouns() {
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* side = words[k];
    if (side->cls != 'D' || (cls_string[k + 1] != 'N' && cls_string[k + 1] != 'A')) continue;
    const bool left = LemmaIs(side, "левый"_w1251);
    if (!left && !LemmaIs(side, "правый"_w1251)) continue;
    int n = k + 1;
    while (n + 1 < word_count && cls_string[n] == 'A') ++n;
    if (cls_string[n] != 'N') continue;
    SetClass(side, 'A');
    SetTranslation(side, left ? "link" : "recht");
    // The adverb's entry has no form: the noun's case and number are its.
    for (const auto a : {kAgrCase, kAgrNumber}) SetGb(side, a, Gb(words[n], a));
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::MoreBeforeAnAdjective() {
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* more = words[k];
    in_word* a = words[k + 1];
    if (more->cls != 'D' || a->cls != 'A') continue;
    if (!LemmaIs(more, "более"_w1251)) continue;
    Set(a, ru::kComparative);
    SetClass(more, kBlank);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::WhereToByTheNounsForm() {
  constexpr unsigned char kWhereOrWhereTo = kCaseBitAccusative | kCaseBitPrepositional;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    if (p->cls != 'P' || Gb(p, kAgrCase) != kWhereOrWhereTo) continue;
    int n = k + 1;
    while (n + 1 < word_count && std::strchr("AOTt", cls_string[n]) != nullptr) ++n;
    if (words[n]->cls != 'N') continue;
    // The noun's own form tells which: папку is where to, папке where.
    const auto own = static_cast<unsigned char>(zq::GrGet(words[n]->gram, zq::kGrCaseSet));
    if ((own & kCaseBitAccusative) != 0 && (own & kCaseBitPrepositional) == 0) SetGb(p, kAgrCase, kCaseBitAccusative);
  }
}

void CRuDeParser::ParticiplePhraseBeforeNoun() {
  // A participle with its words after a comma says what its noun is: German
  // puts the whole phrase between the article and the noun, the participle
  // last (Ширина, используемая для каждого элемента: die für jedes Element
  // verwendete Breite), and needs no comma around it.
  bool changed = false;
  for (int i = 1; i + 3 < word_count; ++i) {
    if (cls_string[i] != 'N' || cls_string[i + 1] != ',') continue;
    const int e = i + 2;
    // An article the tables gave the participle's words (браузер,
    // поддерживаемый некоммерческой организацией) goes with them.
    // The lookup may hold a participle as an adjective without its passive
    // mark: its ending tells (используемый, созданный).
    auto participleForm = [](const in_word* w) {
      return w->lemma != nullptr &&
             (EndsWithText(w->lemma, "емый"_w1251) || EndsWithText(w->lemma, "имый"_w1251) ||
              EndsWithText(w->lemma, "нный"_w1251) || EndsWithText(w->lemma, "тый"_w1251));
    };
    if (cls_string[e] == 'T' && std::strchr("AE", cls_string[e + 1]) != nullptr &&
        (GbIs(words[e + 1], kAgrPassive, 1) || participleForm(words[e + 1]))) {
      SetClass(words[e], zq::cls::kDeleted);
      RebuildSentence();
      if (i + 3 >= word_count) break;
    }
    in_word* participle = words[e];
    // The lookup may have read a participle as an adjective, and an
    // adjective with a preposition after it goes the same way (die im
    // Editor geöffnete Datei, die für das Lesen verfügbare Datei).
    const bool described =
        participle->cls == 'A' && (GbIs(participle, kAgrPassive, 1) || cls_string[e + 1] == 'P' || participleForm(participle));
    if ((participle->cls != 'E' && !described) || GbSet(participle, kAgrShort)) continue;
    const in_word* noun = words[i];
    if (Gb(noun, kAgrCase) != 0 && Gb(participle, kAgrCase) != 0 &&
        (Gb(noun, kAgrCase) & Gb(participle, kAgrCase)) == 0)
      continue;
    // A plural participle after a singular noun describes a noun before it
    // (задания на печать, поставленные в очередь), and the other way round.
    const int plural = Gb(participle, kAgrNumber), nounPlural = Gb(noun, kAgrNumber);
    if ((plural == 1 && nounPlural == 0) || (plural == 0 && nounPlural == 1)) continue;
    // Only the words of a phrase that describes: prepositions, nouns, their
    // adjectives and articles, up to the comma or the sentence's end.
    int end = e + 1;
    while (end < word_count && std::strchr("PNATD", cls_string[end]) != nullptr) ++end;
    if (end == e + 1 || end >= word_count || (cls_string[end] != ',' && cls_string[end] != '*')) continue;
    // Its doer in the instrumental right after it takes von (der von einer
    // gemeinnützigen Organisation unterstützte Browser).
    int doer = e + 1;
    while (doer < end && std::strchr("AO", cls_string[doer]) != nullptr &&
           (Gb(words[doer], kAgrCase) == 0 || GbHas(words[doer], kAgrCase, kCaseBitInstrumental)))
      ++doer;
    if (doer < end && cls_string[doer] == 'N' && Gb(words[doer], kAgrCase) == kCaseBitInstrumental &&
        !Has(participle, ru::kTakesInstrumental)) {
      for (int j = e + 1; j <= doer; ++j) SetGb(words[j], kAgrCase, kCaseBitDative);
      // The relations no longer see the noun as the object of a verb
      // before it across the phrase: it takes the verb's case here.
      if (Gb(words[i], kAgrCase) == 0 && i > 2 && cls_string[i - 1] == 'T' && cls_string[i - 2] == 'V' &&
          Gb(words[i - 2], kAgrCase) == kCaseBitAccusative)
        SetGb(words[i], kAgrCase, kCaseBitAccusative);
      in_word* t = RuInsert(e + 1, 'T', "");
      if (t == nullptr) continue;
      Set(t, ru::kDefinite);
      SetGb(t, kAgrCase, kCaseBitDative);
      if (in_word* by = RuInsert(e + 1, 'P', "von")) {
        SetGb(by, kAgrCase, kCaseBitDative);
        // A preposition of its own, not the mark of a genitive.
        strncpy0(by->text, "от"_w1251, sizeof by->text - 1);
      }
      RebuildSentence();
      end += 2;
    }
    int start = i;
    while (start > 1 && cls_string[start - 1] == 'A') --start;
    // The noun's article stays in front (die für jedes Element verwendete
    // Breite); a heading's noun has none, and the phrase opens it (Zwischen
    // den Zellen eingefügter Raum).
    if (cls_string[start - 1] != 'T' && start != 1) continue;
    // That noun names: a participle in another case describes a noun a
    // compound has taken in (Имя виджета, отображаемого ...).
    if (cls_string[start - 1] != 'T' && Gb(participle, kAgrCase) != 0 &&
        (Gb(participle, kAgrCase) & kCaseBitNominative) == 0)
      continue;
    // After a preposition the relations would no longer give the article
    // its case across the phrase (aus das ... Thema).
    if (start > 2 && cls_string[start - 2] == 'P') continue;
    SetClass(participle, 'A');
    if (!GbSet(participle, kAgrNumber)) SetGb(participle, kAgrNumber, Gb(noun, kAgrNumber));
    // The mark by which the relations find it in front of its noun.
    SetGb(participle, kAgrPassive, 1);
    in_word* comma = words[i + 1];
    in_word* closing = cls_string[end] == ',' ? words[end] : nullptr;
    RuMove(end, e, 1);
    RuMove(start, e, end - e);
    // Only now: a word deleted is gone from the array the moves count in.
    SetClass(comma, zq::cls::kDeleted);
    if (closing != nullptr) SetClass(closing, zq::cls::kDeleted);
    changed = true;
    i = end;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::ParticiplesBeforeNouns() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* e = words[k];
    if (e->cls != 'E' || GbSet(e, kAgrShort)) continue;
    int n = k + 1;
    while (n < word_count && cls_string[n] == 'A') ++n;
    if (n >= word_count || cls_string[n] != 'N') continue;
    // Not the participle of a perfect or a passive after its auxiliary.
    if (k > 1 && std::strchr("XxYU", cls_string[k - 1]) != nullptr) continue;
    SetClass(e, 'A');
    if (!GbSet(e, kAgrNumber)) SetGb(e, kAgrNumber, Gb(words[n], kAgrNumber));
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::TheSame() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* same = words[k];
    in_word* emphasis = words[k + 1];
    if (std::strcmp(emphasis->text, "же"_w1251) != 0) continue;
    // то же самое: dasselbe.
    if (k + 3 < word_count && (std::strcmp(same->text, "то"_w1251) == 0 || std::strcmp(same->text, "То"_w1251) == 0) &&
        std::strcmp(words[k + 2]->text, "самое"_w1251) == 0) {
      // After это it is the predicate: Das ist dasselbe.
      SetClass(same, k > 1 && LemmaIs(words[k - 1], "это"_w1251) ? kShortClass : 'R');
      SetTranslation(same, "dasselbe");
      SetGb(same, kAgrPerson, 3);
      SetClass(emphasis, zq::cls::kDeleted);
      SetClass(words[k + 2], zq::cls::kDeleted);
      changed = true;
      continue;
    }
    if (same->cls != 'A' && same->cls != 'M') continue;
    // The plurals are words of their own in the dictionary (такие, те).
    const bool such = LemmaIs(same, "такой"_w1251) || LemmaIs(same, "такие"_w1251);
    if (!such && !LemmaIs(same, "тот"_w1251) && !LemmaIs(same, "те"_w1251)) continue;
    changed = true;
    const int next = k + 2;
    // как after it compares, with no comma in German: genauso wie ich,
    // die gleiche Datei wie diese.
    int as = next;
    while (as < word_count && std::strchr("AN", cls_string[as]) != nullptr) ++as;
    if (as + 1 < word_count && cls_string[as] == ',' && LemmaIs(words[as + 1], "как"_w1251)) {
      SetClass(words[as], zq::cls::kDeleted);
      ++as;
    }
    const bool comparison = as < word_count && LemmaIs(words[as], "как"_w1251);
    if (cls_string[next] == 'N' || (cls_string[next] == 'A' && !comparison && !such)) {
      // Before its noun: the same one (die gleiche Datei). же takes the
      // place, as тот is a determiner that no article goes with.
      std::memcpy(emphasis->agr, same->agr, sizeof emphasis->agr);
      SetClass(emphasis, 'A');
      SetTranslation(emphasis, "gleich");
      SetClass(same, zq::cls::kDeleted);
      // Its own article, which no rule adds another to (ein).
      for (int n = next; n < word_count && std::strchr("AN", cls_string[n]) != nullptr; ++n)
        if (cls_string[n] == 'N') {
          Set(words[n], ru::kNoArticle);
          break;
        }
      if (k == 1 || (cls_string[k - 1] != 'T' && cls_string[k - 1] != 't'))
        if (in_word* t = RuInsert(k, 'T', "")) {
          Set(t, ru::kDefinite);
          RebuildSentence();
          k += 2;
        }
      continue;
    }
    SetClass(emphasis, zq::cls::kDeleted);
    if (cls_string[next] == 'A' && such) {
      // Before an adjective: as ... as (genauso groß wie ich).
      SetClass(same, 'D');
      SetTranslation(same, "genauso");
      // The adjective after a subject is the predicate (Er ist genauso
      // groß wie ich).
      if (k > 1 && std::strchr("NR", cls_string[k - 1]) != nullptr) {
        SetGb(words[next], kAgrShort, 1);
        SetClass(words[next], kShortClass);
      }
    } else {
      // The predicate alone: Er ist genauso wie ich, Das ist dasselbe.
      SetClass(same, kShortClass);
      SetTranslation(same, such ? "genauso" : "dasselbe");
    }
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::OrdinalsReadAsNumbers() {
  // The oblique forms of первый, второй ... come from the lookup as the
  // numbers (eins, zwei): the first file's name is der Name der ersten
  // Datei, not eins Datei.
  static constexpr struct {
    const char* stem;
    const char* german;
  } kOrdinals[] = {{"перв"_w1251, "erste"},   {"втор"_w1251, "zweite"},  {"треть"_w1251, "dritte"},
                   {"четвёрт"_w1251, "vierte"}, {"четверт"_w1251, "vierte"}, {"пят"_w1251, "fünfte"_w1252},
                   {"шест"_w1251, "sechste"}, {"седьм"_w1251, "siebte"}, {"восьм"_w1251, "achte"},
                   {"девят"_w1251, "neunte"}, {"десят"_w1251, "zehnte"}};
  static constexpr const char* kEndings[] = {
      "ый"_w1251, "ой"_w1251, "ий"_w1251, "ого"_w1251, "его"_w1251, "ому"_w1251, "ему"_w1251, "ым"_w1251,
      "им"_w1251, "ом"_w1251, "ем"_w1251,  "ая"_w1251, "ья"_w1251,  "ую"_w1251,  "ью"_w1251,  "ое"_w1251,
      "ье"_w1251, "ые"_w1251, "ьи"_w1251,  "ых"_w1251, "ьих"_w1251, "ыми"_w1251, "ьими"_w1251, "ей"_w1251,
      "ьей"_w1251, "ьего"_w1251, "ьему"_w1251, "ьим"_w1251, "ьем"_w1251};
  bool changed = false;
  // An ordinal is declined as an adjective is (im ersten Fenster) and
  // picks one thing out: the definite article (die erste Datei).
  auto ordinal = [&](int k) {
    SetClass(words[k], 'A');
    words[k]->entry_cls = 'A';
    int n = k + 1;
    while (n < word_count && words[n] != nullptr && words[n]->cls == 'A') ++n;
    if (n < word_count && words[n] != nullptr && words[n]->cls == 'N') {
      Set(words[n], ru::kDefinite);
      // The number's cases were the ordinal's and more (первом as
      // accusative too): the noun's are the phrase's.
      if (Gb(words[n], kAgrCase) != 0) SetGb(words[k], kAgrCase, Gb(words[n], kAgrCase));
    }
    changed = true;
  };
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr) continue;
    if (w->cls == 'O') {
      for (const auto& o : kOrdinals)
        if (std::strcmp(TranslationOf(w), o.german) == 0) ordinal(k);
      continue;
    }
    if (w->cls != 'Q') continue;
    char lower[kTranBufSize];
    std::size_t n = 0;
    for (; w->text[n] != '\0' && n + 1 < sizeof lower; ++n)
      lower[n] = static_cast<char>(toruansilower(static_cast<unsigned char>(w->text[n])));
    lower[n] = '\0';
    // один before its noun counts one thing, as the indefinite article
    // does (einen Pfad, um ein Leerzeichen), declined by the noun.
    if (k + 1 < word_count && words[k + 1] != nullptr && (words[k + 1]->cls == 'N' || words[k + 1]->cls == 'A') &&
        Gb(words[k + 1], kAgrNumber) != 1) {
      bool one = false;
      for (const char* f : {"один"_w1251, "одного"_w1251, "одному"_w1251, "одним"_w1251, "одном"_w1251, "одна"_w1251,
                            "одной"_w1251, "одну"_w1251, "одно"_w1251})
        one = one || std::strcmp(lower, f) == 0;
      if (one) {
        SetClass(w, 'T');
        SetTranslation(w, "");
        Set(w, ru::kIndefinite);
        changed = true;
        continue;
      }
    }
    for (const auto& o : kOrdinals) {
      const std::size_t k0 = std::strlen(o.stem);
      if (std::strncmp(lower, o.stem, k0) != 0) continue;
      bool ending = false;
      for (const char* e : kEndings) ending = ending || std::strcmp(lower + k0, e) == 0;
      if (!ending) break;
      SetTranslation(w, o.german);
      ordinal(k);
      break;
    }
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::ArticleInPurposeClause() {
  // Чтобы открыть файл, ...: the thing one acts on to reach the aim is the
  // one in front of the reader, as a command's object is (Um die Datei zu
  // öffnen, klicken Sie ...).
  RebuildSentence();
  for (int k = 1; k + 3 < word_count; ++k) {
    if (words[k]->cls != 'C' || !LemmaIs(words[k], "чтобы"_w1251)) continue;
    const in_word* v = words[k + 1];
    if (v->cls != 'V' || Gb(v, kAgrPerson) != 0) continue;
    int n = k + 2;
    while (n < word_count && cls_string[n] == 'A') ++n;
    if (n >= word_count || cls_string[n] != 'N') continue;
    const in_word* noun = words[n];
    if (Gb(noun, kAgrNumber) != 0 || Has(noun, ru::kNoArticle) || IsMassNoun(noun) ||
        (Gb(noun, kAgrCase) != 0 && (Gb(noun, kAgrCase) & kCaseBitAccusative) == 0))
      continue;
    if (in_word* t = RuInsert(k + 2, 'T', "")) Set(t, ru::kDefinite);
    RebuildSentence();
  }
}

void CRuDeParser::NegatedShortPredicates() {
  // Получатель не указан, Модуль не доступен: the short form after its
  // noun and the negation is the predicate, as it is with no negation (Der
  // Empfänger ist nicht angegeben). After a personal pronoun (Он готов, Он
  // не готов) it takes the copula here: Er ist fertig.
  if (sentence_mark != '.') return;
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    const bool participle = a->cls == 'E' && GbSet(a, kAgrShort) && GbSet(a, kAgrPassive);
    if ((a->cls != 'A' && !participle) || (after != '*' && after != ',' && after != ';')) continue;
    const bool negated = cls_string[k - 1] == 'K' && LemmaIs(words[k - 1], "не"_w1251);
    const int subject = negated ? k - 2 : k - 1;
    if (subject < 1) continue;
    // A participle after a pronoun and не is its predicate as well (Er ist
    // nicht gefunden): the transfer gives it its auxiliary.
    if (participle) {
      if (negated && cls_string[subject] == 'R' && Gb(words[subject], kAgrPerson) != 0 &&
          !LemmaIs(words[subject], "это"_w1251)) {
        SetClass(a, kShortClass);
        changed = true;
      }
      continue;
    }
    // A pronoun takes no attribute: the adjective after it is the
    // predicate whether or not the lookup marked its short form.
    if (cls_string[subject] == 'R' && Gb(words[subject], kAgrPerson) != 0 && !LemmaIs(words[subject], "это"_w1251)) {
      Set(a, ru::kShortForm);
      if (in_word* x = RuInsert(subject + 1, 'X', "sein")) TakePersonNumber(x, words[subject]);
      changed = true;
      ++k;
    } else if (negated && cls_string[subject] == 'N' && GbSet(a, kAgrShort)) {
      SetClass(a, kShortClass);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::ThisOfItsNoun() {
  // этого, which the dictionaries give as the adverb davon, is the
  // demonstrative before its noun (Ты знаешь этого человека?: diesen
  // Menschen) and the pronoun as a verb's object (Я не знаю этого: das).
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    // этом, этого, этому, этим, read as the pronoun это, are the
    // demonstrative of a singular noun in their own case that follows (в
    // этом каталоге: in diesem Verzeichnis), where the analysis would
    // otherwise take the noun away from its preposition; При этом файл
    // удалён keeps the pronoun, файл being in another case.
    in_word* m = words[k];
    if (m->cls != 'M' || !LemmaIs(m, "это"_w1251) || SourceTextIs(m, "это"_w1251)) continue;
    int noun = k + 1;
    while (noun + 1 < word_count && cls_string[noun] == 'A') ++noun;
    const in_word* n = words[noun];
    if (n->cls != 'N' || n->state < zq::kStateFound || Gb(n, kAgrNumber) == 1 ||
        (Gb(m, kAgrCase) & Gb(n, kAgrCase)) == 0)
      continue;
    SetClass(m, 'A');
    SetEntry(m, 'A');
    SetTranslation(m, "dieser");
    release_word_block(m->lemma);
    m->lemma = word_block_dup("этот"_w1251);
    SetGb(m, kAgrCase, Gb(m, kAgrCase) & Gb(n, kAgrCase));
    changed = true;
  }
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'D') continue;
    // этим and этому, the adverbs hiermit and hieran, are the demonstrative
    // before their noun as well (с этим файлом: mit dieser Datei).
    const bool of = LemmaIs(w, "этого"_w1251);
    if (!of && !LemmaIs(w, "этим"_w1251) && !LemmaIs(w, "этому"_w1251)) continue;
    int noun = k + 1;
    while (noun + 1 < word_count && cls_string[noun] == 'A') ++noun;
    if (noun < word_count && cls_string[noun] == 'N' && Gb(words[noun], kAgrCase) != 0) {
      // The adverb came with no case of its own: it takes its noun's.
      SetClass(w, 'A');
      SetTranslation(w, "dieser");
      changed = true;
      for (const auto a : {kAgrCase, kAgrGender, kAgrNumber}) SetGb(w, a, Gb(words[noun], a));
    } else if (of && k > 1 && (cls_string[k - 1] == 'V' || cls_string[k - 1] == 'K')) {
      SetClass(w, 'R');
      SetTranslation(w, "das");
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::ThisBeforeItsNoun() {
  // Это сообщение было получено: это before a neuter noun that has a verb
  // of its own after it is the demonstrative (Diese Nachricht wurde
  // empfangen), not the subject of Das ist ...; after a verb or a
  // preposition it is one too (Diese Aktion löschen?).
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'R' || !LemmaIs(w, "это"_w1251)) continue;
    in_word* noun = words[k + 1];
    // A neuter noun's nominative ends in -о, -е or -мя (окно, сообщение,
    // имя); это before any other is the subject of a copula (Это файл).
    if (noun->cls != 'N' || Gb(noun, kAgrNumber) == 1) continue;
    const auto n = static_cast<short>(strnlen(noun->text, sizeof noun->text));
    if (isflex(noun->text, n, "о"_w1251) == 0 && isflex(noun->text, n, "е"_w1251) == 0 &&
        isflex(noun->text, n, "мя"_w1251) == 0)
      continue;
    bool demonstrative = k > 1 && std::strchr("VP", cls_string[k - 1]) != nullptr;
    for (int j = k + 2; j < word_count && !demonstrative && std::strchr(kClauseEnds, cls_string[j]) == nullptr; ++j) {
      const in_word* v = words[j];
      demonstrative = (v->cls == 'V' && Gb(v, kAgrPerson) != 0) || v->cls == 'E' || v->cls == 'X' ||
                      v->cls == 'x' || v->cls == 'U' || (v->cls == 'A' && GbSet(v, kAgrShort)) ||
                      static_cast<unsigned char>(v->cls) == kShortClass ||
                      (v->cls == 'D' && (LemmaIs(v, "нельзя"_w1251) || LemmaIs(v, "можно"_w1251)));
    }
    if (!demonstrative) continue;
    SetClass(w, 'A');
    SetTranslation(w, "dieser");
    SetGb(w, kAgrPerson, 0);
  }
}

void CRuDeParser::AsARole() {
  // как before a noun phrase names the role or the form a thing takes:
  // Als Standardkonto verwenden, der Tag des Jahres als Dezimalzahl; a
  // comparison after a verb of being like (работает как фильтр) says wie.
  // Сохранить как, closing a menu item, is Speichern unter.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if ((w->cls != 'D' && w->cls != 'C') || !LemmaIs(w, "как"_w1251)) continue;
    if (k > 1 && cls_string[k + 1] == '*' && words[k - 1]->cls == 'V' && LemmaIs(words[k - 1], "сохранить"_w1251)) {
      SetTranslation(words[k - 1], "speichern unter");
      SetClass(w, zq::cls::kDeleted);
      continue;
    }
    if (std::strchr("NAOTt", cls_string[k + 1]) == nullptr) continue;
    // как минимум is mindestens.
    if (LemmaIs(words[k + 1], "минимум"_w1251)) {
      SetTranslation(w, "mindestens");
      SetClass(words[k + 1], zq::cls::kDeleted);
      continue;
    }
    // As the clause's first word it asks how or joins a clause (Как клавиши
    // расположены, ..., как кисть будет анимирована).
    if (k == 1 || std::strchr("*,;:CJ(", cls_string[k - 1]) != nullptr) continue;
    // An adjective alone after als is undeclined: Als gelesen markieren.
    if (cls_string[k + 1] == 'A' && (k + 2 >= word_count || std::strchr("NA", cls_string[k + 2]) == nullptr))
      Set(words[k + 1], ru::kShortForm);
    // The same ... as: die gleiche Datei wie diese.
    bool same = false;
    for (int j = k - 1; j > 0 && !same && std::strchr(kClauseEnds, cls_string[j]) == nullptr; --j)
      same = OneOfWords(TranslationOf(words[j]), kSameWords);
    if (same) continue;
    const bool like = k > 1 && words[k - 1]->cls == 'V' && Gb(words[k - 1], kAgrPerson) != 0 &&
                      !LemmaIs(words[k - 1], "использовать"_w1251) && !LemmaIs(words[k - 1], "использоваться"_w1251);
    if (like) continue;
    SetClass(w, 'P');
    SetTranslation(w, "als");
  }
}

void CRuDeParser::ColonLabel() {
  const bool ellipsis = static_cast<unsigned char>(sentence_mark) == "…"_c1251;
  if (sentence_mark != ':' && !ellipsis) return;
  // A finite verb or a command makes the line a sentence that introduces
  // what follows (Wählen Sie die Datei aus:); an infinitive names an
  // action, as a menu item does, and so does a line that an ellipsis
  // closes (Neues Fragment hinzufügen…). A clause after a comma says its
  // own articles.
  for (int k = 1; k < word_count; ++k) {
    const in_word* w = words[k];
    if (w == nullptr) continue;
    if (w->cls == ',') return;
    if (w->cls == 'V' && (Gb(w, kAgrPerson) != 0 || GbHas(w, kAgrFlags, kFlImperative))) return;
    if (std::strchr("XxYUE", w->cls) != nullptr || static_cast<unsigned char>(w->cls) == kShortClass) return;
  }
  sentence_mark = kLabelMark;
}

void CRuDeParser::PoliteSubjectAndPerfekt() {
  unsigned char subjectPerson = 0;
  bool polite = false;
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr) continue;
    if (w->cls == 'R') {
      subjectPerson = Gb(w, kAgrPerson);
      polite = false;
      // У вас есть ...: the owner вас is the subject of haben, the polite
      // Sie as well (Sie haben neue Nachrichten).
      const bool owner = SourceTextIs(w, "вас"_w1251) && k + 1 < word_count && words[k + 1]->cls == 'Y';
      if (IsPronounVy(w) || owner) {
        polite = true;
        // Its capital comes after the choice of translations, which reads
        // capitals as marks (FixEuphony).
        SetTranslation(w, "sie");
        SetGb(w, kAgrPerson, 3);
        SetGb(w, kAgrNumber, 1);
      }
      continue;
    }
    // Adverbs and the negation stand between a subject and its verb.
    if (w->cls == 'D' || w->cls == 'K') continue;
    // The verb of the polite Sie is a plural's, past an adverb as well (Sie
    // möchten wirklich ...).
    if (polite && std::strchr("VXUY", w->cls) != nullptr && Gb(w, kAgrPerson) == 2) {
      SetGb(w, kAgrPerson, 3);
      SetGb(w, kAgrNumber, 1);
    }
    polite = false;
    char first[kTranBufSize];
    FirstTranslation(w, first);
    // будет, будут ... before an infinitive are the future's werden, not
    // the copula's sein.
    if (w->cls == 'X' && OneOfWords(first, kWerdenForms) && k + 1 < word_count && cls_string[k + 1] == 'V' &&
        Gb(words[k + 1], kAgrPerson) == 0)
      SetClass(w, 'x');
    // A verb that German says with a modal (мочь: können) before an
    // infinitive is conjugated as one: Er kann die Datei öffnen.
    // A pronoun object may stand between them (может его удалить).
    int inf = k + 1;
    if (inf + 1 < word_count && IsObjectPronoun(words[inf])) ++inf;
    if (w->cls == 'V' && OneOfWords(first, kModals) && inf < word_count && std::strchr("VX", cls_string[inf]) &&
        Gb(words[inf], kAgrPerson) == 0)
      SetClass(w, 'U');
    if (subjectPerson == 1 || subjectPerson == 2) {
      const bool done = IsPerfectivePast(w);
      if (done) SetGb(w, kAgrAspect, 1);
      // What the writer or the reader did or will do once is done to a
      // thing both know: the definite article before the object of a
      // perfective verb (Sie haben die Datei gespeichert; but Ich lese ein
      // Buch).
      if (w->cls == 'V' && !GbHas(w, kAgrFlags, kFlImperative) && (done || Gb(w, kAgrAspect) == 1)) {
        int n = k + 1;
        while (n < word_count && (cls_string[n] == 'A' || cls_string[n] == 'O')) ++n;
        if (n < word_count && cls_string[n] == 'N' && Gb(words[n], kAgrNumber) == 0 &&
            (Gb(words[n], kAgrCase) == 0 || (Gb(words[n], kAgrCase) & kCaseBitAccusative) != 0))
          Set(words[n], ru::kDefinite);
      }
    }
    subjectPerson = 0;
  }
}

void CRuDeParser::MainAsCompound() {
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    in_word* noun = words[k + 1];
    if (a == nullptr || noun == nullptr || noun->cls != 'N' || noun->mark != 0) continue;
    // рабочий of a thing is the Arbeits- of a compound as well (Arbeitstag,
    // Arbeitswoche, Arbeitsbereich), whether the lookup read it as the
    // adjective or as the noun of a worker, which interface text hardly
    // names before another noun.
    const char* front = a->cls == 'A' && LemmaIs(a, "главный"_w1251) ? "haupt"
                        : (a->cls == 'A' || a->cls == 'N' || a->cls == 'n') && LemmaIs(a, "рабочий"_w1251) && a->mark == 0
                            ? "arbeits"
                            : nullptr;
    if (front == nullptr) continue;
    // The noun keeps its own gender and endings: das Hauptfenster, die
    // Hauptseite, des Hauptmenüs.
    RuPrependPreText(noun, front);
    noun->mark = 'N';
    SetClass(a, kBlank);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::DefaultAsCompound() {
  // по умолчанию after the noun it qualifies names the default thing, which
  // German says with a compound (Значения по умолчанию: Standardwerte,
  // Шрифт по умолчанию: Standardschriftart). After a verb that it tells
  // how to act (Включить эту опцию по умолчанию) it stays standardmäßig.
  static constexpr const char* kHowVerbs[] = {
      "включить"_w1251,  "включать"_w1251,  "отключить"_w1251, "отключать"_w1251,  "запустить"_w1251,
      "запускать"_w1251, "показать"_w1251,  "показывать"_w1251, "отобразить"_w1251, "отображать"_w1251,
      "скрыть"_w1251,    "скрывать"_w1251,  "открыть"_w1251,   "открывать"_w1251,  "загружать"_w1251,
      "сохранять"_w1251, "использоваться"_w1251,
  };
  for (int k = 2; k < word_count; ++k) {
    in_word* d = words[k];
    if (d->cls != 'D' || std::strcmp(d->text, "по умолчанию"_w1251) != 0) continue;
    in_word* noun = words[k - 1];
    if (noun->cls != 'N' || (noun->mark != 0 && noun->mark != 'w')) return;
    // A noun that is the genitive of another (Папка загрузки по умолчанию)
    // may leave the default to the first one; the compound would pick the
    // wrong part.
    int j = k - 1;
    while (j > 1 && words[j - 1]->cls == 'A') --j;
    if (j > 1 && (words[j - 1]->cls == 'N' || (words[j - 1]->cls == 'P' && LemmaIs(words[j - 1], "для"_w1251))))
      return;
    for (int v = 1; v < word_count; ++v)
      if (words[v]->cls == 'V' || words[v]->cls == 'E')
        for (const char* h : kHowVerbs)
          if (LemmaIs(words[v], h)) return;
    // The noun keeps its own gender and endings: die Standardschriftart,
    // die Standardwerte, des Standardkontos.
    RuPrependPreText(noun, "standard");
    noun->mark = 'N';
    SetClass(d, kBlank);
    RebuildSentence();
    return;
  }
}

void CRuDeParser::LongAdjectivePredicate() {
  // Only a statement of a noun phrase or a personal pronoun and the
  // adjective, with the negation and adverbs between them (Файл не пустой,
  // Он очень большой): any verb, or a preposition that would make the noun
  // something other than the subject, leaves the adjective an attribute.
  if (sentence_mark != '.' || word_count < 4 || cls_string[word_count - 1] != '*') return;
  const int k = word_count - 2;
  in_word* a = words[k];
  if (a == nullptr || a->cls != 'A' || GbSet(a, kAgrShort)) return;
  int s = k - 1;
  while (s > 1 && (words[s]->cls == 'D' || (words[s]->cls == 'K' && LemmaIs(words[s], "не"_w1251)))) --s;
  in_word* subject = words[s];
  if (subject == nullptr) return;
  if (subject->cls == 'R') {
    if (s != 1 || Gb(subject, kAgrPerson) == 0 || Gb(subject, kAgrCase) > kCaseBitNominative) return;
  } else if (subject->cls != 'N') {
    return;
  }
  if ((Gb(a, kAgrNumber) != 0) != (Gb(subject, kAgrNumber) != 0)) return;
  for (int j = 1; j < s; ++j) {
    in_word* w = words[j];
    if (w == nullptr || std::strchr("VUXxYEZ", w->cls) != nullptr) return;
    if (w->cls == 'P' && w->text[0] != '\0') return;
    if (w->cls != 'T' && w->cls != 't' && w->cls != 'A' && w->cls != 'O' && w->cls != 'N' && w->cls != 'P') return;
  }
  SetGb(a, kAgrShort, 1);
  // Adverbs between them hide the subject from the reading of short forms
  // as predicates.
  if (s + 1 < k) SetClass(a, kShortClass);
}

void CRuDeParser::ShortFormsAfterAdverbs() {
  for (int k = 3; k + 1 < word_count; ++k) {
    in_word* a = words[k];
    const auto after = static_cast<unsigned char>(cls_string[k + 1]);
    if ((a->cls != 'A' && a->cls != 'E') || !GbSet(a, kAgrShort) || std::strchr(",;*P", after) == nullptr) continue;
    // One adverb at least: не alone is the shared reading's.
    int s = k - 1;
    bool adverb = false;
    for (; s > 1 && (words[s]->cls == 'D' || (words[s]->cls == 'K' && LemmaIs(words[s], "не"_w1251))); --s)
      adverb = adverb || words[s]->cls == 'D';
    if (!adverb) continue;
    if (words[s]->cls == 'N' || (words[s]->cls == 'R' && Gb(words[s], kAgrPerson) != 0)) SetClass(a, kShortClass);
  }
}

void CRuDeParser::WorkOfPeople() {
  for (int k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->cls != 'V' || !LemmaIs(w, "работать"_w1251)) continue;
    bool person = k + 1 < word_count && words[k + 1] != nullptr && words[k + 1]->cls == 'P' &&
                  (LemmaIs(words[k + 1], "с"_w1251) || LemmaIs(words[k + 1], "со"_w1251));
    // The subject is the nearest pronoun or noun in front, past the
    // auxiliary of the future and the adverbs (Они будут работать, Он не
    // работал); a name or a pronoun is a person.
    for (int j = k - 1; j > 0 && !person; --j) {
      in_word* s = words[j];
      if (s == nullptr) break;
      if (s->cls == 'R') {
        // это and что work as things do (Das funktioniert).
        person = !LemmaIs(s, "это"_w1251) && !LemmaIs(s, "что"_w1251) && !LemmaIs(s, "оно"_w1251) &&
                 !LemmaIs(s, "всё"_w1251) && !LemmaIs(s, "все"_w1251);
        break;
      } else if (static_cast<unsigned char>(s->cls) == zq::cls::kUnknownCapital) {
        person = true;
      } else if (s->cls == 'N') {
        person = Has(s, ru::kAnimate) || Mark(s) == zq::cls::kUnknownCapital;
        break;
      } else if (s->cls != 'D' && s->cls != 'K' && s->cls != 'X' && s->cls != 'x' && s->cls != 'U' && s->cls != 'C' &&
                 s->cls != '&') {
        break;
      }
      if (person) break;
    }
    if (person) SetTranslation(w, "arbeiten");
  }
}

void CRuDeParser::ArticleBeforeCommandObject() {
  // The rows of the object of a command end at its noun; one followed by a
  // complement in the genitive is as much the one in front of the reader:
  // Geben Sie den Namen der Datei ein.
  for (int k = 1; k + 3 < word_count; ++k) {
    in_word* v = words[k];
    in_word* n = words[k + 1];
    in_word* of = words[k + 2];
    if (v == nullptr || v->cls != 'V' || !GbHas(v, kAgrFlags, kFlImperative) || n == nullptr || n->cls != 'N' ||
        Has(n, ru::kNoArticle) || of == nullptr || of->cls != 'P' || (Gb(of, kAgrCase) & kCaseBitGenitive) == 0)
      continue;
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, ru::kDefinite);
    RebuildSentence();
  }
}

bool CRuDeParser::AfterRelativePronoun(int k) const {
  // The verb right after the pronoun; a pronoun that may be the clause's
  // subject (который, которая, которое, которые) leaves the noun after the
  // verb its object, which may be a new one (der eine Datei enthält).
  const int j = k - 1;
  if (j < 1 || words[j]->cls != 'A' || !LemmaIs(words[j], "который"_w1251)) return false;
  if (words[j - 1]->cls == 'P') return true;
  const char* t = words[j]->text;
  for (const char* subject : {"ый"_w1251, "ая"_w1251, "ое"_w1251, "ые"_w1251})
    if (EndsWithText(t, subject)) return false;
  return true;
}

bool CRuDeParser::RuDePreCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* S = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* S1 = RuWordAt(s + 1);
  in_word* E1 = RuWordAt(e - 1);
  if (S == nullptr || E == nullptr) return true;
  // An empty article word before pos, definite or indefinite.
  auto article = [this](int pos, ru::Bit kind) {
    if (in_word* t = RuInsert(pos, 'T', "")) Set(t, kind);
  };
  switch (table * 100 + row.action) {
    // rule 1 "PЙ"
    case 109:
      if (Has(E, ru::kDefinite)) article(e, ru::kDefinite);
      return true;
    // rule 2 "P<A>N"
    case 110:
      if (ru::PrepositionLetter(S) == kZhe && Has(E, sem::kFlagSmallO)) SetTranMarker(S, '1');
      // в другой программе, в новом доме: another or a new place is
      // indefinite (in einem anderen Programm); what one speaks about is
      // mostly known (über den neuen Plan).
      if (!Has(E, ru::kNoArticle)) {
        const bool place = LemmaIs(S, "в"_w1251) || LemmaIs(S, "на"_w1251);
        article(s + 1, place && NamesNewThing(S1) && Gb(E, kAgrNumber) == 0 && !Has(E, ru::kDefinite)
                           ? ru::kIndefinite
                           : ru::kDefinite);
      }
      return true;
    // rule 3 "[IH]<AO>N"
    case 115:
      return DeFrPreCase(table, row, m);
    // rule 0 "[*V]ACA" -> "@@&"
    case 118:
      Take(E, S1, ru::kComparative);
      Take(E, S1, ru::kSuperlative);
      if (Has(E, ru::kComparative)) SetGb(E, kAgrTense, 1);
      if (Has(E, ru::kSuperlative)) SetGb(E, kAgrTense, 2);
      return false;
    // rule 4 "M<KD>V" -> "R"
    case 124:
      // ничего, никто carry no person: the verb keeps its own (Ich sehe
      // nichts, Niemand weiß das).
      if (Gb(S, kAgrPerson) != 0) {
        SetGb(E, kAgrPerson, Gb(S, kAgrPerson));
        SetGb(E, kAgrNumber, Gb(S, kAgrNumber));
      }
      return false;
    // rule 5 "[EЗ]<AOT>N"
    case 127:
      if (Gb(E, kAgrCase) & kCaseBitInstrumental) {
        SettleBoth(E, 0);
        // The agent after von is in the dative (von einem Freund).
        if (in_word* von = RuInsert(s + 1, 'P', "von")) von->agr[kAgrCase] = kCaseBitDative;
      }
      return true;
    // rule 6 "[EЗ]Й"
    case 128:
      RuInsert(s + 1, 'P', "von");
      return true;
    // rule 7 "[N)]<AO>N"
    case 130:
      if (Gb(E, kAgrCase) & kCaseBitGenitive) {
        if (Has(S, ru::kTakesGenitive)) SetTranMarker(S, 'g');
        SettleBoth(E, 0);
        char stem[kTranBufSize];
        if (Is(S, 'N') && Has(S, ru::kFlagSmallI) && Has(E, ru::kFlagSmallE)) {
          RuPrependPreText(S, TranslationOf(E));
          SetClass(E, kBlank);
          S->mark = 'N';
          RebuildSentence();
        } else if (e == s + 1 && !SenseByNext(s, e) && CompoundStem(S, E, stem)) {
          RuPrependPreText(S, stem);
          SetClass(E, kBlank);
          S->mark = 'N';
          RebuildSentence();
        } else if (in_word* p = RuInsert(s + 1, 'P', "")) {
          // The adjectives after the article take its weak endings (der
          // neuen Datei).
          for (int k = s + 2; k < e + 1; ++k)
            if (in_word* a = RuWordAt(k); a != nullptr && (a->cls == 'A' || a->cls == 'O')) Set(a, ru::kDefinite);
          Set(p, ru::kDefinite);
          p->agr[kAgrCase] = kCaseBitGenitive;
          p->agr[kAgrAspect] = 1;
        }
      }
      return true;
    // rule 8 "NЙ"
    case 131:
      return DeFrPreCase(table, row, m);
    // rule 9 "NC<A>N"
    case 136:
      if (Gb(E, kAgrCase) == 0) {
        Take(E, S, ru::kHasArticle);
        Take(E, S, ru::kNoArticle);
        Take(E, S, ru::kDefinite);
        SetClass(RuWordAt(RuFirstOfClass(s + 1, e, 'C')), '&');
      }
      return true;

    // rule 1 "UYDN"
    case 201:
      return DeFrPreCase(table, row, m);
    // rule 3 "*NA<P>*"
    case 206: {
      const short k = RuFirstOfClass(s + 1, e, 'N');
      Set(RuWordAt(k + 1), ru::kShortForm);
      RuInsert(k + 1, 'X', "sein");
      return true;
    }
    // rule 4 "[VGgE]V"
    case 208:
      return true;
    // rule 5 "*DNV"
    case 210:
      // No comma after the adverb: the verb comes second after it instead
      // (AdverbFirst), Dann wird das Programm die Datei öffnen.
      return true;
    // rule 6 "*[RS]N"
    case 215:
      if (in_word* x = RuInsert(e, 'X', "sein")) {
        x->agr[kAgrPerson] = Gb(S, kAgrPerson);
        x->agr[kAgrNumber] = Gb(S, kAgrNumber);
      }
      return true;
    // rule 7 "PyN"
    case 218:
      RuMove(s, s + 1, 2);
      return true;
    // rule 8 "P,N,<NW,>[j*]"
    case 220:
      return DeFrPreCase(table, row, m);

    // rule 0 "V<wAO>NN"
    case 301:
      if (!Has(S, ru::kDativeObject) && (Gb(E, kAgrCase) & kCaseBitDative) && (Gb(E, kAgrCase) & kCaseBitGenitive)) {
        SetGb(E, kAgrCase, kCaseBitGenitive);
      } else if (Gb(S, kAgrPassive) == 0 && (Gb(E1, kAgrCase) & kCaseBitDative) &&
                 ((Gb(E, kAgrCase) & kCaseBitAccusative) || Gb(E, kAgrCase) == 0 || Gb(E, kAgrNumber) == 2)) {
        // A form that can only be a dative is the one given to: its mark
        // keeps it in the dative through the relations. A form of several
        // cases (выходной) may as well be an adjective of the object.
        const bool givenTo = Gb(E1, kAgrCase) == kCaseBitDative && Mark(E1) != '=';
        if (givenTo) SetGb(E1, kAgrAspect, 2);
        const bool indefinite = Gb(E, kAgrNumber) == 0 && !Has(E, ru::kUncountable) && !Has(E, ru::kNoArticle);
        // The article place takes the object's gender and case later (einen
        // Schlüssel, eine Datei): a written "ein" would stay as it is.
        if (in_word* t = RuInsert(e, 'T', ""); t != nullptr && indefinite) Set(t, ru::kIndefinite);
        // The person given to is a known one: Er gab dem Freund ein Buch.
        bool bare = givenTo && !Has(E1, ru::kNoArticle) && !isruansiupper(static_cast<unsigned char>(E1->text[0]));
        for (int k = s + 1; k < e - 1 && bare; ++k) bare = Is(RuWordAt(k), 'A');
        if (bare) article(s + 1, ru::kDefinite);
      } else if (!(Gb(E1, kAgrCase) & kCaseBitDative) || (Gb(E1, kAgrCase) & kCaseBitAccusative)) {
        if (!(Gb(E, kAgrCase) & kCaseBitGenitive)) RuInsert(e, 't', "");
      } else {
        if (Gb(E, kAgrCase) == 0 || (Gb(E, kAgrCase) & kCaseBitAccusative)) SetGb(E, kAgrCase, kCaseBitAccusative);
        RuInsert(e - 1, 'p', kInfinitiveParticle);
      }
      return true;
    // rule 1 "[EV]<D>N[*,CJsD]"
    case 302:
      if (!ObjectBeforePhrase(E1, RuWordAt(e))) return true;
      // The object of a command is the one in front of the reader: Save the
      // file, Speichern Sie die Datei, Fermez les fenêtres.
      if (GbHas(S, kAgrFlags, kFlImperative) && !Has(E1, ru::kNoArticle)) {
        const bool fresh = Gb(E1, kAgrNumber) == 0 && CreatesItsObject(S);
        article(e - 1, fresh ? ru::kIndefinite : ru::kDefinite);
        return true;
      }
      // So is the object of an infinitive (Er kann die Datei öffnen, wenn Sie
      // die Datei löschen möchten) unless the action makes it.
      if (ObjectOfInfinitive(S, E1)) {
        article(e - 1, CreatesItsObject(S) ? ru::kIndefinite : ru::kDefinite);
        return true;
      }
      // The one a person knows is a known one: Ich kenne den Lehrer. So is
      // the one a relative clause tells of, whose verb comes first in
      // Russian (Das Fenster, in dem das Programm läuft).
      if (Gb(E1, kAgrNumber) == 0 && !Has(E1, ru::kNoArticle) && (Has(E1, ru::kDefinite) || !IsMassNoun(E1)))
        article(e - 1, Has(E1, ru::kDefinite) || (Has(E1, ru::kAnimate) && LemmaIs(S, "знать"_w1251)) ||
                               AfterRelativePronoun(s)
                           ? ru::kDefinite
                           : ru::kIndefinite);
      return true;
    // rule 2 "[EV]<A>N[*,CJs]"
    case 303:
      if (!ObjectBeforePhrase(E1, RuWordAt(e))) return true;
      if (GbHas(S, kAgrFlags, kFlImperative) && !Has(E1, ru::kNoArticle)) {
        const bool fresh = Gb(E1, kAgrNumber) == 0 && (NamesNewThing(RuWordAt(s + 1)) || CreatesItsObject(S));
        article(s + 1, fresh ? ru::kIndefinite : ru::kDefinite);
        return true;
      }
      if (ObjectOfInfinitive(S, E1)) {
        const bool fresh = NamesNewThing(RuWordAt(s + 1)) || CreatesItsObject(S);
        article(s + 1, fresh ? ru::kIndefinite : ru::kDefinite);
        return true;
      }
      if (Gb(E1, kAgrNumber) == 0 && !Has(E1, ru::kNoArticle) && (Has(E, ru::kDefinite) || !IsMassNoun(E1)))
        article(s + 1, Has(E, ru::kDefinite) ? ru::kDefinite : ru::kIndefinite);
      return true;
    // rule 3 "R<V>O"
    case 319:
      if (Has(E, ru::kPossessive) && Has(E, sem::kFlagSmallD)) {
        E->agr[kAgrNumber] = S->agr[kAgrNumber];
        E->agr[kAgrPerson] = S->agr[kAgrPerson];
        E->agr[kAgrGender] = S->agr[kAgrGender];
        if (E->agr[kAgrGender] == 2) SetTranslation(E, "ihr");
      }
      return true;
    // rule 4 "V"
    case 330:
      if (Gb(S, kAgrAspect) != 0 && Gb(S, kAgrTense) == 1) {
        SetClass(S, 'E');
        in_word* subject = PronounBefore([this](int k) { return RuWordAt(k); }, s);
        if (in_word* y = RuInsert(e, 'Y', "haben")) {
          TakePersonNumber(y, subject != nullptr && Gb(subject, kAgrPerson) != 0 ? subject : S);
          m.resume = static_cast<short>(s + 1);
        }
      } else if (Gb(S, kAgrAspect) == 1 && Gb(S, kAgrTense) == 0 && Gb(S, kAgrPerson) != 0 &&
                 !GbHas(S, kAgrFlags, kFlImperative) && !PassiveOfThing(S, s, [this](int k) { return RuWordAt(k); })) {
        // The present of a perfective verb tells of what will be done: the
        // future with werden and the infinitive (Sie werden ... speichern).
        in_word* subject = PronounBefore([this](int k) { return RuWordAt(k); }, s);
        if (in_word* x = RuInsert(s, 'x', "werden")) {
          TakePersonNumber(x, subject != nullptr && Gb(subject, kAgrPerson) != 0 ? subject : S);
          SetGb(S, kAgrPerson, 0);
          SetGb(S, kAgrNumber, 0);
          m.resume = static_cast<short>(s + 1);
        }
      }
      return true;
    // rule 5 "З"
    case 331: {
      SetClass(S, 'E');
      S->agr[kAgrPassive] = 1;
      // The state a finished action left is said with sein (Die Datei ist
      // gelöscht); werden would make it a process still going on.
      const bool sein = S->agr[kAgrAspect] == 0 || S->agr[kAgrTense] != 0 || StateParticiple(S);
      // The verb goes before a negation and the adverbs (Der Server ist
      // nicht verfügbar, Er ist sehr groß).
      int at = s;
      for (const in_word* before = RuWordAt(at - 1);
           before != nullptr && (before->cls == 'D' || (before->cls == 'K' && LemmaIs(before, "не"_w1251)));
           before = RuWordAt(at - 1))
        --at;
      // An infinitive after будет, будут has its werden there already: it
      // stays the infinitive the future's passive makes its participle of
      // (Die Dateien werden beim Start gescannt), with no sein.
      if (in_word* future = RuWordAt(at - 1); future != nullptr && std::strchr("Xx", future->cls) != nullptr &&
                                              Gb(S, kAgrPerson) == 0 && Gb(S, kAgrTense) == 0) {
        char first[kTranBufSize];
        FirstTranslation(future, first);
        const auto n = static_cast<short>(strnlen(S->text, sizeof S->text));
        if (OneOfWords(first, kWerdenForms) && (isflex(S->text, n, "ться"_w1251) != 0 || isflex(S->text, n, "чься"_w1251) != 0)) {
          // Where the later pass can see the thing it is said of, it puts
          // the participle last; else the participle stays where it is.
          if (PassiveOfThing(S, at - 1, [this](int k) { return RuWordAt(k); })) {
            SetClass(S, 'V');
            S->agr[kAgrPassive] = 0;
          }
          SetClass(future, 'x');
          return true;
        }
      }
      if (in_word* x = RuInsert(at, sein ? 'X' : 'x', sein ? "sein" : "werden")) {
        if (S->agr[kAgrAspect] == 0) x->agr[kAgrTense] = S->agr[kAgrTense];
        x->agr[kAgrPerson] = S->agr[kAgrPerson];
        x->agr[kAgrNumber] = S->agr[kAgrNumber];
        // The participle now stands one further on; the scan goes on after it.
        m.resume = static_cast<short>(s + 1);
      }
      if (S->agr[kAgrAspect] != 0) S->agr[kAgrShort] = 1;
      return true;
    }
    // rule 6 "[*:;)J]<A>N"
    case 338:
      if (Gb(E, kAgrNumber) == 2 && (Gb(E, kAgrCase) & kCaseBitGenitive)) {
        E->agr[kAgrNumber] = 1;
        Clear(E, ru::kSingular);
        Clear(E, ru::kPlural);
        E->agr[kAgrCase] = 0;
      }
      return true;
    // rule 7 "[*;:PJC][AO]"
    case 339:
      if (Is(S, 'P') && Gb(S, kAgrAspect) != 0) return true;
      if (sentence_mark != 10 && (Has(E, ru::kDefinite) || Has(E, ru::kIndefinite))) {
        if (in_word* t = RuInsert(e, 'T', "")) {
          Take(t, E, ru::kDefinite);
          Take(t, E, ru::kIndefinite);
        }
      }
      return true;
    // rule 8 "[*:;)PJC]<A>N"
    case 340:
      if (Is(S, 'P') && Gb(S, kAgrAspect) != 0) return true;
      if (sentence_mark != 10 && !Has(E, ru::kNoArticle))
        article(s + 1, Has(E, ru::kIndefinite) ? ru::kIndefinite : ru::kDefinite);
      return true;
    // rule 9 "~[TOP]<A>N"
    case 342:
      if (Has(E, sem::kGeography)) article(s + 1, ru::kDefinite);
      return true;
    // rule 10 "`стоит`<TAO>N"
    case 350:
      if (Has(E, sem::kPlace)) SetTranMarker(S, 'p');
      return true;
    // rule 11 "R`выходить`"
    case 351:
      if (Has(S, ru::kAnimate)) SetTranMarker(S, kCyrA);
      return true;
    default:
      return false;
  }
}

bool CRuDeParser::AdjectiveBaseForms() {
  // The dictionary learnt some adjectives in the forms its texts declined
  // (neu;neue;neuen, unteren;untere): a declined form next to its base is
  // the base, so that the generator declines it once (einem neuen Gerät,
  // not neuenes).
  bool any = false;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls != 'A') continue;
    const char* list = TranslationOf(w);
    if (std::strchr(list, ';') == nullptr) continue;
    char out[kTranBufSize];
    std::size_t used = 0;
    bool changed = false;
    for (const char* v = list; *v != '\0';) {
      const char* stop = std::strchr(v, ';');
      const std::size_t n = stop != nullptr ? static_cast<std::size_t>(stop - v) : std::strlen(v);
      std::size_t keep = n;
      if (n > 4 && v[n - 2] == 'e' && std::strchr("nmrs", v[n - 1]) != nullptr) {
        // The same letters less the ending's consonant (neue) or the whole
        // ending (neu), standing whole in the list.
        for (const std::size_t cut : {n - 1, n - 2})
          for (const char* u = list; *u != '\0' && keep == n;) {
            const char* end = std::strchr(u, ';');
            const std::size_t m = end != nullptr ? static_cast<std::size_t>(end - u) : std::strlen(u);
            if (m == cut && std::strncmp(u, v, cut) == 0) keep = cut;
            if (end == nullptr) break;
            u = end + 1;
          }
      }
      if (keep != n) changed = true;
      if (used + keep + 2 >= kTranBufMax) break;
      if (used != 0) out[used++] = ';';
      std::memcpy(out + used, v, keep);
      used += keep;
      if (stop == nullptr) break;
      v = stop + 1;
    }
    out[used] = '\0';
    if (changed) {
      SetTranslation(w, out);
      // The mark goes where no other pass left one.
      if (w->feat == 0) {
        w->feat = kDeclinedBase;
        any = true;
      }
    }
  }
  return any;
}

void CRuDeParser::DeclinedChoiceToBase() {
  // The choice by context reads the dictionary's own text again, declined
  // form and all: its ending goes, the -e the generator drops stays.
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls != 'A' || w->feat != kDeclinedBase) continue;
    w->feat = 0;
    char t[kTranBufSize];
    strncpy0(t, TranslationOf(w), kTranBufMax);
    const std::size_t n = std::strlen(t);
    if (std::strchr(t, ';') != nullptr || n < 5 || t[n - 2] != 'e' || std::strchr("nmrs", t[n - 1]) == nullptr) continue;
    t[n - 1] = '\0';
    SetTranslation(w, t);
  }
}

void CRuDeParser::PresentAfterWenn() {
  // A perfective's future after если is the present in German: Если вы
  // удалите файл: Wenn Sie die Datei löschen, not löschen werden. The
  // werden the transfer put in goes, its person to the verb.
  RebuildSentence();
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    if ((cls_string[k] != 'C' && cls_string[k] != ';') || std::strcmp(TranslationOf(words[k]), "wenn") != 0) continue;
    int end = k + 1;
    while (end < word_count && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    in_word* will = words[end - 1];
    in_word* verb = words[end - 2];
    if (end - 2 <= k || will->cls != 'x' || will->text[0] != '\0' || verb->cls != 'V' || Gb(verb, kAgrPerson) != 0)
      continue;
    SetGb(verb, kAgrPerson, Gb(will, kAgrPerson));
    SetGb(verb, kAgrNumber, Gb(will, kAgrNumber));
    SetGb(verb, kAgrTense, 0);
    SetClass(will, zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::OwnOfTheSubject() {
  // свой is the possessive of its clause's subject, which German names:
  // Я открыл свой файл: Ich habe meine Datei geöffnet; Мы сохранили свои
  // файлы: Wir haben unsere Dateien gespeichert. A command speaks to the
  // user as Sie, whose possessive ваш is as well: Введите свой пароль,
  // Введите ваш пароль: Geben Sie Ihr Passwort ein. Its capital comes last
  // (FixEuphony): a capital opening a translation reads as a class letter.
  // свой of another subject keeps the lookup's word, so an ihr of свой is
  // always the polite one.
  RebuildSentence();
  for (int k = 1; k < word_count; ++k) {
    in_word* own = words[k];
    if (own->cls != 'A') continue;
    const char* german = LemmaIs(own, "ваш"_w1251) ? "ihr" : nullptr;
    if (german == nullptr && !LemmaIs(own, "свой"_w1251)) continue;
    for (int j = k - 1; j > 0 && german == nullptr && std::strchr(",;:", cls_string[j]) == nullptr; --j) {
      const in_word* w = words[j];
      const unsigned char person = Gb(w, kAgrPerson);
      const bool plural = Gb(w, kAgrNumber) == 1;
      if (w->cls == 'R' && person != 0) {
        if (person == 1) german = plural ? "unser" : "mein";
        if (person == 2 || (person == 3 && zq::fromru::IsPronounVy(w))) german = plural ? "ihr" : "dein";
        break;
      } else if (w->cls == 'V' && GbHas(w, kAgrFlags, kFlImperative)) {
        german = plural ? "ihr" : "dein";
        break;
      }
    }
    if (german == nullptr) continue;
    SetTranslation(own, german);
    // Nor does the genitive take its article before it (die Größe Ihrer
    // Datei).
    if (in_word* of = words[k - 1]; of->cls == 'P' && of->text[0] == '\0' && Gb(of, kAgrAspect) == 1)
      SetGb(of, kAgrAspect, 0);
  }
}

void CRuDeParser::AdverbFirst() {
  if (sentence_mark == '?') return;
  RebuildSentence();
  // An adverb that opens the statement keeps the first place, and the
  // verb follows it before its subject: Здесь вы можете ввести имя: Hier
  // können Sie den Namen eingeben.
  if (word_count > 4 && cls_string[1] == 'D' && TranslationOf(words[1])[0] != '\0' &&
      std::strcmp(TranslationOf(words[1]), "nicht") != 0 && cls_string[2] == 'R' &&
      Gb(words[2], kAgrPerson) != 0) {
    // Its negation stays after the subject: Jetzt arbeitet er nicht.
    const int at = cls_string[3] == 'K' && word_count > 5 ? 4 : 3;
    const in_word* v = words[at];
    if (((v->cls == 'V' && !GbHas(v, kAgrFlags, kFlImperative)) || std::strchr("XxUY", v->cls) != nullptr) &&
        Gb(v, kAgrPerson) != 0) {
      RuMove(2, at, 1);
      RebuildSentence();
    }
  }
  // So does one before a noun subject, which the article rows, made for a
  // noun that opens the sentence, left bare: Затем файл будет удалён: Dann
  // wird die Datei gelöscht.
  if (word_count > 4 && cls_string[1] == 'D' && TranslationOf(words[1])[0] != '\0' &&
      std::strcmp(TranslationOf(words[1]), "nicht") != 0 && cls_string[2] == 'N' && !Has(words[2], ru::kNoArticle) &&
      (Gb(words[2], kAgrCase) == 0 || GbHas(words[2], kAgrCase, kCaseBitNominative)) &&
      !Has(words[2], ru::kProperNoun)) {
    const in_word* v = words[3];
    if (((v->cls == 'V' && !GbHas(v, kAgrFlags, kFlImperative)) || std::strchr("XxUY", v->cls) != nullptr) &&
        Gb(v, kAgrPerson) != 0) {
      RuMove(2, 3, 1);
      RebuildSentence();
      if (in_word* t = RuInsert(3, 'T', "")) Set(t, ru::kDefinite);
      RebuildSentence();
    }
  }
}

void CRuDeParser::PhraseFirst() {
  if (sentence_mark == '?') return;
  RebuildSentence();
  if (word_count < 6 || cls_string[1] != 'P' || words[1]->text[0] == '\0') return;
  // The end of a noun phrase that starts at n: its article, adjectives and
  // noun; 0 for none.
  auto phrase = [this](int n) {
    while (n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr) ++n;
    return n < word_count && cls_string[n] == 'N' ? n + 1 : 0;
  };
  int s = phrase(2);
  if (s == 0) return;
  // The genitives of the phrase (Nach dem Ende der Installation).
  while (s + 1 < word_count && cls_string[s] == 'P' && words[s]->text[0] == '\0') {
    const int n = phrase(s + 1);
    if (n == 0) break;
    s = n;
  }
  auto finite = [this](int j) {
    const in_word* v = words[j];
    return ((v->cls == 'V' && !GbHas(v, kAgrFlags, kFlImperative)) || std::strchr("XxUY", v->cls) != nullptr) &&
           Gb(v, kAgrPerson) != 0;
  };
  if (cls_string[s] == 'R' && Gb(words[s], kAgrPerson) != 0) {
    // Its negation stays after the subject: Im Ordner gibt es sie nicht.
    const int at = s + 2 < word_count && cls_string[s + 1] == 'K' ? s + 2 : s + 1;
    if (at >= word_count || !finite(at)) return;
    RuMove(s, at, 1);
    RebuildSentence();
    return;
  }
  int n = s;
  while (n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr) ++n;
  if (n + 1 >= word_count || cls_string[n] != 'N' || !finite(n + 1)) return;
  const in_word* noun = words[n];
  if (Has(noun, ru::kProperNoun) || (Gb(noun, kAgrCase) != 0 && !GbHas(noun, kAgrCase, kCaseBitNominative))) return;
  const bool bare = n == s;
  RuMove(s, n + 1, 1);
  RebuildSentence();
  // The subject, which the article rows left bare after the phrase, takes
  // its article: Nach der Installation wird das Programm gestartet.
  if (bare && !Has(noun, ru::kNoArticle))
    if (in_word* t = RuInsert(s + 1, 'T', "")) Set(t, ru::kDefinite);
  RebuildSentence();
}

void CRuDeParser::VerbSecond() {
  // Russian puts its adverbs and negative pronouns before the verb (Я
  // ничего не вижу, Он никогда не работает); a German statement has its
  // finite verb second, right after the subject: Ich sehe nichts, Er
  // arbeitet nie.
  if (sentence_mark == '?') return;
  RebuildSentence();
  int k = 1;
  if (k < word_count && cls_string[k] == 'R' && Gb(words[k], kAgrPerson) != 0) {
    ++k;
  } else {
    while (k < word_count && std::strchr("TtAO", cls_string[k]) != nullptr) ++k;
    if (k >= word_count || cls_string[k] != 'N' || Gb(words[k], kAgrCase) > kCaseBitNominative) return;
    ++k;
  }
  const int after = k;
  // A negation of its own finds its place later (Der Server unterstützt
  // die Sperre nicht).
  auto between = [this](int n) {
    const in_word* w = words[n];
    return w->cls == 'D' || (w->cls == 'R' && Gb(w, kAgrPerson) == 0 && TranslationOf(w)[0] != '\0');
  };
  while (k < word_count && between(k)) ++k;
  if (k == after || k >= word_count) return;
  const in_word* v = words[k];
  const bool finite = (v->cls == 'V' && Gb(v, kAgrPerson) != 0 && !GbHas(v, kAgrFlags, kFlImperative)) ||
                      ((v->cls == 'X' || v->cls == 'x' || v->cls == 'U' || v->cls == 'Y') && Gb(v, kAgrPerson) != 0);
  if (!finite) return;
  RuMove(after, k, 1);
  RebuildSentence();
}

void CRuDeParser::ErrorOccurred() {
  // Произошла ошибка (при ...): German messages say Ein Fehler ist
  // aufgetreten, the thing that happened in front as the subject.
  RebuildSentence();
  if (word_count < 4) return;
  auto happened = [](const in_word* w) {
    return w->cls == 'V' && Gb(w, kAgrTense) == 1 &&
           (LemmaIs(w, "произойти"_w1251) || LemmaIs(w, "возникнуть"_w1251) || LemmaIs(w, "случиться"_w1251));
  };
  in_word* v = words[1];
  if (!happened(v)) {
    // A phrase of when in front keeps the first place, sein the second,
    // aufgetreten the last: При сохранении произошла ошибка: Beim
    // Speichern ist ein Fehler aufgetreten.
    if (cls_string[1] != 'P') return;
    int p = 2;
    while (p < word_count && std::strchr(kClauseEnds, cls_string[p]) == nullptr && !happened(words[p]) &&
           std::strchr("VXxUY", cls_string[p]) == nullptr)
      ++p;
    if (p >= word_count || !happened(words[p])) return;
    v = words[p];
    int n = p + 1;
    while (n < word_count && std::strchr("TtA", cls_string[n]) != nullptr) ++n;
    if (n >= word_count || cls_string[n] != 'N' || Gb(words[n], kAgrNumber) != 0 ||
        (n + 1 < word_count && std::strchr(kClauseEnds, cls_string[n + 1]) == nullptr))
      return;
    in_word* noun = words[n];
    bool article = false;
    for (int k = p + 1; k <= n; ++k) {
      SetGb(words[k], kAgrCase, 0);
      if (cls_string[k] == 'T' || cls_string[k] == 't') {
        article = true;
        SetTranslation(words[k], "");
        Clear(words[k], ru::kDefinite);
        Set(words[k], ru::kIndefinite);
      }
    }
    RuInsert(n + 1, 'D', "aufgetreten");
    if (!article)
      if (in_word* t = RuInsert(p + 1, 'T', "")) Set(t, ru::kIndefinite);
    v->prefix_tran[0] = '\0';
    SetClass(v, 'X');
    SetTranslation(v, "sein");
    SetGb(v, kAgrPerson, 3);
    SetGb(v, kAgrNumber, 0);
    SetGb(v, kAgrTense, 0);
    Set(noun, sem::kSubject);
    RebuildSentence();
    return;
  }
  int n = 2;
  while (n < word_count && std::strchr("TtA", cls_string[n]) != nullptr) ++n;
  if (n >= word_count || cls_string[n] != 'N') return;
  in_word* noun = words[n];
  // A name after the noun is its own (ein Fehler Farstream).
  while (n + 1 < word_count && (static_cast<unsigned char>(cls_string[n + 1]) == zq::cls::kUnknownCapital ||
                                static_cast<unsigned char>(cls_string[n + 1]) == zq::cls::kIdentifier))
    ++n;
  int end = n + 1;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
  // The subject: nominative, a new thing (ein Fehler).
  bool article = false;
  for (int k = 2; k <= n; ++k) {
    SetGb(words[k], kAgrCase, 0);
    if (cls_string[k] == 'T' || cls_string[k] == 't') {
      article = true;
      SetTranslation(words[k], "");
      Clear(words[k], ru::kDefinite);
      Set(words[k], Gb(noun, kAgrNumber) == 0 ? ru::kIndefinite : ru::kDefinite);
      if (Gb(noun, kAgrNumber) != 0) SetClass(words[k], zq::cls::kDeleted);
    }
  }
  if (!article && Gb(noun, kAgrNumber) == 0)
    if (in_word* t = RuInsert(2, 'T', "")) {
      Set(t, ru::kIndefinite);
      ++n;
      ++end;
    }
  v->prefix_tran[0] = '\0';
  SetClass(v, 'D');
  SetTranslation(v, "aufgetreten");
  RuMove(end, 1, 1);
  RebuildSentence();
  if (in_word* be = RuInsert(n, 'X', "sein")) {
    SetGb(be, kAgrPerson, 3);
    SetGb(be, kAgrNumber, Gb(noun, kAgrNumber) != 0 ? 1 : 0);
    SetGb(be, kAgrTense, 0);
  }
  RebuildSentence();
}

void CRuDeParser::PleaseWithoutComma() {
  // Пожалуйста, введите ...: German writes no comma after the bitte of a
  // request (Bitte geben Sie das Passwort ein).
  RebuildSentence();
  if (word_count < 4 || !LemmaIs(words[1], "пожалуйста"_w1251) || cls_string[2] != ',') return;
  SetClass(words[2], zq::cls::kDeleted);
  RebuildSentence();
}

void CRuDeParser::ThingCanBeDone() {
  // Файл нельзя открыть, Это действие можно отменить: the thing in front
  // is the subject of a modal passive (Die Datei kann nicht geöffnet
  // werden, Diese Aktion kann rückgängig gemacht werden).
  RebuildSentence();
  int n = 1;
  while (n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr) ++n;
  if (n + 2 >= word_count || cls_string[n] != 'N') return;
  in_word* noun = words[n];
  // Adverbs between the subject and the modal stay after it (Die Auswahl
  // kann auch ausgefüllt werden).
  int m = n + 1;
  while (m + 1 < word_count && cls_string[m] == 'D' && !LemmaIs(words[m], "нельзя"_w1251) &&
         !LemmaIs(words[m], "можно"_w1251) && !LemmaIs(words[m], "невозможно"_w1251))
    ++m;
  if (m + 1 >= word_count) return;
  in_word* modal = words[m];
  in_word* verb = words[m + 1];
  // Файл нужно сохранить: Die Datei muss gespeichert werden.
  const bool must = (modal->cls == 'A' && GbSet(modal, kAgrShort) &&
                     (LemmaIs(modal, "нужный"_w1251) || LemmaIs(modal, "необходимый"_w1251))) ||
                    (modal->cls == 'D' && (LemmaIs(modal, "надо"_w1251) || LemmaIs(modal, "нужно"_w1251)));
  if ((modal->cls != 'D' && !must) || verb->cls != 'V' || Gb(verb, kAgrPerson) != 0 ||
      GbHas(verb, kAgrFlags, kFlImperative))
    return;
  const bool cannot = LemmaIs(modal, "нельзя"_w1251) || LemmaIs(modal, "невозможно"_w1251);
  if (!cannot && !must && !LemmaIs(modal, "можно"_w1251)) return;
  if (Gb(noun, kAgrCase) != 0 && (Gb(noun, kAgrCase) & (kCaseBitAccusative | kCaseBitNominative)) == 0) return;
  char t[kTranBufSize];
  FirstTranslation(verb, t);
  if (std::strchr(t, ' ') != nullptr) return;
  for (int k = 1; k <= n; ++k) SetGb(words[k], kAgrCase, 0);
  SetClass(modal, 'U');
  SetTranslation(modal, must ? "müssen"_w1252 : "können"_w1252);
  SetGb(modal, kAgrShort, 0);
  SetGb(modal, kAgrTense, 0);
  SetGb(modal, kAgrPerson, 3);
  SetGb(modal, kAgrNumber, Gb(noun, kAgrNumber) == 1 ? 1 : 0);
  SetClass(verb, 'E');
  SetGb(verb, kAgrPassive, 1);
  int end = m + 2;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
  // [subject] kann [adverbs, the rest] nicht [participle] werden.
  in_word* be = RuInsert(end, 'V', "werden");
  if (be == nullptr) return;
  SetGb(be, kAgrPerson, 0);
  SetGb(be, kAgrNumber, 0);
  RebuildSentence();
  RuMove(end, m + 1, 1);
  RebuildSentence();
  if (m > n + 1) {
    RuMove(n + 1, m, 1);
    RebuildSentence();
  }
  if (cannot) {
    // The participle stands before werden now, one place in front of end.
    if (in_word* no = RuInsert(end - 1, 'K', "nicht")) SetGb(no, kAgrPerson, 0);
    RebuildSentence();
  }
}

void CRuDeParser::ButNot() {
  // ..., а не вниз: the negation alone contrasts (Spalten entlang
  // ausgeben, nicht nach unten); а opening a sentence says nothing German
  // needs (А теперь сохраните файл: Jetzt speichern Sie die Datei).
  RebuildSentence();
  bool removed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'C' || !LemmaIs(w, "а"_w1251)) continue;
    if ((cls_string[k + 1] == 'K' && LemmaIs(words[k + 1], "не"_w1251)) || k == 1) {
      SetClass(w, zq::cls::kDeleted);
      removed = true;
    }
  }
  if (removed) RebuildSentence();
}

void CRuDeParser::OneNegation() {
  // Russian says ничего не, никогда не; German says the negation once:
  // Nichts tun, Nie anzeigen, Niemand weiß das.
  RebuildSentence();
  bool removed = false;
  int from = 1;
  for (int k = 1; k <= word_count; ++k) {
    if (k < word_count && cls_string[k] != 0 && std::strchr(kClauseEnds, cls_string[k]) == nullptr) continue;
    bool negative = false;
    for (int j = from; j < k && !negative; ++j)
      for (const char* n : {"ничто"_w1251, "ничего"_w1251, "никто"_w1251, "никогда"_w1251, "нигде"_w1251,
                            "никуда"_w1251, "никакой"_w1251, "ниоткуда"_w1251})
        negative = negative || (words[j]->cls != 'K' && LemmaIs(words[j], n));
    for (int j = from; j < k && negative; ++j)
      if (words[j]->cls == 'K' && LemmaIs(words[j], "не"_w1251)) {
        SetClass(words[j], zq::cls::kDeleted);
        removed = true;
      }
    from = k + 1;
  }
  if (removed) RebuildSentence();
}

void CRuDeParser::YesNoQuestion() {
  // A question of a verb and ли: German asks by the verb first, with no
  // word for ли (Работает ли программа?: Funktioniert das Programm?).
  RebuildSentence();
  // должен is asked so as well (Должен ли файл существовать?: Muss die
  // Datei existieren?).
  const bool finite = (cls_string[1] == 'V' && Gb(words[1], kAgrPerson) != 0) || cls_string[1] == 'U';
  if (sentence_mark != '?' || word_count < 5 || !finite || cls_string[2] != 'C' || !LemmaIs(words[2], "ли"_w1251))
    return;
  SetClass(words[2], zq::cls::kDeleted);
  RebuildSentence();
}

void CRuDeParser::FixedPhrases() {
  // Russian phrases whose words say nothing German word by word (ещё раз:
  // noch einmal, not noch Mal; кроме того: außerdem, not außer dem Togo).
  static constexpr struct {
    const char* words[3];
    const char* german;
  } kPhrases[] = {
      {{"ещё"_w1251, "раз"_w1251, nullptr}, "noch einmal"},
      {{"еще"_w1251, "раз"_w1251, nullptr}, "noch einmal"},
      {{"хотя"_w1251, "бы"_w1251, nullptr}, "mindestens"},
      {{"кроме"_w1251, "того"_w1251, nullptr}, "außerdem"_w1252},
      {{"тем"_w1251, "не"_w1251, "менее"_w1251}, "trotzdem"},
      {{"как"_w1251, "можно"_w1251, "скорее"_w1251}, "so schnell wie möglich"_w1252},
      // The mouse button a click is made with (Щёлкните правой кнопкой мыши
      // по значку: Klicken Sie mit der rechten Maustaste auf das Symbol).
      {{"правой"_w1251, "кнопкой"_w1251, "мыши"_w1251}, "mit der rechten maustaste"},
      {{"левой"_w1251, "кнопкой"_w1251, "мыши"_w1251}, "mit der linken maustaste"},
      {{"средней"_w1251, "кнопкой"_w1251, "мыши"_w1251}, "mit der mittleren maustaste"},
      {{"правой"_w1251, "кнопкой"_w1251, nullptr}, "mit der rechten maustaste"},
      {{"левой"_w1251, "кнопкой"_w1251, nullptr}, "mit der linken maustaste"},
      // With no noun of their own, этого and этом being the pronoun:
      // Для этого нужно ...: Dafür muss man ...; При этом файл удалён:
      // Dabei wird die Datei gelöscht.
      {{"для"_w1251, "этого"_w1251, nullptr}, "dafür"_w1252},
      {{"при"_w1251, "этом"_w1251, nullptr}, "dabei"},
      // A way from one side to the other: von links nach rechts.
      {{"слева"_w1251, "направо"_w1251, nullptr}, "von links nach rechts"},
      {{"справа"_w1251, "налево"_w1251, nullptr}, "von rechts nach links"},
      {{"сверху"_w1251, "вниз"_w1251, nullptr}, "von oben nach unten"},
      {{"снизу"_w1251, "вверх"_w1251, nullptr}, "von unten nach oben"},
  };
  RebuildSentence();
  // так как and потому что open a clause of a reason, whose verb goes
  // last: da, weil (..., так как он повреждён: ..., da sie beschädigt ist).
  static constexpr struct {
    const char* words[2];
    const char* german;
  } kConjunctions[] = {
      {{"так"_w1251, "как"_w1251}, "da"},
      {{"потому"_w1251, "что"_w1251}, "weil"},
  };
  bool joined = false;
  for (int k = 1; k + 1 < word_count; ++k)
    for (const auto& c : kConjunctions)
      if (SourceTextIs(words[k], c.words[0]) && SourceTextIs(words[k + 1], c.words[1]) &&
          (k == 1 || cls_string[k - 1] == ',')) {
        SetClass(words[k], 'C');
        SetTranslation(words[k], c.german);
        SetClass(words[k + 1], zq::cls::kDeleted);
        joined = true;
      }
  if (joined) RebuildSentence();
  bool removed = false, opening = false;
  // The article places the analysis put before nouns have no source text:
  // those inside the phrase, or just before it, go with it.
  const auto articlePlace = [this](int k) {
    return k < word_count && (cls_string[k] == 'T' || cls_string[k] == 't') && words[k]->text[0] == '\0';
  };
  for (int k = 1; k < word_count; ++k) {
    // Most words open no phrase: their first letter settles it without a
    // comparison of whole words against every phrase.
    const unsigned char first = toruansilower(static_cast<unsigned char>(words[k]->text[0]));
    for (const auto& p : kPhrases) {
      if (toruansilower(static_cast<unsigned char>(p.words[0][0])) != first) continue;
      int end = k, n = 0;
      for (; n < 3 && p.words[n] != nullptr; ++n, ++end) {
        while (n > 0 && articlePlace(end)) ++end;
        if (end >= word_count || !SourceTextIs(words[end], p.words[n])) break;
      }
      if (n < 3 && p.words[n] != nullptr) continue;
      // A determiner of the noun after it is no phrase's (для этого файла).
      if (words[end - 1]->cls == 'A') continue;
      // A noun right after it, which the analysis took with the pronoun,
      // is a known thing: Dabei wird die Datei gelöscht.
      if (end < word_count && cls_string[end] == 'N' && !Has(words[end], ru::kNoArticle) &&
          !isruansiupper(static_cast<unsigned char>(words[end]->text[0])) && words[k + 1]->cls == 'M')
        if (in_word* t = RuInsert(end, 'T', "")) {
          Set(t, ru::kDefinite);
          RebuildSentence();
        }
      SetClass(words[k], 'D');
      SetTranslation(words[k], p.german);
      for (int j = k + 1; j < end; ++j) SetClass(words[j], zq::cls::kDeleted);
      // Opening the sentence it is its first part, which the verb follows
      // with no comma (Außerdem ist die Datei gelöscht).
      // A way (von links nach rechts) is no such part: a comma after it
      // parts it from the next.
      const bool way = std::strncmp(p.german, "von ", 4) == 0;
      opening = opening || (!way && (k == 1 || (k == 2 && articlePlace(1))));
      if (opening && !way && end < word_count && std::strcmp(words[end]->text, ",") == 0) SetClass(words[end], zq::cls::kDeleted);
      // An article place in front is the phrase's own, unless a noun
      // follows it with none of its own (Тем не менее программа ...).
      if (articlePlace(k - 1) && end < word_count && cls_string[end] == 'N') {
        RuMove(end, k - 1, 1);
        RebuildSentence();
        removed = true;
        break;
      }
      if (articlePlace(k - 1)) SetClass(words[k - 1], zq::cls::kDeleted);
      removed = true;
      k = end - 1;
      break;
    }
  }
  if (!removed) return;
  RebuildSentence();
  if (!opening) return;
  // The verb comes second, before the subject.
  int phrase = 1;
  while (phrase < word_count && cls_string[phrase] != 'D') ++phrase;
  int n = phrase + 1;
  while (n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr) ++n;
  if (n + 1 >= word_count || (cls_string[n] != 'N' && cls_string[n] != 'R')) return;
  const in_word* v = words[n + 1];
  if (std::strchr("VXxUY", v->cls) == nullptr || Gb(v, kAgrPerson) == 0 || GbHas(v, kAgrFlags, kFlImperative)) return;
  RuMove(phrase + 1, n + 1, 1);
  RebuildSentence();
}

short CRuDeParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  // влиять на: beeinflussen takes what it acts on as its object, with no
  // preposition (Das beeinflusst die Leistung, not auf die Leistung).
  RebuildSentence();
  for (int k = 1; k + 2 < word_count; ++k) {
    if (words[k]->cls != 'V' || !(LemmaIs(words[k], "влиять"_w1251) || LemmaIs(words[k], "повлиять"_w1251)) ||
        words[k + 1]->cls != 'P' || !LemmaIs(words[k + 1], "на"_w1251))
      continue;
    SetClass(words[k + 1], zq::cls::kDeleted);
    for (int n = k + 2; n < word_count && std::strchr("TtAON", cls_string[n]) != nullptr; ++n) {
      SetGb(words[n], kAgrCase, kCaseBitAccusative);
      if (cls_string[n] == 'N') break;
    }
  }
  RebuildSentence();
  ErrorOfAnAction();
  SureOfIt();
  HaveNone();
  OneNegation();
  MustNot();
  NoLonger();
  ThingCanBeDone();
  ButNot();
  FixedPhrases();
  PleaseWithoutComma();
  ErrorOccurred();
  // находиться and являться are sein in a statement (Die Datei ist im
  // Ordner): the copula's forms, not a weak verb's (seiten).
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    char first[kTranBufSize];
    FirstTranslation(w, first);
    if (w->cls == 'V' && Gb(w, kAgrPerson) != 0 && std::strcmp(first, "sein") == 0) {
      SetClass(w, 'X');
      SetTranslation(w, "sein");
    }
  }
  WorthAndStanding();
  OneCanDo();
  // Файл был сохранён: Die Datei wurde gespeichert. The participle read as
  // an adjective (gespeicherte) loses its ending and is not declined.
  bool passive = false;
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    in_word* p = PastPassiveParticiple(w);
    if (p == nullptr) continue;
    SetClass(w, 'x');
    SetTranslation(w, "werden");
    if (p->cls == 'A') {
      char form[kTranBufSize];
      strncpy0(form, TranslationOf(p), kTranBufMax);
      const std::size_t n = std::strlen(form);
      if (n > 1 && form[n - 1] == 'e') form[n - 1] = '\0';
      SetClass(p, 'E');
      SetTranslation(p, form);
    }
    passive = true;
  }
  if (passive) RebuildSentence();
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<zq::rude::kPostTran1Rows>();
  const bool grouped = RuPhraseThenWordTables(
      zq::rude::kPostTran1Rows, kIndex1, zq::rude::kPostTran2Rows,
      [this](int table, const RuleRow& row, RuleMatch& m) { return RuDePostCase(table, row, m); });
  CouldNotBeDone();
  YesNoQuestion();
  UnitSymbols();
  ToAfterGoverningWord();
  ClickOnScreenThings();
  AllBeforePluralNouns();
  NoArticleBeforeNames();
  PersonOfMust();
  CopulaOfItsSubject();
  FutureOfBeing();
  ZuInfinitive();
  SplitSeparableCommands();
  NegatedCommand();
  ReflexivePassive();
  {
    // A participle the dictionary holds as a short adjective (указан:
    // angegeben) opens a message as one does when a noun follows it: Не
    // указан путь: Es wurde kein Pfad angegeben. It keeps its German form.
    RebuildSentence();
    in_word* held = nullptr;
    if (word_count > 4 && words[1]->cls == 'K' && LemmaIs(words[1], "не"_w1251) && words[2]->cls == 'A' &&
        GbSet(words[2], kAgrShort) && words[3]->cls == 'N') {
      char first[kTranBufSize];
      FirstTranslation(words[2], first);
      const std::size_t m = std::strlen(first);
      if (m > 4 && std::strstr(first, "ge") != nullptr && (first[m - 1] == 't' || EndsWithText(first, "en"))) {
        held = words[2];
        SetClass(held, 'E');
        SetGb(held, kAgrPassive, 1);
        RebuildSentence();
      }
    }
    ParticipleOpensMessage();
    if (held != nullptr && held->cls == 'E') SetClass(held, kShortClass);
  }
  VerbSecond();
  VerbBracket();
  SecondInfinitiveLast();
  NotAThing();
  NoneAsObject();
  ManAfterModal();
  SubordinateVerbLast();
  WhetherToBeDone();
  ArticleAfterConjunction();
  PresentAfterWenn();
  OwnOfTheSubject();
  AdverbFirst();
  PhraseFirst();
  PassiveAfterModal();
  NoneOf();
  ThereIsNone();
  InfinitiveLabel();
  NoArticleOnHeading();
  RoleAfterAls();
  // Будет создан файл: a statement that opens with the werden of its
  // passive has es in front (Es wird eine Datei erstellt), its subject
  // after the verb.
  if (sentence_mark != '?' && word_count > 4 && (cls_string[1] == 'X' || cls_string[1] == 'x')) {
    static constexpr const char* kPassiveForms[] = {"wird", "werden", "wurde", "wurden", nullptr};
    int end = 2;
    while (end < word_count && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    // Был создан файл: the participle the past left in front goes last.
    if (cls_string[2] == 'E' && end > 4 && OneOfWords(TranslationOf(words[1]), kPassiveForms)) {
      RuMove(end, 2, 1);
      RebuildSentence();
    }
    bool noun = false;
    for (int j = 2; j + 1 < end; ++j) noun = noun || cls_string[j] == 'N';
    if (noun && cls_string[end - 1] == 'E' && OneOfWords(TranslationOf(words[1]), kPassiveForms))
      RuSetPreText(words[1], "Es ");
  }
  QuestionOrder();
  // A measure says its unit with no article: in Pixeln, in Sekunden (в
  // пикселах, в секундах), not in den Pixeln.
  {
    static constexpr const char* kUnits[] = {"pixel", "sekunde", "millisekunde", "minute", "stunde", "byte",
                                             "kilobyte", "megabyte", "zeichen", "punkt", nullptr};
    bool dropped = false;
    for (int k = 1; k + 2 < word_count; ++k) {
      if (cls_string[k] != 'P' || !LemmaIs(words[k], "в"_w1251) || (cls_string[k + 1] != 'T' && cls_string[k + 1] != 't') ||
          cls_string[k + 2] != 'N' || Gb(words[k + 2], kAgrNumber) != 1)
        continue;
      char unit[kTranBufSize];
      FirstTranslation(words[k + 2], unit);
      if (!OneOfWords(unit, kUnits)) continue;
      SetClass(words[k + 1], zq::cls::kDeleted);
      dropped = true;
    }
    if (dropped) RebuildSentence();
  }
  // A whether clause alone describes a setting (Показывать ли скрытые
  // файлы): German says what the setting does, Legt fest, ob verborgene
  // Dateien angezeigt werden.
  if (sentence_mark != '?' && word_count > 3 && cls_string[1] == 'C' && LemmaIs(words[1], "ли"_w1251))
    RuSetPreText(words[1], "Legt fest, ");
  if (!grouped) return rebuild;
  LowerDisplacedFirst();
  return rebuild;
}

void CRuDeParser::SureOfIt() {
  // уверен, уверены said of a person is sure of a thing: Вы уверены?: Sind
  // Sie sicher?, not the participle of уверить (gesichert).
  for (int k = 2; k < word_count; ++k) {
    in_word* w = words[k];
    if ((w->cls != 'E' && static_cast<unsigned char>(w->cls) != kShortClass) || !GbSet(w, kAgrShort) ||
        !(LemmaIs(w, "уверить"_w1251) || LemmaIs(w, "уверять"_w1251)))
      continue;
    bool person = false;
    for (int j = k - 1; j > 0 && !person && std::strchr(kClauseEnds, cls_string[j]) == nullptr; --j)
      person = cls_string[j] == 'R' && Gb(words[j], kAgrPerson) != 0 && !LemmaIs(words[j], "это"_w1251);
    if (!person) continue;
    SetClass(w, kShortClass);
    SetTranslation(w, "sicher");
  }
}

namespace {

// The verb whose doing a German action noun names, in place: an
// infinitive stays, -ung goes back to its verb (Einstellung: einstellen,
// Änderung: ändern), -ation and -ition to their verb in -ieren
// (Installation: installieren, Definition: definieren). False for a noun
// of another kind (Empfang), which is left as it was.
bool ActionNounToInfinitive(char* noun) {
  if (EndsWithText(noun, "en") || EndsWithText(noun, "ern") || EndsWithText(noun, "eln")) return true;
  const std::size_t n = std::strlen(noun);
  if (n > 6 && EndsWithText(noun, "ung")) {
    noun[n - 3] = '\0';
    std::strcat(noun, EndsWithText(noun, "er") || EndsWithText(noun, "el") ? "n" : "en");
    return true;
  }
  if (n > 7 && (EndsWithText(noun, "ation") || EndsWithText(noun, "ition"))) {
    std::strcpy(noun + n - 5, "ieren");
    return true;
  }
  return false;
}

}  // namespace

void CRuDeParser::ErrorOfAnAction() {
  // ошибка with the genitive of an action German names by its infinitive
  // is a fault in doing it: Ошибка чтения файла: Fehler beim Lesen der
  // Datei, not des Lesens.
  RebuildSentence();
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* of = words[k + 1];
    in_word* action = words[k + 2];
    if (cls_string[k] != 'N' || !LemmaIs(words[k], "ошибка"_w1251) || of->cls != 'P' || of->text[0] != '\0' ||
        Gb(of, kAgrAspect) != 1 || action->cls != 'N' || action->lemma == nullptr || action->mark != 0)
      continue;
    // The nouns of an action: in -ние, -тие, and those in -ка of a verb
    // (загрузка, установка, вставка).
    // A noun the dictionary holds under its verb (блокирования: блокировать)
    // is one too.
    bool named = EndsWithText(action->lemma, "ние"_w1251) || EndsWithText(action->lemma, "тие"_w1251) ||
                 EndsWithText(action->lemma, "ть"_w1251);
    for (const char* ka : {"вка"_w1251, "зка"_w1251, "тка"_w1251, "рка"_w1251, "ска"_w1251})
      named = named || EndsWithText(action->lemma, ka);
    if (!named) continue;
    char first[kTranBufSize];
    FirstTranslation(action, first);
    if (!IsGermanWord(first) || !ActionNounToInfinitive(first)) continue;
    SetTranslation(action, first);
    // The infinitive said as a noun is neuter (beim Einstellen), whatever
    // the noun in -ung was.
    SetGb(action, kAgrGender, 0);
    if (action_infinitive_count_ < kMaxActionInfinitives) action_infinitives_[action_infinitive_count_++] = action;
    SetTranslation(of, "bei");
    SetGb(of, kAgrAspect, 0);
    SetGb(of, kAgrCase, kCaseBitDative);
    SetGb(action, kAgrCase, kCaseBitDative);
    if (in_word* t = RuInsert(k + 2, 'T', "")) Set(t, ru::kDefinite);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::CouldNotBeDone() {
  RebuildSentence();
  // Only a sentence that opens with it, or the message after a label and
  // its colon (Fehler: Die Datei konnte nicht geöffnet werden): Мне не
  // удалось открыть файл has a person who failed (Ich konnte die Datei
  // nicht öffnen).
  int start = 1;
  if (word_count > 4 && (cls_string[1] == 'T' || cls_string[1] == 't') && cls_string[2] == 'N' && cls_string[3] == ':')
    start = 4;
  else if (word_count > 3 && cls_string[1] == 'N' && cls_string[2] == ':')
    start = 3;
  int k = start;
  bool past = false;
  in_word* firstAdverb = nullptr;
  auto succeed = [](const in_word* w) {
    return w->cls == 'V' && (LemmaIs(w, "удаться"_w1251) || LemmaIs(w, "удаваться"_w1251)) && Gb(w, kAgrTense) != 2;
  };
  auto impossible = [](const in_word* w) {
    return (w->cls == 'D' || w->cls == 'A') &&
           (LemmaIs(w, "нельзя"_w1251) || LemmaIs(w, "невозможно"_w1251) || LemmaIs(w, "невозможный"_w1251));
  };
  if (k + 2 < word_count && words[k]->cls == 'K' && succeed(words[k + 1])) {
    past = Gb(words[k + 1], kAgrTense) == 1;
    k += 2;
  } else if (k + 1 < word_count && impossible(words[k])) {
    k += 1;
    // Невозможно полностью удалить файл: the adverb of the verb goes after
    // what the verb takes, before its participle (Die Datei kann nicht
    // vollständig gelöscht werden).
    // The lookup may read such an adverb as an adjective (полностью,
    // быстро): between невозможно and its infinitive nothing else stands.
    int verb = k;
    while (verb < word_count && (cls_string[verb] == 'D' || cls_string[verb] == 'A')) ++verb;
    if (verb > k && verb < word_count && words[verb]->cls == 'V' && Gb(words[verb], kAgrPerson) == 0) {
      int end = verb + 1;
      while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
      for (int n = k; n < verb; ++n) SetClass(words[n], 'D');
      firstAdverb = words[k];
      RuMove(end, k, verb - k);
      RebuildSentence();
    }
  } else {
    return;
  }
  in_word* verb = words[k];
  if (verb == nullptr || verb->cls != 'V' || Gb(verb, kAgrPerson) != 0) return;
  in_word* manner = firstAdverb;
  // Не удалось импортировать, with nothing after: Importieren
  // fehlgeschlagen, as German messages name the failed action.
  // With no object, only a phrase after the verb, the action and its
  // phrase are named the same way: Не удалось подключиться к серверу:
  // Verbinden zum Server fehlgeschlagen; Невозможно вставить в группу:
  // Einfügen in die Gruppe nicht möglich.
  if (k + 1 < word_count && cls_string[k + 1] == 'P') {
    char infinitive[kTranBufSize];
    FirstTranslation(verb, infinitive);
    if (std::strchr(infinitive, ' ') != nullptr || !IsGermanWord(infinitive)) return;
    int end = k + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    const bool failed = cls_string[k - 1] != 'D' && cls_string[k - 1] != 'A';
    RuInsert(end, 'D', failed ? "fehlgeschlagen" : "nicht möglich"_w1252);
    // The infinitive is a noun here, written as it stands: no pass moves
    // or conjugates it; it takes its capital at the end (FixEuphony).
    SetClass(verb, 'D');
    SetTranslation(verb, infinitive);
    for (int n = start; n < k; ++n) SetClass(words[n], zq::cls::kDeleted);
    RebuildSentence();
    return;
  }
  // Невозможно подключиться: Verbinden nicht möglich.
  const bool failed = k >= 3 && cls_string[k - 2] == 'K';
  if (k + 1 < word_count && cls_string[k + 1] == '*' && (failed || start == k - 1)) {
    char infinitive[kTranBufSize];
    FirstTranslation(verb, infinitive);
    if (std::strchr(infinitive, ' ') == nullptr && std::strlen(infinitive) + 16 < static_cast<std::size_t>(kTranBufMax)) {
      // The infinitive is a noun here and takes its capital at the end
      // (FixEuphony).
      std::string said = infinitive;
      said += failed ? " fehlgeschlagen" : " nicht möglich"_w1252;
      SetTranslation(verb, said.c_str());
      SetClass(words[k - 1], zq::cls::kDeleted);
      if (failed) SetClass(words[k - 2], zq::cls::kDeleted);
      RebuildSentence();
    }
    return;
  }
  // A name and its hyphen in front are the first part of the noun
  // (HTTP-Anfrage).
  auto determiner = [this](int n) {
    const auto c = static_cast<unsigned char>(cls_string[n]);
    return c == 'T' || c == 't' || c == 'A' || c == 'O' || c == '^' || c == zq::cls::kUnknownCapital ||
           c == zq::cls::kIdentifier || c == '#' || (c == '-' && GluedHyphen(words[n]));
  };
  // The object: its article, adjectives and noun, and the genitives after
  // it (Die Datei der Konfiguration).
  int j = k + 1;
  while (j < word_count && determiner(j)) ++j;
  // A name or a placeholder alone is the object as well, with no article:
  // Не удалось создать ActionGroup: ActionGroup konnte nicht erstellt
  // werden; Не удалось загрузить %s: %s konnte nicht geladen werden.
  auto name = [this](int n) {
    const auto c = static_cast<unsigned char>(cls_string[n]);
    return c == zq::cls::kUnknownCapital || c == zq::cls::kIdentifier || c == '%' || c == '#';
  };
  int after = k + 1;
  while (after < word_count && after < k + 3 && name(after)) ++after;
  const bool named = after > k + 1 && after < word_count && std::strchr(kClauseEnds, cls_string[after]) != nullptr;
  if (named) j = after - 1;
  if (j >= word_count || (cls_string[j] != 'N' && !named)) return;
  in_word* noun = words[j];
  if (!named && Gb(noun, kAgrCase) != 0 && (Gb(noun, kAgrCase) & kCaseBitAccusative) == 0) return;
  // A reflexive object (остановить самого себя) makes no subject.
  if (LemmaIs(noun, "себя"_w1251)) return;
  int to = j + 1;
  while (to + 1 < word_count && cls_string[to] == 'P' && words[to]->text[0] == '\0' &&
         (Gb(words[to], kAgrCase) & kCaseBitGenitive) != 0) {
    int n = to + 1;
    while (n < word_count && determiner(n)) ++n;
    if (n >= word_count || cls_string[n] != 'N') break;
    to = n + 1;
  }
  // A name after the noun is the noun's (die Bibliothek libburn, das
  // Profil ICC) and goes with it.
  // So is a placeholder (die Datei %s) or a name in quotation marks (die
  // Datei «%s»).
  while (to < word_count) {
    const auto c = static_cast<unsigned char>(cls_string[to]);
    if (c == zq::cls::kUnknownCapital || c == zq::cls::kIdentifier || c == '%') {
      ++to;
      continue;
    }
    if (c != zq::kClsOpenQuote) break;
    int close = to + 1;
    while (close < word_count && close < to + 6 && static_cast<unsigned char>(cls_string[close]) != zq::kClsCloseQuote)
      ++close;
    if (close >= word_count || close >= to + 6) break;
    to = close + 1;
  }
  in_word* last = words[to - 1];
  int end = to;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
  for (int n = k + 1; n <= j; ++n) words[n]->agr[kAgrCase] = 0;
  const bool article = cls_string[k + 1] == 'T' || cls_string[k + 1] == 't';
  if (article) {
    SetTranslation(words[k + 1], "");
    Clear(words[k + 1], ru::kIndefinite);
    Set(words[k + 1], ru::kDefinite);
  }

  // [subject] modal nicht [the rest] participle werden, the modal in the
  // tense of удалось and the number of its new subject.
  in_word* be = RuInsert(end, 'V', "werden");
  if (be == nullptr) return;
  SetGb(be, kAgrPerson, 0);
  SetGb(be, kAgrNumber, 0);
  if (!article && !named)
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, ru::kDefinite);
  in_word* modal = words[start];
  in_word* no = modal;
  if (modal->cls == 'K') {
    modal = words[start + 1];
  } else {
    // нельзя is no verb: it becomes the negation, before it the modal.
    SetClass(no, 'K');
    SetTranslation(no, "nicht");
    SetGb(no, kAgrShort, 0);
    modal = RuInsert(start, 'U', "");
    if (modal == nullptr) return;
  }
  SetClass(modal, 'U');
  SetTranslation(modal, "können"_w1252);
  SetGb(modal, kAgrTense, past ? 1 : 0);
  SetGb(modal, kAgrPerson, 3);
  SetGb(modal, kAgrNumber, Gb(noun, kAgrNumber) != 0 ? 1 : 0);
  SetClass(verb, 'E');
  RebuildSentence();
  auto at = [this](const in_word* w) {
    for (int n = 1; n < word_count; ++n)
      if (words[n] == w) return n;
    return 0;
  };
  const int v = at(verb);
  RuMove(start, v + 1, at(last) - v);
  RebuildSentence();
  // What else the clause says stands before the negation: Die Datei
  // konnte im Ordner nicht geöffnet werden.
  RuMove(at(be), at(no), 1);
  RebuildSentence();
  RuMove(at(be), at(verb), 1);
  RebuildSentence();
  // The adverb of the verb follows the negation (Die Datei kann nicht
  // vollständig gelöscht werden).
  if (manner != nullptr && at(manner) != 0 && at(manner) < at(no)) {
    RuMove(at(manner), at(no), 1);
    RebuildSentence();
  }
}

void CRuDeParser::QuestionOrder() {
  if (sentence_mark != '?') return;
  RebuildSentence();
  if (word_count < 4) return;
  auto definite = [this](int from) {
    for (int n = from; n < word_count && std::strchr("*P,;:CJ", cls_string[n]) == nullptr; ++n) {
      if (cls_string[n] != 'T' && cls_string[n] != 't') continue;
      SetTranslation(words[n], "");
      Clear(words[n], ru::kIndefinite);
      Set(words[n], ru::kDefinite);
    }
  };
  int k = 1;
  in_word* first = words[1];
  static constexpr const char* kAsking[] = {"где"_w1251,   "когда"_w1251, "куда"_w1251, "откуда"_w1251, "почему"_w1251,
                                            "зачем"_w1251, "что"_w1251,   "кто"_w1251,  "как"_w1251};
  bool asks = false;
  for (const char* q : kAsking)
    if (std::strchr("DRC;", first->cls) != nullptr && LemmaIs(first, q)) asks = true;
  if (asks) {
    // что before a subject and its verb asks for the object, no "dass".
    if (first->cls != 'R' && LemmaIs(first, "что"_w1251)) SetTranslation(first, "was");
    k = 2;
    // Как открыть файл?: Wie öffnet man die Datei?, about the thing in
    // front of the reader.
    in_word* v = words[2];
    if (v->cls == 'V' && Gb(v, kAgrPerson) == 0 && !GbHas(v, kAgrFlags, kFlImperative)) {
      SetGb(v, kAgrPerson, 3);
      SetGb(v, kAgrNumber, 0);
      SetGb(v, kAgrTense, 0);
      if (in_word* one = RuInsert(3, 'R', "man")) {
        SetGb(one, kAgrPerson, 3);
        SetGb(one, kAgrNumber, 0);
      }
      RebuildSentence();
      definite(4);
      return;
    }
  }
  int verb = 0;
  // Где находится файл?: the verb is in place; the question is about the
  // thing in front of the reader (Wo ist die Datei?).
  if (asks && (words[k]->cls == 'X' || (words[k]->cls == 'V' && Gb(words[k], kAgrPerson) != 0))) {
    definite(k + 1);
    return;
  }
  if (words[k]->cls == 'R') {
    verb = k + 1;
  } else {
    int n = k;
    while (n < word_count && (cls_string[n] == 'T' || cls_string[n] == 't' || cls_string[n] == 'A' || cls_string[n] == 'O'))
      ++n;
    if (n >= word_count || cls_string[n] != 'N') return;
    verb = n + 1;
  }
  if (verb >= word_count) return;
  in_word* v = words[verb];
  const bool finite = (v->cls == 'V' && Gb(v, kAgrPerson) != 0 && !GbHas(v, kAgrFlags, kFlImperative)) ||
                      v->cls == 'X' || v->cls == 'x' || v->cls == 'U' || v->cls == 'Y';
  if (!finite) return;
  RuMove(k, verb, 1);
  RebuildSentence();
}

void CRuDeParser::OneCanDo() {
  // Можно открыть файл: Man kann die Datei öffnen; a clause that можно
  // does not open has the modal second (Auch kann man ...).
  // Нужно, необходимо, надо перезапустить программу: Man muss das
  // Programm neu starten.
  auto must = [](const in_word* w) {
    return (w->cls == 'A' && GbSet(w, kAgrShort) && (LemmaIs(w, "нужный"_w1251) || LemmaIs(w, "необходимый"_w1251))) ||
           (w->cls == 'D' && (LemmaIs(w, "надо"_w1251) || LemmaIs(w, "нужно"_w1251) || LemmaIs(w, "необходимо"_w1251)));
  };
  RebuildSentence();
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    const bool necessary = must(w);
    if (!necessary && (w->cls != 'D' || !LemmaIs(w, "можно"_w1251))) continue;
    int v = k + 1;
    while (v < word_count && cls_string[v] == 'D') ++v;
    if (v >= word_count || words[v]->cls != 'V' || Gb(words[v], kAgrPerson) != 0 ||
        GbHas(words[v], kAgrFlags, kFlImperative))
      continue;
    // The one who must, in the dative, is the subject: Вам нужно
    // перезапустить программу: Sie müssen das Programm neu starten.
    in_word* who = k > 1 ? words[k - 1] : nullptr;
    if (necessary && who != nullptr && (who->cls == 'R' || who->cls == 'M') && Gb(who, kAgrPerson) != 0 &&
        GbHas(who, kAgrCase, kCaseBitDative) && (k == 2 || std::strchr(kClauseEnds, cls_string[k - 2]) != nullptr)) {
      const unsigned char person = Gb(who, kAgrPerson);
      const bool plural = Gb(who, kAgrNumber) == 1;
      const char* subject = person == 1 ? (plural ? "wir" : "ich") : person == 2 ? (plural ? "sie" : "du") : nullptr;
      if (subject == nullptr) continue;
      SetClass(who, 'R');
      SetTranslation(who, subject);
      SetGb(who, kAgrCase, kCaseBitNominative);
      // вам is вы now, the polite Sie, which takes its capital at the end.
      if (person == 2 && plural) {
        const bool capital = isruansiupper(static_cast<unsigned char>(who->text[0]));
        strncpy0(who->text, capital ? "Вы"_w1251 : "вы"_w1251, sizeof who->text - 1);
        SetGb(who, kAgrPerson, 3);
      }
      SetClass(w, 'U');
      SetTranslation(w, "müssen"_w1252);
      SetGb(w, kAgrShort, 0);
      SetGb(w, kAgrTense, 0);
      SetGb(w, kAgrPerson, person == 2 && plural ? 3 : person);
      SetGb(w, kAgrNumber, plural ? 1 : 0);
      RebuildSentence();
      k = v + 1;
      continue;
    }
    // Not after a subject of its own (Файл можно открыть: a passive); a
    // phrase of a preposition that opens the sentence is none (Для
    // обновления документов необходимо ...: Für ... muss man ...).
    bool phrase = cls_string[1] == 'P' && k > 2;
    for (int j = 2; j < k && phrase; ++j) phrase = std::strchr("PNATOt", cls_string[j]) != nullptr;
    if (k > 1 && !phrase && std::strchr("*,;:CJD", cls_string[k - 1]) == nullptr) continue;
    SetClass(w, 'U');
    SetTranslation(w, necessary ? "müssen"_w1252 : "können"_w1252);
    SetGb(w, kAgrShort, 0);
    SetGb(w, kAgrTense, 0);
    SetGb(w, kAgrPerson, 3);
    SetGb(w, kAgrNumber, 0);
    // What one can do is done to a thing both know: Man kann die Datei
    // öffnen.
    for (int n = v + 1; n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr; ++n) {
      if (cls_string[n] == 'A' || cls_string[n] == 'O') continue;
      SetTranslation(words[n], "");
      Clear(words[n], ru::kIndefinite);
      Set(words[n], ru::kDefinite);
    }
    // After an adverb man follows the modal, once the infinitive has gone
    // to the end (ManAfterModal).
    const bool first = k == 1 || std::strchr(kClauseEnds, cls_string[k - 1]) != nullptr;
    if (first)
      if (in_word* one = RuInsert(k, 'R', "man")) {
        SetGb(one, kAgrPerson, 3);
        SetGb(one, kAgrNumber, 0);
      }
    RebuildSentence();
    k = v + 1;
  }
}

void CRuDeParser::ManAfterModal() {
  RebuildSentence();
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'U' || cls_string[k - 1] == 'R' ||
        !(LemmaIs(w, "можно"_w1251) || LemmaIs(w, "нужный"_w1251) || LemmaIs(w, "необходимый"_w1251) ||
          LemmaIs(w, "надо"_w1251) || LemmaIs(w, "нужно"_w1251)))
      continue;
    // The modal of a passive has its subject (Die Datei kann geöffnet
    // werden).
    bool passive = false;
    for (int j = k + 1; j < word_count && std::strchr(kClauseEnds, cls_string[j]) == nullptr; ++j)
      passive = passive || (words[j]->cls == 'V' && std::strcmp(TranslationOf(words[j]), "werden") == 0);
    if (passive) continue;
    if (in_word* one = RuInsert(k + 1, 'R', "man")) {
      SetGb(one, kAgrPerson, 3);
      SetGb(one, kAgrNumber, 0);
    }
    RebuildSentence();
  }
}

void CRuDeParser::WorthAndStanding() {
  RebuildSentence();
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w->cls != 'V' || !LemmaIs(w, "стоить"_w1251) || Gb(w, kAgrTense) != 0) continue;
    in_word* next = words[k + 1];
    if (next->cls == 'V' && Gb(next, kAgrPerson) == 0) {
      // Стоит сохранить файл: Man sollte die Datei speichern; the subject
      // of an impersonal advice is man.
      SetClass(w, 'U');
      SetTranslation(w, "sollen");
      SetGb(w, kAgrTense, 1);
      SetGb(w, kAgrPerson, 3);
      SetGb(w, kAgrNumber, 0);
      if (k == 1) {
        if (in_word* one = RuInsert(1, 'R', "man")) {
          SetGb(one, kAgrPerson, 3);
          SetGb(one, kAgrNumber, 0);
        }
        RebuildSentence();
        ++k;
      }
      // The advice is about a thing both know: Man sollte die Datei
      // speichern.
      for (int n = k + 2; n < word_count && std::strchr("TtAO", cls_string[n]) != nullptr; ++n) {
        if (cls_string[n] == 'A' || cls_string[n] == 'O') continue;
        SetTranslation(words[n], "");
        Clear(words[n], ru::kIndefinite);
        Set(words[n], ru::kDefinite);
      }
    } else if (next->cls == 'P' && (LemmaIs(next, "на"_w1251) || LemmaIs(next, "в"_w1251) || LemmaIs(next, "у"_w1251) ||
                                    LemmaIs(next, "около"_w1251) || LemmaIs(next, "возле"_w1251) ||
                                    LemmaIs(next, "под"_w1251) || LemmaIs(next, "перед"_w1251))) {
      // стоит на улице, стоит рядом: what stands somewhere is stehen
      // (стоять), whose third person it shares.
      SetTranslation(w, "stehen");
    }
  }
}

void CRuDeParser::NounsInAdverbPhrases() {
  // The dictionary writes these phrases in small letters, since a capital
  // in its text marks a part of the entry, and so does the generator; once
  // the forms are made the noun takes its capital back.
  static constexpr struct {
    const char* written;
    const char* german;
  } kPhrases[] = {{"zu hause", "zu Hause"}, {"nach hause", "nach Hause"}};
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls != 'D') continue;
    for (const auto& p : kPhrases)
      if (std::strcmp(TranslationOf(w), p.written) == 0) SetTranslation(w, p.german);
  }
}

void CRuDeParser::UnitSymbols() {
  static constexpr struct {
    const char* russian;
    const char* symbol;
  } kUnits[] = {
      {"Гц"_w1251, "Hz"},     {"кГц"_w1251, "kHz"},   {"КГц"_w1251, "kHz"},   {"МГц"_w1251, "MHz"},
      {"ГГц"_w1251, "GHz"},   {"Б"_w1251, "B"},       {"КБ"_w1251, "KB"},     {"Кб"_w1251, "KB"},
      {"кб"_w1251, "KB"},     {"МБ"_w1251, "MB"},     {"Мб"_w1251, "MB"},     {"мб"_w1251, "MB"},
      {"ГБ"_w1251, "GB"},     {"Гб"_w1251, "GB"},     {"гб"_w1251, "GB"},     {"ТБ"_w1251, "TB"},
      {"Тб"_w1251, "TB"},     {"кбит"_w1251, "kbit"}, {"Кбит"_w1251, "kbit"}, {"Мбит"_w1251, "Mbit"},
      {"Гбит"_w1251, "Gbit"}, {"мс"_w1251, "ms"},     {"мкс"_w1251, "µs"_w1252}, {"сек"_w1251, "s"},
      {"мин"_w1251, "min"},   {"дБ"_w1251, "dB"},     {"Вт"_w1251, "W"},      {"кВт"_w1251, "kW"},
      {"мм"_w1251, "mm"},     {"см"_w1251, "cm"},     {"км"_w1251, "km"},     {"кг"_w1251, "kg"},
      {"пикс"_w1251, "px"},   {"пт"_w1251, "pt"},     {"КиБ"_w1251, "KiB"},   {"МиБ"_w1251, "MiB"},
      {"ГиБ"_w1251, "GiB"},   {"ТиБ"_w1251, "TiB"},
  };
  RebuildSentence();
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    // A word the dictionaries lack, or one right after its number: мин and
    // см are words of their own elsewhere (Мин. значение: 5 мин).
    const auto cls = static_cast<unsigned char>(w->cls);
    const bool unknown = cls == '#' || cls == '?' || cls == zq::cls::kUnknownCapital;
    if (!unknown && words[k - 1]->cls != 'H') continue;
    // The full stop of an abbreviation or of the sentence may be read with
    // the word (20 см.); it stays after the symbol.
    std::size_t n = strnlen(w->text, sizeof w->text);
    const bool stop = n > 1 && w->text[n - 1] == '.';
    if (stop) --n;
    const char* symbol = nullptr;
    for (const auto& u : kUnits)
      if (std::strlen(u.russian) == n && std::strncmp(w->text, u.russian, n) == 0) symbol = u.symbol;
    if (symbol == nullptr) continue;
    // Written as it stands: the generators read no class letter or grammar
    // out of a symbol's capitals (Hz, MB).
    auto write = [](in_word* x, const char* text, bool withStop) {
      char out[kTranBufSize];
      strncpy0(out, text, kTranBufMax - 1);
      if (withStop) std::strcat(out, ".");
      SetClass(x, '#');
      SetTranslation(x, out);
      x->state = zq::kStateGrammarRead;
    };
    write(w, symbol, stop);
    // Мбит/с: per second.
    if (!stop && k + 2 < word_count && words[k + 1]->text[0] == '/' && words[k + 1]->text[1] == '\0' &&
        (std::strcmp(words[k + 2]->text, "с"_w1251) == 0 || std::strcmp(words[k + 2]->text, "с."_w1251) == 0))
      write(words[k + 2], "s", words[k + 2]->text[1] != '\0');
  }
  RebuildSentence();
}

void CRuDeParser::ToAfterGoverningWord() {
  RebuildSentence();
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* to = words[k];
    if (to->cls != 'P' || !(LemmaIs(to, "к"_w1251) || LemmaIs(to, "ко"_w1251))) continue;
    // The governing word, before the object the verb may have between
    // (Применить стиль к тексту).
    bool auf = false;
    for (int j = k - 1; j > 0; --j) {
      const in_word* g = words[j];
      if (g->cls == 'V' || g->cls == 'N') {
        auf = LemmaIs(g, "применить"_w1251) || LemmaIs(g, "применять"_w1251) || LemmaIs(g, "доступ"_w1251) ||
              LemmaIs(g, "применение"_w1251);
        if (auf || g->cls == 'V') break;
        continue;
      }
      if (std::strchr("TtAOD", g->cls) == nullptr) break;
    }
    if (!auf) continue;
    SetTranslation(to, "auf");
    to->agr[kAgrCase] = kCaseBitAccusative;
  }
}

void CRuDeParser::ClickOnScreenThings() {
  RebuildSentence();
  // The click as a noun clicks on its thing too: Klicken auf den Knopf,
  // Doppelklick auf die Datei (нажатие на кнопку, щелчок по файлу).
  // A key is pressed, not clicked: das Drücken der Taste.
  for (int k = 1; k + 1 < word_count; ++k) {
    int key = k + 1;
    while (key + 1 < word_count && (cls_string[key] == 'T' || cls_string[key] == 't' ||
                                   (cls_string[key] == 'P' && words[key]->text[0] == '\0')))
      ++key;
    if (words[k]->cls == 'N' && LemmaIs(words[k], "нажатие"_w1251) && words[key]->cls == 'N' &&
        (LemmaIs(words[key], "клавиша"_w1251) || LemmaIs(words[key], "комбинация"_w1251)))
      SetTranslation(words[k], "drücken"_w1252);
  }
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* click = words[k];
    in_word* on = words[k + 1];
    if (click->cls != 'N' || on->cls != 'P' || !(LemmaIs(on, "по"_w1251) || LemmaIs(on, "на"_w1251))) continue;
    const bool press = LemmaIs(click, "нажатие"_w1251);
    if (!press && !LemmaIs(click, "щелчок"_w1251) && !LemmaIs(click, "клик"_w1251) &&
        !SourceTextIs(click, "двойной щелчок"_w1251))
      continue;
    if (press) SetTranslation(click, "klicken");
    SetTranslation(on, "auf");
    on->agr[kAgrCase] = kCaseBitAccusative;
  }
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || !IsPressVerb(v)) continue;
    in_word* next = words[k + 1];
    // дважды щёлкнуть is the one verb doppelklicken, which always clicks on
    // its thing (Doppelklicken Sie auf die Datei), not Doppelklick klicken.
    in_word* twice = nullptr;
    if (!LemmaIs(v, "нажать"_w1251) && !LemmaIs(v, "нажимать"_w1251)) {
      if (k > 1 && words[k - 1]->cls == 'D' && LemmaIs(words[k - 1], "дважды"_w1251))
        twice = words[k - 1];
      else if (next != nullptr && next->cls == 'D' && LemmaIs(next, "дважды"_w1251))
        twice = next;
    }
    if (twice != nullptr) {
      SetTranslation(v, "doppelklicken");
      SetTranslation(twice, "");
      int at = twice == next ? k + 2 : k + 1;
      next = at < word_count ? words[at] : nullptr;
      if (next != nullptr && next->cls == 'D' && std::strncmp(TranslationOf(next), "mit der ", 8) == 0)
        next = ++at < word_count ? words[at] : nullptr;
      if (next != nullptr && next->cls == 'P' && (LemmaIs(next, "по"_w1251) || LemmaIs(next, "на"_w1251))) {
        SetTranslation(next, "auf");
        next->agr[kAgrCase] = kCaseBitAccusative;
      } else if (next != nullptr && (next->cls == 'N' || next->cls == 'T' || next->cls == 'A')) {
        if (in_word* auf = RuInsert(at, 'P', "auf")) auf->agr[kAgrCase] = kCaseBitAccusative;
        RebuildSentence();
        ++k;
      }
      continue;
    }
    // The button it is made with stands between (mit der rechten Maustaste).
    if (next != nullptr && next->cls == 'D' && std::strncmp(TranslationOf(next), "mit der ", 8) == 0 &&
        k + 2 < word_count)
      next = words[k + 2];
    // щёлкнуть по значку: the preposition of the click is auf.
    if (next != nullptr && next->cls == 'P' && LemmaIs(next, "по"_w1251)) {
      SetTranslation(v, "klicken");
      SetTranslation(next, "auf");
      next->agr[kAgrCase] = kCaseBitAccusative;
      continue;
    }
    // The thing pressed is the word right after the verb: a qualified one
    // (Нажмите красную кнопку) is as often a key or a device's button.
    const int at = next != nullptr && next->cls == 'T' ? k + 2 : k + 1;
    in_word* noun = at < word_count ? words[at] : nullptr;
    if (noun == nullptr || noun->cls != 'N' || !IsOnScreenThing(noun)) continue;
    SetTranslation(v, "klicken");
    // On the screen a button is a Schaltfläche; Knopf is one to touch.
    if (LemmaIs(noun, "кнопка"_w1251)) SetTranslation(noun, "schaltfläche"_w1252);
    if (in_word* auf = RuInsert(k + 1, 'P', "auf")) auf->agr[kAgrCase] = kCaseBitAccusative;
    RebuildSentence();
    ++k;
  }
}

namespace {

// всё, with its ё written: the singular whole, never the plural все.
bool WholeAll(const in_word* w) { return RuFormIs(w, {"всё"_w1251}) != 0; }

}  // namespace

void CRuDeParser::AllBeforePluralNouns() {
  // все окна: alle is declined as dieser (alle, aller, allen) and stands
  // for the article, so the adjectives after it are weak: alle geöffneten
  // Fenster.
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* all = words[k];
    // всем, всех, всеми before their noun are весь, not the adverb the
    // lookup may take them for (ко всем листам: auf alle Blätter).
    if (all->cls != 'D' || (words[k + 1]->cls != 'N' && words[k + 1]->cls != 'A')) continue;
    char lower[kWordTextMax + 1];
    strncpy0(lower, all->text, kWordTextMax);
    for (char* c = lower; *c != '\0'; ++c) *c = static_cast<char>(toruansilower(static_cast<unsigned char>(*c)));
    if (std::strcmp(lower, "всем"_w1251) != 0 && std::strcmp(lower, "всех"_w1251) != 0 &&
        std::strcmp(lower, "всеми"_w1251) != 0)
      continue;
    int n = k + 1;
    while (n + 1 < word_count && words[n]->cls == 'A') ++n;
    if (words[n]->cls != 'N' || Gb(words[n], kAgrNumber) == 0) continue;
    SetClass(all, 'A');
    SetGb(all, kAgrNumber, Gb(words[n], kAgrNumber));
    SetGb(all, kAgrCase, Gb(words[n], kAgrCase));
    SetTranslation(all, "aller");
    for (int j = k + 1; j < n; ++j) Set(words[j], ru::kDefinite);
    changed = true;
  }
  if (changed) RebuildSentence();
  for (int k = 1; k < word_count; ++k) {
    in_word* all = words[k];
    if (all == nullptr || all->cls != 'A') continue;
    // всё with no noun of its own is alles (Alles ist bereit, Das löscht
    // alles): the neuter that stands for a whole, not a masculine aller.
    if (WholeAll(all) && (k + 1 >= word_count || words[k + 1] == nullptr || words[k + 1]->cls != 'N')) {
      SetGb(all, kAgrGender, 0);
      SetGb(all, kAgrNumber, 0);
      // Its short predicate stays as it is: Alles bereit, not bereites.
      if (k + 1 < word_count && words[k + 1] != nullptr && words[k + 1]->cls == 'A' && GbIs(words[k + 1], kAgrShort, 1))
        Set(words[k + 1], ru::kShortForm);
      continue;
    }
    if (!IsPluralOfAll(all)) continue;
    // все alone (Показать все) is alle, which no noun declines.
    if (k + 1 >= word_count || words[k + 1] == nullptr || (words[k + 1]->cls != 'A' && words[k + 1]->cls != 'N')) {
      SetTranslation(all, "alle");
      SetGb(all, kAgrNumber, 1);
      continue;
    }
    SetTranslation(all, "aller");
    for (int j = k + 1; j < word_count && words[j] != nullptr && words[j]->cls == 'A'; ++j) Set(words[j], ru::kDefinite);
  }
}

void CRuDeParser::FutureOfBeing() {
  RebuildSentence();
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* x = words[k];
    if (x == nullptr || x->cls != 'X') continue;
    char first[kTranBufSize];
    FirstTranslation(x, first);
    if (!OneOfWords(first, kWerdenForms)) continue;
    int j = k + 1;
    while (j < word_count && (cls_string[j] == 'K' || cls_string[j] == 'D')) ++j;
    // A participle after it is the passive (Die Datei wird gelöscht): its
    // werden, not the copula the class would make of it once the subject
    // gives it a person (ist gelöscht). An infinitive has its werden already.
    // The participle may have gone to its clause's end already (Die Datei
    // wird im Ordner gespeichert).
    int participle = j;
    while (participle < word_count && cls_string[participle] != 'E' &&
           std::strchr(kClauseEnds, cls_string[participle]) == nullptr)
      ++participle;
    if (participle < word_count && cls_string[participle] == 'E') {
      if (Gb(x, kAgrPerson) != 0) {
        SetClass(x, 'x');
        SetTranslation(x, "werden");
        changed = true;
      }
      // What will be lost is not done by anyone: it goes lost (Die Daten
      // werden verloren gehen), werden verloren is no German.
      in_word* lost = words[participle];
      char verb[kTranBufSize];
      FirstTranslation(lost, verb);
      if (std::strcmp(verb, "verlieren") == 0) {
        SetClass(lost, kShortClass);
        SetTranslation(lost, "verloren");
        if (in_word* go = RuInsert(participle + 1, 'V', "gehen")) {
          SetGb(go, kAgrPerson, 0);
          SetGb(go, kAgrNumber, 0);
        }
        RebuildSentence();
        k = participle + 1;
      }
      continue;
    }
    if (j < word_count && cls_string[j] == 'V') continue;
    // будут дома, будет готов: werden with sein at the end of the clause,
    // which the verb bracket puts there (Sie werden zu Hause sein).
    // With no pronoun before it the form of будет tells its person.
    if (Gb(x, kAgrPerson) == 0) {
      const bool plural = std::strcmp(first, "werden") == 0 || std::strcmp(first, "werdet") == 0;
      SetGb(x, kAgrNumber, plural ? 1 : 0);
      const bool second = std::strcmp(first, "wirst") == 0 || std::strcmp(first, "werdet") == 0;
      SetGb(x, kAgrPerson, std::strcmp(first, "werde") == 0 ? 1 : second ? 2 : 3);
    }
    SetClass(x, 'x');
    SetTranslation(x, "werden");
    // A short adjective after it is the predicate, undeclined and last
    // before sein: Die Datei wird morgen verfügbar sein.
    // So is an adjective with no noun after it, which the lookup did not
    // know as short (готов: Die Datei wird morgen fertig sein).
    auto predicate = [this](int at) {
      const in_word* a = words[at];
      return a->cls == 'A' && (GbSet(a, kAgrShort) || at + 1 >= word_count || std::strchr("NA", cls_string[at + 1]) == nullptr);
    };
    if (in_word* a = j < word_count ? words[j] : nullptr; a != nullptr && predicate(j)) {
      SetClass(a, kShortClass);
      int end = j + 1;
      while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
      if (end > j + 1) {
        RuMove(end, j, 1);
        RebuildSentence();
      }
    }
    if (in_word* be = RuInsert(k + 1, 'V', "sein")) {
      SetGb(be, kAgrPerson, 0);
      SetGb(be, kAgrNumber, 0);
    }
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::CopulaOfItsSubject() {
  // The phrase-group rules give the inserted copula its person only where
  // the subject opens the sentence alone; a subject with a phrase of its
  // own (Доступ к файлу запрещён) or one after a comma (Файл сохранён, окно
  // закрыто) leaves it the infinitive. Its subject is the clause's first
  // noun that no preposition governs.
  RebuildSentence();
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* x = words[k];
    if (x->cls != 'X' || Gb(x, kAgrPerson) != 0) continue;
    char first[kTranBufSize];
    FirstTranslation(x, first);
    // будет and будут are no copula, but want their subject's person as
    // well, to stand second after a clause of wenn (..., wird die Datei
    // gelöscht).
    const bool future = std::strcmp(first, "wird") == 0 || std::strcmp(first, "werden") == 0;
    if (!future && (x->text[0] != '\0' || std::strcmp(first, "sein") != 0)) continue;
    int start = k;
    while (start > 1 && std::strchr(kClauseEnds, cls_string[start - 1]) == nullptr) --start;
    const in_word* subject = nullptr;
    for (int j = start; j < k && subject == nullptr; ++j) {
      const char c = cls_string[j];
      if (c != 'N' && c != 'W') continue;
      int before = j - 1;
      while (before >= start && std::strchr("TtAOD", cls_string[before]) != nullptr) --before;
      if (before >= start && cls_string[before] == 'P') continue;
      const unsigned cases = Gb(words[j], kAgrCase);
      if (cases != 0 && (cases & kCaseBitNominative) == 0) continue;
      subject = words[j];
    }
    if (subject == nullptr) continue;
    SetGb(x, kAgrPerson, 3);
    // A form of either number (окна) takes the predicate's (закрыты).
    unsigned number = subject->cls == 'W' ? 1 : Gb(subject, kAgrNumber);
    if (number == 2) number = future ? std::strcmp(first, "werden") == 0 : Gb(words[k + 1], kAgrNumber) == 1 ? 1 : 0;
    SetGb(x, kAgrNumber, static_cast<unsigned char>(number));
  }
  // Что-то не найдено is a search that failed, not a state: Er wurde nicht
  // gefunden, as the message without its subject says Datei nicht gefunden.
  for (int k = 2; k + 2 < word_count; ++k) {
    in_word* x = words[k];
    if (x->cls != 'X' || x->text[0] != '\0' || Gb(x, kAgrPerson) == 0) continue;
    int j = k + 1;
    if (cls_string[j] == 'K') ++j;
    if (j >= word_count || cls_string[j] != 'E') continue;
    char verb[kTranBufSize];
    FirstTranslation(words[j], verb);
    if (std::strcmp(verb, "finden") != 0) continue;
    SetClass(x, 'x');
    SetTranslation(x, "werden");
    SetGb(x, kAgrTense, 1);
  }
}

void CRuDeParser::PersonOfMust() {
  // должен, должна, должно and должны are short adjectives to the
  // morphology: they carry a number but no person, which a noun subject
  // does not give them either (Das Programm muss, Die Dateien müssen).
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    if (w->cls != 'U' || Gb(w, kAgrPerson) != 0) continue;
    const std::size_t n = strnlen(w->text, sizeof w->text);
    const bool must = LemmaIs(w, "должен"_w1251) || (n >= 5 && std::strncmp(w->text + 1, "олжн"_w1251, 4) == 0);
    if (!must) continue;
    SetGb(w, kAgrPerson, 3);
    SetGb(w, kAgrNumber, static_cast<unsigned char>(w->text[n - 1]) == "ы"_c1251 ? 1 : 0);
  }
}

void CRuDeParser::NotAThing() {
  RebuildSentence();
  for (int k = 2; k + 2 < word_count; ++k) {
    in_word* no = words[k];
    if (no->cls != 'K' || !LemmaIs(no, "не"_w1251)) continue;
    int n = k + 1;
    while (n < word_count && (cls_string[n] == 'T' || cls_string[n] == 't' || cls_string[n] == 'A')) ++n;
    if (n >= word_count || cls_string[n] != 'N') continue;
    in_word* noun = words[n];
    // A name after the noun is its own (Это не файл Ogg Vorbis: Das ist
    // keine Datei Ogg Vorbis).
    int after = n + 1;
    while (after < word_count && (cls_string[after] == '#' ||
                                  static_cast<unsigned char>(cls_string[after]) == zq::cls::kUnknownCapital))
      ++after;
    if (after < word_count && std::strchr(kClauseEnds, cls_string[after]) == nullptr) continue;
    if (isruansiupper(static_cast<unsigned char>(noun->text[0])) || Has(noun, ru::kNoArticle)) continue;
    const in_word* before = words[k - 1];
    const bool copula = (before->cls == 'X' && Gb(before, kAgrPerson) != 0) && std::strcmp(TranslationOf(before), "sein") == 0;
    // Это не файл: no verb at all, and the copula comes in front.
    bool verb = false;
    for (int j = 1; j < word_count && !verb; ++j) verb = std::strchr("VXxYUE", cls_string[j]) != nullptr;
    const bool bare = !verb && (before->cls == 'N' || (before->cls == 'R' && (LemmaIs(before, "это"_w1251) ||
                                                                             Gb(before, kAgrPerson) != 0)));
    if (!copula && !bare) continue;
    SetClass(no, 'O');
    SetTranslation(no, "kein");
    // kein is the article: the relations add no ein.
    Set(noun, ru::kNoArticle);
    SetGb(no, kAgrNumber, Gb(noun, kAgrNumber));
    for (int j = k; j <= n; ++j) {
      SetGb(words[j], kAgrCase, 0);
      if (words[j]->cls == 'T' || words[j]->cls == 't') SetClass(words[j], zq::cls::kDeleted);
      // The adjectives after kein take the mixed endings (kein gutes Bild).
      if (words[j]->cls == 'A') Set(words[j], ru::kPossessive);
    }
    if (bare)
      if (in_word* x = RuInsert(k, 'X', "sein")) {
        // Das sind keine Dateien: это takes the number of the thing named.
        const bool person = before->cls == 'R' && Gb(before, kAgrPerson) != 0 && !LemmaIs(before, "это"_w1251);
        SetGb(x, kAgrPerson, person ? Gb(before, kAgrPerson) : 3);
        SetGb(x, kAgrNumber, Gb(person ? before : noun, kAgrNumber));
      }
    RebuildSentence();
    break;
  }
}

void CRuDeParser::NoneAsObject() {
  RebuildSentence();
  for (int k = 3; k < word_count; ++k) {
    in_word* no = words[k];
    if (no->cls != 'K' || !LemmaIs(no, "не"_w1251) || cls_string[k - 1] != 'N') continue;
    in_word* noun = words[k - 1];
    if (isruansiupper(static_cast<unsigned char>(noun->text[0])) || Has(noun, ru::kProperNoun)) continue;
    int s = k - 1;
    while (s > 1 && cls_string[s - 1] == 'A') --s;
    in_word* article = s > 1 && (cls_string[s - 1] == 'T' || cls_string[s - 1] == 't') ? words[s - 1] : nullptr;
    // The file one knows stays: Ich sehe die Datei nicht.
    if (article != nullptr && (Has(article, ru::kDefinite) || !Has(article, ru::kIndefinite))) continue;
    if (article == nullptr && Gb(noun, kAgrNumber) == 0 && !Has(noun, ru::kUncountable) && !IsMassNoun(noun))
      continue;
    // A singular in the accusative is a thing in front of one (Я не вижу
    // файл: Ich sehe die Datei nicht); the genitive of negation is none
    // (не вижу файла: keine Datei).
    if (Gb(noun, kAgrNumber) == 0 && Gb(noun, kAgrCase) != kCaseBitGenitive) {
      if (article != nullptr) {
        Clear(article, ru::kIndefinite);
        Set(article, ru::kDefinite);
      }
      continue;
    }
    // Only an object, after its verb in the clause.
    bool verb = false;
    for (int j = (article != nullptr ? s - 2 : s - 1); j > 0 && !verb && std::strchr(kClauseEnds, cls_string[j]) == nullptr;
         --j)
      verb = std::strchr("VUx", cls_string[j]) != nullptr && Gb(words[j], kAgrPerson) != 0;
    if (!verb) continue;
    SetClass(no, 'O');
    SetTranslation(no, "kein");
    SetGb(no, kAgrNumber, Gb(noun, kAgrNumber));
    for (int j = s; j < k; ++j)
      if (words[j]->cls == 'A') Set(words[j], ru::kPossessive);
    if (article != nullptr) SetClass(article, zq::cls::kDeleted);
    RuMove(s, k, 1);
    RebuildSentence();
  }
}

void CRuDeParser::HaveNone() {
  RebuildSentence();
  if (word_count < 5) return;
  in_word* owner = words[1];
  in_word* no = words[2];
  if (owner->cls != 'R' || Gb(owner, kAgrPerson) == 0 || GbHas(owner, kAgrCase, kCaseBitNominative) ||
      !GbHas(owner, kAgrCase, kCaseBitGenitive) || no->cls != 'K' || !LemmaIs(no, "нет"_w1251))
    return;
  int n = 3;
  while (n < word_count && cls_string[n] == 'A') ++n;
  if (n >= word_count || cls_string[n] != 'N' || !GbHas(words[n], kAgrCase, kCaseBitGenitive)) return;
  in_word* thing = words[n];
  // The owner is the subject of haben: Ich habe keine Zeit, Sie haben keine
  // neuen Nachrichten (the reader is spoken to politely).
  const unsigned char person = Gb(owner, kAgrPerson);
  const bool plural = Gb(owner, kAgrNumber) == 1;
  const char* subject = person == 1 ? (plural ? "wir" : "ich")
                        : person == 2 ? (plural ? "sie" : "du")
                        : plural ? "sie"
                        : Gb(owner, kAgrGender) == 2 ? "sie"
                                                     : "er";
  SetTranslation(owner, subject);
  SetGb(owner, kAgrCase, kCaseBitNominative);
  if (person == 2 && plural) SetGb(owner, kAgrPerson, 3);
  if (in_word* have = RuInsert(2, 'Y', "haben")) {
    SetGb(have, kAgrPerson, Gb(owner, kAgrPerson));
    SetGb(have, kAgrNumber, plural ? 1 : 0);
  }
  SetClass(no, 'O');
  SetTranslation(no, "kein");
  SetGb(no, kAgrNumber, Gb(thing, kAgrNumber));
  Set(thing, ru::kNoArticle);
  for (int j = 3; j < n; ++j) Set(words[j], ru::kPossessive);
  for (int j = 3; j <= n; ++j) SetGb(words[j], kAgrCase, kCaseBitAccusative);
  RebuildSentence();
}

void CRuDeParser::NoLonger() {
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    in_word* no = next_word(w);
    if (no == nullptr || w->cls != 'D' || !LemmaIs(w, "больше"_w1251) || no->cls != 'K' || !LemmaIs(no, "не"_w1251))
      continue;
    SetTranslation(w, "nicht mehr");
    SetClass(no, zq::cls::kDeleted);
  }
}

void CRuDeParser::MustNot() {
  for (in_word* w = first_word(queue); w != nullptr; w = next_word(w)) {
    in_word* must = next_word(w);
    if (must == nullptr || w->cls != 'K' || !LemmaIs(w, "не"_w1251) || must->cls != 'U') continue;
    char first[kTranBufSize];
    FirstTranslation(must, first);
    if (std::strcmp(first, "müssen"_w1252) == 0) SetTranslation(must, "dürfen"_w1252);
  }
}

void CRuDeParser::NoArticleBeforeNames() {
  RebuildSentence();
  // A Cyrillic capital in Windows-1251 (А to Я, and Ё).
  auto capital = [](unsigned char c) { return (c >= 0xC0 && c <= 0xDF) || c == 0xA8; };
  bool removed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* t = words[k];
    in_word* name = words[k + 1];
    if (t == nullptr || (t->cls != 'T' && t->cls != 't') || name == nullptr || name->cls != 'N') continue;
    // Not the sentence's first word, whose capital says nothing, nor an
    // abbreviation in capitals (ОС, ПО), which is a common noun.
    const int first = k - 1;
    if (words[first] == nullptr || std::strchr("*:;", cls_string[first]) != nullptr) continue;
    const auto c0 = static_cast<unsigned char>(name->text[0]);
    const auto c1 = static_cast<unsigned char>(name->text[1]);
    if (!capital(c0) || capital(c1)) continue;
    SetClass(t, zq::cls::kDeleted);
    removed = true;
  }
  if (removed) RebuildSentence();
}

void CRuDeParser::SplitSeparableCommands() {
  RebuildSentence();
  for (int k = 1; k < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || !GbHas(v, kAgrFlags, kFlImperative) || !GbIs(v, kAgrNumber, 1)) continue;
    // The first of the translations is the one the generator writes.
    char t[kTranBufSize];
    strncpy0(t, TranslationOf(v), kTranBufMax);
    if (char* semicolon = std::strchr(t, ';')) *semicolon = '\0';
    const char* particle = SeparableParticle(t);
    if (particle == nullptr) continue;
    int end = k + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    char rest[kTranBufSize];
    strncpy0(rest, t + std::strlen(particle), kTranBufMax);
    SetTranslation(v, rest);
    RuInsert(end, 'D', particle);
    ++k;
  }
}

namespace {

// The infinitive with zu: anzuzeigen, einzugeben with zu between the
// particle and the verb, zu öffnen.
std::string ZuForm(const char* infinitive) {
  const char* particle = SeparableParticle(infinitive);
  const std::size_t n = particle != nullptr ? std::strlen(particle) : 0;
  std::string zu(infinitive, n);
  zu += particle != nullptr ? "zu" : "zu ";
  zu += infinitive + n;
  return zu;
}

}  // namespace

void CRuDeParser::ZuInfinitive() {
  // The verbs that take a bare infinitive: the modals, those of motion and
  // perception, lassen, lernen, helfen and the auxiliaries.
  static constexpr const char* kBare[] = {
      "können"_w1252, "müssen"_w1252, "dürfen"_w1252, "sollen", "wollen", "mögen"_w1252, "möchten"_w1252,
      "lassen", "gehen", "kommen", "fahren", "sehen", "hören"_w1252, "fühlen"_w1252, "bleiben", "lernen",
      "helfen", "werden", "sein", "haben", nullptr};
  RebuildSentence();
  bool moved = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* verb = words[k];
    if (verb->cls != 'V' || (Gb(verb, kAgrPerson) == 0 && !GbHas(verb, kAgrFlags, kFlImperative))) continue;
    char first[kTranBufSize];
    FirstTranslation(verb, first);
    if (OneOfWords(first, kBare) || std::strchr(first, ' ') != nullptr) continue;
    int j = k + 1;
    while (j < word_count && cls_string[j] == 'D') ++j;
    if (j >= word_count) continue;
    in_word* v = words[j];
    if (v->cls != 'V' || Gb(v, kAgrPerson) != 0 || GbHas(v, kAgrFlags, kFlImperative)) continue;
    char infinitive[kTranBufSize];
    FirstTranslation(v, infinitive);
    if (std::strpbrk(infinitive, " ") != nullptr) continue;
    const std::string zu = ZuForm(infinitive);
    if (zu.size() > static_cast<std::size_t>(kTranBufMax)) continue;
    SetTranslation(v, zu.c_str());
    // Its objects come before it: versucht, die Datei zu öffnen.
    int end = j + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    if (end > j + 1) {
      RuMove(end, j, 1);
      moved = true;
    }
    k = end - 1;
  }
  if (moved) RebuildSentence();
}

void CRuDeParser::NegatedCommand() {
  RebuildSentence();
  bool moved = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* no = words[k];
    in_word* v = words[k + 1];
    if (no->cls != 'K' || std::strcmp(TranslationOf(no), "nicht") != 0 || v->cls != 'V' ||
        !GbHas(v, kAgrFlags, kFlImperative))
      continue;
    int end = k + 2;
    bool infinitive = false;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) {
      infinitive = infinitive || (words[end]->cls == 'V' && Gb(words[end], kAgrPerson) == 0 &&
                                  !GbHas(words[end], kAgrFlags, kFlImperative));
      ++end;
    }
    // Before a zu-infinitive it says what not to forget (Vergessen Sie
    // nicht, die Datei zu speichern); before a separable particle it stays
    // in front of it (Schalten Sie den Computer nicht aus).
    int to = end;
    if (infinitive)
      to = k + 2;
    else if (end - 1 > k + 1 && words[end - 1]->cls == 'D' && words[end - 1]->text[0] == '\0')
      to = end - 1;
    RuMove(to, k, 1);
    moved = true;
    k = end - 1;
  }
  if (moved) RebuildSentence();
}

void CRuDeParser::VerbBracket() {
  // The verbs whose Perfekt is made with sein: motion and change of state.
  static constexpr const char* kSeinVerbs[] = {
      "gehen", "kommen", "fahren", "laufen", "fliegen", "fallen", "bleiben", "werden", "sein", "passieren",
      "geschehen", "gelingen", "misslingen", "sterben", "steigen", "reisen", "wachsen", "erscheinen",
      "verschwinden", "entstehen", "ankommen", "aufstehen", "einschlafen", "aufwachen", "zurückkehren"_w1252,
      "zurückkommen"_w1252, "umziehen", "ausgehen", "abfahren", "losgehen", "rennen", "springen", "folgen",
      "begegnen", "eintreten", "aussteigen", "einsteigen", "weggehen", nullptr};
  // The verbs that take a bare infinitive as a modal does (Ich möchte die
  // Datei öffnen), and um, whose infinitive takes zu (um die Datei zu
  // öffnen).
  static constexpr const char* kInfinitiveTakers[] = {"möchten"_w1252, "wollen", "können"_w1252, "müssen"_w1252,
                                                      "sollen", "dürfen"_w1252, "um", nullptr};
  RebuildSentence();
  bool moved = false;
  // nicht follows a pronoun object, which stands next to the finite verb:
  // Das Programm kann ihn nicht löschen.
  for (int k = 1; k + 2 < word_count; ++k)
    if (words[k]->cls == 'K' && std::strcmp(TranslationOf(words[k]), "nicht") == 0 &&
        IsObjectPronoun(words[k + 1]) && std::strchr("VE", cls_string[k + 2]) != nullptr &&
        Gb(words[k + 2], kAgrPerson) == 0) {
      RuExchange(k, k + 1);
      RebuildSentence();
      ++k;
    }
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* aux = words[k];
    if (aux == nullptr) continue;
    if ((aux->cls == 'V' && Gb(aux, kAgrPerson) != 0 && !GbHas(aux, kAgrFlags, kFlImperative)) || aux->cls == 'C') {
      char first[kTranBufSize];
      FirstTranslation(aux, first);
      const bool um = aux->cls == 'C' && std::strcmp(first, "um") == 0;
      if (um || (aux->cls == 'V' && OneOfWords(first, kInfinitiveTakers))) {
        int j = k + 1;
        while (j < word_count && (cls_string[j] == 'K' || cls_string[j] == 'D')) ++j;
        in_word* v = j < word_count ? words[j] : nullptr;
        if (v != nullptr && v->cls == 'V' && Gb(v, kAgrPerson) == 0 && !GbHas(v, kAgrFlags, kFlImperative)) {
          if (um) {
            char infinitive[kTranBufSize];
            FirstTranslation(v, infinitive);
            const std::string zu = ZuForm(infinitive);
            if (zu.size() <= static_cast<std::size_t>(kTranBufMax)) SetTranslation(v, zu.c_str());
          }
          // A comma the analysis marked as a clause's end ends it too.
          int end = j + 1;
          while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
                 words[end]->kind != zq::kDelimKind)
            ++end;
          if (end > j + 1) {
            RuMove(end, k + 1, j - k);
            moved = true;
          }
          continue;
        }
      }
    }
    // A finite verb's nicht closes its clause: Er arbeitete nicht, Er
    // öffnete die Datei nicht.
    if (aux->cls == 'K' && std::strcmp(TranslationOf(aux), "nicht") == 0 && words[k + 1]->cls == 'V' &&
        Gb(words[k + 1], kAgrPerson) != 0 && !GbHas(words[k + 1], kAgrFlags, kFlImperative)) {
      int end = k + 2;
      while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
      RuMove(end, k, 1);
      moved = true;
      continue;
    }
    if (aux->cls != 'Y' && aux->cls != 'x' && aux->cls != 'U' && aux->cls != 'X') continue;
    int j = k + 1;
    while (j < word_count && (cls_string[j] == 'K' || cls_string[j] == 'D')) ++j;
    if (j >= word_count) continue;
    in_word* v = words[j];
    // A verb's participle after sein closes the clause as well (Die Datei
    // ist bereits in einem anderen Programm geöffnet).
    // A comparison stays after what it compares (Er ist genauso wie ich).
    bool compares = false;
    for (int n = k + 1; n <= j; ++n) compares = compares || OneOfWords(TranslationOf(words[n]), kSameWords);
    const bool participle = (aux->cls == 'Y' || (aux->cls == 'X' && !compares)) && v->cls == 'E';
    const bool infinitive = (aux->cls == 'x' || aux->cls == 'U') && (v->cls == 'V' || v->cls == 'X') &&
                            Gb(v, kAgrPerson) == 0;
    if (!participle && !infinitive) continue;
    if (participle && std::strcmp(TranslationOf(aux), "haben") == 0) {
      char first[kTranBufSize];
      FirstTranslation(v, first);
      if (OneOfWords(first, kSeinVerbs)) {
        SetClass(aux, 'X');
        SetTranslation(aux, "sein");
      }
    }
    int end = j + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    // The negation and the adverbs between them go with it: Sie haben die
    // Datei nicht gespeichert.
    if (end > j + 1) {
      RuMove(end, k + 1, j - k);
      moved = true;
    }
  }
  if (moved) RebuildSentence();
  // nicht goes in front of the predicate adjective that sein closes: Der
  // Name darf nicht leer sein.
  for (int k = 2; k + 1 < word_count; ++k) {
    const in_word* be = words[k + 1];
    if (words[k]->cls != 'K' || std::strcmp(TranslationOf(words[k]), "nicht") != 0 ||
        (be->cls != 'X' && be->cls != 'x') || Gb(be, kAgrPerson) != 0 ||
        (words[k - 1]->cls != 'A' && static_cast<unsigned char>(words[k - 1]->cls) != kShortClass))
      continue;
    RuExchange(k - 1, k);
    RebuildSentence();
  }
}

void CRuDeParser::SecondInfinitiveLast() {
  // A modal with two infinitives joined by und or oder: each closes its
  // own part (Sie können die Datei öffnen und den Ordner löschen), and an
  // object after both belongs to both, in front of them (Hier kann man das
  // Gitter aktivieren und ausschalten).
  RebuildSentence();
  auto infinitive = [this](int k) {
    const in_word* v = words[k];
    return v != nullptr && v->cls == 'V' && Gb(v, kAgrPerson) == 0 && !GbHas(v, kAgrFlags, kFlImperative);
  };
  static constexpr const char* kModalVerbs[] = {"können"_w1252, "müssen"_w1252, "dürfen"_w1252, "sollen", "wollen",
                                               "möchten"_w1252, nullptr};
  bool modal = false;
  int at = 0;
  for (int k = 1; k + 2 < word_count; ++k) {
    if (cls_string[k] == 'U' || (cls_string[k] == 'V' && Gb(words[k], kAgrPerson) != 0)) {
      char first[kTranBufSize];
      FirstTranslation(words[k], first);
      modal = OneOfWords(first, kModalVerbs);
      at = k;
      continue;
    }
    if (!modal || cls_string[k] != 'C' || !infinitive(k + 1) ||
        !(LemmaIs(words[k], "и"_w1251) || LemmaIs(words[k], "или"_w1251)))
      continue;
    int stop = k + 2;
    while (stop < word_count && cls_string[stop] != 0 && std::strchr(kClauseEnds, cls_string[stop]) == nullptr &&
           words[stop]->kind != zq::kDelimKind)
      ++stop;
    if (stop <= k + 2 || std::strchr("TtNAOP", cls_string[k + 2]) == nullptr) continue;
    // Whether the first infinitive has an object of its own before it.
    bool own = false;
    for (int j = at + 1; j < k - 1; ++j) own = own || std::strchr("NTt", cls_string[j]) != nullptr;
    if (infinitive(k - 1) && !own) {
      // aktivieren und ausschalten das Gitter: the object goes before both.
      int first = k - 1;
      RuMove(first, k + 2, stop - (k + 2));
      RebuildSentence();
    } else {
      // Its object is in the accusative, out of the relations' sight.
      for (int j = k + 2; j < stop && std::strchr("TtAON", cls_string[j]) != nullptr; ++j)
        if (Gb(words[j], kAgrCase) == 0) SetGb(words[j], kAgrCase, kCaseBitAccusative);
      RuMove(stop, k + 1, 1);
      RebuildSentence();
    }
    modal = false;
    k = stop - 1;
  }
}

void CRuDeParser::InfinitiveLabel() {
  // A sentence that is only an infinitive and what it governs is an
  // instruction or the name of an action whether or not it ends with a stop
  // (Исправить ошибку.: Fehler beheben.).
  const bool label = sentence_mark == kLabelMark || sentence_mark == '.' || sentence_mark == '!';
  if (!label && sentence_mark != '?') return;
  RebuildSentence();
  if (word_count < 4) return;
  // Adverbs in front stay there (Immer den Pfad anzeigen, Wirklich die
  // Dateien löschen?), but a question word asks (Как открыть файл?).
  // A label in brackets is one too: (Systemeinstellungen verwenden); one
  // that a remark in brackets follows ends before it (Datei speichern
  // (empfohlen)).
  const int open = cls_string[1] == '(' ? 1 : 0;
  int at = 1 + open;
  bool asks = false;
  for (const char* q : {"как"_w1251, "где"_w1251, "когда"_w1251, "куда"_w1251, "откуда"_w1251, "почему"_w1251,
                        "зачем"_w1251})
    asks = asks || LemmaIs(words[at], q);
  auto negation = [this](int k) {
    const char* t = TranslationOf(words[k]);
    return (words[k]->cls == 'K' && std::strcmp(t, "nicht") == 0) ||
           (words[k]->cls == 'D' && std::strcmp(t, "nicht mehr") == 0);
  };
  while (!asks && at + 1 < word_count && cls_string[at] == 'D' && !negation(at)) ++at;
  auto infinitive = [this](int k) {
    const in_word* v = words[k];
    return v != nullptr && v->cls == 'V' && Gb(v, kAgrPerson) == 0 && !GbHas(v, kAgrFlags, kFlImperative);
  };
  // nicht goes with its infinitive: Netzwerkliste beim Start nicht anzeigen.
  const bool negated = negation(at) && at + 1 < word_count && infinitive(at + 1);
  if (!negated && !infinitive(at)) return;
  // Two infinitives of one object go to the end together: Vergrößerung
  // aktivieren oder deaktivieren.
  int verbs = negated ? 2 : 1;
  if (!negated && at + 3 < word_count && cls_string[at + 1] == 'C' && infinitive(at + 2)) verbs = 3;
  int end = at + verbs;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
         cls_string[end] != '(' && (open == 0 || cls_string[end] != ')'))
    ++end;
  if (end <= at + verbs) return;
  // A preposition whose object the field after the label gives stays after
  // the verb (Применить к: Anwenden auf:); with an object of the verb in
  // front it stays last, the verb before it (Переместить задачу в: Aufgabe
  // verschieben nach).
  int last = end;
  if (cls_string[end - 1] == 'P') {
    if (end - 1 <= at + verbs || cls_string[end - 2] == 'P') return;
    last = end - 1;
  }
  bool afterPreposition = false;
  for (int k = at + verbs; k < end; ++k) {
    in_word* t = words[k];
    if (t != nullptr && t->cls == 'P') afterPreposition = true;
    if (t == nullptr || (t->cls != 'T' && t->cls != 't')) continue;
    if (label) {
      // A menu item or a button names what it does, with no article; a
      // place keeps its own (Verknüpfung auf dem Desktop erstellen).
      // The adjective after it then takes the strong ending (Ausgewähltes
      // Element verschieben).
      if (!afterPreposition) {
        SetClass(t, zq::cls::kDeleted);
        for (int j = k + 1; j < end && (cls_string[j] == 'A' || cls_string[j] == 'O'); ++j) {
          Clear(words[j], ru::kDefinite);
          Clear(words[j], ru::kIndefinite);
        }
      }
    } else {
      // A question asks about the thing in front of the reader.
      SetTranslation(t, "");
      Clear(t, ru::kIndefinite);
      Set(t, ru::kDefinite);
    }
  }
  // A label's adverbs in front go with its verb too: Downloadpfad immer
  // anzeigen. A question keeps them first (Wirklich die Dateien löschen?).
  const int from = label && !asks ? 1 + open : at;
  RuMove(last, from, verbs + at - from);
  RebuildSentence();
  // A second action joined by und or oder, with its own object, ends with
  // its infinitive as well: Aktuelle Datei schließen und die Datei mit
  // dem Namen öffnen.
  for (int k = 2; k + 2 < word_count; ++k) {
    if (cls_string[k] != 'C' || !infinitive(k + 1) ||
        !(LemmaIs(words[k], "и"_w1251) || LemmaIs(words[k], "или"_w1251)))
      continue;
    int stop = k + 2;
    while (stop < word_count && cls_string[stop] != 0 && std::strchr(kClauseEnds, cls_string[stop]) == nullptr &&
           cls_string[stop] != '(' && (open == 0 || cls_string[stop] != ')'))
      ++stop;
    if (stop <= k + 2 || std::strchr("TtNAO", cls_string[k + 2]) == nullptr) continue;
    if (label && (cls_string[k + 2] == 'T' || cls_string[k + 2] == 't')) {
      SetClass(words[k + 2], zq::cls::kDeleted);
      for (int j = k + 3; j < stop && (cls_string[j] == 'A' || cls_string[j] == 'O'); ++j) {
        Clear(words[j], ru::kDefinite);
        Clear(words[j], ru::kIndefinite);
      }
    }
    RuMove(stop, k + 1, 1);
    RebuildSentence();
    k = stop - 1;
  }
}

void CRuDeParser::MarkObjectBeforeLastVerb(int from, int verb, int end) {
  // With its subject before it, the first noun after the verb that no
  // preposition governs is its object, which keeps the verb's case when
  // the verb goes to the end (wenn der Benutzer einen Schlüssel eingibt).
  // With none, that noun may be the subject itself (wenn ein Fenster
  // erscheint).
  // (который right before the verb would join the object's phrase once
  // the verb has gone: it is left alone.)
  bool subject = false;
  for (int n = from; n < verb && !subject; ++n)
    subject = cls_string[n] == 'N' || (cls_string[n] == 'R' && Gb(words[n], kAgrPerson) != 0);
  if (!subject) return;
  for (int n = verb + 1; n < end; ++n) {
    if (std::strchr("NPR", cls_string[n]) == nullptr) continue;
    // A form that can only be the subject stays one (..., который
    // открывает пользователь: a person as the object would read
    // пользователя).
    const unsigned caseBits = Gb(words[n], kAgrCase);
    const bool subjectForm = caseBits == kCaseBitNominative || (caseBits == 0 && Has(words[n], ru::kAnimate));
    if (cls_string[n] == 'N' && !Has(words[n], sem::kSubject) && !subjectForm) Set(words[n], sem::kObject);
    return;
  }
}

void CRuDeParser::SubordinateVerbLast() {
  static constexpr const char* kJoining[] = {"und", "oder", nullptr};
  static constexpr const char* kSubordinating[] = {"dass", "wenn", "ob", "weil", "da", "als", "bevor", "nachdem", "bis",
                                                   "obwohl", "falls", "während"_w1252, nullptr};
  RebuildSentence();
  auto finite = [this](int j) {
    const in_word* v = words[j];
    if ((v->cls == 'V' && Gb(v, kAgrPerson) != 0 && !GbHas(v, kAgrFlags, kFlImperative)) ||
        ((v->cls == 'X' || v->cls == 'Y' || v->cls == 'x' || v->cls == 'U') && Gb(v, kAgrPerson) != 0))
      return true;
    // The будет of a future may carry no person of its own: its wird is
    // finite all the same (..., wird die Anwendung Symbole anzeigen).
    if (v->cls != 'X' && v->cls != 'x') return false;
    char first[kTranBufSize];
    FirstTranslation(v, first);
    return OneOfWords(first, kWerdenForms);
  };
  auto clauseEnd = [this](int from) {
    int end = from;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    return end;
  };
  bool moved = false;
  // k is the comma in front of the clause, or the sentence's start.
  for (int k = 0; k + 2 < word_count; ++k) {
    // A second question of whether joined by und has its verb last too (ob
    // sie eine Breite haben und ob sie als Rechteck angezeigt werden).
    const bool joined = k != 0 && (cls_string[k] == 'C' || cls_string[k] == ';') &&
                        OneOfWords(TranslationOf(words[k]), kJoining) && std::strchr("C;", words[k + 1]->cls) != nullptr &&
                        LemmaIs(words[k + 1], "ли"_w1251);
    if (k != 0 && !joined && cls_string[k] != ',' && static_cast<unsigned char>(cls_string[k]) != "г"_c1251) continue;
    in_word* opener = words[k + 1];
    char first[kTranBufSize];
    FirstTranslation(opener, first);
    // A relative pronoun may follow its preposition (das Fenster, in dem
    // der Text angezeigt wird).
    const int pronoun = opener->cls == 'P' && k + 3 < word_count ? k + 2 : k + 1;
    const bool relative = words[pronoun]->cls == 'A' && LemmaIs(words[pronoun], "который"_w1251);
    // A question word after a comma opens an indirect question: Ich weiß
    // nicht, wo die Datei ist.
    bool asks = false;
    if (k != 0 && opener->cls == 'D')
      for (const char* q : {"где"_w1251, "куда"_w1251, "откуда"_w1251, "почему"_w1251, "когда"_w1251, "как"_w1251,
                            "зачем"_w1251})
        asks = asks || LemmaIs(opener, q);
    const bool conjunction = (opener->cls == 'C' || opener->cls == ';') && OneOfWords(first, kSubordinating);
    if (!relative && !asks && !conjunction) continue;
    const int end = clauseEnd(pronoun + 1);
    for (int j = pronoun + 1; j < end; ++j) {
      if (!finite(j)) continue;
      if (j + 1 < end) {
        MarkObjectBeforeLastVerb(pronoun + 1, j, end);
        RuMove(end, j, 1);
        moved = true;
      }
      break;
    }
    // A clause that opens the sentence takes the first place of the main
    // clause after it, whose finite verb comes next: Wenn die Datei
    // geöffnet ist, kann das Programm sie nicht löschen.
    if (k == 0 && !relative && end + 1 < word_count && (cls_string[end] == ',' || static_cast<unsigned char>(cls_string[end]) == "г"_c1251)) {
      if (moved) RebuildSentence();
      int main = end + 1;
      // то of если ..., то is dann, which keeps the first place itself.
      if (LemmaIs(words[main], "то"_w1251)) ++main;
      const int mainEnd = clauseEnd(main);
      for (int j = main; j < mainEnd; ++j) {
        if (!finite(j)) continue;
        if (j > main) {
          // What stood before the verb is its subject, which the relations
          // would read as an object after it.
          for (int n = main; n < j; ++n)
            if (words[n]->cls == 'N') Set(words[n], sem::kSubject);
          RuMove(main, j, 1);
          moved = true;
        }
        break;
      }
      k = mainEnd - 1;
      continue;
    }
    k = end - 1;
  }
  if (moved) RebuildSentence();
}

void CRuDeParser::WhetherToBeDone() {
  // должен in a question of whether asks what is wanted: sollen (Ob das
  // Element den Raum füllen soll), not müssen.
  for (int k = 1; k + 1 < word_count; ++k) {
    if (cls_string[k] != 'C' || !LemmaIs(words[k], "ли"_w1251)) continue;
    for (int j = k + 1; j < word_count && std::strchr(kClauseEnds, cls_string[j]) == nullptr; ++j)
      if (words[j]->cls == 'U' && std::strcmp(TranslationOf(words[j]), "müssen"_w1252) == 0)
        SetTranslation(words[j], "sollen");
  }
  if (sentence_mark == '?') return;
  RebuildSentence();
  if (word_count < 5 || cls_string[1] != 'C' || !LemmaIs(words[1], "ли"_w1251)) return;
  int end = 2;
  while (end < word_count && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
  int verb = 0;
  int subject = 0;
  // The noun of a preposition before the object is not the object (ob in
  // der Liste verborgene Dateien angezeigt werden).
  bool governed = false;
  for (int j = 2; j < end; ++j) {
    const in_word* w = words[j];
    // A finite verb, or the будет or должен of a future or a modal, has a
    // clause of its own (Ob die Anwendung zeichnen wird).
    if ((w->cls == 'V' && Gb(w, kAgrPerson) != 0) || std::strchr("XxUY", w->cls) != nullptr) return;
    if (w->cls == 'P') governed = true;
    if (subject == 0 && w->cls == 'N' && !governed) subject = j;
    if (w->cls == 'N') governed = false;
    if (verb == 0 && w->cls == 'V' && Gb(w, kAgrPerson) == 0 && !GbHas(w, kAgrFlags, kFlImperative)) verb = j;
  }
  if (verb == 0 || subject == 0 || subject > verb) return;
  in_word* v = words[verb];
  char first[kTranBufSize];
  FirstTranslation(v, first);
  if (first[0] == '\0' || std::strchr(first, ' ') != nullptr || OneOfWords(first, kIntransitiveVerbs)) return;
  in_word* noun = words[subject];
  SetGb(noun, kAgrCase, kCaseBitNominative);
  for (int j = 2; j < subject; ++j)
    if (words[j]->cls == 'A') SetGb(words[j], kAgrCase, kCaseBitNominative);
  SetClass(v, 'E');
  RuMove(end, verb, 1);
  RebuildSentence();
  if (in_word* will = RuInsert(end, 'x', "werden")) {
    SetGb(will, kAgrPerson, 3);
    SetGb(will, kAgrNumber, Gb(noun, kAgrNumber) == 1 ? 1 : 0);
  }
  RebuildSentence();
}

void CRuDeParser::ArticleAfterConjunction() {
  if (sentence_mark != 10) return;
  static constexpr const char* kSubordinating[] = {"dass", "wenn", "ob", "weil", "falls", "obwohl", nullptr};
  RebuildSentence();
  bool added = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    if ((cls_string[k] != 'C' && cls_string[k] != ';') || !OneOfWords(TranslationOf(words[k]), kSubordinating)) continue;
    int n = k + 1;
    while (n < word_count && cls_string[n] == 'A' && !IsPossessiveOrDemonstrative(words[n]) && !IsAll(words[n])) ++n;
    if (n >= word_count || cls_string[n] != 'N') continue;
    const in_word* noun = words[n];
    if (Has(noun, ru::kNoArticle) || Has(noun, ru::kProperNoun) ||
        (Gb(noun, kAgrCase) != 0 && !GbHas(noun, kAgrCase, kCaseBitNominative)))
      continue;
    // Only the subject of a clause with a verb of its own: ob Text is no
    // clause.
    bool verb = false;
    for (int j = n + 1; j < word_count && std::strchr(kClauseEnds, cls_string[j]) == nullptr && !verb; ++j)
      verb = std::strchr("VXxUY", cls_string[j]) != nullptr && Gb(words[j], kAgrPerson) != 0;
    if (!verb) continue;
    // Its adjectives take the weak ending after it (die verborgenen Dateien).
    for (int j = k + 1; j < n; ++j) Set(words[j], ru::kDefinite);
    if (in_word* t = RuInsert(k + 1, 'T', "")) {
      Set(t, ru::kDefinite);
      added = true;
    }
    RebuildSentence();
  }
  if (added) RebuildSentence();
}

void CRuDeParser::KnowingThat() {
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || !LemmaIs(v, "знать"_w1251)) continue;
    int j = k + 1;
    while (j < word_count && (words[j]->cls == 'D' || words[j]->cls == 'K')) ++j;
    if (j < word_count && std::strchr("*,;:", words[j]->cls) != nullptr) {
      SetTranslation(v, "wissen");
      continue;
    }
    // A person or a thing named is known (Ich kenne den Lehrer, Ich kenne
    // ihn); это, что, всё alone are facts one knows (Ich weiß das).
    const in_word* object = j < word_count ? words[j] : nullptr;
    if (object != nullptr && j == k + 1 && std::strchr("NTAMt", object->cls) != nullptr &&
        !LemmaIs(object, "это"_w1251) && !LemmaIs(object, "что"_w1251) && !LemmaIs(object, "всё"_w1251) &&
        !zq::fromru::IsAll(object) &&
        (object->cls != 'A' || (j + 1 < word_count && std::strchr("NA", words[j + 1]->cls) != nullptr) ||
         LemmaIs(object, "его"_w1251) || LemmaIs(object, "её"_w1251) || LemmaIs(object, "их"_w1251)))
      SetTranslation(v, "kennen");
  }
}

void CRuDeParser::PassiveAfterModal() {
  // быть with a participle after a modal is the passive's werden (Файл не
  // может быть удалён: Die Datei kann nicht gelöscht werden; должен быть
  // сохранён: muss gespeichert werden), not the state's sein. The verb
  // bracket has put быть after the participle; a participle the lookup
  // read as a short adjective (открыт) is written undeclined.
  RebuildSentence();
  for (int k = 2; k < word_count; ++k) {
    in_word* be = words[k];
    if (be->cls != 'X' || Gb(be, kAgrPerson) != 0 || !SourceTextIs(be, "быть"_w1251)) continue;
    int p = k - 1;
    while (p > 0 && (cls_string[p] == 'K' || cls_string[p] == 'D')) --p;
    in_word* part = words[p];
    const bool participle = part->cls == 'E' && GbSet(part, kAgrPassive);
    char first[kTranBufSize];
    FirstTranslation(part, first);
    const std::size_t n = std::strlen(first);
    // geöffnet, gespeichert, verbunden: the form of a participle.
    const bool shortParticiple = part->cls == 'A' && GbSet(part, kAgrShort) && n > 4 &&
                                 (first[n - 1] == 't' || EndsWithText(first, "en")) &&
                                 (std::strncmp(first, "ge", 2) == 0 || std::strstr(first, "ge") != nullptr ||
                                  EndsWithText(first, "iert"));
    if (!participle && !shortParticiple) continue;
    bool modal = false;
    for (int j = p - 1; j > 0 && !modal && std::strchr(kClauseEnds, cls_string[j]) == nullptr; --j)
      modal = cls_string[j] == 'U';
    if (!modal) continue;
    SetTranslation(be, "werden");
    if (shortParticiple) {
      SetClass(part, kShortClass);
      SetTranslation(part, first);
    }
  }
  RebuildSentence();
}

void CRuDeParser::ThereIsNone() {
  // нет with a genitive after something in its clause says a thing is not
  // there: es gibt kein ... (В папке нет файлов: Im Ordner gibt es keine
  // Dateien; Если нет файлов, ...: Wenn es keine Dateien gibt, ...), with
  // the verb last in a clause of wenn or dass. The one who has none, у
  // with its noun, is the subject of haben (У сервера нет ключа: Der
  // Server hat keinen Schlüssel).
  static constexpr const char* kSubordinating[] = {"dass", "wenn", "ob", "weil", "als", "falls", "obwohl", nullptr};
  RebuildSentence();
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* no = words[k];
    if (no->cls != 'K' || !LemmaIs(no, "нет"_w1251)) continue;
    int n = k + 1;
    while (n < word_count && std::strchr("TtA", cls_string[n]) != nullptr) ++n;
    if (n >= word_count || cls_string[n] != 'N' || !GbHas(words[n], kAgrCase, kCaseBitGenitive)) continue;
    int start = k - 1;
    while (start > 0 && std::strchr(kClauseEnds, cls_string[start]) == nullptr) --start;
    // A conjunction ends a clause and opens the next one.
    if (start < 1 || (cls_string[start] != 'C' && cls_string[start] != ';')) ++start;
    int end = n + 1;
    while (end < word_count && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    char first[kTranBufSize];
    FirstTranslation(words[start], first);
    // A relative clause keeps its verb last too, es after the pronoun (für
    // die es keinen Namen gibt).
    const int pronoun = cls_string[start] == 'P' && start + 1 < k ? start + 1 : start;
    const bool relative = words[pronoun]->cls == 'A' && LemmaIs(words[pronoun], "который"_w1251);
    const bool subordinate =
        relative || ((cls_string[start] == 'C' || cls_string[start] == ';') && OneOfWords(first, kSubordinating));
    // нет opening the sentence is a heading's (Нет файлов: Keine Dateien)
    // or an answer's, as is one after a colon (Ошибка: нет файлов); one
    // after a comma has nothing to hang on.
    const bool heading = start == k && cls_string[k - 1] == ':';
    if (start == k && !heading) continue;
    const bool opens = start + 1 == k && cls_string[start] == 'C';
    // A finite verb of its own in the clause makes нет another word.
    bool verb = false;
    for (int j = start; j < end && !verb; ++j)
      verb = j != k && std::strchr("VXxYU", cls_string[j]) != nullptr && Gb(words[j], kAgrPerson) != 0;
    if (verb) continue;
    // у and its owner, the clause's first words.
    int owner = 0;
    if (!subordinate && cls_string[start] == 'P' && LemmaIs(words[start], "у"_w1251)) {
      owner = start + 1;
      while (owner < k && std::strchr("TtA", cls_string[owner]) != nullptr) ++owner;
      if (owner + 1 != k || cls_string[owner] != 'N') owner = 0;
    }
    in_word* thing = words[n];
    in_word* at = words[start];
    // The words are put in from the last place to the first, and the
    // article places go last, that no place moves under another.
    if (owner != 0) {
      for (int j = start + 1; j <= owner; ++j) SetGb(words[j], kAgrCase, kCaseBitNominative);
      if (in_word* have = RuInsert(k, 'Y', "haben")) {
        SetGb(have, kAgrPerson, 3);
        SetGb(have, kAgrNumber, Gb(words[owner], kAgrNumber));
      }
    } else if (!heading) {
      // The thing is the object of geben, in the accusative (keinen Zugriff).
      auto give = [this](int at) {
        if (in_word* v = RuInsert(at, 'V', "geben")) {
          SetGb(v, kAgrPerson, 3);
          SetGb(v, kAgrNumber, 0);
          SetGb(v, kAgrCase, kCaseBitAccusative);
        }
      };
      Set(thing, sem::kObject);
      Set(no, sem::kObject);
      if (subordinate) {
        // dass es im Ordner keine Dateien gibt.
        give(end);
        RuInsert(relative ? pronoun + 1 : start + 1, 'D', "es");
      } else if (opens) {
        // und es gibt keine Dateien.
        give(k);
        RuInsert(k, 'D', "es");
      } else {
        RuInsert(k, 'D', "es");
        give(k);
      }
    }
    if (owner != 0) SetClass(at, zq::cls::kDeleted);
    SetClass(no, 'O');
    SetTranslation(no, "kein");
    SetGb(no, kAgrNumber, Gb(thing, kAgrNumber));
    Set(thing, ru::kNoArticle);
    for (in_word* w = no;; w = next_word(w)) {
      SetGb(w, kAgrCase, heading ? 0 : kCaseBitAccusative);
      if (w->cls == 'T' || w->cls == 't') SetClass(w, zq::cls::kDeleted);
      // The adjectives after kein take the mixed endings (keine neuen Dateien).
      if (w->cls == 'A') Set(w, ru::kPossessive);
      if (w == thing) break;
    }
    RebuildSentence();
    return;
  }
}

void CRuDeParser::NoneOf() {
  RebuildSentence();
  if (word_count < 4) return;
  in_word* no = words[1];
  if (no->cls != 'K' || !LemmaIs(no, "нет"_w1251)) return;
  int n = 2;
  while (n < word_count && words[n]->cls == 'A') ++n;
  if (n >= word_count || words[n]->cls != 'N' || !GbHas(words[n], kAgrCase, kCaseBitGenitive)) return;
  // The rest of the line must be the noun's own (Нет файла, not Нет, файл
  // не найден): a phrase or a clause of its own may follow it (Нет файлов
  // для отображения: Keine Dateien für die Anzeige).
  if (n + 1 < word_count && std::strchr("*P,", cls_string[n + 1]) == nullptr) return;
  SetClass(no, 'O');
  SetTranslation(no, "kein");
  SetGb(no, kAgrNumber, Gb(words[n], kAgrNumber));
  for (int k = 1; k <= n; ++k) SetGb(words[k], kAgrCase, 0);
  // The adjectives after kein take the mixed endings (keine neuen Dateien).
  for (int k = 2; k < n; ++k) Set(words[k], ru::kPossessive);
  RebuildSentence();
}


void CRuDeParser::ParticipleOpensMessage() {
  RebuildSentence();
  // The sentence's start, or the message after a label and its colon
  // (Ошибка: обнаружен конфликт).
  int k = 1;
  if (word_count > 4 && words[1]->cls == 'N' && words[2]->cls == ':')
    k = 3;
  else if (word_count > 5 && words[1]->cls == 'T' && words[2]->cls == 'N' && words[3]->cls == ':')
    k = 4;
  // Не найден файл: es wurde keine Datei gefunden.
  in_word* no = nullptr;
  if (k + 3 < word_count && words[k]->cls == 'K' && LemmaIs(words[k], "не"_w1251)) {
    no = words[k];
    ++k;
  }
  if (k + 2 >= word_count) return;
  // Right before its noun the analysis took the participle for an
  // attribute, which a short form never is (Обнаружена ошибка): its
  // article goes to the noun.
  if (words[k]->cls == 'T' && k + 3 < word_count && words[k + 1]->cls == 'A' && words[k + 1]->entry_cls == 'E' &&
      GbSet(words[k + 1], kAgrShort) && words[k + 2]->cls == 'N') {
    RuMove(k + 2, k, 1);
    SetClass(words[k], 'E');
    SetEntry(words[k], 'V');
    SetGb(words[k], kAgrPassive, 1);
    RebuildSentence();
  }
  in_word* part = words[k];
  if (part->cls != 'E' || !GbSet(part, kAgrShort) || !GbSet(part, kAgrPassive)) return;
  int n = k + 1;
  // A count in front (Найдено 5 файлов) puts its noun in the genitive.
  bool counted = false;
  while (n + 1 < word_count && std::strchr("TtAOH", cls_string[n]) != nullptr) counted = counted || words[n++]->cls == 'H';
  in_word* noun = words[n];
  if (noun->cls != 'N' || (!counted && Gb(noun, kAgrCase) != 0 && !GbHas(noun, kAgrCase, kCaseBitNominative))) return;
  // What the message reports is news (ein Fehler, Dateien), unless its name
  // or placeholder follows (das Verzeichnis %s, «foo»).
  const auto quote = static_cast<unsigned char>(n + 1 < word_count ? cls_string[n + 1] : 0);
  const bool named = quote == '%' || quote == '#' || quote == kOpenQuote || quote == zq::cls::kUnknownCapital;
  // An article place the passes dropped (the terse message Не найден
  // файл has none) comes back: the thing is named in a full sentence.
  if (!counted && words[k + 1]->cls != 'T' && words[k + 1]->cls != 'O' && !Has(noun, ru::kNoArticle) &&
      !Has(noun, ru::kProperNoun)) {
    if (in_word* t = RuInsert(k + 1, 'T', "")) {
      Set(t, named ? ru::kDefinite : ru::kIndefinite);
      RebuildSentence();
      ++n;
    }
  }
  in_word* article = words[k + 1]->cls == 'T' && !named && !Has(noun, ru::kDefinite) ? words[k + 1] : nullptr;
  if (article != nullptr) {
    Clear(article, ru::kDefinite);
    Set(article, ru::kIndefinite);
  }
  // Nothing found is kein before the noun; a named thing not found keeps
  // nicht before its participle (Es wurde die Datei %s nicht gefunden).
  if (no != nullptr && article != nullptr) {
    SetClass(article, 'O');
    SetTranslation(article, "kein");
    SetGb(article, kAgrNumber, Gb(noun, kAgrNumber));
    SetClass(no, zq::cls::kDeleted);
    no = nullptr;
    RebuildSentence();
    --k;
  }
  const int start = no != nullptr ? k - 1 : k;
  in_word* x = RuInsert(start, 'x', "werden");
  if (x == nullptr) return;
  RuSetPreText(x, start == 1 ? "Es " : "es ");
  x->agr[kAgrTense] = 1;
  x->agr[kAgrPerson] = 3;
  x->agr[kAgrNumber] = noun->agr[kAgrNumber];
  RebuildSentence();
  // The participle goes last in its clause, after the name in quotes too,
  // and its nicht with it.
  const int at = no != nullptr ? k : k + 1;
  const int moved = no != nullptr ? 2 : 1;
  int end = at + moved;
  while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
         (words[end]->kind != zq::kDelimKind || std::strchr(kNameMarks, cls_string[end]) != nullptr))
    ++end;
  if (end > at + moved) RuMove(end, at, moved);
  RebuildSentence();
}

void CRuDeParser::ReflexivePassive() {
  RebuildSentence();
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    // будут сохраняться, said of a thing: werden gespeichert, the future's
    // werden with the participle.
    in_word* v = words[k];
    // The singular's wird counts as much as the plural's werden (Der Ordner
    // wird verwendet), and a negation may stand between (wird nicht
    // gespeichert).
    int w = k - 1;
    while (w > 1 && (cls_string[w] == 'K' || cls_string[w] == 'D')) --w;
    if (v->cls == 'V' && Gb(v, kAgrPerson) == 0 && words[w]->cls == 'x' && words[w]->text[0] != '\0' &&
        OneOfWords(TranslationOf(words[w]), kWerdenForms) &&
        PassiveOfThing(v, w, [this](int j) { return RuWordAt(j); })) {
      SetClass(v, 'E');
      changed = true;
      // The participle closes its clause (wird für die Aufnahme verwendet).
      // A hyphen glued inside a word (Message-ID) does not end it.
      int end = k + 1;
      while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
             (words[end]->kind != zq::kDelimKind || GluedHyphen(words[end])))
        ++end;
      if (end > k + 1) {
        RuMove(end, k, 1);
        RebuildSentence();
      }
    }
  }
  // The -ся infinitive after a modal of a thing is the passive's as well:
  // Окно должно отображаться: Das Fenster muss angezeigt werden.
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || Gb(v, kAgrPerson) != 0 || GbHas(v, kAgrFlags, kFlImperative) ||
        Has(v, ru::kReflexiveOnly) || v->lemma == nullptr || cls_string[k - 1] != 'U' ||
        (words[k + 1]->kind == zq::kDelimKind && words[k + 1]->text[0] == '/'))
      continue;
    const auto textLength = static_cast<short>(strnlen(v->text, sizeof v->text));
    if (isflex(v->text, textLength, "ся"_w1251) == 0 && isflex(v->text, textLength, "сь"_w1251) == 0) continue;
    char first[kTranBufSize];
    FirstTranslation(v, first);
    if (first[0] == '\0' || std::strchr(first, ' ') != nullptr || OneOfWords(first, kIntransitiveVerbs)) continue;
    bool thing = false;
    for (int j = k - 2; j > 0; --j) {
      const in_word* x = words[j];
      if (x == nullptr || std::strchr(kClauseEnds, x->cls) != nullptr) break;
      if (x->cls == 'R' || x->cls == 'M') break;
      if (x->cls == 'N') {
        thing = !Has(x, ru::kAnimate);
        break;
      }
    }
    if (!thing) continue;
    in_word* be = RuInsert(k + 1, 'V', "werden");
    if (be == nullptr) continue;
    SetClass(v, 'E');
    SetGb(v, kAgrPassive, 1);
    changed = true;
    // Both close the clause (muss im Ordner gespeichert werden).
    int end = k + 2;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
           words[end]->kind != zq::kDelimKind)
      ++end;
    if (end > k + 2) {
      RuMove(end, k, 2);
      RebuildSentence();
    }
    ++k;
  }
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || Gb(v, kAgrPerson) != 3 || Gb(v, kAgrTense) != 0 ||
        GbHas(v, kAgrFlags, kFlImperative) || Has(v, ru::kReflexiveOnly) || v->lemma == nullptr)
      continue;
    const auto textLength = static_cast<short>(strnlen(v->text, sizeof v->text));
    if (isflex(v->text, textLength, "ся"_w1251) == 0 && isflex(v->text, textLength, "сь"_w1251) == 0) continue;
    // A German verb of no object (beginnen, erscheinen, sein) says the -ся
    // form itself, and one with sich says it with its pronoun.
    char first[kTranBufSize];
    FirstTranslation(v, first);
    if (first[0] == '\0' || std::strchr(first, ' ') != nullptr || OneOfWords(first, kIntransitiveVerbs)) continue;
    // Nor is one that governs an infinitive (пытается выполнить: versucht,
    // auszuführen).
    if (const in_word* next = words[k + 1]; next != nullptr && next->cls == 'V' && Gb(next, kAgrPerson) == 0) continue;
    // The subject, the nearest noun or pronoun before: a person does the
    // action (Они учатся), a thing has it done.
    bool thing = true;
    for (int j = k - 1; j > 0; --j) {
      const in_word* x = words[j];
      if (x == nullptr || std::strchr(kClauseEnds, x->cls) != nullptr) break;
      if (x->cls == 'R' || x->cls == 'M' || static_cast<unsigned char>(x->cls) == zq::cls::kUnknownCapital) {
        thing = LemmaIs(x, "это"_w1251) || LemmaIs(x, "оно"_w1251);
        break;
      }
      if (x->cls == 'N') {
        thing = !Has(x, ru::kAnimate);
        break;
      }
    }
    if (!thing) continue;
    // werden stands before the negation and the adverbs of the verb, which
    // stay between it and the participle (wird nicht unterstützt).
    int at = k;
    while (at > 1 && (cls_string[at - 1] == 'K' || cls_string[at - 1] == 'D')) --at;
    in_word* x = RuInsert(at, 'x', "werden");
    if (x == nullptr) continue;
    TakePersonNumber(x, v);
    // A passive that opens its sentence has es in front, the subject after
    // it (Es wird ein Neustart benötigt, Es werden Administratorrechte
    // benötigt), not the pronoun a verb with no subject was given.
    if (v->prefix_tran[0] != '\0') {
      RuSetPreText(x, "Es ");
      v->prefix_tran[0] = '\0';
    }
    SetClass(v, 'E');
    SetGb(v, kAgrPerson, 0);
    ++k;  // v now stands one further on
    int end = k + 1;
    while (end < word_count && cls_string[end] != 0 && std::strchr(kClauseEnds, cls_string[end]) == nullptr &&
           words[end]->kind != zq::kDelimKind)
      ++end;
    if (end > k + 1) RuMove(end, k, 1);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuDeParser::RoleAfterAls() {
  RebuildSentence();
  bool removed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* als = words[k];
    if (als == nullptr || als->cls != 'P') continue;
    char first[kTranBufSize];
    FirstTranslation(als, first);
    if (std::strcmp(first, "als") != 0) continue;
    int n = k + 1;
    in_word* article = nullptr;
    if (cls_string[n] == 'T' || cls_string[n] == 't') article = words[n++];
    while (n < word_count && cls_string[n] == 'A') ++n;
    if (n >= word_count || cls_string[n] != 'N') continue;
    SetGb(als, kAgrCase, 0);
    for (int j = k + 1; j <= n; ++j) SetGb(words[j], kAgrCase, 0);
    if (article != nullptr && TranslationOf(article)[0] == '\0') {
      SetClass(article, zq::cls::kDeleted);
      removed = true;
    }
    k = n;
  }
  if (removed) RebuildSentence();
}

void CRuDeParser::LabelBeforeColon() {
  // Ошибка: файл не найден. A noun before the colon names what the message
  // is (Fehler:, Achtung:), with no article; a terse message after it says
  // none either (Fehler: Datei nicht gefunden.).
  RebuildSentence();
  if (word_count < 5 || (cls_string[1] != 'T' && cls_string[1] != 't') || cls_string[2] != 'N' || cls_string[3] != ':')
    return;
  SetClass(words[1], zq::cls::kDeleted);
  if (word_count > 8 && (cls_string[4] == 'T' || cls_string[4] == 't') && cls_string[5] == 'N' &&
      cls_string[6] == 'K' && cls_string[7] == 'E' && cls_string[8] == '*')
    SetClass(words[4], zq::cls::kDeleted);
  RebuildSentence();
}

void CRuDeParser::NoArticleOnHeading() {
  LabelBeforeColon();
  RebuildSentence();
  // A lone adjective (Автоматический, (автоматический)) says what a thing
  // is, as a predicate would: undeclined (automatisch).
  int a = 1;
  while (a < word_count && cls_string[a] == '(') ++a;
  if (a < word_count && cls_string[a] == 'A' && !IsPossessiveOrDemonstrative(words[a]) && !IsAll(words[a])) {
    int n = a + 1;
    while (n < word_count && cls_string[n] == ')') ++n;
    if (n < word_count && cls_string[n] == '*' && n + 1 == word_count) Set(words[a], ru::kShortForm);
  }
  // Fehler! as much as Fehler.
  if (sentence_mark != '.' && sentence_mark != '!') return;
  // An adjective that finds a fault (Неверное имя файла.) makes the line a
  // message about it, not a pointer to a thing: Ungültiger Dateiname.
  // The fault may name where it is (Недопустимое смещение трека в
  // LOF-файле.: Ungültiger Spurversatz in LOF-Datei.) as long as no verb
  // makes the line a statement.
  bool verbless = true;
  for (int k = 4; k < word_count; ++k) verbless = verbless && std::strchr("VXxYUE", cls_string[k]) == nullptr;
  const bool fault = word_count >= 5 && verbless && (cls_string[1] == 'T' || cls_string[1] == 't') && cls_string[2] == 'A' &&
                     cls_string[3] == 'N' && Gb(words[3], kAgrNumber) == 0 &&
                     (LemmaIs(words[2], "неверный"_w1251) || LemmaIs(words[2], "недопустимый"_w1251) ||
                      LemmaIs(words[2], "неправильный"_w1251) || LemmaIs(words[2], "некорректный"_w1251) ||
                      LemmaIs(words[2], "недействительный"_w1251) || LemmaIs(words[2], "неизвестный"_w1251));
  if (!fault && !HeadingNounPhrase(words, cls_string, word_count)) return;
  // With no article the adjective takes the strong ending.
  if (fault) Clear(words[2], ru::kDefinite);
  SetClass(words[1], zq::cls::kDeleted);
  RebuildSentence();
}

bool CRuDeParser::RuDePostCase(int table, const RuleRow& row, RuleMatch& m) {
  const short s = m.start;
  const short e = m.end;
  in_word* S = RuWordAt(s);
  in_word* E = RuWordAt(e);
  in_word* S1 = RuWordAt(s + 1);
  in_word* E1 = RuWordAt(e - 1);
  if (S == nullptr || E == nullptr) return true;
  switch (table * 100 + row.action) {
    // rule 0 "[NWЙ]^[NWЙ]"
    case 101: {
      // A line without a stop is a label: its dash joins the names of a
      // menu path (Datei — Drucken) and says no "ist".
      if (sentence_mark == kLabelMark) return true;
      // A hyphen glued to its words joins a compound (HTTP-запрос).
      if (const in_word* dash = RuWordAt(s + 1); dash != nullptr && dash->mark == ' ') return true;
      in_word* x = RuInsert(e, 'X', "sein");
      if (x == nullptr) return true;
      x->agr[kAgrPerson] = 3;
      if (S->head != nullptr) x->agr[kAgrNumber] = S->head->agr[kAgrNumber];
      // The dash stood before the new word.
      SetClass(RuWordAt(e - 1), kBlank);
      return true;
    }
    // rule 1 "[gGV]<DNM>P"
    case 104: {
      if (Is(E1, 'P') && Mark(E1) == 'P') return true;
      const unsigned char letter = ru::PrepositionLetter(S);
      if (!MarkIs(E, 'w') && Marker(E) == 0 && ru::PrepositionLetter(E) == letter && letter >= 0xE0 && letter <= 0xEE) {
        E->mark = 'P';
        const unsigned n = Get(S, ru::kPrepositionNumber);
        if (n == 9) {
          SetTranMarker(S, '9');
        } else {
          const auto digit = static_cast<unsigned char>(n >= 10 ? '0' + n / 10 : '0' + n);
          SetTranMarker(E, digit);
          SetTranMarker(S, digit);
        }
      }
      return true;
    }
    // rule 2 "NY"
    case 105:
      if (S->head != nullptr && Is(S->head, 'N')) {
        E->agr[kAgrPerson] = 3;
        E->agr[kAgrNumber] = S->head->agr[kAgrNumber];
      }
      return true;
    // rule 3 "WY"
    case 106:
      E->agr[kAgrPerson] = 3;
      E->agr[kAgrNumber] = 1;
      return true;
    // rule 4 "*NX"
    case 107:
      if (S1 != nullptr && S1->head != nullptr && Is(S1->head, 'N') && E->agr[kAgrPerson] == 0) {
        E->agr[kAgrPerson] = 3;
        E->agr[kAgrNumber] = S1->head->agr[kAgrNumber];
      }
      return true;
    // rule 5 "[WN]M"
    case 110:
      if (Gb(E, kAgrCase) & kCaseBitDative) RuSetPreText(E, kInfinitivePreText);
      return true;
    // rule 6 "[*J]M<XK>VN"
    case 112:
      if (E1 != nullptr && BeforeFirstParen(E1) == 'i') {
        SetTranMarker(E1, 'i');
        RuExchange(s + 1, e);
        RebuildSentence();
      }
      return true;
    // rule 7 "мN"
    case 113:
      RuExchange(s, e);
      RebuildSentence();
      return true;
    // rules 18 "XEP*", 19 "KVP*"
    case 114:
    // rule 14 "*DXE[NW][*J;]"
    case 126:
      RuExchange(s + 1, e - 1);
      RebuildSentence();
      return true;
    // rule 20 "KUNV"
    case 116:
      RuMove(s, s + 1, 2);
      return true;
    // rule 8 "VSBV"
    case 120:
      SetClass(S1, 'M');
      RuMove(s + 1, e - 1, 2);
      return true;
    // rule 9 "USV"
    case 121:
      SetClass(S1, 'M');
      RuMove(s + 1, e, 1);
      return true;
    // rule 10 "BSKBV"
    case 122:
      SetClass(S1, 'M');
      SetClass(S, kBlank);
      RuMove(s + 1, e - 2, 3);
      return true;
    // rule 11 "VP<M>N[*sJ]"
    case 123:
      RuMove(s + 1, e - 1, 1);
      return true;
    // rule 12 "EpNN"
    case 124:
      RuMove(s, e, 1);
      return true;
    // rule 13 "мV<NPM>[;*]"
    case 125:
      RuMove(s, s + 1, e - s - 1);
      return true;
    // rule 15 "VBV<NP>[C,]V"
    case 131:
      if (Gb(E, kAgrNumber) == 0 && Gb(E, kAgrPerson) == 0 && !Has(E, ru::kImperative) && S1 != nullptr) {
        char copy[kTranBufSize];
        strncpy0(copy, TranslationOf(S1), kTranBufMax);
        RuInsert(e, 'B', copy);
      }
      return true;
    // rule 21 "JR[VU]"
    case 135:
      if (Has(S, ru::kFlagSmallW)) {
        RuExchange(s + 1, e);
        RebuildSentence();
      }
      return true;
    // rule 16 "UVN*"
    case 140:
      Set(E1, sem::kObject);
      RuExchange(s + 1, e - 1);
      RebuildSentence();
      return true;
    // rule 17 "[;*]PVN*"
    case 141:
      Set(E1, sem::kSubject);
      SetGb(RuWordAt(e - 2), kAgrCase, 0);
      return true;

    // rule 0 "R[XxYVU]"
    case 201:
      // A pronoun of no person (ничего) is no subject to agree with.
      if (S->agr[kAgrPerson] == 0) return true;
      E->agr[kAgrPerson] = S->agr[kAgrPerson];
      E->agr[kAgrNumber] = S->agr[kAgrNumber];
      return true;
    // rule 1 "~[TO]AN"
    case 202:
      if (Is(S, 'P') && Gb(S, kAgrAspect) == 1 && Has(S, ru::kDefinite)) return true;
      if (Has(E1, ru::kSuperlative)) {
        if (in_word* t = RuInsert(s + 1, 'T', "")) Set(t, ru::kDefinite);
      }
      return true;
    // rule 2 "H`года`"
    case 210:
    // rules 3 "H`долларов``США`", 4 "H`долларов``сша`"
    case 211:
      return true;
    // rule 5 "[*;:]V"
    case 223:
      // A verb that opens the sentence with no subject: "Es" for the third
      // person singular, and the pronoun that Russian leaves out for the
      // others ("Читаю" is "Ich lese", not "Es lese"; "Говорят", "Sie sagen").
      // Before ли it opens a question whose subject follows (Существует
      // ли файл?: Existiert die Datei?).
      if (sentence_mark == '?' && Is(RuWordAt(e + 1), 'C') && LemmaIs(RuWordAt(e + 1), "ли"_w1251)) return true;
      if (Gb(E, kAgrPerson) == 0) return true;
      // A description opens with the present of its verb and names no
      // subject (Повторяет выделенную область: Wiederholt den markierten
      // Bereich, Добавляет ...: Fügt ... hinzu). A verb that says a thing is
      // there or happens (Отсутствуют сцены: Es fehlen Szenen) and a -ся
      // form, which becomes a passive, have their subject after them and
      // es in front; so has a verb alone (Темнеет: Es dunkelt).
      if (Gb(E, kAgrPerson) == 3 && Gb(E, kAgrTense) == 0 && !GbHas(E, kAgrFlags, kFlImperative)) {
        const in_word* next = RuWordAt(e + 1);
        // A comma after it opens what it describes (Определяет, содержит ли
        // ...: Bestimmt, ob ...): the verb is not alone.
        const bool alone = next == nullptr || (std::strchr(kClauseEnds, next->cls) != nullptr && next->cls != ',');
        const auto textLength = static_cast<short>(strnlen(E->text, sizeof E->text));
        const bool reflexive =
            isflex(E->text, textLength, "ся"_w1251) != 0 || isflex(E->text, textLength, "сь"_w1251) != 0;
        bool happening = false;
        for (const char* lemma : kHappeningVerbs) happening = happening || LemmaIs(E, lemma);
        if (happening && !alone) {
          RuSetPreText(E, "Es ");
          return true;
        }
        if (!happening && !reflexive && !alone && Gb(E, kAgrNumber) != 1) return true;
      }
      RuSetPreText(E, DroppedSubject(Gb(E, kAgrPerson), Gb(E, kAgrNumber)));
      return true;
    // rule 6 "K[XUY]"
    case 238:
      RuExchange(s, e);
      RebuildSentence();
      return true;
    // rules 7 "[DK]XE", 8 "[DK]x[XV]"
    case 239:
      RuExchange(s, s + 1);
      RebuildSentence();
      return true;
    // rule 12 "Vs[RN]"
    case 245:
      if (Has(S, ru::kFlagSmallO)) {
        SetClass(E1, kBlank);
        RebuildSentence();
      }
      return true;
    // rule 17 "[TO]A"
    case 250:
      if (Has(E, ru::kSuperlative) && Has(S, ru::kIndefinite)) {
        Clear(S, ru::kIndefinite);
        Set(S, ru::kDefinite);
      } else if (Has(S, ru::kPossessive) || Has(S, ru::kIndefinite)) {
        Set(E, ru::kPossessive);
        Clear(E, ru::kDefinite);
      } else if (Has(S, ru::kDefinite)) {
        Clear(E, ru::kIndefinite);
        Set(E, ru::kDefinite);
      }
      return true;
    default:
      return false;
  }
}

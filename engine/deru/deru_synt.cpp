// The first analysis of a German sentence: the order of its tables, and the
// hand-coded cases of tables 1 and 2 over the words.
//
// German writes its nouns with a capital, so most of what tables 1 and 2
// settle comes from the case of a word's first letters: a word the finder
// left between noun and verb ('Z') is a noun when capitalised, an adjective
// or a verb otherwise; a capitalised word after an article that no
// dictionary holds is a proper name ('Й'). Numbers that are years, times or
// ranges become 'h'; pairs joined by a hyphen or slash, enumerations of
// adjectives and nouns, and the subject labels at the start of translations
// are settled here too. Table 3 and the correction of questions work on the
// phrase groups (deru_synt3.cpp).
//
// Names in the cases: s is the word where the rule matched, e the last
// matched word, e1 and e2 the words one and two before e. A name is null
// when the place lies outside the sentence, and every test of a null word
// fails (enru_actions.h), so no case reads past the word array.

#include <algorithm>
#include <array>
#include <span>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <strings.h>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/char_codes.h"
#include "common/misc_text.h"
#include "common/word_queue.h"
#include "engine/core/engine.h"
#include "engine/core/subject_labels.h"
#include "engine/deru/deru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/deru/deru_synt_tables.h"
#include "engine/rules/case_actions.h"
#include "engine/rules/parser_base.h"

using namespace zq::enru;
using namespace zq::literals;

namespace {

constexpr unsigned char kName = zq::cls::kUnknownCapital;  // Й: a name no dictionary holds
constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kEl = "Л"_c1251;  // a lower-case word that the entry makes an adjective-like form

// The person of a subject pronoun (and whether it is plural), or 0.
int PronounPerson(const in_word* w, bool* plural);

// Tables 1 and 2 try the closing bound as a start too.
RuleScan WordScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = true, .index = &index}; }
RuleScan GroupScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = false, .index = &index}; }

// The German letter tests, accented letters included.
bool UpperAnsi(const in_word* w, std::size_t i) { return isansiupper(TextAt(w, i)) != 0; }
bool LowerAnsi(const in_word* w, std::size_t i) { return isansilower(TextAt(w, i)) != 0; }
// "Haus", not "HAUS" nor "haus".
bool Capitalised(const in_word* w) { return UpperAnsi(w, 0) && LowerAnsi(w, 1); }

// A button's label standing for the button: a word of capitals only ("OK").
bool ButtonLabel(const in_word* w) {
  const std::size_t n = std::strlen(w->text);
  if (w->kind != zq::kWordKind || n < 2) return false;
  for (std::size_t k = 0; k < n; ++k)
    if (w->text[k] < 'A' || w->text[k] > 'Z') return false;
  return true;
}

// Whether the translation buffer marks an adjective reading: "A.", or an
// 'A' whose last occurrence follows no 'W' in a text that begins with no
// ASCII letter.
bool MarksAdjective(const char* tran) {
  if (std::strstr(tran, "A.") != nullptr) return true;
  const char* a = std::strrchr(tran, 'A');
  if (a == nullptr || _isalpha(static_cast<unsigned char>(tran[0]))) return false;
  return a == tran || a[-1] != 'W';
}

// An adverb that orders the steps of an instruction (Dann wählen Sie ...:
// Затем выберите ...), where "Hier finden Sie" tells where things are.
bool StepAdverb(const in_word* w) {
  for (const char* a : {"Dann", "Danach", "Anschließend"_w1252, "Zuerst", "Zunächst"_w1252, "Nun", "Jetzt",
                        "Schließlich"_w1252, "Abschließend"_w1252, "Daraufhin"})
    if (std::strcmp(w->text, a) == 0) return true;
  return false;
}

// Whether a word's first `n` letters (all of them by default) are its
// lemma's, which writes an umlaut bare (loschen for Löschen).
bool SameFolded(const char* text, const char* lemma, std::size_t n = std::string_view::npos) {
  if (n == std::string_view::npos) {
    n = std::strlen(text);
    if (std::strlen(lemma) != n) return false;
  }
  for (std::size_t j = 0; j < n; ++j) {
    const auto a = static_cast<unsigned char>(text[j]);
    const auto b = static_cast<unsigned char>(lemma[j]);
    if (b == 0 || (a < 0x80 && std::tolower(a) != std::tolower(b))) return false;
  }
  return true;
}

// Whether w is a zu-infinitive written as one word, zu between the
// separable prefix and the verb (auszuwählen, hinzuzufügen). The lookup
// keeps such a form whole, as its own lemma.
bool FusedZuInfinitive(const in_word* w) {
  if (w == nullptr || w->cls != 'V') return false;
  const std::size_t n = std::strlen(w->text);
  if (n < 7 || w->text[n - 1] != 'n') return false;
  for (const char* prefix : {"ab", "an", "auf", "aus", "bei", "dar", "durch", "ein", "fest", "fort", "frei", "her",
                             "heraus", "herunter", "hinzu", "hoch", "los", "mit", "nach", "um", "vor", "voran",
                             "weg", "weiter", "wieder", "zu", "zurück"_w1252, "zusammen", "über"_w1252, "unter"}) {
    const std::size_t at = std::strlen(prefix);
    if (at + 6 <= n && std::strncmp(w->text, prefix, at) == 0 && w->text[at] == 'z' && w->text[at + 1] == 'u')
      return true;
  }
  return false;
}

// Whether w is a conjunction that opens a subordinate clause (wenn, weil).
bool OpensSubordinate(const in_word* w) {
  if (w == nullptr || w->cls != 'C') return false;
  for (const char* c : {"wenn", "falls", "sobald", "nachdem", "bevor", "weil", "da", "obwohl", "sofern", "solange",
                        "während"_w1252})
    if (zq::AsciiEqualNoCase(w->text, c)) return true;
  return false;
}

// An adverb that Russian puts before the не it goes with (noch nicht:
// ещё не, immer noch nicht: всё ещё не, auch nicht: тоже не).
bool NegationAdverb(const in_word* w) {
  for (const char* a : {"noch", "immer", "auch"})
    if (zq::AsciiEqualNoCase(w->text, a)) return true;
  return false;
}

// Whether a finite verb is in the third person singular. The singular of
// the present ends in -t, of the past in -te; the plural, which is also
// the polite form, in -en or -n. The auxiliaries and modals have singulars
// of their own (sie war, sie kann).
bool SingularFinite(const in_word* v) {
  const std::size_t n = std::strlen(v->text);
  if (v->cls == 'V') return n > 2 && (v->text[n - 1] == 't' || (v->text[n - 1] == 'e' && v->text[n - 2] == 't'));
  for (const char* form : {"ist", "war", "hat", "hatte", "wird", "wurde", "kann", "konnte", "muss", "musste", "will",
                           "wollte", "soll", "sollte", "darf", "durfte", "mag", "möchte"_w1252})
    if (std::strcmp(v->text, form) == 0) return true;
  return false;
}

bool ClauseBound(const in_word* w) { return w->cls == '*' || w->cls == ',' || w->cls == ';' || w->cls == 'C'; }

// The gender of a Russian noun told by the last letter of its first word
// (файл, папка, окно), for a pronoun that stands for it: 1 masculine, 2
// feminine, 0 neuter; -1 where the letter does not tell (-ь).
int RussianNounGender(const char* tran) {
  if (tran == nullptr) return -1;
  const std::size_t n = std::strcspn(tran, " ;|[ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (n < 2) return -1;
  const auto last = static_cast<unsigned char>(tran[n - 1]);
  if (last == "а"_c1251 || last == "я"_c1251) return 2;
  if (last == "о"_c1251 || last == "е"_c1251) return 0;
  if (last == "ь"_c1251 || last == "й"_c1251 || last < "а"_c1251) return -1;
  return 1;
}

}  // namespace

void CDeRuParser::FixAsParticle(in_word* w, const char* tran) {
  SetTranslation(w, tran);
  SetClass(w, 'D');
  SetEntry(w, 'D');
  std::memset(w->agr, 0, sizeof w->agr);
  w->state = zq::kStateFixed;
}

short CDeRuParser::SyntAnalys() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  MarkBrackets();
  DeReadKeyNames();
  DeReadTruthValues();
  DeReadPluralMarks();
  DeReadWeakPast();
  DeReadWhileClause();
  DeReadKeinSubject();
  DeReadParticiplesAsInfinitives();
  DeReadVerbFirstQuestion();
  DeReadSecondPlacePresent();
  DeReadIertParticiples();
  DeReadQuotedLabels();
  DeReadExtendedAttributes();
  DeReadDemonstrativeSubject();
  DeReadDirections();
  DeReadFixedPhrases();
  DeReadCausalDa();
  DeReadCounts();
  DeReadMassNouns();
  DeReadMost();
  DeReadNamesBeforeHyphen();
  DeReadOccurred();
  DeReadSeparatedUndo();
  DeReadAtDisposal();
  DeReadPredicateLast();
  DeReadIertPresent();
  DeReadAdverbAfterPresent();
  DeReadParticipleMessage();
  DeReadInvertedSubject();
  DeReadGetLost();
  DeReadSieAsShe();
  DeReadClausePronouns();
  DeReadSubordinatePredicate();
  DeReadStepAdverbs();
  DeReadPlease();
  DeReadCommands();
  DeReadDuImperatives();
  DeShareZuObject();
  DeReadReflexives();
  DeReadAls();
  DeReadSure();
  DeReadPassiveSubjects();
  DeReadModalState();
  DeReadEs();
  DeReadPurpose();
  DeReadAround();
  DeReadZuInfinitives();
  DeReadRelativePronouns();
  DeReadPossessiveRelatives();
  DeReadPluralRelatives();
  DeReadPrepositionRelatives();
  DeReadSubjectlessModal();
  DeReadModalPassive();
  DeReadShallQuestion();
  DeReadFailedAct();
  DeReadActNouns();
  DeReadAfter();
  DeReadRunningActs();
  DeReadFuture();
  DeReadNegatedPlace();
  DeReadKeinAfterVerb();
  DeReadImpersonalModal();
  DeReadModalInfinitive();
  DeReadFinalNegation();
  DeReadLabelInfinitive();
  DeReadSieAsObject();
  // Again, for the nouns the passes since have settled.
  DeReadNamesBeforeHyphen();
  DeReadNounForms();
  DeReadPossessives();

  static const RuleRowIndex& kSynt1Index = zq::rules::CompiledRowIndex<zq::deru::kSynt1Rows>();
  RunRuleTable(zq::deru::kSynt1Rows, WordScan(kSynt1Index),
               [this](const RuleRow& r, RuleMatch& m) { return DeSynt1Case(r, m); });
  if (rebuild) RebuildSentence();

  static const RuleRowIndex& kSynt2Index = zq::rules::CompiledRowIndex<zq::deru::kSynt2Rows>();
  RunRuleTable(zq::deru::kSynt2Rows, WordScan(kSynt2Index),
               [this](const RuleRow& r, RuleMatch& m) { return DeSynt2Case(r, m); });
  if (rebuild) RebuildSentence();
  DeReadDeclinedAdjectives();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupPhrases(queue, words, cls_string);
  if (word_count == 0) {
    // Nothing could be grouped: the queue is as it was.
    RebuildSentence();
    return 1;
  }

  if (sentence_mark == '?') {
    rebuild = SyntCorr();
    if (rebuild) RebuildSentence();
  }

  static const RuleRowIndex& kSynt3Index = zq::rules::CompiledRowIndex<zq::deru::kSynt3Rows>();
  RunRuleTable(zq::deru::kSynt3Rows, GroupScan(kSynt3Index),
               [this](const RuleRow& r, RuleMatch& m) { return DeSynt3Case(r, m); });
  if (rebuild) RebuildSentence();
  DeSubordinateVerbOrder();
  DeReadParticipleLabel();
  DeKeepGenitiveWithNoun();
  DeAdverbBeforeNegation();
  TraceStage("verb complex");

  Ungroup();
  RebuildSentence();
  DeNegationBeforeVerb();
  return 1;
}

void CDeRuParser::DeNegationBeforeVerb() {
  // The verb complex puts the participle where its auxiliary stood; a
  // nicht between them that the groups kept after it, closing the clause,
  // goes before it, where Russian says не (Er ist nicht gegangen: Он не
  // ушёл; Sie sind nicht angemeldet: Вы не вошли).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* v = words[i];
    const in_word* k = words[i + 1];
    if (v == nullptr || k == nullptr || v->cls != 'V' || (v->agr[zq::kAgrPerson] == 0 && v->agr[zq::kAgrTense] == 0) ||
        k->cls != 'K' || std::strcmp(k->text, "nicht") != 0 || std::strchr(",*", words[i + 2]->cls) == nullptr)
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
    RebuildSentence();
    ++i;
  }
}

void CDeRuParser::DeAdverbBeforeNegation() {
  // The verb complex brings "nicht" along with the participle to where the
  // auxiliary stood and leaves "noch" behind (ist noch nicht gespeichert):
  // Russian has the adverb before не (Файл ещё не сохранён).
  for (short k = 1; k + 3 < word_count && k + 3 < kParserArraySize; ++k) {
    const in_word* nicht = words[k];
    const unsigned char vc = static_cast<unsigned char>(words[k + 1]->cls);
    const in_word* adverb = words[k + 2];
    if (nicht->cls != 'K' || !zq::AsciiEqualNoCase(nicht->text, "nicht") || (vc != 'V' && vc != "З"_c1251) ||
        adverb->cls != 'D' || !NegationAdverb(adverb) || std::strchr("*,;", words[k + 3]->cls) == nullptr)
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 2), 1);
    k += 2;
  }
  // Before a copula's "nicht" the adverb goes in front of the copula,
  // which Russian leaves unsaid (Das Zertifikat ist noch nicht gültig:
  // Сертификат ещё не действителен).
  for (short k = 1; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    const in_word* adverb = words[k + 1];
    const in_word* nicht = words[k + 2];
    if (words[k]->cls != 'X' || adverb->cls != 'D' || !NegationAdverb(adverb) || nicht->cls != 'K' ||
        !zq::AsciiEqualNoCase(nicht->text, "nicht"))
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    k += 2;
  }
  // A negating phrase (nie wieder, nicht mehr: больше не) that the verb
  // complex left after its passive or verb at the clause's end goes before
  // it (Der Dialog wird nie wieder angezeigt: Диалог больше не
  // показывается).
  for (short k = 1; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    const unsigned char vc = static_cast<unsigned char>(words[k]->cls);
    const in_word* phrase = words[k + 1];
    if ((vc != 'V' && vc != "З"_c1251) || phrase->cls != 'D' || std::strcmp(phrase->text, "nicht") != 0 ||
        std::strchr("*,;", words[k + 2]->cls) == nullptr)
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    k += 2;
  }
}

void CDeRuParser::DeKeepGenitiveWithNoun() {
  // The verb complex puts the verb where its auxiliary stood, past the
  // subject's first group; a prepositional group the analysis made that
  // noun's genitive (Suche nach Updates: поиск обновлений) belongs to the
  // subject and goes back in front of the verb (Die Suche nach Updates
  // wurde abgebrochen: Поиск обновлений был прерван).
  for (short k = 2; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    const in_word* noun = words[k - 1];
    const in_word* verb = words[k];
    const in_word* group = words[k + 1];
    const unsigned char vc = static_cast<unsigned char>(verb->cls);
    if (noun->cls != 'N' || (vc != 'V' && vc != "З"_c1251) || group->cls != 'P' || group->tran == nullptr ||
        group->tran[0] != '\0' || group->agr[zq::kAgrCase] != zq::kCaseBitGenitive)
      continue;
    // Only the noun's own: what is sought after a search, what is done to
    // after an act; warten auf gives its genitive to the verb.
    const in_word* key = noun->grp_last != nullptr ? noun->grp_last : noun;
    if (key->tran == nullptr ||
        !((zq::AsciiEqualNoCase(group->text, "nach") &&
           std::strncmp(key->tran, "поиск"_w1251, std::strlen("поиск"_w1251)) == 0) ||
          (zq::AsciiEqualNoCase(group->text, "von") && DeActionNoun(key->tran))))
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, k, static_cast<short>(k + 1), 1);
    ++k;
  }
}

void CDeRuParser::DeReadClausePronouns() {
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    const in_word* before = words[i - 1];
    if (p == nullptr || before == nullptr || p->cls != 'R') continue;
    // After a colon a capital opens the clause (: Sie ist zu groß); else
    // only the small sie is the third person.
    const bool afterColon = before->cls == ':';
    const bool subordinate = before->cls == ';' || OpensSubordinate(before) ||
                             (before->cls == 'C' && (zq::AsciiEqualNoCase(before->text, "da") ||
                                                   zq::AsciiEqualNoCase(before->text, "dass") ||
                                                   zq::AsciiEqualNoCase(before->text, "ob")));
    int gender = -1;
    if (std::strcmp(p->text, "sie") == 0 || (afterColon && std::strcmp(p->text, "Sie") == 0)) gender = 2;
    else if (std::strcmp(p->text, "er") == 0) gender = 1;
    else if (std::strcmp(p->text, "es") == 0 && subordinate) gender = 0;
    // Or the subject of a main clause after a subordinate one (Wenn die
    // Datei leer ist, wird sie gelöscht), set before its verb by now.
    const bool afterComma = gender > 0 && before->cls == ',';
    if (gender < 0 || (!subordinate && !afterColon && !afterComma)) continue;
    // The clause's finite verb: right after the pronoun in a main clause,
    // last in a subordinate one (weil sie leer war).
    int v = i + 1;
    if (subordinate) {
      int end = i + 1;
      while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
             std::strchr(",*.;:!?", words[end]->cls) == nullptr)
        ++end;
      v = end - 1;
    }
    const in_word* verb = words[v];
    if (verb == nullptr || std::strchr("VXY", verb->cls) == nullptr || !LowerAnsi(verb, 0)) continue;
    // es gibt, es geht um: no thing named before.
    if (gender == 0 && (zq::AsciiEqualNoCase(verb->text, "gibt") || zq::AsciiEqualNoCase(verb->text, "gab"))) continue;
    if (!SingularFinite(verb)) {
      // The small sie of a plural verb is они, never the polite вы.
      if (gender == 2) {
        SetTranslation(p, "они"_w1251);
        p->agr[zq::kAgrPerson] = 3;
        p->agr[zq::kAgrNumber] = 1;
      }
      continue;
    }
    // The pronoun stands for the last noun of its gender before it, and
    // takes that noun's Russian gender (die Datei ... sie: файл ... он).
    const in_word* noun = nullptr;
    for (int k = i - 1; k > 0 && noun == nullptr; --k) {
      const in_word* w = words[k];
      if (w != nullptr && w->cls == 'N' && w->agr[zq::kAgrNumber] == 0 && w->agr[zq::kAgrGender] == gender &&
          Capitalised(w))
        noun = w;
    }
    // es of a clause that names nothing before it says "this" of what is
    // said (wenn es möglich ist: если это возможно).
    if (noun == nullptr && gender == 0 && subordinate && verb->cls == 'X') {
      SetTranslation(p, "это"_w1251);
      continue;
    }
    const int russian = noun != nullptr ? RussianNounGender(noun->tran) : -1;
    if (russian < 0) continue;
    SetTranslation(p, russian == 1 ? "он"_w1251 : russian == 2 ? "она"_w1251 : "оно"_w1251);
    p->agr[zq::kAgrPerson] = 3;
    p->agr[zq::kAgrNumber] = 0;
    p->agr[zq::kAgrGender] = static_cast<unsigned char>(russian);
  }
}

void CDeRuParser::DeReadSubordinatePredicate() {
  // A subordinate clause ends in sein after its predicate adjective (weil
  // sie leer war, da der Ordner nicht leer ist), where the lookup reads the
  // bare adjective as an adverb (безучастно). Put in the order of a main
  // clause, the copula before the predicate, it is read as one: потому что
  // он был пуст.
  for (int c = 1; c + 3 < word_count && c + 3 < kParserArraySize; ++c) {
    const in_word* opener = words[c];
    // ob and dass open such a clause too (ob der Modus eingeschaltet ist).
    const bool question = opener != nullptr && opener->cls == 'C' &&
                          (zq::AsciiEqualNoCase(opener->text, "ob") || zq::AsciiEqualNoCase(opener->text, "dass"));
    if (opener == nullptr || (opener->cls != ';' && !OpensSubordinate(opener) && !question)) continue;
    int end = c + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           std::strchr(",*.;:!?", words[end]->cls) == nullptr)
      ++end;
    // A modal after sein (ob die Aktion aktiv sein soll) goes before the
    // predicate, where a main clause has it (die Aktion soll aktiv sein),
    // and is read there as должно быть активно; the relations put ли after
    // должно.
    if (zq::AsciiEqualNoCase(opener->text, "ob") && end - 4 > c && DeModalForm(words[end - 1]) && zq::AsciiEqualNoCase(words[end - 2]->text, "sein") &&
        words[end - 3]->entry_cls != 0 && std::strchr("AE", words[end - 3]->entry_cls) != nullptr &&
        LowerAnsi(words[end - 3], 0)) {
      int at = end - 3;
      while (at - 1 > c + 1 && (words[at - 1]->cls == 'K' || words[at - 1]->cls == 'D')) --at;
      // The subject alone stands before it, whose gender должен takes:
      // after a phrase that ends in another noun (durch Klicken in leere
      // Bereiche) the nearest noun would give it.
      int nouns = 0;
      for (int k = c + 1; k < at; ++k) nouns += std::strchr("RN", words[k]->cls) != nullptr ? 1 : words[k]->cls == 'A' || words[k]->cls == 'T' ? 0 : 2;
      if (nouns == 1 && std::strchr("RN", words[at - 1]->cls) != nullptr) {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at), static_cast<short>(end - 1), 1);
        RebuildSentence();
        c = end;
        continue;
      }
    }
    const int copula = end - 1;
    const int predicate = copula - 1;
    const in_word* sein = words[copula];
    const in_word* adjective = words[predicate];
    if (predicate <= c + 1 || sein->cls != 'X' || adjective->entry_cls != 'A' || !LowerAnsi(adjective, 0) ||
        std::strchr("DA", adjective->cls) == nullptr)
      continue;
    bool form = false;
    for (const char* f : {"ist", "war", "sind", "waren"}) form = form || std::strcmp(sein->text, f) == 0;
    // So does werden after a participle the dictionary holds as an
    // adjective (wenn die Verbindung unterbrochen wird): what becomes of
    // the subject is its state, said as sein says it (если соединение
    // прервано), where werden would be the future of the adjective.
    const std::size_t n = std::strlen(adjective->text);
    const bool participle = n > 4 && (std::strcmp(adjective->text + n - 2, "en") == 0 || adjective->text[n - 1] == 't');
    bool becomes = false;
    for (const char* f : {"wird", "werden"}) becomes = becomes || std::strcmp(sein->text, f) == 0;
    if (becomes && participle) {
      std::strcpy(words[copula]->text, sein->text[4] == '\0' ? "ist" : "sind");
      words[copula]->len = static_cast<short>(std::strlen(words[copula]->text));
      form = true;
    }
    if (!form) continue;
    // The subject is a pronoun or a noun with what goes before it; nicht
    // and adverbs of degree stay with the predicate (nicht leer, zu groß).
    int at = predicate;
    while (at - 1 > c + 1 && (words[at - 1]->cls == 'K' || words[at - 1]->cls == 'D')) --at;
    if (at <= c + 1 || std::strchr("RN", words[at - 1]->cls) == nullptr) continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at), static_cast<short>(copula), 1);
    RebuildSentence();
    c = end;
  }
}

void CDeRuParser::DeReadSieAsShe() {
  for (int i = 0; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    const in_word* v = words[i + 1];
    if (p == nullptr || v == nullptr || p->cls != 'R' || !zq::AsciiEqualNoCase(p->text, "sie")) continue;
    if ((v->cls != 'V' && v->cls != 'X' && v->cls != 'Y') || !LowerAnsi(v, 0) || !SingularFinite(v)) continue;
    SetTranslation(p, "она"_w1251);
    p->agr[zq::kAgrPerson] = 3;
    p->agr[zq::kAgrNumber] = 0;
    p->agr[zq::kAgrGender] = 2;
  }
}

namespace {

// Whether a verb after a condition tells what the reader then meets rather
// than asking for an act: sehen, finden, erhalten, gelangen, haben (Wenn
// Sie klicken, sehen Sie das Ergebnis: вы увидите результат).
bool TellsWhatFollows(const in_word* v) {
  const char* lemma = v->lemma != nullptr && v->lemma[0] != '\0' ? v->lemma : v->text;
  for (const char* verb : {"sehen", "finden", "erhalten", "bekommen", "gelangen", "haben", "sein", "werden",
                           "befinden", "wissen", "kennen", "hören"_w1252, "bemerken", "merken", "brauchen",
                           "benötigen"_w1252, "kommen"})
    if (zq::AsciiEqualNoCase(lemma, verb)) return true;
  return false;
}

}  // namespace

void CDeRuParser::DeReadCommands() {
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    if (words[i] == nullptr || std::strcmp(words[i]->text, "auf") != 0) continue;
    // A button named by its label is pressed, in an instruction: "Klicken
    // Sie auf OK", нажмите на OK (the dictionary's "Klicken Sie" says the
    // command whole).
    in_word* verb = words[i - 1];
    const in_word* label = DeWordAt(i + 1);
    if (label != nullptr && ButtonLabel(label) && verb->tran != nullptr &&
        std::strncmp(verb->tran, "щёлкните"_w1251, std::strlen("щёлкните"_w1251)) == 0) {
      SetTranslation(verb, "нажмите"_w1251);
      SetTranslation(words[i], "на"_w1251);
      words[i]->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
      continue;
    }
    ReadClickTarget(verb, words[i]);
  }
  if (sentence_mark == '?') return;
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* v = words[i];
    const in_word* sie = words[i + 1];
    in_word* before = words[i - 1];
    if (v == nullptr || sie == nullptr || before == nullptr) continue;
    if (v->cls != 'V' && v->cls != static_cast<char>(zq::cls::kVerbNoun)) continue;
    if (std::strcmp(sie->text, "Sie") != 0 || sie->cls != 'R') continue;
    // "Bitte" opening the clause asks politely for the same command (Bitte
    // legen Sie eine CD ein: Пожалуйста, вставьте компакт-диск).
    const bool please = zq::AsciiEqualNoCase(before->text, "bitte") && i >= 2 &&
                        (words[i - 2]->cls == '*' || words[i - 2]->cls == ',');
    // "Dann wählen Sie ...": an instruction's step, after the adverb that
    // orders it (Затем выберите ...).
    const bool step = before->cls == 'D' && i == 2 && StepAdverb(before);
    const bool opens = before->cls == '*' || before->cls == ',' || please || step ||
                       (before->cls == 'C' && (zq::AsciiEqualNoCase(before->text, "und") ||
                                              zq::AsciiEqualNoCase(before->text, "oder")));
    // After a subordinate clause that opens the sentence the main clause
    // begins with its verb: "Wenn Sie ... öffnen, sehen Sie den Text" tells
    // what the reader sees (вы видите), it asks nothing. So do the verbs of
    // finding and getting; any other verb there is the step the condition
    // asks for (Wenn das Plugin installiert ist, starten Sie den Browser
    // neu: перезапустите браузер).
    bool inverted = false;
    if (before->cls == ',') {
      int start = i - 2;
      while (start > 0 && words[start - 1] != nullptr && words[start - 1]->cls != ',' && words[start - 1]->cls != '*')
        --start;
      inverted = start >= 1 && OpensSubordinate(words[start]) && TellsWhatFollows(v);
    }
    const std::size_t n = std::strlen(v->text);
    // The infinitive's -en, or the -n of the verbs in -ern, -eln (Sichern
    // Sie, Ändern Sie, Wechseln Sie).
    const bool infinitive = n >= 4 && v->text[n - 1] == 'n' &&
                            (v->text[n - 2] == 'e' || ((v->text[n - 2] == 'r' || v->text[n - 2] == 'l') && v->text[n - 3] == 'e'));
    if (!opens || inverted || !infinitive) continue;
    // Russian sets the request off by a comma: Пожалуйста, выберите файл.
    if (please) SetTranslation(before, "пожалуйста,"_w1251);
    SetClass(v, 'V');
    v->agr[zq::kAgrPerson] = 2;
    v->agr[zq::kAgrNumber] = 1;
    v->agr[zq::kAgrTense] = 0;
    v->agr[zq::kAgrFlags] |= zq::kFlImperative;
    // An instruction asks for one action: the perfective (Выберите).
    SetGb(v, zq::kAgrAspect, 1);
    SetClass(words[i + 1], kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

namespace {

// An adjective or participle as the dictionary writes it, with none of the
// endings it takes before a noun (gespeichert, verfügbar, abgeschlossen;
// not gespeicherte, neuen).
bool BareForm(const in_word* w) {
  const std::size_t n = std::strlen(w->text);
  for (const char* ending : {"e", "er", "es", "em"})
    if (n > std::strlen(ending) && std::strcmp(w->text + n - std::strlen(ending), ending) == 0) return false;
  return true;
}

// Whether the noun s before a hyphen and the noun e after it make a
// compound whose first part is a German noun of the dictionary (Terminal-
// Fenster), not an acronym, a single letter or a name (IP-Adresse,
// E-Mail, Gnome-Shell).
bool HyphenModifier(const in_word* s, const in_word* hyphen, const in_word* e) {
  if (hyphen->cls != '-' || s->kind != zq::kWordKind) return false;
  if (!Capitalised(s) || s->state < zq::kStateFound || (s->entry_cls != 'N' && s->entry_cls != 'n') || s->tran == nullptr)
    return false;
  if (static_cast<unsigned char>(s->tran[0]) < 0xC0 || !Capitalised(e) || e->state < zq::kStateFound) return false;
  return e->entry_cls == 'N' && e->tran != nullptr && static_cast<unsigned char>(e->tran[0]) >= 0xC0;
}

// Whether s before a hyphen is a name the dictionary left untranslated
// (Firefox, Gnome, GNOME; not PDF, USB or IP) and e after it a German noun
// it translates.
bool NameBeforeHyphen(const in_word* s, const in_word* hyphen, const in_word* e) {
  if (hyphen->cls != '-' || s->kind != zq::kWordKind || s->state >= zq::kStateFound) return false;
  if (!Capitalised(e) || e->state < zq::kStateFound || e->entry_cls != 'N' || e->tran == nullptr ||
      static_cast<unsigned char>(e->tran[0]) < 0xC0)
    return false;
  const auto* t = reinterpret_cast<const unsigned char*>(s->text);
  std::size_t letters = 0;
  bool small = false;
  for (const unsigned char* p = t; *p != '\0'; ++p) {
    if (isansialpha(*p) == 0 || *p >= 0x80) return false;
    ++letters;
    small = small || isansilower(*p) != 0;
  }
  return isansiupper(t[0]) != 0 && (small || letters >= 4);
}

}  // namespace

// The infinitive a Russian passive participle is made of (переименованный:
// переименовать, открытый: открыть, сохранённый: сохранить), or empty
// where a consonant change hides it (очищенный).
std::string VerbOfPassiveParticiple(std::string_view p) {
  static constexpr struct {
    const char* tail;
    const char* verb;
  } kTails[] = {
      {"ованный"_w1251, "овать"_w1251}, {"ёванный"_w1251, "евать"_w1251}, {"анный"_w1251, "ать"_w1251},
      {"янный"_w1251, "ять"_w1251},     {"вленный"_w1251, "вить"_w1251},  {"бленный"_w1251, "бить"_w1251},
      {"мленный"_w1251, "мить"_w1251},  {"пленный"_w1251, "пить"_w1251},  {"лённый"_w1251, "лить"_w1251},
      {"нённый"_w1251, "нить"_w1251},   {"рённый"_w1251, "рить"_w1251},   {"ленный"_w1251, "лить"_w1251},
      {"ненный"_w1251, "нить"_w1251},   {"ренный"_w1251, "рить"_w1251},   {"тый"_w1251, "ть"_w1251},
      // The present's: используемый, изменяемый, открываемый.
      {"уемый"_w1251, "овать"_w1251},   {"яемый"_w1251, "ять"_w1251},     {"аемый"_w1251, "ать"_w1251},
  };
  for (const auto& t : kTails) {
    const std::string_view tail(t.tail);
    if (p.size() > tail.size() + 2 && p.ends_with(tail))
      return std::string(p.substr(0, p.size() - tail.size())) + t.verb;
  }
  return {};
}

bool DeActionNoun(const char* tran) {
  std::size_t n = 0;
  while (tran[n] != '\0' && tran[n] != ';' && tran[n] != '|' && static_cast<unsigned char>(tran[n]) >= 0x80) ++n;
  const std::string_view sense(tran, n);
  for (const char* tail : {"ние"_w1251, "тие"_w1251, "ция"_w1251, "ск"_w1251, "ка"_w1251})
    if (sense.size() > std::strlen(tail) + 2 && sense.ends_with(tail)) return true;
  return false;
}

namespace {

// Verbs whose act noun no ending rule makes, by the end of the verb (so
// that перезаписать, выгрузить and переустановить come along).
struct ActNounEnding {
  const char* verb;
  const char* noun;
};
const ActNounEnding kActNounEndings[] = {
    {"записать"_w1251, "запись"_w1251},    {"пустить"_w1251, "пуск"_w1251},
    {"грузить"_w1251, "грузка"_w1251},     {"чистить"_w1251, "чистка"_w1251},
    {"казать"_w1251, "каз"_w1251},         {"искать"_w1251, "поиск"_w1251},
    {"выбрать"_w1251, "выбор"_w1251},      {"ввести"_w1251, "ввод"_w1251},
    {"вывести"_w1251, "вывод"_w1251},      {"отправить"_w1251, "отправка"_w1251},
    {"установить"_w1251, "установка"_w1251}, {"настроить"_w1251, "настройка"_w1251},
    {"проверить"_w1251, "проверка"_w1251}, {"создать"_w1251, "создание"_w1251},
    {"заменить"_w1251, "замена"_w1251},    {"заменять"_w1251, "замена"_w1251},
    {"отменить"_w1251, "отмена"_w1251},    {"отменять"_w1251, "отмена"_w1251},
    {"сменить"_w1251, "смена"_w1251},      {"войти"_w1251, "вход"_w1251},
    {"выйти"_w1251, "выход"_w1251},
    // вернуть's act is no act of its prefixed verbs, which come first.
    {"развернуть"_w1251, "развёртывание"_w1251}, {"свернуть"_w1251, "сворачивание"_w1251},
    {"повернуть"_w1251, "поворот"_w1251},  {"перевернуть"_w1251, "переворот"_w1251},
    {"вернуть"_w1251, "возврат"_w1251},
    {"экспортировать"_w1251, "экспорт"_w1251}, {"импортировать"_w1251, "импорт"_w1251},
    {"скачать"_w1251, "скачивание"_w1251}, {"вставить"_w1251, "вставка"_w1251}, {"начать"_w1251, "начало"_w1251},
    {"задать"_w1251, "задание"_w1251},     {"твердить"_w1251, "тверждение"_w1251},
};

// The act noun an ending makes of a verb: удалить, удалять: удаление;
// выключать: выключение; обновить: обновление; сворачивать: сворачивание;
// форматировать: форматирование; открыть: открытие. Empty when no rule
// holds: the consonant changes (очистить: очищение) are the table's.
std::string DerivedActNoun(std::string_view verb) {
  if (verb.ends_with("ся"_w1251) || verb.ends_with("сь"_w1251)) verb.remove_suffix(2);
  for (const ActNounEnding& e : kActNounEndings) {
    const std::string_view v(e.verb);
    if (verb.ends_with(v)) return std::string(verb.substr(0, verb.size() - v.size())) + e.noun;
  }
  if (verb.size() < 6) return {};
  const auto at = [&](std::size_t back) { return static_cast<unsigned char>(verb[verb.size() - back]); };
  const auto in = [](unsigned char c, const char* set) {
    return std::strchr(set, static_cast<char>(c)) != nullptr && c != 0;
  };
  const std::string_view stem = verb.substr(0, verb.size() - 3);
  // переместить: перемещение, сместить: смещение.
  if (verb.ends_with("стить"_w1251)) return std::string(verb.substr(0, verb.size() - 5)) + "щение"_w1251;
  if (verb.ends_with("ить"_w1251) || verb.ends_with("ять"_w1251)) {
    if (in(at(4), "лнрчжшщ"_w1251)) return std::string(stem) + "ение"_w1251;
    // ставить, давить: too short a stem to tell the act (ставка?) by rule.
    if (verb.ends_with("ить"_w1251) && in(at(4), "бпвмф"_w1251) && stem.size() >= 5)
      return std::string(stem) + "ление"_w1251;
    return {};
  }
  if (verb.ends_with("ывать"_w1251) || verb.ends_with("ивать"_w1251) || verb.ends_with("овать"_w1251))
    return std::string(verb.substr(0, verb.size() - 2)) + "ние"_w1251;
  if (verb.ends_with("ать"_w1251) && in(at(4), "чжшщ"_w1251)) return std::string(stem) + "ение"_w1251;
  if (verb.ends_with("ыть"_w1251)) return std::string(verb.substr(0, verb.size() - 1)) + "ие"_w1251;
  return {};
}

std::size_t SharedStart(std::string_view a, std::string_view b) {
  std::size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  return k;
}

// The senses of a translation part: what stands up to the next class
// letter, each sense up to ';' or '|'.
template <typename F>
void ForEachSense(const char* part, F&& f) {
  const char* p = part;
  while (*p == '[') {
    const char* close = std::strchr(p, ']');
    if (close == nullptr) return;
    p = close + 1;
  }
  while (*p != '\0') {
    const char* q = p;
    while (*q != '\0' && *q != ';' && *q != '|' && !(*q >= 'A' && *q <= 'Z')) ++q;
    if (q > p && !f(std::string_view(p, static_cast<std::size_t>(q - p)))) return;
    if (*q != ';' && *q != '|') return;
    p = q + 1;
  }
}

}  // namespace

bool DeActNoun(const char* tran, char* out, std::size_t cap) {
  if (tran == nullptr || cap == 0) return false;
  std::string_view verb;
  ForEachSense(tran, [&](std::string_view s) {
    verb = s;
    return false;
  });
  if (verb.empty() || static_cast<unsigned char>(verb[0]) < 0xC0 || verb.find(' ') != std::string_view::npos)
    return false;
  const std::string derived = DerivedActNoun(verb);
  // The noun part: an N after the verb's Cyrillic senses.
  const char* nouns = nullptr;
  for (const char* p = tran + 1; *p != '\0'; ++p)
    if (*p == 'N' && static_cast<unsigned char>(p[-1]) >= 0xC0) {
      nouns = p + 1;
      break;
    }
  std::string chosen;
  if (nouns != nullptr) {
    // The entry's own noun, when it is the verb's act: the derived one, or
    // one that shares the verb's stem (заменить: замена, загрузить:
    // загрузка), not a homograph's (Füllen: жеребёнок, Löschen: подчистка).
    // The first sense's other aspect may be the one whose act the entry
    // holds (отформатировать;форматировать: форматирование); another
    // verb's may not (удалить;гасить;тушить: not тушение).
    int tried = 0;
    ForEachSense(tran, [&](std::string_view v) {
      const bool pair = v == verb || verb.ends_with(v) || SharedStart(v, verb) >= 5;
      const std::string d = !pair ? std::string() : v == verb ? derived : DerivedActNoun(v);
      if (!d.empty())
        ForEachSense(nouns, [&](std::string_view s) {
          if (s == d) chosen = s;
          return chosen.empty();
        });
      return chosen.empty() && ++tried < 3;
    });
    if (chosen.empty())
      ForEachSense(nouns, [&](std::string_view s) {
        if (SharedStart(s, verb) >= 5) chosen = s;
        return chosen.empty();
      });
  }
  if (chosen.empty()) chosen = derived;
  if (chosen.empty() || chosen.size() + 1 > cap) return false;
  std::memcpy(out, chosen.data(), chosen.size());
  out[chosen.size()] = '\0';
  return true;
}

void CDeRuParser::DeReadActNouns() {
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || w->entry_cls != 'V' || (w->cls != 'V' && w->cls != 'N') ||
        w->tran == nullptr || w->lemma == nullptr || !Capitalised(w))
      continue;
    // One the passes before read as the infinitive it is (Das Speichern
    // ist fehlgeschlagen: Не удалось сохранить) stays a verb.
    if (w->cls == 'V' && w->mark == 1) continue;
    // The infinitive, or its genitive (des Löschens).
    const std::size_t n = std::strlen(w->text);
    const std::size_t l = std::strlen(w->lemma);
    const bool infinitive = (n == l && SameFolded(w->text, w->lemma)) ||
                            (n == l + 1 && w->text[l] == 's' && SameFolded(w->text, w->lemma, l));
    if (!infinitive || l < 4 || w->lemma[l - 1] != 'n') continue;
    // A capital inside a clause makes a noun of it only after what stands
    // before a noun: the neuter article, a preposition (beim, zum, vor
    // dem) or an adjective; one the lookup already read as a noun is one.
    in_word* before = words[i - 1];
    bool noun = w->cls == 'N';
    bool joined = false;
    if (!noun && i > 1 && before != nullptr) {
      if (before->cls == 'T')
        for (const char* a : {"das", "dem", "des", "ein", "eines", "einem"})
          noun = noun || zq::AsciiEqualNoCase(before->text, a);
      noun = noun || before->cls == 'P';
      // An adjective before it takes nothing but a noun (automatisches
      // Exportieren, das eigentliche Brennen).
      noun = noun || ((before->cls == 'A' || (before->cls == 'D' && before->entry_cls == 'A')) && LowerAnsi(before, 0));
    }
    // A label that opens with the infinitive and its genitive object
    // names the act (Herunterladen des Zertifikats: загрузка сертификата).
    const in_word* next = i + 1 < word_count ? words[i + 1] : nullptr;
    if (!noun && i == 1 && next != nullptr && next->cls == 'T' &&
        (zq::AsciiEqualNoCase(next->text, "des") || zq::AsciiEqualNoCase(next->text, "der")))
      noun = true;
    // So does one whose object follows with von (Hochladen von Dateien:
    // загрузка файлов); a command puts its object first.
    if (!noun && i == 1 && next != nullptr && next->cls == 'P' && zq::AsciiEqualNoCase(next->text, "von"))
      noun = true;
    // The second of two acts joined by und or oder is an act as the first
    // is (beim Öffnen oder Speichern: при открытии или сохранении).
    if (!noun && i > 2 && before != nullptr && (before->cls == 'C' || before->cls == '&') &&
        (zq::AsciiEqualNoCase(before->text, "und") || zq::AsciiEqualNoCase(before->text, "oder"))) {
      const in_word* first = words[i - 2];
      noun = joined = first != nullptr && first->cls == 'N' && first->entry_cls == 'V' && Capitalised(first);
    }
    if (!noun) continue;
    char act[kTranBufSize];
    const bool found = DeActNoun(w->tran, act, sizeof act);
    // Without an act noun of its own the verb stays (the rules after may
    // still read it).
    if (!found) continue;
    if (found) SetTranslation(w, act);
    if (w->cls != 'N') {
      SetClass(w, 'N');
      w->agr[zq::kAgrCase] = 0;
      changed = true;
    }
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrPerson] = 3;
    // zum before an act says what for, wherever it stands (Zum Löschen
    // klicken: для удаления), and nach dem says after it (после открытия).
    // Adjectives may stand between (beim erneuten Laden: при повторной
    // загрузке).
    // The relations give the second act the first one's case.
    if (joined) continue;
    int k = i - 1;
    while (k > 1 && words[k] != nullptr && LowerAnsi(words[k], 0) &&
           (words[k]->cls == 'A' || (words[k]->cls == 'D' && words[k]->entry_cls == 'A')))
      --k;
    const bool article = k > 1 && words[k] != nullptr && words[k]->cls == 'T';
    in_word* p = article ? words[k - 1] : words[k];
    if (p == nullptr || p->cls != 'P') continue;
    const bool purpose = zq::AsciiEqualNoCase(p->text, "zum") && !article;
    const bool after = zq::AsciiEqualNoCase(p->text, "nach") && article;
    const bool when = zq::AsciiEqualNoCase(p->text, "beim") && !article;
    if (!purpose && !after && !when) continue;
    SetTranslation(p, purpose ? "для"_w1251 : after ? "после"_w1251 : "при"_w1251);
    p->agr[zq::kAgrCase] = static_cast<unsigned char>(when ? zq::kCaseBitPrepositional : zq::kCaseBitGenitive);
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadAfter() {
  // nach before an act or an event says after it (nach dem Start: после
  // запуска, nach einer Vereinigung: после объединения), and before a
  // count of time how long after (nach 5 Minuten, nach einigen Sekunden:
  // через 5 минут, через несколько секунд); в is nach of a place.
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* nach = words[i];
    if (nach->cls != 'P' || !zq::AsciiEqualNoCase(nach->text, "nach") || (nach->tran != nullptr && nach->tran[0] == '\0'))
      continue;
    int k = i + 1;
    const in_word* first = words[k];
    const bool count = (first->text[0] >= '0' && first->text[0] <= '9') ||
                       (first->tran != nullptr && std::strcmp(first->tran, "несколько"_w1251) == 0);
    if (count) ++k;
    else if (first->cls == 'T') ++k;
    while (k < word_count && k < kParserArraySize && words[k]->cls == 'A') ++k;
    const in_word* noun = DeWordAt(k);
    if (noun == nullptr || noun->cls != 'N' || noun->tran == nullptr) continue;
    if (count) {
      bool time = false;
      for (const char* unit : {"Sekunde", "Minute", "Stunde", "Tag", "Woche", "Monat", "Jahr"})
        time = time || zq::AsciiEqualNoCase(noun->text, unit, std::strlen(unit));
      if (!time) continue;
      SetTranslation(nach, "через"_w1251);
      nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
      continue;
    }
    // What things are sorted or grouped by is по (Dateien nach Namen
    // sortieren: Сортировать файлы по именам).
    bool sorting = false;
    for (int j = 1; j < word_count && j < kParserArraySize && !sorting; ++j)
      for (const char* v : {"sortieren", "ordnen", "gruppieren", "filtern"})
        sorting = sorting || (std::strchr("VE", words[j]->cls) != nullptr && words[j]->lemma != nullptr &&
                              zq::AsciiEqualNoCase(words[j]->lemma, v));
    // So is what a selection goes by, named bare (Nach Farbe auswählen:
    // Выбрать по цвету); nach dem Start stays after.
    for (int j = 1; j < word_count && j < kParserArraySize && !sorting && first->cls != 'T'; ++j)
      for (const char* v : {"auswählen"_w1252, "wählen"_w1252, "markieren"})
        sorting = sorting || (std::strchr("VE", words[j]->cls) != nullptr &&
                              (zq::AsciiEqualNoCase(words[j]->text, v) ||
                               (words[j]->lemma != nullptr && zq::AsciiEqualNoCase(words[j]->lemma, v))));
    if (sorting) {
      SetTranslation(nach, "по"_w1251);
      nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitDative);
      continue;
    }
    if (first->cls != 'T' || !DeActionNoun(noun->tran)) continue;
    SetTranslation(nach, "после"_w1251);
    nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  }
}

void CDeRuParser::DeReadRunningActs() {
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (v == nullptr || v->cls != 'V' || v->entry_cls != 'V' || v->lemma == nullptr || v->agr[zq::kAgrPerson] != 3 ||
        !zq::AsciiEqualNoCase(v->lemma, "laufen"))
      continue;
    // The subject: the noun before the verb, its article and adjectives
    // aside, or the one after it when the clause puts the verb first.
    const in_word* subject = nullptr;
    int k = i - 1;
    while (k >= 1 && words[k] != nullptr && std::strchr("AD", words[k]->cls) != nullptr) --k;
    if (k >= 1 && words[k] != nullptr && words[k]->cls == 'N') subject = words[k];
    if (subject == nullptr) {
      k = i + 1;
      while (k < word_count && k < kParserArraySize && words[k] != nullptr && std::strchr("TAD", words[k]->cls) != nullptr)
        ++k;
      if (k < word_count && k < kParserArraySize && words[k] != nullptr && words[k]->cls == 'N') subject = words[k];
    }
    // An act runs as it is carried out (Der Vorgang läuft: Операция
    // выполняется, Die Installation läuft bereits); a program or a server
    // keeps работает.
    if (subject == nullptr || subject->tran == nullptr ||
        !(DeActionNoun(subject->tran) || std::strncmp(subject->tran, "процесс"_w1251, std::strlen("процесс"_w1251)) == 0))
      continue;
    SetTranslation(v, "выполняться"_w1251);
  }
}

void CDeRuParser::DeReadDirections() {
  // nach with a word of place says whither, one Russian adverb (Nach unten
  // verschieben: Переместить вниз, nach links drehen: вращать влево).
  struct Place {
    const char* german;
    const char* russian;
  };
  static constexpr Place kWhither[] = {{"unten", "вниз"_w1251},   {"oben", "вверх"_w1251},     {"links", "влево"_w1251},
                  {"rechts", "вправо"_w1251}, {"vorne", "вперёд"_w1251},   {"vorn", "вперёд"_w1251},
                  {"hinten", "назад"_w1251},  {"außen"_w1252, "наружу"_w1251}, {"innen", "внутрь"_w1251}};
  // von with one says whence, and the Russian adverb holds the from
  // (von rechts kopieren: копировать справа, not от справа; der Abstand
  // von oben: расстояние сверху).
  static constexpr Place kWhence[] = {{"unten", "снизу"_w1251},   {"oben", "сверху"_w1251},     {"links", "слева"_w1251},
                 {"rechts", "справа"_w1251}, {"vorne", "спереди"_w1251},   {"vorn", "спереди"_w1251},
                 {"hinten", "сзади"_w1251},  {"außen"_w1252, "снаружи"_w1251}, {"innen", "изнутри"_w1251}};
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* nach = words[i];
    in_word* where = words[i + 1];
    if (nach == nullptr || where == nullptr || nach->kind != zq::kWordKind || where->kind != zq::kWordKind)
      continue;
    const bool whence = zq::AsciiEqualNoCase(nach->text, "von");
    if (!whence && !zq::AsciiEqualNoCase(nach->text, "nach")) continue;
    for (const auto& w : whence ? std::span<const Place>(kWhence) : std::span<const Place>(kWhither)) {
      if (!zq::AsciiEqualNoCase(where->text, w.german)) continue;
      SetTranslation(where, w.russian);
      // von stays, empty, as the preposition of a phrase a label's verb
      // goes before (Von rechts einfügen: Вставить справа).
      if (whence) {
        SetTranslation(nach, "");
        where->state = zq::kStateFixed;
        break;
      }
      SetClass(where, 'D');
      SetEntry(where, 'D');
      std::memset(where->agr, 0, sizeof where->agr);
      where->state = zq::kStateFixed;
      SetClass(nach, kDeleted);
      changed = true;
      break;
    }
  }
  // Info zu opening a label names what it tells about (Info zu Audacious:
  // Об Audacious), as Über does.
  if (word_count > 3 && zq::AsciiEqualNoCase(words[1]->text, "Info") && words[2]->cls == 'P' &&
      zq::AsciiEqualNoCase(words[2]->text, "zu")) {
    SetClass(words[1], kDeleted);
    SetTranslation(words[2], "о"_w1251);
    words[2]->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitPrepositional);
    changed = true;
  }
  if (!changed) return;
  RebuildSentence();
  // A label of the adverb and its infinitive alone: the verb first, as
  // Russian says it (Nach unten verschieben: Переместить вниз).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* where = words[i];
    const in_word* verb = words[i + 1];
    const in_word* end = words[i + 2];
    if (where->cls != 'D' || where->state != zq::kStateFixed || std::strchr(",*:", words[i - 1]->cls) == nullptr ||
        verb->cls != 'V' || !LowerAnsi(verb, 0) || verb->agr[zq::kAgrPerson] != 0 ||
        std::strchr("*.!:", end->cls) == nullptr)
      continue;
    bool whither = false;
    for (const auto& w : kWhither) whither = whither || zq::AsciiEqualNoCase(where->text, w.german);
    if (!whither) continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
    RebuildSentence();
  }
}

void CDeRuParser::DeReadDeclinedAdjectives() {
  // An adjective with a case ending is no adverb, which German leaves bare:
  // opening a label before its noun it is the noun's (Neuen QR-Code
  // erzeugen: Создать новый QR-код, Weitere verfügbare Adressfelder:
  // Дополнительные доступные поля адреса, was Новый создать, Дополнительный
  // доступные).
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* next = words[i + 1];
    // Only a noun or another adjective follows (Alle Maximieren: an act).
    if (w->cls != 'D' || w->entry_cls != 'A' || w->kind != zq::kWordKind || !UpperAnsi(w, 0) ||
        !((UpperAnsi(next, 0) && next->cls != 'V') || next->entry_cls == 'A' || next->entry_cls == 'E'))
      continue;
    const std::string_view text(w->text);
    if (text.size() < 4) continue;
    bool ending = false;
    for (const char* e : {"e", "en", "er", "es", "em"}) ending = ending || text.ends_with(e);
    if (!ending) continue;
    SetClass(w, 'A');
    changed = true;
  }
  if (changed) RebuildSentence();
  // With no determiner before it, an adjective in -e before a masculine or
  // neuter noun says that noun is plural, as alle does (Offene Fenster:
  // Открытые окна, Alle Thunar-Fenster schließen: Закрыть все окна
  // Thunar); their singular would end in -er or -es.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    const in_word* w = words[i];
    const in_word* before = words[i - 1];
    const std::string_view text(w->text);
    // What comes before opens the noun group: a bound, a mark, a
    // preposition, a conjunction or a verb.
    if (w->kind != zq::kWordKind || (w->entry_cls != 'A' && w->cls != 'A') || text.size() < 3 || !text.ends_with("e") ||
        std::strchr("*,;:(PCVX", before->cls) == nullptr || zq::AsciiEqualNoCase(before->text, "zu"))
      continue;
    int k = i + 1;
    while (k < word_count && k < kParserArraySize && std::strchr("A#-", words[k]->cls) != nullptr) ++k;
    in_word* noun = DeWordAt(k);
    if (noun == nullptr || noun->cls != 'N' || !Capitalised(noun) || noun->agr[zq::kAgrNumber] != 0 ||
        (noun->agr[zq::kAgrGender] == 2 && !zq::AsciiEqualNoCase(w->text, "alle")))
      continue;
    noun->agr[zq::kAgrNumber] = 1;
  }
}

void CDeRuParser::DeReadTruthValues() {
  // WAHR and FALSCH in capitals are a program's truth values, which a
  // Russian text writes as the program does (Auf WAHR setzen: установить в
  // TRUE), as it keeps TRUE and FALSE.
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    const char* literal = std::strcmp(w->text, "WAHR") == 0 ? "TRUE" : std::strcmp(w->text, "FALSCH") == 0 ? "FALSE" : nullptr;
    if (literal == nullptr) continue;
    std::strcpy(w->text, literal);
    w->len = static_cast<short>(std::strlen(w->text));
    SetTranslation(w, "");
    SetClass(w, '#');
    SetEntry(w, '#');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrGender] = 1;
    w->state = zq::kStateFixed;
  }
}

void CDeRuParser::DeReadCounts() {
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* next = words[i + 1];
    if (w->kind != zq::kWordKind) continue;
    // um before a number is by how much (um 90 Grad drehen: повернуть на 90
    // градусов), no purpose.
    if (zq::AsciiEqualNoCase(w->text, "um") && next->text[0] >= '0' && next->text[0] <= '9') {
      SetTranslation(w, "на"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
      w->state = zq::kStateFixed;
      changed = true;
      continue;
    }
    // A size given in a unit counts it: the plural (in Pixel: в пикселях,
    // in Prozent: в процентах).
    if (zq::AsciiEqualNoCase(w->text, "in") && next->cls == 'N' && next->kind == zq::kWordKind) {
      for (const char* unit : {"Pixel", "Pixeln", "Prozent", "Punkt", "Punkten", "Zeichen"})
        if (std::strcmp(next->text, unit) == 0) words[i + 1]->agr[zq::kAgrNumber] = 1;
      continue;
    }
    // Rands and Rande are forms of Rand, the edge of a thing (des unteren
    // Rands: нижней границы), which the lookup takes for a beet.
    if (w->cls == 'N' && (std::strcmp(w->text, "Rands") == 0 || std::strcmp(w->text, "Rande") == 0)) {
      SetTranslation(w, "граница"_w1251);
      continue;
    }
    // Abbildung before its number names a figure of the text (Abbildung
    // 3.4: Рисунок 3.4), not a picture.
    if (zq::AsciiEqualNoCase(w->text, "Abbildung") && next->text[0] >= '0' && next->text[0] <= '9') {
      SetTranslation(w, "рисунок"_w1251);
      continue;
    }
    // A call of a program or a function is вызов, no appeal; the head of a
    // usage line is Использование (Aufruf: prog [OPTION]).
    if (w->cls == 'N' && (zq::AsciiEqualNoCase(w->text, "Aufruf") || zq::AsciiEqualNoCase(w->text, "Aufrufe") ||
                          zq::AsciiEqualNoCase(w->text, "Aufrufs"))) {
      SetTranslation(w, i == 1 && next->cls == ':' ? "использование"_w1251 : "вызов"_w1251);
      continue;
    }
    // Alle alone before a label's infinitive is its object, all of them
    // (Alle einklappen: Свернуть все), not всё.
    if (i == 1 && zq::AsciiEqualNoCase(w->text, "alle") && next->cls == 'V' && next->agr[zq::kAgrPerson] == 0 &&
        LowerAnsi(next, 0) && i + 2 < word_count && std::strchr("*P", words[i + 2]->cls) != nullptr) {
      SetTranslation(w, "все"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      std::memset(w->agr, 0, sizeof w->agr);
      w->state = zq::kStateFixed;
      // The act first, one act as a button does it.
      SetGb(words[i + 1], zq::kAgrAspect, 1);
      word_count = MoveWordBlock(queue, words, cls_string, 1, 2, 1);
      changed = true;
      ++i;
      continue;
    }
    // einige before a plural counts it, as mehrere does (einige Minuten:
    // несколько минут, was некоторым минуты).
    if (!zq::AsciiEqualNoCase(w->text, "einige") && !zq::AsciiEqualNoCase(w->text, "einigen")) continue;
    int k = i + 1;
    while (k < word_count && k < kParserArraySize && words[k]->cls == 'A') ++k;
    if (k >= word_count || k >= kParserArraySize || words[k]->cls != 'N' || words[k]->agr[zq::kAgrNumber] != 1) continue;
    SetTranslation(w, "несколько"_w1251);
    SetClass(w, 'N');
    SetEntry(w, 'N');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrPerson] = 3;
    w->state = zq::kStateFixed;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadGetLost() {
  // verloren gehen is to be lost, one Russian verb (Die Änderungen gehen
  // verloren: Изменения теряются), not a going.
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (v->cls != 'V' || v->lemma == nullptr || !zq::AsciiEqualNoCase(v->lemma, "gehen")) continue;
    for (int k = i + 1; k < word_count && k < kParserArraySize && std::strchr("*,;C", words[k]->cls) == nullptr; ++k) {
      if (!zq::AsciiEqualNoCase(words[k]->text, "verloren")) continue;
      SetTranslation(v, "теряться"_w1251);
      SetClass(words[k], kDeleted);
      // Its -en form after a plural is that plural's present, no label's
      // infinitive (Nicht gespeicherte Änderungen gehen verloren).
      if (v->agr[zq::kAgrPerson] == 0 && words[i - 1]->cls == 'N' && words[i - 1]->agr[zq::kAgrNumber] == 1) {
        v->agr[zq::kAgrPerson] = 3;
        v->agr[zq::kAgrNumber] = 1;
      }
      changed = true;
      break;
    }
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadCausalDa() {
  // da opening a clause that its finite verb closes gives a reason (...,
  // da die Datei fehlt: так как файл отсутствует); the adverb (Da ist ein
  // Fehler, Die Datei ist da) has its verb right after it or none. So
  // bevor and während open a clause as conjunctions (bevor Sie das
  // Programm schließen: прежде чем вы закроете; während die Datei geladen
  // wird: пока файл загружается), where the adverb (vorher, bevor) and the
  // preposition (während des Ladens: во время загрузки) have no verb of
  // their own closing the group. bevor is a conjunction alone, so its
  // verb may be the plural that looks like an infinitive (bevor Sie
  // beginnen).
  struct Conjunction {
    const char* text;
    const char* tran;
    bool only;  // the word is no adverb nor preposition
  };
  static constexpr Conjunction kConjunctions[] = {{"da", "так как"_w1251, false},
                                                  {"bevor", "прежде чем"_w1251, true},
                                                  {"während"_w1252, "пока"_w1251, false}};
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* da = words[i];
    if (da->kind != zq::kWordKind || std::strchr("*,;:", words[i - 1]->cls) == nullptr ||
        std::strchr("VXYU", words[i + 1]->cls) != nullptr)
      continue;
    const Conjunction* conjunction = nullptr;
    for (const Conjunction& c : kConjunctions)
      if (zq::AsciiEqualNoCase(da->text, c.text)) conjunction = &c;
    if (conjunction == nullptr) continue;
    int k = i + 1;
    while (k < word_count && k < kParserArraySize && std::strchr("*,;:", words[k]->cls) == nullptr) ++k;
    const in_word* last = words[k - 1];
    if (k - 1 <= i + 1 || std::strchr("VXYU", last->cls) == nullptr ||
        (last->agr[zq::kAgrPerson] == 0 && last->cls != 'X' && !conjunction->only))
      continue;
    SetTranslation(da, conjunction->tran);
    SetClass(da, 'C');
    SetEntry(da, 'C');
    std::memset(da->agr, 0, sizeof da->agr);
    da->state = zq::kStateFixed;
    changed = true;
    // What the reader must do first is the infinitive after прежде чем,
    // the reader being the one the sentence speaks to (Speichern Sie die
    // Datei, bevor Sie das Programm schließen: прежде чем закрыть
    // программу); it opens the clause.
    in_word* sie = words[i + 1];
    in_word* verb = words[k - 1];
    if (conjunction->only && std::strcmp(sie->text, "Sie") == 0 && sie->cls == 'R' && verb->cls == 'V' &&
        k - 1 > i + 1 && LowerAnsi(verb, 0)) {
      SetClass(sie, kDeleted);
      verb->agr[zq::kAgrPerson] = 0;
      verb->agr[zq::kAgrNumber] = 0;
      verb->agr[zq::kAgrTense] = 0;
      verb->mark = 1;  // an infinitive: no subject makes it finite
      SetGb(verb, zq::kAgrAspect, 1);
      RebuildSentence();
      for (int m = i + 1; m < word_count && m < kParserArraySize; ++m)
        if (words[m] == verb) {
          word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(m), 1);
          break;
        }
      RebuildSentence();
      changed = false;
    }
  }
  if (changed) RebuildSentence();
}

namespace {

// Adverbial phrases German builds of several words, which Russian says in
// one adverb or a set phrase of its own (am besten: лучше всего, nach wie
// vor: по-прежнему); word by word they come out as nonsense (на лучшем).
// A parenthetical one opening its sentence takes a comma (Например, вы
// можете ...). The lookup may already hold a phrase as one word, read as a
// noun (zum Beispiel).
struct FixedPhrase {
  const char* german;
  const char* russian;
  bool parenthetical;
};
constexpr FixedPhrase kFixedPhrases[] = {
    {"am besten", "лучше всего"_w1251, false},
    {"zum Beispiel", "например"_w1251, true},
    {"unter Umständen"_w1252, "возможно"_w1251, true},
    {"nach wie vor", "по-прежнему"_w1251, false},
    {"nach und nach", "постепенно"_w1251, false},
    {"ab und zu", "иногда"_w1251, false},
    {"im Voraus", "заранее"_w1251, false},
    {"zum ersten Mal", "впервые"_w1251, false},
    {"zum Teil", "частично"_w1251, false},
    {"im Moment", "в данный момент"_w1251, false},
    {"bei Bedarf", "при необходимости"_w1251, false},
    {"auf diese Weise", "таким образом"_w1251, true},
    {"in der Regel", "как правило"_w1251, true},
    {"auf jeden Fall", "в любом случае"_w1251, false},
    {"immer noch", "всё ещё"_w1251, false},
    // nicht keeps its text, so the passes that put it before its verb
    // take the phrase there (antwortet nicht mehr: больше не отвечает).
    {"nicht mehr", "больше не"_w1251, false},
    {"nicht erneut", "больше не"_w1251, false},
    {"nicht wieder", "больше не"_w1251, false},
    // nie takes nicht's text for those passes (nie wieder anzeigen:
    // больше не показывать).
    {"nie wieder", "больше не"_w1251, false},
    {"nie mehr", "больше не"_w1251, false},
    {"so schnell wie möglich"_w1252, "как можно быстрее"_w1251, false},
    {"so bald wie möglich"_w1252, "как можно скорее"_w1251, false},
    {"so weit wie möglich"_w1252, "насколько возможно"_w1251, false},
};

// Whether text is the part, letter case aside (umlauts included).
bool FoldedEqual(const char* text, std::string_view part) {
  std::size_t j = 0;
  for (; j < part.size(); ++j)
    if (text[j] == '\0' || toansilower(static_cast<unsigned char>(text[j])) != toansilower(static_cast<unsigned char>(part[j])))
      return false;
  return text[j] == '\0';
}

// The number of words from pos on that spell the phrase, 0 when they do
// not; a phrase the lookup holds as one word counts as one.
int PhraseWords(in_word* const* words, int pos, int count, std::string_view phrase) {
  if (FoldedEqual(words[pos]->text, phrase)) return 1;
  int n = 0;
  while (!phrase.empty()) {
    const std::size_t space = phrase.find(' ');
    const std::string_view part = phrase.substr(0, space);
    if (pos + n >= count || pos + n >= kParserArraySize || words[pos + n] == nullptr ||
        words[pos + n]->kind != zq::kWordKind || !FoldedEqual(words[pos + n]->text, part))
      return 0;
    ++n;
    phrase = space == std::string_view::npos ? std::string_view() : phrase.substr(space + 1);
  }
  return n;
}

}  // namespace

void CDeRuParser::DeReadFixedPhrases() {
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    // Most words open no phrase: their first letter settles it without
    // folding whole words against every phrase.
    const unsigned char first = toansilower(static_cast<unsigned char>(w->text[0]));
    for (const FixedPhrase& f : kFixedPhrases) {
      if (toansilower(static_cast<unsigned char>(f.german[0])) != first) continue;
      const int n = PhraseWords(words, i, word_count, f.german);
      if (n == 0) continue;
      // Only where a word of the sentence follows does a comma set the
      // phrase off.
      const in_word* next = DeWordAt(i + n);
      const bool opens = std::strchr("*:", words[i - 1]->cls) != nullptr && next != nullptr && next->kind == zq::kWordKind;
      char text[kTranBufSize];
      std::snprintf(text, sizeof text, "%s%s", f.russian, f.parenthetical && opens ? "," : "");
      SetTranslation(w, text);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      std::memset(w->agr, 0, sizeof w->agr);
      w->state = zq::kStateFixed;
      for (int k = 1; k < n; ++k) SetClass(words[i + k], kDeleted);
      if (n > 1 && FoldedEqual(w->text, "nie")) {
        std::strcpy(w->text, "nicht");
        w->len = static_cast<short>(std::strlen(w->text));
      }
      changed = true;
      i += n - 1;
      break;
    }
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadKeinSubject() {
  // Keine before a plural subject that opens the statement denies its
  // verb: Russian names the things and says не before the verb (Keine
  // Anmeldungen sollten angegeben werden: Входы не должны указываться;
  // никакие would want не as well, and agree).
  if (word_count < 5 || word_count >= kParserArraySize || sentence_mark == '?') return;
  in_word* kein = words[1];
  if (kein == nullptr || kein->cls != 'K' || std::strcmp(kein->text, "Keine") != 0) return;
  int noun = 2;
  while (noun < word_count && words[noun]->cls == 'A') ++noun;
  // Keine before a masculine or neuter noun is its plural's (Keine
  // Benutzer), where the singular says kein.
  if (noun + 1 >= word_count || words[noun]->cls != 'N' ||
      (words[noun]->agr[zq::kAgrNumber] != 1 && words[noun]->agr[zq::kAgrGender] == 2))
    return;
  in_word* verb = words[noun + 1];
  // A finite verb or a modal right after the group; its -en form is the
  // plural's. (sein and haben keep kein for their own readings: Keine
  // Einträge sind vorhanden: Нет записей.)
  const std::size_t n = std::strlen(verb->text);
  const bool finite = (verb->cls == 'V' && (verb->agr[zq::kAgrPerson] != 0 || (n > 3 && verb->text[n - 1] == 'n'))) ||
                      std::strchr("YU", verb->cls) != nullptr;
  if (!finite || !LowerAnsi(verb, 0)) return;
  // A modal's passive has a pass of its own (Keine Dateien können gelöscht
  // werden: Не удаётся удалить файлы).
  for (int k = noun + 2; k < word_count && std::strchr(",*:;", words[k]->cls) == nullptr; ++k)
    if (zq::AsciiEqualNoCase(words[k]->text, "werden")) return;
  words[noun]->agr[zq::kAgrNumber] = 1;
  // dürfen after its subject is мочь (не могут), not можно.
  if (verb->cls == 'Y' && zq::AsciiEqualNoCase(verb->text, "dürfen"_w1252)) SetTranslation(verb, "мочь"_w1251);
  std::strcpy(kein->text, "nicht");
  kein->len = static_cast<short>(std::strlen(kein->text));
  SetTranslation(kein, "неDне"_w1251);
  word_count = MoveWordBlock(queue, words, cls_string, 1, 2, static_cast<short>(noun - 1));
  RebuildSentence();
}

void CDeRuParser::DeReadWhileClause() {
  // während opens a clause as well as a noun group: with a verb of its own
  // before the clause ends it is the conjunction (während Sie im Internet
  // surfen: пока вы ...), where the lookup read the preposition (во время,
  // which wants the genitive: während des Downloads).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || !zq::AsciiEqualNoCase(w->text, "während"_w1252) ||
        (i > 1 && words[i - 1]->cls != ','))
      continue;
    // The clause's verb closes it, where a preposition's group is followed
    // by the main clause's verb (Während der Installation wird ...).
    int end = i + 1;
    while (end < word_count && end < kParserArraySize && std::strchr(",*:;", words[end]->cls) == nullptr) ++end;
    const in_word* last = words[end - 1];
    if (end - 1 <= i + 1 || std::strchr("VXYE", last->cls) == nullptr || !LowerAnsi(last, 0)) continue;
    bool verbBefore = false;
    for (int k = i + 1; k < end - 1; ++k) verbBefore = verbBefore || std::strchr("VXY", words[k]->cls) != nullptr;
    if (verbBefore) continue;
    SetClass(w, 'C');
    SetEntry(w, 'C');
    SetTranslation(w, "пока"_w1251);
    std::memset(w->agr, 0, sizeof w->agr);
  }
}

void CDeRuParser::DeReadParticiplesAsInfinitives() {
  // The participle of a strong verb with an inseparable prefix has the
  // infinitive's form (übertragen, erhalten, widerrufen, vergessen), which
  // the lookup reads. After the past of werden no infinitive can close the
  // clause: it is the passive (Die Datei wurde übertragen: Файл передан,
  // not был передать).
  const in_word* auxiliary = nullptr;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (v == nullptr) break;
    if (std::strchr(",*:;C", v->cls) != nullptr) {
      auxiliary = nullptr;
      continue;
    }
    if (v->cls == 'X') {
      bool past = false;
      for (const char* f : {"wurde", "wurden", "wurdest", "wurdet"}) past = past || zq::AsciiEqualNoCase(v->text, f);
      auxiliary = past ? v : nullptr;
      continue;
    }
    if (auxiliary == nullptr || v->cls != 'V' || v->entry_cls != 'V' || !LowerAnsi(v, 0) ||
        v->agr[zq::kAgrPerson] != 0 || v->agr[zq::kAgrTense] != 0 || std::strchr(",*:;C", words[i + 1]->cls) == nullptr)
      continue;
    const std::string_view text(v->text);
    bool prefixed = false;
    for (const char* prefix : {"be", "emp", "ent", "er", "ge", "miss", "ver", "zer", "über"_w1252, "unter", "wider", "hinter"})
      prefixed = prefixed || (text.starts_with(prefix) && text.size() > std::strlen(prefix) + 4);
    if (!prefixed || !text.ends_with("en")) continue;
    SetClass(v, 'E');
    SetEntry(v, 'E');
    v->agr[zq::kAgrTense] = 1;
    v->agr[zq::kAgrAspect] = 1;
    v->agr[zq::kAgrPassive] = 1;
    v->agr[zq::kAgrShort] = 1;
    auxiliary = nullptr;
  }
}

void CDeRuParser::DeReadWeakPast() {
  // sendete, öffneten: a weak verb's past, its stem with -te or -ete, which
  // the ending road leaves without tense or person (Der Server sendete eine
  // Antwort: Сервер отправил ответ, not отправит).
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* v = words[i];
    if (v == nullptr || v->cls != 'V' || v->entry_cls != 'V' || v->lemma == nullptr || !LowerAnsi(v, 0) ||
        v->agr[zq::kAgrTense] != 0)
      continue;
    // An entry may hold the past form itself (sendete): -ete is no
    // present's ending (an infinitive in -eten, betreten, is no past).
    const std::size_t len = std::strlen(v->text);
    if (len > 5 && std::strcmp(v->text + len - 3, "ete") == 0 && SameFolded(v->text, v->lemma)) {
      v->agr[zq::kAgrTense] = 1;
      v->agr[zq::kAgrPerson] = 3;
      v->agr[zq::kAgrNumber] = 0;
      continue;
    }
    std::string_view stem(v->lemma);
    if (stem.ends_with("en"))
      stem.remove_suffix(2);
    else if (stem.ends_with("n"))
      stem.remove_suffix(1);
    else
      continue;
    if (stem.size() < 3) continue;
    const std::size_t n = std::strlen(v->text);
    int plural = -1;
    for (const char* tail : {"te", "ete", "ten", "eten"}) {
      const std::size_t t = std::strlen(tail);
      if (n != stem.size() + t || std::strcmp(v->text + stem.size(), tail) != 0) continue;
      std::string form(stem);
      if (!SameFolded(v->text, form.c_str(), stem.size())) continue;
      plural = tail[t - 1] == 'n' ? 1 : 0;
    }
    if (plural < 0) continue;
    v->agr[zq::kAgrTense] = 1;
    v->agr[zq::kAgrPerson] = 3;
    v->agr[zq::kAgrNumber] = static_cast<unsigned char>(plural);
  }
}

void CDeRuParser::DeReadSecondPlacePresent() {
  // besteht, versteht: the stem with -t is the present's third person as
  // well as a weak verb's participle without ge-. Right after the subject
  // that opens a statement, with more to come and no auxiliary to make a
  // participle of it, it is the clause's verb (Die Datei besteht aus zwei
  // Teilen: Файл состоит из двух частей, not Файл прошедший ...); a label
  // that ends in it stays a participle (Die Datei gespeichert).
  if (sentence_mark == '?') return;
  const auto bound = [](const in_word* w) { return std::strchr("*,;:", w->cls) != nullptr; };
  int i = 1;
  while (i < word_count && i < kParserArraySize && words[i] != nullptr && std::strchr("TA", words[i]->cls) != nullptr) ++i;
  if (i + 1 >= word_count || i + 2 >= kParserArraySize || words[i] == nullptr) return;
  // A personal pronoun makes no label with a participle (Es funktioniert
  // nicht: Оно не работает; Er funktioniert: Он работает).
  bool pronoun = false;
  for (const char* p : {"er", "es", "sie"}) pronoun = pronoun || (i == 1 && zq::AsciiEqualNoCase(words[i]->text, p));
  if (words[i]->cls != 'N' && !(pronoun && words[i]->cls == 'R')) return;
  const in_word* subject = words[i];
  in_word* v = words[i + 1];
  if (v == nullptr || v->cls != 'E' || v->entry_cls != 'E' || v->lemma == nullptr || !LowerAnsi(v, 0) ||
      (bound(words[i + 2]) && !pronoun))
    return;
  std::string_view stem(v->lemma);
  if (!stem.ends_with("en") || stem.size() < 5) return;
  stem.remove_suffix(2);
  const std::size_t n = std::strlen(v->text);
  if (n != stem.size() + 1 || v->text[n - 1] != 't' || !SameFolded(v->text, v->lemma, stem.size())) return;
  for (int k = i + 2; k < word_count && k < kParserArraySize && !bound(words[k]); ++k)
    if (std::strchr("XVE", words[k]->cls) != nullptr) return;
  SetClass(v, 'V');
  SetEntry(v, 'V');
  v->agr[zq::kAgrTense] = 0;
  v->agr[zq::kAgrPerson] = 3;
  v->agr[zq::kAgrNumber] = subject->agr[zq::kAgrNumber] == 1 && !pronoun ? 1 : 0;
  v->agr[zq::kAgrPassive] = 0;
  v->agr[zq::kAgrShort] = 0;
}

void CDeRuParser::DeReadIertParticiples() {
  // A verb in -ieren makes its participle without ge-, as its present's
  // third person (konfiguriert); an entry that holds only the verb leaves
  // the present. A clause has one finite verb: next to a form of sein or
  // werden, closing the clause before it (da kein Proxy konfiguriert
  // ist) or after it (Der Drucker ist nicht konfiguriert), it is the
  // participle: a state or a passive (не настроен, not не настраивает).
  const auto auxiliary = [](const in_word* w) {
    for (const char* f : {"ist", "sind", "war", "waren", "sein", "wird", "werden", "wurde", "wurden", "worden"})
      if (std::strcmp(w->text, f) == 0) return true;
    return false;
  };
  const auto bound = [](const in_word* w) { return std::strchr("*,;:", w->cls) != nullptr; };
  // So is the participle of a strong verb with an inseparable prefix,
  // which is its infinitive (Der Name ist bereits vergeben: уже занят, was
  // уже распределять; erhalten, vergessen, verlassen).
  const auto sameAsInfinitive = [](const in_word* w, std::size_t n) {
    if (n < 7 || std::strcmp(w->text + n - 2, "en") != 0 || w->agr[zq::kAgrPerson] != 0) return false;
    for (const char* prefix : {"ver", "er", "be", "ent", "zer", "über"_w1252, "unter", "hinter"})
      if (std::strncmp(w->text, prefix, std::strlen(prefix)) == 0) return true;
    return false;
  };
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    const std::size_t n = std::strlen(w->text);
    const bool iert = n >= 6 && std::strcmp(w->text + n - 4, "iert") == 0;
    if (w->cls != 'V' || w->entry_cls != 'V' || (!iert && !sameAsInfinitive(w, n)) || !LowerAnsi(w, 0) ||
        w->tran == nullptr || zq::AsciiEqualNoCase(words[i - 1]->text, "zu"))
      continue;
    // werden before a form in -en makes the future of the infinitive (wird
    // alle Dateien entfernen): only sein tells the participle there.
    const auto tells = [&](const in_word* a) {
      if (!auxiliary(a)) return false;
      if (iert) return true;
      for (const char* f : {"ist", "sind", "war", "waren", "sein"})
        if (std::strcmp(a->text, f) == 0) return true;
      return false;
    };
    bool participle = tells(words[i + 1]) && i + 2 < word_count && bound(words[i + 2]);
    if (!participle && bound(words[i + 1])) {
      for (int k = i - 1; k > 0 && !bound(words[k]); --k)
        if (words[k]->kind == zq::kWordKind && tells(words[k]) && words[k]->cls == 'X') participle = true;
    }
    if (!participle) continue;
    // bereits or schon between them says how far things are, before the
    // Russian participle (ist bereits vergeben: уже занят).
    if (i >= 3 && words[i - 1]->cls == 'D' && tells(words[i - 2]) &&
        (zq::AsciiEqualNoCase(words[i - 1]->text, "bereits") || zq::AsciiEqualNoCase(words[i - 1]->text, "schon"))) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i - 2), static_cast<short>(i - 1), 1);
      RebuildSentence();
    }
    SetClass(w, 'E');
    SetEntry(w, 'E');
    w->agr[zq::kAgrPerson] = 0;
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrTense] = 1;
    w->agr[zq::kAgrAspect] = 1;
    w->agr[zq::kAgrPassive] = 1;
    w->agr[zq::kAgrShort] = 1;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadSieAsObject() {
  // The small sie is never the polite вы. Where the passes before have
  // not read it as a subject (она, они), it follows a verb, a pronoun or
  // a noun inside its clause (können Sie sie schließen, um sie komplett
  // anzuzeigen) and is the object, её or их as the last noun before it
  // that it can stand for: a feminine or a plural.
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* p = words[i];
    const in_word* before = words[i - 1];
    // A command the dictionary holds with its Sie (löschen Sie) is a verb.
    const std::string_view command(before->text);
    if (p->cls != 'R' || std::strcmp(p->text, "sie") != 0 || p->tran == nullptr ||
        std::strncmp(p->tran, "вы"_w1251, 2) != 0 ||
        (std::strchr("VXYURNMz", before->cls) == nullptr && !(before->cls == 'D' && command.ends_with(" Sie"))) ||
        (before->cls == 'N' && i >= 3 && words[i - 2]->cls == 'P'))
      continue;
    // A verb opening its clause before it asks politely, the capital
    // forgotten (oder nutzen sie das Menü).
    if (before->cls == 'V' && (before->agr[zq::kAgrFlags] & zq::kFlImperative) == 0 && i >= 3 &&
        (words[i - 2]->cls == ',' || zq::AsciiEqualNoCase(words[i - 2]->text, "oder") ||
         zq::AsciiEqualNoCase(words[i - 2]->text, "und")))
      continue;
    // The noun it stands for is in a clause before: one of its own clause
    // would be sich as the subject, or the object itself.
    int start = i - 1;
    while (start > 0 && std::strchr("*,;:C", words[start]->cls) == nullptr) --start;
    const char* pronoun = "их"_w1251;
    for (int k = start - 1; k > 0; --k) {
      const in_word* w = words[k];
      // A phrase of a noun and its verb (Datei speichern: сохранить файл)
      // names its noun after the verb.
      const bool phrase = w->cls == 'V' && w->mark == 'w' && Capitalised(w) && w->tran != nullptr &&
                          std::strchr(w->tran, ' ') != nullptr;
      if ((w->cls != 'N' && !phrase) || !Capitalised(w) || w->tran == nullptr) continue;
      if (w->agr[zq::kAgrNumber] == 1) break;
      if (w->agr[zq::kAgrGender] != 2) continue;
      const int russian = RussianNounGender(phrase ? std::strchr(w->tran, ' ') + 1 : w->tran);
      pronoun = russian == 1 ? "его"_w1251 : russian == 0 ? "его"_w1251 : "её"_w1251;
      break;
    }
    SetTranslation(p, pronoun);
  }
}

void CDeRuParser::DeReadQuotedLabels() {
  // What a text quotes is mostly the label of a menu item or a dialog,
  // which names an act by its infinitive last (»Sichtbare Ebenen
  // ausrichten«, „Alle Tabs auflisten“); word by word the noun before it
  // reads as its subject (Видимые слои выровняют). Russian names the act
  // first: «Выровнять видимые слои».
  const auto quote = [](const in_word* w) {
    if (w->text[0] == '\0' || w->text[1] != '\0') return false;
    const char mark = w->text[0];
    return mark == '"' || mark == "»"_w1252[0] || mark == "«"_w1252[0] || mark == "„"_w1252[0] ||
           mark == "“"_w1252[0] || mark == "”"_w1252[0];
  };
  bool changed = false;
  for (int a = 0; a + 3 < word_count && a + 3 < kParserArraySize; ++a) {
    if (!quote(words[a])) continue;
    int b = a + 1;
    while (b < word_count && b < kParserArraySize && !quote(words[b]) && words[b]->cls != '*') ++b;
    if (b >= word_count || b >= kParserArraySize || words[b]->cls == '*' || !quote(words[b])) break;
    in_word* verb = words[b - 1];
    const std::size_t n = std::strlen(verb->text);
    bool finite = false;
    for (int k = a + 1; k < b - 1; ++k) finite = finite || std::strchr("VXYU,", words[k]->cls) != nullptr;
    if (b - a >= 3 && !finite && verb->cls == 'V' && verb->entry_cls == 'V' && LowerAnsi(verb, 0) && n > 3 &&
        verb->text[n - 1] == 'n' && UpperAnsi(words[a + 1], 0)) {
      verb->agr[zq::kAgrPerson] = 0;
      verb->agr[zq::kAgrNumber] = 0;
      verb->agr[zq::kAgrTense] = 0;
      verb->mark = 1;  // an infinitive: no subject makes it finite
      SetGb(verb, zq::kAgrAspect, 1);
      // It opens the label now, with the label's capital («Выровнять»).
      verb->text[0] = static_cast<char>(toansiupper(static_cast<unsigned char>(verb->text[0])));
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(a + 1), static_cast<short>(b - 1), 1);
      changed = true;
    }
    a = b;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadExtendedAttributes() {
  // German puts what a participle says of its noun between the article
  // and the participle (Die im Menü des Kindes angezeigte Zeichenkette,
  // Die für gerade Zeilen zu verwendende Farbe); word by word the phrase
  // tears the article from its noun (В меню показанной строки). After the
  // noun it reads as Russian says it: показанная строка в меню, цвет,
  // используемый для чётных строк. The participle or adjective is
  // declined, the phrase one of prepositions, articles, nouns and
  // adjectives, and the noun closes the group and its clause: before a
  // verb the phrase after the noun would read as the verb's (Die in diesem
  // Ordner gespeicherten Dateien werden gelöscht).
  // A label may open with the phrase itself, without an article (Zwischen
  // Zellen eingefügter Platz: Вставленное место между ячейками).
  for (int a = 0; a + 3 < word_count && a + 3 < kParserArraySize; ++a) {
    const in_word* article = words[a];
    if (a == 0 && (words[1] == nullptr || words[1]->cls != 'P')) continue;
    if (article == nullptr || (article->cls != 'T' && a != 0) || words[a + 1] == nullptr ||
        std::strchr("PTD", words[a + 1]->cls) == nullptr)
      continue;
    int w = a + 2;
    int noun = 0;
    for (; w + 1 < word_count && w < kParserArraySize; ++w) {
      const in_word* x = words[w];
      if (x == nullptr) break;
      // zu of a gerundive (zu verwendende), which the lookup may split
      // from a prefix (hervorzuhebende).
      if (zq::AsciiEqualNoCase(x->text, "zu")) continue;
      if (std::strchr("PTNADM#C", x->cls) == nullptr && !(x->cls == 'E' || x->cls == 'V')) break;
      if (x->cls == 'C' && !zq::AsciiEqualNoCase(x->text, "und") && !zq::AsciiEqualNoCase(x->text, "oder")) break;
      const std::size_t n = std::strlen(x->text);
      const bool declined = LowerAnsi(x, 0) && n > 4 &&
                            (x->text[n - 1] == 'e' || (x->text[n - 2] == 'e' && std::strchr("nrsm", x->text[n - 1])));
      // A participle of the past, an adjective, or one of the present
      // (-end-), which the lookup may give the verb's entry.
      const std::string_view text(x->text);
      const bool present = text.find("nde") != std::string_view::npos;
      const bool attribute = declined && ((std::strchr("ADE", x->cls) != nullptr && std::strchr("AE", x->entry_cls) != nullptr) ||
                                          (std::strchr("AV", x->cls) != nullptr && x->entry_cls == 'V' && present));
      if (!attribute) {
        if (x->cls == 'E' || x->cls == 'V') break;
        continue;
      }
      // Adjectives, then the noun, then the group's end.
      int k = w + 1;
      while (k < word_count && k < kParserArraySize && std::strchr("AD", words[k]->cls) != nullptr &&
             words[k]->entry_cls == 'A')
        ++k;
      if (k + 1 >= word_count || k + 1 >= kParserArraySize || words[k]->cls != 'N' || !Capitalised(words[k]) ||
          std::strchr("*,;:", words[k + 1]->cls) == nullptr)
        continue;
      noun = k;
      break;
    }
    if (noun == 0) continue;
    // zu of a gerundive stays with it (zu verwendende).
    int attribute = w;
    if (zq::AsciiEqualNoCase(words[w - 1]->text, "zu") && w - 1 > a + 1) --attribute;
    const int first = a + 1;
    const int count = attribute - first;
    if (count < 2) continue;
    // Without an article the phrase is the preposition's group, closed by
    // its noun (Mit den ausgewählten Dateien is one group: С выбранными
    // файлами).
    if (a == 0 && words[attribute - 1]->cls != 'N') continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(noun + 1), static_cast<short>(first),
                               static_cast<short>(count));
    RebuildSentence();
    a = noun;
  }
}

void CDeRuParser::DeReadSubjectlessModal() {
  // A message that opens with kann or konnte and no subject says what
  // cannot be or could not be done (Konnte Datei nicht öffnen: Не удалось
  // открыть файл, Kann Projektdatei nicht öffnen: Невозможно открыть файл
  // проекта): the infinitive after it, its object after that. So does one
  // after the colon of a heading (Fehler: Konnte Status nicht bestimmen:
  // Ошибка: не удалось определить состояние).
  if (sentence_mark == '?' || word_count < 4 || words[1] == nullptr || words[1]->kind != zq::kWordKind) return;
  const auto russianOf = [](const in_word* w) -> const char* {
    for (const char* past : {"Konnte", "Konnten"})
      if (zq::AsciiEqualNoCase(w->text, past)) return "Не удалось"_w1251;
    for (const char* present : {"Kann", "Können"_w1252})
      if (zq::AsciiEqualNoCase(w->text, present)) return "Невозможно"_w1251;
    return nullptr;
  };
  int at = 1;
  if (russianOf(words[1]) == nullptr || !UpperAnsi(words[1], 0)) {
    at = 0;
    for (int c = 2; c + 3 < word_count && c + 1 < kParserArraySize && at == 0; ++c)
      if (words[c]->cls == ':' && words[c + 1]->kind == zq::kWordKind && russianOf(words[c + 1]) != nullptr) at = c + 1;
    if (at == 0) return;
  }
  in_word* modal = words[at];
  const char* russian = russianOf(modal);
  // The clause: up to a colon, a comma or the end; its last word the
  // infinitive, a nicht before it.
  int end = at + 1;
  while (end < word_count && end < kParserArraySize && words[end] != nullptr && std::strchr(",*:;", words[end]->cls) == nullptr)
    ++end;
  const int inf = end - 1;
  in_word* verb = words[inf];
  if (inf <= at + 1 || verb->cls != 'V' || verb->entry_cls != 'V' || !LowerAnsi(verb, 0) || words[at + 1]->cls == 'R')
    return;
  in_word* nicht = nullptr;
  for (int k = at + 1; k < inf; ++k) {
    if (zq::AsciiEqualNoCase(words[k]->text, "nicht")) nicht = words[k];
    // kein before the object denies the same way (Konnte keinen neuen
    // Prozess erzeugen: Не удалось создать новый процесс).
    else if (nicht == nullptr && words[k]->cls == 'K' && zq::AsciiEqualNoCase(words[k]->text, "kein", 4) &&
             k + 1 < inf && words[k + 1]->kind == zq::kWordKind)
      nicht = words[k];
    // A werden or a finite verb makes another clause of it.
    else if (std::strchr("VXYU", words[k]->cls) != nullptr) return;
  }
  if (nicht == nullptr) return;
  // After the colon the sentence goes on in small letters.
  SetTranslation(modal, at == 1 ? russian : (std::strcmp(russian, "Не удалось"_w1251) == 0 ? "не удалось"_w1251 : "невозможно"_w1251));
  SetClass(modal, 'D');
  SetEntry(modal, 'D');
  std::memset(modal->agr, 0, sizeof modal->agr);
  modal->state = zq::kStateFixed;
  SetClass(nicht, kDeleted);
  verb->agr[zq::kAgrPerson] = 0;
  verb->agr[zq::kAgrNumber] = 0;
  verb->agr[zq::kAgrTense] = 0;
  verb->mark = 1;  // an infinitive: no subject makes it finite
  SetGb(verb, zq::kAgrAspect, 1);
  RebuildSentence();
  for (int k = at + 2; k < word_count && k < kParserArraySize; ++k)
    if (words[k] == verb) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at + 1), static_cast<short>(k), 1);
      break;
    }
  RebuildSentence();
}

void CDeRuParser::DeReadIertPresent() {
  // A verb in -ieren says its present in -iert too, which is no participle
  // after a noun with its article when no auxiliary is in the clause: a
  // message leaves the article out (Die Datei existiert bereits: Файл уже
  // существует; Das Programm funktioniert nicht).
  // Without the article the verb must have an adverb or nicht after it:
  // "Datei kopiert" is the participle of a label (Файл скопирован), "Datei
  // existiert bereits" the present.
  if (sentence_mark == '?' || word_count < 4 || words[1] == nullptr) return;
  const bool article = words[1]->cls == 'T';
  int k = article ? 2 : 1;
  while (k < word_count && k < kParserArraySize && words[k] != nullptr && words[k]->cls == 'A') ++k;
  const in_word* noun = DeWordAt(k);
  in_word* verb = DeWordAt(k + 1);
  if (noun == nullptr || verb == nullptr || noun->cls != 'N' || verb->entry_cls != 'E' || verb->cls != 'E') return;
  const std::string_view form(verb->text);
  if (!form.ends_with("iert") || form.starts_with("ge")) return;
  // Only adverbs and nicht up to the sentence's end.
  for (int j = k + 2; j < word_count && j < kParserArraySize && words[j] != nullptr; ++j)
    if (std::strchr("DK*.!", words[j]->cls) == nullptr) return;
  if (!article && (k + 2 >= word_count || std::strchr("DK", words[k + 2]->cls) == nullptr)) return;
  SetClass(verb, 'V');
  verb->agr[zq::kAgrPerson] = 3;
  verb->agr[zq::kAgrNumber] = noun->agr[zq::kAgrNumber] == 1 ? 1 : 0;
  verb->agr[zq::kAgrTense] = 0;
  // Russian puts such an adverb before its verb (уже существует).
  if (const in_word* adverb = DeWordAt(k + 2); adverb != nullptr && adverb->cls == 'D')
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(k + 2), 1);
  RebuildSentence();
}

void CDeRuParser::DeReadAdverbAfterPresent() {
  // bereits and schon after a present that closes its clause say how far
  // things are, which Russian puts before the verb (Das Programm läuft
  // bereits: Программа уже работает, was работает уже).
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* verb = words[i];
    const in_word* adverb = words[i + 1];
    const in_word* after = words[i + 2];
    if (verb == nullptr || adverb == nullptr || after == nullptr || verb->cls != 'V' || verb->entry_cls != 'V' ||
        verb->agr[zq::kAgrPerson] == 0 || verb->agr[zq::kAgrTense] != 0 || adverb->cls != 'D' ||
        std::strchr("*,;:C", after->cls) == nullptr ||
        !(zq::AsciiEqualNoCase(adverb->text, "bereits") || zq::AsciiEqualNoCase(adverb->text, "schon")))
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(i + 1), 1);
    RebuildSentence();
    ++i;
  }
}

void CDeRuParser::DeReadParticipleMessage() {
  if (sentence_mark == '?') return;
  int last = word_count - 1;
  while (last > 1 && words[last] != nullptr && std::strchr("*.!", words[last]->cls) != nullptr) --last;
  if (last < 2 || last >= kParserArraySize) return;
  // German declines a participle or adjective that describes its noun and
  // puts it in front; one left bare after the noun is said of it, in a
  // label too.
  in_word* predicate = words[last];
  if (predicate == nullptr || (predicate->entry_cls != 'E' && predicate->entry_cls != 'A') || !LowerAnsi(predicate, 0) ||
      predicate->tran == nullptr || (predicate->entry_cls == 'A' && !BareForm(predicate)))
    return;
  // After a colon the status line may stand on its own (Konnte die Datei
  // nicht speichern: Zugriff verweigert).
  int k = 1;
  for (int j = 1; j < last; ++j)
    if (words[j] != nullptr && words[j]->cls == ':') k = j + 1;
  in_word* kein = nullptr;
  if (words[k] != nullptr && words[k]->cls == 'K' && zq::AsciiEqualNoCase(words[k]->text, "kein", 4)) kein = words[k++];
  else if (words[k] != nullptr && words[k]->cls == 'T') ++k;
  while (k < last && words[k] != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A')) ++k;
  const in_word* noun = DeWordAt(k);
  // A capitalised word whose entry is a noun is one here, though the lookup
  // left it the verb it also spells (Updates installiert: Обновления
  // установлены).
  if (noun == nullptr || k >= last || !UpperAnsi(noun, 0) ||
      (noun->cls != 'N' && !(noun->entry_cls == 'N' && Capitalised(noun))))
    return;
  // The noun's name may run on in a genitive or a name (Die Größe des
  // Fensters geändert), and adverbs may lead up to the predicate
  // (erfolgreich gespeichert).
  int p = k + 1;
  while (p < last && words[p] != nullptr && std::strchr("NAT#-", words[p]->cls) != nullptr &&
         !(words[p]->cls == 'A' && LowerAnsi(words[p], 0) && BareForm(words[p])))
    ++p;
  // So may a quoted name (Filter „Neon“ angewandt: Фильтр «Неон» применён).
  if (p + 2 < last && words[p] != nullptr && static_cast<unsigned char>(words[p]->cls) == zq::kClsOpenQuote) {
    int q = p + 1;
    while (q < last && words[q] != nullptr && static_cast<unsigned char>(words[q]->cls) != zq::kClsCloseQuote &&
           static_cast<unsigned char>(words[q]->cls) != zq::kClsOpenQuote && words[q]->text[0] != "«"_w1252[0])
      ++q;
    if (q < last) p = q + 1;
  }
  // A capitalised noun the lookup left a verb's class is still one here
  // (nach Updates).
  auto nounLike = [](const in_word* w) {
    return w != nullptr && (std::strchr("N?#", w->cls) != nullptr || (w->entry_cls == 'N' && Capitalised(w)));
  };
  // After an act von names what it is done to, as a genitive would (Start
  // von FFmpeg fehlgeschlagen: Запуск FFmpeg завершился ошибкой): it stays
  // with the act's name, before the copula.
  // So does nach after a search, what is sought (Suche nach Updates
  // abgebrochen: Поиск обновлений прерван).
  const bool search = noun->tran != nullptr && std::strncmp(noun->tran, "поиск"_w1251, std::strlen("поиск"_w1251)) == 0;
  if (p + 1 < last && words[p] != nullptr && noun->tran != nullptr &&
      ((zq::AsciiEqualNoCase(words[p]->text, "von") && DeActionNoun(noun->tran)) ||
       (zq::AsciiEqualNoCase(words[p]->text, "nach") && search))) {
    int q = p + 1;
    while (q < last && words[q] != nullptr && (words[q]->cls == 'T' || words[q]->cls == 'A')) ++q;
    if (q < last && nounLike(words[q])) {
      ++q;
      while (q < last && words[q] != nullptr && std::strchr("N?#-/", words[q]->cls) != nullptr) ++q;
      p = q;
    }
  }
  // A place or partner of the thing may come before what became of it,
  // and adverbs may come on either side of it (Datei im Ordner
  // gespeichert, Verbindung zum Server abgebrochen, Datei erfolgreich in
  // den Papierkorb verschoben); the copula goes before the adverbs.
  auto prepositionGroup = [&](int from) {
    if (words[from] == nullptr || words[from]->cls != 'P') return from;
    int q = from + 1;
    while (q < last && words[q] != nullptr && (words[q]->cls == 'T' || words[q]->cls == 'A') &&
           !(words[q]->cls == 'A' && LowerAnsi(words[q], 0) && BareForm(words[q])))
      ++q;
    if (q >= last || !nounLike(words[q])) return from;
    // The place may be a compound, a name or two joined by a slash (im
    // Video-Spieler, von FFmpeg, mit Benutzername/Passwort).
    ++q;
    while (q < last && words[q] != nullptr && std::strchr("N?#-/", words[q]->cls) != nullptr) ++q;
    return q;
  };
  for (int q = prepositionGroup(p); q != p && q < last; q = prepositionGroup(p)) p = q;
  const int at = p;
  while (p < last && words[p] != nullptr) {
    if (const int q = prepositionGroup(p); q != p) {
      p = q;
      continue;
    }
    if ((words[p]->cls != 'D' && words[p]->cls != 'K' && words[p]->cls != 'A') || !LowerAnsi(words[p], 0) ||
        !BareForm(words[p]))
      break;
    ++p;
  }
  if (p != last) return;
  // A name before a hyphen is the compound's modifier: the noun after it
  // counts (Keine Desktop-Anwendungen gefunden: Приложения ... не найдены).
  const in_word* counted = noun;
  for (int h = k; h + 2 < at && words[h + 1] != nullptr && words[h + 1]->cls == '-' && words[h + 2] != nullptr &&
                  words[h + 2]->cls == 'N';
       h += 2)
    counted = words[h + 2];
  // Such a noun kept the verb's number: as the subject, a form other than
  // its lemma is its plural (Updates: Update).
  const bool plural = counted->agr[zq::kAgrNumber] == 1 ||
                      (counted->cls != 'N' && counted->lemma != nullptr && strcasecmp(counted->lemma, counted->text) != 0);
  // The copula is the German word, as the lookup would have left it.
  in_word* copula = enque_word(nullptr, 'X', nullptr);
  if (copula == nullptr) return;
  std::strcpy(copula->text, plural ? "sind" : "ist");
  copula->len = static_cast<short>(std::strlen(copula->text));
  copula->state = zq::kStateFixed;
  SetEntry(copula, 'X');
  copula->agr[zq::kAgrPerson] = 3;
  copula->agr[zq::kAgrNumber] = plural ? 1 : 0;
  word_count = InsertWordBefore(queue, words, cls_string, copula, static_cast<short>(at));
  RebuildSentence();
  // "Keine Dateien gefunden": what was not found is the files, whose
  // negation Russian puts on the predicate (Файлы не найдены), as with
  // "nicht" (its entry's particle and prefix).
  if (kein != nullptr) {
    std::strcpy(kein->text, "nicht");
    SetTranslation(kein, "неDне"_w1251);
    // It goes right before the predicate, past a place that came between
    // (Keine Dateien im Ordner gefunden: Файлы не найдены в папке).
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(last + 1), 1, 1);
    RebuildSentence();
  }
}

void CDeRuParser::DeReadInvertedSubject() {
  if (sentence_mark == '?' || word_count < 5) return;
  in_word* adverb = DeWordAt(1);
  if (adverb == nullptr || !UpperAnsi(adverb, 0)) return;
  // The clause may open with a prepositional phrase as well (Bei Bedarf
  // können Sie die Datei löschen: При необходимости вы можете удалить
  // файл; In diesem Fall wird die Datei gelöscht).
  int v = 2;  // the finite verb
  bool phrase = false;
  // Or with a whole subordinate clause, up to its comma (Wenn Sie das
  // Passwort speichern, können Sie sich später anmelden: Если вы
  // сохраните пароль, вы сможете ...).
  if (OpensSubordinate(adverb)) {
    int c = 2;
    while (DeWordAt(c) != nullptr && std::strchr(",*", words[c]->cls) == nullptr) ++c;
    if (DeWordAt(c) == nullptr || words[c]->cls != ',') return;
    v = c + 1;
    phrase = true;
    adverb = words[c];
  }
  // A phrase the dictionary holds whole and reads as a noun (Im
  // Allgemeinen: в общем) is an adverb when a preposition opens it and a
  // finite verb follows.
  if (!phrase && adverb->cls == 'N' && std::strchr(adverb->text, ' ') != nullptr && DeWordAt(2) != nullptr &&
      std::strchr("VXYU", words[2]->cls) != nullptr && LowerAnsi(words[2], 0)) {
    const std::string_view head(adverb->text, std::strcspn(adverb->text, " "));
    bool preposition = false;
    for (const char* p : {"im", "am", "zum", "zur", "vom", "beim", "auf", "in", "an", "bei", "mit", "unter", "vor",
                          "nach", "aus", "ohne", "seit", "von", "zu"})
      preposition = preposition || (head.size() == std::strlen(p) && zq::AsciiEqualNoCase(adverb->text, p, head.size()));
    if (!preposition) return;
    SetClass(adverb, 'D');
    SetEntry(adverb, 'D');
  }
  if (adverb->cls == 'P') {
    while (DeWordAt(v) != nullptr && (words[v]->cls == 'T' || words[v]->cls == 'A') && LowerAnsi(words[v], 0)) ++v;
    if (DeWordAt(v) == nullptr || words[v]->cls != 'N' || !Capitalised(words[v])) return;
    ++v;
    phrase = true;
  } else if (adverb->cls != 'D' && adverb->cls != ',') {
    return;
  }
  in_word* verb = DeWordAt(v);
  if (verb == nullptr || !LowerAnsi(verb, 0)) return;
  // A finite verb, an auxiliary or a modal; "nicht" and its like are no
  // adverb that opens a clause.
  if (std::strchr("VXYU", verb->cls) == nullptr || zq::AsciiEqualNoCase(adverb->text, "nicht") ||
      zq::AsciiEqualNoCase(adverb->text, "bitte"))
    return;
  const in_word* first = DeWordAt(v + 1);
  if (first == nullptr) return;
  // After a prepositional phrase a subject with no article or pronoun to
  // open it would join the phrase as its genitive (In der Liste alle
  // Dateien): it stays.
  if (phrase && first->cls != 'T' && first->cls != 'R') return;
  int end = v + 1;  // one past the subject
  if (first->cls == 'R') {
    bool personal = false;
    for (const char* p : {"ich", "du", "er", "sie", "es", "wir", "ihr"}) personal = personal || zq::AsciiEqualNoCase(first->text, p);
    if (!personal) return;
    // A verb with Sie after a step or a place may be the instruction it
    // reads as (Dann wählen Sie, Im Menü wählen Sie).
    if (std::strcmp(first->text, "Sie") == 0 && verb->cls == 'V' && (phrase || StepAdverb(adverb))) return;
    end = v + 2;
  } else {
    int k = v + 1;
    if (first->cls == 'T') ++k;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A') && LowerAnsi(words[k], 0)) ++k;
    const in_word* noun = DeWordAt(k);
    if (noun == nullptr || noun->cls != 'N' || !Capitalised(noun) || (first->cls != 'T' && k == v + 1 && first->cls != 'N'))
      return;
    // Only a subject: an article of the nominative (der, die, das, ein,
    // eine) or none; den, dem, des open an object.
    if (first->cls == 'T') {
      bool nominative = false;
      for (const char* t : {"der", "die", "das", "ein", "eine"}) nominative = nominative || std::strcmp(first->text, t) == 0;
      if (!nominative) return;
    }
    end = k + 1;
  }
  const in_word* after = DeWordAt(end);
  if (after == nullptr) return;
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(v), static_cast<short>(v + 1),
                             static_cast<short>(end - v - 1));
  RebuildSentence();
}

void CDeRuParser::DeReadAls() {
  // als is когда only where it opens a clause closed by its finite verb
  // (Als das Programm abstürzte, ...); after a comparative it is чем (mehr
  // als: больше чем), and elsewhere, as in "Speichern als", "als gelesen
  // markieren", "Als Text darstellen", it is как.
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* als = words[i];
    if (als == nullptr || als->kind != zq::kWordKind || !zq::AsciiEqualNoCase(als->text, "als")) continue;
    const in_word* before = words[i - 1];
    if (std::strchr(",*", before->cls) != nullptr) {
      // A clause of its own: its finite verb closes it, or its part
      // before und.
      bool finite = false;
      for (int k = i + 2; k < word_count && k < kParserArraySize && std::strchr(",*", words[k]->cls) == nullptr; ++k) {
        const in_word* next = DeWordAt(k + 1);
        finite = finite || (std::strchr("VXYU", words[k]->cls) != nullptr && words[k]->agr[zq::kAgrPerson] != 0 &&
                            (next == nullptr || std::strchr(",*C", next->cls) != nullptr));
      }
      if (finite) continue;
    }
    // sowohl ... als auch: как ..., так и.
    if (in_word* auch = DeWordAt(i + 1); auch != nullptr && zq::AsciiEqualNoCase(auch->text, "auch")) {
      bool sowohl = false;
      for (int k = i - 1; k > 0 && !sowohl; --k)
        if (zq::AsciiEqualNoCase(words[k]->text, "sowohl")) {
          sowohl = true;
          SetTranslation(words[k], "как"_w1251);
          SetClass(words[k], 'D');
          SetEntry(words[k], 'D');
          words[k]->state = zq::kStateFixed;
        }
      if (sowohl) {
        FixAsParticle(als, "так и"_w1251);
        SetClass(auch, kDeleted);
        changed = true;
        continue;
      }
    }
    // The comparative just before, or before the infinitive of sein
    // (größer sein als).
    bool comparative = false;
    const in_word* sein = zq::AsciiEqualNoCase(before->text, "sein") ? DeWordAt(i - 2) : nullptr;
    for (const in_word* c : {before, sein})
      for (const char* form : {"mehr", "weniger", "größer"_w1252, "kleiner", "länger"_w1252, "kürzer"_w1252,
                               "höher"_w1252, "niedriger", "früher"_w1252, "später"_w1252, "besser", "älter"_w1252,
                               "neuer", "schneller", "langsamer", "lieber", "eher"})
        comparative = comparative || (c != nullptr && zq::AsciiEqualNoCase(c->text, form));
    // как before a noun keeps it in the nominative, as a preposition of
    // that case would (Als Administrator anmelden: Войти как администратор).
    in_word* after = DeWordAt(i + 1);
    // als gelesen markieren: the participle says what the thing becomes,
    // an adjective as ungelesen is (как прочитанное).
    const bool participle = after != nullptr && after->cls == 'E' && after->entry_cls == 'E';
    const bool adjective = after != nullptr && (after->cls == 'A' || (after->cls == 'D' && after->entry_cls == 'A'));
    if (!comparative && after != nullptr && (participle || adjective) && LowerAnsi(after, 0)) {
      in_word* verb = DeWordAt(i + 2);
      if (verb != nullptr && verb->cls == 'V' && LowerAnsi(verb, 0)) {
        // Marking as read or done sets a mark (отметить), selects nothing.
        if (verb->lemma != nullptr && zq::AsciiEqualNoCase(verb->lemma, "markieren")) SetTranslation(verb, "отметить"_w1251);
        if (after->cls == 'D') SetClass(after, 'A');
        if (participle) {
          SetClass(after, 'A');
          after->agr[zq::kAgrPassive] = 1;
          after->agr[zq::kAgrAspect] = 1;
          after->agr[zq::kAgrTense] = 1;
        }
        // It agrees in number with what is marked (alle Nachrichten:
        // прочитанные, непрочитанные).
        // Adverbs may stand between (alle Nachrichten rekursiv als ...).
        int o = i - 1;
        while (o > 1 && words[o]->cls == 'D') --o;
        const in_word* object = words[o]->cls == 'N' ? words[o] : nullptr;
        if (object != nullptr) after->agr[zq::kAgrNumber] = object->agr[zq::kAgrNumber];
      }
    }
    const bool noun = !comparative && after != nullptr && std::strchr("NTA", after->cls) != nullptr;
    const char cls = comparative ? 'C' : noun ? 'P' : 'D';
    SetTranslation(als, comparative ? "чем"_w1251 : "как"_w1251);
    SetClass(als, cls);
    SetEntry(als, cls);
    std::memset(als->agr, 0, sizeof als->agr);
    if (noun) als->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitNominative);
    als->state = zq::kStateFixed;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadStepAdverbs() {
  // anschließend opening an instruction's step is then (Anschließend
  // geben Sie das Passwort ein: Затем введите пароль), not the adjective
  // последующий its entry gives first.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || !zq::AsciiEqualNoCase(w->text, "anschließend"_w1252)) continue;
    const in_word* next = words[i + 1];
    if (next->cls == 'N' || (next->cls == 'A' && Capitalised(next) == false && DeWordAt(i + 2) != nullptr &&
                             words[i + 2]->cls == 'N'))
      continue;
    SetTranslation(w, "затем"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    w->state = zq::kStateFixed;
  }
}

void CDeRuParser::DeReadPassiveSubjects() {
  // A participle the dictionary holds as an adjective (benutzt:
  // используемый) in a clause with werden is the passive's participle,
  // its verb the one the Russian participle is of (Das Programm wird
  // benutzt: Программа используется, not Программа используемый).
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* a = words[i];
    const std::size_t n = a != nullptr ? std::strlen(a->text) : 0;
    if (a == nullptr || a->entry_cls != 'A' || std::strchr("AD", a->cls) == nullptr || !LowerAnsi(a, 0) || n < 5 ||
        a->text[n - 1] != 't' || a->tran == nullptr)
      continue;
    // Predicative: the clause ends after it, or werden or a modal follows.
    const in_word* next = words[i + 1];
    if (next == nullptr || (std::strchr(",*:;C", next->cls) == nullptr && !zq::AsciiEqualNoCase(next->text, "werden") &&
                            !DeModalForm(next)))
      continue;
    bool werden = false;
    for (int k = i - 1; k > 0 && std::strchr(",*:;C", words[k]->cls) == nullptr && !werden; --k)
      for (const char* f : {"wird", "werden", "wurde", "wurden"}) werden = werden || zq::AsciiEqualNoCase(words[k]->text, f);
    werden = werden || zq::AsciiEqualNoCase(next->text, "werden");
    if (!werden) continue;
    const std::string verb = VerbOfPassiveParticiple(
        std::string_view(a->tran, std::strcspn(a->tran, ";|[ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
    if (verb.empty()) continue;
    SetTranslation(a, verb.c_str());
    SetClass(a, 'E');
    SetEntry(a, 'E');
    std::memset(a->agr, 0, sizeof a->agr);
    a->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
    // Done, as a participle says it (wurde benutzt: использован, not
    // используем).
    a->agr[zq::kAgrTense] = 1;
    a->agr[zq::kAgrPerson] = 3;
  }
  if (sentence_mark == '?') return;
  const auto among = [](const in_word* w, std::initializer_list<const char*> forms) {
    if (w == nullptr || w->kind != zq::kWordKind) return false;
    for (const char* f : forms)
      if (zq::AsciiEqualNoCase(w->text, f)) return true;
    return false;
  };
  const auto isKein = [](const in_word* w) {
    return w != nullptr && w->kind == zq::kWordKind && w->cls == 'K' && zq::AsciiEqualNoCase(w->text, "kein", 4) &&
           std::strlen(w->text) <= 6;
  };
  const auto participle = [](const in_word* w) {
    return w != nullptr && (w->cls == 'E' || w->entry_cls == 'E') && LowerAnsi(w, 0);
  };
  // The noun group from k on: kein, articles, adjectives, nouns; its end.
  const auto groupEnd = [&](int k) {
    while (k < word_count && k < kParserArraySize && words[k] != nullptr &&
           (std::strchr("TAN", words[k]->cls) != nullptr || isKein(words[k])))
      ++k;
    return k;
  };
  const auto hasNoun = [&](int from, int to) {
    for (int k = from; k < to; ++k)
      if (words[k]->cls == 'N') return true;
    return false;
  };
  bool changed = false;
  // es holds the subject's place before a passive whose subject follows
  // (Es werden keine Änderungen durchgeführt): the subject goes in front,
  // as Russian says it (Изменения не выполняются).
  if (word_count > 5 && words[1] != nullptr && zq::AsciiEqualNoCase(words[1]->text, "es") && words[1]->cls == 'R' &&
      among(words[2], {"wird", "werden", "wurde", "wurden"})) {
    const int end = groupEnd(3);
    if (end > 3 && hasNoun(3, end) && end + 1 < word_count && participle(words[end]) && words[end + 1]->cls == '*') {
      SetClass(words[1], kDeleted);
      word_count = MoveWordBlock(queue, words, cls_string, 2, 3, static_cast<short>(end - 3));
      RebuildSentence();
      changed = true;
    }
  }
  // What is searched for (Es wird nach Monitoren gesucht) is what is
  // sought: Ищутся мониторы, the passive's subject, with nach gone.
  if (!changed && word_count > 6 && words[1] != nullptr && zq::AsciiEqualNoCase(words[1]->text, "es") &&
      words[1]->cls == 'R' && among(words[2], {"wird"}) && words[3]->cls == 'P' &&
      zq::AsciiEqualNoCase(words[3]->text, "nach")) {
    const int end = groupEnd(4);
    if (end > 4 && hasNoun(4, end) && end + 1 < word_count && zq::AsciiEqualNoCase(words[end]->text, "gesucht") &&
        words[end + 1]->kind != zq::kWordKind) {
      const in_word* noun = nullptr;
      for (int k = 4; k < end; ++k)
        if (words[k]->cls == 'N') noun = words[k];
      in_word* aux = words[2];
      if (noun != nullptr && noun->agr[zq::kAgrNumber] == 1) {
        std::strcpy(aux->text, "werden");
        aux->len = static_cast<short>(std::strlen(aux->text));
      }
      SetClass(words[1], kDeleted);
      SetClass(words[3], kDeleted);
      word_count = MoveWordBlock(queue, words, cls_string, 2, 4, static_cast<short>(end - 4));
      RebuildSentence();
      changed = true;
    }
  }
  // kein before the subject of a passive or a predicate denies the act:
  // Keine Dateien wurden gefunden is Файлы не были найдены, da kein Proxy
  // konfiguriert ist так как прокси не настроен.
  for (int s = 1; s + 3 < word_count && s + 3 < kParserArraySize; ++s) {
    in_word* kein = words[s];
    if (!isKein(kein) || (s > 1 && std::strchr("*,:;C", words[s - 1]->cls) == nullptr)) continue;
    const int end = groupEnd(s + 1);
    if (end == s + 1 || !hasNoun(s + 1, end) || end + 1 >= word_count) continue;
    int to = -1;  // where nicht goes
    if (words[s - 1]->cls == 'C') {
      // The clause ends with the participle and its auxiliary (which the
      // lookup may have read as a present: konfiguriert).
      const in_word* p = words[end];
      const std::size_t n = std::strlen(p->text);
      if ((participle(p) || (p->cls == 'V' && LowerAnsi(p, 0) && n > 4 && p->text[n - 1] == 't')) && among(words[end + 1], {"ist", "sind", "war", "waren", "wird", "werden", "wurde", "wurden"}) &&
          end + 2 < word_count && std::strchr("*,:;", words[end + 2]->cls) != nullptr)
        to = end;
    } else if (among(words[end], {"wird", "werden", "wurde", "wurden", "ist", "sind", "kann", "können"_w1252, "konnte", "konnten"}) &&
               participle(words[end + 1])) {
      to = end + 1;
    }
    if (to < 0) continue;
    std::strcpy(kein->text, "nicht");
    kein->len = static_cast<short>(std::strlen(kein->text));
    SetTranslation(kein, "неDне"_w1251);
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(to), static_cast<short>(s), 1);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadModalState() {
  // A state that must hold (Sie müssen angemeldet sein, Die Datei muss
  // gespeichert sein) is должен быть and the short participle: Вы должны
  // быть авторизованы, Файл должен быть сохранён. So is a quality the
  // sentence closes with (Das Fenster soll sichtbar sein: Окно должно быть
  // видимо, was Окно должно явно). The participle and a form
  // of sein make the short participle as ist gespeichert does; должен
  // agrees with the subject before the modal. A question asked with the
  // modal first has its own reading (Soll ... ?: Должен ли ...).
  if (sentence_mark == '?' && words[1] != nullptr && DeModalForm(words[1])) return;
  for (int m = 2; m + 3 < word_count && m + 3 < kParserArraySize; ++m) {
    in_word* modal = words[m];
    const in_word* subject = words[m - 1];
    if (modal == nullptr || subject == nullptr || modal->kind != zq::kWordKind) continue;
    // A genitive after the subject is its attribute: должен agrees with
    // the noun before it (Die Größe der Datei muss angegeben sein: Размер
    // файла должен быть указан).
    for (int s = m - 1; s > 2 && words[s]->cls == 'N' && words[s - 1]->cls == 'T' && words[s - 2]->cls == 'N' &&
                        (zq::AsciiEqualNoCase(words[s - 1]->text, "der") || zq::AsciiEqualNoCase(words[s - 1]->text, "des"));
         s -= 2)
      subject = words[s - 2];
    // dürfen and können with sein say what may be (Die Datei darf leer
    // sein: может быть пустым); dürfen denied says what must not (darf
    // nicht leer sein: не должен быть пуст).
    const bool may = zq::AsciiEqualNoCase(modal->text, "darf") || zq::AsciiEqualNoCase(modal->text, "dürfen"_w1252) ||
                     zq::AsciiEqualNoCase(modal->text, "kann") || zq::AsciiEqualNoCase(modal->text, "können"_w1252);
    const bool plural = zq::AsciiEqualNoCase(modal->text, "müssen"_w1252) ||
                        zq::AsciiEqualNoCase(modal->text, "sollen") || zq::AsciiEqualNoCase(modal->text, "sollten") ||
                        zq::AsciiEqualNoCase(modal->text, "dürfen"_w1252) || zq::AsciiEqualNoCase(modal->text, "können"_w1252);
    const bool singular = zq::AsciiEqualNoCase(modal->text, "muss") || zq::AsciiEqualNoCase(modal->text, "soll") ||
                          zq::AsciiEqualNoCase(modal->text, "sollte") || zq::AsciiEqualNoCase(modal->text, "darf") ||
                          zq::AsciiEqualNoCase(modal->text, "kann");
    if (!plural && !singular) continue;
    // A pronoun subject (Sie müssen angemeldet sein) takes the plural of
    // the modal's own form; one in the singular is left to the noun.
    if (subject->cls != 'N' && !(subject->cls == 'R' && plural)) continue;
    int p = m + 1;
    // A nicht right after the modal denies it: не before должен.
    in_word* nicht = words[p]->cls == 'K' && zq::AsciiEqualNoCase(words[p]->text, "nicht") ? words[p] : nullptr;
    if (nicht != nullptr) ++p;
    while (p + 1 < word_count && words[p]->cls == 'D' && !zq::AsciiEqualNoCase(words[p]->text, "nicht") &&
           !zq::AsciiEqualNoCase(words[p + 1]->text, "sein"))
      ++p;
    if (p + 2 >= word_count || p + 2 >= kParserArraySize) break;
    // The modal of what may be has its own reading of a participle (Die
    // Datei kann geöffnet sein); only a quality closes it here.
    if (may && words[p]->entry_cls != 'A') continue;
    in_word* participle = words[p];
    in_word* sein = words[p + 1];
    const std::size_t n = std::strlen(participle->text);
    // (Before a clause, ist installiert, um ... reads as the perfect.)
    if (!zq::AsciiEqualNoCase(sein->text, "sein") || !ClauseBound(words[p + 2]) ||
        !LowerAnsi(participle, 0) || n < 4 || participle->tran == nullptr ||
        std::strchr("AE", participle->entry_cls) == nullptr ||
        (participle->text[n - 1] != 't' &&
         // A strong participle (angegeben, geschrieben), no infinitive.
         !(participle->entry_cls == 'E' && participle->text[n - 1] == 'n' && participle->lemma != nullptr &&
           !zq::AsciiEqualNoCase(participle->text, participle->lemma)) &&
         !(participle->entry_cls == 'A' && words[p + 2]->cls == '*' &&
           // leer, sicher: a bare form in -er is its lemma
           (BareForm(participle) || (participle->lemma != nullptr && std::strcmp(participle->lemma, participle->text) == 0)))))
      continue;
    const char* must = "должны быть"_w1251;
    if (singular) {
      int gender = RussianNounGender(subject->tran);
      // имя, время: neuter, for all their final я.
      const std::string_view noun(subject->tran, std::strcspn(subject->tran, " ;|[ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
      if (noun.ends_with("мя"_w1251)) gender = 0;
      must = gender == 2 ? "должна быть"_w1251 : gender == 0 ? "должно быть"_w1251 : "должен быть"_w1251;
    }
    // Without nicht, dürfen and können allow it: может быть.
    const bool denied = nicht != nullptr;
    const bool mustNot = denied && (zq::AsciiEqualNoCase(modal->text, "darf") || zq::AsciiEqualNoCase(modal->text, "dürfen"_w1252));
    if (may && !mustNot) must = singular ? "может быть"_w1251 : "могут быть"_w1251;
    char denial[48];
    if (denied) {
      std::snprintf(denial, sizeof denial, "%s%s", "не "_w1251, must);
      must = denial;
      SetTranslation(nicht, "");
      SetClass(nicht, 'D');
      nicht->state = zq::kStateFixed;
    }
    FixAsParticle(modal, must);
    // A verb of coming in or going out has no passive: the state it leaves
    // is reached by doing it (Sie müssen angemeldet sein: Вы должны войти,
    // not быть вошедший), the infinitive after должен.
    const std::string_view act(participle->tran, std::strcspn(participle->tran, " ;|ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    if (act.size() > 4 && act.ends_with("йти"_w1251) && !act.ends_with("найти"_w1251)) {
      char alone[32];
      strncpy0(alone, must, static_cast<unsigned>(std::min(sizeof alone - 1, std::strcspn(must, " "))));
      SetTranslation(modal, alone);
      SetClass(sein, kDeleted);
      SetClass(participle, 'V');
      SetEntry(participle, 'V');
      participle->agr[zq::kAgrPerson] = 0;
      participle->agr[zq::kAgrNumber] = 0;
      participle->agr[zq::kAgrTense] = 0;
      participle->agr[zq::kAgrPassive] = 0;
      participle->mark = 1;  // an infinitive: no subject makes it finite
      SetGb(participle, zq::kAgrAspect, 1);
      RebuildSentence();
      break;
    }
    std::strcpy(sein->text, plural ? "sind" : "ist");
    sein->len = static_cast<short>(std::strlen(sein->text));
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(p), static_cast<short>(p + 1), 1);
    RebuildSentence();
    break;
  }
}

void CDeRuParser::DeReadEs() {
  // es that stands for nothing Russian names: the object of a verb it
  // follows (Versuchen Sie es erneut: Попробуйте снова), the subject's
  // place before a passive (Es wird nach Monitoren gesucht: Ищутся
  // мониторы); before sein and a predicate it is это (Es ist unangebracht:
  // Это неуместно). es gibt is read elsewhere.
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* es = words[i];
    if (es == nullptr || es->cls != 'R' || !zq::AsciiEqualNoCase(es->text, "es")) continue;
    const in_word* before = words[i - 1];
    const in_word* after = words[i + 1];
    const auto among = [](const in_word* w, std::initializer_list<const char*> forms) {
      for (const char* f : forms)
        if (zq::AsciiEqualNoCase(w->text, f)) return true;
      return false;
    };
    if (among(before, {"gibt", "gab"}) || among(after, {"gibt", "gab"})) continue;
    const bool opens = std::strchr(",*:;", before->cls) != nullptr;
    if (opens && among(after, {"wird", "wurde", "werden", "wurden"})) {
      SetClass(es, kDeleted);
      changed = true;
    } else if (opens && among(after, {"ist", "war"})) {
      SetTranslation(es, "это"_w1251);
    } else if (before->cls == 'V' || (before->cls == 'D' && before->mark == 'w' && std::strstr(before->text, " Sie") != nullptr)) {
      SetClass(es, kDeleted);
      changed = true;
    }
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadDuImperatives() {
  if (sentence_mark == '?') return;
  // The verb opens the sentence, or follows the Bitte that does.
  int i = 1;
  if (i + 1 < word_count && words[i] != nullptr && zq::AsciiEqualNoCase(words[i]->text, "bitte")) ++i;
  if (i >= word_count || i + 1 >= kParserArraySize) return;
  in_word* v = words[i];
  const in_word* next = words[i + 1];
  if (v == nullptr || next == nullptr || v->cls != 'V' || v->entry_cls != 'V' || v->lemma == nullptr ||
      v->agr[zq::kAgrTense] != 0 || (i == 1 && !UpperAnsi(v, 0)))
    return;
  const std::size_t n = std::strlen(v->text);
  if (n < 4 || v->text[n - 1] != 'e') return;
  // Erledigte Aufgaben: a participle before its noun.
  const in_word* after = words[i + 1];
  if (after->cls == 'N' && UpperAnsi(after, 0) && v->text[n - 2] == 't') return;
  // Wähle ich ...: the first person, asked or inverted.
  for (const char* p : {"ich", "du", "er", "sie", "wir", "ihr", "man"})
    if (std::strcmp(next->text, p) == 0) return;
  // öffnete, machte: the weak past, its stem with -te (beachte, starte
  // are the stem's own t).
  std::string_view lemma(v->lemma);
  if (lemma.ends_with("en") && n > 3 && v->text[n - 2] == 't' &&
      SameFolded(v->text, std::string(lemma.substr(0, lemma.size() - 2)).c_str(), n - 2) && n - 2 == lemma.size() - 2)
    return;
  for (const char* aux : {"haben", "werden", "sein"})
    if (lemma == aux) return;
  // A line closed by an ellipsis that opens with such a verb reports what
  // the program is doing (Prüfe Linux-Kernel...: Проверка ядра Linux...,
  // Lade Dateien…): the act, named by its noun.
  bool ellipsis = static_cast<unsigned char>(sentence_mark) == "…"_c1252;
  if (!ellipsis && sentence_mark == '.' && engine != nullptr) {
    const char* mark = engine->GetSentenceState().marker;
    ellipsis = mark != nullptr && std::strncmp(mark, "...", 3) == 0 && mark[3 + std::strspn(mark + 3, " \t\r\n")] == '\0';
  }
  char act[kTranBufSize];
  if (ellipsis && i == 1 && DeActNoun(v->tran, act, sizeof act)) {
    SetTranslation(v, act);
    SetClass(v, 'N');
    v->agr[zq::kAgrCase] = 0;
    v->agr[zq::kAgrNumber] = 0;
    v->agr[zq::kAgrPerson] = 3;
    // Its object follows as the act's genitive, without an article
    // (Entferne die Datei...: Удаление файла...).
    if (next->cls == 'T' && i + 2 < word_count && words[i + 2] != nullptr &&
        (words[i + 2]->cls == 'N' || words[i + 2]->cls == 'A'))
      SetClass(words[i + 1], kDeleted);
    RebuildSentence();
    return;
  }
  // Russian asks with the polite imperative whomever German says du to
  // (Выберите папку), for one action: the perfective.
  if (i == 2) SetTranslation(words[1], "пожалуйста,"_w1251);
  v->agr[zq::kAgrPerson] = 2;
  v->agr[zq::kAgrNumber] = 1;
  v->agr[zq::kAgrFlags] |= zq::kFlImperative;
  SetGb(v, zq::kAgrAspect, 1);
  // dich right after the command is the reflexive of du (Melde dich an:
  // Войдите, not Войдите тебя), which the reflexives read as sich.
  if (in_word* self = words[i + 1]; std::strcmp(self->text, "dich") == 0) {
    std::strcpy(self->text, "sich");
    self->len = static_cast<short>(std::strlen(self->text));
  }
  // A second command joined by und or oder is said to the same du (Wähle
  // eine Datei aus und klicke auf OK: и нажмите, not и щёлкну).
  for (int k = i + 1; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    const in_word* c = words[k];
    in_word* second = words[k + 1];
    if (c == nullptr || second == nullptr) break;
    if (std::strchr("*.:;!?", c->cls) != nullptr) break;
    if ((c->cls != 'C' && c->cls != '&') ||
        !(zq::AsciiEqualNoCase(c->text, "und") || zq::AsciiEqualNoCase(c->text, "oder")))
      continue;
    const std::size_t m = std::strlen(second->text);
    if (second->cls != 'V' || second->entry_cls != 'V' || second->lemma == nullptr || !LowerAnsi(second, 0) || m < 4 ||
        second->text[m - 1] != 'e' || second->agr[zq::kAgrTense] != 0)
      continue;
    // Not the weak past (und klickte), nor a verb with its own subject
    // (und klicke ich); sie after a command is its object (und speichere
    // sie).
    const std::string_view l(second->lemma);
    if (l.ends_with("en") && second->text[m - 2] == 't' &&
        SameFolded(second->text, std::string(l.substr(0, l.size() - 2)).c_str(), m - 2) && m == l.size())
      continue;
    bool subject = false;
    for (const char* p : {"ich", "du", "er", "wir", "ihr", "man"})
      subject = subject || (k + 2 < word_count && std::strcmp(words[k + 2]->text, p) == 0);
    if (subject) continue;
    second->agr[zq::kAgrPerson] = 2;
    second->agr[zq::kAgrNumber] = 1;
    second->agr[zq::kAgrFlags] |= zq::kFlImperative;
    SetGb(second, zq::kAgrAspect, 1);
    if (in_word* self = words[k + 2]; k + 2 < word_count && std::strcmp(self->text, "dich") == 0) {
      std::strcpy(self->text, "sich");
      self->len = static_cast<short>(std::strlen(self->text));
    }
  }
}

void CDeRuParser::DeReadLabelInfinitive() {
  if (sentence_mark == '?' || word_count < 3 || word_count > kParserArraySize) return;
  // A note in brackets may close the label (Symboltyp definieren
  // ('standard' oder 'symbolic')).
  int last = word_count - 2;
  if (words[last] != nullptr && (words[last]->cls == ')' || words[last]->cls == '}')) {
    int k = last;
    while (k > 1 && words[k] != nullptr && words[k]->cls != '(' && words[k]->cls != '{') --k;
    last = k - 1;
  }
  const auto infinitive = [&](const in_word* v) {
    if (v == nullptr || v->cls != 'V' || v->entry_cls != 'V' || v->agr[zq::kAgrPerson] != 0 ||
        v->agr[zq::kAgrTense] != 0 || v->agr[zq::kAgrPassive] != 0 || !LowerAnsi(v, 0))
      return false;
    const std::size_t n = std::strlen(v->text);
    return n >= 4 && v->text[n - 1] == 'n';
  };
  if (last < 1 || !infinitive(words[last])) return;
  // A second act joined by und or oder (vermindern oder beseitigen).
  int first = last;
  if (last > 2 && words[last - 1] != nullptr && words[last - 1]->cls == 'C' &&
      (zq::AsciiEqualNoCase(words[last - 1]->text, "und") || zq::AsciiEqualNoCase(words[last - 1]->text, "oder")) &&
      infinitive(words[last - 2]))
    first = last - 2;
  // A label names the one act its button does (Datenreihe füllen:
  // Заполнить ряд), whatever aspect the entry lists first; a clause with
  // a finite verb, a modal or zu of its own says something else, and a
  // denied act (Nicht sortieren, Keine Dateien anzeigen) keeps the
  // imperfective.
  bool denied = false;
  for (int i = 1; i < first; ++i) {
    const in_word* w = words[i];
    if (w == nullptr) continue;
    if (w->cls == 'X' || w->cls == 'Y' || (w->cls == 'V' && w->agr[zq::kAgrPerson] != 0) ||
        zq::AsciiEqualNoCase(w->text, "zu") || w->cls == ',')
      return;
    // An act done always or never is a habit, which Russian says in the
    // imperfective as well (Immer speichern: Всегда сохранять).
    denied = denied || zq::AsciiEqualNoCase(w->text, "nicht") || zq::AsciiEqualNoCase(w->text, "nie") ||
             zq::AsciiEqualNoCase(w->text, "niemals") || zq::AsciiEqualNoCase(w->text, "immer") ||
             strncasecmp(w->text, "kein", 4) == 0;
  }
  // Russian denies an act in the imperfective, whatever aspect the entry
  // gives first (Nicht speichern: Не сохранять, was Не сохранить).
  if (denied) {
    Set(words[last], zq::src::kNotPerfective);
    // Russian denies the act with никогда as well: Никогда не спрашивать.
    // (Where it opens the label, which the verb follows.)
    if (in_word* w = words[1]; w != nullptr && w->cls == 'D' &&
                               (zq::AsciiEqualNoCase(w->text, "nie") || zq::AsciiEqualNoCase(w->text, "niemals")) &&
                               !zq::AsciiEqualNoCase(words[2]->text, "wieder") && !zq::AsciiEqualNoCase(words[2]->text, "mehr"))
      SetTranslation(w, "никогда не"_w1251);
    return;
  }
  SetGb(words[last], zq::kAgrAspect, 1);
  if (first != last) SetGb(words[first], zq::kAgrAspect, 1);
}

void CDeRuParser::DeReadMost() {
  // die meisten Dateien: most of them, большинство файлов, not the
  // superlative of viel (наибольшие файлы).
  bool changed = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* most = words[i];
    const in_word* article = words[i - 1];
    in_word* noun = words[i + 1];
    if (most == nullptr || article == nullptr || noun == nullptr || std::strcmp(most->text, "meisten") != 0 ||
        article->cls != 'T' || noun->cls != 'N' || noun->agr[zq::kAgrNumber] == 0)
      continue;
    if (!zq::AsciiEqualNoCase(article->text, "die") && !zq::AsciiEqualNoCase(article->text, "den") &&
        !zq::AsciiEqualNoCase(article->text, "der"))
      continue;
    SetTranslation(most, "большинство"_w1251);
    SetClass(most, 'N');
    most->agr[zq::kAgrNumber] = 0;
    most->agr[zq::kAgrPerson] = 3;
    most->agr[zq::kAgrGender] = 0;
    most->agr[zq::kAgrCase] = 0;
    noun->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
    SetClass(words[i - 1], kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadKeyNames() {
  // Russian texts name the keys as their caps say (Strg+C: Ctrl+C,
  // Umschalt+Klick: Shift+Klick), not by the German names.
  struct KeyName {
    const char* german;
    const char* written;
  };
  static constexpr KeyName kKeys[] = {{"Strg", "Ctrl"}, {"Umschalt", "Shift"}, {"Entf", "Del"}};
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    for (const KeyName& k : kKeys) {
      const std::size_t g = std::strlen(k.german);
      const std::size_t n = std::strlen(w->text);
      // The key alone or in a combination (Strg+Alt+Entf, Alt+Strg).
      const char* at = std::strstr(w->text, k.german);
      if (at == nullptr || (at != w->text && at[-1] != '+') || (at[g] != '\0' && at[g] != '+')) continue;
      const std::size_t r = std::strlen(k.written);
      const std::size_t from = static_cast<std::size_t>(at - w->text);
      std::memmove(w->text + from + r, at + g, n - from - g + 1);
      std::memcpy(w->text + from, k.written, r);
      w->len = static_cast<short>(std::strlen(w->text));
    }
  }
}

void CDeRuParser::DeReadPluralMarks() {
  // Datei(en), Spur(en), Sekunde(n): one or more of the thing, which
  // Russian says with the plural alone (файлы, дорожки, секунды).
  bool changed = false;
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* noun = words[i];
    in_word* open = words[i + 1];
    in_word* mark = words[i + 2];
    in_word* close = words[i + 3];
    if (noun == nullptr || open == nullptr || mark == nullptr || close == nullptr || noun->cls != 'N' ||
        open->cls != '(' || close->cls != ')')
      continue;
    bool plural = false;
    for (const char* e : {"n", "en", "e", "s", "er", "nen"}) plural = plural || std::strcmp(mark->text, e) == 0;
    if (!plural) continue;
    noun->agr[zq::kAgrNumber] = 1;
    // The bracket hid the capital that opens the sentence.
    if (i == 1 && words[0] != nullptr && words[0]->caps == 0 && Capitalised(noun)) words[0]->caps = 1;
    SetClass(open, kDeleted);
    SetClass(mark, kDeleted);
    SetClass(close, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadPlease() {
  // Bitte before a command the dictionary holds with its Sie (Bitte
  // versuchen Sie es erneut) is set off by a comma, as before any other
  // command: Пожалуйста, попробуйте снова.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* bitte = words[i];
    const in_word* command = words[i + 1];
    if (bitte == nullptr || !zq::AsciiEqualNoCase(bitte->text, "bitte") || std::strchr(",*", words[i - 1]->cls) == nullptr ||
        command->mark != 'w' || std::strstr(command->text, " Sie") == nullptr || std::strchr("DV", command->cls) == nullptr)
      continue;
    SetTranslation(bitte, "пожалуйста,"_w1251);
  }
}

void CDeRuParser::DeReadSure() {
  // sicher said of a person is уверен (Sind Sie sicher?: Вы уверены?), of
  // a thing безопасный.
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || std::strcmp(w->text, "sicher") != 0) continue;
    int start = i, end = i + 1;
    while (start > 1 && std::strchr(",*", words[start - 1]->cls) == nullptr) --start;
    while (end < word_count && end < kParserArraySize && std::strchr(",*", words[end]->cls) == nullptr) ++end;
    bool singular = false, plural = false, sein = false;
    for (int k = start; k < end; ++k) {
      for (const char* p : {"ich", "du", "er"}) singular = singular || std::strcmp(words[k]->text, p) == 0;
      for (const char* p : {"Sie", "wir", "ihr"}) plural = plural || zq::AsciiEqualNoCase(words[k]->text, p);
      for (const char* f : {"bin", "bist", "ist", "sind", "seid", "sein"}) sein = sein || zq::AsciiEqualNoCase(words[k]->text, f);
    }
    if (!sein || !(singular || plural)) continue;
    // The short form the predicate takes, which no ending of the adverb
    // the lookup read would give.
    SetTranslation(w, plural ? "уверены"_w1251 : "уверен"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    w->state = zq::kStateFixed;
  }
}

void CDeRuParser::DeShareZuObject() {
  // um die Datei zu öffnen oder zu löschen: the later infinitives share the
  // first one's object, which Russian says once after the last of them
  // (чтобы открыть или удалить файл). Read before sich goes, since a
  // reflexive (und sich abzumelden) takes no object.
  const auto zuInfinitive = [this](int at) {
    if (at < 2 || words[at] == nullptr || words[at - 1] == nullptr) return false;
    const in_word* v = words[at];
    const std::size_t n = std::strlen(v->text);
    return std::strcmp(words[at - 1]->text, "zu") == 0 && v->cls == 'V' && n >= 3 && v->text[n - 1] == 'n';
  };
  const auto joiner = [this](int at) {
    return words[at] != nullptr && words[at]->kind == zq::kWordKind &&
           (std::strcmp(words[at]->text, "und") == 0 || std::strcmp(words[at]->text, "oder") == 0);
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    if (words[i] == nullptr || words[i]->kind != zq::kWordKind || !zq::AsciiEqualNoCase(words[i]->text, "um")) continue;
    int j = i + 1;
    while (j < word_count && j < kParserArraySize && words[j] != nullptr && !joiner(j) &&
           std::strchr(",*", words[j]->cls) == nullptr)
      ++j;
    // The first part: its object, then zu and the infinitive.
    const int object = j - 2 - (i + 1);
    if (object < 1 || !joiner(j) || !zuInfinitive(j - 1)) continue;
    int close = j;
    while (close + 2 < word_count && close + 2 < kParserArraySize && joiner(close) && zuInfinitive(close + 2)) close += 3;
    if (close == j || words[close] == nullptr || std::strchr(",*", words[close]->cls) == nullptr) continue;
    // The object goes in front of the last zu, where the reading of um
    // ... zu takes it for that part's.
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(close - 2), static_cast<short>(i + 1),
                               static_cast<short>(object));
    RebuildSentence();
    i = close;
  }
}

void CDeRuParser::DeReadReflexives() {
  // The sich of a reflexive verb is no object in Russian: the verb's
  // translation says it (sich abmelden: выйти, sich befinden: находиться).
  // It stays as себя after a preposition (an sich, für sich), with the few
  // verbs that keep it in Russian (sich fühlen: чувствовать себя), and
  // with lassen, whose rule reads it.
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind || std::strcmp(w->text, "sich") != 0) continue;
    if (words[i - 1] != nullptr && words[i - 1]->cls == 'P') continue;
    int start = i, end = i + 1;
    while (start > 1 && words[start - 1] != nullptr && std::strchr(",*", words[start - 1]->cls) == nullptr) --start;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           std::strchr(",*", words[end]->cls) == nullptr)
      ++end;
    bool keep = false;
    for (int k = start; k < end && !keep; ++k) {
      const char* t = words[k]->text;
      for (const char* stem : {"fühl"_w1252, "lass"_w1252, "läss"_w1252, "ließ"_w1252})
        keep = keep || zq::AsciiEqualNoCase(t, stem, std::strlen(stem));
    }
    if (keep) continue;
    SetClass(w, kDeleted);
    changed = true;
    // sich befinden is to be somewhere: находиться, not быть.
    for (int k = start; k < end; ++k)
      if (words[k]->cls == 'V' && words[k]->lemma != nullptr && strcasecmp(words[k]->lemma, "befinden") == 0)
        SetTranslation(words[k], "находиться"_w1251);
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadPurpose() {
  // A zu-infinitive at `at`: "zu" just before an infinitive.
  const auto zuInfinitive = [this](int at) {
    if (at < 2 || words[at] == nullptr || words[at - 1] == nullptr) return false;
    const in_word* v = words[at];
    const std::size_t n = std::strlen(v->text);
    return (std::strcmp(words[at - 1]->text, "zu") == 0 && v->cls == 'V' && n >= 3 && v->text[n - 1] == 'n') ||
           FusedZuInfinitive(v);
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* um = words[i];
    if (um == nullptr || um->kind != zq::kWordKind || !zq::AsciiEqualNoCase(um->text, "um")) continue;
    // The clause of um: up to the next comma or the sentence's end.
    int end = i + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr && words[end]->cls != ',' &&
           words[end]->cls != '*')
      ++end;
    int verb = end - 1;
    // zu können after the infinitive says no more than the purpose does
    // (um die Prüfung benutzen zu können: чтобы использовать проверку):
    // the infinitive takes the zu.
    if (verb - 3 > i && zq::AsciiEqualNoCase(words[verb]->text, "können"_w1252) &&
        std::strcmp(words[verb - 1]->text, "zu") == 0 && words[verb - 2]->cls == 'V' && LowerAnsi(words[verb - 2], 0) &&
        words[verb - 2]->agr[zq::kAgrTense] == 0) {
      SetClass(words[verb], kDeleted);
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(verb - 2), static_cast<short>(verb - 1), 1);
      RebuildSentence();
      --end;
      verb = end - 1;
    }
    if (verb - 1 <= i || !zuInfinitive(verb)) continue;
    // "um die Datei zu speichern und sich abzumelden": each infinitive
    // joined by und or oder opens its own part (сохранить файл и выйти),
    // as long as every part before the last closes with its zu-infinitive.
    int starts[8] = {i + 1};
    int parts = 1;
    for (int j = i + 3; j < verb && parts < 8; ++j) {
      const in_word* w = words[j];
      if (w == nullptr || w->kind != zq::kWordKind ||
          !(std::strcmp(w->text, "und") == 0 || std::strcmp(w->text, "oder") == 0))
        continue;
      if (!zuInfinitive(j - 1)) {
        parts = 1;
        break;
      }
      starts[parts++] = j + 1;
    }
    SetTranslation(um, "чтобы"_w1251);
    SetClass(um, 'C');
    for (int k = parts - 1; k >= 0; --k) {
      const int last = k + 1 < parts ? starts[k + 1] - 2 : verb;
      in_word* v = words[last];
      if (!FusedZuInfinitive(v)) SetClass(words[last - 1], kDeleted);
      v->agr[zq::kAgrPerson] = 0;
      v->agr[zq::kAgrNumber] = 0;
      v->agr[zq::kAgrTense] = 0;
      v->mark = 1;  // an infinitive: no subject makes it finite
      SetGb(v, zq::kAgrAspect, 1);
      if (last > starts[k])
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(starts[k]), static_cast<short>(last), 1);
    }
    RebuildSentence();
    i = end;
  }
}

void CDeRuParser::DeReadAround() {
  // What is left of um after the purposes is a preposition: a frame or a
  // space goes round a thing (Rand um das Bild: рамка вокруг изображения),
  // one asks or plays for something (um Bestätigung gefragt: спросят о
  // подтверждении), and a relative um den says by how much (der Winkel,
  // um den ... gedreht wird: угол, на который ...).
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* um = words[i];
    if (um == nullptr || um->kind != zq::kWordKind || um->cls != 'C' || !zq::AsciiEqualNoCase(um->text, "um")) continue;
    const in_word* next = words[i + 1];
    if (next == nullptr || std::strchr("TANR", next->cls) == nullptr) continue;
    int end = i + 1;
    bool purpose = false, asks = false;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           std::strchr(",*", words[end]->cls) == nullptr) {
      const in_word* w = words[end];
      purpose = purpose || std::strcmp(w->text, "zu") == 0 || FusedZuInfinitive(w);
      ++end;
    }
    if (purpose) continue;
    // The verb of asking or of a contest may stand before um or close its
    // clause (bittet um Hilfe, um Bestätigung gefragt).
    for (int k = std::max(1, i - 4); k < end && !asks; ++k) {
      const in_word* w = words[k];
      if (k == i || w == nullptr || w->kind != zq::kWordKind) continue;
      for (const char* stem : {"bitte", "bat", "gebeten", "frag", "gefragt", "Spiel", "spiel", "Kampf", "geht", "ging",
                               "handelt"})
        asks = asks || std::strncmp(w->text, stem, std::strlen(stem)) == 0;
    }
    const bool relative = words[i - 1]->cls == ',' && next->cls == 'T' &&
                          (std::strcmp(next->text, "den") == 0 || std::strcmp(next->text, "die") == 0 ||
                           std::strcmp(next->text, "das") == 0);
    unsigned caseBit = zq::kCaseBitGenitive;
    const char* tran = "вокруг"_w1251;
    if (relative) {
      tran = "на"_w1251;
      caseBit = zq::kCaseBitAccusative;
      in_word* r = words[i + 1];
      SetClass(r, 'L');
      r->entry_cls = 'L';
      SetTranslation(r, "который"_w1251);
    } else if (asks) {
      tran = "о"_w1251;
      caseBit = zq::kCaseBitPrepositional;
    }
    SetTranslation(um, tran);
    SetClass(um, 'P');
    SetEntry(um, 'P');
    std::memset(um->agr, 0, sizeof um->agr);
    um->agr[zq::kAgrCase] = static_cast<unsigned char>(caseBit);
    um->state = zq::kStateFixed;
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadRelativePronouns() {
  bool changed = false;
  for (int k = 3; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    in_word* rel = words[k];
    if (rel == nullptr || words[k - 1]->cls != ',' || words[k - 2]->cls != 'N') continue;
    bool subject = false, object = false;
    for (const char* f : {"der", "die", "das", "welcher", "welche", "welches"})
      subject = subject || std::strcmp(rel->text, f) == 0;
    for (const char* f : {"den", "welchen"}) object = object || std::strcmp(rel->text, f) == 0;
    // dem is the dative (das Widget, dem das Menü zugewiesen ist: которому).
    bool dative = false;
    for (const char* f : {"dem", "welchem"}) dative = dative || std::strcmp(rel->text, f) == 0;
    if (!subject && !object && !dative) continue;
    // The clause up to the next comma or the sentence's end closes with its
    // finite verb; a pronoun in it is the subject, so die and das are the
    // object then (die Datei, die Sie öffnen).
    int end = k + 1;
    bool pronoun = false, verbBefore = false;
    while (end < word_count && end < kParserArraySize && words[end]->cls != ',' && words[end]->cls != '*') {
      for (const char* p : {"ich", "du", "er", "sie", "es", "wir", "Sie", "man"})
        pronoun = pronoun || std::strcmp(words[end]->text, p) == 0;
      ++end;
    }
    const int verb = end - 1;
    // The last word in -t that the lookup read as a participle is the
    // clause's present (das Dateien kopiert: которая копирует файлы); an
    // auxiliary closes a passive (die gelöscht wurden), not yet a perfect
    // with its own subject (die Sie geöffnet haben).
    in_word* v = words[verb];
    const std::size_t n = std::strlen(v->text);
    const bool participle = (v->cls == 'E' || v->cls == 'e') && n > 3 && v->text[n - 1] == 't' &&
                            !(verb - 1 > k && std::strchr("EeXY", words[verb - 1]->cls) != nullptr);
    // A perfect closes the clause with haben or sein after its participle
    // (die Sie geöffnet haben: который вы открыли).
    bool perfect = false;
    if (v->cls == 'X' && verb - 1 > k && std::strchr("Ee", words[verb - 1]->cls) != nullptr)
      for (const char* a : {"habe", "hast", "hat", "haben", "habt", "bin", "bist", "ist", "sind", "seid"})
        perfect = perfect || std::strcmp(v->text, a) == 0;
    // A modal after its infinitive closes it too (den das Programm
    // verwenden soll: которое программа должна использовать).
    const bool modal = std::strchr("VYU", v->cls) != nullptr && DeModalForm(v) && verb - 1 > k + 1 && words[verb - 1]->cls == 'V' &&
                       words[verb - 1]->agr[zq::kAgrPerson] == 0 && LowerAnsi(words[verb - 1], 0);
    if (verb <= k + 1 || (std::strchr("VXY", v->cls) == nullptr && !participle && !modal) ||
        (v->cls != 'V' && !participle && !perfect && !modal && pronoun))
      continue;
    // A capitalised infinitive after its preposition or article is an act
    // (beim Wiederherstellen), no verb of the clause.
    for (int j = k + 1; j < (modal ? verb - 1 : verb); ++j)
      verbBefore = verbBefore || (std::strchr("VXYC", words[j]->cls) != nullptr &&
                                  !(words[j]->cls == 'V' && Capitalised(words[j]) && std::strchr("PT", words[j - 1]->cls) != nullptr));
    if (verbBefore) continue;
    if (modal) {
      // die or das before a subject of its own in the nominative (die der
      // Benutzer löschen möchte) is the object.
      if (subject && std::strcmp(rel->text, "der") != 0 &&
          (pronoun || zq::AsciiEqualNoCase(words[k + 1]->text, "der")))
        subject = false;
      // So is one whose noun the modal does not agree with (die
      // Tastenkürzelgruppe, welche die Aktionen benutzen sollen).
      const std::size_t m = std::strlen(v->text);
      const bool pluralModal = m > 2 && std::strcmp(v->text + m - 2, "en") == 0;
      if (subject && pluralModal != (words[k - 2]->agr[zq::kAgrNumber] == 1)) subject = false;
      SetClass(rel, 'L');
      rel->entry_cls = 'L';
      SetTranslation(rel, "который"_w1251);
      words[verb - 1]->mark = 1;  // the infinitive: the modal is finite
      // Russian has the modal before its infinitive, both after the subject
      // or, where the pronoun is the subject, after that (der die Datei
      // öffnen soll: который должен открыть файл).
      if (subject) {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(verb), 1);
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 2), static_cast<short>(verb), 1);
      } else {
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(verb - 1), static_cast<short>(verb), 1);
      }
      changed = true;
      k = end;
      continue;
    }
    if (subject && pronoun && std::strcmp(rel->text, "der") != 0) {
      subject = false;
      object = true;
    }
    // So are they before a masculine subject of their own, its article in
    // the nominative (die dieser Puffer unterstützt: которые поддерживает
    // этот буфер, not которые поддерживают этот буфер).
    if (subject && std::strcmp(rel->text, "der") != 0) {
      bool nominative = false;
      for (const char* a : {"der", "dieser", "jener", "jeder", "welcher"})
        nominative = nominative || zq::AsciiEqualNoCase(words[k + 1]->text, a);
      int noun = k + 2;
      while (nominative && noun < verb && words[noun]->cls == 'A') ++noun;
      if (nominative && noun < verb && words[noun]->cls == 'N' && words[noun]->agr[zq::kAgrGender] == 1 &&
          words[noun]->agr[zq::kAgrNumber] == 0) {
        subject = false;
        object = true;
      }
    }
    // The participle of a perfect tells what was done; it asks for nothing.
    if (perfect) words[verb - 1]->agr[zq::kAgrFlags] &= static_cast<unsigned char>(~zq::kFlImperative);
    if (participle) {
      SetClass(v, 'V');
      v->agr[zq::kAgrTense] = 0;
      v->agr[zq::kAgrPerson] = 3;
    }
    SetClass(rel, 'L');
    rel->entry_cls = 'L';
    SetTranslation(rel, "который"_w1251);
    if (dative) rel->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitDative);
    // The subject's verb follows it as Russian says it (Fehler, die Ihr
    // Upgrade betreffen: ошибки, которые касаются вашего обновления).
    if (subject && verb > k + 1)
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k + 1), static_cast<short>(verb), 1);
    changed = true;
    k = end;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadVerbFirstQuestion() {
  // A yes-or-no question opens with its finite verb, its subject after it
  // (Ist das Fenster aktiv?, Hat die Datei einen Namen?, Enthält die Datei
  // Daten?). Russian asks it in the order of the statement, the question
  // mark alone making it one (Окно активно?, У файла есть имя?, Файл
  // содержит данные?): the verb goes after the subject's group, and the
  // clause is read as a statement. The modals ask otherwise (Soll ...?:
  // Должен ли), and a pronoun subject (Haben Sie ...?) is read elsewhere.
  if (sentence_mark != '?' || word_count < 5 || word_count >= kParserArraySize) return;
  in_word* verb = words[1];
  if (verb == nullptr || LowerAnsi(verb, 0)) return;
  // A modal asks so only before a quality and sein (Soll das Objekt
  // sichtbar sein?: Объект должен быть видим?), which the statement's
  // reading of a state says with должен быть.
  const in_word* beforeEnd = words[word_count - 2];
  const bool state = word_count > 5 && zq::AsciiEqualNoCase(beforeEnd->text, "sein") &&
                     words[word_count - 3]->entry_cls == 'A' && std::strchr("AD", words[word_count - 3]->cls) != nullptr;
  if (DeModalForm(verb) && !state) return;
  bool finite = (verb->cls == 'V' && verb->agr[zq::kAgrPerson] == 3) || DeModalForm(verb);
  for (const char* f : {"Ist", "Sind", "War", "Waren", "Hat", "Haben", "Hatte"})
    finite = finite || (verb->cls == 'X' && std::strcmp(verb->text, f) == 0);
  if (!finite) return;
  // The subject's group: an article, adjectives and adverbs before its
  // noun, and the genitives after it (die Größe der Spalte).
  int g = 2;
  if (words[g]->cls != 'T') return;
  const auto noun = [this](int k) {
    while (k < word_count && std::strchr("TAD", words[k]->cls) != nullptr) ++k;
    return k < word_count && words[k]->cls == 'N' ? k + 1 : 0;
  };
  g = noun(g);
  if (g == 0) return;
  while (g < word_count && words[g]->cls == 'T' &&
         (zq::AsciiEqualNoCase(words[g]->text, "des") || zq::AsciiEqualNoCase(words[g]->text, "der")))
    if (const int next = noun(g); next != 0) g = next; else return;
  // Something must follow: the predicate, the object or the place.
  if (g + 1 >= word_count || std::strchr("*,", words[g]->cls) != nullptr) return;
  if (verb->text[0] > 0 && std::isupper(static_cast<unsigned char>(verb->text[0])))
    verb->text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(verb->text[0])));
  else if (static_cast<unsigned char>(verb->text[0]) >= 0x80)
    verb->text[0] = static_cast<char>(toansilower(static_cast<unsigned char>(verb->text[0])));
  word_count = MoveWordBlock(queue, words, cls_string, 1, 2, static_cast<short>(g - 2));
  RebuildSentence();
}

void CDeRuParser::DeReadPossessiveRelatives() {
  // deren and dessen after a comma open a relative clause whose subject is
  // the thing of the noun before the comma: Russian says который in the
  // genitive after that subject, and the clause's verb follows them
  // (Ordner, deren Namen mit einem Punkt beginnen: папки, имена которых
  // начинаются с точки; Der Wert, dessen Größe unbekannt ist: размер
  // которого неизвестен).
  bool changed = false;
  for (int k = 3; k + 3 < word_count && k + 3 < kParserArraySize; ++k) {
    in_word* rel = words[k];
    const in_word* owner = words[k - 2];
    if (rel == nullptr || words[k - 1]->cls != ',' || owner->cls != 'N' ||
        (std::strcmp(rel->text, "deren") != 0 && std::strcmp(rel->text, "dessen") != 0))
      continue;
    int noun = k + 1;
    while (noun < word_count && words[noun]->cls == 'A') ++noun;
    if (noun >= word_count || words[noun]->cls != 'N') continue;
    int end = noun + 1;
    while (end < word_count && end < kParserArraySize && std::strchr(",*", words[end]->cls) == nullptr) ++end;
    const int verb = end - 1;
    in_word* v = words[verb];
    // A verb, or sein or werden after its predicate or participle (dessen
    // Größe unbekannt ist, dessen Inhalt angezeigt wird); not the perfect
    // of haben, whose participle stays with it.
    if (verb <= noun || std::strchr("VX", v->cls) == nullptr || !LowerAnsi(v, 0) ||
        (v->cls == 'X' && (verb - 1 <= noun || std::strchr("ADEe", words[verb - 1]->cls) == nullptr ||
                           std::strncmp(v->text, "ha", 2) == 0)))
      continue;
    bool verbBefore = false;
    for (int j = noun + 1; j < verb; ++j) verbBefore = verbBefore || std::strchr("VXYC", words[j]->cls) != nullptr;
    if (verbBefore) continue;
    // deren after a noun that is not feminine is its plural's (Ordner,
    // deren Namen: папки, имена которых); which of которого and которой
    // is the Russian noun's gender.
    in_word* antecedent = words[k - 2];
    const bool plural = std::strcmp(rel->text, "deren") == 0 &&
                        (owner->agr[zq::kAgrNumber] == 1 || owner->agr[zq::kAgrGender] != 2);
    if (plural) antecedent->agr[zq::kAgrNumber] = 1;
    const char* which = plural                               ? "которых"_w1251
                        : RussianNounGender(owner->tran) == 2 ? "которой"_w1251
                                                              : "которого"_w1251;
    FixAsParticle(rel, which);
    // The plural's -en form after its plural subject is finite.
    if (v->cls == 'V' && v->agr[zq::kAgrPerson] == 0 && v->agr[zq::kAgrTense] == 0) {
      v->agr[zq::kAgrPerson] = 3;
      v->agr[zq::kAgrNumber] = words[noun]->agr[zq::kAgrNumber];
    }
    // The noun group first, then которого, then the verb.
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(k), static_cast<short>(k + 1),
                               static_cast<short>(noun - k));
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(noun + 1), static_cast<short>(verb), 1);
    changed = true;
    k = end;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadPluralRelatives() {
  // die is a feminine or a plural subject: the plural verb of its clause
  // tells which (Anzahl der Punkte, die notwendig sind: количество точек,
  // которые необходимы), where the Russian pronoun would take the number
  // of the first noun of the group before the comma (которая необходима).
  // The verb follows the pronoun once the clause is read in Russian order.
  // (The relations read the plural back: PluralRelatives.)
  for (int k = 2; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    in_word* rel = words[k];
    const in_word* v = words[k + 1];
    if (rel == nullptr || v == nullptr || rel->cls != 'L' || words[k - 1]->cls != ',' ||
        (!zq::AsciiEqualNoCase(rel->text, "die") && !zq::AsciiEqualNoCase(rel->text, "welche")))
      continue;
    const std::size_t n = std::strlen(v->text);
    bool plural = v->agr[zq::kAgrNumber] == 1 && std::strchr("VXY", v->cls) != nullptr;
    // A finite form in -n after the pronoun is the plural's (steuern,
    // enthalten), not an infinitive, which no relative clause closes with.
    if (v->cls == 'V' && v->agr[zq::kAgrPerson] != 1 && v->agr[zq::kAgrTense] == 0 && LowerAnsi(v, 0) && n > 3 &&
        v->text[n - 1] == 'n' && std::strchr("eirl", v->text[n - 2]) != nullptr)
      plural = true;
    for (const char* f : {"sind", "waren", "werden", "wurden", "haben", "hatten"})
      plural = plural || (std::strchr("XY", v->cls) != nullptr && std::strcmp(v->text, f) == 0);
    // A participle that took werden in holds its number.
    if (v->agr[zq::kAgrNumber] == 1 && (static_cast<unsigned char>(v->cls) == "З"_c1251 || v->cls == 'V') && v->entry_cls == 'E') plural = true;
    // The relations agree the pronoun with the noun group before it; the
    // mark makes the pronoun and its verb plural after them.
    if (!plural) continue;
    Set(rel, src::kPlural);
    // A masculine or neuter noun before such a die is plural, where its
    // plural has the singular's form (Parameter, die das Verhalten
    // steuern: параметры, которые управляют).
    if (in_word* noun = words[k - 2];
        noun->cls == 'N' && noun->agr[zq::kAgrNumber] == 0 && noun->agr[zq::kAgrGender] != 2)
      noun->agr[zq::kAgrNumber] = 1;
  }
}

void CDeRuParser::DeReadPrepositionRelatives() {
  // A preposition and der, die, das after a comma that follows a noun open
  // a relative clause that its verb closes (die Datei, mit der das
  // Programm arbeitet): the article is который in the preposition's case
  // (файл, с которым программа работает).
  bool changed = false;
  for (int k = 3; k + 2 < word_count && k + 2 < kParserArraySize; ++k) {
    in_word* p = words[k];
    in_word* rel = words[k + 1];
    if (p == nullptr || rel == nullptr || p->cls != 'P' || words[k - 1]->cls != ',' ||
        (words[k - 2]->cls != 'N' && words[k - 2]->cls != 'z') || rel->cls != 'T')
      continue;
    bool relative = false;
    for (const char* f : {"der", "die", "das", "dem", "den", "denen"})
      relative = relative || std::strcmp(rel->text, f) == 0;
    if (!relative) continue;
    int end = k + 2;
    while (end < word_count && end < kParserArraySize && words[end]->cls != ',' && words[end]->cls != '*') ++end;
    const int verb = end - 1;
    if (verb <= k + 2) continue;
    in_word* v = words[verb];
    const std::size_t n = std::strlen(v->text);
    // A participle in -t that no auxiliary follows is the clause's present
    // (um die sich der Balken bewegt: вокруг которой перемещается балка).
    const bool participle = (v->cls == 'E' || v->cls == 'e') && n > 3 && v->text[n - 1] == 't' &&
                            LowerAnsi(v, 0) && std::strchr("EeXYV", words[verb - 1]->cls) == nullptr;
    // A modal after its infinitive (in die der Pfeil zeigen soll) goes
    // before it: в которое стрелка должна указывать.
    const bool modal = std::strchr("VYU", v->cls) != nullptr && DeModalForm(v) && verb - 1 > k + 2 &&
                       words[verb - 1]->cls == 'V' && words[verb - 1]->agr[zq::kAgrPerson] == 0 &&
                       LowerAnsi(words[verb - 1], 0);
    if (std::strchr("VXY", v->cls) == nullptr && !participle && !modal) continue;
    bool verbBefore = false;
    for (int j = k + 2; j < (modal ? verb - 1 : verb); ++j)
      verbBefore = verbBefore || std::strchr("VXYC", words[j]->cls) != nullptr;
    if (verbBefore) continue;
    if (modal) {
      // Both follow the subject, the object after them (in dem das Programm
      // die Dateien speichern soll: в которой программа должна сохранить
      // файлы).
      words[verb - 1]->mark = 1;  // the infinitive: the modal is finite
      int subject = k + 2;
      while (subject < verb - 1 && std::strchr("TAO", words[subject]->cls) != nullptr) ++subject;
      const auto after = static_cast<short>(
          subject < verb - 1 && (words[subject]->cls == 'N' || words[subject]->cls == 'R') ? subject + 1 : verb - 1);
      word_count = MoveWordBlock(queue, words, cls_string, after, static_cast<short>(verb), 1);
      if (after < verb - 1)
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(after + 1), static_cast<short>(verb), 1);
    }
    if (participle) {
      SetClass(v, 'V');
      v->agr[zq::kAgrTense] = 0;
      v->agr[zq::kAgrPerson] = 3;
    }
    SetClass(rel, 'L');
    rel->entry_cls = 'L';
    SetTranslation(rel, "который"_w1251);
    // in die, an das, auf den: whither, the accusative (в который).
    if (std::strcmp(rel->text, "dem") != 0 && std::strcmp(rel->text, "der") != 0 &&
        std::strcmp(rel->text, "denen") != 0 &&
        (zq::AsciiEqualNoCase(p->text, "in") || zq::AsciiEqualNoCase(p->text, "an") ||
         zq::AsciiEqualNoCase(p->text, "auf")))
      p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
    if (p->agr[zq::kAgrCase] != 0) rel->agr[zq::kAgrCase] = p->agr[zq::kAgrCase];
    changed = true;
    k = end;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadZuInfinitives() {
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    if (words[i] == nullptr || words[i]->cls != ',') continue;
    // The clause after the comma: up to the next comma or the sentence's
    // end, with "zu" and its infinitive closing it and no verb or
    // conjunction before them.
    int end = i + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr && words[end]->cls != ',' &&
           words[end]->cls != '*')
      ++end;
    const int inf = end - 1, zu = end - 2;
    if (zu <= i || words[zu] == nullptr || words[inf] == nullptr || std::strcmp(words[zu]->text, "zu") != 0) continue;
    bool other = false;
    for (int k = i + 1; k < zu; ++k) other = other || std::strchr("VXYUC", words[k]->cls) != nullptr;
    in_word* v = words[inf];
    const std::size_t n = std::strlen(v->text);
    if (other || v->cls != 'V' || n < 3 || v->text[n - 1] != 'n') continue;
    SetClass(words[zu], kDeleted);
    v->agr[zq::kAgrPerson] = 0;
    v->agr[zq::kAgrNumber] = 0;
    v->agr[zq::kAgrTense] = 0;
    // An infinitive: no noun before it becomes its subject (keine
    // Berechtigung, die Datei zu lesen: нет разрешения читать файл).
    v->mark = 1;
    // Russian sets no comma before the infinitive, nor keeps the "es"
    // that stood for it (erlaubt es, Dateien zu kopieren: позволяет
    // копировать файлы).
    SetClass(words[i], kDeleted);
    if (std::strcmp(words[i - 1]->text, "es") == 0) SetClass(words[i - 1], kDeleted);
    if (inf > i + 1)
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(inf), 1);
    RebuildSentence();
  }
}

void CDeRuParser::DeReadModalInfinitive() {
  // haben closing a modal's clause with no participle before it is what
  // the subject must or may have, иметь; the auxiliary says nothing
  // (Die Datei muss einen Namen haben: Файл должен иметь имя, was Файл
  // должен имя).
  for (int m = 1; m + 2 < word_count && m + 2 < kParserArraySize; ++m) {
    if (words[m]->cls != 'Y') continue;
    int end = m + 1;
    bool participle = false;
    while (end < word_count && end < kParserArraySize && std::strchr(",*C", words[end]->cls) == nullptr) {
      participle = participle || words[end]->cls == 'E' || words[end]->entry_cls == 'E';
      ++end;
    }
    in_word* haben = words[end - 1];
    if (participle || end - 1 <= m + 1 || haben->cls != 'X' || std::strcmp(haben->text, "haben") != 0) continue;
    SetClass(haben, 'V');
    SetEntry(haben, 'V');
    SetTranslation(haben, "иметь"_w1251);
    haben->agr[zq::kAgrPerson] = 0;
    haben->agr[zq::kAgrTense] = 0;
  }
  for (int m = 1; m < word_count && m < kParserArraySize; ++m) {
    in_word* modal = words[m];
    // möchte is a form of mögen, which the dictionary gives as a verb of
    // its own; it governs its infinitive as the modals do.
    // The lookup gives the past of müssen as a verb of its own
    // (долженствовать): it is the modal должен, in the past.
    if (modal != nullptr && modal->cls == 'V' && zq::AsciiEqualNoCase(modal->text, "musst", 5) &&
        modal->agr[zq::kAgrTense] == 1) {
      SetClass(modal, 'Y');
      SetTranslation(modal, "должен"_w1251);
    }
    // The past of a modal (konnte, musste) reads the same way.
    bool past = false;
    for (const char* stem : {"konnt", "musst", "durft", "sollt", "wollt"})
      past = past || (modal != nullptr && modal->cls == 'U' && zq::AsciiEqualNoCase(modal->text, stem, 5));
    if (modal == nullptr ||
        (modal->cls != 'Y' && !past && !(modal->cls == 'V' && zq::AsciiEqualNoCase(modal->text, "möchte"_w1252, 6))))
      continue;
    int end = m + 1;
    bool verb = false;
    // Objects joined by und or oder, and by commas before them (die Farbe,
    // Position und Größe ändern), are one group of the clause.
    const auto joinsObjects = [&](int at) {
      const in_word* j = words[at];
      if (at + 1 >= word_count || std::strchr("N#", words[at - 1]->cls) == nullptr ||
          std::strchr("TANO#", words[at + 1]->cls) == nullptr)
        return false;
      if (j->cls == 'C') return zq::AsciiEqualNoCase(j->text, "und") || zq::AsciiEqualNoCase(j->text, "oder");
      if (j->cls != ',') return false;
      for (int k = at + 1; k < word_count && k < kParserArraySize && std::strchr("*V", words[k]->cls) == nullptr; ++k)
        if (words[k]->cls == 'C') return zq::AsciiEqualNoCase(words[k]->text, "und") || zq::AsciiEqualNoCase(words[k]->text, "oder");
      return false;
    };
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           ((words[end]->cls != ',' && words[end]->cls != '*' && words[end]->cls != 'C') || joinsObjects(end))) {
      verb = verb || words[end]->cls == 'X' || words[end]->cls == 'Y' || words[end]->cls == 'U';
      ++end;
    }
    const int inf = end - 1;
    if (verb || inf <= m + 1 || words[inf] == nullptr) continue;
    const in_word* v = words[inf];
    const std::size_t n = std::strlen(v->text);
    if (v->cls != 'V' || v->agr[zq::kAgrPerson] != 0 || n < 3 || v->text[n - 1] != 'n') continue;
    int at = inf;
    // "nicht" before the infinitive denies the modal: не может открыть.
    if (in_word* k = words[inf - 1]; inf - 1 > m && std::strcmp(k->text, "nicht") == 0) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(m), static_cast<short>(inf - 1), 1);
      RebuildSentence();
      ++m;
      at = inf;
    }
    // A question that opens with the modal keeps its pronoun next to it,
    // where the pronoun goes first (Möchten Sie die Adresse löschen?: Вы
    // хотите удалить адрес?).
    int to = m + 1;
    if (words[m - 1]->cls == '*' && sentence_mark == '?' && words[to]->cls == 'R') ++to;
    // An adverb just before the infinitive goes along with it (wirklich
    // löschen: действительно удалить).
    int from = at;
    // It stays an infinitive next to the pronoun: no subject makes it
    // finite.
    if (to > m + 1) words[at]->mark = 1;
    // So does a bare adjective there, which German uses as its adverb
    // (frei wählen: свободно выбрать, not цвет свободный): its entry's
    // adverb.
    if (in_word* a = from - 1 >= to ? words[from - 1] : nullptr;
        a != nullptr && (a->cls == 'A' || a->cls == 'D') && a->entry_cls == 'A' && LowerAnsi(a, 0) && BareForm(a) &&
        a->tran != nullptr) {
      const char* d = a->tran;
      while ((d = std::strchr(d + 1, 'D')) != nullptr && !(static_cast<unsigned char>(d[1]) >= 0xC0)) {
      }
      if (d != nullptr) {
        char adverb[64];
        const std::size_t len = std::strcspn(d + 1, ";|ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        strncpy0(adverb, d + 1, static_cast<unsigned>(std::min(len, sizeof adverb - 1)));
        FixAsParticle(a, adverb);
      }
    }
    if (from - 1 >= to && words[from - 1]->cls == 'D' && words[from - 1]->entry_cls == 'D' && LowerAnsi(words[from - 1], 0))
      --from;
    if (from > to) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(to), static_cast<short>(from),
                                 static_cast<short>(at - from + 1));
      RebuildSentence();
    }
    m = end;
  }
}

void CDeRuParser::DeReadImpersonalModal() {
  struct Row {
    const char* modal;
    const char* russian;
    const char* denied;  // with nicht before it
  };
  static const Row kRows[] = {
      {"kann", "можно"_w1251, "нельзя"_w1251},          {"konnte", "можно было"_w1251, "нельзя было"_w1251},
      {"darf", "можно"_w1251, "нельзя"_w1251},          {"durfte", "можно было"_w1251, "нельзя было"_w1251},
      {"muss", "нужно"_w1251, "не нужно"_w1251},        {"musste", "нужно было"_w1251, "не нужно было"_w1251},
      {"soll", "следует"_w1251, "не следует"_w1251},    {"sollte", "следует"_w1251, "не следует"_w1251},
  };
  for (int m = 1; m + 1 < word_count && m + 1 < kParserArraySize; ++m) {
    in_word* modal = words[m];
    if (modal == nullptr || (modal->cls != 'Y' && modal->cls != 'U')) continue;
    const Row* row = nullptr;
    for (const Row& r : kRows)
      if (zq::AsciiEqualNoCase(modal->text, r.modal)) row = &r;
    if (row == nullptr) continue;
    // man just before the modal, or just after it where the clause opens
    // with something else (Dann kann man ...).
    in_word* man = nullptr;
    for (in_word* w : {words[m - 1], words[m + 1]})
      if (w != nullptr && w->cls == 'R' && zq::AsciiEqualNoCase(w->text, "man")) man = w;
    if (man == nullptr) continue;
    // The infinitive closes the clause.
    int end = m + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr && words[end]->cls != ',' &&
           words[end]->cls != '*' && words[end]->cls != 'C')
      ++end;
    const int inf = end - 1;
    const in_word* v = words[inf];
    const std::size_t n = std::strlen(v->text);
    // A learnt noun and verb term (Datei speichern) is the infinitive too,
    // whatever person the lookup gave it.
    const bool term = v->mark == 'w' && std::strchr(v->text, ' ') != nullptr;
    if (inf <= m + 1 || v->cls != 'V' || (v->agr[zq::kAgrPerson] != 0 && !term) || n < 3 || v->text[n - 1] != 'n')
      continue;
    in_word* nicht = std::strcmp(words[inf - 1]->text, "nicht") == 0 ? words[inf - 1] : nullptr;
    // kein before the object denies the same way (Man darf keine Dateien
    // löschen: Нельзя удалить файлы).
    for (int k = m + 1; nicht == nullptr && k < inf; ++k)
      if (words[k]->cls == 'K' && zq::AsciiEqualNoCase(words[k]->text, "kein", 4) && std::strlen(words[k]->text) <= 6)
        nicht = words[k];
    SetTranslation(modal, nicht != nullptr ? row->denied : row->russian);
    SetClass(modal, 'D');
    SetEntry(modal, 'D');
    std::memset(modal->agr, 0, sizeof modal->agr);
    modal->state = zq::kStateFixed;
    SetClass(man, kDeleted);
    if (nicht != nullptr) SetClass(nicht, kDeleted);
    // Можно открыть файл: the infinitive right after the word of the modal.
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(m + 1), static_cast<short>(inf), 1);
    RebuildSentence();
    m = end;
  }
}

// rückgängig machen is one act, отменить; a finite machen leaves
// rückgängig at the clause's end (Machen Sie die Änderung rückgängig:
// Отмените изменение, was Сделайте изменение обратное).
void CDeRuParser::DeReadSeparatedUndo() {
  bool changed = false;
  for (int m = 1; m + 2 < word_count && m + 2 < kParserArraySize; ++m) {
    in_word* machen = words[m];
    // The lookup may take a lowercase macht inside the sentence for the
    // noun Macht, which German would capitalise.
    const bool noun = machen != nullptr && machen->cls == 'N' && m > 1 && std::strcmp(machen->text, "macht") == 0;
    if (machen == nullptr || (machen->cls != 'V' && !noun) || machen->tran == nullptr ||
        !(strncasecmp(machen->text, "mach", 4) == 0 && std::strlen(machen->text) <= 6))
      continue;
    int k = m + 1;
    while (k < word_count && k < kParserArraySize && words[k] != nullptr && std::strchr("*,;:C", words[k]->cls) == nullptr &&
           !zq::AsciiEqualNoCase(words[k]->text, "rückgängig"_w1252))
      ++k;
    if (k >= word_count || k >= kParserArraySize || words[k] == nullptr ||
        !zq::AsciiEqualNoCase(words[k]->text, "rückgängig"_w1252))
      continue;
    const in_word* next = DeWordAt(k + 1);
    if (next != nullptr && std::strchr("*,;:C", next->cls) == nullptr) continue;
    SetTranslation(machen, "отменить"_w1251);
    if (noun) {
      SetClass(machen, 'V');
      SetEntry(machen, 'V');
      std::memset(machen->agr, 0, sizeof machen->agr);
      machen->agr[zq::kAgrPerson] = 3;
      machen->state = zq::kStateFixed;
    }
    SetClass(words[k], kDeleted);
    changed = true;
    m = k;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadOccurred() {
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->tran == nullptr || !zq::AsciiEqualNoCase(w->text, "aufgetreten")) continue;
    SetTranslation(w, "произойти;возникнуть"_w1251);
    changed = true;
  }
  // A finite auftreten of an error (Ein Fehler tritt auf, Wenn ein Fehler
  // auftritt): происходит, not выступает; an actor's stays as it is.
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'V' || w->lemma == nullptr || w->agr[zq::kAgrPerson] == 0 ||
        !(strcasecmp(w->lemma, "auftreten") == 0 ||
          (strcasecmp(w->lemma, "treten") == 0 && strcasecmp(w->prefix, "auf") == 0)))
      continue;
    const in_word* subject = words[i - 1];
    if (subject->cls != 'N' || subject->tran == nullptr) continue;
    bool trouble = false;
    for (const char* t : {"ошибка"_w1251, "проблема"_w1251, "сбой"_w1251, "исключение"_w1251, "конфликт"_w1251})
      trouble = trouble || std::strncmp(subject->tran, t, std::strlen(t)) == 0;
    if (!trouble) continue;
    SetTranslation(w, "произойти;возникнуть"_w1251);
  }
  if (!changed) return;
  // "Es ist ein Fehler aufgetreten": es only holds the subject's place.
  in_word* es = DeWordAt(1);
  if (es != nullptr && es->cls == 'R' && std::strcmp(es->text, "Es") == 0) SetClass(es, kDeleted);
  // The subject after the copula (Es ist ein Fehler ..., Beim Speichern ist
  // ein Fehler ...) goes in front of it, as Russian has it.
  for (int c = 2; c + 1 < word_count && c + 1 < kParserArraySize; ++c) {
    const in_word* copula = words[c];
    if (copula == nullptr || (std::strcmp(copula->text, "ist") != 0 && std::strcmp(copula->text, "sind") != 0)) continue;
    // A noun just before the copula is its subject, unless it ends the
    // prepositional phrase the clause opens with (Beim Öffnen der Datei ist
    // ...).
    if (words[c - 1]->cls == 'N' && words[c - 1] != es && words[1]->cls != 'P') break;
    int k = c + 1;
    if (DeWordAt(k) != nullptr && words[k]->cls == 'T') ++k;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A')) ++k;
    // Fehler, Programme: "sind" says the subject is plural where its form
    // leaves the number open (Es sind Fehler aufgetreten: произошли ошибки).
    if (DeWordAt(k) != nullptr && words[k]->cls == 'N' && std::strcmp(copula->text, "sind") == 0)
      words[k]->agr[zq::kAgrNumber] = 1;
    if (DeWordAt(k) != nullptr && words[k]->cls == 'N')
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(c), static_cast<short>(c + 1),
                                 static_cast<short>(k - c));
    break;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadAtDisposal() {
  static constexpr const char* kStehen[] = {"steht", "stehen", "stehe", "stehst", "stand", "standen"};
  static constexpr const char* kStellen[] = {"stellt", "stellen", "stelle", "stellst", "stellte", "stellten", "gestellt"};
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* zur = words[i];
    if (zur == nullptr) continue;
    // The dictionary's combination makes one word of the phrase; without it
    // zur and Verfügung stand apart.
    const char* text = zur->text;
    const bool joined = zq::AsciiEqualNoCase(text, "zur ", 4) && std::strcmp(text + 4, "Verfügung"_w1252) == 0;
    const int span = joined ? 1 : 2;
    if (!joined && (i + 1 >= word_count || i + 1 >= kParserArraySize)) break;
    in_word* noun = words[i + span - 1];
    if (noun == nullptr || (!joined && (!zq::AsciiEqualNoCase(zur->text, "zur") ||
                                        std::strcmp(noun->text, "Verfügung"_w1252) != 0)))
      continue;
    // The verb of the phrase stands in the same clause, before it in a
    // main clause, after it at the end of a subordinate one.
    int start = i;
    while (start > 1 && words[start - 1] != nullptr && words[start - 1]->cls != ',' && words[start - 1]->cls != '*')
      --start;
    int end = i + span;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr && words[end]->cls != ',' &&
           words[end]->cls != '*')
      ++end;
    int verb = -1;
    bool stehen = false;
    for (int k = start; k < end && verb < 0; ++k) {
      if (k >= i && k < i + span) continue;
      for (const char* f : kStehen)
        if (std::strcmp(words[k]->text, f) == 0) verb = k, stehen = true;
      for (const char* f : kStellen)
        if (std::strcmp(words[k]->text, f) == 0) verb = k;
    }
    if (verb < 0) continue;
    in_word* v = words[verb];
    if (!joined) SetClass(zur, kDeleted);
    if (!stehen) {
      // zur Verfügung stellen is to make available: предоставлять (Das
      // Programm stellt diese Funktion zur Verfügung: Программа
      // предоставляет эту функцию).
      SetTranslation(v, v->cls == 'E' || v->entry_cls == 'E' ? "предоставить"_w1251 : "предоставлять"_w1251);
      SetClass(noun, kDeleted);
      RebuildSentence();
      continue;
    }
    // zur Verfügung stehen is to be available: the copula and доступен
    // (Diese Funktion steht nicht zur Verfügung: Эта функция недоступна).
    const bool past = v->text[2] == 'a';
    const bool plural = v->text[std::strlen(v->text) - 1] == 'n';
    std::strcpy(v->text, past ? (plural ? "waren" : "war") : (plural ? "sind" : "ist"));
    v->len = static_cast<short>(std::strlen(v->text));
    SetClass(v, 'X');
    SetEntry(v, 'X');
    SetTranslation(v, past ? "" : "есть"_w1251);
    v->agr[zq::kAgrPerson] = 3;
    v->agr[zq::kAgrNumber] = plural ? 1 : 0;
    v->agr[zq::kAgrTense] = past ? 1 : 0;
    v->state = zq::kStateFixed;
    std::strcpy(noun->text, "verfügbar"_w1252);
    noun->len = static_cast<short>(std::strlen(noun->text));
    SetClass(noun, 'D');
    SetEntry(noun, 'A');
    SetTranslation(noun, "доступный"_w1251);
    std::memset(noun->agr, 0, sizeof noun->agr);
    noun->state = zq::kStateFixed;
    RebuildSentence();
    // The predicate right after the copula and its nicht, where Russian
    // says it; in a subordinate clause the copula comes to the predicate.
    // The predicate stands at i (the rebuilt view has lost a zur of its
    // own), and a verb after it stands one place nearer when zur went.
    if (verb < i) {
      int after = verb + 1;
      if (after < i && std::strcmp(words[after]->text, "nicht") == 0) ++after;
      // A nicht just before the phrase goes along (steht hier nicht zur
      // Verfügung: недоступен здесь).
      const bool nicht = i - 1 > after && std::strcmp(words[i - 1]->text, "nicht") == 0;
      if (after < i)
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(after), static_cast<short>(nicht ? i - 1 : i),
                                   static_cast<short>(nicht ? 2 : 1));
    } else if (verb - (span - 1) > i) {
      word_count =
          MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(verb - (span - 1)), 1);
    }
    RebuildSentence();
    // Ihnen, the reader it is there for, Russian leaves unsaid (Hierzu
    // stehen Ihnen folgende Befehle zur Verfügung: доступны следующие
    // команды).
    for (int k = start; k < end && k < word_count && k < kParserArraySize; ++k)
      if (words[k] != nullptr && std::strcmp(words[k]->text, "Ihnen") == 0) {
        SetClass(words[k], kDeleted);
        RebuildSentence();
        break;
      }
  }
}

void CDeRuParser::DeReadPredicateLast() {
  for (int c = 2; c + 3 < word_count && c + 3 < kParserArraySize; ++c) {
    in_word* copula = words[c];
    if (copula == nullptr || copula->cls != 'X' || !LowerAnsi(copula, 0)) continue;
    bool sein = false;
    for (const char* f : {"ist", "sind", "war", "waren"}) sein = sein || std::strcmp(copula->text, f) == 0;
    if (!sein) continue;
    int end = c + 1;
    while (end < word_count && end < kParserArraySize && std::strchr(",*C", words[end]->cls) == nullptr) ++end;
    // The predicate closes the clause: a bare adjective the entry holds
    // as one, with the nicht before it.
    int last = end - 1;
    const in_word* adj = words[last];
    if (last <= c + 1 || adj->entry_cls != 'A' || (adj->cls != 'D' && adj->cls != 'A') || !LowerAnsi(adj, 0) ||
        !BareForm(adj))
      continue;
    int from = last;
    // A negation or a degree adverb goes with it (nicht verfügbar, zu groß).
    if (std::strcmp(words[last - 1]->text, "nicht") == 0 || words[last - 1]->cls == 'D') --from;
    // A nicht right after the copula denies the predicate where it stands
    // (Core GL ist nicht in der Implementierung verfügbar: Core GL не
    // доступно в реализации), so the predicate goes after it.
    int at = c + 1;
    if (std::strcmp(words[at]->text, "nicht") == 0 && from > at + 1) ++at;
    // Only a prepositional phrase and adverbs lie between (sind nur im
    // eingeklappten Modus verfügbar: доступны только в ... режиме).
    if (from <= at || (words[at]->cls != 'P' && words[at]->cls != 'D')) continue;
    bool plain = true, place = false;
    for (int k = at; k < from; ++k) {
      plain = plain && std::strchr("PTANDR-", words[k]->cls) != nullptr;
      place = place || words[k]->cls == 'P';
    }
    if (!plain || !place) continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(at), static_cast<short>(from),
                               static_cast<short>(last - from + 1));
    RebuildSentence();
    c = end;
  }
}

void CDeRuParser::DeReadNegatedPlace() {
  // nicht before a place and the infinitive of a modal denies the act, not
  // the place (Sie können den Ordner nicht in den Papierkorb verschieben:
  // Вы не можете переместить папку в корзину): it goes next to the
  // infinitive, where the modal's negation is read.
  bool modal = false;
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    const in_word* w = words[i];
    if (w == nullptr) break;
    if (std::strchr(",*:;C", w->cls) != nullptr) modal = false;
    if (w->cls == 'Y') modal = true;
    if (!modal || w->cls != 'K' || std::strcmp(w->text, "nicht") != 0 || words[i + 1]->cls != 'P') continue;
    int e = i + 1;
    while (e < word_count && e < kParserArraySize && std::strchr("PTANRD", words[e]->cls) != nullptr) ++e;
    if (e + 1 >= word_count || e + 1 >= kParserArraySize || e < i + 3) continue;
    const in_word* v = words[e];
    const std::size_t n = std::strlen(v->text);
    if (v->cls != 'V' || v->agr[zq::kAgrPerson] != 0 || !LowerAnsi(v, 0) || n < 3 || v->text[n - 1] != 'n' ||
        std::strchr(",*", words[e + 1]->cls) == nullptr)
      continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(e), static_cast<short>(i), 1);
    RebuildSentence();
    break;
  }
}

void CDeRuParser::DeReadFinalNegation() {
  int verb = -1;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr) break;
    if (w->cls == ',' || w->cls == '*' || w->cls == 'C') {
      verb = -1;
      continue;
    }
    // A form in -en after a plural noun is that noun's present, though the
    // finder could not tell it from the infinitive (Die Dateien existieren
    // nicht: Файлы не существуют).
    // (The lookup may still read that noun as a verb: die Passwörter.)
    const in_word* before = words[i - 1];
    // Two nouns joined by und are plural as well (Die Datei und der Ordner
    // existieren nicht).
    bool joined = false;
    if (before->cls == 'N') {
      int k = i - 1;
      while (k > 2 && std::strchr("TAN", words[k - 1]->cls) != nullptr) --k;
      joined = k > 2 && std::strcmp(words[k - 1]->text, "und") == 0 && words[k - 2]->cls == 'N';
    }
    const bool noun = (before->cls == 'N' && before->agr[zq::kAgrNumber] == 1) || joined ||
                      (i > 2 && Capitalised(before) && words[i - 2]->cls == 'T' &&
                       zq::AsciiEqualNoCase(words[i - 2]->text, "die"));
    const bool plural = w->cls == 'V' && w->agr[zq::kAgrPerson] == 0 && i > 1 && noun && LowerAnsi(w, 0);
    if (w->cls == 'V' && (w->agr[zq::kAgrPerson] != 0 || plural)) {
      verb = i;
      continue;
    }
    const in_word* after = DeWordAt(i + 1);
    bool closes = after == nullptr || after->cls == ',' || after->cls == '*';
    // Or a place or partner closes it after nicht (passt nicht zu diesem
    // Programm: не подходит к этой программе).
    if (!closes && after->cls == 'P') {
      int k = i + 2;
      while (k < word_count && std::strchr("TAN", words[k]->cls) != nullptr) ++k;
      closes = k > i + 2 && k < word_count && (words[k]->cls == ',' || words[k]->cls == '*');
    }
    if (verb < 0 || !closes || std::strcmp(w->text, "nicht") != 0) continue;
    // noch, immer noch and auch before it go along, as Russian says them
    // (antwortet noch nicht: ещё не отвечает; auch nicht: тоже не).
    const bool along = i - 1 > verb && words[i - 1]->cls == 'D' && NegationAdverb(words[i - 1]);
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(verb), static_cast<short>(along ? i - 1 : i),
                               along ? 2 : 1);
    RebuildSentence();
    verb = -1;
  }
}

void CDeRuParser::DeReadKeinAfterVerb() {
  // kein after the finite verb of a main clause denies the verb: Russian
  // says не before it and names the thing bare (Dieser Eintrag unterstützt
  // keine Kommentare: Эта запись не поддерживает комментарии; Namen dürfen
  // kein Leerzeichen enthalten: Имена не могут содержать пробел). sein,
  // haben and geben keep kein for their own readings (не является, у вас
  // нет, нет).
  bool changed = false;
  int verb = -1;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr) break;
    if (std::strchr(",*:;C", w->cls) != nullptr) {
      verb = -1;
      continue;
    }
    // A form in -t between its subject and kein is the present the lookup
    // took for a participle (Der Eintrag unterstützt keine Kommentare).
    const in_word* after = DeWordAt(i + 1);
    const std::size_t n = std::strlen(w->text);
    if (w->cls == 'E' && i > 1 && words[i - 1]->cls == 'N' && after != nullptr && after->cls == 'K' &&
        zq::AsciiEqualNoCase(after->text, "kein", 4) && n > 3 && w->text[n - 1] == 't' && LowerAnsi(w, 0)) {
      SetClass(w, 'V');
      w->agr[zq::kAgrTense] = 0;
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = 0;
    }
    if ((std::strchr("VU", w->cls) != nullptr && w->agr[zq::kAgrPerson] != 0) || w->cls == 'Y') {
      bool kept = false;
      for (const char* v : {"habe", "hast", "hat", "haben", "habt", "hatte", "hatten", "gibt", "gab", "ist", "sind",
                            "war", "waren", "sein", "wird", "werden", "wurde", "wurden"})
        kept = kept || zq::AsciiEqualNoCase(w->text, v);
      verb = kept ? -2 : i;
      continue;
    }
    if (w->cls != 'K' || !zq::AsciiEqualNoCase(w->text, "kein", 4) || std::strlen(w->text) > 6 || verb < 0) continue;
    const in_word* next = DeWordAt(i + 1);
    if (next == nullptr || std::strchr(",*:;", next->cls) != nullptr) continue;
    // kein before what sein says the thing is (Kann keine Adresse sein)
    // wants the instrumental of является, which this does not give.
    // A passive (Es konnte keine Verbindung hergestellt werden) and man
    // (Man darf keine Dateien löschen) have passes of their own.
    bool copula = false;
    for (int k = i + 1; k < word_count && k < kParserArraySize && std::strchr(",*:;C", words[k]->cls) == nullptr; ++k)
      copula = copula || zq::AsciiEqualNoCase(words[k]->text, "sein") || zq::AsciiEqualNoCase(words[k]->text, "werden");
    for (const int k : {verb - 1, verb + 1})
      copula = copula || (words[k]->cls == 'R' && zq::AsciiEqualNoCase(words[k]->text, "man"));
    if (copula) continue;
    // dürfen after its subject is мочь (Namen dürfen kein Leerzeichen
    // enthalten: Имена не могут содержать пробел), not можно.
    in_word* modal = words[verb];
    if (modal->cls == 'Y' && verb > 1 && Capitalised(words[verb - 1]) &&
        (zq::AsciiEqualNoCase(modal->text, "dürfen"_w1252) || zq::AsciiEqualNoCase(modal->text, "dürft"_w1252)))
      SetTranslation(modal, "мочь"_w1251);
    std::strcpy(w->text, "nicht");
    w->len = static_cast<short>(std::strlen(w->text));
    SetTranslation(w, "неDне"_w1251);
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(verb), static_cast<short>(i), 1);
    changed = true;
    verb = -1;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadDemonstrativeSubject() {
  if (word_count < 4 || words[0] == nullptr || words[0]->cls != '*' || sentence_mark == '?') return;
  in_word* d = words[1];
  in_word* v = words[2];
  if (d == nullptr || v == nullptr || d->cls != 'T' ||
      !(zq::AsciiEqualNoCase(d->text, "das") || zq::AsciiEqualNoCase(d->text, "dies")) || !LowerAnsi(v, 0))
    return;
  const std::size_t n = std::strlen(v->text);
  // A finite form in -t: the present (führt, funktioniert) or, of a weak
  // verb read as such, the past (dauerte); a noun after it would make it
  // an attributive participle (das gespeicherte Bild).
  const bool finite = (v->cls == 'V' && v->agr[zq::kAgrPerson] == 3) ||
                      ((v->cls == 'E' || v->cls == 'V') && n > 3 && v->text[n - 1] == 't' &&
                       v->text[0] != 'g' && words[3]->cls != 'N' && words[3]->cls != 'A');
  if (!finite) return;
  // The pre-transfer reads the article as это, as before the copula.
  if (v->cls == 'E') {
    SetClass(v, 'V');
    v->agr[zq::kAgrTense] = 0;
    v->agr[zq::kAgrPerson] = 3;
    v->agr[zq::kAgrNumber] = 0;
    v->agr[zq::kAgrPassive] = 0;
  }
  RebuildSentence();
}

void CDeRuParser::DeReadShallQuestion() {
  if (sentence_mark != '?' || word_count < 5 || word_count > kParserArraySize) return;
  in_word* modal = words[1];
  if (modal == nullptr || std::strchr("VUY", modal->cls) == nullptr) return;
  const bool shall = zq::AsciiEqualNoCase(modal->text, "soll") || zq::AsciiEqualNoCase(modal->text, "sollen");
  // The other modals ask the same way of their subject (Kann die Anwendung
  // auf das Widget zeichnen?: Может ли приложение рисовать на виджете?;
  // Darf ich die Datei löschen?: Могу ли я удалить файл?), each with its
  // Russian verb; должен is no verb and agrees as sollen's does.
  struct Asked {
    const char* text;
    const char* russian;
    bool verb;
  };
  static constexpr Asked kAsked[] = {
      {"kann", "мочь"_w1251, true},     {"können"_w1252, "мочь"_w1251, true}, {"darf", "мочь"_w1251, true},
      {"dürfen"_w1252, "мочь"_w1251, true}, {"muss", "должен"_w1251, false},  {"müssen"_w1252, "должен"_w1251, false},
      {"will", "хотеть"_w1251, true},   {"wollen", "хотеть"_w1251, true},   {"möchte"_w1252, "хотеть"_w1251, true},
      {"möchten"_w1252, "хотеть"_w1251, true}};
  const Asked* asked = nullptr;
  for (const Asked& a : kAsked)
    if (zq::AsciiEqualNoCase(modal->text, a.text)) asked = &a;
  if (!shall && asked == nullptr) return;
  int end = 2;
  while (end < word_count && std::strchr(",*:;", words[end]->cls) == nullptr) {
    // One clause with one verb: no conjunction and no second verb.
    // Nouns joined by und or oder are one group (Eingabe- und Textfelder).
    const bool joins = words[end]->cls == 'C' &&
                       (zq::AsciiEqualNoCase(words[end]->text, "und") || zq::AsciiEqualNoCase(words[end]->text, "oder")) &&
                       std::strchr("NTA-", words[end - 1]->cls) != nullptr &&
                       std::strchr("NTA", words[end + 1]->cls) != nullptr;
    const bool closing = end + 1 < word_count && std::strchr(",*", words[end + 1]->cls) != nullptr &&
                         (zq::AsciiEqualNoCase(words[end]->text, "werden") || std::strcmp(words[end]->text, "haben") == 0);
    if (!joins && !closing && (words[end]->cls == 'C' || words[end]->cls == 'X' || words[end]->cls == 'Y')) return;
    ++end;
  }
  const int last = end - 1;
  if (last < 4) return;
  in_word* verb = words[last];
  if (zq::AsciiEqualNoCase(verb->text, "werden")) {
    if (!shall) return;
    // Sollen die Details angezeigt werden?: Показывать ли подробности?
    in_word* participle = words[last - 1];
    if (participle->entry_cls != 'E' || participle->tran == nullptr || last - 1 <= 2) return;
    for (int k = 2; k < last - 1; ++k)
      if (std::strchr("DPTANKRCzg-", words[k]->cls) == nullptr) return;
    // A first group in the dative is whom it is done for, and the group
    // after it the thing done (Soll dem Benutzer eine Meldung angezeigt
    // werden?: Показывать ли пользователю сообщение?); der and einer are
    // the dative where no genitive follows them.
    if (in_word* article = words[2]; article->cls == 'T' && last - 1 > 4) {
      int noun = 3;
      while (noun < last - 1 && words[noun]->cls == 'A') ++noun;
      const in_word* next = words[noun + 1];
      const bool dative = zq::AsciiEqualNoCase(article->text, "dem") || zq::AsciiEqualNoCase(article->text, "einem") ||
                          ((zq::AsciiEqualNoCase(article->text, "der") || zq::AsciiEqualNoCase(article->text, "einer")) &&
                           noun + 1 < last - 1 &&
                           (std::strchr("AN", next->cls) != nullptr ||
                            (next->cls == 'T' && !zq::AsciiEqualNoCase(next->text, "der") &&
                             !zq::AsciiEqualNoCase(next->text, "des"))));
      // The later passes know the dative by dem and einem: der and einer
      // say it here as they would.
      if (dative && words[noun]->cls == 'N' && noun + 1 < last - 1) {
        if (zq::AsciiEqualNoCase(article->text, "der")) std::strcpy(article->text, "dem");
        if (zq::AsciiEqualNoCase(article->text, "einer")) std::strcpy(article->text, "einem");
        article->len = static_cast<short>(std::strlen(article->text));
        for (int k = 3; k <= noun; ++k) words[k]->agr[zq::kAgrCase] = zq::kCaseBitDative;
      }
    }
    FixAsParticle(modal, "ли"_w1251);
    SetClass(verb, kDeleted);
    SetClass(participle, 'V');
    std::memset(participle->agr, 0, sizeof participle->agr);
    participle->agr[zq::kAgrCase] = zq::kCaseBitAccusative;  // the thing done to is its object
    participle->mark = 1;  // an infinitive: no subject makes it finite
    Set(participle, zq::src::kNotPerfective);
    RebuildSentence();
    word_count = MoveWordBlock(queue, words, cls_string, 1, static_cast<short>(last - 1), 1);
    RebuildSentence();
    return;
  }
  // Soll das Objekt den Platz ausfüllen?: Должно ли объект заполнять
  // место? The subject is the noun group right after the modal; haben
  // there is иметь (Soll die Schaltfläche einen Rahmen haben?).
  if (verb->cls == 'X' && std::strcmp(verb->text, "haben") == 0) {
    SetClass(verb, 'V');
    SetEntry(verb, 'V');
    SetTranslation(verb, "иметь"_w1251);
    std::memset(verb->agr, 0, sizeof verb->agr);
    verb->agr[zq::kAgrCase] = zq::kCaseBitAccusative;
  }
  if (verb->cls != 'V' || verb->entry_cls != 'V' || verb->agr[zq::kAgrPerson] != 0 || verb->agr[zq::kAgrTense] != 0 ||
      !LowerAnsi(verb, 0))
    return;
  int noun = 2;
  while (noun < last && std::strchr("TAD", words[noun]->cls) != nullptr && LowerAnsi(words[noun], 0)) ++noun;
  // A pronoun is a subject too, where the modal is not sollen's (Darf ich
  // ...?); the polite Sie with the plural modals is read elsewhere.
  bool plural = false;
  const int person = words[noun]->cls == 'R' && noun == 2 && std::strcmp(words[noun]->text, "Sie") != 0
                         ? PronounPerson(words[noun], &plural)
                         : 0;
  const std::size_t m = std::strlen(modal->text);
  const bool pluralModal = m > 2 && std::strcmp(modal->text + m - 2, "en") == 0;
  // sie with a plural modal is они.
  if (person == 3 && pluralModal) plural = true;
  if (noun >= last || (words[noun]->cls != 'N' && words[noun]->cls != 'z' && (person == 0 || shall))) return;
  for (int k = noun + 1; k < last; ++k)
    if (std::strchr("DPTANKRCzg-", words[k]->cls) == nullptr) return;
  int gender = person != 0 ? -1 : RussianNounGender(words[noun]->tran);
  // A noun in -ь leaves it to the German one (der Benutzer: пользователь).
  if (gender < 0 && person == 0) gender = words[noun]->agr[zq::kAgrGender] == 1 ? 1 : words[noun]->agr[zq::kAgrGender] == 2 ? 2 : 0;
  if (asked != nullptr && asked->verb) {
    SetClass(modal, 'V');
    SetEntry(modal, 'V');
    std::memset(modal->agr, 0, sizeof modal->agr);
  }
  if (asked != nullptr) SetTranslation(modal, asked->russian);
  modal->agr[zq::kAgrPerson] = static_cast<unsigned char>(person != 0 ? person : 3);
  modal->agr[zq::kAgrCase] = 0;  // the noun after it is its subject, no object
  words[noun]->agr[zq::kAgrCase] = zq::kCaseBitNominative;
  // sollen (and any plural modal) says the plural that Fenster, Ordner do
  // not show.
  if (pluralModal && person == 0) words[noun]->agr[zq::kAgrNumber] = 1;
  modal->agr[zq::kAgrNumber] = person != 0 ? (plural ? 1 : 0) : words[noun]->agr[zq::kAgrNumber];
  if (gender >= 0) modal->agr[zq::kAgrGender] = static_cast<unsigned char>(gender);
  in_word* li = enque_word(nullptr, 'D', "ли"_w1251);
  if (li == nullptr) return;
  li->state = zq::kStateFixed;
  SetTranslation(li, "ли"_w1251);
  li->entry_cls = 'D';
  word_count = InsertWordBefore(queue, words, cls_string, li, 2);
  RebuildSentence();
  // The infinitive follows the subject, its objects after it; the
  // subject before it does not make it finite.
  // sollen asks what is to be done as a rule (заполнять); können and the
  // others one act (Могу ли я удалить файл?).
  if (shall) Set(verb, zq::src::kNotPerfective);
  verb->mark = 1;
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(noun + 2), static_cast<short>(last + 1), 1);
  RebuildSentence();
}

namespace {

// A verb whose participle has no ge- (versenden: versendet, installieren:
// installiert) may be read as its present third person; before werden it
// is the participle.
bool ParticipleWithoutGe(const in_word* w) {
  if (w->cls != 'V' || w->entry_cls != 'V' || w->lemma == nullptr || w->tran == nullptr || !LowerAnsi(w, 0)) return false;
  const std::size_t n = std::strlen(w->text);
  const std::size_t l = std::strlen(w->lemma);
  if (n < 5 || l < 5 || w->text[n - 1] != 't' || std::strcmp(w->lemma + l - 2, "en") != 0) return false;
  // The stem and t or et: versend|et, installier|t.
  const std::size_t stem = l - 2;
  return (n == stem + 1 || (n == stem + 2 && w->text[stem] == 'e')) && SameFolded(w->text, w->lemma, stem);
}

}  // namespace

void CDeRuParser::DeReadModalPassive() {
  struct Row {
    const char* modal;
    const char* russian;
    const char* denied;  // with nicht in the clause
  };
  // What the modal says of the act, impersonal in Russian: kann gelöscht
  // werden is можно удалить, muss neu gestartet werden необходимо
  // перезапустить, kann nicht geöffnet werden не удаётся открыть.
  static const Row kRows[] = {
      {"kann", "можно"_w1251, "не удаётся"_w1251},         {"können"_w1252, "можно"_w1251, "не удаётся"_w1251},
      {"konnte", "удалось"_w1251, "не удалось"_w1251},     {"konnten", "удалось"_w1251, "не удалось"_w1251},
      {"muss", "необходимо"_w1251, "не нужно"_w1251},      {"müssen"_w1252, "необходимо"_w1251, "не нужно"_w1251},
      {"musste", "пришлось"_w1251, "не пришлось"_w1251},   {"mussten", "пришлось"_w1251, "не пришлось"_w1251},
      {"darf", "можно"_w1251, "нельзя"_w1251},             {"dürfen"_w1252, "можно"_w1251, "нельзя"_w1251},
      {"sollte", "следует"_w1251, "не следует"_w1251},     {"sollten", "следует"_w1251, "не следует"_w1251},
      {"soll", "следует"_w1251, "не следует"_w1251},       {"sollen", "следует"_w1251, "не следует"_w1251},
  };
  const auto rowOf = [](const in_word* w) -> const Row* {
    if (w == nullptr || std::strchr("VUY", w->cls) == nullptr) return nullptr;
    for (const Row& r : kRows)
      if (zq::AsciiEqualNoCase(w->text, r.modal)) return &r;
    return nullptr;
  };
  // A relative pronoun, alone or after its preposition, that opens the
  // clause at k: the number of its words, or 0.
  const auto relativeAt = [this](int k) {
    const in_word* w = DeWordAt(k);
    if (w == nullptr) return 0;
    if (w->cls == 'L') return 1;
    const bool preposition = w->cls == 'P';
    const in_word* r = preposition ? DeWordAt(k + 1) : w;
    const in_word* noun = DeWordAt(k - 2);
    // The noun before the comma may be a name the lookup does not know.
    if (r == nullptr || (r->cls != 'T' && r->cls != 'L' && r->cls != 'M') || noun == nullptr ||
        (noun->cls != 'N' && noun->cls != 'z'))
      return 0;
    for (const char* f : {"der", "die", "das", "dem", "den", "denen", "welchem", "welchen", "welcher", "welche", "welches"})
      if (std::strcmp(r->text, f) == 0) return preposition ? 2 : 1;
    return 0;
  };
  // The article that relativeAt found reads который, the object of the
  // infinitive or in its preposition's case (для которого).
  const auto readRelative = [this](int k, int n) {
    in_word* r = DeWordAt(k + n - 1);
    if (r == nullptr) return;
    const unsigned char cases = n == 2 ? words[k]->agr[zq::kAgrCase] : zq::kCaseBitAccusative;
    if (cases != 0) r->agr[zq::kAgrCase] = cases;
    if (r->cls == 'L') return;
    SetClass(r, 'L');
    r->entry_cls = 'L';
    SetTranslation(r, "который"_w1251);
  };
  // A subordinate or relative clause closes with the participle, werden
  // and the modal (ob die Datei gespeichert werden soll, in die der Text
  // eingefügt werden soll): the modal goes to the clause's front, after
  // its conjunction or relative pronoun, which makes the order of a main
  // clause that the pass below reads (следует ли сохранить файл, в
  // который следует вставить текст).
  // A question asked with the modal first has its own reading (Soll die
  // Datei gelöscht werden?: Удалить ли файл?); one that closes with such
  // a clause (Sind Sie sicher, dass die Datei gelöscht werden soll?) has
  // only the modals moved here read below.
  std::array<const in_word*, 4> moved{};
  std::size_t movedCount = 0;
  // Only what the pass below takes: noun, pronoun, adverb and preposition
  // groups before a participle.
  const auto plainBetween = [this](int a, int b) {
    for (int k = a; k < b; ++k)
      if (std::strchr("DPTANKR-", words[k]->cls) == nullptr && std::strcmp(words[k]->text, "und") != 0 &&
          std::strcmp(words[k]->text, "oder") != 0)
        return false;
    const in_word* participle = words[b];
    return participle->tran != nullptr &&
           (participle->entry_cls == 'E' || (participle->entry_cls == 'A' && LowerAnsi(participle, 0)) ||
            ParticipleWithoutGe(participle));
  };
  for (int m = 4; m < word_count && m < kParserArraySize; ++m) {
    in_word* modal = words[m];
    const in_word* after = DeWordAt(m + 1);
    if (rowOf(modal) == nullptr || after == nullptr || std::strchr(",*:;", after->cls) == nullptr ||
        !zq::AsciiEqualNoCase(words[m - 1]->text, "werden") || words[m - 2]->cls == ',')
      continue;
    int c = m - 3;
    while (c > 0 && std::strchr(",*C:;()", words[c]->cls) == nullptr) --c;
    const bool opener = words[c]->cls == 'C' && !zq::AsciiEqualNoCase(words[c]->text, "und") &&
                        !zq::AsciiEqualNoCase(words[c]->text, "oder");
    const int relative = words[c]->cls == ',' ? relativeAt(c + 1) : 0;
    if (!opener && relative == 0) continue;
    const int front = c + 1 + relative;
    if (front > m - 2 || !plainBetween(front, m - 2)) continue;
    if (sentence_mark == '?' && movedCount == moved.size()) continue;
    if (relative != 0) readRelative(c + 1, relative);
    if (sentence_mark == '?') moved[movedCount++] = modal;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(front), static_cast<short>(m), 1);
    RebuildSentence();
  }
  if (sentence_mark == '?' && movedCount == 0) return;
  for (int m = 1; m + 3 < word_count && m + 3 < kParserArraySize; ++m) {
    in_word* modal = words[m];
    if (modal == nullptr || std::strchr("VUY", modal->cls) == nullptr) continue;
    if (sentence_mark == '?' && std::find(moved.begin(), moved.begin() + movedCount, modal) == moved.begin() + movedCount)
      continue;
    const Row* row = nullptr;
    for (const Row& r : kRows)
      if (zq::AsciiEqualNoCase(modal->text, r.modal)) row = &r;
    if (row == nullptr) continue;
    // The clause closes with the participle and werden; between the modal
    // and them stand nicht, adverbs and prepositional phrases only.
    // A colon closes the clause too (Nachricht konnte nicht gesendet
    // werden: Sie ist zu groß).
    int end = m + 1;
    while (end < word_count && end < kParserArraySize && words[end] != nullptr &&
           std::strchr(",*:;", words[end]->cls) == nullptr)
      ++end;
    const int p = end - 2;
    if (p <= m || words[p] == nullptr || !zq::AsciiEqualNoCase(words[end - 1]->text, "werden")) continue;
    in_word* participle = words[p];
    if (participle->tran == nullptr) continue;
    // An entry may hold the participle as an adjective (umbenannt:
    // переименованный): the verb is the one it is the participle of.
    std::string verbOfAdjective;
    if (participle->entry_cls == 'A' && LowerAnsi(participle, 0)) {
      verbOfAdjective = VerbOfPassiveParticiple(
          std::string_view(participle->tran, std::strcspn(participle->tran, ";|[ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
      if (verbOfAdjective.empty()) continue;
    } else if (participle->entry_cls != 'E' && !ParticipleWithoutGe(participle)) {
      continue;
    }
    in_word* nicht = nullptr;
    bool plain = true;
    for (int k = m + 1; k < p; ++k) {
      // kein before the thing denies the act as nicht does (Es konnte
      // keine Verbindung hergestellt werden: Не удалось установить
      // соединение).
      const bool kein = words[k]->kind == zq::kWordKind && zq::AsciiEqualNoCase(words[k]->text, "kein", 4) &&
                        std::strlen(words[k]->text) <= 6;
      if (std::strcmp(words[k]->text, "nicht") == 0 || (kein && nicht == nullptr))
        nicht = words[k];
      else
        plain = plain && (std::strchr("DPTANKR-", words[k]->cls) != nullptr || std::strcmp(words[k]->text, "und") == 0 ||
                          std::strcmp(words[k]->text, "oder") == 0);
    }
    if (!plain) continue;
    // The subject of the German passive is what the act is done to: it
    // follows the infinitive as its object.
    int start = m;
    while (start > 1 && words[start - 1] != nullptr && std::strchr(",*C:;()", words[start - 1]->cls) == nullptr)
      --start;
    // A relative pronoun stays in front: the thing in the clause, который
    // следует использовать.
    if (const int relative = relativeAt(start); words[start - 1]->cls == ',' && relative != 0 && start + relative <= m) {
      readRelative(start, relative);
      start += relative;
    }
    SetTranslation(modal, nicht != nullptr ? row->denied : row->russian);
    SetClass(modal, 'D');
    SetEntry(modal, 'D');
    std::memset(modal->agr, 0, sizeof modal->agr);
    modal->state = zq::kStateFixed;
    if (nicht != nullptr) SetClass(nicht, kDeleted);
    // es only held the subject's place (Es kann nach Dateien gesucht
    // werden: Можно искать файлы).
    bool placeholder = false;
    if (start + 1 == m && words[start]->cls == 'R' && zq::AsciiEqualNoCase(words[start]->text, "es")) {
      SetClass(words[start], kDeleted);
      placeholder = true;
    }
    SetClass(words[end - 1], kDeleted);
    if (!verbOfAdjective.empty()) {
      SetTranslation(participle, verbOfAdjective.c_str());
      SetEntry(participle, 'V');
    }
    SetClass(participle, 'V');
    participle->agr[zq::kAgrPerson] = 0;
    participle->agr[zq::kAgrNumber] = 0;
    participle->agr[zq::kAgrTense] = 0;
    participle->agr[zq::kAgrPassive] = 0;
    participle->agr[zq::kAgrShort] = 0;
    participle->agr[zq::kAgrFlags] = 0;
    participle->mark = 1;  // an infinitive: no subject makes it finite
    SetGb(participle, zq::kAgrAspect, 1);
    RebuildSentence();
    if (placeholder) --m;
    // Subject, modal, ..., participle becomes modal, infinitive, object,
    // and what stood between after them.
    const int inf = p - (nicht != nullptr ? 1 : 0) - (placeholder ? 1 : 0);
    if (inf > m + 1) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(m + 1), static_cast<short>(inf), 1);
      RebuildSentence();
    }
    if (start < m) {
      word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(start), static_cast<short>(m), 2);
      RebuildSentence();
    }
    m = end - 2;
  }
}

void CDeRuParser::DeReadFuture() {
  // werden with an infinitive closing the clause is the future (Das
  // Programm wird die Datei löschen): Russian says it with the perfective's
  // own form in the verb's place (Программа удалит файл), which the
  // relations make agree with the subject.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* werden = words[i];
    if (werden == nullptr || werden->cls != 'X') continue;
    bool form = false, plural = false;
    for (const char* f : {"wird", "werden", "werde", "wirst", "werdet"})
      if (std::strcmp(werden->text, f) == 0 || (std::strcmp(werden->text + 1, f + 1) == 0 && werden->text[0] == 'W')) {
        form = true;
        plural = std::strcmp(f, "werden") == 0;
      }
    if (!form) continue;
    int end = i + 1;
    while (end < word_count && end < kParserArraySize && std::strchr(",*:;(C", words[end]->cls) == nullptr) ++end;
    const int last = end - 1;
    in_word* v = words[last];
    // The future of the passive (Die Datei wird gelöscht werden): the
    // state it will be in, будет and the short participle (Файл будет
    // удалён), which ist and the participle make.
    if (last - 1 > i && std::strcmp(v->text, "werden") == 0 && words[last - 1]->entry_cls == 'E' &&
        LowerAnsi(words[last - 1], 0)) {
      bool plainPassive = true;
      for (int k = i + 1; k < last - 1; ++k) plainPassive = plainPassive && std::strchr("NTAPDKRM", words[k]->cls) != nullptr;
      if (plainPassive) {
        SetClass(v, kDeleted);
        const bool many = std::strcmp(werden->text, "werden") == 0 || std::strcmp(werden->text, "Werden") == 0;
        in_word* will = enque_word(nullptr, 'D', many ? "будут"_w1251 : "будет"_w1251);
        if (will != nullptr) {
          will->state = zq::kStateFixed;
          SetTranslation(will, many ? "будут"_w1251 : "будет"_w1251);
          std::strcpy(werden->text, many ? "sind" : "ist");
          werden->len = static_cast<short>(std::strlen(werden->text));
          RebuildSentence();
          word_count = InsertWordBefore(queue, words, cls_string, will, static_cast<short>(i));
          RebuildSentence();
          i = last;
          continue;
        }
      }
    }
    const std::size_t n = std::strlen(v->text);
    if (last <= i || v->cls != 'V' || v->entry_cls != 'V' || v->agr[zq::kAgrPerson] != 0 || n < 3 ||
        v->text[n - 1] != 'n' || !LowerAnsi(v, 0))
      continue;
    bool plain = true;
    for (int k = i + 1; k < last; ++k) plain = plain && std::strchr("NTAPDKRM", words[k]->cls) != nullptr;
    if (!plain) continue;
    SetClass(werden, kDeleted);
    v->agr[zq::kAgrPerson] = werden->agr[zq::kAgrPerson] != 0 ? werden->agr[zq::kAgrPerson] : 3;
    v->agr[zq::kAgrNumber] = werden->agr[zq::kAgrPerson] != 0 ? werden->agr[zq::kAgrNumber] : (plural ? 1 : 0);
    v->agr[zq::kAgrTense] = 2;
    RebuildSentence();
    if (last - 1 > i) word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i), static_cast<short>(last - 1), 1);
    RebuildSentence();
    i = last;
  }
}

void CDeRuParser::DeReadFailedAct() {
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* failed = words[i];
    const in_word* after = DeWordAt(i + 1);
    if (failed == nullptr || !zq::AsciiEqualNoCase(failed->text, "fehlgeschlagen") || after == nullptr ||
        std::strchr(",*", after->cls) == nullptr)
      continue;
    int j = i - 1;
    in_word* copula = nullptr;
    for (const char* f : {"ist", "war"})
      if (std::strcmp(words[j]->text, f) == 0) copula = words[j];
    if (copula != nullptr) --j;
    int start = j;
    while (start > 1 && std::strchr(",*:;(", words[start - 1]->cls) == nullptr) --start;
    int p = start;
    in_word* article = nullptr;
    if (words[p]->cls == 'T' && zq::AsciiEqualNoCase(words[p]->text, "das")) article = words[p++];
    in_word* act = words[p];
    // The act a capitalised infinitive names, which the lookup left a verb
    // (das Speichern), and what it is done to after it: a genitive group or
    // a phrase of von.
    // One the lookup read as a noun at a label's start is the same act.
    if (p > j || (act->cls != 'V' && !(act->cls == 'N' && act->entry_cls == 'V')) || !Capitalised(act) ||
        act->lemma == nullptr || !SameFolded(act->text, act->lemma))
      continue;
    bool plain = true;
    for (int k = p + 1; k <= j; ++k) plain = plain && std::strchr("TANPD", words[k]->cls) != nullptr;
    if (!plain) continue;
    SetTranslation(failed, "не удалось"_w1251);
    SetClass(failed, 'D');
    SetEntry(failed, 'D');
    std::memset(failed->agr, 0, sizeof failed->agr);
    failed->state = zq::kStateFixed;
    if (copula != nullptr) SetClass(copula, kDeleted);
    if (article != nullptr) SetClass(article, kDeleted);
    // The genitive article of the object goes with the noun's case: the
    // verb gives it its own.
    if (p + 1 <= j && words[p + 1]->cls == 'T') {
      // des and eines are singular alone (des Pakets: пакет, not пакеты).
      if (zq::AsciiEqualNoCase(words[p + 1]->text, "des") || zq::AsciiEqualNoCase(words[p + 1]->text, "eines"))
        for (int k = p + 2; k <= j; ++k)
          if (words[k]->cls == 'N') {
            words[k]->agr[zq::kAgrNumber] = 0;
            break;
          }
      SetClass(words[p + 1], kDeleted);
    }
    if (act->cls != 'V') SetClass(act, 'V');
    act->agr[zq::kAgrPerson] = 0;
    act->agr[zq::kAgrNumber] = 0;
    act->agr[zq::kAgrTense] = 0;
    act->mark = 1;
    SetGb(act, zq::kAgrAspect, 1);
    RebuildSentence();
    // Не удалось сохранить файл: what failed first.
    for (int k = start; k < word_count && k < kParserArraySize; ++k)
      if (words[k] == failed) {
        if (k > start) word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(start), static_cast<short>(k), 1);
        break;
      }
    RebuildSentence();
    i = start + 1;
  }
}

void CDeRuParser::DeReadMassNouns() {
  for (int k = 1; k < word_count && k < kParserArraySize; ++k) {
    in_word* w = words[k];
    if (w == nullptr || w->cls != 'N' || w->agr[zq::kAgrNumber] != 1 || w->tran == nullptr) continue;
    for (const char* mass : {"информация"_w1251, "помощь"_w1251, "поддержка"_w1251, "обеспечение"_w1251}) {
      const std::size_t n = std::strlen(mass);
      if (std::strncmp(w->tran, mass, n) != 0 || static_cast<unsigned char>(w->tran[n]) >= 0xC0) continue;
      w->agr[zq::kAgrNumber] = 0;
      // The finite verb right after its subject agrees (Die Informationen
      // wurden gespeichert: Информация была сохранена).
      // A form in -en after the article's noun is its present, no
      // infinitive of a label (Die Informationen fehlen: Информация
      // отсутствует; Informationen anzeigen stays).
      in_word* verb = DeWordAt(k + 1);
      if (verb == nullptr || std::strchr("VXYU", verb->cls) == nullptr) continue;
      if (verb->agr[zq::kAgrPerson] == 0 && verb->cls == 'V' && k > 1 && words[k - 1]->cls == 'T') {
        verb->agr[zq::kAgrPerson] = 3;
        verb->agr[zq::kAgrTense] = 0;
      }
      if (verb->agr[zq::kAgrPerson] == 3) verb->agr[zq::kAgrNumber] = 0;
    }
  }
}

void CDeRuParser::DeReadNamesBeforeHyphen() {
  bool changed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != static_cast<char>(zq::cls::kUnknown) || w->state >= zq::kStateFound ||
        words[i + 1]->cls != '-' || words[i + 2]->cls != 'N')
      continue;
    SetClass(w, 'N');
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CDeRuParser::DeReadNounForms() {
  // The ending analysis reads some plurals of nouns (Effekte, of Effekt) as
  // verb forms; a capitalised word whose only entry is a noun's is that
  // noun, and a form its ending made is a plural.
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'V' || w->entry_cls != 'N' || !Capitalised(w)) continue;
    SetClass(w, 'N');
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  // "beim" before a noun says when or while (beim Öffnen der Datei: при
  // открытии файла, beim Start: при запуске), hardly ever at whose place;
  // the verb it makes a noun of is that noun.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* beim = words[i];
    in_word* w = words[i + 1];
    if (beim == nullptr || w == nullptr || beim->cls != 'P' || !zq::AsciiEqualNoCase(beim->text, "beim")) continue;
    if (!Capitalised(w) || (w->cls != 'N' && w->cls != 'V') || w->tran == nullptr) continue;
    // A person or a place keeps у (beim Arzt: у врача): the noun must name
    // an act, a verb's or one whose Russian is a noun of action.
    if (w->entry_cls != 'V' && !DeActionNoun(w->tran)) continue;
    SetTranslation(beim, "при"_w1251);
    beim->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitPrepositional);
    if (w->cls == 'V' && w->entry_cls == 'V' && std::strchr(w->tran, 'N') != nullptr) {
      SetClass(w, 'N');
      w->agr[zq::kAgrNumber] = 0;
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrCase] = 0;
      changed = true;
    }
  }
  // bei before a thing says when or in what case (bei Auswahl: при
  // выделении, Fehler bei der Initialisierung: ошибка при инициализации);
  // у is for a person (bei dem Benutzer: у пользователя) or a name.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* bei = words[i];
    if (bei == nullptr || bei->cls != 'P' || !zq::AsciiEqualNoCase(bei->text, "bei")) continue;
    int k = i + 1;
    if (DeWordAt(k) != nullptr && words[k]->cls == 'T') ++k;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A') && LowerAnsi(words[k], 0)) ++k;
    const in_word* w = DeWordAt(k);
    if (w == nullptr || w->cls != 'N' || !Capitalised(w) || w->tran == nullptr || w->state < zq::kStateFound) continue;
    std::size_t n = 0;
    while (w->tran[n] != '\0' && w->tran[n] != ';' && static_cast<unsigned char>(w->tran[n]) >= 0x80) ++n;
    const std::string_view sense(w->tran, n);
    bool person = sense.empty();
    for (const char* tail : {"тель"_w1251, "ник"_w1251, "щик"_w1251, "чик"_w1251, "ец"_w1251, "ист"_w1251, "ор"_w1251})
      person = person || sense.ends_with(tail);
    if (person) continue;
    SetTranslation(bei, "при"_w1251);
    bei->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitPrepositional);
  }
  // durch names what something is replaced with (durch X ersetzen:
  // заменить на X), or, with a participle or a passive, who or what did it
  // (durch Benutzer abgebrochen: прервано пользователем); through stays
  // через.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* durch = words[i];
    if (durch == nullptr || durch->cls != 'P' || !zq::AsciiEqualNoCase(durch->text, "durch")) continue;
    int start = i, end = i + 1;
    while (start > 1 && std::strchr(",*C(", words[start - 1]->cls) == nullptr) --start;
    while (end < word_count && end < kParserArraySize && std::strchr(",*C()", words[end]->cls) == nullptr) ++end;
    bool replace = false, done = false;
    for (int k = start; k < end; ++k) {
      if (k == i) continue;
      const in_word* v = words[k];
      replace = replace || (v->lemma != nullptr && strcasecmp(v->lemma, "ersetzen") == 0);
      // A participle said of the thing (deaktiviert, abgebrochen) closing
      // the clause; a passive of werden may go through something instead
      // (durch das Netzwerk gesendet: через сеть).
      const std::size_t n = std::strlen(v->text);
      const bool shaped = LowerAnsi(v, 0) && n > 5 && std::strstr(v->text, "ge") != nullptr &&
                          (v->text[n - 1] == 't' || (v->text[n - 2] == 'e' && v->text[n - 1] == 'n'));
      done = done || (k == end - 1 && k > i + 1 && (v->cls == 'E' || v->entry_cls == 'E' || shaped));
    }
    for (int k = start; k < end; ++k)
      for (const char* f : {"wird", "werden", "wurde", "wurden", "worden"})
        if (std::strcmp(words[k]->text, f) == 0) done = false;
    if (replace) {
      SetTranslation(durch, "на"_w1251);
      durch->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
    } else if (done) {
      SetTranslation(durch, "");
      durch->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitInstrumental);
    }
  }
  // mit after a verb of beginning or ending names the edge, which Russian
  // says with с and the genitive (beginnt mit einem Punkt: начинается с
  // точки) and with the bare instrumental (endet mit einem Leerzeichen:
  // заканчивается пробелом), not with с of company.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    if (p == nullptr || p->cls != 'P' || !zq::AsciiEqualNoCase(p->text, "mit")) continue;
    int edge = 0;  // 1 beginning, 2 ending
    in_word* verb = nullptr;
    for (const int step : {-1, 1}) {
      for (int k = i + step; edge == 0 && k > 0 && k < word_count && k < kParserArraySize; k += step) {
        in_word* v = words[k];
        verb = v;
        if (v == nullptr || std::strchr("*,;:C", v->cls) != nullptr) break;
        if (v->cls != 'V' || Capitalised(v)) continue;
        const char* root = v->lemma != nullptr && v->lemma[0] != '\0' ? v->lemma : v->text;
        if (strncasecmp(root, "beginn", 6) == 0 || strncasecmp(root, "anfang", 6) == 0) edge = 1;
        // The separated anfangen (fängt ... an) keeps its prefix apart.
        if ((strncasecmp(root, "fang", 4) == 0 || strncasecmp(root, "fängt"_w1252, 5) == 0) &&
            strcasecmp(v->prefix, "an") == 0)
          edge = 1;
        if (strncasecmp(root, "endet", 5) == 0 || strcasecmp(root, "enden") == 0 || strcasecmp(root, "endete") == 0)
          edge = 2;
      }
    }
    if (edge == 0) continue;
    // A thing begins with its edge: the reflexive, where the entry offers
    // it beside the transitive (Die Zeile fängt mit einem Leerzeichen an:
    // Строка начинается с пробела).
    if (edge == 1 && verb != nullptr && verb->agr[zq::kAgrPerson] == 3 && verb->tran != nullptr &&
        std::strstr(verb->tran, "начинаться"_w1251) != nullptr && words[1]->cls != 'R')
      SetTranslation(verb, "начинаться"_w1251);
    SetTranslation(p, edge == 1 ? "с"_w1251 : "");
    p->agr[zq::kAgrCase] =
        static_cast<unsigned char>(edge == 1 ? zq::kCaseBitGenitive : zq::kCaseBitInstrumental);
  }
  // zum or zur with an act that opens the sentence or a clause names the
  // aim of what follows (Zur Nutzung mit Windows: Для использования с
  // Windows, Zum Speichern klicken Sie ...: Для сохранения нажмите ...);
  // a direction would follow its verb.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    const in_word* before = words[i - 1];
    in_word* w = words[i + 1];
    if (p == nullptr || before == nullptr || w == nullptr || p->cls != 'P' || std::strchr("*,:;", before->cls) == nullptr ||
        !(zq::AsciiEqualNoCase(p->text, "zum") || zq::AsciiEqualNoCase(p->text, "zur")) || !Capitalised(w) ||
        (w->cls != 'N' && w->cls != 'V') || w->tran == nullptr)
      continue;
    const bool verbNoun = w->entry_cls == 'V' && std::strchr(w->tran, 'N') != nullptr;
    if (!verbNoun && (w->cls != 'N' || !DeActionNoun(w->tran))) continue;
    SetTranslation(p, "для"_w1251);
    p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
    if (!verbNoun) continue;
    SetClass(w, 'N');
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  // zum or zur between a noun and an act names what the thing is for (ein
  // Programm zur Installation: программа для установки, Ort zum Ignorieren:
  // место для игнорирования); after a verb it stays where to (zur Liste
  // hinzufügen). And von after an act or a set names what it is of, as
  // the genitive does (die Installation von Paketen: установка пакетов,
  // eine Liste von Dateien: список файлов), where after anything else it
  // tells whom from (Nachricht von Peter: от Петра).
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    in_word* before = words[i - 1];
    in_word* w = words[i + 1];
    if (p == nullptr || before == nullptr || w == nullptr || p->cls != 'P' || !Capitalised(before) ||
        before->tran == nullptr)
      continue;
    // A verb made a noun by its article (das Öffnen von Dateien: открытие
    // файлов) is that noun.
    if (before->cls == 'V' && before->entry_cls == 'V' && words[i - 2]->cls == 'T' &&
        std::strchr(before->tran, 'N') != nullptr && zq::AsciiEqualNoCase(p->text, "von")) {
      SetClass(before, 'N');
      before->agr[zq::kAgrNumber] = 0;
      before->agr[zq::kAgrPerson] = 3;
      before->agr[zq::kAgrCase] = 0;
      changed = true;
    }
    if (before->cls != 'N') continue;
    // A noun that governs its own preposition: соединение с сервером
    // (Verbindung zum Server), доступ к файлу (Zugriff auf die Datei).
    struct Governed {
      const char* noun;
      const char* german;
      const char* russian;
      unsigned char cases;
    };
    static const Governed kGoverned[] = {
        {"соединение"_w1251, "zu", "с"_w1251, zq::kCaseBitInstrumental},
        {"подключение"_w1251, "zu", "к"_w1251, zq::kCaseBitDative},
        {"доступ"_w1251, "auf", "к"_w1251, zq::kCaseBitDative},
    };
    const Governed* governed = nullptr;
    for (const Governed& g : kGoverned) {
      const std::size_t n = std::strlen(g.noun);
      const bool prep = zq::AsciiEqualNoCase(p->text, g.german, std::strlen(g.german)) &&
                        std::strlen(p->text) <= std::strlen(g.german) + 1;
      if (prep && std::strncmp(before->tran, g.noun, n) == 0 && static_cast<unsigned char>(before->tran[n]) < 0xC0)
        governed = &g;
    }
    if (governed != nullptr) {
      SetTranslation(p, governed->russian);
      p->agr[zq::kAgrCase] = governed->cases;
      continue;
    }
    const bool purpose = zq::AsciiEqualNoCase(p->text, "zum") || zq::AsciiEqualNoCase(p->text, "zur");
    if (purpose) {
      if (!Capitalised(w) || (w->cls != 'N' && w->cls != 'V') || w->tran == nullptr) continue;
      // The lookup may have read the capitalised infinitive as a noun
      // already (zum Öffnen); its entry is still the verb's.
      const bool verbNoun =
          (w->cls == 'V' || w->cls == 'N') && w->entry_cls == 'V' && std::strchr(w->tran, 'N') != nullptr;
      if (!verbNoun && (w->cls != 'N' || !DeActionNoun(w->tran))) continue;
      SetTranslation(p, "для"_w1251);
      p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
      if (verbNoun) {
        SetClass(w, 'N');
        w->agr[zq::kAgrNumber] = 0;
        w->agr[zq::kAgrPerson] = 3;
        w->agr[zq::kAgrCase] = 0;
        changed = true;
      }
      continue;
    }
    if (!zq::AsciiEqualNoCase(p->text, "von") || w->cls == 'H' || w->cls == static_cast<char>(kName)) continue;
    bool set = false;
    for (const char* head : {"Liste", "Anzahl", "Menge", "Gruppe", "Sammlung", "Reihe", "Teil", "Auswahl"})
      set = set || std::strcmp(before->text, head) == 0;
    // A bare plural after von says what kind of thing (Kontrolle von
    // Prüfsummen: контроль контрольных сумм), no sender.
    const bool bare = w->cls == 'N' && Capitalised(w) && w->agr[zq::kAgrNumber] == 1 && w->state >= zq::kStateFound;
    if (!set && !bare && before->entry_cls != 'V' && !DeActionNoun(before->tran)) continue;
    SetTranslation(p, "");
    p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  }
  // A capitalised infinitive joined by und or oder to an act is an act too
  // (zum Kopieren oder Drucken: для копирования или печати), not a verb
  // of the clause.
  for (int i = 3; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* c = words[i - 1];
    const in_word* first = words[i - 2];
    if (w == nullptr || w->cls != 'V' || w->entry_cls != 'V' || !Capitalised(w) || w->tran == nullptr ||
        std::strchr(w->tran, 'N') == nullptr || (c->cls != 'C' && c->cls != '&') || !(zq::AsciiEqualNoCase(c->text, "und") || zq::AsciiEqualNoCase(c->text, "oder")) ||
        first->cls != 'N' || first->entry_cls != 'V' || !Capitalised(first) || w->lemma == nullptr ||
        !SameFolded(w->text, w->lemma) || std::strlen(w->text) != std::strlen(w->lemma))
      continue;
    SetClass(w, 'N');
    w->agr[zq::kAgrNumber] = 0;
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrCase] = 0;
    changed = true;
  }
  // Suche nach Updates: the search of what is sought, the genitive (поиск
  // обновлений), not в.
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* nach = words[i];
    const in_word* search = words[i - 1];
    if (nach->cls != 'P' || !zq::AsciiEqualNoCase(nach->text, "nach") || search->cls != 'N' ||
        search->tran == nullptr || std::strncmp(search->tran, "поиск"_w1251, std::strlen("поиск"_w1251)) != 0 ||
        words[i + 1]->kind != zq::kWordKind)
      continue;
    SetTranslation(nach, "");
    nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  }
  // warten auf: what is waited for is the genitive (Wartet auf das
  // Hochladen: ждёт отправки, warte auf Antwort: жду ответа), no на.
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* auf = words[i];
    const in_word* wait = words[i - 1];
    if (auf->cls != 'P' || !zq::AsciiEqualNoCase(auf->text, "auf") || wait->lemma == nullptr ||
        !zq::AsciiEqualNoCase(wait->lemma, "warten") || std::strchr("VN", wait->cls) == nullptr ||
        words[i + 1]->kind != zq::kWordKind)
      continue;
    SetTranslation(auf, "");
    auf->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitGenitive);
  }
  // nach with suchen names what is sought, which искать takes as its
  // object (Nach Updates suchen: Искать обновления, not в обновлениях).
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* nach = words[i];
    if (nach->cls != 'P' || !zq::AsciiEqualNoCase(nach->text, "nach") || words[i + 1]->kind != zq::kWordKind ||
        (nach->tran != nullptr && nach->tran[0] == '\0'))
      continue;
    bool seek = false;
    for (int d : {-1, 1})
      for (int k = i + d; k > 0 && k < word_count && k < kParserArraySize && !seek; k += d) {
        const in_word* w = words[k];
        if (w == nullptr || std::strchr("*,;:C", w->cls) != nullptr) break;
        seek = w->cls == 'V' && w->lemma != nullptr && zq::AsciiEqualNoCase(w->lemma, "suchen");
      }
    if (!seek) continue;
    SetTranslation(nach, "");
    nach->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitAccusative);
  }
  // von or vom in a passive clause names who or what did it, which Russian
  // says in the instrumental (Die Datei wurde von dem Benutzer geöffnet:
  // Файл был открыт пользователем).
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* p = words[i];
    if (p == nullptr || p->cls != 'P' || p->tran == nullptr || p->tran[0] == '\0' ||
        !(zq::AsciiEqualNoCase(p->text, "von") || zq::AsciiEqualNoCase(p->text, "vom")))
      continue;
    int start = i, end = i + 1;
    while (start > 1 && std::strchr(",*C", words[start - 1]->cls) == nullptr) --start;
    while (end < word_count && end < kParserArraySize && std::strchr(",*C", words[end]->cls) == nullptr) ++end;
    bool werden = false, participle = false;
    for (int k = start; k < end; ++k) {
      for (const char* f : {"wird", "werden", "wurde", "wurden", "worden"})
        werden = werden || std::strcmp(words[k]->text, f) == 0;
      participle = participle || (k > i && (words[k]->cls == 'E' || words[k]->entry_cls == 'E'));
    }
    if (!werden || !participle) continue;
    SetTranslation(p, "");
    p->agr[zq::kAgrCase] = static_cast<unsigned char>(zq::kCaseBitInstrumental);
  }
  if (changed) RebuildSentence();
  // A noun after alle, einige or the like is plural, however its
  // form reads (alle Benutzer: все пользователи, einige Ordner: некоторые
  // папки): the nouns in -er, -el and -en write both numbers alike.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    const in_word* d = words[i];
    if (d == nullptr || d->kind != zq::kWordKind) continue;
    bool many = false;
    // (viele and wenige are много and мало, which govern a genitive.)
    for (const char* q : {"alle", "allen", "aller", "einige", "einigen", "einiger", "verschiedene", "verschiedenen",
                          "sämtliche"_w1252, "sämtlichen"_w1252})
      many = many || zq::AsciiEqualNoCase(d->text, q);
    if (!many) continue;
    int k = i + 1;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A') && LowerAnsi(words[k], 0)) ++k;
    if (DeWordAt(k) != nullptr && words[k]->cls == 'N' && Capitalised(words[k])) words[k]->agr[zq::kAgrNumber] = 1;
  }
  // viele, mehrere and wenige count: много, несколько, мало, with the
  // noun in the genitive plural that the relations give it (viele Dateien:
  // много файлов, mehrere Fehler: несколько ошибок).
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* d = words[i];
    if (d == nullptr || d->kind != zq::kWordKind) continue;
    const char* russian = nullptr;
    for (const char* q : {"viele", "vielen", "vieler"})
      if (zq::AsciiEqualNoCase(d->text, q)) russian = "много"_w1251;
    for (const char* q : {"mehrere", "mehreren", "mehrerer"})
      if (zq::AsciiEqualNoCase(d->text, q)) russian = "несколько"_w1251;
    for (const char* q : {"wenige", "wenigen", "weniger"})
      if (zq::AsciiEqualNoCase(d->text, q)) russian = "мало"_w1251;
    if (russian == nullptr) continue;
    int k = i + 1;
    while (DeWordAt(k) != nullptr && (words[k]->cls == 'A' || words[k]->entry_cls == 'A') && LowerAnsi(words[k], 0)) ++k;
    if (DeWordAt(k) == nullptr || words[k]->cls != 'N' || !Capitalised(words[k])) continue;
    // weniger before a noun is also the comparative (weniger Speicher:
    // меньше памяти); only its plural noun counts here.
    if (zq::AsciiEqualNoCase(d->text, "weniger") && words[k]->agr[zq::kAgrNumber] != 1) continue;
    SetTranslation(d, russian);
    SetClass(d, 'N');
    SetEntry(d, 'N');
    std::memset(d->agr, 0, sizeof d->agr);
    d->agr[zq::kAgrPerson] = 3;
    d->state = zq::kStateFixed;
    for (int j = i + 1; j <= k; ++j) words[j]->agr[zq::kAgrNumber] = 1;
    // zu viele, zu wenige: too many, too few (Zu viele Empfänger: Слишком
    // много получателей), not the preposition.
    if (in_word* zu = words[i - 1]; zu != nullptr && zq::AsciiEqualNoCase(zu->text, "zu")) {
      SetTranslation(zu, "слишком"_w1251);
      SetClass(zu, 'D');
      SetEntry(zu, 'D');
      std::memset(zu->agr, 0, sizeof zu->agr);
      zu->state = zq::kStateFixed;
    }
  }
  // A noun read as a plural right after an article of the singular alone
  // (einen, dem, des, ...) is singular, however its ending read: the weak
  // masculines (den Namen, dem Kunden) end in -n or -en in every case but
  // the nominative. "den" is also the dative plural, which a preposition
  // governs ("mit den Namen"); without one, before a masculine, it is the
  // accusative singular. Adjectives may stand between (einen neuen
  // Namen: новое имя).
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    int a = i - 1;
    while (a > 1 && words[a] != nullptr && (words[a]->cls == 'A' || zq::AsciiEqualNoCase(words[a]->text, "zu"))) --a;
    const in_word* t = words[a];
    if (w == nullptr || t == nullptr || w->cls != 'N' || t->cls != 'T' || w->agr[zq::kAgrNumber] != 1) continue;
    bool singular = false;
    for (const char* article : {"einen", "dem", "einem", "des", "eines"})
      singular = singular || zq::AsciiEqualNoCase(t->text, article);
    const in_word* before = a >= 1 ? words[a - 1] : nullptr;
    if (zq::AsciiEqualNoCase(t->text, "den") && w->agr[zq::kAgrGender] == 1 &&
        (before == nullptr || before->cls != 'P'))
      singular = true;
    if (singular) w->agr[zq::kAgrNumber] = 0;
  }
}

namespace {

// A German possessive determiner: its stem, the person and number of its
// owner (3 with gender for sein and ihr), its own Russian word, and whether
// the owner is the polite Sie (Ihr, written with a capital).
struct Possessive {
  const char* stem;
  int person;        // 1 to 3
  bool plural;       // the owner's number
  const char* own;   // the word when the owner is not the subject
};
constexpr Possessive kPossessives[] = {
    {"mein", 1, false, "мой"_w1251},  {"dein", 2, false, "твой"_w1251}, {"sein", 3, false, "его"_w1251},
    {"ihr", 3, false, "её"_w1251},    {"unser", 1, true, "наш"_w1251},  {"euer", 2, true, "ваш"_w1251},
    {"eur", 2, true, "ваш"_w1251},
};

// The possessive that `text` is a form of (mein, meine, meinen, meinem,
// meiner, meines), or null.
const Possessive* PossessiveOf(const char* text) {
  for (const Possessive& p : kPossessives) {
    const std::size_t n = std::strlen(p.stem);
    if (strncasecmp(text, p.stem, n) != 0) continue;
    const char* ending = text + n;
    for (const char* e : {"", "e", "en", "em", "er", "es"})
      if (std::strcmp(ending, e) == 0) return &p;
  }
  return nullptr;
}

// The person of a subject pronoun (and whether it is plural), or 0.
int PronounPerson(const in_word* w, bool* plural) {
  struct Row {
    const char* text;
    int person;
    bool plural;
  };
  static constexpr Row kRows[] = {{"ich", 1, false}, {"du", 2, false}, {"er", 3, false}, {"es", 3, false},
                                  {"sie", 3, false}, {"wir", 1, true}, {"ihr", 2, true}};
  for (const Row& r : kRows)
    if (zq::AsciiEqualNoCase(w->text, r.text)) {
      *plural = r.plural;
      return r.person;
    }
  return 0;
}


}  // namespace

void CDeRuParser::DeReadPossessives() {
  // A possessive before its noun reads as the owner's word (мой, его), and
  // as свой where the owner is the subject of its clause (Er ruft seinen
  // Freund an: своему другу); the lookup takes its forms for other words
  // (Seine, meinen, Sein). The polite Ihr stays ваш, as interface text
  // writes it.
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->kind != zq::kWordKind) continue;
    const Possessive* p = PossessiveOf(w->text);
    if (p == nullptr) continue;
    const bool first = ClauseBound(words[i - 1]) && words[i - 1]->cls == '*';
    const bool capital = UpperAnsi(w, 0);
    if (capital && !first && !(p->person == 3 && std::strncmp(w->text, "Ihr", 3) == 0)) continue;
    // The noun it determines, perhaps after one adjective.
    const in_word* n = words[i + 1];
    if (n != nullptr && !Capitalised(n) && i + 2 < word_count) n = words[i + 2];
    if (n == nullptr || n->cls != 'N' || !Capitalised(n)) continue;
    const bool polite = std::strncmp(w->text, "Ihr", 3) == 0;
    // The clause's subject before the possessive: a pronoun, or a noun
    // before a finite verb; none when the possessive opens the subject.
    bool verbBefore = false;
    int subjectPerson = 0;
    bool subjectPlural = false;
    for (int k = i - 1; k > 0 && !ClauseBound(words[k]); --k) {
      const in_word* x = words[k];
      if (x->cls == 'V' || x->cls == 'X' || x->cls == 'x' || x->cls == 'U' || x->cls == 'Y') verbBefore = true;
      bool pl = false;
      if (const int person = x->cls == 'R' ? PronounPerson(x, &pl) : 0; person != 0) {
        subjectPerson = person;
        subjectPlural = pl;
      } else if (x->cls == 'N' && subjectPerson == 0) {
        subjectPerson = 3;
        subjectPlural = x->agr[zq::kAgrNumber] == 1;
      }
    }
    const bool own = !polite && verbBefore && subjectPerson == p->person &&
                     (p->person == 3 || subjectPlural == p->plural) &&
                     !(p->person == 3 && std::strncmp(p->stem, "sein", 4) == 0 && subjectPlural);
    const char* text = polite ? "ваш"_w1251 : own ? "свой"_w1251 : p->own;
    SetClass(w, 'A');
    w->entry_cls = 'A';
    w->old_cls = 'A';
    for (int a : {zq::kAgrNumber, zq::kAgrPerson, zq::kAgrCase, zq::kAgrGender, zq::kAgrTense}) w->agr[a] = 0;
    SetTranslation(w, text);
    w->state = zq::kStateFixed;
    // Before a masculine noun the -en form is the accusative singular (Ihren
    // Namen, seinen Kunden), whatever plural the noun's ending read; -em and
    // -es are singular always.
    const std::size_t len = std::strlen(w->text);
    if (in_word* noun = words[i + 1]; noun->cls == 'N' && noun->agr[zq::kAgrNumber] == 1 && len > 2) {
      const char* ending = w->text + len - 2;
      if (std::strcmp(ending, "em") == 0 || std::strcmp(ending, "es") == 0 ||
          (std::strcmp(ending, "en") == 0 && noun->agr[zq::kAgrGender] == 1 && words[i - 1]->cls != 'P'))
        noun->agr[zq::kAgrNumber] = 0;
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

bool CDeRuParser::DeSynt1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = DeWordAt(sp);
  in_word* e = DeWordAt(ep);
  in_word* e1 = DeWordAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  // "goes on at s+1" and "goes on at s+2".
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    // rule 8 "N~[w]"
    case 2:
      goOnAt(1);
      if (Is(e, '{')) {
        Clear(s, sem::kName);
        Clear(s, src::kProperNoun);
      }
      if (GbZero(s, kAgrNumber) && !Has(e, src::kFlagSmallW) && MarksAdjective(s->tran_buf))
        Set(s, src::kAdjectiveReading);
      return true;

    // rule 7 "U"
    case 3:
      goOnAt(1);
      if (Capitalised(s) && Has(s, src::kNounReading)) {
        SetClass(s, 'N');
        RebuildSentence();
      }
      return true;

    // rule 22 "DA"
    case 4:
      if (Has(s, src::kFlagBefore)) {
        SetClass(s, 'a');
        RebuildSentence();
      }
      return true;

    // rule 23 "NN"
    case 8:
      goOnAt(1);
      if (LowerAnsi(s, 0) && !Has(s, src::kFlagSmallW) &&
          (Has(s, src::kAdjectiveReading) || Has(s, sem::kFlagSmallA))) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;

    // rule 6 "Z"
    case 9:
      // A word between noun and verb: the capital decides.
      goOnAt(1);
      if (Capitalised(s)) SetClass(s, 'N');
      else if (LowerAnsi(s, 0) && Has(s, src::kAdjectiveReading))
        SetClass(s, kEl);
      else SetClass(s, 'V');
      RebuildSentence();
      return true;

    // rule 16 "[,&]ACN"
    case 26:
      if (Has(e, src::kAdjectiveReading)) {
        SetClass(e1, '&');
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    // rule 13 "A[,&][NЛ][,CJR*]"
    case 29:
      goOnAt(2);
      if (Has(e1, src::kAdjectiveReading)) {
        SetClass(DeWordAt(sp + 1), '&');
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;

    // rule 40 "N[/-]N"
    case 33:
      // Two nouns joined by a hyphen or slash: the first reads as a
      // modifier, the hyphen stays in front of the second.
      goOnAt(2);
      if (Has(s, sem::kLanguage) && Has(e, sem::kLanguage)) {
        SetClass(s, 'a');
        insfst(e->prefix_tran, sizeof e->prefix_tran, "-");
        SetClass(e1, kDeleted);
        SetTranMarker(e, '1');
        RebuildSentence();
      } else if (HyphenModifier(s, e1, e)) {
        // A German noun before the hyphen names what the second is of,
        // as in a compound written whole: Terminal-Fenster is окно
        // терминала, Konten-Einstellungen параметры учётных записей. An
        // acronym or a name before it stays in front (IP-адрес).
        in_word* modifier = enque_word2(nullptr, s, s->tran, 0);
        if (modifier != nullptr) {
          modifier->cls = 'N';
          modifier->compound = s->agr[zq::kAgrNumber] == 1 ? zq::kCompoundGenitivePlural : zq::kCompoundGenitive;
          modifier->pos = e->pos;
          modifier->id = e->id;
          // The first part's own compound modifiers go along with it
          // (Einzelfenster-Modus: режим одного окна).
          for (QUE* q : {&s->before, &s->after}) {
            bool compoundOnly = true;
            for (in_word* m = first_word(q); m != nullptr; m = next_word(m))
              compoundOnly = compoundOnly && m->compound != zq::kCompoundNone;
            if (!compoundOnly) continue;
            *(q == &s->before ? &modifier->before : &modifier->after) = *q;
            initque(q);
          }
          enque(&e->after, modifier);
          SetClass(s, kDeleted);
          SetClass(e1, kDeleted);
          RebuildSentence();
        }
      } else if (NameBeforeHyphen(s, e1, e)) {
        // A program's name before a German noun follows it in Russian
        // (Firefox-Einstellungen: параметры Firefox, Gnome-Shell: оболочка
        // Gnome); a short acronym stays in front (PDF-файл, IP-адрес).
        word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(ep + 1), sp, 1);
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;

    // rule 41 "N[C,/]N"
    case 34:
      return IntoRuSynt1Case(row, m);

    // rule 35 "`jahre`H"
    case 46:
      SetClass(e, 'h');
      ExchangeWords(words, cls_string, sp, ep);
      RebuildSentence();
      return true;

    // rule 36 "H"
    case 47: {
      // Years of the 1900s, times, ranges and dates are read as numerals
      // of their own; 2000 or 1800 stays a plain number.
      goOnAt(2);
      const bool marked = std::strpbrk(s->text, ":-/") != nullptr;
      const bool year = TextLength(s) == 4 && s->text[0] == '1' && s->text[1] == '9';
      if (marked || year) {
        SetClass(s, 'h');
        RebuildSentence();
      }
      return true;
    }

    // rule 42 "П<A?>N"
    case 55:
      SetClass(s, 'w');
      word_count = MoveWordBlock(queue, words, cls_string, sp, static_cast<short>(sp + 1), static_cast<short>(ep - sp));
      return true;

    // rule 47 "~[H%a]-" -> "@^"
    case 56: {
      // The word after the dash decides; at the array's end there is none,
      // and nothing is done.
      in_word* after = DeWordAt(ep + 1);
      const bool applies = after != nullptr && e->subkind != zq::kSubSplitSlash && (!Is(s, '#') || MarkIs(s, 'w')) &&
                           !Is(after, 'H') && !Is(after, '#');
      if (applies) return false;
      goOnAt(2);
      return true;
    }

    // rule 14 "[*PV]N,<A>N<,C&ANDai>[*B]"
    case 60:
      // The commas and conjunctions of an enumeration join its members.
      // The opening bound of the match is passed over: it ends no
      // enumeration that starts the sentence.
      for (short k = static_cast<short>(sp + 1); k < ep - 1 && k < word_count; ++k) {
        in_word* w = words[k];
        if (Is(w, '*')) break;
        if (Is(w, ',') || Is(w, 'C')) SetClass(w, '&');
      }
      RebuildSentence();
      return true;

    // rule 32 "N[AN]"
    case 66:
      goOnAt(2);
      if (Has(s, src::kFlagSmallW) && UpperAnsi(e, 0)) {
        SetClass(s, kName);
        SetClass(e, kName);
        RebuildSentence();
      }
      return true;

    // rule 49 "й~[]<-#Й>й"
    case 71: {
      in_word* s1 = DeWordAt(sp + 1);
      SetClass(s1, kName);
      SetLookupState(s1, 0);
      SetClass(s, '{');
      SetClass(e, '}');
      SetGb(s, kAgrAspect, 1);
      RebuildSentence();
      return true;
    }

    // rule 50 "NЙ"
    case 72:
      if (Has(s, src::kFlagSmallW)) {
        SetClass(s, kName);
        RebuildSentence();
      }
      return true;

    // rule 24 "V<#>[VXв]"
    case 73:
      goOnAt(1);
      if (UpperAnsi(s, 0) && LowerAnsi(e, 0) && GbZero(s, kAgrNumber)) {
        SetClass(s, kName);
        SetLookupState(s, 0);
        SetGb(s, kAgrPerson, 3);
        RebuildSentence();
      }
      return true;

    // rule 29 "H~[*]"
    case 77:
      // A number that opens a sentence before a capitalised word is a
      // heading's number.
      if (UpperAnsi(e, 0) && sp < 5) {
        SetClass(s, ';');
        RebuildSentence();
      }
      return true;

    // rule 43 "П"
    case 84:
      return IntoRuSynt1Case(row, m);

    // rule 58 "}[,C]{"
    case 92:
      goOnAt(2);
      SetClass(DeWordAt(sp + 1), '&');
      RebuildSentence();
      return true;

    // rule 30 "tCt" -> "@&"
    case 101:
      SetGb(s, kAgrNumber, 1);
      SetGb(e, kAgrNumber, 1);
      return false;

    // rule 31 "t~[]"
    case 102:
      goOnAt(1);
      if (GbSet(s, kAgrGender) && Capitalised(e)) {
        SetClass(e, kName);
        if (!Has(e, src::kProperNoun)) SetLookupState(e, 0);
        RebuildSentence();
      }
      return true;

    // rule 18 "[KD][EV]"
    case 121:
      if (MarkIs(s, 'w') && MarkIs(e, 'w') && (GbSet(s, kAgrPerson) || GbSet(s, kAgrTense))) {
        TakeGb(e, s, kAgrTense);
        TakeGb(e, s, kAgrPerson);
        TakeGb(e, s, kAgrNumber);
      }
      return true;

    // rule 20 "DA"
    case 122:
      // The adverb of a combination goes in front of its adjective's form:
      // the prefix text then begins with its translation and a blank. A
      // prefix that would overrun its field stays as it was.
      if (MarkIs(s, 'w') && MarkIs(e, 'w')) {
        const char* tran = TranOf(s);
        const std::size_t tranLength = std::strlen(tran);
        const std::size_t oldLength = strnlen(e->prefix_tran, sizeof e->prefix_tran);
        if (tranLength + 1 + oldLength < sizeof e->prefix_tran) {
          std::memmove(e->prefix_tran + tranLength + 1, e->prefix_tran, oldLength + 1);
          std::memcpy(e->prefix_tran, tran, tranLength);
          e->prefix_tran[tranLength] = ' ';
        }
        SetClass(s, kDeleted);
        RebuildSentence();
      }
      return true;

    // rule 59 "[ONЙ]"
    case 124:
      goOnAt(1);
      if (Has(s, src::kAnimate)) addlab(engine, 1, "anim", 0, 0);
      return true;

    // rule 21 "[ZVEGNAЙD]"
    case 125:
      return IntoRuSynt1Case(row, m);

    // rule 19 "Nw"
    case 129:
      return IntoRuSynt1Case(row, m);

    // rule 9 "XDD"
    case 130:
      if (Has(e1, src::kFlagBefore) && EntryIs(e, 'A')) {
        SetClass(e1, 'a');
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    // rule 10 ",D,"
    case 131:
      if (EntryIs(e1, 'A')) {
        SetClass(e1, 'A');
        SetClass(e, '&');
        SetClass(s, '&');
        RebuildSentence();
      }
      return true;

    // rule 11 "ND"
    case 132:
      if (EntryIs(e, 'A')) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;

    default:
      return false;
  }
}

bool CDeRuParser::DeSynt2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = DeWordAt(sp);
  in_word* e = DeWordAt(ep);
  in_word* e1 = DeWordAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;

  switch (row.action) {
    // rule 0 "NAN"
    case 1:
      // Two nouns of time around an adjective: the second goes, the
      // adjective takes the part of its translation marked 't' and moves
      // in front.
      if (Has(s, sem::kTime) && Has(e, sem::kTime) && Has(e1, sem::kMeasure)) {
        SetClass(e, kDeleted);
        SetTranMarker(e1, 't');
        ExchangeWords(words, cls_string, sp, static_cast<short>(ep - 1));
        RebuildSentence();
      }
      return true;

    // rule 1 "`sehr`<$>,s"
    case 7:
      SetTranMarker(s, '1');
      return true;

    // rule 2 "пD<D>VBU[,;j]"
    case 10:
      if (Has(s, src::kGovernsInfinitive)) {
        SetClass(s, 'b');
        SetClass(e1, kDeleted);
        SetClass(DeWordAt(ep - 2), kDeleted);
        SetGb(DeWordAt(ep - 3), kAgrAspect, 1);
        RebuildSentence();
      }
      return true;

    // rule 6 "BVV*"
    case 36:
      // The second verb moves in front of the B word, which the reload
      // drops.
      if (GbZero(DeWordAt(sp + 1), kAgrPerson) && Has(e1, src::kGovernsInfinitive)) {
        SetClass(s, kDeleted);
        SetTranMarker(e1, 'b');
        word_count = MoveWordBlock(queue, words, cls_string, sp, static_cast<short>(ep - 1), 1);
      }
      return true;

    // rule 7 "BNN"
    case 40:
      if (Has(e1, sem::kNumber)) {
        SetClass(s, kDeleted);
        RebuildSentence();
      }
      return true;

    // rule 14 "P[Й#N]o"
    case 50:
      SetClass(e, 'O');
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), ep);
      RebuildSentence();
      return true;

    default:
      return false;
  }
}

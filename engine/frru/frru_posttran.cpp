// French to Russian post-transfer: after the lexical choice, what the
// Russian generator needs to know about verbs and their companions. Table 1
// pairs a subject pronoun with its auxiliary; table 2, over the phrase
// groups, sets the translation markers of verbs and participles (mostly
// 'и'), carries the form bytes of one verb to the next, puts "не " in front
// of a negated verb, inserts "который" before the verb of a relative
// clause, writes ", чтобы" and "как" for conjunctions and tells an
// imperative ("Parlez lentement") by its ending. A final walk turns the
// working classes back: articles go, pending present participles ('g')
// become 'G', and a participle that is not a verb form gets its aspect.
//
// Table 2 has a loop of its own: a match without a case applies the
// replacement, rebuilds, and goes on at the next start, so a rewritten
// stretch is tried again; a case goes on after the match unless it says
// otherwise, and "stop" ends the rule for the sentence.

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/word_queue.h"
#include "engine/frru/frru_parser.h"
#include "engine/lookup/class_letters.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_tables.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

namespace {

constexpr unsigned char kDeleted = zq::cls::kDeleted;
constexpr unsigned char kCyrI = "и"_c1251;   // marker: the imperfective reading
constexpr unsigned char kCyrDe = "д"_c1251;  // marker: a verb of motion and its preposition
constexpr unsigned char kCyrKa = "к"_c1251;
constexpr unsigned char kCyrEn = "н"_c1251;
constexpr unsigned char kCyrShortI = "й"_c1251;

// Whether both words carry semantic bit b.
bool Both(const in_word* a, const in_word* b, zq::SemBit bit) { return Has(a, bit) && Has(b, bit); }

// The intransitive reading of a verb. The generator takes the part of the
// translation marked "и)" for it, else makes the verb reflexive; the open
// dictionaries mark no such parts and call most verbs transitive that French
// also uses without an object ("Nous jouons", "Je chante"), so the marker is
// set only where the translation holds its own intransitive part.
void MarkIntransitive(in_word* w) {
  if (w == nullptr) return;
  static const char kPart[] = {static_cast<char>(kCyrI), ')', '\0'};
  if (std::strstr(TranOf(w), kPart) != nullptr) SetTranMarker(w, kCyrI);
}

// Whether the Russian verb `b` is the perfective partner of `a`: `a` with a
// prefix (делать: сделать, писать: написать) or with -ить for -ать/-ять
// (получать: получить, выполнять: выполнить).
bool PerfectivePartner(std::string_view a, std::string_view b) {
  const std::string_view ending = "ть"_v1251;
  if (!a.ends_with(ending) || !b.ends_with(ending) || a.size() < 4) return false;
  if (b.size() > a.size() && b.size() - a.size() <= 3 && b.ends_with(a)) return true;
  if (a.size() != b.size()) return false;
  const std::string_view stem = a.substr(0, a.size() - 3);
  return (a.ends_with("ать"_v1251) || a.ends_with("ять"_v1251)) && b.ends_with("ить"_v1251) && b.starts_with(stem);
}

// A French past participle tells of something done: where the lexicon's
// first reading is imperfective and a later one its perfective partner,
// the partner goes first (reçu: полученный, not получаемый; a écrit le
// fichier: написал).
// True with the new translation in `text` (kTranBufSize bytes).
bool PerfectiveFirst(const in_word* w, char* text) {
  const std::string_view tran = TranOf(w);
  std::size_t end = 0;
  while (end < tran.size() && !(tran[end] >= 'A' && tran[end] <= 'z')) ++end;
  const std::string_view list = tran.substr(0, end);
  const std::size_t cut = list.find(';');
  if (cut == std::string_view::npos) return false;
  const std::string_view first = list.substr(0, cut);
  for (std::size_t from = cut + 1; from < list.size();) {
    std::size_t next = list.find(';', from);
    if (next == std::string_view::npos) next = list.size();
    const std::string_view variant = list.substr(from, next - from);
    if (PerfectivePartner(first, variant)) {
      const std::size_t n = variant.size();
      if (n + 1 + tran.size() >= kTranBufSize) return false;
      std::memcpy(text, variant.data(), n);
      text[n] = ';';
      std::memcpy(text + n + 1, tran.data(), tran.size());
      text[n + 1 + tran.size()] = '\0';
      return true;
    }
    from = next + 1;
  }
  return false;
}

// A verb that lookup found only without its re-, ré- or r- (reconfigurer,
// réafficher, rouvrir) does its act again. Russian says so with пере- for
// the verbs of program text that take it (перенастроить, переустановить,
// пересчитать), else with повторно before the verb (повторно открыть,
// повторно использовать): пере- on any other verb makes no word
// (перепоказать) or another one (переиграть, переустроить). Returns the
// verb that takes the word's place, if any.
const char* ReadRepeatedAct(in_word* w) {
  if (w == nullptr || std::strcmp(w->prefix_tran, "пере"_w1251) != 0 || (w->prefix[0] != 'r' && w->prefix[0] != 'R'))
    return nullptr;
  if (!Is(w, 'V') && !Is(w, 'G') && !EntryIs(w, 'V') && !EntryIs(w, 'E')) return nullptr;
  struct Redone {
    std::string_view verb;
    const char* redone;  // the verb that says it again, or null for пере- and the verb
  };
  static constexpr Redone kRedone[] = {
      {"настроить"_v1251, nullptr},          {"настраивать"_v1251, nullptr},
      {"установить"_v1251, nullptr},         {"устанавливать"_v1251, nullptr},
      {"загрузить"_v1251, nullptr},          {"загружать"_v1251, nullptr},
      {"запустить"_v1251, nullptr},          {"запускать"_v1251, nullptr},
      {"подключить"_v1251, nullptr},         {"подключать"_v1251, nullptr},
      {"форматировать"_v1251, nullptr},      {"группировать"_v1251, nullptr},
      {"программировать"_v1251, nullptr},    {"компилировать"_v1251, nullptr},
      {"индексировать"_v1251, nullptr},      {"сканировать"_v1251, nullptr},
      {"кодировать"_v1251, nullptr},         {"нумеровать"_v1251, nullptr},
      {"инициализировать"_v1251, nullptr},   {"монтировать"_v1251, nullptr},
      {"именовать"_v1251, nullptr},          {"назначить"_v1251, nullptr},
      {"определить"_v1251, nullptr},         {"упорядочить"_v1251, nullptr},
      {"проверить"_v1251, nullptr},          {"проверять"_v1251, nullptr},
      {"создать"_v1251, nullptr},            {"записать"_v1251, nullptr},
      {"устроить"_v1251, nullptr},           {"организовать"_v1251, "реорганизовать"_w1251},
      {"распределить"_v1251, nullptr},       {"распределять"_v1251, "перераспределить"_w1251},
      {"назначать"_v1251, "переназначить"_w1251},  {"строить"_v1251, nullptr},
      {"построить"_v1251, "перестроить"_w1251},    {"собрать"_v1251, nullptr},
      {"вычислять"_v1251, "пересчитать"_w1251},    {"вычислить"_v1251, "пересчитать"_w1251},
      {"рассчитать"_v1251, "пересчитать"_w1251},   {"подсчитать"_v1251, "пересчитать"_w1251},
      {"считать"_v1251, nullptr},            {"писать"_v1251, nullptr},
      {"написать"_v1251, "переписать"_w1251},      {"рисовать"_v1251, nullptr},
      {"нарисовать"_v1251, "перерисовать"_w1251},  {"читать"_v1251, nullptr},
      {"прочитать"_v1251, "перечитать"_w1251},     {"смонтировать"_v1251, "перемонтировать"_w1251},
  };
  std::string_view tran = TranOf(w);
  tran = tran.substr(0, tran.find_first_of(";/ "));
  for (const Redone& r : kRedone) {
    if (tran != r.verb) continue;
    if (r.redone != nullptr) w->prefix_tran[0] = '\0';
    return r.redone;
  }
  strncpy0(w->prefix_tran, "повторно "_w1251, kPrefixTranSize - 1);
  return nullptr;
}

// A participle that names what a thing serves as or shows, in front of it
// or after it, is the present passive (La police utilisée: Используемый
// шрифт; Le texte affiché dans la fenêtre: Текст, отображаемый в окне): the
// program uses and shows it all along, where the past one (использованный,
// отображённый) would tell of one act done and over. The imperfective verb
// whose participle it is, or null.
const char* OngoingParticiple(const in_word* w) {
  if (!EntryIs(w, 'E') || !(Is(w, 'E') || Is(w, 'A')) || !GbZero(w, kAgrShort) || !GbZero(w, kAgrPerson))
    return nullptr;
  static constexpr struct {
    const char* stem;
    const char* verb;
    const char* adjective;  // before the noun: the lexicon's adjective, as the generator would make the past one
  } kOngoing[] = {{"utilis", "использовать"_w1251, "используемый"_w1251},
                  {"affich", "отображать"_w1251, "отображаемый"_w1251}};
  const std::string_view text(w->text, std::strlen(w->text));
  for (const auto& o : kOngoing) {
    const std::size_t n = std::strlen(o.stem);
    if (text.size() <= n || !zq::AsciiEqualNoCase(w->text, o.stem, n)) continue;
    const std::string_view ending = text.substr(n);
    if (ending == "é"_w1252 || ending == "ée"_w1252 || ending == "és"_w1252 || ending == "ées"_w1252)
      return Is(w, 'A') ? o.adjective : o.verb;
  }
  return nullptr;
}

}  // namespace

short CFrRuParser::PostTransfer() {
  if (queue == nullptr || cls_string == nullptr) return 0;
  RebuildSentence();
  FrReadEraseSense();
  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<kPostTran1Rows>();
  RunRuleTable(kPostTran1Rows, {.index = &kIndex1}, [this](const RuleRow& r, RuleMatch& m) { return FrPostTran1Case(r, m); });
  if (rebuild) RebuildSentence();

  word_count = GroupWords(queue, words, cls_string);
  RowStarts starts(zq::rules::CompiledRowIndex<kPostTran2Rows>());
  for (std::size_t r = 0; r < std::size(kPostTran2Rows); ++r) {
    const RuleRow& row = kPostTran2Rows[r];
    bool going = true;
    short i = 0;
    starts.Sync(cls_string, word_count);
    if (!starts.Any(r)) continue;
    while (going && i < word_count - 1) {
      const short end = starts.May(r, i) ? MatchRow(words, cls_string, i, word_count, starts, r) : 0;
      if (end == 0) {
        ++i;
        continue;
      }
      RuleMatch m{i, end, end};
      if (row.action == 0 || !FrPostTran2Case(row, m)) {
        if (row.replacement != nullptr) ApplyReplacement(words, cls_string, i, end, row.pattern, row.replacement);
        if (rebuild) RebuildSentence();
        m.resume = i;
      }
      if (m.stop) going = false;
      i = static_cast<short>(m.resume >= i ? m.resume + 1 : i + 1);
      starts.Sync(cls_string, word_count);
    }
  }
  Ungroup();
  RebuildSentence();
  FrSetOffGerunds();
  FrSetOffClauses();
  FrPronounsAfterPrepositions();
  FrReadWhatClause();
  FrRepeatAntecedent();
  FrCommaBeforeMovedAdverb();

  // The working classes back to what the generator reads; the sentence
  // start is no word.
  for (short k = 1; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr) break;
    if (Is(w, 'T')) {
      SetClass(w, kDeleted);
    } else if (Is(w, 'g')) {
      // The gerund of a done act (après avoir dessiné: нарисовав).
      if ((Gb(w, kAgrFlags) & zq::kFlActDone) != 0) SetGb(w, kAgrAspect, 1);
      SetClass(w, 'G');
    } else if ((Is(w, 'F') || Is(w, 'A')) && (EntryIs(w, 'E') || EntryIs(w, 'e')) && GbZero(w, kAgrPassive)) {
      SetGb(w, kAgrAspect, 1);
    }
    if (const char* redone = ReadRepeatedAct(w); redone != nullptr) SetTranslation(w, redone);
    // Afficher heading a label with no stop is a setting, what the program
    // does each time (Afficher la barre d'outils: Показывать панель
    // инструментов); with its stop it is the command, one act (Показать).
    if (k == 1 && ShowsEachTime(w)) {
      SetTranslation(w, "показывать"_w1251);
      SetGb(w, kAgrAspect, 0);
    }
    // A past verb only with its object: Il a dormi stays спал.
    const in_word* after = k + 1 < word_count ? words[k + 1] : nullptr;
    const bool done = !Is(w, 'V') || (after != nullptr && std::strchr("TNAQ", after->cls) != nullptr);
    if (char text[kTranBufSize]; done && EntryIs(w, 'E') && w->tran != nullptr && PerfectiveFirst(w, text))
      SetTranslation(w, text);
    // An adverb of time past keeps the act done (récemment utilisés:
    // недавно использованные).
    const bool past = k > 1 && words[k - 1] != nullptr &&
                      (zq::AsciiEqualNoCase(words[k - 1]->text, "récemment"_w1252) ||
                       zq::AsciiEqualNoCase(words[k - 1]->text, "déjà"_w1252));
    if (const char* ongoing = past ? nullptr : OngoingParticiple(w); ongoing != nullptr) {
      if (Is(w, 'A')) SetEntry(w, 'A');
      SetTranslation(w, ongoing);
      SetGb(w, kAgrTense, 0);
      SetGb(w, kAgrAspect, 0);
    }
  }
  RebuildSentence();
  return rebuild;
}

bool CFrRuParser::FrPostTran1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  if (s == nullptr || e == nullptr) return true;
  switch (row.action) {
    // rule 0 "R<D>Y"
    case 27:
      SetClass(s, 'r');
      SetClass(e, GbSet(e, kAgrTense) ? 'x' : 'y');
      if (Has(s, src::kFlagSmallN)) SetTranslation(s, "");
      RebuildSentence();
      return true;
    // rule 1 "R<D>K<D>Y"
    case 28:
      SetClass(s, 'r');
      if (GbSet(e, kAgrTense)) {
        SetClass(e, 'x');
      } else {
        SetClass(e, 'f');
        // The pattern always holds its K; a match without one deletes
        // nothing rather than the auxiliary itself.
        // The negation "ne" stays: Вы не имеете разрешения, not Вы имеете.
        const short k = FrFirstOf(sp + 1, ep, 'K');
        if (k < ep && !zq::AsciiEqualNoCase(FrAt(k)->text, "ne")) SetClass(FrAt(k), kDeleted);
        if (Has(s, src::kFlagSmallN)) SetClass(s, kDeleted);
      }
      RebuildSentence();
      return true;
    default:
      return false;
  }
}

bool CFrRuParser::FrPostTran2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* e1 = FrAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    // rule 0 "NP"
    case 1: {
      // A group's key word and the preposition after it; a group without
      // one has nothing to pair.
      in_word* h = s->head;
      if (h == nullptr) return true;
      if (!MarkIs(e, 'w') && Has(e, sem::kDirection)) {
        if (Both(h, e, sem::kFlag1)) {
          SetTranMarker(h, kCyrDe);
          SetTranMarker(e, kCyrDe);
        } else if (Both(h, e, sem::kFlag2)) {
          SetTranMarker(h, kCyrKa);
          SetTranMarker(e, kCyrKa);
        }
      } else if (!MarkIs(e, 'w') && Has(h, src::kGovernsInfinitive) && Has(e, src::kGovernsInfinitive)) {
        SetTranMarker(h, kCyrEn);
        SetTranMarker(e, kCyrEn);
      }
      return true;
    }
    // rule 1 "V<,гHND>P"
    case 3:
      if (!MarkIs(e, 'w') && Has(e, sem::kDirection)) {
        if (Both(s, e, sem::kFlag1)) {
          SetTranMarker(s, kCyrDe);
          SetTranMarker(e, kCyrDe);
        } else if (Both(s, e, sem::kFlag2)) {
          SetTranMarker(s, kCyrKa);
          SetTranMarker(e, kCyrKa);
        }
      }
      return true;
    // rule 2 "~[bB]V<P>[C,]<KdD>V"
    case 7: {
      goOnAt(1);
      if ((Gb(e, kAgrFlags) & 1) != 0 || GbSet(e, kAgrPassive) || GbIs(e, kAgrTense, 2)) return true;
      in_word* v = FrAt(FrFirstOf(sp, ep, 'V'));
      if (v == nullptr) return true;
      if (GbZero(e, kAgrPerson) && GbZero(e, kAgrFlags) && GbZero(e, kAgrPassive)) TakeGb(e, v, kAgrAspect);
      if (GbIs(v, kAgrTense, 2)) TakeGb(e, v, kAgrTense);
      if (GbIs(e, kAgrTense, 1)) {
        TakeGb(e, v, kAgrPassive);
        TakeGb(e, v, kAgrShort);
        if (GbSet(v, kAgrFlags)) TakeGb(e, v, kAgrTense);
      }
      if ((Gb(v, kAgrFlags) & 1) != 0 && !Has(e, src::kTransitive)) TakeGb(e, v, kAgrFlags);
      TakeGb(e, v, kAgrPerson);
      Take(e, v, src::kPassive);
      if ((Gb(v, kAgrFlags) & 4) != 0) TakeGb(e, v, kAgrFlags);
      return true;
    }
    // rule 11 "E"
    case 10:
      goOnAt(2);
      SetGb(s, kAgrPerson, 0);
      SetGb(s, kAgrAspect, 1);
      SetGb(s, kAgrPassive, 1);
      SetGb(s, kAgrTense, 1);
      return true;
    // rule 3 "F<D>[BP]"
    case 13:
      if (!Has(s, src::kIntransitive) && !Has(s, src::kTransitive) && GbZero(s, kAgrPassive) && e->id == 0)
        MarkIntransitive(s);
      return true;
    // rule 4 "EP"
    case 14:
    // rule 15 "e<D>[pJ]"
    case 25:
      if ((Has(s, src::kNotPerfective) || Has(s, src::kNotNoun)) && (row.action == 25 || !MarkIs(s, 'w')) &&
          GbZero(s, kAgrPassive) && GbZero(s, kAgrShort))
        MarkIntransitive(s);
      return true;
    // rule 7 "U<KkDdM,>V"
    case 27:
      if (Has(s, src::kGovernsInfinitive) && !Has(e, src::kPassive) && !Has(e, src::kNotPerfective) &&
          Marker(e) != kCyrI)
        SetGb(e, kAgrAspect, 1);
      return true;
    // rule 8 "[|(:;^j*]<PKDd,C>V"
    case 29: {
      // A verb with no subject before it, in -ez, -s or -e: an imperative.
      // The verb keeps its person: that tells the Russian generator an
      // instruction ("Копируйте") from a label's infinitive.
      const unsigned char last = LastChar(e);
      if (!Has(e, src::kPassive) && GbZero(e, kAgrTense) && GbSet(e, kAgrPerson) &&
          (last == 'z' || last == 's' || last == 'e')) {
        (void)e1;
        OrGb(e, kAgrFlags, kFlImperative);
      }
      return true;
    }
    // rule 5 "[SR]<dDK>v" -> "M"
    case 31:
      if (Has(e, src::kFlagSmallS)) SetGb(s, kAgrCase, static_cast<unsigned char>(Get(e, src::kGovernedCases)));
      m.stop = true;
      return false;
    // rule 6 "ШNV"
    case 33:
      if (in_word* which = FrInsert(ep, 'L', "который"_w1251)) {
        SetGb(which, kAgrCase, kCaseBitGenitive);
        SetGb(which, kAgrGender, 1);
      }
      return true;
    // rule 12 "[VeEFGg]s[NW#RMr]<KD>[UVXYxy]"
    case 44:
      if (Has(s, src::kPurposeClause)) {
        SetTranslation(s1, ", чтобы"_w1251);
        SetTranMarker(s, kCyrShortI);
        SetGb(e, kAgrTense, 1);
      }
      if (Has(s, src::kFlagSmallA)) {
        SetTranslation(s1, "как"_w1251);
        SetGb(e, kAgrTense, 1);
      }
      if (Has(s, src::kFlagSmallO) && Has(s, src::kThatClause) && !Has(s, src::kFlagSmallA) && !Is(e, 'X') &&
          GbZero(e, kAgrTense)) {
        SetGb(e, kAgrAspect, 1);
        SetFormCode(e, 'F');
      }
      m.stop = true;
      return true;
    // rule 16 "V<P>[N#W]"
    case 47:
      Set(s, src::kTransitive);
      return true;
    // rules 17 "V<dDAK,"'>[*BPp|j;X]", 18 "V<dDK>J", 19 "V,[SR]"
    case 50: {
      if (Marker(s) != 0 || Has(s, src::kTransitive) || Has(s, src::kPassive) || Has(e, src::kFlagL) ||
          Has(e, src::kQualitative) || Has(e, src::kTransitive))
        return true;
      if ((Has(s, src::kDativeObject) && !Has(s, src::kCaseNotByRole)) || Has(s, src::kIntransitive)) return true;
      if (GbSet(s, kAgrFlags) && (Gb(s, kAgrFlags) & 0x0E) == 0) return true;
      if (!MarkIs(s, 'w')) MarkIntransitive(s);
      return true;
    }
    // rule 20 "V[,C]V"
    case 51:
      if (Marker(s) == 0 && (Gb(s, kAgrFlags) & 1) == 0 && GbZero(s, kAgrPassive) && !Has(s, src::kNonReflexiveOnly) &&
          !Has(s, src::kTransitive) && !Has(s, src::kDativeObject) && !Has(s, src::kIntransitive) &&
          !Has(s, src::kVerbNotGerund) && GbSet(e, kAgrPassive))
        MarkIntransitive(s);
      return true;
    // rule 10 "[Ee]"
    case 64: {
      goOnAt(2);
      in_word* next = After(s);
      if (next != nullptr && !ClsIn(next, "NW")) {
        SetGb(s, kAgrPassive, 1);
        SetGb(s, kAgrAspect, 1);
      }
      if (Is(s, 'e')) {
        s->entry_cls = s->cls = s->old_cls = 'E';
        RebuildSentence();
      }
      return true;
    }
    // rule 21 "J[NR]V"
    case 77:
      if (GbSet(s, kAgrTense) && Has(s, src::kGovernsInfinitive)) {
        TakeGb(e, s, kAgrTense);
        SetGb(e, kAgrAspect, 1);
      }
      return true;
    // rule 13 "J~<|JQ>[VUXYxy]"
    case 87:
    // rule 14 "J~<|JQ>Г"
    case 88:
      if (Has(s, src::kNegation)) FrPrependPreText(e, "не "_w1251);
      return true;
    // rule 22 "*[NRS]V[PN]*"
    case 95: {
      in_word* v = FrAt(FrFirstOf(sp, ep, 'V'));
      if (GbIs(v, kAgrTense, 1) && !Has(v, src::kPassive)) SetGb(v, kAgrAspect, 1);
      return true;
    }
    default:
      return false;
  }
}

// ---- Pronouns after prepositions ----

namespace {
// A word that takes some out of a whole: chacun, aucun, certains, l'un...
bool CountsOut(const in_word* w) {
  static constexpr const char* kCounting[] = {"chacun", "chacune", "aucun",   "aucune",    "un",     "une",  "certains",
                                              "certaines", "plusieurs", "plupart", "beaucoup", "tous", "toutes", "lequel",
                                              "laquelle",  "lesquels",  "lesquelles"};
  if (_isdigit(static_cast<unsigned char>(w->text[0])) != 0) return true;
  for (const char* word : kCounting)
    if ((w->text[0] | 0x20) == word[0] && zq::AsciiEqualNoCase(w->text, word)) return true;
  return false;
}
}  // namespace

void CFrRuParser::FrPronounsAfterPrepositions() {
  for (short k = 2; k < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr) break;
    // celui-ci or celle-ci after a verb is its object, in the accusative
    // as le and la are (utilisez celle-ci: используйте её).
    if (Is(w, 'R') && Is(words[k - 1], 'V') && (w->text[0] | 0x20) == 'c' && TextLength(w) <= 8 &&
        (zq::AsciiEqualNoCase(w->text, "celui-ci") || zq::AsciiEqualNoCase(w->text, "celle") ||
         zq::AsciiEqualNoCase(w->text, "celui") || zq::AsciiEqualNoCase(w->text, "ceux") ||
         zq::AsciiEqualNoCase(w->text, "celles"))) {
      SetClass(w, 'M');
      SetGb(w, kAgrCase, 8);
      continue;
    }
    // derrière and devant before a pronoun are its prepositions, not the
    // adverbs the lookup read (derrière lui: за ним); parmi is среди and the
    // genitive (parmi eux: среди них).
    if (in_word* p = words[k - 1]; (Is(p, 'D') || Is(p, 'P')) && (w->text[0] | 0x20) != 'c') {
      const char* place = nullptr;
      unsigned char governed = 16;
      if (zq::AsciiEqualNoCase(p->text, "derrière"_w1252)) place = "за"_w1251;
      if (zq::AsciiEqualNoCase(p->text, "devant")) place = "перед"_w1251;
      if (zq::AsciiEqualNoCase(p->text, "parmi")) {
        place = "среди"_w1251;
        governed = 2;
      }
      const bool pronoun = zq::AsciiEqualNoCase(w->text, "lui") || zq::AsciiEqualNoCase(w->text, "eux") ||
                           zq::AsciiEqualNoCase(w->text, "elle") || zq::AsciiEqualNoCase(w->text, "elles");
      if (place != nullptr && pronoun) {
        SetTranslation(p, place);
        SetClass(p, 'P');
        SetEntry(p, 'P');
        SetGb(p, kAgrCase, governed);
        SetGb(w, kAgrCase, governed);
        if (Is(w, 'R')) SetClass(w, 'M');
      }
    }
    if (!Is(words[k - 1], 'P')) continue;
    // lui and eux after a preposition are the stressed он and они, which
    // the lookup gives as the dative of the object before a verb.
    const char first = static_cast<char>(w->text[0] | 0x20);
    const bool him = first == 'l' && zq::AsciiEqualNoCase(w->text, "lui");
    const bool them = first == 'e' && zq::AsciiEqualNoCase(w->text, "eux");
    if (him || them) {
      SetTranslation(w, him ? "он"_w1251 : "они"_w1251);
      SetClass(w, 'M');
      SetEntry(w, 'R');
      SetGb(w, kAgrNumber, them ? 1 : 0);
    }
    // d'eux and d'elles after a word that counts are the part taken out of
    // them (chacun d'eux: каждый из них).
    const bool ofThem = them || (first == 'e' && zq::AsciiEqualNoCase(w->text, "elles"));
    if (ofThem && k >= 3 && words[k - 2] != nullptr && CountsOut(words[k - 2]) &&
        (zq::AsciiEqualNoCase(words[k - 1]->text, "d'") || zq::AsciiEqualNoCase(words[k - 1]->text, "de"))) {
      SetTranslation(words[k - 1], "из"_w1251);
      SetGb(words[k - 1], kAgrCase, 2);
      SetGb(w, kAgrCase, 2);
    }
    if (!(Is(w, 'M') || Is(w, 'R')) || !EntryIs(w, 'R')) continue;
    // A silent de is the genitive of the owner, not a place: the possessive
    // его, её, их before the noun (le contenu de celui-ci: его содержимое,
    // not содержимое него).
    if (TranOf(words[k - 1])[0] == '\0') {
      const std::string_view owner = TranOf(w);
      const char* possessive = owner == "он"_w1251 || owner == "оно"_w1251 ? "его"_w1251
                               : owner == "она"_w1251                     ? "её"_w1251
                               : owner == "они"_w1251                     ? "их"_w1251
                                                                          : nullptr;
      if (possessive != nullptr && k >= 3 && Is(words[k - 2], 'N')) {
        SetTranslation(w, possessive);
        SetClass(w, 'D');
        SetEntry(w, 'D');
        SetClass(words[k - 1], kDeleted);
        ExchangeWords(words, cls_string, static_cast<short>(k - 2), k);
      }
      continue;
    }
    const std::string_view tran = TranOf(w);
    if (tran == "он"_w1251 || tran == "она"_w1251 || tran == "оно"_w1251 || tran == "они"_w1251) SetGb(w, kAgrAspect, 1);
  }
}

// ---- ce que, ce qui ----

void CFrRuParser::FrReadWhatClause() {
  // que after a present participle opens what it says or shows, set off
  // by a comma (un message disant que le fichier existe: сообщение,
  // говорящее, что файл существует).
  for (short k = 2; k < word_count; ++k) {
    in_word* que = words[k];
    const in_word* participle = words[k - 1];
    if (que == nullptr || participle == nullptr) break;
    const bool thatWord =
        (que->text[0] | 0x20) == 'q' && (zq::AsciiEqualNoCase(que->text, "que") || zq::AsciiEqualNoCase(que->text, "qu'"));
    const bool present = EntryIs(participle, 'G') && (Is(participle, 'F') || Is(participle, 'G') ||
                                                      Is(participle, 'E') || Is(participle, 'g'));
    if (!thatWord || !present || std::strncmp(TranOf(que), "что"_w1251, 3) != 0)
      continue;
    SetTranslation(que, ", что"_w1251);
  }
  for (short k = 1; k + 1 < word_count; ++k) {
    in_word* ce = words[k];
    in_word* que = words[k + 1];
    if (ce == nullptr || que == nullptr) break;
    if ((ce->text[0] | 0x20) != 'c' || !zq::AsciiEqualNoCase(ce->text, "ce") || (que->text[0] | 0x20) != 'q' ||
        !(zq::AsciiEqualNoCase(que->text, "que") || zq::AsciiEqualNoCase(que->text, "qu'") ||
          zq::AsciiEqualNoCase(que->text, "qui")))
      continue;
    const in_word* before = words[k - 1];
    // est-ce que asks; after a comma the clause tells of the one before, and
    // Russian says only что (, ce qui permet: , что позволяет).
    if (before == nullptr || Is(before, '-') || zq::AsciiEqualNoCase(before->text, "est")) continue;
    if (Is(before, ',') || (before->text[0] == ',' && before->text[1] == '\0')) {
      SetClass(ce, kDeleted);
      SetTranslation(que, "что"_w1251);
      continue;
    }
    SetTranslation(ce, "то"_w1251);
    SetGb(ce, kAgrGender, 0);
    SetGb(ce, kAgrNumber, 0);
    SetTranslation(que, ", что"_w1251);
  }
}

// ---- celle de, celui de ----

// Russian has no pronoun for "the one of": it says the noun again, the last
// one before of the pronoun's French gender (l'opacité d'un calque, mais pas
// celle d'une sélection: непрозрачность слоя, но не непрозрачность
// выделения). The search stops at the sentence start or after a dozen words.
void CFrRuParser::FrRepeatAntecedent() {
  for (short k = 2; k + 1 < word_count; ++k) {
    in_word* that = words[k];
    const in_word* of = words[k + 1];
    if (that == nullptr || of == nullptr) break;
    if ((that->text[0] | 0x20) != 'c' || (of->text[0] | 0x20) != 'd' || !Is(that, 'N') || Is(of, kDeleted)) continue;
    const bool celle = zq::AsciiEqualNoCase(that->text, "celle");
    const bool celles = !celle && zq::AsciiEqualNoCase(that->text, "celles");
    const bool celui = !celle && !celles && zq::AsciiEqualNoCase(that->text, "celui");
    const bool ceux = !celle && !celles && !celui && zq::AsciiEqualNoCase(that->text, "ceux");
    if (!(celle || celles || celui || ceux)) continue;
    if (!(zq::AsciiEqualNoCase(of->text, "de") || zq::AsciiEqualNoCase(of->text, "d'") ||
          zq::AsciiEqualNoCase(of->text, "des") || zq::AsciiEqualNoCase(of->text, "du")))
      continue;
    const unsigned char gender = celle || celles ? 2 : 1;
    // A noun that hangs on another by de is its complement: the pronoun
    // stands for the head (la largeur de la colonne est égale à celle de la
    // fenêtre: ширине окна), the complement only when no head agrees.
    const in_word* noun = nullptr;
    const in_word* complement = nullptr;
    auto hangsByDe = [this](short j) {
      for (short b = static_cast<short>(j - 1); b >= 1 && j - b <= 2; --b) {
        const in_word* x = words[b];
        if (x == nullptr) return false;
        if ((x->text[0] | 0x20) == 'd')
          return zq::AsciiEqualNoCase(x->text, "de") || zq::AsciiEqualNoCase(x->text, "d'") ||
                 zq::AsciiEqualNoCase(x->text, "du") || zq::AsciiEqualNoCase(x->text, "des");
        if (!Is(x, 'T') && !Is(x, 'A')) return false;
      }
      return false;
    };
    for (short j = static_cast<short>(k - 1); j >= 1 && k - j <= 12 && noun == nullptr; --j) {
      const in_word* x = words[j];
      if (x == nullptr || !Is(x, 'N') || !EntryIs(x, 'N') || TranOf(x)[0] == '\0' ||
          _isupper(static_cast<unsigned char>(TranOf(x)[0])) != 0)
        continue;
      // The gender an article showed, else the entry's.
      const unsigned char shown = Gb(x, kAgrGender);
      const bool feminine = shown == 2 || (shown == 0 && Has(x, src::kFeminine) && !Has(x, src::kMasculine));
      const bool masculine = shown == 1 || (shown == 0 && Has(x, src::kMasculine) && !Has(x, src::kFeminine));
      if (!(gender == 2 ? feminine : masculine)) continue;
      if (!hangsByDe(j)) {
        noun = x;
      } else if (complement == nullptr) {
        complement = x;
      }
    }
    if (noun == nullptr) noun = complement;
    if (noun == nullptr) continue;
    char first[kTranBufSize];
    std::size_t n = 0;
    for (const char* t = TranOf(noun); *t != '\0' && *t != ';' && n + 1 < sizeof first; ++t) first[n++] = *t;
    first[n] = '\0';
    if (n == 0) continue;
    SetTranslation(that, first);
    SetGb(that, kAgrNumber, celles || ceux ? 1 : 0);
  }
}

// ---- The closing comma and a moved adverb ----

// Un fichier contenant ce nom existe déjà: the adverb comes before the verb
// in Russian, and the comma that closes the participle's phrase before the
// verb goes before the adverb too (Файл, содержащий это имя, уже
// существует, not имя уже, существует). An adverb that stood there in French
// belongs to the phrase and keeps its place.
void CFrRuParser::FrCommaBeforeMovedAdverb() {
  constexpr auto kCyrGe = static_cast<char>("г"_c1251);
  for (short k = 2; k + 1 < word_count; ++k) {
    const in_word* comma = words[k];
    const in_word* adverb = words[k - 1];
    const in_word* verb = words[k + 1];
    if (comma == nullptr || adverb == nullptr || verb == nullptr) break;
    if (comma->cls != kCyrGe || comma->text[0] != '\0' || !Is(adverb, 'D') || adverb->pos <= verb->pos) continue;
    ExchangeWords(words, cls_string, static_cast<short>(k - 1), k);
    ++k;
  }
}

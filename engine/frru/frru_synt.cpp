// The first analysis of a French sentence. Lookup leaves many French words
// open between verb, noun and adjective ("ferme", "porte", the participles),
// and the word "a" between preposition and verb; tables 1 and 2 settle them
// from their neighbours and the entries' grammar, mark numbers that are
// times or years, proper names and identifiers, and make a few French
// rewrites in place: the inverted "a-t-il" becomes "il a", "demie-" and
// "sous-" become the Russian prefixes "пол" and "под", "parler" with a
// language takes "на", "on" with a verb becomes an impersonal plural, and an
// adjective with "que possible" takes "по возможности". The auxiliaries
// "avoir" and "être" are merged into their participles (table 2, action 20)
// with the person, number and verb-form bytes that the Russian generator
// reads. Table 3 then runs over the phrase groups for the clause commas.
//
// Names in the cases: s is the word where the rule matched, e the last
// matched word, s1 and s2 the words after s, e1 and e2 the words before e.
// A name is null when the place lies outside the sentence, and every test
// of a null word fails (frru_actions.h).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc.h"
#include "common/misc_text.h"
#include "common/source_bits.h"
#include "common/word_bits.h"
#include "common/word_queue.h"
#include "engine/core/word_lists.h"
#include "engine/frru/frru_actions.h"
#include "engine/frru/frru_analysis.h"
#include "engine/frru/frru_parser.h"
#include "engine/frru/frru_tables.h"
#include "engine/lookup/class_letters.h"
#include "engine/rules/parser_base.h"

using namespace zq::frru;
using namespace zq::literals;

namespace {

// Tables 1 and 2 try the closing bound as a start too; table 3, over the
// groups, stops one position before it.
RuleScan WordScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = true, .index = &index}; }

RuleScan GroupScan(const RuleRowIndex& index) { return {.start = 0, .throughLast = false, .index = &index}; }

// A number that is a time, a date or a year of the twentieth century.
bool IsTimeOrYear(const in_word* w) {
  if (w == nullptr) return false;
  const std::size_t n = TextLength(w);
  for (std::size_t i = 0; i < n; ++i)
    if (w->text[i] == ':' || w->text[i] == '-' || w->text[i] == '/') return true;
  return n == 4 && w->text[0] == '1' && w->text[1] == '9';
}

// A participle of a verb whose present passive tells of a process that goes
// on each time (Si vrai, le numéro est affiché: номер отображается), not of
// a state reached; the stems before the participle's ending.
bool ProcessPassive(const in_word* w) {
  static constexpr const char* kStems[] = {
      "affich"_w1252,  "enregistr"_w1252, "utilis"_w1252,  "ignor"_w1252,  "imprim"_w1252,  "appliqu"_w1252,
      "stock"_w1252,   "envoy"_w1252,     "renvoy"_w1252,  "exécut"_w1252, "trait"_w1252,   "calcul"_w1252,
      "génér"_w1252,   "sauvegard"_w1252, "mémoris"_w1252, "conserv"_w1252, "charg"_w1252,  "interprét"_w1252,
      "remplac"_w1252, "dessin"_w1252,  "appel"_w1252,  "vérifi"_w1252,  "redimensionn"_w1252};
  if (w == nullptr) return false;
  const std::string_view text(w->text, TextLength(w));
  if (text.size() < 4) return false;
  for (const char* stem : kStems) {
    if (!MayMatchFirst(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(stem[0]))) continue;
    const std::size_t n = std::strlen(stem);
    if (text.size() <= n) continue;
    std::size_t k = 1;
    while (k < n && MayMatchFirst(static_cast<unsigned char>(text[k]), static_cast<unsigned char>(stem[k]))) ++k;
    if (k < n) continue;
    const std::string_view ending = text.substr(n);
    return ending == "é"_w1252 || ending == "ée"_w1252 || ending == "és"_w1252 || ending == "ées"_w1252;
  }
  return false;
}

// A participle of a verb whose present passive tells of the state the act
// leaves, which holds on (Une souris est connectée à l'ordinateur: Мышь
// подключена к ноутбуку, not подключается; Les fichiers sont chiffrés avec
// une clé: зашифрованы), whatever follows it in the clause.
bool StatePassive(const in_word* w) {
  static constexpr std::string_view kStems[] = {
      "connect",     "déconnect"_w1252, "attach",    "branch",   "install",   "désinstall"_w1252,
      "activ",       "désactiv"_w1252,  "verrouill", "bloqu",    "chiffr",    "protég"_w1252,
      "implément"_w1252, "intégr"_w1252, "incorpor", "compil",   "mont",      "démont"_w1252,
      "coch",        "décoch"_w1252,    "sélectionn"_w1252, "partag", "réserv"_w1252, "limit"};
  if (w == nullptr) return false;
  std::string_view text(w->text, TextLength(w));
  if (text.ends_with('s')) text.remove_suffix(1);
  if (text.ends_with('e')) text.remove_suffix(1);
  if (!text.ends_with("é"_w1252)) return false;
  text.remove_suffix(std::string_view("é"_w1252).size());
  for (std::string_view stem : kStems)
    if (text.size() == stem.size() && MayMatchFirst(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(stem[0])) &&
        zq::AsciiEqualNoCase(text.data(), stem.data(), stem.size()))
      return true;
  return false;
}

}  // namespace

short CFrRuParser::SyntAnalys() {
  if (queue == nullptr || cls_string == nullptr) return 1;
  RebuildSentence();
  MarkBrackets();
  fr_verb_first = nullptr;
  fr_whether_subject = fr_whether_predicate = nullptr;
  fr_whether_verb = fr_whether_comma = nullptr;
  fr_whether_kind = nullptr;
  fr_second_noun_participle = nullptr;
  if (FrKeepWrittenWords()) RebuildSentence();
  // "celle-ci", "ceux-ci" and "celles-ci" point to what was just named, as
  // этот does (comme celle-ci: как эта); with "-là" they are тот. The
  // lookup holds "celui-ci" whole and leaves the others in three words.
  bool pointed = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* that = words[i];
    const in_word* here = words[i + 2];
    if (that == nullptr || words[i + 1] == nullptr || here == nullptr || words[i + 1]->cls != '-' ||
        !InList(that, FrList::celui) ||
        !InList(here, FrList::ci_la))
      continue;
    if (TextIs(here, "ci")) {
      SetTranslation(that, "этот"_w1251);
      that->mark = 'n';  // the relations keep этот for it
    }
    SetClass(words[i + 1], kDeleted);
    SetClass(words[i + 2], kDeleted);
    pointed = true;
  }
  if (pointed) RebuildSentence();
  if (FrReadPointingPronouns()) RebuildSentence();
  if (FrReadMostRecent()) RebuildSentence();
  if (FrReadMostAfterPreposition()) RebuildSentence();
  if (FrReadHavingDone()) RebuildSentence();
  if (FrReadAnyAndMoreThanOne()) RebuildSentence();
  if (FrReadEnteredAfterNoun()) RebuildSentence();
  if (FrReadPredicateComparative()) RebuildSentence();
  if (FrReadComparedAdverb()) RebuildSentence();
  // "ont été" and a form the lookup read as a finite verb (Les champs ont
  // été remplis): the passive of the act done, as the tables make of a
  // participle (Поля заполнены), not имеют лето.
  bool merged = false;
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* have = words[i - 1];
    in_word* done = words[i + 1];
    if (words[i] == nullptr || static_cast<unsigned char>(words[i]->cls) != "ъ"_c1251 || have == nullptr ||
        have->cls != 'Y' || done == nullptr || done->cls != 'V' || IsInfinitive(done) || done->entry_cls == 'E')
      continue;
    ReadAsParticiple(done);
    SetClass(done, 'V');
    done->agr[zq::kAgrNumber] = have->agr[zq::kAgrNumber];
    done->agr[zq::kAgrFlags] |= zq::kFlActDone;
    SetClass(have, kDeleted);
    SetClass(words[i], kDeleted);
    merged = true;
  }
  if (merged) RebuildSentence();
  // "en" straight before a verb that is no gerund is the pronoun of what
  // was named before (Veuillez en choisir un autre, Vous en avez besoin),
  // which Russian leaves unsaid: Пожалуйста, выберите другой, not в выбрать.
  bool pronoun = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* en = words[i];
    const in_word* verb = words[i + 1];
    if (en == nullptr || verb == nullptr || en->cls != 'P' || !TextIs(en, "en") || verb->mark == 'w' ||
        std::strchr("VXYU", verb->cls) == nullptr)
      continue;
    const in_word* before = words[i - 1];
    const bool subject = before != nullptr && (before->cls == 'R' || InList(before, FrList::ne));
    if (!IsInfinitive(verb) && !(subject && verb->agr[zq::kAgrPerson] != 0)) continue;
    SetClass(en, kDeleted);
    pronoun = true;
  }
  if (pronoun) RebuildSentence();

  // A preposition or adverb with "que" before a clause is one conjunction
  // (avant que le menu apparaisse: прежде чем меню появится; pendant que:
  // пока; une fois que: после того как), not до and что.
  bool joined = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* head = words[i];
    in_word* that = words[i + 1];
    // The lexicon may hold the pair whole, filed as a noun that would
    // decline (pendant que: межды тем как); "que" is then in the head.
    const bool whole = head != nullptr && head->mark == 'w' && head->cls == 'N';
    if (head == nullptr || that == nullptr || !(whole || InList(that, FrList::que))) continue;
    static constexpr struct {
      const char* french;
      const char* russian;
    } kJoined[] = {{"avant", "прежде чем"_w1251},   {"pendant", "пока"_w1251},
                   {"depuis", "с тех пор как"_w1251}, {"dès"_w1252, "как только"_w1251},
                   {"fois", "после того как"_w1251}};
    // "tel que" before the names of examples gives them: например (un
    // navigateur tel que Firefox: браузер, например Firefox), not такой что.
    const in_word* example = words[i + 2];
    if (!whole && InList(head, FrList::tel) &&
        example != nullptr && example->cls != 0 && std::strchr("VEeRXY", example->cls) == nullptr) {
      const in_word* before = words[i - 1];
      const bool comma = before != nullptr && (before->cls == ',' || before->cls == ';');
      SetTranslation(head, comma ? "например"_w1251 : ", например"_w1251);
      SetClass(head, 'D');
      SetEntry(head, 'D');
      SetClass(that, kDeleted);
      joined = true;
      continue;
    }
    const char* russian = nullptr;
    for (const auto& j : kJoined)
      if (TextIs(head, j.french)) russian = j.russian;
    if (russian == nullptr) continue;
    // "une fois que" only: "deux fois que" compares.
    if (TextIs(head, "fois")) {
      if (whole || !TextIs(words[i - 1], "une")) continue;
      SetClass(words[i - 1], kDeleted);
    }
    SetTranslation(head, russian);
    SetClass(head, 'C');
    SetEntry(head, 'C');
    head->agr[zq::kAgrCase] = 0;
    if (!whole) SetClass(that, kDeleted);
    joined = true;
  }
  if (joined) RebuildSentence();
  FrCountInvariantPlurals();
  FrUninvertRelativeSubject();
  FrReadVerbWords();
  if (FrReadFaireIdioms()) RebuildSentence();
  if (FrReadMannerAfterVerb()) RebuildSentence();
  if (FrReadLetDo()) RebuildSentence();
  FrReadBelongsTo();
  FrGovernVerbObject();
  if (FrReadPartitiveObject()) RebuildSentence();
  FrReadOwnPossessive();
  FrReadDont();

  static const RuleRowIndex& kIndex1 = zq::rules::CompiledRowIndex<kSynt1Rows>();
  // The gerunds of "en", before the table takes the "en" away.
  fr_gerund_count = 0;
  // "après avoir" and a participle is the perfective gerund (Après avoir
  // cliqué sur le bouton, fermez la fenêtre: Щёлкнув по кнопке, закройте
  // окно), not после and an infinitive.
  bool gerunds = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize && fr_gerund_count < kMaxGerunds; ++i) {
    in_word* done = words[i + 2];
    if (!TextIs(words[i], "après"_w1252) || !TextIs(words[i + 1], "avoir") || done == nullptr ||
        std::strchr("EeV", done->cls) == nullptr || IsInfinitive(done))
      continue;
    SetClass(words[i], kDeleted);
    SetClass(words[i + 1], kDeleted);
    SetClass(done, 'g');
    done->agr[zq::kAgrAspect] = 1;
    done->agr[zq::kAgrFlags] |= zq::kFlActDone;
    fr_gerunds[fr_gerund_count++] = done;
    gerunds = true;
  }
  if (gerunds) RebuildSentence();
  for (int i = 2; i < word_count && i < kParserArraySize && fr_gerund_count < kMaxGerunds; ++i)
    if (words[i] != nullptr && words[i]->cls == 'G' && TextIs(words[i - 1], "en"))
      fr_gerunds[fr_gerund_count++] = words[i];
  RunRuleTable(kSynt1Rows, WordScan(kIndex1), [this](const RuleRow& r, RuleMatch& m) { return FrSynt1Case(r, m); });
  if (rebuild) RebuildSentence();

  static const RuleRowIndex& kIndex2 = zq::rules::CompiledRowIndex<kSynt2Rows>();
  RunRuleTable(kSynt2Rows, WordScan(kIndex2), [this](const RuleRow& r, RuleMatch& m) { return FrSynt2Case(r, m); });
  FrShareCoordinatedParticiple();
  // "où" after a noun opens a relative clause, whatever adjective follows
  // it (l'écran où cette fenêtre sera affichée): no adverb of degree
  // before the adjective, which would take it in front of the noun.
  for (int i = 2; i + 1 < word_count && i < kParserArraySize; ++i)
    if (words[i] != nullptr && words[i]->cls == 'a' && TextIs(words[i], "où"_w1252)) {
      SetClass(words[i], 'D');
      rebuild = 1;
    }
  // "seul" before the determiner of its noun limits the phrase to it
  // (Seules les différences sont décrites: Только различия описываются,
  // Seul le propriétaire peut: Только владелец может), not один; after a
  // determiner (un seul fichier) it stays the adjective.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* alone = words[i];
    const in_word* next = words[i + 1];
    if (alone == nullptr || next == nullptr || alone->cls != 'A' || next->cls != 'T' ||
        !InList(alone, FrList::seul))
      continue;
    const in_word* before = words[i - 1];
    if (before != nullptr && std::strchr("TA", before->cls) != nullptr) continue;
    SetClass(alone, 'D');
    SetEntry(alone, 'D');
    SetTranslation(alone, "только"_w1251);
    rebuild = 1;
  }
  // "non" before an adjective, a participle or an unknown word denies the
  // quality: не, not the answer нет (Fonctions non prises en charge: не
  // поддерживаемые функции; le socket non encore connecté: ещё не
  // подключённый). "ou non" keeps нет.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* no = words[i];
    const in_word* next = words[i + 1];
    if (no == nullptr || next == nullptr || (no->cls != 'a' && no->cls != 'D') || !TextIs(no, "non") ||
        next->cls == 0 || (std::strchr("AEeV#", next->cls) == nullptr && !TextIs(next, "encore")) ||
        TextIs(words[i - 1], "ou"))
      continue;
    // An adjective of its noun with no words of its own after it goes in
    // front of the noun, and Russian writes не on it as one word:
    // Fonctions non prises en charge: Неподдерживаемые функции.
    const in_word* after = i + 2 < word_count ? words[i + 2] : nullptr;
    if (words[i - 1] != nullptr && words[i - 1]->cls == 'N' && std::strchr("AEe", next->cls) != nullptr &&
        next->prefix_tran[0] == '\0' && (after == nullptr || after->cls == 0 || std::strchr("P&C", after->cls) == nullptr) &&
        !TextIs(after, "de")) {
      FrPrependPreText(words[i + 1], "не"_w1251);
      SetClass(no, kDeleted);
      rebuild = 1;
      continue;
    }
    SetTranslation(no, "не"_w1251);
    if (TextIs(next, "encore")) {
      ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
      ++i;
    }
  }
  // "sans" and an infinitive leave an act out while the main one is done:
  // не and the imperfective gerund (Fermer sans enregistrer: Закрыть, не
  // сохраняя), not без and the perfective one (без сохранив).
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i)
    if (words[i] != nullptr && words[i]->cls == 'K' && TextIs(words[i], "sans") && words[i + 1] != nullptr &&
        words[i + 1]->cls == 'g') {
      SetTranslation(words[i], "не"_w1251);
      Set(words[i + 1], src::kNotPerfective);
      if (fr_gerund_count < kMaxGerunds) fr_gerunds[fr_gerund_count++] = words[i + 1];
    }
  if (FrReadWithoutBeingAble()) rebuild = 1;
  if (rebuild) RebuildSentence();

  // A phrase of "à" looked up whole as an adjective (à distance: удалённый,
  // à but non lucratif: некоммерческий) is no preposition, whatever the
  // tables made of its first word: as an adjective it agrees with its noun
  // and goes before it (Bureau à distance: Удалённый рабочий стол).
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w != nullptr && w->mark == 'w' && w->cls == 'P' && w->entry_cls == 'A') {
      SetClass(w, 'A');
      w->old_cls = 'A';  // the class a group gives back when it is dissolved
      rebuild = 1;
    }
  }
  if (rebuild) RebuildSentence();

  // A participle between its noun and an adjective of the noun describes
  // the noun as the adjective does, and both go in front of it (la
  // partition chiffrée sélectionnée: выбранный зашифрованный раздел), not
  // a predicate after it (раздел зашифрованный выбранный).
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* noun = words[i];
    in_word* done = words[i + 1];
    const in_word* adjective = words[i + 2];
    const in_word* after = i + 3 < word_count ? words[i + 3] : nullptr;
    if (noun == nullptr || done == nullptr || adjective == nullptr || noun->cls != 'N' || done->cls != 'E' ||
        done->mark == 'w' || adjective->cls != 'A' || adjective->mark == 'w' ||
        (after != nullptr && after->cls != 0 && std::strchr("NAE", after->cls) != nullptr))
      continue;
    SetClass(done, 'A');
    // Russian puts the outer one first, as the tables order two adjectives.
    ExchangeWords(words, cls_string, static_cast<short>(i + 1), static_cast<short>(i + 2));
    rebuild = 1;
  }
  if (rebuild) RebuildSentence();

  FrReadLoneParticiple();
  FrReadSenseInContext();

  // A word read as an adjective straight after "de" with no noun of its own
  // after it is the noun of its other sense (le groupe d'accélérateurs à
  // utiliser: группа ускорителей, not ускорительных).
  for (int i = 2; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* a = words[i];
    const in_word* after = words[i + 1];
    // A name with its capital (le fichier de sortie de Massif) stays one.
    if (a == nullptr || after == nullptr || a->cls != 'A' || a->mark == 'w' || !IsPrepositionDe(words[i - 1]) ||
        isansiupper(static_cast<unsigned char>(a->text[0])) ||
        words[i - 2] == nullptr || words[i - 2]->cls != 'N' || (after->cls != 0 && std::strchr("NAЙ?#", after->cls) != nullptr) ||
        a->tran == nullptr)
      continue;
    const std::string_view tran(a->tran);
    const std::size_t at = tran.find('N');
    if (at == std::string_view::npos || at == 0 || at + 1 >= tran.size() ||
        static_cast<unsigned char>(tran[at + 1]) < 0xC0)  // a Cyrillic letter begins the noun's sense
      continue;
    std::size_t end = at + 1;
    while (end < tran.size() && tran[end] != ';' && !(tran[end] >= 'A' && tran[end] <= 'Z')) ++end;
    char noun[kTranBufSize];
    const std::size_t n = std::min(end - at - 1, sizeof noun - 1);
    std::memcpy(noun, tran.data() + at + 1, n);
    noun[n] = '\0';
    SetClass(a, 'N');
    SetEntry(a, 'N');
    SetTranslation(a, noun);
  }
  FrCountInformationAsOne();
  if (FrAttachTrailingAdjective()) RebuildSentence();
  if (FrReadToBeDone()) RebuildSentence();
  if (FrReadInProgress()) RebuildSentence();
  if (FrReadParticipleBeforeAdverb()) RebuildSentence();
  FrTakeParticipleSense();

  // From here every entry of the word array heads a phrase group.
  word_count = GroupWords(queue, words, cls_string);
  static const RuleRowIndex& kIndex3 = zq::rules::CompiledRowIndex<kSynt3Rows>();
  RunRuleTable(kSynt3Rows, GroupScan(kIndex3));
  if (rebuild) RebuildSentence();
  Ungroup();
  RebuildSentence();
  FrFindHeadPairs();
  // A click lands по what it is made on, past the button it is made with
  // (Cliquez avec le bouton droit sur le fichier: Щёлкните правой кнопкой
  // по файлу), as "cliquer sur" reads when nothing stands between.
  for (int i = 3; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'P' || !TextIs(w, "sur") || words[i + 1] == nullptr ||
        std::strchr("TN", words[i + 1]->cls) == nullptr)
      continue;
    int v = i - 1;
    bool with = false;
    while (v > 1 && words[v] != nullptr && words[v]->cls != 0 && std::strchr("TANOP", words[v]->cls) != nullptr) {
      with = with || TextIs(words[v], "avec");
      --v;
    }
    const in_word* click = words[v];
    if (with && click != nullptr && (click->cls == 'V' || click->cls == 'G' || click->cls == 'g') &&
        zq::AsciiEqualNoCase(click->text, "cliqu", 5)) {
      SetTranslation(w, "по"_w1251);
      w->agr[zq::kAgrCase] = kCaseBitDative;
      w->mark = 'w';  // settled: the group agreement keeps it
    }
  }
  FrReadAboutSur();
  FrReadInForm();
  FrReadSurOnto();
  FrReadRatePar();
  FrReadChangeBy();
  if (FrGovernFromVerb()) RebuildSentence();
  FrSilenceAToInfinitive();
  // What a thing begins with it begins с, in the genitive (La liste
  // commence par le nom: Список начинается с имени, dont le nom commence
  // par: имя которой начинается с, qui commence par), and so does a person
  // (Commencez par l'étape 1: Начните с шага 1), not the instrumental of
  // "par".
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* begin = words[i];
    in_word* by = words[i + 1];
    if (begin == nullptr || (begin->cls != 'V' && begin->cls != 'G') ||
        !InList(begin, FrList::commencer_stems) ||
        by == nullptr || by->cls != 'P' || !TextIs(by, "par") || words[i + 2] == nullptr ||
        std::strchr("TN", words[i + 2]->cls) == nullptr)
      continue;
    SetTranslation(by, "с"_w1251);
    by->agr[zq::kAgrCase] = kCaseBitGenitive;
    by->mark = 'w';
    if ((begin->agr[zq::kAgrPerson] == 3 || begin->cls == 'G') && words[i - 1] != nullptr && words[i - 1]->cls != 0 &&
        std::strchr("NLS", words[i - 1]->cls) != nullptr)
      begin->agr[zq::kAgrFlags] |= zq::kFlReflexive;
  }
  // What one leaves, or takes a thing out of, is a place the thing comes out
  // of: из and the genitive (Sortir du mode plein écran: Выйти из режима;
  // Supprimer le fichier de la liste: Удалить файл из списка), not the
  // genitive that would tie it to the object (файл списка). After an
  // object, only places that hold things count, and only where the object
  // is no part of the place (le contenu du dossier stays содержимое папки).
  for (int v = 1; v + 2 < word_count && v + 2 < kParserArraySize; ++v) {
    const in_word* verb = words[v];
    if (verb == nullptr || std::strchr("VEG", verb->cls) == nullptr) continue;
    const bool leave = StemIs(verb, "sort");
    if (!leave && !InList(verb, FrList::taking_out_stems)) continue;
    int k = v + 1;
    while (k < word_count && k < kParserArraySize && k < v + 6 && words[k] != nullptr &&
           std::strchr("TANO#", words[k]->cls) != nullptr)
      ++k;
    in_word* from = k < word_count && k < kParserArraySize ? words[k] : nullptr;
    if (from == nullptr || from->cls != 'P' || from->mark == 'w' ||
        !InList(from, FrList::de_any))
      continue;
    // Right after the verb only "sortir" or a passive participle leaves
    // the place (Sortir du mode, Le fichier a été supprimé du dossier).
    const bool passive = verb->entry_cls == 'E' || verb->cls == 'E';
    if (k == v + 1 ? !(leave || passive) : leave) continue;
    int n = k + 1;
    while (n < word_count && n < kParserArraySize && words[n] != nullptr && std::strchr("TA", words[n]->cls) != nullptr)
      ++n;
    const in_word* place = n < word_count && n < kParserArraySize ? words[n] : nullptr;
    if (place == nullptr || place->cls != 'N') continue;
    if (k > v + 1 || !leave) {
      int o = k - 1;
      while (o > v && words[o] != nullptr && words[o]->cls == 'A') --o;
      const in_word* object = o > v ? words[o] : nullptr;
      if (object == nullptr && passive) object = verb;  // the passive's subject stands before it
      if (object == nullptr || (object != verb && object->cls != 'N') ||
          InList(object, FrList::part_stems) ||
          !InList(place, FrList::container_stems))
        continue;
    }
    // A disk or a server is a surface things come off: с (удалить с диска).
    SetTranslation(from, InList(place, FrList::disk_server_stems) ? "с"_w1251 : "из"_w1251);
    from->agr[zq::kAgrCase] = kCaseBitGenitive;
    from->mark = 'w';  // settled: the group agreement keeps it
  }
  // "de N à M" of two numbers is a range: от N до M (Choisissez une valeur
  // de 1 à 10: от 1 до 10), not the genitive and к.
  for (int i = 1; i + 3 < word_count && i + 3 < kParserArraySize; ++i) {
    in_word* from = words[i];
    in_word* to = words[i + 2];
    if (from == nullptr || to == nullptr || from->cls != 'P' || to->cls != 'P' || words[i + 1] == nullptr ||
        words[i + 3] == nullptr || words[i + 1]->cls != 'H' || words[i + 3]->cls != 'H' || !TextIs(from, "de") ||
        !TextIs(to, "à"_w1252))
      continue;
    SetTranslation(from, "от"_w1251);
    SetTranslation(to, "до"_w1251);
    // Values that go from one to the other vary between them (Les valeurs
    // vont de 0 à 360: Значения варьируются от 0 до 360).
    if (in_word* go = words[i - 1]; go != nullptr && go->cls == 'V' && InList(go, FrList::aller_third_person))
      SetTranslation(go, "варьироваться"_w1251);
    from->agr[zq::kAgrCase] = to->agr[zq::kAgrCase] = kCaseBitGenitive;
    i += 3;
  }
  FrReadNotedRange();
  return 1;
}

// ---- Helpers of the cases ----
short CFrRuParser::FrFirstOf(int from, int end, unsigned char c) const {
  for (int k = from < 0 ? 0 : from; k < end && k < word_count; ++k)
    if (static_cast<unsigned char>(cls_string[k]) == c) return static_cast<short>(k);
  return static_cast<short>(end);
}

in_word* CFrRuParser::FrInsert(int pos, unsigned char cls, const char* text) {
  if (pos < 1 || pos >= word_count || words[pos] == nullptr || words[pos - 1] == nullptr) return nullptr;
  in_word* w = enque_word(nullptr, static_cast<char>(cls), text);
  if (w == nullptr) return nullptr;
  w->state = zq::kStateFixed;
  word_count = InsertWordBefore(queue, words, cls_string, w, static_cast<short>(pos));
  return w;
}

void CFrRuParser::FrPrependPreText(in_word* w, const char* text) {
  if (w != nullptr) insfst(w->prefix_tran, sizeof w->prefix_tran, text);
}

// ---- Table 1 ----
bool CFrRuParser::FrSynt1Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* s2 = FrAt(sp + 2);
  in_word* e1 = FrAt(ep - 1);
  in_word* e2 = FrAt(ep - 2);
  if (s == nullptr || e == nullptr) return true;
  // "goes on at s+1" (next) and "goes on at s+2" (skip).
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    // rule 23 "`a`-`t`-R"
    case 1:
      // "a-t-il": the pronoun before its verb, the hyphens and the "t" gone.
      SetClass(s, 'Y');
      SetGb(s, kAgrPerson, 3);
      SetGb(s, kAgrNumber, 0);
      SetClass(s1, kDeleted);
      SetClass(s2, kDeleted);
      SetClass(e1, kDeleted);
      Set(e, src::kFlagSmallS);
      ExchangeWords(words, cls_string, sp, ep);
      RebuildSentence();
      return true;
    // rule 51 "~[PYXТ]e"
    case 2:
      if (Marker(e) == '^' && GbIs(e, kAgrPerson, 3)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    // rule 52 "*e"
    case 3:
      if (Marker(e) != '^' && GbIs(e, kAgrPerson, 3) && GbIs(e, kAgrNumber, 0)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    // rule 6 "ЛN"
    case 4:
      if (GbSet(s, kAgrNumber) && MarkIs(s, 'w') && MarkIs(e, 'w') && e->id != 0) {
        SetGb(e, kAgrNumber, 1);
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    // rule 9 "DV"
    case 5:
      if (MarkIs(s, 'w') && MarkIs(e, 'w') && GbSet(s, kAgrPerson) && GbZero(e, kAgrPerson)) TakeGb(e, s, kAgrPerson);
      return true;
    // rule 24 "VТP"
    case 6:
      if (Has(e1, src::kFlagSmallN)) {
        SetClass(e1, 'M');
        RebuildSentence();
      }
      return true;
    // rule 56 "*`des`O"
    case 7:
      SetTranMarker(e1, '1');
      Clear(e1, src::kFlagT);
      return true;
    // rules 25 "ТV" -> "M", 26 "MV" -> "@"
    case 8:
      Set(e, src::kTransitive);
      return false;
    // rule 27 "RV"
    case 9:
      if (GbZero(e, kAgrPerson)) {
        SetClass(s, 'M');
        Set(e, src::kTransitive);
        RebuildSentence();
      }
      return true;
    // rules 28 "A[PXY]", 30 "A[bB]"
    case 10:
      if (Has(s, src::kGovernsInfinitive) && GbZero(e, kAgrPerson)) {
        SetClass(s, kCyrA);
        RebuildSentence();
      }
      return true;
    // rule 29 "A`de`[XYV]"
    case 11:
      if (GbZero(e, kAgrPerson) && GbZero(e, kAgrNumber)) {
        SetClass(e1, 'b');
        RebuildSentence();
      }
      return true;
    // rule 31 "N<A>`de`[NEe]~A"
    case 13:
      if (Has(e1, sem::kFlagSmallA) && Has(e1, sem::kPart)) {
        SetClass(e1, 'A');
        SetClass(e2, kDeleted);
        RebuildSentence();
      }
      return true;
    // rule 64 "`on`[Ve]"
    case 14:
      // "on" with a verb: no subject, the verb in the impersonal plural.
      if (GbZero(s, kAgrTense) && GbIs(e, kAgrPerson, 3)) {
        SetClass(s, kDeleted);
        SetClass(e, 'V');
        SetGb(e, kAgrNumber, 1);
        SetTranMarker(e, kCyrEl);
        RebuildSentence();
      }
      return true;
    // rule 32 "[PTТAH]e"
    case 15:
      if (GbIs(e, kAgrGender, 1)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;
    // rule 33 "`parler`<dD>N"
    case 16:
      // "parler" a language: "на" before the language's name.
      if (Has(e, sem::kGeography) && Has(e, sem::kCharacteristic)) {
        if (!Has(e, src::kAdverbReading)) {
          if (in_word* na = FrInsert(ep, 'P', "на"_w1251)) SetGb(na, kAgrCase, kCaseBitPrepositional);
        } else {
          SetClass(e, 'D');
        }
      }
      return true;
    // rule 18 "`si`[Ad]" -> "DD"
    case 17:
      // "Si vrai, ...": at the head of a sentence with a comma after the
      // adjective, "si" is the condition the verb words read already.
      if (FrAt(sp - 1) != nullptr && FrAt(sp - 1)->cls == '*' && FrAt(ep + 1) != nullptr && FrAt(ep + 1)->cls == ',')
        return true;
      // Before a determiner of a noun (Si cette option est cochée) it is
      // the condition too.
      if (FrAt(ep + 1) != nullptr && FrAt(ep + 1)->cls == 'N') return true;
      // "si" before an adjective or adverb is degree: так.
      SetTranslation(s, "так"_w1251);
      return false;
    // rule 12 "PZ"
    case 20:
      if (!Has(s, src::kFlagT)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;
    // rule 13 "TU"
    case 21:
      if (Has(e, src::kNounReading) && GbZero(e, kAgrPerson)) {
        SetClass(e, 'N');
        RebuildSentence();
      }
      return true;
    // rule 34 "Ne"
    case 22:
      if (Marker(e) == '^' && Has(e, src::kAdjectiveReading) && Has(e, src::kStaticVerb)) {
        SetClass(e, 'A');
        SetTranMarker(e, '1');
        RebuildSentence();
      } else if (Has(e, sem::kFlagSmallA) && Has(e, src::kAdjectiveReading) && SameGb(s, e, kAgrNumber)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;
    // rule 35 "E"
    case 23:
      goOnAt(2);
      if (Has(s, sem::kFlagSmallA)) {
        SetClass(s, 'A');
        RebuildSentence();
      } else if (Marker(s) == '^' && Has(s, src::kNounReading) && Has(s, src::kStaticVerb)) {
        SetClass(s, 'N');
        SetTranMarker(s, 0);
        RebuildSentence();
      }
      return true;
    // rule 36 "`a`~[EeъDК]"
    case 24:
      if (Marker(s) != '^') {
        SetClass(s, 'P');
        RebuildSentence();
      }
      return true;
    // rule 19 "`demie`-N"
    case 26:
      // "demie-heure": "пол" and the genitive.
      SetClass(s, kDeleted);
      SetClass(e1, kDeleted);
      SetMark(e, 'f');
      SetGb(e, kAgrCase, kCaseBitGenitive);
      FrPrependPreText(e, "пол"_w1251);
      RebuildSentence();
      return true;
    // rule 20 "`sous`-N"
    case 27:
      SetClass(s, kDeleted);
      SetClass(e1, kDeleted);
      FrPrependPreText(e, "под"_w1251);
      RebuildSentence();
      return true;
    // rule 21 "A`que``possible`"
    case 28:
      SetClass(e, kDeleted);
      SetClass(e1, kDeleted);
      FrPrependPreText(s, "по возможности "_w1251);
      RebuildSentence();
      return true;
    // rule 45 "[AN]<Dw>EP"
    case 29:
      if (Has(e, src::kNoPassive) && SameGb(s, e1, kAgrNumber)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;
    // rule 53 "aN"
    case 30:
      if (Has(e, src::kAdjectiveReading) || Has(e, sem::kCharacteristic)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;
    // rule 49 "ACE"
    case 31:
      if (SameGb(s, e, kAgrNumber)) {
        SetClass(e, 'A');
        RebuildSentence();
      }
      return true;
    // rule 73 "C[eE]P"
    case 33:
      if (Has(e, src::kNoPassive)) {
        SetClass(e1, 'N');
        RebuildSentence();
      }
      return true;
    // rule 74 "N[C,]N"
    case 34:
      return IntoRuSynt1Case(row, m);
    // rule 75 "d[NAZ?#I]"
    case 35:
      if (Has(s, src::kFlagBefore)) {
        Clear(s, src::kAdverbReading);
        Clear(s, src::kThatClause);
        Clear(s, src::kPurposeClause);
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    // rules 76 "PP[AON]", 77 "CP[TТ]"
    case 36:
      if (Has(e1, src::kFlagT)) {
        SetClass(e1, kDeleted);
        RebuildSentence();
      }
      return true;
    // rules 67 "(O)" -> "@#", 68 "[YP]й" -> "#"
    case 61:
      SetLookupState(e1, 0);
      return false;
    // rule 70 "ТS"
    case 70:
      if (UpperAt(e, 0) && UpperAt(e, 1)) {
        SetLookupState(e, 0);
        SetClass(e, '#');
        RebuildSentence();
      }
      return true;
    // rule 71 "N"
    case 73:
      goOnAt(1);
      if (Has(s, src::kProperNoun) && Has(s, sem::kFlagAt) && UpperAt(s, 0) && LowerAt(s, 1)) {
        SetLookupState(s, 0);
        SetClass(s, kCapital);
        RebuildSentence();
      }
      return true;
    // rule 17 "[ZVEGNAЙD]"
    case 125:
      return IntoRuSynt1Case(row, m);
    default:
      return false;
  }
}

// ---- Table 2 ----
bool CFrRuParser::FrSynt2Case(const RuleRow& row, RuleMatch& m) {
  const short sp = m.start;
  const short ep = m.end;
  in_word* s = FrAt(sp);
  in_word* e = FrAt(ep);
  in_word* s1 = FrAt(sp + 1);
  in_word* s2 = FrAt(sp + 2);
  in_word* e1 = FrAt(ep - 1);
  if (s == nullptr || e == nullptr) return true;
  auto goOnAt = [&](int offset) { m.resume = static_cast<short>(sp + offset - 1); };

  switch (row.action) {
    // rule 0 ",N<N>,"
    case 3:
      if (Has(s1, src::kProperNoun)) {
        SetClass(s, kCyrI);
        SetClass(e, kCyrI);
        RebuildSentence();
      }
      return true;
    // rule 6 "KMV"
    case 5:
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), ep);
      RebuildSentence();
      return true;
    // rule 1 "UU"
    case 6:
      if (Has(e, sem::kAction)) {
        SetClass(e, 'V');
        RebuildSentence();
      }
      return true;
    // rule 11 "X`en``train``de`V"
    case 19:
      // "être en train de" and a verb: the verb takes the auxiliary's person.
      TakeGb(e, s, kAgrNumber);
      TakeGb(e, s, kAgrPerson);
      TakeGb(e, s, kAgrTense);
      SetClass(s, kDeleted);
      SetClass(s1, kDeleted);
      SetClass(e1, kDeleted);
      SetClass(s2, 'D');
      RebuildSentence();
      return true;
    // rule 12 "X<aCKkdDI?(,'")>[Ee]"
    case 20: {
      // The auxiliary and its participle: one verb form.
      TakeGb(e, s, kAgrNumber);
      TakeGb(e, s, kAgrPerson);
      TakeGb(e, s, kAgrTense);
      SetClass(s, kDeleted);
      SetClass(e, 'V');
      if (Has(e, src::kNoPassive)) {
        SetTranMarker(e, kCyrPe);
        RebuildSentence();
        return true;
      }
      if (Has(e, src::kIntransitive)) {
        SetGb(e, kAgrAspect, 1);
        if (Gb(s, kAgrTense) != 2) SetGb(e, kAgrTense, 1);
        RebuildSentence();
        return true;
      }
      if (Has(e, src::kFlagSmallS)) {
        if (Has(e, src::kFlagNotT)) {
          SetClass(e, kCyrBigI);
        } else {
          SetClass(e, 'v');
          if (GbSet(s, kAgrTense)) SetGb(e, kAgrAspect, 1);
        }
      } else {
        in_word* after = FrAt(ep + 1);
        bool formA = true;
        if (after == nullptr || Has(e, src::kNonReflexiveOnly) || Has(e, src::kShortForm) || Has(e, src::kPerfective))
          formA = true;
        else if (Gb(s, kAgrTense) == 0 && !Has(e, src::kReflexiveOnly) && StatePassive(e))
          formA = true;
        else if (Has(e, src::kReflexiveOnly) || Has(e, src::kNotPerfective) || Has(e, src::kAdverbReading))
          formA = false;
        // The future of an act names what will have been done to the
        // subject whatever follows (Les données seront envoyées au serveur:
        // будут отправлены, not отправятся, which reads as the subject's own
        // act); a process keeps the reflexive (будут отображаться в списке).
        else if (Gb(s, kAgrTense) == 2 && !IsEtreParticiple(e) && !ProcessPassive(e) &&
                 ClsIn(after, "C,)BJTТsP"_w1251))
          formA = true;
        else if (ClsIn(after, "C,)BJTТsP"_w1251)) {
          const bool modal = TextIs(s, "être"_w1252) && !ProcessPassive(e);
          const bool asked = modal && FrInConditionClause(ep);
          formA = !ProcessPassive(e) && ((modal && !asked) || (after->cls == ',' && Gb(s, kAgrTense) == 0 &&
                                                                 FrStateBeforeComma(ep)));
          if (asked) Set(e, src::kNotPerfective);
        }
        else if (Gb(s, kAgrTense) == 0 && ProcessPassive(e) && FrInConditionClause(ep))
          formA = false;
        if (formA) {
          SetGb(e, kAgrAspect, 1);
          SetGb(e, kAgrPassive, 1);
          SetGb(e, kAgrShort, 1);
          SetGb(e, kAgrTense, 1);
          FrTakeTransitiveSense(e, true);
          // A short passive tells of the act as done (Текст скопирован): the
          // generator takes the perfective partner even where it only adds a
          // prefix, as the imperfective would read as a process (копируется).
          OrGb(e, kAgrFlags, zq::kFlActDone);
          if (Gb(s, kAgrTense) == 1 || Gb(s, kAgrPerson) == 0)
            SetFormCode(e, 'X');
          else if (Gb(s, kAgrTense) == 2)
            SetFormCode(e, 'F');
          if (Gb(s, kAgrPerson) == 0) OrGb(e, kAgrFlags, kFlCompound);
        } else {
          OrGb(e, kAgrFlags, kFlReflexive);
          if (Gb(s, kAgrTense) == 2) SetGb(e, kAgrAspect, 1);
        }
      }
      Set(e, src::kPassive);
      RebuildSentence();
      return true;
    }
    // rule 13 "Y<D>[Ee]" -> " $V"
    case 24:
      TakeGb(e, s, kAgrPerson);
      TakeGb(e, s, kAgrNumber);
      if (!Has(e, src::kNotPerfective)) {
        SetGb(e, kAgrAspect, 1);
        Set(e, src::kPerfectiveOnly);
      }
      SetGb(e, kAgrTense, 1);
      SetEntry(e, 'E');
      SetClass(e, 'E');
      return false;
    // rule 15 "Y<D?'">ъA"
    case 25:
      SetClass(s, 'X');
      SetClass(e1, kDeleted);
      RebuildSentence();
      return true;
    // rule 14 "Y<D?'">ъ<D>E" -> " $ $V"
    case 26:
      TakeGb(e, s, kAgrNumber);
      if (Has(e, src::kNoPassive)) {
        SetTranMarker(e, kCyrPe);
      } else if (Has(e, src::kIntransitive)) {
        SetGb(e, kAgrAspect, 1);
        SetGb(e, kAgrTense, 1);
      } else {
        if (GbSet(s, kAgrTense)) SetFormCode(e, 'X');
        SetGb(e, kAgrAspect, 1);
        SetGb(e, kAgrShort, 1);
        SetGb(e, kAgrPassive, 1);
        TakeGb(e, s, kAgrPerson);
        OrGb(e, kAgrFlags, zq::kFlActDone);  // a été copié: скопирован, as with être
        FrTakeTransitiveSense(e, true);
        Set(e, src::kPassive);
      }
      return false;
    // rule 17 "`il`V"
    case 28:
      if (Has(e, src::kFlagSmallN) && Has(e, src::kAdverbReading)) {
        SetClass(s, kDeleted);
        SetClass(e, 'f');
        RebuildSentence();
      }
      return true;
    // rule 18 "`il`V`des`"
    case 29:
      // "il" before a verb and "des": the verb stays, in the plural, and
      // "il" goes. (Deleting the verb as well, as the positions would have
      // it, loses the sentence's predicate.)
      if (GbSet(e, kAgrNumber)) {
        SetTranslation(s, "");
        SetGb(s, kAgrGender, 0);
        SetGb(s1, kAgrNumber, 1);
        Set(s1, src::kFlagSmallN);
        SetClass(s, kDeleted);
        RebuildSentence();
      }
      return true;
    // rule 19 "`il`X[Ad]P"
    case 30:
      if (Has(e1, src::kAdverbReading) || Has(e1, src::kThatClause) || Has(e1, src::kPurposeClause)) {
        SetClass(s, kDeleted);
        SetClass(s1, kDeleted);
        SetClass(e1, 'D');
        RebuildSentence();
      }
      return true;
    // rule 22 "H"
    case 57:
      goOnAt(2);
      if (IsTimeOrYear(s)) {
        SetClass(s, 'h');
        RebuildSentence();
      }
      return true;
    // rule 25 "NN"
    case 75:
      if (Has(s, sem::kFlagSmallA) && Has(s, src::kFlagT) && SameGb(s, e, kAgrNumber)) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    // rule 26 "[TP]NN"
    case 77:
      if (Has(e1, src::kFlagT) && SameGb(e1, e, kAgrNumber)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;
    // rule 29 "N`de`NN~&"
    case 79:
      goOnAt(2);
      if (ReadsAsAdjective(e1)) {
        Set(e1, sem::kCharacteristic);
        Set(e1, sem::kFlagSmallA);
      }
      if (SameGb(s, e1, kAgrNumber) && Has(e1, sem::kCharacteristic) && Has(e1, sem::kFlagSmallA)) {
        SetClass(e1, 'A');
        SetGb(s1, kAgrAspect, 2);
        RebuildSentence();
      }
      return true;
    // rules 27 "N<A?>N~&", 28 "N<A?>N~&"
    case 80:
      goOnAt(1);
      if (ReadsAsAdjective(e1)) {
        Set(e1, sem::kCharacteristic);
        Set(e1, sem::kFlagSmallA);
        if (Gb(s, kAgrNumber) == 2) TakeGb(s, e1, kAgrNumber);
        Clear(s, src::kSingular);
        Clear(s, src::kPlural);
      }
      if (SameGb(s, e1, kAgrNumber) && Has(e1, sem::kCharacteristic) && Has(e1, sem::kFlagSmallA)) {
        SetClass(e1, 'A');
        RebuildSentence();
      }
      return true;
    // rule 30 "NCA"
    case 81:
      if (ReadsAsAdjective(s)) {
        SetClass(s, 'A');
        RebuildSentence();
      }
      return true;
    // rule 31 "NAA~A"
    case 84:
      ExchangeWords(words, cls_string, static_cast<short>(sp + 1), static_cast<short>(ep - 1));
      RebuildSentence();
      return true;
    // rule 32 "?"
    case 86:
      if (UpperAt(s, 0) && LowerAt(s, 1)) {
        SetClass(s, kCapital);
        Set(s, src::kProperNoun);
        if (LastChar(s) == 'a') SetGb(s, kAgrGender, 2);
        RebuildSentence();
      }
      return true;
    default:
      return false;
  }
}

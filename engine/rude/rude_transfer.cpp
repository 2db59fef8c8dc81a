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
//
// This file holds the order of the passes and the cases of the tables; the
// passes themselves stand by topic beside it: rude_noun_phrases.cpp
// (articles, compounds, attributes), rude_verb_groups.cpp (tense, modals,
// passives, zu), rude_clauses.cpp (the order of a clause's parts),
// rude_negation.cpp (nicht and kein), rude_messages.cpp (the set phrasings
// of program messages) and rude_prepositions.cpp (prepositions and the
// phrases they open).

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
#include "engine/rude/rude_transfer_words.h"
#include "engine/rules/parser_base.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/fromru/rude_rufr_tables.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace rude_transfer;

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
      installed = installed || InGermanList(thing, zq::DeList::installed_thing);
      SetTranslation(words[k], installed ? "installiert" : "festgelegt");
      continue;
    }
    for (int j = k - 1; j > 0 && !installed && std::strchr(kClauseEnds, cls_string[j]) == nullptr; --j) {
      if (words[j]->cls != 'N') continue;
      char noun[kTranBufSize];
      FirstTranslation(words[j], noun);
      for (const zq::WordLists::Item& thing : zq::ListItems(zq::DeList::installed_thing))
        installed = installed || std::string_view(noun).find(thing.text) != std::string_view::npos;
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
    installed = installed || InGermanList(noun, zq::DeList::installed_thing);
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
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* of = words[k - 1];
    if (of->cls != 'P' || of->text[0] != '\0' || Gb(of, kAgrAspect) != 1 || words[k]->cls != 'A') continue;
    const char* tran = TranOf(words[k]);
    if (zq::InList(std::string_view(tran, std::strcspn(tran, ";")), zq::DeList::genitive_determiner))
      SetGb(of, kAgrAspect, 0);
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
    int end = 2;
    while (end < word_count && std::strchr(kClauseEnds, cls_string[end]) == nullptr) ++end;
    // Был создан файл: the participle the past left in front goes last.
    if (cls_string[2] == 'E' && end > 4 && InGermanList(TranslationOf(words[1]), zq::DeList::passive_werden_form)) {
      RuMove(end, 2, 1);
      RebuildSentence();
    }
    bool noun = false;
    for (int j = 2; j + 1 < end; ++j) noun = noun || cls_string[j] == 'N';
    if (noun && cls_string[end - 1] == 'E' && InGermanList(TranslationOf(words[1]), zq::DeList::passive_werden_form))
      RuSetPreText(words[1], "Es ");
  }
  QuestionOrder();
  // A measure says its unit with no article: in Pixeln, in Sekunden (в
  // пикселах, в секундах), not in den Pixeln.
  {
    bool dropped = false;
    for (int k = 1; k + 2 < word_count; ++k) {
      if (cls_string[k] != 'P' || !LemmaIs(words[k], "в"_w1251) || (cls_string[k + 1] != 'T' && cls_string[k + 1] != 't') ||
          cls_string[k + 2] != 'N' || Gb(words[k + 2], kAgrNumber) != 1)
        continue;
      char unit[kTranBufSize];
      FirstTranslation(words[k + 2], unit);
      if (!InGermanList(unit, zq::DeList::measure_unit)) continue;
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
        if (InGermanList(first, zq::DeList::werden_form) && (isflex(S->text, n, "ться"_w1251) != 0 || isflex(S->text, n, "чься"_w1251) != 0)) {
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
        const bool happening = LemmaInList(E, zq::RuList::happening_verb);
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

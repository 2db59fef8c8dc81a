// Russian to German transfer: the noun phrase. Which article a noun takes
// or loses (a heading, a name, a command's object, after a conjunction),
// the compounds German makes of a noun and its genitive or its attribute
// (Dateigröße, Hauptfenster, Standardwerte), the attributes that go in
// front of their noun (participles and their phrases, names in Latin
// letters, left and right), the determiners (dieser, alle, der gleiche) and
// the numbers and units written with a noun.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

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

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace rude_transfer;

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
  const char* joint = "";
  if (InGermanList(stem, zq::DeList::s_joint_ending)) joint = "s";
  if (EndsWithText(stem, "name")) joint = "ns";
  // Software, Hardware, Firmware: a borrowed -e, joined as it stands.
  if (*joint == '\0' && stem[n - 1] == 'e' && !EndsWithText(stem, "ware")) {
    joint = "n";
    if (InGermanList(stem, zq::DeList::particle_keeping_e)) joint = "";
    if (InGermanList(stem, zq::DeList::e_dropping_noun)) {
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
        if (LemmaInList(words[v], zq::RuList::default_how_verb)) return;
    // The noun keeps its own gender and endings: die Standardschriftart,
    // die Standardwerte, des Standardkontos.
    RuPrependPreText(noun, "standard");
    noun->mark = 'N';
    SetClass(d, kBlank);
    RebuildSentence();
    return;
  }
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

void CRuDeParser::UnitSymbols() {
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
    const zq::WordLists::Item* unit = zq::ListMatch(std::string_view(w->text, n), zq::RuList::unit_symbol);
    if (unit == nullptr) continue;
    // Written as it stands: the generators read no class letter or grammar
    // out of a symbol's capitals (Hz, MB).
    auto write = [](in_word* x, std::string_view text, bool withStop) {
      char out[kTranBufSize];
      const std::size_t length = std::min<std::size_t>(text.size(), kTranBufMax - 1);
      std::memcpy(out, text.data(), length);
      out[length] = '\0';
      if (withStop) std::strcat(out, ".");
      SetClass(x, '#');
      SetTranslation(x, out);
      x->state = zq::kStateGrammarRead;
    };
    write(w, unit->value, stop);
    zq::RecordListOrigin(w, zq::RuList::unit_symbol, *unit);
    // Мбит/с: per second.
    if (!stop && k + 2 < word_count && words[k + 1]->text[0] == '/' && words[k + 1]->text[1] == '\0' &&
        (std::strcmp(words[k + 2]->text, "с"_w1251) == 0 || std::strcmp(words[k + 2]->text, "с."_w1251) == 0))
      write(words[k + 2], "s", words[k + 2]->text[1] != '\0');
  }
  RebuildSentence();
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

void CRuDeParser::ArticleAfterConjunction() {
  if (sentence_mark != 10) return;
  RebuildSentence();
  bool added = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    if ((cls_string[k] != 'C' && cls_string[k] != ';') || !InGermanList(TranslationOf(words[k]), zq::DeList::article_conjunction)) continue;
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

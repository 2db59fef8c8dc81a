// Russian to English transfer: the noun phrase. Which article a noun takes
// or loses (after "of", a preposition or an indirect object, on a heading,
// a state or a generic plural object), the determiners (such a, the same,
// these and those, none), and the order of its parts: a genitive said as a
// modifier before its noun (the file name), a name before its kind, "by
// default" after its noun.

#include <cstring>
#include <iterator>
#include <utility>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/lookup/class_letters.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/ruen/ruen_parser.h"
#include "engine/ruen/ruen_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::fromru;
using namespace zq::literals;
using namespace ruen_transfer;

void CRuEnParser::SuchA() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* such = words[k];
    if (such->cls != 'A' || !LemmaIs(such, "такой"_w1251) || std::strncmp(TranOf(such), "such", 4) != 0 ||
        (TranOf(such)[4] != '\0' && TranOf(such)[4] != ';'))
      continue;
    if (k > 1 && (words[k - 1]->cls == 'T' || words[k - 1]->cls == 't') && words[k - 1]->text[0] == '\0') {
      SetClass(words[k - 1], kDeleted);
      changed = true;
    }
    int j = k + 1;
    while (j + 1 < word_count && words[j]->cls == 'A') ++j;
    const in_word* n = words[j];
    if (n->cls != 'N' || !TakesIndefinite(n) || IsEnglishMass(TranOf(n))) continue;
    // The article follows such: such a file, such an error.
    const char first = TranOf(words[k + 1])[0];
    RuSetTranslation(such, std::strchr("aeiouAEIOU", first) != nullptr && first != '\0' ? "such an" : "such a");
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::NoneAfterItsNoun() {
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* none = words[k];
    if (none->cls != 'K' || !LemmaIs(none, "нет"_w1251) || std::strchr("*,;:", words[k + 1]->cls) == nullptr) continue;
    // The genitive noun phrase that opens the clause.
    int b = k - 1;
    if (words[b]->cls != 'N' || !GbHas(words[b], kAgrCase, kCaseBitGenitive)) continue;
    while (b > 1 && std::strchr("AOTt", words[b - 1]->cls) != nullptr) --b;
    if (b > 1 && std::strchr(",;:", words[b - 1]->cls) == nullptr) continue;
    for (int j = b; j < k; ++j)
      if ((words[j]->cls == 'T' || words[j]->cls == 't') && words[j]->text[0] == '\0') SetClass(words[j], kDeleted);
    // The first word's capital goes with its place.
    if (b == 1) std::swap(words[1]->subkind, none->subkind);
    RuMove(b, k);
    RebuildSentence();
    return;
  }
}

void CRuEnParser::DefaultBeforeItsNoun() {
  // Verbs whose "by default" says how they act (Включить эту опцию по
  // умолчанию: Enable this option by default).
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* d = words[k];
    // The combination keeps the lemma of its first word.
    if (d->cls != 'D' || std::strcmp(d->text, "по умолчанию"_w1251) != 0 || words[k - 1]->cls != 'N') continue;
    for (int v = 1; v + 1 < word_count; ++v)
      if (words[v]->cls == 'V' || words[v]->cls == 'E')
        if (LemmaInList(words[v], zq::RuList::default_how_verb)) return;
    // The noun phrase before it: its nouns and adjectives, after its
    // article or determiner.
    int j = k - 1;
    while (j > 1 && (words[j - 1]->cls == 'N' || words[j - 1]->cls == 'A')) --j;
    // After the purpose of a thing (Папка для сохранения по умолчанию) it
    // says how the thing serves it.
    if (words[j - 1]->cls == 'P' && LemmaIs(words[j - 1], "для"_w1251)) return;
    RuSetTranslation(d, "default");
    SetClass(d, 'A');
    RuMove(j, k);
    RebuildSentence();
    return;
  }
}

void CRuEnParser::TheSame() {
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* same = words[k];
    in_word* emphasis = words[k + 1];
    // The plurals are words of their own in the dictionary (такие, те).
    if ((same->cls != 'A' && same->cls != 'M') || (!LemmaIs(same, "такой"_w1251) && !LemmaIs(same, "тот"_w1251) &&
                                                   !LemmaIs(same, "такие"_w1251) && !LemmaIs(same, "те"_w1251)))
      continue;
    if (emphasis->cls != 'D' || !LemmaIs(emphasis, "же"_w1251)) continue;
    RuSetTranslation(same, "the same");
    SetClass(emphasis, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::NoArticleBeforeTheSame() {
  bool changed = false;
  for (int k = 2; k + 1 < word_count; ++k) {
    const in_word* same = words[k];
    in_word* article = words[k - 1];
    if (std::strcmp(TranOf(same), "the same") != 0 || (article->cls != 'T' && article->cls != 't') ||
        article->text[0] != '\0')
      continue;
    SetClass(article, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::NotANoun() {
  // Это не файл, Он не учитель: the grouping joins не to the noun, so the
  // rule that puts "is" between a pronoun and the noun it names does not
  // see them; a line with no verb of its own gets it here, before the not.
  if (word_count < 5 || (words[1]->cls != 'R' && words[1]->cls != 'S') || words[2]->cls != 'K' ||
      !LemmaIs(words[2], "не"_w1251))
    return;
  int j = 3;
  while (j + 1 < word_count && (words[j]->cls == 'A' || words[j]->cls == 'O')) ++j;
  in_word* n = words[j];
  if (n->cls != 'N' || (GbSet(n, kAgrCase) && !GbHas(n, kAgrCase, kCaseBitNominative))) return;
  for (int k = 1; k + 1 < word_count; ++k)
    if (std::strchr("VXYxEU", words[k]->cls) != nullptr || static_cast<unsigned char>(words[k]->cls) == "З"_c1251)
      return;
  const unsigned char person = Gb(words[1], kAgrPerson), number = Gb(words[1], kAgrNumber);
  // What a thing is not: "a" before a singular, a plural bare.
  if (!Has(n, sem::kAction) && !Has(n, ru::kProperNoun) && TakesIndefinite(n)) {
    if (in_word* t = RuInsert(3, 'T', "")) Set(t, ru::kIndefinite);
  }
  if (in_word* be = RuInsert(2, 'X', "be")) {
    SetGb(be, kAgrPerson, person != 0 ? person : 3);
    SetGb(be, kAgrNumber, number);
  }
  RebuildSentence();
}

bool CRuEnParser::ReadsAsLabel() const {
  if (sentence_mark == 10) return true;
  // A menu item that opens a dialog (Копировать папку…) and a short field
  // name before its value (Найти текст:) are labels too; a longer line
  // before a colon introduces what follows as a sentence would.
  if (sentence_mark != ':' && static_cast<unsigned char>(sentence_mark) != static_cast<unsigned char>("…"_w1251[0]))
    return false;
  int written = 0;
  for (int k = 1; k + 1 < word_count; ++k) written += words[k]->text[0] != '\0' ? 1 : 0;
  return written <= (sentence_mark == ':' ? 3 : 5);
}

void CRuEnParser::ArticleAfterOf() {
  if (ReadsAsLabel()) return;  // a label takes no articles
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* of = words[k];
    const in_word* n = words[k + 1];
    if (of->cls != 'P' || of->text[0] != '\0' || std::strcmp(TranOf(of), FromRuText(FromRuWord::kOf)) != 0 ||
        n->cls != 'N' || !TakesIndefinite(n) || Has(n, ru::kAbstractNoun) || Has(n, ru::kProperNoun) ||
        Has(n, ru::kHasArticle))
      continue;
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, ru::kDefinite);
    ++k;
  }
}

void CRuEnParser::ArticleAfterIndirectObject() {
  if (ReadsAsLabel()) return;
  bool changed = false;
  for (int k = 1; k + 3 < word_count; ++k) {
    if (words[k]->cls != 'V' || words[k + 1]->cls != 'M') continue;
    // Only a personal pronoun: some determiners share its class (некоторые).
    if (!zq::InList(std::string_view(TranOf(words[k + 1])), zq::EnList::personal_pronoun_sense)) continue;
    int n = k + 2;
    bool determined = false;
    for (; n + 1 < word_count && (words[n]->cls == 'A' || words[n]->cls == 'O'); ++n)
      determined = determined || IsPossessiveOrDemonstrative(words[n]) || IsAll(words[n]);
    const in_word* noun = words[n];
    if (determined || noun->cls != 'N' || Has(noun, ru::kProperNoun) || Has(noun, ru::kHasArticle) ||
        Has(noun, ru::kUncountable) || (GbSet(noun, kAgrCase) && !GbHas(noun, kAgrCase, kCaseBitAccusative)) ||
        IsPerson(noun))
      continue;
    if (in_word* t = RuInsert(k + 2, 'T', "")) Set(t, ru::kDefinite);
    changed = true;
    k = n;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::ArticleAfterPreposition() {
  if (ReadsAsLabel()) return;  // a label takes no articles
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* p = words[k];
    if (p->cls != 'P' || p->text[0] == '\0' || LemmaIs(p, "по"_w1251)) continue;
    int n = k + 1;
    bool determined = false;
    for (; n < word_count && (words[n]->cls == 'A' || words[n]->cls == 'O'); ++n)
      determined = determined || IsPossessiveOrDemonstrative(words[n]) || IsAll(words[n]) ||
                   LemmaIs(words[n], "какой"_w1251) || LemmaIs(words[n], "такой"_w1251) ||
                   LemmaIs(words[n], "который"_w1251) || LemmaIs(words[n], "другой"_w1251) ||
                   std::strcmp(TranOf(words[n]), "this") == 0;
    if (n >= word_count) break;
    if (determined) continue;
    in_word* noun = words[n];
    const bool as = std::strcmp(TranOf(p), "as") == 0;
    // в виде таблицы: the genitive after в виде names one of a kind; its
    // ending in -ы, -и, -а, -я is the singular's, not the plural the
    // nominative reading gave (as a table).
    if (as && noun->cls == 'N' && Gb(noun, kAgrNumber) == 2) {
      const std::size_t len = std::strlen(noun->text);
      const auto last = static_cast<unsigned char>(len > 1 ? noun->text[len - 1] : '\0');
      if (last == "ы"_c1251 || last == "и"_c1251 || last == "а"_c1251 || last == "я"_c1251) {
        SetGb(noun, kAgrNumber, 0);
        Clear(noun, ru::kPlural);
      }
    }
    // A mass takes no article there (as text).
    if (as && IsEnglishMass(TranOf(noun))) continue;
    // A person is rather one of many or someone's (with a friend, with my
    // father) than the one in front of the reader; not every person's noun
    // is marked animate.
    if (IsPerson(noun) || noun->cls != 'N' || !TakesIndefinite(noun) || Has(noun, ru::kAbstractNoun) ||
        Has(noun, ru::kProperNoun) ||
        Has(noun, ru::kHasArticle) || static_cast<unsigned char>(noun->mark) == zq::cls::kUnknownCapital ||
        isruansiupper(TextAt(noun, 0)) != 0)
      continue;
    // A number after the noun names which one (on page 5): no article.
    if (n + 1 < word_count && std::strchr("QH#", words[n + 1]->cls) != nullptr) continue;
    // в виде списка: as a list, one of a kind.
    if (in_word* t = RuInsert(k + 1, 'T', "")) Set(t, as ? ru::kIndefinite : ru::kDefinite);
    changed = true;
    k = n;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::NoArticleOnHeading() {
  // A noun phrase before a colon is a heading or a field's label
  // (Предупреждение: ..., Коэффициент масштабирования:): no article.
  if (word_count > 4 && (words[1]->cls == 'T' || words[1]->cls == 't') && words[1]->text[0] == '\0') {
    int k = 2;
    bool noun = false;
    while (k + 1 < word_count && (std::strchr("AON", words[k]->cls) != nullptr ||
                                  (words[k]->text[0] == '\0' && std::strchr("PTt", words[k]->cls) != nullptr))) {
      noun = noun || words[k]->cls == 'N';
      ++k;
    }
    if (noun && (words[k]->cls == ':' || (k + 1 == word_count && sentence_mark == ':'))) {
      SetClass(words[1], zq::cls::kDeleted);
      RebuildSentence();
      return;
    }
  }
  if (sentence_mark != '.' || !HeadingNounPhrase(words, cls_string, word_count)) return;
  SetClass(words[1], zq::cls::kDeleted);
  RebuildSentence();
}

void CRuEnParser::NoArticleBeforeState() {
  bool changed = false;
  for (int k = 1; k + 3 < word_count; ++k) {
    in_word* be = words[k];
    in_word* t = words[k + 1];
    in_word* a = words[k + 2];
    in_word* after = words[k + 3];
    // будет доступен: a short adjective after be says a state and has no
    // noun for an article (The file will be available).
    if (be == nullptr || be->cls != 'X' || t == nullptr || t->cls != 'T' || a == nullptr || a->cls != 'A' ||
        !GbSet(a, kAgrShort) || after == nullptr || after->cls == 'N' || after->cls == 'A')
      continue;
    SetClass(t, zq::cls::kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::GenericPluralObject() {
  if (sentence_mark == '?') return;
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    const in_word* v = words[k];
    if (v->cls != 'V' || Gb(v, kAgrPerson) == 0 || GbHas(v, kAgrFlags, kFlImperative) ||
        (Gb(v, kAgrTense) != 0 &&
         (Gb(v, kAgrAspect) != 0 || (!Has(v, ru::kImperfectiveOnly) && !zq::GrTest(v->gram, zq::kGrNotPerfective)))))
      continue;
    in_word* t = words[k + 1];
    if ((t->cls != 'T' && t->cls != 't') || t->text[0] != '\0' || TranOf(t)[0] != '\0' || !Has(t, ru::kDefinite))
      continue;
    int j = k + 2;
    bool determined = false;
    for (; j + 1 < word_count && (words[j]->cls == 'A' || words[j]->cls == 'O'); ++j)
      determined = determined || IsPossessiveOrDemonstrative(words[j]) || IsAll(words[j]);
    if (determined || j + 1 >= word_count) continue;
    const in_word* n = words[j];
    const in_word* after = words[j + 1];
    if (n->cls != 'N' || Gb(n, kAgrNumber) == 0 || !GbHas(n, kAgrCase, kCaseBitAccusative) ||
        Has(n, ru::kUncountable) || Has(n, ru::kProperNoun) || Has(n, ru::kHasArticle) ||
        (after->cls == 'P' && after->text[0] == '\0'))
      continue;
    SetClass(t, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::TheseAndThose() {
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* d = words[k];
    if (d->cls != 'A') continue;
    const char* tran = TranOf(d);
    const bool near = std::strcmp(tran, "this") == 0;
    if (!near && std::strcmp(tran, "that") != 0) continue;
    int j = k + 1;
    while (j + 1 < word_count && (words[j]->cls == 'A' || words[j]->cls == 'O')) ++j;
    const in_word* n = words[j];
    if (n->cls != 'N' || Gb(n, kAgrNumber) == 0 || Has(n, ru::kUncountable) || Has(n, ru::kPluralOnly)) continue;
    // An ambiguous number (эти книги or этой книги) is the demonstrative's own.
    if (Gb(n, kAgrNumber) == 2 && Gb(d, kAgrNumber) != 1) continue;
    RuSetTranslation(d, near ? "these" : "those");
  }
}

void CRuEnParser::GenitiveAsModifier() {
  // Heads that count, measure or pick out a share: what follows them is
  // what is counted (number of files, part of the text), not a kind.
  bool changed = false;
  for (int k = 1; k + 3 < word_count; ++k) {
    in_word* head = words[k];
    in_word* of = words[k + 1];
    if (head->cls != 'N' || of->cls != 'P' || of->text[0] != '\0' ||
        std::strcmp(TranOf(of), FromRuText(FromRuWord::kOf)) != 0 || Has(head, ru::kTakesGenitive))
      continue;
    if (LemmaInList(head, zq::RuList::quantity_noun)) continue;
    int j = k + 2;
    in_word* place = nullptr;
    if ((words[j]->cls == 'T' || words[j]->cls == 't') && words[j]->text[0] == '\0' && TranOf(words[j])[0] == '\0')
      place = words[j++];
    if (j + 1 >= word_count) continue;
    in_word* mod = words[j];
    const in_word* after = words[j + 1];
    if (mod->cls != 'N' || !GbHas(mod, kAgrCase, kCaseBitGenitive) || mod->prefix_tran[0] != '\0' ||
        Has(mod, ru::kProperNoun) || isruansiupper(TextAt(mod, 0)) != 0 || (TextAt(mod, 0) & 0x80) == 0)
      continue;
    // A masculine noun whose genitive is also its accusative (брата,
    // пользователя) is a living being, whatever its entry says; a label
    // names such a one's things as a kind (Папка пользователя: User folder).
    const bool person = IsPerson(mod) || (sentence_mark != 10 && mod->agr[kAgrCase] ==
                                                                     (kCaseBitGenitive | kCaseBitAccusative));
    if (person && !GbZero(mod, kAgrNumber)) continue;
    // Ошибка сохранения файла: Error saving the file, the action that
    // failed named by its -ing form.
    if (LemmaIs(head, "ошибка"_w1251) && mod->cls == 'N' && GbHas(mod, kAgrCase, kCaseBitGenitive)) {
      char first[kTranBufSize];
      FirstTranslation(mod, first);
      const std::size_t n = std::strlen(first);
      if (n > 4 && std::strcmp(first + n - 3, "ing") == 0 && std::strchr(first, ' ') == nullptr) {
        SetClass(of, kDeleted);
        if (place != nullptr) SetClass(place, kDeleted);
        // Its own genitive is the object of the -ing form: Error saving the
        // file.
        in_word* ofNext = words[j + 1];
        if (ofNext->cls == 'P' && ofNext->text[0] == '\0' &&
            std::strcmp(TranOf(ofNext), FromRuText(FromRuWord::kOf)) == 0)
          SetClass(ofNext, kDeleted);
        RebuildSentence();
        changed = true;
        continue;
      }
    }
    // The modifier must be the whole of the genitive: a word after it that
    // belongs to it (a further genitive, a name, a number, a second noun
    // joined by a conjunction) keeps "of".
    if (std::strchr("NPCQH#AO", after->cls) != nullptr && !(after->cls == 'P' && after->text[0] != '\0')) continue;
    if (static_cast<unsigned char>(after->cls) == zq::cls::kUnknownCapital) continue;
    // A noun of action keeps the preposition after it as its own
    // (подключения к серверу: connection to the server), so it stays behind
    // its head with it.
    const std::size_t len = std::strlen(mod->text);
    if (after->cls == 'P' && len > 3 && std::strcmp(mod->text + len - 2, "ия"_w1251) == 0) continue;
    if (person) {
      // книга брата: the brother's book. The owner's article place stands
      // for the whole phrase; a determiner of the head's keeps "of".
      int start = k;
      bool determined = false;
      while (start > 1 && (words[start - 1]->cls == 'A' || words[start - 1]->cls == 'O')) {
        --start;
        determined = determined || IsPossessiveOrDemonstrative(words[start]) || IsAll(words[start]);
      }
      if (determined) continue;
      in_word* own = words[start - 1];
      const bool ownPlace = (own->cls == 'T' || own->cls == 't') && own->text[0] == '\0' && TranOf(own)[0] == '\0';
      in_word* mark = RuInsert(j + 1, 'P', "'s");
      if (mark == nullptr) continue;
      mark->subkind = zq::kSubBlank;
      std::swap(mod->subkind, words[start]->subkind);
      if (place != nullptr) std::swap(place->subkind, mod->subkind);
      RuMove(start, place != nullptr ? j - 1 : j, place != nullptr ? 3 : 2);
      SetClass(of, kDeleted);
      if (ownPlace) SetClass(own, kDeleted);
      RebuildSentence();
      changed = true;
      continue;
    }
    SetClass(of, kDeleted);
    if (place != nullptr) SetClass(place, kDeleted);
    // A noun in front of another is written in the singular: the file list.
    if (!Has(mod, ru::kPluralOnly)) {
      SetGb(mod, kAgrNumber, 0);
      Clear(mod, ru::kPlural);
    }
    // The modifier takes the head's place, its glue to the word before too
    // (подсказок/завершения слов: hints/word completions).
    std::swap(mod->subkind, head->subkind);
    RuMove(k, j, 1);
    RebuildSentence();
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuEnParser::NameBeforeItsKind() {
  bool moved = false;
  const char open = "х"_w1251[0], close = "у"_w1251[0];
  for (int k = 1; k + 3 < word_count; ++k) {
    in_word* kind = words[k];
    // кнопка «Сохранить»: the Save button. The quoted name of a button, a
    // menu or a tab goes in front of it without its quotes; a verb in it is
    // the command's name, with no "to".
    if (kind->cls != 'N' || words[k + 1]->cls != open ||
        !(LemmaIs(kind, "кнопка"_w1251) || LemmaIs(kind, "меню"_w1251) || LemmaIs(kind, "вкладка"_w1251) ||
          LemmaIs(kind, "пункт"_w1251) || LemmaIs(kind, "команда"_w1251)))
      continue;
    int end = k + 2;
    while (end + 1 < word_count && end <= k + 5 && words[end]->cls != close) ++end;
    if (words[end]->cls != close || end == k + 2) continue;
    int inside = 0;
    bool name = true;
    for (int j = k + 2; j < end; ++j) {
      const auto c = static_cast<unsigned char>(words[j]->cls);
      if (c == 'B' && words[j]->text[0] == '\0') continue;
      name = name && (std::strchr("VNAD", c) != nullptr || c == zq::cls::kUnknownCapital);
      ++inside;
    }
    if (!name || inside == 0 || inside > 3) continue;
    for (int j = k + 2; j < end; ++j)
      if (words[j]->cls == 'B' && words[j]->text[0] == '\0') SetClass(words[j], kDeleted);
    // The first word of the name keeps its capital where it now stands.
    std::swap(words[k + 2]->subkind, kind->subkind);
    SetClass(words[k + 1], kDeleted);
    SetClass(words[end], kDeleted);
    RuMove(k, k + 2, end - k - 2);
    RebuildSentence();
    moved = true;
    k += inside;
  }
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* kind = words[k];
    in_word* name = words[k + 1];
    if (kind == nullptr || kind->cls != 'N' || name == nullptr ||
        static_cast<unsigned char>(name->cls) != zq::cls::kUnknownCapital || (TextAt(name, 0) & 0x80) != 0)
      continue;
    // Any other thing takes its name in front when the name closes the
    // phrase (Клиент MySQL: MySQL client, Качество JPEG: JPEG quality).
    const bool closes = std::strchr("*,:;)", words[k + 2]->cls) != nullptr;
    if (!closes && !LemmaIs(kind, "клавиша"_w1251) && !LemmaIs(kind, "кнопка"_w1251) && !LemmaIs(kind, "меню"_w1251) &&
        !LemmaIs(kind, "вкладка"_w1251) && !LemmaIs(kind, "команда"_w1251) && !LemmaIs(kind, "программа"_w1251))
      continue;
    // A name in Latin letters after the thing it names goes in front of
    // it, as English writes a key or a menu: the Enter key, the File menu.
    RuMove(k + 2, k, 1);
    moved = true;
    ++k;
  }
  if (moved) RebuildSentence();
}

void CRuEnParser::NewSubjectArticle(in_word* group) {
  // The group's first word is its article place; its noun closes it (a
  // longer group keeps its article).
  // While grouped, the article place carries the group's class and keeps
  // its own in old_cls.
  if (group == nullptr || group->text[0] != '\0' ||
      (group->cls != 'T' && group->cls != 't' && group->old_cls != 'T' && group->old_cls != 't'))
    return;
  const in_word* n = group->head;
  if (n == nullptr || n->cls != 'N' || group->grp_last != n || Has(n, ru::kProperNoun)) return;
  Clear(group, ru::kDefinite);
  if (TakesIndefinite(n))
    Set(group, ru::kIndefinite);
  else
    Clear(group, ru::kIndefinite);
}

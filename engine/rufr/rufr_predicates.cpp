// Predicates without a verb in Russian: the copula French needs before an
// adjective, a short form or a noun, where it stands among the adverbs,
// when a label leaves it out; comparatives (plus, moins, meilleur, que);
// adverbs of degree and manner beside their adjective or participle.

#include <cstring>
#include <string_view>

#include "common/char_class.h"
#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/fromru/rude_rufr_bits.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rudefr;
using namespace zq::rufr;

void CRuFrParser::ShortPredicateFirst() {
  // A message may open with its short predicate (Доступна новая версия,
  // Недоступен сервер): French names the subject first (La nouvelle
  // version est disponible).
  if (word_count < 4) return;
  in_word* a = words[1];
  if (a == nullptr || a->cls != 'A' || !GbSet(a, kAgrShort) || a->state < zq::kStateFound) return;
  bool noun = false;
  for (int k = 2; k < word_count - 1; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || (w->cls != 'A' && w->cls != 'N') || (w->cls == 'A' && GbSet(w, kAgrShort))) return;
    if (w->cls == 'N') {
      // The subject is in the nominative, in the predicate's number.
      if (Gb(w, kAgrCase) != 0 && !GbHas(w, kAgrCase, kCaseBitNominative)) return;
      if ((Gb(w, kAgrNumber) == 1) != (Gb(a, kAgrNumber) == 1)) return;
      noun = true;
    }
  }
  if (!noun) return;
  RuMove(word_count - 1, 1, 1);
  RebuildSentence();
}

void CRuFrParser::AdjectivePredicate() {
  // A statement of a noun and the long adjective that closes it says what
  // the noun is, with the copula Russian leaves out: Дом большой, La
  // maison est grande; Дом отца большой. A label (Поле обязательное) and
  // a sentence with a verb are left as they are.
  if (sentence_mark != '.' || word_count < 4) return;
  const int last = word_count - 2;
  in_word* a = words[last];
  if (a == nullptr || a->cls != 'A' || a->state < zq::kStateFound || words[last - 1]->cls != 'N') return;
  const in_word* subject = nullptr;
  for (int k = 1; k < last; ++k) {
    const in_word* w = words[k];
    if (w == nullptr || w->cls == 0 || w->state < zq::kStateFound) return;
    // The de of a genitive complement is the analysis' own word.
    if (std::strchr("NAO", w->cls) == nullptr && !(w->cls == 'P' && std::strcmp(TranslationOf(w), "de") == 0)) return;
    if (subject == nullptr && w->cls == 'N') subject = w;
  }
  if (subject == nullptr || IsPossessiveOrDemonstrative(a)) return;
  // The adjective agrees with the subject, not with a genitive after it.
  const unsigned char number = Gb(a, kAgrNumber) == 1 ? 1 : Gb(subject, kAgrNumber) == 1 ? 1 : 0;
  if (Gb(subject, kAgrNumber) != 2 && Gb(subject, kAgrNumber) != number) return;
  if (in_word* x = RuInsert(last, 'X', kEtre)) {
    SetGb(x, kAgrPerson, 3);
    SetGb(x, kAgrNumber, number);
    RebuildSentence();
  }
}

void CRuFrParser::ShortPredicateBeforeAdverb() {
  // A short adjective after its subject is its predicate whatever adverb
  // follows it (Файл доступен только для администратора: Le fichier est
  // disponible seulement pour l'administrateur, was Le fichier disponible).
  bool changed = false;
  for (int k = 2; k + 2 < word_count; ++k) {
    in_word* a = words[k];
    if (a->cls != 'A' || !GbSet(a, kAgrShort) || words[k - 1]->cls != 'N' || words[k + 1]->cls != 'D') continue;
    int j = k + 1;
    while (j < word_count && words[j]->cls == 'D') ++j;
    const auto after = static_cast<unsigned char>(words[j]->cls);
    if (after != '*' && after != ',' && after != ';' && after != 'P') continue;
    SetClass(a, "З"_c1251);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::NegatedNounPredicate() {
  // Он не учитель: the copula Russian leaves out goes after the negation
  // as it goes between a pronoun and its noun (Il n'est pas enseignant).
  if (word_count < 5) return;
  in_word* pronoun = words[1];
  in_word* noun = words[3];
  if (pronoun->cls != 'R' || pronoun->text[0] == '\0' || words[2]->cls != 'K' ||
      !TextIs(words[2], "не"_w1251) || noun->cls != 'N' ||
      (Gb(noun, kAgrCase) != 0 && !GbHas(noun, kAgrCase, kCaseBitNominative)) || Gb(pronoun, kAgrPerson) == 0)
    return;
  if (in_word* x = RuInsert(3, 'X', kEtre)) TakePersonNumber(x, pronoun);
  // Это не файл: Ce n'est pas un fichier, one of its kind as after c'est.
  if (TextIs(pronoun, "это"_w1251) && Gb(noun, kAgrNumber) == 0 && !Has(noun, ru::kProperNoun))
    if (in_word* t = RuInsert(4, 'T', "")) Set(t, ru::kIndefinite);
  RebuildSentence();
}

void CRuFrParser::CopulaAfterAPrepositionalGroup() {
  // A short adjective whose subject has a prepositional group behind it
  // (Запись в поток невозможна) got a copula with no person: it is the
  // third, in the adjective's number (L'enregistrement dans le flux est
  // impossible), not the infinitive être. After a verb or modal the
  // infinitive stays (doit être ouvert).
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* x = words[k];
    in_word* before = words[k - 1];
    in_word* after = words[k + 1];
    if (x == nullptr || before == nullptr || after == nullptr || x->cls != 'X' || Gb(x, kAgrPerson) != 0 ||
        before->cls != 'N' || after->cls != 'E' || after->entry_cls != 'A' || std::strcmp(TranslationOf(x), kEtre) != 0)
      continue;
    SetGb(x, kAgrPerson, 3);
    SetGb(x, kAgrNumber, Gb(after, kAgrNumber) == 1 ? 1 : 0);
  }
}

void CRuFrParser::CopulaBeforeItsAdverbs() {
  // The copula Russian leaves out comes in before the predicate, but
  // French puts the adverbs of the predicate after the verb: Файл слишком
  // большой, Le fichier est trop grand (was trop est grand); Сервер
  // временно недоступен, Le serveur est temporairement indisponible.
  bool changed = false;
  for (int k = 3; k + 1 < word_count; ++k) {
    in_word* x = words[k];
    // The Latin kind-name after its noun (les fichiers CSV) stands as an
    // adverb but belongs to the noun: the copula stays after it (Les
    // fichiers CSV sont supprimés).
    auto adverb = [this](int j) {
      const in_word* w = words[j];
      return w->cls == 'D' && !KindName(w);
    };
    if (x == nullptr || x->cls != 'X' || std::strcmp(TranslationOf(x), kEtre) != 0 || !adverb(k - 1)) continue;
    int d = k - 1;
    while (d > 1 && adverb(d - 1)) --d;
    if (d < 2 || words[d - 1] == nullptr || std::strchr("NRA", words[d - 1]->cls) == nullptr) continue;
    const in_word* next = words[k + 1];
    if (next == nullptr || (next->cls != 'A' && next->cls != 'E' && static_cast<unsigned char>(next->cls) != kShortCls))
      continue;
    RuMove(d, k, 1);
    RebuildSentence();
    changed = true;
  }
  (void)changed;
}

void CRuFrParser::TerseStateLabel() {
  // A label that names a thing bare and the state it is in says it
  // without the copula, as a heading does: Файл удалён (Заблокирован),
  // Fichier supprimé (Verrouillé); Сообщение помечено для перемещения,
  // Message marqué pour le déplacement.
  if (sentence_mark != kLabelMark || word_count < 4) return;
  // The noun, its adjectives and its complement in the genitive (Niveau
  // d'arrière-plan trop haut).
  int k = 1;
  while (k < word_count && words[k] != nullptr && words[k]->cls != 0 &&
         (std::strchr("NA", words[k]->cls) != nullptr ||
          (k > 1 && words[k]->cls == 'P' && std::strcmp(TranslationOf(words[k]), "de") == 0)))
    ++k;
  // The noun is the subject: Пользователям предлагается is no state of
  // the users.
  if (k == 1 || words[1]->cls != 'N' || k + 1 >= word_count ||
      (Gb(words[1], kAgrCase) != 0 && !GbHas(words[1], kAgrCase, kCaseBitNominative)))
    return;
  in_word* x = words[k];
  // The adverbs of the state go with it (Niveau trop haut).
  int p = k + 1;
  while (p + 1 < word_count && words[p]->cls == 'D') ++p;
  in_word* part = words[p];
  if (x == nullptr || part == nullptr || x->cls != 'X' || std::strcmp(TranslationOf(x), kEtre) != 0 ||
      Gb(x, kAgrTense) != 0 || Has(x, ru::kNegation) ||
      !(part->cls == 'E' || (part->cls == 'A' && GbSet(part, kAgrShort))))
    return;
  // A present -ся verb tells what is going on, no state the thing is in:
  // Файл копируется is Le fichier est copié, never the heading Fichier
  // copié.
  if (const std::size_t n = std::strlen(part->text);
      part->entry_cls == 'V' && n > 3 &&
      (std::strcmp(part->text + n - 2, "ся"_w1251) == 0 || std::strcmp(part->text + n - 2, "сь"_w1251) == 0))
    return;
  SetClass(x, kDeleted);
  RebuildSentence();
}

void CRuFrParser::MannerAfterParticiple() {
  // An adverb of manner before a short participle (успешно сохранён,
  // автоматически обновлено) follows it in French (enregistré avec succès,
  // mis à jour automatiquement); the participle keeps the short form's
  // class, before which the copula goes (Le fichier est enregistré avec
  // succès).
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* adverb = words[k];
    in_word* participle = words[k + 1];
    if (adverb->cls != 'D' || participle->cls != 'E' || participle->entry_cls != 'V' ||
        !GbSet(participle, kAgrShort) || !GbSet(participle, kAgrPassive))
      continue;
    char first[kTranBufSize];
    FirstTranslation(adverb, first);
    const std::string_view manner(first);
    // Adverbs of degree stay before it (entièrement annulée).
    static constexpr const char* kDegree[] = {"entièrement"_w1252, "complètement"_w1252, "partiellement",
                                              "totalement", nullptr};
    if ((!manner.ends_with("ment") && !manner.starts_with("avec ") && !manner.starts_with("sans ")) ||
        OneOfWords(first, kDegree))
      continue;
    // The copula rows read the short form by its class.
    if (k > 1 && words[k - 1]->cls == 'N') SetClass(participle, kShortCls);
    RuExchange(k, k + 1);
    RebuildSentence();
    changed = true;
    ++k;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::TooMany() {
  // слишком много is trop alone, and очень много beaucoup alone: French
  // says the degree of a quantity in one word (Trop d'objets, was Trop
  // beaucoup d'objets; Beaucoup de fichiers, was Très beaucoup).
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* degree = words[k];
    in_word* many = words[k + 1];
    if (degree == nullptr || many == nullptr || degree->cls != 'D' || many->cls != 'D' || !TextIs(many, "много"_w1251))
      continue;
    if (TextIs(degree, "слишком"_w1251)) {
      SetClass(many, kDeleted);
    } else if (TextIs(degree, "очень"_w1251)) {
      SetClass(degree, kDeleted);
    } else {
      continue;
    }
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::DegreeWithItsAdjective() {
  // The adverb of degree before an adjective (очень низкое качество,
  // потенциально опасная вставка) goes with it where French puts the
  // adjective after its noun: qualité très basse, insertion potentiellement
  // dangereuse, not très qualité basse. The article the analysis put
  // between the adverb and the adjective opens the group (Le nom trop long,
  // was Trop le long nom).
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* d = words[k];
    if (d->cls != 'D' || KindName(d)) continue;
    char degree[kTranBufSize];
    FirstTranslation(d, degree);
    static constexpr const char* kDegree[] = {"très"_w1252, "trop", "assez", "plutôt"_w1252, "presque", "peu",
                                              "vraiment", nullptr};
    // An adverb in -ment after a verb is the verb's (Вставлять автоматически
    // выделенный объект), and one of focus says which thing, not how much
    // (Только полное совпадение: Seulement la correspondance complète).
    static constexpr const char* kFocus[] = {"seulement", "uniquement", "également"_w1252, "notamment",
                                             "simplement", "exactement", "directement", nullptr};
    if (!OneOfWords(degree, kDegree) &&
        (!std::string_view(degree).ends_with("ment") || OneOfWords(degree, kFocus) ||
         (k > 1 && (words[k - 1]->cls == 'V' || words[k - 1]->cls == 'E'))))
      continue;
    int a = k + 1;
    const bool article = words[a]->cls == 'T';
    if (article) ++a;
    int n = a + 1;
    if (n >= word_count || words[a]->cls != 'A' || words[n]->cls != 'N' || GbSet(words[a], kAgrShort) ||
        IsPossessiveOrDemonstrative(words[a]) || IsAll(words[a]))
      continue;
    if (article && k == 1 && sentence_mark == kLabelMark) {
      // A label names its thing bare (Nom de fichier trop long).
      SetClass(words[k + 1], kDeleted);
      RebuildSentence();
      --n;
    } else if (article) {
      RuExchange(k, k + 1);
      ++k;
    } else if (k > 1 && words[k - 1]->cls == 'V' && GbHas(words[k - 1], kAgrFlags, kFlImperative) &&
               !Has(words[n], ru::kNoArticle) && !Has(words[n], ru::kProperNoun)) {
      // The object of a command takes its article before the adverb, as
      // it does before a bare adjective (Sélectionnez le fichier très
      // important).
      if (in_word* t = RuInsert(k, 'T', "")) Set(t, ru::kDefinite);
      RebuildSentence();
      ++k;
      ++n;
    }
    // The short adjectives that go before the noun keep there after très
    // (un très grand fichier); after trop and the adverbs in -ment the
    // group follows the noun (un nom trop long).
    if ((Has(words[k + 1], ru::kFlagBefore) || GoesBeforeNoun(TranslationOf(words[k + 1]))) &&
        (std::strcmp(degree, "trop") != 0 && !std::string_view(degree).ends_with("ment")))
      continue;
    // Behind the noun: the adjective first, then the adverb before it.
    RuMove(n + 1, k + 1, 1);
    RuMove(n, k, 1);
    RebuildSentence();
    k = n;
  }
}

// Whether an adjective's form is its comparative in -ее (быстрее, светлее
// of быстрый, светлый), which the lookup reads as the adjective itself. A
// soft adjective's neuter looks the same (синее), so only hard stems count,
// and the two common comparatives of other stems.
namespace {
bool SyntheticComparative(const in_word* w) {
  if (w == nullptr || w->cls != 'A') return false;
  if (TextIs(w, "лучше"_w1251) || TextIs(w, "хуже"_w1251)) return true;
  if (w->lemma == nullptr) return false;
  const std::string_view text(w->text), lemma(w->lemma);
  if (text.size() < 5 || lemma.size() < 4 || !(lemma.ends_with("ый"_w1251) || lemma.ends_with("ой"_w1251))) return false;
  const std::string_view stem = lemma.substr(0, lemma.size() - 2);
  if (text.size() != stem.size() + 2 || !(text.ends_with("ее"_w1251) || text.ends_with("ей"_w1251))) return false;
  for (std::size_t k = 0; k < stem.size(); ++k)
    if (toruansilower(static_cast<unsigned char>(text[k])) != toruansilower(static_cast<unsigned char>(stem[k])))
      return false;
  return true;
}
}  // namespace

void CRuFrParser::ComparativeForms() {
  // French makes the comparative with plus (быстрее: plus rapide, более
  // длинный пароль: un mot de passe plus long), but for the few words that
  // have one of their own (лучше: meilleur, mieux).
  static constexpr struct {
    const char* positive;
    const char* comparative;
  } kOwnComparatives[] = {{"bon", "meilleur"}, {"bien", "mieux"}, {"mauvais", "pire"}};
  static constexpr const char* kAlready[] = {"plus", "moins", "meilleur", "mieux", "pire", nullptr};
  bool changed = false;
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* w = words[k];
    if (w == nullptr || (w->cls != 'A' && w->cls != 'D') || w->state < zq::kStateFound) continue;
    const char* degree = nullptr;
    if (w->cls == 'D' && (TextIs(w, "более"_w1251) || TextIs(w, "менее"_w1251)) && words[k + 1]->cls == 'A' &&
        !SyntheticComparative(words[k + 1])) {
      degree = TextIs(w, "более"_w1251) ? "plus " : "moins ";
      SetClass(w, kDeleted);
      w = words[k + 1];
    } else if (SyntheticComparative(w)) {
      degree = "plus ";
    } else {
      continue;
    }
    char first[kTranBufSize];
    FirstTranslation(w, first);
    if (first[0] == '\0') continue;
    // The text may run on into an entry of another class (meilleurNmieux).
    first[1 + std::strcspn(first + 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")] = '\0';
    // How a thing is done is better with mieux: Il travaille mieux.
    if (TextIs(w, "лучше"_w1251) && words[k - 1]->cls == 'V') {
      RuSetTranslation(w, "mieux");
      changed = true;
      continue;
    }
    char* space = std::strchr(first, ' ');
    if (OneOfWords(first, kAlready) || (space != nullptr && (*space = '\0', OneOfWords(first, kAlready)))) continue;
    if (space != nullptr) *space = ' ';
    const char* own = nullptr;
    if (degree[0] == 'p')
      for (const auto& row : kOwnComparatives)
        if (std::strcmp(first, row.positive) == 0) own = row.comparative;
    char text[kTranBufSize];
    if (own != nullptr) {
      strncpy0(text, own, kTranBufMax);
    } else {
      strncpy0(text, degree, kTranBufMax);
      std::strncat(text, first, kTranBufMax - std::strlen(text));
    }
    RuSetTranslation(w, text);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::ThanAfterComparative() {
  // чем after a comparative and its comma is que (больше, чем папка: plus
  // que le dossier); the lookup knows чем only as the instrumental of что.
  auto comparative = [](const in_word* w) {
    if (w == nullptr || (w->cls != 'D' && w->cls != 'A')) return false;
    if (Has(w, ru::kComparative)) return true;
    const std::string_view t(w->text);
    if (TextIs(w, "тоже"_w1251) || TextIs(w, "также"_w1251) || TextIs(w, "уже"_w1251)) return false;
    return t.size() > 4 && (t.ends_with("ее"_w1251) || t.ends_with("ше"_w1251) || t.ends_with("же"_w1251));
  };
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* than = words[k];
    if (than == nullptr || !TextIs(than, "чем"_w1251)) continue;
    int j = k - 1;
    const bool comma = words[j]->cls == ',';
    if (comma) --j;
    in_word* found = nullptr;
    for (int back = 0; back < 3 && j - back >= 1; ++back)
      if (comparative(words[j - back])) {
        found = words[j - back];
        break;
      }
    if (found == nullptr) continue;
    SetClass(than, 'C');
    SetEntry(than, 'C');
    RuSetTranslation(than, "que");
    if (comma) SetClass(words[k - 1], kDeleted);
    RebuildSentence();
    SizePredicate(found);
  }
}

void CRuFrParser::SizePredicate(in_word* comparative) {
  // больше or меньше right after the noun group that opens a sentence
  // without a verb is its predicate, of size: Файл больше, чем папка, Le
  // fichier est plus grand que le dossier.
  if (comparative == nullptr || comparative->cls != 'D' ||
      !(TextIs(comparative, "больше"_w1251) || TextIs(comparative, "меньше"_w1251)))
    return;
  int at = 0;
  const in_word* subject = nullptr;
  for (int k = 1; k < word_count; ++k) {
    const in_word* w = words[k];
    if (w == comparative) at = k;
    if (w == nullptr || w->cls == 0 || std::strchr("VEXYUGg", w->cls) != nullptr) return;
    if (at == 0 && std::strchr("NAOTP", w->cls) == nullptr) return;
    if (at == 0 && subject == nullptr && w->cls == 'N') subject = w;
  }
  if (at < 2 || subject == nullptr || (Gb(subject, kAgrCase) != 0 && !GbHas(subject, kAgrCase, kCaseBitNominative)))
    return;
  SetClass(comparative, 'E');
  SetEntry(comparative, 'A');
  RuSetTranslation(comparative, TextIs(comparative, "больше"_w1251) ? "plus grand" : "plus petit");
  if (in_word* x = RuInsert(at, 'X', kEtre)) {
    SetGb(x, kAgrPerson, 3);
    SetGb(x, kAgrNumber, Gb(subject, kAgrNumber) == 1 ? 1 : 0);
  }
  RebuildSentence();
}

void CRuFrParser::AllAsTheObject() {
  // все or всё alone after a command is everything, tout, which goes before
  // an infinitive: Удалить все, Tout supprimer (was Supprimer tous);
  // Удалите всё., Supprimez tout.
  if (word_count < 4) return;
  const int last = word_count - 2;
  in_word* all = words[last];
  in_word* verb = words[last - 1];
  if (all == nullptr || verb == nullptr || !IsAll(all) || verb->cls != 'V' || !CommandLike(static_cast<short>(last - 1)))
    return;
  // всё равно is a phrase of its own (Всё равно закрыть?: Fermer quand même?).
  if (all->cls == 'D' && all->state == zq::kStateFixed) return;
  SetClass(all, 'D');
  RuSetTranslation(all, "tout");
  // After a negation's ne pas, right before the verb: Ne pas tout
  // supprimer.
  if (!GbHas(verb, kAgrFlags, kFlImperative)) RuMove(last - 1, last, 1);
  RebuildSentence();
}

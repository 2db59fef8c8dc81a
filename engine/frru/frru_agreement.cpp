// Number, gender and case where the French words do not show what Russian
// needs: nouns whose plural is their singular, determiners and possessives
// (votre: свой), pronouns that stand for a noun, adjectives and participles
// that belong to another noun than the one beside them, and the pairs the
// relations make agree once they have settled the nouns.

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

// The adverb Russian makes of an adjective (неверный: неверно,
// автоматический: автоматически, широкий: широко), in `out`; false where
// the adjective makes none this way.
bool AdverbOfAdjective(std::string_view tran, char* out, std::size_t size) {
  const auto isMarker = [](char c) { return c >= 'A' && c <= 'Z'; };
  // The entry's own adverb reading, marked D, where it has one.
  for (std::size_t k = 0; k < tran.size(); ++k) {
    if (tran[k] != 'D' || (k > 0 && isMarker(tran[k - 1]))) continue;
    std::string_view adverb = tran.substr(k + 1);
    std::size_t end = 0;
    while (end < adverb.size() && !isMarker(adverb[end]) && adverb[end] != ';' && adverb[end] != '/') ++end;
    adverb = adverb.substr(0, end);
    if (adverb.empty() || adverb.size() + 1 > size) break;
    std::memcpy(out, adverb.data(), adverb.size());
    out[adverb.size()] = '\0';
    return true;
  }
  // The first reading that is an adjective (dynamique: динамика, then
  // Aдинамичный).
  const auto adjective = [](std::string_view t) {
    return t.ends_with("ый"_v1251) || t.ends_with("ой"_v1251) || t.ends_with("ий"_v1251);
  };
  std::string_view found;
  for (std::size_t k = 0; k < tran.size() && found.empty();) {
    while (k < tran.size() && (isMarker(tran[k]) || tran[k] == ';' || tran[k] == '/')) ++k;
    std::size_t end = k;
    while (end < tran.size() && !isMarker(tran[end]) && tran[end] != ';' && tran[end] != '/') ++end;
    if (adjective(tran.substr(k, end - k))) found = tran.substr(k, end - k);
    k = end;
  }
  tran = found;
  if (tran.size() < 5 || tran.size() + 1 > size || tran.find(' ') != std::string_view::npos) return false;
  std::size_t keep = 0;
  const char* tail = nullptr;
  if (tran.ends_with("ский"_v1251) || tran.ends_with("цкий"_v1251)) {
    keep = tran.size() - 1;
    tail = "";
    // автоматический: автоматически, the й dropped
  } else if (tran.ends_with("ый"_v1251) || tran.ends_with("ой"_v1251)) {
    keep = tran.size() - 2;
    tail = "о"_w1251;
  } else if (tran.ends_with("кий"_v1251) || tran.ends_with("гий"_v1251) || tran.ends_with("хий"_v1251)) {
    keep = tran.size() - 2;
    tail = "о"_w1251;
  } else {
    return false;
  }
  std::memcpy(out, tran.data(), keep);
  std::strcpy(out + keep, tail);
  return true;
}

// Whether an adjective's number and gender can be a noun's: a byte the
// lookup left open (0 gender, 2 number) fits either.
// The lookup leaves a participle read as an adjective without its number:
// the French plural ending tells it.
bool AgreesWith(const in_word* a, const in_word* n) {
  const std::size_t len = TextLength(a);
  const bool pluralText = len > 1 && (a->text[len - 1] == 's' || a->text[len - 1] == 'x');
  const unsigned char an = pluralText ? 1 : a->agr[zq::kAgrNumber], nn = n->agr[zq::kAgrNumber];
  if (an != nn && an != 2 && nn != 2) return false;
  // A masculine that ends in a bare -e (valide, vide) is the feminine too.
  const std::size_t stem = pluralText ? len - 1 : len;
  const bool bothGenders = stem > 2 && a->text[stem - 1] == 'e' &&
                           static_cast<unsigned char>(a->text[stem - 2]) != "é"_c1252 &&
                           a->agr[zq::kAgrGender] == 1;
  const unsigned char ag = bothGenders ? 0 : a->agr[zq::kAgrGender], ng = n->agr[zq::kAgrGender];
  return ag == 0 || ng == 0 || ag == 3 || ng == 3 || ag == ng;
}

// Adjectives that judge a value or name as right, wrong or unknown: after
// "N1 de N2" they judge N1, the thing the message is about (Nom du fichier
// invalide: Недопустимое имя файла, not Имя недопустимого файла).
bool JudgesTheWhole(const in_word* a) {
  static constexpr const char* kStems[] = {"invalide", "valide", "incorrect", "correct", "inconnu", "erron"_w1252,
                                           "inattendu", "manquant", "introuvable", "valable", "inexistant"};
  for (const char* stem : kStems)
    if (zq::AsciiEqualNoCase(a->text, stem, std::strlen(stem))) return true;
  return false;
}

bool IsDeWord(const in_word* w) {
  return w != nullptr && w->cls == 'P' &&
         InList(w, FrList::de_any);
}

// The gender and number a French participle's ending shows: utilisée is
// feminine, utilisés plural; pris and mis may be either number.
bool FitsNoun(const in_word* e, const in_word* n) {
  const std::size_t len = TextLength(e);
  if (len < 3) return true;
  const bool pluralText = e->text[len - 1] == 's' || e->text[len - 1] == 'x';
  const bool eitherNumber = pluralText && e->text[len - 2] == 'i';
  const std::size_t stem = pluralText ? len - 1 : len;
  const bool feminine = e->text[stem - 1] == 'e';
  const unsigned char shown = n->agr[zq::kAgrGender];
  const bool nFeminine = shown == 2 || (shown == 0 && Has(n, src::kFeminine) && !Has(n, src::kMasculine));
  const bool nMasculine = shown == 1 || (shown == 0 && Has(n, src::kMasculine) && !Has(n, src::kFeminine));
  if ((feminine && nMasculine) || (!feminine && nFeminine)) return false;
  const std::size_t nlen = TextLength(n);
  const bool nPlural = n->agr[zq::kAgrNumber] == 1 ||
                       (nlen > 1 && (n->text[nlen - 1] == 's' || n->text[nlen - 1] == 'x'));
  return eitherNumber || pluralText == nPlural;
}

}  // namespace

// Voir and portant, a command's pronoun after its hyphen, the partitive after
// ne ... que, de before an adjective, le, la, les before an infinitive, de
// façon.
bool CFrRuParser::FrReadPronounsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  // "Voir" that opens a reference to another place of the text is the
  // reader's см. (Voir ci-dessous: См. ниже), not the verb of seeing.
  // A thing "portant" a name, or "du même nom", is one with that name:
  // Un fichier portant ce nom: Файл с этим именем (not продолжающий это
  // имя), du même nom: с тем же именем.
  {
    const bool bearing = TextIs(w, "portant");
    const bool same = InList(w, FrList::du_de) && TextIs(next, "même"_w1252);
    int k = i + 1;
    while (k < word_count && k <= i + 3 && words[k] != nullptr && !TextIs(words[k], "nom") &&
           !TextIs(words[k], "noms") && std::strchr("TAR", words[k]->cls) != nullptr)
      ++k;
    if ((bearing || same) && words[i - 1] != nullptr && words[i - 1]->cls == 'N' && k < word_count &&
        k <= i + 3 && InList(words[k], FrList::nom)) {
      SetTranslation(w, "с"_w1251);
      SetClass(w, 'P');
      SetEntry(w, 'P');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrCase] = kCaseBitInstrumental;
      w->mark = 'w';
      w->state = zq::kStateFixed;
      changed = true;
      return true;
    }
  }
  // A command's object pronoun joined by its hyphen (Déplacez-le:
  // Переместите его, Sélectionnez-les: Выберите их); the hyphen goes.
  if (w->cls == '-' && InList(next, FrList::le_la_les) && next->cls == 'T' &&
      words[i - 1] != nullptr && words[i - 1]->cls == 'V' && words[i - 1]->agr[zq::kAgrPerson] == 2 &&
      (after == nullptr || after->cls != 'N')) {
    const bool plural = TextIs(next, "les");
    const bool feminine = TextIs(next, "la");
    SetClass(w, kDeleted);
    SetTranslation(next, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
    SetClass(next, 'M');
    SetEntry(next, 'M');
    std::memset(next->agr, 0, sizeof next->agr);
    next->agr[zq::kAgrPerson] = 3;
    next->agr[zq::kAgrNumber] = plural ? 1 : 0;
    next->agr[zq::kAgrGender] = feminine ? 2 : 1;
    next->agr[zq::kAgrCase] = kCaseBitAccusative;
    next->state = zq::kStateFixed;
    changed = true;
    ++i;
    return true;
  }
  // The partitive du, des, de la after ne ... que, or after contenir, is
  // the object's article (ne contient que du texte: содержит только
  // текст, not текста).
  if ((InList(w, FrList::du_des) || (TextIs(w, "de") && InList(next, FrList::la_elided))) &&
      w->cls == 'P' && words[i - 1] != nullptr) {
    const in_word* before = words[i - 1];
    const bool only = before->cls == 'D' && InList(before, FrList::que) && i > 2 &&
                      words[i - 2] != nullptr && words[i - 2]->cls == 'V';
    // A participle in -ant as well (un fichier contenant du texte:
    // файл, содержащий текст).
    const bool contains = (before->cls == 'V' && zq::AsciiEqualNoCase(before->text, "conti", 5)) ||
                          (before->cls == 'G' && before->text[0] != '\0' &&
                           std::string_view(before->text).ends_with("ant"));
    const in_word* noun = TextIs(w, "de") ? after : next;
    if ((only || contains) && noun != nullptr && (noun->cls == 'N' || noun->cls == 'A')) {
      SetClass(w, 'T');
      SetEntry(w, 'T');
      if (TextIs(w, "de")) {
        SetClass(next, kDeleted);
        // The participle's object takes its case from the participle,
        // not the genitive of "de" (contenant de la musique: музыку).
        if (before->cls == 'G') w->agr[zq::kAgrCase] = 0;
      }
      changed = true;
      return true;
    }
  }
  // "de" before an adjective is the plural partitive too (contenant de
  // nombreuses options: содержащее многочисленные параметры).
  if (InList(w, FrList::de) && w->cls == 'P' && next->cls == 'A' && words[i - 1] != nullptr &&
      words[i - 1]->cls == 'G' && std::string_view(words[i - 1]->text).ends_with("ant")) {
    SetClass(w, 'T');
    SetEntry(w, 'T');
    w->agr[zq::kAgrCase] = 0;
    changed = true;
    return true;
  }
  // le, la, les before an infinitive are its object pronoun, which Russian
  // puts after the verb (pour l'ouvrir: чтобы открыть его, Vous pouvez
  // les supprimer: Вы можете удалить их), not an article to drop.
  if (InList(w, FrList::definite_article) && w->cls == 'T' &&
      IsInfinitive(next)) {
    const bool plural = TextIs(w, "les");
    const bool feminine = TextIs(w, "la");
    SetTranslation(w, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
    SetClass(w, 'M');
    SetEntry(w, 'M');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrPerson] = 3;
    w->agr[zq::kAgrNumber] = plural ? 1 : 0;
    w->agr[zq::kAgrGender] = feminine ? 2 : 1;
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    w->state = zq::kStateFixed;
    ExchangeWords(words, cls_string, static_cast<short>(i), static_cast<short>(i + 1));
    changed = true;
    ++i;
    return true;
  }
  // "de façon" or "de manière" and an adjective say how: Russian's adverb
  // of the adjective (de façon incorrecte: неверно, de manière
  // automatique: автоматически), not неверным способом.
  if (InList(w, FrList::de) && InList(next, FrList::way_noun) &&
      after != nullptr && (after->cls == 'A' || after->cls == 'N') && after->tran != nullptr) {
    char adverb[kTranBufSize];
    if (AdverbOfAdjective(TranOf(after), adverb, sizeof adverb)) {
      SetTranslation(after, adverb);
      SetClass(after, 'D');
      SetEntry(after, 'D');
      std::memset(after->agr, 0, sizeof after->agr);
      SetClass(w, kDeleted);
      SetClass(next, kDeleted);
      changed = true;
      i += 2;
      return true;
    }
  }
  return false;
}

// de for des, au début de, son, ma and leur as determiners, pendant, an error
// during an act, a polite command after a comma.
bool CFrRuParser::FrReadDeterminersAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  // "de" for "des" before a plural adjective that precedes its noun is the
  // plural article, not of: Télécharger de nouveaux modèles: Скачать
  // новые шаблоны (not новых шаблонов). After a negation it stays the
  // genitive (Pas de nouveaux messages: Нет новых сообщений).
  if (InList(w, FrList::de) && w->cls == 'P' && words[i - 1] != nullptr &&
      (words[i - 1]->cls == 'V' || words[i - 1]->cls == 'Y' ||
       (words[i - 1]->cls == 'D' && words[i - 1]->mark == 'w' && TextIs(words[i - 1], "il")))) {
    static constexpr const char* kBefore[] = {"nouveaux", "nouvelles", "autres",   "nombreux", "nombreuses",
                                              "meilleurs", "meilleures", "petits",  "petites",  "grands",
                                              "grandes",   "vieux",      "vieilles", "jeunes",   "bons",
                                              "bonnes",    "mauvais",    "mauvaises"};
    // Verbs whose object "de" introduces keep it (dépend d'autres
    // fichiers: зависит от других файлов).
    static constexpr const char* kTakingDe[] = {"dépend"_w1252, "parl", "chang", "manqu", "agi", "souvien", "sert",
                                                "servir", "occup", "besoin"};
    bool plural = false;
    for (const char* a : kBefore) plural = plural || zq::AsciiEqualNoCase(next->text, a, std::strlen(a));
    for (const char* v : kTakingDe) plural = plural && !zq::AsciiEqualNoCase(words[i - 1]->text, v, std::strlen(v));
    if (plural && (next->cls == 'A' || next->cls == 'N')) {
      SetClass(w, 'T');
      SetEntry(w, 'T');
      w->agr[zq::kAgrNumber] = 1;
      changed = true;
      return true;
    }
  }
  // "au début de", "à la fin de" after a verb of going or putting are
  // where to: Aller au début de la liste: Перейти в начало списка (not в
  // начале).
  if (w->cls == 'P' && w->mark == 'w' && InList(w, FrList::a_au)) {
    const std::string_view t(TranOf(w));
    const char* whereTo = t == "в начале"_v1251 ? "в начало"_w1251 : t == "в конце"_v1251 ? "в конец"_w1251 : nullptr;
    int v = i - 1;
    while (v > 0 && v > i - 5 && words[v] != nullptr && std::strchr("NTA#", words[v]->cls) != nullptr) --v;
    static constexpr std::string_view kGoing[] = {"перейти"_v1251, "переход"_v1251, "перемест"_v1251,
                                                  "вернуть"_v1251, "возвра"_v1251,  "добав"_v1251,
                                                  "встав"_v1251,   "прокрут"_v1251, "перетащ"_v1251};
    bool going = false;
    if (whereTo != nullptr && v > 0 && words[v] != nullptr && words[v]->cls == 'V')
      for (std::string_view g : kGoing) going = going || std::string_view(TranOf(words[v])).starts_with(g);
    if (going) {
      SetTranslation(w, whereTo);
      changed = true;
      return true;
    }
  }
  // "son", "ma" and "leur", which the lexicon files as nouns (его, мой,
  // их), and "sa" are possessives before their noun: свой, мой, их, agreeing with
  // it (Le programme enregistre son fichier: Программа сохраняет свой
  // файл, not его файла). "son" after an article, du, au or a noun, or at
  // the end, is the sound (Durée du son: Время звука, carte son).
  const bool sounds = TextIs(w, "sons") && w->cls == 'N' && words[i - 1] != nullptr &&
                      (words[i - 1]->cls == 'T' || IsPrepositionDe(words[i - 1]));
  if (sounds) {
    SetTranslation(w, "звук"_w1251);
    w->agr[zq::kAgrNumber] = 1;
    changed = true;
    return true;
  }
  if (InList(w, FrList::possessive_noun) &&
      (w->cls == 'N' || w->cls == 'A')) {
    const in_word* before = words[i - 1];
    const bool determined = before != nullptr && (before->cls == 'T' || before->cls == 'N' || InList(before, FrList::article_joined));
    const in_word* head = next->cls == 'A' && after != nullptr ? after : next;
    const bool possessive = !determined && (next->cls == 'N' || (next->cls == 'A' && head->cls == 'N'));
    // свой refers back to a subject, so it needs a verb before it; a
    // subject's own possessive is его, which does not decline.
    bool verbBefore = false;
    for (int k = i - 1; k > 0 && words[k] != nullptr && words[k]->cls != ',' && !verbBefore; --k)
      verbBefore = std::strchr("VUYXf", words[k]->cls) != nullptr;
    const bool third = InList(w, FrList::his_her);
    if (possessive && third && !verbBefore) {
      SetTranslation(w, "его"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      changed = true;
      return true;
    }
    if (possessive) {
      SetTranslation(w, third ? "свой"_w1251 : TextIs(w, "ma") ? "мой"_w1251 : "их"_w1251);
      SetClass(w, 'A');
      SetEntry(w, 'A');
      std::memset(w->agr, 0, sizeof w->agr);
      changed = true;
      return true;
    }
    if (TextIs(w, "son") && (determined || std::strchr("*.,:;!?)", next->cls) != nullptr)) {
      SetTranslation(w, "звук"_w1251);
      SetClass(w, 'N');
      SetEntry(w, 'N');
      w->agr[zq::kAgrNumber] = 0;
      changed = true;
      return true;
    }
  }
  // "pendant" before a span of time counts it (pendant 5 secondes: в
  // течение 5 секунд); before an event it is во время.
  if (TextIs(w, "pendant") && w->cls == 'P' && _isdigit(static_cast<unsigned char>(next->text[0])) != 0) {
    SetTranslation(w, "в течение"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitGenitive;
    changed = true;
    return true;
  }
  // An error during an act is one at it: Erreur pendant l'exportation:
  // Ошибка при экспорте.
  if (TextIs(w, "pendant") && w->cls == 'P' && InList(words[i - 1], FrList::error_stems) &&
      (next->cls == 'T' || next->cls == 'N')) {
    SetTranslation(w, "при"_w1251);
    w->agr[zq::kAgrCase] = kCaseBitPrepositional;
    changed = true;
    return true;
  }
  if (TextIs(w, "lors") && InList(next, FrList::de_any)) {
    SetTranslation(w, "при"_w1251);
    SetClass(w, 'P');
    w->agr[zq::kAgrCase] = kCaseBitPrepositional;
    SetClass(next, kDeleted);
    changed = true;
    return true;
  }
  // A polite command after a comma, or after et, ou, puis in a sentence
  // with no vous: French gives a -ez form no subject only as a command
  // (Si le fichier existe, fermez le programme: ..., закройте программу;
  // Ouvrez le fichier et modifiez le texte: ... и измените текст).
  if (w->cls == 'V' && IsCommandForm(w) && w->agr[zq::kAgrPerson] == 2 && sentence_mark != '?' && i > 2 &&
      (w->agr[zq::kAgrFlags] & zq::kFlImperative) == 0) {
    const in_word* b = words[i - 1];
    const bool joined = InList(b, FrList::and_or_then) ||
                        (b->cls == ',' && TextIs(words[i - 2], "puis"));
    bool subject = false;
    for (int k = 1; k < i && !subject; ++k) subject = TextIs(words[k], "vous") || TextIs(words[k], "Vous");
    if ((std::strchr(",;:", b->cls) != nullptr && !TextIs(next, "vous")) || (joined && !subject)) {
      w->agr[zq::kAgrNumber] = 1;
      w->agr[zq::kAgrTense] = 0;
      w->agr[zq::kAgrFlags] |= zq::kFlImperative;
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      changed = true;
    }
  }
  if (IsLearntCommand(w, words[i - 1])) {
    SetClass(w, 'V');
    SetEntry(w, 'V');
    w->agr[zq::kAgrPerson] = 2;
    w->agr[zq::kAgrNumber] = 1;
    w->agr[zq::kAgrTense] = 0;
    w->agr[zq::kAgrFlags] |= zq::kFlImperative;
    // The Russian grammar has no entry for a command's form to give the
    // object's case: a command with an object governs the accusative.
    w->agr[zq::kAgrCase] = kCaseBitAccusative;
    Set(w, src::kTransitive);
    changed = true;
  }
  return false;
}

// "votre" and "vos" on the object of a command, or of a verb whose subject
// is vous, belong to the one who acts, which Russian says with свой
// (Choisissez votre langue: Выберите свой язык, Vous pouvez enregistrer
// votre travail: Вы можете сохранить свою работу), not ваш. Only the
// object right after the verb: a place or a thing named further on keeps
// ваш (Sélectionner un destinataire depuis votre carnet d'adresses).
void CFrRuParser::FrReadOwnPossessive() {
  bool vous = false;
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    const in_word* verb = words[i];
    if (verb == nullptr) continue;
    if (verb->cls == 'R' && TextIs(verb, "vous")) vous = true;
    if (verb->cls != 'V') continue;
    // A command, or any form of the second person (Synchronisez, vous
    // choisissez), or the infinitive that heads a label.
    const bool command = (verb->agr[zq::kAgrFlags] & zq::kFlImperative) != 0 || verb->agr[zq::kAgrPerson] == 2 ||
                         (i == 1 && IsInfinitive(verb));
    if (!command && !vous) continue;
    int k = i + 1;
    if (InList(words[k], FrList::tous)) ++k;
    in_word* own = words[k];
    if (own == nullptr || own->cls != 'A' || !InList(own, FrList::votre)) continue;
    SetTranslation(own, "свой"_w1251);
    // The objects listed with it are the same one's (Importez vos mots de
    // passe, vos marque-pages et vos notes: свои пароли, свои закладки ...),
    // until a verb or a preposition opens another part of the clause.
    for (int j = k + 1; j + 1 < word_count && j + 1 < kParserArraySize && words[j] != nullptr; ++j) {
      const in_word* link = words[j];
      if (link->cls == 'V' || link->cls == 'P') break;
      const bool listed = link->cls == ',' || InList(link, FrList::and_or);
      in_word* next = words[j + 1];
      if (listed && next != nullptr && next->cls == 'A' && InList(next, FrList::votre))
        SetTranslation(next, "свой"_w1251);
    }
  }
}

// A noun whose plural is written as its singular (processus, index, choix,
// prix) takes its number from its determiner or its adjective: Liste des
// processus: Список процессов, Les processus actifs: Активные процессы, not
// the singular the lookup gives a form it cannot tell. A bare noun counted
// by nombre, liste or beaucoup de is plural too (Nombre de processus:
// Количество процессов). Temps, fois and choix stay: the times of a
// measure are время, fois counts on its own, and выборы are elections.
void CFrRuParser::FrCountInvariantPlurals() {
  static constexpr const char* kPluralDeterminers[] = {
      "les",       "des",        "ces",         "mes",         "tes",    "ses",     "nos",
      "vos",       "leurs",      "aux",         "plusieurs",   "quelques", "certains", "certaines",
      "divers",    "diverses",   "différents"_w1252, "différentes"_w1252};
  static constexpr const char* kCounters[] = {"nombre", "quantité"_w1252, "liste", "beaucoup", "peu", "trop",
                                              "combien"};
  const auto in = [](const in_word* w, const auto& list) {
    for (const char* t : list)
      if (TextIs(w, t)) return true;
    return false;
  };
  const auto pluralEnding = [](const in_word* w) {
    const std::size_t n = TextLength(w);
    return n > 2 && (w->text[n - 1] == 's' || w->text[n - 1] == 'x');
  };
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'N' || w->agr[zq::kAgrNumber] != 0 || w->mark == 'w') continue;
    const std::size_t n = TextLength(w);
    // A singular read of a form in -es or -és is a plural headword the
    // lexicon gives a singular Russian on purpose (statistiques: статистика,
    // actualités: новости); no noun of an unchanging plural ends so.
    const unsigned char beforeLast = n > 1 ? static_cast<unsigned char>(w->text[n - 2]) : 0;
    if (n < 3 || (w->text[n - 1] != 's' && w->text[n - 1] != 'x' && w->text[n - 1] != 'z') ||
        (w->text[n - 1] == 's' && (beforeLast == 'e' || beforeLast == "é"_c1252)) || InList(w, FrList::invariant_plural_s))
      continue;
    bool plural = false;
    int k = i - 1;
    for (; k > 0 && words[k] != nullptr && !plural; --k) {
      const in_word* d = words[k];
      if (in(d, kPluralDeterminers)) {
        plural = true;
      } else if (d->cls == 'A' && d->agr[zq::kAgrNumber] == 1 && pluralEnding(d)) {
        plural = true;  // nouveaux processus
      } else if (d->cls != 'A') {
        break;
      }
    }
    if (!plural && k > 1 && k == i - 1 && InList(words[k], FrList::de) && in(words[k - 1], kCounters)) plural = true;
    const in_word* after = i + 1 < word_count ? words[i + 1] : nullptr;
    if (!plural && after != nullptr && after->cls == 'A' && after->agr[zq::kAgrNumber] == 1 && pluralEnding(after))
      plural = true;
    if (plural) w->agr[zq::kAgrNumber] = 1;
  }
}

// French counts information in the plural, Russian does not (Informations
// sur le fichier: Информация о файле, not Информации), nor the adjectives
// and the verb group that agree with it (Les informations supplémentaires
// seront perdues: Дополнительная информация будет потеряна). The verb group
// runs over the auxiliaries merged into their participle, the predicate,
// and the negation and adverbs between.
void CFrRuParser::FrCountInformationAsOne() {
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    if (w == nullptr || w->cls != 'N' || !TextIs(w, "informations")) continue;
    // сведения, which the lexicon gives some phrases of it (informations
    // de disponibilité: сведения о занятости), has no singular: it keeps the
    // plural or does not decline (для публикации сведений, not сведения).
    std::string_view tran(TranOf(w));
    while (!tran.empty() && tran.front() >= 'A' && tran.front() <= 'Z') tran.remove_prefix(1);
    if (tran.starts_with("сведени"_v1251)) {
      w->agr[zq::kAgrNumber] = 1;
      continue;
    }
    w->agr[zq::kAgrNumber] = 0;
    for (int j = i - 1; j > 0 && words[j] != nullptr && words[j]->cls == 'A'; --j) words[j]->agr[zq::kAgrNumber] = 0;
    for (int j = i + 1; j < word_count && j < kParserArraySize && words[j] != nullptr; ++j) {
      in_word* p = words[j];
      if (p->cls == 'K' || p->cls == 'D') continue;
      if (p->cls == 0 || std::strchr("XYVAEe", p->cls) == nullptr) break;
      if (p->agr[zq::kAgrNumber] == 1 && p->agr[zq::kAgrPerson] != 1 && p->agr[zq::kAgrPerson] != 2)
        p->agr[zq::kAgrNumber] = 0;
    }
  }
}

// An adjective after "N1 de N2" belongs to the first noun where its
// agreement says so (nombre de fichiers incorrect: неверное количество
// файлов, not количество неверных файлов) and where "de" joins a bare noun
// into one name (longueur de ligne incorrecte: неверная длина строки). It
// moves next to that noun, whose adjective the pre-transfer then puts in
// front. True when one moved.
bool CFrRuParser::FrAttachTrailingAdjective() {
  bool moved = false;
  for (int i = 1; i + 3 < word_count && i + 5 < kParserArraySize; ++i) {
    in_word* n1 = words[i];
    in_word* de = words[i + 1];
    if (n1 == nullptr || de == nullptr || n1->cls != 'N') continue;
    const bool deWord = de->cls == 'P' && InList(de, FrList::de_du);
    const bool desWord = (de->cls == 'P' || de->cls == 'T') && TextIs(de, "des");
    if (!deWord && !desWord) continue;
    int k = i + 2;
    // de la, de l': the article after "de"
    const bool article = deWord && words[k] != nullptr && words[k]->cls == 'T';
    if (article) ++k;
    if (k + 1 >= word_count) continue;
    const in_word* n2 = words[k];
    const in_word* a = words[k + 1];
    const in_word* after = words[k + 2];
    if (n2 == nullptr || a == nullptr || after == nullptr || n2->cls != 'N' || a->cls != 'A' || after->cls == 'N' ||
        after->cls == 'A')
      continue;
    const bool bare = deWord && !article && !TextIs(de, "du");
    if (!AgreesWith(a, n1)) continue;
    // A bare plural says what the many are like (les différences de
    // lignes vides: различия пустых строк) where the first noun is plural
    // too; a bare singular joins the first noun into one name.
    const std::size_t n2len = TextLength(n2);
    const bool plural2 = n2->agr[zq::kAgrNumber] == 1 ||
                         (n2len > 1 && (n2->text[n2len - 1] == 's' || n2->text[n2len - 1] == 'x'));
    const std::size_t n1len = TextLength(n1);
    const bool plural1 = n1->agr[zq::kAgrNumber] == 1 ||
                         (n1len > 1 && (n1->text[n1len - 1] == 's' || n1->text[n1len - 1] == 'x'));
    // A participle still names what was done to the whole (les dossiers
    // de calendriers sélectionnés: выбранные папки календарей).
    std::string_view atext(a->text, TextLength(a));
    while (!atext.empty() && (atext.back() == 's' || atext.back() == 'e')) atext.remove_suffix(1);
    const bool participle = EntryIs(a, 'E') || atext.ends_with("é"_w1252);
    if (AgreesWith(a, n2) && (!bare || (plural1 && plural2 && !participle)) && !JudgesTheWhole(a)) continue;
    word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(i + 1), static_cast<short>(k + 1), 1);
    moved = true;
    i = k + 1;
  }
  return moved;
}

// French repeats "de" for a second noun of a genitive (la taille du fichier
// et du dossier) and leaves it out for a second noun of the one the
// genitive depends on (la taille du fichier et la date: размер файла и
// дату, not и даты). The noun after "et" or "ou" with an article of its
// own pairs with the first noun of the chain of "de" before it; after "de",
// "du" or "des" it pairs with the last one, the genitive (la liste des
// fichiers et des dossiers: список файлов и папок).
void CFrRuParser::FrFindHeadPairs() {
  fr_head_pair_count = 0;
  const int end = word_count < kParserArraySize ? word_count : kParserArraySize;
  const auto at = [this, end](int k) -> in_word* { return k > 0 && k < end ? words[k] : nullptr; };
  const auto is = [&at](int k, char c) { return at(k) != nullptr && at(k)->cls == c; };
  for (int i = 3; i + 2 < end && fr_head_pair_count < kMaxHeadPairs; ++i) {
    const in_word* c = words[i];
    if (c == nullptr || (c->cls != 'C' && c->cls != '&') || !InList(c, FrList::and_or)) continue;
    int k = i + 1;
    const bool own = IsOwnArticle(at(k));
    const bool genitive = !own && (IsDeWord(at(k)) || (is(k, 'T') && InList(at(k), FrList::du_des)));
    if (!own && !genitive) continue;
    ++k;
    if (genitive && IsDeWord(at(k - 1)) && is(k, 'T')) ++k;  // de la, de l'
    while (is(k, 'A')) ++k;
    if (!is(k, 'N')) continue;
    in_word* n3 = words[k];
    // The chain of "de" before "et", from its last noun back to its first.
    int j = i - 1;
    while (is(j, 'A')) --j;
    const int last = j;
    int first = 0;
    while (is(j, 'N')) {
      int b = j - 1;
      while (is(b, 'A')) --b;
      int owner = 0;
      if (IsDeWord(at(b)))
        owner = b - 1;
      else if (is(b, 'T') && InList(at(b), FrList::du_des) && (is(b - 1, 'N') || is(b - 1, 'A')))
        owner = b - 1;
      else if (is(b, 'T') && IsDeWord(at(b - 1)))
        owner = b - 2;
      while (is(owner, 'A')) --owner;
      if (!is(owner, 'N')) break;
      first = j = owner;
    }
    if (first == 0) continue;
    fr_head_pairs[fr_head_pair_count][0] = words[own ? first : last];
    fr_head_pairs[fr_head_pair_count][1] = n3;
    ++fr_head_pair_count;
  }
  for (int i = 3; i < end && fr_lequel_count < kMaxHeadPairs; ++i) {
    in_word* rel = words[i];
    if (!is(i, 'S') || !is(i - 1, 'P') || !IsRelativeLequel(rel)) continue;
    const bool feminine = InList(rel, FrList::lequel_feminine);
    // The nouns before the preposition, back along their chain of "de".
    int j = i - 2;
    while (is(j, 'A')) --j;
    in_word* noun = nullptr;
    in_word* unknown = nullptr;  // the nearest whose gender the lookup left open
    for (int k = j; is(k, 'N') && noun == nullptr;) {
      const unsigned char gender = words[k]->agr[zq::kAgrGender];
      if (gender == 0 && unknown == nullptr) unknown = words[k];
      if (gender != 0 && (gender == 2) == feminine) noun = words[k];
      int b = k - 1;
      if (is(b, 'T')) --b;
      if (!IsDeWord(at(b)) && !(is(b, 'T') && InList(at(b), FrList::du_des))) break;
      k = b - 1;
      while (is(k, 'A')) --k;
    }
    if (noun == nullptr) noun = unknown != nullptr ? unknown : is(j, 'N') ? words[j] : nullptr;
    if (noun == nullptr) continue;
    fr_lequel_pairs[fr_lequel_count][0] = noun;
    fr_lequel_pairs[fr_lequel_count][1] = rel;
    ++fr_lequel_count;
  }
}

// ---- Pointing pronouns used alone ----
// celui-ci after a word stands for the thing just named, which Russian names
// with the personal pronoun: over it is над ним, not над этим тем, and
// этот declined as a noun gave этотом. "comme celle-ci" compares with it and
// keeps этот (как эта).
bool CFrRuParser::FrReadPointingPronouns() {
  bool changed = false;
  for (int i = 1; i < word_count && i < kParserArraySize; ++i) {
    in_word* that = words[i];
    if (that == nullptr || (that->text[0] != 'c' && that->text[0] != 'C')) continue;
    const bool whole = TextIs(that, "celui-ci");
    const bool split = that->mark == 'n' && InList(that, FrList::celui);
    if (!whole && !split) continue;
    const in_word* before = words[i - 1];
    // At the sentence start it is the subject the sentence before named
    // (Ceux-ci sont affichés: Они отображаются).
    if (before == nullptr || TextIs(before, "comme")) continue;
    const bool plural = InList(that, FrList::celui_plural);
    const bool feminine = InList(that, FrList::celui_feminine);
    SetTranslation(that, plural ? "они"_w1251 : feminine ? "она"_w1251 : "он"_w1251);
    SetClass(that, before->cls == 'P' ? 'M' : 'R');
    SetEntry(that, 'R');
    that->mark = 0;
    that->agr[zq::kAgrNumber] = plural ? 1 : 0;
    that->agr[zq::kAgrGender] = feminine ? 2 : 1;
    that->agr[zq::kAgrPerson] = 3;
    changed = true;
  }
  return changed;
}

// Words 1 to k-1 are nouns, their articles, adjectives and the de that joins
// them (Type de clic, Nom du fichier).
bool CFrRuParser::NamesItsNounFirst(int k) const {
  for (int n = 1; n < k && n < kParserArraySize; ++n)
    if (words[n] == nullptr || words[n]->cls == 0 || std::strchr("TNAP#", words[n]->cls) == nullptr) return false;
  return true;
}

// Word i is an adverb the lexicon holds whole that ends the sentence (par
// défaut).
bool CFrRuParser::EndsAtAdverb(int i) const {
  return i + 1 < word_count && i + 1 < kParserArraySize && words[i] != nullptr && words[i]->cls == 'D' &&
         words[i]->mark == 'w' && words[i + 1] != nullptr && words[i + 1]->cls == '*';
}

// The participle at k after "N1 de N2" whose ending fits N2 and not N1
// describes N2 (Couleur du texte affiché dans la barre: Цвет текста,
// отображаемого в панели): the phrase then keeps N2's case, with no comma
// to part it from N2. The participle describes N1 wherever both fit.
bool CFrRuParser::DescribesTheLastNoun(int k) const {
  const in_word* e = words[k];
  const in_word* n2 = words[k - 1];
  const auto isDe = [](const in_word* w) {
    return InList(w, FrList::de_any);
  };
  int d = k - 2;
  // de la, de l': the article between
  if (d >= 2 && words[d] != nullptr && !isDe(words[d]) && words[d]->cls == 'T') --d;
  if (d < 2 || !isDe(words[d]) || words[d - 1] == nullptr || words[d - 1]->cls != 'N') return false;
  return !FitsNoun(e, words[d - 1]) && FitsNoun(e, n2);
}

// ---- saisie after its noun ----
// saisie and saisies straight after a noun are the participle of saisir,
// what was entered (La valeur saisie est trop grande: Введённое значение, not
// Значение ввода); after de or an article they stay the noun ввод (champ de
// saisie: поле ввода).
bool CFrRuParser::FrReadEnteredAfterNoun() {
  bool changed = false;
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* noun = words[i - 1];
    if (w == nullptr || noun == nullptr || w->cls != 'N' || noun->cls != 'N' || (w->text[0] | 0x20) != 's' ||
        !InList(w, FrList::saisie))
      continue;
    SetTranslation(w, "ввести"_w1251);
    SetClass(w, 'E');
    SetEntry(w, 'E');
    std::memset(w->agr, 0, sizeof w->agr);
    w->agr[zq::kAgrTense] = 1;
    w->agr[zq::kAgrCase] = 8;
    w->var_count = 0;
    changed = true;
  }
  return changed;
}

// ---- N, a participle, an adverb and the verb ----
// A participle between its noun and the adverb of the main verb describes the
// noun, as one right before the verb does (Le nom saisi est déjà utilisé:
// Введённое имя уже используется, not Имя введённое уже).
bool CFrRuParser::FrReadParticipleBeforeAdverb() {
  bool changed = false;
  for (int i = 2; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* e = words[i];
    const in_word* noun = words[i - 1];
    const in_word* adverb = words[i + 1];
    const in_word* verb = words[i + 2];
    if (e == nullptr || noun == nullptr || adverb == nullptr || verb == nullptr || e->cls != 'E' || noun->cls != 'N' ||
        adverb->cls != 'D' || verb->cls == 0 || std::strchr("VXYU", verb->cls) == nullptr ||
        verb->agr[zq::kAgrPerson] == 0)
      continue;
    SetClass(e, 'A');
    changed = true;
  }
  return changed;
}

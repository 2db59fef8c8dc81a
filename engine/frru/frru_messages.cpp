// Interface messages: the set phrasings of programs' messages that Russian
// words in its own way (Aucun fichier trouvé: Файлы не найдены, Veuillez
// saisir: Введите, Impossible de: Не удалось, Vous devez vous
// authentifier), and the polite requests in them.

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

// A noun or a name written with its capital: the title of a section or a
// dialog that a reference points to.
bool TitleIn(const in_word* w) {
  return w != nullptr && isansiupper(static_cast<unsigned char>(w->text[0])) != 0 &&
         (w->cls == 'N' || w->cls == '#' || static_cast<unsigned char>(w->cls) == kCapital);
}

// The participle's own number and gender from its French ending: plural in
// -s, feminine in -e (trouvée, ouverte); lookup leaves both open on it.
bool ParticipleFits(const in_word* participle, const in_word* noun) {
  std::string_view text(participle->text, TextLength(participle));
  const bool plural = text.ends_with('s');
  if (plural) text.remove_suffix(1);
  const bool feminine = text.ends_with('e');
  const unsigned char number = noun->agr[zq::kAgrNumber], gender = noun->agr[zq::kAgrGender];
  if (number != 2 && (number == 1) != plural) return false;
  return gender == 0 || gender == 3 || (gender == 2) == feminine;
}

}  // namespace

// Êtes-vous sûr, autorisé à, besoin de, sûr, Désolé, Voyez, Si opening a
// sentence.
bool CFrRuParser::FrReadAskingAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  // "Êtes-vous sûr de vouloir ...": the question of a program that asks
  // again before it acts, Вы действительно хотите ...? (not Вы безопасны
  // хотеть). The question has put its pronoun before the copula by now.
  if (InList(w, FrList::sur_adjective) &&
      InList(next, FrList::de) && TextIs(after, "vouloir") && words[i - 1] != nullptr &&
      words[i - 1]->cls == 'X' && words[i - 1]->agr[zq::kAgrPerson] != 0) {
    in_word* copula = words[i - 1];
    // The modal takes the copula's person, and its French form with it,
    // which the rules after this read for the verb's person.
    std::memcpy(after->agr, copula->agr, sizeof after->agr);
    std::memcpy(after->text, "voulez", 7);
    SetTranslation(after, "хотеть"_w1251);
    SetClass(after, 'V');
    SetEntry(after, 'V');
    after->agr[zq::kAgrCase] = kCaseBitAccusative;
    SetTranslation(w, "действительно"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    w->state = zq::kStateFixed;  // sûre may be a word lookup did not find
    SetClass(copula, kDeleted);
    SetClass(next, kDeleted);
    changed = true;
    i += 2;
    return true;
  }
  // "être autorisé à" + infinitive is a right one has: Вы имеете право
  // изменить (not Вы разрешены к изменить), and without it the right is
  // in the genitive (Vous n'êtes pas autorisé à: Вы не имеете права).
  if (InList(w, FrList::autorise) &&
      TextIs(next, "à"_w1252) && IsInfinitive(after)) {
    const bool negated = words[i - 1] != nullptr && words[i - 1]->cls == 'K' && TextIs(words[i - 1], "pas");
    in_word* copula = negated ? (i > 2 ? words[i - 2] : nullptr) : words[i - 1];
    if (copula != nullptr && copula->cls == 'X' && copula->agr[zq::kAgrPerson] != 0 &&
        copula->agr[zq::kAgrTense] == 0) {
      std::memcpy(w->agr, copula->agr, sizeof w->agr);
      SetTranslation(w, negated ? "иметь права"_w1251 : "иметь право"_w1251);
      SetClass(w, 'V');
      SetEntry(w, 'V');
      w->state = zq::kStateFixed;
      SetClass(copula, kDeleted);
      if (negated) SetClass(words[i - 1], kDeleted);
      SetClass(next, kDeleted);
      changed = true;
      i += 1;
      return true;
    }
  }
  // "avoir besoin de" a thing is one verb, нуждаться в + prepositional
  // (Le programme a besoin de ce fichier: Программа нуждается в этом
  // файле, not имеет нужду этого файла). Before an infinitive Russian
  // says нужно with the doer in the dative, which is not done here.
  if (TextIs(w, "besoin") && w->cls == 'N' && next != nullptr && next->cls == 'P' &&
      InList(next, FrList::de_any) &&
      after != nullptr && !IsInfinitive(after)) {
    const bool negated = words[i - 1] != nullptr && words[i - 1]->cls == 'K' && TextIs(words[i - 1], "pas");
    in_word* have = negated ? (i > 2 ? words[i - 2] : nullptr) : words[i - 1];
    if (have != nullptr && have->cls == 'Y' && have->agr[zq::kAgrPerson] != 0) {
      std::memcpy(w->agr, have->agr, sizeof w->agr);
      w->agr[zq::kAgrCase] = kCaseBitPrepositional;
      SetTranslation(w, "нуждаться"_w1251);
      SetClass(w, 'V');
      SetEntry(w, 'V');
      w->state = zq::kStateFixed;
      SetClass(have, kDeleted);
      if (negated) SetClass(words[i - 1], kDeleted);
      SetTranslation(next, "в"_w1251);
      next->agr[zq::kAgrCase] = kCaseBitPrepositional;
      next->mark = 'w';
      changed = true;
      return true;
    }
  }
  // Said of the speaker or the one spoken to, "sûr" is the certainty of
  // a person (Êtes-vous sûr ? Вы уверены?, Je ne suis pas sûr: Я не
  // уверен); the safe thing (Ce mot de passe est sûr: безопасен) is said
  // of a third person only.
  if (InList(w, FrList::sur_adjective)) {
    int c = i - 1;
    while (c > 1 && words[c] != nullptr && words[c]->cls == 'K') --c;
    const in_word* copula = words[c];
    if (copula != nullptr && copula->cls == 'X' &&
        (copula->agr[zq::kAgrPerson] == 1 || copula->agr[zq::kAgrPerson] == 2)) {
      SetTranslation(w, "уверенный"_w1251);
      SetClass(w, 'A');  // sûrs may be a word lookup did not find
      SetEntry(w, 'A');
      w->state = zq::kStateFixed;
      // What one is sure of, as a clause, follows a comma (Je suis sûr
      // que le fichier existe: Я уверен, что файл существует).
      if (next != nullptr && InList(next, FrList::que)) {
        SetTranslation(next, ", что"_w1251);
        SetClass(next, 'C');
        SetEntry(next, 'C');
      }
      changed = true;
      return true;
    }
  }
  // "Désolé" that opens a message regrets what follows: К сожалению, not
  // the sad adjective.
  if (i == 1 && InList(w, FrList::desole) &&
      std::strchr(",.!*:", next->cls) != nullptr) {
    SetTranslation(w, "к сожалению"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    changed = true;
    return true;
  }
  // "Voyez" says the same, and inside a sentence either points to a
  // title in capitals as well (voir Nouvelle palette, voyez Section 4.5).
  const bool voyez = TextIs(w, "voyez");
  const bool inner = words[i - 1] != nullptr && (words[i - 1]->cls == ',' || words[i - 1]->cls == '(');
  if ((i == 1 || inner) && (TextIs(w, "voir") || voyez) &&
      (IsReferenceTarget(next, after) ||
       ((inner || voyez) && TitleIn(next->cls == 'T' ? after : next)))) {
    in_word* target = next->cls == 'T' ? after : next;
    SetTranslation(w, "см."_w1251);
    if (target != nullptr && target->cls == 'N') {
      // What it refers to is its object (См. справочную страницу), which
      // a preposition's case keeps through the relations.
      SetClass(w, 'P');
      SetEntry(w, 'P');
      w->agr[zq::kAgrCase] = kCaseBitAccusative;
      target->agr[zq::kAgrCase] = kCaseBitAccusative;
    } else {
      SetClass(w, 'D');
      SetEntry(w, 'D');
    }
    // Russian sets no comma before the reference (Для получения
    // дополнительной информации см. ...).
    if (i > 1 && words[i - 1]->cls == ',') SetClass(words[i - 1], kDeleted);
    changed = true;
    return true;
  }
  // "Si" that opens a sentence is the condition (Si le fichier existe:
  // Если файл существует); the lexicon's adverb reading (да) answers a
  // question.
  // "à partir de", looked up whole: a starting point at the head of a
  // clause or before a version, line or date (À partir de la version 3:
  // Начиная с версии 3), else the source something comes from (Charger à
  // partir d'un fichier: Загрузить из файла).
  if (w->cls == 'P' && w->mark == 'w' && w->tran != nullptr && InList(w, FrList::a_any) &&
      std::strstr(w->tran, "начиная с"_w1251) != nullptr) {
    static constexpr const char* kPoints[] = {"version", "ligne", "page", "colonne", "position", "date", "jour",
                                              "heure", "moment", "niveau", "valeur", "maintenant", "ici",
                                              "aujourd'hui", "début"_w1252, "numéro"_w1252};
    const in_word* noun = next->cls == 'T' || next->cls == 'P' ? after : next;
    bool point = words[i - 1] != nullptr && std::strchr("*,(:;&", words[i - 1]->cls) != nullptr;
    for (const char* p : kPoints) point = point || TextIs(noun, p);
    SetTranslation(w, point ? "начиная с"_w1251 : "из"_w1251);
    changed = true;
    return true;
  }
  return false;
}

// Veuillez, Notez que, Merci de, veuillez patienter.
bool CFrRuParser::FrReadRequestsAt(WordWalk& at) {
  int& i = at.i;
  in_word*& w = at.w;
  in_word*& next = at.next;
  in_word*& after = at.after;
  bool& changed = at.changed;
  // "Veuillez saisir": the polite command is Russian's imperative with
  // пожалуйста (Пожалуйста, введите), not the infinitive.
  // The familiar "Veuille" asks the same (Veuille informer l'administrateur:
  // Пожалуйста, сообщите администратору), and a reflexive the lexicon
  // holds with its "vous" (vous assurer: убедиться) is a command as well.
  if (InList(w, FrList::veuillez) &&
      (IsInfinitive(next) || (next->cls == 'V' && next->mark == 'w' && TextIs(next, "vous")))) {
    SetTranslation(w, "пожалуйста,"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    std::memset(w->agr, 0, sizeof w->agr);
    FrAskPolitely(next);
    FrAskPolitelyAfterAnd(i + 2);
    changed = true;
    ++i;
    return true;
  }
  // "Notez que", "Remarquez que", "À noter que" draw the reader's
  // attention: Обратите внимание, что (not Запишите что).
  {
    const bool note = InList(w, FrList::note_stems);
    const bool toNote = InList(w, FrList::a_any);
    in_word* que = note ? next : toNote && TextIs(next, "noter") ? after : nullptr;
    if (que != nullptr && TextLength(w) <= 9 && InList(que, FrList::que) &&
        words[i - 1] != nullptr && std::strchr("*.:;!(", words[i - 1]->cls) != nullptr) {
      // After "À noter" noter carries the words: an À left standing reads
      // as a preposition to the tables, and the clause after it loses its
      // subject's agreement.
      in_word* carrier = toNote ? next : w;
      if (carrier == nullptr) return false;  // never: the walk gives both
      SetTranslation(carrier, "обратите внимание,"_w1251);
      SetClass(carrier, 'D');
      SetEntry(carrier, 'D');
      std::memset(carrier->agr, 0, sizeof carrier->agr);
      if (toNote) SetClass(w, kDeleted);
      SetTranslation(que, "что"_w1251);
      SetClass(que, 'C');
      SetEntry(que, 'C');
      changed = true;
      i += toNote ? 2 : 1;
      return true;
    }
  }
  // "Merci de" and an act opening a sentence asks for it as "veuillez"
  // does (Merci de réessayer plus tard: Пожалуйста, повторите попытку
  // позже), not спасибо with an infinitive.
  if ((TextIs(w, "merci") || TextIs(w, "Merci")) && words[i - 1] != nullptr && std::strchr("*.:;!", words[i - 1]->cls) != nullptr &&
      IsPrepositionDe(next) && IsInfinitive(after)) {
    SetTranslation(w, "пожалуйста,"_w1251);
    SetClass(w, 'D');
    SetEntry(w, 'D');
    SetClass(next, kDeleted);
    after->agr[zq::kAgrPerson] = 2;
    after->agr[zq::kAgrNumber] = 1;
    after->agr[zq::kAgrFlags] |= zq::kFlImperative;
    after->agr[zq::kAgrCase] = kCaseBitAccusative;
    changed = true;
    i += 2;
    return true;
  }
  // The lexicon's phrase "veuillez patienter" writes пожалуйста without the
  // comma that sets it off (Пожалуйста, подождите).
  if (TextIs(w, "veuillez") && w->mark == 'w') {
    const std::string_view t(TranOf(w));
    const std::size_t at = t.find("пожалуйста "_v1251);
    if (at != std::string_view::npos && t.size() + 1 < kTranBufMax) {
      char fixed[kTranBufSize];
      const std::size_t head = at + "пожалуйста"_v1251.size();
      std::memcpy(fixed, t.data(), head);
      fixed[head] = ',';
      std::memcpy(fixed + head + 1, t.data() + head, t.size() - head);
      fixed[t.size() + 1] = '\0';
      SetTranslation(w, fixed);
      changed = true;
    }
  }
  return false;
}

// Messages that say nothing is there: "Pas de N" is Нет and the genitive
// (Pas de paquet obsolète: Нет устаревшего пакета), and "Aucun N trouvé"
// says of the noun that it was not found (Файл не найден, not Никакой
// найденный файл): it is read as "N n'est pas trouvé", whose negated
// participle the passes already write short. True when it changed one.
bool CFrRuParser::FrReadNothingMessage() {
  in_word* first = word_count > 3 ? words[1] : nullptr;
  if (first == nullptr) return false;
  if (TextIs(first, "pas") && InList(words[2], FrList::de)) {
    SetClass(first, 'D');
    SetEntry(first, 'D');
    SetTranslation(first, "нет"_w1251);
    return true;
  }
  // "Pas assez de N": Недостаточно and the genitive.
  if (TextIs(first, "pas") && TextIs(words[2], "assez") && InList(words[3], FrList::de)) {
    SetClass(first, 'D');
    SetEntry(first, 'D');
    SetTranslation(first, "недостаточно"_w1251);
    SetClass(words[2], kDeleted);
    return true;
  }
  if (!TextIs(first, "aucun") && !TextIs(first, "aucune")) return false;
  // The sentence: aucun, a noun, words of its name (de and its article
  // among them), then the participle, at the end or before a comma or the
  // preposition of what follows (Aucun paquet trouvé pour :).
  if (words[2] == nullptr || words[2]->cls != 'N') return false;
  const auto participleAt = [this](int k) {
    const in_word* w = words[k];
    const in_word* end = k + 1 < word_count ? words[k + 1] : nullptr;
    if (w == nullptr || end == nullptr || std::strchr("*.!:,;P", end->cls) == nullptr) return false;
    std::string_view text(w->text, TextLength(w));
    if (text.ends_with('s')) text.remove_suffix(1);
    if (text.ends_with('e')) text.remove_suffix(1);
    return text.ends_with("é"_w1252) || text.ends_with("u");
  };
  int last = 3;
  while (last < word_count && words[last] != nullptr && !participleAt(last) &&
         (std::strchr("NA#", words[last]->cls) != nullptr || IsPrepositionDe(words[last]) ||
          (words[last]->cls == 'T' && IsPrepositionDe(words[last - 1]))))
    ++last;
  // The name ends on the noun or its adjective, not on "de".
  if (last >= word_count || !participleAt(last) || std::strchr("NA#", words[last - 1]->cls) == nullptr) return false;
  in_word* participle = words[last];
  // What was not found is said as done, whatever follows it (Пакет не
  // найден для:, not не находится).
  Set(participle, src::kShortForm);
  // "aucun" becomes the negation, and "est" is put before the participle.
  SetClass(first, 'K');
  SetEntry(first, 'K');
  SetTranslation(first, "не"_w1251);
  const bool feminine = TextIs(first, "aucune");
  std::memcpy(first->text, "ne", 3);
  word_count = MoveWordBlock(queue, words, cls_string, static_cast<short>(last), 1, 1);
  in_word* copula = FrInsert(last, 'X', "est");
  if (copula == nullptr) return true;
  SetEntry(copula, 'X');
  copula->agr[zq::kAgrPerson] = 3;
  if (feminine) words[1]->agr[zq::kAgrGender] = words[1]->agr[zq::kAgrGender] == 0 ? 2 : words[1]->agr[zq::kAgrGender];
  return true;
}

// "aucun" before its noun. In a clause whose verb "ne" negates, it is the
// adjective никакой, agreeing with the Russian noun (Aucune clé n'est
// disponible: Никакой ключ не доступен); a label without a verb says that
// there is none: Нет and the genitive (Aucune action: Нет действия, Aucun
// préréglage à exporter: Нет предустановки для экспорта). True when it
// changed one.
bool CFrRuParser::FrReadNoneWord() {
  bool changed = false;
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* noun = words[i + 1];
    if (w == nullptr || noun == nullptr || w->cls != 'K' || !InList(w, FrList::aucun)) continue;
    // "aucun de vos comptes": ни один из.
    if (InList(noun, FrList::de_des)) {
      SetTranslation(w, TextIs(w, "aucune") ? "ни одна"_w1251 : "ни один"_w1251);
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetTranslation(noun, "из"_w1251);
      SetClass(noun, 'P');
      SetEntry(noun, 'P');
      noun->agr[zq::kAgrCase] = kCaseBitGenitive;
      changed = true;
      continue;
    }
    if (noun->cls != 'N') continue;
    bool clause = false;
    for (int j = i + 2; j < word_count && j < kParserArraySize && words[j] != nullptr && words[j]->cls != '*'; ++j)
      clause = clause || (InList(words[j], FrList::ne) && words[j]->cls == 'K') ||
               (words[j]->cls == 'V' && words[j]->agr[zq::kAgrPerson] != 0);
    const in_word* before = words[i - 1];
    const bool opens = before == nullptr || std::strchr("*(:;", before->cls) != nullptr;
    if (!clause && opens) {
      SetClass(w, 'D');
      SetEntry(w, 'D');
      SetTranslation(w, "нет"_w1251);
      // The genitive comes as after "Pas de": a silent preposition that
      // governs it over the noun's group.
      if (in_word* de = FrInsert(i + 1, 'P', "")) {
        SetEntry(de, 'P');
        de->agr[zq::kAgrCase] = kCaseBitGenitive;
        ++i;
      }
    } else {
      SetClass(w, 'A');
      SetEntry(w, 'A');
      SetTranslation(w, "никакой"_w1251);
      w->agr[zq::kAgrGender] = 0;
    }
    changed = true;
  }
  return changed;
}

// A message whose only verb is a participle after its noun states what
// became of the noun (Module trouvé.: Модуль найден, Application non
// trouvée.: Приложение не найдено), read as "N est participe". A label (no
// final stop) names the noun instead (Périphériques non configurés:
// ненастроенные устройства) and is left alone, unless "avec succès" or
// "introuvable" makes it a message. The noun's name may run on
// with "de" and adjectives; after the participle only "avec succès" or an
// agent with "par" may follow.
bool CFrRuParser::FrReadParticipleMessage() {
  // "introuvable" says what a participle would (не найден), and a message
  // of it, or of a participle with "avec succès", says the same without its
  // stop (Commande introuvable: Команда не найдена, not Не найденная
  // команда; Commande exécutée avec succès: Команда выполнена успешно).
  auto notFound = [](const in_word* w) { return InList(w, FrList::introuvable); };
  // So does "non pris en charge" or "non supporté" after its noun, with or
  // without a stop (Clé non prise en charge: Клавиша не поддерживается).
  auto unsupported = [this](int j) {
    const in_word* w = words[j];
    if (j < 2 || !TextIs(words[j - 1], "non") || w == nullptr) return false;
    const std::string_view text(w->text, TextLength(w));
    if (text == "pris" || text == "prise" || text == "prises")
      return w->mark == 'w' || (j + 2 < word_count && TextIs(words[j + 1], "en") && TextIs(words[j + 2], "charge"));
    return text == "supporté"_v1252 || text == "supportée"_v1252 || text == "supportés"_v1252 ||
           text == "supportées"_v1252;
  };
  const bool stopped = sentence_mark == '.' || sentence_mark == '!';
  int last = word_count - 1;
  while (last > 1 && words[last] != nullptr && std::strchr("*.!", words[last]->cls) != nullptr) --last;
  int k = 1;
  if (FrAt(k) != nullptr && words[k]->cls == 'T') ++k;
  const in_word* noun = FrAt(k);
  if (noun == nullptr || noun->cls != 'N' || k + 1 > last) return false;
  // The participle: the first word of lookup's participle entry after the
  // noun's name.
  int p = k + 1;
  while (p <= last && words[p] != nullptr && words[p]->entry_cls != 'E' && !notFound(words[p]) && !unsupported(p)) {
    const in_word* w = words[p];
    const bool name = std::strchr("NA#", w->cls) != nullptr || (w->cls == 'T' && IsPrepositionDe(words[p - 1])) ||
                      ((w->cls == 'P' || w->cls == 'T') && IsPrepositionDe(w));
    const bool beforeParticiple = (w->cls == 'D' || TextIs(w, "non")) && p + 1 <= last;
    if (!name && !beforeParticiple) return false;
    ++p;
  }
  if (p > last || words[p] == nullptr) return false;
  // avancé, élevé and condensé name a kind or a level (Paramètres avancés.:
  // Дополнительные параметры, Priorité élevée.: Высокий приоритет),
  // nothing that became of the noun.
  if (InList(words[p], FrList::level_adjective_stems))
    return false;
  const bool lost = notFound(words[p]);
  const bool support = unsupported(p);
  // introuvable has one form for both genders: only its number agrees;
  // "pris" keeps its s in the singular, and the phrase is left to agree
  // with the head noun.
  if (!support && (lost ? (noun->agr[zq::kAgrNumber] != 2 &&
              (noun->agr[zq::kAgrNumber] == 1) != (words[p]->text[TextLength(words[p]) - 1] == 's'))
           : !ParticipleFits(words[p], noun)))
    return false;
  // "avec succès", as two words or looked up whole (успешно).
  const bool success = (p + 2 == last && TextIs(words[p + 1], "avec") && TextIs(words[p + 2], "succès"_w1252)) ||
                       (p + 1 == last && TextIs(words[p + 1], "avec") && words[p + 1]->mark == 'w');
  // A heading before a colon names the things (Fichiers non pris en
  // charge : Неподдерживаемые файлы:).
  if (!stopped && !lost && !success && (!support || sentence_mark == ':')) return false;
  // A noun the lexicon gave no gender has it from its article; where the
  // participle's ending then leaves the head for the noun after "de", it
  // describes that noun (Une copie du fichier modifié: Копия изменённого
  // файла, not Копия файла изменена).
  const in_word* article = k > 1 ? words[k - 1] : nullptr;
  if (noun->agr[zq::kAgrGender] == 0 && article != nullptr && article->cls == 'T') {
    const bool feminine = InList(article, FrList::feminine_article);
    const bool masculine = InList(article, FrList::masculine_article);
    std::string_view text(words[p]->text, TextLength(words[p]));
    if (text.ends_with('s')) text.remove_suffix(1);
    const bool participleFeminine = text.ends_with('e');
    int n2 = p - 1;
    while (n2 > k && words[n2] != nullptr && words[n2]->cls != 'N') --n2;
    if (n2 > k && ((feminine && !participleFeminine) || (masculine && participleFeminine)) &&
        ParticipleFits(words[p], words[n2]))
      return false;
  }
  // What may follow it.
  // The phrase's "en charge", where lookup left it apart, goes with it.
  const int tail = support && words[p]->mark != 'w' && TextIs(words[p + 1], "en") ? p + 2 : p;
  if (tail < last && !(lost && words[tail + 1] != nullptr && std::strchr(",:", words[tail + 1]->cls) != nullptr)) {
    bool agent = TextIs(words[tail + 1], "par");
    for (int j = tail + 2; agent && j <= last; ++j)
      agent = words[j] != nullptr && std::strchr("NAT#", words[j]->cls) != nullptr;
    if (!success && !agent) return false;
  }
  // The copula goes before the adverbs and "non" that lead up to the
  // participle, "non" turning into the verb's negation.
  int at = p;
  while (at - 1 > k && words[at - 1] != nullptr && (words[at - 1]->cls == 'D' || TextIs(words[at - 1], "non"))) --at;
  in_word* w = words[at];
  const bool negated = TextIs(w, "non");
  if (negated) {
    SetClass(w, 'K');
    SetEntry(w, 'K');
    SetTranslation(w, "не"_w1251);
    std::memcpy(w->text, "ne", 3);
  }
  const bool plural = noun->agr[zq::kAgrNumber] == 1;
  in_word* copula = FrInsert(negated ? at + 1 : at, 'X', plural ? "sont" : "est");
  if (copula == nullptr) return true;
  SetEntry(copula, 'X');
  copula->agr[zq::kAgrPerson] = 3;
  copula->agr[zq::kAgrNumber] = plural ? 1 : 0;
  return true;
}

bool CFrRuParser::FrReadMessagePatterns() {
  bool changed = false;
  fr_pronoun_count = 0;
  fr_left_count = 0;
  for (int i = 3; i + 1 < word_count && i < kParserArraySize; ++i) FrFindPronounAntecedent(i);
  // "Laisser vide", "Laissez ce champ vide": what it is left as is in the
  // instrumental (Оставить пустым, Оставьте пустым это поле), the
  // adjective of the object's gender once the relations have settled it.
  for (int i = 1; i + 1 < word_count && i + 1 < kParserArraySize; ++i) {
    in_word* verb = words[i];
    if (verb == nullptr || verb->cls != 'V' || !zq::AsciiEqualNoCase(verb->text, "laiss", 5)) continue;
    const auto emptyWord = [](const in_word* x) {
      return x != nullptr && x->cls == 'A' && InList(x, FrList::empty);
    };
    in_word* adjective = words[i + 1];
    if (emptyWord(adjective)) {
      SetTranslation(adjective, "пустым"_w1251);
      SetClass(adjective, 'D');
      SetEntry(adjective, 'D');
      std::memset(adjective->agr, 0, sizeof adjective->agr);
      changed = true;
      continue;
    }
    int j = i + 1;
    while (j < word_count && words[j] != nullptr && (words[j]->cls == 'T' || words[j]->cls == 'A') && !emptyWord(words[j]))
      ++j;
    if (j + 1 >= word_count || words[j] == nullptr || words[j]->cls != 'N' || !emptyWord(words[j + 1]) ||
        fr_left_count >= kMaxHeadPairs)
      continue;
    const in_word* end = j + 2 < word_count ? words[j + 2] : nullptr;
    if (end != nullptr && end->cls != 0 && std::strchr("NA", end->cls) != nullptr) continue;
    // As an adverb it stays after its noun instead of joining it in front.
    adjective = words[j + 1];
    SetTranslation(adjective, "пустым"_w1251);
    SetClass(adjective, 'D');
    SetEntry(adjective, 'D');
    std::memset(adjective->agr, 0, sizeof adjective->agr);
    fr_left_pairs[fr_left_count][0] = words[j];
    fr_left_pairs[fr_left_count][1] = adjective;
    ++fr_left_count;
    changed = true;
  }
  // A stressed pronoun after a preposition (derrière lui, avec elle, pour
  // eux, au-dessus de celui-ci) is the personal pronoun the preposition
  // declines (за ним, с ней, для них, над ним), not the dative ему or the
  // determiner этот.
  for (int i = 2; i < word_count && i < kParserArraySize; ++i) {
    in_word* w = words[i];
    const in_word* before = words[i - 1];
    if (w == nullptr || before == nullptr || before->cls != 'P' || w->text[0] == '\0') continue;
    static constexpr struct {
      const char* french;
      unsigned char gender;
      unsigned char number;
    } kStressed[] = {{"lui", 1, 0},      {"elle", 2, 0},      {"eux", 1, 1},       {"elles", 2, 1},
                     {"celui-ci", 1, 0}, {"celle-ci", 2, 0}, {"ceux-ci", 1, 1}, {"celles-ci", 2, 1}};
    // celle-ci in three words comes here as celle, its -ci gone (marked n).
    for (const auto& p : kStressed) {
      const std::size_t n = std::strlen(p.french);
      const bool split = n > 3 && p.french[n - 3] == '-' && w->mark == 'n' && TextLength(w) == n - 3 &&
                         zq::AsciiEqualNoCase(w->text, p.french, n - 3);
      if (!TextIs(w, p.french) && !split) continue;
      SetTranslation(w, p.number == 1 ? "они"_w1251 : p.gender == 2 ? "она"_w1251 : "он"_w1251);
      SetClass(w, 'R');
      SetEntry(w, 'R');
      std::memset(w->agr, 0, sizeof w->agr);
      w->agr[zq::kAgrPerson] = 3;
      w->agr[zq::kAgrNumber] = p.number;
      w->agr[zq::kAgrGender] = p.gender;
      w->agr[zq::kAgrAspect] = 1;  // the form with н- a preposition takes (него, ней)
      changed = true;
      break;
    }
  }
  // "n'a d'effet que si": ne ... que limits, it does not deny, so the de
  // of the object is no negation's genitive (имеет эффект, только если).
  for (int i = 1; i + 4 < word_count && i + 4 < kParserArraySize; ++i) {
    in_word* de = words[i + 2];
    if (!InList(words[i], FrList::ne) || words[i + 1] == nullptr ||
        std::strchr("VYU", words[i + 1]->cls) == nullptr || !InList(de, FrList::de) ||
        words[i + 3] == nullptr || words[i + 3]->cls != 'N' || !InList(words[i + 4], FrList::que))
      continue;
    SetClass(de, kDeleted);
    changed = true;
  }
  // Conjunctions whose clause French puts in the subjunctive: "pour que"
  // asks for a result, чтобы and the past (pour que la fenêtre soit fermée:
  // чтобы окно было закрыто); "jusqu'à ce que" waits for an act, пока and
  // the negated future (пока загрузка не будет завершена); "avant que" is
  // followed by one act, the perfective (прежде чем появится подменю);
  // "bien que" concedes, хотя. The lexicon holds the first two whole.
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* head = words[i];
    const in_word* next = words[i + 1];
    if (head == nullptr || next == nullptr) continue;
    const int gap = next->pos - head->pos;
    enum class Kind { kNone, kResult, kUntil, kBefore } kind = Kind::kNone;
    if (head->mark == 'w' && TextIs(head, "pour") && gap >= 9)
      kind = Kind::kResult;
    else if (head->mark == 'w' && TextIs(head, "jusqu'à"_w1252) && gap >= 14)
      kind = Kind::kUntil;
    else if (head->cls == 'C' && TextIs(head, "avant") && head->tran != nullptr &&
             std::strncmp(head->tran, "прежде чем"_w1251, 10) == 0)
      kind = Kind::kBefore;
    else if (head->mark == 'w' && TextIs(head, "bien") && head->tran != nullptr &&
             std::strncmp(head->tran, "хотя"_w1251, 4) == 0) {
      SetTranslation(head, "хотя"_w1251);
      SetClass(head, 'C');
      SetEntry(head, 'C');
      std::memset(head->agr, 0, sizeof head->agr);
      changed = true;
      continue;
    }
    if (kind == Kind::kNone) continue;
    // The clause's subject, then its verb: soit and a participle, or a
    // finite form.
    int v = i + 1;
    while (v < word_count && words[v] != nullptr && words[v]->cls != 0 && std::strchr("TANRD#", words[v]->cls) != nullptr &&
           !TextIs(words[v], "soit") && !TextIs(words[v], "soient"))
      ++v;
    if (v >= word_count || v == i + 1 || words[v] == nullptr) continue;
    in_word* verb = words[v];
    const bool be = InList(verb, FrList::soit);
    if (be && !(v + 1 < word_count && words[v + 1] != nullptr && std::strchr("AEV", words[v + 1]->cls) != nullptr))
      continue;
    if (!be && (std::strchr("VU", verb->cls) == nullptr || verb->agr[zq::kAgrPerson] == 0)) continue;
    if (kind != Kind::kBefore) {
      SetTranslation(head, kind == Kind::kResult ? "чтобы"_w1251 : "пока"_w1251);
      SetClass(head, 'C');
      SetEntry(head, 'C');
      std::memset(head->agr, 0, sizeof head->agr);
    }
    if (be) {
      // быть in the tense the conjunction asks for, agreeing with the
      // subject as était does.
      if (kind == Kind::kBefore) continue;
      SetTranslation(verb, "быть"_w1251);
      SetClass(verb, 'X');
      SetEntry(verb, 'X');
      verb->agr[zq::kAgrPerson] = 3;
      verb->agr[zq::kAgrNumber] = TextIs(verb, "soient") ? 1 : 0;
      verb->agr[zq::kAgrTense] = kind == Kind::kResult ? 1 : 2;
    } else {
      verb->agr[zq::kAgrAspect] = 1;
      verb->agr[zq::kAgrFlags] |= zq::kFlActDone;
      if (kind == Kind::kResult) verb->agr[zq::kAgrTense] = 1;
    }
    changed = true;
    if (kind != Kind::kUntil) continue;
    if (!be) {
      FrPrependPreText(verb, "не "_w1251);
    } else if (in_word* no = FrInsert(v, 'D', "не"_w1251)) {
      SetEntry(no, 'D');
      ++i;
    }
  }
  // "Peut-on supprimer ce fichier ?": whether it may be done, можно ли and
  // the one act (Можно ли удалить этот файл?), not Могут удалить.
  // The question's on stands before peut by now, the hyphen between them
  // gone or going.
  if (sentence_mark == '?' && word_count > 3 && TextIs(words[1], "on")) {
    int k = 2;
    while (k < word_count && words[k] != nullptr && static_cast<unsigned char>(words[k]->cls) == kDeleted) ++k;
    in_word* can = k + 1 < word_count ? words[k] : nullptr;
    if (TextIs(can, "peut") && IsInfinitive(words[k + 1])) {
      SetClass(words[1], kDeleted);
      SetTranslation(can, "можно ли"_w1251);
      SetClass(can, 'D');
      SetEntry(can, 'D');
      std::memset(can->agr, 0, sizeof can->agr);
      MarkOneAct(words[k + 1]);
      changed = true;
    }
  }
  // "Ce n'est pas facile": Russian says what it is not in one word (Это
  // непросто, Это невозможно), not the particle before an adjective.
  for (int i = 1; i + 4 < word_count && i + 4 < kParserArraySize; ++i) {
    in_word* be = words[i + 2];
    in_word* adjective = words[i + 4];
    if (!TextIs(words[i], "ce") || !InList(words[i + 1], FrList::ne) ||
        !InList(be, FrList::est_etait) || !TextIs(words[i + 3], "pas") || adjective->cls != 'A')
      continue;
    static constexpr struct {
      const char* french;
      const char* russian;
    } kNot[] = {{"facile", "непросто"_w1251},       {"simple", "непросто"_w1251},
                {"possible", "невозможно"_w1251},   {"difficile", "несложно"_w1251},
                {"nécessaire"_w1252, "необязательно"_w1251}, {"évident"_w1252, "неочевидно"_w1251},
                {"grave", "не страшно"_w1251}};
    const char* russian = nullptr;
    for (const auto& n : kNot)
      if (TextIs(adjective, n.french)) russian = n.russian;
    if (russian == nullptr) continue;
    SetTranslation(adjective, russian);
    SetClass(adjective, 'D');
    SetEntry(adjective, 'D');
    std::memset(adjective->agr, 0, sizeof adjective->agr);
    // "facile à utiliser": the act it is not easy to do follows bare
    // (Это непросто использовать).
    if (i + 6 < word_count && InList(words[i + 5], FrList::a_unaccented) && IsInfinitive(words[i + 6]))
      SetClass(words[i + 5], kDeleted);
    SetTranslation(words[i], "это"_w1251);
    SetClass(words[i], 'N');
    SetEntry(words[i], 'N');
    std::memset(words[i]->agr, 0, sizeof words[i]->agr);
    SetClass(words[i + 1], kDeleted);
    SetClass(words[i + 3], kDeleted);
    // The present copula stays as a verb for the clause's commas (Это
    // непросто, так как ...); Russian writes none.
    if (!TextIs(be, "est")) {
      SetTranslation(be, "было"_w1251);
      SetClass(be, 'D');
      SetEntry(be, 'D');
      std::memset(be->agr, 0, sizeof be->agr);
    }
    changed = true;
  }
  for (int i = 1; i + 2 < word_count && i + 2 < kParserArraySize; ++i) {
    in_word* w = words[i];
    in_word* next = words[i + 1];
    in_word* after = words[i + 2];
    if (w == nullptr || next == nullptr || after == nullptr) continue;
    // "Vous devez vous authentifier (pour ...)": Russian messages ask for
    // the step itself, Необходимо пройти аутентификацию, not Вы должны
    // аутентифицироваться.
    if (TextIs(w, "vous") && TextIs(next, "devez") && TextIs(after, "vous") && i + 3 < word_count &&
        TextIs(words[i + 3], "authentifier")) {
      SetClass(w, kDeleted);
      SetClass(after, kDeleted);
      after = words[i + 3];
      SetTranslation(next, "необходимо"_w1251);
      SetClass(next, 'D');
      SetEntry(next, 'D');
      std::memset(next->agr, 0, sizeof next->agr);
      SetTranslation(after, "пройти аутентификацию"_w1251);
      SetClass(after, 'D');
      SetEntry(after, 'D');
      std::memset(after->agr, 0, sizeof after->agr);
      changed = true;
      i += 3;
      continue;
    }
  }
  return changed;
}

void CFrRuParser::FrAskPolitely(in_word* verb) {
  verb->agr[zq::kAgrPerson] = 2;
  verb->agr[zq::kAgrNumber] = 1;
  verb->agr[zq::kAgrFlags] |= zq::kFlImperative;
  verb->agr[zq::kAgrCase] = kCaseBitAccusative;
}

void CFrRuParser::FrAskPolitelyAfterAnd(int from) {
  // "Veuillez vérifier le port et vous assurer que ...": each infinitive
  // joined by et is the same request (проверьте ... и убедитесь), up to the
  // end of the sentence's clause.
  for (int k = from; k + 1 < word_count && k + 1 < kParserArraySize; ++k) {
    const in_word* et = words[k];
    if (et == nullptr || et->cls == 0 || std::strchr(".:;!?", et->cls) != nullptr) return;
    in_word* verb = words[k + 1];
    if (!TextIs(et, "et") || verb == nullptr) continue;
    if (IsInfinitive(verb) || (verb->cls == 'V' && verb->mark == 'w' && TextIs(verb, "vous"))) FrAskPolitely(verb);
  }
}

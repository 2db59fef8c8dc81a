// Which French preposition a Russian one becomes where its first sense is
// wrong: en for a language, a unit or a format, de for с with the genitive,
// à for what is added to a list, sur for what is clicked, the preposition a
// French verb governs, and the article and preposition of the names of
// cities and countries.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/cp_literal.h"
#include "common/misc_text.h"
#include "engine/fromru/fromru_actions.h"
#include "engine/lookup/class_letters.h"
#include "engine/rufr/rufr_parser.h"
#include "engine/rufr/rufr_transfer_words.h"
#include "engine/rules/parser_base.h"

using namespace zq::literals;
using namespace zq::fromru;
using namespace zq::rufr;

namespace {

bool StartsWithVowel(const char* french) {
  return french[0] != '\0' && std::strchr("aeiouyAEIOUY", french[0]) != nullptr;
}

}  // namespace

void CRuFrParser::InALanguage() {
  // на is sur for a surface, but a text is en a language (на французском
  // языке: en français; Перевести на французский: Traduire en français),
  // bare, without язык.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    if (p->cls != 'P' || !TextIs(p, "на"_w1251)) continue;
    int n = k + 1;
    while (n < word_count - 1 && words[n]->cls == 'T') ++n;
    in_word* w = words[n];
    char first[kTranBufSize];
    FirstTranslation(w, first);
    // язык stands before its adjective by now (la langue russe).
    const bool language = w->cls == 'N' && LemmaIs(w, "язык"_w1251) && n + 1 < word_count;
    if (language) {
      w = words[n + 1];
      FirstTranslation(w, first);
    }
    // A language is an adjective of a people whose entry is a noun as
    // well (русский: russeNrusse), with язык or nothing beside it.
    if (w->cls != 'A' || first[0] == '\0') continue;
    const char* noun = std::strchr(first + 1, 'N');
    if (noun == nullptr || std::strncmp(noun + 1, first, static_cast<std::size_t>(noun - first)) != 0) continue;
    const int last = language ? n + 1 : n;
    const in_word* next = last + 1 < word_count ? words[last + 1] : nullptr;
    if (next != nullptr && (next->cls == 'N' || (next->cls == 'A' && !GbSet(next, kAgrShort)))) continue;
    RuSetTranslation(p, "en");
    for (int t = k + 1; t < last; ++t) SetClass(words[t], kDeleted);
    RebuildSentence();
  }
}

void CRuFrParser::FromWithGenitive() {
  // с with the genitive is from, not with: Удалить с сервера, Supprimer du
  // serveur; Скопировать с диска, Copier depuis le disque reads as well.
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    if (p->cls != 'P' || (!TextIs(p, "с"_w1251) && !TextIs(p, "со"_w1251))) continue;
    int n = k + 1;
    while (n < word_count - 1 && words[n]->cls != 0 && std::strchr("TAO", words[n]->cls) != nullptr) ++n;
    const in_word* noun = words[n];
    if (noun->cls != 'N' || noun->state < zq::kStateFound) continue;
    // The analysis gives с the instrumental; the noun's ending tells the
    // case it is in: every instrumental ends so, no genitive does.
    static constexpr const char* kInstrumental[] = {"ом"_w1251, "ем"_w1251, "ём"_w1251, "ой"_w1251, "ей"_w1251,
                                                     "ою"_w1251, "ею"_w1251, "ью"_w1251, "ами"_w1251, "ями"_w1251, "ыми"_w1251, "ими"_w1251,
                                                     "ием"_w1251};
    const std::string_view text(noun->text);
    bool instrumental = false;
    for (const char* ending : kInstrumental) instrumental = instrumental || text.ends_with(ending);
    if (instrumental || text.size() < 3) continue;
    RuSetTranslation(p, "de");
  }
}

void CRuFrParser::InAUnit() {
  // A size or a time given в a unit is given en that unit, bare (Высота в
  // пикселях: Hauteur en pixels, was dans les pixels; Интервал в
  // секундах: Intervalle en secondes).
  static constexpr const char* kUnits[] = {
      "пиксель"_w1251, "пиксел"_w1251,  "пункт"_w1251,    "байт"_w1251,    "килобайт"_w1251, "мегабайт"_w1251,
      "гигабайт"_w1251, "бит"_w1251,    "секунда"_w1251,  "миллисекунда"_w1251, "минута"_w1251, "час"_w1251,
      "день"_w1251,    "процент"_w1251, "градус"_w1251,   "символ"_w1251,  "сантиметр"_w1251, "миллиметр"_w1251,
      "дюйм"_w1251,    "кадр"_w1251,    "сэмпл"_w1251,    "герц"_w1251,    "килогерц"_w1251, "децибел"_w1251,
      nullptr};
  bool changed = false;
  for (int k = 1; k + 2 < word_count; ++k) {
    in_word* p = words[k];
    in_word* t = words[k + 1];
    const in_word* n = words[k + 2];
    if (p->cls != 'P' || !TextIs(p, "в"_w1251) || !GbHas(p, kAgrCase, kCaseBitPrepositional) || t->cls != 'T' ||
        t->text[0] != '\0' || n->cls != 'N' || Gb(n, kAgrNumber) != 1 || n->lemma == nullptr ||
        !OneOfWords(n->lemma, kUnits))
      continue;
    RuSetTranslation(p, "en");
    SetClass(t, kDeleted);
    changed = true;
  }
  if (changed) RebuildSentence();
}

void CRuFrParser::AddTo() {
  // What is added в a list, a playlist or the favourites is added to it:
  // à (Добавить файл в плейлист: Ajouter un fichier à la liste de
  // lecture, was dans la liste); где it is added stays dans.
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    if (p->cls != 'P' || !TextIs(p, "в"_w1251) || std::strncmp(TranslationOf(p), "dans", 4) != 0) continue;
    // The form of the noun tells where to from where in (в список, в
    // списке): the analysis leaves it both cases of в, and the
    // prepositional ends in -е or -и.
    int n = k + 1;
    while (n < word_count && words[n]->cls != 0 && std::strchr("TA", words[n]->cls) != nullptr) ++n;
    if (n >= word_count || words[n]->cls != 'N' || !GbHas(words[n], kAgrCase, kCaseBitAccusative)) continue;
    const std::string_view form(words[n]->text);
    if (form.ends_with("е"_w1251) || form.ends_with("и"_w1251)) continue;
    int v = k - 1;
    while (v > 1 && words[v]->cls != 0 && std::strchr("TANPX", words[v]->cls) != nullptr) --v;
    if ((words[v]->cls != 'V' && words[v]->cls != 'E') ||
        !(LemmaIs(words[v], "добавить"_w1251) || LemmaIs(words[v], "добавлять"_w1251)))
      continue;
    RuSetTranslation(p, kA);
  }
}

void CRuFrParser::IntoAFormat() {
  // What is saved, exported or converted в PDF goes into a format: en PDF
  // (Экспорт в PDF: Export en PDF, was dans PDF; Преобразовать в MP3:
  // Convertir en MP3). The format is a name in capitals right after в.
  static constexpr const char* kInto[] = {
      "сохранить"_w1251,     "сохранять"_w1251,       "сохранение"_w1251,      "экспорт"_w1251,
      "экспортировать"_w1251, "экспортирование"_w1251, "преобразовать"_w1251,   "преобразовывать"_w1251,
      "преобразование"_w1251, "конвертировать"_w1251,  "конвертация"_w1251,     "конвертирование"_w1251,
      "перекодировать"_w1251, "кодировать"_w1251,      "закодировать"_w1251,    "кодирование"_w1251,
      "записать"_w1251,      "сжать"_w1251,           "вывод"_w1251,           "вывести"_w1251,
      "выгрузить"_w1251,     nullptr};
  for (int k = 2; k + 1 < word_count; ++k) {
    in_word* p = words[k];
    const in_word* name = words[k + 1];
    if (p->cls != 'P' || !TextIs(p, "в"_w1251) || static_cast<unsigned char>(name->cls) != zq::cls::kUnknownCapital ||
        !Abbreviation(name->text))
      continue;
    // Back over the object to the verb or noun of the act.
    int v = k - 1;
    while (v > 1 && words[v]->cls != 0 && std::strchr("TANP", words[v]->cls) != nullptr &&
           !(words[v]->lemma != nullptr && OneOfWords(words[v]->lemma, kInto)))
      --v;
    if (words[v]->lemma == nullptr || !OneOfWords(words[v]->lemma, kInto)) continue;
    RuSetTranslation(p, "en");
  }
}

void CRuFrParser::GovernedPrepositions() {
  // A verb whose French takes its object through a preposition where the
  // Russian one takes it directly: Нажмите кнопку, Appuyez sur le bouton.
  struct Governed {
    const char* verb;
    const char* preposition;
  };
  static constexpr Governed kGoverned[] = {{"appuyer", "sur"}, {"cliquer", "sur"}};
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    in_word* next = words[k + 1];
    // начинаться с, what a name or a line begins with: commencer par (Les
    // noms commencent par un point, was du point).
    if (v != nullptr && v->cls == 'V' && next != nullptr && next->cls == 'P' && TextIs(next, "с"_w1251) &&
        (LemmaIs(v, "начинаться"_w1251) || LemmaIs(v, "начинать"_w1251) ||
                                                     LemmaIs(v, "начаться"_w1251) || LemmaIs(v, "начать"_w1251))) {
      RuSetTranslation(next, "par");
      if (k + 2 < word_count && words[k + 2]->cls == 'T' && !Has(words[k + 2], ru::kDefinite))
        Set(words[k + 2], ru::kIndefinite);
      continue;
    }
    // A name in Latin letters is a button's or a key's (Appuyez sur OK).
    if (v == nullptr || v->cls != 'V' || next == nullptr ||
        (next->cls != 'T' && next->cls != 'N' && static_cast<unsigned char>(next->cls) != "Й"_c1251))
      continue;
    char first[kTranBufSize];
    strncpy0(first, TranslationOf(v), kTranBufMax);
    if (char* semicolon = std::strchr(first, ';')) *semicolon = '\0';
    for (const Governed& g : kGoverned)
      if (std::strcmp(first, g.verb) == 0) {
        RuInsert(k + 1, 'P', g.preposition);
        RebuildSentence();
        ++k;
        break;
      }
  }
}

void CRuFrParser::ClickOnScreenThings() {
  for (int k = 1; k + 1 < word_count; ++k) {
    in_word* v = words[k];
    if (v == nullptr || v->cls != 'V' || !IsPressVerb(v)) continue;
    in_word* next = words[k + 1];
    // щёлкнуть по значку: one clicks sur the icon.
    if (next != nullptr && next->cls == 'P' && LemmaIs(next, "по"_w1251)) {
      RuSetTranslation(v, "cliquer");
      RuSetTranslation(next, "sur");
      continue;
    }
    // A label in quotes is a button's: Cliquez sur « Annuler ».
    if (next != nullptr && (next->text[0] == '"' || std::strcmp(next->text, "«"_w1251) == 0)) {
      RuSetTranslation(v, "cliquer");
      if (RuInsert(k + 1, 'P', "sur") != nullptr) RebuildSentence();
      ++k;
      continue;
    }
    // The thing pressed is the word right after the verb: a qualified one
    // (Нажмите красную кнопку) is as often a key or a device's button. Its
    // adjective has already moved behind it here (le bouton rouge).
    const int at = next != nullptr && next->cls == 'T' ? k + 2 : k + 1;
    in_word* noun = at < word_count ? words[at] : nullptr;
    const in_word* after = at + 1 < word_count ? words[at + 1] : nullptr;
    if (noun != nullptr && noun->cls == 'N' && IsOnScreenThing(noun) && (after == nullptr || after->cls != 'A'))
      RuSetTranslation(v, "cliquer");
  }
}

void CRuFrParser::PlaceNames() {
  RebuildSentence();
  // это before a verb other than être is cela: ce stands only before être
  // (Cela aide, C'est).
  for (int k = 1; k + 1 < word_count - 1; ++k)
    if (words[k]->cls == 'R' && TextIs(words[k], "это"_w1251) && std::strcmp(TranslationOf(words[k]), "ce") == 0 &&
        (words[k + 1]->cls == 'V' || (words[k + 1]->cls == 'K' && k + 2 < word_count - 1 && words[k + 2]->cls == 'V')))
      RuSetTranslation(words[k], "cela");
  // sous forme de names the form bare (Données sous forme de liste).
  for (int k = 1; k + 1 < word_count - 1; ++k)
    if (words[k]->cls == 'P' && std::strcmp(TranslationOf(words[k]), "sous forme de") == 0 && words[k + 1]->cls == 'T' &&
        words[k + 1]->text[0] == '\0') {
      Clear(words[k + 1], ru::kDefinite);
      Clear(words[k + 1], ru::kIndefinite);
    }
  // в конец, в начале: à la fin, au début, and the thing whose end it is
  // is the known one (à la fin du fichier, au début de la ligne); в режиме
  // is en mode, bare (en mode lecture seule), в формате au format, в
  // интернете sur internet.
  // при запуске, при нажатии: at the moment of the act, au démarrage, au
  // clic.
  static constexpr struct {
    const char* russian;
    const char* lemma;
    const char* preposition;
    bool article;
  } kPlaces[] = {{"в"_w1251, "конец"_w1251, "à"_w1252, true},     {"в"_w1251, "начало"_w1251, "à"_w1252, true},
                 {"в"_w1251, "формат"_w1251, "à"_w1252, true},    {"в"_w1251, "режим"_w1251, "en", false},
                 {"в"_w1251, "интернет"_w1251, "sur", false},     {"при"_w1251, "запуск"_w1251, "à"_w1252, true},
                 {"при"_w1251, "нажатие"_w1251, "à"_w1252, true}, {"при"_w1251, "щелчок"_w1251, "à"_w1252, true},
                 {"при"_w1251, "старт"_w1251, "à"_w1252, true},  {"до"_w1251, "конец"_w1251, "jusqu'à"_w1252, true},
                 {"до"_w1251, "начало"_w1251, "jusqu'à"_w1252, true}};
  for (int k = 3; k < word_count - 1; ++k) {
    in_word* noun = words[k];
    const in_word* preposition = words[k - 2];
    const auto* row = std::find_if(std::begin(kPlaces), std::end(kPlaces), [&](const auto& r) {
      const bool in = static_cast<unsigned char>(r.russian[0]) == "в"_c1251;
      return LemmaIs(noun, r.lemma) && (TextIs(preposition, r.russian) || (in && TextIs(preposition, "во"_w1251)));
    });
    if (noun->cls != 'N' || row == std::end(kPlaces) || words[k - 1]->cls != 'T' || words[k - 1]->text[0] != '\0' ||
        preposition->cls != 'P' || Gb(noun, kAgrNumber) == 1)
      continue;
    RuSetTranslation(words[k - 2], row->preposition);
    if (!row->article) {
      Clear(words[k - 1], ru::kDefinite);
      Clear(words[k - 1], ru::kIndefinite);
      continue;
    }
    if (k + 2 < word_count && words[k + 1]->cls == 'P' && words[k + 1]->text[0] == '\0' &&
        std::strcmp(TranslationOf(words[k + 1]), "de") == 0 && words[k + 2]->cls == 'N' &&
        !Has(words[k + 2], ru::kProperNoun)) {
      // строки, кнопки there are the genitive of one line, one button: a
      // genitive plural never ends in а, я, ы or и (строк, кнопок, файлов).
      const std::string_view form(words[k + 2]->text);
      if (words[k + 2]->agr[kAgrNumber] == 2 ||
          (form.ends_with("а"_w1251) || form.ends_with("я"_w1251) || form.ends_with("ы"_w1251) ||
           form.ends_with("и"_w1251)))
        words[k + 2]->agr[kAgrNumber] = 0;
      if (in_word* t = RuInsert(k + 2, 'T', "")) {
        Set(t, ru::kDefinite);
        t->agr[kAgrNumber] = words[k + 3]->agr[kAgrNumber];
        t->agr[kAgrGender] = words[k + 3]->agr[kAgrGender];
      }
      RebuildSentence();
    }
  }
  for (int k = 1; k < word_count - 1; ++k) {
    in_word* noun = words[k];
    if (noun == nullptr || noun->cls != 'N') continue;
    const PlaceRow* place = PlaceOf(TranslationOf(noun));
    // в городе, with no word between: en ville.
    if (place == nullptr && LemmaIs(noun, "город"_w1251) && noun->agr[kAgrNumber] == 0 && k >= 3 &&
        words[k - 1]->cls == 'T' && words[k - 1]->text[0] == '\0' && words[k - 2]->cls == 'P' &&
        (TextIs(words[k - 2], "в"_w1251) || TextIs(words[k - 2], "во"_w1251)) &&
        std::strncmp(TranslationOf(noun), "ville", 5) == 0) {
      Clear(words[k - 1], ru::kDefinite);
      Clear(words[k - 1], ru::kIndefinite);
      RuSetTranslation(words[k - 2], "en");
    }
    if (place == nullptr) continue;
    // A proper name is written with its capital whatever place it takes in
    // the sentence.
    RuSetTranslation(noun, place->capital);
    noun->agr[kAgrGender] = place->kind == Place::kFeminine ? 2 : 1;
    if (place->kind == Place::kPlural) noun->agr[kAgrNumber] = 1;
    in_word* article = words[k - 1]->cls == 'T' && words[k - 1]->text[0] == '\0' ? words[k - 1] : nullptr;
    in_word* preposition = article != nullptr && k >= 2 && words[k - 2]->cls == 'P' ? words[k - 2] : nullptr;
    if (article == nullptr) continue;
    auto noArticle = [&] {
      Clear(article, ru::kDefinite);
      Clear(article, ru::kIndefinite);
    };
    auto definite = [&] {
      Set(article, ru::kDefinite);
      Clear(article, ru::kIndefinite);
      article->agr[kAgrGender] = noun->agr[kAgrGender];
      article->agr[kAgrNumber] = noun->agr[kAgrNumber];
    };
    const bool en = place->kind == Place::kFeminine || (place->kind == Place::kMasculine && StartsWithVowel(place->capital));
    if (place->kind == Place::kCity) {
      noArticle();
      if (preposition != nullptr && (TextIs(preposition, "в"_w1251) || TextIs(preposition, "во"_w1251)))
        RuSetTranslation(preposition, kA);
    } else if (preposition != nullptr && (TextIs(preposition, "в"_w1251) || TextIs(preposition, "во"_w1251))) {
      if (en) {
        noArticle();
        RuSetTranslation(preposition, "en");
      } else {
        definite();
        RuSetTranslation(preposition, kA);
      }
    } else if (preposition != nullptr && (TextIs(preposition, "из"_w1251) || TextIs(preposition, "изо"_w1251)) && en) {
      noArticle();
      RuSetTranslation(preposition, "de");
    } else {
      definite();
    }
  }
}

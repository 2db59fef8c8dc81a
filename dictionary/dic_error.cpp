/*
 * Keeps three values for each thread about the last dictionary failure: an error number, the errno
 * of that moment and a named defect. An operation clears them with DicClearError, a failure fills
 * them through DicSetError or DicSetDefect, and the exported getters read them back on the same
 * thread. DicDescribeFailure uses none of this state: it turns the numbers it is handed into a
 * sentence by way of the defect table.
 */
#include "dictionary/dic_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/cp_literal.h"

using namespace zq::literals;

namespace {

// The error word of the calling thread, as errno is: an engine on one
// thread never reads what a dictionary of another thread failed with.
// Hidden, so each library that holds the dictionary sources has its own.
thread_local short g_dicError = 0;
thread_local int g_runtimeError = 0;
thread_local short g_defect = zq::kDicDefectNone;

// The words for each defect, English and Russian, in the order of the
// enumeration.
struct DefectText {
  zq::DicDefect defect;
  const char* english;
  const char* russian;
};

// Rows are found by their defect field, not by position. A defect without a row would be described
// by the bare error number only.
const DefectText kDefectTexts[] = {
    {zq::kDicDefectOpen, "the file cannot be opened", "файл не открывается"_w1251},
    {zq::kDicDefectEmpty, "the file is empty", "файл пуст"_w1251},
    {zq::kDicDefectShortHeader, "the file is shorter than a dictionary header",
     "файл короче заголовка словаря"_w1251},
    {zq::kDicDefectSignature, "the file is not a dictionary (unknown signature)",
     "файл не является словарём (неизвестная подпись)"_w1251},
    {zq::kDicDefectHeaderSum, "the header is damaged (its sum does not match)",
     "заголовок повреждён (не сходится сумма)"_w1251},
    {zq::kDicDefectCut, "the file is cut short (shorter than its header records)",
     "файл обрезан (короче записанной в заголовке длины)"_w1251},
    {zq::kDicDefectUnfinished, "the file has no index: its writing never finished",
     "в файле нет указателя: запись не была закончена"_w1251},
    {zq::kDicDefectLayout, "the header's offsets or sizes lie outside the file",
     "смещения или размеры в заголовке выходят за пределы файла"_w1251},
    {zq::kDicDefectIndex, "the letter index does not fit the file",
     "буквенный указатель не помещается в файле"_w1251},
    {zq::kDicDefectIndexCell, "the letter index is damaged (a cell points outside the entries or into an entry)",
     "буквенный указатель повреждён (ячейка указывает вне статей или внутрь статьи)"_w1251},
    {zq::kDicDefectEndMarker, "the entries do not end with their end marker",
     "статьи не кончаются меткой конца"_w1251},
    {zq::kDicDefectExtraBlock, "the block of entry texts cannot be read", "блок текстов статей не читается"_w1251},
    {zq::kDicDefectMemory, "there is not enough memory", "не хватает памяти"_w1251},
    {zq::kDicDefectEntries, "an entry is damaged or cannot be found through the index",
     "статья повреждена или не находится через указатель"_w1251},
    {zq::kDicDefectCount, "the entries counted differ from the header's count",
     "число статей не совпадает с записанным в заголовке"_w1251},
    {zq::kDicDefectNoHeaderSum, "the header carries no sum (written by an older version)",
     "в заголовке нет суммы (записан старой версией)"_w1251},
    {zq::kDicDefectFileSum, "the file is damaged (its bytes differ from the sum recorded beside it)",
     "файл повреждён (его байты не сходятся с суммой, записанной рядом с ним)"_w1251},
};

// Returns null for kDicDefectNone, which has no row, and for any number outside the table.
const DefectText* FindDefect(short defect) {
  for (const DefectText& t : kDefectTexts)
    if (t.defect == defect) return &t;
  return nullptr;
}

// The defect an error number stands for when no defect was named.
zq::DicDefect DefectOfError(short error) {
  switch (error) {
    case zq::kDicErrorFile:
      return zq::kDicDefectOpen;
    case zq::kDicErrorMemory:
      return zq::kDicDefectMemory;
    case zq::kDicErrorFormat:
      return zq::kDicDefectLayout;
    // Argument, not-found and in-use errors end here, so their description is just the number, as
    // in "error 200".
    default:
      return zq::kDicDefectNone;
  }
}

}  // namespace

namespace zq {

void DicClearError() {
  // DicSetError copies errno, so a value left by an earlier call would otherwise be recorded as
  // the cause of a failure that had no system error, such as a wrong header.
  errno = 0;
  g_runtimeError = 0;
  g_dicError = 0;
  g_defect = kDicDefectNone;
}

short DicSetError(short error) {
  // Call this before any clean-up that may change errno. g_defect is left as it was, so a defect
  // named earlier stays until DicClearError.
  g_runtimeError = errno;
  g_dicError = error;
  return error;
}

short DicSetDefect(short error, DicDefect defect) {
  g_defect = defect;
  return DicSetError(error);
}

}  // namespace zq

short zq_dict_dic_errno(void) { return g_dicError; }

int zq_dict_errno(void) { return g_runtimeError; }

short zq_dict_dic_defect(void) { return g_defect; }

const char* DicDescribeFailure(short error, short defect, int runtimeError, short russian, char* out,
                               std::size_t cap) {
  if (out == nullptr || cap == 0) return out;
  // A named defect wins over the error number: 202 with kDicDefectCut tells of a cut file, while
  // 202 with no defect falls back to kDicDefectLayout.
  const DefectText* text = FindDefect(defect != zq::kDicDefectNone ? defect : static_cast<short>(DefectOfError(error)));
  if (text == nullptr) {
    std::snprintf(out, cap, russian != 0 ? "ошибка %d"_w1251 : "error %d", error);
    return out;
  }
  const char* words = russian != 0 ? text->russian : text->english;
  // With runtimeError ENOENT the English text becomes "the file cannot be opened (No such file or
  // directory)"; with 0 the plain words are used.
  if (text->defect == zq::kDicDefectOpen && runtimeError != 0) {
    // The system's own words for the cause are English only; the number
    // is there for the Russian text.
    if (russian != 0)
      std::snprintf(out, cap, "%s (ошибка %d)"_w1251, words, runtimeError);
    else
      std::snprintf(out, cap, "%s (%s)", words, std::strerror(runtimeError));
  } else {
    // snprintf cuts a text longer than cap - 1 bytes and still ends it with NUL.
    std::snprintf(out, cap, "%s", words);
  }
  return out;
}

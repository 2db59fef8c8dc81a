#include "dictionary/dic_array.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/char_class.h"
#include "common/language.h"
#include "common/misc_path.h"
#include "dictionary/dic.h"
#include "dictionary/dic_error.h"
#include "dictionary/dic_header.h"
#include "dictionary/dic_password.h"

namespace {

// The pair codes of the six pair lists, in list order.
constexpr const char* kPairCodes[] = {"ENRU", "RUEN", "FRRU", "RUFR", "DERU", "RUDE"};
constexpr short kPairLists = 6;

// The base dictionaries of each pair, in list order.
constexpr const char* kBaseDictionaries[kPairLists][2] = {
    {"baseenru.dic", "baseru.dig"}, {"baseruen.dic", "baseen.dig"}, {"basefrru.dic", "baseru.dig"},
    {"baserufr.dic", "basefr.dig"}, {"basederu.dic", "baseru.dig"}, {"baserude.dic", "basede.dig"},
};

// Items of a list's parameter text are separated by any of these.
constexpr const char kItemSeparators[] = ";, \t)";

// The list of a pair code (its first four characters, ignoring case), or -1.
short ListOf(const char* pair) {
  if (pair == nullptr) return -1;
  for (short i = 0; i < kPairLists; ++i)
    if (zq::AsciiEqualNoCase(pair, kPairCodes[i], 4)) return i;
  return -1;
}

const char* Directory(const CDicSys* sys) { return sys->m_path != nullptr ? sys->m_path : ""; }

bool HasSeparator(const char* path) { return std::strpbrk(path, "\\/") != nullptr; }

CDicArray* DescriptorAt(const SCObArray& list, int i) { return static_cast<CDicArray*>(list[i]); }

// Puts a new descriptor into `list`: appended with pos -1, in place of the
// one at pos, or at pos with the list grown to it. False when it could not
// be made.
bool Put(SCObArray* list, short pos, const char* name, unsigned char mode) {
  auto* desc = new (std::nothrow) CDicArray(name, mode, 1);
  if (desc == nullptr) return false;
  try {
    if (pos < 0) {
      list->Add(desc);
    } else if (pos < list->GetSize()) {
      delete (*list)[pos];
      list->SetAt(pos, desc);
    } else {
      list->SetAtGrow(pos, desc);
    }
  } catch (const std::bad_alloc&) {
    delete desc;
    return false;
  }
  return true;
}

// Records the dictionaries of `chain` at the end of `list`, each with its
// path and mode; the mark bit is dropped when the mode has other bits.
void Record(CDicSys* sys, short chain, SCObArray* list) {
  const SCObArray& c = sys->m_chains[chain];
  for (int i = 0; i < c.GetSize(); ++i) {
    const CDic* dic = sys->At(chain, i);
    unsigned char mode = static_cast<unsigned char>(dic->m_mode);
    if ((mode & kDicModeMark) != 0 && (mode & ~kDicModeMark) != 0) mode &= static_cast<unsigned char>(~kDicModeMark);
    Put(list, -1, dic->m_path, mode);
  }
}

// The name under which a descriptor's dictionary is loaded first: a name
// without a folder lives in the system's directory.
std::string PrimaryName(const CDicSys* sys, const char* path) {
  if (HasSeparator(path)) return path;
  return std::string(Directory(sys)) + path;
}

// Whether a path must be quoted so that the parameter text gives it back.
bool NeedsQuotes(const char* path) { return std::strpbrk(path, ";, \t)\"\r\n") != nullptr; }

void AppendPath(SCString& out, const char* path) {
  if (!NeedsQuotes(path)) {
    out += path;
    return;
  }
  out += '"';
  for (const char* p = path; *p != 0; ++p) {
    if (*p == '"') out += '"';
    out += *p;
  }
  out += '"';
}

void AppendList(SCString& out, const SCObArray& list, const char* code) {
  bool first = true;
  char mode[8];
  for (int i = 0; i < list.GetSize(); ++i) {
    const CDicArray* desc = DescriptorAt(list, i);
    if (desc == nullptr || desc->m_path.IsEmpty()) continue;
    if (first) {
      out += "\n-C";
      out += code;
      out += ' ';
    } else {
      out += ';';
    }
    first = false;
    AppendPath(out, desc->m_path);
    std::snprintf(mode, sizeof mode, ":%u", static_cast<unsigned>(desc->m_mode));
    out += mode;
  }
}

// An item of a list's text: its path and its mode.
struct ParmItem {
  std::string path;
  unsigned char mode = 0;
};

// A mode: one to three digits of a value up to 255.
bool ParseMode(const std::string& digits, unsigned char* mode) {
  if (digits.empty() || digits.size() > 3) return false;
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 255) return false;
  *mode = static_cast<unsigned char>(value);
  return true;
}

// Takes the mode off the end of an unquoted item: the text after its last
// ':' when that is a mode. Anything else (a drive letter's colon, a name
// with a colon) belongs to the path.
void SplitMode(std::string& path, unsigned char* mode) {
  std::size_t colon = path.rfind(':');
  if (colon != std::string::npos && ParseMode(path.substr(colon + 1), mode)) path.resize(colon);
}

// Reads the next item of `text` from `*pos` on. False when none is left.
bool NextItem(const char* text, std::size_t* pos, ParmItem* item) {
  std::size_t i = *pos;
  while (text[i] != 0 && std::strchr(kItemSeparators, text[i]) != nullptr) ++i;
  if (text[i] == 0) {
    *pos = i;
    return false;
  }
  item->path.clear();
  item->mode = 0;
  if (text[i] == '"') {
    // A quoted path: everything up to the closing mark, "" standing for a
    // mark; then an optional ':' and mode, up to the next separator.
    for (++i; text[i] != 0; ++i) {
      if (text[i] == '"') {
        if (text[i + 1] != '"') {
          ++i;
          break;
        }
        ++i;
      }
      item->path += text[i];
    }
    std::string tail;
    while (text[i] != 0 && std::strchr(kItemSeparators, text[i]) == nullptr) tail += text[i++];
    if (!(tail.size() > 1 && tail[0] == ':' && ParseMode(tail.substr(1), &item->mode))) item->path += tail;
  } else {
    while (text[i] != 0 && std::strchr(kItemSeparators, text[i]) == nullptr) item->path += text[i++];
    SplitMode(item->path, &item->mode);
  }
  *pos = i;
  return true;
}

}  // namespace

// --- CDicArray --------------------------------------------------------------

CDicArray::CDicArray() = default;

CDicArray::CDicArray(const char* path, short mode, short flag)
    : m_flag(static_cast<unsigned char>(flag)), m_path(path), m_mode(static_cast<unsigned char>(mode)) {}

CDicArray::~CDicArray() { m_path.Empty(); }

namespace zq::dicsys {

void SelectLists(CDicSys* sys) {
  short list = ListOf(sys->m_language);
  if (list < 0) {
    sys->m_currentList = nullptr;
    return;
  }
  char inverted[5];
  std::memcpy(inverted, kPairCodes[list], 5);
  InvertLanguages(inverted);
  SCObArray* other = &sys->m_lists[ListOf(inverted)];
  sys->m_currentList = &sys->m_lists[list];
  const bool fromRussian = zq::BeginsWithR(kPairCodes[list]);
  sys->m_fromRussianList = fromRussian ? sys->m_currentList : other;
  sys->m_toRussianList = fromRussian ? other : sys->m_currentList;
}

}  // namespace zq::dicsys

short DicArrayInit(CDicSys* sys) {
  if (sys == nullptr) return 0;
  zq::dicsys::SelectLists(sys);
  return 1;
}

SCObArray* DicArraySelect(CDicSys* sys, const char* language) {
  if (sys == nullptr) return nullptr;
  if (language != nullptr) DicSysSetLanguage(sys, language);
  return sys->m_currentList;
}

short DicArraySet(CDicSys* sys, short pos, const char* path, short mode, short full) {
  if (sys == nullptr || sys->m_currentList == nullptr || path == nullptr) return -1;
  std::string name = full != 0 ? std::string(path) : Directory(sys) + std::string(path);
  if (!Put(sys->m_currentList, pos, name.c_str(), static_cast<unsigned char>(mode))) return -1;
  return pos;
}

void DicArrayRemoveAll(CDicSys* sys, SCObArray* list) {
  if (sys == nullptr || list == nullptr) return;
  for (int i = 0; i < list->GetSize(); ++i) delete (*list)[i];
  list->RemoveAll();
}

void DicArrayFree(CDicSys* sys) {
  if (sys == nullptr) return;
  for (auto& list : sys->m_lists) DicArrayRemoveAll(sys, &list);
}

short DicArrayLoad(CDicSys* sys, SCObArray* list, short report) {
  if (sys == nullptr || list == nullptr) return -1;
  short result = 0;
  for (int i = 0; i < list->GetSize(); ++i) {
    const CDicArray* desc = DescriptorAt(*list, i);
    if (desc == nullptr || desc->m_path.IsEmpty()) continue;
    const char* path = desc->m_path;
    const char* fileName = GetFileName(path);
    const std::string names[] = {PrimaryName(sys, path), std::string(Directory(sys)) + fileName, fileName};
    bool loaded = false;
    DicLoadFailure failure;
    for (int n = 0; n < 3 && !loaded; ++n) {
      if ((n > 0 && names[n] == names[n - 1]) || (n == 2 && names[2] == names[0])) continue;
      CDic* dic = nullptr;
      loaded = zq::dicsys::Load(sys, -1, names[n].c_str(), desc->m_mode, &dic) != zq::dicsys::LoadResult::kFailed;
      const bool found = zq_dict_dic_defect() != zq::kDicDefectOpen;
      if (!loaded && (failure.error == 0 || (failure.defect == zq::kDicDefectOpen && found))) {
        failure.error = zq_dict_dic_errno() != 0 ? zq_dict_dic_errno() : zq::kDicErrorFile;
        failure.defect = zq_dict_dic_defect();
        failure.runtimeError = zq_dict_errno();
      }
    }
    if (!loaded) {
      failure.path = names[0];
      try {
        sys->m_failures.push_back(std::move(failure));
      } catch (const std::bad_alloc&) {
        // The failure still counts in the result.
      }
      if (report != 0) result = 1;
    }
  }
  return result;
}

void DicArrayUnLoad(CDicSys* sys, SCObArray* list) {
  if (sys == nullptr || list == nullptr) return;
  for (int i = 0; i < list->GetSize(); ++i) {
    const CDicArray* desc = DescriptorAt(*list, i);
    if (desc != nullptr && !desc->m_path.IsEmpty()) DicQueUnLoad(sys, PrimaryName(sys, desc->m_path).c_str(), 0);
  }
  DicArrayRemoveAll(sys, list);
}

short DicArrayUpdate(CDicSys* sys) {
  if (sys == nullptr || sys->m_currentList == nullptr) return -1;
  // A dictionary operation works on one dictionary at a time; the user's
  // lists stay as they are while it runs.
  if (sys->m_operationCode != 0) return 0;
  DicArrayRemoveAll(sys, sys->m_currentList);
  Record(sys, kDicChainDirection, sys->m_currentList);
  const char first = sys->m_language[0];
  const bool intoRussian = first == 'E' || first == 'D' || first == 'P' || first == 'F';
  Record(sys, intoRussian ? kDicChainRussian : kDicChainOther, sys->m_currentList);
  return 0;
}

int DicArrayParmStr(CDicSys* sys, SCString& out) {
  if (sys == nullptr) return -1;
  short list = ListOf(sys->m_language);
  if (list >= 0) {
    char inverted[5];
    std::memcpy(inverted, kPairCodes[list], 5);
    InvertLanguages(inverted);
    short other = ListOf(inverted);
    AppendList(out, sys->m_lists[list], kPairCodes[list]);
    AppendList(out, sys->m_lists[other], kPairCodes[other]);
  }
  return out.GetLength();
}

int DicArrayParmStr(CDicSys* sys, char* out, std::size_t cap) {
  if (sys == nullptr || out == nullptr) return -1;
  SCString text;
  DicArrayParmStr(sys, text);
  const std::size_t have = strnlen(out, cap);
  const std::size_t add = static_cast<std::size_t>(text.GetLength());
  if (have >= cap || cap - have <= add) return -1;
  std::memcpy(out + have, static_cast<const char*>(text), add + 1);
  return static_cast<int>(have + add);
}

short DicArrayAddPath(CDicSys* sys, short pos, const char* pair, const char* text) {
  if (sys == nullptr || text == nullptr) return 0;
  short index = ListOf(pair);
  if (index < 0) return -1;
  SCObArray* list = &sys->m_lists[index];
  if (list->GetSize() != 0) DicArrayUnLoad(sys, list);
  std::size_t at = 0;
  ParmItem item;
  while (NextItem(text, &at, &item))
    if (!item.path.empty()) Put(list, pos, item.path.c_str(), item.mode);  // "" names no file
  return static_cast<short>(list->GetSize() - 1);
}

short DicIsBaseDictionary(const char* pair, const char* path) {
  const short list = ListOf(pair);
  if (list < 0 || path == nullptr) return 0;
  const char* name = GetFileName(path);
  for (const char* base : kBaseDictionaries[list])
    if (std::strlen(name) == std::strlen(base) && zq::AsciiEqualNoCase(name, base, std::strlen(base))) return 1;
  return 0;
}

void DicSysLoadCommon(CDicSys* sys) {
  if (sys == nullptr) return;
  DicArrayFree(sys);
  for (short i = 0; i < kPairLists; ++i)
    for (const char* base : kBaseDictionaries[i])
      Put(&sys->m_lists[i], -1, (std::string(Directory(sys)) + base).c_str(), sys->m_baseMode);
  DicArrayLoad(sys, sys->m_currentList, 1);
  DicQueEnumerate(sys);
}

short DicSysSetBaseMode(CDicSys* sys, short mode) {
  if (sys == nullptr || !DicIsBaseMode(mode)) return 0;
  sys->m_baseMode = static_cast<unsigned char>(mode);
  return 1;
}

short DicQueLoadSpellDicChain(CDicSys* sys) {
  if (sys == nullptr) return 0;
  DicQueClearSpellDicChain(sys);
  return static_cast<short>(DicArrayLoad(sys, &sys->m_lists[kDicListSpellNonRussian], 1) |
                            DicArrayLoad(sys, &sys->m_lists[kDicListSpellRussian], 1));
}

short DicQueLoadThesaurusDicChain(CDicSys* sys) {
  if (sys == nullptr) return 0;
  DicQueClearSpellDicChain(sys);
  return static_cast<short>(DicArrayLoad(sys, &sys->m_lists[kDicListThesaurusNonRussian], 1) |
                            DicArrayLoad(sys, &sys->m_lists[kDicListThesaurusRussian], 1));
}

void DicQueClearSpellDicChain(CDicSys* sys) {
  if (sys == nullptr) return;
  for (short chain : {kDicChainSpellRussian, kDicChainSpellNonRussian}) {
    while (sys->m_chains[chain].GetSize() > 0) zq::dicsys::Unload(sys, sys->At(chain, 0));
    sys->m_chains[chain].RemoveAll();
    ++sys->m_changes;
  }
}

namespace {

short UpdateFromChains(CDicSys* sys, short nonRussianList, short russianList) {
  if (sys == nullptr) return 0;
  DicArrayRemoveAll(sys, &sys->m_lists[nonRussianList]);
  DicArrayRemoveAll(sys, &sys->m_lists[russianList]);
  Record(sys, kDicChainSpellRussian, &sys->m_lists[russianList]);
  Record(sys, kDicChainSpellNonRussian, &sys->m_lists[nonRussianList]);
  return -1;
}

}  // namespace

short DicQueUpdateSpellDicChain(CDicSys* sys) {
  return UpdateFromChains(sys, kDicListSpellNonRussian, kDicListSpellRussian);
}

short DicQueUpdateThesaurusDicChain(CDicSys* sys) {
  return UpdateFromChains(sys, kDicListThesaurusNonRussian, kDicListThesaurusRussian);
}

char* DicSysGetDicPassword(CDicSys* sys, const char* path, char* out) {
  if (sys == nullptr || out == nullptr || path == nullptr) return nullptr;
  if (const CDic* dic = ChkOemDicInList(sys, path)) {
    DicPwGet(dic->m_password, out);
  } else {
    tagDIC_FILE_HEADER header;
    if (DicHeaderOpen(path, &header, nullptr) != 0) return nullptr;
    DicPwGet(header.password, out);
  }
  out[8] = 0;
  return out;
}

short DicSysHeaderSetProperties(CDicSys* sys, const char* path, const char* description, const char* id,
                                short access, const char* password) {
  if (sys == nullptr) return -1;
  if (path == nullptr) return zq::DicSetError(zq::kDicErrorArgument);
  if (ChkOemDicInList(sys, path) != nullptr) return zq::DicSetError(zq::kDicErrorInUse);
  return DicHeaderSetProperties(path, description, id, access, password);
}

/*
 * Keeps a set of open dictionaries in parallel chains and searches them by word. Load opens a file
 * and puts the same pointer into chain 0 and into one of chains 1 to 3; a dictionary is closed
 * after leaving the chains, or by CloseAll, which then empties them. Each chain remembers a
 * current dictionary and position, with -1 for none, and a further handler and position hold the
 * one chosen last across chains. DicQueFind starts from that state, so a walk, a hit or a miss
 * changes where the next search begins.
 */
#include "dictionary/dic_sys.h"

#include <cstring>
#include <new>
#include <string>

#include "common/char_class.h"
#include "common/codepage.h"
#include "common/misc_heap.h"
#include "common/misc_text.h"
#include "dictionary/dic.h"
#include "dictionary/dic_array.h"
#include "dictionary/dic_error.h"
#include "platform/fs.h"

namespace {

bool ValidChain(short chain) { return chain >= 0 && chain < kDicChainCount; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The chain of chains 1 to 3 that a dictionary belongs to.
short ChainFor(const CDicSys* sys, const CDic* dic) {
  const char* lang = dic->m_language;
  // Only the first letter of the languages is compared, and this test comes before the Russian
  // one. With the system at "ENRU", a kind 'C' dictionary "ENRU" or "ENDE" goes to the direction
  // chain, "RUEN" to the Russian one and "DEEN" to the other one. The test for 0 keeps two empty
  // languages from counting as a match.
  if (dic->m_kind[0] == 'C' && lang[0] != 0 && AsciiUpper(lang[0]) == AsciiUpper(sys->m_language[0]))
    return kDicChainDirection;
  if (AsciiUpper(lang[0]) == 'R') return kDicChainRussian;
  return kDicChainOther;
}

// The completed form of a name, or the name itself when it cannot be
// completed (it can then only match itself).
std::string Completed(const char* name) {
  std::string full;
  if (!platform::CompletePath(name, full)) full = name;
  return full;
}

// Whether the file of `dic` has been replaced or changed since it was
// opened, or can no longer be reached.
bool FileChanged(const CDic* dic) {
  platform::FileInfo info;
  if (!platform::GetPathInfo(static_cast<const char*>(dic->m_path), info)) return true;
  // Both times are cut to 32 bits, so a difference in their upper bits does not count as a change.
  if (static_cast<std::uint32_t>(info.changeTime) != static_cast<std::uint32_t>(dic->m_modified)) return true;
  // Seconds miss a file rewritten within the second it was opened in, and
  // a file of the same time renamed over it: the open file's whole stamp
  // (device, file number, length, time to the nanosecond) tells.
  zq::DicFileStamp now;
  return !zq::DicStampOfPath(static_cast<const char*>(dic->m_path), now) || !(now == dic->m_stamp);
}

// The dictionary of chain 0 that is the file `path`, or null. Names are
// compared as whole paths, completed only when the texts differ: two
// dictionaries of one name in different folders are different dictionaries.
CDic* FindLoaded(const CDicSys* sys, const char* path) {
  const SCObArray& all = sys->m_chains[kDicChainAll];
  std::string full;
  for (int i = 0; i < all.GetSize(); ++i) {
    auto* dic = static_cast<CDic*>(all[i]);
    const char* p = dic->m_path;
    if (std::strcmp(p, path) == 0) return dic;
    // The wanted path is completed once, at the first name that differs, and reused for the rest
    // of the chain.
    if (full.empty()) full = Completed(path);
    if (Completed(p) == full) return dic;
  }
  return nullptr;
}

// Takes `dic` out of every chain; each chain it leaves forgets its current
// dictionary. The dictionary is not closed.
void RemoveEverywhere(CDicSys* sys, const CDic* dic) {
  for (short c = 0; c < kDicChainCount; ++c) {
    int i = sys->IndexOf(c, dic);
    if (i < 0) continue;
    sys->m_chains[c].RemoveAt(i);
    sys->m_handlers[c] = nullptr;
    // With -1 here DicQueFind and DicQueFindRest return null for this chain until a position is
    // chosen again, for instance by DicSetCurrent. Chains that did not hold the dictionary keep
    // their place.
    sys->m_positions[c] = -1;
  }
  ++sys->m_changes;
  if (sys->m_handler == dic) sys->m_handler = nullptr;
}

// Whether a loaded dictionary is to be kept when its file is loaded again
// in `mode`.
bool KeepLoaded(const CDic* dic, short mode) {
  // Mode 0 matches nothing, so it forces a reload or an unload even when the file is unchanged.
  // The file is looked at last, only once the mode fits.
  return mode != 0 && (dic->m_mode == mode || mode == kDicModeAny) && !FileChanged(dic);
}

// Makes the dictionary at `pos` of `chain` the chain's current one and
// returns it; null with position -1 when there is none.
CDic* Select(CDicSys* sys, short chain, int pos) {
  CDic* dic = sys->At(chain, pos);
  short position = dic != nullptr ? static_cast<short>(pos) : static_cast<short>(-1);
  // The walk sets the shared position but leaves m_handler alone; only the DicSetCurrent,
  // DicGetCurrent and search paths set both.
  sys->m_position = position;
  sys->m_handlers[chain] = dic;
  sys->m_positions[chain] = position;
  return dic;
}

void CloseAll(CDicSys* sys) {
  SCObArray& all = sys->m_chains[kDicChainAll];
  // Closing goes through chain 0 alone: a loaded dictionary stands in a second chain too, and
  // closing chain by chain would close it twice.
  for (int i = 0; i < all.GetSize(); ++i) DicClose(static_cast<CDic*>(all[i]));
  // Chains 4 and 5 only ever hold dictionaries of chain 0: none may outlive
  // its close.
  for (auto& chain : sys->m_chains) chain.RemoveAll();
  ++sys->m_changes;
  for (short c = 0; c < kDicChainCount; ++c) {
    sys->m_handlers[c] = nullptr;
    // Position 0, not -1: the first dictionary loaded into the emptied chain is then found by
    // DicQueFind without a call that selects it.
    sys->m_positions[c] = 0;
  }
  sys->m_handler = nullptr;
  sys->m_position = 0;
  sys->m_currentChain = 0;
}

}  // namespace

// --- CDicSys ----------------------------------------------------------------

CDicSys::CDicSys() = default;

CDicSys::CDicSys(short buffers, const char* language, const char* path) {
  m_buffers = buffers != 0 ? 1 : 0;
  // A failed copy cannot be reported from here; DicSysOpen finds it by the null m_path.
  if (path != nullptr) m_path = zq_misc_strdup(path);
  DicSysSetLanguage(this, language);
}

CDicSys::~CDicSys() {
  CloseAll(this);
  DicArrayFree(this);
  zq_misc_free(m_gBuf);
  zq_misc_free(m_eBuf);
  zq_misc_free(m_path);
}

CDic* CDicSys::At(short chain, int pos) const {
  // Callers rely on this range check and pass -1 or one past the end on purpose: a null result is
  // how a walk ends.
  if (!ValidChain(chain) || pos < 0 || pos >= m_chains[chain].GetSize()) return nullptr;
  return static_cast<CDic*>(m_chains[chain][pos]);
}

int CDicSys::IndexOf(short chain, const CDic* dic) const {
  if (!ValidChain(chain) || dic == nullptr) return -1;
  const SCObArray& c = m_chains[chain];
  // Compares pointers, not paths: a second CDic opened on the same file is not found.
  for (int i = 0; i < c.GetSize(); ++i)
    if (c[i] == dic) return i;
  return -1;
}

// --- The system -------------------------------------------------------------

CDicSys* DicSysOpen(short buffers, const char* language, const char* path) {
  auto* sys = new (std::nothrow) CDicSys(buffers, language, path);
  if (sys == nullptr) return nullptr;
  bool ok = path == nullptr || sys->m_path != nullptr;
  if (ok && buffers != 0) {
    sys->m_gBuf = static_cast<char*>(zq_misc_calloc(1, kDicSysBufferSize));
    sys->m_eBuf = static_cast<char*>(zq_misc_calloc(1, kDicSysBufferSize));
    ok = sys->m_gBuf != nullptr && sys->m_eBuf != nullptr;
  }
  // The destructor frees whatever was allocated before the failure, so one delete covers each
  // partial state.
  if (!ok) {
    delete sys;
    return nullptr;
  }
  return sys;
}

void DicSysClose(CDicSys* sys) { delete sys; }

short DicSysSetPath(CDicSys* sys, const char* path) {
  if (sys == nullptr) return 0;
  char* copy = nullptr;
  // The copy is made before the old path is freed, so a failure leaves the old path in place, and
  // the system's own m_path may be passed in. A null path clears it.
  if (path != nullptr && (copy = zq_misc_strdup(path)) == nullptr) return 0;
  zq_misc_free(sys->m_path);
  sys->m_path = copy;
  return 1;
}

void DicSysClearFailures(CDicSys* sys) {
  if (sys != nullptr) sys->m_failures.clear();
}

void DicSysSetLanguage(CDicSys* sys, const char* language) {
  if (sys == nullptr) return;
  // A null language keeps the present one, but the lists are selected again either way. Load reads
  // the language to choose a chain, so it has to be set before the dictionaries are loaded.
  if (language != nullptr) strncpy0(sys->m_language, language, 4);
  zq::dicsys::SelectLists(sys);
}

void DicSetOperationCode(CDicSys* sys, short code) {
  if (sys != nullptr) sys->m_operationCode = code;
}

char* DicGetEBuf(CDicSys* sys) { return sys != nullptr ? sys->m_eBuf : nullptr; }
char* DicGetGBuf(CDicSys* sys) { return sys != nullptr ? sys->m_gBuf : nullptr; }

// --- Loading ----------------------------------------------------------------

CDic* DicQueOpen(CDicSys* sys, const char* path, short mode) {
  if (sys == nullptr) return nullptr;
  // The dictionary enters no chain: the system will neither search nor close it, so closing it
  // falls to the caller.
  return DicOpen(path, mode);
}

namespace zq::dicsys {

LoadResult Load(CDicSys* sys, short pos, const char* path, short mode, CDic** out) {
  *out = nullptr;
  if (sys == nullptr) return LoadResult::kFailed;
  if (path == nullptr || path[0] == 0) {
    zq::DicSetError(zq::kDicErrorArgument);
    return LoadResult::kFailed;
  }
  if (CDic* old = FindLoaded(sys, path)) {
    // *out stays null for a kept dictionary, so DicQueLoad returns null here just as on a failure;
    // LoadResult tells the two apart.
    if (KeepLoaded(old, mode)) return LoadResult::kKept;
    // The old dictionary goes before the new one is opened. If DicOpen then fails, neither is
    // loaded, unlike in DicSetMode.
    Unload(sys, old);
  }
  CDic* dic = DicOpen(path, mode);
  if (dic == nullptr) return LoadResult::kFailed;

  short chain = ChainFor(sys, dic);
  SCObArray& c = sys->m_chains[chain];
  int at = -1;
  try {
    // A place beyond the end would leave empty slots in the chain: such a
    // dictionary is appended.
    if (pos < 0 || pos >= c.GetSize()) {
      at = c.Add(dic);
    } else {
      c.InsertAt(pos, dic);
      at = pos;
    }
    sys->m_chains[kDicChainAll].Add(dic);
    ++sys->m_changes;
  } catch (const std::bad_alloc&) {
    // at is 0 or more only when the first insertion worked and the one into chain 0 threw. Taking
    // the entry out again keeps the rule that a dictionary of chains 1 to 3 is also in chain 0,
    // through which it is closed.
    if (at >= 0) c.RemoveAt(at);
    DicClose(dic);
    zq::DicSetError(zq::kDicErrorMemory);
    return LoadResult::kFailed;
  }
  // The id is the place in the chain at loading time. A later insertion before it shifts the place
  // but not the id, until DicQueEnumerate numbers the chains again.
  DicSetId(dic, static_cast<short>(at));
  *out = dic;
  return LoadResult::kOpened;
}

void Unload(CDicSys* sys, CDic* dic) {
  RemoveEverywhere(sys, dic);
  DicClose(dic);
}

}  // namespace zq::dicsys

CDic* DicQueLoad(CDicSys* sys, short pos, const char* path, short mode) {
  CDic* dic = nullptr;
  zq::dicsys::Load(sys, pos, path, mode, &dic);
  return dic;
}

short DicQueUnLoad(CDicSys* sys, const char* path, short mode) {
  if (sys == nullptr || path == nullptr) return 0;
  CDic* old = FindLoaded(sys, path);
  // A path that is not loaded counts as success; 0 means null arguments or a dictionary kept
  // because its mode fits and its file is unchanged.
  if (old == nullptr) return 1;
  if (KeepLoaded(old, mode)) return 0;
  zq::dicsys::Unload(sys, old);
  return 1;
}

void DicQueClear(CDicSys* sys) {
  if (sys != nullptr) CloseAll(sys);
}

short DicQueClearIfChanged(CDicSys* sys, const char* language) {
  if (sys == nullptr) return 0;
  // An empty chain 0 or direction chain counts as changed, so a fresh system returns 1. The test
  // also guards the next step, which reads the first direction dictionary without a null check.
  bool changed = sys->m_chains[kDicChainAll].GetSize() == 0 || sys->m_chains[kDicChainDirection].GetSize() == 0;
  if (!changed) {
    const char* first = sys->At(kDicChainDirection, 0)->m_language;
    // The whole language is compared here, ignoring case, not just its first letter as in
    // ChainFor: "enru" matches "ENRU", while "ENDE" clears the queue.
    changed = language == nullptr || !zq::AsciiEqualNoCase(first, language);
  }
  for (short c = kDicChainDirection; !changed && c <= kDicChainOther; ++c)
    for (int i = 0; !changed && i < sys->m_chains[c].GetSize(); ++i) changed = FileChanged(sys->At(c, i));
  if (!changed) return 0;
  CloseAll(sys);
  return 1;
}

short DicQueGetSize(CDicSys* sys, short chain) {
  if (sys == nullptr || !ValidChain(chain)) return 0;
  return static_cast<short>(sys->m_chains[chain].GetSize());
}

// --- Walking ----------------------------------------------------------------

CDic* DicQueFirst(CDicSys* sys, short chain, short pos) {
  if (sys == nullptr || !ValidChain(chain)) return nullptr;
  sys->m_currentChain = chain;
  return Select(sys, chain, pos);
}

CDic* DicQueNext(CDicSys* sys, short chain) {
  if (sys == nullptr) return nullptr;
  // Chain -1 goes on in the chain walked last, which DicQueFirst, DicQueNext and ChkOemDicInList
  // set.
  if (chain == -1) chain = sys->m_currentChain;
  if (!ValidChain(chain)) return nullptr;
  sys->m_currentChain = chain;
  short pos = sys->m_positions[chain];
  // A finished walk stays finished: without the test, -1 + 1 would start it again at 0.
  return Select(sys, chain, pos == -1 ? -1 : pos + 1);
}

short DicSetCurrent(CDicSys* sys, short chain, short pos) {
  if (sys == nullptr) return -1;
  if (!ValidChain(chain)) return sys->m_position;
  // Position -1 asks for the chain's remembered place and does not write it back; any other
  // position out of range becomes 0. In a chain of three, 7 selects 0; in an empty chain the
  // result is -1, which is then remembered.
  const bool restore = pos == -1;
  if (restore) {
    pos = sys->m_positions[chain];
  } else if (pos < 0 || pos >= sys->m_chains[chain].GetSize()) {
    pos = 0;
  }
  CDic* dic = sys->At(chain, pos);
  short position = dic != nullptr ? pos : static_cast<short>(-1);
  sys->m_handlers[chain] = dic;
  sys->m_handler = dic;
  sys->m_position = position;
  if (!restore) sys->m_positions[chain] = position;
  return position;
}

short DicGetCurrent(CDicSys* sys, short chain) {
  if (sys == nullptr) return -1;
  if (!ValidChain(chain)) {
    sys->m_position = -1;
    sys->m_handler = nullptr;
    return -1;
  }
  // The dictionary is looked up again from the stored position, so a handler set by
  // DicSetCurrentHandler for a dictionary outside the chain is replaced by null here.
  CDic* dic = sys->At(chain, sys->m_positions[chain]);
  sys->m_position = dic != nullptr ? sys->m_positions[chain] : static_cast<short>(-1);
  sys->m_handler = dic;
  sys->m_handlers[chain] = dic;
  return sys->m_position;
}

void DicSetCurrentHandler(CDicSys* sys, short chain, CDic* dic) {
  if (sys == nullptr || !ValidChain(chain)) return;
  sys->m_handlers[chain] = dic;
  // A null dictionary, or one that is not in the chain, gets position -1. m_handler and m_position
  // stay as they were.
  sys->m_positions[chain] = static_cast<short>(sys->IndexOf(chain, dic));
}

CDic* DicGetCurrentHandler(CDicSys* sys, short chain) {
  if (sys == nullptr || !ValidChain(chain)) return nullptr;
  return sys->m_handlers[chain];
}

// --- Searching --------------------------------------------------------------

namespace {

// Records a hit at `pos` of `chain` as the chain's current dictionary.
const char* Hit(CDicSys* sys, short chain, int pos, CDic* dic, const char* text) {
  sys->m_handlers[chain] = dic;
  sys->m_positions[chain] = static_cast<short>(pos);
  sys->m_handler = dic;
  sys->m_position = static_cast<short>(pos);
  return text;
}

// Nothing found: the chain forgets its current dictionary.
const char* Miss(CDicSys* sys, short chain) {
  sys->m_handlers[chain] = nullptr;
  sys->m_positions[chain] = -1;
  sys->m_handler = nullptr;
  sys->m_position = -1;
  return nullptr;
}

}  // namespace

// The count goes up when dictionaries are loaded, removed, cleared or swapped by DicSetMode. A
// caller that holds dictionary pointers can compare it with a saved value; walking and searching
// do not move it.
std::uint32_t DicSysChanges(const CDicSys* sys) { return sys != nullptr ? sys->m_changes : 0; }

const char* DicQueFind(CDicSys* sys, short chain, const char* word, short mode, short level) {
  if (sys == nullptr) return nullptr;
  const short pos = DicGetCurrent(sys, chain);
  // This also stops an invalid chain, for which DicGetCurrent returns -1, before m_chains is
  // indexed below.
  if (pos == -1 || sys->m_handler == nullptr) return nullptr;
  if (pos != 0) {
    // The current dictionary is asked first and, on a hit, stays current. With position 2 in a
    // chain of four the order is 2, 0, 1, 3; with position 0 the loop alone covers it.
    if (const char* text = DicFind(sys->m_handler, word, mode, level)) return text;
  }
  const SCObArray& c = sys->m_chains[chain];
  const int n = c.GetSize();
  for (int i = 0; i < n; ++i) {
    if (pos != 0 && i == pos) continue;
    auto* dic = static_cast<CDic*>(c[i]);
    if (const char* text = DicFind(dic, word, mode, level)) return Hit(sys, chain, i, dic, text);
  }
  // A miss leaves position -1, so a further DicQueFind on this chain returns null at once until a
  // position is set again.
  return Miss(sys, chain);
}

const char* DicQueFindRest(CDicSys* sys, short chain, const char* word, short mode, short level) {
  if (sys == nullptr || !ValidChain(chain)) return nullptr;
  const short pos = sys->m_positions[chain];
  if (pos == -1) return nullptr;
  const SCObArray& c = sys->m_chains[chain];
  const int n = c.GetSize();
  // The search includes the current dictionary and does not wrap to those before it: from position
  // 2 of four it asks 2 and 3. To go on behind a hit, the caller first steps with DicQueNext.
  for (int i = pos; i < n; ++i) {
    auto* dic = static_cast<CDic*>(c[i]);
    if (const char* text = DicFind(dic, word, mode, level)) return Hit(sys, chain, i, dic, text);
  }
  return Miss(sys, chain);
}

// --- Changing and finding a loaded dictionary -------------------------------

CDic* DicSetMode(CDicSys* sys, CDic* dic, short mode) {
  if (sys == nullptr) return nullptr;
  if (dic == nullptr) return nullptr;
  const short current = dic->m_mode;
  if (current == mode) return dic;
  if (mode == kDicModeMark) {
    // The mark is only a bit in the mode: it is set in place, without a reopen, and also on a
    // dictionary that is in no chain.
    dic->m_mode = static_cast<unsigned char>(current | kDicModeMark);
    return dic;
  }
  if (sys->IndexOf(kDicChainAll, dic) < 0) return nullptr;

  // The new dictionary is opened before the old one is let go, so that a
  // failed reopen leaves the caller's dictionary loaded and its handle good.
  const short wanted = mode == kDicModeSame ? current : mode;
  // DicOpen gets the mode without the mark bit; the full mode, mark included, is stored in the new
  // dictionary afterwards.
  CDic* fresh = DicOpen(dic->m_path, static_cast<short>(wanted & ~kDicModeMark));
  if (fresh == nullptr) return nullptr;
  fresh->m_mode = static_cast<unsigned char>(wanted);
  DicSetId(fresh, DicGetId(dic));
  for (short c = 0; c < kDicChainCount; ++c) {
    int i = sys->IndexOf(c, dic);
    // The replacement takes the same slot in each chain, so stored positions and the copied id
    // stay right.
    if (i >= 0) sys->m_chains[c].SetAt(i, fresh);
    if (sys->m_handlers[c] == dic) sys->m_handlers[c] = fresh;
  }
  if (sys->m_handler == dic) sys->m_handler = fresh;
  ++sys->m_changes;
  // The old pointer is dead from here on, so the close comes last, after its path and id were read
  // and each chain was switched. The caller must go on with the returned pointer.
  DicClose(dic);
  return fresh;
}

CDic* ChkOemDicInList(CDicSys* sys, const char* path) {
  if (sys == nullptr || path == nullptr) return nullptr;
  sys->m_currentChain = kDicChainAll;
  const SCObArray& all = sys->m_chains[kDicChainAll];
  std::string full;  // completed only when a plain comparison fails
  for (int i = 0; i < all.GetSize(); ++i) {
    auto* dic = static_cast<CDic*>(all[i]);
    const char* p = dic->m_path;
    if (p == nullptr) continue;
    // Names match without regard to ASCII case here, unlike in FindLoaded; the completed paths
    // below must match exactly.
    bool same = zq::AsciiEqualNoCase(p, path);
    if (!same) {
      if (full.empty()) full = Completed(path);
      same = Completed(p) == full;
    }
    if (same) return Select(sys, kDicChainAll, i);
  }
  // A miss also resets the current position of chain 0 to -1.
  return Select(sys, kDicChainAll, -1);
}

CDic* ChkDicInList(CDicSys* sys, const char* path) {
  if (sys == nullptr || path == nullptr) return nullptr;
  // The buffer has the length of the path plus its NUL, so the conversion must not make the text
  // longer.
  std::string oem(std::strlen(path) + 1, '\0');
  strruansitooem(path, oem.data());
  if (CDic* dic = ChkOemDicInList(sys, oem.c_str())) return dic;
  // When the conversion changed nothing, a second scan would only repeat the first miss.
  if (std::strcmp(oem.c_str(), path) == 0) return nullptr;
  return ChkOemDicInList(sys, path);
}

void DicQueEnumerate(CDicSys* sys) {
  if (sys == nullptr) return;
  // The order matters, as a dictionary in several chains keeps the id set last. One at place 0 of
  // a spelling chain and place 3 of the Russian chain ends with 3, the same numbering that Load
  // uses.
  static constexpr short kOrder[] = {kDicChainSpellRussian, kDicChainSpellNonRussian, kDicChainDirection,
                                     kDicChainRussian, kDicChainOther};
  for (short c : kOrder)
    for (int i = 0; i < sys->m_chains[c].GetSize(); ++i) DicSetId(sys->At(c, i), static_cast<short>(i));
}

#pragma once

// CDicSys, the dictionary system of one language pair: the dictionaries
// opened for the pair, kept in six chains that are searched in priority
// order, the ten descriptor lists the chains are loaded from (see
// dictionary/dic_array.h) and two work buffers that the engine borrows.
//
// The engine opens one system, loads its chains and then, for every word of
// a sentence, asks a chain for the word (DicQueFind) and walks the other
// dictionaries that hold it (DicQueNext, DicQueFindRest). Every flat function
// takes the system first and gives its failure value for a null system.
//
// A dictionary is in chain 0 and in one of chains 1 to 3:
//   0  every dictionary loaded into the system, in load order; the system
//      owns these objects
//   1  two-language dictionaries (kind 'C') whose language begins with the
//      system's first letter: the dictionaries of the translation direction
//   2  the other dictionaries whose language begins with 'R'
//   3  all other dictionaries
//   4  Russian dictionaries of the spelling or thesaurus lists
//   5  non-Russian dictionaries of the spelling or thesaurus lists
// A dictionary's id is its position in chain 1, 2 or 3 (DicQueEnumerate
// numbers them all again).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/sc_array.h"
#include "dictionary/zqdic_api.h"

class CDic;

// A dictionary of a descriptor list that could not be loaded: the name
// tried first, the error word, the library's defect (dictionary/dic_error.h)
// and the run-time error number of the failure.
struct DicLoadFailure {
  std::string path;
  short error = 0;
  short defect = 0;
  int runtimeError = 0;
};

// Chains of a system.
inline constexpr short kDicChainCount = 6;
inline constexpr short kDicChainAll = 0;          // every loaded dictionary
inline constexpr short kDicChainDirection = 1;    // two-language dictionaries of the direction
inline constexpr short kDicChainRussian = 2;      // other Russian dictionaries
inline constexpr short kDicChainOther = 3;        // all others
inline constexpr short kDicChainSpellRussian = 4;     // Russian spelling and thesaurus
inline constexpr short kDicChainSpellNonRussian = 5;  // other spelling and thesaurus

// Descriptor lists of a system, in this order.
inline constexpr short kDicListCount = 10;
enum DicListIndex : short {
  kDicListENRU = 0,
  kDicListRUEN = 1,
  kDicListFRRU = 2,
  kDicListRUFR = 3,
  kDicListDERU = 4,
  kDicListRUDE = 5,
  kDicListSpellNonRussian = 6,
  kDicListSpellRussian = 7,
  kDicListThesaurusNonRussian = 8,
  kDicListThesaurusRussian = 9,
};

// Size of each work buffer: 8,192 bytes and a terminator.
inline constexpr std::size_t kDicSysBufferSize = 8193;

// Open mode given to DicSetMode: reopen in the mode the dictionary has now.
inline constexpr short kDicModeSame = 5;
// Mode mark set by DicSetMode without reopening (an edited dictionary).
inline constexpr short kDicModeMark = 128;
// DicQueLoad mode that keeps a loaded, unchanged dictionary whatever its mode.
inline constexpr short kDicModeAny = 6;

// The dictionary system of one language pair.
class ZQDIC_API CDicSys {
 public:
  // Sets the buffer flag and nothing else: no language, no path.
  CDicSys();
  // A system for the pair `language` (its first four characters) whose
  // dictionaries live in `path` (copied; given with its trailing separator,
  // as names are appended to it directly). The work buffers are allocated
  // by DicSysOpen, not here.
  CDicSys(short buffers, const char* language, const char* path);
  // Closes every dictionary of chain 0, frees the descriptors still in the
  // lists, the buffers and the path.
  virtual ~CDicSys();
  CDicSys(const CDicSys&) = delete;
  CDicSys& operator=(const CDicSys&) = delete;

  unsigned char m_buffers = 1;     // 1 when the system allocates its work buffers
  char m_language[5] = {};         // the pair code, at most four characters
  short m_operationCode = 0;       // DicArrayUpdate rebuilds the lists only while 0
  unsigned char m_baseMode = 0;    // the open mode DicSysLoadCommon gives the base dictionaries
  char* m_gBuf = nullptr;          // grammar work buffer, kDicSysBufferSize zero bytes
  char* m_eBuf = nullptr;          // entry work buffer, kDicSysBufferSize zero bytes
  char* m_path = nullptr;          // the dictionary directory (zq_misc heap), or null
  short m_currentChain = 0;        // the chain DicQueFirst chose last (DicQueNext(-1))
  short m_position = 0;            // position in the chain worked on last, -1 none
  CDic* m_handlers[kDicChainCount] = {};  // per chain: its current dictionary
  CDic* m_handler = nullptr;       // the dictionary worked on last
  SCObArray m_chains[kDicChainCount];     // the chains; elements are CDic*
  short m_positions[kDicChainCount] = {};  // per chain: its current position, -1 none
  SCObArray* m_currentList = nullptr;      // the descriptor list of the system's pair
  SCObArray* m_toRussianList = nullptr;    // the list of the pair into Russian
  SCObArray* m_fromRussianList = nullptr;  // the list of the pair out of Russian
  SCObArray m_lists[kDicListCount];        // descriptor lists; elements are CDicArray*
  // The dictionaries the loads since the last DicSysClearFailures could not
  // load, in load order.
  std::vector<DicLoadFailure> m_failures;
  // Counts the changes of the chains (a dictionary loaded, let go or
  // opened anew): what a reader kept of earlier searches holds while the
  // count stays the same.
  std::uint32_t m_changes = 0;

  // The dictionary at `pos` of `chain`, or null outside the chain.
  CDic* At(short chain, int pos) const;
  // The position of `dic` in `chain`, or -1.
  int IndexOf(short chain, const CDic* dic) const;
};

extern "C" {

// --- The system -------------------------------------------------------------

// The count of changes of the system's chains (m_changes); 0 without a
// system.
ZQDIC_API std::uint32_t DicSysChanges(const CDicSys* sys);

// Creates a system (see the constructor) and, when `buffers` is non-zero,
// its two work buffers. Null when memory fails.
ZQDIC_API CDicSys* DicSysOpen(short buffers, const char* language, const char* path);
// Destroys the system and closes its dictionaries; null is ignored.
ZQDIC_API void DicSysClose(CDicSys* sys);
// The pair becomes the first four characters of a non-null `language`; the
// current descriptor list is selected anew.
ZQDIC_API void DicSysSetLanguage(CDicSys* sys, const char* language);
// The dictionary directory becomes a copy of `path` (with its trailing
// separator; null: none). Loaded dictionaries stay as they are. 1, or 0 for
// a null system or when memory fails (the directory is then kept).
ZQDIC_API short DicSysSetPath(CDicSys* sys, const char* path);
// Forgets the failures the loads recorded.
ZQDIC_API void DicSysClearFailures(CDicSys* sys);
ZQDIC_API void DicSetOperationCode(CDicSys* sys, short code);
// The work buffers; null when not allocated.
ZQDIC_API char* DicGetEBuf(CDicSys* sys);
ZQDIC_API char* DicGetGBuf(CDicSys* sys);

// --- Loading ----------------------------------------------------------------

// DicOpen(path, mode); the system does not record the dictionary.
ZQDIC_API CDic* DicQueOpen(CDicSys* sys, const char* path, short mode);
// Opens `path` and puts it into the chains: appended to its chain (pos -1)
// or inserted at `pos`. A dictionary of the same file already loaded is
// kept (result null) when `mode` is non-zero and equals its mode (or is
// kDicModeAny) and the file has not changed since it was opened; otherwise
// it is closed and the file opened again. Null also when the file cannot be
// opened (the error word tells why).
ZQDIC_API CDic* DicQueLoad(CDicSys* sys, short pos, const char* path, short mode);
// Removes a loaded dictionary of the file from every chain and closes it,
// unless `mode` is non-zero and it would be kept as by DicQueLoad. 1 when
// the file is no longer loaded, 0 when it was kept.
ZQDIC_API short DicQueUnLoad(CDicSys* sys, const char* path, short mode);
// Closes every dictionary and empties the chains; positions become 0.
ZQDIC_API void DicQueClear(CDicSys* sys);
// Clears the chains (as DicQueClear) and returns 1 when they no longer
// match `language` or the files: chain 0 or 1 empty, the first dictionary
// of chain 1 of another language, or a dictionary of chains 1 to 3 whose
// file is gone or has changed since it was opened. Otherwise 0.
ZQDIC_API short DicQueClearIfChanged(CDicSys* sys, const char* language);
// Dictionaries in the chain; 0 for a chain outside 0 to 5.
ZQDIC_API short DicQueGetSize(CDicSys* sys, short chain);

// --- Walking ----------------------------------------------------------------

// Makes the dictionary at `pos` the chain's current one (none, position
// -1, outside the chain) and returns it.
ZQDIC_API CDic* DicQueFirst(CDicSys* sys, short chain, short pos);
// The dictionary after the chain's current one (chain -1: the chain of the
// last DicQueFirst or DicQueNext); null with position -1 at the end.
ZQDIC_API CDic* DicQueNext(CDicSys* sys, short chain);
// Makes the dictionary at `pos` current (-1: the chain's remembered
// position; any other position outside the chain: 0) and returns the
// position, -1 when there is no dictionary there.
ZQDIC_API short DicSetCurrent(CDicSys* sys, short chain, short pos);
// Makes the chain's remembered dictionary current; its position, or -1.
ZQDIC_API short DicGetCurrent(CDicSys* sys, short chain);
// The chain's current dictionary becomes `dic`, its position that of `dic`
// in the chain (-1 when it is not there).
ZQDIC_API void DicSetCurrentHandler(CDicSys* sys, short chain, CDic* dic);
ZQDIC_API CDic* DicGetCurrentHandler(CDicSys* sys, short chain);

// --- Searching --------------------------------------------------------------

// Searches the chain for `word` (mode and level as for DicFind): the current
// dictionary first when it is not the chain's first, then every dictionary
// in priority order. The dictionary that has the word becomes the chain's
// current one; its entry text is returned, valid until that dictionary's
// next search. Null when none has it: the chain's position is then -1 until
// it is set again (DicSetCurrent).
ZQDIC_API const char* DicQueFind(CDicSys* sys, short chain, const char* word, short mode, short level);
// The same, from the chain's current position (inclusive) to its end.
ZQDIC_API const char* DicQueFindRest(CDicSys* sys, short chain, const char* word, short mode, short level);

// --- Changing and finding a loaded dictionary -------------------------------

// Changes the open mode of a loaded dictionary: kDicModeMark sets the mark
// bit without reopening; kDicModeSame reopens in its present mode; any
// other mode reopens in that mode. The file is opened anew first and the
// new dictionary takes the old one's place in every chain; the old handle is
// then closed. Returns the dictionary (the same one when nothing needed
// doing), or null when the reopen failed or `dic` is not loaded in the
// system: the old dictionary then stays loaded and valid.
ZQDIC_API CDic* DicSetMode(CDicSys* sys, CDic* dic, short mode);
// The loaded dictionary whose path equals `path` ignoring the case of ASCII
// letters, or that names the same file; null when none. Moves chain 0's
// current position.
ZQDIC_API CDic* ChkOemDicInList(CDicSys* sys, const char* path);
// The same for a path in Windows-1251, converted to the OEM code page first;
// names on disk are raw bytes, so the path as given is tried as well.
ZQDIC_API CDic* ChkDicInList(CDicSys* sys, const char* path);
// The id of every dictionary of chains 4, 5, 1, 2 and 3 becomes its position
// in that chain.
ZQDIC_API void DicQueEnumerate(CDicSys* sys);

}  // extern "C"

namespace zq::dicsys {

// How a load ended: the dictionary opened, one already loaded kept, or a
// failure (the error word tells which).
enum class LoadResult { kOpened, kKept, kFailed };

// DicQueLoad with the outcome told apart; `out` receives the opened
// dictionary (null unless kOpened).
LoadResult Load(CDicSys* sys, short pos, const char* path, short mode, CDic** out);
// Takes a loaded dictionary out of every chain and closes it.
void Unload(CDicSys* sys, CDic* dic);

}  // namespace zq::dicsys

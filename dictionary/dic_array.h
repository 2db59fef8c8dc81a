#pragma once

// The descriptor lists of a dictionary system: for each of the six language
// pairs the ordered list of dictionaries the user chose for it, and four
// lists of spelling and thesaurus dictionaries. A descriptor (CDicArray)
// names a dictionary file and the mode to open it in.
//
// The lists are what settings and project files store, as a parameter text:
// one line per non-empty list, each a line feed, "-C", the pair code, a
// blank and the items separated by ';', each a path, ':' and the open mode
// in decimal:
//
//     \n-CENRU d1.dic:0;/home/me/dics/d2.dic:2
//
// A path holding a blank, a separator (; , tab ')'), a quotation mark or a
// line break is written between quotation marks, a quotation mark inside
// doubled. DicArrayParmStr writes the text, DicArrayAddPath reads it back;
// the chains are loaded from the lists (DicArrayLoad) and written back into
// them (DicArrayUpdate).

#include <cstddef>

#include "common/sc_object.h"
#include "common/sc_string.h"
#include "dictionary/dic_sys.h"
#include "dictionary/zqdic_api.h"

// A dictionary of a descriptor list: its file and the mode to open it in.
class ZQDIC_API CDicArray : public SCObject {
 public:
  CDicArray();
  CDicArray(const char* path, short mode, short flag);
  ~CDicArray() override;

  short m_number = 0;         // 0; kept for the stored form, not read here
  unsigned char m_flag = 0;   // the constructor's flag (the lists pass 1); not read here
  SCString m_path;            // the file: a full path, or a name relative to the system's directory
  unsigned char m_mode = 0;   // the open mode for DicOpen, bit 7 possibly set as a mark
};

// Whether `mode` may open the base dictionaries. Mode 1 reads on from the
// last search instead of asking the index, so it would find other entries:
// it is no choice for a whole chain.
constexpr bool DicIsBaseMode(short mode) { return mode == 0 || mode == 2 || mode == 4; }

extern "C" {

// Selects the current list; 1 (0 for a null system).
ZQDIC_API short DicArrayInit(CDicSys* sys);
// Sets the system's pair to `language` when it is non-null, and returns the
// current list: that of the pair, null for anything else.
ZQDIC_API SCObArray* DicArraySelect(CDicSys* sys, const char* language);
// Puts a descriptor into the current list: appended with pos -1, in place
// of the one at pos, or at pos with the list grown to it. Its name is the
// system's directory followed by `path` when `full` is 0, else `path` as
// given. Returns pos; -1 for a null system or when there is no current list.
ZQDIC_API short DicArraySet(CDicSys* sys, short pos, const char* path, short mode, short full);
// Destroys every descriptor of `list` and empties it.
ZQDIC_API void DicArrayRemoveAll(CDicSys* sys, SCObArray* list);
// DicArrayRemoveAll on all ten lists.
ZQDIC_API void DicArrayFree(CDicSys* sys);
// Loads the dictionaries of `list` into the chains, in order. A name
// without a separator is taken relative to the system's directory; when the
// file cannot be loaded, the directory followed by the file-name part is
// tried, then the file-name part alone. 0, or 1 when `report` is non-zero
// and a dictionary could not be loaded (the others are still loaded); -1 for
// a null system or list. A dictionary that is loaded already and kept counts
// as loaded. Each dictionary that could not be loaded is recorded in the
// system's failures (CDicSys::m_failures) under the name tried first, with
// the cause of the first try that found a file (a damaged file at the first
// name is not hidden by a missing one at the last).
ZQDIC_API short DicArrayLoad(CDicSys* sys, SCObArray* list, short report);
// Unloads the dictionary of each descriptor of `list` from the chains, then
// empties the list.
ZQDIC_API void DicArrayUnLoad(CDicSys* sys, SCObArray* list);
// Rewrites the current list from the chains: every dictionary of chain 1,
// then those of chain 2 (a system out of another language into Russian) or
// of chain 3, each with its full path and mode (the mark bit dropped when
// other bits are set). Does nothing while the operation code is non-zero.
// 0; -1 for a null system or when there is no current list.
ZQDIC_API short DicArrayUpdate(CDicSys* sys);
// Appends the parameter text of the current list and of the list of the
// inverted pair to the NUL-terminated text in a buffer of `cap` bytes.
// Returns the new length, or -1 (the buffer unchanged) for a null system or
// buffer or when the text does not fit. The form below that appends to a
// string always fits.
ZQDIC_API int DicArrayParmStr(CDicSys* sys, char* out, std::size_t cap);
// Replaces the list of `pair` (its first four characters) by the items of
// `text`, putting each at `pos` (-1: appended); the dictionaries of the list
// it replaces are unloaded first. An item is a path, or a path, ':' and a
// mode in decimal digits; a path may be quoted. Returns the index of the
// list's last descriptor (-1 when it is empty); 0 for a null system or text.
ZQDIC_API short DicArrayAddPath(CDicSys* sys, short pos, const char* pair, const char* text);
// 1 when the file name of `path` is one of the two base dictionaries of
// `pair` (its first four characters, ignoring case), else 0.
ZQDIC_API short DicIsBaseDictionary(const char* pair, const char* path);
// Gives every pair list its two base dictionaries, in the system's base
// mode, loads the current list (reporting a failure) and numbers the chains.
ZQDIC_API void DicSysLoadCommon(CDicSys* sys);
// Sets the open mode of the base dictionaries that DicSysLoadCommon gives
// the lists from then on: 0 (the default; searches read the file), 2 or 4
// (a block cache filled whole at the open, or range by range). Every one of
// them finds the same entries. 1, or 0 for a null system or another mode.
ZQDIC_API short DicSysSetBaseMode(CDicSys* sys, short mode);

// Empties chains 4 and 5, then loads the non-Russian and the Russian
// spelling lists; the two results of DicArrayLoad ORed.
ZQDIC_API short DicQueLoadSpellDicChain(CDicSys* sys);
// The same with the thesaurus lists.
ZQDIC_API short DicQueLoadThesaurusDicChain(CDicSys* sys);
// Unloads every dictionary of chains 4 and 5 and empties both.
ZQDIC_API void DicQueClearSpellDicChain(CDicSys* sys);
// Empties both spelling lists, then records the dictionaries of chain 4 in
// the Russian list and those of chain 5 in the non-Russian one. Returns -1
// (0 for a null system).
ZQDIC_API short DicQueUpdateSpellDicChain(CDicSys* sys);
// The same with the thesaurus lists.
ZQDIC_API short DicQueUpdateThesaurusDicChain(CDicSys* sys);

// The password of a dictionary, unscrambled into `out` (at least 9 bytes:
// eight and a terminator): from the loaded dictionary of that file, else
// from the file's header. `out`, or null for a null system or `out`, or when
// the header cannot be read.
ZQDIC_API char* DicSysGetDicPassword(CDicSys* sys, const char* path, char* out);
// DicHeaderSetProperties for a file the system does not hold: -1 for a null
// system, 200 for a null path, 206 when the system has the file loaded.
ZQDIC_API short DicSysHeaderSetProperties(CDicSys* sys, const char* path, const char* description,
                                          const char* id, short access, const char* password);

}  // extern "C"

// The parameter text appended to `out` (see DicArrayParmStr above). Returns
// the new length of `out`; -1 for a null system.
ZQDIC_API int DicArrayParmStr(CDicSys* sys, SCString& out);

namespace zq::dicsys {

// Selects the current list, and the lists of the two directions, from the
// system's pair.
void SelectLists(CDicSys* sys);

}  // namespace zq::dicsys

#pragma once

// The two fixed-pitch dialog fonts for dictionary text, a Latin and a
// Cyrillic one, kept in the profile ([Font] and [FontCyr]) across runs of
// the translation operation. A font whose height is 0 is not built yet: the
// first dialog builds both from its own font. Only what changed since the
// profile was last read or written is written back.

#include "interface/zqwin.h"
#include "platform/profile_file.h"

class ZQWIN_API DialogFonts {
 public:
  DialogFonts();
  void Set(const ZQLOGFONT& font, bool cyrillic);
  const ZQLOGFONT& latin() const { return latin_; }
  const ZQLOGFONT& cyrillic() const { return cyrillic_; }

  // The font a dialog's text control gets, given the font the dialog has
  // (null when it has none); null when the fonts cannot be built (the
  // dialog's font has no height) or the dialog has no font to replace.
  const ZQLOGFONT* FontForDialog(const ZQLOGFONT* dialogFont, bool cyrillic);

  void Load(const platform::ProfileFile& profile);
  // Writes the changes since the last save; false when the profile could
  // not be written (a full disk), the changes then kept for the next save.
  bool Save(platform::ProfileFile& profile);

 private:
  static void LoadOne(const platform::ProfileFile& profile, const char* section, ZQLOGFONT& font);
  static bool SaveOne(platform::ProfileFile& profile, const char* section, const ZQLOGFONT& font, ZQLOGFONT& saved);

  ZQLOGFONT latin_;
  ZQLOGFONT cyrillic_;
  ZQLOGFONT savedLatin_;
  ZQLOGFONT savedCyrillic_;
};

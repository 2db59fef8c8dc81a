/*
 * Supplies dialogs with a Latin or a Cyrillic font and carries both through the profile. Load
 * fills the current fonts and copies them as the saved state; Set and the first FontForDialog
 * change only the current ones; Save writes the fields in which the two differ. Load belongs
 * before the first FontForDialog: run later, it would take fonts just built for saved ones, and
 * they would not be written.
 */
#include "interface/dlg_fonts.h"

#include <cstring>

namespace {

// strncpy leaves no closing zero when the name fills the field, so the last byte is set by hand.
void CopyFace(ZQLOGFONT& font, const char* face) {
  std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
  font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
}

// The system font, for a dialog that has none of its own.
ZQLOGFONT SystemFont() {
  ZQLOGFONT f{};
  f.lfHeight = 16;
  f.lfWeight = 700;
  CopyFace(f, "System");
  return f;
}

}  // namespace

// All zero: height 0 marks the fonts as not built, and equal copies leave nothing to save.
DialogFonts::DialogFonts() : latin_{}, cyrillic_{}, savedLatin_{}, savedCyrillic_{} {}

void DialogFonts::Set(const ZQLOGFONT& font, bool cyrillic) { (cyrillic ? cyrillic_ : latin_) = font; }

const ZQLOGFONT* DialogFonts::FontForDialog(const ZQLOGFONT* dialogFont, bool cyrillic) {
  // The Latin height decides for both fonts, so building also replaces the Cyrillic one.
  if (latin_.lfHeight == 0) {
    latin_ = dialogFont != nullptr ? *dialogFont : SystemFont();
    cyrillic_ = latin_;
    CopyFace(cyrillic_, "Courier New Cyr");
    CopyFace(latin_, "Courier New");
    if (latin_.lfHeight == 0) return nullptr;
  }
  // Comes after the building: a first call without a font still sets up both from the system font,
  // 16 high, and later dialogs get those.
  if (dialogFont == nullptr) return nullptr;
  return cyrillic ? &cyrillic_ : &latin_;
}

void DialogFonts::LoadOne(const platform::ProfileFile& profile, const char* section, ZQLOGFONT& font) {
  long height = profile.GetInt(section, "Height", 0);
  // A missing or zero height leaves the whole font as it was.
  if (height == 0) return;
  font.lfHeight = static_cast<int>(height);
  font.lfWeight = static_cast<int>(profile.GetInt(section, "Weight", 0));
  font.lfItalic = static_cast<unsigned char>(profile.GetInt(section, "Italic", 0));
  font.lfUnderline = static_cast<unsigned char>(profile.GetInt(section, "Underline", 0));
  font.lfPitchAndFamily = static_cast<unsigned char>(profile.GetInt(section, "PitchAndFamily", 0));
  CopyFace(font, profile.GetString(section, "FaceName", "System").c_str());
}

void DialogFonts::Load(const platform::ProfileFile& profile) {
  LoadOne(profile, "Font", latin_);
  savedLatin_ = latin_;
  LoadOne(profile, "FontCyr", cyrillic_);
  savedCyrillic_ = cyrillic_;
}

bool DialogFonts::SaveOne(platform::ProfileFile& profile, const char* section, const ZQLOGFONT& font,
                          ZQLOGFONT& saved) {
  bool ok = true;
  // The write stands before "&& ok" so that one failure does not skip the fields after it. A
  // height going from 12 to 0 is written alone.
  if (font.lfHeight != saved.lfHeight) ok = profile.WriteInt(section, "Height", font.lfHeight) && ok;
  if (font.lfHeight != 0) {
    if (font.lfWeight != saved.lfWeight) ok = profile.WriteInt(section, "Weight", font.lfWeight) && ok;
    if (font.lfItalic != saved.lfItalic) ok = profile.WriteInt(section, "Italic", font.lfItalic) && ok;
    if (font.lfUnderline != saved.lfUnderline) ok = profile.WriteInt(section, "Underline", font.lfUnderline) && ok;
    if (font.lfPitchAndFamily != saved.lfPitchAndFamily)
      ok = profile.WriteInt(section, "PitchAndFamily", font.lfPitchAndFamily) && ok;
    if (std::strncmp(font.lfFaceName, saved.lfFaceName, sizeof font.lfFaceName) != 0)
      ok = profile.WriteString(section, "FaceName", font.lfFaceName) && ok;
  }
  // What was not written stays a change, written at the next save.
  if (ok) saved = font;
  return ok;
}

bool DialogFonts::Save(platform::ProfileFile& profile) {
  // Both saves run before the results are joined, so a failed Latin save does not hold back the
  // Cyrillic one.
  const bool latin = SaveOne(profile, "Font", latin_, savedLatin_);
  const bool cyrillic = SaveOne(profile, "FontCyr", cyrillic_, savedCyrillic_);
  return latin && cyrillic;
}

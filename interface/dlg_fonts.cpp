#include "interface/dlg_fonts.h"

#include <cstring>

namespace {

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

DialogFonts::DialogFonts() : latin_{}, cyrillic_{}, savedLatin_{}, savedCyrillic_{} {}

void DialogFonts::Set(const ZQLOGFONT& font, bool cyrillic) { (cyrillic ? cyrillic_ : latin_) = font; }

const ZQLOGFONT* DialogFonts::FontForDialog(const ZQLOGFONT* dialogFont, bool cyrillic) {
  if (latin_.lfHeight == 0) {
    latin_ = dialogFont != nullptr ? *dialogFont : SystemFont();
    cyrillic_ = latin_;
    CopyFace(cyrillic_, "Courier New Cyr");
    CopyFace(latin_, "Courier New");
    if (latin_.lfHeight == 0) return nullptr;
  }
  if (dialogFont == nullptr) return nullptr;
  return cyrillic ? &cyrillic_ : &latin_;
}

void DialogFonts::LoadOne(const platform::ProfileFile& profile, const char* section, ZQLOGFONT& font) {
  long height = profile.GetInt(section, "Height", 0);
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

void DialogFonts::SaveOne(platform::ProfileFile& profile, const char* section, const ZQLOGFONT& font,
                          ZQLOGFONT& saved) {
  if (font.lfHeight != saved.lfHeight) profile.WriteInt(section, "Height", font.lfHeight);
  if (font.lfHeight != 0) {
    if (font.lfWeight != saved.lfWeight) profile.WriteInt(section, "Weight", font.lfWeight);
    if (font.lfItalic != saved.lfItalic) profile.WriteInt(section, "Italic", font.lfItalic);
    if (font.lfUnderline != saved.lfUnderline) profile.WriteInt(section, "Underline", font.lfUnderline);
    if (font.lfPitchAndFamily != saved.lfPitchAndFamily)
      profile.WriteInt(section, "PitchAndFamily", font.lfPitchAndFamily);
    if (std::strncmp(font.lfFaceName, saved.lfFaceName, sizeof font.lfFaceName) != 0)
      profile.WriteString(section, "FaceName", font.lfFaceName);
  }
  saved = font;
}

void DialogFonts::Save(platform::ProfileFile& profile) {
  SaveOne(profile, "Font", latin_, savedLatin_);
  SaveOne(profile, "FontCyr", cyrillic_, savedCyrillic_);
}

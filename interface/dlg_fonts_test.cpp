// Dialog fonts: built from the first dialog's own font, kept in the profile
// and written back only where they changed.

#include "interface/dlg_fonts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "interface/testing/app_fixture.h"
#include "platform/fs.h"
#include "platform/profile_file.h"

namespace {

class FontsTest : public zqwin::test_support::StartedLibrary {};

TEST_F(FontsTest, WithoutAProfileSectionTheFirstDialogBuildsTheFonts) {
  DialogFonts fonts;
  fonts.Load(GetApp()->profile());
  EXPECT_EQ(fonts.latin().lfHeight, 0);
  ZQLOGFONT dialog{};
  dialog.lfHeight = -13;
  std::strcpy(dialog.lfFaceName, "MS Sans Serif");
  const ZQLOGFONT* f = fonts.FontForDialog(&dialog, false);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->lfFaceName, "Courier New");
  EXPECT_EQ(f->lfHeight, -13);
  EXPECT_STREQ(fonts.FontForDialog(&dialog, true)->lfFaceName, "Courier New Cyr");
  // A dialog without a font gets none.
  EXPECT_EQ(fonts.FontForDialog(nullptr, false), nullptr);
}

TEST_F(FontsTest, OnlyChangesAreWritten) {
  platform::ProfileFile& profile = GetApp()->profile();
  profile.WriteString("Font", "Height", "12");
  profile.WriteString("Font", "FaceName", "Courier New");
  DialogFonts fonts;
  fonts.Load(profile);
  EXPECT_EQ(fonts.latin().lfHeight, 12);
  EXPECT_STREQ(fonts.latin().lfFaceName, "Courier New");
  long writes = profile.writes();
  fonts.Save(profile);
  EXPECT_EQ(profile.writes(), writes) << "nothing changed";
  // A height of 0 is written once, alone.
  ZQLOGFONT zero = fonts.latin();
  zero.lfHeight = 0;
  zero.lfWeight = 700;
  _SetDlgLogFont(&zero, 0);
  GetApp()->fonts().Load(profile);
  GetApp()->fonts().Set(zero, false);
  writes = profile.writes();
  GetApp()->fonts().Save(profile);
  EXPECT_EQ(profile.writes(), writes + 1);
  EXPECT_EQ(profile.GetInt("Font", "Height", -1), 0);
  EXPECT_FALSE(profile.Has("Font", "Weight"));
  GetApp()->fonts().Save(profile);
  EXPECT_EQ(profile.writes(), writes + 1);
}

// A save on a full disk says so and loses nothing: the change is written
// by the next save, once there is room.
TEST_F(FontsTest, AChangeTheDiskDidNotTakeIsWrittenNextTime) {
  platform::ProfileFile& profile = GetApp()->profile();
  profile.WriteString("Font", "Height", "12");
  DialogFonts fonts;
  fonts.Load(profile);
  ZQLOGFONT bigger = fonts.latin();
  bigger.lfHeight = 16;
  fonts.Set(bigger, false);
  {
    platform::ScopedFullDisk full;
    EXPECT_FALSE(fonts.Save(profile));
  }
  EXPECT_EQ(platform::ProfileFile(profile.path()).GetInt("Font", "Height", -1), 12);
  EXPECT_TRUE(fonts.Save(profile));
  EXPECT_EQ(platform::ProfileFile(profile.path()).GetInt("Font", "Height", -1), 16);
}

TEST_F(FontsTest, ALongFaceNameIsCut) {
  platform::ProfileFile& profile = GetApp()->profile();
  profile.WriteString("FontCyr", "Height", "10");
  profile.WriteString("FontCyr", "FaceName", std::string(80, 'x'));
  DialogFonts fonts;
  fonts.Load(profile);
  EXPECT_EQ(std::strlen(fonts.cyrillic().lfFaceName), 31u);
}

}  // namespace

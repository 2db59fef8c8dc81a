// Projects: the list of a folder's project files, the current project and
// the project file remembered in the profile.

#include "interface/projects.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "interface/testing/app_fixture.h"

namespace {

// The project files are made by the engine itself from its current settings, in a folder below the
// fixture's own, so they are files it can load.
class ProjectsTest : public zqwin::test_support::WithTranslation {
 protected:
  // Writes the current settings as a project file with two descriptions.
  std::string MakeProject(const std::string& name, const char* english, const char* russian) {
    const std::string path = Path("projects/" + name);
    std::filesystem::create_directories(Path("projects"));
    // The order matters: the path says where the project goes, the descriptions are set next, and
    // closing the project writes the file.
    set_cfg_path(h, path.c_str());
    SetProDescriptions(h, english, russian);
    _CloseProject(h);
    return path;
  }
  // Ends in a slash, so the paths Init builds are the same text as those MakeProject returns.
  std::string Folder() const { return Path("projects/"); }
};

TEST_F(ProjectsTest, TheRememberedProjectIsOpenedByItsFullPath) {
  const std::string a = MakeProject("a.pro", "Style A", "Stil A");
  MakeProject("b.pro", "Style B", "Stil B");
  // The default name matches no full path: nothing is opened.
  EXPECT_EQ(_InitProjects(h, Folder().c_str()), 1);
  EXPECT_EQ(_GetNumOfProjects(), 2);
  EXPECT_EQ(_GetCurrentProjectIndex(), -1);
  // The index is looked up by path, because a directory listing comes in no fixed order.
  const int ia = GetApp()->projects().FindByPath(a);
  ASSERT_GE(ia, 0);
  EXPECT_EQ(_OpenProject(h, static_cast<short>(ia)), 0);
  EXPECT_EQ(_GetCurrentProjectIndex(), ia);
  // After a shutdown the full path is remembered and opened next time.
  _ZqCloseOperation(h);
  _ZqExitInstance();
  EXPECT_EQ(GetApp()->profile().GetString("General", "ProjectFile", ""), a);
  // The list is emptied by the shutdown, but the profile checked above still has the path.
  EXPECT_EQ(_GetNumOfProjects(), 0);
  // Started again on the same folder and configuration, so the profile written before is read
  // back. The operation has to be opened anew as well.
  ASSERT_EQ(_ZqInitInstance(folders.dir.path().c_str(), Config().c_str()), 1);
  h = OpenTranslationOperation();
  ASSERT_EQ(h, 0);
  _InitProjects(h, Folder().c_str());
  EXPECT_EQ(_GetCurrentProjectIndex(), GetApp()->projects().FindByPath(a));
}

TEST_F(ProjectsTest, PathsThatDifferOnlyInCaseAreListedOnce) {
  const std::string a = MakeProject("a.pro", "Style A", "Stil A");
  _InitProjects(h, Folder().c_str());
  EXPECT_EQ(_GetNumOfProjects(), 1);
  std::string upper = a;
  // Replaces the last five characters, "a.pro", and leaves the folder as it was.
  upper.replace(upper.size() - 5, 5, "A.PRO");
  EXPECT_FALSE(GetApp()->projects().Add(upper));
  _InitProjects(h, Folder().c_str());
  EXPECT_EQ(_GetNumOfProjects(), 1) << "a second listing adds nothing";
}

TEST_F(ProjectsTest, DescriptionsFollowTheInterfaceLanguage) {
  MakeProject("a.pro", "Style A", "Stil A");
  _InitProjects(h, Folder().c_str());
  char buffer[kProjectDescriptionBuffer];
  EXPECT_STREQ(_GetProjectDescription(0, buffer), "Style A") << "English interface";
  // One project is listed, so 0 is the single valid index; 1 and -1 test both sides of it.
  EXPECT_EQ(_GetProjectDescription(1, buffer), nullptr);
  EXPECT_EQ(_GetProjectDescription(-1, nullptr), nullptr);
  ListBoxModel box;
  GetApp()->projects().FillListBox(box);
  ASSERT_EQ(box.items.size(), 1u);
  EXPECT_EQ(box.items[0], "Style A");
  // The Russian text is found although the interface is English, because the search covers both
  // descriptions.
  EXPECT_EQ(GetApp()->projects().FindByDescription("Stil A"), 0);
}

TEST_F(ProjectsTest, OpeningTheConfigurationPathReopensAFileOutsideTheList) {
  MakeProject("a.pro", "Style A", "Stil A");
  _InitProjects(h, Folder().c_str());
  // The ".." puts the file beside the listed folder, so it is readable but not in the list.
  const std::string elsewhere = MakeProject("../other.pro", "Other", "Andere");
  set_cfg_path(h, elsewhere.c_str());
  EXPECT_EQ(_OpenProject(h, -1), 0);
  EXPECT_EQ(_GetCurrentProjectIndex(), -1);
  EXPECT_EQ(GetApp()->projects().projectFile(), elsewhere);
  // The list has one entry, so index 5 is refused with -1.
  EXPECT_EQ(_OpenProject(h, 5), -1);
}

TEST_F(ProjectsTest, SavingFromThePageWritesANewProjectAndOpensIt) {
  MakeProject("a.pro", "Style A", "Stil A");
  _InitProjects(h, Folder().c_str());
  const std::string b = Path("projects/b.pro");
  // The engine's path is still on the project read last, a.pro, so this save takes the way for a
  // new file: write, list, describe, open.
  GetApp()->projects().SaveFromPage(b, "Style B", "Stil B");
  EXPECT_EQ(_GetNumOfProjects(), 2);
  const int ib = GetApp()->projects().FindByPath(b);
  ASSERT_GE(ib, 0);
  EXPECT_EQ(_GetCurrentProjectIndex(), ib);
  EXPECT_EQ(GetApp()->projects().at(ib).english, "Style B");
  // Saved again under the same path: the descriptions change in place.
  GetApp()->projects().SaveFromPage(b, "Style B2", "Stil B2");
  EXPECT_EQ(_GetNumOfProjects(), 2);
  char en[kProjectDescriptionBuffer] = {}, ru[kProjectDescriptionBuffer] = {};
  // The path is set again and the descriptions are read through the engine, so the check covers
  // the file and not just the list.
  set_cfg_path(h, b.c_str());
  ASSERT_EQ(GetProDescriptions(h, en, ru), 0);
  EXPECT_STREQ(en, "Style B2");
  EXPECT_STREQ(ru, "Stil B2");
}

TEST_F(ProjectsTest, AFileTheEngineCannotLoadIsNotListed) {
  std::filesystem::create_directories(Path("projects"));
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // folder is listed. The name passes the extension test, and it is the failed read that keeps the
  // file out.
  std::ofstream(Path("projects/broken.pro")) << "not a project";
  _InitProjects(h, Folder().c_str());
  EXPECT_EQ(_GetNumOfProjects(), 0);
}

}  // namespace

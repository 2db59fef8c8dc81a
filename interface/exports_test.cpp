// Every name of the flat interface, as its list of names states it, is found
// by name in the built library.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ExportedNames() {
  std::vector<std::string> names;
  std::ifstream in(ZQWIN_EXPORT_LIST);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

TEST(FlatInterface, EveryNameIsFoundInTheBuiltLibrary) {
  void* lib = dlopen(ZQWIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  const std::vector<std::string> names = ExportedNames();
  // The list is the interface's: the forwarders and the library's own.
  EXPECT_EQ(names.size(), 504u);
  for (const std::string& name : names) EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << name;
  // Names of the library's internals are not exported.
  EXPECT_EQ(dlsym(lib, "Zq"), nullptr);
  dlclose(lib);
}

}  // namespace

#include "sheet_file/whole_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace trebolix {
namespace {

namespace fs = std::filesystem;

// An empty directory of the running test's own.
fs::path emptyDirectory() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path directory = fs::temp_directory_path() /
                             ("trebolix-whole-file-" + std::to_string(::getpid())) / test->name();
  fs::remove_all(directory);
  fs::create_directories(directory);
  return directory;
}

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> namesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(WholeFileTest, WritesANewFileOrReplacesAnOldOneWithTheUsualMode) {
  const fs::path directory = emptyDirectory();
  const fs::path path = directory / "hoja.svg";
  const mode_t umask = ::umask(027);
  EXPECT_EQ(replaceFile(path, "first"), std::nullopt);
  EXPECT_EQ(contentsOf(path), "first");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "0666 less the umask";

  ::umask(022);
  const std::string second(100000, 'x');
  EXPECT_EQ(replaceFile(path, second), std::nullopt);
  EXPECT_EQ(contentsOf(path), second);
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  ::umask(umask);
  EXPECT_EQ(namesIn(directory), std::set<std::string>{"hoja.svg"}) << "nothing else left";
}

TEST(WholeFileTest, LeavesNothingBehindWhenItCannotWrite) {
  const fs::path directory = emptyDirectory();
  fs::create_directory(directory / "hoja.pdf");
  std::ofstream(directory / "archivo") << "a file";
  struct Case {
    fs::path path;
    const char* reason;
  };
  const Case cases[] = {
      {directory / "falta" / "hoja.pdf", "No such file or directory"},
      {directory / "hoja.pdf", "Is a directory"},  // the rename fails, after the write
      {directory / "archivo" / "hoja.pdf", "Not a directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(replaceFile(c.path, "sheet"), std::optional<std::string>(c.reason)) << c.path;
    EXPECT_EQ(namesIn(directory), (std::set<std::string>{"archivo", "hoja.pdf"})) << c.path;
    EXPECT_TRUE(fs::is_empty(directory / "hoja.pdf"));
    EXPECT_EQ(contentsOf(directory / "archivo"), "a file");
  }
}

}  // namespace
}  // namespace trebolix

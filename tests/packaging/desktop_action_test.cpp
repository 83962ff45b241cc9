// The desktop entry's action "Imprimir la plantilla", launched as the desktop launches
// it (GLib's GDesktopAppInfo) from the unpacked package, with a stand-in for xdg-open
// that notes what it was asked to open: the sheet lands in the user's cache folder, and
// no value of the environment changes what the command runs.
#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "harness/polling.hpp"

namespace trebolix::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = TREBOLIX_PACKAGE_ROOT;
const fs::path kDesktopEntry =
    kRoot / "usr/share/applications" / (std::string(TREBOLIX_APP_ID) + ".desktop");

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A directory name that a shell would run, split or glob if it ever met it unquoted.
const std::string kHostileName = "a b $(touch pwned) `touch pwned` \"q\" 'x' ;& * -n";

TEST(PackageDesktopActionTest, WritesTheSheetIntoTheCacheFolderAndOpensIt) {
  const fs::path directory = fs::path(TREBOLIX_PACKAGE_OUTPUT_DIR) / "desktop_action";
  struct Case {
    const char* what;
    std::optional<std::string> cacheHome;  // relative to the case's directory when it is
    std::string home;
    fs::path expectedCache;  // relative to the case's directory
  };
  const Case cases[] = {
      {"XDG_CACHE_HOME", "/" + kHostileName, "home", kHostileName},
      {"no XDG_CACHE_HOME", std::nullopt, kHostileName, fs::path(kHostileName) / ".cache"},
      // A relative XDG_CACHE_HOME is to be ignored.
      {"a relative XDG_CACHE_HOME", "relative", kHostileName, fs::path(kHostileName) / ".cache"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path caseDirectory = directory / std::to_string(++n);
    fs::remove_all(caseDirectory);
    fs::create_directories(caseDirectory / "bin");
    fs::create_directories(caseDirectory / c.home);
    if (c.cacheHome && c.cacheHome->starts_with("/")) {
      fs::create_directories(caseDirectory / c.cacheHome->substr(1));
    }
    // The stand-in for xdg-open notes its arguments, one a line, whole.
    const fs::path opened = caseDirectory / "opened.txt";
    const fs::path xdgOpen = caseDirectory / "bin" / "xdg-open";
    std::ofstream(xdgOpen) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << opened.string()
                           << ".new' && mv '" << opened.string() << ".new' '" << opened.string()
                           << "'\n";
    fs::permissions(xdgOpen, fs::perms::owner_all);

    // GLib also looks up the entry's own program when it reads the entry.
    const std::string path = (caseDirectory / "bin").string() + ":" +
                             (kRoot / TREBOLIX_PACKAGE_PROGRAM).parent_path().string() +
                             ":/usr/bin:/bin";
    g_setenv("PATH", path.c_str(), TRUE);
    GDesktopAppInfo* entry = g_desktop_app_info_new_from_filename(kDesktopEntry.c_str());
    ASSERT_NE(entry, nullptr) << "GLib cannot read " << kDesktopEntry;
    gchar** actions = const_cast<gchar**>(g_desktop_app_info_list_actions(entry));
    ASSERT_TRUE(actions != nullptr && actions[0] != nullptr);
    EXPECT_STREQ(actions[0], "imprimir-plantilla");
    gchar* name = g_desktop_app_info_get_action_name(entry, "imprimir-plantilla");
    EXPECT_STREQ(name, "Imprimir la plantilla");
    g_free(name);

    GAppLaunchContext* context = g_app_launch_context_new();
    g_app_launch_context_setenv(context, "PATH", path.c_str());
    g_app_launch_context_setenv(context, "HOME", (caseDirectory / c.home).c_str());
    g_app_launch_context_unsetenv(context, "DISPLAY");
    if (c.cacheHome) {
      const std::string cacheHome = c.cacheHome->starts_with("/")
                                        ? (caseDirectory / c.cacheHome->substr(1)).string()
                                        : *c.cacheHome;
      g_app_launch_context_setenv(context, "XDG_CACHE_HOME", cacheHome.c_str());
    } else {
      g_app_launch_context_unsetenv(context, "XDG_CACHE_HOME");
    }
    g_desktop_app_info_launch_action(entry, "imprimir-plantilla", context);
    g_object_unref(context);
    g_object_unref(entry);

    ASSERT_TRUE(pollUntil([&] { return fs::exists(opened); }, std::chrono::seconds(60)))
        << "xdg-open was never run";
    const fs::path sheet = caseDirectory / c.expectedCache / "trebolix" / "plantilla-bonoloto.pdf";
    EXPECT_EQ(contentsOf(opened), sheet.string() + "\n");
    EXPECT_TRUE(contentsOf(sheet).starts_with("%PDF-")) << sheet;
    for (const auto& entry : fs::recursive_directory_iterator(caseDirectory)) {
      EXPECT_NE(entry.path().filename(), "pwned") << "the environment ran a command";
    }
  }
}

}  // namespace
}  // namespace trebolix::e2e

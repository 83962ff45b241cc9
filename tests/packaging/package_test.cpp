// The Debian package as built by cpack and unpacked into a scratch root by the fixture
// "package" (build_package.cmake): the files a menu, an icon theme, man and a software
// centre look for, each in its place and in the form those tools take; the control
// fields; the copyright file; and what lintian and appstreamcli report on them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "harness/process.hpp"

namespace trebolix::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = TREBOLIX_PACKAGE_ROOT;
const fs::path kSource = TREBOLIX_PACKAGING_SOURCE;
constexpr const char* kVersion = TREBOLIX_PACKAGE_VERSION;
// The AppStream id, which also names the desktop entry and the metainfo file.
const std::string kAppId = TREBOLIX_APP_ID;
const fs::path kDesktopEntry = kRoot / "usr/share/applications" / (kAppId + ".desktop");
const fs::path kMetainfo = kRoot / "usr/share/metainfo" / (kAppId + ".metainfo.xml");
const fs::path kCopyright = kRoot / "usr/share/doc/trebolix/copyright";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path.string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

struct CommandResult {
  ExitStatus status;
  std::string output;
  std::string errors;
};

// Where the running test keeps what it writes.
fs::path testOutputDirectory() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return fs::path(TREBOLIX_PACKAGE_OUTPUT_DIR) / test->name();
}

// Runs a tool to its end (bounded wait) with no X display; its output is kept under
// the test's output directory.
CommandResult run(const fs::path& program, const std::vector<std::string>& arguments,
                  std::chrono::seconds limit = std::chrono::seconds(60)) {
  static int runs = 0;
  const fs::path output = testOutputDirectory() / ("run-" + std::to_string(++runs));
  LaunchedProgram child(LaunchOptions{program, arguments, std::nullopt, output});
  const auto status = child.waitForExit(limit);
  if (!status) {
    throw std::runtime_error(program.string() + " did not end within " +
                             std::to_string(limit.count()) + " s");
  }
  return {*status, child.standardOutput(), child.standardError()};
}

// The unpacked contents: every regular file, relative to the root, with its mode bits.
std::map<std::string, unsigned> unpackedFiles() {
  std::map<std::string, unsigned> files;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
    if (entry.is_regular_file() || entry.is_symlink()) {
      struct stat info {};
      EXPECT_EQ(lstat(entry.path().c_str(), &info), 0) << entry.path();
      files[fs::relative(entry.path(), kRoot).string()] = info.st_mode & 07777;
    }
  }
  return files;
}

TEST(PackageFilesTest, HoldsExactlyTheProgramItsMenuEntryIconsManualAndDocuments) {
  const std::map<std::string, unsigned> expected = {
      {TREBOLIX_PACKAGE_PROGRAM, 0755},
      {TREBOLIX_PACKAGE_TERMINAL_PROGRAM, 0755},
      {"usr/share/applications/" + kAppId + ".desktop", 0644},
      {"usr/share/metainfo/" + kAppId + ".metainfo.xml", 0644},
      {"usr/share/icons/hicolor/scalable/apps/trebolix.svg", 0644},
      {"usr/share/icons/hicolor/48x48/apps/trebolix.png", 0644},
      {"usr/share/man/man6/trebolix.6.gz", 0644},
      {"usr/share/man/man6/trebolix-terminal.6.gz", 0644},
      {"usr/share/doc/trebolix/copyright", 0644},
      {"usr/share/doc/trebolix/changelog.gz", 0644},
      {"usr/share/doc/trebolix/plantilla-8-apuestas.pdf", 0644},
      {"usr/share/doc/trebolix/plantilla-14-apuestas.pdf", 0644},
      {"usr/share/doc-base/trebolix-plantilla", 0644},
  };
  EXPECT_EQ(unpackedFiles(), expected) << "(file, mode) pairs in " << kRoot;
  // The files copied as they are: the same bytes as in packaging/.
  const std::vector<std::pair<fs::path, const char*>> copies = {
      {kDesktopEntry, "trebolix.desktop"},
      {kRoot / "usr/share/icons/hicolor/scalable/apps/trebolix.svg", "trebolix.svg"},
      {kCopyright, "copyright"},
      {kRoot / "usr/share/doc-base/trebolix-plantilla", "trebolix-plantilla.doc-base"},
  };
  for (const auto& [installed, sourceName] : copies) {
    const fs::path source = kSource / sourceName;
    ASSERT_TRUE(fs::exists(installed)) << installed;
    EXPECT_EQ(readFile(installed), readFile(source)) << installed << " differs from " << source;
  }
}

TEST(PackageFilesTest, ProgramIsAnExecutableOnTheDesktopsSearchPath) {
  const std::string program = readFile(kRoot / TREBOLIX_PACKAGE_PROGRAM);
  EXPECT_EQ(program.substr(0, 4),
            "\x7f"
            "ELF")
      << "not an ELF executable";
  // The menu entry starts it by name, so it must sit in a directory of Debian's default
  // PATH (/etc/profile, /etc/login.defs), which the desktop's launchers use.
  const std::string directory = fs::path(TREBOLIX_PACKAGE_PROGRAM).parent_path().string();
  const std::vector<std::string> onPath = {"usr/bin", "usr/games", "usr/local/bin",
                                           "usr/local/games"};
  EXPECT_NE(std::find(onPath.begin(), onPath.end(), directory), onPath.end())
      << directory << " is not on a user's default PATH";
}

// The entry's keys, from "Key=Value" lines of the [Desktop Entry] group.
std::map<std::string, std::string> desktopKeys(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(text);
  std::string line;
  bool inEntry = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("[")) {
      inEntry = line == "[Desktop Entry]";
    } else if (const auto equals = line.find('=');
               inEntry && equals != std::string::npos && line[0] != '#') {
      keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return keys;
}

TEST(PackageFilesTest, DesktopEntryIsValidAndNamesTheInstalledProgramAndIcon) {
  const CommandResult validation = run(TREBOLIX_DESKTOP_FILE_VALIDATE, {kDesktopEntry.string()});
  EXPECT_EQ(validation.status.describe(), "exit code 0");
  EXPECT_EQ(validation.output + validation.errors, "") << "desktop-file-validate complained";

  auto keys = desktopKeys(readFile(kDesktopEntry));
  EXPECT_EQ(keys["Type"], "Application");
  EXPECT_EQ(keys["Exec"], fs::path(TREBOLIX_PACKAGE_PROGRAM).filename().string());
  EXPECT_EQ(keys["Terminal"], "false");
  EXPECT_EQ(keys["Name"], "Trebolix");
  EXPECT_FALSE(keys["GenericName"].empty());
  EXPECT_FALSE(keys["Comment"].empty());
  EXPECT_TRUE(keys["Categories"].starts_with("Game;")) << keys["Categories"];
  // The icon theme looks the name up in hicolor's apps folders.
  EXPECT_EQ(keys["Icon"], "trebolix");
  EXPECT_TRUE(fs::exists(kRoot / "usr/share/icons/hicolor/48x48/apps" / (keys["Icon"] + ".png")));
  EXPECT_TRUE(
      fs::exists(kRoot / "usr/share/icons/hicolor/scalable/apps" / (keys["Icon"] + ".svg")));
  // The action that prints the sheet (desktop_action_test.cpp runs it).
  EXPECT_EQ(keys["Actions"], "imprimir-plantilla;");
}

TEST(PackageFilesTest, EmptySheetsOfEightAndFourteenBetsArePdfs) {
  for (const char* bets : {"8", "14"}) {
    const fs::path sheet =
        kRoot / "usr/share/doc/trebolix" / (std::string("plantilla-") + bets + "-apuestas.pdf");
    ASSERT_TRUE(fs::exists(sheet)) << sheet;
    const std::string pdf = readFile(sheet);
    EXPECT_TRUE(pdf.starts_with("%PDF-")) << sheet;
    EXPECT_NE(pdf.find(std::string("/Title (Plantilla Bonoloto: ") + bets + " apuestas)"),
              std::string::npos)
        << sheet << " is not the sheet of " << bets << " bets";
  }
}

std::uint32_t bigEndian32(const std::string& bytes, size_t at) {
  std::uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
  }
  return value;
}

TEST(PackageFilesTest, IconIsA48By48Png) {
  const std::string png = readFile(kRoot / "usr/share/icons/hicolor/48x48/apps/trebolix.png");
  ASSERT_GE(png.size(), 33u) << "too short for a PNG";
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "no PNG signature";
  // The first chunk is IHDR: length 13, then width and height, big-endian.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(bigEndian32(png, 16), 48u) << "width";
  EXPECT_EQ(bigEndian32(png, 20), 48u) << "height";
  const std::string svg = readFile(kRoot / "usr/share/icons/hicolor/scalable/apps/trebolix.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
}

// A gzip file as `gzip -9n` writes it: no stored name, no time stamp, best compression.
void expectGzip9n(const fs::path& path) {
  const std::string bytes = readFile(path);
  ASSERT_GE(bytes.size(), 18u) << path;
  EXPECT_EQ(bytes.substr(0, 3), "\x1f\x8b\x08") << path << " is not gzip (deflate)";
  EXPECT_EQ(bytes[3] & 0x08, 0) << path << " stores a file name (gzip without -n)";
  EXPECT_EQ(bigEndian32(bytes, 4), 0u) << path << " stores a time stamp (gzip without -n)";
  EXPECT_EQ(bytes[8], 2) << path << " is not compressed with -9";
}

std::string gunzip(const fs::path& path) {
  const CommandResult result = run(TREBOLIX_GZIP, {"-dc", path.string()});
  EXPECT_EQ(result.status.describe(), "exit code 0") << result.errors;
  return result.output;
}

// man's output for a pipe marks bold and underline by overstriking: "X\bX", "_\bX".
std::string withoutOverstrike(const std::string& text) {
  std::string plain;
  for (char c : text) {
    if (c == '\b') {
      if (!plain.empty()) {
        plain.pop_back();
      }
    } else {
      plain += c;
    }
  }
  return plain;
}

TEST(PackageFilesTest, ManualPagesAreGzippedAndRenderWithoutWarnings) {
  struct Page {
    const char* name;
    std::vector<std::string> shows;  // what the rendered page must say
  };
  const Page pages[] = {
      {"trebolix.6",
       {"TREBOLIX(6)", "trebolix - draw random numbers for a Bonoloto bet sheet", "Main screen",
        "Quick-draw line", "Help screen", "Exit prompt", "Alt+Enter", "square pixels, smoothed",
        "TREBOLIX_CONTACT_ADDRESS", "--plantilla", "--apuestas", "Imprimir la plantilla",
        std::string("trebolix ") + kVersion}},
      {"trebolix-terminal.6",
       {"TREBOLIX-TERMINAL(6)", "Bonoloto bet sheet, in a", "KEYS", "COLOURS AND CHARACTERS",
        "Ctrl+C", "SIGTERM", "COLORTERM", std::string("trebolix ") + kVersion}},
  };
  for (const Page& manual : pages) {
    SCOPED_TRACE(manual.name);
    const fs::path page = kRoot / "usr/share/man/man6" / (std::string(manual.name) + ".gz");
    ASSERT_TRUE(fs::exists(page));
    expectGzip9n(page);
    EXPECT_EQ(gunzip(page),
              replaceAll(readFile(kSource / manual.name), "@PROJECT_VERSION@", kVersion));

    // As lintian checks a page: every groff warning on, output discarded.
    const CommandResult check =
        run(TREBOLIX_ENV, {"LC_ALL=C.UTF-8", TREBOLIX_MAN, "--warnings", "-E", "UTF-8", "-l",
                           "-Tutf8", "-Z", page.string()});
    EXPECT_EQ(check.status.describe(), "exit code 0") << check.errors;
    EXPECT_EQ(check.errors, "") << "man reported warnings";

    const CommandResult shown =
        run(TREBOLIX_ENV, {"LC_ALL=C.UTF-8", "MANWIDTH=80", TREBOLIX_MAN, "-l", page.string()});
    EXPECT_EQ(shown.status.describe(), "exit code 0") << shown.errors;
    EXPECT_EQ(shown.errors, "");
    const std::string text = withoutOverstrike(shown.output);
    for (const std::string& expected : manual.shows) {
      EXPECT_NE(text.find(expected), std::string::npos) << "no \"" << expected << "\" in:\n"
                                                        << text;
    }
  }
}

TEST(PackageFilesTest, ChangelogIsGzippedAndItsLatestEntryIsThisVersion) {
  const fs::path changelog = kRoot / "usr/share/doc/trebolix/changelog.gz";
  ASSERT_TRUE(fs::exists(changelog));
  expectGzip9n(changelog);
  const std::string text = gunzip(changelog);
  const std::string firstLine = text.substr(0, text.find('\n'));
  EXPECT_TRUE(firstLine.starts_with(std::string("trebolix (") + kVersion + ") "))
      << "packaging/changelog starts with \"" << firstLine << "\": give version " << kVersion
      << " an entry";
}

using Paragraph = std::map<std::string, std::string>;

// The paragraphs of a file in Debian's control-file form (control fields, copyright,
// dpkg-parsechangelog's output), split at empty lines: "Field: value" lines, where
// continuation lines (starting with a space) join their field after a line break.
std::vector<Paragraph> paragraphsOf(const std::string& text) {
  std::vector<Paragraph> paragraphs(1);
  std::istringstream lines(text);
  std::string line;
  std::string last;
  while (std::getline(lines, line)) {
    if (line.empty()) {
      if (!paragraphs.back().empty()) {
        paragraphs.emplace_back();
      }
    } else if (line[0] == ' ') {
      paragraphs.back()[last] += "\n" + line;
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
      last = line.substr(0, colon);
      const auto value = line.find_first_not_of(' ', colon + 1);
      paragraphs.back()[last] = value == std::string::npos ? "" : line.substr(value);
    }
  }
  if (paragraphs.back().empty()) {
    paragraphs.pop_back();
  }
  return paragraphs;
}

Paragraph controlFields() {
  const auto paragraphs = paragraphsOf(readFile(TREBOLIX_PACKAGE_CONTROL));
  return paragraphs.empty() ? Paragraph{} : paragraphs.front();
}

// The package names of a Depends field, alternatives included, versions left out.
std::vector<std::string> dependencyNames(const std::string& depends) {
  std::vector<std::string> names;
  static const std::regex name(R"((?:^|[,|])\s*([a-z0-9][a-z0-9+.-]*))");
  for (std::sregex_iterator it(depends.begin(), depends.end(), name), end; it != end; ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

TEST(PackageControlTest, NamesThePackageAndDescribesIt) {
  auto fields = controlFields();
  EXPECT_EQ(fields["Package"], "trebolix");
  EXPECT_EQ(fields["Version"], kVersion);
  EXPECT_EQ(fields["Architecture"], TREBOLIX_PACKAGE_ARCHITECTURE);
  EXPECT_EQ(fields["Section"], "games");
  EXPECT_TRUE(std::regex_match(fields["Maintainer"], std::regex(R"(.+ <[^<>@ ]+@[^<>@ ]+>)")))
      << fields["Maintainer"];
  // A one-line summary, then a long description of lines Debian can show (< 80 columns).
  const std::string description = fields["Description"];
  std::istringstream lines(description);
  std::string line;
  std::getline(lines, line);
  EXPECT_FALSE(line.empty()) << "no summary";
  int longLines = 0;
  while (std::getline(lines, line)) {
    ++longLines;
    EXPECT_LT(line.size(), 80u) << "too long: \"" << line << "\"";
  }
  EXPECT_GE(longLines, 2) << "no long description:\n" << description;
}

TEST(PackageControlTest, DependsOnTheLibrariesTheProgramLinks) {
  const auto fields = controlFields();
  ASSERT_TRUE(fields.contains("Depends")) << "no Depends field: shlibdeps did not run";
  const auto names = dependencyNames(fields.at("Depends"));
  struct Library {
    const char* what;
    std::regex package;
  };
  const Library libraries[] = {
      {"GLUT (freeglut)", std::regex("libglut[0-9.]+")},
      {"GLEW", std::regex("libglew[0-9.]+")},
      {"OpenGL", std::regex("libgl1|libopengl0")},
      {"the C++ runtime", std::regex("libstdc\\+\\+6")},
      // The sheet's PDF: cairo paints it.
      {"cairo", std::regex("libcairo2")},
  };
  for (const Library& library : libraries) {
    EXPECT_TRUE(std::any_of(
        names.begin(), names.end(),
        [&](const std::string& name) { return std::regex_match(name, library.package); }))
        << "Depends names no package of " << library.what << ": " << fields.at("Depends");
  }
  EXPECT_TRUE(std::none_of(names.begin(), names.end(),
                           [](const std::string& name) { return name.starts_with("librsvg"); }))
      << "the program loads no SVG renderer: " << fields.at("Depends");
  // The desktop entry's action opens the printed sheet with xdg-open.
  EXPECT_EQ(fields.count("Recommends") ? fields.at("Recommends") : "", "xdg-utils");
}

// The text of a licence as a copyright file gives it in a License field: the lines
// after the short name, each without its leading space, "." standing for an empty line.
std::string licenceText(const std::string& field) {
  std::istringstream lines(field);
  std::string line;
  std::getline(lines, line);
  std::string text;
  while (std::getline(lines, line)) {
    text += (line == " ." ? "" : line.substr(1)) + "\n";
  }
  return text;
}

// Wrapped text with each run of spaces and line breaks as one space, to compare the
// words of two files that break their lines in different places.
std::string squeezed(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

TEST(PackageCopyrightTest, IsMachineReadableAndGivesEverySourceFileTheLicenceOfLicense) {
  const auto paragraphs = paragraphsOf(readFile(kCopyright));
  ASSERT_FALSE(paragraphs.empty());
  const Paragraph& header = paragraphs.front();
  EXPECT_EQ(header.count("Format") ? header.at("Format") : "",
            "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  EXPECT_EQ(header.count("Upstream-Name") ? header.at("Upstream-Name") : "", "trebolix");

  // Each short name that a Files paragraph names has its text in a License paragraph.
  std::map<std::string, std::string> texts;
  std::vector<Paragraph> files;
  for (size_t i = 1; i < paragraphs.size(); ++i) {
    const Paragraph& paragraph = paragraphs[i];
    ASSERT_TRUE(paragraph.contains("License")) << "paragraph " << i << " names no licence";
    const std::string& licence = paragraph.at("License");
    if (paragraph.contains("Files")) {
      EXPECT_TRUE(paragraph.contains("Copyright")) << "Files: " << paragraph.at("Files");
      files.push_back(paragraph);
    } else {
      texts[licence.substr(0, licence.find('\n'))] = licenceText(licence);
    }
  }
  for (const Paragraph& paragraph : files) {
    EXPECT_TRUE(texts.contains(paragraph.at("License")))
        << "no text for " << paragraph.at("License") << " (Files: " << paragraph.at("Files") << ")";
  }

  // Every file: MIT, in the same words as LICENSE, under LICENSE's copyright line.
  const auto everyFile = std::find_if(files.begin(), files.end(),
                                      [](const Paragraph& p) { return p.at("Files") == "*"; });
  ASSERT_NE(everyFile, files.end()) << "no \"Files: *\" paragraph";
  EXPECT_EQ(everyFile->at("License"), "MIT");
  const std::string licence = readFile(fs::path(TREBOLIX_SOURCE_DIR) / "LICENSE");
  EXPECT_NE(licence.find("\nCopyright (c) " + everyFile->at("Copyright") + "\n"), std::string::npos)
      << "LICENSE has no copyright line for \"" << everyFile->at("Copyright") << "\"";
  const auto permission = licence.find("Permission is hereby granted");
  ASSERT_NE(permission, std::string::npos) << "LICENSE is not the MIT licence";
  EXPECT_EQ(texts["MIT"], licence.substr(permission))
      << "the MIT licence of the copyright file and LICENSE differ";
}

TEST(PackageCopyrightTest, GivesTheLicenceOfTheEmbeddedFontAsTheFontsPackageStatesIt) {
  // The Debian package that the font the build read belongs to, and its copyright file.
  const CommandResult owner = run(TREBOLIX_DPKG, {"-S", TREBOLIX_FONT_FILE});
  ASSERT_EQ(owner.status.describe(), "exit code 0") << owner.errors;
  const std::string fontPackage = owner.output.substr(0, owner.output.find(':'));
  const fs::path fontCopyright = fs::path("/usr/share/doc") / fontPackage / "copyright";
  ASSERT_TRUE(fs::exists(fontCopyright)) << fontCopyright;

  const std::string copyright = readFile(kCopyright);
  EXPECT_NE(squeezed(copyright).find(TREBOLIX_FONT_FILE), std::string::npos)
      << "the copyright file does not name the font the program's glyphs come from";
  // The font's licence: the stand-alone License paragraph whose Comment names the font
  // package's copyright file, in the words of that file.
  const auto paragraphs = paragraphsOf(copyright);
  const auto font = std::find_if(paragraphs.begin(), paragraphs.end(), [&](const Paragraph& p) {
    return !p.contains("Files") && p.contains("License") && p.contains("Comment") &&
           squeezed(p.at("Comment")).find(fontCopyright.string()) != std::string::npos;
  });
  ASSERT_NE(font, paragraphs.end()) << "no License paragraph whose Comment names " << fontCopyright;
  const std::string text = squeezed(licenceText(font->at("License")));
  ASSERT_NE(text.find_first_not_of(' '), std::string::npos) << "the font's licence has no text";
  EXPECT_NE(squeezed(readFile(fontCopyright)).find(text), std::string::npos)
      << "\"" << text << "\" is not what " << fontCopyright << " says";
}

// The first group of the first match of `pattern`, empty when nothing matches.
std::string firstMatch(const std::string& text, const std::string& pattern) {
  std::smatch match;
  return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
}

// appstreamcli reports no error, warning, info or pedantic note (lines "E: ", "W: ",
// "I: ", "P: ") and succeeds.
void expectAppstreamReportsNothing(const std::vector<std::string>& arguments) {
  const CommandResult result = run(TREBOLIX_APPSTREAMCLI, arguments);
  const std::string report = result.output + result.errors;
  EXPECT_EQ(result.status.describe(), "exit code 0") << report;
  EXPECT_FALSE(std::regex_search(report, std::regex(R"((^|\n)\s*[EWIP]: )"))) << report;
  EXPECT_NE(report.find("Validation was successful"), std::string::npos) << report;
}

TEST(PackageMetainfoTest, PassesAppstreamValidationAloneAndWithTheDesktopEntry) {
  ASSERT_TRUE(fs::exists(kMetainfo)) << kMetainfo;
  expectAppstreamReportsNothing({"validate", "--pedantic", "--no-net", kMetainfo.string()});
  // The installed tree: the metainfo with the desktop entry it launches, as a software
  // centre's collector reads them.
  expectAppstreamReportsNothing({"validate-tree", "--pedantic", "--no-net", kRoot.string()});
}

TEST(PackageMetainfoTest, NamesTheDesktopEntryTheLicenceAndTheGambling) {
  const std::string xml = readFile(kMetainfo);
  EXPECT_EQ(firstMatch(xml, "<id>([^<]*)</id>"), kAppId);
  EXPECT_EQ(firstMatch(xml, R"(<launchable type="desktop-id">([^<]*)</launchable>)"),
            kDesktopEntry.filename().string());
  // A software centre shows the metainfo's words, the menu the entry's: the same ones.
  auto keys = desktopKeys(readFile(kDesktopEntry));
  EXPECT_EQ(firstMatch(xml, "<name>([^<]*)</name>"), keys["Name"]);
  EXPECT_EQ(firstMatch(xml, "<summary>([^<]*)</summary>"), keys["Comment"]);
  // The licence of the copyright file's "Files: *", as SPDX names it.
  EXPECT_EQ(firstMatch(xml, "<project_license>([^<]*)</project_license>"), "MIT");
  EXPECT_EQ(firstMatch(xml, "<metadata_license>([^<]*)</metadata_license>"), "MIT");
  // A helper for a lottery played for money: the rating must not pass it off as free of
  // gambling, which an attribute left out or set to "none" would.
  EXPECT_EQ(firstMatch(xml, R"re(<content_rating type="([^"]*)")re"), "oars-1.1");
  const std::string gambling =
      firstMatch(xml, R"(<content_attribute id="money-gambling">([^<]*)</content_attribute>)");
  EXPECT_TRUE(gambling == "mild" || gambling == "moderate" || gambling == "intense")
      << "money-gambling is \"" << gambling << "\"";
}

TEST(PackageMetainfoTest, ListsTheReleasesOfTheChangelogNewestFirst) {
  // dpkg's own reading of the shipped changelog: a paragraph for each entry.
  const fs::path changelog = testOutputDirectory() / "changelog";
  fs::create_directories(changelog.parent_path());
  std::ofstream(changelog, std::ios::binary)
      << gunzip(kRoot / "usr/share/doc/trebolix/changelog.gz");
  const CommandResult parsed =
      run(TREBOLIX_DPKG_PARSECHANGELOG, {"-l", changelog.string(), "--all", "--format", "rfc822"});
  ASSERT_EQ(parsed.status.describe(), "exit code 0") << parsed.errors;
  std::vector<std::pair<std::string, std::string>> entries;
  for (const Paragraph& entry : paragraphsOf(parsed.output)) {
    ASSERT_TRUE(entry.contains("Version") && entry.contains("Date")) << parsed.output;
    std::tm date{};
    ASSERT_NE(strptime(entry.at("Date").c_str(), "%a, %d %b %Y %H:%M:%S %z", &date), nullptr)
        << entry.at("Date");
    char day[16];
    ASSERT_GT(std::strftime(day, sizeof day, "%Y-%m-%d", &date), 0u);
    entries.emplace_back(entry.at("Version"), day);
  }
  ASSERT_FALSE(entries.empty()) << parsed.output;
  EXPECT_EQ(entries.front().first, kVersion);

  const std::string xml = readFile(kMetainfo);
  const std::regex release(R"re(<release version="([^"]*)" date="([^"]*)")re");
  std::vector<std::pair<std::string, std::string>> releases;
  for (std::sregex_iterator it(xml.begin(), xml.end(), release), end; it != end; ++it) {
    releases.emplace_back((*it)[1], (*it)[2]);
  }
  EXPECT_EQ(releases, entries) << "the metainfo's releases are not the changelog's entries";
}

TEST(PackageLintianTest, ReportsNothingOnThePackage) {
  // Pedantic and informational tags too: an extra copy of the licence in doc/ is one. The
  // package is the one shipped, built with the hardening flags, so none is suppressed.
  const CommandResult result =
      run(TREBOLIX_LINTIAN, {"--pedantic", "--display-info", TREBOLIX_PACKAGE_FILE},
          std::chrono::seconds(240));
  EXPECT_EQ(result.status.describe(), "exit code 0") << result.output << result.errors;
  EXPECT_EQ(result.output, "") << "lintian reported tags";
  // Run as root (as CI is), lintian says so on standard error; nothing else belongs there.
  EXPECT_EQ(replaceAll(result.errors, "running with root privileges is not recommended!\n", ""),
            "");
}

TEST(PackageVersionTest, ReadmeInstallsThePackageOfThisVersion) {
  const std::string readme = readFile(fs::path(TREBOLIX_SOURCE_DIR) / "README.md");
  const std::string shown =
      firstMatch(readme, R"(apt install \./build/release/trebolix_([^_ ]+)_)");
  EXPECT_EQ(shown, kVersion) << "README.md's install line shows version \"" << shown << "\"";
}

}  // namespace
}  // namespace trebolix::e2e

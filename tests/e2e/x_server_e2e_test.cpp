// The program and its X server: a server that resets whenever its last client leaves, a
// server that dies under the program (also during its start-up, where the guard of
// start-up turns the GL driver's faults into the lost display they are), a server without
// OpenGL, and a request the server refuses. Each test starts servers of its own.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "desktop/start_up_guard.hpp"
#include "desktop/x_display.hpp"
#include "harness/process_stats.hpp"
#include "harness/program_window.hpp"
#include "harness/xvfb_server.hpp"
#include "program_session.hpp"

// Last: Xlib's macros (None, Bool, ...) clash with names in GoogleTest's headers.
#include <X11/Xlib.h>

namespace trebolix::e2e {
namespace {

// A server that resets when its last client leaves (a plain Xvfb, or an xinit session
// with trebolix as its only program) drops a client that connects during the reset. The
// program must open its window every time when it is the server's only client: the
// test connects only once the program has its own connection, and between starts waits
// for the server to finish the reset that the last start's end began.
TEST(ResettingServerTest, TenStartsInARowAsItsOnlyClientEachOpenTheWindow) {
  XvfbServer server(
      XvfbOptions{.resetsWhenIdle = true, .outputDirectory = testOutputDirectory() / "xvfb"});
  for (int start = 1; start <= 10; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ASSERT_TRUE(waitUntilAsleep(server.pid())) << "the server did not settle";
    LaunchedProgram program(LaunchOptions{
        TREBOLIX_BINARY, {}, server.display(), testOutputDirectory() / std::to_string(start)});
    // The program starts its own thread only once its window is made, so by then its
    // connection is open and the test's own cannot keep the server from resetting.
    ASSERT_TRUE(pollUntil([&] { return !program.running() || threadCount(program.pid()) > 1; }))
        << "trebolix has started no thread";
    ASSERT_TRUE(program.running())
        << "trebolix ended with " << program.status()->describe() << "; its standard error:\n"
        << program.standardError();
    XSession session(server.display());
    std::string why;
    EXPECT_TRUE(awaitFocusedWindow(session, program, kProgramWindowTitle, &why)) << why;
    EXPECT_EQ(program.standardError(), "");
  }
}

// The program on a server of the test's own, which the test kills under it.
class LostServerTest : public ProgramSession {
 protected:
  void SetUp() override {}

  void TearDown() override {
    ProgramSession::TearDown();
    session_.reset();  // before its server goes: closing a dead connection ends the process
    server_.reset();
  }

  // A fresh server, the test's connection to it, and the program shown on it.
  void startServerAndProgram() {
    session_.reset();
    server_ = std::make_unique<XvfbServer>(XvfbOptions{
        .outputDirectory = testOutputDirectory() / ("xvfb-" + std::to_string(++servers_))});
    ASSERT_NO_FATAL_FAILURE(connect(server_->display()));
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_TRUE(waitForMainScreen(""));
    errorsChecked_ = true;
  }

  // The test lets go of the server, which then has the program as its only client: the
  // test's connection would die with it, and with it the test.
  void leaveTheServer() { session_.reset(); }

  std::unique_ptr<XvfbServer> server_;
  int servers_ = 0;
};

constexpr int kRounds = 4;

TEST_F(LostServerTest, KilledWhileTheProgramWaitsItEndsWithOneLineOfItsOwn) {
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(startServerAndProgram());
    leaveTheServer();
    ASSERT_TRUE(waitUntilAsleep());
    server_->kill();
    EXPECT_TRUE(endsWithOneLineOfItsOwn(*program_));
  }
}

TEST_F(LostServerTest, KilledDuringAStormOfKeysItEndsWithOneLineOfItsOwn) {
  // Draws, quick draws, help and back, at a key a millisecond for longer than a round
  // lasts; none of them ends the program.
  const std::vector<std::string> storm{"key", "--delay", "1", "--repeat", "2000", "space", "Return",
                                       "t",   "4",       "a", "v",        "5",    "8",     "f"};
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(startServerAndProgram());
    leaveTheServer();
    const Usage calm = usageOf({program_->pid()});
    LaunchedProgram typist(
        LaunchOptions{TREBOLIX_XDOTOOL, storm, display_,
                      testOutputDirectory() / ("xdotool-" + std::to_string(round))});
    // The keys reach the program: its threads wake for them again and again.
    ASSERT_TRUE(pollUntil([&] {
      return switchesBetween(calm, usageOf({program_->pid()})) >= 100 || !typist.running();
    })) << "the storm does not reach trebolix";
    ASSERT_TRUE(typist.running()) << "xdotool ended: " << typist.standardError();
    server_->kill();
    EXPECT_TRUE(endsWithOneLineOfItsOwn(*program_));
  }
}

// Whether `errors` is one line of the program's own that names `display` (":7", not the
// start of ":70").
::testing::AssertionResult oneLineNaming(const std::string& errors, const std::string& display) {
  const auto at = errors.find(" " + display);
  const auto after = at == std::string::npos ? at : at + 1 + display.size();
  if (!errors.starts_with("trebolix: ") || std::count(errors.begin(), errors.end(), '\n') != 1 ||
      !errors.ends_with('\n') || at == std::string::npos ||
      std::isdigit(static_cast<unsigned char>(errors[after])) != 0) {
    return ::testing::AssertionFailure()
           << "not one line of trebolix's own naming " << display << ":\n"
           << errors;
  }
  return ::testing::AssertionSuccess();
}

// The server killed at moments spread over the program's start-up: as it connects, in
// FreeGLUT's set-up, while the window and its GL context are made, while GLEW loads, as
// it goes full screen and draws its first frame, and just after. Whatever the moment, the
// program ends by itself with the line that names the display, and neither crashes nor
// hangs. Each run falls in its own slice of the 300 ms, at a random point of it.
TEST(LostServerAtStartUpTest, KilledAtAnyMomentItEndsWithOneLineNamingTheDisplay) {
  constexpr int kRuns = 24;
  constexpr auto kSpread = std::chrono::microseconds(300'000);
  constexpr auto kGoneWithin = std::chrono::milliseconds(1'000);
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> withinSlice(0, kSpread.count() / kRuns - 1);
  for (int run = 0; run < kRuns; ++run) {
    const auto delay = kSpread * run / kRuns + std::chrono::microseconds(withinSlice(random));
    SCOPED_TRACE("run " + std::to_string(run + 1) + ", server killed " +
                 std::to_string(delay.count() / 1000) + " ms after launch (seed " +
                 std::to_string(seed) + ")");
    const std::filesystem::path output = testOutputDirectory() / std::to_string(run + 1);
    std::filesystem::remove_all(output);  // a core image of an earlier run
    XvfbServer server(XvfbOptions{.outputDirectory = output / "xvfb"});
    const std::string display = server.display();
    const auto launched = std::chrono::steady_clock::now();
    LaunchedProgram program(LaunchOptions{.program = TREBOLIX_BINARY,
                                          .arguments = {},
                                          .display = display,
                                          .outputDirectory = output,
                                          .coreDumps = true});
    std::this_thread::sleep_until(launched + delay);
    server.kill();
    const auto status = program.waitForExit(kGoneWithin);
    program.kill();
    ASSERT_TRUE(status.has_value()) << "trebolix was still running " << kGoneWithin.count()
                                    << " ms after its server was killed";
    EXPECT_TRUE(status->exited && status->code == 1)
        << "trebolix ended with " << status->describe() << "; its standard error:\n"
        << program.standardError();
    EXPECT_TRUE(oneLineNaming(program.standardError(), display));
    for (const auto& file : std::filesystem::directory_iterator(output)) {
      EXPECT_FALSE(file.path().filename().string().starts_with("core"))
          << "trebolix left a core image: " << file.path();
    }
  }
}

// Without OpenGL on the display the program cannot show its screen; it says so in one
// line of its own, as it does when there is no display at all.
TEST(NoOpenGLTest, EndsWithOneLineOfItsOwnAndAFailureCode) {
  struct Case {
    const char* name;
    std::string screen;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"an 8-bit screen", "1280x800x8", {}},
      {"a server without GLX", "1280x800x24", {"-extension", "GLX"}},
  };
  int launch = 0;
  for (const Case& noOpenGL : cases) {
    SCOPED_TRACE(noOpenGL.name);
    const std::filesystem::path output = testOutputDirectory() / std::to_string(++launch);
    XvfbServer server(XvfbOptions{.screen = noOpenGL.screen,
                                  .extraArguments = noOpenGL.arguments,
                                  .outputDirectory = output / "xvfb"});
    ASSERT_FALSE(XSession(server.display()).hasExtension("GLX"))
        << "the server offers OpenGL after all: this case shows nothing";
    LaunchedProgram program(LaunchOptions{TREBOLIX_BINARY, {}, server.display(), output});
    EXPECT_TRUE(endsWithOneLineOfItsOwn(program));
  }
}

// Xlib's own handler of a request the display refuses prints several lines and calls
// exit(), whose handlers (FreeGLUT's destroys the window and with it ends the process)
// could end the program with code 0. The program's handler ends it at once with one line
// and code 1. The refused request here is the test's own, made after the program's
// handlers are in place, as the window would make it.
TEST(RefusedRequestTest, EndsWithOneLineOfItsOwnAndCodeOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  XvfbServer server(XvfbOptions{.outputDirectory = testOutputDirectory() / "xvfb"});
  EXPECT_EXIT(
      {
        endOnDisplayFailure();
        std::atexit([] { std::_Exit(0); });  // an exit handler that must not get to run
        Display* display = XOpenDisplay(server.display().c_str());
        XDestroyWindow(display, 0x1FFFFFFF);  // no such window
        XSync(display, False);
        std::_Exit(2);
      },
      ::testing::ExitedWithCode(1),
      "^trebolix: the X display refused a request of the window \\(BadWindow[^\n]*\\)\n$");
}

// The guard of start-up on its own, with faults of both kinds: one that an instruction
// makes (a write to a forbidden page) and one that is sent (abort()). With the display
// still there each goes to the handler that was in place before the guard, here the
// test's own, which names the signal; with the display gone each ends the process with
// the lost-display line and code 1.
class StartUpGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("DISPLAY", server_.display().c_str(), 1);  // the display a DisplayConnection opens
  }

  // The handler in place before the guard.
  static void reportFault(int signal) {
    const char* line = signal == SIGSEGV ? "the handler before took SIGSEGV\n"
                                         : "the handler before took SIGABRT\n";
    (void)!write(STDERR_FILENO, line, std::char_traits<char>::length(line));
    _exit(3);
  }

  static void installReportFault() {
    std::signal(SIGSEGV, reportFault);
    std::signal(SIGABRT, reportFault);
  }

  // A write to a page that may not be touched: a fault of the processor, which neither
  // the compiler nor a sanitizer sees coming.
  static void writeToAForbiddenPage() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int*>(page) = 1;
  }

  XvfbServer server_{XvfbOptions{.outputDirectory = testOutputDirectory() / "xvfb"}};
};

TEST_F(StartUpGuardTest, WithTheDisplayThereAFaultGoesToTheHandlerBefore) {
  EXPECT_EXIT(
      {
        installReportFault();
        const DisplayConnection connection;
        const StartUpGuard guard(connection);
        writeToAForbiddenPage();
      },
      ::testing::ExitedWithCode(3), "^the handler before took SIGSEGV\n$");
  EXPECT_EXIT(
      {
        installReportFault();
        const DisplayConnection connection;
        const StartUpGuard guard(connection);
        std::abort();
      },
      ::testing::ExitedWithCode(3), "^the handler before took SIGABRT\n$");
}

TEST_F(StartUpGuardTest, WithTheDisplayGoneAFaultEndsWithTheLostDisplayLine) {
  // The child that dies runs the test again, with a server of its own.
  const std::string lostLine = "^trebolix: lost the connection to the X display :[0-9]+\n$";
  EXPECT_EXIT(
      {
        installReportFault();
        const DisplayConnection connection;
        const StartUpGuard guard(connection);
        server_.kill();
        writeToAForbiddenPage();
      },
      ::testing::ExitedWithCode(1), lostLine);
  EXPECT_EXIT(
      {
        installReportFault();
        const DisplayConnection connection;
        const StartUpGuard guard(connection);
        server_.kill();
        std::abort();
      },
      ::testing::ExitedWithCode(1), lostLine);
}

// Once the guard is gone, the handler before is back.
TEST_F(StartUpGuardTest, OnceOverTheHandlerBeforeIsBack) {
  EXPECT_EXIT(
      {
        installReportFault();
        const DisplayConnection connection;
        { const StartUpGuard guard(connection); }
        server_.kill();
        writeToAForbiddenPage();
      },
      ::testing::ExitedWithCode(3), "^the handler before took SIGSEGV\n$");
}

}  // namespace
}  // namespace trebolix::e2e

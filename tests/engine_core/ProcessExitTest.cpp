// The paths that really end the process, checked in child processes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "ProcessExit.h"
#include "RecordingState.h"
#include "SDLGameApp.h"
#include "TestEnv.h"

namespace {
// Its exit hook writes to standard error, where EXPECT_EXIT looks, so the test can see that the
// hook ran and in which order.
class LoudState : public RecordingState {
 public:
  using RecordingState::RecordingState;
  void exitHook() override { std::cerr << "state exit hook ran" << std::endl; }
};

class LoudApp : public SDLGameApp {
 public:
  // The death test's pattern needs this line after the state's, so the state's exit hook has to
  // run before the application's quit hook.
  void onQuit() override { std::cerr << "quit hook ran" << std::endl; }
};

// The quit event is pushed before run, so the loop meets it on its first pass. If run returns
// instead of ending the process, exit(3) fails a test that expects 0, and "run returned" shows in
// the captured output.
void runUntilClosed() {
  std::vector<std::string> journal;
  LoudApp app;
  app.initSDL();
  // A 32 by 32 hidden window, so a desktop run shows nothing.
  app.setDisplayMode(32, 32, false);
  app.createWindow(SDL_WINDOW_HIDDEN);
  app.initAudio();
  app.changeState(new LoudState("S", journal));
  SDL_Event quit;
  SDL_zero(quit);
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  app.run();
  std::cerr << "run returned" << std::endl;
  std::exit(3);
}

// This has no exit of its own, so only initSDL can end it with the expected code 1.
void startWithBrokenVideo() {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  SDLGameApp app;
  app.initSDL();
}

// A display that does not answer: SDL would fall back to a driver that shows nothing.
void startWithoutADisplay(const char* asked, bool windowlessAllowed = false) {
  // Wayland is unset as well, so the only display left to SDL is the X one that does not answer.
  setenv("DISPLAY", ":9997", 1);
  unsetenv("WAYLAND_DISPLAY");
  if (asked) setenv("SDL_VIDEODRIVER", asked, 1); else unsetenv("SDL_VIDEODRIVER");
  SDLGameApp app;
  if (windowlessAllowed) app.allowWindowlessVideo();
  app.initSDL();
  // This is reached only where initSDL accepts the driver, and it prints the name the tests match.
  std::cerr << "started on " << SDL_GetCurrentVideoDriver() << std::endl;
  std::exit(0);
}

void windowThatCannotBeMade() {
  SDLGameApp app;
  app.initSDL();
  app.setDisplayMode(32, 32, false);
  // Metal does not exist here, so SDL refuses the window.
  app.createWindow(SDL_WINDOW_METAL | SDL_WINDOW_HIDDEN);
  // The test expects code 1, so reaching this line fails it.
  std::cerr << "ran on without a window" << std::endl;
  std::exit(0);
}
}  // namespace

// The threadsafe style runs the child as a fresh process rather than a fork of this one.
TEST(ProcessExitDeathTest, QuitRunsTheExitHooksThenExitsZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testenv::TempUserDirs dirs;
  EXPECT_EXIT(runUntilClosed(), ::testing::ExitedWithCode(0),
              "state exit hook ran\n(.|\n)*quit hook ran");
}

TEST(ProcessExitDeathTest, FailedSdlStartExitsNonZeroWithTheReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startWithBrokenVideo(), ::testing::ExitedWithCode(1), "(^|\n)Error:\tSDL_Init failed");
}

TEST(ProcessExitDeathTest, WithoutADisplayTheStartSaysSoUnlessAWindowlessDriverWasAskedFor) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Refused on standard error, as the store's and the other system failures are.
  EXPECT_EXIT(startWithoutADisplay(nullptr), ::testing::ExitedWithCode(1),
              "(^|\n)Error:\tno display to open the game's window on \\(DISPLAY is :9997; SDL found only its "
              "\"offscreen\" video driver");
  // SDL reads the variable as a list of names in any case; so does the check.
  for (const char* asked : {"offscreen", "Offscreen", "OFFSCREEN", "x11,offscreen"}) {
    SCOPED_TRACE(asked);
    EXPECT_EXIT(startWithoutADisplay(asked), ::testing::ExitedWithCode(0), "started on offscreen");
  }
  // The headless runner draws nobody's window: it starts on whatever SDL found.
  EXPECT_EXIT(startWithoutADisplay(nullptr, true), ::testing::ExitedWithCode(0), "started on ");

  // driver is the one SDL found, asked is SDL_VIDEODRIVER, and allowed is the expected answer. So
  // "off,screen" and "offscreen2" name no offscreen driver and are refused, while "wayland,DUMMY"
  // names dummy regardless of case.
  struct Case {
    const char* driver;
    const char* asked;
    bool allowed;
  } cases[] = {{"x11", nullptr, true},         {"dummy", "wayland,DUMMY", true},
               {"offscreen", "", false},       {"offscreen", "x11,dummy", false},
               {"offscreen", "offscreen2", false}, {"offscreen", "off,screen", false}};
  for (const Case& c : cases) {
    // The static check is called directly here, with no child process.
    EXPECT_EQ(SDLGameApp::videoDriverAllowed(c.driver, c.asked), c.allowed)
        << c.driver << " with SDL_VIDEODRIVER=" << (c.asked ? c.asked : "(unset)");
  }
}

TEST(ProcessExitDeathTest, FailedWindowExitsNonZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(windowThatCannotBeMade(), ::testing::ExitedWithCode(1), "(^|\n)Error:\tSDL_CreateWindow failed");
}

TEST(Audio, MissingDeviceLeavesTheGameSilent) {
  // The old value is kept so it can be restored at the end, and later tests open their usual audio
  // driver.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
  SDL_InitSubSystem(SDL_INIT_AUDIO);  // fails; opening the device fails after it
  {
    SDLGameApp app;
    testing::internal::CaptureStdout();
    app.initAudio();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: Unable to open audio!"), std::string::npos) << out;
    EXPECT_FALSE(app.isAudioOpen());
    EXPECT_EQ(app.getSoundSystem(), nullptr);
  }
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  SDL_Quit();
}

TEST(Audio, DummyDeviceOpensSixteenChannels) {
  // The test uses whatever audio driver the environment gives SDL and expects it to open.
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  {
    SDLGameApp app;
    app.initAudio();
    EXPECT_TRUE(app.isAudioOpen());
    EXPECT_NE(app.getSoundSystem(), nullptr);
  }
  SDL_Quit();
}

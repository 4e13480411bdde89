// The failed-save notice as a player meets it on displays of other sizes than the
// layout's: a save folder the player may not write in, holding a campaign under way,
// played full screen at 1920 x 1080 and at 1024 x 768 through real X input. Launching
// the first mission tries the save; on the help page opened in that mission the notice
// stands wholly on the screen, off the page's title, rows and button, as the screenshot
// shows them.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Menus/GameHelpScreen.h"
#include "ProgramPlayer.h"
#include "Profile/Profile.h"
#include "Profile/ProfileSideFiles.h"
#include "TestEnv.h"

#if defined(STARMOOR_EXE) && defined(STARMOOR_SOURCE_DIR)
namespace {

namespace fs = std::filesystem;
using namespace playtest;

struct Box {
  int left, top, right, bottom;  // pixels, inclusive
  bool overlaps(const Box& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
  std::string str() const {
    return "(" + std::to_string(left) + "," + std::to_string(top) + ")-(" + std::to_string(right) + "," +
           std::to_string(bottom) + ")";
  }
};

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// The help page's title, "Help" centred, in the 1366 x 768 layout: x, y, width, height.
constexpr double kHelpTitle[4] = {583, 20, 200, 64};

// A box of the 1366 x 768 layout on a screenshot of the given size.
Box onShot(int width, int height, double x, double y, double w, double h) {
  const double sx = width / 1366.0, sy = height / 768.0;
  return Box{int(x * sx), int(y * sy), int((x + w) * sx), int((y + h) * sy)};
}

// What the help page draws, from its layout: the title's box, every key, mouse picture
// and row, and the close button at the size of its picture.
std::vector<Box> helpPage(int width, int height) {
  std::vector<Box> boxes = {onShot(width, height, kHelpTitle[0], kHelpTitle[1], kHelpTitle[2], kHelpTitle[3])};
  TiXmlDocument doc(std::string(STARMOOR_SOURCE_DIR) + "/" + GameHelpScreen::kLayoutFile);
  if (!doc.LoadFile() || !doc.RootElement()) return {};
  const char* folder = doc.RootElement()->Attribute("path");
  for (TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
    double x = 0, y = 0, w = 0, h = 0;
    e->QueryDoubleAttribute("x", &x);
    e->QueryDoubleAttribute("y", &y);
    const std::string kind = e->Value();
    if (kind == "ImageWidget") {
      e->QueryDoubleAttribute("width", &w);
      e->QueryDoubleAttribute("height", &h);
      if (w > 800) continue;  // the page's panel: the rows inside it count
    } else if (kind == "TextLabel") {
      const char* rect = e->Attribute("rect");
      if (!rect || std::sscanf(rect, "Rect(%*f, %*f, %lf, %lf)", &w, &h) != 2) continue;
    } else if (kind == "Button") {
      const TiXmlElement* texture = e->FirstChildElement("Texture");
      const char* normal = texture ? texture->Attribute("normal") : nullptr;
      SDL_Surface* picture =
          normal && folder ? IMG_Load((std::string(STARMOOR_SOURCE_DIR) + "/" + folder + normal).c_str()) : nullptr;
      if (!picture) continue;
      w = picture->w, h = picture->h;
      SDL_FreeSurface(picture);
    } else {
      continue;
    }
    boxes.push_back(onShot(width, height, x, y, w, h));
  }
  return boxes;
}

bool helpShown(const Shot& s) { return s.count(273, 130, 88, 40, cyan) > 150 && s.count(713, 130, 88, 40, cyan) > 150; }

// The notice on a screenshot of the help page: its white words (the page writes in pale
// cyan, but for its title) and, round them, the frame of its box. False when there are
// no such words, or when the frame is not found before the screen's edge.
bool findNotice(const Shot& s, Box& words, Box& frame) {
  const Box title = onShot(s.width(), s.height(), kHelpTitle[0], kHelpTitle[1], kHelpTitle[2], kHelpTitle[3]);
  auto white = [](int r, int g, int b) { return r >= 180 && g - r <= 30 && b - r <= 40; };
  auto edge = [](int r, int g, int b) { return r < 80 && g >= 100 && b >= 150; };
  words = Box{s.width(), s.height(), -1, -1};
  int r = 0, g = 0, b = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      s.pixel(x, y, r, g, b);
      if (!white(r, g, b) || title.overlaps(Box{x, y, x, y})) continue;
      words = Box{std::min(words.left, x), std::min(words.top, y), std::max(words.right, x), std::max(words.bottom, y)};
    }
  if (words.right < 0) return false;
  const int midX = (words.left + words.right) / 2, midY = (words.top + words.bottom) / 2;
  auto walk = [&](int x, int y, int dx, int dy) {
    for (; x >= 0 && y >= 0 && x < s.width() && y < s.height(); x += dx, y += dy) {
      s.pixel(x, y, r, g, b);
      if (edge(r, g, b)) return dx ? x : y;
    }
    return -1;
  };
  frame = Box{walk(words.left, midY, -1, 0), walk(midX, words.top, 0, -1), walk(words.right, midY, 1, 0),
              walk(midX, words.bottom, 0, 1)};
  return frame.left >= 0 && frame.top >= 0 && frame.right >= 0 && frame.bottom >= 0;
}

using NoticeWalk = WalkTest;

TEST_F(NoticeWalk, OnOtherDisplaysTheFailedSaveStandsOnTheScreenOffTheHelpPage) {
  const std::string exe = testenv::programWithoutLogos(STARMOOR_EXE, dirs_.root() + "/game", STARMOOR_SOURCE_DIR);
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(size);
    // The campaign under way, its tutorials seen, full screen at the display's size; the
    // folder read-only but for the screenshots the walk reads.
    fs::remove_all(folder());
    fs::create_directories(folder() + "/ScreenShots");
    const std::vector<uint8_t> save = testenv::savedProfile(true, {0});
    writeBytes(folder() + "/Starmoor.sav", save);
    writeBytes(folder() + "/" + sidefiles::kScreenSize, sidefiles::encodeScreenSize(width, height));
    std::vector<int32_t> flags(Profile::kCustomFlagCount, -1);
    flags[static_cast<size_t>(CustomFlag::MissionControlTutorial)] = 0;
    flags[static_cast<size_t>(CustomFlag::LevelTutorial)] = 0;
    writeBytes(folder() + "/" + sidefiles::kCustomFlags, sidefiles::encodeInts(flags));
    if (geteuid() == 0) {
      ASSERT_EQ(0, chmod(dirs_.root().c_str(), 0755));
      for (const std::string& top : {dirs_.data(), dirs_.config()}) {
        ASSERT_EQ(0, chown(top.c_str(), testenv::kNobody, testenv::kNobody));
        for (const auto& entry : fs::recursive_directory_iterator(top))
          ASSERT_EQ(0, lchown(entry.path().c_str(), testenv::kNobody, testenv::kNobody));
      }
    }
    ASSERT_EQ(0, chmod(folder().c_str(), 0555));

    const std::string screen = size + "x24";
    Player p(dirs_.root(), "notice-" + size, exe, screen.c_str());
    p.program().asPlayer = true;
    p.program().windowed = false;
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.waitFor(30, continueShown)) << p.lastShot();
    int shownWidth = 0, shownHeight = 0;
    p.windowSize(shownWidth, shownHeight);
    ASSERT_EQ(shownWidth, width) << "full screen at the display's size";
    ASSERT_TRUE(clickUntil(p, kContinueButton[0], kContinueButton[1], 20, missionControl)) << p.lastShot();
    // Station 0, its first mission, classic; then launch, which saves.
    p.click(128, 135);
    p.click(610, 200);
    p.click(873, 485);
    ASSERT_TRUE(clickUntil(p, 1230, 720, 20, [](const Shot& s) { return !missionControl(s); })) << p.lastShot();
    ASSERT_TRUE(p.waitFor(60, levelReady)) << p.lastShot();
    p.hover(500, 740);
    p.key("F1");
    ASSERT_TRUE(p.waitFor(20, helpShown)) << p.lastShot();

    const Shot help = p.shot();
    ASSERT_TRUE(help.ok());
    ASSERT_EQ(help.width(), width);
    Box words{}, frame{};
    ASSERT_TRUE(findNotice(help, words, frame)) << "no notice on the help page: " << p.lastShot();
    EXPECT_TRUE(frame.left > 0 && frame.top > 0 && frame.right < width - 1 && frame.bottom < height - 1)
        << "the notice " << frame.str() << " runs off the screen: " << p.lastShot();
    const std::vector<Box> page = helpPage(width, height);
    ASSERT_GT(page.size(), 30u) << "the help page's title, rows, pictures and button, read from its layout";
    for (const Box& shown : page)
      EXPECT_FALSE(frame.overlaps(shown)) << "the notice " << frame.str() << " covers " << shown.str() << " of the help page: "
                                          << p.lastShot();

    p.key("Escape");
    p.key("alt+F4");
    const int status = p.finish();
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << p.output();
    EXPECT_NE(p.output().find("could not write the save file " + folder() + "/Starmoor.sav"), std::string::npos)
        << p.output();
    EXPECT_EQ(readBytes(folder() + "/Starmoor.sav"), save) << "a read-only folder keeps its save as it was";
    chmod(folder().c_str(), 0755);
  }
}

}  // namespace
#endif

// The notices of a failed save over the screens a player meets while they show: the
// title screen, the battle and its help page, an encyclopedia page, every step of the
// first mission's tutorial and of mission control's. Their texts stay inside their
// panels, and the panels stay off the bridge's Wave, Lives and Score, off every
// screen's title, off every text and arrow of a tutorial and, where the screen has
// room, off what its step lights; drawn with the real fonts' metrics and pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutWalk.h"
#include "Menus/MenuLayout.h"
#include "System/NoticeBoard.h"

using namespace layoutcheck;

namespace {

const char* const kFiles[] = {"screensize.dat", "missions.dat", "customflags.dat", "badges.dat", "Starmoor.sav",
                              "store.dat"};

// A save where nothing could be written: in a folder of a long name, and in the usual
// one, whose narrower notice finds room where the long one does not.
const char* const kLongFolder =
    "/home/a-player-with-a-rather-long-login-name/.local/share/games-kept-on-a-second-disk/Starmoor";
const char* const kUsualFolder = "/home/player/.local/share/Starmoor";

NoticeBoard failedSave(const std::string& folder) {
  NoticeBoard board;
  for (const char* name : kFiles) board.notSaved(folder + "/" + name, "Permission denied");
  return board;
}

// What the stack draws that a notice must leave in sight: the lines of a tutorial, the
// counters of the bridge's status strip and every menu screen's title; the pictures of
// the title screen's name and of a tutorial's arrows.
struct MustShow {
  std::vector<Line> lines;
  std::vector<GraphicsCall> pictures;
};

MustShow mustShow(const std::vector<GameState*>& states, RecordingGraphics& g) {
  g_sheet = Sheet();
  g_sheet.g = &g;
  for (size_t i = 0; i < states.size(); ++i) {
    g_sheet.screen = int(i);
    states[i]->render(&g);
  }
  MustShow kept;
  for (const Line& l : g_sheet.lines) {
    GameState* state = states[size_t(l.screen)];
    bool keep = dynamic_cast<TutorialScreen*>(state) != nullptr;
    if (dynamic_cast<MissionControl*>(state)) keep = l.text == layout::lookupText("LABEL_COMMANDBRIDGE");
    else if (dynamic_cast<MenuScreen*>(state) || dynamic_cast<EncyclopediaPage*>(state))
      keep = l.font == ScreenTitle::kFont;
    if (auto* level = dynamic_cast<LevelScreen*>(state)) {
      if (const ImageWidget* strip = level->bridge().findBridgeImage(bridgeids::kStatsStrip))
        keep = Area{strip->getX(), strip->getY(), strip->getWidth(), strip->getHeight()}.contains(l.ink);
    }
    if (keep) kept.lines.push_back(l);
  }
  std::vector<const ImageWidget*> pictures;
  for (GameState* state : states) {
    if (auto* tutorial = dynamic_cast<TutorialScreen*>(state))
      pictures.insert(pictures.end(), tutorial->pictures().begin(), tutorial->pictures().end());
    if (auto* title = dynamic_cast<MainMenu*>(state)) {
      for (Widget* widget : title->layoutWidgets()) {
        auto* image = dynamic_cast<ImageWidget*>(widget);
        if (image && image->getLayoutId() == MainMenu::kOverlayImageId) pictures.push_back(image);
      }
    }
  }
  for (const ImageWidget* p : pictures) {
    if (!p->isVisible()) continue;
    for (const GraphicsCall& c : g.calls)
      if (c.op == "drawImage" && std::abs(c.screenX - p->getX()) < 1.0f && std::abs(c.screenY - p->getY()) < 1.0f &&
          std::abs(c.w - p->getWidth()) < 1.0f)
        kept.pictures.push_back(c);
  }
  return kept;
}

void checkNotice(Walk& w, const std::string& folder) {
  SCOPED_TRACE(folder);
  const std::vector<GameState*> states = w.app().states();
  RecordingGraphics under;
  const MustShow must = mustShow(states, under);
  ASSERT_FALSE(must.lines.empty() && must.pictures.empty()) << "the scene draws what the notices must leave in sight";

  const NoticeBoard board = failedSave(folder);
  RecordingGraphics g;
  g_sheet = Sheet();
  g_sheet.g = &g;
  board.draw(&g, w.app().globalResourceManager()->findFont("FONT_NOTOSANS16"), int(kScreenW), int(kScreenH),
             NoticeBoard::keepOffOf(states), NoticeBoard::ratherOffOf(states));
  const std::vector<GraphicsCall> panels = g.callsOf("fillRect");
  ASSERT_EQ(panels.size(), 1u) << "one notice for the save";
  const Area panel{panels[0].x, panels[0].y, panels[0].w, panels[0].h};
  EXPECT_TRUE((Area{0, 0, kScreenW, kScreenH}.contains(panel))) << panel.str();
  std::string shown;
  for (const Line& l : g_sheet.lines) {
    shown += l.text + "\n";
    EXPECT_TRUE(panel.contains(l.ink, 0.0f)) << "\"" << l.text << "\" " << l.ink.str() << " leaves " << panel.str();
    if (l.box >= 0) {
      EXPECT_TRUE(g_sheet.boxes[size_t(l.box)].area.contains(l.ink)) << l.text;
    }
  }
  for (const char* name : kFiles)
    EXPECT_NE(shown.find(std::string(name) + " (Permission denied)"), std::string::npos) << name << " in\n" << shown;
  for (const Line& l : must.lines)
    EXPECT_FALSE(panel.overlaps(l.ink, 0.0f)) << "the notice " << panel.str() << " covers \"" << l.text << "\" "
                                              << l.ink.str();
  for (const GraphicsCall& picture : must.pictures)
    EXPECT_FALSE(Walk::opaqueOver(picture, panel)) << "the notice " << panel.str() << " covers the picture at "
                                                   << Area{picture.screenX, picture.screenY, picture.w, picture.h}.str();
  // A tutorial step's lit area is covered only where no place on the screen of the
  // notice's size clears both it and what must stay in sight.
  if (auto* tutorial = dynamic_cast<TutorialScreen*>(states.back())) {
    const Rect5 litRect = tutorial->slides()[tutorial->current()]->highlight();
    const Area lit{litRect.x, litRect.y, litRect.width, litRect.height};
    std::vector<Area> off{lit};
    for (const Rect5& r : NoticeBoard::keepOffOf(states)) off.push_back(Area{r.x, r.y, r.width, r.height});
    auto clearAt = [&](float x, float y) {
      for (const Area& a : off)
        if (a.overlaps(Area{x, y, panel.w, panel.h}, 0.0f)) return false;
      return true;
    };
    std::string room;
    for (float y = 0; y + panel.h <= kScreenH && room.empty(); y += 4)
      for (float x = 0; x + panel.w <= kScreenW && room.empty(); x += 4)
        if (clearAt(x, y)) room = Area{x, y, panel.w, panel.h}.str();
    if (panel.overlaps(lit, 0.0f)) {
      EXPECT_EQ(room, "") << "the notice " << panel.str() << " covers the lit area " << lit.str();
    }
  }
}

void checkNotices(Walk& w, const std::string& scene) {
  SCOPED_TRACE(scene);
  for (const char* folder : {kLongFolder, kUsualFolder}) checkNotice(w, folder);
}

}  // namespace

TEST(NoticeLayout, ClearOfTheBridgeCountersTitlesAndEveryTutorialStep) {
  Walk& w = walk();
  w.clear();
  Profile* profile = w.profile();
  profile->resetProgress();

  // The first save of a new profile is the title screen's.
  w.app().changeState(new MainMenu(0, profile));
  w.frames(60);
  checkNotices(w, "the title screen");
  w.clear();

  auto* battle = new LevelScreen(1, "content/levels/mission_01.xml", MODE_CLASSIC, 1);
  w.app().changeState(battle);
  for (int i = 0; i < 600 && !battle->bridge().ready(); ++i) w.frames(1);
  ASSERT_TRUE(battle->bridge().ready());
  checkNotices(w, "the battle");
  w.app().changeState(new GameHelpScreen());
  w.frames(30);
  checkNotices(w, "the help page over the battle");
  w.clear();
  w.app().changeState(new EncyclopediaTowersScreen());
  w.frames(30);
  checkNotices(w, "the encyclopedia's towers page");
  w.clear();

  profile->setFlag(CustomFlag::LevelTutorial, 1);
  w.app().changeState(new LevelScreen(0, "content/levels/mission_00.xml", MODE_CLASSIC, 1));
  w.frames(200);
  auto* tutorial = dynamic_cast<TutorialScreen*>(w.app().topState());
  ASSERT_NE(tutorial, nullptr);
  for (size_t step = 0; step < tutorial->slides().size(); ++step) {
    if (step > 0) tutorial->nextSlide();
    checkNotices(w, "the first mission's tutorial, step " + std::to_string(step + 1));
  }
  w.clear();

  store::FakeStore fake(CSteamLeaderboards::allLeaderboardNames());
  CSteamLeaderboards boards(&fake);
  g_leaderboards = &boards;
  profile->resetProgress();
  w.app().changeState(new MissionControl(-1, profile));
  w.frames(60, &fake);
  tutorial = dynamic_cast<TutorialScreen*>(w.app().topState());
  ASSERT_NE(tutorial, nullptr);
  for (size_t step = 0; step < tutorial->slides().size(); ++step) {
    if (step > 0) tutorial->nextSlide();
    checkNotices(w, "mission control's tutorial, step " + std::to_string(step + 1));
  }
  w.clear();
  g_leaderboards = nullptr;
}

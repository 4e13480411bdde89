// The notice of a failed save over the screens a player meets while it shows: the title
// screen, mission control, the battle, its help page, the encyclopedia, every step of
// the first mission's tutorial and of mission control's. It is small and opaque, and it
// stands where the screen leaves room: off every title, help row, encyclopedia entry,
// tutorial word, arrow and what the arrow points at, every button and the bridge's
// counters; drawn with the real fonts' metrics and pictures. Each scene is drawn on the
// windows of the displays players have, full screen and not, where the screens stretch
// the design over the window: the notice is judged where it stands on the window.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "LayoutWalk.h"
#include "Menus/MenuLayout.h"
#include "System/NoticeBoard.h"
#include "System/ResourceLists.h"

using namespace layoutcheck;

namespace {

// A folder that holds a profile, made read-only: the save is refused before its side
// files, and the store's file fails beside it. In a folder of a long name, and in the
// usual one.
const char* const kLongFolder =
    "/home/a-player-with-a-rather-long-login-name/.local/share/games-kept-on-a-second-disk/Starmoor";
const char* const kUsualFolder = "/home/player/.local/share/Starmoor";

NoticeBoard failedSave(const std::string& folder) {
  NoticeBoard board;
  board.notSaved(folder + "/Starmoor.sav", "it is read-only");
  for (const char* name : {"screensize.dat", "missions.dat", "customflags.dat", "badges.dat"})
    board.notSaved(folder + "/" + name, "not written, as Starmoor.sav could not be");
  board.notSaved(folder + "/store.dat", "it is read-only");
  return board;
}

// The displays players have: the design's own, the most common one, and two that
// squeeze the design, one of them unevenly.
struct Display {
  int width, height;
};
constexpr Display kDisplays[] = {{1366, 768}, {1920, 1080}, {1024, 768}, {800, 600}};

// The walk's screens drawn on a window of the display's size, until the object goes:
// the game stretches the design over its window, each way on its own.
class OnDisplay {
 public:
  OnDisplay(SDLGameApp& app, const Display& d, bool fullScreen)
      : app_(app), sx_(app.getScaleFactorX()), sy_(app.getScaleFactorY()), width_(app.getScreenWidth()),
        height_(app.getScreenHeight()), fullScreen_(app.isFullScreen()) {
    app.setScaleFactors(d.width / kScreenW, d.height / kScreenH);
    app.setDisplayMode(d.width, d.height, fullScreen);
  }
  ~OnDisplay() {
    app_.setScaleFactors(sx_, sy_);
    app_.setDisplayMode(width_, height_, fullScreen_);
  }
  OnDisplay(const OnDisplay&) = delete;
  OnDisplay& operator=(const OnDisplay&) = delete;

 private:
  SDLGameApp& app_;
  float sx_, sy_;
  int width_, height_;
  bool fullScreen_;
};

// The screens a player sees: from the last one drawn over the whole screen up.
size_t firstInView(const std::vector<GameState*>& states) {
  size_t from = 0;
  for (size_t i = 0; i < states.size(); ++i)
    if (dynamic_cast<GameHelpScreen*>(states[i]) || dynamic_cast<EncyclopediaPage*>(states[i]) ||
        (dynamic_cast<EncyclopediaScreen*>(states[i]) && states[i]->isActive()))
      from = i;
  return from;
}

// Where each picture of a tutorial's layout points, read from the layout itself: the
// square of the arrow's size just past its tip; none for a picture that is no arrow.
std::vector<Area> arrowTargets(const std::string& layoutPath) {
  std::vector<Area> targets;
  TiXmlDocument doc(layoutPath);
  if (!doc.LoadFile() || !doc.RootElement()) return targets;
  for (TiXmlElement* e = doc.RootElement()->FirstChildElement("ImageWidget"); e;
       e = e->NextSiblingElement("ImageWidget")) {
    const std::string file = e->Attribute("textureFilename") ? e->Attribute("textureFilename") : "";
    float x = 0, y = 0, w = 0, h = 0;
    e->QueryFloatAttribute("x", &x);
    e->QueryFloatAttribute("y", &y);
    e->QueryFloatAttribute("width", &w);
    e->QueryFloatAttribute("height", &h);
    Area target{0, 0, 0, 0};
    if (file.find("arrow_up") != std::string::npos) target = Area{x, y - h, w, h};
    else if (file.find("arrow_down") != std::string::npos) target = Area{x, y + h, w, h};
    else if (file.find("arrow_left") != std::string::npos) target = Area{x - w, y, w, h};
    else if (file.find("arrow_right") != std::string::npos) target = Area{x + w, y, w, h};
    targets.push_back(target);
  }
  return targets;
}

// What the screens in view draw that a notice must leave in sight, each with a name.
struct MustShow {
  std::vector<std::pair<std::string, Area>> areas;
  std::vector<std::pair<std::string, GraphicsCall>> pictures;
  // Panels a notice may stand in where they are empty, but not across their frame.
  std::vector<std::pair<std::string, Area>> frames;
};

// What the screens draw, on the window: texts and calls as drawn, widgets and layout
// areas stretched as the screens stretch the design (sx, sy).
MustShow mustShow(const std::vector<GameState*>& states, RecordingGraphics& g, float sx, float sy) {
  auto shown = [&](const Area& a) { return Area{a.x * sx, a.y * sy, a.w * sx, a.h * sy}; };
  auto widget = [&](const Widget* w) { return shown(Area{w->getX(), w->getY(), w->getWidth(), w->getHeight()}); };
  g_sheet = Sheet();
  g_sheet.g = &g;
  std::vector<size_t> starts;
  for (size_t i = 0; i < states.size(); ++i) {
    starts.push_back(g.calls.size());
    g_sheet.screen = int(i);
    states[i]->render(&g);
  }
  starts.push_back(g.calls.size());
  const size_t from = firstInView(states);
  MustShow kept;
  for (const Line& l : g_sheet.lines) {
    if (size_t(l.screen) < from) continue;
    GameState* state = states[size_t(l.screen)];
    // A page's and a tutorial's every word; a menu's title; the bridge's counters.
    bool keep = dynamic_cast<TutorialScreen*>(state) || dynamic_cast<GameHelpScreen*>(state) ||
                dynamic_cast<EncyclopediaPage*>(state) || dynamic_cast<MissionControl*>(state) ||
                dynamic_cast<MainMenu*>(state) || dynamic_cast<EncyclopediaScreen*>(state);
    if (dynamic_cast<MenuScreen*>(state) && !dynamic_cast<MainMenu*>(state) && !dynamic_cast<GameHelpScreen*>(state))
      keep = l.font == ScreenTitle::kFont || dynamic_cast<PostLevelScreen*>(state);
    if (auto* level = dynamic_cast<LevelScreen*>(state)) {
      if (const ImageWidget* strip = level->bridge().findBridgeImage(bridgeids::kStatsStrip))
        keep = widget(strip).contains(l.ink);
    }
    if (keep) kept.areas.push_back({"\"" + l.text + "\"", l.ink});
  }
  for (size_t s = from; s < states.size(); ++s) {
    auto* screen = dynamic_cast<ScreenBase*>(states[s]);
    if (!screen) continue;
    for (Widget* w : screen->getWidgets())
      if (auto* b = dynamic_cast<bge::Button*>(w); b && b->isVisible())
        kept.areas.push_back({"the button " + std::to_string(b->getButtonId()), widget(b)});
    // Everything a help or encyclopedia page draws: its rows' keys and mouse pictures,
    // an entry's picture and its figures' bars.
    if (dynamic_cast<GameHelpScreen*>(screen) || dynamic_cast<EncyclopediaPage*>(screen))
      for (size_t i = starts[s]; i < starts[s + 1]; ++i) {
        const GraphicsCall& c = g.calls[i];
        const Area drawn{c.screenX, c.screenY, c.w * c.scaleX, c.h * c.scaleY};
        const bool backdrop = c.w * c.h >= 0.95f * kScreenW * kScreenH;
        if (backdrop || c.w <= 0 || c.h <= 0) continue;
        if (c.op == "drawImage") kept.pictures.push_back({"a picture of the page", c});
        if (c.op == "drawRect" || c.op == "fillRect") kept.areas.push_back({"a bar or frame of the page", drawn});
      }
    if (auto* tutorial = dynamic_cast<TutorialScreen*>(screen)) {
      const std::vector<Area> targets = arrowTargets(tutorial->layoutPath());
      for (size_t i = 0; i < tutorial->pictures().size(); ++i) {
        const ImageWidget* arrow = tutorial->pictures()[i];
        if (!arrow->isVisible()) continue;
        kept.areas.push_back({"the arrow", widget(arrow)});
        if (i < targets.size() && targets[i].w > 0) kept.areas.push_back({"where the arrow points", shown(targets[i])});
      }
    }
    if (auto* level = dynamic_cast<LevelScreen*>(screen))
      for (const Rect5& r : level->bridge().areas()) kept.frames.push_back({"the bridge's strip", shown(Area{r.x, r.y, r.width, r.height})});
    if (dynamic_cast<PostLevelScreen*>(screen)) {
      Texture* dialog = globalTexture("TEX_POST_LEVEL");
      for (size_t i = starts[s]; i < starts[s + 1]; ++i)
        if (const GraphicsCall& c = g.calls[i]; c.op == "drawImage" && dialog && c.texture == dialog)
          kept.frames.push_back({"the results' dialog", Area{c.screenX, c.screenY, c.w * c.scaleX, c.h * c.scaleY}});
    }
    if (auto* title = dynamic_cast<MainMenu*>(screen)) {
      for (Widget* named : title->layoutWidgets()) {
        auto* image = dynamic_cast<ImageWidget*>(named);
        if (!image || image->getLayoutId() != MainMenu::kOverlayImageId || !image->isVisible()) continue;
        for (size_t i = starts[s]; i < starts[s + 1]; ++i) {
          const GraphicsCall& c = g.calls[i];
          const Area at = widget(image);
          if (c.op == "drawImage" && std::abs(c.screenX - at.x) < 1.0f && std::abs(c.screenY - at.y) < 1.0f &&
              std::abs(c.w * c.scaleX - at.w) < 1.0f)
            kept.pictures.push_back({"the game's name", c});
        }
      }
    }
  }
  return kept;
}

void checkNotice(Walk& w, const std::string& folder, const Display& d, bool fullScreen) {
  SCOPED_TRACE(folder + " on " + std::to_string(d.width) + "x" + std::to_string(d.height) +
               (fullScreen ? " full screen" : " in a window"));
  OnDisplay on(w.app(), d, fullScreen);
  const float width = float(d.width), height = float(d.height);
  const float sx = width / kScreenW, sy = height / kScreenH;
  const std::vector<GameState*> states = w.app().states();
  RecordingGraphics under;
  const MustShow must = mustShow(states, under, sx, sy);
  ASSERT_FALSE(must.areas.empty() && must.pictures.empty()) << "the scene draws what the notice must leave in sight";

  // Drawn over the screens as the game draws it after them.
  const NoticeBoard board = failedSave(folder);
  RecordingGraphics g;
  g_sheet = Sheet();
  g_sheet.g = &g;
  board.drawOverScreens(&g, w.app().globalResourceManager()->findFont(NoticeBoard::kFont), w.app());
  const std::vector<GraphicsCall> panels = g.callsOf("fillRect");
  ASSERT_EQ(panels.size(), 1u) << "the screen shows the save's one notice";
  EXPECT_EQ(panels[0].color.a, 255) << "an opaque box: nothing beneath shows through its words";
  const Area panel{panels[0].screenX, panels[0].screenY, panels[0].w * panels[0].scaleX, panels[0].h * panels[0].scaleY};
  EXPECT_TRUE((Area{0, 0, width, height}.contains(panel, 0.0f))) << "wholly on the window: " << panel.str();

  // Two lines: what was not saved and why, and the folder; as large as the screens' own
  // words, which stand stretched with the design.
  ASSERT_GE(g_sheet.lines.size(), 1u);
  EXPECT_LE(g_sheet.lines.size(), 2u) << g_sheet.lines.back().text;
  std::string shown;
  for (const Line& l : g_sheet.lines) {
    shown += l.text + "\n";
    EXPECT_TRUE(panel.contains(l.ink, 0.0f)) << "\"" << l.text << "\" " << l.ink.str() << " leaves " << panel.str();
    EXPECT_NEAR(l.scaleX, sx, 0.01f) << "\"" << l.text << "\" is drawn at another size than the screens' words";
    EXPECT_NEAR(l.scaleY, sy, 0.01f) << "\"" << l.text << "\" is drawn at another size than the screens' words";
  }
  EXPECT_EQ(shown.rfind("Not saved: Starmoor.sav is read-only", 0), 0u) << shown;
  // The folder, or where it is too long its last folders after "..."; the narrow form
  // counts the other files before it.
  std::string where = g_sheet.lines.back().text;
  if (where.rfind("and ", 0) == 0 && where.find(" more in ") != std::string::npos)
    where = where.substr(where.find(" more in ") + 6);
  const bool whole = where == "in " + folder;
  const std::string tail = where.rfind("in .../", 0) == 0 ? where.substr(6) : std::string();
  EXPECT_TRUE(whole || (!tail.empty() && folder.size() > tail.size() &&
                        folder.compare(folder.size() - tail.size(), tail.size(), tail) == 0))
      << g_sheet.lines.back().text;

  for (const auto& [what, area] : must.areas)
    EXPECT_FALSE(panel.overlaps(area, 0.0f)) << "the notice " << panel.str() << " covers " << what << " " << area.str();
  for (const auto& [what, frame] : must.frames)
    EXPECT_TRUE(frame.contains(panel, 0.0f) || !frame.overlaps(panel, 0.0f))
        << "the notice " << panel.str() << " crosses the frame of " << what << " " << frame.str();
  for (const auto& [what, picture] : must.pictures)
    EXPECT_FALSE(Walk::opaqueOver(picture, panel))
        << "the notice " << panel.str() << " covers " << what << " at "
        << Area{picture.screenX, picture.screenY, picture.w * picture.scaleX, picture.h * picture.scaleY}.str();
  // A tutorial step's lit area is covered only where no place on the window of the
  // notice's size clears both it and what must stay in sight.
  if (auto* tutorial = dynamic_cast<TutorialScreen*>(states.back())) {
    const Rect5 litRect = tutorial->slides()[tutorial->current()]->highlight();
    const Area lit{litRect.x * sx, litRect.y * sy, litRect.width * sx, litRect.height * sy};
    std::vector<Area> off{lit};
    for (const auto& kept : must.areas) off.push_back(kept.second);
    std::string room;
    for (float y = 0; y + panel.h <= height && room.empty(); y += 4)
      for (float x = 0; x + panel.w <= width && room.empty(); x += 4) {
        bool clear = true;
        for (const Area& a : off) clear = clear && !a.overlaps(Area{x, y, panel.w, panel.h}, 0.0f);
        if (clear) room = Area{x, y, panel.w, panel.h}.str();
      }
    if (panel.overlaps(lit, 0.0f)) {
      EXPECT_EQ(room, "") << "the notice " << panel.str() << " covers the lit area " << lit.str();
    }
  }
}

void checkNotices(Walk& w, const std::string& scene) {
  SCOPED_TRACE(scene);
  for (const char* folder : {kLongFolder, kUsualFolder})
    for (const Display& d : kDisplays)
      for (bool fullScreen : {true, false}) checkNotice(w, folder, d, fullScreen);
}

}  // namespace

TEST(NoticeLayout, SmallOpaqueAndClearOfWhatEveryScreenAndTutorialStepShows) {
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
  w.app().changeState(new EncyclopediaScreen());
  w.frames(30);
  checkNotices(w, "the encyclopedia");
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
  // Its battle, where the wave list stands at the field's top.
  tutorial->skip();
  auto* first = dynamic_cast<LevelScreen*>(w.app().states().front());
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 600 && !(first->bridge().ready() && w.app().topState() == first); ++i) w.frames(1);
  ASSERT_EQ(w.app().topState(), first);
  checkNotices(w, "the first mission's battle");
  // Its results, over it.
  w.app().pushState(new PostLevelScreen(first->makeStats()));
  w.frames(60);
  checkNotices(w, "the results screen");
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
  tutorial->skip();
  w.frames(60, &fake);
  checkNotices(w, "mission control");
  w.clear();
  g_leaderboards = nullptr;
}

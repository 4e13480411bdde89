// The encyclopedia: the hub's buttons and the pages' stepping through the
// entity files their layouts list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MenuApp.h"
#include "Menus/EncyclopediaPages.h"
#include "Menus/EncyclopediaScreen.h"

using menutest::app;

namespace {

TEST(EncyclopediaAliens, StepsThroughTheClassesBothWays) {
  app().clear();
  auto* page = app().open(new EncyclopediaAliensScreen());
  ASSERT_EQ(page->files().size(), 8u);
  EXPECT_EQ(page->enemyClass(), "scout");
  EXPECT_GT(page->energy(), 0);
  // The threat bar is a fraction of 255 truncated to an int: the first class, scout, gives 0.1 *
  // 255 = 25.5, so 25.
  EXPECT_EQ(page->threatBarWidth(), static_cast<int>(0.1f * 255));
  // Previous from the first entry wraps round to index 7, the last of the eight files; destroyer's
  // bar is the full 255.
  page->onButtonEvent(EncyclopediaPage::kPreviousButton, bge::ButtonListener::Released);
  EXPECT_EQ(page->current(), 7);
  EXPECT_EQ(page->enemyClass(), "destroyer");
  EXPECT_EQ(page->threatBarWidth(), 255);
  // Next from the last entry wraps back to index 0.
  page->onButtonEvent(EncyclopediaPage::kNextButton, bge::ButtonListener::Released);
  EXPECT_EQ(page->enemyClass(), "scout");
  page->showEntry(8);  // outside the list: ignored
  EXPECT_EQ(page->current(), 0);
  // A class no listed file holds gives null.
  EXPECT_EQ(EncyclopediaAliensScreen::findClass("mothership"), nullptr);
  app().run(100);  // drawn frames

  // 27 is the Escape key code; after the close and its frames the stack holds no screen.
  app().key(27);
  app().run(400);
  EXPECT_TRUE(app().states().empty());
}

TEST(EncyclopediaTowers, ReadsTheTowerValuesAndBarsStayOnTheirTrack) {
  app().clear();
  auto* page = app().open(new EncyclopediaTowersScreen());
  ASSERT_FALSE(page->files().empty());
  EXPECT_EQ(page->towerType(), "TOWER_NAME_T1");
  EXPECT_GT(page->price(), 0);
  EXPECT_GT(page->damage(), 0);
  // Rates in proportion; a slow launcher still shows its rate, a beam fills the track.
  EXPECT_EQ(EncyclopediaTowersScreen::fireRateBar(1.25f), EncyclopediaTowersScreen::kBarTrack / 2);
  // At 1.25 the bar is half the track, so the track stands for a rate of 2.5; a rate of 0.25 still
  // gets a sliver.
  EXPECT_GT(EncyclopediaTowersScreen::fireRateBar(0.25f), 0);
  // A beam's rate, far above 2.5, is held at the full track.
  EXPECT_EQ(EncyclopediaTowersScreen::fireRateBar(62.5f), EncyclopediaTowersScreen::kBarTrack);
  EXPECT_EQ(EncyclopediaTowersScreen::fireRateBar(0.0f), 0);
  // A large damage is likewise capped at the track.
  EXPECT_EQ(EncyclopediaTowersScreen::damageBar(5000), EncyclopediaTowersScreen::kBarTrack);
  app().run(100);
  page->onButtonEvent(EncyclopediaPage::kCloseButton, bge::ButtonListener::Released);
  app().run(400);
  EXPECT_TRUE(app().states().empty());
}

// A page whose layout lists no file at all.
class EmptyPage : public EncyclopediaPage {
 public:
  explicit EmptyPage(const char* file) : EncyclopediaPage("EmptyPage", file, "Aliens", "ENCYCLOPEDIA_ALIENS") {}
  // Counts each entry read, so the test can tell that no file was ever read.
  void readEntry(const bge::XmlReader&, TiXmlElement*) override { ++reads; }
  int reads = 0;
};

TEST(EncyclopediaPage, PreviousAndNextOverAnEmptyListDoNothing) {
  app().clear();
  const std::string file = app().dirs.root() + "/empty.xml";
  // The layout's Aliens element lists no file, so the page's list stays empty.
  std::ofstream(file) << "<Screen path=\"\"><Aliens/></Screen>";
  // Static so the path's characters outlive this test body in case the page keeps the char
  // pointer.
  static std::string keep;
  keep = file;
  auto* page = app().open(new EmptyPage(keep.c_str()));
  page->previous();
  page->next();
  page->onButtonEvent(EncyclopediaPage::kNextButton, bge::ButtonListener::Released);
  EXPECT_EQ(page->current(), 0);
  EXPECT_EQ(page->reads, 0);
  // Pops the page so the next test starts with no screen.
  app().clear();
}

TEST(EncyclopediaHub, OpensThePagesAndTheRadioButtonOnlySpeaks) {
  app().clear();
  // Cleared so heard() sees only the sounds this hub asks for.
  menutest::g_sounds.clear();
  auto* hub = app().open(new EncyclopediaScreen());
  EXPECT_TRUE(menutest::heard("SFX_SHIELD_UP"));
  app().run(600);
  EXPECT_TRUE(menutest::heard("SFX_LEVEL_PAUSED"));  // the battle assistant is on

  hub->onButtonEvent(EncyclopediaScreen::kSpeakButton, bge::ButtonListener::Released);
  EXPECT_TRUE(menutest::heard("SFX_VO_YES"));
  app().run(100);
  // Only the hub is on the stack.
  EXPECT_EQ(app().states().size(), 1u);

  hub->onButtonEvent(EncyclopediaScreen::kAliensButton, bge::ButtonListener::Released);
  app().run(400);
  ASSERT_EQ(app().states().size(), 2u);
  EXPECT_NE(dynamic_cast<EncyclopediaAliensScreen*>(app().topState()), nullptr);
  app().key(27);
  app().run(400);
  ASSERT_EQ(app().topState(), hub);

  hub->onButtonEvent(EncyclopediaScreen::kTowersButton, bge::ButtonListener::Released);
  // Opening the towers page sets the overlay flag at once; closing it with Escape clears it again.
  EXPECT_TRUE(app().getOverlayFlag());
  app().run(400);
  app().key(27);
  app().run(400);
  EXPECT_FALSE(app().getOverlayFlag());
  ASSERT_EQ(app().topState(), hub);

  hub->onButtonEvent(EncyclopediaScreen::kCloseButton, bge::ButtonListener::Released);
  app().run(400);
  EXPECT_TRUE(app().states().empty());
}

}  // namespace

// The profile through the save game and its side files, damaged side files,
// progress reset, badges, the campaign files read from small fixtures, and the screen
// size used when the saved one does not fit the display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BackupFile.h"
#include "FileSaveGame.h"
#include "GameApp.h"
#include "Menus/MenuPalette.h"
#include "MyApp.h"
#include "RecordingFont.h"
#include "RecordingGraphics.h"
#include "System/NoticeBoard.h"
#include "GenericEntry.h"
#include "Profile/Mission.h"
#include "Profile/Profile.h"
#include "Profile/SpaceStation.h"
#include "Store/LocalStore.h"
#include "TestEnv.h"

namespace {

class SaveApp : public GameApp {
 public:
  std::string getSaveIdentifier() const override { return "VTQA_PL762"; }
  void tellNotSaved(const std::string& path, const std::string& why) override {
    told.push_back(path);
    board.notSaved(path, why);
  }
  std::vector<std::string> told;  // paths
  NoticeBoard board;
};

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// A save game holding only a profile, in a folder of its own.
struct ProfileSave {
  explicit ProfileSave(const std::string& folder) : save(folder + "/Starmoor.sav", GameApp::instance()) {
    profile = new Profile("Commander");
    save.addEntry("PLAYER_PROFILE", profile);
  }
  FileSaveGame save;
  Profile* profile;
};

// A campaign of `stations` stations with three missions each; mission n
// unlocks n + 1 and gives a reward twice under one name.
std::string writeCampaign(const std::string& root, int stations, bool withData = true) {
  std::string list = "<Kelvaro>\n";
  for (int s = 0; s < stations; ++s) {
    const std::string stationFile = root + "/station_" + std::to_string(s) + ".xml";
    list += "<SpaceStation id=\"" + std::to_string(s) + "\" config=\"" + stationFile + "\"/>\n";
    std::string station = "<Station icon=\"icon.png\">\n";
    if (withData) station += "<Data code=\"07\" commander=\"Vega\" trade_commission=\"0.2\"/>\n";
    for (int slot = 0; slot < 3; ++slot) {
      const int id = s * 3 + slot;
      const std::string level = root + "/mission_" + std::to_string(id) + ".xml";
      station += "<Mission id=\"" + std::to_string(id) + "\" label=\"M" + std::to_string(id) + "\" config=\"" + level +
                 "\" job=\"hold\" cargo=\"ore\"/>\n";
      writeText(level, "<Stage music=\"" + std::to_string(id % 4) + "\" enabled=\"true\">"
                       "<Reward><credits amount=\"100\"/><credits amount=\"5\"/><medal/></Reward>"
                       "<UnlockMissions missions=\"" + std::to_string(id + 1) + ",-1\"/></Stage>");
    }
    writeText(stationFile, station + "</Station>\n");
  }
  writeText(root + "/stations.xml", list + "</Kelvaro>\n");
  return root + "/stations.xml";
}

TEST(ProfileSaveRecord, RoundTripThroughTheSaveAndItsSideFiles) {
  testenv::TempUserDirs dirs;
  SaveApp app;
  const std::string folder = dirs.data() + "/Starmoor";
  std::filesystem::create_directories(folder);
  {
    ProfileSave first(folder);
    ASSERT_TRUE(first.save.save());
    // A first start: no flag set, the record is 67 bytes behind the header.
    EXPECT_EQ(readAll(folder + "/Starmoor.sav").size(), 14u + Profile::kRecordSize);
    const std::vector<uint8_t> flags = readAll(folder + "/customflags.dat");
    ASSERT_EQ(flags.size(), 40u);
    for (int i = 0; i < 10; ++i) {
      const int32_t v = flags[i * 4] | flags[i * 4 + 1] << 8 | flags[i * 4 + 2] << 16 | flags[i * 4 + 3] << 24;
      EXPECT_EQ(v, i == 5 ? 1 : -1) << i;
    }
  }
  const std::string list = writeCampaign(dirs.root() + "/campaign", 15);
  {
    // A new game opens the first mission and wins nothing: read back, that is a
    // new player's profile, not wins its side files lost.
    ProfileSave fresh(folder);
    ASSERT_TRUE(fresh.profile->loadStations(list));
    fresh.profile->resetProgress();
    ASSERT_TRUE(fresh.save.save());
    ProfileSave again(folder);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(again.save.load());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(std::filesystem::exists(folder + "/missions.dat.bak"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/badges.dat.bak"));
  }
  {
    ProfileSave out(folder);
    Profile* p = out.profile;
    ASSERT_TRUE(p->loadStations(list));
    p->resetProgress();
    p->setHasProgress(true);
    p->setFullscreen(false);
    p->setScreenSize(1920, 1080);
    p->setMissionWon(0);
    p->applyMissionUnlocks(0);
    p->setMissionWon(44);
    ASSERT_TRUE(p->setBadge(0, 2, 1));
    ASSERT_TRUE(p->setBadge(44, 4, 2));
    p->setLastLaunch(7, 2, 3, 1);
    p->setCustomFlag(0, 123);
    ASSERT_TRUE(out.save.save());
  }
  ProfileSave in(folder);
  ASSERT_TRUE(in.save.load());
  Profile* p = in.profile;
  EXPECT_TRUE(p->hasProgress());
  EXPECT_FALSE(p->isFullscreen());
  EXPECT_EQ(p->screenSize().width, 1920);
  EXPECT_EQ(p->screenSize().height, 1080);
  EXPECT_TRUE(p->isMissionWon(0));
  EXPECT_TRUE(p->isMissionWon(44));
  EXPECT_FALSE(p->isMissionWon(1));
  EXPECT_TRUE(p->isMissionUnlocked(0));
  EXPECT_TRUE(p->isMissionUnlocked(1));
  EXPECT_FALSE(p->isMissionUnlocked(2));
  EXPECT_TRUE(p->isStationUnlocked(0));
  EXPECT_FALSE(p->isStationUnlocked(1));
  EXPECT_TRUE(p->hasBadge(0, 2, 1));
  EXPECT_TRUE(p->hasBadge(44, 4, 2));
  EXPECT_FALSE(p->hasBadge(44, 4, 1));
  EXPECT_EQ(p->lastMissionId(), 7);
  EXPECT_EQ(p->lastStation(), 2);
  EXPECT_EQ(p->lastMode(), 3);
  EXPECT_EQ(p->customFlag(0), 123);
  EXPECT_EQ(p->customFlag(5), 1);
}

TEST(ProfileSideFiles, DamagedFilesAreKeptAsideAndGiveDefaults) {
  testenv::TempUserDirs dirs;
  SaveApp app;
  const std::string folder = dirs.data() + "/Starmoor";
  std::filesystem::create_directories(folder);
  {
    ProfileSave first(folder);
    first.profile->setScreenSize(1600, 900);
    first.profile->setMissionWon(3);
    ASSERT_TRUE(first.save.save());
  }
  // Short screen size, a zero size would give zero scale factors; a won flag
  // that is neither 0 nor 1; a flags file cut short; a badges file too long.
  const std::vector<uint8_t> shortSize = {0x40, 0x06, 0, 0, 0x84};
  writeAll(folder + "/screensize.dat", shortSize);
  std::vector<uint8_t> missions(45, 0);
  missions[3] = 1;
  missions[9] = 7;
  writeAll(folder + "/missions.dat", missions);
  writeAll(folder + "/customflags.dat", std::vector<uint8_t>(39, 0));
  writeAll(folder + "/badges.dat", std::vector<uint8_t>(676, 0));

  ProfileSave in(folder);
  ASSERT_TRUE(in.save.load());
  const Profile* p = in.profile;
  EXPECT_GT(p->screenSize().width, 0);
  EXPECT_GT(p->screenSize().height, 0);
  EXPECT_FALSE(p->isMissionWon(3)) << "a rejected file gives defaults, not part of its values";
  EXPECT_EQ(p->customFlag(5), 1);
  EXPECT_EQ(p->customFlag(0), -1);
  EXPECT_EQ(readAll(folder + "/screensize.dat.bak"), shortSize);
  EXPECT_EQ(readAll(folder + "/missions.dat.bak"), missions);
  EXPECT_TRUE(std::filesystem::exists(folder + "/customflags.dat.bak"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/badges.dat.bak"));

  writeAll(folder + "/screensize.dat", {0, 0, 0, 0, 0, 0, 0, 0});
  ProfileSave zero(folder);
  ASSERT_TRUE(zero.save.load());
  EXPECT_GT(zero.profile->screenSize().width, 0) << "a zero size is refused";
  EXPECT_TRUE(std::filesystem::exists(folder + "/screensize.dat.bak2"));
}

// A saved size the display cannot hold: the start takes the largest listed mode inside
// the usable area (a panel takes some of it), in whatever order the modes are listed.
TEST(ProfileScreenSize, ASizeTheDisplayCannotHoldGivesWayToTheLargestListedModeThatFits) {
  DisplayMode m1024(1024, 768), m1280(1280, 1024), m1366(1366, 768), m1920(1920, 1080), m800(800, 600);
  const std::vector<DisplayMode*> modes = {&m800, &m1920, &m1366, &m1024, &m1280};
  struct Case {
    int usableWidth, usableHeight, width, height;
  } cases[] = {{1024, 768, 1024, 768}, {1366, 740, 800, 600}, {1366, 1024, 1280, 1024}, {700, 500, 700, 500}};
  for (const Case& c : cases) {
    const DisplayMode used = MyApp::largestModeThatFits(modes, c.usableWidth, c.usableHeight);
    EXPECT_EQ(used.width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(used.height, c.height) << c.usableWidth << "x" << c.usableHeight;
  }
  // SDL's offscreen driver lists one mode, of 0x0.
  DisplayMode none(0, 0);
  const DisplayMode offscreen = MyApp::largestModeThatFits({&none}, 1024, 768);
  EXPECT_EQ(offscreen.width, 1024);
  EXPECT_EQ(offscreen.height, 768);
}

TEST(ProfileSideFiles, LoadingDoesNotOverwriteThem) {
  testenv::TempUserDirs dirs;
  SaveApp app;
  const std::string folder = dirs.data() + "/Starmoor";
  std::filesystem::create_directories(folder);
  {
    ProfileSave first(folder);
    first.profile->setMissionWon(12);
    ASSERT_TRUE(first.save.save());
  }
  const std::vector<uint8_t> missions = readAll(folder + "/missions.dat");
  // A save that ends inside the record: the load fails, but the side files
  // it read (and never wrote) still hold the player's wins.
  std::vector<uint8_t> save = readAll(folder + "/Starmoor.sav");
  save.resize(save.size() - 10);
  writeAll(folder + "/Starmoor.sav", save);
  ProfileSave in(folder);
  EXPECT_FALSE(in.save.load());
  EXPECT_EQ(readAll(folder + "/missions.dat"), missions);
  EXPECT_TRUE(in.profile->isMissionWon(12));
  EXPECT_TRUE(in.profile->sideFilesRead());
}

TEST(ProfileSideFiles, ADamagedOneNoCopyCanBeKeptOfIsNeverWrittenOver) {
  testenv::TempUserDirs dirs;
  SaveApp app;
  const std::string folder = dirs.data() + "/Starmoor";
  std::filesystem::create_directories(folder);
  const std::string badges = folder + "/badges.dat";
  writeAll(badges, {1, 2, 3});
  for (int n = 1; n <= backupfile::kMaxBackups; ++n)
    writeAll(n == 1 ? badges + ".bak" : badges + ".bak" + std::to_string(n), {9});
  ProfileSave in(folder);
  in.profile->readSideFiles(folder);
  in.profile->setMissionWon(4);
  EXPECT_FALSE(in.profile->writeSideFiles(folder));
  EXPECT_EQ(readAll(badges), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(readAll(folder + "/missions.dat")[4], 1) << "the others are written";
  // The player is told on screen what was not saved, once however often the game saves.
  EXPECT_FALSE(in.profile->writeSideFiles(folder));
  ASSERT_EQ(app.told.size(), 1u);
  EXPECT_EQ(app.told[0], badges);
  RecordingGraphics g;
  RecordingFont font;
  app.board.draw(&g, &font, NoticeBoard::View{}, {});
  EXPECT_TRUE(font.wrote("Not saved: badges.dat: left as it was")) << "the file and why";
  // A screen with no room for it: it waits, and its time runs only while it shows.
  const std::vector<Rect5> everywhere = {Rect5(0, 0, 1366, 768)};
  EXPECT_TRUE(app.board.layout(&font, NoticeBoard::View{}, everywhere).empty());
  app.board.update(NoticeBoard::kShowMs, app.board.layout(&font, NoticeBoard::View{}, everywhere));
  EXPECT_EQ(app.board.shownCount(), 1u) << "it waits for room";
  // Nor while the window shows none of the screens (a size not yet known), and where the
  // screens stand partly off the window, only in the part it shows.
  NoticeBoard::View nothing;
  nothing.windowWidth = 0;
  app.board.update(NoticeBoard::kShowMs, app.board.layout(&font, nothing, {}));
  EXPECT_EQ(app.board.shownCount(), 1u) << "it waits for a window";
  NoticeBoard::View shifted;
  shifted.scaleX = shifted.scaleY = 0.5f;
  shifted.offsetX = -400.0f;
  shifted.windowWidth = 483;   // the design from x = 400 to its right edge
  shifted.windowHeight = 300;  // and its top 600
  const std::vector<NoticeBoard::Placed> seen = app.board.layout(&font, shifted, {});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_GE(seen[0].panel.x, 400.0f);
  EXPECT_LE(seen[0].panel.x + seen[0].panel.width, 1366.0f);
  EXPECT_LE(seen[0].panel.y + seen[0].panel.height, 600.0f);
  app.board.update(NoticeBoard::kShowMs - 1, app.board.layout(&font, NoticeBoard::View{}, {}));
  EXPECT_EQ(app.board.shownCount(), 1u);
  app.board.update(1, app.board.layout(&font, NoticeBoard::View{}, {}));
  EXPECT_EQ(app.board.shownCount(), 0u) << "it goes after its time on screen";

  // Zero-filled beside that win, with its copy already kept under the last name:
  // that copy is found, so the file may be written again.
  const std::vector<uint8_t> zeros(Profile::kBadgeCount, 0);
  writeAll(badges, zeros);
  writeAll(badges + ".bak" + std::to_string(backupfile::kMaxBackups), zeros);
  ProfileSave again(folder);
  again.profile->readSideFiles(folder);
  ASSERT_TRUE(again.profile->setBadge(4, 0, 1));
  EXPECT_TRUE(again.profile->writeSideFiles(folder));
  EXPECT_EQ(readAll(badges)[static_cast<size_t>(Profile::badgeIndex(4, 0, 1))], 1);
}

// A save folder where nothing can be written: the save, the four side files and the
// store's file all fail in one save. The log names every one with why; the player reads
// one small notice of the game's look, opaque, of two lines whatever the path's length:
// what was not saved and why, and the folder, cut from its start where it is too long.
TEST(ProfileSideFiles, EveryFileASaveCouldNotWriteIsLoggedAndTheScreenSaysWhatAndWhere) {
  testenv::TempUserDirs dirs;
  SaveApp app;
  const std::string folder = dirs.data() + "/a-player-whose-home-lies-deep/in/a/folder/with/a/rather/long/name/" +
                             "that/runs/past/the/notice/panel/Starmoor";
  std::filesystem::create_directories(folder);
  ProfileSave in(folder);
  store::LocalStore store(folder + "/store.dat", {});
  ASSERT_TRUE(in.save.save());
  ASSERT_TRUE(store.save());
  // Read-only files are refused even to root; a folder in the save's place fails its rename.
  const char* const sideFiles[] = {"screensize.dat", "missions.dat", "customflags.dat", "badges.dat", "store.dat"};
  for (const char* name : sideFiles)
    std::filesystem::permissions(folder + "/" + name, std::filesystem::perms::owner_read);
  std::filesystem::remove(folder + "/Starmoor.sav");
  std::filesystem::create_directory(folder + "/Starmoor.sav");

  app.board.setSaveFile(folder + "/Starmoor.sav");
  in.profile->setMissionWon(3);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(in.save.save());
  EXPECT_FALSE(store.save());
  const std::string log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(app.told.size(), 6u);
  for (const char* name : sideFiles)
    EXPECT_NE(log.find(folder + "/" + name + " (it is read-only)"), std::string::npos) << name << " in\n" << log;
  EXPECT_NE(log.find(folder + "/Starmoor.sav (Is a directory)"), std::string::npos) << log;

  RecordingGraphics g;
  RecordingFont font;
  app.board.draw(&g, &font, NoticeBoard::View{}, {});
  ASSERT_EQ(g.callsOf("fillRect").size(), 1u) << "one notice for the save";
  const GraphicsCall panel = g.callsOf("fillRect")[0];
  EXPECT_EQ(panel.color.r, palette::panelFill().r);
  EXPECT_EQ(panel.color.a, 255) << "opaque";
  ASSERT_EQ(g.callsOf("drawRect").size(), 1u);
  EXPECT_EQ(g.callsOf("drawRect")[0].color.b, palette::panelEdge().b);
  EXPECT_GE(panel.x, 0);
  EXPECT_LE(panel.x + panel.w, 1366);
  EXPECT_LE(panel.y + panel.h, 768);
  ASSERT_EQ(font.calls.size(), 2u);
  for (const TextCall& line : font.calls) {
    EXPECT_EQ(line.color.r + line.color.g + line.color.b, 3 * 255) << line.text;
    EXPECT_GE(line.x, panel.x);
    EXPECT_LE(line.x + font.textWidth(line.text), panel.x + panel.w) << line.text;
    EXPECT_GE(line.y, panel.y);
    EXPECT_LE(line.y + font.getLineHeight(), panel.y + panel.h) << line.text;
  }
  // The save leads, though its side files were written before it.
  EXPECT_EQ(font.calls[0].text, "Not saved: Starmoor.sav: Is a directory, and 5 more files");
  // The folder runs past the widest notice: its first folders give way, a whole one at a time.
  const std::string where = font.calls[1].text;
  ASSERT_EQ(where.rfind("in .../", 0), 0u) << where;
  const std::string tail = where.substr(6);
  EXPECT_EQ(folder.compare(folder.size() - tail.size(), tail.size(), tail), 0) << where;
  EXPECT_NE(tail.find("/panel/Starmoor"), std::string::npos) << where;

  // Narrow, where the screen leaves no room for the wide one.
  RecordingGraphics narrowG;
  RecordingFont narrowFont;
  app.board.draw(&narrowG, &narrowFont, NoticeBoard::View{}, {Rect5(0, 0, 1000, 768)});
  ASSERT_EQ(narrowFont.calls.size(), 2u);
  EXPECT_EQ(narrowFont.calls[0].text.rfind("Not saved: Starmoor.sav", 0), 0u) << narrowFont.calls[0].text;
  EXPECT_EQ(narrowFont.calls[1].text.rfind("and 5 more in .../", 0), 0u) << narrowFont.calls[1].text;
  for (const TextCall& line : narrowFont.calls) EXPECT_LE(narrowFont.textWidth(line.text), NoticeBoard::kNarrowText);
  EXPECT_GE(narrowG.callsOf("fillRect")[0].x, 1000);

  // A folder the game may not write in fails every file alike: the reason is said once.
  NoticeBoard folderRefused;
  for (const char* name : {"store.dat", "screensize.dat", "Starmoor.sav"})
    folderRefused.notSaved(folder + "/" + name, "Permission denied");
  RecordingFont refusedFont;
  RecordingGraphics refusedG;
  folderRefused.draw(&refusedG, &refusedFont, NoticeBoard::View{}, {});
  ASSERT_EQ(refusedFont.calls.size(), 2u);
  EXPECT_EQ(refusedFont.calls[0].text, "Not saved: none of the 3 files could be written (Permission denied)");
  // A later failure in that folder joins the notice still up, and its time starts again;
  // one elsewhere has a notice of its own.
  folderRefused.update(NoticeBoard::kShowMs - 1);
  folderRefused.notSaved(folder + "/badges.dat", "No space left on device");
  EXPECT_EQ(folderRefused.shownCount(), 1u);
  folderRefused.update(NoticeBoard::kShowMs - 1);
  EXPECT_EQ(folderRefused.shownCount(), 1u);
  RecordingFont joinedFont;
  folderRefused.draw(&refusedG, &joinedFont, NoticeBoard::View{}, {});
  ASSERT_EQ(joinedFont.calls.size(), 2u);
  EXPECT_EQ(joinedFont.calls[0].text, "Not saved: store.dat: Permission denied, and 3 more files");
  folderRefused.notSaved(dirs.data() + "/elsewhere/store.dat", "Permission denied");
  EXPECT_EQ(folderRefused.shownCount(), 2u);

  // The next save fails the same way and says nothing new.
  app.board.update(16);
  EXPECT_FALSE(in.save.save());
  EXPECT_FALSE(store.save());
  EXPECT_EQ(app.board.shownCount(), 1u);
}

// A save refused before its entries write (the save itself read-only, as a folder the
// player locked after a run leaves it) writes no side file ahead of it, and says the
// whole save was not written: the save with why, and every side file it holds, on
// screen as a failed save in a new folder names them, and on standard output.
TEST(ProfileSideFiles, ARefusedSaveNamesTheSideFilesItHolds) {
  testenv::TempUserDirs dirs;
  SaveApp app;
  const std::string folder = dirs.data() + "/Starmoor";
  std::filesystem::create_directories(folder);
  ProfileSave in(folder);
  store::LocalStore store(folder + "/store.dat", {});
  ASSERT_TRUE(in.save.save());
  ASSERT_TRUE(store.save());
  const std::vector<uint8_t> missions = readAll(folder + "/missions.dat");
  for (const char* name : {"Starmoor.sav", "store.dat"})
    std::filesystem::permissions(folder + "/" + name, std::filesystem::perms::owner_read);

  in.profile->setMissionWon(3);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(in.save.save());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(readAll(folder + "/missions.dat"), missions) << "a side file ran ahead of the save";
  RecordingGraphics g;
  RecordingFont font;
  app.board.draw(&g, &font, NoticeBoard::View{}, {});
  ASSERT_EQ(font.calls.size(), 2u);
  EXPECT_EQ(font.calls[0].text, "Not saved: Starmoor.sav is read-only, so none of the save's 5 files was written");
  EXPECT_EQ(font.calls[1].text, "in " + folder);
  EXPECT_NE(out.find("ERROR: could not write the save file " + folder + "/Starmoor.sav (it is read-only); the game is "
                     "not saved, nor are the files written with it: "),
            std::string::npos)
      << out;
  for (const char* name : {"screensize.dat", "missions.dat", "customflags.dat", "badges.dat"})
    EXPECT_NE(out.find(folder + "/" + name), std::string::npos) << name << " in " << out;

  // At a level's end the store writes before the save: when both fail, the save leads,
  // for the mission just won is what the player loses at quit, and the narrow form
  // still counts the others.
  app.board = NoticeBoard();
  app.board.setSaveFile(folder + "/Starmoor.sav");
  ProfileSave levelEnd(folder);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.save());
  EXPECT_FALSE(levelEnd.save.save());
  const std::string both = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_NE(both.find(folder + "/store.dat (it is read-only)"), std::string::npos) << both;
  RecordingGraphics wideG;
  RecordingFont wide;
  app.board.draw(&wideG, &wide, NoticeBoard::View{}, {});
  ASSERT_EQ(wide.calls.size(), 2u);
  EXPECT_EQ(wide.calls[0].text, "Not saved: Starmoor.sav is read-only, and 5 more files");
  RecordingGraphics narrowG;
  RecordingFont narrow;
  app.board.draw(&narrowG, &narrow, NoticeBoard::View{}, {Rect5(0, 0, 1000, 768)});
  ASSERT_EQ(narrow.calls.size(), 2u);
  EXPECT_EQ(narrow.calls[0].text, "Not saved: Starmoor.sav is read-only");
  EXPECT_EQ(narrow.calls[1].text.rfind("and 5 more in ", 0), 0u) << narrow.calls[1].text;
}

TEST(ProfileProgress, ResetAndWinsFollowTheUnlockLists) {
  testenv::TempUserDirs dirs;
  SaveApp app;
  Profile p("Commander");
  ASSERT_TRUE(p.loadStations(writeCampaign(dirs.root(), 15)));
  // The one problem: the last mission unlocks 45, which the campaign lacks.
  EXPECT_EQ(p.campaignProblems(), 1);
  // The level file says enabled; a new profile's flags win.
  EXPECT_FALSE(p.stations()[0]->missions()[0]->isEnabled());
  p.setMissionWon(5);
  ASSERT_TRUE(p.setBadge(5, 1, 2));
  p.resetProgress();
  EXPECT_TRUE(p.isMissionUnlocked(0));
  EXPECT_TRUE(p.isStationUnlocked(0));
  EXPECT_TRUE(p.stations()[0]->missions()[0]->isEnabled());
  for (int m = 1; m < 45; ++m) EXPECT_FALSE(p.isMissionUnlocked(m)) << m;
  EXPECT_FALSE(p.isMissionWon(5));
  EXPECT_TRUE(p.hasBadge(5, 1, 2)) << "badges survive a reset";
  EXPECT_EQ(p.customFlag(5), 1) << "a new game meets mission control's tutorial on its first visit";

  // Winning mission 2 (the last of station 0) unlocks mission 3 and its station.
  p.setMissionWon(2);
  p.applyMissionUnlocks(2);
  EXPECT_TRUE(p.isMissionUnlocked(3));
  EXPECT_TRUE(p.isStationUnlocked(1));
  EXPECT_TRUE(p.stations()[1]->isUnlocked());
  EXPECT_FALSE(p.isMissionUnlocked(4));
  // Mission 44 unlocks 45, which the campaign does not have: nothing happens.
  p.applyMissionUnlocks(44);
  EXPECT_FALSE(p.isMissionUnlocked(45));

  EXPECT_FALSE(p.isMissionWon(45));
  EXPECT_FALSE(p.isMissionWon(-1));
  // Bit (mission x 5 + mode) x 3 + difficulty; mission -1 counts as 0; the
  // endless mode has no bits of its own.
  EXPECT_EQ(Profile::badgeIndex(44, 4, 2), 674);
  EXPECT_EQ(Profile::badgeIndex(-1, 1, 1), 4);
  EXPECT_EQ(Profile::badgeIndex(3, 5, 0), -1);
  EXPECT_FALSE(p.setBadge(3, 5, 0));
  EXPECT_FALSE(p.hasBadge(4, 0, 0));
}

TEST(Campaign, StationAndMissionFilesAndTheirChecks) {
  testenv::TempUserDirs dirs;
  SaveApp app;
  const std::string root = dirs.root();
  Profile plain("Commander");
  ASSERT_TRUE(plain.loadStations(writeCampaign(root + "/plain", 15, false)));
  const SpaceStation* s = plain.stations()[4];
  EXPECT_EQ(s->code(), "00");
  EXPECT_EQ(s->commander(), "commander");
  EXPECT_EQ(s->coordinate(), "coords");
  EXPECT_EQ(s->power(), "nuclear");
  EXPECT_FLOAT_EQ(s->tradeCommission(), 0.05f);
  const Mission* m = s->missions()[1];
  EXPECT_EQ(m->id(), 13);
  EXPECT_EQ(m->music(), 1);
  EXPECT_EQ(m->label(), "M13");
  ASSERT_EQ(m->rewards().size(), 2u);
  EXPECT_FLOAT_EQ(m->rewards().at("credits"), 100.0f) << "the first of two rewards of one name is kept";
  EXPECT_FLOAT_EQ(m->rewards().at("medal"), 0.0f);
  EXPECT_EQ(m->unlockList(), (std::vector<int32_t>{14, -1}));

  Profile data("Commander");
  ASSERT_TRUE(data.loadStations(writeCampaign(root + "/data", 15)));
  EXPECT_EQ(data.stations()[2]->code(), "07");
  EXPECT_EQ(data.stations()[2]->commander(), "Vega");
  EXPECT_EQ(data.stations()[2]->crew(), "few men");
  EXPECT_FLOAT_EQ(data.stations()[2]->tradeCommission(), 0.2f);
  EXPECT_EQ(data.findStationById(14), data.stations()[14]);
  EXPECT_EQ(data.findStationById(15), nullptr);

  // Flags go by list position, unlocks by id: a list whose ids are out of
  // order is reported.
  const std::string swapped = root + "/swapped/stations.xml";
  writeCampaign(root + "/swapped", 15);
  std::ifstream listIn(swapped);
  std::string text((std::istreambuf_iterator<char>(listIn)), {});
  const std::string first = "id=\"0\" config=\"" + root + "/swapped/station_0.xml\"";
  const std::string second = "id=\"1\" config=\"" + root + "/swapped/station_1.xml\"";
  const size_t a = text.find(first), b = text.find(second);
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  text.replace(b, second.size(), first);
  text.replace(a, first.size(), second);
  writeText(swapped, text);
  Profile broken("Commander");
  ASSERT_TRUE(broken.loadStations(swapped));
  EXPECT_GT(broken.campaignProblems(), 0);

  Profile missing("Commander");
  EXPECT_FALSE(missing.loadStations(root + "/none.xml"));
  EXPECT_TRUE(missing.stations().empty());
}

}  // namespace

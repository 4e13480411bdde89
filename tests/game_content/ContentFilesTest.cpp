// Checks the shipped campaign, level and entity files: what they name exists, the missions
// unlock in order, the placement image keeps every path clear, and the game's readers take
// every file without a message.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Foundation/Math/QlnFunctions.h"
#include "Game/Entities/enemies/SimpleEnemyEntity.h"
#include "Game/Entities/shots/xEnemyBulletEntity.h"
#include "Game/Entities/shots/xPlayerBulletEntity.h"
#include "Game/Entities/shots/xSimpleParticle.h"
#include "Game/Entities/xExitZoneEntity.h"
#include "LevelRunner.h"

namespace fs = std::filesystem;
using QuillonPHX2D::Vec2;

namespace {

// Content paths in the tests are relative to the source folder and joined onto this root by
// full().
const std::string kRoot = STARMOOR_SOURCE_DIR;
// Mission files run from mission_00 to mission_44, and the last one unlocks nothing.
constexpr int kMissions = 45;
// The 1024 x 768 field splits into 32 x 24 cells of 32 pixels each, which is the cell size the
// path check below assumes.
constexpr int kFieldW = 1024, kFieldH = 768, kCellsX = 32, kCellsY = 24;
std::string full(const std::string& rel) { return kRoot + "/" + rel; }

// The runner opens the application once per test program (and works from the source folder).
levelrunner::Runner& runner() {
  static levelrunner::Runner r;
  return r;
}

// Returns false both for a missing file and for one TinyXML cannot parse.
bool load(TiXmlDocument& doc, const std::string& rel) {
  return doc.LoadFile(full(rel).c_str());
}

// A missing attribute comes back as an empty string, so a comparison against an expected value
// fails instead of dereferencing null.
std::string attr(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? v : "";
}

// A missing or non-numeric attribute comes back as NaN. Every comparison with NaN is false, so the
// EXPECT_GE, EXPECT_GT and EXPECT_EQ checks on it fail.
double num(const TiXmlElement* e, const char* name) {
  double v = 0;
  return e->QueryDoubleAttribute(name, &v) == TIXML_SUCCESS ? v : NAN;
}

// Zero-pads to two digits, so id 7 gives content/levels/mission_07.xml.
std::string missionFile(int id) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "content/levels/mission_%02d.xml", id);
  return buf;
}

// A spline file sampled the way the level reads a path's centre line.
std::vector<Vec2> centreLine(const std::string& rel) {
  // Reads the spline's ControlPoint children in order and checks them against its attributes: n
  // must equal the point count, and t + 1 may not exceed it. It samples them as
  // qlnBSpline2D(points - 1, t + 1, points, resolution). For example, 5 points with t = 2 give the
  // call (4, 3, pts, resolution).
  TiXmlDocument doc;
  if (!load(doc, rel)) return {};
  const TiXmlElement* s = doc.RootElement();
  std::vector<Vec2> pts;
  for (const TiXmlElement* c = s->FirstChildElement("ControlPoint"); c; c = c->NextSiblingElement("ControlPoint"))
    pts.push_back(Vec2(float(num(c, "x")), float(num(c, "y"))));
  EXPECT_EQ(int(num(s, "n")), int(pts.size())) << rel;
  EXPECT_LE(int(num(s, "t")) + 1, int(pts.size())) << rel;
  // With fewer than two points there is nothing to sample. The empty result is then caught by the
  // caller's size assertion.
  if (pts.size() < 2) return {};
  return QuillonPHX2D::qlnBSpline2D(int(pts.size()) - 1, int(num(s, "t")) + 1, pts.data(), int(num(s, "resolution")));
}

// Buildable flags of the 32 x 24 cells, sampled at each cell's centre as the level does.
std::vector<bool> buildableCells(const std::string& rel, int cellW, int cellH) {
  std::vector<bool> cells;
  SDL_Surface* raw = IMG_Load(full(rel).c_str());
  if (!raw) return cells;
  // Converting to RGBA32 makes byte 3 of every pixel its alpha, whatever the PNG's own format.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return cells;
  for (int r = 0; r < kCellsY; ++r)
    for (int c = 0; c < kCellsX; ++c) {
      // Samples the centre pixel of each cell. For example, column 3 with cellW 32 gives x = 96 +
      // 16 = 112.
      int x = c * cellW + cellW / 2, y = r * cellH + cellH / 2;
      // A centre outside the image yields an empty vector, which the caller reports as "missing or
      // too small".
      if (x >= rgba->w || y >= rgba->h) return {};
      // Rows are stepped by pitch, not by width, because a surface's rows may be padded.
      const Uint8* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
      cells.push_back(px[3] != 0);
    }
  SDL_FreeSurface(rgba);
  return cells;
}

// Bounds are half-open, so x = 1024 or y = 768 already counts as off the field.
bool onField(const Vec2& p) { return p.x >= 0 && p.y >= 0 && p.x < kFieldW && p.y < kFieldH; }

}  // namespace

TEST(CampaignFiles, FortyFiveMissionsUnlockOneAfterAnother) {
  for (int id = 0; id < kMissions; ++id) {
    SCOPED_TRACE(missionFile(id));
    TiXmlDocument doc;
    ASSERT_TRUE(load(doc, missionFile(id)));
    const TiXmlElement* stage = doc.RootElement();
    ASSERT_STREQ(stage->Value(), "Stage");
    EXPECT_GE(num(stage, "music"), 0.0);
    // Only mission 0 starts enabled, and every other mission must be reached by unlocking.
    EXPECT_EQ(attr(stage, "enabled"), id == 0 ? "true" : "false");
    const TiXmlElement* reward = stage->FirstChildElement("Reward");
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->FirstChildElement(), nullptr);
    EXPECT_GT(num(reward->FirstChildElement(), "amount"), 0.0);
    const TiXmlElement* unlock = stage->FirstChildElement("UnlockMissions");
    if (id == kMissions - 1) {
      EXPECT_EQ(unlock, nullptr);
    } else {
      ASSERT_NE(unlock, nullptr);
      // Each mission unlocks exactly the next one, as a plain number: mission 7 must name "8".
      EXPECT_EQ(attr(unlock, "missions"), std::to_string(id + 1));
    }
    char shot[64];
    std::snprintf(shot, sizeof shot, "content/images/mission/shots/mission_%02d.png", id);
    EXPECT_TRUE(fs::exists(full(shot)));
  }
}

TEST(LevelFiles, NamedFilesExistAndThePlacementImageKeepsEveryPathClear) {
  int filled = 0;
  for (int id = 0; id < kMissions; ++id) {
    SCOPED_TRACE(missionFile(id));
    TiXmlDocument doc;
    ASSERT_TRUE(load(doc, missionFile(id)));
    const TiXmlElement* stage = doc.RootElement();
    const TiXmlElement* grid = stage->FirstChildElement("Grid");
    // Levels without a Grid are skipped here, and filled counts the ones with one.
    if (!grid) continue;
    ++filled;
    ASSERT_NE(stage->FirstChildElement("InitialFunds"), nullptr);
    EXPECT_EQ(num(grid, "cellsX"), kCellsX);
    EXPECT_EQ(num(grid, "cellsY"), kCellsY);
    std::vector<bool> cells = buildableCells(attr(grid, "levelImage"), int(num(grid, "cellWidth")), int(num(grid, "cellHeight")));
    ASSERT_EQ(cells.size(), size_t(kCellsX * kCellsY)) << "placement image missing or too small";
    // More than a third of the 768 cells, that is over 256, must be buildable.
    EXPECT_GT(std::count(cells.begin(), cells.end(), true), kCellsX * kCellsY / 3);
    for (const TiXmlElement* w = grid->FirstChildElement("ImageWidget"); w; w = w->NextSiblingElement("ImageWidget"))
      EXPECT_TRUE(fs::exists(full(attr(w, "textureFilename"))));

    std::map<std::string, std::vector<Vec2>> paths;
    for (const TiXmlElement* p = stage->FirstChildElement("Path"); p; p = p->NextSiblingElement("Path")) {
      std::vector<Vec2> line = centreLine(attr(p, "centerLine"));
      // At least three samples are needed; the ASSERT ends the whole test at the first bad path.
      ASSERT_GT(line.size(), 2u) << attr(p, "centerLine");
      // Ships appear and leave out of sight, and never stand where a tower may be built.
      EXPECT_FALSE(onField(line.front()));
      EXPECT_FALSE(onField(line.back()));
      for (const Vec2& q : line)
        if (onField(q)) {
          // Maps a sample to its cell using 32-pixel cells. For example, (300.5, 450.2) gives row
          // 14 and column 9, so index 14 * 32 + 9 = 457.
          EXPECT_FALSE(cells[int(q.y) / 32 * kCellsX + int(q.x) / 32]) << q.x << "," << q.y;
        }
      // Keyed by the id string so that each Wave's pathId can be looked up below. A repeated id
      // overwrites the earlier line.
      paths[attr(p, "id")] = line;
    }
    int killZones = 0;
    for (const TiXmlElement* z = stage->FirstChildElement("ExitZone"); z; z = z->NextSiblingElement("ExitZone")) {
      EXPECT_TRUE(fs::exists(full(attr(z, "template"))));
      // Kill zones are told apart only by "killzone" appearing in the template path.
      if (attr(z, "template").find("killzone") != std::string::npos) ++killZones;
    }
    EXPECT_EQ(killZones, 4) << "one kill zone per field border";
    // StationParts is optional; starting from nullptr skips the loop.
    for (const TiXmlElement* part = stage->FirstChildElement("StationParts") ? stage->FirstChildElement("StationParts")->FirstChildElement("Part") : nullptr;
         part; part = part->NextSiblingElement("Part"))
      EXPECT_TRUE(fs::exists(full(attr(part, "entityFile"))));
    int waves = 0;
    // The counter advances in the loop's increment, so inside the body it equals the attack's
    // position, which its id must match.
    for (const TiXmlElement* a = stage->FirstChildElement("Attack"); a; a = a->NextSiblingElement("Attack"), ++waves) {
      EXPECT_EQ(num(a, "id"), waves) << "attack ids run 0, 1, 2 ...";
      for (const TiXmlElement* w = a->FirstChildElement("Wave"); w; w = w->NextSiblingElement("Wave")) {
        EXPECT_TRUE(paths.count(attr(w, "pathId"))) << "wave on an unknown path";
        EXPECT_TRUE(fs::exists(full(attr(w, "enemy"))));
        EXPECT_GT(num(w, "count"), 0.0);
        EXPECT_GT(num(w, "spawnDelay"), 0.0);
        EXPECT_GT(num(w, "speed"), 0.0);
      }
    }
    EXPECT_GE(waves, 6);
  }
  EXPECT_GE(filled, 3) << "station 0's missions have contents";
}

// Every shipped entity and level file goes through the game's own readers without a
// single message, and each level with contents flies its first wave.
TEST(ShippedFiles, TheGameReadsEveryOneWithoutAComplaint) {
  levelrunner::Runner& run = runner();
  std::vector<std::string> files;
  for (const auto& f : fs::recursive_directory_iterator("content/config/Entities"))
    if (f.path().extension() == ".xml") files.push_back(f.path().string());
  // Sorting fixes the order so that failures are reported the same way on every run.
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 14u) << "eight classes, two shots, two zones, two station parts";
  for (const std::string& file : files) {
    // The reader is picked from the parent folder's name or the file name, and the first matching
    // branch wins. A playerbullet file inside bullets therefore goes to the player-bullet reader.
    const std::string folder = fs::path(file).parent_path().filename().string();
    // Each capture must be paired with GetCapturedStdout below, which returns everything the
    // reader printed.
    testing::internal::CaptureStdout();
    bool ok = false;
    if (folder == "enemies" || folder == "station") {
      xSimpleEnemyDesc d;
      ok = d.loadFromFile(file);
    } else if (file.find("playerbullet") != std::string::npos) {
      xPlayerBulletEntityDesc d;
      ok = d.loadFromFile(file);
    } else if (folder == "bullets") {
      xEnemyBulletEntityDesc d;
      ok = d.loadFromFile(file);
    } else if (file.find("_particle.xml") != std::string::npos) {
      xSimpleParticleEntityDesc d;
      // A particle file must also leave its description complete, not merely load.
      ok = d.loadFromFile(file) && d.complete;
    } else if (folder == "zones") {
      xExitZoneEntityDesc d;
      ok = d.loadFromFile(file);
    } else {
      xPhysicsPrimitiveEntityDesc d;
      ok = d.loadFromFile(file);
    }
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok) << file;
    EXPECT_EQ(said.find("WARNING"), std::string::npos) << file << ": " << said;
    EXPECT_EQ(said.find("ERROR"), std::string::npos) << file << ": " << said;
  }

  // Classic, standing station, travelling station and timed missions all occur.
  int gameplayTypes[4] = {0, 0, 0, 0};
  for (int id = 0; id < kMissions; ++id) {
    TiXmlDocument doc;
    ASSERT_TRUE(load(doc, missionFile(id)));
    int attacks = 0;
    for (const TiXmlElement* a = doc.RootElement()->FirstChildElement("Attack"); a; a = a->NextSiblingElement("Attack"))
      ++attacks;
    // Missions with no Attack are not run at all.
    if (attacks == 0) continue;
    levelrunner::RunOptions o;
    o.levelFile = missionFile(id);
    o.missionId = id;
    o.script = {{0, "start", {}}};
    // About 15 s: every first-wave record has spawned, no ship has walked its path yet.
    o.maxFrames = 950;
    int type = -1;
    int timerMs = 0;
    int interest = -1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The callback overwrites these values each time it is called, so the last call's values are
    // the ones checked.
    const levelrunner::Outcome out = run.run(o, [&](LevelScreen& level, int) {
      type = level.model().gameplayType;
      timerMs = level.model().timerLimitMs;
      interest = level.economy().interestPercent();
    });
    // Both streams are read back before any EXPECT, so gtest's own output is not captured.
    const std::string reported = testing::internal::GetCapturedStderr();
    const std::string said = testing::internal::GetCapturedStdout();
    SCOPED_TRACE(missionFile(id));
    EXPECT_TRUE(out.loaded);
    EXPECT_EQ(out.waveCount, attacks);
    EXPECT_GT(out.spawned, 0);
    EXPECT_GT(out.lives, 0);
    ASSERT_TRUE(type >= 0 && type <= 3) << type;
    ++gameplayTypes[type];
    // A mission has a positive timer limit exactly when its gameplay type is 3.
    EXPECT_EQ(type == 3, timerMs > 0);
    // As README tells the player: the bridge's interest pays nothing; a bank is the way to more.
    EXPECT_EQ(interest, 0);
    EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
    EXPECT_EQ(said.find("ERROR"), std::string::npos) << said;
    EXPECT_EQ(reported.find("Assert failed"), std::string::npos) << reported;
    EXPECT_EQ(reported.find("Error:"), std::string::npos) << reported;
  }
  // Each of the four gameplay types has to occur in at least one mission with attacks.
  for (int n : gameplayTypes) EXPECT_GT(n, 0);
  // README.md is read relative to the working directory, and the sentence must appear there
  // verbatim.
  std::ifstream readme("README.md");
  const std::string text((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("it is 0% in every level and mode"), std::string::npos) << "README on the bridge's interest";
}

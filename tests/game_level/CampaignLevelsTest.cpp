// The planned missions through the real level: a player who builds nothing loses them,
// the simple player wins them.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <string>

#include "LevelFiles.h"
#include "Player.h"

using levelfiles::missionFile;
using levelfiles::runner;

// One test a mission, so that a test run spreads the missions over its cores: a
// mission played to its end is minutes of frames in a sanitized build.
class NobodyHolds : public ::testing::TestWithParam<int> {};

// A classic, a standing-station, a timed and a travelling-station mission. The player
// sends each wave as soon as the bridge offers it.
TEST_P(NobodyHolds, APlannedMissionWithoutTowers) {
  const int id = GetParam();
  levelrunner::RunOptions o;
  o.levelFile = missionFile(id);
  o.missionId = id;
  o.maxFrames = 60000;
  for (int frame = 1; frame < o.maxFrames; frame += 60) o.script.push_back({frame, "next", {}});
  const levelrunner::Outcome out = runner().run(o);
  EXPECT_TRUE(out.over);
  EXPECT_EQ(out.lives, 0) << levelrunner::describe(out);
}
INSTANTIATE_TEST_SUITE_P(CampaignLevels, NobodyHolds, ::testing::Values(4, 8, 11, 13), levelfiles::missionTestName);

namespace {

// Each mission and difficulty is played once per test program: the sample on normal and
// the difficulty check share their runs when the suite runs as one process.
const levelrunner::PlayResult& play(int id, int difficulty) {
  static std::map<std::pair<int, int>, levelrunner::PlayResult> played;
  auto it = played.find({id, difficulty});
  if (it != played.end()) return it->second;
  levelrunner::RunOptions o;
  o.levelFile = missionFile(id);
  o.missionId = id;
  o.difficulty = difficulty;
  o.maxFrames = 150000;
  return played[{id, difficulty}] = levelrunner::playLevel(runner(), o, levelrunner::PlayerOptions{});
}

// Lives kept when won; a loss counts below any win.
int kept(const levelrunner::PlayResult& r) { return r.won ? r.outcome.lives : -1; }

}  // namespace

class SimplePlayerWins : public ::testing::TestWithParam<int> {};

// A classic, a standing-station and a travelling-station mission early, a timed and a
// travelling-station one late: each can be won by buying, placing and upgrading in the open.
TEST_P(SimplePlayerWins, OnNormal) {
  const levelrunner::PlayResult& r = play(GetParam(), 1);
  EXPECT_TRUE(r.won) << levelrunner::describe(r.outcome);
  EXPECT_GT(r.towersBuilt, 0);
}
INSTANTIATE_TEST_SUITE_P(CampaignLevels, SimplePlayerWins, ::testing::Values(3, 8, 13, 41, 44), levelfiles::missionTestName);

class EasyLeaves : public ::testing::TestWithParam<int> {};

TEST_P(EasyLeaves, TheSamePlayerAsManyLivesAsNormalAndNormalAsHard) {
  const int id = GetParam();
  const levelrunner::PlayResult &easy = play(id, 0), &normal = play(id, 1), &hard = play(id, 2);
  EXPECT_TRUE(easy.won) << levelrunner::describe(easy.outcome);
  EXPECT_GE(kept(easy), kept(normal)) << "easy: " << levelrunner::describe(easy.outcome)
                                      << " normal: " << levelrunner::describe(normal.outcome);
  EXPECT_GE(kept(normal), kept(hard)) << "normal: " << levelrunner::describe(normal.outcome)
                                      << " hard: " << levelrunner::describe(hard.outcome);
}
INSTANTIATE_TEST_SUITE_P(CampaignLevels, EasyLeaves, ::testing::Values(3, 8, 13), levelfiles::missionTestName);

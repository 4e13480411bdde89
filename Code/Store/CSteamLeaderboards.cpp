/*
 * Names the boards of each mission and mode, and runs a store client's leaderboard calls for them.
 * findLeaderboard clears the rows on show and asks for a board. Its result makes that board
 * current and starts a download around the player. The downloaded rows land in entries_, with
 * downloadedName_ naming their board. An upload goes straight to the current board, or first
 * through its own lookup, whose result carries pendingScore_. Each of the four bindings waits for
 * one call at a time, and the destructor drops all of them from the client.
 */
#include "Store/CSteamLeaderboards.h"

#include <algorithm>
#include <iostream>

#include "Store/CStatsAndAchievements.h"

CSteamLeaderboards* g_leaderboards = nullptr;

// client_ may be null: every request returns before using it, and the destructor then has nothing
// to unbind.
CSteamLeaderboards::CSteamLeaderboards(store::StoreClient* client)
    : client_(client),
      downloaded_(this, &CSteamLeaderboards::onScoresDownloaded),
      found_(this, &CSteamLeaderboards::onLeaderboardFound),
      uploaded_(this, &CSteamLeaderboards::onScoreUploaded),
      uploadBoardFound_(this, &CSteamLeaderboards::onUploadBoardFound) {}

CSteamLeaderboards::~CSteamLeaderboards() {
  if (!client_) return;
  client_->unbindCallResult(&downloaded_);
  client_->unbindCallResult(&found_);
  client_->unbindCallResult(&uploaded_);
  client_->unbindCallResult(&uploadBoardFound_);
}

std::string CSteamLeaderboards::leaderboardName(int missionId, int mode) {
  // An empty name marks an out-of-range pair, and uploadScoreFor tests for it.
  if (missionId < 0 || missionId >= kMissionCount || mode < 0 || mode >= kModeCount) return std::string();
  // Three missions share a station word. Example: missionId 7 and mode 2 give stationWord(2) +
  // "_002" + "_2"; mode 0 adds no suffix.
  std::string name = std::string(CStatsAndAchievements::stationWord(missionId / 3)) + "_00" +
                     std::to_string(missionId % 3 + 1);
  if (mode > 0) name += "_" + std::to_string(mode);
  return name;
}

std::vector<std::string> CSteamLeaderboards::allLeaderboardNames() {
  std::vector<std::string> names;
  for (int mission = 0; mission < kMissionCount; ++mission)
    for (int mode = 0; mode < kModeCount; ++mode) names.push_back(leaderboardName(mission, mode));
  return names;
}

void CSteamLeaderboards::bind(Binding& binding, store::CallHandle call) {
  // Only the latest call of each kind is waited for.
  client_->unbindCallResult(&binding);
  // A handle of 0 means the call was not made, so the binding stays unbound and its callback never
  // fires.
  if (call != 0) client_->bindCallResult(call, &binding);
}

void CSteamLeaderboards::findLeaderboard(const std::string& name) {
  // Cleared before the lookup, so rows of the previous board are never shown under the new name.
  currentLeaderboard_ = 0;
  currentName_.clear();
  downloadedName_.clear();
  entries_.clear();
  entryCount_ = 0;
  requestedName_ = name;
  if (!client_) return;
  bind(found_, client_->findLeaderboard(name));
  std::cout << "Store: looking for a scores board" << std::endl;
}

void CSteamLeaderboards::onLeaderboardFound(const store::CallResult& result, bool ioFailure) {
  // On failure the current board stays 0, so uploadScore and downloadScores refuse until a later
  // lookup succeeds.
  if (!result.success || ioFailure || result.leaderboard == 0) {
    std::cout << "Store: the scores board could not be found" << std::endl;
    return;
  }
  currentLeaderboard_ = result.leaderboard;
  currentName_ = requestedName_;
  downloadScores();
}

bool CSteamLeaderboards::uploadScore(int32_t score) {
  if (!client_ || currentLeaderboard_ == 0) return false;
  uploadOk_ = false;
  bind(uploaded_, client_->uploadLeaderboardScore(currentLeaderboard_, store::kKeepBest, score));
  return true;
}

bool CSteamLeaderboards::uploadScoreFor(int missionId, int mode, int32_t score) {
  const std::string name = leaderboardName(missionId, mode);
  if (name.empty() || !client_) return false;
  // The board is already found, so the extra lookup is skipped.
  if (currentLeaderboard_ != 0 && currentName_ == name) return uploadScore(score);
  // Only one pending score is held: a second call before the lookup answers replaces both the
  // score and the lookup's binding.
  pendingScore_ = score;
  uploadOk_ = false;
  bind(uploadBoardFound_, client_->findLeaderboard(name));
  return true;
}

void CSteamLeaderboards::onUploadBoardFound(const store::CallResult& result, bool ioFailure) {
  if (!result.success || ioFailure || result.leaderboard == 0) {
    std::cout << "Store: the score was not kept: its board could not be found" << std::endl;
    return;
  }
  // The found board is used only for this upload, and the current board and its rows stay as they
  // were.
  bind(uploaded_, client_->uploadLeaderboardScore(result.leaderboard, store::kKeepBest, pendingScore_));
}

void CSteamLeaderboards::onScoreUploaded(const store::CallResult& result, bool ioFailure) {
  if (result.success && !ioFailure) {
    std::cout << "Store: the score is on its board" << std::endl;
    uploadOk_ = true;
  } else {
    std::cout << "Store: the score was not kept" << std::endl;
    uploadOk_ = false;
  }
}

bool CSteamLeaderboards::downloadScores() {
  if (!client_ || currentLeaderboard_ == 0) return false;
  // The rows run from four above the player's row to five below it.
  bind(downloaded_, client_->downloadLeaderboardEntries(currentLeaderboard_, store::kGlobalAroundUser, -4, 5));
  return true;
}

void CSteamLeaderboards::onScoresDownloaded(const store::CallResult& result, bool ioFailure) {
  if (ioFailure) return;
  // A download for a board that is no longer current is stale.
  if (result.leaderboard != currentLeaderboard_) return;
  // A negative count becomes 0 and a larger one is capped, so rawEntries_ is never indexed past
  // kMaxShownEntries.
  entryCount_ = std::min(std::max(result.entryCount, 0), static_cast<int32_t>(kMaxShownEntries));
  int32_t filled = 0;
  for (int32_t i = 0; i < entryCount_; ++i) {
    // Copying stops at the first entry the client cannot give, and entryCount_ becomes the number
    // actually copied.
    if (!client_->getDownloadedLeaderboardEntry(result.entries, i, &rawEntries_[i])) break;
    ++filled;
  }
  entryCount_ = filled;
  entries_.assign(rawEntries_, rawEntries_ + entryCount_);
  downloadedName_ = currentName_;
}

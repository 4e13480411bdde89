/*
 * Keeps statistics, achievements and each board's scores in memory and mirrors them to one text
 * file, answering every request through the base class's queued answers, never inside the call.
 * load reads the file through parse, and save writes serialise's text with writeFileAtomically.
 * The flags unsaved_, requested_, urgent_ and answered_ decide when a storeStats request writes at
 * once, waits for runCallbacks after kWriteIntervalMs, or needs no write at all. A board's handle
 * is its position plus one. ranked orders a board's scores, and each download keeps its picked
 * rows under a rising id for getDownloadedLeaderboardEntry.
 */
#include "Store/LocalStore.h"

#include "AssertReport.h"
#include "GameApp.h"
#include "Timer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "System/AtomicFile.h"

namespace store {
namespace {

// The only header serialise writes; a file that starts with it must close with kEnd.
const char* const kHeader = "STARMOOR-STORE 2";
// Files written before the end line: read as they are, written anew as 2.
const char* const kHeaderWithoutEnd = "STARMOOR-STORE 1";
const char* const kEnd = "end";
// Longest name or record the file may hold; anything longer is a broken file.
constexpr size_t kMaxToken = 64;
// One line longer than this breaks the whole file, not just that record.
constexpr size_t kMaxLine = 256;
// Downloads kept for getDownloadedLeaderboardEntry; older ones are dropped.
constexpr size_t kKeptDownloads = 8;

bool parseInt64(const std::string& text, int64_t lo, int64_t hi, int64_t* out) {
  // Twenty characters fit a signed 64-bit value with its sign, so longer text is rejected before
  // strtoll.
  if (text.empty() || text.size() > 20) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // errno catches out-of-range text, and *end catches trailing characters, e.g. "12x" stops at 'x'
  // and fails.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool validName(const std::string& name) {
  if (name.empty() || name.size() > kMaxToken) return false;
  // Blanks, control bytes and any byte of 127 or above are refused, so a name stays one word in
  // the file.
  for (unsigned char c : name)
    if (c <= ' ' || c >= 127) return false;
  return true;
}

// A persona name: printable, may hold blanks.
bool validPersona(const std::string& name) {
  if (name.empty() || name.size() > kMaxToken) return false;
  // Unlike validName, this lets blanks and bytes above 127 through, and refuses only control bytes
  // and 127.
  for (unsigned char c : name)
    if (c < ' ' || c == 127) return false;
  return true;
}

std::string defaultPersona() {
  const char* user = std::getenv("USER");
  std::string name = user ? user : "";
  // An unset, empty, overlong or control-holding USER falls back to "Commander".
  return validPersona(name) ? name : "Commander";
}

}  // namespace

LocalStore::LocalStore(const std::string& path, const std::vector<std::string>& boards) : path_(path) {
  boards_.reserve(boards.size());
  for (const std::string& name : boards) boards_.push_back(Board{name, {}});
  // The default user gets a name from the start, so serialise always has one for the player line.
  names_[user_] = defaultPersona();
}

void LocalStore::clearData() {
  // Board names stay and only their scores go, so board handles keep their meaning across a
  // reload.
  user_ = kDefaultUser;
  names_.clear();
  names_[user_] = defaultPersona();
  stats_.clear();
  achievements_.clear();
  for (Board& b : boards_) b.scores.clear();
}

bool LocalStore::load() {
  backupPath_.clear();
  // An empty path keeps everything in memory, so there is no file to read.
  if (path_.empty()) return true;
  leftAlone_ = false;
  // Until read, the file holds nothing this store does.
  markUnsaved();
  std::vector<unsigned char> bytes;
  const FileRead read = readOwnFile(path_, bytes);
  if (read == FileRead::Missing) return true;  // no file yet: a fresh store
  // Only a fully parsed file clears unsaved_; parse has already emptied the store if it failed.
  if (read == FileRead::Read && parse(std::string(bytes.begin(), bytes.end()))) {
    unsaved_ = false;
    return true;
  }
  std::printf("The store file %s is broken; the store starts empty\n", path_.c_str());
  backupPath_ = keepBackupCopy(path_);
  // Without a copy, the empty store must not be written over it.
  leftAlone_ = backupPath_.empty();
  return false;
}

bool LocalStore::parse(const std::string& text) {
  clearData();
  std::istringstream in(text);
  std::string line;
  bool first = true;
  bool ok = true;
  // A file of ours ends with the end line: without it the file was cut short.
  bool needsEnd = true;
  bool ended = false;
  while (ok && std::getline(in, line)) {
    // An overlong line sets ok to false, and the checks after the loop then empty the store.
    if (line.size() > kMaxLine) { ok = false; break; }
    if (first) {
      // The header alone decides whether an end line is required; any other first line breaks the
      // file.
      needsEnd = line == kHeader;
      ok = needsEnd || line == kHeaderWithoutEnd;
      first = false;
      continue;
    }
    // Blank lines are skipped anywhere after the header, including after the end line.
    if (line.empty()) continue;
    // Any record after the end line means the file is not one this store wrote.
    if (ended) { ok = false; break; }
    if (needsEnd && line == kEnd) {
      ended = true;
      continue;
    }
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "player" || kind == "user") {
      std::string idText, name;
      int64_t id = 0;
      words >> idText;
      std::getline(words, name);
      // The name is the rest of the line, so it may hold blanks; only the one separating space is
      // dropped.
      if (!name.empty() && name[0] == ' ') name.erase(0, 1);
      ok = parseInt64(idText, 1, INT64_MAX, &id) && validPersona(name);
      if (!ok) break;
      // A repeated id keeps its last name, and only a "player" line moves the local player.
      names_[static_cast<uint64_t>(id)] = name;
      if (kind == "player") user_ = static_cast<uint64_t>(id);
      continue;
    }
    std::string a, b, c, rest;
    words >> a >> b >> c;
    // A fourth word on a stat, achievement or score line breaks the file, e.g. "stat kills 12 3".
    const bool extra = static_cast<bool>(words >> rest);
    if (extra) { ok = false; break; }
    int64_t v = 0, id = 0;
    if (kind == "stat") {
      // For "stat kills 12", a is "kills" and b is "12", and a third word would break the file.
      ok = validName(a) && c.empty() && parseInt64(b, INT32_MIN, INT32_MAX, &v);
      if (ok) stats_[a] = static_cast<int32_t>(v);
    } else if (kind == "achievement") {
      ok = validName(a) && b.empty();
      if (ok) achievements_.insert(a);
    } else if (kind == "score") {
      auto board = std::find_if(boards_.begin(), boards_.end(), [&](const Board& x) { return x.name == a; });
      // A score for a board the constructor did not name breaks the whole file, as does a user id
      // below 1.
      ok = board != boards_.end() && parseInt64(b, 1, INT64_MAX, &id) && parseInt64(c, INT32_MIN, INT32_MAX, &v);
      if (ok) board->scores[static_cast<uint64_t>(id)] = static_cast<int32_t>(v);
    } else {
      ok = false;
    }
  }
  // Empty text never reaches the header; a version 2 file without its end line counts as cut
  // short.
  if (first || (needsEnd && !ended)) ok = false;  // not even a header, or cut short
  // Nothing half-read survives: the store is left empty rather than partly filled.
  if (!ok) clearData();
  return ok;
}

std::string LocalStore::serialise() const {
  std::ostringstream out;
  out << kHeader << "\n";
  auto self = names_.find(user_);
  // The player line comes first; a missing entry gets the default persona, so parse always finds a
  // valid name.
  out << "player " << user_ << " " << (self != names_.end() ? self->second : defaultPersona()) << "\n";
  // The maps iterate in key order, so the same data always gives the same text.
  for (const auto& n : names_)
    if (n.first != user_) out << "user " << n.first << " " << n.second << "\n";
  for (const auto& s : stats_) out << "stat " << s.first << " " << s.second << "\n";
  for (const auto& a : achievements_) out << "achievement " << a << "\n";
  for (const Board& b : boards_)
    for (const auto& s : b.scores) out << "score " << b.name << " " << s.first << " " << s.second << "\n";
  out << kEnd << "\n";
  return out.str();
}

void LocalStore::markUnsaved() {
  unsaved_ = true;
  // The new state has had no answer, so the next storeStats must get one.
  answered_ = false;
}

bool LocalStore::save() {
  const bool written = writeFile();
  urgent_ = false;
  // The interval restarts even after a failed write, so failures are retried no faster than
  // writes.
  nextWriteAt_ = engineTicks() + kWriteIntervalMs;
  if (written) unsaved_ = false;
  // Every request since the last write shares this one's answer.
  answered_ = written && requested_;
  // A single answer covers every storeStats since the last write; without a request nothing is
  // posted.
  if (requested_) postStatsStored(written ? kResultOk : kResultFail, delayFrames_);
  requested_ = false;
  return written;
}

// With nothing unsaved there is no write and the answer is true.
bool LocalStore::flush() { return !unsaved_ || save(); }

void LocalStore::runCallbacks() {
  // Runs the due write before the base pump, whose answer then follows delayFrames_ later.
  if (requested_ && engineTicks() >= nextWriteAt_) save();
  StoreClient::runCallbacks();
}

bool LocalStore::writeFile() {
  // With no file to keep, an in-memory store counts every write as done.
  if (path_.empty()) return true;
  // Another copy of the game owns the folder; it was said when the game started.
  if (savingStopped_) return false;
  if (leftAlone_) {
    if (!failureSaid_) {
      std::printf("Not saving the store: %s could not be read and no copy of it could be kept\n", path_.c_str());
      failureSaid_ = true;
      tellPlayer("left as it was: it could not be read and no copy of it could be kept");
    }
    return false;
  }
  const std::string text = serialise();
  std::string why;
  const bool written = writeFileAtomically(path_, text.data(), text.size(), &why);
  if (written) {
    // Clearing this lets a later failure be reported again.
    failureSaid_ = false;
    return true;
  }
  // Retried at every level's end and at quit: one report per failure.
  if (!failureSaid_) {
    BGE_ERROR_MSG(written, ("could not write the store file " + path_ + " (" + why +
                            "); the statistics, achievements and scores since the last save are kept only until "
                            "the game quits")
                               .c_str());
    failureSaid_ = true;
    tellPlayer(why);
  }
  return false;
}

void LocalStore::tellPlayer(const std::string& why) const {
  // The scores and statistics are the player's too: said on screen beside the save's files.
  if (GameApp* app = GameApp::instance()) app->tellNotSaved(path_, why);
}

std::string LocalStore::personaName(uint64_t user) const {
  auto it = names_.find(user);
  // An unknown id reads as "[unknown]", never as an empty name.
  return it == names_.end() ? std::string("[unknown]") : it->second;
}

bool LocalStore::requestCurrentStats() {
  if (!loggedOn_) return false;
  // The data is already in memory, so the request is only answered, one pump later at the
  // earliest.
  postStatsReceived(kResultOk, delayFrames_);
  return true;
}

bool LocalStore::getAchievement(const std::string& name, bool* achieved) const {
  if (!achieved || !validName(name)) return false;
  *achieved = achievements_.count(name) != 0;
  return true;
}

std::string LocalStore::getAchievementDisplayAttribute(const std::string& name, const std::string& key) const {
  // This store has no texts of its own: the name is the api name.
  return key == "name" ? name : std::string();
}

bool LocalStore::getStat(const std::string& name, int32_t* value) const {
  if (!value || !validName(name)) return false;
  auto it = stats_.find(name);
  *value = it == stats_.end() ? 0 : it->second;
  return true;
}

bool LocalStore::setStat(const std::string& name, int32_t value) {
  if (!validName(name)) return false;
  auto it = stats_.find(name);
  // An unchanged value marks nothing, so it never causes a write.
  if (it != stats_.end() && it->second == value) return true;
  stats_[name] = value;
  markUnsaved();
  return true;
}

bool LocalStore::setAchievement(const std::string& name) {
  if (!validName(name)) return false;
  const bool isNew = achievements_.insert(name).second;
  if (!isNew) return true;
  // Only a first unlock is announced and made urgent; setting it again changes nothing.
  postAchievementStored(delayFrames_);
  markUnsaved();
  urgent_ = true;
  return true;
}

bool LocalStore::storeStats() {
  if (!unsaved_) {
    // The file holds it all: the answer its write gave stands for this request too.
    if (!answered_) postStatsStored(kResultOk, delayFrames_);
    answered_ = true;
    return true;
  }
  requested_ = true;
  // Otherwise the request waits for runCallbacks to write once the interval is over; the call
  // reports true either way.
  if (urgent_ || engineTicks() >= nextWriteAt_) save();
  return true;
}

LocalStore::Board* LocalStore::boardFor(LeaderboardHandle handle) {
  // Valid handles run from 1 to the board count, e.g. handle 3 is boards_[2].
  if (handle == 0 || handle > boards_.size()) return nullptr;
  return &boards_[handle - 1];
}

CallHandle LocalStore::findLeaderboard(const std::string& name) {
  CallResult r;
  r.kind = CallResult::FindLeaderboard;
  r.leaderboardName = name;
  // An unknown name still gets a posted result, with success false and leaderboard 0; with
  // repeated names the last match wins.
  for (size_t i = 0; i < boards_.size(); ++i) {
    if (boards_[i].name != name) continue;
    r.success = true;
    r.leaderboard = i + 1;
  }
  const CallHandle call = nextCallHandle();
  postCallResult(call, r, delayFrames_);
  return call;
}

std::vector<LeaderboardEntry> LocalStore::ranked(const Board& board) const {
  std::vector<LeaderboardEntry> rows;
  rows.reserve(board.scores.size());
  for (const auto& s : board.scores) {
    LeaderboardEntry e;
    e.user = s.first;
    e.score = s.second;
    rows.push_back(e);
  }
  // The scores come in ascending user id, and the stable sort keeps that order among equal scores.
  // Example: users 2, 5 and 9 with 50, 80 and 50 rank as 5, 2, 9.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
  for (size_t i = 0; i < rows.size(); ++i) rows[i].globalRank = static_cast<int32_t>(i + 1);
  return rows;
}

CallHandle LocalStore::uploadLeaderboardScore(LeaderboardHandle handle, int method, int32_t score) {
  Board* board = boardFor(handle);
  if (!board) return 0;
  CallResult r;
  r.kind = CallResult::ScoreUploaded;
  r.leaderboard = handle;
  r.leaderboardName = board->name;
  r.score = score;
  auto rankOf = [&]() {
    for (const LeaderboardEntry& e : ranked(*board))
      if (e.user == user_) return e.globalRank;
    return 0;
  };
  // A player with no score on the board gets rank 0.
  r.previousRank = rankOf();
  auto it = board->scores.find(user_);
  const bool hadScore = it != board->scores.end();
  const int32_t old = hadScore ? it->second : 0;
  // With kKeepBest an equal score does not count: an old 900 and a new 900 leave the board
  // unchanged.
  r.scoreChanged = !hadScore || method == kForceUpdate || score > old;
  if (r.scoreChanged) {
    board->scores[user_] = score;
    markUnsaved();
  }
  // A failed write keeps the score on the board, unsaved, as it keeps statistics and
  // achievements: the boards show it until the game quits, the next write tries again,
  // and the failure is already on screen. The board holds it, so the upload stands.
  flush();
  r.success = true;
  r.newRank = rankOf();
  const CallHandle call = nextCallHandle();
  postCallResult(call, r, delayFrames_);
  return call;
}

CallHandle LocalStore::downloadLeaderboardEntries(LeaderboardHandle handle, int request, int rangeStart,
                                                  int rangeEnd) {
  Board* board = boardFor(handle);
  if (!board) return 0;
  const std::vector<LeaderboardEntry> rows = ranked(*board);
  std::vector<LeaderboardEntry> picked;
  // These start values pick nothing, so a player with no score on the board gets an empty download
  // around themselves.
  long first = 0, last = -1;
  if (request == kGlobalAroundUser) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].user == user_) { first = static_cast<long>(i) + rangeStart; last = static_cast<long>(i) + rangeEnd; }
  } else {
    // A global request gives ranks, e.g. ranks 1 to 10 become indexes 0 to 9.
    first = static_cast<long>(rangeStart) - 1;  // ranks count from 1
    last = static_cast<long>(rangeEnd) - 1;
  }
  first = std::max(first, 0L);
  // Clamping both ends keeps every index within the board; an inverted range adds nothing.
  last = std::min(last, static_cast<long>(rows.size()) - 1);
  for (long i = first; i <= last; ++i) picked.push_back(rows[static_cast<size_t>(i)]);

  // Download ids rise from 1, so the map's first key is always the oldest one kept.
  const uint64_t entries = ++lastDownload_;
  downloads_[entries] = picked;
  while (downloads_.size() > kKeptDownloads) downloads_.erase(downloads_.begin());
  CallResult r;
  r.kind = CallResult::ScoresDownloaded;
  r.success = true;
  r.leaderboard = handle;
  r.leaderboardName = board->name;
  r.entries = entries;
  r.entryCount = static_cast<int32_t>(picked.size());
  const CallHandle call = nextCallHandle();
  postCallResult(call, r, delayFrames_);
  return call;
}

bool LocalStore::getDownloadedLeaderboardEntry(uint64_t entries, int index, LeaderboardEntry* out) {
  auto it = downloads_.find(entries);
  // An id already dropped, a null out or an index outside the kept rows answers false.
  if (!out || it == downloads_.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return false;
  *out = it->second[static_cast<size_t>(index)];
  return true;
}

bool LocalStore::bestScore(const std::string& name, int32_t* score) const {
  for (const Board& b : boards_) {
    if (b.name != name) continue;
    auto it = b.scores.find(user_);
    // Only the first board with that name is searched; a null score pointer just asks whether a
    // score is kept.
    if (it == b.scores.end()) return false;
    if (score) *score = it->second;
    return true;
  }
  return false;
}

}  // namespace store

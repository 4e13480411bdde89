#pragma once
#include <string>
#include <vector>

#include "Rect5.h"

class Font;
class GameState;
class Graphics;

// A screen with texts the notices must not cover while it is up (the level's bridge,
// a tutorial's words) names their areas, in design pixels.
class KeepsNoticesOff {
 public:
  virtual ~KeepsNoticesOff() = default;
  virtual void noticeKeepOut(std::vector<Rect5>& areas) const = 0;
  // What the notices had better not cover where the screen leaves them room, though
  // they may where it does not (a tutorial's lit area).
  virtual void noticeRatherOff(std::vector<Rect5>& areas) const { (void)areas; }
};

// Saves that did not happen, shown on top of whatever screen is up for a few seconds:
// a dark panel with a thin cyan edge, a heading and a line per file not written with
// why. Everything told between two updates (the files of one save, and the store's
// beside them) is one notice, so no file of a save pushes another out. The notices
// stand at the top, or lower where the screens ask them to keep off. The application
// tells, updates and draws it.
class NoticeBoard {
 public:
  static constexpr int kShowMs = 10000;
  static constexpr int kFadeMs = 600;
  // More would stack down over the screen; the oldest goes first.
  static constexpr size_t kMostShown = 3;
  static constexpr int kMargin = 8;  // from the screen's edges
  static constexpr int kWidestPanel = 900;
  static constexpr int kPadding = 10;
  static constexpr int kIndent = 16;  // a file's line under the heading
  static constexpr int kGap = 6;

  // A file a save could not write, and why. A file told twice in one notice shows once.
  void notSaved(const std::string& path, const std::string& why);
  void update(int dt);

  // A notice as it stands on the screen: its panel, and each line with its box.
  struct Placed {
    Rect5 panel;
    std::vector<std::string> lines;
    std::vector<Rect5> boxes;
    float fade = 1.0f;  // 1 while shown, down to 0 over its last moments
  };
  // Where the notices stand over a screen of the given size: clear of the areas
  // where the screen has room for them, else where they cover least of them; among
  // the places clear of those, one clear of the rather-off areas, else covering least.
  std::vector<Placed> layout(Font* font, int screenWidth, int screenHeight, const std::vector<Rect5>& keepOff,
                             const std::vector<Rect5>& ratherOff = {}) const;
  void draw(Graphics* g, Font* font, int screenWidth, int screenHeight, const std::vector<Rect5>& keepOff,
            const std::vector<Rect5>& ratherOff = {}) const;
  size_t shownCount() const { return notices_.size(); }

  // What the screens on the stack ask the notices to keep off.
  static std::vector<Rect5> keepOffOf(const std::vector<GameState*>& states);
  static std::vector<Rect5> ratherOffOf(const std::vector<GameState*>& states);
  // The text broken into lines no wider than the width: at blanks, else after a
  // slash (a path has no blanks), else anywhere.
  static std::vector<std::string> breakToWidth(Font* font, const std::string& text, int width);

 private:
  struct Failure {
    std::string path;
    std::string why;
  };
  struct Notice {
    std::vector<Failure> failures;
    int ageMs = 0;
    bool open = true;  // still taking the failures of the save that made it
  };
  // The heading, then a line per file.
  static std::vector<std::string> textsOf(const Notice& notice);

  std::vector<Notice> notices_;
};

#pragma once
#include <string>
#include <vector>

#include "DesignSize.h"
#include "Rect5.h"

class Font;
class GameApp;
class GameState;
class Graphics;
class ScreenBase;

// A screen names what the notices must leave in sight while it is up (its title,
// rows, buttons, a tutorial's words and arrows, the level's bridge), in design pixels.
class KeepsNoticesOff {
 public:
  virtual ~KeepsNoticesOff() = default;
  virtual void noticeKeepOut(std::vector<Rect5>& areas) const = 0;
  // What the notices had better not cover where the screen leaves them room, though
  // they may where it does not (a tutorial's lit area, the battle). A screen's own
  // count before those of the screens beneath it.
  virtual void noticeRatherOff(std::vector<Rect5>& areas) const { (void)areas; }
  // A screen drawn over the whole of those beneath (a page, the help) hides what they show.
  virtual bool hidesScreensBeneath() const { return false; }

  // Every widget the screen shows, but those that fill most of it (a backdrop, a
  // tutorial's dimming slide): a page's panel, rows, pictures and buttons.
  static void keepOffWidgetsOf(const ScreenBase& screen, std::vector<Rect5>& areas);
  // A panel's frame: a notice stands inside the panel or off it, never across its edge.
  static void keepOffFrameOf(const Rect5& panel, std::vector<Rect5>& areas);
};

// Saves that did not happen, shown on top of whatever screen is up for a few seconds:
// a small opaque panel of two lines, what was not saved and why, and the folder. The
// files one by one go to the log, where the save says them. Everything told between two
// updates (the files of one save, and the store's beside them) is one notice, and so is
// what a later save cannot write in the same folder while the notice is up. A notice
// stands in a corner or along an edge that the screens leave free, narrower where the
// wide one finds no room; where no screen leaves room, it waits, unaged, for one that
// does. It is laid out and drawn in the screens' own space, at their scale: what it keeps
// off is where the player sees it, and its words are as large as theirs, on any display.
// The application tells, updates and draws it.
class NoticeBoard {
 public:
  // Areas the notices had better not cover, a list for each screen, the top one first.
  using RatherOff = std::vector<std::vector<Rect5>>;

  // How the screens stand on the window: design units scaled, then moved by the offset
  // (in design units), as a screen's applyScale draws them, on a window of the given pixels.
  struct View {
    float scaleX = 1.0f, scaleY = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    int windowWidth = bge::kDesignWidth, windowHeight = bge::kDesignHeight;
    // The part of the design area the window shows, in design units.
    Rect5 shown() const;
  };
  // The application's view: its scale factors, the screens' offset and its window.
  static View viewOf(const GameApp& app);

  // The bridge's and the menus' body text: a notice reads as they do.
  static constexpr const char* kFont = "FONT_NOTOSANS16";
  static constexpr int kShowMs = 10000;
  static constexpr int kFadeMs = 600;
  // More would crowd the screen; the oldest goes first.
  static constexpr size_t kMostShown = 3;
  static constexpr int kMargin = 8;  // from the screen's edges
  static constexpr int kPadding = 8;
  static constexpr int kGap = 6;     // between a notice and what it keeps off
  static constexpr int kLines = 2;
  // The widest text of a notice, and of its narrow form: that one fits inside the frame
  // of the bridge's empty command strip, the battle's free place.
  static constexpr int kWideText = 660;
  static constexpr int kNarrowText = 296;

  // A file a save could not write, and why. A file told twice in one notice counts once;
  // one in the folder of a notice still up joins that notice.
  void notSaved(const std::string& path, const std::string& why);
  // The game's save: where it is among a notice's failures, it leads, for the progress
  // it holds is lost at quit.
  void setSaveFile(const std::string& path) { saveFile_ = path; }

  // A notice as it stands on the screen: its panel, and each line with its box.
  struct Placed {
    size_t notice = 0;  // which of the board's notices, oldest first
    Rect5 panel;
    std::vector<std::string> lines;
    std::vector<Rect5> boxes;
    float fade = 1.0f;  // 1 while shown, down to 0 over its last moments
  };
  // Where the notices stand, in design units, newest first: wholly in the part of the
  // screens the window shows, clear of the keep-off areas and of each other, and among
  // such places the one that covers least of the top screen's rather-off areas, then of
  // the next one's. A notice with no such place is left out.
  std::vector<Placed> layout(Font* font, const View& view, const std::vector<Rect5>& keepOff,
                             const RatherOff& ratherOff = {}) const;
  // Draws that layout in the view's space.
  void draw(Graphics* g, Font* font, const View& view, const std::vector<Rect5>& keepOff,
            const RatherOff& ratherOff = {}) const;
  // Ages the notices the screen shows; the others wait for room. Without a layout every
  // notice ages.
  void update(int dt, const std::vector<Placed>& shown);
  void update(int dt);

  // A frame of the application: the notices over the screens on its stack, in its view.
  void updateOverScreens(int dt, Font* font, const GameApp& app);
  void drawOverScreens(Graphics* g, Font* font, const GameApp& app) const;
  size_t shownCount() const { return notices_.size(); }

  // What the screens on the stack ask the notices to keep off.
  static std::vector<Rect5> keepOffOf(const std::vector<GameState*>& states);
  static RatherOff ratherOffOf(const std::vector<GameState*>& states);
  // The text cut to the width: "..." ends a line cut short; a folder loses its first
  // folders instead, as ".../share/Starmoor". Never cut inside a character.
  static std::string cutToWidth(Font* font, const std::string& text, int width);
  static std::string folderToWidth(Font* font, const std::string& folder, int width);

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
  // Its two lines, fitted to the width: what was not saved and why, and how many files
  // went with it, then the folder.
  std::vector<std::string> linesOf(const Notice& notice, Font* font, int width, bool wide) const;
  void age(Notice& notice, int dt);

  std::vector<Notice> notices_;
  std::string saveFile_;
};

#pragma once
#include <string>
#include <vector>

#include "Color.h"
#include "Game/TutorialEventListener.h"
#include "Rect5.h"
#include "ScreenBase.h"
#include "System/NoticeBoard.h"
#include "Widget.h"
#include "widgets/ButtonListener.h"

class Font;
class ImageWidget;
class TiXmlElement;
namespace bge { class XmlReader; }

// One step of a tutorial: the screen dimmed around a highlight rectangle, a
// text beside it and a "continue" caption. It draws only; the pointer goes
// past it to the tutorial screen.
class TutorialSlide : public Widget {
 public:
  static constexpr const char* kContinueLabel = "PRESENTER_CONTINUE";
  static constexpr const char* kFont = "FONT_NOTOSANS24";

  TutorialSlide(const Color& textColor, const Color& fillColor, int id, const Rect5& highlight, const Rect5& textRect,
                const std::string& textLabel, const Rect5& continueTextRect, const Rect5& continueClickRect,
                int eventId, const std::string& customContinueLabel);

  void draw(Graphics* g, ScreenBase* screen) override;
  // The panel the slide's words and its continue caption stand on.
  Rect5 textPanel(Font* font) const;
  // The pointer never stops on a slide.
  bool hitTest(int x, int y) const override { (void)x; (void)y; return false; }

  // Whether the point lies in the continue-click rectangle (right and bottom edges excluded).
  bool inContinueClick(int x, int y) const;
  int slideId() const { return slideId_; }
  int eventId() const { return eventId_; }
  const Rect5& highlight() const { return highlight_; }
  const std::vector<Rect5>& dimRects() const { return dimRects_; }
  // The label key of the continue caption: the custom one when the slide has it.
  const std::string& continueLabel() const { return customContinueLabel_.empty() ? continueLabel_ : customContinueLabel_; }

 private:
  // Four bands that cover the screen outside the highlight: above, below, and
  // left and right of it between those two.
  void buildDimRects();

  Color textColor_;
  Color fillColor_;
  int slideId_;
  Rect5 highlight_;
  Rect5 textRect_;
  std::string textLabel_;
  std::vector<Rect5> dimRects_;
  Rect5 continueTextRect_;
  std::string continueLabel_ = kContinueLabel;
  Rect5 continueClickRect_;
  int eventId_;
  std::string customContinueLabel_;
};

// An overlay that walks the player through the slides of a layout file. With a
// listener (the level) a click on a slide only reports its event id and the
// listener decides when to advance; without one (mission control) any click
// advances. SKIP and the last slide both close it and tell the listener
// kTutorialEnded, once.
class TutorialScreen : public ScreenBase, public bge::ButtonListener, public KeepsNoticesOff {
 public:
  static constexpr const char* kLevelLayout = "content/images/menus/tutorial/game/Screen.xml";
  static constexpr const char* kMissionControlLayout = "content/images/menus/tutorial/missioncontrol/Screen.xml";
  static constexpr int kSkipButton = 0;
  // Where SKIP stands when the layout does not say: its left edge, and its foot.
  static constexpr int kSkipX = 32;
  static constexpr int kSkipBottom = 748;
  static constexpr int kFadeInMs = 512;
  static constexpr int kFadeOutMs = 256;

  // listener: not owned, may be null. It must outlive the screen unless it is a
  // screen on the application's stack (a listener that has left it is dropped).
  TutorialScreen(TutorialEventListener* listener, const std::string& path);

  void prepare() override {}
  void init() override;
  void onButtonEvent(int buttonId, int kind) override;
  void onExitTransitionDone(int exitCode) override;
  void mousePressed(const PointingDeviceEvent& event) override;
  void mouseMoved(const PointingDeviceEvent& event) override;
  void mouseReleased(const PointingDeviceEvent& event) override;
  // The notices keep off the slide's words, its arrow and what the arrow points at, the
  // tutorial's name and its button.
  void noticeKeepOut(std::vector<Rect5>& areas) const override;
  // And off the lit part of the screen the words speak of, where there is room.
  void noticeRatherOff(std::vector<Rect5>& areas) const override;

  // Reads the pictures, the text label and the slides of a layout whose root is Screen.
  bool initFromXml(const std::string& path);
  // Shows the next step; past the last one the tutorial ends.
  void nextSlide();
  // Ends the tutorial at once, as SKIP does.
  void skip();

  unsigned current() const { return current_; }
  bool finished() const { return finished_; }
  const std::vector<TutorialSlide*>& slides() const { return slides_; }
  const std::vector<ImageWidget*>& pictures() const { return pictures_; }
  // Where each picture's arrow points: a square of twice the arrow's size beyond its tip
  // (an arrow's picture is named arrow_up, _down, _left or _right); empty for a picture
  // that is no arrow.
  const std::vector<Rect5>& pointedAt() const { return pointedAt_; }
  // The same from a picture's file name and place.
  static Rect5 pointedAtBy(const std::string& textureFile, const Rect5& arrow);
  const std::string& layoutPath() const { return path_; }
  TutorialEventListener* listener();

 private:
  void readSlide(const TiXmlElement* element, const bge::XmlReader& xml);
  void showStep(unsigned step, bool shown);
  // Tells the listener the tutorial has ended and leaves; a second call does nothing.
  void finish();

  TutorialEventListener* listener_;  // not owned
  std::string path_;
  Widget* textLabel_ = nullptr;            // the screen's widget
  std::vector<ImageWidget*> pictures_;     // the screen's widgets
  std::vector<Rect5> pointedAt_;           // one for each picture
  std::vector<TutorialSlide*> slides_;     // the screen's widgets
  unsigned current_ = 0;
  bool finished_ = false;
  int skipX_ = kSkipX;
  int skipY_ = -1;  // -1: its foot at kSkipBottom
};

/*
 * Runs a tutorial overlay read from an XML file: each step pairs a TutorialSlide, which dims the
 * screen around a highlight and shows a word panel and a continue caption, with an optional arrow
 * picture, one step at a time. init reads the file, adds a SKIP button, hides every step but the
 * first and shows step 0. Pressing inside the current slide's continue area sends that slide's
 * event id to the listener; releasing the pointer advances only when there is no listener. SKIP or
 * stepping past the last step calls finish, which tells the listener once and closes. The keep-out
 * methods report the places the notice board should avoid.
 */
#include "Menus/TutorialScreen.h"

#include <tinyxml.h>

#include <algorithm>

#include "AssertReport.h"
#include "DesignSize.h"
#include "DynamicResources/SfxContainer.h"
#include "FadeTransitions.h"
#include "Font.h"
#include "Game/LevelScreen.h"
#include "GameApp.h"
#include "Graphics.h"
#include "Menus/MenuScreen.h"
#include "PointingDeviceEvent.h"
#include "System/GameFonts.h"
#include "System/ResourceLists.h"
#include "Texture.h"
#include "XmlAttributes.h"
#include "widgets/Button.h"
#include "widgets/ImageWidget.h"
#include "widgets/Label.h"
#include "widgets/LayoutReading.h"
#include "widgets/LayoutWidgetFactory.h"

namespace {

const Color kBlack(0, 0, 0, 255);
const Color kContinueColor(255, 255, 0, 255);  // 0xFFFFFF00
// The slide's words stand on a panel of their own, whole: the dimmed screen
// beneath still shows its texts, which would otherwise run through the slide's.
const Color kTextPanel(4, 12, 26, 255);
const Color kTextPanelBorder(90, 200, 235, 255);
// Space between the words and the panel's edge on each side.
constexpr int kTextPanelMargin = 12;

}  // namespace

// --- TutorialSlide ---

TutorialSlide::TutorialSlide(const Color& textColor, const Color& fillColor, int id, const Rect5& highlight,
                             const Rect5& textRect, const std::string& textLabel, const Rect5& continueTextRect,
                             const Rect5& continueClickRect, int eventId, const std::string& customContinueLabel)
    : textColor_(textColor),
      fillColor_(fillColor),
      slideId_(id),
      highlight_(highlight),
      textRect_(textRect),
      textLabel_(textLabel),
      continueTextRect_(continueTextRect),
      continueClickRect_(continueClickRect),
      eventId_(eventId),
      customContinueLabel_(customContinueLabel) {
  setId(id);
  // The slide takes no input itself; the screen's mousePressed tests the point against
  // inContinueClick.
  setEnabled(false);
  buildDimRects();
}

// Four rectangles around the highlight: full-width bands above and below it, and left and right
// strips beside it. A highlight of (100, 200, 300, 50) gives the top band 0, 0, width, 200, the
// bottom band from y 250, the left strip 0, 200, 100, 50 and the right strip from x 400; a
// highlight at an edge makes a strip of no size, which draw skips.
void TutorialSlide::buildDimRects() {
  const int left = static_cast<int>(highlight_.x);
  const int top = static_cast<int>(highlight_.y);
  const int right = static_cast<int>(highlight_.x + highlight_.width);
  const int bottom = static_cast<int>(highlight_.y + highlight_.height);
  dimRects_.clear();
  dimRects_.push_back(Rect5(0, 0, bge::kDesignWidth, top));
  dimRects_.push_back(Rect5(0, bottom, bge::kDesignWidth, bge::kDesignHeight - bottom));
  dimRects_.push_back(Rect5(0, top, left, bottom - top));
  dimRects_.push_back(Rect5(right, top, bge::kDesignWidth - right, bottom - top));
}

// Half-open: a point on the right or bottom edge is outside.
bool TutorialSlide::inContinueClick(int x, int y) const {
  const float px = static_cast<float>(x), py = static_cast<float>(y);
  return continueClickRect_.x <= px && px < continueClickRect_.x + continueClickRect_.width &&
         continueClickRect_.y <= py && py < continueClickRect_.y + continueClickRect_.height;
}

void TutorialSlide::draw(Graphics* g, ScreenBase* screen) {
  for (const Rect5& r : dimRects_)
    if (r.width > 0 && r.height > 0) g->fillRect(r, fillColor_);
  // Without the font only the dimming is drawn: no panel, words or caption.
  Font* font = findOrLoadFont(screen ? screen->getResourceManager() : nullptr, kFont);
  if (!font) return;
  const Rect5 panel = textPanel(font);
  g->fillRect(panel, kTextPanel);
  g->drawRect(panel, kTextPanelBorder, true);
  if (!textLabel_.empty())
    font->drawTextAligned(g, textRect_, layout::lookupText(textLabel_), textColor_, Font::AlignLeft, Font::AlignTop,
                          true);
  font->drawTextAligned(g, continueTextRect_, layout::lookupText(continueLabel()), kContinueColor, Font::AlignLeft,
                        Font::AlignMiddle, true);
}

// The panel runs from the leftmost of the two boxes and the text box's top, less the margin, to
// the end of the longest measured line plus the margin. A caption box at y 645, height 50, with a
// 20-high caption ends at 645 + 35 + 12 = 692.
Rect5 TutorialSlide::textPanel(Font* font) const {
  const std::string text = textLabel_.empty() ? std::string() : layout::lookupText(textLabel_);
  const Rect5 words = font->measureWrapped(text, static_cast<int>(textRect_.width));
  const Rect5 caption = font->measureWrapped(layout::lookupText(continueLabel()), static_cast<int>(continueTextRect_.width));
  const float left = std::min(textRect_.x, continueTextRect_.x) - kTextPanelMargin;
  const float top = textRect_.y - kTextPanelMargin;
  const float right = std::max(textRect_.x + words.width, continueTextRect_.x + caption.width) + kTextPanelMargin;
  // The caption is centred in its box: the panel ends just below its line.
  const float bottom = continueTextRect_.y + (continueTextRect_.height + caption.height) / 2 + kTextPanelMargin;
  return Rect5(left, top, right - left, bottom - top);
}

// --- TutorialScreen ---

TutorialScreen::TutorialScreen(TutorialEventListener* listener, const std::string& path)
    : ScreenBase("TUTORIAL SCREEN"), listener_(listener), path_(path) {
  // Set here and cleared only in onExitTransitionDone.
  if (GameApp* app = GameApp::instance()) app->setOverlayFlag(true);
  setInTransition(new FadeInTransition(kFadeInMs, kBlack));
  setOutTransition(new FadeOutTransition(kFadeOutMs, kBlack));
}

// A listener that is not a GameState is returned as it is. Once cleared it stays null, and from
// then on a release advances the slides.
TutorialEventListener* TutorialScreen::listener() {
  // A listener that is a screen is only used while it is on the stack: one
  // that has been popped may already be deleted.
  if (auto* state = dynamic_cast<GameState*>(listener_)) {
    GameApp* app = app_ ? app_ : GameApp::instance();
    if (!app || !app->isOnStack(state)) listener_ = nullptr;
  }
  return listener_;
}

void TutorialScreen::init() {
  initFromXml(path_);
  Texture* normal = globalTexture("GLOBAL_BTN_N");
  Texture* over = globalTexture("GLOBAL_BTN_O");
  if (normal) {
    auto* skipButton = new bge::Button(this, kSkipButton, normal, over, layout::lookupText("SKIP"),
                                       findOrLoadFont(getResourceManager(), TutorialSlide::kFont),
                                       Color(255, 255, 255, 255));
    // skipY_ of -1 means the file gave none, so the button sits with its bottom at kSkipBottom.
    const int y = skipY_ >= 0 ? skipY_ : kSkipBottom - normal->getHeight();
    skipButton->setRect(skipX_, y, normal->getWidth(), normal->getHeight());
    // Above the slides, so SKIP stays clickable over the dimming.
    skipButton->setZ(1000);
    addWidget(skipButton);
  }
  // The longer list sets the count: with 3 slides and 2 pictures, steps 1 and 2 are hidden and
  // step 0 is shown.
  const size_t steps = std::max(slides_.size(), pictures_.size());
  for (size_t i = 1; i < steps; ++i) showStep(static_cast<unsigned>(i), false);
  current_ = 0;
  showStep(0, true);
}

// A failure reports and returns with nothing read; init still goes on, and with no slides and no
// pictures the first release without a listener ends the tutorial.
bool TutorialScreen::initFromXml(const std::string& path) {
  if (path.empty()) {
    bge::assertReport("TutorialScreen: Filename is empty.", "false", __FILE__, __LINE__);
    return false;
  }
  const bge::XmlReader xml(path);
  TiXmlDocument doc;
  if (!xml.load(doc)) {
    bge::assertReport("TutorialScreen::initFromXml: Xml load failed.", "false", __FILE__, __LINE__);
    return false;
  }
  TiXmlElement* root = doc.FirstChildElement("Screen");
  if (!root) {
    bge::assertReport("TutorialScreen::initFromXml: Missing 'TutorialScreen' node in xml file.", "false", __FILE__,
                      __LINE__);
    return false;
  }
  bge::LayoutContext context;
  context.resources = getResourceManager();
  context.path = xml.readString(root, "path", "");
  context.buttons = this;
  // Children are read in file order, so the nth slide and the nth picture make up step n.
  for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const std::string kind = e->ValueStr();
    if (kind == "TutorialSlide") {
      readSlide(e, xml);
    } else if (kind == "ImageWidget") {
      auto* picture = dynamic_cast<ImageWidget*>(bge::createLayoutWidget(context, e));
      if (!picture) continue;
      picture->setVisible(false);
      picture->setActive(false);
      picture->setEnabled(false);  // the pointer goes through to the screen
      addWidget(picture);
      pictures_.push_back(picture);
      // Kept at the same index as pictures_, which noticeKeepOut relies on.
      pointedAt_.push_back(pointedAtBy(xml.readString(e, "textureFilename", ""), picture->getGeometry()));
    } else if (kind == "SkipButton") {
      // Each tutorial puts SKIP where it hides nothing of the screen beneath.
      skipX_ = xml.readInt(e, "x", kSkipX, 0, bge::kDesignWidth);
      // -1 is allowed here and means the y was not given.
      skipY_ = xml.readInt(e, "y", -1, -1, bge::kDesignHeight);
    } else if (kind == "TextLabel" || kind == "Label") {
      Widget* label = bge::createLayoutWidget(context, e);
      if (!label) continue;
      label->setEnabled(false);
      label->setZ(xml.readInt(e, "layer", 0));
      addWidget(label);
      // A later label takes this pointer; the earlier ones stay added, but only this one is
      // toggled and kept clear.
      textLabel_ = label;
    }
  }
  return true;
}

void TutorialScreen::readSlide(const TiXmlElement* e, const bge::XmlReader& xml) {
  // With no highlightRect almost the whole screen is dimmed, and with no continueClickRect a press
  // anywhere counts.
  auto* slide = new TutorialSlide(
      xml.readColor(e, "textColor", Color(255, 255, 255, 255)), xml.readColor(e, "fillColor", Color(0, 0, 0, 0xC8)),
      xml.readInt(e, "id", -1), xml.readRect(e, "highlightRect", Rect5(0, 0, 1, 1)),
      xml.readRect(e, "textRect", Rect5(0, 0, 1, 1)), xml.readString(e, "textLabel", ""),
      xml.readRect(e, "continueTextRect", Rect5(500, 645, 300, 50)),
      xml.readRect(e, "continueClickRect", Rect5(0, 0, bge::kDesignWidth, bge::kDesignHeight)),
      xml.readInt(e, "eventId", 0), xml.readString(e, "customContinueLabel", ""));
  slide->setZ(xml.readInt(e, "layer", 0));
  addWidget(slide);
  slides_.push_back(slide);
}

// A step beyond either list only toggles the parts it has; the text label follows every call.
void TutorialScreen::showStep(unsigned step, bool shown) {
  if (step < pictures_.size()) {
    pictures_[step]->setVisible(shown);
    pictures_[step]->setActive(shown);
  }
  if (textLabel_) textLabel_->setActive(shown);
  if (step < slides_.size()) {
    slides_[step]->setVisible(shown);
    slides_[step]->setActive(shown);
  }
}

void TutorialScreen::nextSlide() {
  // Once ended, the tutorial stays ended: a late advance must not close twice.
  if (finished_) return;
  showStep(current_, false);
  ++current_;
  showStep(current_, true);
  // The end comes once the index passes both lists, so a longer picture list keeps the tutorial
  // going after the last slide.
  if (current_ >= slides_.size() && current_ >= pictures_.size()) finish();
}

void TutorialScreen::skip() { finish(); }

void TutorialScreen::finish() {
  if (finished_) return;
  finished_ = true;
  // Told before the close: the listener lets go of this screen here.
  if (TutorialEventListener* l = listener()) l->onTutorialEvent(TutorialEventListener::kTutorialEnded);
  close(0, true);
}

void TutorialScreen::onButtonEvent(int buttonId, int kind) {
  if (kind == bge::ButtonListener::PointerEntered) {
    SfxContainer::instance()->playSound(MenuScreen::kOverSound);
  } else if (kind == bge::ButtonListener::Released) {
    SfxContainer::instance()->playSound(MenuScreen::kClickSound);
    if (buttonId == kSkipButton) skip();
  }
}

void TutorialScreen::mousePressed(const PointingDeviceEvent& event) {
  // No slide for the step means no event; the press does not advance by itself, the listener
  // decides.
  if (finished_ || current_ >= slides_.size()) return;
  TutorialSlide* slide = slides_[current_];
  if (!slide->inContinueClick(event.x, event.y)) return;
  if (TutorialEventListener* l = listener()) l->onTutorialEvent(slide->eventId());
}

void TutorialScreen::mouseMoved(const PointingDeviceEvent& event) {
  // The level's hover keeps following the pointer under the overlay.
  if (auto* level = dynamic_cast<LevelScreen*>(listener())) level->mouseMoved(event);
}

void TutorialScreen::mouseReleased(const PointingDeviceEvent& event) {
  (void)event;
  if (getPhase() == PhaseExiting || finished_) return;
  // With a listener, steps move on only through its answers to the press events.
  if (!listener()) nextSlide();
}

void TutorialScreen::onExitTransitionDone(int exitCode) {
  (void)exitCode;
  GameApp* app = app_ ? app_ : GameApp::instance();
  if (!app) return;
  // Cleared before finishState removes this screen.
  app->setOverlayFlag(false);
  app->finishState(this);
}

void TutorialScreen::noticeKeepOut(std::vector<Rect5>& areas) const {
  // A label that is not a bge::Label, or has no font, is kept clear by its whole rectangle.
  if (textLabel_ && textLabel_->isVisible()) {
    // Only the label's words: its rectangle runs well past them.
    const auto* label = dynamic_cast<const bge::Label*>(textLabel_);
    Font* font = label ? label->getFont() : nullptr;
    if (font) {
      for (const bge::Label::Line& line : label->getLines())
        areas.push_back(Rect5(line.x, line.y, font->textWidth(line.text), font->getLineHeight()));
    } else {
      areas.push_back(textLabel_->getGeometry());
    }
  }
  if (current_ < slides_.size() && slides_[current_]->isVisible()) {
    if (Font* font = findOrLoadFont(getResourceManager(), TutorialSlide::kFont))
      areas.push_back(slides_[current_]->textPanel(font));
  }
  // Visible buttons, SKIP among them.
  for (Widget* w : getWidgets())
    if (dynamic_cast<bge::Button*>(w) && w->isVisible()) areas.push_back(w->getGeometry());
  // The step's arrow points at what the words speak of: the place a player is to look
  // at or click.
  for (size_t i = 0; i < pictures_.size(); ++i) {
    // Indexes pictures_ and pointedAt_ together; they are filled in step.
    if (!pictures_[i]->isVisible()) continue;
    areas.push_back(pictures_[i]->getGeometry());
    if (pointedAt_[i].width > 0) areas.push_back(pointedAt_[i]);
  }
}

// Matched on the file name after the last slash, by prefix. A down arrow at (100, 100, 40, 20)
// reaches 80 and gives (80, 120, 80, 80) below it; any other name gives an empty area, which
// noticeKeepOut skips.
Rect5 TutorialScreen::pointedAtBy(const std::string& textureFile, const Rect5& arrow) {
  const size_t slash = textureFile.find_last_of('/');
  const std::string name = textureFile.substr(slash == std::string::npos ? 0 : slash + 1);
  const float reach = 2 * std::max(arrow.width, arrow.height);
  const float midX = arrow.x + arrow.width / 2, midY = arrow.y + arrow.height / 2;
  if (name.rfind("arrow_up", 0) == 0) return Rect5(midX - reach / 2, arrow.y - reach, reach, reach);
  if (name.rfind("arrow_down", 0) == 0) return Rect5(midX - reach / 2, arrow.y + arrow.height, reach, reach);
  if (name.rfind("arrow_left", 0) == 0) return Rect5(arrow.x - reach, midY - reach / 2, reach, reach);
  if (name.rfind("arrow_right", 0) == 0) return Rect5(arrow.x + arrow.width, midY - reach / 2, reach, reach);
  return Rect5(0, 0, 0, 0);
}

void TutorialScreen::noticeRatherOff(std::vector<Rect5>& areas) const {
  // The current slide's highlight, the place it leaves undimmed, is only preferred free, not kept
  // free.
  if (current_ < slides_.size() && slides_[current_]->isVisible()) areas.push_back(slides_[current_]->highlight());
}

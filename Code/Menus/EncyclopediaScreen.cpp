/*
 * Runs the encyclopedia hub: it fades in and out through black over 256 ms and opens the tower or
 * enemy page with its buttons. init starts the sounds, the two ring animations, the layout and a
 * 512 ms greeting delay, which updateScreen advances until actionFinished plays the assistant's
 * line. pause and resume hide and show the buttons while a page lies over the hub. A close, by
 * Escape or the close button, runs the fade-out, and onExitTransitionDone then removes the screen
 * from the application.
 */
#include "Menus/EncyclopediaScreen.h"

#include "DesignSize.h"
#include "DynamicResources/SfxContainer.h"
#include "FadeTransitions.h"
#include "Font.h"
#include "GameApp.h"
#include "Graphics.h"
#include "KeyEvent.h"
#include "Menus/EncyclopediaPages.h"
#include "Menus/MenuLayout.h"
#include "Menus/SaveEntries.h"
#include "System/ResourceLists.h"
#include "animation/AnimationPlayer.h"
#include "tinyaction/TinyActionDelay.h"
#include "widgets/LayoutReading.h"
#include "Menus/MenuPalette.h"

namespace {
const ScreenTitle kTitle{208, 32, Font::AlignMiddle};
constexpr int kFadeMs = 256;
constexpr int kEscape = 27;
const Color kShade = palette::veil(200);
}  // namespace

EncyclopediaScreen::EncyclopediaScreen() : ScreenBase("") {
  setInTransition(new FadeInTransition(kFadeMs, Color(0, 0, 0, 255)));
  setOutTransition(new FadeOutTransition(kFadeMs, Color(0, 0, 0, 255)));
}

EncyclopediaScreen::~EncyclopediaScreen() = default;

bool EncyclopediaScreen::assistantOn() const {
  // The assistant counts as on only when the save holds a BATTLE_ASSISTANT entry and its value is
  // not zero; a missing entry counts as off.
  GenericEntry<int>* assistant = findIntEntry(app_, "BATTLE_ASSISTANT");
  return assistant && assistant->getValue() != 0;
}

void EncyclopediaScreen::init() {
  SfxContainer::instance()->playSound("SFX_SHIELD_UP");
  animations_.reset(new AnimationPlayer(this));
  if (animations_->loadAnimation(0, "content/images/menus/pause/anim/Anim.xml")) animations_->play(0, 0.0f, 0, 0, this);
  if (animations_->loadAnimation(1, "content/images/menus/pause/anim/Anim-2.xml")) animations_->play(1, 0.0f, 0, 0, this);
  controls_ = loadMenuLayout(this, kLayoutFile, "EncyclopediaScreen", layoutListeners(this));
  // The delay reports back through actionFinished with kGreetingTimer, and only once updateScreen
  // has fed it 512 ms of frame time.
  timer_.reset(new TinyActionDelay(TinyTimer(kGreetingMs)));
  timer_->start(this, kGreetingTimer);
}

void EncyclopediaScreen::actionFinished(int tag) {
  if (tag == kGreetingTimer && assistantOn()) SfxContainer::instance()->playSound("SFX_LEVEL_PAUSED");
}

void EncyclopediaScreen::updateScreen(int dt) {
  // timer_ is null until init runs, and a delay that has finished is not updated again.
  if (timer_ && timer_->isRunning()) timer_->update(dt);
}

void EncyclopediaScreen::drawBackground(Graphics* g) {
  if (Texture* background = globalTexture("TEX_BG_MAIN")) g->drawImage(0, 0, background, Color(255, 255, 255, 255));
  // The shade is drawn even when the background texture cannot be found, so the screen is never
  // left unveiled.
  g->fillRect(0, 0, bge::kDesignWidth, bge::kDesignHeight, kShade);
}

void EncyclopediaScreen::pause(GameApp* app) {
  ScreenBase::pause(app);
  showControls(controls_, false);
}

void EncyclopediaScreen::resume(GameApp* app) {
  ScreenBase::resume(app);
  showControls(controls_, true);
}

void EncyclopediaScreen::drawForeground(Graphics* g) {
  // While the screen is not active, for example with a page over it, neither the title nor its
  // notice area is kept, matching the hidden buttons.
  if (!isActive()) return;
  kTitle.draw(g, getResourceManager(), layout::lookupText("ENCYCLOPEDIA"), Color(255, 255, 255, 255));
}

void EncyclopediaScreen::noticeKeepOut(std::vector<Rect5>& areas) const {
  if (!isActive()) return;
  kTitle.keepNoticesOff(getResourceManager(), layout::lookupText("ENCYCLOPEDIA"), areas);
  keepOffWidgetsOf(*this, areas);
}

void EncyclopediaScreen::onKeyEvent(const KeyEvent& event) {
  ScreenBase::onKeyEvent(event);
  // The phase check keeps a second Escape during the fade-out from starting the close again.
  if (event.kind == KeyEvent::Pressed && event.key == kEscape && getPhase() != PhaseExiting) close(kExitClose, true);
}

void EncyclopediaScreen::onButtonEvent(int buttonId, int kind) {
  if (kind == bge::ButtonListener::PointerEntered) {
    SfxContainer::instance()->playSound("SFX_BTN_OVER");
    return;
  }
  // Hovering only plays its sound. Kinds other than Released are ignored, and so are clicks once
  // the exit fade has begun.
  if (kind != bge::ButtonListener::Released || getPhase() == PhaseExiting) return;
  SfxContainer::instance()->playSound("SFX_BTN_CLICK");
  const bool speak = assistantOn();
  switch (buttonId) {
    case kTowersButton:
      if (speak) SfxContainer::instance()->playSound("SFX_VO_YES");
      if (app_) {
        // Only the tower page raises the application's overlay flag before the state change; the
        // enemy page below does not.
        app_->setOverlayFlag(true);
        app_->changeState(new EncyclopediaTowersScreen());
      }
      break;
    case kAliensButton:
      if (speak) SfxContainer::instance()->playSound("SFX_VO_YES");
      if (app_) app_->changeState(new EncyclopediaAliensScreen());
      break;
    case kSpeakButton:
      if (speak) SfxContainer::instance()->playSound("SFX_VO_YES");
      break;
    case kCloseButton:
      if (speak) SfxContainer::instance()->playSound("SFX_TOWER_SELECTED");
      // The screen is not removed here: the fade-out runs first and onExitTransitionDone finishes
      // the state.
      close(kExitClose, true);
      break;
    default: break;
  }
}

void EncyclopediaScreen::onExitTransitionDone(int exitCode) {
  (void)exitCode;
  // The exit code is ignored, because every close leads back to whatever lies beneath.
  if (app_) app_->finishState(this);
}

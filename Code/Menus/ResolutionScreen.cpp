/*
 * Lists the display modes as up to ten buttons in two columns of five, applies a picked mode to
 * the window at once, and on the apply button stores the shown size in the profile and saves. The
 * constructor records the window's size at opening and, when the current resolution matches a
 * mode, that mode's index. shownSize reports the chosen mode's size or falls back to the opening
 * size, and the size title, its keep-out area and the apply button all go through it. A mode
 * button sets idxCurrentResolution_ and calls applyResolution, which reconfigures the SDL window;
 * Escape and the back id close without touching the profile.
 */
#include "Menus/ResolutionScreen.h"

#include <cstdio>

#include "AppConfig.h"
#include "DesignSize.h"
#include "DisplayConfigurations.h"
#include "DynamicResources/SfxContainer.h"
#include "FadeTransitions.h"
#include "Font.h"
#include "Graphics.h"
#include "KeyEvent.h"
#include "Log.h"
#include "Menus/MenuLayout.h"
#include "Menus/SaveEntries.h"
#include "Menus/WindowSettings.h"
#include "Profile/Profile.h"
#include "SDLGameApp.h"
#include "System/GameFonts.h"
#include "System/ResourceLists.h"
#include "Texture.h"
#include "Utilities.h"
#include "widgets/Button.h"
#include "widgets/LayoutReading.h"

namespace {
constexpr int kFadeMs = 256;
constexpr int kEscape = 27;
// Indexes 0 to 4 stand in the left column, right-aligned at x 619; indexes 5 and up stand in the
// right column from x 747.
constexpr int kColumnRows = 5;
constexpr int kFirstRowY = 225;
constexpr int kRowGap = 16;
constexpr int kLeftColumnRight = 619;
constexpr int kRightColumnX = 747;
constexpr int kApplyY = 610;
const Color kCaptionColor(0, 255, 255, 255);
const Color kTitleColor(255, 170, 0, 255);
// The size shown, and the question under it.
const ScreenTitle kSizeTitle{4, 32, 3};
const ScreenTitle kTitle{160, 32, 3};
const Color kShade(0, 0, 0, 32);

// Null when the app is not an SDLGameApp or no app exists, so every caller checks the result; the
// constructor passes null so the global instance is used.
const DisplayConfigurations* displays(GameApp* app) {
  auto* sdl = dynamic_cast<SDLGameApp*>(app ? app : GameApp::instance());
  return sdl ? sdl->getDisplayConfigurations() : nullptr;
}
}  // namespace

// The app's size is read first and then replaced by the display list's current resolution when one
// is known.
ResolutionScreen::ResolutionScreen() : ScreenBase("") {
  if (GameApp* app = GameApp::instance()) {
    openedWidth_ = app->getScreenWidth();
    openedHeight_ = app->getScreenHeight();
  }
  if (const DisplayConfigurations* d = displays(nullptr)) {
    if (const DisplayMode* current = d->getCurrentResolution()) {
      openedWidth_ = current->width;
      openedHeight_ = current->height;
      // A window size the list does not hold (a desktop without that mode, a
      // virtual display) chooses no row.
      idxCurrentResolution_ = findMode(d->getDisplayModes(), current->width, current->height);
    }
  }
  setInTransition(new FadeInTransition(kFadeMs, Color(0, 0, 0, 255)));
  setOutTransition(new FadeOutTransition(kFadeMs, Color(0, 0, 0, 255)));
}

// Searches from the end, so with duplicates the last index wins: 1280 x 720 at indexes 2 and 6
// gives 6. Null entries are skipped.
int ResolutionScreen::findMode(const std::vector<DisplayMode*>& modes, int width, int height) {
  for (int i = static_cast<int>(modes.size()) - 1; i >= 0; --i)
    if (modes[i] && modes[i]->width == width && modes[i]->height == height) return i;
  return -1;
}

// Example with a 200 x 40 button: index 7 is row 2, x 747, y 225 + 2 * 56 = 337; index 2 is also
// row 2, at x 619 - 200 = 419.
void ResolutionScreen::modeButtonPlace(int index, int buttonWidth, int buttonHeight, int& x, int& y) {
  const int row = index < kColumnRows ? index : index - kColumnRows;
  x = index < kColumnRows ? kLeftColumnRight - buttonWidth : kRightColumnX;
  y = kFirstRowY + row * (buttonHeight + kRowGap);
}

void ResolutionScreen::shownSize(int& width, int& height) const {
  width = openedWidth_;
  height = openedHeight_;
  const DisplayConfigurations* d = displays(app_);
  // Falls back to the opening size when there is no display list, no chosen row, an index past the
  // list or a null entry.
  if (!d || idxCurrentResolution_ < 0) return;
  const std::vector<DisplayMode*>& modes = d->getDisplayModes();
  if (idxCurrentResolution_ >= static_cast<int>(modes.size()) || !modes[idxCurrentResolution_]) return;
  width = modes[idxCurrentResolution_]->width;
  height = modes[idxCurrentResolution_]->height;
}

void ResolutionScreen::init() {
  loadMenuLayout(this, kLayoutFile, "ResolutionScreen", layoutListeners(this));
  Texture* normal = globalTexture("GLOBAL_BTN_N");
  Texture* over = globalTexture("GLOBAL_BTN_O");
  Font* font = findOrLoadFont(getResourceManager(), "FONT_NOTOSANS24");
  const DisplayConfigurations* d = displays(app_);
  // Without the normal texture or the display list neither the mode buttons nor the apply button
  // are made.
  if (!normal || !d) return;
  const int bw = normal->getWidth();
  const int bh = normal->getHeight();
  const std::vector<DisplayMode*>& modes = d->getDisplayModes();
  const int count = std::min(static_cast<int>(modes.size()), kMaxModeButtons);
  // A button's id is its list index, which onButtonEvent maps back to the mode; a null entry
  // leaves its place empty because placement uses i.
  for (int i = 0; i < count; ++i) {
    if (!modes[i]) continue;
    auto* button = new bge::Button(this, i, normal, over, formatString("%d x %d", modes[i]->width, modes[i]->height),
                                   font, kCaptionColor);
    int x = 0, y = 0;
    modeButtonPlace(i, bw, bh, x, y);
    button->setRect(x, y, bw, bh);
    addWidget(button);
  }
  auto* apply = new bge::Button(this, kApplyButton, normal, over, layout::lookupText("OK"), font, kCaptionColor);
  // Centred across the design width.
  apply->setRect((bge::kDesignWidth - bw) / 2, kApplyY, bw, bh);
  addWidget(apply);
}

void ResolutionScreen::drawBackground(Graphics* g) {
  if (Texture* backdrop = globalTexture("TEX_BG_MAIN")) g->drawImage(0, 0, backdrop, Color(255, 255, 255, 255));
}

void ResolutionScreen::drawForeground(Graphics* g) {
  // A light shade over the backdrop under the two titles.
  g->fillRect(0, 0, bge::kDesignWidth, bge::kDesignHeight, kShade);
  kSizeTitle.draw(g, getResourceManager(), sizeText(), kTitleColor);
  kTitle.draw(g, getResourceManager(), layout::lookupText("SELECT_RESOLUTION"), kTitleColor);
}

std::string ResolutionScreen::sizeText() const {
  int width = 0, height = 0;
  shownSize(width, height);
  return formatString("%d x %d", width, height);
}

void ResolutionScreen::noticeKeepOut(std::vector<Rect5>& areas) const {
  // Measured from the same texts that drawForeground draws, so the kept-off areas match what is on
  // screen.
  kSizeTitle.keepNoticesOff(getResourceManager(), sizeText(), areas);
  kTitle.keepNoticesOff(getResourceManager(), layout::lookupText("SELECT_RESOLUTION"), areas);
  keepOffWidgetsOf(*this, areas);
}

void ResolutionScreen::onKeyEvent(const KeyEvent& event) {
  ScreenBase::onKeyEvent(event);
  // Escape is ignored while exiting so close is not called a second time.
  if (event.kind == KeyEvent::Pressed && event.key == kEscape && getPhase() != PhaseExiting) close(kExitEscape, true);
}

void ResolutionScreen::onButtonEvent(int buttonId, int kind) {
  if (kind == bge::ButtonListener::PointerEntered) {
    SfxContainer::instance()->playSound("SFX_BTN_OVER");
    return;
  }
  // Only releases act, and none during the exit transition.
  if (kind != bge::ButtonListener::Released || getPhase() == PhaseExiting) return;
  SfxContainer::instance()->playSound("SFX_BTN_CLICK");
  if (buttonId == kBackButton) {
    close(kExitBack, true);
  } else if (buttonId == kApplyButton) {
    int width = 0, height = 0;
    shownSize(width, height);
    // Stores the shown size, which is the last applied mode or the opening size, then saves and
    // closes with the same code as Escape.
    if (Profile* profile = findProfile(app_)) profile->setScreenSize(width, height);
    if (app_) app_->saveGame();
    close(kExitEscape, true);
  } else {
    const DisplayConfigurations* d = displays(app_);
    // Any other id is taken as a mode index; ids outside the list are ignored.
    if (!d || buttonId < 0 || buttonId >= static_cast<int>(d->getDisplayModes().size())) return;
    idxCurrentResolution_ = buttonId;
    applyResolution();
  }
}

void ResolutionScreen::applyResolution() {
  auto* sdl = dynamic_cast<SDLGameApp*>(app_);
  if (!sdl || idxCurrentResolution_ < 0) return;
  DisplayConfigurations* d = sdl->getDisplayConfigurations();
  if (!d || idxCurrentResolution_ >= static_cast<int>(d->getDisplayModes().size())) return;
  const DisplayMode* mode = d->getDisplayModes()[idxCurrentResolution_];
  if (!mode || mode->width <= 0 || mode->height <= 0) return;
  const int w = mode->width;
  const int h = mode->height;
  // The order matters: config, then the mode, then the display list's sizes with the design size
  // as the second one, then scale factors taken from them.
  AppConfig::instance()->setResolution(w, h);
  sdl->setDisplayMode(w, h, true);
  d->setResolutions(new DisplayMode(w, h), new DisplayMode(bge::kDesignWidth, bge::kDesignHeight));
  // The scale is the mode over the design size per axis, so a mode twice the design width gives sx
  // 2.0.
  const float sx = static_cast<float>(w) / bge::kDesignWidth;
  const float sy = static_cast<float>(h) / bge::kDesignHeight;
  Log().info() << "[NEW scale factors = " << sx << ", " << sy << " ]";
  sdl->setScaleFactors(sx, sy);
  // The mode is set again with the player's full-screen choice before the window is recreated and
  // its caption set again.
  sdl->setDisplayMode(w, h, wantsFullScreen(sdl));
  sdl->createWindow(0);
  sdl->setWindowTitle(AppConfig::instance()->getCaption());
}

void ResolutionScreen::onExitTransitionDone(int exitCode) {
  (void)exitCode;
  // Removes this screen from the app once its fade has ended.
  if (app_) app_->finishState(this);
}

/*
 * Shows the battle help as an overlay on a running level. The tint and title are drawn in the
 * background pass, under the widgets that the layout loaded in init. Any pressed key or the close
 * button leaves with code 0, and the level beneath is left to run on.
 */
#include "Menus/GameHelpScreen.h"

#include "DesignSize.h"
#include "DynamicResources/SfxContainer.h"
#include "Font.h"
#include "GameApp.h"
#include "Graphics.h"
#include "KeyEvent.h"
#include "animation/AnimationPlayer.h"
#include "Menus/MenuLayout.h"
#include "Menus/MenuPalette.h"
#include "widgets/LayoutReading.h"

namespace {

// The level is covered: its texts showed through the page and between its rows.
const Color kTint = palette::veil(palette::kCoveringAlpha);
const ScreenTitle kTitle{20, 64, Font::AlignMiddle};
constexpr const char* kTitleLabel = "LABEL_HELP";

}  // namespace

GameHelpScreen::GameHelpScreen() : MenuScreen("GameHelpScreen") {}

GameHelpScreen::~GameHelpScreen() = default;

void GameHelpScreen::init() {
  SfxContainer::instance()->playSound("SFX_SHIELD_UP");
  animations_.reset(new AnimationPlayer(this));
  // The animation starts with 1.0 as its second argument, where the encyclopedia hub passes 0.0.
  if (animations_->loadAnimation(0, kAnimFile)) animations_->play(0, 1.0f, 0, 0, this);
  loadLayout(kLayoutFile);
}

void GameHelpScreen::drawBackground(Graphics* g) {
  g->fillRect(0, 0, bge::kDesignWidth, bge::kDesignHeight, kTint);
  kTitle.draw(g, getResourceManager(), layout::lookupText(kTitleLabel), Color(255, 255, 255, 255));
}

void GameHelpScreen::noticeKeepOut(std::vector<Rect5>& areas) const {
  kTitle.keepNoticesOff(getResourceManager(), layout::lookupText(kTitleLabel), areas);
  keepOffWidgetsOf(*this, areas);
}

void GameHelpScreen::onKeyEvent(const KeyEvent& event) {
  MenuScreen::onKeyEvent(event);
  // This reacts to any pressed key, not only Escape. The exiting check keeps a second press during
  // the fade from leaving twice.
  if (event.kind == KeyEvent::Pressed && getPhase() != PhaseExiting) leave(0);
}

void GameHelpScreen::onButtonClicked(int buttonId) {
  if (buttonId == kCloseButton) leave(0);
}

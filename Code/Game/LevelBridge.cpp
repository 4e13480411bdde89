// The command bridge's widgets: built from their layout, sliding in at the level's
// start, found by id and shown or hidden.
#include "Game/LevelBridge.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "AssertReport.h"
#include "GLTexture.h"
#include "Game/BridgeIds.h"
#include "DynamicResources/SfxContainer.h"
#include "Game/LevelRoutes.h"
#include "Game/LevelScreen.h"
#include "Game/TowerCommandWidget.h"
#include "ResourceManager.h"
#include "XmlAttributes.h"
#include "tinyaction/TinyActionDelay.h"
#include "tinyaction/TinyActionSequence.h"
#include "tinyaction/TinyParalelAction.h"
#include "tinyaction/TinyRelIncrementator.h"
#include "widgets/Button.h"
#include "widgets/ButtonListener.h"
#include "widgets/CheckBox.h"
#include "widgets/ImageWidget.h"
#include "widgets/LayoutReading.h"
#include "widgets/LayoutWidgetFactory.h"

namespace {

// Depths of the bridge: images under their buttons, the command buttons and the
// command panel above everything on the field.
constexpr int kImageDepth = 200;
// One above the images, so every button is drawn over the image it sits on.
constexpr int kButtonDepth = 201;
constexpr int kCommandDepth = 600;
// The command panel's own depth and left edge; its buttons keep kCommandDepth.
constexpr int kCommandWidgetDepth = 204;
constexpr int kCommandWidgetX = 160;
// The boot slides every numbered image up from this far below its place.
constexpr float kBootDrop = 1024.0f;
// Length of each image's slide up to its place.
constexpr int kBootSlideMs = 512;
// Enough steps of a long enough time to run the boot to its end at once.
constexpr int kBootSteps = 64;
constexpr int kBootStepMs = 2000;
// Game-speed factors.
constexpr float kNormalSpeed = 1.0f;
constexpr float kFastSpeed = 0.36f;

}  // namespace

// Neither the level nor the HUD is owned; the bridge must not outlive them.
LevelBridge::LevelBridge(LevelScreen& level, LevelHud& hud) : level_(level), hud_(hud) {}

LevelBridge::~LevelBridge() = default;

// Visibility and input go together, so a hidden widget never takes clicks; a null widget, such as
// an id the layout lacks, is ignored.
void LevelBridge::show(Widget* w, bool shown) {
  if (!w) return;
  w->setVisible(shown);
  w->setEnabled(shown);
}

// Linear search by widget id; the first match wins and null means none. The two finders below work
// the same way on their own lists.
ImageWidget* LevelBridge::findBridgeImage(int id) const {
  for (ImageWidget* w : images_)
    if (w->getId() == id) return w;
  return nullptr;
}

bge::Button* LevelBridge::findCommandButton(int id) const {
  for (bge::Button* b : buttons_)
    if (b->getId() == id) return b;
  return nullptr;
}

bge::Button* LevelBridge::findTowerButton(int id) const {
  for (bge::Button* b : towerButtons_)
    if (b->getId() == id) return b;
  return nullptr;
}

// Reads the layout, puts every image, button and checkbox into the level, then starts the boot and
// hides what only the boot's end shows. It returns false, with a report, when the file name is
// empty, the file cannot be read or there is no Screen element.
bool LevelBridge::initFromXml(const std::string& fileName) {
  if (!BGE_REPORT_MSG(!fileName.empty(), "level: the command bridge is given no layout file")) return false;
  bge::XmlReader reader(fileName);
  TiXmlDocument doc;
  if (!BGE_REPORT_MSG(reader.load(doc), ("level: the command bridge layout " + fileName + " cannot be read").c_str()))
    return false;
  TiXmlElement* screen = doc.FirstChildElement("Screen");
  if (!BGE_REPORT_MSG(screen != nullptr,
                      ("level: the command bridge layout " + fileName + " has no Screen element").c_str()))
    return false;

  // Made before the loop because command buttons are handed to it as they are read.
  commandWidget_ = new TowerCommandWidget(level_);
  bge::LayoutContext context;
  context.resources = level_.getResourceManager();
  context.path = reader.readString(screen, "path", "");
  context.buttons = &level_;
  context.checkBoxes = &level_;
  for (TiXmlElement* e = screen->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const std::string& kind = e->ValueStr();
    // Only these three element kinds become widgets; a null from the factory is skipped.
    if (kind != "ImageWidget" && kind != "Button" && kind != "Checkbox") continue;
    Widget* w = bge::createLayoutWidget(context, e);
    if (!w) continue;
    if (auto* image = dynamic_cast<ImageWidget*>(w)) {
      image->setId(image->getLayoutId());
      image->setZ(kImageDepth);
      images_.push_back(image);
      level_.addWidget(image);
    } else if (auto* button = dynamic_cast<bge::Button*>(w)) {
      // The button's layout id becomes its widget id so findCommandButton finds it. A button in
      // the command range goes to the command panel at kCommandDepth and stays in buttons_ as
      // well.
      const int id = button->getButtonId();
      button->setId(id);
      button->setZ(kButtonDepth);
      buttons_.push_back(button);
      if (id >= bridgeids::kFirstCommand && id <= bridgeids::kLastCommand) {
        button->setZ(kCommandDepth);
        commandWidget_->addButton(button);
      }
      level_.addWidget(button);
    } else if (auto* box = dynamic_cast<bge::CheckBox*>(w)) {
      // Only the last checkbox read is kept as the auto-wave box; earlier ones are still added to
      // the level.
      autoWaveBox_ = box;
      box->setVisible(true);
      level_.addWidget(box);
    } else {
      // A widget of any other type is never added to the level and is deleted here.
      delete w;
    }
  }

  // Needs images_ complete; the tower buttons added next stay hidden until showAfterBoot.
  startBoot();
  addTowerButtons();

  commandWidget_->setPosition(kCommandWidgetX, 0);
  commandWidget_->setZ(kCommandWidgetDepth);
  commandWidget_->setVisible(false);
  level_.addWidget(commandWidget_);

  hideTowerInfo();
  // Hidden and disabled for the boot; showAfterBoot shows all of them except kPathsShow and
  // kSpeedNormal, so the bridge first offers hiding the paths and fast speed.
  for (int id : {bridgeids::kPathsShow, bridgeids::kPathsHide, bridgeids::kSpeedFast, bridgeids::kSpeedNormal,
                 bridgeids::kSendWave, bridgeids::kGrid}) show(findCommandButton(id), false);
  return true;
}

void LevelBridge::startBoot() {
  // Each numbered image keeps its own offset: the animation writes it, the boot
  // update moves that image to it.
  bootOffsets_.clear();
  for (ImageWidget* w : images_) {
    w->setVisible(false);
    if (w->getId() > 0) bootOffsets_.push_back(BootOffset{w, w->getY() + kBootDrop});
  }
  TinyParalelAction* boot = new TinyParalelAction();
  // k falls by one for every image, numbered or not, so later images get a smaller power of 4.
  int k = 5;
  size_t slot = 0;
  for (ImageWidget* w : images_) {
    w->setVisible(true);
    if (w->getId() > 0) {
      w->setPosition(static_cast<int>(w->getX()), static_cast<int>(w->getY() + kBootDrop));
      TinyActionSequence* slide = new TinyActionSequence(false);
      // Example: the first image (k 5) with id 3 waits 1024 × 1 = 1024 ms; the third (k 3) with id
      // 4 waits 64 × 2 = 128 ms. An id of 2 or 1 gives no delay.
      const int delay = static_cast<int>(std::pow(4.0, k) * (w->getId() - 2));
      if (delay > 0) slide->addAction(new TinyActionDelay(TinyTimer(delay)));
      // The slide writes through a pointer into bootOffsets_, so the vector must not grow or be
      // cleared while the boot runs. slot matches because both loops take the numbered images in
      // the same order. The increment is relative: the offset ends at the image's layout y.
      slide->addAction(new TinyRelIncrementator<float>(TinyTimer(kBootSlideMs), &bootOffsets_[slot].y, -kBootDrop,
                                                       logarithmicOperatorFunction, 1.0f));
      boot->addAction(slide);
      ++slot;
    }
    --k;
  }
  boot_.reset(boot);
  boot_->start(&level_, LevelScreen::kBootEnded);
  // kHelp stays hidden until showAfterBoot.
  show(findCommandButton(bridgeids::kHelp), false);
}

// Every numbered image is put at the bridge's x, whatever x its layout gave; only y comes from the
// boot.
void LevelBridge::moveImages() {
  for (const BootOffset& o : bootOffsets_) o.image->setPosition(bridgeids::kBridgeX, static_cast<int>(o.y));
}

void LevelBridge::updateBoot(int dt) {
  if (boot_ && boot_->isRunning()) boot_->update(dt);
  moveImages();
}

// At most 64 steps of 2000 ms. The loop also stops once the level leaves kLevelBooting or the boot
// stops running, and then the images are moved to the offsets reached.
void LevelBridge::finishBoot() {
  // Each step ends at most one stage of the boot's delays and slides.
  for (int i = 0; i < kBootSteps && level_.state() == kLevelBooting && boot_ && boot_->isRunning(); ++i)
    boot_->update(kBootStepMs);
  moveImages();
}

void LevelBridge::addTowerButtons() {
  ResourceManager* resources = level_.getResourceManager();
  const std::vector<xBaseTowerDesc*>& descriptions = level_.towerDescriptions();
  // Only as many descriptions as the grid has cells get a button; the rest get none.
  const size_t count =
      std::min(descriptions.size(), static_cast<size_t>(bridgeids::kTowerColumns * bridgeids::kTowerRows));
  for (size_t i = 0; i < count; ++i) {
    xBaseTowerDesc* desc = descriptions[i];
    Texture* texture = nullptr;
    if (!desc->textureButton.empty())
      texture = layout::findOrCreateTexture(resources, desc->textureButton, GLTexture::kLinear);
    // Falls back to the description's own texture when no button texture is named or it cannot be
    // found or made.
    if (!texture) texture = desc->texture;
    const int id = bridgeids::kTowerButtonBase + static_cast<int>(i);
    auto* button = new bge::Button(&level_, id, texture, nullptr, std::string(), nullptr, Color::white);
    button->setId(id);
    button->setBoxHit(true);
    // Filled row by row: with 4 columns, index 5 is column 1 of row 1.
    const int column = static_cast<int>(i % bridgeids::kTowerColumns);
    const int row = static_cast<int>(i / bridgeids::kTowerColumns);
    button->setPosition(bridgeids::kTowerGridX + bridgeids::kTowerPitch * column,
                        bridgeids::kTowerGridY + bridgeids::kTowerPitch * row);
    button->setZ(kButtonDepth);
    button->setVisible(false);
    towerButtons_.push_back(button);
    level_.addWidget(button);
  }
}

void LevelBridge::showAfterBoot() {
  ready_ = true;
  for (bge::Button* b : towerButtons_) show(b, true);
  level_.towerCommands().updateTowerButtons();
  for (int id : {bridgeids::kHelp, bridgeids::kPathsHide, bridgeids::kSpeedFast, bridgeids::kGrid, bridgeids::kSendWave}) show(findCommandButton(id), true);
  show(autoWaveBox_, true);
}

// The hover sound plays for every button, even while a pair is being placed. Tower buttons then
// get every event kind; the others act only on Released.
void LevelBridge::buttonEvent(int id, int event) {
  if (event == bge::ButtonListener::PointerEntered) SfxContainer::instance()->playSound("SFX_BTN_OVER");
  // The partner of a drone station must be placed before anything else is done.
  if (level_.selection().placingPair()) return;
  if (id >= bridgeids::kTowerButtonBase && id <= bridgeids::kTowerButtonLast) {
    level_.towerCommands().towerButtonEvent(id, event);
    return;
  }
  if (event != bge::ButtonListener::Released) return;
  switch (id) {
    case bridgeids::kPause: level_.openOverlay(levelroutes::pauseScreen()); break;
    case bridgeids::kHelp: level_.openOverlay(levelroutes::helpScreen()); break;
    case bridgeids::kPathsShow: showPaths(true); break;
    case bridgeids::kPathsHide: showPaths(false); break;
    case bridgeids::kSpeedFast: fastForward(true); break;
    case bridgeids::kSpeedNormal: fastForward(false); break;
    case bridgeids::kSendWave: level_.sendNextWave(); break;
    case bridgeids::kGrid: hud_.toggleGrid(); break;
    // Any other id, the command panel's buttons among them, goes to the tower commands.
    default: level_.towerCommands().commandEvent(id); break;
  }
}

// Flips its own flag on each call rather than reading the box. Turning it on while the send-wave
// button is shown sends a wave at once.
void LevelBridge::onAutoWaveToggled() {
  autoNextWave_ = !autoNextWave_;
  if (autoNextWave_ && sendWaveOffered()) level_.sendNextWave();
}

void LevelBridge::showPaths(bool shown) {
  // The bridge offers the opposite of what the field shows.
  showButton(bridgeids::kPathsShow, !shown);
  showButton(bridgeids::kPathsHide, shown);
  hud_.setPathDisplay(shown ? LevelHud::kPathsShown : LevelHud::kPathsHidden);
}

void LevelBridge::fastForward(bool on) {
  showButton(bridgeids::kSpeedFast, !on);
  showButton(bridgeids::kSpeedNormal, on);
  if (on) level_.playIfAssisted("SFX_VO_HURRYUP");
  level_.setGameSpeed(on ? kFastSpeed : kNormalSpeed);
}

// Matches the layout's button id and changes only the first match; an unknown id does nothing.
void LevelBridge::showButton(int id, bool shown) const {
  for (bge::Button* b : buttons_) {
    if (!b || b->getButtonId() != id) continue;
    b->setVisible(shown);
    b->setEnabled(shown);
    return;
  }
}

// Whether the send-wave button is visible decides whether a wave may be sent; false when the
// layout has no such button.
bool LevelBridge::sendWaveOffered() const {
  for (const bge::Button* b : buttons_)
    if (b && b->getButtonId() == bridgeids::kSendWave) return b->isVisible();
  return false;
}

bool LevelBridge::covers(int x, int y) const {
  for (const Rect5& area : areas())
    if (area.contains(x, y)) return true;
  return false;
}

// An image with id -1 stands for the whole bridge, and only its area is returned. Otherwise each
// image's area counts; with no images covers is always false.
std::vector<Rect5> LevelBridge::areas() const {
  std::vector<Rect5> found;
  for (const ImageWidget* image : images_)
    if (image->getId() == -1) return {image->getGeometry()};
  for (const ImageWidget* image : images_) found.push_back(image->getGeometry());
  return found;
}

// Null before initFromXml has made the command panel; shownSellPrice gives 0 then.
xBaseTowerEntity* LevelBridge::shownTower() const { return commandWidget_ ? commandWidget_->tower() : nullptr; }

double LevelBridge::shownSellPrice() const { return commandWidget_ ? commandWidget_->sellPrice() : 0.0; }

void LevelBridge::hideTowerInfo() {
  if (!commandWidget_) return;
  commandWidget_->setTower(nullptr);
  // -1 marks no strategy as chosen.
  commandWidget_->setSelectedStrategy(-1);
  commandWidget_->setVisible(false);
  // Hidden only: the pages show them again and expect them usable.
  for (bge::Button* b : commandWidget_->buttons()) b->setVisible(false);
}

/*
 * Gives the support-tower base its frame, gathering and panel behaviour. Unlike an attack tower's,
 * update only recomputes energy, damage and range from the factors other stations set, and it
 * neither gathers nor fights. collectTargets, which each kind's applySupport calls, fills
 * candidates_ with live actors instead of enemies. It takes them both from the contacts
 * notifyCollision recorded and from a direct overlap query, and towersInRange narrows them to
 * towers other than this one. The free functions name new towers and draw a non-fighting tower's
 * panel; infoText feeds that panel the kind's infoValue for the current and next level.
 */
#include "Game/Entities/towers/xBaseSupportTowerEntity.h"

#include "AssertReport.h"
#include "Game/InfoPanelText.h"

#include <algorithm>
#include <sstream>

#include "Collision/Shapes/xPrimitive.h"
#include "Collision/Shapes/xPrimitiveShape.h"
#include "CollisionContext/Categories/CategoryDispatcher.h"
#include "CollisionContext/ClassificationSpace/xClassificationSpace.h"
#include "CollisionContext/xCollisionContext.h"
#include "Font.h"
#include "Game/LevelForEntities.h"
#include "Game/SceneEntityManager.h"
#include "GameApp.h"
#include "Graphics.h"
#include "LabelManager.h"
#include "ResourceManager.h"
#include "Store/CStatsAndAchievements.h"
#include "sdk/QuillonPhysicsSDK.h"

using namespace QuillonPHX2D;

namespace {

// A tower body is a 28-pixel square; it counts as in range once its inscribed
// circle touches the range circle.
constexpr float kTowerBodyRadius = 14.0f;

bool isActor(const xShape* s) {
  return s && s->getCollisionCategory() && s->getCollisionCategory()->categoryID() == "actor";
}

}  // namespace

void xBaseSupportTowerEntity::update(int dt, ScreenBase*) {
  if (flashing_) {
    xBaseTowerEntity::update(dt, nullptr);
    return;
  }
  // A support tower's own range is never boosted.
  rangeFactor_ = 1.0f;
  // Energy is the unscaled energy times this frame's factor: 50 unscaled with a factor of 1.2 from
  // a station reads 60.
  energy_ = energyUnscaled_ * energyFactor_;
  if (repair_ > 0.0f) applyEnergyFactor(repair_);
  effectiveDamage_ = static_cast<float>(damage_) * damageFactor_;
  effectiveRange_ = range_ * rangeFactor_;
  // A bank unit in range adds interest every frame; nothing else clears it for a
  // tower that does not fight, so it is cleared here instead of growing unbounded.
  lastInterestBonus_ = interestBonus_;
  interestBonus_ = 0;
}

bool xBaseSupportTowerEntity::notifyCollision(xShape* own, xShape* other, const Vec2&, float, const Vec2&) {
  // Only contacts on the range sensor count, not those on the tower's own body, and never a shape
  // this tower owns.
  if (own && own == rangeSensor_.get() && isActor(other) && other->getOwner() != this) {
    if (auto* e = dynamic_cast<xSharkEntity*>(other->getOwner())) copyTargets(e);
  }
  return false;
}

void xBaseSupportTowerEntity::collectTargets() {
  // Standing towers are static bodies whose contacts the world may never report:
  // the sensor asks the world what it overlaps as well.
  if (rangeSensor_ && g_ptrSDK && g_ptrSDK->collisionContext()) {
    xArray<xShape*> found;
    xCategoryNamed actors("actor");
    g_ptrSDK->collisionContext()->collisionSpace()->getClosest(found, rangeSensor_.get(), true, actors);
    const Vec3 me = rangeSensor_->absPlacement();
    for (int i = 0; i < found.size(); ++i) {
      xShape* s = found[i];
      if (s == rangeSensor_.get() || !isActor(s) || s->getOwner() == this) continue;
      const Vec3 p = s->absPlacement();
      // Compares the centre distance with range plus body radius: with range 100, a tower whose
      // centre is 110 away is kept and one 120 away is not.
      if (qlnLenV2(Vec2(p.x - me.x, p.y - me.y)) > effectiveRange_ + kTowerBodyRadius) continue;
      if (auto* e = dynamic_cast<xSharkEntity*>(s->getOwner())) copyTargets(e);
    }
  }
  // Contacts from notifyCollision and from the query above meet here; copyTargets has already
  // dropped duplicates through contactSet_.
  candidates_.clear();
  SceneEntityManager* manager = sceneEntityManager_;
  for (xSharkEntity* c : contacts_) {
    // Entries the scene manager no longer finds live are dropped, and without a manager every
    // entry is dropped.
    if (!manager || !manager->findLiveEntity(c)) continue;
    if (c->categoryName() == "actor") candidates_.push_back(c);
  }
  // Emptied so that the next frame starts from fresh contacts: a tower that leaves range gets no
  // boost the frame after.
  contacts_.clear();
  contactSet_.clear();
}

std::vector<xBaseTowerEntity*> xBaseSupportTowerEntity::towersInRange() const {
  std::vector<xBaseTowerEntity*> towers;
  for (xSharkEntity* c : candidates_)
    if (auto* t = dynamic_cast<xBaseTowerEntity*>(c); t && t != this) towers.push_back(t);
  return towers;
}

void xBaseSupportTowerEntity::saveAndResetOwnFactors() {
  lastRangeFactor_ = rangeFactor_;
  rangeFactor_ = 1.0f;
  lastDamageFactor_ = damageFactor_;
  damageFactor_ = 1.0f;
  lastEnergyFactor_ = energyFactor_;
  energyFactor_ = 1.0f;
  lastRepair_ = repair_;
  repair_ = 0.0f;
}

void xBaseSupportTowerEntity::applySupport() { saveAndResetOwnFactors(); }

void xBaseSupportTowerEntity::resetFactors() {
  // interestBonus_ is left alone here because update saves and clears it itself.
  rangeFactor_ = damageFactor_ = energyFactor_ = 1.0f;
  repair_ = 0.0f;
}

void xBaseSupportTowerEntity::notifyCreated(xEntityDesc* desc) {
  xBaseTowerEntity::notifyCreated(desc);
  // No targeting strategy: the command panel shows no strategy buttons.
  targetSelection_ = -1;
}

std::string towerLabel(const char* key) {
  GameApp* app = GameApp::instance();
  LabelManager* labels = app ? app->gameMessages() : nullptr;
  // Without an application or message table the key itself is returned, so the panel still shows
  // some text.
  return labels ? labels->getLabel(key) : std::string(key);
}

xEntity* nameNewTower(xBaseTowerEntity* tower, const char* nameLabel, const char* statistic, const Color& fill,
                      const Color& name, const Color& range) {
  // Reports and returns null when the allocation failed; the statistic, name and colours are
  // touched only for a real tower.
  if (!BGE_REPORT_MSG(tower, (std::string("no memory for a tower ") + nameLabel).c_str())) return nullptr;
  if (statistic && g_statsAndAchievements) g_statsAndAchievements->addStat(statistic);
  tower->nameFromLabel(towerLabel(nameLabel));
  tower->setColours(fill, name, range);
  return tower;
}

int xBaseSupportTowerEntity::upgrade() {
  // The base raises the level, capped at kMaxUpgradeLevel, and returns the new damage. The
  // statistic counts only when the level after the call is the top one and the level counts such
  // upgrades.
  const int damage = xBaseTowerEntity::upgrade();
  if (upgradeStatistic_ && upgradeLevel_ == kMaxUpgradeLevel && theLevel().countsTopUpgrades() &&
      g_statsAndAchievements)
    g_statsAndAchievements->addStat(upgradeStatistic_);
  return damage;
}

void xBaseSupportTowerEntity::infoText(Graphics* g, const Rect5& area) {
  if (!boostLabel_) {
    drawPlainTowerInfo(g, area, name_, std::string(), energy_, energyMaxScaled_, info_);
    return;
  }
  // Only the figure goes beside the boost line: the label and figure would not fit
  // the right column.
  const bool upgradable = upgradeLevel_ < kMaxUpgradeLevel;
  // For S1 at level 1 with a factor of 1.15, the line carries the label and percentText of 30, and
  // percentText of 45 stands beside it as the next level's figure; at the top level nothing stands
  // beside it.
  drawPlainTowerInfo(g, area, name_, towerLabel(boostLabel_) + ": " + infoValue(upgradeLevel_), energy_,
                     energyMaxScaled_, info_, upgradable ? infoValue(upgradeLevel_ + 1) : std::string());
}

void drawPlainTowerInfo(Graphics* g, const Rect5& area, const std::string& name, const std::string& boostLine,
                        float energy, float energyMax, const std::string& infoKey, const std::string& upgradedFigure) {
  GameApp* app = GameApp::instance();
  ResourceManager* r = app ? app->globalResourceManager() : nullptr;
  Font* f = r ? r->findFont("FONT_NOTOSANS16") : nullptr;
  if (!f || !g) return;
  InfoPanelText text(g, f, area);
  const Color upgraded = InfoPanelText::upgradeColour();
  text.row(name, Color(255, 255, 255, 255), upgradedFigure.empty() ? std::string() : towerLabel("AFTER_UPGRADE"),
           upgraded);
  std::istringstream figures(boostLine);
  std::string beside = upgradedFigure;
  // Each line of the boost text becomes its own cyan row. beside is cleared after the first row,
  // so the upgraded figure stands only next to the first line. An empty boostLine gives no row at
  // all.
  for (std::string line; std::getline(figures, line); beside.clear())
    text.row(line, Color(0, 255, 255, 255), beside, upgraded);
  text.row(xBaseTowerEntity::energyLine(energy, energyMax), Color::scaleRgb(Color(0, 255, 0, 255), 0.8f));
  text.wrapped(towerLabel(infoKey.c_str()), Color(255, 255, 255, 255));
}

#include "System/NoticeBoard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "AppConfig.h"
#include "DesignSize.h"
#include "FileSaveGame.h"
#include "Font.h"
#include "GameApp.h"
#include "GameState.h"
#include "Graphics.h"
#include "Menus/MenuPalette.h"
#include "ScreenBase.h"
#include "Widget.h"

namespace {

// A widget this much of the screen, both ways, is a backdrop rather than something shown.
constexpr float kBackdropShare = 0.9f;
constexpr const char* kCut = "...";

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

float overlap(const Rect5& a, const Rect5& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0.0f;
}

// A side file the refused save held back.
bool heldBack(const std::string& why) { return why.rfind(FileSaveGame::kHeldBackReason, 0) == 0; }

// "Starmoor.sav is read-only" where the reason speaks of the file, else "name: why".
std::string cause(const std::string& path, const std::string& why) {
  if (why.rfind("it ", 0) == 0) return nameOf(path) + " " + why.substr(3);
  return nameOf(path) + ": " + why;
}

// The longest start of the text, whole characters only, no wider than the width.
size_t fittingStart(Font* font, const std::string& text, int width) {
  size_t lo = 0, hi = text.size();
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (font->textWidth(text.substr(0, mid)) <= width) lo = mid;
    else hi = mid - 1;
  }
  while (lo > 0 && lo < text.size() && (static_cast<unsigned char>(text[lo]) & 0xC0) == 0x80) --lo;
  return lo;
}

}  // namespace

void KeepsNoticesOff::keepOffWidgetsOf(const ScreenBase& screen, std::vector<Rect5>& areas) {
  for (Widget* w : screen.getWidgets()) {
    if (!w || !w->isVisible()) continue;
    const Rect5& r = w->getGeometry();
    if (r.width <= 0 || r.height <= 0) continue;
    if (r.width >= kBackdropShare * bge::kDesignWidth && r.height >= kBackdropShare * bge::kDesignHeight) continue;
    areas.push_back(r);
  }
}

void KeepsNoticesOff::keepOffFrameOf(const Rect5& panel, std::vector<Rect5>& areas) {
  constexpr float kLine = 1.0f;
  areas.push_back(Rect5(panel.x, panel.y, panel.width, kLine));
  areas.push_back(Rect5(panel.x, panel.y + panel.height - kLine, panel.width, kLine));
  areas.push_back(Rect5(panel.x, panel.y, kLine, panel.height));
  areas.push_back(Rect5(panel.x + panel.width - kLine, panel.y, kLine, panel.height));
}

void NoticeBoard::notSaved(const std::string& path, const std::string& why) {
  if (notices_.empty() || !notices_.back().open) {
    // A later save that fails in the folder of a notice still up (the store's beside the
    // game's) joins it, and the notice's time starts again: one box says the folder's state.
    const std::string folder = folderOf(path);
    auto same = std::find_if(notices_.begin(), notices_.end(), [&](const Notice& n) {
      return !n.failures.empty() && folderOf(n.failures.front().path) == folder;
    });
    if (same != notices_.end()) {
      Notice joined = std::move(*same);
      notices_.erase(same);
      joined.ageMs = 0;
      joined.open = true;
      notices_.push_back(std::move(joined));
    } else {
      if (notices_.size() == kMostShown) notices_.erase(notices_.begin());
      notices_.push_back(Notice{});
    }
  }
  std::vector<Failure>& failures = notices_.back().failures;
  for (const Failure& f : failures)
    if (f.path == path) return;
  failures.push_back(Failure{path, why});
}

void NoticeBoard::age(Notice& notice, int dt) { notice.ageMs += std::max(dt, 0); }

void NoticeBoard::update(int dt, const std::vector<Placed>& shown) {
  for (const Placed& p : shown)
    if (p.notice < notices_.size()) age(notices_[p.notice], dt);
  for (Notice& n : notices_) n.open = false;
  notices_.erase(std::remove_if(notices_.begin(), notices_.end(), [](const Notice& n) { return n.ageMs >= kShowMs; }),
                 notices_.end());
}

void NoticeBoard::update(int dt) {
  for (Notice& n : notices_) age(n, dt);
  update(0, {});
}

std::string NoticeBoard::cutToWidth(Font* font, const std::string& text, int width) {
  if (font->textWidth(text) <= width) return text;
  const size_t keep = fittingStart(font, text, std::max(width - font->textWidth(kCut), 0));
  std::string cut = text.substr(0, keep);
  while (!cut.empty() && (cut.back() == ' ' || cut.back() == ',')) cut.pop_back();
  return cut + kCut;
}

std::string NoticeBoard::folderToWidth(Font* font, const std::string& folder, int width) {
  if (font->textWidth(folder) <= width) return folder;
  // Its last folders say most: the first ones go, a whole folder at a time.
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    const std::string tail = kCut + folder.substr(slash);
    if (font->textWidth(tail) <= width) return tail;
  }
  return cutToWidth(font, folder, width);
}

std::vector<std::string> NoticeBoard::linesOf(const Notice& notice, Font* font, int width, bool wide) const {
  if (notice.failures.empty()) return {};
  // The save leads where it failed: the progress it holds is lost at quit. Else the
  // failure that made the others (the save refused, its side files held back).
  const Failure* first = nullptr;
  for (const Failure& f : notice.failures)
    if (!saveFile_.empty() && f.path == saveFile_) first = &f;
  for (const Failure& f : notice.failures)
    if (!first && !heldBack(f.why)) first = &f;
  if (!first) first = &notice.failures.front();
  std::string what = "Not saved: " + cause(first->path, first->why);
  std::string where = "in ";
  const size_t others = notice.failures.size() - 1;
  // One reason for every file (a folder that cannot be written, a full disk) is said once.
  const bool oneReason = std::all_of(notice.failures.begin(), notice.failures.end(),
                                     [&](const Failure& f) { return f.why == first->why; });
  if (others > 0 && oneReason && first->why.rfind("it ", 0) != 0) {
    const std::string count = std::to_string(others + 1);
    what = wide ? "Not saved: none of the " + count + " files could be written (" + first->why + ")"
                : "Not saved: " + count + " files (" + first->why + ")";
  } else if (others > 0) {
    const bool allHeldBack = std::all_of(notice.failures.begin(), notice.failures.end(),
                                         [&](const Failure& f) { return &f == first || heldBack(f.why); });
    // The narrow form has no room for them on its first line: they go before the folder.
    if (!wide) where = "and " + std::to_string(others) + " more in ";
    else if (allHeldBack) what += ", so none of the save's " + std::to_string(others + 1) + " files was written";
    else what += ", and " + std::to_string(others) + (others == 1 ? " more file" : " more files");
  }
  return {cutToWidth(font, what, width), where + folderToWidth(font, folderOf(first->path), width - font->textWidth(where))};
}

NoticeBoard::View NoticeBoard::viewOf(const GameApp& app) {
  View view;
  view.scaleX = app.getScaleFactorX();
  view.scaleY = app.getScaleFactorY();
  if (const AppConfig* config = AppConfig::instance()) {
    view.offsetX = static_cast<float>(config->getScreenOffsetX());
    view.offsetY = static_cast<float>(config->getScreenOffsetY());
  }
  view.windowWidth = app.getScreenWidth();
  view.windowHeight = app.getScreenHeight();
  return view;
}

Rect5 NoticeBoard::View::shown() const {
  // A view that cannot be drawn in shows nothing: the notices wait.
  if (!(scaleX > 0.0f) || !(scaleY > 0.0f) || windowWidth <= 0 || windowHeight <= 0) return Rect5();
  const float left = std::max(0.0f, -offsetX), top = std::max(0.0f, -offsetY);
  const float right = std::min(static_cast<float>(bge::kDesignWidth), windowWidth / scaleX - offsetX);
  const float bottom = std::min(static_cast<float>(bge::kDesignHeight), windowHeight / scaleY - offsetY);
  return right > left && bottom > top ? Rect5(left, top, right - left, bottom - top) : Rect5();
}

std::vector<NoticeBoard::Placed> NoticeBoard::layout(Font* font, const View& view, const std::vector<Rect5>& keepOff,
                                                     const RatherOff& ratherOff) const {
  std::vector<Placed> placed;
  const Rect5 room = view.shown();
  if (!font || notices_.empty() || room.width <= 0 || room.height <= 0) return placed;
  const float line = static_cast<float>(std::max(font->getLineHeight(), 1));
  const float minX = room.x + kMargin, minY = room.y + kMargin;
  const float maxX = room.x + room.width - kMargin, maxY = room.y + room.height - kMargin;
  std::vector<Rect5> taken = keepOff;
  // How much of each screen's rather-off areas a panel covers, the top screen first.
  using Cover = std::vector<float>;
  auto coverOf = [&](const Rect5& panel) {
    Cover cover;
    for (const std::vector<Rect5>& areas : ratherOff) {
      float sum = 0.0f;
      for (const Rect5& r : areas) sum += overlap(panel, r);
      cover.push_back(sum);
    }
    return cover;
  };
  const Cover none(ratherOff.size(), 0.0f);

  // The places tried for a panel of the size, in this order: the top corners and the
  // top's middle, beside, above and below each area, then the bottom corners and middle.
  // The first clear of every taken area and of the rather-off ones wins; else the clear
  // one covering least of them. False with no clear place.
  auto findRoom = [&](float w, float h, Rect5& found, Cover& least) {
    const float left = minX, right = maxX - w, centre = std::floor(room.x + (room.width - w) / 2);
    const float top = minY, bottom = maxY - h;
    std::vector<std::pair<float, float>> places = {{right, top}, {left, top}, {centre, top}};
    auto besideEach = [&](const std::vector<Rect5>& areas) {
      for (const Rect5& r : areas) {
        for (float y : {r.y + r.height + kGap, r.y - kGap - h})
          for (float x : {r.x, r.x + r.width - w, left, centre, right}) places.push_back({x, y});
        for (float x : {r.x + r.width + kGap, r.x - kGap - w})
          for (float y : {r.y, r.y + r.height - h, top, bottom}) places.push_back({x, y});
      }
    };
    besideEach(taken);
    for (const std::vector<Rect5>& areas : ratherOff) besideEach(areas);
    places.insert(places.end(), {{right, bottom}, {left, bottom}, {centre, bottom}});
    bool any = false;
    for (const auto& [x, y] : places) {
      if (x < minX || y < minY || x + w > maxX || y + h > maxY) continue;
      // A gap all round, so that it does not touch what it keeps off.
      const Rect5 spaced(x - kGap + 1, y - kGap + 1, w + 2 * kGap - 2, h + 2 * kGap - 2);
      bool clear = true;
      for (const Rect5& r : taken)
        if (overlap(spaced, r) > 0) {
          clear = false;
          break;
        }
      if (!clear) continue;
      const Rect5 panel(x, y, w, h);
      const Cover cover = coverOf(panel);
      if (any && !(cover < least)) continue;
      found = panel;
      least = cover;
      any = true;
      if (cover == none) break;
    }
    return any;
  };

  for (size_t i = notices_.size(); i-- > 0;) {
    const Notice& n = notices_[i];
    // The wide form where it has a place as good as the narrow one's; the narrow one
    // where the wide one would cover more, or finds no place at all.
    Placed best;
    Cover bestCover;
    bool any = false;
    for (bool wide : {true, false}) {
      Placed p;
      p.notice = i;
      p.lines = linesOf(n, font, wide ? kWideText : kNarrowText, wide);
      float widest = 0;
      for (const std::string& l : p.lines) widest = std::max(widest, static_cast<float>(font->textWidth(l)));
      Cover cover;
      if (!findRoom(widest + 2 * kPadding, line * p.lines.size() + 2 * kPadding, p.panel, cover)) continue;
      if (any && !(cover < bestCover)) continue;
      best = std::move(p);
      bestCover = cover;
      any = true;
    }
    if (!any) continue;  // it waits for a screen with room
    float y = best.panel.y + kPadding;
    for (const std::string& l : best.lines) {
      best.boxes.push_back(Rect5(best.panel.x + kPadding, y, static_cast<float>(font->textWidth(l)), line));
      y += line;
    }
    // Fades out over its last moments rather than vanishing.
    const int left = kShowMs - n.ageMs;
    best.fade = left >= kFadeMs ? 1.0f : static_cast<float>(std::max(left, 0)) / kFadeMs;
    taken.push_back(best.panel);
    placed.push_back(std::move(best));
  }
  return placed;
}

void NoticeBoard::draw(Graphics* g, Font* font, const View& view, const std::vector<Rect5>& keepOff,
                       const RatherOff& ratherOff) const {
  if (!g || !font) return;
  const std::vector<Placed> placed = layout(font, view, keepOff, ratherOff);
  if (placed.empty()) return;
  // The screens' own transform, as their applyScale sets it.
  g->pushMatrix();
  g->scale(view.scaleX, view.scaleY);
  if (view.offsetX != 0.0f || view.offsetY != 0.0f) g->translate(view.offsetX, view.offsetY);
  for (const Placed& p : placed) {
    auto faded = [&p](Color c) {
      c.a = static_cast<uint8_t>(c.a * p.fade);
      return c;
    };
    // Opaque: nothing of the screen beneath shows through its words.
    Color fill = palette::panelFill();
    fill.a = 255;
    g->fillRect(p.panel, faded(fill));
    g->drawRect(p.panel, faded(palette::panelEdge()), false);
    for (size_t i = 0; i < p.lines.size(); ++i)
      font->drawTextAligned(g, p.boxes[i], p.lines[i], faded(Color(255, 255, 255, 255)), Font::AlignLeft,
                            Font::AlignTop, false);
  }
  g->popMatrix();
}

void NoticeBoard::updateOverScreens(int dt, Font* font, const GameApp& app) {
  if (notices_.empty()) return;
  update(dt, layout(font, viewOf(app), keepOffOf(app.states()), ratherOffOf(app.states())));
}

void NoticeBoard::drawOverScreens(Graphics* g, Font* font, const GameApp& app) const {
  if (notices_.empty()) return;
  draw(g, font, viewOf(app), keepOffOf(app.states()), ratherOffOf(app.states()));
}

namespace {

// The screens whose areas count: the top one that hides those beneath, and those above it.
size_t firstShown(const std::vector<GameState*>& states) {
  size_t from = 0;
  for (size_t i = 0; i < states.size(); ++i)
    if (const auto* screen = dynamic_cast<const KeepsNoticesOff*>(states[i]); screen && screen->hidesScreensBeneath())
      from = i;
  return from;
}

}  // namespace

std::vector<Rect5> NoticeBoard::keepOffOf(const std::vector<GameState*>& states) {
  std::vector<Rect5> areas;
  for (size_t i = firstShown(states); i < states.size(); ++i)
    if (const auto* screen = dynamic_cast<const KeepsNoticesOff*>(states[i])) screen->noticeKeepOut(areas);
  return areas;
}

NoticeBoard::RatherOff NoticeBoard::ratherOffOf(const std::vector<GameState*>& states) {
  RatherOff tiers;
  const size_t from = firstShown(states);
  for (size_t i = states.size(); i-- > from;)
    if (const auto* screen = dynamic_cast<const KeepsNoticesOff*>(states[i])) {
      std::vector<Rect5> areas;
      screen->noticeRatherOff(areas);
      if (!areas.empty()) tiers.push_back(std::move(areas));
    }
  return tiers;
}

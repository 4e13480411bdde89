#include "System/NoticeBoard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Font.h"
#include "GameState.h"
#include "Graphics.h"
#include "Menus/MenuPalette.h"

namespace {

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

float overlap(const Rect5& a, const Rect5& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0.0f;
}

}  // namespace

void NoticeBoard::notSaved(const std::string& path, const std::string& why) {
  if (notices_.empty() || !notices_.back().open) {
    if (notices_.size() == kMostShown) notices_.erase(notices_.begin());
    notices_.push_back(Notice{});
  }
  std::vector<Failure>& failures = notices_.back().failures;
  for (const Failure& f : failures)
    if (f.path == path) return;
  failures.push_back(Failure{path, why});
}

void NoticeBoard::update(int dt) {
  for (Notice& n : notices_) {
    n.ageMs += std::max(dt, 0);
    n.open = false;
  }
  notices_.erase(std::remove_if(notices_.begin(), notices_.end(), [](const Notice& n) { return n.ageMs >= kShowMs; }),
                 notices_.end());
}

std::vector<std::string> NoticeBoard::textsOf(const Notice& notice) {
  // The save folder is named once when every file is in it, which is the usual case.
  std::string folder = notice.failures.empty() ? std::string() : folderOf(notice.failures.front().path);
  for (const Failure& f : notice.failures)
    if (folderOf(f.path) != folder) folder.clear();
  std::vector<std::string> texts;
  texts.push_back(folder.empty() ? "Not saved: the game could not write these files"
                                 : "Not saved: the game could not write these files in " + folder);
  for (const Failure& f : notice.failures)
    texts.push_back((folder.empty() ? f.path : f.path.substr(folder.size() + 1)) + " (" + f.why + ")");
  return texts;
}

std::vector<std::string> NoticeBoard::breakToWidth(Font* font, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (!rest.empty()) {
    if (font->textWidth(rest) <= width) {
      lines.push_back(rest);
      break;
    }
    // The longest start that fits, and never less than one character.
    size_t lo = 1, hi = rest.size() - 1;
    while (lo < hi) {
      const size_t mid = (lo + hi + 1) / 2;
      if (font->textWidth(rest.substr(0, mid)) <= width) lo = mid;
      else hi = mid - 1;
    }
    size_t cut = lo;
    if (rest[lo] != ' ') {
      const size_t blank = rest.rfind(' ', lo - 1);
      const size_t slash = rest.rfind('/', lo - 1);
      if (blank != std::string::npos && blank > 0) cut = blank;
      else if (slash != std::string::npos && slash + 1 < lo) cut = slash + 1;
    }
    std::string line = rest.substr(0, cut);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    const size_t next = rest.find_first_not_of(' ', cut);
    rest = next == std::string::npos ? std::string() : rest.substr(next);
  }
  return lines;
}

std::vector<NoticeBoard::Placed> NoticeBoard::layout(Font* font, int screenWidth, int screenHeight,
                                                     const std::vector<Rect5>& keepOff,
                                                     const std::vector<Rect5>& ratherOff) const {
  std::vector<Placed> placed;
  if (!font) return placed;
  const int line = std::max(font->getLineHeight(), 1);
  const int inner = kWidestPanel - 2 * kPadding;
  // Each notice laid out at the origin first: its lines, their boxes and its panel.
  float stackWidth = 0, stackHeight = 0;
  for (const Notice& n : notices_) {
    Placed p;
    int widest = 0, y = kPadding;
    const std::vector<std::string> texts = textsOf(n);
    for (size_t t = 0; t < texts.size(); ++t) {
      const int indent = t == 0 ? 0 : kIndent;
      for (const std::string& l : breakToWidth(font, texts[t], inner - indent)) {
        const int w = font->textWidth(l);
        p.lines.push_back(l);
        p.boxes.push_back(Rect5(static_cast<float>(kPadding + indent), static_cast<float>(y), static_cast<float>(w),
                                static_cast<float>(line)));
        widest = std::max(widest, indent + w);
        y += line;
      }
    }
    p.panel = Rect5(0.0f, 0.0f, static_cast<float>(widest + 2 * kPadding), static_cast<float>(y + kPadding));
    // Fades out over its last moments rather than vanishing.
    const int left = kShowMs - n.ageMs;
    p.fade = left >= kFadeMs ? 1.0f : static_cast<float>(std::max(left, 0)) / kFadeMs;
    stackWidth = std::max(stackWidth, p.panel.width);
    stackHeight += p.panel.height + (placed.empty() ? 0 : kGap);
    placed.push_back(p);
  }
  if (placed.empty()) return placed;

  // The stack goes as high as it can clear of the areas: centred, at the left or at the
  // right, at the top or just below one of them. Nowhere clear, it goes where it covers
  // least of them: a screen with no room for it keeps its title, say, and loses a button.
  // The rather-off areas only choose between places that cover the others alike.
  std::vector<float> ys{static_cast<float>(kMargin)};
  for (const std::vector<Rect5>* areas : {&keepOff, &ratherOff})
    for (const Rect5& r : *areas) ys.push_back(r.y + r.height + kGap);
  std::sort(ys.begin(), ys.end());
  enum Side { kCentred, kLeft, kRight };
  auto panelsAt = [&](Side side, float y) {
    const float x = side == kCentred ? std::floor((screenWidth - stackWidth) / 2)
                                     : (side == kLeft ? kMargin : screenWidth - stackWidth - kMargin);
    std::vector<Rect5> panels;
    for (const Placed& p : placed) {
      // Each panel lines up with the stack's side, or its middle when centred.
      const float spare = stackWidth - p.panel.width;
      const float px = x + (side == kCentred ? std::floor(spare / 2) : (side == kLeft ? 0 : spare));
      panels.push_back(Rect5(px, y, p.panel.width, p.panel.height));
      y += p.panel.height + kGap;
    }
    return panels;
  };
  using Cover = std::pair<float, float>;  // of the keep-off areas, then of the rather-off ones
  auto covered = [&](const std::vector<Rect5>& panels) {
    Cover sum{0.0f, 0.0f};
    for (const Rect5& p : panels) {
      for (const Rect5& r : keepOff) sum.first += overlap(p, r);
      for (const Rect5& r : ratherOff) sum.second += overlap(p, r);
    }
    return sum;
  };
  // Too tall for the screen, it stays at the top.
  std::vector<Rect5> chosen = panelsAt(kCentred, kMargin);
  const Cover clear{0.0f, 0.0f};
  Cover least{-1.0f, 0.0f};
  for (size_t i = 0; i < ys.size() && least != clear; ++i) {
    if (ys[i] < kMargin || ys[i] + stackHeight > screenHeight - kMargin) continue;
    for (Side side : {kCentred, kLeft, kRight}) {
      std::vector<Rect5> panels = panelsAt(side, ys[i]);
      const Cover cover = covered(panels);
      if (least.first >= 0 && cover >= least) continue;
      chosen = std::move(panels);
      least = cover;
      if (least == clear) break;
    }
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    Placed& p = placed[i];
    p.panel = chosen[i];
    for (Rect5& b : p.boxes) {
      b.x += p.panel.x;
      b.y += p.panel.y;
    }
  }
  return placed;
}

void NoticeBoard::draw(Graphics* g, Font* font, int screenWidth, int screenHeight,
                       const std::vector<Rect5>& keepOff, const std::vector<Rect5>& ratherOff) const {
  if (!g || !font) return;
  for (const Placed& p : layout(font, screenWidth, screenHeight, keepOff, ratherOff)) {
    auto faded = [&p](Color c) {
      c.a = static_cast<uint8_t>(c.a * p.fade);
      return c;
    };
    g->fillRect(p.panel, faded(palette::panelFill()));
    g->drawRect(p.panel, faded(palette::panelEdge()), false);
    for (size_t i = 0; i < p.lines.size(); ++i)
      font->drawTextAligned(g, p.boxes[i], p.lines[i], faded(Color(255, 255, 255, 255)), Font::AlignLeft,
                            Font::AlignTop, false);
  }
}

std::vector<Rect5> NoticeBoard::keepOffOf(const std::vector<GameState*>& states) {
  std::vector<Rect5> areas;
  for (const GameState* state : states)
    if (const auto* screen = dynamic_cast<const KeepsNoticesOff*>(state)) screen->noticeKeepOut(areas);
  return areas;
}

std::vector<Rect5> NoticeBoard::ratherOffOf(const std::vector<GameState*>& states) {
  std::vector<Rect5> areas;
  for (const GameState* state : states)
    if (const auto* screen = dynamic_cast<const KeepsNoticesOff*>(state)) screen->noticeRatherOff(areas);
  return areas;
}

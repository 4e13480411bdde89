/*
 * Draws the info panel's texts top to bottom at a running y_, and each call moves y_ down by the
 * height it used: one font line for a row, or the counted wrapped height for a long text. Without
 * a font nothing is drawn and y_ stays where it is.
 */
#include "Game/InfoPanelText.h"

#include <algorithm>

#include "Font.h"

InfoPanelText::InfoPanelText(Graphics* g, Font* font, const Rect5& area) : g_(g), font_(font), area_(area), y_(area.y) {}

void InfoPanelText::row(const std::string& left, const Color& leftColour, const std::string& right,
                        const Color& rightColour) {
  if (!font_) return;
  const float step = static_cast<float>(font_->getLineHeight());
  // With a right text, the left one is clipped 4 px before the right column at 180, so the two
  // never overlap; alone, it may use the whole width.
  const float leftWidth = right.empty() ? area_.width : kRightColumn - 4.0f;
  if (!left.empty())
    font_->drawTextAligned(g_, Rect5(area_.x, y_, leftWidth, step), left, leftColour, Font::AlignLeft, Font::AlignTop,
                           false);
  if (!right.empty())
    font_->drawTextAligned(g_, Rect5(area_.x + kRightColumn, y_, area_.width - kRightColumn, step), right, rightColour,
                           Font::AlignLeft, Font::AlignTop, false);
  // y_ moves even when both texts are empty, so an empty row leaves a blank line.
  y_ += step;
}

void InfoPanelText::wrapped(const std::string& text, const Color& colour) {
  if (!font_ || text.empty()) return;
  drawWrapped(text, colour, wrappedHeight(text));
}

void InfoPanelText::wrappedIfRoom(const std::string& text, const Color& colour, float keep) {
  if (!font_ || text.empty()) return;
  const float height = wrappedHeight(text);
  // Example: area y 100 and height 200, y_ 250, text 40 tall, keep 20: 250 + 40 + 20 = 310 > 300,
  // so nothing is drawn and y_ stays at 250.
  if (y_ + height + keep <= area_.y + area_.height) drawWrapped(text, colour, height);
}

float InfoPanelText::wrappedHeight(const std::string& text) const {
  if (!font_ || text.empty()) return 0.0f;
  // Counted from the wrapping the drawing itself does, so the box holds every line.
  std::string lines;
  font_->wrapText(text, lines, static_cast<int>(area_.width));
  // One line more than the breaks: "a\nb" gives 2 lines, times the font's line height.
  const int count = 1 + static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
  return static_cast<float>(count * font_->getLineHeight());
}

void InfoPanelText::drawWrapped(const std::string& text, const Color& colour, float height) {
  font_->drawTextAligned(g_, Rect5(area_.x, y_, area_.width, height), text, colour, Font::AlignLeft, Font::AlignTop,
                         true);
  y_ += height;
}

#pragma once
#include <string>

#include "Color.h"
#include "Rect5.h"

class Font;
class Graphics;

// Writes the info panel's texts one row under another, each row a step of the
// font's own line height, so no row ever prints over the one above. A row has a
// left text and may have a second one in the right column; a long text wraps to
// the whole width and takes as many rows as it needs.
class InfoPanelText {
 public:
  // Where the right column starts, from the area's left edge.
  static constexpr float kRightColumn = 180.0f;
  // The right column's figures, what the next upgrade would make of a tower, stand
  // apart from its present ones in this colour.
  static Color upgradeColour() { return Color(255, 170, 0, 255); }

  // g and font: not owned; area: the panel below its title band.
  InfoPanelText(Graphics* g, Font* font, const Rect5& area);

  void row(const std::string& left, const Color& leftColour, const std::string& right = std::string(),
           const Color& rightColour = Color::white);
  void wrapped(const std::string& text, const Color& colour);
  // The same for a text the panel can do without: it is left out when the rows
  // above leave it too little room, with `keep` pixels kept free below it for what
  // must follow, rather than written past the panel's end.
  void wrappedIfRoom(const std::string& text, const Color& colour, float keep = 0.0f);
  // How tall the text stands once wrapped to the panel's width.
  float wrappedHeight(const std::string& text) const;
  // Leaves the rest of a row's height empty, as a gap before what follows.
  void gap(float pixels) { y_ += pixels; }
  float y() const { return y_; }

 private:
  void drawWrapped(const std::string& text, const Color& colour, float height);

  Graphics* g_;  // not owned
  Font* font_;   // not owned
  Rect5 area_;
  float y_;
};

/*
 * Turns a screen's XML layout into widgets added to that screen, passing unknown elements to the
 * caller's reader. It also toggles a screen's controls while leaving its pictures alone, and draws
 * or measures a screen title in one shared band.
 */
#include "Menus/MenuLayout.h"

#include <tinyxml.h>

#include "AssertReport.h"
#include "DesignSize.h"
#include "Font.h"
#include "System/GameFonts.h"
#include "ScreenBase.h"
#include "XmlAttributes.h"
#include "widgets/ImageWidget.h"

std::vector<Widget*> loadMenuLayout(ScreenBase* screen, const std::string& file, const char* className,
                                    bge::LayoutContext context, const LayoutElementReader& other) {
  std::vector<Widget*> made;
  const std::string name = className;
  if (!BGE_REPORT_MSG(!file.empty(), (name + ": Filename is empty.").c_str())) return made;
  const bge::XmlReader xml(file);
  TiXmlDocument doc;
  const std::string without = "; the " + name + " screen shows without its buttons and pictures";
  if (!BGE_ERROR_MSG(xml.load(doc), ("the layout file " + file + " cannot be read" + without).c_str())) return made;
  TiXmlElement* root = xml.root(doc, "Screen");
  if (!BGE_ERROR_MSG(root != nullptr, ("the layout file " + file + " holds no <Screen>" + without).c_str()))
    return made;
  // The context is a copy, so filling in the screen's resources and the layout's path here never
  // changes the caller's; every widget made below sees both.
  context.resources = screen->getResourceManager();
  context.path = xml.readString(root, "path", "");
  for (TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
    static const char* const kWidgetKinds[] = {"ImageWidget", "Label", "TextLabel", "Button", "Checkbox",
                                               "Slider", "RadioButtonList", "ColorWall"};
    bool widgetKind = false;
    // Only these element names become widgets; any other element goes to the caller's reader if
    // one was given, and is skipped otherwise.
    for (const char* kind : kWidgetKinds) widgetKind = widgetKind || element->ValueStr() == kind;
    if (!widgetKind) {
      if (other) other(xml, element);
      continue;
    }
    // A widget the factory cannot build is neither added to the screen nor returned, so the result
    // can be shorter than the element count.
    if (Widget* widget = bge::createLayoutWidget(context, element)) {
      screen->addWidget(widget);
      made.push_back(widget);
    }
  }
  return made;
}

void showControls(const std::vector<Widget*>& widgets, bool shown) {
  for (Widget* widget : widgets)
    if (widget && !dynamic_cast<ImageWidget*>(widget)) widget->setVisible(shown);
}

void ScreenTitle::draw(Graphics* g, ResourceManager* resources, const std::string& text, const Color& color) const {
  if (Font* font = findOrLoadFont(resources, kFont))
    font->drawTextAligned(g, Rect5(0, y, bge::kDesignWidth, height), text, color, Font::AlignCenter, vAlign, false);
}

void ScreenTitle::keepNoticesOff(ResourceManager* resources, const std::string& text,
                                 std::vector<Rect5>& areas) const {
  // Same band, alignment and wrapping flag as draw, so the keep-out block matches the words drawn.
  if (Font* font = findOrLoadFont(resources, kFont))
    areas.push_back(font->alignedBlock(Rect5(0, y, bge::kDesignWidth, height), text, Font::AlignCenter, vAlign, false));
}

// The README's "How to play" gives a battle's keys and mouse buttons as the help page
// lists them: the table there and the rows of the page the game opens must agree.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "MenuApp.h"
#include "Menus/GameHelpScreen.h"
#include "ResourceManager.h"
#include "widgets/ImageWidget.h"
#include "widgets/Label.h"
#include "widgets/LayoutReading.h"

using menutest::app;

namespace {

using Rows = std::map<std::string, std::string>;  // key or mouse button -> what it does

std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The two-column table of the README's "How to play", its header left out.
Rows readmeRows() {
  std::ifstream in("README.md");
  std::vector<std::vector<std::string>> table;
  bool howToPlay = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) howToPlay = line == "## How to play";
    if (!howToPlay || line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    for (size_t at = 1, bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1)
      cells.push_back(trimmed(line.substr(at, bar - at)));
    if (!cells.empty() && cells[0].rfind("---", 0) == 0) {
      if (!table.empty()) table.pop_back();  // the header row above its rule
      continue;
    }
    table.push_back(cells);
  }
  Rows rows;
  for (const auto& cells : table) {
    EXPECT_EQ(cells.size(), 2u) << "a README key row: " << (cells.empty() ? "" : cells[0]);
    if (cells.size() != 2) continue;
    EXPECT_TRUE(rows.emplace(cells[0], cells[1]).second) << cells[0] << " twice in README";
  }
  return rows;
}

// A mouse button is a picture on the page, not a key cap: named as the README names it.
std::string mouseButton(ResourceManager* resources, const Texture* picture) {
  for (const char* side : {"left", "right"}) {
    const std::string file = std::string("content/images/menus/help/mouse_") + side + ".png";
    if (picture && (resources->findTexture(file) == picture || app().globalResourceManager()->findTexture(file) == picture))
      return std::string(1, char(std::toupper(side[0]))) + (side + 1) + " click";
  }
  return "(a picture the test cannot name)";
}

// A label's width is its text box's.
float rightEdge(const Widget* w) {
  const auto* label = dynamic_cast<const bge::Label*>(w);
  return w->getX() + (label ? label->getTextRect().width : w->getWidth());
}

// Each row of the page: a text, and just left of it in its row a key cap (a picture
// with the key's name on it) or a mouse picture.
Rows helpPageRows(GameHelpScreen& page) {
  const ScreenBase::WidgetList widgets = page.getWidgets();
  auto isCap = [&](const Widget* label) {
    for (const Widget* w : widgets)
      if (dynamic_cast<const ImageWidget*>(w) && w->getX() == label->getX() && w->getY() == label->getY()) return true;
    return false;
  };
  Rows rows;
  for (Widget* widget : widgets) {
    auto* what = dynamic_cast<bge::Label*>(widget);
    if (!what || isCap(what)) continue;
    const Widget* key = nullptr;
    for (const Widget* w : widgets) {
      if (w == what || w->getY() != what->getY() || rightEdge(w) > what->getX()) continue;
      // The nearest on the left; of a cap and its name, the name.
      if (!key || rightEdge(w) > rightEdge(key) ||
          (rightEdge(w) == rightEdge(key) && dynamic_cast<const bge::Label*>(w)))
        key = w;
    }
    if (!key) continue;
    const auto* cap = dynamic_cast<const bge::Label*>(key);
    const auto* picture = dynamic_cast<const ImageWidget*>(key);
    const std::string name = cap ? layout::lookupText(cap->getTextKey())
                                 : mouseButton(page.getResourceManager(), picture ? picture->getTexture() : nullptr);
    EXPECT_TRUE(rows.emplace(name, layout::lookupText(what->getTextKey())).second) << name << " twice on the page";
  }
  return rows;
}

TEST(ReadmeKeys, AreTheHelpPagesKeys) {
  auto* page = app().open(new GameHelpScreen());
  const Rows onPage = helpPageRows(*page);
  app().clear();
  const Rows inReadme = readmeRows();
  ASSERT_GE(onPage.size(), 10u) << "the help page's rows";
  for (const auto& [key, does] : onPage) {
    auto it = inReadme.find(key);
    if (it == inReadme.end()) ADD_FAILURE() << key << " (" << does << ") is on the help page, not in README";
    else EXPECT_EQ(it->second, does) << key << ": README says otherwise";
  }
  for (const auto& [key, does] : inReadme)
    EXPECT_TRUE(onPage.count(key)) << key << " (" << does << ") is in README, not on the help page";
}

}  // namespace

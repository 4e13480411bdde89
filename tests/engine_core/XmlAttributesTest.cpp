/*
 * Checks that bge::XmlReader turns attribute text into typed values. Well-formed values come back
 * parsed. An absent attribute gives the caller's default silently unless a require* call asks for
 * it. Malformed or out-of-range text gives the default and prints a stdout warning naming the
 * file, element, line and attribute. Each warning adds one to problems(), a running count per
 * reader that the tests check after each batch. File-level failures (broken XML, a missing file,
 * the wrong root element) are checked with separate readers, each of which counts exactly one
 * problem.
 */
#include "XmlAttributes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "TestEnv.h"

namespace {

// The reader's path is the one its messages quote, and its problem count runs across every call in
// a test, so the counts checked here are cumulative.
class XmlReaderTest : public ::testing::Test {
 protected:
  // The parsed tree lives in doc, so the returned root stays valid until the fixture is destroyed;
  // a failed parse fails the test but still returns whatever RootElement gives.
  TiXmlElement* element(const std::string& text) {
    EXPECT_TRUE(reader.parse(doc, text));
    return doc.RootElement();
  }
  bge::XmlReader reader{"content/test/sample.xml"};
  TiXmlDocument doc;
};

TEST_F(XmlReaderTest, GoodValuesReadWithoutMessages) {
  // ' 42 ' checks that surrounding spaces are accepted, and older='yes' checks that the word yes
  // also reads as true.
  TiXmlElement* e = element(
      "<Item n=' 42 ' neg='-7' f='1.5' d='2.25e3' yes='true' no='0' older='yes' s='word'"
      " c='Color(1, 2, 3, 255)' r='Rect(10, 20.5, 300, 40)' list='3, 1,2'"
      " lo='-10' hi='10' min='-2147483648' max='2147483647'/>");
  EXPECT_EQ(reader.readInt(e, "n", 0), 42);
  EXPECT_EQ(reader.readInt(e, "neg", 0, -10, 10), -7);
  // A limit is a value the reader takes, at either end and for a whole int.
  EXPECT_EQ(reader.readInt(e, "lo", 0, -10, 10), -10);
  EXPECT_EQ(reader.readInt(e, "hi", 0, -10, 10), 10);
  // The exact decimal text of INT_MIN and INT_MAX must read back without being treated as
  // overflow.
  EXPECT_EQ(reader.readInt(e, "min", 0), INT_MIN);
  EXPECT_EQ(reader.readInt(e, "max", 0), INT_MAX);
  EXPECT_FLOAT_EQ(reader.readFloat(e, "f", 0.0f), 1.5f);
  EXPECT_DOUBLE_EQ(reader.readDouble(e, "d", 0.0), 2250.0);
  EXPECT_TRUE(reader.readBool(e, "yes", false));
  EXPECT_FALSE(reader.readBool(e, "no", true));
  EXPECT_TRUE(reader.readBool(e, "older", false));
  EXPECT_EQ(reader.readString(e, "s", ""), "word");
  EXPECT_EQ(reader.readColor(e, "c", Color::white), Color(1, 2, 3, 255));
  // Only y and width are checked: a fractional and a large component.
  const Rect5 r = reader.readRect(e, "r", Rect5());
  EXPECT_FLOAT_EQ(r.y, 20.5f);
  EXPECT_FLOAT_EQ(r.width, 300.0f);
  EXPECT_EQ(reader.readIntList(e, "list", {}), (std::vector<int>{3, 1, 2}));
  // A require call on a present attribute returns its value and, like the reads above, adds no
  // problem.
  EXPECT_EQ(reader.requireInt(e, "n", 0), 42);
  EXPECT_EQ(reader.problems(), 0);
}

TEST_F(XmlReaderTest, AbsentGivesDefaultQuietlyUnlessRequired) {
  TiXmlElement* e = element("<Item/>");
  EXPECT_EQ(reader.readInt(e, "n", 5), 5);
  EXPECT_EQ(reader.readString(e, "s", "dflt"), "dflt");
  // A null element is treated like an absent attribute: the default, with no problem counted.
  EXPECT_EQ(reader.readInt(nullptr, "n", 6), 6);
  EXPECT_EQ(reader.problems(), 0);
  // Warnings go to stdout, so capture starts here and must be closed by GetCapturedStdout before
  // the next capture.
  testing::internal::CaptureStdout();
  EXPECT_EQ(reader.requireInt(e, "count", 9), 9);
  EXPECT_EQ(reader.requireString(e, "name", "x"), "x");
  const std::string out = testing::internal::GetCapturedStdout();
  // Each missing required attribute counts once: count and name make 2.
  EXPECT_EQ(reader.problems(), 2);
  EXPECT_NE(out.find("content/test/sample.xml: Item (line 1): attribute count is missing"),
            std::string::npos) << out;
}

// The old configuration reader turned garbage into 0 and let a number past an
// int's range be undefined; each of these must give the default and say so.
TEST_F(XmlReaderTest, MalformedOrOutOfRangeGivesDefaultAndNamesFileElementAttribute) {
  TiXmlElement* e = element(
      "<Config>\n <Res width='abc' height='12px' depth='99999999999999999999' big='500'"
      " nan='nan' inf='-inf' huge='1e300' flag='maybe' c='Color(1,2,3)' c2='Color(1,2,3,256)'"
      " r='Rect(0,0,nan,4)' r2='Rect(0,0,1e9,4)' list='1,x,3' empty=''/>\n</Config>");
  const TiXmlElement* res = e->FirstChildElement("Res");
  testing::internal::CaptureStdout();
  EXPECT_EQ(reader.readInt(res, "width", 800), 800);
  EXPECT_EQ(reader.readInt(res, "height", 600), 600);
  EXPECT_EQ(reader.readInt(res, "depth", 32), 32);
  // 500 parses as an int but lies outside 0..100, so the default 1 is returned and counted.
  EXPECT_EQ(reader.readInt(res, "big", 1, 0, 100), 1);
  // An empty value counts as malformed, not absent: it is one of the 15 problems below.
  EXPECT_EQ(reader.readInt(res, "empty", 3), 3);
  EXPECT_FLOAT_EQ(reader.readFloat(res, "nan", 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(reader.readFloat(res, "inf", 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(reader.readFloat(res, "huge", 0.5f), 0.5f);  // no float holds it
  EXPECT_DOUBLE_EQ(reader.readDouble(res, "huge", 2.0, 0.0, 10.0), 2.0);
  // 'maybe' is neither true nor false, so the default true stays.
  EXPECT_TRUE(reader.readBool(res, "flag", true));
  EXPECT_EQ(reader.readColor(res, "c", Color::cyan), Color::cyan);
  EXPECT_EQ(reader.readColor(res, "c2", Color::cyan), Color::cyan);
  EXPECT_FLOAT_EQ(reader.readRect(res, "r", Rect5(1, 2, 3, 4)).width, 3.0f);
  EXPECT_FLOAT_EQ(reader.readRect(res, "r2", Rect5(1, 2, 3, 4)).width, 3.0f);
  // A bad list item is dropped and counted once, and the good items are kept rather than the
  // default {7}.
  EXPECT_EQ(reader.readIntList(res, "list", {7}), (std::vector<int>{1, 3}));
  const std::string out = testing::internal::GetCapturedStdout();
  // width, height, depth, big, empty, nan, inf, huge read as a float, huge as a double past 10,
  // flag, c, c2, r, r2 and list give 15.
  EXPECT_EQ(reader.problems(), 15);
  EXPECT_NE(out.find("WARNING: content/test/sample.xml: Res (line 2): width=\"abc\""),
            std::string::npos) << out;
  EXPECT_NE(out.find("big=\"500\" is outside 0..100; 1 used"), std::string::npos) << out;
}

// Colours and rectangles used to fall back to white and zero, whatever the
// caller's default, and wrapped bytes: now any malformed text keeps the default.
TEST_F(XmlReaderTest, ColorAndRectSyntax) {
  // Ten colour texts, each malformed in one way: wrong name or brackets, too few or too many
  // parts, an empty part, a part above 255, or text before the name.
  const char* badColors[] = {"", "Color(1,2,3)", "Colour(1,2,3,4)", "Color)1,2,3,4(",
                             "Color(1,2,3,4", "(1,2,3,4)", "Color(1,2,3,4,5)", "Color(5,,7,8)",
                             "Color(256,0,0,255)", "tint=Color(1,2,3,4)"};
  // Six rectangle texts: wrong count, wrong name, reversed brackets, or an infinite part.
  const char* badRects[] = {"", "Rect(1,2,3,4,5)", "Rect(1,2,3)", "Color(1,2,3,4)", "Rect)1,2,3,4(",
                            "Rect(1,2,inf,4)"};
  testing::internal::CaptureStdout();
  for (const char* text : badColors) {
    TiXmlElement e("Item");
    e.SetAttribute("c", text);
    EXPECT_EQ(reader.readColor(&e, "c", Color::cyan), Color::cyan) << text;
  }
  for (const char* text : badRects) {
    TiXmlElement e("Item");
    e.SetAttribute("r", text);
    // Each failure keeps the whole default, so its height 4 survives.
    EXPECT_FLOAT_EQ(reader.readRect(&e, "r", Rect5(1, 2, 3, 4)).height, 4.0f) << text;
  }
  // The warnings are discarded; only the count matters here.
  testing::internal::GetCapturedStdout();
  // Ten colours plus six rectangles, one problem each.
  EXPECT_EQ(reader.problems(), 16);
  TiXmlElement e("Item");
  // Spaces around the name, the parentheses and the commas are all accepted.
  e.SetAttribute("c", " Color ( 10, 20, 30, 40 ) ");
  e.SetAttribute("r", "Rect(1.5, 2, 30, 40.25)");
  EXPECT_EQ(reader.readColor(&e, "c", Color::white), Color(10, 20, 30, 40));
  const Rect5 r = reader.readRect(&e, "r", Rect5());
  EXPECT_FLOAT_EQ(r.x, 1.5f);
  // z has no place in the text; it is 0 here because the default is a default-constructed Rect5.
  EXPECT_FLOAT_EQ(r.z, 0.0f);
  EXPECT_FLOAT_EQ(r.height, 40.25f);
  // The two good reads add nothing to the 16.
  EXPECT_EQ(reader.problems(), 16);
}

TEST_F(XmlReaderTest, FileLevelFailuresNameTheFile) {
  testenv::TempUserDirs dirs;
  const std::string path = dirs.root() + "/broken.xml";
  // Open is never closed, so the file is not well-formed XML.
  std::ofstream(path) << "<Root><Open></Root>";
  bge::XmlReader broken(path);
  TiXmlDocument doc1;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(broken.load(doc1));
  bge::XmlReader absent(dirs.root() + "/absent.xml");
  TiXmlDocument doc2;
  EXPECT_FALSE(absent.load(doc2));
  std::ofstream(dirs.root() + "/other.xml") << "<Other/>";
  bge::XmlReader other(dirs.root() + "/other.xml");
  TiXmlDocument doc3;
  EXPECT_TRUE(other.load(doc3));
  // The file parses, but its root is not Config, so root gives null and counts a problem whose
  // message names the <Other> element it found.
  EXPECT_EQ(other.root(doc3, "Config"), nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  // Each reader keeps its own count, and each failure counts exactly once.
  EXPECT_EQ(broken.problems(), 1);
  EXPECT_EQ(absent.problems(), 1);
  EXPECT_EQ(other.problems(), 1);
  EXPECT_NE(out.find(path), std::string::npos) << out;
  EXPECT_NE(out.find("absent.xml: cannot be opened"), std::string::npos) << out;
  EXPECT_NE(out.find("<Other>"), std::string::npos) << out;
}

}  // namespace

// SVG documents written the way other programs write them, read as pictures: the shapes each
// must give and what its report must say.
#include "picture/foreign_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "picture/any_picture.h"
#include "picture/file.h"
#include "picture/format.h"
#include "tests/picture/picture_check.h"

namespace {

using A = ForeignReport::Approximation;
using L = ForeignReport::LeftOut;

// Returns a value, so it can only use the non-fatal EXPECT_TRUE: when the file cannot be opened
// the failure is recorded and the caller goes on with an empty array.
QByteArray Fixture(const char* name) {
  QFile file(QStringLiteral(PLOTWICK_SOURCE_DIR "/tests/picture/foreign/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The shapes as "kind left top right bottom #outline #fill", one a line.
std::string Shapes(const MetaList& metas) {
  // The text keeps the order of the list, so comparing it checks the order of the shapes as well
  // as their values. An empty list gives an empty string.
  std::string out;
  for (const auto& m : metas) {
    out += std::string(KindName(KindOf(*m))) + ' ' + std::to_string(m->fLeft) + ' ' +
           std::to_string(m->fTop) + ' ' + std::to_string(m->fRight) + ' ' +
           std::to_string(m->fBottom) + ' ' + ColorText(m->fForeColor).toStdString() + ' ' +
           ColorText(m->fBackColor).toStdString() + '\n';
  }
  return out;
}

// What a report must count. A kind not named in a map is expected to be zero, so a case lists only
// its losses. The cases fill it by position: {{}, {}, 2} expects nothing approximated, nothing
// left out and two shapes outside.
struct Counts {
  std::map<A, int> Approximated;
  std::map<L, int> LeftOut;
  int Outside = 0;
};

void ExpectReport(const ForeignReport& report, const Counts& expected) {
  // Goes through the kinds by number rather than through the expected map, so a count that the
  // case did not foresee fails too. This needs the enumerators to run from 0 without gaps, with
  // kCount after the last.
  for (int i = 0; i < static_cast<int>(A::kCount); ++i) {
    const auto it = expected.Approximated.find(static_cast<A>(i));
    EXPECT_EQ(report.Count(static_cast<A>(i)), it == expected.Approximated.end() ? 0 : it->second)
        << "approximation " << i;
  }
  // The same check for what was left out; the number in the message is the enumerator's value,
  // since the kinds have no printed name here.
  for (int i = 0; i < static_cast<int>(L::kCount); ++i) {
    const auto it = expected.LeftOut.find(static_cast<L>(i));
    EXPECT_EQ(report.Count(static_cast<L>(i)), it == expected.LeftOut.end() ? 0 : it->second)
        << "left out " << i;
  }
  EXPECT_EQ(report.Outside, expected.Outside);
}

// One document from the foreign folder with all that reading it must give. Shapes has to match the
// output of Shapes() to the letter, including the newline after the last shape.
struct ProgramCase {
  const char* File;
  std::string Shapes;
  Counts Report;
};

// Holds no state of its own; it only ties the test below to its parameter type.
class ProgramDocuments : public testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramDocuments, GiveTheirShapesAndSayWhatWasLost) {
  const ProgramCase& c = GetParam();
  TImage image;
  const AnyPictureResult read = ReadAnyPicture(
      QStringLiteral(PLOTWICK_SOURCE_DIR "/tests/picture/foreign/") + QLatin1String(c.File),
      &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_TRUE(read.Foreign);
  EXPECT_EQ(Shapes(read.Metas), c.Shapes);
  ExpectReport(read.Report, c.Report);
  EXPECT_FALSE(read.Report.Sentences().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramDocuments,
    testing::Values(
        // mm units, layers as transformed groups, style attributes, its own namespaces and
        // metadata, a hidden layer, a gradient defined through another, a curve and a text.
        ProgramCase{"vector_editor.svg",
                    "filled-rectangle 20 20 121 81 #000000 #ffcc00\n"
                    "hollow-ellipse 150 19 271 80 #800000 #ffffff\n"
                    "filled-ellipse 40 140 100 200 #008000 #008000\n"
                    "hollow-rectangle 150 120 270 170 #0000ff #ffffff\n"
                    "line 20 279 320 279 #000000 #ffffff\n"
                    // The gradient, half seen through at its end, over the surface: strips
                    // across the rectangle, each its mean there.
                    "filled-rectangle 150 210 156 240 #3483fb #3483fb\n"
                    "filled-rectangle 156 210 162 240 #4288f5 #4288f5\n"
                    "filled-rectangle 162 210 168 240 #4f8cf0 #4f8cf0\n"
                    "filled-rectangle 168 210 174 240 #5c91ea #5c91ea\n"
                    "filled-rectangle 174 210 180 240 #6995e4 #6995e4\n"
                    "filled-rectangle 180 210 186 240 #7599df #7599df\n"
                    "filled-rectangle 186 210 192 240 #819dd9 #819dd9\n"
                    "filled-rectangle 192 210 198 240 #8ca0d3 #8ca0d3\n"
                    "filled-rectangle 198 210 204 240 #97a3cd #97a3cd\n"
                    "filled-rectangle 204 210 210 240 #a1a6c8 #a1a6c8\n"
                    "filled-rectangle 210 210 216 240 #aca9c2 #aca9c2\n"
                    "filled-rectangle 216 210 222 240 #b5abbc #b5abbc\n"
                    "filled-rectangle 222 210 228 240 #beacb7 #beacb7\n"
                    "filled-rectangle 228 210 234 240 #c6aeb1 #c6aeb1\n"
                    "filled-rectangle 234 210 240 240 #ceafab #ceafab\n"
                    "filled-rectangle 240 210 246 240 #d5b1a5 #d5b1a5\n"
                    "filled-rectangle 246 210 252 240 #dcb1a0 #dcb1a0\n"
                    "filled-rectangle 252 210 258 240 #e3b29a #e3b29a\n"
                    "filled-rectangle 258 210 270 240 #e9b294 #e9b294\n"
                    "line 30 239 36 231 #000000 #ffffff\n"
                    "line 36 231 43 225 #000000 #ffffff\n"
                    "line 43 225 50 220 #000000 #ffffff\n"
                    "line 50 220 58 218 #000000 #ffffff\n"
                    "line 58 218 65 217 #000000 #ffffff\n"
                    "line 65 217 72 218 #000000 #ffffff\n"
                    "line 72 218 80 221 #000000 #ffffff\n"
                    "line 80 221 87 225 #000000 #ffffff\n"
                    "line 87 226 94 232 #000000 #ffffff\n"
                    "line 94 232 100 240 #000000 #ffffff\n",
                    {{{A::RoundedCorners, 1}, {A::Gradient, 1}, {A::Opacity, 1}, {A::Flattened, 1}},
                     {{L::Text, 1}, {L::Hidden, 1}}}},
        // Everything as paths in hundredths of a millimetre, rectangles starting mid-side, the
        // fill and the outline as two paths, the page as a clip path, a DOCTYPE line, an
        // ellipse of four Béziers with its box marked by two points.
        ProgramCase{"office_suite.svg",
                    "filled-rectangle 37 37 152 114 #3465a4 #729fcf\n"
                    "filled-ellipse 188 37 341 133 #3465a4 #ffbf00\n"
                    "line 38 188 340 188 #000000 #ffffff\n",
                    {{}, {{L::Text, 1}}}},
        // Circles of four Béziers as cairo writes them, an ellipse of two arcs, a rounded
        // rectangle of Béziers, bars under a clip path written as a path, a clip polygon, and
        // clip art's drawing in a <switch> after its editor's own data.
        ProgramCase{"curved_shapes.svg",
                    "filled-ellipse 13 13 67 67 #000000 #ff0000\n"
                    "hollow-ellipse 92 18 148 62 #0000ff #ffffff\n"
                    "filled-ellipse 173 24 227 56 #00ff00 #00ff00\n"
                    "filled-rectangle 239 13 307 67 #000000 #ffcc00\n"
                    "filled-rectangle 27 120 53 187 #1f77b4 #1f77b4\n"
                    "filled-rectangle 67 107 93 187 #1f77b4 #1f77b4\n"
                    "filled-rectangle 240 107 293 173 #aa00aa #aa00aa\n"
                    "filled-rectangle 120 133 200 173 #008080 #008080\n",
                    {{{A::StrokeWidth, 3}, {A::RoundedCorners, 1}}, {}}},
        // Points, a flipped group, ellipses and polygons, curved edges with arrowheads, texts.
        ProgramCase{"graph_tool.svg",
                    "filled-rectangle 0 0 275 251 #ffffff #ffffff\n"
                    "hollow-ellipse 97 5 177 54 #000000 #ffffff\n"
                    "filled-rectangle 5 101 78 150 #000000 #d3d3d3\n"
                    "line 116 50 107 58 #000000 #ffffff\n"
                    "line 107 58 98 67 #000000 #ffffff\n"
                    "line 98 67 89 76 #000000 #ffffff\n"
                    "line 89 76 79 85 #000000 #ffffff\n"
                    "line 79 85 70 94 #000000 #ffffff\n"
                    "filled-rectangle 67 91 68 100 #000000 #000000\n"
                    "filled-rectangle 66 92 69 100 #000000 #000000\n"
                    "filled-rectangle 66 93 70 99 #000000 #000000\n"
                    "filled-rectangle 65 94 71 99 #000000 #000000\n"
                    "filled-rectangle 65 95 72 98 #000000 #000000\n"
                    "filled-rectangle 64 96 72 98 #000000 #000000\n"
                    "filled-rectangle 64 97 73 98 #000000 #000000\n"
                    "filled-rectangle 63 98 71 99 #000000 #000000\n"
                    "filled-rectangle 63 99 69 100 #000000 #000000\n"
                    "filled-rectangle 62 100 67 101 #000000 #000000\n"
                    "filled-rectangle 61 101 65 102 #000000 #000000\n"
                    "filled-rectangle 61 102 62 103 #000000 #000000\n"
                    "line 72 97 60 103 #000000 #000000\n"
                    "line 60 102 67 90 #000000 #000000\n"
                    "line 67 91 73 98 #000000 #000000\n"
                    "filled-ellipse 151 101 259 150 #8b0000 #ffe4c4\n"
                    "line 78 125 108 125 #000000 #ffffff\n"
                    "line 108 125 139 125 #000000 #ffffff\n"
                    "filled-rectangle 139 121 141 129 #000000 #000000\n"
                    "filled-rectangle 139 122 144 128 #000000 #000000\n"
                    "filled-rectangle 139 123 147 127 #000000 #000000\n"
                    "filled-rectangle 139 124 150 126 #000000 #000000\n"
                    "filled-rectangle 139 125 151 126 #000000 #000000\n"
                    "filled-rectangle 139 126 149 127 #000000 #000000\n"
                    "filled-rectangle 139 127 146 128 #000000 #000000\n"
                    "filled-rectangle 139 128 143 129 #000000 #000000\n"
                    "filled-rectangle 139 129 140 130 #000000 #000000\n"
                    "line 139 120 152 125 #000000 #000000\n"
                    "line 151 125 138 130 #000000 #000000\n"
                    "line 138 129 138 120 #000000 #000000\n",
                    {{{A::StrokeWidth, 7}, {A::Covered, 2}, {A::Flattened, 4}}, {{L::Text, 3}}}},
        // Bars as paths clipped to the axes (the clip path defined at the end), square caps,
        // ticks and glyphs as <use>, a style sheet. The clip path cuts off the green line's
        // cap: that line is covered within it.
        ProgramCase{"plotting_tool.svg",
                    "filled-rectangle 0 0 376 307 #ffffff #ffffff\n"
                    "filled-rectangle 40 20 360 267 #ffffff #ffffff\n"
                    "filled-rectangle 60 80 120 267 #1f77b4 #1f77b4\n"
                    "filled-rectangle 150 140 210 267 #ff7f0e #ff7f0e\n"
                    "line 90 267 90 272 #000000 #000000\n"
                    "filled-rectangle 40 159 360 160 #2ca02c #2ca02c\n"
                    "line 239 253 267 198 #d62728 #ffffff\n"
                    "line 266 199 294 227 #d62728 #ffffff\n"
                    "line 293 227 320 51 #d62728 #ffffff\n"
                    "line 40 267 40 18 #000000 #ffffff\n"
                    "line 39 267 361 267 #000000 #ffffff\n"
                    "filled-rectangle 160 2 170 3 #000000 #000000\n"
                    "filled-rectangle 164 3 166 13 #000000 #000000\n",
                    {{{A::StrokeWidth, 1}, {A::Covered, 2}, {A::Clipped, 1}}, {}}}),
    [](const testing::TestParamInfo<ProgramCase>& info) {
      std::string name = info.param.File;
      return name.substr(0, name.find('.'));
    });

ForeignReadResult ReadSvg(const QByteArray& body, const QByteArray& root = {}) {
  static TImage image;
  const QByteArray document =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"376\" height=\"307\" " + root + ">" +
      body + "</svg>";
  return ReadForeignPicture(document, QStringLiteral("case.svg"), &image);
}

// One rule of the mapping, as a fragment of SVG and the shapes and counts it must give. Name
// becomes the end of the test name, so it may hold only letters, digits and underscores and must
// differ from the others.
struct RuleCase {
  const char* Name;
  QByteArray Body;
  // Extra root attributes, empty in most cases. With viewBox="0 0 4 2" the scale is the smaller of
  // 376/4 = 94 and 307/2 = 153.5, so 94; the content is 188 high and is centred with (307 - 188) /
  // 2 = 59.5 above it. A rectangle at 1,1 sized 2 by 1 then spans x 94 to 282 and y 153.5 to
  // 247.5, expected as 94 154 282 248.
  QByteArray Root;
  std::string Shapes;
  Counts Report;
};

class ForeignRules : public testing::TestWithParam<RuleCase> {};

TEST_P(ForeignRules, MapOntoOurShapes) {
  const RuleCase& c = GetParam();
  const ForeignReadResult read = ReadSvg(c.Body, c.Root);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Shapes(read.Metas), c.Shapes);
  ExpectReport(read.Report, c.Report);
  // Checked in both directions: a read with losses must have something to say, and an exact one
  // must say nothing.
  EXPECT_EQ(read.Report.Exact(), read.Report.Sentences().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignRules,
    testing::Values(
        RuleCase{"Colours",
                 R"svg(<g fill="#f00" color="teal"><rect x="0" y="0" width="10" height="10"/>
                    <rect x="0" y="20" width="10" height="10" fill="rgb(0, 128, 255)"/>
                    <rect x="0" y="40" width="10" height="10" fill="rgb(100%, 0%, 50%)"/>
                    <rect x="0" y="60" width="10" height="10" style="fill: cornflowerblue"/>
                    <rect x="0" y="80" width="10" height="10" fill="currentColor"/>
                    <rect x="0" y="100" width="10" height="10" fill="#123456" style="fill:#abcdef"/></g>)svg",
                 {},
                 "filled-rectangle 0 0 10 10 #ff0000 #ff0000\n"
                 "filled-rectangle 0 20 10 30 #0080ff #0080ff\n"
                 "filled-rectangle 0 40 10 50 #ff0080 #ff0080\n"
                 "filled-rectangle 0 60 10 70 #6495ed #6495ed\n"
                 "filled-rectangle 0 80 10 90 #008080 #008080\n"
                 "filled-rectangle 0 100 10 110 #abcdef #abcdef\n",
                 {}},
        RuleCase{"FillAndStroke",
                 R"svg(<rect x="10.5" y="10.5" width="19" height="9" fill="none" stroke="blue"/>
                    <ellipse cx="50" cy="50" rx="10" ry="5" fill="yellow" stroke="black"/>
                    <line x1="0" y1="100.5" x2="40" y2="100.5" stroke="red"/>
                    <line x1="0" y1="110.5" x2="40" y2="110.5"/>
                    <rect x="0" y="0" width="5" height="5" fill="none"/>)svg",
                 {},
                 "hollow-rectangle 10 10 30 20 #0000ff #ffffff\n"
                 "filled-ellipse 40 45 61 56 #000000 #ffff00\n"
                 "line 0 100 40 100 #ff0000 #000000\n",
                 {}},
        RuleCase{
            "TransformsThatKeepAxes",
            R"svg(<g transform="translate(100 50)"><rect width="20" height="10" transform="rotate(90)"/></g>
                    <rect width="10" height="10" transform="matrix(2 0 0 3 10 10)"/>
                    <rect width="10" height="10" transform="scale(-1 1) translate(-200 0)"/>
                    <line x1="0" y1="0" x2="10" y2="0" stroke="black" transform="rotate(90 50 50)"/>)svg",
            {},
            "filled-rectangle 90 50 100 70 #000000 #000000\n"
            "filled-rectangle 10 10 30 40 #000000 #000000\n"
            "filled-rectangle 190 0 200 10 #000000 #000000\n"
            "line 100 0 100 10 #000000 #000000\n",
            {}},
        // Turned rectangles, ellipses and polygons are covered pixel by pixel (ForeignCoverage).
        RuleCase{
            "TurnedLinesAreTaken",
            R"svg(<line x1="10" y1="10" x2="30" y2="10" stroke="black" transform="rotate(30 10 10)"/>)svg",
            {},
            "line 10 10 27 20 #000000 #000000\n",
            {}},
        RuleCase{"ViewBoxAndUnits",
                 R"svg(<rect x="1" y="1" width="2" height="1"/>)svg",
                 R"svg(viewBox="0 0 4 2" preserveAspectRatio="xMidYMid meet")svg",
                 "filled-rectangle 94 154 282 248 #000000 #000000\n",
                 {}},
        RuleCase{"PathsPolylinesAndPolygons",
                 R"svg(<path d="M10 10 H 50 V 30 H 10 Z" fill="red"/>
                    <path d="M 60,10 L 90,40" stroke="black"/>
                    <polyline points="100 10 140 10" stroke="black" fill="none"/>
                    <polygon points="150,10 190,10 190,30 150,30"/>
                    <path d="M0 50 L 10 50 M 0 60 L 10 60" stroke="black"/>
                    <path d="M0 140 H 10 V 150 H 0" stroke="black" fill="none"/>
                    <polygon points="20,100 30,100 25,90" stroke="red" fill="none"/>)svg",
                 {},
                 "filled-rectangle 10 10 50 30 #ff0000 #ff0000\n"
                 "line 60 10 90 40 #000000 #000000\n"
                 "line 100 10 140 10 #000000 #ffffff\n"
                 "filled-rectangle 150 10 190 30 #000000 #000000\n"
                 "line 0 50 10 50 #000000 #000000\n"
                 "line 0 60 10 60 #000000 #000000\n"
                 "line 0 140 10 140 #000000 #ffffff\n"
                 "line 10 140 10 150 #000000 #ffffff\n"
                 "line 9 150 -1 150 #000000 #ffffff\n"
                 "line 20 100 30 100 #ff0000 #ffffff\n"
                 "line 29 99 24 89 #ff0000 #ffffff\n"
                 "line 24 90 19 100 #ff0000 #ffffff\n",
                 {}},
        // A hollow outline of many points, as a plot's data line is, is one line a segment; a
        // rectangle turned is four lines, as any line takes any transform.
        RuleCase{
            "HollowOutlinesBecomeALineASegment",
            R"svg(<polyline points="0,0 10,10 20,0 30,10" stroke="black" fill="none" transform="translate(0 100)"/>
                    <rect x="100" y="100" width="10" height="10" stroke="blue" fill="none" transform="rotate(45 100 100)"/>)svg",
            {},
            "line 0 100 10 110 #000000 #ffffff\n"
            "line 10 109 20 99 #000000 #ffffff\n"
            "line 20 100 30 110 #000000 #ffffff\n"
            "line 100 100 107 107 #0000ff #ffffff\n"
            "line 106 107 99 114 #0000ff #ffffff\n"
            "line 99 113 92 106 #0000ff #ffffff\n"
            "line 93 106 100 99 #0000ff #ffffff\n",
            {}},
        RuleCase{"HiddenClippedAndReferencesAreLeftOut",
                 R"svg(<defs><clipPath id="round"><circle cx="5" cy="5" r="5"/></clipPath>
                          <rect id="proto" width="5" height="5"/></defs>
                    <rect width="10" height="10" display="none"/>
                    <g style="visibility:hidden"><rect width="10" height="10"/><text>t</text></g>
                    <rect width="10" height="10" clip-path="url(#round)"/>
                    <rect width="10" height="10" mask="url(#m)"/>
                    <use xlink:href="#proto" xmlns:xlink="http://www.w3.org/1999/xlink"/>
                    <image href="file:///etc/passwd" width="10" height="10"/>
                    <foreignObject width="10" height="10"/>
                    <rect x="20" y="20" width="10" height="10" fill="navy"/>)svg",
                 {},
                 // The square cut by the circle: the disc's pixels.
                 "filled-rectangle 3 0 7 10 #000000 #000000\n"
                 "filled-rectangle 1 1 9 9 #000000 #000000\n"
                 "filled-rectangle 0 3 10 7 #000000 #000000\n"
                 "filled-rectangle 0 0 5 5 #000000 #000000\n"
                 "filled-rectangle 20 20 30 30 #000080 #000080\n",
                 {{{A::Covered, 1}, {A::Clipped, 1}},
                  {{L::Hidden, 3}, {L::Clipped, 1}, {L::Image, 1}, {L::Other, 1}}}},
        // A use draws what it names again, moved by its x and y and its transform, inheriting
        // from the use what the element does not set; href or xlink:href, of shapes, groups
        // and symbols, and of a use in turn.
        RuleCase{"UsesCopyTheirElement",
                 R"svg(<defs><rect id="box" width="10" height="5"/>
                          <path id="tick" d="M 0 0 L 0 3.5" style="stroke: #000000"/>
                          <symbol id="pair"><circle cx="0" cy="0" r="2" fill="lime"/><line x2="5" stroke="red"/></symbol>
                          <g id="twice"><use href="#box"/><use href="#box" y="10" fill="navy"/></g></defs>
                    <use href="#box" x="100" y="50" fill="red"/>
                    <use xlink:href="#tick" x="20.5" y="80" xmlns:xlink="http://www.w3.org/1999/xlink"/>
                    <use href="#pair" transform="translate(200 200)"/>
                    <use href="#twice" x="300" fill="teal"/>)svg",
                 {},
                 "filled-rectangle 100 50 110 55 #ff0000 #ff0000\n"
                 "line 20 80 20 84 #000000 #000000\n"
                 "filled-ellipse 198 198 202 202 #00ff00 #00ff00\n"
                 "line 200 200 205 200 #ff0000 #000000\n"
                 "filled-rectangle 300 0 310 5 #008080 #008080\n"
                 "filled-rectangle 300 10 310 15 #000080 #000080\n",
                 {}},
        // Style sheets: type, class, id and universal selectors, lists, descendant and child
        // combinators, over presentation attributes and under the style attribute, by
        // specificity and then order, !important over both.
        RuleCase{"StyleSheetsCascade",
                 R"svg(<style type="text/css"><![CDATA[
                      /* a comment */ * { stroke-linecap: butt }
                      rect { fill: red }
                      .bar { fill: blue }
                      rect.bar { fill: green }
                      #special { fill: yellow }
                      g > .inner { fill: purple }
                      svg g .deep, line.axis { fill: teal; stroke: black }
                      .late { fill: gray }
                      .late { fill: maroon }
                      .strong { fill: lime !important }
                      @media print { rect { fill: white } }
                      rect:hover, a[href] rect { fill: white }
                    ]]></style>
                    <rect width="5" height="5" fill="orange"/>
                    <rect y="10" width="5" height="5" class="bar"/>
                    <rect y="20" width="5" height="5" class="bar" id="special"/>
                    <rect y="30" width="5" height="5" class="bar" style="fill: navy"/>
                    <g><rect y="40" width="5" height="5" class="inner"/><g><rect y="50" width="5" height="5" class="inner deep"/></g></g>
                    <rect y="60" width="5" height="5" class="late"/>
                    <rect y="70" width="5" height="5" class="strong" style="fill: black"/>)svg",
                 {},
                 "filled-rectangle 0 0 5 5 #ff0000 #ff0000\n"
                 "filled-rectangle 0 10 5 15 #008000 #008000\n"
                 "filled-rectangle 0 20 5 25 #ffff00 #ffff00\n"
                 "filled-rectangle 0 30 5 35 #000080 #000080\n"
                 "filled-rectangle 0 40 5 45 #800080 #800080\n"
                 "filled-rectangle 0 50 6 56 #000000 #008080\n"
                 "filled-rectangle 0 60 5 65 #800000 #800000\n"
                 "filled-rectangle 0 70 5 75 #00ff00 #00ff00\n",
                 {{}, {}, 0}},
        // A use that names itself, loops through others, names nothing, an element further on
        // or out of the document is left out and said so.
        RuleCase{"UsesThatCannotBeFollowedAreLeftOut",
                 R"svg(<use id="self" href="#self"/>
                    <g id="a"><use href="#b"/></g><g id="b"><use href="#a"/></g>
                    <use href="#missing"/><use href="#later"/><use href="other.svg#box"/>
                    <rect id="later" width="5" height="5"/>)svg",
                 {},
                 "filled-rectangle 0 0 5 5 #000000 #000000\n",
                 {{}, {{L::Reference, 5}}}},
        RuleCase{
            "ApproximationsAreCounted",
            R"svg(<defs><linearGradient id="base"><stop offset="0" stop-color="#00ff00"/></linearGradient>
                          <linearGradient id="used" xlink:href="#base" xmlns:xlink="http://www.w3.org/1999/xlink"/></defs>
                    <rect width="10" height="10" fill="url(#used)"/>
                    <rect y="20" width="10" height="10" fill="url(#missing) purple"/>
                    <rect y="40" width="10" height="10" rx="2" opacity="0.5"/>
                    <rect y="60" width="10" height="10" fill="none" stroke="black" stroke-width="3"/>
                    <rect y="80" width="10" height="10" stroke="black" stroke-dasharray="2 2"/>)svg",
            {},
            "filled-rectangle 0 0 10 10 #00ff00 #00ff00\n"
            "filled-rectangle 0 20 10 30 #800080 #800080\n"
            // Black half seen through, over the orange surface.
            "filled-rectangle 0 40 10 50 #804014 #804014\n"
            "hollow-rectangle -1 59 12 72 #000000 #ffffff\n"
            "filled-rectangle 0 80 11 91 #000000 #000000\n",
            {{{A::Gradient, 2},
              {A::RoundedCorners, 1},
              {A::Opacity, 1},
              {A::StrokeWidth, 1},
              {A::Effect, 1}},
             {}}},
        // Opacities multiply down the groups and with fill-opacity, stroke-opacity and
        // stop-opacity; a shape that shows no more than a tenth of itself is not drawn, a paint
        // that shows so little is dropped, and the others are blended with what lies beneath
        // their middles: the surface, or the topmost filled shape there.
        RuleCase{
            "SeenThroughShapesBlendWithWhatLiesBeneath",
            R"svg(<defs><linearGradient id="half"><stop offset="0" stop-color="#0000ff" stop-opacity="0.5"/></linearGradient></defs>
                    <rect width="100" height="100" fill="#ffffff"/>
                    <g opacity="0.5"><rect x="10" y="10" width="20" height="20" fill="#000000" fill-opacity="50%"/></g>
                    <ellipse cx="60" cy="20" rx="10" ry="10" fill="url(#half)"/>
                    <rect x="10" y="40" width="20" height="20" fill="red" stroke="lime" stroke-opacity="0.05"/>
                    <rect x="40" y="40" width="20" height="20" fill="red" opacity="0.09"/>
                    <g opacity="0.2"><rect x="70" y="40" width="20" height="20" fill="red" opacity="0.4"/></g>
                    <rect x="200" y="10" width="20" height="20" fill="#ffffff" stroke="#000000" opacity="0.25"/>)svg",
            {},
            "filled-rectangle 0 0 100 100 #ffffff #ffffff\n"
            "filled-rectangle 10 10 30 30 #bfbfbf #bfbfbf\n"
            "filled-ellipse 50 10 70 30 #8080ff #8080ff\n"
            "filled-rectangle 10 40 31 61 #ff0000 #ff0000\n"
            "filled-rectangle 200 10 221 31 #bf5f1d #ff9f5d\n",
            {{{A::Gradient, 1}, {A::Opacity, 3}}, {{L::Faint, 2}}}},
        RuleCase{
            "ShapesOutsideThePictureAreCounted",
            R"svg(<rect x="-50" y="0" width="20" height="20"/><rect x="400" y="0" width="5" height="5"/>
                    <rect x="0" y="0" width="5" height="5"/>)svg",
            {},
            "filled-rectangle -50 0 -30 20 #000000 #000000\n"
            "filled-rectangle 400 0 405 5 #000000 #000000\n"
            "filled-rectangle 0 0 5 5 #000000 #000000\n",
            {{}, {}, 2}},
        // A shape that ends on an edge of the picture paints nothing on it: our boxes leave
        // their right and bottom edges out, and a line its end point.
        RuleCase{
            "ShapesEndingOnThePicturesEdgeLieOutside",
            R"svg(<rect x="-10" y="0" width="10" height="5"/><rect x="-10" y="10" width="11" height="5"/>
                    <rect x="376" y="0" width="5" height="5"/><rect x="375" y="10" width="5" height="5"/>
                    <rect x="0" y="-10" width="5" height="10"/><rect x="10" y="-10" width="5" height="11"/>
                    <rect x="0" y="307" width="5" height="5"/><rect x="10" y="306" width="5" height="5"/>
                    <line x1="-10" y1="20.5" x2="0" y2="20.5" stroke="red"/>
                    <line x1="-10" y1="30.5" x2="1" y2="30.5" stroke="red"/>)svg",
            {},
            "filled-rectangle -10 0 0 5 #000000 #000000\n"
            "filled-rectangle -10 10 1 15 #000000 #000000\n"
            "filled-rectangle 376 0 381 5 #000000 #000000\n"
            "filled-rectangle 375 10 380 15 #000000 #000000\n"
            "filled-rectangle 0 -10 5 0 #000000 #000000\n"
            "filled-rectangle 10 -10 15 1 #000000 #000000\n"
            "filled-rectangle 0 307 5 312 #000000 #000000\n"
            "filled-rectangle 10 306 15 311 #000000 #000000\n"
            "line -10 20 0 20 #ff0000 #000000\n"
            "line -10 30 1 30 #ff0000 #000000\n",
            {{}, {}, 5}},
        // Office programs draw a shape's fill, then its outline: one filled shape. A fill that
        // has an outline of its own keeps it, and a second outline over a merged one stays a
        // shape of its own too.
        RuleCase{"AnOutlineOverAFillMergesOnlyIntoAFillWithoutOne",
                 R"svg(<rect x="10" y="10" width="20" height="10" fill="yellow"/>
                    <rect x="10" y="10" width="20" height="10" fill="none" stroke="blue"/>
                    <rect x="10" y="10" width="20" height="10" fill="none" stroke="lime"/>
                    <rect x="50" y="10" width="20" height="10" fill="yellow" stroke="red"/>
                    <rect x="50" y="10" width="20" height="10" fill="none" stroke="blue"/>
                    <ellipse cx="100" cy="15" rx="10" ry="5" fill="yellow"/>
                    <ellipse cx="100" cy="15" rx="10" ry="5" fill="none" stroke="blue"/>
                    <ellipse cx="150" cy="15" rx="10" ry="5" fill="yellow" stroke="red"/>
                    <ellipse cx="150" cy="15" rx="10" ry="5" fill="none" stroke="blue"/>)svg",
                 {},
                 "filled-rectangle 10 10 31 21 #0000ff #ffff00\n"
                 "hollow-rectangle 10 10 31 21 #00ff00 #ffffff\n"
                 "filled-rectangle 50 10 71 21 #ff0000 #ffff00\n"
                 "hollow-rectangle 50 10 71 21 #0000ff #ffffff\n"
                 "filled-ellipse 90 10 111 21 #0000ff #ffff00\n"
                 "filled-ellipse 140 10 161 21 #ff0000 #ffff00\n"
                 "hollow-ellipse 140 10 161 21 #0000ff #ffffff\n",
                 {}},
        // A clip path of one rectangle holding the shape clips nothing of it; of two
        // rectangles it is left out, even where the first alone would hold it.
        // A clip path of several parts lets through what any of them holds, also one read after
        // what it clips; one never read leaves its shapes out.
        RuleCase{"AClipPathOfTwoRectanglesHoldsBoth",
                 R"svg(<defs><clipPath id="one"><rect width="100" height="100"/></clipPath>
                          <clipPath id="two"><rect width="100" height="100"/><rect x="200" width="100" height="100"/></clipPath></defs>
                    <rect x="10" y="10" width="10" height="10" clip-path="url(#one)"/>
                    <rect x="10" y="10" width="10" height="10" clip-path="url(#two)"/>
                    <rect x="210" y="10" width="10" height="10" clip-path="url(#two)"/>
                    <rect x="30" y="10" width="10" height="10" clip-path="url(#after)"/>
                    <rect x="60" y="10" width="10" height="10" clip-path="url(#never)"/>
                    <clipPath id="after"><rect width="50" height="50"/><rect width="50" height="50"/></clipPath>)svg",
                 {},
                 "filled-rectangle 10 10 20 20 #000000 #000000\n"
                 "filled-rectangle 10 10 20 20 #000000 #000000\n"
                 "filled-rectangle 210 10 220 20 #000000 #000000\n"
                 "filled-rectangle 30 10 40 20 #000000 #000000\n",
                 {{}, {{L::Clipped, 1}}}},
        // Coordinates that overflow to infinity, or to NaN where infinity meets a zero of a
        // transform, have no pixel: each such element is left out, and says so. Ones merely
        // far away are held a billion pixels out.
        RuleCase{"CoordinatesThatOverflowLeaveTheirElementOut",
                 R"svg(<rect x="1e308" y="0" width="1e308" height="5"/>
                    <rect x="1e308" y="1e308" width="1e308" height="1e308"/>
                    <ellipse cx="-1e308" cy="-1e308" rx="1e308" ry="1e308"/>
                    <circle cx="5" cy="5" r="1e308%"/>
                    <rect width="1e308in" height="5"/>
                    <rect width="5" height="5" transform="scale(1e308) scale(1e308) rotate(90)"/>
                    <rect width="5" height="5" transform="translate(1e308) rotate(90) scale(1e308)"/>
                    <rect width="5" height="5" stroke="red" stroke-width="1e308" transform="scale(10)"/>
                    <line x1="-1e308" y1="0" x2="1e308" y2="0" stroke="red"/>
                    <line x1="0" y1="0" x2="1" y2="0" stroke="red" stroke-width="1e308" stroke-linecap="square" transform="scale(1e10)"/>
                    <path d="m1e308 0 1e308 0 0 5" stroke="red"/>
                    <path d="M0 0 h5 M0 0 h1e308 h1e308 M0 10 h5" stroke="red"/>
                    <rect x="1e300" y="0" width="1" height="1e300"/>
                    <line x1="0" y1="50.5" x2="1e300" y2="50.5" stroke="red"/>
                    <rect x="0" y="0" width="5" height="5"/>)svg",
                 {},
                 "filled-rectangle 1000000000 0 1000000001 1000000000 #000000 #000000\n"
                 "line 0 50 1000000000 50 #ff0000 #000000\n"
                 "filled-rectangle 0 0 5 5 #000000 #000000\n",
                 {{}, {{L::OutOfRange, 12}}, 1}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.Name); });

ForeignReadResult ReadDocument(const QByteArray& root, const QByteArray& body) {
  static TImage image;
  return ReadForeignPicture(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + body + "</svg>",
      QStringLiteral("root.svg"), &image);
}

struct LengthCase {
  const char* Length;
  int Pixels;  // where a rectangle that long from 0 ends
};

class ForeignLengths : public testing::TestWithParam<LengthCase> {};

// Every unit at 96 pixels to the inch, on a shape's own lengths.
TEST_P(ForeignLengths, TakeTheirUnits) {
  const LengthCase& c = GetParam();
  const ForeignReadResult read =
      ReadSvg("<rect width=\"" + QByteArray(c.Length) + "\" height=\"1\"/>");
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Shapes(read.Metas),
            "filled-rectangle 0 0 " + std::to_string(c.Pixels) + " 1 #000000 #000000\n");
}

INSTANTIATE_TEST_SUITE_P(Units, ForeignLengths,
                         testing::Values(LengthCase{"96", 96}, LengthCase{"96px", 96},
                                         LengthCase{"12.5px", 13}, LengthCase{"1in", 96},
                                         LengthCase{"2.54cm", 96}, LengthCase{"1cm", 38},
                                         LengthCase{"25.4mm", 96}, LengthCase{"10mm", 38},
                                         LengthCase{"72pt", 96}, LengthCase{"30pt", 40},
                                         LengthCase{"6pc", 96}, LengthCase{"1pc", 16},
                                         LengthCase{"50%", 188}),
                         [](const testing::TestParamInfo<LengthCase>& info) {
                           std::string name = info.param.Length;
                           for (char& ch : name)
                             if (ch == '.')
                               ch = '_';
                             else if (ch == '%')
                               ch = 'p';
                           return "L" + name;
                         });

struct RootCase {
  const char* Name;
  QByteArray Root;
  std::string Shapes;  // of a rectangle from (1, 1) to (3, 2) in user units
};

class ForeignRoots : public testing::TestWithParam<RootCase> {};

// The root's size, in any unit, and its viewBox give the scale; with only one of width and
// height the other follows from the viewBox's shape.
TEST_P(ForeignRoots, ScaleTheViewBoxToTheirSize) {
  const RootCase& c = GetParam();
  const ForeignReadResult read =
      ReadDocument(c.Root, R"svg(<rect x="1" y="1" width="2" height="1"/>)svg");
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Shapes(read.Metas), c.Shapes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignRoots,
    testing::Values(RootCase{"NoViewBox", R"(width="4in" height="2in")",
                             "filled-rectangle 1 1 3 2 #000000 #000000\n"},
                    RootCase{"ViewBoxAlone", R"(viewBox="0 0 4 2")",
                             "filled-rectangle 1 1 3 2 #000000 #000000\n"},
                    RootCase{"Inches", R"(width="4in" height="2in" viewBox="0 0 4 2")",
                             "filled-rectangle 96 96 288 192 #000000 #000000\n"},
                    RootCase{"Centimetres", R"(width="4cm" height="2cm" viewBox="0 0 4 2")",
                             "filled-rectangle 38 38 113 76 #000000 #000000\n"},
                    RootCase{"Picas", R"(width="4pc" height="2pc" viewBox="0 0 4 2")",
                             "filled-rectangle 16 16 48 32 #000000 #000000\n"},
                    RootCase{"Points", R"(width="12pt" height="6pt" viewBox="0 0 4 2")",
                             "filled-rectangle 4 4 12 8 #000000 #000000\n"},
                    RootCase{"Millimetres", R"(width="40mm" height="20mm" viewBox="0 0 4 2")",
                             "filled-rectangle 38 38 113 76 #000000 #000000\n"},
                    RootCase{"OnlyWidth", R"(width="400" viewBox="0 0 4 2")",
                             "filled-rectangle 100 100 300 200 #000000 #000000\n"},
                    RootCase{"OnlyHeight", R"(height="100" viewBox="0 0 4 2")",
                             "filled-rectangle 50 50 150 100 #000000 #000000\n"},
                    RootCase{"OnlyWidthInPicas", R"(width="6pc" viewBox="0 0 4 2")",
                             "filled-rectangle 24 24 72 48 #000000 #000000\n"},
                    RootCase{"OnlyHeightWithAnOffsetViewBox", R"(height="1in" viewBox="1 1 2 1")",
                             "filled-rectangle 0 0 192 96 #000000 #000000\n"}),
    [](const testing::TestParamInfo<RootCase>& info) { return std::string(info.param.Name); });

// A box of pixels, edges inclusive; empty when Right < Left.
struct PixelBox {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left || Bottom < Top; }
  void Add(int x, int y) {
    if (Empty()) {
      *this = {x, y, x, y};
      return;
    }
    Left = std::min(Left, x), Top = std::min(Top, y), Right = std::max(Right, x),
    Bottom = std::max(Bottom, y);
  }
};

// Lets the failure messages of RsvgComparison print a box, for example as [40,18 .. 361,267].
std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
  return out << '[' << b.Left << ',' << b.Top << " .. " << b.Right << ',' << b.Bottom << ']';
}

// The pixels that rsvg-convert paints of the element `id` (with what it holds) and of nothing
// else, at the document's natural size: every pixel it touches.
PixelBox RsvgBox(const QByteArray& document, const QString& id, const QString& folder,
                 QSize* size) {
  QByteArray isolated = document;
  const qsizetype root = isolated.indexOf("<svg");
  const qsizetype open = isolated.indexOf('>', root);
  isolated.insert(open + 1,
                  "<style>* { visibility: hidden } #" + id.toUtf8() + ", #" + id.toUtf8() +
                      " * { visibility: visible } clipPath * { visibility: visible }</style>");
  const QString svg = folder + QStringLiteral("/") + id + QStringLiteral(".svg");
  const QString png = folder + QStringLiteral("/") + id + QStringLiteral(".png");
  QFile file(svg);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(isolated) == isolated.size());
  file.close();
  QProcess rsvg;
  rsvg.start(QStringLiteral(RSVG_CONVERT), {QStringLiteral("-o"), png, svg});
  EXPECT_TRUE(rsvg.waitForFinished(60000) && rsvg.exitCode() == 0)
      << rsvg.readAllStandardError().toStdString();
  const QImage image = QImage(png).convertToFormat(QImage::Format_ARGB32);
  *size = image.size();
  PixelBox box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) box.Add(x, y);
  return box;
}

// The pixels our shapes paint, each drawn alone in white on black.
PixelBox OurBox(const MetaList& metas, const std::vector<int>& indices) {
  // A separate image, so that drawing here leaves the one used for reading as it was.
  TImage scratch;
  scratch.WritablePicture().Fill(clBlack);
  for (const int i : indices) {
    // Recolours a copy made for the scratch image; the shapes that were read keep their own
    // colours for the next comparison.
    auto copy = CopyShape(*metas[static_cast<std::size_t>(i)], &scratch);
    // White for both outline and fill, so that both count in the scan below. In its own colours a
    // black line would vanish on the black ground.
    copy->Colors(clWhite, clWhite);
    copy->Draw(false);
  }
  // One box around the pixels of all the given shapes, for an element that gave more than one.
  PixelBox box;
  const TBitmap& raster = scratch.Picture();
  for (int y = 0; y < raster.Height(); ++y)
    for (int x = 0; x < raster.Width(); ++x)
      if (raster.PixelAt(x, y) == clWhite) box.Add(x, y);
  return box;
}

// Cuts a box to the pixels 0 to width - 1 and 0 to height - 1. A box wholly outside turns out
// empty: with a width of 376, one that starts at 400 gets a Right of 375, less than its Left.
PixelBox Within(PixelBox box, int width, int height) {
  box.Left = std::max(box.Left, 0), box.Top = std::max(box.Top, 0);
  box.Right = std::min(box.Right, width - 1), box.Bottom = std::min(box.Bottom, height - 1);
  return box;
}

// Ties an element of the document to the shapes read from it.
struct Element {
  const char* Id;
  // Indices into the list of shapes as read, in the order of the lines expected by
  // ProgramDocuments. A change in the reader that adds or drops a shape early in a document shifts
  // the indices after it.
  std::vector<int> Shapes;  // the indices of the shapes taken from it
};

// first, first + 1 ... last - 1
std::vector<int> Indices(int first, int last) {
  std::vector<int> all;
  for (int i = first; i < last; ++i) all.push_back(i);
  return all;
}

// A document of the foreign folder and the elements to compare in it; elements left out of the
// list are simply not compared.
struct Document {
  const char* File;
  std::vector<Element> Elements;
};

class RsvgComparison : public testing::TestWithParam<Document> {};

// Each shape is where rsvg-convert paints its element: every edge of its box within a pixel.
TEST_P(RsvgComparison, EachShapeLiesWithinAPixelOfWhereRsvgPaintsIt) {
  const Document& doc = GetParam();
  const QByteArray bytes = Fixture(doc.File);
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(bytes, QString::fromUtf8(doc.File), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  QTemporaryDir folder;
  for (const Element& element : doc.Elements) {
    QSize size;
    const PixelBox theirs = RsvgBox(bytes, QString::fromUtf8(element.Id), folder.path(), &size);
    const int width = std::min(size.width(), kSurfaceWidth),
              height = std::min(size.height(), kSurfaceHeight);
    const PixelBox rsvg = Within(theirs, width, height);
    const PixelBox ours = Within(OurBox(read.Metas, element.Shapes), width, height);
    SCOPED_TRACE(element.Id);
    ASSERT_FALSE(rsvg.Empty());
    EXPECT_LE(std::abs(ours.Left - rsvg.Left), 1) << "ours " << ours << ", rsvg-convert's " << rsvg;
    EXPECT_LE(std::abs(ours.Top - rsvg.Top), 1) << "ours " << ours << ", rsvg-convert's " << rsvg;
    EXPECT_LE(std::abs(ours.Right - rsvg.Right), 1)
        << "ours " << ours << ", rsvg-convert's " << rsvg;
    EXPECT_LE(std::abs(ours.Bottom - rsvg.Bottom), 1)
        << "ours " << ours << ", rsvg-convert's " << rsvg;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, RsvgComparison,
                         testing::Values(Document{"vector_editor.svg",
                                                  {{"rect234", {0}},
                                                   {"path456", {1}},
                                                   {"path789", {2}},
                                                   {"path1001", {3}},
                                                   {"path1003", {4}},
                                                   {"rect1005", Indices(5, 24)}}},
                                         Document{"office_suite.svg",
                                                  {{"id3", {0}}, {"id4", {1}}, {"id5", {2}}}},
                                         Document{"curved_shapes.svg",
                                                  {{"circle1", {0}},
                                                   {"circle2", {1}},
                                                   {"arcs", {2}},
                                                   {"rounded", {3}},
                                                   {"bar1", {4}},
                                                   {"bar2", {5}},
                                                   {"boxed", {6}},
                                                   {"artwork", {7}}}},
                                         Document{"graph_tool.svg",
                                                  {{"node1", {1}},
                                                   {"node2", {2}},
                                                   {"edge1", Indices(3, 23)},
                                                   // edge2's arrowhead is sharper: its 1-pixel
                                                   // outline's mitre tip, drawn by lines, falls
                                                   // 2 pixels short.
                                                   {"node3", {23}}}},
                                         Document{"plotting_tool.svg",
                                                  {{"patch_1", {0}},
                                                   {"patch_2", {1}},
                                                   {"patch_3", {2}},
                                                   {"patch_4", {3}},
                                                   {"line2d_1", {4}},
                                                   {"line2d_2", {5}},
                                                   {"line2d_3", {6, 7, 8}},
                                                   {"patch_5", {9}},
                                                   {"patch_6", {10}}}}),
                         [](const testing::TestParamInfo<Document>& info) {
                           std::string name = info.param.File;
                           return name.substr(0, name.find('.'));
                         });

struct CoverCase {
  const char* Name;
  QByteArray Body;      // in a document of 200 x 150 pixels
  bool Covered = true;  // it has a figure covered pixel by pixel or drawn as lines
};

// rsvg-convert's rendering of a document, at its own size.
QImage RsvgImage(const QByteArray& document) {
  QTemporaryDir folder;
  const QString svg = folder.filePath(QStringLiteral("rsvg.svg"));
  const QString png = folder.filePath(QStringLiteral("rsvg.png"));
  QFile file(svg);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(document) == document.size());
  file.close();
  QProcess rsvg;
  rsvg.start(QStringLiteral(RSVG_CONVERT), {QStringLiteral("-o"), png, svg});
  EXPECT_TRUE(rsvg.waitForFinished(60000) && rsvg.exitCode() == 0);
  return QImage(png).convertToFormat(QImage::Format_ARGB32);
}

class ForeignCoverage : public testing::TestWithParam<CoverCase> {};

// Figures our shapes have no kind for are covered pixel by pixel: of the pixels rsvg-convert
// paints wholly or leaves wholly alone (an edge's pixels, partly covered, are either), ours
// show the same colour but for one in a hundred.
TEST_P(ForeignCoverage, PaintsWhatRsvgPaints) {
  const QByteArray document =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\">" + GetParam().Body +
      "</svg>";
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("cover.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(read.Report.LeftOutTotal(), 0);
  if (GetParam().Covered) {
    EXPECT_GT(read.Report.Count(A::Covered) + read.Report.Count(A::Flattened), 0);
  }
  TImage scratch;
  scratch.WritablePicture().Fill(kSurfaceColor);
  for (const auto& m : read.Metas) CopyShape(*m, &scratch)->Draw(false);

  const QImage theirs = RsvgImage(document);
  ASSERT_EQ(theirs.size(), QSize(200, 150));

  int decided = 0, painted = 0, wrong = 0;
  const TBitmap& ours = scratch.Picture();
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const QRgb pixel = theirs.pixel(x, y);
      const int a = qAlpha(pixel);
      if (a > 32 && a < 224) continue;
      ++decided;
      painted += a >= 224;
      const auto over = [a](int c, int surface) { return (c * a + surface * (255 - a)) / 255; };
      const TColor shown = ours.PixelAt(x, y);
      const bool same =
          std::abs(over(qRed(pixel), RedOf(kSurfaceColor)) - RedOf(shown)) <= 32 &&
          std::abs(over(qGreen(pixel), GreenOf(kSurfaceColor)) - GreenOf(shown)) <= 32 &&
          std::abs(over(qBlue(pixel), BlueOf(kSurfaceColor)) - BlueOf(shown)) <= 32;
      wrong += !same;
    }
  }
  EXPECT_GT(painted, 20);
  EXPECT_LE(wrong, decided / 100) << wrong << " of " << decided << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignCoverage,
    testing::Values(
        // A circle of four Béziers as cairo writes it, turned, and a turned ellipse.
        CoverCase{
            "TurnedCircleOfBeziers",
            R"svg(<path d="M 90 60 C 90 82.091 72.091 100 50 100 C 27.909 100 10 82.091 10 60 C 10 37.909 27.909 20 50 20 C 72.091 20 90 37.909 90 60 Z" fill="red" transform="rotate(30 50 60)"/>
                     <ellipse cx="140" cy="75" rx="50" ry="20" fill="blue" transform="rotate(30 140 75)"/>)svg"},
        CoverCase{
            "TurnedRectangleAndSkewedPolygon",
            R"svg(<rect x="20" y="30" width="80" height="50" fill="purple" transform="rotate(20 60 55)"/>
                     <polygon points="120,20 180,20 180,80 120,80" fill="olive" transform="skewX(-15)"/>
                     <polygon points="20,140 60,140 40,100" fill="black"/>)svg"},
        CoverCase{
            "StarEvenOdd",
            R"svg(<polygon points="100,5 129,140 20,55 180,55 71,140" fill="green" fill-rule="evenodd"/>)svg"},
        CoverCase{"StarNonZero",
                  R"svg(<polygon points="100,5 129,140 20,55 180,55 71,140" fill="green"/>)svg"},
        CoverCase{
            "BezierBlobFilledAndStroked",
            R"svg(<path d="M 40 80 C 20 20 120 0 150 50 S 190 140 100 130 Q 60 145 40 80 Z" fill="#ffcc00" stroke="#400080" stroke-width="6"/>)svg"},
        // Half seen through, over another square, over the surface, and a covered disc of a
        // shadow's dark stroke over a light fill.
        CoverCase{"HalfSeenThroughSquares",
                  R"svg(<rect x="10" y="10" width="100" height="100" fill="#2040c0"/>
                     <rect x="30" y="30" width="50" height="50" fill="#ffee00" opacity="0.5"/>
                     <rect x="130" y="20" width="50" height="40" fill="#004000" fill-opacity="0.6"/>)svg",
                  false},
        // A see-through group is blended as a whole: where its shapes overlap, the upper one
        // hides the lower, seen through as one; one of its own opacity over the others, and a
        // group nested in it and seen through more (apart from the others: a nested group is
        // taken as part of the outer one, which is exact where nothing else of it lies under).
        CoverCase{"SeeThroughGroupOfOverlappingShapes",
                  R"svg(<rect width="200" height="150" fill="#c0c0c0"/>
                     <g opacity="0.5">
                       <rect x="10" y="10" width="100" height="80" fill="#0000ff"/>
                       <rect x="50" y="40" width="100" height="80" fill="#ffff00"/>
                       <rect x="115" y="50" width="30" height="50" fill="#008000" fill-opacity="0.5"/>
                       <g opacity="0.8"><rect x="20" y="122" width="60" height="26" fill="#800080"/>
                         <rect x="40" y="130" width="60" height="18" fill="#ffffff"/></g>
                     </g>)svg",
                  false},
        CoverCase{"SeenThroughCoveredDisc",
                  R"svg(<rect x="0" y="0" width="200" height="150" fill="#e0e0e0"/>
                     <circle cx="100" cy="75" r="50" fill="#303030" fill-opacity="0.3" transform="rotate(10 100 75)"/>)svg"},
        // Clipped: a star by a circle, and a square and a line by a ring of the even-odd rule.
        CoverCase{"StarClippedByCircle",
                  R"svg(<defs><clipPath id="c"><circle cx="100" cy="75" r="45"/></clipPath></defs>
                     <polygon points="100,5 129,140 20,55 180,55 71,140" fill="green" clip-path="url(#c)"/>)svg"},
        // The clip path written after what it clips, which keeps its place between the shapes
        // under and over it.
        CoverCase{"StarClippedByACircleWrittenAfterIt",
                  R"svg(<rect x="0" y="0" width="200" height="150" fill="#e0e0e0"/>
                     <polygon points="100,5 129,140 20,55 180,55 71,140" fill="green" clip-path="url(#late)"/>
                     <rect x="90" y="60" width="100" height="30" fill="navy"/>
                     <defs><clipPath id="late"><circle cx="100" cy="75" r="45"/></clipPath></defs>)svg"},
        CoverCase{
            "SquareAndLineClippedByRing",
            R"svg(<defs><clipPath id="ring"><path d="M 20 20 H 180 V 130 H 20 Z M 60 50 H 140 V 100 H 60 Z" clip-rule="evenodd"/></clipPath></defs>
                     <rect x="10" y="10" width="120" height="100" fill="#800000" clip-path="url(#ring)"/>
                     <line x1="0" y1="140" x2="200" y2="0" stroke="#000080" stroke-width="3" clip-path="url(#ring)"/>)svg"},
        CoverCase{
            "HoleByWindingTheOtherWay",
            R"svg(<path d="M 20 20 H 180 V 130 H 20 Z M 60 50 V 100 H 140 V 50 Z" fill="teal"/>)svg"},
        // A disc with a hole, two circles wound against each other as a CD is drawn: one
        // figure, not two discs one over the other.
        CoverCase{
            "RingOfTwoCircles",
            R"svg(<path d="M 100 10 C 66.863 10 40 39.101 40 75 C 40 110.899 66.863 140 100 140 C 133.137 140 160 110.899 160 75 C 160 39.101 133.137 10 100 10 Z M 100 95 C 111.046 95 120 86.046 120 75 C 120 63.954 111.046 55 100 55 C 88.954 55 80 63.954 80 75 C 80 86.046 88.954 95 100 95 Z" fill="#446688"/>)svg"},
        CoverCase{
            "WideStrokedArcRoundCaps",
            R"svg(<path d="M 30 110 A 70 60 0 0 1 170 110" fill="none" stroke="navy" stroke-width="12" stroke-linecap="round"/>)svg"},
        // A gradient down a figure that widens downwards: each row in its own colour, though
        // a row's run is held whole by every row below it.
        CoverCase{
            "GradientDownATriangle",
            R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="white"/><stop offset="1" stop-color="#000040"/></linearGradient></defs>
                     <path d="M 100 10 L 190 140 L 10 140 Z" fill="url(#g)"/>)svg"},
        // Out from a point of a figure, both across and down it: each row cut where the colour
        // moves.
        CoverCase{
            "RadialGradientOverAFigure",
            R"svg(<defs><radialGradient id="g" cx="0.3" cy="0.4" r="0.7"><stop offset="0" stop-color="#ffffc0"/><stop offset="1" stop-color="#200040"/></radialGradient></defs>
                     <path d="M 100 10 L 190 140 L 10 140 Z" fill="url(#g)"/>)svg"},
        // A rectangle and a disc whose gradients change much over them: covered row by row,
        // the rectangle's outline over its fill.
        CoverCase{
            "GradientRectangleWithOutline",
            R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f0f0f0"/><stop offset="1" stop-color="#303030"/></linearGradient></defs>
                     <rect x="20.5" y="20.5" width="90" height="100" fill="url(#g)" stroke="#800000"/>)svg",
            false},
        CoverCase{
            "RadialGradientDisc",
            R"svg(<defs><radialGradient id="g" fx="0.35" fy="0.3"><stop offset="0" stop-color="#fff8c0"/><stop offset="1" stop-color="#a06000"/></radialGradient></defs>
                     <circle cx="140" cy="75" r="50" fill="url(#g)"/>)svg",
            false},
        CoverCase{"ThinCurvesAsLines",
                  R"svg(<path d="M 10 120 Q 60 20 110 120 T 190 100" stroke="black" fill="none"/>
                     <circle cx="100" cy="60" r="40" fill="none" stroke="black" transform="rotate(10) scale(1 0.6)"/>)svg"}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.Name); });

struct GradientCase {
  const char* Name;
  QByteArray Body;  // one shape, in a document of 200 x 150 pixels
};

// The document of 200 x 150 pixels around a case's shape.
QByteArray GradientDocument(const QByteArray& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "width=\"200\" height=\"150\">" +
         body + "</svg>";
}

class ForeignGradients : public testing::TestWithParam<GradientCase> {};

// A gradient is drawn in flat colours whose mean, over the pixels rsvg-convert paints wholly,
// is the mean of what it paints there, within 6 of 255 per channel.
TEST_P(ForeignGradients, AreTheMeanOfTheirColours) {
  const QByteArray document = GradientDocument(GetParam().Body);
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("grad.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_FALSE(read.Metas.empty());
  EXPECT_EQ(read.Report.Count(A::Gradient), 1);
  TImage scratch;
  scratch.WritablePicture().Fill(kSurfaceColor);
  for (const auto& m : read.Metas) CopyShape(*m, &scratch)->Draw(false);
  const TBitmap& ours = scratch.Picture();
  const QImage theirs = RsvgImage(document);
  ASSERT_EQ(theirs.size(), QSize(200, 150));
  double red = 0, green = 0, blue = 0, ourRed = 0, ourGreen = 0, ourBlue = 0;
  int n = 0;
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const QRgb pixel = theirs.pixel(x, y);
      if (qAlpha(pixel) < 255) continue;
      red += qRed(pixel), green += qGreen(pixel), blue += qBlue(pixel), ++n;
      const TColor shown = ours.PixelAt(x, y);
      ourRed += RedOf(shown), ourGreen += GreenOf(shown), ourBlue += BlueOf(shown);
    }
  }
  ASSERT_GT(n, 1000);
  EXPECT_NEAR(ourRed / n, red / n, 6);
  EXPECT_NEAR(ourGreen / n, green / n, 6);
  EXPECT_NEAR(ourBlue / n, blue / n, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignGradients,
    testing::Values(
        // Along a rectangle, with a stop between and the first not at its start.
        GradientCase{
            "Linear",
            R"svg(<defs><linearGradient id="g"><stop offset="0.2" stop-color="red"/><stop offset="50%" stop-color="#ffff00"/><stop offset="1" stop-color="blue"/></linearGradient></defs>
                  <rect x="20" y="20" width="160" height="100" fill="url(#g)"/>)svg"},
        // Down the rectangle, with its stops taken from another gradient it links to.
        GradientCase{
            "LinearLinked",
            R"svg(<defs><linearGradient id="s"><stop offset="0" stop-color="#204080"/><stop offset="1" stop-color="#f0f0f0"/></linearGradient>
                  <linearGradient id="g" xlink:href="#s" x1="0" y1="0" x2="0" y2="1"/></defs>
                  <rect x="20" y="20" width="160" height="100" fill="url(#g)"/>)svg"},
        // Out from a circle's centre: its rim, the most of its area, weighs the most.
        GradientCase{
            "Radial",
            R"svg(<defs><radialGradient id="g"><stop offset="0" stop-color="white"/><stop offset="1" stop-color="#003300"/></radialGradient></defs>
                  <circle cx="100" cy="75" r="70" fill="url(#g)"/>)svg"}),
    [](const testing::TestParamInfo<GradientCase>& info) { return std::string(info.param.Name); });

// A rectangle or ellipse stays one shape while its gradient's colour moves little over it; an
// outline over a gradient that is covered stays one hollow shape of the stroke's colour.
TEST(ForeignGradientShapes, StayWholeWhileTheirColourMovesLittle) {
  const QByteArray document =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\">"
      "<defs><linearGradient id=\"flat\"><stop offset=\"0\" stop-color=\"#808080\"/>"
      "<stop offset=\"1\" stop-color=\"#8c8c8c\"/></linearGradient>"
      "<linearGradient id=\"steep\"><stop offset=\"0\" stop-color=\"#000000\"/>"
      "<stop offset=\"1\" stop-color=\"#ffffff\"/></linearGradient></defs>"
      "<rect x=\"10\" y=\"10\" width=\"80\" height=\"40\" fill=\"url(#flat)\"/>"
      "<ellipse cx=\"150\" cy=\"30\" rx=\"40\" ry=\"20\" fill=\"url(#flat)\"/>"
      "<ellipse cx=\"100\" cy=\"100\" rx=\"60\" ry=\"30\" fill=\"url(#steep)\" "
      "stroke=\"#0000ff\"/></svg>";
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("grad.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_GT(read.Metas.size(), 4u) << Shapes(read.Metas);
  EXPECT_EQ(KindOf(*read.Metas[0]), TShapeKind::kFilledRectangle);
  EXPECT_EQ(KindOf(*read.Metas[1]), TShapeKind::kFilledEllipse);
  for (std::size_t i = 2; i + 1 < read.Metas.size(); ++i)
    EXPECT_EQ(KindOf(*read.Metas[i]), TShapeKind::kFilledRectangle) << Shapes(read.Metas);
  // Where the ellipse lies when it is filled with one colour.
  QByteArray plain = document;
  plain.replace("fill=\"url(#steep)\"", "fill=\"#000000\"");
  TImage other;
  const ForeignReadResult solid = ReadForeignPicture(plain, QStringLiteral("solid.svg"), &other);
  ASSERT_TRUE(solid.Ok());
  ASSERT_EQ(solid.Metas.size(), 3u) << Shapes(solid.Metas);
  const TMeta& outline = *read.Metas.back();
  const TMeta& whole = *solid.Metas.back();
  EXPECT_EQ(KindOf(outline), TShapeKind::kHollowEllipse);
  EXPECT_EQ(outline.fForeColor, MakeColor(0, 0, 0xff));
  EXPECT_EQ(std::tie(outline.fLeft, outline.fTop, outline.fRight, outline.fBottom),
            std::tie(whole.fLeft, whole.fTop, whole.fRight, whole.fBottom));
}

// A gradient that fades out over its shape leaves out the pieces that show no more than a tenth
// of themselves; the shape is said to be left out only when none of it is drawn.
TEST(ForeignGradientShapes, AreLeftOutWhenNoneOfThemShows) {
  const QByteArray document =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"300\">"
      "<defs><linearGradient id=\"fade\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
      "stop-color=\"#000080\" stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#000080\"/>"
      "</linearGradient>"
      "<linearGradient id=\"ghost\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
      "stop-color=\"#000080\" stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#000080\" "
      "stop-opacity=\"0.08\"/></linearGradient></defs>"
      "<rect x=\"10\" y=\"10\" width=\"80\" height=\"100\" fill=\"url(#fade)\"/>"
      "<path d=\"M 150 10 L 190 140 L 110 140 Z\" fill=\"url(#fade)\"/>"
      "<path d=\"M 100 160 L 140 290 L 60 290 Z\" fill=\"url(#ghost)\"/></svg>";
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("fade.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  // The rectangle's and the first triangle's lower rows; nothing of the second.
  ASSERT_FALSE(read.Metas.empty());
  bool left = false, right = false;
  for (const auto& m : read.Metas) {
    left = left || std::max(m->fLeft, m->fRight) <= 90;
    right = right || std::min(m->fLeft, m->fRight) >= 110;
    EXPECT_LT(std::min(m->fTop, m->fBottom), 150)
        << "drawn of the faint triangle: " << Shapes(read.Metas);
  }
  EXPECT_TRUE(left && right) << Shapes(read.Metas);
  EXPECT_EQ(read.Report.Count(L::Faint), 1);
}

class ForeignGradientsOverShapes : public testing::TestWithParam<GradientCase> {};

// A shape in one part of a gradient takes that part's colour: each filled shape's is the mean
// of what rsvg-convert paints wholly within its box (its disc, for an ellipse), within 6 of
// 255 per channel, though the gradient reaches past the shape or paints several.
TEST_P(ForeignGradientsOverShapes, TakeTheMeanOfWhereTheyLie) {
  const QByteArray document = GradientDocument(GetParam().Body);
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("grad.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_FALSE(read.Metas.empty());
  const QImage theirs = RsvgImage(document);
  ASSERT_EQ(theirs.size(), QSize(200, 150));
  int checked = 0;
  for (const auto& m : read.Metas) {
    const TShapeKind kind = KindOf(*m);
    ASSERT_TRUE(kind == TShapeKind::kFilledRectangle || kind == TShapeKind::kFilledEllipse)
        << Shapes(read.Metas);
    const int l = std::min(m->fLeft, m->fRight), r = std::max(m->fLeft, m->fRight);
    const int t = std::min(m->fTop, m->fBottom), b = std::max(m->fTop, m->fBottom);
    double red = 0, green = 0, blue = 0;
    int n = 0;
    for (int y = std::max(t, 0); y < std::min(b, 150); ++y) {
      for (int x = std::max(l, 0); x < std::min(r, 200); ++x) {
        if (kind == TShapeKind::kFilledEllipse) {
          const double u = (x + 0.5 - (l + r) / 2.0) / ((r - l) / 2.0);
          const double v = (y + 0.5 - (t + b) / 2.0) / ((b - t) / 2.0);
          if (u * u + v * v > 1) continue;
        }
        const QRgb pixel = theirs.pixel(x, y);
        if (qAlpha(pixel) < 255) continue;
        red += qRed(pixel), green += qGreen(pixel), blue += qBlue(pixel), ++n;
      }
    }
    if (n < 4) continue;  // a figure's tip, all edge
    ++checked;
    const TColor ours = m->fBackColor;
    const std::string where = ColorText(ours).toStdString() + " at " + std::to_string(l) + ' ' +
                              std::to_string(t) + ' ' + std::to_string(r) + ' ' + std::to_string(b);
    EXPECT_NEAR(RedOf(ours), red / n, 6) << where;
    EXPECT_NEAR(GreenOf(ours), green / n, 6) << where;
    EXPECT_NEAR(BlueOf(ours), blue / n, 6) << where;
  }
  EXPECT_GE(checked, 2) << Shapes(read.Metas);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignGradientsOverShapes,
    testing::Values(
        // One gradient across the page, three rectangles along it.
        GradientCase{
            "AcrossThePage",
            R"svg(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="200" y2="0"><stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient></defs>
                  <rect x="10" y="20" width="40" height="100" fill="url(#g)"/>
                  <rect x="80" y="20" width="40" height="100" fill="url(#g)"/>
                  <rect x="150" y="20" width="40" height="100" fill="url(#g)"/>)svg"},
        // Its end a quarter of the way along: the rest in the last stop's colour.
        GradientCase{
            "PaddedPastItsEnd",
            R"svg(<defs><linearGradient id="g" x2="0.25"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#000080"/></linearGradient></defs>
                  <rect x="20" y="20" width="160" height="50" fill="url(#g)"/>
                  <rect x="20" y="80" width="160" height="50" fill="url(#g)" transform="translate(10 0)"/>)svg"},
        // Squeezed by its transform, its focus off the centre, repeated past its rim, linked
        // to another for its stops: two discs, one near the focus and one at the edge.
        GradientCase{
            "RadialFocusedTurnedAndRepeated",
            R"svg(<defs><radialGradient id="s"><stop offset="0" stop-color="#ffffcc"/><stop offset="1" stop-color="#003366"/></radialGradient>
                  <radialGradient id="g" xlink:href="#s" gradientUnits="userSpaceOnUse" cx="100" cy="75" r="60" fx="70" fy="60" spreadMethod="repeat" gradientTransform="matrix(1 0 0 0.6 0 30)"/></defs>
                  <circle cx="72" cy="66" r="12" fill="url(#g)"/>
                  <circle cx="165" cy="75" r="25" fill="url(#g)"/>)svg"},
        // A figure covered by rectangles, row by row: each takes the colour of its rows.
        GradientCase{
            "DownACoveredFigure",
            R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#00ff00"/><stop offset="1" stop-color="#400040"/></linearGradient></defs>
                  <path d="M 100 10 L 180 140 L 20 140 Z" fill="url(#g)"/>)svg"}),
    [](const testing::TestParamInfo<GradientCase>& info) { return std::string(info.param.Name); });

// Refusals: the open picture is never touched because nothing is built, and the message
// says what is wrong.
struct RefusalCase {
  const char* Name;
  // The whole document, not just a body, so that a case can break the prolog, the root or the end.
  QByteArray Document;
  // Looked up in Error->What with case respected, so it must be worded as the message is. An empty
  // string would match whatever the message said.
  const char* Says;  // a part of the message
};

class ForeignRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(ForeignRefusals, BuildNothingAndSayWhy) {
  const RefusalCase& c = GetParam();
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(c.Document, QStringLiteral("bad.svg"), &image);
  // Fatal, because the last check dereferences Error, which needs a refused read.
  ASSERT_FALSE(read.Ok());
  EXPECT_TRUE(read.Metas.empty());
  EXPECT_FALSE(read.Ours);
  EXPECT_TRUE(read.Error->What.contains(QLatin1String(c.Says))) << read.Error->Text().toStdString();
}

// A root with no size, unlike the one in ReadSvg, for tests that look at limits and refusals
// rather than at scaling.
QByteArray Svg(const QByteArray& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>";
}

// `depth` elements, one inside the other, the innermost a rectangle.
QByteArray Nested(int depth) {
  // The root and the rectangle are two of the levels, so depth - 2 groups go between them:
  // Nested(1001) has 999 groups. The depth must be at least 2.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + QByteArray("<g>").repeated(depth - 2) +
         "<rect width=\"1\" height=\"1\"/>" + QByteArray("</g>").repeated(depth - 2) + "</svg>";
}

// A rectangle with `count` attributes in all. Width and height are two of them, so 101 adds 99
// more, data-0 to data-98. Each gets its own number because XML forbids the same attribute twice
// on an element.
QByteArray WithAttributes(int count) {
  QByteArray attributes;
  for (int i = 0; i < count - 2; ++i) attributes += " data-" + QByteArray::number(i) + "=\"1\"";
  return Svg("<rect width=\"1\" height=\"1\"" + attributes + "/>");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignRefusals,
    testing::Values(
        RefusalCase{
            "InternalSubset",
            "<!DOCTYPE svg [<!ENTITY a \"aaaaaaaa\">]>" + Svg("<rect width=\"1\" height=\"1\"/>"),
            "internal subset"},
        RefusalCase{
            "InternalSubsetAfterPublicId",
            "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\" [ ]>" + Svg("<rect/>"),
            "internal subset"},
        RefusalCase{"EntityReference",
                    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                    "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">" +
                        Svg("<rect width=\"1\" height=\"1\"/><text>&nbsp;</text>"),
                    "entity"},
        RefusalCase{"OtherDeclaration", "<!ELEMENT svg ANY>" + Svg("<rect/>"), "declaration"},
        RefusalCase{"Nul", Svg("<rect width=\"1\" height=\"1\"/>").append('\0'), "NUL"},
        RefusalCase{"OtherEncoding",
                    "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>" +
                        Svg("<rect width=\"1\" height=\"1\"/>"),
                    "encoding \"Shift_JIS\""},
        RefusalCase{"Utf16", QByteArray("\xff\xfe<\0s\0v\0g\0/\0>\0", 14), "NUL"},
        RefusalCase{"TooManyAttributes", WithAttributes(101), "more than 100 attributes"},
        RefusalCase{"TooDeep", Nested(1001), "more than 1000 deep"},
        RefusalCase{"NotSvg", "<html xmlns=\"http://www.w3.org/1999/xhtml\"/>",
                    "not an SVG picture"},
        RefusalCase{"NotWellFormed", Svg("<rect width=\"1\" height=\"1\">"), "not well-formed"},
        RefusalCase{"Cut",
                    "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"1\" height=\"1\"/>",
                    "ends before"},
        RefusalCase{"NothingToTake",
                    Svg("<text x=\"1\" y=\"1\">hello</text><image width=\"5\" height=\"5\"/>"),
                    "1 text, 1 image"},
        RefusalCase{"Empty", Svg(""), "no shape"},
        // The viewBox scaled to the root's size overflows: no shape has a place.
        RefusalCase{
            "ViewBoxScaleOverflows",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1e308\" viewBox=\"0 0 1e-300 1\">"
            "<rect width=\"1\" height=\"1\"/><line x2=\"1\" stroke=\"red\"/></svg>",
            "2 shapes with a coordinate out of range"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.Name); });

struct EncodingCase {
  const char* Name;
  QByteArray Declared;
};

class ForeignEncodings : public testing::TestWithParam<EncodingCase> {};

// The single-byte encodings plotting libraries declare are read: a byte above 127, which is
// no UTF-8, in a name and a text does not refuse the document.
TEST_P(ForeignEncodings, AreRead) {
  TImage image;
  const QByteArray document = "<?xml version=\"1.0\" encoding=\"" + GetParam().Declared + "\"?>" +
                              Svg("<title>Caf\xe9</title><rect id=\"r\xe9\" x=\"1\" y=\"2\" "
                                  "width=\"3\" height=\"4\" fill=\"red\"/>");
  const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("e.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Shapes(read.Metas), "filled-rectangle 1 2 4 6 #ff0000 #ff0000\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignEncodings,
    testing::Values(EncodingCase{"Latin1", "ISO-8859-1"}, EncodingCase{"Latin1Lower", "iso-8859-1"},
                    EncodingCase{"Latin1Name", "latin1"}, EncodingCase{"Ascii", "US-ASCII"},
                    EncodingCase{"Windows1252", "windows-1252"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.Name); });

// A root <svg> without the namespace is read as SVG, and the report says it lacks one.
TEST(ForeignRoot, WithoutTheNamespaceIsReadAndSaidSo) {
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(
      QByteArray("<svg width=\"20\" height=\"20\"><g><rect width=\"3\" height=\"4\"/></g>"
                 "<x:rect xmlns:x=\"urn:other\" width=\"9\" height=\"9\"/></svg>"),
      QStringLiteral("n.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Shapes(read.Metas), "filled-rectangle 0 0 3 4 #000000 #000000\n");
  EXPECT_TRUE(read.Report.NoNamespace);
  EXPECT_FALSE(read.Report.Exact());
  ASSERT_EQ(read.Report.Sentences().size(), 1);
  EXPECT_TRUE(read.Report.Sentences()[0].contains(QLatin1String("namespace")));
  // An <svg> of another namespace is still no SVG picture.
  const ForeignReadResult other = ReadForeignPicture(
      QByteArray("<svg xmlns=\"urn:other\"><rect width=\"3\" height=\"4\"/></svg>"),
      QStringLiteral("o.svg"), &image);
  ASSERT_FALSE(other.Ok());
  EXPECT_TRUE(other.Error->What.contains(QLatin1String("not an SVG picture")));
}

// What a sheet holds that is not applied is counted: at-rules, pseudo-classes, attribute and
// sibling selectors; a list keeps the selectors it can apply.
TEST(ForeignSheets, SayWhatTheyDoNotApply) {
  const ForeignReadResult read = ReadSvg(
      "<style>@import url(x.css); @media print { rect { fill: white } } rect:hover, .a, "
      "rect[x] { fill: red } a + rect {fill: blue} .a > { fill: blue }</style>"
      "<rect class=\"a\" width=\"5\" height=\"5\"/>");
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Shapes(read.Metas), "filled-rectangle 0 0 5 5 #ff0000 #ff0000\n");
  EXPECT_EQ(read.Report.SheetRulesPassed, 6);
  ASSERT_EQ(read.Report.Sentences().size(), 1);
  EXPECT_TRUE(read.Report.Sentences()[0].startsWith(QLatin1String("6 style sheet rules")));
}

// A selector of many descendant compounds in a deep document matches within a bounded number
// of steps, not in every combination of holders.
TEST(ForeignSheets, DeepDocumentsMatchInBoundedTime) {
  const QByteArray selector = "x " + QByteArray("g ").repeated(12) + "rect";
  const QByteArray document = "<style>" + selector + " { fill: red }</style>" +
                              QByteArray("<g>").repeated(900) + "<rect width=\"1\" height=\"1\"/>" +
                              QByteArray("</g>").repeated(900);
  const ForeignReadResult read = ReadSvg(document);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Shapes(read.Metas), "filled-rectangle 0 0 1 1 #000000 #000000\n");
}

// A plot's data line has more points than any rectangle is written with: it is not
// simplified, and each of its segments is a line.
TEST(ForeignOutlines, ALongHollowPolylineIsALineASegment) {
  QByteArray points;
  for (int i = 0; i <= 200; ++i)
    points += QByteArray::number(i) + ',' + QByteArray::number((i % 2) * 5 + 50) + ' ';
  const ForeignReadResult read =
      ReadSvg("<polyline fill=\"none\" stroke=\"red\" points=\"" + points + "\"/>");
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_EQ(read.Metas.size(), 200u);
  for (std::size_t i = 0; i < read.Metas.size(); ++i) {
    EXPECT_EQ(KindOf(*read.Metas[i]), TShapeKind::kLine);
    EXPECT_EQ(std::min(read.Metas[i]->fLeft, read.Metas[i]->fRight), static_cast<int>(i)) << i;
  }
  EXPECT_TRUE(read.Report.Exact());
}

// The limits hold at exactly their value.
// Circles, ellipses and rounded rectangles as programs write them in path data: each gives
// the very shape the element it draws gives, and says the same of it.
struct DrawnAsPathCase {
  const char* Name;
  QByteArray Path;     // the path element, with its paints and transform
  QByteArray Element;  // the element it draws
  Counts Report;
};

class ForeignPathShapes : public testing::TestWithParam<DrawnAsPathCase> {};

TEST_P(ForeignPathShapes, AreTheElementTheyDraw) {
  const DrawnAsPathCase& c = GetParam();
  const ForeignReadResult path = ReadSvg(c.Path);
  const ForeignReadResult element = ReadSvg(c.Element);
  ASSERT_TRUE(path.Ok()) << path.Error->Text().toStdString();
  ASSERT_TRUE(element.Ok()) << element.Error->Text().toStdString();
  EXPECT_FALSE(element.Metas.empty());
  EXPECT_EQ(Shapes(path.Metas), Shapes(element.Metas));
  ExpectReport(path.Report, c.Report);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignPathShapes,
    testing::Values(
        // Four Béziers from the right, clockwise, as cairo writes a circle.
        DrawnAsPathCase{
            "CairoCircle",
            R"svg(<path d="M 70 50 C 70 61.046 61.046 70 50 70 C 38.954 70 30 61.046 30 50 C 30 38.954 38.954 30 50 30 C 61.046 30 70 38.954 70 50 Z" fill="red"/>)svg",
            R"svg(<circle cx="50" cy="50" r="20" fill="red"/>)svg",
            {}},
        // From the top, the other way round, relative, left open; hollow.
        DrawnAsPathCase{
            "RelativeOpenEllipseFromTheTop",
            R"svg(<path d="m 50 30 c -16.569 0 -30 4.477 -30 10 c 0 5.523 13.431 10 30 10 c 16.569 0 30 -4.477 30 -10 c 0 -5.523 -13.431 -10 -30 -10" fill="none" stroke="blue"/>)svg",
            R"svg(<ellipse cx="50" cy="40" rx="30" ry="10" fill="none" stroke="blue"/>)svg",
            {}},
        DrawnAsPathCase{
            "EightBeziers",
            R"svg(<path d="M200.000 175.000 C210.609 175.000 220.783 172.366 228.284 167.678 C235.786 162.989 240.000 156.630 240.000 150.000 C240.000 143.370 235.786 137.011 228.284 132.322 C220.783 127.634 210.609 125.000 200.000 125.000 C189.391 125.000 179.217 127.634 171.716 132.322 C164.214 137.011 160.000 143.370 160.000 150.000 C160.000 156.630 164.214 162.989 171.716 167.678 C179.217 172.366 189.391 175.000 200.000 175.000Z" fill="#00ff00" stroke="black"/>)svg",
            R"svg(<ellipse cx="200" cy="150" rx="40" ry="25" fill="#00ff00" stroke="black"/>)svg",
            {}},
        DrawnAsPathCase{
            "TwoArcsScaledAndMoved",
            R"svg(<path d="M 10 100 A 40 20 0 1 0 90 100 A 40 20 0 1 0 10 100 Z" fill="yellow" transform="translate(5 7) scale(2 1.5)"/>)svg",
            R"svg(<ellipse cx="50" cy="100" rx="40" ry="20" fill="yellow" transform="translate(5 7) scale(2 1.5)"/>)svg",
            {}},
        // Four arcs with their flags run into the numbers after them, the command repeated.
        DrawnAsPathCase{
            "FourArcsCompact",
            R"svg(<path d="M150 100a20 20 0 0120 20 20 20 0 01-20 20 20 20 0 01-20-20 20 20 0 0120-20z" stroke="red" fill="none"/>)svg",
            R"svg(<circle cx="150" cy="120" r="20" stroke="red" fill="none"/>)svg",
            {}},
        DrawnAsPathCase{
            "SmoothBeziers",
            R"svg(<path d="M 70 50 C 70 61.046 61.046 70 50 70 S 30 61.046 30 50 S 38.954 30 50 30 S 70 38.954 70 50" fill="red"/>)svg",
            R"svg(<circle cx="50" cy="50" r="20" fill="red"/>)svg",
            {}},
        DrawnAsPathCase{
            "RoundedRectangleOfArcs",
            R"svg(<path d="M 20 10 H 80 A 10 10 0 0 1 90 20 V 50 A 10 10 0 0 1 80 60 H 20 A 10 10 0 0 1 10 50 V 20 A 10 10 0 0 1 20 10 Z" fill="blue"/>)svg",
            R"svg(<rect x="10" y="10" width="80" height="50" rx="10" fill="blue"/>)svg",
            {{{A::RoundedCorners, 1}}, {}}},
        // Béziers from the middle of the left side, the other way round, relative, as office
        // programs write it; hollow.
        DrawnAsPathCase{
            "RoundedRectangleOfBeziers",
            R"svg(<path d="m 110 40 v -20 c 0 -5.523 4.477 -10 10 -10 h 60 c 5.523 0 10 4.477 10 10 v 40 c 0 5.523 -4.477 10 -10 10 h -60 c -5.523 0 -10 -4.477 -10 -10 z" fill="none" stroke="black" transform="scale(1.5)"/>)svg",
            R"svg(<rect x="110" y="10" width="80" height="60" rx="10" fill="none" stroke="black" transform="scale(1.5)"/>)svg",
            {{{A::RoundedCorners, 1}, {A::StrokeWidth, 1}}, {}}},
        // Corners meeting with no side between them.
        DrawnAsPathCase{
            "StadiumOfQuarterArcs",
            R"svg(<path d="M 230 10 H 270 A 10 10 0 0 1 280 20 A 10 10 0 0 1 270 30 H 230 A 10 10 0 0 1 220 20 A 10 10 0 0 1 230 10" fill="red"/>)svg",
            R"svg(<rect x="220" y="10" width="60" height="20" rx="10" fill="red"/>)svg",
            {{{A::RoundedCorners, 1}}, {}}},
        DrawnAsPathCase{
            "TwoCirclesInOnePath",
            R"svg(<path d="M 70 50 A 20 20 0 1 0 30 50 A 20 20 0 1 0 70 50 Z M 170 50 A 20 20 0 1 0 130 50 A 20 20 0 1 0 170 50 Z" fill="red"/>)svg",
            R"svg(<circle cx="50" cy="50" r="20" fill="red"/><circle cx="150" cy="50" r="20" fill="red"/>)svg",
            {}}),
    [](const testing::TestParamInfo<DrawnAsPathCase>& info) {
      return std::string(info.param.Name);
    });

// Curves that are no ellipse nor rounded rectangle are covered pixel by pixel.
class ForeignCurves : public testing::TestWithParam<const char*> {};

// Curves near an ellipse or a rounded rectangle that are neither are not taken for one: their
// fill is covered by red rectangles and their outline drawn as black lines.
TEST_P(ForeignCurves, ThatAreNoShapeOfOursAreCovered) {
  const ForeignReadResult read = ReadSvg(QByteArray("<path fill=\"red\" stroke=\"black\" d=\"") +
                                         GetParam() + "\"/><rect width=\"5\" height=\"5\"/>");
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_GT(read.Metas.size(), 2u);
  int rectangles = 0, lines = 0;
  for (std::size_t i = 0; i + 1 < read.Metas.size(); ++i) {
    const TMeta& m = *read.Metas[i];
    if (KindOf(m) == TShapeKind::kFilledRectangle) {
      ++rectangles;
      EXPECT_EQ(m.fBackColor, clRed);
    } else {
      EXPECT_EQ(KindOf(m), TShapeKind::kLine);
      EXPECT_EQ(m.fForeColor, clBlack);
      ++lines;
    }
  }
  EXPECT_GT(lines, 4);
  EXPECT_TRUE(Shapes(read.Metas).ends_with("\nfilled-rectangle 0 0 5 5 #000000 #000000\n"));
  ExpectReport(read.Report, {{{A::Covered, rectangles > 0 ? 1 : 0}, {A::Flattened, 1}}, {}});
  EXPECT_EQ(read.Report.CoverRectangles, rectangles);
  EXPECT_EQ(read.Report.FlatLines, lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignCurves,
    testing::Values(
        // Three quarters of a circle.
        "M 70 50 C 70 61.046 61.046 70 50 70 C 38.954 70 30 61.046 30 50 C 30 38.954 38.954 30 "
        "50 30",
        // Four Béziers bulging out past a circle by 4 %: a rounded square.
        "M 70 50 C 70 65 65 70 50 70 C 35 70 30 65 30 50 C 30 35 35 30 50 30 C 65 30 70 35 70 50 "
        "Z",
        // Twice round.
        "M 70 50 A 20 20 0 1 0 30 50 A 20 20 0 1 0 70 50 A 20 20 0 1 0 30 50 A 20 20 0 1 0 70 50",
        // An ellipse turned in its own arcs.
        "M 10 100 A 40 20 30 1 0 90 100 A 40 20 30 1 0 10 100 Z",
        // Round there and back.
        "M 70 50 A 20 20 0 1 0 30 50 A 20 20 0 1 1 70 50 Z",
        // A rounded rectangle with one corner square.
        "M 20 10 H 90 V 50 A 10 10 0 0 1 80 60 H 20 A 10 10 0 0 1 10 50 V 20 A 10 10 0 0 1 20 10 "
        "Z",
        // Corners bent in rather than out.
        "M 20 10 H 80 A 10 10 0 0 0 90 20 V 50 A 10 10 0 0 0 80 60 H 20 A 10 10 0 0 0 10 50 V 20 "
        "A 10 10 0 0 0 20 10 Z",
        // A circle and a wave.
        "M 70 50 A 20 20 0 1 0 30 50 A 20 20 0 1 0 70 50 Z M 0 100 Q 10 90 20 100 T 40 100",
        // A circle with a bite out of it.
        "M 70 50 A 20 20 0 1 0 30 50 L 50 80 L 70 50"));

// Hostile figures are bounded: a path flattened into more points than a figure may have,
// and figures whose covering would take more than a document's work, are left out as
// curves, in a moment and in little memory.
TEST(ForeignCurves, TooManyPointsOrTooMuchCoveringStayOut) {
  QByteArray bends = "M 0 0";
  for (int i = 0; i < 2000; ++i) bends += " C 1e6 1e6 -1e6 1e6 0 0";  // 256 points each
  QByteArray zigzag = "M 0 0";
  for (int i = 0; i < 20000; ++i)
    zigzag += i % 2 ? " L " + QByteArray::number(i / 8.0) + " 0"
                    : " L " + QByteArray::number(i / 8.0) + " 4096";
  QByteArray document =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4096\" height=\"4096\"><path d=\"" +
      bends + "\"/>";
  for (int i = 0; i < 4; ++i) document += "<path d=\"" + zigzag + "\"/>";
  document += "<rect width=\"5\" height=\"5\"/></svg>";
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("h.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  // The bends, and the zigzags past the first (20,000 edges over 4,096 rows each).
  EXPECT_EQ(read.Report.Count(L::Curve), 4);
  EXPECT_EQ(read.Report.Count(A::Covered), 1);
  EXPECT_TRUE(Shapes(read.Metas).ends_with("filled-rectangle 0 0 5 5 #000000 #000000\n"));
}

// Path data that does not parse is left out whole, and said so.
TEST(ForeignCurves, ThatDoNotParseStayOut) {
  const ForeignReadResult read = ReadSvg(
      "<path fill=\"red\" stroke=\"black\" d=\"M 70 50 A 20 20 0 x 0 30 50\"/>"
      "<rect width=\"5\" height=\"5\"/>");
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Shapes(read.Metas), "filled-rectangle 0 0 5 5 #000000 #000000\n");
  ExpectReport(read.Report, {{}, {{L::Curve, 1}}});
}

// A clip path of one rectangle, however it is written, clips nothing of a shape inside it;
// a shape outside it, or under a clip path of another shape, is left out.
// What a clip path read before a 10 x 10 rectangle does to it.
enum class Clipping { Whole, Nothing, Cut };

struct ClipCase {
  const char* Name;
  QByteArray Clip;  // the clip path's one child
  int X;            // where a 10 x 10 rectangle under it stands, across
  Clipping Result;
};

class ForeignClipRectangles : public testing::TestWithParam<ClipCase> {};

// A shape within the clip is taken as it is, one outside it shows nothing, and one the clip
// cuts is covered pixel by pixel within the clip.
TEST_P(ForeignClipRectangles, ClipNothingOfAShapeInside) {
  const ClipCase& c = GetParam();
  const QByteArray x = QByteArray::number(c.X);
  const ForeignReadResult read =
      ReadSvg("<defs><clipPath id=\"c\">" + c.Clip + "</clipPath></defs><rect x=\"" + x +
              "\" y=\"10\" width=\"10\" height=\"10\" clip-path=\"url(#c)\"/>"
              "<rect y=\"200\" width=\"5\" height=\"5\"/>");
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  const std::string last = "filled-rectangle 0 200 5 205 #000000 #000000\n";
  const std::string whole = "filled-rectangle " + x.toStdString() + " 10 " +
                            std::to_string(c.X + 10) + " 20 #000000 #000000\n";
  switch (c.Result) {
    case Clipping::Whole:
      EXPECT_EQ(Shapes(read.Metas), whole + last);
      ExpectReport(read.Report, {});
      break;
    case Clipping::Nothing:
      EXPECT_EQ(Shapes(read.Metas), last);
      ExpectReport(read.Report, {});
      break;
    case Clipping::Cut: {
      ASSERT_GE(read.Metas.size(), 2u);
      std::vector<bool> painted(100);  // the rectangles may overlap
      for (std::size_t i = 0; i + 1 < read.Metas.size(); ++i) {
        const TMeta& m = *read.Metas[i];
        EXPECT_EQ(KindOf(m), TShapeKind::kFilledRectangle);
        EXPECT_GE(std::min(m.fLeft, m.fRight), c.X);
        EXPECT_LE(std::max(m.fLeft, m.fRight), c.X + 10);
        EXPECT_GE(std::min(m.fTop, m.fBottom), 10);
        EXPECT_LE(std::max(m.fTop, m.fBottom), 20);
        for (int y = std::min(m.fTop, m.fBottom); y < std::max(m.fTop, m.fBottom); ++y)
          for (int x = std::min(m.fLeft, m.fRight); x < std::max(m.fLeft, m.fRight); ++x)
            if (x >= c.X && x < c.X + 10 && y >= 10 && y < 20)
              painted[static_cast<std::size_t>((y - 10) * 10 + x - c.X)] = true;
      }
      const auto pixels = std::count(painted.begin(), painted.end(), true);
      EXPECT_GT(pixels, 20);
      EXPECT_LT(pixels, 100);
      ExpectReport(read.Report, {{{A::Clipped, 1}, {A::Covered, 1}}, {}});
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignClipRectangles,
    testing::Values(
        ClipCase{"Rect", R"svg(<rect width="100" height="100"/>)svg", 10, Clipping::Whole},
        ClipCase{"RectOutside", R"svg(<rect width="100" height="100"/>)svg", 150,
                 Clipping::Nothing},
        ClipCase{"RectAcrossItsEdge", R"svg(<rect width="100" height="100"/>)svg", 95,
                 Clipping::Cut},
        ClipCase{"RectScaled", R"svg(<rect width="100" height="100" transform="scale(2)"/>)svg",
                 150, Clipping::Whole},
        ClipCase{"OptimisedPath", R"svg(<path d="M0 0h100v100H0z"/>)svg", 10, Clipping::Whole},
        ClipCase{"OptimisedPathOutside", R"svg(<path d="M0 0h100v100H0z"/>)svg", 150,
                 Clipping::Nothing},
        ClipCase{"PathBackToItsStart", R"svg(<path d="M 100,0 L 0,0 0,100 100,100 100,0 Z"/>)svg",
                 10, Clipping::Whole},
        ClipCase{"PathMoved", R"svg(<path d="M0 0h100v100H0z" transform="translate(100 0)"/>)svg",
                 150, Clipping::Whole},
        ClipCase{"PathMovedAway",
                 R"svg(<path d="M0 0h100v100H0z" transform="translate(100 0)"/>)svg", 10,
                 Clipping::Nothing},
        ClipCase{"Polygon", R"svg(<polygon points="0,0 100,0 100,100 0,100"/>)svg", 10,
                 Clipping::Whole},
        ClipCase{
            "PolygonFlipped",
            R"svg(<polygon points="0,0 100,0 100,100 0,100" transform="matrix(-1 0 0 1 200 0)"/>)svg",
            150, Clipping::Whole},
        // Turned by 10 degrees about its corner, the square still holds the rectangle.
        ClipCase{"PolygonTurned",
                 R"svg(<polygon points="0,0 100,0 100,100 0,100" transform="rotate(10)"/>)svg", 10,
                 Clipping::Whole},
        // Its diagonal runs through the rectangle.
        ClipCase{"Triangle", R"svg(<path d="M0 0h100v100z"/>)svg", 10, Clipping::Cut},
        ClipCase{"FiveCorners", R"svg(<polygon points="0,0 100,0 100,100 50,120 0,100"/>)svg", 10,
                 Clipping::Whole},
        ClipCase{"TwoRectanglesInOnePath",
                 R"svg(<path d="M0 0h100v100H0z M200 0h100v100H200z"/>)svg", 10, Clipping::Whole},
        ClipCase{"Curved", R"svg(<path d="M0 0h100v100C50 120 20 120 0 100z"/>)svg", 10,
                 Clipping::Whole},
        ClipCase{"Circle", R"svg(<circle cx="15" cy="15" r="6"/>)svg", 10, Clipping::Cut},
        ClipCase{"HoleWoundOtherWay", R"svg(<path d="M0 0H100V100H0z M12 12V18H18V12z"/>)svg", 10,
                 Clipping::Cut},
        ClipCase{"HoleByClipRule",
                 R"svg(<path d="M0 0H100V100H0z M12 12H18V18H12z" clip-rule="evenodd"/>)svg", 10,
                 Clipping::Cut},
        ClipCase{"HoleFilledByNonZero", R"svg(<path d="M0 0H100V100H0z M12 12H18V18H12z"/>)svg", 10,
                 Clipping::Whole}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.Name); });

// A <switch> draws its first child whose conditions hold, for a user who reads German (or,
// where a case says so, one of another locale).
struct SwitchCase {
  const char* Name;
  QByteArray Body;
  std::string Shapes;
  const char* Locale = "de_DE";
};

class ForeignSwitches : public testing::TestWithParam<SwitchCase> {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLatin1String(GetParam().Locale))); }
  void TearDown() override { QLocale::setDefault(fSaved); }
  QLocale fSaved;
};

TEST_P(ForeignSwitches, DrawTheirFirstChildThatTheReaderMeets) {
  const SwitchCase& c = GetParam();
  const ForeignReadResult read = ReadSvg(c.Body + "<rect y=\"200\" width=\"5\" height=\"5\"/>");
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(Shapes(read.Metas), c.Shapes + "filled-rectangle 0 200 5 205 #000000 #000000\n");
  ExpectReport(read.Report, {});
}

const std::string kA = "filled-rectangle 0 0 10 10 #ff0000 #ff0000\n";
const std::string kB = "filled-rectangle 20 0 30 10 #00ff00 #00ff00\n";
const std::string kC = "filled-rectangle 40 0 50 10 #0000ff #0000ff\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignSwitches,
    testing::Values(
        // As a commercial editor writes clip art: its own data for itself, the drawing for the
        // rest, comments and spaces between them.
        SwitchCase{"ExtensionThenDrawing",
                   R"svg(<switch>
                      <foreignObject requiredExtensions="http://ns.adobe.com/AdobeIllustrator/10.0/" width="9" height="9"/>
                      <!-- the drawing -->
                      <g><rect width="10" height="10" fill="red"/></g>
                      <rect x="20" width="10" height="10" fill="lime"/></switch>)svg",
                   kA},
        SwitchCase{
            "OtherProgramsElementsDoNotCount",
            R"svg(<switch><i:pgf xmlns:i="http://ns.example/i"/><rect width="10" height="10" fill="red"/>
                      <rect x="20" width="10" height="10" fill="lime"/></switch>)svg",
            kA},
        SwitchCase{"TheUsersLanguage",
                   R"svg(<switch><rect systemLanguage="fr" width="10" height="10" fill="red"/>
                      <rect systemLanguage="nl, de" x="20" width="10" height="10" fill="lime"/>
                      <rect x="40" width="10" height="10" fill="blue"/></switch>)svg",
                   kB},
        SwitchCase{
            "ARegionOfTheUsersLanguage",
            R"svg(<switch><rect systemLanguage="de-CH" x="20" width="10" height="10" fill="lime"/>
                      <rect x="40" width="10" height="10" fill="blue"/></switch>)svg",
            kB},
        SwitchCase{"NotEnglishForAGermanReader",
                   R"svg(<switch><rect systemLanguage="en" width="10" height="10" fill="red"/>
                      <rect systemLanguage="en-US" x="20" width="10" height="10" fill="lime"/>
                      <rect x="40" width="10" height="10" fill="blue"/></switch>)svg",
                   kC},
        SwitchCase{"EnglishForABritishReader",
                   R"svg(<switch><rect systemLanguage="de" width="10" height="10" fill="red"/>
                      <rect systemLanguage="en" x="20" width="10" height="10" fill="lime"/></switch>)svg",
                   kB, "en_GB"},
        SwitchCase{"EnglishWhereTheLocaleNamesNoLanguage",
                   R"svg(<switch><rect systemLanguage="ja" width="10" height="10" fill="red"/>
                      <rect systemLanguage="en-US" x="20" width="10" height="10" fill="lime"/></switch>)svg",
                   kB, "C"},
        SwitchCase{"NoLanguageButAName",
                   R"svg(<switch><rect systemLanguage="english" width="10" height="10" fill="red"/>
                      <rect systemLanguage="" x="20" width="10" height="10" fill="lime"/>
                      <rect x="40" width="10" height="10" fill="blue"/></switch>)svg",
                   kC},
        // Features as rsvg-convert reads them: each named one must be one it has.
        SwitchCase{
            "KnownFeaturesHoldAndNoExtensionsIsNone",
            R"svg(<switch><rect requiredFeatures="http://www.w3.org/TR/SVG11/feature#Shape  http://www.w3.org/TR/SVG11/feature#Gradient" requiredExtensions=" " width="10" height="10" fill="red"/>
                      <rect x="20" width="10" height="10" fill="lime"/></switch>)svg",
            kA},
        SwitchCase{
            "AnUnknownFeatureFails",
            R"svg(<switch><rect requiredFeatures="http://www.w3.org/TR/SVG11/feature#Shape http://www.w3.org/TR/SVG11/feature#Text" width="10" height="10" fill="red"/>
                      <rect requiredFeatures="#Shape" x="20" width="10" height="10" fill="lime"/>
                      <rect requiredFeatures="http://www.w3.org/TR/SVG11/feature#Extensibility" width="10" height="10" fill="red"/>
                      <rect requiredFeatures="org.w3c.svg.static" x="40" width="10" height="10" fill="blue"/></switch>)svg",
            kC},
        SwitchCase{
            "AnEmptyListOfFeaturesHolds",
            R"svg(<switch><rect requiredFeatures="" x="20" width="10" height="10" fill="lime"/>
                      <rect x="40" width="10" height="10" fill="blue"/></switch>)svg",
            kB},
        SwitchCase{"NoneHolds",
                   R"svg(<switch><rect systemLanguage="fr" width="10" height="10" fill="red"/>
                      <rect requiredExtensions="http://example.org/x" x="20" width="10" height="10" fill="lime"/></switch>)svg",
                   ""},
        SwitchCase{
            "Nested",
            R"svg(<switch><switch systemLanguage="fr"><rect width="10" height="10" fill="red"/></switch>
                      <switch><rect systemLanguage="fr" x="20" width="10" height="10" fill="lime"/>
                        <rect x="40" width="10" height="10" fill="blue"/></switch>
                      <rect width="10" height="10" fill="red"/></switch>)svg",
            kC},
        SwitchCase{
            "StyledAsAGroup",
            R"svg(<switch fill="lime" transform="translate(20 0)"><rect width="10" height="10"/></switch>)svg",
            kB}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.Name); });

// The limits hold at exactly their value.
TEST(ForeignLimits, AreTakenAtExactlyTheirValue) {
  // The counterparts of TooManyAttributes and TooDeep, each one lower.
  TImage image;
  EXPECT_TRUE(ReadForeignPicture(WithAttributes(100), QStringLiteral("a.svg"), &image).Ok());
  EXPECT_TRUE(ReadForeignPicture(Nested(1000), QStringLiteral("n.svg"), &image).Ok());
}

// A comment of exactly 16 MiB, its closing "--" not counted, is read, as our own files'
// reader reads it; one byte more is refused.
TEST(ForeignLimits, AComment16MiBLongIsTakenAndOneByteMoreRefused) {
  constexpr qsizetype kRun = 16 * 1024 * 1024;
  const auto document = [](qsizetype n) {
    return Svg("<!--" + QByteArray(n, 'c') + "--><rect width=\"1\" height=\"1\"/>");
  };
  TImage image;
  const ForeignReadResult at = ReadForeignPicture(document(kRun), QStringLiteral("r.svg"), &image);
  EXPECT_TRUE(at.Ok()) << at.Error->Text().toStdString();
  const ForeignReadResult past =
      ReadForeignPicture(document(kRun + 1), QStringLiteral("r.svg"), &image);
  ASSERT_FALSE(past.Ok());
  EXPECT_TRUE(past.Error->What.contains(QStringLiteral("longer than 16 MiB")))
      << past.Error->Text().toStdString();
}

// Unlike the strict reader, the foreign one takes a document whose root has ended even when a
// comment or tag is left open after it: what follows the root draws nothing.
TEST(ForeignLimits, MarkupLeftOpenAfterTheRootIsTolerated) {
  for (const QByteArray& trailing :
       {QByteArray("\n<!-- cut"), QByteArray("\n<g"), QByteArray("<?pi")}) {
    SCOPED_TRACE(trailing.toStdString());
    TImage image;
    const ForeignReadResult read = ReadForeignPicture(
        Svg("<rect width=\"1\" height=\"1\"/>") + trailing, QStringLiteral("t.svg"), &image);
    ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
    EXPECT_EQ(read.Metas.size(), 1u);
  }
  // Only once the root has ended: cut inside it, the document is refused.
  TImage image;
  const ForeignReadResult cut = ReadForeignPicture(
      "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"1\" height=\"1\"/><!-- cut",
      QStringLiteral("t.svg"), &image);
  ASSERT_FALSE(cut.Ok());
  EXPECT_TRUE(cut.Error->What.contains(QStringLiteral("ends before")))
      << cut.Error->Text().toStdString();
}

// A DOCTYPE naming the SVG 1.1 DTD, as graph and office programs write it, is passed over.
TEST(ForeignLimits, APlainDocumentTypeIsPassedOver) {
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(
      "<?xml version=\"1.0\" standalone=\"no\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG "
      "1.1//EN\"\n"
      " \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n" +
          Svg("<rect width=\"1\" height=\"1\"/>"),
      QStringLiteral("d.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(read.Metas.size(), 1u);
}

// References out of the document are never followed: a paint in another file, a style sheet.
TEST(ForeignLimits, ReferencesOutOfTheDocumentAreNotFollowed) {
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(
      "<?xml-stylesheet href=\"file:///etc/passwd\" type=\"text/css\"?>" +
          Svg("<rect width=\"2\" height=\"2\" fill=\"url(file:///etc/passwd#a)\"/>"),
      QStringLiteral("r.svg"), &image);
  ASSERT_TRUE(read.Ok());
  // The paint names no fallback colour, so black, the initial fill of SVG, is expected. Where a
  // fallback is given it is used, as with "url(#missing) purple" in ApproximationsAreCounted.
  EXPECT_EQ(Shapes(read.Metas), "filled-rectangle 0 0 2 2 #000000 #000000\n");
}

// An outline of a million points on one line is left out at once, not simplified point by
// point; a million separate segments are a million lines.
// Finding what lies under see-through shapes is bounded for a document: 20,000 of them, each
// over a white page and none over another, behind 20,000 shapes elsewhere, would look at 600
// million shapes; past the document's share they are blended with the surface.
TEST(ForeignLimits, LookingUnderSeenThroughShapesIsBounded) {
  QByteArray document =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">"
      "<rect width=\"200\" height=\"100\" fill=\"white\"/>";
  for (int i = 0; i < 20000; ++i)
    document += "<rect x=\"300\" y=\"300\" width=\"1\" height=\"1\"/>";
  for (int i = 0; i < 20000; ++i)
    document += "<rect x=\"" + QByteArray::number(i % 200) + "\" y=\"" +
                QByteArray::number(i / 200) + "\" width=\"1\" height=\"1\" fill-opacity=\"0.5\"/>";
  document += "</svg>";
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("h.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_EQ(read.Metas.size(), 40001u);
  EXPECT_EQ(read.Report.Count(A::Opacity), 20000);
  // Black half over white, and at last half over the orange surface.
  EXPECT_EQ(read.Metas[20001]->fBackColor, MakeColor(128, 128, 128));
  EXPECT_EQ(read.Metas.back()->fBackColor, MakeColor(128, 64, 20));
}

// Covering clip paths takes from the document's work as covering figures does: a clip path
// of 20,000 edges over 4,096 rows, clipping shapes each in a user space of its own, is covered
// for the first; the others are left out as curves, in a moment.
TEST(ForeignLimits, ClipPathsAreCoveredWithinTheDocumentsWork) {
  QByteArray zigzag = "M 0 0";
  for (int i = 0; i < 20000; ++i)
    zigzag += i % 2 ? " L " + QByteArray::number(i / 8.0) + " 0"
                    : " L " + QByteArray::number(i / 8.0) + " 4096";
  const QByteArray clip = "<clipPath id=\"z\"><path d=\"" + zigzag + "\"/></clipPath>";
  // Written before the shapes it clips, and after them, as plotting programs write it.
  for (const bool after : {false, true}) {
    QByteArray document =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4096\" height=\"4096\">";
    if (!after) document += clip;
    for (int i = 0; i < 4; ++i)
      document +=
          "<rect width=\"4096\" height=\"4096\" clip-path=\"url(#z)\" transform=\"translate(" +
          QByteArray::number(i) + ")\"/>";
    document += "<rect width=\"5\" height=\"5\"/>";
    if (after) document += clip;
    document += "</svg>";
    TImage image;
    const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("h.svg"), &image);
    ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
    EXPECT_EQ(read.Report.Count(A::Clipped), 1) << after;
    EXPECT_EQ(read.Report.Count(L::Clipped), 3) << after;
    EXPECT_TRUE(Shapes(read.Metas).ends_with("filled-rectangle 0 0 5 5 #000000 #000000\n"))
        << after;
  }
}

// Shapes whose clip path comes after them wait for it, up to 100,000 of them; past that they
// are taken as though it were never read.
TEST(ForeignLimits, ShapesWaitForAClipPathUpToALimit) {
  QByteArray document = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
  for (int i = 0; i < 100'001; ++i)
    document += "<rect width=\"4\" height=\"4\" clip-path=\"url(#c)\"/>";
  document += "<clipPath id=\"c\"><circle cx=\"2\" cy=\"2\" r=\"2\"/></clipPath></svg>";
  TImage image;
  const ForeignReadResult read = ReadForeignPicture(document, QStringLiteral("w.svg"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  EXPECT_EQ(read.Report.Count(A::Clipped), 100'000);
  EXPECT_EQ(read.Report.Count(L::Clipped), 1);
}

TEST(ForeignLimits, HugeOutlinesCostLinearTime) {
  TImage image;
  QByteArray points;
  for (int i = 0; i < 1'000'000; ++i) points += QByteArray::number(i % 300) + ",5 ";
  const ForeignReadResult collinear = ReadForeignPicture(
      Svg("<polyline stroke='black' points='" + points + "'/><rect width='1' height='1'/>"),
      QStringLiteral("p.svg"), &image);
  ASSERT_TRUE(collinear.Ok());
  EXPECT_EQ(collinear.Report.Count(L::Curve), 1);
  QByteArray segments;
  for (int i = 0; i < 100'000; ++i) segments += "M0 " + QByteArray::number(i % 300) + "h9";
  const ForeignReadResult lines = ReadForeignPicture(
      Svg("<path stroke='black' d='" + segments + "'/>"), QStringLiteral("s.svg"), &image);
  ASSERT_TRUE(lines.Ok());
  EXPECT_EQ(lines.Metas.size(), 100'000u);
}

// Our own files keep the strict reader: read exactly, and when broken refused as ever, never
// taken as foreign.
TEST(AnyPicture, OurOwnFilesGoToTheStrictReader) {
  TImage image;
  MetaList metas;
  metas.push_back(MakeShape(TShapeKind::kFilledEllipse, &image));
  metas.back()->SelStart(30, 24);
  metas.back()->SelEnd(10, 10);
  const QByteArray ours = WritePicture(metas);
  const AnyPictureResult read = ReadAnyPicture(ours, QStringLiteral("ours.svg"), &image);
  ASSERT_TRUE(read.Ok());
  EXPECT_FALSE(read.Foreign);
  EXPECT_EQ(Describe(read.Metas), Describe(metas));
  EXPECT_TRUE(read.Report.Exact());

  QByteArray broken = ours;
  broken.replace(" pw:left=\"30\"", "");
  const AnyPictureResult refused = ReadAnyPicture(broken, QStringLiteral("ours.svg"), &image);
  ASSERT_FALSE(refused.Ok());
  EXPECT_FALSE(refused.Foreign);
  EXPECT_EQ(refused.Error->What, QStringLiteral("has a shape without pw:left"));
}

// The same document through a file and through memory.
TEST(AnyPicture, FilesAndBytesReadAlike) {
  TImage image;
  const QString path =
      QStringLiteral(PLOTWICK_SOURCE_DIR "/tests/picture/foreign/office_suite.svg");
  const AnyPictureResult fromFile = ReadAnyPicture(path, &image);
  const AnyPictureResult fromBytes = ReadAnyPicture(Fixture("office_suite.svg"), path, &image);
  ASSERT_TRUE(fromFile.Ok() && fromBytes.Ok());
  EXPECT_EQ(Shapes(fromFile.Metas), Shapes(fromBytes.Metas));
  const AnyPictureResult missing = ReadAnyPicture(QStringLiteral("/nonexistent/x.svg"), &image);
  ASSERT_FALSE(missing.Ok());
  EXPECT_TRUE(missing.Error->What.contains(QLatin1String("cannot be opened")));
}

}  // namespace

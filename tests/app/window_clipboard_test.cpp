// Cut, Copy, Paste and Duplicate on the real window through the system clipboard: the items
// and their enabled state, what Copy puts on the clipboard, a round trip into a new picture,
// and a paste of SVG that another program put there.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <array>
#include <memory>
#include <vector>

#include "app/edit_menu.h"
#include "app/shape_clipboard.h"
#include "picture/export.h"
#include "picture/foreign_reader.h"
#include "tests/app/modal_answers.h"
#include "tests/app/window_fixture.h"

namespace {

class WindowClipboard : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QGuiApplication::clipboard()->clear();
    Settle();
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    WindowTest::Key(key, modifiers);
  }
  EditMenu& Edit() { return Window().Edit(); }
  void DrawBlock(QPoint from, QPoint to) {
    Click(At(Window().ViewOf(Form().SpeedButton6), {12, 12}));
    Drag(from, to);
  }
  // Whether Paste shows enabled once the menu opens, which is when the window looks at what
  // the clipboard holds.
  // (The menu's own signal as it opens: a popup on the offscreen platform would keep the
  // keys the tests send next.)
  bool MenuEnablesPaste() {
    emit Edit().Menu().aboutToShow();
    return Edit().PasteAction().isEnabled();
  }
  static QByteArray ClipboardSvg() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime ? mime->data(QStringLiteral("image/svg+xml")) : QByteArray();
  }
};

TEST_F(WindowClipboard, CopyPutsOurPictureAndAnImageOfTheShapeAndPasteTakesItIntoANewPicture) {
  EXPECT_FALSE(Edit().CopyAction().isEnabled());
  EXPECT_FALSE(Edit().CutAction().isEnabled());
  EXPECT_FALSE(Edit().DuplicateAction().isEnabled());
  EXPECT_FALSE(MenuEnablesPaste());
  DrawBlock({20, 30}, {100, 90});
  ASSERT_NE(Form().Meta(), nullptr);
  EXPECT_TRUE(Edit().CopyAction().isEnabled());
  const std::size_t steps = Form().History().UndoCount();
  Key(Qt::Key_C, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(Form().History().UndoCount(), steps) << "Copy is no step";

  // Our own format, read back exactly by the strict reader.
  TImage image;
  const PictureReadResult read = ReadPicture(ClipboardSvg(), QStringLiteral("clipboard"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_EQ(read.Metas.size(), 1u);
  const TMeta& original = *Form().Metas().back();
  EXPECT_EQ(read.Metas[0]->fLeft, original.fLeft);
  EXPECT_EQ(read.Metas[0]->fBottom, original.fBottom);
  EXPECT_EQ(KindOf(*read.Metas[0]), KindOf(original));
  // The image: the shape as it shows, cut to its box, without the selection.
  const QImage copied = QGuiApplication::clipboard()->image();
  const QRect box(
      QPoint(std::min(original.fLeft, original.fRight), std::min(original.fTop, original.fBottom)),
      QPoint(std::max(original.fLeft, original.fRight) - 1,
             std::max(original.fTop, original.fBottom) - 1));
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), RenderPicture(read.Metas).copy(box));
  EXPECT_TRUE(Edit().PasteAction().isEnabled());

  // A new picture, then Paste: the same shape, current and selected, one step "Paste".
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Discard);
    Key(Qt::Key_N, Qt::ControlModifier);
  }
  ASSERT_TRUE(Form().Metas().empty());
  Key(Qt::Key_V, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(Form().Metas().size(), 1u);
  const TMeta& pasted = *Form().Metas()[0];
  EXPECT_EQ((std::array{pasted.fLeft, pasted.fTop, pasted.fRight, pasted.fBottom}),
            (std::array{read.Metas[0]->fLeft, read.Metas[0]->fTop, read.Metas[0]->fRight,
                        read.Metas[0]->fBottom}));
  EXPECT_EQ(pasted.fForeColor, read.Metas[0]->fForeColor);
  EXPECT_EQ(Form().Meta(), &pasted);
  EXPECT_EQ(Edit().UndoAction().text(), "&Undo Paste");
  EXPECT_TRUE(Window().isWindowModified());

  // Pasted again it steps aside; Duplicate likewise; Cut takes it onto the clipboard.
  Key(Qt::Key_V, Qt::ControlModifier);
  Key(Qt::Key_D, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(Form().Metas().size(), 3u);
  EXPECT_EQ(Form().Metas()[2]->fLeft, pasted.fLeft + 20);
  EXPECT_EQ(Edit().UndoAction().text(), "&Undo Duplicate");
  Key(Qt::Key_X, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(Form().Metas().size(), 2u);
  EXPECT_EQ(Edit().UndoAction().text(), "&Undo Cut");
  EXPECT_FALSE(Edit().CutAction().isEnabled());
  const PictureReadResult cut = ReadPicture(ClipboardSvg(), QStringLiteral("clipboard"), &image);
  ASSERT_TRUE(cut.Ok());
  EXPECT_EQ(cut.Metas[0]->fLeft, pasted.fLeft + 20);
}

TEST_F(WindowClipboard, AnotherProgramsSvgPastesWithOneMessageOfWhatItLost) {
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("image/svg+xml"),
                "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                "<circle cx='20' cy='20' r='10' fill='teal'/><text>x</text></svg>");
  QGuiApplication::clipboard()->setMimeData(mime);
  Settle();
  EXPECT_TRUE(Edit().PasteAction().isEnabled());
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Ok);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(answers.Pending(), 0u);
    ASSERT_EQ(answers.BoxTexts().size(), 1u);
    EXPECT_TRUE(answers.BoxTexts()[0].contains(QStringLiteral("Left out: 1 text.")))
        << answers.BoxTexts()[0].toStdString();
  }
  ASSERT_EQ(Form().Metas().size(), 1u);
  EXPECT_EQ(KindOf(*Form().Metas()[0]), TShapeKind::kFilledEllipse);
  EXPECT_EQ(Form().Metas()[0]->fLeft, 10);

  // Only text on the clipboard: Paste is disabled.
  QGuiApplication::clipboard()->setText(QStringLiteral("plain words"));
  Settle();
  EXPECT_FALSE(MenuEnablesPaste());
}

// Data on the clipboard that counts how often anyone asks what it holds.
class CountedMime final : public QMimeData {
 public:
  explicit CountedMime(int& asked) : fAsked(asked) {}
  bool hasFormat(const QString& type) const override {
    return ++fAsked, QMimeData::hasFormat(type);
  }
  QStringList formats() const override { return ++fAsked, QMimeData::formats(); }

 protected:
  QVariant retrieveData(const QString& type, QMetaType as) const override {
    return ++fAsked, QMimeData::retrieveData(type, as);
  }

 private:
  int& fAsked;
};

// Asking the clipboard waits on its owner, so the window asks only when the Edit menu opens or
// Paste runs, never at start or as the clipboard changes; and an image alone is nothing to
// paste, from the menu or by the key.
TEST_F(WindowClipboard, IsAskedOnlyWhenTheMenuOpensOrPasteRunsAndAnImageAloneIsNoPaste) {
  int asked = 0;
  const auto offerAnImage = [&] {
    auto* mime = new CountedMime(asked);
    mime->setImageData(RenderPicture({}));
    QGuiApplication::clipboard()->setMimeData(mime);
    Settle();
  };
  offerAnImage();
  EXPECT_EQ(asked, 0) << "a change of the clipboard was looked into";
  EXPECT_FALSE(MenuEnablesPaste());
  EXPECT_GT(asked, 0);

  offerAnImage();
  asked = 0;
  EXPECT_TRUE(Edit().PasteAction().isEnabled()) << "not looked at, the key may try";
  const std::size_t steps = Form().History().UndoCount();
  {
    ModalAnswers answers;
    Key(Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(answers.Unexpected(), 0) << "the key said something where the item is disabled";
  }
  EXPECT_GT(asked, 0);
  EXPECT_TRUE(Form().Metas().empty());
  EXPECT_EQ(Form().History().UndoCount(), steps);
  EXPECT_FALSE(Edit().PasteAction().isEnabled()) << "Paste has seen the image";

  // A window that starts while the clipboard holds something does not ask either.
  DestroyWindow();
  Settle();
  asked = 0;
  MainWindow another;
  another.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&another));
  Settle();
  EXPECT_EQ(asked, 0) << "the start looked into the clipboard";
}

// Where a paste lands: a paste that would lie exactly over an equal shape steps aside, one over
// a shape of another kind (or a filled one over a hollow one) stays where it is; the first
// shape pasted decides, and the others keep their places beside it.
TEST_F(WindowClipboard, APasteStepsAsideOnlyFromAnEqualShapeAndAGroupMovesTogether) {
  enum Kind { kLine, kFilledRect, kHollowRect, kFilledElps };
  struct Shape {
    Kind What;
    std::array<int, 4> Corners;
  };
  struct Case {
    const char* Name;
    std::vector<Shape> There;
    std::vector<Shape> Pasted;
    int Step;  // how far every pasted shape moves, on both axes
  };
  const Case cases[] = {
      {"an equal rectangle",
       {{kFilledRect, {20, 20, 80, 60}}},
       {{kFilledRect, {20, 20, 80, 60}}},
       10},
      {"over an ellipse of the same box",
       {{kFilledElps, {20, 20, 80, 60}}},
       {{kFilledRect, {20, 20, 80, 60}}},
       0},
      {"filled over hollow",
       {{kHollowRect, {20, 20, 80, 60}}},
       {{kFilledRect, {20, 20, 80, 60}}},
       0},
      {"the first of two over its equal",
       {{kFilledRect, {20, 20, 80, 60}}},
       {{kFilledRect, {20, 20, 80, 60}}, {kLine, {200, 150, 260, 190}}},
       10},
      {"the first of two over its equal, which was pasted there before",
       {{kFilledRect, {20, 20, 80, 60}}, {kFilledRect, {30, 30, 90, 70}}},
       {{kFilledRect, {20, 20, 80, 60}}, {kFilledElps, {100, 20, 140, 60}}},
       20},
      {"only the second over its equal",
       {{kLine, {200, 150, 260, 190}}},
       {{kFilledRect, {20, 20, 80, 60}}, {kLine, {200, 150, 260, 190}}},
       0},
  };
  for (const Case& c : cases) {
    const auto make = [&](const std::vector<Shape>& shapes) {
      MetaList list;
      for (const Shape& shape : shapes) {
        if (shape.What == kLine)
          list.push_back(std::make_unique<TMetaLine>(&Form().Image1));
        else if (shape.What == kFilledElps)
          list.push_back(std::make_unique<TMetaElps>(&Form().Image1, false));
        else
          list.push_back(std::make_unique<TMetaRect>(&Form().Image1, shape.What == kHollowRect));
        list.back()->SelStart(shape.Corners[0], shape.Corners[1]);
        list.back()->SelEnd(shape.Corners[2], shape.Corners[3]);
      }
      return list;
    };
    Form().ReplaceMetas(make(c.There));
    QGuiApplication::clipboard()->setMimeData(ShapesMimeData(make(c.Pasted)));
    Settle();
    Key(Qt::Key_V, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(Form().Metas().size(), c.There.size() + c.Pasted.size()) << c.Name;
    for (std::size_t i = 0; i < c.Pasted.size(); ++i) {
      const TMeta& pasted = *Form().Metas()[c.There.size() + i];
      const std::array<int, 4>& from = c.Pasted[i].Corners;
      EXPECT_EQ(
          (std::array{pasted.fLeft, pasted.fTop, pasted.fRight, pasted.fBottom}),
          (std::array{from[0] + c.Step, from[1] + c.Step, from[2] + c.Step, from[3] + c.Step}))
          << c.Name << ", shape " << i;
    }
  }
}
// Copy of several shapes puts those shapes alone in the SVG, on no surface: our reader reads
// them exactly, a reader of plain SVG finds them and nothing more, and they paste back.
TEST_F(WindowClipboard, CopiedSvgHoldsTheShapesAlone) {
  DrawBlock({20, 30}, {100, 90});
  DrawBlock({150, 40}, {200, 120});
  Form().SelectAll();
  Key(Qt::Key_C, Qt::ControlModifier);
  Settle();
  const QByteArray svg = ClipboardSvg();
  TImage image;
  const PictureReadResult read = ReadPicture(svg, QStringLiteral("clipboard"), &image);
  ASSERT_TRUE(read.Ok()) << read.Error->Text().toStdString();
  ASSERT_EQ(read.Metas.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TMeta& original = *Form().Metas()[i];
    EXPECT_EQ((std::array{read.Metas[i]->fLeft, read.Metas[i]->fTop, read.Metas[i]->fRight,
                          read.Metas[i]->fBottom}),
              (std::array{original.fLeft, original.fTop, original.fRight, original.fBottom}));
  }
  const ForeignReadResult plain =
      ReadForeignPicture(QByteArray(svg).replace(" pw:version=\"1\"", ""),
                         QStringLiteral("clipboard"), &image, ForeignFit::kIntoImage);
  ASSERT_FALSE(plain.Error.has_value());
  EXPECT_EQ(plain.Metas.size(), 2u) << "the copied shapes and nothing under them";
  {
    ModalAnswers answers;
    answers.ClickInBox(QMessageBox::Discard);
    Key(Qt::Key_N, Qt::ControlModifier);
  }
  Key(Qt::Key_V, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(Form().Metas().size(), 2u);
  EXPECT_EQ(Form().Metas()[1]->fLeft, read.Metas[1]->fLeft);
  EXPECT_EQ(Form().SelectedIndexes(), (std::vector<std::size_t>{0, 1}));
}

// The image Copy offers is exactly what the shapes paint, cut to the box of the pixels they
// paint: every kind, lines in each direction (the end pixel is not drawn) and slanted both
// ways, a shape reaching out of the picture, and two shapes together.
TEST(ShapeClipboardImage, IsWhatTheShapesPaintCutToTheirPixels) {
  struct Case {
    const char* Name;
    int Kind;  // 0 line, 1 filled rectangle, 2 hollow rectangle, 3 filled ellipse, 4 hollow ellipse
    std::array<int, 4> Corners;
  };
  const Case cases[] = {
      {"horizontal line", 0, {10, 20, 50, 20}},
      {"horizontal line leftward", 0, {50, 20, 10, 20}},
      {"vertical line", 0, {30, 5, 30, 60}},
      {"vertical line upward", 0, {30, 60, 30, 5}},
      {"slanted line", 0, {10, 10, 50, 30}},
      {"slanted line backward", 0, {50, 30, 10, 10}},
      {"steep line rounding back", 0, {100, 100, 141, 200}},
      {"diagonal", 0, {200, 200, 150, 150}},
      {"one-pixel line", 0, {70, 70, 71, 70}},
      {"one-pixel steep line", 0, {70, 70, 69, 69}},
      {"line out of the picture", 0, {-20, 40, 30, 40}},
      {"filled rectangle", 1, {20, 30, 100, 90}},
      {"hollow rectangle", 2, {100, 90, 20, 30}},
      {"filled ellipse", 3, {40, 40, 81, 63}},
      {"hollow ellipse", 4, {300, 250, 390, 320}},
      {"rectangle one pixel high", 2, {10, 10, 60, 11}},
  };
  TImage image;
  const QImage blank = RenderPicture({});
  for (const Case& c : cases) {
    MetaList shapes;
    if (c.Kind == 0)
      shapes.push_back(std::make_unique<TMetaLine>(&image));
    else if (c.Kind <= 2)
      shapes.push_back(std::make_unique<TMetaRect>(&image, c.Kind == 2));
    else
      shapes.push_back(std::make_unique<TMetaElps>(&image, c.Kind == 4));
    shapes.back()->Colors(clRed, clBlue);
    shapes.back()->SelStart(c.Corners[0], c.Corners[1]);
    shapes.back()->SelEnd(c.Corners[2], c.Corners[3]);
    for (const bool withALine : {false, true}) {
      if (withALine) {  // a second shape widens the box to hold both
        shapes.push_back(std::make_unique<TMetaLine>(&image));
        shapes.back()->Colors(clGreen, clGreen);
        shapes.back()->SelStart(5, 300), shapes.back()->SelEnd(6, 301);
      }
      const QImage painted = RenderPicture(shapes);
      QRect written;
      for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
          if (painted.pixel(x, y) != blank.pixel(x, y)) written |= QRect(x, y, 1, 1);
      ASSERT_FALSE(written.isEmpty()) << c.Name;
      const std::unique_ptr<QMimeData> mime(ShapesMimeData(shapes));
      ASSERT_TRUE(mime->hasImage()) << c.Name << (withALine ? " with a line" : "");
      const QImage copied =
          qvariant_cast<QImage>(mime->imageData()).convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(copied.size(), written.size()) << c.Name << (withALine ? " with a line" : "");
      EXPECT_EQ(copied, painted.copy(written)) << c.Name << (withALine ? " with a line" : "");
    }
  }
}

}  // namespace

namespace {

// What no shape writes is transparent in the copied image, also inside a hollow shape and in
// the corners of an ellipse's box; what a shape writes is opaque, even in the surface's own
// colour.
TEST(ShapeClipboardImage, WhatNoShapeCoversIsTransparent) {
  TImage image;
  MetaList shapes;
  shapes.push_back(std::make_unique<TMetaRect>(&image, true));  // hollow, 10..49 x 10..39
  shapes.back()->Colors(kSurfaceColor, clBlue);
  shapes.back()->SelStart(10, 10), shapes.back()->SelEnd(50, 40);
  shapes.push_back(std::make_unique<TMetaElps>(&image, false));  // filled, 60..99 x 10..39
  shapes.back()->Colors(clRed, clGreen);
  shapes.back()->SelStart(60, 10), shapes.back()->SelEnd(100, 40);
  const std::unique_ptr<QMimeData> mime(ShapesMimeData(shapes));
  ASSERT_TRUE(mime->hasImage());
  const QImage copied =
      qvariant_cast<QImage>(mime->imageData()).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(copied.size(), QSize(90, 30));
  const auto alpha = [&](int x, int y) { return qAlpha(copied.pixel(x - 10, y - 10)); };
  EXPECT_EQ(alpha(10, 10), 255) << "the outline in the surface's colour";
  EXPECT_EQ(alpha(30, 10), 255);
  EXPECT_EQ(alpha(49, 39), 255);
  EXPECT_EQ(alpha(30, 25), 0) << "inside the hollow rectangle";
  EXPECT_EQ(alpha(55, 25), 0) << "between the shapes";
  EXPECT_EQ(alpha(60, 10), 0) << "the corner of the ellipse's box";
  EXPECT_EQ(alpha(99, 39), 0);
  EXPECT_EQ(alpha(80, 25), 255) << "the ellipse's middle";
  // Every pixel keeps the colour the picture shows there; only its alpha tells the two apart.
  const QImage painted = RenderPicture(shapes).copy(10, 10, 90, 30);
  for (int y = 0; y < copied.height(); ++y)
    for (int x = 0; x < copied.width(); ++x) {
      ASSERT_EQ(copied.pixel(x, y) | 0xFF000000u, painted.pixel(x, y)) << x << ", " << y;
      const int a = qAlpha(copied.pixel(x, y));
      ASSERT_TRUE(a == 0 || a == 255) << x << ", " << y;
    }
}

}  // namespace

// Saved pictures as another SVG program shows them: rsvg-convert's rendering of a file
// against our own export of the same picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "picture/export.h"
#include "picture/file.h"
#include "picture/foreign_reader.h"
#include "picture/format.h"
#include "tests/picture/random_picture.h"

namespace {

struct Comparison {
  int Differ = 0;      // pixels that differ
  int OffOutline = 0;  // of those, pixels further than a pixel from every ellipse outline and line
  int Total = 376 * 307;
  double Agreement() const { return 100.0 * (Total - Differ) / Total; }
};

QImage RenderWithRsvg(const QString& svg, const QString& png) {
  QProcess rsvg;
  rsvg.start(QStringLiteral(RSVG_CONVERT), {QStringLiteral("-o"), png, svg});
  if (!rsvg.waitForFinished(60000) || rsvg.exitCode() != 0) {
    ADD_FAILURE() << "rsvg-convert failed: " << rsvg.readAllStandardError().toStdString();
    return {};
  }
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Where a viewer may differ: every pixel of an ellipse outline or a line, and its 8 neighbours.
std::vector<bool> Outlines(const MetaList& metas) {
  TImage scratch;
  scratch.WritablePicture().Fill(clBlack);
  for (const auto& m : metas) {
    TShapeKind kind = KindOf(*m);
    if (kind == TShapeKind::kFilledEllipse) kind = TShapeKind::kHollowEllipse;
    if (kind != TShapeKind::kHollowEllipse && kind != TShapeKind::kLine) continue;
    auto outline = MakeShape(kind, &scratch);
    outline->SelStart(m->fLeft, m->fTop);
    outline->SelEnd(m->fRight, m->fBottom);
    outline->Colors(clWhite, clWhite);
    outline->Draw(false);
  }
  const TBitmap& raster = scratch.Picture();
  std::vector<bool> near(static_cast<std::size_t>(raster.Width() * raster.Height()), false);
  for (int y = 0; y < raster.Height(); ++y) {
    for (int x = 0; x < raster.Width(); ++x) {
      if (raster.PixelAt(x, y) != clWhite) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < raster.Width() && ny < raster.Height()) {
            near[static_cast<std::size_t>(ny * raster.Width() + nx)] = true;
          }
        }
      }
    }
  }
  return near;
}

Comparison Compare(const MetaList& metas, const QString& folder, const QString& name) {
  const QString svg = folder + QLatin1Char('/') + name + QStringLiteral(".svg");
  EXPECT_FALSE(SavePicture(svg, metas).has_value());
  const QImage theirs =
      RenderWithRsvg(svg, folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  const QImage ours = RenderPicture(metas);
  Comparison result;
  if (theirs.size() != ours.size()) {
    ADD_FAILURE() << "rsvg-convert gave " << theirs.width() << " x " << theirs.height();
    result.Differ = result.OffOutline = result.Total;
    return result;
  }
  const std::vector<bool> outlines = Outlines(metas);
  for (int y = 0; y < ours.height(); ++y) {
    for (int x = 0; x < ours.width(); ++x) {
      if (ours.pixel(x, y) == theirs.pixel(x, y)) continue;
      ++result.Differ;
      if (!outlines[static_cast<std::size_t>(y * ours.width() + x)]) {
        ++result.OffOutline;
        if (result.OffOutline <= 5) {
          std::printf("%s: (%d, %d) ours %08x rsvg %08x\n", qPrintable(name), x, y,
                      ours.pixel(x, y), theirs.pixel(x, y));
        }
      }
    }
  }
  return result;
}

MetaList OfKinds(MetaList all, std::initializer_list<TShapeKind> kinds) {
  MetaList kept;
  for (auto& m : all) {
    if (std::find(kinds.begin(), kinds.end(), KindOf(*m)) != kinds.end())
      kept.push_back(std::move(m));
  }
  return kept;
}

class RsvgInterop : public testing::Test {
 protected:
  QTemporaryDir fDir;
  TImage fImage;
};

// Rectangles are pixel for pixel the same, at every size and far beyond the surface.
TEST_F(RsvgInterop, RectanglesAreTheSamePixels) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const MetaList rects = OfKinds(RandomPicture(seed, 600, &fImage, seed <= 2),
                                   {TShapeKind::kHollowRectangle, TShapeKind::kFilledRectangle});
    EXPECT_EQ(Compare(rects, fDir.path(), QStringLiteral("rects%1").arg(seed)).Differ, 0)
        << "seed " << seed;
  }
}

// A line n pixels long has pixel centres as near as 1 / 4n to the edge of its stroke, and
// rsvg-convert (cairo) keeps coordinates with 8 bits of fraction: lines up to 16 pixels long are
// the same pixels, and longer ones may differ at a few pixels, each beside one of ours.
TEST_F(RsvgInterop, LinesAreTheSamePixelsUpToWhatTheViewerCanResolve) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const bool near = seed <= 2;
    MetaList all = OfKinds(RandomPicture(seed, 1500, &fImage, near), {TShapeKind::kLine});
    MetaList shortLines;
    for (auto& m : all) {
      const std::int64_t n = std::max(std::llabs(std::int64_t{m->fRight} - m->fLeft),
                                      std::llabs(std::int64_t{m->fBottom} - m->fTop));
      if (n <= 16) shortLines.push_back(CopyShape(*m, &fImage));
    }
    EXPECT_EQ(Compare(shortLines, fDir.path(), QStringLiteral("short%1").arg(seed)).Differ, 0)
        << "seed " << seed;
    const Comparison l = Compare(all, fDir.path(), QStringLiteral("lines%1").arg(seed));
    EXPECT_EQ(l.OffOutline, 0) << "seed " << seed;
    std::printf("lines, seed %u: %.3f%% of pixels agree\n", seed, l.Agreement());
  }
}

// Ellipses differ only along their outlines: at most a pixel from where our outline lies.
TEST_F(RsvgInterop, EllipsesDifferOnlyAtTheirOutlines) {
  const MetaList ellipses = OfKinds(RandomPicture(5, 600, &fImage, true),
                                    {TShapeKind::kHollowEllipse, TShapeKind::kFilledEllipse});
  const Comparison e = Compare(ellipses, fDir.path(), QStringLiteral("ellipses"));
  EXPECT_EQ(e.OffOutline, 0);
  std::printf("ellipses: %.3f%% of pixels agree\n", e.Agreement());
}

// The figure README.md and docs/FORMAT.md quote: a random picture of 1,000 shapes of every kind.
TEST_F(RsvgInterop, RandomPictureOfAThousandShapes) {
  const MetaList picture = RandomPicture(2024, 1000, &fImage, true);
  const Comparison c = Compare(picture, fDir.path(), QStringLiteral("mixed"));
  EXPECT_EQ(c.OffOutline, 0);
  std::printf("1,000 shapes: %d of %d pixels differ, %.3f%% agree\n", c.Differ, c.Total,
              c.Agreement());
  RecordProperty("agreement_percent", std::to_string(c.Agreement()));
}

// Shapes written without the surface (as the clipboard holds them): a file's bytes with the
// surface's one element left out, read back exactly by the strict reader and, with our data
// dropped as another program may drop it, by the foreign reader as the same shapes and no
// more; rsvg-convert shows the shapes as the surfaced picture does and nothing elsewhere.
TEST_F(RsvgInterop, ShapesWithoutTheSurfaceShowAloneAndReadBack) {
  const MetaList shapes = RandomPicture(5, 40, &fImage, true);
  const QByteArray file = WritePicture(shapes);
  const QByteArray alone = WritePicture(shapes, {}, PictureSurface::kNone);
  const QByteArray surface =
      "<rect width=\"376\" height=\"307\" fill=\"" + ColorText(kSurfaceColor) + "\"/>\n";
  ASSERT_TRUE(file.contains(surface)) << "a file paints its surface";
  EXPECT_EQ(QByteArray(file).replace(surface, ""), alone);

  const auto same = [](const MetaList& a, const MetaList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (KindOf(*a[i]) != KindOf(*b[i]) || a[i]->fLeft != b[i]->fLeft ||
          a[i]->fTop != b[i]->fTop || a[i]->fRight != b[i]->fRight ||
          a[i]->fBottom != b[i]->fBottom || a[i]->fForeColor != b[i]->fForeColor ||
          a[i]->fBackColor != b[i]->fBackColor)
        return false;
    return true;
  };
  const PictureReadResult strict = ReadPicture(alone, QStringLiteral("alone"), &fImage);
  ASSERT_TRUE(strict.Ok()) << strict.Error->Text().toStdString();
  EXPECT_TRUE(same(strict.Metas, shapes));
  EXPECT_EQ(strict.Size, TPictureSize{});
  const QByteArray unmarked = QByteArray(alone).replace(" pw:version=\"1\"", "");
  const ForeignReadResult foreign =
      ReadForeignPicture(unmarked, QStringLiteral("alone"), &fImage, ForeignFit::kIntoImage);
  ASSERT_TRUE(foreign.Error == std::nullopt) << foreign.Error->Text().toStdString();
  EXPECT_EQ(foreign.Metas.size(), shapes.size()) << "a shape more or less than were copied";
  EXPECT_EQ(ReadForeignPicture(QByteArray(file).replace(" pw:version=\"1\"", ""),
                               QStringLiteral("file"), &fImage, ForeignFit::kIntoImage)
                .Metas.size(),
            shapes.size() + 1)
      << "the surface of a file reads as a rectangle";

  const auto render = [this](const QByteArray& svg, const QString& name) {
    QFile out(fDir.filePath(name + QStringLiteral(".svg")));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(svg);
    out.close();
    const QString png = fDir.filePath(name + QStringLiteral(".png"));
    RenderWithRsvg(out.fileName(), png);
    return QImage(png).convertToFormat(QImage::Format_ARGB32);
  };
  const QImage theirsAlone = render(alone, QStringLiteral("alone"));
  const QImage theirsFile = render(file, QStringLiteral("file"));
  ASSERT_EQ(theirsAlone.size(), QSize(376, 307));
  ASSERT_EQ(theirsFile.size(), theirsAlone.size());
  const QRgb surfaceColour = RenderPicture({}).pixel(0, 0);
  int shown = 0, clear = 0;
  for (int y = 0; y < theirsAlone.height(); ++y)
    for (int x = 0; x < theirsAlone.width(); ++x) {
      const QRgb a = theirsAlone.pixel(x, y), f = theirsFile.pixel(x, y);
      const int alpha = qAlpha(a);
      if (alpha == 255) {
        ++shown;
        ASSERT_EQ(a, f) << x << ", " << y << ": a shape's pixel differs";
      } else if (alpha == 0) {
        ++clear;
        ASSERT_EQ(f, surfaceColour | 0xFF000000u) << x << ", " << y << ": clear over a shape";
      }
    }
  EXPECT_GT(shown, 1000);
  EXPECT_GT(clear, 1000) << "the surface shows";
}

}  // namespace

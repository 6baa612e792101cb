#pragma once

#include <QImage>
#include <memory>
#include <vector>

#include "bench/scene.h"
#include "platform/graphics/bitmap.h"

struct _cairo_surface;
struct _cairo;

// Dash and gap lengths of the selection frame in the peers, in pixels; the same as the
// platform canvas draws for a dashed pen, so that every renderer writes a like frame.
constexpr double kPeerDash = 5;
constexpr double kPeerGap = 3;

// The scene drawn by Cairo on a 376 x 307 RGB24 image surface: antialiasing off, the SOURCE
// operator (every pixel takes the colour, as our pmCopy does), 1-pixel strokes through pixel
// centres, so that each figure covers the same box as ours.
class CairoPeer final {
 public:
  CairoPeer();
  ~CairoPeer();
  CairoPeer(const CairoPeer&) = delete;
  CairoPeer& operator=(const CairoPeer&) = delete;

  // Restores the orange surface, then draws every shape in order.
  void Repaint(const std::vector<SceneShape>& scene);
  const unsigned char* Bits();

 private:
  _cairo_surface* fSurface;
  _cairo* fCairo;
};

// The scene drawn by QPainter on a QImage of the given format and size (376 x 307 unless told):
// antialiasing off, CompositionMode_Source, 1-pixel pens. Qt's 1-pixel outline of QRect(x, y, w -
// 1, h - 1) covers the same columns and rows as our box of width w and height h.
class QPainterPeer final {
 public:
  explicit QPainterPeer(QImage::Format format, TPictureSize size = {});

  void Repaint(const std::vector<SceneShape>& scene);
  const QImage& Image() const { return fImage; }

 private:
  QImage fImage;
};

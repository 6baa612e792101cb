#pragma once

#include <QImage>
#include <QWidget>

#include "platform/controls/image.h"

// Shows a TImage: its raster stretched over the widget, sharp on high-density screens, and
// its cursor. The stretched raster is kept from frame to frame; a change of the raster has
// only the part of it that shows the changed pixels stretched again and painted, once per
// frame however many figures changed it. Feeds it pointer input converted to the raster
// pixel shown under the pointer. A left press that began here is held: its moves and its
// release are reported wherever they happen. A right or middle press holds nothing: only
// what happens over the widget is reported.
class ImageView final : public QWidget {
 public:
  ImageView(TImage& model, QWidget* parent);
  ~ImageView() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowCursor();
  void ShowChanged(const TRect& changed);
  QPoint RasterPoint(const QMouseEvent& event) const;
  bool Over(const QMouseEvent& event) const;

  TImage& fModel;
  QImage fShown;  // The raster as last shown, in device pixels.
  TRect fStale;   // Raster pixels changed since fShown was stretched.
  bool fLeftHeld = false;
};

#include "bench/stretch.h"

#include <QPainter>

void ShowStretched(const TBitmap& raster, QImage& area) {
  // 0xFFRRGGBB words are QImage's RGB32 layout, so the raster is wrapped, not converted.
  const QImage source(reinterpret_cast<const uchar*>(raster.Bits()), raster.Width(), raster.Height(),
                      raster.Width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
  QPainter p(&area);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(area.rect(), source);
}

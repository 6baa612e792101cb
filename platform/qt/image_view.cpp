#include "platform/qt/image_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/handler_errors.h"
#include "platform/qt/input.h"
#include "platform/qt/raster_display.h"

ImageView::ImageView(TImage& model, QWidget* parent) : QWidget(parent), fModel(model) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  // The raster covers every pixel, so nothing behind it needs painting first; this also keeps
  // a change of the raster from repainting the window behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  fModel.OnPictureChanged = [this](const TRect& changed) { ShowChanged(changed); };
  fModel.OnCursorChanged = [this] { ShowCursor(); };
  ShowCursor();
}

ImageView::~ImageView() {
  fModel.OnPictureChanged = nullptr;
  fModel.OnCursorChanged = nullptr;
}

void ImageView::ShowCursor() {
  setCursor(fModel.Cursor() == crCross ? Qt::CrossCursor : Qt::ArrowCursor);
}

// The changed pixels are stretched again when the view paints, and only the part of the
// view that shows them is asked to paint. Qt merges the requests of one frame, also those
// made while the window paints (FormPaint in a repaint the system asked for), when this view
// is painted later in that same frame.
void ImageView::ShowChanged(const TRect& changed) {
  if (changed.Left >= changed.Right || changed.Top >= changed.Bottom) return;
  fStale = UnionOf(fStale, changed);
  const TBitmap& raster = fModel.Picture();
  const qreal ratio = devicePixelRatioF();
  const QRect area =
      LogicalRectHolding(DeviceRectShowing(changed, QSize(raster.Width(), raster.Height()),
                                           DeviceSizeOf(size(), ratio)),
                         ratio) &
      rect();
  update(area);
}

void ImageView::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  const QSize device = DeviceSizeOf(size(), ratio);
  const TBitmap& raster = fModel.Picture();
  // One image serves every frame of the same size; a new one each frame would cost a fresh
  // allocation of the whole area.
  if (fShown.size() != device) {
    fShown = QImage(device, QImage::Format_RGB32);
    fStale = {0, 0, raster.Width(), raster.Height()};
  }
  StretchRasterInto(raster, fShown, fStale);
  fStale = {};
  fShown.setDevicePixelRatio(ratio);
  // Qt clips the drawing to the part of the view being painted.
  QPainter(this).drawImage(QPoint(0, 0), fShown);
}

QPoint ImageView::RasterPoint(const QMouseEvent& event) const {
  const TBitmap& raster = fModel.Picture();
  return RasterPointAt(event.position(), size(), devicePixelRatioF(),
                       QSize(raster.Width(), raster.Height()));
}

bool ImageView::Over(const QMouseEvent& event) const {
  const QPointF at = event.position();
  return at.x() >= 0 && at.y() >= 0 && at.x() < width() && at.y() < height();
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  const auto button = MouseButtonOf(event->button());
  if (!button || (!fLeftHeld && !Over(*event))) return;
  if (*button == mbLeft) fLeftHeld = true;
  const QPoint at = RasterPoint(*event);
  const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
  if (fModel.OnMouseDown)
    RunHandler([&] { fModel.OnMouseDown(&fModel, *button, shift, at.x(), at.y()); });
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  if (!fLeftHeld && !Over(*event)) return;
  const QPoint at = RasterPoint(*event);
  const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
  if (fModel.OnMouseMove) RunHandler([&] { fModel.OnMouseMove(&fModel, shift, at.x(), at.y()); });
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = MouseButtonOf(event->button());
  if (!button) return;
  const bool endsHold = *button == mbLeft && fLeftHeld;
  if (endsHold) fLeftHeld = false;
  if (!endsHold && !Over(*event)) return;
  const QPoint at = RasterPoint(*event);
  const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
  if (fModel.OnMouseUp)
    RunHandler([&] { fModel.OnMouseUp(&fModel, *button, shift, at.x(), at.y()); });
}

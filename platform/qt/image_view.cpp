#include "platform/qt/image_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/handler_errors.h"
#include "platform/qt/input.h"
#include "platform/qt/raster_display.h"

ImageView::ImageView(TImage& model, QWidget* parent) : QWidget(parent), fModel(model) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  // The raster covers every pixel, so nothing behind it needs painting first; this also keeps
  // a change of the raster from repainting the window behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  fModel.OnPictureChanged = [this] { update(); };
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

void ImageView::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  const QSize device = DeviceSizeOf(size(), ratio);
  // One image serves every frame of the same size; a new one each frame would cost a fresh
  // allocation of the whole area.
  if (fShown.size() != device) fShown = QImage(device, QImage::Format_RGB32);
  StretchRasterInto(fModel.Picture(), fShown);
  fShown.setDevicePixelRatio(ratio);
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

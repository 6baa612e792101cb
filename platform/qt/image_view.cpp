#include "platform/qt/image_view.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/qt/bevel.h"
#include "platform/qt/handler_errors.h"
#include "platform/qt/input.h"
#include "platform/qt/raster_display.h"

ImageView::ImageView(TImage& model, QWidget* parent) : QWidget(parent), fModel(model) {
  // Reached by Tab alone: a press on the picture leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
  InstallControlAccessibility();
  setMouseTracking(true);
  // The raster covers every pixel, so nothing behind it needs painting first; this also keeps
  // a change of the raster from repainting the window behind it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  fModel.OnPictureChanged = [this](const TRect& changed) { ShowChanged(changed); };
  fModel.OnCursorChanged = [this] { ShowCursor(); };
  ShowCursor();
  fHorizontal = new QScrollBar(Qt::Horizontal, this);
  fVertical = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* bar : {fHorizontal, fVertical}) {
    bar->hide();
    bar->setFocusPolicy(Qt::NoFocus);
    connect(bar, &QScrollBar::valueChanged, this, [this] { update(); });
  }
  fRasterSize = QSize(fModel.Picture().Width(), fModel.Picture().Height());
}

namespace {

// Where a zoomed raster shows nothing: a grey that no one takes for the surface.
constexpr QRgb kBeyondRaster = 0xFFA0A0A0u;

bool OfNewPictureSize(const TBitmap& raster) {
  return raster.Width() == kSurfaceWidth && raster.Height() == kSurfaceHeight;
}

}  // namespace

bool ImageView::Zoomed() const { return !OfNewPictureSize(fModel.Picture()) || fZoomOut > 0; }

bool ImageView::CanZoomOut() const {
  return !OfNewPictureSize(fModel.Picture()) && fZoomOut < kMostZoomOut;
}

void ImageView::SetWholeZoom(int zoom) {
  fWholeZoom = std::max(zoom, 1);
  PlaceBars();
}

void ImageView::SetZoomOut(int halvings) {
  fZoomOut = OfNewPictureSize(fModel.Picture()) ? 0 : std::clamp(halvings, 0, kMostZoomOut);
  PlaceBars();
}

TZoomedView ImageView::View() const {
  // Whole device pixels a raster pixel: at 1.5 device pixels to the logical one, two.
  int num = fWholeZoom * std::max(1, static_cast<int>(std::lround(devicePixelRatioF())));
  int den = 1 << fZoomOut;
  const int common = std::gcd(num, den);
  num /= common;
  den /= common;
  return {num, den,
          QPoint(fHorizontal->isVisible() ? fHorizontal->value() : 0,
                 fVertical->isVisible() ? fVertical->value() : 0)};
}

QSize ImageView::VisibleDeviceSize() const {
  const qreal ratio = devicePixelRatioF();
  const int across = fVertical->isVisible() ? fVertical->width() : 0;
  const int down = fHorizontal->isVisible() ? fHorizontal->height() : 0;
  return DeviceSizeOf(QSize(std::max(width() - across, 0), std::max(height() - down, 0)), ratio);
}

void ImageView::PlaceBars() {
  const TBitmap& raster = fModel.Picture();
  update();
  if (!Zoomed()) {
    fHorizontal->hide();
    fVertical->hide();
    return;
  }
  const qreal ratio = devicePixelRatioF();
  TZoomedView view = View();
  const QSize content = ZoomedSize(QSize(raster.Width(), raster.Height()), view);
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // A bar across takes room from the height, which may call for a bar down, and back.
  bool across = false, down = false;
  for (int pass = 0; pass < 2; ++pass) {
    const QSize room = DeviceSizeOf(QSize(std::max(width() - (down ? extent : 0), 0),
                                          std::max(height() - (across ? extent : 0), 0)),
                                    ratio);
    across = content.width() > room.width();
    down = content.height() > room.height();
  }
  fHorizontal->setVisible(across);
  fVertical->setVisible(down);
  fHorizontal->setGeometry(0, height() - extent, std::max(width() - (down ? extent : 0), 0),
                           extent);
  fVertical->setGeometry(width() - extent, 0, extent,
                         std::max(height() - (across ? extent : 0), 0));
  const QSize visible = VisibleDeviceSize();
  const auto range = [&view](QScrollBar& bar, int content, int visible) {
    bar.setRange(0, std::max(content - visible, 0));
    bar.setPageStep(std::max(visible, 1));
    bar.setSingleStep(std::max(view.Num * 16 / view.Den, 1));
  };
  range(*fHorizontal, content.width(), visible.width());
  range(*fVertical, content.height(), visible.height());
}

void ImageView::resizeEvent(QResizeEvent*) { PlaceBars(); }

ImageView::~ImageView() {
  fModel.OnPictureChanged = nullptr;
  fModel.OnCursorChanged = nullptr;
}

void ImageView::ShowCursor() {
  setCursor(fModel.Cursor() == crCross ? Qt::CrossCursor : Qt::ArrowCursor);
}

// Only the part of the view that shows the changed pixels is asked to paint. Qt merges the
// requests of one frame, also those made while the window paints (FormPaint in a repaint the
// system asked for), when this view is painted later in that same frame.
void ImageView::ShowChanged(const TRect& changed) {
  if (changed.Left >= changed.Right || changed.Top >= changed.Bottom) return;
  const TBitmap& raster = fModel.Picture();
  if (QSize(raster.Width(), raster.Height()) != fRasterSize) {
    // Another picture, or the same of another size: it shows from its top-left corner at
    // the window's zoom, or below it as far as it takes to fit on the screen.
    fRasterSize = QSize(raster.Width(), raster.Height());
    fZoomOut = 0;
    if (const QScreen* shown = screen(); shown && Zoomed()) {
      const QSize room = DeviceSizeOf(shown->availableGeometry().size(), devicePixelRatioF());
      while (fZoomOut < kMostZoomOut) {
        const QSize whole = ZoomedSize(fRasterSize, View());
        if (whole.width() <= room.width() && whole.height() <= room.height()) break;
        ++fZoomOut;
      }
    }
    fHorizontal->setValue(0);
    fVertical->setValue(0);
    PlaceBars();
    return;
  }
  update(LogicalRectShowing(changed) & rect());
}

QRect ImageView::LogicalRectShowing(const TRect& part) const {
  const qreal ratio = devicePixelRatioF();
  if (Zoomed())
    return LogicalRectHolding(
        ZoomedDeviceRectShowing(part, fRasterSize, View(), VisibleDeviceSize()), ratio);
  const TBitmap& raster = fModel.Picture();
  return LogicalRectHolding(
      DeviceRectShowing(part, QSize(raster.Width(), raster.Height()), DeviceSizeOf(size(), ratio)),
      ratio);
}

namespace {

// The device pixels that a rectangle of logical pixels covers, grown by a pixel at a fractional
// ratio, where Qt may round either way.
QRect DeviceRectCovering(const QRect& logical, qreal ratio) {
  const int margin = ratio == std::floor(ratio) ? 0 : 1;
  const auto first = [&](int at) { return static_cast<int>(std::floor(at * ratio)) - margin; };
  const auto end = [&](int at) { return static_cast<int>(std::ceil(at * ratio)) + margin; };
  return QRect(QPoint(first(logical.left()), first(logical.top())),
               QPoint(end(logical.right() + 1) - 1, end(logical.bottom() + 1) - 1));
}

}  // namespace

// Only the part being painted is made, strip by strip, in one small buffer: an image of the
// whole area would be the size of a raster again on a large screen.
void ImageView::paintEvent(QPaintEvent* event) {
  const qreal ratio = devicePixelRatioF();
  const QSize device = DeviceSizeOf(size(), ratio);
  const TBitmap& raster = fModel.Picture();
  const bool zoomed = Zoomed();
  const TZoomedView view = View();
  QPainter painter(this);
  // One device pixel of the strip to one of the screen, whatever the ratio: the painter's scale
  // to device pixels undone, each strip lands unscaled at whole device pixels.
  painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  for (const QRect& logical : event->region()) {
    const QRect part = DeviceRectCovering(logical, ratio) & QRect(QPoint(0, 0), device);
    if (part.isEmpty()) continue;
    const auto width = static_cast<std::size_t>(part.width());
    const int rows = static_cast<int>(std::max<std::size_t>(kStripPixels / width, 1));
    if (fStrip.size() < width) fStrip.resize(std::max(width, kStripPixels));
    // Every strip of the part shows the same raster columns: they are worked out once.
    TZoomedView shifted = view;
    shifted.Origin.rx() += part.left();
    const std::vector<int> columns =
        zoomed ? ZoomedColumns(raster, shifted, 0, part.width())
               : StretchColumns(raster, device, part.left(), part.width());
    for (int top = part.top(); top <= part.bottom(); top += rows) {
      const QRect strip(part.left(), top, part.width(), std::min(rows, part.bottom() + 1 - top));
      QImage into(reinterpret_cast<uchar*>(fStrip.data()), strip.width(), strip.height(),
                  strip.width() * static_cast<int>(sizeof(QRgb)), QImage::Format_RGB32);
      if (zoomed) {
        TZoomedView at = view;
        at.Origin += strip.topLeft();
        PaintZoomedInto(raster, into, at, into.rect(), kBeyondRaster, &columns);
      } else {
        StretchDeviceRectInto(raster, device, strip, into, QPoint(0, 0), &columns);
      }
      // Qt clips the drawing to the part of the view being painted.
      painter.drawImage(strip.topLeft(), into);
    }
  }
  painter.resetTransform();
  if (fFocusShown) DrawFocusFrame(painter, FrameRect());
}

QRect ImageView::FrameRect() const {
  const int across = fVertical->isVisible() ? fVertical->width() : 0;
  const int down = fHorizontal->isVisible() ? fHorizontal->height() : 0;
  return rect().adjusted(0, 0, -across, -down);
}

void ImageView::SetFocusShown(bool shown) {
  if (fFocusShown == shown) return;
  fFocusShown = shown;
  // The raster under the frame is painted again.
  update(FrameRect());
}

void ImageView::focusInEvent(QFocusEvent* event) {
  SetFocusShown(ShowsFocusFrame(event->reason()));
  QWidget::focusInEvent(event);
}

void ImageView::focusOutEvent(QFocusEvent* event) {
  SetFocusShown(false);
  QWidget::focusOutEvent(event);
}

bool ImageView::event(QEvent* event) {
  // Tab and Shift+Tab walk the shapes here, ahead of Qt's move of the focus; with no shape to
  // go to they move the focus on, so the keyboard is never held in the picture.
  if (event->type() == QEvent::KeyPress && OnTabWithin) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
      bool taken = false;
      RunHandler([&] { taken = OnTabWithin(next); });
      if (taken) {
        event->accept();
        return true;
      }
    }
  }
  return QWidget::event(event);
}

// Ctrl+Tab and Ctrl+Shift+Tab leave the picture, as Tab does elsewhere.
void ImageView::keyPressEvent(QKeyEvent* event) {
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && (event->modifiers() & Qt::ControlModifier)) {
    focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  event->ignore();
}

TRect ImageView::VisibleRaster() const {
  const TBitmap& raster = fModel.Picture();
  const TRect whole{0, 0, raster.Width(), raster.Height()};
  if (!Zoomed()) return whole;
  const QSize device = VisibleDeviceSize();
  const QPoint first = RasterPixelOfDevice({0, 0}, View());
  const QPoint last = RasterPixelOfDevice({device.width() - 1, device.height() - 1}, View());
  TRect shown{std::max(first.x(), 0), std::max(first.y(), 0), std::min(last.x() + 1, whole.Right),
              std::min(last.y() + 1, whole.Bottom)};
  if (shown.Right <= shown.Left || shown.Bottom <= shown.Top) return whole;
  return shown;
}

QPoint ImageView::RasterPoint(const QMouseEvent& event) const {
  const TBitmap& raster = fModel.Picture();
  if (Zoomed()) {
    // The device pixel under the pointer, then the raster pixel it shows.
    const qreal ratio = devicePixelRatioF();
    const auto device = [ratio](qreal logical) {
      return static_cast<int>(std::clamp<double>(std::floor(logical * ratio), -1e9, 1e9));
    };
    return RasterPixelOfDevice({device(event.position().x()), device(event.position().y())},
                               View());
  }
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

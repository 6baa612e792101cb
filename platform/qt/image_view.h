#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/controls/image.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/raster_display.h"

class QScrollBar;

// Shows a TImage: a raster of the size of a new picture stretched over the widget, sharp on
// high-density screens, and its cursor; a raster of any other size (or zoomed out) at a whole
// zoom, each raster pixel a square of device pixels, or at 1/2, 1/4 ... of that, from the
// top-left corner with scroll bars where it is larger than the widget, so that every raster
// pixel can be reached. Nothing of the area's size is kept: a change of the raster has only the
// part of the view that shows the changed pixels painted, once per frame however many figures
// changed it, made from the raster strip by strip. Feeds it pointer input converted to the
// raster pixel shown under the pointer. A left press that began here is held: its moves and its
// release are reported wherever they happen. A right or middle press holds nothing: only what
// happens over the widget is reported. Tab gives it the keyboard focus, framed while it came by
// keyboard; Tab and Shift+Tab are then offered to OnTabWithin, and Ctrl+Tab and Ctrl+Shift+Tab
// move on.
class ImageView final : public QWidget {
 public:
  ImageView(TImage& model, QWidget* parent);
  ~ImageView() override;

  // The window's zoom (1, 2 ...): a raster shown at a whole zoom has that many times the
  // device pixels of a logical pixel a raster pixel (at least one each way).
  void SetWholeZoom(int zoom);
  // How many halvings below that the raster is shown (0: none); only for a raster of another
  // size than a new picture's, which is always stretched. A raster that takes another size
  // starts at 0, or as few as it takes to show it whole on the screen.
  int ZoomOut() const { return fZoomOut; }
  bool CanZoomOut() const;
  void SetZoomOut(int halvings);
  // The raster is shown at a whole zoom or below, with scroll bars as needed, not stretched.
  bool Zoomed() const;
  // The scale and scroll place the raster is shown at, while Zoomed.
  TZoomedView View() const;
  QScrollBar& HorizontalBar() const { return *fHorizontal; }
  QScrollBar& VerticalBar() const { return *fVertical; }
  static constexpr int kMostZoomOut = 4;
  // The raster pixels the view shows now (the whole raster when it shows all of it).
  TRect VisibleRaster() const;
  bool FocusShown() const { return fFocusShown; }
  const TImage& Model() const { return fModel; }
  // The bytes of the buffer the view paints through: bounded, whatever the size and zoom.
  std::size_t BufferBytes() const { return fStrip.capacity() * sizeof(std::uint32_t); }

  // The logical pixels of the view that show raster pixels of `part`, as it is shown now.
  QRect LogicalRectShowing(const TRect& part) const;

  // What screen readers are told of the picture: its name, a description, and its items
  // (shapes), topmost first; see TellItemsChanged.
  std::function<QString()> AccessibleName;
  std::function<QString()> AccessibleDescription;
  std::function<int()> AccessibleItemCount;
  std::function<AccessibleItem(int index)> AccessibleItemAt;
  std::function<std::uintptr_t(int index)> AccessibleItemKey;  // AccessibleItemAt(index).Key

  // Tab (true) or Shift+Tab (false) while the view has the focus; returns whether it was
  // taken, else the focus moves on.
  std::function<bool(bool next)> OnTabWithin;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Where the focus frame lies: the edge of the part the scroll bars leave.
  QRect FrameRect() const;
  void SetFocusShown(bool shown);
  void ShowCursor();
  void ShowChanged(const TRect& changed);
  QPoint RasterPoint(const QMouseEvent& event) const;
  bool Over(const QMouseEvent& event) const;
  // Shows the scroll bars the zoomed raster needs and sets their ranges; everything shows
  // again.
  void PlaceBars();
  // The widget's size in device pixels without the scroll bars shown.
  QSize VisibleDeviceSize() const;

  // A strip of the part being painted holds at most this many device pixels (one row at the
  // least): 256 KiB.
  static constexpr std::size_t kStripPixels = 64 * 1024;

  TImage& fModel;
  std::vector<std::uint32_t> fStrip;  // The device pixels of the strip being painted.
  bool fLeftHeld = false;
  bool fFocusShown = false;
  int fWholeZoom = 1;
  int fZoomOut = 0;
  QSize fRasterSize;  // of the raster last shown
  QScrollBar* fHorizontal = nullptr;
  QScrollBar* fVertical = nullptr;
};

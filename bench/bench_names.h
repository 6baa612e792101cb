#pragma once

#include <span>
#include <string>

#include "platform/graphics/bitmap.h"

// The benchmarks' names, shared by their registration and the summary that reads them back.
constexpr int kSceneSizes[] = {100, 1000, 10000, 100000};

constexpr const char* kOurs = "Ours";
constexpr const char* kInOrder = "OursInListOrder";
constexpr const char* kTopDown = "OursTopDown";
constexpr const char* kCairo = "Cairo";
constexpr const char* kQtRgb888 = "QPainterRGB888";
constexpr const char* kQtRgb32 = "QPainterRGB32";
constexpr const char* kMemsetName = "MemsetRaster";
constexpr int kSurfaceBytes = 376 * 307 * 4;

// In the order of ShapeKind.
constexpr const char* kKindNames[] = {"Line", "HollowEllipse", "FilledEllipse", "HollowRectangle",
                                      "FilledRectangle"};

// Window client sizes; the drawing area is the client less the 43-pixel button column and
// the 30-pixel colour row.
struct WindowSize {
  int Width;
  int Height;
  int AreaWidth() const { return Width - 43; }
  int AreaHeight() const { return Height - 30; }
};
constexpr WindowSize kWindowSizes[] = {{419, 337}, {3840, 2160}};

// The kinds of picture, in the order of PictureKind, with their sizes.
constexpr const char* kPictureNames[] = {"Repaint", "RepaintSmall", "RepaintDiagram"};
constexpr const char* kPictureTitles[] = {"large overlapping shapes", "small scattered shapes",
                                          "diagram"};
constexpr int kSmallSizes[] = {1000, 10000, 100000};
constexpr int kDiagramSizes[] = {300};
constexpr int kPictureKinds = 3;
inline std::span<const int> PictureSizes(int picture) {
  if (picture == 1) return kSmallSizes;
  if (picture == 2) return kDiagramSizes;
  return kSceneSizes;
}

inline std::string RepaintName(int picture, const char* renderer, int n) {
  return std::string(kPictureNames[picture]) + "/" + renderer + "/" + std::to_string(n);
}
inline std::string RepaintName(const char* renderer, int n) { return RepaintName(0, renderer, n); }
// The benchmark that times every renderer of one picture in rounds (see TRounds); its
// contenders are named by RepaintName, and the memset by kMemsetName.
inline std::string RepaintRoundName(int picture, int n) {
  return std::string(kPictureNames[picture]) + "/Round/" + std::to_string(n);
}

// A small move: a 13 x 21 shape on top of n small shapes dragged by 3 pixels, with the
// repaint of what it changed.
constexpr int kSmallMoveSizes[] = {1000, 10000, 100000};
inline std::string SmallMoveName(int n) { return "SmallMove/" + std::to_string(n); }
// Every size's small move and the memset, in rounds.
constexpr const char* kSmallMoveRoundName = "SmallMove/Round";
// The repaint record's and its index's memory per shape.
inline std::string RecordMemoryName(int picture, int n) {
  return std::string("RecordMemory/") + kPictureNames[picture] + "/" + std::to_string(n);
}
inline std::string CreationMoveName(const char* kind) {
  return std::string("CreationDragMove/") + kind;
}
inline std::string HandleFrameName(int n, const WindowSize& w) {
  return "HandleDragFrame/" + std::to_string(n) + "/" + std::to_string(w.Width) + "x" +
         std::to_string(w.Height);
}
inline std::string HandleFrameWindowName(int n, const WindowSize& w) {
  return "HandleDragFrameWindow/" + std::to_string(n) + "/" + std::to_string(w.Width) + "x" +
         std::to_string(w.Height);
}
inline std::string Size(const WindowSize& w) {
  return std::to_string(w.Width) + "x" + std::to_string(w.Height);
}
inline std::string WholeWindowFrameName(const WindowSize& w) {
  return "WholeWindowFrame/" + Size(w);
}
inline std::string SmallCreationMoveWindowName(const WindowSize& w) {
  return "CreationDragMoveWindow/20x20/" + Size(w);
}
inline std::string SmallHandleFrameWindowName(const WindowSize& w) {
  return "HandleDragFrameWindow/20x20/" + Size(w);
}

// Several shapes selected at once (selection_bench.cpp): each beside a full repaint of its
// picture in the same run.
constexpr const char* kSelectionFullRepaintName = "Selection/FullRepaintAllSelected";
constexpr const char* kSelectionFullRepaintSmallName = "Selection/FullRepaintSmall";
constexpr const char* kSelectAllArrowName = "Selection/SelectAllArrow";
constexpr const char* kSelectionDragFrameName = "Selection/DragFrame1000";
constexpr const char* kBandReleaseName = "Selection/BandRelease";
constexpr const char* kUndoMoveAllName = "Selection/UndoMoveAll";
inline std::string SelectionName(const char* name, int n) {
  return std::string(name) + "/" + std::to_string(n);
}

// The picture sizes the form's first repaint is measured at: a new picture's, and a 4K
// screen's.
constexpr TPictureSize kMeasuredPictureSizes[] = {{376, 307}, {3840, 2160}};
constexpr TPictureSize k4KPicture{3840, 2160};
inline std::string SizeText(TPictureSize s) {
  return std::to_string(s.Width) + "x" + std::to_string(s.Height);
}
// The form's whole first repaint after an open (ReplaceMetas, then RunPendingRepaint building
// the index and the record, and painting), beside QPainter RGB32, the paint alone over a ready
// index (kOurs) and a memset of that raster, all in one round per picture, N and size.
constexpr const char* kFirstRepaint = "OursFirstRepaint";
inline std::string FirstRepaintName(int picture, const char* renderer, int n, TPictureSize size) {
  return RepaintName(picture, renderer, n) + "/" + SizeText(size);
}
inline std::string FirstRepaintRoundName(int picture, int n, TPictureSize size) {
  return std::string("FirstRepaint/Round/") + kPictureNames[picture] + "/" + std::to_string(n) +
         "/" + SizeText(size);
}
inline std::string MemsetName(TPictureSize size) {
  return std::string(kMemsetName) + "/" + SizeText(size);
}
// The small move on a 4K picture, timed in the small move's rounds.
inline std::string SmallMoveName(int n, TPictureSize size) {
  return SmallMoveName(n) + "/" + SizeText(size);
}

// The heap a picture of a size takes in the shown window during a drag, at a zoom (4, 1, or
// -4 for 1/4); its counters are noted under this name.
inline std::string PictureMemoryName(TPictureSize size, int zoom) {
  return "PictureMemory/" + SizeText(size) + "/" +
         (zoom < 0 ? "1:" + std::to_string(-zoom) : std::to_string(zoom) + ":1");
}
constexpr TPictureSize kMemoryPictureSizes[] = {{3840, 2160}, {4096, 4096}};
constexpr int kMemoryZooms[] = {1, 4, -4};

// Opening a foreign SVG of 4K with 100,000 rectangles to its first frame, beside rsvg-convert
// rendering the same file, in rounds.
constexpr const char* kForeignOpenRoundName = "ForeignOpen/Round/3840x2160";
constexpr const char* kForeignOpenName = "ForeignOpen/Ours/3840x2160";
constexpr const char* kForeignRsvgName = "ForeignOpen/RsvgConvert/3840x2160";

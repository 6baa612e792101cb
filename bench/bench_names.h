#pragma once

#include <span>
#include <string>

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

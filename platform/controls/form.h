#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/controls/object.h"

// A top-level window. A repaint request only marks the form; the event loop (or a test)
// later runs the pending repaint, which calls OnPaint once however many requests came.
class TForm : public TObject {
 public:
  explicit TForm(std::string caption) : fCaption(std::move(caption)) {}

  const std::string& Caption() const { return fCaption; }
  int ClientWidth = 0;
  int ClientHeight = 0;

  void Invalidate() {
    fRepaintPending = true;
    if (OnInvalidate) OnInvalidate();
  }
  bool RepaintPending() const { return fRepaintPending; }
  // Runs OnPaint, clearing the mark first; the event loop calls it, also when the system
  // has the window drawn again without a request.
  void Repaint() {
    fRepaintPending = false;
    if (OnPaint) OnPaint(this);
  }
  // Runs OnPaint only when a repaint was requested.
  void RunPendingRepaint() {
    if (fRepaintPending) Repaint();
  }

  std::function<void(TObject*)> OnPaint;
  std::function<void(TObject*, std::uint16_t&, TShiftState)> OnKeyDown;
  // Set by the view: asks the event loop for a repaint.
  std::function<void()> OnInvalidate;

 private:
  std::string fCaption;
  bool fRepaintPending = false;
};

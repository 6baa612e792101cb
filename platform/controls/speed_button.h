#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/object.h"

class TSpeedButton;

// The buttons of one group: exactly one of them is down at every moment.
class TButtonGroup {
 public:
  void Add(TSpeedButton& button) { fButtons.push_back(&button); }
  const std::vector<TSpeedButton*>& Buttons() const { return fButtons; }

 private:
  std::vector<TSpeedButton*> fButtons;
};

// A push button. With a group it is a toggle of that group: a click puts it down and the
// others up. Without one it never stays down. Works without a display; a view shows it.
class TSpeedButton final : public TObject {
 public:
  TSpeedButton(std::string caption, int tag, TButtonGroup* group = nullptr, std::string hint = {});

  const std::string& Caption() const { return fCaption; }
  const std::string& Hint() const { return fHint; }
  int Tag() const { return fTag; }
  TButtonGroup* Group() const { return fGroup; }
  int GroupIndex() const { return fGroup ? 1 : 0; }

  bool Down() const { return fDown; }
  // Putting a grouped button down pops the others up and raises no OnClick; putting a
  // button down that has no group, or putting a grouped one up, is ignored.
  void SetDown(bool down);

  // A completed click (left button pressed and released over the button): a grouped button
  // goes down, then OnClick runs, also when the button was down already.
  void Click();

  TBounds Bounds;
  std::function<void(TObject*)> OnClick;
  // Set by the view: called whenever Down changes.
  std::function<void()> OnDownChanged;

 private:
  void ShowDown(bool down);

  std::string fCaption;
  std::string fHint;
  int fTag;
  TButtonGroup* fGroup;
  bool fDown = false;
};

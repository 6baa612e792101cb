#include "platform/controls/speed_button.h"

#include <utility>

TSpeedButton::TSpeedButton(std::string caption, int tag, TButtonGroup* group, std::string hint)
    : fCaption(std::move(caption)), fHint(std::move(hint)), fTag(tag), fGroup(group) {
  if (fGroup) fGroup->Add(*this);
}

void TSpeedButton::ShowDown(bool down) {
  if (fDown == down) return;
  fDown = down;
  if (OnDownChanged) OnDownChanged();
}

void TSpeedButton::SetDown(bool down) {
  // The group is never left with every button up, and an ungrouped button never stays down.
  if (!down || !fGroup || fDown) return;
  for (TSpeedButton* other : fGroup->Buttons())
    if (other != this) other->ShowDown(false);
  ShowDown(true);
}

void TSpeedButton::Click() {
  SetDown(true);
  if (OnClick) OnClick(this);
}

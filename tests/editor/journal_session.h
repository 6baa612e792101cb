#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/form1.h"
#include "editor/history/history_observer.h"
#include "editor/recovery/journal.h"
#include "tests/editor/form1_driver.h"

// What a journal must bring back of a session at one moment: the picture, its undo history
// (the steps as plain values and the picture before them), where the history stands, its
// clean point and the file name.
struct SessionState {
  std::vector<TShapeData> Picture;
  std::vector<TShapeData> Base;
  std::vector<TStepInfo> Steps;
  std::size_t Done = 0;
  std::optional<std::size_t> Clean;
  std::string Name;

  friend bool operator==(const SessionState&, const SessionState&) = default;
};

inline SessionState StateOf(const std::vector<std::unique_ptr<TMeta>>& metas,
                            const THistory& history, const std::string& name) {
  SessionState state;
  for (const auto& shape : metas) state.Picture.push_back(TShapeData::Of(*shape));
  state.Steps = history.Describe(state.Base);
  state.Done = history.UndoCount();
  state.Clean = history.CleanPoint();
  state.Name = name;
  return state;
}

inline SessionState StateOf(TReplayTarget& target, const std::string& name) {
  return StateOf(target.Metas(), target.History(), name);
}

// A session of `actions` random user actions on `form` from `seed`: shapes drawn with every
// tool, moved and reshaped by their handles, recoloured, raised, lowered and deleted, undo and
// redo, saves under a name, and now and then (with `newPictures`) a new picture or one opened.
// `name` is the picture's file name as the session goes. After each finished action
// `finished(i)` runs.
inline void RandomSession(TForm1& form, std::string& name, std::uint32_t seed, int actions,
                          const std::function<void(int)>& finished, bool newPictures = true) {
  std::mt19937 random(seed);
  const auto pick = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  TSpeedButton* tools[] = {&form.SpeedButton2, &form.SpeedButton3, &form.SpeedButton4,
                           &form.SpeedButton5, &form.SpeedButton6};
  for (int i = 0; i < actions; ++i) {
    const int what = pick(0, 99);
    const TMeta* current = form.Meta();
    if (what < 30 || form.Metas().empty()) {
      driver::Create(form, *tools[pick(0, 4)], pick(0, 370), pick(0, 300), pick(0, 370),
                     pick(0, 300));
    } else if (what < 45 && current) {
      // A drag of a handle or of the interior of the current shape.
      const int x = (current->fLeft + current->fRight) / 2;
      const int y = (current->fTop + current->fBottom) / 2;
      const bool corner = pick(0, 1) == 0;
      const int x0 = corner ? current->fRight : x;
      const int y0 = corner ? current->fBottom : y;
      driver::Press(form, x0, y0);
      driver::Move(form, x0 + pick(-20, 20), y0 + pick(-20, 20));
      driver::Move(form, x0 + pick(-40, 40), y0 + pick(-40, 40));
      driver::Release(form, x0 + pick(-40, 40), y0 + pick(-40, 40));
    } else if (what < 52) {
      driver::PickColor(form, pick(0, 1) ? mbLeft : mbRight, pick(0, 15));
    } else if (what < 58) {
      (pick(0, 1) ? form.SpeedButton7 : form.SpeedButton8).Click();
    } else if (what < 63) {
      driver::Key(form, VK_DELETE);
    } else if (what < 75) {
      form.Undo();
    } else if (what < 82) {
      form.Redo();
    } else if (what < 90) {
      driver::Click(form, pick(0, 370), pick(0, 300));
    } else if (what < 96 || !newPictures) {
      name = "picture-" + std::to_string(pick(0, 3)) + ".svg";
      form.History().MarkClean();
    } else if (what < 98) {
      name.clear();
      form.ReplaceMetas({});
    } else {
      // An opened picture: a few shapes, named.
      name = "opened-" + std::to_string(i) + ".svg";
      std::vector<std::unique_ptr<TMeta>> metas;
      for (int k = pick(1, 4); k > 0; --k) {
        TShapeData data;
        data.Kind = static_cast<TShapeKind>(pick(0, 4));
        data.Corners = {pick(0, 300), pick(0, 300), pick(0, 300), pick(0, 300)};
        data.Fore = static_cast<TColor>(pick(0, 0xFFFFFF));
        data.Back = static_cast<TColor>(pick(0, 0xFFFFFF));
        metas.push_back(data.Make(&form.Image1));
      }
      form.ReplaceMetas(std::move(metas));
    }
    finished(i);
  }
}

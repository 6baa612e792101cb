// Feeds the headless editor any sequence of window events and stops at the first event after
// which the editor state breaks an invariant, or at the first repaint that differs from
// painting the shape list on a fresh raster (with the rubber band during a creation drag).
// Repaints come only where the input asks for one, as they come from the event loop: the
// damage of every event since the last repaint piles up and one repaint must mend it all.
// At the end of each input, undoing every step must give the empty picture and redoing them
// all the final one, shape for shape and pixel for pixel. A change of the picture's size, and
// its undo and redo, must keep what both sizes share and give the new area the surface colour.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "editor/form1.h"
#include "fuzz/byte_reader.h"
#include "fuzz/editor_events.h"
#include "tests/support/invariants.h"
#include "tests/support/raster_diff.h"
#include "tests/support/reference_raster.h"

namespace {

[[noreturn]] void Fail(const std::vector<EditorEvent>& events, const std::string& what) {
  std::fprintf(stderr, "Editor check failed after event %zu: %s\nEvents:\n", events.size(),
               what.c_str());
  for (std::size_t i = 0; i < events.size(); ++i)
    std::fprintf(stderr, "  %zu: %s\n", i + 1, Describe(events[i]).c_str());
  std::abort();
}

// Whether applying `event` runs FormPaint: a repaint the system asks for always does, the
// event loop's pending repaint only when one was requested.
bool Repaints(const EditorEvent& event, const TForm1& form) {
  return event.kind == EditorEvent::Kind::Paint ||
         (event.kind == EditorEvent::Kind::PendingPaint && form.RepaintPending());
}

// Everything a repaint may depend on besides the raster: the list, the shape under creation
// and the editor state, shape by shape with its address, class and fields.
void Fingerprint(const TForm1& form, std::vector<std::int64_t>& out) {
  out.clear();
  auto add = [&out](const TMeta* m) {
    out.push_back(reinterpret_cast<std::intptr_t>(m));
    if (m == nullptr) return;
    const auto* tran = dynamic_cast<const TMetaTran*>(m);
    out.insert(out.end(), {static_cast<std::int64_t>(typeid(*m).hash_code()), m->fLeft, m->fTop,
                           m->fRight, m->fBottom, m->fForeColor, m->fBackColor, m->fSelected,
                           tran != nullptr && tran->fTransparent});
  };
  for (const auto& m : form.Metas()) add(m.get());
  add(form.Creating());
  out.insert(out.end(), {reinterpret_cast<std::intptr_t>(form.Meta()), form.IsDown(),
                         form.Function(), form.MetaMove(), form.DownX(), form.DownY(),
                         form.PictureSize().Width, form.PictureSize().Height});
}

// Whether `event` may change the picture's size.
bool MayResize(const EditorEvent& event) {
  using Kind = EditorEvent::Kind;
  return event.kind == Kind::PictureSize || event.kind == Kind::Undo || event.kind == Kind::Redo;
}

// Describes how `after` differs from `before` given another size as a resize does it (what
// both share kept, the rest the surface colour); empty when it does not.
std::string ResizeFault(const TBitmap& before, const TBitmap& after) {
  TBitmap expected = MakeSurfaceRaster(after.Size());
  for (int y = 0; y < std::min(before.Height(), after.Height()); ++y)
    for (int x = 0; x < std::min(before.Width(), after.Width()); ++x)
      expected.SetPixelAt(x, y, before.PixelAt(x, y));
  return expected == after ? std::string() : FirstDifference(expected, after);
}

// Ends the input's drags, then undoes every step and redoes them all.
void CheckUndoRedoAll(TForm1& form, std::vector<EditorEvent>& events) {
  EditorEvent release;
  release.kind = EditorEvent::Kind::Release;
  events.push_back(release);
  Apply(form, release);
  // Redoing ends with the last step's shape current; the last step taken back and made again
  // gives the same selection, which the raster shows.
  form.Undo();
  form.Redo();
  form.Repaint();
  std::vector<std::int64_t> last;
  Fingerprint(form, last);
  const TBitmap lastRaster = form.Image1.Picture();
  const std::size_t steps = form.History().UndoCount();

  while (form.History().CanUndo()) form.Undo();
  form.Repaint();
  if (!form.Metas().empty()) Fail(events, "undoing every step leaves shapes");
  if (!(form.Image1.Picture() == MakeSurfaceRaster()))
    Fail(events, "undoing every step leaves " +
                     FirstDifference(MakeSurfaceRaster(), form.Image1.Picture()));

  for (std::size_t i = 0; i < steps; ++i) form.Redo();
  form.Repaint();
  std::vector<std::int64_t> again;
  Fingerprint(form, again);
  if (again != last) Fail(events, "redoing every step gives another shape list");
  if (!(form.Image1.Picture() == lastRaster))
    Fail(events, "redoing every step gives " + FirstDifference(lastRaster, form.Image1.Picture()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TForm1 form;
  ByteReader in(data, size);
  EventDecoder decoder;
  std::vector<EditorEvent> events;
  bool pressSinceRelease = false;
  // Kept across inputs, so that its raster is allocated once: a fresh raster costs page
  // faults that would dominate the run time under AddressSanitizer.
  static TImage reference;

  while (!in.Empty()) {
    const EditorEvent event = decoder.Next(in, form);
    events.push_back(event);
    const bool repaints = Repaints(event, form);
    const TPictureSize wasSize = form.PictureSize();
    const bool wasDragging = form.Dragging();
    static TBitmap before = MakeSurfaceRaster();
    if (MayResize(event)) before = form.Image1.Picture();
    Apply(form, event);
    if (event.kind == EditorEvent::Kind::PictureSize) {
      const TPictureSize asked{event.x, event.y};
      const bool takes = asked.Valid() && !(asked == wasSize) && !wasDragging;
      if (!(form.PictureSize() == (takes ? asked : wasSize)))
        Fail(events, takes ? "the picture did not take the size" : "a refused size was taken");
    }
    if (MayResize(event) && !(form.PictureSize() == wasSize)) {
      if (const std::string fault = ResizeFault(before, form.Image1.Picture()); !fault.empty())
        Fail(events, "the resize did not keep the shared part and fill the rest: " + fault);
    }
    if (event.kind == EditorEvent::Kind::Press) pressSinceRelease = true;
    if (event.kind == EditorEvent::Kind::Release) pressSinceRelease = false;

    if (const std::string broken = CheckInvariants(form, pressSinceRelease); !broken.empty())
      Fail(events, broken);
    if (!repaints) continue;
    PaintReference(form, reference);
    // Equal rasters compare word by word; only a mismatch is looked at pixel by pixel.
    if (!(reference.Picture() == form.Image1.Picture()))
      Fail(events, "repaint differs from the reference: " +
                       FirstDifference(reference.Picture(), form.Image1.Picture()));
  }
  CheckUndoRedoAll(form, events);
  return 0;
}

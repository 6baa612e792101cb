// Feeds the headless editor any sequence of window events and stops at the first event after
// which the editor state breaks an invariant, or at the first repaint that differs from
// painting the shape list on a fresh raster (with the rubber band during a creation drag).
// Repaints come only where the input asks for one, as they come from the event loop: the
// damage of every event since the last repaint piles up and one repaint must mend it all.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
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
    Apply(form, event);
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
  return 0;
}

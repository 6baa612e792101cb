/*
 * Writes an undo history to a sink as a run of records and rebuilds a picture with its history
 * from such a run. The Put functions lay values out in a payload and the Get functions read them
 * back in the same order, so each pair has to change together, with the format number telling
 * older layouts apart. On the writing side the history's events reach Write, which appends one
 * record or falls back to Rewrite, which replaces the whole journal. On the reading side
 * ReplayJournal checks the header and hands each later record to Apply, which drives the target's
 * history. The byte counters, the last names and the last selection are shared by both ways of
 * writing and decide when a record or a rewrite is due.
 */
#include "editor/recovery/journal.h"

#include <limits>
#include <utility>

#include "editor/recovery/journal_record.h"

namespace {

constexpr std::string_view kMagic = "PLOTWICK";
// Marks a clean point that cannot be reached in a clean-at record; Apply turns it back into an
// empty optional.
constexpr std::uint32_t kNoCleanPoint = std::numeric_limits<std::uint32_t>::max();

// A shape's kind is written as two bytes, its figure (0 line, 1 ellipse, 2 rectangle) and
// whether it is hollow.
void PutShape(TPayloadWriter& out, const TShapeData& shape) {
  out.U8(IsEllipse(shape.Kind) ? 1 : IsRectangle(shape.Kind) ? 2 : 0);
  out.U8(shape.Kind == TShapeKind::kHollowEllipse || shape.Kind == TShapeKind::kHollowRectangle);
  for (const std::int32_t c : shape.Corners) out.I32(c);
  out.U32(shape.Fore);
  out.U32(shape.Back);
}

// Reads all fields first and judges them together, so one test covers a short payload and bad
// values alike. A line has no hollow form, so kind 0 with the second byte set is refused, as are
// colours above 24 bits.
std::optional<TShapeData> GetShape(TPayloadReader& in) {
  TShapeData shape;
  const std::uint8_t kind = in.U8();
  const std::uint8_t transparent = in.U8();
  for (std::int32_t& c : shape.Corners) c = in.I32();
  shape.Fore = in.U32();
  shape.Back = in.U32();
  if (!in.Ok() || kind > 2 || transparent > 1 || (kind == 0 && transparent) ||
      shape.Fore > 0xFFFFFFu || shape.Back > 0xFFFFFFu)
    return std::nullopt;
  // Indexed by the two bytes PutShape wrote, which is why both must be range-checked first: 1 and
  // 1 give a hollow ellipse, 2 and 0 a filled rectangle.
  constexpr TShapeKind kKinds[3][2] = {
      {TShapeKind::kLine, TShapeKind::kLine},
      {TShapeKind::kFilledEllipse, TShapeKind::kHollowEllipse},
      {TShapeKind::kFilledRectangle, TShapeKind::kHollowRectangle}};
  shape.Kind = kKinds[kind][transparent];
  return shape;
}

// A picture's size, from format 4 on: width and height.
void PutSize(TPayloadWriter& out, TPictureSize size) {
  out.U32(static_cast<std::uint32_t>(size.Width));
  out.U32(static_cast<std::uint32_t>(size.Height));
}

std::optional<TPictureSize> GetSize(TPayloadReader& in) {
  const std::uint32_t width = in.U32();
  const std::uint32_t height = in.U32();
  // The sides are compared while still unsigned: after the cast below, a huge value could turn
  // negative and slip under the limit.
  if (!in.Ok() || width > kMaxPictureSide || height > kMaxPictureSide) return std::nullopt;
  const TPictureSize size{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  if (!size.Valid()) return std::nullopt;
  return size;
}

// Each change carries its operation, its index and just the values that operation needs: an insert
// the shape after, an erase the shape before, a swap the second place. No lengths are stored, so
// GetStep can find the next change only by knowing these layouts.
void PutStep(TPayloadWriter& out, const TStepInfo& step) {
  out.U8(static_cast<std::uint8_t>(step.Name));
  out.U32(static_cast<std::uint32_t>(step.Changes.size()));
  for (const TStepChange& change : step.Changes) {
    out.U8(static_cast<std::uint8_t>(change.Op));
    out.U64(change.Index);
    switch (change.Op) {
      case TStepChange::TOp::kInsert:
        PutShape(out, change.After);
        break;
      case TStepChange::TOp::kErase:
        PutShape(out, change.Before);
        break;
      case TStepChange::TOp::kSwap:
        out.U64(change.To);
        break;
      case TStepChange::TOp::kChange:
        PutShape(out, change.Before);
        PutShape(out, change.After);
        break;
      case TStepChange::TOp::kResize:
        PutSize(out, change.SizeBefore);
        PutSize(out, change.SizeAfter);
        break;
    }
  }
}

// A step's name is one byte from format 3 on, its English text before; a name this program
// does not make is a step it cannot replay.
std::optional<TStepInfo> GetStep(TPayloadReader& in, std::uint32_t format) {
  TStepInfo step;
  const std::optional<TStepName> name =
      format >= 3 ? StepNameOfValue(in.U8()) : StepNameOfText(in.String());
  const std::uint32_t count = in.U32();
  // Every change takes at least one byte, so a count above the bytes left cannot be true; refusing
  // it here keeps a damaged count from driving the loop.
  if (!in.Ok() || !name || count > in.Left()) return std::nullopt;
  step.Name = *name;
  for (std::uint32_t i = 0; i < count; ++i) {
    TStepChange change;
    const std::uint8_t op = in.U8();
    change.Index = in.U64();
    // Left empty when a shape is unreadable or the operation has none; the two tests after the
    // switch tell these cases apart.
    std::optional<TShapeData> before, after;
    switch (op) {
      case static_cast<std::uint8_t>(TStepChange::TOp::kInsert):
        after = GetShape(in);
        break;
      case static_cast<std::uint8_t>(TStepChange::TOp::kErase):
        before = GetShape(in);
        break;
      case static_cast<std::uint8_t>(TStepChange::TOp::kSwap):
        change.To = in.U64();
        // A swap has no shapes of its own, so both are filled with defaults just to pass the tests
        // below. The resize case does the same.
        before = after = TShapeData{};
        break;
      case static_cast<std::uint8_t>(TStepChange::TOp::kChange):
        before = GetShape(in);
        after = GetShape(in);
        break;
      case static_cast<std::uint8_t>(TStepChange::TOp::kResize): {
        // Pictures had one size before format 4.
        if (format < 4) return std::nullopt;
        const auto from = GetSize(in);
        const auto to = GetSize(in);
        if (!from || !to) return std::nullopt;
        change.SizeBefore = *from;
        change.SizeAfter = *to;
        before = after = TShapeData{};
        break;
      }
      default:
        return std::nullopt;
    }
    // An erase may lack the shape after and an insert the shape before; for other operations a
    // missing one means GetShape failed.
    if (op != static_cast<std::uint8_t>(TStepChange::TOp::kErase) && !after) return std::nullopt;
    if (op != static_cast<std::uint8_t>(TStepChange::TOp::kInsert) && !before) return std::nullopt;
    change.Op = static_cast<TStepChange::TOp>(op);
    if (before) change.Before = *before;
    if (after) change.After = *after;
    step.Changes.push_back(change);
  }
  // The step must end its payload exactly. Apply relies on this for step and amend records and
  // makes no end check of its own there.
  if (!in.Done()) return std::nullopt;
  return step;
}

// The selected places as runs: their count, then each run's first place and length.
void PutRuns(TPayloadWriter& out, const std::vector<std::size_t>& places) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (const std::size_t place : places) {
    if (!runs.empty() && runs.back().first + runs.back().second == place)
      ++runs.back().second;
    else
      runs.emplace_back(place, 1);
  }
  out.U32(static_cast<std::uint32_t>(runs.size()));
  for (const auto& [first, count] : runs) {
    out.U64(first);
    out.U64(count);
  }
}

// Runs ascending, apart and not empty; none when they are not. Runs past the `listed` shapes
// are whole records of a selection that does not fit the picture: they select nothing.
std::optional<std::vector<std::size_t>> GetRuns(TPayloadReader& in, std::size_t listed) {
  const std::uint32_t count = in.U32();
  // A run is two 64-bit numbers, 16 bytes, so this bounds the count before memory is reserved for
  // it.
  if (!in.Ok() || count > in.Left() / 16) return std::nullopt;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> runs;
  runs.reserve(count);
  std::uint64_t end = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t first = in.U64();
    const std::uint64_t length = in.U64();
    // A run starting right at the previous end is refused too, because PutRuns would have merged
    // the two. The first run is exempt, as it may start at 0 while end is still 0. The last test
    // keeps first + length from wrapping round.
    if (!in.Ok() || length == 0 || (i > 0 && first <= end) ||
        first > std::numeric_limits<std::uint64_t>::max() - length)
      return std::nullopt;
    end = first + length;
    runs.emplace_back(first, length);
  }
  if (!in.Done()) return std::nullopt;
  std::vector<std::size_t> places;
  // Runs ascend, so the last end bounds them all. Testing it before the runs are expanded also
  // keeps a huge length from filling memory: at most `listed` places are pushed.
  if (end > listed) return places;
  for (const auto& [first, length] : runs)
    for (std::uint64_t p = first; p < first + length; ++p)
      places.push_back(static_cast<std::size_t>(p));
  return places;
}

}  // namespace

TJournal::TJournal(THistory& history, TJournalSink& sink, TOrigin origin)
    : fHistory(history), fSink(sink), fOrigin(origin) {}

// Clears the history's pointer to this journal, so a history that is still observed must outlive
// it.
TJournal::~TJournal() { Detach(); }

bool TJournal::Start() {
  // The full state goes out before the observer is set, so every appended record follows a picture
  // it can be replayed on. After a failure the history is left unobserved.
  if (!Rewrite()) return false;
  fHistory.SetObserver(this);
  fAttached = true;
  return true;
}

void TJournal::Detach() {
  if (!fAttached) return;
  fHistory.SetObserver(nullptr);
  fAttached = false;
}

// Appends one record, or rewrites the journal instead when the record would take it past the
// limit. Callers must update their own state first, because a rewrite asks for the names and the
// selection afresh.
void TJournal::Write(TJournalRecord type, std::string_view payload) {
  if (fFailed) return;
  fRecord.clear();
  AppendRecord(fRecord, static_cast<std::uint8_t>(type), payload);
  // The history is already in the state the record tells of, so a rewrite holds it too.
  if (fBytes + fRecord.size() > Growth.Most) {
    Rewrite();
    return;
  }
  if (!fSink.Append(fRecord)) {
    Fail();
    return;
  }
  fBytes += fRecord.size();
  // With the default growth, a journal rewritten at 10,000 bytes is rewritten again once it
  // exceeds 4 * 10,000 + 65,536 = 105,536 bytes.
  if (fBytes > Growth.Factor * fRewrittenBytes + Growth.Slack) Rewrite();
}

void TJournal::Fail() {
  fFailed = true;
  // Detached before the callback runs, so whatever the callback does to the history no longer
  // reaches this journal.
  Detach();
  if (OnFailure) OnFailure();
}

TJournal::TNames TJournal::Names() const {
  return {FileName ? FileName() : std::string(), ImportedFrom ? ImportedFrom() : std::string()};
}

// Remembers the names as it writes them, so that NoteFileName stays quiet until they differ from
// the last ones put in a record.
void TJournal::PutNames(TPayloadWriter& out) {
  fLastNames = Names();
  out.String(fLastNames.File);
  out.String(fLastNames.ImportedFrom);
}

void TJournal::PutSelection(TPayloadWriter& out) {
  fLastSelection = Selection();
  fStateSinceSelection = false;
  PutRuns(out, fLastSelection);
}

// The whole state, written at once in place of the journal: the picture as it was before the
// first step, with the name it has now, then every step, the undone ones undone, and the
// clean point where it is.
bool TJournal::Rewrite() {
  std::vector<TShapeData> base;
  TPictureSize baseSize;
  const std::vector<TStepInfo> steps = fHistory.Describe(base, baseSize);
  std::string all;
  TPayloadWriter out;
  out.String(kMagic);
  out.U32(kJournalFormat);
  out.U64(fOrigin.Process);
  out.U64(static_cast<std::uint64_t>(fOrigin.Started));
  AppendRecord(all, static_cast<std::uint8_t>(TJournalRecord::kHeader), out.Bytes());

  out.Reset();
  PutNames(out);
  PutSize(out, baseSize);
  out.U64(base.size());
  for (const TShapeData& shape : base) PutShape(out, shape);
  AppendRecord(all, static_cast<std::uint8_t>(TJournalRecord::kPicture), out.Bytes());

  for (const TStepInfo& step : steps) {
    out.Reset();
    PutStep(out, step);
    AppendRecord(all, static_cast<std::uint8_t>(TJournalRecord::kStep), out.Bytes());
  }
  // Steps are written as done, so the undone ones need an undo record each: with 5 steps and an
  // undo count of 3, two undo records follow.
  for (std::size_t i = fHistory.UndoCount(); i < steps.size(); ++i)
    AppendRecord(all, static_cast<std::uint8_t>(TJournalRecord::kUndo), {});
  out.Reset();
  const auto clean = fHistory.CleanPoint();
  out.U32(clean ? static_cast<std::uint32_t>(*clean) : kNoCleanPoint);
  AppendRecord(all, static_cast<std::uint8_t>(TJournalRecord::kCleanAt), out.Bytes());
  // The selection has to come last, since on replay every picture, step or undo record clears it.
  if (Selection) {
    out.Reset();
    PutSelection(out);
    AppendRecord(all, static_cast<std::uint8_t>(TJournalRecord::kSelection), out.Bytes());
  }

  if (all.size() > Growth.Most) {
    fError = "the picture and its undo history are too large to keep a journal of";
    Fail();
    return false;
  }
  if (!fSink.Replace(all)) {
    Fail();
    return false;
  }
  // Both counters start from the new size, which makes it the base for the next growth test in
  // Write.
  fBytes = fRewrittenBytes = all.size();
  ++fRewrites;
  return true;
}

void TJournal::NoteFileName() {
  if (!fAttached || Names() == fLastNames) return;
  TPayloadWriter out;
  PutNames(out);
  Write(TJournalRecord::kName, out.Bytes());
}

void TJournal::NoteSelection() {
  if (!fAttached || !Selection) return;
  // An empty selection need not be written again after a step, because replaying that step clears
  // the selection anyway. A selection that is not empty must be, even when its places are
  // unchanged.
  std::vector<std::size_t> places = Selection();
  // A replay keeps a selection only for the state it was written in.
  if (places == fLastSelection && (places.empty() || !fStateSinceSelection)) return;
  TPayloadWriter out;
  PutRuns(out, places);
  fLastSelection = std::move(places);
  fStateSinceSelection = false;
  Write(TJournalRecord::kSelection, out.Bytes());
}

void TJournal::StepDone(const TStepInfo& step) {
  // Set before Write, because Write may rewrite the journal, which records the selection and
  // resets the flag; set afterwards, it would wrongly mark that selection as outdated.
  fStateSinceSelection = true;
  TPayloadWriter out;
  PutStep(out, step);
  Write(TJournalRecord::kStep, out.Bytes());
}

void TJournal::LastStepAmended(const std::optional<TStepInfo>& step) {
  fStateSinceSelection = true;
  TPayloadWriter out;
  // This byte tells Apply whether a step follows; 0 means that the last step is gone, and then
  // nothing may come after it.
  out.U8(step ? 1 : 0);
  if (step) PutStep(out, *step);
  Write(TJournalRecord::kAmend, out.Bytes());
}

void TJournal::Undone() {
  fStateSinceSelection = true;
  Write(TJournalRecord::kUndo, {});
}

void TJournal::Redone() {
  fStateSinceSelection = true;
  Write(TJournalRecord::kRedo, {});
}

void TJournal::MarkedClean() {
  TPayloadWriter out;
  // Carries the names along, so a save under a new name needs no separate name record.
  PutNames(out);
  Write(TJournalRecord::kClean, out.Bytes());
}

// A new picture ends the session that the journal held: it starts again from this picture.
void TJournal::Cleared(const std::vector<std::unique_ptr<TMeta>>&) { Rewrite(); }

TScratchPicture::TScratchPicture() {
  // Keeps the image at the picture's size when the history changes that size during a replay.
  fHistory.OnResize = [this](TPictureSize size) { fImage.SetPictureSize(size); };
}

void TScratchPicture::ReplacePicture(std::vector<std::unique_ptr<TMeta>> metas, TPictureSize size) {
  // The history was built on fMetas itself, so the shapes are moved into that same vector; the
  // history is cleared afterwards because its steps belong to the replaced picture.
  fMetas = std::move(metas);
  fImage.SetPictureSize(size);
  fHistory.SetSize(size);
  fHistory.Clear();
}

namespace {

// The names a record carries: the file name, and from format 2 on the file imported from.
struct TReadNames {
  std::string File;
  std::string ImportedFrom;
};

TReadNames GetNames(TPayloadReader& in, std::uint32_t format) {
  TReadNames names;
  names.File = in.String();
  if (format >= 2) names.ImportedFrom = in.String();
  return names;
}

// Applies one record of a journal of `format`; false when it does not fit the state reached.
bool Apply(const TRecord& record, std::uint32_t format, TReplayTarget& target,
           TReplayResult& result) {
  TPayloadReader in(record.Payload);
  THistory& history = target.History();
  // Called only after a payload has been read to its end, so a damaged record leaves the names
  // already found as they were.
  const auto take = [&result](TReadNames names) {
    result.FileName = std::move(names.File);
    result.ImportedFrom = std::move(names.ImportedFrom);
  };
  // A selection belongs to the state it was recorded in.
  switch (static_cast<TJournalRecord>(record.Type)) {
    case TJournalRecord::kPicture:
    case TJournalRecord::kStep:
    case TJournalRecord::kAmend:
    case TJournalRecord::kUndo:
    case TJournalRecord::kRedo:
      // The other record types, such as clean and name, change neither picture nor steps, so a
      // selection read before them stays valid.
      result.Selection.clear();
      break;
    default:
      break;
  }
  switch (static_cast<TJournalRecord>(record.Type)) {
    case TJournalRecord::kPicture: {
      TReadNames pictureNames = GetNames(in, format);
      // Journals before format 4 store no size, so the default one stands for them; from format 4
      // on an unreadable size empties the optional.
      std::optional<TPictureSize> size = TPictureSize{};
      if (format >= 4) size = GetSize(in);
      if (!size) return false;
      const std::uint64_t count = in.U64();
      // Checked before the reserve below, so a damaged count cannot ask for more entries than
      // there are bytes left.
      if (!in.Ok() || count > in.Left()) return false;
      std::vector<std::unique_ptr<TMeta>> metas;
      metas.reserve(count);
      for (std::uint64_t i = 0; i < count; ++i) {
        const auto shape = GetShape(in);
        if (!shape) return false;
        metas.push_back(shape->Make(target.Image()));
      }
      if (!in.Done()) return false;
      take(std::move(pictureNames));
      // The target is touched only now, with every shape read, so a picture record is applied
      // whole or not at all.
      target.ReplacePicture(std::move(metas), *size);
      return true;
    }
    case TJournalRecord::kStep: {
      const auto step = GetStep(in, format);
      // A step can be well formed and still not fit the picture reached; Replay then reports
      // false, and the replay ends here.
      return step && history.Replay(*step, target.Image());
    }
    case TJournalRecord::kAmend: {
      const std::uint8_t has = in.U8();
      if (!in.Ok() || has > 1) return false;
      std::optional<TStepInfo> step;
      if (has) {
        step = GetStep(in, format);
        if (!step) return false;
      } else if (!in.Done()) {
        return false;
      }
      return history.ReplayAmend(step, target.Image());
    }
    case TJournalRecord::kUndo:
      // An undo with nothing to undo means the record does not fit the state, so it counts as a
      // failure; the redo below works alike.
      return in.Done() && history.Undo().has_value();
    case TJournalRecord::kRedo:
      return in.Done() && history.Redo().has_value();
    case TJournalRecord::kClean:
    case TJournalRecord::kName: {
      TReadNames names = GetNames(in, format);
      if (!in.Done()) return false;
      take(std::move(names));
      if (static_cast<TJournalRecord>(record.Type) == TJournalRecord::kClean) history.MarkClean();
      return true;
    }
    case TJournalRecord::kCleanAt: {
      const std::uint32_t at = in.U32();
      if (!in.Done()) return false;
      return history.RestoreCleanPoint(at == kNoCleanPoint ? std::nullopt
                                                           : std::optional<std::size_t>(at));
    }
    case TJournalRecord::kSelection: {
      if (format < 5) return false;
      auto places = GetRuns(in, target.Metas().size());
      if (!places) return false;
      result.Selection = std::move(*places);
      return true;
    }
    // The header is consumed by ReplayJournal, so a second one further on ends the replay.
    case TJournalRecord::kHeader:
      return false;
  }
  return false;
}

}  // namespace

TReplayResult ReplayJournal(std::string_view bytes, TReplayTarget& target) {
  TReplayResult result;
  TRecordReader reader(bytes);
  const auto header = reader.Next();
  if (!header) {
    // Bytes with no whole record at all: either a journal cut in its first record, or
    // something else; only the first is nothing.
    result.Status = bytes.size() < kRecordHeaderBytes + 32 ? TReplayResult::TStatus::kEmpty
                                                           : TReplayResult::TStatus::kForeign;
    return result;
  }
  TPayloadReader in(header->Payload);
  const std::string magic = in.String();
  result.Format = in.U32();
  result.Origin.Process = in.U64();
  result.Origin.Started = static_cast<std::int64_t>(in.U64());
  // Nothing read above is relied on until this test passes. Format and origin stay in the result
  // even when it fails, so for a foreign journal they are merely what the bytes held.
  if (header->Type != static_cast<std::uint8_t>(TJournalRecord::kHeader) || magic != kMagic ||
      !in.Ok() || result.Format < kOldestJournalFormat || result.Format > kJournalFormat) {
    result.Status = TReplayResult::TStatus::kForeign;
    return result;
  }
  result.Status = TReplayResult::TStatus::kReplayed;
  // The header counts as the first record. With a picture and three steps after it, the last of
  // which does not fit, the result is 4 records and StoppedEarly set.
  result.Records = 1;
  // Until the first picture record, there is no picture to speak of.
  target.ReplacePicture({}, {});
  while (const auto record = reader.Next()) {
    if (!Apply(*record, result.Format, target, result)) {
      result.StoppedEarly = true;
      return result;
    }
    ++result.Records;
  }
  // The loop also ends when the reader meets a damaged or cut record, and only the reader can tell
  // that from a proper end.
  result.StoppedEarly = reader.StoppedEarly();
  return result;
}

bool HoldsUnsavedWork(const TReplayResult& replay, TReplayTarget& target) {
  if (replay.Status != TReplayResult::TStatus::kReplayed) return false;
  // An untitled picture with shapes counts even when its history is clean, as after an import that
  // was never saved: it has no file name to be found under.
  return target.History().IsModified() || (replay.FileName.empty() && !target.Metas().empty());
}

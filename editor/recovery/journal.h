#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/history/history.h"
#include "editor/history/history_observer.h"
#include "shapes/meta.h"

// The recovery journal: a record of everything the history records, from which the picture,
// its undo history, its file name and its clean point can be rebuilt after the program was
// killed. Each history event becomes one record (see journal_record.h for the framing), so
// writing costs what the action changed, not the size of the picture:
//
//   header   magic "PLOTWICK", format, the writing process and when it started
//   picture  the names, the picture's size (from format 4 on; 376 x 307 before) and the
//            whole picture, with an empty history (new, open, and the start of a rewritten
//            journal)
//   step     a step done: its name (one byte, TStepName) and its changes as plain values
//            (history_observer.h); a change of the picture's size from format 4 on
//   undo, redo
//   clean    the clean point, with the names it was saved under
//   name     the names changed with no other change (a new picture named at start)
//   clean-at where the clean point is in a rewritten journal, or that it cannot be reached
//   amend    the last step became another one, or went (a run of arrow-key moves): an
//            optional step
//   selection from format 5 on, the places of the selected shapes after a finished action, as
//            runs of consecutive places (first, count), ascending; written when it differs
//            from the last one written or a step, undo or redo came after that one (and
//            something is selected), and at the end of every rewrite
//
// The names are the picture's file name and the file from another program an untitled
// picture was imported from; journals of format 1 carry the file name alone. Journals of
// formats 1 and 2 store a step's name as its English text ("Move"); one that names no step
// this program makes does not fit.
//
// Replaying the records in order through the history's own operations rebuilds the session
// state by state; a record that is damaged, cut short or does not fit the picture ends the
// replay there, so what comes back is always a state the session really had. The selection
// is brought back only when no change of the picture or its history came after its record:
// a selection of another state would select shapes the person never selected together.

class TPayloadWriter;

constexpr std::uint32_t kJournalFormat = 5;
// The oldest format still read.
constexpr std::uint32_t kOldestJournalFormat = 1;

enum class TJournalRecord : std::uint8_t {
  kHeader = 1,
  kPicture = 2,
  kStep = 3,
  kUndo = 4,
  kRedo = 5,
  kClean = 6,
  kName = 7,
  kCleanAt = 8,
  kAmend = 9,
  kSelection = 10,
};

// Where the journal's bytes go: a file in the program, a string in tests.
class TJournalSink {
 public:
  virtual ~TJournalSink() = default;
  // Adds `bytes` at the end. False when they could not be written.
  virtual bool Append(std::string_view bytes) = 0;
  // Puts `bytes` in place of everything written so far, all at once. False when it failed;
  // what was there before then stays.
  virtual bool Replace(std::string_view bytes) = 0;
};

// Records a history into a sink. Attach it to a history that holds the whole session from its
// start; Start writes that state first.
class TJournal final : public THistoryObserver {
 public:
  struct TOrigin {
    std::uint64_t Process = 0;
    std::int64_t Started = 0;  // seconds since 1970
  };

  TJournal(THistory& history, TJournalSink& sink, TOrigin origin);
  ~TJournal() override;
  TJournal(const TJournal&) = delete;
  TJournal& operator=(const TJournal&) = delete;

  // The picture's file name now, "" while untitled, and the file from another program that
  // an untitled picture was imported from, "" when none; asked when a record carries them.
  std::function<std::string()> FileName;
  std::function<std::string()> ImportedFrom;
  // The places of the selected shapes, ascending; asked at every rewrite and NoteSelection.
  // None asked (and none recorded) while unset.
  std::function<std::vector<std::size_t>()> Selection;
  // Called once, when a write first fails; the journal writes nothing after that.
  std::function<void()> OnFailure;

  // Writes the whole state (the picture as it was before the first step, every step, the
  // undone ones undone, the clean point) in place of whatever the sink held, and from then on
  // records every event of the history. False when the sink failed.
  bool Start();
  // Writes a name record when the names changed since the last record that carried them.
  void NoteFileName();
  // Writes a selection record when the selection differs from the last one written: call it
  // after a finished action (not during a drag), as often as is cheap.
  void NoteSelection();
  // Stops recording; the history is told nothing more.
  void Detach();
  bool Failed() const { return fFailed; }
  // Why the journal stopped when the sink did not fail ("" otherwise: the sink says why).
  const std::string& Error() const { return fError; }

  // A rewrite happens once the journal has grown past this many times its size after the last
  // one (plus kRewriteSlack), so its size stays a few times what the session needs while each
  // event still costs only its own record, averaged over the events.
  static constexpr std::size_t kRewriteFactor = 4;
  static constexpr std::size_t kRewriteSlack = 64 * 1024;
  // The most a journal ever holds. A record that would take it past this is not appended: a
  // rewrite holds it instead, and a session whose rewrite alone is larger stops its journal
  // (Failed). So no journal this program writes is larger, and a reader can refuse one that is
  // (a file of some other making, a sparse file, a device) before reading it.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 30;
  struct TGrowth {
    std::size_t Factor = kRewriteFactor;
    std::size_t Slack = kRewriteSlack;
    std::size_t Most = kMaxBytes;
  };
  // When rewrites happen; tests move them to every place a session can have one.
  TGrowth Growth;
  std::size_t Bytes() const { return fBytes; }
  std::size_t Rewrites() const { return fRewrites; }

  // THistoryObserver.
  void StepDone(const TStepInfo& step) override;
  void LastStepAmended(const std::optional<TStepInfo>& step) override;
  void Undone() override;
  void Redone() override;
  void MarkedClean() override;
  void Cleared(const std::vector<std::unique_ptr<TMeta>>& metas) override;

 private:
  struct TNames {
    std::string File;
    std::string ImportedFrom;
    friend bool operator==(const TNames&, const TNames&) = default;
  };
  TNames Names() const;
  void PutNames(TPayloadWriter& out);
  void PutSelection(TPayloadWriter& out);
  void Write(TJournalRecord type, std::string_view payload);
  bool Rewrite();
  void Fail();

  THistory& fHistory;
  TJournalSink& fSink;
  TOrigin fOrigin;
  TNames fLastNames;
  std::vector<std::size_t> fLastSelection;
  bool fStateSinceSelection = false;  // a record changed the state after the last selection
  std::string fRecord;                // working storage
  std::size_t fBytes = 0;
  std::size_t fRewrittenBytes = 0;
  std::size_t fRewrites = 0;
  bool fAttached = false;
  bool fFailed = false;
  std::string fError;
};

// What a replay rebuilt into: a picture and its history, and the image new shapes go on.
class TReplayTarget {
 public:
  virtual ~TReplayTarget() = default;
  // Puts `metas` in place of the picture, of `size`, with an empty, clean history.
  virtual void ReplacePicture(std::vector<std::unique_ptr<TMeta>> metas, TPictureSize size) = 0;
  virtual THistory& History() = 0;
  virtual TImage* Image() = 0;
  virtual const std::vector<std::unique_ptr<TMeta>>& Metas() const = 0;
};

// A picture and history of its own, for replaying a journal without a window.
class TScratchPicture final : public TReplayTarget {
 public:
  TScratchPicture();
  void ReplacePicture(std::vector<std::unique_ptr<TMeta>> metas, TPictureSize size) override;
  THistory& History() override { return fHistory; }
  TImage* Image() override { return &fImage; }
  const std::vector<std::unique_ptr<TMeta>>& Metas() const override { return fMetas; }

 private:
  TImage fImage;
  std::vector<std::unique_ptr<TMeta>> fMetas;
  THistory fHistory{fMetas};
};

struct TReplayResult {
  enum class TStatus : std::uint8_t {
    kReplayed,  // a header and whatever whole records followed it
    kEmpty,     // no whole header: nothing was ever recorded
    kForeign,   // not a journal, or one of a newer format: it cannot be read here
  };
  TStatus Status = TStatus::kEmpty;
  std::uint32_t Format = 0;
  TJournal::TOrigin Origin;
  std::string FileName;
  std::string ImportedFrom;
  // The places of the shapes to select, ascending, each a listed shape; none when the journal
  // holds no selection of the state it replays to.
  std::vector<std::size_t> Selection;
  std::size_t Records = 0;    // records applied, the header included
  bool StoppedEarly = false;  // bytes or records after them were left unused
};

// Rebuilds into `target` the state the journal `bytes` records, as far as its records are
// whole and fit. The target is left untouched unless the status is kReplayed.
TReplayResult ReplayJournal(std::string_view bytes, TReplayTarget& target);

// Whether the replayed state holds work that was never saved: it differs from its clean point,
// or it is an untitled picture that is not empty.
bool HoldsUnsavedWork(const TReplayResult& replay, TReplayTarget& target);

// The recovery journal without any file: what it records of a session, and what replaying its
// bytes rebuilds, whole, cut at any byte, damaged, or rewritten.
#include "editor/recovery/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/form1.h"
#include "editor/recovery/journal_record.h"
#include "tests/editor/form1_driver.h"
#include "tests/editor/journal_session.h"
#include "tests/editor/step_names.h"

namespace {

struct StringSink final : TJournalSink {
  bool Append(std::string_view more) override {
    if (full) return false;
    bytes += more;
    return true;
  }
  bool Replace(std::string_view all) override {
    if (full) return false;
    bytes = all;
    return true;
  }
  std::string bytes;
  bool full = false;
};

// A session on a form whose history a journal records into a string; after every action the
// session's state and the journal's length then are kept.
struct RecordedSession {
  RecordedSession(std::uint32_t seed, int actions, bool newPictures = true) {
    journal.FileName = [this] { return name; };
    EXPECT_TRUE(journal.Start());
    Note();
    RandomSession(
        form, name, seed, actions, [this](int) { Note(); }, newPictures);
  }
  void Note() {
    // A new picture starts the journal again: the states before it are no longer in it.
    if (journal.Rewrites() != rewrites) {
      states.clear();
      lengths.clear();
      rewrites = journal.Rewrites();
    }
    states.push_back(StateOf(form.Metas(), form.History(), name));
    lengths.push_back(sink.bytes.size());
  }
  TForm1 form;
  std::string name;
  StringSink sink;
  TJournal journal{form.History(), sink, {4242, 1700000000}};
  std::vector<SessionState> states;
  std::vector<std::size_t> lengths;
  std::size_t rewrites = 0;
};

SessionState Replayed(std::string_view bytes, TReplayResult* result = nullptr) {
  // One picture for every replay: a replay starts by emptying it.
  static TScratchPicture scratch;
  const TReplayResult replay = ReplayJournal(bytes, scratch);
  if (result) *result = replay;
  return StateOf(scratch, replay.FileName);
}

// Every byte at which the journal can be cut: what comes back is exactly the state of the
// session after the last action whose records are whole there, undo history, clean point and
// name included; never a state the session did not have.
TEST(Journal, ReplayOfEveryCutIsTheStateAfterTheLastWholeAction) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    // A new picture rewrites the journal; the session of one seed goes on past them.
    RecordedSession session(seed, 200, seed == 3);
    if (seed == 3) {
      ASSERT_GT(session.journal.Rewrites(), 1u) << "no new picture in the session";
    }
    ASSERT_GE(session.states.size(), 10u)
        << "seed " << seed << ": too few actions since the last rewrite";
    const std::string& bytes = session.sink.bytes;
    std::size_t state = 0;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      while (state + 1 < session.lengths.size() && session.lengths[state + 1] <= cut) ++state;
      if (cut < session.lengths[0]) {
        TReplayResult result;
        Replayed(std::string_view(bytes).substr(0, cut), &result);
        EXPECT_NE(result.Status, TReplayResult::TStatus::kForeign)
            << "seed " << seed << " cut " << cut;
        continue;
      }
      ASSERT_EQ(Replayed(std::string_view(bytes).substr(0, cut)), session.states[state])
          << "seed " << seed << ", cut at byte " << cut << " of " << bytes.size()
          << ", expected the state after action " << static_cast<int>(state) - 1;
    }
  }
}

// Steps of several shapes (a moved, recoloured, reordered and deleted selection, an arrow run
// of several shapes) replay from every cut of the journal to the state after the last whole
// action, and the replayed history undoes them back to the start.
TEST(Journal, StepsOfSeveralShapesReplayFromEveryCut) {
  TForm1 form;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  ASSERT_TRUE(journal.Start());
  std::vector<SessionState> states{StateOf(form.Metas(), form.History(), "")};
  std::vector<std::size_t> lengths{sink.bytes.size()};
  const auto note = [&] {
    states.push_back(StateOf(form.Metas(), form.History(), ""));
    lengths.push_back(sink.bytes.size());
  };
  const auto shiftClick = [&](std::int32_t x, std::int32_t y) {
    driver::Press(form, x, y, mbLeft, ssShift | ssLeft);
    driver::Release(form, x, y, mbLeft, ssShift);
  };
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  note();
  driver::Create(form, form.SpeedButton5, 100, 10, 150, 60);
  note();
  driver::Create(form, form.SpeedButton3, 200, 10, 250, 60);
  note();
  driver::Create(form, form.SpeedButton2, 10, 100, 60, 150);
  note();
  form.SelectNone();
  shiftClick(30, 30);
  shiftClick(220, 30);
  driver::Drag(form, 30, 30, 40, 45);  // moves both
  note();
  for (int i = 0; i < 3; ++i) {
    driver::Key(form, VK_RIGHT);
    note();
  }
  driver::PickColor(form, mbLeft, 9);
  note();
  form.SpeedButton7.Click();
  note();
  form.BringToFront();
  note();
  form.SendToBack();
  note();
  form.Undo();
  note();
  form.Redo();
  note();
  form.SelectAll();
  form.SpeedButton8.Click();  // nothing can go lower: no step
  driver::Key(form, VK_DELETE);
  note();
  ASSERT_TRUE(form.Metas().empty());
  form.Undo();
  note();
  ASSERT_EQ(form.Metas().size(), 4u);

  const std::string& bytes = sink.bytes;
  std::size_t state = 0;
  for (std::size_t cut = lengths[0]; cut <= bytes.size(); ++cut) {
    while (state + 1 < lengths.size() && lengths[state + 1] <= cut) ++state;
    ASSERT_EQ(Replayed(std::string_view(bytes).substr(0, cut)), states[state])
        << "cut at byte " << cut << " of " << bytes.size() << ", expected the state after action "
        << state;
  }
  TScratchPicture scratch;
  ASSERT_EQ(ReplayJournal(bytes, scratch).Status, TReplayResult::TStatus::kReplayed);
  EXPECT_EQ(NameText(scratch.History().UndoName()), "Send to Back");
  EXPECT_EQ(NameText(scratch.History().RedoName()), "Delete");
  while (scratch.History().CanUndo()) ASSERT_TRUE(scratch.History().Undo());
  EXPECT_TRUE(scratch.Metas().empty());
  ASSERT_TRUE(scratch.History().Redo());
  EXPECT_EQ(StateOf(scratch, "").Picture, states[1].Picture);
  while (scratch.History().CanRedo()) ASSERT_TRUE(scratch.History().Redo());
  EXPECT_TRUE(scratch.Metas().empty()) << "the deletion of all four, redone";
  // A journal started now records the whole history at once, from its description.
  StringSink whole;
  TJournal next(form.History(), whole, {});
  ASSERT_TRUE(next.Start());
  EXPECT_EQ(Replayed(whole.bytes), states.back());
}

// Edits made before any journal do not know their places; a journal started later finds them
// through the steps of several shapes that moved them in the order.
TEST(Journal, AJournalStartedLateFindsEditsPastReorderedSelections) {
  TForm1 form;
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  driver::Create(form, form.SpeedButton5, 100, 10, 150, 60);
  driver::Create(form, form.SpeedButton3, 200, 10, 250, 60);
  driver::Click(form, 30, 30);
  driver::Press(form, 120, 30, mbLeft, ssShift | ssLeft);
  driver::Release(form, 120, 30);
  form.BringToFront();  // the rectangle and the block go over the ellipse
  driver::Click(form, 220, 30);
  driver::Drag(form, 220, 30, 230, 80);  // the ellipse, now at the bottom
  driver::Click(form, 30, 30);
  driver::Key(form, VK_DOWN);  // the block, now in the middle
  form.SendToBack();
  driver::Drag(form, 30, 31, 35, 36);
  // Undone steps are walked forward from the picture as it is.
  for (int i = 0; i < 3; ++i) form.Undo();
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  ASSERT_TRUE(journal.Start());
  EXPECT_EQ(Replayed(sink.bytes), StateOf(form.Metas(), form.History(), ""));
}

// The replayed history is the session's own: undone step by step it passes through the
// session's pictures back to where the session's history began, and the clean point is where
// the session left it.
TEST(Journal, ReplayedHistoryUndoesToTheSessionStart) {
  TForm1 form;
  std::string name;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  journal.FileName = [&name] { return name; };
  ASSERT_TRUE(journal.Start());
  std::vector<std::vector<TShapeData>> pictures;
  const auto picture = [](const auto& metas) {
    std::vector<TShapeData> list;
    for (const auto& shape : metas) list.push_back(TShapeData::Of(*shape));
    return list;
  };
  pictures.push_back(picture(form.Metas()));
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  pictures.push_back(picture(form.Metas()));
  driver::Create(form, form.SpeedButton2, 20, 150, 200, 180);
  pictures.push_back(picture(form.Metas()));
  name = "kept.svg";
  form.History().MarkClean();
  driver::Drag(form, 200, 180, 220, 190);  // reshape the line by its second corner
  pictures.push_back(picture(form.Metas()));
  driver::PickColor(form, mbLeft, 9);
  pictures.push_back(picture(form.Metas()));
  form.SpeedButton8.Click();
  pictures.push_back(picture(form.Metas()));

  TScratchPicture scratch;
  const TReplayResult result = ReplayJournal(sink.bytes, scratch);
  ASSERT_EQ(result.Status, TReplayResult::TStatus::kReplayed);
  EXPECT_FALSE(result.StoppedEarly);
  EXPECT_EQ(result.FileName, "kept.svg");
  EXPECT_TRUE(scratch.History().IsModified());
  EXPECT_EQ(NameText(scratch.History().UndoName()), "Lower");
  for (std::size_t i = pictures.size(); i-- > 0;) {
    EXPECT_EQ(picture(scratch.Metas()), pictures[i]) << "after undoing to state " << i;
    EXPECT_EQ(scratch.History().IsModified(), i != 2) << i;
    if (i > 0) {
      ASSERT_TRUE(scratch.History().Undo());
    }
  }
  EXPECT_FALSE(scratch.History().CanUndo());
  EXPECT_TRUE(HoldsUnsavedWork(result, scratch));
}

// Garbage after a whole record, a damaged record in the middle and a record of a newer format
// all end the replay at the last whole record before them.
TEST(Journal, ReplayStopsAtTheFirstBadRecord) {
  RecordedSession session(7, 60);
  const std::string& bytes = session.sink.bytes;
  const SessionState last = session.states.back();

  struct Case {
    const char* what;
    std::string tail;
  };
  std::string record;
  AppendRecord(record, static_cast<std::uint8_t>(TJournalRecord::kUndo), {});
  std::string damaged = record;
  damaged[0] = static_cast<char>(damaged[0] ^ 0x40);
  std::string unknown;
  AppendRecord(unknown, 99, "whatever");
  std::string longer;  // claims more bytes than there are
  AppendRecord(longer, static_cast<std::uint8_t>(TJournalRecord::kUndo), "xxxx");
  longer.resize(longer.size() - 2);
  const Case cases[] = {
      {"zeros", std::string(100, '\0')},
      {"text", "garbage after the last record\n"},
      {"a record with a bad checksum", damaged},
      {"a record of an unknown type", unknown},
      {"a record cut short", longer},
      {"a bad record, then a good one", damaged + record},
  };
  for (const Case& c : cases) {
    TReplayResult result;
    EXPECT_EQ(Replayed(bytes + c.tail, &result), last) << c.what;
    EXPECT_TRUE(result.StoppedEarly) << c.what;
  }

  // A byte flipped inside the records of one action: the replay gives the state before it.
  const std::size_t action = session.lengths.size() / 2;
  ASSERT_LT(session.lengths[action - 1], session.lengths[action]) << "the action wrote records";
  std::size_t prior = action - 1;
  while (prior > 0 && session.lengths[prior - 1] == session.lengths[action - 1]) --prior;
  std::string flipped = bytes;
  flipped[session.lengths[action - 1] + 6] ^= 0x01;
  EXPECT_EQ(Replayed(flipped), session.states[action - 1]);
}

TEST(Journal, EmptyForeignAndNewerJournalsAreToldApart) {
  TReplayResult result;
  Replayed("", &result);
  EXPECT_EQ(result.Status, TReplayResult::TStatus::kEmpty);

  Replayed(std::string(4096, 'x'), &result);
  EXPECT_EQ(result.Status, TReplayResult::TStatus::kForeign);

  TPayloadWriter header;
  header.String("PLOTWICK");
  header.U32(kJournalFormat + 1);
  header.U64(1);
  header.U64(2);
  std::string newer;
  AppendRecord(newer, static_cast<std::uint8_t>(TJournalRecord::kHeader), header.Bytes());
  TScratchPicture scratch;
  result = ReplayJournal(newer, scratch);
  EXPECT_EQ(result.Status, TReplayResult::TStatus::kForeign);
  EXPECT_EQ(result.Format, kJournalFormat + 1);
  EXPECT_FALSE(HoldsUnsavedWork(result, scratch));
}

// A long session rewrites its journal now and then; it stays a few times the size of what it
// must hold, and still replays to the whole state with its history.
TEST(Journal, RewritesKeepItSmallAndWhole) {
  RecordedSession session(11, 3000);
  EXPECT_GT(session.journal.Rewrites(), 1u);
  EXPECT_EQ(Replayed(session.sink.bytes), session.states.back());
  // What a fresh journal of the same state takes:
  StringSink fresh;
  TJournal again(session.form.History(), fresh, {});
  again.FileName = [&session] { return session.name; };
  ASSERT_TRUE(again.Start());
  again.Detach();
  EXPECT_LE(session.sink.bytes.size(),
            TJournal::kRewriteFactor * fresh.bytes.size() + TJournal::kRewriteSlack + 4096);
}

// A sink that cannot take more (a full disk) stops the journal once, and says so once; the
// history goes on.
TEST(Journal, AFailedWriteStopsTheJournalAndSaysSoOnce) {
  TForm1 form;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  int failures = 0;
  journal.OnFailure = [&failures] { ++failures; };
  ASSERT_TRUE(journal.Start());
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  sink.full = true;
  driver::Create(form, form.SpeedButton6, 20, 20, 70, 70);
  driver::Create(form, form.SpeedButton6, 30, 30, 80, 80);
  form.Undo();
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(journal.Failed());
  EXPECT_EQ(form.Metas().size(), 2u);
  EXPECT_EQ(Replayed(sink.bytes).Picture.size(), 1u);
}

TEST(JournalRecord, Crc32cMatchesTheKnownCheckValue) {
  EXPECT_EQ(Crc32c("123456789"), 0xE3069283u);
  EXPECT_EQ(Crc32c(""), 0u);
}

}  // namespace

namespace {

// A restored history goes on in a new journal (the program that restored it keeps its own):
// that journal, replayed, gives the same picture and the same history again.
TEST(Journal, ARestoredHistoryIsRecordedWholeByTheNextJournal) {
  RecordedSession session(21, 300, false);
  TScratchPicture restored;
  const TReplayResult replay = ReplayJournal(session.sink.bytes, restored);
  ASSERT_EQ(StateOf(restored, replay.FileName), session.states.back());

  StringSink next;
  TJournal journal(restored.History(), next, {});
  journal.FileName = [&replay] { return replay.FileName; };
  ASSERT_TRUE(journal.Start());
  EXPECT_EQ(Replayed(next.bytes), session.states.back());
  // And it records on from there.
  ASSERT_TRUE(restored.History().Undo());
  EXPECT_EQ(Replayed(next.bytes), StateOf(restored, replay.FileName));
}

}  // namespace

namespace {

// A journal started on a history that already has steps (made while no journal was kept)
// records them whole: the edits find their places.
TEST(Journal, AJournalStartedLateRecordsTheHistoryMadeBeforeIt) {
  TForm1 form;
  std::string name;
  RandomSession(
      form, name, 33, 200, [](int) {}, false);
  ASSERT_GT(form.History().StepCount(), 20u);
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  journal.FileName = [&name] { return name; };
  ASSERT_TRUE(journal.Start());
  TReplayResult result;
  const SessionState replayed = Replayed(sink.bytes, &result);
  EXPECT_FALSE(result.StoppedEarly);
  EXPECT_EQ(replayed, StateOf(form.Metas(), form.History(), name));
}

}  // namespace

// Steps of several shapes (a paste of two), Cut, Duplicate and a run of arrow-key moves, which
// grows its step as it goes, replay to the same pictures and undo back through them.
TEST(Journal, PastesCutsAndArrowRunsReplayStepByStep) {
  TForm1 form;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  ASSERT_TRUE(journal.Start());
  const auto picture = [](const auto& metas) {
    std::vector<TShapeData> list;
    for (const auto& shape : metas) list.push_back(TShapeData::Of(*shape));
    return list;
  };
  std::vector<std::vector<TShapeData>> pictures{picture(form.Metas())};
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  pictures.push_back(picture(form.Metas()));
  std::vector<std::unique_ptr<TMeta>> two;
  two.push_back(std::make_unique<TMetaElps>(&form.Image1, false));
  two.back()->SelStart(200, 20), two.back()->SelEnd(250, 60);
  two.push_back(std::make_unique<TMetaLine>(&form.Image1));
  two.back()->SelStart(5, 200), two.back()->SelEnd(90, 280);
  ASSERT_TRUE(form.Paste(std::move(two)));
  pictures.push_back(picture(form.Metas()));
  form.Duplicate();
  pictures.push_back(picture(form.Metas()));
  for (int i = 0; i < 3; ++i) {
    std::uint16_t right = VK_RIGHT;
    form.FormKeyDown(nullptr, right, {});
  }
  pictures.push_back(picture(form.Metas()));
  form.Cut();
  pictures.push_back(picture(form.Metas()));

  TScratchPicture scratch;
  const TReplayResult result = ReplayJournal(sink.bytes, scratch);
  ASSERT_EQ(result.Status, TReplayResult::TStatus::kReplayed);
  EXPECT_FALSE(result.StoppedEarly);
  EXPECT_EQ(NameText(scratch.History().UndoName()), "Cut");
  for (std::size_t i = pictures.size(); i-- > 0;) {
    EXPECT_EQ(picture(scratch.Metas()), pictures[i]) << "after undoing to state " << i;
    if (i > 0) {
      ASSERT_TRUE(scratch.History().Undo()) << i;
    }
  }
  EXPECT_FALSE(scratch.History().CanUndo());
}

namespace {

// A sink that counts the records appended since its last replacement and can be told what to
// do at each replacement (a rewrite).
struct WatchedSink final : TJournalSink {
  bool Append(std::string_view more) override {
    bytes += more;
    ++appended;
    ends.push_back(bytes.size());
    return true;
  }
  bool Replace(std::string_view all) override {
    bytes = all;
    if (onReplace) onReplace();
    return true;
  }
  std::string bytes;
  std::size_t appended = 0;
  std::vector<std::size_t> ends;  // where each record appended ends
  std::function<void()> onReplace;
};

// A session of arrow-key runs of every kind, one action at a time: runs that grow, runs that
// come back to where they began (at the clean point and away from it), runs after an undo,
// a redo and a save, runs of two shapes one after the other, saves inside a run, saves while
// steps are undone, and a delete.
std::vector<std::function<void(TForm1&, std::string&)>> ArrowSession() {
  using Action = std::function<void(TForm1&, std::string&)>;
  std::vector<Action> actions;
  const auto key = [](std::uint16_t k) {
    return Action([k](TForm1& f, std::string&) { driver::Key(f, k); });
  };
  const auto keys = [&](std::initializer_list<std::uint16_t> ks) {
    for (const std::uint16_t k : ks) actions.push_back(key(k));
  };
  const auto save = [&](const char* name) {
    actions.push_back([name](TForm1& f, std::string& n) {
      n = name;
      f.History().MarkClean();
    });
  };
  const auto act = [&](void (*f)(TForm1&)) {
    actions.push_back([f](TForm1& form, std::string&) { f(form); });
  };
  act([](TForm1& f) { driver::Create(f, f.SpeedButton6, 10, 10, 60, 60); });
  act([](TForm1& f) { driver::Create(f, f.SpeedButton4, 100, 100, 160, 150); });
  keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT, VK_LEFT});  // back where it began
  keys({VK_LEFT, VK_DOWN});
  save("a.svg");
  keys({VK_DOWN, VK_DOWN, VK_UP, VK_UP});  // back to the clean point
  keys({VK_UP});
  act([](TForm1& f) { f.Undo(); });
  act([](TForm1& f) { f.Undo(); });
  keys({VK_RIGHT, VK_RIGHT});  // a run after undoing: the redo goes
  act([](TForm1& f) { f.Undo(); });
  act([](TForm1& f) { f.Redo(); });
  keys({VK_RIGHT, VK_LEFT});  // after a redo, a run of its own, which comes back
  keys({VK_DOWN});
  act([](TForm1& f) { driver::Click(f, 30, 30); });  // the other shape
  keys({VK_UP, VK_UP, VK_LEFT});
  keys({VK_RIGHT});
  save("b.svg");  // inside a run: the run ends there
  keys({VK_RIGHT, VK_LEFT});
  keys({VK_LEFT});
  act([](TForm1& f) { f.Undo(); });
  act([](TForm1& f) { f.Undo(); });
  save("c.svg");  // with steps to redo
  keys({VK_DOWN, VK_UP});
  act([](TForm1& f) { f.Undo(); });
  act([](TForm1& f) { driver::Key(f, VK_DELETE); });
  act([](TForm1& f) { f.Undo(); });
  keys({VK_RIGHT, VK_RIGHT});
  return actions;
}

// The session's state, and what its history offers, as the replay must give them back.
struct LiveState {
  SessionState State;
  std::string UndoName, RedoName;
  bool Modified = false;
  friend bool operator==(const LiveState&, const LiveState&) = default;
};

LiveState LiveOf(const std::vector<std::unique_ptr<TMeta>>& metas, const THistory& history,
                 const std::string& name) {
  return {StateOf(metas, history, name), NameText(history.UndoName()), NameText(history.RedoName()),
          history.IsModified()};
}

LiveState ReplayedLive(std::string_view bytes, TReplayResult* result = nullptr) {
  static TScratchPicture scratch;
  const TReplayResult replay = ReplayJournal(bytes, scratch);
  if (result) *result = replay;
  return LiveOf(scratch.Metas(), scratch.History(), replay.FileName);
}

std::string Describe(const LiveState& s) {
  return std::to_string(s.State.Picture.size()) + " shapes, " +
         std::to_string(s.State.Steps.size()) + " steps, " + std::to_string(s.State.Done) +
         " done, undo '" + s.UndoName + "', redo '" + s.RedoName + "', clean at " +
         (s.State.Clean ? std::to_string(*s.State.Clean) : "none") +
         (s.Modified ? ", modified" : "") + ", name '" + s.State.Name + "'";
}

// A rewrite can fall on any record: at every one of the session's records in turn, the
// journal is rewritten there, and after every action from then on, the journal replays to the
// session's state, what Undo and Redo offer and the clean point included. A program killed
// at any moment loses nothing that was finished.
TEST(Journal, ARewriteAtAnyRecordOfArrowRunsReplaysToTheLiveState) {
  const auto actions = ArrowSession();
  // Once without a rewrite: where each record ends.
  std::vector<std::size_t> ends;
  std::vector<LiveState> states;
  std::vector<std::size_t> lengths;
  {
    TForm1 form;
    std::string name;
    WatchedSink sink;
    TJournal journal(form.History(), sink, {});
    journal.Growth.Slack = std::size_t{1} << 40;
    journal.FileName = [&name] { return name; };
    ASSERT_TRUE(journal.Start());
    const std::size_t start = sink.bytes.size();
    sink.onReplace = [] { ADD_FAILURE() << "a rewrite with none asked for"; };
    states.push_back(LiveOf(form.Metas(), form.History(), name));
    lengths.push_back(sink.bytes.size());
    for (const auto& action : actions) {
      action(form, name);
      states.push_back(LiveOf(form.Metas(), form.History(), name));
      lengths.push_back(sink.bytes.size());
      EXPECT_EQ(ReplayedLive(sink.bytes), states.back())
          << "with no rewrite, action " << states.size() - 1;
    }
    for (const std::size_t end : sink.ends) ends.push_back(end - start);
    ASSERT_GT(ends.size(), 30u);
    // And cut at every byte, it replays to the state after the last action whose record is
    // whole there.
    std::size_t state = 0;
    for (std::size_t cut = lengths[0]; cut <= sink.bytes.size(); ++cut) {
      while (state + 1 < lengths.size() && lengths[state + 1] <= cut) ++state;
      ASSERT_EQ(ReplayedLive(std::string_view(sink.bytes).substr(0, cut)), states[state])
          << "cut at byte " << cut;
    }
  }

  bool rewroteWithRedo = false, rewroteInRun = false;
  for (std::size_t at = 0; at < ends.size(); ++at) {
    SCOPED_TRACE("rewrite at record " + std::to_string(at));
    TForm1 form;
    std::string name;
    WatchedSink sink;
    TJournal journal(form.History(), sink, {});
    journal.FileName = [&name] { return name; };
    ASSERT_TRUE(journal.Start());
    // Past the slack at the record `at` ends, and never again after it.
    journal.Growth.Factor = 1;
    journal.Growth.Slack = ends[at] - 1;
    std::size_t rewrittenAt = 0;
    bool rewritten = false;
    sink.appended = 0;
    sink.onReplace = [&] {
      EXPECT_FALSE(rewritten) << "a second rewrite";
      rewritten = true;
      rewrittenAt = sink.appended;
      journal.Growth.Slack = std::size_t{1} << 40;
      rewroteWithRedo |= form.History().CanRedo();
      rewroteInRun |= NameText(form.History().UndoName()) == "Move";
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
      actions[i](form, name);
      const LiveState live = LiveOf(form.Metas(), form.History(), name);
      ASSERT_EQ(live, states[i + 1]) << "the session went another way";
      TReplayResult result;
      const LiveState replayed = ReplayedLive(sink.bytes, &result);
      ASSERT_EQ(replayed, live) << "after action " << i + 1 << ": replayed " << Describe(replayed)
                                << ", live " << Describe(live);
      EXPECT_FALSE(result.StoppedEarly) << "after action " << i + 1;
    }
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewrittenAt, at + 1) << "the rewrite fell elsewhere";
  }
  EXPECT_TRUE(rewroteWithRedo) << "no rewrite while steps were undone";
  EXPECT_TRUE(rewroteInRun) << "no rewrite inside a run of moves";
}

// An arrow-key run that comes back to where it began leaves nothing to redo, live or replayed.
TEST(Journal, ARunBackToItsStartOffersNoRedoOnceRestored) {
  TForm1 form;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  ASSERT_TRUE(journal.Start());
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  driver::Key(form, VK_RIGHT);
  driver::Key(form, VK_DOWN);
  driver::Key(form, VK_UP);
  driver::Key(form, VK_LEFT);
  ASSERT_EQ(NameText(form.History().RedoName()), "");
  TScratchPicture scratch;
  ReplayJournal(sink.bytes, scratch);
  EXPECT_EQ(NameText(scratch.History().RedoName()), "");
  EXPECT_EQ(scratch.History().UndoName(), form.History().UndoName());
  EXPECT_EQ(scratch.Metas().front()->fLeft, 10);
}

}  // namespace

namespace {

// The checksum covers a record's length and type, not its payload alone: a record whose type
// byte changed (an undo read as a redo) or whose checksum leaves out the length or the type
// is not read.
TEST(JournalRecord, TheChecksumCoversTheLengthAndTheType) {
  TForm1 form;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  ASSERT_TRUE(journal.Start());
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  driver::Create(form, form.SpeedButton6, 20, 20, 70, 70);
  form.Undo();
  const SessionState oneUndone = Replayed(sink.bytes);
  const std::size_t last = sink.bytes.size();
  form.Undo();
  ASSERT_EQ(sink.bytes.size(), last + kRecordHeaderBytes) << "an undo is a bare record";
  ASSERT_EQ(Replayed(sink.bytes).Done, 0u);
  std::string flipped = sink.bytes;
  ASSERT_EQ(flipped[last + 8], static_cast<char>(TJournalRecord::kUndo));
  flipped[last + 8] = static_cast<char>(TJournalRecord::kRedo);
  TReplayResult result;
  EXPECT_EQ(Replayed(flipped, &result), oneUndone) << "the flipped record must not be read";
  EXPECT_TRUE(result.StoppedEarly);

  // Records framed with checksums over less than length, type and payload.
  const auto put32 = [](std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  const std::string payload = "abc";
  std::string length;
  put32(length, static_cast<std::uint32_t>(payload.size()));
  const std::string type(1, '\x07');
  struct Case {
    const char* covered;
    std::string bytes;
    bool read;
  };
  const Case cases[] = {
      {"length, type and payload", length + type + payload, true},
      {"payload", payload, false},
      {"type and payload", type + payload, false},
      {"length and payload", length + payload, false},
  };
  for (const Case& c : cases) {
    std::string record;
    put32(record, Crc32c(c.bytes));
    record += length + type + payload;
    TRecordReader reader(record);
    EXPECT_EQ(reader.Next().has_value(), c.read) << c.covered;
  }
}

// A rewrite while steps are undone holds them undone: the replay offers the same redo steps,
// and redone they give the pictures the session had.
TEST(Journal, AWholeRewriteWhileStepsAreUndoneReplaysThem) {
  TForm1 form;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  ASSERT_TRUE(journal.Start());
  driver::Create(form, form.SpeedButton6, 10, 10, 60, 60);
  driver::Create(form, form.SpeedButton2, 20, 150, 200, 180);
  driver::Key(form, VK_RIGHT);
  driver::Key(form, VK_RIGHT);
  form.History().MarkClean();
  SessionState all = StateOf(form.Metas(), form.History(), "");
  form.Undo();
  form.Undo();
  ASSERT_EQ(form.History().RedoCount(), 2u);
  const std::size_t rewrites = journal.Rewrites();
  journal.Growth.Factor = 0;
  journal.Growth.Slack = 0;
  form.History().MarkClean();  // any record now rewrites the whole journal
  ASSERT_GT(journal.Rewrites(), rewrites);
  TScratchPicture scratch;
  const TReplayResult result = ReplayJournal(sink.bytes, scratch);
  EXPECT_FALSE(result.StoppedEarly);
  EXPECT_EQ(StateOf(scratch, ""), StateOf(form.Metas(), form.History(), ""));
  EXPECT_EQ(NameText(scratch.History().RedoName()), "Create line");
  EXPECT_FALSE(scratch.History().IsModified());
  ASSERT_TRUE(scratch.History().Redo());
  ASSERT_TRUE(scratch.History().Redo());
  SessionState redone = StateOf(scratch, "");
  redone.Clean = all.Clean = std::nullopt;
  EXPECT_EQ(redone, all);
}

// No journal grows past its most: a record that would take it there is held by a rewrite
// instead, and a state whose rewrite alone is larger stops the journal once, saying why.
TEST(Journal, AJournalNeverGrowsPastItsMost) {
  TForm1 form;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  int failures = 0;
  journal.OnFailure = [&failures] { ++failures; };
  journal.Growth.Most = 4096;
  ASSERT_TRUE(journal.Start());
  std::size_t largest = 0;
  for (int i = 0; i < 400 && !journal.Failed(); ++i) {
    if (i % 3 == 2) {
      form.Undo();
      form.Redo();
    } else {
      driver::Create(form, form.SpeedButton6, i % 300, 5, 40, 40);
    }
    largest = std::max(largest, sink.bytes.size());
    if (!journal.Failed()) {
      ASSERT_EQ(Replayed(sink.bytes), StateOf(form.Metas(), form.History(), "")) << i;
    }
  }
  EXPECT_LE(largest, 4096u);
  EXPECT_TRUE(journal.Failed());
  EXPECT_EQ(failures, 1);
  EXPECT_NE(journal.Error().find("too large"), std::string::npos);
  EXPECT_GE(TJournal::kMaxBytes, std::size_t{kMaxRecordBytes}) << "a whole picture record fits";
}

// A journal of format 1 (names without the imported-from name) still replays.
TEST(Journal, AJournalOfFormatOneStillReplays) {
  const auto put = [](std::string& all, TJournalRecord type, const TPayloadWriter& out) {
    AppendRecord(all, static_cast<std::uint8_t>(type), out.Bytes());
  };
  std::string all;
  TPayloadWriter out;
  out.String("PLOTWICK");
  out.U32(1);
  out.U64(7);
  out.U64(8);
  put(all, TJournalRecord::kHeader, out);
  out.Reset();
  out.String("old.svg");
  out.U64(1);
  out.U8(2);  // a rectangle
  out.U8(0);
  for (const std::int32_t c : {10, 10, 60, 60}) out.I32(c);
  out.U32(0);
  out.U32(0xFFFFFF);
  put(all, TJournalRecord::kPicture, out);
  out.Reset();
  out.String("renamed.svg");
  put(all, TJournalRecord::kClean, out);
  TScratchPicture scratch;
  const TReplayResult result = ReplayJournal(all, scratch);
  ASSERT_EQ(result.Status, TReplayResult::TStatus::kReplayed);
  EXPECT_FALSE(result.StoppedEarly);
  EXPECT_EQ(result.Format, 1u);
  EXPECT_EQ(result.FileName, "renamed.svg");
  EXPECT_EQ(result.ImportedFrom, "");
  ASSERT_EQ(scratch.Metas().size(), 1u);
  EXPECT_EQ(scratch.Metas()[0]->fRight, 60);
}

// The imported-from name comes back, and an imported picture left unmodified is unsaved work:
// it is in no file of ours.
TEST(Journal, AnImportedPictureKeepsItsNameAndIsUnsavedWork) {
  TForm1 form;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  std::string imported;
  journal.ImportedFrom = [&imported] { return imported; };
  ASSERT_TRUE(journal.Start());
  std::vector<std::unique_ptr<TMeta>> metas;
  TShapeData data;
  data.Corners = {5, 5, 50, 50};
  metas.push_back(data.Make(&form.Image1));
  imported = "/somewhere/chart.svg";
  form.ReplaceMetas(std::move(metas));  // an opened picture starts the journal afresh
  ASSERT_FALSE(form.History().IsModified());
  TScratchPicture scratch;
  const TReplayResult result = ReplayJournal(sink.bytes, scratch);
  EXPECT_EQ(result.ImportedFrom, "/somewhere/chart.svg");
  EXPECT_EQ(result.FileName, "");
  EXPECT_FALSE(scratch.History().IsModified());
  EXPECT_TRUE(HoldsUnsavedWork(result, scratch));
}

}  // namespace

namespace {

// Journal bytes written by hand, record by record, in the layout of any format.
struct HandJournal {
  explicit HandJournal(std::uint32_t format) : format(format) {
    out.String("PLOTWICK");
    out.U32(format);
    out.U64(7);
    out.U64(8);
    Put(TJournalRecord::kHeader);
    // An empty picture, untitled.
    out.String("");
    if (format >= 2) out.String("");
    if (format >= 4) {  // the picture's size
      out.U32(376);
      out.U32(307);
    }
    out.U64(0);
    Put(TJournalRecord::kPicture);
  }
  void Put(TJournalRecord type) {
    AppendRecord(bytes, static_cast<std::uint8_t>(type), out.Bytes());
    out.Reset();
  }
  // A hollow rectangle's record: figure, hollow, corners, colours.
  void Shape(std::int32_t left, std::uint32_t fore) {
    out.U8(2);
    out.U8(1);
    for (const std::int32_t c : {left, 10, left + 50, 60}) out.I32(c);
    out.U32(fore);
    out.U32(0xFFFFFF);
  }
  // A step record; the name as the text formats 1 and 2 store.
  void Step(std::string_view name, const std::function<void()>& changes, std::uint32_t count) {
    out.String(name);
    out.U32(count);
    changes();
    Put(TJournalRecord::kStep);
  }
  void Insert(std::size_t at, std::int32_t left) {
    out.U8(static_cast<std::uint8_t>(TStepChange::TOp::kInsert));
    out.U64(at);
    Shape(left, 0);
  }
  std::uint32_t format;
  TPayloadWriter out;
  std::string bytes;
};

// A journal of format 2 names its steps by their English texts: they come back as the names
// they were, and a Move (not a Reshape) is still told from its text alone.
TEST(Journal, AJournalOfFormatTwoReplaysItsStepNames) {
  HandJournal old(2);
  old.Step(
      "Create rectangle", [&] { old.Insert(0, 10); }, 1);
  old.Step(
      "Paste", [&] { old.Insert(1, 100), old.Insert(2, 200); }, 2);
  const auto change = [&](std::int32_t fromLeft, std::uint32_t fromFore, std::int32_t toLeft,
                          std::uint32_t toFore) {
    old.out.U8(static_cast<std::uint8_t>(TStepChange::TOp::kChange));
    old.out.U64(0);
    old.Shape(fromLeft, fromFore);
    old.Shape(toLeft, toFore);
  };
  old.Step(
      "Move", [&] { change(10, 0, 20, 0); }, 1);
  old.Step(
      "Reshape", [&] { change(20, 0, 30, 0); }, 1);
  old.Step(
      "Recolour", [&] { change(30, 0, 30, 0xFF); }, 1);
  old.Step(
      "Raise",
      [&] {
        old.out.U8(static_cast<std::uint8_t>(TStepChange::TOp::kSwap));
        old.out.U64(0);
        old.out.U64(1);
      },
      1);
  old.Step(
      "Cut",
      [&] {
        old.out.U8(static_cast<std::uint8_t>(TStepChange::TOp::kErase));
        old.out.U64(2);
        old.Shape(200, 0);
      },
      1);
  old.Put(TJournalRecord::kUndo);

  TScratchPicture scratch;
  const TReplayResult result = ReplayJournal(old.bytes, scratch);
  ASSERT_EQ(result.Status, TReplayResult::TStatus::kReplayed);
  EXPECT_FALSE(result.StoppedEarly);
  EXPECT_EQ(result.Format, 2u);
  THistory& history = scratch.History();
  EXPECT_EQ(history.RedoName(), TStepName::kCut);
  const TStepName expected[] = {TStepName::kRaise,   TStepName::kRecolour,
                                TStepName::kReshape, TStepName::kMove,
                                TStepName::kPaste,   TStepName::kCreateRectangle};
  for (const TStepName name : expected) {
    EXPECT_EQ(NameText(history.UndoName()), StepNameText(name));
    ASSERT_TRUE(history.Undo());
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(scratch.Metas().empty());
}

// A step whose name this program never made does not fit: the replay ends before it, in the
// old formats' text as in the new one's byte.
TEST(Journal, AStepOfAnUnknownNameEndsTheReplay) {
  struct Case {
    std::uint32_t format;
    std::function<void(TPayloadWriter&)> name;
  };
  const Case cases[] = {
      {1, [](TPayloadWriter& out) { out.String("Frobnicate"); }},
      {2, [](TPayloadWriter& out) { out.String("move"); }},
      {2, [](TPayloadWriter& out) { out.String(""); }},
      {kJournalFormat,
       [](TPayloadWriter& out) { out.U8(static_cast<std::uint8_t>(kStepNameCount)); }},
      {kJournalFormat, [](TPayloadWriter& out) { out.U8(0xFF); }},
  };
  for (const Case& c : cases) {
    HandJournal journal(c.format);
    if (c.format >= 3)
      journal.out.U8(static_cast<std::uint8_t>(TStepName::kCreateLine));
    else
      journal.out.String("Create line");
    journal.out.U32(1);
    journal.Insert(0, 10);
    journal.Put(TJournalRecord::kStep);
    c.name(journal.out);
    journal.out.U32(1);
    journal.Insert(1, 20);
    journal.Put(TJournalRecord::kStep);
    TScratchPicture scratch;
    const TReplayResult result = ReplayJournal(journal.bytes, scratch);
    SCOPED_TRACE("format " + std::to_string(c.format));
    ASSERT_EQ(result.Status, TReplayResult::TStatus::kReplayed);
    EXPECT_TRUE(result.StoppedEarly);
    EXPECT_EQ(result.Records, 3u) << "header, picture, the first step";
    EXPECT_EQ(scratch.Metas().size(), 1u);
    EXPECT_EQ(scratch.History().UndoName(), TStepName::kCreateLine);
  }
}

// Every step name the history makes goes into a journal and comes back as itself, each made
// the way the program makes it.
TEST(Journal, EveryStepNameRoundTrips) {
  TScratchPicture source;
  StringSink sink;
  TJournal journal(source.History(), sink, {});
  ASSERT_TRUE(journal.Start());
  THistory& history = source.History();
  const auto shape = [&source](std::int32_t left) {
    TShapeData data;
    data.Kind = TShapeKind::kHollowRectangle;
    data.Corners = {left, 10, left + 40, 50};
    return data.Make(source.Image());
  };
  const TStepName creations[] = {TStepName::kCreateLine, TStepName::kCreateEllipse,
                                 TStepName::kCreateFilledEllipse, TStepName::kCreateRectangle,
                                 TStepName::kCreateFilledRectangle};
  std::int32_t left = 0;
  for (const TStepName name : creations) history.Append(shape(left += 10), name);
  for (const TStepName name : {TStepName::kPaste, TStepName::kDuplicate}) {
    std::vector<std::unique_ptr<TMeta>> shapes;
    shapes.push_back(shape(left += 10));
    history.AppendAll(std::move(shapes), name);
  }
  history.Swap(0, 1, TStepName::kRaise);
  history.Swap(1, 0, TStepName::kLower);
  history.Remove(6, TStepName::kCut);
  history.Remove(5);
  history.MoveAllTo({1}, true, TStepName::kBringToFront);
  history.MoveAllTo({3}, false, TStepName::kSendToBack);
  TMeta* edited = source.Metas().front().get();
  const std::pair<THistory::TEdit, std::function<void()>> edits[] = {
      {THistory::TEdit::kMove, [edited] { edited->MoveBy(3, 3); }},
      {THistory::TEdit::kReshape, [edited] { edited->fRight += 5; }},
      {THistory::TEdit::kRecolour, [edited] { edited->fForeColor = 0xFF; }},
  };
  for (const auto& [edit, change] : edits) {
    history.BeginEdit(edited, edit);
    change();
    history.EndEdit();
  }
  history.Resize({640, 200});

  std::vector<TShapeData> base;
  const std::vector<TStepInfo> made = history.Describe(base);
  std::vector<bool> seen(kStepNameCount);
  for (const TStepInfo& step : made) seen[static_cast<std::size_t>(step.Name)] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), static_cast<long>(kStepNameCount))
      << "the session makes every name";

  TScratchPicture restored;
  const TReplayResult result = ReplayJournal(sink.bytes, restored);
  ASSERT_EQ(result.Status, TReplayResult::TStatus::kReplayed);
  EXPECT_FALSE(result.StoppedEarly);
  EXPECT_EQ(result.Format, kJournalFormat);
  std::vector<TShapeData> restoredBase;
  EXPECT_EQ(restored.History().Describe(restoredBase), made);
  while (restored.History().CanUndo()) {
    EXPECT_EQ(restored.History().UndoName(), history.UndoName());
    ASSERT_TRUE(restored.History().Undo());
    ASSERT_TRUE(history.Undo());
  }
  EXPECT_FALSE(history.CanUndo());
}

}  // namespace

namespace {

// The picture's size is recorded with the picture and with each change of it, and comes back
// with the undo history: after every action, and whether the journal was rewritten or not.
TEST(Journal, ThePictureSizeAndItsStepsComeBack) {
  for (const bool rewriteEachTime : {false, true}) {
    SCOPED_TRACE(rewriteEachTime ? "rewritten at every record" : "appended");
    TForm1 form;
    StringSink sink;
    TJournal journal(form.History(), sink, {});
    if (rewriteEachTime) journal.Growth = {0, 0, TJournal::kMaxBytes};
    ASSERT_TRUE(journal.Start());
    const auto expectReplayed = [&](const std::string& when) {
      TScratchPicture scratch;
      scratch.ReplacePicture({}, {3, 3});
      const TReplayResult result = ReplayJournal(sink.bytes, scratch);
      ASSERT_EQ(result.Status, TReplayResult::TStatus::kReplayed) << when;
      EXPECT_FALSE(result.StoppedEarly) << when;
      EXPECT_EQ(scratch.History().Size(), form.PictureSize()) << when;
      EXPECT_EQ(scratch.Image()->PictureSize(), form.PictureSize()) << when;
      std::vector<TShapeData> base, scratchBase;
      TPictureSize size, scratchSize;
      EXPECT_EQ(scratch.History().Describe(scratchBase, scratchSize),
                form.History().Describe(base, size))
          << when;
      EXPECT_EQ(scratchBase, base) << when;
      EXPECT_EQ(scratchSize, size) << when;
      EXPECT_EQ(scratch.History().UndoCount(), form.History().UndoCount()) << when;
    };
    std::vector<std::unique_ptr<TMeta>> metas;
    metas.push_back(std::make_unique<TMetaRect>(&form.Image1, true));
    metas.back()->SelStart(700, 400);
    metas.back()->SelEnd(880, 480);
    form.ReplaceMetas(std::move(metas), {900, 500});
    expectReplayed("opened at 900 x 500");
    ASSERT_TRUE(form.SetPictureSize({1200, 100}));
    expectReplayed("resized");
    driver::Create(form, form.SpeedButton6, 1000, 10, 1150, 90);
    expectReplayed("drawn on it");
    ASSERT_TRUE(form.SetPictureSize({50, 60}));
    form.Undo();
    expectReplayed("the last resize undone");
    form.Undo();
    form.Undo();
    expectReplayed("back at the opened size");
    EXPECT_EQ(form.PictureSize(), (TPictureSize{900, 500}));
    form.Redo();
    expectReplayed("redone");
  }
}

// Journals of the formats before sizes hold pictures of 376 x 307; in them a change of size
// does not fit, and in no format does a size out of range.
TEST(Journal, SizesOfOldFormatsAndOutOfRange) {
  for (std::uint32_t format = kOldestJournalFormat; format < 4; ++format) {
    HandJournal journal(format);
    TScratchPicture scratch;
    scratch.ReplacePicture({}, {900, 500});
    ReplayJournal(journal.bytes, scratch);
    EXPECT_EQ(scratch.History().Size(), TPictureSize{}) << "format " << format;
    EXPECT_EQ(scratch.Image()->PictureSize(), TPictureSize{}) << "format " << format;
  }
  const auto resizeStep = [](HandJournal& journal, std::uint32_t w0, std::uint32_t h0,
                             std::uint32_t w1, std::uint32_t h1) {
    if (journal.format >= 3)
      journal.out.U8(static_cast<std::uint8_t>(TStepName::kPictureSize));
    else
      journal.out.String("Picture Size");
    journal.out.U32(1);
    journal.out.U8(static_cast<std::uint8_t>(TStepChange::TOp::kResize));
    journal.out.U64(0);
    for (const std::uint32_t v : {w0, h0, w1, h1}) journal.out.U32(v);
    journal.Put(TJournalRecord::kStep);
  };
  const struct {
    std::uint32_t format, w0, h0, w1, h1;
    bool fits;
  } cases[] = {
      {4, 376, 307, 4096, 1, true},   {4, 376, 307, 1, 4096, true},
      {3, 376, 307, 500, 500, false}, {4, 376, 307, 0, 10, false},
      {4, 376, 307, 10, 4097, false}, {4, 376, 307, 376, 307, false},
      {4, 300, 307, 500, 500, false},  // not the size the picture has
  };
  for (const auto& c : cases) {
    HandJournal journal(c.format);
    resizeStep(journal, c.w0, c.h0, c.w1, c.h1);
    TScratchPicture scratch;
    const TReplayResult result = ReplayJournal(journal.bytes, scratch);
    SCOPED_TRACE("format " + std::to_string(c.format) + " to " + std::to_string(c.w1) + " x " +
                 std::to_string(c.h1));
    EXPECT_EQ(result.StoppedEarly, !c.fits);
    const TPictureSize expected =
        c.fits ? TPictureSize{static_cast<std::int32_t>(c.w1), static_cast<std::int32_t>(c.h1)}
               : TPictureSize{};
    EXPECT_EQ(scratch.History().Size(), expected);
  }
  // A picture record of a size out of range ends the replay before the picture.
  for (const std::uint32_t bad : {0u, 4097u, 0xFFFFFFFFu}) {
    HandJournal journal(kJournalFormat);
    journal.bytes.clear();
    journal.out.Reset();
    journal.out.String("PLOTWICK");
    journal.out.U32(kJournalFormat);
    journal.out.U64(7);
    journal.out.U64(8);
    journal.Put(TJournalRecord::kHeader);
    journal.out.String("");
    journal.out.String("");
    journal.out.U32(bad);
    journal.out.U32(100);
    journal.out.U64(0);
    journal.Put(TJournalRecord::kPicture);
    TScratchPicture scratch;
    const TReplayResult result = ReplayJournal(journal.bytes, scratch);
    EXPECT_TRUE(result.StoppedEarly) << bad;
    EXPECT_EQ(result.Records, 1u) << bad;
  }
}

// The selection: recorded after each finished action as the window records it, and brought
// back into a form as a restore does.

// A form as what a journal replays into, as the window's is.
class FormTarget final : public TReplayTarget {
 public:
  explicit FormTarget(TForm1& form) : fForm(form) {}
  void ReplacePicture(std::vector<std::unique_ptr<TMeta>> metas, TPictureSize size) override {
    fForm.ReplaceMetas(std::move(metas), size);
  }
  THistory& History() override { return fForm.History(); }
  TImage* Image() override { return &fForm.Image1; }
  const std::vector<std::unique_ptr<TMeta>>& Metas() const override { return fForm.Metas(); }

 private:
  TForm1& fForm;
};

struct SelectedState {
  SessionState State;
  std::vector<std::size_t> Selected;
  friend bool operator==(const SelectedState&, const SelectedState&) = default;
};

SelectedState SelectedOf(TForm1& form, const std::string& name) {
  return {StateOf(form.Metas(), form.History(), name), form.SelectedIndexes()};
}

// Replays `bytes` into a fresh form and selects what the journal says; the topmost selected
// shape must be the current one.
SelectedState Restored(std::string_view bytes) {
  TForm1 form;
  FormTarget target(form);
  const TReplayResult result = ReplayJournal(bytes, target);
  form.SelectPlaces(result.Selection);
  const std::vector<std::size_t> selected = form.SelectedIndexes();
  if (selected.empty()) {
    EXPECT_EQ(form.Meta(), nullptr);
  } else {
    EXPECT_EQ(form.Meta(), form.Metas()[selected.back()].get()) << "the topmost is not current";
  }
  return {StateOf(target, result.FileName), selected};
}

std::string Places(const std::vector<std::size_t>& places) {
  std::string text;
  for (const std::size_t p : places) text += " " + std::to_string(p);
  return "{" + text + " }";
}

using FormAction = std::function<void(TForm1&, std::string&)>;

void ShiftClick(TForm1& f, std::int32_t x, std::int32_t y) {
  driver::Press(f, x, y, mbLeft, ssShift | ssLeft);
  driver::Release(f, x, y, mbLeft, ssShift);
}

// Clicks, bands (plain and with Shift), shift toggles, Select All, Deselect, moves of the
// selection, arrow keys, undo, redo, a delete, a raise and a save, with selections of one run
// and of several.
std::vector<FormAction> SelectionSession() {
  std::vector<FormAction> actions;
  const auto act = [&](void (*f)(TForm1&)) {
    actions.push_back([f](TForm1& form, std::string&) { f(form); });
  };
  act([](TForm1& f) { driver::Create(f, f.SpeedButton5, 10, 10, 50, 50); });
  act([](TForm1& f) { driver::Create(f, f.SpeedButton6, 70, 10, 110, 50); });
  act([](TForm1& f) { driver::Create(f, f.SpeedButton3, 130, 10, 170, 50); });
  act([](TForm1& f) { driver::Create(f, f.SpeedButton2, 190, 10, 230, 50); });
  act([](TForm1& f) { driver::Create(f, f.SpeedButton5, 250, 10, 290, 50); });
  act([](TForm1& f) { driver::Click(f, 300, 250); });       // none
  act([](TForm1& f) { driver::Drag(f, 5, 5, 115, 60); });   // a band: 0 and 1
  act([](TForm1& f) { ShiftClick(f, 210, 30); });           // and 3: two runs
  act([](TForm1& f) { driver::Drag(f, 30, 30, 40, 80); });  // all three move
  act([](TForm1& f) { driver::Key(f, VK_RIGHT); });         // and by a key
  act([](TForm1& f) { driver::Key(f, VK_RIGHT); });
  act([](TForm1& f) { f.Undo(); });
  act([](TForm1& f) { f.Undo(); });
  act([](TForm1& f) { f.Redo(); });
  act([](TForm1& f) { f.SelectAll(); });
  act([](TForm1& f) { f.SelectNone(); });
  act([](TForm1& f) { driver::Click(f, 150, 30); });  // one shape
  act([](TForm1& f) { ShiftClick(f, 150, 30); });     // and out again: none
  act([](TForm1& f) {                                 // a shift band adds
    driver::Press(f, 245, 5, mbLeft, ssShift | ssLeft);
    driver::Move(f, 295, 60);
    driver::Release(f, 295, 60, mbLeft, ssShift);
  });
  act([](TForm1& f) { f.SpeedButton8.Click(); });  // "Dn"
  act([](TForm1& f) { driver::Key(f, 27); });      // Escape
  act([](TForm1& f) { f.SelectAll(); });
  actions.push_back([](TForm1& f, std::string& name) {
    name = "saved.svg";
    f.History().MarkClean();
  });
  act([](TForm1& f) { driver::Drag(f, 300, 250, 120, 5); });  // a band: 2 and 3 alone
  act([](TForm1& f) { driver::Key(f, VK_DELETE); });
  act([](TForm1& f) { f.Undo(); });
  act([](TForm1& f) { driver::Click(f, 30, 90); });  // the moved shape
  return actions;
}

// Cut at every byte, the journal restores the session after the last action whose records
// are whole there with its selection, or, cut between an action's change and the selection
// that followed it, that change with nothing selected: never a selection of another state.
TEST(JournalSelection, EveryCutRestoresTheSelectionOfItsState) {
  TForm1 form;
  std::string name;
  StringSink sink;
  TJournal journal(form.History(), sink, {});
  journal.FileName = [&name] { return name; };
  journal.Selection = [&form] { return form.SelectedIndexes(); };
  ASSERT_TRUE(journal.Start());
  std::vector<SelectedState> states{SelectedOf(form, name)};
  std::vector<std::size_t> lengths{sink.bytes.size()};
  std::size_t severalRuns = 0;
  for (const FormAction& action : SelectionSession()) {
    action(form, name);
    journal.NoteSelection();
    states.push_back(SelectedOf(form, name));
    lengths.push_back(sink.bytes.size());
    const std::vector<std::size_t>& selected = states.back().Selected;
    for (std::size_t i = 1; i < selected.size(); ++i)
      severalRuns += selected[i] > selected[i - 1] + 1;
    ASSERT_EQ(Restored(sink.bytes), states.back()) << "after action " << states.size() - 1;
  }
  ASSERT_EQ(journal.Rewrites(), 1u);
  ASSERT_GT(severalRuns, 0u) << "no selection of several runs";
  std::size_t state = 0, changedOnly = 0;
  for (std::size_t cut = lengths[0]; cut <= sink.bytes.size(); ++cut) {
    while (state + 1 < lengths.size() && lengths[state + 1] <= cut) ++state;
    const SelectedState restored = Restored(std::string_view(sink.bytes).substr(0, cut));
    if (restored.State == states[state].State) {
      ASSERT_EQ(restored.Selected, states[state].Selected)
          << "cut at byte " << cut << ", after action " << state;
    } else {
      ASSERT_LT(state + 1, states.size());
      ASSERT_EQ(restored.State, states[state + 1].State) << "cut at byte " << cut;
      ASSERT_EQ(restored.Selected, std::vector<std::size_t>{})
          << "cut at byte " << cut << " selects " << Places(restored.Selected);
      ++changedOnly;
    }
  }
  EXPECT_GT(changedOnly, 0u) << "no cut between a change and its selection";
}

// A rewrite can fall on any record; from then on, after every action, the journal restores the
// live selection.
TEST(JournalSelection, ARewriteAtAnyRecordKeepsTheSelection) {
  const std::vector<FormAction> actions = SelectionSession();
  std::vector<std::size_t> ends;
  {
    TForm1 form;
    std::string name;
    WatchedSink sink;
    TJournal journal(form.History(), sink, {});
    journal.Growth.Slack = std::size_t{1} << 40;
    journal.Selection = [&form] { return form.SelectedIndexes(); };
    ASSERT_TRUE(journal.Start());
    const std::size_t start = sink.bytes.size();
    for (const FormAction& action : actions) {
      action(form, name);
      journal.NoteSelection();
    }
    for (const std::size_t end : sink.ends) ends.push_back(end - start);
    ASSERT_GT(ends.size(), actions.size());
  }
  for (std::size_t at = 0; at < ends.size(); ++at) {
    SCOPED_TRACE("rewrite at record " + std::to_string(at));
    TForm1 form;
    std::string name;
    WatchedSink sink;
    TJournal journal(form.History(), sink, {});
    journal.FileName = [&name] { return name; };
    journal.Selection = [&form] { return form.SelectedIndexes(); };
    ASSERT_TRUE(journal.Start());
    journal.Growth.Factor = 1;
    journal.Growth.Slack = ends[at] - 1;
    bool rewritten = false;
    sink.onReplace = [&] {
      rewritten = true;
      journal.Growth.Slack = std::size_t{1} << 40;
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
      actions[i](form, name);
      journal.NoteSelection();
      const SelectedState live = SelectedOf(form, name);
      const SelectedState restored = Restored(sink.bytes);
      ASSERT_EQ(restored.State, live.State) << "after action " << i + 1;
      ASSERT_EQ(restored.Selected, live.Selected)
          << "after action " << i + 1 << ": restored " << Places(restored.Selected) << ", live "
          << Places(live.Selected);
    }
    ASSERT_TRUE(rewritten);
  }
}

// Journals of older formats have no selection: a record of its type there does not fit, and
// runs that are not ascending and apart, or places no shape has, select nothing.
TEST(JournalSelection, OldFormatsAndBadRunsSelectNothing) {
  const auto journalOf = [](std::uint32_t format, const std::vector<std::uint64_t>& runs) {
    std::string all;
    TPayloadWriter out;
    out.String("PLOTWICK");
    out.U32(format);
    out.U64(1);
    out.U64(2);
    AppendRecord(all, static_cast<std::uint8_t>(TJournalRecord::kHeader), out.Bytes());
    out.Reset();
    out.String("");
    out.String("");
    out.U32(376);
    out.U32(307);
    out.U64(3);
    for (int i = 0; i < 3; ++i) {
      out.U8(2);
      out.U8(0);
      for (const std::int32_t c : {10 * i, 10, 10 * i + 5, 20}) out.I32(c);
      out.U32(0);
      out.U32(0xFFFFFF);
    }
    AppendRecord(all, static_cast<std::uint8_t>(TJournalRecord::kPicture), out.Bytes());
    out.Reset();
    out.U32(static_cast<std::uint32_t>(runs.size() / 2));
    for (const std::uint64_t v : runs) out.U64(v);
    AppendRecord(all, static_cast<std::uint8_t>(TJournalRecord::kSelection), out.Bytes());
    return all;
  };
  struct Case {
    std::uint32_t format;
    std::vector<std::uint64_t> runs;
    std::vector<std::size_t> selected;
    bool stopped;
  };
  const Case cases[] = {
      {5, {0, 1, 2, 1}, {0, 2}, false},
      {5, {1, 2}, {1, 2}, false},
      {5, {}, {}, false},
      {5, {0, 4}, {}, false},                 // past the picture
      {5, {2, 1, 0, 1}, {}, true},            // descending
      {5, {0, 1, 1, 1}, {}, true},            // touching: one run written as two
      {5, {0, 0}, {}, true},                  // empty
      {5, {1, ~std::uint64_t{0}}, {}, true},  // overflowing
      {4, {0, 1}, {}, true},                  // no selection before format 5
  };
  for (const Case& c : cases) {
    const std::string bytes = journalOf(c.format, c.runs);
    TScratchPicture scratch;
    const TReplayResult result = ReplayJournal(bytes, scratch);
    ASSERT_EQ(result.Status, TReplayResult::TStatus::kReplayed);
    EXPECT_EQ(scratch.Metas().size(), 3u);
    EXPECT_EQ(result.Selection, c.selected)
        << Places(c.runs.empty() ? std::vector<std::size_t>{} : c.selected);
    EXPECT_EQ(result.StoppedEarly, c.stopped) << "format " << c.format;
  }
}

}  // namespace

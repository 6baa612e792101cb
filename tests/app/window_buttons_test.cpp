// The tool buttons and "Up"/"Dn" driven by real pointer events.
#include <string>
#include <vector>

#include "platform/qt/panel_view.h"
#include "platform/qt/speed_button_view.h"
#include "tests/app/window_fixture.h"

namespace {

// Checks the eight speed buttons in the real window by sending pointer events to their views and
// comparing the buttons' own down state, what their views show, and the clicks that arrive. SetUp
// wraps the click handlers so that a click is first written to fClicks and then handled by the
// form as usual. DownOnes lists captions in button order, so an expected string such as "<> " also
// proves that no other button is down. The list of clicks grows through a test, so a test that is
// interested only in later clicks has to clear it.
class WindowButtons : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Each OnClick is recorded by caption before the form's handler runs.
    for (TSpeedButton* b : Buttons()) {
      // Copied before the assignment below replaces it, and captured by value, so the form's
      // handler outlives this loop. The wrapper calls it without a test, so the button must
      // already have a handler here.
      auto handler = b->OnClick;
      b->OnClick = [this, handler](TObject* sender) {
        fClicks.push_back(static_cast<TSpeedButton*>(sender)->Caption());
        handler(sender);
      };
    }
  }

  std::vector<TSpeedButton*> Buttons() {
    TForm1& f = Form();
    return {&f.SpeedButton1, &f.SpeedButton2, &f.SpeedButton3, &f.SpeedButton4,
            &f.SpeedButton5, &f.SpeedButton6, &f.SpeedButton7, &f.SpeedButton8};
  }
  // The captions of the buttons that are down, in the order SpeedButton1..8.
  std::string DownOnes() {
    std::string down;
    for (TSpeedButton* b : Buttons())
      if (b->Down()) down += b->Caption() + " ";
    return down;
  }
  QPoint Centre(const TSpeedButton& b) { return At(Window().ViewOf(b), {12, 12}); }
  // What the view shows, which can differ from Down(): a tool button held under the pointer shows
  // pressed before the release makes it the chosen one.
  bool ShownDown(const TSpeedButton& b) { return Window().ViewOf(b).ShownDown(); }

  std::vector<std::string> fClicks;
};

TEST_F(WindowButtons, SelectIsDownAtStart) {
  EXPECT_EQ(DownOnes(), "<> ");
  EXPECT_EQ(Form().Function(), 0);
}

TEST_F(WindowButtons, ClickingLineTwiceLeavesItDownAndRaisesOnClickEachTime) {
  Click(Centre(Form().SpeedButton2));
  EXPECT_EQ(DownOnes(), "Line ");
  Click(Centre(Form().SpeedButton2));
  EXPECT_EQ(DownOnes(), "Line ");
  EXPECT_EQ(fClicks, (std::vector<std::string>{"Line", "Line"}));
  EXPECT_EQ(Form().Function(), 1);
}

TEST_F(WindowButtons, EachToolButtonSetsItsToolCode) {
  TForm1& f = Form();
  // The code is the button's number less one, SpeedButton6 giving 5. SpeedButton1 comes last
  // because it is down at the start: clicked first, it would change nothing.
  const std::pair<TSpeedButton*, int> tools[] = {{&f.SpeedButton6, 5}, {&f.SpeedButton3, 2},
                                                 {&f.SpeedButton5, 4}, {&f.SpeedButton4, 3},
                                                 {&f.SpeedButton2, 1}, {&f.SpeedButton1, 0}};
  for (const auto& [button, code] : tools) {
    Click(Centre(*button));
    EXPECT_EQ(DownOnes(), button->Caption() + " ");
    EXPECT_EQ(f.Function(), code) << button->Caption();
  }
}

TEST_F(WindowButtons, PressShowsPressedOnlyWhileOverTheButtonAndReleaseElsewhereDoesNothing) {
  const TSpeedButton& blk = Form().SpeedButton6;
  Press(Centre(blk));
  EXPECT_TRUE(ShownDown(blk));
  // The centre is row 12 of the button, so 40 lower is row 52, well below its 25 rows.
  Move(Centre(blk) + QPoint(0, 40));
  EXPECT_FALSE(ShownDown(blk));
  Move(Centre(blk) + QPoint(3, 3));
  EXPECT_TRUE(ShownDown(blk));
  Move({100, 100});  // Over the drawing area.
  Release({100, 100});
  EXPECT_FALSE(ShownDown(blk));
  EXPECT_TRUE(fClicks.empty());
  EXPECT_EQ(DownOnes(), "<> ");
  EXPECT_EQ(Form().Function(), 0);
  EXPECT_TRUE(Form().Metas().empty()) << "the release over the drawing area reached no handler";
}

TEST_F(WindowButtons, RightAndMiddleClicksDoNothing) {
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
    for (TSpeedButton* b : Buttons()) {
      Press(Centre(*b), button);
      // "<>" is down already and must go on showing it, while the others must stay up during the
      // press.
      EXPECT_EQ(ShownDown(*b), b->Down()) << b->Caption();
      Release(Centre(*b), button);
    }
  EXPECT_TRUE(fClicks.empty());
  EXPECT_EQ(DownOnes(), "<> ");
}

TEST_F(WindowButtons, UpAndDnPopUpAfterEveryClick) {
  for (const TSpeedButton* b : {&Form().SpeedButton7, &Form().SpeedButton8, &Form().SpeedButton7}) {
    Press(Centre(*b));
    EXPECT_TRUE(ShownDown(*b));
    Release(Centre(*b));
    EXPECT_FALSE(ShownDown(*b));
  }
  EXPECT_EQ(fClicks, (std::vector<std::string>{"Up", "Dn", "Up"}));
  EXPECT_EQ(DownOnes(), "<> ");
}

// Where two buttons overlap, the one made later is on top and takes the pointer: row 57 of
// the panel belongs to "Circ", though "Line" reaches down to it.
TEST_F(WindowButtons, LaterButtonTakesTheOverlap) {
  const QPoint row57 = At(Window().Panel1View(), {20, 57});
  const QPoint row55 = At(Window().Panel1View(), {20, 55});
  const QPoint row32 = At(Window().Panel1View(), {20, 32});
  Click(row57);
  Click(row55);
  Click(row32);  // "<>" (rows 8..32) was made after "Line" (rows 32..57).
  EXPECT_EQ(fClicks, (std::vector<std::string>{"Circ", "Line", "<>"}));
}

TEST_F(WindowButtons, EndOfACreationDragPutsSelectDownWithoutOnClick) {
  Click(Centre(Form().SpeedButton6));
  // Drops the "Blk"-tool click made just above, so that the empty list checked below speaks for
  // the drag alone.
  fClicks.clear();
  Drag({40, 40}, {120, 100});
  EXPECT_EQ(DownOnes(), "<> ");
  EXPECT_TRUE(fClicks.empty());
  EXPECT_EQ(Form().Function(), 0);
  EXPECT_TRUE(ShownDown(Form().SpeedButton1));
  EXPECT_FALSE(ShownDown(Form().SpeedButton6));
}

// The down button's face differs from an up one on screen: the view repaints on a change.
TEST_F(WindowButtons, ScreenFollowsWhichButtonIsDown) {
  // Starting 12 pixels before the centre, 25 pixels cover offsets 0 to 24 of the button. Both
  // boxes are compared because one click has to repaint two views: the button going down and the
  // one coming up.
  const QRect selectBox(Centre(Form().SpeedButton1) - QPoint(12, 12), QSize(25, 25));
  const QRect circBox(Centre(Form().SpeedButton3) - QPoint(12, 12), QSize(25, 25));
  const QImage before = Screen();
  Click(Centre(Form().SpeedButton3));
  const QImage after = Screen();
  EXPECT_NE(before.copy(selectBox), after.copy(selectBox));
  EXPECT_NE(before.copy(circBox), after.copy(circBox));
}

}  // namespace

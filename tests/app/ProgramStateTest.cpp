/*
 * Checks the status text ProgramState publishes through its callback: a phase word followed by
 * captures, codes, click, inputs and pointer, then optional fields for the editor, tasks, named
 * places and the web browser. Each test collects every published text in order, so the counts show
 * that one text is sent at construction and another only when a call changes the text. The phase
 * rules around start-up and the end of a capture are checked through phase().
 */
#include "app/ProgramState.h"

#include <gtest/gtest.h>
#include <QList>
#include <functional>

using namespace pictoly;

namespace {

struct Published {
  // Declared before state so the list already exists when the constructor publishes the first
  // text.
  QList<QByteArray> texts;
  ProgramState state{[this](const QByteArray& text) { texts.append(text); }};
};

}  // namespace

TEST(ProgramState, PublishesTheStartAndEachChangeOnce) {
  Published p;
  ASSERT_EQ(p.texts.size(), 1);
  EXPECT_EQ(p.texts.last(), "starting captures=0 codes=0 click=none inputs=0 pointer=0,0");
  // The same value as before: no text is published.
  p.state.setClickPending(false);  // no change, nothing new
  EXPECT_EQ(p.texts.size(), 1);
  // Each of the three calls changes the text, so each adds exactly one entry.
  p.state.startupDone();
  p.state.codeReceived();
  p.state.setClickPending(true);
  EXPECT_EQ(p.texts, (QList<QByteArray>{"starting captures=0 codes=0 click=none inputs=0 pointer=0,0",
                                        "idle captures=0 codes=0 click=none inputs=0 pointer=0,0",
                                        "idle captures=0 codes=1 click=none inputs=0 pointer=0,0",
                                        "idle captures=0 codes=1 click=pending inputs=0 pointer=0,0"}));
}

TEST(ProgramState, ACaptureThroughTheSelectorEndsIdleWithOneMoreInTheCount) {
  Published p;
  p.state.startupDone();
  struct Step {
    std::function<void(ProgramState&)> act;
    const char* text;
  };
  // Runs from capture start through the selector, grabbing and two inputs to the capture's end,
  // which moves the phase to idle and the capture count from 0 to 1.
  const Step steps[] = {
      {[](ProgramState& s) { s.setPhase(ProgramState::Phase::Capturing); },
       "capturing captures=0 codes=0 click=none inputs=0 pointer=0,0"},
      {[](ProgramState& s) { s.setPhase(ProgramState::Phase::Selector); },
       "selector captures=0 codes=0 click=none inputs=0 pointer=0,0"},
      {[](ProgramState& s) { s.setPhase(ProgramState::Phase::SelectorGrabbed); },
       "selector-grabbed captures=0 codes=0 click=none inputs=0 pointer=0,0"},
      {[](ProgramState& s) { s.selectorInput(QPoint(1930, -5)); },
       "selector-grabbed captures=0 codes=0 click=none inputs=1 pointer=1930,-5"},
      // The same position again is another input all the same.
      {[](ProgramState& s) { s.selectorInput(QPoint(1930, -5)); },
       "selector-grabbed captures=0 codes=0 click=none inputs=2 pointer=1930,-5"},
      {[](ProgramState& s) { s.captureEnded(); }, "idle captures=1 codes=0 click=none inputs=2 pointer=1930,-5"},
  };
  // Each act is checked against the newest text; since consecutive expected texts differ, a step
  // that published nothing would fail here.
  for (const Step& step : steps) {
    step.act(p.state);
    EXPECT_EQ(p.texts.last(), step.text);
  }
}

TEST(ProgramState, StartUpFinishesIdleEvenAfterACaptureEndedDuringIt) {
  Published p;
  p.state.setPhase(ProgramState::Phase::Capturing);
  // A capture ending during start-up leaves the phase at Starting; startupDone then moves it to
  // Idle.
  p.state.captureEnded();
  EXPECT_EQ(p.state.phase(), ProgramState::Phase::Starting);
  p.state.startupDone();
  EXPECT_EQ(p.state.phase(), ProgramState::Phase::Idle);
  // A capture running when start-up ends stays a capture.
  Published q;
  q.state.setPhase(ProgramState::Phase::Capturing);
  // startupDone leaves a running capture as it is, and only the capture's end leads to Idle.
  q.state.startupDone();
  EXPECT_EQ(q.state.phase(), ProgramState::Phase::Capturing);
  q.state.captureEnded();
  EXPECT_EQ(q.state.phase(), ProgramState::Phase::Idle);
}

TEST(ProgramState, TheShownEditorAddsWhereItsCanvasAndToolsAre) {
  Published p;
  // Editor position, tool position and tool size with no text dialog: only editor= and tools= are
  // appended, the tools as position then size.
  p.state.setEditor(ProgramState::EditorOnScreen{{120, 95}, {20, 110}, {30, 26}, std::nullopt});
  EXPECT_EQ(p.texts.last(),
            "starting captures=0 codes=0 click=none inputs=0 pointer=0,0 editor=120,95 tools=20,110,30,26");
  // The text dialog opens over it.
  p.state.setEditor(ProgramState::EditorOnScreen{{120, 95}, {20, 110}, {30, 26}, QPoint(700, 300), 9});
  // With a text dialog at 700,300 holding 9 characters, textdialog= and textchars= follow tools=.
  EXPECT_EQ(p.texts.last(),
            "starting captures=0 codes=0 click=none inputs=0 pointer=0,0 editor=120,95 "
            "tools=20,110,30,26 textdialog=700,300 textchars=9");
  // Clearing the editor drops all of its fields.
  p.state.setEditor(std::nullopt);
  EXPECT_EQ(p.texts.last(), "starting captures=0 codes=0 click=none inputs=0 pointer=0,0");
}

TEST(ProgramState, TheTaskCountsFollowOnlyOnceTheTasksAreLoaded) {
  Published p;
  // taskRan publishes nothing while no task count is set, yet the run is kept: runs=1 appears once
  // the count arrives.
  p.state.taskRan();  // a run before the list is there is still counted
  EXPECT_EQ(p.texts.last(), "starting captures=0 codes=0 click=none inputs=0 pointer=0,0");
  p.state.setTaskCount(3);
  EXPECT_EQ(p.texts.last(), "starting captures=0 codes=0 click=none inputs=0 pointer=0,0 tasks=3 runs=1");
  p.state.taskRan();
  // Two runs in all; the new count of 2 replaces 3.
  p.state.setTaskCount(2);
  EXPECT_EQ(p.texts.last(), "starting captures=0 codes=0 click=none inputs=0 pointer=0,0 tasks=2 runs=2");
}

TEST(ProgramState, TaskSavesAndShownControlsFollowInNameOrder) {
  Published p;
  const QByteArray start = "starting captures=0 codes=0 click=none inputs=0 pointer=0,0";
  p.state.setPlace("taskok", QPoint(300, 40));
  p.state.setPlace("taskadd", QPoint(10, 20));
  // Places are listed sorted by name, taskadd before taskok, whatever order they were set in.
  EXPECT_EQ(p.texts.last(), start + " taskadd=10,20 taskok=300,40");
  p.state.taskListSaved();
  p.state.taskListSaved();
  // tasksaved counts each save and comes before the places.
  EXPECT_EQ(p.texts.last(), start + " tasksaved=2 taskadd=10,20 taskok=300,40");
  // An empty place removes its field.
  p.state.setPlace("taskok", std::nullopt);
  EXPECT_EQ(p.texts.last(), start + " tasksaved=2 taskadd=10,20");
}

TEST(ProgramState, TheWebBrowserAddsItsPortAndWhetherAPageIsOutlined) {
  Published p;
  p.state.startupDone();
  p.state.setPhase(ProgramState::Phase::WebPointing);
  // Port 0 with no page outlined adds no browser fields.
  p.state.setWebBrowser(0, false);
  EXPECT_EQ(p.texts.last(), "web-pointing captures=0 codes=0 click=none inputs=0 pointer=0,0");
  // A port adds browser=, and the flag chooses web=page or web=none.
  p.state.setWebBrowser(9222, true);
  EXPECT_EQ(p.texts.last(), "web-pointing captures=0 codes=0 click=none inputs=0 pointer=0,0 browser=9222 web=page");
  p.state.setWebBrowser(9222, false);
  EXPECT_EQ(p.texts.last(), "web-pointing captures=0 codes=0 click=none inputs=0 pointer=0,0 browser=9222 web=none");
}

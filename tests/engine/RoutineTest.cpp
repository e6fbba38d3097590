/*
 * Checks when suspended routines and delayed calls run again, counted in frames. Recorder's
 * coroutines write frame numbers or tagged strings as they go, and each test starts them, advances
 * the app with Step and compares what was recorded. The expected counts rest on a fixed 60 steps
 * to a second of engine time. A Recorder's log must be set before Tagged or Parent starts, as both
 * write through it before their first wait.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
class Recorder : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    // Stays -1 until the wait ends, so a value of 0 or more proves the routine resumed.
    int64_t resumedAt = -1;
    Routine WaitThenMark(float seconds) {
        co_await WaitSeconds(seconds);
        resumedAt = Time::frameCount();
    }
    // The tag is taken by value so that the coroutine keeps its own copy across waits; a reference
    // to the caller's temporary would dangle.
    Routine Tagged(std::string tag, int frames) {
        for (int i = 0; i < frames; ++i) {
            log->push_back(tag + std::to_string(i));
            co_await WaitFrame();
        }
        log->push_back(tag + "end");
    }
    Routine Parent() {
        log->push_back("parent-start");
        co_await Tagged("c", 2);
        log->push_back("parent-resumed@" + std::to_string(Time::frameCount()));
    }
};
}  // namespace

class RoutineTest : public testsupport::HeadlessTest {
protected:
    // Gives each Recorder a node of its own, so one can be destroyed or deactivated without
    // touching another.
    Recorder* Make() { return Canvas()->AddChild("r")->AddComponent<Recorder>(); }
};

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameWithEnoughElapsedTime) {
    struct Case { float seconds; int frames; };
    // 0.02 s is 1.2 frames, so it resumes on the 2nd; 0 s still waits one frame.
    for (Case c : {Case{0.02f, 2}, Case{0.3f, 18}, Case{0.5f, 30}, Case{1.0f, 60}, Case{0.0f, 1}}) {
        Recorder* r = Make();
        int64_t start = Time::frameCount();
        r->StartRoutine(r->WaitThenMark(c.seconds));
        app->Step(c.frames + 5);
        EXPECT_EQ(r->resumedAt - start, c.frames) << c.seconds << " s";
    }
}

TEST_F(RoutineTest, StartRunsToFirstWaitAndResumesInStartOrder) {
    std::vector<std::string> log;
    Recorder* a = Make();
    Recorder* b = Make();
    a->log = b->log = &log;
    // b starts first though a was made first, which tells start order from creation order.
    b->StartRoutine(b->Tagged("b", 2));
    a->StartRoutine(a->Tagged("a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "a0"}));  // synchronous up to the first wait
    app->Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "a0", "b1", "a1"}));
}

TEST_F(RoutineTest, WaitForRoutineResumesTheFrameAfterItEnds) {
    std::vector<std::string> log;
    Recorder* r = Make();
    r->log = &log;
    int64_t start = Time::frameCount();
    r->StartRoutine(r->Parent());
    app->Step(5);
    // child: c0 at start, c1 at +1, end at +2; parent resumes at +3
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3], "cend");
    EXPECT_EQ(log[4], "parent-resumed@" + std::to_string(start + 3));
}

TEST_F(RoutineTest, DestroyCancelsDeactivateDoesNot) {
    Recorder* kept = Make();
    Recorder* killed = Make();
    kept->StartRoutine(kept->WaitThenMark(0.1f));
    killed->StartRoutine(killed->WaitThenMark(0.1f));
    kept->node()->SetActive(false);
    Node::Destroy(killed->node());
    // Counted before any Step, so cleanup left to the next frame would fail here.
    EXPECT_EQ(RoutineScheduler::Count(), 1u);  // the destroyed owner's routine is gone at once
    app->Step(10);
    EXPECT_GE(kept->resumedAt, 0);
}

TEST_F(RoutineTest, DelayedCallsRunByNameAndDieWithTheirOwner) {
    Recorder* r = Make();
    int calls = 0;
    r->RegisterMethod("Ring", [&] { ++calls; });
    {
        LogCapture cap;
        // The unknown name must be logged by the call itself, as no frame runs inside this
        // capture.
        r->Invoke("NoSuchMethod", 0.1f);
        EXPECT_TRUE(cap.Contains("NoSuchMethod"));
    }
    r->Invoke("Ring", 0.5f);
    // 0.5 s is 30 frames: 29 must not fire the call, and one more must.
    app->Step(29);
    EXPECT_EQ(calls, 0);
    app->Step(1);
    EXPECT_EQ(calls, 1);
    r->Invoke("Ring", 0.1f);
    Node::Destroy(r->node());
    // 20 frames is well past the 0.1 s delay, so an unchanged count means the call was dropped,
    // not still pending.
    app->Step(20);
    EXPECT_EQ(calls, 1);
}

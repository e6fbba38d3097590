/*
 * Keeps the list of started routines and delayed calls for the current engine context and moves
 * them forward once a frame. Starting a routine runs it at once to its first co_await, whose
 * awaiter records in the routine's entry what it waits for. Tick later checks those records in
 * start order and resumes the routines whose wait is over. An ended or cancelled entry is marked
 * done straight away, but leaves the list only at the end of a Tick.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Component.h"
#include "engine/EngineContext.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {
namespace {
struct RoutineList : EngineContext::Part {
    std::vector<std::shared_ptr<RoutineEntry>> entries;
};
std::vector<std::shared_ptr<RoutineEntry>>& Entries() {
    return EngineContext::Current().Get<RoutineList>(EngineContext::kRoutines).entries;
}
uint64_t g_nextId = 1;

void BeginWait(RoutineEntry* e, WaitKind kind) {
    e->kind = kind;
    e->waitFrame = Time::frameCount();
    e->waitStartMicros = Time::timeMicros();
}
}  // namespace

// Rethrows to learn the exception's type, then logs and swallows it. The coroutine goes on to its
// final suspend, so it counts as ended and whoever waits on it resumes as usual.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("a routine stopped on an exception: ") + ex.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown exception");
    }
}

Routine::StartAndWait Routine::operator co_await() && { return StartAndWait{std::move(*this)}; }

bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    return e && !e->done && !e->cancelled;
}

// An entry already gone locks to null, which Tick takes as a finished wait, so the waiter resumes
// on the next frame.
RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{entry_.lock()}; }

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineEntry* e = h.promise().entry;
    BeginWait(e, WaitKind::Seconds);
    e->waitMicros = RoutineScheduler::ToMicros(seconds);
}

void WaitFrame::await_suspend(Routine::Handle h) const { BeginWait(h.promise().entry, WaitKind::Frame); }

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineEntry* e = h.promise().entry;
    BeginWait(e, WaitKind::Until);
    e->until = std::move(condition);
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    RoutineEntry* e = h.promise().entry;
    BeginWait(e, WaitKind::Routine);
    e->waitOn = target;
}

void Routine::StartAndWait::await_suspend(Routine::Handle h) {
    RoutineEntry* e = h.promise().entry;
    // The child runs here up to its first wait and may even end. Its entry stays listed until a
    // Tick ends, so the lock below still finds it; an empty child gives null, which also counts as
    // ended.
    RoutineHandle child = RoutineScheduler::Start(e->owner, std::move(this->child));
    BeginWait(e, WaitKind::Routine);
    e->waitOn = child.Entry().lock();
}

int64_t RoutineScheduler::ToMicros(float seconds) {
    // Written as a negation so that NaN gives 0 too, like zero and negative values; 0.5 gives
    // 500000.
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    e.done = true;
    e.endFrame = Time::frameCount();
    e.until = nullptr;
    e.waitOn.reset();
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& e) {
    // A coroutine may be destroyed only while suspended. While this flag is set, Stop and the
    // cancel calls just mark the entry, and the Finish below frees the frame once control is back.
    e->executing = true;
    e->handle.resume();
    e->executing = false;
    if (e->handle.done() || e->cancelled) Finish(*e);
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto e = std::make_shared<RoutineEntry>();
    e->id = g_nextId++;
    e->owner = owner;
    e->ownerAlive = owner ? owner->AliveToken() : nullptr;
    e->handle = h;
    h.promise().entry = e.get();
    BeginWait(e.get(), WaitKind::Start);
    Entries().push_back(e);
    // With a dead owner the body never runs: its frame is freed and the returned handle reports
    // not running.
    if (owner && !owner->IsAlive()) {
        e->cancelled = true;
        Finish(*e);
        return RoutineHandle(e);
    }
    Resume(e);
    return RoutineHandle(e);
}

RoutineHandle RoutineScheduler::StartDelayedCall(Behaviour* owner, const std::string& method, float seconds) {
    auto e = std::make_shared<RoutineEntry>();
    e->id = g_nextId++;
    e->owner = owner;
    e->ownerAlive = owner ? owner->AliveToken() : nullptr;
    e->isDelayedCall = true;
    e->methodName = method;
    BeginWait(e.get(), WaitKind::Seconds);
    e->waitMicros = ToMicros(seconds);
    Entries().push_back(e);
    return RoutineHandle(e);
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    auto e = h.Entry().lock();
    if (!e || e->done) return;
    e->cancelled = true;
    if (!e->executing) Finish(*e);
}

void RoutineScheduler::CancelOwner(Behaviour* owner) {
    for (auto& e : Entries()) {
        if (e->owner != owner || e->done) continue;
        e->cancelled = true;
        if (!e->executing) Finish(*e);
    }
}

void RoutineScheduler::CancelDelayedCalls(Behaviour* owner, const std::string& method) {
    for (auto& e : Entries()) {
        if (e->owner != owner || e->done || !e->isDelayedCall) continue;
        if (!method.empty() && e->methodName != method) continue;
        e->cancelled = true;
        // A delayed call has no coroutine that could be executing, so it can be finished at once.
        Finish(*e);
    }
}

bool RoutineScheduler::HasDelayedCall(Behaviour* owner, const std::string& method) {
    for (auto& e : Entries())
        if (e->owner == owner && !e->done && e->isDelayedCall && (method.empty() || e->methodName == method)) return true;
    return false;
}

void RoutineScheduler::Tick() {
    auto& entries = Entries();
    const int64_t frame = Time::frameCount();
    const int64_t now = Time::timeMicros();
    const size_t count = entries.size();  // routines started during this tick wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a resumed routine may start others and make the vector reallocate.
        std::shared_ptr<RoutineEntry> e = entries[i];
        if (e->done || e->executing) continue;
        // The shared flag outlives the owner, so it can be read where the raw owner pointer could
        // not.
        if (e->ownerAlive && !*e->ownerAlive) {
            e->cancelled = true;
            Finish(*e);
            continue;
        }
        // A wait begun on frame 7 is first looked at on frame 8, even one of zero seconds.
        if (frame <= e->waitFrame) continue;
        bool ready = false;
        switch (e->kind) {
            case WaitKind::Start:
            case WaitKind::Frame: ready = true; break;
            case WaitKind::Seconds: ready = now - e->waitStartMicros >= e->waitMicros; break;
            case WaitKind::Until:
                try {
                    ready = !e->until || e->until();
                } catch (const std::exception& ex) {
                    Log::Error(std::string("a routine's wait condition threw: ") + ex.what());
                    // A condition that throws counts as met, otherwise it could throw again on
                    // each frame.
                    ready = true;
                }
                break;
            case WaitKind::Routine:
                // The frame test keeps a waiter listed after its target from resuming in the very
                // frame the target ended.
                ready = !e->waitOn || (e->waitOn->done && frame > e->waitOn->endFrame);
                break;
        }
        if (!ready) continue;
        if (e->isDelayedCall) {
            // Finished before the call, so the method can schedule itself again and HasDelayedCall
            // no longer counts this one.
            Finish(*e);
            if (e->owner && e->ownerAlive && *e->ownerAlive) e->owner->CallMethod(e->methodName);
            continue;
        }
        // Cleared before resuming, because the body may set either one anew for its next wait.
        e->until = nullptr;
        e->waitOn.reset();
        Resume(e);
    }
    // Drop what has ended; keep start order for the rest.
    std::erase_if(entries, [](const std::shared_ptr<RoutineEntry>& e) { return e->done; });
}

size_t RoutineScheduler::Count() {
    size_t n = 0;
    for (auto& e : Entries())
        if (!e->done) ++n;
    return n;
}

int64_t RoutineScheduler::NextDueMicros() {
    const int64_t now = Time::timeMicros();
    int64_t next = -1;
    for (auto& e : Entries()) {
        if (e->done || e->executing) continue;
        int64_t due = -1;
        switch (e->kind) {
            case WaitKind::Start:
            case WaitKind::Frame: due = 0; break;
            // A wait of 500000 begun at 1000000 gives 300000 when now is 1200000; an overdue one
            // gives 0.
            case WaitKind::Seconds: due = std::max<int64_t>(0, e->waitStartMicros + e->waitMicros - now); break;
            case WaitKind::Until: break;
            case WaitKind::Routine:
                // While the target still runs this entry adds nothing, as the target's own entry
                // supplies the time.
                if (!e->waitOn || e->waitOn->done) due = 0;
                break;
        }
        if (due >= 0 && (next < 0 || due < next)) next = due;
    }
    return next;
}

void RoutineScheduler::CancelAll() {
    for (auto& e : Entries()) {
        e->cancelled = true;
        if (!e->executing) Finish(*e);
    }
}

}  // namespace eng

#pragma once
// Routines: the game's timed sequences, as C++20 coroutines owned by a behaviour.
//
//   Routine Panel::FadeIn() {
//       co_await WaitSeconds(0.5f);        // resumes on the first frame with >= 0.5 s elapsed
//       co_await WaitFrame();              // the next frame
//       co_await WaitUntil([this] { return clicked_; });  // checked once a frame
//       co_await Other();                  // runs Other now, resumes the frame after it ends
//   }
//   StartRoutine(FadeIn());
//
// Starting a routine runs it synchronously up to its first wait; no wait ever resumes in the frame
// it began. Destroying the owner cancels its routines (their frames are freed, never resumed);
// deactivating it does not. Write routines as member functions or free functions taking their
// arguments by value: a coroutine lambda must not capture anything it needs after its first wait.
// A condition that captures more than `this` (or any object built with braces) is named before the
// co_await and passed by name: GCC 12 destroys such a temporary written inside the co_await twice.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Behaviour;
struct RoutineEntry;

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // co_await on a routine starts it (same owner) and waits for it to end.
    struct StartAndWait;
    StartAndWait operator co_await() &&;

private:
    Handle h_;
};

// Names a started routine. Empty when the routine ended or was cancelled.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    bool IsRunning() const;
    const std::weak_ptr<RoutineEntry>& Entry() const { return entry_; }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::weak_ptr<RoutineEntry> entry_;
};

enum class WaitKind { Start, Frame, Seconds, Until, Routine };

struct RoutineEntry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::shared_ptr<bool> ownerAlive;
    Routine::Handle handle;
    WaitKind kind = WaitKind::Start;
    int64_t waitFrame = 0;         // frame at which the current wait began
    int64_t waitStartMicros = 0;   // time at which the current wait began
    int64_t waitMicros = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineEntry> waitOn;
    bool done = false;
    bool cancelled = false;
    bool executing = false;
    int64_t endFrame = 0;
    // Delayed call by name (no coroutine).
    bool isDelayedCall = false;
    std::string methodName;
};

// Awaitables.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct RoutineHandle::Awaiter {
    std::shared_ptr<RoutineEntry> target;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct Routine::StartAndWait {
    Routine child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes routines once a frame, in start order.
class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour* owner, Routine routine);
    static RoutineHandle StartDelayedCall(Behaviour* owner, const std::string& method, float seconds);
    static void Stop(const RoutineHandle& h);
    static void CancelOwner(Behaviour* owner);
    static void CancelDelayedCalls(Behaviour* owner, const std::string& method);  // "" = all
    static bool HasDelayedCall(Behaviour* owner, const std::string& method);
    static void Tick();
    static size_t Count();
    // The microseconds of the clock from now until the first routine's wait ends: 0 while one
    // waits for the next frame (or a routine that has ended), or a negative number when none waits
    // on the clock (a condition is looked at on whatever frame comes).
    static int64_t NextDueMicros();
    static void CancelAll();
    static int64_t ToMicros(float seconds);

private:
    static void Resume(const std::shared_ptr<RoutineEntry>& e);
    static void Finish(RoutineEntry& e);
};

}  // namespace eng

#include "engine/DecodePool.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <thread>
#include <vector>

#include "engine/Package.h"

namespace eng {
namespace {

struct Pool {
    std::mutex lock;
    std::condition_variable work;  // a job came in, or the threads are to stop
    std::condition_variable done;  // a job finished
    std::deque<std::shared_ptr<DecodeJob>> queue;
    std::deque<std::shared_ptr<DecodeJob>> later;  // the jobs for screens still to come, after the queue's
    std::vector<std::thread> threads;
    int wanted = DecodePool::DefaultThreads();
    int running = 0;  // jobs being decoded by the threads
    int runningLater = 0;  // of them, jobs for screens still to come
    bool stopping = false;
    bool stopAtExit = false;
};
// The process's pool, not an engine context's: every app of the process shares its threads (a pool
// of each app's own would start and stop threads for every app, and a test makes many). A picture
// cancels its own job when it goes, so no job outlives what asked for it.
Pool& ThePool() {
    static Pool& pool = *new Pool();  // never destroyed: the threads are stopped at exit instead
    return pool;
}

void StopThreads() {
    Pool& p = ThePool();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> hold(p.lock);
        p.stopping = true;
        threads.swap(p.threads);
    }
    p.work.notify_all();
    for (auto& t : threads) t.join();
    std::lock_guard<std::mutex> hold(p.lock);
    p.stopping = false;
}

}  // namespace

void DecodeJob::Run() {
    auto bytes = ReadPackageFile(file_);
    png::Info info;
    if (!bytes || !png::Readable(*bytes, info)) return;
    const size_t size = png::DecodeBufferBytes(info);
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[size]);
    if (!png::DecodeInPlace(*bytes, pixels.get(), size, order_)) return;
    result_.ok = true;
    result_.info = info;
    result_.pixels = std::move(pixels);
}

void DecodePool::Work() {
    Pool& p = ThePool();
    std::unique_lock<std::mutex> hold(p.lock);
    for (;;) {
        // Jobs for screens still to come keep a thread free for the screen shown (when there are two).
        const auto laterFree = [&] { return p.runningLater < std::max(1, static_cast<int>(p.threads.size()) - 1); };
        p.work.wait(hold, [&] { return p.stopping || !p.queue.empty() || (!p.later.empty() && laterFree()); });
        if (p.stopping) return;
        const bool later = p.queue.empty();
        std::deque<std::shared_ptr<DecodeJob>>& from = later ? p.later : p.queue;
        std::shared_ptr<DecodeJob> job = std::move(from.front());
        from.pop_front();
        if (job->state_ != DecodeJob::State::Waiting) {  // taken over or cancelled meanwhile
            if (p.queue.empty() && p.later.empty()) p.done.notify_all();
            continue;
        }
        job->state_ = DecodeJob::State::Running;
        ++p.running;
        p.runningLater += later;
        hold.unlock();
        job->Run();
        hold.lock();
        --p.running;
        if (later) {
            --p.runningLater;
            p.work.notify_one();  // the next job ahead may begin
        }
        if (job->state_ == DecodeJob::State::Running) job->state_ = DecodeJob::State::Done;
        else job->result_ = {};  // cancelled while it ran: nobody takes it
        p.done.notify_all();
    }
}

std::shared_ptr<DecodeJob> DecodePool::Submit(std::string file, png::Order order, bool ahead) {
    auto job = std::make_shared<DecodeJob>(std::move(file), order);
    Pool& p = ThePool();
    {
        std::lock_guard<std::mutex> hold(p.lock);
        if (p.wanted <= 0) return job;  // no threads: whoever takes it decodes it
        if (!p.stopAtExit) {
            p.stopAtExit = true;
            std::atexit(StopThreads);
        }
        while (static_cast<int>(p.threads.size()) < p.wanted) p.threads.emplace_back(&DecodePool::Work);
        (ahead ? p.later : p.queue).push_back(job);
    }
    p.work.notify_one();
    return job;
}

DecodeJob::Result DecodePool::Take(DecodeJob& job, bool* ranHere) {
    Pool& p = ThePool();
    std::unique_lock<std::mutex> hold(p.lock);
    if (ranHere) *ranHere = job.state_ == DecodeJob::State::Waiting || job.state_ == DecodeJob::State::Running;
    if (job.state_ == DecodeJob::State::Waiting) {
        job.state_ = DecodeJob::State::Running;
        hold.unlock();
        job.Run();
        hold.lock();
        job.state_ = DecodeJob::State::Done;
    }
    p.done.wait(hold, [&] { return job.state_ != DecodeJob::State::Running; });
    if (job.state_ != DecodeJob::State::Done) return {};
    job.state_ = DecodeJob::State::Taken;
    return std::move(job.result_);
}

void DecodePool::Hurry(DecodeJob& job) {
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    const auto it = std::find_if(p.later.begin(), p.later.end(), [&](const std::shared_ptr<DecodeJob>& j) { return j.get() == &job; });
    if (it == p.later.end()) return;
    p.queue.push_back(std::move(*it));
    p.later.erase(it);
}

void DecodePool::Cancel(DecodeJob& job) {
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    if (job.state_ == DecodeJob::State::Done) job.result_ = {};
    if (job.state_ != DecodeJob::State::Running) job.state_ = DecodeJob::State::Taken;
    else job.state_ = DecodeJob::State::Cancelled;
}

int DecodePool::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u));
}

void DecodePool::SetThreads(int count) {
    StopThreads();
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    p.wanted = std::max(0, count);
    if (p.wanted == 0) p.queue.clear(), p.later.clear();  // their jobs wait for whoever takes them
    else
        while (static_cast<int>(p.threads.size()) < p.wanted && (!p.queue.empty() || !p.later.empty()))
            p.threads.emplace_back(&DecodePool::Work);
}

int DecodePool::Threads() {
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    return p.wanted;
}

void DecodePool::Drain() {
    Pool& p = ThePool();
    std::unique_lock<std::mutex> hold(p.lock);
    p.done.wait(hold, [&] { return p.running == 0 && ((p.queue.empty() && p.later.empty()) || p.threads.empty()); });
}

}  // namespace eng

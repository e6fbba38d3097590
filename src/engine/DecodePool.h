#pragma once
// A small pool of threads that decode pictures ahead of need: a screen's pictures are asked for
// when it is built, and decoded by the pool while the frame goes on, so that the frame that first
// draws them finds their pixels ready and only sends them to a texture.
//
// What is drawn never depends on the pool's timing: the pixels a job gives are the pixels the
// picture's own decoder gives, and the drawing that needs a picture whose job has not finished
// takes the job over (one still waiting is decoded on the spot; one being decoded is waited for).
// With no threads (SetThreads(0)) every job waits for the one who takes it.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/PngFast.h"

namespace eng {

// One picture's decode: its file and the byte order its pixels are wanted in.
class DecodeJob {
public:
    DecodeJob(std::string file, png::Order order) : file_(std::move(file)), order_(order) {}
    const std::string& file() const { return file_; }
    png::Order order() const { return order_; }

    // What the job gave, once taken: the pixels (width * 4 bytes a row), or none when the file is
    // not a picture our own reader takes (the general loader then decodes it) or is damaged.
    struct Result {
        bool ok = false;
        png::Info info;
        std::unique_ptr<uint8_t[]> pixels;
        int pitch() const { return info.width * 4; }
        size_t bytes() const { return static_cast<size_t>(info.height) * static_cast<size_t>(pitch()); }
    };

private:
    friend class DecodePool;
    enum class State { Waiting, Running, Done, Taken, Cancelled };
    void Run();
    std::string file_;
    png::Order order_;
    State state_ = State::Waiting;
    Result result_;
};

class DecodePool {
public:
    // Queues a picture's decode for the pool's threads (started on the first job). A job `ahead`
    // (for a screen still to come) is begun only when no other job waits: the pictures of the
    // screen being shown go first.
    static std::shared_ptr<DecodeJob> Submit(std::string file, png::Order order, bool ahead = false);
    // The job's result, decoding it on the calling thread if no thread has begun it, waiting for it
    // if one has. `ranHere` tells whether the caller had to decode it or wait (the picture was not
    // ready in time). A job is taken once; taken again it gives nothing.
    static DecodeJob::Result Take(DecodeJob& job, bool* ranHere = nullptr);
    // A job submitted ahead whose picture is now wanted goes with the others (before the jobs ahead).
    static void Hurry(DecodeJob& job);
    // Leaves the job undone if no thread has begun it (a job being decoded finishes, unseen).
    static void Cancel(DecodeJob& job);
    // How many threads decode (0: none; jobs are decoded by whoever takes them). Stops the
    // threads there are first, finishing the jobs they have begun.
    static void SetThreads(int count);
    static int Threads();
    // Threads the pool starts with: two (each holds a picture's pixels while it decodes), leaving a
    // core to the main thread.
    static int DefaultThreads();
    // Waits until no thread decodes and no job waits (tests and shutdown).
    static void Drain();

private:
    static void Work();
};

}  // namespace eng

#pragma once
// The engine's running state in one place: the node change list and dirty flags, the routines,
// and the other parts that used to live in function-statics. The running App owns one, so each
// App (and each test's App) starts from a fresh engine; code that runs the engine without an App
// (the tools, tests of single parts) uses a process-wide one made on first use.
//
// Each part is defined in its own file and made when it is first asked for; the accessors there
// (`C()`, `Entries()`, ...) return the part of the current context, so their callers do not change.
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace eng {

class EngineContext {
public:
    // One part of the state; each file defines its own.
    struct Part {
        virtual ~Part() = default;
    };
    // The parts, in the order they are taken down: first the parts of the libraries above the
    // engine, then what runs (routines) and the network posts under way, then what holds nodes
    // (the world), then the pictures and the font with its glyph pages and the threads that
    // rasterise them (while the renderer still stands), then the bobs' steps and what nodes report
    // to (their change list).
    enum Slot { kAbove, kRoutines, kTransfers, kWorld, kPictures, kLettering, kPointer, kBobs, kNodes, kSlotCount };

    EngineContext() = default;
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The running App's context, or the process-wide one when no App runs.
    static EngineContext& Current() { return current_ ? *current_ : Fallback(); }
    // Makes `context` the current one (nullptr: the process-wide one). Nodes changed under the
    // context left are forgotten there: its next frame is drawn whole.
    static void MakeCurrent(EngineContext* context);

    // The part in `slot`, made as a T when first asked for.
    template <class T>
    T& Get(Slot slot) {
        auto& p = parts_[slot];
        if (!p) p = std::make_unique<T>();
        return static_cast<T&>(*p);
    }

    // A part of a library above the engine (which knows none of their terms): one for each type,
    // made as a T when first asked for.
    template <class T>
    T& Above() {
        auto& p = Get<AboveParts>(kAbove).parts[std::type_index(typeid(T))];
        if (!p) p = std::make_unique<T>();
        return static_cast<T&>(*p);
    }

private:
    struct AboveParts : Part {
        std::map<std::type_index, std::unique_ptr<Part>> parts;
    };
    static EngineContext& Fallback();
    static inline EngineContext* current_ = nullptr;
    std::unique_ptr<Part> parts_[kSlotCount];
};

}  // namespace eng

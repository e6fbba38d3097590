#include "engine/EngineContext.h"

#include "engine/Node.h"

namespace eng {
namespace {
// The nodes listed as changed in the current context are listed nowhere after this, and its next
// frame is drawn whole.
void ForgetChangedNodes() {
    std::vector<Node*> nodes;
    std::vector<Rect> areas;
    Node::TakeChanges(nodes, areas);
    Node::MarkChanged(nullptr);
}
}  // namespace

EngineContext& EngineContext::Fallback() {
    static EngineContext* fallback = new EngineContext;  // never destroyed: nodes may outlive static destruction
    return *fallback;
}

void EngineContext::MakeCurrent(EngineContext* context) {
    if (context == current_) return;
    // A node marked changed is listed in one context only: the one it was marked under.
    ForgetChangedNodes();
    current_ = context;
    ForgetChangedNodes();
}

EngineContext::~EngineContext() {
    // The parts are taken down while this context is current, so what they destroy reports to
    // them and not to another; a part asked for again meanwhile goes in the next round.
    EngineContext* before = current_;
    current_ = this;
    for (bool any = true; any;) {
        any = false;
        for (auto& p : parts_) {
            if (!p) continue;
            if (&p == &parts_[kNodes]) ForgetChangedNodes();
            std::unique_ptr<Part> gone = std::move(p);
            gone.reset();
            any = true;
        }
    }
    current_ = before == this ? nullptr : before;
}

}  // namespace eng

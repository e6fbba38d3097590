// The layout passes over what did not change: after any run of changes (each followed by a
// layout, or read between), every node stands exactly where a tree built afresh with the same
// rect transforms is laid out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/World.h"
#include "support/EngineFixture.h"

namespace {

using eng::Node;
using eng::Vec2;

// Build makes the tree that is changed, Copy repeats its current transforms in new nodes, and
// ExpectSame walks the two side by side. Both tops must hang from the same parent, or their world
// matrices could not be compared.
class LayoutRefresh : public testsupport::HeadlessTest {
protected:
    // top
    //   m1 (stretched)  -> a1, a2 (stretched in m1)
    //   m2 (placed)     -> b1 -> b11
    Node* Build(Node* parent, const std::string& name) {
        Node* top = parent->AddChild(name);
        top->Place({0.5f, 0.5f}, {40, -30}, {600, 400});
        Node* m1 = top->AddChild("m1");
        m1->Stretch(10, 20, 30, 40);
        m1->AddChild("a1")->Place({0, 1}, {15, -15}, {50, 20}, {0, 1});
        m1->AddChild("a2")->Stretch(5, 5, 5, 5);
        Node* m2 = top->AddChild("m2");
        m2->Place({1, 0}, {-100, 80}, {120, 90});
        Node* b1 = m2->AddChild("b1");
        b1->Place({0.5f, 0.5f}, {7, 3}, {60, 30});
        b1->AddChild("b11")->Stretch(2, 2, 2, 2);
        return top;
    }
    // A copy of a subtree with the same rect transforms, never laid out before.
    static void Copy(const Node* from, Node* to) {
        to->SetAnchors(from->anchorMin(), from->anchorMax());
        to->SetPivot(from->pivot());
        to->SetAnchoredPosition(from->anchoredPosition());
        to->SetSizeDelta(from->sizeDelta());
        to->SetLocalScale(from->localScale());
        to->SetRotationDegrees(from->rotationDegrees());
        for (const auto& ch : from->children()) Copy(ch.get(), to->AddChild(ch->name()));
    }
    // Compares floats with ==, without a tolerance: the same transforms must give the same numbers
    // whether a node was laid out once or many times.
    static void ExpectSame(Node* got, Node* want, const std::string& step) {
        const eng::Affine& g = got->WorldMatrix();
        const eng::Affine& w = want->WorldMatrix();
        const eng::Rect gr = got->LocalRect(), wr = want->LocalRect();
        EXPECT_TRUE(g.a == w.a && g.b == w.b && g.c == w.c && g.d == w.d && g.tx == w.tx && g.ty == w.ty)
            << step << ": " << got->Path() << " is at " << g.tx << "," << g.ty << ", not " << w.tx << "," << w.ty;
        EXPECT_TRUE(gr.x == wr.x && gr.y == wr.y && gr.w == wr.w && gr.h == wr.h)
            << step << ": " << got->Path() << " is " << gr.w << " x " << gr.h << ", not " << wr.w << " x " << wr.h;
        // The loop below indexes both child lists, so the counts must agree first. A failure here
        // leaves only this call; the test itself looks for it afterwards.
        ASSERT_EQ(got->childCount(), want->childCount()) << got->Path();
        for (size_t i = 0; i < got->childCount(); ++i) ExpectSame(got->child(i), want->child(i), step);
    }
};

// One change to the tree. It gets the top and looks up nodes by path when it runs, so a step can
// be used in several runs, each with its own tree.
struct Step {
    const char* what;
    std::function<void(Node* top)> change;
    bool readBeforeLayout = false;  // a node below is read before the next layout
};

}  // namespace

TEST_F(LayoutRefresh, EveryNodeStandsWhereAFreshLayoutPutsIt) {
    const Step move{"the top moved", [](Node* t) { t->SetAnchoredPosition(t->anchoredPosition() + Vec2{13, -9}); }};
    const Step resize{"a middle node resized", [](Node* t) { t->Find("m1")->Stretch(0, 50, 0, 0); }};
    const Step rotate{"a middle node turned", [](Node* t) { t->Find("m2")->SetRotationDegrees(12); }, true};
    const Step scale{"a leaf scaled", [](Node* t) { t->Find("m2/b1/b11")->SetLocalScale({1.5f, 0.5f}); }};
    // Works once per run: afterwards a1 is under m2/b1 and the path m1/a1 no longer leads to it.
    const Step reparent{"a leaf moved under another node", [](Node* t) { t->Find("m1/a1")->SetParent(t->Find("m2/b1")); }};
    const Step added{"a child added below an unchanged node", [](Node* t) { t->Find("m2/b1/b11")->AddChild("new")->Stretch(1, 1, 1, 1); }};
    // Ends with m1 active again, since Copy would not carry a hidden state over to the fresh tree.
    const Step hidden{"a node hidden and shown", [](Node* t) {
                          t->Find("m1")->SetActive(false);
                          t->Find("m1")->SetActive(true);
                      }};
    const Step parentSized{"the top resized", [](Node* t) { t->SetSizeDelta({500, 300}); }, true};
    const Step none{"nothing changed", [](Node*) {}};
    const int screenW = eng::Screen::width(), screenH = eng::Screen::height();
    const Step screen{"the screen resized", [](Node*) { eng::Screen::Set(1000, 700); }};
    const std::vector<std::vector<Step>> runs = {
        {move, move},           {resize, scale},        {rotate, move, none}, {reparent, move, resize},
        {added, parentSized},   {hidden, rotate},       {scale, reparent, added, move},
        {none, parentSized, none, resize, rotate, scale}, {move, screen, none},
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        Node* top = Build(Canvas(), "top" + std::to_string(r));
        // Lays the new tree out before the first change, so that each step acts on nodes that
        // already have a layout.
        eng::World::Layout();
        std::string steps;
        for (const Step& s : runs[r]) {
            s.change(top);
            // Names the steps so far for the failure messages, as in "the top moved, then the top
            // moved".
            steps += std::string(steps.empty() ? "" : ", then ") + s.what;
            if (s.readBeforeLayout) {  // read between the change and the layout, then changed again
                (void)top->Find("m2/b1/b11")->ScreenRect();
                // Each such step adds to the size: in the run with both parentSized and rotate, m2
                // goes from 120 x 90 to 124 x 92, then 128 x 94.
                top->Find("m2")->SetSizeDelta(top->Find("m2")->sizeDelta() + Vec2{4, 2});
            }
            eng::World::Layout();
            // Made after the layout above, from the transforms as they now stand, so steps add up:
            // two moves take the top from (40, -30) to (66, -48), and the copy starts there.
            Node* fresh = Canvas()->AddChild("fresh");
            Copy(top, fresh);
            eng::World::Layout();
            ExpectSame(top, fresh, steps);
            const Vec2 canvas = Canvas()->RectSize(), want = eng::Canvas::Size();  // the root follows the screen
            EXPECT_TRUE(canvas.x == want.x && canvas.y == want.y) << steps << ": the canvas is " << canvas.x << " x " << canvas.y;
            Node::Destroy(fresh);
            if (HasFatalFailure()) return;
        }
        Node::Destroy(top);
        // The screen size outlasts the tree, so it is put back for the next run.
        eng::Screen::Set(screenW, screenH);
    }
}

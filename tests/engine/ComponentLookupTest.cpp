// Component look-ups by type or interface give dynamic_cast's answer, for every class on a node,
// whatever the order they are asked in (the answers are cached per class).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace {

struct Named {
    virtual ~Named() = default;
    virtual std::string Tag() const = 0;
};
struct Counted {
    virtual ~Counted() = default;
    int count = 7;
};
struct Plain : eng::Component {};
struct Kind : eng::Behaviour, Named {
    std::string Tag() const override { return "kind"; }
};
struct SubKind : Kind {
    std::string Tag() const override { return "sub"; }
};
// The interfaces after other bases: their parts lie at an offset in the object.
struct Both : Counted, eng::Behaviour, Named {
    std::string Tag() const override { return "both"; }
};
struct OnlyCounted : eng::Component, Counted {};

template <class T>
void ExpectSameAnswers(eng::Node& node, const char* what) {
    for (const auto& c : node.components()) {
        T* want = dynamic_cast<T*>(c.get());
        EXPECT_EQ(eng::ComponentAs<T>(c.get()), want) << what << " on component " << typeid(*c).name();
    }
    T* first = nullptr;
    std::vector<T*> all;
    for (const auto& c : node.components())
        if (T* t = dynamic_cast<T*>(c.get())) {
            if (!first) first = t;
            all.push_back(t);
        }
    EXPECT_EQ(node.GetComponent<T>(), first) << what;
    EXPECT_EQ(node.GetComponents<T>(), all) << what;
}

}  // namespace

TEST(ComponentLookup, TypesAndInterfacesGiveDynamicCastsAnswer) {
    // Each class comes twice, in an order that asks about each pair of class and type again
    // after other classes were asked about.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 4, 0, 3, 1, 2, 0, 4}};
    for (const auto& order : orders) {
        eng::Node node("holder");
        for (int k : order) {
            switch (k) {
            case 0: node.AddComponent<Plain>(); break;
            case 1: node.AddComponent<Kind>(); break;
            case 2: node.AddComponent<SubKind>(); break;
            case 3: node.AddComponent<Both>(); break;
            case 4: node.AddComponent<OnlyCounted>(); break;
            }
        }
        for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from the cache
            ExpectSameAnswers<Named>(node, "Named");
            ExpectSameAnswers<Counted>(node, "Counted");
            ExpectSameAnswers<Kind>(node, "Kind");
            ExpectSameAnswers<SubKind>(node, "SubKind");
            ExpectSameAnswers<eng::Behaviour>(node, "Behaviour");
            ExpectSameAnswers<Plain>(node, "Plain");
        }
        // The pointers found are usable as what they were asked as.
        for (Named* n : node.GetComponents<Named>()) EXPECT_FALSE(n->Tag().empty());
        for (Counted* c : node.GetComponents<Counted>()) EXPECT_EQ(c->count, 7);
    }
}

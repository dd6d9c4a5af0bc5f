// Hierarchy searches that include inactive objects.
#include "services/transform_ex.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;
using ::testing::ElementsAre;

namespace {

// Runs the hierarchy searches on one small fixed tree and checks which transforms they return and
// in what order. SetUp rebuilds the tree for each test, with two objects of the same name at
// different depths and an inactive branch, so depth, order and activity all affect the answers.
// Most results are turned into name lists for comparison; where two objects share a name, pointers
// tell them apart. The marker components serve the searches by component type.
class Marker : public Component {};
class SpecialMarker : public Marker {};
class Other : public Component {};

std::vector<std::string> names(const std::vector<Transform*>& transforms) {
    std::vector<std::string> out;
    for (Transform* t : transforms) out.push_back(t->name());
    return out;
}

// Root
//   A
//     Target      (grandchild, before the direct child of the same name)
//   Target
//   B             (inactive)
//     Leaf
// Spare
struct TransformEXTest : ::testing::Test {
    TestWorld tw;
    Transform* root;
    Transform* a;
    Transform* deepTarget;
    Transform* target;
    Transform* b;
    Transform* leaf;
    Transform* spare;

    // Creation order fixes sibling order, and the expected lists depend on it: A, then Target,
    // then B under Root.
    void SetUp() override {
        root = &make("Root", nullptr);
        a = &make("A", root);
        deepTarget = &make("Target", a);
        target = &make("Target", root);
        b = &make("B", root);
        leaf = &make("Leaf", b);
        spare = &make("Spare", nullptr);
        // Only B is switched off, after Leaf is attached, so searches have to pass through an
        // inactive parent to reach Leaf.
        b->gameObject().setActive(false);
    }
    Transform& make(const std::string& name, Transform* parent) {
        return tw->createObject(name, parent)->transform();
    }
};

TEST_F(TransformEXTest, FindChildExLooksAtDirectChildrenOrWholeSubtreesInOrder) {
    EXPECT_EQ(TransformEX::FindChildEx(*root, "Target"), target);
    // The deep search finishes A's subtree before moving to A's siblings, so it meets A's Target
    // first. A level-by-level search would return the direct child instead.
    EXPECT_EQ(TransformEX::FindChildEx(*root, "Target", true), deepTarget);
    EXPECT_EQ(TransformEX::FindChildEx(*root, "Leaf"), nullptr);
    EXPECT_EQ(TransformEX::FindChildEx(*root, "Leaf", true), leaf);  // under an inactive object
    EXPECT_EQ(TransformEX::FindChildEx(*root, "Root", true), nullptr);  // root itself is not a child
}

TEST_F(TransformEXTest, FindExFollowsAPathFromARoot) {
    struct Case {
        std::string path;
        // A pointer to member names a fixture field in the table; it is resolved against the
        // running test with this->* in the loop.
        Transform* TransformEXTest::*expected;  // null member: no result
        bool logs;
    };
    // An error is logged only when the root was found and a later segment was not. "Root/A/" ends
    // in an empty segment, which no child of A matches, so it logs; an unknown root or a bare
    // "Root" stays silent.
    const std::vector<Case> cases = {
        {"Root/A/Target", &TransformEXTest::deepTarget, false},
        {"Root/Target", &TransformEXTest::target, false},
        {"Root/B/Leaf", &TransformEXTest::leaf, false},
        {"Root", nullptr, false},  // a bare root name is not a result
        {"Nowhere/A", nullptr, false},
        {"A/Target", nullptr, false},  // only roots start a path
        {"", nullptr, false},
        {"Root/A/Missing", nullptr, true},
        {"Root/Leaf", nullptr, true},  // direct children only
        {"Root//A", nullptr, true},    // an empty segment matches only an empty name
        {"Root/A/", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each row so that the count below covers this lookup alone.
        tw.log.clear();
        Transform* found = TransformEX::FindEx(*tw, c.path);
        EXPECT_EQ(found, c.expected ? this->*c.expected : nullptr);
        EXPECT_EQ(tw.log.count("未发现对应Transform"), c.logs ? 1u : 0u);
        if (c.logs) {
            EXPECT_TRUE(tw.log.contains(LogLevel::Error, "未发现对应Transform"));
        }
    }
}

TEST_F(TransformEXTest, FindExStartsFromTheFirstRootOfTheName) {
    Transform& second = make("Root", nullptr);
    make("OnlyHere", &second);
    // The search settles on the first Root and does not go back to try the second, even though
    // only the second has the child.
    EXPECT_EQ(TransformEX::FindEx(*tw, "Root/OnlyHere"), nullptr);
    EXPECT_TRUE(tw.log.contains(LogLevel::Error, "未发现对应Transform"));
}

TEST_F(TransformEXTest, AllTransformsIncludeInactiveObjectsButNotDestroyedOnes) {
    EXPECT_THAT(names(TransformEX::GetAllTransformWithInactive(*tw)),
                ElementsAre("Root", "A", "Target", "Target", "B", "Leaf", "Spare"));
    // A's child goes with it, so seven names become five; the Target that remains is Root's direct
    // child.
    tw->destroy(&a->gameObject());
    tw.frames(1);
    EXPECT_THAT(names(TransformEX::GetAllTransformWithInactive(*tw)), ElementsAre("Root", "Target", "B", "Leaf", "Spare"));
}

TEST_F(TransformEXTest, GetAllChildListsTheRootThenItsDescendantsInPreOrder) {
    EXPECT_THAT(names(TransformEX::GetAllChild(*root)), ElementsAre("Root", "A", "Target", "Target", "B", "Leaf"));
    EXPECT_THAT(names(TransformEX::GetAllChild(*spare)), ElementsAre("Spare"));
}

TEST_F(TransformEXTest, ComponentsInChildrenIncludeInactiveObjectsAndDerivedTypesInOrder) {
    // Leaf gets its marker first although it comes last in the tree, which shows that results
    // follow tree order. On one object they follow the order of adding, so onRootFirst precedes
    // onRootSecond.
    Marker* onLeaf = leaf->gameObject().addComponent<Marker>();
    Marker* onRootFirst = root->gameObject().addComponent<SpecialMarker>();
    root->gameObject().addComponent<Other>();
    Marker* onRootSecond = root->gameObject().addComponent<Marker>();
    Marker* onDeep = deepTarget->gameObject().addComponent<Marker>();
    // Lies outside Root's tree, so this marker must not appear in the results.
    spare->gameObject().addComponent<Marker>();

    EXPECT_THAT(TransformEX::GetComponentsInChildrenEx<Marker>(*root),
                ElementsAre(onRootFirst, onRootSecond, onDeep, onLeaf));
    EXPECT_THAT(TransformEX::GetComponentsInChildrenEx<Marker>(*onLeaf), ElementsAre(onLeaf));

    // Registered before the lookup because the result of find is dereferenced. SpecialMarker is
    // not registered here, yet its component is still matched through its base type.
    tw.registry.component<Marker>("Marker");
    EXPECT_THAT(TransformEX::GetComponentsInChildrenEx(*root, *tw.registry.find<Marker>()),
                ElementsAre(onRootFirst, onRootSecond, onDeep, onLeaf));
}

TEST_F(TransformEXTest, FindContainListsMatchingDescendantsOnce) {
    // Both fragments occur in "Target", yet each object is listed once; the two entries are the
    // two different objects of that name.
    EXPECT_THAT(names(TransformEX::FindContain(*root, std::vector<std::string>{"Tar", "get"})),
                ElementsAre("Target", "Target"));
    EXPECT_THAT(names(TransformEX::FindContain(*root, "o")), ElementsAre());  // root itself never counts
    // One matching fragment is enough, and results keep tree order rather than fragment order: A
    // matches the second fragment but comes before Leaf, which matches the first.
    EXPECT_THAT(names(TransformEX::FindContain(*root, {"ea", "A"})), ElementsAre("A", "Leaf"));
    EXPECT_THAT(names(TransformEX::FindContain(*root, "target")), ElementsAre());  // case-sensitive
}

TEST_F(TransformEXTest, GetTransPathJoinsTheNamesFromTheRoot) {
    // FindEx accepts this path and leads back to the same leaf, whereas the bare "Root" below
    // gives no result there.
    EXPECT_EQ(TransformEX::GetTransPath(*leaf), "Root/B/Leaf");
    EXPECT_EQ(TransformEX::GetTransPath(*root), "Root");
}

}  // namespace

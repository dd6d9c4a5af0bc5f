// The plain-object singleton and the single-instance component base.
#include "services/behaviour_singleton.h"
#include "services/singleton2.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

using namespace fg;
using namespace fg::test;

namespace {

// Checks two ways of keeping a single instance: a plain object built on first access, and a
// component that claims the slot once its object is active. Counted's state is static and lasts
// for the whole process. Solo's slot is static too, while each of its tests gets a fresh world, so
// the slot has to be empty again when the next test starts.
class Counted : public Singleton2<Counted> {
public:
    static inline int made = 0;
    // Reads the pointer directly, because asking through Instance() would create the object being
    // checked for.
    static bool created() { return instance != nullptr; }

private:
    // The constructor is private, so the base needs friendship to build the object.
    friend class Singleton2<Counted>;
    Counted() { ++made; }
};

TEST(Singleton2Test, FirstAccessCreatesTheInstanceAndLaterAccessesReturnIt) {
    const bool madeBefore = Counted::made == 1;  // true only when the test is repeated
    EXPECT_EQ(Counted::created(), madeBefore);
    Counted& first = Counted::Instance();
    EXPECT_TRUE(Counted::created());
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(Counted::made, 1);
}

class Solo : public BehaviourSingleton<Solo> {};

class Noted : public Component {
public:
    bool* destroyed = nullptr;
    // Writes through the pointer unchecked, so destroyed must be set before the component can be
    // destroyed.
    void onDestroy() override { *destroyed = true; }
};

struct BehaviourSingletonTest : ::testing::Test {
    TestWorld tw;
    World& world() { return *tw; }

    GameObject* makeSolo(const std::string& name) {
        GameObject* o = world().createObject(name);
        o->addComponent<Solo>();
        return o;
    }
};

TEST_F(BehaviourSingletonTest, FirstComponentClaimsTheInstanceAndADuplicateDestroysItsWholeObject) {
    EXPECT_EQ(Solo::Instance(), nullptr);  // never creates one
    GameObject* first = makeSolo("First");
    EXPECT_EQ(Solo::Instance(), first->getComponent<Solo>());

    GameObject* second = world().createObject("Second");
    bool childDestroyed = false;
    world().createObject("Child", &second->transform())->addComponent<Noted>()->destroyed = &childDestroyed;
    // Added after the child exists, so the child's destruction shows that the whole object goes,
    // not just the duplicate component.
    second->addComponent<Solo>();
    Ref<GameObject> secondRef(second);
    tw.frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(childDestroyed);
    EXPECT_EQ(Solo::Instance(), first->getComponent<Solo>());
}

TEST_F(BehaviourSingletonTest, DestroyingTheClaimedComponentEmptiesTheInstanceForTheNextOne) {
    GameObject* first = makeSolo("First");
    world().destroy(first);
    // Destruction takes effect during the frame; the slot is checked only after it.
    tw.frames(1);
    EXPECT_EQ(Solo::Instance(), nullptr);

    GameObject* next = makeSolo("Next");
    EXPECT_EQ(Solo::Instance(), next->getComponent<Solo>());
}

TEST_F(BehaviourSingletonTest, ComponentOnAnInactiveObjectClaimsOnlyOnceCreated) {
    GameObject* hidden = world().createObject("Hidden");
    // Must come before addComponent, since adding Solo to an active object claims the slot at
    // once.
    hidden->setActive(false);
    hidden->addComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), nullptr);
    hidden->setActive(true);
    EXPECT_EQ(Solo::Instance(), hidden->getComponent<Solo>());
}

}  // namespace

// Comparable delegates and the lists built from them.
#include "platform/delegate.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

using namespace fg;

namespace {

// The methods write through out without a check, so a test must set it before it calls any of
// them.
struct Listener : Component {
    std::vector<std::string>* out = nullptr;
    std::string name;
    void Ping() { out->push_back(name + ".Ping"); }
    void Pong() { out->push_back(name + ".Pong"); }
    void Say(std::string text) { out->push_back(name + ":" + text); }
};

TEST(DelegateTest, EqualityIsSameTargetAndSameMethod) {
    // Neither has out set, which is fine here because the delegates are compared and never called.
    Listener a, b;
    using D = Delegate<void()>;
    EXPECT_EQ(D::bind<&Listener::Ping>(&a), D::bind<&Listener::Ping>(&a));
    EXPECT_FALSE(D::bind<&Listener::Ping>(&a) == D::bind<&Listener::Pong>(&a));
    EXPECT_FALSE(D::bind<&Listener::Ping>(&a) == D::bind<&Listener::Ping>(&b));
}

TEST(DelegateTest, RemoveTakesOutTheLastEqualEntryAndKeepsTheOrderOfTheRest) {
    std::vector<std::string> out;
    Listener a, b;
    a.out = b.out = &out;
    a.name = "a";
    b.name = "b";
    EventList list;
    using D = EventList::Handler;
    list.add(D::bind<&Listener::Ping>(&a));
    list.add(D::bind<&Listener::Pong>(&b));
    list.add(D::bind<&Listener::Ping>(&a));
    list.add(D::bind<&Listener::Pong>(&a));
    // The list holds a.Ping, b.Pong, a.Ping, a.Pong. Removing the third entry leaves the order
    // expected below; removing the first would put b.Pong in front.
    EXPECT_TRUE(list.remove(D::bind<&Listener::Ping>(&a)));
    list.invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"a.Ping", "b.Pong", "a.Pong"}));
    // b.Ping was never added, although b and Ping each occur in other entries, so nothing is
    // removed and the size stays 3.
    EXPECT_FALSE(list.remove(D::bind<&Listener::Ping>(&b)));
    EXPECT_EQ(list.size(), 3u);
}

TEST(DelegateTest, HandlerAddedOrRemovedDuringInvocationTakesEffectNextTime) {
    std::vector<std::string> out;
    MulticastDelegate<std::string> list;
    Listener a;
    a.out = &out;
    a.name = "a";
    struct Remover {
        MulticastDelegate<std::string>* list;
        Listener* target;
        void Run(std::string) { list->remove(Delegate<void(std::string)>::bind<&Listener::Say>(target)); }
    } remover{&list, &a};
    // Added first, so it removes Say while that entry is still waiting to run.
    list.add(Delegate<void(std::string)>::bind<&Remover::Run>(&remover));
    list.add(Delegate<void(std::string)>::bind<&Listener::Say>(&a));
    // The running call still reaches Say, giving "a:first". The second finds it gone, and
    // Remover's repeated removal has no effect.
    list.invoke("first");
    list.invoke("second");
    EXPECT_EQ(out, (std::vector<std::string>{"a:first"}));
}

TEST(DelegateTest, CallOnADestroyedComponentDoesNothing) {
    test::TestWorld tw;
    std::vector<std::string> out;
    GameObject* o = tw->createObject("L");
    auto* l = o->addComponent<Listener>();
    l->out = &out;
    auto d = Delegate<void()>::bind<&Listener::Ping>(l);
    tw->destroy(o);
    // The destroy takes effect by the end of this frame. After it, l must not be used directly;
    // the delegate can still be asked whether its target lives.
    tw.frames(1);
    EXPECT_FALSE(d.targetAlive());
    d();
    EXPECT_TRUE(out.empty());
}

}  // namespace

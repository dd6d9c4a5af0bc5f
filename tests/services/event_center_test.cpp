// The event bus: order of handlers, records that outlive their handlers, argument types
// fixed per name, failures, and the named value store.
#include "services/event_center.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using Journal = std::vector<std::string>;

// Handlers of several listeners append to one shared journal, so its order is the order in which
// the bus called them. The journal is borrowed and has to outlive the listener.
struct Listener {
    Journal* journal;
    std::string label;

    void OnShow() { journal->push_back(label); }
    void OnTip(std::string tip) { journal->push_back(label + ":" + tip); }
    void OnPair(int a, float b) { journal->push_back(label + ":" + std::to_string(a) + "," + std::to_string(b)); }
    // Writes its entry before throwing, so a test can tell a handler that ran and failed from one
    // that was never reached.
    void Throw() {
        journal->push_back(label + ":throw");
        throw std::runtime_error("handler failed");
    }
    // Drops every record from inside a running handler, including the record whose raise is
    // calling it.
    void ClearEverything() {
        journal->push_back(label + ":clear");
        EventCenter::Instance().DeleteEventListener();
    }

    // Each call builds a new delegate bound to this object's address. Two of them compare equal
    // when object and method match, which is why a.show() can remove a handler added by an earlier
    // a.show(). The listener must stay at its address while it is registered.
    fg::Delegate<void()> show() { return fg::Delegate<void()>::bind<&Listener::OnShow>(this); }
    fg::Delegate<void(std::string)> tip() { return fg::Delegate<void(std::string)>::bind<&Listener::OnTip>(this); }
    fg::Delegate<void(int, float)> pair() { return fg::Delegate<void(int, float)>::bind<&Listener::OnPair>(this); }
};

// The bus is process-wide: every test starts and leaves it without records.
struct EventCenterTest : ::testing::Test {
    EventCenter& bus = EventCenter::Instance();
    Journal journal;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};

    void SetUp() override { bus.DeleteEventListener(); }
    // The listeners are fixture members and die after this call, so no record is left pointing at
    // them.
    void TearDown() override { bus.DeleteEventListener(); }
};

TEST_F(EventCenterTest, UnknownNamesDoNothing) {
    bus.TriggerEventListener("显示钓鱼按钮");
    bus.TriggerEventListener<std::string>("提示文本", "tip");
    bus.RemoveEventListener("显示钓鱼按钮", a.show());
    bus.ClearEventListener("显示钓鱼按钮");
    // Raising, removing and clearing under an unknown name must not create a record as a side
    // effect.
    EXPECT_FALSE(bus.EventExist("显示钓鱼按钮"));
    EXPECT_FALSE(bus.EventExist("提示文本"));
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(EventCenterTest, HandlersRunInOrderOfAddingAndRemovingTakesOutTheLastEqualOne) {
    bus.AddEventListener("显示钓鱼按钮", a.show());
    bus.AddEventListener("显示钓鱼按钮", b.show());
    bus.AddEventListener("显示钓鱼按钮", a.show());
    bus.TriggerEventListener("显示钓鱼按钮");
    EXPECT_THAT(journal, ElementsAre("a", "b", "a"));

    journal.clear();
    // Removal goes by equality, not identity. From a, b, a the last a goes and leaves a, b; taking
    // the first would have left b, a.
    bus.RemoveEventListener("显示钓鱼按钮", fg::Delegate<void()>::bind<&Listener::OnShow>(&a));  // a fresh handler
    bus.TriggerEventListener("显示钓鱼按钮");
    EXPECT_THAT(journal, ElementsAre("a", "b"));

    journal.clear();
    // Takes out the one a still registered, so the second call finds a record that holds b but no
    // match.
    bus.RemoveEventListener("显示钓鱼按钮", a.show());
    bus.RemoveEventListener("显示钓鱼按钮", a.show());  // no longer there: nothing happens
    bus.TriggerEventListener("显示钓鱼按钮");
    EXPECT_THAT(journal, ElementsAre("b"));
}

TEST_F(EventCenterTest, RecordOutlivesItsHandlersUntilCleared) {
    bus.AddEventListener("刷新商店", a.show());
    bus.RemoveEventListener("刷新商店", a.show());
    // Removing the last handler empties the record without deleting it, so existence says nothing
    // about whether anyone is listening.
    EXPECT_TRUE(bus.EventExist("刷新商店"));
    bus.TriggerEventListener("刷新商店");
    EXPECT_THAT(journal, IsEmpty());

    // The emptied record still fixes the name's argument types.
    EXPECT_THROW(bus.AddEventListener("刷新商店", a.tip()), std::invalid_argument);

    bus.ClearEventListener("刷新商店");
    EXPECT_FALSE(bus.EventExist("刷新商店"));
    // This is the same call that threw above; it succeeds now because clearing deleted the record
    // together with its fixed argument types.
    bus.AddEventListener("刷新商店", a.tip());  // a new record may take other types
    EXPECT_TRUE(bus.EventExist("刷新商店"));
}

TEST_F(EventCenterTest, ArgumentsReachEveryHandlerUnchanged) {
    bus.AddEventListener<std::string>("提示文本", a.tip());
    // Here the argument type is deduced from the delegate, while the line above spells it out;
    // both land in the same record, as one raise reaches a and b.
    bus.AddEventListener("提示文本", b.tip());
    // The explicit std::string turns the literal into the type the record was made with; a raise
    // with another type would throw.
    bus.TriggerEventListener<std::string>("提示文本", "背包满了，请去刮掉鱼鳞吧");

    bus.AddEventListener<int, float>("pair", a.pair());
    bus.TriggerEventListener<int, float>("pair", 3, 0.5f);
    // std::to_string prints a float with six decimals, hence 0.500000 for 0.5f.
    EXPECT_THAT(journal, ElementsAre("a:背包满了，请去刮掉鱼鳞吧", "b:背包满了，请去刮掉鱼鳞吧", "a:3,0.500000"));
}

TEST_F(EventCenterTest, OtherArgumentTypesFailAndLeaveTheRecordUnchanged) {
    // One record each for no, one and two arguments, so the cases below can mismatch both in
    // number and in type.
    bus.AddEventListener("隐藏钓鱼按钮", a.show());
    bus.AddEventListener<std::string>("提示文本", a.tip());
    bus.AddEventListener<int, float>("pair", a.pair());

    struct Case {
        const char* what;
        std::function<void()> misuse;
    };
    // The lambdas capture the fixture by reference and run only in the loop below, while it is
    // alive.
    const std::vector<Case> cases = {
        {"add one argument to none", [&] { bus.AddEventListener("隐藏钓鱼按钮", b.tip()); }},
        {"remove one argument from none", [&] { bus.RemoveEventListener("隐藏钓鱼按钮", a.tip()); }},
        {"raise none with one argument", [&] { bus.TriggerEventListener<std::string>("隐藏钓鱼按钮", "x"); }},
        {"add none to one argument", [&] { bus.AddEventListener("提示文本", b.show()); }},
        {"remove none from one argument", [&] { bus.RemoveEventListener("提示文本", a.show()); }},
        {"raise one argument with none", [&] { bus.TriggerEventListener("提示文本"); }},
        {"raise one argument with another type", [&] { bus.TriggerEventListener<int>("提示文本", 1); }},
        {"raise two arguments with one", [&] { bus.TriggerEventListener<int>("pair", 1); }},
        {"add two arguments in other types", [&] { bus.AddEventListener<float, int>("pair", {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain try block is used because the message is checked as well as the type: it has to
        // contain one of the event names. An exception of another type would leave the loop and
        // fail the test.
        try {
            c.misuse();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), ::testing::AnyOf(HasSubstr("隐藏钓鱼按钮"), HasSubstr("提示文本"), HasSubstr("pair")));
        }
    }
    EXPECT_THAT(journal, IsEmpty());  // no handler ran

    // One well-typed raise per record shows that the failed calls changed nothing: b never
    // appears, so no failed add took effect, and a still answers, so no failed removal did.
    bus.TriggerEventListener("隐藏钓鱼按钮");
    bus.TriggerEventListener<std::string>("提示文本", "t");
    bus.TriggerEventListener<int, float>("pair", 1, 2.0f);
    EXPECT_THAT(journal, ElementsAre("a", "a:t", "a:1,2.000000"));
}

TEST_F(EventCenterTest, NullNamesFail) {
    // The bus has no records at this point, and an unknown name would be silently ignored, so each
    // throw is due to the null name alone. The value store follows the same rule.
    const char* none = nullptr;
    EXPECT_THROW(bus.AddEventListener(none, a.show()), std::invalid_argument);
    EXPECT_THROW(bus.RemoveEventListener(none, a.show()), std::invalid_argument);
    EXPECT_THROW(bus.TriggerEventListener(none), std::invalid_argument);
    EXPECT_THROW(bus.TriggerEventListener<std::string>(none, "x"), std::invalid_argument);
    EXPECT_THROW(bus.ClearEventListener(none), std::invalid_argument);
    EXPECT_THROW(bus.EventExist(none), std::invalid_argument);
    EXPECT_THROW(bus.SetClassValue(none, std::make_shared<int>(1)), std::invalid_argument);
    EXPECT_THROW(bus.GetClassValue<int>(none), std::invalid_argument);
}

TEST_F(EventCenterTest, HandlerErrorStopsTheRaiseAndReachesTheRaiser) {
    Listener thrower{&journal, "t"};
    bus.AddEventListener("e", a.show());
    bus.AddEventListener("e", fg::Delegate<void()>::bind<&Listener::Throw>(&thrower));
    // Added after the thrower, so b is the handler that must be missing from the journal; a has
    // already run and its effect stays.
    bus.AddEventListener("e", b.show());
    EXPECT_THROW(bus.TriggerEventListener("e"), std::runtime_error);
    EXPECT_THAT(journal, ElementsAre("a", "t:throw"));
}

TEST_F(EventCenterTest, HandlerMayClearTheBusWhileItsEventIsRaised) {
    Listener clearer{&journal, "c"};
    // The clearer is added first so that a is still waiting when the records vanish. A raise that
    // walked the live list would lose a or read a deleted record.
    bus.AddEventListener("e", fg::Delegate<void()>::bind<&Listener::ClearEverything>(&clearer));
    bus.AddEventListener("e", a.show());
    bus.TriggerEventListener("e");
    EXPECT_THAT(journal, ElementsAre("c:clear", "a"));  // the raise finishes the list it started with
    EXPECT_FALSE(bus.EventExist("e"));
}

TEST_F(EventCenterTest, DeleteEventListenerRemovesEveryRecordButKeepsValues) {
    bus.AddEventListener("one", a.show());
    bus.AddEventListener("two", a.tip());
    // Values survive DeleteEventListener, and so they also survive the fixture's clean-up and stay
    // for later tests in the process. Names starting with "test." that no other test uses keep
    // them apart.
    bus.SetStructValue("test.delete.kept", 7);
    bus.DeleteEventListener();
    EXPECT_FALSE(bus.EventExist("one"));
    EXPECT_FALSE(bus.EventExist("two"));
    EXPECT_EQ(bus.GetStructValue<int>("test.delete.kept"), 7);
}

TEST_F(EventCenterTest, ClassValuesAreStoredByNameAndTypeChecked) {
    struct Base {
        virtual ~Base() = default;
    };
    struct Thing : Base {
        int n = 0;
    };
    // An absent name reads as null and does not throw, unlike a name that holds another type.
    EXPECT_EQ(bus.GetClassValue<Thing>("test.class.absent"), nullptr);

    auto first = std::make_shared<Thing>();
    auto second = std::make_shared<Thing>();
    bus.SetClassValue("test.class.thing", first);
    EXPECT_EQ(bus.GetClassValue<Thing>("test.class.thing"), first);
    // Writing to a name again replaces the stored pointer; the first object is no longer reachable
    // through the bus.
    bus.SetClassValue("test.class.thing", second);
    EXPECT_EQ(bus.GetClassValue<Thing>("test.class.thing"), second);
    // The entry holds a non-null Thing here, so asking for another type throws; the same request
    // succeeds below once the entry is null.
    EXPECT_THROW(bus.GetClassValue<std::string>("test.class.thing"), std::bad_any_cast);

    bus.SetClassValue("test.class.thing", std::shared_ptr<Thing>());
    EXPECT_EQ(bus.GetClassValue<std::string>("test.class.thing"), nullptr);  // null reads as null for any type

    // The explicit Base stores the pointer as a Base pointer. The type check is exact and does not
    // follow inheritance, so a value has to be read back as the type it was stored under.
    bus.SetClassValue<Base>("test.class.base", std::make_shared<Thing>());
    EXPECT_NE(bus.GetClassValue<Base>("test.class.base"), nullptr);
}

TEST_F(EventCenterTest, StructValuesReadDefaultWhenAbsentAndFailForOtherTypes) {
    // An absent struct value reads as a value-initialised one, so a caller cannot tell it from a
    // stored 0.0f.
    EXPECT_EQ(bus.GetStructValue<float>("test.struct.absent"), 0.0f);
    bus.SetStructValue("test.struct.count", 3);
    bus.SetStructValue("test.struct.count", 4);
    EXPECT_EQ(bus.GetStructValue<int>("test.struct.count"), 4);
    // A stored int is not converted to float, although the language would allow it; the types must
    // match exactly.
    EXPECT_THROW(bus.GetStructValue<float>("test.struct.count"), std::bad_any_cast);
    // Class and struct values share one set of names: with separate stores this name would be
    // absent here and read as null.
    EXPECT_THROW(bus.GetClassValue<int>("test.struct.count"), std::bad_any_cast);
}

}  // namespace

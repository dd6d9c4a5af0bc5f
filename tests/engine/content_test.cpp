// Content as data: fields, references, templates, event lists, invoke by name, errors.
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

using namespace fg;
using namespace fg::test;
using ::testing::HasSubstr;

namespace {

// SetUp registers both fields under these exact names, so they are the JSON keys. Lure.json sets
// both, while Plain.json sets neither and must load with a cost of 1.5.
struct Item : Record {
    std::string DisplayName;
    float cost = 1.5f;  // a default kept when content leaves it out
};

// A record that names another record of its kind.
struct Link : Record {
    // Two records can name each other here, which is how the loop test builds egg -> hen -> egg.
    // Link is registered in that test, not in SetUp.
    std::shared_ptr<Link> next;
};

// Carries one field for each kind of value the tests load. The initial values double as the
// expected results when content leaves a key out, so changing speed from 2.0 also breaks the check
// on B.
struct Holder : Component {
    int count = 0;
    float speed = 2.0f;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    std::vector<int> numbers;
    Ref<GameObject> target;
    // Content gives the path of an object, and the reference ends up at the Holder on that object:
    // "partner": "B" yields B's Holder, not B itself.
    Ref<Holder> partner;
    std::shared_ptr<Item> item;
    std::vector<std::shared_ptr<Item>> items;
    EventList onFire;
    std::shared_ptr<Template> spawn;
    // Not registered as a field, so content cannot set it. It changes only through Ping(), which
    // makes it a count of the calls that arrived.
    int pinged = 0;
    void Ping() { ++pinged; }
};

// GoogleTest builds a new fixture for every test, so files, registrations and scenes do not carry
// over. dir is declared before tw because members are destroyed in reverse order: the world goes
// first, while its folder object still exists.
struct ContentTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<TestWorld> tw;

    void SetUp() override {
        tw = std::make_unique<TestWorld>(dir.path());
        // Types have to be registered before content naming them is loaded; an unknown type name
        // is a ContentError, as the 'Nope' and 'Gadget' cases show.
        tw->registry.record<Item>("Item").field("DisplayName", &Item::DisplayName).field("cost", &Item::cost);
        tw->registry.component<Holder>("Holder")
            .field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("flag", &Holder::flag)
            .field("label", &Holder::label)
            .field("offset", &Holder::offset)
            .field("tint", &Holder::tint)
            .field("numbers", &Holder::numbers)
            .field("target", &Holder::target)
            .field("partner", &Holder::partner)
            .field("item", &Holder::item)
            .field("items", &Holder::items)
            .field("onFire", &Holder::onFire)
            .field("spawn", &Holder::spawn)
            .method<&Holder::Ping>("Ping");
        dir.write("records/items/Lure.json", R"({"record": "Item", "DisplayName": "item.lure", "cost": 4})");
        dir.write("records/items/Plain.json", R"({"record": "Item"})");
        // The partner path starts at the template's own root name, Fish. Fin's offset of (0.5, 0)
        // and the root's (1, 2) are the numbers the pose checks further down are worked out from.
        dir.write("templates/fish.json", R"({"object": {"name": "Fish", "position": [1, 2],
            "components": [{"type": "Holder", "count": 3, "partner": "Fish/Fin"}],
            "children": [{"name": "Fin", "position": [0.5, 0], "components": [{"type": "Holder", "label": "fin"}]}]}})");
    }
    // The first star opens the unique_ptr, the second is TestWorld's own operator giving the
    // World. It is valid only after SetUp has filled tw.
    World& world() { return **tw; }

    // Assets are cached by path, so each scene gets a file of its own.
    void scene(const std::string& objects) {
        // The counter moves on before anything is loaded, so a scene that fails uses up its name
        // too: s0, s1, s2 and so on within one test.
        const std::string file = "scenes/s" + std::to_string(scenes_++);
        // The text is pasted in unchanged, so objects must be a complete JSON array, brackets
        // included. Asset paths leave out the .json ending that the file on disk has.
        dir.write(file + ".json", R"({"scene": "S", "objects": )" + objects + "}");
        // Index 0 is the scene just written, which is why loadSceneNow(0) loads it. "Bad" points
        // at a file that exists only in the test that writes it.
        world().setBuildList({{"S", file}, {"Bad", "scenes/bad"}});
        world().loadSceneNow(0);
    }
    int scenes_ = 0;
    // Returns the message of the ContentError, or an empty string when the scene loads. An empty
    // result fails the substring checks, so content wrongly accepted does not slip through.
    // Exceptions of other types pass out and fail the test.
    std::string loadError(const std::string& objects) {
        try {
            scene(objects);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(ContentTest, FieldsReferencesAndAssetsLoadAndDefaultsStay) {
    // A names B and B/C although both stand later in the list, so references can be resolved only
    // once all the objects exist.
    scene(R"([
      {"name": "A", "components": [{"type": "Holder", "count": 7, "speed": 0.25, "flag": true, "label": "钓鱼",
         "offset": [1, 2], "tint": "#FF8000", "numbers": [1, 2, 3], "target": "B/C", "partner": "B",
         "item": "records/items/Lure", "items": ["records/items/Lure", "records/items/Plain"]}]},
      {"name": "B", "components": [{"type": "Holder"}], "children": [{"name": "C"}]}])");
    Holder* a = world().find("A")->getComponent<Holder>();
    EXPECT_EQ(a->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 0.25f);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->label, "钓鱼");
    // Two numbers are enough for a three-part vector; z comes out as 0.
    EXPECT_EQ(a->offset, glm::vec3(1, 2, 0));
    // Hex pairs become fractions of 255: FF is 1, 80 is 128 / 255 or about 0.502, and 00 is 0.
    // With no fourth pair, alpha is 1. The tolerance allows for rounding in the division.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a->tint, glm::vec4(1, 128 / 255.0f, 0, 1), 1e-6f)));
    EXPECT_EQ(a->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->target.get(), world().find("B/C"));
    EXPECT_EQ(a->partner.get(), world().find("B")->getComponent<Holder>());
    ASSERT_TRUE(a->item);
    // The record's name is the last part of its path, not its DisplayName, which is "item.lure".
    EXPECT_EQ(a->item->name(), "Lure");
    EXPECT_FLOAT_EQ(a->item->cost, 4.0f);
    ASSERT_EQ(a->items.size(), 2u);
    EXPECT_EQ(a->items[0], a->item);  // records are shared
    EXPECT_FLOAT_EQ(a->items[1]->cost, 1.5f);
    EXPECT_FLOAT_EQ(world().find("B")->getComponent<Holder>()->speed, 2.0f);
}

TEST_F(ContentTest, EventListsCallRegisteredMethodsInFileOrderAndInvokeRunsByName) {
    scene(R"([
      {"name": "A", "components": [{"type": "Holder",
         "onFire": [{"target": "B", "component": "Holder", "method": "Ping"},
                    {"target": "A", "component": "Holder", "method": "Ping"}]}]},
      {"name": "B", "components": [{"type": "Holder"}]}])");
    Holder* a = world().find("A")->getComponent<Holder>();
    Holder* b = world().find("B")->getComponent<Holder>();
    ASSERT_EQ(a->onFire.size(), 2u);
    a->onFire.invoke();
    EXPECT_EQ(a->pinged, 1);
    EXPECT_EQ(b->pinged, 1);
    // Both calls are queued by name with a delay. The unknown name must only log an error, leaving
    // the valid call pending.
    b->invoke("Ping", 0.1f);
    b->invoke("Nope", 0.1f);
    EXPECT_TRUE(tw->log.contains(LogLevel::Error, "Cannot invoke 'Nope' on Holder: no such registered method"));
    // Five frames of 0.02 s bring the clock to about 0.1 s and the call must still be waiting; the
    // sixth frame runs it. The count starts at 1 because the event list has already pinged b once.
    tw->frames(5, 0.02);
    EXPECT_EQ(b->pinged, 1);
    tw->frames(1, 0.02);
    EXPECT_EQ(b->pinged, 2);
    // The third argument makes the call repeat. Eleven frames cover 0.22 s, enough for three runs,
    // which takes the count from 2 to 5.
    b->invoke("Ping", 0.0f, 0.1f);
    tw->frames(11, 0.02);
    EXPECT_EQ(b->pinged, 5);  // at 0, 0.1 and 0.2 s
    b->cancelInvoke("Ping");
    // A further 0.4 s would fit several repeats at 0.1 s, so an unchanged count shows that the
    // repeat was cancelled.
    tw->frames(20, 0.02);
    EXPECT_EQ(b->pinged, 5);
}

TEST_F(ContentTest, TemplatesInstantiateAtAPoseOrUnderAParentWithTheirOwnReferences) {
    // The placing entry replaces the template's name and position, and "fields" is keyed by
    // component type, so count becomes 9 instead of 3.
    scene(R"([{"name": "Boat", "position": [10, 0]},
              {"template": "templates/fish", "name": "Fish 1", "position": [-3, 0],
               "fields": {"Holder": {"count": 9}}}])");
    GameObject* placed = world().find("Fish 1");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getComponent<Holder>()->count, 9);
    EXPECT_EQ(placed->transform().position(), glm::vec3(-3, 0, 0));
    // The path in the template says "Fish/Fin", yet this copy's root is called "Fish 1". The
    // lookup therefore has to go through the copy by the template's names, not through the scene.
    EXPECT_EQ(placed->getComponent<Holder>()->partner->label, "fin");

    auto tmpl = world().assets().load<Template>("templates/fish");
    ASSERT_TRUE(tmpl);
    // The given pose replaces the template's position of (1, 2). A quarter turn about z takes
    // Fin's offset from (0.5, 0) to (0, 0.5), so Fin lands at (5, 5.5, 0).
    GameObject* atPose = world().instantiate(*tmpl, glm::vec3(5, 5, 0), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(atPose->transform().find("Fin")->position(), glm::vec3(5, 5.5f, 0), 1e-5f)));
    // "Fish 1" already has a Fin in the scene, so comparing pointers shows that the copy refers to
    // its own child and not to the earlier one.
    EXPECT_EQ(atPose->getComponent<Holder>()->partner.get(), atPose->transform().find("Fin")->gameObject().getComponent<Holder>());

    GameObject* boat = world().find("Boat");
    GameObject* child = world().instantiate(*tmpl, &boat->transform());
    EXPECT_EQ(child->transform().parent(), &boat->transform());
    // Boat stands at (10, 0) and the template's offset is (1, 2), giving (11, 2, 0).
    EXPECT_EQ(child->transform().position(), glm::vec3(11, 2, 0));  // the template's own offset, under the parent
}

TEST_F(ContentTest, TemplatePlacedInASceneReachesTheSceneObjectsItDoesNotHold) {
    // "Boat/Deck" is not inside the template and must be found in the scene, while "Pointer" is
    // the template's own root and must resolve to the copy.
    dir.write("templates/pointer.json", R"({"object": {"name": "Pointer",
        "components": [{"type": "Holder", "target": "Boat/Deck", "partner": "Pointer"}]}})");
    scene(R"([{"name": "Boat", "children": [{"name": "Deck"}]}, {"template": "templates/pointer"}])");
    Holder* h = world().find("Pointer")->getComponent<Holder>();
    EXPECT_EQ(h->target.get(), world().find("Boat/Deck"));
    EXPECT_EQ(h->partner.get(), h);
}

TEST_F(ContentTest, APlacingFilesFieldsWinOverTheTemplatesReferencesAndEventLists) {
    dir.write("templates/wired.json", R"({"object": {"name": "Wired", "children": [{"name": "Own"}],
        "components": [{"type": "Holder", "count": 1, "target": "Wired/Own", "partner": "Wired",
                        "onFire": [{"target": "Wired", "component": "Holder", "method": "Ping"}]}]}})");
    // The overriding paths are read against the scene that places the template, where Other lives,
    // and take precedence over the template's Wired/Own and Wired.
    scene(R"([{"name": "Other", "components": [{"type": "Holder"}]},
              {"template": "templates/wired",
               "fields": {"Holder": {"count": 2, "target": "Other", "partner": "Other",
                                     "onFire": [{"target": "Other", "component": "Holder", "method": "Ping"}]}}}])");
    Holder* placed = world().find("Wired")->getComponent<Holder>();
    Holder* other = world().find("Other")->getComponent<Holder>();
    EXPECT_EQ(placed->count, 2);
    EXPECT_EQ(placed->target.get(), world().find("Other"));
    EXPECT_EQ(placed->partner.get(), other);
    // One entry means the placing file's list replaces the template's. Had the two been joined,
    // there would be two entries and the invoke would ping the placed object as well.
    ASSERT_EQ(placed->onFire.size(), 1u);
    placed->onFire.invoke();
    EXPECT_EQ(other->pinged, 1);
    EXPECT_EQ(placed->pinged, 0);
}

TEST_F(ContentTest, BadContentNamesFileObjectAndFieldAndLeavesTheSceneAsItWas) {
    struct Case {
        const char* objects;
        const char* expected;
    };
    // Objects are named by their path from the root (A/B) and list elements by an index from zero
    // (numbers[1] is the second). Cut down to 32 bits, 4294967346 would become 50 and
    // 18446744073709551615 would become -1, both believable values, so the message must show the
    // number as written.
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "Holder", "speed": "fast"}]}])",
         "object 'A', component 'Holder', field 'speed': expected a number, got \"fast\""},
        {R"([{"name": "A", "components": [{"type": "Holder", "sped": 1}]}])",
         "object 'A', component 'Holder', field 'sped': 'Holder' has no field of that name"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}])",
         "object 'A/B', field 'components': unknown component type 'Nope'"},
        {R"([{"name": "A", "components": [{"type": "Holder", "target": "Missing"}]}])",
         "object 'A', component 'Holder', field 'target': no object at path 'Missing'"},
        {R"([{"name": "A", "components": [{"type": "Holder", "item": "records/items/None"}]}])",
         "field 'item': no asset at 'records/items/None'"},
        {R"([{"name": "A", "components": [{"type": "Holder", "numbers": [1, "x"]}]}])",
         "field 'numbers[1]': expected an integer"},
        {R"([{"name": "A", "colour": 3}])", "object 'A', field 'colour': unknown object key"},
        {R"([{"template": "templates/none"}])", "no template at 'templates/none'"},
        {R"([{"name": "A", "components": [{"type": "Holder", "tint": "#12345"}]}])", "field 'tint': expected a colour"},
        // Integers that do not fit their field are refused, not wrapped.
        {R"([{"name": "A", "components": [{"type": "Holder", "count": 2147483648}]}])",
         "field 'count': expected an integer from -2147483648 to 2147483647, got 2147483648"},
        {R"([{"name": "A", "components": [{"type": "Holder", "count": 4294967346}]}])", "got 4294967346"},
        {R"([{"name": "A", "components": [{"type": "Holder", "count": -2147483649}]}])", "got -2147483649"},
        {R"([{"name": "A", "components": [{"type": "Holder", "count": 18446744073709551615}]}])",
         "got 18446744073709551615"},
        {R"([{"name": "A", "components": [{"type": "Holder", "numbers": [1, -9223372036854775808]}]}])",
         "field 'numbers[1]': expected an integer from"},
    };
    for (const Case& c : cases) {
        const std::string error = loadError(c.objects);
        EXPECT_THAT(error, HasSubstr("scenes/s")) << c.objects;
        EXPECT_THAT(error, HasSubstr(c.expected)) << c.objects;
        // No scene has loaded successfully in this test, so an object found here could only be
        // left over from a failed load.
        EXPECT_TRUE(world().objects().empty()) << c.objects;
    }
}

TEST_F(ContentTest, IntegersAtTheEndsOfTheirRangeLoad) {
    scene(R"([{"name": "A", "components": [{"type": "Holder", "count": 2147483647, "numbers": [-2147483648, 0]}]}])");
    const Holder* a = world().find("A")->getComponent<Holder>();
    EXPECT_EQ(a->count, 2147483647);
    // In C++ the minus sign is applied to 2147483648, which has a wider type than int. The braces
    // accept it because the constant result fits.
    EXPECT_EQ(a->numbers, (std::vector<int>{-2147483648, 0}));
}

TEST_F(ContentTest, BadRecordAndBrokenJsonFail) {
    dir.write("records/items/Bad.json", R"({"record": "Item", "cost": [1]})");
    dir.write("records/items/Broken.json", R"({"record": "Item", )");
    dir.write("records/items/Unknown.json", R"({"record": "Gadget"})");
    // Loads a record or template directly, with no scene around it, and gives the error text or an
    // empty string if nothing was thrown. Both returns must be std::string, or the lambda's return
    // type could not be deduced.
    auto message = [&](const char* path) {
        try {
            world().assets().load(path);
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_THAT(message("records/items/Bad"), HasSubstr("Bad.json: field 'cost': expected a number"));
    EXPECT_THAT(message("records/items/Broken"), HasSubstr("Broken.json: invalid JSON"));
    EXPECT_THAT(message("records/items/Unknown"), HasSubstr("unknown record type 'Gadget'"));
    // A path that leads out of the content folder gives null instead of throwing.
    EXPECT_EQ(world().assets().load("../outside"), nullptr);

    // A million levels would overflow the stack when the tree is copied or walked.
    const int depth = 1000000;
    dir.write("records/items/Deep.json", R"({"record": "Item", "cost": )" + std::string(depth, '[') +
                                             std::string(depth, ']') + "}");
    dir.write("templates/deep.json", R"({"object": {"name": "D", "children": )" + std::string(depth, '[') +
                                         std::string(depth, ']') + "}}");
    // Each path is loaded twice, so the second load must fail in the same way as the first.
    for (const char* path : {"records/items/Deep", "templates/deep"}) {
        EXPECT_THAT(message(path), HasSubstr(": invalid JSON: "));
        EXPECT_THAT(message(path), HasSubstr("nested more than 256 deep"));
    }
    // As deep as the limit still loads.
    dir.write("records/items/Deepest.json", R"({"record": "Item", "DisplayName": "x", "extra": )" +
                                                std::string(255, '[') + std::string(255, ']') + "}");
    // The outer object is one level and the 255 lists bring it to 256, exactly the limit.
    // Complaining about the unknown field proves that the text got past the parser.
    EXPECT_THAT(message("records/items/Deepest"), HasSubstr("field 'extra': 'Item' has no field of that name"));
}

TEST_F(ContentTest, RecordsThatReferToEachOtherFailAndLeaveTheStoreUsable) {
    tw->registry.record<Link>("Link").field("next", &Link::next);
    dir.write("records/egg.json", R"({"record": "Link", "next": "records/hen"})");
    dir.write("records/hen.json", R"({"record": "Link", "next": "records/egg"})");
    // The second round shows that the failed load cleared its own traces: egg must again be
    // reported as a loop and not be returned half loaded.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            world().assets().load("records/egg");
            ADD_FAILURE() << "a loop of references loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr("refers back to itself"));
        }
    }
    EXPECT_NE(world().assets().load("records/items/Lure"), nullptr) << "a failed load leaves nothing behind";
}

TEST_F(ContentTest, SceneLoadRequestWithBadContentLogsAndKeepsTheCurrentScene) {
    scene(R"([{"name": "Keep"}])");
    dir.write("scenes/bad.json", R"({"scene": "Bad", "objects": [{"name": 5}]})");
    // Unlike loadSceneNow, this only asks for the scene; the frame that follows tries the load.
    // Bad content then ends up in the log, not as an exception in the caller.
    world().loadScene("Bad");
    tw->frames(1);
    EXPECT_EQ(world().activeSceneName(), "S");
    EXPECT_NE(world().find("Keep"), nullptr);
    ASSERT_FALSE(tw->log.lines.empty());
    EXPECT_THAT(tw->log.lines.back().text, HasSubstr("Scene not loaded"));
    EXPECT_THAT(tw->log.lines.back().text, HasSubstr("bad.json: field 'name': expected a string"));
}

}  // namespace

// Run-time copies: the subtree, field values, and references that point into the copy.
#include "platform/scene/Instantiate.h"
#include "support/TestTypes.h"

#include "platform/reflect/EventListValue.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tavrel::test {

// A record with a reference in it, so that copying has to look inside list elements too.
struct CopyLink {
    std::string name;
    Ref<GameObject> object;
};

// Holds references in several places: direct, to an object or a component, inside a list of
// records, and inside an event list. The counters fired and awakeSpeedSeen are not registered as
// fields, so a scene can't set them.
class CopyProbe : public Component {
public:
    float speed = 1;
    std::string label;
    Ref<GameObject> target;
    Ref<CopyProbe> peer;
    std::vector<CopyLink> links;
    EventList onFire;
    int fired = 0;
    int awakeSpeedSeen = -1;

    // Records the speed at wake time: -1 means Awake has not run, 1 is the default, and 7 is the
    // template's value.
    void Awake() override { awakeSpeedSeen = static_cast<int>(speed); }
    void Count() { ++fired; }
};

} // namespace tavrel::test

TAVREL_TEST_REGISTER(CopyProbe) {
    using tavrel::test::CopyLink;
    using tavrel::test::CopyProbe;
    registry.Record<CopyLink>("CopyLink").Field("name", &CopyLink::name).Field("object", &CopyLink::object);
    registry.Component<CopyProbe>("CopyProbe")
        .Field("speed", &CopyProbe::speed)
        .Field("label", &CopyProbe::label)
        .Field("target", &CopyProbe::target)
        .Field("peer", &CopyProbe::peer)
        .Field("links", &CopyProbe::links)
        .Field("onFire", &CopyProbe::onFire)
        .Method("Count", &CopyProbe::Count);
}

namespace tavrel::test {
namespace {

// A template whose references point both inside it and at an object outside it.
constexpr const char* kScene = R"({ "format": "tavrel-scene/1", "name": "Copies", "objects": [
  { "name": "Outside", "components": [ { "type": "CopyProbe" } ] },
  { "name": "Template", "active": false, "tag": "Row", "transform": { "position": [1, 2, 3] },
    "components": [ { "type": "CopyProbe", "fields": {
        "speed": 7.0, "label": "row",
        "target": "@Template/Child", "peer": "@Template/Child#CopyProbe",
        "links": [ { "name": "in", "object": "@Template/Child" }, { "name": "out", "object": "@Outside" } ],
        "onFire": [ { "target": "@Template/Child#CopyProbe", "method": "Count" },
                    { "target": "@Outside#CopyProbe", "method": "Count" } ] } } ],
    "children": [ { "name": "Child", "active": false, "components": [ { "type": "CopyProbe", "fields": {
        "peer": "@Outside#CopyProbe", "speed": 3.0 } } ] } ] } ] })";

class Copies : public ::testing::Test {
protected:
    // The pointers are looked up after the scene has been handed to the runtime. Failures use
    // EXPECT because gtest's fatal assertions return from the function and don't compile in a
    // constructor.
    Copies() {
        auto loaded = LoadSceneText(kScene, "copies.json");
        EXPECT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors[0].ToString());
        world.runtime.SetScene(std::move(loaded.scene));
        world.Frames(1);
        original = world.scene().Find("Template");
        outside = world.scene().Find("Outside")->GetComponent<CopyProbe>();
        parent = &world.Create("List");
    }
    TestWorld world;
    GameObject* original = nullptr;
    CopyProbe* outside = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(Copies, CopyTheSubtreeItsValuesAndItsPose) {
    GameObject& copy = Instantiate(*original, parent);
    EXPECT_EQ(copy.parent(), parent);
    EXPECT_EQ(copy.name(), "Template");
    EXPECT_EQ(copy.tag(), "Row");
    // The template is stored inactive, and the copy keeps that state instead of starting up on its
    // own.
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.transform().localPosition(), Vector3(1, 2, 3));
    auto* probe = copy.GetComponent<CopyProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->speed, 7.0f);
    EXPECT_EQ(probe->label, "row");
    GameObject* child = copy.FindChild("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(child->GetComponent<CopyProbe>()->speed, 3.0f);
}

TEST_F(Copies, ReferencesIntoTheOriginalPointIntoTheCopyAndOthersStay) {
    GameObject& copy = Instantiate(*original, parent);
    auto* probe = copy.GetComponent<CopyProbe>();
    GameObject* child = copy.FindChild("Child");
    auto* childProbe = child->GetComponent<CopyProbe>();
    EXPECT_EQ(probe->target.get(), child);
    EXPECT_EQ(probe->peer.get(), childProbe);
    EXPECT_EQ(probe->links[0].object.get(), child);
    // Outside isn't part of the copied subtree, so the copy shares it with the template, while
    // links[0] moves to the copied child.
    EXPECT_EQ(probe->links[1].object.get(), &outside->gameObject());
    EXPECT_EQ(childProbe->peer.get(), outside);
    // The event list has one target inside the template and one outside. The copied child and
    // Outside each count 1, and the original child stays at 0, which proves the call was
    // redirected.
    probe->onFire.Invoke();
    EXPECT_EQ(childProbe->fired, 1);
    EXPECT_EQ(outside->fired, 1);
    EXPECT_EQ(original->FindChild("Child")->GetComponent<CopyProbe>()->fired, 0);
}

TEST_F(Copies, ComponentsWakeWithTheirValuesInPlace) {
    // The original is switched on first because a copy of an inactive template stays inactive. No
    // frame runs between the copy and the check, so the copy has to wake within Instantiate.
    original->SetActive(true);
    world.Frames(1);
    GameObject& copy = Instantiate(*original, parent);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.GetComponent<CopyProbe>()->awakeSpeedSeen, 7);
}

TEST_F(Copies, AnUnregisteredComponentIsRefusedBeforeAnythingIsMade) {
    std::vector<std::string> journal;
    // The offending component sits on the child, so the check has to cover the whole subtree
    // before the root is copied. Otherwise a half-made copy would be left under parent.
    AddProbe(*original->FindChild("Child"), journal, "probe");
    const std::size_t before = parent->children().size();
    EXPECT_THROW(Instantiate(*original, parent), std::invalid_argument);
    EXPECT_EQ(parent->children().size(), before);
}

} // namespace
} // namespace tavrel::test

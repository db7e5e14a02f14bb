/*
 * Drives LoadSceneText with scene text and checks either the objects it builds or the place and
 * reason of its errors. The registered LoaderProbe type supplies the fields that the scenes fill
 * in, and its methods are the targets of event lists. The SceneFolder fixture keeps a temporary
 * tree in which scenes/ holds prefabs and assets/ holds files for asset references; Load wraps a
 * list of objects into a whole scene and parses it as if it lay in scenes/. Prefab files have to
 * be written before the load that names them.
 */
#include "platform/scene/SceneLoader.h"
#include "platform/assets/Asset.h"
#include "platform/reflect/Reflect.h"
#include "support/TestTypes.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace tavrel;
using ::testing::HasSubstr;

namespace tavrel::test {

struct LoaderNote {
    std::string text;
};

// The values leave a gap, so number and list position can't be confused: 3 is Busy although Busy
// is second, and 7 is refused.
enum class LoaderMode { Idle = 0, Busy = 3 };

struct LoaderRecord {
    std::string name;
    float value = 0;
};

class LoaderProbe : public Component {
public:
    int count = 0;
    float speed = 1;
    std::string label;
    LoaderMode mode = LoaderMode::Idle;
    Ref<GameObject> target;
    Ref<LoaderProbe> peer;
    EventList onFire;
    std::vector<LoaderRecord> records;
    AssetRef<LoaderNote> note;
    // Filled by Say and not registered as a field, so whatever is in it came from a call.
    std::vector<std::string> heard;

    void Fire() { onFire.Invoke(); }
    void Say(std::string text, int times) {
        for (int i = 0; i < times; ++i)
            heard.push_back(text);
    }
    void SetMode(LoaderMode value) { mode = value; }
};

} // namespace tavrel::test

// Teaches AssetRef how to load a LoaderNote. As a template specialization it must be declared
// before code that would instantiate the loader for this type.
template <> struct tavrel::AssetLoader<tavrel::test::LoaderNote> {
    static constexpr const char* kKind = "note";
    static std::shared_ptr<const test::LoaderNote> Load(const std::string& fullPath) {
        std::ifstream in(fullPath);
        // The exception's text ends up in the scene error after the asset's kind and name, so it
        // needs no path of its own.
        if (!in) throw std::runtime_error("file not found");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        return std::make_shared<test::LoaderNote>(test::LoaderNote{text});
    }
};

TAVREL_TEST_REGISTER(LoaderProbe) {
    using test::LoaderProbe;
    // Names and numbers both come from this table: a scene below gives Busy by name for the field
    // and as 3 for SetMode, and a bad name is answered with the list Idle, Busy.
    registry.Enum<test::LoaderMode>("LoaderMode",
                                    {{"Idle", test::LoaderMode::Idle}, {"Busy", test::LoaderMode::Busy}});
    registry.Record<test::LoaderRecord>("LoaderRecord")
        .Field("name", &test::LoaderRecord::name)
        .Field("value", &test::LoaderRecord::value);
    registry.Component<LoaderProbe>("LoaderProbe")
        .Field("count", &LoaderProbe::count)
        .Field("speed", &LoaderProbe::speed)
        .Field("label", &LoaderProbe::label)
        .Field("mode", &LoaderProbe::mode)
        .Field("target", &LoaderProbe::target)
        .Field("peer", &LoaderProbe::peer)
        .Field("onFire", &LoaderProbe::onFire)
        .Field("records", &LoaderProbe::records)
        .Field("note", &LoaderProbe::note)
        .Method("Fire", &LoaderProbe::Fire)
        .Method("Say", &LoaderProbe::Say)
        .Method("SetMode", &LoaderProbe::SetMode);
}

namespace {

namespace fs = std::filesystem;

// A scene folder with assets/ beside it, made fresh for each test.
class SceneFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs in separate folders. A parameterized test's
        // name contains a slash, which makes root a nested folder; create_directories fills in the
        // missing parents.
        root = fs::temp_directory_path() / ("tavrel-loader-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files under the same process id, so the folder is
        // emptied first.
        fs::remove_all(root);
        fs::create_directories(root / "scenes" / "prefabs");
        fs::create_directories(root / "assets");
        Write("assets/hello.txt", "hello");
        // Lies outside assets/ but does exist, so a reference to it must be refused for its path
        // and not for a missing file.
        Write("secret.txt", "outside");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    SceneLoadResult Load(const std::string& objects) {
        const std::string text = R"({ "format": "tavrel-scene/1", "name": "T", "objects": )" + objects + "}";
        // The path is not written to disk. It gives the name shown in errors and the place from
        // which prefabs and assets are found.
        return LoadSceneText(text, root / "scenes" / "t.json");
    }
    static std::string Errors(const SceneLoadResult& result) {
        std::string out;
        for (auto& error : result.errors)
            out += error.ToString() + "\n";
        return out;
    }
    fs::path root;
    ScopedLogCapture log;
};

// A comes before B in the text, so its references have to wait until B/C has been made. The peer
// and the second event target name just the object and still find the LoaderProbe on it.
TEST_F(SceneFolder, LoadsFieldsReferencesEventListsAndAssets) {
    auto result = Load(R"([
      { "name": "A", "components": [ { "type": "LoaderProbe", "fields": {
          "count": 3, "speed": 2.5, "label": "x", "mode": "Busy", "target": "@B/C", "peer": "@B/C",
          "records": [ { "name": "r", "value": 0.5 } ], "note": "hello.txt",
          "onFire": [ { "target": "@B/C#LoaderProbe", "method": "Say", "args": ["hi", 2] },
                      { "target": "@B/C", "method": "SetMode", "args": [3] } ] } } ] },
      // comments are allowed
      { "name": "B", "transform": { "position": [1, 2, 3] }, "children": [
          { "name": "C", "active": false, "components": [ { "type": "LoaderProbe", "enabled": false } ] } ] }
    ])");
    ASSERT_TRUE(result.ok()) << Errors(result);
    Scene& scene = *result.scene;
    auto* a = scene.Find("A")->GetComponent<test::LoaderProbe>();
    auto* c = scene.Find("B/C")->GetComponent<test::LoaderProbe>();
    EXPECT_EQ(a->count, 3);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->mode, test::LoaderMode::Busy);
    EXPECT_EQ(a->target.get(), scene.Find("B/C"));
    EXPECT_EQ(a->peer.get(), c);
    ASSERT_EQ(a->records.size(), 1u);
    EXPECT_EQ(a->records[0].name, "r");
    EXPECT_EQ(a->note->text, "hello");
    EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(scene.Find("B/C")->activeSelf());
    // C is inactive and its component disabled, yet the calls arrive: an event list doesn't ask
    // for either. Say runs with times 2, giving two entries, and SetMode turns the number 3 into
    // Busy.
    a->Fire();
    EXPECT_EQ(c->heard, (std::vector<std::string>{"hi", "hi"}));
    EXPECT_EQ(c->mode, test::LoaderMode::Busy);
}

// One failing scene. pointer and message are matched as substrings, so pointer may be only the
// tail of the full path; name becomes the test's suffix and has to be unique and made of letters,
// digits or underscores.
struct BadScene {
    const char* name;
    const char* objects;
    const char* pointer;
    const char* message;
};

class LoadErrors : public SceneFolder, public ::testing::WithParamInterface<BadScene> {};

TEST_P(LoadErrors, NameTheFilePointerAndReason) {
    const BadScene& bad = GetParam();
    auto result = Load(bad.objects);
    EXPECT_FALSE(result.ok());
    ASSERT_FALSE(result.errors.empty());
    const std::string all = Errors(result);
    EXPECT_THAT(all, HasSubstr("t.json")) << all;
    EXPECT_THAT(all, HasSubstr(bad.pointer)) << all;
    EXPECT_THAT(all, HasSubstr(bad.message)) << all;
}

// JSON pointers count from 0 while messages count arguments from 1, so args/0 goes with argument
// 1. The numbers -1e300 and 1e39 are valid doubles but lie beyond the range of a float, about
// 3.4e38 either way, so they pass the parser and are refused when the field is read. A vector's
// pointer goes down to the part: 1e39 stands second in the position and is reported at position/1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoadErrors,
    ::testing::Values(
        BadScene{"UnknownType", R"([{ "name": "A", "components": [ { "type": "Nope" } ] }])",
                 "/objects/0/components/0/type", "unknown component type 'Nope'"},
        BadScene{
            "UnknownField",
            R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": { "cuont": 1 } } ] }])",
            "/objects/0/components/0/fields/cuont", "unknown field 'cuont'"},
        BadScene{
            "WrongValueType",
            R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": { "count": "three" } } ] }])",
            "/fields/count", "expected an integer, got a string"},
        BadScene{
            "BadEnumName",
            R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": { "mode": "Sleepy" } } ] }])",
            "/fields/mode", "'Sleepy' is not a LoaderMode (one of Idle, Busy)"},
        BadScene{
            "MissingReference",
            R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": { "target": "@Nowhere" } } ] }])",
            "/fields/target", "missing reference @Nowhere"},
        BadScene{
            "AmbiguousReference",
            R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": { "target": "@B" } } ] },
                                             { "name": "B" }, { "name": "B" }])",
            "/fields/target", "ambiguous reference @B: 2 objects named 'B'"},
        BadScene{"UnknownMethod", R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": {
                                        "onFire": [ { "target": "@A#LoaderProbe", "method": "Explode" } ] } } ] }])",
                 "/fields/onFire/0/method", "LoaderProbe has no operation 'Explode'"},
        BadScene{"WrongArgumentTypes", R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": {
                                        "onFire": [ { "target": "@A#LoaderProbe", "method": "Say", "args": [2, "hi"] } ] } } ] }])",
                 "/fields/onFire/0/args/0", "Say takes a string as argument 1, got an integer"},
        BadScene{"WrongEnumArgument", R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": {
                                        "onFire": [ { "target": "@A#LoaderProbe", "method": "SetMode", "args": ["Sleepy"] } ] } } ] }])",
                 "/fields/onFire/0/args/0", "SetMode argument 1: 'Sleepy' is not a LoaderMode"},
        BadScene{"WrongArgumentCount", R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": {
                                        "onFire": [ { "target": "@A#LoaderProbe", "method": "Say", "args": ["hi"] } ] } } ] }])",
                 "/fields/onFire/0/args", "LoaderProbe.Say takes Say(string, int)"},
        BadScene{
            "AssetLeavesFolder",
            R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": { "note": "../secret.txt" } } ] }])",
            "/fields/note", "leaves the assets folder"},
        BadScene{
            "AbsoluteAsset",
            R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": { "note": "/etc/passwd" } } ] }])",
            "/fields/note", "must be relative to the assets folder"},
        BadScene{
            "MissingAsset",
            R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": { "note": "none.txt" } } ] }])",
            "/fields/note", "cannot load note 'none.txt': file not found"},
        BadScene{
            "FloatOutOfRange",
            R"([{ "name": "A", "components": [ { "type": "LoaderProbe", "fields": { "speed": -1e300 } } ] }])",
            "/fields/speed", "-1e+300 is out of range for a float"},
        BadScene{"VectorPartOutOfRange", R"([{ "name": "A", "transform": { "position": [0, 1e39, 0] } }])",
                 "/objects/0/transform/position/1", "1e+39 is out of range for a float"},
        BadScene{"UnknownObjectKey", R"([{ "name": "A", "colour": 1 }])", "/objects/0/colour",
                 "unknown key 'colour'"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SceneFolder, MalformedJsonGivesLineAndColumn) {
    // On the third line the value for name is missing; column 26, counted from 1, is the closing
    // brace met in its place.
    auto result = LoadSceneText("{\n  \"format\": \"tavrel-scene/1\",\n  \"objects\": [ { \"name\": } ]\n}",
                                root / "scenes" / "t.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0].ToString(), HasSubstr("line 3, column 26"));
}

// Unlike 1e39, the number 11E1111 is too large even for a double, so the parser itself fails and
// no field is looked at. That leaves one error.
TEST_F(SceneFolder, NumberTooLargeIsAnErrorNotACrash) {
    auto result = Load(R"([{ "name": "A", "transform": { "position": [11E1111, 0, 0] } }])");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0].ToString(), HasSubstr("malformed JSON: number overflow"));
}

// The text is well-formed JSON with a number where the format string belongs, so the check has to
// allow for the type as well as the value.
TEST_F(SceneFolder, AFormatOfTheWrongTypeIsAnErrorNotACrash) {
    auto result = LoadSceneText(R"({ "format": 11111111E0, "objects": [] })", root / "scenes" / "t.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0].ToString(), HasSubstr("/format: expected \"tavrel-scene/1\""));
}

// Reading goes on after an error: the unknown type, 1.5 for an integer, 7 for a mode that has only
// 0 and 3, and the unresolved @X make four.
TEST_F(SceneFolder, ReportsEveryErrorAndLoadsNothing) {
    auto result = Load(R"([{ "name": "A", "components": [ { "type": "Nope" },
        { "type": "LoaderProbe", "fields": { "count": 1.5, "mode": 7, "target": "@X" } } ] }])");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.errors.size(), 4u) << Errors(result);
}

TEST_F(SceneFolder, PrefabInstancesTakeOverridesAndRelativeReferences) {
    // The reference @./Part starts at the root of the instance, so two instances of this one file
    // each find their own Part.
    Write("scenes/prefabs/thing.json", R"({ "format": "tavrel-prefab/1", "object": {
        "name": "Thing", "components": [ { "type": "LoaderProbe", "fields": { "target": "@./Part", "count": 1 } } ],
        "children": [ { "name": "Part", "components": [ { "type": "LoaderProbe" } ] } ] } })");
    auto result = Load(R"([
        { "prefab": "prefabs/thing.json", "name": "First", "transform": { "position": [1, 0, 0] } },
        { "prefab": "prefabs/thing.json", "name": "Second",
          "overrides": { "": { "LoaderProbe": { "count": 5 } }, "Part": { "active": false,
              "children": [ { "name": "Extra", "components": [ { "type": "LoaderProbe", "fields": { "target": "@./Part" } } ] } ] } } }
    ])");
    ASSERT_TRUE(result.ok()) << Errors(result);
    Scene& scene = *result.scene;
    auto* first = scene.Find("First")->GetComponent<test::LoaderProbe>();
    auto* second = scene.Find("Second")->GetComponent<test::LoaderProbe>();
    EXPECT_EQ(first->target.get(), scene.Find("First/Part"));
    EXPECT_EQ(second->target.get(), scene.Find("Second/Part"));
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(second->count, 5);
    EXPECT_FALSE(scene.Find("Second/Part")->activeSelf());
    // Children added by an override belong to the instance: "@./" starts at its root.
    auto* extra = scene.Find("Second/Part/Extra")->GetComponent<test::LoaderProbe>();
    // Neither Part nor Extra has a child named Part, so the reference resolves only from the root
    // of Second.
    EXPECT_EQ(extra->target.get(), scene.Find("Second/Part"));
    EXPECT_FLOAT_EQ(scene.Find("First")->transform().position().x, 1.0f);
}

// A prefab's list of named records is changed entry by entry: set a field of one, merge fields into
// another, remove a third; other entries and their order stay.
TEST_F(SceneFolder, OverridesReachListEntriesByName) {
    Write("scenes/prefabs/listed.json", R"({ "format": "tavrel-prefab/1", "object": {
        "name": "Listed", "components": [ { "type": "LoaderProbe", "fields": { "records": [
            { "name": "Height", "value": 1 }, { "name": "Tilt", "value": 2 }, { "name": "Flat", "value": 3 },
            { "name": "Tilt", "value": 4 } ] } } ] } })");
    // Three ways to address an entry: one field by name, fields merged by name, and one field by
    // position. Null removes the entry. Applied to Height 1, Tilt 2, Flat 3, Tilt 4, this leaves
    // Height 10, Tilt 20, Tilt 40; after the removal, position 3 would be past the end.
    auto result = Load(R"([ { "prefab": "prefabs/listed.json", "overrides": { "": { "LoaderProbe": {
        "records[Height].value": 10, "records[Tilt]": { "value": 20 }, "records[Flat]": null,
        "records[3].value": 40 } } } } ])");
    ASSERT_TRUE(result.ok()) << Errors(result);
    const auto& records = result.scene->Find("Listed")->GetComponent<test::LoaderProbe>()->records;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, "Height");
    EXPECT_FLOAT_EQ(records[0].value, 10);
    EXPECT_FLOAT_EQ(records[1].value, 20); // the first of two entries of one name
    EXPECT_EQ(records[2].name, "Tilt");
    EXPECT_FLOAT_EQ(records[2].value, 40); // positions are the prefab's, before the removal
}

TEST_F(SceneFolder, OverrideErrorsNameTheKey) {
    Write("scenes/prefabs/listed.json", R"({ "format": "tavrel-prefab/1", "object": {
        "name": "Listed", "components": [ { "type": "LoaderProbe", "fields": { "records": [ { "name": "Height" } ] } } ],
        "children": [ { "name": "Twin" }, { "name": "Twin" } ] } })");
    // Three mistakes in the first override: an entry that doesn't exist, a field the record lacks,
    // and an index on a plain integer. The fourth is a path that fits both children named Twin.
    auto result = Load(R"([ { "prefab": "prefabs/listed.json", "overrides": {
        "": { "LoaderProbe": { "records[Tilt].value": 1, "records[Height].speed": 1, "count[Height]": null } },
        "Twin": { "active": false } } } ])");
    const std::string all = Errors(result);
    EXPECT_THAT(all, HasSubstr("/overrides//LoaderProbe/records[Tilt].value: 'records' has no entry named "
                               "'Tilt' (Height)"));
    EXPECT_THAT(all, HasSubstr("records[Height].speed: LoaderRecord has no field 'speed'"));
    EXPECT_THAT(all, HasSubstr("count[Height]: 'count' is not a list"));
    EXPECT_THAT(all, HasSubstr("/overrides/Twin: ambiguous reference @./Twin: 2 objects named 'Twin'"));
}

// A variant prefab is an instance of another prefab with its own overrides; a scene instance of the
// variant overrides on top of both, and "@./" in every layer means the one instance root.
TEST_F(SceneFolder, AVariantPrefabInstancesAnotherWithItsOverrides) {
    // Layers apply from the inside out: base sets count 1 and the records, variant changes target
    // and Height, and the scene changes count last.
    Write("scenes/prefabs/base.json", R"({ "format": "tavrel-prefab/1", "object": {
        "name": "Base", "components": [ { "type": "LoaderProbe", "fields": { "target": "@./Part", "count": 1,
            "records": [ { "name": "Height", "value": 1 }, { "name": "Tilt", "value": 2 } ] } } ],
        "children": [ { "name": "Part" }, { "name": "Other" } ] } })");
    // Paths to prefabs start at the scenes folder even inside a prefab file: this one lies in
    // prefabs/ and still writes prefabs/base.json.
    Write("scenes/prefabs/variant.json", R"({ "format": "tavrel-prefab/1", "object": {
        "prefab": "prefabs/base.json", "name": "Variant",
        "overrides": { "": { "LoaderProbe": { "target": "@./Other", "records[Height].value": 10 } } } } })");
    // Its root object is an instance of the same file, the shortest possible cycle; the load at
    // the end of the test uses it.
    Write("scenes/prefabs/twisted.json", R"({ "format": "tavrel-prefab/1", "object": {
        "prefab": "prefabs/twisted.json" } })");
    auto result = Load(R"([ { "prefab": "prefabs/variant.json", "name": "Placed",
        "overrides": { "": { "LoaderProbe": { "count": 3 } } } } ])");
    ASSERT_TRUE(result.ok()) << Errors(result);
    auto* probe = result.scene->Find("Placed")->GetComponent<test::LoaderProbe>();
    // Other is found below Placed, the name that the scene gave, so the variant's reference was
    // resolved on the final instance.
    EXPECT_EQ(probe->target.get(), result.scene->Find("Placed/Other"));
    EXPECT_EQ(probe->count, 3);
    ASSERT_EQ(probe->records.size(), 2u);
    EXPECT_FLOAT_EQ(probe->records[0].value, 10);
    EXPECT_FLOAT_EQ(probe->records[1].value, 2);

    EXPECT_THAT(Errors(Load(R"([ { "prefab": "prefabs/twisted.json" } ])")), HasSubstr("contains itself"));
}

// Each level places the next twice: ten levels make 2047 objects from eleven small files.
TEST_F(SceneFolder, APrefabFanOutStopsAtTheObjectLimitWithOneError) {
    // Level n contributes 2^n objects, from 1 at level 0 to 1024 at level 10, and the sum is 2047.
    for (int level = 0; level < 11; ++level) {
        const std::string next = "prefabs/level" + std::to_string(level + 1) + ".json";
        const std::string children =
            level == 10 ? "[]" : R"([{ "prefab": ")" + next + R"(" }, { "prefab": ")" + next + R"(" }])";
        Write("scenes/prefabs/level" + std::to_string(level) + ".json",
              R"({ "format": "tavrel-prefab/1", "object": { "name": "L", "children": )" + children + "} }");
    }
    const std::string text =
        R"({ "format": "tavrel-scene/1", "objects": [ { "prefab": "prefabs/level0.json" } ] })";
    const auto path = root / "scenes" / "t.json";
    // The limit is inclusive: 2047 objects load under a limit of 2047 and are refused under 2046,
    // with a single error.
    EXPECT_TRUE(LoadSceneText(text, path, {{}, kDefaultMaxInputBytes, 2047}).ok());
    auto result = LoadSceneText(text, path, {{}, kDefaultMaxInputBytes, 2046});
    ASSERT_EQ(result.errors.size(), 1u) << Errors(result);
    EXPECT_THAT(result.errors[0].ToString(),
                HasSubstr("the scene has more than 2046 objects (prefabs included)"));
}

TEST_F(SceneFolder, PrefabErrorsNameThePrefabFileAndCyclesAreRefused) {
    Write("scenes/prefabs/bad.json", R"({ "format": "tavrel-prefab/1", "object": { "name": "Bad",
        "components": [ { "type": "LoaderProbe", "fields": { "speed": "fast" } } ] } })");
    // Here the cycle runs through a child, so each expansion would place one more Loop below the
    // last.
    Write("scenes/prefabs/loop.json", R"({ "format": "tavrel-prefab/1", "object": { "name": "Loop",
        "children": [ { "prefab": "prefabs/loop.json" } ] } })");
    auto result = Load(R"([ { "prefab": "prefabs/bad.json" }, { "prefab": "prefabs/loop.json" },
                            { "prefab": "../../secret.txt" } ])");
    const std::string all = Errors(result);
    // A mistake inside a prefab is filed under that file, with a pointer that starts at its own
    // object.
    EXPECT_THAT(all, HasSubstr("bad.json: /object/components/0/fields/speed: expected a number"));
    EXPECT_THAT(all, HasSubstr("contains itself"));
    EXPECT_THAT(all, HasSubstr("leaves the scenes folder"));
}

} // namespace

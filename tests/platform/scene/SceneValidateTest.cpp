/*
 * Checks the validation hooks that types register beside their fields. A record's check looks at
 * one value, while a component's check may also follow references to other components. Both report
 * through a ReadContext, whose current position gives the JSON pointer of the error. The tests
 * load short scenes and compare the errors that come back.
 */
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestTypes.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tavrel;
using ::testing::ElementsAre;

namespace tavrel::test {

struct CheckedSpan {
    float low = 0;
    float high = 1;
};

// Its check looks at another component through a reference, so it can only run once the whole scene
// is read.
class CheckedOwner : public Component {
public:
    int limit = 10;
    Ref<CheckedOwner> peer;
    std::vector<CheckedSpan> spans;
};

} // namespace tavrel::test

TAVREL_TEST_REGISTER(CheckedOwner) {
    using test::CheckedOwner;
    using test::CheckedSpan;
    registry.Record<CheckedSpan>("CheckedSpan")
        .Field("low", &CheckedSpan::low)
        .Field("high", &CheckedSpan::high)
        .Validate([](const CheckedSpan& span, ReadContext& context) {
            // Equal ends are refused too, so 0.5 to 0.5 fails and the default 0 to 1 passes.
            if (span.high > span.low) return;
            // The scope adds high to the pointer for as long as it lives, so it needs a name: a
            // temporary would be gone before Error runs.
            ReadContext::Scope scope(context, "high");
            context.Error("high must be above low");
        });
    registry.Component<CheckedOwner>("CheckedOwner")
        .Field("limit", &CheckedOwner::limit)
        .Field("peer", &CheckedOwner::peer)
        .Field("spans", &CheckedOwner::spans)
        .Validate([](const CheckedOwner& owner, ReadContext& context) {
            // Without a peer there's nothing to compare, and a limit equal to the peer's is
            // accepted.
            if (!owner.peer || owner.peer->limit <= owner.limit) return;
            ReadContext::Scope scope(context, "limit");
            context.Error("below its peer's limit");
        });
}

namespace {

namespace fs = std::filesystem;

// Leaves out the file, so that the expected strings hold only pointer and message.
std::vector<std::string> Errors(const SceneLoadResult& result) {
    std::vector<std::string> out;
    for (auto& error : result.errors)
        out.push_back(error.pointer + ": " + error.message);
    return out;
}

TEST(SceneValidate, RecordCheckReportsTheFieldPointer) {
    ScopedLogCapture log;
    auto result = LoadSceneText(R"({ "format": "tavrel-scene/1", "objects": [
        { "name": "A", "components": [ { "type": "CheckedOwner", "fields": {
            "spans": [ { "low": 0.2, "high": 0.8 }, { "low": 0.5, "high": 0.5 } ] } } ] } ] })",
                                "t.json");
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(Errors(result),
                ElementsAre("/objects/0/components/0/fields/spans/1/high: high must be above low"));
}

TEST(SceneValidate, ComponentCheckSeesResolvedReferences) {
    ScopedLogCapture log;
    // B's fields are read after A's, so A's check has to wait for the whole scene.
    const std::string scene = R"({ "format": "tavrel-scene/1", "objects": [
        { "name": "A", "components": [ { "type": "CheckedOwner", "fields": { "limit": LIMIT, "peer": "@B" } } ] },
        { "name": "B", "components": [ { "type": "CheckedOwner", "fields": { "limit": 5 } } ] } ] })";
    auto with = [&](const std::string& limit) {
        std::string text = scene;
        // The search is case-sensitive, so it skips the key limit and hits LIMIT, which is 5
        // characters long.
        text.replace(text.find("LIMIT"), 5, limit);
        return LoadSceneText(text, "t.json");
    };
    // B's limit is 5 and B has no peer, so A passes with 7 and fails with 3.
    EXPECT_TRUE(with("7").ok());
    auto bad = with("3");
    EXPECT_THAT(Errors(bad), ElementsAre("/objects/0/components/0/fields/limit: below its peer's limit"));
}

TEST(SceneValidate, ComponentErrorIsFiledWhereTheFieldWasGiven) {
    ScopedLogCapture log;
    const fs::path dir = fs::temp_directory_path() / ("tavrel-validate-" + std::to_string(::getpid()));
    fs::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "pair.json") << R"({ "format": "tavrel-prefab/1", "object": {
        "name": "Pair", "components": [ { "type": "CheckedOwner", "fields": { "limit": 8, "peer": "@./Other" } } ],
        "children": [ { "name": "Other", "components": [ { "type": "CheckedOwner", "fields": { "limit": 5 } } ] } ] } })";
    // The prefab alone is valid, 8 against 5. Only the override to 1 breaks the rule, so the error
    // belongs to the scene file and the override's pointer, not to the prefab.
    const std::string text = R"({ "format": "tavrel-scene/1", "objects": [
        { "prefab": "prefabs/pair.json", "overrides": { "": { "CheckedOwner": { "limit": 1 } } } } ] })";
    auto result = LoadSceneText(text, dir / "t.json");
    // Removed before the ASSERT, which leaves the test at once when it fails.
    fs::remove_all(dir);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].file, (dir / "t.json").string());
    EXPECT_EQ(result.errors[0].pointer, "/objects/0/overrides//CheckedOwner/limit");
}

} // namespace

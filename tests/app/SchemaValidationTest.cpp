// The schema that `tavrel-vr schema` prints, put through a standard JSON Schema validator (Python's
// jsonschema) the way an editor would use it: every committed scene and prefab passes, and the
// mistakes an author makes in a prefab or its overrides are caught.
#include "app/Commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

// Prints "<file>: ok" or "<file>: <first error>" for each file; `//` comment lines are dropped first,
// as the scene loader allows them and plain JSON does not.
constexpr const char* kValidator = R"(
import json, re, sys
import jsonschema
validator = jsonschema.Draft202012Validator(json.load(open(sys.argv[1])))
for name in sys.argv[2:]:
    document = json.loads(re.sub(r'^\s*//.*$', '', open(name).read(), flags=re.M))
    error = jsonschema.exceptions.best_match(validator.iter_errors(document))
    print(name + ': ' + ('ok' if error is None else error.message))
)";

// Each test works in a directory of its own, holding the validator script and a freshly printed
// schema. Validate then runs Python once over a whole batch of files and turns its output into a
// map that the tests query by path.
class SchemaValidation : public ::testing::Test {
protected:
    void SetUp() override {
        // The shell reports 0 only if python3 was found and the import worked. GTEST_SKIP returns
        // from SetUp at once, so dir stays empty, which TearDown relies on.
        if (std::system("python3 -c 'import jsonschema' > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "python3 with jsonschema (Debian: python3-jsonschema) is not installed";
        // The process id keeps test processes that run side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("tavrel-schema-" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "validate.py") << kValidator;
        // The stream is flushed and closed when SetUp returns, so the schema is complete on disk
        // before a test body calls Validate.
        std::ofstream schema(dir / "scene.schema.json");
        SchemaCommand(schema);
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp too; dir is then empty and there is nothing to
        // remove.
        if (!dir.empty()) fs::remove_all(dir);
    }

    // The validator's verdict on each file, by file name.
    std::map<std::string, std::string> Validate(const std::vector<fs::path>& files) {
        std::string command =
            "python3 " + (dir / "validate.py").string() + " " + (dir / "scene.schema.json").string();
        for (const fs::path& file : files)
            command += " " + file.string();
        std::map<std::string, std::string> verdicts;
        // Standard error joins the same pipe, so a Python traceback ends up in the failure message
        // of the count check below.
        FILE* pipe = popen((command + " 2>&1").c_str(), "r");
        std::string output;
        std::array<char, 4096> buffer;
        // fread returns 0 at the end of the output, which ends the loop. Reading to the end before
        // pclose lets Python write all it has without blocking on a full pipe.
        while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), read);
        pclose(pipe);
        std::istringstream lines(output);
        // The split is at the first ": ", so a message may contain more of them:
        // "/tmp/x/good.json: ok" becomes the key "/tmp/x/good.json" with the value "ok". Lines
        // without the separator are passed over.
        for (std::string line; std::getline(lines, line);)
            if (auto colon = line.find(": "); colon != std::string::npos)
                verdicts[line.substr(0, colon)] = line.substr(colon + 2);
        // A script that stopped early leaves fewer verdicts than files, and so does a file listed
        // twice, since both share one key. The check doesn't end the test, so the verdicts that
        // did arrive are still compared.
        EXPECT_EQ(verdicts.size(), files.size()) << output;
        return verdicts;
    }

    fs::path dir;
};

TEST_F(SchemaValidation, EveryCommittedSceneAndPrefabPasses) {
    std::vector<fs::path> files;
    // The search goes into subdirectories, so prefabs kept in folders below scenes are covered,
    // and a newly added file is picked up without a change here.
    for (auto& entry : fs::recursive_directory_iterator(fs::path(TAVREL_SOURCE_DIR) / "scenes"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    for (const auto& [file, verdict] : Validate(files))
        EXPECT_EQ(verdict, "ok") << file;
}

TEST_F(SchemaValidation, MistakesInPrefabsAndOverridesAreCaught) {
    // Wraps an overrides object in a prefab whose only child is an instance of another prefab, so
    // that a case spells out just the part that varies.
    const auto instance = [](const std::string& overrides) {
        return R"({ "format": "tavrel-prefab/1", "object": { "name": "Room", "children": [
            { "prefab": "prefabs/beds/Fenla.json", "name": "Fenla", "overrides": )" +
               overrides + " } ] } }";
    };
    // The error is matched as a part of the verdict, so it need not repeat the validator's whole
    // message.
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // The first case must pass: it shows that the shared wrapper is valid and that the failures
    // after it come from their own mistake. The last case doesn't use the wrapper, because its
    // mistake sits at the top level of the document.
    const Case cases[] = {
        {"good", instance(R"({ "": { "active": false, "NewBedsController": { "_holdToPlay": true,
             "_bedMovements[Height]._movingTime": 10, "_bedSequences[8]": "@./Sequences/Flat" } } })"),
         "ok"},
        {"misspelt-field", instance(R"({ "": { "NewBedsController": { "_holdToPlya": true } } })"),
         "'_holdToPlya' does not match"},
        {"wrong-type", instance(R"({ "": { "NewBedsController": { "_holdToPlay": "yes" } } })"),
         "'yes' is not of type 'boolean'"},
        {"unknown-component", instance(R"({ "Model": { "Renderr": { "color": [1, 0, 0, 1] } } })"),
         "'Renderr' was unexpected"},
        {"path-into-unknown-field",
         instance(R"({ "": { "NewBedsController": { "_bedMovments[Height]._movingTime": 3 } } })"),
         "'_bedMovments[Height]._movingTime' does not match"},
        {"misspelt-object", R"({ "format": "tavrel-prefab/1", "objcet": { "name": "Bed" } })",
         "'objcet' was unexpected"},
    };
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        // The file is named after its case, and the same path is built again below to look up the
        // verdict.
        files.push_back(dir / (std::string(c.name) + ".json"));
        std::ofstream(files.back()) << c.text;
    }
    const auto verdicts = Validate(files);
    for (const Case& c : cases)
        EXPECT_THAT(verdicts.at((dir / (std::string(c.name) + ".json")).string()),
                    ::testing::HasSubstr(c.error))
            << c.name;
}

} // namespace
} // namespace tavrel::test

/*
 * Turns a running session into a list of JSON steps and then into a scenario file. Sample compares
 * keys, axes and focus with the values it saw last and appends a step on a change; SampleRig does
 * the same for poses, one lane for each rig part. Finish puts the track first, then the steps,
 * then expectations read from the scene as it stands, and Write prints that document. Sample has
 * to run once a frame, since track entries are numbered by counting its calls.
 */
#include "app/sim/SessionRecorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/reflect/FieldPath.h"
#include "showroom/GameController.h"
#include "showroom/NewBedsController.h"

#include <cmath>
#include <fstream>

namespace tavrel {

namespace {

// What the rig driver moves: the rig itself, the head, the hands and the thumbs (a pinch).
const char* const kParts[] = {".",         "CenterEyeAnchor",   "LeftHand",
                              "RightHand", "RightHand/Finger1", "LeftHand/Finger3"};

// Tenths of a millimetre and thousandths of a degree keep a minute of poses to a few hundred
// kilobytes, well inside what any trigger volume or expectation can tell apart.
double Rounded(double value, double perUnit) {
    // At 1e4 per unit 0.12346 becomes 1234.6, then 1235, then 0.1235; -0.00003 rounds to a
    // negative zero, which the next line turns into 0.
    const double rounded = std::round(value * perUnit) / perUnit;
    return rounded == 0 ? 0 : rounded; // no "-0"
}

// Takes one name of the path per turn: "RightHand/Finger1" finds RightHand, then Finger1 from
// there. A name that is not found ends the walk with nullptr.
GameObject* FindPart(GameObject& root, std::string_view part) {
    if (part == ".") return &root;
    GameObject* object = &root;
    while (object && !part.empty()) {
        const auto slash = part.find('/');
        object = object->FindChild(part.substr(0, slash));
        part = slash == std::string_view::npos ? std::string_view() : part.substr(slash + 1);
    }
    return object;
}

Json Vector(const Vector3& v, double perUnit) {
    return Json::array({Rounded(v.x, perUnit), Rounded(v.y, perUnit), Rounded(v.z, perUnit)});
}

} // namespace

// Frames before the rig exists return early and are not counted, so the first entry of a lane has
// frame number 0 and belongs to trackStart_.
void SessionRecorder::SampleRig(Scene& scene, double now) {
    GameObject* head = scene.FindByName("CenterEyeAnchor", true);
    GameObject* root = head ? head->parent() : nullptr;
    if (!root) return;
    if (!trackStart_) {
        trackStart_ = now;
        rigPath_ = root->path();
        // Lanes are fixed on the first frame with a rig; a part that appears later gets none.
        for (const char* part : kParts)
            if (FindPart(*root, part)) lanes_.push_back({part, Json::array(), std::nullopt});
    }
    // Parts are looked up anew each frame, so one that has gone adds no entry and leaves no
    // dangling pointer.
    for (Lane& lane : lanes_) {
        GameObject* part = FindPart(*root, lane.part);
        if (!part) continue;
        const Vector3 position = part->transform().localPosition();
        const Vector3 angles = part->transform().localEulerAngles();
        Pose pose{Rounded(position.x, 1e4), Rounded(position.y, 1e4), Rounded(position.z, 1e4),
                  Rounded(angles.x, 1e3),   Rounded(angles.y, 1e3),   Rounded(angles.z, 1e3)};
        // Poses are compared after rounding, so jitter below the rounding step adds nothing. A
        // part that rests from frame 0 and moves in frame 10 has entries for 0 and 10. An empty
        // `last` differs from any pose, which makes the first one always count.
        if (lane.last == pose) continue;
        lane.last = pose;
        lane.entries.push_back(Json::array({frame_, pose[0], pose[1], pose[2], pose[3], pose[4], pose[5]}));
    }
    ++frame_;
}

void SessionRecorder::Sample(Runtime& runtime) {
    const double now = runtime.clock().time();
    lastTime_ = now;
    constexpr int kKeys = static_cast<int>(KeyCode::Count);
    held_.resize(kKeys, false);
    // All keys start as up, so a key already held at the first sample gives a step. Value 0 of
    // KeyCode is left out.
    for (int k = 1; k < kKeys; ++k) {
        const auto key = static_cast<KeyCode>(k);
        const bool held = runtime.input().GetKey(key);
        if (held == held_[k]) continue;
        held_[k] = held;
        steps_.push_back({{"at", now}, {"key", std::string(KeyCodeName(key))}, {"held", held}});
    }
    // The last values start at 0, so an axis at rest writes nothing; the readings 0, 1, 1, 0 give
    // two steps.
    for (auto [name, last] : {std::pair{"Horizontal", &horizontal_}, std::pair{"Vertical", &vertical_}}) {
        const float value = runtime.input().GetAxis(name);
        if (value == *last) continue;
        *last = value;
        steps_.push_back({{"at", now}, {"axis", name}, {"value", value}});
    }
    if (runtime.hasFocus() != focused_) {
        focused_ = runtime.hasFocus();
        steps_.push_back({{"at", now}, {"focus", focused_}});
    }
    if (runtime.hasScene()) SampleRig(runtime.scene(), now);
}

// Changes no member, so it can be called in mid-session and again later.
Json SessionRecorder::Finish(Runtime& runtime) const {
    Json steps = Json::array();
    if (trackStart_) {
        Json parts = Json::object();
        for (const Lane& lane : lanes_)
            parts[lane.part] = lane.entries;
        steps.push_back({{"at", *trackStart_}, {"track", "@" + rigPath_}, {"parts", std::move(parts)}});
    }
    for (const Json& step : steps_)
        steps.push_back(step);
    // The last recorded frame has run; its outcome is what the next frame starts from.
    const double end = lastTime_ + 1.0 / fps_;
    // Gives each expectation the same time: with the last sample at 2.0 s and 50 fps, that is 2.02
    // s.
    auto expect = [&](Json step) {
        step["at"] = end;
        steps.push_back(std::move(step));
    };
    if (runtime.hasScene()) {
        Scene& scene = runtime.scene();
        GameObject* head = scene.FindByName("CenterEyeAnchor", true);
        GameObject* root = head ? head->parent() : nullptr;
        for (const char* part : {"CenterEyeAnchor", "LeftHand", "RightHand"}) {
            GameObject* object = root ? FindPart(*root, part) : nullptr;
            if (!object) continue;
            const std::string reference = "@" + object->path();
            // The track holds local poses but these are world poses, so they also check the rig
            // root. The tolerance of 2 mm is well above the 0.1 mm rounding.
            expect({{"expect", reference},
                    {"position", Vector(object->transform().position(), 1e4)},
                    {"tol", 0.002}});
            expect({{"expect", reference},
                    {"rotation", Vector(object->transform().eulerAngles(), 1e3)},
                    {"tol", 0.1}});
        }
        if (GameController* game = scene.FindObjectOfType<GameController>(true)) {
            const std::string reference = "@" + game->gameObject().path() + "#GameController";
            // The bed is compared exactly, the sliders below within a tolerance.
            expect({{"expect", reference},
                    {"field", "_currentBedEnum"},
                    {"equals", ReadFieldPath(*game, "_currentBedEnum")}});
            if (NewBedsController* bed = game->CurrentBedController()) {
                const std::string bedReference = "@" + bed->gameObject().path() + "#NewBedsController";
                // The index becomes part of the field path: the third movement is
                // "_bedMovements[2]._sliderValue".
                for (std::size_t i = 0; i < bed->_bedMovements.size(); ++i) {
                    const std::string field = "_bedMovements[" + std::to_string(i) + "]._sliderValue";
                    expect({{"expect", bedReference},
                            {"field", field},
                            {"near", Rounded(bed->_bedMovements[i].GetSliderValue(), 1e4)},
                            {"tol", 0.01}});
                }
            }
        }
    }
    return {{"format", "tavrel-scenario/1"}, {"fps", fps_}, {"duration", end}, {"steps", std::move(steps)}};
}

// The header line is put together by hand, with the format name written out again, so a change to
// that name in Finish has to be made here too.
bool SessionRecorder::Write(Runtime& runtime, const std::filesystem::path& file, std::string& error) const {
    const Json document = Finish(runtime);
    // One step a line: small enough to read and edit by hand, and a track stays one long line.
    std::string text = "{ \"format\": \"tavrel-scenario/1\", \"fps\": " + document["fps"].dump() +
                       ", \"duration\": " + document["duration"].dump() + ",\n  \"steps\": [\n";
    const Json& steps = document["steps"];
    // Every step but the last is followed by a comma, as JSON allows no trailing one; with no
    // steps the array stays empty and valid.
    for (std::size_t i = 0; i < steps.size(); ++i)
        text += "    " + steps[i].dump() + (i + 1 < steps.size() ? ",\n" : "\n");
    text += "  ] }\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below sees a failed write as well as a file that did
    // not open.
    out.close();
    if (!out) {
        error = "cannot write the recording to " + file.string();
        return false;
    }
    return true;
}

} // namespace tavrel

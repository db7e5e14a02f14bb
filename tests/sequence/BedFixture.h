/*
 * Builds a small bed scene for the sequence tests: one root object holding the clip player and the
 * controller, and a child object per name carrying its sequence. The constructor wires them
 * together and runs one frame, so a test starts with a live bed. Tests then drive it through the
 * request and time helpers and judge the outcome by clip times and the log lines the world
 * collected.
 */
#pragma once
// A clip-driven bed of one-second clips, one ClipSequence per clip, named after it.
#include "platform/anim/ClipPlayer.h"
#include "sequence/BedController.h"
#include "sequence/ClipSequence.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tavrel::test {

template <class Kind = ClipSequence> struct BedFixture {
    explicit BedFixture(const std::vector<std::string>& names) {
        GameObject& root = world.Create("Bed");
        player = &root.AddComponent<ClipPlayer>();
        bed = &root.AddComponent<BedController>();
        bed->_animation = Ref<ClipPlayer>(player);
        for (const std::string& name : names) {
            player->AddClip(AnimationClipData{name, 1.0f, {}});
            auto& sequence = world.Create(name, &root).template AddComponent<Kind>();
            sequence._identifier = name;
            sequence._clipName = name;
            bed->_sequences.push_back(Ref<Sequence>(&sequence));
            sequences[name] = &sequence;
        }
        // The bed's list must be filled before this first frame, because a sequence that is not in
        // it does not get set up.
        world.Frames(1);
    }
    // Throws std::out_of_range on an unknown name instead of adding a null entry, as the map's own
    // [] would.
    Kind& operator[](const std::string& name) { return *sequences.at(name); }
    ClipState& clip(const std::string& name) { return *player->GetState(name); }
    // Plays the sequence forward to `time` and leaves it there, paused.
    void MoveTo(const std::string& name, float time) {
        sequences.at(name)->PlayForward();
        // Set after the play, so that this time replaces wherever the play put the clip; pausing
        // last keeps it there.
        clip(name).set_normalizedTime(time);
        bed->Pause(name);
    }
    void Request(const std::string& name,
                 BedController::PlayDirection direction = BedController::PlayDirection::Forward) {
        bed->PlaySequence(name, direction);
    }
    std::vector<std::string> Lines() { return world.log.sink().Lines(); }
    // Index of the first line containing `text`, or -1.
    int LineOf(std::string_view text) {
        const auto lines = Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    int CountOf(std::string_view text) {
        const auto lines = Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](auto& l) { return l.find(text) != std::string::npos; }));
    }

    // Declared first so that it is destroyed last; the pointers below do not own what they point
    // to.
    TestWorld world{60};
    ClipPlayer* player = nullptr;
    BedController* bed = nullptr;
    std::map<std::string, Kind*> sequences;
};

} // namespace tavrel::test

#pragma once
// `tavrel-vr refs NAME [FILE...]`: who names a component type, an operation or an object in scene,
// prefab and scenario files. Behaviour is joined to scene data by names in strings, so this is how
// to answer "who calls SelectCell?" or "what does this button do?":
//
//   scenes/prefabs/tablet/HoldControls.json: /object/children/1/overrides//PokeButton/onPress/0:
//       HeightUp PokeButton.onPress calls GameController.SetSequenceDirectionToIncrease("Height") on
//       @GameController#GameController
//
// One line per event binding (a call {target, method, args}), field reference ("@Path#Type") and
// scenario step that names NAME: as the operation called, the type or an object of a reference, or
// the object that holds the binding. The files are read as text, without loading the scene, so a
// file that does not load still answers.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tavrel {

// With no files: every .json under scenes/ and tests/scenarios/ of the current folder. 0 when it
// found a reference, 1 when none, 2 when a file cannot be read.
int RefsCommand(const std::string& name, std::vector<std::filesystem::path> files, std::ostream& out,
                std::ostream& err);

} // namespace tavrel

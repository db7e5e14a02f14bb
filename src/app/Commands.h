#pragma once
// The `tavrel-vr` commands, callable from tests without a process.
#include "app/RunCommand.h"
#include "platform/scene/SceneLoader.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace tavrel {

// 0 when every file loads; each error is printed.
int ValidateCommand(const std::vector<std::filesystem::path>& files, const SceneLoadOptions& options,
                    std::ostream& out, std::ostream& err);
int ComponentsCommand(std::ostream& out);
int SchemaCommand(std::ostream& out);

} // namespace tavrel

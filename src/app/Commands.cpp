/*
 * Checks scene and scenario files, and prints the registered types and the scene schema.
 * Validation reads each file, lets its text choose the scenario or the scene loader, and folds all
 * errors into one exit status. The type listing reads the shared Registry, so it shows only what
 * was registered before the call.
 */
#include "app/Commands.h"

#include "platform/canvas/UiInspection.h"

#include "app/Scenario.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneSchema.h"

#include <iomanip>

namespace tavrel {

namespace fs = std::filesystem;

namespace {

// Searches the raw text without parsing it, so a scenario with broken JSON still reaches the
// scenario loader and gets its errors from there.
bool IsScenarioText(const std::string& text) {
    return text.find("\"tavrel-scenario/1\"") != std::string::npos;
}

} // namespace

int ValidateCommand(const std::vector<fs::path>& files, const SceneLoadOptions& options, std::ostream& out,
                    std::ostream& err) {
    int status = 0;
    for (auto& file : files) {
        std::string text;
        // Fresh for each file, so the errors of one file cannot fail the next.
        std::vector<LoadError> errors;
        if (!ReadInputDocument(file, options.maxFileBytes, text, errors)) {
            // reported below with the others
        } else if (IsScenarioText(text)) {
            // The scenario itself is dropped; only the errors decide the result.
            LoadScenarioText(text, file.string(), errors);
        } else {
            auto result = LoadSceneText(text, file, options);
            errors = std::move(result.errors);
            // Labels that overflow are warnings: they do not enter errors, so a file with nothing
            // worse still prints ok and leaves the status at 0.
            if (result.scene)
                for (const std::string& line : FindOverflowingLabels(result.scene->roots()))
                    out << file.string() << ": warning: " << line << "\n";
        }
        if (errors.empty()) {
            out << file.string() << ": ok\n";
        } else {
            PrintLoadErrors(errors, err);
            out << file.string() << ": " << errors.size() << " error" << (errors.size() == 1 ? "" : "s")
                << "\n";
            // Never set back to 0, so one bad file decides the exit status while the remaining
            // files are still checked.
            status = 1;
        }
    }
    return status;
}

int ComponentsCommand(std::ostream& out) {
    for (const TypeInfo* type : Registry::Instance().Types()) {
        out << type->name << (type->isComponent ? "" : " (record)");
        if (const TypeInfo* base = type->Base()) out << " : " << base->name;
        out << "\n";
        if (!type->summary.empty()) out << "    " << type->summary << "\n";
        for (const FieldInfo* field : type->AllFields())
            out << "    field " << field->name << ": " << field->type->Name() << "\n";
        for (auto& property : type->properties)
            out << "    property " << property.name << ": " << property.type->Name()
                << (property.set ? "" : " (read-only)") << "\n";
        // Climbs from the type to its bases, so its own operations come first and inherited ones
        // follow.
        for (const TypeInfo* t = type; t; t = t->Base())
            for (auto& method : t->methods)
                out << "    operation " << method.Signature() << "\n";
    }
    for (const EnumInfo* info : Registry::Instance().Enums()) {
        out << "enum " << info->name << ":";
        for (auto& [label, value] : info->values)
            out << " " << label << "=" << value;
        out << "\n";
    }
    return 0;
}

int SchemaCommand(std::ostream& out) {
    // The JSON library takes the stream width as the indentation per level.
    out << std::setw(2) << SceneFileSchema() << "\n";
    return 0;
}

} // namespace tavrel

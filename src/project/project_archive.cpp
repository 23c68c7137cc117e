/*
 * Passes each archive operation to the function table of the zip module and turns its answer into
 * the result types the windows use. The module is fetched first in each call; if it did not load,
 * its load error becomes the result and the table is not touched. Failures from the module itself
 * arrive without words and are worded here in the caller's language.
 */
#include "project/project_archive.h"

#include "common/module_loader.h"
#include "lang/localized_status.h"
#include "project/archive_module.h"

namespace fs = std::filesystem;

namespace {

const Loaded<const ArchiveModule*>& archive_module()
{
    return module_table<ArchiveModule>(Archive_Module_File);
}

Status worded(const Localized_Status& status, const Language& lang)
{
    return status ? Status{} : Status::failure(compose(status, lang));
}

}  // namespace

Status archive_module_status()
{
    return archive_module() ? Status{} : Status::failure(archive_module().error);
}

Status export_configuration(const fs::path& projects_folder, const std::string& name, const fs::path& archive,
                            const Language& lang)
{
    const auto& module = archive_module();
    if (!module) return Status::failure(module.error);
    return worded(module.value->export_configuration(projects_folder, name, archive), lang);
}

Status archive_is_readable(const fs::path& archive, const Language& lang)
{
    const auto& module = archive_module();
    if (!module) return Status::failure(module.error);
    return worded(module.value->archive_is_readable(archive), lang);
}

Loaded<std::string> archive_configuration_name(const fs::path& archive, const Language& lang)
{
    const auto& module = archive_module();
    if (!module) return {{}, module.error};
    ArchiveName proposed = module.value->archive_configuration_name(archive);
    return {std::move(proposed.name), compose(proposed.error, lang)};
}

ProjectChange import_configuration(const fs::path& projects_folder, const fs::path& archive, const std::string& name,
                                   const Language& lang)
{
    const auto& module = archive_module();
    // The dialog's import takes cannot_create with a text as final, so a module that does not load
    // ends the import instead of asking for another name.
    if (!module) return {CreateOutcome::cannot_create, module.error};
    const ArchiveImport imported = module.value->import_configuration(projects_folder, archive, name);
    // The outcome passes through unchanged, and the text must stay empty when only the name was
    // refused: that is how the import dialog knows to ask for another.
    return {imported.outcome, compose(imported.error, lang)};
}

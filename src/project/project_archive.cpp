#include "project/project_archive.h"

#include "common/module_loader.h"
#include "project/archive_module.h"

namespace fs = std::filesystem;

namespace {

const Loaded<const ArchiveModule*>& archive_module()
{
    return module_table<ArchiveModule>(Archive_Module_File);
}

}  // namespace

Status archive_module_status()
{
    return archive_module() ? Status{} : Status::failure(archive_module().error);
}

Status export_configuration(const fs::path& projects_folder, const std::string& name, const fs::path& archive)
{
    const auto& module = archive_module();
    if (!module) return Status::failure(module.error);
    return module.value->export_configuration(projects_folder, name, archive);
}

Status archive_is_readable(const fs::path& archive)
{
    const auto& module = archive_module();
    if (!module) return Status::failure(module.error);
    return module.value->archive_is_readable(archive);
}

Loaded<std::string> archive_configuration_name(const fs::path& archive)
{
    const auto& module = archive_module();
    if (!module) return {{}, module.error};
    return module.value->archive_configuration_name(archive);
}

ProjectChange import_configuration(const fs::path& projects_folder, const fs::path& archive, const std::string& name)
{
    const auto& module = archive_module();
    if (!module) return {CreateOutcome::cannot_create, module.error};
    return module.value->import_configuration(projects_folder, archive, name);
}

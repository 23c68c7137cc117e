#pragma once
// The table of velmarion_zip_module, the module that holds libzip (common/module_loader.h): the
// functions of project_archive.h as the module implements them. A change to the table or to a type it
// passes gives `interface` a new number.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/result.h"
#include "project/project_manager.h"

struct ArchiveModule {
    static constexpr std::uint32_t interface = 1;
    Status (*export_configuration)(const std::filesystem::path& projects_folder, const std::string& name,
                                   const std::filesystem::path& archive);
    Status (*archive_is_readable)(const std::filesystem::path& archive);
    Loaded<std::string> (*archive_configuration_name)(const std::filesystem::path& archive);
    ProjectChange (*import_configuration)(const std::filesystem::path& projects_folder,
                                          const std::filesystem::path& archive, const std::string& name);
};

inline constexpr const char* Archive_Module_File = "velmarion_zip_module.so";

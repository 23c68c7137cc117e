#pragma once
// The table of velmarion_zip_module, the module that holds libzip (common/module_loader.h): the
// functions of project_archive.h as the module implements them. A change to the table or to a type it
// passes gives `interface` a new number.
//
// A failure comes back as a language slot and its parts (lang/messages.h, archive_*), never as words:
// project_archive.cpp words it in the caller's language, so no language table crosses into the module.
#include <cstdint>
#include <filesystem>
#include <string>

#include "lang/localized_status.h"
#include "project/project_store.h"

// The name an archive proposes, or why it cannot be read.
struct ArchiveName {
    std::string name;
    Localized_Status error;
};

// What an import came to: `outcome` is `created` on success; `error` says why for `cannot_create` when
// the name itself was fine (and is a success otherwise).
struct ArchiveImport {
    CreateOutcome outcome = CreateOutcome::created;
    Localized_Status error;
};

struct ArchiveModule {
    static constexpr std::uint32_t interface = 2;
    Localized_Status (*export_configuration)(const std::filesystem::path& projects_folder, const std::string& name,
                                             const std::filesystem::path& archive);
    Localized_Status (*archive_is_readable)(const std::filesystem::path& archive);
    ArchiveName (*archive_configuration_name)(const std::filesystem::path& archive);
    ArchiveImport (*import_configuration)(const std::filesystem::path& projects_folder,
                                          const std::filesystem::path& archive, const std::string& name);
};

inline constexpr const char* Archive_Module_File = "velmarion_zip_module.so";

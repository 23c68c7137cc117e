/*
 * Builds the paths of a project folder, loads and saves project files, and picks out table rows.
 * Loading settles whether the file exists before parsing, so a missing file is a success with an
 * empty document. The table walk then takes sections of the loaded document.
 */
#include "format/project_format.h"

#include <system_error>

#include "common/file_io.h"
#include "common/xml_io.h"

namespace fs = std::filesystem;

ProjectFiles project_files_in(const fs::path& project_folder)
{
    // The order must match the members of ProjectFiles: all are paths, so a swap would still
    // compile.
    return {project_folder / project_file_name::ParGen, project_folder / project_file_name::SNMP_Manager,
            project_folder / project_file_name::SDO_Server, project_folder / project_file_name::SDO_Client,
            project_folder / project_file_name::PDO};
}

fs::path image_file_path(const fs::path& project_folder) { return project_folder / "bin" / "bank.bin"; }

Status load_project_document(ProjectDocument& document, const fs::path& file)
{
    // Drops earlier content, since a missing file returns before anything is parsed.
    document.doc.reset();
    document.exists = !file_is_absent(file);
    if (!document.exists) return {};
    return load_xml_file(document.doc, file);
}

Status load_project_document(ProjectDocument& document, const fs::path& file, const UnsavedFile* unsaved)
{
    // Paths compare as written, not resolved: a/../b.xml does not match b.xml, and the disk file
    // is read.
    if (!unsaved || unsaved->file != file) return load_project_document(document, file);
    document.exists = true;
    return load_xml_text(document.doc, unsaved->text, file.string());
}

Status save_project_text(const fs::path& file, std::string_view text)
{
    if (text.size() > Read_Size_Limit)
        return Status::failure(file.string() + ": not saved: its text would be " + std::to_string(text.size() >> 20) +
                               " MiB, more than the " + std::to_string(Read_Size_Limit >> 20) +
                               " MiB a configuration file may hold to be read again");
    return write_file_atomically(file, text);
}

bool file_is_absent(const fs::path& file)
{
    // With an error code, status reports failures through its result instead of throwing.
    std::error_code ec;
    return fs::status(file, ec).type() == fs::file_type::not_found;
}

pugi::xml_node first_row(pugi::xml_node section)
{
    // An empty section handle yields an empty node, so the loop ends at once.
    pugi::xml_node node = section.first_child();
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

pugi::xml_node next_row(pugi::xml_node row)
{
    pugi::xml_node node = row.next_sibling();
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

TableRows table_rows(pugi::xml_node section, const char* key_attribute, MissingKey missing)
{
    TableRows table;
    // With keys A, blank, C, only row 1 is listed; past_end gets empty_row 2, first 3 and last 3.
    table.past_end =
        for_each_table_row(section, key_attribute, missing, [&](pugi::xml_node row, int) { table.rows.push_back(row); });
    return table;
}

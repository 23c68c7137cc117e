// Writes the benchmarks' maximal configuration (bench/maximal_configuration.h) into the folder given,
// for tools/measure_cli to run the command-line tool on.
#include <filesystem>
#include <iostream>

#include "maximal_configuration.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: velmarion_write_maximal_configuration FOLDER\n";
        return 2;
    }
    const std::filesystem::path target = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    const ProjectFiles& files = Maximal_Configuration::get().files();
    for (const std::filesystem::path* file : {&files.ParGen, &files.SNMP_Manager, &files.SDO_Server, &files.SDO_Client, &files.PDO}) {
        std::filesystem::copy_file(*file, target / file->filename(), std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << target.string() << ": " << ec.message() << "\n";
            return 1;
        }
    }
    return 0;
}

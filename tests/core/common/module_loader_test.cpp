#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/module_loader.h"
#include "mib/mib_parser_module.h"
#include "options/http_module.h"
#include "project/archive_module.h"
#include "snmp/snmp_request_module.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The folder of a shared object this process has mapped that is no module of ours: it has no entry.
fs::path folder_of_mapped(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find("/" + name, slash) != std::string::npos)
            return fs::path(line.substr(slash)).parent_path();
    }
    return {};
}

}  // namespace

// Every way a module can fail to open gives a text that names the file and says why.
TEST(ModuleLoader, FailuresNameTheFile)
{
    const TempDir dir;
    std::ofstream(dir / "velmarion_text_module.so") << "not a shared object\n";
    const fs::path pugixml_folder = folder_of_mapped("libpugixml.so");
    ASSERT_FALSE(pugixml_folder.empty());
    struct Case {
        const char* what;
        fs::path folder;
        std::string file;
        std::uint32_t interface;
        std::string expected;  // the whole error, or its start up to the system's reason
    };
    const Case cases[] = {
        // Missing or not a module at all
        {"no such file", dir.path(), "velmarion_none_module.so", 1,
         "cannot load " + (dir / "velmarion_none_module.so").string() + ": "},
        {"a text file", dir.path(), "velmarion_text_module.so", 1,
         "cannot load " + (dir / "velmarion_text_module.so").string() + ": "},
        {"a library without the entry", pugixml_folder, "libpugixml.so.1", 1,
         "cannot load " + (pugixml_folder / "libpugixml.so.1").string() + ": it has no velmarion_module"},
        // Never the current folder or a relative one
        {"a relative folder", "build", Http_Module_File, HttpModule::interface,
         std::string("cannot load ") + Http_Module_File + ": the program's own folder is unknown"},
        {"no folder", {}, Http_Module_File, HttpModule::interface,
         std::string("cannot load ") + Http_Module_File + ": the program's own folder is unknown"},
        // A module of another build
        {"another interface", module_folder(), Http_Module_File, HttpModule::interface + 1000,
         "cannot load " + (module_folder() / Http_Module_File).string() +
             ": it was built for another version of the program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded<const void*> opened = open_module(c.folder, c.file, c.interface);
        EXPECT_EQ(opened.value, nullptr);
        if (c.expected.ends_with(": ")) {  // the system's reason follows
            EXPECT_TRUE(opened.error.starts_with(c.expected)) << opened.error;
            EXPECT_GT(opened.error.size(), c.expected.size());
        } else {
            EXPECT_EQ(opened.error, c.expected);
        }
    }
}

// The modules built beside the programs open, each table by its own interface number.
TEST(ModuleLoader, ModulesBesideTheProgramOpen)
{
    struct Case {
        const char* file;
        std::uint32_t interface;
    };
    const Case cases[] = {
        {Http_Module_File, HttpModule::interface},
        {Archive_Module_File, ArchiveModule::interface},
        {Snmp_Module_File, SnmpRequestModule::interface},
        {Snmp_Module_File, MibParserModule::interface},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded<const void*> opened = open_module(module_folder(), c.file, c.interface);
        EXPECT_EQ(opened.error, "");
        EXPECT_NE(opened.value, nullptr);
    }
    // The first call opens the module and keeps its table; a request through it works.
    const Loaded<const HttpModule*>& http = module_table<HttpModule>(Http_Module_File);
    ASSERT_TRUE(http) << http.error;
    EXPECT_EQ(&module_table<HttpModule>(Http_Module_File), &http);
    EXPECT_EQ(http.value->get_text("not a url", {}), "");
}

#include "common/module_loader.h"

#include <dlfcn.h>

#include <string>

namespace fs = std::filesystem;

fs::path module_folder()
{
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : executable.parent_path();
}

namespace {

// dlerror() starts with the file's path when it names one; the caller's text names it already.
std::string loader_reason(const std::string& path)
{
    const char* error = dlerror();
    std::string reason = error ? error : "unknown error";
    if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
    return reason;
}

}  // namespace

Loaded<const void*> open_module(const fs::path& folder, std::string_view file, std::uint32_t interface)
{
    const fs::path path = folder / file;
    const std::string cannot_load = "cannot load " + path.string() + ": ";
    if (folder.empty() || !folder.is_absolute())
        return {nullptr, "cannot load " + std::string(file) + ": the program's own folder is unknown"};
    // An absolute path, so the loader searches nowhere; RTLD_NOW finds a missing symbol here rather than
    // at the first call. The module is never closed: Qt and net-snmp keep state that outlives any call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, cannot_load + loader_reason(path.string())};
    const auto entry = reinterpret_cast<ModuleEntry>(dlsym(handle, Module_Entry_Name));
    if (!entry) return {nullptr, cannot_load + "it has no " + Module_Entry_Name};
    const void* table = entry(interface);
    if (!table) return {nullptr, cannot_load + "it was built for another version of the program"};
    return {table, {}};
}

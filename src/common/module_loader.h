#pragma once
// The libraries that only a few commands need (the PDF writer over QtGui, net-snmp, libzip, libcurl) are
// modules of this program, opened on first use, so that a process maps only what it uses. A module is
// taken from the running program's own folder alone: never from the current folder or a path from the
// environment, which would let anyone who can set those run code in the program.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "common/result.h"

// Every module exports one C function of this name and type: it returns the module's table of
// functions when `interface` is the one it was built for, and null otherwise.
inline constexpr const char* Module_Entry_Name = "velmarion_module";
using ModuleEntry = const void* (*)(std::uint32_t interface);

// The folder the running program lies in, from /proc/self/exe (links resolved); empty when it cannot be
// read.
std::filesystem::path module_folder();

// Opens `file` in `folder` (an absolute folder; a relative or empty one is refused) and returns what its
// entry gives for `interface`. Fails, with a text that names the file, when it is missing, cannot be
// loaded, has no entry or was built for another interface. A module stays loaded for the process.
Loaded<const void*> open_module(const std::filesystem::path& folder, std::string_view file, std::uint32_t interface);

// The table of module `file`, beside the running program, typed; opened once per process, and a
// failure is kept too, so each call after the first costs nothing.
template <class Table>
const Loaded<const Table*>& module_table(std::string_view file)
{
    static const Loaded<const Table*> table = [file] {
        const Loaded<const void*> opened = open_module(module_folder(), file, Table::interface);
        return Loaded<const Table*>{static_cast<const Table*>(opened.value), opened.error};
    }();
    return table;
}

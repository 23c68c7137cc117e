#pragma once
// The table of velmarion_http_module, the module that holds libcurl (common/module_loader.h). A change
// to the table or to a type it passes gives `interface` a new number.
#include <cstdint>
#include <string>

#include "options/http_get.h"

struct HttpModule {
    static constexpr std::uint32_t interface = 1;
    std::string (*get_text)(const std::string& url, const HttpLimits& limits);
};

inline constexpr const char* Http_Module_File = "velmarion_http_module.so";

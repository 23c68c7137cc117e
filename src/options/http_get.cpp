#include "options/http_get.h"

#include "common/module_loader.h"
#include "options/http_module.h"
#include "options/version_check.h"

std::string http_get_text(const std::string& url, const HttpLimits& limits)
{
    // A module that cannot be loaded is one more way for the request to fail, which gives no text.
    const Loaded<const HttpModule*>& module = module_table<HttpModule>(Http_Module_File);
    return module ? module.value->get_text(url, limits) : std::string();
}

std::string http_get_version_answer(const std::string& url) { return http_get_text(url); }

/*
 * Passes requests on to the function table of the loaded module and turns a failed load into a
 * status or an answer that carries the load error; the byte-size helpers work without the module.
 */
#include "snmp/snmp_request.h"

#include <cstdlib>

#include "common/module_loader.h"
#include "snmp/snmp_request_module.h"

namespace {

const Loaded<const SnmpRequestModule*>& request_module()
{
    return module_table<SnmpRequestModule>(Snmp_Module_File);
}

}  // namespace

std::size_t signed_bytes(long long value)
{
    std::size_t bytes = 1;
    while (bytes < 8) {
        // 128 is not below the one-byte limit of 128 and so takes 2 bytes, while -128 still fits
        // in 1.
        const long long limit = 1LL << (8 * bytes - 1);
        if (value >= -limit && value < limit) break;
        ++bytes;
    }
    return bytes;
}

std::size_t unsigned_bytes(unsigned long long value)
{
    std::size_t bytes = 1;
    while (bytes < 8 && (value >> (8 * bytes)) != 0) ++bytes;
    return bytes;
}

Status snmp_module_status()
{
    return request_module() ? Status{} : Status::failure(request_module().error);
}

// The last argument, 0, keeps a MIBS value that is already set.
void settle_snmp_environment() { setenv("MIBS", "", 0); }

void init_net_snmp_once()
{
    if (const auto& module = request_module()) module.value->init();
}

SnmpAnswer snmp_request(const SnmpTarget& target, std::string_view oid, bool next)
{
    const auto& module = request_module();
    if (module) return module.value->request(target, oid, next);
    // The kind stays at its default, `failed`, so just the error is filled in.
    SnmpAnswer answer;
    answer.error = module.error;
    return answer;
}

std::vector<SnmpAnswer> snmp_bulk_request(const SnmpTarget& target, std::string_view oid, int max_repetitions)
{
    const auto& module = request_module();
    if (module) return module.value->bulk(target, oid, max_repetitions);
    SnmpAnswer answer;
    answer.error = module.error;
    return {answer};
}

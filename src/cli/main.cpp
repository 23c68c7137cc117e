#include <exception>
#include <iostream>
#include <malloc.h>
#include <unistd.h>

#include "cli/output_stream.h"
#include "snmp/snmp_request.h"

int main(int argc, char** argv)
{
    // A command lives for milliseconds: memory it frees is better kept for its next allocations than
    // given back to the system and asked for again, page by page.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    settle_snmp_environment();
    try {
        return run_cli_to(std::vector<std::string>(argv + 1, argv + argc), STDOUT_FILENO, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "velmarion-cli: " << e.what() << "\n";
        return 1;
    }
}

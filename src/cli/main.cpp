#include <exception>
#include <iostream>
#include <unistd.h>

#include "cli/output_stream.h"
#include "snmp/snmp_request.h"

int main(int argc, char** argv)
{
    settle_snmp_environment();
    try {
        return run_cli_to(std::vector<std::string>(argv + 1, argv + argc), STDOUT_FILENO, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "velmarion-cli: " << e.what() << "\n";
        return 1;
    }
}

#include <exception>
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv)
{
    try {
        return run_cli(Args(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "velmarion-cli: " << e.what() << "\n";
        return 1;
    }
}

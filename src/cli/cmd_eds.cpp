#include "cli/commands.h"

int cmd_eds(const Args&, std::ostream&, std::ostream& err)
{
    err << "velmarion-cli eds: not available in this build\n";
    return 2;
}

#include "cli/commands.h"

int cmd_check(const Args&, std::ostream&, std::ostream& err)
{
    err << "velmarion-cli check: not available in this build\n";
    return 2;
}

#include "cli/commands.h"

int cmd_build_image(const Args&, std::ostream&, std::ostream& err)
{
    err << "velmarion-cli build-image: not available in this build\n";
    return 2;
}

int cmd_dump_image(const Args&, std::ostream&, std::ostream& err)
{
    err << "velmarion-cli dump-image: not available in this build\n";
    return 2;
}

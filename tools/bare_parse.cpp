// The floor tools/measure_cli holds the command-line tool against: a process that does nothing but
// parse the given project files with pugixml, as the readers parse them, and links nothing else.
#include <cstdio>

#include <pugixml.hpp>

int main(int argc, char** argv)
{
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_file(argv[i], pugi::parse_default | pugi::parse_comments | pugi::parse_declaration);
        if (!parsed) {
            std::fprintf(stderr, "%s: %s\n", argv[i], parsed.description());
            status = 1;
        }
    }
    return status;
}

// The floor tools/measure_cli holds the command-line tool against: a process that does nothing but
// parse the given project files with pugixml, as the readers parse them, and links nothing else.
// With --write FILE BYTES it then also replaces FILE with that many bytes the way any careful program
// does (a temporary file beside it, written, flushed to disk, renamed over FILE, the folder flushed):
// the floor of a command whose output must survive a power cut, since no amount of work saved in the
// program makes the disk answer sooner.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include <pugixml.hpp>

namespace {

bool replace_durably(const std::string& file, std::size_t bytes)
{
    const std::string temporary = file + ".floor-tmp";
    const std::string content(bytes, 'x');
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    const bool ok = done == content.size() && ::fsync(fd) == 0 && ::close(fd) == 0 &&
                    ::rename(temporary.c_str(), file.c_str()) == 0;
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    int status = 0;
    int first = 1;
    const char* output = nullptr;
    std::size_t output_bytes = 0;
    if (argc > 3 && std::strcmp(argv[1], "--write") == 0) {
        output = argv[2];
        output_bytes = std::strtoull(argv[3], nullptr, 10);
        first = 4;
    }
    for (int i = first; i < argc; ++i) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_file(argv[i], pugi::parse_default | pugi::parse_comments | pugi::parse_declaration);
        if (!parsed) {
            std::fprintf(stderr, "%s: %s\n", argv[i], parsed.description());
            status = 1;
        }
    }
    if (output && !replace_durably(output, output_bytes)) {
        std::perror(output);
        status = 1;
    }
    return status;
}

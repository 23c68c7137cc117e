// velmarion-cli dump-image over any bank.bin: the input as it is (mostly of the wrong size), and the
// input laid over the end of a zero image of the right size, so that the general record, the row counts
// and then the SNMP and CAN rows are what the fuzzer changes.
#include <sstream>

#include "cli/commands.h"
#include "fuzz_support.h"
#include "json_check.h"
#include "image/image_serialize.h"

namespace {

void dump(const std::filesystem::path& file, std::string_view bytes, bool right_size)
{
    fuzz::write_bytes(file, bytes);
    std::ostringstream out, err;
    const int code = run_cli({"dump-image", file.string()}, out, err);
    if (right_size != (code == 0)) fuzz::finding("dump-image accepts the wrong size or refuses the right one");
    if (code == 0 && !fuzz::JsonCheck::is_json(out.str())) fuzz::finding("a dump that is not JSON");
    if (code == 0 && !err.str().empty()) fuzz::finding("a dump with a message");
    if (code != 0 && err.str().empty()) fuzz::finding("a refusal without a message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file = fuzz::scratch() / "bank.bin";
    const std::string_view input = fuzz::as_text(data, size);
    dump(file, input, size == Image_Size);

    std::string image(Image_Size, '\0');
    const std::size_t take = std::min<std::size_t>(size, Image_Size);
    image.replace(Image_Size - take, take, input.substr(0, take));
    dump(file, image, true);
    return 0;
}

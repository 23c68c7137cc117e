// The EDS text over any PDO_CANopen.xml and SDO_Server_CANopen.xml (the input cut in two, see
// split_parts; a file without a part is missing). The text is ASCII lines, each ended by CR LF, the
// last one blank, and no section name is written twice.
#include <set>
#include <string_view>

#include "eds/eds.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path pdo = fuzz::scratch() / "PDO_CANopen.xml";
    static const std::filesystem::path sdo_server = fuzz::scratch() / "SDO_Server_CANopen.xml";
    fuzz::write_parts(fuzz::split_parts(fuzz::as_text(data, size), 2), {pdo, sdo_server});

    const Loaded<EdsContent> content = eds_text(pdo, sdo_server, LocalDateTime{2024, 2, 29, 0, 5});
    if (!content) {
        if (!content.value.text.empty()) fuzz::finding("a failed EDS with text");
        return 0;
    }
    const std::string& text = content.value.text;
    if (!text.ends_with("\r\n\r\n")) fuzz::finding("an EDS without its closing blank line");
    std::set<std::string_view> sections;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        const std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        if (line.starts_with('[') && !sections.insert(line).second) fuzz::finding("an EDS with a section twice");
        start = end == std::string::npos ? text.size() : end + 2;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || (c < 0x20 && c != '\r' && c != '\n')) fuzz::finding("an EDS byte that is not ASCII text");
        if (c == '\n' && (i == 0 || text[i - 1] != '\r')) fuzz::finding("a lone LF in an EDS");
        if (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) fuzz::finding("a lone CR in an EDS");
    }
    return 0;
}

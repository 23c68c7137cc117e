/*
 * Builds the addresses on the maker's site and decides from the server's text answer whether a
 * newer version exists. Check_Version passes the request address to `fetch` and the answer to
 * is_newer_version, which turns it and Software_Version into integers with Conv_Version and
 * compares them. An empty answer ends as false.
 */
#include "options/version_check.h"

#include "common/text.h"
#include "options/maker_url.h"
#include "state/product.h"

std::string_view maker_url() { return VELMARION_MAKER_URL; }

std::string home_page_url(std::string_view base) { return std::string(base) + "/HOME/default.asp?frompg=KS84Q13"; }

std::string version_request_url(std::string_view base)
{
    return std::string(base) + "/home/download/GetversionSW.asp?nomesw=KS84Q13";
}

std::string download_page_url(std::string_view base)
{
    return std::string(base) + "/Home/download/download.asp#KD84Q13";
}

std::string download_link(std::string_view link_text, std::string_view base)
{
    return "<a href=\"" + download_page_url(base) + "\">" + std::string(link_text) + "</a>";
}

int Conv_Version(std::string_view Ver_str)
{
    // Takes what follows the first blank, or the whole text without one.
    const std::size_t blank = Ver_str.find(' ');
    const std::string_view s = trim(blank == std::string_view::npos ? Ver_str : Ver_str.substr(blank + 1));
    if (utf8_length(s) < 5) return -1;
    const std::u32string chars = utf8_decode(s);
    // Character 1, the separator, is skipped unchecked: "1.001" gives "1001". Anything after the
    // fifth character is ignored.
    const std::u32string picked = {chars[0], chars[2], chars[3], chars[4]};
    return Text_To_Int(utf8_encode(picked), -1);
}

bool is_newer_version(std::string_view answer)
{
    const std::string t(trim(ascii_upper(answer)));
    if (t.empty() || t == "VER. 0.000") return false;
    const int own = Conv_Version(Software_Version);
    const int server = Conv_Version(trim(answer));
    // Without the -1 tests, an unreadable own version would make every readable answer look newer.
    return own != -1 && server != -1 && server > own;
}

bool Check_Version(std::string_view base, const std::function<std::string(const std::string&)>& fetch)
{
    return is_newer_version(fetch(version_request_url(base)));
}

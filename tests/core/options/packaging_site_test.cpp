// What the packages tell software centres and Debian about the program names the maker's site that
// the program links to, and no placeholder.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "common/file_io.h"
#include "options/version_check.h"

namespace {

namespace fs = std::filesystem;

std::string packaging_file(const char* name)
{
    const Loaded<std::string> text = read_file(fs::path(VELMARION_SOURCE_DIR) / "packaging" / name);
    EXPECT_TRUE(text) << text.error;
    return text.value;
}

// "www.korvex.com" of "http://www.korvex.com/HOME/...".
std::string host_of(const std::string& url)
{
    std::smatch match;
    return std::regex_search(url, match, std::regex("^[a-z]+://([^/:?#]+)")) ? match[1].str() : std::string();
}

// "korvex.com" of "www.korvex.com".
std::string domain_of(std::string host) { return host.starts_with("www.") ? host.substr(4) : host; }

// "com.korvex" of "korvex.com".
std::string reversed_domain(const std::string& domain)
{
    std::vector<std::string> labels;
    std::istringstream in(domain);
    for (std::string label; std::getline(in, label, '.');) labels.insert(labels.begin(), label);
    std::string reversed;
    for (const std::string& label : labels) reversed += (reversed.empty() ? "" : ".") + label;
    return reversed;
}

std::vector<std::string> all_matches(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

TEST(PackagingSite, TheMetainfoNamesTheMakersSite)
{
    const std::string metainfo = packaging_file("velmarion.metainfo.xml");
    const std::string host = host_of(home_page_url());
    ASSERT_FALSE(host.empty()) << home_page_url();
    // The id is the maker's domain reversed, then the program.
    EXPECT_EQ(reversed_domain("korvex.com"), "com.korvex");
    EXPECT_EQ(all_matches(metainfo, "<id>([^<]*)</id>"),
              std::vector<std::string>{reversed_domain(domain_of(host)) + ".velmarion"});
    // The home page is the one the About window links to, over https (software centres want it secure).
    const std::string home = home_page_url();
    EXPECT_EQ(all_matches(metainfo, "<url type=\"homepage\">([^<]*)</url>"),
              std::vector<std::string>{"https://" + home.substr(home.find("://") + 3)});
    const std::vector<std::string> urls = all_matches(metainfo, ">(https?://[^<]*)<");
    EXPECT_EQ(urls.size(), 4u);  // the home page and three screenshots
    for (const std::string& url : urls) EXPECT_EQ(host_of(url), host) << url;
}

TEST(PackagingSite, NoPlaceholderIsLeft)
{
    for (const char* name : {"velmarion.metainfo.xml", "velmarion.desktop", "debian/copyright", "debian/changelog",
                             "README.portable"}) {
        SCOPED_TRACE(name);
        const std::string text = packaging_file(name);
        EXPECT_EQ(text.find("example."), std::string::npos);
        EXPECT_EQ(text.find(".invalid"), std::string::npos);
    }
    const std::string host = host_of(home_page_url());
    const std::string copyright = packaging_file("debian/copyright");
    EXPECT_NE(copyright.find("Upstream-Contact: Velmarion developers <velmarion@" + domain_of(host) + ">"),
              std::string::npos);
    EXPECT_NE(copyright.find("Source: https://" + host + "/"), std::string::npos);
}

}  // namespace

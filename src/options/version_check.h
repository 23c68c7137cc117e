#pragma once
// The check for a newer version of this software on the maker's web site.
#include <functional>
#include <string>
#include <string_view>

// The maker's web site, from the build setting VELMARION_MAKER_URL.
std::string_view maker_url();
std::string home_page_url(std::string_view base = maker_url());
std::string version_request_url(std::string_view base = maker_url());
std::string download_page_url(std::string_view base = maker_url());

// `<a href="ADDRESS">TEXT</a>`: the text of a link label that opens the download page.
std::string download_link(std::string_view link_text, std::string_view base = maker_url());

// The version number in an answer such as "VER. 1.001" (1001), or -1.
int Conv_Version(std::string_view Ver_str);

// True when the server's answer names a version newer than ours.
bool is_newer_version(std::string_view answer);

// The body of an HTTP/1.0 GET of `url`, without cookies; empty on any failure (no connection, a time-out,
// an HTTP error status).
std::string http_get_version_answer(const std::string& url);

// Asks the server at `base`; every failure counts as "no newer version". `fetch` replaces the HTTP
// request in tests.
bool Check_Version(std::string_view base = maker_url(),
                   const std::function<std::string(const std::string&)>& fetch = http_get_version_answer);

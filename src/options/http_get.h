#pragma once
// The one HTTP request of the program: a plain GET whose answer is a short text.
#include <cstddef>
#include <string>

struct HttpLimits {
    long connect_timeout_ms = 5000;
    long total_timeout_ms = 10000;
    std::size_t max_body = 4096;  // bytes kept; the rest of a longer answer is not read
};

// Accept header of the version request.
inline constexpr const char* Http_Accept =
    "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// The body of an HTTP/1.0 GET of `url` (http or https only), without cookies and without following
// redirects; empty on any failure: no connection, a time-out, an HTTP error status.
std::string http_get_text(const std::string& url, const HttpLimits& limits = {});

// velmarion_http_module: the HTTP GET over libcurl, loaded by http_get_text on its first call.
#include "options/http_module.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "state/product.h"

namespace {

// Gathers the answer while the transfer runs. `full` marks a stop made here at the limit, which
// libcurl reports with the same CURLE_WRITE_ERROR as any other refused write.
struct Body {
    std::string text;
    std::size_t limit = 0;
    bool full = false;
};

std::size_t keep_body(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    const std::size_t bytes = size * count;
    // `text` never grows past `limit`, so this unsigned subtraction cannot wrap round.
    const std::size_t room = body->limit - body->text.size();
    if (bytes <= room) {
        body->text.append(data, bytes);
        return bytes;
    }
    // With a limit of 4096 and 4000 bytes held, a chunk of 200 adds its first 96 and ends the
    // transfer. An answer of exactly 4096 bytes still fits and leaves `full` false.
    body->text.append(data, room);
    body->full = true;
    return 0;  // stops the transfer: the rest of the answer is not wanted
}

void init_curl_once()
{
    // call_once lets several threads make their first request together: one runs the global set-up
    // and the others wait until it is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// The chain stops at the first option libcurl refuses, and the caller then sends nothing, so no
// request goes out with a limit missing. libcurl keeps only the pointers to `headers` and `body`,
// which must therefore outlive the transfer.
bool set_options(CURL* curl, const std::string& url, const HttpLimits& limits, curl_slist* headers, Body& body)
{
    static const std::string user_agent = "Velmarion/" + std::string(Software_Version);
    // Each request has a fresh handle and no cookie file, so no cookie is ever stored or sent.
    return curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0)) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent.c_str()) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.total_timeout_ms) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep_body) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body) == CURLE_OK;
}

std::string curl_get_text(const std::string& url, const HttpLimits& limits)
{
    init_curl_once();
    const Easy curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return {};
    const HeaderList headers(curl_slist_append(nullptr, (std::string("Accept: ") + Http_Accept).c_str()),
                              curl_slist_free_all);
    if (!headers) return {};
    Body body{.text = {}, .limit = limits.max_body, .full = false};
    if (!set_options(curl.get(), url, limits, headers.get(), body)) return {};
    const CURLcode result = curl_easy_perform(curl.get());
    // An answer cut at the limit counts as a success and gives its first `max_body` bytes. After
    // any other error, such as a time-out halfway, the part already received is dropped.
    if (result == CURLE_OK || (result == CURLE_WRITE_ERROR && body.full)) return body.text;
    return {};
}

constexpr HttpModule table{.get_text = curl_get_text};

}  // namespace

// C linkage keeps the exported name unmangled, so it can be looked up as plain text. A caller
// built for another interface number gets null instead of a table whose layout it would misread.
extern "C" __attribute__((visibility("default"))) const void* velmarion_module(std::uint32_t interface)
{
    return interface == HttpModule::interface ? &table : nullptr;
}

#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "server/HttpRouter.h"

namespace orv::server {

// The server's own HTML pages (the sandbox offerwall, the operator's console): whole
// documents with one inline style sheet and no script or outside resource.
class HtmlPage {
public:
    // A text/html answer with `status`: a document titled `title` (escaped here) with `body`
    // (already HTML) and the style sheet `style`. It carries nosniff, Cache-Control: no-store
    // and a Content-Security-Policy that allows only that style sheet (by its hash), data:
    // images and forms that post back to this server, and no framing.
    static RouteReply Reply(int status, std::string_view title, std::string_view style, const std::string& body);
    // `text` with &, <, >, " and ' as character references.
    static std::string Escape(std::string_view text);
    // A whole number with thousands separators: "2,500".
    static std::string Thousands(uint64_t number);
    // Whether a form came from this server's own page: its Origin, or without one its Referer,
    // is http(s)://`host` (the request's Host header). An opaque origin ("null") is not.
    static bool FromOwnPage(std::string_view origin, std::string_view referer, std::string_view host);
};

}  // namespace orv::server

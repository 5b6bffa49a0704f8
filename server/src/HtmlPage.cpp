/*
 * Builds complete HTML replies with strict browser headers and checks whether a posted form came
 * from this server's own pages. Reply escapes the title but inserts body as given, so text values
 * have to go through Escape before they enter it. FromOwnPage picks the Origin or the Referer and
 * OnHost judges it; no state is kept between calls.
 */
#include "server/HtmlPage.h"

#include <algorithm>
#include <cctype>

#include "server/Crypto.h"

namespace orv::server {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size check comes first because std::equal gets no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether `url` is "http://HOST" or "https://HOST", followed by nothing or by a path.
bool OnHost(std::string_view url, std::string_view host) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.size() < scheme.size() || !EqualsIgnoringCase(url.substr(0, scheme.size()), scheme)) continue;
        const std::string_view rest = url.substr(scheme.size());
        const std::string_view authority = rest.substr(0, rest.find('/'));
        return !host.empty() && EqualsIgnoringCase(authority, host);
    }
    return false;
}

}  // namespace

RouteReply HtmlPage::Reply(int status, std::string_view title, std::string_view style, const std::string& body) {
    RouteReply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    // The policy's hash covers the exact bytes of style, so adding even a newline inside the style
    // tags would make browsers drop the sheet.
    reply.body = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                 "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
                 Escape(title) + "</title><style>" + std::string(style) + "</style></head><body>" + body +
                 "</body></html>\n";
    reply.headers = {{"X-Content-Type-Options", "nosniff"},
                     {"Content-Security-Policy", "default-src 'none'; style-src 'sha256-" +
                                                     Crypto::Sha256Base64(style) +
                                                     "'; img-src data:; form-action 'self'; base-uri 'none'; "
                                                     "frame-ancestors 'none'"},
                     {"Cache-Control", "no-store"}};
    return reply;
}

std::string HtmlPage::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::string HtmlPage::Thousands(uint64_t number) {
    std::string digits = std::to_string(number);
    // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567, then
    // 1,234,567.
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

bool HtmlPage::FromOwnPage(std::string_view origin, std::string_view referer, std::string_view host) {
    // A non-empty Origin decides alone; if it fails, the Referer is not consulted.
    if (!origin.empty()) return OnHost(origin, host);
    return !referer.empty() && OnHost(referer, host);
}

}  // namespace orv::server

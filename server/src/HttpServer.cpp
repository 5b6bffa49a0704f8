#include "HttpServer.h"

#include <httplib.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "GameService.h"
#include "platform/json/JsonRead.h"
#include "platform/log/Log.h"

namespace orv::server {

using platform::Json;
using platform::Log;

namespace {

constexpr const char* kJson = "application/json";

ErrorKind KindOfStatus(int status) {
    switch (status) {
        case 400: return ErrorKind::Malformed;
        case 401: return ErrorKind::Unauthorized;
        case 403: return ErrorKind::Forbidden;
        case 404: return ErrorKind::NotFound;
        case 413: return ErrorKind::TooLarge;
        case 422: return ErrorKind::ServerFunction;
        default: return status < 500 ? ErrorKind::Malformed : ErrorKind::CloudStorage;
    }
}

void WriteError(httplib::Response& res, ErrorKind kind, const std::string& message) {
    res.status = ErrorKindStatus(kind);
    res.set_content(Json{{"error", {{"kind", ErrorKindName(kind)}, {"message", message}}}}.dump(), kJson);
}

void WriteJson(httplib::Response& res, const Json& body) {
    res.status = 200;
    res.set_content(body.dump(), kJson);
}

// The body as a JSON object nested at most kMaxJsonDepth deep; an empty body counts as {}.
Json BodyObject(const httplib::Request& req) {
    if (req.body.empty()) return Json::object();
    auto body = platform::ParseJsonBounded(req.body);
    if (!body || !body->is_object()) {
        throw ServiceError(ErrorKind::Malformed, "the body must be a JSON object nested at most " +
                                                     std::to_string(platform::kMaxJsonDepth) + " deep");
    }
    return *std::move(body);
}

std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    if (header.size() <= kScheme.size() ||
        !std::equal(kScheme.begin(), kScheme.end(), header.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                std::tolower(static_cast<unsigned char>(b)); })) {
        throw ServiceError(ErrorKind::Unauthorized, "missing bearer token");
    }
    return header.substr(kScheme.size());
}

std::vector<std::string> SplitKeys(const std::string& text) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) keys.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return keys;
}

}  // namespace

struct HttpServer::Impl {
    Impl(GameService& service, std::string host) : service(service), host(std::move(host)) {
        server.set_payload_max_length(GameService::kMaxBodyBytes);
        // Headers and body leave in separate writes; without this each response waits for
        // the peer's delayed acknowledgement.
        server.set_tcp_nodelay(true);
        server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&,
                                                                          httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const ErrorKind kind = KindOfStatus(res.status);
            const int status = res.status;
            WriteError(res, kind, status == 404 ? "no such route"
                                  : status == 413 ? "request body larger than 256 KiB"
                                                  : "request failed");
            res.status = status;
            return httplib::Server::HandlerResponse::Handled;
        }));
        // A body must announce its length: cpp-httplib reads a chunked body whole before any
        // size limit applies.
        server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            if (!req.has_header("Transfer-Encoding")) return httplib::Server::HandlerResponse::Unhandled;
            WriteError(res, ErrorKind::Malformed, "a request body needs a Content-Length");
            res.status = 411;
            res.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        });
        server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            WriteError(res, ErrorKind::CloudStorage, "internal error");
        });
        Routes();
    }

    using Body = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Runs a route, turning failures into error responses.
    static httplib::Server::Handler Guarded(Body body) {
        return [body = std::move(body)](const httplib::Request& req, httplib::Response& res) {
            try {
                body(req, res);
            } catch (const ServiceError& error) {
                WriteError(res, error.Kind(), error.what());
            } catch (const Json::exception& error) {
                WriteError(res, ErrorKind::Malformed, error.what());
            } catch (const std::exception& error) {
                Log::Error(std::string("[HttpServer] ") + req.method + " " + req.path + ": " + error.what());
                WriteError(res, ErrorKind::CloudStorage, "internal error");
            }
        };
    }

    std::string Player(const httplib::Request& req) const { return service.Authenticate(BearerToken(req)); }

    void Routes() {
        server.Get("/healthz", Guarded([](const auto&, auto& res) { WriteJson(res, {{"ok", true}}); }));
        server.Get("/v1/remote-config", Guarded([this](const auto&, auto& res) {
            WriteJson(res, service.RemoteConfig());
        }));
        server.Post("/v1/auth/anonymous", Guarded([this](const auto& req, auto& res) {
            Json body = BodyObject(req);
            std::optional<std::string> token;
            if (body.contains("token")) {
                if (!body["token"].is_string()) throw ServiceError(ErrorKind::Malformed, "token must be a string");
                token = body["token"].template get<std::string>();
            }
            SignInResult signedIn = service.SignInAnonymous(token);
            WriteJson(res, {{"playerId", signedIn.playerId}, {"token", signedIn.token}});
        }));
        server.Get("/v1/player/items", Guarded([this](const auto& req, auto& res) {
            const std::string player = Player(req);
            Json items = req.has_param("keys") ? service.LoadItems(player, SplitKeys(req.get_param_value("keys")))
                                               : service.LoadItems(player);
            WriteJson(res, {{"items", std::move(items)}});
        }));
        server.Put("/v1/player/items", Guarded([this](const auto& req, auto& res) {
            const std::string player = Player(req);
            Json body = BodyObject(req);
            if (!body.contains("items")) throw ServiceError(ErrorKind::Malformed, "missing items");
            service.SaveItems(player, body["items"]);
            WriteJson(res, {{"ok", true}});
        }));
        server.Get(R"(/v1/collections/([^/]+))", Guarded([this](const auto& req, auto& res) {
            Player(req);
            WriteJson(res, {{"items", service.LoadCollection(req.matches[1])}});
        }));
        server.Post(R"(/v1/functions/([^/]+)/([^/]+))", Guarded([this](const auto& req, auto& res) {
            const std::string player = Player(req);
            Json body = BodyObject(req);
            Json args = body.contains("args") ? body["args"] : Json::object();
            WriteJson(res, {{"result", service.CallFunction(player, req.matches[1], req.matches[2], args)}});
        }));
        server.Put(R"(/v1/player/files/([^/]+))", Guarded([this](const auto& req, auto& res) {
            const std::string player = Player(req);
            service.SavePlayerFile(player, req.matches[1], req.body);
            WriteJson(res, {{"ok", true}});
        }));
        server.Post("/v1/analytics/events", Guarded([this](const auto& req, auto& res) {
            const std::string player = Player(req);
            Json body = BodyObject(req);
            if (!body.contains("events")) throw ServiceError(ErrorKind::Malformed, "missing events");
            service.RecordEvents(player, body["events"]);
            WriteJson(res, {{"ok", true}});
        }));
        server.Post(R"(/v1/admin/players/([^/]+)/support-grant)", Guarded([this](const auto& req, auto& res) {
            if (!service.AdminRoutesEnabled()) throw ServiceError(ErrorKind::NotFound, "admin routes are off");
            if (!service.IsAdminToken(BearerToken(req))) {
                throw ServiceError(ErrorKind::Unauthorized, "admin token required");
            }
            Json body = BodyObject(req);
            auto coins = body.find("coins");
            if (coins == body.end() || !coins->is_number_unsigned()) {
                throw ServiceError(ErrorKind::Malformed, "coins must be a positive whole number");
            }
            const uint64_t pending = service.GrantSupport(req.matches[1], coins->template get<uint64_t>());
            WriteJson(res, {{"SupportCoinGrant", pending}});
        }));
        server.Get("/v1/offerwall/callback", Guarded([this](const auto& req, auto& res) {
            for (const char* name : {"user_id", "coins", "trans_id", "sig"}) {
                if (!req.has_param(name)) {
                    throw ServiceError(ErrorKind::Malformed, std::string("missing parameter ") + name);
                }
            }
            const OfferwallResult result = service.CreditOfferwallReward(
                req.get_param_value("user_id"), req.get_param_value("coins"), req.get_param_value("trans_id"),
                req.get_param_value("sig"));
            WriteJson(res, {{"ok", true}, {"credited", result == OfferwallResult::Credited}});
        }));
    }

    GameService& service;
    std::string host;
    httplib::Server server;
    std::thread thread;
    std::atomic<int> port{0};
    std::atomic<bool> finished{false};
};

HttpServer::HttpServer(GameService& service, std::string host)
    : impl_(std::make_unique<Impl>(service, std::move(host))) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Bind(int port) {
    const int bound = port == 0 ? impl_->server.bind_to_any_port(impl_->host)
                                : (impl_->server.bind_to_port(impl_->host, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on " + impl_->host + ":" + std::to_string(port));
    }
    impl_->port = bound;
    return bound;
}

void HttpServer::Run() { impl_->server.listen_after_bind(); }

int HttpServer::Start(int port) {
    const int bound = Bind(port);
    impl_->finished = false;
    impl_->thread = std::thread([this] {
        Run();
        impl_->finished = true;
    });
    // stop() only takes effect on a running server.
    while (!impl_->server.is_running() && !impl_->finished) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

void HttpServer::Stop() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

const std::string& HttpServer::Host() const { return impl_->host; }

int HttpServer::Port() const { return impl_->port; }

}  // namespace orv::server

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/ServerSettings.h"

namespace orv::server {

class GameService;

// The JSON-over-HTTP transport of a GameService (see server/README.md for the protocol),
// event-driven: idle keep-alive connections and slow clients hold no thread. Listens on
// `host` (127.0.0.1 unless told otherwise) within `limits`; malformed requests, unknown
// routes, oversized requests, missing tokens and requests beyond the rates get an error
// response, never a crash. One access-log line per request (see AccessLog) goes to
// `accessLog`, standard error when it is empty.
class HttpServer {
public:
    explicit HttpServer(GameService& service, std::string host = "127.0.0.1", HttpLimits limits = {},
                        std::function<void(std::string_view text)> accessLog = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds `port` (0: any free port) and returns the bound port; throws
    // std::runtime_error when the address cannot be bound.
    int Bind(int port);
    // Serves until Stop(); call after Bind().
    void Run();
    // Bind() and serve on threads of its own; returns the bound port.
    int Start(int port);
    // Stops serving and joins the threads Start() made. Safe to call more than once and
    // from another thread than Run()'s.
    void Stop();

    const std::string& Host() const;
    int Port() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orv::server

#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace orv::testing {

// A server on 127.0.0.1 that reads each request (headers and a Content-Length body) and
// answers it with the bytes it was given, whatever they are, then closes the connection:
// for clients fed broken or hostile responses.
class RawHttpServer {
public:
    RawHttpServer();
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The bytes of every later answer.
    void SetAnswer(std::string_view answer);
    // Writes as much of `bytes` to `socket` as the peer takes, resuming interrupted writes.
    static void SendAll(int socket, std::string_view bytes);

private:
    void Serve();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::string answer_;
    std::thread thread_;
};

}  // namespace orv::testing

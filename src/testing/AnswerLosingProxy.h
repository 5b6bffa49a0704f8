#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv::testing {

// A loopback HTTP proxy in front of a server that can lose an answer, as a gateway does when
// it times out after the server has done the work: the next request whose bytes hold the
// trigger reaches the server and is answered there, and the client gets "504 Gateway
// Timeout" instead. Everything else passes through. Stops on destruction.
class AnswerLosingProxy {
public:
    explicit AnswerLosingProxy(int upstreamPort);
    ~AnswerLosingProxy();
    AnswerLosingProxy(const AnswerLosingProxy&) = delete;
    AnswerLosingProxy& operator=(const AnswerLosingProxy&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void LoseNextAnswerTo(std::string trigger);
    int AnswersLost() const { return lost_; }

private:
    void Accept();
    void Relay(int client);
    // Whether `request` holds the pending trigger; it is then spent.
    bool TakeTrigger(const std::string& request);

    int upstreamPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> lost_{0};
    std::mutex mutex_;
    std::string trigger_;
    std::thread acceptor_;
    std::vector<std::thread> relays_;
};

}  // namespace orv::testing

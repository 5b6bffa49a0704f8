#pragma once
#include <filesystem>
#include <string>

#include "testing/ChildProcess.h"

namespace orv::testing {

// An orvanta-cloud server (`executable`) on a free loopback port over `database`, with the
// shipped remote configuration unless another file is given; stopped on destruction.
class CloudServerProcess {
public:
    CloudServerProcess(const std::string& executable, const std::filesystem::path& database,
                       const std::filesystem::path& settings, std::filesystem::path remoteConfig = {},
                       int port = 0);

    // 0 when the server did not report its port (the test has failed then).
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT".
    std::string Url() const;

private:
    ChildProcess child_;
    int port_ = 0;
};

}  // namespace orv::testing

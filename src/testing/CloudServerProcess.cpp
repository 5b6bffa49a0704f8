/*
 * Starts the server as a child process and blocks on its first line of output, which tells the
 * port that Port and Url then report.
 */
#include "testing/CloudServerProcess.h"

#include <gtest/gtest.h>

namespace orv::testing {

CloudServerProcess::CloudServerProcess(const std::string& executable, const std::filesystem::path& database,
                                       const std::filesystem::path& settings, std::filesystem::path remoteConfig,
                                       int port)
    : child_({executable, "serve", "--port", std::to_string(port), "--db", database.string(), "--remote-config",
              remoteConfig.empty() ? std::string(ORV_ASSETS_DIR "/remote-config.json") : remoteConfig.string(),
              "--settings", settings.string()}) {
    const std::string line = child_.ReadLine();
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) == 0) port_ = std::stoi(line.substr(prefix.size()));
    if (port_ == 0) ADD_FAILURE() << "orvanta-cloud did not report its port: " << line;
}

std::string CloudServerProcess::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace orv::testing

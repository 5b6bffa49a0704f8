/*
 * Looks up node, runs the install script, then launches the store as a child process and takes its
 * port from the first line it prints. Object() goes around HTTP and reads the stored file from
 * disk, so a test can compare what really arrived.
 */
#include "testing/ObjectStoreProcess.h"

#include <fstream>
#include <iterator>

#include "testing/Shell.h"

namespace orv::testing {

ObjectStoreProcess::ObjectStoreProcess(std::filesystem::path installDir, std::filesystem::path storeDir,
                                       std::string bucket)
    : installDir_(std::move(installDir)), storeDir_(std::move(storeDir)), bucket_(std::move(bucket)) {}

std::string ObjectStoreProcess::Unavailable() {
    return Shell::Run("command -v node").status == 0 ? std::string()
                                                     : "Node.js is not installed: the object-store tests need it";
}

std::string ObjectStoreProcess::Start() {
    const Shell::Result node = Shell::Run("command -v node");
    if (node.status != 0) return Unavailable();
    // Shell::Run keeps standard output alone, so 2>&1 is what brings the script's error text into
    // the failure message.
    const Shell::Result install = Shell::Run("bash " + Shell::Quote(std::string(ORV_SOURCE_DIR) + "/tools/s3rver/install.sh") +
                                             " " + Shell::Quote(installDir_.string()) + " 2>&1");
    if (install.status != 0) return "installing s3rver from tools/s3rver/package-lock.json failed: " + install.output;
    // The lookup's output ends in a newline, which must not become part of the program path.
    process_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        node.output.substr(0, node.output.find('\n')), (installDir_ / "serve.js").string(), storeDir_.string(), bucket_});
    const std::string line = process_->ReadLine(std::chrono::seconds(30));
    if (!line.starts_with("listening ")) return "s3rver did not start: " + line;
    // "listening " is ten characters long, so "listening 4568" leaves "4568".
    endpoint_ = "http://127.0.0.1:" + line.substr(10);
    return {};
}

std::optional<std::string> ObjectStoreProcess::Object(const std::string& key) const {
    std::ifstream in(storeDir_ / bucket_ / (key + "._S3rver_object"), std::ios::binary);
    // A missing file gives nullopt, while an empty object gives an empty string.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace orv::testing

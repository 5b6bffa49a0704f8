#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/json/Json.h"
#include "testing/ChildProcess.h"

namespace orv::testing {

// Chromium without a window, driven through its DevTools protocol over a pipe: one page that
// a test opens, reads and clicks in as a player would, so forms are sent by the browser itself
// (with its own Origin and Referer). Only loopback is reached: every other host goes to a
// closed proxy port. The browser is closed with the object; it gets SIGTERM when the test
// process dies. A failed command is a test failure and gives an empty value.
class HeadlessBrowser {
public:
    // `chromium`: the program; `profile`: a folder for its user data.
    HeadlessBrowser(const std::string& chromium, const std::filesystem::path& profile);
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    // Loads `url` and returns the page's DOM once it has loaded.
    std::string Open(const std::string& url);
    // The value of a JavaScript expression evaluated in the page.
    platform::Json Evaluate(const std::string& expression);
    // Clicks the first element matching the CSS `selector` and returns the DOM of the page the
    // click leads to, once loaded.
    std::string ClickAndWait(const std::string& selector);

private:
    // Sends a protocol command (to the page's session unless `toBrowser`) and returns its result.
    platform::Json Command(const std::string& method, platform::Json params, bool toBrowser = false);
    // When the page's document began (performance.timeOrigin); 0 when unknown.
    double TimeOrigin();
    // Waits until the page's document is not `previous` (its time origin) and has loaded.
    std::string AwaitLoad(double previous);
    // Evaluates without failing the test while a navigation replaces the document.
    std::optional<platform::Json> TryEvaluate(const std::string& expression);

    std::unique_ptr<ChildProcess> process_;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    std::string pending_;
    int nextId_ = 1;
    std::string session_;
    std::chrono::seconds timeout_{30};
};

}  // namespace orv::testing

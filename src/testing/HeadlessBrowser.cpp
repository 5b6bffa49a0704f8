/*
 * Starts a browser with two pipes and drives one page in it by JSON messages, each ended by a NUL.
 * The constructor creates the page and attaches to it; the session id it gets addresses later
 * commands to that page. Everything goes through Command, which sends one message and reads until
 * the answer with the same id arrives, keeping surplus bytes in pending_. Open and ClickAndWait
 * note the current document's time origin first, start the navigation, then poll until another
 * document has loaded.
 */
#include "testing/HeadlessBrowser.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace orv::testing {

using platform::Json;

HeadlessBrowser::HeadlessBrowser(const std::string& chromium, const std::filesystem::path& profile) {
    // The browser reads commands from descriptor 3 and writes its answers to 4.
    int commands[2];
    int answers[2];
    // Close-on-exec keeps this process's own pipe ends out of the browser. The two ends meant for
    // it are passed on by ChildProcess, whose dup2 onto 3 and 4 leaves them open across exec.
    if (::pipe2(commands, O_CLOEXEC) != 0) return;
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(commands[0]);
        ::close(commands[1]);
        return;
    }
    // The shell only discards the browser's error output: $0 is the browser's path and $@ its
    // options. Through exec the browser takes over the shell's pid, so the signals of ChildProcess
    // reach it directly.
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null", chromium, "--headless",
                                 "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                                 "--proxy-server=127.0.0.1:9", "--user-data-dir=" + profile.string(),
                                 "--remote-debugging-pipe", "about:blank"},
        std::vector<int>{commands[0], answers[1]});
    ::close(commands[0]);
    ::close(answers[1]);
    // With the child's ends closed here, a read reports end of file once the browser is gone.
    toBrowser_ = commands[1];
    fromBrowser_ = answers[0];
    if (!process_->Started()) return;
    const Json target = Command("Target.createTarget", {{"url", "about:blank"}}, true);
    if (!target.contains("targetId")) return;
    const Json attached = Command("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}}, true);
    if (attached.contains("sessionId")) session_ = attached["sessionId"];
}

HeadlessBrowser::~HeadlessBrowser() {
    process_.reset();
    if (toBrowser_ >= 0) ::close(toBrowser_);
    if (fromBrowser_ >= 0) ::close(fromBrowser_);
}

Json HeadlessBrowser::Command(const std::string& method, Json params, bool toBrowser) {
    const int id = nextId_++;
    Json message{{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (!toBrowser) message["sessionId"] = session_;
    const std::string text = message.dump() + '\0';
    if (!process_ || !process_->Started() ||
        ::write(toBrowser_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ADD_FAILURE() << "the browser is not running: " << method;
        return Json::object();
    }
    // One deadline for the whole command: events that keep arriving do not extend it.
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    for (;;) {
        // Answers and events, each ended by a NUL; events are skipped.
        for (size_t end; (end = pending_.find('\0')) != std::string::npos;) {
            auto answer = platform::ParseJson(std::string_view(pending_).substr(0, end));
            // Erased only after parsing, since the parsed view points into pending_. A late answer
            // to an earlier command that timed out has another id and is dropped below.
            pending_.erase(0, end + 1);
            if (!answer || !answer->contains("id") || (*answer)["id"] != id) continue;
            // A refusal by the browser is returned, not reported as a test failure; the caller
            // decides what it means.
            if (answer->contains("error")) return Json{{"error", (*answer)["error"]}};
            return answer->value("result", Json::object());
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fromBrowser_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            ADD_FAILURE() << "no answer from the browser to " << method;
            return Json::object();
        }
        char buffer[16384];
        const ssize_t count = ::read(fromBrowser_, buffer, sizeof buffer);
        if (count <= 0) {
            ADD_FAILURE() << "the browser closed its pipe during " << method;
            return Json::object();
        }
        pending_.append(buffer, static_cast<size_t>(count));
    }
}

std::optional<Json> HeadlessBrowser::TryEvaluate(const std::string& expression) {
    const Json result = Command("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
    if (result.contains("error") || result.contains("exceptionDetails") || !result.contains("result")) {
        return std::nullopt;
    }
    // An expression that gives undefined has no value field and becomes null, while nullopt means
    // that the evaluation failed.
    return result["result"].value("value", Json());
}

Json HeadlessBrowser::Evaluate(const std::string& expression) {
    auto value = TryEvaluate(expression);
    if (!value) ADD_FAILURE() << "the page could not evaluate " << expression;
    return value.value_or(Json());
}

double HeadlessBrowser::TimeOrigin() {
    const auto origin = TryEvaluate("performance.timeOrigin");
    return origin && origin->is_number() ? origin->get<double>() : 0;
}

std::string HeadlessBrowser::AwaitLoad(double previous) {
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    while (std::chrono::steady_clock::now() < deadline) {
        // One expression reads all four values, so they describe the same document. A failed
        // evaluation during the navigation just leads to another try after 20 ms.
        const auto state = TryEvaluate(
            "[performance.timeOrigin, document.readyState, location.href, document.documentElement.outerHTML]");
        if (state && state->is_array() && state->size() == 4 && (*state)[0] != previous &&
            (*state)[1] == "complete" && (*state)[2] != "about:blank") {
            return (*state)[3];
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the page did not load";
    return {};
}

std::string HeadlessBrowser::Open(const std::string& url) {
    // Read before navigating; afterwards the new document's origin could be taken for the old one,
    // and the wait would run into its timeout.
    const double previous = TimeOrigin();
    const Json navigated = Command("Page.navigate", {{"url", url}});
    // "error" is a refused command, "errorText" a navigation that was accepted but failed, such as
    // a refused connection.
    if (navigated.contains("error") || navigated.contains("errorText")) {
        ADD_FAILURE() << "cannot open " << url << ": " << navigated.dump();
        return {};
    }
    return AwaitLoad(previous);
}

std::string HeadlessBrowser::ClickAndWait(const std::string& selector) {
    const double previous = TimeOrigin();
    // Dumped as JSON, the selector becomes a quoted JavaScript string: a[href="/x"] turns into
    // "a[href=\"/x\"]".
    const Json selectorText = selector;
    if (Evaluate("(() => { const e = document.querySelector(" + selectorText.dump() +
                 "); if (!e) return false; e.click(); return true; })()") != true) {
        ADD_FAILURE() << "nothing to click at " << selector;
        return {};
    }
    // A click that stays in the same document, such as one on a fragment link, keeps the time
    // origin and so ends as a failure.
    return AwaitLoad(previous);
}

}  // namespace orv::testing

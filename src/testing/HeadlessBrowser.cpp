#include "testing/HeadlessBrowser.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::testing {

using platform::Json;

namespace {

// The protocol's fixed descriptors: the browser reads commands from 3 and writes to 4.
constexpr int kCommandsFd = 3;
constexpr int kAnswersFd = 4;

}  // namespace

HeadlessBrowser::HeadlessBrowser(const std::string& chromium, const std::filesystem::path& profile) {
    int commands[2];
    int answers[2];
    if (::pipe2(commands, O_CLOEXEC) != 0) return;
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(commands[0]);
        ::close(commands[1]);
        return;
    }
    std::vector<std::string> args{chromium,
                                  "--headless",
                                  "--no-sandbox",
                                  "--disable-gpu",
                                  "--no-first-run",
                                  "--disable-background-networking",
                                  "--proxy-server=127.0.0.1:9",
                                  "--user-data-dir=" + profile.string(),
                                  "--remote-debugging-pipe",
                                  "about:blank"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        // dup2 clears close-on-exec on the copies; the originals close at exec.
        const int in = ::fcntl(commands[0], F_DUPFD_CLOEXEC, 10);
        const int out = ::fcntl(answers[1], F_DUPFD_CLOEXEC, 10);
        ::dup2(in, kCommandsFd);
        ::dup2(out, kAnswersFd);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    toBrowser_ = commands[1];
    fromBrowser_ = answers[0];
    if (pid_ < 0) return;
    const Json target = Command("Target.createTarget", {{"url", "about:blank"}}, true);
    if (!target.contains("targetId")) return;
    const Json attached = Command("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}}, true);
    if (attached.contains("sessionId")) session_ = attached["sessionId"];
}

HeadlessBrowser::~HeadlessBrowser() {
    if (pid_ > 0) {
        if (toBrowser_ >= 0) {
            const std::string close = Json{{"id", nextId_++}, {"method", "Browser.close"}}.dump() + '\0';
            (void)!::write(toBrowser_, close.data(), close.size());
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (toBrowser_ >= 0) ::close(toBrowser_);
    if (fromBrowser_ >= 0) ::close(fromBrowser_);
}

Json HeadlessBrowser::Command(const std::string& method, Json params, bool toBrowser) {
    const int id = nextId_++;
    Json message{{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (!toBrowser) message["sessionId"] = session_;
    const std::string text = message.dump() + '\0';
    if (pid_ <= 0 || ::write(toBrowser_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ADD_FAILURE() << "the browser is not running: " << method;
        return Json::object();
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    for (;;) {
        // Answers and events, each ended by a NUL; events are skipped.
        for (size_t end; (end = pending_.find('\0')) != std::string::npos;) {
            auto answer = platform::ParseJson(std::string_view(pending_).substr(0, end));
            pending_.erase(0, end + 1);
            if (!answer || !answer->contains("id") || (*answer)["id"] != id) continue;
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
    const double previous = TimeOrigin();
    const Json navigated = Command("Page.navigate", {{"url", url}});
    if (navigated.contains("error") || navigated.contains("errorText")) {
        ADD_FAILURE() << "cannot open " << url << ": " << navigated.dump();
        return {};
    }
    return AwaitLoad(previous);
}

std::string HeadlessBrowser::ClickAndWait(const std::string& selector) {
    const double previous = TimeOrigin();
    const Json selectorText = selector;
    if (Evaluate("(() => { const e = document.querySelector(" + selectorText.dump() +
                 "); if (!e) return false; e.click(); return true; })()") != true) {
        ADD_FAILURE() << "nothing to click at " << selector;
        return {};
    }
    return AwaitLoad(previous);
}

}  // namespace orv::testing

#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Rect.h"

namespace orv::platform::ui {
class Node;
class Stage;
class UiContext;
}  // namespace orv::platform::ui

namespace orv::testing {

// Checks a laid-out screen against the rules every screen keeps, for the controls a test
// names: each is shown and its screen rectangle (parents' scales included) lies inside the
// safe area; no two of them overlap, unless the pair is declared or one contains the other;
// every shown text under them fits its box as drawn. Each violation is one line naming the
// control and the rectangles; an empty list means the screen keeps the rules.
//
//   auto violations = LayoutRules(Screen::SafeArea()).Controls({"StoreBack", "StorePack1Buy"}).Check(stage);
//   EXPECT_TRUE(violations.empty()) << LayoutRules::Join(violations);
class LayoutRules {
public:
    explicit LayoutRules(platform::ui::Rect safeArea);

    LayoutRules& Controls(const std::vector<std::string>& names);
    // The two controls may overlap (a badge on a button, a label over its picture).
    LayoutRules& AllowOverlap(const std::string& a, const std::string& b);

    // Lays the stage out, then checks the controls wherever they are in its canvases.
    std::vector<std::string> Check(platform::ui::Stage& stage) const;
    // Checks the controls among `root` and its descendants as last laid out.
    std::vector<std::string> Check(platform::ui::Node& root, platform::ui::UiContext& ctx) const;

    static std::string Describe(const platform::ui::Rect& r);
    // One violation per line, for a test's failure message.
    static std::string Join(const std::vector<std::string>& violations);

private:
    struct Found {
        const std::string* name;
        platform::ui::Node* node;
    };
    std::vector<std::string> CheckFound(const std::vector<std::vector<platform::ui::Node*>>& candidates,
                                        platform::ui::UiContext& ctx) const;
    bool OverlapAllowed(const std::string& a, const std::string& b) const;

    platform::ui::Rect safeArea_;
    std::vector<std::string> names_;
    std::vector<std::pair<std::string, std::string>> allowed_;
};

}  // namespace orv::testing

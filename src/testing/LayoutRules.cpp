/*
 * Finds named controls in a node tree and reports as text lines where they break the layout rules.
 * Both Check overloads gather the nodes for each name and pass them to CheckFound, which keeps the
 * shown ones and tests them in turn for presence, safe area, pairwise overlap and text fit. A
 * violation does not stop the later checks, so one call can report several. The checks compare
 * screen rectangles, so the tree must be laid out first; only the Stage overload does that itself.
 */
#include "testing/LayoutRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/Stage.h"
#include "platform/ui/Text.h"

namespace orv::testing {
namespace {

using platform::ui::Canvas;
using platform::ui::Node;
using platform::ui::Rect;
using platform::ui::Text;
using platform::ui::Vec2;

// Screen pixels of slack for rounding: edges this close count as touching.
constexpr float kSlack = 0.5f;
// Drawn text runs differ from the measured ones by hinting.
constexpr float kTextSlack = 1.0f;

// Active, not destroyed, and in a shown canvas.
bool Shown(const Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    // Starts at the node itself, so a canvas that is named as a control is tested too, and goes on
    // past the first canvas in case canvases are nested.
    for (const Node* n = &node; n; n = n->Parent()) {
        const auto* canvas = dynamic_cast<const Canvas*>(n);
        if (canvas && !canvas->shown) return false;
    }
    return true;
}

bool Contains(const Rect& outer, const Rect& inner) {
    // Each side may stick out by kSlack: with the left edge of outer at 40, a control at 39.6
    // passes and one at 39.4 does not.
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Right() <= outer.Right() + kSlack &&
           inner.Bottom() <= outer.Bottom() + kSlack;
}

bool IsAncestor(const Node* ancestor, const Node* node) {
    // Starts at the parent, so a node is not its own ancestor; callers compare for equality
    // themselves.
    for (const Node* n = node->Parent(); n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

void Collect(Node& node, const std::string& name, std::vector<Node*>& out) {
    // Inactive nodes are collected, unlike in CollectTexts, so that CheckFound can tell a hidden
    // control from a missing one.
    if (node.Destroyed()) return;
    if (node.Name() == name) out.push_back(&node);
    for (const auto& child : node.Children()) Collect(*child, name, out);
}

void CollectTexts(Node& node, std::vector<Text*>& out) {
    if (!node.active || node.Destroyed()) return;
    if (auto* text = dynamic_cast<Text*>(&node)) out.push_back(text);
    for (const auto& child : node.Children()) CollectTexts(*child, out);
}

// The screen rectangle the text's lines cover as drawn in its box.
Rect DrawnExtent(Text& text, platform::ui::UiContext& ctx) {
    const Vec2 box = text.Size();
    // Without wrapping the width is unlimited, so a long text keeps its full width and shows up as
    // too wide.
    const auto& laid = text.LayoutAt(ctx, text.wrap ? box.x : std::numeric_limits<float>::infinity());
    // The offset goes negative when the text is larger than its box: 144 px centred in 100 px
    // starts at -22, so it sticks out on both sides. Left and top alignment keep 0.
    float x = 0, y = 0;
    if (text.hAlign == Text::HAlign::Center) x = (box.x - laid.width) / 2;
    if (text.hAlign == Text::HAlign::Right) x = box.x - laid.width;
    if (text.vAlign == Text::VAlign::Middle) y = (box.y - laid.height) / 2;
    if (text.vAlign == Text::VAlign::Bottom) y = box.y - laid.height;
    return text.WorldBoundsOf({x, y, laid.width, laid.height});
}

}  // namespace

LayoutRules::LayoutRules(Rect safeArea) : safeArea_(safeArea) {}

LayoutRules& LayoutRules::Controls(const std::vector<std::string>& names) {
    names_.insert(names_.end(), names.begin(), names.end());
    return *this;
}

LayoutRules& LayoutRules::AllowOverlap(const std::string& a, const std::string& b) {
    allowed_.emplace_back(a, b);
    return *this;
}

bool LayoutRules::OverlapAllowed(const std::string& a, const std::string& b) const {
    return std::any_of(allowed_.begin(), allowed_.end(), [&](const auto& p) {
        return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
}

std::vector<std::string> LayoutRules::Check(platform::ui::Stage& stage) const {
    stage.Layout();
    std::vector<std::vector<Node*>> candidates;
    for (const std::string& name : names_) candidates.push_back(stage.FindAll(name));
    return CheckFound(candidates, stage.Context());
}

std::vector<std::string> LayoutRules::Check(Node& root, platform::ui::UiContext& ctx) const {
    std::vector<std::vector<Node*>> candidates;
    // Each name gets a list, even an empty one, because CheckFound matches the lists to names_ by
    // index.
    for (const std::string& name : names_) {
        candidates.emplace_back();
        Collect(root, name, candidates.back());
    }
    return CheckFound(candidates, ctx);
}

std::vector<std::string> LayoutRules::CheckFound(const std::vector<std::vector<Node*>>& candidates,
                                                 platform::ui::UiContext& ctx) const {
    std::vector<std::string> violations;
    std::vector<Found> shown;
    for (size_t i = 0; i < names_.size(); ++i) {
        const size_t before = shown.size();
        for (Node* node : candidates[i])
            if (Shown(*node)) shown.push_back({&names_[i], node});
        // Several nodes may share a name; one shown node is enough, and the hidden ones are then
        // ignored.
        if (shown.size() == before)
            violations.push_back(names_[i] + (candidates[i].empty() ? " is not on the screen" : " is not shown"));
    }

    for (const Found& f : shown) {
        const Rect r = f.node->WorldBounds();
        if (!Contains(safeArea_, r))
            violations.push_back(*f.name + " " + Describe(r) + " leaves the safe area " + Describe(safeArea_));
    }

    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Found& a = shown[i];
            const Found& b = shown[j];
            // The same node can appear twice if its name was given twice. A control lying inside
            // its own ancestor is normal and no overlap.
            if (a.node == b.node || IsAncestor(a.node, b.node) || IsAncestor(b.node, a.node)) continue;
            if (OverlapAllowed(*a.name, *b.name)) continue;
            const Rect ra = a.node->WorldBounds(), rb = b.node->WorldBounds();
            const Rect common = ra.Intersect(rb);
            // Both sides must exceed the slack. Controls spanning x 300 to 400 and 370 to 470
            // share 30 px and are reported; if the second starts at 400, they only touch.
            if (common.width > kSlack && common.height > kSlack)
                violations.push_back(*a.name + " " + Describe(ra) + " overlaps " + *b.name + " " + Describe(rb) + " in " +
                                     Describe(common));
        }
    }

    // Each text under the innermost named control that holds it.
    std::vector<std::pair<Text*, const Found*>> texts;
    for (const Found& f : shown) {
        std::vector<Text*> under;
        CollectTexts(*f.node, under);
        for (Text* text : under) {
            auto it = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == text; });
            // A text in a button in a popup is found under both. The button replaces the popup as
            // owner, but not the other way round, so the result does not depend on the order of
            // names, and the text is checked once. The stored pointers need shown to stay
            // unchanged from here on.
            if (it == texts.end()) texts.emplace_back(text, &f);
            else if (IsAncestor(it->second->node, f.node)) it->second = &f;
        }
    }
    for (const auto& [text, owner] : texts) {
        // An empty or fully transparent text draws nothing that could leave its box.
        if (text->GetText().empty() || !(text->InheritedColor().a > 0)) continue;
        const Rect box = text->WorldBounds();
        const Rect drawn = DrawnExtent(*text, ctx);
        if (drawn.x < box.x - kTextSlack || drawn.y < box.y - kTextSlack || drawn.Right() > box.Right() + kTextSlack ||
            drawn.Bottom() > box.Bottom() + kTextSlack) {
            const std::string label = text->Name().empty() ? std::string("a text") : text->Name();
            violations.push_back(label + " of " + *owner->name + " (\"" + text->GetText() + "\") draws over " +
                                 Describe(drawn) + ", past its box " + Describe(box));
        }
    }
    return violations;
}

std::string LayoutRules::Describe(const Rect& r) {
    // Rounded to whole pixels for reading; the checks themselves use the exact values.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "[x %.0f y %.0f w %.0f h %.0f]", r.x, r.y, r.width, r.height);
    return buffer;
}

std::string LayoutRules::Join(const std::vector<std::string>& violations) {
    std::string out;
    for (const std::string& v : violations) out += v + "\n";
    return out;
}

}  // namespace orv::testing

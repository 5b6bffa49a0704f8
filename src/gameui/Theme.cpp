/*
 * Builds the backdrop as one stretched node holding 24 image strips, each coloured a step further
 * from the top colour towards the bottom one.
 */
#include "gameui/Theme.h"

#include "platform/ui/Image.h"

namespace orv {

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Node;

Node& Theme::AddBackdrop(Node& parent, const std::string& name) {
    constexpr int kBands = 24;
    Node& back = parent.Add<Node>(name);
    back.Stretch();
    for (int i = 0; i < kBands; ++i) {
        // Dividing by kBands - 1 lets the last band reach kBackdropBottom exactly: band 0 has t =
        // 0 and band 23 has 23 / 23 = 1.
        const float t = static_cast<float>(i) / (kBands - 1);
        Image& band = back.Add<Image>("Band" + std::to_string(i));
        band.SetAnchors({0, static_cast<float>(i) / kBands}, {1, static_cast<float>(i + 1) / kBands});
        band.sizeDelta = {0, 1};  // overlap the next band: no seams between them
        band.anchoredPosition = {0, 0.5f};
        band.color = Color{kBackdropTop.r + (kBackdropBottom.r - kBackdropTop.r) * t,
                           kBackdropTop.g + (kBackdropBottom.g - kBackdropTop.g) * t,
                           kBackdropTop.b + (kBackdropBottom.b - kBackdropTop.b) * t, 1};
    }
    return back;
}

}  // namespace orv

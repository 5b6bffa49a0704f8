/*
 * Replaces the children of one parent node with full-width colour bands, placed by fractions of
 * its height so that they follow its size.
 */
#include "table/PayTableColorLines.h"

#include <string>

#include "platform/ui/Image.h"

namespace orv {

PayTableColorLines::PayTableColorLines(platform::ui::Node& container)
    : lineTemplateParent(&container),
      first(platform::ui::Color::FromBytes(16, 26, 96)),
      second(platform::ui::Color::FromBytes(24, 38, 128)) {}

void PayTableColorLines::DrawLines(int count) {
    for (const auto& child : lineTemplateParent->Children()) child->Destroy();
    for (int j = 0; j < count; ++j) {
        auto& line = lineTemplateParent->Add<platform::ui::Image>("PayLine" + std::to_string(j + 1));
        const float top = static_cast<float>(j) / static_cast<float>(count);
        line.SetAnchors({0, top}, {1, top + 1.0f / static_cast<float>(count)});
        line.sizeDelta = {0, 0};
        line.color = (j + count) % 2 == 1 ? second : first;
    }
}

}  // namespace orv

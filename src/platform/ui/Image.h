#pragma once
#include <string>

#include "platform/ui/Node.h"

namespace orv::platform::ui {

// Draws a named picture (or plain colour when it has none) tinted by the node's colour.
// Sliced pictures keep their borders and stretch the centre; the fill amount crops the
// drawn area along the fill direction (progress bars).
class Image : public Node {
public:
    enum class Type { Simple, Sliced };
    enum class FillDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

    explicit Image(std::string name = {}, std::string picture = {});

    std::string picture;
    Type type = Type::Simple;
    float fillAmount = 1;  // 0..1
    FillDirection fillDirection = FillDirection::LeftToRight;
    bool preserveAspect = false;  // simple pictures only: fit inside the rectangle, centred
    // Scale of the slice borders (picture pixels to UI units).
    float borderScale = 1;

    float PreferredHeight(UiContext& ctx, float width) override;

protected:
    void DrawSelf(UiContext& ctx, Color color) override;
    // The picture drawn now; buttons swap it for their looks.
    virtual const std::string& CurrentPicture() const { return picture; }
    virtual Color CurrentTint() const { return Color::White(); }
};

}  // namespace orv::platform::ui

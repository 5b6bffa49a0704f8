/*
 * Covers a canvas with one image: looks up the size of the picture's region, scales it up or down,
 * then centres it through world space, as the image's parent need not share the canvas's origin or
 * scale.
 */
#include "gameui/AspectFillImage.h"

#include <algorithm>

#include "gameui/UILayout.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureRegistry.h"

namespace orv {

using platform::ui::Vec2;

void AspectFillImage::FillImageToCanvas() {
    const platform::ui::Picture* sprite = image && pictures ? pictures->Find(image->picture) : nullptr;
    if (!canvas || !sprite || sprite->region.width <= 0 || sprite->region.height <= 0 || !image->Parent()) {
        platform::Log::Warning("FillImageToCanvas: Missing Canvas or Sprite!");
        return;
    }
    const Vec2 area = canvas->Size();
    const Vec2 size = sprite->region.Size();
    // The larger ratio leaves no gap on either axis: a 1000 x 2000 canvas and a 500 x 500 region
    // give max(2, 4) = 4, so the image is 2000 x 2000.
    const float ratio = std::max(area.x / size.x, area.y / size.y);
    image->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    image->pivot = {0.5f, 0.5f};
    image->sizeDelta = size * ratio;
    const Vec2 centre = image->Parent()->WorldToLocal(canvas->LocalToWorld(area * 0.5f));
    image->anchoredPosition = centre - UILayout::AnchorReference(*image);
}

}  // namespace orv

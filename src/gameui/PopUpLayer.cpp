/*
 * Gives popups a canvas of their own in a scene, with the caller choosing its name and sort order.
 */
#include "gameui/PopUpLayer.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Scene.h"

namespace orv {

platform::ui::Canvas& PopUpLayer::Add(platform::ui::Scene& scene, std::string name, int sortOrder) {
    platform::ui::Canvas& canvas = scene.AddCanvas(std::move(name), sortOrder);
    canvas.referenceSize = {1280, 720};
    canvas.expand = true;
    return canvas;
}

}  // namespace orv

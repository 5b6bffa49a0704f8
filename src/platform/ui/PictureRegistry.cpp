/*
 * Keeps pictures in a hash map for lookup by name and a separate list of names for registration
 * order. The sprite sheet holds names too, so each index is resolved through Find at the time of
 * the call.
 */
#include "platform/ui/PictureRegistry.h"

namespace orv::platform::ui {

void PictureRegistry::Add(std::string name, const Picture& picture) {
    auto [it, inserted] = pictures_.insert_or_assign(name, picture);
    // Replacing a picture keeps its first place in the order and adds no duplicate name.
    if (inserted) order_.push_back(std::move(name));
}

const Picture* PictureRegistry::AddBitmap(Renderer& renderer, std::string name, const Bitmap& bitmap, float border) {
    TextureId texture = renderer.CreateTexture(bitmap);
    // A failed upload returns before anything is registered.
    if (texture == kNoTexture) return nullptr;
    Picture picture;
    picture.texture = texture;
    picture.textureSize = {static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())};
    picture.region = {0, 0, picture.textureSize.x, picture.textureSize.y};
    picture.borderLeft = picture.borderTop = picture.borderRight = picture.borderBottom = border;
    // The name is moved into Add, so a copy is needed for the lookup. The returned pointer
    // survives later additions, since the map does not move its elements when it grows.
    std::string key = name;
    Add(std::move(name), picture);
    return Find(key);
}

const Picture* PictureRegistry::Find(std::string_view name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

const Picture* PictureRegistry::FindContaining(std::string_view part) const {
    for (const std::string& name : order_) {
        if (name.find(part) != std::string::npos) return Find(name);
    }
    return nullptr;
}

const Picture* PictureRegistry::Sprite(int index) const {
    if (index < 0 || index >= static_cast<int>(sheet_.size())) return nullptr;
    return Find(sheet_[index]);
}

}  // namespace orv::platform::ui

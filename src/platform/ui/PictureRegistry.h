#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Renderer.h"

namespace orv::platform::ui {

// A named region of a texture. Border widths (left, top, right, bottom, in picture
// pixels) mark the stretchable centre for nine-slice drawing; all zero draws it whole.
struct Picture {
    TextureId texture = kNoTexture;
    Rect region;  // in texture pixels
    float borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
    Vec2 textureSize;

    bool HasBorder() const { return borderLeft > 0 || borderTop > 0 || borderRight > 0 || borderBottom > 0; }
    bool HasTextureSize() const { return textureSize.x > 0 && textureSize.y > 0; }
    // The region in texture coordinates (0..1); the whole texture when its size is unknown.
    Rect Uv() const {
        if (!HasTextureSize()) return {0, 0, 1, 1};
        return {region.x / textureSize.x, region.y / textureSize.y, region.width / textureSize.x,
                region.height / textureSize.y};
    }
};

// Picture name -> texture region, plus the inline-picture sheet that rich text's
// <sprite=N> indexes.
class PictureRegistry {
public:
    // Adds or replaces a picture.
    void Add(std::string name, const Picture& picture);
    // Uploads `bitmap` as its own texture and registers it whole.
    const Picture* AddBitmap(Renderer& renderer, std::string name, const Bitmap& bitmap, float border = 0);
    // nullptr when no picture has this name.
    const Picture* Find(std::string_view name) const;
    // The first picture whose name contains `part`, in registration order.
    const Picture* FindContaining(std::string_view part) const;
    const std::vector<std::string>& Names() const { return order_; }

    void SetSpriteSheet(std::vector<std::string> names) { sheet_ = std::move(names); }
    // The picture at `index` of the inline-picture sheet; nullptr when out of range.
    const Picture* Sprite(int index) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Picture, Hash, std::equal_to<>> pictures_;
    std::vector<std::string> order_;
    std::vector<std::string> sheet_;
};

}  // namespace orv::platform::ui

#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

namespace orv::platform::ui {

using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

// One corner of a drawn triangle: position in screen pixels, colour multiplied with the
// texture, texture coordinate in 0..1.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// A piece of text drawn once into a texture (white glyphs, tinted by the vertex colour).
struct TextTexture {
    TextureId texture = kNoTexture;
    int width = 0;
    int height = 0;
};

// What the scene graph draws through. The SDL implementation lives in platform/sdl.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Uploads a bitmap; kNoTexture on failure.
    virtual TextureId CreateTexture(const Bitmap& bitmap) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual Vec2 TextureSize(TextureId texture) const = 0;
    // The text rendered at `pixelSize`; cached by the renderer, valid until the next
    // call to BeginFrame after the renderer reported a changed TextCacheGeneration().
    virtual TextTexture Text(std::string_view text, int pixelSize, bool bold) = 0;
    // Increases whenever cached text textures were released.
    virtual uint64_t TextCacheGeneration() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Triangles from `vertices` taken three indices at a time; texture kNoTexture draws
    // plain colour.
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    // Restricts drawing to a screen rectangle; nullopt lifts the restriction.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    virtual void EndFrame() = 0;
    // The size of the drawing surface in pixels.
    virtual Vec2 OutputSize() const = 0;
};

}  // namespace orv::platform::ui

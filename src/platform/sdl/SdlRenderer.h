#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/FontProvider.h"
#include "platform/ui/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace orv::platform::sdl {

// The scene graph's renderer on an SDL_Renderer (a window's, or the software renderer
// of an OffscreenTarget). Text textures are rendered through `fonts` and cached; when the
// cache grows past its limit it is emptied at the start of the next frame.
class SdlRenderer final : public ui::Renderer {
public:
    // Does not take ownership of `renderer`.
    SdlRenderer(SDL_Renderer* renderer, ui::FontProvider& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    ui::TextureId CreateTexture(const ui::Bitmap& bitmap) override;
    void DestroyTexture(ui::TextureId texture) override;
    ui::Vec2 TextureSize(ui::TextureId texture) const override;
    ui::TextTexture Text(std::string_view text, int pixelSize, bool bold) override;
    uint64_t TextCacheGeneration() const override { return generation_; }

    void BeginFrame(ui::Color clear) override;
    void DrawTriangles(ui::TextureId texture, const ui::Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void SetClip(std::optional<ui::Rect> clip) override;
    void EndFrame() override {}
    ui::Vec2 OutputSize() const override;

    // The pixels drawn so far (after EndFrame: the frame).
    ui::Bitmap ReadPixels() const;

    size_t textCacheLimit = 1024;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    SDL_Renderer* renderer_;
    ui::FontProvider& fonts_;
    std::unordered_map<ui::TextureId, Entry> textures_;
    ui::TextureId nextId_ = 1;
    std::unordered_map<std::string, ui::TextTexture> textCache_;
    std::string keyScratch_;
    uint64_t generation_ = 1;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace orv::platform::sdl

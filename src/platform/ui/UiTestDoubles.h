#pragma once
// Test doubles for the UI: a font with fixed advance widths and a renderer that records
// what was drawn. Header-only; used by tests and benchmarks.
#include <map>
#include <string>
#include <vector>

#include "platform/ui/FontProvider.h"
#include "platform/ui/Renderer.h"

namespace orv::platform::ui::testing {

// Every byte advances half the pixel size (0.6 when bold); lines are 1.25 sizes apart.
class FixedFonts final : public FontProvider {
public:
    float Width(std::string_view text, int pixelSize, bool bold) override {
        return static_cast<float>(text.size()) * pixelSize * (bold ? 0.6f : 0.5f);
    }
    float LineHeight(int pixelSize) override { return pixelSize * 1.25f; }
    float Ascent(int pixelSize) override { return static_cast<float>(pixelSize); }
    Bitmap Rasterize(std::string_view text, int pixelSize, bool bold) override {
        return Bitmap(static_cast<int>(Width(text, pixelSize, bold)), static_cast<int>(LineHeight(pixelSize)),
                      Color::White());
    }
};

// Keeps every triangle batch and the text asked for; textures are only sizes.
class RecordingRenderer final : public Renderer {
public:
    struct Batch {
        TextureId texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<Rect> clip;
    };

    TextureId CreateTexture(const Bitmap& bitmap) override {
        sizes[next] = {static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())};
        return next++;
    }
    void DestroyTexture(TextureId texture) override { sizes.erase(texture); }
    Vec2 TextureSize(TextureId texture) const override {
        auto it = sizes.find(texture);
        return it == sizes.end() ? Vec2{} : it->second;
    }
    TextTexture Text(std::string_view text, int pixelSize, bool) override {
        texts.emplace_back(text);
        return {CreateTexture(Bitmap(static_cast<int>(text.size()) * pixelSize / 2, pixelSize)),
                static_cast<int>(text.size()) * pixelSize / 2, pixelSize};
    }
    uint64_t TextCacheGeneration() const override { return 1; }
    void BeginFrame(Color) override { batches.clear(); texts.clear(); }
    void DrawTriangles(TextureId texture, const Vertex* v, int vc, const int* idx, int ic) override {
        batches.push_back({texture, std::vector<Vertex>(v, v + vc), std::vector<int>(idx, idx + ic), clip_});
    }
    void SetClip(std::optional<Rect> clip) override { clip_ = clip; }
    void EndFrame() override {}
    Vec2 OutputSize() const override { return {1280, 720}; }

    std::map<TextureId, Vec2> sizes;
    std::vector<Batch> batches;
    std::vector<std::string> texts;

private:
    TextureId next = 1;
    std::optional<Rect> clip_;
};

}  // namespace orv::platform::ui::testing

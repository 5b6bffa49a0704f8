#pragma once
#include <optional>
#include <vector>

#include "platform/ui/Affine.h"
#include "platform/ui/FontProvider.h"
#include "platform/ui/PictureRegistry.h"
#include "platform/ui/Renderer.h"

namespace orv::platform::ui {

// What layout and drawing reach: the picture registry, the font (may be null: text then
// measures as empty) and the renderer (null while only laying out). It also keeps the
// scratch buffers drawing reuses, so a frame allocates nothing once warmed up.
class UiContext {
public:
    PictureRegistry* pictures = nullptr;
    FontProvider* fonts = nullptr;
    Renderer* renderer = nullptr;

    // Draws `local` (in the space of `world`) textured with `uv` (0..1 of the texture).
    void DrawQuad(TextureId texture, const Affine& world, const Rect& local, const Rect& uv, Color color);
    // Draws the current batch of triangles added with AddQuad.
    void AddQuad(const Affine& world, const Rect& local, const Rect& uv, Color color);
    void Flush(TextureId texture);

    // Clipping nests: the visible area is the intersection of every pushed rectangle.
    void PushClip(const Rect& screenRect);
    void PopClip();
    // The current clip rectangle in screen pixels, nullopt when nothing clips.
    std::optional<Rect> Clip() const;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
};

}  // namespace orv::platform::ui

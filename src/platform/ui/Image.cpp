/*
 * Draws a picture, or a plain colour when none is found, as one quad or up to nine slices.
 * DrawSelf works in the node's local units: it chooses the picture area, narrows it to the part
 * the fill amount leaves visible, and crops each textured quad to that part. Texture coordinates
 * are cropped along with the quads, so a partial fill reveals the picture instead of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace orv::platform::ui {
namespace {

// Crops a quad and its texture coordinates to `keep`.
bool Crop(Rect& quad, Rect& uv, const Rect& keep) {
    Rect cut = quad.Intersect(keep);
    // Without overlap both rectangles stay unchanged and the caller skips the quad.
    if (cut.width <= 0 || cut.height <= 0) return false;
    if (quad.width > 0 && quad.height > 0) {
        // Texture coordinates move in proportion: keeping the left 25 of a quad 100 wide turns a u
        // range of 0..1 into 0..0.25.
        float u0 = uv.x + (cut.x - quad.x) / quad.width * uv.width;
        float v0 = uv.y + (cut.y - quad.y) / quad.height * uv.height;
        float u1 = uv.x + (cut.Right() - quad.x) / quad.width * uv.width;
        float v1 = uv.y + (cut.Bottom() - quad.y) / quad.height * uv.height;
        uv = {u0, v0, u1 - u0, v1 - v0};
    }
    quad = cut;
    return true;
}

}  // namespace

Image::Image(std::string name, std::string pictureName) : Node(std::move(name)), picture(std::move(pictureName)) {}

float Image::PreferredHeight(UiContext& ctx, float width) {
    const Picture* p = ctx.pictures ? ctx.pictures->Find(CurrentPicture()) : nullptr;
    // A 200x100 region at width 50 asks for a height of 25.
    if (preserveAspect && p && p->region.width > 0) return width * p->region.height / p->region.width;
    return Node::PreferredHeight(ctx, width);
}

void Image::DrawSelf(UiContext& ctx, Color color) {
    color = color * CurrentTint();
    if (color.a <= 0) return;
    Vec2 size = Size();
    if (size.x <= 0 || size.y <= 0 || fillAmount <= 0) return;
    const std::string& name = CurrentPicture();
    const Picture* p = name.empty() || !ctx.pictures ? nullptr : ctx.pictures->Find(name);

    Rect area{0, 0, size.x, size.y};
    if (p && preserveAspect && type == Type::Simple && p->region.width > 0 && p->region.height > 0) {
        // The smaller ratio makes both sides fit. A 200x100 region in a 100x100 rectangle gets s =
        // 0.5, so it is drawn 100x50 and starts at y = 25.
        float s = std::min(size.x / p->region.width, size.y / p->region.height);
        Vec2 fit{p->region.width * s, p->region.height * s};
        area = {(size.x - fit.x) / 2, (size.y - fit.y) / 2, fit.x, fit.y};
    }
    Rect keep = area;
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    switch (fillDirection) {
        case FillDirection::LeftToRight: keep.width *= f; break;
        // The left edge moves so that the right one stays put: width 100 at f = 0.25 keeps x from
        // 75 to 100.
        case FillDirection::RightToLeft: keep.x += keep.width * (1 - f); keep.width *= f; break;
        case FillDirection::TopToBottom: keep.height *= f; break;
        case FillDirection::BottomToTop: keep.y += keep.height * (1 - f); keep.height *= f; break;
    }

    const Affine& world = WorldTransform();
    if (!p) {
        ctx.DrawQuad(kNoTexture, world, keep, {0, 0, 1, 1}, color);
        return;
    }
    Vec2 ts = p->textureSize;
    Rect uvAll = p->Uv();
    // Slicing divides the borders by the texture size, so a picture lacking either is drawn as a
    // single quad even when its type is Sliced.
    if (type == Type::Simple || !p->HasBorder() || !p->HasTextureSize()) {
        Rect quad = area, uv = uvAll;
        if (Crop(quad, uv, keep)) ctx.AddQuad(world, quad, uv, color);
        ctx.Flush(p->texture);
        return;
    }
    // Nine slices; borders shrink together when the rectangle is smaller than they are.
    float bl = p->borderLeft * borderScale, br = p->borderRight * borderScale;
    float bt = p->borderTop * borderScale, bb = p->borderBottom * borderScale;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving no centre
    // column.
    float sx = bl + br > area.width ? area.width / (bl + br) : 1;
    float sy = bt + bb > area.height ? area.height / (bt + bb) : 1;
    bl *= sx; br *= sx; bt *= sy; bb *= sy;
    float xs[4] = {area.x, area.x + bl, area.Right() - br, area.Right()};
    float ys[4] = {area.y, area.y + bt, area.Bottom() - bb, area.Bottom()};
    // The texture is cut at the unscaled borders; borderScale and the shrinking change only the
    // size on screen.
    float us[4] = {uvAll.x, uvAll.x + p->borderLeft / ts.x, uvAll.Right() - p->borderRight / ts.x, uvAll.Right()};
    float vs[4] = {uvAll.y, uvAll.y + p->borderTop / ts.y, uvAll.Bottom() - p->borderBottom / ts.y, uvAll.Bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect quad{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            Rect uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            if (quad.width <= 0 || quad.height <= 0) continue;
            if (Crop(quad, uv, keep)) ctx.AddQuad(world, quad, uv, color);
        }
    }
    ctx.Flush(p->texture);
}

}  // namespace orv::platform::ui

/*
 * Paints the table's frames, buttons and selection ring in code as 96 by 96 bitmaps and adds them
 * to the picture registry. Three helpers build the bitmaps by filling rounded shapes from the
 * outside in, and Register supplies the colours and the name of each picture. Later fills cover
 * earlier ones, so the order of the fills decides what stays visible.
 */
#include "gameui/TablePictures.h"

#include "gameui/Theme.h"
#include "platform/ui/Painter.h"
#include "platform/ui/PictureRegistry.h"

namespace orv {

using namespace platform::ui;

namespace {

// Each fill leaves a border of the one before: a 2 pixel dark rim, then a 3 pixel band of `edge`,
// then the gradient face. The translucent white strip goes on last, as a highlight on the upper
// part of the face.
Bitmap Button(Color top, Color bottom, Color edge) {
    Bitmap b(96, 96);
    Painter p(b);
    p.FillRoundedRect({0, 0, 96, 96}, 16, Color::FromBytes(20, 12, 4));
    p.FillRoundedRect({2, 2, 92, 92}, 14, edge);
    p.FillRoundedRectGradient({5, 5, 86, 86}, 11, top, bottom);
    p.FillRoundedRect({12, 8, 72, 22}, 9, Color::White().WithAlpha(0.28f));
    return b;
}

// Leaves a 4 pixel band of `outer` and a 3 pixel band of `inner` around the fill. The corner
// radius shrinks with the insets, so `radius` has to exceed 5: 10 gives corners of 10, 7 and 5.
Bitmap Framed(Color outer, Color inner, Color fill, float radius) {
    Bitmap b(96, 96);
    Painter p(b);
    p.FillRoundedRect({0, 0, 96, 96}, radius, outer);
    p.FillRoundedRect({4, 4, 88, 88}, radius - 3, inner);
    p.FillRoundedRect({7, 7, 82, 82}, radius - 5, fill);
    return b;
}

// Paints a 9 pixel wide band of `outer`, then a 3 pixel line of `inner` along its middle, from 3
// to 6 pixels in. Nothing is painted inside the band, so the picture below shows through there.
Bitmap Ring(Color outer, Color inner) {
    Bitmap b(96, 96);
    Painter p(b);
    const Painter::Shape out = Painter::RoundedRect({0, 0, 96, 96}, 20);
    const Painter::Shape in = Painter::RoundedRect({9, 9, 78, 78}, 12);
    p.Fill({0, 0, 96, 96}, [&](float x, float y) { return out(x, y) && !in(x, y); }, outer);
    const Painter::Shape mid = Painter::RoundedRect({3, 3, 90, 90}, 17);
    const Painter::Shape hole = Painter::RoundedRect({6, 6, 84, 84}, 14);
    p.Fill({0, 0, 96, 96}, [&](float x, float y) { return mid(x, y) && !hole(x, y); }, inner);
    return b;
}

}  // namespace

void TablePictures::Register(PictureRegistry& pictures, Renderer& renderer) {
    // kPayPanel stands for the whole set: once it is registered, a later call returns before
    // painting anything.
    if (pictures.Find(kPayPanel)) return;
    pictures.AddBitmap(renderer, kPayPanel,
                       Framed(Theme::kGold, Color::FromBytes(150, 96, 20), Color::FromBytes(10, 16, 70), 14),
                       20);
    pictures.AddBitmap(renderer, kButton,
                       Button(Color::FromBytes(255, 226, 110), Color::FromBytes(222, 150, 20), Color::FromBytes(120, 70, 8)),
                       28);
    pictures.AddBitmap(renderer, kActionButton,
                       Button(Color::FromBytes(255, 246, 160), Color::FromBytes(246, 176, 10), Color::FromBytes(150, 90, 0)),
                       28);
    pictures.AddBitmap(renderer, kDoubleButton,
                       Button(Color::FromBytes(250, 96, 80), Color::FromBytes(170, 20, 24), Color::FromBytes(96, 8, 10)), 28);
    pictures.AddBitmap(renderer, kDisabledButton,
                       Button(Color::FromBytes(120, 118, 130), Color::FromBytes(70, 68, 80), Color::FromBytes(40, 40, 48)),
                       28);
    pictures.AddBitmap(renderer, kGoldButton,
                       Button(Color::FromBytes(255, 240, 150), Color::FromBytes(214, 150, 24), Color::FromBytes(255, 250, 210)),
                       28);
    pictures.AddBitmap(renderer, kPopUpPanel,
                       Framed(Theme::kGold, Color::FromBytes(140, 90, 16), Color::FromBytes(14, 22, 84), 20),
                       26);
    pictures.AddBitmap(renderer, kLcd,
                       Framed(Color::FromBytes(90, 90, 110), Color::FromBytes(20, 20, 26), Color::FromBytes(4, 4, 8), 10), 14);
    pictures.AddBitmap(renderer, kSelectedRing, Ring(Color::FromBytes(20, 90, 30), Color::FromBytes(120, 255, 130)), 24);
}

}  // namespace orv

/*
 * Paints the calendar's bitmaps in code and hands them to the picture registry. Register is the
 * entry: it calls Gift once per look, with a GiftLook choosing the colours, lid and padlock, and
 * LastCard for the gold face. Later shapes cover earlier ones, so each painting runs from back to
 * front.
 */
#include "rewards/CalendarPictures.h"

#include "platform/ui/Painter.h"
#include "platform/ui/PictureRegistry.h"

namespace orv {

using namespace platform::ui;

namespace {

// Both flags default to false, so a look that lists only its three colours is a closed box without
// a padlock, as the ready gift is.
struct GiftLook {
    Color body, shade, ribbon;
    bool open = false;
    bool padlock = false;
};

// A 96 x 96 gift box: body, lid (lifted and tilted open once claimed), ribbon and bow.
Bitmap Gift(const GiftLook& look) {
    Bitmap b(96, 96);
    Painter p(b);
    const Color outline = Color::FromBytes(30, 16, 40);
    // The rim is a larger dark shape under the coloured one: 76 x 52 at (10, 40) is covered by 70
    // x 46 at (13, 43), leaving 3 pixels on each side.
    p.FillRoundedRect({10, 40, 76, 52}, 6, outline);
    p.FillRoundedRectGradient({13, 43, 70, 46}, 4, look.body, look.shade);
    p.FillRect({42, 43, 12, 46}, look.ribbon);
    if (look.open) {
        // The lid leans off the top; a gold glow rises from the open box.
        p.FillRoundedRect({16, 36, 64, 8}, 3, Color::FromBytes(255, 230, 120, 200));
        p.Fill({0, 0, 96, 40}, Painter::Polygon({{4, 30}, {58, 4}, {64, 16}, {10, 42}}), outline);
        p.Fill({0, 0, 96, 40}, Painter::Polygon({{8, 30}, {57, 8}, {61, 15}, {11, 38}}), look.body);
    } else {
        p.FillRoundedRect({6, 28, 84, 18}, 5, outline);
        p.FillRoundedRectGradient({9, 31, 78, 12}, 3, look.body, look.shade);
        p.FillRect({42, 31, 12, 12}, look.ribbon);
        // The bow: two loops and a knot.
        p.FillEllipse({18, 8, 30, 24}, outline);
        p.FillEllipse({48, 8, 30, 24}, outline);
        p.FillEllipse({21, 11, 24, 18}, look.ribbon);
        p.FillEllipse({51, 11, 24, 18}, look.ribbon);
        // The folds are the ribbon's own colour darkened per channel, so they follow whatever
        // ribbon the look has.
        const Color fold = look.ribbon * Color{0.78f, 0.72f, 0.6f, 1};
        p.FillEllipse({27, 17, 10, 7}, fold);
        p.FillEllipse({59, 17, 10, 7}, fold);
        p.FillRoundedRect({40, 16, 16, 16}, 5, look.ribbon);
    }
    if (look.padlock) {
        // A padlock badge at the lower right.
        p.FillEllipse({60, 58, 34, 34}, outline);
        // The shackle is the ring between radii 5 and 8.5 around (77, 70), cut off at y = 72. The
        // lock body starts at y = 70 and is painted next, so it covers the cut ends.
        p.Fill({60, 58, 34, 34}, [](float x, float y) {
            const float dx = x - 77, dy = y - 70;
            const float r = dx * dx + dy * dy;
            return y < 72 && r <= 8.5f * 8.5f && r >= 5.0f * 5.0f;
        }, Color::FromBytes(220, 220, 230));
        p.FillRoundedRect({67, 70, 20, 16}, 3, Color::FromBytes(250, 200, 60));
        p.FillEllipse({74, 74, 6, 6}, outline);
    }
    return b;
}

Bitmap LastCard() {
    Bitmap b(96, 96);
    Painter p(b);
    p.FillRoundedRect({0, 0, 96, 96}, 22, Color::FromBytes(150, 96, 10));
    p.FillRoundedRectGradient({3, 3, 90, 90}, 19, Color::FromBytes(255, 232, 130), Color::FromBytes(230, 160, 30));
    p.FillRoundedRect({10, 6, 76, 26}, 12, Color::White().WithAlpha(0.3f));
    return b;
}

}  // namespace

void CalendarPictures::Register(PictureRegistry& pictures, Renderer& renderer) {
    // The four pictures are added together in one pass, so finding one of them stands for the
    // whole set.
    if (pictures.Find(kGiftReady)) return;
    const Color gold = Color::FromBytes(255, 206, 60);
    pictures.AddBitmap(renderer, kGiftLocked,
                       Gift({Color::FromBytes(110, 120, 230), Color::FromBytes(60, 60, 170), gold, false, true}));
    pictures.AddBitmap(renderer, kGiftReady, Gift({Color::FromBytes(250, 70, 80), Color::FromBytes(180, 20, 40), gold}));
    pictures.AddBitmap(renderer, kGiftClaimed,
                       Gift({Color::FromBytes(150, 150, 165), Color::FromBytes(100, 100, 115), Color::FromBytes(200, 200, 210),
                             true}));
    pictures.AddBitmap(renderer, kLastCard, LastCard(), 28);
}

}  // namespace orv

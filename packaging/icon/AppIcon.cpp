/*
 * Paints the icon back to front on a square bitmap, with the positions and sizes given as
 * fractions of the side length, so one drawing serves small and large icons. A border is made by
 * filling a shape in the border colour and then a smaller one on top of it, so the order of the
 * fills decides what stays visible.
 */
#include "AppIcon.h"

#include <algorithm>

#include "platform/ui/CardPainter.h"
#include "platform/ui/Painter.h"

namespace orv {

using platform::ui::Bitmap;
using platform::ui::CardPainter;
using platform::ui::Color;
using platform::ui::Painter;
using platform::ui::Rect;

Bitmap AppIcon::Draw(int size) {
    Bitmap icon(size, size);
    Painter painter(icon);
    const float s = static_cast<float>(size);
    const Color gold = Color::FromBytes(232, 186, 62);
    const Color goldDark = Color::FromBytes(168, 118, 24);

    // Felt tile with a gold rim.
    const Rect tile{s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f};
    painter.FillRoundedRect(tile, s * 0.18f, gold);
    // At least one pixel, so the rim survives on small icons: at size 16 the fraction gives 0.56
    // and becomes 1, at 256 it gives 8.96.
    const float rim = std::max(1.0f, s * 0.035f);
    // The corner radius shrinks by the rim as well, which keeps the rim equally wide around the
    // corners; at size 100 it goes from 18 to 14.5.
    painter.FillRoundedRectGradient({tile.x + rim, tile.y + rim, tile.width - 2 * rim, tile.height - 2 * rim},
                                    s * 0.18f - rim, Color::FromBytes(34, 139, 70), Color::FromBytes(12, 72, 36));

    // The card: a shadow, a thin border, the paper and a large heart.
    const Rect card{s * 0.26f, s * 0.16f, s * 0.46f, s * 0.64f};
    painter.FillRoundedRect({card.x + s * 0.025f, card.y + s * 0.03f, card.width, card.height}, s * 0.05f,
                            Color::FromBytes(0, 0, 0, 90));
    painter.FillRoundedRect(card, s * 0.05f, Color::FromBytes(90, 90, 90));
    const float line = std::max(0.75f, s * 0.01f);
    painter.FillRoundedRect({card.x + line, card.y + line, card.width - 2 * line, card.height - 2 * line},
                            s * 0.05f - line, Color::White());
    const Rect heart{card.x + card.width * 0.16f, card.y + card.height * 0.24f, card.width * 0.68f,
                     card.height * 0.5f};
    CardPainter::DrawSuit(painter, CardPainter::Suit::Hearts, heart, CardPainter::SuitColor(CardPainter::Suit::Hearts));

    // A coin over the card's lower right corner.
    const Rect coin{s * 0.56f, s * 0.58f, s * 0.3f, s * 0.3f};
    painter.FillEllipse(coin, goldDark);
    const float edge = s * 0.035f;
    painter.FillEllipse({coin.x + edge, coin.y + edge, coin.width - 2 * edge, coin.height - 2 * edge}, gold);
    // An inset of 30 percent on each side leaves 40 percent for the highlight: at size 100 the
    // coin is 30 wide, the inset 9 and the highlight 12.
    const float inner = coin.width * 0.3f;
    painter.FillEllipse({coin.x + inner, coin.y + inner, coin.width - 2 * inner, coin.height - 2 * inner},
                        Color::FromBytes(250, 214, 110));
    return icon;
}

}  // namespace orv

/*
 * Draws every picture of a playing-card deck in code, at one fixed size, and hands the results to
 * the picture registry. A card starts as a copy of a cached blank (border and paper) and then gets
 * its layers in order: corner indices, then an ace symbol, pips or a court figure, and for a wild
 * deuce a ribbon. Later layers cover earlier ones, so the order of the drawing calls is part of
 * the design. Suits are point tests in a unit square that the painter evaluates over a box, while
 * text comes as masks from the font provider. Nearly all measures are fractions of the card's
 * width or height, so the artwork scales with the size given to the constructor.
 */
#include "platform/ui/CardPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace orv::platform::ui {
namespace {

// Indexed directly by rank, hence the empty entry at 0. Face rejects ranks outside 1..13 before it
// reads the table.
const char* const kRankLabels[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr CardPainter::Suit kSuits[] = {CardPainter::Suit::Spades, CardPainter::Suit::Hearts,
                                        CardPainter::Suit::Clubs, CardPainter::Suit::Diamonds};
constexpr Color kGold = Color::FromBytes(212, 168, 40);
constexpr Color kPaper = Color::FromBytes(252, 252, 248);

// Compares squared distances, which avoids a square root; points on the rim count as inside.
bool InCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// Point in triangle by edge signs.
bool InTriangle(float x, float y, Vec2 a, Vec2 b, Vec2 c) {
    // The cross product of the edge with the vector to the point: its sign tells on which side of
    // the edge the point lies.
    auto side = [&](Vec2 p, Vec2 q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Only mixed signs mean outside. A zero sets neither flag, so points on an edge are inside,
    // and the corners may be given in either winding order.
    return !(neg && pos);
}

// Suit outlines in a unit square from -1 to 1, y down.
bool InSuit(CardPainter::Suit suit, float x, float y) {
    switch (suit) {
        case CardPainter::Suit::Hearts:
            // The two lobes reach 0.02 past the middle line, so they overlap and leave no slit;
            // the triangle below them ends in the tip at the bottom.
            return InCircle(x, y, -0.5f, -0.32f, 0.52f) || InCircle(x, y, 0.5f, -0.32f, 0.52f) ||
                   InTriangle(x, y, {-1.0f, -0.12f}, {1.0f, -0.12f}, {0, 1.0f});
        case CardPainter::Suit::Diamonds:
            // A rhombus reaching 1 up and down but only 0.78 sideways. For example (0.39, 0.5)
            // gives 0.5 + 0.5 = 1 and lies exactly on the edge.
            return std::fabs(x) / 0.78f + std::fabs(y) <= 1;
        case CardPainter::Suit::Spades:
            // Two lobes, a triangle pointing up for the body and a narrow one widening downwards
            // for the stem.
            return InCircle(x, y, -0.48f, 0.22f, 0.48f) || InCircle(x, y, 0.48f, 0.22f, 0.48f) ||
                   InTriangle(x, y, {-0.95f, 0.1f}, {0.95f, 0.1f}, {0, -1.0f}) ||
                   InTriangle(x, y, {0, 0.25f}, {-0.36f, 1.0f}, {0.36f, 1.0f});
        case CardPainter::Suit::Clubs:
            // The small circle at the origin fills the gap between the three leaves: the origin is
            // 0.47 from the top leaf's centre and about 0.51 from the others, beyond their radius
            // of 0.4.
            return InCircle(x, y, 0, -0.47f, 0.4f) || InCircle(x, y, -0.5f, 0.12f, 0.4f) ||
                   InCircle(x, y, 0.5f, 0.12f, 0.4f) || InCircle(x, y, 0, 0, 0.25f) ||
                   InTriangle(x, y, {0, 0}, {-0.34f, 1.0f}, {0.34f, 1.0f});
    }
    return false;
}

// Pip positions (column 0..1, row 0..1) for the number cards.
std::vector<Vec2> Pips(int rank) {
    // The layouts are local copies, so the cases below can extend them for higher ranks without
    // affecting the next call.
    std::vector<Vec2> corners4 = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::vector<Vec2> six = {{0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}};
    std::vector<Vec2> eight = {{0, 0}, {1, 0}, {0, 1 / 3.0f}, {1, 1 / 3.0f}, {0, 2 / 3.0f}, {1, 2 / 3.0f}, {0, 1}, {1, 1}};
    switch (rank) {
        case 2: return {{0.5f, 0}, {0.5f, 1}};
        case 3: return {{0.5f, 0}, {0.5f, 0.5f}, {0.5f, 1}};
        case 4: return corners4;
        case 5: corners4.push_back({0.5f, 0.5f}); return corners4;
        case 6: return six;
        // The seventh pip sits halfway between the two upper rows only, so this layout is not
        // symmetric top to bottom.
        case 7: six.push_back({0.5f, 0.25f}); return six;
        case 8: six.push_back({0.5f, 0.25f}); six.push_back({0.5f, 0.75f}); return six;
        case 9: eight.push_back({0.5f, 0.5f}); return eight;
        // The rows of eight are a third apart, so 1/6 and 5/6 put the two extra pips midway
        // between the outer pairs of rows.
        case 10: eight.push_back({0.5f, 1 / 6.0f}); eight.push_back({0.5f, 5 / 6.0f}); return eight;
        // Aces and court cards have no pips; Face draws them in branches of their own.
        default: return {};
    }
}

// The corner index column: its labels are at most this share of the card's width.
constexpr float kCornerLabelWidth = 0.19f;

// A mask squeezed (or kept) to `width` columns, each the average of the source columns it covers.
Bitmap SqueezeMask(const Bitmap& mask, int width) {
    // Only ever narrows: a width that is not smaller, or is zero or negative, returns the mask
    // unchanged, which also keeps the division below valid.
    if (width >= mask.Width() || width <= 0) return mask;
    Bitmap out(width, mask.Height());
    // Source columns per output column. Squeezing 10 columns to 4 gives 2.5, so output column 1
    // covers 2.5 to 5: half of source column 2 and all of columns 3 and 4.
    const float scale = static_cast<float>(mask.Width()) / width;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const float from = x * scale, to = (x + 1) * scale;
            float sum = 0;
            // The bound by the mask's width matters because rounding in `to` could lift its
            // ceiling one column past the end.
            for (int sx = static_cast<int>(from); sx < std::min(mask.Width(), static_cast<int>(std::ceil(to))); ++sx) {
                const float part = std::min(to, sx + 1.0f) - std::max(from, static_cast<float>(sx));
                sum += mask.Pixel(sx, y).a * part;
            }
            // The parts of one output column add up to `scale`, so this division gives the
            // weighted average. Only alpha carries the glyph's coverage.
            out.SetPixel(x, y, Color::White().WithAlpha(sum / scale));
        }
    }
    return out;
}

// The robes and trims of the court figures, by suit: red suits in crimson, black suits in navy.
Color RobeColor(CardPainter::Suit suit) {
    // Tells red suits from black by the red channel of the ink, so a change to SuitColor must keep
    // the two groups on either side of 0.5.
    return CardPainter::SuitColor(suit).r > 0.5f ? Color::FromBytes(196, 26, 40) : Color::FromBytes(28, 44, 120);
}

// One half of a double-headed court figure (king 13, queen 12, jack 11), drawn into `half`
// from the top (head and headgear) down to the chest at its bottom edge.
void DrawCourtHalf(Bitmap& half, int rank, CardPainter::Suit suit) {
    Painter p(half);
    const float W = static_cast<float>(half.Width()), H = static_cast<float>(half.Height());
    // The figure is described in fractions of the half bitmap, u to the right and v down, and
    // these helpers turn them into pixels. Parts are painted from back to front.
    auto at = [&](float u, float v) { return Vec2{u * W, v * H}; };
    auto box = [&](float u0, float v0, float u1, float v1) { return Rect{u0 * W, v0 * H, (u1 - u0) * W, (v1 - v0) * H}; };
    auto poly = [&](std::initializer_list<Vec2> uv, Color c) {
        std::vector<Vec2> pts;
        for (Vec2 q : uv) pts.push_back(at(q.x, q.y));
        p.Fill({0, 0, W, H}, Painter::Polygon(std::move(pts)), c);
    };
    const Color robe = RobeColor(suit);
    const Color ink = CardPainter::SuitColor(suit);
    const Color skin = Color::FromBytes(250, 214, 172);
    const Color dark = Color::FromBytes(30, 24, 24);
    const Color white = Color::FromBytes(250, 250, 250);
    const Color hair = rank == 12 ? Color::FromBytes(232, 176, 48) : Color::FromBytes(120, 70, 30);

    // What the figure holds, behind its shoulder: a sword, a flower, a halberd.
    if (rank == 13) {
        poly({{0.82f, 0.08f}, {0.86f, 0.02f}, {0.9f, 0.08f}, {0.9f, 1}, {0.82f, 1}}, Color::FromBytes(200, 204, 214));
        p.FillRect(box(0.74f, 0.5f, 0.98f, 0.56f), kGold);
    } else if (rank == 12) {
        p.FillRect(box(0.15f, 0.52f, 0.18f, 1), Color::FromBytes(40, 130, 50));
        // Four petals around (0.165, 0.44). They do not reach that point, so the gold centre has
        // to be painted after them to close the gap.
        for (Vec2 c : {Vec2{0.165f, 0.36f}, Vec2{0.1f, 0.44f}, Vec2{0.23f, 0.44f}, Vec2{0.165f, 0.52f}})
            p.FillEllipse(box(c.x - 0.07f, c.y - 0.07f, c.x + 0.07f, c.y + 0.07f), ink);
        p.FillEllipse(box(0.125f, 0.4f, 0.205f, 0.48f), kGold);
    } else {
        p.FillRect(box(0.15f, 0.12f, 0.19f, 1), Color::FromBytes(130, 80, 30));
        poly({{0.17f, 0.0f}, {0.26f, 0.16f}, {0.17f, 0.3f}, {0.08f, 0.16f}}, Color::FromBytes(200, 204, 214));
    }
    // Long hair falls behind the queen's shoulders.
    if (rank == 12) p.FillEllipse(box(0.27f, 0.16f, 0.73f, 0.78f), hair);
    // Shoulders and robe, a gold band down the middle, an ermine or lace collar.
    poly({{0.06f, 1}, {0.12f, 0.76f}, {0.3f, 0.64f}, {0.7f, 0.64f}, {0.88f, 0.76f}, {0.94f, 1}}, robe);
    p.FillRect(box(0.44f, 0.66f, 0.56f, 1), kGold);
    // The lowest button extends to v = 1.015, past the bottom edge, so it runs into the seam where
    // the turned copy of the figure continues.
    for (float v : {0.74f, 0.86f, 0.98f}) p.FillEllipse(box(0.475f, v - 0.035f, 0.525f, v + 0.035f), ink);
    p.FillRoundedRect(box(0.3f, 0.6f, 0.7f, 0.7f), 0.05f * H, white);
    if (rank == 13)
        for (float u : {0.38f, 0.5f, 0.62f}) p.FillEllipse(box(u - 0.02f, 0.63f, u + 0.02f, 0.67f), dark);
    // Head, with the king's hair and the jack's curls behind it.
    if (rank != 12) p.FillEllipse(box(0.33f, 0.2f, 0.67f, 0.56f), hair);
    // The neck goes over the collar and under the face, so the face's outline stays whole at the
    // chin.
    p.FillRect(box(0.45f, 0.5f, 0.55f, 0.62f), skin);
    p.FillEllipse(box(0.36f, 0.22f, 0.64f, 0.58f), skin);
    if (rank == 13) {
        // A full beard and moustache.
        poly({{0.36f, 0.4f}, {0.64f, 0.4f}, {0.62f, 0.54f}, {0.5f, 0.66f}, {0.38f, 0.54f}}, Color::FromBytes(236, 236, 240));
        p.FillEllipse(box(0.47f, 0.46f, 0.53f, 0.5f), Color::FromBytes(200, 60, 60));
    } else {
        p.FillEllipse(box(0.46f, 0.47f, 0.54f, 0.5f), Color::FromBytes(210, 60, 70));
    }
    for (float u : {0.44f, 0.56f}) p.FillEllipse(box(u - 0.025f, 0.35f, u + 0.025f, 0.4f), dark);
    // Headgear: a spiked crown, a tiara, a feathered cap.
    if (rank == 13) {
        poly({{0.33f, 0.26f}, {0.33f, 0.06f}, {0.415f, 0.16f}, {0.5f, 0.02f}, {0.585f, 0.16f}, {0.67f, 0.06f},
              {0.67f, 0.26f}},
             kGold);
        p.FillEllipse(box(0.47f, 0.16f, 0.53f, 0.22f), Color::FromBytes(200, 20, 40));
        p.FillEllipse(box(0.37f, 0.18f, 0.41f, 0.22f), Color::FromBytes(30, 80, 200));
        p.FillEllipse(box(0.59f, 0.18f, 0.63f, 0.22f), Color::FromBytes(30, 80, 200));
    } else if (rank == 12) {
        p.FillRect(box(0.36f, 0.18f, 0.64f, 0.24f), kGold);
        for (float u : {0.4f, 0.5f, 0.6f}) p.FillEllipse(box(u - 0.035f, 0.1f, u + 0.035f, 0.17f), kGold);
        p.FillEllipse(box(0.475f, 0.185f, 0.525f, 0.235f), Color::FromBytes(200, 20, 40));
    } else {
        p.FillEllipse(box(0.3f, 0.08f, 0.72f, 0.3f), robe);
        p.FillRect(box(0.33f, 0.22f, 0.67f, 0.28f), kGold);
        poly({{0.62f, 0.14f}, {0.86f, 0.0f}, {0.8f, 0.12f}, {0.66f, 0.2f}}, white);
    }
}

}  // namespace

void CardPainter::DrawCourt(Bitmap& card, int rank, Suit suit, const Rect& inner) {
    // Rounds the start up and the end down so that only pixels wholly inside `inner` are used. The
    // halves have equal height; with an odd number of rows the last one keeps its background.
    const int x0 = static_cast<int>(std::ceil(inner.x)), y0 = static_cast<int>(std::ceil(inner.y));
    const int w = static_cast<int>(std::floor(inner.Right())) - x0;
    const int half = (static_cast<int>(std::floor(inner.Bottom())) - y0) / 2;
    if (w <= 0 || half <= 0) return;
    // Starts out transparent, so blending it leaves the panel colour visible around the figure.
    Bitmap top(w, half);
    DrawCourtHalf(top, rank, suit);
    // The lower half is the upper one turned by 180 degrees, as on a double-headed card.
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color c = top.Pixel(x, y);
            card.Blend(x0 + x, y0 + y, c, 1);
            // Mirroring both x and y is a half turn, not a reflection: pixel (0, 0) lands on the
            // last column of the last row.
            card.Blend(x0 + w - 1 - x, y0 + 2 * half - 1 - y, c, 1);
        }
    }
    // Two pixels high, covering the last row of the upper half and the first of the lower one,
    // which hides the seam.
    Painter(card).FillRect({static_cast<float>(x0), y0 + half - 1.0f, static_cast<float>(w), 2}, kGold);
}

Bitmap CardPainter::FitCornerLabel(const std::string& label, int pixelSize, float maxWidth) {
    Bitmap mask = fonts_.Rasterize(label, pixelSize, true);
    if (mask.Width() <= maxWidth) return mask;
    // A wide label ("10") gets a little smaller and then condensed to the column.
    const float shrink = std::max(0.82f, maxWidth / mask.Width());
    // The font size drops by at most 18 percent to keep the label readable. For a mask 60 wide and
    // a limit of 38 the ratio is 0.63, so 0.82 is used, giving a mask about 49 wide whose
    // remaining excess is squeezed horizontally without losing height.
    mask = fonts_.Rasterize(label, static_cast<int>(pixelSize * shrink), true);
    return SqueezeMask(mask, static_cast<int>(maxWidth));
}

CardPainter::CardPainter(FontProvider& fonts, int width, int height) : fonts_(fonts), width_(width), height_(height) {}

const char* CardPainter::SuitName(Suit suit) {
    switch (suit) {
        case Suit::Spades: return "Spades";
        case Suit::Hearts: return "Hearts";
        case Suit::Clubs: return "Clubs";
        case Suit::Diamonds: return "Diamonds";
    }
    return "";
}

Color CardPainter::SuitColor(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds ? Color::FromBytes(206, 24, 36) : Color::FromBytes(24, 24, 32);
}

// Builds the key under which RegisterDeck stores a face, so code that looks up a card must use the
// same form: rank 10 of hearts is "Card_10s_Hearts", the wild deuce of spades "Card_2s_W_Spades".
// `wildDeuce` has no effect on other ranks.
std::string CardPainter::PictureName(int rank, Suit suit, bool wildDeuce) {
    std::string name = "Card_";
    switch (rank) {
        case 1: name += "A_"; break;
        case 11: name += "J_"; break;
        case 12: name += "Q_"; break;
        case 13: name += "K_"; break;
        default: name += std::to_string(rank) + "s_"; break;
    }
    if (wildDeuce && rank == 2) name += "W_";
    return name + SuitName(suit);
}

void CardPainter::DrawSuit(Painter& painter, Suit suit, const Rect& box, Color color, bool flipped) {
    Vec2 c = box.Center();
    float hx = box.width / 2, hy = box.height / 2;
    painter.Fill(box, [=](float x, float y) {
        // Maps the box to the square from -1 to 1 that InSuit expects. In a box from x = 100 to
        // 120, x = 105 becomes u = -0.5. Negating both coordinates turns the symbol by 180
        // degrees.
        float u = (x - c.x) / hx, v = (y - c.y) / hy;
        return flipped ? InSuit(suit, -u, -v) : InSuit(suit, u, v);
    }, color);
}

// Keeps one finished blank per border colour. Callers get a copy to draw on, so the stored one
// stays unmarked; a linear search is enough for the four colours used here.
Bitmap CardPainter::Blank(Color border) {
    for (const auto& [colour, blank] : blanks_) {
        if (colour == border) return blank;
    }
    Bitmap card(width_, height_);
    Painter p(card);
    float r = width_ * 0.08f;
    p.FillRoundedRect({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, r, border);
    // The border is 1.2 percent of the width but at least 1.5 pixels: a card 200 wide gets 2.4,
    // one 100 wide gets 1.5 instead of 1.2.
    float inset = std::max(1.5f, width_ * 0.012f);
    // Reducing the radius by the inset keeps both arcs around the same centre, so the border is
    // equally thick at the corners.
    p.FillRoundedRect({inset, inset, width_ - 2 * inset, height_ - 2 * inset}, r - inset, kPaper);
    blanks_.emplace_back(border, card);
    return card;
}

void CardPainter::DrawText(Bitmap& card, const std::string& text, int pixelSize, Vec2 center, Color color) {
    Bitmap mask = fonts_.Rasterize(text, pixelSize, true);
    if (mask.Empty()) return;
    Painter(card).DrawMask(mask, static_cast<int>(std::lround(center.x - mask.Width() / 2.0f)),
                           static_cast<int>(std::lround(center.y - mask.Height() / 2.0f)), color);
}

// Draws index and suit at the top left and repeats both, turned by 180 degrees, at the bottom
// right, so the card reads the same either way up.
void CardPainter::DrawCorners(Bitmap& card, const std::string& label, Suit suit, Color color) {
    Painter p(card);
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    Bitmap mask = FitCornerLabel(label, static_cast<int>(h * 0.16f), w * kCornerLabelWidth);
    float cx = w * 0.12f;
    float rankY = h * 0.03f;
    if (!mask.Empty()) {
        int x = static_cast<int>(std::lround(cx - mask.Width() / 2.0f));
        int y = static_cast<int>(std::lround(rankY));
        p.DrawMask(mask, x, y, color);
        // Subtracting the mask's size gives the turned copy the same margins. On a card 200 wide a
        // mask of 30 starts at 24 - 15 = 9, its copy at 200 - 9 - 30 = 161, again 9 from the edge.
        p.DrawMask(mask, width_ - x - mask.Width(), height_ - y - mask.Height(), color, true);
    }
    float s = w * 0.12f;
    float suitY = h * 0.2f;
    DrawSuit(p, suit, {cx - s / 2, suitY, s, s}, color);
    DrawSuit(p, suit, {w - cx - s / 2, h - suitY - s, s, s}, color, true);
}

Bitmap CardPainter::Face(int rank, Suit suit, bool wildDeuce) {
    bool wild = wildDeuce && rank == 2;
    Bitmap card = Blank(wild ? kGold : Color::FromBytes(150, 150, 160));
    // An unknown rank yields a plain blank card; this must stay ahead of the label lookup.
    if (rank < 1 || rank > 13) return card;
    Painter p(card);
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    Color ink = SuitColor(suit);
    if (wild) {
        float inset = w * 0.035f;
        p.FillRoundedRect({inset, inset, w - 2 * inset, h - 2 * inset}, w * 0.06f, kGold);
        // Paper over gold leaves a gold ring between 3.5 and 7 percent of the width from the edge.
        // The corner indices are drawn after it, so they stay on top.
        p.FillRoundedRect({inset * 2, inset * 2, w - 4 * inset, h - 4 * inset}, w * 0.05f, kPaper);
    }
    DrawCorners(card, kRankLabels[rank], suit, ink);

    if (rank == 1) {
        float s = w * 0.46f;
        DrawSuit(p, suit, {(w - s) / 2, (h - s) / 2, s, s}, ink);
    } else if (rank >= 11) {
        Rect frame{w * 0.24f, h * 0.17f, w * 0.52f, h * 0.66f};
        p.FillRoundedRect(frame, w * 0.04f, kGold);
        // The gold frame is a fixed 3 pixels thick and does not scale with the card.
        Rect inner{frame.x + 3, frame.y + 3, frame.width - 6, frame.height - 6};
        p.FillRoundedRect(inner, w * 0.03f, Color::FromBytes(252, 240, 200));
        DrawCourt(card, rank, suit, inner);
        float s = w * 0.1f;
        // Drawn after the court figure so that it cannot cover these small suit marks.
        DrawSuit(p, suit, {inner.x + 4, inner.y + 4, s, s}, ink);
        DrawSuit(p, suit, {inner.Right() - 4 - s, inner.Bottom() - 4 - s, s, s}, ink, true);
    } else {
        // The outer pip columns (0.26w to 0.42w and mirrored) keep clear of the corner
        // indices, which end at 0.18w; the centre column fits between them.
        float s = w * 0.16f;
        // `x` is the centre of a pip column but `y` the top of a row, so the height is shortened
        // by one pip. On a 200 by 280 card s is 32 and the rows start between 44.8 and 203.2; the
        // lowest pip ends at 235.2, as far from the bottom as the first is from the top.
        Rect area{w * 0.34f, h * 0.16f, w * 0.32f, h * 0.68f - s};
        for (Vec2 pip : Pips(rank)) {
            float x = area.x + pip.x * area.width - s / 2;
            float y = area.y + pip.y * area.height;
            // Pips below the middle are upside down; those exactly at 0.5 stay upright.
            DrawSuit(p, suit, {x, y, s, s}, ink, pip.y > 0.5f);
        }
    }
    if (wild) {
        // On a 200 by 280 card the ribbon spans 117.6 to 162.4, between the deuce's two pips,
        // which end at 76.8 and begin at 203.2.
        Rect ribbon{w * 0.08f, h * 0.42f, w * 0.84f, h * 0.16f};
        p.FillRoundedRect(ribbon, h * 0.03f, kGold);
        DrawText(card, "WILD", static_cast<int>(h * 0.1f), ribbon.Center(), Color::FromBytes(90, 40, 0));
    }
    return card;
}

Bitmap CardPainter::Joker() {
    Bitmap card = Blank(Color::FromBytes(120, 60, 160));
    Painter p(card);
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // A five-pointed star.
    auto star = [](Vec2 c, float r) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, beginning straight up because y points down. Even ones
            // lie on the outer radius and odd ones at 0.42 of it, which makes the spikes.
            float a = -3.14159265f / 2 + i * 3.14159265f / 5;
            float rr = i % 2 == 0 ? r : r * 0.42f;
            pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
        }
        return pts;
    };
    Color purple = Color::FromBytes(120, 40, 170);
    Vec2 centre{w / 2, h * 0.42f};
    float big = w * 0.3f;
    p.Fill({centre.x - big, centre.y - big, big * 2, big * 2}, Painter::Polygon(star(centre, big)), kGold);
    p.Fill({centre.x - big, centre.y - big, big * 2, big * 2}, Painter::Polygon(star(centre, big * 0.6f)),
           Color::FromBytes(230, 60, 60));
    DrawText(card, "JOKER", static_cast<int>(h * 0.12f), {w / 2, h * 0.76f}, purple);
    float s = w * 0.11f;
    // The two centres are opposite each other through the middle of the card, but both stars point
    // up. Their radius of 0.11w leaves 0.02w to the side edge.
    for (Vec2 c : {Vec2{w * 0.13f, h * 0.08f}, Vec2{w * 0.87f, h * 0.92f}}) {
        p.Fill({c.x - s, c.y - s, 2 * s, 2 * s}, Painter::Polygon(star(c, s)), purple);
    }
    return card;
}

Bitmap CardPainter::Back() {
    Bitmap card = Blank(Color::FromBytes(230, 230, 235));
    Painter p(card);
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    float inset = w * 0.06f;
    Rect field{inset, inset, w - 2 * inset, h - 2 * inset};
    p.FillRoundedRectGradient(field, w * 0.05f, Color::FromBytes(30, 70, 160), Color::FromBytes(16, 36, 100));
    // Diamond lattice inside the field.
    float cell = w * 0.11f;
    // Lets the lattice test reject points outside the rounded field, so the lines end at its
    // curved corners.
    Painter::Shape inField = Painter::RoundedRect(field, w * 0.05f);
    p.Fill(field, [=](float x, float y) {
        if (!inField(x, y)) return false;
        float u = std::fmod(x - field.x + y - field.y, cell);
        // fmod keeps the sign of its first argument, and x - y is negative in the lower left. With
        // a cell of 22, -5 would stay -5 and count as on a line, while adding 100 whole cells
        // gives 17, which does not. The pattern is unshifted, as long as the field is less than
        // 100 cells high.
        float v = std::fmod(x - field.x - (y - field.y) + 100 * cell, cell);
        return u < cell * 0.12f || v < cell * 0.12f;
    }, Color::FromBytes(120, 160, 230, 150));
    // Both sides are taken from the width, so the emblem is a circle centred on the card whatever
    // its proportions.
    Rect emblem{w * 0.3f, h * 0.5f - w * 0.2f, w * 0.4f, w * 0.4f};
    p.FillEllipse(emblem, kGold);
    p.FillEllipse({emblem.x + 4, emblem.y + 4, emblem.width - 8, emblem.height - 8}, Color::FromBytes(20, 50, 130));
    DrawSuit(p, Suit::Spades, {emblem.x + emblem.width * 0.25f, emblem.y + emblem.height * 0.25f, emblem.width * 0.5f,
                                emblem.height * 0.5f}, kGold);
    return card;
}

// Renders and registers all 58 pictures in one go: 13 ranks and a wild deuce for each of four
// suits, the joker and the back.
void CardPainter::RegisterDeck(PictureRegistry& pictures, Renderer& renderer) {
    for (Suit suit : kSuits) {
        for (int rank = 1; rank <= 13; ++rank) pictures.AddBitmap(renderer, PictureName(rank, suit), Face(rank, suit));
        // The wild deuce has its own name, so it is stored beside the plain one and the caller
        // chooses by name.
        pictures.AddBitmap(renderer, PictureName(2, suit, true), Face(2, suit, true));
    }
    pictures.AddBitmap(renderer, kJokerPicture, Joker());
    pictures.AddBitmap(renderer, kBackPicture, Back());
}

}  // namespace orv::platform::ui

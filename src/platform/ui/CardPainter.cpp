/*
 * Draws playing cards in code, from geometric shapes and rasterized text, and registers them as
 * pictures. A card starts as a copy of a cached blank with the wanted border; faces, joker and
 * back then paint over it in order, so later shapes cover earlier ones. Sizes are mostly fractions
 * of the card's width or height, which lets the design follow the size given to the constructor.
 * Suits are point tests in a unit square that DrawSuit maps onto a box. RegisterDeck runs the
 * whole process for a deck.
 */
#include "platform/ui/CardPainter.h"

#include <cmath>
#include <utility>
#include <vector>

namespace orv::platform::ui {
namespace {

// Indexed by rank directly, so entry 0 is a filler and valid ranks are 1 to 13.
const char* const kRankLabels[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr CardPainter::Suit kSuits[] = {CardPainter::Suit::Spades, CardPainter::Suit::Hearts,
                                        CardPainter::Suit::Clubs, CardPainter::Suit::Diamonds};
constexpr Color kGold = Color::FromBytes(212, 168, 40);
constexpr Color kPaper = Color::FromBytes(252, 252, 248);

bool InCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// Point in triangle by edge signs.
bool InTriangle(float x, float y, Vec2 a, Vec2 b, Vec2 c) {
    // The sign tells on which side of the edge from p to q the point lies; 0 means on the edge.
    auto side = [&](Vec2 p, Vec2 q) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Inside when no two signs disagree. This accepts points on the edges and works for corners
    // listed in either direction.
    return !(neg && pos);
}

// Suit outlines in a unit square from -1 to 1, y down.
bool InSuit(CardPainter::Suit suit, float x, float y) {
    switch (suit) {
        case CardPainter::Suit::Hearts:
            // Two overlapping circles form the lobes, and the triangle runs down to the tip at (0,
            // 1).
            return InCircle(x, y, -0.5f, -0.32f, 0.52f) || InCircle(x, y, 0.5f, -0.32f, 0.52f) ||
                   InTriangle(x, y, {-1.0f, -0.12f}, {1.0f, -0.12f}, {0, 1.0f});
        case CardPainter::Suit::Diamonds:
            // A rhombus with corners at 0.78 to the sides and 1 above and below, so it is taller
            // than wide.
            return std::fabs(x) / 0.78f + std::fabs(y) <= 1;
        case CardPainter::Suit::Spades:
            // A heart shape turned point up, with a last triangle that widens downwards as the
            // stem.
            return InCircle(x, y, -0.48f, 0.22f, 0.48f) || InCircle(x, y, 0.48f, 0.22f, 0.48f) ||
                   InTriangle(x, y, {-0.95f, 0.1f}, {0.95f, 0.1f}, {0, -1.0f}) ||
                   InTriangle(x, y, {0, 0.25f}, {-0.36f, 1.0f}, {0.36f, 1.0f});
        case CardPainter::Suit::Clubs:
            // Three leaves and a stem; the small circle at the centre closes the gap between the
            // leaves.
            return InCircle(x, y, 0, -0.47f, 0.4f) || InCircle(x, y, -0.5f, 0.12f, 0.4f) ||
                   InCircle(x, y, 0.5f, 0.12f, 0.4f) || InCircle(x, y, 0, 0, 0.25f) ||
                   InTriangle(x, y, {0, 0}, {-0.34f, 1.0f}, {0.34f, 1.0f});
    }
    return false;
}

// Pip positions (column 0..1, row 0..1) for the number cards.
std::vector<Vec2> Pips(int rank) {
    std::vector<Vec2> corners4 = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::vector<Vec2> six = {{0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}};
    std::vector<Vec2> eight = {{0, 0}, {1, 0}, {0, 1 / 3.0f}, {1, 1 / 3.0f}, {0, 2 / 3.0f}, {1, 2 / 3.0f}, {0, 1}, {1, 1}};
    switch (rank) {
        case 2: return {{0.5f, 0}, {0.5f, 1}};
        case 3: return {{0.5f, 0}, {0.5f, 0.5f}, {0.5f, 1}};
        case 4: return corners4;
        case 5: corners4.push_back({0.5f, 0.5f}); return corners4;
        case 6: return six;
        // The extra pip sits halfway between the first two rows, at 0 and 0.5.
        case 7: six.push_back({0.5f, 0.25f}); return six;
        case 8: six.push_back({0.5f, 0.25f}); six.push_back({0.5f, 0.75f}); return six;
        case 9: eight.push_back({0.5f, 0.5f}); return eight;
        // The rows of eight are a third apart, so the two centre pips go halfway between the outer
        // pairs, at 1/6 and 5/6.
        case 10: eight.push_back({0.5f, 1 / 6.0f}); eight.push_back({0.5f, 5 / 6.0f}); return eight;
        // Aces and court cards have no pips; Face draws their centre itself.
        default: return {};
    }
}

}  // namespace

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

// Builds the key a picture is registered under, such as Card_A_Spades, Card_7s_Hearts or
// Card_2s_W_Clubs. The wild flag matters for rank 2 alone, so a caller may pass it for a whole
// hand.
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
        // Maps the box to -1..1 on both axes: in a box from 20 to 30, x = 25 gives 0 and x = 30
        // gives 1. Negating both values turns the suit by half a turn.
        float u = (x - c.x) / hx, v = (y - c.y) / hy;
        return flipped ? InSuit(suit, -u, -v) : InSuit(suit, u, v);
    }, color);
}

// Blanks are kept per border colour, since the cards of a deck share a few of them. The caller
// gets a copy and may paint on it without changing the stored one.
Bitmap CardPainter::Blank(Color border) {
    for (const auto& [colour, blank] : blanks_) {
        if (colour == border) return blank;
    }
    Bitmap card(width_, height_);
    Painter p(card);
    float r = width_ * 0.08f;
    p.FillRoundedRect({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, r, border);
    // The rim is at least 1.5 pixels: a card 100 wide would get 1.2 and is raised to 1.5.
    float inset = std::max(1.5f, width_ * 0.012f);
    // The paper's corner radius shrinks by the inset, which keeps the rim equally wide around the
    // corners. At a width of 200 the radii are 16 and 13.6.
    p.FillRoundedRect({inset, inset, width_ - 2 * inset, height_ - 2 * inset}, r - inset, kPaper);
    blanks_.emplace_back(border, card);
    return card;
}

void CardPainter::DrawText(Bitmap& card, const std::string& text, int pixelSize, Vec2 center, Color color) {
    Bitmap mask = fonts_.Rasterize(text, pixelSize, true);
    // Text without a mask is left out and the card stays as it was.
    if (mask.Empty()) return;
    Painter(card).DrawMask(mask, static_cast<int>(std::lround(center.x - mask.Width() / 2.0f)),
                           static_cast<int>(std::lround(center.y - mask.Height() / 2.0f)), color);
}

void CardPainter::DrawCorners(Bitmap& card, const std::string& label, Suit suit, Color color) {
    Painter p(card);
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    int px = static_cast<int>(h * 0.16f);
    // One mask serves both corners, so the label is rasterized once.
    Bitmap mask = fonts_.Rasterize(label, px, true);
    float cx = w * 0.12f;
    float rankY = h * 0.03f;
    if (!mask.Empty()) {
        int x = static_cast<int>(std::lround(cx - mask.Width() / 2.0f));
        int y = static_cast<int>(std::lround(rankY));
        p.DrawMask(mask, x, y, color);
        // The same distances measured from the opposite edges, which is the first position turned
        // around the card's centre.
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
    // A rank outside 1 to 13 gives a plain blank, and the check keeps the label lookup below
    // within its table.
    if (rank < 1 || rank > 13) return card;
    Painter p(card);
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    Color ink = SuitColor(suit);
    if (wild) {
        float inset = w * 0.035f;
        // Gold first, then paper one inset further in, leaves a gold band of 3.5% of the width: 7
        // pixels on a card 200 wide. This has to come before the corners, or the paper would cover
        // them.
        p.FillRoundedRect({inset, inset, w - 2 * inset, h - 2 * inset}, w * 0.06f, kGold);
        p.FillRoundedRect({inset * 2, inset * 2, w - 4 * inset, h - 4 * inset}, w * 0.05f, kPaper);
    }
    DrawCorners(card, kRankLabels[rank], suit, ink);

    if (rank == 1) {
        float s = w * 0.46f;
        DrawSuit(p, suit, {(w - s) / 2, (h - s) / 2, s, s}, ink);
    } else if (rank >= 11) {
        // Centred on both axes: 0.24 + 0.52 + 0.24 and 0.17 + 0.66 + 0.17 both make 1.
        Rect frame{w * 0.24f, h * 0.17f, w * 0.52f, h * 0.66f};
        p.FillRoundedRect(frame, w * 0.04f, kGold);
        // Leaves three pixels of the gold frame visible on each side, whatever the card's size.
        Rect inner{frame.x + 3, frame.y + 3, frame.width - 6, frame.height - 6};
        p.FillRoundedRectGradient(inner, w * 0.03f, Color::FromBytes(255, 246, 214), Color::FromBytes(246, 222, 160));
        DrawText(card, kRankLabels[rank], static_cast<int>(h * 0.3f), inner.Center(), ink);
        float s = w * 0.12f;
        DrawSuit(p, suit, {inner.x + 4, inner.y + 4, s, s}, ink);
        DrawSuit(p, suit, {inner.Right() - 4 - s, inner.Bottom() - 4 - s, s, s}, ink, true);
    } else {
        // The outer pip columns (0.26w to 0.42w and mirrored) keep clear of the corner
        // indices, which end at 0.18w; the centre column fits between them.
        float s = w * 0.16f;
        // Across, the area spans the pip centres; down, it spans their top edges. That is why the
        // height gives up one pip size: the last row then ends at 0.84h, as far from the bottom as
        // the first is from the top.
        Rect area{w * 0.34f, h * 0.16f, w * 0.32f, h * 0.68f - s};
        for (Vec2 pip : Pips(rank)) {
            float x = area.x + pip.x * area.width - s / 2;
            float y = area.y + pip.y * area.height;
            // Pips below the middle are upside down, so the card reads the same from both ends;
            // the middle row at 0.5 stays upright.
            DrawSuit(p, suit, {x, y, s, s}, ink, pip.y > 0.5f);
        }
    }
    if (wild) {
        // Painted last, on top of the face, and centred on the card: 0.42 + 0.16 / 2 = 0.5 of the
        // height.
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
            // Starts straight up and moves 36 degrees per point. Even points lie on the outer
            // radius and odd ones on the inner, which gives five tips.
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
    // A red star at 60% of the size, drawn over the gold one so that gold remains as an outline.
    p.Fill({centre.x - big, centre.y - big, big * 2, big * 2}, Painter::Polygon(star(centre, big * 0.6f)),
           Color::FromBytes(230, 60, 60));
    DrawText(card, "JOKER", static_cast<int>(h * 0.12f), {w / 2, h * 0.76f}, purple);
    float s = w * 0.11f;
    // The two centres mirror each other through the middle of the card, but both stars point up.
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
    // The lattice is tested against the same rounded shape as the gradient, so its lines stop at
    // the rounded corners.
    Painter::Shape inField = Painter::RoundedRect(field, w * 0.05f);
    p.Fill(field, [=](float x, float y) {
        if (!inField(x, y)) return false;
        // Distance along one diagonal within a cell; v does the same for the other. A point is on
        // a line in the first 12% of either.
        float u = std::fmod(x - field.x + y - field.y, cell);
        // x minus y can be negative, and fmod keeps the sign, which would fill whole areas as
        // line. Adding 100 cells, or 11 card widths, keeps it positive for a card of ordinary
        // shape without moving the pattern.
        float v = std::fmod(x - field.x - (y - field.y) + 100 * cell, cell);
        return u < cell * 0.12f || v < cell * 0.12f;
    }, Color::FromBytes(120, 160, 230, 150));
    // A square box, so the ellipse is a circle; its top is half its size above the card's middle.
    Rect emblem{w * 0.3f, h * 0.5f - w * 0.2f, w * 0.4f, w * 0.4f};
    p.FillEllipse(emblem, kGold);
    p.FillEllipse({emblem.x + 4, emblem.y + 4, emblem.width - 8, emblem.height - 8}, Color::FromBytes(20, 50, 130));
    // A quarter in and half the size centres the spade in the emblem.
    DrawSuit(p, Suit::Spades, {emblem.x + emblem.width * 0.25f, emblem.y + emblem.height * 0.25f, emblem.width * 0.5f,
                                emblem.height * 0.5f}, kGold);
    return card;
}

// Adds 58 pictures: 13 ranks and a wild 2 for each of four suits, then the joker and the back.
// Both kinds of 2 are registered under their own names, so a game can switch between them without
// drawing again.
void CardPainter::RegisterDeck(PictureRegistry& pictures, Renderer& renderer) {
    for (Suit suit : kSuits) {
        for (int rank = 1; rank <= 13; ++rank) pictures.AddBitmap(renderer, PictureName(rank, suit), Face(rank, suit));
        pictures.AddBitmap(renderer, PictureName(2, suit, true), Face(2, suit, true));
    }
    pictures.AddBitmap(renderer, kJokerPicture, Joker());
    pictures.AddBitmap(renderer, kBackPicture, Back());
}

}  // namespace orv::platform::ui

#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/FontProvider.h"
#include "platform/ui/Painter.h"
#include "platform/ui/PictureRegistry.h"

namespace orv::platform::ui {

// Draws playing-card pictures: faces with corner rank and suit marks and pips or a
// double-headed court figure, the wild-deuce face (gold frame and "WILD" ribbon), the joker and the
// back. Ranks are 1 (ace) to 13 (king); Face gives a blank card for any other rank.
class CardPainter {
public:
    enum class Suit { Spades, Hearts, Clubs, Diamonds };
    static constexpr const char* kJokerPicture = "Card_Joker";
    static constexpr const char* kBackPicture = "Card_Back";

    explicit CardPainter(FontProvider& fonts, int width = 200, int height = 280);

    Bitmap Face(int rank, Suit suit, bool wildDeuce = false);
    Bitmap Joker();
    Bitmap Back();

    // "Card_A_Spades", "Card_7s_Hearts", "Card_2s_W_Hearts", "Card_K_Clubs".
    static std::string PictureName(int rank, Suit suit, bool wildDeuce = false);
    static const char* SuitName(Suit suit);
    static Color SuitColor(Suit suit);
    // Fills a suit mark into `box`; flipped turns it upside down.
    static void DrawSuit(Painter& painter, Suit suit, const Rect& box, Color color, bool flipped = false);

    // Draws and registers the 52 faces, the four wild deuces, the joker and the back.
    void RegisterDeck(PictureRegistry& pictures, Renderer& renderer);

private:
    // A card's rounded border and paper; painted once per border colour, then copied.
    Bitmap Blank(Color border);
    void DrawCorners(Bitmap& card, const std::string& label, Suit suit, Color color);
    // The corner label, narrowed to `maxWidth` pixels where the font draws it wider.
    Bitmap FitCornerLabel(const std::string& label, int pixelSize, float maxWidth);
    // A double-headed king, queen or jack figure filling the court frame's inside.
    static void DrawCourt(Bitmap& card, int rank, Suit suit, const Rect& inner);
    void DrawText(Bitmap& card, const std::string& text, int pixelSize, Vec2 center, Color color);

    FontProvider& fonts_;
    int width_;
    int height_;
    std::vector<std::pair<Color, Bitmap>> blanks_;
};

}  // namespace orv::platform::ui

#pragma once
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/ui/RichText.h"

namespace orv::platform::ui {

// A text element: font size, alignment, colour (the node's), optional wrapping at the
// rectangle's width and rich-text markup. Lines break at spaces and at '\n'; a word wider
// than the rectangle gets a line of its own. Laid-out lines are cached until the text,
// a style field or the wrapping width changes.
class Text : public Node {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    // One styled run placed on a line, or one inline picture.
    struct Piece {
        std::string text;
        int sprite = -1;
        int pixelSize = 0;
        bool bold = false;
        std::optional<Color> color;
        float x = 0;      // from the line's start
        float width = 0;
        // Drawing cache.
        TextTexture texture;
        int rasterSize = 0;
        uint64_t generation = 0;
    };
    struct Line {
        float top = 0;     // from the first line's top
        float height = 0;
        float ascent = 0;
        float width = 0;
        size_t firstPiece = 0;
        size_t pieceCount = 0;
    };
    struct Laid {
        std::vector<Line> lines;
        std::vector<Piece> pieces;
        float width = 0;   // widest line
        float height = 0;  // all lines
    };

    explicit Text(std::string name = {}, std::string text = {}, int fontSize = 24);

    void SetText(std::string text);
    const std::string& GetText() const { return text_; }

    int fontSize = 24;
    bool bold = false;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;
    bool richText = true;
    float lineSpacing = 1;

    // Sets the largest font size from `maxSize` down to `minSize` at which the widest line
    // fits `width`, and returns it.
    int FitWidth(UiContext& ctx, int maxSize, float width, int minSize = 8);

    float PreferredWidth(UiContext& ctx) override;
    float PreferredHeight(UiContext& ctx, float width) override;
    // The lines as laid out at `maxWidth` (infinite: no wrapping).
    const Laid& LayoutAt(UiContext& ctx, float maxWidth = std::numeric_limits<float>::infinity());

protected:
    void DrawSelf(UiContext& ctx, Color color) override;

private:
    struct Cache {
        bool valid = false;
        uint64_t version = 0;
        float maxWidth = 0;
        int fontSize = 0;
        bool bold = false;
        bool richText = false;
        bool wrap = false;
        float lineSpacing = 0;
        FontProvider* fonts = nullptr;
        Laid laid;
    };
    void Build(UiContext& ctx, float maxWidth, Laid& out);

    std::string text_;
    uint64_t version_ = 1;
    uint64_t spansVersion_ = 0;
    bool spansRich_ = false;
    std::vector<RichSpan> spans_;
    Cache wrapped_;
    Cache unwrapped_;
};

// A bold text centred in and stretched over `parent`: the usual label of a button or a box.
Text& AddCenteredLabel(Node& parent, const std::string& name, const std::string& text, int size);

}  // namespace orv::platform::ui

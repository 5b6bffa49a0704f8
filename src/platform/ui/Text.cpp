/*
 * Turns a string into positioned runs and draws them. Build parses the text into styled spans,
 * cuts those into words, spaces, newlines and sprites, breaks them into lines and merges
 * neighbours of one style into pieces. LayoutAt keeps the result in one of two caches, and the
 * size queries and DrawSelf all go through it. DrawSelf then adds each piece's rasterized texture
 * to the cached layout, so an unchanged text is neither laid out nor rasterized again.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace orv::platform::ui {
namespace {

enum class TokenKind { Word, Space, Newline, Sprite };

// A unit of line breaking. The text is a view into a span's string, so spans_ must stay untouched
// while tokens are in use.
struct Token {
    TokenKind kind;
    size_t span;
    std::string_view text;
    float width;
};

}  // namespace

Text::Text(std::string name, std::string text, int size) : Node(std::move(name)), fontSize(size), text_(std::move(text)) {}

void Text::SetText(std::string text) {
    // An equal text keeps the version, so setting the same string every frame costs no new layout.
    if (text == text_) return;
    text_ = std::move(text);
    ++version_;
}

float Text::PreferredWidth(UiContext& ctx) { return LayoutAt(ctx).width; }

// Leaves the chosen size in fontSize. For example, a text 200 wide at size 40 that has to fit 100
// is tried at 20 first, then at 19 and so on while it is still too wide. At minSize the search
// ends even if the text does not fit. An empty text measures 0 and keeps maxSize. minSize must not
// exceed maxSize, as std::clamp requires.
int Text::FitWidth(UiContext& ctx, int maxSize, float width, int minSize) {
    fontSize = maxSize;
    const float full = PreferredWidth(ctx);
    if (full <= width || full <= 0) return fontSize;
    // Widths grow about linearly with the size: start there and step down to a fit.
    fontSize = std::clamp(static_cast<int>(static_cast<float>(maxSize) * std::max(width, 0.0f) / full), minSize, maxSize);
    while (fontSize > minSize && PreferredWidth(ctx) > width) --fontSize;
    return fontSize;
}

float Text::PreferredHeight(UiContext& ctx, float width) {
    // Without wrapping the width has no effect on the lines, so the unwrapped cache is used.
    return LayoutAt(ctx, wrap ? width : std::numeric_limits<float>::infinity()).height;
}

const Text::Laid& Text::LayoutAt(UiContext& ctx, float maxWidth) {
    bool infinite = std::isinf(maxWidth);
    // Width queries ask for the unwrapped layout while drawing may need the wrapped one. With a
    // single slot the two would evict each other and rebuild on every call.
    Cache& c = infinite ? unwrapped_ : wrapped_;
    // The style fields are public and change without notice, so they are compared by value here. A
    // new field that affects layout must be added both to this test and to the copies below.
    if (!c.valid || c.version != version_ || (!infinite && c.maxWidth != maxWidth) || c.fontSize != fontSize ||
        c.bold != bold || c.richText != richText || c.wrap != wrap || c.lineSpacing != lineSpacing ||
        c.fonts != ctx.fonts) {
        Build(ctx, maxWidth, c.laid);
        c.valid = true;
        c.version = version_;
        c.maxWidth = maxWidth;
        c.fontSize = fontSize;
        c.bold = bold;
        c.richText = richText;
        c.wrap = wrap;
        c.lineSpacing = lineSpacing;
        c.fonts = ctx.fonts;
    }
    return c.laid;
}

void Text::Build(UiContext& ctx, float maxWidth, Laid& out) {
    // Starting afresh also drops the textures remembered in the old pieces.
    out = Laid{};
    // Both caches share the parsed spans, so the markup is parsed once per text rather than once
    // per layout.
    if (spansVersion_ != version_ || spansRich_ != richText) {
        spans_ = richText ? RichText::Parse(text_) : RichText::Plain(text_);
        spansVersion_ = version_;
        spansRich_ = richText;
    }
    FontProvider* fonts = ctx.fonts;
    // The layout stays empty, with zero width and height, and DrawSelf then draws nothing.
    if (!fonts || spans_.empty()) return;

    auto px = [&](const RichSpan& s) { return s.size > 0 ? s.size : fontSize; };
    auto isBold = [&](const RichSpan& s) { return s.bold || bold; };
    // A sprite is as high as the font's ascent and keeps its picture's proportions: with an ascent
    // of 20, a 64 x 32 region becomes 40 wide. A missing picture takes a square.
    auto spriteSize = [&](const RichSpan& s) {
        float h = fonts->Ascent(px(s));
        const Picture* p = ctx.pictures ? ctx.pictures->Sprite(s.sprite) : nullptr;
        float w = p && p->region.height > 0 ? h * p->region.width / p->region.height : h;
        return Vec2{w, h};
    };

    std::vector<Token> tokens;
    for (size_t si = 0; si < spans_.size(); ++si) {
        const RichSpan& s = spans_[si];
        if (s.sprite >= 0) {
            tokens.push_back({TokenKind::Sprite, si, {}, spriteSize(s).x});
            continue;
        }
        std::string_view t = s.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                tokens.push_back({TokenKind::Newline, si, t.substr(i, 1), 0});
                ++i;
            } else if (t[i] == ' ') {
                tokens.push_back({TokenKind::Space, si, t.substr(i, 1), 0});
                ++i;
            } else {
                size_t end = t.find_first_of(" \n", i);
                if (end == std::string_view::npos) end = t.size();
                tokens.push_back({TokenKind::Word, si, t.substr(i, end - i), 0});
                i = end;
            }
        }
    }
    for (Token& tk : tokens) {
        if (tk.kind == TokenKind::Word || tk.kind == TokenKind::Space) {
            const RichSpan& s = spans_[tk.span];
            tk.width = fonts->Width(tk.text, px(s), isBold(s));
        }
    }

    // Greedy line breaking into token ranges.
    std::vector<std::pair<size_t, size_t>> lineTokens;  // [first, last) without trailing spaces
    size_t lineStart = 0, lineEnd = 0;
    // Spaces wait in pendingSpace until a word or sprite follows them, so spaces at the end of a
    // line never count towards its width.
    float lineWidth = 0, pendingSpace = 0;
    bool lineHasContent = false;
    // Closes the current line and starts the next at token `next`.
    auto endLine = [&](size_t next) {
        lineTokens.push_back({lineStart, lineEnd});
        lineStart = lineEnd = next;
        lineWidth = pendingSpace = 0;
        lineHasContent = false;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& tk = tokens[i];
        switch (tk.kind) {
            case TokenKind::Newline: endLine(i + 1); break;
            case TokenKind::Space:
                // Spaces before the first word of a line are skipped by moving the line's start
                // past them.
                if (lineHasContent) pendingSpace += tk.width;
                else lineStart = lineEnd = i + 1;
                break;
            case TokenKind::Word:
            case TokenKind::Sprite:
                // With a limit of 100, a line at 60 plus a space of 10 and a word of 40 makes 110,
                // so the word starts a new line. The space belongs to neither line. The
                // lineHasContent test lets an overlong word stand on a line by itself instead of
                // leaving an empty line before it.
                if (wrap && lineHasContent && lineWidth + pendingSpace + tk.width > maxWidth) endLine(i);
                lineWidth += pendingSpace + tk.width;
                pendingSpace = 0;
                lineEnd = i + 1;
                lineHasContent = true;
                break;
        }
    }
    // Closes the last line. After a final newline this adds an empty line, so "a\n" is two lines
    // high.
    endLine(tokens.size());

    float top = 0;
    for (auto [first, last] : lineTokens) {
        Line line;
        line.top = top;
        line.firstPiece = out.pieces.size();
        int basePx = fontSize;
        // An empty line takes its height from the newline that ends it; past the last token there
        // is none, and the text's own size is used.
        if (first < tokens.size()) basePx = px(spans_[tokens[first].span]);
        line.height = fonts->LineHeight(basePx) * lineSpacing;
        line.ascent = fonts->Ascent(basePx);
        float x = 0;
        for (size_t i = first; i < last;) {
            const Token& tk = tokens[i];
            const RichSpan& s = spans_[tk.span];
            line.height = std::max(line.height, fonts->LineHeight(px(s)) * lineSpacing);
            // Pieces of different sizes share one baseline, placed by the tallest ascent in the
            // line.
            line.ascent = std::max(line.ascent, fonts->Ascent(px(s)));
            Piece piece;
            piece.pixelSize = px(s);
            piece.bold = isBold(s);
            piece.color = s.color;
            piece.x = x;
            if (tk.kind == TokenKind::Sprite) {
                piece.sprite = s.sprite;
                piece.width = tk.width;
                ++i;
            } else {
                // Merge the following words and spaces of the same style into one run.
                size_t j = i;
                while (j < last && tokens[j].kind != TokenKind::Sprite && spans_[tokens[j].span].SameStyle(s)) {
                    piece.text += tokens[j].text;
                    ++j;
                }
                // The joined run is measured as a whole rather than by adding up its tokens,
                // because it is also rasterized as one string.
                piece.width = fonts->Width(piece.text, piece.pixelSize, piece.bold);
                i = j;
            }
            x += piece.width;
            out.pieces.push_back(std::move(piece));
        }
        line.width = x;
        line.pieceCount = out.pieces.size() - line.firstPiece;
        out.width = std::max(out.width, line.width);
        top += line.height;
        out.lines.push_back(line);
    }
    out.height = top;
}

void Text::DrawSelf(UiContext& ctx, Color color) {
    if (!ctx.renderer || !ctx.fonts) return;
    Vec2 size = Size();
    // The const is cast away because the drawing cache lives in the laid-out pieces, which belong
    // to this object.
    Laid& laid = const_cast<Laid&>(LayoutAt(ctx, wrap ? size.x : std::numeric_limits<float>::infinity()));
    if (laid.lines.empty()) return;
    const Affine& world = WorldTransform();
    // The square root of the determinant is the average scale and ignores rotation and mirroring:
    // doubling both axes gives 4, hence 2.
    float scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    // Written as a negation so that NaN is rejected along with zero.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    float y0 = 0;
    // A text taller than its box gets a negative start and overflows equally at top and bottom.
    if (vAlign == VAlign::Middle) y0 = (size.y - laid.height) / 2;
    if (vAlign == VAlign::Bottom) y0 = size.y - laid.height;
    uint64_t generation = ctx.renderer->TextCacheGeneration();

    // Pieces are rasterized at the screen's pixel size, where hinting makes a run a little
    // wider or narrower than the layout measured; each piece follows the drawn width of the
    // one before it, so a coloured run never eats the space after it.
    auto rasterized = [&](Piece& p) -> bool {
        int raster = std::max(1, static_cast<int>(std::lround(p.pixelSize * scale)));
        // A changed generation makes the remembered texture stale, even at the same size. A failed
        // one is asked for again each time.
        if (p.generation != generation || p.rasterSize != raster || p.texture.texture == kNoTexture) {
            p.texture = ctx.renderer->Text(p.text, raster, p.bold);
            p.rasterSize = raster;
            p.generation = generation;
        }
        return p.texture.texture != kNoTexture;
    };
    auto drawnWidth = [&](Piece& p) {
        if (p.sprite >= 0 || !rasterized(p)) return p.width;
        // Converts screen pixels back to layout units: size 24 at scale 1.5 is rasterized at 36,
        // so a texture 54 wide counts as 36. The world transform enlarges it again.
        return p.texture.width * static_cast<float>(p.pixelSize) / static_cast<float>(p.rasterSize);
    };
    for (const Line& line : laid.lines) {
        const size_t end = line.firstPiece + line.pieceCount;
        float width = 0;
        if (line.pieceCount > 0) {
            // Alignment needs the drawn width of the whole line before its first piece is placed,
            // so the line is walked twice.
            width = laid.pieces[line.firstPiece].x;
            for (size_t i = line.firstPiece; i < end; ++i) width += drawnWidth(laid.pieces[i]);
        }
        float x = line.pieceCount > 0 ? laid.pieces[line.firstPiece].x : 0;
        if (hAlign == HAlign::Center) x += (size.x - width) / 2;
        if (hAlign == HAlign::Right) x += size.x - width;
        float baseline = y0 + line.top + line.ascent;
        for (size_t i = line.firstPiece; i < end; ++i) {
            Piece& p = laid.pieces[i];
            // Besides giving the width, this call brings p.texture up to date, so it has to come
            // before the texture is used below.
            const float advance = drawnWidth(p);
            Color c = color;
            // A span's colour replaces the node's, but the alphas multiply, so fading the node
            // fades coloured runs as well.
            if (p.color) c = {p.color->r, p.color->g, p.color->b, color.a * p.color->a};
            if (p.sprite >= 0) {
                const Picture* pic = ctx.pictures ? ctx.pictures->Sprite(p.sprite) : nullptr;
                if (pic) {
                    float h = ctx.fonts->Ascent(p.pixelSize);
                    // The picture is lowered by 8% of its height, so it reaches slightly below the
                    // baseline.
                    Rect quad{x, baseline - h * 0.92f, p.width, h};
                    // Without a colour of its own a sprite keeps its picture's colours and takes
                    // only the alpha, not the text colour.
                    Color tint = p.color ? c : Color::White().WithAlpha(color.a);
                    ctx.DrawQuad(pic->texture, world, quad, pic->Uv(), tint);
                }
            } else if (p.texture.texture != kNoTexture) {
                float k = static_cast<float>(p.pixelSize) / static_cast<float>(p.rasterSize);
                Rect quad{x, baseline - ctx.fonts->Ascent(p.pixelSize), p.texture.width * k, p.texture.height * k};
                ctx.DrawQuad(p.texture.texture, world, quad, {0, 0, 1, 1}, c);
            }
            // Advances even when nothing was drawn, so a missing picture or texture leaves a gap
            // and the rest stays in place.
            x += advance;
        }
    }
}

// Stretching makes the centring relative to the parent's box, whatever its size. The label belongs
// to the parent, and the returned reference lets callers adjust it.
Text& AddCenteredLabel(Node& parent, const std::string& name, const std::string& text, int size) {
    Text& t = parent.Add<Text>(name, text, size);
    t.bold = true;
    t.hAlign = Text::HAlign::Center;
    t.vAlign = Text::VAlign::Middle;
    t.Stretch();
    return t;
}

}  // namespace orv::platform::ui

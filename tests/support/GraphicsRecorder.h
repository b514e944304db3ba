/*
    GraphicsRecorder: a graphics context that renders into an image as the
    software renderer does and records, on the way, every glyph with its
    font and colour and every filled shape with its bounds and colour. A
    test paints a component into it and asks which texts were drawn, in
    which colour, and which colours filled an area - what a pixel probe
    cannot tell apart when colours are blended.

    Glyph positions are in the coordinates the glyph was drawn in: paint a
    component directly (component.paint (g)) to read them. For a whole tree
    painted through paintEntireComponent, textRuns() gives each run of text
    in the target image's pixels, with the background it landed on, what
    the legibility audit reads.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

namespace OMBRIX::Testing
{
/** Whether the font draws the character as its stand-in for one it lacks (the box of its ".notdef"
    glyph, what a player sees as "▯"). Whitespace and control characters are never lacking. */
bool fontLacks (const juce::Font& font, juce::juce_wchar character);

/** The characters of the text the font lacks, each once, in the order they first appear. */
juce::String charactersFontLacks (const juce::Font& font, const juce::String& text);

class GraphicsRecorder : public juce::LowLevelGraphicsContext
{
public:
    struct Glyph
    {
        int number;
        juce::Font font;
        juce::Colour colour;
        juce::Point<float> position;
    };

    struct Fill
    {
        juce::Rectangle<float> bounds;
        juce::Colour colour; ///< transparent black for gradients and images
    };

    /** A run of glyphs drawn in one font and colour along one baseline, as it reached the
        target image. */
    struct TextRun
    {
        juce::String text;             ///< the characters, '?' where a glyph maps to none
        juce::Font font;               ///< as set, in the drawing's own units
        float pixelHeight = 0.0f;      ///< the font's height in image pixels
        juce::Colour colour;           ///< the fill, with every opacity on the way applied
        juce::Colour background;       ///< the image under the glyphs before they were drawn
        float contrast = 21.0f;        ///< WCAG contrast of colour over background (median pixel)
        juce::Rectangle<float> bounds; ///< the glyphs' ink, in image pixels
        juce::Point<int> origin;       ///< the drawing's origin in image pixels
        bool clipped = false;          ///< some ink fell outside the clip it was drawn in
        bool covered = false;          ///< later drawing changed most of the run's pixels
    };

    explicit GraphicsRecorder (const juce::Image& target);

    /** Every run of text drawn so far, in drawing order. */
    std::vector<TextRun> textRuns() const;

    /** The colours (each match's first glyph's) the text was drawn in, in drawing order; empty
        when it was not drawn. The text is matched glyph for glyph in every font used, whitespace
        left out. */
    std::vector<juce::Colour> coloursOfText (const juce::String& text) const;
    bool drewText (const juce::String& text) const { return ! coloursOfText (text).empty(); }

    /** The plain-colour fills whose bounds lie within the area. */
    std::vector<Fill> fillsWithin (juce::Rectangle<float> area) const;

    const std::vector<Fill>& getFills() const noexcept { return fills; }

    /** Every glyph drawn so far, in drawing order. */
    const std::vector<Glyph>& getGlyphs() const noexcept { return glyphs; }

    /** How many transparency layers were begun: each is an image laid and composed. */
    int getLayersBegun() const noexcept { return layersBegun; }

    //==============================================================================
    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> o) override;
    void addTransform (const juce::AffineTransform& t) override;
    float getPhysicalPixelScaleFactor() override { return renderer.getPhysicalPixelScaleFactor(); }
    bool clipToRectangle (const juce::Rectangle<int>& r) override { return renderer.clipToRectangle (r); }
    bool clipToRectangleList (const juce::RectangleList<int>& r) override { return renderer.clipToRectangleList (r); }
    void excludeClipRectangle (const juce::Rectangle<int>& r) override { renderer.excludeClipRectangle (r); }
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override { renderer.clipToPath (p, t); }
    void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override { renderer.clipToImageAlpha (i, t); }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return renderer.clipRegionIntersects (r); }
    juce::Rectangle<int> getClipBounds() const override { return renderer.getClipBounds(); }
    bool isClipEmpty() const override { return renderer.isClipEmpty(); }
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override;
    void setFill (const juce::FillType& fill) override;
    void setOpacity (float opacity) override;
    void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { renderer.setInterpolationQuality (q); }
    void fillRect (const juce::Rectangle<int>& r, bool replace) override;
    void fillRect (const juce::Rectangle<float>& r) override;
    void fillRectList (const juce::RectangleList<float>& list) override;
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override;
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override { renderer.drawImage (image, t); }
    void drawLine (const juce::Line<float>& line) override { renderer.drawLine (line); }
    void setFont (const juce::Font& font) override { renderer.setFont (font); }
    const juce::Font& getFont() override { return renderer.getFont(); }
    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override;

private:
    /** What the recorder keeps of the renderer's state, saved and restored with it. */
    struct State
    {
        juce::Colour fill;
        juce::AffineTransform transform; ///< drawing units to image pixels
        float layerOpacity = 1.0f;       ///< the product of the transparency layers open
        bool inLayer = false;
    };

    /** One glyph as it reached the image: its ink, and the pixels under it before and after. */
    struct DrawnGlyph
    {
        size_t glyph;
        juce::Rectangle<int> ink;
        juce::Rectangle<float> inkBounds;
        juce::Colour colour;
        float pixelHeight;
        juce::Point<int> origin;
        bool clipped;
        std::vector<juce::Colour> before, after;
    };

    void record (juce::Rectangle<float> bounds);
    std::vector<juce::Colour> pixelsOf (juce::Rectangle<int> area) const;
    juce::juce_wchar characterOf (const Glyph& glyph) const;

    juce::Image target;
    juce::LowLevelGraphicsSoftwareRenderer renderer;
    State state;
    std::vector<State> savedStates;
    std::vector<std::vector<size_t>> layerGlyphs; ///< glyphs drawn in each open layer, not yet composed
    std::vector<DrawnGlyph> drawn;
    mutable std::map<juce::String, std::map<int, juce::juce_wchar>> characterMaps; ///< by typeface and style
    std::vector<Glyph> glyphs;
    std::vector<Fill> fills;
    int layersBegun = 0;
};
} // namespace OMBRIX::Testing

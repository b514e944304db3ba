/*
    GraphicsRecorder: a graphics context that renders into an image as the
    software renderer does and records, on the way, every glyph with its
    font and colour and every filled shape with its bounds and colour. A
    test paints a component into it and asks which texts were drawn, in
    which colour, and which colours filled an area - what a pixel probe
    cannot tell apart when colours are blended.

    It keeps no origin of its own: paint a component directly (component.
    paint (g)), not through paintEntireComponent.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::Testing
{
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

    explicit GraphicsRecorder (const juce::Image& target);

    /** The colours (each match's first glyph's) the text was drawn in, in drawing order; empty
        when it was not drawn. The text is matched glyph for glyph in every font used, whitespace
        left out. */
    std::vector<juce::Colour> coloursOfText (const juce::String& text) const;
    bool drewText (const juce::String& text) const { return ! coloursOfText (text).empty(); }

    /** The plain-colour fills whose bounds lie within the area. */
    std::vector<Fill> fillsWithin (juce::Rectangle<float> area) const;

    const std::vector<Fill>& getFills() const noexcept { return fills; }

    //==============================================================================
    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> o) override { renderer.setOrigin (o); }
    void addTransform (const juce::AffineTransform& t) override { renderer.addTransform (t); }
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
    void beginTransparencyLayer (float opacity) override { renderer.beginTransparencyLayer (opacity); }
    void endTransparencyLayer() override { renderer.endTransparencyLayer(); }
    void setFill (const juce::FillType& fill) override;
    void setOpacity (float opacity) override { renderer.setOpacity (opacity); }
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
    void record (juce::Rectangle<float> bounds);

    juce::LowLevelGraphicsSoftwareRenderer renderer;
    juce::Colour fillColour;
    std::vector<juce::Colour> savedColours;
    std::vector<Glyph> glyphs;
    std::vector<Fill> fills;
};
} // namespace OMBRIX::Testing

/*
    VavavovuzFXModuleBase: the frame every FX module panel of the rack
    shares: the title, the header buttons focus ("F"), bypass ("B", a
    toggle) and remove ("X"), the drag strip the rack slot turns into a
    reorder drag, the compact and expanded layouts and the lane-aware
    parameter ids. A type whose own panel is not there yet shows this frame
    with its name in the content well.

    The header colours of the light skin are set in applyTheme, which the
    bay calls for every new panel and every theme change: setting colours
    inside paint would ask for another paint each time. The frame's drop
    shadows are kept as images (FxShadowCache). Message thread only.
*/
#pragma once

#include "ui/editor/EditorServices.h"
#include "ui/fx/FxShadowCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace OMBRIX::UI
{
class ModulatableKnob;
struct SkinPalette;
struct ThemeEntry;
} // namespace OMBRIX::UI

namespace Vavavovuz
{
class VavavovuzFXModuleBase : public juce::Component
{
public:
    static constexpr int kHeaderHeight = 28;
    static constexpr int kButtonSize = 18;
    /** The frame's margin around the header row. */
    static constexpr int kHeaderInset = 8;

    /** typeName is the FX engine's type name ("Delay"); lane is the module's FX lane 0..7, -1 when unknown. */
    VavavovuzFXModuleBase (OMBRIX::UI::EditorServices& editor, const juce::String& title, juce::String typeName, int lane);
    ~VavavovuzFXModuleBase() override;

    /** The focused view's layout; the remove button shows only in the compact one. */
    virtual void setExpanded (bool shouldBeExpanded);
    /** Sets the header's colours for the theme (the light skin's FX colours, else the look's defaults);
        a panel that overrides it calls this first. */
    virtual void applyTheme (const OMBRIX::UI::ThemeEntry& entry);
    /** Places the panel's own controls below the header. */
    virtual void layoutContent() {}

    /** The skin governing the panel, valid within one paint. */
    const OMBRIX::UI::SkinPalette& skinPalette() const;

    /** The content well in the skin's module-panel colours with an accent outline; nothing for an empty area. */
    void drawThemedContentWell (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent) const;

    /** A framed card in the skin's FX colours with an accent outline and an accent strip along its
        inner bottom; nothing for an empty area. */
    void drawSectionCard (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent);

    /** The label takes the bottom labelHeight px (clamped to the cell) and the knob the rest, reduced
        by inset on every side; an empty cell empties both. */
    static void layoutKnobWithLabel (juce::Slider& knob, juce::Label& label, juce::Rectangle<int> cell, int labelHeight, int inset);

    /** The module's number in its knobs' names ("Delay 1 · Mix"): its place among the rack's modules of its
        type, from 1, which the rack gives it whenever its chain changes (until then its lane's number; the
        lane numbers the parameters, not what a player counts). Renames the knobs named by it. */
    void setRackNumber (int number);
    int getRackNumber() const noexcept { return rackNumber; }
    /** Names the knob prefix + the rack number + suffix, now and at every renumbering. */
    void nameByRackNumber (OMBRIX::UI::ModulatableKnob& knob, const juce::String& prefix, const juce::String& suffix);

    /** The lane's parameter id of a global FX parameter id; the global id when there is no lane id. */
    juce::String laneParamId (const juce::String& globalId) const;

    /** In the compact layout, inside the drag grip between the title and the buttons (panel coordinates). */
    bool isOverDragHandle (juce::Point<int> point) const;
    void setDragHandleHover (bool shouldHover);
    bool isDragHandleHovered() const noexcept { return dragHandleHover; }

    /** The drag grip between the title and the buttons; empty when the header leaves no room for it. */
    juce::Rectangle<int> dragHandleArea() const;
    /** The panel's content area below the header. */
    juce::Rectangle<int> contentArea() const;

    /** The frame's drop shadows (the light skin's and the section cards'). */
    const FxShadowCache& getShadowCache() const noexcept { return shadows; }

    /** The rim of the frame's rounded body (its corners and outermost pixels), which its fills cover only
        in part: a kept body leaves it to a direct paint. */
    juce::RectangleList<int> frameRim() const;
    /** Whether the last paint laid the panel's body from its kept image, and how often it was rendered. */
    bool wasBodyLaidFromImage() const noexcept { return keptBody.lastPaintWasBlit(); }
    int getBodyRenderCount() const noexcept { return keptBody.getRenderCount(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (VavavovuzFXModuleBase*)> onFocus;
    std::function<void (bool)> onBypass;
    std::function<void (VavavovuzFXModuleBase*)> onRemove;

    OMBRIX::UI::EditorServices& editor;
    const juce::String moduleType;
    const int lane;
    bool expanded = false;

    juce::Label titleLabel;
    juce::TextButton focusButton { "F" }, bypassButton { "B" }, removeButton { "X" };

protected:
    /** Whether the content well shows the type name, as it does until the type has a panel of its own. */
    bool showsTypeName = true;

    /** What the frame's paint and the skin's panel colours give, for a kept body's key: a panel adds
        what its own drawing reads (its state, the bounds of the views it frames). */
    OMBRIX::UI::CachedLayer::Key bodyKey() const;
    /** Paints the panel's body (the frame and what the panel draws beneath its views) through an image
        kept while the key stays the same, so that a display over it, repainting many times a second,
        costs no more than a blit of the body beneath; body draws it directly. */
    void paintKeptBody (juce::Graphics& g, const OMBRIX::UI::CachedLayer::Key& key, const std::function<void (juce::Graphics&)>& body);

private:
    /** The title's width in the header row. */
    int titleWidth() const noexcept;
    int headerRowHeight() const noexcept;
    void paintLightFrame (juce::Graphics& g, const OMBRIX::UI::SkinPalette& palette);
    void paintGrip (juce::Graphics& g, bool light, juce::Colour text, juce::Colour accent) const;

    struct RackNamedKnob
    {
        juce::Component::SafePointer<OMBRIX::UI::ModulatableKnob> knob;
        juce::String prefix, suffix;
    };
    int rackNumber;
    std::vector<RackNamedKnob> rackNamedKnobs;
    bool dragHandleHover = false;
    FxShadowCache shadows;
    OMBRIX::UI::CachedLayer keptBody;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzFXModuleBase)
};
} // namespace Vavavovuz

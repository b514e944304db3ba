/*
    VavavovuzFXModuleBase: the frame every FX module panel of the rack
    shares: the title, the header buttons focus ("F"), bypass ("B", a
    toggle) and remove ("X"), the drag strip the rack slot turns into a
    reorder drag, the compact and expanded layouts and the lane-aware
    parameter ids. A type whose own panel is not there yet shows this frame
    with its name in the content well. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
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

    /** typeName is the FX engine's type name ("Delay"); lane is the module's FX lane 0..7, -1 when unknown. */
    VavavovuzFXModuleBase (TarnwickAudioProcessorEditor& editor, const juce::String& title, juce::String typeName, int lane);
    ~VavavovuzFXModuleBase() override;

    /** The focused view's layout; the remove button shows only in the compact one. */
    virtual void setExpanded (bool shouldBeExpanded);
    virtual void applyTheme (const OMBRIX::UI::ThemeEntry&) {}
    /** Places the panel's own controls below the header. */
    virtual void layoutContent() {}

    /** The skin governing the panel, valid within one paint. */
    const OMBRIX::UI::SkinPalette& skinPalette() const;

    /** The content well in the skin's module-panel colours with an accent outline; nothing for an empty area. */
    void drawThemedContentWell (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent) const;

    /** The lane's parameter id of a global FX parameter id; the global id when there is no lane id. */
    juce::String laneParamId (const juce::String& globalId) const;

    /** In the compact layout, the header's strip left of the buttons (panel coordinates). */
    bool isOverDragHandle (juce::Point<int> point) const;
    void setDragHandleHover (bool shouldHover);
    bool isDragHandleHovered() const noexcept { return dragHandleHover; }

    /** The header strip that is the drag handle in the compact layout. */
    juce::Rectangle<int> dragHandleArea() const;
    /** The panel's content area below the header. */
    juce::Rectangle<int> contentArea() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (VavavovuzFXModuleBase*)> onFocus;
    std::function<void (bool)> onBypass;
    std::function<void (VavavovuzFXModuleBase*)> onRemove;

    TarnwickAudioProcessorEditor& editor;
    const juce::String moduleType;
    const int lane;
    bool expanded = false;

    juce::Label titleLabel;
    juce::TextButton focusButton { "F" }, bypassButton { "B" }, removeButton { "X" };

protected:
    /** Whether the content well shows the type name, as it does until the type has a panel of its own. */
    bool showsTypeName = true;

private:
    bool dragHandleHover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzFXModuleBase)
};
} // namespace Vavavovuz

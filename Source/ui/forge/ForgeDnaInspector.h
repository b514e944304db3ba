/*
    The rows of the Forge page's DNA inspector: one label and one slider per
    parameter of the inspected parent's generator, in a vertically scrolling
    viewport. A parameter whose identity (key, or id for unnamed ones)
    repeats gets no second row; the repeat goes to the log.

    A slider writes its parameter straight into the generator (by key when
    it has one) and tells the page, which re-renders the previews once per
    burst of changes. A drag tells the page when it starts and whether it
    changed anything when it ends, so an edit Auto-Send waits for the
    release.

    The first push of a heavy recipe's density slider into its top fifth
    warns, once per process, that the region is costly.

    Message thread only.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::UI
{
class ForgeDnaInspector
{
public:
    /** Row pitch: 30 px rows with 5 px gaps; the content has 20 px to spare below them. */
    static constexpr int kRowHeight = 30, kRowGap = 5, kContentSpare = 20, kLabelWidth = 80;

    ForgeDnaInspector();
    ~ForgeDnaInspector();

    /** Told after the value of a row's parameter changed in the generator. */
    std::function<void (bool dragging)> onValueChanged;
    /** A slider drag began. */
    std::function<void()> onDragStarted;
    /** A slider drag ended; changed says whether it moved the value. */
    std::function<void (bool changed)> onDragEnded;
    /** The heavy-density warning's title and text, to be shown. */
    std::function<void (const juce::String& title, const juce::String& text)> onWarning;

    /** The viewport the page places; the rows live inside it. */
    juce::Viewport& getViewport() noexcept { return viewport; }

    /** Builds the rows for the generator (none for null) of the recipe, for the corner's log line. */
    void rebuild (Generators::IGenerator* generator, const juce::String& recipe, int corner, bool heavyRecipe);
    /** Sets every slider from the generator again, without notification. */
    void refreshValues();
    /** Places the viewport and sizes its content for the rows. */
    void layOut (juce::Rectangle<int> viewportBounds);

    int getNumRows() const noexcept { return (int) rows.size(); }
    juce::Slider& getRowSlider (int row) noexcept { return rows[(size_t) row]->slider; }
    juce::Label& getRowLabel (int row) noexcept { return rows[(size_t) row]->label; }
    juce::Component& getContent() noexcept { return content; }

    /** Whether this process has shown the density warning (it is shown once per process). */
    static bool densityWarningShown() noexcept;

private:
    struct Row
    {
        juce::Slider slider;
        juce::Label label;
        int id = 0;
        juce::String key;
        bool dragging = false, changed = false;
    };
    void handleValueChange (Row& row);
    float readParameter (const Row& row) const;

    juce::Viewport viewport;
    juce::Component content;
    std::vector<std::unique_ptr<Row>> rows;
    Generators::IGenerator* generator = nullptr;
    bool heavy = false;

    JUCE_DECLARE_NON_COPYABLE (ForgeDnaInspector)
};
} // namespace OMBRIX::UI

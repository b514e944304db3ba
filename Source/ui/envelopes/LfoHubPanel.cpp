/*
 * Shows eight LFO modules in pages of two or four, with a tab strip on top that selects the page
 * and carries one activity light per tab. The constructor builds the modules and pages once;
 * afterwards currentPage decides which modules resized shows and places. A clock callback runs
 * updateActivity, which turns the LFO values into decaying levels and repaints just the lights
 * that look different. paint draws the frame and tabs through a cached layer and puts the lights
 * on top. Mouse handlers find the tab with tabIndexAt, while drawing uses tabBounds, so both
 * geometries have to stay in step.
 */
#include "ui/envelopes/LfoHubPanel.h"

#include "ui/envelopes/EnvelopeSkinColours.h"
#include "ui/editor/EditorServices.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "engine/modulation/GlobalLfoBank.h"
#include "ui/envelopes/LfoModulePanel.h"
#include "ui/help/FeatureHelpHotspot.h"

#include <cmath>

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
// Shared by layout, hit testing, painting and repainting. A panel shorter than this gives its
// whole height to the strip.
constexpr int kStripHeight = 24;
const juce::String kSelectorTooltip ("LFO page selector. Click a tab to show another LFO group.");

// Takes a zero-based first index and gives one-based names: (2, 2) becomes "LFO 3–4" and (2, 1)
// becomes "LFO 3". The dash goes through fromUTF8 because it is not ASCII.
juce::String rangeText (int first, int count)
{
    return "LFO " + juce::String (first + 1) + (count > 1 ? juce::String::fromUTF8 ("\xe2\x80\x93") + juce::String (first + count) : juce::String());
}
} // namespace

LfoHubPanel::LfoHubPanel (const GlobalLfoBank& globalLfos, EditorServices& editor, juce::AudioProcessorValueTreeState& state,
                          SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons, int layout,
                          ActivityClock& activity)
    : PanelBase (state, sliders, comboBoxes, buttons), layoutFlag (layout), lfos (globalLfos),
      help (std::make_unique<FeatureHelpHotspot> ("help.lfo", juce::String())), clock (activity)
{
    const auto fourPerPage = layoutFlag == 1;

    for (int i = 0; i < 8; ++i)
    {
        const auto prefix = "LFO" + juce::String (i + 1) + "_";
        // Parameter IDs count from 1, as in "LFO1_SHAPE", while the index passed to the module
        // counts from 0.
        const std::array<juce::String, 6> ids { prefix + "SHAPE", prefix + "RATE", prefix + "SYNC", prefix + "RATE_SYNC", prefix + "BIPOLAR", prefix + "ENVELOPE" };
        modules.push_back (std::make_unique<LfoModulePanel> (&lfos, state, sliders, comboBoxes, buttons, "LFO " + juce::String (i + 1), ids, i, ! fourPerPage, clock));
        // Added hidden; resized makes the modules of the current page visible.
        addChildComponent (*modules.back());
    }

    const auto perPage = fourPerPage ? 4 : 2;

    // Layout 1 gives pages starting at LFO index 0 and 4; any other layout gives 0, 2, 4 and 6.
    for (int first = 0; first < 8; first += perPage)
        pages.push_back ({ first, perPage });

    pageActivity.assign (pages.size(), 0.0f);
    // Comes after the modules exist, since the palette is handed on to each of them.
    applySkinPalette (buildSkinPalette (editor.getActiveTheme()));
    addChildComponent (*help);
    setTooltip (kSelectorTooltip);
    // Subscribed last: the callback reads the modules' page table and writes pageActivity, which
    // must already have one entry per page.
    lightSteps = clock.subscribe (*this, kActivityIntervalMs, [this]
                                  { updateActivity(); });
}

LfoHubPanel::~LfoHubPanel()
{
    // The callback captures this, so the subscription is released before the members it uses are
    // destroyed.
    lightSteps.reset();
}

void LfoHubPanel::setHelpHotspotVisible (bool show)
{
    helpShown = show;
    help->setVisible (show);
    // The hotspot lies over the first module, a sibling, so it has to be in front. Passing false
    // leaves keyboard focus where it was.
    if (show)
        help->toFront (false);
}

void LfoHubPanel::applySkinPalette (const SkinPalette& newPalette)
{
    palette = newPalette;

    for (auto& module : modules)
        module->applySkinPalette (palette);

    repaint();
}

void LfoHubPanel::setPage (int page)
{
    if (pages.empty())
        return;

    // Out-of-range pages are clamped, not rejected: with two pages, 5 selects page 1 and -1
    // selects page 0.
    page = juce::jlimit (0, (int) pages.size() - 1, page);

    if (page == currentPage)
        return;

    currentPage = page;
    // The panel's size has not changed, so the layout is run by hand to swap the visible modules.
    resized();
    repaintStrip();
}

juce::String LfoHubPanel::getTabLabel (int tab) const
{
    return tab >= 0 && tab < (int) pages.size() ? rangeText (pages[(size_t) tab].firstLfo, pages[(size_t) tab].count) : juce::String();
}

float LfoHubPanel::getPageActivity (int tab) const noexcept
{
    return tab >= 0 && tab < (int) pageActivity.size() ? juce::jlimit (0.0f, 1.0f, pageActivity[(size_t) tab]) : 0.0f;
}

// Returns -1 outside the strip. The columns fill the strip without gaps, so a click between two
// drawn tabs still counts. With width 408 and four pages each column is 100 wide, and x = 250
// gives floor (246 / 100) = 2.
int LfoHubPanel::tabIndexAt (juce::Point<int> p) const noexcept
{
    const auto gw = juce::jmax (getWidth() - 8, 0);
    const auto sh = juce::jmax (juce::jmin (getHeight(), kStripHeight) - 4, 0);

    // This also covers a strip of zero width, where no x can pass, so the division below never
    // sees a zero column.
    if (pages.empty() || p.x < 4 || p.y < 2 || p.x >= gw + 4 || p.y >= sh + 2)
        return -1;

    const auto column = (float) gw / (float) pages.size();
    return juce::jlimit (0, (int) pages.size() - 1, (int) std::floor ((float) (p.x - 4) / column));
}

// The drawn tab is a little smaller than its hit column. At width 408 with four pages, tab 1 spans
// x 108 to 202 inside the column from 104 to 204.
juce::Rectangle<float> LfoHubPanel::tabBounds (int tab) const noexcept
{
    const auto gw = juce::jmax (getWidth() - 8, 0);
    const auto sh = juce::jmax (juce::jmin (getHeight(), kStripHeight) - 4, 0);
    const auto tabWidth = (float) juce::jmax (gw - 8, 0) / (float) juce::jmax ((int) pages.size(), 1);
    return { 10.0f + (float) tab * tabWidth, 5.0f, juce::jmax (tabWidth - 4.0f, 0.0f), (float) juce::jmax (juce::jmax (sh - 4, 0) - 2, 0) };
}

// Must enclose the ellipses that paint draws around the tab's right edge minus 6; if the light
// moves or grows, change this too, or stale pixels remain.
juce::Rectangle<float> LfoHubPanel::lightBounds (int tab) const noexcept
{
    // The glow (8 px) around the light, with a pixel for its antialiased edge.
    return { tabBounds (tab).getRight() - 11.0f, 6.0f, 10.0f, 10.0f };
}

// Reduces a level to what is visible: 0 for the unlit dot, otherwise the glow's 8-bit alpha. Level
// 0.5 gives 0.15, or 38 of 255, and nearby levels that round to 38 count as the same look. The
// threshold and the 0.3 factor must match paint.
int LfoHubPanel::lightLook (float level) noexcept
{
    return level > 0.05f ? juce::jmax (1, (int) juce::Colours::black.withAlpha (0.3f * level).getAlpha()) : 0;
}

void LfoHubPanel::repaintStrip()
{
    repaint (0, 0, getWidth(), juce::jmin (getHeight(), kStripHeight));
}

void LfoHubPanel::updateActivity()
{
    // The old levels are copied first, for the comparison at the end.
    const auto before = pageActivity;
    const auto liveness = clock.getLiveness();

    for (size_t i = 0; i < lfoActivity.size(); ++i)
    {
        const auto value = lfos.lfoValue[i].load (std::memory_order_relaxed);
        // The sign is dropped and the value scaled by 4, so anything from 0.25 up, in either
        // direction, lights fully. A non-finite value counts as silence.
        const auto level = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, std::abs (value) * 4.0f) : 0.0f;
        // Rises at once to a higher level but falls by the decay factor per step.
        const auto stepped = juce::jmax (lfoActivity[i] * kActivityDecay, level);
        // Below full liveness only that fraction of the step is taken: from 0 towards 1 at
        // liveness 0.5 gives 0.5, and at 0 the level holds.
        lfoActivity[i] = liveness >= 1.0f ? stepped : lfoActivity[i] + (stepped - lfoActivity[i]) * liveness;

        // Long after the light went idle, the decay stops instead of creeping through denormals.
        if (lfoActivity[i] < 1.0e-3f)
            lfoActivity[i] = 0.0f;
    }

    for (size_t p = 0; p < pages.size(); ++p)
    {
        // A page is as active as its busiest LFO, so one moving LFO is enough to light the tab.
        auto highest = 0.0f;

        for (int k = 0; k < pages[p].count; ++k)
            if (const auto lfo = pages[p].firstLfo + k; lfo >= 0 && lfo < 8)
                highest = juce::jmax (highest, lfoActivity[(size_t) lfo]);

        pageActivity[p] = highest;
    }

    // Only a light whose look changes repaints: an idle strip repaints nothing.
    for (size_t p = 0; p < pages.size(); ++p)
        if (lightLook (pageActivity[p]) != lightLook (before[p]))
            repaint (lightBounds ((int) p).getSmallestIntegerContainer());
}

void LfoHubPanel::resized()
{
    // A fallback position at the top right, kept when the early return below is taken.
    help->setBounds (juce::jmax (0, getWidth() - 28), 2, 24, 24);

    if (pages.empty() || modules.empty())
        return;

    for (auto& module : modules)
        module->setVisible (false);

    const auto stripH = juce::jmin (getHeight(), kStripHeight);
    const auto iw = juce::jmax (juce::jmax (getWidth() - 8, 0) - 4, 0);
    const auto ih = juce::jmax (juce::jmax (getHeight() - stripH - 8, 0) - 4, 0);
    const auto y0 = stripH + 6;
    const auto& page = pages[(size_t) juce::jlimit (0, (int) pages.size() - 1, currentPage)];
    std::vector<juce::Rectangle<int>> cells;
    // The second column takes the odd pixel. At width 413, iw is 401, giving 198, a gap of 4, and
    // 199.
    const auto w1 = juce::jmin (iw, (iw - 4) / 2), colGap = juce::jmin (iw - w1, 4), w2 = iw - w1 - colGap;

    if (page.count <= 2)
    {
        cells = { { 6, y0, w1, ih }, { 6 + w1 + colGap, y0, w2, ih } };
    }
    else
    {
        const auto h1 = juce::jmin (ih, (ih - 4) / 2), rowGap = juce::jmin (ih - h1, 4), h2 = ih - h1 - rowGap;
        // Cells run left to right, then down, so a page of four shows its first two LFOs on top.
        cells = { { 6, y0, w1, h1 }, { 6 + w1 + colGap, y0, w2, h1 }, { 6, y0 + h1 + rowGap, w1, h2 }, { 6 + w1 + colGap, y0 + h1 + rowGap, w2, h2 } };
    }

    for (int k = 0; k < juce::jmin (page.count, (int) cells.size()); ++k)
        if (const auto lfo = page.firstLfo + k; lfo >= 0 && lfo < (int) modules.size())
        {
            modules[(size_t) lfo]->setBounds (cells[(size_t) k]);
            modules[(size_t) lfo]->setVisible (true);
        }

    // Beside the first module's drag handle, clear of its title ("LFO 1") at the top left.
    help->setBounds (juce::jmax (cells[0].getX(), cells[0].getRight() - 64), cells[0].getY() + 10, 24, 24);
}

void LfoHubPanel::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    if (w <= 0 || h <= 0)
        return;

    // The light skins draw the hub in their own surfaces; the dark ones in the hub's dark shades.
    const LfoPanelSkin skin (takeSkinPaletteInEffect (*this, palette));
    const auto themed = skin.lightSkin || skin.visualLightSkin;
    const auto c = themed ? skin.surfaceRaised : skin.surfaceSunken;
    const auto accent = themed ? skin.secondaryTrace : juce::Colour (0xff00bfff);
    const auto selectedText = themed ? skin.secondaryTrace : findColour (juce::Slider::thumbColourId);
    const auto idleText = themed ? skin.textSecondary : juce::Colour (0xff808080);
    const auto gw = juce::jmax (w - 8, 0);
    const auto sh = juce::jmax (juce::jmin (h, kStripHeight) - 4, 0);

    // The frame, the strip and its tabs change only with the page, the hovered tab and the colours: kept
    // as an image, with the frame's rounded corners (where the page shows through) drawn directly.
    CachedLayer::Key key;
    // The key has to list whatever paintStill reads that can change, or an outdated image would be
    // reused. surfaceRaised is covered by c, which equals it whenever it is used, and the size
    // goes in with the bounds. The accent is left out because only the lights use it.
    key.add (themed).add (c).add (skin.outline).add (skin.surfaceHighlight).add (selectedText).add (idleText).add (currentPage).add (hoveredTab);
    juce::RectangleList<int> live (getLocalBounds());
    // These two overlapping rectangles form a cross. Removing it leaves a 2 px border and the 7 px
    // corner squares that contain the rounded corners.
    live.subtract ({ 2, 7, juce::jmax (w - 4, 0), juce::jmax (h - 14, 0) });
    live.subtract ({ 7, 2, juce::jmax (w - 14, 0), juce::jmax (h - 4, 0) });

    const auto paintStill = [&] (juce::Graphics& layer)
    {
        const juce::Rectangle<float> frame (1.0f, 1.0f, (float) juce::jmax (w - 2, 0), (float) juce::jmax (h - 2, 0));
        layer.setColour (themed ? skin.surfaceRaised : c.darker (0.5f));
        layer.fillRoundedRectangle (frame, 6.0f);
        layer.setColour (themed ? skin.outline.withAlpha ((juce::uint8) 0x99) : c.brighter (0.25f).withAlpha ((juce::uint8) 0x40));
        layer.drawRoundedRectangle (frame, 6.0f, 1.0f);

        if (gw <= 0 || sh <= 0)
            return;

        const juce::Rectangle<float> strip (4.0f, 2.0f, (float) gw, (float) sh);
        layer.setGradientFill (juce::ColourGradient (themed ? skin.surfaceHighlight : juce::Colours::black.withAlpha ((juce::uint8) 0xf2),
                                                     strip.getTopLeft(), themed ? skin.surfaceRaised : juce::Colours::black.withAlpha ((juce::uint8) 0xcc),
                                                     strip.getBottomRight(), false));
        layer.fillRoundedRectangle (strip, 5.0f);
        layer.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
        layer.drawRoundedRectangle (strip, 5.0f, 1.0f);

        for (int i = 0; i < (int) pages.size(); ++i)
        {
            const auto tab = tabBounds (i);
            const auto current = i == currentPage;
            auto colour = current ? c.brighter (0.1f) : c.darker (0.35f);

            // The selected tab ignores hovering, as clicking it does nothing.
            if (i == hoveredTab && ! current)
                colour = colour.brighter (0.1f);

            layer.setGradientFill (juce::ColourGradient::vertical (colour.brighter (0.05f), tab.getY(), colour.darker (0.2f), tab.getBottom()));
            layer.fillRoundedRectangle (tab, 4.0f);
            layer.setColour (c.brighter (0.15f).withAlpha (current ? 0.4f : 0.2f));
            layer.drawRoundedRectangle (tab, 4.0f, 1.0f);
            // The tab's text, or its nearest shade that reads on the tab from top to bottom.
            layer.setColour (readableOn (readableOn (current ? selectedText : idleText, colour.brighter (0.05f)), colour.darker (0.2f)));
            layer.setFont (juce::Font (11.5f, current ? juce::Font::bold : juce::Font::plain));
            layer.drawText (getTabLabel (i), tab, juce::Justification::centred, false);
        }
    };
    // The lights stay out of this layer and its key, so a changing level does not force the tabs
    // to be drawn again.
    backgroundLayer.paint (g, getLocalBounds(), key, paintStill, live);

    if (gw <= 0 || sh <= 0)
        return;

    // The activity lights, over the tabs.
    for (int i = 0; i < (int) pages.size(); ++i)
    {
        const auto vx = tabBounds (i).getRight() - 6.0f;
        const auto level = getPageActivity (i);

        if (level > 0.05f)
        {
            const auto lit = i == currentPage ? accent : selectedText;
            // Only the glow follows the level; the core and its white centre have fixed alphas.
            // That is why lightLook can compare the glow alone.
            g.setColour (lit.withAlpha (0.3f * level));
            g.fillEllipse (vx - 4.0f, 7.0f, 8.0f, 8.0f);
            g.setColour (lit.withAlpha ((juce::uint8) 0xe6));
            g.fillEllipse (vx - 2.0f, 9.0f, 4.0f, 4.0f);
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x99));
            g.fillEllipse (vx - 1.0f, 10.0f, 2.0f, 2.0f);
        }
        else
        {
            g.setColour (juce::Colour (0xff555555).withAlpha ((juce::uint8) 0x4c));
            g.fillEllipse (vx - 2.0f, 9.0f, 4.0f, 4.0f);
        }
    }
}

void LfoHubPanel::mouseDown (const juce::MouseEvent& event)
{
    // The check for -1 matters because setPage would clamp it and jump to the first page.
    if (const auto tab = tabIndexAt (event.getPosition()); tab >= 0 && tab != currentPage)
        setPage (tab);
}

void LfoHubPanel::mouseMove (const juce::MouseEvent& event)
{
    const auto tab = tabIndexAt (event.getPosition());
    setTooltip (tab < 0 ? kSelectorTooltip : "Show " + getTabLabel (tab));

    // Repaints only on a change of tab, not on every mouse movement. Leaving the strip downwards
    // gives -1, which clears the highlight.
    if (tab != hoveredTab)
    {
        hoveredTab = tab;
        repaintStrip();
    }
}

void LfoHubPanel::mouseExit (const juce::MouseEvent&)
{
    setTooltip (kSelectorTooltip);

    // No further move arrives once the pointer has left, so the highlight is cleared here.
    if (hoveredTab != -1)
    {
        hoveredTab = -1;
        repaintStrip();
    }
}
} // namespace OMBRIX::UI

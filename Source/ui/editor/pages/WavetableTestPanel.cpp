/*
 * Lays out four full envelope panels, each in a titled group box, from one constant table of
 * titles, names and parameter ids. The table's row number is the lane number throughout: it picks
 * the group, the panel and the envelope index handed to the panel. An edit of a drawn shape comes
 * back through the panel's callback and goes on to the shared MSEG shapes under the envelope index
 * the callback reports.
 */
#include "ui/editor/pages/WavetableTestPanel.h"

#include "processor/modulation/MsegShapes.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

namespace OMBRIX::UI
{
namespace
{
struct Lane
{
    const char* title;
    const char* name;
    AdvancedEnvelopePanel::ParameterIds ids;
};

const std::array<Lane, 4>& lanes()
{
    // The ids stand in the order AdvancedEnvelopePanel reads them by position, so a swapped pair
    // would tie a knob to the wrong parameter. MSEG_TIME_SCALE is the same in each row: the panel
    // replaces it with the envelope's own MSEG time parameter.
    static const std::array<Lane, 4> table { {
        { "AMP ENV", "Amp Env", { "AMP_DELAY", "ATTACK", "AMP_HOLD", "DECAY", "SUSTAIN", "RELEASE", "AMP_CURVE", "AMP_MODE_SWITCH", "AMP_MSEG_PLAY_MODE", "AMP_MSEG_LOOP_ENABLE", "AMP_MSEG_RATE_SYNC", "MSEG_TIME_SCALE", "AMP_MSEG_RELEASE_TIME" } },
        { "FILTER ENV", "Filter Env", { "FILTER_DELAY", "FILTER_ATTACK", "FILTER_HOLD", "FILTER_DECAY", "FILTER_SUSTAIN", "FILTER_RELEASE", "FILTER_CURVE", "FILTER_MODE_SWITCH", "FILTER_MSEG_PLAY_MODE", "FILTER_MSEG_LOOP_ENABLE", "FILTER_MSEG_RATE_SYNC", "MSEG_TIME_SCALE", "FILTER_MSEG_RELEASE_TIME" } },
        { "MOD ENV 1", "Mod Env 1", { "MOD1_DELAY", "MOD1_ATTACK", "MOD1_HOLD", "MOD1_DECAY", "MOD1_SUSTAIN", "MOD1_RELEASE", "MOD1_CURVE", "MOD1_MODE_SWITCH", "MOD1_MSEG_PLAY_MODE", "MOD1_MSEG_LOOP_ENABLE", "MOD1_MSEG_RATE_SYNC", "MSEG_TIME_SCALE", "MOD1_MSEG_RELEASE_TIME" } },
        { "MOD ENV 2", "Mod Env 2", { "MOD2_DELAY", "MOD2_ATTACK", "MOD2_HOLD", "MOD2_DECAY", "MOD2_SUSTAIN", "MOD2_RELEASE", "MOD2_CURVE", "MOD2_MODE_SWITCH", "MOD2_MSEG_PLAY_MODE", "MOD2_MSEG_LOOP_ENABLE", "MOD2_MSEG_RATE_SYNC", "MSEG_TIME_SCALE", "MOD2_MSEG_RELEASE_TIME" } },
    } };
    return table;
}
} // namespace

WavetableTestPanel::WavetableTestPanel (const EnvelopePanelSources& sources, juce::AudioProcessorValueTreeState& state,
                                        SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                                        ActivityClock& activity)
    : PanelBase (state, sliders, comboBoxes, buttons), msegShapes (sources.msegShapes)
{
    for (size_t i = 0; i < groups.size(); ++i)
    {
        groups[i].setText (lanes()[i].title);
        addAndMakeVisible (groups[i]);
    }
    for (size_t i = 0; i < envelopes.size(); ++i)
    {
        const auto index = (int) i;
        // The 0 after the index asks for the full layout; 1 would give the compact strip.
        envelopes[i] = std::make_unique<AdvancedEnvelopePanel> (sources, state, sliders, comboBoxes, buttons, lanes()[i].name, index, 0,
                                                                lanes()[i].ids, activity);
        addAndMakeVisible (*envelopes[i]);
        envelopes[i]->onMsegChanged = [this] (int envelope, juce::String& json)
        { msegShapes.applyMsegJson (envelope, json); };
    }
}

WavetableTestPanel::~WavetableTestPanel() = default;

void WavetableTestPanel::paint (juce::Graphics& g)
{
    const auto* look = dynamic_cast<CustomLookAndFeel*> (&getLookAndFeel());
    g.fillAll (look != nullptr ? look->getBasePalette().background : buildThemeBasePalette (ThemeID::black).background);
}

void WavetableTestPanel::resized()
{
    // The 10 pixel margin is taken off first, and the right and bottom cells get the odd pixel: a
    // width of 801 leaves 781, split into 390 and 391. The clamps keep a tiny page from giving
    // negative sizes.
    const auto a = juce::jmax (getWidth() - 20, 0), b = juce::jmax (getHeight() - 20, 0);
    const auto left = a / 2, right = a - a / 2, top = b / 2, bottom = b - b / 2;
    const auto cell = [] (int x, int y, int w, int h)
    { return juce::Rectangle<int> (x + 5, y + 5, juce::jmax (0, w - 10), juce::jmax (0, h - 10)); };
    // Column by column, in lane order: amp over filter on the left, the two modulation envelopes
    // on the right.
    const std::array<juce::Rectangle<int>, 4> boxes { cell (10, 10, left, top), cell (10, 10 + top, left, bottom), cell (10 + left, 10, right, top),
                                                      cell (10 + left, 10 + top, right, bottom) };
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const auto& r = boxes[i];
        groups[i].setBounds (r);
        // The 20 pixels at the top leave room for the group's title.
        envelopes[i]->setBounds (r.getX() + 5, r.getY() + 20, juce::jmax (r.getWidth() - 10, 0), juce::jmax (r.getHeight() - 25, 0));
    }
}
} // namespace OMBRIX::UI

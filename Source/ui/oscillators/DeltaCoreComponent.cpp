#include "ui/oscillators/DeltaCoreComponent.h"
#include "ui/common/Fonts.h"
#include "ui/common/OpaqueBand.h"
#include "ui/controls/ShowingThisFrame.h"

#include "ui/controls/ControlMenus.h"
#include "ui/editor/EditorServices.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/BlittedComponentImage.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/rendering/RowBands.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
constexpr const char* waveParameterId = "DELTA_WAVE";

/** The number of choices of a choice parameter; 1 for anything else. */
int choiceCount (juce::RangedAudioParameter* parameter)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
    return choice != nullptr && choice->choices.size() >= 2 ? choice->choices.size() : 1;
}
} // namespace

//==============================================================================
DeltaCoreComponent::WaveStepper::WaveStepper (DeltaLookAndFeel& l, EditorServices& e, NoteDnaInteractionService* noteDna,
                                              juce::AudioProcessorValueTreeState& state)
    : juce::Button ("Wave"), look (l), editor (e), parameterState (state)
{
    binding.bind (noteDna, &state, waveParameterId);
    setClickingTogglesState (false);
    setTooltip ("Delta Wave");
}

DeltaCoreComponent::WaveStepper::~WaveStepper()
{
    binding.revertGesture();
}

void DeltaCoreComponent::WaveStepper::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        buildMidiLearnMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                            [safeThis = juce::WeakReference<WaveStepper> (this)] (int result)
                                            {
                                                if (safeThis != nullptr)
                                                    safeThis->handleMidiLearnResult (result);
                                            });
        return;
    }

    const auto state = binding.beginGesture (*this, "Note DNA Delta Wave");
    if (state == 0)
    {
        juce::Button::mouseDown (e);
        return;
    }
    if (state == 1)
        writeNextWaveForNote();
    else
        binding.finishGesture();
    shownWave = binding.parameterIndex();
    repaint();
}

void DeltaCoreComponent::WaveStepper::writeNextWaveForNote()
{
    const auto n = choiceCount (parameterState.getParameter (waveParameterId));
    if (binding.writeValue ((binding.currentValue() + 1) % n))
        binding.finishGesture();
    else
        binding.revertGesture();
}

juce::PopupMenu DeltaCoreComponent::WaveStepper::buildMidiLearnMenu()
{
    juce::PopupMenu menu;
    addMidiLearnItems (menu, editor.getKnobServices().midiLearn, waveParameterId, false);
    return menu;
}

void DeltaCoreComponent::WaveStepper::handleMidiLearnResult (int result)
{
    const auto services = editor.getKnobServices();
    handleMidiLearnMenuResult (result, services.midiLearn, services.noteDna, waveParameterId);
}

void DeltaCoreComponent::WaveStepper::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    look.drawWaveGlyph (g, getLocalBounds().toFloat(), shownWave, highlighted);
}

//==============================================================================
DeltaCoreComponent::DeltaCoreComponent (NoteDnaInteractionService* noteDna, EditorServices& e, juce::AudioProcessorValueTreeState& state,
                                        SliderAttachmentList& sliders, ActivityClock& activity)
    : editor (e), deltaLookAndFeel (std::make_unique<DeltaLookAndFeel>()), clock (activity)
{
    setLookAndFeel (deltaLookAndFeel.get());

    struct KnobRow
    {
        std::unique_ptr<ModulatableKnob>& knob;
        int destination;
        const char* tooltip;
        const char* parameterId;
        const char* label;
        juce::Label& caption;
        const char* captionText;
    };
    const KnobRow rows[] = { { ratioKnob, 120, "Delta Ratio", "DELTA_RATIO", "Delta Ratio", ratioCaption, "Ratio" },
                             { amountKnob, 123, "Delta Mod Amount", "DELTA_AMOUNT", "Delta Amount", amountCaption, "Amount" },
                             { feedbackKnob, 121, "Delta Feedback", "DELTA_FEEDBACK", "Delta Feedback", feedbackCaption, "Feedback" } };
    for (const auto& row : rows)
    {
        // In the mixer column's caption style, as its Amount and Delta knobs below are captioned.
        styleControlLabel (row.caption, row.captionText);
        row.caption.setFont (ombrix::makeRajdhaniFont (9.0f));
        row.caption.setBorderSize ({});
        row.caption.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (row.caption);

        row.knob = std::make_unique<ModulatableKnob> (state, row.destination, -1, juce::String(), juce::String(), 0);
        auto& knob = *row.knob;
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.setTooltip (row.tooltip);
        knob.setParameterId (row.parameterId, row.label);
        knob.setLookAndFeel (&editor.getEditorLookAndFeel());
        addAndMakeVisible (knob);
        if (state.getParameter (row.parameterId) != nullptr)
            sliders.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, row.parameterId, knob));
    }

    waveStepper = std::make_unique<WaveStepper> (*deltaLookAndFeel, editor, noteDna, state);
    addAndMakeVisible (*waveStepper);

    rawWave = state.getRawParameterValue (waveParameterId);
    waveChoice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (waveParameterId));
    if (waveChoice != nullptr)
    {
        shownWave = juce::jlimit (0, std::max (waveChoice->choices.size() - 1, 0), juce::roundToInt (rawWave->load()));
        waveStepper->setShownWave (shownWave);
        waveStepper->onClick = [this]
        { advanceWave (*waveChoice); };
    }

    // The knobs, the wave button and the captions lie over the emblem, whose glow repaints it while
    // the core sounds: each is drawn once into an image of its own and laid from that until it
    // changes, rather than drawn again with every frame of the glow.
    for (auto* child : getChildren())
        child->setCachedComponentImage (new BlittedComponentImage (*child));

    baseDrawing = [this] (juce::Graphics& layer)
    { deltaLookAndFeel->drawDeltaFrameBase (layer, frameBounds()); };
    applyTheme();
    frames = clock.subscribe (*this, 33, [this]
                              { timerCallback(); });
}

DeltaCoreComponent::~DeltaCoreComponent()
{
    frames.reset();
    setLookAndFeel (nullptr);
    waveStepper.reset();
    ratioKnob.reset();
    amountKnob.reset();
    feedbackKnob.reset();
    deltaLookAndFeel.reset();
}

void DeltaCoreComponent::applyTheme()
{
    const auto& entry = editor.getActiveTheme();
    if (entry.key == themeKey)
        return;
    themeKey = entry.key;
    deltaLookAndFeel->applyTheme (entry); // the menus the panel opens take the theme too
    deltaLookAndFeel->setPalette (deriveDeltaPalette (buildSkinPalette (entry)));
    waveStepper->repaint();
    repaint();
}

void DeltaCoreComponent::advanceWave (juce::AudioParameterChoice& choice)
{
    const auto n = choice.choices.size();
    const auto current = juce::jlimit (0, std::max (n - 1, 0), juce::roundToInt (rawWave->load()));
    const auto next = (current + 1) % std::max (n, 1);
    shownWave = next;
    waveStepper->setShownWave (next);
    waveStepper->repaint();

    choice.beginChangeGesture();
    choice.setValueNotifyingHost (choice.convertTo0to1 ((float) next));
    choice.endChangeGesture();
}

void DeltaCoreComponent::timerCallback()
{
    // A core on a hidden page has nothing to show; its theme and wave are read again once it is back.
    if (! isVisibleUpToTop (*this))
        return;

    applyTheme();

    if (rawWave != nullptr)
    {
        const auto top = waveChoice != nullptr ? std::max (waveChoice->choices.size() - 1, 0) : 127;
        const auto w = juce::jlimit (0, top, juce::roundToInt (rawWave->load()));
        if (w != shownWave)
        {
            shownWave = w;
            waveStepper->setShownWave (w);
            waveStepper->repaint();
        }
    }

    // The glow breathes on the clock's animation time: it eases into a still frame at rest.
    const auto now = (juce::uint32) clock.getAnimationMs();
    auto target = 0.5f * (float) amountKnob->getValue() + 0.5f * (float) feedbackKnob->getValue();
    if (target > 0.01f)
        target += (float) std::sin ((double) now * 0.005) * 0.1f;
    target = juce::jlimit (0.0f, 1.0f, target);
    activity = 0.12f * target + 0.88f * activity;

    // The glow only changes visibly when the activity does; an idle core costs no paint.
    if (std::abs (activity - paintedActivity) > repaintThreshold)
    {
        paintedActivity = activity;
        glowClockMs = now;
        // Only the core's pixels move with the glow: the frame round it, its shadow and what lies
        // over them are not painted again, nor the corners of the core's box its sloping sides leave.
        for (const auto& rows : glowArea())
            repaint (rows);
    }
}

void DeltaCoreComponent::lookAndFeelChanged()
{
    // A theme reaches every component: what lies beneath may have changed its looks with it.
    ground.invalidate();
}

void DeltaCoreComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto m = std::min (w, h);
    const auto e = m / 2;
    const auto s1 = (int) (0.32f * (float) m), s2 = (int) (0.26f * (float) m);
    const auto place = [w, h] (juce::Component& child, int size, int dx, int dy)
    { child.setBounds (w / 2 + dx - size / 2, h / 2 + dy - size / 2, size, size); };

    place (*ratioKnob, s1, 0, 0);
    place (*waveStepper, s2, (int) (-0.6f * (float) e), (int) (-0.58f * (float) e));
    place (*amountKnob, s2, (int) (0.6f * (float) e), (int) (-0.58f * (float) e));
    place (*feedbackKnob, s2, 0, (int) (0.68f * (float) e));

    // Outside the emblem's sloping edge, in the corner room beside it: the knobs fill the emblem
    // between them, and its frame glows under anything laid over it.
    const auto edge = (int) (0.8f * (float) m) + (w - m) / 2;
    const auto beside = [edge, w] (juce::Label& caption, int centreY)
    {
        caption.setJustificationType (juce::Justification::centredRight);
        caption.setBounds (edge, centreY - 6, juce::jmax (0, w - edge), 12);
    };
    beside (ratioCaption, ratioKnob->getBounds().getCentreY());
    beside (amountCaption, amountKnob->getBottom() + 7);
    feedbackCaption.setJustificationType (juce::Justification::centredLeft);
    feedbackCaption.setBounds (feedbackKnob->getRight() + 2, feedbackKnob->getBounds().getCentreY() - 6, 48, 12);
}

juce::Rectangle<float> DeltaCoreComponent::frameBounds() const
{
    const auto m = (float) std::min (getWidth(), getHeight());
    return { ((float) getWidth() - m) / 2.0f + 0.1f * m, ((float) getHeight() - m) / 2.0f + 0.1f * m, 0.8f * m, 0.8f * m };
}

void DeltaCoreComponent::paint (juce::Graphics& g)
{
    // The glow repaints the core many times a second: what lies under it is laid from layers
    // that blend as its drawing does, while that drawing stays the same.
    const auto frame = frameBounds();
    if (! paintsBaseThroughLayers)
    {
        ground.lay (g);
        deltaLookAndFeel->drawDeltaFrameBase (g, frame);
        deltaLookAndFeel->drawDeltaGlow (g, frame, activity, glowClockMs);
        return;
    }
    const auto onePixelAUnit = g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
    const auto drawings = baseLayers.getDrawings();
    const auto& keptGround = ground.take (g);
    const auto groundTaking = keptGround.isValid() ? ground.getTakings() : -1;
    const auto bandKept = onePixelAUnit && ! coreBands.empty() && coreBandDrawing == drawings && coreBandFor == getLocalBounds()
                          && coreBandGround == groundTaking;
    {
        juce::Graphics::ScopedSaveState state (g);
        if (bandKept)
            for (const auto& band : coreBands)
                g.excludeClipRegion (band.area);
        if (keptGround.isValid())
        {
            g.setOpacity (1.0f);
            g.drawImageAt (keptGround, 0, 0);
        }
        baseLayers.paint (g, getLocalBounds(), baseKey(), baseDrawing);
    }
    if (bandKept)
    {
        for (const auto& band : coreBands)
        {
            // Drawn anew, the layers hold what the bands no longer do: they are laid there too.
            if (baseLayers.getDrawings() != drawings)
            {
                juce::Graphics::ScopedSaveState state (g);
                if (g.reduceClipRegion (band.area))
                    baseLayers.paint (g, getLocalBounds(), baseKey(), baseDrawing);
            }
            else if (g.clipRegionIntersects (band.area))
            {
                // The band's image covers the band alone.
                g.setOpacity (1.0f);
                g.drawImageAt (band.image, band.area.getX(), band.area.getY());
                ++coreBandLays;
            }
        }
    }
    if (onePixelAUnit && (coreBandDrawing != baseLayers.getDrawings() || coreBandFor != getLocalBounds() || coreBandGround != groundTaking))
        keepCoreBand (keptGround);
    deltaLookAndFeel->drawDeltaGlow (g, frame, activity, glowClockMs);
}

const CachedLayer::Key& DeltaCoreComponent::baseKey()
{
    // Everything the frame's base drawing reads: where it lies and the palette's colours it uses (the
    // hexagon tile is the look's own, made once).
    const auto& p = deltaLookAndFeel->getPalette();
    baseLayerKey.clear();
    baseLayerKey.add (frameBounds()).add (p.dropShadow).add (p.bodyTop).add (p.bodyBottom).add (p.outline).add (p.insetTop).add (p.insetBottom);
    baseLayerKey.add (p.insetShade).add (p.coreTop).add (p.coreBottom);
    return baseLayerKey;
}

const std::vector<juce::Rectangle<int>>& DeltaCoreComponent::glowArea()
{
    if (glowRowsFor == getLocalBounds())
        return glowRows;
    glowRowsFor = getLocalBounds();
    glowRows.clear();
    // The core's box and the rim's half width beyond it.
    const auto core = deltaCoreBounds (frameBounds());
    const auto area = core.getSmallestIntegerContainer().expanded (1).getIntersection (getLocalBounds());
    if (area.isEmpty())
        return glowRows;
    // The core's outline filled and stroked wider than the rim: a band of rows reaches as far as
    // anything in it does, and a pixel further.
    glowRows = rowBands (makeDeltaShieldPath (core), 3.0f, area, 8);
    return glowRows;
}

void DeltaCoreComponent::keepCoreBand (const juce::Image& keptGround)
{
    coreBandFor = getLocalBounds();
    coreBandDrawing = baseLayers.getDrawings();
    coreBandGround = keptGround.isValid() ? ground.getTakings() : -1;
    coreBands.clear();
    const auto& rows = glowArea();
    juce::Rectangle<int> area;
    for (const auto& r : rows)
        area = area.getUnion (r);
    if (area.isEmpty())
        return;
    juce::Image laid (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics into (laid);
        into.setOrigin (-area.getPosition());
        // Over the kept ground every pixel is opaque, so the bands take whole glow rows.
        if (keptGround.isValid())
            into.drawImageAt (keptGround, 0, 0);
        baseLayers.paint (into, getLocalBounds(), baseKey(), baseDrawing);
    }
    // Over each band of rows the glow repaints, its widest opaque part and what that leaves beside it:
    // each band copied spares the blend of every layer over its pixels.
    std::vector<juce::Rectangle<int>> bands;
    for (const auto& r : rows)
        for (const auto& band : opaqueBands (laid, r - area.getPosition(), 2))
            bands.push_back (band);
    // A drawing the layers do not keep is drawn anew at every paint: nothing stands for it.
    if (bands.empty() || baseLayers.getDrawings() != coreBandDrawing || baseLayers.getLayerCount() == 0)
        return;
    for (const auto& band : bands)
    {
        CoreBand kept { band + area.getPosition(), juce::Image (juce::Image::RGB, band.getWidth(), band.getHeight(), false) };
        juce::Graphics into (kept.image);
        into.drawImageAt (laid, -band.getX(), -band.getY());
        coreBands.push_back (std::move (kept));
    }
}
} // namespace OMBRIX::UI

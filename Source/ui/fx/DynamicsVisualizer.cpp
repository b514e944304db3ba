#include "ui/fx/DynamicsVisualizer.h"

namespace Vavavovuz
{
bool DynamicsDisplayParameters::operator== (const DynamicsDisplayParameters& o) const noexcept
{
    return mode == o.mode && detector == o.detector && bandMode == o.bandMode && clip == o.clip && quality == o.quality && autoMakeup == o.autoMakeup
           && multiband == o.multiband && drive == o.drive && threshold == o.threshold && ratio == o.ratio && amount == o.amount && attack == o.attack
           && release == o.release && knee == o.knee && makeup == o.makeup && output == o.output && ceiling == o.ceiling && mix == o.mix
           && scHpf == o.scHpf && upDownBalance == o.upDownBalance && lowCrossover == o.lowCrossover && highCrossover == o.highCrossover
           && lowTrim == o.lowTrim && midTrim == o.midTrim && highTrim == o.highTrim;
}

DynamicsVisualizer::DynamicsVisualizer()
{
    setInterceptsMouseClicks (true, false);
}

void DynamicsVisualizer::setBypassed (bool shouldBeBypassed)
{
    if (bypassed == shouldBeBypassed)
        return;
    bypassed = shouldBeBypassed;
    repaint();
}

void DynamicsVisualizer::setExpandedLayout (bool shouldBeExpanded)
{
    if (expandedLayout == shouldBeExpanded)
        return;
    expandedLayout = shouldBeExpanded;
    invalidateLayout();
    repaint();
}

void DynamicsVisualizer::invalidateLayout()
{
    layoutValid = false;
}

bool DynamicsVisualizer::isStale (juce::uint32 nowMs) const noexcept
{
    return hasTelemetry && nowMs - lastFrameMs > kStaleMs;
}

void DynamicsVisualizer::resized()
{
    invalidateLayout();
}

void DynamicsVisualizer::rebuildLayout()
{
    const auto area = getLocalBounds().toFloat().reduced (4.0f);
    const auto meterWidth = juce::jmin (area.getWidth() * 0.3f, expandedLayout ? 120.0f : 72.0f);
    meterArea = area.withWidth (meterWidth);
    plotArea = area.withTrimmedLeft (meterWidth + 6.0f);
    layoutValid = true;
    ++layoutBuilds;
}

float DynamicsVisualizer::dbAt (float y, float minimumDb) const noexcept
{
    const auto area = getLocalBounds().toFloat().reduced (4.0f);
    const auto proportion = area.getHeight() > 0.0f ? juce::jlimit (0.0f, 1.0f, (y - area.getY()) / area.getHeight()) : 0.0f;
    return minimumDb * proportion;
}

void DynamicsVisualizer::paint (juce::Graphics& g)
{
    if (! layoutValid)
        rebuildLayout();
    if (plotArea.isEmpty())
        return;
    const auto dim = hasTelemetry && isStale (juce::Time::getMillisecondCounter()) ? 0.45f : 1.0f;
    const auto yOf = [this] (float db, float minimumDb)
    { return meterArea.getY() + meterArea.getHeight() * juce::jlimit (0.0f, 1.0f, db / minimumDb); };

    g.setColour (juce::Colour (0xff081018));
    g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (2.0f), 6.0f);

    const float levels[] = { inputLevelDb, outputLevelDb };
    const auto barWidth = meterArea.getWidth() / 4.0f;
    for (int i = 0; i < 2; ++i)
    {
        const auto top = yOf (levels[i], -60.0f);
        g.setColour (juce::Colour (0xff35e7ff).withAlpha (0.75f * dim));
        g.fillRect (juce::Rectangle<float> (meterArea.getX() + (float) i * barWidth * 1.3f, top, barWidth, meterArea.getBottom() - top));
    }
    const auto reduction = yOf (gainReductionDb, -24.0f) - meterArea.getY();
    g.setColour (juce::Colour (0xffffb03a).withAlpha (0.8f * dim));
    g.fillRect (juce::Rectangle<float> (meterArea.getX() + barWidth * 2.8f, meterArea.getY(), barWidth, reduction));

    g.setColour (juce::Colour (0xffff3bbd).withAlpha (0.9f * dim));
    g.drawHorizontalLine ((int) yOf (parameters.threshold, -60.0f), plotArea.getX(), plotArea.getCentreX());
    g.setColour (juce::Colour (0xffff4a3a).withAlpha (0.9f * dim));
    g.drawHorizontalLine ((int) yOf (parameters.ceiling, -24.0f), plotArea.getCentreX(), plotArea.getRight());

    if (bypassed)
    {
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRect (getLocalBounds());
    }
}

void DynamicsVisualizer::mouseDown (const juce::MouseEvent& e)
{
    const bool left = e.position.x < (float) getWidth() * 0.5f;
    activeDrag = left ? &onThresholdDrag : &onCeilingDrag;
    activeMinimum = left ? -60.0f : -24.0f;
    if (*activeDrag)
        (*activeDrag) (dbAt (e.position.y, activeMinimum), DragPhase::Begin);
}

void DynamicsVisualizer::mouseDrag (const juce::MouseEvent& e)
{
    if (activeDrag != nullptr && *activeDrag)
        (*activeDrag) (dbAt (e.position.y, activeMinimum), DragPhase::Drag);
}

void DynamicsVisualizer::mouseUp (const juce::MouseEvent& e)
{
    if (activeDrag != nullptr && *activeDrag)
        (*activeDrag) (dbAt (e.position.y, activeMinimum), DragPhase::End);
    activeDrag = nullptr;
}
} // namespace Vavavovuz

/*
 * Loads a plug-in instance for a test, sets its parameters by name and takes it down again; the
 * setters dereference the plug-in, so they need a successful load first.
 */
#include "support/Vst3PluginFixture.h"

namespace OMBRIX::Testing
{
void Vst3PluginFixture::loadPlugin()
{
    juce::String error;
    plugin = loadOmbrixVst3 (kRate, kBlock, error);
    ASSERT_NE (plugin, nullptr) << error;
    plugin->prepareToPlay (kRate, kBlock);
    buffer.setSize (2, kBlock);
}

void Vst3PluginFixture::TearDown()
{
    // Null after a failed load: GoogleTest still calls TearDown when SetUp fails an assertion.
    if (plugin != nullptr)
        plugin->releaseResources();

    plugin.reset();
    pumpMessages (20);
}

void Vst3PluginFixture::setPlain (const juce::String& name, float plain)
{
    auto* parameter = findParameterByName (*plugin, name);
    ASSERT_NE (parameter, nullptr) << name;
    parameter->setValueNotifyingHost (parameter->getValueForText (juce::String (plain)));
}

void Vst3PluginFixture::setNormalised (const juce::String& name, float value)
{
    auto* parameter = findParameterByName (*plugin, name);
    ASSERT_NE (parameter, nullptr) << name;
    parameter->setValueNotifyingHost (value);
}
} // namespace OMBRIX::Testing

/*
    The fixture of the editor's tests: a fresh processor, empty UI settings
    with the first-run onboarding switched off (its card would cover the
    editor that the tests click), the GUI harness, and an editor built with
    spy children (any of them can be left out before opening it). Also a
    logger that keeps the lines the editor writes.
*/
#pragma once

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/EditorSpyFactory.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace OMBRIX::Testing
{
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OMBRIX::Processor::getUiSettingsFile().clear();
        OMBRIX::Processor::getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
        processor = std::make_unique<OMBRIX::Processor::TarnwickAudioProcessor>();
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        OMBRIX::Processor::getUiSettingsFile().clear();
    }

    OMBRIX::UI::TarnwickAudioProcessorEditor& openEditor()
    {
        editor = std::make_unique<OMBRIX::UI::TarnwickAudioProcessorEditor> (*processor, spies);
        return *editor;
    }

    /** The editor with its real child factory, shown on the desktop: what the tests that read the
        whole editor walk. */
    OMBRIX::UI::TarnwickAudioProcessorEditor& openRealEditor()
    {
        editor = std::make_unique<OMBRIX::UI::TarnwickAudioProcessorEditor> (*processor);
        gui.show (*editor);
        GuiHarness::pump (100);
        return *editor;
    }

    juce::ValueTree state() { return processor->parameters.state; }

    GuiHarness gui;
    EditorSpyFactory spies;
    std::unique_ptr<OMBRIX::Processor::TarnwickAudioProcessor> processor;
    std::unique_ptr<OMBRIX::UI::TarnwickAudioProcessorEditor> editor;
};

/** Keeps every line logged while it is installed. */
class CapturingLogger : public juce::Logger
{
public:
    CapturingLogger() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }
    ~CapturingLogger() override { juce::Logger::setCurrentLogger (previous); }

    juce::StringArray lines;

private:
    void logMessage (const juce::String& message) override { lines.add (message); }
    juce::Logger* previous;
};
} // namespace OMBRIX::Testing

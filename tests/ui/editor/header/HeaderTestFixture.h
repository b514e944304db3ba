/*
    The fixture of the header's tests on its own: the GUI harness, a fresh
    processor and a header in the Pro skin at the editor's narrower width,
    with a look-up of its navigation buttons by their text. The base is a
    parameter so value-parameterised tests can use it too.
*/
#pragma once

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "ui/editor/header/HeaderPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace OMBRIX::Testing
{
template <typename TestBase = ::testing::Test>
class HeaderTest : public TestBase
{
protected:
    void SetUp() override
    {
        header = std::make_unique<UI::HeaderPanel> (processor.getPresetManager());
        header->applyTheme (*UI::findThemeByKey ("ombrix.pro"));
        header->setSize (1065, 40);
    }

    juce::TextButton& nav (const juce::String& text)
    {
        for (auto& entry : header->getNavEntries())
            if (entry.button->getButtonText() == text)
                return *entry.button;
        ADD_FAILURE() << text;
        return *header->getNavEntries().front().button;
    }

    GuiHarness gui;
    OMBRIX::Processor::TarnwickAudioProcessor processor;
    std::unique_ptr<UI::HeaderPanel> header;
};
} // namespace OMBRIX::Testing

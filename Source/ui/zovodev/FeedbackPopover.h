/*
    FeedbackPopover: the Zovodev panel's rating form. The user picks a
    sentiment, which reveals its four tags, may toggle tags and type a
    comment of at most 2048 characters, and sends. The form starts clean on
    every opening; Send stays off until a sentiment is chosen, so no rating
    goes out without one. It grows from 116 to 168 pixels on the first
    sentiment and tells its owner through onSizeChanged.

    FeedbackIconButton: the speech-bubble button that opens it.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace ombrix::intent
{
class FeedbackPopover : public juce::Component
{
public:
    static constexpr int kCommentLimit = 2048;
    static constexpr int kHeightBeforeSentiment = 116;
    static constexpr int kHeightWithSentiment = 168;

    FeedbackPopover();
    ~FeedbackPopover() override;

    std::function<void (const juce::String& sentiment, const juce::StringArray& tags, const juce::String& comment)> onSend;
    std::function<void()> onClose;
    std::function<void()> onSizeChanged;

    /** Back to a clean form: no sentiment, no tags, no comment, Send off. */
    void reset();
    /** Sentiment 0 "positive", 1 "mixed", 2 "negative". */
    void chooseSentiment (int index);
    void sendFeedback();

    const juce::String& getSentiment() const noexcept { return sentimentKey; }
    int preferredHeight() const noexcept { return sentimentKey.isEmpty() ? kHeightBeforeSentiment : kHeightWithSentiment; }
    int getVisibleTagCount() const noexcept { return visibleTagCount; }
    juce::TextButton& getSentimentButton (int i) noexcept { return sentimentButtons[(size_t) juce::jlimit (0, 2, i)]; }
    juce::TextButton& getTagButton (int i) noexcept { return tagButtons[(size_t) juce::jlimit (0, 5, i)]; }
    const juce::String& getTagKey (int i) const noexcept { return tagKeys[(size_t) juce::jlimit (0, 5, i)]; }
    juce::TextEditor& getCommentEditor() noexcept { return comment; }
    juce::TextButton& getSendButton() noexcept { return sendButton; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void rebuildTagButtons();

    std::array<juce::TextButton, 3> sentimentButtons;
    std::array<juce::TextButton, 6> tagButtons;
    std::array<juce::String, 6> tagKeys;
    juce::TextEditor comment;
    juce::TextButton sendButton { "Send" }, closeButton { "Close" };
    juce::String sentimentKey;
    int visibleTagCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeedbackPopover)
};

class FeedbackIconButton : public juce::Button
{
public:
    FeedbackIconButton();
    ~FeedbackIconButton() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};
} // namespace ombrix::intent

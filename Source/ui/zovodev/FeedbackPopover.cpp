/*
 * Runs a rating form whose state hangs on one string, the chosen sentiment key. Choosing a
 * sentiment sets the key, rebuilds the tag buttons from it and enables Send; sending collects the
 * key, the toggled tags and the comment and hands them to the owner's callback. The form neither
 * resizes, closes nor clears itself after sending: the owner acts on the callbacks, reads the
 * preferred height and calls reset. The second class is a button that draws its speech bubble from
 * plain paths.
 */
#include "ui/zovodev/FeedbackPopover.h"

#include "ui/zovodev/GenesisPalette.h"

namespace ombrix::intent
{
namespace
{
using namespace genesis_tones;

// The text is the button's label and the key is what onSend receives, so a label can be reworded
// without changing the data sent.
struct Tag
{
    const char* text;
    const char* key;
};

// The index links three tables: these keys, the texts below and the rows of kTags must keep the
// same order.
const char* const kSentimentKeys[] = { "positive", "mixed", "negative" };
const char* const kSentimentTexts[] = { "Love it", "Mixed", "Not quite" };
// Each row needs four filled entries, because rebuildTagButtons shows four tags for any sentiment.
const Tag kTags[3][4] = {
    { { "Nailed it", "nailed_it" }, { "Great tone", "great_tone" }, { "Useful as-is", "useful_as_is" }, { "Other", "other" } },
    { { "Great start", "great_start" }, { "Needs more movement", "needs_more_movement" }, { "More variety", "more_variety" }, { "Other", "other" } },
    { { "Missed request", "missed_request" }, { "Too static", "too_static" }, { "Wrong sound", "wrong_sound" }, { "Other", "other" } },
};

const juce::Colour kButtonFill = juce::Colour::fromFloatRGBA (0.025f, 0.033f, 0.044f, 0.92f);

void styleButton (juce::TextButton& b, juce::Colour on)
{
    b.setColour (juce::TextButton::buttonColourId, kButtonFill);
    b.setColour (juce::TextButton::buttonOnColourId, alphaSet (on, 107));
    b.setColour (juce::TextButton::textColourOffId, alphaSet (lightText, 173));
    b.setColour (juce::TextButton::textColourOnId, lightText);
    b.setWantsKeyboardFocus (false);
}
} // namespace

FeedbackPopover::FeedbackPopover()
{
    for (int i = 0; i < 3; ++i)
    {
        auto& b = sentimentButtons[(size_t) i];
        b.setButtonText (kSentimentTexts[i]);
        styleButton (b, cyan);
        // The index is captured by value, since the loop variable is gone when a click arrives.
        // These buttons do not toggle themselves; chooseSentiment sets all three states so that
        // just one is on.
        b.onClick = [this, i]
        { chooseSentiment (i); };
        addAndMakeVisible (b);
    }
    for (auto& b : tagButtons)
    {
        styleButton (b, orange);
        b.setClickingTogglesState (true);
        // Added without being made visible; rebuildTagButtons decides which tags show.
        addChildComponent (b);
    }

    comment.setInputRestrictions (kCommentLimit);
    comment.setTextToShowWhenEmpty ("Anything else? (optional)", alphaSet (mutedText, 166));
    comment.setColour (juce::TextEditor::backgroundColourId, juce::Colour::fromFloatRGBA (0.01f, 0.014f, 0.02f, 0.82f));
    comment.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    comment.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    comment.setColour (juce::TextEditor::textColourId, alphaSet (lightText, 230));
    addAndMakeVisible (comment);

    styleButton (sendButton, cyan);
    styleButton (closeButton, orange);
    sendButton.onClick = [this]
    { sendFeedback(); };
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (sendButton);
    addAndMakeVisible (closeButton);

    // Comes after the children are set up, because it rebuilds the tags and lays out the whole
    // form.
    reset();
    setVisible (false);
}

FeedbackPopover::~FeedbackPopover() = default;

void FeedbackPopover::reset()
{
    // Must be cleared before rebuildTagButtons runs, which reads it to decide that no tags show.
    sentimentKey.clear();
    comment.clear();
    comment.repaint();
    sendButton.setEnabled (false);
    for (auto& b : sentimentButtons)
        b.setToggleState (false, juce::dontSendNotification);
    for (auto& b : tagButtons)
        b.setToggleState (false, juce::dontSendNotification);
    rebuildTagButtons();
}

void FeedbackPopover::chooseSentiment (int index)
{
    // Read before the key is overwritten. Only the step from no sentiment to one changes the
    // preferred height, so switching from "mixed" to "negative" does not notify the owner.
    const auto wasEmpty = sentimentKey.isEmpty();
    // Out-of-range input picks the nearest sentiment: -1 gives 0 and 7 gives 2.
    index = juce::jlimit (0, 2, index);
    sentimentKey = kSentimentKeys[index];
    for (int j = 0; j < 3; ++j)
        sentimentButtons[(size_t) j].setToggleState (j == index, juce::dontSendNotification);
    rebuildTagButtons();
    sendButton.setEnabled (true);
    // Called last, so an owner that asks for the preferred height or tag count in the callback
    // gets the new values.
    if (wasEmpty && onSizeChanged)
        onSizeChanged();
}

void FeedbackPopover::rebuildTagButtons()
{
    // Stays -1 when the key is empty, which leads to zero visible tags.
    int set = -1;
    for (int i = 0; i < 3; ++i)
        if (sentimentKey == kSentimentKeys[i])
            set = i;
    visibleTagCount = set < 0 ? 0 : 4;
    // Walks all six buttons, not just the visible ones, so that unused ones lose their old text
    // and key.
    for (int k = 0; k < (int) tagButtons.size(); ++k)
    {
        auto& b = tagButtons[(size_t) k];
        const auto shown = k < visibleTagCount;
        b.setVisible (shown);
        // Every rebuild drops the toggles, so a tag picked under one sentiment is not sent with
        // another. Choosing the same sentiment again clears them too.
        b.setToggleState (false, juce::dontSendNotification);
        // The shown test also guards the table lookup, since set may be -1.
        tagKeys[(size_t) k] = shown ? kTags[set][k].key : "";
        b.setButtonText (shown ? kTags[set][k].text : "");
    }
    // Called directly because the layout depends on the tag count, which can change while the
    // component's size does not.
    resized();
    repaint();
}

void FeedbackPopover::sendFeedback()
{
    juce::StringArray tags;
    for (int k = 0; k < (int) tagButtons.size(); ++k)
        if (tagButtons[(size_t) k].isVisible() && tagButtons[(size_t) k].getToggleState())
            tags.add (tagKeys[(size_t) k]);
    // The editor already limits input; cutting here holds the limit however the text got into it.
    if (onSend)
        onSend (sentimentKey, tags, comment.getText().substring (0, kCommentLimit));
}

void FeedbackPopover::resized()
{
    const auto w = juce::jmax (0, getWidth() - 20);
    auto rest = juce::jmax (0, getHeight() - 14);
    auto y = 7;
    // Hands out the height from top to bottom and returns each row's top and granted height. Calls
    // must follow the visual order. Once the space is used up, later rows get height 0 instead of
    // running past the bottom margin.
    const auto take = [&rest, &y] (int wanted)
    {
        const auto got = juce::jmin (rest, wanted);
        rest -= got;
        const auto top = y;
        y += got;
        return std::pair<int, int> (top, got);
    };

    // Room for the title, which paint draws at a fixed place.
    take (21);
    const auto [sy, sh] = take (24);
    // Two gaps of 5 pixels separate three buttons: a form 300 wide has w = 280, so each is 90
    // wide, at x = 10, 105 and 200.
    const auto sw = (w - 10) / 3;
    for (int i = 0; i < 3; ++i)
        sentimentButtons[(size_t) i].setBounds (10 + i * (sw + 5), sy, sw, sh);

    if (visibleTagCount > 0)
    {
        take (6);
        const auto [gy, g] = take (46);
        // Four tags make two rows of up to three columns. With w = 280 each tag is (280 - 12 + 4)
        // / 3 = 90 wide and (46 - 8 + 4) / 2 = 21 high; the fourth starts the second row, 25
        // pixels down.
        const auto rows = visibleTagCount <= 3 ? 1 : 2;
        const auto columns = juce::jmin (visibleTagCount, 3);
        const auto tw = (w - 4 * columns + 4) / columns;
        const auto th = (g - 4 * rows + 4) / rows;
        for (int k = 0; k < visibleTagCount; ++k)
            tagButtons[(size_t) k].setBounds (10 + (k % 3) * (tw + 4), gy + (k / 3) * (th + 4), tw, th);
        take (6);
    }
    else
    {
        take (8);
    }

    const auto [by, bh] = take (25);
    // The bottom row is filled from the right: Close, a 4 pixel gap, Send, a 6 pixel gap, and the
    // comment takes what remains. With w = 280 the comment gets 280 - 54 - 4 - 54 - 6 = 162. The
    // minimums stop widths from going negative, so a narrow form shrinks the comment first, then
    // Send.
    const auto closeW = juce::jmin (w, 54);
    closeButton.setBounds (10 + w - closeW, by, closeW, bh);
    auto left = w - closeW - juce::jmin (4, w - closeW);
    const auto sendW = juce::jmin (54, left);
    sendButton.setBounds (10 + left - sendW, by, sendW, bh);
    left -= sendW;
    left -= juce::jmin (6, left);
    comment.setBounds (10, by, left, bh);
}

void FeedbackPopover::paint (juce::Graphics& g)
{
    const auto pal = GenesisPalette::of (this);
    const auto W = (float) getWidth(), H = (float) getHeight();
    // The half pixel inset keeps the one pixel outline wholly inside the bounds.
    const auto body = getLocalBounds().toFloat().reduced (0.5f);
    g.setGradientFill (juce::ColourGradient (alphaSet (pal.surfaceRaised, 250), 0.0f, 0.0f, alphaSet (pal.panelBottom, 250), 0.0f, H, false));
    g.fillRoundedRectangle (body, 7.0f);
    g.setColour (alphaTimes (pal.hairline, 0.9f));
    g.drawRoundedRectangle (body, 7.0f, 1.0f);
    g.setColour (alphaTimes (pal.sheen, 0.7f));
    g.drawLine (7.5f, 1.5f, W - 7.5f, 1.5f, 0.6f);

    g.setColour (alphaSet (lightText, 224));
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText ("How was this sound?", juce::Rectangle<float> (12.0f, 7.0f, W - 24.0f, 16.0f), juce::Justification::centredLeft, false);
    if (sentimentKey.isEmpty())
    {
        g.setColour (alphaSet (mutedText, 148));
        g.setFont (juce::Font (8.6f));
        g.drawText ("Choose a sentiment to reveal focused tags.", juce::Rectangle<float> (12.0f, 50.0f, W - 24.0f, 13.0f),
                    juce::Justification::centredLeft, false);
    }
}

//==============================================================================
FeedbackIconButton::FeedbackIconButton()
    : juce::Button ("Zovodev feedback")
{
    setTooltip ("Share feedback about this Zovodev sound");
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

FeedbackIconButton::~FeedbackIconButton() = default;

void FeedbackIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto pal = GenesisPalette::of (this);
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto enabled = isEnabled();
    // Dims the face of a disabled button; the bubble has its own opacity below.
    const auto k = enabled ? 1.0f : 0.34f;

    g.setColour (alphaTimes (pal.shadow, 0.55f * k));
    g.fillRoundedRectangle (0.5f, 1.5f, w - 1.0f, h - 1.0f, 5.0f);
    g.setGradientFill (juce::ColourGradient (alphaTimes (pal.buttonFace, k), 0.0f, 0.5f, alphaTimes (pal.panelBottom, k), 0.0f, h, false));
    g.fillRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 5.0f);
    g.setColour (alphaTimes (pal.hairline, (highlighted ? 1.0f : 0.72f) * k));
    g.drawRoundedRectangle (0.95f, 0.95f, w - 1.9f, h - 1.9f, 5.0f, 0.85f);
    g.setColour (alphaTimes (pal.sheen, 0.72f * k));
    g.drawLine (4.5f, 1.5f, w - 4.5f, 1.5f, 0.6f);

    // Disabled wins over pressed, and pressed over hovered.
    const auto glyphAlpha = ! enabled ? 0.22f : down      ? 0.95f
                                            : highlighted ? 0.88f
                                                          : 0.62f;
    g.setColour (cyan.withAlpha (glyphAlpha));
    // Leaves 6 pixels above and 8 below for the tail and hover line. At height 30 the bubble is 16
    // high, ends at 22, and its tail reaches 24.5.
    const auto bubbleH = juce::jmax (0.0f, h - 14.0f);
    g.drawRoundedRectangle (6.5f, 6.0f, juce::jmax (0.0f, w - 13.0f), bubbleH, 2.6f, 1.1f);
    const auto b = 6.0f + bubbleH;
    juce::Path tail;
    tail.startNewSubPath (11.0f, b);
    tail.lineTo (9.5f, b + 2.5f);
    tail.lineTo (14.5f, b);
    g.strokePath (tail, juce::PathStrokeType (1.1f));
    if (highlighted)
    {
        g.setColour (cyan.withAlpha (0.42f));
        g.fillRoundedRectangle (5.5f, h - 1.1f - 0.9f, w - 11.0f, 0.9f, 0.45f);
    }
}
} // namespace ombrix::intent

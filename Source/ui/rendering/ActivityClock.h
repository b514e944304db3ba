/*
    ActivityClock: the one clock every animated view of an editor runs by,
    and the rule that keeps the editor still while nothing happens.

    The editor is awake while something happens: a voice sounds or rings
    out, the output meter reads above -80 dBFS, the arpeggiator runs, the
    pointer moves, drags or wheels over the editor, a parameter changes
    (host automation included), an overlay animates, or a result of work on
    another thread reaches the message thread (a download, a reply, a
    decode, a render), which the views then show without a pointer move. Two seconds after the
    last of these the clock settles: over half a second its animation time
    slows to a stop, so every view drawn from it eases into the still frame
    it has reached; then no view ticks and none repaints. The next activity
    wakes every view within one tick, from the phase where it stopped, as
    the animation time simply runs on from there.

    One driver per editor steps every subscribed view: the clock's own timer,
    or (in the editor) the processor's 60 Hz heartbeat, which then runs the
    views' frames in its own round, so an open editor adds no timer of its
    own to what the process wakes for. A view asks for
    its own interval (16 ms, 33 ms, ...) and its frame callback runs on the
    message thread while the clock is awake, the view is on the screen and no
    overlay that covers the editor lies over it; once more on the tick the
    clock comes to rest, so each view lays its last frame. A view may keep a
    slow rate at rest for state that changes without activity (a file that
    finished loading); it must not repaint unless its pixels change.

    At rest the timer only reads what the sources give: a few atomics the
    audio thread publishes, the parameter change count and the count of
    results that arrived. Views never poll
    the processor for activity on timers of their own.

    Subscriptions are handles owned by the views; one that outlives the clock
    (a view torn down after the editor's clock) does nothing when it goes.
    Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace OMBRIX::UI
{
/** What the clock reads of the sound at each tick: lock-free reads only. Either may be empty. */
struct ActivitySources
{
    /** True while a voice sounds or rings out, the arpeggiator runs or the output is above -80 dBFS. */
    std::function<bool()> soundIsActive;
    /** A count that moves with every parameter change, host automation included. */
    std::function<std::uint64_t()> changeCount;
    /** A count that moves with every result other threads hand to the message thread (a download, a
        reply, a decode, a render), so that what it changes shows at once though nobody touches the editor. */
    std::function<std::uint64_t()> resultCount;
};

class ActivityClock : private juce::Timer
{
public:
    /** Quiet time after the last activity before the views settle, in ms. */
    static constexpr double kSettleDelayMs = 2000.0;
    /** How long the motion takes to come to a stop once the views settle, in ms. */
    static constexpr double kSettleEaseMs = 500.0;
    /** The timer's period, in ms: a view wakes at most this long after the activity that wakes it. */
    static constexpr int kTickMs = 16;
    /** The longest step the animation time takes in one tick, in ms, so that a stalled message
        thread does not make the views jump. */
    static constexpr double kLongestStepMs = 100.0;

    /** A clock that reads the sources; starts awake, so views lay their first frames. */
    explicit ActivityClock (ActivitySources sources = {});
    ~ActivityClock() override;

    //==============================================================================
    /** Something happened in the editor (a pointer move, drag or wheel, an edit, an overlay
        animating): the views wake or stay awake. */
    void noteActivity();

    /** The pointer moved, dragged, pressed or wheeled over the editor: activity, and the pointer's
        latest move. */
    void notePointer();

    /** The wall time of the pointer's latest move over the editor, in ms (the clock's making until
        the first). */
    double getLastPointerMs() const noexcept { return lastPointerMs; }

    /** True once the views have settled; false from the next activity on. */
    bool isAtRest() const noexcept { return atRest; }

    /** Runs on the message thread each time the clock comes to rest (true) or wakes (false). */
    std::function<void (bool atRest)> onRestChanged;

    /** 1 while active, falling smoothly to 0 over the settling half second, 0 at rest. */
    float getLiveness() const noexcept { return liveness; }

    /** Animation time in ms: runs with the wall clock while active, slower while the views settle,
        and stands still at rest. Views that draw from it settle into a still frame and wake without
        a jump. */
    double getAnimationMs() const noexcept { return animationMs; }
    double getAnimationSeconds() const noexcept { return animationMs * 0.001; }

    /** The wall clock the activity is timed by, in ms. */
    double getWallMs() const;

    //==============================================================================
    /** A view's place on the clock; the frame callback runs until the handle is reset or destroyed. */
    class Subscription
    {
    public:
        Subscription() = default;
        Subscription (Subscription&&) noexcept;
        Subscription& operator= (Subscription&&) noexcept;
        ~Subscription();

        /** Takes the view off the clock; a frame that runs now finishes. */
        void reset();
        bool isSubscribed() const noexcept;

    private:
        friend class ActivityClock;
        struct Registry;
        Subscription (std::weak_ptr<Registry>, int id) noexcept;

        std::weak_ptr<Registry> registry;
        int id = 0;

        Subscription (const Subscription&) = delete;
        Subscription& operator= (const Subscription&) = delete;
    };

    /** Runs frame every intervalMs (at the clock's ticks) while the clock is awake and view is on the
        screen and not covered; restIntervalMs above 0 keeps it running that often at rest too. The view
        must outlive the handle, or reset it when it goes. */
    [[nodiscard]] Subscription subscribe (juce::Component& view, int intervalMs, std::function<void()> frame,
                                          int restIntervalMs = 0);

    /** An overlay that covers the whole editor: views outside it do not tick while it is set; null
        uncovers them. The overlay's own views tick as before. */
    void setCoveringOverlay (juce::Component* overlay);
    juce::Component* getCoveringOverlay() const noexcept { return coveringOverlay.getComponent(); }

    /** An overlay that veils one part of the editor (a card over the page it explains): while the
        overlay shows, views in the part, neither in the overlay nor holding it, do not tick. Hiding or deleting the
        overlay uncovers the part; a later call replaces this one. */
    void setCoveredPart (juce::Component* part, juce::Component* overlay);

    /** Listens for the pointer: the editor adds it to its content (with its children) so that moves,
        drags, presses and wheels over it count as activity. */
    juce::MouseListener& getPointerListener() noexcept { return pointerListener; }

    /** The frames the views have been given so far; for tests and the page benchmark. */
    std::uint64_t getFramesRun() const noexcept { return framesRun; }
    /** The frames the view's subscriptions have been given so far; for tests. */
    std::uint64_t getFramesRunFor (const juce::Component& view) const;

    //==============================================================================
    // Driving and testing
    /** Replaces the wall clock (ms, monotonic); an empty source restores the system's. Does not start
        or stop the timer: tests call tick() themselves and may stop the timer with stopTicking(). */
    void setTimeSource (std::function<double()> source);
    /** One step of the clock, as its timer takes it. */
    void tick();
    /** Stops the clock's own timer, for a driver that calls tick() itself at the clock's period (the
        processor's heartbeat, a test). */
    void stopTicking() { stopTimer(); }

private:
    struct PointerListener : juce::MouseListener
    {
        explicit PointerListener (ActivityClock& c) : clock (c) {}
        void mouseMove (const juce::MouseEvent& e) override
        {
            // JUCE moves the pointer again where it stands whenever what lies under it shows, hides or
            // moves: only a pointer that went somewhere is the player's.
            const auto at = e.getScreenPosition();
            if (movedBefore && at == lastMove)
                return;
            movedBefore = true;
            lastMove = at;
            clock.notePointer();
        }
        void mouseDown (const juce::MouseEvent&) override { clock.notePointer(); }
        void mouseDrag (const juce::MouseEvent&) override { clock.notePointer(); }
        void mouseUp (const juce::MouseEvent&) override { clock.notePointer(); }
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { clock.notePointer(); }
        void mouseMagnify (const juce::MouseEvent&, float) override { clock.notePointer(); }
        ActivityClock& clock;
        juce::Point<int> lastMove;
        bool movedBefore = false;
    };

    void timerCallback() override { tick(); }
    void readSources();
    void updateLiveness (double now);
    void runFrames (double now, bool resting);
    bool isCovered (const juce::Component& view) const;

    ActivitySources sources;
    std::function<double()> timeSource;
    std::shared_ptr<Subscription::Registry> registry;
    juce::Component::SafePointer<juce::Component> coveringOverlay;
    juce::Component::SafePointer<juce::Component> coveredPart, partOverlay;
    PointerListener pointerListener { *this };
    std::uint64_t lastChangeCount = 0, lastResultCount = 0;
    double lastActivityMs = 0.0;
    double lastPointerMs = 0.0;
    double lastTickMs = 0.0;
    double animationMs = 0.0;
    float liveness = 1.0f;
    bool atRest = false;
    std::uint64_t framesRun = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ActivityClock)
};
} // namespace OMBRIX::UI

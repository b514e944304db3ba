# JUCE 7's Linux windows run a vertical-blank timer from the moment they are
# made until they close, at the display's rate (100 Hz when the display gives
# none, as Xvfb does): an empty window costs about 1.7 % of a core doing
# nothing, more than the editor at rest may cost altogether. This compiles a
# copy of juce_gui_basics in which that timer rests whenever a window has
# nothing left to draw and nobody waits for the vertical blank, between one
# animation frame and the next as much as once the window is still; the next
# repaint, or a vertical-blank listener's arrival, starts it again. While it
# animates, an opaque window no longer clears what it is about to cover. Only
# the module's unit changes: every header is the packaged one.
#
# Each change is a text replacement that must find its text exactly once, so
# a JUCE package that moved the code fails the configure instead of building
# the unpatched module.

set(OMBRIX_PATCHED_JUCE_DIR "${CMAKE_BINARY_DIR}/juce-patched")
set(OMBRIX_PATCHED_GUI_BASICS "${OMBRIX_PATCHED_JUCE_DIR}/juce_gui_basics")
set(windowing_source "native/juce_linux_Windowing.cpp")
set(attachment_source "windows/juce_VBlankAttachement.cpp")

file(COPY "${JUCE_MODULES_DIR}/juce_gui_basics" DESTINATION "${OMBRIX_PATCHED_JUCE_DIR}"
     PATTERN "juce_linux_Windowing.cpp" EXCLUDE PATTERN "juce_VBlankAttachement.cpp" EXCLUDE)

# Each text is patched in a variable named for it, beside <name>_source, its path in the module.
function(ombrix_read_for_patching text_var)
    file(READ "${JUCE_MODULES_DIR}/juce_gui_basics/${${text_var}_source}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

function(ombrix_replace_once text_var old new)
    string(FIND "${${text_var}}" "${old}" first)
    string(FIND "${${text_var}}" "${old}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "juce_gui_basics/${${text_var}_source} does not hold this text exactly once:\n${old}")
    endif()
    string(REPLACE "${old}" "${new}" replaced "${${text_var}}")
    set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

# Written only when it changed, so a new configure does not rebuild the module.
function(ombrix_write_patched text_var)
    file(WRITE "${OMBRIX_PATCHED_JUCE_DIR}/${text_var}.next" "${${text_var}}")
    file(COPY_FILE "${OMBRIX_PATCHED_JUCE_DIR}/${text_var}.next" "${OMBRIX_PATCHED_GUI_BASICS}/${${text_var}_source}"
         ONLY_IF_DIFFERENT)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${JUCE_MODULES_DIR}/juce_gui_basics/${${text_var}_source}")
endfunction()

ombrix_read_for_patching(windowing)

# A repaint wakes a resting window.
ombrix_replace_once(windowing [=[
            repainter->repaint (area.getIntersection (bounds.withZeroOrigin()));
    }
]=] [=[
            repainter->repaint (area.getIntersection (bounds.withZeroOrigin()));

        if (! vBlankManager.isTimerRunning() || vBlankTimerWaitsForImageRelease)
        {
            vBlankManager.stopTimer();
            vBlankTimerWaitsForImageRelease = false;
            updateVBlankTimer();
        }
    }
]=])

# The repaint manager says when it has nothing left to draw, and how long it
# still holds its image (it lets go 3 s after the last paint). A paint the
# server has yet to finish needs no round of the timer: its completion event is
# handled with the window's other events, and a repaint that comes before it
# keeps its region, and so the timer, until it has.
ombrix_replace_once(windowing [=[
            else if (Time::getApproximateMillisecondCounter() > lastTimeImageUsed + 3000)
                image = Image();
        }
]=] [=[
            else if (Time::getApproximateMillisecondCounter() > lastTimeImageUsed + 3000)
                image = Image();
        }

        bool hasNothingToDraw() const { return regionsNeedingRepaint.isEmpty(); }

        // 0 when no image is held. One the server still reads past its time is looked at again
        // a little later.
        int millisecondsUntilImageRelease() const
        {
            if (image.isNull())
                return 0;

            const auto held = Time::getApproximateMillisecondCounter() - lastTimeImageUsed;
            return held <= 3000 ? (int) (3001 - held) : 10;
        }
]=])

# The timer rests when that is so and no vertical-blank listener is attached,
# but for one round when the image is due to be let go.
ombrix_replace_once(windowing [=[
        if (repainter != nullptr)
            repainter->dispatchDeferredRepaints();
    }
]=] [=[
        if (repainter != nullptr)
            repainter->dispatchDeferredRepaints();

        if (vBlankListeners.isEmpty() && (repainter == nullptr || repainter->hasNothingToDraw()))
        {
            const auto untilRelease = repainter != nullptr ? repainter->millisecondsUntilImageRelease() : 0;
            vBlankManager.stopTimer();
            vBlankTimerWaitsForImageRelease = untilRelease > 0;

            if (vBlankTimerWaitsForImageRelease)
                vBlankManager.startTimer (untilRelease);
        }
    }
]=])

ombrix_replace_once(windowing [=[
    LinuxVBlankManager vBlankManager { [this]() { onVBlank(); } };
]=] [=[
    LinuxVBlankManager vBlankManager { [this]() { onVBlank(); } };
    bool vBlankTimerWaitsForImageRelease = false;
]=])

# Xlib holds a request until something flushes its queue: the timer's next
# round used to, 10 ms after a paint. Resting, it would leave the last frame
# of an animation waiting for whatever request the program made next, and
# each frame shown a frame late: the paint goes to the server as it is made.
ombrix_replace_once(windowing [=[
                for (auto& i : originalRepaintRegion)
                   XWindowSystem::getInstance()->blitToWindow (peer.windowH, image, i, totalArea);
]=] [=[
                for (auto& i : originalRepaintRegion)
                   XWindowSystem::getInstance()->blitToWindow (peer.windowH, image, i, totalArea);

                XWindowSystemUtilities::ScopedXLock xLock;
                X11Symbols::getInstance()->xFlush (XWindowSystem::getInstance()->getDisplay());
]=])

# An opaque window's paint covers every pixel it repaints, so its image is
# cleared first only where the window is not opaque: clearing the region of
# every animation frame costs as much again as laying a plain view over it.
ombrix_replace_once(windowing [=[
                if (XWindowSystem::getInstance()->canUseARGBImages())
                    for (auto& i : originalRepaintRegion)
]=] [=[
                if (XWindowSystem::getInstance()->canUseARGBImages() && ! peer.getComponent().isOpaque())
                    for (auto& i : originalRepaintRegion)
]=])

ombrix_write_patched(windowing)

# A vertical-blank listener that arrives while its window rests wakes it with a
# repaint of nothing, so it hears the next vertical blank and keeps the timer
# running for as long as it listens.
ombrix_read_for_patching(attachment)
ombrix_replace_once(attachment [=[
            peer->addVBlankListener (this);
]=] [=[
            peer->addVBlankListener (this);
            peer->repaint ({});
]=])
ombrix_write_patched(attachment)

get_target_property(gui_basics_sources juce_gui_basics INTERFACE_SOURCES)
list(TRANSFORM gui_basics_sources REPLACE "^${JUCE_MODULES_DIR}/juce_gui_basics/" "${OMBRIX_PATCHED_GUI_BASICS}/")
set_property(TARGET juce_gui_basics PROPERTY INTERFACE_SOURCES "${gui_basics_sources}")

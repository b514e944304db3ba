#include "support/X11Windows.h"

#include "support/VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace OMBRIX::Testing
{
namespace
{
Display* asDisplay (void* d)
{
    return static_cast<Display*> (d);
}

juce::String windowTitle (Display* display, Window window)
{
    // JUCE writes its titles as UTF8_STRING, which XFetchName does not read.
    XTextProperty property {};
    if (! XGetWMName (display, window, &property) || property.value == nullptr)
        return {};

    juce::String title;
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList (display, &property, &list, &count) == Success && count > 0 && list != nullptr)
        title = juce::String::fromUTF8 (list[0]);
    if (list != nullptr)
        XFreeStringList (list);
    XFree (property.value);
    return title;
}

// The process id a window names in _NET_WM_PID, or 0 when it names none.
long windowProcessId (Display* display, Window window)
{
    const auto pidAtom = XInternAtom (display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success
        && data != nullptr && type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<long*> (data);
    if (data != nullptr)
        XFree (data);
    return pid;
}

// processId 0 matches every window.
Window searchTree (Display* display, Window parent, const juce::String& title, long processId)
{
    Window root = 0, parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (! XQueryTree (display, parent, &root, &parentOut, &children, &count))
        return 0;

    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes (display, children[i], &attributes) && attributes.map_state == IsViewable
            && windowTitle (display, children[i]) == title
            && (processId == 0 || windowProcessId (display, children[i]) == processId))
            found = children[i];
        else
            found = searchTree (display, children[i], title, processId);
    }
    if (children != nullptr)
        XFree (children);
    return found;
}
} // namespace

namespace
{
// Other test processes create and destroy windows on the same server while
// the tree is being walked; a window that vanished mid-walk is simply not a
// match, not a reason for Xlib's default handler to end the process.
int ignoreXErrors (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

X11Display::X11Display() : display (openVirtualDisplay())
{
    XSetErrorHandler (ignoreXErrors);
    // A bare Xvfb has no window manager, so nobody has made the window-manager
    // atoms yet; JUCE only looks up atoms that exist when it starts, and even
    // queries some it found missing (WM_STATE), which X rejects. Making them
    // here, before the program under test (or the test process's own JUCE)
    // starts, lets it see them as a desktop session would.
    if (auto* d = asDisplay (display))
    {
        for (const auto* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_STATE", "WM_CHANGE_STATE",
                                  "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE",
                                  "_NET_WM_WINDOW_TYPE_NORMAL" })
            XInternAtom (d, name, False);
        XSync (d, False);
    }
}

X11Display::~X11Display()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

unsigned long X11Display::findViewableWindow (const juce::String& title)
{
    auto* d = asDisplay (display);
    return searchTree (d, DefaultRootWindow (d), title, 0);
}

unsigned long X11Display::findViewableWindow (const juce::String& title, int processId)
{
    auto* d = asDisplay (display);
    return searchTree (d, DefaultRootWindow (d), title, processId);
}

juce::Image X11Display::capture (unsigned long window)
{
    auto* d = asDisplay (display);
    XWindowAttributes attributes {};
    if (! XGetWindowAttributes (d, (Window) window, &attributes) || attributes.width <= 0 || attributes.height <= 0)
        return {};

    XImage* shot = XGetImage (d, (Window) window, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height, AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, attributes.width, attributes.height, false);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
        {
            const auto pixel = XGetPixel (shot, x, y);
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel & shot->red_mask) >> 16), (juce::uint8) ((pixel & shot->green_mask) >> 8), (juce::uint8) (pixel & shot->blue_mask)));
        }
    XDestroyImage (shot);
    return image;
}

namespace
{
// Runs before main in every test binary that has these helpers: JUCE opens the
// display at the first touch of its Desktop, which any test may make, and must
// find the window-manager atoms there already.
const bool windowManagerAtomsMade = []
{ return X11Display().isOpen(); }();
} // namespace

void X11Display::keepContents (unsigned long window)
{
    auto* d = asDisplay (display);
    XSetWindowAttributes attributes {};
    attributes.backing_store = Always;
    XChangeWindowAttributes (d, (Window) window, CWBackingStore, &attributes);
    XSync (d, False);
}

void X11Display::raise (unsigned long window)
{
    auto* d = asDisplay (display);
    XRaiseWindow (d, (Window) window);
    XSync (d, False);
}

void X11Display::requestClose (unsigned long window)
{
    auto* d = asDisplay (display);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = (Window) window;
    event.xclient.message_type = XInternAtom (d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (d, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (d, (Window) window, False, NoEventMask, &event);
    XFlush (d);
}
} // namespace OMBRIX::Testing

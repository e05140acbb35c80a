/*
 * Asks the X server whether the Caps Lock and Num Lock indicators are lit. The two Xlib functions
 * are looked up at run time, and the display comes from Qt. If the application, an X11 display or
 * the functions are not there, the caller gets TKeyboardLocks with its default values.
 */
#include "core/KeyboardLocks.h"

#include <QGuiApplication>

#include <QtGui/qguiapplication_platform.h>

#include <dlfcn.h>

namespace {

// The few Xlib calls needed, looked up in the Xlib the xcb platform plugin has already loaded, so
// the program neither links nor requires Xlib itself.
using Atom = unsigned long;
using XInternAtomFn = Atom (*)(Display*, const char*, int);
using XkbGetNamedIndicatorFn = int (*)(Display*, Atom, int*, int*, void*, int*);

struct Xlib {
    XInternAtomFn internAtom = nullptr;
    XkbGetNamedIndicatorFn namedIndicator = nullptr;
    bool ok() const { return internAtom && namedIndicator; }
};

const Xlib& xlib()
{
    // Looked up once, at the first call that has a display; a failed lookup is kept for the rest
    // of the run as well.
    static const Xlib lib = [] {
        Xlib l;
        // RTLD_NOLOAD gives a handle only if the library is already in the process. The handle is
        // never closed, so the function pointers stay valid.
        void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!handle)
            return l;
        l.internAtom = reinterpret_cast<XInternAtomFn>(dlsym(handle, "XInternAtom"));
        l.namedIndicator = reinterpret_cast<XkbGetNamedIndicatorFn>(dlsym(handle, "XkbGetNamedIndicator"));
        return l;
    }();
    return lib;
}

bool indicatorOn(Display* display, const Xlib& lib, const char* name)
{
    const Atom atom = lib.internAtom(display, name, 1 /* only if it exists */);
    if (!atom)
        return false;
    int state = 0;
    if (!lib.namedIndicator(display, atom, nullptr, &state, nullptr, nullptr))
        return false;
    return state != 0;
}

} // namespace

TKeyboardLocks ReadKeyboardLocks()
{
    TKeyboardLocks locks;
    auto* app = qGuiApp;
    if (!app)
        return locks;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    // Null when Qt runs on another platform, such as Wayland.
    if (!x11 || !x11->display())
        return locks;
    const Xlib& lib = xlib();
    if (!lib.ok())
        return locks;
    locks.capsLock = indicatorOn(x11->display(), lib, "Caps Lock");
    locks.numLock = indicatorOn(x11->display(), lib, "Num Lock");
    return locks;
}

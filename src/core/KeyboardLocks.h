#pragma once

// The keyboard's Caps Lock and Num Lock toggles, as far as the window system tells them.
struct TKeyboardLocks {
    bool capsLock = false;
    bool numLock = false;
};

// Read from the X server when the program runs on one; both off where the platform has no way to
// tell (offscreen, Wayland).
TKeyboardLocks ReadKeyboardLocks();

#pragma once
// The mouse wheel scrolls what is under the pointer: a drop-down or number box turns its value only
// while it has the focus. Without this, scrolling a long panel past such a field changes the field
// unseen (and the change is stored). Installed once on the application, it holds in every window.
void InstallWheelGuard();

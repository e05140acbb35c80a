#pragma once
// A menu taller than its screen scrolls: its entries stay in one column, the arrow keys, Page Up and
// Down, Home and End, the wheel and the scroll marks at its ends reach every one. Qt's own styles
// spread such a menu into columns instead, and the columns run past the screen's edge, where no
// key or pointer reaches them (a list of the writer's that grows without limit: clichés, recent
// files, bookmarks, macros). A menu that closes scrolled opens again from its first entry, where its
// parent menu places it. Installed once on the application, before its first menu is made,
// it holds in every window.
void InstallScrollingMenus();

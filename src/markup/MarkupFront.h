#pragma once

class TfrmMain;

// Tag markup, export and import: the command handlers of this area and the services it offers to the others.
class MarkupFront {
public:
    explicit MarkupFront(TfrmMain& main);
    MarkupFront(const MarkupFront&) = delete;
    MarkupFront& operator=(const MarkupFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

private:
    TfrmMain& main_;
};

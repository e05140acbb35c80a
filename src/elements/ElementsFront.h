#pragma once

class TfrmMain;

// Story elements: the command handlers of this area and the services it offers to the others.
class ElementsFront {
public:
    explicit ElementsFront(TfrmMain& main);
    ElementsFront(const ElementsFront&) = delete;
    ElementsFront& operator=(const ElementsFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

private:
    TfrmMain& main_;
};

#pragma once

class TfrmMain;

// Options and custom tags: the command handlers of this area and the services it offers to the others.
class OptionsFront {
public:
    explicit OptionsFront(TfrmMain& main);
    OptionsFront(const OptionsFront&) = delete;
    OptionsFront& operator=(const OptionsFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

private:
    TfrmMain& main_;
};

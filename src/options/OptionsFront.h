#pragma once

class TfrmMain;

// Options and custom tags: the command handlers of this area and the services it offers to the others.
class OptionsFront {
public:
    explicit OptionsFront(TfrmMain& main);
    OptionsFront(const OptionsFront&) = delete;
    OptionsFront& operator=(const OptionsFront&) = delete;

private:
    TfrmMain& main_;
};

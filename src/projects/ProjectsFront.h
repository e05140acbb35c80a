#pragma once

class TfrmMain;

// Projects, series and backups: the command handlers of this area and the services it offers to the others.
class ProjectsFront {
public:
    explicit ProjectsFront(TfrmMain& main);
    ProjectsFront(const ProjectsFront&) = delete;
    ProjectsFront& operator=(const ProjectsFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

private:
    TfrmMain& main_;
};

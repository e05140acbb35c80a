#pragma once
// The global tag selector: the tags of the global tag cloud to tick and add to a tag list.
#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

class TfrmDLGGlobalTags : public QDialog {
public:
    TfrmDLGGlobalTags(const std::string& settingsFile, QWidget* parent = nullptr);
    QListWidget* lbTags = nullptr;

private:
    // Each stored tag once, in stored order, none ticked.
    void FormCreate(const std::string& settingsFile);
};

// On OK `tags` becomes the ticked tags in list order; any other result leaves it as it was.
void ShowGlobalTags(const std::string& settingsFile, const std::string& caption, std::vector<std::string>& tags);

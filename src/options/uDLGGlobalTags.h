#pragma once
// The global tag selector: the tags of the global tag cloud to tick and add to a tag list.
#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class TBigIniFile;

class TfrmDLGGlobalTags : public QDialog {
public:
    // `settings` holds the global tag cloud (none without it).
    TfrmDLGGlobalTags(const TBigIniFile* settings, QWidget* parent = nullptr);
    QListWidget* lbTags = nullptr;

private:
    // Each stored tag once, in stored order, none ticked.
    void FormCreate(const TBigIniFile* settings);
};

// On OK `tags` becomes the ticked tags in list order; any other result leaves it as it was.
void ShowGlobalTags(const TBigIniFile* settings, const std::string& caption, std::vector<std::string>& tags);

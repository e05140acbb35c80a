#pragma once
// The editable one-column lists of the options dialog: poke messages and the global tag cloud.
#include <QObject>
#include <string>

class QListWidget;
class TfrmDLGOptions;

class TListPage : public QObject {
    Q_OBJECT
public:
    struct Texts {
        const char* bar;           // toolbar object name
        const char* buttons[3];    // add, edit, delete
        const char* addPrompt;
        const char* editPrompt;
        const char* deleteQuestion;
    };
    TListPage(TfrmDLGOptions& dlg, const char* list, const Texts& texts);

    // A new entry unless the list holds it in any letter case.
    void add();
    // The current entry replaced by a non-empty answer.
    void edit();
    // Every selected entry, after one question that anything but No confirms.
    void remove();

private:
    QListWidget* list_;
    Texts texts_;
};

// The dialog's poke and tag-cloud pages get their toolbars and handlers.
void AttachListPages(TfrmDLGOptions& dlg);

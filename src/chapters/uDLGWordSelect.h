#pragma once
// The suggestion dialog of the spell check: the word as written, the words that sound like it.
#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QListWidget;
class QToolButton;
class TWordLists;

class TfrmDLGWordSelect : public QDialog {
    Q_OBJECT
public:
    // Puts a yes/no question to the user; true for Yes.
    using AskYesNo = std::function<bool(const QString& question)>;

    // `lists` receives the words added with btnAddToDict. Without `ask`, questions go to a
    // message box shown through the program's modal routine.
    explicit TfrmDLGWordSelect(TWordLists& lists, QWidget* parent = nullptr, AskYesNo ask = {});

    // Shows `word` and fills lbWords with the words that sound like it.
    void SetWord(const std::string& word);
    // The selected suggestion; empty when none is selected.
    std::string SelectedWord() const;

    void lbWordsDblClick();
    void btnAddToDictClick();

    QLineEdit* txtToCheck;
    QToolButton* btnAddToDict;
    QListWidget* lbWords;

private:
    TWordLists& lists_;
    AskYesNo ask_;
};

// Shows the dialog for `word`; true with `replacement` set when the user chose a suggestion.
bool ChooseSpelling(TWordLists& lists, const std::string& word, std::string& replacement, QWidget* parent = nullptr,
                    TfrmDLGWordSelect::AskYesNo ask = {});

#pragma once
// The abilities page of the character and item editors: the list and its Add, Edit, Delete and
// Clear buttons, each entry edited in the ability dialog.
#include "elements/CharacterRecord.h"

#include <QWidget>

#include <string>
#include <vector>

class TBigIniFile;

class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

struct TAbilityListSpec {
    TBigIniFile* Settings = nullptr;
    // The ability dialog's captions; empty keeps the dialog's own.
    std::string AddCaption;
    std::string EditCaptionPrefix; // followed by the ability's name
    bool SortedByName = false;
    // The sheet button at the end of the tool bar, by its name.
    const char* SheetButton = nullptr;
};

class TAbilityList : public QWidget {
    Q_OBJECT
public:
    TAbilityList(const TAbilityListSpec& spec, QWidget* parent = nullptr);

    QToolBar* tbAbilities = nullptr;
    QToolButton* btnAbilityAdd = nullptr;
    QToolButton* btnAbilityEdit = nullptr;
    QToolButton* btnAbilityDelete = nullptr;
    QToolButton* btnAbilityClear = nullptr;
    QToolButton* btnSheet = nullptr;
    QTreeWidget* lvAbilities = nullptr;

    // The entries in row order.
    std::vector<TAbilityEntry> abilities() const;
    void setAbilities(const std::vector<TAbilityEntry>& abilities);

    void btnAbilityAddClick();
    void btnAbilityEditClick();
    void btnAbilityDeleteClick();
    void btnAbilityClearClick();

private:
    void setRow(QTreeWidgetItem* row, const TAbilityEntry& a);
    TAbilityListSpec spec_;
};

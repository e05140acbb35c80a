#pragma once
// What the item, location and organisation editors share: the selector and its pages, the first
// page's names, links, origin and portrait, the notes page, the linked pictures, the colours, the
// tag row and OK/Cancel. Each editor adds its own pages and fields.
#include "elements/ElementDialog.h"
#include "elements/ElementEditorContext.h"
#include "elements/PlaceRecords.h"

#include <memory>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

class QComboBox;
class TBigIniFile;
class TSettingsEdit;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TElementColorButton;
class TMediaPage;
class TPortraitBox;

struct TElementEditorSpec {
    const char* ObjectName;  // "frmDLGItemEditor"
    QString Untitled;        // the caption before the first refresh
    QString Title;           // the refreshed caption, before " :: " and the display name; empty keeps it
    std::string WarningTitle; // "Quillaro :: Item Editor"
    const char* Prefix;      // "Item", "Location", "Org": the fields' names
    const char* What;        // "item", "location": the hints' words
    const char* Noun;        // "Item", "Location", "Organization": the welcome text's word
    // Besides the display name, the name field is required for OK (items and locations).
    bool RequireName = true;
};

class TElementEditorBase : public TElementDialog {
    Q_OBJECT
public:
    TElementEditorBase(QWidget* owner, const TElementEditorContext& context, const TElementEditorSpec& spec);
    ~TElementEditorBase() override;

    QLabel* lblWelcome = nullptr;
    QTreeWidget* tvSelector = nullptr;
    QStackedWidget* nbSelector = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtDisplayName = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAlternates = nullptr;
    QLineEdit* txtVisualization = nullptr;
    QLineEdit* txtURL = nullptr;
    QComboBox* cboOrigin = nullptr;
    QToolButton* btnOriginMRUEditor = nullptr;
    TPortraitBox* portrait = nullptr;
    TMediaPage* media = nullptr;
    TElementColorButton* cbFore = nullptr;
    TElementColorButton* cbBack = nullptr;
    QLineEdit* txtTags = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QPushButton* btnOK = nullptr;
    QTimer* tmrUpdate = nullptr;

    void tmrUpdateTimer();
    void tvSelectorClick();
    void txtIDButtonClick();
    void txtURLButtonClick();
    void txtVisualizationButtonClick();
    void txtTagsButtonClick();
    void btnOriginMRUEditorClick();
    // Remembers the typed origin (and what the editor adds), whatever the result.
    void done(int result) override;

    const TElementEditorContext& context() const { return context_; }

    // The twelve fields of every kind: shown from a record and taken back into one.
    void setShared(const TPlaceShared& r);
    void takeShared(TPlaceShared& r) const;

protected:
    // Page 0: GUID, display name, name, alternates, visualization, related URL, origin, portrait.
    QWidget* buildMainPage(const QString& heading);
    // A memo page with its text tool bar `barName`; `suffix` ("", "1") ends the buttons' names.
    QWidget* buildTextPage(const QString& heading, QPlainTextEdit*& memo, const char* memoName, const char* barName,
                           const std::string& clearQuestion, const char* suffix);
    QWidget* buildMediaPage();
    // The colour buttons (names `Fore`/`Back` given) on a view-style page; the form for more rows.
    QWidget* buildViewStylePage(const char* foreName, const char* backName, QFormLayout*& form);
    // Adds the page as notebook page `number` (pages must be added in number order).
    void addPage(QWidget* page, const char* name);
    QTreeWidgetItem* addNode(const QString& caption, int page, QTreeWidgetItem* parent = nullptr);
    // Selects the first node and shows page 0, the display name active.
    void showFirstPage();
    // Control names carry the kind's prefix: "txt" + Prefix + "ID".
    QString named(const char* kind, const char* field) const;
    // The kinds add their own remembered lists to the settings file here.
    virtual void rememberLists(TSettingsEdit& settings);

    TElementEditorContext context_;
    TElementEditorSpec spec_;
    // The remembered lists as the editor shows them and as the writer leaves them: its close writes
    // only what the writer added or took out, so that another copy's entries stay.
    std::unique_ptr<TSettingsEdit> remembered_;
};

// The items, locations and organisations a combo offers: their "Name" or "Full Name" column.
TStrings NamesOf(const std::vector<TElementRef>& refs);

// General, Publisher, Dates, Files/Folders, Ratings and the export option pages.
#include "projects/uDLGProperties.h"

#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "core/Categories.h"

#include "window/uAsk.h"
#include "window/DateBox.h"
#include "core/uBigIni.h"
#include "elements/uDLGTagEdit.h"
#include "chapters/uDLGTextEditor.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "window/uWarning.h"
#include "platform/Str.h"
#include "projects/PropertiesLayout.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>

#include <optional>

using namespace propslayout;

namespace {

// Both category boxes on the General page are filled from this one call, so they start with
// identical lists and a sub-category is not narrowed by the main category.
QStringList categoryItems() { return DefaultProjectCategories(); }

// Makes a caption that looks like a link. QLabel has no clicked signal, so the colour and the hand
// cursor do nothing by themselves: the caller must also install an event filter on the label, as
// buildGeneral does for both of its link labels.
QLabel* linkLabel(const QString& name, const QString& text)
{
    QLabel* l = caption(text);
    l->setObjectName(name);
    // The colour is appended, because setStyleSheet replaces the whole sheet and would otherwise
    // drop the look that caption() gave the label. The joined text parses as two declarations only
    // when the existing style is empty or ends with a semicolon.
    l->setStyleSheet(l->styleSheet() + QStringLiteral(" color: green;"));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// The box is returned without a parent. The caller has to put it in a layout, which hands
// ownership to the widget that carries the layout.
TDateBox* dateEdit(const QString& name, bool readOnly)
{
    auto* d = new TDateBox;
    d->setObjectName(name);
    d->setReadOnly(readOnly);
    return d;
}

// The ticked argument is just the state at build time. The object is parentless until a layout
// takes it, as with dateEdit.
QCheckBox* check(const QString& name, const QString& text, bool ticked)
{
    auto* c = new QCheckBox(text);
    c->setObjectName(name);
    c->setChecked(ticked);
    return c;
}

} // namespace

// Builds the page and stores its inputs in members, through which the click handlers below later
// reach them. The page helper has to set pg as well as return the layout, since pg is not assigned
// anywhere else before it is returned. Buttons stay local variables, because nothing needs them
// once their signals are connected; the layout's owner keeps them alive.
QWidget* TfrmDLGProps::buildGeneral()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgGeneral"), QStringLiteral("General Properties"));
    QFormLayout* f = form(v);

    txtProj_GUID = edit(QStringLiteral("txtProj_GUID"), QStringLiteral("This is the work GUID, used by work registry"));
    txtProj_GUID->setReadOnly(true);
    // A disabled line edit cannot take focus, so the text cannot be selected by hand. The Copy
    // button beside it is therefore the way to get the GUID out of this box.
    txtProj_GUID->setEnabled(false);
    auto* btnCopyID = button(QStringLiteral("btnCopyID"), QStringLiteral("Copy"));
    connect(btnCopyID, &QToolButton::clicked, this, [this] { btnCopyIDClick(); });
    StaticText5 = linkLabel(QStringLiteral("StaticText5"), QStringLiteral("GUID : "));
    StaticText5->installEventFilter(this);
    auto* guidRow = new QHBoxLayout;
    guidRow->addWidget(txtProj_GUID, 1);
    guidRow->addWidget(btnCopyID);
    // Added with addRow directly, because row() takes plain text for its label and this row needs
    // the clickable StaticText5. The rating row further down does the same with StaticText19.
    f->addRow(StaticText5, guidRow);

    txtProj_Title = edit(QStringLiteral("txtProj_Title"), QStringLiteral("Enter a title for the work"));
    row(f, QStringLiteral("Title : "), {txtProj_Title});
    txtProj_SubTitle = edit(QStringLiteral("txtProj_SubTitle"), QStringLiteral("Enter a sub-title for the work"));
    row(f, QStringLiteral("Sub-Title : "), {txtProj_SubTitle});
    txtProj_Author = edit(QStringLiteral("txtProj_Author"), QStringLiteral("Your author name goes here"));
    row(f, QStringLiteral("Author Name : "), {txtProj_Author});

    txtProj_EMail = edit(QStringLiteral("txtProj_EMail"), QStringLiteral("Enter an e-mail address here"));
    auto* btnEMail = button(QStringLiteral("btnEMail"), QStringLiteral("@"));
    row(f, QStringLiteral("Author E-Mail : "), {txtProj_EMail, btnEMail});
    txtProj_WWW = edit(QStringLiteral("txtProj_WWW"), QStringLiteral("Enter a http(s): link here"));
    auto* btnProj_WWW = button(QStringLiteral("btnProj_WWW"), QStringLiteral("WWW"));
    row(f, QStringLiteral("Author WWW : "), {txtProj_WWW, btnProj_WWW});
    txtProj_ISBN = edit(QStringLiteral("txtProj_ISBN"), QStringLiteral("If the work has an ISBN enter here"));
    row(f, QStringLiteral("ISBN : "), {txtProj_ISBN});
    txtProj_Summary = edit(QStringLiteral("txtProj_Summary"), QStringLiteral("Enter a summary for your work here"));
    row(f, QStringLiteral("Summary : "), {txtProj_Summary});

    cboProj_Category = combo(QStringLiteral("cboProj_Category"), true, QStringLiteral("Enter/select a main category"));
    cboProj_SubCategory = combo(QStringLiteral("cboProj_SubCategory"), true, QStringLiteral("Enter/select a sub-category"));
    cboProj_Category->addItems(categoryItems());
    cboProj_SubCategory->addItems(categoryItems());
    // Adding items to an empty QComboBox normally selects the first one. Resetting both boxes to
    // -1 keeps a new page from looking as if a category had been chosen.
    cboProj_Category->setCurrentIndex(-1);
    cboProj_SubCategory->setCurrentIndex(-1);
    auto* btnMRU_Category = button(QStringLiteral("btnMRU_Category"), QStringLiteral("..."));
    auto* btnMRU_Chapter_BBCode3 = button(QStringLiteral("btnMRU_Chapter_BBCode3"), QStringLiteral("..."));
    // Both buttons pass the same history key and the same pair of boxes, so it makes no difference
    // to the call which one was pressed.
    for (QToolButton* b : {btnMRU_Category, btnMRU_Chapter_BBCode3})
        connect(b, &QToolButton::clicked, this, [this] {
            historyButtonClick("PropertiesCategories", {cboProj_Category, cboProj_SubCategory});
        });
    row(f, QStringLiteral("Category : "), {cboProj_Category, btnMRU_Category});
    row(f, QStringLiteral("Sub-Category : "), {cboProj_SubCategory, btnMRU_Chapter_BBCode3});

    cboProj_Series = combo(QStringLiteral("cboProj_Series"), true, QStringLiteral("Enter/select the series for the work here"));
    // This entry goes in first and so has index 0. Series names appended later follow it.
    cboProj_Series->addItem(QStringLiteral("(None)"));
    row(f, QStringLiteral("Series : "), {cboProj_Series});
    seProj_SeriesOrder = new QSpinBox;
    seProj_SeriesOrder->setObjectName(QStringLiteral("seProj_SeriesOrder"));
    // The range is set before the value because QSpinBox limits values to its range, which is 0 to
    // 99 by default. With this range a setValue(0) gives 1, and 100 is kept instead of being cut
    // to 99.
    seProj_SeriesOrder->setRange(1, 99999);
    seProj_SeriesOrder->setValue(1);
    row(f, QStringLiteral("Series Order : "), {seProj_SeriesOrder});

    cboProj_Status = combo(QStringLiteral("cboProj_Status"), false);
    // The order is part of the logic: cboProj_StatusClick switches on these positions, from
    // Overview at 0 to Discontinued at 6. Inserting or moving an entry means changing the cases
    // there too, or the wrong date box gets stamped.
    cboProj_Status->addItems({QStringLiteral("Overview"), QStringLiteral("Draft"), QStringLiteral("Edit 1"),
                              QStringLiteral("Edit 2"), QStringLiteral("Complete"), QStringLiteral("Published"),
                              QStringLiteral("Discontinued")});
    // A choice by the user stamps its date, also when the same status is picked again.
    connect(cboProj_Status, qOverload<int>(&QComboBox::activated), this, [this] { cboProj_StatusClick(); });
    row(f, QStringLiteral("Status : "), {cboProj_Status});

    cboProj_Rating = combo(QStringLiteral("cboProj_Rating"), false);
    cboProj_Rating->addItems({QStringLiteral("K"), QStringLiteral("K+"), QStringLiteral("T"), QStringLiteral("M"),
                              QStringLiteral("MA")});
    StaticText19 = linkLabel(QStringLiteral("StaticText19"), QStringLiteral("Fiction Rating : "));
    StaticText19->setToolTip(QStringLiteral("Click to open descriptive website"));
    StaticText19->installEventFilter(this);
    f->addRow(StaticText19, cboProj_Rating);

    txtProj_Copyright = edit(QStringLiteral("txtProj_Copyright"));
    row(f, QStringLiteral("Copyright Notice : "), {txtProj_Copyright});
    txtProj_PostedWWW = edit(QStringLiteral("txtProj_PostedWWW"),
                             QStringLiteral("If the work is posted online, enter a http(s) link here"));
    auto* btnProj_PostedURL = button(QStringLiteral("btnProj_PostedURL"), QStringLiteral("WWW"));
    row(f, QStringLiteral("Posted WWW : "), {txtProj_PostedWWW, btnProj_PostedURL});
    txtProj_Editor = edit(QStringLiteral("txtProj_Editor"), QStringLiteral("Enter editor name here"));
    row(f, QStringLiteral("Editor : "), {txtProj_Editor});
    txtProj_EditorEMail = edit(QStringLiteral("txtProj_EditorEMail"), QStringLiteral("Enter e-mail for editor here"));
    auto* btnEditorEMail = button(QStringLiteral("btnEditorEMail"), QStringLiteral("@"));
    row(f, QStringLiteral("Editor E-Mail : "), {txtProj_EditorEMail, btnEditorEMail});
    txtProj_EditorWWW = edit(QStringLiteral("txtProj_EditorWWW"), QStringLiteral("Enter http(s) link for editor here"));
    auto* btnProj_EditorWWW = button(QStringLiteral("btnProj_EditorWWW"), QStringLiteral("WWW"));
    row(f, QStringLiteral("Editor WWW : "), {txtProj_EditorWWW, btnProj_EditorWWW});
    // One handler serves all five buttons and tells them apart by object name. The name is copied
    // into each lambda, as the loop variable b is gone by the time of a click. Renaming a button
    // here without changing the tables in openMailOrWeb leaves it connected but without effect.
    for (QToolButton* b : {btnEMail, btnProj_WWW, btnProj_PostedURL, btnEditorEMail, btnProj_EditorWWW})
        connect(b, &QToolButton::clicked, this, [this, name = b->objectName()] { openMailOrWeb(name); });

    seProjectChapterGoal = new QSpinBox;
    seProjectChapterGoal->setObjectName(QStringLiteral("seProjectChapterGoal"));
    // Zero is a valid goal. The upper limit has to be raised before a goal is loaded, because the
    // spin box default of 99 would cut larger numbers down.
    seProjectChapterGoal->setRange(0, 9999999);
    row(f, QStringLiteral("Project Chapter Goal : "), {seProjectChapterGoal});
    cboProj_Theme = combo(QStringLiteral("cboProj_Theme"), true);
    row(f, QStringLiteral("Theme : "), {cboProj_Theme});
    memPremise = new QPlainTextEdit;
    memPremise->setObjectName(QStringLiteral("memPremise"));
    f->addRow(caption(QStringLiteral("Premise : ")), memPremise);

    txtProj_Tags = edit(QStringLiteral("txtProj_Tags"), QStringLiteral("Enter comma seperated tags, or use button for editor"));
    auto* btnTag = button(QStringLiteral("btnTag"), QStringLiteral("Tags"));
    connect(btnTag, &QToolButton::clicked, this, [this] { btnTagClick(); });
    auto* btnTagCopyLower = button(QStringLiteral("btnTagCopyLower"), QStringLiteral("Copy"));
    connect(btnTagCopyLower, &QToolButton::clicked, this, [this] { btnTagCopyLowerClick(); });
    row(f, QStringLiteral("Tags : "), {txtProj_Tags, btnTag, btnTagCopyLower});
    return pg;
}

// Two combo boxes work as a pair: cboPublisher shows the names and cboPublisherGUID holds the
// identifiers in the same row order. Picking a name uses its row number to find the GUID, and the
// GUID then selects the settings section that fills the remaining fields. Whatever fills the boxes
// has to keep both lists in step.
QWidget* TfrmDLGProps::buildPublisher()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgPublisher"), QStringLiteral("Publisher Details"));
    QFormLayout* f = form(v);
    cboPublisher = combo(QStringLiteral("cboPublisher"), false);
    cboPublisherGUID = combo(QStringLiteral("cboPublisherGUID"), false);
    // Qt keeps an explicitly hidden child hidden when its parent is shown, so this box can sit in
    // the row below and still not appear.
    cboPublisherGUID->setVisible(false);
    // The activated signal is sent for a choice by the user but not for setCurrentIndex. Code that
    // changes the row itself must call cboPublisherClick to refresh the fields, as
    // btnPublisherManagerClick does.
    connect(cboPublisher, qOverload<int>(&QComboBox::activated), this, [this] { cboPublisherClick(); });
    auto* btnPublisherManager = button(QStringLiteral("btnPublisherManager"), QStringLiteral("Manage"));
    connect(btnPublisherManager, &QToolButton::clicked, this, [this] { btnPublisherManagerClick(); });
    row(f, QStringLiteral("Publisher/Market : "), {cboPublisher, btnPublisherManager, cboPublisherGUID});
    txtBook_PublisherGUID = edit(QStringLiteral("txtBook_PublisherGUID"));
    txtBook_PublisherGUID->setReadOnly(true);
    auto* btnGenCopyGUID = button(QStringLiteral("btnGenCopyGUID"), QStringLiteral("Copy"));
    connect(btnGenCopyGUID, &QToolButton::clicked, this, [this] { btnGenCopyGUIDClick(); });
    row(f, QStringLiteral("GUID : "), {txtBook_PublisherGUID, btnGenCopyGUID});
    txtBook_PublisherTitle = edit(QStringLiteral("txtBook_PublisherTitle"));
    row(f, QStringLiteral("Display Name : "), {txtBook_PublisherTitle});

    pcPublisher = new QTabWidget;
    pcPublisher->setObjectName(QStringLiteral("pcPublisher"));
    // Adds a tab and returns the form layout installed on it. Tabs appear in the order of the
    // calls, and pcPublisher must exist before the first one.
    auto tab = [this](const QString& title) {
        auto* w = new QWidget;
        pcPublisher->addTab(w, title);
        return new QFormLayout(w);
    };
    QFormLayout* contact = tab(QStringLiteral("Contact"));
    txtBook_PublisherEMail = edit(QStringLiteral("txtBook_PublisherEMail"));
    auto* btnMail = button(QStringLiteral("btnBook_EmailPublisherContact"), QStringLiteral("@"));
    row(contact, QStringLiteral("E-Mail : "), {txtBook_PublisherEMail, btnMail});
    txtBook_PublisherWebsite = edit(QStringLiteral("txtBook_PublisherWebsite"));
    auto* btnWeb = button(QStringLiteral("btnBook_PublisherWWW"), QStringLiteral("WWW"));
    row(contact, QStringLiteral("Website : "), {txtBook_PublisherWebsite, btnWeb});
    // The object names count here, not the variable names: btnMail is known to openMailOrWeb as
    // btnBook_EmailPublisherContact, and btnWeb as btnBook_PublisherWWW.
    for (QToolButton* b : {btnMail, btnWeb})
        connect(b, &QToolButton::clicked, this, [this, name = b->objectName()] { openMailOrWeb(name); });
    txtBook_PublisherTelephone = edit(QStringLiteral("txtBook_PublisherTelephone"));
    row(contact, QStringLiteral("Telephone : "), {txtBook_PublisherTelephone});
    QFormLayout* mailing = tab(QStringLiteral("Mailing"));
    txtBook_PublisherStreet01 = edit(QStringLiteral("txtBook_PublisherStreet01"));
    row(mailing, QStringLiteral("Street 01 : "), {txtBook_PublisherStreet01});
    txtBook_PublisherStreet02 = edit(QStringLiteral("txtBook_PublisherStreet02"));
    row(mailing, QStringLiteral("Street 02 : "), {txtBook_PublisherStreet02});
    txtBook_PublisherTown = edit(QStringLiteral("txtBook_PublisherTown"));
    row(mailing, QStringLiteral("Town : "), {txtBook_PublisherTown});
    txtBook_PublisherCounty = edit(QStringLiteral("txtBook_PublisherCounty"));
    row(mailing, QStringLiteral("County : "), {txtBook_PublisherCounty});
    txtBook_PublisherCountry = edit(QStringLiteral("txtBook_PublisherCountry"));
    row(mailing, QStringLiteral("Country : "), {txtBook_PublisherCountry});
    txtBook_PublisherZIP = edit(QStringLiteral("txtBook_PublisherZIP"));
    row(mailing, QStringLiteral("ZIP/Post Code : "), {txtBook_PublisherZIP});
    QFormLayout* other = tab(QStringLiteral("Other"));
    cboBook_PublisherPreferedFormat = combo(QStringLiteral("cboBook_PublisherPreferedFormat"), false);
    // The position in this list is what the PrefFormat setting refers to, for example 2 for HTML.
    // Reordering the entries would give stored numbers a different meaning, so new formats belong
    // at the end.
    cboBook_PublisherPreferedFormat->addItems(
        {QStringLiteral("Plain Text"), QStringLiteral("Rich Text"), QStringLiteral("HTML"), QStringLiteral("LaTeX"),
         QStringLiteral("ePUB"), QStringLiteral("MS Word DOCX - External"), QStringLiteral("Amazon Kindle - External")});
    // Undoes the automatic selection of the first entry, so that no preference is shown until a
    // publisher with a stored format is picked.
    cboBook_PublisherPreferedFormat->setCurrentIndex(-1);
    row(other, QStringLiteral("Pref. Format : "), {cboBook_PublisherPreferedFormat});
    v->addWidget(pcPublisher);
    v->addStretch(1);
    return pg;
}

// Goal dates can be edited and each has a button that opens a calendar. The statistic dates are
// read-only for the user; cboProj_StatusClick stamps five of them, and the creation date is not
// among those.
QWidget* TfrmDLGProps::buildDates()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgDates"), QStringLiteral("Dates"));
    auto* goals = new QGroupBox(QStringLiteral("Goals"));
    auto* gf = new QFormLayout(goals);
    // The member is passed by reference so that this lambda can assign it. The inner click handler
    // instead copies the pointer when it is connected, so the box must be created before the
    // connect call.
    auto goal = [&](TDateBox*& field, const QString& name, const QString& text) {
        field = dateEdit(name, false);
        auto* pick = button(name + QStringLiteral("_Button"), QStringLiteral("..."), QStringLiteral("Click to Select"));
        connect(pick, &QToolButton::clicked, this, [this, field] { deOverviewButtonClick(field); });
        row(gf, text, {field, pick});
    };
    // The object name deOverview has a second use: deOverviewButtonClick compares against it to
    // decide whether to offer moving the other four goals.
    goal(deOverview, QStringLiteral("deOverview"), QStringLiteral("Overview Goal Date : "));
    goal(deDraft, QStringLiteral("deDraft"), QStringLiteral("Draft Goal Date : "));
    goal(deEdit1, QStringLiteral("deEdit1"), QStringLiteral("Edit One Goal Date : "));
    goal(deEdit2, QStringLiteral("deEdit2"), QStringLiteral("Edit Two Goal Date : "));
    goal(deComplete, QStringLiteral("deComplete"), QStringLiteral("Complete Goal Date : "));
    v->addWidget(goals);
    auto* stats = new QGroupBox(QStringLiteral("Statistic Dates"));
    auto* sf = new QFormLayout(stats);
    // Same pattern as the goal lambda, but read-only and without a picker button.
    auto stat = [&](TDateBox*& field, const QString& name, const QString& text) {
        field = dateEdit(name, true);
        row(sf, text, {field});
    };
    stat(deProj_CreationDate, QStringLiteral("deProj_CreationDate"), QStringLiteral("Creation Date : "));
    stat(deProj_DraftDate, QStringLiteral("deProj_DraftDate"), QStringLiteral("Draft Date : "));
    stat(deProj_Edit1Date, QStringLiteral("deProj_Edit1Date"), QStringLiteral("Edit 1 Date : "));
    stat(deProj_Edit2Date, QStringLiteral("deProj_Edit2Date"), QStringLiteral("Edit 2 Date : "));
    stat(deProj_CompletedDate, QStringLiteral("deProj_CompletedDate"), QStringLiteral("Completed Date : "));
    stat(deProj_PublishedDate, QStringLiteral("deProj_PublishedDate"), QStringLiteral("Published Date : "));
    v->addWidget(stats);
    v->addStretch(1);
    return pg;
}

QWidget* TfrmDLGProps::buildFilesFolders()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgFilesAndFolders"), QStringLiteral("Files/Folders"));
    auto* folders = new QGroupBox(QStringLiteral("Project Folders"));
    auto* ff = new QFormLayout(folders);
    // Creates the line edit, stores it in the member and adds a browse button that works on that
    // same edit. As in buildDates, the handler copies the pointer, so the assignment has to come
    // first.
    auto folder = [&](QLineEdit*& field, const QString& name, const QString& text) {
        field = edit(name);
        auto* pick = button(name + QStringLiteral("_Button"), QStringLiteral("..."));
        connect(pick, &QToolButton::clicked, this, [this, field] {
            const QString chosen = platform::chooseFolder(this, QString(), field->text());
            // An empty result counts as no choice and leaves the present path alone; without this
            // test it would erase the field.
            if (!chosen.isEmpty())
                field->setText(chosen);
        });
        row(ff, text, {field, pick});
    };
    folder(deExport, QStringLiteral("deExport"), QStringLiteral("Export Directory : "));
    folder(deBackup, QStringLiteral("deBackup"), QStringLiteral("Back-Up Directory : "));
    folder(deMedia, QStringLiteral("deMedia"), QStringLiteral("Media Directory : "));
    folder(deInterchange, QStringLiteral("deInterchange"), QStringLiteral("Interchange Dir : "));
    v->addWidget(folders);
    auto* defaults = new QGroupBox(QStringLiteral("Defaults"));
    auto* df = new QFormLayout(defaults);
    feDefaultChapterFile = edit(QStringLiteral("feDefaultChapterFile"),
                                QStringLiteral("Enter default chapter filename or use button to browse"));
    auto* browse = button(QStringLiteral("feDefaultChapterFile_Button"), QStringLiteral("..."), QStringLiteral("Click to browse"));
    connect(browse, &QToolButton::clicked, this, [this] {
        // The chosen path is just put into the box. The file itself is not read or opened until
        // the Edit button is used.
        const QString chosen = platform::chooseOpenFile(this, QString(), feDefaultChapterFile->text(),
                                                        QStringLiteral("Text File (*.txt)"));
        if (!chosen.isEmpty())
            feDefaultChapterFile->setText(chosen);
    });
    auto* btnEditContentFile = button(QStringLiteral("btnEditContentFile"), QStringLiteral("Edit"),
                                      QStringLiteral("Click to edit file in text editor"));
    connect(btnEditContentFile, &QToolButton::clicked, this, [this] { btnEditContentFileClick(); });
    row(df, QStringLiteral("Chapter File : "), {feDefaultChapterFile, browse, btnEditContentFile});
    v->addWidget(defaults);
    v->addStretch(1);
    return pg;
}

QWidget* TfrmDLGProps::buildRatings()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgRatings"), QStringLiteral("Rating Labels"));
    auto* group = new QGroupBox(QStringLiteral("Rating Labels : "));
    auto* f = new QFormLayout(group);
    // Holds the addresses of the members, not their values, so that the loop can assign the new
    // edits to them. The order fixes which member gets which label.
    QLineEdit** fields[] = {&txtProj_Rating01, &txtProj_Rating02, &txtProj_Rating03, &txtProj_Rating04,
                            &txtProj_Rating05};
    // The count must match the array. For i = 0 the edit is named txtProj_Rating01 and labelled
    // Rating 01, and for i = 4 the number is 05. The zero is fixed text in both patterns, so a
    // tenth entry would come out as 010.
    for (int i = 0; i < 5; ++i) {
        *fields[i] = edit(QStringLiteral("txtProj_Rating0%1").arg(i + 1));
        row(f, QStringLiteral("Rating 0%1 : ").arg(i + 1), {*fields[i]});
    }
    v->addWidget(group);
    v->addStretch(1);
    return pg;
}

// The third argument of check() gives each option its starting state. Of the options visible on
// this page, macro replacement alone starts ticked.
QWidget* TfrmDLGProps::buildExportGeneral()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgExportGeneral"), QStringLiteral("General Export Options"));
    QFormLayout* f = form(v);
    chkProj_ZizaTags = check(QStringLiteral("chkProj_ZizaTags"), QStringLiteral("Enable Macro replacements ? "), true);
    row(f, QStringLiteral("Macros : "), {chkProj_ZizaTags});
    chkFancyQuotes = check(QStringLiteral("chkFancyQuotes"),
                           QStringLiteral("Attempt to Convert to Fancy Quotes (Doesn't Apply to Calibre Exports) ?"), false);
    row(f, QStringLiteral("Fancy Quotes : "), {chkFancyQuotes});
    chkConvertToSingle = check(QStringLiteral("chkConvertToSingle"),
                               QStringLiteral("Convert Double Quotes To Single Quotes (Doesn't Apply to Calibre Exports) ? "), false);
    row(f, QStringLiteral("Convert to Single Quotes : "), {chkConvertToSingle});
    chkBreakBeforeScene = check(QStringLiteral("chkBreakBeforeScene"),
                                QStringLiteral("[BREAK] Before [SCENE] Tag on Export ? "), false);
    row(f, QStringLiteral("[BREAK] Before Scene : "), {chkBreakBeforeScene});
    chkModifyOnExport = check(QStringLiteral("chkModifyOnExport"),
                              QStringLiteral("Modify Chapter Date/Time Modified on Export ? "), false);
    row(f, QStringLiteral("Modify Date/Time Stamp : "), {chkModifyOnExport});
    chkStripSceneHeaders = check(QStringLiteral("chkStripSceneHeaders"),
                                 QStringLiteral("On export strip out [SCENE] [/SCENE] tags and contents ? "), false);
    row(f, QStringLiteral("Strip Scene Headings : "), {chkStripSceneHeaders});
    // Kept for the properties command, not offered to the user.
    auto* hidden = new QWidget;
    hidden->setObjectName(QStringLiteral("pnlTextBreak"));
    auto* h = new QHBoxLayout(hidden);
    h->addWidget(caption(QStringLiteral("Text Break : ")));
    cboProj_TextBreak = combo(QStringLiteral("cboProj_TextBreak"), true);
    cboProj_TextBreak->addItems({QStringLiteral("* * *"), QStringLiteral("* = *"), QStringLiteral("==="),
                                 QStringLiteral("-=-")});
    h->addWidget(cboProj_TextBreak, 1);
    chkUseTextBreaks = check(QStringLiteral("chkUseTextBreaks"), QStringLiteral("Use ? "), true);
    h->addWidget(chkUseTextBreaks);
    // Hiding and disabling the container also covers the children inside it. The widgets are still
    // created and filled, so cboProj_TextBreak and chkUseTextBreaks are valid objects for code
    // that reads or sets them.
    hidden->setVisible(false);
    hidden->setEnabled(false);
    v->addWidget(hidden);
    v->addStretch(1);
    return pg;
}

// The first three options start ticked, the drop cap and UTF options do not. As on the general
// export page, the break controls sit in a hidden container.
QWidget* TfrmDLGProps::buildHTMLExport()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgHTMLExportOptions"), QStringLiteral("HTML Export Options"));
    QFormLayout* f = form(v);
    chkChapterHeaders = check(QStringLiteral("chkChapterHeaders"), QStringLiteral("Create Chapter Headers On Export ? "), true);
    row(f, QStringLiteral("Chapter Header : "), {chkChapterHeaders});
    chkHTMLSceneTogether = check(QStringLiteral("chkHTMLSceneTogether"),
                                 QStringLiteral("Keep Scenes on same page in HTML Exports ? "), true);
    row(f, QStringLiteral("Scene Grouping : "), {chkHTMLSceneTogether});
    chkHTMLTextIndent = check(QStringLiteral("chkHTMLTextIndent"), QStringLiteral("Indent <P> Text Slightly ?"), true);
    row(f, QStringLiteral("<P> Indent : "), {chkHTMLTextIndent});
    chkDropCap = check(QStringLiteral("chkDropCap"), QStringLiteral("Use Drop Cap on first paragraph of chapter ? "), false);
    row(f, QStringLiteral("Drop Cap : "), {chkDropCap});
    chkOutputToUTF = check(QStringLiteral("chkOutputToUTF"), QStringLiteral("Output HTML Files as UTF8 ? "), false);
    row(f, QStringLiteral("Output to UTF : "), {chkOutputToUTF});
    auto* hidden = new QWidget;
    hidden->setObjectName(QStringLiteral("pnlHTMLBreak"));
    auto* h = new QHBoxLayout(hidden);
    h->addWidget(caption(QStringLiteral("HTML Break : ")));
    cboProj_HTMLBreak = combo(QStringLiteral("cboProj_HTMLBreak"), true);
    cboProj_HTMLBreak->addItems({QStringLiteral("<hr>"), QStringLiteral("<hr width=\"30%\">"),
                                 QStringLiteral("<center><hr width=\"30%></center>")});
    h->addWidget(cboProj_HTMLBreak, 1);
    chkBreaks = check(QStringLiteral("chkBreaks"), QStringLiteral("Use ? "), true);
    h->addWidget(chkBreaks);
    // The break box and its tick keep their values in the members although the user cannot reach
    // them.
    hidden->setVisible(false);
    hidden->setEnabled(false);
    v->addWidget(hidden);
    v->addStretch(1);
    return pg;
}

// Stamps today's date into the box that belongs to the chosen status. Picking Edit 2, for example,
// is index 3 and sets deProj_Edit2Date. The other dates are not touched, so going straight from
// Draft to Complete leaves both edit dates as they were. Overview (0) and no selection (-1) reach
// the default case and change nothing.
void TfrmDLGProps::cboProj_StatusClick()
{
    TDateBox* target = nullptr;
    switch (cboProj_Status->currentIndex()) {
    case 1: target = deProj_DraftDate; break;
    case 2: target = deProj_Edit1Date; break;
    case 3: target = deProj_Edit2Date; break;
    case 4:
    // Discontinued shares the completed date with Complete. Whichever of the two is picked last
    // determines the date in that box.
    case 6: target = deProj_CompletedDate; break;
    case 5: target = deProj_PublishedDate; break;
    default: break;
    }
    if (target)
        target->setDate(platform::clock().today());
}

// Shared by all five goal buttons; sender is the date box whose button was clicked. The dialog
// lives on the stack and owns its calendar and buttons, so the selected date has to be read before
// the method returns.
void TfrmDLGProps::deOverviewButtonClick(TDateBox* sender)
{
    QDialog dlgDate(this);
    dlgDate.setObjectName(QStringLiteral("dlgDate"));
    auto* calendar = new QCalendarWidget(&dlgDate);
    calendar->setObjectName(QStringLiteral("calDate"));
    // The range comes before the selection because QCalendarWidget keeps the selected date inside
    // its range. A start date outside the limits is then moved to the nearest one, and the user
    // cannot pick a date beyond them.
    calendar->setDateRange(sender->minimumDate(), sender->maximumDate());
    calendar->setSelectedDate(sender->calendarStart());
    auto* buttons = new QDialogButtonBox(&dlgDate);
    // These buttons carry their own text, so it is the role that makes the button box emit
    // accepted or rejected. A button with another role would not close the dialog through the two
    // connections below.
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &dlgDate, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlgDate, &QDialog::reject);
    auto* v = new QVBoxLayout(&dlgDate);
    v->addWidget(calendar);
    v->addWidget(buttons);
    // Cancel, Escape and closing the window all end here, with the date box unchanged and no
    // question about the other goals.
    if (platform::showModal(dlgDate) != QDialog::Accepted)
        return;
    // Must come before advanceGoalDates, which reads its base date back from deOverview.
    sender->setDate(calendar->selectedDate());
    if (sender->objectName().compare(QStringLiteral("DEOVERVIEW"), Qt::CaseInsensitive) == 0)
        advanceGoalDates();
}

// Spaces the four later goals two weeks apart after the overview goal. With an overview date of 1
// March, the draft falls on 15 March, edit one on 29 March, edit two on 12 April and completion on
// 26 April. Dates already in those four boxes are overwritten.
void TfrmDLGProps::advanceGoalDates()
{
    // Any answer other than yes keeps the other goals. The new overview date stays in either case,
    // as it was set before the question.
    if (Ask("Advanced Other Dates?") != TfrmAsk::ResultYes)
        return;
    const QDate base = deOverview->date();
    // Each offset is counted from the overview date, not from the previous goal, so changing one
    // of them does not shift the rest. QDate handles the month and year ends.
    deDraft->setDate(base.addDays(14));
    deEdit1->setDate(base.addDays(28));
    deEdit2->setDate(base.addDays(42));
    deComplete->setDate(base.addDays(56));
}

// Loads the chosen publisher's details from the settings into the page. It works from the current
// row of cboPublisher, so it can be called after a change made by code as well as from the signal.
// Nothing is written back to the settings here.
void TfrmDLGProps::cboPublisherClick()
{
    const int index = cboPublisher->currentIndex();
    // Covers an empty selection, which is -1, and a row that has no counterpart in the GUID list.
    if (index < 0 || index >= cboPublisherGUID->count())
        return;
    cboPublisherGUID->setCurrentIndex(index);
    const std::string guid = S(cboPublisherGUID->currentText().trimmed());
    // Without a GUID there is no section to read. The text fields then keep what they showed
    // before.
    if (guid.empty())
        return;
    // The explicit this-> is needed because the local variable has the same name as the method and
    // would hide it in its own initialiser.
    const TBigIniFile& settings = this->settings();
    // Each publisher has its own section named after its GUID, so a GUID of ABC would be read from
    // Publisher_ABC.
    const std::string section = "Publisher_" + guid;
    txtBook_PublisherGUID->setText(Q(guid));
    // Pairs each settings key with the edit that shows it. The keys must match the stored names
    // exactly in spelling; a key that is not found just gives an empty field.
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"Title", txtBook_PublisherTitle},        {"EMail", txtBook_PublisherEMail},
        {"Website", txtBook_PublisherWebsite},    {"Telephone", txtBook_PublisherTelephone},
        {"Street01", txtBook_PublisherStreet01},  {"Street02", txtBook_PublisherStreet02},
        {"Town", txtBook_PublisherTown},          {"County", txtBook_PublisherCounty},
        {"Country", txtBook_PublisherCountry},    {"ZIP", txtBook_PublisherZIP}};
    // The empty default matters: a key missing for this publisher clears the field, so no text
    // from the previously shown publisher is left behind.
    for (const auto& [key, field] : fields)
        field->setText(Q(settings.ReadString(section, key, std::string())));
    const int format = settings.ReadInteger(section, "PrefFormat", -1);
    // Accepts only positions that exist in the format list, which has seven entries, so 0 to 6. A
    // stored 7, a negative number or a missing key all end as -1, which shows no selection.
    cboBook_PublisherPreferedFormat->setCurrentIndex(format >= 0 && format < cboBook_PublisherPreferedFormat->count()
                                                         ? format
                                                         : -1);
}

void TfrmDLGProps::btnPublisherManagerClick()
{
    // The publisher manager lives with the options; the caller runs it here when it can.
    if (OpenPublisherManager)
        OpenPublisherManager();
    // The row is noted before loadPublishers refills the list and may change the current index. It
    // is taken after the manager has run, as the list in this dialog is not reloaded until the
    // next line.
    const int remembered = cboPublisher->currentIndex();
    loadPublishers();
    // The reloaded list can be shorter than before, so the old row is restored only if it still
    // exists.
    if (remembered != -1 && remembered < cboPublisher->count())
        cboPublisher->setCurrentIndex(remembered);
    // setCurrentIndex does not send activated, so the fields are refreshed by hand to pick up
    // details edited in the manager. If the old row is gone, this loads whichever row
    // loadPublishers left current.
    if (remembered != -1)
        cboPublisherClick();
}

// Copies the text as shown and confirms it with a message, since a change of the clipboard is
// otherwise invisible.
void TfrmDLGProps::btnCopyIDClick()
{
    QApplication::clipboard()->setText(txtProj_GUID->text());
    ShowPlainMessage(QStringLiteral("ID Copied to clipboard!"));
}

// With no publisher GUID the clipboard keeps its previous content. Trimming is just for the test;
// the text is copied as it stands. Unlike btnCopyIDClick, this gives no confirmation.
void TfrmDLGProps::btnGenCopyGUIDClick()
{
    if (!txtBook_PublisherGUID->text().trimmed().isEmpty())
        QApplication::clipboard()->setText(txtBook_PublisherGUID->text());
}

// Works on the path that is in the box at the moment of the click, whether typed or picked with
// the browse button.
void TfrmDLGProps::btnEditContentFileClick()
{
    EditTextFile(S(feDefaultChapterFile->text()), "Quillaro :: Edit Chapter Default Content File",
                 "Quillaro :: Text Editor");
}

void TfrmDLGProps::btnTagClick()
{
    // An absent result leaves the tags alone, while a returned empty string is still a result and
    // clears the box. Testing the text for emptiness instead would make it impossible to remove
    // the last tag through the editor.
    if (const std::optional<std::string> tags = ChooseTagList(S(txtProj_Tags->text()), settings()))
        txtProj_Tags->setText(Q(*tags));
}

// The lower-case form goes to the clipboard alone: Fantasy, Epic is copied as fantasy, epic, while
// the box keeps its capitals.
void TfrmDLGProps::btnTagCopyLowerClick()
{
    QApplication::clipboard()->setText(Q(LowerCaseText(S(txtProj_Tags->text()))));
    ShowPlainMessage(QStringLiteral("Tags Copied to Clipboard (Lowercase)"));
}

// QLatin1String wraps the constant without conversion, so the address must stay within Latin-1
// characters.
void TfrmDLGProps::StaticText19Click() { platform::openUrl(QUrl(QLatin1String(kFictionRatingGuideUrl))); }

// Finds the input that belongs to a button by the button's object name. Both tables are searched,
// but a name appears in just one of them, so a click launches at most one link. A name found in
// neither table does nothing. New buttons need an entry here as well as a connection in their
// build method.
void TfrmDLGProps::openMailOrWeb(const QString& button)
{
    // The e-mail buttons open a mail to the address; the web buttons only web addresses.
    const std::pair<const char*, const QLineEdit*> mails[] = {{"btnEMail", txtProj_EMail},
                                                              {"btnEditorEMail", txtProj_EditorEMail},
                                                              {"btnBook_EmailPublisherContact", txtBook_PublisherEMail}};
    // A blank address is skipped, so no empty mail is started. The wider scheme set is passed
    // explicitly, because a mail link has to be allowed in addition to web links.
    for (const auto& [name, box] : mails)
        if (button == QLatin1String(name) && !box->text().trimmed().isEmpty())
            LaunchLink(MailAddress(S(box->text())), TLinkSchemes::WebAndMail);
    const std::pair<const char*, const QLineEdit*> webs[] = {{"btnProj_WWW", txtProj_WWW},
                                                             {"btnProj_PostedURL", txtProj_PostedWWW},
                                                             {"btnProj_EditorWWW", txtProj_EditorWWW},
                                                             {"btnBook_PublisherWWW", txtBook_PublisherWebsite}};
    // LaunchLink is called without a scheme set, so its default applies. The text is handed on
    // exactly as typed, with no trimming or test for blanks in this method.
    for (const auto& [name, box] : webs)
        if (button == QLatin1String(name))
            LaunchLink(S(box->text()));
}

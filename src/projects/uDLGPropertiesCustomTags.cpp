// The Custom CTD Tags page: every editing button writes the work's document and flushes it at once.
#include "projects/uDLGProperties.h"

#include "core/WordLists.h"
#include "core/CaseBlindLists.h"
#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/IncomingIniFile.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "core/FileRoutines.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/PropertiesHistory.h"
#include "projects/PropertiesLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace propslayout;

namespace {

// A tag is stored in two places: its name in the numbered list "CustomCTDTags", and its texts in a
// section of its own. The tag "Note" has the section "CustomTag_Note".
const char* const kSectionPrefix = "CustomTag_";

// Adds the extension only where the name has none: "tags" becomes "tags.ctdFile", while "tags.ini"
// stays as chosen.
QString withExtension(const QString& chosen, const QString& ext)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + ext : chosen;
}

// The thirteen keys of a tag's section.
const char* const kTagKeys[] = {"Title", "Open", "Close", "TXTOpenContent", "TXTCloseContent", "HTMLOpenContent",
                                "HTMLCloseContent", "LaTeXOpenContent", "LaTeXCloseContent", "BBCodeOpenContent",
                                "BBCodeCloseContent", "MarkDownOpenContent", "MarkDownCloseContent"};

// A null colour removes the style sheet, which returns the field to its normal look.
void setColour(QLineEdit* field, const char* colour)
{
    field->setStyleSheet(colour ? QStringLiteral("QLineEdit { color: %1; }").arg(QLatin1String(colour)) : QString());
}

} // namespace

// Looks only at the two ends of the trimmed text: " /MyTag " becomes "[/MyTag]" and "[b" becomes
// "[b]". Text that already has both brackets comes back unchanged, so the handlers can apply it on
// each press.
std::string EnsureTagBrackets(const std::string& text)
{
    QString t = Q(text).trimmed();
    if (t.isEmpty())
        return std::string();
    if (!t.startsWith(QLatin1Char('[')))
        t.prepend(QLatin1Char('['));
    if (!t.endsWith(QLatin1Char(']')))
        t.append(QLatin1Char(']'));
    return S(t);
}

// Builds the page and connects its fields before the list exists. txtTagChange looks a non-blank
// title up in lvCustomTags, so no title may be set until that list has been created. It is meant
// to run once per dialog, since it appends to contentBoxes.
QWidget* TfrmDLGProps::buildCustomTags()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgCustomCTDTags"), QStringLiteral("Custom CTD Tags"));
    QFormLayout* f = form(v);
    txtTag_Title = edit(QStringLiteral("txtTag_Title"), QStringLiteral("Enter a title for the Tag (Must be Unique)"));
    txtTag_Title->setToolTip(QStringLiteral("Name for tag (Must be unique) - Requied Field"));
    txtTag_Open = edit(QStringLiteral("txtTag_Open"), QStringLiteral("i.e. [MyTag] Include brackets"));
    txtTag_Open->setToolTip(QStringLiteral("Opening Tag - Required Field"));
    txtTag_Close = edit(QStringLiteral("txtTag_Close"), QStringLiteral("i.e. [/MyTag] Include brackets"));
    txtTag_Close->setToolTip(QStringLiteral("Closing Tag (Not Required)"));
    row(f, QStringLiteral("Unique Name : "), {txtTag_Title});
    row(f, QStringLiteral("Open Tag : "), {txtTag_Open});
    row(f, QStringLiteral("Close Tag : "), {txtTag_Close});
    for (QLineEdit* e : {txtTag_Title, txtTag_Open, txtTag_Close})
        connect(e, &QLineEdit::textChanged, this, [this] { txtTagChange(); });

    pcCT = new QTabWidget;
    pcCT->setObjectName(QStringLiteral("pcCT"));
    // box goes into the widget's object name and key into the stored key. They differ for LaTeX:
    // the box is "memOpen_LATEX", the key "LaTeXOpenContent".
    struct Tab {
        const char* caption;
        const char* box;
        const char* key;
        const char* note1;
        const char* note2;
    };
    static const Tab tabs[] = {
        {"Plain Text", "TXT", "TXT", "Plain Text Export Tag Content", "Works with any plain text type export"},
        {"HTML (Inc. Calibre)", "HTML", "HTML", "HTML and Calibre Export Tag Content",
         "Currently also used for C.T.F. Exports (Custom Tag File Exports)"},
        {"MarkDown", "MarkDown", "MarkDown", "MarkDown Export Tag Content",
         "Currently only working with Clipboard posting exports"},
        {"BB Code", "BBCode", "BBCode", "BB Code Export Tag Content",
         "Currently only working with Clipboard posting exports"},
        {"LaTeX", "LATEX", "LaTeX", "LaTeX Export Tag Content", "(Not Yet Implement for Exports)"},
    };
    for (const Tab& t : tabs) {
        auto* w = new QWidget;
        auto* tf = new QFormLayout(w);
        for (const char* note : {t.note1, t.note2}) {
            auto* l = new QLabel(QLatin1String(note));
            l->setTextFormat(Qt::PlainText);
            tf->addRow(l);
        }
        for (const char* side : {"Open", "Close"}) {
            auto* box = new QPlainTextEdit;
            box->setObjectName(QStringLiteral("mem%1_%2").arg(QLatin1String(side), QLatin1String(t.box)));
            box->setMaximumHeight(90);
            tf->addRow(caption(QStringLiteral("%1 Tag Content : ").arg(QLatin1String(side))), box);
            // The key is put together from three parts, such as "TXT" + "Open" + "Content". It
            // must match the spelling in kTagKeys, or export and import would pass over the text
            // that writeTag stored. Each box travels with its key, so the order of the tabs does
            // not matter to readers or writers.
            contentBoxes.emplace_back(std::string(t.key) + side + "Content", box);
        }
        pcCT->addTab(w, QLatin1String(t.caption));
    }
    v->addWidget(pcCT);

    auto* bar = new QToolBar;
    const std::tuple<const char*, const char*, const char*, void (TfrmDLGProps::*)()> buttons[] = {
        {"btnCTAdd", "Add", "Add entry to Custom Tags", &TfrmDLGProps::btnCTAddClick},
        {"btnCTEdit", "Edit", "Edit selected item", &TfrmDLGProps::btnCTEditClick},
        {"btnCTDelete", "Delete", "Delete selected items", &TfrmDLGProps::btnCTDeleteClick},
        {"btnCTClear", "Clear", "Clear ALL Custom Tags", &TfrmDLGProps::btnCTClearClick},
        {"btnCTSave", "Save", "Save Custom Tag to selected item", &TfrmDLGProps::btnCTSaveClick},
        {"btnTag_Import", "Import", "Import custom tags from a .ctdFile", &TfrmDLGProps::btnTag_ImportClick},
        {"btnTag_Export", "Export", "Export selected custom tags to a .ctdFile", &TfrmDLGProps::btnTag_ExportClick},
    };
    for (const auto& [name, text, hint, handler] : buttons) {
        auto* b = button(QLatin1String(name), QLatin1String(text), QLatin1String(hint));
        bar->addWidget(b);
        // The handler is copied into a named capture because a structured binding cannot be
        // captured directly before C++20.
        connect(b, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });
    }
    lvCustomTags = new QTreeWidget;
    lvCustomTags->setObjectName(QStringLiteral("lvCustomTags"));
    lvCustomTags->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Open Tag"), QStringLiteral("Close Tag")});
    lvCustomTags->setRootIsDecorated(false);
    // In this mode a plain click toggles one row and leaves the others as they are, so several
    // tags can be gathered for deletion or export.
    lvCustomTags->setSelectionMode(QAbstractItemView::MultiSelection);
    lvCustomTags->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The click has already toggled the row when this runs: a row just selected is loaded into the
    // editor, and one just deselected empties it.
    connect(lvCustomTags, &QTreeWidget::itemClicked, this, [this] { btnCTEditClick(); });
    auto* all = button(QStringLiteral("btnTAG_SelectAll"), QStringLiteral("All"), QStringLiteral("Select All"));
    auto* none = button(QStringLiteral("btnTag_SelectNone"), QStringLiteral("None"), QStringLiteral("Select None"));
    auto* invert = button(QStringLiteral("btnTag_SelectInvert"), QStringLiteral("Invert"), QStringLiteral("Invert Selected"));
    connect(all, &QToolButton::clicked, lvCustomTags, &QTreeWidget::selectAll);
    connect(none, &QToolButton::clicked, lvCustomTags, &QTreeWidget::clearSelection);
    // Like All and None, this changes the selection without an item click, so the editor keeps
    // what it holds.
    connect(invert, &QToolButton::clicked, this, [this] {
        for (int i = 0; i < lvCustomTags->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lvCustomTags->topLevelItem(i);
            item->setSelected(!item->isSelected());
        }
    });
    for (QToolButton* b : {all, none, invert})
        bar->addWidget(b);
    v->addWidget(bar);
    v->addWidget(lvCustomTags, 1);
    return pg;
}

// Runs on each change of the three fields, whether typed or set by code. The colours are only a
// hint, since the buttons make their own tests. An open tag needs both brackets somewhere in it:
// "[b" shows red, "[b]" green.
void TfrmDLGProps::txtTagChange()
{
    const QString title = txtTag_Title->text();
    setColour(txtTag_Title, !title.trimmed().isEmpty() && !CustomTagExists(S(title)) ? "green" : "red");
    const QString open = txtTag_Open->text();
    const bool bracketed = open.contains(QLatin1Char('[')) && open.contains(QLatin1Char(']'));
    setColour(txtTag_Open, !open.trimmed().isEmpty() && bracketed ? "green" : "red");
    const QString close = txtTag_Close->text();
    // The close tag is optional, so a blank one is neither right nor wrong and takes no colour.
    if (close.trimmed().isEmpty())
        setColour(txtTag_Close, nullptr);
    else
        setColour(txtTag_Close,
                  close.contains(QLatin1Char('[')) && close.contains(QLatin1Char(']')) ? "green" : "red");
}

// Searches the titles in the list on screen, not the document, so it also sees rows added a moment
// ago. Case is ignored: with "Note" in the list, "NOTE" exists.
bool TfrmDLGProps::CustomTagExists(const std::string& name) const
{
    return IndexIgnoringCase(lvCustomTags->topLevelItemCount(),
                             [this](int i) { return lvCustomTags->topLevelItem(i)->text(0); }, Q(name)) >= 0;
}

// Needs an open document. The rows come from the numbered list, in its order, so a tag section
// that the list does not name is not shown. Clearing first lets it run again without doubling
// rows.
void TfrmDLGProps::LoadCustomCTDTagList()
{
    lvCustomTags->clear();
    TBigIniFile& doc = *work_.ProjectIni;
    TStrings names;
    doc.ReadNumberedList("CustomCTDTags", names);
    for (const std::string& n : names) {
        const std::string section = kSectionPrefix + n;
        auto* item = new TListRow({Q(n), Q(doc.ReadString(section, "Open", std::string())),
                                          Q(doc.ReadString(section, "Close", std::string()))});
        item->setData(0, Qt::UserRole, 0);
        lvCustomTags->addTopLevelItem(item);
    }
}

// Emptying a filled field fires txtTagChange, so the colours are reset along with the texts. It
// also takes the focus to the title, ready for the next tag.
void TfrmDLGProps::ClearCustomTagEditor()
{
    txtTag_Title->clear();
    txtTag_Open->clear();
    txtTag_Close->clear();
    for (auto& [key, box] : contentBoxes)
        box->clear();
    pcCT->setCurrentIndex(0);
    txtTag_Title->setFocus();
}

// Rewrites the whole list of names from the rows, in row order. Callers must therefore change the
// rows first. The texts of a tag are not touched here; writeTag or the import stores those.
void TfrmDLGProps::SaveCustomCTDTagList()
{
    if (!work_.ProjectIni)
        return;
    TStrings names;
    for (int i = 0; i < lvCustomTags->topLevelItemCount(); ++i)
        names.push_back(S(lvCustomTags->topLevelItem(i)->text(0)));
    work_.ProjectIni->WriteNumberedList("CustomCTDTags", names);
    work_.ProjectIni->UpdateFile();
}

namespace {

// Writes the editor's tag into its section of the work and flushes the document.
void writeTag(TBigIniFile& doc, const std::string& name, const std::string& open, const std::string& close,
              const std::vector<std::pair<std::string, QPlainTextEdit*>>& boxes)
{
    const std::string section = kSectionPrefix + name;
    doc.WriteString(section, "Title", name);
    doc.WriteString(section, "Open", open);
    doc.WriteString(section, "Close", close);
    // Empty boxes are written too, so that text removed in the editor also goes from the document.
    for (const auto& [key, box] : boxes)
        doc.WriteString(section, key, S(box->toPlainText()));
    doc.UpdateFile();
}

} // namespace

// Adds the editor's content as a new tag. For the title "Note" and the open tag "note" it writes
// the section "CustomTag_Note" with "[note]" and appends a row. When a test fails, the fields keep
// what was typed, now with brackets, so the writer can correct it.
void TfrmDLGProps::btnCTAddClick()
{
    const bool unique = !CustomTagExists(S(txtTag_Title->text()));
    txtTag_Open->setText(Q(EnsureTagBrackets(S(txtTag_Open->text()))));
    txtTag_Close->setText(Q(EnsureTagBrackets(S(txtTag_Close->text()))));
    if (!unique) {
        ShowWarning("Quillaro", "That custom tag name isn't unique!");
        return;
    }
    // Only the title and the open tag are tested; a tag may go without a close tag. The test
    // follows the bracket step, which leaves blank text empty.
    if (txtTag_Title->text().trimmed().isEmpty() || txtTag_Open->text().trimmed().isEmpty()) {
        ShowWarning("Quillaro", "Title, Open and Close Tag cannot be empty!");
        return;
    }
    if (!work_.ProjectIni)
        return;
    const std::string name = S(txtTag_Title->text());
    writeTag(*work_.ProjectIni, name, S(txtTag_Open->text()), S(txtTag_Close->text()), contentBoxes);
    auto* item = new TListRow({Q(name), txtTag_Open->text(), txtTag_Close->text()});
    item->setData(0, Qt::UserRole, 0);
    // The row must be in place before SaveCustomCTDTagList, which takes the names from the rows.
    lvCustomTags->addTopLevelItem(item);
    pcCT->setCurrentIndex(0);
    ClearCustomTagEditor();
    SaveCustomCTDTagList();
}

// Stores the editor's content for the current row, in a section named after the title in the
// editor. The row takes the same title, so the list and the section go on naming the same tag.
void TfrmDLGProps::btnCTSaveClick()
{
    QTreeWidgetItem* item = lvCustomTags->currentItem();
    // With toggled selection the current row can be a deselected one, so being current is not
    // enough.
    if (!item || !item->isSelected() || !work_.ProjectIni)
        return;
    txtTag_Open->setText(Q(EnsureTagBrackets(S(txtTag_Open->text()))));
    txtTag_Close->setText(Q(EnsureTagBrackets(S(txtTag_Close->text()))));
    if (txtTag_Title->text().trimmed().isEmpty() || txtTag_Open->text().trimmed().isEmpty()) {
        ShowWarning("Quillaro", "Title, Open and Close Tag cannot be empty!");
        return;
    }
    writeTag(*work_.ProjectIni, S(txtTag_Title->text()), S(txtTag_Open->text()), S(txtTag_Close->text()),
             contentBoxes);
    item->setText(0, txtTag_Title->text());
    item->setText(1, txtTag_Open->text());
    item->setText(2, txtTag_Close->text());
    item->setData(0, Qt::UserRole, 0);
    pcCT->setCurrentIndex(0);
    SaveCustomCTDTagList();
    // Cleared last, because the row's texts above are read from these fields.
    ClearCustomTagEditor();
}

// Serves both the Edit button and a click on a row. Without a selected current row it empties the
// editor, so no text of an earlier tag is left there.
void TfrmDLGProps::btnCTEditClick()
{
    QTreeWidgetItem* item = lvCustomTags->currentItem();
    if (!item || !item->isSelected() || !work_.ProjectIni) {
        ClearCustomTagEditor();
        return;
    }
    const TBigIniFile& doc = *work_.ProjectIni;
    const std::string section = kSectionPrefix + S(item->text(0));
    // The row's text finds the section, and the title shown is the one stored inside it;
    // "Untitled" stands in when the section has none.
    txtTag_Title->setText(Q(doc.ReadString(section, "Title", "Untitled")));
    txtTag_Open->setText(Q(doc.ReadString(section, "Open", std::string())).trimmed());
    txtTag_Close->setText(Q(doc.ReadString(section, "Close", std::string())).trimmed());
    for (auto& [key, box] : contentBoxes) {
        box->clear();
        box->setPlainText(Q(doc.ReadString(section, key, std::string())));
    }
    SaveCustomCTDTagList();
}

void TfrmDLGProps::btnCTDeleteClick()
{
    const QList<QTreeWidgetItem*> selected = lvCustomTags->selectedItems();
    if (Ask("Okay to delete [" + FormatThousands(static_cast<std::int32_t>(selected.size())) + "] items?") ==
        TfrmAsk::ResultNo)
        return;
    ClearCustomTagEditor();
    // Runs from the end because deleting a row moves the later ones up. With rows 1 and 2
    // selected, going forwards would delete 1, move 2 into its place and step past it.
    for (int i = lvCustomTags->topLevelItemCount() - 1; i >= 0; --i)
        if (lvCustomTags->topLevelItem(i)->isSelected())
            delete lvCustomTags->topLevelItem(i);
    // A tag leaves the work by leaving this list; the section with its texts is not touched here.
    SaveCustomCTDTagList();
}

// Takes in all rows whatever is selected, which is why the question gives the full row count.
void TfrmDLGProps::btnCTClearClick()
{
    if (Ask("Okay to clear [" + FormatThousands(lvCustomTags->topLevelItemCount()) + "] items?") == TfrmAsk::ResultNo)
        return;
    ClearCustomTagEditor();
    lvCustomTags->clear();
    SaveCustomCTDTagList();
}

void TfrmDLGProps::btnTag_ExportClick()
{
    const QString dir = Q(AddBackslash(work_.ProjectInterchangeDir));
    // Changes the current folder of the whole program, not just of this dialog.
    QDir::setCurrent(dir);
    const QString chosen = platform::chooseSaveFile(this, QStringLiteral("Export Selected Custom CTD Tags"), dir,
                                                    QStringLiteral("Custom CTD Tag File (*.ctdFile)"));
    if (chosen.isEmpty() || !work_.ProjectIni)
        return;
    const QString file = withExtension(chosen, QStringLiteral(".ctdFile"));
    LastExportFile = S(file);
    // The folder chosen becomes the work's interchange folder, so the next export or import starts
    // there.
    work_.ProjectInterchangeDir = FolderOf(S(file));
    const bool existed = QFileInfo(file).isFile();
    // The question is asked only for a file that exists. Without a merge the list of names written
    // below starts empty and ends up holding just the selected tags.
    const bool merge = existed && Ask("File exist's, attempt to merge?") == TfrmAsk::ResultYes;
    // A merge keeps what the file holds: one that cannot be read whole is left as it is.
    TIncomingIniFile read =
        merge ? ReadIncomingIniFile(S(file), TIncomingUse::AsItStands,
                                    [](const std::string& section) { return section == "customctdtags"; })
              : TIncomingIniFile{std::make_unique<TBigIniFile>(S(file)), {}};
    // Only the merge can end here, and before anything has been written to the file.
    if (!read.Doc) {
        ShowWarning("Export Selected Custom CTD Tags", read.Why);
        return;
    }
    TBigIniFile& out = *read.Doc;
    TStrings names;
    if (merge)
        out.ReadNumberedList("CustomCTDTags", names);
    const TBigIniFile& doc = *work_.ProjectIni;
    // Names already listed in the file win, without regard to case. If the file lists "note" and
    // "Note" and "Quote" are selected, "Note" is passed over, the file keeps its own texts for it,
    // and only "Quote" is written.
    TIgnoringCaseSet held;
    for (const std::string& n : names)
        held.Add(n);
    const QList<QTreeWidgetItem*> selected = lvCustomTags->selectedItems();
    for (int i = 0; i < lvCustomTags->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvCustomTags->topLevelItem(i);
        if (!item->isSelected())
            continue;
        const std::string n = S(item->text(0));
        if (!held.Add(n))
            continue;
        names.push_back(n);
        const std::string section = kSectionPrefix + n;
        for (const char* key : kTagKeys) {
            // A section without a title is exported with the tag's name as its title; other
            // missing keys become empty text.
            const std::string def = std::string(key) == "Title" ? n : std::string();
            out.WriteString(section, key, doc.ReadString(section, key, def));
        }
        out.UpdateFile();
    }
    // Sorting mixes merged and new names into one alphabetical list. It cannot separate a tag from
    // its texts, as sections are found by name and not by position.
    wordlists::SortCaseInsensitive(names);
    out.WriteNumberedList("CustomCTDTags", names);
    out.UpdateFile();
    ShowPlainMessage(Q(FormatThousands(static_cast<std::int32_t>(selected.size()))) +
                               QStringLiteral(" items exported."));
}

// Takes the tags of a chosen file into the work without replacing one that is there. The folder is
// remembered even when the file is then refused, while the editor and the list stay unchanged in
// that case.
void TfrmDLGProps::btnTag_ImportClick()
{
    const QString dir = Q(AddBackslash(work_.ProjectInterchangeDir));
    QDir::setCurrent(dir);
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Import Custom CTD Tags from File"), dir,
                                                    QStringLiteral("Custom CTD Tag File (*.ctdFile)"));
    if (chosen.isEmpty() || !work_.ProjectIni)
        return;
    work_.ProjectInterchangeDir = FolderOf(S(chosen));
    // The list "CustomCTDTags" names the section of each tag.
    const TIncomingIniFile read = ReadIncomingIniFile(S(chosen), TIncomingUse::TakeIn,
                                                      [](const std::string& section) { return section == "customctdtags"; });
    if (!read.Doc) {
        ShowWarning("Import Custom CTD Tags from File", read.Why);
        return;
    }
    ClearCustomTagEditor();
    int imported = 0;
    int skipped = 0;
    const TBigIniFile& in = *read.Doc;
    TBigIniFile& doc = *work_.ProjectIni;
    TStrings names;
    in.ReadNumberedList("CustomCTDTags", names);
    for (const std::string& n : names) {
        // Each imported tag gets its row before the next name is tested, so a repeat within the
        // file is skipped too. If the file lists "Note", "note" and "Quote" and the work has
        // "Quote", one is imported and two are skipped.
        if (Q(n).trimmed().isEmpty() || CustomTagExists(n)) {
            ++skipped;
            continue;
        }
        ++imported;
        // All thirteen keys are written, and one the file lacks becomes empty text.
        const std::string section = kSectionPrefix + n;
        for (const char* key : kTagKeys)
            doc.WriteString(section, key, in.ReadString(section, key, std::string()));
        auto* item = new TListRow({Q(n), Q(in.ReadString(section, "Open", std::string())),
                                          Q(in.ReadString(section, "Close", std::string()))});
        item->setData(0, Qt::UserRole, 0);
        lvCustomTags->addTopLevelItem(item);
        doc.UpdateFile();
    }
    // The sections are stored one by one in the loop; the list that makes them known is written
    // once, from the rows, after the last.
    SaveCustomCTDTagList();
    doc.UpdateFile();
    ShowPlainMessage(Q(FormatThousands(imported)) + QStringLiteral(" items imported.") +
                               QStringLiteral("\n\r") + Q(FormatThousands(skipped)) + QStringLiteral(" items skipped!"));
}

/*
 * Runs a named set of export choices over a list of project files, one after another. The names of
 * the sets are kept as a numbered list in the settings and each set's fields in a section of its
 * own; storeControls and loadControls carry them between the controls and that section. current_
 * marks the set the controls belong to, so that choosing another one can store the old one first.
 * Go checks the form, stores the set, then loads each project and hands it to exportOne, gathering
 * the failures for one report. The run takes place on the interface's own thread, so Stop works
 * through a flag that is looked at between the steps.
 */
#include "markup/uDLGCustomExport.h"

#include "core/CaseBlindLists.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "markup/ExportWriting.h"
#include "markup/MarkupFront.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace {

// The position in this list is the export type everywhere: the index of the combo box, the number
// stored in the settings, the index into kExtensions and the cases in exportOne. Moving an entry
// means changing the other places too, and it gives the numbers already stored another meaning.
const char* const kTypes[] = {"HTML - Single File", "HTML - Multiple Files", "TEXT - Single File", "TEXT - Multiple Files",
                              "CTD - Single File",  "ePub - Single File",    "MOBI - Single File", "Kindle - Single File",
                              "PDF - Single File",  "Custom (CTF) - Single File"};
// The file each single-file type writes; "" for the folder types.
const char* const kExtensions[] = {".html", "", ".txt", "", ".ctd", ".epub", ".mobi", ".azw3", ".pdf", ".ctf"};
// The types from ePub to PDF need the converter program. canRun tests them as a range, so they
// have to stay next to each other.
constexpr int kFirstEbookType = 5;
constexpr int kLastEbookType = 8;
// Being the last index as well, this is also the upper bound for a type read from the settings.
constexpr int kCustomType = 9;

// Puts the button in the layout at once, so the order of the calls is the order on the screen.
QToolButton* tool(QWidget* parent, const char* name, const char* text, QLayout* layout)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(text));
    layout->addWidget(b);
    return b;
}

// A listed work whose export wrote no file, and why.
struct TRunFailure {
    // The path as it stands in the list, not the name the output was given.
    std::string work;
    std::string why;
};

std::string trimmed(const QString& s) { return S(s.trimmed()); }

// Handles waiting events during a run; without it a click on Stop would not be noticed until the
// end. Other slots can run in here as well, so setRunning(true) comes before the first call in a
// run.
void pump() { QCoreApplication::processEvents(); }

// `base`, or with " (2)", " (3)"... when a work of the run already took it; the name is added to
// `taken`. Two works of one name from two folders keep their files apart.
QString numberedName(const QString& base, QStringList& taken)
{
    // With "Draft" and "Draft (2)" taken, a third work called Draft tries both and becomes "Draft
    // (3)". Capitals make no difference, so "draft" after "Draft" is numbered as well.
    QString name = base;
    for (int n = 2; HoldsIgnoringCase(taken, name); ++n)
        name = base + QStringLiteral(" (%1)").arg(n);
    // The numbered form is recorded too, so a later work whose own name is "Draft (2)" cannot land
    // on the same file.
    taken << name;
    return name;
}

// Makes `folder` with the folders above it; false with the system's reason when it is no folder
// afterwards.
bool makeFolder(const std::string& folder, std::string& why)
{
    const std::filesystem::path path(folder);
    std::error_code made;
    // The return value is of no use here, since it is false for a folder that was there already.
    // The test on the next line decides by whether the folder exists afterwards.
    std::filesystem::create_directories(path, made);
    if (std::error_code ignored; std::filesystem::is_directory(path, ignored))
        return true;
    // When the creation reported no error and there is still no folder, there is no system reason
    // to pass on, and "not a directory" stands in for it.
    why = (made ? made : std::make_error_code(std::errc::not_a_directory)).message();
    return false;
}

// The end of a run that left works without their file: each work named, with the type and why.
std::string failureReport(const std::vector<TRunFailure>& failures, int tried, const std::string& type)
{
    // Two failures in five works give "No file was written for 2 of 5 projects:". The second
    // number counts the works that were tried, so after a stop it can be smaller than the list,
    // and it also decides between "project" and "projects".
    std::string text = "No file was written for " + FormatThousands(static_cast<int>(failures.size())) + " of " +
                       FormatThousands(tried) + (tried == 1 ? " project:" : " projects:");
    for (const TRunFailure& f : failures)
        text += "\n\n" + f.work + "\n" + type + ": " + f.why;
    return text;
}

} // namespace

// The controls come first, then the connections, then the stored sets, because choosing the last
// set fills nearly every control made above. The links are moved into links_, so the body has to
// use the member and not the parameter.
TfrmDLGCustomExport::TfrmDLGCustomExport(TCustomExportLinks links, QWidget* parent)
    : QDialog(parent), links_(std::move(links))
{
    setObjectName(QStringLiteral("frmDLGCustomExport"));
    setWindowTitle(QStringLiteral("Quillaro :: Custom Export"));
    auto* layout = new QVBoxLayout(this);

    tbCustomExports = new QWidget(this);
    tbCustomExports->setObjectName(QStringLiteral("tbCustomExports"));
    auto* top = new QHBoxLayout(tbCustomExports);
    top->setContentsMargins(0, 0, 0, 0);
    cboExports = new QComboBox(tbCustomExports);
    cboExports->setObjectName(QStringLiteral("cboExports"));
    cboExports->setMinimumWidth(220);
    top->addWidget(cboExports);
    ToolButton1 = tool(tbCustomExports, "ToolButton1", "New", top);
    ToolButton5 = tool(tbCustomExports, "ToolButton5", "Save", top);
    ToolButton6 = tool(tbCustomExports, "ToolButton6", "Save As", top);
    ToolButton8 = tool(tbCustomExports, "ToolButton8", "Delete", top);
    top->addStretch();
    layout->addWidget(tbCustomExports);

    auto* form = new QFormLayout;
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    for (const char* t : kTypes)
        cboType->addItem(QLatin1String(t));
    form->addRow(QStringLiteral("Export Type : "), cboType);
    deOutput = new QLineEdit(this);
    deOutput->setObjectName(QStringLiteral("deOutput"));
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(deOutput);
    deOutputButton = tool(this, "deOutputButton", "...", outputRow);
    deOutputButton->setToolTip(QStringLiteral("Select Destination Directory"));
    form->addRow(QStringLiteral("Output Directory : "), outputRow);
    // The CTF field and its button share a panel, so that cboTypeClick can turn both on or off
    // with one call.
    pnlCTF = new QWidget(this);
    pnlCTF->setObjectName(QStringLiteral("pnlCTF"));
    auto* ctfRow = new QHBoxLayout(pnlCTF);
    ctfRow->setContentsMargins(0, 0, 0, 0);
    feCTFFile = new QLineEdit(pnlCTF);
    feCTFFile->setObjectName(QStringLiteral("feCTFFile"));
    ctfRow->addWidget(feCTFFile);
    auto* ctfButton = tool(pnlCTF, "btnCTFFile", "...", ctfRow);
    form->addRow(QStringLiteral("CTF File : "), pnlCTF);
    cboTagType = new QComboBox(this);
    cboTagType->setObjectName(QStringLiteral("cboTagType"));
    cboTagType->addItems({QStringLiteral("Any Tag Can Match"), QStringLiteral("All Tags Have to Match")});
    form->addRow(QStringLiteral("Tag Type : "), cboTagType);
    txtTags = new QLineEdit(this);
    txtTags->setObjectName(QStringLiteral("txtTags"));
    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(txtTags);
    btnTagEditor = tool(this, "btnTagEditor", "...", tagRow);
    btnTagEditor->setToolTip(QStringLiteral("Click to use Tag editor"));
    form->addRow(QStringLiteral("Tags : "), tagRow);
    lbOptions = new QListWidget(this);
    lbOptions->setObjectName(QStringLiteral("lbOptions"));
    // This is the only entry of the list, and ignoreFlag, loadControls and resetControls reach it
    // as row 0. Another option put before it would change what they read and set.
    auto* option = new QListWidgetItem(QStringLiteral("Ignore Chapter Export Flag"), lbOptions);
    option->setFlags(option->flags() | Qt::ItemIsUserCheckable);
    option->setCheckState(Qt::Unchecked);
    lbOptions->setMaximumHeight(40);
    form->addRow(QStringLiteral("Options : "), lbOptions);
    layout->addLayout(form);

    auto* files = new QHBoxLayout;
    btnFileAddTo = tool(this, "btnFileAddTo", "Add", files);
    btnFileDelete = tool(this, "btnFileDelete", "Remove", files);
    btnFileCheck = tool(this, "btnFileCheck", "Check", files);
    files->addStretch();
    layout->addLayout(files);
    lbProjects = new QListWidget(this);
    lbProjects->setObjectName(QStringLiteral("lbProjects"));
    lbProjects->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(lbProjects);
    pbarFile = new QProgressBar(this);
    pbarFile->setObjectName(QStringLiteral("pbarFile"));
    layout->addWidget(pbarFile);

    auto* bottom = new QHBoxLayout;
    btnGo = new QPushButton(QStringLiteral("&Go"), this);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    btnStop = new QPushButton(QStringLiteral("&Stop"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    bottom->addWidget(btnGo);
    bottom->addWidget(btnStop);
    bottom->addStretch();
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    resize(560, 560);

    // This signal is sent only for a choice made by the user. The calls of setCurrentIndex in this
    // class therefore neither store nor load a set; where that is wanted, cboExportsClick is
    // called by hand.
    connect(cboExports, &QComboBox::activated, this, &TfrmDLGCustomExport::cboExportsClick);
    connect(cboType, &QComboBox::currentIndexChanged, this, &TfrmDLGCustomExport::cboTypeClick);
    connect(cboTagType, &QComboBox::currentIndexChanged, this, &TfrmDLGCustomExport::cboTypeClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmDLGCustomExport::ToolButton1Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TfrmDLGCustomExport::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TfrmDLGCustomExport::ToolButton6Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TfrmDLGCustomExport::ToolButton8Click);
    connect(deOutputButton, &QToolButton::clicked, this, &TfrmDLGCustomExport::deOutputButtonClick);
    connect(btnTagEditor, &QToolButton::clicked, this, &TfrmDLGCustomExport::btnTagEditorClick);
    connect(btnFileAddTo, &QToolButton::clicked, this, &TfrmDLGCustomExport::btnFileAddToClick);
    connect(btnFileDelete, &QToolButton::clicked, this, &TfrmDLGCustomExport::btnFileDeleteClick);
    connect(btnFileCheck, &QToolButton::clicked, this, &TfrmDLGCustomExport::btnFileCheckClick);
    connect(btnGo, &QPushButton::clicked, this, &TfrmDLGCustomExport::btnGoClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmDLGCustomExport::btnStopClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The signal follows every close through accept, reject or done, so the names and the last
    // choice are stored in one place.
    connect(this, &QDialog::finished, this, &TfrmDLGCustomExport::FormClose);
    // Typing sends this signal and setText does not, so writing the capitals back does not call
    // the lambda again. The text is replaced only when it differs, because setText moves the
    // cursor to the end.
    connect(txtTags, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            txtTags->setText(t.toUpper());
    });
    connect(ctfButton, &QToolButton::clicked, this, [this] {
        const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Select Custom Tag File"), feCTFFile->text(),
                                                        ToQtFileFilter("Quillaro Custom Tag Files|*.qlctf"));
        if (!chosen.isEmpty())
            feCTFFile->setText(chosen);
    });

    // Has to exist before the names are read below and before the first cboExportsClick, which
    // stores and loads through it.
    edit_ = std::make_unique<TSettingsEdit>(links_.prefs.SettingsIni());
    TStrings names;
    edit_->ReadNumberedList("CustomExports", names);
    for (const std::string& n : names)
        cboExports->addItem(Q(n));
    cboExports->model()->sort(0);
    // A combo box selects its first entry by itself when it is filled; this takes the selection
    // away until the stored one is known.
    cboExports->setCurrentIndex(-1);
    const int last = edit_->ReadInteger("CustomExports", "LastExport", -1);
    // A missing or outdated position, such as 4 in a list of three names, selects nothing and
    // loads nothing.
    if (last >= 0 && last < cboExports->count()) {
        cboExports->setCurrentIndex(last);
        cboExportsClick();
    }
    // Sets the state of the CTF panel for the case that no set was loaded above.
    cboTypeClick();
}

void TfrmDLGCustomExport::deOutputButtonClick()
{
    const QString chosen = platform::chooseFolder(this, QStringLiteral("Select Destination Directory"), deOutput->text());
    if (!chosen.isEmpty())
        deOutput->setText(chosen);
}

// setText does not send the signal that turns typed text into capitals, so that is done here. When
// the editor gives no answer the field stays as it is; an empty text clears it.
void TfrmDLGCustomExport::btnTagEditorClick()
{
    // The field holds capitals, whatever the editor's rows hold.
    if (const std::optional<std::string> tags = links_.editTagList(S(txtTags->text())))
        txtTags->setText(Q(*tags).toUpper());
}

// Stands here, where TSettingsEdit is a complete type, as the owning pointer edit_ needs that to
// delete it.
TfrmDLGCustomExport::~TfrmDLGCustomExport() = default;

// The caller names the set that the controls belong to, which need not be the one cboExports
// shows: when the user changes sets, the one being left is stored after the box has already moved
// on.
void TfrmDLGCustomExport::storeControls(const std::string& name)
{
    // A write that could not be made is said where every write of the settings is.
    writeControls(edit_->Edited(), "Export_" + name);
    edit_->Write();
}

// Serves two callers with the same keys: storeControls passes the side to be written, loadControls
// the record of what is shown. A field added here also has to be read in loadControls and cleared
// in resetControls.
void TfrmDLGCustomExport::writeControls(TBigIniFile& ini, const std::string& section) const
{
    ini.WriteInteger(section, "ExportType", cboType->currentIndex());
    ini.WriteString(section, "OutputDir", S(deOutput->text()));
    ini.WriteString(section, "CTFFile", S(feCTFFile->text()));
    ini.WriteInteger(section, "TagType", cboTagType->currentIndex());
    ini.WriteString(section, "Tags", S(txtTags->text().toUpper()));
    ini.WriteBool(section, "IgnoreChapterExportFlag", ignoreFlag());
    // The lines are numbered from 0 under the count: two works give ProjectsCount 2 with
    // ProjectsLine0 and ProjectsLine1.
    ini.WriteInteger(section, "ProjectsCount", lbProjects->count());
    for (int i = 0; i < lbProjects->count(); ++i)
        ini.WriteString(section, "ProjectsLine" + std::to_string(i), S(lbProjects->item(i)->text()));
}

// A key that is missing gives the same value as resetControls, so a set stored only in part loads
// with defaults and keeps nothing of the set shown before.
void TfrmDLGCustomExport::loadControls(const std::string& name)
{
    links_.prefs.SettingsIni().TakeInOtherWrites();
    const TBigIniFile& ini = links_.prefs.SettingsIni();
    const std::string section = "Export_" + name;
    // A stored number out of range is pulled to the nearest end: 12 becomes 9 and -1 becomes 0.
    // exportOne relies on a valid index, since it uses it on kExtensions without a test.
    cboType->setCurrentIndex(std::clamp(ini.ReadInteger(section, "ExportType", 0), 0, kCustomType));
    deOutput->setText(Q(ini.ReadString(section, "OutputDir", "")));
    feCTFFile->setText(Q(ini.ReadString(section, "CTFFile", "")));
    cboTagType->setCurrentIndex(std::clamp(ini.ReadInteger(section, "TagType", 0), 0, 1));
    txtTags->setText(Q(ini.ReadString(section, "Tags", "")));
    lbOptions->item(0)->setCheckState(ini.ReadBool(section, "IgnoreChapterExportFlag", false) ? Qt::Checked : Qt::Unchecked);
    lbProjects->clear();
    // Every work the list holds, past a line that is missing; none made up after the last.
    const std::int32_t count = ini.CountedItems(section, "ProjectsCount", {"ProjectsLine"}, 0);
    for (std::int32_t i = 0; i < count; ++i)
        if (const std::string line = ini.ReadString(section, "ProjectsLine" + std::to_string(i), ""); !line.empty())
            lbProjects->addItem(Q(line));
    // The combo box sends no signal when the loaded type equals the one already shown, so the CTF
    // panel is set directly.
    cboTypeClick();
    // Comes last so that it records what the controls really hold, after numbers were clamped and
    // empty lines dropped, and not what the section said.
    writeControls(edit_->Shown(), section);
}

// Changes the controls alone; nothing reaches the settings until storeControls runs.
void TfrmDLGCustomExport::resetControls()
{
    cboType->setCurrentIndex(0);
    deOutput->clear();
    feCTFFile->clear();
    cboTagType->setCurrentIndex(0);
    txtTags->clear();
    lbOptions->item(0)->setCheckState(Qt::Unchecked);
    lbProjects->clear();
}

bool TfrmDLGCustomExport::ignoreFlag() const { return lbOptions->item(0)->checkState() == Qt::Checked; }

void TfrmDLGCustomExport::cboExportsClick()
{
    const int selected = cboExports->currentIndex();
    if (selected < 0)
        return;
    // The box already shows the new choice while the controls still hold the set at current_, so
    // they are stored under the old name. The bounds test covers the case that they belong to no
    // set, as after a deletion, which leaves current_ at -1.
    if (current_ >= 0 && current_ < cboExports->count() && !trimmed(cboExports->itemText(current_)).empty())
        storeControls(S(cboExports->itemText(current_)));
    // Moves on only after the store; any earlier, the old set's fields would be written under the
    // new name.
    current_ = selected;
    if (!trimmed(cboExports->itemText(selected)).empty())
        loadControls(S(cboExports->itemText(selected)));
}

// Only the custom type uses a CTF file. For the others the field is disabled but keeps its text,
// which is still stored with the set.
void TfrmDLGCustomExport::cboTypeClick()
{
    const bool custom = cboType->currentIndex() == kCustomType;
    pnlCTF->setEnabled(custom);
    feCTFFile->setToolTip(custom ? QStringLiteral("Enter filename or use button to invoke open dialog to select CTF File")
                                 : QStringLiteral("CTF File not required - disabled!"));
}

void TfrmDLGCustomExport::ToolButton1Click()
{
    const QString name = Q(InputText("Quillaro", "Enter Export Name:", ""));
    // An empty answer and a name already in the list both end here, with nothing changed.
    if (name.isEmpty() || cboExports->findText(name, Qt::MatchExactly) >= 0)
        return;
    cboExports->addItem(name);
    cboExports->model()->sort(0);
    // Sorting can change the position of any entry, so the new one is looked up after it and not
    // taken to be the last.
    current_ = cboExports->findText(name, Qt::MatchExactly);
    cboExports->setCurrentIndex(current_);
    // The blank controls are stored first, which gives the new name a section of its own, and the
    // load then reads that back and records it as the state shown.
    resetControls();
    storeControls(S(name));
    loadControls(S(name));
}

// Pointing current_ at the selected set makes cboExportsClick store the controls under that very
// name and load them back. With nothing selected it returns before storing.
void TfrmDLGCustomExport::ToolButton5Click()
{
    current_ = cboExports->currentIndex();
    cboExportsClick();
}

void TfrmDLGCustomExport::ToolButton6Click()
{
    const QString name = Q(InputText("Quillaro", "Enter New Export Name:", ""));
    if (name.isEmpty() || cboExports->findText(name, Qt::MatchExactly) >= 0)
        return;
    // The selection is remembered by its text, because adding and sorting can move the entry to
    // another index.
    const QString shown = cboExports->currentText();
    cboExports->addItem(name);
    cboExports->model()->sort(0);
    cboExports->setCurrentIndex(cboExports->findText(shown, Qt::MatchExactly));
    current_ = cboExports->findText(name, Qt::MatchExactly);
    storeControls(S(name));
}

void TfrmDLGCustomExport::ToolButton8Click()
{
    const int selected = cboExports->currentIndex();
    if (selected < 0 || trimmed(cboExports->itemText(selected)).empty())
        return;
    // The section is erased while the entry is still in the box, since its name comes from there.
    links_.prefs.SettingsIni().EraseSection("Export_" + S(cboExports->itemText(selected)));
    cboExports->removeItem(selected);
    // Removing the selected entry makes the combo box select another by itself. That is undone,
    // and current_ goes to -1, so that the next choice does not store the deleted set's controls
    // under the name of a neighbour.
    cboExports->setCurrentIndex(-1);
    current_ = -1;
    TStrings names;
    for (int i = 0; i < cboExports->count(); ++i)
        names.push_back(S(cboExports->itemText(i)));
    // Written at once, so the settings do not go on listing a name whose section is gone.
    edit_->WriteNumberedList("CustomExports", names);
    edit_->Write();
}

// Stores the names in the order shown together with the position in that order, which is why the
// position still fits after the constructor has sorted the names again. The fields of the current
// set are not written here.
void TfrmDLGCustomExport::FormClose()
{
    TStrings names;
    for (int i = 0; i < cboExports->count(); ++i)
        names.push_back(S(cboExports->itemText(i)));
    edit_->WriteNumberedList("CustomExports", names);
    edit_->WriteInteger("CustomExports", "LastExport", cboExports->currentIndex());
    edit_->Write();
}

void TfrmDLGCustomExport::btnFileAddToClick()
{
    // Makes sure the folder is there before the file dialog is pointed at it.
    QDir().mkpath(Q(links_.work.ProjectFolder));
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Add Project File"), Q(AddBackslash(links_.work.ProjectFolder)),
                                                    ToQtFileFilter("Quillaro Projects|*.quil"));
    // A path is listed once. The comparison minds capitals, so two spellings of one path count as
    // two entries.
    if (!chosen.isEmpty() && lbProjects->findItems(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        lbProjects->addItem(chosen);
}

void TfrmDLGCustomExport::btnFileDeleteClick()
{
    const int count = static_cast<int>(lbProjects->selectedItems().size());
    if (Ask("Are you sure?\n\rThis will delete " + FormatThousands(count) + " items?") != TfrmAsk::ResultYes)
        return;
    // takeItem hands the item over without freeing it, so it is deleted here. Only the entry goes;
    // the project file stays on the disk.
    for (int i = lbProjects->count() - 1; i >= 0; --i)
        if (lbProjects->item(i)->isSelected())
            delete lbProjects->takeItem(i);
}

// Looks at the whole list, whatever is selected, and takes out entries only.
void TfrmDLGCustomExport::btnFileCheckClick()
{
    if (Ask("Are you sure?") != TfrmAsk::ResultYes)
        return;
    // From the last entry back, so two missing files in a row are both removed.
    for (int i = lbProjects->count() - 1; i >= 0; --i)
        if (!QFileInfo::exists(lbProjects->item(i)->text()))
            delete lbProjects->takeItem(i);
}

// Stop is enabled exactly while the widgets listed here are disabled. Events are handled during a
// run, so a change of type, tags or list through these widgets would otherwise reach works still
// to come.
void TfrmDLGCustomExport::setRunning(bool running)
{
    btnStop->setEnabled(running);
    for (QWidget* w : std::initializer_list<QWidget*>{btnClose, cboExports, cboType, deOutput, pnlCTF, cboTagType, txtTags,
                                                      lbOptions, tbCustomExports, btnFileAddTo, btnFileDelete,
                                                      btnFileCheck, btnGo})
        w->setEnabled(!running);
    // The loop has just enabled the CTF panel whatever the type, and this puts it back to what the
    // chosen type calls for.
    if (!running)
        cboTypeClick();
}

// Exports the work that is loaded at the moment; btnGoClick has to have loaded it. The result is
// empty on success and otherwise the reason, ready for the report.
std::optional<std::string> TfrmDLGCustomExport::exportOne(const std::string& name, bool ownFolder)
{
    const int type = cboType->currentIndex();
    // An empty extension marks the two types that write a file per chapter and so take a folder as
    // their target.
    const bool single = kExtensions[type][0] != '\0';
    const std::string folder = AddBackslash(trimmed(deOutput->text()));
    // The types with a file per chapter give each work of a run of several a folder of its own:
    // works share chapter titles ("Chapter 01"), and one work's page must not replace another's.
    const std::string target =
        single ? folder + name + kExtensions[type] : ownFolder ? AddBackslash(folder + name) : folder;
    const std::string into = single ? folder : target;
    if (std::string why; !makeFolder(into, why))
        return "Cannot make the folder \"" + into + "\".\n" + why;
    const std::string ctf = trimmed(feCTFFile->text());
    // canRun has looked for the file already, but a long run gives it time to disappear, so each
    // work looks again.
    if (type == kCustomType && !QFileInfo(Q(ctf)).isFile())
        return "The custom tag file cannot be found:\n" + ctf;
    const std::string tags = S(txtTags->text().toUpper());
    const int tagType = cboTagType->currentIndex();
    MarkupFront& markup = links_.markup;
    // The reason is read back after the export, so an old one has to be gone first; otherwise a
    // failure of this work could be told with the words of an earlier one.
    markup.ForgetExportFailure();
    bool written = false;
    switch (type) {
    // This type goes through a function supplied in the links; the others call the markup object
    // directly.
    case 0:
        written = links_.exportWholeHtml(target, ignoreFlag(), tags, tagType);
        break;
    case 1:
        written = markup.ExportDocumentHTMLMultiple(target, ignoreFlag(), tags, tagType);
        break;
    case 2:
        written = markup.ExportDocumentText(target, ignoreFlag(), tags, tagType);
        break;
    case 3:
        written = markup.ExportDocumentTextMultiple(target, ignoreFlag(), tags, tagType);
        break;
    case 4:
        written = markup.ExportDocumentCTD(target, ignoreFlag(), tags, tagType);
        break;
    case 5:
        written = markup.ExportEPUB(target, ignoreFlag(), tags, tagType);
        break;
    case 6:
        written = markup.ExportMOBI(target, ignoreFlag(), tags, tagType);
        break;
    case 7:
        written = markup.ExportAZW3(target, ignoreFlag(), tags, tagType);
        break;
    case 8:
        written = markup.ExportPDF(target, ignoreFlag(), tags, tagType);
        break;
    case kCustomType:
        written = markup.ExportDocumentCustomTags(target, ctf, ignoreFlag(), tags, tagType);
        break;
    default:
        break;
    }
    if (written)
        return std::nullopt;
    // The exporter's own reason is preferred, and the general texts below serve when it left none.
    if (!markup.ExportFailure().empty())
        return markup.ExportFailure();
    // A file per chapter, and no chapter taking part: nothing to write, and nothing told.
    return single ? std::string("No file was written.")
                  : std::string("No chapter is marked for this export or matches its tags.");
}

// Checks once what would fail in the same way for each work. When it returns false the user has
// already been told why, so the caller simply leaves.
bool TfrmDLGCustomExport::canRun()
{
    const int type = cboType->currentIndex();
    // Checked before any work is loaded: without it every export of the run would write nothing.
    if (type == kCustomType && !QFileInfo(feCTFFile->text().trimmed()).isFile()) {
        ShowWarning("Quillaro", "The custom tag file cannot be found:\n" + trimmed(feCTFFile->text()));
        return false;
    }
    if (type >= kFirstEbookType && type <= kLastEbookType) {
        const std::string converter = links_.markup.EbookConverterProgram();
        // Two cases are told apart: no converter is known at all, or one is known but its file is
        // not there.
        if (converter.empty()) {
            ShowWarning("Quillaro", "ebook-convert.exe is required for this action!");
            return false;
        }
        if (!QFileInfo(Q(converter)).isFile()) {
            ShowWarning("Quillaro", "The e-book converter was not found at [" + converter + "]");
            return false;
        }
    }
    return true;
}

// Looks in turn at the list, the required fields, the needed files and the user's answer, and
// leaves the form untouched until all have passed. Once the run has begun, both a full pass and a
// stop lead to the same closing lines, which enable the controls again.
void TfrmDLGCustomExport::btnGoClick()
{
    if (lbProjects->count() == 0) {
        ShowWarning("Quillaro", "No project files set to work on!");
        return;
    }
    if (trimmed(deOutput->text()).empty() || (cboType->currentIndex() == kCustomType && trimmed(feCTFFile->text()).empty())) {
        ShowWarning("Quillaro", "Some required fields are missing, plesae check the form!");
        return;
    }
    if (!canRun())
        return;
    if (Ask("Okay to go, this will load each project individually and this can take some time (Especially for larger "
            "projects)?") == TfrmAsk::ResultNo)
        return;

    // Keeps a stop left over from earlier from ending this run at its first work.
    stopRequested_ = false;
    setRunning(true);
    pbarFile->setRange(0, std::max(0, lbProjects->count() - 1));
    pump();
    // Stores the set before the first project is loaded. It also reads the set back, which empties
    // and refills lbProjects, so the items and the count used by the loop are taken after this
    // call.
    ToolButton5Click();

    bool stopped = false;
    // Names of this run, compared as a file system that ignores case would.
    QStringList names;
    // A single work writes its chapters straight into the output folder; from two works on, each
    // gets a subfolder.
    const bool ownFolders = lbProjects->count() > 1;
    std::vector<TRunFailure> failures;
    int tried = 0;
    for (int i = 0; i < lbProjects->count(); ++i) {
        pbarFile->setValue(i);
        lbProjects->setCurrentRow(i);
        const QString file = lbProjects->item(i)->text();
        // A file gone since it was listed is not loaded: the load would give an empty work its name.
        const bool found = QFileInfo(file).isFile();
        const bool loaded = found && links_.loadQuietly(S(file));
        // Lets in a click on Stop made while the project was loading, so it is seen before the
        // export starts.
        pump();
        // Done in each round, also after a failed load, so the work now open does not go into the
        // next load marked as changed.
        links_.work.SetModified(false);
        links_.stopUpdates();
        // A stop at this point comes before the work is counted, so the report leaves it out.
        if (stopRequested_) {
            stopped = true;
            break;
        }
        ++tried;
        // Only the last suffix is cut off: "My.Book.quil" gives "My.Book". The name is taken even
        // when the work fails below, so the numbers of later works do not depend on how this one
        // ends.
        const std::string name = S(numberedName(QFileInfo(file).completeBaseName(), names));
        // A work that did not open is not exported: the empty work left in its place is not it.
        std::optional<std::string> why;
        if (!found)
            why = "The project file was not found.";
        else if (!loaded)
            why = "The project could not be opened.";
        else
            why = exportOne(name, ownFolders);
        if (why)
            failures.push_back({S(file), *why});
        pump();
        // Here the export of this work has been tried, so it stays in the count and a failure of
        // it is still reported.
        if (stopRequested_) {
            stopped = true;
            break;
        }
    }
    // Told once after the loop, so a failing work does not hold up the others with a message. It
    // also comes before the notice of a stop, and a stopped run still reports its failures.
    if (!failures.empty())
        ShowWarning("Quillaro", failureReport(failures, tried, S(cboType->currentText())));
    if (stopped) {
        ShowWarning("Quillaro", "Process was stopped by user!");
        stopRequested_ = false;
    }
    pbarFile->setValue(0);
    setRunning(false);
    // Runs once for the whole batch, also after a stop, whereas stopUpdates ran for every work.
    links_.endBatch();
    pump();
}

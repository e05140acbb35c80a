/*
 * Two dialogs for editing a set of custom tags: a main window with a table of open and close texts
 * plus header and footer pages, and a small box that edits one table row. A fixed table of rows
 * ties each line of the tree to one tag pair of the record, so showing a record and reading it
 * back walk the same index. Between those two steps the controls are the only copy of the data.
 * Loading fills them from a file, and saving builds a fresh record from them. The file name in use
 * is kept beside them and changes on a load that is taken, or on a save.
 */
#include "markup/uDLGCustomTagEditor.h"

#include "core/IncomingText.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uWarning.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <optional>

using TStrings = std::vector<std::string>;

namespace {

// Ties a row's caption to the tag pair it edits through a pointer to member, so one loop can read
// or write every pair with `record.*(row.pair)`.
struct TagRow {
    const char* caption;
    TTagPair recTagFile::*pair;
};

// The rows in their fixed order; the last two are not kept in the file.
const std::array<TagRow, 21> kRows = {{
    {"Bold", &recTagFile::Bold},           {"Italic", &recTagFile::Italic},
    {"Underline", &recTagFile::Underline}, {"Speech", &recTagFile::Speech},
    {"Thought", &recTagFile::Thought},     {"Quote", &recTagFile::Quote},
    {"Align - Left", &recTagFile::AlignLeft}, {"Align - Center", &recTagFile::AlignCenter},
    {"Align - Right", &recTagFile::AlignRight}, {"Title", &recTagFile::Title},
    {"H1", &recTagFile::H1},               {"H2", &recTagFile::H2},
    {"H3", &recTagFile::H3},               {"H4", &recTagFile::H4},
    {"Scene", &recTagFile::Scene},         {"Mono", &recTagFile::Mono},
    {"Break", &recTagFile::Break},         {"Paragraph", &recTagFile::Paragraph},
    {"BR", &recTagFile::BR},               {"Emphasis", &recTagFile::Emphasis},
    {"Authors Notes", &recTagFile::AuthorNote},
}};

constexpr const char* kHeaderFilter = "Known File Types|*.html;*.htm;*.txt";

// The parent is passed apart from the layout because a layout may not be attached to a widget yet:
// the memo pages fill their button row before adding it to the page. The text doubles as the
// tooltip.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, QLayout* layout)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(text);
    layout->addWidget(b);
    return b;
}

QPlainTextEdit* memo(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

// One entry per line of the box, blank lines inside the text included. Text "a\n" gives two
// entries, "a" and an empty one.
TStrings memoLines(const QPlainTextEdit* memo)
{
    TStrings lines;
    for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(S(line));
    // Splitting an empty text still yields one empty string, so without this an empty box would
    // count as one blank line. A box holding a single line break gives two entries and is kept.
    if (lines.size() == 1 && lines.front().empty())
        lines.clear();
    return lines;
}

// Trims the joined text as a whole, not line by line: blank lines at both ends and the indent of
// the first line go, while inner blank lines and indents stay. For example "", "  <html>", "
// <body>", "" becomes "<html>" and "  <body>".
QString joinedTrimmed(const TStrings& lines)
{
    QStringList out;
    for (const std::string& l : lines)
        out << Q(l);
    return out.join(QLatin1Char('\n')).trimmed();
}

// Line breaks are dropped with nothing put in their place, so "<b>" and "<i>" on two lines come
// back as "<b><i>". A writer who wants a space between them has to type it.
std::string oneLine(const QPlainTextEdit* box)
{
    return S(box->toPlainText().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
}

} // namespace

TfrmDLGCustTagEdit::TfrmDLGCustTagEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGCustTagEdit"));
    setWindowTitle(QStringLiteral("Tag Edit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tag Open : "), this));
    memTagOpen = memo(this, "memTagOpen");
    layout->addWidget(memTagOpen);
    layout->addWidget(new QLabel(QStringLiteral("Tag Close : "), this));
    memTagClose = memo(this, "memTagClose");
    layout->addWidget(memTagClose);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(360, 240);
}

// Both are read by the caller after the dialog has been accepted, while the dialog object still
// exists.
std::string TfrmDLGCustTagEdit::OpenText() const { return oneLine(memTagOpen); }
std::string TfrmDLGCustTagEdit::CloseText() const { return oneLine(memTagClose); }

TfrmDLGCustomTagEditor::TfrmDLGCustomTagEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGCustomTagEditor"));
    setWindowTitle(QStringLiteral("Custom Tag File Editor"));
    auto* layout = new QVBoxLayout(this);

    tbCustomTags = new QWidget(this);
    tbCustomTags->setObjectName(QStringLiteral("tbCustomTags"));
    auto* bar = new QHBoxLayout(tbCustomTags);
    bar->setContentsMargins(0, 0, 0, 0);
    ToolButton1 = toolButton(tbCustomTags, "ToolButton1", QStringLiteral("Open"), bar);
    ToolButton3 = toolButton(tbCustomTags, "ToolButton3", QStringLiteral("Save"), bar);
    btnEditTag = toolButton(tbCustomTags, "btnEditTag", QStringLiteral("Edit Tag"), bar);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Default Extension : "), tbCustomTags));
    txtDefaultExt = new QLineEdit(tbCustomTags);
    txtDefaultExt->setObjectName(QStringLiteral("txtDefaultExt"));
    txtDefaultExt->setMaximumWidth(90);
    bar->addWidget(txtDefaultExt);
    bar->addStretch();
    layout->addWidget(tbCustomTags);

    pcTags = new QTabWidget(this);
    pcTags->setObjectName(QStringLiteral("pcTags"));
    lvTags = new QTreeWidget(pcTags);
    lvTags->setObjectName(QStringLiteral("lvTags"));
    lvTags->setHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Open"), QStringLiteral("Close")});
    lvTags->setRootIsDecorated(false);
    lvTags->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTags->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order of the rows must stay that of kRows: showing and reading a record both find a row
    // by its index, and a sorted tree would put texts under the wrong tags.
    lvTags->setSortingEnabled(false);
    lvTags->setColumnWidth(0, 130);
    lvTags->setColumnWidth(1, 200);
    for (const TagRow& row : kRows)
        new TListRow(lvTags, {QLatin1String(row.caption), QString(), QString()});
    pcTags->addTab(lvTags, QStringLiteral("Tags"));

    // Builds one page with its load and save buttons above the memo, and sets the members passed
    // by reference. It has to run for both pages before the connects below, which use those
    // buttons.
    const auto memoPage = [this](QPlainTextEdit*& target, const char* name, const char* load, const char* save,
                                 QToolButton*& loadButton, QToolButton*& saveButton, const QString& caption) {
        auto* page = new QWidget(pcTags);
        auto* v = new QVBoxLayout(page);
        auto* h = new QHBoxLayout;
        loadButton = toolButton(page, load, QStringLiteral("Load from file"), h);
        saveButton = toolButton(page, save, QStringLiteral("Save to file"), h);
        h->addStretch();
        v->addLayout(h);
        target = memo(page, name);
        v->addWidget(target);
        pcTags->addTab(page, caption);
    };
    memoPage(memHeader, "memHeader", "ToolButton6", "ToolButton10", ToolButton6, ToolButton10, QStringLiteral("Header"));
    memoPage(memFooter, "memFooter", "ToolButton7", "ToolButton12", ToolButton7, ToolButton12, QStringLiteral("Footer"));
    layout->addWidget(pcTags);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);
    resize(620, 520);

    // Closing writes nothing: the controls reach a file only through the save buttons.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmDLGCustomTagEditor::ToolButton1Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmDLGCustomTagEditor::ToolButton3Click);
    connect(btnEditTag, &QToolButton::clicked, this, &TfrmDLGCustomTagEditor::btnEditTagClick);
    // The lambda drops the item and column of the signal; the edit works from the tree's current
    // row, the same as the button does.
    connect(lvTags, &QTreeWidget::itemDoubleClicked, this, [this] { btnEditTagClick(); });
    connect(ToolButton6, &QToolButton::clicked, this, &TfrmDLGCustomTagEditor::ToolButton6Click);
    connect(ToolButton7, &QToolButton::clicked, this, &TfrmDLGCustomTagEditor::ToolButton7Click);
    connect(ToolButton10, &QToolButton::clicked, this, &TfrmDLGCustomTagEditor::ToolButton10Click);
    connect(ToolButton12, &QToolButton::clicked, this, &TfrmDLGCustomTagEditor::ToolButton12Click);
}

// Replaces the contents of every control. The header and footer pass through the trim, so a record
// shown and then read back can lose blank lines at the ends of either.
void TfrmDLGCustomTagEditor::ShowRecord(const recTagFile& record)
{
    txtDefaultExt->setText(Q(record.DefaultEXT));
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        QTreeWidgetItem* item = lvTags->topLevelItem(static_cast<int>(i));
        const TTagPair& pair = record.*(kRows[i].pair);
        item->setText(1, Q(pair.Open));
        item->setText(2, Q(pair.Close));
    }
    memHeader->setPlainText(joinedTrimmed(record.Header));
    memFooter->setPlainText(joinedTrimmed(record.Footer));
}

// Starts from a default record, so it holds just what the controls show and nothing carried over
// from the file loaded before.
recTagFile TfrmDLGCustomTagEditor::RecordFromControls() const
{
    recTagFile record;
    record.DefaultEXT = S(txtDefaultExt->text());
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const QTreeWidgetItem* item = lvTags->topLevelItem(static_cast<int>(i));
        record.*(kRows[i].pair) = TTagPair{S(item->text(1)), S(item->text(2))};
    }
    record.Header = memoLines(memHeader);
    record.Footer = memoLines(memFooter);
    return record;
}

// A load that fails with a reason leaves the controls and FileName as they were. One that fails
// without a reason is still taken: the name is kept and the record is shown as the loader left it.
void TfrmDLGCustomTagEditor::LoadFile(const std::string& fileName)
{
    recTagFile record;
    // A file refused is not taken as the one a save writes to: the save would replace it.
    if (std::string why; !LoadCustomTagFile(record, fileName, &why) && !why.empty()) {
        ShowWarning("Custom Tag File", why);
        return;
    }
    FileName = fileName;
    ShowRecord(record);
}

void TfrmDLGCustomTagEditor::ToolButton1Click()
{
    const std::string chosen = S(platform::chooseOpenFile(this, QStringLiteral("Open Custom Tag File"), Q(FileName),
                                                          ToQtFileFilter("Custom Tag Files|*.qlctf")));
    if (!chosen.empty())
        LoadFile(chosen);
}

// The chosen name becomes the current one, so the next open or save chooser is given it as its
// starting path.
void TfrmDLGCustomTagEditor::ToolButton3Click()
{
    const std::string chosen = S(platform::chooseSaveFile(this, QStringLiteral("Open Custom Tag File"), Q(FileName),
                                                          ToQtFileFilter("Custom Tag Files|*.qlctf")));
    if (chosen.empty())
        return;
    FileName = chosen;
    SaveCustomTagFile(RecordFromControls(), chosen);
}

void TfrmDLGCustomTagEditor::btnEditTagClick()
{
    QTreeWidgetItem* item = lvTags->currentItem();
    // A tree can keep a current row that is no longer selected, for instance after Ctrl+click
    // clears the selection, so both are checked before a row is edited.
    if (!item || !item->isSelected())
        return;
    TfrmDLGCustTagEdit dlg(this);
    dlg.memTagOpen->setPlainText(item->text(1));
    dlg.memTagClose->setPlainText(item->text(2));
    // The row's texts were copied into the dialog, so leaving it by Cancel keeps the row
    // unchanged.
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    item->setText(1, Q(dlg.OpenText()));
    item->setText(2, Q(dlg.CloseText()));
}

// Fills the memo with the text as read, without the trim that a shown record gets. When the file
// cannot be read, the memo keeps its contents and the reason is shown.
void TfrmDLGCustomTagEditor::loadMemo(QPlainTextEdit* target, const char* title)
{
    const QString chosen = platform::chooseOpenFile(this, QLatin1String(title), QString(), ToQtFileFilter(kHeaderFilter));
    if (chosen.isEmpty())
        return;
    std::string why;
    if (const std::optional<std::string> text = ReadIncomingText(S(chosen), &why))
        // The editor takes CR LF, LF and CR each as one line end.
        target->setPlainText(Q(*text));
    else
        ShowWarning("Quillaro", "That file cannot be loaded: " + S(chosen) + "\n" + why);
}

// Writes the memo's lines with CR LF between them, whatever line ends the text was loaded with.
void TfrmDLGCustomTagEditor::saveMemo(QPlainTextEdit* source, const char* title)
{
    QString chosen = platform::chooseSaveFile(this, QLatin1String(title), QString(), ToQtFileFilter(kHeaderFilter));
    if (chosen.isEmpty())
        return;
    // A name typed without an extension gets one: "header" becomes "header.txt", while
    // "header.html" stays as it is.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".txt");
    if (std::string why; !WriteLinesWhole(S(chosen), memoLines(source), "\r\n", &why))
        ShowWarning("Quillaro", "Cannot write file [" + S(chosen) + "]\n" + why);
}

// A file that does not exist yet is no error: its name is kept as the current one, and the
// controls stay as they are for the writer to fill. The window opens in either case, also after a
// load that was refused.
void LoadCustomTagFileIntoEditor(TfrmDLGCustomTagEditor& editor, const std::string& fileName)
{
    if (QFileInfo::exists(Q(fileName)))
        editor.LoadFile(fileName);
    else
        editor.FileName = fileName;
    platform::showModal(editor);
}

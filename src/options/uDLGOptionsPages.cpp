// The Files/Folders and Export pages with their own buttons: goal sounds, the default chapter
// file and the HTML header and footer editors.
#include "options/OptionsWidgets.h"
#include "options/uDLGOptions.h"

#include "core/IncomingText.h"
#include "core/FileRoutines.h"
#include "core/ProgramFolder.h"
#include "window/uAsk.h"
#include "window/uWarning.h"
#include "chapters/uDLGTextEditor.h"
#include "platform/Modal.h"
#include "platform/WholeWrites.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>

#include <optional>

using namespace optionsui;

namespace {

// Builds two pages largely from tables of control names and answers the buttons on them. Each
// button's lambda keeps a copy of its table row, and the handlers turn the names in it back into
// controls with ctl, so one handler serves several sounds or both HTML editors. Text goes from a
// chosen file through readLines into an editor, or from the editor to a file. After either, the
// path joins that editor's history drop-down, from which the file can be loaded again.
const char* const kWaveFilter = "Microsoft Wave Files|*.wav";
const char* const kHtmlFilter = "HTML Files (*.html *.xhtml *.htm *.htm?)";

// Returns the button so that the caller can connect it in the same expression. The parent widget
// owns the button; the row only places it. Without a hint no tooltip is set.
QToolButton* toolButton(QWidget* parent, QHBoxLayout* row, const char* name, const char* text, const char* hint = nullptr)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    if (hint)
        b->setToolTip(QString::fromUtf8(hint));
    row->addWidget(b);
    return b;
}

// Compares without regard to case, so "Head.html" and "head.HTML" count as one entry. An empty
// drop-down gives false.
bool hasEntry(const QComboBox* c, const QString& text)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Rows appear on the page in the order of the calls. Buttons that belong to a file row are added
// right after it, while it is still the last item of the layout.
void TfrmDLGOptions::buildFiles()
{
    QVBoxLayout* l = pageLayouts_[pgFilesNFolders];
    QWidget* p = nbOptions->widget(pgFilesNFolders);
    addLine(l, p, "feGeneral_LastFile", "Last File : ")->setEnabled(false);
    addFolder(l, p, "deDocument", "Documents : ");
    addFolder(l, p, "deExport", "Export : ");
    addFolder(l, p, "deMedia", "Media : ");
    addFolder(l, p, "deInterchange", "Interchange : ");
    addFile(l, p, "feGeneral_Calibre", "E-Book Converter : ", "");
    addFile(l, p, "feGeneral_ProofingTool", "Proofing Tool : ", "");
    addFile(l, p, "feGeneral_DefaultChapterFile", "Chapter Content File : ", "Text File (*.txt)|*.txt");
    auto* edit = new QPushButton(QStringLiteral("Edit"), p);
    edit->setObjectName(QStringLiteral("btnEditContentFile"));
    edit->setToolTip(QStringLiteral("Click to edit file in text editor"));
    // Relies on addFile having just put its horizontal row at the end of the layout. Anything
    // added to the layout in between would make this cast take the wrong item, and the cast is not
    // checked.
    static_cast<QHBoxLayout*>(l->itemAt(l->count() - 1)->layout())->addWidget(edit);
    connect(edit, &QPushButton::clicked, this, [this] {
        // The path is read at the click, so the editor opens whatever the field holds then, not
        // what it held when the page was built.
        EditTextFile(ctl<QLineEdit>("feGeneral_DefaultChapterFile")->text().toStdString(),
                     "Quillaro :: Edit Chapter Default Content File", "Quillaro :: Text Editor");
    });

    // One row of the sound table. A null `reset` marks a sound without an installed default, and
    // `defaultFile` is then null too. The members point to string literals, so the copies kept by
    // the lambdas stay valid for as long as the dialog lives.
    struct Sound {
        const char* label;
        const char* field;
        const char* play;
        const char* reset;
        const char* defaultFile;
    };
    static const Sound sounds[] = {
        {"Project On Goal : ", "feSounds_Project", "SpeedButton1", "SpeedButton4", "Project Goal Reached!.wav"},
        {"Chapter On Goal : ", "feSounds_Chapter", "SpeedButton2", "SpeedButton5", "Chapter Goal Reached!.wav"},
        {"Achievement Sound : ", "feSounds_Achievement", "SpeedButton3", "SpeedButton6", "You have gained an achievement!.wav"},
        {"Daily On Goal : ", "feSounds_DailyGoalSound", "SpeedButton7", nullptr, nullptr},
        {"Monthly On Goal : ", "feSounds_MonthlyGoalSound", "SpeedButton8", nullptr, nullptr},
    };
    l->addWidget(new QLabel(QStringLiteral("Goal Sounds : "), p));
    for (const Sound& s : sounds) {
        addFile(l, p, s.field, s.label, kWaveFilter);
        auto* r = static_cast<QHBoxLayout*>(l->itemAt(l->count() - 1)->layout());
        connect(toolButton(p, r, s.play, "Play"), &QToolButton::clicked, this, [this, s] { playSound(s.field); });
        // The daily and monthly sounds have no default file, so they get no Reset button. Without
        // this test resetSound would be connected with a null name, which cannot be appended to a
        // string.
        if (s.reset)
            connect(toolButton(p, r, s.reset, "Reset", "Click to set to default sound files if they exist in installation"),
                    &QToolButton::clicked, this, [this, s] { resetSound(s.field, s.defaultFile); });
    }
    addFile(l, p, "feIdeasFile", "Ideas File : ", "");
    addFile(l, p, "feRegistryFile", "Registry File : ", "");
    addFile(l, p, "feSubmissionFile", "Submission File : ", "");
}

// An empty field or a path to a file that is no longer there plays nothing and shows no message.
void TfrmDLGOptions::playSound(const char* field)
{
    const QString f = ctl<QLineEdit>(field)->text();
    if (!f.isEmpty() && QFileInfo::exists(f))
        PlaySoundFile(f.toStdString());
}

void TfrmDLGOptions::resetSound(const char* field, const char* defaultFile)
{
    // The folder and the name are joined as they are, so the folder text has to end with its
    // separator.
    const std::string f = ProgramSoundsDir() + defaultFile;
    // When the installation lacks the default file the field is emptied, so it never ends up
    // naming a default that is not there. The former entry is replaced in both cases.
    ctl<QLineEdit>(field)->setText(QFileInfo::exists(QString::fromStdString(f)) ? QString::fromStdString(f) : QString());
}

void TfrmDLGOptions::buildExport()
{
    QVBoxLayout* l = pageLayouts_[pgExport];
    QWidget* p = nbOptions->widget(pgExport);
    auto* tabs = new QTabWidget(p);
    tabs->setObjectName(QStringLiteral("pcExport"));
    l->addWidget(tabs, 1);

    // Made without a parent; addTab below hands it to the tab widget, which then owns it and the
    // controls in it. The HTML tab and the header and footer pages are handled the same way.
    auto* general = new QWidget;
    auto* gl = new QVBoxLayout(general);
    static const std::pair<const char*, const char*> checks[] = {
        {"chkFancyQuotes", "Use fancy quotes ? "}, {"chkModifyOnExport", "Mark the project modified on export ? "},
        {"chkConvertToSingle", "Convert to single ? "}, {"chkUseTextBreaks", "Use text breaks ? "},
        {"chkProj_ZizaTags", "Expand macros on export ? "}, {"chkBreakBeforeScene", "Break before a scene ? "},
        {"chkOutputToUTF", "Output UTF-8 ? "}, {"chkStripSceneHeaders", "Strip scene headers ? "},
        {"chkChapterHeaders", "Use chapter headers ? "}};
    for (const auto& [name, caption] : checks)
        addCheck(gl, general, name, caption);
    addCombo(gl, general, "cboProj_TextBreak", "Text Break : ", {}, true);
    // Takes up the spare height, so the controls stay together at the top of the tab.
    gl->addStretch(1);
    tabs->addTab(general, QStringLiteral("General"));

    auto* html = new QWidget;
    auto* hl = new QVBoxLayout(html);
    static const std::pair<const char*, const char*> htmlChecks[] = {
        {"chkHTMLSceneTogether", "Keep scenes together ? "}, {"chkHTMLTextIndent", "Indent text ? "},
        {"chkHTMLParaTogether", "Keep paragraphs together ? "}, {"chkDropCap", "Drop capitals ? "},
        {"chkBreaks", "Use HTML breaks ? "}};
    for (const auto& [name, caption] : htmlChecks)
        addCheck(hl, html, name, caption);
    addCombo(hl, html, "cboProj_HTMLBreak", "HTML Break : ", {}, true);
    auto* hf = new QTabWidget(html);
    hf->setObjectName(QStringLiteral("pcHTMLHeaderFooter"));
    hl->addWidget(hf, 1);
    tabs->addTab(html, QStringLiteral("HTML"));

    // Everything that differs between the header and the footer editor. The `editor` and `history`
    // names of one row belong together: they are passed as a pair, so that a file loaded into one
    // editor is remembered in its own drop-down.
    struct Side {
        const char* tab;
        const char* editor;
        const char* clear;
        const char* load;
        const char* save;
        const char* history;
        const char* help;
    };
    static const Side sides[] = {
        {"HTML Header", "memHeader", "ToolButton26", "ToolButton35", "ToolButton37", "cboHeaderMRU",
         "This is inserted into the area after the style is set, can be used to define custom styles but if doing that don't forget to include \"<STYLE>\" tags."},
        {"HTML Footer", "memFooter", "ToolButton32", "ToolButton39", "ToolButton41", "cboFooterMRU",
         "This is inserted before the Closing \"</body>\" Tag and can be used to add general notices etc to the html export"}};
    for (const Side& s : sides) {
        auto* page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        auto* bar = new QHBoxLayout;
        pl->addLayout(bar);
        connect(toolButton(page, bar, s.clear, "Clear"), &QToolButton::clicked, this, [this, s] { clearHtml(s.editor); });
        connect(toolButton(page, bar, s.load, "Load"), &QToolButton::clicked, this, [this, s] { loadHtml(s.editor, s.history); });
        connect(toolButton(page, bar, s.save, "Save"), &QToolButton::clicked, this, [this, s] { saveHtml(s.editor, s.history); });
        auto* history = new QComboBox(page);
        history->setObjectName(QLatin1String(s.history));
        bar->addWidget(history, 1);
        // The activated signal comes only from a choice made by the user. rememberHtmlFile can
        // make its first entry the current one by adding it, and a signal for every index change
        // would then load that file over the editor's text.
        connect(history, &QComboBox::activated, this, [this, s] { chooseHtmlHistory(s.editor, s.history); });
        auto* editor = new QPlainTextEdit(page);
        editor->setObjectName(QLatin1String(s.editor));
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        pl->addWidget(editor, 1);
        auto* help = new QLabel(QString::fromUtf8(s.help), page);
        // The hints name tags ("<STYLE>"), which a label taken as rich text would swallow.
        help->setTextFormat(Qt::PlainText);
        help->setWordWrap(true);
        pl->addWidget(help);
        hf->addTab(page, QLatin1String(s.tab));
    }
}

void TfrmDLGOptions::clearHtml(const char* editor)
{
    // Only a clear yes empties the editor; any other answer leaves it. The history drop-down is
    // not touched.
    if (Ask("Okay to clear current content?") == TfrmAsk::ResultYes)
        ctl<QPlainTextEdit>(editor)->clear();
}

// Called only after a file was read or written, so a path that failed does not enter the list. New
// entries go to the end, and one already there keeps its place and its spelling.
static void rememberHtmlFile(QComboBox* history, const QString& file)
{
    if (!hasEntry(history, file))
        history->addItem(file);
}

// Leaves `text` as it was when the file cannot be read. An empty file is no failure: it gives true
// and an empty text. The bytes are taken as UTF-8, which is what saveHtml writes.
static bool readLines(const QString& file, QString& text)
{
    const std::optional<std::string> read = ReadIncomingText(file.toStdString());
    if (!read)
        return false;
    text = QString::fromStdString(*read);
    return true;
}

// The editor is filled only after the whole file has been read, so cancelling or a read error
// keeps its present content. The order matters for the history too, which takes the path last.
void TfrmDLGOptions::loadHtml(const char* editor, const char* history)
{
    const QString f = platform::chooseOpenFile(this, QStringLiteral("Load HTML File"), QString(), QLatin1String(kHtmlFilter));
    QString text;
    if (f.isEmpty())
        return;
    if (!readLines(f, text)) {
        ShowWarning("Quillaro", "The file could not be read:\n" + f.toStdString());
        return;
    }
    ctl<QPlainTextEdit>(editor)->setPlainText(text);
    rememberHtmlFile(ctl<QComboBox>(history), f);
}

void TfrmDLGOptions::saveHtml(const char* editor, const char* history)
{
    QString f = platform::chooseSaveFile(this, QStringLiteral("Save HTML File"), QString(), QLatin1String(kHtmlFilter));
    if (f.isEmpty())
        return;
    // A name typed without an extension gets one: "header" becomes "header.html". "header.txt"
    // stays, and so does "my.header", because whatever follows the last dot counts as the suffix.
    if (QFileInfo(f).suffix().isEmpty())
        f += QStringLiteral(".html");
    // On failure `reason` carries the cause into the warning, and the return keeps the path out of
    // the history.
    if (QString reason; !platform::writeFileWhole(f, ctl<QPlainTextEdit>(editor)->toPlainText().toUtf8(), reason)) {
        ShowWarning("Quillaro", "The file could not be written:\n" + f.toStdString() + "\n" + reason.toStdString());
        return;
    }
    // Remembers the name with the suffix added above, so that choosing the entry later finds the
    // file.
    rememberHtmlFile(ctl<QComboBox>(history), f);
}

// Loads an entry again without a file dialog. If the file is gone or cannot be read, the editor
// keeps its text, the entry stays in the list and no message appears.
void TfrmDLGOptions::chooseHtmlHistory(const char* editor, const char* history)
{
    const QString f = ctl<QComboBox>(history)->currentText();
    QString text;
    if (!f.isEmpty() && QFileInfo::exists(f) && readLines(f, text))
        ctl<QPlainTextEdit>(editor)->setPlainText(text);
}

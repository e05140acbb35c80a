// The first showing of the main window: the command line, the welcome page and its links, and the
// page commands of the main notebook.
#include "core/CompressedCopy.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/ProgramFolder.h"
#include "core/TextRoutines.h"
#include "window/UpdateCheck.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "elements/ElementsFront.h"
#include "window/uNotify.h"
#include "window/uSplash.h"
#include "window/uWarning.h"
#include "markup/uDLGCustomTagEditor.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "projects/Series.h"
#include "tools/ToolWindows.h"
#include "tools/ToolsFront.h"

#include <QDir>
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include "window/HtmlPanel.h"
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Decides what the program opens when its window first appears, and handles the links and page
// commands used from then on. showEvent leads once to FormShow, which passes a file from the
// command line to the handler for its extension, or else lets the settings choose between the last
// work, a new one and the welcome page. Links clicked on the welcome page come back as text and
// are sorted by scheme into program commands, outside addresses and further help pages.
// connectPageCommands must have run before those links and the page actions reach their handlers.
const char* const kWelcomeMissing = "The Welcome HTML Page is Missing!\n\rPlease check installation!";

// An empty path counts as missing, and so does a folder of that name.
bool fileExists(const std::string& path) { return !path.empty() && QFileInfo(Q(path)).isFile(); }

// Makes the comparisons of link schemes and commands independent of case and outer blanks: " new "
// becomes "NEW".
std::string upper(const std::string& s) { return S(Q(s).trimmed().toUpper()); }

// The installed example is never opened in place: opening and saving write beside a work (its
// safety copies, export and backup folders, the work itself), and the program folder is the
// installation's, often read-only. The author works in a copy of it in the works folder; a copy
// made before is opened again as it is, so what the author changed there is never replaced.
std::string exampleWorkCopy(const std::string& example, const std::string& worksFolder)
{
    // With no works folder set, the user's personal folder takes its place.
    const std::string folder = AddBackslash(worksFolder.empty() ? GetShellFolder("Personal") : worksFolder) +
                               "Quillaro Example/";
    const std::string copy = folder + S(QFileInfo(Q(example)).fileName());
    if (fileExists(copy))
        return copy;
    // mkpath also succeeds when the folder already exists, and the copy is tried only if it did.
    // The empty result tells the caller that the failure has already been reported and there is
    // nothing to open.
    if (!QDir().mkpath(Q(folder)) || !CopyFileKeepTime(example, copy)) {
        ShowWarning("Quillaro", "The example work could not be copied to\n" + copy);
        return std::string();
    }
    // The copy is the author's to change, whatever the installed file allows.
    QFile(Q(copy)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther);
    return copy;
}

} // namespace

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A window gets a show event each time it is shown again, so the flag keeps start-up to the
    // first one.
    if (StartupPending)
        FormShow();
}

std::string TfrmMain::commandLineFile() const
{
    QString file;
    // An override that is set wins even when it is empty; it then means that no file was named.
    if (CommandLineOverride) {
        file = Q(*CommandLineOverride);
    } else {
        const QStringList args = QCoreApplication::arguments();
        // Argument 0 is the program itself. Only the first argument after it is read.
        if (args.size() > 1)
            file = args.at(1);
    }
    // With StartFolder /home/w, "draft.quil" becomes /home/w/draft.quil and "../a.quil" becomes
    // /home/a.quil. An empty name has to stay empty, since FormShow takes that as no file;
    // resolved, it would turn into the folder itself.
    if (!file.isEmpty() && QFileInfo(file).isRelative())
        file = QDir::cleanPath(QDir(StartFolder).absoluteFilePath(file));
    return S(file);
}

void TfrmMain::FormShow()
{
    // Also guards direct calls, so the steps below run once for each time StartupPending is set.
    if (!StartupPending)
        return;
    tmrUpdate->start();
    if (splash_) {
        splash_->close();
        // Cleared so that nothing reaches for the splash after it has closed.
        splash_ = nullptr;
    }
    QuietLoad = false;
    // Must be cleared before a file is opened or a question asked: those can run events, and
    // another show event would otherwise start all this again.
    StartupPending = false;

    const std::string file = commandLineFile();
    if (!file.empty())
        openCommandLineFile(file);
    else
        actOnNoFile();

    // The update check comes after the file handling, so any question about the last file is asked
    // first.
    TUpdateCheckSettings update;
    update.UpdateAddress = ReadUpdateAddress(prefs().SettingsIni());
    update.InformOnUpdate = prefs().Settings.InformOnUpdate;
    CheckForUpdate("Quillaro", update, mainStatus());
    tmrUpdateTimer();
}

void TfrmMain::openCommandLineFile(const std::string& file)
{
    // Only the part after the last dot counts, in lower case, so "My.Book.QUIL" is treated as
    // "quil".
    const std::string ext = S(QFileInfo(Q(file)).suffix().toLower());
    if (ext == "quil") {
        projects().OpenWork(file);
        ui.nbProject->setCurrentIndex(0);
        ui.pcProject->setCurrentIndex(0);
    } else if (ext == "quilbak") {
        extractCompressedWork(file, false);
    } else if (ext == "seriesbak") {
        extractCompressedWork(file, true);
    } else if (ext == "qlsdoc" || ext == "qlrdoc" || ext == "qlidoc") {
        // The tool window is the program's whole run: the main window closes behind it.
        if (ext == "qlsdoc")
            tools().OpenSubmissionsWindow(file);
        else if (ext == "qlrdoc")
            RunRegistryWindow(*this, file);
        else
            RunIdeasManager(*this, file);
        // The zero timer puts the close off until events are next handled, so it does not happen
        // in the middle of start-up.
        QTimer::singleShot(0, this, [this] { close(); });
    } else if (ext == "quilchar") {
        // Only the character editor runs; the program ends when it closes.
        elements().EditCharacterFile(file);
        // quit has no effect while the event loop is not yet running, and a first showing can come
        // that early. Queued this way, it is carried out once the loop runs.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    } else if (ext == "qlxif") {
        // Only the interchange file editor runs; the program ends when it closes.
        elements().RunInterchangeEditor(file);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    } else if (ext == "qlctf") {
        // Only the tag file editor runs; the program ends when it closes.
        TfrmDLGCustomTagEditor editor(this);
        LoadCustomTagFileIntoEditor(editor, file);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    // Every other kind of file is left alone.
}

// Asks for the target before inflating anything, so a cancelled dialog costs no work and leaves no
// file behind. The series flag chooses the dialog texts, the extension and the way the result is
// opened.
void TfrmMain::extractCompressedWork(const std::string& file, bool series)
{
    const std::string dir = AddBackslash(prefs().Settings.DocumentDir);
    // Changes the current folder of the whole program, so relative names used later resolve
    // against the documents folder.
    QDir::setCurrent(Q(dir));
    const QString extension = series ? QStringLiteral(".qlSeries") : QStringLiteral(".quil");
    QString chosen = platform::chooseSaveFile(
        this, series ? QStringLiteral("Extract Series Backup File") : QStringLiteral("Extract .quil Backup File"),
        Q(dir), series ? QStringLiteral("Quillaro Series File (*.qlSeries)") : QStringLiteral("Quillaro Documents (*.quil)"));
    if (chosen.isEmpty())
        return;
    // Only a name without any suffix gets one: "draft" becomes "draft.quil", while "draft.txt" is
    // kept as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += extension;
    // The result is the path of the inflated file, not its contents; an empty path ends the
    // extraction.
    const std::string inflated = DecompressFile(file);
    if (inflated.empty() || !QFileInfo::exists(Q(inflated)))
        return;
    // The inflated file is removed only after a successful copy, so a failed copy does not lose
    // it.
    if (CopyFileKeepTime(inflated, S(chosen)))
        QFile::remove(Q(inflated));
    // Any answer other than 6 leaves the extracted file unopened.
    if (!QFileInfo::exists(chosen) || Ask("File is decompressed, would you like to open it?") != 6)
        return;
    if (series) {
        work().SeriesFileName = S(chosen);
        projects().series().LoadSeries(work().SeriesFileName);
    } else {
        projects().OpenWork(S(chosen));
    }
}

void TfrmMain::actOnNoFile()
{
    const int onNoFile = prefs().Settings.OnNoFile;
    // A copy, not a reference, so the name stays the same even if opening a work changes the
    // setting.
    const std::string last = prefs().Settings.LastFile;
    // Setting 1 asks first, 2 opens the last work without asking and 3 starts a new one. Any other
    // value, a refusal or a last file that is gone ends at the welcome page: with 2 and an empty
    // LastFile, no branch matches and control falls through to the last line.
    if (onNoFile == 1 && fileExists(last)) {
        if (Ask("Open Last File\n" + last) == 6) {
            ui.nbProject->setCurrentIndex(0);
            projects().OpenWork(last);
            return;
        }
    } else if (onNoFile == 2 && fileExists(last)) {
        ui.nbProject->setCurrentIndex(0);
        projects().OpenWork(last);
        return;
    } else if (onNoFile == 3) {
        projects().actFileNewGenericExecute();
        return;
    }
    showWelcomePage();
}

void TfrmMain::showWelcomePage()
{
    ui.nbProject->setCurrentIndex(5);
    const std::string welcome = ProgramHelpDir() + "welcome.html";
    if (fileExists(welcome))
        LoadHTMLPage(welcome);
    else
        ShowWarning("Quillaro", kWelcomeMissing);
}

void TfrmMain::LoadHTMLPage(const std::string& fileName)
{
    // A missing file leaves the page shown before in place.
    if (!fileExists(fileName)) {
        NotifyWarning("File not found!\n\r" + fileName);
        return;
    }
    // Pictures of the help pages come from the help folder's "img" folder.
    ui.htmWelcome->setImageFolder(Q(ProgramHelpImageDir()));
    ui.htmWelcome->setSource(QUrl::fromLocalFile(Q(fileName)));
}

// Takes the link as text, sorts it by scheme and then, for the program's own scheme, by the host
// part, which holds the command word.
void TfrmMain::htmWelcomeHotClick(const QString& link)
{
    const std::string url = S(link);
    const std::string scheme = upper(GetURLScheme(url));
    if (scheme == "ACTION:") {
        const std::string command = upper(GetURLHost(url));
        if (command == "NEW") {
            projects().actFileNewGenericExecute();
        } else if (command == "OPEN") {
            projects().actFileOpenExecute();
        } else if (command == "MRU") {
            if (QMenu* mru = ui.popMRU)
                mru->popup(QCursor::pos());
        } else if (command == "EXAMPLE") {
            const std::string example = ProgramDataFile("quillaro.quil");
            if (fileExists(example)) {
                // The path opened is that of the author's copy. An empty one means the copy failed
                // and the user has been told, so nothing more is said here.
                const std::string copy = exampleWorkCopy(example, prefs().Settings.DocumentDir);
                if (!copy.empty())
                    projects().OpenWork(copy);
            } else
                ShowWarning("Quillaro", "Example file is missing from installation!");
        } else if (command == "LASTSERIES") {
            // An unset series and a vanished one get different messages, because the user has to
            // do different things about them.
            if (prefs().Settings.LastSeries.empty())
                ShowWarning("Quillaro", "No series has been opened yet.\nStart one with New Series or open one with "
                                        "Open Series, on the Series tab or in the Series menu.");
            else if (!fileExists(prefs().Settings.LastSeries))
                ShowWarning("Quillaro", "The last series is not there any more:\n" + prefs().Settings.LastSeries);
            else
                projects().series().LoadSeries(prefs().Settings.LastSeries);
        } else if (command == "LASTFILE") {
            // Unlike the series command, this one does nothing when the last file is missing.
            if (fileExists(prefs().Settings.LastFile))
                projects().OpenWork(prefs().Settings.LastFile);
        } else {
            // The other commands start windows of their own.
            for (auto [word, actionName] : {std::pair{"NEWTEMPLATE", "actFileNewWithTemplate"},
                                            std::pair{"SUB", "actToolsSubmission"},
                                            std::pair{"WORKS", "actToolsWorkRegistry"},
                                            std::pair{"PUBLISH", "actToolsPublisherManager"}})
                if (command == word)
                    if (QAction* a = action(QLatin1String(actionName)); a && a->isEnabled())
                        a->trigger();
        }
        // Unknown command words end here too, so they are not mistaken for the name of a help
        // page.
        return;
    }
    // Outside addresses are handed to OpenURL and the welcome page stays as it is. A scheme that
    // matches neither this test nor the ones below is ignored.
    if (scheme == "HTTP:" || scheme == "HTTPS:" || scheme == "FTP:" || scheme == "FTPS:") {
        OpenURL(url);
        return;
    }
    // The page's panel hands a link over resolved against the page itself ("file:///.../x.html").
    if (scheme == "FILE:")
        LoadHTMLPage(S(QUrl(link).toLocalFile()));
    else if (scheme.empty())
        LoadHTMLPage(ProgramHelpDir() + url);
}

void TfrmMain::htmPreviewHotClick(const QString& link)
{
    // The preview follows web links only; file links, relative names and the program's own
    // commands do nothing here.
    const std::string scheme = upper(GetURLScheme(S(link)));
    if (scheme == "HTTP:" || scheme == "HTTPS:")
        OpenURL(S(link));
}

void TfrmMain::actEditorContentExecute(QAction* sender)
{
    if (!sender)
        return;
    // The chapter is saved while the editor page is still showing. On other pages, or with no
    // chapter selected, there is nothing in the editor to commit.
    if (!ui.lvProject->selectedItems().isEmpty() && ui.nbProject->currentIndex() == 0)
        projects().SaveCurrentChapter();
    UncheckEditorActions();
    // The page index travels in the action's data. An action without data reads as 0, which is the
    // editor page.
    const int page = sender->data().toInt();
    ui.nbProject->setCurrentIndex(page);
    sender->setChecked(true);
    // Loads the welcome file each time, so this command brings it back after another help page was
    // shown in the same panel.
    if (page == 5) {
        const std::string welcome = ProgramHelpDir() + "welcome.html";
        if (fileExists(welcome))
            LoadHTMLPage(welcome);
        else
            NotifyWarning(kWelcomeMissing);
    }
    SyncEditorActions();
}

void TfrmMain::connectPageCommands()
{
    // The actions need their page index in their data before they are triggered, since all ten
    // share one handler.
    for (const char* name : {"actEditorContent", "actEditorCharacters", "actEditorItems", "actEditorLocations",
                             "actEditorOrganizations", "actEditorWelcome", "actEditorNotes", "actEditorDictionary",
                             "actEditorPlan", "actEditorDocuments"})
        if (QAction* a = action(QLatin1String(name))) {
            connect(a, &QAction::triggered, this, [this, a] { actEditorContentExecute(a); });
            a->setEnabled(true);
        }
    // Stops the browser from following links by itself; it still emits anchorClicked, so the
    // handler alone decides where a link leads.
    ui.htmWelcome->setOpenLinks(false);
    connect(ui.htmWelcome, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { htmWelcomeHotClick(url.toString()); });
    // The preview is set up the same way but with its own, narrower handler.
    ui.htmPreview->setOpenLinks(false);
    connect(ui.htmPreview, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { htmPreviewHotClick(url.toString()); });
}

/*
 * Builds the linked-pictures page and ties its tool buttons to a TMediaList. The list in media_
 * decides what is linked and which picture is current; the hidden list widget is only a copy of
 * its paths. A handler that changes the list follows one path: change media_, call syncList to
 * refresh the copy, then showCurrent to load the picture and set the buttons. What differs between
 * the editors, such as folders, the question before clearing and the extra viewer buttons, comes
 * from spec_.
 */
#include "elements/MediaPage.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "elements/ImageView.h"
#include "elements/uMedia.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "platform/Wallpaper.h"
#include "window/uAsk.h"
#include "window/uWarning.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A description, a bar and the patterns; ToQtFileFilter turns this into the form the Qt dialog
// takes.
const char* const kPictureFilter = "Image Files|*.jpg;*.jpeg;*.jpe;*.png;*.bmp";

// The bar is the button's parent and deletes it with itself, so the page's pointers do not own
// their buttons.
QToolButton* barButton(QToolBar* bar, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

} // namespace

TMediaPage::TMediaPage(const TMediaPageSpec& spec, QWidget* parent) : QWidget(parent), spec_(spec)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    tbMedia = new QToolBar(this);
    tbMedia->setObjectName(QStringLiteral("tbMedia"));
    btnImageAdd = barButton(tbMedia, "btnImageAdd", QStringLiteral("Add"), QStringLiteral("Add file(s) to linked media"));
    btnImageDir = barButton(tbMedia, "btnImageDir", QStringLiteral("Add Folder"),
                            QStringLiteral("Add a directory of file(s) to linked media"));
    btnImageDelete = barButton(tbMedia, "btnImageDelete", QStringLiteral("Delete"),
                               QStringLiteral("Delete current image from linked media"));
    btnImageCheck = barButton(tbMedia, "btnImageCheck", QStringLiteral("Check"),
                              QStringLiteral("Check and delete missing files from linked media"));
    btnImageNext = barButton(tbMedia, "btnImageNext", QStringLiteral("Next"), QStringLiteral("Navigate forwards an image"));
    btnImageClear = barButton(tbMedia, "btnImageClear", QStringLiteral("Clear"), QStringLiteral("Clear linked media list"));
    btnImageBack = barButton(tbMedia, "btnImageBack", QStringLiteral("Back"), QStringLiteral("Navigate back an image"));
    // Without ViewerOptions these two actions and three buttons stay null, so code that uses them
    // must test first, as UpdateStates does.
    if (spec_.ViewerOptions) {
        actMediaResizeToFit = new QAction(QStringLiteral("&Resize To Fit"), this);
        actMediaResizeToFit->setObjectName(QStringLiteral("actMediaResizeToFit"));
        actMediaResizeToFit->setCheckable(true);
        actMediaCenterImage = new QAction(QStringLiteral("&Center Image In View"), this);
        actMediaCenterImage->setObjectName(QStringLiteral("actMediaCenterImage"));
        actMediaCenterImage->setCheckable(true);
        btnImageResizeToFit = barButton(tbMedia, "btnImageResizeToFit", QString(), QString());
        btnImageResizeToFit->setDefaultAction(actMediaResizeToFit);
        // Set after setDefaultAction, which puts the action's own text and tool tip on the button
        // and would replace this one.
        btnImageResizeToFit->setToolTip(QStringLiteral("Resize image to fit (Toggles)"));
        btnImageCenterImage = barButton(tbMedia, "btnImageCenterImage", QString(), QString());
        btnImageCenterImage->setDefaultAction(actMediaCenterImage);
        btnImageCenterImage->setToolTip(QStringLiteral("Center image in window (Toggles)"));
        btnSetAsWallpaper = barButton(tbMedia, "btnSetAsWallpaper", QStringLiteral("Wallpaper"),
                                      QStringLiteral("Set current image as windows wallpaper"));
        connect(btnSetAsWallpaper, &QToolButton::clicked, this, &TMediaPage::btnSetAsWallpaperClick);
    }
    btnLoadFromPVList = barButton(tbMedia, "btnLoadFromPVList", QStringLiteral("PVList"), QStringLiteral("Add from PVList"));
    box->addWidget(tbMedia);

    lbCharLinkedMedia = new QListWidget(this);
    lbCharLinkedMedia->setObjectName(QStringLiteral("lbCharLinkedMedia"));
    lbCharLinkedMedia->setVisible(false);
    imgViewer = new TImageView(this);
    imgViewer->setObjectName(QStringLiteral("sbMedia"));
    // The object names differ from the members: a search for "imgViewer" finds the inner picture,
    // while the member imgViewer is the outer widget, named "sbMedia".
    imgViewer->picture()->setObjectName(QStringLiteral("imgViewer"));
    imgViewer->setToolTip(QStringLiteral("Double click to view current image full screen"));
    // The stretch of 1 gives the viewer the height that the tool bar leaves.
    box->addWidget(imgViewer, 1);

    connect(btnImageAdd, &QToolButton::clicked, this, &TMediaPage::btnImageAddClick);
    connect(btnImageDir, &QToolButton::clicked, this, &TMediaPage::btnImageDirClick);
    connect(btnImageDelete, &QToolButton::clicked, this, &TMediaPage::btnImageDeleteClick);
    connect(btnImageCheck, &QToolButton::clicked, this, &TMediaPage::btnImageCheckClick);
    connect(btnImageNext, &QToolButton::clicked, this, &TMediaPage::btnImageNextClick);
    connect(btnImageClear, &QToolButton::clicked, this, &TMediaPage::btnImageClearClick);
    connect(btnImageBack, &QToolButton::clicked, this, &TMediaPage::btnImageBackClick);
    connect(btnLoadFromPVList, &QToolButton::clicked, this, &TMediaPage::btnLoadFromPVListClick);
    connect(imgViewer, &TImageView::doubleClicked, this, &TMediaPage::imgViewerDblClick);
    // Comes last because it needs the buttons to exist; with no entries yet it turns Delete off.
    UpdateStates();
}

void TMediaPage::setEntries(const TStrings& entries)
{
    media_.setEntries(entries);
    syncList();
    // Cleared first because showCurrent loads nothing for an empty list or a missing file, and the
    // former picture would stay in view.
    imgViewer->clear();
    showCurrent();
}

void TMediaPage::Reset()
{
    media_.clear();
    syncList();
    imgViewer->clear();
    UpdateStates();
}

// A missing file gives no warning: its entry still becomes current, which keeps Delete available
// for it. A file that exists but does not load gives a warning and returns before the position is
// touched.
void TMediaPage::LoadImage(const std::string& path)
{
    if (QFileInfo::exists(Q(path))) {
        if (!imgViewer->loadFile(Q(path))) {
            ShowWarning(spec_.WarningTitle, "Unable to load [" + path + "] - Could be corrupt file?");
            return;
        }
    }
    // A path that is not in the list gives -1, which leaves no current picture.
    media_.setIndex(media_.indexOf(path));
    UpdateStates();
}

void TMediaPage::showCurrent()
{
    if (media_.index() >= 0)
        LoadImage(media_.current());
    // Needed besides the call in LoadImage, which is not reached when there is no current entry or
    // the picture fails to load.
    UpdateStates();
}

void TMediaPage::syncList()
{
    lbCharLinkedMedia->clear();
    for (const std::string& e : media_.entries())
        lbCharLinkedMedia->addItem(Q(e));
}

// Although const, this creates the folder on disk, with any missing parents. An empty name creates
// nothing and gives an empty string.
QString TMediaPage::startFolder(const std::string& folder) const
{
    if (folder.empty())
        return QString();
    QDir().mkpath(Q(folder));
    return Q(AddBackslash(folder));
}

void TMediaPage::btnImageAddClick()
{
    // The folder functions in spec_ may be unset, so each is tested before it is called.
    const QStringList chosen =
        platform::chooseOpenFiles(this, QStringLiteral("Load Portrait File"),
                                  startFolder(spec_.DefaultMediaDir ? spec_.DefaultMediaDir() : std::string()),
                                  ToQtFileFilter(kPictureFilter));
    // An empty choice adds nothing, and the steps below then just show the current picture again.
    for (const QString& f : chosen)
        if (QFileInfo(f).isFile())
            media_.append(S(f));
    // A position already set is kept, so adding files does not switch the picture; only a list
    // without one moves to its first entry.
    media_.settle();
    syncList();
    showCurrent();
}

void TMediaPage::btnImageDirClick()
{
    const QString folder =
        platform::chooseFolder(this, QStringLiteral("Browse for directory to scan for files..."),
                               startFolder(spec_.DefaultMediaDir ? spec_.DefaultMediaDir() : std::string()));
    if (folder.isEmpty())
        return;
    // Each new file becomes current, so the page ends on the last one added: two new files after
    // four entries leave position 5. Files already linked do not move it.
    for (const std::string& f : PictureFilesIn(S(folder)))
        if (media_.append(f))
            media_.setIndex(static_cast<int>(media_.entries().size()) - 1);
    // Matters only when no file was new and there was no position, since every successful append
    // above has set one.
    media_.settle();
    syncList();
    showCurrent();
}

void TMediaPage::btnLoadFromPVListClick()
{
    const QString file =
        platform::chooseOpenFile(this, QStringLiteral("Load from PVList file..."),
                                 startFolder(spec_.ProjectMediaDir ? spec_.ProjectMediaDir() : std::string()),
                                 ToQtFileFilter("voskPicta PVList File|*.pvList"));
    if (file.isEmpty())
        return;
    const TPictureListRead list = ReadPictureList(S(file));
    if (!list.Opened) {
        ShowWarning(spec_.WarningTitle, "Cannot read [" + S(file) + "]");
        return;
    }
    // Counts new links only: of 12 existing files with 5 already linked, 7 are reported.
    std::int32_t added = 0;
    for (const std::string& f : list.Existing)
        if (media_.append(f))
            ++added;
    // The author learns which pictures the list names but the disk does not hold.
    std::string missing;
    if (!list.Missing.empty()) {
        missing = "\n" + FormatThousands(static_cast<std::int32_t>(list.Missing.size())) +
                  " listed files were not found:";
        // Names at most ten: with 12 missing, the message gives the count 12, ten paths and a
        // closing "...".
        for (std::size_t i = 0; i < list.Missing.size() && i < 10; ++i)
            missing += "\n" + list.Missing[i];
        if (list.Missing.size() > 10)
            missing += "\n...";
    }
    // Nothing was appended, so the hidden list and the viewer still match media_ and need no
    // refresh.
    if (added == 0) {
        ShowWarning(spec_.WarningTitle, "No files added to linked media!" + missing);
        return;
    }
    media_.settle();
    syncList();
    showCurrent();
    ShowPlainMessage(Q(FormatThousands(added) + " files added to linked media!" + missing));
}

void TMediaPage::btnImageBackClick()
{
    if (media_.back())
        showCurrent();
}

void TMediaPage::btnImageNextClick()
{
    if (media_.next())
        showCurrent();
}

void TMediaPage::btnImageDeleteClick()
{
    // Only ResultNo stops the removal; any other answer goes on.
    if (Ask("Okay to delete this image from linked media?") == TfrmAsk::ResultNo)
        return;
    const bool moved = media_.removeCurrent();
    syncList();
    if (moved)
        showCurrent();
    // An emptied list has no entry to load in place of the removed picture, so the viewer is
    // cleared here.
    if (media_.empty())
        imgViewer->clear();
    // showCurrent runs only when the position moved back, so the buttons are set here for the
    // other cases.
    UpdateStates();
}

void TMediaPage::btnImageCheckClick()
{
    if (Ask("This may remove items, is it okay to continue?") == TfrmAsk::ResultNo)
        return;
    const int removed = media_.removeMissing();
    syncList();
    if (removed > 0)
        ShowPlainMessage(Q(FormatThousands(removed) + " images removed!"));
    if (media_.empty())
        imgViewer->clear();
    // removeMissing has put the position on the first remaining entry, so that picture is shown
    // even if the former one survived the check.
    showCurrent();
}

void TMediaPage::btnImageClearClick()
{
    const int answer = Ask(spec_.ClearQuestion);
    // An answer that is neither Yes nor No keeps the list when ClearOnlyOnYes is set and clears it
    // otherwise.
    if (spec_.ClearOnlyOnYes ? answer != TfrmAsk::ResultYes : answer == TfrmAsk::ResultNo)
        return;
    Reset();
}

void TMediaPage::btnSetAsWallpaperClick()
{
    const std::string file = media_.current();
    // An entry may outlive its file, so the disk is asked at each click and a missing file is
    // passed over silently.
    if (file.empty() || !QFileInfo(Q(file)).isFile())
        return;
    SetDesktopWallpaper(file, 6);
}

void TMediaPage::imgViewerDblClick()
{
    const std::string file = media_.current();
    if (!file.empty() && QFileInfo(Q(file)).isFile())
        ShowMedia(file);
}

void TMediaPage::UpdateStates()
{
    // Back and Next are not switched here; on an empty list they return false and their handlers
    // do nothing.
    const bool current = media_.index() >= 0;
    btnImageDelete->setEnabled(current);
    if (btnSetAsWallpaper)
        btnSetAsWallpaper->setEnabled(current);
}

// Usable without a page, hence the fixed title. Success is silent; a failure shows the reason the
// platform gave.
void SetDesktopWallpaper(const std::string& fileName, int style)
{
    QString why;
    if (!platform::setDesktopWallpaper(Q(fileName), style, &why))
        ShowWarning("Quillaro", "The wallpaper was not changed.\n" + S(why));
}

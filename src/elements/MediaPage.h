#pragma once
// The linked-pictures page of the element editors: its tool bar, the hidden list of paths and the
// viewer, with Add, Add folder, Add from a picture list, Back, Next, Delete, Check and Clear.
#include "elements/MediaList.h"

#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QListWidget;
class QToolBar;
class QToolButton;
class TImageView;

struct TMediaPageSpec {
    std::string WarningTitle;  // "Quillaro :: Character Editor"
    std::string ClearQuestion; // asked by Clear
    bool ClearOnlyOnYes = false;
    // The character editor's viewer options and wallpaper button.
    bool ViewerOptions = false;
    std::function<std::string()> DefaultMediaDir;
    std::function<std::string()> ProjectMediaDir;
};

class TMediaPage : public QWidget {
    Q_OBJECT
public:
    TMediaPage(const TMediaPageSpec& spec, QWidget* parent = nullptr);

    QToolBar* tbMedia = nullptr;
    QToolButton* btnImageAdd = nullptr;
    QToolButton* btnImageDir = nullptr;
    QToolButton* btnImageDelete = nullptr;
    QToolButton* btnImageCheck = nullptr;
    QToolButton* btnImageNext = nullptr;
    QToolButton* btnImageClear = nullptr;
    QToolButton* btnImageBack = nullptr;
    QToolButton* btnImageResizeToFit = nullptr;
    QToolButton* btnImageCenterImage = nullptr;
    QToolButton* btnSetAsWallpaper = nullptr;
    QToolButton* btnLoadFromPVList = nullptr;
    QAction* actMediaResizeToFit = nullptr;
    QAction* actMediaCenterImage = nullptr;
    QListWidget* lbCharLinkedMedia = nullptr; // hidden: the paths
    TImageView* imgViewer = nullptr;

    // The paths, in list order; setting them shows the first.
    TStrings entries() const { return media_.entries(); }
    void setEntries(const TStrings& entries);
    int MediaIndex() const { return media_.index(); }
    const TMediaList& media() const { return media_; }

    // Shows the picture of `path` and makes it current (LoadCharacterImage and its sisters).
    void LoadImage(const std::string& path);
    // Empties the list and the viewer.
    void Reset();

    void btnImageAddClick();
    void btnImageDirClick();
    void btnLoadFromPVListClick();
    void btnImageBackClick();
    void btnImageNextClick();
    void btnImageDeleteClick();
    void btnImageCheckClick();
    void btnImageClearClick();
    void btnSetAsWallpaperClick();
    void imgViewerDblClick();
    // Delete and Set as wallpaper only while a picture is current.
    void UpdateStates();

private:
    void showCurrent();
    void syncList();
    // The folder a picture dialog starts in, made when missing.
    QString startFolder(const std::string& folder) const;

    TMediaPageSpec spec_;
    TMediaList media_;
};

// Sets the picture as the desktop's wallpaper; tells the author when the desktop offers no way.
void SetDesktopWallpaper(const std::string& fileName, int style);

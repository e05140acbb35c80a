/*
 * Shows a portrait picture under a small tool bar and keeps its path in a hidden line edit, which
 * is where fileName reads it from. The buttons and the mouse clicks on the picture lead to the
 * same handlers. A choice runs from the folder callback through the file dialog to the image view,
 * and the path is stored only once the picture has loaded. Both callbacks of the spec may be left
 * unset, as each is tested before it is called.
 */
#include "elements/PortraitBox.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "elements/ImageView.h"
#include "elements/uMedia.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uWarning.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TPortraitBox::TPortraitBox(const TPortraitSpec& spec, QWidget* parent) : QWidget(parent), spec_(spec)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    tbPortrait = new QToolBar(this);
    tbPortrait->setObjectName(QStringLiteral("tbPortrait"));
    const auto add = [this](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(tbPortrait);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        tbPortrait->addWidget(b);
        return b;
    };
    chkPortraitClear = add("chkPortraitClear", QStringLiteral("Clear"), QStringLiteral("Clear the portrait"));
    btnPortraitOpen = add("btnPortraitOpen", QStringLiteral("Open"), QStringLiteral("Choose the portrait"));
    btnViewPortrait = add("btnViewPortrait", QStringLiteral("View"), QStringLiteral("View full screen"));
    box->addWidget(tbPortrait);
    imgPortrait = new TImageView(this);
    imgPortrait->setObjectName(QStringLiteral("sbPortrait"));
    imgPortrait->picture()->setObjectName(QStringLiteral("imgPortrait"));
    imgPortrait->setEnlarge(false);
    imgPortrait->setMinimumSize(160, 160);
    imgPortrait->setToolTip(
        QStringLiteral("Click to browse for image.  Middle Click to view in fullscreen (If filename set)"));
    box->addWidget(imgPortrait, 1);
    txtPortraitFilename = new QLineEdit(this);
    txtPortraitFilename->setObjectName(QStringLiteral("txtPortraitFilename"));
    txtPortraitFilename->setVisible(false);

    connect(chkPortraitClear, &QToolButton::clicked, this, &TPortraitBox::chkPortraitClearClick);
    connect(btnPortraitOpen, &QToolButton::clicked, this, &TPortraitBox::btnPortraitOpenClick);
    connect(btnViewPortrait, &QToolButton::clicked, this, &TPortraitBox::btnViewPortraitClick);
    connect(imgPortrait, &TImageView::clicked, this, &TPortraitBox::btnPortraitOpenClick);
    connect(imgPortrait, &TImageView::middleReleased, this, &TPortraitBox::btnViewPortraitClick);
}

std::string TPortraitBox::fileName() const { return S(txtPortraitFilename->text()); }

void TPortraitBox::setFileName(const std::string& path)
{
    txtPortraitFilename->setText(Q(path));
    // Cleared before the file test, so that an empty path or one without a file does not leave the
    // earlier picture showing beside the new path.
    imgPortrait->clear();
    if (!path.empty() && QFileInfo(Q(path)).isFile())
        imgPortrait->loadFile(Q(path));
}

void TPortraitBox::chkPortraitClearClick()
{
    txtPortraitFilename->clear();
    imgPortrait->clear();
}

void TPortraitBox::btnPortraitOpenClick()
{
    // With no callback or an empty answer, no folder is made and the dialog gets no starting
    // folder. Otherwise mkpath makes the folder, with missing parents, before the dialog is to
    // start in it.
    const std::string folder = spec_.DefaultMediaDir ? spec_.DefaultMediaDir() : std::string();
    if (!folder.empty())
        QDir().mkpath(Q(folder));
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Load Portrait File"),
                                                    folder.empty() ? QString() : Q(AddBackslash(folder)),
                                                    ToQtFileFilter("Image Files|*.jpg;*.jpeg;*.jpe;*.png;*.bmp"));
    // A cancelled dialog gives an empty name; path and picture then stay as they were.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    // This must come before the path is set: a file that cannot be decoded leaves the stored path
    // alone and the folder callback uncalled.
    if (!imgPortrait->loadFile(chosen)) {
        ShowWarning(spec_.WarningTitle, "Unable to load [" + S(chosen) + "] - Could be corrupt file?");
        return;
    }
    txtPortraitFilename->setText(chosen);
    // Choosing /a/b/c.png reports the folder /a/b/, not the file.
    if (spec_.ChosenFolder)
        spec_.ChosenFolder(AddBackslash(S(QFileInfo(chosen).absolutePath())));
}

void TPortraitBox::btnViewPortraitClick()
{
    const std::string path = fileName();
    // A stored path may name a file that has since gone, so it is tested again here and nothing
    // opens without it.
    if (!path.empty() && QFileInfo(Q(path)).isFile())
        ShowMedia(path);
}

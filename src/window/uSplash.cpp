/*
 * Builds a fixed-size, frameless window with a picture filling it and a thin progress bar along
 * its lower edge, and centres it on the primary screen. The constructor creates both children
 * before it calls FormCreate, which loads the picture into one of them. Afterwards the caller
 * drives the bar through SetProgress.
 */
#include "window/uSplash.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

// The resource file is compiled into the static core library, whose unused objects the linker
// would drop: registering it by hand keeps the picture in every program that shows the splash.
static void initResources() { Q_INIT_RESOURCE(resources); }

TfrmSplash::TfrmSplash(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Closing deletes the object, so it must be created with new and not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(SplashWidth, SplashHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, SplashWidth, SplashHeight);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setScaledContents(true);

    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setGeometry(0, SplashHeight - 12, SplashWidth, 12);
    pbar->setRange(0, ProgressSteps);
    pbar->setValue(0);
    pbar->setTextVisible(false);
    pbar->setStyleSheet(QStringLiteral("QProgressBar { background: #d4d4d4; border: none; }"
                                       "QProgressBar::chunk { background: #8a8a8a; }"));
    FormCreate();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmSplash::FormCreate()
{
    // Registration has to come before the pixmap is loaded, or the ":/" path may not resolve.
    initResources();
    Image1->setPixmap(QPixmap(QStringLiteral(":/splash.png")));
}

void TfrmSplash::SetProgress(int step)
{
    // QProgressBar ignores values outside its range, so a step of 7 is brought down to 5 and -1 up
    // to 0 instead of leaving the bar where it was.
    pbar->setValue(std::clamp(step, 0, ProgressSteps));
    pbar->repaint();
}

int TfrmSplash::Progress() const { return pbar->value(); }

/*
 * Checks the splash window in two parts: its fixed look and its progress limit on one that is
 * never shown, then its deletion on one that is shown and closed.
 */
#include "window/uSplash.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(Splash, BorderlessOnTopOutOfTheTaskBarWithPictureAndProgress)
{
    QWidget owner;
    auto* splash = new TfrmSplash(&owner);
    EXPECT_EQ(splash->size(), QSize(512, 246));
    EXPECT_EQ(splash->minimumSize(), splash->maximumSize());
    const Qt::WindowFlags flags = splash->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(splash->windowType(), Qt::SplashScreen); // splash windows stay out of the task bar
    EXPECT_TRUE(splash->isWindow());

    auto* image = splash->findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    ASSERT_FALSE(image->pixmap().isNull());
    // The picture is 10 pixels taller than its 246-pixel label, so the scaled contents squeeze it
    // to fit.
    EXPECT_EQ(image->pixmap().size(), QSize(512, 256));
    EXPECT_TRUE(image->hasScaledContents());
    EXPECT_EQ(image->geometry(), QRect(0, 0, 512, 246));

    auto* bar = splash->findChild<QProgressBar*>(QStringLiteral("pbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 5);
    // 234 + 12 = 246: the bar covers the picture's bottom edge.
    EXPECT_EQ(bar->geometry(), QRect(0, 234, 512, 12));
    splash->SetProgress(3);
    EXPECT_EQ(bar->value(), 3);
    // Past the maximum of 5, a step of 9 reads back as 5.
    splash->SetProgress(9);
    EXPECT_EQ(splash->Progress(), 5);
    delete splash;
}

TEST(Splash, ClosingFreesIt)
{
    QWidget owner;
    QPointer<TfrmSplash> splash = new TfrmSplash(&owner);
    splash->show();
    EXPECT_TRUE(splash->isVisible());
    splash->close();
    // No event loop runs here, so the pending deletion must be delivered by hand before the
    // QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

// The small tool dialogs press OK on Enter once OK is enabled, as every dialog does.
#include "chapters/ChapterToolDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// sendEvent delivers the key before it returns, so a dialog that closes on Enter is already hidden
// when the caller checks it. The event can therefore live on the stack.
void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(ToolDialogKeys, EnterInGlobalReplacePressesOkOnlyWhenItIsEnabled)
{
    TfrmDLGReplace dlg;
    dlg.show();
    dlg.txtSearchText->setFocus();
    // Called by hand, so the state of OK is settled here and not whenever a timer next fires. It
    // runs again after both fields are filled, since only then is OK expected to be enabled.
    dlg.tmrUpdateTimer();
    ASSERT_FALSE(dlg.btnOK->isEnabled());
    pressEnter(dlg.txtSearchText);
    EXPECT_TRUE(dlg.isVisible()) << "nothing to replace yet";

    dlg.txtSearchText->setText(QStringLiteral("colour"));
    dlg.txtReplaceText->setText(QStringLiteral("color"));
    dlg.tmrUpdateTimer();
    ASSERT_TRUE(dlg.btnOK->isEnabled());
    pressEnter(dlg.txtSearchText);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(ToolDialogKeys, TheVersionDialogOpensWithTheCaretInTheTitle)
{
    TfrmDLGVersion dlg;
    dlg.txtGUID->setText(QStringLiteral("{0000}"));
    dlg.show();
    // Handles the pending show and focus events, so that the focus has settled before it is read.
    QApplication::processEvents();
    EXPECT_EQ(dlg.focusWidget(), dlg.txtTitle);
    EXPECT_EQ(dlg.txtGUID->focusPolicy(), Qt::ClickFocus) << "Tab passes over the fixed id";
    EXPECT_TRUE(dlg.txtGUID->isReadOnly());
}

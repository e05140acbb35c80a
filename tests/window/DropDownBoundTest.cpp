// Drop-downs sized to their entries: a long entry never makes the drop-down, and with it its
// window, need more than a line of some thirty characters; short entries keep their room.
#include "window/DropDownBound.h"

#include <QComboBox>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <algorithm>

TEST(DropDownBound, LongEntriesLetTheDropDownNarrowToALineAndShortOnesKeepTheirRoom)
{
    const QString longEntry = QStringLiteral(
        "<table width=100% border=1 class=\"scene\"><tr><td class=\"scene\" valign=\"middle\"><center><h3 align=\"center\">");
    const struct {
        const char* what;
        bool editable;
        QStringList before; // entries it holds when polished
        QStringList after;  // entries it is filled with after that, before it first shows
        bool bound;
    } cases[] = {
        {"short entries", true, {QStringLiteral("* * *")}, {QStringLiteral("<blockquote>")}, false},
        {"a long entry", true, {QStringLiteral("* * *"), longEntry}, {}, true},
        {"a long entry filled in once polished", true, {}, {QStringLiteral("* * *"), longEntry}, true},
        {"a long entry in a list to choose from", false, {longEntry}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QComboBox box;
        box.addItems(c.before);
        box.setEditable(c.editable);
        box.ensurePolished();
        box.addItems(c.after);
        const QStringList entries = c.before + c.after;
        // A drop-down of one line's length, as wide as the bound lets a long one become.
        QComboBox line;
        line.setEditable(c.editable);
        line.setMinimumContentsLength(kDropDownBoundChars);
        const int lineWidth = line.minimumSizeHint().width();
        int widest = 0;
        for (const QString& entry : entries)
            widest = std::max(widest, box.fontMetrics().boundingRect(entry).width());
        if (c.bound) {
            EXPECT_LE(box.minimumSizeHint().width(), lineWidth);
            EXPECT_LT(box.minimumSizeHint().width(), widest);
        } else {
            EXPECT_LT(box.minimumSizeHint().width(), lineWidth) << "a short drop-down is not widened";
            EXPECT_GE(box.minimumSizeHint().width(), widest) << "nor narrowed";
        }
    }
}

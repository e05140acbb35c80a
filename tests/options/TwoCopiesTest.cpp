// Two copies of the program running at once on one settings folder: what each changes (a macro, a
// tag, a work opened, an option in the settings dialog, a switch written at the close) is in the
// settings file whichever closes first.
#include "OptionsTestSupport.h"

#include "options/MacroSets.h"
#include "window/RecentFiles.h"

#include <QFile>
#include <QToolButton>
#include <QTreeWidget>

namespace {

void addMacro(OptionsStudio& s, const char* name, const char* value)
{
    s.runSettings([&](TfrmDLGOptions& d) {
        new QTreeWidgetItem(control<QTreeWidget>(d, "lvTags"), QStringList{QLatin1String(name), QLatin1String(value)});
        return 1;
    });
}

void addCloudTag(OptionsStudio& s, const char* tag)
{
    s.runSettings([&](TfrmDLGOptions& d) {
        ScriptedAnswerer answers;
        answers.then([tag](platform::ModalRequest& req) {
            auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr;
            EXPECT_NE(edit, nullptr);
            if (edit)
                edit->setText(QLatin1String(tag));
            return platform::ModalAnswer{1, {}};
        });
        control<QToolButton>(d, "ToolButton12")->click();
        EXPECT_TRUE(answers.allAnswered());
        return 1;
    });
}

TStrings listOnDisk(const OptionsStudio& s, const char* section)
{
    TStrings items;
    s.onDisk().ReadNumberedList(section, items);
    return items;
}

} // namespace

TEST(TwoCopies, EveryChangeOfEitherCopyOutlivesTheOthersClose)
{
    const std::string work = tp(QStringLiteral("Works/Sweep.quil"));
    testenv::writeFile(QStringLiteral("Works/Sweep.quil"), "[Project]\r\nWordGoal=0\r\n");
    for (const bool aClosesFirst : {true, false}) {
        SCOPED_TRACE(aClosesFirst ? "A closes first" : "B closes first");
        QFile::remove(Q(TSettingsPaths::ForCurrentUser().SettingsFileName));
        auto b = std::make_unique<OptionsStudio>(); // started before A
        auto a = std::make_unique<OptionsStudio>();

        addMacro(*a, "HarbourA", "Quay");
        addCloudTag(*b, "NIGHT");
        a->w.recentFiles().AddToMRU(work);
        EXPECT_EQ(listOnDisk(*a, "GlobalTagCloud"), TStrings{"NIGHT"}) << "B's tag outlives A's opening a work";
        addMacro(*b, "HarbourB", "Pier");
        a->runSettings([](TfrmDLGOptions& d) {
            control<QLineEdit>(d, "txtDefault_Author")->setText(QStringLiteral("Alma"));
            return 1;
        });
        QAction* autoSave = b->act("actSettingsAutoSave");
        autoSave->setChecked(!autoSave->isChecked());
        const bool autoSaveB = autoSave->isChecked();

        (aClosesFirst ? a : b)->w.FormClose();
        (aClosesFirst ? b : a)->w.FormClose();

        const TBigIniFile onDisk = a->onDisk();
        const std::vector<TMacro> macros = ReadMacroSet(onDisk);
        ASSERT_EQ(macros.size(), 2u);
        EXPECT_EQ(macros[0].Name, "HarbourA");
        EXPECT_EQ(macros[0].Value, "Quay");
        EXPECT_EQ(macros[1].Name, "HarbourB");
        EXPECT_EQ(macros[1].Value, "Pier");
        EXPECT_EQ(listOnDisk(*a, "GlobalTagCloud"), TStrings{"NIGHT"});
        EXPECT_EQ(listOnDisk(*a, "FileMRU"), TStrings{work});
        EXPECT_EQ(onDisk.ReadString("Default", "Author", ""), "Alma");
        EXPECT_EQ(onDisk.ReadBool("Options", "AutoSave", !autoSaveB), autoSaveB);
    }
}

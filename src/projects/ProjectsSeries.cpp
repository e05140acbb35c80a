// The projects area's side of the open series: the series object and the save's and load's questions.
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "projects/Series.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTabWidget>

TSeries& ProjectsFront::series()
{
    if (!series_)
        series_ = std::make_shared<TSeries>(main_, *this);
    return *series_;
}

void ProjectsFront::initSeries() { series().init(); }

int ProjectsFront::ProjectWordCount() const { return projectWords(); }

void ProjectsFront::SeriesAfterSave(const std::string& FileName)
{
    TfrmMain& m = main_;
    if (m.work().SeriesFileName.empty())
        return;
    if (!series().IsInSeries(FileName) &&
        Ask("Add " + S(QFileInfo(Q(FileName)).fileName()) + " to series?") == TfrmAsk::ResultYes)
        series().AddProjectToSeries(FileName);
    if (m.work().SeriesModified)
        series().SaveSeries(m.work().SeriesFileName);
}

void ProjectsFront::SeriesAfterLoad(const std::string& FileName)
{
    TfrmMain& m = main_;
    if (m.work().SeriesFileName.empty()) {
        const std::string associated = m.work().ProjectIni->ReadString("Project", "SeriesDoc", std::string());
        if (associated.empty() || !QFileInfo(Q(associated)).isFile())
            return;
        if (Ask("There is a Series document associated, would you like to open it too?") == TfrmAsk::ResultYes) {
            series().LoadSeries(associated);
            m.ui.nbProject->setCurrentIndex(0);
            m.ui.pcProject->setCurrentIndex(0);
            m.ui.pcEditor->setCurrentIndex(0);
            QCoreApplication::processEvents();
        } else {
            // Declining the series ends the work's association with it.
            m.work().ProjectIni->WriteString("Project", "SeriesDoc", std::string());
        }
        return;
    }
    if (!series().IsInSeries(FileName)) {
        if (Ask("Add " + S(QFileInfo(Q(FileName)).fileName()) + " to series?") == TfrmAsk::ResultYes)
            series().AddProjectToSeries(FileName);
        return;
    }
    TBigIniFile doc(m.work().SeriesFileName);
    doc.WriteString("Properties", "Current", m.work().ProjectFileName);
    doc.UpdateFile();
}

void ProjectsFront::OfferSeriesMembership(const std::string& FileName, const std::string& Question)
{
    if (main_.work().SeriesFileName.empty() || series().IsInSeries(FileName))
        return;
    if (Ask(Question) == TfrmAsk::ResultYes)
        series().AddProjectToSeries(FileName);
}

// The e-book wizard command: fills the wizard from the work's "Ebook_Meta" and stores it back on OK.
#include "markup/MarkupFront.h"

#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "core/Settings.h"
#include "core/ProgramSettings.h"
#include "reports/ReportsFront.h"
#include "window/uNotify.h"
#include "markup/EbookExportSupport.h"
#include "markup/ExportCommands.h"
#include "markup/uWizEBook.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSpinBox>
#include <QTimer>

#include <vector>

namespace {

constexpr char kMeta[] = "Ebook_Meta";
const char* const kExportTo[] = {"ExportToEpub", "ExportToMobi", "ExportToAZW3", "ExportToPDF"};

struct TLineKey {
    QLineEdit* TfrmWizEBook::*field;
    const char* key;
    const char* propertiesDefault; // key of "Properties" giving the default, or nullptr for empty
};

const TLineKey kLines[] = {
    {&TfrmWizEBook::txtMeta_Title, "Title", "Title"},
    {&TfrmWizEBook::txtMeta_TitleSort, "TitleSort", nullptr},
    {&TfrmWizEBook::txtMeta_Author, "Author", "Author"},
    {&TfrmWizEBook::txtMeta_AuthorSort, "AuthorSort", nullptr},
    {&TfrmWizEBook::feMeta_Cover, "Cover", "Cover"},
    {&TfrmWizEBook::txtMeta_Tags, "Tags", "Tags"},
    {&TfrmWizEBook::txtMeta_Series, "Series", "Series"},
    {&TfrmWizEBook::memMeta_Blurb, "Blurb", "Summary"},
    {&TfrmWizEBook::txtMeta_MobiISBN, "MobiISBN", nullptr},
    {&TfrmWizEBook::txtMeta_AZW3ISBN, "AZW3ISBN", nullptr},
    {&TfrmWizEBook::txtMeta_EPUBISBN, "EPUBISBN", nullptr},
    {&TfrmWizEBook::txtMeta_PDFISBN, "PDFISBN", nullptr},
};

// Stops the timers that write or upload the work while the wizard is open; starts again those
// that ran.
class TWizardPause {
public:
    TWizardPause(std::initializer_list<QTimer*> timers, bool& editorBusy, QProgressBar* bar, MarkupFront& markup)
        : editorBusy_(editorBusy), bar_(bar), markup_(markup)
    {
        for (QTimer* t : timers)
            if (t && t->isActive()) {
                t->stop();
                stopped_.push_back(t);
            }
        editorBusy_ = true;
        markup_.PlainQuotesMode = true;
    }
    ~TWizardPause()
    {
        markup_.PlainQuotesMode = false;
        editorBusy_ = false;
        for (QTimer* t : stopped_)
            t->start();
        bar_->setValue(0);
    }
    TWizardPause(const TWizardPause&) = delete;
    TWizardPause& operator=(const TWizardPause&) = delete;

private:
    bool& editorBusy_;
    QProgressBar* bar_;
    MarkupFront& markup_;
    std::vector<QTimer*> stopped_;
};

} // namespace

void MarkupFront::actExportEbookWizardExecute()
{
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    ExportRun run(*this);
    TWizardPause paused({timer(TWindowTimer::AutoSave), timer(TWindowTimer::FTP), timer(TWindowTimer::UpdateScenes),
                         timer(TWindowTimer::SaveToProject)},
                        editorBusy(), progressBar(), *this);
    TBigIniFile& doc = *work().ProjectIni;
    TfrmWizEBook wiz(ebookWizardLinks(), window());
    for (const TLineKey& l : kLines) {
        const std::string def = l.propertiesDefault ? doc.ReadString("Properties", l.propertiesDefault, "") : "";
        (wiz.*l.field)->setText(Q(doc.ReadString(kMeta, l.key, def)));
    }
    // "(None)" is how the properties store a work in no series; passed on, the book would claim a
    // series of that name.
    if (wiz.txtMeta_Series->text().trimmed() == QLatin1String("(None)"))
        wiz.txtMeta_Series->clear();
    wiz.chkDefaultCover->setChecked(doc.ReadBool(kMeta, "DefaultCover", true));
    wiz.txtMeta_Publisher->setText(Q(doc.ReadString(
        kMeta, "PublisherName", doc.ReadString("Properties", "PublisherName", prefs().Settings.Author))));
    wiz.txtMeta_PublishedDateButtonClick();
    wiz.txtMeta_Language->setText(Q(doc.ReadString(kMeta, "Language", "English")));
    wiz.seMeta_SeriesIndex->setValue(
        doc.ReadInteger(kMeta, "SeriesOrder", doc.ReadInteger("Properties", "SeriesOrder", 0)));
    // The converter the wizard will run: the one the settings name, else the one on the PATH.
    const std::string converter = EbookConverterProgram();
    wiz.feCalibre->setText(Q(converter));
    for (int i = 0; i < 4; ++i)
        wiz.lbExportTo->item(i)->setCheckState(doc.ReadBool(kMeta, kExportTo[i], true) ? Qt::Checked : Qt::Unchecked);
    wiz.deExportDestination->setText(Q(doc.ReadString(kMeta, "ExportDir", work().ProjectExportDir)));

    if (platform::showModal(wiz) != 1)
        return;
    // "Title" first: a new section is created under this spelling.
    for (const TLineKey& l : kLines)
        doc.WriteString(kMeta, l.key, S((wiz.*l.field)->text()));
    doc.WriteBool(kMeta, "DefaultCover", wiz.chkDefaultCover->isChecked());
    doc.WriteString(kMeta, "PublisherName", S(wiz.txtMeta_Publisher->text()));
    doc.WriteString(kMeta, "PublishedDate", S(wiz.txtMeta_PublishedDate->text()));
    doc.WriteString(kMeta, "Language", S(wiz.txtMeta_Language->text()));
    doc.WriteInteger(kMeta, "SeriesOrder", wiz.seMeta_SeriesIndex->value());
    for (int i = 0; i < 4; ++i)
        doc.WriteBool(kMeta, kExportTo[i], wiz.lbExportTo->item(i)->checkState() == Qt::Checked);
    const std::string destination = S(wiz.deExportDestination->text());
    doc.WriteString(kMeta, "ExportDir", destination);
    // Only a converter the author chose is remembered; one found on the PATH is found again.
    if (S(wiz.feCalibre->text()) != converter)
        prefs().Settings.Calibre = S(wiz.feCalibre->text());
    doc.UpdateFile();
    reports().AwardProjectAchievement("CalibreExport", "Calibre Export Wizard",
                                        "Used the \"Calibre Export Wizard\" for the first time this document!");
    exportsupport::openExportFolder(prefs().Settings, destination);
    work().ProjectExportDir = AddBackslash(destination);
}

/*
 * Runs a five-page wizard that exports the work to as many as four e-book formats through
 * Calibre's converter. A page's position in the stack equals its row in the tree, and that index
 * drives the navigation. btnGenerateClick is the main path: for each ticked format it has an HTML
 * page written, collects the options from the fields, runs the converter and commits the new book
 * over the old one. Events are still handled during a run, so converter_, stopped_ and succeeded_
 * carry its state between RunExternalProgram, the Stop button, the timer and reject.
 */
#include "markup/uWizEBook.h"

#include "core/TitleFileName.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "core/WebAddresses.h"
#include "window/WriterRows.h"
#include "window/uWarning.h"
#include "markup/ConverterRun.h"
#include "markup/EbookConvert.h"
#include "markup/EbookExportSupport.h"
#include "markup/MarkupFront.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be made,
// named and assigned in one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

std::string text(const QLineEdit* e) { return S(e->text()); }

// A line edit with a browse button beside it.
QWidget* withButton(QLineEdit* edit, QPushButton* button)
{
    // The box starts without a parent; adding it to a form row gives it one, and the edit and
    // button then belong to the box.
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(edit);
    row->addWidget(button);
    return box;
}

// The current date in the short date form and the time in the long one. It fills the Published
// Date field and stamps the log lines.
std::string nowText()
{
    const QDateTime now = platform::clock().now();
    return platform::shortDateFormat().toText(now.date()) + " " + platform::longTimeText(now.time());
}

// The converter guesses the order of day and month in a bare date and reads "05 12 2026" as the
// 12th of May; a date in the program's own form is handed over in ISO 8601 with its offset from
// UTC, which it reads exactly. Anything else the author typed goes over as typed.
std::string converterDate(const std::string& typed)
{
    QDateTime when;
    if (!platform::dateTimeFromText(typed, when))
        return typed;
    // A local time printed as ISO carries no offset, so it is first turned into a fixed-offset
    // time. 5 December 2026, 10:30, two hours ahead of UTC, gives "2026-12-05T10:30:00+02:00".
    return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate).toStdString();
}

// One output format: ext ends the book's file name, target serves only for its suffix when the
// options are built, and heading goes to the log.
struct TFormat {
    const char* ext;
    const char* target;
    const char* heading;
};
// The order is a contract: btnGenerateClick uses one index for this table, the rows of lbExportTo
// and its array of ISBN fields, and passes that index to the HTML export as the kind. A new format
// has to take the same position in each of them.
const TFormat kFormats[] = {{".epub", "test.epub", "ePub Publish"},
                            {".mobi", "test.mobi", "MOBI Publish"},
                            {".azw3", "test.AZW3", "AZW3 Publish"},
                            {".pdf", "test.pdf", "PDF Publish"}};

} // namespace

TfrmWizEBook::TfrmWizEBook(TEbookWizardLinks links, QWidget* parent) : QDialog(parent), links_(std::move(links))
{
    setObjectName(QStringLiteral("frmWizEBook"));
    setWindowTitle(QStringLiteral("Quillaro :: Export to e-Book using Calibre"));
    resize(760, 520);

    tvEBook = named(new QTreeWidget, "tvEBook");
    tvEBook->setHeaderHidden(true);
    tvEBook->setMaximumWidth(180);
    nbEBook = named(new QStackedWidget, "nbEBook");
    // The captions must stand in the same order as the pages added to nbEBook further down, since
    // a tree row is used directly as a page index.
    const char* nodes[] = {"Meta Data", "Calibre Setup", "eBook Settings", "General Settings", "Generate eBook(s)"};
    for (const char* n : nodes)
        tvEBook->addTopLevelItem(new TListRow(QStringList{QLatin1String(n)}));

    // Meta data
    pgMetaData = named(new QWidget, "pgMetaData");
    auto* meta = new QFormLayout(pgMetaData);
    txtMeta_Title = named(new QLineEdit, "txtMeta_Title");
    txtMeta_TitleSort = named(new QLineEdit, "txtMeta_TitleSort");
    txtMeta_Author = named(new QLineEdit, "txtMeta_Author");
    txtMeta_AuthorSort = named(new QLineEdit, "txtMeta_AuthorSort");
    txtMeta_PublishedDate = named(new QLineEdit, "txtMeta_PublishedDate");
    btnPublishedDate = named(new QPushButton(QStringLiteral("Today")), "btnPublishedDate");
    txtMeta_Tags = named(new QLineEdit, "txtMeta_Tags");
    btnTag = named(new QPushButton(QStringLiteral("...")), "btnTag");
    memMeta_Blurb = named(new QLineEdit, "memMeta_Blurb");
    txtMeta_Publisher = named(new QLineEdit, "txtMeta_Publisher");
    txtMeta_Series = named(new QLineEdit, "txtMeta_Series");
    seMeta_SeriesIndex = named(new QSpinBox, "seMeta_SeriesIndex");
    // -1 stands for no series number: it is what the field falls back to without a series name,
    // and it is never sent to the converter.
    seMeta_SeriesIndex->setRange(-1, 500);
    txtMeta_Language = named(new QLineEdit, "txtMeta_Language");
    meta->addRow(QStringLiteral("Title"), txtMeta_Title);
    meta->addRow(QStringLiteral("Title (Sort)"), txtMeta_TitleSort);
    meta->addRow(QStringLiteral("Author"), txtMeta_Author);
    meta->addRow(QStringLiteral("Author (Sort)"), txtMeta_AuthorSort);
    meta->addRow(QStringLiteral("Published Date"), withButton(txtMeta_PublishedDate, btnPublishedDate));
    meta->addRow(QStringLiteral("Tags"), withButton(txtMeta_Tags, btnTag));
    meta->addRow(QStringLiteral("Blurb"), memMeta_Blurb);
    meta->addRow(QStringLiteral("Publisher"), txtMeta_Publisher);
    meta->addRow(QStringLiteral("Series"), txtMeta_Series);
    meta->addRow(QStringLiteral("Series Index"), seMeta_SeriesIndex);
    meta->addRow(QStringLiteral("Language"), txtMeta_Language);

    // Converter
    pgCalibreSetup = named(new QWidget, "pgCalibreSetup");
    auto* setup = new QFormLayout(pgCalibreSetup);
    feCalibre = named(new QLineEdit, "feCalibre");
    feCalibreButton = named(new QPushButton(QStringLiteral("...")), "feCalibreButton");
    lblCalibreWebSite = named(new QLabel(QStringLiteral("Calibre Website")), "lblCalibreWebSite");
    lblCalibreWebSite->setCursor(Qt::PointingHandCursor);
    lblCalibreWebSite->setToolTip(QLatin1String(aboutaddress::ConverterSite));
    // A QLabel has no clicked signal, so hover and click reach the dialog through eventFilter. The
    // tooltip doubles as the address that a click opens.
    lblCalibreWebSite->installEventFilter(this);
    setup->addRow(QStringLiteral("ebook-convert.exe"), withButton(feCalibre, feCalibreButton));
    setup->addRow(QString(), lblCalibreWebSite);

    // E-book settings
    pgEBookSettings = named(new QWidget, "pgEBookSettings");
    auto* book = new QFormLayout(pgEBookSettings);
    txtMeta_EPUBISBN = named(new QLineEdit, "txtMeta_EPUBISBN");
    txtMeta_MobiISBN = named(new QLineEdit, "txtMeta_MobiISBN");
    txtMeta_AZW3ISBN = named(new QLineEdit, "txtMeta_AZW3ISBN");
    txtMeta_PDFISBN = named(new QLineEdit, "txtMeta_PDFISBN");
    lbExportTo = named(new QListWidget, "lbExportTo");
    for (const char* item : {"ePUB", "MOBI", "AZW3 (Kindle)", "PDF"}) {
        auto* it = new QListWidgetItem(QLatin1String(item), lbExportTo);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Checked);
    }
    lbExportTo->setMaximumHeight(90);
    chkDefaultCover = named(new QCheckBox(QStringLiteral("Enable Default Cover")), "chkDefaultCover");
    chkDefaultCover->setChecked(true);
    feMeta_Cover = named(new QLineEdit, "feMeta_Cover");
    feMeta_CoverButton = named(new QPushButton(QStringLiteral("...")), "feMeta_CoverButton");
    chkCover = named(new QCheckBox(QStringLiteral("Cover file exists")), "chkCover");
    chkCover->setAttribute(Qt::WA_TransparentForMouseEvents); // read-only: it only reports
    chkCover->setFocusPolicy(Qt::NoFocus);
    book->addRow(QStringLiteral("ePUB ISBN"), txtMeta_EPUBISBN);
    book->addRow(QStringLiteral("MOBI ISBN"), txtMeta_MobiISBN);
    book->addRow(QStringLiteral("AZW3 ISBN"), txtMeta_AZW3ISBN);
    book->addRow(QStringLiteral("PDF ISBN"), txtMeta_PDFISBN);
    book->addRow(QStringLiteral("Export To"), lbExportTo);
    book->addRow(QString(), chkDefaultCover);
    book->addRow(QStringLiteral("Cover"), withButton(feMeta_Cover, feMeta_CoverButton));
    book->addRow(QString(), chkCover);

    // General settings
    pgGeneralSettings = named(new QWidget, "pgGeneralSettings");
    auto* general = new QFormLayout(pgGeneralSettings);
    deExportDestination = named(new QLineEdit, "deExportDestination");
    deExportDestinationButton = named(new QPushButton(QStringLiteral("...")), "deExportDestinationButton");
    general->addRow(QStringLiteral("Export Destination Dir : "), withButton(deExportDestination, deExportDestinationButton));

    // Generate
    pgGenerate = named(new QWidget, "pgGenerate");
    auto* gen = new QVBoxLayout(pgGenerate);
    btnGenerate = named(new QPushButton(QStringLiteral("&Generate...")), "btnGenerate");
    memOutput = named(new QPlainTextEdit, "memOutput");
    memOutput->setReadOnly(true);
    memOutput->setPlainText(QStringLiteral("Click \"Generate\" to start..."));
    btnStop = named(new QPushButton(QStringLiteral("&Stop")), "btnStop");
    btnStop->hide();
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(btnGenerate);
    runRow->addWidget(btnStop);
    runRow->addStretch(1);
    gen->addLayout(runRow);
    gen->addWidget(memOutput);

    // The order here fixes the page indexes: 0 is the meta data, 1 the converter's path and 4 the
    // generate page. The jump to page 1 in btnGenerateClick relies on it.
    for (QWidget* p : {pgMetaData, pgCalibreSetup, pgEBookSettings, pgGeneralSettings, pgGenerate})
        nbEBook->addWidget(p);

    btnBack = named(new QPushButton(QStringLiteral("< &Back")), "btnBack");
    btnNext = named(new QPushButton(QStringLiteral("&Next >")), "btnNext");
    btnOK = named(new QPushButton(QStringLiteral("&OK")), "btnOK");
    btnClose1 = named(new QPushButton(QStringLiteral("&Cancel")), "btnClose1");
    pbar = named(new QProgressBar, "pbar");
    pbar->setTextVisible(false);
    // Polls every 150 ms to bring the Back and Next buttons and the progress bar in line with the
    // current page, so the navigation code need not update them itself.
    tmrUpdate = named(new QTimer(this), "tmrUpdate");
    tmrUpdate->setInterval(150);

    auto* top = new QHBoxLayout;
    top->addWidget(tvEBook);
    top->addWidget(nbEBook, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pbar, 1);
    bottom->addWidget(btnBack);
    bottom->addWidget(btnNext);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnClose1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(tvEBook, &QTreeWidget::itemClicked, this, [this] { tvEBookClick(); });
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    connect(btnPublishedDate, &QPushButton::clicked, this, [this] { txtMeta_PublishedDateButtonClick(); });
    connect(txtMeta_Series, &QLineEdit::editingFinished, this, [this] { txtMeta_SeriesExit(); });
    connect(txtMeta_Series, &QLineEdit::textChanged, this, [this] { txtMeta_SeriesExit(); });
    connect(btnTag, &QPushButton::clicked, this, [this] { btnTagClick(); });
    // An upper-case field: what is typed or pasted, and what the work gives, shows in capitals.
    connect(txtMeta_Tags, &QLineEdit::textChanged, this, [this](const QString& t) {
        // setText below emits textChanged again and so calls this handler once more. That second
        // call finds the text already in capitals and returns, which ends the recursion: "sci-fi"
        // becomes "SCI-FI" and then stays.
        const QString upper = t.toUpper();
        if (upper == t)
            return;
        // setText moves the cursor to the end, which would disturb typing in the middle of the
        // field, so the position is kept and put back.
        const int at = txtMeta_Tags->cursorPosition();
        txtMeta_Tags->setText(upper);
        txtMeta_Tags->setCursorPosition(at);
    });
    connect(feMeta_Cover, &QLineEdit::textChanged, this, [this] { feMeta_CoverChange(); });
    connect(feMeta_CoverButton, &QPushButton::clicked, this, [this] {
        const QString f = platform::chooseOpenFile(this, QStringLiteral("Select Cover File"), feMeta_Cover->text(),
                                                   QStringLiteral("JPEG Images (*.jpg *.jpeg)"));
        if (!f.isEmpty())
            feMeta_Cover->setText(f);
    });
    connect(feCalibreButton, &QPushButton::clicked, this, [this] {
        const QString f = platform::chooseOpenFile(this, QStringLiteral("ebook-convert.exe"), feCalibre->text(),
                                                   QStringLiteral("eBook-Convert (ebook-convert.exe ebook-convert)"));
        if (!f.isEmpty())
            feCalibre->setText(f);
    });
    connect(deExportDestinationButton, &QPushButton::clicked, this, [this] {
        const QString f = platform::chooseFolder(this, QStringLiteral("Export Destination Dir"), deExportDestination->text());
        if (!f.isEmpty())
            deExportDestination->setText(f);
    });
    connect(btnGenerate, &QPushButton::clicked, this, [this] { btnGenerateClick(); });
    connect(btnStop, &QPushButton::clicked, this, [this] { stopConverter(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose1, &QPushButton::clicked, this, &QDialog::reject);

    showPage(0);
    // Called once by hand so that the buttons and the bar are right before the first tick.
    tmrUpdateTimer();
    tmrUpdate->start();
}

// Moves the stack and the tree together. Setting the current item does not emit itemClicked, so
// tvEBookClick is not run by this.
void TfrmWizEBook::showPage(int index)
{
    nbEBook->setCurrentIndex(index);
    tvEBook->setCurrentItem(tvEBook->topLevelItem(index));
}

void TfrmWizEBook::btnNextClick()
{
    if (nbEBook->currentIndex() < nbEBook->count() - 1)
        showPage(nbEBook->currentIndex() + 1);
}

void TfrmWizEBook::btnBackClick()
{
    if (nbEBook->currentIndex() > 0)
        showPage(nbEBook->currentIndex() - 1);
}

void TfrmWizEBook::tvEBookClick()
{
    // indexOfTopLevelItem gives -1 when there is no current top-level row, and the page then
    // stays.
    const int i = tvEBook->indexOfTopLevelItem(tvEBook->currentItem());
    if (i >= 0)
        nbEBook->setCurrentIndex(i);
}

void TfrmWizEBook::tmrUpdateTimer()
{
    // RunExternalProgram has disabled Back and Next for the length of the run; a tick in the
    // middle of it would enable them again.
    if (converting())
        return;
    const int i = nbEBook->currentIndex();
    btnBack->setEnabled(i > 0);
    btnNext->setEnabled(i < nbEBook->count() - 1);
    if (pbar->maximum() != 0) { // not while the marquee runs
        // With five pages the range is 0 to 4, so the third page, index 2, shows the bar half
        // full.
        pbar->setRange(0, nbEBook->count() - 1);
        pbar->setValue(i);
    }
}

void TfrmWizEBook::txtMeta_PublishedDateButtonClick() { txtMeta_PublishedDate->setText(Q(nowText())); }

// Keeps the series number in step with the series name. An empty name gives -1, a name with -1 or
// 0 gives 1, and a number already chosen, such as 3, is left alone.
void TfrmWizEBook::txtMeta_SeriesExit()
{
    if (txtMeta_Series->text().trimmed().isEmpty())
        seMeta_SeriesIndex->setValue(-1);
    else if (seMeta_SeriesIndex->value() <= 0)
        seMeta_SeriesIndex->setValue(1);
}

void TfrmWizEBook::btnTagClick()
{
    // The field turns the editor's rows into capitals.
    if (const std::optional<std::string> tags = links_.editTagList(text(txtMeta_Tags)))
        txtMeta_Tags->setText(Q(*tags));
}

void TfrmWizEBook::feMeta_CoverChange()
{
    // A folder does not count as a cover, as isFile is asked rather than mere existence. A cover
    // that is found switches the default cover off, but losing it again does not switch the
    // default back on.
    const bool exists = !feMeta_Cover->text().isEmpty() && QFileInfo(feMeta_Cover->text()).isFile();
    chkCover->setChecked(exists);
    if (exists)
        chkDefaultCover->setChecked(false);
}

void TfrmWizEBook::lblCalibreWebSiteClick()
{
    if (!lblCalibreWebSite->toolTip().isEmpty())
        platform::openUrl(QUrl(lblCalibreWebSite->toolTip()));
}

bool TfrmWizEBook::eventFilter(QObject* watched, QEvent* event)
{
    // Entering makes the label bold and underlined and leaving undoes both, after which the event
    // goes on to the base class. A mouse release opens the site and ends there by returning true.
    if (watched == lblCalibreWebSite) {
        QFont f = lblCalibreWebSite->font();
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
            f.setBold(event->type() == QEvent::Enter);
            f.setUnderline(event->type() == QEvent::Enter);
            lblCalibreWebSite->setFont(f);
            break;
        case QEvent::MouseButtonRelease: lblCalibreWebSiteClick(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmWizEBook::log(const std::string& line) { addToLog(Q(line)); }

void TfrmWizEBook::addToLog(const QString& lines)
{
    memOutput->appendPlainText(lines);
    // The author watches the newest line, also after scrolling up to read an older one.
    QScrollBar* bar = memOutput->verticalScrollBar();
    bar->setValue(bar->maximum());
}

std::string TfrmWizEBook::stamp() const { return nowText(); }

// Appends the options the fields call for and leaves those already in the list untouched. Each one
// is a single name=value string, such as "--title=My Book", so spaces in a value need no quoting.
void TfrmWizEBook::BuildEbookConvertParams(std::vector<std::string>& options, const std::string& target) const
{
    QCoreApplication::processEvents();
    // Only the suffix of target matters here: "test.AZW3" gives "azw3". No file of that name is
    // opened.
    const std::string ext = S(QFileInfo(Q(target)).suffix().toLower());
    // Skips empty values, so an unfilled field sends no option at all rather than an empty one.
    const auto add = [&options](const char* name, const std::string& value) {
        if (!value.empty())
            options.push_back(std::string(name) + "=" + value);
    };
    add("--title", text(txtMeta_Title));
    add("--title-sort", text(txtMeta_TitleSort));
    add("--authors", markup::ConverterAuthors(text(txtMeta_Author)));
    add("--author-sort", text(txtMeta_AuthorSort));
    add("--publisher", text(txtMeta_Publisher));
    add("--pubdate", converterDate(text(txtMeta_PublishedDate)));
    add("--series", text(txtMeta_Series));
    // The number goes over only beside a series name. 0 still passes this test, while -1 does not.
    if (!text(txtMeta_Series).empty() && seMeta_SeriesIndex->value() >= 0)
        add("--series-index", std::to_string(seMeta_SeriesIndex->value()));
    add("--tags", text(txtMeta_Tags));
    add("--language", text(txtMeta_Language));
    add("--comments", text(memMeta_Blurb));
    // A switch without a value, so it is pushed directly, since add would drop it. It is sent for
    // ePub alone.
    if (!chkDefaultCover->isChecked() && ext == "epub")
        options.push_back("--no-default-epub-cover");
    // The tick dates from the last change of the cover field, so the file is looked for again in
    // case it has gone since.
    if (chkCover->isChecked() && QFileInfo(feMeta_Cover->text()).isFile())
        add("--cover", text(feMeta_Cover));
    QCoreApplication::processEvents();
}

void TfrmWizEBook::RunExternalProgram(const std::string& program, const std::vector<std::string>& options,
                                      std::vector<std::string>& output)
{
    // This joined text is only for the log, one option to a line; the converter gets the separate
    // arguments built below.
    std::string commandLine;
    for (std::size_t i = 0; i < options.size(); ++i)
        commandLine += (i ? "\n" : "") + options[i];
    log(stamp() + " : EXE Filename : (" + program + ")");
    log(stamp() + " : Command Line : (" + commandLine + ")");
    // Each option is one argument, cleaned of line breaks; the program is started directly.
    QStringList args;
    for (const std::string& o : options) {
        // Line breaks are removed without a space in their place, so "a\nb" becomes "ab". An
        // option left empty after trimming is dropped.
        QString a = Q(o);
        a.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        a = a.trimmed();
        if (!a.isEmpty())
            args << a;
    }
    output.clear();
    log(stamp() + " : Running external program...");
    // A long book takes the converter minutes (a PDF through its web engine may never end): the
    // window goes on drawing and answering, shows the converter's lines as they come and lets
    // the author stop it, rather than freezing until it is done.
    markup::TConverterProcess run;
    // run lives on this stack frame, so converter_ may point to it only until the run returns.
    // While it is set, converting() is true, and Stop and reject can reach the process through it.
    converter_ = &run;
    // The way off the generate page and a second run are closed; a Stop of its own, so that a
    // click meant to stop a run that has just ended never starts a new one.
    for (QWidget* w : std::initializer_list<QWidget*>{btnBack, btnNext, btnOK, tvEBook, btnGenerate})
        w->setEnabled(false);
    btnStop->show();
    // The callback may get several lines at once: they are shown as one block but stored in output
    // one entry to a line.
    const bool ran = run.run(Q(program), args, [this, &output](const QString& lines) {
        addToLog(lines);
        for (const QString& l : lines.split(QLatin1Char('\n')))
            output.push_back(S(l));
    });
    // Has to be cleared before tmrUpdateTimer is called below, which returns at once while a
    // converter is set.
    converter_ = nullptr;
    btnStop->hide();
    // Back and Next are missing from this list because their state depends on the page;
    // tmrUpdateTimer sets them just after.
    for (QWidget* w : std::initializer_list<QWidget*>{btnOK, tvEBook, btnGenerate})
        w->setEnabled(true);
    tmrUpdateTimer();
    succeeded_ = run.succeeded();
    if (!ran)
        log(stamp() + " : Error with external program!");
    else if (run.stopped()) {
        // Stays set after this call, so btnGenerateClick starts none of the remaining formats.
        stopped_ = true;
        log(stamp() + " : Stopped by the author.");
    }
    log(stamp() + " : Finished external program...");
}

bool TfrmWizEBook::converting() const { return converter_ != nullptr; }

// Does nothing when no converter is running, so a late click on Stop is harmless.
void TfrmWizEBook::stopConverter()
{
    if (converter_)
        converter_->stop();
}

void TfrmWizEBook::reject()
{
    // Cancel, Escape and the window's close button all come here. During a run they only stop the
    // converter and leave the dialog open, because RunExternalProgram is still at work on its
    // widgets; once the run has ended, a further attempt closes it.
    if (converting()) {
        stopConverter();
        return;
    }
    QDialog::reject();
}

void TfrmWizEBook::btnGenerateClick()
{
    if (converting())
        return;
    // Cleared for each new run; a stop left over from the last one would make the loop skip every
    // ticked format.
    stopped_ = false;
    const std::string program = text(feCalibre);
    if (program.empty() || !QFileInfo(Q(program)).isFile()) {
        ShowWarning("Quillaro", "No Calibre (ebook-convert.exe) File Given, or Incorrect Filename!");
        // feCalibre sits on page 1, which has to be the current page before the field can take the
        // focus.
        showPage(1);
        QCoreApplication::processEvents();
        QThread::msleep(10);
        feCalibre->setFocus();
        return;
    }
    links_.refreshChapterList();
    // A range of 0 to 0 turns the bar into a moving marquee, and tmrUpdateTimer then leaves it
    // alone. Each way out from here on must therefore restore the range, as the early return and
    // the end of the method do.
    pbar->setRange(0, 0);
    memOutput->clear();
    log("Starting eBook publish using Calibre...");
    log("Started: " + nowText());
    log("----------------------------------------------");
    MarkupFront& markup = links_.markup;
    const QLineEdit* isbn[] = {txtMeta_EPUBISBN, txtMeta_MobiISBN, txtMeta_AZW3ISBN, txtMeta_PDFISBN};
    std::vector<std::string> pages;
    // The pages live in a folder of this run only (mode 0700): another user of the machine can
    // neither read the work from them nor plant a link under a name they could guess.
    QTemporaryDir work(Q(AddBackslash(GetTempFolder()) + "quillaro-ebook-XXXXXX"));
    if (!work.isValid()) {
        log("Failed to create a temporary folder in " + GetTempFolder());
        pbar->setRange(0, nbEBook->count() - 1);
        pbar->setValue(nbEBook->currentIndex());
        return;
    }
    // The books not made; a run with any is never reported as complete.
    std::vector<std::string> notMade;
    // kind is the shared index into the list rows, kFormats and isbn: 0 is ePub, 1 MOBI, 2 AZW3
    // and 3 PDF.
    for (int kind = 0; kind < 4; ++kind) {
        if (lbExportTo->item(kind)->checkState() != Qt::Checked)
            continue;
        const TFormat& f = kFormats[kind];
        // The book is named after the work: a title must not lead out of the chosen folder.
        const std::string output =
            AddBackslash(text(deExportDestination)) + exportsupport::proposedFileName(links_.work, f.ext);
        // After a stop the loop still goes through the remaining ticked formats, so that each is
        // listed as not made.
        if (stopped_) {
            notMade.push_back(output);
            continue;
        }
        // One page per format, each its own name, even when the tick count has not moved.
        std::string page = S(work.path()) + "/" + std::to_string(platform::clock().tickCount());
        // The first page has the bare tick count and later ones add their kind. With a count of
        // 5000 throughout, ePub and PDF get "5000.html" and "5000-3.html".
        if (!pages.empty())
            page += "-" + std::to_string(kind);
        page += ".html";
        pages.push_back(page);
        log("Generating Compatible HTML Export...");
        QCoreApplication::processEvents();
        // The flag belongs to the shared markup object, so it is set for the ePub export only and
        // put back right after, before any way out of this pass. Otherwise it would carry over
        // into later exports.
        markup.EbookQuoteReferences = kind == markup::ebEPUB;
        const bool written = markup.ExportEbookHTML(page, false, "", 0, kind);
        markup.EbookQuoteReferences = false;
        // A page that was reported as written but is not on the disk counts as a failure too,
        // since the converter would have nothing to read.
        if (!written || !QFileInfo::exists(Q(page))) {
            log("Failed to create output: \"" + page + "\"");
            notMade.push_back(output);
            continue;
        }
        // The converter writes beside the book; the old book is replaced only by a whole new one.
        markup::TBookReplacement book(Q(output));
        if (book.workingName().isEmpty()) {
            log("Failed to create output: \"" + output + "\" (its folder takes no new file)");
            notMade.push_back(output);
            continue;
        }
        // The converter takes its input and output files by position, so these two come first and
        // the named options follow.
        std::vector<std::string> options{page, S(book.workingName())};
        if (!text(isbn[kind]).empty())
            options.push_back("--isbn=" + text(isbn[kind]));
        BuildEbookConvertParams(options, f.target);
        const std::vector<std::string> contents = markup::ContentsArguments();
        options.insert(options.end(), contents.begin(), contents.end());
        log("Done Generating Compatible HTML Export");
        log(f.heading);
        log("------------");
        std::vector<std::string> collected;
        RunExternalProgram(program, options, collected);
        log("------------");
        // Tested before the result, so a stopped run never reaches commit. Leaving the pass
        // destroys book without a commit.
        if (stopped_) {
            // What a stopped converter left is removed with the working name; an older book stays.
            log("Stopped: \"" + output + "\" was not made; the formats after it were not started");
            notMade.push_back(output);
            continue;
        }
        QString why;
        // commit runs only after the converter succeeded, so why is filled only when the
        // replacement itself fails. The messages below tell the two cases apart.
        if (succeeded_ && book.commit(&why)) {
            log(output + " - Created successfully!");
            continue;
        }
        if (!succeeded_)
            log("Failed to create output: \"" + output + "\"");
        else
            log("Failed to create output: \"" + output + "\" (" + S(why) + ")");
        notMade.push_back(output);
    }
    log("-----------------");
    if (notMade.empty()) {
        log("Completed Publish");
    } else {
        log("Publish Failed - not created:");
        for (const std::string& book : notMade)
            log("  " + book);
    }
    log("-----------------");
    // The HTML pages were needed only as converter input. The temporary folder itself goes when
    // work is destroyed at the end of the method.
    for (const std::string& p : pages)
        QFile::remove(Q(p));
    // Ends the marquee and shows the page position again; with a maximum above 0 the timer takes
    // the bar over once more.
    pbar->setRange(0, nbEBook->count() - 1);
    pbar->setValue(nbEBook->currentIndex());
}

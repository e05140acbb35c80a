/*
 * Runs a three-page dialog that settles a project's file name, collects its basic properties and
 * ends with Finish. The constructor builds the pages and wires the signals, and a repeating timer
 * keeps the buttons and the progress bar in step with the current page and the file name. Next on
 * the first page and Finish both go through confirmFileName(), which asks its questions once for a
 * given name and remembers the answer in confirmedName_. Nothing here writes the project file:
 * after accept() the values stay in the public fields.
 */
#include "projects/uWizNewProject.h"

#include "core/Categories.h"

#include "core/ProgramFolder.h"
#include "platform/Modal.h"
#include "window/uAsk.h"
#include "window/uWarning.h"
#include "platform/Str.h"
#include "projects/ProjectNames.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    // The heading scales with the platform's font: a default of 10 points gives 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    l->setFont(f);
    return l;
}

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox* categoryBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // Text typed by the user is accepted but does not join the entries, so textPosition() reports
    // -1 for it.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

TfrmWizNewProject::TfrmWizNewProject(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmWizNewProject"));
    setWindowTitle(QStringLiteral("New Project Wizard"));
    resize(592, 315);

    auto* col = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    imgWizard = new QLabel(this);
    imgWizard->setObjectName(QStringLiteral("imgWizard"));
    body->addWidget(imgWizard);
    nbWizard = new QStackedWidget(this);
    nbWizard->setObjectName(QStringLiteral("nbWizard"));
    body->addWidget(nbWizard, 1);
    col->addLayout(body, 1);

    // Page 0: the file name.
    auto* welcome = new QWidget(nbWizard);
    welcome->setObjectName(QStringLiteral("pgWelcome"));
    auto* wcol = new QVBoxLayout(welcome);
    wcol->addWidget(heading(QStringLiteral("Welcome to the New Project Wizard"), welcome));
    auto* intro = new QLabel(
        QStringLiteral("This wizard creates a new project file and sets up its basic properties. Choose where the "
                       "project file goes, then press \"Next\"."),
        welcome);
    intro->setWordWrap(true);
    wcol->addWidget(intro);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Project Filename : "), welcome));
    feFilename = lineEdit("feFilename", welcome);
    fileRow->addWidget(feFilename, 1);
    feFilenameButton = new QToolButton(welcome);
    feFilenameButton->setObjectName(QStringLiteral("feFilenameButton"));
    feFilenameButton->setText(QStringLiteral("..."));
    fileRow->addWidget(feFilenameButton);
    wcol->addLayout(fileRow);
    wcol->addStretch(1);
    nbWizard->addWidget(welcome);

    // Page 1: the basic properties.
    auto* props = new QWidget(nbWizard);
    props->setObjectName(QStringLiteral("Page2"));
    auto* pcol = new QVBoxLayout(props);
    pcol->addWidget(heading(QStringLiteral("Basic Properties"), props));
    auto* hint = new QLabel(
        QStringLiteral("Use this page to setup the basic properties of the project, then \"Next\" for more..."), props);
    hint->setWordWrap(true);
    pcol->addWidget(hint);
    auto* form = new QFormLayout;
    txtProj_Title = lineEdit("txtProj_Title", props);
    txtProj_Author = lineEdit("txtProj_Author", props);
    txtProj_WWW = lineEdit("txtProj_WWW", props);
    cboProj_Category = categoryBox("cboProj_Category", props);
    cboProj_SubCategory = categoryBox("cboProj_SubCategory", props);
    cboProj_Rating = new QComboBox(props);
    cboProj_Rating->setObjectName(QStringLiteral("cboProj_Rating"));
    cboProj_Rating->addItems({"K", "K+", "T", "M", "MA"});
    cboProj_Rating->setCurrentIndex(0);
    txtProj_Copyright = lineEdit("txtProj_Copyright", props);
    txtProj_EMail = lineEdit("txtProj_EMail", props);
    form->addRow(QStringLiteral("Title : "), txtProj_Title);
    form->addRow(QStringLiteral("Author : "), txtProj_Author);
    form->addRow(QStringLiteral("WWW : "), txtProj_WWW);
    form->addRow(QStringLiteral("Category : "), cboProj_Category);
    form->addRow(QStringLiteral("Sub-Category : "), cboProj_SubCategory);
    form->addRow(QStringLiteral("Fiction Rating : "), cboProj_Rating);
    form->addRow(QStringLiteral("Copyright Notice : "), txtProj_Copyright);
    form->addRow(QStringLiteral("E-Mail : "), txtProj_EMail);
    pcol->addLayout(form);
    pcol->addStretch(1);
    nbWizard->addWidget(props);
    // Must come after both category boxes exist, since setCategories() walks over the two
    // pointers.
    setCategories(DefaultProjectCategories());

    // Page 2: done.
    auto* done = new QWidget(nbWizard);
    done->setObjectName(QStringLiteral("Page3"));
    auto* dcol = new QVBoxLayout(done);
    dcol->addWidget(heading(QStringLiteral("Wizard Complete!"), done));
    auto* doneText = new QLabel(QStringLiteral("You're done with the wizard, now press the \"Finish\" button below to "
                                               "create then load your finished project file."),
                                done);
    doneText->setWordWrap(true);
    dcol->addWidget(doneText);
    btnComplete = new QPushButton(QStringLiteral("&Finish"), done);
    btnComplete->setObjectName(QStringLiteral("btnComplete"));
    dcol->addWidget(btnComplete, 0, Qt::AlignLeft);
    dcol->addStretch(1);
    nbWizard->addWidget(done);

    auto* bottom = new QHBoxLayout;
    pbWizard = new QProgressBar(this);
    pbWizard->setObjectName(QStringLiteral("pbWizard"));
    // The range matches the page indexes 0 to 2, so the page number serves directly as the bar's
    // value.
    pbWizard->setRange(0, 2);
    pbWizard->setValue(0);
    pbWizard->setTextVisible(false);
    bottom->addWidget(pbWizard, 1);
    btnBack = new QPushButton(QStringLiteral("Back"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = new QPushButton(QStringLiteral("Next"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnBack, btnNext, btnCancel}) {
        // Push buttons in a QDialog are auto-default. Turning that off keeps Enter in a text field
        // from pressing Back, Next or Cancel.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    col->addLayout(bottom);

    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnComplete, &QPushButton::clicked, this, [this] {
        // The name is checked again here because the field may have changed since Next was
        // pressed. An unchanged name passes without a second question, and a refusal leaves the
        // dialog open.
        if (confirmFileName())
            accept();
    });
    connect(feFilenameButton, &QToolButton::clicked, this, [this] { feFilenameButtonClick(); });
    // Covers leaving the field and pressing Enter. confirmFileName() calls the same method itself,
    // so it does not depend on this signal having come first.
    connect(feFilename, &QLineEdit::editingFinished, this, [this] { feFilenameExit(); });
    connect(txtProj_Author, &QLineEdit::textChanged, this, [this](const QString& author) { txtProj_AuthorChange(author); });
    tmrUpdateButtonsEtc = new QTimer(this);
    tmrUpdateButtonsEtc->setObjectName(QStringLiteral("tmrUpdateButtonsEtc"));
    // No signal reports typing in the file-name field to the buttons, so this tick, four times a
    // second, is what enables Next and Finish while a name is being typed.
    tmrUpdateButtonsEtc->setInterval(250);
    connect(tmrUpdateButtonsEtc, &QTimer::timeout, this, [this] { tmrUpdateButtonsEtcTimer(); });
    tmrUpdateButtonsEtc->start();

    // The last steps need all the widgets above. The direct call to the timer's method sets the
    // buttons at once, without waiting for the first tick.
    FormCreate();
    nbWizard->setCurrentIndex(0);
    tmrUpdateButtonsEtcTimer();
}

void TfrmWizNewProject::FormCreate()
{
    const std::string picture = ProgramDataDir().empty() ? std::string() : ProgramHelpImageDir() + "wizNewProject.jpg";
    const QPixmap pixmap(Q(picture));
    // Without a data folder or a readable picture the label is hidden, which gives its space to
    // the pages.
    if (picture.empty() || pixmap.isNull()) {
        imgWizard->hide();
        return;
    }
    imgWizard->setPixmap(pixmap.scaledToHeight(260, Qt::SmoothTransformation));
    imgWizard->show();
}

void TfrmWizNewProject::setCategories(const QStringList& categories)
{
    for (QComboBox* box : {cboProj_Category, cboProj_SubCategory}) {
        // Clearing drops the current choice together with the entries, so positions set with
        // selectPosition() have to be set again after this call.
        box->clear();
        box->addItems(categories);
    }
}

void TfrmWizNewProject::selectPosition(QComboBox* box, int index)
{
    // With five entries, 4 selects the last one, -1 selects none, and 5 or -2 falls back to the
    // first entry.
    box->setCurrentIndex(index >= -1 && index < box->count() ? index : 0);
    // Setting the index to -1 changes nothing in a box that already stands at -1, so text typed
    // there has to be cleared separately. On a box that is not editable this has no effect.
    if (index == -1)
        box->setEditText(QString());
}

// The match is exact and case-sensitive, so a typed "drama" is not found under "Drama". Of
// duplicate entries the first is reported.
int TfrmWizNewProject::textPosition(const QComboBox* box) { return box->findText(box->currentText()); }

void TfrmWizNewProject::fillTitleFromFileName()
{
    // Only an empty title is filled, so a typed one survives moving between pages. A title the
    // user has cleared is filled again at the next move. Only the last suffix is cut:
    // "My.First.quil" gives "My.First".
    if (txtProj_Title->text().isEmpty())
        txtProj_Title->setText(QFileInfo(feFilename->text().trimmed()).completeBaseName());
}

bool TfrmWizNewProject::confirmFileName()
{
    // Brings the typed text into its final form first, so that the comparison with confirmedName_
    // and the tests on disk use the same name.
    feFilenameExit();
    QString name = feFilename->text();
    if (name.isEmpty())
        return false;
    // A bare name goes where the browse dialog would have started.
    if (QFileInfo(name).isRelative() && !InitialDir.isEmpty()) {
        name = QDir(InitialDir).absoluteFilePath(name);
        feFilename->setText(name);
    }
    // Comes after the bare name has been made absolute, because that is the form stored. Without
    // this shortcut Finish would repeat the question about replacing a file that was already
    // answered on the first page.
    if (name == confirmedName_)
        return true;
    const QString folder = QFileInfo(name).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        // Any answer other than Yes counts as a refusal and puts the focus back on the name.
        if (Ask("The folder " + S(folder) + " does not exist.\nCreate it?") != TfrmAsk::ResultYes) {
            feFilename->setFocus();
            return false;
        }
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            ShowWarning("New Project Wizard", "The folder " + S(folder) + " could not be created.");
            feFilename->setFocus();
            return false;
        }
    }
    // Only the consent is taken here; the existing file is not touched.
    if (QFileInfo::exists(name) &&
        Ask("The file " + S(name) + " exists already.\nReplace it with the new work?") != TfrmAsk::ResultYes) {
        feFilename->setFocus();
        return false;
    }
    // Reached only when no question was refused, so a rejected name is asked about again next
    // time. Just the latest accepted name is remembered: switching to another name and back brings
    // the questions up again.
    confirmedName_ = name;
    return true;
}

void TfrmWizNewProject::btnNextClick()
{
    // The name is settled on its own page, before anything else is typed.
    if (nbWizard->currentIndex() == 0 && !confirmFileName())
        return;
    // The last page has index 2, so the step stops there.
    if (nbWizard->currentIndex() < 2)
        nbWizard->setCurrentIndex(nbWizard->currentIndex() + 1);
    fillTitleFromFileName();
    tmrUpdateButtonsEtcTimer();
}

void TfrmWizNewProject::btnBackClick()
{
    if (nbWizard->currentIndex() > 0)
        nbWizard->setCurrentIndex(nbWizard->currentIndex() - 1);
    // The title is offered on the way back too, so each move between pages leaves it filled if a
    // file name is present.
    fillTitleFromFileName();
    tmrUpdateButtonsEtcTimer();
}

void TfrmWizNewProject::feFilenameButtonClick()
{
    const QString current = feFilename->text().trimmed();
    // The dialog opens at the name already typed, or else in the start folder. Cancelling returns
    // an empty string and leaves the field as it was.
    const QString start = current.isEmpty() ? InitialDir : current;
    const QString chosen = platform::chooseSaveFile(this, QStringLiteral("Create New Project File"), start,
                                                    QStringLiteral("voskQuillaro Project Files (*.quil)"));
    if (!chosen.isEmpty())
        feFilenameAcceptFileName(chosen);
}

void TfrmWizNewProject::feFilenameAcceptFileName(const QString& chosen)
{
    // A chosen name gets the same treatment as a typed one. It is not confirmed yet; that happens
    // at Next or Finish.
    feFilename->setText(Q(WorkFileName(S(chosen.trimmed()))));
}

void TfrmWizNewProject::feFilenameExit()
{
    const QString text = feFilename->text().trimmed();
    if (!text.isEmpty())
        feFilename->setText(Q(WorkFileName(S(text))));
}

// Derives the state from the page and the file name alone, so it can be called at any time. Back
// is off on page 0, Next needs a name there and is off on page 2, and Finish needs a name
// throughout.
void TfrmWizNewProject::tmrUpdateButtonsEtcTimer()
{
    const int page = nbWizard->currentIndex();
    const bool named = !feFilename->text().trimmed().isEmpty();
    btnBack->setEnabled(page == 1 || page == 2);
    btnNext->setEnabled(page == 1 || (page == 0 && named));
    pbWizard->setValue(page);
    btnComplete->setEnabled(named);
}

void TfrmWizNewProject::txtProj_AuthorChange(const QString& author)
{
    // A notice made from the author who stood in the field follows the new one; a notice in the
    // author's own words stays as written.
    static const QRegularExpression madeNotice(QStringLiteral("^(Copyright \u00A9 \\d{4}, )(.*)$"));
    // The first group keeps the prefix with its year and the second holds the author. With "Ann"
    // as both the last author and the notice's ending, typing one more letter makes both end in
    // "Anna". A notice ending in "Ann and others" does not equal the last author and is kept.
    const QRegularExpressionMatch notice = madeNotice.match(txtProj_Copyright->text());
    if (notice.hasMatch() && notice.captured(2) == shownAuthor_)
        txtProj_Copyright->setText(notice.captured(1) + author);
    // Updated on every change, even when the notice was left alone, since the next keystroke is
    // compared with the text that stood in the field just before it.
    shownAuthor_ = author;
}

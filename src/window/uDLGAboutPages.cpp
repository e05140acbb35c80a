// The about box's pages: their controls, captions and descriptive texts.
#include "window/AboutLinks.h"
#include "window/uDLGAbout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes an empty page and hands back two things: the page as the result and its layout through the
// reference. The layout belongs to the page. The page is only a child of the given parent until
// buildPages adds it to the stack.
QWidget* newPage(QWidget* parent, QVBoxLayout*& layout)
{
    auto* page = new QWidget(parent);
    layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 4, 4, 4);
    return page;
}

// Starts from the label's own font and changes only size and weight, so the heading keeps the font
// family of the box.
QLabel* title(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(18);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Word wrap lets the text run over several lines; without it a long sentence would ask for more
// width than the fixed-size box has.
QLabel* paragraph(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// For texts that may be longer than the page: the control scrolls, and the text can still be
// selected and copied. It is plain text, so each "\n\n" shows as an empty line.
QPlainTextEdit* readOnlyText(const QString& text, QWidget* parent)
{
    auto* m = new QPlainTextEdit(text, parent);
    m->setReadOnly(true);
    return m;
}

// The address and the object name are both plain char pointers standing side by side, so the
// compiler does not notice when they are swapped: address first, then name.
TLinkLabel* link(const QString& caption, const char* address, const char* name, QWidget* parent)
{
    auto* l = new TLinkLabel(caption, QLatin1String(address), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Read-only rather than disabled, so the user can still select and copy the text, while setText
// from the program works as usual.
QLineEdit* readOnlyEdit(const char* name, const QString& text, QWidget* parent)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// The parent must not be null, as its style supplies the icon. The button starts disabled because
// its address field is empty; SpeedButton3Click enables it once a fetched address passes the test.
QToolButton* smallButton(const char* name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(QStyle::SP_ArrowForward));
    b->setToolTip(QStringLiteral("Click to directly launch the direct download URL in your default browser"));
    b->setEnabled(false);
    return b;
}

// A link with a line of explanation under it.
void linkWithText(QVBoxLayout* layout, TLinkLabel* l, const QString& text, QWidget* parent)
{
    layout->addWidget(l);
    auto* p = paragraph(text, parent);
    // The left margin of 16 indents the explanation under its link, and the 6 at the bottom sets
    // it apart from the next pair.
    p->setContentsMargins(16, 0, 0, 6);
    layout->addWidget(p);
}

} // namespace

// The text box has the only stretch, so it takes the height left over and the closing line and
// link stay at the bottom of the page.
QWidget* TfrmDLGAbout::makeAboutPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("Quillaro"), page));
    auto* text = readOnlyText(
        QStringLiteral("Quillaro is a writing studio for book-length fiction.\n\n"
                       "Plan your work chapter by chapter, keep a story bible of your characters, items, "
                       "locations and organisations, check your text as you go, follow your word-count "
                       "goals and export the finished work to the formats publishers and readers ask for.\n\n"
                       "Everything you write is kept in plain text files that stay yours."),
        page);
    text->setObjectName(QStringLiteral("memAbout"));
    v->addWidget(text, 1);
    v->addWidget(paragraph(QStringLiteral("Quillaro is a product of Halvorn Works."), page));
    v->addWidget(link(QStringLiteral("Visit the Halvorn Works web site"), aboutaddress::MakerSite, "lblMakerSite", page));
    return page;
}

// Creates vlApp with its property names and empty values. The values come later from FormCreate,
// which finds each row by its name, so this builder has to run first.
QWidget* TfrmDLGAbout::makeAppDetailsPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    vlApp = new QTableWidget(0, 2, page);
    vlApp->setObjectName(QStringLiteral("vlApp"));
    vlApp->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    vlApp->verticalHeader()->hide();
    // The property column keeps 150 pixels and the value column takes the rest of the width.
    vlApp->horizontalHeader()->setStretchLastSection(true);
    vlApp->setColumnWidth(0, 150);
    vlApp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vlApp->setSelectionBehavior(QAbstractItemView::SelectRows);
    // These texts serve as keys as well as captions. FormCreate and AppDetail look for exactly
    // these strings, so renaming one only here would leave its value empty.
    const QString rows[] = {
        QStringLiteral("Version"),   QStringLiteral("Product Version"),  QStringLiteral("Description"),
        QStringLiteral("Comments"),  QStringLiteral("Copyright"),        QStringLiteral("Current Username"),
        QStringLiteral("Computer Name"),
    };
    for (const QString& r : rows) {
        // The row count before the insert is the index of the new last row: 0 for "Version", up to
        // 6 for "Computer Name".
        const int row = vlApp->rowCount();
        vlApp->insertRow(row);
        vlApp->setItem(row, 0, new QTableWidgetItem(r));
        // The empty item is required: FormCreate calls setText on this cell without checking it
        // for null.
        vlApp->setItem(row, 1, new QTableWidgetItem());
    }
    v->addWidget(vlApp);
    return page;
}

// Pairs of a link and its explanation, added from top to bottom. The helper adds both to the
// layout, so the link is not added separately here.
QWidget* TfrmDLGAbout::makeThanksPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("   With Thanks To..."), page));
    linkWithText(v, link(QStringLiteral("Openverse"), aboutaddress::ImageSearchSite, "lblThanksImages", page),
                 QStringLiteral("A search of openly licensed pictures: faces and places for your characters."), page);
    linkWithText(v, link(QStringLiteral("Qt"), aboutaddress::FrameworkSite, "lblThanksFramework", page),
                 QStringLiteral("The framework every window of Quillaro is built with."), page);
    linkWithText(v, link(QStringLiteral("libcurl"), aboutaddress::InternetLibrarySite, "lblThanksInternet", page),
                 QStringLiteral("The internet library that fetches the update information."), page);
    linkWithText(v, link(QStringLiteral("Calibre"), aboutaddress::ConverterSite, "lblThanksConverter", page),
                 QStringLiteral("The e-book converter behind the EPUB, MOBI, AZW3 and PDF exports."), page);
    // Takes up the spare height, which keeps the pairs together at the top instead of spread over
    // the page.
    v->addStretch(1);
    return page;
}

// Creates the two fields that FeedbackMailURL reads and the button that opens the mail. The
// constructor connects the button once all pages are built.
QWidget* TfrmDLGAbout::makeFeedbackPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("   Sending Feedback"), page));
    v->addWidget(link(QStringLiteral("Visit the Halvorn Works help channel"), aboutaddress::HelpChannel,
                      "lblHelpChannel", page));

    auto* subjectRow = new QHBoxLayout;
    subjectRow->addWidget(new QLabel(QStringLiteral("Subject : "), page));
    // Only for show: the fixed part of the real subject is written in FeedbackMailURL, so a change
    // to this label does not reach the mail.
    auto* fixedSubject = new QLabel(QStringLiteral("Feedback on Quillaro   "), page);
    fixedSubject->setObjectName(QStringLiteral("lblFeedbackSubject"));
    subjectRow->addWidget(fixedSubject);
    // May stay empty; the mail's subject then ends after its fixed part.
    txtFeedbackSubject = new QLineEdit(page);
    txtFeedbackSubject->setObjectName(QStringLiteral("txtFeedbackSubject"));
    txtFeedbackSubject->setPlaceholderText(QStringLiteral("Enter your additional subject here"));
    subjectRow->addWidget(txtFeedbackSubject, 1);
    v->addLayout(subjectRow);

    v->addWidget(new QLabel(QStringLiteral("Message : "), page));
    memMessage = new QPlainTextEdit(page);
    memMessage->setObjectName(QStringLiteral("memMessage"));
    v->addWidget(memMessage, 1);

    SpeedButton1 = new QPushButton(QStringLiteral("Send Message using default E-Mail handler"), page);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // The alignment keeps the button at its own width on the right; without it the layout would
    // stretch it across the page.
    v->addWidget(SpeedButton1, 0, Qt::AlignRight);
    return page;
}

// A plain list of links. No member points to them, so the rest of the class does not depend on
// which links are here or in what order.
QWidget* TfrmDLGAbout::makeLinksPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("   Links"), page));
    v->addWidget(paragraph(QStringLiteral("Places on the web that belong with Quillaro."), page));
    v->addWidget(link(QStringLiteral("Quillaro web page"), aboutaddress::ProductPage, "lblLinkProduct", page));
    v->addWidget(link(QStringLiteral("Halvorn Works help channel"), aboutaddress::HelpChannel, "lblLinkHelp", page));
    v->addWidget(link(QStringLiteral("Halvorn Compile: the document compile tool"), aboutaddress::CompileToolPage,
                      "lblLinkCompile", page));
    v->addWidget(link(QStringLiteral("Halvorn Compile: download the installer"), aboutaddress::CompileToolInstaller,
                      "lblLinkCompileInstaller", page));
    v->addWidget(link(QStringLiteral("Calibre e-book converter"), aboutaddress::ConverterSite, "lblLinkConverter", page));
    v->addWidget(link(QStringLiteral("Calibre download page"), aboutaddress::ConverterDownload,
                      "lblLinkConverterDownload", page));
    v->addWidget(link(QStringLiteral("Halvorn software in testing"), aboutaddress::TestingPage, "lblLinkTesting", page));
    v->addWidget(paragraph(QStringLiteral("The e-book exports need Calibre installed on this computer."), page));
    v->addStretch(1);
    return page;
}

// Builds the controls that SpeedButton3Click fills and FormCreate starts off. The three buttons
// that lead to the web are disabled here, and only a successful check enables them.
QWidget* TfrmDLGAbout::makeUpdatesPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("   Updates"), page));

    auto* grid = new QGridLayout;
    // Shown by both address fields while they are empty, that is, until a check brings an address.
    const QString urlHint = QStringLiteral("Direct Download Link will appear here, if available.  Click button to launch");
    // A starting text only: FormCreate overwrites it with the program's version before the
    // constructor ends.
    txtCurrentVersion = readOnlyEdit("txtCurrentVersion", QStringLiteral("1.0.0.0"), page);
    // Taken from the first field and used again for the internet version, so the two numbers look
    // alike when compared.
    QFont bold = txtCurrentVersion->font();
    bold.setBold(true);
    txtCurrentVersion->setFont(bold);
    // Blue is for the running version alone. The internet version keeps the normal text colour
    // until a check paints it red or green.
    QPalette blue = txtCurrentVersion->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    txtCurrentVersion->setPalette(blue);
    // Unlike the current version, this starting text stays until a check succeeds, so before that
    // it says nothing about what is published.
    txtInternetVersion = readOnlyEdit("txtInternetVersion", QStringLiteral("1.0.0.0"), page);
    txtInternetVersion->setFont(bold);
    txtDownloadURL = readOnlyEdit("txtDownloadURL", QString(), page);
    txtDownloadURL->setPlaceholderText(urlHint);
    btnDirectDownload = smallButton("btnDirectDownload", page);
    txtAppURL = readOnlyEdit("txtAppURL", QString(), page);
    txtAppURL->setPlaceholderText(urlHint);
    btnAppURL = smallButton("btnAppURL", page);

    // Captions go in column 0, fields in column 1, and the arrow buttons in column 2 beside the
    // two addresses. The version rows leave column 2 empty.
    grid->addWidget(new QLabel(QStringLiteral("Current Application Version : "), page), 0, 0);
    grid->addWidget(txtCurrentVersion, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Internet Version : "), page), 1, 0);
    grid->addWidget(txtInternetVersion, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Direct Download URL : "), page), 2, 0);
    grid->addWidget(txtDownloadURL, 2, 1);
    grid->addWidget(btnDirectDownload, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Application Website : "), page), 3, 0);
    grid->addWidget(txtAppURL, 3, 1);
    grid->addWidget(btnAppURL, 3, 2);
    v->addLayout(grid);

    v->addWidget(new QLabel(QStringLiteral("Release Notes : "), page));
    memReleaseNotes = new QPlainTextEdit(page);
    memReleaseNotes->setObjectName(QStringLiteral("memReleaseNotes"));
    memReleaseNotes->setReadOnly(true);
    QFont mono(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint asks Qt for another fixed-width font, so aligned
    // notes keep their columns.
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(13);
    memReleaseNotes->setFont(mono);
    // Colours only this control: green text on black, set through a copy of its palette so that
    // the other roles stay.
    QPalette console = memReleaseNotes->palette();
    console.setColor(QPalette::Base, Qt::black);
    console.setColor(QPalette::Text, QColor(0x00, 0xFF, 0x00));
    memReleaseNotes->setPalette(console);
    // Stands here until a check succeeds, and so remains readable when the program is offline. The
    // button names quoted in it repeat the captions set below and must be changed along with them.
    memReleaseNotes->setPlainText(
        QStringLiteral("Click \"Check for New Version\" to look for a new version of Quillaro on the internet.\n"
                       "The release notes of the newest version then appear here.\n"
                       "When the internet version differs from yours it turns red and the "
                       "\"Go to Download Page\" button is enabled."));
    v->addWidget(memReleaseNotes, 1);

    auto* buttons = new QHBoxLayout;
    // The same handler serves this button and the automatic check at the first showing.
    SpeedButton3 = new QPushButton(QStringLiteral("Check for New Version"), page);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    btnDownload = new QPushButton(QStringLiteral("Go to Download Page  "), page);
    btnDownload->setObjectName(QStringLiteral("btnDownload"));
    // Disabled until a check finds a version text that differs from the running one; a later check
    // that finds them equal disables it again.
    btnDownload->setEnabled(false);
    buttons->addWidget(SpeedButton3);
    buttons->addStretch(1);
    buttons->addWidget(btnDownload);
    v->addLayout(buttons);
    return page;
}

// Fixed text with two links, one to the web site and one that starts a mail; no other method fills
// or reads this page.
QWidget* TfrmDLGAbout::makeAboutHalvornPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("About Halvorn Works"), page));
    v->addWidget(paragraph(
        QStringLiteral("Halvorn Works makes small, friendly tools for writers: programs that stay out of the way "
                       "and keep your work in files you can always read.\n\n"
                       "Our programs are free to use. Questions, ideas and bug reports are always welcome."),
        page));
    v->addWidget(link(QStringLiteral("Visit the Halvorn Works web site"), aboutaddress::MakerSite, "lblHalvornSite", page));
    // The joined string is a temporary that lives until the end of this whole statement, and
    // link() wraps its pointer without copying. The call therefore has to stay inside one
    // expression; a pointer kept for a later statement would dangle.
    v->addWidget(link(QStringLiteral("Write to Halvorn Works"),
                      (std::string("mailto:") + aboutaddress::ContactMail).c_str(), "lblHalvornMail", page));
    v->addStretch(1);
    return page;
}

// Builds one row per product from a table, so a further product takes one more entry and no new
// layout code.
QWidget* TfrmDLGAbout::makeOtherPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("Other Halvorn Software"), page));
    // The name is not shown to the user; it only forms the object names and so has to be different
    // for each product.
    struct Product {
        const char* name;
        const char* caption;
        const char* address;
        QStyle::StandardPixmap icon;
    };
    // Captions and addresses are read as Latin-1 further down, so a character outside that set
    // would show wrongly.
    const Product products[] = {
        {"Notebook", "Halvorn Notebook: research notes with pictures and links", aboutaddress::NotebookPage,
         QStyle::SP_FileDialogContentsView},
        {"Timeline", "Halvorn Timeline: the events of your story in order", aboutaddress::TimelinePage,
         QStyle::SP_FileDialogListView},
        {"Names", "Halvorn Names: first and last names for every age and place", aboutaddress::NamesPage,
         QStyle::SP_FileDialogInfoView},
    };
    for (const Product& p : products) {
        // Created without a parent; addLayout at the end of the loop body hands it to the page's
        // layout, which then owns it.
        auto* row = new QHBoxLayout;
        // The picture and the caption both get the product's address, so either one leads to the
        // same page.
        auto* button = new TLinkButton(style()->standardIcon(p.icon), QLatin1String(p.address), page);
        // The entry "Names", for example, gives btnOtherNames here and lblOtherNames for the
        // label.
        button->setObjectName(QStringLiteral("btnOther") + QLatin1String(p.name));
        row->addWidget(button);
        auto* label = new TLinkLabel(QLatin1String(p.caption), QLatin1String(p.address), page);
        label->setObjectName(QStringLiteral("lblOther") + QLatin1String(p.name));
        // The caption takes the rest of the row, so the picture buttons line up at the left.
        row->addWidget(label, 1);
        v->addLayout(row);
    }
    v->addStretch(1);
    return page;
}

// Uses the same pairs of link and explanation as the thanks page, first the donations and then the
// shops.
QWidget* TfrmDLGAbout::makeHelpUsOutPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("Making Donations"), page));
    linkWithText(v, link(QStringLiteral("Make a single donation"), aboutaddress::DonateOnce, "lblDonateOnce", page),
                 QStringLiteral("Quillaro is free. A donation of any size helps to keep it that way."), page);
    linkWithText(v, link(QStringLiteral("Become a monthly supporter"), aboutaddress::DonateMonthly,
                         "lblDonateMonthly", page),
                 QStringLiteral("A small monthly amount pays for the web site and the test machines."), page);
    linkWithText(v, link(QStringLiteral("Halvorn Works print shop"), aboutaddress::ShopPrints, "lblShopPrints", page),
                 QStringLiteral("Posters and notebooks for writers; part of every sale goes to development."), page);
    linkWithText(v, link(QStringLiteral("Halvorn Works mug shop"), aboutaddress::ShopMugs, "lblShopMugs", page),
                 QStringLiteral("Coffee for the long nights of the last chapter."), page);
    v->addStretch(1);
    return page;
}

// The licence is longer than the page may have room for, so it sits in a scrolling read-only box
// that takes all the spare height, with the link below it.
QWidget* TfrmDLGAbout::makeLicensePage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("License"), page));
    auto* text = readOnlyText(
        QStringLiteral("Freeware Licence Agreement\n\n"
                       "Quillaro is freeware. You may use it free of charge, for any number of works, at home "
                       "and at work.\n\n"
                       "You may copy and pass on the unchanged program to others, as long as you ask nothing "
                       "for it. You may not sell it, rent it out, or pass it on in a changed form.\n\n"
                       "Your works belong to you. Quillaro claims no right to anything you write with it.\n\n"
                       "The program is provided as it is, without any warranty. Halvorn Works is not liable "
                       "for any damage or loss of data that comes from its use. Keep backups of your work."),
        page);
    // The text box is a local variable and not a member, so this object name is the way to find it
    // from outside the builder.
    text->setObjectName(QStringLiteral("memLicense"));
    v->addWidget(text, 1);
    v->addWidget(link(QStringLiteral("Visit the Halvorn Works web site"), aboutaddress::MakerSite, "lblLicenseSite", page));
    return page;
}

// Text only, with the stretch holding it at the top. It is the last page built and has the highest
// index, PageCredits (10), one below PageCount.
QWidget* TfrmDLGAbout::makeCreditsPage()
{
    QVBoxLayout* v = nullptr;
    QWidget* page = newPage(nbAbout, v);
    v->addWidget(title(QStringLiteral("Credits"), page));
    v->addWidget(paragraph(QStringLiteral("Many thanks to our tester, who tried every build before you did."), page));
    v->addStretch(1);
    return page;
}

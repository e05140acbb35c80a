/*
 * Builds a fixed-size dialog around one plain-text box, with toolbar buttons for clearing,
 * loading, saving and the clipboard. The constructor wires each toolbar button to its handler, and
 * the handlers work straight on memEditor, where the text lives. Load replaces the whole text with
 * what ReadIncomingText returns, and Save turns the lines into CRLF-ended UTF-8 for
 * writeFileWhole. Each handler ends by giving the focus back to the box, so typing can go on after
 * a click. OK and Cancel set the dialog's result and leave the text where it is.
 */
#include "markup/uDLGEditor.h"

#include "core/IncomingText.h"
#include "core/FileFilters.h"
#include "window/uAsk.h"
#include "window/uWarning.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

TfrmDLGEditor::TfrmDLGEditor(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGEditor"));
    setWindowTitle(QStringLiteral("Editor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    auto* col = new QVBoxLayout(this);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setIconSize(QSize(22, 22));
    // Makes one toolbar button and ties its click to the member function given by pointer, so the
    // six buttons share one set-up. The handler is captured by value because the connection
    // outlives this constructor.
    const auto button = [this, bar](const char* name, QStyle::StandardPixmap icon, const char* hint,
                                    void (TfrmDLGEditor::*handler)()) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(QLatin1String(hint));
        connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        bar->addWidget(b);
        return b;
    };
    ToolButton1 = button("ToolButton1", QStyle::SP_DialogResetButton, "Clear", &TfrmDLGEditor::ToolButton1Click);
    bar->addSeparator();
    ToolButton3 = button("ToolButton3", QStyle::SP_DialogOpenButton, "Load", &TfrmDLGEditor::ToolButton3Click);
    ToolButton8 = button("ToolButton8", QStyle::SP_DialogSaveButton, "Save", &TfrmDLGEditor::ToolButton8Click);
    bar->addSeparator();
    ToolButton5 = button("ToolButton5", QStyle::SP_TrashIcon, "Cut", &TfrmDLGEditor::ToolButton5Click);
    ToolButton6 = button("ToolButton6", QStyle::SP_FileDialogContentsView, "Copy", &TfrmDLGEditor::ToolButton6Click);
    ToolButton7 = button("ToolButton7", QStyle::SP_FileDialogNewFolder, "Paste", &TfrmDLGEditor::ToolButton7Click);
    col->addWidget(bar);

    memEditor = new QPlainTextEdit(this);
    memEditor->setObjectName(QStringLiteral("memEditor"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(16);
    memEditor->setFont(mono);
    // The Tab key types a tab into the text instead of moving to the next control.
    memEditor->setTabChangesFocus(false);
    memEditor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    col->addWidget(memEditor, 1);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    btnOK = ButtonPanel1->button(QDialogButtonBox::Ok);
    btnCancel = ButtonPanel1->button(QDialogButtonBox::Cancel);
    col->addWidget(ButtonPanel1);
    setFixedSize(763, 524);
    memEditor->setFocus();
}

void TfrmDLGEditor::ToolButton1Click()
{
    // Only the answer 6 clears the box; any other answer leaves the text alone. Clearing also
    // drops the undo history, so the text cannot be brought back with Undo.
    if (Ask("Are you sure?") == 6)
        memEditor->clear();
    memEditor->setFocus();
}

void TfrmDLGEditor::ToolButton3Click()
{
    const QString name = platform::chooseOpenFile(this, QStringLiteral("Load Text File"), QString(),
                                                  ToQtFileFilter("Text Documents|*.txt"));
    // An empty name means that no file was chosen, and the text stays as it was.
    if (!name.isEmpty()) {
        // The optional separates a failed read from a file that gave no text: an empty string
        // still replaces the contents, while a missing value warns and keeps them.
        if (const std::optional<std::string> text = ReadIncomingText(S(name)))
            memEditor->setPlainText(Q(*text));
        else
            ShowWarning("Quillaro", "That file cannot be loaded:\n\r" + S(name));
    }
    memEditor->setFocus();
}

void TfrmDLGEditor::ToolButton8Click()
{
    QString name = platform::chooseSaveFile(this, QStringLiteral("Save to plain text file"), QString(),
                                            ToQtFileFilter("Plain Text Document|*.txt"));
    if (!name.isEmpty()) {
        // A name without an extension gets one: "notes" becomes "notes.txt", while "notes.md"
        // stays as chosen.
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".txt");
        // The document's own lines are written, never the lines as wrapped on screen.
        QString text = memEditor->toPlainText();
        // The box hands its lines over with bare line feeds. Together with the line end added on
        // writing, "a\nb" goes out as "a\r\nb\r\n", and an empty box as a single "\r\n".
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        if (QString reason; !platform::writeFileWhole(name, text.toUtf8() + "\r\n", reason))
            ShowWarning("Quillaro", "The text could not be saved to:\n\r" + S(name) + "\n\r" + S(reason));
    }
    memEditor->setFocus();
}

void TfrmDLGEditor::ToolButton5Click()
{
    memEditor->cut();
    memEditor->setFocus();
}

void TfrmDLGEditor::ToolButton6Click()
{
    memEditor->copy();
    memEditor->setFocus();
}

void TfrmDLGEditor::ToolButton7Click()
{
    memEditor->paste();
    memEditor->setFocus();
}

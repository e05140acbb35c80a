/*
 * Makes plain labels of the main window act like links. One object is installed as event filter on
 * the captions, so their events pass through eventFilter before the labels see them. Entering or
 * leaving restyles the caption, and a mouse release is matched by pointer to a handler that
 * triggers a named action or clicks the search button.
 */
#include "window/ListCaptions.h"

#include "window/uMain.h"
#include "window/WriterLabel.h"
#include "reports/ReportsFront.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

// The labels and main.reports() must be ready by now: a null label is skipped here and gets no
// filter later.
TListCaptions::TListCaptions(TfrmMain& main) : QObject(&main), main_(main)
{
    setObjectName(QStringLiteral("listCaptions"));
    // The achievement banner's title lights up as the project caption does; its click is the banner's.
    for (QLabel* caption : std::initializer_list<QLabel*>{main.ui.stProject, main.ui.stSeries, main.ui.stProjectToDo,
                                                          main.ui.stQuickSearch, main.ui.stFavs,
                                                          main.reports().goals.stArchTitle})
        if (caption)
            caption->installEventFilter(this);
}

void TListCaptions::setHover(QLabel& caption, bool over, bool italic)
{
    // setStyleSheet replaces the label's whole sheet, so the colour and weight are written each
    // time, and leaving drops underline and italic simply by not adding them.
    QString css = QStringLiteral("font-weight: bold; color: %1;").arg(over ? QStringLiteral("#0000ff") : QStringLiteral("#000080"));
    if (over) {
        css += QStringLiteral(" text-decoration: underline;");
        if (italic)
            css += QStringLiteral(" font-style: italic;");
    }
    caption.setStyleSheet(css);
}

// A disabled command stays disabled here too: the control refresh knows why it is off.
void TListCaptions::run(const char* actionName)
{
    // An unknown name gives null and the click does nothing.
    if (QAction* act = main_.action(QString::fromLatin1(actionName)))
        act->trigger();
}

void TListCaptions::stProjectClick() { run("actFileSave"); }
void TListCaptions::stProjectToDoClick() { run("actFileSave"); }
void TListCaptions::stSeriesClick() { run("actSeriesSave"); }

void TListCaptions::stQuickSearchClick()
{
    if (main_.ui.btnQuickSearch)
        main_.ui.btnQuickSearch->click();
}

bool TListCaptions::eventFilter(QObject* watched, QEvent* event)
{
    auto* caption = qobject_cast<QLabel*>(watched);
    if (!caption)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        // On Leave the italic flag has no effect, as setHover reads it only when over is true.
        setHover(*caption, event->type() == QEvent::Enter,
                 caption == main_.ui.stProject || caption == main_.reports().goals.stArchTitle);
        break;
    case QEvent::MouseButtonRelease:
        if (caption == main_.ui.stProject)
            stProjectClick();
        else if (caption == main_.ui.stProjectToDo)
            stProjectToDoClick();
        else if (caption == main_.ui.stSeries)
            stSeriesClick();
        else if (caption == main_.ui.stQuickSearch)
            stQuickSearchClick();
        // stFavs and stArchTitle match no branch, so they only get the hover look here.
        break;
    default:
        break;
    }
    // The base returns false, so the label still receives the event after the handler has run.
    return QObject::eventFilter(watched, event);
}

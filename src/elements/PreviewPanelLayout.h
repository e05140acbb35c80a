#pragma once
// How an element page shares its height between the list and the detail panel below it.
class QSplitter;
class QWidget;

// The panel's page of fields in a scroll area, so the panel can be made low without cutting a
// field in half: the fields scroll instead.
QWidget* ScrollingPanelPage(QWidget* fields);

// The list takes the larger share of the page and keeps it when the window grows; the author
// drags the splitter for more of either.
void ShareListAndPanel(QSplitter& splitter);

#pragma once
class QLabel;
class TWriterLabel;
class QStatusBar;
class QWidget;

// The status bar the registry and ideas windows share: date, time, and two message panels.
QStatusBar* BuildToolStatusBar(QWidget* parent, TWriterLabel* (&panels)[4]);

#pragma once

#include <string>

class TfrmMain;

// Tag markup, export and import: the command handlers of this area and the services it offers to the others.
class MarkupFront {
public:
    explicit MarkupFront(TfrmMain& main);
    MarkupFront(const MarkupFront&) = delete;
    MarkupFront& operator=(const MarkupFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

    // ---- Imports into the chapter shown (MarkupImports.cpp).
    void initImports();
    void actCurrentTXTExecute();
    void actCurrentHTMLExecute();
    void actCurrentRTFExecute();
    void actCurrentVoskTXTExecute();
    void actChapterLoadFromTXTExecute();
    // A document of the text editor as tagged chapter text; sets WordGoal from it. A damaged or
    // encrypted document is reported and gives "" with WordGoal unchanged.
    std::string ImportVoskEditDocument(const std::string& FileName, int& WordGoal);
    // Rich text pasted into the chapter editor, as chapter text.
    std::string RichPasteToTags(const std::string& rtf);

private:
    enum class ImportKind { Text, HTML, RTF, VoskEdit };
    void importIntoCurrentChapter(ImportKind kind);

    TfrmMain& main_;
};

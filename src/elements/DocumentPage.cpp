/*
 * Builds the line list of an exported document page and holds the fixed table behind the document
 * editor's macro menu. The two functions share no state; both hand back plain data and leave
 * writing files or making menus to the caller.
 */
#include "elements/DocumentPage.h"

#include "elements/ElementSheets.h"

std::vector<std::string> DocumentHtmlPage(const std::string& title, const std::string& bodyHtml)
{
    // Only the title goes through HtmlHead; bodyHtml is put in unescaped, so it must already be
    // HTML. An empty body still gives six items, the fourth being empty.
    return {"<HTML>", HtmlHead(title), "<BODY>", bodyHtml, "</BODY>", "</HTML>"};
}

const std::vector<TMacroMenu>& DocumentMacroMenu()
{
    // The spellings the conversions replace: #DATEEDIT1#, #CHAPTERGUID#, #CHAPTERCREATEDATE#.
    static const std::vector<TMacroMenu> menu = {
        {"&Project",
         {"#TITLE#", "#AUTHOR#", "#EMAIL#", "#EMAILHTML#", "#WEBSITE#", "#WEBHTML#", "#SUBJECT#", "#SUMMARY#",
          "#CATEGORY#", "#SUBCATEGORY#", "#TAGS#", "#NOTES#", "#SERIES#", "#SERIESORDER#", "#SERIESORDERROMAN#",
          "#DISCLAIMER#", "#RATING#", "#EDITOR#", "#EDITOREMAIL#", "#EDITOREMAILHTML#", "#EDITORWWW#",
          "#EDITORWEBHTML#", "#PROJECTTHEME#", "#PROJECTPREMISE#"}},
        {"&Dates",
         {"#DATECREATED#", "#DATECOMPLETED#", "#DATEDRAFT#", "#DATEEDIT1#", "#DATEEDIT2#", "#DATEPUBLISHED#"}},
        {"&Publisher",
         {"#PUBLISHERNAME#", "#PUBLISHEREMAIL#", "#PUBLISHERWEBSITE#", "-", "#PUBLISHERSTREET01#",
          "#PUBLISHERSTREET02#", "#PUBLISHERTOWN#", "#PUBLISHERCOUNTY#", "#PUBLISHERCOUNTRY#", "#PUBLISHERZIP#",
          "#PUBLISHERTELEPHONE#"}},
        {"&Chapter",
         {"#CHAPTERTITLE#", "#CHAPTERGUID#", "#CHAPTERSUMMARY#", "#CHAPTERDESCRIPTION#", "#CHAPTERTAGS#",
          "#CHAPTERCREATEDATE#", "#CHAPTERUPDATEDATE#", "#CHAPTERCREATETIME#", "#CHAPTERUPDATETIME#", "-",
          "#CHAPTERWORDCOUNT#", "#CHAPTERWORDCOUNTCOMMA#"}},
        {"-", {}},
        {"&Special", {"#PROJWORDCOUNT#", "#GUID#", "#ISBN#"}},
        {"-", {}},
        {"S&tandard",
         {"##", "#DATETIME#", "#DATE#", "#TIME#", "#COMPUTERNAME#", "#USERNAME#", "#FILENAME#", "#DIRECTORY#"}},
    };
    // Built once, on the first call, and returned by reference, so callers can hold on to it while
    // the program runs.
    return menu;
}

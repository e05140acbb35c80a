/*
 * Opens a file's document at its first request and hands the same one out afterwards.
 */
#include "core/SharedDocuments.h"

#include "core/uBigIni.h"

TSharedDocuments::TSharedDocuments() = default;

TSharedDocuments::~TSharedDocuments()
{
    for (const auto& doc : documents_)
        doc->Detach();
}

TBigIniFile& TSharedDocuments::Of(const std::string& fileName)
{
    for (const auto& doc : documents_)
        if (doc->FileName() == fileName) {
            doc->TakeInOtherWrites();
            return *doc;
        }
    // The vector moves only pointers as it grows, so references returned earlier stay valid.
    documents_.push_back(TBigIniFile::OpenShared(fileName, [](const std::string&) { return TBigIniReadOptions{}; }));
    return *documents_.back();
}

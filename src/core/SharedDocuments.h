#pragma once
// The side documents that two running copies of the program may write (the works registry, the
// ideas, the submissions, a series), as this session holds them: one document a file, opened shared
// (TBigIniFile::OpenShared) at its first use and kept for the session. Every write of one, from a
// window, a command, a retry or the close, carries only what this copy changed onto the file as it is
// then, under the lock beside it; a write the other copy keeps waiting stays pending beyond the
// window that made it, and the close makes what is left.
#include <memory>
#include <string>
#include <vector>

class TBigIniFile;

class TSharedDocuments {
public:
    TSharedDocuments();
    // What is left unwritten goes unwritten: the close wrote it or asked about it
    // (sharedwrites::WriteLeftAtClose).
    ~TSharedDocuments();
    TSharedDocuments(const TSharedDocuments&) = delete;
    TSharedDocuments& operator=(const TSharedDocuments&) = delete;

    // The file's document, what another copy wrote since taken in.
    TBigIniFile& Of(const std::string& fileName);

private:
    std::vector<std::unique_ptr<TBigIniFile>> documents_;
};

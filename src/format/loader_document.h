#pragma once
// A project file opened for reading its rows: by PlainXml when it takes the text, else by pugixml.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "format/plain_xml.h"
#include "format/project_format.h"

// A project file opened by a reader, as load_project_document opens it. A text that PlainXml takes is
// read by it, in a fraction of the time a pugixml document takes to build and to walk; any other text
// goes to pugixml as before. The file's bytes and PlainXml's lists live in storage that each thread
// keeps from one file to the next, so that building an image again allocates nothing for them; a
// second document opened on the same thread while one is in use gets storage of its own.
class LoaderDocument {
public:
    enum class Reader { plain_when_possible, pugixml };
    explicit LoaderDocument(Reader reader = Reader::plain_when_possible);
    ~LoaderDocument();
    LoaderDocument(const LoaderDocument&) = delete;
    LoaderDocument& operator=(const LoaderDocument&) = delete;

    // As load_project_document.
    Status load(const std::filesystem::path& file, const UnsavedFile* unsaved);
    bool exists() const { return document_.exists; }
    // After a load of an existing file, the document as PlainXml read it, or nullptr when pugixml did:
    // then root() is the first node of pugixml's document.
    const PlainXml* plain() const { return plain_ ? (kept_ ? &kept_->plain : &storage_->plain) : nullptr; }
    pugi::xml_node root() const { return document_.root(); }

    struct Storage {
        std::string bytes;
        PlainXml plain;
        bool in_use = false;
    };

private:
    bool read_plain(std::string_view text);

    Reader reader_;
    ProjectDocument document_;
    Storage* storage_;
    std::unique_ptr<Storage> own_storage_;
    const Storage* kept_ = nullptr;  // the text a FilesReadOnce holds, when the load took it from there
    bool plain_ = false;
};

// While one lives on a thread, each project file that the thread's LoaderDocuments read with the fast
// reader is read and scanned once: a later load of the same path takes the text and the lists of the
// first. A command that reads a file for several purposes (the analysis, the tables, the EDS) then pays
// for it once, and every purpose sees the same state of the file. Texts that go to pugixml, and
// editors' unsaved texts, are read as before.
class FilesReadOnce {
public:
    FilesReadOnce();
    ~FilesReadOnce();
    FilesReadOnce(const FilesReadOnce&) = delete;
    FilesReadOnce& operator=(const FilesReadOnce&) = delete;

private:
    friend class LoaderDocument;
    struct Kept {
        std::filesystem::path file;
        std::unique_ptr<LoaderDocument::Storage> storage;
    };
    static FilesReadOnce* current();
    const LoaderDocument::Storage* find(const std::filesystem::path& file) const;
    // Takes over what `storage` holds for `file`; nothing when its text would not survive the move.
    const LoaderDocument::Storage* keep(const std::filesystem::path& file, LoaderDocument::Storage& storage);

    std::vector<Kept> kept_;
    FilesReadOnce* outer_;
};

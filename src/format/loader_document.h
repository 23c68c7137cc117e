#pragma once
// A project file opened for reading its rows: by PlainXml when it takes the text, else by pugixml.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
    const PlainXml* plain() const { return plain_ ? &storage_->plain : nullptr; }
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
    bool plain_ = false;
};

#include "format/loader_document.h"

#include <new>

#include "common/file_io.h"
#include "common/xml_io.h"

namespace {

// Storage grown beyond this (by a file far larger than any configuration's) is given back after its
// document.
constexpr std::size_t Kept_Storage_Bytes = std::size_t{4} << 20;

thread_local LoaderDocument::Storage thread_storage;
thread_local FilesReadOnce* files_read_once = nullptr;

}  // namespace

LoaderDocument::LoaderDocument(Reader reader) : reader_(reader)
{
    if (thread_storage.in_use) {
        own_storage_ = std::make_unique<Storage>();
        storage_ = own_storage_.get();
    } else {
        storage_ = &thread_storage;
    }
    storage_->in_use = true;
}

LoaderDocument::~LoaderDocument()
{
    document_.doc.reset();  // before the bytes it points into are reused
    if (storage_->bytes.capacity() + storage_->plain.memory() > Kept_Storage_Bytes) {
        std::string().swap(storage_->bytes);
        storage_->plain.release();
    }
    storage_->in_use = false;
}

// Out of memory for PlainXml's lists, the text goes to pugixml, which says so if it runs out too.
bool LoaderDocument::read_plain(std::string_view text)
{
    try {
        return storage_->plain.read(text);
    } catch (const std::bad_alloc&) {
        storage_->plain.release();
        return false;
    }
}

Status LoaderDocument::load(const std::filesystem::path& file, const UnsavedFile* unsaved)
{
    document_.doc.reset();
    plain_ = false;
    kept_ = nullptr;
    const bool try_plain = reader_ == Reader::plain_when_possible;
    if (unsaved && unsaved->file == file) {
        document_.exists = true;
        plain_ = try_plain && read_plain(unsaved->text);
        if (plain_) return {};
        return load_xml_text(document_.doc, unsaved->text, file.string());
    }
    document_.exists = !file_is_absent(file);
    if (!document_.exists) return {};
    FilesReadOnce* once = try_plain ? FilesReadOnce::current() : nullptr;
    if (once) {
        kept_ = once->find(file);
        if (kept_) {
            plain_ = true;
            return {};
        }
    }
    // Read as load_xml_file reads a file.
    InputFile in;
    if (Status opened = in.open(file); !opened) return opened;
    std::string& bytes = storage_->bytes;
    // Grown only, never cut, so that a buffer that has held a larger file is not cleared again; the byte
    // after the file's is set to NUL, as PlainXml wants.
    try {
        if (bytes.size() < in.size() + 1) bytes.resize(in.size() + 1);
    } catch (const std::bad_alloc&) {
        return Status::failure("cannot read " + file.string() + ": out of memory");  // as load_xml_file says
    }
    const Loaded<std::size_t> read = in.read_into(bytes.data());
    if (!read) return Status::failure(read.error);
    bytes[read.value] = '\0';
    plain_ = try_plain && read_plain(std::string_view(bytes.data(), read.value));
    if (plain_) {
        if (once) kept_ = once->keep(file, *storage_);
        return {};
    }
    return parse_xml_in_place(document_.doc, bytes.data(), read.value, file.string());
}

FilesReadOnce::FilesReadOnce() : outer_(files_read_once) { files_read_once = this; }

FilesReadOnce::~FilesReadOnce() { files_read_once = outer_; }

FilesReadOnce* FilesReadOnce::current() { return files_read_once; }

const LoaderDocument::Storage* FilesReadOnce::find(const std::filesystem::path& file) const
{
    for (const Kept& kept : kept_)
        if (kept.file == file) return kept.storage.get();
    return nullptr;
}

const LoaderDocument::Storage* FilesReadOnce::keep(const std::filesystem::path& file, LoaderDocument::Storage& storage)
{
    // PlainXml's lists point into the text: a text in the string's own small buffer would move.
    if (storage.bytes.capacity() < 64) return nullptr;
    auto kept = std::make_unique<LoaderDocument::Storage>();
    std::swap(kept->bytes, storage.bytes);
    std::swap(kept->plain, storage.plain);
    kept->in_use = true;
    kept_.push_back({file, std::move(kept)});
    return kept_.back().storage.get();
}

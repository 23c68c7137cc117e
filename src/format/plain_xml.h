#pragma once
// A fast reader for the project files as the editors write them: one root element whose elements hold
// attributes, with comments and text between them. It takes a text only when pugixml, parsing it with
// the options of load_xml_file, would give the same elements with the same names, in the same order,
// and the same attributes with the same values: everything is plain (no declaration, processing
// instruction, CDATA or DOCTYPE, no entity, tab, CR or LF inside a value, no NUL byte, ASCII names, the
// root first and nothing but comments and blanks after it) and well-formed. Any other text is refused
// and is read with pugixml, which then gives the same result or the same error as before, however odd.
//
// The readers see what they would see in pugixml's document: the first node of the document is the
// root, rows are the element children of a section in order, `child` is the first element child of
// that name, and a row's attributes are in the file's order, repeated names included.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "format/row_attributes.h"

namespace plain_xml_detail {

template <class Word>
Word load(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// memcmp for the few bytes of a name, in a handful of loads.
[[gnu::always_inline]] inline bool same_bytes(const char* a, const char* b, std::size_t size)
{
    if (size >= 8) {
        for (; size > 16; a += 8, b += 8, size -= 8)
            if (load<std::uint64_t>(a) != load<std::uint64_t>(b)) return false;
        return load<std::uint64_t>(a) == load<std::uint64_t>(b) &&
               load<std::uint64_t>(a + size - 8) == load<std::uint64_t>(b + size - 8);
    }
    if (size >= 4)
        return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
               load<std::uint32_t>(a + size - 4) == load<std::uint32_t>(b + size - 4);
    for (std::size_t i = 0; i < size; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace plain_xml_detail

class PlainXml {
public:
    // Reads `text`, which must stay unchanged while this object is used and be followed by a NUL byte
    // (as a std::string's text is). False when the text is refused; the object is then empty.
    bool read(std::string_view text);

    // The bytes its lists hold, and giving them back.
    std::size_t memory() const;
    void release();

    class Element;
    // The document's root element (an empty handle when nothing has been read).
    Element root() const;

private:
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    struct Span {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    struct ElementRecord {
        Span name;
        std::uint32_t first_attribute = 0;
        std::uint32_t attribute_end = 0;
        std::uint32_t first_child = None;
        std::uint32_t next_sibling = None;
    };
    struct AttributeRecord {
        Span name;
        Span value;
    };

    bool scan();
    std::string_view text(Span span) const { return text_.substr(span.at, span.size); }

    std::string_view text_;
    std::vector<ElementRecord> elements_;
    std::vector<AttributeRecord> attributes_;
    // Per open element: its index and its last child so far.
    struct Open {
        std::uint32_t element;
        std::uint32_t last_child;
    };
    std::vector<Open> open_;

    friend class PlainRowAttributes;
    friend class PlainFirstAttributes;
};

// One element of a PlainXml document, as a pugi::xml_node would be used by the readers.
class PlainXml::Element {
public:
    Element() = default;
    explicit operator bool() const { return xml_ != nullptr; }
    std::string_view name() const { return xml_->text(record().name); }
    // The first element child named `name`, or an empty handle.
    Element child(const char* name) const;
    Element first_child() const { return {xml_, record().first_child}; }
    Element next_sibling() const { return {xml_, record().next_sibling}; }
    // The value of the first attribute named `name`.
    AttributeValue attribute(AttributeName name) const;
    std::size_t attribute_count() const { return record().attribute_end - record().first_attribute; }

private:
    friend class PlainXml;
    friend class PlainRowAttributes;
    Element(const PlainXml* xml, std::uint32_t index) : xml_(index == None ? nullptr : xml), index_(index) {}
    const ElementRecord& record() const { return xml_->elements_[index_]; }

    const PlainXml* xml_ = nullptr;
    std::uint32_t index_ = None;
};

// RowAttributes over a PlainXml row: the same lookups, giving the same attribute for the same name.
class PlainRowAttributes {
public:
    explicit PlainRowAttributes(PlainXml::Element row) : PlainRowAttributes(*row.xml_, row.record()) {}

    // Inlined where it is called, so that a constant name is compared in a load or two.
    [[gnu::always_inline]] AttributeValue find(AttributeName name)
    {
        const Attribute* found = next_ != end_ && has_name(*next_, name) ? next_ : first_named(name);
        if (!found) return {};
        next_ = found + 1;
        return {text_ + found->value.at, found->value.size};
    }

private:
    friend class PlainXml::Element;
    friend class PlainFirstAttributes;
    using Attribute = PlainXml::AttributeRecord;
    PlainRowAttributes(const PlainXml& xml, const PlainXml::ElementRecord& row)
        : text_(xml.text_.data()),
          first_(xml.attributes_.data() + row.first_attribute),
          next_(first_),
          end_(xml.attributes_.data() + row.attribute_end)
    {
    }

    [[gnu::always_inline]] bool has_name(const Attribute& attribute, AttributeName name) const
    {
        return attribute.name.size == name.size && plain_xml_detail::same_bytes(text_ + attribute.name.at, name.text, name.size);
    }
    // The way for rows in another order: out of line, so that the one above stays short.
    [[gnu::noinline]] const Attribute* first_named(AttributeName name) const
    {
        for (const Attribute* a = first_; a != end_; ++a)
            if (has_name(*a, name)) return a;
        return nullptr;
    }
    const char* text_;
    const Attribute* first_;
    const Attribute* next_;
    const Attribute* end_;
};

// The first attribute of each name asked for, as pugixml's lookup by name gives it, for a reader that
// asks for distinct names (the columns of a table). While each name asked for has been the attribute
// after the one found before, starting at the row's first, the attributes before the next one carry
// the names already asked for, so the next one, when it has the name, is the first of that name; once
// a row leaves that order, every name is looked for from the row's first attribute.
class PlainFirstAttributes {
public:
    explicit PlainFirstAttributes(PlainXml::Element row) : attributes_(row) {}

    AttributeValue find(std::string_view name)
    {
        using Attribute = PlainXml::AttributeRecord;
        const Attribute* found = nullptr;
        if (in_order_ && attributes_.next_ != attributes_.end_ && has_name(*attributes_.next_, name)) {
            found = attributes_.next_;
        } else {
            in_order_ = false;
            for (const Attribute* a = attributes_.first_; a != attributes_.end_ && !found; ++a)
                if (has_name(*a, name)) found = a;
        }
        if (!found) return {};
        attributes_.next_ = found + 1;
        return {attributes_.text_ + found->value.at, found->value.size};
    }

private:
    bool has_name(const PlainXml::AttributeRecord& attribute, std::string_view name) const
    {
        return attribute.name.size == name.size() &&
               plain_xml_detail::same_bytes(attributes_.text_ + attribute.name.at, name.data(), name.size());
    }
    PlainRowAttributes attributes_;
    bool in_order_ = true;
};

inline PlainXml::Element PlainXml::root() const { return {this, elements_.empty() ? None : 0}; }

inline PlainXml::Element PlainXml::Element::child(const char* name) const
{
    for (Element c = first_child(); c; c = c.next_sibling())
        if (c.name() == name) return c;
    return {};
}

inline AttributeValue PlainXml::Element::attribute(AttributeName name) const
{
    PlainRowAttributes attributes(*xml_, record());
    return attributes.find(name);
}

// The row walk of project_format.h over a PlainXml section: every child is an element.
template <class Function>
void for_each_row(PlainXml::Element section, Function&& function)
{
    if (!section) return;
    for (PlainXml::Element row = section.first_child(); row; row = row.next_sibling()) function(row);
}

inline AttributeValue row_key(PlainXml::Element row, const char* key) { return row.attribute(key); }

inline PlainRowAttributes row_attributes(PlainXml::Element row) { return PlainRowAttributes(row); }

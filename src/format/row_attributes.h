#pragma once
// Reading the attributes of one table row by name, in one walk over them.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// An attribute's value as a reader finds it; `data` is null when the row has no such attribute.
struct AttributeValue {
    const char* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
    // The value, or an empty text when the attribute is missing.
    std::string_view text() const { return data ? std::string_view(data, size) : std::string_view(); }
};

// An attribute's name as a reader asks for it: a NUL-terminated text and its length, which a name given
// as a constant has without a look at its characters.
struct AttributeName {
    const char* text;
    std::size_t size;
    constexpr AttributeName(const char* name) : text(name), size(std::char_traits<char>::length(name)) {}
};

// The editors write a row's attributes in the order the readers ask for them, so each lookup first
// tries the attribute after the last one found: a row in that order is read in a single pass from its
// first attribute to its last. Only when that attribute has another name (the row is in another order,
// lacks the attribute or repeats one) is the whole row searched, and the row's first attribute of that
// name is taken; the walk then goes on after it.
class RowAttributes {
public:
    explicit RowAttributes(pugi::xml_node row) : row_(row), next_(row.first_attribute()) {}

    AttributeValue find(AttributeName name)
    {
        // An empty handle's name is "", which no attribute name equals.
        const pugi::xml_attribute found =
            std::strcmp(next_.name(), name.text) == 0 ? next_ : row_.attribute(name.text);
        if (!found) return {};
        next_ = found.next_attribute();
        const char* value = found.value();
        return {value, std::strlen(value)};
    }

private:
    pugi::xml_node row_;
    pugi::xml_attribute next_;
};

inline RowAttributes row_attributes(pugi::xml_node row) { return RowAttributes(row); }

// The value of the row's first attribute named `key`.
inline AttributeValue row_key(pugi::xml_node row, const char* key)
{
    const pugi::xml_attribute attribute = row.attribute(key);
    if (!attribute) return {};
    const char* value = attribute.value();
    return {value, std::strlen(value)};
}

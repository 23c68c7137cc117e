#pragma once
// Helpers shared by the image loaders.
#include <filesystem>
#include <string>
#include <system_error>

#include <pugixml.hpp>

#include "common/result.h"
#include "format/project_format.h"

// Looks a row's attributes up by name. The editors write them in the order the loaders read them,
// so each lookup first tries the attribute after the last one found, and searches the whole row
// only when that is not it.
class AttributeCursor {
public:
    explicit AttributeCursor(pugi::xml_node row) : row_(row), next_(row.first_attribute()) {}

    // The attribute, or an empty handle when the row has none of that name.
    pugi::xml_attribute find(const char* name)
    {
        pugi::xml_attribute found = next_ && same_name(next_.name(), name) ? next_ : row_.attribute(name);
        if (found) next_ = found.next_attribute();
        return found;
    }

private:
    static bool same_name(const char* a, const char* b)
    {
        while (*a != 0 && *a == *b) ++a, ++b;
        return *a == *b;
    }

    pugi::xml_node row_;
    pugi::xml_attribute next_;
};


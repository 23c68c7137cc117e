#include "format/plain_xml.h"

#include <array>
#include <cstring>

// The grammar below is pugixml's (1.13, xml_parser::parse_tree and parse), cut down to what the
// editors write; where pugixml would go on in some other way (or fail), the text is refused.

namespace {

// Character classes, as pugixml's chartype table has them for ASCII: blanks (ct_space), the first
// character of a name and the others (ct_start_symbol, ct_symbol; only ASCII is taken here), and the
// characters that pugixml converts or stops at inside an attribute value besides the quotes (ct_parse_attr_ws).
enum : unsigned char {
    Blank = 1,
    Name_Start = 2,
    Name_Char = 4,
    Value_Special = 8,  // NUL, &, TAB, LF, CR
    Double_Quote = 16,
    Single_Quote = 32,
};

constexpr std::array<unsigned char, 256> character_classes = [] {
    std::array<unsigned char, 256> classes{};
    for (const unsigned char c : {' ', '\t', '\n', '\r'}) classes[c] |= Blank;
    for (int c = 0; c < 128; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter || c == '_' || c == ':') classes[c] |= Name_Start | Name_Char;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') classes[c] |= Name_Char;
    }
    for (const unsigned char c : {'\0', '&', '\t', '\n', '\r'}) classes[c] |= Value_Special;
    classes['"'] |= Double_Quote;
    classes['\''] |= Single_Quote;
    return classes;
}();

inline unsigned char class_of(char c) { return character_classes[static_cast<unsigned char>(c)]; }

}  // namespace

bool PlainXml::read(std::string_view text)
{
    text_ = text;
    elements_.clear();
    attributes_.clear();
    open_.clear();
    if (scan()) return true;
    text_ = {};
    elements_.clear();
    attributes_.clear();
    return false;
}

std::size_t PlainXml::memory() const
{
    return elements_.capacity() * sizeof(ElementRecord) + attributes_.capacity() * sizeof(AttributeRecord) +
           open_.capacity() * sizeof(Open);
}

void PlainXml::release()
{
    text_ = {};
    std::vector<ElementRecord>().swap(elements_);
    std::vector<AttributeRecord>().swap(attributes_);
    std::vector<Open>().swap(open_);
}

bool PlainXml::scan()
{
    const char* const s = text_.data();
    const std::size_t n = text_.size();
    // pugixml guesses UTF-8 for a text that starts with '<' and a letter, and then the first node of the
    // document is the element that starts there. A NUL byte anywhere would end pugixml's text early.
    if (n >= None || n < 2 || s[0] != '<' || !(class_of(s[1]) & Name_Start)) return false;
    if (std::memchr(s, 0, n) != nullptr) return false;
    // From here on, s[n] is the only NUL: every scan below stops there at the latest.
    std::size_t p = 0;
    bool root_done = false;
    // Rows repeat their attribute names: the k-th name of an element is first compared with the k-th
    // name of the last element that had attributes. The same bytes followed by no name character are a
    // name run of the same length, as the scan one character at a time would find.
    std::uint32_t model_first = 0;
    std::uint32_t model_count = 0;
    const auto skip_blanks = [&](std::size_t& q) {
        while (class_of(s[q]) & Blank) ++q;
    };
    while (true) {
        if (open_.empty() && root_done) {
            // After the root: blanks and comments only.
            skip_blanks(p);
            if (p == n) return true;
            if (s[p] != '<' || s[p + 1] != '!') return false;
        } else if (!open_.empty()) {
            // Text inside an element: no node the readers look at.
            while (s[p] != '<' && s[p] != 0) ++p;
            if (p == n) return false;  // an element left open
        }
        // s[p] is '<'.
        const char kind = s[p + 1];
        if (kind == '!') {
            if (s[p + 2] != '-' || s[p + 3] != '-') return false;  // CDATA, DOCTYPE
            const std::size_t end = text_.find("-->", p + 4);
            if (end == std::string_view::npos) return false;
            p = end + 3;
            continue;
        }
        if (kind == '/') {
            if (open_.empty()) return false;
            std::size_t q = p + 2;
            while (class_of(s[q]) & Name_Char) ++q;
            const Span name = elements_[open_.back().element].name;
            if (q - (p + 2) != name.size || std::memcmp(s + p + 2, s + name.at, name.size) != 0) return false;
            skip_blanks(q);
            if (s[q] != '>') return false;
            p = q + 1;
            open_.pop_back();
            root_done = open_.empty();
            continue;
        }
        if (!(class_of(kind) & Name_Start)) return false;  // a processing instruction, a declaration, '<' alone
        if (open_.empty() && !elements_.empty()) return false;  // a second top-level element

        // A start tag.
        const auto index = static_cast<std::uint32_t>(elements_.size());
        std::size_t q = p + 1;
        while (class_of(s[q]) & Name_Char) ++q;
        ElementRecord record;
        record.name = {static_cast<std::uint32_t>(p + 1), static_cast<std::uint32_t>(q - p - 1)};
        record.first_attribute = static_cast<std::uint32_t>(attributes_.size());
        bool opened = false;
        if (s[q] == '>') {
            opened = true;
            ++q;
        } else if (s[q] == '/') {
            if (s[q + 1] != '>') return false;
            q += 2;
        } else if (class_of(s[q]) & Blank) {
            while (true) {
                skip_blanks(q);
                if (class_of(s[q]) & Name_Start) {
                    AttributeRecord attribute;
                    const std::size_t name_at = q;
                    const std::size_t k = attributes_.size() - record.first_attribute;
                    const Span model = k < model_count ? attributes_[model_first + k].name : Span{};
                    if (model.size != 0 && q + model.size <= n &&
                        plain_xml_detail::same_bytes(s + q, s + model.at, model.size) &&
                        !(class_of(s[q + model.size]) & Name_Char))
                        q += model.size;
                    else
                        while (class_of(s[q]) & Name_Char) ++q;
                    attribute.name = {static_cast<std::uint32_t>(name_at), static_cast<std::uint32_t>(q - name_at)};
                    skip_blanks(q);
                    if (s[q] != '=') return false;
                    ++q;
                    skip_blanks(q);
                    const char quote = s[q];
                    if (quote != '"' && quote != '\'') return false;
                    const unsigned char stop = Value_Special | (quote == '"' ? Double_Quote : Single_Quote);
                    const std::size_t value_at = ++q;
                    while (!(class_of(s[q]) & stop)) ++q;
                    if (s[q] != quote) return false;  // the end, or a character pugixml would convert
                    attribute.value = {static_cast<std::uint32_t>(value_at), static_cast<std::uint32_t>(q - value_at)};
                    attributes_.push_back(attribute);
                    ++q;
                    // pugixml refuses a name right after the closing quote.
                    if (class_of(s[q]) & Name_Start) return false;
                    continue;
                }
                if (s[q] == '/') {
                    if (s[q + 1] != '>') return false;
                    q += 2;
                    break;
                }
                if (s[q] == '>') {
                    opened = true;
                    ++q;
                    break;
                }
                return false;
            }
        } else {
            return false;
        }
        record.attribute_end = static_cast<std::uint32_t>(attributes_.size());
        if (record.attribute_end != record.first_attribute) {
            model_first = record.first_attribute;
            model_count = record.attribute_end - record.first_attribute;
        }
        elements_.push_back(record);
        if (!open_.empty()) {
            Open& parent = open_.back();
            if (parent.last_child == None) elements_[parent.element].first_child = index;
            else elements_[parent.last_child].next_sibling = index;
            parent.last_child = index;
        }
        if (opened) open_.push_back({index, None});
        else root_done = open_.empty();
        p = q;
    }
}

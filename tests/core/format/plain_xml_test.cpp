// PlainXml against pugixml: whatever PlainXml takes, pugixml parses without error into the same
// elements and attributes (the first node being the root); what it refuses goes to pugixml anyway.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "common/xml_io.h"
#include "format/plain_xml.h"

namespace {

std::string demo(const std::string& file)
{
    std::ifstream in(std::filesystem::path(VELMARION_SOURCE_DIR) / "examples" / "demo" / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// name(a="1",b="2")[children] for every element, as the readers see them.
void describe(pugi::xml_node element, std::string& out)
{
    out += element.name();
    out += '(';
    out += std::to_string(std::distance(element.attributes_begin(), element.attributes_end()));
    out += ':';
    for (const pugi::xml_attribute attribute : element.attributes()) {
        out += attribute.name();
        out += "=\"";
        out += attribute.value();
        out += "\",";
    }
    out += ")[";
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) describe(child, out);
    out += ']';
}

// pugixml's view, or nothing when it fails; "first node is no element" when the root is something else.
std::optional<std::string> pugixml_view(const std::string& text)
{
    pugi::xml_document doc;
    if (!load_xml_text(doc, text, "text")) return std::nullopt;
    const pugi::xml_node root = doc.first_child();
    if (root.type() != pugi::node_element) return "first node is no element";
    std::string out;
    describe(root, out);
    return out;
}

// PlainXml's view in the same form, or nothing when it refuses the text. The attribute names come from
// pugixml's document: PlainXml keeps no list of names, only answers for them.
std::optional<std::string> plain_view(const std::string& text)
{
    PlainXml xml;
    if (!xml.read(text)) return std::nullopt;
    pugi::xml_document doc;
    if (!load_xml_text(doc, text, "text")) return "pugixml fails where PlainXml reads";
    std::string out;
    const auto walk = [&](auto&& self, PlainXml::Element element, pugi::xml_node node) -> void {
        if (!element || !node || element.name() != std::string_view(node.name())) {
            out += "<elements differ>";
            return;
        }
        out += element.name();
        out += '(';
        out += std::to_string(element.attribute_count());
        out += ':';
        PlainRowAttributes attributes(element);
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const AttributeValue value = attributes.find(attribute.name());
            out += attribute.name();
            out += "=\"";
            out += value.text();
            out += "\",";
        }
        out += ")[";
        pugi::xml_node child = node.first_child();
        for (PlainXml::Element plain_child = element.first_child(); plain_child; plain_child = plain_child.next_sibling()) {
            while (child && child.type() != pugi::node_element) child = child.next_sibling();
            self(self, plain_child, child);
            if (child) child = child.next_sibling();
        }
        while (child && child.type() != pugi::node_element) child = child.next_sibling();
        if (child) out += "<pugixml has more elements>";
        out += ']';
    };
    walk(walk, xml.root(), doc.first_child());
    return out;
}

// A cursor asked for the attributes in file order finds each one in turn, repeated names included,
// so the view lists every attribute as pugixml has it; for a repeated name, though, the cursor's answer
// is its next occurrence, which is what the view shows too.
void expect_same(const std::string& text)
{
    const std::optional<std::string> plain = plain_view(text);
    if (!plain) return;  // refused: pugixml reads it, as before
    const std::optional<std::string> pugixml = pugixml_view(text);
    ASSERT_TRUE(pugixml) << "PlainXml takes what pugixml refuses: " << text;
    EXPECT_EQ(*plain, *pugixml) << text;
}

bool takes(const std::string& text)
{
    PlainXml xml;
    return xml.read(text);
}

const char* const demo_files[] = {"ParGen.xml", "SNMP_Manager.xml", "SDO_Server_CANopen.xml", "SDO_Client_CANopen.xml",
                                  "PDO_CANopen.xml"};

TEST(PlainXml, TakesTheFilesTheEditorsWrite)
{
    for (const char* file : demo_files) {
        EXPECT_TRUE(takes(demo(file))) << file;
        expect_same(demo(file));
    }
}

TEST(PlainXml, RefusesWhatItCannotReadAsPugixmlDoes)
{
    const char* const refused[] = {
        "",
        "<",
        "<a",
        "<a>",
        "<a></b>",
        "<?xml version=\"1.0\"?><a/>",
        "\xEF\xBB\xBF<a/>",
        " <a/>",
        "text<a/>",
        "<!--c--><a/>",
        "<a/><b/>",
        "<a/>text",
        "<a/><?pi?>",
        "<a><![CDATA[x]]></a>",
        "<a><!DOCTYPE x></a>",
        "<a><?pi x?></a>",
        "<a b=\"&amp;\"/>",
        "<a b=\"1\tx\"/>",
        "<a b=\"1\nx\"/>",
        "<a b=\"1\rx\"/>",
        "<a b=\"1\"c=\"2\"/>",
        "<a b=1/>",
        "<a b/>",
        "<a b=\"1\" / >",
        "<a b=\"1/>",
        "<\xC3\xA9/>",
        "<a \xC3\xA9=\"1\"/>",
        "<a><b></a></b>",
        "<a><!-- never closed </a>",
        "<a>x</a",
    };
    for (const char* text : refused) EXPECT_FALSE(takes(text)) << text;
    EXPECT_FALSE(takes(std::string("<a>\0</a>", 8)));
}

TEST(PlainXml, OddButPlainTextsReadAsPugixmlReadsThem)
{
    const char* const texts[] = {
        "<a/>",
        "<a></a>",
        "<a b='1' c=\"2\"/>",
        "<a b = \"1\"   c\n=\n'x\"y' />",
        "<a>text &amp; more<b x=\"1\"/>  <!-- c --> <b x=\"2\"></b ></a >",
        "<a><b><c d=\"e\"><f/></c></b></a>  <!--1--> <!--2-->\n",
        "<a><b x=\"1\" x=\"2\" y=\"\" x=\"3\"/></a>",
        "<a><b x=\"<>\"/></a>",
        "<a><b x=\"\xC3\xA9\"/></a>",
        "<a:b.c-d _e=\"1\"/>",
        "<a><!----><!---x--></a>",
        "<a><row/><row></row><row>t</row><other/></a>",
    };
    for (const char* text : texts) {
        EXPECT_TRUE(takes(text)) << text;
        expect_same(text);
    }
}

TEST(PlainXml, RandomlyChangedFilesReadAsPugixmlReadsThem)
{
    // Bytes that matter to either reader, and a few that do not.
    const std::string alphabet = "<>/=\"' \t\r\n!?-&;#x0a_:.[]\xC3\xA9\x00bZ";
    std::mt19937 random(20260101);
    int taken = 0;
    for (const char* file : demo_files) {
        const std::string original = demo(file);
        for (int round = 0; round < 8000; ++round) {
            std::string text = original;
            const int changes = 1 + static_cast<int>(random() % 3);
            for (int c = 0; c < changes; ++c) {
                const std::size_t at = random() % (text.size() + 1);
                const char byte = alphabet[random() % alphabet.size()];
                switch (random() % 3) {
                case 0: text.insert(at, 1, byte); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                default: if (at < text.size()) text[at] = byte; break;
                }
            }
            if (takes(text)) ++taken;
            expect_same(text);
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(taken, 1000);  // the comparison saw many texts that PlainXml reads
}

}  // namespace

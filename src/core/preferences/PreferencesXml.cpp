/*
 * Converts between a tree of named nodes with key/value entries and its XML form, streaming in
 * both directions. write() lays out the fixed envelope and the ancestors taken from the path, then
 * hands the subtree to the recursive writeNode(). read() checks the envelope first, then
 * readNodeContent() and readMap() fill the tree while sharing one reader, whose position is the
 * state they pass along. Format problems leave through fail() as a FormatException carrying that
 * position.
 */
#include "preferences/PreferencesXml.h"

#include <QtCore/QIODevice>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace orvanta::preferences {

namespace {

const QString kPreferences = QStringLiteral("preferences");
const QString kRoot = QStringLiteral("root");
const QString kNode = QStringLiteral("node");
const QString kMap = QStringLiteral("map");
const QString kEntry = QStringLiteral("entry");
const QString kVersionAttribute = QStringLiteral("EXTERNAL_XML_VERSION");
// Deeper than any real tree; bounds the reader's recursion.
constexpr int kMaxDepth = 64;

// Depth first: the map, then the children. Elements written with writeEmptyElement() need no
// writeEndElement(), so just the start elements are closed.
void writeNode(QXmlStreamWriter& xml, const PreferencesXml::Node& node)
{
    xml.writeStartElement(kNode);
    xml.writeAttribute(QStringLiteral("name"), node.name);
    if (node.entries.isEmpty()) {
        xml.writeEmptyElement(kMap);
    } else {
        xml.writeStartElement(kMap);
        for (const auto& [key, value] : node.entries) {
            xml.writeEmptyElement(kEntry);
            xml.writeAttribute(QStringLiteral("key"), key);
            xml.writeAttribute(QStringLiteral("value"), value);
        }
        xml.writeEndElement();
    }
    for (const auto& child : node.children)
        writeNode(xml, child);
    xml.writeEndElement();
}

[[noreturn]] void fail(const QXmlStreamReader& xml, const QString& what)
{
    throw PreferencesXml::FormatException(QStringLiteral("%1 (line %2, column %3)")
                                              .arg(what)
                                              .arg(xml.lineNumber())
                                              .arg(xml.columnNumber())
                                              .toStdString());
}

void readMap(QXmlStreamReader& xml, PreferencesXml::Node& node)
{
    // This returns false at the end of the map, but also on a parse error. Such an error stays in
    // the reader until read() raises it at its end.
    while (xml.readNextStartElement()) {
        if (xml.name() != kEntry)
            fail(xml, QStringLiteral("Unexpected element <%1> in <map>").arg(xml.name()));
        const auto attributes = xml.attributes();
        if (!attributes.hasAttribute(QStringLiteral("key")) || !attributes.hasAttribute(QStringLiteral("value")))
            fail(xml, QStringLiteral("An <entry> needs the attributes key and value"));
        // Entries keep document order, and a repeated key becomes a second pair. Empty keys and
        // values pass, as presence alone is checked.
        node.entries.append({ attributes.value(QStringLiteral("key")).toString(),
            attributes.value(QStringLiteral("value")).toString() });
        // Moves to the end of this entry; otherwise the next call would meet the entry's own end
        // tag, return false and end the map early.
        xml.skipCurrentElement();
    }
}

// Reads the content of a <root> or <node> element: a <map>, then nodes.
void readNodeContent(QXmlStreamReader& xml, PreferencesXml::Node& node, int depth)
{
    // The root is read at depth 0 and its direct nodes at 1, so a node at depth 64 is accepted and
    // one at 65 is refused before its content is read.
    if (depth > kMaxDepth)
        fail(xml, QStringLiteral("The nodes are nested deeper than %1 levels").arg(kMaxDepth));
    bool mapSeen = false;
    while (xml.readNextStartElement()) {
        // The map may be absent or come after nodes. A second one fails this test and ends in the
        // error branch.
        if (xml.name() == kMap && !mapSeen) {
            mapSeen = true;
            readMap(xml, node);
        } else if (xml.name() == kNode) {
            PreferencesXml::Node child;
            child.name = xml.attributes().value(QStringLiteral("name")).toString();
            if (child.name.isEmpty())
                fail(xml, QStringLiteral("A <node> needs a name"));
            readNodeContent(xml, child, depth + 1);
            node.children.append(std::move(child));
        } else {
            fail(xml, QStringLiteral("Unexpected element <%1>").arg(xml.name()));
        }
    }
}

} // namespace

void PreferencesXml::write(QIODevice& device, const QString& nodePath, const Node& node)
{
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument(QStringLiteral("1.0"), false);
    // This names an external document type and has no bracketed subset, so read() accepts it.
    xml.writeDTD(QStringLiteral("<!DOCTYPE preferences SYSTEM \"orvanta-preferences.dtd\">"));
    xml.writeStartElement(kPreferences);
    xml.writeAttribute(kVersionAttribute, QStringLiteral("1.0"));
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("user"));
    xml.writeEmptyElement(kMap);
    // For "/com/velmorin/orvanta" the parts are com, velmorin and orvanta: the loop opens the
    // first two with empty maps, and the last one names the node itself. Leading or doubled
    // slashes add no parts.
    const QStringList path = nodePath.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        xml.writeStartElement(kNode);
        xml.writeAttribute(QStringLiteral("name"), path.at(i));
        xml.writeEmptyElement(kMap);
    }
    // A copy, because the path decides the written name; the name in the caller's node is ignored.
    Node named = node;
    named.name = path.isEmpty() ? QString() : path.last();
    writeNode(xml, named);
    for (qsizetype i = 0; i + 1 < path.size(); ++i)
        xml.writeEndElement();
    xml.writeEndElement(); // root
    xml.writeEndElement(); // preferences
    xml.writeEndDocument();
    if (xml.hasError())
        throw std::runtime_error("Could not write the preferences document");
}

PreferencesXml::Node PreferencesXml::read(QIODevice& device)
{
    QXmlStreamReader xml(&device);
    // The format needs no declarations: a document type with an internal
    // subset (entities above all, whose expansion can be made to grow without
    // bound) is refused before any of it is used.
    while (!xml.atEnd() && !xml.isStartElement()) {
        xml.readNext();
        if (xml.isDTD()
            && (!xml.entityDeclarations().isEmpty() || !xml.notationDeclarations().isEmpty()
                || xml.text().contains(u'[')))
            fail(xml, QStringLiteral("The document declares entities or a document type subset"));
    }
    if (!xml.isStartElement())
        fail(xml, xml.hasError() ? xml.errorString() : QStringLiteral("The document is empty"));
    if (xml.name() != kPreferences)
        fail(xml, QStringLiteral("The document is not a preferences document"));
    const QString version = xml.attributes().value(kVersionAttribute).toString();
    bool ok = false;
    const double number = version.toDouble(&ok);
    // A missing or non-numeric version leaves ok false and is refused like a newer one: 1.0
    // passes, 1.1 does not.
    if (!ok || number > 1.0)
        fail(xml, QStringLiteral("Exported preferences file format version %1 is not supported").arg(version));
    Node root;
    if (!xml.readNextStartElement() || xml.name() != kRoot)
        fail(xml, QStringLiteral("A preferences document needs a <root> element"));
    if (xml.attributes().value(QStringLiteral("type")) != QStringLiteral("user"))
        fail(xml, QStringLiteral("Only preferences of the user tree can be imported"));
    readNodeContent(xml, root, 0);
    // Nothing may follow the root.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            fail(xml, QStringLiteral("Unexpected element <%1>").arg(xml.name()));
    }
    // Parse errors end the loops above quietly, since atEnd() is true after an error. This check
    // keeps a half-read tree from being returned.
    if (xml.hasError())
        fail(xml, xml.errorString());
    return root;
}

} // namespace orvanta::preferences

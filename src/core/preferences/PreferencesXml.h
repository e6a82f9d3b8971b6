#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <stdexcept>

class QIODevice;

namespace orvanta::preferences {

// The preferences XML document: a root element "preferences" with the
// attribute EXTERNAL_XML_VERSION, a "root" of type "user", and a chain of
// "node" elements each holding a "map" of "entry" elements (key, value).
class PreferencesXml
{
public:
    struct Node
    {
        QString name;
        QList<QPair<QString, QString>> entries;
        QList<Node> children;
    };

    // A document that cannot be read or is not in this format.
    class FormatException : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    // Writes the node at the given absolute path ("/com/velmorin/orvanta")
    // with its subtree, its ancestors holding empty maps.
    static void write(QIODevice& device, const QString& nodePath, const Node& node);
    // Reads a whole document into the tree below the user root (the root
    // itself has an empty name). Throws FormatException.
    static Node read(QIODevice& device);
};

} // namespace orvanta::preferences

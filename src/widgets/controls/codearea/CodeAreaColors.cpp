/*
 * Keeps one shared table from style class to colour and signals when it is replaced. The table
 * starts with the light set, and both default sets go through setColors like a custom one, so
 * listeners need just the changed signal.
 */
#include "widgets/controls/codearea/CodeAreaColors.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

namespace orvanta::widgets::controls::codearea {

CodeAreaColors::CodeAreaColors(QObject* parent)
    : QObject(parent)
    , m_colors(lightDefaults())
{ }

CodeAreaColors* CodeAreaColors::instance()
{
    // The application object deletes its children; the QPointer then reads null, and a later call
    // makes a new table instead of returning a dangling pointer.
    static QPointer<CodeAreaColors> colors;
    if (!colors) {
        colors = new CodeAreaColors(QCoreApplication::instance());
    }
    return colors;
}

QHash<QString, QColor> CodeAreaColors::lightDefaults()
{
    return {
        { QStringLiteral("json-property"), QColor(0xff, 0x9f, 0x43) },
        { QStringLiteral("json-number"), QColor(0x75, 0x59, 0xc2) },
        { QStringLiteral("tagmark"), QColor(0x80, 0x80, 0x80) },
        { QStringLiteral("anytag"), QColor(0xff, 0x9f, 0x43) },
        { QStringLiteral("attribute"), QColor(0x75, 0x59, 0xc2) },
        { QStringLiteral("avalue"), QColor(0x57, 0x65, 0x74) },
        { QStringLiteral("comment"), QColor(0x10, 0xac, 0x84) },
    };
}

QHash<QString, QColor> CodeAreaColors::darkDefaults()
{
    return {
        { QStringLiteral("json-property"), QColor(0xff, 0x8d, 0x3e) },
        { QStringLiteral("json-number"), QColor(0xb7, 0x24, 0x86) },
        { QStringLiteral("tagmark"), QColor(0x80, 0x80, 0x80) },
        { QStringLiteral("anytag"), QColor(0xff, 0x8d, 0x3e) },
        { QStringLiteral("attribute"), QColor(0xb7, 0x24, 0x86) },
        { QStringLiteral("avalue"), QColor(0x57, 0x65, 0x74) },
        { QStringLiteral("comment"), QColor(0x1c, 0xb6, 0x31) },
    };
}

void CodeAreaColors::setColors(const QHash<QString, QColor>& colors)
{
    if (colors == m_colors) {
        return;
    }
    // Replaces the whole table without merging, so a class left out loses its colour. It is stored
    // before the signal so that slots already read the new colours.
    m_colors = colors;
    Q_EMIT changed();
}

} // namespace orvanta::widgets::controls::codearea

#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtGui/QColor>

namespace orvanta::widgets::controls::codearea {

// The colours of the code editors' style classes ("json-property", "tagmark",
// ...). A class without a colour shows in the editor's text colour. Every open
// editor restyles itself when the colours change.
class CodeAreaColors : public QObject
{
    Q_OBJECT

public:
    // The one set of the application, made on first use as a child of the
    // application object.
    static CodeAreaColors* instance();

    static QHash<QString, QColor> lightDefaults();
    static QHash<QString, QColor> darkDefaults();

    QColor color(const QString& styleClass) const { return m_colors.value(styleClass); }
    QHash<QString, QColor> colors() const { return m_colors; }
    void setColors(const QHash<QString, QColor>& colors);
    void useLight() { setColors(lightDefaults()); }
    void useDark() { setColors(darkDefaults()); }

Q_SIGNALS:
    void changed();

private:
    explicit CodeAreaColors(QObject* parent);

    QHash<QString, QColor> m_colors;
};

} // namespace orvanta::widgets::controls::codearea

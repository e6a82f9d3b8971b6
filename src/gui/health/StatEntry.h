#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <optional>

namespace orvanta::gui::health {

// One line of the health log: "log" and an optional extra style class, the
// text, and the local time of day at which the line was made.
class StatEntry
{
public:
    explicit StatEntry(QString text, const std::optional<QString>& styleClass = std::nullopt)
        : m_text(std::move(text))
        , m_time(QTime::currentTime())
    {
        m_styleClasses << QStringLiteral("log");
        if (styleClass) {
            m_styleClasses << *styleClass;
        }
    }

    const QStringList& styleClasses() const { return m_styleClasses; }
    const QString& text() const { return m_text; }
    QTime time() const { return m_time; }
    // "HH:mm:ss text".
    QString rendered() const { return m_time.toString(QStringLiteral("HH:mm:ss")) + u' ' + m_text; }

    friend bool operator==(const StatEntry&, const StatEntry&) = default;

private:
    QStringList m_styleClasses;
    QString m_text;
    QTime m_time;
};

} // namespace orvanta::gui::health

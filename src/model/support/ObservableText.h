#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace orvanta::model::support {

// An observable text that views can follow through its changed signal.
class ObservableText : public QObject
{
    Q_OBJECT

public:
    explicit ObservableText(const QString& initial = QString(), QObject* parent = nullptr);

    const QString& get() const { return m_value; }
    // Changes the value; emits changed only when it differs.
    void set(const QString& value);

Q_SIGNALS:
    void changed(const QString& value);

private:
    QString m_value;
};

} // namespace orvanta::model::support

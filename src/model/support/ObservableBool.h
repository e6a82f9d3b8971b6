#pragma once

#include <QtCore/QObject>

namespace orvanta::model::support {

// An observable flag that views can follow through its changed signal.
class ObservableBool : public QObject
{
    Q_OBJECT

public:
    explicit ObservableBool(bool initial = false, QObject* parent = nullptr);

    bool get() const { return m_value; }
    // Changes the value; emits changed only when it differs.
    void set(bool value);

    QString toString() const;

Q_SIGNALS:
    void changed(bool value);

private:
    bool m_value;
};

} // namespace orvanta::model::support

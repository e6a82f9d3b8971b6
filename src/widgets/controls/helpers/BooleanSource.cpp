#include "widgets/controls/helpers/BooleanSource.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QThread>

namespace orvanta::widgets::controls::helpers {

namespace {

class Watcher : public QObject
{
    Q_OBJECT

public:
    Watcher(QObject* context, std::function<void(bool)> consumer, std::function<bool()> read)
        : QObject(context)
        , m_consumer(std::move(consumer))
        , m_read(std::move(read))
    {
    }
    ~Watcher() override { m_subscription.unsubscribe(); }

    void setSubscription(common::binding::Subscription subscription) { m_subscription = std::move(subscription); }

    void deliver(bool value)
    {
        if (QThread::currentThread() == thread()) {
            m_consumer(value);
            return;
        }
        QMetaObject::invokeMethod(this, [this, value] { m_consumer(value); }, Qt::QueuedConnection);
    }

public Q_SLOTS:
    void changed() { m_consumer(m_read()); }

private:
    std::function<void(bool)> m_consumer;
    std::function<bool()> m_read;
    common::binding::Subscription m_subscription;
};

} // namespace

BooleanSource::BooleanSource(common::binding::ObservableValue<bool>& value)
    : m_value(&value)
{
}

BooleanSource::BooleanSource(QObject* object, const char* property)
    : m_object(object)
    , m_property(property)
{
}

bool BooleanSource::get() const
{
    if (m_value != nullptr) {
        return m_value->get();
    }
    return m_object && m_object->property(m_property.constData()).toBool();
}

QObject* BooleanSource::watch(QObject* context, std::function<void(bool)> consumer) const
{
    const BooleanSource self = *this;
    auto* watcher = new Watcher(context, std::move(consumer), [self] { return self.get(); });
    if (m_value != nullptr) {
        QPointer<Watcher> guarded(watcher);
        watcher->setSubscription(m_value->subscribe([guarded](const bool& value) {
            if (guarded) {
                guarded->deliver(value);
            }
        }));
        return watcher;
    }
    if (!m_object) {
        return watcher;
    }
    const QMetaObject* meta = m_object->metaObject();
    const int index = meta->indexOfProperty(m_property.constData());
    Q_ASSERT_X(index >= 0, "BooleanSource", "no such property");
    const QMetaProperty property = meta->property(index);
    Q_ASSERT_X(property.hasNotifySignal(), "BooleanSource", "property without change signal");
    const int slot = watcher->metaObject()->indexOfSlot("changed()");
    QObject::connect(m_object, property.notifySignal(), watcher, watcher->metaObject()->method(slot));
    return watcher;
}

} // namespace orvanta::widgets::controls::helpers

#include "BooleanSource.moc"

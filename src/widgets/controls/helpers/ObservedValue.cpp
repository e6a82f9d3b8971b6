#include "widgets/controls/helpers/ObservedValue.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QThread>

namespace orvanta::widgets::controls::helpers {

namespace {

class Watcher : public QObject
{
    Q_OBJECT

public:
    Watcher(QObject* context, std::function<void(const QVariant&)> consumer, std::function<QVariant()> read)
        : QObject(context)
        , m_consumer(std::move(consumer))
        , m_read(std::move(read))
    { }
    ~Watcher() override { m_subscription.unsubscribe(); }

    void setSubscription(common::binding::Subscription subscription) { m_subscription = std::move(subscription); }

public Q_SLOTS:
    void changed() { m_consumer(m_read()); }

private:
    std::function<void(const QVariant&)> m_consumer;
    std::function<QVariant()> m_read;
    common::binding::Subscription m_subscription;
};

template <typename T>
std::function<common::binding::Subscription(std::function<void()>)> subscriber(
    common::binding::ObservableValue<T>& value)
{
    return [&value](std::function<void()> notify) {
        return value.subscribe([notify = std::move(notify)](const T&) { notify(); });
    };
}

} // namespace

ObservedValue::ObservedValue(common::binding::ObservableValue<bool>& value)
    : m_read([&value] { return QVariant(value.get()); })
    , m_subscribe(subscriber(value))
{ }

ObservedValue::ObservedValue(common::binding::ObservableValue<QString>& value)
    : m_read([&value] { return QVariant(value.get()); })
    , m_subscribe(subscriber(value))
{ }

ObservedValue::ObservedValue(QObject* object, const char* property)
    : m_object(object)
    , m_property(property)
{
    QPointer<QObject> guarded(object);
    QByteArray name(property);
    m_read = [guarded, name] { return guarded ? guarded->property(name.constData()) : QVariant(); };
}

QObject* ObservedValue::watch(QObject* context, std::function<void(const QVariant&)> consumer) const
{
    consumer(m_read());
    auto* watcher = new Watcher(context, std::move(consumer), m_read);
    if (m_subscribe) {
        QPointer<Watcher> guarded(watcher);
        watcher->setSubscription(m_subscribe([guarded] {
            if (!guarded) {
                return;
            }
            if (QThread::currentThread() == guarded->thread()) {
                guarded->changed();
            } else {
                QMetaObject::invokeMethod(guarded, "changed", Qt::QueuedConnection);
            }
        }));
        return watcher;
    }
    if (!m_object) {
        return watcher;
    }
    const QMetaObject* meta = m_object->metaObject();
    const int index = meta->indexOfProperty(m_property.constData());
    Q_ASSERT_X(index >= 0, "ObservedValue", "no such property");
    const QMetaProperty property = meta->property(index);
    Q_ASSERT_X(property.hasNotifySignal(), "ObservedValue", "property without change signal");
    const int slot = watcher->metaObject()->indexOfSlot("changed()");
    QObject::connect(m_object, property.notifySignal(), watcher, watcher->metaObject()->method(slot));
    return watcher;
}

} // namespace orvanta::widgets::controls::helpers

#include "ObservedValue.moc"

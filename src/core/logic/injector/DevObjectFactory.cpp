#include "logic/injector/DevObjectFactory.h"

#include "common/task/DefaultTaskExecutor.h"

#include <QtCore/QPointer>

namespace orvanta::logic::injector {

DevObjectFactory::DevObjectFactory(Inspector inspector)
    : m_inspector(std::move(inspector))
{ }

common::factory::CreatedObject DevObjectFactory::createObject(
    std::type_index type, const common::factory::Arguments& args)
{
    common::factory::CreatedObject created = ObjectFactory::createObject(type, args);
    QObject* object = created.qobject();
    if (object != nullptr && object->isWidgetType() && m_inspector) {
        common::task::DefaultTaskExecutor::runInUiThreadAfterDelay(
            [node = QPointer<QObject>(object), inspector = m_inspector] {
                if (node) {
                    inspector(node.data());
                }
            },
            kInspectorDelay);
    }
    return created;
}

} // namespace orvanta::logic::injector

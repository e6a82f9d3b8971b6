/*
 * Checks a factory that creates objects from a type and a list of std::any arguments by searching
 * the constructors registered for that type. The small types above the tests each stand for one
 * case: a plain value, a shared object, a QObject with a parent, a throwing constructor and two
 * overloads. initTestCase() registers them once through static calls, and every test then creates
 * its own factory. The search counter is static too, so tests compare it with an earlier reading
 * instead of a fixed number.
 */
#include "common/factory/ObjectFactory.h"

#include <QtTest/QTest>

using namespace orvanta::common::factory;

namespace {

class Shape : public FactoryObject
{
public:
    QString toString() const override { return QStringLiteral("shape"); }
};
class Circle : public Shape
{
};

struct WithInt
{
    explicit WithInt(qint32 v)
        : value(v)
    { }
    qint32 value;
};

struct WithShape
{
    WithShape(std::shared_ptr<Shape> s, QString n)
        : shape(std::move(s))
        , name(std::move(n))
    { }
    std::shared_ptr<Shape> shape;
    QString name;
};

// Counts its living objects.
class Node : public QObject
{
public:
    // Takes the parent first, so tests can pass an absent, a matching or a wrongly typed pointer
    // for it.
    Node(QObject* parent, QString name)
        : QObject(parent)
    {
        setObjectName(name);
        ++living;
    }
    ~Node() override { --living; }
    // Shared by all nodes; it must be back at zero once the handles that own them are gone.
    static inline int living = 0;
};

struct Throwing
{
    Throwing() { throw std::runtime_error("constructor failed"); }
};

// Remembers which of its two constructors ran.
struct TwoWays
{
    explicit TwoWays(QString)
        : first(true)
    { }
    TwoWays(QString, bool)
        : first(false)
    { }
    bool first;
};

} // namespace

class ObjectFactoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The given name is what error messages print, which is why they read "class WithInt
        // class".
        ObjectFactory::registerConstructor<WithInt, qint32>("class WithInt");
        ObjectFactory::registerConstructor<WithShape, std::shared_ptr<Shape>, QString>("class WithShape");
        ObjectFactory::registerConstructor<Throwing>("class Throwing");
        ObjectFactory::registerConstructor<Node, QObject*, QString>("class Node");
        ObjectFactory::registerConstructor<TwoWays, QString>("class TwoWays");
        ObjectFactory::registerConstructor<TwoWays, QString, bool>("class TwoWays");
    }

    void plainParametersTakeExactTypesOnly()
    {
        ObjectFactory factory;
        QCOMPARE(factory.create<WithInt>({ qint32(5) })->value, 5);
        // An empty std::any has no value to offer, and a number parameter cannot be absent.
        QVERIFY_THROWS_EXCEPTION(ObjectFactoryException, factory.create<WithInt>({ std::any() }));
        // No numeric conversion takes place, even though 5 would fit into a qint32.
        QVERIFY_THROWS_EXCEPTION(ObjectFactoryException, factory.create<WithInt>({ qint64(5) }));
    }

    void objectParametersTakeAbsentAndSubtypes()
    {
        ObjectFactory factory;
        // For a shared pointer parameter an empty std::any is accepted and becomes a null pointer.
        QVERIFY(factory.create<WithShape>({ std::any(), QString("n") })->shape == nullptr);
        // The std::any holds a pointer to the base type here, so the factory has to look at the
        // object itself to see that it is a Shape.
        std::shared_ptr<FactoryObject> circle = std::make_shared<Circle>();
        QVERIFY(factory.create<WithShape>({ circle, QString("c") })->shape != nullptr);
        // Same static type as before, but this object is no Shape and must be refused.
        std::shared_ptr<FactoryObject> plain = std::make_shared<FactoryObject>();
        QVERIFY_THROWS_EXCEPTION(ObjectFactoryException, factory.create<WithShape>({ plain, QString("p") }));
    }

    void missingConstructorFailsEachTimeAndIsNotCached()
    {
        ObjectFactory factory;
        // The second round would leave the counter unchanged if the failed search had been
        // remembered.
        for (int i = 0; i < 2; ++i) {
            const int before = ObjectFactory::searchCount();
            try {
                factory.create<WithInt>({ QString("a"), qint32(1) });
                QFAIL("no error");
            } catch (const ObjectFactoryException& e) {
                QCOMPARE(e.message(),
                    QStringLiteral("Could not find constructor for class WithInt class from arguments: [a, 1]"));
            }
            QCOMPARE(ObjectFactory::searchCount(), before + 1);
        }
    }

    void equalArgumentsReuseTheFoundConstructor()
    {
        ObjectFactory factory;
        factory.create<WithInt>({ qint32(7) });
        // Read after the first creation, so a search made there does not count.
        const int before = ObjectFactory::searchCount();
        // A separate list with an equal value: the constructor is found again by what the
        // arguments are, not by the identity of the list.
        const Arguments again { qint32(7) };
        QCOMPARE(factory.create<WithInt>(again)->value, 7);
        QCOMPARE(ObjectFactory::searchCount(), before);
    }

    void firstCompatibleConstructorWins()
    {
        ObjectFactory factory;
        // One string fits the first overload, so the flag is true; a string with a bool fits the
        // other one, which sets it to false.
        QVERIFY(factory.create<TwoWays>({ QString("x") })->first);
        QVERIFY(!factory.create<TwoWays>({ QString("x"), true })->first);
    }

    void createdObjectsAreOwnedUntilReleased()
    {
        ObjectFactory factory;
        {
            // The inner block ends the life of the handle, and the node, which has no parent, must
            // go with it.
            CreatedObject node = factory.createObject(typeid(Node), { std::any(), QString("dropped") });
            QCOMPARE(Node::living, 1);
            QCOMPARE(node.qobject()->objectName(), QStringLiteral("dropped"));
        }
        QCOMPARE(Node::living, 0);
        // A created object that is no QObject gives a null pointer here, not an error.
        QVERIFY(factory.createObject(typeid(WithInt), { qint32(1) }).qobject() == nullptr);

        // A parent given as a pointer of exactly the parameter's type.
        QObject parent;
        // release() gives up the handle's ownership, so the child outlives the temporary handle
        // and is deleted by its parent at the end of the test.
        Node* child = factory.make<Node>(&parent, QStringLiteral("child")).release();
        QCOMPARE(child->parent(), &parent);
        // A pointer to const is a different type inside std::any, so it does not match the
        // QObject* parameter.
        QVERIFY_THROWS_EXCEPTION(
            ObjectFactoryException, factory.create<Node>({ static_cast<const QObject*>(&parent), QString("x") }));
    }

    void failingConstructorIsWrappedWithCause()
    {
        ObjectFactory factory;
        try {
            factory.create<Throwing>({});
            QFAIL("no error");
        } catch (const ObjectFactoryException& e) {
            // The message names the type and text of the original exception, and an empty argument
            // list prints as [].
            QCOMPARE(e.message(),
                QStringLiteral("Could not create class Throwing class from arguments: [], error: runtime_error: "
                               "constructor failed"));
            QVERIFY(e.cause());
        }
    }
};

QTEST_GUILESS_MAIN(ObjectFactoryTest)
#include "tst_ObjectFactory.moc"

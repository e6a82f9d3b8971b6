// Data a producer or a registry sends: each datum or schema either decodes
// exactly or fails alone with a clear message, in bounded time and memory.
#include "FakeSchemaRegistry.h"
#include "pt/exception/CustomBaseException.h"
#include "pt/serdes/builtin/sr/SchemaRegistrySerde.h"

#include <QtTest/QTest>

using namespace orvanta;
using namespace orvanta::pt::serdes;
using namespace orvanta::pt::serdes::builtin::sr;
using orvanta::avro::ParsedAvroSchema;
using Target = api::Serde::Target;
using SrType = orvanta::pt::sr::model::SchemaType;

namespace {

QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const pt::exception::CustomBaseException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

class tst_RegistryDataBounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemaNestingIsBoundedBeforeParsing_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("failure"); // empty: parsed
        const int deep = 100000;
        QString objects;
        for (int i = 0; i < deep; ++i)
            objects += QStringLiteral("{\"x\":");
        objects += QStringLiteral("{}") + QString(deep, QLatin1Char('}'));
        QTest::newRow("objects without a type") << objects << "Avro schema is nested too deeply";
        QTest::newRow("unions") << QString(deep, QLatin1Char('[')) + QString(deep, QLatin1Char(']'))
                                << "Avro schema is nested too deeply";
        QTest::newRow("a deep default")
            << "{\"type\":\"record\",\"name\":\"R\",\"fields\":[{\"name\":\"f\",\"type\":\"int\",\"default\":"
                + QString(deep, QLatin1Char('[')) + QString(deep, QLatin1Char(']')) + "}]}"
            << "Avro schema is nested too deeply";
        QString arrays = QStringLiteral("\"int\"");
        for (int i = 0; i < 150; ++i)
            arrays = QStringLiteral("{\"type\":\"array\",\"items\":%1}").arg(arrays);
        QTest::newRow("150 nested arrays") << arrays << QString();
        QTest::newRow("a default nested 900 deep")
            << "{\"type\":\"record\",\"name\":\"R\",\"fields\":[{\"name\":\"f\",\"type\":\"int\",\"default\":"
                + QString(900, QLatin1Char('[')) + QString(900, QLatin1Char(']')) + "}]}"
            << QString();
        QTest::newRow("a long node in an error") << "{\"fields\":\"" + QString(1000000, QLatin1Char('x')) + "\"}"
                                                 << "No type: {\"fields\":\"xxxxxxxx";
        QTest::newRow("a long token in an error")
            << "{\"type\":\"" + QString(1000000, QLatin1Char('x')) << "Invalid Avro schema JSON: ";
    }

    void schemaNestingIsBoundedBeforeParsing()
    {
        QFETCH(QString, schema);
        QFETCH(QString, failure);
        // Straight, and as the registry serde reads it.
        const QString direct = failureOf([&] { ParsedAvroSchema::parse(schema.toStdString()); });
        auto registry = std::make_shared<FakeSchemaRegistry>();
        registry->add(QStringLiteral("t-value"), 1, SrType::AVRO, schema);
        const SchemaRegistryClient client(registry);
        const QString fetched = failureOf([&] { client.getSchemaById(1); });
        QCOMPARE(fetched, direct);
        if (failure.isEmpty()) {
            QCOMPARE(direct, QString());
            return;
        }
        QVERIFY2(direct.startsWith(failure), qPrintable(direct.left(300)));
        QVERIFY2(direct.size() < 400, qPrintable(direct.left(400)));
    }

    void jsonSchemaNestingIsBounded()
    {
        auto registry = std::make_shared<FakeSchemaRegistry>();
        const int deep = 100000;
        QString schema;
        for (int i = 0; i < deep; ++i)
            schema += QStringLiteral("{\"items\":");
        schema += QStringLiteral("{}") + QString(deep, QLatin1Char('}'));
        registry->add(QStringLiteral("deep-value"), 1, SrType::JSON, schema);
        registry->add(QStringLiteral("plain-value"), 2, SrType::JSON,
            QStringLiteral("{\"type\":\"array\",\"items\":{\"type\":\"array\",\"items\":{\"type\":\"integer\"}}}"));
        SchemaRegistrySerde serde;
        serde.configure({ QStringLiteral("http://registry:8081/") },
            std::make_shared<const SchemaRegistryClient>(registry), QStringLiteral("%1-key"),
            QStringLiteral("%1-value"), false);
        const QString failure
            = failureOf([&] { serde.serializer(QStringLiteral("deep"), Target::VALUE)(QStringLiteral("[[1]]")); });
        QVERIFY2(failure.contains(QLatin1String("nested deeper than 1000 levels")), qPrintable(failure));
        QCOMPARE(serde.serializer(QStringLiteral("plain"), Target::VALUE)(QStringLiteral("[[1]]")),
            QByteArray::fromHex("0000000002") + "[[1]]");
    }

};

QTEST_GUILESS_MAIN(tst_RegistryDataBounds)
#include "tst_RegistryDataBounds.moc"

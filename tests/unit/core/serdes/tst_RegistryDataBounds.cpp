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
using orvanta::pt::sr::model::SchemaReference;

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

    void referencesAreFetchedOncePerResolution()
    {
        // Two subjects per level, each naming both of the level below: a diamond
        // 12 levels deep that reaches the bottom by 2^12 paths.
        const int levels = 12;
        auto registry = std::make_shared<FakeSchemaRegistry>();
        const auto subject
            = [](char side, int level) { return QStringLiteral("%1%2").arg(QLatin1Char(side)).arg(level); };
        const auto references = [&](int level) {
            QList<SchemaReference> below;
            for (const char side : { 'a', 'b' })
                below << SchemaReference().name(subject(side, level)).subject(subject(side, level)).version(1);
            return below;
        };
        for (int level = 0; level <= levels; ++level) {
            for (const char side : { 'a', 'b' }) {
                const QString fields = level == 0
                    ? QString()
                    : QStringLiteral("{\"name\":\"a\",\"type\":\"%1\"},{\"name\":\"b\","
                                     "\"type\":\"%2\"}")
                          .arg(subject('a', level - 1).toUpper(), subject('b', level - 1).toUpper());
                registry->add(subject(side, level), 100 + 2 * level + (side == 'b'), SrType::AVRO,
                    QStringLiteral("{\"type\":\"record\",\"name\":\"%1\",\"fields\":[%2]}")
                        .arg(subject(side, level).toUpper(), fields),
                    level == 0 ? QList<SchemaReference>() : references(level - 1));
            }
        }
        registry->add(QStringLiteral("top"), 1, SrType::AVRO,
            QStringLiteral("{\"type\":\"record\",\"name\":\"Top\",\"fields\":[{\"name\":\"x\",\"type\":\"A%1\"}]}")
                .arg(levels),
            references(levels));
        const SchemaRegistryClient client(registry);
        const auto parsed = client.getSchemaById(1);
        QCOMPARE(registry->subjectVersionCalls, 2 * (levels + 1));
        QCOMPARE(parsed->dependencies.size(), size_t(2 * (levels + 1)));
        QCOMPARE(parsed->dependencies.front().first, std::string("a0"));
        QCOMPARE(parsed->dependencies.back().first, std::string("b12"));
        QVERIFY(parsed->avro);
    }

    void referencesAreBoundedAsTheyCome()
    {
        auto registry = std::make_shared<FakeSchemaRegistry>();
        // Many distinct references.
        QList<SchemaReference> many;
        for (int i = 0; i <= SchemaRegistryClient::kMaxReferences; ++i) {
            const QString name = QStringLiteral("s%1").arg(i);
            registry->add(name, 1000 + i, SrType::AVRO,
                QStringLiteral("{\"type\":\"record\",\"name\":\"S%1\",\"fields\":[]}").arg(i));
            many << SchemaReference().name(name).subject(name).version(1);
        }
        registry->add(QStringLiteral("many"), 1, SrType::AVRO, QStringLiteral("\"int\""), many);
        // Large references: the size check stops the fetching.
        QList<SchemaReference> large;
        for (int i = 0; i < 20; ++i) {
            const QString name = QStringLiteral("l%1").arg(i);
            registry->add(name, 2000 + i, SrType::AVRO,
                QStringLiteral("{\"type\":\"record\",\"name\":\"L%1\",\"doc\":\"%2\",\"fields\":[]}")
                    .arg(i)
                    .arg(QString(1024 * 1024, QLatin1Char('d'))));
            large << SchemaReference().name(name).subject(name).version(1);
        }
        registry->add(QStringLiteral("large"), 2, SrType::AVRO, QStringLiteral("\"int\""), large);
        const SchemaRegistryClient client(registry);

        QCOMPARE(failureOf([&] { client.getSchemaById(1); }), QStringLiteral("Schema 1 has more than 1000 references"));
        QCOMPARE(registry->subjectVersionCalls, SchemaRegistryClient::kMaxReferences);
        registry->subjectVersionCalls = 0;
        QCOMPARE(failureOf([&] { client.getSchemaById(2); }),
            QStringLiteral("Schema 2 with its references is larger than 8388608 bytes"));
        QCOMPARE(registry->subjectVersionCalls, 8);
    }
};

QTEST_GUILESS_MAIN(tst_RegistryDataBounds)
#include "tst_RegistryDataBounds.moc"

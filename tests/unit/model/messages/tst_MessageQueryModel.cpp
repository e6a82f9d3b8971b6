/*
 * Checks how a consumer position is built from a polling mode, a topic, partitions and an optional
 * timestamp or offset, and how positions compare. A table of rows feeds one slot that expects
 * either a finished position or a ValidationException with an exact text. The remaining slots call
 * the constructors directly, so they bypass the checks in create, and finish with set-and-get
 * checks on the message DTOs. No state is shared between slots, so they can run in any order.
 */
#include "model/dto/ConsumerPosition.h"
#include "model/dto/CreateTopicMessageDTO.h"
#include "model/dto/TopicMessageEventDTO.h"
#include "model/exception/ValidationException.h"

#include <QtTest/QTest>

using namespace orvanta::pt::model;
using orvanta::pt::exception::ValidationException;

class tst_MessageQueryModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before createValidates and runs that slot once per row. An empty error
    // column marks a row that must succeed; otherwise the column holds the exact exception text.
    void createValidates_data()
    {
        QTest::addColumn<PollingModeDTO>("mode");
        QTest::addColumn<std::optional<qint64>>("timestamp");
        QTest::addColumn<std::optional<qint64>>("offset");
        QTest::addColumn<QString>("error");
        // A typed empty optional is needed because QtTest matches each streamed value against its
        // column type, and a bare std::nullopt has a different type.
        const std::optional<qint64> none;
        QTest::newRow("from offset without offset")
            << PollingModeDTO::FROM_OFFSET << none << none << QStringLiteral("offsets not provided for FROM_OFFSET");
        // Timestamp 5 is present but must not stand in for the missing offset.
        QTest::newRow("to offset without offset") << PollingModeDTO::TO_OFFSET << std::optional<qint64>(5) << none
                                                  << QStringLiteral("offsets not provided for TO_OFFSET");
        QTest::newRow("from timestamp without time")
            << PollingModeDTO::FROM_TIMESTAMP << none << std::optional<qint64>(3)
            << QStringLiteral("timestamp not provided for FROM_TIMESTAMP");
        QTest::newRow("to timestamp without time") << PollingModeDTO::TO_TIMESTAMP << none << none
                                                   << QStringLiteral("timestamp not provided for TO_TIMESTAMP");
        // Offset 7 is supplied although LATEST does not use it: create must accept the row and
        // leave offsets() empty.
        QTest::newRow("latest needs nothing")
            << PollingModeDTO::LATEST << none << std::optional<qint64>(7) << QString();
        QTest::newRow("from offset") << PollingModeDTO::FROM_OFFSET << none << std::optional<qint64>(7) << QString();
    }
    void createValidates()
    {
        QFETCH(PollingModeDTO, mode);
        QFETCH(std::optional<qint64>, timestamp);
        QFETCH(std::optional<qint64>, offset);
        QFETCH(QString, error);
        try {
            const ConsumerPosition position
                = ConsumerPosition::create(mode, QStringLiteral("t"), { 2, 0 }, timestamp, offset);
            // Reaching this line means create did not throw, so a row that expects an error fails
            // here and prints the missing text.
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Partition ids 2, 0 must come back in the order given, not sorted, each paired with
            // the topic.
            QCOMPARE(position.partitions(),
                (QList<TopicPartition> { { QStringLiteral("t"), 2 }, { QStringLiteral("t"), 0 } }));
            QCOMPARE(position.timestamp(), timestamp);
            const bool offsetMode = mode == PollingModeDTO::FROM_OFFSET || mode == PollingModeDTO::TO_OFFSET;
            QCOMPARE(position.offsets().has_value(), offsetMode);
            if (offsetMode)
                QCOMPARE(position.offsets()->offset(), offset);
        } catch (const ValidationException& failure) {
            QCOMPARE(failure.message(), error);
        }
    }

    // An Offsets value holds either one common offset or a per-partition map. Neither is refused,
    // and so are both, even when the map is present but empty.
    void offsetsNeedExactlyOne()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ConsumerPosition::Offsets(std::nullopt, std::nullopt));
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument, ConsumerPosition::Offsets(1, QMap<TopicPartition, std::int64_t> {}));
    }

    void equalityAndEvents()
    {
        const ConsumerPosition::Offsets offsets(
            std::nullopt, QMap<TopicPartition, std::int64_t> { { { QStringLiteral("t"), 1 }, 40 } });
        const ConsumerPosition position(
            PollingModeDTO::TO_OFFSET, QStringLiteral("t"), { { QStringLiteral("t"), 1 } }, std::nullopt, offsets);
        QCOMPARE(position,
            ConsumerPosition(
                PollingModeDTO::TO_OFFSET, QStringLiteral("t"), { { QStringLiteral("t"), 1 } }, std::nullopt, offsets));
        // Differs from the first value only in the offset of partition 1, 41 against 40, so
        // equality has to look inside the map.
        const ConsumerPosition::Offsets other(
            std::nullopt, QMap<TopicPartition, std::int64_t> { { { QStringLiteral("t"), 1 }, 41 } });
        QVERIFY(position
            != ConsumerPosition(
                PollingModeDTO::TO_OFFSET, QStringLiteral("t"), { { QStringLiteral("t"), 1 } }, std::nullopt, other));
        QVERIFY(position
            != ConsumerPosition(PollingModeDTO::FROM_OFFSET, QStringLiteral("t"), { { QStringLiteral("t"), 1 } },
                std::nullopt, offsets));
        TopicMessageDTO message;
        message.setKey(QStringLiteral("k"));
        TopicMessageEventDTO event;
        event.setType(TopicMessageEventDTO::TypeEnum::MESSAGE);
        event.setMessage(message);
        QCOMPARE(event.getMessage()->getKey(), std::optional<QString>(QStringLiteral("k")));
        CreateTopicMessageDTO create;
        create.setPartition(3);
        QCOMPARE(create.getPartition(), std::optional<std::int32_t>(3));
    }
};

QTEST_GUILESS_MAIN(tst_MessageQueryModel)
#include "tst_MessageQueryModel.moc"

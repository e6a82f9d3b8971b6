// The message a user reads first: the cause's own words, not the chain.

#include "common/exception/CausedException.h"
#include "common/exception/VeFxException.h"

#include <QtTest/QTest>
#include <stdexcept>

using orvanta::common::exception::CausedException;
using orvanta::common::exception::ExceptionText;
using orvanta::common::exception::VeFxException;

class TestExceptionText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs the text of the innermost exception with the message expected from it.
    void userMessage_data()
    {
        QTest::addColumn<QString>("innermost");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Connection refused"
                               << "Connection refused";
        QTest::newRow("one type name") << "KafkaException: Connection refused"
                                       << "Connection refused";
        // The leading type name is dropped. The text behind the second type name comes first as
        // the actual reason, and "Error connecting to cluster", which stood before it, follows
        // after a blank line as context.
        QTest::newRow("context and chain")
            << "KafkaException: Error connecting to cluster: SaslAuthenticationException: SASL authentication error: "
               "Authentication failed (after 312ms in state AUTH_REQ)"
            << "SASL authentication error: Authentication failed (after 312ms in state AUTH_REQ)\n\nError connecting "
               "to "
               "cluster";
        // A lower-case "error" before a colon is ordinary text, so nothing may be cut off or
        // moved.
        QTest::newRow("words ending in error are no type") << "Local: Broker transport failure: error: x"
                                                           << "Local: Broker transport failure: error: x";
        // With nothing behind the type name there is no better text to show, so the name stays and
        // just the trailing space goes.
        QTest::newRow("type name without message") << "Error while creating client: ConfigException: "
                                                   << "Error while creating client: ConfigException:";
    }

    void userMessage()
    {
        QFETCH(QString, innermost);
        QFETCH(QString, expected);
        // Wrapped the way the facade and the task wrap a failure.
        const auto cause = std::make_exception_ptr(std::runtime_error(innermost.toStdString()));
        const auto chain = std::make_exception_ptr(VeFxException(QStringLiteral("outer"), cause));
        // The wrapper's own text "outer" must not appear, so the chain has to give the same result
        // as the bare cause below.
        QCOMPARE(ExceptionText::userMessage(chain), expected);
        QCOMPARE(ExceptionText::userMessage(cause), expected);
        // The details keep the whole chain.
        QVERIFY(ExceptionText::details(chain).contains(QStringLiteral("Caused by: ")));
        // A null exception pointer is allowed and gives an empty text.
        QCOMPARE(ExceptionText::userMessage(nullptr), QString());
    }
};

QTEST_GUILESS_MAIN(TestExceptionText)
#include "tst_ExceptionText.moc"

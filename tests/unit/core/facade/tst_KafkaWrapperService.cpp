/*
 * Checks that the facade turns exceptions from the services beneath it into KafkaResult values,
 * and that registry deletes are matched by updates of the state store. Fixture joins a facade to a
 * real schema service and a real store, while the cluster context carries a registry double that
 * logs the delete calls. Store updates arrive as jobs that wait in a list, so a test can look at
 * the registry calls first and then apply the updates with runPosted.
 */
#include "logic/kafka/KafkaWrapperService.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/exception/ValidationException.h"
#include "pt/serdes/SerdeSettings.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/SchemaRegistryService.h"
#include "pt/sr/api/KafkaSrClientApi.h"

#include <QtTest/QtTest>

using orvanta::logic::kafka::KafkaException;
using orvanta::logic::kafka::KafkaResult;
using orvanta::logic::kafka::KafkaWrapperService;
using orvanta::logic::kafka::SeekOptions;
using orvanta::logic::state::OrvantaStateManager;
using orvanta::model::cluster::ClusterContext;
namespace sr = orvanta::pt::sr::model;

namespace {

// Records the registry calls; fails the permanent ones when told to.
class RecordingRegistry : public orvanta::pt::sr::api::KafkaSrClientApi
{
public:
    // Both delete overrides write to this one log, so its order shows the sequence of soft and
    // hard calls.
    QStringList calls;
    // Soft deletes still succeed when this is set, which lets a test stop a permanent delete
    // halfway.
    bool failPermanent = false;

    // Being noreturn, it lets overrides with a return type consist of this call alone, without a
    // return statement.
    [[noreturn]] static void unused() { throw std::logic_error("not expected"); }
    sr::CompatibilityConfig getGlobalCompatibilityLevel() override { unused(); }
    sr::CompatibilityLevelChange updateGlobalCompatibilityLevel(const sr::CompatibilityLevelChange&) override
    {
        unused();
    }
    sr::CompatibilityConfig getSubjectCompatibilityLevel(const QString&, std::optional<bool>) override { unused(); }
    sr::CompatibilityLevelChange updateSubjectCompatibilityLevel(
        const QString&, const sr::CompatibilityLevelChange&) override
    {
        unused();
    }
    void deleteSubjectCompatibilityLevel(const QString&) override { unused(); }
    QStringList getAllSubjectNames(const std::optional<QString>&, std::optional<bool>) override { unused(); }
    QList<std::int32_t> getSubjectVersions(const QString&) override { unused(); }
    sr::SubjectId registerNewSchema(const QString&, const sr::NewSubject&) override { unused(); }
    sr::SchemaSubject getSubjectVersion(const QString&, const QString&, std::optional<bool>) override { unused(); }
    void deleteSubjectVersion(const QString& subject, const QString& version, std::optional<bool> permanent) override
    {
        // The call is logged before the possible throw, so a refused hard delete still appears in
        // the log. An absent permanent flag counts as soft.
        calls << QStringLiteral("version %1 %2 %3").arg(subject, version, permanent.value_or(false) ? "hard" : "soft");
        if (permanent.value_or(false) && failPermanent) {
            throw orvanta::pt::exception::ValidationException(QStringLiteral("hard delete refused"));
        }
    }
    void deleteAllSubjectVersions(const QString& subject, std::optional<bool> permanent) override
    {
        calls << QStringLiteral("subject %1 %2").arg(subject, permanent.value_or(false) ? "hard" : "soft");
        if (permanent.value_or(false) && failPermanent) {
            throw orvanta::pt::exception::ValidationException(QStringLiteral("hard delete refused"));
        }
    }
    sr::CompatibilityCheckResponse checkSchemaCompatibility(
        const QString&, const QString&, std::optional<bool>, const sr::NewSubject&) override
    {
        unused();
    }
    sr::SchemaSubject getSchemaById(std::int32_t) override { unused(); }
};

struct Fixture
{
    Fixture()
    {
        cluster.setId(QStringLiteral("c1"));
        cluster.getClusterProperties().setName(QStringLiteral("prod"));
        // The schema service is handed no registry of its own; it reaches the double through the
        // cluster passed with a call.
        cluster.setSchemaRegistryClient(registry);
        KafkaWrapperService::Services services;
        services.schemaRegistryService = &schemas;
        services.stateManager = &store;
        // Jobs are kept instead of run, so the store stays unchanged until runPosted.
        facade = std::make_unique<KafkaWrapperService>(
            services, [this](std::function<void()> job) { posted << std::move(job); });
    }
    void runPosted()
    {
        for (auto& job : posted) {
            job();
        }
        // Without this a second runPosted would apply the same updates again, and checks for an
        // empty list would see old jobs.
        posted.clear();
    }
    // The number serves as both version and id: schema("s", 3) has the version text "3" and the id
    // 3.
    OrvantaStateManager::Schema schema(const QString& subject, int version)
    {
        OrvantaStateManager::Schema s;
        s.schemaSubject.subject(subject).version(QString::number(version)).id(version);
        return s;
    }

    std::shared_ptr<RecordingRegistry> registry = std::make_shared<RecordingRegistry>();
    orvanta::pt::service::SchemaRegistryService schemas;
    OrvantaStateManager store;
    ClusterContext cluster;
    QList<std::function<void()>> posted;
    // Declared last and so destroyed first: the facade was given plain pointers to schemas and
    // store, and a callback that writes to posted.
    std::unique_ptr<KafkaWrapperService> facade;
};

// A link for building cause chains. Its own type name would show up in the error text if the outer
// exception were reported in place of the innermost one.
class Wrapped : public orvanta::common::exception::CausedException
{
public:
    using CausedException::CausedException;
    QString typeName() const override { return QStringLiteral("Wrapped"); }
};

} // namespace

class tst_KafkaWrapperService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultRules()
    {
        const auto ok = KafkaResult<int>::success(5);
        // The addresses are compared: on success throwIfError returns the result itself, not a
        // copy, so calls can be chained on it.
        QCOMPARE(&ok.throwIfError(), &ok);
        QVERIFY(!ok.getException() && !ok.getErrorMessage());

        // The innermost cause is reported, the chain stays under the fixed text.
        const auto inner = std::make_exception_ptr(std::runtime_error(""));
        const auto chain = std::make_exception_ptr(Wrapped(QStringLiteral("outer"), inner));
        const auto failed = KafkaResult<int>::failure(QStringLiteral("Could not do it"), chain);
        QVERIFY(!failed.getValue());
        QCOMPARE(failed.getException()->message(), QStringLiteral("Could not do it"));
        // The inner exception has an empty text, so what remains is its type name and the
        // separator, without the std:: prefix.
        QCOMPARE(*failed.getErrorMessage(), QStringLiteral("runtime_error: "));
        try {
            failed.throwIfError();
            QFAIL("no exception");
        } catch (const orvanta::common::exception::VeFxException& error) {
            // The two texts swap places here: the thrown exception shows the innermost cause, and
            // the KafkaException with the fixed text becomes its cause.
            QCOMPARE(error.message(), *failed.getErrorMessage());
            try {
                std::rethrow_exception(error.cause());
            } catch (const KafkaException& cause) {
                QCOMPARE(cause.message(), QStringLiteral("Could not do it"));
            }
        }
    }

    void failuresComeBackAsResults()
    {
        Fixture f;
        const orvanta::pt::model::InternalTopic topic = orvanta::pt::model::InternalTopic::builder().name("t").build();
        // Tailing has no end, so a call that returns a finished result refuses it. The refusal
        // must come back inside the result and not escape as an exception.
        const auto tailing = f.facade->getMessages(
            SeekOptions::builder().pollingModeType(orvanta::pt::model::PollingModeDTO::TAILING).build(), f.cluster,
            topic, true);
        QVERIFY(!tailing.isSuccess());
        QCOMPARE(tailing.getException()->message(), QStringLiteral("Could not get messages"));
        QVERIFY(tailing.getErrorMessage()->startsWith("ValidationException: "));
        QVERIFY(f.posted.isEmpty());
    }

    // The Messages tab's and the produce dialog's lists come from the
    // cluster's serde set; a cluster without one fails with the service's text.
    void serdeListsComeFromTheClustersSet()
    {
        using Target = orvanta::pt::serdes::api::Serde::Target;
        Fixture f;
        orvanta::pt::service::DeserializationService serdes(
            orvanta::pt::service::DeserializationService::KafkaSettingsSource {},
            orvanta::pt::service::DeserializationService::ProxySettingsSource {});
        KafkaWrapperService::Services services;
        services.deserializationService = &serdes;
        // This facade replaces the fixture's, which has no deserialization service; from f only
        // the cluster is used. Posted jobs are dropped, as the test looks at returned values
        // alone.
        KafkaWrapperService facade(services, [](std::function<void()>) {});

        const auto missing = facade.getDeserializers(f.cluster, "t", Target::KEY);
        QVERIFY(!missing.isSuccess());
        QCOMPARE(missing.getException()->message(), QStringLiteral("Could not get deserializers"));
        QVERIFY(missing.getErrorMessage()->contains("connect the cluster first"));
        QVERIFY(!facade.getSerializers(f.cluster, "t", Target::VALUE).isSuccess());

        // The set is stored under the cluster's getIdName(), the key by which the lookups below
        // find it. The facade that has just failed now succeeds, so it asks the service anew on
        // each of these calls.
        serdes.add(f.cluster.getIdName(), orvanta::pt::serdes::SerdeClusterSettings { "prod", {}, {}, {} });
        const auto names = [](const QList<orvanta::pt::model::SerdeDescriptionDTO>& list) {
            QStringList out;
            for (const auto& serde : list)
                out << serde.getName();
            return out;
        };
        for (const Target target : { Target::KEY, Target::VALUE }) {
            const auto read = facade.getDeserializers(f.cluster, "t", target);
            const auto write = facade.getSerializers(f.cluster, "t", target);
            QVERIFY(read.isSuccess() && write.isSuccess());
            // Two empty lists would compare equal below and prove nothing.
            QVERIFY(!read.getValue()->isEmpty());
            QCOMPARE(names(*read.getValue()), names(serdes.getSerdesForDeserialize(f.cluster, "t", target)));
            QCOMPARE(names(*write.getValue()), names(serdes.getSerdesForSerialize(f.cluster, "t", target)));
        }
    }

    void permanentDeletesAreSoftThenHard()
    {
        Fixture f;
        // The two flags are permanent and updateState, in that order.
        QVERIFY(f.facade->deleteEntireSchema(f.cluster, "s", true, true).isSuccess());
        // The order matters: a schema registry accepts a permanent delete only for something
        // already soft-deleted.
        QCOMPARE(f.registry->calls, (QStringList { "subject s soft", "subject s hard" }));
        f.registry->calls.clear();
        QVERIFY(f.facade->deleteVersionSchema(f.cluster, "s", "2", false, false).isSuccess());
        QCOMPARE(f.registry->calls, QStringList { "version s 2 soft" });
        // The one job comes from the first delete, which asked for a store update.
        QCOMPARE(f.posted.size(), 1); // updateState false posted nothing
    }

    void latestDeleteActsOnTheVersionShown()
    {
        Fixture f;
        f.store.setLatestSchemas(f.cluster, { f.schema("s", 3) });
        // Both lists are needed: the latest list tells which version is shown, and the subject's
        // list supplies the one that takes its place.
        f.store.setSchemasForSubject(f.cluster, { f.schema("s", 2), f.schema("s", 3) }, "s");
        QVERIFY(f.facade->deleteLatestSchema(f.cluster, "s", true, true).isSuccess());
        // Both calls name version 3. Had they said "latest", the hard delete would resolve it
        // after the soft one, when version 2 is the latest.
        QCOMPARE(f.registry->calls, (QStringList { "version s 3 soft", "version s 3 hard" }));
        f.runPosted();
        // With 3 gone from the subject's versions 2 and 3, the posted job moves the latest entry
        // to 2.
        QCOMPARE(f.store.getLatestSchemas(f.cluster)->at(0).schemaSubject.getVersion(), QStringLiteral("2"));

        // Not in the store: a permanent delete deletes nothing and fails.
        f.registry->calls.clear();
        // The store gives no version number to pin for "other", so the call has to fail before it
        // reaches the registry.
        const auto missing = f.facade->deleteLatestSchema(f.cluster, "other", true, true);
        QVERIFY(!missing.isSuccess());
        QCOMPARE(missing.getException()->message(), QStringLiteral("Could not delete schema"));
        QVERIFY(f.registry->calls.isEmpty());
        // ... a soft one deletes "latest" and changes nothing in the store.
        QVERIFY(f.facade->deleteLatestSchema(f.cluster, "other", false, true).isSuccess());
        QCOMPARE(f.registry->calls, QStringList { "version other latest soft" });
        // runPosted emptied the list earlier, so this covers both deletes of "other".
        QVERIFY(f.posted.isEmpty());
    }

    void partialDeleteSaysWhatHappened()
    {
        Fixture f;
        f.registry->failPermanent = true;
        f.store.setLatestSchemas(f.cluster, { f.schema("s", 1) });
        f.store.setSchemasForSubject(f.cluster, { f.schema("s", 1) }, "s");
        const auto result = f.facade->deleteEntireSchema(f.cluster, "s", true, true);
        QVERIFY(!result.isSuccess());
        // The message must tell that the soft step went through. A failed result here does not
        // mean that nothing changed: a store update is still posted.
        QVERIFY(result.getException()->message().contains("soft-deleted"));
        QCOMPARE(*result.getErrorMessage(), QStringLiteral("ValidationException: hard delete refused"));
        f.runPosted(); // the registry no longer lists the subject, nor does the store
        QCOMPARE(f.store.getLatestSchemas(f.cluster)->size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_KafkaWrapperService)
#include "tst_KafkaWrapperService.moc"

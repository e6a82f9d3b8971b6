#pragma once

#include <memory>

namespace orvanta::common::preferences {
class ExternalApplicationsPreferences;
class FilePreferences;
class ProxyPreferences;
class SSLPreferences;
} // namespace orvanta::common::preferences

namespace orvanta::preferences {

class GuiPreferences;
class InternalPreferences;
class KafkaPreferences;
class OrvantaPreferences;
class SidePanePreferences;
class WorkspacePreferences;

// The preference groups of the settings store: each built from the stored
// values on its first request, kept for the run, and bound so that a change
// of a group's value is written to the store at once.
class PreferenceGroups
{
public:
    using ExternalApplicationsPreferences = common::preferences::ExternalApplicationsPreferences;
    using FilePreferences = common::preferences::FilePreferences;
    using ProxyPreferences = common::preferences::ProxyPreferences;
    using SSLPreferences = common::preferences::SSLPreferences;

    explicit PreferenceGroups(OrvantaPreferences& store);
    ~PreferenceGroups();
    PreferenceGroups(const PreferenceGroups&) = delete;
    PreferenceGroups& operator=(const PreferenceGroups&) = delete;

    KafkaPreferences& getKafkaPreferences();
    GuiPreferences& getGuiPreferences();
    InternalPreferences& getInternalPreferences();
    WorkspacePreferences& getWorkspacePreferences();
    SidePanePreferences& getSidePanePreferences();
    ProxyPreferences& getProxyPreferences();
    SSLPreferences& getSSLPreferences();
    FilePreferences& getFilePreferences();
    ExternalApplicationsPreferences& getExternalApplicationsPreferences();

    // The proxy group when it has been built, else null.
    const ProxyPreferences* builtProxyPreferences() const { return m_proxyPreferences.get(); }
    // The groups built so far that the preferences dialog edits take the
    // stored values again.
    void reloadGroups();

private:
    OrvantaPreferences& m_store;
    std::unique_ptr<KafkaPreferences> m_kafkaPreferences;
    std::unique_ptr<GuiPreferences> m_guiPreferences;
    std::unique_ptr<InternalPreferences> m_internalPreferences;
    std::unique_ptr<WorkspacePreferences> m_workspacePreferences;
    std::unique_ptr<SidePanePreferences> m_sidePanePreferences;
    std::unique_ptr<ProxyPreferences> m_proxyPreferences;
    std::unique_ptr<SSLPreferences> m_sslPreferences;
    std::unique_ptr<FilePreferences> m_filePreferences;
    std::unique_ptr<ExternalApplicationsPreferences> m_externalApplicationsPreferences;
};

} // namespace orvanta::preferences

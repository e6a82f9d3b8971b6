#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <memory>
#include <optional>

namespace orvanta::gui::theme {

// A style sheet given by name: built in as a resource ("Base.css",
// "Dark.css") or kept in a file that the user may edit while the program runs.
class StyleSheet
{
public:
    static constexpr const char* kDataUrlPrefix = "data:text/css;charset=utf-8;base64,";
    static constexpr qint64 kEmbeddingLimit = 48000;
    // The largest sheet file that is read; a larger one is not applied.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    virtual ~StyleSheet() = default;

    // A name is first looked up among the user interface's resources (from
    // the resource root when it begins with "/"), else taken as a file path;
    // a relative path is resolved against baseFolder (the working folder when
    // empty). A directory, a path that is no regular file or an invalid path
    // gives none; a missing file gives a file sheet, since it may appear later.
    static std::shared_ptr<StyleSheet> create(const QString& name, const QString& baseFolder = {});

    // The address the scene loads, or none.
    virtual std::optional<QUrl> getSceneStylesheet() const = 0;
    // The file to watch for changes, or none.
    virtual std::optional<QString> getWatchPath() const { return std::nullopt; }
    // The whole sheet as a data URL when it is small enough, else its address.
    virtual QString getWebEngineStylesheet() = 0;
    virtual void reload() = 0;
    // "StyleSheet{<address>}" ("null" without one).
    virtual QString toString() const = 0;

    // The text of a sheet address: a resource or a regular file of at most
    // kMaxFileSize bytes. Throws std::runtime_error with the reason otherwise.
    static QString readText(const QUrl& address);
};

class StyleSheetResource : public StyleSheet
{
public:
    explicit StyleSheetResource(QUrl url);

    std::optional<QUrl> getSceneStylesheet() const override { return m_url; }
    QString getWebEngineStylesheet() override { return m_url.toString(); }
    void reload() override { }
    QString toString() const override;

private:
    QUrl m_url;
};

class StyleSheetFile : public StyleSheet
{
public:
    explicit StyleSheetFile(QUrl url);

    std::optional<QUrl> getSceneStylesheet() const override;
    std::optional<QString> getWatchPath() const override { return m_path; }
    QString getWebEngineStylesheet() override;
    void reload() override;
    QString toString() const override;

    // The sheet as a data URL when it has fewer than kEmbeddingLimit bytes;
    // none when it is larger or cannot be read.
    static std::optional<QString> getDataUrl(const QUrl& url);

private:
    QUrl m_url;
    QString m_path;
    mutable std::mutex m_mutex;
    std::optional<QString> m_dataUrl;
};

} // namespace orvanta::gui::theme

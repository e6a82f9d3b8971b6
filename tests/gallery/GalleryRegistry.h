#pragma once

// Pages of the control gallery: each page file registers a factory with
// ORVANTA_GALLERY_PAGE, and the theme code registers how a theme is applied
// with ORVANTA_GALLERY_THEME_APPLIER. The gallery program renders every page in
// every theme it is asked for and writes one PNG per page and theme.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class QApplication;
class QWidget;

namespace orvanta::gallery {

struct GalleryPage
{
    QString id;
    QString title;
    std::function<QWidget*()> create;
};

using ThemeApplier = std::function<void(QApplication& app, const QString& theme)>;

std::vector<GalleryPage>& pages();
ThemeApplier& themeApplier();

struct PageRegistration
{
    PageRegistration(QString id, QString title, std::function<QWidget*()> create)
    {
        pages().push_back({ std::move(id), std::move(title), std::move(create) });
    }
};

struct ThemeRegistration
{
    explicit ThemeRegistration(ThemeApplier applier) { themeApplier() = std::move(applier); }
};

} // namespace orvanta::gallery

#define ORVANTA_GALLERY_CONCAT_INNER(a, b) a##b
#define ORVANTA_GALLERY_CONCAT(a, b) ORVANTA_GALLERY_CONCAT_INNER(a, b)
#define ORVANTA_GALLERY_PAGE(id, title, factory)                                                                       \
    static const ::orvanta::gallery::PageRegistration ORVANTA_GALLERY_CONCAT(galleryPage_, __LINE__)                   \
    {                                                                                                                  \
        QStringLiteral(id), QStringLiteral(title), factory                                                             \
    }
#define ORVANTA_GALLERY_THEME_APPLIER(applier)                                                                         \
    static const ::orvanta::gallery::ThemeRegistration ORVANTA_GALLERY_CONCAT(galleryTheme_, __LINE__)                 \
    {                                                                                                                  \
        applier                                                                                                        \
    }

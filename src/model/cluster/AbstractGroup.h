#pragma once

#include "model/support/ObservableText.h"

#include <QtCore/QString>
#include <memory>
#include <optional>

namespace orvanta::model::cluster {

// The group a navigator node shows. Its name is observable; copies share it.
class AbstractGroup
{
public:
    virtual ~AbstractGroup() = default;

    QString getName() const { return m_name->get(); }
    support::ObservableText* nameProperty() const { return m_name.get(); }
    const QString& getOwnerId() const { return m_ownerId; }
    const std::optional<QString>& getColor() const { return m_color; }
    void setColor(std::optional<QString> color) { m_color = std::move(color); }
    const std::optional<QString>& getIconName() const { return m_iconName; }
    void setIconName(const QString& iconName);
    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded) { m_isExpanded = expanded; }
    const std::optional<QString>& getDescription() const { return m_description; }
    void setDescription(std::optional<QString> description) { m_description = std::move(description); }

    // Same type, equal names, descriptions and owners; colour, expansion,
    // icon and the kind take no part.
    friend bool operator==(const AbstractGroup& a, const AbstractGroup& b);
    size_t hashValue() const;
    QString toString() const;

protected:
    AbstractGroup(const QString& ownerId, const QString& name);
    AbstractGroup(const AbstractGroup&) = default;
    AbstractGroup& operator=(const AbstractGroup&) = default;

    std::shared_ptr<support::ObservableText> m_name;
    QString m_ownerId;
    std::optional<QString> m_color;
    bool m_isExpanded = true;
    std::optional<QString> m_description;
    std::optional<QString> m_iconName;
};

} // namespace orvanta::model::cluster

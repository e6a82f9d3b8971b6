#pragma once

#include "model/sr/Compatibility.h"
#include "model/sr/SchemaSubject.h"

#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::pt::sr::model {

// A schema version with the compatibility level that applies to its subject.
struct SubjectWithCompatibilityLevel
{
    SchemaSubject schemaSubject;
    // The subject's own level, else the global one; absent when neither answer has one.
    std::optional<Compatibility> compatibilityLevel;

    bool operator==(const SubjectWithCompatibilityLevel&) const = default;
    std::int32_t hashCode() const;
    QString toString() const;
};

} // namespace orvanta::pt::sr::model

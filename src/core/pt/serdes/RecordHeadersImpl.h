#pragma once

#include "pt/serdes/api/RecordHeaders.h"

namespace orvanta::pt::serdes {

// Read-only view over one record's header list; the list is not copied.
class RecordHeadersImpl final : public api::RecordHeaders
{
public:
    explicit RecordHeadersImpl(const QList<api::RecordHeader>& headers)
        : m_headers(&headers)
    { }

    const_iterator begin() const override { return m_headers->cbegin(); }
    const_iterator end() const override { return m_headers->cend(); }

private:
    const QList<api::RecordHeader>* m_headers;
};

} // namespace orvanta::pt::serdes

/*
 * Keeps the text allowance of a page and a thread-local pointer to the budget in force. Scopes
 * nest: each one remembers the budget it replaced and puts it back when destroyed.
 */
#include "pt/jsonschema/DecodedTextBudget.h"

namespace orvanta::pt::jsonschema {

namespace {

thread_local DecodedTextBudget* inForce = nullptr;

} // namespace

void DecodedTextBudget::charge(std::size_t datumBytes, std::size_t textBytes)
{
    // With 100 datum bytes and 1000 of text, the share is 800 and 200 are charged; with 200 datum
    // bytes nothing is. The comparison divides first, so the product is computed only when it is
    // at most textBytes and cannot overflow.
    const std::size_t share = datumBytes > textBytes / kCharsPerByte ? textBytes : datumBytes * kCharsPerByte;
    const std::size_t beyond = textBytes - share;
    m_left = beyond >= m_left ? 0 : m_left - beyond;
}

DecodedTextBudget::Scope::Scope(DecodedTextBudget& budget)
    : m_previous(inForce)
{
    inForce = &budget;
}

DecodedTextBudget::Scope::~Scope()
{
    inForce = m_previous;
}

const DecodedTextBudget* DecodedTextBudget::current()
{
    return inForce;
}

} // namespace orvanta::pt::jsonschema

#pragma once

#include <cstddef>

namespace orvanta::pt::jsonschema {

// The text a page of records may decode beyond what their bytes account for.
// Each record may make text in proportion to its bytes; what it makes beyond
// that (names and structure the schema repeats) comes out of the page's
// budget, and a record that would pass what is left fails as too large to
// show. A budget is in force on the thread that holds one of its Scopes.
class DecodedTextBudget
{
public:
    static constexpr std::size_t kPageAllowance = std::size_t(64) * 1024 * 1024;
    // The text a byte of a record may make without charge.
    static constexpr std::size_t kCharsPerByte = 8;

    explicit DecodedTextBudget(std::size_t allowance = kPageAllowance)
        : m_left(allowance)
    { }

    std::size_t left() const { return m_left; }
    // Charges what a record's text of textBytes made beyond its share of
    // datumBytes; a budget spent stays at zero.
    void charge(std::size_t datumBytes, std::size_t textBytes);

    // Puts the budget in force on this thread while it lives.
    class Scope
    {
    public:
        explicit Scope(DecodedTextBudget& budget);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DecodedTextBudget* m_previous;
    };

    // The budget in force on this thread; none outside a Scope.
    static const DecodedTextBudget* current();

private:
    std::size_t m_left;
};

} // namespace orvanta::pt::jsonschema

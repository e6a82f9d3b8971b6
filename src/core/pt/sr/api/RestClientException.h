#pragma once

#include <stdexcept>
#include <string>

namespace orvanta::pt::sr::api {

// Base of the failures of the Schema Registry REST client.
class RestClientException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace orvanta::pt::sr::api

// libFuzzer entry for the decoder of the "__consumer_offsets" records: the
// input is read both as a key and as a value.
#include "fuzz/FuzzInput.h"
#include "pt/serdes/builtin/ConsumerOffsetsSerde.h"

#include <exception>

using orvanta::pt::serdes::builtin::ConsumerOffsetsSerde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = orvanta::tests::fuzz::bytesOf(data, size);
    try {
        (void)ConsumerOffsetsSerde::decodeKey(input);
    } catch (const std::exception&) { }
    try {
        (void)ConsumerOffsetsSerde::decodeValue(input);
    } catch (const std::exception&) { }
    return 0;
}

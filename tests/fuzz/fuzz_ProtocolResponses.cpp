// libFuzzer entry for the Kafka response decoders (build with Clang and
// -DORVANTA_FUZZ=ON; run with a corpus folder as argument).
#include "fuzz/ProtocolFuzzTarget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvanta::tests::fuzz::decodeFuzzInput(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}

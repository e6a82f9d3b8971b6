// libFuzzer entry for Protobuf schemas as the registry gives them: ".proto"
// text (or a serialized file descriptor), optionally followed by a zero byte
// and the text of one dependency named "dep.proto".
#include "fuzz/FuzzInput.h"
#include "pt/serdes/builtin/sr/ProtobufSchemas.h"

#include <exception>

using orvanta::pt::serdes::builtin::sr::ProtobufSchema;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvanta::tests::fuzz;
    const auto [text, dependency] = splitAtZero(bytesOf(data, size));
    std::vector<std::pair<std::string, std::string>> dependencies;
    if (!dependency.isEmpty())
        dependencies.emplace_back("dep.proto", dependency.toStdString());
    try {
        const auto schema = ProtobufSchema::parse(text.toStdString(), dependencies);
        (void)schema->firstMessage();
    } catch (const std::exception&) { }
    return 0;
}

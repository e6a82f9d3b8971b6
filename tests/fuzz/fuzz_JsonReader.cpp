// libFuzzer entry for the JSON readers: the tree parser, the exact-number
// parser, type detection and the pretty printer.
#include "common/json/VeCachedObjectMapper.h"
#include "common/json/VeKnownTypeFormatUtils.h"
#include "common/json/VeStringTypeUtil.h"
#include "fuzz/FuzzInput.h"
#include "pt/util/JsonNode.h"

#include <exception>

// Passes one input through five JSON steps in turn, as decoded text or as raw bytes, whichever the
// step takes. The steps share no result, and the throwing ones have their own try block so that
// one refusal does not keep the later ones from running.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvanta::common::json;
    const QByteArray input = orvanta::tests::fuzz::bytesOf(data, size);
    const QString text = QString::fromUtf8(input);
    try {
        (void)VeCachedObjectMapper::parse(text);
    } catch (const std::exception&) { }
    // The tree is also turned back into text, so a number accepted in either mode goes through the
    // printer too.
    for (const bool exact : { false, true }) {
        try {
            (void)orvanta::pt::util::JsonNode::parse(input.toStdString(), exact).toQString();
        } catch (const std::exception&) { }
    }
    (void)VeStringTypeUtil::getDetectedType(input);
    try {
        (void)VeKnownTypeFormatUtils::prettyPrintJson(text);
    } catch (const std::exception&) { }
    return 0;
}

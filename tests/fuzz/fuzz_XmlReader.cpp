// libFuzzer entry for the XML readers: the preferences document reader, the
// document parser and the pretty printer.
#include "common/json/VeCachedXmlDocumentHelper.h"
#include "common/json/VeKnownTypeFormatUtils.h"
#include "fuzz/FuzzInput.h"
#include "preferences/PreferencesXml.h"

#include <QtCore/QBuffer>
#include <exception>

// Gives one input to three XML steps: the preferences reader takes the raw bytes through a buffer,
// the other two take the text decoded from UTF-8. Each step has its own try block, so a document
// one refuses still reaches the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvanta::common::json;
    // Not const, because QBuffer takes a pointer to a modifiable array.
    QByteArray input = orvanta::tests::fuzz::bytesOf(data, size);
    try {
        QBuffer buffer(&input);
        buffer.open(QIODevice::ReadOnly);
        (void)orvanta::preferences::PreferencesXml::read(buffer);
    } catch (const std::exception&) { }
    const QString text = QString::fromUtf8(input);
    try {
        (void)VeCachedXmlDocumentHelper::parse(text);
    } catch (const std::exception&) { }
    try {
        (void)VeKnownTypeFormatUtils::prettyPrintXml(text);
    } catch (const std::exception&) { }
    return 0;
}

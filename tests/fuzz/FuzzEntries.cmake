# The libFuzzer entries (tests/fuzz/fuzz_<Name>.cpp), shared by the fuzz
# build and the smoke tests of the main build.
set(ORVANTA_FUZZ_ENTRIES
    ProtocolResponses
    AvroReader
    WireFormat
    ConsumerOffsets
    ProtoSchema
    JsonReader
    XmlReader)

# The sources the entries need, relative to src/; only these are built in the
# fuzz tree. scripts/check-fuzz-sources (the unit_fuzz_sources test, and the
# fuzz tree's configure step) names any the entries need and this list lacks.
set(ORVANTA_FUZZ_SOURCES
    avro/AvroBinary.cpp
    avro/AvroSchema.cpp
    common/exception/CausedException.cpp
    common/json/JsonStringWriter.cpp
    common/json/VeCachedObjectMapper.cpp
    common/json/VeCachedXmlDocumentHelper.cpp
    common/json/VeKnownTypeFormatUtils.cpp
    common/json/VeSerializationUtils.cpp
    common/json/VeStringTypeUtil.cpp
    common/logging/ExceptionLogging.cpp
    common/logging/Logger.cpp
    common/logging/RedactingSink.cpp
    common/util/VeStringUtils.cpp
    core/preferences/PreferencesXml.cpp
    core/pt/jsonschema/DecodedTextBudget.cpp
    core/pt/jsonschema/JsonAvroConversion.cpp
    core/pt/jsonschema/LogicalTypeConversion.cpp
    core/pt/serdes/api/DeserializeResult.cpp
    core/pt/serdes/builtin/ConsumerOffsetsSerde.cpp
    core/pt/serdes/builtin/sr/KafkaAvroDeserializer.cpp
    core/pt/serdes/builtin/sr/MessageFormatter.cpp
    core/pt/serdes/builtin/sr/ProtobufSchemas.cpp
    core/pt/serdes/builtin/sr/SchemaRegistryClient.cpp
    core/pt/sr/api/HttpStatusException.cpp
    core/pt/sr/api/RestIoException.cpp
    core/pt/util/DecimalText.cpp
    core/pt/util/JsonNode.cpp
    kafka/model/AclOperation.cpp
    kafka/protocol/ApiKey.cpp
    kafka/protocol/KafkaErrorCode.cpp
    kafka/protocol/ProtocolException.cpp
    kafka/protocol/ProtocolMessages.cpp
    kafka/protocol/ProtocolReader.cpp
    kafka/protocol/ProtocolWriter.cpp
    model/exception/CustomBaseException.cpp
    model/sr/Compatibility.cpp
    model/sr/CompatibilityCheckResponse.cpp
    model/sr/CompatibilityConfig.cpp
    model/sr/CompatibilityLevelChange.cpp
    model/sr/NewSubject.cpp
    model/sr/SchemaReference.cpp
    model/sr/SchemaSubject.cpp
    model/sr/SchemaType.cpp
    model/sr/SrRecordText.cpp
    model/sr/SubjectId.cpp
    model/support/EnumNames.cpp
    model/support/TextForm.cpp)

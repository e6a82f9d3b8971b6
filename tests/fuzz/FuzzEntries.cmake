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
    client/avro/serializers/KafkaAvroDeserializer.cpp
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
    kafka/protocol/ApiKey.cpp
    kafka/protocol/KafkaErrorCode.cpp
    kafka/protocol/ProtocolException.cpp
    kafka/protocol/ProtocolMessages.cpp
    kafka/protocol/ProtocolReader.cpp
    kafka/protocol/ProtocolWriter.cpp
    model/support/EnumNames.cpp
    model/support/TextForm.cpp
    preferences/PreferencesXml.cpp
    pt/exception/CustomBaseException.cpp
    pt/jsonschema/DecodedTextBudget.cpp
    pt/jsonschema/JsonAvroConversion.cpp
    pt/jsonschema/LogicalTypeConversion.cpp
    pt/serdes/api/DeserializeResult.cpp
    pt/serdes/builtin/ConsumerOffsetsSerde.cpp
    pt/serdes/builtin/sr/MessageFormatter.cpp
    pt/serdes/builtin/sr/ProtobufSchemas.cpp
    pt/serdes/builtin/sr/SchemaRegistryClient.cpp
    pt/sr/api/HttpStatusException.cpp
    pt/sr/api/RestIoException.cpp
    pt/sr/model/Compatibility.cpp
    pt/sr/model/CompatibilityCheckResponse.cpp
    pt/sr/model/CompatibilityConfig.cpp
    pt/sr/model/CompatibilityLevelChange.cpp
    pt/sr/model/NewSubject.cpp
    pt/sr/model/SchemaReference.cpp
    pt/sr/model/SchemaSubject.cpp
    pt/sr/model/SchemaType.cpp
    pt/sr/model/SrRecordText.cpp
    pt/sr/model/SubjectId.cpp
    pt/util/DecimalText.cpp
    pt/util/JsonNode.cpp)

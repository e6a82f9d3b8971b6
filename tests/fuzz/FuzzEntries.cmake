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

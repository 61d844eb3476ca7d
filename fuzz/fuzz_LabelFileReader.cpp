// libFuzzer target: any bytes given to the label file reader end in a result,
// never in a crash, a hang or a read past a buffer.
#include "project/LabelFileReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    LabelFileReader::Result result = LabelFileReader::read(bytes);
    if (result.ok()) {
        LabelFileReader::upgradeMergeSpans(result.grid);
        (void)LabelFileReader::isCurrentVersion(result.grid);
    }
    return 0;
}

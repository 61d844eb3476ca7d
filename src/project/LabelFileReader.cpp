#include "project/LabelFileReader.h"

#include "core/FileReader.h"
#include "core/FileWriter.h"
#include "core/Version.h"
#include "project/PatchbayBlock.h"


namespace {

// The byte ranges of the file's lines, at most limit + 1 of them: a file with
// more lines than the grid holds is refused without reading any further.
struct LineSpan {
    qsizetype begin;
    qsizetype end;
};

QList<LineSpan> splitLines(const QByteArray &bytes, qsizetype start, int limit)
{
    QList<LineSpan> lines;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype begin = start;
    qsizetype i = start;
    while (i < size) {
        const char c = data[i];
        if (c == '\n' || c == '\r') {
            lines.append({begin, i});
            if (lines.size() > limit)
                return lines;
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
            begin = i + 1;
        }
        ++i;
    }
    // The text after the last line end is a line of its own; none follows a
    // final line end, except in an empty file, which counts one line.
    if (begin < size || lines.isEmpty())
        lines.append({begin, size});
    return lines;
}

// Stores fields 0 to 48 of line in row; false when it has fewer.
bool storeLine(QStringView line, int row, ValueGrid &grid)
{
    int field = 0;
    qsizetype from = 0;
    while (field < LabelFileReader::FieldCount) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), from);
        const QStringView text = comma < 0 ? line.mid(from) : line.mid(from, comma - from);
        grid.setCell(row, field, LabelFileReader::trimField(text));
        ++field;
        if (comma < 0)
            break;
        from = comma + 1;
    }
    return field == LabelFileReader::FieldCount;
}

} // namespace

LabelFileReader::Result LabelFileReader::readFile(const QString &path)
{
    const FileReader::Result file = FileReader::readAll(path, MaxFileSize);
    if (file.status == FileReader::Status::TooLarge) {
        Result tooLarge;
        tooLarge.status = Status::Corrupt;
        return tooLarge;
    }
    if (!file.ok())
        return {};
    return read(file.bytes);
}

LabelFileReader::Result LabelFileReader::read(const QByteArray &bytes)
{
    Result result;
    result.status = Status::Corrupt;

    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QList<LineSpan> spans = splitLines(bytes, start, ValueGrid::RowCount);
    result.lineCount = int(spans.size());
    result.format = result.lineCount < OlderFormatLimit ? Format::Older : Format::Current;
    if (result.lineCount > ValueGrid::RowCount)
        return result;
    if (result.format == Format::Older && result.lineCount < OlderLineCount)
        return result;

    // Each line is decoded on its own, so that one stray byte reads only its
    // own line in the fallback and leaves the accents of every other line.
    const auto line = [&bytes, &spans](int index) {
        const LineSpan span = spans.at(index);
        return FileReader::decodeUtf8OrLatin1(QByteArrayView(bytes).sliced(span.begin, span.end - span.begin));
    };

    ValueGrid grid;
    if (result.format == Format::Current) {
        for (int row = 0; row < spans.size(); ++row)
            if (!storeLine(line(row), row, grid))
                return result;
    } else {
        // Lines 1-4 to rows 0-3; lines 5-8 dropped; lines 9-49 to rows 4-44.
        for (int number = 1; number <= OlderLineCount; ++number) {
            if (number >= 5 && number <= 8)
                continue;
            const int row = number <= 4 ? number - 1 : number - 5;
            if (!storeLine(line(number - 1), row, grid))
                return result;
        }
    }
    result.grid = grid;
    result.status = Status::Ok;
    return result;
}

bool LabelFileReader::isCurrentVersion(const ValueGrid &grid)
{
    return grid.Cell(PatchbayBlock::ProjectRow, PatchbayBlock::Version) == QLatin1String(LabelFileFormatVersion);
}

void LabelFileReader::upgradeMergeSpans(ValueGrid &grid)
{
    const QString one = QStringLiteral("1");
    const QString two = QStringLiteral("2");
    for (int start = 0; start < ValueGrid::RowCount; start += PatchbayBlock::RowsPerBay)
        for (int row = start + 4; row <= start + 7; ++row)
            for (int column = 0; column < ValueGrid::ColumnTotal; ++column)
                if (grid.Cell(row, column) == one)
                    grid.setCell(row, column, two);
}

QString LabelFileReader::trimField(QStringView field)
{
    auto blank = [](QChar c) { return c.isSpace() && c != QChar(FileWriter::LineEndStandIn); };
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && blank(field.at(begin)))
        ++begin;
    while (end > begin && blank(field.at(end - 1)))
        --end;
    return field.mid(begin, end - begin).toString();
}

#include "project/LabelFileReader.h"

#include "core/FileReader.h"
#include "core/Version.h"
#include "project/CellText.h"
#include "project/PatchbayBlock.h"

#include <optional>
#include <type_traits>

namespace {

// Where a line lies in a file's bytes or text, its line end left out.
struct LineSpan {
    qsizetype begin;
    qsizetype end;
};

// The lines of a file's bytes or text, at most limit + 1 of them: a file
// with more lines than the grid holds is refused without reading any
// further. Line ends are LF, CR LF or CR.
template <typename View>
QList<LineSpan> splitLines(View text, int limit)
{
    using Unit = std::remove_cvref_t<decltype(text.front())>;
    const Unit lf(u'\n');
    const Unit cr(u'\r');
    // Without a CR, the common case, a line ends at the next LF, which the
    // library finds many bytes at a time.
    const bool anyCr = text.contains(cr);
    const auto lineEnd = [&](qsizetype from) -> qsizetype {
        if (!anyCr)
            return text.indexOf(lf, from);
        for (qsizetype i = from; i < text.size(); ++i)
            if (text[i] == lf || text[i] == cr)
                return i;
        return -1;
    };

    QList<LineSpan> lines;
    qsizetype begin = 0;
    for (qsizetype end = lineEnd(0); end >= 0; end = lineEnd(begin)) {
        lines.append({begin, end});
        if (lines.size() > limit)
            return lines;
        begin = end + 1;
        if (text[end] == cr && begin < text.size() && text[begin] == lf)
            ++begin;
    }
    // The text after the last line end is a line of its own; none follows a
    // final line end, except in an empty file, which counts one line.
    if (begin < text.size() || lines.isEmpty())
        lines.append({begin, text.size()});
    return lines;
}

// The text of a file's lines and where each lies in it.
struct DecodedLines {
    QString text;
    QList<LineSpan> spans;

    QStringView line(int index) const
    {
        const LineSpan span = spans.at(index);
        return QStringView(text).sliced(span.begin, span.end - span.begin);
    }
};

// A file wholly in UTF-8, the common case, is checked and decoded in one
// go. Any other file is decoded line by line, so that one stray byte reads
// only its own line as Latin-1 and leaves the accents of every other line.
DecodedLines decodeLines(QByteArrayView body, const QList<LineSpan> &byteSpans)
{
    DecodedLines decoded;
    if (std::optional<QString> text = FileReader::decodeUtf8(body)) {
        decoded.text = *std::move(text);
        // Only a character of more than one byte moves the line ends in the
        // text: in a file of plain ASCII they lie where they lay in the bytes.
        decoded.spans = decoded.text.size() == body.size()
                            ? byteSpans
                            : splitLines(QStringView(decoded.text), ValueGrid::RowCount);
        return decoded;
    }
    decoded.text.reserve(body.size());
    decoded.spans.reserve(byteSpans.size());
    for (const LineSpan &span : byteSpans) {
        const qsizetype begin = decoded.text.size();
        decoded.text += FileReader::decodeUtf8OrLatin1(body.sliced(span.begin, span.end - span.begin));
        decoded.spans.append({begin, decoded.text.size()});
    }
    return decoded;
}

// Stores fields 0 to 48 of line in row; false when it has fewer.
bool storeLine(QStringView line, int row, ValueGrid &grid)
{
    int field = 0;
    qsizetype from = 0;
    while (field < LabelFileReader::FieldCount) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), from);
        const QStringView text = comma < 0 ? line.mid(from) : line.mid(from, comma - from);
        grid.setCell(row, field, CellText::trimmed(text));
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

    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    const QList<LineSpan> spans = splitLines(body, ValueGrid::RowCount);
    result.lineCount = int(spans.size());
    result.format = result.lineCount < OlderFormatLimit ? Format::Older : Format::Current;
    if (result.lineCount > ValueGrid::RowCount)
        return result;
    if (result.format == Format::Older && result.lineCount < OlderLineCount)
        return result;

    const DecodedLines lines = decodeLines(body.first(spans.constLast().end), spans);
    ValueGrid grid;
    if (result.format == Format::Current) {
        for (int row = 0; row < spans.size(); ++row)
            if (!storeLine(lines.line(row), row, grid))
                return result;
    } else {
        // Lines 1-4 to rows 0-3; lines 5-8 dropped; lines 9-49 to rows 4-44.
        for (int number = 1; number <= OlderLineCount; ++number) {
            if (number >= 5 && number <= 8)
                continue;
            const int row = number <= 4 ? number - 1 : number - 5;
            if (!storeLine(lines.line(number - 1), row, grid))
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

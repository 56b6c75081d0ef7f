#include "settings/html_profile_editor_head_field.h"

#include <algorithm>
#include <vector>

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Marks a paragraph that goes on from the one before: a piece, after the first, of a line shown
// in pieces.
constexpr int kGoesOnProperty = QTextFormat::UserProperty + 1;

bool goesOn(const QTextBlock& block) { return block.blockFormat().boolProperty(kGoesOnProperty); }

QTextBlockFormat pieceFormat()
{
    QTextBlockFormat format;
    format.setProperty(kGoesOnProperty, true);
    return format;
}

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator; }

// The end of the piece of `line` that starts at `from`: a piece's length on, never between the
// two halves of a character outside the basic plane.
qsizetype pieceEnd(QStringView line, qsizetype from)
{
    qsizetype end = std::min(line.size(), from + HeadField::kShownPieceLength);
    if (end < line.size() && line[end - 1].isHighSurrogate())
        --end;
    return end;
}

// Walks the lines of `text`, each CR, LF or paragraph separator a break: `piece` is handed each
// piece of a line and whether it goes on from the one before, `lineBreak` is called at each break.
template <typename Piece, typename Break>
void walkLines(QStringView text, Piece piece, Break lineBreak)
{
    for (qsizetype lineStart = 0;;) {
        const auto lineEnd = std::find_if(text.begin() + lineStart, text.end(), isLineBreak) - text.begin();
        const QStringView line = text.mid(lineStart, lineEnd - lineStart);
        for (qsizetype from = 0; from < line.size();) {
            const qsizetype to = pieceEnd(line, from);
            piece(line.mid(from, to - from), from > 0);
            from = to;
        }
        if (lineEnd == text.size())
            return;
        lineBreak();
        lineStart = lineEnd + 1;
    }
}

// Inserts the text at the cursor in place of its selection: each break a paragraph of its own,
// a long line in marked pieces.
void insertLines(QTextCursor& cursor, const QString& text)
{
    cursor.removeSelectedText();
    walkLines(
        text,
        [&cursor](QStringView piece, bool goesOnFromLast) {
            if (goesOnFromLast)
                cursor.insertBlock(pieceFormat());
            cursor.insertText(piece.toString());
        },
        [&cursor] { cursor.insertBlock(QTextBlockFormat()); });
}

} // namespace

HeadField::HeadField(QWidget* parent) : QPlainTextEdit(parent) {}

void HeadField::setHeadText(const QString& text)
{
    // The text with each break and each cut between pieces as LF, for setPlainText; the
    // paragraphs that are pieces after a line's first are marked afterwards.
    QString shown;
    shown.reserve(text.size() + text.size() / kShownPieceLength + 1);
    std::vector<int> goingOn;
    int paragraph = 0;
    walkLines(
        text,
        [&](QStringView piece, bool goesOnFromLast) {
            if (goesOnFromLast) {
                shown += u'\n';
                goingOn.push_back(++paragraph);
            }
            shown += piece;
        },
        [&] {
            shown += u'\n';
            ++paragraph;
        });
    setPlainText(shown);
    if (goingOn.empty())
        return;
    QTextDocument* doc = document();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const int n : goingOn) {
        cursor.setPosition(doc->findBlockByNumber(n).position());
        cursor.setBlockFormat(pieceFormat());
    }
    cursor.endEditBlock();
    // As setPlainText leaves it: nothing to undo.
    doc->clearUndoRedoStacks();
}

QString HeadField::headText() const
{
    // The raw text holds a paragraph separator at the position before each paragraph's first
    // character: the one before a piece is left out. Paragraphs share their formats, so a
    // format is looked into only when it changes from one paragraph to the next.
    const QTextDocument* doc = document();
    const QString raw = doc->toRawText();
    QString text;
    text.reserve(raw.size());
    qsizetype copied = 0;
    int format = -1;
    bool piece = false;
    for (QTextBlock block = doc->begin().next(); block.isValid(); block = block.next()) {
        if (block.blockFormatIndex() != format) {
            format = block.blockFormatIndex();
            piece = goesOn(block);
        }
        if (!piece)
            continue;
        const qsizetype separator = block.position() - 1;
        text += QStringView(raw).mid(copied, separator - copied);
        copied = separator + 1;
    }
    text += QStringView(raw).mid(copied);
    for (const QChar lineBreak : {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(lineBreak, u'\r');
    return text;
}

void HeadField::keyPressEvent(QKeyEvent* event)
{
    // The paragraph that Return starts is a line of its own, even when it breaks a piece.
    if (event->matches(QKeySequence::InsertParagraphSeparator) && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void HeadField::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    insertLines(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* HeadField::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QString text;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start && !goesOn(block))
            text += u'\n';
        const int from = std::max(start - block.position(), 0);
        const int to = std::min(end - block.position(), block.length() - 1);
        text += block.text().mid(from, to - from);
    }
    text.replace(QChar::LineSeparator, u'\n');
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

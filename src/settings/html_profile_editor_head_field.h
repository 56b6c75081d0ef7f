#pragma once
// The head text field of the profile editor: several lines of plain text, wrapped to the field.
//
// A text field lays out each of its paragraphs whole, and wrapping one line with no place to
// break it costs time that grows with the square of its length (a minute for 1 MB). So a line
// longer than kShownPieceLength is shown as several paragraphs of at most that length, each
// after the first marked as going on from the one before; the text the field gives back joins
// them again without a line break. Return, a paste and a drop make real line breaks, and a copy
// takes a line shown in pieces as the one line it is.

#include <QPlainTextEdit>

class HeadField : public QPlainTextEdit {
    Q_OBJECT
public:
    // Long enough that a line of markup typed by hand is never cut; short enough that laying
    // out one such piece, the most a paint or a key press lays out, takes a few milliseconds.
    static constexpr int kShownPieceLength = 2048;

    explicit HeadField(QWidget* parent = nullptr);

    // Shows a head text whose line breaks are CR or LF (each one a break).
    void setHeadText(const QString& text);
    // The text with each line break as CR.
    QString headText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
};

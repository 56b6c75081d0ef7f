#pragma once
// "HTML Export Options Help": a fixed text about the HTML export profiles and an OK button
// that closes it. One window at a time, made on first use, not modal, so the profile editor
// stays usable beside it.

#include <QDialog>

class QLabel;
class QPushButton;

class htmlHelp : public QDialog {
    Q_OBJECT
public:
    htmlHelp();
    ~htmlHelp() override;

    // Brings up the one help window, making it when none is open.
    static htmlHelp& show();
    static htmlHelp* existing();

    // The help text as designed: two paragraphs separated by two CRs.
    static const char* helpText();

    QLabel* StaticText1 = nullptr;
    QPushButton* OKButton = nullptr;

    void OKButton_Action();

protected:
    // OK is the default button but not a cancel button: Escape does nothing.
    void keyPressEvent(QKeyEvent* event) override;
};

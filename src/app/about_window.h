#pragma once
// "About Tibbet": the logo, the version, a description, the notice line and the support
// address. The address (while the pointer is over it) and the oval inscribed in the logo (while
// the pointer is inside it) are links: a click opens a mail message or the web site.

#include <string>

#include <QWidget>

class QLabel;

class About : public QWidget {
    Q_OBJECT
public:
    About();
    ~About() override;

    // The one window, made on first use; show() brings it up without blocking other windows.
    static About& instance();
    static About* existing();
    static void show();

    // "email" while the pointer is over the address, "icon" while the logo is highlighted.
    std::string whereIsTheMouseCursor;
    bool maskDrawn = false;

    QWidget* logo = nullptr;
    QLabel* emailAdd = nullptr;
    QLabel* VersionNumber = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText4 = nullptr;

    void emailAdd_MouseEnter();
    void emailAdd_MouseExit();
    // x and y in the logo's coordinates.
    void logo_MouseMove(int x, int y);
    void logo_MouseExit();
    void Event_MouseDown(int x, int y);

    static std::string versionText();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

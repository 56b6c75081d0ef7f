#pragma once
// "Background Picture On/Off": whether background pictures are allowed. Its "OK" only sets the
// preference, which the next save of the calendar's preferences stores; the close box drops
// the choice.

#include <functional>

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class SecretOption : public QDialog {
    Q_OBJECT
public:
    // `backgroundPicAbility` outlives the window; `changed` runs after OK set it.
    SecretOption(bool& backgroundPicAbility, std::function<void()> changed, QWidget* parent = nullptr);

    static SecretOption& instance(bool& backgroundPicAbility, std::function<void()> changed);
    static SecretOption* existing();

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* on = nullptr;
    QRadioButton* off = nullptr;
    QPushButton* PushButton1 = nullptr;

    void Event_Open();
    void on_Action();
    void off_Action();
    void PushButton1_Action();

private:
    bool& ability_;
    std::function<void()> changed_;
};

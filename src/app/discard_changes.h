#pragma once
// "Save Now?": offered when a month file opened from outside is left, by quitting or by a change
// of calendar. "Save" writes the shown month to a file the user names, "Discard Changes" lets it
// go. Every closing brings the calendar chooser forward, except at quit.

#include "app/chooser_context.h"
#include "controls/no_cancel_dialog.h"

class QLabel;
class QPushButton;

class DiscardChanges : public NoCancelDialog {
    Q_OBJECT
public:
    explicit DiscardChanges(ChooserContext context);
    ~DiscardChanges() override;

    static DiscardChanges* existing();
    // At quit: waits for the answer.
    static void runAtQuit(const ChooserContext& context);
    // On a change of calendar: shows the dialog over the chooser and returns at once.
    static void showLeaving(const ChooserContext& context);

    void PushButton1_Action(); // Save
    void PushButton2_Action(); // Discard Changes

    QLabel* StaticText1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override; // Event_Close

private:
    static DiscardChanges& instance(const ChooserContext& context);
    ChooserContext c_;
    bool quitting_ = false;
    bool closed_ = false;
};

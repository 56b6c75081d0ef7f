#pragma once
// "Global HTML Export Options": the HTML export profiles in a list whose names are edited in
// place, add and remove buttons below it, and the shown profile's attributes on two tabs.
// The window works on the profile dictionary it is given: adding, removing and renaming change
// it at once; the attribute controls are an editing buffer stored into the shown profile when
// the user selects another row, before a profile is added and at the close, which takes a name
// still being typed, stores the controls and then saves the profiles. Selection changes made by
// the window's own code run the selection handler at once, nested; ButtonPressed and
// justOpened let it tell them from the user's.

#include <functional>
#include <string>

#include <QColor>
#include <QRect>
#include <QWidget>

#include "calendar/html_export_opts.h"
#include "settings/html_profile_editor_head_field.h"

class NumberField;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

// A colour box: its fill colour inside a black border. A press opens the colour picker on the
// fill colour; a disabled box does not react.
class ColorBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor fill_{0xFF, 0xFF, 0xFF};
};

class HTMLcustom : public QWidget {
    Q_OBJECT
public:
    // Writes the profiles file at a close. False when it was not written, and the user was
    // told why; the profiles stay as they are for the run.
    using SaveProfiles = std::function<bool()>;

    HTMLcustom(HTMLOptionsDictionary& profiles, SaveProfiles save);
    ~HTMLcustom() override;

    // Brings up the one editor, making it over these profiles when none is open; an open one
    // only comes to the front.
    static HTMLcustom& show(HTMLOptionsDictionary& profiles, SaveProfiles save);
    static HTMLcustom* existing();

    // --- state ---
    // "add" or "remove" from a press on that half of addRemoveButtons until its release.
    std::string ButtonPressed;
    // The ProfileKey of the row whose name was edited last.
    std::string editedProfileListing;
    // A name was edited and the list not yet sorted for it.
    bool cellChanged = false;
    // The row of the profile the attribute controls show; -1 when none.
    int lastRow = 0;
    bool justOpened = false;
    // The number r, 0 <= r < 1, behind a new ProfileKey.
    std::function<double()> random;

    // --- the list and its buttons ---
    QLabel* StaticText5 = nullptr;
    QListWidget* profileList = nullptr;
    QWidget* addRemoveButtons = nullptr;
    QWidget* HelpButtonCanvas = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // --- the attribute controls, on the two tabs of HtmlPanel ---
    QTabWidget* HtmlPanel = nullptr;
    QLineEdit* pageTitleField = nullptr;
    HeadField* headField = nullptr;
    ColorBox* pageColorPicker = nullptr;
    ColorBox* titleColorSel = nullptr;
    ColorBox* lineColorSel = nullptr;
    NumberField* lineWidthField = nullptr;
    ColorBox* bgrdColorSel = nullptr;
    ColorBox* fontColorSel = nullptr;
    ColorBox* weekdayColorSel = nullptr;
    QCheckBox* dayHighlightCheck = nullptr;
    ColorBox* dayHighlightColorSel = nullptr;
    ColorBox* flag1sel = nullptr;
    ColorBox* flag2sel = nullptr;
    ColorBox* flag3sel = nullptr;
    ColorBox* flag4sel = nullptr;

    // --- operations ---
    // Adds "Untitled Profile" under a new key and opens its name for editing.
    void addProfile();
    // Removes the profile from the dictionary only; the caller deletes its row.
    void removeProfile(const std::string& key);
    // Takes a name still being typed, stores the shown profile and saves the profiles; false
    // when they could not be saved (the user was told).
    [[nodiscard]] bool makeChangesOnWindowClose();
    // Closes the window for a quit, saving as every close does. When the profiles could not be
    // saved the window stays open and the answer is false: the quit stops rather than drop them.
    [[nodiscard]] bool closeForQuit();
    void displayProfile(const std::string& key);
    void changeProfileAttributes(const std::string& key);
    void clearAllFields();

    // --- events ---
    void Event_Open();
    void profileList_Change();
    void profileList_CellAction(int row);
    // x and y in the canvas's coordinates.
    void addRemoveButtons_MouseDown(int x, int y);
    void addRemoveButtons_MouseUp();
    void HelpButtonCanvas_MouseDown();
    void HelpButtonCanvas_MouseUp();
    void OKButton_Action();
    void CancelButton_Action();

    // The ProfileKey of a row, empty when there is no such row.
    std::string keyOfRow(int row) const;
    int selectedRow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A text field's bytes as displayProfile put them, and the text the field showed for them:
    // a field the user left unchanged gives back exactly the stored bytes.
    struct ShownText {
        std::string stored;
        QString shown;
    };

    // The controls of the two tabs stand at their window positions, shown while their tab is.
    template <typename Control>
    Control* onTab(int tab, Control* control, const char* name, const char* label, QRect at);
    void tabLabel(int tab, const char* caption, QRect at);
    ColorBox* colourBox(int tab, const char* label, QRect labelAt, const char* name, QRect at);
    void buildWebPageTab();
    void buildCalendarTab();
    // The name being typed in the list, taken as Return would take it.
    void commitNameEdit();
    QListWidgetItem* appendRow(const std::string& key, const HTMLExportOpts& opts);
    void selectRow(int row);
    void sortByName();
    HTMLExportOpts* profile(const std::string& key) const;

    HTMLOptionsDictionary& profiles_;
    SaveProfiles save_;
    bool helpPressed_ = false;
    bool quitting_ = false;
    std::string shownKey_;
    ShownText shownTitle_;
    ShownText shownHead_;
    ShownText shownWidth_;
};

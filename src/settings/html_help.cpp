/*
 * Shows a fixed help text in a small window, one at a time. A call to show goes through gHelp with
 * a factory for a new window; the constructor builds the label and the OK button and connects the
 * button to the close. Closing also deletes the window, so a reference or pointer got from show or
 * existing must not be kept past that.
 */
#include "settings/html_help.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "controls/dialog_controls.h"
#include "framework/single_instance.h"

namespace {
SingleInstance<htmlHelp> gHelp;
} // namespace

const char* htmlHelp::helpText()
{
    return "Profiles allow you to have multiple HTML templates to use when exporting a calendar.  "
           "This allows you, for example, to be able to save your favorite color schemes so that they are quickly "
           "available when you want to create a HTML calendar.  \r\r"
           "The flag colors replace the default flag colors of your calendar.  "
           "The \"Head tag\" area allows you to choose what information to put in the Head of the HTML calendar.  "
           "It's okay to leave the \"Page Title\" and \"Head tag\" values blank.  "
           "Default values will be used if no information is entered for them.";
}

htmlHelp& htmlHelp::show()
{
    return gHelp.show([] { return new htmlHelp; });
}

htmlHelp* htmlHelp::existing() { return gHelp.existing(); }

htmlHelp::htmlHelp()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("htmlHelp"));
    setWindowTitle(QStringLiteral("HTML Export Options Help"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    useDesignFont(this);
    setFixedSize(421, 221);

    // The label lays out LF line breaks; the text's own CRs are its paragraph break.
    StaticText1 = designLabel(this, QString::fromUtf8(helpText()).replace(QLatin1Char('\r'), QLatin1Char('\n')),
                              23, 14, 374, 164);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the text role changes, so the label keeps its other palette colours and the text stays
    // black under a dark theme.
    QPalette pal = StaticText1->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    StaticText1->setPalette(pal);

    OKButton = designButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"), 176, 190, 69, 20);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
}

htmlHelp::~htmlHelp() = default;

void htmlHelp::OKButton_Action() { close(); }

void htmlHelp::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler would reject the dialog on Escape, so that key stops here. Other keys
    // go on to QDialog, where Return presses the default OK button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

/*
 * Shows the About window and opens a mail or web link when its address or logo is pressed.
 * About::show fetches the one instance through gAbout and brings it to the front, and the
 * constructor lays out the child widgets at fixed places. Hovering and pressing are separate
 * steps: the enter, move and leave handlers record what the pointer is over in
 * whereIsTheMouseCursor and maskDrawn, and Event_MouseDown acts on that record, not on the press
 * position.
 */
#include "app/about_window.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "controls/pictures.h"
#include "framework/picture.h"
#include "framework/single_instance.h"
#include "framework/system_services.h"

namespace {
SingleInstance<About> gAbout;

const char* const kEmail = TIBBET_CONTACT_EMAIL;
const char* const kWebSite = TIBBET_WEB_SITE;

const QColor kHighlight(130, 120, 150);
// Grey 150 in a mask lets 105 of 255 of the colour through.
constexpr int kHighlightAlpha = 255 - 150;

// The logo canvas: the logo, and the oval highlight over it while the window says so. Presses
// go on to the window.
class LogoCanvas : public QWidget {
public:
    LogoCanvas(About* owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        // Without tracking, Qt sends moves only while a button is held, and hovering would go
        // unnoticed.
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("logo"));
        setAccessibleName(QStringLiteral("Tibbet web site"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (const Picture* picture = pictures::logoSmaller()) {
            const QImage image = picture->composed();
            // Centres the image: one 200 wide on the 230 wide canvas starts at 15. A larger image
            // gets a negative start and is cropped equally on both sides.
            p.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
        }
        if (owner_->maskDrawn) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            QColor c = kHighlight;
            c.setAlpha(kHighlightAlpha);
            p.setBrush(c);
            // This oval fills the canvas and is the same one logo_MouseMove tests, so the tinted
            // area and the pressable area agree. Change both together.
            p.drawEllipse(rect());
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // These are the canvas's own coordinates, which logo_MouseMove needs because it measures
        // from half the canvas size.
        owner_->logo_MouseMove(qRound(e->position().x()), qRound(e->position().y()));
    }
    // A fast pointer can leave with no last move outside the oval, so leaving has to clear the
    // highlight itself.
    void leaveEvent(QEvent*) override { owner_->logo_MouseExit(); }

private:
    About* owner_;
};

// The parent owns the label. The font is sized in pixels to suit the fixed pixel rectangle, and
// plain text keeps Qt from reading the string as markup.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h, int pixelSize)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x, y, w, h);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    l->setFont(f);
    return l;
}

void setTextColor(QLabel* l, const QColor& c)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}
} // namespace

std::string About::versionText()
{
    return "Version: " + std::to_string(TIBBET_VERSION_MAJOR) + "." + std::to_string(TIBBET_VERSION_MINOR) + "."
           + std::to_string(TIBBET_VERSION_PATCH);
}

About& About::instance()
{
    return gAbout.get([] {
        auto* about = new About;
        // Centred on the screen of the window in front.
        const QWidget* front = QApplication::activeWindow();
        // With no active window of this application, the primary screen is used; with no screen at
        // all, the window is left unmoved.
        const QScreen* screen = front ? front->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect r = about->frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            about->move(r.topLeft());
        }
        return about;
    });
}

About* About::existing() { return gAbout.existing(); }

void About::show()
{
    bringToFront(instance());
}

About::About() : QWidget(nullptr, Qt::Window)
{
    // Closing frees the window and its children, so a pointer to it must not be kept past a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Tibbet"));
    setObjectName(QStringLiteral("About"));
    setMinimumSize(64, 64);
    resize(445, 260);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    logo = new LogoCanvas(this, this);
    logo->setGeometry(107, 14, 230, 70);
    emailAdd = label(this, QString::fromUtf8(kEmail), 107, 86, 230, 23, 12);
    emailAdd->setObjectName(QStringLiteral("emailAdd"));
    emailAdd->setAlignment(Qt::AlignCenter);
    setTextColor(emailAdd, Qt::black);
    // QLabel has no signals for the pointer entering or leaving, so the window watches the label's
    // events in eventFilter.
    emailAdd->installEventFilter(this);
    VersionNumber = label(this, QString::fromStdString(versionText()), 179, 108, 86, 20, 12);
    VersionNumber->setObjectName(QStringLiteral("VersionNumber"));
    setTextColor(VersionNumber, QColor(70, 24, 198));
    StaticText1 = label(this,
                        QStringLiteral("This program provides a simple printable calendar that is great for keeping "
                                       "track of events.  Print it out blank and fill it in later or add a few short "
                                       "notes before you print.\n\nThanks to those who use the program especially "
                                       "those of you who provide much appreciated feedback."),
                        20, 131, 405, 99, 12);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColor(StaticText1, Qt::black);
    StaticText4 = label(this, QStringLiteral("Tibbet is free software for households."),
                        89, 226, 266, 20, 10);
    setTextColor(StaticText4, Qt::black);

    // The logo shows through its mask; drawn into the kept picture at every opening.
    if (Picture* picture = pictures::logoSmaller()) {
        if (const Picture* mask = pictures::logosmallermask())
            picture->drawMask(mask->image());
    }
}

About::~About() = default;

// The underline is state as well as decoration: Event_MouseDown reads it to tell that the pointer
// is over the address. Restyling the label would change what a press does.
void About::emailAdd_MouseEnter()
{
    setTextColor(emailAdd, QColor(0, 0, 255));
    QFont f = emailAdd->font();
    f.setUnderline(true);
    emailAdd->setFont(f);
    whereIsTheMouseCursor = "email";
}

void About::emailAdd_MouseExit()
{
    setTextColor(emailAdd, Qt::black);
    QFont f = emailAdd->font();
    f.setUnderline(false);
    emailAdd->setFont(f);
    whereIsTheMouseCursor.clear();
}

void About::logo_MouseMove(int x, int y)
{
    const double a = logo->width() / 2.0;
    const double b = logo->height() / 2.0;
    // Ellipse equation about the canvas centre: below 1 is inside. At 230 by 70, a is 115 and b is
    // 35, so the centre (115, 35) gives 0, the right edge (230, 35) gives 1 and the corner (0, 0)
    // gives 2.
    const double d = (x - a) * (x - a) / (a * a) + (y - b) * (y - b) / (b * b);
    // State changes and repaints happen only on a crossing; moves that stay inside or outside cost
    // nothing.
    if (d <= 1 && !maskDrawn) {
        whereIsTheMouseCursor = "icon";
        maskDrawn = true;
        logo->update();
    } else if (d >= 1 && maskDrawn) {
        whereIsTheMouseCursor.clear();
        maskDrawn = false;
        logo->update();
    }
}

void About::logo_MouseExit()
{
    whereIsTheMouseCursor.clear();
    maskDrawn = false;
    logo->update();
}

void About::Event_MouseDown(int, int)
{
    // The address is tested first, and either sign of it is enough. With the pointer over neither
    // target, a press opens nothing.
    if (emailAdd->font().underline() || whereIsTheMouseCursor == "email")
        services().openLink(std::string("mailto:") + kEmail + "?subject=Tibbet");
    else if (whereIsTheMouseCursor == "icon")
        services().openLink(kWebSite);
}

// Presses on the logo and labels arrive here because those children leave them unaccepted and Qt
// passes them to the parent. A child that accepted its presses would stop its link from working.
void About::mousePressEvent(QMouseEvent* event)
{
    Event_MouseDown(qRound(event->position().x()), qRound(event->position().y()));
    event->ignore();
}

bool About::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == emailAdd) {
        if (event->type() == QEvent::Enter)
            emailAdd_MouseEnter();
        else if (event->type() == QEvent::Leave)
            emailAdd_MouseExit();
    }
    // The filter only watches: the base result is returned so the label still gets its own events.
    return QWidget::eventFilter(watched, event);
}

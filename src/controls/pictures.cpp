#include "controls/pictures.h"

#include <map>
#include <memory>

#include "framework/picture.h"

// The pictures are compiled into the library, whose resource registration no executable refers
// to; it is made here, before the first picture is read.
static void registerPictureResources() { Q_INIT_RESOURCE(resources); }

namespace {

Picture* load(int number, bool transparent)
{
    static const bool registered = (registerPictureResources(), true);
    (void)registered;
    static std::map<int, std::unique_ptr<Picture>> loaded;
    auto& slot = loaded[number];
    if (!slot) {
        QImage image(QStringLiteral(":/pictures/%1").arg(number));
        if (image.isNull())
            return nullptr; // tried again at the next call
        slot = std::make_unique<Picture>(std::move(image));
        slot->transparent = transparent;
    }
    return slot.get();
}

// The month buttons carry the shared button mask from their first load on.
Picture* loadMasked(int number)
{
    static std::map<int, bool> masked;
    Picture* p = load(number, true);
    if (p && !masked[number]) {
        masked[number] = true;
        if (Picture* mask = pictures::BackButtonMask())
            p->drawMask(mask->image());
    }
    return p;
}

} // namespace

namespace pictures {
Picture* logoSmaller() { return load(168, true); }
Picture* HelpButton() { return load(169, true); }
Picture* HelpButtonPressed() { return load(170, true); }
Picture* removePressed() { return load(171, false); }
Picture* addButton() { return load(172, false); }
Picture* addPressed() { return load(173, false); }
Picture* removeButton() { return load(174, false); }
Picture* ForwardButton() { return loadMasked(175); }
Picture* ForwardButtonpressed() { return load(176, true); }
Picture* BackButton() { return loadMasked(177); }
Picture* BackButtonpressed() { return load(178, true); }
Picture* BackButtonMask() { return load(179, false); }
Picture* logosmallermask() { return load(180, false); }
} // namespace pictures

#include "help/helppictures.h"

// The pictures are compiled into a static library, whose unreferenced parts the linker
// leaves out: this reference keeps them in.
static void registerPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace helppictures {

QPixmap stored(int page)
{
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered)
    QPixmap picture(QStringLiteral(":/help/pagina%1.png").arg(page));
    picture.setDevicePixelRatio(kPixelRatio);
    return picture;
}

} // namespace helppictures

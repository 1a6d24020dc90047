#include "help/helppictures.h"

namespace helppictures {

QPixmap stored(int page)
{
    QPixmap picture(QStringLiteral(":/help/pagina%1.png").arg(page));
    picture.setDevicePixelRatio(kPixelRatio);
    return picture;
}

} // namespace helppictures

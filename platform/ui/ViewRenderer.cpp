#include "platform/ui/ViewRenderer.h"

#include "platform/render/Painter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace UI {

Gfx::Bitmap ViewRenderer::render(View& view, double scale)
{
    Gfx::Rect bounds = view.layer().presentationBounds();
    Gfx::Painter painter(bounds.size, scale);
    drawView(painter, view);
    return painter.takeBitmap();
}

bool ViewRenderer::writePng(View& view, const std::filesystem::path& path, double scale)
{
    return render(view, scale).writePng(path);
}

void ViewRenderer::drawView(Gfx::Painter& painter, View& view)
{
    Layer& layer = view.layer();
    if (layer.isHidden())
        return;
    double opacity = layer.presentationOpacity();
    if (opacity <= 0)
        return;
    Gfx::Rect bounds = layer.presentationBounds();
    painter.save();
    painter.translate(-bounds.x(), -bounds.y());
    bool group = opacity < 1;
    if (group)
        painter.beginGroup();
    drawLayerContents(painter, layer);
    if (group)
        painter.endGroup(opacity);
    painter.restore();
}

void ViewRenderer::drawLayer(Gfx::Painter& painter, Layer& layer)
{
    if (layer.isHidden())
        return;
    double opacity = layer.presentationOpacity();
    if (opacity <= 0)
        return;
    Gfx::Rect bounds = layer.presentationBounds();
    Gfx::Point position = layer.presentationPosition();
    Gfx::AffineTransform transform = layer.presentationTransform();
    painter.save();
    painter.translate(position.x, position.y);
    if (!transform.isIdentity())
        painter.concat(transform);
    painter.translate(-(bounds.x() + bounds.width() / 2), -(bounds.y() + bounds.height() / 2));

    if (layer.shadowOpacity() > 0) {
        Gfx::Shadow shadow;
        shadow.offset = layer.shadowOffset();
        shadow.radius = layer.shadowRadius();
        shadow.opacity = layer.shadowOpacity() * opacity;
        shadow.color = layer.shadowColor();
        painter.drawShadow(bounds, layer.cornerRadius(), shadow);
    }
    bool group = opacity < 1;
    if (group)
        painter.beginGroup();
    drawLayerContents(painter, layer);
    if (group)
        painter.endGroup(opacity);
    painter.restore();
}

void ViewRenderer::drawLayerContents(Gfx::Painter& painter, Layer& layer)
{
    Gfx::Rect bounds = layer.presentationBounds();
    double radius = layer.cornerRadius();
    unsigned corners = layer.maskedCorners();
    Gfx::Color background = layer.presentationBackgroundColor();

    painter.save();
    if (layer.masksToBounds()) {
        if (radius > 0)
            painter.clipToRoundedRect(bounds, radius, corners);
        else
            painter.clipToRect(bounds);
    }
    if (!background.isClear()) {
        if (radius > 0)
            painter.fillRoundedRect(bounds, radius, background, corners);
        else
            painter.fillRect(bounds, background);
    }
    if (auto* view = layer.view())
        view->draw(painter, bounds);
    else
        layer.drawContents(painter);
    auto sublayers = layer.sublayers();
    for (auto& sublayer : sublayers)
        drawLayer(painter, *sublayer);
    painter.restore();

    if (layer.borderWidth() > 0 && !layer.borderColor().isClear())
        painter.strokeBorder(bounds, radius, layer.borderWidth(), layer.borderColor(), radius > 0 ? corners : 15u);
}

}

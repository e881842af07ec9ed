/*
 * Paints a view and its layer tree into a new bitmap or a caller's pixel buffer, back to front.
 * Before drawing, a plan finds what can be skipped: sublayers hidden beneath an opaque one, and
 * clearing a canvas that will be painted over in full. The root is then drawn at the canvas
 * origin, and sublayers are placed by their own position and transform; both paths share one
 * routine for clip, background, content, sublayers and border. The skipping tests must err towards
 * drawing, since a wrong yes leaves old pixels showing.
 */
#include "platform/ui/ViewRenderer.h"

#include "platform/render/Painter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

#include <cmath>

namespace UI {

namespace {

    // Whether the layer's bounds at the scale are whole pixels (no edge pixel only part covered).
    bool viewRendererWholePixels(Layer& layer, double scale)
    {
        Gfx::Rect bounds = layer.presentationBounds();
        // A width of 100.5 at scale 2 gives 201 pixels and passes; at scale 1 it fails. An empty
        // side fails too.
        auto whole = [](double pixels) { return pixels > 0 && pixels == std::floor(pixels); };
        return whole(bounds.width() * scale) && whole(bounds.height() * scale);
    }

    // Whether the view's own background paints every pixel of its canvas opaque: shown whole,
    // square-cornered and on whole pixels (a part-covered edge pixel would blend with what was
    // there). Then the canvas need not be cleared first.
    bool viewRendererBackgroundCovers(Layer& layer, double scale)
    {
        return !layer.isHidden() && layer.presentationOpacity() >= 1 && layer.presentationBackgroundColor().a >= 1
            && layer.cornerRadius() <= 0 && viewRendererWholePixels(layer, scale);
    }

    // Whether a sublayer paints all of `area` (its superlayer's bounds) opaque: shown whole,
    // untransformed, square-cornered, with an opaque background over its frame.
    bool viewRendererPaintsOver(Layer& layer, const Gfx::Rect& area)
    {
        if (layer.isHidden() || layer.presentationOpacity() < 1 || layer.presentationBackgroundColor().a < 1
            || layer.cornerRadius() > 0 || !layer.presentationTransform().isIdentity())
            return false;
        Gfx::Rect bounds = layer.presentationBounds();
        Gfx::Point position = layer.presentationPosition();
        // The position is the layer's centre: at x 50 with width 100 it spans 0 to 100. The area
        // may have an origin other than zero, so both edges are compared on each axis.
        double left = position.x - bounds.width() / 2;
        double top = position.y - bounds.height() / 2;
        return left <= area.x() && top <= area.y() && left + bounds.width() >= area.maxX()
            && top + bounds.height() >= area.maxY();
    }

    // Whether the layer's view paints every pixel of its bounds opaque where it lands: its
    // content says so and covers whole pixels, untransformed (a part-covered edge pixel would
    // show what lies under it). Its background is then not filled.
    bool viewRendererContentCovers(Gfx::Painter& painter, Layer& layer)
    {
        View* view = layer.view();
        if (!view || !view->isOpaqueContent() || !viewRendererWholePixels(layer, painter.scale()))
            return false;
        Gfx::AffineTransform transform = painter.transform();
        // Only a pure shift is accepted, since scaling or rotation could put the edges between
        // pixels.
        if (transform.a != 1 || transform.b != 0 || transform.c != 0 || transform.d != 1)
            return false;
        Gfx::Point origin = transform.apply(layer.presentationBounds().origin);
        // The corner must land on a whole pixel as well: x 10.5 at scale 2 is pixel 21, while
        // 10.25 gives 20.5 and fails.
        double x = origin.x * painter.scale();
        double y = origin.y * painter.scale();
        return x == std::floor(x) && y == std::floor(y);
    }

}

// Works out which sublayer to start from, whether it hides the view's own painting, and whether
// the canvas ends up fully opaque.
ViewRenderer::Plan ViewRenderer::plan(View& view, double scale)
{
    Layer& layer = view.layer();
    Gfx::Rect bounds = layer.presentationBounds();
    // An index of 0 can mean a cover at 0 or no cover found, so the test is repeated below before
    // anything is treated as covered.
    size_t first = firstShownSublayer(layer);
    // Under a cover, the view's own background and content do not show either.
    bool covered = first < layer.sublayers().size() && viewRendererPaintsOver(*layer.sublayers()[first], bounds)
        && !(layer.masksToBounds() && layer.cornerRadius() > 0);
    // A cover does not settle this alone: the view must be shown whole, square-cornered and on
    // whole pixels, or the canvas would still show through.
    bool painted = covered ? !layer.isHidden() && layer.presentationOpacity() >= 1 && layer.cornerRadius() <= 0
            && viewRendererWholePixels(layer, scale)
                           : viewRendererBackgroundCovers(layer, scale);
    return { first, covered, painted };
}

Gfx::Bitmap ViewRenderer::render(View& view, double scale)
{
    Plan drawn = plan(view, scale);
    Gfx::Painter painter(view.layer().presentationBounds().size, scale,
        drawn.painted ? Gfx::Painter::Start::Covered : Gfx::Painter::Start::Clear);
    drawViewFrom(painter, view, drawn.first, drawn.covered);
    return painter.takeBitmap();
}

// Uses the painter's own rounding from points to pixels, so a buffer that passes has the size the
// painter would choose for this view.
bool ViewRenderer::fits(View& view, double scale, const Gfx::PixelBuffer& pixels)
{
    Gfx::Size size = view.layer().presentationBounds().size;
    return pixels.data && pixels.width == Gfx::Painter::pixelsFor(size.width, scale)
        && pixels.height == Gfx::Painter::pixelsFor(size.height, scale);
}

// Draws into the caller's buffer. On false nothing has been drawn, and the caller needs a buffer
// of the right size.
bool ViewRenderer::render(View& view, double scale, const Gfx::PixelBuffer& pixels)
{
    if (!fits(view, scale, pixels))
        return false;
    Plan drawn = plan(view, scale);
    Gfx::Painter painter(pixels, scale, drawn.painted ? Gfx::Painter::Start::Covered : Gfx::Painter::Start::Clear);
    drawViewFrom(painter, view, drawn.first, drawn.covered);
    return true;
}

// Redraws only the part of the buffer under `area`, which is given in the view's bounds
// coordinates. False means nothing was drawn and a full render is needed.
bool ViewRenderer::render(View& view, double scale, const Gfx::PixelBuffer& pixels, const Gfx::Rect& area)
{
    if (!fits(view, scale, pixels))
        return false;
    Plan drawn = plan(view, scale);
    // The buffer still holds the previous picture and is not cleared, so a view that leaves
    // see-through pixels would blend with its old self.
    if (!drawn.painted)
        return false;
    Gfx::Painter painter(pixels, scale, Gfx::Painter::Start::Covered);
    Gfx::Rect bounds = view.layer().presentationBounds();
    // The area is shifted so the bounds' origin becomes canvas zero, then widened to whole pixels;
    // a clip edge inside a pixel would mix new and old there. Dividing by the scale turns it back
    // into points.
    Gfx::Rect clip = pixelsCovering(area.offsetBy(-bounds.x(), -bounds.y()), scale);
    painter.clipToRect({ clip.x() / scale, clip.y() / scale, clip.width() / scale, clip.height() / scale });
    drawViewFrom(painter, view, drawn.first, drawn.covered);
    return true;
}

// Rounds the edges outward instead of rounding the width. From x 10.25 with width 5 at scale 2,
// the edges 20.5 and 30.5 become 20 and 31, so the width is 11.
Gfx::Rect ViewRenderer::pixelsCovering(const Gfx::Rect& area, double scale)
{
    double left = std::floor(area.minX() * scale);
    double top = std::floor(area.minY() * scale);
    return { left, top, std::ceil(area.maxX() * scale) - left, std::ceil(area.maxY() * scale) - top };
}

size_t ViewRenderer::firstShownSublayer(Layer& layer)
{
    const auto& sublayers = layer.sublayers();
    Gfx::Rect canvas = layer.presentationBounds();
    // Rounded corners clip a cover: their edge pixels show what lies under it too.
    if (layer.masksToBounds() && layer.cornerRadius() > 0)
        return 0;
    // Searches from the front, so the topmost cover wins and the most layers are skipped. The
    // unsigned index is tested before it is lowered, which ends the loop cleanly at 0 and on an
    // empty list.
    for (size_t i = sublayers.size(); i-- > 0;) {
        if (viewRendererPaintsOver(*sublayers[i], canvas))
            return i;
    }
    return 0;
}

void ViewRenderer::drawView(Gfx::Painter& painter, View& view) { drawViewFrom(painter, view, 0, false); }

// Draws the root of a render. Its position, transform and shadow are left out, because the canvas
// is exactly its bounds.
void ViewRenderer::drawViewFrom(Gfx::Painter& painter, View& view, size_t firstSublayer, bool covered)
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
    // The group fades the finished picture as one. Fading each piece by itself would let
    // overlapping layers show through each other.
    bool group = opacity < 1;
    if (group)
        painter.beginGroup();
    drawLayerContents(painter, layer, firstSublayer, covered);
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
    // Puts the centre of the bounds on the position, so the transform turns and scales about the
    // centre. With bounds 100 by 40 at origin zero and position (60, 30), the top left corner
    // lands at (10, 10).
    painter.translate(-(bounds.x() + bounds.width() / 2), -(bounds.y() + bounds.height() / 2));

    // The shadow is drawn before the contents and outside their clip, which would otherwise cut it
    // off at the bounds.
    if (layer.shadowOpacity() > 0) {
        Gfx::Shadow shadow;
        shadow.offset = layer.shadowOffset();
        shadow.radius = layer.shadowRadius();
        // The shadow lies outside the opacity group, so the layer's opacity is multiplied in here:
        // 0.5 and 0.5 give 0.25.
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

void ViewRenderer::drawLayerContents(Gfx::Painter& painter, Layer& layer, size_t firstSublayer, bool covered)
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
    // When a sublayer hides everything beneath it, both the background and the view's own content
    // are skipped.
    if (!covered) {
        if (!background.isClear() && !viewRendererContentCovers(painter, layer)) {
            if (radius > 0)
                painter.fillRoundedRect(bounds, radius, background, corners);
            else
                painter.fillRect(bounds, background);
        }
        if (auto* view = layer.view())
            view->draw(painter, bounds);
        else
            layer.drawContents(painter);
    }
    // This is a copy, so the loop's indices stay valid if drawing changes the layer's own list.
    auto sublayers = layer.sublayers();
    for (size_t i = firstSublayer; i < sublayers.size(); ++i)
        drawLayer(painter, *sublayers[i]);
    painter.restore();

    // The border comes after the restore, so it lies over the sublayers and is not cut by the
    // layer's own clip.
    if (layer.borderWidth() > 0 && !layer.borderColor().isClear())
        painter.strokeBorder(bounds, radius, layer.borderWidth(), layer.borderColor(), radius > 0 ? corners : 15u);
}

}

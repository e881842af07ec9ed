/*
 * Names the types so a header can use them by pointer or reference; code needing their size or
 * members must include the defining header.
 */
#pragma once

// Forward declarations of the graphics layer.
namespace Gfx {
struct AffineTransform;
struct Color;
struct EdgeInsets;
struct Font;
struct Point;
struct Rect;
struct Size;

class AttributedText;
class Bitmap;
class FontConfig;
class FontFitting;
class FontTable;
class Image;
class ImageDecoder;
class ImageEncoder;
class Painter;
class Path;
class TextLayout;
struct FontFace;
struct FontMetrics;
struct ParagraphStyle;
struct PixelBuffer;
struct TextAttachment;
struct TextAttributes;
struct TextRange;
}

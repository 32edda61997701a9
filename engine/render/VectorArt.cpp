/*
 * Parses SVG text with librsvg and rasterises it through Cairo into pixel memory the caller owns.
 * Open reads a file and passes its bytes to FromText, which parses them, settles the size, reads
 * two root attributes and makes a trial Draw before handing the picture out. Draw clears the
 * image, sets up the turn and mirror around its centre, renders in one of three ways (own fit,
 * plain stretch, nine-slice) and finally converts the pixels in place. ArtFileFor stands apart: it
 * turns a sprite path into the relative name of an existing art file.
 */
#include "engine/render/VectorArt.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/Resources.h"

namespace engine {

// Owns one GObject reference to the parsed document, so each early return in FromText releases it.
struct VectorPicture::Handle {
    RsvgHandle* svg = nullptr;
    ~Handle() {
        if (svg != nullptr) g_object_unref(svg);
    }
};

namespace {

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// The picture's size in its own units: its width and height in pixels, else its view box.
std::optional<Vector2> PictureSize(RsvgHandle* svg) {
    gdouble w = 0.0;
    gdouble h = 0.0;
    // This fails when width and height cannot be turned into pixels, for example when they are
    // percentages. A root with only viewBox="0 0 64 32" then gets 64 x 32 from the box below.
    if (rsvg_handle_get_intrinsic_size_in_pixels(svg, &w, &h) && w > 0.0 && h > 0.0)
        return Vector2{static_cast<float>(w), static_cast<float>(h)};
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength width{};
    RsvgLength height{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(svg, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &box);
    if (hasViewBox && box.width > 0.0 && box.height > 0.0)
        return Vector2{static_cast<float>(box.width), static_cast<float>(box.height)};
    return std::nullopt;
}

// Cairo draws premultiplied alpha; SDL blends straight alpha. The tint is applied on the way.
void Unpremultiply(uint32_t* pixels, int width, int height, int pitch, Color tint) {
    // Scales to 0..256 rather than 0..255, so a full tint with the later shift by 8 changes
    // nothing: 255 * 256 >> 8 = 255. A tint of 0.5 becomes 128 and halves a channel.
    const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f)); };
    const uint32_t tr = channel(tint.r);
    const uint32_t tg = channel(tint.g);
    const uint32_t tb = channel(tint.b);
    const uint32_t ta = channel(tint.a);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Fully transparent pixels have no colour to recover, and the divisions below would
            // divide by zero.
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            // Dividing by alpha comes first, then the tint: red 64 at alpha 128 gives 64 * 255 /
            // 128 = 127, and a red tint of 0.5 makes it 63. The min keeps a channel larger than
            // its alpha from spilling into the neighbouring bits.
            const uint32_t r = std::min(((p >> 16) & 0xFFu) * 255u / a, 255u) * tr >> 8;
            const uint32_t g = std::min(((p >> 8) & 0xFFu) * 255u / a, 255u) * tg >> 8;
            const uint32_t b = std::min((p & 0xFFu) * 255u / a, 255u) * tb >> 8;
            const uint32_t alpha = a * ta >> 8;
            row[x] = (alpha << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

// The value of attribute `name` on the picture's root element, when it has one.
std::optional<std::string_view> RootAttribute(std::string_view svg, std::string_view name) {
    // A plain text search of the first "<svg" tag, not an XML parse. The result is a view into
    // `svg`, so it must not outlive that text.
    const size_t root = svg.find("<svg");
    const size_t end = root == std::string_view::npos ? root : svg.find('>', root);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(root, end - root);
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const size_t quote = at + name.size() + 1;
        // Accepts only the form name="value" with a space right before it, so the tail of a longer
        // attribute name does not match. In <svg data-slice="8"> the name is at 5, the equals sign
        // at 15 and `quote` at 16; the bounds test must precede the indexing.
        if (at == 0 || tag[at - 1] != ' ' || quote >= tag.size() || tag[quote - 1] != '=' || tag[quote] != '"') continue;
        const size_t close = tag.find('"', quote + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(quote + 1, close - quote - 1);
    }
    return std::nullopt;
}

// The nine-slice borders the picture declares on its root: data-slice="left bottom right top" (one
// number: all four), in its own units.
SliceBorder ReadSliceBorder(std::string_view svg) {
    const std::optional<std::string_view> value = RootAttribute(svg, "data-slice");
    if (!value) return {};
    std::istringstream in{std::string(*value)};
    std::vector<float> values;
    // Reading stops at the first thing that is not a number, and negative borders become 0. Any
    // count other than one or four yields no border.
    for (float v = 0.0f; in >> v;) values.push_back(std::max(v, 0.0f));
    if (values.size() == 1) return {values[0], values[0], values[0], values[0]};
    if (values.size() == 4) return {values[0], values[1], values[2], values[3]};
    return {};
}

}  // namespace

VectorPicture::VectorPicture(std::unique_ptr<Handle> handle, Vector2 size)
    : handle_(std::move(handle)), size_(size) {}

// Defined here, where Handle is complete: unique_ptr needs the full type to delete it, and the
// header only declares it.
VectorPicture::~VectorPicture() = default;

std::unique_ptr<VectorPicture> VectorPicture::FromText(std::string_view svg, std::string* error) {
    GError* failure = nullptr;
    auto handle = std::make_unique<Handle>();
    handle->svg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
    if (handle->svg == nullptr) {
        // The message is copied into a std::string before g_error_free releases it.
        SetError(error, failure != nullptr ? failure->message : "not an SVG picture");
        if (failure != nullptr) g_error_free(failure);
        return nullptr;
    }
    const std::optional<Vector2> size = PictureSize(handle->svg);
    if (!size) {
        SetError(error, "the picture has no size (no width and height, no view box)");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<VectorPicture> picture(new VectorPicture(std::move(handle), *size));
    // Draw does not read this border; it uses the one in the placement. A caller that wants
    // nine-slice drawing has to copy Border() into its VectorPlacement.
    picture->border_ = ReadSliceBorder(svg);
    picture->fitsItself_ = RootAttribute(svg, "preserveAspectRatio").has_value();
    // A small drawing reaches every element, so a broken reference shows now rather than on screen.
    constexpr int kProbe = 8;
    std::vector<uint32_t> probe(static_cast<size_t>(kProbe * kProbe));
    VectorPlacement placement;
    placement.width = kProbe;
    placement.height = kProbe;
    if (!picture->Draw(placement, probe.data(), kProbe * 4)) {
        SetError(error, "librsvg cannot draw the picture");
        return nullptr;
    }
    return picture;
}

std::unique_ptr<VectorPicture> VectorPicture::Open(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, "no file " + file.string());
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Collected separately so that the reported error can start with the file name.
    std::string why;
    std::unique_ptr<VectorPicture> picture = FromText(bytes.str(), &why);
    if (picture == nullptr) SetError(error, file.string() + ": " + why);
    return picture;
}

std::pair<int, int> VectorPicture::TurnedBounds(float width, float height, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::fabs(std::cos(radians));
    const float s = std::fabs(std::sin(radians));
    // The small subtraction absorbs float error before rounding up. For 100 x 50 at 90 degrees the
    // cosine is about 4e-8, not 0, and the width would otherwise come out as 51 instead of 50.
    // Neither side goes below 1.
    return {std::max(1, static_cast<int>(std::ceil(width * c + height * s - 1e-3f))),
            std::max(1, static_cast<int>(std::ceil(width * s + height * c - 1e-3f)))};
}

bool VectorPicture::Draw(const VectorPlacement& placement, uint32_t* pixels, int pitch) const {
    const int w = placement.width;
    const int h = placement.height;
    if (w <= 0 || h <= 0 || pixels == nullptr) return false;
    // Cairo composites over what the buffer already holds, so old pixels would show through. Rows
    // are stepped in bytes because `pitch` may be larger than width * 4.
    for (int y = 0; y < h; ++y)
        std::memset(reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, 0, static_cast<size_t>(w) * 4);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, w, h, pitch);
    // Cairo reports failure through an error surface, not null, for instance when it rejects the
    // pitch as a stride. That surface is still destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    // A picture size of zero or less means the image's own size, which is what the probe in
    // FromText relies on.
    const double pw = placement.pictureWidth > 0.0f ? placement.pictureWidth : static_cast<double>(w);
    const double ph = placement.pictureHeight > 0.0f ? placement.pictureHeight : static_cast<double>(h);
    // Cairo's y runs down: a counter-clockwise turn on the screen is a negative angle here.
    cairo_translate(cr, w * 0.5, h * 0.5);
    cairo_rotate(cr, -static_cast<double>(placement.degrees) * std::numbers::pi / 180.0);
    if (placement.flipX || placement.flipY) cairo_scale(cr, placement.flipX ? -1.0 : 1.0, placement.flipY ? -1.0 : 1.0);
    // The latest Cairo transform acts first on a point: the box is centred on the origin,
    // mirrored, turned, then moved to the image centre. With a 40 x 20 picture at 90 degrees in a
    // 20 x 40 image, the top left corner (0, 0) becomes (-20, -10), then (-10, 20), and lands at
    // (0, 40), the bottom left.
    cairo_translate(cr, -pw * 0.5, -ph * 0.5);
    const double sw = size_.x;
    const double sh = size_.y;
    const RsvgRectangle whole{0.0, 0.0, sw, sh};
    bool ok = true;
    const SliceBorder& b = placement.border;
    if (!b.Any() && fitsItself_) {
        // The picture's own preserveAspectRatio decides how it fills a box of another shape: covering it
        // ("slice", the backgrounds), kept whole ("meet") or stretched ("none").
        const RsvgRectangle box{0.0, 0.0, pw, ph};
        ok = rsvg_handle_render_document(handle_->svg, cr, &box, nullptr) != FALSE;
    } else if (!b.Any()) {
        // As a sprite: stretched over the box.
        cairo_scale(cr, pw / sw, ph / sh);
        ok = rsvg_handle_render_document(handle_->svg, cr, &whole, nullptr) != FALSE;
    } else {
        // Each of the nine cells maps its part of the picture onto its part of the image.
        const double s = placement.borderScale;
        // Shrinks borders that do not fit: left and right of 20 at scale 1 in a 30 pixel box give
        // 30 / 40 = 0.75, so 15 pixels each. The 1e-6 floor avoids dividing by zero on an axis
        // without borders.
        const double fx = std::min(1.0, pw / std::max((b.left + b.right) * s, 1e-6));
        const double fy = std::min(1.0, ph / std::max((b.top + b.bottom) * s, 1e-6));
        // Cut positions, x in row 0 and y in row 1; cell i lies between entries i and i + 1. A
        // picture 100 wide with side borders of 20, drawn 300 wide at scale 1, is cut at 0, 20,
        // 80, 100 and placed at 0, 20, 280, 300, so only the middle stretches.
        const double from[2][4] = {{0.0, b.left, sw - b.right, sw}, {0.0, b.top, sh - b.bottom, sh}};
        // The inner edges on whole pixels: a cell clipped mid-pixel leaves that column half covered from
        // each side, a faint seam across the panel at scales below one.
        const double to[2][4] = {{0.0, std::round(b.left * s * fx), std::round(pw - b.right * s * fx), pw},
                                 {0.0, std::round(b.top * s * fy), std::round(ph - b.bottom * s * fy), ph}};
        for (int j = 0; j < 3 && ok; ++j) {
            for (int i = 0; i < 3 && ok; ++i) {
                const double sx0 = from[0][i], sx1 = from[0][i + 1], sy0 = from[1][j], sy1 = from[1][j + 1];
                const double dx0 = to[0][i], dx1 = to[0][i + 1], dy0 = to[1][j], dy1 = to[1][j + 1];
                // A zero border or a squeezed-out middle makes an empty cell; skipping it also
                // keeps the scale below from dividing by zero.
                if (sx1 - sx0 <= 1e-6 || sy1 - sy0 <= 1e-6 || dx1 - dx0 <= 1e-6 || dy1 - dy0 <= 1e-6) continue;
                // Each cell must start from the placed box's transform and clip; without the save
                // and restore, clips would intersect and scales would multiply from cell to cell.
                cairo_save(cr);
                cairo_rectangle(cr, dx0, dy0, dx1 - dx0, dy1 - dy0);
                cairo_clip(cr);
                cairo_translate(cr, dx0, dy0);
                cairo_scale(cr, (dx1 - dx0) / (sx1 - sx0), (dy1 - dy0) / (sy1 - sy0));
                cairo_translate(cr, -sx0, -sy0);
                // The whole document is rendered for each cell and the clip keeps that cell's
                // part, so a nine-slice costs up to nine renders. A failure ends both loops
                // through `ok`.
                ok = rsvg_handle_render_document(handle_->svg, cr, &whole, nullptr) != FALSE;
                cairo_restore(cr);
            }
        }
    }
    cairo_destroy(cr);
    // Cairo may still hold pending drawing, so it is flushed before the pixels are touched
    // directly. Destroying the surface leaves the caller's buffer alone.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!ok) {
        // A failed render may have drawn part of the picture, so the image is cleared again.
        for (int y = 0; y < h; ++y)
            std::memset(reinterpret_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, 0, static_cast<size_t>(w) * 4);
        return false;
    }
    // Must run exactly once per drawing, after Cairo is done: a second pass would divide by alpha
    // again.
    Unpremultiply(pixels, w, h, pitch, placement.tint);
    return true;
}

std::string ArtFileFor(std::string_view spritePath) {
    // Refuses "..", even inside a name, along with absolute paths and backslashes, before the disk
    // is consulted.
    if (spritePath.empty() || spritePath.front() == '/' || spritePath.find("..") != std::string_view::npos ||
        spritePath.find('\\') != std::string_view::npos)
        return {};
    std::string relative;
    relative.reserve(kArtFolder.size() + spritePath.size() + kArtExtension.size() + 1);
    relative.append(kArtFolder).append("/").append(spritePath).append(kArtExtension);
    std::error_code ec;
    // The error_code overload does not throw; a failed lookup counts as no file. The result leaves
    // out Resources::Root(), which a caller must put in front to open it.
    return std::filesystem::is_regular_file(Resources::Root() / relative, ec) ? relative : std::string{};
}

}  // namespace engine

#include "engine/render/image_file.h"

#include <csetjmp>
#include <cstdio>

// jerror.h reads the version that jpeglib.h defines.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include "engine/base/scope_exit.h"
#include "engine/render/texture.h"

namespace lantern {
namespace {

// Each scan of a progressive file passes over the whole picture, so a small file could otherwise take
// minutes.
constexpr int kMaxJpegScans = 100;

// Charged before its memory is taken, with what the decoder needs besides while it works.
Bitmap MakeBitmap(unsigned width, unsigned height, std::string_view name, size_t working = 0) {
  if (width > Texture::kMaxSize || height > Texture::kMaxSize) {
    throw Error("the image is too large: {} x {}", width, height);
  }
  ContentBudget::Charge charge =
      ContentBudget::Require(name, size_t{width} * height * sizeof(Color32) + working);
  Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  bitmap.charge = std::move(charge);
  return bitmap;
}

// A negative stride tells libpng that the rows run from the bottom up.
int PngStride(const Bitmap& bitmap) { return -bitmap.width * static_cast<int>(sizeof(Color32)); }

Bitmap DecodePng(std::string_view bytes, std::string_view name) {
  png_image image{.version = PNG_IMAGE_VERSION};
  const ScopeExit release([&] { png_image_free(&image); });
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap = MakeBitmap(image.width, image.height, name);
    if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), PngStride(bitmap), nullptr))
      return bitmap;
  }
  throw Error("damaged PNG image: {}", image.message);
}

// libjpeg reports a failure by not returning, so each step runs behind a jump point of its own.
class JpegDecoder {
 public:
  JpegDecoder() {
    _info.err = jpeg_std_error(&_errors);
    _info.client_data = this;
    _errors.error_exit = &Fail;
    _errors.emit_message = [](j_common_ptr info, int) {
      if (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER) Fail(info);
    };
    _progress.progress_monitor = [](j_common_ptr info) {
      if (Of(info)._info.input_scan_number > kMaxJpegScans)
        ERREXIT1(info, JERR_BAD_PROG_SCRIPT, kMaxJpegScans);
    };
  }
  ~JpegDecoder() { jpeg_destroy_decompress(&_info); }

  Bitmap Decode(std::string_view bytes, std::string_view name) {
    Attempt([&] {
      jpeg_create_decompress(&_info);
      _info.progress = &_progress;
      jpeg_mem_src(&_info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
      jpeg_read_header(&_info, TRUE);
    });
    // A file of several scans is held whole as coefficients while it decodes.
    Bitmap bitmap = MakeBitmap(_info.image_width, _info.image_height, name,
                               jpeg_has_multiple_scans(&_info) ? CoefficientSize() : 0);
    Attempt([&] {
      _info.out_color_space = JCS_EXT_RGBA;
      jpeg_start_decompress(&_info);
      for (int y = bitmap.height - 1; y >= 0; --y) {
        JSAMPROW row = &bitmap.At(0, y).r;
        jpeg_read_scanlines(&_info, &row, 1);
      }
    });
    jpeg_abort_decompress(&_info);
    bitmap.charge.Resize(bitmap.SizeInBytes());
    return bitmap;
  }

 private:
  // What libjpeg's buffer of the whole image takes: a block of 64 coefficients for each 8 x 8 of a component.
  size_t CoefficientSize() const {
    size_t size = 0;
    for (int i = 0; i < _info.num_components; ++i)
      size += size_t{_info.comp_info[i].width_in_blocks} * _info.comp_info[i].height_in_blocks;
    return size * DCTSIZE2 * sizeof(JCOEF);
  }

  static JpegDecoder& Of(j_common_ptr info) { return *static_cast<JpegDecoder*>(info->client_data); }

  static void Fail(j_common_ptr info) {
    info->err->format_message(info, Of(info)._message);
    std::longjmp(Of(info)._jump, 1);
  }

  // `step` must own nothing that needs a destructor.
  template <class Step>
  void Attempt(const Step& step) {
    if (setjmp(_jump)) throw Error("damaged JPEG image: {}", _message);
    step();
  }

  jpeg_decompress_struct _info{};
  jpeg_error_mgr _errors{};
  jpeg_progress_mgr _progress{};
  std::jmp_buf _jump;
  char _message[JMSG_LENGTH_MAX] = {};
};

}  // namespace

Bitmap DecodeImage(std::string_view bytes, std::string_view name) {
  if (bytes.starts_with("\x89PNG")) return DecodePng(bytes, name);
  if (bytes.starts_with("\xFF\xD8")) return JpegDecoder().Decode(bytes, name);
  throw Error("neither a PNG nor a JPEG image");
}

std::string EncodePng(const Bitmap& bitmap) {
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(bitmap.width),
                  .height = static_cast<png_uint_32>(bitmap.height),
                  .format = PNG_FORMAT_RGBA,
                  .flags = PNG_IMAGE_FLAG_FAST};
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, bitmap.pixels.data(), PngStride(bitmap),
                                 nullptr)) {
    throw Error("cannot encode a PNG image: {}", image.message);
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace lantern
